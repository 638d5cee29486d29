#pragma once

#include "session/ini_file.h"
#include "session/registry_root.h"

#include <QString>

namespace cardo {

// The settings file with the calling conventions of a registry object: a root, an open key and
// typed reads and writes relative to it. Every registry key is the section named by the root's
// prefix and the key path ("HKEY_LOCAL_MACHINE\Software\Vireo\CardoWin\Client"). The section
// argument of a typed read or write is resolved first: empty or blank names the open key, a name
// that starts with "HKEY" (any case) is a full section name, anything else is a sub-key of the
// open key. The section and value operations without a typed value take full section names.
class VelaIniFileCliente final : public IniFile
{
public:
    // On the per-user settings file.
    VelaIniFileCliente();
    explicit VelaIniFileCliente(const QString &fileName);

    RegistryRoot rootKey() const { return m_rootKey; }
    void setRootKey(RegistryRoot root) { m_rootKey = root; }
    // The root's section prefix, "HKEY_LOCAL_MACHINE\" and so on.
    QString rootKeyCadena() const { return prefijoRaiz(m_rootKey); }

    // Both open the section root prefix + key and answer whether it exists (holds a value).
    // Nothing is created: callers take true as the permission to write through this store.
    bool openKey(const QString &key, bool canCreate);
    bool openKeyReadOnly(const QString &key);

    // The open key's section.
    const QString &seccionIniOpen() const { return m_seccionIniOpen; }
    // The section that the last typed read or write resolved.
    const QString &seccionIni() const { return m_seccionIni; }
    // The section of the last typed read or write, or the open key's before any.
    QString rootKeyFull() const;

    // Whether the current section (rootKeyFull) holds the value.
    bool valueExists(const QString &ident) const;
    using IniFile::valueExists;

    // Kept for code written against a registry object; the store itself never reads them.
    const QString &currentPath() const { return m_currentPath; }
    void setCurrentPath(const QString &path) { m_currentPath = path; }
    const QString &seccion() const { return m_seccion; }
    void setSeccion(const QString &seccion) { m_seccion = seccion; }
    bool lazyWrite() const { return m_lazyWrite; }
    void setLazyWrite(bool lazy) { m_lazyWrite = lazy; }

    QString readString(const QString &section, const QString &ident,
                       const QString &defaultValue = {}) const override;
    void writeString(const QString &section, const QString &ident, const QString &value) override;
    int readInteger(const QString &section, const QString &ident, int defaultValue) const override;
    void writeInteger(const QString &section, const QString &ident, int value) override;
    bool readBool(const QString &section, const QString &ident, bool defaultValue) const override;
    void writeBool(const QString &section, const QString &ident, bool value) override;
    QByteArray readBinaryStream(const QString &section, const QString &ident) const override;
    DateTime readDate(const QString &section, const QString &ident, DateTime defaultValue) const override;
    DateTime readDateTime(const QString &section, const QString &ident, DateTime defaultValue) const override;
    double readFloat(const QString &section, const QString &ident, double defaultValue) const override;
    DateTime readTime(const QString &section, const QString &ident, DateTime defaultValue) const override;
    void writeBinaryStream(const QString &section, const QString &ident, const QByteArray &value) override;
    void writeDate(const QString &section, const QString &ident, DateTime value) override;
    void writeDateTime(const QString &section, const QString &ident, DateTime value) override;
    void writeFloat(const QString &section, const QString &ident, double value) override;
    void writeTime(const QString &section, const QString &ident, DateTime value) override;

private:
    const QString &resuelveSeccion(const QString &section) const;

    RegistryRoot m_rootKey = RegistryRoot::hkeyCurrentUser;
    QString m_seccionIniOpen;
    mutable QString m_seccionIni;
    QString m_currentPath;
    QString m_seccion;
    bool m_lazyWrite = false;
};

// Applied to the REST user name and password on their way into and out of the settings file;
// both leave the text as it is.
QString codificaValorIni(const QString &valor);
QString decodificaValorIni(const QString &valor);

} // namespace cardo
