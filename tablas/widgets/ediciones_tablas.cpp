/*
 * Turns a lookup table's number into the dialog that edits it and runs that dialog modally. The
 * dialogs are described as data: a row of edicionPropias, or the five common columns for a table
 * without one, is completed by configEdicionTabla and handed to EditaTabla by abreEdicionTabla.
 * Two tables bypass this and have dialog classes of their own. The forms sit in one process-wide
 * map and refer to the DmTablas they were built with, so liberaEdicionTablas has to run before
 * that module is destroyed.
 */
#include "tablas/widgets/ediciones_tablas.h"

#include "foundation/vela_lookup_data_set.h"
#include "server_api/tablas/tablas_numeros.h"
#include "tablas/dm_tablas.h"
#include "tablas/widgets/edita_numerica.h"
#include "tablas/widgets/reglas_edicion_tabla.h"
#include "ui/core/modal_script.h"
#include "ui/core/vela_dlg_modal.h"

#include <QPointer>

#include <map>

namespace cardo {

namespace {

// The columns shared by the code tables, and the whole dialog of a table without a row in
// edicionPropias. Tables with columns of another kind, such as cdsSalMin or cdsTNacComp, list
// their fields from scratch.
std::vector<CampoTabla> edicionCodigo()
{
    return {{"TB_CODIGO", "Código:", TipoControlTabla::Codigo},
            {"TB_ELEMENT", "Descripción:", TipoControlTabla::Texto},
            {"TB_INGLES", "Inglés:", TipoControlTabla::Texto},
            {"TB_NUMERO", "Número:", TipoControlTabla::Numero},
            {"TB_TEXTO", "Texto:", TipoControlTabla::Texto}};
}

std::vector<CampoTabla> edicionCodigoMas(std::vector<CampoTabla> extra)
{
    std::vector<CampoTabla> c = edicionCodigo();
    c.insert(c.end(), extra.begin(), extra.end());
    return c;
}

using CtlTabla = TipoControlTabla;

// offset and primera go together in the calls below: the two that name a first entry, TB_PERMISO
// and the TB_TIPO of cdsMotAuto, also pass -1, and the others pass or keep 0.
CampoTabla edicionLista(const char *campo, const char *etiqueta, ListasFijas lista, int offset = 0,
                        const char *primera = "", int lineas = 0, const char *pagina = "")
{
    return {.campo = campo,
            .etiqueta = etiqueta,
            .tipo = CtlTabla::Lista,
            .lista = lista,
            .offset = offset,
            .primera = primera,
            .pagina = pagina,
            .lineas = lineas};
}

// The savings and loan types: the common columns, the active flag, the concepts, what is done at
// hiring and at settlement, the rates and (savings) the loan type.
std::vector<CampoTabla> edicionAhorroPrestamo(bool ahorro)
{
    // The page names used here are the same strings that the cdsTAhorro and cdsTPresta rows list
    // in paginas, so renaming a page means changing both places.
    std::vector<CampoTabla> c = edicionCodigoMas({{"TB_ACTIVO", "Activo:", CtlTabla::Check}});
    const char *generales = "Generales";
    c.push_back({.campo = "TB_CONCEPT",
                 .etiqueta = "Concepto Deducción:",
                 .tipo = CtlTabla::Lookup,
                 .lookup = "cdsConceptos",
                 .pagina = generales,
                 .filtro = "CO_NUMERO < 1000"});
    c.push_back({.campo = "TB_RELATIV",
                 .etiqueta = "Concepto Relativo:",
                 .tipo = CtlTabla::Lookup,
                 .lookup = "cdsConceptos",
                 .pagina = generales,
                 .filtro = "CO_NUMERO < 1000"});
    c.push_back(edicionLista("TB_ALTA", "En Alta:", ListasFijas::lfAltaAhorroPrestamo, 0, "", 0, generales));
    c.push_back(
        edicionLista("TB_LIQUIDA", "En Liquidación:", ListasFijas::lfTipoAhorro, 0, "", 0, generales));
    // The loan types use this function with ahorro false, so their dialog gets no field that
    // points back at their own table.
    if (ahorro) {
        c.push_back({.campo = "TB_PRESTA",
                     .etiqueta = "Préstamo:",
                     .tipo = CtlTabla::Lookup,
                     .lookup = "cdsTPresta",
                     .pagina = generales});
    }
    for (const auto &[campo, etiqueta] :
         {std::pair{"TB_TASA1", "Tasa #1:"}, std::pair{"TB_TASA2", "Tasa #2:"},
          std::pair{"TB_TASA3", "Tasa #3:"}}) {
        c.push_back({.campo = campo,
                     .etiqueta = etiqueta,
                     .tipo = CtlTabla::Numero,
                     .mascara = MascaraNumerica::mnTasa,
                     .pagina = "Parámetros",
                     .grupo = " Tasas de Interés"});
    }
    return c;
}

// The IMSS quota rates: the start date, then one grid row per contribution branch with its limit
// (in multiples of the reference wage) and its employer and employee rates.
std::vector<CampoTabla> edicionCuotasImss()
{
    std::vector<CampoTabla> c = {{"SS_INICIAL", "Fecha de Vigencia:", CtlTabla::Fecha}};
    // An empty column name marks a rate the branch does not have. It has to be an empty string and
    // not a null pointer, because the loop below reads its first character.
    const struct
    {
        const char *etiqueta;
        const char *limite;
        const char *patron;
        const char *empleado;
    } ramas[] = {{"Límite Ingresos( Art. 106 ):", "SS_MAXIMO", "", ""},
                 {"EYM: Couta Fija Especie( 106 - I ):", "SS_L_A1061", "SS_P_A1061", ""},
                 {"EYM: Excedente Especie ( 106 - II):", "SS_L_A1062", "SS_P_A1062", "SS_O_A1062"},
                 {"EYM: Prestaciones Dinero ( 107 ):", "SS_L_A107", "SS_P_A107", "SS_O_A107"},
                 {"EYM: Gastos Médicos ( 25):", "SS_L_A25", "SS_P_A25", "SS_O_A25"},
                 {"Retiro ( Art. 168 - I ):", "SS_L_SAR", "SS_P_SAR", ""},
                 {"Guarderías ( Art. 211 ):", "SS_L_GUARD", "SS_P_GUARD", ""},
                 {"Riesgos de Trabajo ( Art. 71):", "SS_L_RT", "", ""},
                 {"Invalidez y Vida (Art. 147 ):", "SS_L_IV", "SS_P_IV", "SS_O_IV"},
                 {"Cesantía y Vejez ( Art. 168 - II):", "SS_L_CV", "SS_P_CV", "SS_O_CV"},
                 {"INFONAVIT:", "SS_L_INFO", "SS_P_INFO", ""}};
    // The limit goes first and carries the row's label; the rates after it have an empty label and
    // differ in columna. Columns 1, 2 and 3 line up with the Límite, Patrón and Empleado of the
    // cdsLeyIMSS row.
    for (const auto &r : ramas) {
        c.push_back({.campo = r.limite,
                     .etiqueta = r.etiqueta,
                     .tipo = CtlTabla::Numero,
                     .mascara = MascaraNumerica::mnVecesSMGDF,
                     .columna = 1});
        const char *const tasas[] = {r.patron, r.empleado};
        // The column comes from the index, so a missing rate shifts nothing: i = 0 is column 2 and
        // i = 1 is column 3. INFONAVIT yields its limit and SS_P_INFO in column 2, while Riesgos
        // de Trabajo yields just its limit. In total there are 11 limits, 9 employer and 5
        // employee rates, 26 fields with the date.
        for (int i = 0; i < 2; ++i) {
            if (*tasas[i] != '\0') {
                c.push_back({.campo = tasas[i],
                             .etiqueta = "",
                             .tipo = CtlTabla::Numero,
                             .mascara = MascaraNumerica::mnTasa,
                             .columna = 2 + i});
            }
        }
    }
    return c;
}

// The dialogs with columns of their own, with a confidentiality selector or with rules.
// The dialogs with columns of their own, with a confidentiality selector or with rules; the
// number, rights and (unless a row says otherwise) help topic come from the table's descriptor.
std::vector<ConfigEdicionTabla> edicionPropias(DmTablas &dm)
{
    // Built anew at each call, so configEdicionTabla can move a row out of it. The first row with
    // the wanted dataSet wins, so a data set belongs here once. Designated initializers have to
    // follow the members' declaration order, for example alto, confidencialidad, reglas, paginas.
    std::vector<ConfigEdicionTabla> c;
    c.push_back(
        {.dataSet = "cdsMovKardex",
         .caption = "Tipo de Movimiento de Kardex",
         .campos = edicionCodigoMas({{"TB_NIVEL", "Nivel:", CtlTabla::Numero, MascaraNumerica::mnDias},
                                     {"TB_SISTEMA", "Sistema:", CtlTabla::CheckFijo}}),
         .alto = 300,
         .reglas = reglasCodigoSistema});
    c.push_back(
        {.dataSet = "cdsIncidencias",
         .caption = "Incidencias",
         .campos = edicionCodigoMas(
             {edicionLista("TB_INCIDEN", "Tipo Incidencia:", ListasFijas::lfIncidencias),
              edicionLista("TB_INCAPA", "Tipo Incapacidad:", ListasFijas::lfIncidenciaIncapacidad),
              edicionLista("TB_PERMISO", "Clase de Permiso:", ListasFijas::lfTipoPermiso, -1, "< Todos >"),
              {"TB_SISTEMA", "Sistema:", CtlTabla::CheckFijo}}),
         .alto = 360,
         .reglas = reglasIncidencias});
    c.push_back(
        {.dataSet = "cdsMotTool",
         .caption = "Motivo de Devolución de Herramienta",
         .campos = edicionCodigoMas({edicionLista("TB_TIPO", "Descuento:", ListasFijas::lfMotTools, 0, "", 3),
                                     {.campo = "TB_PRESTA",
                                      .etiqueta = "Tipo Préstamo:",
                                      .tipo = CtlTabla::Lookup,
                                      .lookup = "cdsTPresta"}}),
         .alto = 300,
         .reglas = reglasMotTool});
    // A row without a caption keeps the member's default, since configEdicionTabla fills in none
    // from the descriptor.
    c.push_back(
        {.dataSet = "cdsEstudios",
         .campos = edicionCodigoMas({edicionLista("TB_TIPO", "Tipo:", ListasFijas::lfEstudios, 0, "", 9)}),
         .alto = 275});
    c.push_back({.dataSet = "cdsMotAuto",
                 .campos = edicionCodigoMas({edicionLista(
                     "TB_TIPO", "Tipo Autorización:", ListasFijas::lfAutorizaChecadas, -1, "<Todos>")}),
                 .alto = 275});
    c.push_back({.dataSet = "cdsBancos",
                 .caption = "Banco",
                 .campos = edicionCodigoMas(
                     {{"TB_NOMBRE", "Nombre:"},
                      {"TB_SAT_BAN", "Número SAT:", CtlTabla::Numero, MascaraNumerica::mnEmpleado},
                      {"TB_ACTIVO", "Activo:", CtlTabla::Check}}),
                 .alto = 320});
    // The help topics of the contract and working-day types' dialogs are none of the screen's.
    const struct
    {
        const char *dataSet;
        const char *caption;
        // Unset for cdsTipoContratoSat, which therefore takes the descriptor's topic; a 0 counts
        // as set and is kept.
        std::optional<int> ayuda = {};
    } sat[] = {{.dataSet = "cdsTipoContratoSat", .caption = "Tipo de Contrato SAT"},
               {.dataSet = "cdsTipoJornadaSat", .caption = "Tipo de Jornada SAT", .ayuda = 0},
               {.dataSet = "cdsRiesgosPuestoSat", .caption = "Riesgo de Puesto SAT", .ayuda = 0}};
    for (const auto &t : sat) {
        c.push_back({.dataSet = t.dataSet,
                     .caption = t.caption,
                     .ayuda = t.ayuda,
                     .campos = edicionCodigoMas(
                         {{"TB_COD_SAT", "Código SAT:"}, {"TB_ACTIVO", " Activo:", CtlTabla::Check}}),
                     .alto = 300});
    }
    c.push_back(
        {.dataSet = "cdsTNacComp",
         .caption = "Competencia Nacional",
         .campos =
             {{"TN_CODIGO", "Código:", CtlTabla::Codigo},
              {"TN_TITULO", "Título:"},
              {"TN_COMITE", "Comité:"},
              {"TN_PROPOSI", "Propósito:", CtlTabla::Memo},
              {"TN_FEC_APR", "Fecha Aprobación:", CtlTabla::Fecha},
              {"TN_NIVEL", "Nivel:", CtlTabla::Mayusculas},
              {.campo = "TN_ACT_NIV", .etiqueta = "", .tipo = CtlTabla::Memo, .pagina = "Actividades Nivel"},
              {.campo = "TN_PERFIL", .etiqueta = "", .tipo = CtlTabla::Memo, .pagina = "Perfil"},
              {.campo = "TN_CR_EVA",
               .etiqueta = "",
               .tipo = CtlTabla::Memo,
               .pagina = "Criterios Evaluación"},
              {.campo = "TN_AC_COMP",
               .etiqueta = "",
               .tipo = CtlTabla::Memo,
               .pagina = "Actividades Competentes"}},
         .alto = 520,
         .ancho = 640});
    c.push_back({.dataSet = "cdsLeyIMSS",
                 .caption = "Cuotas de IMSS",
                 .campos = edicionCuotasImss(),
                 .alto = 480,
                 .ancho = 600,
                 .columnas = {"Límite", "Patrón", "Empleado"},
                 .nota =
                     "A partir del 1 de Enero de 2017 los valores de las cuotas capturadas de IMSS se "
                     "mantienen. Pero el valor de referencia en SMGDF se remplaza por el valor de la unidad "
                     "de medida y actualización (UMA) publicada a la fecha del cálculo."});
    // reglas receives just the form, so rules that also need the module are wrapped in a lambda.
    // It captures dm by reference, which is one more reason for the form not to outlive the
    // module.
    c.push_back({.dataSet = "cdsTAhorro",
                 .caption = "Tipo de Ahorro",
                 .campos = edicionAhorroPrestamo(true),
                 .alto = 470,
                 .confidencialidad = ConfidencialidadTabla::Pagina,
                 .reglas = [&dm](EditaTabla &forma) { reglasTipoAhorro(forma, dm); },
                 .paginas = {"Generales", "Parámetros"}});
    c.push_back({.dataSet = "cdsTPresta",
                 .caption = "Tipo de Prestamo",
                 .campos = edicionAhorroPrestamo(false),
                 .alto = 440,
                 .confidencialidad = ConfidencialidadTabla::Pagina,
                 .paginas = {"Generales", "Parámetros"}});
    c.push_back({.dataSet = "cdsEstado",
                 .campos = edicionCodigoMas({{"TB_CURP", "Clave CURP:", CtlTabla::Mayusculas},
                                             {"TB_STPS", "Clave STPS:", CtlTabla::Mayusculas}}),
                 .alto = 400,
                 .confidencialidad = ConfidencialidadTabla::Grupo});
    c.push_back(
        {.dataSet = "cdsColonia",
         .campos = edicionCodigoMas(
             {{"TB_CODPOST", "Código Postal:"}, {"TB_CLINICA", "Clínica:"}, {"TB_ZONA", "Zona Ciudad:"}}),
         .alto = 420,
         .confidencialidad = ConfidencialidadTabla::Grupo});
    // The nine levels share one shape here; what sets the supervisors' level apart is added by
    // abreEdicionTabla when the form is built.
    for (const char *nivel : {"cdsNivel1", "cdsNivel2", "cdsNivel3", "cdsNivel4", "cdsNivel5", "cdsNivel6",
                              "cdsNivel7", "cdsNivel8", "cdsNivel9"}) {
        c.push_back({.dataSet = nivel,
                     .campos = edicionCodigoMas({{"TB_SUB_CTA", "Subcuenta:", TipoControlTabla::Texto},
                                                 {"TB_ACTIVO", "Activo:", TipoControlTabla::Check}}),
                     .alto = 422,
                     .importa = true,
                     .confidencialidad = ConfidencialidadTabla::Grupo});
    }
    c.push_back(
        {.dataSet = "cdsMotivoBaja",
         .campos = edicionCodigoMas({edicionLista("TB_IMSS", "Motivo IMSS:", ListasFijas::lfMotivoBaja)}),
         .alto = 275});
    c.push_back({.dataSet = "cdsMunicipios",
                 .caption = "Municipio",
                 .campos = edicionCodigoMas(
                     {{.campo = "TB_ENTIDAD",
                       .etiqueta = "Estado:",
                       .tipo = TipoControlTabla::Lookup,
                       .lookup = "cdsEstado"},
                      {"TB_STPS", "STPS:", TipoControlTabla::Numero, MascaraNumerica::mnDias}}),
                 .alto = 275,
                 .reglas = [&dm](EditaTabla &forma) { reglasMunicipios(forma, dm); }});
    c.push_back({.dataSet = "cdsMonedas",
                 .caption = "Monedas",
                 .campos = edicionCodigoMas(
                     {{"TB_VALOR", "Valor:", TipoControlTabla::Numero, MascaraNumerica::mnPesosDiario}})});
    c.push_back(
        {.dataSet = "cdsSalMin",
         .caption = "Salarios Mínimos",
         .campos = {{"SM_FEC_INI", "Fecha de Vigencia:", TipoControlTabla::Fecha},
                    {"SM_ZONA_A", "Zona \"A\":", TipoControlTabla::Numero, MascaraNumerica::mnPesosDiario},
                    {"SM_ZONA_B", "Zona \"B\":", TipoControlTabla::Numero, MascaraNumerica::mnPesosDiario},
                    {"SM_ZONA_C", "Zona \"C\":", TipoControlTabla::Numero, MascaraNumerica::mnPesosDiario}}});
    c.push_back({.dataSet = "cdsGradosRiesgo",
                 .caption = "Grados de Riesgo",
                 .campos = {{"RI_CLASE", "Clase:", TipoControlTabla::Numero, MascaraNumerica::mnDias},
                            {"RI_GRADO", "Grado:", TipoControlTabla::Numero, MascaraNumerica::mnDias},
                            {"RI_INDICE", "Indice:", TipoControlTabla::Numero, MascaraNumerica::mnEmpleado},
                            {"RI_PRIMA", "Prima:", TipoControlTabla::Numero, MascaraNumerica::mnTasa}}});
    c.push_back({.dataSet = "cdsTipoCambio",
                 .caption = "Tipos de Cambio",
                 .campos = {{"TC_FEC_INI", "Fecha Inicial:", TipoControlTabla::Fecha},
                            {"TC_MONTO", "Monto:", TipoControlTabla::Numero, MascaraNumerica::mnMillares4},
                            {"TC_NUMERO", "Número:", TipoControlTabla::Numero, MascaraNumerica::mnHoras},
                            {"TC_TEXTO", "Comentario:", TipoControlTabla::Texto}}});
    c.push_back(
        {.dataSet = "cdsUma",
         .caption = "Unidad de Medida y Actualización",
         .campos = {{"UM_FEC_INI", "Fecha de Vigencia:", TipoControlTabla::Fecha},
                    {"UM_VALOR", "Valor Diario:", TipoControlTabla::Numero, MascaraNumerica::mnPesosDiario},
                    {"UM_VALOR_MENSUAL", "Valor Mensual:", TipoControlTabla::SoloLectura,
                     MascaraNumerica::mnPesosDiario},
                    {"UM_VALOR_ANUAL", "Valor Anual:", TipoControlTabla::SoloLectura,
                     MascaraNumerica::mnPesosDiario},
                    {"UM_FDESC", "Factor de Descuento:", TipoControlTabla::Numero,
                     MascaraNumerica::mnPesosDiario}}});
    return c;
}

// An entry turns null when its form is deleted elsewhere, and the next opening then builds a new
// one. The key is just the table number: a live form is reused whatever DmTablas is passed, so the
// map has to be emptied before another module takes over.
std::map<int, QPointer<BaseEdicion>> &edicionFormas()
{
    static std::map<int, QPointer<BaseEdicion>> formas;
    return formas;
}

} // namespace

// Gives nullopt for a number without a descriptor, for one whose descriptor has an empty clase and
// for table 4. Table 36 is not excluded here; abreEdicionTabla picks its dialog before asking for
// a config.
std::optional<ConfigEdicionTabla> configEdicionTabla(DmTablas &dm, int tabla, const OtrosLookups &otros)
{
    const DescriptorTabla *t = nullptr;
    for (const DescriptorTabla &d : descriptoresTablas()) {
        if (d.numero == tabla && *d.clase != '\0') {
            t = &d;
            break;
        }
    }
    // The numeric tables have a dialog of their own.
    if (t == nullptr || tabla == 4) {
        return std::nullopt;
    }
    // A matching row of edicionPropias replaces the whole config, not just its fields. That is why
    // the number, rights, help topic and sources are filled in after the search: set earlier, they
    // would be overwritten.
    ConfigEdicionTabla config{.dataSet = t->dataSet, .campos = edicionCodigo()};
    for (ConfigEdicionTabla &p : edicionPropias(dm)) {
        if (std::string_view(p.dataSet) == t->dataSet) {
            config = std::move(p);
            break;
        }
    }
    config.tabla = t->numero;
    config.derecho = t->derecho;
    if (!config.ayuda) {
        config.ayuda = t->ayuda;
    }
    config.fuente = [&dm](const QString &dataSet) { return dm.dataSet(dataSet); };
    // The module's own lookups come first, and otros is asked for a name the module does not have;
    // with no otros the result is null. otros is captured by copy because the form outlives this
    // call, while dm is held by reference and has to outlive the form.
    config.lookups = [&dm, otros](const QString &dataSet) {
        VelaLookupDataSet *lookup = dm.lookup(dataSet);
        return lookup == nullptr && otros ? otros(dataSet) : lookup;
    };
    const ContextoTablas &contexto = dm.contexto();
    config.fuenteConfidencialidad = {.valores = contexto.valoresConfidencialidad,
                                     .selecciona = contexto.seleccionaConfidencialidad,
                                     .confidencialidad = contexto.confidencialidad};
    return config;
}

// Builds the form on the first opening and shows the same one later, except for tables 18 to 26,
// which are rebuilt each time. A number with no dialog does nothing.
void abreEdicionTabla(DmTablas &dm, int tabla, const OtrosLookups &otros)
{
    // The [] adds a null entry for a number not seen before. std::map keeps references valid while
    // other entries are added, so forma still holds if another table's dialog is opened from this
    // one; its own entry has to stay until the function ends.
    QPointer<BaseEdicion> &forma = edicionFormas()[tabla];
    if (forma.isNull()) {
        if (tabla == 4) {
            forma = new EditaNumerica(dm);
        } else if (tabla == 36) {
            forma = new EditaTArt80(dm);
        } else if (std::optional<ConfigEdicionTabla> config = configEdicionTabla(dm, tabla, otros)) {
            // tabla - 17 turns 18 to 26 into levels 1 to 9: with the level setting at "3" and
            // enrolment at "S", table 20 gets the user field and table 21 does not. An empty or
            // non-numeric level gives 0 from toInt and matches none. The height grows from the
            // level row's 422 to 443 for the added field.
            if (tabla >= 18 && tabla <= 26 && dm.contexto().global &&
                dm.contexto().global(DmTablas::kGlobalNivelSupervisores).toInt() == tabla - 17 &&
                dm.contexto().global(DmTablas::kGlobalEnrolamientoSupervisores) == QLatin1String("S")) {
                config->campos.push_back(
                    {"US_CODIGO", "Usuario:", TipoControlTabla::SoloLectura, MascaraNumerica::mnEmpleado});
                config->alto = 443;
            }
            forma = new EditaTabla(std::move(*config));
        } else {
            // Removes the null entry added above. forma refers to that entry and dangles from here
            // on, so the function has to return at once.
            edicionFormas().erase(tabla);
            return;
        }
        registraFormaDeAplicacion(forma.data());
    }
    ejecutaModal(*forma);
    // The supervisor settings are read when the form is built, so a level's form is dropped after
    // use and the next opening reads them again. Deleting it leaves a null entry in the map, and
    // if the form is already gone the delete does nothing.
    if (tabla >= 18 && tabla <= 26) {
        delete forma.data();
    }
}

// Uses find so that asking adds no entry. Gives nullptr for a table not opened yet, for a form
// already deleted, as a level's is after closing, and for a form that is not an EditaTabla. The
// caller must not delete the result, which stays in use for later openings.
EditaTabla *edicionTabla(int tabla)
{
    const auto it = edicionFormas().find(tabla);
    return it == edicionFormas().end() ? nullptr : qobject_cast<EditaTabla *>(it->second.data());
}

void instalaEdicionTablas(DmTablas &dm, OtrosLookups otros)
{
    // The callback is stored in dm itself, so the reference it captures lasts as long as it does.
    // Installing again replaces the callback, but forms already built keep the lookups they had.
    dm.abreEdicion = [&dm, otros = std::move(otros)](int tabla) { abreEdicionTabla(dm, tabla, otros); };
}

// Must not run while one of these dialogs is open, since abreEdicionTabla still holds a reference
// to its entry. Null entries are harmless to delete, and a second call finds an empty map.
void liberaEdicionTablas()
{
    for (auto &[tabla, forma] : edicionFormas()) {
        delete forma.data();
    }
    edicionFormas().clear();
}

} // namespace cardo
