/*
 * Builds the assistants of the yearly payroll processes from tables: a definition per process
 * lists its fields, its checks and its texts, and no process in the tables has a class of its own.
 * CamposAnuales turns the field list into controls on the parameters page, checks them when the
 * user moves forward and writes their values to the parameter list and to the readable summary.
 * Two wizard classes, one per base assistant, own a CamposAnuales and forward showing, moving and
 * loading to it. creaWizardAnual picks the class by process number, and muestraWizardAnual creates
 * the wizard, shows it and destroys it. Fields are tied to their checks by name, so a name in a
 * check must match the field's name exactly.
 */
#include "nomina/widgets/wizards_anuales.h"

#include "nomina/widgets/declaracion_anual.h"
#include "nomina/widgets/wiz_nom_ispt_anual_pago.h"
#include "nomina/widgets/wiz_nom_retroactivos.h"
#include "nomina/widgets/wiz_nom_sal_neto_bruto.h"
#include "nomina/widgets/wizards_recalculo.h"

#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/vela_lookup_data_set.h"
#include "session/dm_cliente.h"
#include "settings/dm_base_global.h"
#include "settings/widgets/controles_globales.h"
#include "ui/core/vela_fecha.h"
#include "ui/core/vela_numero.h"
#include "ui/data/vela_key_lookup.h"
#include "ui/search/construye_formula.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace cardo {

namespace {

using T = CampoAnualTipo;
using R = ResumenAnual;
using G = ReglaAnual;

// First year that uses the current wording. The comparison with it is strict, so 2007 gets the
// older captions, labels and messages and 2008 the current ones.
const int kAnualAnio2008 = 2008;
// Entity handed to the formula builder by the button of each formula field, whatever the process.
const int kAnualEntidadEmpleado = 10;

// The texts of a radio group and its codes are parallel arrays: the button at position i sends the
// code at position i, so both must keep the same length and order.
const char *const kAnualProporcionalItems[] = {"Fecha de Ingreso", "Fecha de Antigüedad"};
const int kAnualProporcionalCodigos[] = {0, 1};
const char *const kAnualRepetidosItems[] = {"Sumar", "No Sumar", "No Incluir"};
const char *const kAnualRepetidosPrevioItems[] = {"Sumar", "No Sumar", "No Incluír"};
// The codes do not follow the order of the buttons: the second one sends 5 and the third sends 4.
// Both lists of texts above share these codes, so a change here reaches processes 37 and 177.
const int kAnualRepetidosCodigos[] = {0, 5, 4};

// The year and the two dates are looked up by these names to fill in January 1 and December 31.
// The absences and the sick leaves are read from their settings without being tagged to them,
// while the advances are tagged. The leading space in the label of the radio group is significant:
// it makes the text the title of the box instead of a label beside it.
const CampoAnual kCalcularAguinaldo[] = {
    {.tipo = T::Year, .nombre = "Year", .etiqueta = "Año:", .parametro = "Year", .resumen = "Año"},
    {.tipo = T::Fecha,
     .nombre = "FechaInicial",
     .etiqueta = "Fecha Inicial:",
     .parametro = "dInicial",
     .resumen = "Fecha Inicial"},
    {.tipo = T::Fecha,
     .nombre = "FechaFinal",
     .etiqueta = "Fecha Final:",
     .parametro = "dFinal",
     .resumen = "Fecha Final"},
    {.tipo = T::Formula,
     .nombre = "Faltas",
     .etiqueta = "Descontar Faltas:",
     .parametro = "Faltas",
     .global = 2011,
     .resumen = "Descontar Faltas",
     .soloLee = true},
    {.tipo = T::Formula,
     .nombre = "Incapacidades",
     .etiqueta = "Descontar Incapacidades:",
     .parametro = "Incapacidades",
     .global = 2012,
     .resumen = "Descontar Incapacidades",
     .soloLee = true},
    {.tipo = T::Formula,
     .nombre = "Anticipos",
     .etiqueta = "Descontar Anticipos:",
     .parametro = "Anticipos",
     .global = 2013,
     .resumen = "Descontar Anticipos"},
    {.tipo = T::Radio,
     .nombre = "Proporcional",
     .etiqueta = " Proporcional a ",
     .parametro = "Proporcional",
     .resumen = "Proporcional a",
     .modo = R::Item,
     .items = kAnualProporcionalItems,
     .codigos = kAnualProporcionalCodigos},
};

// The year travels as "YearAguinaldo", not as "Year": the field name serves the lookups among the
// controls and the parameter name serves the process that receives it. This process has no checks,
// so its page lets the user go forward with any year.
const CampoAnual kPagarAguinaldo[] = {
    {.tipo = T::Year, .nombre = "Year", .etiqueta = "&Año:", .parametro = "YearAguinaldo", .resumen = "Año"},
};

// The type of savings shares setting 2014 with the payment of the savings, so both assistants
// start from the same remembered key. Its summary here is the bare key, while the payment adds the
// description.
const CampoAnual kCalcularRepartoAhorro[] = {
    {.tipo = T::Year, .nombre = "Year", .etiqueta = "&Año:", .parametro = "Year", .resumen = "Año"},
    {.tipo = T::Monto,
     .nombre = "Monto",
     .etiqueta = "&Monto a Repartir:",
     .parametro = "Monto",
     .global = 2015,
     .resumen = "Monto"},
    {.tipo = T::Ahorro,
     .nombre = "TipoAhorro",
     .etiqueta = "&Tipo de  Ahorro:",
     .parametro = "TipoAhorro",
     .global = 2014,
     .resumen = "Tipo de Ahorro",
     .modo = R::Llave},
    {.tipo = T::Formula,
     .nombre = "Proporcional",
     .etiqueta = "&Proporcional a:",
     .parametro = "Proporcional",
     .global = 2016,
     .resumen = "Proporcional a "},
};
// Checks run in the order of the table and stop at the first failure, so with both fields blank
// the user is told about the formula first and about the amount on the next try.
const RevisionAnual kRevCalcularRepartoAhorro[] = {
    {"Proporcional", G::Vacio, "¡ Fórmula Para Proporcionar No Fué Especificada !"},
    {"Monto", G::Cero, "¡ Monto A Repartir No Fué Especificado !"},
};

// The filter restricts the concepts offered to numbers below 1000. The type of savings goes as
// text and the concept as an integer, as cargaParametros treats the two kinds of key differently.
const CampoAnual kPagarRepartoAhorro[] = {
    {.tipo = T::Year, .nombre = "Year", .etiqueta = "A&ño:", .parametro = "YearAhorro", .resumen = "Año"},
    {.tipo = T::Ahorro,
     .nombre = "TipoAhorro",
     .etiqueta = "&Tipo de Ahorro:",
     .parametro = "TipoAhorro",
     .global = 2014,
     .resumen = "Tipo de ahorro",
     .modo = R::LlaveDescripcion},
    {.tipo = T::Concepto,
     .nombre = "Concepto",
     .etiqueta = "C&oncepto:",
     .parametro = "Concepto",
     .resumen = "Concepto",
     .modo = R::LlaveDescripcion,
     .filtro = "CO_NUMERO < 1000"},
};
// The type of savings has no check, so an empty key passes this page and is sent as an empty
// string.
const RevisionAnual kRevPagarRepartoAhorro[] = {
    {"Concepto", G::SinLlave, "¡ Concepto De Nómina No Fué Especificado !"},
};

// Apart from the year, the fields are marked to stay out of the summary: their values are still
// sent as parameters. The formulas and filters are cut at 255 characters while the user types.
const CampoAnual kPTUCalcular[] = {
    {.tipo = T::Year, .nombre = "Year", .etiqueta = "&Año:", .parametro = "Year", .resumen = "Año"},
    {.tipo = T::Monto,
     .nombre = "Utilidad",
     .etiqueta = "&Utilidad a repartir:",
     .parametro = "Utilidad",
     .global = 2031,
     .modo = R::Ninguno},
    {.tipo = T::Formula,
     .nombre = "SumaDias",
     .etiqueta = "&Suma de días:",
     .parametro = "SumaDias",
     .global = 2032,
     .modo = R::Ninguno,
     .maximo = 255},
    {.tipo = T::Formula,
     .nombre = "Percepciones",
     .etiqueta = "&Percepciones:",
     .parametro = "Percepciones",
     .global = 2033,
     .modo = R::Ninguno,
     .maximo = 255},
    {.tipo = T::Formula,
     .nombre = "FiltroDirector",
     .etiqueta = "Filtro de &Director:",
     .parametro = "FiltroDirector",
     .global = 2034,
     .modo = R::Ninguno,
     .maximo = 255},
    {.tipo = T::Formula,
     .nombre = "FiltroPlanta",
     .etiqueta = "Filtro de &Planta:",
     .parametro = "FiltroPlanta",
     .global = 2035,
     .modo = R::Ninguno,
     .maximo = 255},
    {.tipo = T::Formula,
     .nombre = "FiltroEventual",
     .etiqueta = "Filtro de &Eventual:",
     .parametro = "FiltroEventual",
     .global = 2036,
     .modo = R::Ninguno,
     .maximo = 255},
    {.tipo = T::Monto,
     .nombre = "SalarioTope",
     .etiqueta = "Salario &Tope:",
     .parametro = "SalarioTope",
     .global = 2037,
     .modo = R::Ninguno},
};
// The three director, plant and temporary filters are not checked, so they may go empty. The year
// comes last here although it is the first field on the page, which only affects which message
// appears first.
const RevisionAnual kRevPTUCalcular[] = {
    {"Utilidad", G::NoPositivo, "¡ Utilidad a repartir debe ser mayor que cero !"},
    {"SumaDias", G::Vacio, "¡ Fórmula de Suma de Días no fué especificada !"},
    {"Percepciones", G::Vacio, "¡ Fórmula de Percepciones no fué especificada !"},
    {"Year", G::MenorQueUno, "¡ Año no fué especificado !"},
};

// Neither field is tagged to a setting: the year starts from the session's year less one and the
// concept starts without a remembered key.
const CampoAnual kPTUPago[] = {
    {.tipo = T::Year, .nombre = "Year", .etiqueta = "&Año:", .parametro = "YearPTU", .resumen = "Año"},
    {.tipo = T::Concepto,
     .nombre = "Concepto",
     .etiqueta = "&Concepto:",
     .parametro = "Concepto",
     .resumen = "Concepto",
     .modo = R::LlaveDescripcion,
     .filtro = "CO_NUMERO < 1000"},
};
// A year of 0 is the one value the year box can hold that fails the first check, because its range
// is 0 to 9999.
const RevisionAnual kRevPTUPago[] = {
    {"Year", G::MenorQueUno, "¡ Año no fué especificado !"},
    {"Concepto", G::SinLlave, "¡ No se especificó el Concepto de Nómina !"},
};

// The summary of this process takes just the year and the tracing mark, shown as "S" or "N". The
// label of the subsidy formula has a second text for years before 2008, chosen again whenever the
// year is edited.
const CampoAnual kISPTAnual[] = {
    {.tipo = T::Year, .nombre = "Year", .etiqueta = "A&ño:", .parametro = "Year", .resumen = "Año"},
    {.tipo = T::Formula,
     .nombre = "IngresoBruto",
     .etiqueta = "&Ingreso Bruto:",
     .parametro = "IngresoBruto",
     .global = 2020,
     .modo = R::Ninguno},
    {.tipo = T::Formula,
     .nombre = "IngresoExento",
     .etiqueta = "I&ngreso Exento:",
     .parametro = "IngresoExento",
     .global = 2021,
     .modo = R::Ninguno},
    {.tipo = T::Formula,
     .nombre = "ImpuestoRetenido",
     .etiqueta = "I&mpuesto Retenido:",
     .parametro = "ImpuestoRetenido",
     .global = 2022,
     .modo = R::Ninguno},
    {.tipo = T::Formula,
     .nombre = "CreditoPagado",
     .etiqueta = "Su&bsidio al Empleo Aplicado:",
     .parametro = "CreditoPagado",
     .global = 2023,
     .modo = R::Ninguno,
     .etiquetaAntes2008 = "C&rédito al Salario Aplicado:"},
    {.tipo = T::Formula,
     .nombre = "CalculoImpuesto",
     .etiqueta = "Cá&lculo de Impuesto:",
     .parametro = "CalculoImpuesto",
     .global = 2024,
     .modo = R::Ninguno},
    {.tipo = T::Formula,
     .nombre = "EmpleadosACalcular",
     .etiqueta = "Empleados a Calcular:",
     .parametro = "EmpleadosACalcular",
     .global = 2071,
     .modo = R::Ninguno},
    {.tipo = T::Numero,
     .nombre = "SubsidioAcreditable",
     .etiqueta = "Proporción del S&ubsidio:",
     .parametro = "Subsidio",
     .modo = R::Ninguno},
    {.tipo = T::Radio,
     .nombre = "rgRepetidos",
     .etiqueta = "&Empleados Repetidos:",
     .parametro = "Repetidos",
     .modo = R::Ninguno,
     .items = kAnualRepetidosItems,
     .codigos = kAnualRepetidosCodigos},
    {.tipo = T::Check,
     .nombre = "Rastrear",
     .etiqueta = "&Rastrear Cálculos:",
     .parametro = "Rastrear",
     .resumen = "Rastrear Cálculos",
     .modo = R::SN},
};
// The subsidy formula carries two messages, and the year on the page decides which one is shown:
// 2007 gives the one about the credit and 2008 the one about the subsidy. The proportion accepts
// both ends of its range, so 0 and 1 pass.
const RevisionAnual kRevISPTAnual[] = {
    {"IngresoBruto", G::Vacio, "¡ Fórmula de Ingreso Bruto no fué especificada !"},
    {"IngresoExento", G::Vacio, "¡ Fórmula de Ingreso Exento no fué especificada !"},
    {"ImpuestoRetenido", G::Vacio, "¡ Fórmula de Impuesto Retenidono fué especificada !"},
    {"CreditoPagado", G::Vacio, "¡ Fórmula de Subsidio al Empleo Pagado no fué especificada !",
     "¡ Fórmula de Crédito Al Salario Pagado no fué especificada !"},
    {"CalculoImpuesto", G::Vacio, "¡ Fórmula de Cálculo de Impuesto no fué especificada !"},
    {"Year", G::MenorQueUno, "¡ Año no fué especificado !"},
    {"SubsidioAcreditable", G::FueraDeCeroUno,
     "¡ La Proporción del Subsidio Acreditable debe de ser un valor Entre 0 - 1"},
};

// The three formulas are sent but not summarised, and each is tagged to its own setting, apart
// from those used by the yearly comparison, so editing one process does not change the defaults of
// the other.
const CampoAnual kDeclaraCredito[] = {
    {.tipo = T::Year, .nombre = "Year", .etiqueta = "A&ño:", .parametro = "Year", .resumen = "Año"},
    {.tipo = T::Formula,
     .nombre = "IngresoBruto",
     .etiqueta = "&Ingreso Anual Bruto:",
     .parametro = "IngresoBruto",
     .global = 2027,
     .modo = R::Ninguno,
     .maximo = 255},
    {.tipo = T::Formula,
     .nombre = "IngresoExento",
     .etiqueta = "I&ngreso Anual Exento:",
     .parametro = "IngresoExento",
     .global = 2028,
     .modo = R::Ninguno,
     .maximo = 255},
    {.tipo = T::Formula,
     .nombre = "CreditoPagado",
     .etiqueta = "S&ubsidio al Empleo Pagado:",
     .parametro = "CreditoPagado",
     .global = 2029,
     .modo = R::Ninguno,
     .etiquetaAntes2008 = "C&rédito al Salario Pagado:",
     .maximo = 255},
};
// The second message of the credit formula is used for years before 2008, in step with the label
// that the field shows for the same year.
const RevisionAnual kRevDeclaraCredito[] = {
    {"IngresoBruto", G::Vacio, "¡ Fórmula de Ingreso Bruto no fué especificada !"},
    {"IngresoExento", G::Vacio, "¡ Fórmula de Ingreso Exento no fué especificada !"},
    {"CreditoPagado", G::Vacio, "¡ Fórmula de Subsidio al Empleo Pagado no fué especificada !",
     "¡ Fórmula de Crédito al Salario Pagado no fué especificada !"},
    {"Year", G::MenorQueUno, "¡ Año no fué especificado !"},
};

// The concept and the table send two parameters each, the key as an integer and the description as
// text under its own name. The year field is called "zmYear", so the lookups by the name "Year" do
// not find it.
const CampoAnual kCreditoAplicado[] = {
    {.tipo = T::Year, .nombre = "zmYear", .etiqueta = "&Año:", .parametro = "Year", .resumen = "Año"},
    {.tipo = T::Mes,
     .nombre = "zcbMes",
     .etiqueta = "&Mes:",
     .parametro = "Mes",
     .resumen = "Mes",
     .modo = R::Item},
    {.tipo = T::Concepto,
     .nombre = "zklConcepto",
     .etiqueta = "Concepto:",
     .parametro = "Concepto",
     .global = 2047,
     .resumen = "Concepto",
     .modo = R::LlaveDescripcion,
     .parametroDescripcion = "DescConcepto",
     .filtro = "CO_NUMERO <= 999"},
    {.tipo = T::Tabla,
     .nombre = "zklTabla",
     .etiqueta = "Tabla:",
     .parametro = "Tabla",
     .global = 2052,
     .resumen = "Tabla",
     .modo = R::LlaveDescripcion,
     .parametroDescripcion = "DescTabla"},
    {.tipo = T::Formula,
     .nombre = "mIngresoBruto",
     .etiqueta = "Ingreso Bruto:",
     .parametro = "IngresoBruto",
     .global = 2048,
     .resumen = "Ingreso bruto"},
    {.tipo = T::Formula,
     .nombre = "mIngresoExento",
     .etiqueta = "Ingreso Exento:",
     .parametro = "IngresoExento",
     .global = 2049,
     .resumen = "Ingreso exento"},
    {.tipo = T::Formula,
     .nombre = "mDiasTrab",
     .etiqueta = "Días Trabajados:",
     .parametro = "Dias",
     .global = 2050,
     .resumen = "Días trabajados"},
    {.tipo = T::Factor,
     .nombre = "zmFactorMensual",
     .etiqueta = "Factor Mensual:",
     .parametro = "Factor",
     .global = 2051,
     .resumen = "Factor mensual"},
    {.tipo = T::Check,
     .nombre = "ckRastrear",
     .etiqueta = "&Rastrear Cálculos:",
     .parametro = "Rastreo",
     .resumen = "Rastrear cálculos",
     .modo = R::SiNo},
};
// The days worked have two rules, in this order: an empty text gets the first message, and a text
// that is just "0" gets the second. The field holds a formula, so the zero is recognised by its
// text and nothing is evaluated here.
const RevisionAnual kRevCreditoAplicado[] = {
    {"zmYear", G::Cero, "El año no puede ser igual a cero"},
    {"zklConcepto", G::SinLlave, "Debe especificarse Código del Concepto"},
    {"mIngresoBruto", G::Vacio, "Debe especificarse Fórmula de Ingreso Bruto"},
    {"mIngresoExento", G::Vacio, "Debe especificarse Fórmula de Ingreso Exento"},
    {"mDiasTrab", G::Vacio, "Debe especificarse Fórmula de Días Trabajados"},
    {"mDiasTrab", G::TextoCero, "Días Trabajados no puede ser igual a cero"},
    {"zklTabla", G::SinLlave, "Debe especificarse Código de la tabla"},
    {"zmFactorMensual", G::Cero, "Factor Mensual no puede ser igual a cero"},
};

// The employees formula is filled from setting 295 on showing but is not tagged to it, unlike the
// other formulas of this page. The tracing mark goes to the summary as a boolean, not as a text
// such as the "S" or "N" of process 37.
const CampoAnual kPrevioISR[] = {
    {.tipo = T::Year, .nombre = "Year", .etiqueta = "A&ño:", .parametro = "Year", .resumen = "Año"},
    {.tipo = T::Mes,
     .nombre = "Month",
     .etiqueta = "M&es:",
     .parametro = "Mes",
     .resumen = "Mes",
     .modo = R::Item},
    {.tipo = T::Formula,
     .nombre = "IngresoBruto",
     .etiqueta = "&Ingreso Bruto:",
     .parametro = "IngresoBruto",
     .global = 2075,
     .resumen = "Ingreso bruto",
     .maximo = 255},
    {.tipo = T::Formula,
     .nombre = "IngresoExento",
     .etiqueta = "I&ngreso Exento:",
     .parametro = "IngresoExento",
     .global = 2076,
     .resumen = "Ingreso exento",
     .maximo = 255},
    {.tipo = T::Formula,
     .nombre = "SUBEAplicado",
     .etiqueta = "S&UBE Aplicado:",
     .parametro = "SUBEAplicado",
     .global = 2078,
     .resumen = "SUBE aplicado",
     .maximo = 255},
    {.tipo = T::Formula,
     .nombre = "ImpuestoRetenido",
     .etiqueta = "I&mpuesto Retenido:",
     .parametro = "ImpuestoRetenido",
     .global = 2077,
     .resumen = "Impuesto retenido",
     .maximo = 255},
    {.tipo = T::Formula,
     .nombre = "CalculoImpuesto",
     .etiqueta = "Cá&lculo de Impuesto:",
     .parametro = "CalculoImpuesto",
     .global = 2079,
     .resumen = "Cálculo impuesto",
     .maximo = 255},
    {.tipo = T::Formula,
     .nombre = "EmpleadosACalcular",
     .etiqueta = "Em&pleados a Calcular:",
     .parametro = "EmpleadosACalcular",
     .global = 295,
     .resumen = "Empleados a calcular",
     .soloLee = true,
     .maximo = 255},
    {.tipo = T::Check,
     .nombre = "Rastrear",
     .etiqueta = "&Rastrear Cálculos:",
     .parametro = "Rastrear",
     .resumen = "Rastrear cálculos",
     .modo = R::Booleano},
    {.tipo = T::Radio,
     .nombre = "rgRepetidos",
     .etiqueta = "Empleado&s Repetidos:",
     .parametro = "Repetidos",
     .resumen = "Empleados repetidos",
     .modo = R::Item,
     .items = kAnualRepetidosPrevioItems,
     .codigos = kAnualRepetidosCodigos},
};
// The month comes from the position in its list plus one, so a list with nothing selected gives 0
// and fails the last check.
const RevisionAnual kRevPrevioISR[] = {
    {"IngresoBruto", G::Vacio, "¡ Fórmula de Ingreso Bruto no fué especificada !"},
    {"IngresoExento", G::Vacio, "¡ Fórmula de Ingreso Exento no fué especificada !"},
    {"ImpuestoRetenido", G::Vacio, "¡ Fórmula de Impuesto Retenido no fué especificada !"},
    {"SUBEAplicado", G::Vacio, "¡ Fórmula de Subsidio al Empleo Pagado no fué especificada !"},
    {"CalculoImpuesto", G::Vacio, "¡ Fórmula de Cálculo de Impuesto no fué especificada !"},
    {"Year", G::MenorQueUno, "¡ Año no fué especificado !"},
    {"Month", G::MenorQueUno, "¡ Mes no fué especificado !"},
};

// One entry per process, found by its number; the search returns the first match, so a number must
// not be repeated. The pago mark chooses the wizard class, and verifica, which matters just for
// that class, shows its selection button. A deltaYear of -1 makes the page start on the year
// before the session's, as in processes 35, 36, 37 and 53.
const DefinicionAnual kDefinicionesAnuales[] = {
    {.proceso = 33,
     .objeto = "WizNomCalcularAguinaldo",
     .caption = "Calcular Aguinaldos",
     .ayuda = 30352,
     .titulo = "Calcular Aguinaldos",
     .descripcion =
         "Este proceso calcula el número de días a pagar y almacena en la tabla de aguinaldos todos "
         "los datos referentes.",
     .advertencia = "Al aplicar este proceso se calcularán los días trabajados, de inasistencia, salario y "
                    "aguinaldo de cada empleado.",
     .arrancador = "CalcularAguinaldo",
     .evaluador = TipoEvaluador::evAguinaldo,
     .campos = kCalcularAguinaldo,
     .fechasDelAnio = true},
    {.proceso = 51,
     .objeto = "WizNomPagarAguinaldo",
     .caption = "Pagar Aguinaldos",
     .ayuda = 30354,
     .titulo = "Pagar Aguinaldos",
     .descripcion = "Este proceso aplica los montos del cálculo de aguinaldos en una nómina especial.",
     .advertencia =
         "Al Aplicar este proceso se mostrarán la lista de excepciones de días que se exportarán a la "
         "nómina especial.",
     .arrancador = "PagarAguinaldo",
     .pago = true,
     .verifica = true,
     .campos = kPagarAguinaldo},
    {.proceso = 34,
     .objeto = "WizNomCalcularRepartoAhorro",
     .caption = "Calcular Reparto de Ahorros",
     .ayuda = 30355,
     .titulo = "Calcular reparto de ahorros",
     .descripcion = "Proceso que genera una lista con el resumen de los empleados incluidos en el reparto.",
     .advertencia =
         "Al aplicar este proceso se calcularán los montos para que puedan ser pagados con el proceso "
         "de \"Pagar ahorros\".",
     .arrancador = "CalcularRepartoAhorro",
     .campos = kCalcularRepartoAhorro,
     .revisiones = kRevCalcularRepartoAhorro},
    {.proceso = 52,
     .objeto = "WizNomPagarRepartoAhorro",
     .caption = "Pagar Reparto de Fondo/Caja de Ahorros",
     .ayuda = 30357,
     .titulo = " Pagar reparto de Fondo/Caja de Ahorros",
     .descripcion =
         "Proceso que utiliza los resultados del proceso \"Calcular reparto de ahorros\" para generar "
         "excepciones en la nómina  en la que se pagará el ahorro.",
     .advertencia = "Al aplicar el proceso en la nómina activa se crearán excepciones de días/horas para los "
                    "empleados que se incluyeron en el cálculo.",
     .arrancador = "PagarRepartoAhorro",
     .pago = true,
     .verifica = true,
     .campos = kPagarRepartoAhorro,
     .revisiones = kRevPagarRepartoAhorro},
    {.proceso = 35,
     .objeto = "WizNomPTUCalcular",
     .caption = "Calcular PTU",
     .ayuda = 30358,
     .titulo = "Calcular PTU",
     .descripcion = " El proceso calcula el reparto de utilidades para los empleados.",
     .advertencia =
         "Al aplicar el proceso se guardará el detalle del reparto en una tabla temporal, a la que "
         "podrá acceder para revisar los montos.",
     .arrancador = "PTUCalcular",
     .deltaYear = -1,
     .campos = kPTUCalcular,
     .revisiones = kRevPTUCalcular},
    {.proceso = 53,
     .objeto = "WizNomPTUPago",
     .caption = "Pagar PTU",
     .ayuda = 33510,
     .titulo = "Pagar PTU",
     .descripcion = "Este proceso utiliza los montos calculados del proceso Calcular PTU para crear las "
                    "excepciones en la nómina activa.",
     .advertencia = "Al aplicar el proceso se hará el reparto de utilidades a los empleados indicados en la "
                    "nómina activa.",
     .arrancador = "PTUPago",
     .pago = true,
     .verifica = true,
     .deltaYear = -1,
     .campos = kPTUPago,
     .revisiones = kRevPTUPago},
    {.proceso = 37,
     .objeto = "WizNomISPTAnual",
     .caption = "Comparar ISR Anual",
     .ayuda = 33513,
     .titulo = "Comparar ISR anual",
     .descripcion =
         "Este proceso tiene como objetivo conciliar las diferencias entre el impuesto que se le ha "
         "retenido al empleado en el transcurso del año y el importe real.",
     .advertencia =
         " Al aplicar el proceso se mostrarán los montos calculados de la comparación a favor o en "
         "contra.",
     .arrancador = "ISPTAnual",
     .deltaYear = -1,
     .evaluador = TipoEvaluador::evISPTAnual,
     .campos = kISPTAnual,
     .revisiones = kRevISPTAnual,
     .filtroRecordado = true},
    {.proceso = 36,
     .objeto = "WizNomDeclaracionCreditoSalario",
     .caption = "Calcular Declaración de Subsidio al Empleo",
     .ayuda = 33511,
     .titulo = "Declaración de subsidio al empleo",
     .descripcion = "Este proceso obtiene el monto de subsidio al empleo entregado en el año fiscal.",
     .advertencia =
         "El proceso genera la relación de empleados y el monto que recibieron por subsidio al empleo "
         "en el año fiscal.",
     .arrancador = "DeclaraCredito",
     .deltaYear = -1,
     .campos = kDeclaraCredito,
     .revisiones = kRevDeclaraCredito,
     .captionAntes2008 = "Calcular Declaración de Crédito al Salario",
     .tituloAntes2008 = "Declaración de Crédito al Salario"},
    {.proceso = 78,
     .objeto = "WizNomCreditoAplicado",
     .caption = "Cálculo del SUBE Aplicado Mensual",
     .ayuda = 30344,
     .titulo = "Cálculo del SUBE Aplicado Mensual",
     .descripcion =
         "Este proceso calcula el SUBE aplicado de un mes con base en las nóminas afectadas del mes "
         "que se trate.",
     .advertencia = "Al aplicar el proceso calcula el crédito aplicado de un mes con base en las nóminas "
                    "afectadas del mes que se indicó.",
     .arrancador = "CreditoAplicado",
     .pago = true,
     .verifica = true,
     .hintFormula = "Invocar al constructor de fórmulas",
     .campos = kCreditoAplicado,
     .revisiones = kRevCreditoAplicado,
     .captionAntes2008 = "Cálculo del Crédito Aplicado Mensual",
     .tituloAntes2008 = "Cálculo del Crédito Aplicado Mensual",
     .anioDeSesion = true},
    {.proceso = 177,
     .objeto = "WizNomPrevioISR",
     .caption = "Cálculo Previo de ISR",
     .ayuda = 443000,
     .titulo = "Calculo previo de ISR",
     .descripcion =
         "Se aplica el mismo procedimiento que el proceso Comparar ISR Anual, pero con la diferencia "
         "que suma los acumulados de enero al mes que se está calculando para obtener el impuesto a "
         "favor o a cargo que tiene el empleado.",
     .advertencia =
         "Este proceso calcula el ISR de los empleados que cumplan con la expresión \"Empleados a "
         "Calcular\" y los filtros seleccionados.\r\nAntes de aplicar este proceso, verifique que se "
         "cumpla con los siguientes requisitos:\r\n1) Las nóminas ordinarias y especiales que afectan "
         "desde Enero hasta el mes seleccionado deben estar afectadas.\r\n2) Haber calculado el "
         "proceso SUBE Aplicado Mensual de Enero hasta el mes seleccionado.\r\n",
     .arrancador = "PrevioISR",
     .pago = true,
     .evaluador = TipoEvaluador::evISPTAnual,
     .hintFormula = "Constructor de fórmulas",
     .campos = kPrevioISR,
     .revisiones = kRevPrevioISR},
};

// The page must have a vertical layout or none at all, because a widget accepts a single layout
// and the one created here would not replace another kind.
QVBoxLayout *anualCuerpo(QWidget *pagina)
{
    // A layout the base assistant already placed on the page is reused, so the fields join what is
    // there.
    if (auto *cuerpo = qobject_cast<QVBoxLayout *>(pagina->layout())) {
        return cuerpo;
    }
    auto *cuerpo = new QVBoxLayout(pagina);
    cuerpo->setContentsMargins(16, 10, 16, 10);
    return cuerpo;
}

} // namespace

// The view points at a table with static storage, so callers may keep it, and pointers to its
// entries, for as long as the program runs.
std::span<const DefinicionAnual> definicionesAnuales()
{
    return kDefinicionesAnuales;
}

// Returns null for a number that is not in the table, including those with a wizard class of their
// own such as 27 or 203; creaWizardAnual relies on that to report an unknown process.
const DefinicionAnual *definicionAnual(int proceso)
{
    for (const DefinicionAnual &d : kDefinicionesAnuales) {
        if (d.proceso == proceso) {
            return &d;
        }
    }
    return nullptr;
}

// ---- The controls ----

CamposAnuales::CamposAnuales(CxBaseWizard &wizard, const DefinicionAnual &definicion,
                             const ContextoWizardsAnuales &contexto, QWidget *pagina)
    : m_wizard(wizard)
    , m_definicion(definicion)
    , m_contexto(contexto)
{
    // The fields live in a box of their own inside the page, so their form layout does not mix
    // with the controls the base assistant puts there.
    auto *caja = new QWidget(pagina);
    caja->setObjectName(QStringLiteral("CamposAnuales"));
    auto *forma = new QFormLayout(caja);
    forma->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    forma->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    const ContextoWizardsNomina &nomina = contexto.pares.nomina;
    for (const CampoAnual &campo : definicion.campos) {
        // The control keeps the address of its field description, so the definition's fields must
        // outlive this object; the entries of the static table do.
        Control c{&campo, nullptr, nullptr, {}};
        const QString nombre = QString::fromLatin1(campo.nombre);
        const QString etiqueta = QString::fromUtf8(campo.etiqueta);
        switch (campo.tipo) {
        case T::Year: {
            auto *spin = new QSpinBox(caja);
            // Zero is allowed in the box on purpose of the checks that refuse it: a year below 1
            // is reported on moving forward, not while typing.
            spin->setRange(0, 9999);
            spin->setMinimumWidth(90);
            c.widget = spin;
            break;
        }
        case T::Fecha:
            c.widget = new VelaFecha(caja);
            break;
        case T::Formula: {
            auto *memo = new QPlainTextEdit(caja);
            memo->setObjectName(nombre);
            memo->setFixedHeight(40);
            memo->setMinimumWidth(300);
            auto *boton = new QPushButton(QStringLiteral("..."), caja);
            boton->setObjectName(QStringLiteral("b") + nombre);
            boton->setToolTip(QString::fromUtf8(definicion.hintFormula));
            // Without this, a push button in a dialog may become the default one and take the
            // Enter key.
            boton->setAutoDefault(false);
            boton->setFixedWidth(28);
            const int maximo = campo.maximo;
            const TipoEvaluador evaluador = definicion.evaluador;
            // The builder starts from the current text and caret position, and its result replaces
            // the whole text, not just the part at the caret. The evaluator is copied into the
            // lambda, and the memo as context ends the connection when the memo is destroyed.
            QObject::connect(boton, &QPushButton::clicked, memo, [memo, evaluador] {
                memo->setPlainText(construyeFormula(kAnualEntidadEmpleado, memo->toPlainText(),
                                                    memo->textCursor().position(), evaluador));
            });
            // A limit of 0 or less means that the text has no maximum length.
            if (maximo > 0) {
                QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [memo, maximo] {
                    const QString texto = memo->toPlainText();
                    // Pasting 300 characters with a limit of 255 keeps the first 255. Setting the
                    // text fires this same signal again, and the nested call stops here because
                    // 255 is not greater than 255. The caret is moved to the end because replacing
                    // the text sends it to the start.
                    if (texto.size() > maximo) {
                        memo->setPlainText(texto.left(maximo));
                        memo->moveCursor(QTextCursor::End);
                    }
                });
            }
            auto *fila = new QWidget(caja);
            auto *h = new QHBoxLayout(fila);
            h->setContentsMargins(0, 0, 0, 0);
            h->addWidget(memo);
            h->addWidget(boton, 0, Qt::AlignTop);
            // The control is the memo and not the row that holds it with its button: the setting
            // number, the reading of the text and the focus on an error need the editor itself.
            // The row is added here, with its label, so the common code below must not add it
            // again.
            c.widget = memo;
            auto *label = new QLabel(etiqueta, caja);
            label->setBuddy(memo);
            forma->addRow(label, fila);
            c.etiqueta = label;
            break;
        }
        case T::Monto:
        case T::Numero:
        case T::Factor: {
            auto *numero = new VelaNumero(caja);
            // Amounts use the pesos mask; the plain numbers and the factor share the general one.
            numero->setMascaraNumerica(campo.tipo == T::Monto ? MascaraNumerica::mnPesos
                                                              : MascaraNumerica::mnNumeroGlobal);
            // The factor starts at 30.4 and the other numbers at 0; a number tagged to a setting
            // takes the stored value when the wizard shows.
            numero->setValue(campo.tipo == T::Factor ? 30.4 : 0.0);
            numero->setMinimumWidth(120);
            c.widget = numero;
            break;
        }
        case T::Concepto:
        case T::Ahorro:
        case T::Tabla: {
            auto *lookup = new VelaKeyLookup(caja);
            lookup->setMinimumWidth(320);
            // One kind of control serves three tables, and the type of the field decides which. A
            // table missing from the context leaves the lookup without a dataset instead of
            // failing.
            VelaLookupDataSet *ds = campo.tipo == T::Concepto ? nomina.conceptos
                                    : campo.tipo == T::Ahorro ? contexto.tiposAhorro
                                                              : contexto.numericas;
            if (ds != nullptr) {
                lookup->setLookupDataset(ds);
            }
            if (campo.filtro != nullptr) {
                lookup->setFiltro(QString::fromLatin1(campo.filtro));
            }
            c.widget = lookup;
            break;
        }
        case T::Check:
            c.widget = new QCheckBox(caja);
            break;
        case T::Radio: {
            // A label that begins with a space becomes the title of the box; otherwise the box has
            // no title and the label goes beside it, as in the other rows.
            auto *grupo = new QGroupBox(
                campo.tipo == T::Radio && etiqueta.startsWith(u' ') ? etiqueta : QString(), caja);
            auto *h = new QHBoxLayout(grupo);
            for (std::size_t i = 0; i < campo.items.size(); ++i) {
                auto *radio = new QRadioButton(QString::fromUtf8(campo.items[i]), grupo);
                // The position is added to the field's name so that each button can be found on
                // its own: "Proporcional_0" and "Proporcional_1", for example.
                radio->setObjectName(nombre + QStringLiteral("_%1").arg(i));
                h->addWidget(radio);
                c.radios.push_back(radio);
            }
            // A radio field needs at least one text, since front() on an empty list is undefined.
            // With the first button checked, the group has a choice from the start.
            c.radios.front()->setChecked(true);
            // The form's rows share the page's height: the buttons keep theirs.
            grupo->setMinimumHeight(grupo->sizeHint().height());
            c.widget = grupo;
            break;
        }
        case T::Mes: {
            auto *combo = new QComboBox(caja);
            // The months come from the fixed list in calendar order; the rest of the class counts
            // on position 0 being month 1.
            QStringList meses;
            llenaListaFija(ListasFijas::lfMeses, meses);
            combo->addItems(meses);
            c.widget = combo;
            break;
        }
        }
        c.widget->setObjectName(nombre);
        // Tagging ties the control to its setting. Read-only defaults are left out here and get
        // their text in alMostrar, so the tag does not apply to them.
        if (campo.global != 0 && !campo.soloLee) {
            setNumeroGlobal(c.widget, campo.global);
        }
        // Formula rows already have their label and are in the form, so they skip this step. A
        // titled radio group takes the whole row and keeps a null label, which aplicaTextos checks
        // for.
        if (c.etiqueta == nullptr) {
            if (campo.tipo == T::Radio && etiqueta.startsWith(u' ')) {
                forma->addRow(c.widget);
            } else {
                c.etiqueta = new QLabel(etiqueta, caja);
                c.etiqueta->setBuddy(c.widget);
                forma->addRow(c.etiqueta, c.widget);
            }
        }
        m_controles.push_back(std::move(c));
    }
    QVBoxLayout *cuerpo = anualCuerpo(pagina);
    // Inserts the box before the last item, so that a stretch at the end of the page stays last:
    // with 3 items it goes to position 2. In an empty layout the position is clamped to 0, and a
    // stretch is then added below the box.
    cuerpo->insertWidget(std::max(0, cuerpo->count() - 1), caja);
    if (cuerpo->count() == 1) {
        cuerpo->addStretch(1);
    }

    // Defaults on creation; the tagged ones are replaced by their settings when the wizard shows.
    DmCliente *cliente = nomina.proceso.cliente;
    // Without a session the period is a default one and the year is 0, so the page can still be
    // built.
    const DatosPeriodo activo = cliente != nullptr ? cliente->getDatosPeriodoActivo() : DatosPeriodo();
    const int yearActivo = cliente != nullptr ? cliente->yearDefault() : 0;
    for (Control &c : m_controles) {
        if (c.campo->tipo == T::Year) {
            // For a session in 2024 a deltaYear of -1 gives 2023. Without a session it would give
            // -1, which the range of the box turns into 0.
            static_cast<QSpinBox *>(c.widget)->setValue(yearActivo + definicion.deltaYear);
            // The texts follow the year once editing ends, not at each key, so typing 2008 does
            // not pass through the older wording at 2, 20 and 200. The connection is kept because
            // the lambda uses this object while its context is the wizard, which lives longer.
            m_conexiones.push_back(QObject::connect(static_cast<QSpinBox *>(c.widget),
                                                    &QSpinBox::editingFinished, &m_wizard, [this] {
                                                        aplicaTextos();
                                                        if (m_definicion.fechasDelAnio) {
                                                            fechasDelAnio();
                                                        }
                                                    }));
        } else if (c.campo->tipo == T::Mes) {
            // The month is forced into 1 to 12 before becoming a position: month 3 selects
            // position 2, month 0 selects 0 and month 13 selects 11.
            static_cast<QComboBox *>(c.widget)->setCurrentIndex(std::clamp(int(activo.mes), 1, 12) - 1);
        }
    }
    if (definicion.fechasDelAnio) {
        fechasDelAnio();
    }
    // The wizard receives the year box as the control of its parameters page. The name must match
    // exactly, so process 78, whose field is "zmYear", does not go through here.
    if (QWidget *year = control("Year")) {
        m_wizard.setParametrosControl(year);
    }
    aplicaTextos();
}

CamposAnuales::~CamposAnuales()
{
    // The year box belongs to the page and is destroyed later than this object, so a signal it
    // sent in between would run a lambda on a destroyed object. Cutting the connections first
    // prevents that.
    for (const QMetaObject::Connection &conexion : m_conexiones) {
        QObject::disconnect(conexion);
    }
}

const CamposAnuales::Control *CamposAnuales::busca(const char *nombre) const
{
    // The match is exact and case sensitive, and the first field with that name wins; a null
    // result means the definition has no such field.
    for (const Control &c : m_controles) {
        if (qstrcmp(c.campo->nombre, nombre) == 0) {
            return &c;
        }
    }
    return nullptr;
}

QWidget *CamposAnuales::control(const char *nombre) const
{
    const Control *c = busca(nombre);
    return c != nullptr ? c->widget : nullptr;
}

void CamposAnuales::fechasDelAnio()
{
    auto *year = qobject_cast<QSpinBox *>(control("Year"));
    auto *inicial = qobject_cast<VelaFecha *>(control("FechaInicial"));
    auto *final = qobject_cast<VelaFecha *>(control("FechaFinal"));
    // Acts just when the three controls exist with the expected types and the year is 1 or more;
    // otherwise the dates stay as they were. Dates typed by hand are replaced when the year is
    // edited again.
    if (year == nullptr || inicial == nullptr || final == nullptr || year->value() < 1) {
        return;
    }
    inicial->setValue(DateTime::encodeDate(year->value(), 1, 1));
    final->setValue(DateTime::encodeDate(year->value(), 12, 31));
}

// Gives the year that decides the wording. Process 78 uses the session's year, so editing the year
// on its page does not change its texts; the others use the year box. Without a session or a year
// field the result is 0, which counts as before 2008.
int CamposAnuales::yearTextos() const
{
    if (m_definicion.anioDeSesion) {
        DmCliente *cliente = m_contexto.pares.nomina.proceso.cliente;
        return cliente != nullptr ? cliente->yearDefault() : 0;
    }
    for (const Control &c : m_controles) {
        if (c.campo->tipo == T::Year) {
            return static_cast<QSpinBox *>(c.widget)->value();
        }
    }
    return 0;
}

void CamposAnuales::aplicaTextos()
{
    const bool antes = yearTextos() < kAnualAnio2008;
    // A definition without an older caption keeps the title its wizard set in the constructor.
    if (m_definicion.captionAntes2008 != nullptr) {
        m_wizard.setWindowTitle(
            QString::fromUtf8(antes ? m_definicion.captionAntes2008 : m_definicion.caption));
    }
    if (m_definicion.tituloAntes2008 != nullptr) {
        // The heading is replaced as a whole, so the description is passed again although it does
        // not depend on the year.
        m_wizard.setEncabezado(m_wizard.paginaParametros(),
                               QString::fromUtf8(antes ? m_definicion.tituloAntes2008 : m_definicion.titulo),
                               QString::fromUtf8(m_definicion.descripcion));
    }
    for (const Control &c : m_controles) {
        // A label changes only if its field has an older text, and it is set in both directions,
        // so going from 2007 back to 2008 restores the current one.
        if (c.campo->etiquetaAntes2008 != nullptr && c.etiqueta != nullptr) {
            c.etiqueta->setText(QString::fromUtf8(antes ? c.campo->etiquetaAntes2008 : c.campo->etiqueta));
        }
    }
}

// Runs on each showing, after the base assistant's own showEvent, so what is set here prevails
// over what the base left in the same controls.
void CamposAnuales::alMostrar()
{
    const ContextoWizardsNomina &nomina = m_contexto.pares.nomina;
    for (VelaLookupDataSet *ds : {nomina.conceptos, m_contexto.tiposAhorro, m_contexto.numericas}) {
        if (ds != nullptr && !ds->isActive()) {
            try {
                // A table that cannot be opened is reported without pointing at a control, and the
                // loop goes on, so one failure does not keep the others closed.
                ds->conectar();
            } catch (const Error &error) {
                m_wizard.errorEnControl(error.message(), nullptr);
            }
        }
    }
    DmBaseGlobal *global = nomina.proceso.global;
    for (Control &c : m_controles) {
        // The cast requires a formula field: the read-only mark must not be put on any other type.
        // The text is loaded again on each showing, which discards what was typed before.
        if (c.campo->soloLee && global != nullptr) {
            static_cast<QPlainTextEdit *>(c.widget)->setPlainText(global->getGlobalString(c.campo->global));
        }
        if (c.campo->tipo == T::Check) {
            // Tracing starts unmarked every time the wizard is shown, even if it was marked
            // earlier.
            static_cast<QCheckBox *>(c.widget)->setChecked(false);
        }
        if (auto *lookup = qobject_cast<VelaKeyLookup *>(c.widget)) {
            // The key may have been assigned while its table was still closed; assigning it again
            // here happens with the tables already opened above.
            lookup->setLlave(lookup->llave());
        }
    }
    aplicaTextos();
}

// Formulas come back exactly as typed, while keys and numbers are trimmed. Years, months, dates,
// marks and radio groups give an empty text, so the rules about text are meaningful just for
// formulas, keys and numbers.
QString CamposAnuales::texto(const Control &c) const
{
    switch (c.campo->tipo) {
    case T::Formula:
        return static_cast<QPlainTextEdit *>(c.widget)->toPlainText();
    case T::Concepto:
    case T::Ahorro:
    case T::Tabla:
        return static_cast<VelaKeyLookup *>(c.widget)->llave().trimmed();
    case T::Factor:
    case T::Monto:
    case T::Numero:
        return static_cast<VelaNumero *>(c.widget)->text().trimmed();
    default:
        return QString();
    }
}

// Keys of concepts and tables are read as integers, and one that is not a number gives 0. The type
// of savings is absent from the cases because its key is handled as text, so asking for its number
// gives 0.
double CamposAnuales::numero(const Control &c) const
{
    switch (c.campo->tipo) {
    case T::Year:
        return static_cast<QSpinBox *>(c.widget)->value();
    case T::Monto:
    case T::Numero:
    case T::Factor:
        return static_cast<VelaNumero *>(c.widget)->value();
    case T::Mes:
        // The position counts from 0 and the month from 1: position 2 is month 3, and no
        // selection, -1, gives 0.
        return static_cast<QComboBox *>(c.widget)->currentIndex() + 1;
    case T::Concepto:
    case T::Tabla:
        return static_cast<VelaKeyLookup *>(c.widget)->llave().trimmed().toInt();
    default:
        return 0;
    }
}

// Applies the definition's checks in order and stops at the first failure, showing its message at
// the control concerned. The caller uses the result as permission to leave the page. With no
// checks the answer is true.
bool CamposAnuales::revisa()
{
    const bool antes = yearTextos() < kAnualAnio2008;
    for (const RevisionAnual &r : m_definicion.revisiones) {
        const Control *c = busca(r.campo);
        // A check whose field is not on the page is skipped without notice, so a misspelled name
        // would switch the check off.
        if (c == nullptr) {
            continue;
        }
        bool falla = false;
        switch (r.regla) {
        case G::Vacio:
            falla = texto(*c).trimmed().isEmpty();
            break;
        case G::Cero:
            falla = numero(*c) == 0;
            break;
        case G::NoPositivo:
            falla = numero(*c) <= 0;
            break;
        case G::MenorQueUno:
            falla = numero(*c) < 1;
            break;
        case G::FueraDeCeroUno:
            falla = numero(*c) < 0 || numero(*c) > 1;
            break;
        case G::TextoCero:
            falla = texto(*c).trimmed() == QLatin1String("0");
            break;
        case G::SinLlave:
            // A concept or a table needs a key that is a number other than zero: "12" passes,
            // while an empty key, "0" and "A1" fail. For the type of savings a non-empty key is
            // enough, since numero would give 0 for it.
            falla = texto(*c).isEmpty() || (c->campo->tipo != T::Ahorro && numero(*c) == 0);
            break;
        }
        if (falla) {
            // The older message is used just when the year is before 2008 and the check has one;
            // otherwise the common message serves both.
            const char *mensaje = antes && r.mensajeAntes2008 != nullptr ? r.mensajeAntes2008 : r.mensaje;
            return m_wizard.errorEnControl(QString::fromUtf8(mensaje), c->widget);
        }
    }
    return true;
}

// Fills two lists from the same controls: p carries typed values under the parameter names, and d
// carries what the user reads under the summary names. The casts trust the type of the field, so a
// new type must be handled here, in the constructor and in the two readers above.
void CamposAnuales::cargaParametros(VelaParams &p, VelaParams &d) const
{
    for (const Control &c : m_controles) {
        const CampoAnual &campo = *c.campo;
        const QString parametro = QString::fromLatin1(campo.parametro);
        QString resumen;
        OleVariant valorResumen;
        switch (campo.tipo) {
        case T::Year:
        case T::Mes:
            p.addInteger(parametro, int(numero(c)));
            valorResumen = OleVariant(int(numero(c)));
            // The process receives the number of the month and the summary shows its name:
            // position 2 sends 3 and shows the text of the third item.
            if (campo.tipo == T::Mes) {
                valorResumen = OleVariant(static_cast<QComboBox *>(c.widget)->currentText());
            }
            break;
        case T::Fecha:
            p.addDate(parametro, static_cast<VelaFecha *>(c.widget)->value());
            valorResumen = OleVariant(static_cast<VelaFecha *>(c.widget)->value());
            // Dates go to the summary as dates, not as text, so they are added here and skip the
            // common step at the end of the loop. The summary mode is not consulted for them.
            d.addDate(QString::fromUtf8(campo.resumen != nullptr ? campo.resumen : ""),
                      static_cast<VelaFecha *>(c.widget)->value());
            continue;
        case T::Formula:
            p.addString(parametro, texto(c));
            valorResumen = OleVariant(texto(c));
            break;
        case T::Monto:
        case T::Numero:
            // The amount is sent as a number, while the summary takes the text of the control,
            // with the format the user saw.
            p.addFloat(parametro, numero(c));
            valorResumen = OleVariant(texto(c));
            break;
        case T::Factor:
            // The factor is sent as the text of its control, unlike the amounts and plain numbers,
            // which are sent as floating point values.
            p.addString(parametro, texto(c));
            valorResumen = OleVariant(texto(c));
            break;
        case T::Concepto:
        case T::Tabla:
        case T::Ahorro: {
            auto *lookup = static_cast<VelaKeyLookup *>(c.widget);
            // The type of savings keeps its key as text; concepts and tables are converted to
            // integers, with 0 for an empty key.
            if (campo.tipo == T::Ahorro) {
                p.addString(parametro, lookup->llave().trimmed());
            } else {
                p.addInteger(parametro, int(numero(c)));
            }
            if (campo.parametroDescripcion != nullptr) {
                p.addString(QString::fromLatin1(campo.parametroDescripcion), lookup->descripcion());
            }
            const QString llave = lookup->llave().trimmed();
            // Key 5 with the description "Ahorro" shows "5" in key mode and "5: Ahorro" otherwise.
            // An empty key gives an empty text, so the summary does not show a lone colon.
            valorResumen =
                OleVariant(campo.modo == R::Llave ? llave
                           : llave.isEmpty()      ? QString()
                                                  : llave + QStringLiteral(": ") + lookup->descripcion());
            break;
        }
        case T::Check: {
            const bool marcado = static_cast<QCheckBox *>(c.widget)->isChecked();
            p.addBoolean(parametro, marcado);
            // The parameter is a boolean in the three cases; the mode changes just the summary,
            // which gets "SI" or "NO", "S" or "N", or the boolean itself.
            switch (campo.modo) {
            case R::SiNo:
                valorResumen = OleVariant(marcado ? QStringLiteral("SI") : QStringLiteral("NO"));
                break;
            case R::SN:
                valorResumen = OleVariant(marcado ? QStringLiteral("S") : QStringLiteral("N"));
                break;
            default:
                valorResumen = OleVariant(marcado);
                break;
            }
            break;
        }
        case T::Radio: {
            // Position 0 stands if no button is checked. The position found indexes both the codes
            // and the texts: in the group of repeated employees, the second button sends 5 and
            // shows "No Sumar".
            int elegido = 0;
            for (std::size_t i = 0; i < c.radios.size(); ++i) {
                if (c.radios[i]->isChecked()) {
                    elegido = int(i);
                }
            }
            p.addInteger(parametro, campo.codigos[std::size_t(elegido)]);
            valorResumen = OleVariant(QString::fromUtf8(campo.items[std::size_t(elegido)]));
            break;
        }
        }
        // A field without a summary name, or with the mode that excludes it, has already been sent
        // as a parameter and simply does not appear in the summary. Booleans keep their type there
        // and the rest are added as text.
        if (campo.resumen != nullptr && campo.modo != R::Ninguno) {
            resumen = QString::fromUtf8(campo.resumen);
            if (valorResumen.basicType() == varBoolean) {
                d.addBoolean(resumen, valorResumen.toBool());
            } else {
                d.addString(resumen, valorResumen.toString());
            }
        }
    }
}

// ---- The two bases ----

WizNomAnualCalculo::WizNomAnualCalculo(const DefinicionAnual &definicion,
                                       const ContextoWizardsAnuales &contexto, QWidget *parent)
    : WizNomBasico(contexto.pares.nomina.proceso, parent)
    , m_definicion(definicion)
{
    setObjectName(QString::fromLatin1(definicion.objeto));
    setWindowTitle(QString::fromUtf8(definicion.caption));
    setProperty("ayuda", definicion.ayuda);
    setEncabezado(paginaParametros(), QString::fromUtf8(definicion.titulo),
                  QString::fromUtf8(definicion.descripcion));
    setArrancador(definicion.arrancador);
    // Created after the caption and the heading are set, because its constructor replaces both
    // when the year calls for the older wording; in the opposite order the current texts would
    // overwrite them.
    m_campos = std::make_unique<CamposAnuales>(*this, definicion, contexto, paginaParametros());
    if (definicion.filtroRecordado) {
        // The condition and the filter of the employees are tagged to settings 2072 and 2073, the
        // same numbers that showEvent reads back. In the table just process 37 asks for this.
        setNumeroGlobal(eCondicion(), 2072);
        setNumeroGlobal(sFiltro(), 2073);
    }
}

void WizNomAnualCalculo::showEvent(QShowEvent *event)
{
    // The base goes first, since the fields, the remembered filter and the warning text are meant
    // to replace what it leaves in the controls.
    WizNomBasico::showEvent(event);
    m_campos->alMostrar();
    DmBaseGlobal *global = contexto().global;
    // Needs the company settings; without them the condition and the filter stay as the base left
    // them.
    if (m_definicion.filtroRecordado && global != nullptr) {
        eCondicion()->setLlave(global->getGlobalString(2072));
        sFiltro()->setPlainText(global->getGlobalString(2073));
    }
    advertencia()->setText(QString::fromUtf8(m_definicion.advertencia));
}

void WizNomAnualCalculo::wizardBeforeMove(int &, bool &canMove)
{
    // The fields are checked just on going forward from the parameters page. Going back, or
    // leaving another page, does not touch canMove, so a half-filled page never blocks the way
    // back.
    if (wizard().adelante() && wizardControl()->currentWidget() == paginaParametros()) {
        canMove = m_campos->revisa();
    }
}

void WizNomAnualCalculo::cargaParametros()
{
    // The base adds its own parameters first; the fields then go to the same two lists, the one
    // for the process and the one for the summary.
    WizNomBasico::cargaParametros();
    m_campos->cargaParametros(parameterList(), descripciones());
}

WizNomAnualPago::WizNomAnualPago(const DefinicionAnual &definicion, const ContextoWizardsAnuales &contexto,
                                 QWidget *parent)
    : WizNomBase(contexto.pares.nomina.proceso, parent)
    , m_definicion(definicion)
{
    setObjectName(QString::fromLatin1(definicion.objeto));
    setWindowTitle(QString::fromUtf8(definicion.caption));
    setProperty("ayuda", definicion.ayuda);
    setEncabezado(paginaParametros(), QString::fromUtf8(definicion.titulo),
                  QString::fromUtf8(definicion.descripcion));
    setArrancador(definicion.arrancador);
    // The selection button appears just for processes that verify a list. Process 177 uses this
    // class without verifying, so the button is hidden there.
    seleccionar()->setVisible(definicion.verifica);
    // Follows the caption and the heading for the same reason as in the other class: process 78
    // may have them replaced by the older wording during this call.
    m_campos = std::make_unique<CamposAnuales>(*this, definicion, contexto, paginaParametros());
}

void WizNomAnualPago::showEvent(QShowEvent *event)
{
    // The fields are refreshed after the base has shown itself, and the process's warning is then
    // written over the text of the base.
    WizNomBase::showEvent(event);
    m_campos->alMostrar();
    advertencia()->setText(QString::fromUtf8(m_definicion.advertencia));
}

void WizNomAnualPago::wizardBeforeMove(int &, bool &canMove)
{
    // As in the other class, a failed check holds the user on the parameters page just when moving
    // forward.
    if (wizard().adelante() && wizardControl()->currentWidget() == paginaParametros()) {
        canMove = m_campos->revisa();
    }
}

void WizNomAnualPago::cargaParametros()
{
    // Keeps the order of the other class: the base's parameters, then those of the fields.
    WizNomBase::cargaParametros();
    m_campos->cargaParametros(parameterList(), descripciones());
}

// ---- The factory ----

const std::vector<int> &procesosWizardsAnuales()
{
    // Built once, on the first call, and shared by reference afterwards. The fixed numbers are the
    // processes with a class of their own and must match the cases of creaWizardAnual; those of
    // the table are added by the loop, so a new definition needs no change here.
    static const std::vector<int> procesos = [] {
        std::vector<int> p = {27, 29, 57, 60, 61, 81, 85, 163, 203, 206};
        for (const DefinicionAnual &d : kDefinicionesAnuales) {
            p.push_back(d.proceso);
        }
        return p;
    }();
    return procesos;
}

std::unique_ptr<CxBaseWizard> creaWizardAnual(int proceso, const ContextoWizardsAnuales &contexto)
{
    // Processes with a class of their own are resolved first, so a table entry with one of these
    // numbers would not be reached. Processes 60 and 61 share a class that receives the number,
    // and 203 and 206 share another that is told whether it is 206.
    switch (proceso) {
    case 27:
        return std::make_unique<WizNomCancelar>(contexto.pares);
    case 60:
    case 61:
        return std::make_unique<WizNomPares>(proceso, contexto.pares);
    case 29:
        return std::make_unique<WizNomSalNetoBruto>(contexto);
    case 57:
        return std::make_unique<WizNomISPTAnualPago>(contexto);
    case 81:
        return std::make_unique<WizNomRetroactivos>(contexto);
    case 85:
        return std::make_unique<WizNomDeclaracionAnual>(contexto);
    case 163:
        return std::make_unique<WizNomDeclaracionAnualCierre>(contexto);
    case 203:
    case 206:
        return std::make_unique<WizNomRecalculo>(proceso == 206, contexto);
    default:
        break;
    }
    if (const DefinicionAnual *d = definicionAnual(proceso)) {
        // The mark selects the base assistant: with it the wizard derives from WizNomBase and has
        // the selection button, and without it from WizNomBasico, with the remembered condition
        // and filter.
        if (d->pago) {
            return std::make_unique<WizNomAnualPago>(*d, contexto);
        }
        return std::make_unique<WizNomAnualCalculo>(*d, contexto);
    }
    // Null tells the caller that the number has no wizard; it is not an error at this point.
    return nullptr;
}

bool muestraWizardAnual(int proceso, const ContextoWizardsAnuales &contexto)
{
    std::unique_ptr<CxBaseWizard> wizard = creaWizardAnual(proceso, contexto);
    // An unknown process becomes an exception with its number in the message, so the result of
    // this function speaks just of a wizard that was shown.
    if (!wizard) {
        throw Error(QStringLiteral("El proceso %1 no tiene asistente de nómina").arg(proceso));
    }
    // The wizard is owned here and destroyed on return, also if showing it throws, so nothing may
    // keep a pointer to it afterwards.
    return muestraWizard(*wizard);
}

} // namespace cardo
