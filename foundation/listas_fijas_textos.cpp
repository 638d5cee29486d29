// The texts of the fixed lists: one constant array per list, and the table that gives each list,
// by its number, its arrays for the lookup and for the fill. Edit the texts here only.
#include "foundation/listas_fijas_textos.h"

#include <iterator>

namespace cardo {

namespace textos_listas_fijas {

// Holds the Spanish texts of the fixed lists as constant arrays and ties each list number to its
// arrays through one table built at compile time. A request enters through definicionListaFija,
// which turns the list number into a table index and hands back the entry with its source, first
// code, lookup array and fill array. Small constexpr builders write the entries, and two
// static_asserts stop the build if the table loses its length or its order. Only position ties a
// text to a value, so new texts go at the end of an array; inserting or reordering shifts the
// meaning of the later positions.
constexpr QStringView lfNivelUsuario[] = {
    u"Sin Prioridad",    u"Prioridad Máxima", u"Prioridad Muy Alta", u"Prioridad Alta",
    u"Prioridad Normal", u"Prioridad Baja",   u"Prioridad Muy Baja", u"Prioridad Mínima",
};
// The first four texts rise in severity, from Normal at 0 to Error Grave at 3, but Avisos at 4
// comes after the gravest one. A test such as "position 2 or higher is an error" would therefore
// count Avisos as an error too; compare with the exact positions instead.
constexpr QStringView lfTipoBitacora[] = {u"Normal", u"Advertencia", u"Error", u"Error Grave", u"Avisos"};
// Two table entries share this array: lfSexoDesc uses it for both roles, and lfSexo uses it as the
// fill beside its own one-letter lookup array. Its order must therefore stay that of lfSexo, with
// Masculino at 0 beside M and Femenino at 1 beside F. Changing one array alone would show a
// description that belongs to the other letter.
constexpr QStringView lfSexoDesc[] = {u"Masculino", u"Femenino"};
constexpr QStringView lfCandado[] = {u"Imprimir y Cambiar", u"Sólo Imprimir", u"Ni Imprimir Ni Cambiar"};
// Otros sits at 6, in the middle, with four more specific reasons after it at 7 to 10. Moving it
// to the end so that the list reads better would give Ausentismo, Rescisión de contrato,
// Jubilación and Pensión new positions. The next free position is 11.
constexpr QStringView lfMotivoBaja[] = {
    u"Desconocido",
    u"Término de Contrato",
    u"Separación Voluntaria",
    u"Abandono",
    u"Defunción",
    u"Clausura",
    u"Otros",
    u"Ausentismo",
    u"Rescisión de contrato",
    u"Jubilación",
    u"Pensión",
};
constexpr QStringView lfTipoOtrasPer[] = {u"Cantidad", u"Porcentaje"};
// Exento at 0 and Gravado 100% at 1 hold the same positions here and in lfISPTOtrasPer, but this
// list goes on with Asistencia at 2 and Despensa at 3. A position from this list may thus fall
// outside the two texts of the other one, so check the range before using one number for both.
constexpr QStringView lfIMSSOtrasPer[] = {u"Exento", u"Gravado 100%", u"Asistencia", u"Despensa"};
constexpr QStringView lfISPTOtrasPer[] = {u"Exento", u"Gravado 100%"};
constexpr QStringView lfIncidencias[] = {
    u"Kardex", u"Faltas", u"Incapacidad", u"Vacaciones", u"Permiso", u"Retardo", u"Otros",
};
// Position 0 says that there is no incapacity, so the real kinds start at 1, with Enfermedad
// General, and end at 6. The work accident at 3 and the commuting accident at 4 are separate
// positions, and code that wants both has to name both.
constexpr QStringView lfIncidenciaIncapacidad[] = {
    u"No es incapacidad",     u"Enfermedad General",    u"Maternidad",       u"Accidente de Trabajo",
    u"Accidente en Trayecto", u"Enfermedad de Trabajo", u"Licencia 140 Bis",
};
// The module number is part of the text and is not the position: Módulo 10 is at 1, Módulo 18 at 2
// and Módulo 19 at 3. Converting between the two needs an explicit mapping, because using 10 as an
// index would run past the four texts.
constexpr QStringView lfRPatronModulo[] = {
    u"Desconocido",
    u"Permanente (Módulo 10)",
    u"Eventual (Módulo 18)",
    u"Construcción (Módulo 19)",
};
constexpr QStringView lfTipoTurno[] = {u"Normal", u"Sin Horario, Con Jornada", u"Sin Horario, Sin Jornada"};
// For the reduced weeks the position is the number of days in the text plus one: 1 Día is at 2, 3
// Días at 4 and 5 Días at 6. The shift comes from Desconocido at 0 and Semana Completa at 1. Menor
// a 8 horas at 7 speaks of hours and falls outside that rule.
constexpr QStringView lfTipoJornada[] = {
    u"Desconocido",           u"Semana Completa",       u"Reducida 1 Día / Sem",  u"Reducida 2 Días / Sem",
    u"Reducida 3 Días / Sem", u"Reducida 4 Días / Sem", u"Reducida 5 Días / Sem", u"Menor a 8 horas",
};
constexpr QStringView lfUsoPeriodo[] = {u"Ordinaria", u"Especial"};
// The texts follow the progress of a payroll period from Nueva at 0 to Afectada Total at 6, with
// the partial state just before the total one in both the calculated and the affected pair.
// lfStatusLiqIMSS reuses four of these texts at other positions: Calculada Total is 4 here and 2
// there, and Afectada Total is 6 here and 3 there. A status number from one list must not be read
// with the other.
constexpr QStringView lfStatusPeriodo[] = {
    u"Nueva",           u"Pre-Nómina Parcial", u"Sin Calcular",   u"Calculada Parcial",
    u"Calculada Total", u"Afectada Parcial",   u"Afectada Total",
};
constexpr QStringView lfTipoFestivo[] = {u"Día Festivo", u"Intercambio de Fecha"};
constexpr QStringView lfTipoHorario[] = {
    u"Sin Horario", u"Normal", u"Madrugada, Entrada=F.Entrada", u"Madrugada, Entrada=F.Salida",
    u"Media Noche",
};
// The last text, <FUTURO> at 6, fills a position without naming a report type. It counts towards
// the length and goes into both the lookup and the fill, since the list is registered with the
// plain lfdTextos. lfdTextosSinUltimo is the builder that would keep a last text out of the fill.
constexpr QStringView lfTipoReporte[] = {
    u"Listado", u"Forma", u"Etiqueta", u"Póliza", u"P-Concepto", u"I-Rápida", u"<FUTURO>",
};
constexpr QStringView lfTipoRangoActivo[] = {u"Todos", u"Activo", u"Rango", u"Lista"};
// Three lists name arithmetic on an existing amount and none of them agree on positions. Sumar is
// 2 here, 1 in lfOperacionMontos and 0 in lfOperacionIncremento; Sustituir is 3 here and 0 in
// lfOperacionMontos. Passing a number from one list to another would silently select a different
// operation, for instance a sum turned into a subtraction.
constexpr QStringView lfOperacionConflicto[] = {u"Reportar Error", u"Dejar Anterior", u"Sumar", u"Sustituir"};
constexpr QStringView lfStatusLectura[] = {u"Completo", u"Incompleto"};
constexpr QStringView lfTipoCampo[] = {
    u"Campos", u"Grupos", u"Orden", u"Encabezado", u"Pie de Grupo", u"Filtro", u"Parámetro",
};
constexpr QStringView lfTipoOpera[] = {
    u"Directa", u"Indirecta", u"Excepcion", u"Entrada", u"Salida", u"Comida", u"Permiso S/Goce",
};
// Ninguno at 0 means no operation, and the plain aggregates run from Cuantos at 1 to Max at 5. The
// three texts after them, Automático, Sobre Totales and Repite Ultimo at 6 to 8, are not
// aggregates by name, so a new aggregate appended at 9 would not be adjacent to the others and
// could not be caught by a simple range test.
constexpr QStringView lfTipoOperacionCampo[] = {
    u"Ninguno", u"Cuantos",    u"Suma",          u"Promedio",      u"Min",
    u"Max",     u"Automático", u"Sobre Totales", u"Repite Ultimo",
};
constexpr QStringView lfWorkStatus[] = {u"En Proceso", u"Cerrado", u"Cancelado", u"Suspendido"};
constexpr QStringView lfTipoLectura[] = {
    u"Producción", u"Fija", u"Tiempo Muerto", u"Pre-Calculada", u"Break",
};
constexpr QStringView lfTipoCedula[] = {u"Operaciones", u"Horas Especiales", u"Tiempo Muerto"};
// The ranges for the current period and for the past one run in parallel, seven positions apart:
// Semana Actual is 3 and Semana Pasada 10, Mes Actual is 5 and Mes Pasado 12, Año Actual is 7 and
// Año Pasado 14. The distance holds for positions 3 to 7 only; Hoy at 0 pairs with Ayer at 8,
// which is eight away. Inserting a text anywhere between 3 and 14 breaks the parallel.
constexpr QStringView lfRangoFechas[] = {
    u"Hoy",
    u"Nómina Activa",
    u"Asistencia Activa",
    u"Semana Actual",
    u"Quincena Actual",
    u"Mes Actual",
    u"Bimestre Actual",
    u"Año Actual",
    u"Ayer",
    u"Lunes Pasado",
    u"Semana Pasada",
    u"Quincena Pasada",
    u"Mes Pasado",
    u"Bimestre Pasado",
    u"Año Pasado",
};
// Left is 0 and right is 1, as in lfKJustificacion, while the centred choice at 2 exists here
// only. A value taken from this list must be checked before it is shown with the shorter list,
// which has just two texts.
constexpr QStringView lfJustificacion[] = {
    u"Justificación a la Izquierda",
    u"Justificación a la Derecha",
    u"Justificación Centrado",
};
constexpr QStringView lfIncluyeEvento[] = {u"Empleados", u"Bajas", u"Empleados/Bajas"};
// One array serves two lists. lfTipoGlobal goes through lfdTextosSinUltimo, so its lookup knows
// all eight texts but its fill stops after seven and omits Blob; lfTipoGlobalAuto uses the eight
// for both. The cut is by position, not by name: a text appended after Blob would become the
// omitted one and Blob would start to appear in the fill of lfTipoGlobal.
constexpr QStringView lfTipoGlobal[] = {
    u"Lógico", u"Numero con Decimales", u"Numero Entero", u"Fecha", u"Texto",
    u"Imagen", u"Automático",           u"Blob",
};
constexpr QStringView lfTipoConcepto[] = {
    u"Acumulado Días/Horas", u"Percepción",       u"Deducción",  u"Obligación Empresa",
    u"Prestación",           u"Cálculo Temporal", u"De Captura", u"Resultados",
};
// The unpaid permission comes before the paid one here, s/Goce at 2 and c/Goce at 3, while
// lfMotivoFaltaHoras has the paid one first, at 10, and the unpaid one at 11. Code that handles
// days and hours together has to name each position separately; a fixed distance between the two
// arrays would exchange paid and unpaid time.
constexpr QStringView lfMotivoFaltaDias[] = {
    u"Días Falta Injustificada",
    u"Días Falta Justificada",
    u"Días Permiso s/Goce",
    u"Días Permiso c/Goce",
    u"Días Suspensión",
    u"Días Otros Permisos",
    u"Días Vacaciones",
    u"Días Incapacidad",
    u"Días Aguinaldo",
    u"Días Asistencia",
    u"Días No Trabajados",
    u"Días Retardo",
    u"Días Ajuste",
    u"Días IMSS",
    u"Días E y M",
    u"Días Prima Vacacional",
};
// The first four texts, Horas Ordinarias to Horas Triples at 0 to 3, match the first four of
// lfCampoCalendario. From position 4 on the lists part: this one has Horas Retardo there and the
// calendar has Tardes, and the paid permission is at 10 here against 6 there.
constexpr QStringView lfMotivoFaltaHoras[] = {
    u"Horas Ordinarias",     u"Horas Extras",           u"Horas Dobles",         u"Horas Triples",
    u"Horas Retardo",        u"Horas Domingo",          u"Horas Adicionales",    u"Horas Festivo Trab.",
    u"Horas Descanso Trab.", u"Horas Vacaciones Trab.", u"Horas Permiso c/Goce", u"Horas Permiso s/Goce",
};
constexpr QStringView lfStatusAhorro[] = {u"Activo", u"Cancelado"};
// Activo and Cancelado keep the positions they have in lfStatusAhorro, and Saldado is added at 2.
// Since cancelled comes before settled, the order is not a progression: a comparison such as
// "greater than 0" catches both ways of leaving the active state, and telling them apart needs the
// exact position.
constexpr QStringView lfStatusPrestamo[] = {u"Activo", u"Cancelado", u"Saldado"};
// lfStatusAusenciaGuardia is the same scale in other words, with Trabaja for Hábil at 0, Sábado at
// 1 and Descansa for Descanso at 2. Keep the two arrays equal in order and length so that one
// stored position reads the same in both.
constexpr QStringView lfStatusAusencia[] = {u"Hábil", u"Sábado", u"Descanso"};
// Positions 3 to 7 repeat the five texts of lfTipoPermiso with nearly the same wording, shifted by
// three: Con Goce is 0 there and Permiso c/Goce is 3 here, Suspensión is 3 there and 6 here, Otros
// is 4 there and Otro Permiso 7 here. A new kind of permission appended to that list would land on
// 8, which is already Festivo here.
constexpr QStringView lfTipoDiaAusencia[] = {
    u"Normal",     u"Incapacidad",  u"Vacaciones", u"Permiso c/Goce", u"Permiso s/Goce", u"Falta Justificada",
    u"Suspensión", u"Otro Permiso", u"Festivo",    u"No Trabajado",
};
// The authorisations start at 5 and line up with lfAutorizaChecadas by a distance of five: Permiso
// c/Goce is 0 there and 5 here, Horas Extras is 2 there and 7 here, Prepagadas dentro jornada is 7
// there and 12 here. At 8 the wording differs, Autorización here against Descanso Trabajado there,
// so the pairing must be made by number and not by text. Positions 1 to 4 are the plain entries
// and exits.
constexpr QStringView lfTipoChecadas[] = {
    u"Desconocido",
    u"Entrada",
    u"Salida",
    u"Inicio",
    u"Fin",
    u"Autoriza c/Goce",
    u"Autoriza s/Goce",
    u"Autoriza Extras",
    u"Autorización",
    u"Autoriza c/Goce Entrada",
    u"Autoriza s/Goce Entrada",
    u"Autoriza prepagadas F/Jornada",
    u"Autoriza prepagadas D/Jornada",
};
// Three positions deal with rest: Descanso #1 at 6, Descanso #2 at 7 and the unnumbered Descanso
// at 8. They are separate values, so a search for rest periods has to cover all three. The list
// describes a check and is not aligned with lfTipoChecadas: Retardo is 2 here, where that array
// has Salida.
constexpr QStringView lfDescripcionChecadas[] = {
    u"Desconocida", u"Ordinaria",   u"Retardo",     u"Puntual",  u"Extras",
    u"Comida",      u"Descanso #1", u"Descanso #2", u"Descanso", u"Permiso Entrada",
};
// Unlike lists that place a catch-all in the middle, this one has its unknown value at 0 and Otros
// at the very end, 11. A relation appended later will therefore follow Otros at 12; moving Otros
// after it would turn existing 11s into the new relation.
constexpr QStringView lfTipoPariente[] = {
    u"Desconocido", u"Padre",   u"Madre",       u"Hijo (a)",   u"Esposo (a)", u"Hermano (a)",
    u"Primo (a)",   u"Tío (a)", u"Sobrino (a)", u"Abuelo (a)", u"Nieto (a)",  u"Otros",
};
// Porcentaje, Cuota Fija and Factor Descuento are at 1, 2 and 3 here and also in
// lfTipoDescuentoInfo. Only position 0 differs: this list states that there is none, while the
// other asks the user to choose. The shared numbering lets one value move between both lists,
// provided that 0 is handled on its own.
constexpr QStringView lfTipoInfonavit[] = {u"No tiene", u"Porcentaje", u"Cuota Fija", u"Factor Descuento"};
constexpr QStringView lfTipoVacacion[] = {u"Cierre", u"Vacaciones"};
constexpr QStringView lfStatusKardex[] = {u"Capturado", u"Impreso", u"Exportado", u"Entregado", u"Recibido"};
// Several of these texts occur again in lfFinIncapacidad with other numbers: Recaída is 2 here and
// 4 there, and Alta Médica is 5 here and 1 there. Ninguno is at 3 and not at 0, where Inicial
// stands, so a value left at zero reads as Inicial and not as "no reason".
constexpr QStringView lfMotivoIncapacidad[] = {
    u"Inicial",   u"Subsecuente", u"Recaída",  u"Ninguno",   u"Única",  u"Alta Médica",
    u"Valuación", u"Defunción",   u"Prenatal", u"Postnatal", u"Enlace",
};
// Position 0 means that the incapacity is still open, so anything above 0 is an ending. The
// valuations come in pairs, provisional then definitive: Valuación at 5 and 6, Revaluación at 7
// and 8. Adding two to a valuation gives the matching revaluation, for example 6 to 8.
constexpr QStringView lfFinIncapacidad[] = {
    u"No ha terminado",
    u"Alta médica",
    u"Incapacidad Permanente",
    u"Muerte",
    u"Recaída",
    u"Valuación Provisional",
    u"Valuación Definitiva",
    u"Revaluación Provisional",
    u"Revaluación Definitiva",
};
constexpr QStringView lfTipoPermiso[] = {
    u"Con Goce", u"Sin Goce", u"Falta Justificada", u"Suspensión", u"Otros",
};
constexpr QStringView lfTipoLiqIMSS[] = {u"Ordinaria", u"Extemporánea", u"Complementaria"};
// The array mixes quantities with descriptions. Positions 0 to 7 are hours, lateness, rest days
// and permissions, while Status, Tipo Día and Incidencia at 8 to 10 name attributes of the day. A
// loop that adds up or formats amounts would have to stop before 8.
constexpr QStringView lfCampoCalendario[] = {
    u"Horas Ordinarias", u"Horas Extras",       u"Horas Dobles",     u"Horas Triples",
    u"Tardes",           u"Descanso Trabajado", u"Permiso Con Goce", u"Permiso Sin Goce",
    u"Status",           u"Tipo Día",           u"Incidencia",
};
// These are the readable texts for the fill of lfTipoLiqMov; the lookup of that same list takes
// its texts from lfCodigoLiqMov. Both arrays need equal length and order, Mensual beside M and
// Bimestral beside B. The builder accepts different lengths, so a text added to one array alone
// would still compile.
constexpr QStringView lfTipoLiqMov[] = {u"Mensual", u"Bimestral"};
// The nine meal types come first, so Tipo de Comida #n is at position n - 1: #1 at 0 and #9 at 8.
// Four commands follow at 9 to 12, in two pairs of opposites, allow and forbid, then activate and
// deactivate. A tenth meal type could only be appended at 13, where the n - 1 rule no longer
// holds.
constexpr QStringView lfCafeCalendario[] = {
    u"Tipo de Comida #1",     u"Tipo de Comida #2", u"Tipo de Comida #3", u"Tipo de Comida #4",
    u"Tipo de Comida #5",     u"Tipo de Comida #6", u"Tipo de Comida #7", u"Tipo de Comida #8",
    u"Tipo de Comida #9",     u"Permitir Acceso",   u"Prohibir Acceso",   u"Activar Validación",
    u"DesActivar Validación",
};
constexpr QStringView lfTipoAhorro[] = {u"No Saldar", u"Saldar Automáticamente", u"Saldar Preguntando"};
// Two choices are combined in one number. The overtime part is 0 for none, 1 for the weekly limit
// and 2 for the daily limit, and paying the rest day adds 3. Daily limit plus rest day gives 2 + 3
// = 5, Descanso + Extras c/Tope Diario; rest day alone gives 3. A third kind of limit would not
// fit between them without moving the second half.
constexpr QStringView lfHorasExtras[] = {
    u"No Pagar",
    u"Extras c/Tope Semanal",
    u"Extras c/Tope Diario",
    u"Descanso Trabajado",
    u"Descanso + Extras c/Tope Semanal",
    u"Descanso + Extras c/Tope Diario",
};
constexpr QStringView lfMotTools[] = {u"NO Descontar", u"Valor Reposición", u"Valor en BAJA"};
constexpr QStringView lfBancaElectronica[] = {u"No tiene", u"Bancomer", u"Bancomer SI-Empresarial"};
// A year stands at the position year minus 1994: 2000 at 6 and 2024 at 30, the last of the 31
// texts. The list is registered with the default first code 0, so the entry does not carry 1994
// anywhere; the year is known only from the text. New years go at the end without gaps, and
// removing old ones from the front would shift the rest.
constexpr QStringView lfYears[] = {
    u"1994", u"1995", u"1996", u"1997", u"1998", u"1999", u"2000", u"2001", u"2002", u"2003", u"2004",
    u"2005", u"2006", u"2007", u"2008", u"2009", u"2010", u"2011", u"2012", u"2013", u"2014", u"2015",
    u"2016", u"2017", u"2018", u"2019", u"2020", u"2021", u"2022", u"2023", u"2024",
};
// The first two choices share the fixed amount and differ in what happens once the useful life has
// run out; the last two are proportional, one to the whole useful life and one to what remains of
// it. The position therefore carries both the formula and the expiry rule, and "fixed amount"
// alone means positions 0 and 1 together.
constexpr QStringView lfDescuentoTools[] = {
    u"Cantidad Fija",
    u"Cantidad Fija - NO Descontar al Vencer Vida Util",
    u"Cantidad Proporcional a Vida Util",
    u"Cantidad Proporcional a Vida Util Restante",
};
// The table registers this list with 1 as its first code, so the entry pairs the array start with
// month number 1. With a first code of 1, Septiembre at position 8 belongs to code 9. Whoever
// reads the array directly has to allow for that one; reading it with the month number itself
// would give the next month, and month 12 would run past the end.
constexpr QStringView lfMeses[] = {
    u"Enero", u"Febrero", u"Marzo",      u"Abril",   u"Mayo",      u"Junio",
    u"Julio", u"Agosto",  u"Septiembre", u"Octubre", u"Noviembre", u"Diciembre",
};
// lfReclasificaZonaGeo holds the same zones one position later, because its position 0 is Sin
// cambio: B is 1 here and 2 there. Going from the reclassification to this list means handling 0
// first and then subtracting one.
constexpr QStringView lfZonaGeografica[] = {u"A", u"B", u"C"};
// This is the lookup half of list lfSexo; its fill half is lfSexoDesc. The entry thus offers M and
// F on one side and Masculino and Femenino on the other, paired by position alone.
constexpr QStringView lfSexo[] = {u"M", u"F"};
// The array is used twice: as the lookup of lfTipoLiqMov, whose fill has the full words, and as
// both halves of the list lfCodigoLiqMov. A change of letter here therefore reaches two lists.
constexpr QStringView lfCodigoLiqMov[] = {u"M", u"B"};
// The week starts with Domingo at 0 and ends with Sábado at 6. Qt's QDate::dayOfWeek counts Monday
// as 1 and Sunday as 7, so its result fits from Monday to Saturday, but Sunday has to be turned
// into 0, for instance with the remainder by 7. lfDiasCafeteria has Sunday at 7 instead.
constexpr QStringView lfDiasSemana[] = {
    u"Domingo", u"Lunes", u"Martes", u"Miércoles", u"Jueves", u"Viernes", u"Sábado",
};
// Twelve months plus one extra period, Mes 13. Like lfMeses it is registered with first code 1, so
// code 13 belongs to position 12. The first twelve texts equal those of lfMeses; a correction to a
// month name has to be made in both arrays, and lfMesesFonacot needs a look as well.
constexpr QStringView lfMes13[] = {
    u"Enero",  u"Febrero",    u"Marzo",   u"Abril",     u"Mayo",      u"Junio",  u"Julio",
    u"Agosto", u"Septiembre", u"Octubre", u"Noviembre", u"Diciembre", u"Mes 13",
};
constexpr QStringView lfTipoRango[] = {
    u"Ninguno", u"Hacia una tabla", u"Hacia una lista", u"Fechas", u"Lógicos",
};
constexpr QStringView lfLiqNomina[] = {u"Normal", u"Liquidación", u"Indemnización"};
// These are the authorisation kinds of lfTipoChecadas without the five leading texts of that list,
// so adding five to a position here gives the position there: Permiso s/Goce Entrada at 5 goes to
// 10. Append to both arrays together to keep the distance.
constexpr QStringView lfAutorizaChecadas[] = {
    u"Permiso c/Goce",
    u"Permiso s/Goce",
    u"Horas Extras",
    u"Descanso Trabajado",
    u"Permiso c/Goce Entrada",
    u"Permiso s/Goce Entrada",
    u"Prepagadas fuera Jornada",
    u"Prepagadas dentro jornada",
};
// Three lists offer the choice of doing something silently, after asking, or not at all, each in
// its own order. Asking is 2 here, 0 in lfChecadasSimultaneas and 1 in lfImpresionGafete; not
// acting is 0 here and in lfImpresionGafete, but 2 in lfChecadasSimultaneas. A shared helper for
// these settings would have to take the positions as arguments.
constexpr QStringView lfAltaAhorroPrestamo[] = {
    u"No Agregar",
    u"Agregar sin Preguntar",
    u"Agregar Preguntando",
};
// Before hiring is 0 and after leaving is 9, so an employee who is still with the company has a
// position from 1 to 8. Permissions and absences run from 4 to 8 in the order of lfTipoPermiso,
// four positions later: Suspensión is 3 there and 7 here. lfStatusEmpleadoCedula has the same ten
// positions and differs only in the wording of position 1.
constexpr QStringView lfStatusEmpleado[] = {
    u"Antes Ingreso",  u"Empleado Activo",   u"Vacaciones", u"Incapacidad",   u"Permiso c/Goce",
    u"Permiso s/Goce", u"Falta Justificada", u"Suspensión", u"Permiso Otros", u"Baja",
};
// lfExtFormato runs parallel to this array and gives a file extension for each of the 25 formats
// at the same position: PDF at 11 has PDF, and the mail merge at 24 has XLS. A format added here
// needs its extension added there at the same place. Nothing ties the lengths of the two arrays
// together at compile time, because they are registered as separate lists.
constexpr QStringView lfTipoFormato[] = {
    u"Impresora",
    u"ASCII Longitud Fija (SDF)",
    u"ASCII Delimitado",
    u"HTML (Páginas Internet)",
    u"CSV  (Hoja de Cálculo)",
    u"QRP  (Tipo Preliminar)",
    u"TXT  (Archivos Texto)",
    u"XLSX  (Excel con Presentación)",
    u"RTF  (Texto Enriquecido)",
    u"WMF  (Archivos MetaData)",
    u"Mail Merge - Microsoft Word",
    u"PDF  (Documento de Acrobat)",
    u"BMP  (Imagen - Bitmap)",
    u"TIF  (Imagen - Tagged Image File)",
    u"PNG  (Imagen - Portable Network Graphics)",
    u"JPEG (Imagen - JPEG File Interchange Format)",
    u"EMF  (Imagen - Enhanced Metafiles)",
    u"SVG  (Scalable Vector Graphics)",
    u"HTM  (Extended HyperText Markup Language)",
    u"WB1  (Quattro Pro para Windows)",
    u"WK2  (Lotus 1-2-3)",
    u"DIF  (Excel - Data Interchange Format)",
    u"SLK  (Excel - Symbolic Link)",
    u"XLS  (Excel - Hoja de Cálculo)",
    u"Mail Merge - Microsoft Excel",
};
// Extensions repeat, so an extension does not lead back to a single format: TXT stands at 1, 2, 6
// and 10, and XLS at 23 and 24. Go from format to extension by position and not the other way
// round. The first element belongs to Impresora at 0 and has to stay, since dropping it would move
// each later extension up by one and give PDF the extension BMP.
constexpr QStringView lfExtFormato[] = {
    u"",    u"TXT", u"TXT", u"HTML", u"CSV", u"QRP", u"TXT", u"XLSX", u"RTF", u"WMF", u"TXT", u"PDF", u"BMP",
    u"TIF", u"PNG", u"JPG", u"EMF",  u"SVG", u"HTM", u"WB1", u"WK2",  u"DIF", u"SLK", u"XLS", u"XLS",
};
// This shorter list leaves out several formats of lfTipoFormato, so its positions do not fit
// lfExtFormato. PDF is 7 here and 11 there; position 7 of the extensions is XLSX. The distance
// also varies: HTML is two behind, QRP to WMF are three behind, and from PDF on the gap is four.
// Translate the format first, then look up its extension.
constexpr QStringView lfFormatoFormas[] = {
    u"Impresora",
    u"HTML (Páginas Internet)",
    u"QRP (Tipo Preliminar)",
    u"TXT (Archivos Texto)",
    u"XLSX (Hojas de Cálculo de Excel)",
    u"RTF (Texto Enriquecido)",
    u"WMF (Archivos MetaData)",
    u"PDF (Documento de Acrobat)",
    u"BMP  (Imagen - Bitmap)",
    u"TIF  (Imagen - Tagged Image File)",
    u"PNG  (Imagen - Portable Network Graphics)",
    u"JPEG (Imagen - JPEG File Interchange Format)",
    u"EMF  (Imagen - Enhanced Metafiles)",
    u"SVG  (Scalable Vector Graphics)",
    u"HTM  (Extended HyperText Markup Language)",
    u"WB1  (Quattro Pro para Windows)",
    u"WK2  (Lotus 1-2-3)",
    u"DIF  (Excel - Data Interchange Format)",
    u"SLK  (Excel - Symbolic Link)",
};
// Both texts also stand in lfTipoFormato, one position later: fixed length is 0 here and 1 there,
// delimited is 1 here and 2 there. A choice from this list therefore needs one added before it is
// used as a general format number; without it, fixed length would become the printer.
constexpr QStringView lfFormatoASCII[] = {u"ASCII Longitud Fija (SDF)", u"ASCII Delimitado"};
constexpr QStringView lfEmailFrecuencia[] = {u"Diario", u"Semanal", u"Mensual", u"Por Hora", u"Especial"};
constexpr QStringView lfEmailFormato[] = {u"Formato HTML", u"Formato HTML Adjunto"};
// Sending is position 0 and not sending is position 1, the reverse of the usual reading of 0 as
// false. Code that converts the position to a boolean has to test for 0 to learn that a
// notification is wanted, and a value left at zero asks for one.
constexpr QStringView lfEmailNotificacion[] = {u"Enviar Notificación", u"NO Enviar Notificación"};
// The positions run beside those of lfTipoCompany, which holds short codes for the same six kinds:
// Otro at 3 goes with 3OTRO and Presupuesto at 5 with 3PRESUP. The two are separate lists in the
// table, so keeping them in step is up to whoever edits them.
constexpr QStringView lfTipoCompanyName[] = {
    u"Cardo", u"Selección", u"Vuverivadi", u"Otro", u"Cardo Prueba", u"Presupuesto",
};
constexpr QStringView lfTipoCalculo[] = {u"Nueva", u"Todos", u"Rango", u"Pendiente"};
// These are identifiers and not wording for the user, so they must keep their exact spelling. The
// ten level names start at 4, which puts CB_NIVELn at position n + 4: CB_NIVEL0 at 4 and CB_NIVEL9
// at 13. The element at 0 keeps CB_PUESTO at 1, and removing it would shift the whole array.
constexpr QStringView lfCamposConteo[] = {
    u"",          u"CB_PUESTO", u"CB_TURNO",  u"CB_CLASIFI", u"CB_NIVEL0", u"CB_NIVEL1", u"CB_NIVEL2",
    u"CB_NIVEL3", u"CB_NIVEL4", u"CB_NIVEL5", u"CB_NIVEL6",  u"CB_NIVEL7", u"CB_NIVEL8", u"CB_NIVEL9",
};
constexpr QStringView lfHorasDias[] = {u"Todos", u"Solo Excepciones", u"Ninguno"};
constexpr QStringView lfImportacion[] = {u"Excepciones de Nómina", u"Acumulados del Mes"};
constexpr QStringView lfOperacionMontos[] = {u"Sustituir", u"Sumar", u"Restar"};
constexpr QStringView lfTipoBanda[] = {u"Encabezado", u"Detalle", u"Pie"};
// The position equals the port number in the text, Com 1 at 1 up to Com 4 at 4, because Sin
// Definir takes position 0. That equality holds only while ports are appended in order at the end.
constexpr QStringView lfPuertoSerial[] = {u"Sin Definir", u"Com 1", u"Com 2", u"Com 3", u"Com 4"};
// The 196 event classes run from 0 to 195 in order of addition to the list and not by subject:
// Kardex events are at 1 to 4, again at 20 to 25, and at 74 and 75. Numbered tables keep a
// constant shift, Tabla de Nivel #n at 112 + n and Tabla Adicional #n at 135 + n, so Nivel #9 is
// 121. The approvals marked Apr. fill 167 to 174. The text <Reservado Sistema CARDO> holds
// position 76 and cannot be removed without renumbering what follows.
constexpr QStringView lfClaseBitacora[] = {
    u"< Ninguno >",
    u"Kardex - Movimiento General",
    u"Kardex - Cambio de Puesto",
    u"Kardex - Cambio de Turno",
    u"Kardex - Cambio de Area",
    u"Historial - Permiso",
    u"Asistencia - Ajuste",
    u"Asistencia - Cambio de Horario",
    u"Asistencia - Aut. Horas Extras",
    u"Asistencia - Aut. Descanso Trabajado",
    u"Asistencia - Aut. Permiso CG",
    u"Asistencia - Aut. Permiso CG Entrada",
    u"Asistencia - Aut. Permiso SG",
    u"Asistencia - Aut. Permiso SG Entrada",
    u"Supervisores - Asignación Empleados",
    u"Asistencia - Cambio de Tipo de Día",
    u"Catálogo de Turnos",
    u"Catálogo de Horarios",
    u"Catálogo de Condiciones",
    u"Catálogo de Conceptos",
    u"Kardex - Alta del Empleado",
    u"Kardex - Baja del Empleado",
    u"Kardex - Reingreso del Empleado",
    u"Kardex - Cambio de Salario",
    u"Kardex - Renovacion de Contrato",
    u"Kardex - Cambio de Prestaciones",
    u"Historial - Incapacidad",
    u"Historial - Vacaciones",
    u"Supervisores - Registro de Labor",
    u"Asistencia - Modificar/Borrar Tarjeta",
    u"Historial - Crédito Infonavit",
    u"Nómina - Borrar Período",
    u"Nómina - Borrar Nómina Del Empleado",
    u"Catálogo de Globales de Empresa",
    u"Catálogo de Puestos",
    u"Catálogo de Cursos",
    u"Catálogo de Calendario de Cursos",
    u"Catálogo de Clasificaciones",
    u"Catálogo de Contratos",
    u"Catálogo de Eventos",
    u"Catálogo de Festivos por Turno",
    u"Catálogo de Folios",
    u"Catálogo de Invitadores",
    u"Catálogo de Maestros",
    u"Catálogo de Matriz por Curso",
    u"Catálogo de Matriz por Puesto",
    u"Catálogo de Percepciones Fijas",
    u"Catálogo de Períodos",
    u"Catálogo de Prestaciones",
    u"Catálogo de Reglas de Cafetería",
    u"Catálogo de Registro Patronal",
    u"Catálogo de Parámetros de Nómina",
    u"Catálogo de Herramientas",
    u"Nómina - Excepciones de Monto",
    u"Nómina - Excepciones de Días/Hora",
    u"Nómina - Excepciones Globales",
    u"Nómina - Montos",
    u"Capacitación - Cursos del Empleado",
    u"Capacitación - Grupo",
    u"Sistema - Actualización # Tarjeta",
    u"Catálogo de Reglas de Caseta",
    u"Nómina - Historial de Ahorros",
    u"Nómina - Historial de Préstamos",
    u"Empleados - Cambios a Datos",
    u"Empleados - Cursos Anteriores",
    u"Empleados - Puestos Anteriores",
    u"Evaluador - Fórmulas",
    u"Catálogo de Aulas",
    u"Prerrequisitos para Curso",
    u"Catálogo de Certificaciones",
    u"Catálogo - Tipos de Póliza",
    u"Catálogo - Secciones de Perfil",
    u"Catálogo - Campos de Perfil",
    u"Catálogo - Perfiles",
    u"Kardex - Cambio de Plaza",
    u"Kardex - Cambio de Tipo de Nómina",
    u"<Reservado Sistema CARDO>",
    u"Sistema - Suscripciones a Reportes",
    u"Sistema - Supervisores por Usuario",
    u"Sistema - Areas de Labor por Usuario",
    u"Asistencia - Cambio de Festivo",
    u"Asistencia - Cambio de Tomó de comida",
    u"Capacitación - Reservaciones Aula",
    u"Capacitación - Inscripciones",
    u"Catálogo de Proveedores de Capacitación",
    u"Catálogo de Plantillas de Valuación",
    u"Catálogo de Factores de Valuación",
    u"Catálogo de Subfactores de Valuación",
    u"Catálogo de Niveles de Valuación",
    u"Catálogo - Razones Sociales",
    u"Asistencia - Aut. Horas Prep. fuera de jornada ",
    u"Asistencia - Aut. Horas Prep. dentro de jornada",
    u"Configurador Reporteador - Clasificaciones",
    u"Configurador Reporteador - Lista Fijas",
    u"Configurador Reporteador - Módulos",
    u"Configurador Reporteador - Campos de Tablas",
    u"Configurador Reporteador - Campos Default",
    u"Configurador Reporteador - Criterios de Orden",
    u"Configurador Reporteador - Filtros de Tablas",
    u"Configurador Reporteador - Relaciones de Tablas",
    u"Configurador Reporteador - Clasificaciones ",
    u"Configurador Reporteador - Módulos de Tablas",
    u"Configurador Reporteador - Tablas",
    u"Configurador Reporteador - Valores de Listas Fijas",
    u"Catálogo de Matriz Certificaciones por Puesto",
    u"Catálogo de Matriz Puestos por Certificación",
    u"Asistencia - Credencial Inválida",
    u"Catálogo de Reglas de Validación de Préstamos",
    u"Lista de Tipos de Préstamos en Reglas",
    u"Capacitación - Certificaciones del Empleado",
    u"Sistema - Borrar Bajas",
    u"Tabla de Estados del País",
    u"Tabla de Municipios",
    u"Tabla de Nivel #1",
    u"Tabla de Nivel #2",
    u"Tabla de Nivel #3",
    u"Tabla de Nivel #4",
    u"Tabla de Nivel #5",
    u"Tabla de Nivel #6",
    u"Tabla de Nivel #7",
    u"Tabla de Nivel #8",
    u"Tabla de Nivel #9",
    u"Tabla de Tipo Kardex",
    u"Tabla de Motivo de Baja",
    u"Tabla de Incidencias",
    u"Tabla de Motivos de Autorizaciones",
    u"Tabla de Motivos de Checadas Manuales",
    u"Tabla de Tipo de Ahorro",
    u"Tabla de Tipo de Préstamo",
    u"Tabla de Salarios Mínimos",
    u"Tabla de Cuotas del IMSS",
    u"Tabla de Numéricas Generales",
    u"Tabla de Numéricas Tablas",
    u"Tabla de Grados de Riesgo",
    u"Catálogo Nacional de Ocupaciones",
    u"Tabla de Áreas Temáticas de Cursos",
    u"Tabla Adicional #1",
    u"Tabla Adicional #2",
    u"Tabla Adicional #3",
    u"Tabla Adicional #4",
    u"Tabla Adicional #5",
    u"Tabla Adicional #6",
    u"Tabla Adicional #7",
    u"Tabla Adicional #8",
    u"Tabla Adicional #9",
    u"Tabla Adicional #10",
    u"Tabla Adicional #11",
    u"Tabla Adicional #12",
    u"Tabla Adicional #13",
    u"Tabla Adicional #14",
    u"Asistencia - Autorización de Pre-Nómina",
    u"Transferencias de Costeo",
    u"Asistencia - Importación Clasificaciones Temp.",
    u"Catálogo de Tipos de Pensión",
    u"Catálogo de Seguros de Gastos Médicos",
    u"Grupos de Costeo",
    u"Criterios de Costeo",
    u"Criterios por Concepto",
    u"Tabla Tipos de Competencias",
    u"Tabla Tipos de Perfiles",
    u"Catálogo de Competencias",
    u"Catálogo de Perfiles",
    u"Catálogo de Matriz de Funciones",
    u"Catálogo de Puestos - Perfiles",
    u"Competencias Individuales",
    u"Competencias Evaluadas",
    u"Catálogo Nacional de Competencias",
    u"Asistencia - Apr. Horas Extras",
    u"Asistencia - Apr. Descanso Trabajado",
    u"Asistencia - Apr. Permiso CG",
    u"Asistencia - Apr. Permiso CG Entrada",
    u"Asistencia - Apr. Permiso SG",
    u"Asistencia - Apr. Permiso SG Entrada",
    u"Asistencia - Apr. Horas Prep. fuera de jornada ",
    u"Asistencia - Apr. Horas Prep. dentro de jornada",
    u"Sistema - Cambio de versión",
    u"Sistema - Importar Diccionario",
    u"Sistema - Importar Reporte",
    u"Sistema - Script Especiales",
    u"Empleados - Importar Imagenes ",
    u"Catálogo de Bancos",
    u"Timbrado - Tipos de Conceptos SAT",
    u"Unidad de Medida y Actualización",
    u"Timbrado - Tipos de Contratos SAT",
    u"Timbrado - Tipos de Jornada SAT",
    u"Timbrado - Riesgos de Puestos SAT",
    u"Empleados - Pensión alimenticia",
    u"Cafetería - Historial",
    u"Régimen de Contratación del Trabajador",
    u"Sistema - Agregar nuevo registro al Administrador de envíos programados",
    u"Sistema - Servicio de correos",
    u"Nómina - Debe Timbrar",
    u"Reporte - Modificación a reportes de Timbrado",
    u"Reporte - Modificación a reportes de Cardo",
    u"Empleados - Importar Supervisores",
    u"Empleados - Cambio de supervisor",
};
// Process names by number, 226 texts from 0 to 225. The first text is only the digit 0, which
// keeps the real processes starting at 1: Nómina - Calcular is 17, Afectar 18 and Desafectar 22.
// Texts are not unique, since Recursos - Cambio Masivo de Turnos stands at both 92 and 199, so a
// process has to be identified by its number and not by searching for its name. The prefix before
// the dash groups by module, but the modules are scattered over the array.
constexpr QStringView lfProcesos[] = {
    u"0",
    u"Recursos - Salario Integrado",
    u"Recursos - Cambio Salario",
    u"Recursos - Promediar Variables",
    u"Recursos - Vacaciones Globales",
    u"Recursos - Aplicar Tabulador",
    u"Recursos - Aplicar Eventos",
    u"Recursos - Importar Kardex",
    u"Recursos - Cancelar Kardex",
    u"Recursos - Curso Tomado",
    u"Asistencia - Poll Relojes",
    u"Asistencia - Procesar Tarjetas",
    u"Asistencia - Calculo PreNómina",
    u"Asistencia - Extras y Permisos",
    u"Asistencia - Registros Automáticos",
    u"Asistencia - Corregir Fechas",
    u"Asistencia - Recalcular Tarjetas",
    u"Nómina - Calcular",
    u"Nómina - Afectar",
    u"Nómina - Imprimir Listado",
    u"Nómina - Imprimir Recibos",
    u"Nómina - Póliza Contable",
    u"Nómina - Desafectar",
    u"Nómina - Limpiar Acumulados",
    u"Nómina - Importar Excepciones de Nómina",
    u"Nómina - Exportar Movimientos",
    u"Nómina - Pagos Por Fuera",
    u"Nómina - Cancelar Nóminas Pasadas",
    u"Nómina - Liquidación",
    u"Nómina - Calcular Salario Neto/Bruto",
    u"Nómina - Rastrear Cálculo",
    u"Nómina - Foliar Recibos",
    u"Nómina - Definir Períodos",
    u"Nómina - Calcular Aguinaldo",
    u"Nómina - Reparto de Ahorro",
    u"Nómina - Calcular PTU",
    u"Nómina - Declaración Subsidio al Empleo",
    u"Nómina - Declaración de ISPT Anual",
    u"Nómina - Recalcular Acumulados",
    u"IMSS - Calcular Pagos",
    u"IMSS - Calcular Recargos",
    u"IMSS - Revisar SUA",
    u"IMSS - Exportar SUA",
    u"IMSS - Calcular Prima de Riesgo",
    u"IMSS - Calcular Tasa INFONAVIT",
    u"Asistencia - Ajuste Colectivo",
    u"Sistema - Borrar Bajas",
    u"Sistema - Borrar Tarjetas",
    u"Sistema - Depurar",
    u"Sistema - Migración",
    u"Recursos - Transferencia de Empleados",
    u"Nómina - Pagar Aguinaldo",
    u"Nómina - Pagar Reparto de Ahorro",
    u"Nómina - Pagar PTU",
    u"Sistema - Cierre de Ahorros",
    u"Sistema - Cierre de Préstamos",
    u"Sistema - Borrar Nóminas",
    u"Nómina - Pagar ISPT Anual",
    u"Nómina - Pago de Recibos",
    u"Nómina - ReFoliar Recibos",
    u"Nómina - Copiar Nóminas",
    u"Nómina - Calcular Diferencias",
    u"Recursos - Cancelar Vacaciones Globales",
    u"Sistema - Borrar POLL",
    u"Labor - Calcular Tiempos",
    u"Labor - Depuración",
    u"Labor - Procesar Lecturas",
    u"Labor - Importar Ordenes",
    u"Consultas - Reportes",
    u"Recursos - Cierre Global De Vacaciones",
    u"Recursos - Entregar Herramienta",
    u"Recursos - Regresar Herramienta",
    u"Sistema - Borrar Herramienta",
    u"Labor - Importar Partes",
    u"Nómina - Preparar",
    u"Selección - Depurar",
    u"Labor - Cancelar Breaks",
    u"Recursos - Importar Altas",
    u"Nómina - SUBE Aplicado Mensual",
    u"Recursos - Renumeración de Empleados",
    u"Recursos - Permisos Globales",
    u"Nómina - Calcular Retroactivos",
    u"Labor - Afectar Labor",
    u"Labor - Importar Componentes",
    u"Recursos - Cancelar Curso Tomado",
    u"Nóminas - Declaración Anual",
    u"Cafetería - Registro Grupal de Comidas",
    u"Cafetería - Corregir Fechas Globales",
    u"Labor - Importar Cédulas",
    u"Labor - Importar Cambio de Area",
    u"Labor - Importar Producción Individual",
    u"Sistema - Actualizar Numero de Tarjeta",
    u"Recursos - Cambio Masivo de Turnos",
    u"Evaluación - Agregar Empleados a evaluar global",
    u"Evaluación - Preparar Evaluaciones",
    u"Evaluación - Calcular resultados",
    u"Evaluación - Recalcular promedios",
    u"Evaluación - Cerrar Evaluaciones",
    u"Recursos - Importar cursos tomados",
    u"Recursos - Cancelar cierre de vacaciones",
    u"Evaluación - Enviar correos de invitación",
    u"Evaluación - Enviar correos de notificación",
    u"Evaluación - Asignación de relaciones",
    u"Presupuestos - Depuración de Supuestos de Personal",
    u"Presupuestos - Depuración de Nóminas",
    u"Presupuestos - Calculo del Cubo",
    u"Presupuestos - Simulación",
    u"Evaluación - Crear encuesta simple",
    u"Asistencia - Intercambio de festivos",
    u"Asistencia - Cancelar excepciones de festivos",
    u"Recursos - Cancelar permisos globales",
    u"Recursos - Importar ahorros y préstamos",
    u"Recursos - Recalcular saldos de vacaciones",
    u"Adm. de Guardias - Cálculo de Tarjetas",
    u"Adm. de Guardias - Cambiar Plazas Vac.",
    u"Adm. de Guardias - Enviar a transición",
    u"Adm. de Guardias - Calendario Guardias",
    u"Adm. de Guardias - Subieron",
    u"Adm. de Guardias - Bajaron",
    u"Adm. de Guardias - Permanecen a bordo",
    u"Adm. de Guardias - Permanecen en tierra",
    u"Logística - Programar Viajes",
    u"Logística - Asignar Viaje",
    u"Adm. de Guardias - Liberar a Logística",
    u"Logística - Poll PDA",
    u"Adm. de Guardias - Cambio Status Vacante",
    u"Adm. de Guardias - Generar Recibo Empleado",
    u"Transporte - Programar viajes",
    u"Transporte - Asignar viajes",
    u"Transporte - Importar registros de viaje",
    u"Transporte - PDA de pasajeros",
    u"Aplicar Permutas de Asistencia",
    u"Depurar Permutas de Asistencia",
    u"Adm. de Guardias - Alta Médica",
    u"Nómina - Ajuste de Retención Fonacot",
    u"Nómina - Calcular Pago Fonacot",
    u"Adm. de Guardias - Generar Plantillas OT",
    u"Sincronizador - Exportar",
    u"Sincronizador - Respaldar",
    u"Sincronizador - Comprimir",
    u"Sincronizador - Transferir",
    u"Sincronizador - Descomprimir",
    u"Sincronizador - Restaurar",
    u"Sincronizador - Importar",
    u"Adm. de Guardias - Importar Horas Extras",
    u"Sistema - Enrolamiento Masivo",
    u"Sistema - Importar Enrolamiento Masivo",
    u"Configurador Reportes - Exportar Diccionario",
    u"Configurador Reportes - Importar Diccionario",
    u"IMSS - Ajuste de Retención INFONAVIT",
    u"Adm. de Guardias - Generar Solicitudes PDA",
    u"Adm. de Guardias = Abrir Tarjetas",
    u"Cabinas y Camas - Generar Cabinas y Camas",
    u"Adm. de Guardias - Cambio Registro Patronal",
    u"Asistencia - Reprocesar Tarjetas",
    u"Recursos - Aplicar Finiquitos Global",
    u"Recursos - Simulación Finiquitos Global",
    u"Recursos - Importar Kardex de Infonavit",
    u"Recursos - Curso Programado Global",
    u"Recursos - Cancelar Curso Programado Global",
    u"Asistencia - Ajustar Incapacidades en Calendario",
    u"Talleres estrella - Cálculo de tarifas",
    u"Recursos - Foliar Capacitaciones de STPS",
    u"Nómina - Cierre Declaración Anual",
    u"Asistencia - Autorización de Pre-Nómina",
    u"Asistencia - Registro de Excepciones de Festivo",
    u"IMSS - Validación Movimientos IDSE",
    u"Nómina - Transferencias",
    u"Nómina - Cálculo de Costeo",
    u"Nómina - Cancelación de Transferencias",
    u"Asistencia - Importación de Clasificaciones",
    u"Sistema - Borrar Bitácora Terminales Vrx",
    u"Sistema - Asigna Números Biométricos",
    u"Sistema - Asigna Grupo de Terminales",
    u"Recursos - Importar Seguros de Gastos Médicos",
    u"Recursos - Renovar Seguros de Gastos Médicos",
    u"Recursos - Borrar Seguros de Gastos Médicos",
    u"Nómina - Cálculo Previo ISR",
    u"Recursos - Revisar datos para STPS",
    u"Recursos - Reiniciar Folio Capacitaciones de STPS",
    u"Sistema - Importación de Terminales",
    u"Recursos - Importar Organigrama",
    u"Nómina - Timbrar",
    u"Sistema - Actualización de Base de Datos",
    u"Sistema - Importar Diccionario",
    u"Sistema - Importar Reporte",
    u"Sistema - Script Especial",
    u"Sistema - Preparar Presupuestos",
    u"Sistema - Importar Tablas",
    u"Recursos - Importar Imagenes",
    u"Sistema - Importar Tablas en CSV",
    u"Sistema - Agregar Base de Datos Seleccion",
    u"Sistema - Agregar Base de Datos Vuverivadi",
    u"Sistema - Agregar Base de Datos Pruebas",
    u"Sistema - Agregar Base de Datos Cardo",
    u"Sistema - Borrar estatus de Timbrado",
    u"Sistema - Extraer checadas Terminales Vrx",
    u"Sistema - Transformar checadas Terminales Vrx",
    u"Nómina - Cancelar Ajuste de Retención Fonacot",
    u"Recursos - Cambio Masivo de Turnos",
    u"Empleados - Pensión Alimenticia",
    u"Cafetería - Historial",
    u"Nómina - Importar Acumulados Razón social",
    u"Nómina - Recalcular Ahorros",
    u"Sistema - Copiar Configuración",
    u"Evaluación - Agregar encuesta",
    u"Nómina - Recalcular Préstamos",
    u"Sistema - Agregar nuevo registro al Administrador de envíos programados",
    u"Sistema - Servicio de Correos",
    u"Nómina - Importar cédula de créditos Fonacot",
    u"Nómina - Generación de cédula de pago Fonacot",
    u"Nómina - Eliminar registros de cédula Fonacot",
    u"Nómina - Conciliación de periodos de nómina",
    u"Nómina - Aplicar conciliación a periodos de nómina",
    u"Nómina - Cambiar estatus a pendiente de empleado",
    u"Empleados - Validación de RFC de empleados",
    u"Nómina - Validar Timbrado",
    u"Nómina - Timbrar en modo prueba",
    u"Empleados - Enrolar Supervisores",
    u"Nómina - Nómina Continua",
    u"Empleados - Importar Supervisores",
    u"Empleados - Cambio de Supervisores",
    u"Empleados - Importación de correo empresarial",
    u"Sistema - Exportar Conceptos",
    u"Sistema - Actualizar Numero de Gafete",
    u"Sistema - Sincronizar tarjetas (B2)",
};
// The two first rules both pay double and triple hours and differ in how they divide them,
// proportionally at 0 and by count at 1; position 2 pays double hours only. Code that asks whether
// triple hours can occur has to accept both 0 and 1.
constexpr QStringView lfRegla3x3[] = {
    u"Dobles y Triples (Proporcional)",
    u"Dobles y Triples (Cuantas)",
    u"Sólo Dobles",
};
// The codes belong to the kinds named in lfTipoCompanyName, position by position, for instance
// 3PRUEBA at 4. The leading 3 is part of each text, so a comparison has to include it. Treat these
// as fixed codes: rewording one is a change of value, not of presentation.
constexpr QStringView lfTipoCompany[] = {
    u"3DATOS", u"3RECLUTA", u"3VISITA", u"3OTRO", u"3PRUEBA", u"3PRESUP",
};
// High priority is the lowest number, 0, so sorting upwards puts urgent items first.
// lfPrioridadVac and lfPrioridadSolicitud repeat the same three texts in the same order as lists
// of their own. lfNivelUsuario also counts from high to low but begins with an extra text for no
// priority and has finer steps, so Alta is 3 there.
constexpr QStringView lfPrioridad[] = {u"Alta", u"Normal", u"Baja"};
// Cubierta is 1 here, whereas lfStatusVac has it at 2 after Detenida and Contratar. The status of
// a requisition and that of a vacancy need a mapping by meaning, since passing the number through
// would turn a covered requisition into one that still says Contratar.
constexpr QStringView lfReqStatus[] = {u"Pendiente", u"Cubierta", u"Cancelada"};
constexpr QStringView lfMotivoVacante[] = {u"Rotación", u"Plaza Nueva", u"Temporal", u"Reemplazo", u"Otro"};
// The order follows the level of studies up to Doctorado at 8, but Especialidad comes after it at
// 9. A test for "at least" a given level is thus reliable only among the positions before 9.
// lfDPEscolar is a coarser scale with its own numbers: Maestría is 7 here and 4 there.
constexpr QStringView lfEstudios[] = {
    u"Ninguno",
    u"Primaria",
    u"Secundaria",
    u"Bachillerato",
    u"Técnico",
    u"Profesional Pasante",
    u"Profesional Titulado",
    u"Maestría",
    u"Doctorado",
    u"Especialidad",
};
// Contratado is the last position, 4, right after No Contratable at 3, so a range test over the
// end of the list would join two opposite results. The hired state also has other numbers
// elsewhere: 3 in lfCanStatus and 2 in lfPasoVac.
constexpr QStringView lfSolStatus[] = {
    u"Disponible", u"En Trámite", u"No Disponible", u"No Contratable", u"Contratado",
};
// One-letter codes for the states spelled out in lfEdoCivilDesc, in the same order: S with Soltero
// at 0, U with Unión Libre at 3, V with Viudo at 4. Unlike lfSexo, the table does not join the two
// as lookup and fill; each is a list of its own and uses its array for both, so the lfEdoCivil
// list fills with letters.
constexpr QStringView lfEdoCivil[] = {u"S", u"C", u"D", u"U", u"V"};
constexpr QStringView lfEdoCivilDesc[] = {u"Soltero", u"Casado", u"Divorciado", u"Unión Libre", u"Viudo"};
constexpr QStringView lfCanStatus[] = {
    u"Seleccionado", u"Por Contratar", u"Rechazado", u"Contratado", u"No Aceptó",
};
constexpr QStringView lfEntStatus[] = {u"Contratar", u"Evaluar Otros", u"Rechazar"};
// Otro is at 3, followed by Vista, Habilidad, Antidoping and Inglés at 4 to 7. The catch-all is
// not the end of the list, so code must not treat "last position" as the sign for an unclassified
// examination.
constexpr QStringView lfTipoExamen[] = {
    u"Médico", u"Psicométrico", u"Técnico", u"Otro", u"Vista", u"Habilidad", u"Antidoping", u"Inglés",
};
constexpr QStringView lfTipoConsulta[] = {u"General", u"Accidente", u"Embarazo"};
constexpr QStringView lfTipoEstudio[] = {
    u"Antiestrol", u"Calcemia",    u"Citológico", u"Colesterol",
    u"Glucemia",   u"Hematrocito", u"Orina",      u"Uremia",
};
constexpr QStringView lfTipoAccidente[] = {u"Lesión Personal", u"Daño a la Propiedad", u"Otro"};
constexpr QStringView lfMotivoAcc[] = {u"Factor Personal", u"Factor Laboral", u"Medio Ambiente", u"Otro"};
constexpr QStringView lfTipoMedicina[] = {u"Antibiotico", u"Antigripal", u"Otros.."};
constexpr QStringView lfTipoDiagnost[] = {
    u"Accidentologia e Intoxicaciones",    u"Alteración de los liquidos corporales",
    u"Alteracion del medio interno",       u"Antecedentes Perinatales",
    u"Antecedentes Psicologicos Fliares.", u"Otro",
};
constexpr QStringView lfTipoLesion[] = {
    u"En la Empresa",
    u"En una Comisión",
    u"En Trayecto a su Trabajo",
    u"En Trayecto a su Domicilio",
    u"Trabajando Tiempo Extra",
};
constexpr QStringView lfAxAtendio[] = {u"Servicio Médico", u"IMSS", u"Otro"};
constexpr QStringView lfAxTipo[] = {u"Accidente", u"Enfermedad", u"Otro"};
// The field types and the input controls of lfControles overlap in their words but not in their
// numbers. Combo is 7 here and 4 there, Lista is 8 here and 5 there, and Número is 1 here and 2
// there. The yes/no question has two positions, 2 without and 3 with a comment, and both have to
// be accepted where only the answer matters.
constexpr QStringView lfExCampoTipo[] = {
    u"Texto", u"Número", u"Si/No", u"Si/No/Comentario", u"Fecha", u"Tabla", u"Memo", u"Combo", u"Lista",
};
constexpr QStringView lfExMostrar[] = {u"Siempre", u"Nunca", u"Si está Lleno", u"Si es Vacío"};
constexpr QStringView lfExTipo[] = {u"Empleado", u"Candidato", u"Pariente", u"Otro"};
constexpr QStringView lfEmTermino[] = {u"Normal", u"Prematuro", u"Aborto"};
// The night shift takes two positions, Entrada at 3 and Salida at 4, and Otros takes 0, so the
// morning shift is 1. In lfTurnoAbordo and lfTipoJornadaTrabajo the morning is 0 and the afternoon
// 1. Moving a shift number between these lists without converting it would make a morning shift an
// afternoon one.
constexpr QStringView lfTurnoLabor[] = {
    u"Otros", u"Matutino", u"Vespertino", u"Nocturno Entrada", u"Nocturno Salida",
};
constexpr QStringView lfTipoArea[] = {u"Directo", u"Indirecto", u"Administrativo"};
constexpr QStringView lfTipoKarFecha[] = {u"Fecha que aparece en Kardex", u"Fecha en que se Capturó"};
constexpr QStringView lfCancelaMod[] = {u"Globales", u"Manuales", u"Todas"};
constexpr QStringView lfInicioAmortizacion[] = {
    u"Usar Inicio del Siguiente Bimestre",
    u"Usar Inicio del Siguiente Mes",
    u"Usar Fecha De Inicio Del Crédito",
};
constexpr QStringView lfClaseAcciones[] = {u"Curso", u"Material Didáctico", u"Actividad", u"Otra"};
constexpr QStringView lfTipoCompete[] = {u"Habilidad", u"Competencia", u"Otra"};
constexpr QStringView lfStatusAcciones[] = {u"Asignado", u"Pendiente", u"Cumplido"};
// The list has the shape of lfStatusAcciones: planned at 0, Pendiente at 1 and done at 2, with
// Programado and Tomado in place of Asignado and Cumplido. Both arrays need the same order if one
// piece of code is to read the progress of courses and of other actions.
constexpr QStringView lfStatusCursos[] = {u"Programado", u"Pendiente", u"Tomado"};
constexpr QStringView lfTipoCedInspeccion[] = {u"En Proceso", u"Final", u"Otro"};
constexpr QStringView lfResultadoCedInspeccion[] = {u"Aceptado", u"Rechazado", u"Suspendido", u"Otro"};
// Position 0 switches the value off, and 1 to 3 say how a fraction is treated. With 7.4 days,
// position 1 keeps 7.4, position 2 goes up to 8 and position 3 goes down to 7. None of the texts
// offers rounding to the nearest whole day.
constexpr QStringView lfValorDiasVacaciones[] = {
    u"No usar",
    u"Usar sin redondeo",
    u"Redondear hacia arriba",
    u"Redondear hacia abajo",
};
constexpr QStringView lfFiltroEmpOrganigrama[] = {u"Titulares", u"Jefe", u"Subordinados"};
constexpr QStringView lfTipoPuesto[] = {
    u"Empleado", u"Directivo", u"Gerente", u"Asistente", u"Externo", u"Otro",
};
constexpr QStringView lfEmailType[] = {u"Texto", u"HTML", u"Texto Error"};
constexpr QStringView lfUpdateKind[] = {u"Modificar", u"Agregar", u"Borrar"};
constexpr QStringView lfOperacionIncremento[] = {u"Sumar", u"Restar"};
// The twelve formats form a regular grid. The order of the date parts adds 0 for day first, 4 for
// month first and 8 for year first; leaving out the slashes adds 2; a four-digit year adds 1. The
// format yyyymmdd is therefore 8 + 2 + 1 = 11, and mm/dd/yyyy is 4 + 1 = 5. Keep that pattern when
// editing, since neighbours differ by a single character or two and a swap is hard to notice.
constexpr QStringView lfFormatoImpFecha[] = {
    u"dd/mm/yy", u"dd/mm/yyyy", u"ddmmyy",   u"ddmmyyyy",   u"mm/dd/yy", u"mm/dd/yyyy",
    u"mmddyy",   u"mmddyyyy",   u"yy/mm/dd", u"yyyy/mm/dd", u"yymmdd",   u"yyyymmdd",
};
// The place of yes and no varies between the lists that have them. Yes is 1 and no is 2 here, in
// lfReclasificaBool and in lfStatusAcuerdo, because position 0 is the undecided value. In
// lfComentariosMGR no comes first, at 1, and in lfCitaStatus and lfRDDDefaultsLogico yes is 0.
// None of these positions can be cast to a boolean directly.
constexpr QStringView lfOut2Eat[] = {u"Determinado por el Sistema", u"Sí", u"No"};
// The two Sumar choices merge repeated employees into one row, the two Incluir choices keep a
// single row, and 4 and 5 keep none or all. Within each pair the last row comes before the first
// one: Sumar al Ultimo is 0 and Sumar al Primero 1, Incluir el Ultimo 2 and Incluir el Primero 3.
constexpr QStringView lfEmpleadoRepetido[] = {
    u"Sumar al Ultimo",    u"Sumar al Primero", u"Incluir el Ultimo",
    u"Incluir el Primero", u"No Incluir",       u"Incluir Todos",
};
constexpr QStringView lfTipoCorregirFechas[] = {
    u"Comidas e Invitaciones",
    u"Únicamente Comidas",
    u"Únicamente Invitaciones",
};
constexpr QStringView lfTipoNavegador[] = {u"Ajustado a la Pantalla", u"Ajustado a la Pagina"};
constexpr QStringView lfOrientacionNavegador[] = {u"Horizontal", u"Vertical"};
// Nine places laid out row by row, so the position is three times the row plus the column, both
// counted from 0. Centro is 3 × 1 + 1 = 4 and Abajo a la Derecha is 3 × 2 + 2 = 8. Dividing by
// three gives the row back and the remainder gives the column, as long as the order is untouched.
constexpr QStringView lfPosicionNavegador[] = {
    u"Arriba a la Izquierda", u"Arriba al Centro", u"Arriba a la Derecha",
    u"Centro a la Izquierda", u"Centro",           u"Centro a la Derecha",
    u"Abajo a la Izquierda",  u"Abajo al Centro",  u"Abajo a la Derecha",
};
constexpr QStringView lfCompressionLevel[] = {u"Más Rápido", u"Normal", u"Máxima Compresión"};
constexpr QStringView lfEncryptionLevel[] = {u"40 bits", u"128 bits"};
// The names of font encodings are technical identifiers and carry no translation, unlike the
// neighbouring texts for page layout and page mode. Keep their exact spelling and capital letters.
constexpr QStringView lfFontEncoding[] = {
    u"WinAnsiEncoding", u"MacRomanEncoding", u"MacExpertEncoding", u"StandardEncoding", u"PDFDocEncoding",
};
constexpr QStringView lfPageLayout[] = {
    u"Una Sola Página",
    u"Una Columna",
    u"Dos Columnas a la Izquierda",
    u"Dos Columnas a la Derecha",
};
constexpr QStringView lfPageMode[] = {
    u"Ninguno",
    u"Usar Contornos (Outlines)",
    u"Usar Vista Preliminar (Thumbs)",
    u"Pantalla Completa",
};
// Most effects come in families of adjacent positions: splits at 1 to 4, blinds at 5 and 6, boxes
// at 7 and 8, wipes at 9 to 12 and glitter at 14 to 16, with Disolver alone at 13. Within the
// splits and boxes, "from inside" comes just before "from outside". The wipes turn through left,
// bottom, right and top as their starting side, so 9 and 11 are opposites, as are 10 and 12.
constexpr QStringView lfTransitionEffect[] = {
    u"Ninguno",
    u"Partir Horizontalmente Desde Adentro",
    u"Partir Horizontalmente Desde Afuera",
    u"Partir Verticalmente Desde Adentro",
    u"Partir Verticalmente Desde Afuera",
    u"Persianas Horizontales",
    u"Persianas Verticales",
    u"Rectángulo Desde Adentro",
    u"Rectángulo Desde Afuera",
    u"Limpiar de Izquierda a Derecha",
    u"Limpiar de Abajo hacia Arriba",
    u"Limpiar de Derecha a Izquierda",
    u"Limpiar de Arriba hacia Abajo",
    u"Disolver",
    u"Brillo de Izquierda a Derecha",
    u"Brillo de Arriba hacia Abajo",
    u"Brillo En Diagonal",
};
constexpr QStringView lfAnfitrionStatus[] = {u"Activo", u"Suspendido"};
constexpr QStringView lfVisitanteStatus[] = {u"Activo", u"Suspendido"};
constexpr QStringView lfCasetaStatus[] = {u"Activa", u"Cancelada"};
constexpr QStringView lfCitaStatus[] = {u"Si", u"No", u"Cancelada"};
constexpr QStringView lfCatCompanys[] = {u"Activo", u"Suspendido"};
constexpr QStringView lfLibroStatus[] = {u"Dentro De La Empresa", u"Fuera De La Empresa"};
constexpr QStringView lfTipoGafete[] = {u"Código De Barra", u"Proximidad", u"Biométrico"};
constexpr QStringView lfCorteStatus[] = {u"Abierto", u"Cerrado"};
// The numbers can be read as a sum: 1 for checking on entry, 2 for checking on exit, and 3 for
// both, Evaluar Siempre. Position 0 is informative only. A rule applies on entry when the position
// is 1 or 3 and on exit when it is 2 or 3.
constexpr QStringView lfAccesoRegla[] = {
    u"Informativo",
    u"Evaluar Al Entrar",
    u"Evaluar Al Salir",
    u"Evaluar Siempre",
};
constexpr QStringView lfBusquedaLibro[] = {
    u"Nombre", u"Empresa", u"Visita a", u"Departamento", u"Placas", u"Gafete",
};
constexpr QStringView lfImpresionGafete[] = {
    u"No Imprimir",
    u"Imprimir Preguntando",
    u"Imprimir Sin Preguntar",
};
constexpr QStringView lfTipoProximidad[] = {u"Wiegand", u"Serial", u"Clock & Data"};
constexpr QStringView lfStatusEncuesta[] = {u"En diseño", u"Abierta", u"Cerrada"};
constexpr QStringView lfComentariosMGR[] = {u"Default", u"No", u"Si"};
constexpr QStringView lfEstiloRespuesta[] = {
    u"Lista", u"Botón Radio", u"Texto Libre", u"Calculada Lista", u"Calculada Radio",
};
constexpr QStringView lfTipoEvaluaEnc[] = {
    u"Mismo", u"Jefe", u"Subordinado", u"Colega", u"Cliente", u"Otros",
};
// The list describes a group of evaluations. After the general text at 0 come three "some" states
// at 1 to 3 and the same three as "all" at 4 to 6, so adding three turns some into all: Algunas
// terminadas at 3 becomes Todas terminadas at 6. Only position 6 says that the whole group is
// finished. The state of a single one comes from lfStatusEvaluacion.
constexpr QStringView lfStatusEvaluaciones[] = {
    u"No han terminado", u"Algunas nuevas",   u"Algunas en proceso", u"Algunas terminadas",
    u"Todas nuevas",     u"Todas en proceso", u"Todas terminadas",
};
// lfStatusEvaluacion has the same five steps at the same positions with feminine endings, from new
// at 0 to finished at 4. The steps are in order of progress, so a comparison by position is
// meaningful here. Any step added has to go into both arrays to keep them interchangeable.
constexpr QStringView lfStatusSujeto[] = {u"Nuevo", u"Listo", u"Preparado", u"En Proceso", u"Terminado"};
constexpr QStringView lfStatusInscrito[] = {u"Activo", u"Baja", u"En Espera", u"Aprobado"};
constexpr QStringView lfStatusSesiones[] = {u"Abierto", u"Cerrado"};
constexpr QStringView lfTipoReserva[] = {u"Bloqueo", u"Sesión"};
constexpr QStringView lfStatusEvaluacion[] = {u"Nueva", u"Lista", u"Preparada", u"En proceso", u"Terminada"};
constexpr QStringView lfEVCorreoStatus[] = {u"Sin Enviar", u"Enviado", u"Error Al Enviar"};
constexpr QStringView lfTipoSupuestoRH[] = {u"Contrataciones", u"Cambios y Recortes"};
constexpr QStringView lfTipoPeriodoMes[] = {u"Primer periodo del mes", u"Ultimo periodo del mes"};
constexpr QStringView lfKJustificacion[] = {u"Izquierda", u"Derecha"};
// lfAccionBitacora records some of these actions under other numbers, since it starts with an
// empty choice and leaves out Pantalla, Regresar and Otro. Reporte is 5 here and 3 there, and
// Cambio de NIP is 6 here and 4 there. Writing a button action to that log takes a mapping and not
// a plain copy.
constexpr QStringView lfAccionBoton[] = {
    u"Contenido", u"Pantalla", u"Regresar", u"Var Eridu", u"Otro", u"Reporte", u"Cambio de NIP",
};
constexpr QStringView lfLugarBoton[] = {u"Default", u"Espaciado", u"Abajo"};
constexpr QStringView lfPosicionIcono[] = {u"Izquierda", u"Derecha", u"Arriba", u"Abajo"};
constexpr QStringView lfDPEscolar[] = {
    u"Ninguna", u"Bachillerato/Técnico", u"Profesional parcial", u"Profesional", u"Maestría", u"Postgrado",
};
constexpr QStringView lfDPNivel[] = {
    u"Ninguno", u"Conocimientos básicos", u"Conocimientos técnicos", u"Comunicarse", u"Dominio",
};
// The ranges cover whole years without a gap, with both limits included: five years fall under 4 a
// 6 años at 3, and ten years under the open range at 5. The widths differ, so the position has to
// be chosen by comparing limits; no single division produces it.
constexpr QStringView lfDPExpPuesto[] = {
    u"Ninguna", u"1 año", u"2 a 3 años", u"4 a 6 años", u"7 a 9 años", u"10 años o más",
};
constexpr QStringView lfJITipoPlaza[] = {u"Planta", u"Eventual"};
constexpr QStringView lfJIPlazaReporta[] = {u"Linea", u"Staff"};
constexpr QStringView lfTipoDiasBase[] = {u"Días fijos", u"Días del periodo", u"Días del turno"};
// The first three choices apply to the whole scale: no comment, optional or required. The last
// three depend on the value chosen, the lowest at 3, the highest at 4 or either end at 5. Deciding
// on a comment therefore needs the answer and the limits of the scale as soon as the position is 3
// or more.
constexpr QStringView lfComentariosPedir[] = {
    u"No",
    u"Opcional",
    u"Obligatorio",
    u"Solo en el valor mínimo",
    u"Solo en el valor máximo",
    u"Solo en los extremos",
};
constexpr QStringView lfComoCalificar[] = {u"No Usar", u"Suma", u"Promedio"};
constexpr QStringView lfStatusAcuerdo[] = {u"No se ha preguntado", u"Si", u"No"};
constexpr QStringView lfBorrarMovimSUA[] = {u"No", u"Todo", u"Solo lo del mes"};
// The first three positions agree with lfStatusAutoriza, pending, authorised and rejected, in
// another gender. Procesada at 3 is added after the rejection, so "at least authorised" cannot be
// tested with a single comparison: positions 1 and 3 qualify by their texts and 2 does not.
constexpr QStringView lfStatusPlanVacacion[] = {u"Pendiente", u"Autorizada", u"Rechazada", u"Procesada"};
constexpr QStringView lfStatusPoliza[] = {u"Normal", u"Con Error"};
constexpr QStringView lfTiposdePrestamo[] = {u"Pagos Iguales", u"Pagos Diferidos"};
constexpr QStringView lfControles[] = {
    u"Texto corto", u"Texto largo", u"Número", u"Fecha", u"Combo", u"Lista",
};
constexpr QStringView lfStatusFestivos[] = {u"Automático", u"Festivo", u"No es festivo"};
constexpr QStringView lfPagoPlanVacacion[] = {u"Mismos días de gozo", u"Dejar en cero"};
constexpr QStringView lfTratamientoExtras[] = {u"Triples basadas en turnos/horarios", u"Regla 3X3"};
constexpr QStringView lfDiasAplicaExento[] = {u"Todos", u"Hábiles", u"Hábiles sin festivos"};
constexpr QStringView lfRolGuardias[] = {u"A", u"B", u"C", u"D"};
constexpr QStringView lfStatusPlaza[] = {u"Ocupada", u"Vacante"};
constexpr QStringView lfStatusGuardia[] = {u"Activo", u"Cancelado"};
constexpr QStringView lfClaseKarPlaza[] = {u"Registro", u"Cancelación"};
constexpr QStringView lfTipoKarPlaza[] = {u"Permanente", u"Temporal"};
// Positions 1 to 5, from Liberado to Arribó, are the same as in lfStatusTrasporte. The ends are
// not: Cancelado is 6 here and 0 there, and 0 here is Programado while 6 there is No se presentó.
// A copy of the number works for a trip in progress and gives the wrong meaning for a cancelled
// one, so treat the ends separately.
constexpr QStringView lfEstadosGuardia[] = {
    u"Programado", u"Liberado", u"Reservado", u"En proceso", u"En Tránsito", u"Arribó", u"Cancelado",
};
constexpr QStringView lfRitmosGuardia[] = {u"14 x 14", u"28 x 14", u"28 x 28", u"6 x 1"};
constexpr QStringView lfTipoABordoGuardia[] = {u"A bordo", u"En tierra"};
// Rest is 0 and work is 1, as in lfTrabaja. lfStatusAusenciaGuardia turns this round, with Trabaja
// at 0 and Descansa at 2. A zero therefore means rest in two of the lists and work in the third.
constexpr QStringView lfTipoDiaGuardia[] = {u"Descanso", u"Trabajo"};
constexpr QStringView lfTipoPagoGuardia[] = {
    u"No aplica", u"Normal", u"Descanso", u"Compensación", u"Adicional", u"Horas Extras",
};
constexpr QStringView lfTipoEventoGuardia[] = {
    u"Liberado a logística",
    u"Embarcó",
    u"Desembarcó",
    u"Ausente",
    u"Cubre temporalmente",
    u"Permanece a bordo",
    u"Permanece en tierra",
    u"Permanece a cubrir",
    u"Compensación",
    u"Horas Extras",
    u"Cambio de plaza a bordo",
    u"Cambio de pernocta",
};
constexpr QStringView lfClaseEventoGuardia[] = {u"Registro", u"Cancelación", u"Cancelado"};
constexpr QStringView lfStatusAusenciaGuardia[] = {u"Trabaja", u"Sábado", u"Descansa"};
constexpr QStringView lfTipoServicioLogistica[] = {u"Transporte", u"Hospedaje"};
// The four ways of travel are split into two shorter lists. lfPuEmbarque has the first two at the
// same positions, Marítima 0 and Helicóptero 1, while lfPuDomicilio has the last two moved down to
// 0 and 1. To return from a home trip to this list add 2: Avión is 1 there and 3 here.
constexpr QStringView lfViaLogistica[] = {u"Marítima", u"Helicóptero", u"Terrestre", u"Avión"};
// Embarque at 0 and Desembarque at 1 are shared with lfTipoCalEvent and lfSentidoHosp, but the
// numbers part at 2, which is Domicilio here, Interplataformas in the first and Otro in the
// second. Interplataformas is 4 here and 2 in lfTipoCalEvent.
constexpr QStringView lfSentidoLogistica[] = {
    u"Embarque", u"Desembarque", u"Domicilio", u"Retorno", u"Interplataformas",
};
constexpr QStringView lfTipoPuertoLogistica[] = {u"Marítimos", u"Terrestres", u"Aeropuertos"};
// lfStatusCamion has the same four texts at the same positions. In both, Cancelado at 3 follows
// Llegó at 2, so a test for "departed or later" by comparison would count cancelled trips as well;
// name 1 and 2 instead.
constexpr QStringView lfStatusViaje[] = {u"Programado", u"Salió", u"Llegó", u"Cancelado"};
constexpr QStringView lfStatusTarjeta[] = {
    u"Nueva", u"Pendiente", u"Proceso", u"Relacionada", u"Rechazada", u"Cancelada",
};
// Two facts share one number: an additional card adds 2 and a replacement adds 1. The replacement
// of an additional card is thus 2 + 1 = 3. An odd position is a replacement, and a position of 2
// or more belongs to an additional card.
constexpr QStringView lfTipoTarjeta[] = {
    u"Titular",
    u"Reposición Titular",
    u"Adicional",
    u"Reposición Adicional",
};
constexpr QStringView lfPuEmbarque[] = {u"Marítima", u"Helicóptero"};
constexpr QStringView lfPuDomicilio[] = {u"Terrestre", u"Avión"};
constexpr QStringView lfPuHabitacion[] = {u"Doble", u"Sencilla", u"VIP", u"Triple"};
constexpr QStringView lfStatusTarea[] = {u"Pendiente", u"Terminada", u"Cancelada"};
constexpr QStringView lfStatusHosp[] = {u"Solicitada", u"Terminada", u"Cancelada"};
constexpr QStringView lfSentidoHosp[] = {u"Embarque", u"Desembarque", u"Otro"};
constexpr QStringView lfStatusTrasporte[] = {
    u"Cancelado", u"Liberado", u"Reservado", u"En proceso", u"En tránsito", u"Arribó", u"No se presentó",
};
constexpr QStringView lfTipoCalEvent[] = {u"Embarque", u"Desembarque", u"Interplataformas"};
constexpr QStringView lfTipoRuta[] = {u"Pública", u"Consolidada", u"Enlace"};
constexpr QStringView lfStatusDePlaza[] = {u"Activa", u"Cancelada"};
constexpr QStringView lfPrioridadVac[] = {u"Alta", u"Normal", u"Baja"};
constexpr QStringView lfStatusVac[] = {u"Detenida", u"Contratar", u"Cubierta"};
constexpr QStringView lfPasoVac[] = {u"Pendiente", u"Precontratado", u"Contratado"};
constexpr QStringView lfTrabaja[] = {u"Descansa", u"Trabaja"};
constexpr QStringView lfPlantillaTipo[] = {u"Autorizada", u"Adicional", u"Otros", u"Temporal"};
constexpr QStringView lfPrioridadSolicitud[] = {u"Alta", u"Normal", u"Baja"};
constexpr QStringView lfCicloSolicitud[] = {u"Sencillo", u"Redondo"};
constexpr QStringView lfReservacion[] = {u"Electrónica", u"Manual"};
constexpr QStringView lfStatusAutoriza[] = {u"Pendiente", u"Autorizado", u"Rechazado"};
constexpr QStringView lfSentidoCamion[] = {u"Salida", u"Llegada", u"Mixta"};
constexpr QStringView lfStatusCamion[] = {u"Programado", u"Salió", u"Llegó", u"Cancelado"};
constexpr QStringView lfStatusPasajero[] = {u"Reservado", u"Libre"};
constexpr QStringView lfLogEventos[] = {u"Correcto", u"Advertencia", u"Error", u"Entrevistado"};
constexpr QStringView lfTipoPermuta[] = {u"Por Día", u"Por Horas"};
constexpr QStringView lfPiramidacionPrestamos[] = {
    u"Después de la piramidación",
    u"Antes de la piramidación",
};
// System events have their own list, numbered independently of lfClaseBitacora, although both
// begin with < Ninguno > at 0. Position 1 is the user catalogue here and a general Kardex movement
// there, so a class number says nothing until it is known which of the two lists it came from.
constexpr QStringView lfClaseSistBitacora[] = {
    u"< Ninguno >",
    u"Sistema - Catálogo de Usuarios",
    u"Sistema - Cátalogo de Grupos de Usuario",
    u"Sistema - Derechos de Acceso por Grupo",
    u"Sistema - Asignación de Roles a Usuario",
    u"Sistema - Catálogos Terminales Vrx",
    u"Sistema - Biométrico",
    u"Sistema - Administrador de envíos programados",
};
constexpr QStringView lfAltaMedica[] = {u"Incapacidad", u"Permiso"};
// The texts are fragments of a condition, an operator followed by its operand, and not words for
// display. The empty literal is written with two single quotes, which belong to the text. The test
// for "not equal" comes first, at 0, as it does in lfRDDDefaultsFloat, where the operand is a bare
// 0 without quotes.
constexpr QStringView lfRDDDefaultsTexto[] = {u"<>''", u"=''"};
constexpr QStringView lfRDDDefaultsFloat[] = {u"<>0", u"=0", u">0", u"<0", u">=0", u"<=0"};
constexpr QStringView lfRDDDefaultsLogico[] = {u"Sí", u"No", u"Todos"};
// Payroll is described by three separate values, the number at 2, the type at 3 and the year at 4,
// and the IMSS payment likewise by month, type and year at 6 to 8. Code that needs a full key for
// either has to gather all three positions, with Registro Patronal at 5 standing between the two
// groups.
constexpr QStringView lfRDDValorActivo[] = {
    u"Sin Valor",
    u"Empleado",
    u"Número de Nómina",
    u"Tipo de Nómina",
    u"Año de Nómina",
    u"Registro Patronal",
    u"Mes del Imss",
    u"Tipo del Imss",
    u"Año del Imss",
    u"Caja de Ahorro",
    u"Evaluación de Desempeño",
    u"Contrato",
};
constexpr QStringView lfStatusPlantilla[] = {u"En diseño", u"Liberada", u"Cancelada"};
constexpr QStringView lfStatusValuacion[] = {u"En proceso", u"Terminada", u"Cancelada"};
// The list has a total affected state but no partial one, unlike lfStatusPeriodo, and lacks the
// two opening states of that list. As a result Sin Calcular is 0 here and 2 there. The four texts
// are in order of progress, so 2 or more means fully calculated.
constexpr QStringView lfStatusLiqIMSS[] = {
    u"Sin Calcular",
    u"Calculada Parcial",
    u"Calculada Total",
    u"Afectada Total",
};
// In the reclassification lists position 0 means that the present value is kept, which makes a
// zero harmless. The real values follow from 1: Línea is 1 in lfReclasificaRelacion but 0 in
// lfJIPlazaReporta, and Planta is 1 in lfReclasificaTipoVigencia but 0 in lfJITipoPlaza. Subtract
// one only after 0 has been ruled out, otherwise "no change" becomes a negative number.
constexpr QStringView lfReclasificaBool[] = {u"Sin cambio", u"Sí", u"No"};
constexpr QStringView lfReclasificaRelacion[] = {u"Sin cambio", u"Línea", u"Staff"};
constexpr QStringView lfReclasificaTipoVigencia[] = {u"Sin cambio", u"Planta", u"Eventual"};
constexpr QStringView lfReclasificaZonaGeo[] = {u"Sin cambio", u"A", u"B", u"C"};
constexpr QStringView lfStatusTEvento[] = {u"Pendiente", u"Éxito", u"Error"};
constexpr QStringView lfTurnoAbordo[] = {u"Matutino", u"Vespertino", u"No aplica"};
constexpr QStringView lfBitacoraStatus[] = {u"En proceso", u"Terminado con Éxito", u"Terminado con Error"};
constexpr QStringView lfGrupoRecibo[] = {u"Percepción", u"Deducción"};
constexpr QStringView lfSubStatus[] = {
    u"Sin cambios",
    u"Solicitar cambio",
    u"Cambio terminado",
    u"Boleto emitido",
};
constexpr QStringView lfTipoPuestoContrato[] = {u"Permanente", u"Temporal"};
constexpr QStringView lfTipoPlaza[] = {u"Permanente", u"Temporal"};
constexpr QStringView lfTipoCobertura[] = {u"Titular", u"Ausencia", u"Vacante"};
constexpr QStringView lfClaseBitacoraPELICANO[] = {
    u"< Ninguno >",
    u"Plazas",
    u"Puestos por Contrato",
    u"Plantilla Autorizada",
};
constexpr QStringView lfClaseBitacoraPELICANOLogistica[] = {
    u"< Ninguno >", u"Solicitud de Transporte", u"Solicitud de Hospedaje", u"Viaje", u"Ruta",
};
constexpr QStringView lfModulosSolTran[] = {u"Logística", u"Guardias", u"Workflow", u"Kiosco"};
constexpr QStringView lfViaticoNivelRestriccion[] = {u"Informativo", u"Advertencia", u"Rechazo"};
constexpr QStringView lfViaticoTopeConceptoGasto[] = {u"Todos", u"Con Tope", u"Sin Tope"};
constexpr QStringView lfAccionBitacora[] = {
    u"< Ninguno >",   u"Contenido", u"Var Eridu", u"Reporte",
    u"Cambio de NIP", u"LogIn",     u"LogOut",    u"Error al Navegar",
};
constexpr QStringView lfTipoLogin[] = {
    u"Login a Cardo",
    u"Active Directory",
    u"Active Directory con Login a Cardo",
};
constexpr QStringView lfFiltroStatusEmpleado[] = {u"Activos", u"Inactivos", u"Todos"};
constexpr QStringView lfAccionRegistros[] = {u"Sobreescribir", u"Ignorar"};
constexpr QStringView lfTipoInfoExp[] = {
    u"Diccionario Completo",
    u"Sólo Cambios Oficiales",
    u"Sólo Cambios del Cliente",
};
constexpr QStringView lfConflictoImp[] = {
    u"Diccionario actual (Cambios del cliente)",
    u"El archivo a Importar",
};
constexpr QStringView lfTipoRangoActivo2[] = {u"Todas", u"Activa", u"Rango", u"Lista"};
// Position 0 covers the whole week, and the days go from Lunes at 1 to Domingo at 7, the numbering
// of Qt's QDate::dayOfWeek. Compared with lfDiasSemana only Sunday moves: it is 7 here and 0
// there. A Sunday passed over unchanged from that list would be read here as the whole week.
constexpr QStringView lfDiasCafeteria[] = {
    u"Toda la Semana", u"Lunes", u"Martes", u"Miércoles", u"Jueves", u"Viernes", u"Sábado", u"Domingo",
};
constexpr QStringView lfRequisitoTipo[] = {u"Documento", u"Otro(s)"};
constexpr QStringView lfTipoMovInfonavit[] = {
    u"Inicio de Crédito de Vivienda",
    u"Fecha de Suspensión de Descuento",
    u"Reinicio de Descuento",
    u"Modificación de Tipo de Descuento",
    u"Modificación de Valor de Descuento",
    u"Modificación de Número de Crédito",
};
// The two-month periods are numbered from 0, since the list has no first code of its own in the
// table. For month m from 1 to 12 the position is (m - 1) / 2 in whole numbers: July gives 6 / 2 =
// 3, Julio - Agosto, and December gives 11 / 2 = 5. A period counted from 1 needs one subtracted
// first.
constexpr QStringView lfBimestres[] = {
    u"Enero - Febrero", u"Marzo - Abril",        u"Mayo - Junio",
    u"Julio - Agosto",  u"Septiembre - Octubre", u"Noviembre - Diciembre",
};
constexpr QStringView lfTipoDescuentoInfo[] = {
    u"Elija Tipo de Descuento",
    u"Porcentaje",
    u"Cuota Fija",
    u"Factor Descuento",
};
constexpr QStringView lfStatusReglaPrestamo[] = {u"Activos", u"Todos"};
constexpr QStringView lfTipoJornadaTrabajo[] = {
    u"Matutino (8 Horas)",
    u"Vespertino (7.5 horas)",
    u"Nocturno (7 horas)",
};
constexpr QStringView lfFasesContingencia[] = {u"Permanece a Bordo", u"Fase 1", u"Fase 2", u"Fase 3"};
constexpr QStringView lfStatusPersonaExterna[] = {u"Desembarcó", u"En Tránsito", u"Pernocta", u"A Bordo"};
constexpr QStringView lfStatusHospedaje[] = {u"Salida", u"Entrada"};
constexpr QStringView lfClaseNominaPELICANO[] = {
    u"Nóminas Ordinarias",
    u"Nóminas Finales",
    u"Nóminas Extraordinarias",
    u"Nóminas Finiquitos",
    u"Nóminas Préstamos",
    u"Nóminas Anuales",
    u"Otras",
};
constexpr QStringView lfLstDispositivos[] = {
    u"Reloj Checador", u"Cafetería", u"Caseta", u"Otros", u"Kiosco", u"Var Eridu",
};
constexpr QStringView lfStatusSimFiniquitos[] = {u"Sin Aprobar", u"Aprobada", u"Aplicada"};
constexpr QStringView lfClaseRiesgo[] = {
    u"Elija una Clase", u"I - Ordinario", u"II - Bajo", u"III - Medio", u"IV - Alto", u"V - Máximo",
};
constexpr QStringView lfObjetivoCursoSTPS[] = {
    u"Sin Definir",
    u"Act. conocimientos, habilidades, nueva tecnología",
    u"Prevenir riesgos de trabajo",
    u"Incrementar la productividad",
    u"Mejorar el nivel educativo",
    u"Preparar para ocupar vacantes ó puestos nuevos",
};
constexpr QStringView lfModalidadCursoSTPS[] = {u"Sin Definir", u"Presencial", u"En Línea", u"Mixta"};
constexpr QStringView lfDiscapacidadSTPS[] = {
    u"Sin Definir", u"Motriz", u"Visual", u"Mental", u"Auditiva", u"De Lenguaje",
};
constexpr QStringView lfTipoInstitucionSTPS[] = {u"Sin Definir", u"Pública", u"Privada"};
constexpr QStringView lfTipoDocProbatorioSTPS[] = {
    u"Sin Definir", u"Título", u"Certificado", u"Diploma", u"Otro",
};
constexpr QStringView lfStatusDeclaracionAnual[] = {u"Sin Calcular", u"Abierta", u"Cerrada"};
constexpr QStringView lfTipoAgenteSTPS[] = {u"Ninguno", u"Interno", u"Externo", u"Otros"};
constexpr QStringView lfTipoHoraTransferenciaCosteo[] = {u"Ordinarias", u"Extras"};
constexpr QStringView lfTipoDescConciliaInfonavit[] = {u"Bimestral", u"Acumulado de Nómina"};
constexpr QStringView lfTipoSGM[] = {u"Gastos Medicos Mayores", u"Gastos Medicos Menores", u"Otros"};
constexpr QStringView lfTipoEmpSGM[] = {u"Titular", u"Dependiente"};
constexpr QStringView lfStatusSGM[] = {u"Activa", u"Vencida", u"Cancelada"};
constexpr QStringView lfStatusTransCosteo[] = {u"Por aprobar", u"Aprobada", u"Cancelada"};
// The position joins a status of lfStatusTransCosteo with the person responsible: twice the
// status, plus 1 when it is another supervisor. Aprobada is status 1, so approved by me is 2 and
// approved by another is 3. Halving a position from 0 to 5 gives the status back. < Todas > at 6
// stands outside the rule and has to be handled before the division, which would yield a status of
// 3 that does not exist.
constexpr QStringView lfStatusTransCosteoConsulta[] = {
    u"Por aprobar por mí", u"Por aprobar por otro Supervisor",
    u"Aprobadas por mí",   u"Aprobadas por otro Supervisor",
    u"Canceladas por mí",  u"Canceladas por otro Supervisor",
    u"< Todas >",
};
constexpr QStringView lfTipoAsegurado[] = {u"Empleado", u"Pariente"};
constexpr QStringView lfTipoBrigada[] = {
    u"Ninguna",
    u"Primeros auxilios",
    u"Búsqueda y rescate",
    u"Evacuación",
    u"Prevención y combate de incendios",
    u"Multifuncional",
    u"Brigada de Derrames",
    u"Otro tipo de brigada",
};
constexpr QStringView lfUsoConceptoNomina[] = {u"Todas", u"Ordinarias", u"Especiales"};
constexpr QStringView lfAuthCardoEmail[] = {u"Ninguno", u"Login Básico"};
// Different positions share one text on purpose or not, but they remain different values:
// Pendiente stands at 0 and 5, Timbrada at 2 and 6, and Pruebas pendiente at 8, 9 and 10. What a
// user sees cannot be turned back into one status by searching for the text, because a search from
// the start would stop at the first match. Keep the number beside the text and compare numbers.
constexpr QStringView lfStatusTimbrado[] = {
    u"Pendiente",         u"Timbrada Parcial", u"Timbrada",  u"Timbrado pendiente", u"Cancelación pendiente",
    u"Pendiente",         u"Timbrada",         u"No Aplica", u"Pruebas pendiente",  u"Pruebas pendiente",
    u"Pruebas pendiente",
};
constexpr QStringView lfStatusTimbradoPeticion[] = {u"Pendiente", u"Proceso", u"Terminó", u"Error"};
constexpr QStringView lfClaseConceptosSAT[] = {
    u"No aplica", u"Percepción", u"Deducción", u"Exento", u"Otros Pagos",
};
// The exempt variants take 1 to 3 and the taxed variants 4 to 6 in the same order, whole, by
// amount and by concept, so adding three moves from one to the other: Exento por Monto at 2
// becomes Gravado por Monto at 5. Exento + Cancelación at 7 is exempt but lies outside that block,
// so a range test for exempt kinds must add it.
constexpr QStringView lfTipoExentoSAT[] = {
    u"No aplica",    u"Exento 100%",       u"Exento por Monto",     u"Exento por Concepto",
    u"Gravado 100%", u"Gravado por Monto", u"Gravado por Concepto", u"Exento + Cancelación",
};
// The text at 1 marks a position kept for later use, which leaves Sueldos y salarios at 2. It has
// to stay, since removing it would renumber the nine regimes after it. The six Asimilados texts at
// 5 to 10 are shortened and end in dots, which makes the position the dependable key.
constexpr QStringView lfTipoRegimenesSAT[] = {
    u"No aplica",
    u"Reservado para uso futuro",
    u"Sueldos y salarios",
    u"Jubilados",
    u"Pensionados",
    u"Asimilados a Salarios, Miembros de las Socieda...",
    u"Asimilados a Salarios, Integrantes de Sociedad...",
    u"Asimilados a Salarios, Miembros de consejos di...",
    u"Asimilados a Salarios, Actividad empresarial, ...",
    u"Asimilados a Salarios, Honorarios asimilados a...",
    u"Asimilados a Salarios, Ingresos acciones o tít...",
};
// Positions 6 to 10 repeat the payment forms of 1 to 5 combined with an electronic purse, five
// positions later: Cheque is 3 and Cheque y Monedero Electrónico is 8. Mixto at 11 and No aplica
// at 0 have no partner. A further payment form could only go after Mixto and would fall outside
// the pairing.
constexpr QStringView lfMetodoPagoSAT[] = {
    u"No aplica",
    u"Efectivo",
    u"Deposito en Cuenta",
    u"Cheque",
    u"Tarjeta de Crédito",
    u"Tarjeta de Débito",
    u"Efectivo y Monedero Electrónico",
    u"Deposito en Cuenta y Monedero Electrónico",
    u"Cheque y Monedero Electrónico",
    u"Tarjeta de Crédito y Monedero Electrónico",
    u"Tarjeta de Débito y Monedero Electrónico",
    u"Mixto",
};
constexpr QStringView lfColumnasReporte[] = {u"Nombre", u"Código", u"Clasificación", u"Tabla Principal"};
constexpr QStringView lfStatusEmpleadoCedula[] = {
    u"Antes Ingreso",  u"Activo",         u"Vacaciones",        u"Incapacidad",
    u"Permiso c/Goce", u"Permiso s/Goce", u"Falta Justificada", u"Suspensión",
    u"Permiso Otros",  u"Baja",
};
constexpr QStringView lfChecadasSimultaneas[] = {
    u"Agregar Preguntando",
    u"Agregar Sin Preguntar",
    u"No Agregar",
};
constexpr QStringView lfStatusSistDispositivos[] = {u"No Aplica", u"Configurada", u"No Configurada"};
constexpr QStringView lfClasifiPeriodoConfidencial[] = {
    u"Diario", u"Semanal", u"Catorcenal", u"Quincenal", u"Mensual", u"Decenal",
};
// The six values line up with the period classes of lfClasifiPeriodo, Diario to Decenal, as do
// those of the four arrays after it. Reading one column across the arrays gives the figures of a
// period: for Semanal at 1 they are 6 days here, 7 in lfTPDias7 and 48 in lfTPHoras. A new period
// class needs a value in each of these arrays at the same position.
constexpr QStringView lfTPDias[] = {u"1", u"6", u"12", u"13", u"26", u"9"};
// The values are texts, some with decimals and written with a point, so they have to be converted
// with a point as separator whatever the language of the user. The fractions agree with each
// other: 30.4 for Mensual halves to 15.2 for Quincenal, and a third of it, cut to two decimals, is
// the 10.13 of Decenal.
constexpr QStringView lfTPDias7[] = {u"1", u"7", u"14", u"15.2", u"30.4", u"10.13"};
// Each value is eight times the one in lfTPDias at the same position: 6 × 8 = 48, 13 × 8 = 104, 26
// × 8 = 208. The product is written out and not calculated, so a change to the days has to be
// repeated here by hand.
constexpr QStringView lfTPHoras[] = {u"8", u"48", u"96", u"104", u"208", u"72"};
constexpr QStringView lfTPHorasJo[] = {u"N", u"N", u"N", u"S", u"S", u"S"};
constexpr QStringView lfTPDiasBT[] = {u"0", u"0", u"0", u"0", u"0", u"0"};
// The period classes are not sorted by length: Decenal comes last at 5, after Mensual at 4.
// Comparing positions therefore does not compare durations. lfClasifiPeriodoConfidencial has the
// same texts in the same order as a separate list, and both need the same additions.
constexpr QStringView lfClasifiPeriodo[] = {
    u"Diario", u"Semanal", u"Catorcenal", u"Quincenal", u"Mensual", u"Decenal",
};
// A request to cancel and its result are separate positions, Cancelar at 4 and Cancelado at 5, and
// Enviando Correos comes after them at 6 although it describes work in progress. The order is
// therefore not that of the process, and finished states have to be listed by number: by their
// texts 3 and 5 are final, while 4 and 6 are not.
constexpr QStringView lfSolicitudEnvios[] = {
    u"Pendiente", u"Procesando", u"Con error", u"Finalizado", u"Cancelar", u"Cancelado", u"Enviando Correos",
};
constexpr QStringView lfPrevisionSocialClasifi[] = {u"No aplica", u"Previsión Social", u"Suma a Salarios"};
constexpr QStringView lfStatusBajaFonacot[] = {
    u"No aplica", u"Pago directo en Fonacot", u"Confirmación de Fonacot", u"Ausente en Cédula", u"Otro",
};
// No aplica takes position 0, so the month number equals the position without any first code:
// Enero is 1 and Diciembre 12. lfMeses reaches the same numbers another way, with January at 0 and
// 1 as its first code. Moving this array to that scheme, or giving this list a first code of 1,
// would shift it by a month.
constexpr QStringView lfMesesFonacot[] = {
    u"No aplica", u"Enero",  u"Febrero",    u"Marzo",   u"Abril",     u"Mayo",      u"Junio",
    u"Julio",     u"Agosto", u"Septiembre", u"Octubre", u"Noviembre", u"Diciembre",
};
constexpr QStringView lfIdTerminales[] = {
    u"",
    u"Huella digital",
    u"Huella digital y proximidad HID",
    u"Huella digital y proximidad MIFARE",
    u"Huella digital y código de barras",
    u"Reconocimiento facial",
};
constexpr QStringView lfTipoArchivoCedula[] = {u"Cédula por crédito", u"Cédula por trabajador"};
constexpr QStringView lfFechaMovInfonavit[] = {
    u"Al inicio del bimestre",
    u"Al inicio del siguiente bimestre",
};
constexpr QStringView lfAplicaDescuentoCoutoObrero[] = {
    u"Salario diario MAYOR al Salario Mínimo Oficial",
    u"Salario diario MAYOR ó IGUAL al Salario Mínimo Oficial",
};
// The last two texts hold positions 9 and 10 under the name Reservado and are part of both lookup
// and fill. Giving one a meaning is a change of its text in place; removing it would shorten the
// list.
constexpr QStringView lfTipoEventos[] = {
    u"Checadas automáticas", u"Horas Extras", u"Retardo", u"Faltas",      u"Permisos",    u"Incapacidades",
    u"Vacaciones",           u"Ingreso",      u"Baja",    u"Reservado 1", u"Reservado 2",
};
constexpr QStringView lfSubTipoEventos[] = {u"No aplica", u"Liquidación", u"Indenmización"};
constexpr QStringView lfTipoGafeteTerminal[] = {u"Terminal Vrx", u"Terminal Vrx B2"};

} // namespace textos_listas_fijas

namespace {

namespace lfdTx = textos_listas_fijas;
using LfdLista = ListasFijas;
using LfdOrigen = OrigenListaFija;

// Builds the entry of a list that exists as a number but has no texts here. Both pointers are null
// and both lengths 0, so whoever reads an entry has to look at the source or the length before
// touching an array. The entry is still necessary: without it the lists after it would move down
// by one and lfdEnOrden would stop the build.
constexpr DefinicionListaFija lfdSinTextos(ListasFijas lista)
{
    return {lista, LfdOrigen::SinTextos, 0, nullptr, 0, nullptr, 0};
}

// A list whose elements come from one of the session's run-time lists.
constexpr DefinicionListaFija lfdEnEjecucion(ListasFijas lista, OrigenListaFija origen)
{
    // The entry has the same empty shape as that of lfdSinTextos and only the source tells them
    // apart. A reader that checks for empty arrays alone would take a run-time list such as
    // lfTipoPeriodo, number 14, for a list without elements; origen has to be examined first.
    return {lista, origen, 0, nullptr, 0, nullptr, 0};
}

// Takes the arrays by reference so that the compiler deduces their lengths N and M, and no count
// has to be written by hand. The entry keeps only pointers, which stay valid because the arrays
// have static storage; passing a local array would leave them dangling. N and M may differ and
// nothing here compares them, so a pair such as lfSexo and lfSexoDesc has to be kept equal by the
// editor.
template <std::size_t N, std::size_t M>
constexpr DefinicionListaFija lfdTextos(ListasFijas lista, const QStringView (&consulta)[N],
                                        const QStringView (&llenado)[M], quint8 primerCodigo = 0)
{
    // The order of the values is that of the members: list, source, first code, lookup array and
    // its length, fill array and its length. The two pairs have the same types, so exchanging them
    // would compile and swap codes with descriptions. The lengths are reduced to 16 bits, which
    // holds up to 65535; the longest array here has 226 texts.
    return {lista, LfdOrigen::Textos, primerCodigo, consulta, quint16(N), llenado, quint16(M)};
}

// The common case, one array for both lookup and fill. A call with one array and perhaps a number
// resolves to this overload, because M of the other one cannot be deduced without a second array.
// A second array as third argument selects the other one. The first code is 0 unless given; of the
// lists in the table, lfMeses and lfMes13 pass 1.
template <std::size_t N>
constexpr DefinicionListaFija lfdTextos(ListasFijas lista, const QStringView (&textos)[N],
                                        quint8 primerCodigo = 0)
{
    // Naming the array twice makes this a call with four arguments, which only the two-array
    // overload accepts, so it does not call itself. M equals N here, and both pointers refer to
    // the same texts.
    return lfdTextos(lista, textos, textos, primerCodigo);
}

// The fill of the list leaves out its last text.
template <std::size_t N>
constexpr DefinicionListaFija lfdTextosSinUltimo(ListasFijas lista, const QStringView (&textos)[N])
{
    // Guards the subtraction below. N is unsigned, so N - 1 with N at 0 would wrap around, and the
    // fill length would become 65535 instead of a small number. With a single text the fill is
    // simply empty.
    static_assert(N > 0);
    // The lookup keeps all N texts, so a stored value at the last position can still be
    // translated, while the fill length is one less and stops before it. For lfTipoGlobal that
    // gives 8 and 7. The array itself is not copied or shortened, and the first code is fixed at
    // 0.
    return {lista, LfdOrigen::Textos, 0, textos, quint16(N), textos, quint16(N - 1)};
}

// The entry at index i has to describe the list whose enumerator has the value i, because
// definicionListaFija indexes with the number and does not search. A new list therefore goes at
// the place its enumerator has in ListasFijas, even when it has no texts. The list and the array
// are named separately in each line, and the checks below look at the list only: a line with the
// right list and another list's array would pass, so compare both names when copying one.
constexpr DefinicionListaFija kDefinicionesListasFijas[] = {
    lfdSinTextos(LfdLista::lfNinguna),
    lfdTextos(LfdLista::lfNivelUsuario, lfdTx::lfNivelUsuario),
    lfdTextos(LfdLista::lfTipoBitacora, lfdTx::lfTipoBitacora),
    lfdTextos(LfdLista::lfSexoDesc, lfdTx::lfSexoDesc),
    lfdTextos(LfdLista::lfCandado, lfdTx::lfCandado),
    lfdTextos(LfdLista::lfMotivoBaja, lfdTx::lfMotivoBaja),
    lfdTextos(LfdLista::lfTipoOtrasPer, lfdTx::lfTipoOtrasPer),
    lfdTextos(LfdLista::lfIMSSOtrasPer, lfdTx::lfIMSSOtrasPer),
    lfdTextos(LfdLista::lfISPTOtrasPer, lfdTx::lfISPTOtrasPer),
    lfdTextos(LfdLista::lfIncidencias, lfdTx::lfIncidencias),
    lfdTextos(LfdLista::lfIncidenciaIncapacidad, lfdTx::lfIncidenciaIncapacidad),
    lfdTextos(LfdLista::lfRPatronModulo, lfdTx::lfRPatronModulo),
    lfdTextos(LfdLista::lfTipoTurno, lfdTx::lfTipoTurno),
    lfdTextos(LfdLista::lfTipoJornada, lfdTx::lfTipoJornada),
    lfdEnEjecucion(LfdLista::lfTipoPeriodo, LfdOrigen::ListaTipoPeriodo),
    lfdTextos(LfdLista::lfUsoPeriodo, lfdTx::lfUsoPeriodo),
    lfdTextos(LfdLista::lfStatusPeriodo, lfdTx::lfStatusPeriodo),
    lfdEnEjecucion(LfdLista::lfTipoNomina, LfdOrigen::ListaTipoNomina),
    lfdTextos(LfdLista::lfTipoFestivo, lfdTx::lfTipoFestivo),
    lfdTextos(LfdLista::lfTipoHorario, lfdTx::lfTipoHorario),
    lfdTextos(LfdLista::lfTipoReporte, lfdTx::lfTipoReporte),
    lfdTextos(LfdLista::lfTipoRangoActivo, lfdTx::lfTipoRangoActivo),
    lfdTextos(LfdLista::lfOperacionConflicto, lfdTx::lfOperacionConflicto),
    lfdTextos(LfdLista::lfStatusLectura, lfdTx::lfStatusLectura),
    lfdSinTextos(LfdLista::lfClasifiReporte),
    lfdTextos(LfdLista::lfTipoCampo, lfdTx::lfTipoCampo),
    lfdTextos(LfdLista::lfTipoOpera, lfdTx::lfTipoOpera),
    lfdTextos(LfdLista::lfTipoOperacionCampo, lfdTx::lfTipoOperacionCampo),
    lfdTextos(LfdLista::lfWorkStatus, lfdTx::lfWorkStatus),
    lfdTextos(LfdLista::lfTipoLectura, lfdTx::lfTipoLectura),
    lfdTextos(LfdLista::lfTipoCedula, lfdTx::lfTipoCedula),
    lfdTextos(LfdLista::lfRangoFechas, lfdTx::lfRangoFechas),
    lfdTextos(LfdLista::lfJustificacion, lfdTx::lfJustificacion),
    lfdTextos(LfdLista::lfIncluyeEvento, lfdTx::lfIncluyeEvento),
    lfdTextosSinUltimo(LfdLista::lfTipoGlobal, lfdTx::lfTipoGlobal),
    lfdTextos(LfdLista::lfTipoConcepto, lfdTx::lfTipoConcepto),
    lfdTextos(LfdLista::lfMotivoFaltaDias, lfdTx::lfMotivoFaltaDias),
    lfdTextos(LfdLista::lfMotivoFaltaHoras, lfdTx::lfMotivoFaltaHoras),
    lfdTextos(LfdLista::lfStatusAhorro, lfdTx::lfStatusAhorro),
    lfdTextos(LfdLista::lfStatusPrestamo, lfdTx::lfStatusPrestamo),
    lfdTextos(LfdLista::lfStatusAusencia, lfdTx::lfStatusAusencia),
    lfdTextos(LfdLista::lfTipoDiaAusencia, lfdTx::lfTipoDiaAusencia),
    lfdTextos(LfdLista::lfTipoChecadas, lfdTx::lfTipoChecadas),
    lfdTextos(LfdLista::lfDescripcionChecadas, lfdTx::lfDescripcionChecadas),
    lfdTextos(LfdLista::lfTipoPariente, lfdTx::lfTipoPariente),
    lfdTextos(LfdLista::lfTipoInfonavit, lfdTx::lfTipoInfonavit),
    lfdTextos(LfdLista::lfTipoVacacion, lfdTx::lfTipoVacacion),
    lfdTextos(LfdLista::lfStatusKardex, lfdTx::lfStatusKardex),
    lfdTextos(LfdLista::lfMotivoIncapacidad, lfdTx::lfMotivoIncapacidad),
    lfdTextos(LfdLista::lfFinIncapacidad, lfdTx::lfFinIncapacidad),
    lfdTextos(LfdLista::lfTipoPermiso, lfdTx::lfTipoPermiso),
    lfdTextos(LfdLista::lfTipoLiqIMSS, lfdTx::lfTipoLiqIMSS),
    lfdTextos(LfdLista::lfCampoCalendario, lfdTx::lfCampoCalendario),
    lfdTextos(LfdLista::lfTipoLiqMov, lfdTx::lfCodigoLiqMov, lfdTx::lfTipoLiqMov),
    lfdTextos(LfdLista::lfCafeCalendario, lfdTx::lfCafeCalendario),
    lfdTextos(LfdLista::lfTipoAhorro, lfdTx::lfTipoAhorro),
    lfdTextos(LfdLista::lfHorasExtras, lfdTx::lfHorasExtras),
    lfdTextos(LfdLista::lfMotTools, lfdTx::lfMotTools),
    lfdTextos(LfdLista::lfBancaElectronica, lfdTx::lfBancaElectronica),
    lfdTextos(LfdLista::lfYears, lfdTx::lfYears),
    lfdTextos(LfdLista::lfDescuentoTools, lfdTx::lfDescuentoTools),
    lfdTextos(LfdLista::lfMeses, lfdTx::lfMeses, 1),
    lfdTextos(LfdLista::lfZonaGeografica, lfdTx::lfZonaGeografica),
    lfdTextos(LfdLista::lfSexo, lfdTx::lfSexo, lfdTx::lfSexoDesc),
    lfdTextos(LfdLista::lfCodigoLiqMov, lfdTx::lfCodigoLiqMov),
    lfdTextos(LfdLista::lfDiasSemana, lfdTx::lfDiasSemana),
    lfdTextos(LfdLista::lfMes13, lfdTx::lfMes13, 1),
    lfdTextos(LfdLista::lfTipoRango, lfdTx::lfTipoRango),
    lfdTextos(LfdLista::lfLiqNomina, lfdTx::lfLiqNomina),
    lfdTextos(LfdLista::lfAutorizaChecadas, lfdTx::lfAutorizaChecadas),
    lfdTextos(LfdLista::lfAltaAhorroPrestamo, lfdTx::lfAltaAhorroPrestamo),
    lfdTextos(LfdLista::lfStatusEmpleado, lfdTx::lfStatusEmpleado),
    lfdTextos(LfdLista::lfTipoFormato, lfdTx::lfTipoFormato),
    lfdTextos(LfdLista::lfExtFormato, lfdTx::lfExtFormato),
    lfdTextos(LfdLista::lfFormatoFormas, lfdTx::lfFormatoFormas),
    lfdTextos(LfdLista::lfFormatoASCII, lfdTx::lfFormatoASCII),
    lfdTextos(LfdLista::lfEmailFrecuencia, lfdTx::lfEmailFrecuencia),
    lfdTextos(LfdLista::lfEmailFormato, lfdTx::lfEmailFormato),
    lfdTextos(LfdLista::lfEmailNotificacion, lfdTx::lfEmailNotificacion),
    lfdTextos(LfdLista::lfTipoCompanyName, lfdTx::lfTipoCompanyName),
    lfdTextos(LfdLista::lfTipoCalculo, lfdTx::lfTipoCalculo),
    lfdTextos(LfdLista::lfCamposConteo, lfdTx::lfCamposConteo),
    lfdTextos(LfdLista::lfHorasDias, lfdTx::lfHorasDias),
    lfdTextos(LfdLista::lfImportacion, lfdTx::lfImportacion),
    lfdTextos(LfdLista::lfOperacionMontos, lfdTx::lfOperacionMontos),
    lfdTextos(LfdLista::lfTipoBanda, lfdTx::lfTipoBanda),
    lfdTextos(LfdLista::lfPuertoSerial, lfdTx::lfPuertoSerial),
    lfdTextos(LfdLista::lfTipoGlobalAuto, lfdTx::lfTipoGlobal),
    lfdTextos(LfdLista::lfClaseBitacora, lfdTx::lfClaseBitacora),
    lfdTextos(LfdLista::lfProcesos, lfdTx::lfProcesos),
    lfdTextos(LfdLista::lfRegla3x3, lfdTx::lfRegla3x3),
    lfdTextos(LfdLista::lfTipoCompany, lfdTx::lfTipoCompany),
    lfdTextos(LfdLista::lfPrioridad, lfdTx::lfPrioridad),
    lfdTextos(LfdLista::lfReqStatus, lfdTx::lfReqStatus),
    lfdTextos(LfdLista::lfMotivoVacante, lfdTx::lfMotivoVacante),
    lfdTextos(LfdLista::lfEstudios, lfdTx::lfEstudios),
    lfdTextos(LfdLista::lfSolStatus, lfdTx::lfSolStatus),
    lfdTextos(LfdLista::lfEdoCivil, lfdTx::lfEdoCivil),
    lfdTextos(LfdLista::lfEdoCivilDesc, lfdTx::lfEdoCivilDesc),
    lfdTextos(LfdLista::lfCanStatus, lfdTx::lfCanStatus),
    lfdTextos(LfdLista::lfEntStatus, lfdTx::lfEntStatus),
    lfdTextos(LfdLista::lfTipoExamen, lfdTx::lfTipoExamen),
    lfdTextos(LfdLista::lfTipoConsulta, lfdTx::lfTipoConsulta),
    lfdTextos(LfdLista::lfTipoEstudio, lfdTx::lfTipoEstudio),
    lfdTextos(LfdLista::lfTipoAccidente, lfdTx::lfTipoAccidente),
    lfdTextos(LfdLista::lfMotivoAcc, lfdTx::lfMotivoAcc),
    lfdTextos(LfdLista::lfTipoMedicina, lfdTx::lfTipoMedicina),
    lfdTextos(LfdLista::lfTipoDiagnost, lfdTx::lfTipoDiagnost),
    lfdTextos(LfdLista::lfTipoLesion, lfdTx::lfTipoLesion),
    lfdTextos(LfdLista::lfAxAtendio, lfdTx::lfAxAtendio),
    lfdTextos(LfdLista::lfAxTipo, lfdTx::lfAxTipo),
    lfdTextos(LfdLista::lfExCampoTipo, lfdTx::lfExCampoTipo),
    lfdTextos(LfdLista::lfExMostrar, lfdTx::lfExMostrar),
    lfdTextos(LfdLista::lfExTipo, lfdTx::lfExTipo),
    lfdTextos(LfdLista::lfEmTermino, lfdTx::lfEmTermino),
    lfdTextos(LfdLista::lfTurnoLabor, lfdTx::lfTurnoLabor),
    lfdTextos(LfdLista::lfTipoArea, lfdTx::lfTipoArea),
    lfdTextos(LfdLista::lfTipoKarFecha, lfdTx::lfTipoKarFecha),
    lfdTextos(LfdLista::lfCancelaMod, lfdTx::lfCancelaMod),
    lfdTextos(LfdLista::lfInicioAmortizacion, lfdTx::lfInicioAmortizacion),
    lfdTextos(LfdLista::lfClaseAcciones, lfdTx::lfClaseAcciones),
    lfdTextos(LfdLista::lfTipoCompete, lfdTx::lfTipoCompete),
    lfdTextos(LfdLista::lfStatusAcciones, lfdTx::lfStatusAcciones),
    lfdTextos(LfdLista::lfStatusCursos, lfdTx::lfStatusCursos),
    lfdTextos(LfdLista::lfTipoCedInspeccion, lfdTx::lfTipoCedInspeccion),
    lfdTextos(LfdLista::lfResultadoCedInspeccion, lfdTx::lfResultadoCedInspeccion),
    lfdTextos(LfdLista::lfValorDiasVacaciones, lfdTx::lfValorDiasVacaciones),
    lfdTextos(LfdLista::lfFiltroEmpOrganigrama, lfdTx::lfFiltroEmpOrganigrama),
    lfdTextos(LfdLista::lfTipoPuesto, lfdTx::lfTipoPuesto),
    lfdTextos(LfdLista::lfEmailType, lfdTx::lfEmailType),
    lfdTextos(LfdLista::lfUpdateKind, lfdTx::lfUpdateKind),
    lfdTextos(LfdLista::lfOperacionIncremento, lfdTx::lfOperacionIncremento),
    lfdTextos(LfdLista::lfFormatoImpFecha, lfdTx::lfFormatoImpFecha),
    lfdTextos(LfdLista::lfOut2Eat, lfdTx::lfOut2Eat),
    lfdTextos(LfdLista::lfEmpleadoRepetido, lfdTx::lfEmpleadoRepetido),
    lfdTextos(LfdLista::lfTipoCorregirFechas, lfdTx::lfTipoCorregirFechas),
    lfdTextos(LfdLista::lfTipoNavegador, lfdTx::lfTipoNavegador),
    lfdTextos(LfdLista::lfOrientacionNavegador, lfdTx::lfOrientacionNavegador),
    lfdTextos(LfdLista::lfPosicionNavegador, lfdTx::lfPosicionNavegador),
    lfdTextos(LfdLista::lfCompressionLevel, lfdTx::lfCompressionLevel),
    lfdTextos(LfdLista::lfEncryptionLevel, lfdTx::lfEncryptionLevel),
    lfdTextos(LfdLista::lfFontEncoding, lfdTx::lfFontEncoding),
    lfdTextos(LfdLista::lfPageLayout, lfdTx::lfPageLayout),
    lfdTextos(LfdLista::lfPageMode, lfdTx::lfPageMode),
    lfdTextos(LfdLista::lfTransitionEffect, lfdTx::lfTransitionEffect),
    lfdTextos(LfdLista::lfAnfitrionStatus, lfdTx::lfAnfitrionStatus),
    lfdTextos(LfdLista::lfVisitanteStatus, lfdTx::lfVisitanteStatus),
    lfdTextos(LfdLista::lfCasetaStatus, lfdTx::lfCasetaStatus),
    lfdTextos(LfdLista::lfCitaStatus, lfdTx::lfCitaStatus),
    lfdTextos(LfdLista::lfCatCompanys, lfdTx::lfCatCompanys),
    lfdTextos(LfdLista::lfLibroStatus, lfdTx::lfLibroStatus),
    lfdTextos(LfdLista::lfTipoGafete, lfdTx::lfTipoGafete),
    lfdTextos(LfdLista::lfCorteStatus, lfdTx::lfCorteStatus),
    lfdTextos(LfdLista::lfAccesoRegla, lfdTx::lfAccesoRegla),
    lfdSinTextos(LfdLista::lfTipoKind),
    lfdTextos(LfdLista::lfBusquedaLibro, lfdTx::lfBusquedaLibro),
    lfdTextos(LfdLista::lfImpresionGafete, lfdTx::lfImpresionGafete),
    lfdTextos(LfdLista::lfTipoProximidad, lfdTx::lfTipoProximidad),
    lfdTextos(LfdLista::lfStatusEncuesta, lfdTx::lfStatusEncuesta),
    lfdTextos(LfdLista::lfComentariosMGR, lfdTx::lfComentariosMGR),
    lfdTextos(LfdLista::lfEstiloRespuesta, lfdTx::lfEstiloRespuesta),
    lfdTextos(LfdLista::lfTipoEvaluaEnc, lfdTx::lfTipoEvaluaEnc),
    lfdTextos(LfdLista::lfStatusEvaluaciones, lfdTx::lfStatusEvaluaciones),
    lfdTextos(LfdLista::lfStatusSujeto, lfdTx::lfStatusSujeto),
    lfdTextos(LfdLista::lfStatusInscrito, lfdTx::lfStatusInscrito),
    lfdTextos(LfdLista::lfStatusSesiones, lfdTx::lfStatusSesiones),
    lfdTextos(LfdLista::lfTipoReserva, lfdTx::lfTipoReserva),
    lfdTextos(LfdLista::lfStatusEvaluacion, lfdTx::lfStatusEvaluacion),
    lfdTextos(LfdLista::lfEVCorreoStatus, lfdTx::lfEVCorreoStatus),
    lfdTextos(LfdLista::lfTipoSupuestoRH, lfdTx::lfTipoSupuestoRH),
    lfdTextos(LfdLista::lfTipoPeriodoMes, lfdTx::lfTipoPeriodoMes),
    lfdTextos(LfdLista::lfKJustificacion, lfdTx::lfKJustificacion),
    lfdTextos(LfdLista::lfAccionBoton, lfdTx::lfAccionBoton),
    lfdTextos(LfdLista::lfLugarBoton, lfdTx::lfLugarBoton),
    lfdTextos(LfdLista::lfPosicionIcono, lfdTx::lfPosicionIcono),
    lfdTextos(LfdLista::lfDPEscolar, lfdTx::lfDPEscolar),
    lfdTextos(LfdLista::lfDPNivel, lfdTx::lfDPNivel),
    lfdTextos(LfdLista::lfDPExpPuesto, lfdTx::lfDPExpPuesto),
    lfdTextos(LfdLista::lfJITipoPlaza, lfdTx::lfJITipoPlaza),
    lfdTextos(LfdLista::lfJIPlazaReporta, lfdTx::lfJIPlazaReporta),
    lfdTextos(LfdLista::lfTipoDiasBase, lfdTx::lfTipoDiasBase),
    lfdTextos(LfdLista::lfComentariosPedir, lfdTx::lfComentariosPedir),
    lfdTextos(LfdLista::lfComoCalificar, lfdTx::lfComoCalificar),
    lfdTextos(LfdLista::lfStatusAcuerdo, lfdTx::lfStatusAcuerdo),
    lfdTextos(LfdLista::lfBorrarMovimSUA, lfdTx::lfBorrarMovimSUA),
    lfdTextos(LfdLista::lfStatusPlanVacacion, lfdTx::lfStatusPlanVacacion),
    lfdTextos(LfdLista::lfStatusPoliza, lfdTx::lfStatusPoliza),
    lfdTextos(LfdLista::lfTiposdePrestamo, lfdTx::lfTiposdePrestamo),
    lfdTextos(LfdLista::lfControles, lfdTx::lfControles),
    lfdTextos(LfdLista::lfStatusFestivos, lfdTx::lfStatusFestivos),
    lfdTextos(LfdLista::lfPagoPlanVacacion, lfdTx::lfPagoPlanVacacion),
    lfdTextos(LfdLista::lfTratamientoExtras, lfdTx::lfTratamientoExtras),
    lfdTextos(LfdLista::lfDiasAplicaExento, lfdTx::lfDiasAplicaExento),
    lfdTextos(LfdLista::lfRolGuardias, lfdTx::lfRolGuardias),
    lfdTextos(LfdLista::lfStatusPlaza, lfdTx::lfStatusPlaza),
    lfdTextos(LfdLista::lfStatusGuardia, lfdTx::lfStatusGuardia),
    lfdTextos(LfdLista::lfClaseKarPlaza, lfdTx::lfClaseKarPlaza),
    lfdTextos(LfdLista::lfTipoKarPlaza, lfdTx::lfTipoKarPlaza),
    lfdTextos(LfdLista::lfEstadosGuardia, lfdTx::lfEstadosGuardia),
    lfdTextos(LfdLista::lfRitmosGuardia, lfdTx::lfRitmosGuardia),
    lfdTextos(LfdLista::lfTipoABordoGuardia, lfdTx::lfTipoABordoGuardia),
    lfdTextos(LfdLista::lfTipoDiaGuardia, lfdTx::lfTipoDiaGuardia),
    lfdTextos(LfdLista::lfTipoPagoGuardia, lfdTx::lfTipoPagoGuardia),
    lfdTextos(LfdLista::lfTipoEventoGuardia, lfdTx::lfTipoEventoGuardia),
    lfdTextos(LfdLista::lfClaseEventoGuardia, lfdTx::lfClaseEventoGuardia),
    lfdTextos(LfdLista::lfStatusAusenciaGuardia, lfdTx::lfStatusAusenciaGuardia),
    lfdTextos(LfdLista::lfTipoServicioLogistica, lfdTx::lfTipoServicioLogistica),
    lfdTextos(LfdLista::lfViaLogistica, lfdTx::lfViaLogistica),
    lfdTextos(LfdLista::lfSentidoLogistica, lfdTx::lfSentidoLogistica),
    lfdTextos(LfdLista::lfTipoPuertoLogistica, lfdTx::lfTipoPuertoLogistica),
    lfdTextos(LfdLista::lfStatusViaje, lfdTx::lfStatusViaje),
    lfdTextos(LfdLista::lfStatusTarjeta, lfdTx::lfStatusTarjeta),
    lfdTextos(LfdLista::lfTipoTarjeta, lfdTx::lfTipoTarjeta),
    lfdTextos(LfdLista::lfPuEmbarque, lfdTx::lfPuEmbarque),
    lfdTextos(LfdLista::lfPuDomicilio, lfdTx::lfPuDomicilio),
    lfdTextos(LfdLista::lfPuHabitacion, lfdTx::lfPuHabitacion),
    lfdTextos(LfdLista::lfStatusTarea, lfdTx::lfStatusTarea),
    lfdTextos(LfdLista::lfStatusHosp, lfdTx::lfStatusHosp),
    lfdTextos(LfdLista::lfSentidoHosp, lfdTx::lfSentidoHosp),
    lfdTextos(LfdLista::lfStatusTrasporte, lfdTx::lfStatusTrasporte),
    lfdTextos(LfdLista::lfTipoCalEvent, lfdTx::lfTipoCalEvent),
    lfdTextos(LfdLista::lfTipoRuta, lfdTx::lfTipoRuta),
    lfdTextos(LfdLista::lfStatusDePlaza, lfdTx::lfStatusDePlaza),
    lfdTextos(LfdLista::lfPrioridadVac, lfdTx::lfPrioridadVac),
    lfdTextos(LfdLista::lfStatusVac, lfdTx::lfStatusVac),
    lfdTextos(LfdLista::lfPasoVac, lfdTx::lfPasoVac),
    lfdTextos(LfdLista::lfTrabaja, lfdTx::lfTrabaja),
    lfdTextos(LfdLista::lfPlantillaTipo, lfdTx::lfPlantillaTipo),
    lfdTextos(LfdLista::lfPrioridadSolicitud, lfdTx::lfPrioridadSolicitud),
    lfdTextos(LfdLista::lfCicloSolicitud, lfdTx::lfCicloSolicitud),
    lfdTextos(LfdLista::lfReservacion, lfdTx::lfReservacion),
    lfdTextos(LfdLista::lfStatusAutoriza, lfdTx::lfStatusAutoriza),
    lfdTextos(LfdLista::lfSentidoCamion, lfdTx::lfSentidoCamion),
    lfdTextos(LfdLista::lfStatusCamion, lfdTx::lfStatusCamion),
    lfdTextos(LfdLista::lfStatusPasajero, lfdTx::lfStatusPasajero),
    lfdTextos(LfdLista::lfLogEventos, lfdTx::lfLogEventos),
    lfdTextos(LfdLista::lfTipoPermuta, lfdTx::lfTipoPermuta),
    lfdTextos(LfdLista::lfPiramidacionPrestamos, lfdTx::lfPiramidacionPrestamos),
    lfdTextos(LfdLista::lfClaseSistBitacora, lfdTx::lfClaseSistBitacora),
    lfdTextos(LfdLista::lfAltaMedica, lfdTx::lfAltaMedica),
    lfdTextos(LfdLista::lfRDDDefaultsTexto, lfdTx::lfRDDDefaultsTexto),
    lfdTextos(LfdLista::lfRDDDefaultsFloat, lfdTx::lfRDDDefaultsFloat),
    lfdTextos(LfdLista::lfRDDDefaultsLogico, lfdTx::lfRDDDefaultsLogico),
    lfdTextos(LfdLista::lfRDDValorActivo, lfdTx::lfRDDValorActivo),
    lfdTextos(LfdLista::lfStatusPlantilla, lfdTx::lfStatusPlantilla),
    lfdTextos(LfdLista::lfStatusValuacion, lfdTx::lfStatusValuacion),
    lfdTextos(LfdLista::lfStatusLiqIMSS, lfdTx::lfStatusLiqIMSS),
    lfdTextos(LfdLista::lfReclasificaBool, lfdTx::lfReclasificaBool),
    lfdTextos(LfdLista::lfReclasificaRelacion, lfdTx::lfReclasificaRelacion),
    lfdTextos(LfdLista::lfReclasificaTipoVigencia, lfdTx::lfReclasificaTipoVigencia),
    lfdTextos(LfdLista::lfReclasificaZonaGeo, lfdTx::lfReclasificaZonaGeo),
    lfdTextos(LfdLista::lfStatusTEvento, lfdTx::lfStatusTEvento),
    lfdTextos(LfdLista::lfTurnoAbordo, lfdTx::lfTurnoAbordo),
    lfdTextos(LfdLista::lfBitacoraStatus, lfdTx::lfBitacoraStatus),
    lfdTextos(LfdLista::lfGrupoRecibo, lfdTx::lfGrupoRecibo),
    lfdTextos(LfdLista::lfSubStatus, lfdTx::lfSubStatus),
    lfdTextos(LfdLista::lfTipoPuestoContrato, lfdTx::lfTipoPuestoContrato),
    lfdTextos(LfdLista::lfTipoPlaza, lfdTx::lfTipoPlaza),
    lfdTextos(LfdLista::lfTipoCobertura, lfdTx::lfTipoCobertura),
    lfdTextos(LfdLista::lfClaseBitacoraPELICANO, lfdTx::lfClaseBitacoraPELICANO),
    lfdTextos(LfdLista::lfClaseBitacoraPELICANOLogistica, lfdTx::lfClaseBitacoraPELICANOLogistica),
    lfdTextos(LfdLista::lfModulosSolTran, lfdTx::lfModulosSolTran),
    lfdTextos(LfdLista::lfViaticoNivelRestriccion, lfdTx::lfViaticoNivelRestriccion),
    lfdTextos(LfdLista::lfViaticoTopeConceptoGasto, lfdTx::lfViaticoTopeConceptoGasto),
    lfdTextos(LfdLista::lfAccionBitacora, lfdTx::lfAccionBitacora),
    lfdTextos(LfdLista::lfTipoLogin, lfdTx::lfTipoLogin),
    lfdTextos(LfdLista::lfFiltroStatusEmpleado, lfdTx::lfFiltroStatusEmpleado),
    lfdTextos(LfdLista::lfAccionRegistros, lfdTx::lfAccionRegistros),
    lfdTextos(LfdLista::lfTipoInfoExp, lfdTx::lfTipoInfoExp),
    lfdTextos(LfdLista::lfConflictoImp, lfdTx::lfConflictoImp),
    lfdTextos(LfdLista::lfTipoRangoActivo2, lfdTx::lfTipoRangoActivo2),
    lfdTextos(LfdLista::lfDiasCafeteria, lfdTx::lfDiasCafeteria),
    lfdTextos(LfdLista::lfRequisitoTipo, lfdTx::lfRequisitoTipo),
    lfdTextos(LfdLista::lfTipoMovInfonavit, lfdTx::lfTipoMovInfonavit),
    lfdTextos(LfdLista::lfBimestres, lfdTx::lfBimestres),
    lfdTextos(LfdLista::lfTipoDescuentoInfo, lfdTx::lfTipoDescuentoInfo),
    lfdTextos(LfdLista::lfStatusReglaPrestamo, lfdTx::lfStatusReglaPrestamo),
    lfdTextos(LfdLista::lfTipoJornadaTrabajo, lfdTx::lfTipoJornadaTrabajo),
    lfdTextos(LfdLista::lfFasesContingencia, lfdTx::lfFasesContingencia),
    lfdTextos(LfdLista::lfStatusPersonaExterna, lfdTx::lfStatusPersonaExterna),
    lfdTextos(LfdLista::lfStatusHospedaje, lfdTx::lfStatusHospedaje),
    lfdTextos(LfdLista::lfClaseNominaPELICANO, lfdTx::lfClaseNominaPELICANO),
    lfdTextos(LfdLista::lfLstDispositivos, lfdTx::lfLstDispositivos),
    lfdTextos(LfdLista::lfStatusSimFiniquitos, lfdTx::lfStatusSimFiniquitos),
    lfdSinTextos(LfdLista::lfTipoSaldoVacaciones),
    lfdTextos(LfdLista::lfClaseRiesgo, lfdTx::lfClaseRiesgo),
    lfdTextos(LfdLista::lfObjetivoCursoSTPS, lfdTx::lfObjetivoCursoSTPS),
    lfdTextos(LfdLista::lfModalidadCursoSTPS, lfdTx::lfModalidadCursoSTPS),
    lfdTextos(LfdLista::lfDiscapacidadSTPS, lfdTx::lfDiscapacidadSTPS),
    lfdTextos(LfdLista::lfTipoInstitucionSTPS, lfdTx::lfTipoInstitucionSTPS),
    lfdTextos(LfdLista::lfTipoDocProbatorioSTPS, lfdTx::lfTipoDocProbatorioSTPS),
    lfdTextos(LfdLista::lfStatusDeclaracionAnual, lfdTx::lfStatusDeclaracionAnual),
    lfdTextos(LfdLista::lfTipoAgenteSTPS, lfdTx::lfTipoAgenteSTPS),
    lfdTextos(LfdLista::lfTipoHoraTransferenciaCosteo, lfdTx::lfTipoHoraTransferenciaCosteo),
    lfdTextos(LfdLista::lfTipoDescConciliaInfonavit, lfdTx::lfTipoDescConciliaInfonavit),
    lfdSinTextos(LfdLista::lfTiposDerechosAcceso),
    lfdSinTextos(LfdLista::lfTipoPantallaDerechoAcceso),
    lfdSinTextos(LfdLista::lfFuenteDerechoAcceso),
    lfdSinTextos(LfdLista::lfImpactoDerechoAcceso),
    lfdTextos(LfdLista::lfTipoSGM, lfdTx::lfTipoSGM),
    lfdTextos(LfdLista::lfTipoEmpSGM, lfdTx::lfTipoEmpSGM),
    lfdTextos(LfdLista::lfStatusSGM, lfdTx::lfStatusSGM),
    lfdTextos(LfdLista::lfStatusTransCosteo, lfdTx::lfStatusTransCosteo),
    lfdTextos(LfdLista::lfStatusTransCosteoConsulta, lfdTx::lfStatusTransCosteoConsulta),
    lfdSinTextos(LfdLista::lfStatusEncuestaKiosco),
    lfdTextos(LfdLista::lfTipoAsegurado, lfdTx::lfTipoAsegurado),
    lfdSinTextos(LfdLista::lfStatusSincronizacionDiurna),
    lfdTextos(LfdLista::lfTipoBrigada, lfdTx::lfTipoBrigada),
    lfdTextos(LfdLista::lfUsoConceptoNomina, lfdTx::lfUsoConceptoNomina),
    lfdEnEjecucion(LfdLista::lfTipoPeriodoConfidencial, LfdOrigen::ListaTipoPeriodoConfidencial),
    lfdTextos(LfdLista::lfAuthCardoEmail, lfdTx::lfAuthCardoEmail),
    lfdSinTextos(LfdLista::lfPelicanoPorcentajeCantidad),
    lfdSinTextos(LfdLista::lfPelicanoPeriodoTipoBono),
    lfdTextos(LfdLista::lfStatusTimbrado, lfdTx::lfStatusTimbrado),
    lfdTextos(LfdLista::lfStatusTimbradoPeticion, lfdTx::lfStatusTimbradoPeticion),
    lfdTextos(LfdLista::lfClaseConceptosSAT, lfdTx::lfClaseConceptosSAT),
    lfdTextos(LfdLista::lfTipoExentoSAT, lfdTx::lfTipoExentoSAT),
    lfdTextos(LfdLista::lfTipoRegimenesSAT, lfdTx::lfTipoRegimenesSAT),
    lfdTextos(LfdLista::lfMetodoPagoSAT, lfdTx::lfMetodoPagoSAT),
    lfdTextos(LfdLista::lfColumnasReporte, lfdTx::lfColumnasReporte),
    lfdTextos(LfdLista::lfStatusEmpleadoCedula, lfdTx::lfStatusEmpleadoCedula),
    lfdTextos(LfdLista::lfChecadasSimultaneas, lfdTx::lfChecadasSimultaneas),
    lfdTextos(LfdLista::lfStatusSistDispositivos, lfdTx::lfStatusSistDispositivos),
    lfdTextos(LfdLista::lfClasifiPeriodoConfidencial, lfdTx::lfClasifiPeriodoConfidencial),
    lfdTextos(LfdLista::lfTPDias, lfdTx::lfTPDias),
    lfdTextos(LfdLista::lfTPDias7, lfdTx::lfTPDias7),
    lfdTextos(LfdLista::lfTPHoras, lfdTx::lfTPHoras),
    lfdTextos(LfdLista::lfTPHorasJo, lfdTx::lfTPHorasJo),
    lfdTextos(LfdLista::lfTPDiasBT, lfdTx::lfTPDiasBT),
    lfdTextos(LfdLista::lfClasifiPeriodo, lfdTx::lfClasifiPeriodo),
    lfdEnEjecucion(LfdLista::lfTipoPeriodoKardex, LfdOrigen::ListaTipoPeriodoKardex),
    lfdTextos(LfdLista::lfSolicitudEnvios, lfdTx::lfSolicitudEnvios),
    lfdTextos(LfdLista::lfPrevisionSocialClasifi, lfdTx::lfPrevisionSocialClasifi),
    lfdTextos(LfdLista::lfStatusBajaFonacot, lfdTx::lfStatusBajaFonacot),
    lfdTextos(LfdLista::lfMesesFonacot, lfdTx::lfMesesFonacot),
    lfdTextos(LfdLista::lfIdTerminales, lfdTx::lfIdTerminales),
    lfdTextos(LfdLista::lfTipoArchivoCedula, lfdTx::lfTipoArchivoCedula),
    lfdTextos(LfdLista::lfFechaMovInfonavit, lfdTx::lfFechaMovInfonavit),
    lfdTextos(LfdLista::lfAplicaDescuentoCoutoObrero, lfdTx::lfAplicaDescuentoCoutoObrero),
    lfdTextos(LfdLista::lfTipoEventos, lfdTx::lfTipoEventos),
    lfdTextos(LfdLista::lfSubTipoEventos, lfdTx::lfSubTipoEventos),
    lfdTextos(LfdLista::lfTipoGafeteTerminal, lfdTx::lfTipoGafeteTerminal),
};

// Catches an enumerator added without an entry, or an entry without an enumerator, provided
// kNumListasFijas is kept equal to the number of lists. The order check alone would miss a missing
// entry at the end, since the shorter table would still be in order. The table has 342 entries,
// numbered 0 to 341.
static_assert(std::size(kDefinicionesListasFijas) == kNumListasFijas);

// Walks the table while compiling and compares the list stored in each entry with the index it
// stands at. It complements the length check, which two exchanged entries would pass: with
// lfSexoDesc and lfCandado swapped, index 3 would hold the list numbered 4 and the result would be
// false. It costs nothing at run time, as its only use here is in a static_assert.
constexpr bool lfdEnOrden()
{
    for (std::size_t i = 0; i < std::size(kDefinicionesListasFijas); ++i) {
        // The enumerator is converted to std::size_t so that it compares with the index as an
        // unsigned number. The first mismatch is enough to answer, but the build message does not
        // say which index it was; look for a line out of step with the enumeration.
        if (std::size_t(kDefinicionesListasFijas[i].lista) != i) {
            return false;
        }
    }
    return true;
}
// Stops the build as soon as an entry is out of place, so the direct indexing below can rely on
// the order without checking the lista member again. This also rules out a list entered twice,
// since one of the two would stand at a foreign number.
static_assert(lfdEnOrden(), "each list sits at its own number");

} // namespace

// Gives the entry of a list in constant time by using its number as the index, without a search.
// The result is a reference to the constant table, so it stays valid for the whole run and needs
// no release. There is no error signal for an unknown number: the caller receives the entry of
// lfNinguna, which can be recognised by its lista member or by the source SinTextos.
const DefinicionListaFija &definicionListaFija(ListasFijas lista)
{
    // The conversion to an unsigned type lets one comparison cover both ends. An enumeration value
    // made by casting a negative number becomes a very large one here and fails the test against
    // the table length, just like a number above the last list.
    const auto numero = std::size_t(lista);
    // The limit is taken from the table itself and not from a written number, so it follows when
    // lists are added. Number 341 is the last one accepted; 342 and beyond fall back to index 0,
    // whose entry has null arrays and lengths of 0. A loop over those lengths then does nothing,
    // and index 0 can be read without a further check because the table is not empty.
    return numero < std::size(kDefinicionesListasFijas) ? kDefinicionesListasFijas[numero]
                                                        : kDefinicionesListasFijas[0];
}

} // namespace cardo
