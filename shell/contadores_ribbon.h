#pragma once

#include <QStringList>

#include <functional>

namespace cardo {

class VelaClientRegistry;

// How often the user clicked each counted ribbon item: a list of "index:count" entries, where the
// index is the item's number in the ribbon. The counts live for the program's run and are kept in
// the user's part of the settings store, one value per item.
class ContadoresRibbon final
{
public:
    const QStringList &lista() const { return m_lista; }
    // The count of the item in the list; 0 when it has no entry.
    int cuenta(int index) const;

    // A click on a counted item: its entry grows by one, or a new entry with count 1 is added.
    void click(int index);
    // Stores every entry that splits at the colon into exactly two numbers.
    void guarda(VelaClientRegistry &registro) const;
    // Saves a non-empty list first, then rebuilds it from the store: one entry for each item,
    // from 0 to numItems - 1, whose stored count is 0 or more and that is usable.
    void carga(VelaClientRegistry &registro, int numItems, const std::function<bool(int index)> &usable);
    void limpia() { m_lista.clear(); }

private:
    int buscaEntrada(int index) const;

    QStringList m_lista;
};

} // namespace cardo
