/*
 * Connects the social security module to the shell: its callbacks and dialogs, the settlement
 * wizards, the query screens and the employee histories of payments and housing credit. Each
 * wizard slot builds its wizard on launch, equips it with the modules it needs and shows it, and
 * the wizard starts its process through the function it was given. The release function takes down
 * the dialogs installed here, and the registered lambdas rely on dm staying alive.
 */
#include "shell/formas_imss.h"

#include "catalogos/dm_catalogos.h"
#include "imss/dm_imss.h"
#include "imss/imss_numeros.h"
#include "imss/widgets/edit_imss_datos_tot.h"
#include "imss/widgets/his_imss_empleado.h"
#include "imss/widgets/imss_consultas.h"
#include "imss/widgets/imss_datos_tot.h"
#include "imss/widgets/wiz_imss.h"
#include "imss/widgets/wiz_imss_ajuste_infonavit.h"
#include "imss/widgets/wiz_imss_exportar_sua.h"
#include "imss/widgets/wiz_imss_validacion_idse.h"
#include "process/arrancadores_asistentes.h"
#include "process/arrancadores_procesos.h"
#include "process/dm_procesos.h"
#include "recursos/dm_recursos.h"
#include "settings/dm_global.h"
#include "session/dm_cliente.h"
#include "shell/cardo_shell.h"
#include "shell/data_modules.h"
#include "tablas/dm_tablas.h"

#include <QStandardPaths>

namespace cardo {

// The settlement wizards in their process slots; each starts its process through the starters.
static void registraAsistentesImss(DataModules &dm)
{
    // One starter function serves several wizards, each of which supplies its own process name.
    // The slots copy it, as this local ends with the function.
    const ArrancaProcesoImss arranca = [&dm](const QString &arrancador, const VelaParams &parametros) {
        return dm.arrancadores().arranca(arrancador, parametros);
    };
    // Must run before muestraWizard, so that the wizard has the company settings when it is shown.
    const auto prepara = [&dm](CxBaseWizard &wizard) { wizard.setGlobal(&dm.global()); };
    dm.asistentes().registra(ImssNumeros::kProcesoCalcularPagos, [&dm, arranca, prepara] {
        WizImssCalcular wizard(dm.imss(), arranca);
        wizard.setCliente(&dm.cliente());
        prepara(wizard);
        muestraWizard(wizard);
    });
    dm.asistentes().registra(ImssNumeros::kProcesoCalcularRecargos, [&dm, arranca, prepara] {
        WizImssRecargos wizard(dm.imss(), arranca);
        wizard.setCliente(&dm.cliente());
        prepara(wizard);
        muestraWizard(wizard);
    });
    dm.asistentes().registra(ImssNumeros::kProcesoExportarSua, [&dm, arranca, prepara] {
        const DmGlobal &global = dm.global();
        // The three export settings are read at each launch, so a folder changed in the settings
        // is offered the next time the wizard opens.
        WizImssExportarSua wizard(
            dm.imss(), arranca,
            {.carpetaSua = global.getGlobalString(ImssNumeros::kGlobalCarpetaSua),
             .borrarEnSua = global.getGlobalBooleano(ImssNumeros::kGlobalBorrarEnSua),
             .faltasInjustificadas = global.getGlobalBooleano(ImssNumeros::kGlobalFaltasInjustificadasSua)});
        wizard.setCliente(&dm.cliente());
        prepara(wizard);
        muestraWizard(wizard);
    });
    dm.asistentes().registra(ImssNumeros::kProcesoAjusteRetInfonavit, [&dm, prepara] {
        // Static so that the inner lambdas can use the name without capturing it. The list request
        // and the start share it and must go on naming the same process.
        static const QString kArrancador = QStringLiteral("AjusteRetInfonavit");
        ContextoAjusteInfonavit c;
        c.tipoPrestamo = dm.global().getGlobalString(ImssNumeros::kGlobalPrestamoAjusteInfonavit).trimmed();
        // Without the lookup the description stays empty and the wizard still opens. The table is
        // connected before it is asked, and an empty loan type is not looked up at all.
        if (VelaLookupDataSet *prestamos = dm.tablas().lookup(QStringLiteral("cdsTPresta"))) {
            prestamos->conectar();
            c.descripcionPrestamo =
                c.tipoPrestamo.isEmpty() ? QString() : prestamos->getDescripcion(c.tipoPrestamo);
        }
        c.year = dm.cliente().getDatosPeriodoActivo().year;
        c.mesImss = dm.cliente().imssMes();
        c.lista = &dm.procesos().cdsDataSet();
        c.getLista = [&dm](VelaParams &parametros) { dm.arrancadores().getLista(kArrancador, parametros); };
        // verificada is passed on to the starter, so the wizard decides whether the start counts
        // as verified.
        c.arranca = [&dm](const VelaParams &parametros, bool verificada) {
            return dm.arrancadores().arranca(kArrancador, parametros, verificada);
        };
        // The context is moved into the wizard, so every field must be set above this line.
        WizImssAjusteInfonavit wizard(std::move(c));
        wizard.setCliente(&dm.cliente());
        wizard.setCondiciones(&dm.catalogos().cdsCondiciones());
        prepara(wizard);
        muestraWizard(wizard);
    });
    dm.asistentes().registra(ImssNumeros::kProcesoPrimaRiesgo, [&dm, arranca, prepara] {
        WizImssPrimaRiesgo wizard(dm.imss(), arranca,
                                  QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
        prepara(wizard);
        muestraWizard(wizard);
    });
    dm.asistentes().registra(ImssNumeros::kProcesoValidacionIDSE, [&dm] {
        ContextoValidacionIDSE c;
        c.archivo = &dm.imss().archivoIDSE();
        // The explicit return type keeps this a reference to the module's data set; without it the
        // lambda would deduce a return by value.
        c.movimientos = [&dm]() -> VelaClientDataSet & { return dm.imss().dataSetMovimientosIDSE(); };
        c.arranca = [&dm](const VelaParams &parametros, ClientDataSet &movimientos) {
            // Unlike the other starts, this one sends the movements along with the parameters,
            // hence the separate starter call.
            return dm.arrancadores().arrancaDeDataSet(QStringLiteral("ValidarMovimientosIDSE"), parametros,
                                                      movimientos);
        };
        WizImssValidacionIDSE wizard(std::move(c));
        muestraWizard(wizard);
    });
    // This wizard needs nothing but the starter function, so dm is not captured.
    dm.asistentes().registra(ImssNumeros::kProcesoRevisarSua, [arranca] {
        WizImssRevisarSua wizard(arranca);
        muestraWizard(wizard);
    });
}

void registraFormasImss(DataModules &dm, std::function<void(const std::vector<int> &)> avisaCambio,
                        std::function<void()> refrescaIMSS)
{
    DmIMSS &imss = dm.imss();
    // Both callbacks are moved into the module's context and are spent after these two lines.
    imss.contexto().avisaCambio = std::move(avisaCambio);
    imss.contexto().refrescaIMSS = std::move(refrescaIMSS);
    instalaDialogosImss(imss);
    CardoShell::registraForma(ImssDatosTot::clase(), [&imss](QWidget *owner) -> BaseConsulta * {
        return new ImssDatosTot(imss, owner);
    });
    registraAsistentesImss(dm);
    DmRecursos &recursos = dm.recursos();
    // The two employee histories read from the employee records module, not from the social
    // security one, and so does the credit dialog installed below.
    CardoShell::registraForma(HisPagosIMSS::clase(), [&recursos](QWidget *owner) -> BaseConsulta * {
        return new HisPagosIMSS(recursos, owner);
    });
    CardoShell::registraForma(HisCreInfonavit::clase(), [&recursos](QWidget *owner) -> BaseConsulta * {
        return new HisCreInfonavit(recursos, owner);
    });
    instalaEdicionCreditoInfonavit(recursos);
    for (const ConsultaImssInfo &info : ImssConsulta::consultas()) {
        // info is captured by reference and read again when the screen is opened, so the entries
        // of consultas() must stay in place as long as the registration does. One class serves all
        // these screens, with the entry telling them apart.
        CardoShell::registraForma(
            QString::fromLatin1(info.clase),
            [&imss, &info](QWidget *owner) -> BaseConsulta * { return new ImssConsulta(imss, info, owner); });
    }
}

// Counterpart of the two dialog installations in registraFormasImss; the form registrations and
// the wizard slots are not touched here.
void liberaFormasImss()
{
    liberaDialogosImss();
    liberaEdicionCreditoInfonavit();
}

} // namespace cardo
