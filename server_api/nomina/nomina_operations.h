/*
 * Describes, as compile-time data, what a request to the payroll module holds and what form its
 * reply takes. A member list gives the name, kind and order of the request members, and an
 * operation ties such a list to its name and to a reply shape. Operations with the same members
 * share one list, named after the first operation that uses it, so a change to a shared list
 * changes the request of every operation that refers to it. The parameters of the client class
 * APIClienteNomina stand in the same order as these members, and both sides have to change
 * together. At the end the operations are gathered in one table, which nominaOperations hands out.
 */
#pragma once

#include "server_api/codec/server_operation.h"

#include <span>

namespace cardo {

// The operations of the server module "nomina" (library "NominaAPI", envelope B): the payroll data of a
// period and its writes, the checks asked while editing it, the settlement of one employee, the deletion of a
// payroll and the payroll processes with their verification lists and file imports.
// AjusteRetFonacotCancelacion and its verification list carry the process parameters in "Lista";
// ImportarPagoRecibosGetLista sends "Parametros" before "Lista".

inline constexpr RequestMember kNominaGetEmpleadoClasifiMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},  {QLatin1String("iEmpleado"), MemberKind::Integer},
    {QLatin1String("iYear"), MemberKind::Integer},    {QLatin1String("iTipo"), MemberKind::Integer},
    {QLatin1String("iPeriodo"), MemberKind::Integer},
};
// The pattern for the whole table: the name, given twice with the same text, then the member list
// and the reply shape. FunctionValue fits a method whose only result is the variant it returns.
inline constexpr ServerOperation kNominaGetEmpleadoClasifi{
    QLatin1String("GetEmpleadoClasifi"), QLatin1String("GetEmpleadoClasifi"),
    kNominaGetEmpleadoClasifiMembers, ReplyShape::FunctionValue};

// The period key without an employee, followed by the text sConfiden. That last member is the
// reason why it cannot share a list with the exception reads, which end in a Boolean or in
// nothing.
inline constexpr RequestMember kNominaGetDatosTotalesMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant}, {QLatin1String("iYear"), MemberKind::Integer},
    {QLatin1String("iTipo"), MemberKind::Integer},   {QLatin1String("iPeriodo"), MemberKind::Integer},
    {QLatin1String("sConfiden"), MemberKind::Text},
};
// The order of the arguments in getDatosTotales follows the list above: company, year, type,
// period, then the text.
inline constexpr ServerOperation kNominaGetDatosTotales{
    QLatin1String("GetDatosTotales"), QLatin1String("GetDatosTotales"), kNominaGetDatosTotalesMembers,
    ReplyShape::FunctionValue};

// The bare period key, without employee or flag. For period 6 of type 1 in 2024 the integers are
// 2024, 1 and 6, in this order.
inline constexpr RequestMember kNominaGetDatosExcepGlobalesMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("iYear"), MemberKind::Integer},
    {QLatin1String("iTipo"), MemberKind::Integer},
    {QLatin1String("iPeriodo"), MemberKind::Integer},
};
// The only user of the bare period key, so that list can change without touching another
// operation.
inline constexpr ServerOperation kNominaGetDatosExcepGlobales{
    QLatin1String("GetDatosExcepGlobales"), QLatin1String("GetDatosExcepGlobales"),
    kNominaGetDatosExcepGlobalesMembers, ReplyShape::FunctionValue};

// Serves three operations: GetDatosExcepciones, GetDatosExcepMontos and GetPagoRecibos. The flag
// is declared Boolean, matching the bool of the client's methods, and must not be turned into an
// Integer for one of them alone.
inline constexpr RequestMember kNominaGetDatosExcepcionesMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},    {QLatin1String("iYear"), MemberKind::Integer},
    {QLatin1String("iTipo"), MemberKind::Integer},      {QLatin1String("iPeriodo"), MemberKind::Integer},
    {QLatin1String("lSoloAltas"), MemberKind::Boolean},
};
// The flag is an input only, so the reply still has nothing but the function value.
inline constexpr ServerOperation kNominaGetDatosExcepciones{
    QLatin1String("GetDatosExcepciones"), QLatin1String("GetDatosExcepciones"),
    kNominaGetDatosExcepcionesMembers, ReplyShape::FunctionValue};

// Has no list of its own. A member needed only here would call for a new list, since adding it to
// the shared one would also alter GetDatosExcepciones and GetPagoRecibos.
inline constexpr ServerOperation kNominaGetDatosExcepMontos{
    QLatin1String("GetDatosExcepMontos"), QLatin1String("GetDatosExcepMontos"),
    kNominaGetDatosExcepcionesMembers, ReplyShape::FunctionValue};

// Uses the employee and period key of GetEmpleadoClasifi, so the two requests differ in nothing
// but the operation name.
inline constexpr ServerOperation kNominaGetDatosNomina{
    QLatin1String("GetDatosNomina"), QLatin1String("GetDatosNomina"), kNominaGetEmpleadoClasifiMembers,
    ReplyShape::FunctionValue};

// Tarjetas is listed although the client receives it as a result: parameters passed by reference
// have their place among the members too.
inline constexpr RequestMember kNominaGetNomDatosAsistMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant},
    {QLatin1String("Tarjetas"), MemberKind::Variant},
};
// OutParameters is used although the method also returns a variant. This shape therefore stands
// for a reply that brings the function value together with the reference parameters, and
// FunctionValue would leave no place for Tarjetas.
inline constexpr ServerOperation kNominaGetNomDatosAsist{
    QLatin1String("GetNomDatosAsist"), QLatin1String("GetNomDatosAsist"), kNominaGetNomDatosAsistMembers,
    ReplyShape::OutParameters};

// Takes the same key as GetMovMontos but has no totals, which is why its shape is FunctionValue.
inline constexpr ServerOperation kNominaGetMontos{QLatin1String("GetMontos"), QLatin1String("GetMontos"),
                                                  kNominaGetEmpleadoClasifiMembers,
                                                  ReplyShape::FunctionValue};

// Repeats the employee and period key and adds oTotales at the end. The extra member makes a
// separate list necessary, because GetMontos and GetDatosNomina send the key without it.
inline constexpr RequestMember kNominaGetMovMontosMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},  {QLatin1String("iEmpleado"), MemberKind::Integer},
    {QLatin1String("iYear"), MemberKind::Integer},    {QLatin1String("iTipo"), MemberKind::Integer},
    {QLatin1String("iPeriodo"), MemberKind::Integer}, {QLatin1String("oTotales"), MemberKind::Variant},
};
// Brings back the movements as the function value and oTotales as a parameter, both in one reply.
inline constexpr ServerOperation kNominaGetMovMontos{QLatin1String("GetMovMontos"),
                                                     QLatin1String("GetMovMontos"),
                                                     kNominaGetMovMontosMembers, ReplyShape::OutParameters};

// Same request and same reply form as GetMovMontos, so the totals arrive under the same member
// name, oTotales.
inline constexpr ServerOperation kNominaGetFaltas{QLatin1String("GetFaltas"), QLatin1String("GetFaltas"),
                                                  kNominaGetMovMontosMembers, ReplyShape::OutParameters};

// Belongs to the receipts but takes the list of the exception reads, as it needs the same period
// key and the same lSoloAltas flag.
inline constexpr ServerOperation kNominaGetPagoRecibos{
    QLatin1String("GetPagoRecibos"), QLatin1String("GetPagoRecibos"), kNominaGetDatosExcepcionesMembers,
    ReplyShape::FunctionValue};

// The common form of a plain write: company, delta, error count. Six operations use it, among them
// GrabaDatosPoliza and GrabaTotalesFonacot much further down, so look at those too before changing
// it.
inline constexpr RequestMember kNominaGrabaEmpleadoClasifiMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("oDelta"), MemberKind::Variant},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
};
// ErrorCount comes back through the reply, hence OutParameters. With FunctionValue the caller's
// errorCount would have no counterpart in the reply's form.
inline constexpr ServerOperation kNominaGrabaEmpleadoClasifi{
    QLatin1String("GrabaEmpleadoClasifi"), QLatin1String("GrabaEmpleadoClasifi"),
    kNominaGrabaEmpleadoClasifiMembers, ReplyShape::OutParameters};

// Differs from GrabaEmpleadoClasifi by name only. Sending the delta of one under the name of the
// other would not be noticed by the compiler.
inline constexpr ServerOperation kNominaGrabaExcepGlobales{
    QLatin1String("GrabaExcepGlobales"), QLatin1String("GrabaExcepGlobales"),
    kNominaGrabaEmpleadoClasifiMembers, ReplyShape::OutParameters};

// The fuller form of a write: parameters ahead of the delta, and ErrorData after the count. Two
// members are results here, the Integer ErrorCount and the Variant ErrorData.
inline constexpr RequestMember kNominaGrabaMovMontosMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},   {QLatin1String("Parametros"), MemberKind::Variant},
    {QLatin1String("oDelta"), MemberKind::Variant},    {QLatin1String("ErrorCount"), MemberKind::Integer},
    {QLatin1String("ErrorData"), MemberKind::Variant},
};
// Three results come from one call: the function value, ErrorCount and ErrorData.
inline constexpr ServerOperation kNominaGrabaMovMontos{
    QLatin1String("GrabaMovMontos"), QLatin1String("GrabaMovMontos"), kNominaGrabaMovMontosMembers,
    ReplyShape::OutParameters};

// Shares the list of GrabaMovMontos, so both writes take their parameters and report their errors
// in the same way.
inline constexpr ServerOperation kNominaGrabaFaltas{QLatin1String("GrabaFaltas"),
                                                    QLatin1String("GrabaFaltas"),
                                                    kNominaGrabaMovMontosMembers, ReplyShape::OutParameters};

// Takes the plain list without Parametros, while GrabaPrenomina below needs them.
inline constexpr ServerOperation kNominaGrabaNomina{
    QLatin1String("GrabaNomina"), QLatin1String("GrabaNomina"), kNominaGrabaEmpleadoClasifiMembers,
    ReplyShape::OutParameters};

// Stands between the two other write lists: it has Parametros, which the plain one lacks, but no
// ErrorData, which the fuller one has. Neither can be reused for it.
inline constexpr RequestMember kNominaGrabaPrenominaMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant},
    {QLatin1String("oDelta"), MemberKind::Variant},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
};
// Of the two possible error results only the count exists here, in step with the signature of
// grabaPrenomina.
inline constexpr ServerOperation kNominaGrabaPrenomina{
    QLatin1String("GrabaPrenomina"), QLatin1String("GrabaPrenomina"), kNominaGrabaPrenominaMembers,
    ReplyShape::OutParameters};

// Writes with the plain list, while its reading partner GetPagoRecibos uses the list with the
// flag.
inline constexpr ServerOperation kNominaGrabaPagoRecibos{
    QLatin1String("GrabaPagoRecibos"), QLatin1String("GrabaPagoRecibos"), kNominaGrabaEmpleadoClasifiMembers,
    ReplyShape::OutParameters};

// The key of employee and period, then dFecha and iUsuario, which the client takes by reference.
// The date has the kind Date and is not sent as a number or a text.
inline constexpr RequestMember kNominaValidaNominaEmpleadoMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},  {QLatin1String("iEmpleado"), MemberKind::Integer},
    {QLatin1String("iYear"), MemberKind::Integer},    {QLatin1String("iTipo"), MemberKind::Integer},
    {QLatin1String("iPeriodo"), MemberKind::Integer}, {QLatin1String("dFecha"), MemberKind::Date},
    {QLatin1String("iUsuario"), MemberKind::Integer},
};
// The client's method returns a bool, yet the shape is not Scalar, because dFecha and iUsuario
// come back as well. Scalar is kept for operations whose single answer is all there is.
inline constexpr ServerOperation kNominaValidaNominaEmpleado{
    QLatin1String("ValidaNominaEmpleado"), QLatin1String("ValidaNominaEmpleado"),
    kNominaValidaNominaEmpleadoMembers, ReplyShape::OutParameters};

// Ahorros and Prestamos are results in the middle of the list, and the input Ingreso follows them.
// The order must not be tidied into inputs first, since getLiquidacion has its parameters in this
// same order.
inline constexpr RequestMember kNominaGetLiquidacionMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},    {QLatin1String("Empleado"), MemberKind::Integer},
    {QLatin1String("Parametros"), MemberKind::Variant}, {QLatin1String("Ahorros"), MemberKind::Variant},
    {QLatin1String("Prestamos"), MemberKind::Variant},  {QLatin1String("Ingreso"), MemberKind::Date},
};
// The reply carries the settlement data as function value, and Ahorros and Prestamos as
// parameters.
inline constexpr ServerOperation kNominaGetLiquidacion{
    QLatin1String("GetLiquidacion"), QLatin1String("GetLiquidacion"), kNominaGetLiquidacionMembers,
    ReplyShape::OutParameters};

// Holds no employee member, unlike GetLiquidacion. Ahorros and Prestamos appear again, this time
// as inputs next to Datos.
inline constexpr RequestMember kNominaGrabaLiquidacionMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},   {QLatin1String("Parametros"), MemberKind::Variant},
    {QLatin1String("Datos"), MemberKind::Variant},     {QLatin1String("Ahorros"), MemberKind::Variant},
    {QLatin1String("Prestamos"), MemberKind::Variant},
};
// The one operation with the shape None: grabaLiquidacion returns void and has no reference
// parameters, so there is no value to read from the reply.
inline constexpr ServerOperation kNominaGrabaLiquidacion{QLatin1String("GrabaLiquidacion"),
                                                         QLatin1String("GrabaLiquidacion"),
                                                         kNominaGrabaLiquidacionMembers, ReplyShape::None};

// User and date lead, then comes the period key, then the Boolean and the filter text. With two
// integers, iUsuario and iYear, on either side of the date, the order decides which number means
// what.
inline constexpr RequestMember kNominaBorraNominaMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("iUsuario"), MemberKind::Integer},
    {QLatin1String("dFecha"), MemberKind::Date},
    {QLatin1String("iYear"), MemberKind::Integer},
    {QLatin1String("iTipo"), MemberKind::Integer},
    {QLatin1String("iPeriodo"), MemberKind::Integer},
    {QLatin1String("BorraRegistros"), MemberKind::Boolean},
    {QLatin1String("Filtro"), MemberKind::Text},
};
// Nothing comes back through the parameters; the outcome of the deletion is in the function value
// alone.
inline constexpr ServerOperation kNominaBorraNomina{QLatin1String("BorraNomina"),
                                                    QLatin1String("BorraNomina"), kNominaBorraNominaMembers,
                                                    ReplyShape::FunctionValue};

// The form that most processes use: the company and one variant with everything else. New options
// of a process can travel inside Parametros, without a change to this list or to the many
// operations that share it.
inline constexpr RequestMember kNominaBorrarPeriodosMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant},
};
// The list carries this operation's name only because it is the first to use it; its content has
// nothing particular to deleting periods.
inline constexpr ServerOperation kNominaBorrarPeriodos{
    QLatin1String("BorrarPeriodos"), QLatin1String("BorrarPeriodos"), kNominaBorrarPeriodosMembers,
    ReplyShape::FunctionValue};

// AfectarNomina and DesafectarNomina have the same list and the same shape. Only the name tells
// them apart, so a mix-up of the two constants compiles and calls the opposite process.
inline constexpr ServerOperation kNominaAfectarNomina{
    QLatin1String("AfectarNomina"), QLatin1String("AfectarNomina"), kNominaBorrarPeriodosMembers,
    ReplyShape::FunctionValue};

// Separate operation and not a flag of AfectarNomina, so the direction is settled by the constant
// chosen and cannot be read from the members.
inline constexpr ServerOperation kNominaDesafectarNomina{
    QLatin1String("DesafectarNomina"), QLatin1String("DesafectarNomina"), kNominaBorrarPeriodosMembers,
    ReplyShape::FunctionValue};

// The definition of the periods is inside Parametros; neither year nor type is a member of its
// own, as they are in the reads.
inline constexpr ServerOperation kNominaDefinirPeriodos{
    QLatin1String("DefinirPeriodos"), QLatin1String("DefinirPeriodos"), kNominaBorrarPeriodosMembers,
    ReplyShape::FunctionValue};

// Same form as LimpiarAcumulado, which follows. Which of the two runs depends on the name alone.
inline constexpr ServerOperation kNominaRecalculoAcumulado{
    QLatin1String("RecalculoAcumulado"), QLatin1String("RecalculoAcumulado"), kNominaBorrarPeriodosMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kNominaLimpiarAcumulado{
    QLatin1String("LimpiarAcumulado"), QLatin1String("LimpiarAcumulado"), kNominaBorrarPeriodosMembers,
    ReplyShape::FunctionValue};

// As for its neighbours, the shape FunctionValue means that a process answers with one variant and
// changes none of the caller's arguments.
inline constexpr ServerOperation kNominaRecalculoDias{
    QLatin1String("RecalculoDias"), QLatin1String("RecalculoDias"), kNominaBorrarPeriodosMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kNominaCalcularDiferencias{
    QLatin1String("CalcularDiferencias"), QLatin1String("CalcularDiferencias"), kNominaBorrarPeriodosMembers,
    ReplyShape::FunctionValue};

// Has one Parametros variant and no second period key among the members, so whatever tells source
// from target has to be inside it.
inline constexpr ServerOperation kNominaCopiarNomina{QLatin1String("CopiarNomina"),
                                                     QLatin1String("CopiarNomina"),
                                                     kNominaBorrarPeriodosMembers, ReplyShape::FunctionValue};

// FoliarRecibos and ReFoliarRecibos are two operations with equal requests. The choice between
// them is made by the constant and not by a member.
inline constexpr ServerOperation kNominaFoliarRecibos{
    QLatin1String("FoliarRecibos"), QLatin1String("FoliarRecibos"), kNominaBorrarPeriodosMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kNominaReFoliarRecibos{
    QLatin1String("ReFoliarRecibos"), QLatin1String("ReFoliarRecibos"), kNominaBorrarPeriodosMembers,
    ReplyShape::FunctionValue};

// First of a family of three. This form runs from the parameters alone, the Lista form adds a
// list, and the GetLista form takes the same request as this one and returns the list.
inline constexpr ServerOperation kNominaPagarPorFuera{
    QLatin1String("PagarPorFuera"), QLatin1String("PagarPorFuera"), kNominaBorrarPeriodosMembers,
    ReplyShape::FunctionValue};

// Lista stands before Parametros. Both are of the kind Variant, so an exchange of the two would
// pass the kind check and put each value under the wrong name. Six Lista operations share this
// order.
inline constexpr RequestMember kNominaPagarPorFueraListaMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Lista"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant},
};
// Takes a list in addition to the parameters, which is why it cannot use the two-member list of
// PagarPorFuera.
inline constexpr ServerOperation kNominaPagarPorFueraLista{
    QLatin1String("PagarPorFueraLista"), QLatin1String("PagarPorFueraLista"),
    kNominaPagarPorFueraListaMembers, ReplyShape::FunctionValue};

// Sends the same two members as PagarPorFuera, so one set of parameters can serve for both calls.
inline constexpr ServerOperation kNominaPagarPorFueraGetLista{
    QLatin1String("PagarPorFueraGetLista"), QLatin1String("PagarPorFueraGetLista"),
    kNominaBorrarPeriodosMembers, ReplyShape::FunctionValue};

// Three variants as in other lists, but the last one is called Filtros. A list is shared only when
// names, kinds and order all agree, and here the name differs.
inline constexpr RequestMember kNominaPolizaMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant},
    {QLatin1String("Filtros"), MemberKind::Variant},
};
// The result is the function value; Parametros and Filtros are inputs and stay as the caller gave
// them.
inline constexpr ServerOperation kNominaPoliza{QLatin1String("Poliza"), QLatin1String("Poliza"),
                                               kNominaPolizaMembers, ReplyShape::FunctionValue};

// Opens a second family with the same three forms as PagarPorFuera, each using the list that its
// counterpart there uses.
inline constexpr ServerOperation kNominaLiquidacionGlobal{
    QLatin1String("LiquidacionGlobal"), QLatin1String("LiquidacionGlobal"), kNominaBorrarPeriodosMembers,
    ReplyShape::FunctionValue};

// Company, list, parameters, in the order set by PagarPorFueraLista.
inline constexpr ServerOperation kNominaLiquidacionGlobalLista{
    QLatin1String("LiquidacionGlobalLista"), QLatin1String("LiquidacionGlobalLista"),
    kNominaPagarPorFueraListaMembers, ReplyShape::FunctionValue};

// Asks with the parameters only and gets the list as function value, ready to be handed to
// LiquidacionGlobalLista.
inline constexpr ServerOperation kNominaLiquidacionGlobalGetLista{
    QLatin1String("LiquidacionGlobalGetLista"), QLatin1String("LiquidacionGlobalGetLista"),
    kNominaBorrarPeriodosMembers, ReplyShape::FunctionValue};

// The shift is Text, and both limits have the kind Date. For the first week of March 2024
// FechaInicial is the 1st and FechaFinal the 7th, in this order.
inline constexpr RequestMember kNominaGetDatosJornadaMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Turno"), MemberKind::Text},
    {QLatin1String("FechaInicial"), MemberKind::Date},
    {QLatin1String("FechaFinal"), MemberKind::Date},
};
// Selects by shift and dates; employee, payroll type and period do not take part in the request.
inline constexpr ServerOperation kNominaGetDatosJornada{
    QLatin1String("GetDatosJornada"), QLatin1String("GetDatosJornada"), kNominaGetDatosJornadaMembers,
    ReplyShape::FunctionValue};

// Shared by five operations that do not use Datos alike: for the two imports it is an input, for
// ExportarMovimientos, GenerarCedulaPagoFonacot and EliminarCedulaFonacot it is a result. The
// direction is told by the reply shape, not by this list.
inline constexpr RequestMember kNominaImportarMovimientosMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant},
    {QLatin1String("Datos"), MemberKind::Variant},
};
// Datos is an input here, so the shape is FunctionValue.
inline constexpr ServerOperation kNominaImportarMovimientos{
    QLatin1String("ImportarMovimientos"), QLatin1String("ImportarMovimientos"),
    kNominaImportarMovimientosMembers, ReplyShape::FunctionValue};

// ListaASCII goes in and ErrorCount comes back. The three GetASCII operations share this list, for
// movements, receipt payments and the Fonacot import.
inline constexpr RequestMember kNominaImportarMovimientosGetASCIIMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant},
    {QLatin1String("ListaASCII"), MemberKind::Variant},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
};
// The count needs OutParameters, while the read data is the function value.
inline constexpr ServerOperation kNominaImportarMovimientosGetASCII{
    QLatin1String("ImportarMovimientosGetASCII"), QLatin1String("ImportarMovimientosGetASCII"),
    kNominaImportarMovimientosGetASCIIMembers, ReplyShape::OutParameters};

// Same members as ImportarMovimientos with the other shape, because Datos comes back to the
// caller. Using FunctionValue here would lose the exported data, which is not the function value.
inline constexpr ServerOperation kNominaExportarMovimientos{
    QLatin1String("ExportarMovimientos"), QLatin1String("ExportarMovimientos"),
    kNominaImportarMovimientosMembers, ReplyShape::OutParameters};

// Step of the receipt import that takes text. Its request equals that of the movements import, so
// only the name selects how the text is read.
inline constexpr ServerOperation kNominaImportarPagoRecibosGetASCII{
    QLatin1String("ImportarPagoRecibosGetASCII"), QLatin1String("ImportarPagoRecibosGetASCII"),
    kNominaImportarMovimientosGetASCIIMembers, ReplyShape::OutParameters};

// Uses the usual order of a Lista operation, with Lista before Parametros.
inline constexpr ServerOperation kNominaImportarPagoRecibosLista{
    QLatin1String("ImportarPagoRecibosLista"), QLatin1String("ImportarPagoRecibosLista"),
    kNominaPagarPorFueraListaMembers, ReplyShape::FunctionValue};

// Has the same names and kinds as the Lista operations but another order, so it needs a list of
// its own. Replacing it by the shared one would exchange the second and third arguments of
// importarPagoRecibosGetLista.
inline constexpr RequestMember kNominaImportarPagoRecibosGetListaMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant},
    {QLatin1String("Lista"), MemberKind::Variant},
};
// Unlike the other GetLista operations, it takes a list as well as giving one back, so the
// two-member request would not be enough.
inline constexpr ServerOperation kNominaImportarPagoRecibosGetLista{
    QLatin1String("ImportarPagoRecibosGetLista"), QLatin1String("ImportarPagoRecibosGetLista"),
    kNominaImportarPagoRecibosGetListaMembers, ReplyShape::FunctionValue};

// A read that uses the request form of the processes: the selection is inside Parametros.
inline constexpr ServerOperation kNominaGetDatosPoliza{
    QLatin1String("GetDatosPoliza"), QLatin1String("GetDatosPoliza"), kNominaBorrarPeriodosMembers,
    ReplyShape::FunctionValue};

// Goes back to the plain write list: it sends only the delta, without the Parametros that
// GetDatosPoliza was asked with.
inline constexpr ServerOperation kNominaGrabaDatosPoliza{
    QLatin1String("GrabaDatosPoliza"), QLatin1String("GrabaDatosPoliza"), kNominaGrabaEmpleadoClasifiMembers,
    ReplyShape::OutParameters};

// Shares request and shape with AplicacionGlobalFiniquitos further down; the two are separate
// operations and not one with a switch.
inline constexpr ServerOperation kNominaAplicaFiniquito{
    QLatin1String("AplicaFiniquito"), QLatin1String("AplicaFiniquito"), kNominaBorrarPeriodosMembers,
    ReplyShape::FunctionValue};

// First of the Fonacot adjustment family, built like PagarPorFuera: run, get the list, run with a
// list.
inline constexpr ServerOperation kNominaAjusteRetFonacot{
    QLatin1String("AjusteRetFonacot"), QLatin1String("AjusteRetFonacot"), kNominaBorrarPeriodosMembers,
    ReplyShape::FunctionValue};

// Has the request of AjusteRetFonacot, so the list can be asked for with the parameters of the run
// itself.
inline constexpr ServerOperation kNominaAjusteRetFonacotGetLista{
    QLatin1String("AjusteRetFonacotGetLista"), QLatin1String("AjusteRetFonacotGetLista"),
    kNominaBorrarPeriodosMembers, ReplyShape::FunctionValue};

// Takes the list and the parameters together. A caller therefore has to keep the parameters used
// for the GetLista call until this one.
inline constexpr ServerOperation kNominaAjusteRetFonacotLista{
    QLatin1String("AjusteRetFonacotLista"), QLatin1String("AjusteRetFonacotLista"),
    kNominaPagarPorFueraListaMembers, ReplyShape::FunctionValue};

// Year and month are not separate members here, in contrast to GetTotalesFonacot; they would have
// to be part of Parametros.
inline constexpr ServerOperation kNominaCalcularPagoFonacot{
    QLatin1String("CalcularPagoFonacot"), QLatin1String("CalcularPagoFonacot"), kNominaBorrarPeriodosMembers,
    ReplyShape::FunctionValue};

// Year and month as integers, without a payroll type or period: March 2024 is 2024 and 3.
inline constexpr RequestMember kNominaGetTotalesFonacotMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("iYear"), MemberKind::Integer},
    {QLatin1String("iMes"), MemberKind::Integer},
};
// Covers a month for the company as a whole, while GetTotalesFonacotRS adds a business name to the
// same key.
inline constexpr ServerOperation kNominaGetTotalesFonacot{
    QLatin1String("GetTotalesFonacot"), QLatin1String("GetTotalesFonacot"), kNominaGetTotalesFonacotMembers,
    ReplyShape::FunctionValue};

// Last user of the plain write list. Year and month are not sent as members, so the delta is all
// that says which rows change.
inline constexpr ServerOperation kNominaGrabaTotalesFonacot{
    QLatin1String("GrabaTotalesFonacot"), QLatin1String("GrabaTotalesFonacot"),
    kNominaGrabaEmpleadoClasifiMembers, ReplyShape::OutParameters};

// Keeps the month key of GetTotalesFonacot in front and adds employee and table number behind it,
// so the employee is the fourth member here and not the second.
inline constexpr RequestMember kNominaGetDatosFonacotMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant}, {QLatin1String("iYear"), MemberKind::Integer},
    {QLatin1String("iMes"), MemberKind::Integer},    {QLatin1String("iEmpleado"), MemberKind::Integer},
    {QLatin1String("iTabla"), MemberKind::Integer},
};
// Since iTabla is an ordinary Integer, the list puts no limit on its value; which numbers are
// valid is for the server to decide.
inline constexpr ServerOperation kNominaGetDatosFonacot{
    QLatin1String("GetDatosFonacot"), QLatin1String("GetDatosFonacot"), kNominaGetDatosFonacotMembers,
    ReplyShape::FunctionValue};

// An employee and a day, used by two questions. The day has the kind Date, in line with the
// DateTime of the client's methods.
inline constexpr RequestMember kNominaGetTNomEmpleadoMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("iEmpleado"), MemberKind::Integer},
    {QLatin1String("dFecha"), MemberKind::Date},
};
// Scalar is the shape for a single plain value. Here the client reads it as an int.
inline constexpr ServerOperation kNominaGetTNomEmpleado{QLatin1String("GetTNomEmpleado"),
                                                        QLatin1String("GetTNomEmpleado"),
                                                        kNominaGetTNomEmpleadoMembers, ReplyShape::Scalar};

// Same list and same shape as GetTNomEmpleado, but the client returns a DateTime. The shape does
// not record the type of the value, so the reader of the reply has to know it.
inline constexpr ServerOperation kNominaGetFecCambioTNom{QLatin1String("GetFecCambioTNom"),
                                                         QLatin1String("GetFecCambioTNom"),
                                                         kNominaGetTNomEmpleadoMembers, ReplyShape::Scalar};

// The member is called Params and not Parametros, so the common two-member list does not fit
// although kinds and order are equal. The short name must stay in step with the request.
inline constexpr RequestMember kNominaGetSimulacionesGlobalesMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Params"), MemberKind::Variant},
};
// The answer is a variant, so its shape is FunctionValue, as for the other processes.
inline constexpr ServerOperation kNominaGetSimulacionesGlobales{
    QLatin1String("GetSimulacionesGlobales"), QLatin1String("GetSimulacionesGlobales"),
    kNominaGetSimulacionesGlobalesMembers, ReplyShape::FunctionValue};

// Movimientos takes the third place and is filled by the reply. The name keeps this list apart
// from those that end in Datos, Tarjetas or Filtros.
inline constexpr RequestMember kNominaGetTotalesConceptosMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant},
    {QLatin1String("Movimientos"), MemberKind::Variant},
};
// The totals are the function value and the movements behind them come in Movimientos, both from
// one call.
inline constexpr ServerOperation kNominaGetTotalesConceptos{
    QLatin1String("GetTotalesConceptos"), QLatin1String("GetTotalesConceptos"),
    kNominaGetTotalesConceptosMembers, ReplyShape::OutParameters};

// Uses the member name Parametros, in contrast to GetSimulacionesGlobales, which has Params.
inline constexpr ServerOperation kNominaGetSimulacionesAprobar{
    QLatin1String("GetSimulacionesAprobar"), QLatin1String("GetSimulacionesAprobar"),
    kNominaBorrarPeriodosMembers, ReplyShape::FunctionValue};

// First of a family of three with the same request forms as PagarPorFuera.
inline constexpr ServerOperation kNominaAplicacionGlobalFiniquitos{
    QLatin1String("AplicacionGlobalFiniquitos"), QLatin1String("AplicacionGlobalFiniquitos"),
    kNominaBorrarPeriodosMembers, ReplyShape::FunctionValue};

// Gives the list for the parameters of the run and changes none of the arguments.
inline constexpr ServerOperation kNominaAplicacionGlobalFiniquitosGetLista{
    QLatin1String("AplicacionGlobalFiniquitosGetLista"), QLatin1String("AplicacionGlobalFiniquitosGetLista"),
    kNominaBorrarPeriodosMembers, ReplyShape::FunctionValue};

// Combines the list with the parameters, in the fixed order Lista, Parametros.
inline constexpr ServerOperation kNominaAplicacionGlobalFiniquitosLista{
    QLatin1String("AplicacionGlobalFiniquitosLista"), QLatin1String("AplicacionGlobalFiniquitosLista"),
    kNominaPagarPorFueraListaMembers, ReplyShape::FunctionValue};

// Shortest request of the module: the company alone, so the company record decides the whole
// answer.
inline constexpr RequestMember kNominaGetDeclaracionMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
};
// With a single input there is nothing to narrow the result, and a caller has to pick what it
// needs from the returned variant.
inline constexpr ServerOperation kNominaGetDeclaracion{
    QLatin1String("GetDeclaracion"), QLatin1String("GetDeclaracion"), kNominaGetDeclaracionMembers,
    ReplyShape::FunctionValue};

// Shares list and shape with BorrarPeriodos but is another process. The names are close, so check
// the constant when editing a call.
inline constexpr ServerOperation kNominaBorrarTimbradoPeriodos{
    QLatin1String("BorrarTimbradoPeriodos"), QLatin1String("BorrarTimbradoPeriodos"),
    kNominaBorrarPeriodosMembers, ReplyShape::FunctionValue};

// Has the form of the common process request but calls its second member Lista. The name alone
// makes the separate list necessary, and it must be kept even though the content is a set of
// parameters.
inline constexpr RequestMember kNominaAjusteRetFonacotCancelacionMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Lista"), MemberKind::Variant},
};
// A caller passes the parameters where the name says list. Only the Lista form of this family has
// both members.
inline constexpr ServerOperation kNominaAjusteRetFonacotCancelacion{
    QLatin1String("AjusteRetFonacotCancelacion"), QLatin1String("AjusteRetFonacotCancelacion"),
    kNominaAjusteRetFonacotCancelacionMembers, ReplyShape::FunctionValue};

// Shares the list of the run, so the same variant can be sent to both, as in the other families.
inline constexpr ServerOperation kNominaAjusteRetFonacotCancelacionGetLista{
    QLatin1String("AjusteRetFonacotCancelacionGetLista"),
    QLatin1String("AjusteRetFonacotCancelacionGetLista"), kNominaAjusteRetFonacotCancelacionMembers,
    ReplyShape::FunctionValue};

// Here Lista really stands beside Parametros, so what went out as Lista in the two operations
// above now has to be passed as the third argument.
inline constexpr ServerOperation kNominaAjusteRetFonacotCancelacionLista{
    QLatin1String("AjusteRetFonacotCancelacionLista"), QLatin1String("AjusteRetFonacotCancelacionLista"),
    kNominaPagarPorFueraListaMembers, ReplyShape::FunctionValue};

// Datos is an input, as in ImportarMovimientos, and the outcome is the function value.
inline constexpr ServerOperation kNominaImportarCedulasFonacot{
    QLatin1String("ImportarCedulasFonacot"), QLatin1String("ImportarCedulasFonacot"),
    kNominaImportarMovimientosMembers, ReplyShape::FunctionValue};

// Third user of the list with ListaASCII. The error count comes back here, while
// ImportarCedulasFonacot has none.
inline constexpr ServerOperation kNominaImportarCedulasFonacotGetASCII{
    QLatin1String("ImportarCedulasFonacotGetASCII"), QLatin1String("ImportarCedulasFonacotGetASCII"),
    kNominaImportarMovimientosGetASCIIMembers, ReplyShape::OutParameters};

// Produces data, so Datos is a result and the shape is OutParameters, as for ExportarMovimientos.
inline constexpr ServerOperation kNominaGenerarCedulaPagoFonacot{
    QLatin1String("GenerarCedulaPagoFonacot"), QLatin1String("GenerarCedulaPagoFonacot"),
    kNominaImportarMovimientosMembers, ReplyShape::OutParameters};

// Only company and Datos, without Parametros. A check of the employees thus rests on the data
// itself.
inline constexpr RequestMember kNominaVerificarEmpleadosCedulaFonacotMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Datos"), MemberKind::Variant},
};
// The data is sent for checking and is not changed in place; what was found is in the function
// value.
inline constexpr ServerOperation kNominaVerificarEmpleadosCedulaFonacot{
    QLatin1String("VerificarEmpleadosCedulaFonacot"), QLatin1String("VerificarEmpleadosCedulaFonacot"),
    kNominaVerificarEmpleadosCedulaFonacotMembers, ReplyShape::FunctionValue};

// Anio and Mes have the kind Text, and so do the QString parameters of the three client methods
// that use this list. The list of FonacotTipoCedula has the same names with the kind Integer, so
// the two must not be exchanged.
inline constexpr RequestMember kNominaGetConteoCedulaMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Anio"), MemberKind::Text},
    {QLatin1String("Mes"), MemberKind::Text},
    {QLatin1String("RazonSocial"), MemberKind::Text},
};
// A single count comes back, which the client returns as an int.
inline constexpr ServerOperation kNominaGetConteoCedula{QLatin1String("GetConteoCedula"),
                                                        QLatin1String("GetConteoCedula"),
                                                        kNominaGetConteoCedulaMembers, ReplyShape::Scalar};

// Equal to GetConteoCedula in request and shape: both answer with an int, so taking one for the
// other gives a believable but different number.
inline constexpr ServerOperation kNominaGetConteoCedulaAfectada{
    QLatin1String("GetConteoCedulaAfectada"), QLatin1String("GetConteoCedulaAfectada"),
    kNominaGetConteoCedulaMembers, ReplyShape::Scalar};

// Although it deletes, it has Datos as a result, so its shape is OutParameters and not
// FunctionValue as for BorrarPeriodos.
inline constexpr ServerOperation kNominaEliminarCedulaFonacot{
    QLatin1String("EliminarCedulaFonacot"), QLatin1String("EliminarCedulaFonacot"),
    kNominaImportarMovimientosMembers, ReplyShape::OutParameters};

// Year and month are integers, but SoloDiferencias is Text and not Boolean, unlike lSoloAltas in
// the period reads. Changing the kind here would also require another type in
// fonacotDetallePagoCedula.
inline constexpr RequestMember kNominaFonacotDetallePagoCedulaMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Anio"), MemberKind::Integer},
    {QLatin1String("Mes"), MemberKind::Integer},
    {QLatin1String("RegistroPatronal"), MemberKind::Text},
    {QLatin1String("SoloDiferencias"), MemberKind::Text},
};
// Selects by RegistroPatronal, while the counts above select by RazonSocial; the two texts are
// different keys.
inline constexpr ServerOperation kNominaFonacotDetallePagoCedula{
    QLatin1String("FonacotDetallePagoCedula"), QLatin1String("FonacotDetallePagoCedula"),
    kNominaFonacotDetallePagoCedulaMembers, ReplyShape::FunctionValue};

// The list of FonacotDetallePagoCedula without its last member, since the differences are the
// subject of the operation and need no switch.
inline constexpr RequestMember kNominaFonacotDetalleDiferenciasMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Anio"), MemberKind::Integer},
    {QLatin1String("Mes"), MemberKind::Integer},
    {QLatin1String("RegistroPatronal"), MemberKind::Text},
};
// A detail read like FonacotDetallePagoCedula, with the rows in the function value.
inline constexpr ServerOperation kNominaFonacotDetalleDiferencias{
    QLatin1String("FonacotDetalleDiferencias"), QLatin1String("FonacotDetalleDiferencias"),
    kNominaFonacotDetalleDiferenciasMembers, ReplyShape::FunctionValue};

// Uses the list with year and month as texts. The status arrives as one value and is returned as
// an int.
inline constexpr ServerOperation kNominaGetEstatusNomina{QLatin1String("GetEstatusNomina"),
                                                         QLatin1String("GetEstatusNomina"),
                                                         kNominaGetConteoCedulaMembers, ReplyShape::Scalar};

// The second member is a Text that the reply replaces. It is the only list here in which a text is
// a result.
inline constexpr RequestMember kNominaGetDetalleImportacionMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Detalle"), MemberKind::Text},
};
// The text comes back as a parameter beside the function value, which is why Scalar would not do.
inline constexpr ServerOperation kNominaGetDetalleImportacion{
    QLatin1String("GetDetalleImportacion"), QLatin1String("GetDetalleImportacion"),
    kNominaGetDetalleImportacionMembers, ReplyShape::OutParameters};

// The month key of GetTotalesFonacot with RazonSocial added. It uses the names iYear and iMes, so
// it cannot be merged with the next list, which has Anio and Mes with equal kinds.
inline constexpr RequestMember kNominaGetTotalesFonacotRSMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("iYear"), MemberKind::Integer},
    {QLatin1String("iMes"), MemberKind::Integer},
    {QLatin1String("RazonSocial"), MemberKind::Text},
};
// An operation of its own and not an optional member of GetTotalesFonacot, so both requests keep a
// fixed number of members.
inline constexpr ServerOperation kNominaGetTotalesFonacotRS{
    QLatin1String("GetTotalesFonacotRS"), QLatin1String("GetTotalesFonacotRS"),
    kNominaGetTotalesFonacotRSMembers, ReplyShape::FunctionValue};

// Here year and month are integers: 2024 and 3, not the texts that GetConteoCedula takes for the
// same month.
inline constexpr RequestMember kNominaFonacotTipoCedulaMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Anio"), MemberKind::Integer},
    {QLatin1String("Mes"), MemberKind::Integer},
    {QLatin1String("RazonSocial"), MemberKind::Text},
};
// One value answers the question, and the client returns it as an int.
inline constexpr ServerOperation kNominaFonacotTipoCedula{
    QLatin1String("FonacotTipoCedula"), QLatin1String("FonacotTipoCedula"), kNominaFonacotTipoCedulaMembers,
    ReplyShape::Scalar};

// A year, a type and two period numbers. iInicial comes before iFinal; for periods 5 to 8 of type
// 1 in 2024 the integers are 2024, 1, 5 and 8.
inline constexpr RequestMember kNominaValidaPeriodoActivoMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant}, {QLatin1String("iYear"), MemberKind::Integer},
    {QLatin1String("iTipo"), MemberKind::Integer},   {QLatin1String("iInicial"), MemberKind::Integer},
    {QLatin1String("iFinal"), MemberKind::Integer},
};
// Scalar again, this time read as a bool, so the same shape serves for int, DateTime and bool
// answers.
inline constexpr ServerOperation kNominaValidaPeriodoActivo{
    QLatin1String("ValidaPeriodoActivo"), QLatin1String("ValidaPeriodoActivo"),
    kNominaValidaPeriodoActivoMembers, ReplyShape::Scalar};

// The ordinary period of a payroll type that contains a date (a packet of PE_YEAR and PE_NUMERO, without
// rows when none does), the date travelling as a date.
inline constexpr RequestMember kNominaGetPeriodoFechaMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("iTipo"), MemberKind::Integer},
    {QLatin1String("dFecha"), MemberKind::Date},
};
// Finding no period is not an error: the function value is then a packet without rows, so a caller
// has to test for a row before it reads the year and the number.
inline constexpr ServerOperation kNominaGetPeriodoFecha{
    QLatin1String("GetPeriodoFecha"), QLatin1String("GetPeriodoFecha"), kNominaGetPeriodoFechaMembers,
    ReplyShape::FunctionValue};

// Every operation of the module, in the order above.
inline constexpr ServerOperation kNominaOperations[] = {
    kNominaGetEmpleadoClasifi,
    kNominaGetDatosTotales,
    kNominaGetDatosExcepGlobales,
    kNominaGetDatosExcepciones,
    kNominaGetDatosExcepMontos,
    kNominaGetDatosNomina,
    kNominaGetNomDatosAsist,
    kNominaGetMontos,
    kNominaGetMovMontos,
    kNominaGetFaltas,
    kNominaGetPagoRecibos,
    kNominaGrabaEmpleadoClasifi,
    kNominaGrabaExcepGlobales,
    kNominaGrabaMovMontos,
    kNominaGrabaFaltas,
    kNominaGrabaNomina,
    kNominaGrabaPrenomina,
    kNominaGrabaPagoRecibos,
    kNominaValidaNominaEmpleado,
    kNominaGetLiquidacion,
    kNominaGrabaLiquidacion,
    kNominaBorraNomina,
    kNominaBorrarPeriodos,
    kNominaAfectarNomina,
    kNominaDesafectarNomina,
    kNominaDefinirPeriodos,
    kNominaRecalculoAcumulado,
    kNominaLimpiarAcumulado,
    kNominaRecalculoDias,
    kNominaCalcularDiferencias,
    kNominaCopiarNomina,
    kNominaFoliarRecibos,
    kNominaReFoliarRecibos,
    kNominaPagarPorFuera,
    kNominaPagarPorFueraLista,
    kNominaPagarPorFueraGetLista,
    kNominaPoliza,
    kNominaLiquidacionGlobal,
    kNominaLiquidacionGlobalLista,
    kNominaLiquidacionGlobalGetLista,
    kNominaGetDatosJornada,
    kNominaImportarMovimientos,
    kNominaImportarMovimientosGetASCII,
    kNominaExportarMovimientos,
    kNominaImportarPagoRecibosGetASCII,
    kNominaImportarPagoRecibosLista,
    kNominaImportarPagoRecibosGetLista,
    kNominaGetDatosPoliza,
    kNominaGrabaDatosPoliza,
    kNominaAplicaFiniquito,
    kNominaAjusteRetFonacot,
    kNominaAjusteRetFonacotGetLista,
    kNominaAjusteRetFonacotLista,
    kNominaCalcularPagoFonacot,
    kNominaGetTotalesFonacot,
    kNominaGrabaTotalesFonacot,
    kNominaGetDatosFonacot,
    kNominaGetTNomEmpleado,
    kNominaGetFecCambioTNom,
    kNominaGetSimulacionesGlobales,
    kNominaGetTotalesConceptos,
    kNominaGetSimulacionesAprobar,
    kNominaAplicacionGlobalFiniquitos,
    kNominaAplicacionGlobalFiniquitosGetLista,
    kNominaAplicacionGlobalFiniquitosLista,
    kNominaGetDeclaracion,
    kNominaBorrarTimbradoPeriodos,
    kNominaAjusteRetFonacotCancelacion,
    kNominaAjusteRetFonacotCancelacionGetLista,
    kNominaAjusteRetFonacotCancelacionLista,
    kNominaImportarCedulasFonacot,
    kNominaImportarCedulasFonacotGetASCII,
    kNominaGenerarCedulaPagoFonacot,
    kNominaVerificarEmpleadosCedulaFonacot,
    kNominaGetConteoCedula,
    kNominaGetConteoCedulaAfectada,
    kNominaEliminarCedulaFonacot,
    kNominaFonacotDetallePagoCedula,
    kNominaFonacotDetalleDiferencias,
    kNominaGetEstatusNomina,
    kNominaGetDetalleImportacion,
    kNominaGetTotalesFonacotRS,
    kNominaFonacotTipoCedula,
    kNominaValidaPeriodoActivo,
    kNominaGetPeriodoFecha,
};

// Gives a view of the table for code that goes through all operations. The table has static
// storage, so the span stays valid for the whole run and the caller frees nothing. Its entries are
// copies of the constants above, so an operation should be found by its name and not by comparing
// addresses.
inline std::span<const ServerOperation> nominaOperations()
{
    // The span takes its length from the array, so a new entry needs no count to be updated. An
    // operation that is declared but not entered in the table does not appear here.
    return kNominaOperations;
}

} // namespace cardo
