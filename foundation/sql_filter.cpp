/*
 * Composes condition texts by plain string joining, from quoted literals up to ranges, lists and
 * AND groups. The joining functions drop a blank side, so callers can chain optional criteria
 * without testing each one first. Only the quoting functions double the quotes of a value; field
 * names, operators and ready conditions go in exactly as given.
 */
#include "foundation/sql_filter.h"

#include "foundation/date_utils.h"
#include "foundation/format_settings.h"
#include "foundation/text_utils.h"

#include <QStringList>

namespace cardo {

QString agregaApostrofes(const QString &value)
{
    QString doubled = value;
    doubled.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

QString agregaApostrofesSiHay(const QString &value)
{
    return value.isEmpty() ? QString() : agregaApostrofes(value);
}

QString fechaComillasSQL(DateTime date)
{
    // An invalid date gives the empty text, which filtroRango then takes as a missing bound.
    if (!date.isValid()) {
        return QString();
    }
    return agregaApostrofesSiHay(fechaMMDDAAAA(date));
}

QString entreParentesis(const QString &condition)
{
    return QLatin1Char('(') + condition + QLatin1Char(')');
}

QString concatenaFiltro(const QString &a, const QString &b, const QString &op)
{
    // b is tested first, so two blank texts give back a, and op never stands without a condition
    // on both sides.
    if (textoVacio(b)) {
        return a;
    }
    if (textoLleno(a)) {
        return a + op + b;
    }
    return b;
}

QString uneFiltrosAnd(const QString &a, const QString &b)
{
    // Each side in parentheses, so that an OR inside either keeps its meaning: "A OR B" and "C"
    // give "(A OR B) AND (C)", never A OR (B AND C).
    if (textoVacio(b)) {
        return a;
    }
    if (textoVacio(a)) {
        return b;
    }
    return entreParentesis(a) + QLatin1String(" AND ") + entreParentesis(b);
}

QString filtroRango(const QString &lowerField, const QString &upperField, const QString &lowerValue,
                    const QString &upperValue)
{
    const bool hasLower = textoLleno(lowerValue);
    const bool hasUpper = textoLleno(upperValue);
    // Both halves are built before the tests; one without a value, such as "F1>=", is never
    // returned.
    const QString lower = lowerField + QLatin1String(">=") + lowerValue;
    const QString upper = upperField + QLatin1String("<=") + upperValue;
    if (hasLower && hasUpper) {
        return lower + QLatin1String(" AND ") + upper;
    }
    if (hasLower) {
        return lower;
    }
    if (hasUpper) {
        return upper;
    }
    return QString();
}

QString listaComillas(const QString &list)
{
    QStringList quoted;
    for (const QString &item : splitCommaText(trimControls(list))) {
        quoted.append(agregaApostrofes(item));
    }
    return quoted.join(QLatin1Char(','));
}

QString listaConfidencialidadIN(const QString &list)
{
    const QString items = listaComillas(list);
    // An empty list must not become "()", which standard SQL does not accept after IN.
    return items.isEmpty() ? QString() : entreParentesis(items);
}

} // namespace cardo
