#pragma once

#include <functional>
#include <memory>

namespace cardo {

class BaseGridShow;
class BasicoGridSelect;
class ClientDataSet;

// The verification grids shown over a data set that their caller owns. The grid keeps the data
// set's own filter and gives it back when it closes, whatever the user searched.

// Shows the grid the factory makes; true when closed with OK and, with soloCambios, only when
// the user took rows out. An empty data set shows an information box and gives false.
bool muestraGridSelectBasico(ClientDataSet &dataSet,
                             const std::function<std::unique_ptr<BasicoGridSelect>()> &crea,
                             bool soloCambios);
// The same for the grids with the employee search.
bool muestraGridSelect(ClientDataSet &dataSet, const std::function<std::unique_ptr<BasicoGridSelect>()> &crea,
                       bool soloCambios);
// The employee grid (number and name).
bool muestraGridEmpleados(ClientDataSet &dataSet, bool soloCambios);
// The read-only list; true when closed with OK.
bool muestraGridShow(ClientDataSet &dataSet, const std::function<std::unique_ptr<BaseGridShow>()> &crea);

} // namespace cardo
