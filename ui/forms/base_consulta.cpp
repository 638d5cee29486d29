/*
 * Runs the commands of a query screen: each one checks what it needs, then either calls the step
 * that does the work or tells the user why not. Deleting and editing ask first for data and then
 * for the right; adding, printing and exporting ask for the right alone. Connecting and refreshing
 * call their steps under a wait cursor and finish by writing the active values into the header.
 * The data source made in the constructor is what the data checks look at.
 */
#include "ui/forms/base_consulta.h"

#include "foundation/error.h"
#include "foundation/listas_fijas.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/vela_dialogo.h"
#include "ui/core/cursor_espera.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_grid.h"
#include "ui/data/vela_grid.h"
#include "ui/forms/edicion_comun.h"
#include "ui/forms/salida_forma.h"
#include "ui/forms/tab_form.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace cardo {

static const char *const kConsultaSinImpresionForma = "Esta Pantalla no Cuenta con Impresión de Formas";
static const char *const kConsultaErrorConectar = "¡ Error Al Conectar Forma !";
static const char *const kConsultaNoConectada = "¡ Ventana No Pudo Ser Conectada A Sus Datos !";
static const char *const kConsultaSinPermiso = "No Tiene Permiso Para %1 Registros";
static const char *const kConsultaSinPermisoImprimir = "No Tiene Permiso Para Imprimir Registros";
static const char *const kConsultaSinPermisoExportar = "No Tiene Permiso Para Exportar Registros";
static const char *const kConsultaNoHayDatos = "No Hay Datos Para %1";
static const char *const kConsultaImprimirGrid = "¿ Desea Imprimir El Grid De La Pantalla %1 ?";
static const char *const kConsultaImprimirPantalla = "¿ Desea Imprimir La Pantalla %1 ?";
static const char *const kConsultaExportarGrid = "¿ Desea exportar a Excel la información de %1 ?";
static const char *const kConsultaSinGrid = "La Pantalla %1 no Contiene Ningún Grid para Exportar";

// The action's name for the messages, by its position in the list: the callers here pass 0 for
// modifying, 1 for adding and 2 for deleting.
static QString consultaAccion(int entrada)
{
    return obtieneElemento(ListasFijas::lfUpdateKind, entrada);
}

BaseConsulta::BaseConsulta(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("BaseConsulta"));
    m_dataSource = new DataSource(this);
    m_dataSource->setObjectName(QStringLiteral("DataSource"));
    m_encabezado = new EncabezadoForma(this);
    m_areaCliente = new QWidget(this);
    m_areaCliente->setObjectName(QStringLiteral("AreaCliente"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_encabezado);
    layout->addWidget(m_areaCliente, 1);
    // Any data change reported by the source hides the header's no-record image.
    connect(m_dataSource, &DataSource::dataChanged, this, [this] { m_encabezado->imgNoRecord()->hide(); });
}

BaseConsulta::~BaseConsulta()
{
    // Detaches while the data source and the header still exist: as child widgets and objects they
    // are deleted later, in the base class destructors, and the slot connected above uses the
    // header.
    m_dataSource->setDataSet(nullptr);
}

void BaseConsulta::setTiposValorActivo(TipoEstado tipo1, TipoEstado tipo2)
{
    // Kept because asignaValoresActivos needs both types again after every connection and refresh.
    m_tipo1 = tipo1;
    m_tipo2 = tipo2;
    m_encabezado->disponePorTipos(tipo1, tipo2);
}

ServiciosForma::Encabezado BaseConsulta::getValoresActivos() const
{
    return m_encabezado->valores();
}

void BaseConsulta::informa(const QString &mensaje) const
{
    dialogoInformacion(windowTitle(), mensaje, 0);
}

bool BaseConsulta::checkDerechos(BitDerecho bit) const
{
    return ServiciosForma::actuales().derecho(m_indexDerechos, bit);
}

bool BaseConsulta::noHayDatosDataSource(const DataSource *ds)
{
    // Without a data source or data set the answer is false, so a screen that has none is not
    // stopped here and goes on to the check of rights. A data set that is not active counts as
    // having no data.
    if (ds == nullptr || ds->dataSet() == nullptr) {
        return false;
    }
    const ClientDataSet *dataSet = ds->dataSet();
    return !dataSet->isActive() || dataSet->isEmpty();
}

bool BaseConsulta::noHayDatos() const
{
    return noHayDatosDataSource(m_dataSource);
}

// Like the other checks of rights, writes mensaje only when it refuses; on true the text is left
// as it came.
bool BaseConsulta::puedeAgregar(QString &mensaje) const
{
    if (checkDerechos(kBitAlta)) {
        return true;
    }
    mensaje = textoForma(kConsultaSinPermiso).arg(consultaAccion(1));
    return false;
}

bool BaseConsulta::puedeBorrar(QString &mensaje) const
{
    if (checkDerechos(kBitBaja)) {
        return true;
    }
    mensaje = textoForma(kConsultaSinPermiso).arg(consultaAccion(2));
    return false;
}

bool BaseConsulta::puedeModificar(QString &mensaje) const
{
    if (checkDerechos(kBitModificacion)) {
        return true;
    }
    mensaje = textoForma(kConsultaSinPermiso).arg(consultaAccion(0));
    return false;
}

// Exporting depends on this right as well, through doExportar.
bool BaseConsulta::puedeImprimir(QString &mensaje) const
{
    if (checkDerechos(kBitImpresion)) {
        return true;
    }
    mensaje = textoForma(kConsultaSinPermisoImprimir);
    return false;
}

bool BaseConsulta::doConnect()
{
    const CursorEspera espera;
    // The header is written last, once the data is connected. An Error skips the remaining steps,
    // is shown to the user and gives false; nothing already done is undone here. Other exception
    // types go on to the caller.
    try {
        conectaDatos();
        despuesConectar();
        asignaValoresActivos();
        return true;
    } catch (const Error &e) {
        dialogoExcepcion(textoForma(kConsultaErrorConectar), textoForma(kConsultaNoConectada), e, 0);
        return false;
    }
}

void BaseConsulta::reConnect()
{
    // The result is not looked at: despuesReconectar also runs when the connection failed and its
    // dialog was shown.
    doConnect();
    despuesReconectar();
}

// Has no handler of its own: unlike in doConnect, an Error thrown while refreshing reaches the
// caller.
void BaseConsulta::doRefresh()
{
    const CursorEspera espera;
    refrescaDatos();
    despuesRefrescar();
    asignaValoresActivos();
}

void BaseConsulta::doDisconnect()
{
    const CursorEspera espera;
    // Runs before the data source is detached, so this step can still reach the data.
    antesDesconectar();
    desconectaDatos();
}

void BaseConsulta::desconectaDatos()
{
    m_dataSource->setDataSet(nullptr);
}

// Does not ask whether there is data, since the first record is added to an empty set.
void BaseConsulta::doInsert()
{
    QString mensaje;
    if (puedeAgregar(mensaje)) {
        agregar();
    } else {
        informa(mensaje);
    }
}

void BaseConsulta::doDelete()
{
    QString mensaje;
    // Asked before the right, so on an empty screen the user reads that there is nothing to
    // delete, whatever their rights are.
    if (noHayDatos()) {
        informa(textoForma(kConsultaNoHayDatos).arg(consultaAccion(2)));
    } else if (puedeBorrar(mensaje)) {
        borrar();
    } else {
        informa(mensaje);
    }
}

void BaseConsulta::doEdit()
{
    QString mensaje;
    if (noHayDatos()) {
        informa(textoForma(kConsultaNoHayDatos).arg(consultaAccion(0)));
    } else if (puedeModificar(mensaje)) {
        modificar();
    } else {
        informa(mensaje);
    }
}

void BaseConsulta::doPrint()
{
    QString mensaje;
    if (puedeImprimir(mensaje)) {
        imprimir();
    } else {
        informa(mensaje);
    }
}

void BaseConsulta::doPrintForma()
{
    QString mensaje;
    if (puedeImprimir(mensaje)) {
        imprimirForma();
    } else {
        informa(mensaje);
    }
}

void BaseConsulta::doExportar()
{
    QString mensaje;
    if (puedeImprimir(mensaje)) {
        exportar();
    } else {
        // The text from puedeImprimir speaks of printing, so it is dropped in favour of the one
        // about exporting.
        informa(textoForma(kConsultaSinPermisoExportar));
    }
}

void BaseConsulta::exportarEspecial(QAbstractItemView &grid)
{
    exportaGridDeForma(*this, grid, getValoresActivos());
}

QAbstractItemView *BaseConsulta::primerGrid() const
{
    return primerGridDeForma(*this);
}

void BaseConsulta::imprimir()
{
    const QString caption = windowTitle();
    imprimeForma(*this, getValoresActivos(), textoForma(kConsultaImprimirGrid).arg(caption),
                 textoForma(kConsultaImprimirPantalla).arg(caption));
}

// The default only tells the user that the screen prints no forms; the right was already checked
// by doPrintForma.
void BaseConsulta::imprimirForma()
{
    informa(textoForma(kConsultaSinImpresionForma));
}

void BaseConsulta::exportar()
{
    const QString caption = windowTitle();
    exportaForma(*this, getValoresActivos(), textoForma(kConsultaExportarGrid).arg(caption),
                 textoForma(kConsultaSinGrid).arg(caption));
}

void BaseConsulta::doBestFit()
{
    // The cast gives null both when the screen has no grid and when the grid is not a QTableView;
    // nothing happens then.
    if (auto *tabla = qobject_cast<QTableView *>(primerGrid())) {
        tabla->resizeColumnsToContents();
    }
}

void BaseConsulta::asignaValoresActivos()
{
    m_encabezado->asignaValoresActivos(m_tipo1, m_tipo2);
}

void BaseConsulta::conectaGrid(VelaGrid *grid)
{
    // Activating a record goes through doEdit and not straight to modificar, so the checks for
    // data and rights apply here too.
    connect(grid, &VelaGrid::recordActivated, this, enSlot(this, [this] { doEdit(); }));
}

void BaseConsulta::conectaGrid(VelaDbGrid *grid)
{
    connect(grid, &VelaDbGrid::recordActivated, this, enSlot(this, [this] { doEdit(); }));
}

void BaseConsulta::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt does not support exceptions that leave an event handler, so doEdit runs inside
    // atrapaError.
    atrapaError(windowTitle(), [this] { doEdit(); });
    // An accepted event is not passed on to the parent widget.
    event->accept();
}

void BaseConsulta::closeEvent(QCloseEvent *event)
{
    // Cleared before QWidget handles the event, so code set off by the closing already finds it
    // null.
    m_pestania = nullptr;
    QWidget::closeEvent(event);
}

} // namespace cardo
