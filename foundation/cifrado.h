#pragma once

#include "foundation/ole_variant.h"

#include <QString>

namespace cardo {

// The keys of the reversible scrambler that hides stored and transmitted passwords. They are
// settings with built-in defaults: the first key must be the one that the application server
// holds, since the server descrambles the login password with it.
struct ClavesCifrado final
{
    // Login, user, database, terminal, e-mail and stamping-service passwords.
    QString primera = QStringLiteral("qTzMw4RbN");
    // One further value of the server installation's settings.
    QString alterna = QStringLiteral("XaLpEmKoR");
    // The client settings' server passwords.
    QString cliente = QStringLiteral("bNqRtVw3Lm");

    // The keys of the whole process; a copy, safe to take from any thread.
    static ClavesCifrado current();
    static void setCurrent(const ClavesCifrado &claves);
};

// The scrambled form of a text: hexadecimal digit pairs, first a random seed byte, then one byte
// per character. It hides a text from a casual reader and is no cipher. An empty or all-blank
// text gives the empty text. The wire form keeps one byte per character because the server shares
// it: Latin-1 characters and the other characters of the Windows ANSI page come back unchanged,
// the code 0 comes back as 255, and any other code comes back reduced modulo 255.
// Only the low byte of each key character is used; an empty key leaves the bytes unmixed.
QString cifraConClave(const QString &texto, const QString &clave);
// As cifraConClave with the seed given instead of drawn at random.
QString cifraConSemilla(const QString &texto, const QString &clave, quint8 semilla);
// The plain text of a scrambled one. Never fails: decoding stops silently at the first pair that
// is not two hexadecimal digits (either case), and a trailing odd digit is ignored.
QString descifraConClave(const QString &texto, const QString &clave);

// With the first key of ClavesCifrado::current().
QString cifraClave(const QString &texto);
QString descifraClave(const QString &texto);
// With the alternate key of ClavesCifrado::current().
QString cifraClaveAlterna(const QString &texto);
QString descifraClaveAlterna(const QString &texto);

// Whether a field's value changed from `anterior` to `nuevo`. Null and Empty are the null value; a
// field cleared to null is a change, and a null old value differs from any value. For a date-time
// field both values are read as date-times first, so that a number of days and the date of the
// same day compare equal.
bool campoModificado(const OleVariant &anterior, const OleVariant &nuevo, bool esFechaHora);

// Splits a file name at its last ".": without one, the name is the whole text and the extension
// empty; otherwise the name is what comes before the last "." and the extension what follows it.
void separaNombreExtension(const QString &archivo, QString &nombre, QString &extension);

} // namespace cardo
