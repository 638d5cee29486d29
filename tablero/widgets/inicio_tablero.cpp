/*
 * Builds the start page and carries dashlet results from the loaders' callbacks into the widgets
 * of the active board. A new date, a connect and a refresh lead to cargaTableros, which renews the
 * dashboard session, reads the board list and then either builds the links generator or tells the
 * existing one to reload. The reload flags m_actualizarGraficasInicio and m_refrescar have to be
 * set before that call, which copies them to the generator, and are lowered after it. Results come
 * back through infoIndicadoresGraficas, which finds the target by object name among the children
 * of the board at the given position.
 */
#include "tablero/widgets/inicio_tablero.h"

#include "foundation/vela_client_data_set.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "foundation/widgets/vela_dialogo.h"
#include "session/derechos_acceso.h"
#include "session/dm_cliente.h"
#include "session/vela_client_registry.h"
#include "tablero/dm_dashleets.h"
#include "tablero/widgets/base_grid_layaout.h"
#include "tablero/widgets/generador_links_tableros.h"
#include "tablero/widgets/graficas_dashlets.h"
#include "tablero/widgets/indicadores.h"
#include "tablero/widgets/indicadores_listado.h"
#include "ui/core/vela_fecha.h"

#include <QChart>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMutexLocker>
#include <QVBoxLayout>

#include <exception>

namespace cardo {

namespace {

const QString kInicioCaption = QStringLiteral("Tablero de Inicio");
const QString kInicioFechaActiva = QStringLiteral("Fecha Asistencia:");
const QString kInicioFechaHint = QStringLiteral("Fecha Asistencia");
const QString kInicioMostrar = QStringLiteral("Mostrar esta pantalla al iniciar Sistema Cardo");
const QString kInicioTituloGrafica = QString::fromUtf8("Titulo de Gráfica");
const QString kInicioNoAgregar = QStringLiteral("No se puede agregar en esta pantalla");
const QString kInicioNoBorrar = QStringLiteral("No se puede borrar en esta pantalla");
const QString kInicioNoModificar = QStringLiteral("No se puede modificar en esta pantalla");
const QString kInicioNoImprimir = QString::fromUtf8("Esta Pantalla no Cuenta con Impresión de Formas");
const QString kInicioExportarCaption = QStringLiteral("Exportar...");
// exportar puts the window title in place of %1, so with the caption above the text reads "La
// Pantalla Tablero de Inicio no cuenta con exportación a Excel".
const QString kInicioNoExportar = QString::fromUtf8("La Pantalla %1 no cuenta con exportación a Excel");
const QColor kInicioColor(243, 243, 243);

// Both steps are needed: a plain child QWidget does not paint its palette's Window colour unless
// autoFillBackground is on.
void inicioFondo(QWidget *widget)
{
    widget->setAutoFillBackground(true);
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, kInicioColor);
    widget->setPalette(p);
}

} // namespace

// The registry is tested before it is used, so without one the answer is false, and the right is
// looked up only when the user's setting is on.
bool InicioTablero::abreAlIniciar(const DmCliente &cliente)
{
    const VelaClientRegistry *registro = clientRegistry();
    return registro != nullptr && registro->homeSistema() &&
           cliente.derechos().tieneDerechoConsulta(kIndexDerechos);
}

// Lays out three bands: links and date on top, the board area in the middle, the check box below.
// m_links stays null here and until the first board list is read without error, so the methods
// below test it before use.
InicioTablero::InicioTablero(DmCliente &cliente, QWidget *parent)
    : BaseConsulta(parent)
    , m_cliente(cliente)
    , m_dashleets(std::make_unique<DmDashleets>(cliente))
    , m_datosListaTableros(std::make_shared<VelaClientDataSet>())
{
    setObjectName(QStringLiteral("InicioTablero"));
    setWindowTitle(kInicioCaption);
    setIndexDerechos(kIndexDerechos);
    setContextoAyuda(this, kHelpContext);
    inicioFondo(this);
    encabezado()->hide();

    auto *layout = new QVBoxLayout(areaCliente());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *panelFechaGrafica = new QWidget(areaCliente());
    panelFechaGrafica->setObjectName(QStringLiteral("PanelFechaGraficaAsistencia"));
    inicioFondo(panelFechaGrafica);
    auto *superior = new QHBoxLayout(panelFechaGrafica);
    superior->setContentsMargins(0, 0, 0, 0);
    m_pnlParentLinks = new QWidget(panelFechaGrafica);
    m_pnlParentLinks->setObjectName(QStringLiteral("pnlParentLinks"));
    m_pnlParentLinks->setMinimumHeight(40);
    auto *links = new QHBoxLayout(m_pnlParentLinks);
    links->setContentsMargins(10, 10, 10, 0);
    // The stretch pushes the date to the right edge and leaves the left of the panel to the links,
    // which the generator places in this same widget.
    links->addStretch(1);
    auto *panelFecha = new QWidget(m_pnlParentLinks);
    panelFecha->setObjectName(QStringLiteral("PanelFecha"));
    auto *fecha = new QHBoxLayout(panelFecha);
    fecha->setContentsMargins(0, 0, 0, 0);
    auto *fechaActiva = new QLabel(kInicioFechaActiva, panelFecha);
    fechaActiva->setObjectName(QStringLiteral("FechaActiva"));
    m_fecha = new VelaFecha(panelFecha);
    m_fecha->setObjectName(QStringLiteral("AsistenciaFechaGrafica"));
    m_fecha->setToolTip(kInicioFechaHint);
    fecha->addWidget(fechaActiva);
    fecha->addWidget(m_fecha);
    links->addWidget(panelFecha);
    superior->addWidget(m_pnlParentLinks, 1);
    layout->addWidget(panelFechaGrafica);

    m_panelGraficas = new QWidget(areaCliente());
    m_panelGraficas->setObjectName(QStringLiteral("panelGraficas"));
    inicioFondo(m_panelGraficas);
    auto *graficas = new QVBoxLayout(m_panelGraficas);
    graficas->setContentsMargins(0, 0, 0, 0);
    // The stretch factor of 1 gives the board area the height that the top and bottom bands leave
    // over.
    layout->addWidget(m_panelGraficas, 1);

    auto *panelControl = new QWidget(areaCliente());
    panelControl->setObjectName(QStringLiteral("PanelControl"));
    inicioFondo(panelControl);
    auto *control = new QHBoxLayout(panelControl);
    control->setContentsMargins(6, 4, 10, 4);
    control->addStretch(1);
    m_ckMostrarPantalla = new QCheckBox(kInicioMostrar, panelControl);
    m_ckMostrarPantalla->setObjectName(QStringLiteral("ckMostrarPantalla"));
    control->addWidget(m_ckMostrarPantalla);
    layout->addWidget(panelControl);

    // The signal is clicked and not toggled: the setChecked call in showEvent then does not write
    // the setting back to the registry.
    connect(m_ckMostrarPantalla, &QCheckBox::clicked, this, [this](bool checked) {
        atrapaError(windowTitle(), [checked] {
            if (VelaClientRegistry *registro = clientRegistry()) {
                registro->setHomeSistema(checked);
            }
        });
    });
    connect(m_fecha, &VelaFecha::valueChanged, this,
            [this](DateTime fecha) { atrapaError(windowTitle(), [this, fecha] { validaFecha(fecha); }); });
    // Filling the field is its first validation: it reloads nothing.
    ponFecha(m_cliente.fechaAsistencia());
    // m_cambioFechaAsistencia is still false here, so this call opens no session and loads no
    // board; it raises the flag, and from then on each validated date reloads.
    // m_actualizarGraficasInicio stays true, which makes the first connect load the boards.
    validaFecha(m_cliente.fechaAsistencia());
}

InicioTablero::~InicioTablero()
{
    // The generator goes first, while all that it was lent still exists. Its callbacks capture
    // this page and it holds the bare pointer of m_plantillaGrafica, a member declared after
    // m_links, which the default order would destroy before it.
    m_links.reset();
    m_dashleets.reset();
    m_datosListaTableros.reset();
}

// Makes the template chart on the first call and returns the same one afterwards. The page keeps
// ownership; the generator gets the bare pointer for its four chart styles.
const QChart *InicioTablero::plantillaGrafica()
{
    if (!m_plantillaGrafica) {
        m_plantillaGrafica = std::make_unique<QChart>();
        m_plantillaGrafica->setTitle(kInicioTituloGrafica);
        m_plantillaGrafica->legend()->hide();
        m_plantillaGrafica->setBackgroundRoundness(0);
        m_plantillaGrafica->setMargins(QMargins(2, 2, 2, 2));
    }
    return m_plantillaGrafica.get();
}

bool InicioTablero::tieneDerecho() const
{
    return m_cliente.derechos().tieneDerechoConsulta(kIndexDerechos);
}

// The setting is read again at each showing, because it may have changed while the page was
// hidden. Without a registry the check box keeps the state it had.
void InicioTablero::showEvent(QShowEvent *event)
{
    BaseConsulta::showEvent(event);
    if (const VelaClientRegistry *registro = clientRegistry()) {
        m_ckMostrarPantalla->setChecked(registro->homeSistema());
    }
    m_panelGraficas->setVisible(tieneDerecho());
}

void InicioTablero::hideEvent(QHideEvent *event)
{
    BaseConsulta::hideEvent(event);
    // Coming back to the tab reconnects the page, which then reloads.
    m_actualizarGraficasInicio = true;
}

// Writes the date without telling the page about it. valueChanged leads to validaFecha and from
// there to a load, so a date put in by conectaDatos or refrescaDatos could otherwise count as one
// the user entered.
void InicioTablero::ponFecha(DateTime fecha)
{
    const QSignalBlocker bloqueo(m_fecha);
    m_fecha->setValue(fecha);
}

// Takes a date from the field, or the first one from the constructor. The flag raised on the first
// line makes conectaDatos load even when the client reports no change in its active values.
void InicioTablero::validaFecha(DateTime fecha)
{
    m_actualizarGraficasInicio = true;
    if (m_cambioFechaAsistencia) {
        // The client gets the date before conectaDatos runs, because conectaDatos copies the
        // client's date back into the field; in the other order the field would return to the old
        // date.
        m_cliente.setFechaAsistencia(fecha);
        m_cliente.sesionIDDashlet = m_dashleets->setSesionGraficas();
        conectaDatos();
    }
    m_cambioFechaAsistencia = true;
    // The listener is called last, so by then the client has the new date and the reload has been
    // started.
    if (m_alValidarFecha) {
        m_alValidarFecha(fecha);
    }
}

// Loads the boards only if the client's active values changed or a reload was asked for; a connect
// with neither leaves the boards as they are.
void InicioTablero::conectaDatos()
{
    if (m_cliente.cambioValoresActivosGraficas() || m_actualizarGraficasInicio) {
        ponFecha(m_cliente.fechaAsistencia());
        cargaTableros();
    }
    // Lowered after the load, since cargaTableros passes the flag on to the generator. The backup
    // of the active values waits for the same reason: cargaTableros asks
    // cambioValoresActivosGraficas once more.
    m_actualizarGraficasInicio = false;
    m_cliente.respaldaValoresActivosGraficas();
}

// Reloads without asking whether anything changed. m_refrescar is true just while cargaTableros
// runs, long enough for the generator to receive it.
void InicioTablero::refrescaDatos()
{
    m_refrescar = true;
    ponFecha(m_cliente.fechaAsistencia());
    m_cliente.sesionIDDashlet = m_dashleets->setSesionGraficas();
    cargaTableros();
    m_refrescar = false;
}

// Reads the list of boards and starts loading one of them. Without the consult right it returns
// before any request, so no links are built.
void InicioTablero::cargaTableros()
{
    if (!tieneDerecho()) {
        return;
    }
    m_cliente.sesionIDDashlet = m_dashleets->setSesionGraficas();
    const int sesion = m_cliente.sesionIDDashlet;
    QString error;
    const OleVariant lista = m_dashleets->getListaTableros(error, sesion);
    if (error.trimmed().isEmpty()) {
        // Each read fills a new data set. The one shared with a generator built earlier is not
        // touched, and its links go on using it.
        m_datosListaTableros = std::make_shared<VelaClientDataSet>();
        try {
            cargaPaqueteDashlet(*m_datosListaTableros, lista);
        } catch (const std::exception &problema) {
            // A packet that cannot be unpacked becomes an error text, so the test below treats it
            // like an error reported by the server: no generator is built, and the next load tries
            // again.
            error = QString::fromUtf8(problema.what());
        }
    }
    if (error.trimmed().isEmpty() && !m_links) {
        // The company is copied into both functions and each call makes its own DmDashleets. The
        // loaders run them on their own threads, and such a call can still be under way when this
        // page and its m_dashleets are gone.
        const OleVariant empresa = m_dashleets->empresa();
        auto leeDefiniciones = [empresa](QString &sError, int iSesionID, int iTableroID) {
            return DmDashleets(empresa).getConsultaDashletsTablero(sError, iSesionID, iTableroID);
        };
        auto ejecuta = [empresa](QString &sError, int iSesionID, int iDashletID) {
            return DmDashleets(empresa).ejecutarDashlet(sError, iSesionID, iDashletID);
        };
        m_links = std::make_unique<GeneradorLinksTableros>(m_datosListaTableros, m_pnlParentLinks, sesion,
                                                           std::move(leeDefiniciones), std::move(ejecuta));
        m_links->generarLinks();
        const QChart *plantilla = plantillaGrafica();
        m_links->setBaseChartBarrasHorizontal(plantilla);
        m_links->setBaseChartColumnasVertical(plantilla);
        m_links->setBaseChartPie(plantilla);
        m_links->setBaseHorizStack(plantilla);
        // The parent and both callbacks have to be set before the first cargarDashlets, which
        // builds the board and starts the loader that reports through them.
        m_links->setAParentMain(m_panelGraficas);
        m_links->setACallBackGraficas(
            [this](const QString &nombre, const std::shared_ptr<VelaClientDataSet> &ds, const QString &sError,
                   EstiloDashlet estilo, int pos,
                   int id) { infoIndicadoresGraficas(nombre, ds, sError, estilo, pos, id); });
        m_links->setACallBackGraficasAnimation(
            [this](int pos, int id, bool inicio) { infoIndicadoresGraficasAnimacion(pos, id, inicio); });
        if (m_links->existenLinks()) {
            m_links->setValoresActivosTablero();
            m_links->cargarDashlets(m_links->getArrayLabelLink(0));
        }
    } else if (m_links) {
        // This branch runs whenever the generator exists, whatever became of the list read above.
        // The flags go in before setValoresActivosTablero, which marks the boards already loaded;
        // the active board reloads now and the others when they are next opened.
        m_links->setTableroSesionID(sesion);
        m_links->setCambioValoresActivosGraficas(m_cliente.cambioValoresActivosGraficas());
        m_links->setActualizarGraficasInicio(m_actualizarGraficasInicio);
        m_links->setRefrescar(m_refrescar);
        // The active position is -1 until a board has been opened, and getArrayLabelLink must not
        // get that as an index.
        if (m_links->existenLinks() && m_links->tableroPosActivo() >= 0) {
            m_links->setValoresActivosTablero();
            m_links->cargarDashlets(m_links->getArrayLabelLink(m_links->tableroPosActivo()));
        }
    }
}

// Puts one result into its widget. The error text and the board id are left unnamed because they
// play no part: the position finds the board, and the name and style find the widget.
void InicioTablero::infoIndicadoresGraficas(const QString &nombreComponente,
                                            const std::shared_ptr<VelaClientDataSet> &dataSet,
                                            const QString &, EstiloDashlet estilo, int posTablero, int)
{
    // The mutex is recursive, so a delivery that starts on the same thread while another is still
    // in progress goes in instead of waiting for itself.
    const QMutexLocker cs(&m_csCriticalSection);
    // With three links the positions 0 to 2 pass; -1 and 3 are dropped, as is a result that
    // arrives without a generator.
    if (!m_links || posTablero < 0 || posTablero >= m_links->cuentaLinks()) {
        return;
    }
    ThreadIndicadoresGraficasCardo *thread = m_links->getArrayThreadGraficas(posTablero);
    BaseGridLayaout *tablero = m_links->getArrayBaseGridLayout(posTablero);
    // A loader that was told to stop may belong to a superseded load, so its late result is not
    // drawn over the board.
    if (thread == nullptr || thread->statusTerminate() || tablero == nullptr) {
        return;
    }
    m_generadorLayout = tablero->gridPanelBase();
    // A missing data set and one without rows are treated alike: the widget is cleared and shows
    // no earlier figures.
    const bool sinDatos = !dataSet || dataSet->isEmpty();
    try {
        for (QObject *hijo : m_generadorLayout->children()) {
            // Asked again for each child, since the loader can be told to stop while the search is
            // under way.
            if (thread->statusTerminate()) {
                break;
            }
            if (hijo->objectName() != nombreComponente) {
                continue;
            }
            if (auto *lista = qobject_cast<IndicadoresListado *>(hijo)) {
                if (sinDatos) {
                    lista->limpiarIndicador();
                } else {
                    lista->setDataSet(dataSet);
                    lista->mostrarDatos();
                    lista->applyMinWidth();
                }
                break;
            }
            if (auto *kpi = qobject_cast<Indicadores *>(hijo)) {
                if (sinDatos) {
                    kpi->limpiarIndicador();
                } else {
                    dataSet->first();
                    kpi->setValor(dataSet->field(QStringLiteral("valor")).asFloat());
                    kpi->setTendencia(dataSet->field(QStringLiteral("tendencia")).asFloat());
                    kpi->setPosicionarLabelTendenciaDescripcion();
                    kpi->tamanioTexto();
                }
                break;
            }
            auto *chart = qobject_cast<GraficasDashlets *>(hijo);
            // The style has to match as well as the name. A chart of another style is left as it
            // is and the search goes on.
            if (chart != nullptr && chart->estilo() == estilo) {
                if (sinDatos) {
                    chart->borrarSeries();
                } else {
                    chart->initChart();
                    chart->setDataSet(dataSet);
                    chart->graficar();
                }
                break;
            }
        }
    } catch (const std::exception &) {
        // A result without its fields ends the delivery after the steps done; the error is not
        // shown here.
    }
}

// Only the start notice acts, by showing the waiting text on the board. The end notice needs no
// step here; a KPI, for instance, drops that text in setValor.
void InicioTablero::infoIndicadoresGraficasAnimacion(int, int, bool inicio)
{
    if (inicio && m_links && m_links->existenLinks()) {
        m_links->mostrarMensajeEsperaTablero(true);
    }
}

// This refusal and the two after it answer false whatever the state of the page, and leave the
// reason in mensaje for the caller to show.
bool InicioTablero::puedeAgregar(QString &mensaje) const
{
    mensaje = kInicioNoAgregar;
    return false;
}

bool InicioTablero::puedeBorrar(QString &mensaje) const
{
    mensaje = kInicioNoBorrar;
    return false;
}

bool InicioTablero::puedeModificar(QString &mensaje) const
{
    mensaje = kInicioNoModificar;
    return false;
}

void InicioTablero::imprimir()
{
    dialogoInformacion(windowTitle(), kInicioNoImprimir, 0);
}

void InicioTablero::exportar()
{
    dialogoInformacion(kInicioExportarCaption, kInicioNoExportar.arg(windowTitle()), 0);
}

} // namespace cardo
