/*
 * Composes and takes apart formula texts with functions that keep no state. The choosers use them
 * for the reference to insert, the search filter and the help keyword.
 */
#include "ui/search/formula_textos.h"

namespace cardo {

FormulaInsertada insertaEnFormula(const QString &formula, int caret, const QString &referencia)
{
    const int posicion = std::clamp(caret, 0, int(formula.size()));
    if (referencia.trimmed().isEmpty()) {
        return {formula, posicion};
    }
    FormulaInsertada r;
    // With "A+B", caret 2 and reference "C( 5 )" the text becomes "A+ C( 5 )B" and the caret 2 + 1
    // + 6 = 9, just after the reference.
    r.texto = formula.left(posicion) + QLatin1Char(' ') + referencia + formula.mid(posicion);
    r.caret = posicion + 1 + int(referencia.size());
    return r;
}

QString textoGlobalFormula(const QString &codigo)
{
    return QStringLiteral("Global( ") + codigo + QStringLiteral(" )");
}

QString textoConceptoFormula(int concepto)
{
    return QStringLiteral("C( ") + QString::number(concepto) + QStringLiteral(" )");
}

QString textoAcumuladoFormula(int concepto, int tipo)
{
    return QStringLiteral("A( ") + QString::number(concepto) + QLatin1Char(',') + QString::number(tipo) +
           QStringLiteral(" )");
}

QString patronBuscaFuncion(const QString &texto, int ancho)
{
    const QString t = texto.trimmed();
    if (t.size() >= ancho) {
        return t.left(ancho);
    }
    // The pattern never grows beyond ancho. For a width of 10, eight letters fit with both "%"
    // signs, nine leave room for the last one, and ten leave none. A blank text gives "%%", which
    // matches any text.
    if (t.size() == ancho - 1) {
        return t + QLatin1Char('%');
    }
    return QLatin1Char('%') + t + QLatin1Char('%');
}

static QString formulaComillas(const QString &texto)
{
    // Doubling the apostrophes keeps one inside the text from ending the literal: O'X becomes
    // 'O''X'.
    return QLatin1Char('\'') + QString(texto).replace(QLatin1Char('\''), QStringLiteral("''")) +
           QLatin1Char('\'');
}

QString filtroBuscaFuncion(const QString &texto)
{
    // The three patterns go in through one arg call, which replaces the markers in a single pass.
    // Chained calls would take a typed "%2" for a marker.
    return QStringLiteral("(DI_NOMBRE LIKE %1 or DI_TITULO LIKE %2 or  DI_CLAVES LIKE %3)")
        .arg(formulaComillas(patronBuscaFuncion(texto, 10)), formulaComillas(patronBuscaFuncion(texto, 30)),
             formulaComillas(patronBuscaFuncion(texto, 255)));
}

QString claveAyudaFuncion(const QString &nombre)
{
    const QString n = nombre.trimmed();
    return n.size() < 10 ? n + QStringLiteral("()") : n;
}

static bool formulaLetraAyuda(QChar c)
{
    // Just ASCII letters count, so an accented letter ends the word.
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_';
}

QString palabraEnCursor(const QString &texto, int caret, const QString &seleccion)
{
    if (!seleccion.isEmpty()) {
        return seleccion;
    }
    // In "C( 12 )" with caret 3 the search starts at index 2, passes the blank and the "(" and
    // finds "C". With caret 0 there is nothing before it and the result is empty.
    int i = std::min(caret, int(texto.size())) - 1;
    while (i >= 0 && (texto.at(i) == QLatin1Char(' ') || texto.at(i) == QLatin1Char('('))) {
        --i;
    }
    if (i < 0 || !formulaLetraAyuda(texto.at(i))) {
        return {};
    }
    int inicio = i;
    while (inicio > 0 && formulaLetraAyuda(texto.at(inicio - 1))) {
        --inicio;
    }
    int fin = i + 1;
    while (fin < texto.size() && formulaLetraAyuda(texto.at(fin))) {
        ++fin;
    }
    return texto.mid(inicio, fin - inicio);
}

} // namespace cardo
