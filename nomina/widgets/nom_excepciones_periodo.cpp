/*
 * Runs several read-only list screens of the active period from one class, driven by a table. Each
 * entry of kPantallasExcepciones gives a screen its name, data set, right, columns and editing
 * style; the constructor picks the entry by class name and the other methods read it instead of
 * testing which screen they are. conectaDatos opens the data and shapes the grid. Adding, deleting
 * and modifying go through the data module, after puedeCapturar has checked the period and the
 * employee of the current row.
 */
#include "nomina/widgets/nom_excepciones_periodo.h"

#include "foundation/data_set_dialogs.h"
#include "foundation/field.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "nomina/dm_nomina.h"
#include "nomina/widgets/panel_datos_nomina.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_grid.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <vector>

namespace cardo {

// Describes one screen. Texts are UTF-8 literals, while class, data set and field names are plain
// Latin-1 and are converted as such.
struct PantallaExcepcionesPeriodo
{
    const char *clase = "";
    const char *caption = "";
    // The name under which DmNomina finds the data set; dataSet() dereferences the result, so it
    // must be a name the module knows.
    const char *dataSet = "";
    int derecho = 0;
    int ayuda = 0;
    // ValidaAfectada's partial flag: true refuses only a period posted in full.
    bool parcial = true;
    // The grid of every row ("Modificar Todos"); nullptr for none.
    void (DmNomina::*grid)(bool) = nullptr;
    // Adding and modifying open the dialog of one row rather than the grid.
    bool porRenglon = false;
    // Field name and title of each visible column, in display order. Fields not listed are hidden.
    std::vector<std::pair<const char *, const char *>> columnas;
};

namespace {

// A new screen needs only a new entry here. Designated initializers must follow the order of the
// struct's members, and a member left out keeps its default: the global exceptions omit
// porRenglon, so it is false. The first entry is also the fallback of nepPantalla.
const PantallaExcepcionesPeriodo kPantallasExcepciones[] = {
    {.clase = "NomExcepciones",
     .caption = "Excepciones de Días/Horas",
     .dataSet = "cdsExcepciones",
     .derecho = 77,
     .ayuda = 30321,
     .parcial = true,
     .grid = &DmNomina::editarGridDiasHoras,
     .porRenglon = true,
     .columnas = {{"CB_CODIGO", "Número"},
                  {"PRETTYNAME", "Nombre"},
                  {"FA_FEC_INI", "Fecha"},
                  {"FA_MOTIVO", "Motivo"},
                  {"FA_DIAS", "Días"},
                  {"FA_HORAS", "Horas"}}},
    {.clase = "NomExcepMontos",
     .caption = "Excepciones de Montos",
     .dataSet = "cdsExcepMontos",
     .derecho = 78,
     .ayuda = 30322,
     .parcial = true,
     .grid = &DmNomina::editarGridMontos,
     .porRenglon = true,
     .columnas = {{"CB_CODIGO", "Número"},
                  {"PRETTYNAME", "Nombre"},
                  {"CO_NUMERO", "Concepto"},
                  {"CO_DESCRIP", "Descripción"},
                  {"MO_PERCEPC", "Percepciones"},
                  {"MO_DEDUCCI", "Deducciones"},
                  {"CO_TIPO", "Tipo"},
                  {"MO_ACTIVO", "Activo"},
                  {"US_CODIGO", "Modificó"},
                  {"MO_REFEREN", "Referencia"},
                  {"MO_X_ISPT", "Exento"},
                  {"MO_PER_CAL", "Individual"},
                  {"MO_IMP_CAL", "ISPT Individual"}}},
    {.clase = "NomExcepGlobales",
     .caption = "Excepciones Globales",
     .dataSet = "cdsExcepGlobales",
     .derecho = 251,
     .ayuda = 30323,
     .parcial = false,
     .grid = nullptr,
     .columnas = {{"CO_NUMERO", "Concepto"},
                  {"CO_DESCRIP", "Descripción"},
                  {"CO_TIPO", "Tipo"},
                  {"MG_FIJO", "Fijo"},
                  {"MG_MONTO", "Monto"},
                  {"US_CODIGO", "Modificó"}}},
};

// An unknown class name gives the first entry, the days and hours screen, instead of an error. The
// reference stays valid for the whole run because the table is static.
const PantallaExcepcionesPeriodo &nepPantalla(const QString &clase)
{
    for (const PantallaExcepcionesPeriodo &p : kPantallasExcepciones) {
        if (clase == QLatin1String(p.clase)) {
            return p;
        }
    }
    return kPantallasExcepciones[0];
}

} // namespace

// Lists the names the constructor accepts, in table order.
QStringList NomExcepcionesPeriodo::clases()
{
    QStringList lista;
    for (const PantallaExcepcionesPeriodo &p : kPantallasExcepciones) {
        lista.append(QString::fromLatin1(p.clase));
    }
    return lista;
}

NomExcepcionesPeriodo::NomExcepcionesPeriodo(const QString &clase, DmNomina &dm, QWidget *parent)
    : BaseGridLectura(parent)
    , m_pantalla(nepPantalla(clase))
    , m_dm(dm)
{
    setObjectName(QString::fromLatin1(m_pantalla.clase));
    setWindowTitle(QString::fromUtf8(m_pantalla.caption));
    setIndexDerechos(m_pantalla.derecho);
    setContextoAyuda(this, m_pantalla.ayuda);
    setTiposValorActivo(TipoEstado::stPeriodo, TipoEstado::stNinguno);
    // The button exists only for screens with a grid, and its click is the only call to
    // modificaTodos in this code; that is why modificaTodos uses the member pointer without a null
    // test.
    if (m_pantalla.grid != nullptr) {
        auto *fila = new QWidget(areaCliente());
        auto *horizontal = new QHBoxLayout(fila);
        horizontal->setContentsMargins(6, 4, 6, 4);
        m_modificarTodos = new QPushButton(QStringLiteral("Modificar Todos"), fila);
        m_modificarTodos->setObjectName(QStringLiteral("BtnModificarTodos"));
        m_modificarTodos->setToolTip(m_pantalla.grid == &DmNomina::editarGridDiasHoras
                                         ? QStringLiteral("Modificar Excepciones")
                                         : QStringLiteral("Modificar Todos"));
        horizontal->addWidget(m_modificarTodos);
        horizontal->addStretch(1);
        // Position 0 puts the button row above whatever the area already holds. The cast gives
        // nullptr for any other kind of layout, so the insertion depends on a vertical one.
        if (auto *vertical = qobject_cast<QVBoxLayout *>(areaCliente()->layout())) {
            vertical->insertWidget(0, fila);
        }
        // Qt does not support exceptions that leave a slot, so the work runs inside atrapaError,
        // under the window's title.
        connect(m_modificarTodos, &QPushButton::clicked, this,
                [this] { atrapaError(windowTitle(), [this] { modificaTodos(); }); });
    }
    resize(900, 480);
}

VelaClientDataSet &NomExcepcionesPeriodo::dataSet() const
{
    return *m_dm.dataSet(QString::fromLatin1(m_pantalla.dataSet));
}

void NomExcepcionesPeriodo::conectaDatos()
{
    if (VelaClientDataSet *conceptos = m_dm.contexto().dataSetCatalogos
                                           ? m_dm.contexto().dataSetCatalogos(QStringLiteral("cdsConceptos"))
                                           : nullptr) {
        conceptos->conectar();
    }
    VelaClientDataSet &ds = dataSet();
    ds.conectar();
    // Everything is hidden first, then the listed fields are shown, so a field added to the data
    // set does not appear until the table names it.
    for (int i = 0; i < ds.fieldCount(); ++i) {
        ds.fieldAt(i).setVisible(false);
    }
    std::vector<const char *> orden;
    for (const auto &[campo, titulo] : m_pantalla.columnas) {
        // A listed field that the data set lacks is skipped without an error.
        if (Field *f = ds.findField(QString::fromLatin1(campo))) {
            f->setVisible(true);
            f->setDisplayLabel(QString::fromUtf8(titulo));
        }
    }
    // Detaching first makes the next call a real change of data set even when this one was already
    // attached, so the grid meets the visibility and titles set above.
    dataSource()->setDataSet(nullptr);
    dataSource()->setDataSet(&ds);
    for (std::size_t i = 0; i < m_pantalla.columnas.size(); ++i) {
        orden.push_back(m_pantalla.columnas[i].first);
    }
    // Only the first six columns are passed on, so the size test keeps orden[5] in range. The
    // amounts screen lists thirteen columns; from CO_TIPO on they are not part of this call.
    if (orden.size() >= 6) {
        ordenaColumnasNomina(grid(), {orden[0], orden[1], orden[2], orden[3], orden[4], orden[5]});
    }
    creaColumnaSumatoria(0, 0, QStringLiteral("Registros: "), TipoSumatoria::Registros);
}

void NomExcepcionesPeriodo::refrescaDatos()
{
    dataSet().refrescar();
    doBestFit();
}

bool NomExcepcionesPeriodo::puedeCapturar(const QString &operacion, QString &mensaje) const
{
    // The period is checked before the employee. With parcial true a period posted only in part
    // still passes here; the global exceptions use false and are refused.
    if (!m_dm.validaAfectada(mensaje, true, operacion, m_pantalla.parcial)) {
        return false;
    }
    // The row's employee, when the screen has one and a row.
    const VelaClientDataSet &ds = dataSet();
    // The data set must be open and have a row before its field is read. The global exceptions
    // list no employee, and without a CB_CODIGO field the check of the period is enough.
    if (ds.isActive() && !ds.isEmpty() && ds.findField(QStringLiteral("CB_CODIGO")) != nullptr) {
        return m_dm.validaStatusEmpleado(ds.field(QStringLiteral("CB_CODIGO")).asInteger(), mensaje);
    }
    return true;
}

bool NomExcepcionesPeriodo::puedeAgregar(QString &mensaje) const
{
    return BaseGridLectura::puedeAgregar(mensaje) && puedeCapturar(QStringLiteral("Agregar"), mensaje);
}

bool NomExcepcionesPeriodo::puedeBorrar(QString &mensaje) const
{
    return BaseGridLectura::puedeBorrar(mensaje) && puedeCapturar(QStringLiteral("Borrar"), mensaje);
}

bool NomExcepcionesPeriodo::puedeModificar(QString &mensaje) const
{
    return BaseGridLectura::puedeModificar(mensaje) && puedeCapturar(QStringLiteral("Modificar"), mensaje);
}

void NomExcepcionesPeriodo::agregar()
{
    // porRenglon takes precedence over grid: the amounts screen has a grid but still adds through
    // its data set, one row at a time. The grid's argument is true for adding and false for
    // modifying.
    if (m_pantalla.grid != nullptr && !m_pantalla.porRenglon) {
        (m_dm.*m_pantalla.grid)(true);
    } else {
        dataSet().agregar();
    }
    doBestFit();
}

void NomExcepcionesPeriodo::borrar()
{
    dataSet().borrar();
    // The column widths are fitted again after each change, since the rows on show may differ.
    doBestFit();
}

void NomExcepcionesPeriodo::modificar()
{
    if (m_pantalla.grid != nullptr && !m_pantalla.porRenglon) {
        (m_dm.*m_pantalla.grid)(false);
    } else {
        dataSet().modificar();
    }
    doBestFit();
}

// Opens the grid of all rows. It calls the base check directly, not this class's puedeModificar,
// so the status of the employee on the current row does not block an edit that concerns every row.
void NomExcepcionesPeriodo::modificaTodos()
{
    QString mensaje;
    // Whichever check refuses first leaves its text in mensaje for the dialog. The final true is
    // the partial flag, the same value the two screens with a grid have in the table.
    if (!BaseGridLectura::puedeModificar(mensaje) ||
        !m_dm.validaAfectada(mensaje, true, QStringLiteral("Modificar"), true)) {
        dsDialogoInformacion(windowTitle(), mensaje);
        return;
    }
    (m_dm.*m_pantalla.grid)(false);
    doBestFit();
}

} // namespace cardo
