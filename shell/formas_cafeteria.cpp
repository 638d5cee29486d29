/*
 * Connects the cafeteria module to the shell: callbacks and dialogs first, then the screens, two
 * process wizards and two capture commands. The screens share one factory template, while the
 * wizards and commands run under atrapaError with a title for the user. References to the module
 * and to dm are kept in the stored lambdas, so both must live as long as the registry, the wizard
 * slots and the actions.
 */
#include "shell/formas_cafeteria.h"

#include "cafeteria/dm_cafeteria.h"
#include "cafeteria/widgets/dialogos_cafeteria.h"
#include "cafeteria/widgets/pantallas_cafeteria.h"
#include "cafeteria/widgets/wizards_cafeteria.h"
#include "catalogos/dm_catalogos.h"
#include "process/arrancadores_asistentes.h"
#include "process/dm_procesos.h"
#include "session/dm_cliente.h"
#include "settings/dm_global.h"
#include "sistema/dm_sistema.h"
#include "foundation/widgets/atrapa_error.h"
#include "shell/acciones_shell.h"
#include "shell/cardo_shell.h"
#include "shell/data_modules.h"
#include "shell/formas_nomina.h"

namespace cardo {

namespace {

// Pantalla must derive from BaseConsulta, offer a static clase() and be constructible from the
// module and an owner widget; a screen that needs more arguments has to be registered by hand.
template <class Pantalla> void registraCafeteria(DmCafeteria &cafeteria)
{
    CardoShell::registraForma(Pantalla::clase(), [&cafeteria](QWidget *owner) -> BaseConsulta * {
        return new Pantalla(cafeteria, owner);
    });
}

} // namespace

void registraFormasCafeteria(DataModules &dm, AccionesShell &acciones,
                             std::function<void(const std::vector<int> &)> avisaCambio,
                             std::function<void(DateTime)> setAsistencia)
{
    DmCafeteria &cafeteria = dm.cafeteria();
    // Both callbacks are moved into the module's context and must not be used from the parameters
    // afterwards.
    cafeteria.contexto().avisaCambio = std::move(avisaCambio);
    cafeteria.contexto().setAsistencia = std::move(setAsistencia);
    instalaDialogosCafeteria(cafeteria);
    registraCafeteria<CafDiarias>(cafeteria);
    registraCafeteria<CafPeriodo>(cafeteria);
    registraCafeteria<CafInvita>(cafeteria);
    registraCafeteria<CasDiarias>(cafeteria);
    // Kept as a function and not as a ready value, so that each launch asks for a context of its
    // own at that moment.
    const auto contextoWizard = [&dm] { return contextoWizardNomina(dm); };
    dm.asistentes().registra(WizEmpCorregirFechasCafe::kProceso, [&dm, contextoWizard] {
        atrapaError(QStringLiteral("Procesos de Cafetería"), [&] {
            WizEmpCorregirFechasCafe wizard(contextoWizard());
            // Only a true result from the wizard leads to the menu being reconnected.
            if (muestraWizard(wizard)) {
                dm.procesos().reconectaMenu();
            }
        });
    });
    dm.asistentes().registra(WizEmpComidasGrupales::kProceso, [&dm, contextoWizard] {
        atrapaError(QStringLiteral("Procesos de Cafetería"), [&] {
            // The station list is loaded on each launch, inside the guarded block, so an error
            // while loading it is handled under the same title as one from the wizard.
            WizEmpComidasGrupales wizard(contextoWizard(), dm.dmSistema().cargaEstacionesCafeteria(false));
            if (muestraWizard(wizard)) {
                dm.procesos().reconectaMenu();
            }
        });
    });
    acciones.setComando(QStringLiteral("_Emp_Comidas"), [&cafeteria] {
        atrapaError(QStringLiteral("Registro de Comidas"),
                    [&cafeteria] { cafeteria.editarGridComidas(true); });
    });
    acciones.setComando(QStringLiteral("_Emp_Caseta"), [&cafeteria] {
        atrapaError(QStringLiteral("Registro de checadas de caseta"),
                    [&cafeteria] { cafeteria.editarGridCaseta(true); });
    });
}

} // namespace cardo
