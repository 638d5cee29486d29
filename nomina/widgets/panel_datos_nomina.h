#pragma once

#include <QTabWidget>

#include <initializer_list>
#include <utility>
#include <vector>

class QFormLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QString;

namespace cardo {

class ClientDataSet;
class DataSource;
class DmNomina;
class VelaDBKeyLookup;
class VelaLookupDataSet;

// The payroll header of an employee in four tabs ("Días", "Horas", "Turno", "Generales"), read
// only, over the data source given: the exceptions screen and the pre-payroll show it above
// their grids.
class PanelDatosNomina final : public QTabWidget
{
    Q_OBJECT
public:
    PanelDatosNomina(DataSource *fuente, QWidget *parent = nullptr);
};

// The fields of one tab of a payroll header: (field, label) in order.
using CamposPestania = std::vector<std::pair<const char *, const char *>>;

// The header tabs of an employee's payroll amounts (title and fields): "Totales", "Impuestos",
// "Generales", "Días" and "Horas", as the amounts screen and the severance simulation show them.
const std::vector<std::pair<const char *, CamposPestania>> &pestaniasMontosNomina();

// A tab of read-only field texts in columns of label and value, for the payroll screens.
QWidget *creaPestaniaCampos(DataSource *fuente,
                            const std::vector<std::pair<const char *, const char *>> &campos, int columnas,
                            QWidget *parent);

class VelaDbGrid;
class VelaGrid;
class VelaDBTextBox;

// Makes a text box show a memo field's text itself, line breaks included.
void muestraMemoNomina(VelaDBTextBox *texto);

// The grids' chooser "&Empleado:": its label, the number edit (CB_CODIGO) and the name beside it
// (PRETTYNAME), added to fila.
QLineEdit *creaSelectorEmpleado(QHBoxLayout *fila, QWidget *parent, QLabel *&nombre);

// The lookup of a catalogue ("cdsTurnos", "cdsPuestos", "cdsClasifi", "cdsHorarios") or of the
// tables module ("cdsIncidencias", "cdsNivel1" to "cdsNivel9"), connected; null when the session
// has none.
VelaLookupDataSet *lookupNomina(DmNomina &dm, const QString &nombre);

// A row of forma with a key lookup of the field over the lookup named: the code with its
// description. Editable, it takes only active codes.
VelaDBKeyLookup *agregaLookupNomina(DmNomina &dm, DataSource *fuente, QFormLayout *forma, const char *campo,
                                    const QString &titulo, const char *lookup, bool soloLectura);

// A row per level in use (CB_NIVEL1 to the last one), under the level's name, as key lookups over
// the level tables.
void agregaNivelesNomina(DmNomina &dm, DataSource *fuente, QFormLayout *forma, bool soloLectura);

// Shows only the fields named, under their captions; the others are hidden.
void muestraColumnasNomina(ClientDataSet &ds,
                           const std::vector<std::pair<const char *, const char *>> &campos);
// The columns of an employee's amounts (the payroll's and the severance simulation's).
const std::vector<std::pair<const char *, const char *>> &columnasMontosNomina();
// Puts the grid's columns in the order of the fields named, whatever the order of the fields.
void ordenaColumnasNomina(VelaGrid *grid, std::initializer_list<const char *> campos);
void ordenaColumnasNomina(VelaDbGrid *grid, std::initializer_list<const char *> campos);

} // namespace cardo
