#include "foundation/cifrado.h"

#include "foundation/code_page.h"
#include "foundation/error.h"

#include "foundation/date_time.h"
#include "foundation/text_utils.h"

#include <QDate>
#include <QDateTime>
#include <QMutex>
#include <QMutexLocker>
#include <QRandomGenerator>

#include <optional>

namespace cardo {

namespace {

QMutex &cifProcessKeysMutex()
{
    static QMutex mutex;
    return mutex;
}

ClavesCifrado &cifProcessKeys()
{
    static ClavesCifrado claves;
    return claves;
}

int cifKeyByte(const QString &clave, qsizetype index)
{
    return clave.isEmpty() ? 0 : int(clave.at(index % clave.size()).unicode() & 0xFF);
}

int cifHexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') {
        return u - u'0';
    }
    if (u >= u'A' && u <= u'F') {
        return u - u'A' + 10;
    }
    if (u >= u'a' && u <= u'f') {
        return u - u'a' + 10;
    }
    return -1;
}

// The code that stands for a character in the one-byte scrambled form: Latin-1 characters by
// their own code, and the other characters of the Windows ANSI page (the euro sign, curly quotes,
// dashes) by their byte there, so that they come back unchanged too. What neither holds keeps
// its code and comes back reduced modulo 255.
int cifPlainCode(QChar c)
{
    const char16_t u = c.unicode();
    if (u <= 0xFF) {
        return u;
    }
    const QByteArray ansi = encodeCodePage(QStringView(&c, 1), CodePage::Windows1252);
    return ansi.size() == 1 && ansi.at(0) != '?' ? int(quint8(ansi.at(0))) : int(u);
}

QChar cifPlainChar(int code)
{
    if (code >= 0x80 && code <= 0x9F) {
        const char byte = char(code);
        return decodeCodePage(QByteArrayView(&byte, 1), CodePage::Windows1252).at(0);
    }
    return QChar(char16_t(code));
}

// The byte of the two digits at `pos`, or -1 when they are not both hexadecimal digits.
int cifPairValue(const QString &texto, qsizetype pos)
{
    const int high = cifHexValue(texto.at(pos));
    const int low = cifHexValue(texto.at(pos + 1));
    return high < 0 || low < 0 ? -1 : high * 16 + low;
}

} // namespace

ClavesCifrado ClavesCifrado::current()
{
    const QMutexLocker lock(&cifProcessKeysMutex());
    return cifProcessKeys();
}

void ClavesCifrado::setCurrent(const ClavesCifrado &claves)
{
    const QMutexLocker lock(&cifProcessKeysMutex());
    cifProcessKeys() = claves;
}

QString cifraConSemilla(const QString &texto, const QString &clave, quint8 semilla)
{
    if (textoVacio(texto)) {
        return {};
    }
    QString result;
    result.reserve(2 + 2 * texto.size());
    const auto appendByte = [&result](int b) {
        result.append(QString::number(b, 16).toUpper().rightJustified(2, QLatin1Char('0')));
    };
    appendByte(semilla);
    int prev = semilla;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const int b = ((prev + cifPlainCode(texto.at(i))) % 255) ^ cifKeyByte(clave, i);
        appendByte(b);
        prev = b;
    }
    return result;
}

QString cifraConClave(const QString &texto, const QString &clave)
{
    return cifraConSemilla(texto, clave, quint8(QRandomGenerator::global()->bounded(256)));
}

QString descifraConClave(const QString &texto, const QString &clave)
{
    if (textoVacio(texto) || texto.size() < 2) {
        return {};
    }
    int prev = cifPairValue(texto, 0);
    if (prev < 0) {
        return {};
    }
    QString result;
    result.reserve(texto.size() / 2);
    // Each pair after the seed is one character; a last digit without its partner is not a pair.
    for (qsizetype pos = 2, i = 0; pos + 1 < texto.size(); pos += 2, ++i) {
        const int c = cifPairValue(texto, pos);
        if (c < 0) {
            break;
        }
        // The scrambler added modulo 255, so the previous byte counts modulo 255 too: a seed or
        // byte of 255 is 0 there, and the difference 0 stands for the code 255.
        const int e = c ^ cifKeyByte(clave, i);
        int code = ((e - prev % 255) % 255 + 255) % 255;
        if (code == 0) {
            code = 255;
        }
        result.append(cifPlainChar(code));
        prev = c;
    }
    return result;
}

QString cifraClave(const QString &texto)
{
    return cifraConClave(texto, ClavesCifrado::current().primera);
}

QString descifraClave(const QString &texto)
{
    return descifraConClave(texto, ClavesCifrado::current().primera);
}

QString cifraClaveAlterna(const QString &texto)
{
    return cifraConClave(texto, ClavesCifrado::current().alterna);
}

QString descifraClaveAlterna(const QString &texto)
{
    return descifraConClave(texto, ClavesCifrado::current().alterna);
}

bool campoModificado(const OleVariant &anterior, const OleVariant &nuevo, bool esFechaHora)
{
    const bool anteriorNulo = anterior.isNull() || anterior.isEmpty();
    const bool nuevoNulo = nuevo.isNull() || nuevo.isEmpty();
    if (anteriorNulo || nuevoNulo) {
        return anteriorNulo != nuevoNulo;
    }
    if (esFechaHora) {
        try {
            return anterior.toDateTime() != nuevo.toDateTime();
        } catch (const ConversionError &) {
            // A value that is no date differs from one that is.
            return true;
        }
    }
    return anterior != nuevo;
}

void separaNombreExtension(const QString &archivo, QString &nombre, QString &extension)
{
    const qsizetype punto = archivo.lastIndexOf(QLatin1Char('.'));
    if (punto < 0) {
        nombre = archivo;
        extension.clear();
        return;
    }
    nombre = archivo.left(punto);
    extension = archivo.mid(punto + 1);
}

} // namespace cardo
