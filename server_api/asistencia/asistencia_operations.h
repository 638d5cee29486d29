/*
 * Describes the attendance module's remote calls as compile-time data: what each is named, which
 * members its request holds and in what form its reply comes back. A member table gives names,
 * kinds and order, and an operation constant joins such a table to a reply shape. Operations with
 * identical requests share one table, which bears the name of the first operation that uses it, so
 * a change to a table reaches each operation that refers to it. The constants are then gathered
 * into one array, which asistenciaOperations() hands out as a read-only view.
 */
#pragma once

#include "server_api/codec/server_operation.h"

#include <span>

namespace cardo {

// The operations of the server module "asistencia" (library "AsistenciaAPI", envelope B): time cards and
// their punches, authorizations, temporary schedules and classifications, calendars, cost-centre transfers,
// the vacation and leave day counts, and the attendance processes with their verification lists. BorrarPoll
// sends no company record; the list forms send "Lista" before "Parametros" except
// RegistrarExcepcionesFestivoLista and the temporary-classification import.

inline constexpr RequestMember kAsistenciaGetTarjetaMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Empleado"), MemberKind::Integer},
    {QLatin1String("Fecha"), MemberKind::Date},
    {QLatin1String("Checadas"), MemberKind::Variant},
};
// OutParameters is used because the reply carries Checadas besides the function's own result. In
// this module an operation has this shape when its client method has a non-const reference
// parameter. The operation name is given twice, here and in the other entries, and both texts are
// equal throughout this module.
inline constexpr ServerOperation kAsistenciaGetTarjeta{
    QLatin1String("GetTarjeta"), QLatin1String("GetTarjeta"), kAsistenciaGetTarjetaMembers,
    ReplyShape::OutParameters};

// The flag is spelled lSoloAltas here but SoloAltas in the GetClasificacionTemp request. Each
// spelling is part of its own request, so making them uniform would change what is sent.
inline constexpr RequestMember kAsistenciaGetAutorizacionesMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Fecha"), MemberKind::Date},
    {QLatin1String("lSoloAltas"), MemberKind::Boolean},
};
// FunctionValue fits a call whose single result is a variant: the client method returns an
// OleVariant and has no reference parameter to fill.
inline constexpr ServerOperation kAsistenciaGetAutorizaciones{
    QLatin1String("GetAutorizaciones"), QLatin1String("GetAutorizaciones"),
    kAsistenciaGetAutorizacionesMembers, ReplyShape::FunctionValue};

// Shared by five operations: GetHorarioTemp, GetCalendario, GetVacaDiasGozar,
// GetCalendarioEmpleado and GetPermisoDiasHabiles. They ask about one employee over a date range
// but do not all reply alike, so the reply shape belongs to the operation and not to this table. A
// member added for one of them would be added to all five requests.
inline constexpr RequestMember kAsistenciaGetHorarioTempMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Empleado"), MemberKind::Integer},
    {QLatin1String("FechaIni"), MemberKind::Date},
    {QLatin1String("FechaFin"), MemberKind::Date},
};
inline constexpr ServerOperation kAsistenciaGetHorarioTemp{
    QLatin1String("GetHorarioTemp"), QLatin1String("GetHorarioTemp"), kAsistenciaGetHorarioTempMembers,
    ReplyShape::FunctionValue};

// ErrorCount and ErrorData are results for the caller, yet they are listed as request members too,
// and Operacion comes after them. The table is therefore the full parameter list in order, not
// just the inputs.
inline constexpr RequestMember kAsistenciaGrabaAutorizacionesMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},    {QLatin1String("oDelta"), MemberKind::Variant},
    {QLatin1String("ErrorCount"), MemberKind::Integer}, {QLatin1String("ErrorData"), MemberKind::Variant},
    {QLatin1String("Operacion"), MemberKind::Integer},
};
inline constexpr ServerOperation kAsistenciaGrabaAutorizaciones{
    QLatin1String("GrabaAutorizaciones"), QLatin1String("GrabaAutorizaciones"),
    kAsistenciaGrabaAutorizacionesMembers, ReplyShape::OutParameters};

// The common request of the simple save operations: company, changes and an error count.
// GrabaHorarioTemp, GrabaCalendario, GrabaAutoXAprobar and GrabaClasificacionTemp use it, all with
// OutParameters because ErrorCount has to come back beside the returned variant. A save that needs
// more members, such as GrabaAutorizaciones, has its own table.
inline constexpr RequestMember kAsistenciaGrabaHorarioTempMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("oDelta"), MemberKind::Variant},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
};
inline constexpr ServerOperation kAsistenciaGrabaHorarioTemp{
    QLatin1String("GrabaHorarioTemp"), QLatin1String("GrabaHorarioTemp"), kAsistenciaGrabaHorarioTempMembers,
    ReplyShape::OutParameters};

// The first three members are the inputs; the remaining five match the reference parameters of
// grabaTarjeta one for one. The two counts are Integer members and the other results Variant, so
// kinds alone do not tell neighbours apart: the names and the order must stay in step with the
// client method.
inline constexpr RequestMember kAsistenciaGrabaTarjetaMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("oDelta"), MemberKind::Variant},
    {QLatin1String("oChecadas"), MemberKind::Variant},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
    {QLatin1String("ErrorChCount"), MemberKind::Integer},
    {QLatin1String("Valor"), MemberKind::Variant},
    {QLatin1String("oNewTarjeta"), MemberKind::Variant},
    {QLatin1String("oNewChecadas"), MemberKind::Variant},
};
inline constexpr ServerOperation kAsistenciaGrabaTarjeta{
    QLatin1String("GrabaTarjeta"), QLatin1String("GrabaTarjeta"), kAsistenciaGrabaTarjetaMembers,
    ReplyShape::OutParameters};

// Reuses the table of GetHorarioTemp because employee, start date and end date have the same names
// and kinds here; the operation name is what makes the request a different one.
inline constexpr ServerOperation kAsistenciaGetCalendario{
    QLatin1String("GetCalendario"), QLatin1String("GetCalendario"), kAsistenciaGetHorarioTempMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kAsistenciaGrabaCalendario{
    QLatin1String("GrabaCalendario"), QLatin1String("GrabaCalendario"), kAsistenciaGrabaHorarioTempMembers,
    ReplyShape::OutParameters};

// The only table in this module that starts with Usuario instead of Empresa, which is why
// borrarPoll takes an int first and no company variant. It cannot share the two-member table of
// BorrarTarjetas, although both end in Parametros.
inline constexpr RequestMember kAsistenciaBorrarPollMembers[] = {
    {QLatin1String("Usuario"), MemberKind::Integer},
    {QLatin1String("Parametros"), MemberKind::Variant},
};
inline constexpr ServerOperation kAsistenciaBorrarPoll{
    QLatin1String("BorrarPoll"), QLatin1String("BorrarPoll"), kAsistenciaBorrarPollMembers,
    ReplyShape::FunctionValue};

// The most widely shared table: the processes that run from parameters alone use it, and so do
// most of the GetLista forms and a few queries such as GetHorarioStatus and GetHorarioTurno. The
// specific settings of each process travel inside the Parametros variant, so a new setting there
// needs no change here, while a new member here would alter many unrelated requests.
inline constexpr RequestMember kAsistenciaBorrarTarjetasMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant},
};
inline constexpr ServerOperation kAsistenciaBorrarTarjetas{
    QLatin1String("BorrarTarjetas"), QLatin1String("BorrarTarjetas"), kAsistenciaBorrarTarjetasMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kAsistenciaCorregirFechas{
    QLatin1String("CorregirFechas"), QLatin1String("CorregirFechas"), kAsistenciaBorrarTarjetasMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kAsistenciaAutorizarHoras{
    QLatin1String("AutorizarHoras"), QLatin1String("AutorizarHoras"), kAsistenciaBorrarTarjetasMembers,
    ReplyShape::FunctionValue};

// Adds Lista between the company and the parameters. Seven list operations share this order, from
// AutorizarHorasLista down to CancelaTransferenciasCosteoLista. Since Lista and Parametros are
// both Variant, exchanging them would still compile and pass a check of kinds; only the names show
// the difference.
inline constexpr RequestMember kAsistenciaAutorizarHorasListaMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Lista"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant},
};
inline constexpr ServerOperation kAsistenciaAutorizarHorasLista{
    QLatin1String("AutorizarHorasLista"), QLatin1String("AutorizarHorasLista"),
    kAsistenciaAutorizarHorasListaMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kAsistenciaAutorizarHorasGetLista{
    QLatin1String("AutorizarHorasGetLista"), QLatin1String("AutorizarHorasGetLista"),
    kAsistenciaBorrarTarjetasMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kAsistenciaGetHorarioStatus{
    QLatin1String("GetHorarioStatus"), QLatin1String("GetHorarioStatus"), kAsistenciaBorrarTarjetasMembers,
    ReplyShape::FunctionValue};

// Scalar marks a reply that is one plain value and not a variant. The module uses it three times:
// for the two day counts, which return double, and for PuedeCambiarTarjetaStatus, which returns
// bool.
inline constexpr ServerOperation kAsistenciaGetVacaDiasGozar{
    QLatin1String("GetVacaDiasGozar"), QLatin1String("GetVacaDiasGozar"), kAsistenciaGetHorarioTempMembers,
    ReplyShape::Scalar};

// Both day figures are FloatText, a kind of its own beside Integer and Variant, because the client
// passes them as double. DiasGozo is an input, while DiasRango is the value that the client method
// receives back through its reference parameter.
inline constexpr RequestMember kAsistenciaGetVacaFechaRegresoMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},     {QLatin1String("Empleado"), MemberKind::Integer},
    {QLatin1String("FechaIni"), MemberKind::Date},       {QLatin1String("DiasGozo"), MemberKind::FloatText},
    {QLatin1String("DiasRango"), MemberKind::FloatText},
};
// The returned date alone would not need this shape; DiasRango has to be read from the reply as
// well, so this is OutParameters where GetVacaDiasGozar is Scalar.
inline constexpr ServerOperation kAsistenciaGetVacaFechaRegreso{
    QLatin1String("GetVacaFechaRegreso"), QLatin1String("GetVacaFechaRegreso"),
    kAsistenciaGetVacaFechaRegresoMembers, ReplyShape::OutParameters};

inline constexpr RequestMember kAsistenciaGetAutoXAprobarMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Fecha"), MemberKind::Date},
    {QLatin1String("Todos"), MemberKind::Boolean},
};
inline constexpr ServerOperation kAsistenciaGetAutoXAprobar{
    QLatin1String("GetAutoXAprobar"), QLatin1String("GetAutoXAprobar"), kAsistenciaGetAutoXAprobarMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kAsistenciaGrabaAutoXAprobar{
    QLatin1String("GrabaAutoXAprobar"), QLatin1String("GrabaAutoXAprobar"),
    kAsistenciaGrabaHorarioTempMembers, ReplyShape::OutParameters};

// Empleados is Text because the client method takes a QString there; elsewhere in the module a
// single employee is sent as the Integer member Empleado.
inline constexpr RequestMember kAsistenciaGetClasificacionTempMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Fecha"), MemberKind::Date},
    {QLatin1String("Empleados"), MemberKind::Text},
    {QLatin1String("SoloAltas"), MemberKind::Boolean},
};
inline constexpr ServerOperation kAsistenciaGetClasificacionTemp{
    QLatin1String("GetClasificacionTemp"), QLatin1String("GetClasificacionTemp"),
    kAsistenciaGetClasificacionTempMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kAsistenciaGrabaClasificacionTemp{
    QLatin1String("GrabaClasificacionTemp"), QLatin1String("GrabaClasificacionTemp"),
    kAsistenciaGrabaHorarioTempMembers, ReplyShape::OutParameters};

inline constexpr ServerOperation kAsistenciaGetCalendarioEmpleado{
    QLatin1String("GetCalendarioEmpleado"), QLatin1String("GetCalendarioEmpleado"),
    kAsistenciaGetHorarioTempMembers, ReplyShape::FunctionValue};

// Fecha precedes Empleado here, the reverse of GetTarjeta. The order follows
// puedeCambiarTarjetaStatus, so reordering one without the other would break their correspondence.
inline constexpr RequestMember kAsistenciaPuedeCambiarTarjetaStatusMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Fecha"), MemberKind::Date},
    {QLatin1String("Empleado"), MemberKind::Integer},
    {QLatin1String("StatusLimite"), MemberKind::Integer},
};
inline constexpr ServerOperation kAsistenciaPuedeCambiarTarjetaStatus{
    QLatin1String("PuedeCambiarTarjetaStatus"), QLatin1String("PuedeCambiarTarjetaStatus"),
    kAsistenciaPuedeCambiarTarjetaStatusMembers, ReplyShape::Scalar};

inline constexpr ServerOperation kAsistenciaIntercambioFestivo{
    QLatin1String("IntercambioFestivo"), QLatin1String("IntercambioFestivo"),
    kAsistenciaBorrarTarjetasMembers, ReplyShape::FunctionValue};

// The three IntercambioFestivo entries show the pattern that several processes below repeat: the
// plain and GetLista forms use the two-member table, and the Lista form uses the three-member one.
// For a new process of this kind the existing tables are enough, provided that its list goes
// before its parameters.
inline constexpr ServerOperation kAsistenciaIntercambioFestivoLista{
    QLatin1String("IntercambioFestivoLista"), QLatin1String("IntercambioFestivoLista"),
    kAsistenciaAutorizarHorasListaMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kAsistenciaIntercambioFestivoGetLista{
    QLatin1String("IntercambioFestivoGetLista"), QLatin1String("IntercambioFestivoGetLista"),
    kAsistenciaBorrarTarjetasMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kAsistenciaCancelarExcepcionesFestivos{
    QLatin1String("CancelarExcepcionesFestivos"), QLatin1String("CancelarExcepcionesFestivos"),
    kAsistenciaBorrarTarjetasMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kAsistenciaCancelarExcepcionesFestivosLista{
    QLatin1String("CancelarExcepcionesFestivosLista"), QLatin1String("CancelarExcepcionesFestivosLista"),
    kAsistenciaAutorizarHorasListaMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kAsistenciaCancelarExcepcionesFestivosGetLista{
    QLatin1String("CancelarExcepcionesFestivosGetLista"),
    QLatin1String("CancelarExcepcionesFestivosGetLista"), kAsistenciaBorrarTarjetasMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kAsistenciaAjustarIncapaCal{
    QLatin1String("AjustarIncapaCal"), QLatin1String("AjustarIncapaCal"), kAsistenciaBorrarTarjetasMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kAsistenciaAjustarIncapaCalLista{
    QLatin1String("AjustarIncapaCalLista"), QLatin1String("AjustarIncapaCalLista"),
    kAsistenciaAutorizarHorasListaMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kAsistenciaAjustarIncapaCalGetLista{
    QLatin1String("AjustarIncapaCalGetLista"), QLatin1String("AjustarIncapaCalGetLista"),
    kAsistenciaBorrarTarjetasMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kAsistenciaAutorizacionPreNomina{
    QLatin1String("AutorizacionPreNomina"), QLatin1String("AutorizacionPreNomina"),
    kAsistenciaBorrarTarjetasMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kAsistenciaAutorizacionPreNominaGetLista{
    QLatin1String("AutorizacionPreNominaGetLista"), QLatin1String("AutorizacionPreNominaGetLista"),
    kAsistenciaBorrarTarjetasMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kAsistenciaAutorizacionPreNominaLista{
    QLatin1String("AutorizacionPreNominaLista"), QLatin1String("AutorizacionPreNominaLista"),
    kAsistenciaAutorizarHorasListaMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kAsistenciaGetCosteoTransferencias{
    QLatin1String("GetCosteoTransferencias"), QLatin1String("GetCosteoTransferencias"),
    kAsistenciaBorrarTarjetasMembers, ReplyShape::FunctionValue};

// Parametros sits between the changes and the results, and ResultData precedes ErrorCount.
// GrabaAutorizaciones has the count first and its data second, so neither table can stand in for
// the other even though each has five members.
inline constexpr RequestMember kAsistenciaGrabaCosteoTransferenciasMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},    {QLatin1String("oDelta"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant}, {QLatin1String("ResultData"), MemberKind::Variant},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
};
inline constexpr ServerOperation kAsistenciaGrabaCosteoTransferencias{
    QLatin1String("GrabaCosteoTransferencias"), QLatin1String("GrabaCosteoTransferencias"),
    kAsistenciaGrabaCosteoTransferenciasMembers, ReplyShape::OutParameters};

inline constexpr ServerOperation kAsistenciaRegistrarExcepcionesFestivo{
    QLatin1String("RegistrarExcepcionesFestivo"), QLatin1String("RegistrarExcepcionesFestivo"),
    kAsistenciaBorrarTarjetasMembers, ReplyShape::FunctionValue};

// Holds the same three members as the AutorizarHorasLista table with the last two exchanged:
// Empresa, Parametros, Lista. GetClasificacionTempGetLista and ImportarClasificacionesTemp use it
// as well. Replacing it with the other table to save a definition would alter the member order of
// these three requests.
inline constexpr RequestMember kAsistenciaRegistrarExcepcionesFestivoListaMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant},
    {QLatin1String("Lista"), MemberKind::Variant},
};
inline constexpr ServerOperation kAsistenciaRegistrarExcepcionesFestivoLista{
    QLatin1String("RegistrarExcepcionesFestivoLista"), QLatin1String("RegistrarExcepcionesFestivoLista"),
    kAsistenciaRegistrarExcepcionesFestivoListaMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kAsistenciaRegistrarExcepcionesFestivoGetLista{
    QLatin1String("RegistrarExcepcionesFestivoGetLista"),
    QLatin1String("RegistrarExcepcionesFestivoGetLista"), kAsistenciaBorrarTarjetasMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kAsistenciaTransferenciasCosteo{
    QLatin1String("TransferenciasCosteo"), QLatin1String("TransferenciasCosteo"),
    kAsistenciaBorrarTarjetasMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kAsistenciaTransferenciasCosteoGetLista{
    QLatin1String("TransferenciasCosteoGetLista"), QLatin1String("TransferenciasCosteoGetLista"),
    kAsistenciaBorrarTarjetasMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kAsistenciaTransferenciasCosteoLista{
    QLatin1String("TransferenciasCosteoLista"), QLatin1String("TransferenciasCosteoLista"),
    kAsistenciaAutorizarHorasListaMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kAsistenciaCalculaCosteo{
    QLatin1String("CalculaCosteo"), QLatin1String("CalculaCosteo"), kAsistenciaBorrarTarjetasMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kAsistenciaCancelaTransferenciasCosteo{
    QLatin1String("CancelaTransferenciasCosteo"), QLatin1String("CancelaTransferenciasCosteo"),
    kAsistenciaBorrarTarjetasMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kAsistenciaCancelaTransferenciasCosteoGetLista{
    QLatin1String("CancelaTransferenciasCosteoGetLista"),
    QLatin1String("CancelaTransferenciasCosteoGetLista"), kAsistenciaBorrarTarjetasMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kAsistenciaCancelaTransferenciasCosteoLista{
    QLatin1String("CancelaTransferenciasCosteoLista"), QLatin1String("CancelaTransferenciasCosteoLista"),
    kAsistenciaAutorizarHorasListaMembers, ReplyShape::FunctionValue};

// The parameters-before-list order again, with ErrorCount added at the end. That one extra member
// is why GetClasificacionTempLista needs its own table and the OutParameters shape, while the
// related GetLista operation does without both.
inline constexpr RequestMember kAsistenciaGetClasificacionTempListaMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant},
    {QLatin1String("Lista"), MemberKind::Variant},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
};
inline constexpr ServerOperation kAsistenciaGetClasificacionTempLista{
    QLatin1String("GetClasificacionTempLista"), QLatin1String("GetClasificacionTempLista"),
    kAsistenciaGetClasificacionTempListaMembers, ReplyShape::OutParameters};

// Unlike the other GetLista operations, which send just the company and Parametros, this one also
// sends a Lista, so it uses the three-member table.
inline constexpr ServerOperation kAsistenciaGetClasificacionTempGetLista{
    QLatin1String("GetClasificacionTempGetLista"), QLatin1String("GetClasificacionTempGetLista"),
    kAsistenciaRegistrarExcepcionesFestivoListaMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kAsistenciaImportarClasificacionesTemp{
    QLatin1String("ImportarClasificacionesTemp"), QLatin1String("ImportarClasificacionesTemp"),
    kAsistenciaRegistrarExcepcionesFestivoListaMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kAsistenciaGetPermisoDiasHabiles{
    QLatin1String("GetPermisoDiasHabiles"), QLatin1String("GetPermisoDiasHabiles"),
    kAsistenciaGetHorarioTempMembers, ReplyShape::Scalar};

// Differs from the GetVacaFechaRegreso table in one name, Dias instead of DiasGozo; order and
// kinds are the same. As the name is part of the request member, the tables cannot be merged.
inline constexpr RequestMember kAsistenciaGetPermisoFechaRegresoMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},     {QLatin1String("Empleado"), MemberKind::Integer},
    {QLatin1String("FechaIni"), MemberKind::Date},       {QLatin1String("Dias"), MemberKind::FloatText},
    {QLatin1String("DiasRango"), MemberKind::FloatText},
};
inline constexpr ServerOperation kAsistenciaGetPermisoFechaRegreso{
    QLatin1String("GetPermisoFechaRegreso"), QLatin1String("GetPermisoFechaRegreso"),
    kAsistenciaGetPermisoFechaRegresoMembers, ReplyShape::OutParameters};

inline constexpr ServerOperation kAsistenciaGetHorarioTurno{
    QLatin1String("GetHorarioTurno"), QLatin1String("GetHorarioTurno"), kAsistenciaBorrarTarjetasMembers,
    ReplyShape::FunctionValue};

// Every operation of the module, in the order above.
inline constexpr ServerOperation kAsistenciaOperations[] = {
    kAsistenciaGetTarjeta,
    kAsistenciaGetAutorizaciones,
    kAsistenciaGetHorarioTemp,
    kAsistenciaGrabaAutorizaciones,
    kAsistenciaGrabaHorarioTemp,
    kAsistenciaGrabaTarjeta,
    kAsistenciaGetCalendario,
    kAsistenciaGrabaCalendario,
    kAsistenciaBorrarPoll,
    kAsistenciaBorrarTarjetas,
    kAsistenciaCorregirFechas,
    kAsistenciaAutorizarHoras,
    kAsistenciaAutorizarHorasLista,
    kAsistenciaAutorizarHorasGetLista,
    kAsistenciaGetHorarioStatus,
    kAsistenciaGetVacaDiasGozar,
    kAsistenciaGetVacaFechaRegreso,
    kAsistenciaGetAutoXAprobar,
    kAsistenciaGrabaAutoXAprobar,
    kAsistenciaGetClasificacionTemp,
    kAsistenciaGrabaClasificacionTemp,
    kAsistenciaGetCalendarioEmpleado,
    kAsistenciaPuedeCambiarTarjetaStatus,
    kAsistenciaIntercambioFestivo,
    kAsistenciaIntercambioFestivoLista,
    kAsistenciaIntercambioFestivoGetLista,
    kAsistenciaCancelarExcepcionesFestivos,
    kAsistenciaCancelarExcepcionesFestivosLista,
    kAsistenciaCancelarExcepcionesFestivosGetLista,
    kAsistenciaAjustarIncapaCal,
    kAsistenciaAjustarIncapaCalLista,
    kAsistenciaAjustarIncapaCalGetLista,
    kAsistenciaAutorizacionPreNomina,
    kAsistenciaAutorizacionPreNominaGetLista,
    kAsistenciaAutorizacionPreNominaLista,
    kAsistenciaGetCosteoTransferencias,
    kAsistenciaGrabaCosteoTransferencias,
    kAsistenciaRegistrarExcepcionesFestivo,
    kAsistenciaRegistrarExcepcionesFestivoLista,
    kAsistenciaRegistrarExcepcionesFestivoGetLista,
    kAsistenciaTransferenciasCosteo,
    kAsistenciaTransferenciasCosteoGetLista,
    kAsistenciaTransferenciasCosteoLista,
    kAsistenciaCalculaCosteo,
    kAsistenciaCancelaTransferenciasCosteo,
    kAsistenciaCancelaTransferenciasCosteoGetLista,
    kAsistenciaCancelaTransferenciasCosteoLista,
    kAsistenciaGetClasificacionTempLista,
    kAsistenciaGetClasificacionTempGetLista,
    kAsistenciaImportarClasificacionesTemp,
    kAsistenciaGetPermisoDiasHabiles,
    kAsistenciaGetPermisoFechaRegreso,
    kAsistenciaGetHorarioTurno,
};

// Lets code walk over the module's operations without naming each constant. The array holds its
// own copies of the constants listed in it, so a new operation becomes visible here only after it
// is added to that list as well as defined above.
inline std::span<const ServerOperation> asistenciaOperations()
{
    // The array converts to a span that points at it without copying. It has static storage
    // duration, so the view stays valid after the function returns, and the const element type
    // keeps callers from changing the entries.
    return kAsistenciaOperations;
}

} // namespace cardo
