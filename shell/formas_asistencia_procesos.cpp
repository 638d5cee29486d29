/*
 * Gives each attendance process number a launcher that collects what the wizard needs from the
 * data modules, shows it and reconnects the process menu afterwards. Nothing is gathered at
 * registration: the context is built anew on each launch, so the wizard works with the current
 * session, settings and catalogues.
 */
#include "shell/formas_asistencia_procesos.h"

#include "asistencia/widgets/wizards_procesos_asistencia.h"
#include "catalogos/dm_catalogos.h"
#include "foundation/field.h"
#include "foundation/widgets/atrapa_error.h"
#include "process/arrancadores_asistentes.h"
#include "process/dm_procesos.h"
#include "session/dm_cliente.h"
#include "settings/dm_global.h"
#include "shell/data_modules.h"
#include "tablas/dm_tablas.h"

namespace cardo {

void registraWizardsAsistencia(DataModules &dm)
{
    for (const int proceso : procesosWizardsAsistencia()) {
        // proceso is captured by value, so each slot keeps its own number after the loop has moved
        // on.
        dm.asistentes().registra(proceso, [&dm, proceso] {
            ContextoWizardsAsistencia contexto;
            contexto.proceso.procesos = &dm.procesos();
            contexto.proceso.arrancadores = &dm.arrancadores();
            contexto.proceso.cliente = &dm.cliente();
            contexto.proceso.global = &dm.global();
            contexto.proceso.condiciones = &dm.catalogos().cdsCondiciones();
            contexto.motivosChecada = dm.tablas().lookup(QStringLiteral("cdsMotCheca"));
            contexto.digitoEmpresa = [&dm] {
                const ClientDataSet &company = dm.cliente().cdsCompany();
                // A company data set that is not open, or one without the field, yields an empty
                // string instead of a null dereference.
                const Field *f =
                    company.isActive() ? company.findField(QStringLiteral("CM_DIGITO")) : nullptr;
                return f != nullptr ? f->asString() : QString();
            };
            atrapaError(QStringLiteral("Procesos de Asistencia"), [&] {
                // The menu is reconnected only when the wizard reports true; a false result leaves
                // it as it was.
                if (muestraWizardAsistencia(proceso, contexto)) {
                    dm.procesos().reconectaMenu();
                }
            });
        });
    }
}

} // namespace cardo
