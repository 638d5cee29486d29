#include "process/dm_procesos.h"
#include "shell/acciones_shell.h"
#include "shell/ayuda_shell.h"
#include "shell/banda_valores_activos.h"
#include "shell/cardo_shell.h"
#include "shell/data_modules.h"
#include "session/basico_cliente.h"
#include "session/dm_cliente.h"
#include "session/vela_registry_server.h"
#include "session/widgets/v_acerca_de.h"
#include "settings/dm_global.h"
#include "ui/core/modal_script.h"
#include "ui/core/v_system_working.h"

#include <memory>

namespace cardo {

// The global setting that holds the version of the company's data.
constexpr int kShellGlobalVersionDatos = 133;

// What the main window hands the program's parts when it is created: the help handler (message
// boxes and F1), its menu hook for the processes and its busy window for the SUA export.
void CardoShell::instalaEnlaces()
{
    auto *ayuda = new AyudaShell(QString(), this);
    for (const QString &accion : AyudaShell::accionesMenu()) {
        m_acciones->setComando(accion, [ayuda, accion] { ayuda->muestraMenu(accion); });
    }
    m_acciones->setComando(QStringLiteral("_H_AcercaDe"), [this] { acercaDe(); });
    DmProcesos &procesos = m_dm.procesos();
    procesos.setReconectaMenu([this] { reconectaMenu(); });
    procesos.setEsperaSua(
        {[](const QString &mensaje) { muestraSystemWorking(mensaje); }, [] { cierraSystemWorking(); }});
    // Defining periods makes the type it defined the active one; the session then takes its first
    // open period, and the band shows both.
    connect(&procesos, &DmProcesos::periodoTipoCambiado, this, [this](int tipo) {
        m_dm.cliente().setPeriodoTipo(qint16(tipo));
        if (m_banda != nullptr) {
            m_banda->cambiaPeriodoActivos();
        }
    });
    connect(&procesos, &DmProcesos::reinitPeriodo, this, [this] {
        if (m_banda != nullptr) {
            m_banda->reinitPeriodo();
            m_banda->cambiaPeriodoActivos();
        }
    });
}

void CardoShell::acercaDe()
{
    ContextoSoporte contexto;
    contexto.versionDatos = m_dm.global().getGlobalString(kShellGlobalVersionDatos);
    const OleVariant empresa = m_dm.cliente().empresa();
    if (empresa.isArray()) {
        contexto.datosEmpresa = empresa.at(BasicoCliente::kEmpresaDatos).toString();
    }
    // The support export reads the databases with the connection values of this installation.
    const auto registro = std::make_shared<VelaRegistryServer>(false);
    contexto.fuente = [registro](const QString &baseDatos) {
        return fuenteSoporteInstalacion(*registro, baseDatos);
    };
    VAcercaDe dialogo(std::move(contexto), this);
    ejecutaModal(dialogo);
}

void CardoShell::quitaEnlaces()
{
    m_dm.procesos().setReconectaMenu({});
}

// The ribbon and the navigation of this window follow the rights pass and the open screens
// already; after a process there is nothing more to reconnect.
void CardoShell::reconectaMenu() {}

} // namespace cardo
