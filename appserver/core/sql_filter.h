#pragma once

#include "appserver/core/table_catalog.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace cardo {

// A condition for the WHERE clause of a statement: SQL text with "?" placeholders and the
// values to bind to them, in order.
struct SqlCondition
{
    QString sql;
    QVariantList values;
    // The names of the table's columns that the text read, once each, as the table declares them.
    QStringList columns;

    bool isEmpty() const { return sql.isEmpty(); }
};

// Filters that requests carry, read with a small grammar into a bound condition over the known
// columns of one table; nothing of the client's text reaches the statement but the column
// names it matched (written as the table declares them) and the "?" of its constants:
//
//   expr    := term { OR term }          term := factor { AND factor }
//   factor  := NOT factor | '(' expr ')' | pred
//   pred    := operand cmp operand | operand [NOT] LIKE string
//            | operand [NOT] IN '(' constant { ',' constant } ')' | operand IS [NOT] NULL
//   cmp     := = | <> | < | > | <= | >=
//   operand := column | UPPER '(' column ')' | FOLD '(' column ')' | constant
//   column  := name | name '.' name   (the second for tables that declare TABLE.COLUMN names)
//   constant := '...' with '' for a quote | [-]digits[.digits]
//
// FOLD is the column upper-cased with the Spanish accents and the tilde of "ñ" taken away, so
// that LIKE with a constant made by textoPlano finds "Ibáñez" for "ibanez". Keywords in any case. A
// comparison must name a column on at least one side; a constant is converted to the type of the column it
// meets (a date as 'yyyy-mm-dd' or 'mm/dd/yyyy'). Every predicate and the whole condition are wrapped in
// parentheses. Anything else (an unknown name, a function, a semicolon, a comment) is refused with an Error
// that names the operation and the position, 1-based.
class SqlFilter final
{
public:
    // Long enough for a list of some ten thousand employee numbers (a selection of a big company),
    // short of the parameters a statement may bind.
    static constexpr int kMaxLength = 131072;
    static constexpr int kMaxDepth = 32;

    // An empty or blank text gives the empty condition.
    static SqlCondition parse(const QString &text, const TableDef &table, const QString &operationName);
};

// The SQL of an expression folded as FOLD folds a column (portable: nested REPLACE and UPPER).
QString sqlTextoPlano(const QString &expresion);
// A text folded as FOLD folds a column: upper case, without accents, "Ñ" as "N".
QString textoPlano(const QString &texto);

} // namespace cardo
