/*
 * Prepares the text typed for a search: one function drops the characters a search does not take,
 * the other splits an employee's name at its plus signs. The filter drops the plus sign too, so a
 * text has to be split before its parts are cleaned.
 */
#include "ui/search/texto_busqueda.h"

namespace cardo {

// Tests one UTF-16 unit. An accented letter passes only in its single-character form; a separate
// combining accent is dropped and its base letter stays.
static bool textoBusquedaAceptado(QChar c)
{
    static const QString acentos = QString::fromUtf8("ÁÉÍÓÚáéíóúÜüêÑñ");
    const char16_t u = c.unicode();
    if ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_') {
        return true;
    }
    if (u == ' ' || u == '\t' || u == '\n' || u == '\r' || u == '\f') {
        return true;
    }
    return acentos.contains(c);
}

// For example "O'Neil-2" becomes "ONeil2"; a text with no accepted character gives an empty one.
QString limpiaTextoBusqueda(const QString &texto)
{
    QString limpio;
    limpio.reserve(texto.size());
    for (const QChar c : texto) {
        if (textoBusquedaAceptado(c)) {
            limpio.append(c);
        }
    }
    return limpio;
}

PartesBusquedaEmpleado separaTextoBusqueda(const QString &texto)
{
    PartesBusquedaEmpleado partes;
    const qsizetype mas = texto.indexOf(QLatin1Char('+'));
    if (mas < 0) {
        return partes;
    }
    partes.porNombre = true;
    partes.nombre = texto.left(mas);
    const QString resto = texto.mid(mas + 1);
    const qsizetype otro = resto.indexOf(QLatin1Char('+'));
    if (otro >= 0) {
        partes.apellidoPaterno = resto.left(otro);
        partes.apellidoMaterno = resto.mid(otro + 1);
    } else {
        partes.apellidoPaterno = resto;
    }
    // Only the last part can still hold a plus sign: "A+B+C+D" gives A, B and "C+D", which becomes
    // "CD".
    partes.nombre.remove(QLatin1Char('+'));
    partes.apellidoPaterno.remove(QLatin1Char('+'));
    partes.apellidoMaterno.remove(QLatin1Char('+'));
    return partes;
}

} // namespace cardo
