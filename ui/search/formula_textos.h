#pragma once

#include <QString>

namespace cardo {

// The texts that the formula builder composes; the syntax of formulas is the server's.

// The formula after inserting a reference at the caret: a blank and the reference go between the
// text before and the text after the caret. A blank reference changes nothing.
struct FormulaInsertada final
{
    QString texto;
    int caret = 0;
};
FormulaInsertada insertaEnFormula(const QString &formula, int caret, const QString &referencia);

QString textoGlobalFormula(const QString &codigo);
QString textoConceptoFormula(int concepto);
// tipo: 1 monthly, 2 bimonthly, 3 yearly.
QString textoAcumuladoFormula(int concepto, int tipo);

// The pattern for a field of width ancho: the text's first ancho characters when it is at least
// that long, the text and "%" when one shorter, else "%" + text + "%".
QString patronBuscaFuncion(const QString &texto, int ancho);
// The filter of the function chooser for a search text.
QString filtroBuscaFuncion(const QString &texto);

// The help keyword of a function: its trimmed name, followed by "()" when shorter than 10.
QString claveAyudaFuncion(const QString &nombre);
// The word at the caret for the help: the selection when there is one; otherwise, from just
// before the caret and skipping blanks and "(", the run of letters, digits and "_" there.
QString palabraEnCursor(const QString &texto, int caret, const QString &seleccion);

} // namespace cardo
