#pragma once

#include <span>
#include <utility>

namespace cardo {

class BaseGridLectura;
class ClientDataSet;

using ColumnaGrid = std::pair<const char *, const char *>;

// Binds the screen's grid to the data set showing only the columns given (field and caption), in
// their order; the other fields are hidden.
void muestraColumnas(BaseGridLectura &forma, ClientDataSet &ds, std::span<const ColumnaGrid> columnas);

} // namespace cardo
