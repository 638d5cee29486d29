#include "session/vela_ini_file_cliente.h"

#include "foundation/text_utils.h"
#include "foundation/os_utils.h"

namespace cardo {

VelaIniFileCliente::VelaIniFileCliente()
    : IniFile(rutaArchivoConfiguracion())
{}

VelaIniFileCliente::VelaIniFileCliente(const QString &fileName)
    : IniFile(fileName)
{}

bool VelaIniFileCliente::openKey(const QString &key, bool)
{
    m_seccionIniOpen = rootKeyCadena() + key;
    return sectionExists(m_seccionIniOpen);
}

bool VelaIniFileCliente::openKeyReadOnly(const QString &key)
{
    return openKey(key, false);
}

QString VelaIniFileCliente::rootKeyFull() const
{
    return textoLleno(m_seccionIni) ? m_seccionIni : m_seccionIniOpen;
}

bool VelaIniFileCliente::valueExists(const QString &ident) const
{
    return IniFile::valueExists(rootKeyFull(), ident);
}

const QString &VelaIniFileCliente::resuelveSeccion(const QString &section) const
{
    if (textoVacio(section)) {
        m_seccionIni = m_seccionIniOpen;
    } else if (section.startsWith(QLatin1String("HKEY"), Qt::CaseInsensitive)) {
        // A full section name. Only a leading "HKEY" counts, so that a company code or sub-key
        // that merely contains those letters still names a sub-section.
        m_seccionIni = section;
    } else {
        m_seccionIni = m_seccionIniOpen + QLatin1Char('\\') + section;
    }
    return m_seccionIni;
}

QString VelaIniFileCliente::readString(const QString &section, const QString &ident,
                                       const QString &defaultValue) const
{
    return IniFile::readString(resuelveSeccion(section), ident, defaultValue);
}

void VelaIniFileCliente::writeString(const QString &section, const QString &ident, const QString &value)
{
    IniFile::writeString(resuelveSeccion(section), ident, value);
}

int VelaIniFileCliente::readInteger(const QString &section, const QString &ident, int defaultValue) const
{
    return IniFile::readInteger(resuelveSeccion(section), ident, defaultValue);
}

void VelaIniFileCliente::writeInteger(const QString &section, const QString &ident, int value)
{
    IniFile::writeInteger(resuelveSeccion(section), ident, value);
}

bool VelaIniFileCliente::readBool(const QString &section, const QString &ident, bool defaultValue) const
{
    return IniFile::readBool(resuelveSeccion(section), ident, defaultValue);
}

void VelaIniFileCliente::writeBool(const QString &section, const QString &ident, bool value)
{
    IniFile::writeBool(resuelveSeccion(section), ident, value);
}

QByteArray VelaIniFileCliente::readBinaryStream(const QString &section, const QString &ident) const
{
    return IniFile::readBinaryStream(resuelveSeccion(section), ident);
}

DateTime VelaIniFileCliente::readDate(const QString &section, const QString &ident,
                                      DateTime defaultValue) const
{
    return IniFile::readDate(resuelveSeccion(section), ident, defaultValue);
}

DateTime VelaIniFileCliente::readDateTime(const QString &section, const QString &ident,
                                          DateTime defaultValue) const
{
    return IniFile::readDateTime(resuelveSeccion(section), ident, defaultValue);
}

double VelaIniFileCliente::readFloat(const QString &section, const QString &ident, double defaultValue) const
{
    return IniFile::readFloat(resuelveSeccion(section), ident, defaultValue);
}

DateTime VelaIniFileCliente::readTime(const QString &section, const QString &ident,
                                      DateTime defaultValue) const
{
    return IniFile::readTime(resuelveSeccion(section), ident, defaultValue);
}

void VelaIniFileCliente::writeBinaryStream(const QString &section, const QString &ident,
                                           const QByteArray &value)
{
    IniFile::writeBinaryStream(resuelveSeccion(section), ident, value);
}

void VelaIniFileCliente::writeDate(const QString &section, const QString &ident, DateTime value)
{
    IniFile::writeDate(resuelveSeccion(section), ident, value);
}

void VelaIniFileCliente::writeDateTime(const QString &section, const QString &ident, DateTime value)
{
    IniFile::writeDateTime(resuelveSeccion(section), ident, value);
}

void VelaIniFileCliente::writeFloat(const QString &section, const QString &ident, double value)
{
    IniFile::writeFloat(resuelveSeccion(section), ident, value);
}

void VelaIniFileCliente::writeTime(const QString &section, const QString &ident, DateTime value)
{
    IniFile::writeTime(resuelveSeccion(section), ident, value);
}

QString codificaValorIni(const QString &valor)
{
    return valor;
}

QString decodificaValorIni(const QString &valor)
{
    return valor;
}

} // namespace cardo
