#pragma once

#include <vector>

class QWidget;

namespace cardo {

class DataSource;

// Binds each data control of a dialog to the data source's field of the control's object name
// (edits, numbers, dates, key combos and lookups, check boxes, memos and read-only text boxes of
// the kit); other widgets are left.
void enlazaControlesPorNombre(const std::vector<QWidget *> &controles, DataSource *fuente);

} // namespace cardo
