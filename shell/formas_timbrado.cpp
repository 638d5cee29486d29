/*
 * Joins the stamping module to the employee, catalog and process modules through callbacks, and
 * runs the validation of the active payroll. The registered lambdas that open wizards hold dm by
 * reference, so dm must outlive them, and they build a new context at each launch. The validation
 * goes from refreshed period data through two early exits to a modal wizard, then reads a flag on
 * the stamping module to decide whether the server run follows.
 */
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
#include "timbrado/widgets/mensajes_servicio_timbrado.h"
#include "timbrado/widgets/wizard_timbrado.h"
#include "foundation/widgets/msg_dlg_types.h"
#include "foundation/widgets/vela_dialogo.h"
#include "settings/dm_global.h"
#include "ui/search/busca_empleado.h"
#include "ui/search/construye_formula.h"
#include "ui/core/modal_script.h"

namespace cardo {

void registraFormasTimbrado(DataModules &dm, std::function<void(const std::vector<int> &)> avisaCambio)
{
    // The hook reports one entity at a time while the shell takes a list, so entity 7 arrives as
    // the list {7}.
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
            // The menu is reconnected when muestraWizard returns true; on false it stays as it
            // was.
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

void validaTimbradoNominaActiva(DataModules &dm)
{
    const QString caption = QStringLiteral("Validar timbrado de nómina activa.");
    atrapaError(caption, [&dm] {
        DmTimbrado &timbrado = dm.timbrado();
        VelaClientDataSet &total = timbrado.dataSet(QStringLiteral("cdsPeriodosAfectadosTotal"));
        VelaClientDataSet &afectados = timbrado.dataSet(QStringLiteral("cdsPeriodosAfectados"));
        VelaClientDataSet &periodos = timbrado.dataSet(QStringLiteral("cdsPeriodosTimbrar"));
        // This snapshot fills the module's period fields, the first check and the final
        // parameters, so they all refer to the same period even if the active one changes while
        // the wizard is open.
        const DatosPeriodo activo = dm.cliente().getDatosPeriodoActivo();
        timbrado.anio = activo.year;
        timbrado.tipoNomina = activo.tipo;
        timbrado.periodoNomina = activo.numero;
        // The refreshes come after the period fields are set, and the copy comes last, so periodos
        // receives the rows just fetched and not those of an earlier run.
        total.refrescar();
        afectados.refrescar();
        periodos.copiaDatos(afectados);
        const QString titulo = QStringLiteral("Validar timbrado");
        // Trimming and upper-casing make " n " count as N; any other value, an empty one included,
        // goes on to the status check.
        if (activo.debeTimbrar.trimmed().toUpper() == QLatin1String("N")) {
            dialogoInformacion(titulo,
                               QString::fromUtf8("La nómina está configurada como no debe timbrarse."), 0);
            return;
        }
        // The field is looked up when the data set is open; a closed data set or a missing field
        // gives nullptr, which the next test treats as a payroll that cannot be validated.
        const Field *status = periodos.isActive() ? periodos.findField(QStringLiteral("PE_STATUS")) : nullptr;
        // The null test comes first so that asInteger is not called through a null pointer. Status
        // 2 stops here and 3 goes on.
        if (status == nullptr || periodos.isEmpty() || status->asInteger() <= 2) {
            dialogoInformacion(
                titulo,
                QStringLiteral("La nómina no puede ser validada, debe estar en estatus Calculada "
                               "(Parcial o Total)"),
                0);
            return;
        }
        // Both results are cleared before the wizard opens, so an answer or a payment date left by
        // an earlier run does not carry over into this one.
        timbrado.huboRespuestaQuorix = false;
        timbrado.fechaPagoTimbrado = DateTime();
        {
            ContextoWizardTimbrado contexto;
            contexto.timbrado = &timbrado;
            contexto.periodo = [&dm] { return dm.cliente().getDatosPeriodoActivo(); };
            contexto.descripcionPeriodo = [&dm] { return dm.cliente().getPeriodoCampoDescripcion(); };
            contexto.globalBooleano = [&dm](int global) { return dm.global().getGlobalBooleano(global); };
            contexto.setRazonSocial = [&dm](const QString &razon) { dm.cliente().setRazonSocial(razon); };
            contexto.condiciones = &dm.catalogos().cdsCondiciones();
            contexto.buscaEmpleado = [&dm, &timbrado](bool transferidos, QString &numero) {
                QString nombre;
                const ContextoTimbrado &c = timbrado.contexto();
                // The stamping search needs both a request for transferred employees and an
                // installed hook; otherwise the general search runs. Either way the number returns
                // through numero and the name found is dropped.
                if (transferidos && c.buscaEmpleadoTimbrado) {
                    return c.buscaEmpleadoTimbrado(timbrado.cdsEmpleadoLookUpTimbrado(),
                                                   dm.cliente().empresa(), QString(), numero, nombre);
                }
                return buscaEmpleado(dm.cliente(), QString(), numero, nombre);
            };
            contexto.construyeFormula = [](int entidad, const QString &formula, int cursor) {
                return construyeFormula(entidad, formula, cursor, TipoEvaluador::evBase);
            };
            WizardValidarTimbradoThreadHerenciaForm wizard(contexto);
            // Set after construction because the lambda captures the wizard itself and reads its
            // title at the time of the call.
            wizard.muestraMensajesServicio = [&timbrado,
                                              &wizard](WizardTimbradoThreadForm::MensajesServicio cual) {
                return cual == WizardTimbradoThreadForm::MensajesServicio::avisosContribuyente
                           ? revisaAvisosServicioTimbrado(timbrado, wizard.windowTitle())
                           : revisaCartaServicioTimbrado(timbrado, wizard.windowTitle());
            };
            ejecutaModal(wizard);
        }
        // Nothing in this function sets the flag to true, so a true value comes from what ran
        // while the wizard was open. If it is still false, the server is not called.
        if (timbrado.huboRespuestaQuorix) {
            VelaParams parametros;
            parametros.addBoolean(QStringLiteral("TIMBRADO"), true);
            parametros.addBoolean(QStringLiteral("HUBO_RESPUESTA"), timbrado.huboRespuestaQuorix);
            parametros.addDate(QStringLiteral("FECHA_PAGO_TIMBRADO"), timbrado.fechaPagoTimbrado);
            parametros.addInteger(QStringLiteral("PE_YEAR"), activo.year);
            parametros.addInteger(QStringLiteral("PE_TIPO"), activo.tipo);
            parametros.addInteger(QStringLiteral("PE_NUMERO"), activo.numero);
            timbrado.timbrarNomina(parametros);
        }
        // The answer is used up here. An exception on the way would skip this line, and the reset
        // before the wizard covers the next run.
        timbrado.huboRespuestaQuorix = false;
    });
}

} // namespace cardo
