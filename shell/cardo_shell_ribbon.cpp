/*
 * Builds the main window's action set and ribbon and keeps both in step with the session.
 * creaRibbon first fills the callbacks through which the actions reach the window, then creates
 * the actions, the ribbon over them and the commands bound by action name. When rights or the
 * company change, prendeApagaRibbon and terminaRibbon put the session's state into a context and
 * hand it on. actualizaRibbon is the shared refresh, run by terminaRibbon and after a triggered
 * action. The use counters are loaded in terminaRibbon, grow with clicks and are written back by
 * guardaContadoresRibbon.
 */
#include "catalogos/validaciones.h"
#include "nomina/widgets/dialogos_periodo_nomina.h"
#include "process/arrancadores_asistentes.h"
#include "session/dm_cliente.h"
#include "session/vela_client_registry.h"
#include "settings/dm_global.h"
#include "shell/acciones_shell.h"
#include "shell/banda_valores_activos.h"
#include "shell/cardo_shell.h"
#include "shell/data_modules.h"
#include "shell/forma_consulta.h"
#include "shell/procesos_acciones.h"
#include "shell/ribbon_shell.h"
#include "ui/core/cursor_espera.h"
#include "ui/forms/base_consulta.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolBox>
#include <QTreeWidget>

namespace cardo {

namespace {

// Both settings are read only while a company is open; without one they count as false and the
// settings are not asked.
constexpr int kRibbonGlobalOcultaIMSS = 212;
constexpr int kRibbonGlobalAprobar = 180;

} // namespace

void CardoShell::creaRibbon()
{
    DestinosAccionesShell destinos;
    // A screen number needs both an entry with a class name and a registered form of that class;
    // an entry alone leaves it unavailable.
    destinos.formaDisponible = [](int forma) {
        const FormaConsultaInfo info = getFormaConsultaInfo(forma);
        return !info.clase.isEmpty() && formaRegistrada(info.clase);
    };
    destinos.abreForma = [this](int forma) { abreFormaConsulta(forma); };
    destinos.estado = [this] {
        DmCliente &cliente = m_dm.cliente();
        EstadoAccionesShell estado;
        estado.empresaAbierta = cliente.empresaAbierta();
        // The form manager or the active screen may be missing. The tests below then stop early
        // and yield false instead of following a null pointer.
        BaseConsulta *activa = m_formManager ? m_formManager->formaActiva() : nullptr;
        estado.hayFormas = m_formManager && m_formManager->hayFormas();
        estado.formaBuscaCodigo = activa && activa->canLookup();
        estado.empleadoDown = cliente.empleadoDownEnabled();
        estado.empleadoUp = cliente.empleadoUpEnabled();
        estado.periodoDown = cliente.periodoDownEnabled();
        estado.periodoUp = cliente.periodoUpEnabled();
        estado.cambiaServidor = clientRegistry() && clientRegistry()->canWrite();
        return estado;
    };
    destinos.manejaError = [](const std::exception &error) { manejaExcepcion(error); };
    // A process action opens the wizard of its process number through the launcher.
    destinos.procesoDisponible = [this](const QString &proceso) {
        return m_dm.asistentes().disponible(numeroProcesoAccion(proceso));
    };
    // The number is worked out from the action's name. The period check comes first, and when it
    // fails the second check, which may ask the user, is not run.
    destinos.muestraProceso = [this](const QString &proceso) {
        // A payroll process opens only when the active period's status allows it; a calculation,
        // posting or unposting also only when none runs that blocks it and the user goes on past a
        // changed pre-payroll.
        if (!validaProcesoPeriodo(m_dm.nomina(), numeroProcesoAccion(proceso)) ||
            !validaInicioProcesoNomina(m_dm.catalogos(), numeroProcesoAccion(proceso))) {
            return;
        }
        m_dm.asistentes().muestraWizardProceso(numeroProcesoAccion(proceso));
        QCoreApplication::processEvents();
    };
    // The callbacks are moved into the action set here, so they must all be assigned above. The
    // ribbon keeps to the same order, since it is built on a reference to the actions.
    m_acciones = new AccionesShell(std::move(destinos), this);
    m_ribbon = new RibbonShell(*m_acciones, this);
    setMenuWidget(m_ribbon);
    // Only items the ribbon says are counted add a click; the index is the same one terminaRibbon
    // uses to load the counters.
    connect(m_ribbon, &RibbonShell::itemUsado, this, [this](int index) {
        if (m_ribbon->cuentaItem(index)) {
            m_contadoresRibbon.click(index);
        }
    });

    auto comando = [this](const char *accion, std::function<void()> ejecuta) {
        m_acciones->setComando(QString::fromLatin1(accion), std::move(ejecuta));
    };
    // Binds an action to a method of the active screen. The screen is looked up at each trigger,
    // not here, so one binding serves whichever screen is in front, and nothing happens when there
    // is none.
    auto enForma = [this](const char *accion, void (BaseConsulta::*metodo)()) {
        m_acciones->setComando(QString::fromLatin1(accion), [this, metodo] {
            if (BaseConsulta *activa = m_formManager->formaActiva()) {
                (activa->*metodo)();
            }
        });
    };
    comando("_A_OtraEmpresa", [this] { abreEmpresa(false); });
    comando("_A_ClaveAcceso", [this] { cambiaClaveAcceso(); });
    comando("_A_SalirSistema", [this] { close(); });
    comando("_A_Preferencias", [this] { abrePreferenciasArbol(); });
    comando("_Sist_Actualizar_BDs", [this] { actualizaBaseDatos(QString()); });
    // The registry is asked for at the moment of the click; without one the command does nothing.
    comando("_A_Servidor", [] {
        if (VelaClientRegistry *registro = clientRegistry()) {
            registro->buscaServidor(false);
        }
    });
    enForma("_A_Imprimir", &BaseConsulta::doPrint);
    enForma("_A_ImprimirForma", &BaseConsulta::doPrintForma);
    enForma("_A_Exportar", &BaseConsulta::doExportar);
    enForma("_E_Exportar_DevEx", &BaseConsulta::doExportar);
    enForma("_E_Agregar", &BaseConsulta::doInsert);
    enForma("_E_Borrar", &BaseConsulta::doDelete);
    enForma("_E_Modificar", &BaseConsulta::doEdit);
    enForma("_E_BuscarCodigo", &BaseConsulta::doLookup);
    // The period is read again and the bar shown before the screen refreshes, so the screen
    // reloads against the current values. The screen part also runs with no company open.
    comando("_E_Refrescar", [this] {
        DmCliente &cliente = m_dm.cliente();
        if (cliente.empresaAbierta()) {
            cliente.refrescaPeriodo();
            muestraActivos();
        }
        if (BaseConsulta *activa = m_formManager->formaActiva()) {
            activa->doRefresh();
            activa->doBestFit();
        }
    });
    comando("_V_Cerrar", [this] { cierraFormaActiva(); });
    comando("_V_CerrarTodas", [this] { cierraTodas(); });
    comando("_V_MostrarNavBar", [this] { muestraNavBar(!m_panelNavBar->isVisible()); });
    comando("_V_BuscarForma", [this] { buscaForma(m_editBusca->text()); });
    auto arboles = [this](bool expande) {
        const CursorEspera espera(CursorEspera::Dibujo::Ahora);
        if (QTreeWidget *arbol = arbolGrupo(m_navBar->currentIndex())) {
            expande ? arbol->expandAll() : arbol->collapseAll();
        }
    };
    comando("_V_ExpanderArbol", [arboles] { arboles(true); });
    comando("_V_CompactarArbol", [arboles] { arboles(false); });
    // Makes the command for one move. The step is a member pointer held by value, so the returned
    // function stays usable after creaRibbon ends. A step that returns false leaves the bar and
    // the screens as they were.
    auto mueve = [this](bool (DmCliente::*paso)()) {
        return [this, paso] {
            const CursorEspera espera(CursorEspera::Dibujo::Ahora);
            if ((m_dm.cliente().*paso)()) {
                muestraActivos();
                // The open screens follow the employee the move made active.
                m_banda->avisaEmpleadoSiCambio();
            }
        };
    };
    comando("_Emp_Primero", mueve(&DmCliente::getEmpleadoPrimero));
    comando("_Emp_Anterior", mueve(&DmCliente::getEmpleadoAnterior));
    comando("_Emp_Siguiente", mueve(&DmCliente::getEmpleadoSiguiente));
    comando("_Emp_Ultimo", mueve(&DmCliente::getEmpleadoUltimo));
    comando("_Per_Primero", mueve(&DmCliente::getPeriodoPrimero));
    comando("_Per_Anterior", mueve(&DmCliente::getPeriodoAnterior));
    comando("_Per_Siguiente", mueve(&DmCliente::getPeriodoSiguiente));
    comando("_Per_Ultimo", mueve(&DmCliente::getPeriodoUltimo));
    comando("_Asi_FechaLimite", [this] { m_banda->editaFechaLimite(); });

    m_mostrarNavBar = m_acciones->accion(QStringLiteral("_V_MostrarNavBar"));
    m_mostrarNavBar->setCheckable(true);
    m_mostrarNavBar->setChecked(true);
    // What an action did (a screen opened or closed, a move) shows at once in the others.
    for (QAction *a : m_acciones->acciones()) {
        // Covers the actions the set holds at this point; one added after the loop would not
        // trigger the refresh.
        connect(a, &QAction::triggered, this, [this] { actualizaRibbon(); });
    }
    m_acciones->cargaVista();
}

// Actions and ribbon get the same context, so both decide from the same rights. The rights
// functions hold the session by reference and ask it when called. With no company open, usaPlazas
// and the settings are skipped and count as false.
void CardoShell::prendeApagaRibbon()
{
    DmCliente &cliente = m_dm.cliente();
    const bool abierta = cliente.empresaAbierta();
    ContextoDerechosShell contexto;
    contexto.tieneDerecho = [&cliente](int indice, int bit) {
        return cliente.derechos().tieneDerecho(indice, bit);
    };
    contexto.tieneAlgunDerecho = [&cliente](int indice) {
        return cliente.derechos().tieneAlgunDerecho(indice);
    };
    contexto.empresaAbierta = abierta;
    contexto.usaPlazas = abierta && cliente.usaPlazas();
    contexto.aprobarPrendido = abierta && m_dm.global().getGlobalBooleano(kRibbonGlobalAprobar);
    m_acciones->prendeApagaAcciones(contexto);
    m_ribbon->prendeApaga(contexto, abierta && m_dm.global().getGlobalBooleano(kRibbonGlobalOcultaIMSS));
    if (abierta) {
        m_acciones->ajustaCaptionsSubsidio(cliente.yearDefault());
    }
}

// Applies the system actions' rights and refreshes; the counters are loaded only when empresa is
// true. tieneAlgunDerecho is left unset in this context, so the system pass must not call it.
void CardoShell::terminaRibbon(bool empresa)
{
    DmCliente &cliente = m_dm.cliente();
    ContextoDerechosShell contexto;
    contexto.tieneDerecho = [&cliente](int indice, int bit) {
        return cliente.derechos().tieneDerecho(indice, bit);
    };
    contexto.empresaAbierta = cliente.empresaAbierta();
    m_acciones->prendeApagaAccionesSistema(contexto);
    actualizaRibbon();
    if (empresa) {
        if (VelaClientRegistry *registro = clientRegistry()) {
            m_contadoresRibbon.carga(*registro, m_ribbon->numItems(),
                                     [this](int index) { return m_ribbon->itemUsable(index); });
        }
    }
}

void CardoShell::actualizaRibbon()
{
    // m_acciones is created before m_ribbon, so this one test covers both when a refresh comes
    // before creaRibbon.
    if (!m_ribbon) {
        return;
    }
    if (!m_dm.cliente().empresaAbierta()) {
        m_ribbon->sinEmpresa(m_dm.cliente().getGrupoActivo() == 1);
    }
    // Runs with or without a company, after the ribbon has been put in its no-company state.
    m_acciones->actualiza();
}

void CardoShell::guardaContadoresRibbon()
{
    // Without a registry the counts of this session are not kept.
    if (VelaClientRegistry *registro = clientRegistry()) {
        m_contadoresRibbon.guarda(*registro);
    }
}

} // namespace cardo
