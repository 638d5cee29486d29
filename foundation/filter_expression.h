#pragma once

#include "foundation/column_store.h"

#include <QString>

#include <memory>

namespace cardo {

class ClientDataSet;

// A data set's filter text, parsed once against the data set's fields into a tree that tests one
// stored row at a time. The grammar (keywords in any case, blanks optional around symbols):
//
//   expr    := term { OR term }          term := factor { AND factor }
//   factor  := NOT factor | '(' expr ')' | pred
//   pred    := operand cmp operand | operand [NOT] LIKE string | operand [NOT] IN '(' list ')'
//   cmp     := = | <> | < | > | <= | >=
//   operand := field | UPPER '(' operand ')' | string | number | TRUE | FALSE
//   string  := '...' with '' for a quote         number := [-]digits[.digits]
//
// A literal compared with a field is converted to the field's type when the filter is built (a
// text against a date field is read as mm/dd/yyyy; TRUE, FALSE, -1 and 0 against a Boolean). A
// predicate with a null operand is false, NOT negates it. LIKE is case-sensitive: % stands for
// any run of characters, _ for exactly one. Texts order by code point. Field names ignore case.
// A syntax error names its position (1-based); a name that is no field is named.
class FilterExpression final
{
public:
    struct Node;

    FilterExpression();
    ~FilterExpression();
    FilterExpression(FilterExpression &&) noexcept;
    FilterExpression &operator=(FilterExpression &&) noexcept;

    // Raises a DataSetError for a text that is not a filter of this data set. An empty or blank
    // text accepts every row.
    static FilterExpression parse(const QString &text, const ClientDataSet &dataSet);

    bool accepts(const ColumnStore &store, ColumnStore::Slot slot) const;
    bool acceptsAll() const { return m_root == nullptr; }

private:
    std::unique_ptr<Node> m_root;
};

} // namespace cardo
