#pragma once

#include "session/registry_root.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace cardo {

// A registry that the first run of the client may copy into the settings file. This system has no
// registry, so the base class is an empty one: it has no keys. A source with keys derives from it;
// any of its operations may throw, and the copy then skips what it could not read.
class RegistrySource
{
public:
    enum class ValueKind { string, expandString, integer, binary, other };
    struct Value
    {
        QString name;
        ValueKind kind = ValueKind::string;
        QString text; // string and expandString
        qint32 integer = 0;
        QByteArray bytes; // binary and every other kind, as the registry holds them
    };

    virtual ~RegistrySource();
    // Whether the key exists and opens for reading. Paths have no leading "\".
    virtual bool keyExists(RegistryRoot root, const QString &path) const;
    // The names of the key's sub-keys, in the registry's order.
    virtual QStringList subKeyNames(RegistryRoot root, const QString &path) const;
    virtual QList<Value> values(RegistryRoot root, const QString &path) const;
};

} // namespace cardo
