#pragma once

#include <QtGlobal>

#include <functional>

class QTabWidget;
class QWidget;

namespace cardo {

class DataSource;
class ListaCampos;
class ListaClasificaciones;
class VelaLookupDataSet;

// Where the additional employee fields are built at run time: the data source of the employee
// record the controls bind to, the form that owns them, the tab widget that receives one page per
// group, the caller's lookup data set of a table entity (may be empty, or give nullptr) and the
// form's double-click handler, which every page takes (may be empty).
struct DestinoCampos final
{
    DataSource *dataSource = nullptr;
    QWidget *forma = nullptr;
    QTabWidget *paginas = nullptr;
    std::function<VelaLookupDataSet *(qint16 entidad)> checkEntidad;
    std::function<void()> dobleClic;
};

// The object names and properties of the built widgets, which the dialogs and the tests read.
// Each control is named after its column, its label after the column plus "_LBL"; the description
// box of a table field in a read-only page after the column with a "D" before it. Each page has
// the property "tag": 2 when its group may be printed, else 1; the description box has the
// property "tag" with its entity.
inline constexpr char kCamposPropiedadTag[] = "tag";

// Builds the edit pages: for each group, by position and name, that has used fields and whose
// rights allow changes, a page with the group's name and a row per field (by position, then
// column) of a label and the control of its kind bound to its column; the tabs are shown per
// showTab. The record's field of each column gets the tag 1 when it is required, else 0. The
// width of a page is read once it is in the tab widget: the label column is a third of it and a
// margin of 6 % stays free on the right. Gives the height of the tallest page (0 without pages).
int construyeFormaEdicion(const ListaCampos &campos, const ListaClasificaciones &grupos,
                          const DestinoCampos &destino, bool showTab);

// The same pages in read-only form (every group that has used fields; tabs shown), with value
// boxes in place of edits. Memo, combo and list-box fields show their text in a value box, a memo
// three lines high.
int construyeFormaConsulta(const ListaCampos &campos, const ListaClasificaciones &grupos,
                           const DestinoCampos &destino);

} // namespace cardo
