#pragma once

#include <QString>

namespace cardo {

// The platform's codes of a network resource, which the network browser compares with.
namespace recurso_red {
inline constexpr int kScopeGlobalNet = 2;
inline constexpr int kTypeAny = 0;
inline constexpr int kTypeDisk = 1;
inline constexpr int kTypePrint = 2;
inline constexpr int kDisplayGeneric = 0;
inline constexpr int kDisplayDomain = 1;
inline constexpr int kDisplayServer = 2;
inline constexpr int kDisplayShare = 3;
inline constexpr int kDisplayFile = 4;
inline constexpr int kDisplayGroup = 5;
inline constexpr int kDisplayNetwork = 6;
inline constexpr int kDisplayRoot = 7;
inline constexpr int kDisplayShareAdmin = 8;
inline constexpr int kDisplayDirectory = 9;
inline constexpr int kDisplayTree = 10;
inline constexpr int kDisplayNdsContainer = 11;
inline constexpr int kUsageConnectable = 1;
inline constexpr int kUsageContainer = 2;
// The error code of an enumeration that has nothing to give.
inline constexpr int kErrorNoMoreItems = 259;
} // namespace recurso_red

// A copy of one network resource, owned by a node of the network browser, with the flags of its
// enumeration.
class NetResA final
{
public:
    int scope() const { return m_scope; }
    void setScope(int value) { m_scope = value; }
    int resourceType() const { return m_resourceType; }
    void setResourceType(int value) { m_resourceType = value; }
    int displayType() const { return m_displayType; }
    void setDisplayType(int value) { m_displayType = value; }
    int usage() const { return m_usage; }
    void setUsage(int value) { m_usage = value; }
    const QString &localName() const { return m_localName; }
    void setLocalName(const QString &value) { m_localName = value; }
    const QString &remoteName() const { return m_remoteName; }
    void setRemoteName(const QString &value) { m_remoteName = value; }
    const QString &comment() const { return m_comment; }
    void setComment(const QString &value) { m_comment = value; }
    const QString &provider() const { return m_provider; }
    void setProvider(const QString &value) { m_provider = value; }

    // Its children were enumerated.
    bool loaded() const { return m_loaded; }
    void setLoaded(bool value) { m_loaded = value; }
    // It can be chosen.
    bool isLeaf() const { return m_isLeaf; }
    void setIsLeaf(bool value) { m_isLeaf = value; }
    // Its enumeration found nothing.
    bool isEmpty() const { return m_isEmpty; }
    void setIsEmpty(bool value) { m_isEmpty = value; }

    // The text of its node: the remote name, or the provider when the remote name is empty.
    QString texto() const;
    // The index of its image in the browser's image list.
    int imagen() const;

private:
    int m_scope = 0;
    int m_resourceType = 0;
    int m_displayType = 0;
    int m_usage = 0;
    QString m_localName;
    QString m_remoteName;
    QString m_comment;
    QString m_provider;
    bool m_loaded = false;
    bool m_isLeaf = false;
    bool m_isEmpty = false;
};

} // namespace cardo
