/*
 * Checks that the payroll facade, the module's operation list and the module's registered
 * operation count agree with one another. A table pairs the address of an operation descriptor
 * with a lambda that makes the matching facade call, and the test server runs those calls and
 * compares them with nominaOperations(). The same table is then used to check how saves treat an
 * error count that comes without rows. The argument values are mere placeholders, because what
 * matters here is which operation a call reaches and not what it carries. Adding an operation to
 * the module means adding a row here as well.
 */
#include "server_api/nomina/api_cliente_nomina.h"
#include "server_api/nomina/nomina_operations.h"
#include "server_api/core/tests/module_test_server.h"

#include "foundation/vela_params.h"

#include <gtest/gtest.h>

namespace cardo {

// One test holds the three checks because they share the call table. A new operation has to appear
// in nominaOperations(), in the table below and in the operationCount of the module's information;
// leaving it out of one of them breaks the agreement that this test asserts.
TEST(NominaOperations, everyOperationIsReachableFromTheFacade)
{
    // The reference is const, so the table can call just the const methods of the facade; a new
    // facade method that is not const would fail to compile in its row.
    const APIClienteNomina &api = APIClienteNomina::getSingleton();
    // One company value serves every row. It is a named local rather than a temporary in each
    // lambda because the lambdas capture by reference and run later, inside the expectations.
    const OleVariant e = ModuleTestServer::empresa();
    // Receives the variant output parameters of the rows that have them. Its content is not
    // asserted, which is why getLiquidacion can be given the same variable for two of its outputs.
    OleVariant v;
    // Shared error count of the save and import rows. It is not reset between rows, so a row may
    // start with the number that an earlier one left; no row relies on its value.
    int n = 0;
    // An output argument needs a variable that it can bind to, so getDetalleImportacion gets this
    // one, while plain text inputs are given a temporary QString().
    QString s;
    // Plays the same part for the date that validaNominaEmpleado takes just before its count; the
    // other dates in the table are temporaries.
    DateTime d;
    // Building the table sends nothing: each row just stores a descriptor's address and a
    // callable. The pairing is done by hand, so a row copied from its neighbour must have both
    // halves changed. For example, kNominaGetFaltas next to a lambda that still calls getMovMontos
    // would compile, and would pair the descriptor with another operation's request. The captured
    // locals above must outlive the table's last use, which they do because they are declared
    // before it in the same scope.
    const std::vector<ModuleOperationCall> calls = {
        {&kNominaGetEmpleadoClasifi, [&] { api.getEmpleadoClasifi(e, 0, 0, 0, 0); }},
        {&kNominaGetDatosTotales, [&] { api.getDatosTotales(e, 0, 0, 0, QString()); }},
        {&kNominaGetDatosExcepGlobales, [&] { api.getDatosExcepGlobales(e, 0, 0, 0); }},
        {&kNominaGetDatosExcepciones, [&] { api.getDatosExcepciones(e, 0, 0, 0, false); }},
        {&kNominaGetDatosExcepMontos, [&] { api.getDatosExcepMontos(e, 0, 0, 0, false); }},
        {&kNominaGetDatosNomina, [&] { api.getDatosNomina(e, 0, 0, 0, 0); }},
        {&kNominaGetNomDatosAsist, [&] { api.getNomDatosAsist(e, OleVariant(), v); }},
        {&kNominaGetMontos, [&] { api.getMontos(e, 0, 0, 0, 0); }},
        {&kNominaGetMovMontos, [&] { api.getMovMontos(e, 0, 0, 0, 0, v); }},
        {&kNominaGetFaltas, [&] { api.getFaltas(e, 0, 0, 0, 0, v); }},
        {&kNominaGetPagoRecibos, [&] { api.getPagoRecibos(e, 0, 0, 0, false); }},
        {&kNominaGrabaEmpleadoClasifi, [&] { api.grabaEmpleadoClasifi(e, OleVariant(), n); }},
        {&kNominaGrabaExcepGlobales, [&] { api.grabaExcepGlobales(e, OleVariant(), n); }},
        {&kNominaGrabaMovMontos, [&] { api.grabaMovMontos(e, OleVariant(), OleVariant(), n, v); }},
        {&kNominaGrabaFaltas, [&] { api.grabaFaltas(e, OleVariant(), OleVariant(), n, v); }},
        {&kNominaGrabaNomina, [&] { api.grabaNomina(e, OleVariant(), n); }},
        {&kNominaGrabaPrenomina, [&] { api.grabaPrenomina(e, OleVariant(), OleVariant(), n); }},
        {&kNominaGrabaPagoRecibos, [&] { api.grabaPagoRecibos(e, OleVariant(), n); }},
        {&kNominaValidaNominaEmpleado, [&] { api.validaNominaEmpleado(e, 0, 0, 0, 0, d, n); }},
        {&kNominaGetLiquidacion, [&] { api.getLiquidacion(e, 0, OleVariant(), v, v, DateTime()); }},
        {&kNominaGrabaLiquidacion,
         [&] { api.grabaLiquidacion(e, OleVariant(), OleVariant(), OleVariant(), OleVariant()); }},
        {&kNominaBorraNomina, [&] { api.borraNomina(e, 0, DateTime(), 0, 0, 0, false, QString()); }},
        {&kNominaBorrarPeriodos, [&] { api.borrarPeriodos(e, OleVariant()); }},
        {&kNominaAfectarNomina, [&] { api.afectarNomina(e, OleVariant()); }},
        {&kNominaDesafectarNomina, [&] { api.desafectarNomina(e, OleVariant()); }},
        {&kNominaDefinirPeriodos, [&] { api.definirPeriodos(e, OleVariant()); }},
        {&kNominaRecalculoAcumulado, [&] { api.recalculoAcumulado(e, OleVariant()); }},
        {&kNominaLimpiarAcumulado, [&] { api.limpiarAcumulado(e, OleVariant()); }},
        {&kNominaRecalculoDias, [&] { api.recalculoDias(e, OleVariant()); }},
        {&kNominaCalcularDiferencias, [&] { api.calcularDiferencias(e, OleVariant()); }},
        {&kNominaCopiarNomina, [&] { api.copiarNomina(e, OleVariant()); }},
        {&kNominaFoliarRecibos, [&] { api.foliarRecibos(e, OleVariant()); }},
        {&kNominaReFoliarRecibos, [&] { api.reFoliarRecibos(e, OleVariant()); }},
        {&kNominaPagarPorFuera, [&] { api.pagarPorFuera(e, OleVariant()); }},
        {&kNominaPagarPorFueraLista, [&] { api.pagarPorFueraLista(e, OleVariant(), OleVariant()); }},
        {&kNominaPagarPorFueraGetLista, [&] { api.pagarPorFueraGetLista(e, OleVariant()); }},
        {&kNominaPoliza, [&] { api.poliza(e, OleVariant(), OleVariant()); }},
        {&kNominaLiquidacionGlobal, [&] { api.liquidacionGlobal(e, OleVariant()); }},
        {&kNominaLiquidacionGlobalLista, [&] { api.liquidacionGlobalLista(e, OleVariant(), OleVariant()); }},
        {&kNominaLiquidacionGlobalGetLista, [&] { api.liquidacionGlobalGetLista(e, OleVariant()); }},
        {&kNominaGetDatosJornada, [&] { api.getDatosJornada(e, QString(), DateTime(), DateTime()); }},
        {&kNominaImportarMovimientos, [&] { api.importarMovimientos(e, OleVariant(), OleVariant()); }},
        {&kNominaImportarMovimientosGetASCII,
         [&] { api.importarMovimientosGetASCII(e, OleVariant(), OleVariant(), n); }},
        {&kNominaExportarMovimientos, [&] { api.exportarMovimientos(e, OleVariant(), v); }},
        {&kNominaImportarPagoRecibosGetASCII,
         [&] { api.importarPagoRecibosGetASCII(e, OleVariant(), OleVariant(), n); }},
        {&kNominaImportarPagoRecibosLista,
         [&] { api.importarPagoRecibosLista(e, OleVariant(), OleVariant()); }},
        {&kNominaImportarPagoRecibosGetLista,
         [&] { api.importarPagoRecibosGetLista(e, OleVariant(), OleVariant()); }},
        {&kNominaGetDatosPoliza, [&] { api.getDatosPoliza(e, OleVariant()); }},
        {&kNominaGrabaDatosPoliza, [&] { api.grabaDatosPoliza(e, OleVariant(), n); }},
        {&kNominaAplicaFiniquito, [&] { api.aplicaFiniquito(e, OleVariant()); }},
        {&kNominaAjusteRetFonacot, [&] { api.ajusteRetFonacot(e, OleVariant()); }},
        {&kNominaAjusteRetFonacotGetLista, [&] { api.ajusteRetFonacotGetLista(e, OleVariant()); }},
        {&kNominaAjusteRetFonacotLista, [&] { api.ajusteRetFonacotLista(e, OleVariant(), OleVariant()); }},
        {&kNominaCalcularPagoFonacot, [&] { api.calcularPagoFonacot(e, OleVariant()); }},
        {&kNominaGetTotalesFonacot, [&] { api.getTotalesFonacot(e, 0, 0); }},
        {&kNominaGrabaTotalesFonacot, [&] { api.grabaTotalesFonacot(e, OleVariant(), n); }},
        {&kNominaGetDatosFonacot, [&] { api.getDatosFonacot(e, 0, 0, 0, 0); }},
        {&kNominaGetTNomEmpleado, [&] { api.getTNomEmpleado(e, 0, DateTime()); }},
        {&kNominaGetFecCambioTNom, [&] { api.getFecCambioTNom(e, 0, DateTime()); }},
        {&kNominaGetSimulacionesGlobales, [&] { api.getSimulacionesGlobales(e, OleVariant()); }},
        {&kNominaGetTotalesConceptos, [&] { api.getTotalesConceptos(e, OleVariant(), v); }},
        {&kNominaGetSimulacionesAprobar, [&] { api.getSimulacionesAprobar(e, OleVariant()); }},
        {&kNominaAplicacionGlobalFiniquitos, [&] { api.aplicacionGlobalFiniquitos(e, OleVariant()); }},
        {&kNominaAplicacionGlobalFiniquitosGetLista,
         [&] { api.aplicacionGlobalFiniquitosGetLista(e, OleVariant()); }},
        {&kNominaAplicacionGlobalFiniquitosLista,
         [&] { api.aplicacionGlobalFiniquitosLista(e, OleVariant(), OleVariant()); }},
        {&kNominaGetDeclaracion, [&] { api.getDeclaracion(e); }},
        {&kNominaBorrarTimbradoPeriodos, [&] { api.borrarTimbradoPeriodos(e, OleVariant()); }},
        {&kNominaAjusteRetFonacotCancelacion, [&] { api.ajusteRetFonacotCancelacion(e, OleVariant()); }},
        {&kNominaAjusteRetFonacotCancelacionGetLista,
         [&] { api.ajusteRetFonacotCancelacionGetLista(e, OleVariant()); }},
        {&kNominaAjusteRetFonacotCancelacionLista,
         [&] { api.ajusteRetFonacotCancelacionLista(e, OleVariant(), OleVariant()); }},
        {&kNominaImportarCedulasFonacot, [&] { api.importarCedulasFonacot(e, OleVariant(), OleVariant()); }},
        {&kNominaImportarCedulasFonacotGetASCII,
         [&] { api.importarCedulasFonacotGetASCII(e, OleVariant(), OleVariant(), n); }},
        {&kNominaGenerarCedulaPagoFonacot, [&] { api.generarCedulaPagoFonacot(e, OleVariant(), v); }},
        {&kNominaVerificarEmpleadosCedulaFonacot,
         [&] { api.verificarEmpleadosCedulaFonacot(e, OleVariant()); }},
        {&kNominaGetConteoCedula, [&] { api.getConteoCedula(e, QString(), QString(), QString()); }},
        {&kNominaGetConteoCedulaAfectada,
         [&] { api.getConteoCedulaAfectada(e, QString(), QString(), QString()); }},
        {&kNominaEliminarCedulaFonacot, [&] { api.eliminarCedulaFonacot(e, OleVariant(), v); }},
        {&kNominaFonacotDetallePagoCedula,
         [&] { api.fonacotDetallePagoCedula(e, 0, 0, QString(), QString()); }},
        {&kNominaFonacotDetalleDiferencias, [&] { api.fonacotDetalleDiferencias(e, 0, 0, QString()); }},
        {&kNominaGetEstatusNomina, [&] { api.getEstatusNomina(e, QString(), QString(), QString()); }},
        {&kNominaGetDetalleImportacion, [&] { api.getDetalleImportacion(e, s); }},
        {&kNominaGetTotalesFonacotRS, [&] { api.getTotalesFonacotRS(e, 0, 0, QString()); }},
        {&kNominaFonacotTipoCedula, [&] { api.fonacotTipoCedula(e, 0, 0, QString()); }},
        {&kNominaValidaPeriodoActivo, [&] { api.validaPeriodoActivo(e, 0, 0, 0, 0); }},
        {&kNominaGetPeriodoFecha, [&] { api.getPeriodoFecha(e, 0, DateTime()); }},
    };
    // Created after the table and before the first lambda runs, so that the facade calls made by
    // the expectations have a test server to reach. Both expectations use this one instance.
    ModuleTestServer server;
    // Compares the table with the module's own list, so it notices a descriptor that one of them
    // has and the other lacks. It can't notice an operation that is absent from both; the count at
    // the end of the test covers that case.
    server.expectFacadeReachesEveryOperation(ServerModule::Nomina, nominaOperations(), calls);
    // The imports read a file's lines into rows: their count is of the lines in error, which the
    // screens show; they save nothing.
    server.expectSavesRefuseACountWithoutRows(ServerModule::Nomina, calls,
                                              {QLatin1String("ImportarMovimientosGetASCII"),
                                               QLatin1String("ImportarPagoRecibosGetASCII"),
                                               QLatin1String("ImportarCedulasFonacotGetASCII")});
    // Ties the list to the number registered for the module, which is kept apart from it. The cast
    // turns the unsigned size into an int for the comparison. If an operation were added to the
    // list alone, the list would be one longer than operationCount and this line would report both
    // numbers.
    EXPECT_EQ(int(nominaOperations().size()), serverModuleInfo(ServerModule::Nomina).operationCount);
}

} // namespace cardo
