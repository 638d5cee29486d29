#pragma once

#include "foundation/client_data_set.h"

#include <QString>
#include <QVariant>

#include <vector>

namespace cardo {

// The kinds of entry of a column filter drop-down.
enum class TipoValorFiltro : int { Personalizado = 1, Vacios = 2, NoVacios = 3, Valor = 5 };

struct FilterValue final
{
    TipoValorFiltro kind = TipoValorFiltro::Valor;
    QVariant value;
    QString displayText;
    bool unique = true;
};

// The entries of a column's filter drop-down, built from the whole data set rather than from the
// rows a grid happens to show.
class FilterValueList final
{
public:
    int count() const { return int(m_entries.size()); }
    bool isEmpty() const { return m_entries.empty(); }
    const FilterValue &at(int i) const { return m_entries[std::size_t(i)]; }
    const std::vector<FilterValue> &entries() const { return m_entries; }
    void add(const FilterValue &entry) { m_entries.push_back(entry); }
    void clear() { m_entries.clear(); }
    // The display texts, in order.
    QStringList displayTexts() const;

    // Removes the first custom, blanks and non-blanks entry, where there is one.
    void quitaFiltrosEspeciales();

    // Adds a value entry for each distinct value of the field's namesake in the data set, in the
    // order of an index on the field (texts in Spanish order), with the field's display text (its get-text
    // handler and tag go with it, so the texts match the grid's); nulls are not listed. The data set's own
    // cursor, filter and order are left alone.
    void llenaValoresFiltro(const Field &field, ClientDataSet &dataSet);

    // The value a field holds at its data set's current row, as a filter entry carries it.
    static QVariant valorDe(const Field &field);

private:
    std::vector<FilterValue> m_entries;
};

} // namespace cardo
