#pragma once

class QTableView;

namespace cardo {

// Widens each shown column of the grid that is narrower than its title (the header's own need for
// it), so that no title reads cut after the grid's data came again; wider columns stay as they are.
void ensanchaColumnasATitulos(QTableView &grid);

} // namespace cardo
