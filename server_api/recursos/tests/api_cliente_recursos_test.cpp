/*
 * Drives the Recursos client facade against a ModuleTestServer and checks both directions of the
 * traffic: the JSON body that a call sends and the values it hands back or the error it throws.
 * After the first test, each test loads a canned reply with answer() before a call, and that reply
 * stays in force until another one replaces it. The facade is a shared singleton, so a test keeps
 * its own state in the server object and in the local variables passed by reference. Requests
 * accumulate in the server, which is why they are checked right after the call that made them or
 * counted from a remembered size.
 */
#include "server_api/codec/server_error.h"
#include "server_api/core/tests/module_test_server.h"
#include "server_api/recursos/api_cliente_recursos.h"
#include "server_api/recursos/recursos_operations.h"

#include "foundation/format_settings.h"
#include "foundation/vela_params.h"

#include <gtest/gtest.h>

#include <functional>

namespace cardo {

// The object is deliberately left open after the company member. Each expected body finishes it,
// either with "}" alone when the operation takes nothing else, or with further members that start
// with a comma and then the brace. Adding the brace here would break every one of those
// expectations. The text is built by a function call during static initialization, so
// empresaObjectJson() must not depend on a namespace-scope object of another source file that may
// not be constructed yet.
static const std::string kRecursosTestEmpresa = R"({"Empresa":)" + ModuleTestServer::empresaObjectJson();
// The wire form of the variant that the tests build with OleVariant::fromByteArray("ABC"). It
// serves in both directions, as the delta expected in a request and as a packet given in a reply,
// so the two uses must keep describing the same three bytes.
static const std::string kRecursosTestPacket = R"({"Content":"QUJD","tipo":"VarStream"})";
// A default-constructed OleVariant travels in this form, and so does an out variant whose old
// content has been cleared. It differs from the null form below in both members: the content is an
// empty array here and an array holding the text NULL there.
static const std::string kRecursosTestEmpty = R"({"Content":[],"tipo":"varEmpty"})";
static const std::string kRecursosTestNull = R"({"Content":["NULL"],"tipo":"varNull"})";

// Each table entry pairs an operation's descriptor with a facade call that should use it. The
// arguments are the plainest ones that compile, because only the pairing matters here; the shapes
// of requests and replies are left to the tests below. An operation added to the module needs its
// own entry in this table.
TEST(RecursosOperations, everyOperationIsReachableFromTheFacade)
{
    // Held as a const reference, so the facade methods called through it have to be const: what a
    // call changes for its caller comes back through the return value or the reference arguments.
    const APIClienteRecursos &api = APIClienteRecursos::getSingleton();
    const OleVariant e = ModuleTestServer::empresa();
    // These locals stand in for the out and var parameters. The lambdas capture them by reference,
    // so they must live as long as the table is in use, and one call may leave a value that the
    // next call sends. Some entries even pass the same variable twice, as grabaSesiones does with
    // n for both counts. That is harmless because this test never looks at the values afterwards.
    OleVariant v;
    int n = 0;
    QString s;
    bool b = false;
    double f = 0;
    // Building the table sends nothing, since a lambda runs only when it is invoked. That allows
    // the table to be filled before the server exists and then handed to two separate checks. The
    // results of the calls are dropped inside the lambdas.
    const std::vector<ModuleOperationCall> calls = {
        {&kRecursosGetEmpPercepcion, [&] { api.getEmpPercepcion(e, 0, QString(), DateTime()); }},
        {&kRecursosGetIdentFoto, [&] { api.getIdentFoto(e, 0); }},
        {&kRecursosGetEmpAntesCur, [&] { api.getEmpAntesCur(e, 0); }},
        {&kRecursosGetEmpAntesPto, [&] { api.getEmpAntesPto(e, 0); }},
        {&kRecursosGetEmpFoto, [&] { api.getEmpFoto(e, 0); }},
        {&kRecursosGetEmpParientes, [&] { api.getEmpParientes(e, 0); }},
        {&kRecursosGetHisAcumulados, [&] { api.getHisAcumulados(e, 0, 0); }},
        {&kRecursosGetHisAhorros, [&] { api.getHisAhorros(e, 0); }},
        {&kRecursosGetHisCursos, [&] { api.getHisCursos(e, 0); }},
        {&kRecursosGetHisCursosProg, [&] { api.getHisCursosProg(e, 0, false); }},
        {&kRecursosGetHisIncapaci, [&] { api.getHisIncapaci(e, 0); }},
        {&kRecursosGetHisKardex, [&] { api.getHisKardex(e, 0); }},
        {&kRecursosGetHisNominas, [&] { api.getHisNominas(e, 0, 0, 0); }},
        {&kRecursosGetHisPagosIMSS, [&] { api.getHisPagosIMSS(e, 0); }},
        {&kRecursosGetHisPermiso, [&] { api.getHisPermiso(e, 0); }},
        {&kRecursosGetHisPrestamos, [&] { api.getHisPrestamos(e, 0); }},
        {&kRecursosGetHisVacacion, [&] { api.getHisVacacion(e, 0, DateTime(), v); }},
        {&kRecursosGetEditHisKardex, [&] { api.getEditHisKardex(e, 0, DateTime(), QString()); }},
        {&kRecursosGrabaHistorial, [&] { api.grabaHistorial(e, 0, OleVariant(), n); }},
        {&kRecursosGrabaHisVacacion, [&] { api.grabaHisVacacion(e, OleVariant(), false, n); }},
        {&kRecursosGrabaHisKardex, [&] { api.grabaHisKardex(e, OleVariant(), QString(), n); }},
        {&kRecursosGrabaDatosEmpleado,
         [&] { api.grabaDatosEmpleado(e, OleVariant(), OleVariant(), QString(), n); }},
        {&kRecursosGrabaEmpParientes, [&] { api.grabaEmpParientes(e, OleVariant(), n); }},
        {&kRecursosGrabaEmpAntesCur, [&] { api.grabaEmpAntesCur(e, OleVariant(), n); }},
        {&kRecursosGrabaEmpAntesPto, [&] { api.grabaEmpAntesPto(e, OleVariant(), n); }},
        {&kRecursosGrabaEmpFoto, [&] { api.grabaEmpFoto(e, OleVariant(), n); }},
        {&kRecursosGetLastNumeroEmpleado, [&] { api.getLastNumeroEmpleado(e); }},
        {&kRecursosGetStatus, [&] { api.getStatus(e, 0, DateTime()); }},
        {&kRecursosGetBajasEnFecha, [&] { api.getBajasEnFecha(e, 0, DateTime()); }},
        {&kRecursosGetEditKarFijas, [&] { api.getEditKarFijas(e, 0, DateTime()); }},
        {&kRecursosGrabaCambiosMultiples,
         [&] { api.grabaCambiosMultiples(e, OleVariant(), OleVariant(), n); }},
        {&kRecursosGrabaBorrarKardex, [&] { api.grabaBorrarKardex(e, OleVariant(), n); }},
        {&kRecursosGetSaldosVacacion, [&] { api.getSaldosVacacion(e, 0, DateTime()); }},
        {&kRecursosGetDatosClasificacion, [&] { api.getDatosClasificacion(e, 0, DateTime()); }},
        {&kRecursosGetDatosSalario, [&] { api.getDatosSalario(e, 0, DateTime(), DateTime()); }},
        {&kRecursosValidaInformacion, [&] { api.validaInformacion(e, OleVariant()); }},
        {&kRecursosGetGridCursos, [&] { api.getGridCursos(e); }},
        {&kRecursosGrabaGridCursos, [&] { api.grabaGridCursos(e, OleVariant(), n); }},
        {&kRecursosExisteBancaElectronica,
         [&] { api.existeBancaElectronica(e, QString(), 0, s, QString()); }},
        {&kRecursosGetHisTools, [&] { api.getHisTools(e, 0); }},
        {&kRecursosGrabaGridTools, [&] { api.grabaGridTools(e, OleVariant(), OleVariant(), n); }},
        {&kRecursosGetGridTools, [&] { api.getGridTools(e, false); }},
        {&kRecursosGetGridToolsBack, [&] { api.getGridToolsBack(e, 0); }},
        {&kRecursosGetGridIncapaci, [&] { api.getGridIncapaci(e, false); }},
        {&kRecursosGetBancaElectronica, [&] { api.getBancaElectronica(e, false, QString()); }},
        {&kRecursosGrabaBancaElectronica, [&] { api.grabaBancaElectronica(e, OleVariant(), n, QString()); }},
        {&kRecursosGetCreditoInfonavit, [&] { api.getCreditoInfonavit(e, false); }},
        {&kRecursosGrabaCreditoInfonavit, [&] { api.grabaCreditoInfonavit(e, OleVariant(), n); }},
        {&kRecursosGetGridPrestamos, [&] { api.getGridPrestamos(e, false); }},
        {&kRecursosGrabaGridPrestamos,
         [&] { api.grabaGridPrestamos(e, OleVariant(), OleVariant(), n, false); }},
        {&kRecursosGetEmpOrganigrama, [&] { api.getEmpOrganigrama(e, 0); }},
        {&kRecursosGetEmpProg, [&] { api.getEmpProg(e, 0, QString()); }},
        {&kRecursosGrabaEmpProg, [&] { api.grabaEmpProg(e, OleVariant(), n); }},
        {&kRecursosBorraCurIndivid, [&] { api.borraCurIndivid(e, 0, QString()); }},
        {&kRecursosGetSesiones, [&] { api.getSesiones(e, OleVariant()); }},
        {&kRecursosGrabaSesiones, [&] { api.grabaSesiones(e, OleVariant(), n, n); }},
        {&kRecursosGetAprobados, [&] { api.getAprobados(e, 0); }},
        {&kRecursosGetInscritos, [&] { api.getInscritos(e, 0); }},
        {&kRecursosGetListaAsistencia, [&] { api.getListaAsistencia(e, 0, 0, false, s); }},
        {&kRecursosGetReservasSesion, [&] { api.getReservasSesion(e, 0); }},
        {&kRecursosGetReservas, [&] { api.getReservas(e, OleVariant()); }},
        {&kRecursosGrabaReservas, [&] { api.grabaReservas(e, OleVariant(), n, n); }},
        {&kRecursosGrabaInscritos, [&] { api.grabaInscritos(e, OleVariant(), n); }},
        {&kRecursosGrabaListaAsistencia, [&] { api.grabaListaAsistencia(e, OleVariant(), n); }},
        {&kRecursosGetKarCertificaciones, [&] { api.getKarCertificaciones(e, 0); }},
        {&kRecursosMostrarEmpleadosAInscribir, [&] { api.mostrarEmpleadosAInscribir(e, OleVariant()); }},
        {&kRecursosGetGridCertificaciones, [&] { api.getGridCertificaciones(e, false); }},
        {&kRecursosGrabaGridCertificaciones, [&] { api.grabaGridCertificaciones(e, OleVariant(), n); }},
        {&kRecursosGetHisCertificaProg, [&] { api.getHisCertificaProg(e, 0); }},
        {&kRecursosGetCertificacionesGlobal, [&] { api.getCertificacionesGlobal(e, DateTime(), QString()); }},
        {&kRecursosGetAsistenciaCurso, [&] { api.getAsistenciaCurso(e, 0, 0); }},
        {&kRecursosGetMatrizCursos, [&] { api.getMatrizCursos(e, OleVariant()); }},
        {&kRecursosGetMaxOrdenPlazas, [&] { api.getMaxOrdenPlazas(e, QString()); }},
        {&kRecursosGetPlazas, [&] { api.getPlazas(e); }},
        {&kRecursosGrabaPlazas, [&] { api.grabaPlazas(e, OleVariant(), DateTime(), QString(), n); }},
        {&kRecursosGetLookupPlazas, [&] { api.getLookupPlazas(e, 0, QString(), v); }},
        {&kRecursosGetSearchPlazas, [&] { api.getSearchPlazas(e, QString()); }},
        {&kRecursosGetArbolPlazas, [&] { api.getArbolPlazas(e, 0); }},
        {&kRecursosGetPlaza, [&] { api.getPlaza(e, 0); }},
        {&kRecursosBorrarPlazas, [&] { api.borrarPlazas(e, QString()); }},
        {&kRecursosUpdPlazaSalTab, [&] { api.updPlazaSalTab(e); }},
        {&kRecursosGetPlazasFiltro, [&] { api.getPlazasFiltro(e, QString()); }},
        {&kRecursosBuscaCandidato, [&] { api.buscaCandidato(e, OleVariant(), OleVariant(), b); }},
        {&kRecursosGrabaFotoCandidato, [&] { api.grabaFotoCandidato(e, OleVariant(), 0, 0, n); }},
        {&kRecursosGetPlanVacacion, [&] { api.getPlanVacacion(e, OleVariant()); }},
        {&kRecursosGrabaPlanVacacion, [&] { api.grabaPlanVacacion(e, OleVariant(), n); }},
        {&kRecursosGetPeriodoPlanVacacion, [&] { api.getPeriodoPlanVacacion(e, 0, DateTime(), n, n); }},
        {&kRecursosGetHisCreInfonavit, [&] { api.getHisCreInfonavit(e, 0); }},
        {&kRecursosGrabaPrestamos, [&] { api.grabaPrestamos(e, OleVariant(), OleVariant(), false, s, n); }},
        {&kRecursosGetDocumentos, [&] { api.getDocumentos(e, 0); }},
        {&kRecursosGrabaDocumento, [&] { api.grabaDocumento(e, OleVariant(), n); }},
        {&kRecursosGetPensionesAlimenticias, [&] { api.getPensionesAlimenticias(e, 0); }},
        {&kRecursosGrabaPensionesAlimenticias, [&] { api.grabaPensionesAlimenticias(e, OleVariant(), n); }},
        {&kRecursosGetSegurosGastosMedicos, [&] { api.getSegurosGastosMedicos(e, 0); }},
        {&kRecursosGrabaSegurosGastosMedicos, [&] { api.grabaSegurosGastosMedicos(e, OleVariant(), n); }},
        {&kRecursosGetSaldosVacaciones, [&] { api.getSaldosVacaciones(e, 0, v); }},
        {&kRecursosGrabaIncapacidad, [&] { api.grabaIncapacidad(e, OleVariant(), n, OleVariant()); }},
        {&kRecursosGetMaxOrden, [&] { api.getMaxOrden(e, QString(), QString(), 0); }},
        {&kRecursosGetCompetenciasEmp, [&] { api.getCompetenciasEmp(e, 0); }},
        {&kRecursosGrabaCompetenciasEmp, [&] { api.grabaCompetenciasEmp(e, OleVariant(), n); }},
        {&kRecursosGetEvaluaCompEmp, [&] { api.getEvaluaCompEmp(e, 0); }},
        {&kRecursosGrabaEvaluaCompEmp, [&] { api.grabaEvaluaCompEmp(e, OleVariant(), n); }},
        {&kRecursosGetPlanCapacitacion, [&] { api.getPlanCapacitacion(e, 0); }},
        {&kRecursosGetMatrizHabilidades, [&] { api.getMatrizHabilidades(e, OleVariant()); }},
        {&kRecursosGetHisAcumuladosRS, [&] { api.getHisAcumuladosRS(e, 0, 0, QString()); }},
        {&kRecursosGetHisHistorialFonacot, [&] { api.getHisHistorialFonacot(e, 0, QString(), f, f); }},
        {&kRecursosGetHisVacacionAFecha, [&] { api.getHisVacacionAFecha(e, 0, DateTime()); }},
        {&kRecursosGetUltimaNominaEmpleado, [&] { api.getUltimaNominaEmpleado(e, 0, DateTime()); }},
        {&kRecursosGetExistenEmpleadosAlta, [&] { api.getExistenEmpleadosAlta(e, DateTime()); }},
        {&kRecursosValidarEmailEmpresarialBidireccional,
         [&] { api.validarEmailEmpresarialBidireccional(e, OleVariant()); }},
        {&kRecursosGuardarEmailEmpresarialBidireccional,
         [&] { api.guardarEmailEmpresarialBidireccional(e, OleVariant()); }},
        {&kRecursosBorrarBajas, [&] { api.borrarBajas(e, OleVariant()); }},
        {&kRecursosAplicarTabuladorGetLista, [&] { api.aplicarTabuladorGetLista(e, OleVariant()); }},
        {&kRecursosAplicarTabuladorLista, [&] { api.aplicarTabuladorLista(e, OleVariant(), OleVariant()); }},
        {&kRecursosAplicarTabulador, [&] { api.aplicarTabulador(e, OleVariant()); }},
        {&kRecursosSalarioIntegradoLista, [&] { api.salarioIntegradoLista(e, OleVariant(), OleVariant()); }},
        {&kRecursosSalarioIntegrado, [&] { api.salarioIntegrado(e, OleVariant()); }},
        {&kRecursosSalarioIntegradoGetLista, [&] { api.salarioIntegradoGetLista(e, OleVariant()); }},
        {&kRecursosCambioSalario, [&] { api.cambioSalario(e, OleVariant()); }},
        {&kRecursosCambioSalarioLista, [&] { api.cambioSalarioLista(e, OleVariant(), OleVariant()); }},
        {&kRecursosCambioSalarioGetLista, [&] { api.cambioSalarioGetLista(e, OleVariant()); }},
        {&kRecursosVacaciones, [&] { api.vacaciones(e, OleVariant()); }},
        {&kRecursosVacacionesLista, [&] { api.vacacionesLista(e, OleVariant(), OleVariant()); }},
        {&kRecursosVacacionesGetLista, [&] { api.vacacionesGetLista(e, OleVariant()); }},
        {&kRecursosEventos, [&] { api.eventos(e, OleVariant()); }},
        {&kRecursosEventosLista, [&] { api.eventosLista(e, OleVariant(), OleVariant()); }},
        {&kRecursosEventosGetLista, [&] { api.eventosGetLista(e, OleVariant()); }},
        {&kRecursosCancelarKardex, [&] { api.cancelarKardex(e, OleVariant()); }},
        {&kRecursosCancelarKardexLista, [&] { api.cancelarKardexLista(e, OleVariant(), OleVariant()); }},
        {&kRecursosCancelarKardexGetLista, [&] { api.cancelarKardexGetLista(e, OleVariant()); }},
        {&kRecursosCancelarVacaciones, [&] { api.cancelarVacaciones(e, OleVariant()); }},
        {&kRecursosCancelarVacacionesLista,
         [&] { api.cancelarVacacionesLista(e, OleVariant(), OleVariant()); }},
        {&kRecursosCancelarVacacionesGetLista, [&] { api.cancelarVacacionesGetLista(e, OleVariant()); }},
        {&kRecursosPromediarVariables, [&] { api.promediarVariables(e, OleVariant()); }},
        {&kRecursosPromediarVariablesGetLista, [&] { api.promediarVariablesGetLista(e, OleVariant()); }},
        {&kRecursosPromediarVariablesLista,
         [&] { api.promediarVariablesLista(e, OleVariant(), OleVariant()); }},
        {&kRecursosCierreGlobalVacaciones, [&] { api.cierreGlobalVacaciones(e, OleVariant()); }},
        {&kRecursosCierreGlobalVacacionesLista,
         [&] { api.cierreGlobalVacacionesLista(e, OleVariant(), OleVariant()); }},
        {&kRecursosCierreGlobalVacacionesGetLista,
         [&] { api.cierreGlobalVacacionesGetLista(e, OleVariant()); }},
        {&kRecursosEntregarHerramienta, [&] { api.entregarHerramienta(e, OleVariant()); }},
        {&kRecursosEntregarHerramientaLista,
         [&] { api.entregarHerramientaLista(e, OleVariant(), OleVariant()); }},
        {&kRecursosEntregarHerramientaGetLista, [&] { api.entregarHerramientaGetLista(e, OleVariant()); }},
        {&kRecursosBorrarHerramientas, [&] { api.borrarHerramientas(e, OleVariant()); }},
        {&kRecursosRegresarHerramienta, [&] { api.regresarHerramienta(e, OleVariant()); }},
        {&kRecursosRegresarHerramientaLista,
         [&] { api.regresarHerramientaLista(e, OleVariant(), OleVariant()); }},
        {&kRecursosRegresarHerramientaGetLista, [&] { api.regresarHerramientaGetLista(e, OleVariant()); }},
        {&kRecursosCursoTomado, [&] { api.cursoTomado(e, OleVariant()); }},
        {&kRecursosCursoTomadoLista, [&] { api.cursoTomadoLista(e, OleVariant(), OleVariant()); }},
        {&kRecursosCursoTomadoGetLista, [&] { api.cursoTomadoGetLista(e, OleVariant()); }},
        {&kRecursosRenumera, [&] { api.renumera(e, OleVariant()); }},
        {&kRecursosRenumeraLista, [&] { api.renumeraLista(e, OleVariant(), OleVariant()); }},
        {&kRecursosRenumeraGetLista, [&] { api.renumeraGetLista(e, OleVariant()); }},
        {&kRecursosRenumeraValidaASCII, [&] { api.renumeraValidaASCII(e, OleVariant(), OleVariant(), n); }},
        {&kRecursosPermisoGlobal, [&] { api.permisoGlobal(e, OleVariant()); }},
        {&kRecursosPermisoGlobalLista, [&] { api.permisoGlobalLista(e, OleVariant(), OleVariant()); }},
        {&kRecursosPermisoGlobalGetLista, [&] { api.permisoGlobalGetLista(e, OleVariant()); }},
        {&kRecursosBorrarCursoTomado, [&] { api.borrarCursoTomado(e, OleVariant()); }},
        {&kRecursosBorrarCursoTomadoLista,
         [&] { api.borrarCursoTomadoLista(e, OleVariant(), OleVariant()); }},
        {&kRecursosBorrarCursoTomadoGetLista, [&] { api.borrarCursoTomadoGetLista(e, OleVariant()); }},
        {&kRecursosCambioMasivoTurnoGetLista, [&] { api.cambioMasivoTurnoGetLista(e, OleVariant()); }},
        {&kRecursosCambioMasivoTurnoLista,
         [&] { api.cambioMasivoTurnoLista(e, OleVariant(), OleVariant()); }},
        {&kRecursosCambioMasivoTurno, [&] { api.cambioMasivoTurno(e, OleVariant()); }},
        {&kRecursosCancelaCierreVacaciones, [&] { api.cancelaCierreVacaciones(e, OleVariant()); }},
        {&kRecursosCancelaCierreVacacionesLista,
         [&] { api.cancelaCierreVacacionesLista(e, OleVariant(), OleVariant()); }},
        {&kRecursosCancelarCierreVacacionesGetLista,
         [&] { api.cancelarCierreVacacionesGetLista(e, OleVariant()); }},
        {&kRecursosCancelarPermisosGlobales, [&] { api.cancelarPermisosGlobales(e, OleVariant()); }},
        {&kRecursosCancelarPermisosGlobalesLista,
         [&] { api.cancelarPermisosGlobalesLista(e, OleVariant(), OleVariant()); }},
        {&kRecursosCancelarPermisosGlobalesGetLista,
         [&] { api.cancelarPermisosGlobalesGetLista(e, OleVariant()); }},
        {&kRecursosRecalculaSaldosVaca, [&] { api.recalculaSaldosVaca(e, OleVariant()); }},
        {&kRecursosRecalculaSaldosVacaLista,
         [&] { api.recalculaSaldosVacaLista(e, OleVariant(), OleVariant()); }},
        {&kRecursosRecalculaSaldosVacaGetLista, [&] { api.recalculaSaldosVacaGetLista(e, OleVariant()); }},
        {&kRecursosCursoProgGlobal, [&] { api.cursoProgGlobal(e, OleVariant()); }},
        {&kRecursosCursoProgGlobalLista, [&] { api.cursoProgGlobalLista(e, OleVariant(), OleVariant()); }},
        {&kRecursosCursoProgGlobalGetLista, [&] { api.cursoProgGlobalGetLista(e, OleVariant()); }},
        {&kRecursosCancelarCursoProgGlobal, [&] { api.cancelarCursoProgGlobal(e, OleVariant()); }},
        {&kRecursosCancelarCursoProgGlobalLista,
         [&] { api.cancelarCursoProgGlobalLista(e, OleVariant(), OleVariant()); }},
        {&kRecursosCancelarCursoProgGlobalGetLista,
         [&] { api.cancelarCursoProgGlobalGetLista(e, OleVariant()); }},
        {&kRecursosRenovarSGMLista, [&] { api.renovarSGMLista(e, OleVariant(), OleVariant()); }},
        {&kRecursosRenovarSGMGetLista, [&] { api.renovarSGMGetLista(e, OleVariant()); }},
        {&kRecursosBorrarSGMLista, [&] { api.borrarSGMLista(e, OleVariant(), OleVariant()); }},
        {&kRecursosBorrarSGMGetLista, [&] { api.borrarSGMGetLista(e, OleVariant()); }},
        {&kRecursosFoliarCapacitacionesSTPSGetLista,
         [&] { api.foliarCapacitacionesSTPSGetLista(e, OleVariant()); }},
        {&kRecursosFoliarCapacitacionesSTPS, [&] { api.foliarCapacitacionesSTPS(e, OleVariant()); }},
        {&kRecursosFoliarCapacitacionesSTPSLista,
         [&] { api.foliarCapacitacionesSTPSLista(e, OleVariant(), OleVariant()); }},
        {&kRecursosRevisarDatosSTPS, [&] { api.revisarDatosSTPS(e, OleVariant(), s); }},
        {&kRecursosVerificacionEmpleadosRFCGetLista,
         [&] { api.verificacionEmpleadosRFCGetLista(e, OleVariant()); }},
        {&kRecursosValidacionEmpleadosRFC,
         [&] { api.validacionEmpleadosRFC(e, OleVariant(), OleVariant()); }},
        {&kRecursosEmpCambioSupervisoresGetLista,
         [&] { api.empCambioSupervisoresGetLista(e, OleVariant()); }},
        {&kRecursosEmpCambioSupervisoresLista,
         [&] { api.empCambioSupervisoresLista(e, OleVariant(), OleVariant()); }},
        {&kRecursosImportarKardexGetASCII,
         [&] { api.importarKardexGetASCII(e, OleVariant(), OleVariant(), n); }},
        {&kRecursosImportarKardexLista, [&] { api.importarKardexLista(e, OleVariant(), OleVariant()); }},
        {&kRecursosImportarKardexGetLista,
         [&] { api.importarKardexGetLista(e, OleVariant(), OleVariant()); }},
        {&kRecursosImportarAltasGetASCII,
         [&] { api.importarAltasGetASCII(e, OleVariant(), OleVariant(), n); }},
        {&kRecursosImportarAltasValidaCatalogos,
         [&] { api.importarAltasValidaCatalogos(e, OleVariant(), OleVariant(), n); }},
        {&kRecursosImportarAltasLista, [&] { api.importarAltasLista(e, OleVariant(), OleVariant()); }},
        {&kRecursosImportarAsistenciaSesionesGetASCII,
         [&] { api.importarAsistenciaSesionesGetASCII(e, OleVariant(), OleVariant(), n); }},
        {&kRecursosImportarAsistenciaSesionesLista,
         [&] { api.importarAsistenciaSesionesLista(e, OleVariant(), OleVariant()); }},
        {&kRecursosImportarAsistenciaSesionesGetLista,
         [&] { api.importarAsistenciaSesionesGetLista(e, OleVariant(), OleVariant()); }},
        {&kRecursosImportarAhorrosPrestamosGetASCII,
         [&] { api.importarAhorrosPrestamosGetASCII(e, OleVariant(), OleVariant(), n); }},
        {&kRecursosImportarAhorrosPrestamos,
         [&] { api.importarAhorrosPrestamos(e, OleVariant(), OleVariant()); }},
        {&kRecursosImportarSGMGetASCII, [&] { api.importarSGMGetASCII(e, OleVariant(), OleVariant(), n); }},
        {&kRecursosImportarSGMLista, [&] { api.importarSGMLista(e, OleVariant(), OleVariant()); }},
        {&kRecursosImportarSGMGetLista, [&] { api.importarSGMGetLista(e, OleVariant(), OleVariant()); }},
        {&kRecursosImportarOrganigramaGetASCII,
         [&] { api.importarOrganigramaGetASCII(e, OleVariant(), OleVariant(), n); }},
        {&kRecursosImportarOrganigramaGetLista,
         [&] { api.importarOrganigramaGetLista(e, OleVariant(), OleVariant()); }},
        {&kRecursosImportarOrganigramaLista,
         [&] { api.importarOrganigramaLista(e, OleVariant(), OleVariant()); }},
        {&kRecursosGetEmpleadosImagenes, [&] { api.getEmpleadosImagenes(e); }},
        {&kRecursosImportarImagenesLista, [&] { api.importarImagenesLista(e, OleVariant(), OleVariant()); }},
        {&kRecursosImportarCorreoEmpresarialGetASCII,
         [&] { api.importarCorreoEmpresarialGetASCII(e, OleVariant(), OleVariant(), n); }},
        {&kRecursosImportarCorreoEmpresarialLista,
         [&] { api.importarCorreoEmpresarialLista(e, OleVariant(), OleVariant()); }},
        {&kRecursosImportarCorreoEmpresarialGetLista,
         [&] { api.importarCorreoEmpresarialGetLista(e, OleVariant(), OleVariant()); }},
    };
    // Created after the table but before anything invokes it, so the calls find the test server in
    // place. The same server object then serves both checks.
    ModuleTestServer server;
    // The helper receives the registry as well as the table. With both lists it can tell a
    // registered operation that has no facade call from a call that reaches a different operation,
    // which the table alone could not show.
    server.expectFacadeReachesEveryOperation(ServerModule::Recursos, recursosOperations(), calls);
    // The candidate's photo reports its failure in the count, which the caller shows; the imports
    // read a file's lines into rows and count the lines in error. Neither saves a data set.
    server.expectSavesRefuseACountWithoutRows(
        ServerModule::Recursos, calls,
        {QLatin1String("GrabaFotoCandidato"), QLatin1String("RenumeraValidaASCII"),
         QLatin1String("ImportarKardexGetASCII"), QLatin1String("ImportarAltasGetASCII"),
         QLatin1String("ImportarAltasValidaCatalogos"), QLatin1String("ImportarAsistenciaSesionesGetASCII"),
         QLatin1String("ImportarAhorrosPrestamosGetASCII"), QLatin1String("ImportarSGMGetASCII"),
         QLatin1String("ImportarOrganigramaGetASCII"), QLatin1String("ImportarCorreoEmpresarialGetASCII")});
    // This compares the registry, not the table above, with the count in the module's information.
    // An operation added to recursosOperations() must therefore also be reflected in
    // operationCount. The cast turns the unsigned size into the signed type it is compared with.
    EXPECT_EQ(int(recursosOperations().size()), serverModuleInfo(ServerModule::Recursos).operationCount);
}

// Each case makes one call and compares the recorded request with a complete body. The server
// refuses all of them with the same message, so no reply has to be composed for any operation, and
// the refusal also shows what a failed call does to the caller's variables. The cases run with a
// comma as decimal separator to show that numbers on the wire do not follow the user's settings.
TEST(APIClienteRecursos, sendsEachRequestShape)
{
    const APIClienteRecursos &api = APIClienteRecursos::getSingleton();
    const OleVariant empresa = ModuleTestServer::empresa();
    // Used for most of the packets sent below, so that a delta can be recognised in a body by the
    // kRecursosTestPacket text.
    const OleVariant delta = OleVariant::fromByteArray("ABC");
    VelaParams params;
    // One integer parameter is enough to show the encoding. In the expected JSON the outer "0" is
    // the key of the first and only entry, while the inner "valor":"0" is the integer itself
    // written as text, with its type beside it in "tipoDato".
    params.addInteger(QStringLiteral("Operacion"), 0);
    const OleVariant parametros = params.varValues();
    const std::string paramsJson =
        R"({"Content":{"0":{"key":"Operacion","tipoDato":"int","valor":"0"}},"tipo":"VelaParams"})";
    // The var parameters start with values that a default could not produce. A body with
    // "ErrorCount":"6" proves that the caller's number was sent, where a start value of 0 would
    // look the same as a number that was ignored. The year, the period and the flag below follow
    // the same idea.
    int errorCount = 6;
    int iYear = 2024;
    int iPeriodo = 3;
    bool encontrado = true;
    // An out text starts with old content on purpose. The body must show it as "" and the variable
    // must be empty afterwards, which an initially empty string could not prove. The loan message
    // on the next line is the opposite case: it is a var text, so its content is sent and survives
    // the refusal.
    QString mensaje = QStringLiteral("de antes");
    QString mensajePrestamo = QStringLiteral("Primer aviso");
    QString errores = QStringLiteral("de antes");
    // These two out variants hold a real packet before the call for the same reason as the old
    // texts: the request must carry the empty form instead of the three bytes, and the variables
    // must end up empty.
    OleVariant datosEmpleado = delta;
    OleVariant datos = delta;
    // The value has a fraction and exceeds a thousand, so both separators could show. Formatted
    // with the settings installed below, it would come out with a comma, as in "1234,5" or
    // "1.234,5"; the expected body has "1234.5".
    double suma = 1234.5;
    double sumaRetencion = 0;
    // The cases share the variables above through reference captures, so they are not independent.
    // Several bodies expect "ErrorCount":"6", which holds only because a refused call leaves the
    // count alone. A case that altered a shared variable would change what the later ones send.
    const struct
    {
        // The operation name expected in the request. It also labels the failure output, since one
        // loop runs all the cases.
        const char *resource;
        // Wraps calls with different parameters and return types in one signature. The return
        // value is dropped, which loses nothing because each call is expected to throw.
        std::function<void()> call;
        // The complete JSON text, with the members in the order in which the operation sends them.
        // The names are part of the contract too: the same kind of packet is called "oDelta" in
        // most saves, "Delta" in GrabaPlazas and "Lista" or "Employees" in the list processes.
        std::string body;
    } cases[] = {
        {"GetLastNumeroEmpleado", [&] { api.getLastNumeroEmpleado(empresa); }, kRecursosTestEmpresa + "}"},
        {"GetEmpPercepcion", [&] { api.getEmpPercepcion(empresa, 1077, QStringLiteral("A"), DateTime()); },
         kRecursosTestEmpresa + R"(,"EmpleadoNumero":"1077","sTipo":"A","dFechaMov":""})"},
        // The number first, the delta after it, the count with the caller's value.
        {"GrabaHistorial", [&] { api.grabaHistorial(empresa, 15, delta, errorCount); },
         kRecursosTestEmpresa + R"(,"iTipo":"15","oDelta":)" + kRecursosTestPacket + R"(,"ErrorCount":"6"})"},
        {"GetHisVacacion",
         [&] { api.getHisVacacion(empresa, 5, DateTime::encodeDate(2024, 2, 29), datosEmpleado); },
         kRecursosTestEmpresa +
             R"(,"EmpleadoNumero":"5","FechaRefe":"2024-02-29T00:00:00.000Z","DatosEmpleado":)" +
             kRecursosTestEmpty + "}"},
        {"GetEditHisKardex", [&] { api.getEditHisKardex(empresa, 5, DateTime(), QString()); },
         kRecursosTestEmpresa + R"(,"EmpleadoNumero":"5","dFecha":"","sTipo":""})"},
        {"GrabaDatosEmpleado",
         [&] {
             api.grabaDatosEmpleado(empresa, delta, varArrayOf({OleVariant(""), OleVariant("Núñez")}),
                                    QString(), errorCount);
         },
         kRecursosTestEmpresa + R"(,"oDelta":)" + kRecursosTestPacket +
             R"(,"OtrosDatos":{"Content":[{"Valor":"","Tipo":"OleStr"},{"Valor":"N\u00FA\u00F1ez","Tipo":"OleStr"},0],)"
             R"("tipo":"VarArray"},"sFijas":"","ErrorCount":"6"})"},
        {"GetHisCursosProg", [&] { api.getHisCursosProg(empresa, 5, false); },
         kRecursosTestEmpresa + R"(,"EmpleadoNumero":"5","lFiltraCurso":false})"},
        // An out text goes out empty.
        {"ExisteBancaElectronica",
         [&] {
             // The bank account is text, so its leading zero has to survive as "0123". The
             // employee number is an integer and still travels between quotes, as "5". Booleans
             // are the exception among the simple values: they go out as bare true or false.
             api.existeBancaElectronica(empresa, QStringLiteral("0123"), 5, mensaje,
                                        QStringLiteral("CB_BAN_ELE"));
         },
         kRecursosTestEmpresa + R"(,"Banca":"0123","Empleado":"5","Mensaje":"","Campo":"CB_BAN_ELE"})"},
        {"GrabaBancaElectronica",
         [&] { api.grabaBancaElectronica(empresa, delta, errorCount, QStringLiteral("CB_CTA_VAL")); },
         kRecursosTestEmpresa + R"(,"oDelta":)" + kRecursosTestPacket +
             R"(,"ErrorCount":"6","Campo":"CB_CTA_VAL"})"},
        {"GrabaGridPrestamos", [&] { api.grabaGridPrestamos(empresa, delta, parametros, errorCount, true); },
         kRecursosTestEmpresa + R"(,"oDelta":)" + kRecursosTestPacket + R"(,"Parametros":)" + paramsJson +
             R"(,"ErrorCount":"6","ForzarGrabarPrestamos":true})"},
        {"BorraCurIndivid", [&] { api.borraCurIndivid(empresa, 5, QStringLiteral("CU1")); },
         kRecursosTestEmpresa + R"(,"iEmpleado":"5","sCurso":"CU1"})"},
        {"GetLookupPlazas", [&] { api.getLookupPlazas(empresa, 8, QStringLiteral("PL_CODIGO > 3"), datos); },
         kRecursosTestEmpresa + R"(,"Plaza":"8","Filtro":"PL_CODIGO > 3","Datos":)" + kRecursosTestEmpty +
             "}"},
        {"GrabaPlazas",
         [&] {
             // A date goes out as midnight with a Z and the same calendar day, so 1 March 2024
             // becomes "2024-03-01T00:00:00.000Z". No shift from local time may be applied,
             // because it could move the day. A default DateTime is sent as an empty text, as the
             // cases with DateTime() show.
             api.grabaPlazas(empresa, delta, DateTime::encodeDate(2024, 3, 1), QStringLiteral("Alta"),
                             errorCount);
         },
         kRecursosTestEmpresa + R"(,"Delta":)" + kRecursosTestPacket +
             R"(,"dFechaPlaza":"2024-03-01T00:00:00.000Z","Observaciones":"Alta","ErrorCount":"6"})"},
        {"BuscaCandidato", [&] { api.buscaCandidato(empresa, empresa, parametros, encontrado); },
         kRecursosTestEmpresa + R"(,"EmpresaSeleccion":)" + ModuleTestServer::empresaObjectJson() +
             R"(,"Parametros":)" + paramsJson + R"(,"Encontrado":true})"},
        {"GetPeriodoPlanVacacion",
         [&] { api.getPeriodoPlanVacacion(empresa, 1, DateTime::encodeDate(2024, 7, 1), iYear, iPeriodo); },
         kRecursosTestEmpresa +
             R"(,"iTipo":"1","dFechaPlan":"2024-07-01T00:00:00.000Z","iYear":"2024","iPeriodo":"3"})"},
        // A var text goes out with the caller's text.
        {"GrabaPrestamos",
         [&] { api.grabaPrestamos(empresa, parametros, delta, false, mensajePrestamo, errorCount); },
         kRecursosTestEmpresa + R"(,"Parametros":)" + paramsJson + R"(,"oDelta":)" + kRecursosTestPacket +
             R"(,"GrabaPrestamo":false,"Mensaje":"Primer aviso","ErrorCount":"6"})"},
        // The count before the conflicts.
        {"GrabaIncapacidad", [&] { api.grabaIncapacidad(empresa, delta, errorCount, OleVariant::null()); },
         kRecursosTestEmpresa + R"(,"oDelta":)" + kRecursosTestPacket +
             R"(,"ErrorCount":"6","ConflictoParams":)" + kRecursosTestNull + "}"},
        // Floats as texts with ".".
        {"GetHisHistorialFonacot",
         [&] { api.getHisHistorialFonacot(empresa, 5, QStringLiteral("F-1"), suma, sumaRetencion); },
         kRecursosTestEmpresa + R"(,"Empleado":"5","Referencia":"F-1","Suma":"1234.5","SumaRetencion":"0"})"},
        {"GetExistenEmpleadosAlta",
         [&] { api.getExistenEmpleadosAlta(empresa, DateTime::encodeDate(2024, 1, 1)); },
         kRecursosTestEmpresa + R"(,"Fecha":"2024-01-01T00:00:00.000Z"})"},
        {"CancelarPermisosGlobalesLista",
         [&] { api.cancelarPermisosGlobalesLista(empresa, parametros, delta); },
         kRecursosTestEmpresa + R"(,"Parametros":)" + paramsJson + R"(,"Lista":)" + kRecursosTestPacket +
             "}"},
        {"RevisarDatosSTPS", [&] { api.revisarDatosSTPS(empresa, parametros, errores); },
         kRecursosTestEmpresa + R"(,"Parametros":)" + paramsJson + R"(,"Errores":""})"},
        {"ImportarKardexGetASCII",
         [&] { api.importarKardexGetASCII(empresa, parametros, delta, errorCount); },
         kRecursosTestEmpresa + R"(,"Parametros":)" + paramsJson + R"(,"ListaASCII":)" + kRecursosTestPacket +
             R"(,"ErrorCount":"6"})"},
        {"ImportarOrganigramaLista", [&] { api.importarOrganigramaLista(empresa, parametros, delta); },
         kRecursosTestEmpresa + R"(,"Parametros":)" + paramsJson + R"(,"Employees":)" + kRecursosTestPacket +
             "}"},
    };
    // The settings are shared by the whole program, so the current ones are kept and put back
    // after the loop. Otherwise later tests would run with the comma.
    const FormatSettings saved = FormatSettings::current();
    FormatSettings comma = saved;
    // The two separators are swapped relative to the wire format. A conversion that consulted
    // these settings would then produce a visibly different text for 1234.5, while with a point
    // already in place the mistake would go unnoticed.
    comma.decimalSeparator = QLatin1Char(',');
    comma.thousandSeparator = QLatin1Char('.');
    // Installed before the first call, because numbers are turned into text while the request is
    // being built.
    FormatSettings::setCurrent(comma);
    ModuleTestServer server;
    // Set once for the whole loop, as the server repeats its answer for each request.
    server.answer(ModuleTestServer::failureB(QStringLiteral("El empleado no existe")));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.resource);
        // Only ServerError is expected here. The checks inside the loop are of the non-fatal kind,
        // so a failing case does not keep the remaining ones from running or the settings from
        // being restored.
        try {
            c.call();
            // Reached only when the call returns normally, which would mean that the server's
            // refusal was swallowed.
            ADD_FAILURE() << "no error";
        } catch (const ServerError &e) {
            // The kind marks a failure that the server itself reported, and the text must reach
            // the caller unchanged, with no prefix or operation name added.
            EXPECT_EQ(e.kind(), ServerError::Kind::Reported);
            EXPECT_EQ(e.message(), QStringLiteral("El empleado no existe"));
        }
        // Checked after the exception, since the request is recorded before the refusal comes
        // back. A call that failed without sending anything would leave the previous case's
        // request as the last one, and the name would not match.
        server.expectLastRequest(ServerModule::Recursos, QLatin1String(c.resource), c.body);
    }
    FormatSettings::setCurrent(saved);
    // A refused call leaves the var parameters as they were; out variants and texts went out empty.
    EXPECT_EQ(errorCount, 6);
    EXPECT_EQ(iYear, 2024);
    EXPECT_TRUE(encontrado);
    EXPECT_EQ(mensajePrestamo, QStringLiteral("Primer aviso"));
    EXPECT_DOUBLE_EQ(suma, 1234.5);
    // Out parameters are cleared before the request is sent and are not restored when it fails. A
    // caller that needs the old text or packet after an error has to keep its own copy.
    EXPECT_TRUE(mensaje.isEmpty());
    EXPECT_TRUE(errores.isEmpty());
    EXPECT_TRUE(datosEmpleado.isEmpty());
    EXPECT_TRUE(datos.isEmpty());
}

// Each step loads one reply and calls a method that reads that shape. The arguments are arbitrary
// and the requests are not examined. Two layouts occur: the reply is the value itself, or it is an
// object whose "Result" holds the return value while its other members fill the reference
// parameters.
TEST(APIClienteRecursos, decodesEachReplyShape)
{
    const APIClienteRecursos &api = APIClienteRecursos::getSingleton();
    const OleVariant empresa = ModuleTestServer::empresa();
    ModuleTestServer server;

    // The packet stands directly in the envelope, without a "Result" around it, and becomes the
    // return value.
    server.answer(ModuleTestServer::envelopeB(kRecursosTestPacket));
    EXPECT_EQ(api.getHisKardex(empresa, 5), OleVariant::fromByteArray("ABC"));

    // A variant array read as it came.
    server.answer(ModuleTestServer::envelopeB(
        R"({"Content":[{"Valor":"312.5","Tipo":"Currency"},{"Valor":"300","Tipo":"Currency"},)"
        R"({"Valor":"248.93","Tipo":"Currency"},0],"tipo":"VarArray"})"));
    // The reply lists three amounts and a closing 0. The high bound must be 2, so the 0 is not
    // counted as a fourth element, and each element takes the type named beside its text.
    const OleVariant salario = api.getDatosSalario(empresa, 5, DateTime(), DateTime());
    EXPECT_EQ(salario.highBound(), 2);
    // The expected amount is put together from 312 and 0.5. The half has an exact binary form, so
    // the comparison does not depend on how a double is rounded to currency.
    EXPECT_EQ(salario.at(0).toCurrency(), Currency::fromInt(312) + Currency::fromDouble(0.5));

    // Integer scalars as text or number; a text that is no whole number fails.
    server.answer(ModuleTestServer::envelopeB(R"({"Result":"1077"})"));
    EXPECT_EQ(api.getLastNumeroEmpleado(empresa), 1077);
    server.answer(ModuleTestServer::envelopeB(R"({"Result":9})"));
    EXPECT_EQ(api.getStatus(empresa, 5, DateTime()), 9);
    server.answer(ModuleTestServer::envelopeB(R"({"Result":"9.5"})"));
    // The fraction is refused instead of being cut to 9, so a malformed number cannot pass for a
    // valid status.
    EXPECT_THROW(api.getStatus(empresa, 5, DateTime()), ServerError);
    server.answer(ModuleTestServer::envelopeB(R"({"Result":"Listo"})"));
    EXPECT_EQ(api.updPlazaSalTab(empresa), QStringLiteral("Listo"));

    // A Boolean handed back in a variant.
    server.answer(ModuleTestServer::envelopeB(R"({"Result":true})"));
    EXPECT_EQ(api.getUltimaNominaEmpleado(empresa, 5, DateTime()), OleVariant(true));
    server.answer(ModuleTestServer::envelopeB(R"({"Result":"true"})"));
    // A Boolean is read more strictly than an integer. The JSON value true is accepted above, but
    // the text "true" is an error here, although "1077" was good enough for a number.
    EXPECT_THROW(api.getExistenEmpleadosAlta(empresa, DateTime()), ServerError);

    // Members and a Boolean result.
    QString mensaje;
    server.answer(ModuleTestServer::envelopeB(R"({"Mensaje":"La cuenta es del empleado 7","Result":true})"));
    // Both parts of the reply have to arrive: the return value from "Result" and the text from
    // "Mensaje".
    EXPECT_TRUE(
        api.existeBancaElectronica(empresa, QStringLiteral("1"), 5, mensaje, QStringLiteral("CB_BAN_ELE")));
    EXPECT_EQ(mensaje, QStringLiteral("La cuenta es del empleado 7"));
    int iYear = 0;
    int iPeriodo = 0;
    // The year comes as text and the period as a number within the same reply, and both are
    // accepted. The false result does not stop the members from being read: the caller gets false
    // and also 2025 and 4.
    server.answer(ModuleTestServer::envelopeB(R"({"iYear":"2025","iPeriodo":4,"Result":false})"));
    EXPECT_FALSE(api.getPeriodoPlanVacacion(empresa, 1, DateTime(), iYear, iPeriodo));
    EXPECT_EQ(iYear, 2025);
    EXPECT_EQ(iPeriodo, 4);

    // Floats read back with ".".
    double suma = 0;
    double sumaRetencion = 0;
    server.answer(ModuleTestServer::envelopeB(R"({"Suma":"1500.75","SumaRetencion":"20","Result":)" +
                                              kRecursosTestPacket + "}"));
    // The two sums are var parameters, so they are sent as 0 and then overwritten from the reply,
    // while the packet in "Result" is the return value.
    EXPECT_EQ(api.getHisHistorialFonacot(empresa, 5, QString(), suma, sumaRetencion),
              OleVariant::fromByteArray("ABC"));
    EXPECT_DOUBLE_EQ(suma, 1500.75);
    EXPECT_DOUBLE_EQ(sumaRetencion, 20);

    // The reconcile packet and the count; a process result; a parameter list.
    int errorCount = 0;
    server.answer(ModuleTestServer::envelopeB(R"({"ErrorCount":"1","Result":)" +
                                              ModuleTestServer::reconcileRechazoJson() + "}"));
    // Rows rejected by the server are not an exception. The call returns normally with the
    // reconcile packet and a count of 1, so a caller must look at the count to know whether the
    // save went through.
    EXPECT_EQ(api.grabaEmpParientes(empresa, OleVariant(), errorCount),
              OleVariant::fromByteArray(ModuleTestServer::reconcileRechazo()));
    EXPECT_EQ(errorCount, 1);
    server.answer(
        ModuleTestServer::envelopeB(R"({"Content":[{"Valor":"77","Tipo":"Integer"},0],"tipo":"VarArray"})"));
    // The element is typed by its "Tipo", so the text "77" becomes the integer 77 and equals
    // OleVariant(77).
    EXPECT_EQ(api.vacaciones(empresa, OleVariant()).at(0), OleVariant(77));
    server.answer(ModuleTestServer::envelopeB(
        R"({"Content":{"0":{"key":"ERRROR","tipoDato":"boolean","valor":"False"}},"tipo":"VelaParams"})"));
    VelaParams verdict;
    // The returned variant is loaded into a parameter list before it is examined. In this encoding
    // a Boolean is the text "False" with its type beside it, unlike a Boolean in "Result", which
    // has to be a JSON value.
    verdict.setVarValues(api.validarEmailEmpresarialBidireccional(empresa, OleVariant()));
    // Fatal on purpose, because the next line reads entry 0, which must exist.
    ASSERT_EQ(verdict.count(), 1);
    EXPECT_EQ(verdict.at(0).value, OleVariant(false));

    // The out packet read before "Result".
    OleVariant totales;
    server.answer(ModuleTestServer::envelopeB(
        R"({"Totales":{"Content":"QQ==","tipo":"VarStream"},"Result":)" + kRecursosTestNull + "}"));
    // The null result and the filled out packet belong to the same reply. A null "Result" is a
    // valid return value and must not stop "Totales" from being handed over.
    EXPECT_TRUE(api.getSaldosVacaciones(empresa, 5, totales).isNull());
    EXPECT_EQ(totales, OleVariant::fromByteArray("A"));
}

// These overloads take a choice callback instead of a count by reference. When rows are refused,
// the callback gets the reconcile packet and the count, and it answers with the packet to send
// again or with nullopt to stop. The outcome reports how many sends took place, the last count and
// the reconcile packet. The callback is asked at most once per save, so there are at most two
// sends.
TEST(APIClienteRecursos, resendsRefusedRowsOnlyOnTheUsersChoice)
{
    const APIClienteRecursos &api = APIClienteRecursos::getSingleton();
    const OleVariant empresa = ModuleTestServer::empresa();
    const OleVariant delta = OleVariant::fromByteArray("ABC");
    ModuleTestServer server;
    // A refusal here is a successful envelope that reports one row in error, not a failure
    // envelope, which would throw before any question could be asked.
    const std::string refused = ModuleTestServer::envelopeB(R"({"ErrorCount":"1","Result":)" +
                                                            ModuleTestServer::reconcileRechazoJson() + "}");
    const std::string accepted =
        ModuleTestServer::envelopeB(R"({"ErrorCount":"0","Result":)" + kRecursosTestNull + "}");

    // No choice: one send.
    server.answer(refused);
    // An empty callback means that nobody can be asked. The refused rows are then reported in the
    // outcome after a single send.
    ReconcileOutcome outcome = api.grabaHistorial(empresa, 15, delta, ResendChoice());
    EXPECT_EQ(outcome.sends, 1);
    EXPECT_EQ(outcome.errorCount, 1);
    EXPECT_EQ(outcome.reconcile, OleVariant::fromByteArray(ModuleTestServer::reconcileRechazo()));

    // The user chooses to resend; the same rows are refused again: no second question.
    int asked = 0;
    // Returns other bytes than the original delta, so the second request can be told from the
    // first by its packet.
    const auto yes = [&](const OleVariant &, int) -> std::optional<OleVariant> {
        ++asked;
        return OleVariant::fromByteArray("XYZ");
    };
    // The request of the previous step is still in the list, so the number of new ones is measured
    // from this size.
    std::size_t before = server.requests().size();
    // The server still answers with the refusal loaded earlier, so both sends are rejected. Two
    // sends with one question show that the second refusal ends the save.
    outcome = api.grabaIncapacidad(empresa, delta, OleVariant(), yes);
    EXPECT_EQ(outcome.sends, 2);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(server.requests().size(), before + 2);
    // The last request is the resend. It carries the packet chosen by the callback in place of
    // "ABC", and its count starts again at "0" although the first reply reported 1. The conflict
    // parameters are sent again as they were.
    EXPECT_EQ(server.lastRequest().body, kRecursosTestEmpresa +
                                             R"(,"oDelta":{"Content":"WFla","tipo":"VarStream"},)"
                                             R"("ErrorCount":"0","ConflictoParams":)" +
                                             kRecursosTestEmpty + "}");

    // The tool grid: the first send reports conflicts, the chosen resend ignores them.
    asked = 0;
    // The server's reply is changed inside the callback, which runs after the first answer and
    // before the second send. This is how the first send is refused and the second accepted
    // without the test getting control in between. The refused rows are returned as they came, to
    // be sent again.
    const auto yesThenAccept = [&](const OleVariant &reconcile, int) -> std::optional<OleVariant> {
        ++asked;
        server.answer(accepted);
        return reconcile;
    };
    server.answer(refused);
    before = server.requests().size();
    // The list is filled without an "Operacion" entry. The facade supplies that one itself and
    // changes it between the two sends, as the checks below show.
    VelaParams params;
    params.addString(QStringLiteral("Fecha"), QStringLiteral("x"));
    outcome = api.grabaGridTools(empresa, params, delta, yesThenAccept);
    EXPECT_EQ(outcome.sends, 2);
    EXPECT_EQ(outcome.errorCount, 0);
    EXPECT_EQ(asked, 1);
    // A copy of the list, from which both sends can be read; lastRequest() would give only the
    // second.
    const auto seen = server.requests();
    // Fatal if the number is wrong, because the lines below index both new entries: position
    // before holds the first send and before + 1 the resend.
    ASSERT_EQ(seen.size(), before + 2);
    // Only this fragment is looked for, since the body also holds the company, the date parameter
    // and the packet. The operation value must go from "0" on the first send to "1" on the resend.
    EXPECT_NE(seen[before].body.find(R"("key":"Operacion","tipoDato":"int","valor":"0")"), std::string::npos);
    EXPECT_NE(seen[before + 1].body.find(R"("key":"Operacion","tipoDato":"int","valor":"1")"),
              std::string::npos);

    // A refusal that the user does not want to resend ends the save.
    server.answer(refused);
    // The callback is asked but declines with nullopt, so the count of sends stays at 1, the same
    // as with no callback at all.
    outcome =
        api.grabaGridTools(empresa, VelaParams(), delta,
                           [](const OleVariant &, int) -> std::optional<OleVariant> { return std::nullopt; });
    EXPECT_EQ(outcome.sends, 1);
}

} // namespace cardo

namespace cardo {

// Covers the points where one operation departs from the others: a count under a different member
// name, a reply whose content is ignored, a 0 that is a real value, and numbers and texts at the
// edge of their usual form.
TEST(APIClienteRecursos, readsTheMembersThatEachOperationNames)
{
    const APIClienteRecursos &api = APIClienteRecursos::getSingleton();
    const OleVariant empresa = ModuleTestServer::empresa();
    ModuleTestServer server;

    // The certification grid counts in "iErrorCount"; an answer with "ErrorCount" lacks it.
    int iErrorCount = 5;
    // The count starts at 5, so reading 0 afterwards proves that the value came from
    // "iErrorCount".
    server.answer(ModuleTestServer::envelopeB(R"({"iErrorCount":"0","Result":)" + kRecursosTestNull + "}"));
    EXPECT_TRUE(api.grabaGridCertificaciones(empresa, OleVariant(), iErrorCount).isNull());
    EXPECT_EQ(iErrorCount, 0);
    server.answer(ModuleTestServer::envelopeB(R"({"ErrorCount":"0","Result":)" + kRecursosTestNull + "}"));
    try {
        // A missing member is an error even though a similarly named one is present. The count is
        // not quietly left at its old value, which the caller would take for the server's answer.
        api.grabaGridCertificaciones(empresa, OleVariant(), iErrorCount);
        ADD_FAILURE() << "no error";
    } catch (const ServerError &e) {
        // The text names both the operation and the member, so the mismatch can be located from
        // the message alone.
        EXPECT_EQ(
            e.message(),
            QStringLiteral("A la respuesta de GrabaGridCertificaciones le falta el miembro \"iErrorCount\""));
    }

    // Nothing is read beyond the envelope.
    server.answer(ModuleTestServer::envelopeB(R"({"Otra":"cosa"})"));
    // This operation returns nothing to its caller, so an unfamiliar member does no harm. The
    // envelope is still examined: the failure loaded next must throw.
    EXPECT_NO_THROW(api.borraCurIndivid(empresa, 5, QStringLiteral("CU1")));
    server.answer(ModuleTestServer::failureB(QStringLiteral("El curso no existe")));
    EXPECT_THROW(api.borraCurIndivid(empresa, 5, QStringLiteral("CU1")), ServerError);

    // A folio of 0 is an ordinary answer.
    int iFolioReserva = 8;
    int errorCount = 0;
    server.answer(ModuleTestServer::envelopeB(R"({"iFolioReserva":"0","ErrorCount":"0","Result":)" +
                                              kRecursosTestNull + "}"));
    // The folio starts at 8 and must become 0. Treating 0 as "nothing received" would leave the
    // old folio with the caller.
    api.grabaReservas(empresa, OleVariant(), iFolioReserva, errorCount);
    EXPECT_EQ(iFolioReserva, 0);

    // -1 with its minus sign; a single folio without a separator.
    server.answer(ModuleTestServer::failureB(QStringLiteral("x")));
    // The refusal serves only to end the call once its request has been recorded, so no reply has
    // to be composed for either operation.
    EXPECT_THROW(api.getArbolPlazas(empresa, -1), ServerError);
    server.expectLastRequest(ServerModule::Recursos, QLatin1String("GetArbolPlazas"),
                             kRecursosTestEmpresa + R"(,"Plaza":"-1"})");
    // The folios travel as one text, so a single one is sent exactly as given, "14", with no
    // separator or brackets around it.
    EXPECT_THROW(api.borrarPlazas(empresa, QStringLiteral("14")), ServerError);
    server.expectLastRequest(ServerModule::Recursos, QLatin1String("BorrarPlazas"),
                             kRecursosTestEmpresa + R"(,"Plazas":"14"})");
}

} // namespace cardo

namespace cardo {

// The vacation balances are read by their positions: the ten values every server gives, and the
// closing balances after them where they come; an answer of fewer than ten values is refused,
// naming the operation, instead of being read with the missing ones as 0.
TEST(APIClienteRecursos, readsTenVacationBalancesAndRefusesAShorterAnswer)
{
    const APIClienteRecursos &api = APIClienteRecursos::getSingleton();
    ModuleTestServer server;
    // Builds a variant array reply with the given number of values. Each element ends with a comma
    // because the closing 0 always follows it: for two values the content is two objects and then
    // 0, and for none it is just [0].
    const auto arreglo = [](int valores) {
        std::string json = R"({"Content":[)";
        for (int i = 0; i < valores; ++i) {
            json += R"({"Valor":"1.5","Tipo":"Double"},)";
        }
        return json + R"(0],"tipo":"VarArray"})";
    };
    // Ten is the smallest length accepted; 11 and 12 add values after the required ones.
    for (const int valores : {10, 11, 12}) {
        SCOPED_TRACE(valores);
        server.answer(ModuleTestServer::envelopeB(arreglo(valores)));
        // The high bound is one less than the number of values, so 10 gives 9 and 12 gives 11.
        // This shows that the extra values are kept, not cut off at ten, and that the closing 0 is
        // not counted.
        EXPECT_EQ(api.getSaldosVacacion(ModuleTestServer::empresa(), 5, DateTime()).highBound(), valores - 1);
    }
    // Nine values are one short of the minimum, yet the JSON array has ten entries because of the
    // closing 0. A check that counted raw entries would let this reply through, so the length has
    // to be taken after that 0 is left out.
    server.answer(ModuleTestServer::envelopeB(arreglo(9)));
    try {
        api.getSaldosVacacion(ModuleTestServer::empresa(), 5, DateTime());
        ADD_FAILURE() << "no error";
    } catch (const ServerError &e) {
        // The message gives the number received and the number required, 9 of 10, which confirms
        // that the values were counted without the closing entry.
        EXPECT_EQ(e.message(),
                  QStringLiteral("La respuesta de GetSaldosVacacion trae 9 de los 10 valores que debe"));
    }
}

} // namespace cardo
