#pragma once

#include "foundation/date_time.h"

#include <QString>

namespace cardo {

// Building blocks of the condition texts that screens, search dialogs and reports compose: SQL
// conditions sent to the server and filter expressions of the in-memory data sets share this
// syntax. Text literals go between single quotes with each quote of the value doubled, dates
// are 'mm/dd/yyyy', and a blank condition means "no condition".

// The value as a text literal: 'O''Brien' for O'Brien, '' for the empty value.
QString agregaApostrofes(const QString &value);
// agregaApostrofes of the value, or the empty text for the empty value (a blank is a value).
QString agregaApostrofesSiHay(const QString &value);
// The date literal, '12/31/2021' for 31 December 2021.
QString fechaComillasSQL(DateTime date);
QString entreParentesis(const QString &condition);
// a + op + b; only a when b is blank, only b when a is blank. Never adds parentheses.
QString concatenaFiltro(const QString &a, const QString &b, const QString &op);
// "(a) AND (b)"; only a when b is blank, only b when a is blank (each unchanged).
QString uneFiltrosAnd(const QString &a, const QString &b);
// "F1>=V1 AND F2<=V2", or the one half whose value is not blank, or the empty text. The values
// go in unchanged: numbers in plain digits, texts and dates already quoted.
QString filtroRango(const QString &lowerField, const QString &upperField, const QString &lowerValue,
                    const QString &upperValue);
// The items of the comma list, each as a text literal, joined by commas: 'A','B','C'.
QString listaComillas(const QString &list);
// ('A','B','C') for the list "A,B,C"; the empty text for an empty list.
QString listaConfidencialidadIN(const QString &list);

} // namespace cardo
