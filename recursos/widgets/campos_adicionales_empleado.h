#pragma once

class QTabWidget;
class QWidget;

namespace cardo {

class DataSource;

// The company's additional employee fields built into a form, one page per group, bound to the
// employee record of the data source; the definitions and the lookups of their tables come from
// ServiciosEmpleado (none there: no pages). Edit controls, or read-only boxes with the
// descriptions of the table fields (consulta). Gives the number of pages built.
int construyeAdicionalesEmpleado(QWidget &forma, DataSource &dataSource, QTabWidget &paginas, bool showTab,
                                 bool consulta = false);
// The description boxes of the read-only pages: each box of a table field shows the description
// of the record's value in its table.
void describeAdicionalesEmpleado(QWidget &forma, DataSource &dataSource);

} // namespace cardo
