/*
 * Gives callers one typed C++ method for each attendance operation, so they work with dates,
 * numbers and variants instead of the request format. Each method matches by name a constant in
 * asistencia_operations.h, and its parameters stand in the same order as that constant's request
 * members. Control goes from the shared instance through one method and comes back as a return
 * value, in some methods with reference parameters beside it. The methods are const and the class
 * declares no data of its own, so the interface itself sets no order of calls.
 */
#pragma once

#include "foundation/date_time.h"
#include "foundation/ole_variant.h"
#include "server_api/core/api_cliente.h"

#include <QString>

namespace cardo {

// The client of the server module "asistencia": time cards and their punches, authorizations, temporary
// schedules and classifications, calendars, cost-centre transfers, the vacation and leave day counts, and the
// attendance processes with their verification lists. Empresa is the session's company record. Every method
// makes its own module client for its one call, so the main thread and the process threads
// may call the one facade at once; var and out parameters are replaced from the reply in the
// order that it is read, and a refused call leaves them as they went out (out variants empty).
class APIClienteAsistencia final : public APICliente
{
public:
    // The constructor is private and the class is final, so outside code reaches the client
    // through this reference and cannot derive a variant of it.
    static APIClienteAsistencia &getSingleton();

    // The card comes back as the return value and its punches through checadas, which is why the
    // matching operation uses the out-parameter reply shape and not the plain function value.
    OleVariant getTarjeta(const OleVariant &empresa, int empleado, DateTime fecha,
                          OleVariant &checadas) const;
    OleVariant getAutorizaciones(const OleVariant &empresa, DateTime fecha, bool lSoloAltas) const;
    OleVariant getHorarioTemp(const OleVariant &empresa, int empleado, DateTime fechaIni,
                              DateTime fechaFin) const;
    // Two outputs stand before the last input: operacion follows errorCount and errorData because
    // the request lists its members in that order. Give errorCount a known value before the call,
    // since a refused call does not overwrite it.
    OleVariant grabaAutorizaciones(const OleVariant &empresa, const OleVariant &oDelta, int &errorCount,
                                   OleVariant &errorData, int operacion) const;
    OleVariant grabaHorarioTemp(const OleVariant &empresa, const OleVariant &oDelta, int &errorCount) const;
    // The two counts are neighbouring int references and the three results neighbouring OleVariant
    // references, so exchanging arguments within either group still compiles and puts results in
    // the wrong variables.
    OleVariant grabaTarjeta(const OleVariant &empresa, const OleVariant &oDelta, const OleVariant &oChecadas,
                            int &errorCount, int &errorChCount, OleVariant &valor, OleVariant &oNewTarjeta,
                            OleVariant &oNewChecadas) const;
    OleVariant getCalendario(const OleVariant &empresa, int empleado, DateTime fechaIni,
                             DateTime fechaFin) const;
    OleVariant grabaCalendario(const OleVariant &empresa, const OleVariant &oDelta, int &errorCount) const;
    OleVariant borrarPoll(int usuario, const OleVariant &parametros) const;
    OleVariant borrarTarjetas(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant corregirFechas(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant autorizarHoras(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant autorizarHorasLista(const OleVariant &empresa, const OleVariant &lista,
                                   const OleVariant &parametros) const;
    OleVariant autorizarHorasGetLista(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant getHorarioStatus(const OleVariant &empresa, const OleVariant &parametros) const;
    // The day count is a double, so it can carry a part of a day; storing it in an integer would
    // drop that part.
    double getVacaDiasGozar(const OleVariant &empresa, int empleado, DateTime fechaIni,
                            DateTime fechaFin) const;
    // Works the other way round from getVacaDiasGozar: it takes a start date and a number of days
    // and returns a date, with a second figure in diasRango. Both day values are double, but only
    // diasRango is written back.
    DateTime getVacaFechaRegreso(const OleVariant &empresa, int empleado, DateTime fechaIni, double diasGozo,
                                 double &diasRango) const;
    OleVariant getAutoXAprobar(const OleVariant &empresa, DateTime fecha, bool todos) const;
    OleVariant grabaAutoXAprobar(const OleVariant &empresa, const OleVariant &oDelta, int &errorCount) const;
    // Here empleados is text, unlike the int empleado of the neighbouring methods, and it travels
    // as a Text member.
    OleVariant getClasificacionTemp(const OleVariant &empresa, DateTime fecha, const QString &empleados,
                                    bool soloAltas) const;
    OleVariant grabaClasificacionTemp(const OleVariant &empresa, const OleVariant &oDelta,
                                      int &errorCount) const;
    OleVariant getCalendarioEmpleado(const OleVariant &empresa, int empleado, DateTime fechaIni,
                                     DateTime fechaFin) const;
    // The date comes before the employee number here, whereas getTarjeta takes the employee first.
    // Follow the order of this declaration when copying a call from one to the other.
    bool puedeCambiarTarjetaStatus(const OleVariant &empresa, DateTime fecha, int empleado,
                                   int statusLimite) const;
    OleVariant intercambioFestivo(const OleVariant &empresa, const OleVariant &parametros) const;
    // In this family the plain form takes only parametros, the GetLista form takes the same
    // arguments, and this form takes an explicit list as well. The list goes before parametros.
    OleVariant intercambioFestivoLista(const OleVariant &empresa, const OleVariant &lista,
                                       const OleVariant &parametros) const;
    OleVariant intercambioFestivoGetLista(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant cancelarExcepcionesFestivos(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant cancelarExcepcionesFestivosLista(const OleVariant &empresa, const OleVariant &lista,
                                                const OleVariant &parametros) const;
    OleVariant cancelarExcepcionesFestivosGetLista(const OleVariant &empresa,
                                                   const OleVariant &parametros) const;
    OleVariant ajustarIncapaCal(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant ajustarIncapaCalLista(const OleVariant &empresa, const OleVariant &lista,
                                     const OleVariant &parametros) const;
    OleVariant ajustarIncapaCalGetLista(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant autorizacionPreNomina(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant autorizacionPreNominaGetLista(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant autorizacionPreNominaLista(const OleVariant &empresa, const OleVariant &lista,
                                          const OleVariant &parametros) const;
    OleVariant getCosteoTransferencias(const OleVariant &empresa, const OleVariant &parametros) const;
    // The result variant comes before the count here, the reverse of grabaAutorizaciones, where
    // errorCount precedes errorData.
    OleVariant grabaCosteoTransferencias(const OleVariant &empresa, const OleVariant &oDelta,
                                         const OleVariant &parametros, OleVariant &resultData,
                                         int &errorCount) const;
    OleVariant registrarExcepcionesFestivo(const OleVariant &empresa, const OleVariant &parametros) const;
    // Takes parametros before lista, unlike registrar's sibling processes such as
    // intercambioFestivoLista. Both are const OleVariant references, so the compiler accepts them
    // in the wrong order without a warning.
    OleVariant registrarExcepcionesFestivoLista(const OleVariant &empresa, const OleVariant &parametros,
                                                const OleVariant &lista) const;
    OleVariant registrarExcepcionesFestivoGetLista(const OleVariant &empresa,
                                                   const OleVariant &parametros) const;
    OleVariant transferenciasCosteo(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant transferenciasCosteoGetLista(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant transferenciasCosteoLista(const OleVariant &empresa, const OleVariant &lista,
                                         const OleVariant &parametros) const;
    OleVariant calculaCosteo(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant cancelaTransferenciasCosteo(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant cancelaTransferenciasCosteoGetLista(const OleVariant &empresa,
                                                   const OleVariant &parametros) const;
    OleVariant cancelaTransferenciasCosteoLista(const OleVariant &empresa, const OleVariant &lista,
                                                const OleVariant &parametros) const;
    // Despite its get prefix this takes a list and reports errorCount, so it has two results to
    // read, while getClasificacionTempGetLista returns just its variant.
    OleVariant getClasificacionTempLista(const OleVariant &empresa, const OleVariant &parametros,
                                         const OleVariant &lista, int &errorCount) const;
    OleVariant getClasificacionTempGetLista(const OleVariant &empresa, const OleVariant &parametros,
                                            const OleVariant &lista) const;
    OleVariant importarClasificacionesTemp(const OleVariant &empresa, const OleVariant &parametros,
                                           const OleVariant &lista) const;
    double getPermisoDiasHabiles(const OleVariant &empresa, int empleado, DateTime fechaIni,
                                 DateTime fechaFin) const;
    // Has the same signature pattern as getVacaFechaRegreso, but its day count is named Dias in
    // the request instead of DiasGozo, so the two use separate member tables.
    DateTime getPermisoFechaRegreso(const OleVariant &empresa, int empleado, DateTime fechaIni, double dias,
                                    double &diasRango) const;
    OleVariant getHorarioTurno(const OleVariant &empresa, const OleVariant &parametros) const;

private:
    // Binds the instance to the attendance module once, through the base class; no method takes a
    // module argument.
    APIClienteAsistencia()
        : APICliente(ServerModule::Asistencia)
    {}
};

} // namespace cardo
