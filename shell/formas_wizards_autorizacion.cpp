/*
 * Registers one launcher for each process number that procesosWizardsAutorizacion lists. A
 * launcher gathers a new context when it runs: pointers to modules and data sets, plus callbacks
 * that ask the client, attendance and settings modules at the moment the wizard needs a value. The
 * context is local to the launch, while the modules are reached through dm, which must outlive the
 * launchers.
 */
#include "shell/formas_wizards_autorizacion.h"

#include "asistencia/dm_asistencia.h"
#include "asistencia/widgets/wizards_autorizacion.h"
#include "catalogos/dm_catalogos.h"
#include "foundation/widgets/atrapa_error.h"
#include "process/arrancadores_asistentes.h"
#include "process/dm_procesos.h"
#include "recursos/dm_recursos.h"
#include "recursos/sistema_recursos.h"
#include "session/dm_cliente.h"
#include "settings/dm_global.h"
#include "shell/data_modules.h"
#include "tablas/dm_tablas.h"

#include <QStandardPaths>

namespace cardo {

void registraWizardsAutorizacion(DataModules &dm)
{
    for (const int proceso : procesosWizardsAutorizacion()) {
        // proceso is captured by value because the loop variable ends with each pass; dm is held
        // by reference, since the launcher runs later on the same modules.
        dm.asistentes().registra(proceso, [&dm, proceso] {
            ContextoWizardsAutorizacion contexto;
            contexto.proceso.procesos = &dm.procesos();
            contexto.proceso.arrancadores = &dm.arrancadores();
            contexto.proceso.cliente = &dm.cliente();
            contexto.proceso.global = &dm.global();
            contexto.proceso.condiciones = &dm.catalogos().cdsCondiciones();
            contexto.horarios = &dm.catalogos().cdsHorarios();
            contexto.motivos = dm.tablas().lookup(QStringLiteral("cdsMotAuto"));
            SistemaRecursos *sistema = dm.recursos().sistema();
            // With no sistema object, usuarios is null rather than an address taken through a null
            // pointer.
            contexto.usuarios = sistema != nullptr ? &sistema->cdsUsuariosLookup() : nullptr;
            // The callbacks below refer to the module itself and not to this local name, so they
            // stay valid for as long as the module does.
            DmCliente &cliente = dm.cliente();
            contexto.fechaAsistencia = [&cliente] { return cliente.fechaAsistencia(); };
            contexto.puedeCambiarTarjetaDlg = [&cliente](DateTime inicial, DateTime final) {
                return cliente.puedeCambiarTarjetaDlg(inicial, final, 0);
            };
            contexto.puedeCambiarTarjeta = [&cliente] { return cliente.puedeModificarTarjetasAnteriores(); };
            DmAsistencia &asistencia = dm.asistencia();
            contexto.aprobarAutorizaciones = [&asistencia] { return asistencia.tieneDerechoAprobar(); };
            contexto.faltaMotivo = [&asistencia](int indice, double horas, const QString &motivo,
                                                 QString &mensaje) {
                return asistencia.faltaMotivoAutorizacion(indice, horas, motivo, mensaje);
            };
            contexto.tieneDerecho = [&cliente](int derecho, int bit) {
                return cliente.derechos().tieneDerecho(derecho, bit);
            };
            DmGlobal &global = dm.global();
            contexto.globalBooleano = [&global](int numero) { return global.getGlobalBooleano(numero); };
            contexto.numNiveles = [&global] { return global.numNiveles(); };
            contexto.nombreNivel = [&global](int nivel) { return global.nombreNivel(nivel); };
            contexto.nombreUsuario = [&cliente] { return cliente.getDatosUsuarioActivo().nombre; };
            // The program's folder is not writable: the file is looked for in the user's documents.
            contexto.carpetaArchivo = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
            atrapaError(QStringLiteral("Procesos de Asistencia"), [&] {
                // The menu is reconnected when the wizard call returns true; otherwise it is left
                // as it was.
                if (muestraWizardAutorizacion(proceso, contexto)) {
                    dm.procesos().reconectaMenu();
                }
            });
        });
    }
}

} // namespace cardo
