#include "process/dm_procesos.h"
#include "shell/acciones_shell.h"
#include "shell/ayuda_shell.h"
#include "shell/cardo_shell.h"
#include "shell/data_modules.h"
#include "ui/core/v_system_working.h"

namespace cardo {

// What the main window hands the program's parts when it is created: the help handler (message
// boxes and F1), its menu hook for the processes and its busy window for the SUA export.
void CardoShell::instalaEnlaces()
{
    auto *ayuda = new AyudaShell(QString(), this);
    for (const QString &accion : AyudaShell::accionesMenu()) {
        m_acciones->setComando(accion, [ayuda, accion] { ayuda->muestraMenu(accion); });
    }
    DmProcesos &procesos = m_dm.procesos();
    procesos.setReconectaMenu([this] { reconectaMenu(); });
    procesos.setEsperaSua(
        {[](const QString &mensaje) { muestraSystemWorking(mensaje); }, [] { cierraSystemWorking(); }});
}

void CardoShell::quitaEnlaces()
{
    m_dm.procesos().setReconectaMenu({});
}

// The ribbon and the navigation of this window follow the rights pass and the open screens
// already; after a process there is nothing more to reconnect.
void CardoShell::reconectaMenu() {}

} // namespace cardo
