/*
 * Plugs the attendance module into the shell in one pass at registration time. The module first
 * receives the change notice and the dialogs, and then the screens are registered as factories and
 * the grid commands as actions, so the screens here are built when a factory is called. The card
 * dialogs and several screens share one check on whether a card may be changed, answered by the
 * session. The stored lambdas hold references to modules owned by dm, so dm must outlive the form
 * registry and the actions.
 */
#include "shell/formas_asistencia.h"

#include "asistencia/dm_asistencia.h"
#include "asistencia/widgets/asis_calendario.h"
#include "asistencia/widgets/asis_tarjeta.h"
#include "asistencia/widgets/autorizaciones_asistencia.h"
#include "asistencia/widgets/clasificaciones_temp.h"
#include "asistencia/widgets/dialogos_asistencia.h"
#include "asistencia/widgets/nom_datos_asist.h"
#include "asistencia/widgets/transferencias.h"
#include "session/dm_cliente.h"
#include "foundation/widgets/atrapa_error.h"
#include "shell/acciones_shell.h"
#include "shell/cardo_shell.h"
#include "shell/data_modules.h"
#include "shell/formas_asistencia_procesos.h"
#include "shell/formas_wizards_autorizacion.h"

namespace cardo {

void registraFormasAsistencia(DataModules &dm, AccionesShell &acciones,
                              std::function<void(const std::vector<int> &)> avisaCambio)
{
    DmAsistencia &asistencia = dm.asistencia();
    // The notice is moved into the module's context, so the parameter is spent from here on and
    // later code must go through the context.
    asistencia.contexto().avisaCambio = std::move(avisaCambio);
    DmCliente &cliente = dm.cliente();
    // The factories below copy this check by value, because the local is gone when a screen is
    // opened; only cliente is held by reference. mensaje is handed through by reference for the
    // session to fill.
    const PuertaTarjeta puerta = [&cliente](ClientDataSet *renglon, QString &mensaje) {
        return cliente.puedeCambiarTarjeta(renglon, mensaje);
    };
    instalaDialogosAsistencia(asistencia, puerta);
    instalaDialogoTransferencias(asistencia, puerta);
    registraWizardsAsistencia(dm);
    CardoShell::registraForma(CosteoTransferencias::clase(),
                              [&asistencia, puerta](QWidget *owner) -> BaseConsulta * {
                                  return new CosteoTransferencias(asistencia, puerta, owner);
                              });
    registraWizardsAutorizacion(dm);
    CardoShell::registraForma(AsisTarjeta::clase(), [&asistencia, puerta](QWidget *owner) -> BaseConsulta * {
        return new AsisTarjeta(asistencia, puerta, owner);
    });
    CardoShell::registraForma(AsisAutorizaciones::clase(),
                              [&asistencia, puerta](QWidget *owner) -> BaseConsulta * {
                                  return new AsisAutorizaciones(asistencia, puerta, owner);
                              });
    // titulo is kept as a bare pointer and read when the command runs, so callers must pass string
    // literals or text that lives as long.
    const auto comando = [&acciones, &asistencia](const char *accion, const char *titulo,
                                                  std::function<void(DmAsistencia &)> ejecuta) {
        // ejecuta is copied into the stored command, while the inner lambda may refer to it
        // because that copy lives as long as the command.
        acciones.setComando(QString::fromLatin1(accion), [&asistencia, titulo, ejecuta] {
            atrapaError(QString::fromUtf8(titulo), [&asistencia, &ejecuta] { ejecuta(asistencia); });
        });
    };
    comando("_Asi_Autorizar", "Autorizar Extras y Permisos",
            [](DmAsistencia &a) { a.editarGridAutorizaciones(true); });
    comando("_Asi_AutorizacionesXAprobar", "Autorizaciones Por Aprobar",
            [](DmAsistencia &a) { a.editarGridAprobarAutorizaciones(); });
    comando("_Asi_Horarios_Temporales", "Horarios Temporales",
            [](DmAsistencia &a) { a.editarGridHorarioTemp(); });
    CardoShell::registraForma(ClasifTemporal::clase(), [&asistencia](QWidget *owner) -> BaseConsulta * {
        return new ClasifTemporal(asistencia, owner);
    });
    CardoShell::registraForma(AsisCalendario::clase(),
                              [&asistencia, puerta](QWidget *owner) -> BaseConsulta * {
                                  return new AsisCalendario(asistencia, puerta, owner);
                              });
    CardoShell::registraForma(
        NomDatosAsist::clase(), [&dm, &asistencia, &cliente](QWidget *owner) -> BaseConsulta * {
            // The status check reads the active period when it is called, so a screen that stays
            // open follows a change of period.
            return new NomDatosAsist(
                dm.nomina(), asistencia,
                [&cliente] { return cliente.validaTarjetaStatusDlg(cliente.getDatosPeriodoActivo().status); },
                owner);
        });
}

} // namespace cardo
