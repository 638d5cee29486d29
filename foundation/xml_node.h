#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace cardo {

// One element of an XML document held in memory: its name, its attributes in the order they were
// first set, its character data and its child elements. A parent owns its children, so a pointer
// to a node stays valid until its document is freed. Comments and processing instructions are not
// kept, and mixed content keeps only the text: an element's character data is written before its
// children.
//
// The tree can always be written as well-formed XML: element and attribute names are checked
// (an invalid one raises a ValidationError), and a character that XML cannot hold at all (the
// control characters other than tab, line feed and carriage return, a lone surrogate, U+FFFE and
// U+FFFF) becomes "?", as a character that the file's code page cannot hold does.
class XmlNode final
{
public:
    using Attribute = std::pair<QString, QString>;

    // A root element; a ValidationError when the name is not a valid XML name.
    explicit XmlNode(const QString &name);
    XmlNode(const XmlNode &) = delete;
    XmlNode &operator=(const XmlNode &) = delete;
    ~XmlNode();

    // The name as written, with its prefix when it has one ("s:Envelope").
    const QString &name() const { return m_name; }
    // The name without its prefix ("Envelope").
    QString localName() const;
    // The element that holds this one; nullptr for the root.
    XmlNode *parent() const { return m_parent; }

    const QString &text() const { return m_text; }
    void setText(const QString &text);
    void appendText(QStringView text);

    const QList<Attribute> &attributes() const { return m_attributes; }
    // The attribute's value; std::nullopt when the element has no attribute of that name.
    std::optional<QString> attribute(const QString &name) const;
    // Sets the attribute, replacing its value when it exists.
    void setAttribute(const QString &name, const QString &value);
    // Adds an attribute that the element does not have yet, without looking for it among the
    // others: for writers that know their names are distinct. The name is checked as by
    // setAttribute.
    void appendNewAttribute(const QString &name, const QString &value);

    // Elements nest at most this deep (the root is level 1), so that no document, however it was
    // made, can exhaust the stack of the code that walks it.
    static constexpr int kMaxDepth = 256;

    // A new last child; a ValidationError when the name is not a valid XML name or the child would
    // be deeper than kMaxDepth.
    XmlNode *appendChild(const QString &name);
    int childCount() const { return int(m_children.size()); }
    XmlNode *child(int index) const;
    // The first child with that name: the whole name, or, for a name without a prefix, the local
    // name as well (so "Resultado" finds "a:Resultado"); nullptr when there is none.
    XmlNode *firstChild(const QString &name) const;

    // True when the text is an XML name: a letter, "_" or ":" first, then letters, digits, ".",
    // "-", "_", ":" and the other name characters of XML 1.0.
    static bool isValidName(QStringView name);
    // The text with every character that XML cannot hold replaced by "?".
    static QString validText(QStringView text);

private:
    friend class XmlDocument;

    XmlNode(const QString &name, XmlNode *parent);
    // For the document's reader, whose names are already known to be valid and whose attributes
    // are already known to be distinct: no check of the name, no search among the others.
    struct CheckedName
    {
    };
    XmlNode(const QString &name, XmlNode *parent, CheckedName);
    XmlNode *appendCheckedChild(const QString &name);
    void reserveAttributes(qsizetype count) { m_attributes.reserve(count); }
    void appendCheckedAttribute(const QString &name, const QString &value);

    QString m_name;
    QString m_text;
    QList<Attribute> m_attributes;
    std::vector<std::unique_ptr<XmlNode>> m_children;
    XmlNode *m_parent = nullptr;
    int m_depth = 1;
};

} // namespace cardo
