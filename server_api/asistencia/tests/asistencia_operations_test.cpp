#include "server_api/asistencia/api_cliente_asistencia.h"
#include "server_api/asistencia/asistencia_operations.h"
#include "server_api/core/tests/module_test_server.h"

#include "foundation/vela_params.h"

#include <gtest/gtest.h>

namespace cardo {

TEST(AsistenciaOperations, everyOperationIsReachableFromTheFacade)
{
    const APIClienteAsistencia &api = APIClienteAsistencia::getSingleton();
    const OleVariant e = ModuleTestServer::empresa();
    OleVariant v;
    int n = 0;
    // The punches' count in a variable of its own, so that it is checked by itself.
    int n2 = 0;
    double x = 0;
    const std::vector<ModuleOperationCall> calls = {
        {&kAsistenciaGetTarjeta, [&] { api.getTarjeta(e, 0, DateTime(), v); }},
        {&kAsistenciaGetAutorizaciones, [&] { api.getAutorizaciones(e, DateTime(), false); }},
        {&kAsistenciaGetHorarioTemp, [&] { api.getHorarioTemp(e, 0, DateTime(), DateTime()); }},
        {&kAsistenciaGrabaAutorizaciones, [&] { api.grabaAutorizaciones(e, OleVariant(), n, v, 0); }},
        {&kAsistenciaGrabaHorarioTemp, [&] { api.grabaHorarioTemp(e, OleVariant(), n); }},
        {&kAsistenciaGrabaTarjeta, [&] { api.grabaTarjeta(e, OleVariant(), OleVariant(), n, n2, v, v, v); }},
        {&kAsistenciaGetCalendario, [&] { api.getCalendario(e, 0, DateTime(), DateTime()); }},
        {&kAsistenciaGrabaCalendario, [&] { api.grabaCalendario(e, OleVariant(), n); }},
        {&kAsistenciaBorrarPoll, [&] { api.borrarPoll(0, OleVariant()); }},
        {&kAsistenciaBorrarTarjetas, [&] { api.borrarTarjetas(e, OleVariant()); }},
        {&kAsistenciaCorregirFechas, [&] { api.corregirFechas(e, OleVariant()); }},
        {&kAsistenciaAutorizarHoras, [&] { api.autorizarHoras(e, OleVariant()); }},
        {&kAsistenciaAutorizarHorasLista, [&] { api.autorizarHorasLista(e, OleVariant(), OleVariant()); }},
        {&kAsistenciaAutorizarHorasGetLista, [&] { api.autorizarHorasGetLista(e, OleVariant()); }},
        {&kAsistenciaGetHorarioStatus, [&] { api.getHorarioStatus(e, OleVariant()); }},
        {&kAsistenciaGetVacaDiasGozar, [&] { api.getVacaDiasGozar(e, 0, DateTime(), DateTime()); }},
        {&kAsistenciaGetVacaFechaRegreso, [&] { api.getVacaFechaRegreso(e, 0, DateTime(), 0.0, x); }},
        {&kAsistenciaGetAutoXAprobar, [&] { api.getAutoXAprobar(e, DateTime(), false); }},
        {&kAsistenciaGrabaAutoXAprobar, [&] { api.grabaAutoXAprobar(e, OleVariant(), n); }},
        {&kAsistenciaGetClasificacionTemp,
         [&] { api.getClasificacionTemp(e, DateTime(), QString(), false); }},
        {&kAsistenciaGrabaClasificacionTemp, [&] { api.grabaClasificacionTemp(e, OleVariant(), n); }},
        {&kAsistenciaGetCalendarioEmpleado, [&] { api.getCalendarioEmpleado(e, 0, DateTime(), DateTime()); }},
        {&kAsistenciaPuedeCambiarTarjetaStatus, [&] { api.puedeCambiarTarjetaStatus(e, DateTime(), 0, 0); }},
        {&kAsistenciaIntercambioFestivo, [&] { api.intercambioFestivo(e, OleVariant()); }},
        {&kAsistenciaIntercambioFestivoLista,
         [&] { api.intercambioFestivoLista(e, OleVariant(), OleVariant()); }},
        {&kAsistenciaIntercambioFestivoGetLista, [&] { api.intercambioFestivoGetLista(e, OleVariant()); }},
        {&kAsistenciaCancelarExcepcionesFestivos, [&] { api.cancelarExcepcionesFestivos(e, OleVariant()); }},
        {&kAsistenciaCancelarExcepcionesFestivosLista,
         [&] { api.cancelarExcepcionesFestivosLista(e, OleVariant(), OleVariant()); }},
        {&kAsistenciaCancelarExcepcionesFestivosGetLista,
         [&] { api.cancelarExcepcionesFestivosGetLista(e, OleVariant()); }},
        {&kAsistenciaAjustarIncapaCal, [&] { api.ajustarIncapaCal(e, OleVariant()); }},
        {&kAsistenciaAjustarIncapaCalLista,
         [&] { api.ajustarIncapaCalLista(e, OleVariant(), OleVariant()); }},
        {&kAsistenciaAjustarIncapaCalGetLista, [&] { api.ajustarIncapaCalGetLista(e, OleVariant()); }},
        {&kAsistenciaAutorizacionPreNomina, [&] { api.autorizacionPreNomina(e, OleVariant()); }},
        {&kAsistenciaAutorizacionPreNominaGetLista,
         [&] { api.autorizacionPreNominaGetLista(e, OleVariant()); }},
        {&kAsistenciaAutorizacionPreNominaLista,
         [&] { api.autorizacionPreNominaLista(e, OleVariant(), OleVariant()); }},
        {&kAsistenciaGetCosteoTransferencias, [&] { api.getCosteoTransferencias(e, OleVariant()); }},
        {&kAsistenciaGrabaCosteoTransferencias,
         [&] { api.grabaCosteoTransferencias(e, OleVariant(), OleVariant(), v, n); }},
        {&kAsistenciaRegistrarExcepcionesFestivo, [&] { api.registrarExcepcionesFestivo(e, OleVariant()); }},
        {&kAsistenciaRegistrarExcepcionesFestivoLista,
         [&] { api.registrarExcepcionesFestivoLista(e, OleVariant(), OleVariant()); }},
        {&kAsistenciaRegistrarExcepcionesFestivoGetLista,
         [&] { api.registrarExcepcionesFestivoGetLista(e, OleVariant()); }},
        {&kAsistenciaTransferenciasCosteo, [&] { api.transferenciasCosteo(e, OleVariant()); }},
        {&kAsistenciaTransferenciasCosteoGetLista,
         [&] { api.transferenciasCosteoGetLista(e, OleVariant()); }},
        {&kAsistenciaTransferenciasCosteoLista,
         [&] { api.transferenciasCosteoLista(e, OleVariant(), OleVariant()); }},
        {&kAsistenciaCalculaCosteo, [&] { api.calculaCosteo(e, OleVariant()); }},
        {&kAsistenciaCancelaTransferenciasCosteo, [&] { api.cancelaTransferenciasCosteo(e, OleVariant()); }},
        {&kAsistenciaCancelaTransferenciasCosteoGetLista,
         [&] { api.cancelaTransferenciasCosteoGetLista(e, OleVariant()); }},
        {&kAsistenciaCancelaTransferenciasCosteoLista,
         [&] { api.cancelaTransferenciasCosteoLista(e, OleVariant(), OleVariant()); }},
        {&kAsistenciaGetClasificacionTempLista,
         [&] { api.getClasificacionTempLista(e, OleVariant(), OleVariant(), n); }},
        {&kAsistenciaGetClasificacionTempGetLista,
         [&] { api.getClasificacionTempGetLista(e, OleVariant(), OleVariant()); }},
        {&kAsistenciaImportarClasificacionesTemp,
         [&] { api.importarClasificacionesTemp(e, OleVariant(), OleVariant()); }},
        {&kAsistenciaGetPermisoDiasHabiles, [&] { api.getPermisoDiasHabiles(e, 0, DateTime(), DateTime()); }},
        {&kAsistenciaGetPermisoFechaRegreso, [&] { api.getPermisoFechaRegreso(e, 0, DateTime(), 0.0, x); }},
        {&kAsistenciaGetHorarioTurno, [&] { api.getHorarioTurno(e, OleVariant()); }},
    };
    ModuleTestServer server;
    server.expectFacadeReachesEveryOperation(ServerModule::Asistencia, asistenciaOperations(), calls,
                                             {QLatin1String("BorrarPoll")});
    // The temporary classifications' list counts the lines in error that it read; it saves nothing.
    server.expectSavesRefuseACountWithoutRows(ServerModule::Asistencia, calls,
                                              {QLatin1String("GetClasificacionTempLista")});
    EXPECT_EQ(int(asistenciaOperations().size()), serverModuleInfo(ServerModule::Asistencia).operationCount);
}

} // namespace cardo
