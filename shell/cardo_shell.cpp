/*
 * Builds the main window and drives a session through login, the choice and connection of a
 * company, navigation, tabbed screens, suspension and closing. Screens are made from a
 * process-wide table of creators keyed by class name, which the constructor fills. abreEmpresa
 * closes the current company once another is chosen and connects it, or enters system mode when
 * none is open. Changes of data or of active values reach the data modules first and the active
 * screen afterwards. The hooks installed in other modules call back into this window, so the
 * destructor empties them before the session ends.
 */
#include "shell/cardo_shell.h"

#include "foundation/cifrado.h"
#include "foundation/client_tools.h"
#include "foundation/error.h"
#include "foundation/text_utils.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/vela_params.h"
#include "foundation/widgets/vela_dialogo.h"
#include "session/dm_cliente.h"
#include "session/login_anticipado.h"
#include "session/vela_client_registry.h"
#include "session/widgets/client_registry_dialogos_widgets.h"
#include "session/widgets/escoge_cia.h"
#include "session/widgets/login_usuario.h"
#include "session/widgets/v_bienvenida.h"
#include "session/widgets/v_cambia_clave.h"
#include "session/widgets/v_user_suspend.h"
#include "session/widgets/vela_dialogo_actualizador.h"
#include "process/arrancadores_procesos.h"
#include "process/dm_procesos.h"
#include "foundation/globales_tabla.h"
#include "reportes/archivos_reporte.h"
#include "reportes/motor/funciones_reporte.h"
#include "reportes/motor/salida_reporte.h"
#include "reportes/widgets/impresion_reporte.h"
#include "settings/dm_global.h"
#include "shell/arbol_navegacion.h"
#include "shell/banda_valores_activos.h"
#include "catalogos/navegacion_catalogos.h"
#include "shell/data_modules.h"
#include "shell/forma_consulta.h"
#include "catalogos/widgets/pantallas_catalogos.h"
#include "shell/formas_catalogos.h"
#include "shell/formas_reportes.h"
#include "shell/forma_sist_globales.h"
#include "shell/formas_tablas.h"
#include "shell/formas_timbrado.h"
#include "nomina/dm_nomina.h"
#include "imss/dm_imss.h"
#include "shell/formas_nomina.h"
#include "asistencia/dm_asistencia.h"
#include "shell/formas_asistencia.h"
#include "shell/formas_cafeteria.h"
#include "cafeteria/dm_cafeteria.h"
#include "shell/formas_imss.h"
#include "shell/formas_sistema.h"
#include "sistema/dm_sistema.h"
#include "recursos/widgets/formas_anexos.h"
#include "shell/acciones_shell.h"
#include "shell/formas_organizacion.h"
#include "shell/formas_recursos.h"
#include "catalogos/dm_catalogos.h"
#include "recursos/dm_recursos.h"
#include "sistema/widgets/actualiza_bd_confirma.h"
#include "shell/arbol_configura.h"
#include "shell/arbol_usuario_datos.h"
#include "shell/imagenes_grupos.h"
#include "shell/shell_lookups.h"
#include "sistema/widgets/sist_actualizar_dbs.h"
#include "shell/suspension_inactividad.h"
#include "ui/forms/base_consulta.h"
#include "tablero/widgets/inicio_tablero.h"
#include "tablero/widgets/sist_tableros_roles.h"
#include "ui/core/cursor_espera.h"
#include "tablas/dm_tablas.h"
#include "tablas/widgets/ediciones_tablas.h"
#include "ui/core/modal_script.h"
#include "ui/core/v_system_working.h"
#include "ui/core/vela_dlg_modal.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QResizeEvent>
#include <QDir>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

namespace cardo {

namespace {

// The global setting that turns the checking of inactive codes on.
constexpr int kShellGlobalValidaActivos = 291;

const QString kShellTitulo = QStringLiteral("CARDO");
const QString kShellSinEmpresa = QStringLiteral("< NO HAY EMPRESA SELECCIONADA >");
const QString kShellErrorForma = QStringLiteral("¡ Error al crear forma !");
const QString kShellSinDerechoConsulta =
    QStringLiteral("¡ No tiene derechos de consulta para esta ventana !");
const QString kShellNoImplementada = QStringLiteral("¡ Clase de ventana no implementada !");
const QString kShellSinDerechosEjecutable =
    QStringLiteral("No tiene derechos para utilizar este ejecutable en esta Empresa");

// The rights entries of the nine standard groups: a user needs some right on one of them.
constexpr int kShellGruposDerechos[] = {1, 53, 69, 112, 471, 129, 134, 164, 201};
constexpr int kShellDerechosReportes = 130;
constexpr int kShellGrupoAdministradores = 1;
constexpr int kShellDerechoActualizarBDs = 717;

// The code of the company's database: its own field when the company row has one, otherwise the
// company's code, which the server's databases go by.
QString shellCodigoBaseDatos(DmCliente &cliente)
{
    VelaClientDataSet &cds = cliente.cdsCompany();
    // An empty DB_CODIGO counts as a missing one: a row with an empty DB_CODIGO and a CM_CODIGO of
    // "NORTE" gives "NORTE". With neither field the result is empty, which actualizaBaseDatos
    // takes as no company assigned.
    if (const Field *db = cds.findField(QStringLiteral("DB_CODIGO"));
        db != nullptr && !db->asString().isEmpty()) {
        return db->asString();
    }
    const Field *cm = cds.findField(QStringLiteral("CM_CODIGO"));
    return cm ? cm->asString() : QString();
}

// One table for the whole process, built at its first use. Forms modules register into it through
// the static methods below and abreFormaConsulta looks creators up in it.
QHash<QString, FormManager::CreaForma> &shellFormasRegistradas()
{
    static QHash<QString, FormManager::CreaForma> formas;
    return formas;
}

} // namespace

void CardoShell::registraForma(const QString &clase, FormManager::CreaForma crea)
{
    // insert replaces the creator of a class already present, so the last registration of a class
    // is the one in force.
    shellFormasRegistradas().insert(clase, std::move(crea));
}

void CardoShell::olvidaFormas()
{
    shellFormasRegistradas().clear();
}

bool CardoShell::formaRegistrada(const QString &clase)
{
    return shellFormasRegistradas().contains(clase);
}

// Static, so it can serve as the client's exception handler and as the band's without holding a
// window.
void CardoShell::manejaExcepcion(const std::exception &error)
{
    dialogoExcepcion(QStringLiteral("Error en ") + kShellTitulo, QStringLiteral("¡ Se Encontró un Error !"),
                     error, 0);
}

CardoShell::CardoShell(DataModules &dm, Opciones opciones, QWidget *parent)
    : QMainWindow(parent)
    , m_dm(dm)
    , m_opciones(std::move(opciones))
    , m_dialogosRegistro(std::make_unique<ClientRegistryDialogosWidgets>())
    , m_lookups(std::make_unique<ShellLookups>(dm))
{
    setObjectName(QStringLiteral("CardoShell"));
    // The order here matters: creaControles makes m_paginas, which the form manager works on, and
    // m_banda, which the callbacks below test and use. The form manager itself is still null while
    // the controls are being made.
    creaControles();
    m_formManager = std::make_unique<FormManager>(m_paginas);
    m_suspension = new SuspensionInactividad(this);
    m_suspension->setAlSuspender([this] { suspendeSistema(); });
    registraForma(InicioTablero::clase(), [this](QWidget *owner) -> BaseConsulta * {
        return new InicioTablero(m_dm.cliente(), owner);
    });
    registraForma(SistTablerosRoles::clase(), [this](QWidget *owner) -> BaseConsulta * {
        return new SistTablerosRoles(m_dm.cliente(), owner);
    });
    registraForma(FormaSistGlobales::clase(), [this](QWidget *owner) -> BaseConsulta * {
        return new FormaSistGlobales(
            m_dm, [this](int entidad) { return m_lookups->getLookUpDataSet(entidad); },
            [this] {
                if (m_banda != nullptr) {
                    m_banda->setBloqueo();
                    m_banda->getFechaLimiteShell();
                }
            },
            [this] {
                // The groups and their captions depend on the global settings that
                // contextoNavegacion reads, such as the number and names of the levels, so this
                // callback builds the navigation again. The images and options of the groups
                // follow, because creaNavBar replaces every page.
                creaNavBar(false);
                llenaOpcionesGrupos();
            },
            owner);
    });
    // The lookup-table screens and their edit dialogs.
    registraFormasTablas(m_dm);

    // The single way by which the modules registered below report changed entities: the numbers go
    // to setDataChange, which refreshes the active values, tells the data modules and reconnects
    // the active screen.
    const auto avisaCambio = [this](const std::vector<int> &entidades) { setDataChange(entidades); };
    registraFormasCatalogos(m_dm, avisaCambio);
    registraFormasSistema(m_dm, avisaCambio, [this](int usuario) { abrePreferenciasArbol(usuario); });
    registraFormasReportes(m_dm);
    registraFormasRecursos(m_dm, avisaCambio);
    registraFormasOrganizacion(m_dm);
    registraFormasTimbrado(m_dm, avisaCambio);
    registraComandosAnexos(m_dm.recursos(), [this](const QString &accion, std::function<void()> ejecuta) {
        m_acciones->setComando(accion, std::move(ejecuta));
    });
    registraFormasNomina(m_dm, *m_acciones,
                         {.avisaCambio = avisaCambio,
                          .buscaNuevoPeriodo =
                              [this](int tipo, int numero) {
                                  if (m_banda != nullptr) {
                                      m_banda->buscaNuevoPeriodo(tipo, numero);
                                  }
                              },
                          .cambiaEmpleadoActivos =
                              [this] {
                                  if (m_banda != nullptr) {
                                      m_banda->avisaEmpleadoSiCambio();
                                  }
                              },
                          .cambiaPeriodoActivos =
                              [this] {
                                  if (m_banda != nullptr) {
                                      m_banda->cambiaPeriodoActivos();
                                  }
                              },
                          .abreFormaConsulta = [this](int forma) { abreFormaConsulta(forma); },
                          .refrescaIMSS =
                              [this] {
                                  if (m_banda != nullptr) {
                                      m_banda->refrescaIMSSActivoPublico();
                                  }
                              }});
    registraFormasAsistencia(m_dm, *m_acciones, avisaCambio);
    m_dm.asistencia().contexto().cambiaEmpleadoActivos = [this] {
        if (m_banda != nullptr) {
            m_banda->avisaEmpleadoSiCambio();
        }
    };
    m_dm.asistencia().contexto().setAsistencia = [this](DateTime fecha) {
        if (m_banda != nullptr) {
            m_banda->asistenciaFechaValid(fecha);
        }
    };
    registraFormasCafeteria(m_dm, *m_acciones, avisaCambio, [this](DateTime fecha) {
        if (m_banda != nullptr) {
            m_banda->asistenciaFechaValid(fecha);
        }
    });
    registraFormasImss(m_dm, avisaCambio, [this] {
        if (m_banda != nullptr) {
            m_banda->refrescaIMSSActivoPublico();
        }
    });
    // The shell's operations that the employee records module calls after its changes.
    ContextoRecursos &recursos = m_dm.recursos().contexto();
    // Turns a method of the band into a plain callable. m_banda is looked up when the callable
    // runs, not when it is made, so a call without a band does nothing.
    const auto enBanda = [this](void (BandaValoresActivos::*operacion)()) {
        return [this, operacion] {
            if (m_banda != nullptr) {
                (m_banda->*operacion)();
            }
        };
    };
    recursos.cargaEmpleadoActivos = enBanda(&BandaValoresActivos::cargaEmpleadoActivos);
    recursos.cambiaEmpleadoActivos = enBanda(&BandaValoresActivos::cambiaEmpleadoActivos);
    recursos.cambiaSistemaActivos = enBanda(&BandaValoresActivos::cambiaSistemaActivos);
    recursos.cambiaPeriodoActivos = enBanda(&BandaValoresActivos::cambiaPeriodoActivos);
    recursos.reconectaFormaActiva = [this] { m_formManager->reconectaFormaActiva(); };

    DmCliente &cliente = m_dm.cliente();
    cliente.setManejadorExcepcion([](const Error &error) { manejaExcepcion(error); });
    cliente.setAlCambiarEmpleadoActivo([this] { muestraActivos(); });
    // A dialog that made another employee active is still open over the screens: the header, the
    // status bar and the screens' headers name him at once, and the screens read his data when
    // the dialog is gone (the window is active again, or the dialog's caller announces it).
    cliente.setAlActivarEmpleado([this] {
        if (m_banda == nullptr) {
            return;
        }
        if (QApplication::activeModalWidget() == nullptr) {
            m_banda->avisaEmpleadoSiCambio();
        } else {
            m_banda->muestraEmpleadoPendiente();
            m_formManager->asignaValoresActivos();
        }
    });
    cliente.setAlCambiarTimeout([this](int) {
        // A new timeout restarts the count of a timer that is already on; it does not turn on one
        // that is off, which is left to the opening of a company or of the system.
        if (m_suspension->encendido()) {
            activaLogoffTimer();
        }
    });
    instalaServiciosFormaShell(
        [&cliente](int indice, int bit) { return cliente.derechos().tieneDerecho(indice, bit); },
        [&cliente](const char *tipo) -> QString {
            // The active values are asked for by name. A name outside this table answers an empty
            // text instead of falling back on some state.
            static const QHash<QByteArray, TipoEstado> tipos = {
                {"empleado", TipoEstado::stEmpleado}, {"periodo", TipoEstado::stPeriodo},
                {"imss", TipoEstado::stIMSS},         {"fecha", TipoEstado::stFecha},
                {"sistema", TipoEstado::stSistema},   {"razonSocial", TipoEstado::stRazonSocial}};
            const auto it = tipos.constFind(QByteArray(tipo));
            return it == tipos.cend() ? QString() : cliente.getValorActivoStr(*it);
        });

    instalaReportesShell();

    // What a finished process changed reaches the screens.
    connect(&m_dm.procesos(), &DmProcesos::setDataChange, this,
            [this](const std::vector<int> &entidades) { setDataChange(entidades); });
    instalaEnlaces();

    // Puts the window in its closed state, with the title that names no company, the band hidden
    // and panels 1 to 3 empty, until beforeRun opens one.
    setEmpresaActiva(false);
    VelaClientRegistry::Opciones registro;
    registro.archivo = m_opciones.archivoRegistro;
    // A plain pointer: m_dialogosRegistro keeps the ownership. The destructor destroys the
    // registry in its body, before the members go, so the registry does not outlive its dialogs.
    registro.dialogos = m_dialogosRegistro.get();
    creaClientRegistry(registro);
    resize(1456, 921);
}

void CardoShell::instalaReportesShell()
{
    // The report functions read the company's other settings.
    DmGlobal &global = m_dm.global();
    // A reference to the modules themselves, so that the lambda below holds them and not this
    // window.
    DataModules &dm = m_dm;
    instalaSalidaReportes(
        ServiciosForma::actuales(), [&dm] { return dm.dirPlantillas(); },
        [] { return clientRegistry() ? clientRegistry()->impresoraDefault() : -1; });
    // The constructor installs these functions before it creates the registry, so each of them
    // tests for it: without a registry the printer is -1, the folder and the output printer are
    // empty, and a value to store is dropped.
    instalaCarpetaSalida([] { return clientRegistry() ? clientRegistry()->carpetaSalida() : QString(); },
                         [](const QString &carpeta) {
                             if (clientRegistry())
                                 clientRegistry()->setCarpetaSalida(carpeta);
                         });
    instalaImpresoraSalida([] { return clientRegistry() ? clientRegistry()->impresoraSalida() : QString(); },
                           [](const QString &impresora) {
                               if (clientRegistry()) {
                                   clientRegistry()->setImpresoraSalida(impresora);
                               }
                           });
    EstadoFuncionesReporte::programa().global = [&global](int n) {
        // The type declared for the setting's number chooses both the accessor and the kind of
        // expression value; a type outside the four cases is read as text.
        switch (getTipoGlobal(n)) {
        case TipoGlobal::tgBooleano:
            return ValorExpr::deBooleano(global.getGlobalBooleano(n));
        case TipoGlobal::tgFloat:
            return ValorExpr::deFlotante(global.getGlobalReal(n));
        case TipoGlobal::tgNumero:
            return ValorExpr::deEntero(global.getGlobalInteger(n));
        case TipoGlobal::tgFecha:
            // A date enters the expressions as its count of days in a floating value, the same
            // kind as a real setting.
            return ValorExpr::deFlotante(global.getGlobalDate(n).days());
        default:
            return ValorExpr::deTexto(global.getGlobalString(n));
        }
    };
}

CardoShell::~CardoShell()
{
    // The focus moves while the window's children go: the screens are not told any more.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    // Open screens and kept ones are destroyed first, while the data modules, the edit dialogs and
    // the installed services they may use still exist. The steps after this take those away,
    // ending with the session and the registry.
    m_formManager->borraTodas();
    m_formManager->liberaConservadas();
    // The dialogs hold the data modules they edit.
    liberaFormasDeAplicacion();
    liberaEdicionTablas();
    liberaEdicionCatalogos();
    liberaFormasNomina();
    liberaFormasImss();
    liberaFormasSistema(m_dm);
    // The screens' services read this window's session: none outlives it.
    instalaServiciosFormaShell({}, {});
    // Empty functions take the place of the installed ones. These objects belong to the process,
    // so without this they would keep lambdas that refer to this window's session after it is
    // gone.
    ServiciosSalida::actuales() = ServiciosSalida{};
    instalaCarpetaSalida({}, {});
    instalaImpresoraSalida({}, {});
    EstadoFuncionesReporte::programa().global = {};
    quitaEnlaces();
    // The logout comes after the screens, which may still use the session as they close.
    // logoutUsuario catches standard exceptions, which matters here because one that left a
    // destructor would end the program.
    logoutUsuario();
    destruyeClientRegistry();
}

// Lays out the navigation on the left and, on the right, the band of active values above the tabs,
// then fills the status bar. Each widget gets a Qt parent, here or when it is added, and is
// deleted with it. The band must exist before the status bar is filled, as three of its tool bars
// go there.
void CardoShell::creaControles()
{
    creaRibbon();

    auto *central = new QSplitter(Qt::Horizontal, this);
    central->setObjectName(QStringLiteral("PanelPrincipal"));

    m_panelNavBar = new QWidget(central);
    m_panelNavBar->setObjectName(QStringLiteral("PanelNavBar"));
    auto *navLayout = new QVBoxLayout(m_panelNavBar);
    navLayout->setContentsMargins(2, 2, 2, 2);
    auto *busca = new QHBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral(" Busca:"), m_panelNavBar));
    m_editBusca = new QLineEdit(m_panelNavBar);
    m_editBusca->setObjectName(QStringLiteral("editBusca_DevEx"));
    busca->addWidget(m_editBusca, 1);
    auto *buscaBtn = new QPushButton(QStringLiteral("Buscar"), m_panelNavBar);
    buscaBtn->setObjectName(QStringLiteral("BuscarFormaBtn_DevEx"));
    busca->addWidget(buscaBtn);
    navLayout->addLayout(busca);
    m_navBar = new QToolBox(m_panelNavBar);
    m_navBar->setObjectName(QStringLiteral("DevEx_NavBar"));
    navLayout->addWidget(m_navBar, 1);
    // arbolGrupo is called for its side effect: it builds the tree of a page the first time that
    // page is shown. The tree it returns is not needed here.
    connect(m_navBar, &QToolBox::currentChanged, this, [this](int index) { arbolGrupo(index); });
    connect(buscaBtn, &QPushButton::clicked, this, [this] { buscaForma(m_editBusca->text()); });
    connect(m_editBusca, &QLineEdit::returnPressed, this, [this] { buscaForma(m_editBusca->text()); });
    // The active screen hears when the search box or a navigation tree takes or gives up the
    // focus, so that its default button never answers an Enter meant for the navigation.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *antes, QWidget *ahora) {
        // Only the search box and the trees inside the navigation count. The tool box's own page
        // buttons do not, nor does a tree that belongs to a screen.
        const auto enNavegacion = [this](const QWidget *w) {
            return w != nullptr && (w == m_editBusca || (qobject_cast<const QTreeWidget *>(w) != nullptr &&
                                                         m_navBar != nullptr && m_navBar->isAncestorOf(w)));
        };
        // A move from the search box to a tree gives true on both sides and is not reported; what
        // the screen hears of is entering or leaving the navigation as a whole. The form manager
        // is null while the constructor is still making the controls.
        const bool entra = enNavegacion(ahora);
        if (entra == enNavegacion(antes) || m_formManager == nullptr) {
            return;
        }
        // A screen that answers it declares focoNavegacion(bool) invokable.
        if (BaseConsulta *activa = m_formManager->formaActiva();
            activa != nullptr && activa->metaObject()->indexOfMethod("focoNavegacion(bool)") >= 0) {
            QMetaObject::invokeMethod(activa, "focoNavegacion", Qt::DirectConnection, Q_ARG(bool, entra));
        }
    });

    auto *derecha = new QWidget(central);
    derecha->setObjectName(QStringLiteral("PanelConsulta"));
    auto *derechaLayout = new QVBoxLayout(derecha);
    derechaLayout->setContentsMargins(0, 0, 0, 0);
    BandaValoresActivos::Servicios servicios;
    servicios.cambioValorActivo = [this](TipoEstado tipo) { cambioValorActivo(tipo); };
    servicios.abreFormaConsulta = [this](int forma) { abreFormaConsulta(forma); };
    servicios.setPanel = [this](const QString &texto, int panel) { setPanelStatus(texto, panel); };
    servicios.empresaAbierta = [this] { return empresaAbierta(); };
    servicios.manejaExcepcion = [](const std::exception &error) { manejaExcepcion(error); };
    servicios.navegacion = &m_dm.navegacion();
    m_banda = new BandaValoresActivos(m_dm.cliente(), m_dm.global(), std::move(servicios), derecha);
    m_banda->colocaBotonesAcciones(
        [this](const char *accion) { return m_acciones->accion(QString::fromLatin1(accion)); });
    derechaLayout->addWidget(m_banda);
    m_paginas = new QTabWidget(derecha);
    m_paginas->setObjectName(QStringLiteral("ClientAreaPG_DevEx"));
    m_paginas->setTabsClosable(true);
    m_paginas->setDocumentMode(true);
    derechaLayout->addWidget(m_paginas, 1);
    // Queued: the form manager records the screen after its tab has changed the page.
    connect(
        m_paginas, &QTabWidget::currentChanged, this, [this] { actualizaRibbon(); }, Qt::QueuedConnection);
    connect(m_paginas, &QTabWidget::tabCloseRequested, this, [this](int index) {
        // The close button may be on a tab that is not the current one, while cierraFormaActiva
        // works on the active screen, so the tab is made current first.
        m_paginas->setCurrentIndex(index);
        cierraFormaActiva();
    });
    central->addWidget(m_panelNavBar);
    central->addWidget(derecha);
    // Width gained by the window goes to the screens; the navigation keeps its 260 until the user
    // moves the splitter.
    central->setStretchFactor(1, 1);
    central->setSizes({260, 1100});
    setCentralWidget(central);

    // One minimum width for each panel. The entry of panel 4 is not applied, because that panel
    // stretches instead.
    static const int anchos[kPaneles] = {100, 120, 118, 200, 250, 107, 250};
    for (int i = 0; i < kPaneles; ++i) {
        m_paneles[i] = new QLabel(this);
        m_paneles[i]->setObjectName(QStringLiteral("panel%1").arg(i));
        if (i == 4) {
            // The stretching text panel gives way to the fixed tool bars when the window is narrow: it
            // takes what is left instead of pushing the bars over one another.
            m_paneles[i]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        } else {
            m_paneles[i]->setMinimumWidth(anchos[i]);
        }
        if (i == 4) {
            statusBar()->addWidget(m_paneles[i], 1);
        } else {
            statusBar()->addWidget(m_paneles[i]);
        }
    }
    statusBar()->setObjectName(QStringLiteral("StatusBar_DevEx"));
    // Panels 5 and 6 are the tool bars of the system date and of the attendance lock date.
    statusBar()->insertWidget(3, m_banda->barraAnio());
    // Hidden but not removed: the panel numbers stay as they are, and setPanelStatus and
    // textoPanel go on accepting 5 and 6.
    m_paneles[5]->hide();
    m_paneles[6]->hide();
    statusBar()->addPermanentWidget(m_banda->barraFechaSistema());
    statusBar()->addPermanentWidget(m_banda->barraFechaAsistencia());
}

void CardoShell::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
}

void CardoShell::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Delivers the announcement of an employee that was put off while a modal dialog covered the
    // window. It waits until the window is active with no modal dialog left and a company open.
    // m_banda is tested because events can arrive while the window is still being built.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_banda != nullptr &&
        QApplication::activeModalWidget() == nullptr && m_dm.cliente().empresaAbierta()) {
        m_banda->avisaEmpleadoPendiente();
    }
}

void CardoShell::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    m_banda->ajustaAncho(event->size().width());
}

void CardoShell::cambioValorActivo(TipoEstado tipo)
{
    // The modules hear of the change before the screen reconnects, so that what the screen reads
    // comes from modules that already know the new value. The list of entities is empty because no
    // data changed, just the active value named by tipo.
    notificaModulos({}, tipo);
    m_formManager->reconectaFormaActiva();
    m_formManager->asignaValoresActivos();
    m_formManager->ajustaFormaActiva();
}

QString CardoShell::textoPanel(int panel) const
{
    // A number out of range answers an empty text, and setPanelStatus ignores it in the same way,
    // so callers need not check it.
    return panel >= 0 && panel < kPaneles ? m_paneles[panel]->text() : QString();
}

void CardoShell::setPanelStatus(const QString &texto, int panel)
{
    if (panel >= 0 && panel < kPaneles) {
        m_paneles[panel]->setText(texto);
    }
}

bool CardoShell::empresaAbierta() const
{
    return m_dm.cliente().empresaAbierta();
}

void CardoShell::muestraTitulo(const QString &empresa, const QString &plataforma)
{
    // The three texts are put in by one call to arg, so a company name that contains something
    // like %1 is shown as it is. With an empty platform the title reads "CARDO : NORTE".
    setWindowTitle(QStringLiteral("%1 %2: %3").arg(kShellTitulo, plataforma, empresa));
}

void CardoShell::setEmpresaActiva(bool activa)
{
    DmCliente &cliente = m_dm.cliente();
    // The flag is set before anything is drawn, because refrescaStatus below reads it back to
    // decide what is visible.
    cliente.setEmpresaAbierta(activa);
    if (activa) {
        muestraTitulo(cliente.getDatosEmpresaActiva().nombre, QString());
    } else {
        muestraTitulo(kShellSinEmpresa, QString());
    }
    refrescaStatus();
}

void CardoShell::refrescaStatus()
{
    if (!m_dm.cliente().empresaAbierta()) {
        // Panel 0 is left out on purpose: it shows the logged user, who stays logged in while
        // companies open and close.
        for (const int panel : {1, 2, 3}) {
            setPanelStatus(QString(), panel);
        }
    }
    m_banda->setVisible(m_dm.cliente().empresaAbierta());
    // The year bar is also of use in system mode, where the band itself stays hidden.
    m_banda->barraAnio()->setVisible(m_dm.cliente().empresaAbierta() || m_modoSistema);
    actualizaRibbon();
}

void CardoShell::muestraActivos()
{
    // Employee, period and IMSS values belong to a company and are skipped without one. The system
    // values are shown in both cases, which lets conectaSistema use this method too.
    if (m_dm.cliente().empresaAbierta()) {
        m_banda->cargaEmpleadoActivos();
        m_banda->cargaPeriodoActivos();
        m_banda->muestraIMSSActivo();
    }
    m_banda->cargaSistemaActivos();
}

void CardoShell::beforeRun()
{
    // It runs before the event loop, whose handler would otherwise show what goes wrong.
    try {
        abreEmpresa(false);
    } catch (const std::logic_error &) {
        // logic_error is itself a std::exception, so its handler has to come before the general
        // one. It goes on to the caller, while other standard exceptions end in an error box and
        // the window stays open without the company.
        throw;
    } catch (const std::exception &error) {
        manejaExcepcion(error);
    }
}

// ---- Login ----

bool CardoShell::getCredenciales(QString &usuario, QString &clave) const
{
    return credencialesLineaComandos(m_opciones.parametros, usuario, clave);
}

// Answers true when the update dialog was shown, which makes login give up the attempt. No answer
// from the server, an answer without "Actualizar" or any standard exception counts as no update,
// so the login goes on.
bool CardoShell::revisaActualizacion()
{
    try {
        VelaClientRegistry *registro = clientRegistry();
        const VelaParams respuesta = m_dm.cliente().getDatosActualizacionCliente(
            parametrosActualizacionCliente(registro ? registro->urlRestful() : QString()));
        const int actualizar = respuesta.indexOf(QStringLiteral("Actualizar"));
        if (actualizar < 0 || !respuesta.at(actualizar).value.toBool()) {
            return false;
        }
        const int indiceRuta = respuesta.indexOf(QStringLiteral("Ruta"));
        const QString ruta = indiceRuta < 0 ? QString() : respuesta.at(indiceRuta).value.toString();
        // The file name is what follows the last slash: "a/b/setup.exe" gives "setup.exe". Without
        // a slash lastIndexOf is -1, mid starts at 0 and the whole text is the name.
        VelaDialogoActualizador dialogo(ruta, QDir::tempPath(), ruta.mid(ruta.lastIndexOf(u'/') + 1));
        ejecutaModal(dialogo);
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

bool CardoShell::loginUsuario(bool lAllowReentry, LogReply &respuesta)
{
    DmCliente &cliente = m_dm.cliente();
    QString usuario;
    QString clave;
    // Credentials on the command line replace the dialog and give a single attempt: a refusal is
    // shown and returned. Without them the dialog asks, and its services let it check a password,
    // read the number of attempts allowed and block a user.
    if (getCredenciales(usuario, clave)) {
        bool continuar = true;
        respuesta = cliente.getUsuario(usuario, descifraClave(clave), false, true);
        const bool aceptado = revisaRespuestaLogin(respuesta, continuar);
        if (!aceptado) {
            dialogoError(QStringLiteral("¡ Contraseña Incorrecta !"),
                         QStringLiteral("La contraseña es incorrecta."), 0);
        }
        return aceptado;
    }
    LoginUsuarioServicios servicios;
    servicios.getUsuario = [&cliente, lAllowReentry](const QString &nombre, const QString &password) {
        // The cursor object lives until the reply has been obtained, so the wait cursor covers the
        // call to the server and not the time the user spends typing.
        const CursorEspera espera;
        return cliente.getUsuario(nombre, password, lAllowReentry, true);
    };
    servicios.passwordIntentos = [&cliente] { return cliente.datosSeguridad().passwordIntentos; };
    servicios.usuarioBloquea = [&cliente](const QString &nombre, int intentos) {
        cliente.usuarioBloquea(nombre, intentos);
    };
    const LoginUsuarioResultado resultado = loginUsuarioDialogo(servicios);
    // The reply goes back along with the result, because login needs it to tell an accepted login
    // from one whose password has to be changed.
    respuesta = resultado.respuesta;
    return resultado.aceptado;
}

bool CardoShell::login(bool lAllowReentry)
{
    DmCliente &cliente = m_dm.cliente();
    VelaClientRegistry *registro = clientRegistry();
    bool ok = registro && registro->initComputerName();
    if (registro) {
        // Runs even when the computer name failed, and before revisaActualizacion, which reads the
        // registry's server address.
        registro->initServidorAPI();
    }
    if (ok && revisaActualizacion()) {
        ok = false;
    }
    LogReply respuesta = LogReply::lrNotFound;
    bool logged = false;
    if (ok) {
        // The value starts as the program's own login, is handed to loginActiveDirectory and is
        // read again in the switch. Any type other than the two directory ones leads to
        // loginUsuario, whose reply then replaces the first one.
        int tipo = int(TipoLogin::tlLoginCardo);
        respuesta = cliente.loginActiveDirectory(lAllowReentry, tipo);
        bool continuar = true;
        switch (TipoLogin(tipo)) {
        case TipoLogin::tlAD:
            logged = revisaRespuestaLogin(respuesta, continuar);
            if (respuesta == LogReply::lrNotFound) {
                dialogoError(QStringLiteral("Usuario Inválido"),
                             QStringLiteral("El usuario: %1 no tiene acceso al Sistema CARDO")
                                 .arg(BasicoCliente::loggedOnUserNameEx()),
                             0);
            }
            break;
        case TipoLogin::tlADLoginCardo:
            logged = revisaRespuestaLogin(respuesta, continuar);
            break;
        default:
            logged = loginUsuario(lAllowReentry, respuesta);
            break;
        }
    }
    if (logged) {
        if (respuesta == LogReply::lrExpiredPassword) {
            dialogoInformacion(
                QStringLiteral("¡ Clave Vencida !"),
                QStringLiteral("Su Clave de Acceso Anterior Ha Expirado\nFavor De Proporcionar Una Nueva"),
                0);
        }
        // At this point the server has already accepted the user. A password that must be changed,
        // whether it expired or was marked so, is asked for now; if the user cancels, the session
        // is closed on the server as well and the login counts as failed.
        if ((respuesta == LogReply::lrChangePassword || respuesta == LogReply::lrExpiredPassword) &&
            !cambiaClaveAcceso()) {
            logoutUsuario();
            logged = false;
        }
    }
    if (logged) {
        setPanelStatus(cliente.getDatosUsuarioActivo().nombreCorto, 0);
    } else {
        setPanelStatus(QString(), 0);
    }
    return logged;
}

bool CardoShell::cambiaClaveAcceso()
{
    DmCliente &cliente = m_dm.cliente();
    VCambiaClave dialogo([&cliente](const QString &actual, const QString &nueva) {
        cliente.actualizaClaveUsuario(actual, nueva);
    });
    // Closing the dialog in any way other than OK answers false, which login takes as a refusal to
    // change the password.
    return ejecutaModal(dialogo) == mrOk;
}

void CardoShell::logoutUsuario()
{
    const CursorEspera espera;
    try {
        m_dm.cliente().usuarioLogout();
    } catch (const std::exception &) {
        // The session ends on the client either way.
    }
}

// ---- Company ----

void CardoShell::cargaDerechos()
{
    DmCliente &cliente = m_dm.cliente();
    // The load comes first because the two adjustments below change the loaded rights. Both
    // conectaEmpresa and conectaSistema start here, so the adjustments hold with and without a
    // company.
    cliente.cargaArregloDerechos();
    // The report explorer opens for every user.
    cliente.derechos().fijaDerecho(kShellDerechosReportes, 0x7FFF);
    cliente.derechos().uneDerechos(56, 74);
}

bool CardoShell::revisaVersionBD(bool yaRevisada)
{
    DmCliente &cliente = m_dm.cliente();
    // With yaRevisada the versions that seleccionaEmpresa has just obtained are compared;
    // otherwise checkVersion asks for them. As an example, data at 5 against a latest of 7 is out
    // of date, while 7 against 7 is current.
    m_versionBD = yaRevisada ? cliente.versionDatos() >= cliente.ultimaVersion() : cliente.checkVersion();
    // Users outside the administrators group are not asked anything and go on with the database as
    // it is; the result stays in m_versionBD.
    if (m_versionBD || cliente.getGrupoActivo() != kShellGrupoAdministradores) {
        return true;
    }
    ActualizaBDConfirma::Datos datos;
    if (const Field *nombre = cliente.cdsCompany().findField(QStringLiteral("CM_NOMBRE"))) {
        datos.empresa = nombre->asString();
    }
    datos.versionDatos = cliente.versionDatos();
    datos.ultimaVersion = cliente.ultimaVersion();
    // The company chosen is not connected yet, so cargaDerechos has not run for it. The rights are
    // loaded here to know whether this user may update the databases.
    cliente.cargaArregloDerechos();
    datos.puedeActualizar = cliente.derechos().tieneDerechoConsulta(kShellDerechoActualizarBDs);
    // Configuring the system means working without a company, so it is offered when none is open.
    datos.puedeConfigurar = !cliente.empresaAbierta();
    switch (confirmaActualizarBD(datos)) {
    case ActualizaBDConfirma::kContinuar:
        return true;
    case ActualizaBDConfirma::kActualizar:
        return actualizaBaseDatos(shellCodigoBaseDatos(cliente));
    case ActualizaBDConfirma::kConfigurarSistema:
        // Answers that no company was chosen. As this choice is offered with no company open,
        // abreEmpresa then goes on to conectaSistema.
        return false;
    case ActualizaBDConfirma::kSeleccionarOtra:
        break;
    }
    // Choosing another company starts the selection again, and that calls this method in turn for
    // the new choice. The two go on calling each other until a company is accepted or the user
    // gives up.
    return seleccionaEmpresa();
}

bool CardoShell::actualizaBaseDatos(const QString &empresa)
{
    DmCliente &cliente = m_dm.cliente();
    try {
        ActualizarBDsLista::Fuente fuente = m_dm.dmSistema().fuenteActualizarBDs();
        // Each update runs on a process thread of its own, side by side.
        ArrancadoresProcesos &arrancadores = m_dm.arrancadores();
        // The launcher and the progress function have to be in place before fuente is moved into
        // the screen below.
        fuente.lanza = [&arrancadores](const VelaParams &parametros,
                                       std::function<void(const OleVariant &)> alTerminar) {
            return arrancadores.ejecutaMotorPatch(parametros, std::move(alTerminar));
        };
        fuente.avance = &DmSistema::getMotorPatchAvance;
        SistActualizarDBs pantalla([&cliente] { return cliente.ultimaVersion(); }, this, std::move(fuente));
        // The run's log, read from the run's database, which the server finds by its code.
        pantalla.setVerBitacora([this](const QString &codigo, int folio) {
            // The query module is pointed at the database of the run before the process is read,
            // because the folio is looked up there and not in the open company.
            m_dm.procesos().consultas().setBaseDatosImportacion(m_dm.dmSistema().buildEmpresa(codigo));
            m_dm.procesos().leerUnProceso(folio, true);
        });
        if (!empresa.isEmpty()) {
            pantalla.asignaEmpresa(empresa);
        }
        ejecutaModal(pantalla);
        // True means that the company asked for was updated, so it may be opened. With an empty
        // company the screen is still shown but the answer is false, and an exception, once
        // reported, also gives false.
        return !empresa.isEmpty() && pantalla.empresaActualizada(empresa);
    } catch (const std::exception &error) {
        manejaExcepcion(error);
        return false;
    }
}

bool CardoShell::seleccionaEmpresa()
{
    DmCliente &cliente = m_dm.cliente();
    int n = 0;
    {
        // The block ends the wait cursor before any dialog is shown.
        const CursorEspera espera;
        n = cliente.initCompany();
    }
    bool escogida = false;
    // The only company's version is asked once, to choose it and then to check it.
    bool versionRevisada = false;
    if (n <= 0) {
        dialogoError(QStringLiteral("¡ No Hay Compañías !"), QStringLiteral("No Hay Empresas En El Sistema"),
                     0);
        return false;
    }
    // A single company is taken without a dialog. checkVersion is called for the two versions it
    // leaves in the client: a data version of -1 or a latest version of 0 leaves the company
    // unchosen. Otherwise the same versions serve revisaVersionBD, with no second request.
    if (n == 1) {
        cliente.checkVersion();
        versionRevisada = true;
        escogida = cliente.versionDatos() != -1 && cliente.ultimaVersion() != 0;
    } else {
        VelaClientRegistry *registro = clientRegistry();
        EscogeCompaniaSesion sesion;
        sesion.empresas = [&cliente] {
            std::vector<EmpresaEscoger> lista;
            VelaClientDataSet &cds = cliente.cdsCompany();
            // The walk moves the record of the client's own company dataset, whose current row
            // tells which company is meant, so the position is kept here and put back afterwards.
            const int actual = cds.recNo();
            for (cds.first(); !cds.eof(); cds.next()) {
                auto texto = [&cds](const char *campo) {
                    const Field *field = cds.findField(QString::fromLatin1(campo));
                    return field ? field->asString() : QString();
                };
                lista.push_back({texto("CM_CODIGO"), texto("CM_NOMBRE"), texto("CM_CTRL_RL")});
            }
            cds.setRecNo(actual);
            return lista;
        };
        sesion.compania = [&cliente] { return cliente.compania(); };
        sesion.empresaAbierta = [&cliente] { return cliente.empresaAbierta(); };
        sesion.findCompany = [&cliente](const QString &codigo) { return cliente.findCompany(codigo); };
        sesion.nombreUsuario = [&cliente] { return cliente.getDatosUsuarioActivo().nombre; };
        sesion.grupoUsuario = [&cliente] { return cliente.getDatosUsuarioActivo().grupoDescrip; };
        sesion.ultimaEntrada = [&cliente] { return cliente.getDatosUsuarioActivo().ultimaEntrada; };
        // The company this user opened last, as abreEmpresa stored it, is passed to the dialog;
        // without a registry the text is empty.
        escogida = escogeCompania(registro ? registro->getLastEmpresa(cliente.usuario()) : QString(), sesion);
    }
    // The version is checked after a choice has been made. A false answer therefore covers both a
    // cancelled dialog and a database that was not accepted.
    return escogida && revisaVersionBD(versionRevisada);
}

void CardoShell::activaLogoffTimer()
{
    m_suspension->activa(m_dm.cliente().getSegundosTimeout());
}

// The choice comes before the closing, so a user who cancels with a company open keeps it, with
// its screens untouched. With no choice and no company the window goes to system mode. The
// argument is not used.
void CardoShell::abreEmpresa(bool)
{
    DmCliente &cliente = m_dm.cliente();
    const bool escogida = seleccionaEmpresa();
    if (escogida) {
        QCoreApplication::processEvents();
        cierraEmpresa();
        muestraSystemWorking(QStringLiteral("Conectando Empresa..."));
        // Its destructor closes the notice at the end of the block, also when one of the calls
        // below throws.
        struct Cierra
        {
            ~Cierra() { cierraSystemWorking(); }
        } cierra;
        // The client is set on the chosen company before the lookups and the active values are
        // read, since conectaEmpresa takes it as the current one.
        cliente.setCompany();
        cliente.setCacheLookup();
        if (VelaClientRegistry *registro = clientRegistry()) {
            registro->setLastEmpresa(cliente.usuario(), cliente.compania());
        }
        {
            const CursorEspera espera;
            conectaEmpresa();
            activaLogoffTimer();
        }
        QCoreApplication::processEvents();
    } else if (!cliente.empresaAbierta()) {
        QCoreApplication::processEvents();
        cierraEmpresa();
        {
            const CursorEspera espera;
            conectaSistema();
            activaLogoffTimer();
        }
        // cierraEmpresa has already refreshed the status, but before this flag was set, so it is
        // refreshed again to show the year bar.
        m_modoSistema = true;
        refrescaStatus();
    }
}

// One right on any of the groups is enough; without one it throws. The connecting methods let the
// exception stop the connection, while llenaOpcionesGrupos catches it to use it as a yes or no.
void CardoShell::validaDerechosEjecutable()
{
    const DerechosAcceso &derechos = m_dm.cliente().derechos();
    for (const int grupo : kShellGruposDerechos) {
        if (derechos.tieneAlgunDerecho(grupo)) {
            return;
        }
    }
    throw Error(kShellSinDerechosEjecutable);
}

void CardoShell::conectaEmpresa()
{
    DmCliente &cliente = m_dm.cliente();
    cargaDerechos();
    // The company is marked as open before its data is loaded, because muestraActivos,
    // contextoNavegacion and the band's visibility test that flag. If a step below fails,
    // desconectaEmpresa takes the mark back.
    setEmpresaActiva(true);
    try {
        validaDerechosEjecutable();
        m_dm.dmSistema().leeAdicionales();
        // The settings are connected before any is read: the inactive codes rule just below, and
        // later the levels in the navigation, come from them.
        m_dm.global().conectar();
        // The lookups' rules for inactive and confidential codes follow the open company.
        VelaDataSetGlobals &datos = VelaClientDataSet::globales();
        datos.validaActivos = m_dm.global().getGlobalBooleano(kShellGlobalValidaActivos);
        datos.nivelesConfidencialidad = cliente.confidencialidad();
        // The active values are initialised first and shown together by muestraActivos further
        // down. The navigation values are likewise initialised before llenaNavegacionCB fills its
        // list from them.
        cliente.initActivosSistema();
        cliente.initArrayTPeriodo();
        cliente.initActivosAsistencia();
        m_dm.navegacion().initActivosNavegacion();
        m_banda->llenaNavegacionCB();
        cliente.initActivosEmpleado();
        cliente.initActivosPeriodo();
        cliente.initActivosIMSS();
        m_banda->inicializaTipoNomina();
        muestraActivos();
        // The navigation waits until here because its captions use the level names from the
        // settings and the names of the additional tables read by leeAdicionales.
        creaNavBar(false);
        m_banda->setBloqueo();
        llenaOpcionesGrupos();
        if (InicioTablero::abreAlIniciar(cliente)) {
            abreFormaConsulta(formaConsultaPorNombre(QStringLiteral("efcInicio")));
        }
        prendeApagaRibbon();
    } catch (const std::exception &error) {
        dialogoError(QStringLiteral("Error al Conectar"),
                     QStringLiteral("Empresa: ") + cliente.compania() + QStringLiteral("\n") +
                         QString::fromUtf8(error.what()),
                     0);
        // Undoes whatever was done up to the failure, so that no company is left half connected.
        // The exception goes no further: abreEmpresa continues with a window that has no company
        // open.
        desconectaEmpresa();
    }
    terminaRibbon(true);
}

void CardoShell::conectaSistema()
{
    DmCliente &cliente = m_dm.cliente();
    cargaDerechos();
    // In system mode the navigation is built for administrators alone; for any other user the
    // window stays without groups.
    if (cliente.getGrupoActivo() != kShellGrupoAdministradores) {
        return;
    }
    try {
        validaDerechosEjecutable();
        creaNavBar(true);
        cliente.initActivosSistema();
        muestraActivos();
        llenaOpcionesGrupos();
        prendeApagaRibbon();
    } catch (const std::exception &error) {
        dialogoError(QStringLiteral("Error al Conectar"),
                     QStringLiteral("Empresa: ") + cliente.compania() + QStringLiteral("\n") +
                         QString::fromUtf8(error.what()),
                     0);
        desconectaEmpresa();
    }
    terminaRibbon(false);
}

// Closes screens, company, navigation and lookup rules in that order, as the screens still use the
// company's data. It can also be called with no company open, as abreEmpresa does the first time
// and conectaSistema does after a failure, which is why closing the company is conditional.
void CardoShell::desconectaEmpresa()
{
    cierraTodas();
    // A kept screen is of the company that closes.
    m_formManager->liberaConservadas();
    if (m_dm.cliente().empresaAbierta()) {
        m_dm.cliente().cierraEmpresa();
    }
    m_dm.imss().limpiaPrimaRiesgo();
    limpiaGruposNavBar();
    setEmpresaActiva(false);
    VelaDataSetGlobals &datos = VelaClientDataSet::globales();
    // Takes back the two lookup rules that conectaEmpresa set; they are shared by the whole
    // program and would otherwise go on applying in system mode.
    datos.validaActivos = false;
    datos.nivelesConfidencialidad.clear();
}

void CardoShell::cierraEmpresa()
{
    {
        const CursorEspera espera;
        desconectaEmpresa();
    }
    // Pending events are handled after the block, so the emptied window is redrawn with the normal
    // cursor.
    QCoreApplication::processEvents();
}

// ---- Screens ----

void CardoShell::abreFormaConsulta(int forma)
{
    // The form number gives both the class name and the rights entry. Rights are tested first, so
    // a user without them gets that message even for a screen that is not registered.
    const FormaConsultaInfo info = getFormaConsultaInfo(forma);
    if (!m_dm.cliente().derechos().tieneDerecho(info.indexDerechos, kBitConsulta)) {
        dialogoError(kShellErrorForma, kShellSinDerechoConsulta, 0);
        return;
    }
    // Takes back the mark left by cierraTodas, which would otherwise still say that the system is
    // closing.
    m_formManager->setCerrandoSistema(false);
    const auto crea = shellFormasRegistradas().constFind(info.clase);
    if (info.clase.isEmpty() || crea == shellFormasRegistradas().cend()) {
        dialogoError(kShellErrorForma, kShellNoImplementada, 0);
        return;
    }
    // A class has one screen at a time: asking for one that is already open brings it to the front
    // instead of making a second.
    if (BaseConsulta *abierta = m_formManager->getForm(info.clase)) {
        m_formManager->cambiaFormaActiva(abierta);
        return;
    }
    m_formManager->abreNueva(*crea, info.clase, info.indexDerechos, this);
}

void CardoShell::cierraFormaActiva()
{
    m_formManager->cierraFormaActiva();
    // With the last screen gone the navigation is brought back if it was hidden, so the user has
    // something to open the next one from.
    if (!m_formManager->hayFormas()) {
        muestraNavBar(true);
    }
}

void CardoShell::cierraTodas()
{
    const CursorEspera espera;
    // The mark is set before the screens go, so that the form manager knows that all of them are
    // closing. It stays until the next screen is opened.
    m_formManager->setCerrandoSistema(true);
    m_formManager->borraTodas();
    if (m_dm.cliente().usuario() > 0) {
        muestraNavBar(true);
    }
}

void CardoShell::setDataChange(const std::vector<int> &entidades)
{
    const auto contiene = [&entidades](int entidad) {
        return std::find(entidades.begin(), entidades.end(), entidad) != entidades.end();
    };
    // For a period or an employee the client reads its active row again before the band loads it;
    // the other way round the band would show the old data. Without a company there are no such
    // values, but the modules are still told.
    if (m_dm.cliente().empresaAbierta()) {
        if (contiene(kEntidadPeriodo)) {
            m_dm.cliente().refrescaPeriodo();
            m_banda->cargaPeriodoActivos();
        }
        if (contiene(kEntidadEmpleado)) {
            m_dm.cliente().refrescaEmpleado();
            m_banda->cargaEmpleadoActivos();
        }
        if (contiene(kEntidadNavegacion)) {
            m_dm.navegacion().initActivosNavegacion();
            m_banda->llenaNavegacionCB();
        }
    }
    // stNinguno says that data changed and not an active value, the reverse of cambioValorActivo,
    // which passes a state and no entities. The screen reconnects last, after every module has
    // heard.
    notificaModulos(entidades, TipoEstado::stNinguno);
    m_formManager->reconectaFormaActiva();
}

void CardoShell::notificaModulos(const std::vector<int> &entidades, TipoEstado estado)
{
    // In the order every module expects: employee records, payroll, catalogs, system, lookup tables.
    m_dm.recursos().notifyDataChange(entidades, estado);
    m_dm.asistencia().notifyDataChange(entidades, estado);
    m_dm.nomina().notifyDataChange(entidades, estado);
    m_dm.imss().notifyDataChange(entidades, estado);
    m_dm.cafeteria().notifyDataChange(entidades, estado);
    m_dm.catalogos().notifyDataChange(entidades, estado);
    // The last two modules take entities and no state, so a mere change of active value reaches
    // them as an empty list.
    m_dm.dmSistema().notifyDataChange(entidades);
    m_dm.tablas().notifyDataChange(entidades);
}

void CardoShell::abrePreferenciasArbol(int usuario)
{
    ArbolUsuarioDatos datos(m_dm.cliente());
    // Zero or a negative number means the logged user. Any other number must belong to an existing
    // user, or the editor is not opened.
    if (usuario <= 0) {
        datos.posicionaUsuarioActivo();
    } else if (!datos.posicionaUsuario(usuario)) {
        dialogoError(QStringLiteral("Preferencias"), QString::fromUtf8("¡ No Existe El Usuario !"), 0);
        return;
    }
    ArbolConfigura::Servicios servicios;
    servicios.contexto = contextoNavegacion();
    servicios.reconstruyeNavBar = [this] {
        // The kind of navigation follows from whether a company is open at that moment: without
        // one the system's is built.
        creaNavBar(!m_dm.cliente().empresaAbierta());
        llenaOpcionesGrupos();
    };
    ArbolConfigura editor(datos, std::move(servicios), this);
    ejecutaModal(editor);
}

void CardoShell::llenaOpcionesGrupos()
{
    bool derechos = true;
    // The exception is used as an answer here: failing the check is a normal case that changes how
    // the groups look, and no message is shown.
    try {
        validaDerechosEjecutable();
    } catch (const Error &) {
        derechos = false;
    }
    ImagenesGrupos::llenaOpcionesGrupos(*m_navBar, m_dm.cliente().empresaAbierta(), derechos);
}

void CardoShell::muestraNavBar(bool mostrar)
{
    m_panelNavBar->setVisible(mostrar);
    m_mostrarNavBar->setChecked(mostrar);
    // Text and tool tip name what the next click will do, so they are the opposite of the current
    // state: while the bar is visible they offer to hide it.
    m_mostrarNavBar->setToolTip(mostrar ? QStringLiteral("Esconder Barra de Formas")
                                        : QStringLiteral("Mostrar Barra de Formas"));
    m_mostrarNavBar->setText(mostrar ? QStringLiteral("Esconde&r Barra") : QStringLiteral("Mostra&r Barra"));
}

// ---- Navigation ----

NavegacionContexto CardoShell::contextoNavegacion() const
{
    NavegacionContexto contexto;
    DmCliente &cliente = m_dm.cliente();
    contexto.empresaAbierta = cliente.empresaAbierta();
    // Rights are asked of the client each time the function is called, while the plain values
    // below are copied now. The functions hold the data modules and not this window, so a copy of
    // the context can stay with a group whose tree is built later.
    contexto.consulta = [&cliente](int indice) { return cliente.derechos().tieneDerechoConsulta(indice); };
    contexto.algunDerecho = [&cliente](int indice) { return cliente.derechos().tieneAlgunDerecho(indice); };
    // Levels, additional names and supervisors are read from the company's data and keep their
    // defaults without one, so they may be relied on just when empresaAbierta is true.
    if (contexto.empresaAbierta) {
        DmGlobal &global = m_dm.global();
        contexto.numNiveles = global.numNiveles();
        contexto.nombreNivel = [&global](int nivel) { return global.nombreNivel(nivel); };
        DmSistema &sistema = m_dm.dmSistema();
        contexto.nombreAdicional = [&sistema](int entidad) { return sistema.getNameTabAdic(entidad); };
        contexto.supervisores = global.getGlobalInteger(120) > 0 && global.getGlobalBooleano(288);
    }
    return contexto;
}

// Gives the tree of a group and builds it first if it is still pending, although the method is
// const. An index out of range, such as the -1 of an empty tool box, answers null.
QTreeWidget *CardoShell::arbolGrupo(int index) const
{
    QWidget *pagina = index >= 0 && index < m_navBar->count() ? m_navBar->widget(index) : nullptr;
    if (pagina == nullptr) {
        return nullptr;
    }
    const auto pendiente = m_gruposPendientes.find(pagina);
    if (pendiente != m_gruposPendientes.end()) {
        // The function is taken out and its entry erased before it runs. If building the tree led
        // back here for the same page, nothing would be pending and the tree would not be made
        // twice.
        const std::function<void()> crea = std::move(pendiente->second);
        m_gruposPendientes.erase(pendiente);
        crea();
    }
    return pagina->findChild<QTreeWidget *>(QString(), Qt::FindDirectChildrenOnly);
}

void CardoShell::limpiaGruposNavBar()
{
    // Before the pages go, so that the page made current by each removal is not filled.
    m_gruposPendientes.clear();
    while (m_navBar->count() > 0) {
        QWidget *pagina = m_navBar->widget(0);
        // removeItem takes the page out of the tool box without deleting it, so it is deleted
        // here. The remaining pages move down by one, and index 0 is the next to go.
        m_navBar->removeItem(0);
        delete pagina;
    }
}

void CardoShell::agregaGrupo(const QString &caption, int grupo, std::function<void(ArbolMgr &)> llena,
                             bool colapsa)
{
    // The page holds its tree, made and filled when the page is first shown or searched
    // (arbolGrupo), the first page's at once: a start builds only the trees it shows.
    auto *pagina = new QWidget(m_navBar);
    pagina->setObjectName(QStringLiteral("PaginaArbol%1").arg(grupo));
    auto *layout = new QVBoxLayout(pagina);
    layout->setContentsMargins(0, 0, 0, 0);
    // Holds all that is needed to make the tree later. llena is moved in because the function
    // outlives this call when the page is not the first one.
    auto creaArbol = [this, pagina, grupo, llena = std::move(llena), colapsa] {
        auto *arbol = new ArbolNavegacion(pagina);
        arbol->setObjectName(QStringLiteral("Arbolito%1").arg(grupo));
        arbol->setHeaderHidden(true);
        arbol->setEditTriggers(QAbstractItemView::NoEditTriggers);
        connect(arbol, &QTreeWidget::itemActivated, this, [this, arbol](QTreeWidgetItem *item) {
            // Activating a folder opens or closes it; any other node goes through abreNodo, which
            // decides whether it has a screen.
            if (ArbolMgr::esCarpeta(item)) {
                item->setExpanded(!item->isExpanded());
            } else {
                abreNodo(arbol);
            }
        });
        pagina->layout()->addWidget(arbol);
        // A child added to a parent that is already visible starts hidden, and a tree built when
        // its page is opened is such a child.
        arbol->show();
        ArbolMgr mgr(arbol,
                     [this](int indice) { return m_dm.cliente().derechos().tieneDerechoConsulta(indice); });
        llena(mgr);
        if (colapsa) {
            arbol->collapseAll();
        }
    };
    // Counted before addItem, which changes the count. The first page becomes current as it is
    // added, and the currentChanged signal then finds neither a tree nor a pending function, so
    // its tree is made directly just below.
    const bool primero = m_navBar->count() == 0;
    m_navBar->addItem(pagina, caption);
    if (primero) {
        creaArbol();
    } else {
        // The page's address is the key. It stays valid because limpiaGruposNavBar clears this map
        // before it deletes the pages.
        m_gruposPendientes.emplace(pagina, std::move(creaArbol));
    }
}

void CardoShell::creaNavBar(bool sistema)
{
    limpiaGruposNavBar();
    // A single space cannot equal a search text, which buscaForma trims and rejects when empty, so
    // the next search starts from the first node. The last index would otherwise refer to nodes
    // that are gone.
    m_textoBusqueda = QStringLiteral(" ");
    m_ultimaBusqueda = -1;
    const NavegacionContexto contexto = contextoNavegacion();
    // The logged user's own tree: its settings from the user's row, its rows from the server. It
    // is a group of its own, first, while a company is open; the standard groups follow when the
    // user includes them or has no own tree.
    ArbolUsuarioDatos arbolUsuario(m_dm.cliente());
    DatosArbolUsuario datos;
    VelaClientDataSet &usuario = m_dm.cliente().cdsUsuario();
    // Without a row for the user, datos keeps its defaults, and the user counts as having no tree
    // if those say so.
    if (usuario.isActive() && !usuario.isEmpty()) {
        datos = arbolUsuario.cargaDatosNavBar(usuario);
    }
    // The user's tree is the first page, filled at once, so it may refer to what lives here.
    if (datos.tieneArbol && contexto.empresaAbierta) {
        agregaGrupo(
            datos.nombreNodoInicial, -1,
            [&](ArbolMgr &mgr) {
                arbolUsuario.llenaArbolGrupo(mgr, datos, contexto);
                if (datos.incluirSistema && mgr.arbol()->topLevelItemCount() == 0) {
                    agregaSinDerechos(mgr);
                }
            },
            false);
    }
    // A user with a tree who does not include the standard groups sees just that tree. One without
    // a tree gets the standard groups whatever incluirSistema says.
    const bool estandar = datos.incluirSistema || !datos.tieneArbol;
    // Without a company the one standard group is 201, and it is left out when the user may not
    // consult it.
    if (estandar && (sistema || !contexto.empresaAbierta)) {
        if (contexto.consulta(201)) {
            agregaGrupo(getGrupoInfo(201).caption, 201,
                        [contexto](ArbolMgr &mgr) { creaArbolSistema(mgr, contexto); });
        }
    } else if (estandar) {
        for (const int grupo : kGruposNavBar) {
            // The classic group is added without this test; its rights are examined when it is
            // filled, so its page can be there with an empty tree.
            if (grupo != kGrupoArbolClasico && !contexto.consulta(grupo)) {
                continue;
            }
            // The context is captured by value, because the function usually runs long after
            // creaNavBar has returned, when the page is first opened or searched.
            agregaGrupo(getGrupoInfo(grupo).caption, grupo, [contexto, grupo](ArbolMgr &mgr) {
                if (grupo == kGrupoArbolClasico) {
                    if (tieneDerechoAlgunGrupo(contexto)) {
                        creaArbolDefault(mgr, contexto);
                    }
                } else {
                    creaArbolGrupo(mgr, grupo, contexto);
                }
            });
        }
    }
    // Leaves the tool box with at least one page, for example when the user's own tree excludes
    // the standard groups and no company is open.
    if (m_navBar->count() == 0) {
        agregaGrupo(QStringLiteral("No tiene derechos"), -1, [](ArbolMgr &) {});
    }
    m_navBar->setCurrentIndex(0);
}

void CardoShell::abreNodo(QTreeWidget *arbol)
{
    int forma = 0;
    QTreeWidgetItem *item = arbol ? arbol->currentItem() : nullptr;
    // Disabled nodes are ignored, and so are those for which getFormaNodo finds no screen; forma
    // is used after it has answered true.
    if (item && !item->isDisabled() && ArbolMgr::getFormaNodo(item, forma)) {
        abreFormaConsulta(forma);
    }
}

bool CardoShell::buscaForma(const QString &texto)
{
    // Captions go through the same change below, so "nómina" finds "Nomina". A text of blanks
    // becomes empty and ends the search without a message.
    const QString buscado = quitaAcentos(texto).toUpper().trimmed();
    if (buscado.isEmpty()) {
        return false;
    }
    if (buscado != m_textoBusqueda) {
        m_textoBusqueda = buscado;
        m_ultimaBusqueda = -1;
    }
    // Every node of every group in order; a repeated search goes on after the last match.
    std::vector<std::pair<int, QTreeWidgetItem *>> nodos;
    for (int g = 0; g < m_navBar->count(); ++g) {
        // Going through arbolGrupo builds the groups still pending, so the first search makes
        // every tree. Positions in nodos therefore cover all the groups and stay comparable from
        // one search to the next until creaNavBar resets them.
        QTreeWidgetItemIterator it(arbolGrupo(g));
        for (; *it; ++it) {
            nodos.emplace_back(g, *it);
        }
    }
    // With matches at positions 4 and 9, the first search stops at 4, the second starts at 5 and
    // stops at 9, and the third finds nothing, says there is no other and resets the index, so
    // that a fourth stops at 4 again.
    for (int i = m_ultimaBusqueda + 1; i < int(nodos.size()); ++i) {
        if (quitaAcentos(nodos[std::size_t(i)].second->text(0)).toUpper().contains(buscado)) {
            m_ultimaBusqueda = i;
            m_navBar->setCurrentIndex(nodos[std::size_t(i)].first);
            QTreeWidget *arbol = arbolGrupo(nodos[std::size_t(i)].first);
            arbol->setCurrentItem(nodos[std::size_t(i)].second);
            arbol->scrollToItem(nodos[std::size_t(i)].second);
            return true;
        }
    }
    // Past the last match, or none at all: the user is told, and the next search starts over.
    const bool habiaOtra = m_ultimaBusqueda >= 0;
    m_ultimaBusqueda = -1;
    m_textoBusqueda.clear();
    dialogoInformacion(QStringLiteral("Explorador de Formas"),
                       QStringLiteral("No hay %1 Forma que contenga la palabra \r\n< %2 >")
                           .arg(habiaOtra ? QStringLiteral("otra") : QStringLiteral("ninguna"), buscado),
                       0);
    // The focus goes back to the box with its text selected, ready to be typed over, unless the
    // panel is hidden.
    if (m_panelNavBar->isVisible()) {
        m_editBusca->setFocus();
        m_editBusca->selectAll();
    }
    return false;
}

// ---- Suspension and closing ----

void CardoShell::terminaSesion()
{
    cierraEmpresa();
}

void CardoShell::suspendeSistema()
{
    DmCliente &cliente = m_dm.cliente();
    // The dialog is made once and kept as a child of the window. Its functions ask the client on
    // each use, so later suspensions see the current user and password.
    if (!m_userSuspend) {
        VUserSuspend::Sesion sesion;
        sesion.captionLogoff = cliente.captionLogoff();
        sesion.nombreCorto = [&cliente] { return cliente.getDatosUsuarioActivo().nombreCorto; };
        sesion.passwordUsuario = [&cliente] { return cliente.passwordUsuario(); };
        sesion.passwordIntentos = [&cliente] { return cliente.datosSeguridad().passwordIntentos; };
        m_userSuspend = new VUserSuspend(std::move(sesion), this);
        m_userSuspend->setObjectName(QStringLiteral("VUserSuspend"));
    }
    m_userSuspend->setSegundos(m_suspension->segundos());
    cliente.setFormsMoved(true);
    m_dm.procesos().setFormsMoved(true);
    // Remembered so that a window that was already hidden is not brought up when the user comes
    // back.
    const bool visible = isVisible();
    hide();
    const ModalResult resultado = ejecutaModal(*m_userSuspend);
    // The way back for every outcome that stays in the session: it shows the window again and
    // clears the two marks set above.
    auto restaura = [this, &cliente, visible] {
        if (visible) {
            show();
        }
        cliente.setFormsMoved(false);
        m_dm.procesos().setFormsMoved(false);
    };
    switch (resultado) {
    case mrYes:
        restaura();
        activaLogoffTimer();
        break;
    // The user leaves: the logout is tried first, and the company is closed after it succeeds. If
    // it fails, the window comes back with everything still open.
    case mrCancel:
    case mrAbort:
    case mrNo: {
        bool salio = true;
        try {
            cliente.usuarioLogout();
        } catch (const std::exception &) {
            salio = false;
        }
        if (salio) {
            terminaSesion();
            // Set before quitting, so that a closeEvent on the way out does not ask for
            // confirmation.
            m_cerrando = true;
            QCoreApplication::quit();
        } else {
            restaura();
        }
        break;
    }
    default:
        restaura();
        break;
    }
}

void CardoShell::closeEvent(QCloseEvent *event)
{
    // The question is skipped when the closing was already decided, by suspendeSistema or by an
    // earlier closeEvent. A refusal ignores the event and leaves the session as it was.
    if (!m_cerrando &&
        !dialogoConfirma(QStringLiteral("Salir de ") + kShellTitulo,
                         QStringLiteral("¿ Desea salir de ") + kShellTitulo + QStringLiteral(" ?"), 0,
                         MsgDlgBtn::mbNo)) {
        event->ignore();
        return;
    }
    m_cerrando = true;
    cierraEmpresa();
    guardaContadoresRibbon();
    // Stopped once the closing is certain, so that the inactivity timer cannot suspend a window
    // that is going away.
    m_suspension->detiene();
    event->accept();
}

} // namespace cardo
