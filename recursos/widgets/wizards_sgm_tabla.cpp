/*
 * Builds the definitions of three wizards that import, renew and delete medical expense insurance
 * of a chosen policy. The definitions are data plus closures: controls, parameters, summary lines
 * and checks refer to controls by name, and the helpers in the anonymous namespace supply the
 * closures that run later against a live wizard. Validating the policy key starts the flow: it
 * fills the policy number, then the reference combos with the policy's validities. Parameters,
 * summary and checks later read the combos and look the chosen validity up again in the data set,
 * so nothing about it is stored in the wizard. The helpers look up the names CodigoPoliza and
 * Numero literally, so a wizard that uses them has to declare both controls.
 */
#include "recursos/widgets/grids_importacion.h"
#include "recursos/widgets/wizard_recursos.h"

#include "foundation/client_data_set.h"
#include "foundation/date_format.h"
#include "foundation/field.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/atrapa_error.h"
#include "process/dm_procesos.h"
#include "process/widgets/muestra_grid_select.h"
#include "ui/data/vela_key_lookup.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <memory>

namespace cardo {

namespace {

using T = TipoControlWizard;
using P = TipoParametroWizard;
using F = FormatoDescripcion;
using C = FormatoColumna;

// Shared by the three wizards: the import shows it in its revision grid, the renewal and the
// deletion use it as their grid columns. A change here therefore changes the three lists. The
// first value of an entry is the field name in the data, the second the heading; entries without a
// third value keep the default column format.
const std::vector<ColumnaGridWizard> kWsgmLista = {{"CB_CODIGO", "Código"},
                                                   {"PRETTYNAME", "Nombre"},
                                                   {"EP_TIPO_DESC", "Tipo"},
                                                   {"DEPENDIENT", "Pariente"},
                                                   {"PA_DESC_REL", "Parentesco"},
                                                   {"EP_CERTIFI", "Certificado"},
                                                   {"RN_FEC_INI", "Inicio", C::Fecha},
                                                   {"RN_FEC_FIN", "Final", C::Fecha},
                                                   {"EP_CFIJO", "Costo Fijo", C::Moneda},
                                                   {"EP_CPOLIZA", "Costo Póliza", C::Moneda},
                                                   {"EP_CTOTAL", "Total", C::Moneda},
                                                   {"EP_CTITULA", "Costo Empleado", C::Moneda},
                                                   {"EP_CEMPRES", "Costo Empresa", C::Moneda},
                                                   {"EP_OBSERVA", "Observaciones"}};

// One validity of a policy: its reference, its dates and its conditions.
struct VigenciaSgm
{
    // Doubles as the key: the combos show this text and wsgmVigencia compares it exactly, without
    // trimming, so it has to reach the combo unchanged.
    QString referencia;
    // The preselection compares both dates by whole days, so a time part does not matter there.
    DateTime inicio;
    DateTime fin;
    QString condiciones;
};

// Collects the validities of one policy by walking the lookup data set from first to last. The
// rows are copied out, so the result stays valid when the cursor moves again. The order is that of
// the data set, nothing is sorted here, and wsgmLlenaReferencias counts on the oldest coming
// first.
std::vector<VigenciaSgm> wsgmVigencias(const WizardRecursos &w, const QString &poliza)
{
    std::vector<VigenciaSgm> vigencias;
    // The context may carry no lookup function; calling an empty std::function would throw, hence
    // the test before the call.
    VelaLookupDataSet *ds =
        w.contexto().lookup ? w.contexto().lookup(QStringLiteral("cdsVigenciasSGM")) : nullptr;
    // Tested before the data set is opened, so an empty policy code costs no load and simply gives
    // an empty list.
    if (ds == nullptr || poliza.isEmpty()) {
        return vigencias;
    }
    // Opened on first use; later calls walk the rows already loaded.
    if (!ds->isActive()) {
        ds->conectar();
    }
    // The guard needs a name: it then lives to the end of the function and covers the whole walk,
    // while an unnamed temporary would be gone before the loop started.
    const ClientDataSet::ControlsDisabled quieto(*ds);
    for (ds->first(); !ds->eof(); ds->next()) {
        // Both sides are trimmed because either may carry padding: a stored "GM01  " still matches
        // a typed "GM01". Case does count.
        if (ds->field(QStringLiteral("PM_CODIGO")).asString().trimmed() == poliza.trimmed()) {
            vigencias.push_back({ds->field(QStringLiteral("PV_REFEREN")).asString(),
                                 ds->field(QStringLiteral("PV_FEC_INI")).asDateTime(),
                                 ds->field(QStringLiteral("PV_FEC_FIN")).asDateTime(),
                                 ds->field(QStringLiteral("PV_CONDIC")).asString()});
        }
    }
    // The walk leaves the cursor at the end of the data set, so a caller cannot rely on the
    // current row afterwards.
    return vigencias;
}

// Turns the text selected in a combo back into its validity by searching the current policy's list
// again. If two validities of a policy share a reference, the first in data set order wins.
std::optional<VigenciaSgm> wsgmVigencia(const WizardRecursos &w, const char *combo)
{
    const QString referencia = w.control<QComboBox>(combo)->currentText();
    // The list is a temporary that lives as long as the loop. The match is copied into the
    // optional on return, so no reference to it escapes.
    for (const VigenciaSgm &v : wsgmVigencias(w, w.texto("CodigoPoliza"))) {
        // With nothing selected the combo's text is empty; the second test keeps it from matching
        // a row whose reference is blank.
        if (v.referencia == referencia && !referencia.isEmpty()) {
            return v;
        }
    }
    // Callers give this its meaning: wsgmSinVigencia reports a failed check, wsgmFecha falls back
    // to a default date.
    return std::nullopt;
}

// Returns a closure, not a date: the search runs when the wizard asks for the value, so it sees
// the selection of that moment. The closure keeps just the pointer to the name, which must outlive
// the definition; the string literals passed in this code do.
ValorWizard wsgmFecha(const char *combo, bool inicio)
{
    return [combo, inicio](const WizardRecursos &w) {
        const std::optional<VigenciaSgm> v = wsgmVigencia(w, combo);
        // A missing validity yields a default DateTime instead of an error, so a wizard that needs
        // real dates has to check the reference first.
        return OleVariant(v ? (inicio ? v->inicio : v->fin) : DateTime());
    };
}

// Reads the combo's visible text when the value is asked for. The reference is text the server
// side can match, while the index depends on how the list was filled.
ValorWizard wsgmTextoCombo(const char *combo)
{
    return
        [combo](const WizardRecursos &w) { return OleVariant(w.control<QComboBox>(combo)->currentText()); };
}

// Looks up one field of the selected policy in the policy data set, again as a closure evaluated
// late. It serves both the summary and the parameters, and wsgmAlCrear calls it at once to fill
// the number.
ValorWizard wsgmCampoPoliza(const char *campo)
{
    return [campo](const WizardRecursos &w) {
        VelaLookupDataSet *ds =
            w.contexto().lookup ? w.contexto().lookup(QStringLiteral("cdsSegGastosMed")) : nullptr;
        QString texto;
        // Unlike wsgmVigencias, this does not open the data set: if it is closed, the result is an
        // empty text. The null test has to come first, as the next one uses the pointer.
        if (ds != nullptr && ds->isActive() && !w.texto("CodigoPoliza").isEmpty()) {
            const ClientDataSet::ControlsDisabled quieto(*ds);
            for (ds->first(); !ds->eof(); ds->next()) {
                if (ds->field(QStringLiteral("PM_CODIGO")).asString().trimmed() ==
                    w.texto("CodigoPoliza").trimmed()) {
                    texto = ds->field(QLatin1String(campo)).asString();
                    // The first match is enough, and the cursor stays on that row.
                    break;
                }
            }
        }
        // Empty means no policy was found. Through the Numero control, wsgmSinPoliza relies on
        // exactly this.
        return OleVariant(texto);
    };
}

// The policy's lookup fills the reference lists with its validities, the latest first; the
// renewal's current reference is the last that ended by today, the new one the one in force.
void wsgmLlenaReferencias(WizardRecursos &w, const std::vector<const char *> &combos, bool preselecciona)
{
    // Read once, before the combos are touched, so they are filled from the same list and share
    // the same positions.
    const std::vector<VigenciaSgm> vigencias = wsgmVigencias(w, w.texto("CodigoPoliza"));
    const DateTime hoy = DateTime::fromQDate(QDate::currentDate());
    for (const char *nombre : combos) {
        auto *combo = w.control<QComboBox>(nombre);
        combo->clear();
        // Walks the list backwards, so the last row of the data set becomes item 0.
        for (auto v = vigencias.rbegin(); v != vigencias.rend(); ++v) {
            combo->addItem(v->referencia);
        }
        // Qt selects the first item by itself when one is added to an empty combo. Without this
        // reset the list would seem chosen by the user, and the tests for a negative index below
        // would fail.
        combo->setCurrentIndex(-1);
    }
    // The preselection goes by position: combos[0] is the current reference and combos[1] the new
    // one. Any other number of combos is left without a selection.
    if (preselecciona && combos.size() == 2) {
        for (int i = 0; i < int(vigencias.size()); ++i) {
            // Maps a combo position to the list, which runs the other way: with 3 validities, item
            // 0 is vigencias[2] and item 2 is vigencias[0]. This must stay in step with the
            // backward fill above.
            const VigenciaSgm &v = vigencias[std::size_t(int(vigencias.size()) - 1 - i)];
            // The index test makes the first hit stick, and as the walk starts at the latest, that
            // is the most recent one ended. With validities for 2022, 2023 and 2024 and today in
            // mid 2024, item 0 (2024) has not ended, item 1 (2023) is taken and item 2 is skipped.
            if (v.fin.days() <= hoy.days() && w.control<QComboBox>(combos[0])->currentIndex() < 0) {
                w.control<QComboBox>(combos[0])->setCurrentIndex(i);
            }
            // Both ends are inclusive, so a validity counts as in force on its first and on its
            // last day. In the example above item 0 goes to the new reference.
            if (v.inicio.days() <= hoy.days() && hoy.days() <= v.fin.days() &&
                w.control<QComboBox>(combos[1])->currentIndex() < 0) {
                w.control<QComboBox>(combos[1])->setCurrentIndex(i);
            }
        }
    }
}

// Builds the creation hook that ties the policy lookup to the number and the reference combos. The
// minimum is the number of validities a policy must have for the wizard to go on, and the message
// is shown when it has fewer.
std::function<void(WizardRecursos &)> wsgmAlCrear(std::vector<const char *> combos, bool preselecciona,
                                                  int minimo, const char *mensaje)
{
    // Captured by value because the closure is stored in the definition and runs long after this
    // function has returned.
    return [combos, preselecciona, minimo, mensaje](WizardRecursos &w) {
        auto *poliza = w.control<VelaKeyLookup>("CodigoPoliza");
        WizardRecursos *wizard = &w;
        // A key validated again (the lookup leaving the focus) changes nothing.
        auto ultima = std::make_shared<QString>();
        // The wizard is the context object of the connection, so Qt drops it when the wizard is
        // destroyed and the captured pointer is not used after that.
        QObject::connect(
            poliza, &VelaKeyLookup::validKey, &w, [wizard, combos, preselecciona, minimo, mensaje, ultima] {
                // The shared text starts out empty, so a first validation with an empty code also
                // ends here. Without this test, leaving the lookup would refill the combos and
                // throw away the reference the user had picked.
                if (*ultima == wizard->texto("CodigoPoliza")) {
                    return;
                }
                *ultima = wizard->texto("CodigoPoliza");
                atrapaError(wizard->windowTitle(), [&] {
                    // Filled before the minimum is tested, so the number shows even for a policy
                    // that is then rejected.
                    wizard->control<QLineEdit>("Numero")->setText(
                        wsgmCampoPoliza("PM_NUMERO")(*wizard).toString());
                    // An emptied code is not an error: it skips this branch, and the fill below
                    // then just clears the combos. With a minimum of 2, a policy with one validity
                    // is rejected; with 0 the comparison can never hold.
                    if (!wizard->texto("CodigoPoliza").isEmpty() &&
                        int(wsgmVigencias(*wizard, wizard->texto("CodigoPoliza")).size()) < minimo) {
                        // Removes the references of the previous policy, which would otherwise
                        // stay selectable under the new code.
                        for (const char *nombre : combos) {
                            wizard->control<QComboBox>(nombre)->clear();
                        }
                        // The messages contain accented and inverted characters, so the bytes are
                        // read as UTF-8.
                        wizard->errorEnControl(QString::fromUtf8(mensaje),
                                               wizard->control<VelaKeyLookup>("CodigoPoliza")->editLlave());
                        // Leaves just the inner closure, which is enough to skip the fill.
                        return;
                    }
                    wsgmLlenaReferencias(*wizard, combos, preselecciona);
                });
            });
        // Read-only since the number is derived from the policy: typed text would make
        // wsgmSinPoliza pass without a policy behind it.
        w.control<QLineEdit>("Numero")->setReadOnly(true);
    };
}

// Tests the number and not the code, so it also fails for a code that matches no policy, or a
// policy whose number is blank.
CondicionWizard wsgmSinPoliza()
{
    return [](const WizardRecursos &w) { return w.texto("Numero").trimmed().isEmpty(); };
}

// Stricter than testing for an empty combo: the text must still belong to a validity of the
// current policy. The dates taken from the same combo are then real ones.
CondicionWizard wsgmSinVigencia(const char *combo)
{
    return [combo](const WizardRecursos &w) { return !wsgmVigencia(w, combo).has_value(); };
}

// Shared so that the three wizards keep the same control name, which the helpers above use to find
// it.
ControlWizard wsgmPoliza()
{
    return {.nombre = "CodigoPoliza", .tipo = T::Lookup, .etiqueta = "&Póliza:", .lookup = "cdsSegGastosMed"};
}

// Shows the policy number; wsgmAlCrear fills it and locks it against typing.
ControlWizard wsgmNumero()
{
    return {.nombre = "Numero", .tipo = T::Texto, .etiqueta = "Número:"};
}

} // namespace

// Builds the list anew on each call and returns it by value, so the caller owns its copy. The
// closures hold no wizard; they receive one when they run.
std::vector<DefinicionWizardRecursos> definicionesWizardSgm()
{
    std::vector<DefinicionWizardRecursos> d;

    // The import. It has its own loading and revision steps in place of the grid caption and
    // columns that the other two wizards set.
    d.push_back({
        .proceso = 174,
        .caption = "Importar Seguros de Gastos Médicos",
        .ayuda = 10020209,
        .titulo = "Importar Seguros de Gastos Médicos",
        .descripcion =
            "Proceso que importa las altas de asegurados de una póliza de gastos médicos desde un archivo.",
        .advertencia = "Al ejecutar el proceso se registrarán los seguros de gastos médicos del archivo.",
        .arrancador = "ImportarSGM",
        .paramInicial = 0,
        .controles =
            {
                wsgmPoliza(),
                wsgmNumero(),
                {.nombre = "PV_REFEREN", .tipo = T::Lista, .etiqueta = "&Referencia:", .opciones = ""},
                {.nombre = "Archivo", .tipo = T::Archivo, .etiqueta = "Arc&hivo:"},
                {.nombre = "Formato",
                 .tipo = T::Combo,
                 .etiqueta = "&Formato ASCII:",
                 .lista = ListasFijas::lfFormatoASCII,
                 .entero = 1},
                {.nombre = "FormatoImpFecha",
                 .tipo = T::Combo,
                 .etiqueta = "Formato F&echas:",
                 .lista = ListasFijas::lfFormatoImpFecha,
                 .entero = 1},
            },
        .parametros =
            {
                {.nombre = "PM_CODIGO", .tipo = P::Texto, .control = "CodigoPoliza"},
                {.nombre = "Descripcion", .tipo = P::Texto, .valor = wsgmCampoPoliza("PM_DESCRIP")},
                {.nombre = "PV_REFEREN", .tipo = P::Texto, .valor = wsgmTextoCombo("PV_REFEREN")},
                {.nombre = "FechaInicio",
                 .tipo = P::Texto,
                 .valor =
                     [](const WizardRecursos &w) {
                         // This wizard sends its dates as day/month/year text, where the other two
                         // send date values. The helper is built and called on the spot, so 5
                         // March 2024 goes out as 05/03/2024.
                         return OleVariant(formatDateTime(QStringLiteral("dd/mm/yyyy"),
                                                          wsgmFecha("PV_REFEREN", true)(w).toDateTime()));
                     }},
                {.nombre = "FechaFin",
                 .tipo = P::Texto,
                 .valor =
                     [](const WizardRecursos &w) {
                         return OleVariant(formatDateTime(QStringLiteral("dd/mm/yyyy"),
                                                          wsgmFecha("PV_REFEREN", false)(w).toDateTime()));
                     }},
                {.nombre = "Formato", .tipo = P::Entero, .control = "Formato"},
                {.nombre = "FormatoImpFecha", .tipo = P::Entero, .control = "FormatoImpFecha"},
                {.nombre = "Archivo", .tipo = P::Texto, .control = "Archivo"},
            },
        .descripciones =
            {
                {.etiqueta = "Código", .control = "CodigoPoliza"},
                {.etiqueta = "Descripción", .valor = wsgmCampoPoliza("PM_DESCRIP")},
                {.etiqueta = "Referencia", .valor = wsgmTextoCombo("PV_REFEREN")},
                {.etiqueta = "Fecha Inicial", .valor = wsgmFecha("PV_REFEREN", true)},
                {.etiqueta = "Fecha Final", .valor = wsgmFecha("PV_REFEREN", false)},
                {.etiqueta = "Archivo", .control = "Archivo"},
                {.etiqueta = "Formato ASCII", .control = "Formato", .formato = F::Item},
                {.etiqueta = "Formato de Fecha", .control = "FormatoImpFecha", .formato = F::Item},
            },
        .chequeos =
            {
                {.falla = [](const WizardRecursos &w) { return w.texto("CodigoPoliza").trimmed().isEmpty(); },
                 .mensaje = "Debe Especificarse Código de Seguro de Gastos Médicos",
                 .control = "CodigoPoliza"},
                {.falla =
                     [](const WizardRecursos &w) {
                         // Asks just for a selected text, without looking the validity up as
                         // wsgmSinVigencia does.
                         return w.control<QComboBox>("PV_REFEREN")->currentText().isEmpty();
                     },
                 .mensaje = "Debe Especificarse Referencia",
                 .control = "PV_REFEREN"},
            },
        .alCrear =
            [](WizardRecursos &w) {
                // Creates the hook and runs it at once. The minimum of 0 means a policy without
                // validities is accepted here and the message is never used.
                wsgmAlCrear({"PV_REFEREN"}, false, 0, "")(w);
                // The latest validity is the one offered.
                QObject::connect(w.control<VelaKeyLookup>("CodigoPoliza"), &VelaKeyLookup::validKey, &w,
                                 [&w] {
                                     // Has to be connected after the hook above: Qt runs the slots
                                     // of a signal in the order they were connected, so the combo
                                     // is already filled when this picks item 0. With an empty
                                     // combo the index stays at -1.
                                     auto *combo = w.control<QComboBox>("PV_REFEREN");
                                     combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
                                 });
                w.control<QLineEdit>("Archivo")->setText(QStringLiteral("SGM.dat"));
            },
        .filtro = false,
        .importacion = ImportacionWizard{
            .preCarga = "ImportarSGMGetListaASCII",
            .lista = "ImportarSGMGetLista",
            .errores =
                [](WizardRecursos &) {
                    // The return type is spelled out as the base pointer, so ownership passes to
                    // the caller as a BaseGridShow.
                    return std::unique_ptr<BaseGridShow>(std::make_unique<ErroresImportacionGridShow>(
                        std::vector<ColumnaGridWizard>{{"RENGLON", "Renglón"},
                                                       {"CB_CODIGO", "Empleado"},
                                                       {"OPERACION", "Operación"},
                                                       {"FECHA", "Fecha", C::Fecha},
                                                       {"CODIGO", "Código"},
                                                       {"ADICIONALES", "Adicionales"},
                                                       {"COMENTARIO", "Comentarios"},
                                                       {"NUM_ERROR", "Errores"},
                                                       {"DESC_ERROR", "Descripción de Errores"}}));
                },
            .revision =
                [](WizardRecursos &w) {
                    // Shows the rows held by the process data set in a grid with the shared
                    // columns and hands the result back. The grid is made by a factory closure,
                    // when the selection window asks for it.
                    return muestraGridSelect(
                        w.contexto().procesos->cdsDataSet(),
                        [] { return creaGridRecursos("Aplicar Eventos", kWsgmLista, {}); }, false);
                },
        },
    });

    // The renewal works with two validities, the current and the new one, hence two combos and a
    // minimum of 2. Some values travel under two names: the current reference as PV_REFEREN and
    // ReferenciaActual, the insured type as TipoAsegura and Asegurado. A change to one of a pair
    // has to be made in the other too.
    d.push_back({
        .proceso = 175,
        .caption = "Renovar Seguro de Gastos Médicos",
        .ayuda = 10020210,
        .titulo = "Renovar Seguro de Gastos Médicos",
        .descripcion =
            "Proceso que renueva las pólizas de gastos médicos de los asegurados a una nueva vigencia.",
        .advertencia =
            "Al aplicar este proceso se renovarán las polizas para asegurados indicados y sus parientes.",
        .arrancador = "RenovacionSGM",
        .controles =
            {
                wsgmPoliza(),
                wsgmNumero(),
                {.nombre = "ReferenciaActual",
                 .tipo = T::Lista,
                 .etiqueta = "Referencia &Actual:",
                 .opciones = ""},
                {.nombre = "ReferenciaNueva",
                 .tipo = T::Lista,
                 .etiqueta = "Referencia &Nueva:",
                 .opciones = ""},
                {.nombre = "TipoAsegura",
                 .tipo = T::Lista,
                 .etiqueta = "&Tipo de Asegurado:",
                 .opciones = "Empleados|Parientes|Todos",
                 .entero = 2},
                {.nombre = "Observaciones", .tipo = T::Texto, .etiqueta = "&Observaciones:"},
                {.nombre = "chkAplicaTabla",
                 .tipo = T::Check,
                 .etiqueta = "Aplicar Tabla:",
                 .grupo = " Tabla de Cotización "},
                {.nombre = "TablaAmortizacion",
                 .tipo = T::Lookup,
                 .etiqueta = "Ta&bla:",
                 .grupo = " Tabla de Cotización ",
                 .habilitaCon = "chkAplicaTabla",
                 .lookup = "cdsTablasAmortizacion"},
                {.nombre = "AumentoTitular",
                 .tipo = T::Numero,
                 .etiqueta = "Aumento Titular:",
                 .grupo = " Tabla de Cotización ",
                 .mascara = MascaraNumerica::mnTasa,
                 .habilitaCon = "chkAplicaTabla"},
                {.nombre = "AumentoDependiente",
                 .tipo = T::Numero,
                 .etiqueta = "Aumento Dependiente:",
                 .grupo = " Tabla de Cotización ",
                 .mascara = MascaraNumerica::mnTasa,
                 .habilitaCon = "chkAplicaTabla"},
                {.nombre = "FechaRef",
                 .tipo = T::Fecha,
                 .etiqueta = "Fecha de Referencia:",
                 .grupo = " Tabla de Cotización ",
                 .habilitaCon = "chkAplicaTabla"},
                {.nombre = "TopeEmpresa",
                 .tipo = T::Numero,
                 .etiqueta = "Empresa:",
                 .grupo = " Tabla de Cotización ",
                 .habilitaCon = "chkAplicaTabla"},
                {.nombre = "TopeEmpleado",
                 .tipo = T::Numero,
                 .etiqueta = "Empleado:",
                 .grupo = " Tabla de Cotización ",
                 .habilitaCon = "chkAplicaTabla"},
                {.nombre = "Diferencia",
                 .tipo = T::Lista,
                 .etiqueta = "Cargar Diferencia Costo:",
                 .grupo = " Tabla de Cotización ",
                 .opciones = "Empresa|Empleados",
                 .habilitaCon = "chkAplicaTabla",
                 // Only one cap may be set: with one of them the difference goes to its side.
                 .habilita =
                     [](const WizardRecursos &w) {
                         // Both caps must be zero: a company cap of 500 with an employee cap of 0
                         // gives false, and the choice is disabled.
                         return w.valor("TopeEmpresa").toDouble() == 0 &&
                                w.valor("TopeEmpleado").toDouble() == 0;
                     }},
            },
        .parametros =
            {
                {.nombre = "PM_CODIGO", .tipo = P::Texto, .control = "CodigoPoliza"},
                {.nombre = "PM_DESCRIP", .tipo = P::Texto, .valor = wsgmCampoPoliza("PM_DESCRIP")},
                {.nombre = "Numero", .tipo = P::Texto, .control = "Numero"},
                {.nombre = "PV_REFEREN", .tipo = P::Texto, .valor = wsgmTextoCombo("ReferenciaActual")},
                {.nombre = "TipoAsegura", .tipo = P::Entero, .control = "TipoAsegura"},
                {.nombre = "Observaciones", .tipo = P::Texto, .control = "Observaciones"},
                {.nombre = "ReferenciaActual", .tipo = P::Texto, .valor = wsgmTextoCombo("ReferenciaActual")},
                {.nombre = "FechaInicio", .tipo = P::Fecha, .valor = wsgmFecha("ReferenciaActual", true)},
                {.nombre = "FechaFin", .tipo = P::Fecha, .valor = wsgmFecha("ReferenciaActual", false)},
                {.nombre = "ReferenciaNueva", .tipo = P::Texto, .valor = wsgmTextoCombo("ReferenciaNueva")},
                {.nombre = "NuevaFechaInicio", .tipo = P::Fecha, .valor = wsgmFecha("ReferenciaNueva", true)},
                {.nombre = "NuevaFechaFin", .tipo = P::Fecha, .valor = wsgmFecha("ReferenciaNueva", false)},
                {.nombre = "Asegurado", .tipo = P::Entero, .control = "TipoAsegura"},
                {.nombre = "AplicaTabla", .tipo = P::Booleano, .control = "chkAplicaTabla"},
                {.nombre = "TablaAmortizacion", .tipo = P::Texto, .control = "TablaAmortizacion"},
                {.nombre = "TablaDescrip",
                 .tipo = P::Texto,
                 .valor =
                     [](const WizardRecursos &w) {
                         // Taken from the lookup control itself, so no data set has to be searched
                         // as for the policy's description.
                         return OleVariant(w.control<VelaKeyLookup>("TablaAmortizacion")->descripcion());
                     }},
                {.nombre = "AumentoTitular", .tipo = P::Real, .control = "AumentoTitular"},
                {.nombre = "AumentoDependiente", .tipo = P::Real, .control = "AumentoDependiente"},
                {.nombre = "FechaRef", .tipo = P::Fecha, .control = "FechaRef"},
                {.nombre = "TopeEmpresa", .tipo = P::Real, .control = "TopeEmpresa"},
                {.nombre = "TopeEmpleado", .tipo = P::Real, .control = "TopeEmpleado"},
                {.nombre = "Diferencia", .tipo = P::Entero, .control = "Diferencia"},
            },
        .descripciones =
            {
                {.etiqueta = "Código", .control = "CodigoPoliza", .formato = F::Lookup},
                {.etiqueta = "Póliza", .control = "Numero"},
                {.etiqueta = "Referencia Actual", .valor = wsgmTextoCombo("ReferenciaActual")},
                {.etiqueta = "Tipo de Asegurado", .control = "TipoAsegura", .formato = F::Item},
                {.etiqueta = "Aplicar Tabla", .control = "chkAplicaTabla"},
                {.etiqueta = "Aumento Titular",
                 .control = "AumentoTitular",
                 .cuando = [](const WizardRecursos &w) { return w.booleano("chkAplicaTabla"); }},
                {.etiqueta = "Aumento Dependiente",
                 .control = "AumentoDependiente",
                 .cuando = [](const WizardRecursos &w) { return w.booleano("chkAplicaTabla"); }},
                {.etiqueta = "Fecha de Referencia",
                 .control = "FechaRef",
                 .cuando = [](const WizardRecursos &w) { return w.booleano("chkAplicaTabla"); }},
                {.etiqueta = "Tope de Costo de Empresa",
                 .control = "TopeEmpresa",
                 .cuando = [](const WizardRecursos &w) { return w.booleano("chkAplicaTabla"); }},
                {.etiqueta = "Tope de Costo de Empleado",
                 .control = "TopeEmpleado",
                 .cuando = [](const WizardRecursos &w) { return w.booleano("chkAplicaTabla"); }},
                {.etiqueta = "Diferencia de Costo",
                 .control = "Diferencia",
                 .formato = F::Item,
                 .cuando = [](const WizardRecursos &w) { return w.booleano("chkAplicaTabla"); }},
                {.etiqueta = "Observaciones", .control = "Observaciones"},
            },
        .chequeos =
            {
                {.falla = wsgmSinPoliza(),
                 .mensaje = " ¡ No hay Póliza Seleccionada ! ",
                 .control = "CodigoPoliza"},
                {.falla = wsgmSinVigencia("ReferenciaNueva"),
                 .mensaje = " ¡ No hay Referencia Seleccionada ! ",
                 .control = "ReferenciaNueva"},
                {.falla =
                     [](const WizardRecursos &w) {
                         // The table is required just when the box is ticked; with it clear, an
                         // empty table passes.
                         return w.booleano("chkAplicaTabla") &&
                                w.texto("TablaAmortizacion").trimmed().isEmpty();
                     },
                 .mensaje = " ¡ No hay Tabla de Cotización Seleccionada! ",
                 .control = "TablaAmortizacion"},
            },
        .gridCaption = "Aplicar Eventos",
        .columnas = kWsgmLista,
        .alCrear =
            wsgmAlCrear({"ReferenciaActual", "ReferenciaNueva"}, true, 2,
                        "¡ No Hay Referencias en la Póliza Seleccionada. Deberá tener como Mínimo 2 !"),
        .alMostrar =
            [](WizardRecursos &w) {
                w.advertencia()->setText(
                    QStringLiteral(
                        "Al aplicar este proceso se renovarán las polizas para asegurados indicados%1")
                        .arg(w.entero("TipoAsegura") == 2 ? QStringLiteral(" y sus parientes.")
                                                          : QStringLiteral(".")));
            },
    });

    // The deletion works on one validity, so a single combo and a minimum of 1 are enough. The two
    // optional dates are sent together with their check boxes, so the receiver has to look at the
    // flag before using the date; the summary lists a date just when its box is ticked.
    d.push_back({
        .proceso = 176,
        .caption = "Borrado de Registros de Seguro de Gastos Médicos Mayores",
        .ayuda = 10020221,
        .titulo = "Borrar Seguros de Gastos Médicos",
        .descripcion = "Proceso que borra los registros de seguros de gastos médicos de una vigencia.",
        .advertencia =
            "Al aplicar este proceso se borrarán los registros de seguros de gastos médicos indicados.",
        .arrancador = "BorrarSGM",
        .controles =
            {
                wsgmPoliza(),
                wsgmNumero(),
                {.nombre = "Referencia", .tipo = T::Lista, .etiqueta = "&Referencia:", .opciones = ""},
                {.nombre = "Registros",
                 .tipo = T::Combo,
                 .etiqueta = "Incluir Registros:",
                 .lista = ListasFijas::lfCancelaMod},
                {.nombre = "TipoAseg",
                 .tipo = T::Lista,
                 .etiqueta = "Tipo Asegurado:",
                 .opciones = "Empleados|Parientes|Todos",
                 .entero = 2},
                {.nombre = "FechaRegistroCheck", .tipo = T::Check, .etiqueta = "Fecha de Registro:"},
                {.nombre = "FechaRegistro",
                 .tipo = T::Fecha,
                 .etiqueta = "",
                 .fecha = DefaultFecha::FechaDefault,
                 .habilitaCon = "FechaRegistroCheck"},
                {.nombre = "FechaVigenciaCheck", .tipo = T::Check, .etiqueta = "Vigencia al:"},
                {.nombre = "FechaVigencia",
                 .tipo = T::Fecha,
                 .etiqueta = "",
                 .fecha = DefaultFecha::FechaDefault,
                 .habilitaCon = "FechaVigenciaCheck"},
            },
        .parametros =
            {
                {.nombre = "PM_CODIGO", .tipo = P::Texto, .control = "CodigoPoliza"},
                {.nombre = "PM_DESCRIP", .tipo = P::Texto, .valor = wsgmCampoPoliza("PM_DESCRIP")},
                {.nombre = "Numero", .tipo = P::Texto, .control = "Numero"},
                {.nombre = "PV_REFEREN", .tipo = P::Texto, .valor = wsgmTextoCombo("Referencia")},
                {.nombre = "FechaInicio", .tipo = P::Fecha, .valor = wsgmFecha("Referencia", true)},
                {.nombre = "FechaFin", .tipo = P::Fecha, .valor = wsgmFecha("Referencia", false)},
                {.nombre = "Registros", .tipo = P::Entero, .control = "Registros"},
                {.nombre = "TipoAseg", .tipo = P::Entero, .control = "TipoAseg"},
                {.nombre = "FechaRegistroCheck", .tipo = P::Booleano, .control = "FechaRegistroCheck"},
                {.nombre = "FechaRegistro", .tipo = P::Fecha, .control = "FechaRegistro"},
                {.nombre = "FechaVigenciaCheck", .tipo = P::Booleano, .control = "FechaVigenciaCheck"},
                {.nombre = "FechaVigencia", .tipo = P::Fecha, .control = "FechaVigencia"},
            },
        .descripciones =
            {
                {.etiqueta = "Código Póliza", .control = "CodigoPoliza"},
                {.etiqueta = "Descripción Póliza", .valor = wsgmCampoPoliza("PM_DESCRIP")},
                {.etiqueta = "Número", .control = "Numero"},
                {.etiqueta = "Referencia", .valor = wsgmTextoCombo("Referencia")},
                {.etiqueta = "Registros", .control = "Registros", .formato = F::Item},
                {.etiqueta = "Tipo Asegurado", .control = "TipoAseg", .formato = F::Item},
                {.etiqueta = "Fecha de Registro",
                 .control = "FechaRegistro",
                 .cuando = [](const WizardRecursos &w) { return w.booleano("FechaRegistroCheck"); }},
                {.etiqueta = "Vigencia al ",
                 .control = "FechaVigencia",
                 .cuando = [](const WizardRecursos &w) { return w.booleano("FechaVigenciaCheck"); }},
            },
        .chequeos =
            {
                {.falla = wsgmSinPoliza(),
                 .mensaje = " ¡ No hay Póliza Seleccionada ! ",
                 .control = "CodigoPoliza"},
                {.falla = wsgmSinVigencia("Referencia"),
                 .mensaje = " ¡ No hay Referencia Seleccionada ! ",
                 .control = "CodigoPoliza"},
            },
        .gridCaption = "Aplicar Eventos",
        .columnas = kWsgmLista,
        .alCrear = wsgmAlCrear({"Referencia"}, false, 1, "¡ No Hay Referencias en la Póliza Seleccionada !"),
    });
    return d;
}

} // namespace cardo
