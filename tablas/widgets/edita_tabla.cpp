/*
 * Describes the edit dialogs of the lookup tables as data and builds them with one class. A table
 * number selects a configuration from a list made once; the EditaTabla constructor turns its
 * fields into controls, and conectaDatos later binds these to the data set. Controls are recorded
 * under their field names, which is how binding, table rules and the enabling of fields find them
 * again. abreEdicionTabla is the way in: it finds or makes the dialog in a map shared by number
 * and runs it modally. The numeric table and its periods take a separate path there.
 */
#include "tablas/widgets/edita_tabla.h"

#include "catalogos/dm_catalogos.h"
#include "foundation/error.h"
#include "foundation/vela_lookup_data_set.h"
#include "tablas/dm_tablas.h"
#include "tablas/widgets/check_tabla.h"
#include "tablas/widgets/edita_numerica.h"
#include "tablas/widgets/importa_sub_cuentas.h"
#include "tablas/widgets/memo_tabla.h"
#include "tablas/widgets/reglas_edicion_tabla.h"
#include "tablas/widgets/selector_confidencialidad.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_fecha.h"
#include "ui/data/vela_db_key_combo.h"
#include "ui/data/vela_db_key_lookup.h"
#include "ui/data/vela_db_numero.h"
#include "ui/forms/barra_edicion.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QValidator>

#include <map>

namespace cardo {

namespace {

// The order here is the order on screen, and the first field is also the first control to get the
// focus.
std::vector<CampoTabla> edicionCodigo()
{
    return {{"TB_CODIGO", "Código:", TipoControlTabla::Codigo},
            {"TB_ELEMENT", "Descripción:", TipoControlTabla::Texto},
            {"TB_INGLES", "Inglés:", TipoControlTabla::Texto},
            {"TB_NUMERO", "Número:", TipoControlTabla::Numero},
            {"TB_TEXTO", "Texto:", TipoControlTabla::Texto}};
}

// The extra fields go after the five common ones, so the code stays first in the dialog.
std::vector<CampoTabla> edicionCodigoMas(std::vector<CampoTabla> extra)
{
    std::vector<CampoTabla> c = edicionCodigo();
    c.insert(c.end(), extra.begin(), extra.end());
    return c;
}

using CtlTabla = TipoControlTabla;

// Shortens the entry of a fixed list field. The configuration keeps bare character pointers, so
// callers must pass text that outlives it, such as literals.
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
    std::vector<CampoTabla> c = edicionCodigoMas({{"TB_ACTIVO", "Activo:", CtlTabla::Check}});
    // A pointer to a literal, which stays valid in the returned fields after this function ends.
    const char *generales = "Generales";
    // The concepts are not a table of this module; conectaDatos falls back to the catalogs module
    // for them. The filter limits the choice to concept numbers below 1000.
    c.push_back({.campo = "TB_CONCEPT", .etiqueta = "Concepto Deducción:", .tipo = CtlTabla::Lookup,
                 .lookup = "cdsConceptos", .pagina = generales, .filtro = "CO_NUMERO < 1000"});
    c.push_back({.campo = "TB_RELATIV", .etiqueta = "Concepto Relativo:", .tipo = CtlTabla::Lookup,
                 .lookup = "cdsConceptos", .pagina = generales, .filtro = "CO_NUMERO < 1000"});
    c.push_back(edicionLista("TB_ALTA", "En Alta:", ListasFijas::lfAltaAhorroPrestamo, 0, "", 0, generales));
    c.push_back(edicionLista("TB_LIQUIDA", "En Liquidación:", ListasFijas::lfTipoAhorro, 0, "", 0, generales));
    // Only a savings type refers to a loan type; for loans the row is left out, and the fields
    // around it keep their order.
    if (ahorro) {
        c.push_back({.campo = "TB_PRESTA", .etiqueta = "Préstamo:", .tipo = CtlTabla::Lookup, .lookup = "cdsTPresta",
                     .pagina = generales});
    }
    // The three rates follow one another with the same page and group title, so the constructor
    // puts them into a single group box.
    for (const auto &[campo, etiqueta] : {std::pair{"TB_TASA1", "Tasa #1:"}, std::pair{"TB_TASA2", "Tasa #2:"},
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
    // The date has no column, so it goes into the form above the grid; the fields that follow are
    // grid cells.
    std::vector<CampoTabla> c = {{"SS_INICIAL", "Fecha de Vigencia:", CtlTabla::Fecha}};
    // An empty column name means that the branch has no such rate. "Retiro" has a limit and an
    // employer rate but no employee rate, and "Riesgos de Trabajo" has only its limit.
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
    for (const auto &r : ramas) {
        // The limit carries the label of the branch, and a label is what starts a new grid row. It
        // must therefore come before the rates of its branch.
        c.push_back({.campo = r.limite,
                     .etiqueta = r.etiqueta,
                     .tipo = CtlTabla::Numero,
                     .mascara = MascaraNumerica::mnVecesSMGDF,
                     .columna = 1});
        const char *const tasas[] = {r.patron, r.empleado};
        for (int i = 0; i < 2; ++i) {
            // A rate that does not exist gets no control, so its cell stays blank and the others
            // keep their columns.
            if (*tasas[i] != '\0') {
                // With i = 0 the employer rate goes to column 2 and with i = 1 the employee rate
                // to column 3, under the headings "Patrón" and "Empleado". The empty label keeps
                // both on the row of the limit.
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
void edicionAgregaPropias(std::vector<ConfigEdicionTabla> &c)
{
    c.push_back({.tabla = 17,
                 .dataSet = "cdsMovKardex",
                 .caption = "Tipo de Movimiento de Kardex",
                 .derecho = 188,
                 .ayuda = 70741,
                 .campos = edicionCodigoMas({{"TB_NIVEL", "Nivel:", CtlTabla::Numero, MascaraNumerica::mnDias},
                                             {"TB_SISTEMA", "Sistema:", CtlTabla::CheckFijo}}),
                 .alto = 300,
                 .reglas = reglasCodigoSistema});
    c.push_back(
        {.tabla = 27,
         .dataSet = "cdsIncidencias",
         .caption = "Incidencias",
         .derecho = 190,
         .ayuda = 70743,
         .campos = edicionCodigoMas(
             {edicionLista("TB_INCIDEN", "Tipo Incidencia:", ListasFijas::lfIncidencias),
              edicionLista("TB_INCAPA", "Tipo Incapacidad:", ListasFijas::lfIncidenciaIncapacidad),
              edicionLista("TB_PERMISO", "Clase de Permiso:", ListasFijas::lfTipoPermiso, -1, "< Todos >"),
              {"TB_SISTEMA", "Sistema:", CtlTabla::CheckFijo}}),
         .alto = 360,
         .reglas = reglasIncidencias});
    // The last number of the list entry is how many lines the open list shows, here 3.
    c.push_back({.tabla = 34,
                 .dataSet = "cdsMotTool",
                 .caption = "Motivo de Devolución de Herramienta",
                 .derecho = 286,
                 .ayuda = 60665,
                 .campos = edicionCodigoMas(
                     {edicionLista("TB_TIPO", "Descuento:", ListasFijas::lfMotTools, 0, "", 3),
                      {.campo = "TB_PRESTA", .etiqueta = "Tipo Préstamo:", .tipo = CtlTabla::Lookup,
                       .lookup = "cdsTPresta"}}),
                 .alto = 300,
                 .reglas = reglasMotTool});
    // With no caption given, the window takes its title from the lookup name of the data set in
    // conectaDatos.
    c.push_back({.tabla = 16,
                 .dataSet = "cdsEstudios",
                 .derecho = 169,
                 .ayuda = 70714,
                 .campos = edicionCodigoMas({edicionLista("TB_TIPO", "Tipo:", ListasFijas::lfEstudios, 0, "", 9)}),
                 .alto = 275});
    c.push_back({.tabla = 31,
                 .dataSet = "cdsMotAuto",
                 .derecho = 266,
                 .ayuda = 70745,
                 .campos = edicionCodigoMas({edicionLista("TB_TIPO", "Tipo Autorización:",
                                                          ListasFijas::lfAutorizaChecadas, -1, "<Todos>")}),
                 .alto = 275});
    c.push_back({.tabla = 59,
                 .dataSet = "cdsBancos",
                 .caption = "Banco",
                 .derecho = 715,
                 .ayuda = 10139,
                 .campos = edicionCodigoMas({{"TB_NOMBRE", "Nombre:"},
                                             {"TB_SAT_BAN", "Número SAT:", CtlTabla::Numero, MascaraNumerica::mnEmpleado},
                                             {"TB_ACTIVO", "Activo:", CtlTabla::Check}}),
                 .alto = 320});
    const struct
    {
        int tabla;
        const char *dataSet;
        const char *caption;
        int derecho;
        int ayuda;
    } sat[] = {{60, "cdsTipoContratoSat", "Tipo de Contrato SAT", 728, 70077},
               {61, "cdsTipoJornadaSat", "Tipo de Jornada SAT", 729, 0},
               {62, "cdsRiesgosPuestoSat", "Riesgo de Puesto SAT", 730, 0}};
    // The three tables differ only in the values of the rows above, so a column added here appears
    // in all of them.
    for (const auto &t : sat) {
        c.push_back({.tabla = t.tabla,
                     .dataSet = t.dataSet,
                     .caption = t.caption,
                     .derecho = t.derecho,
                     .ayuda = t.ayuda,
                     .campos = edicionCodigoMas({{"TB_COD_SAT", "Código SAT:"}, {"TB_ACTIVO", " Activo:", CtlTabla::Check}}),
                     .alto = 300});
    }
    // The columns have their own prefix, so the common five are not used. Each of the last four
    // memos names its own page, and the tabs come in this order because no page list is given.
    c.push_back({.tabla = 58,
                 .dataSet = "cdsTNacComp",
                 .caption = "Competencia Nacional",
                 .derecho = 699,
                 .ayuda = 497000,
                 .campos = {{"TN_CODIGO", "Código:", CtlTabla::Codigo},
                            {"TN_TITULO", "Título:"},
                            {"TN_COMITE", "Comité:"},
                            {"TN_PROPOSI", "Propósito:", CtlTabla::Memo},
                            {"TN_FEC_APR", "Fecha Aprobación:", CtlTabla::Fecha},
                            {"TN_NIVEL", "Nivel:", CtlTabla::Mayusculas},
                            {.campo = "TN_ACT_NIV", .etiqueta = "", .tipo = CtlTabla::Memo, .pagina = "Actividades Nivel"},
                            {.campo = "TN_PERFIL", .etiqueta = "", .tipo = CtlTabla::Memo, .pagina = "Perfil"},
                            {.campo = "TN_CR_EVA", .etiqueta = "", .tipo = CtlTabla::Memo, .pagina = "Criterios Evaluación"},
                            {.campo = "TN_AC_COMP",
                             .etiqueta = "",
                             .tipo = CtlTabla::Memo,
                             .pagina = "Actividades Competentes"}},
                 .alto = 520,
                 .ancho = 640});
    // The three headings stand over grid columns 1 to 3, matching the column numbers set in
    // edicionCuotasImss; column 0 holds the branch labels.
    c.push_back({.tabla = 3,
                 .dataSet = "cdsLeyIMSS",
                 .caption = "Cuotas de IMSS",
                 .derecho = 198,
                 .ayuda = 70762,
                 .campos = edicionCuotasImss(),
                 .alto = 480,
                 .ancho = 600,
                 .columnas = {"Límite", "Patrón", "Empleado"},
                 .nota = "A partir del 1 de Enero de 2017 los valores de las cuotas capturadas de IMSS se "
                         "mantienen. Pero el valor de referencia en SMGDF se remplaza por el valor de la unidad "
                         "de medida y actualización (UMA) publicada a la fecha del cálculo."});
    // Listing the pages fixes the tab order before any field is placed. The confidentiality page
    // is added after them, as the third tab.
    c.push_back({.tabla = 29,
                 .dataSet = "cdsTAhorro",
                 .caption = "Tipo de Ahorro",
                 .derecho = 193,
                 .ayuda = 70751,
                 .campos = edicionAhorroPrestamo(true),
                 .alto = 470,
                 .confidencialidad = ConfidencialidadTabla::Pagina,
                 .reglas = reglasTipoAhorro,
                 .paginas = {"Generales", "Parámetros"}});
    c.push_back({.tabla = 30,
                 .dataSet = "cdsTPresta",
                 .caption = "Tipo de Prestamo",
                 .derecho = 194,
                 .ayuda = 70752,
                 .campos = edicionAhorroPrestamo(false),
                 .alto = 440,
                 .confidencialidad = ConfidencialidadTabla::Pagina,
                 .paginas = {"Generales", "Parámetros"}});
    // Here the confidentiality selector is a box below the fields, not a page of its own.
    c.push_back({.tabla = 14,
                 .dataSet = "cdsEstado",
                 .derecho = 171,
                 .ayuda = 70716,
                 .campos = edicionCodigoMas(
                     {{"TB_CURP", "Clave CURP:", CtlTabla::Mayusculas}, {"TB_STPS", "Clave STPS:", CtlTabla::Mayusculas}}),
                 .alto = 400,
                 .confidencialidad = ConfidencialidadTabla::Grupo});
    c.push_back({.tabla = 37,
                 .dataSet = "cdsColonia",
                 .derecho = 422,
                 .ayuda = 140000,
                 .campos = edicionCodigoMas({{"TB_CODPOST", "Código Postal:"},
                                             {"TB_CLINICA", "Clínica:"},
                                             {"TB_ZONA", "Zona Ciudad:"}}),
                 .alto = 420,
                 .confidencialidad = ConfidencialidadTabla::Grupo});
}

// Builds the whole list: first the plain code tables, then those with a few extra columns, and
// last the ones from edicionAgregaPropias. configuracion() returns the first match, so a number
// must not appear twice.
std::vector<ConfigEdicionTabla> edicionCreaConfiguraciones()
{
    std::vector<ConfigEdicionTabla> c;
    // Members not named here keep their defaults, so these dialogs have no rules, pages or
    // confidentiality selector. The empty caption leaves the title to the data set.
    const auto lookup = [&c](int tabla, const char *ds, int derecho, int ayuda) {
        c.push_back({tabla, ds, "", derecho, ayuda, edicionCodigo()});
    };
    lookup(7, "cdsEstadoCivil", 166, 70711);
    lookup(6, "cdsHabitacion", 167, 70712);
    lookup(8, "cdsViveCon", 168, 70713);
    lookup(9, "cdsTransporte", 170, 70715);
    static const char *const extras[] = {"cdsExtra1", "cdsExtra2", "cdsExtra3", "cdsExtra4"};
    // Number and right advance together with the position: cdsExtra1 is table 10 with right 183,
    // and cdsExtra4 is table 13 with right 186.
    for (int i = 0; i < 4; ++i) {
        lookup(10 + i, extras[i], 183 + i, 70073);
    }
    static const char *const extras5[] = {"cdsExtra5",  "cdsExtra6",  "cdsExtra7",  "cdsExtra8",
                                          "cdsExtra9",  "cdsExtra10", "cdsExtra11", "cdsExtra12",
                                          "cdsExtra13", "cdsExtra14"};
    // The further extras take up a separate range: cdsExtra5 is table 38 with right 426, and
    // cdsExtra14 is table 47 with right 435.
    for (int i = 0; i < 10; ++i) {
        lookup(38 + i, extras5[i], 426 + i, 70073);
    }
    lookup(15, "cdsTipoCursos", 191, 70744);
    lookup(33, "cdsTallas", 285, 60664);
    lookup(35, "cdsClasifiCurso", 372, 60646);
    lookup(52, "cdsOcupaNac", 616, 418000);
    lookup(53, "cdsAreaTemCur", 617, 421000);
    lookup(55, "cdsMotivoTransfer", 632, 10020300);
    lookup(56, "cdsTCompetencias", 675, 489000);
    lookup(57, "cdsTPerfiles", 676, 490000);
    lookup(48, "cdsMotCheca", 613, 388000);
    static const char *const niveles[] = {"cdsNivel1", "cdsNivel2", "cdsNivel3", "cdsNivel4", "cdsNivel5",
                                          "cdsNivel6", "cdsNivel7", "cdsNivel8", "cdsNivel9"};
    // Org level n is table 17 + n, from 18 for cdsNivel1 to 26 for cdsNivel9. abreEdicionTabla
    // relies on this range to find the level of the supervisors.
    for (int i = 0; i < 9; ++i) {
        c.push_back({.tabla = 18 + i,
                     .dataSet = niveles[i],
                     .derecho = 173 + i,
                     .ayuda = 70072,
                     .campos = edicionCodigoMas({{"TB_SUB_CTA", "Subcuenta:", TipoControlTabla::Texto},
                                                 {"TB_ACTIVO", "Activo:", TipoControlTabla::Check}}),
                     .alto = 422,
                     .importa = true,
                     .confidencialidad = ConfidencialidadTabla::Grupo});
    }
    // The values are given by position: number, data set, caption, right, help topic, fields and
    // height.
    c.push_back(
        {28, "cdsMotivoBaja", "", 189, 70742,
         edicionCodigoMas({edicionLista("TB_IMSS", "Motivo IMSS:", ListasFijas::lfMotivoBaja)}),
         275});
    // The state is chosen from cdsEstado, the data set that table 14 edits.
    c.push_back({.tabla = 54,
                 .dataSet = "cdsMunicipios",
                 .caption = "Municipio",
                 .derecho = 619,
                 .ayuda = 416000,
                 .campos = edicionCodigoMas({{.campo = "TB_ENTIDAD",
                                    .etiqueta = "Estado:",
                                    .tipo = TipoControlTabla::Lookup,
                                    .lookup = "cdsEstado"},
                                   {"TB_STPS", "STPS:", TipoControlTabla::Numero, MascaraNumerica::mnDias}}),
                 .alto = 275,
                 .reglas = reglasMunicipios});
    c.push_back({32, "cdsMonedas", "Monedas", 195, 70753,
                 edicionCodigoMas(
                     {{"TB_VALOR", "Valor:", TipoControlTabla::Numero, MascaraNumerica::mnPesosDiario}})});
    c.push_back({2,
                 "cdsSalMin",
                 "Salarios Mínimos",
                 197,
                 70761,
                 {{"SM_FEC_INI", "Fecha de Vigencia:", TipoControlTabla::Fecha},
                  {"SM_ZONA_A", "Zona \"A\":", TipoControlTabla::Numero, MascaraNumerica::mnPesosDiario},
                  {"SM_ZONA_B", "Zona \"B\":", TipoControlTabla::Numero, MascaraNumerica::mnPesosDiario},
                  {"SM_ZONA_C", "Zona \"C\":", TipoControlTabla::Numero, MascaraNumerica::mnPesosDiario}}});
    c.push_back({5,
                 "cdsGradosRiesgo",
                 "Grados de Riesgo",
                 200,
                 70764,
                 {{"RI_CLASE", "Clase:", TipoControlTabla::Numero, MascaraNumerica::mnDias},
                  {"RI_GRADO", "Grado:", TipoControlTabla::Numero, MascaraNumerica::mnDias},
                  {"RI_INDICE", "Indice:", TipoControlTabla::Numero, MascaraNumerica::mnEmpleado},
                  {"RI_PRIMA", "Prima:", TipoControlTabla::Numero, MascaraNumerica::mnTasa}}});
    c.push_back({1,
                 "cdsTipoCambio",
                 "Tipos de Cambio",
                 267,
                 70765,
                 {{"TC_FEC_INI", "Fecha Inicial:", TipoControlTabla::Fecha},
                  {"TC_MONTO", "Monto:", TipoControlTabla::Numero, MascaraNumerica::mnMillares4},
                  {"TC_NUMERO", "Número:", TipoControlTabla::Numero, MascaraNumerica::mnHoras},
                  {"TC_TEXTO", "Comentario:", TipoControlTabla::Texto}}});
    // The monthly and annual values are shown but cannot be typed; the daily value and the
    // discount factor can.
    c.push_back(
        {63,
         "cdsUma",
         "Unidad de Medida y Actualización",
         731,
         70075,
         {{"UM_FEC_INI", "Fecha de Vigencia:", TipoControlTabla::Fecha},
          {"UM_VALOR", "Valor Diario:", TipoControlTabla::Numero, MascaraNumerica::mnPesosDiario},
          {"UM_VALOR_MENSUAL", "Valor Mensual:", TipoControlTabla::SoloLectura,
           MascaraNumerica::mnPesosDiario},
          {"UM_VALOR_ANUAL", "Valor Anual:", TipoControlTabla::SoloLectura, MascaraNumerica::mnPesosDiario},
          {"UM_FDESC", "Factor de Descuento:", TipoControlTabla::Numero, MascaraNumerica::mnPesosDiario}}});
    edicionAgregaPropias(c);
    return c;
}

// The list is built at the first call and not changed afterwards, so pointers into it stay valid.
// A dialog that needs other settings must work on a copy.
const std::vector<ConfigEdicionTabla> &edicionConfiguraciones()
{
    static const std::vector<ConfigEdicionTabla> todas = edicionCreaConfiguraciones();
    return todas;
}

// The dialogs made so far, by table number. QPointer turns null when a dialog is destroyed, so an
// entry may exist without a dialog and must be tested before use.
std::map<int, QPointer<EditaTabla>> &edicionFormas()
{
    static std::map<int, QPointer<EditaTabla>> formas;
    return formas;
}

} // namespace

// Codes are typed in upper case.
class MayusculasTabla final : public QValidator
{
public:
    using QValidator::QValidator;
    // Rewrites the text in place and accepts it, so lower case letters are changed instead of
    // refused.
    State validate(QString &input, int &) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

// Builds the dialog from its configuration, in the order of its fields: form rows, tab pages,
// group boxes and grid cells. No data set is attached yet. The rules run at the very end, since
// they need the finished controls.
EditaTabla::EditaTabla(const ConfigEdicionTabla &config, QWidget *parent)
    : BaseEdicion(parent)
    , m_config(config)
{
    setObjectName(QStringLiteral("EditaTabla%1").arg(config.tabla));
    setWindowTitle(*config.caption != '\0' ? QString::fromUtf8(config.caption)
                                           : QStringLiteral("Edición de Tablas"));
    setIndexDerechos(config.derecho);
    setProperty("helpCtx", config.ayuda);
    auto *vertical = new QVBoxLayout(areaEdicion());
    vertical->setContentsMargins(12, 8, 12, 8);
    auto *layout = new QFormLayout();
    layout->setVerticalSpacing(4);
    vertical->addLayout(layout);
    std::map<QString, QFormLayout *> formasPagina;
    // Returns the form of a page and makes the tab widget and the page when first asked for. A
    // dialog that never calls this has no tab widget, and m_paginas stays null.
    const auto formaDePagina = [&](const QString &titulo) {
        if (m_paginas == nullptr) {
            m_paginas = new QTabWidget(areaEdicion());
            m_paginas->setObjectName(QStringLiteral("Paginas"));
            vertical->addWidget(m_paginas, 1);
        }
        auto it = formasPagina.find(titulo);
        if (it == formasPagina.end()) {
            auto *hoja = new QWidget(m_paginas);
            hoja->setObjectName(titulo);
            auto *forma = new QFormLayout(hoja);
            forma->setContentsMargins(8, 8, 8, 8);
            forma->setVerticalSpacing(4);
            m_paginas->addTab(hoja, titulo);
            it = formasPagina.emplace(titulo, forma).first;
        }
        return it->second;
    };
    // Pages named in the configuration are made up front, so the tab order does not depend on
    // which field comes first.
    for (const char *p : config.paginas) {
        formaDePagina(QString::fromUtf8(p));
    }
    // The grid of the controls placed by column, made with its headings at its first cell.
    QGridLayout *rejilla = nullptr;
    int renglon = 0;
    // The group box the previous row went into, and the form it was in.
    QGroupBox *grupo = nullptr;
    QFormLayout *formaDelGrupo = nullptr;
    QFormLayout *dondeGrupo = nullptr;
    for (const CampoTabla &c : config.campos) {
        const QString campo = QString::fromLatin1(c.campo);
        // A column above 0 places the field in the grid; the loop then goes on to the next field,
        // so its page and group are not looked at.
        if (c.columna > 0) {
            if (rejilla == nullptr) {
                rejilla = new QGridLayout();
                rejilla->setObjectName(QStringLiteral("Rejilla"));
                rejilla->setHorizontalSpacing(8);
                rejilla->setVerticalSpacing(4);
                for (std::size_t i = 0; i < config.columnas.size(); ++i) {
                    auto *titulo = new QLabel(QString::fromUtf8(config.columnas[i]), areaEdicion());
                    titulo->setAlignment(Qt::AlignCenter);
                    // Headings fill row 0 from column 1 on, because column 0 is kept for the row
                    // labels.
                    rejilla->addWidget(titulo, 0, int(i) + 1);
                }
                rejilla->setColumnStretch(0, 1);
                vertical->addLayout(rejilla);
            }
            QWidget *control = creaControl(c, areaEdicion());
            control->setObjectName(campo);
            // A label begins a new row, and a cell without one joins the current row. The test for
            // row 0 makes the very first cell open row 1 even with no label, so it cannot land
            // among the headings.
            if (*c.etiqueta != '\0' || renglon == 0) {
                ++renglon;
                auto *etiqueta = new QLabel(QString::fromUtf8(c.etiqueta), areaEdicion());
                etiqueta->setBuddy(control);
                rejilla->addWidget(etiqueta, renglon, 0);
                m_etiquetas.emplace_back(campo, etiqueta);
            }
            rejilla->addWidget(control, renglon, c.columna);
            m_controles.emplace_back(campo, control);
            continue;
        }
        QFormLayout *destino = *c.pagina == '\0' ? layout : formaDePagina(QString::fromUtf8(c.pagina));
        if (*c.grupo != '\0') {
            const QString titulo = QString::fromUtf8(c.grupo);
            // The box is reused only while neighbouring fields share both title and form. The same
            // title on another page gets a box of its own.
            if (grupo == nullptr || grupo->title() != titulo || dondeGrupo != destino) {
                QWidget *hoja = destino->parentWidget() != nullptr ? destino->parentWidget() : areaEdicion();
                grupo = new QGroupBox(titulo, hoja);
                grupo->setObjectName(titulo.trimmed());
                formaDelGrupo = new QFormLayout(grupo);
                formaDelGrupo->setContentsMargins(8, 4, 8, 6);
                formaDelGrupo->setVerticalSpacing(4);
                destino->addRow(grupo);
                dondeGrupo = destino;
            }
            destino = formaDelGrupo;
        } else {
            // A form field without a group ends the run, so a later field with the same title
            // starts a new box.
            grupo = nullptr;
        }
        // After a group was chosen, destino is the form inside the box, so the box becomes the
        // parent of both control and label.
        QWidget *padre = destino->parentWidget() != nullptr ? destino->parentWidget() : areaEdicion();
        QWidget *control = creaControl(c, padre);
        control->setObjectName(campo);
        auto *etiqueta = new QLabel(QString::fromUtf8(c.etiqueta), padre);
        etiqueta->setBuddy(control);
        destino->addRow(etiqueta, control);
        m_controles.emplace_back(campo, control);
        m_etiquetas.emplace_back(campo, etiqueta);
    }
    if (*config.nota != '\0') {
        auto *nota = new QLabel(QString::fromUtf8(config.nota), areaEdicion());
        nota->setObjectName(QStringLiteral("Nota"));
        nota->setWordWrap(true);
        nota->setContentsMargins(10, 6, 10, 6);
        nota->setStyleSheet(QStringLiteral("QLabel#Nota { background-color: #ffff99; border: 1px solid #c8b400; "
                                           "border-radius: 10px; color: black; }"));
        vertical->addSpacing(6);
        vertical->addWidget(nota);
    }
    // The selector comes after the fields, so its page is the last tab unless the configuration
    // already listed that page.
    if (config.confidencialidad == ConfidencialidadTabla::Pagina) {
        QFormLayout *forma = formaDePagina(QStringLiteral("Confidencialidad"));
        m_selector = new SelectorConfidencialidad(QString(), forma->parentWidget());
        forma->addRow(m_selector);
        m_selector->seleccionar()->setObjectName(QStringLiteral("btSeleccionarConfiden_DevEx"));
    } else if (config.confidencialidad == ConfidencialidadTabla::Grupo) {
        m_selector = new SelectorConfidencialidad(QStringLiteral(" Conf&idencialidad: "), areaEdicion());
        vertical->addWidget(m_selector);
    }
    if (m_selector != nullptr) {
        // The selector shares the dialog's data source, which gets its data set only in
        // conectaDatos.
        m_selector->setDataSource(dataSource());
    }
    // With pages the tab widget takes up the spare height; without them the stretch keeps the rows
    // together at the top. The test must come after the selector, which may have made the first
    // page.
    if (m_paginas == nullptr) {
        vertical->addStretch(1);
    }
    if (!m_controles.empty()) {
        // The first field of the configuration gets the focus, and so the order of the fields
        // matters here too.
        setFirstControl(m_controles.front().second);
    }
    barra()->buscar()->setVisible(true);
    if (config.importa) {
        m_importa = new QAction(QStringLiteral("Subcuentas"), this);
        m_importa->setObjectName(QStringLiteral("bImpSubCuentas"));
        m_importa->setToolTip(QStringLiteral("Importación de Subcuentas Contables"));
        const QList<QAction *> acciones = barra()->actions();
        const qsizetype i = acciones.indexOf(barra()->buscar());
        // Puts the action directly after the search button. When search is the last action or is
        // not found, nullptr makes insertAction append at the end.
        barra()->insertAction(i >= 0 && i + 1 < acciones.size() ? acciones[i + 1] : nullptr, m_importa);
        connect(m_importa, &QAction::triggered, this, [this] {
            // The data set is asked for at each click rather than held from construction time, and
            // a missing one makes the click do nothing.
            if (VelaClientDataSet *ds = tabla()) {
                importaSubCuentasArchivo(*ds, QStringLiteral("TB_CODIGO"), QStringLiteral("TB_SUB_CTA"));
            }
        });
    }
    resize(config.ancho, config.alto);
    // Last step of the construction: the rules of the table can find controls, labels and pages
    // and can set the hooks alMostrar and antesDeEscribir.
    if (config.reglas != nullptr) {
        config.reglas(*this);
    }
}

// Makes the unbound control for a field type, owned by the given parent. The caller sets the
// object name, and conectaDatos recognises the control later by its class.
QWidget *EditaTabla::creaControl(const CampoTabla &c, QWidget *padre)
{
    switch (c.tipo) {
    case TipoControlTabla::Codigo:
    case TipoControlTabla::Mayusculas:
    case TipoControlTabla::Texto: {
        auto *edit = new VelaDBEdit(padre);
        // Codes and upper case fields share the validator, which the edit owns; plain text is left
        // as typed.
        if (c.tipo != TipoControlTabla::Texto) {
            edit->setValidator(new MayusculasTabla(edit));
        }
        // Only the code gets the confirm setting and the character rule; an upper case field such
        // as TB_CURP has just the validator.
        if (c.tipo == TipoControlTabla::Codigo) {
            edit->setConfirmEdit(true);
            edit->setReglaCaracteres(ReglaCaracteres::Codigo);
        }
        return edit;
    }
    case TipoControlTabla::Numero: {
        auto *numero = new VelaDBNumero(padre);
        numero->setMascaraNumerica(c.mascara);
        return numero;
    }
    case TipoControlTabla::SoloLectura: {
        auto *numero = new VelaDBNumero(padre);
        numero->setMascaraNumerica(c.mascara);
        // The control is bound read only and also disabled, so it shows its value but cannot take
        // the focus.
        numero->setReadOnlyBound(true);
        numero->setEnabled(false);
        return numero;
    }
    case TipoControlTabla::Fecha:
        return new VelaDBFecha(padre);
    case TipoControlTabla::Check:
    case TipoControlTabla::CheckFijo: {
        auto *check = new CheckTabla(QString(), padre);
        // Both check types use the same class; the fixed one, used for TB_SISTEMA, only displays
        // its value.
        check->setReadOnlyBound(c.tipo == TipoControlTabla::CheckFijo);
        return check;
    }
    case TipoControlTabla::Lista: {
        auto *combo = new VelaDBKeyCombo(padre);
        combo->setOffset(c.offset);
        combo->setListaFija(c.lista);
        // The extra entry goes in after the list is set and takes index 0. The configurations that
        // use it also pass an offset of -1, and the two values have to be changed together.
        if (*c.primera != '\0') {
            combo->insertItem(0, QString::fromUtf8(c.primera));
        }
        // Zero lines means that the combo keeps its own default height.
        if (c.lineas > 0) {
            combo->setMaxVisibleItems(c.lineas);
        }
        return combo;
    }
    case TipoControlTabla::Lookup: {
        auto *lookup = new VelaDBKeyLookup(padre);
        lookup->setEditarSoloActivos(true);
        lookup->setOpcional(true);
        return lookup;
    }
    case TipoControlTabla::Memo: {
        auto *memo = new MemoTabla(padre);
        // A memo among other rows is held to 72 pixels, as with TN_PROPOSI; one on a tab page,
        // such as TN_PERFIL, can grow with the page.
        if (*c.pagina == '\0') {
            memo->setFixedHeight(72);
        }
        return memo;
    }
    }
    // A type outside the cases still yields a widget, so the constructor can name and place it
    // without a null test. It is empty, and conectaDatos binds nothing to it.
    return new QWidget(padre);
}

// Finds the label of a field. Grid cells that share a row have only the label of the first cell,
// so for SS_P_IV this gives nullptr although the control exists.
QLabel *EditaTabla::etiqueta(const QString &campo) const
{
    for (const auto &[nombre, label] : m_etiquetas) {
        if (nombre == campo) {
            return label;
        }
    }
    return nullptr;
}

// Pages are compared by their visible tab text, accents included. A dialog without pages gives
// nullptr.
QWidget *EditaTabla::pagina(const QString &titulo) const
{
    if (m_paginas == nullptr) {
        return nullptr;
    }
    for (int i = 0; i < m_paginas->count(); ++i) {
        if (m_paginas->tabText(i) == titulo) {
            return m_paginas->widget(i);
        }
    }
    return nullptr;
}

// Switches a field together with its label. A name that this dialog lacks is ignored, and so is a
// missing label, as with the rate cells of the grid.
void EditaTabla::habilitaCampo(const QString &campo, bool enabled)
{
    if (QWidget *c = control(campo)) {
        c->setEnabled(enabled);
    }
    if (QLabel *l = etiqueta(campo)) {
        l->setEnabled(enabled);
    }
}

// A dialog can be shown many times, so the state that belongs to one showing is renewed here: the
// confidentiality values, the first page and then the hook of the table's rules, which runs last
// and can override the others.
void EditaTabla::showEvent(QShowEvent *event)
{
    BaseEdicion::showEvent(event);
    if (m_selector != nullptr) {
        m_selector->cargaValoresConfidencialidad();
        m_selector->refrescaConfidencialidad();
    }
    if (m_paginas != nullptr) {
        m_paginas->setCurrentIndex(0);
    }
    if (alMostrar) {
        alMostrar();
    }
}

// The hook can stop the write by returning false; the base class is then not called and nothing is
// written by this method. Without a hook the write goes ahead.
void EditaTabla::escribirCambios()
{
    if (antesDeEscribir && !antesDeEscribir()) {
        return;
    }
    BaseEdicion::escribirCambios();
}

// Returns a pointer into the shared list, or nullptr for a number without an entry. Numbers 4 and
// 36 are among those, because they have dialogs of their own.
const ConfigEdicionTabla *EditaTabla::configuracion(int tabla)
{
    for (const ConfigEdicionTabla &c : edicionConfiguraciones()) {
        if (c.tabla == tabla) {
            return &c;
        }
    }
    return nullptr;
}

// A source function in the configuration takes precedence over the data module. Without one, the
// module is looked up at each call, and the result is nullptr when there is no module.
VelaClientDataSet *EditaTabla::tabla() const
{
    if (m_config.fuente != nullptr) {
        return m_config.fuente(QString::fromLatin1(m_config.dataSet));
    }
    DmTablas *dm = DmTablas::actual();
    return dm == nullptr ? nullptr : dm->dataSet(QString::fromLatin1(m_config.dataSet));
}

QWidget *EditaTabla::control(const QString &campo) const
{
    for (const auto &[nombre, control] : m_controles) {
        if (nombre == campo) {
            return control;
        }
    }
    return nullptr;
}

// Attaches the data set to the dialog's source, then binds each recorded control to the column of
// its name. A missing data set or lookup ends it with an exception.
void EditaTabla::conectaDatos()
{
    VelaClientDataSet *ds = tabla();
    if (ds == nullptr) {
        throw Error(QStringLiteral("El módulo de tablas no existe"));
    }
    ds->conectar();
    dataSource()->setDataSet(ds);
    for (const auto &[campo, control] : m_controles) {
        // Each class has its own binding calls, so the control is tried against one class after
        // another and the first match binds it. A new control type needs a branch here, or its
        // field stays unbound.
        if (auto *k = qobject_cast<VelaDBKeyLookup *>(control)) {
            // The recorded pair holds only name and control, so the field's description is
            // searched again by name to get its lookup and filter.
            for (const CampoTabla &c : m_config.campos) {
                if (campo == QLatin1String(c.campo) && *c.lookup != '\0') {
                    const QString nombre = QString::fromLatin1(c.lookup);
                    // The payroll concepts belong to the catalogs module.
                    DmTablas *tablas = DmTablas::actual();
                    VelaLookupDataSet *fuente = tablas != nullptr ? tablas->lookup(nombre) : nullptr;
                    // The tables module is asked first and the catalogs module only when it has no
                    // such lookup. For TB_PRESTA the first should answer, for TB_CONCEPT the
                    // second.
                    if (fuente == nullptr && DmCatalogos::actual() != nullptr) {
                        fuente = DmCatalogos::actual()->lookup(nombre);
                    }
                    if (fuente == nullptr) {
                        throw Error(QStringLiteral("El catálogo %1 no existe").arg(nombre));
                    }
                    fuente->conectar();
                    k->setLookupDataset(fuente);
                    k->setFiltro(QString::fromLatin1(c.filtro));
                }
            }
            k->setDataSource(dataSource());
            k->setDataField(campo);
        } else if (auto *b = qobject_cast<VelaDBKeyCombo *>(control)) {
            b->setDataSource(dataSource());
            b->setDataField(campo);
        } else if (auto *x = qobject_cast<CheckTabla *>(control)) {
            x->setDataSource(dataSource());
            x->setDataField(campo);
        } else if (auto *m = qobject_cast<MemoTabla *>(control)) {
            m->setDataSource(dataSource());
            m->setDataField(campo);
        } else if (auto *e = qobject_cast<VelaDBEdit *>(control)) {
            e->setDataSource(dataSource());
            e->setDataField(campo);
        } else if (auto *n = qobject_cast<VelaDBNumero *>(control)) {
            n->setDataSource(dataSource());
            n->setDataField(campo);
        } else if (auto *f = qobject_cast<VelaDBFecha *>(control)) {
            f->setDataSource(dataSource());
            f->setDataField(campo);
        }
    }
    // Replaces the general title set in the constructor, and only for a table with no caption
    // whose data set is a lookup.
    if (auto *lk = dynamic_cast<VelaLookupDataSet *>(ds); lk != nullptr && *m_config.caption == '\0') {
        setWindowTitle(lk->lookupName());
    }
}

// The import works on the same data set that the dialog edits, so its button is off while a record
// is being edited.
void EditaTabla::habilitaControles()
{
    BaseEdicion::habilitaControles();
    if (m_importa != nullptr) {
        m_importa->setEnabled(!editando());
    }
}

// Searches the table being edited and moves to the record found. It does nothing for a data set
// that is not a lookup or while the search button is disabled; a search that returns false leaves
// the position as it was.
void EditaTabla::doLookup()
{
    auto *lk = dynamic_cast<VelaLookupDataSet *>(tabla());
    if (lk == nullptr || !barra()->buscar()->isEnabled()) {
        return;
    }
    QString llave;
    QString descripcion;
    if (lk->searchDevEx(QString(), llave, descripcion, false, false)) {
        lk->locate(lk->lookupKeyField(), llave);
    }
}

// Runs the dialog of a table number modally. A number with no configuration is ignored without a
// message.
void abreEdicionTabla(int tabla)
{
    // These two dialogs are of other classes and are kept outside the map, so edicionTabla gives
    // nullptr for their numbers.
    static QPointer<EditaNumerica> numerica;
    static QPointer<EditaTArt80> periodo;
    if (tabla == 4) {
        abreFormaEdicion(numerica);
        return;
    }
    if (tabla == 36) {
        abreFormaEdicion(periodo);
        return;
    }
    const ConfigEdicionTabla *config = EditaTabla::configuracion(tabla);
    if (config == nullptr) {
        return;
    }
    // The index operator adds an empty entry for a new number. The reference remains valid if
    // another dialog is opened meanwhile, because inserting into a std::map does not move its
    // elements.
    QPointer<EditaTabla> &forma = edicionFormas()[tabla];
    if (forma.isNull()) {
        // The configuration in the list is shared, so the user field goes into a copy; added to
        // the original, it would pile up with each opening.
        ConfigEdicionTabla propia = *config;
        const DmTablas *dm = DmTablas::actual();
        // The global holds the level number: with the value 3, only table 20 (20 - 17 = 3) gets
        // the user field, and only while the enrolment global is "S". The test of global itself
        // avoids calling an empty function.
        if (tabla >= 18 && tabla <= 26 && dm != nullptr && dm->contexto().global &&
            dm->contexto().global(DmTablas::kGlobalNivelSupervisores).toInt() == tabla - 17 &&
            dm->contexto().global(DmTablas::kGlobalEnrolamientoSupervisores) == QLatin1String("S")) {
            // The field names no page, so it becomes one more row of the main form, after the
            // active flag; the height grows from 422 to 443 to make room for it.
            propia.campos.push_back(
                {"US_CODIGO", "Usuario:", TipoControlTabla::SoloLectura, MascaraNumerica::mnEmpleado});
            propia.alto = 443;
        }
        forma = new EditaTabla(propia);
        registraFormaDeAplicacion(forma.data());
    }
    ejecutaModal(*forma);
    // Deleting the dialog of an org level empties its QPointer, so the next opening builds it
    // again and reads the supervisor settings afresh.
    if (tabla >= 18 && tabla <= 26) {
        delete forma.data();
    }
}

// Searches with find, because the index operator would add an entry for each number asked about.
// An entry whose dialog has been destroyed also gives nullptr.
EditaTabla *edicionTabla(int tabla)
{
    const auto it = edicionFormas().find(tabla);
    return it == edicionFormas().end() ? nullptr : it->second.data();
}

// The handler captures nothing and so does not depend on the lifetime of dm; the table dialogs ask
// DmTablas::actual() for the module when they need it.
void instalaEdicionTablas(DmTablas &dm)
{
    dm.abreEdicion = [](int tabla) { abreEdicionTabla(tabla); };
}

// Entries may be empty, as those of the org levels are after closing, and deleting a null pointer
// does nothing. The map is cleared afterwards, so a later opening starts from new dialogs.
void liberaEdicionTablas()
{
    for (auto &[tabla, forma] : edicionFormas()) {
        delete forma.data();
    }
    edicionFormas().clear();
}

} // namespace cardo
