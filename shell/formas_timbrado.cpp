#include "shell/formas_timbrado.h"

#include "catalogos/dm_catalogos.h"
#include "foundation/widgets/atrapa_error.h"
#include "process/arrancadores_asistentes.h"
#include "process/dm_procesos.h"
#include "recursos/consultas_empleado.h"
#include "recursos/dm_recursos.h"
#include "recursos/widgets/base_empleado.h"
#include "session/dm_cliente.h"
#include "shell/data_modules.h"
#include "shell/formas_nomina.h"
#include "timbrado/dm_timbrado.h"
#include "timbrado/validador_rfc_timbrado.h"
#include "timbrado/widgets/auditoria_conceptos.h"
#include "timbrado/widgets/validacion_rfc_masiva.h"
#include "ui/core/modal_script.h"

namespace cardo {

void registraFormasTimbrado(DataModules &dm, std::function<void(const std::vector<int> &)> avisaCambio)
{
    dm.timbrado().contexto().setDataChange = [avisaCambio = std::move(avisaCambio)](int entidad) {
        avisaCambio({entidad});
    };
    // The employee screens check a captured RFC with the stamping service.
    ServiciosEmpleado::actuales().rfc = std::make_shared<RfcValidatorTimbrado>(dm.timbrado());
    // The mass RFC check, over the employee module's two lists.
    dm.asistentes().registra(WizEmpMasivosValidacionRFC::kProceso, [&dm] {
        atrapaError(QStringLiteral("Validar RFC de un grupo de empleados"), [&dm] {
            const ContextoWizardNomina contexto = contextoWizardNomina(dm);
            ContextoValidacionRFC rfc;
            rfc.timbrado = &dm.timbrado();
            rfc.empleados = &dm.recursos().cdsEmpleadosRFCXML();
            rfc.resultados = &dm.recursos().cdsEmpleadosRFCXMLErrores();
            rfc.llenaEmpleados = [&dm](const OleVariant &p) {
                dm.recursos().consultas().setCDSEmpleadosXML(p);
            };
            rfc.existenAltas = [&dm](DateTime fecha) {
                return dm.recursos().consultas().getExistenEmpleadosAlta(fecha);
            };
            WizEmpMasivosValidacionRFC wizard(contexto, rfc);
            if (muestraWizard(wizard)) {
                dm.procesos().reconectaMenu();
            }
        });
    });
    // The concepts screen's audit of the stamping configuration.
    dm.catalogos().auditaConceptos = [&dm] {
        atrapaError(QString::fromUtf8("Auditar configuración de conceptos"), [&dm] {
            ContextoAuditoriaConceptos contexto;
            contexto.timbrado = &dm.timbrado();
            contexto.periodo = [&dm] { return dm.cliente().getDatosPeriodoActivo(); };
            contexto.descripcionPeriodo = [&dm] { return dm.cliente().getPeriodoCampoDescripcion(); };
            WizardAuditarConceptosTimbrado wizard(contexto);
            ejecutaModal(wizard);
        });
    };
}

} // namespace cardo
