/*
 * Drives the catalogue facade against a ModuleTestServer with prepared answers and checks both
 * directions of the JSON exchange. One test pairs the operation constants with facade calls and
 * compares the operation list with the module's count. The request tests answer with a failure and
 * compare the body that was sent, while the reply tests prepare an envelope before a call and
 * inspect its return value and reference arguments. The JSON fragments below are shared, but each
 * test has its own server, and an answer has to be set before the call that consumes it.
 */
#include "server_api/catalogos/api_cliente_catalogos.h"
#include "server_api/catalogos/catalogos_operations.h"
#include "server_api/codec/server_error.h"
#include "server_api/core/tests/module_test_server.h"

#include <gtest/gtest.h>

#include <functional>

namespace cardo {

// Deliberately left open after the company object: each expected body appends its own members and
// the closing brace. GetPuestos, which sends nothing else, appends just "}"; adding the brace here
// would break the longer bodies.
static const std::string kCatalogosTestEmpresa = R"({"Empresa":)" + ModuleTestServer::empresaObjectJson();
// The wire form of a byte array variant. The tests pair it with OleVariant::fromByteArray("ABC")
// in both directions, as a delta going out and as a packet coming back, so the two spellings must
// change together.
static const std::string kCatalogosTestPacket = R"({"Content":"QUJD","tipo":"VarStream"})";
// Null has a tag of its own and a one-element array as content. It is what a save sends for a data
// set without changes, and what a reply carries when no row was refused.
static const std::string kCatalogosTestNull = R"({"Content":["NULL"],"tipo":"varNull"})";
// Empty is kept apart from null: the reply tests expect isEmpty() for this form and isNull() for
// the one above. Requests also carry it in the place of out variants, whatever the caller's
// variable held before.
static const std::string kCatalogosTestEmpty = R"({"Content":[],"tipo":"varEmpty"})";

// Rows pair an operation constant with a closure that calls the matching facade method, so a
// method wired to the wrong operation shows up as a mismatch. Arguments are mostly zero or empty
// because this test is about which operation is reached; the exact bodies are compared in the
// request tests below.
TEST(CatalogosOperations, everyOperationIsReachableFromTheFacade)
{
    const APIClienteCatalogos &api = APIClienteCatalogos::getSingleton();
    // Comparing addresses, not values, shows that a second call to getSingleton returns the same
    // object.
    EXPECT_EQ(&api, &APIClienteCatalogos::getSingleton());
    const OleVariant e = ModuleTestServer::empresa();
    // Targets for out variants. Most calls share v, even for several parameters at once as in
    // getCompetencias; v2 and v3 give the result packets of grabaCompetencias separate places.
    OleVariant v;
    OleVariant v2;
    OleVariant v3;
    // Shared by most saves, sometimes for two parameters of one call: grabaSesiones gets it both
    // as folio and as error count. Its value after a call therefore tells nothing about either
    // parameter, and this test does not read it.
    int n = 0;
    // A save's other counts each in a variable of its own, so that each is checked by itself.
    int n2 = 0;
    int n3 = 0;
    int n4 = 0;
    // The closures capture by reference and run only when a helper below invokes them, so the
    // variables above must outlive this vector. The first member is the address of the operation
    // constant, which identifies the operation itself and not merely its name.
    const std::vector<ModuleOperationCall> calls = {
        {&kCatalogosGetPuestos, [&] { api.getPuestos(e); }},
        {&kCatalogosGetTurnos, [&] { api.getTurnos(e); }},
        {&kCatalogosGetCursos, [&] { api.getCursos(e); }},
        {&kCatalogosGetCalendario, [&] { api.getCalendario(e); }},
        {&kCatalogosGetClasifi, [&] { api.getClasifi(e); }},
        {&kCatalogosGetCondiciones, [&] { api.getCondiciones(e); }},
        {&kCatalogosGetContratos, [&] { api.getContratos(e); }},
        {&kCatalogosGetEventos, [&] { api.getEventos(e); }},
        {&kCatalogosGetFestTurno, [&] { api.getFestTurno(e, QString(), 0); }},
        {&kCatalogosGetFolios, [&] { api.getFolios(e); }},
        {&kCatalogosGetHorarios, [&] { api.getHorarios(e); }},
        {&kCatalogosGetNomParam, [&] { api.getNomParam(e); }},
        {&kCatalogosGetRPatron, [&] { api.getRPatron(e); }},
        {&kCatalogosGetInvitadores, [&] { api.getInvitadores(e); }},
        {&kCatalogosGetReglas, [&] { api.getReglas(e); }},
        {&kCatalogosGetPrestaciones, [&] { api.getPrestaciones(e); }},
        {&kCatalogosGetPeriodos, [&] { api.getPeriodos(e, 0, 0); }},
        {&kCatalogosGetOtrasPer, [&] { api.getOtrasPer(e); }},
        {&kCatalogosGetMaestros, [&] { api.getMaestros(e); }},
        {&kCatalogosGetMatriz, [&] { api.getMatriz(e, false, QString()); }},
        {&kCatalogosGrabaMatriz, [&] { api.grabaMatriz(e, false, OleVariant(), n); }},
        {&kCatalogosGrabaCatalogo, [&] { api.grabaCatalogo(e, 0, OleVariant(), n); }},
        {&kCatalogosGetTools, [&] { api.getTools(e); }},
        {&kCatalogosGetPercepFijas, [&] { api.getPercepFijas(e, QString()); }},
        {&kCatalogosGrabaPercepFijas, [&] { api.grabaPercepFijas(e, OleVariant(), QString(), n); }},
        {&kCatalogosGetHerramientas, [&] { api.getHerramientas(e, QString()); }},
        {&kCatalogosGrabaHerramientas, [&] { api.grabaHerramientas(e, OleVariant(), QString(), n); }},
        {&kCatalogosGetSesiones, [&] { api.getSesiones(e, QString(), DateTime(), DateTime(), 0); }},
        {&kCatalogosGrabaSesiones, [&] { api.grabaSesiones(e, OleVariant(), OleVariant(), n, 0, n, n2, v); }},
        {&kCatalogosGetHisCursos, [&] { api.getHisCursos(e, 0); }},
        {&kCatalogosGetAccReglas, [&] { api.getAccReglas(e); }},
        {&kCatalogosGetAulas, [&] { api.getAulas(e); }},
        {&kCatalogosGetPrerequisitosCurso, [&] { api.getPrerequisitosCurso(e, QString()); }},
        {&kCatalogosGetCertificaciones, [&] { api.getCertificaciones(e); }},
        {&kCatalogosGetTiposPoliza, [&] { api.getTiposPoliza(e); }},
        {&kCatalogosGetTPeriodos, [&] { api.getTPeriodos(e); }},
        {&kCatalogosGetProvCap, [&] { api.getProvCap(e); }},
        {&kCatalogosGrabaMaestros, [&] { api.grabaMaestros(e, OleVariant(), n); }},
        {&kCatalogosGetRSocial, [&] { api.getRSocial(e); }},
        {&kCatalogosGrabaMatrizCetifica, [&] { api.grabaMatrizCetifica(e, false, OleVariant(), n); }},
        {&kCatalogosGetMatrizCertifica, [&] { api.getMatrizCertifica(e, QString(), false); }},
        {&kCatalogosGetHistRev, [&] { api.getHistRev(e, QString()); }},
        {&kCatalogosGrabaCursos, [&] { api.grabaCursos(e, OleVariant(), OleVariant(), n, n2, v); }},
        {&kCatalogosGetReglasPrestamo, [&] { api.getReglasPrestamo(e); }},
        {&kCatalogosGetPrestamoPorRegla, [&] { api.getPrestamoPorRegla(e, 0); }},
        {&kCatalogosGetEstablecimientos, [&] { api.getEstablecimientos(e); }},
        {&kCatalogosGrabaEstablecimientos, [&] { api.grabaEstablecimientos(e, OleVariant(), n); }},
        {&kCatalogosGetTiposPension, [&] { api.getTiposPension(e); }},
        {&kCatalogosGetSeguroGastosMedicos, [&] { api.getSeguroGastosMedicos(e, v); }},
        {&kCatalogosGrabaVigencias, [&] { api.grabaVigencias(e, OleVariant(), n); }},
        {&kCatalogosGetCosteoCriterios, [&] { api.getCosteoCriterios(e); }},
        {&kCatalogosGetCosteoGrupos, [&] { api.getCosteoGrupos(e); }},
        {&kCatalogosGetCosteoCriteriosGrupos, [&] { api.getCosteoCriteriosGrupos(e); }},
        {&kCatalogosGetCosteoConceptosDisponibles,
         [&] { api.getCosteoConceptosDisponibles(e, QString(), 0); }},
        {&kCatalogosGetTablasAmortizacion, [&] { api.getTablasAmortizacion(e, v); }},
        {&kCatalogosGrabaCostosTablaAmort, [&] { api.grabaCostosTablaAmort(e, OleVariant(), n); }},
        {&kCatalogosGetConceptos, [&] { api.getConceptos(e); }},
        {&kCatalogosGetGruposConceptos, [&] { api.getGruposConceptos(e); }},
        {&kCatalogosGetTiposSAT, [&] { api.getTiposSAT(e); }},
        {&kCatalogosSetPrioridadConceptoNomina, [&] { api.setPrioridadConceptoNomina(e, 0, 0); }},
        {&kCatalogosGetConceptosBasico, [&] { api.getConceptosBasico(e); }},
        {&kCatalogosGetConceptoDetalle, [&] { api.getConceptoDetalle(e, 0); }},
        {&kCatalogosGetConceptosRedizaBasico, [&] { api.getConceptosRedizaBasico(e); }},
        {&kCatalogosGetConceptosSeguridadBasico, [&] { api.getConceptosSeguridadBasico(e); }},
        {&kCatalogosGetConceptoRedizaDetalle, [&] { api.getConceptoRedizaDetalle(e, 0); }},
        {&kCatalogosGetConceptoSeguridadDetalle, [&] { api.getConceptoSeguridadDetalle(e, 0); }},
        {&kCatalogosValidaConceptoCalculado, [&] { api.validaConceptoCalculado(e, 0); }},
        {&kCatalogosValidarCondicionEnConceptos, [&] { api.validarCondicionEnConceptos(e, QString()); }},
        {&kCatalogosGetIdentidades, [&] { api.getIdentidades(e); }},
        {&kCatalogosGetVistaIdentidades, [&] { api.getVistaIdentidades(e); }},
        {&kCatalogosGetIdentidadesExento, [&] { api.getIdentidadesExento(e); }},
        {&kCatalogosGetIdentidadesTimbrado, [&] { api.getIdentidadesTimbrado(e); }},
        {&kCatalogosGetIdentidadesLookup, [&] { api.getIdentidadesLookup(e, 0); }},
        {&kCatalogosGetSeccionesPerfil, [&] { api.getSeccionesPerfil(e); }},
        {&kCatalogosGetCamposPerfil, [&] { api.getCamposPerfil(e, QString()); }},
        {&kCatalogosGrabaSeccion, [&] { api.grabaSeccion(e, OleVariant(), n, n); }},
        {&kCatalogosGrabaCamposPerfil, [&] { api.grabaCamposPerfil(e, OleVariant(), n, n); }},
        {&kCatalogosCambiaOrden, [&] { api.cambiaOrden(e, 0, 0, 0, QString(), QString()); }},
        {&kCatalogosGetPerfilesPuesto, [&] { api.getPerfilesPuesto(e); }},
        {&kCatalogosGetPerfiles, [&] { api.getPerfiles(e, QString()); }},
        {&kCatalogosCopiarPerfil, [&] { api.copiarPerfil(e, QString(), QString()); }},
        {&kCatalogosGetDescPerfil, [&] { api.getDescPerfil(e, QString()); }},
        {&kCatalogosGrabaDescPerfil, [&] { api.grabaDescPerfil(e, OleVariant(), QString(), n, n); }},
        {&kCatalogosGetValPlantilla, [&] { api.getValPlantilla(e); }},
        {&kCatalogosGetValFactores, [&] { api.getValFactores(e, 0); }},
        {&kCatalogosGetValSubFactores, [&] { api.getValSubFactores(e, 0); }},
        {&kCatalogosGetValNiveles, [&] { api.getValNiveles(e, 0, 0); }},
        {&kCatalogosGrabaCamposVal, [&] { api.grabaCamposVal(e, 0, OleVariant(), n, n); }},
        {&kCatalogosGetValuaciones, [&] { api.getValuaciones(e, OleVariant()); }},
        {&kCatalogosAgregaValuacion, [&] { api.agregaValuacion(e, OleVariant(), n, n, 0); }},
        {&kCatalogosGrabaValuacion, [&] { api.grabaValuacion(e, OleVariant(), OleVariant(), n, n, n2, v); }},
        {&kCatalogosGetValPuntos, [&] { api.getValPuntos(e, 0); }},
        {&kCatalogosCopiaValuacion, [&] { api.copiaValuacion(e, OleVariant(), n); }},
        {&kCatalogosGetCompetencias, [&] { api.getCompetencias(e, v, v, v); }},
        {&kCatalogosGetCatPerfiles, [&] { api.getCatPerfiles(e, OleVariant(), v, v); }},
        {&kCatalogosGrabaCompetencias,
         [&] {
             // The widest save: four deltas, then the main count, three result packets and their
             // three counts. With n, n2, n3 and n4 no two counts alias, so a value written for one
             // data set cannot overwrite another's.
             api.grabaCompetencias(e, OleVariant(), OleVariant(), OleVariant(), OleVariant(), n, v, v2, v3,
                                   n2, n3, n4);
         }},
        {&kCatalogosGrabaCPerfiles, [&] { api.grabaCPerfiles(e, OleVariant(), OleVariant(), v, n, n2); }},
        {&kCatalogosGetMatrizPerfilComps, [&] { api.getMatrizPerfilComps(e); }},
        {&kCatalogosGrabaMatrizPerfComp, [&] { api.grabaMatrizPerfComp(e, OleVariant(), n); }},
    };
    // Created after the table, which is possible because building the closures sends nothing; the
    // calls start in the helpers below.
    ModuleTestServer server;
    server.expectFacadeReachesEveryOperation(ServerModule::Catalogos, catalogosOperations(), calls);
    // Runs over the same table to check that a save reporting refused rows without delivering them
    // is refused. CopiaValuacion is passed by name because its "Result" is an integer, as a later
    // test shows with 57, and so holds no rows to set against the count.
    server.expectSavesRefuseACountWithoutRows(ServerModule::Catalogos, calls,
                                              {QLatin1String("CopiaValuacion")});
    // Compares the list of operations with the count declared for the module, so that adding or
    // removing an operation in one place alone fails here. The cast avoids comparing a signed with
    // an unsigned number.
    EXPECT_EQ(int(catalogosOperations().size()), serverModuleInfo(ServerModule::Catalogos).operationCount);
}

// Every call here is answered with a reported failure. That is enough to examine the request,
// since the body has been sent by then, and it spares each case a reply of the right form. It also
// shows what a failed call does to the caller's variables.
TEST(APIClienteCatalogos, sendsEachRequestShape)
{
    const APIClienteCatalogos &api = APIClienteCatalogos::getSingleton();
    const OleVariant empresa = ModuleTestServer::empresa();
    const OleVariant delta = OleVariant::fromByteArray("ABC");
    // Starts at 5, not 0, so that the "5" in the GrabaMatriz and GrabaMaestros bodies can come
    // only from the caller's variable. It must still be 5 after the loop, or the later of those
    // two bodies would differ as well.
    int errorCount = 5;
    int errorKCCount = 3;
    int iFolio = 0;
    // A non-empty start value. The three copies below are passed as out variants, so finding them
    // empty afterwards proves that the facade cleared them, and the bodies prove that the old
    // bytes were not sent.
    OleVariant held = OleVariant::fromByteArray("viejo");
    OleVariant valor = held;
    OleVariant oHResult = held;
    OleVariant vigencias = held;
    // Kept apart from errorCount for the cases that expect "0". Since the refused calls leave it
    // unchanged, it can be reused from case to case.
    int zero = 0;
    int zeroH = 0;
    // Each body string is built when the array is initialised, but its call runs later in the
    // loop. The expected text therefore has to be written out with the values the variables hold
    // at call time; it does not follow them.
    const struct
    {
        // The operation's name on the server, which can differ from the C++ method in its first
        // letter: GetPuestos for getPuestos. It also labels the case in failure output.
        const char *resource;
        std::function<void()> call;
        std::string body;
    } cases[] = {
        {"GetPuestos", [&] { api.getPuestos(empresa); }, kCatalogosTestEmpresa + "}"},
        {"GetFestTurno", [&] { api.getFestTurno(empresa, QStringLiteral("Peña"), 2024); },
         kCatalogosTestEmpresa + R"(,"sTurnoFestivo":"Pe\u00F1a","iVigencia":"2024"})"},
        // An integer of -1 is a JSON string.
        {"GetPeriodos", [&] { api.getPeriodos(empresa, 2024, -1); },
         kCatalogosTestEmpresa + R"(,"iYear":"2024","iTipo":"-1"})"},
        // GetMatriz writes the Boolean before the code, GetMatrizCertifica the code first.
        {"GetMatriz", [&] { api.getMatriz(empresa, true, QStringLiteral("CU/01")); },
         kCatalogosTestEmpresa + R"(,"lCurso":true,"sCodigo":"CU\/01"})"},
        {"GetMatrizCertifica", [&] { api.getMatrizCertifica(empresa, QStringLiteral("C1"), false); },
         kCatalogosTestEmpresa + R"(,"sCodigo":"C1","lMatriz":false})"},
        {"GetHistRev", [&] { api.getHistRev(empresa, QString()); },
         kCatalogosTestEmpresa + R"(,"sCodigo":""})"},
        // An out integer goes out with the caller's value.
        {"GrabaMatriz", [&] { api.grabaMatriz(empresa, false, delta, errorCount); },
         kCatalogosTestEmpresa + R"(,"lCurso":false,"oDelta":)" + kCatalogosTestPacket +
             R"(,"ErrorCount":"5"})"},
        {"GrabaCatalogo", [&] { api.grabaCatalogo(empresa, 37, delta, zero); },
         kCatalogosTestEmpresa + R"(,"iCatalogo":"37","oDelta":)" + kCatalogosTestPacket +
             R"(,"ErrorCount":"0"})"},
        {"GrabaHerramientas",
         [&] { api.grabaHerramientas(empresa, OleVariant::null(), QStringLiteral("PU1"), zero); },
         kCatalogosTestEmpresa + R"(,"oDelta":)" + kCatalogosTestNull +
             R"(,"sCodigo":"PU1","ErrorCount":"0"})"},
        {"GrabaPercepFijas", [&] { api.grabaPercepFijas(empresa, delta, QStringLiteral("PU1"), zero); },
         kCatalogosTestEmpresa + R"(,"oDelta":)" + kCatalogosTestPacket +
             R"(,"sCodigo":"PU1","ErrorCount":"0"})"},
        // A zero date is the empty text.
        {"GetSesiones",
         [&] {
             // A start date without a time goes out as midnight with a Z suffix, so 31 January
             // 2024 becomes "2024-01-31T00:00:00.000Z". The two dates side by side show a set and
             // an unset one in the same request.
             api.getSesiones(empresa, QStringLiteral("CU1"), DateTime::encodeDate(2024, 1, 31), DateTime(),
                             12);
         },
         kCatalogosTestEmpresa +
             R"(,"sCodigo":"CU1","dFechaIni":"2024-01-31T00:00:00.000Z","dFechaFin":"","iFolio":"12"})"},
        // Two deltas, var counters with their values, the out variant empty.
        {"GrabaSesiones",
         [&] { api.grabaSesiones(empresa, OleVariant::null(), delta, iFolio, 1, zero, errorKCCount, valor); },
         kCatalogosTestEmpresa + R"(,"oDelta":)" + kCatalogosTestNull + R"(,"oKCDelta":)" +
             kCatalogosTestPacket +
             R"(,"iFolio":"0","iOperacion":"1","ErrorCount":"0","ErrorKCCount":"3","Valor":)" +
             kCatalogosTestEmpty + "}"},
        {"GrabaCursos", [&] { api.grabaCursos(empresa, delta, OleVariant::null(), zero, zeroH, oHResult); },
         kCatalogosTestEmpresa + R"(,"oDelta":)" + kCatalogosTestPacket + R"(,"oDeltaH":)" +
             kCatalogosTestNull + R"(,"ErrorCount":"0","ErrorCountH":"0","oHResult":)" + kCatalogosTestEmpty +
             "}"},
        {"GrabaMaestros", [&] { api.grabaMaestros(empresa, delta, errorCount); },
         kCatalogosTestEmpresa + R"(,"oDelta":)" + kCatalogosTestPacket + R"(,"ErrorCount":"5"})"},
        // The server's spelling, and "Delta".
        {"GrabaMatrizCetifica", [&] { api.grabaMatrizCetifica(empresa, true, delta, zero); },
         kCatalogosTestEmpresa + R"(,"lCertificacion":true,"Delta":)" + kCatalogosTestPacket +
             R"(,"ErrorCount":"0"})"},
        {"GrabaVigencias", [&] { api.grabaVigencias(empresa, delta, zero); },
         kCatalogosTestEmpresa + R"(,"Delta":)" + kCatalogosTestPacket + R"(,"ErrorCount":"0"})"},
        {"GetPrestamoPorRegla", [&] { api.getPrestamoPorRegla(empresa, 4); },
         kCatalogosTestEmpresa + R"(,"Codigo":"4"})"},
        {"GetSeguroGastosMedicos", [&] { api.getSeguroGastosMedicos(empresa, vigencias); },
         kCatalogosTestEmpresa + R"(,"Vigencias":)" + kCatalogosTestEmpty + "}"},
        {"GetCosteoConceptosDisponibles",
         [&] { api.getCosteoConceptosDisponibles(empresa, QStringLiteral("G1"), 2); },
         kCatalogosTestEmpresa + R"(,"Grupo":"G1","Criterio":"2"})"},
        {"SetPrioridadConceptoNomina", [&] { api.setPrioridadConceptoNomina(empresa, 3, 0); },
         kCatalogosTestEmpresa + R"(,"Tipo":"3","Numero":"0"})"},
        // The parameters iCodigo and Concepto go out under the server's names.
        {"ValidaConceptoCalculado", [&] { api.validaConceptoCalculado(empresa, 12); },
         kCatalogosTestEmpresa + R"(,"Codigo":"12"})"},
        {"GetIdentidadesLookup", [&] { api.getIdentidadesLookup(empresa, 7); },
         kCatalogosTestEmpresa + R"(,"iConcepto":"7"})"},
        {"ValidarCondicionEnConceptos",
         [&] { api.validarCondicionEnConceptos(empresa, QStringLiteral("Q1")); },
         kCatalogosTestEmpresa + R"(,"CodigoCondicion":"Q1"})"},
    };
    ModuleTestServer server;
    // Set once before the loop and in force for all its calls. The accented text also checks that
    // a message from the server reaches the exception undamaged.
    server.answer(ModuleTestServer::failureB(QStringLiteral("El catálogo no existe")));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.resource);
        try {
            c.call();
            // Reached only when the call returns normally. Without it a call that swallowed the
            // server's failure would skip the catch block and its checks unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const ServerError &e) {
            // Reported means that the server answered and refused the operation. A reply that
            // cannot be decoded has the kind BadReply, which a later test expects, so checking the
            // type of the exception alone would not tell them apart.
            EXPECT_EQ(e.kind(), ServerError::Kind::Reported);
            EXPECT_EQ(e.message(), QStringLiteral("El catálogo no existe"));
        }
        // Read after the exception, because the server keeps the last request it received. It has
        // to happen before the next case's call replaces that request.
        server.expectLastRequest(ServerModule::Catalogos, QLatin1String(c.resource), c.body);
        const std::string body = server.lastRequest().body;
        // Text must leave as pure ASCII, with other characters escaped. The cast matters where
        // char is signed: the UTF-8 byte 0xC3 would be -61 there, less than 128, and raw UTF-8
        // would pass the check.
        EXPECT_TRUE(std::all_of(body.begin(), body.end(), [](char ch) { return (unsigned char)ch < 128; }));
    }
    // A refused call changes no var or out integer; the out variants were cleared before it.
    EXPECT_EQ(errorCount, 5);
    // Was sent as "3" by GrabaSesiones, in the same request as a count of 0, so mixing up the two
    // counters would have shown in the body.
    EXPECT_EQ(errorKCCount, 3);
    EXPECT_EQ(iFolio, 0);
    EXPECT_TRUE(valor.isEmpty());
    EXPECT_TRUE(oHResult.isEmpty());
    EXPECT_TRUE(vigencias.isEmpty());
}

// Goes through the reply forms one after another with a single server, setting a new answer before
// each call or pair of checks. Variables are reused on purpose: a value left by an earlier step
// differs from the one expected next in several places, which shows that it was really
// overwritten.
TEST(APIClienteCatalogos, decodesEachReplyShape)
{
    const APIClienteCatalogos &api = APIClienteCatalogos::getSingleton();
    const OleVariant empresa = ModuleTestServer::empresa();
    ModuleTestServer server;

    // A data packet, null and empty.
    server.answer(ModuleTestServer::envelopeB(kCatalogosTestPacket));
    // The comparison covers the decoded bytes and the variant's type together, since the expected
    // side is a byte array variant too.
    EXPECT_EQ(api.getPuestos(empresa), OleVariant::fromByteArray("ABC"));
    server.answer(ModuleTestServer::envelopeB(kCatalogosTestNull));
    EXPECT_TRUE(api.getTurnos(empresa).isNull());
    server.answer(ModuleTestServer::envelopeB(kCatalogosTestEmpty));
    EXPECT_TRUE(api.getCursos(empresa).isEmpty());

    // A reconcile packet with the count of refused rows, as a string or a number.
    int errorCount = 0;
    // reconcileRechazoJson is the wire form and reconcileRechazo the bytes expected after
    // decoding. A positive count needs such a packet beside it, here 2 refused rows reported as
    // the string "2".
    server.answer(ModuleTestServer::envelopeB(R"({"ErrorCount":"2","Result":)" +
                                              ModuleTestServer::reconcileRechazoJson() + "}"));
    EXPECT_EQ(api.grabaCatalogo(empresa, 5, OleVariant::fromByteArray("d"), errorCount),
              OleVariant::fromByteArray(ModuleTestServer::reconcileRechazo()));
    EXPECT_EQ(errorCount, 2);
    server.answer(ModuleTestServer::envelopeB(R"({"ErrorCount":0,"Result":)" + kCatalogosTestNull + "}"));
    // A count of zero goes with a null packet and is a successful save. The variable still held 2
    // from the call before, so the 0 checked next was written by this reply, from a JSON number
    // this time.
    EXPECT_TRUE(api.grabaEstablecimientos(empresa, OleVariant(), errorCount).isNull());
    EXPECT_EQ(errorCount, 0);

    // The two-delta saves: each data set's count and packet.
    int iFolio = 0;
    // Starts at 9 so that the zero expected below must come from the reply and not from the
    // initial value.
    int errorKCCount = 9;
    OleVariant valor;
    // Mixes both number forms in one reply: "41" and "1" are strings while ErrorKCCount is a bare
    // 0. "Valor" belongs to the second data set and is null because that set has no refused row.
    server.answer(ModuleTestServer::envelopeB(R"({"iFolio":"41","ErrorCount":"1","ErrorKCCount":0,"Valor":)" +
                                              kCatalogosTestNull + R"(,"Result":)" +
                                              ModuleTestServer::reconcileRechazoJson() + "}"));
    EXPECT_EQ(
        api.grabaSesiones(empresa, OleVariant(), OleVariant(), iFolio, 1, errorCount, errorKCCount, valor),
        OleVariant::fromByteArray(ModuleTestServer::reconcileRechazo()));
    // The folio is a var parameter: 0 went in and 41 comes back, so a caller learns the number
    // from its own variable and not from the return value.
    EXPECT_EQ(iFolio, 41);
    EXPECT_EQ(errorCount, 1);
    EXPECT_EQ(errorKCCount, 0);
    EXPECT_TRUE(valor.isNull());

    int errorCountH = 0;
    OleVariant oHResult;
    // The reverse of the session save: the main data set has count 0 and a null "Result", while
    // the second has 3 refused rows in oHResult. A null return value alone therefore does not mean
    // that everything was stored; a caller has to look at errorCountH too.
    server.answer(ModuleTestServer::envelopeB(R"({"ErrorCount":"0","ErrorCountH":"3","oHResult":)" +
                                              ModuleTestServer::reconcileRechazoJson() + R"(,"Result":)" +
                                              kCatalogosTestNull + "}"));
    EXPECT_TRUE(
        api.grabaCursos(empresa, OleVariant(), OleVariant(), errorCount, errorCountH, oHResult).isNull());
    EXPECT_EQ(errorCount, 0);
    EXPECT_EQ(errorCountH, 3);
    EXPECT_EQ(oHResult, OleVariant::fromByteArray(ModuleTestServer::reconcileRechazo()));
    // The revisions' count with no refused row: nothing was stored.
    server.answer(ModuleTestServer::envelopeB(R"({"ErrorCount":"0","ErrorCountH":"3","oHResult":)" +
                                              kCatalogosTestNull + R"(,"Result":)" + kCatalogosTestNull +
                                              "}"));
    // Count 3 is the same as in the accepted reply before it, and only oHResult changed from a
    // packet to null. The call must throw, or the caller would be told of refused rows that it
    // cannot show.
    EXPECT_THROW(api.grabaCursos(empresa, OleVariant(), OleVariant(), errorCount, errorCountH, oHResult),
                 ServerError);

    // A packet in an out member beside the function's packet.
    OleVariant costos;
    // The two packets hold different bytes, "A" for Costos and "ABC" for the result, so that
    // exchanging them would fail both checks below.
    server.answer(ModuleTestServer::envelopeB(R"({"Costos":{"Content":"QQ==","tipo":"VarStream"},"Result":)" +
                                              kCatalogosTestPacket + "}"));
    EXPECT_EQ(api.getTablasAmortizacion(empresa, costos), OleVariant::fromByteArray("ABC"));
    EXPECT_EQ(costos, OleVariant::fromByteArray("A"));

    // Scalars: a JSON Boolean and a JSON string in the member "Result".
    server.answer(ModuleTestServer::envelopeB(R"({"Result":true})"));
    EXPECT_TRUE(api.validaConceptoCalculado(empresa, 12));
    server.answer(ModuleTestServer::envelopeB(R"({"Result":false})"));
    // Both Boolean values are tried, as a decoder that merely tested for the member's presence
    // would return true here as well.
    EXPECT_FALSE(api.validaConceptoCalculado(empresa, 12));
    server.answer(ModuleTestServer::envelopeB(R"({"Result":"   "})"));
    // Three blanks come back as three blanks: the text is neither trimmed nor taken as empty.
    EXPECT_EQ(api.validarCondicionEnConceptos(empresa, QStringLiteral("Q1")), QStringLiteral("   "));
    server.answer(ModuleTestServer::envelopeB(R"({"Result":"1=Sueldo, 2=Bono"})"));
    EXPECT_EQ(api.validarCondicionEnConceptos(empresa, QStringLiteral("Q1")),
              QStringLiteral("1=Sueldo, 2=Bono"));
}

// Each envelope is a success as far as the server is concerned, but its content does not fit the
// operation. The facade has to raise BadReply with a message naming the operation and the member,
// so that a badly formed answer is not mistaken for a default value.
TEST(APIClienteCatalogos, failsOnRepliesOfTheWrongForm)
{
    const APIClienteCatalogos &api = APIClienteCatalogos::getSingleton();
    const OleVariant empresa = ModuleTestServer::empresa();
    ModuleTestServer server;
    // Begins as an integer so that it differs both from the cleared state and from the packet
    // expected at the end.
    OleVariant vigencias = OleVariant(1);
    const struct
    {
        // The whole content of the envelope, not just the member "Result", so a case can leave a
        // member out. The string "true" and a null stand for the wrong type, the last two cases
        // for a missing member.
        std::string result;
        std::function<void()> call;
        // Source text in UTF-8 with accented letters, hence the conversion with fromUtf8 before it
        // is compared.
        const char *message;
    } cases[] = {
        {R"({"Result":"true"})", [&] { api.validaConceptoCalculado(empresa, 1); },
         "El miembro \"Result\" de la respuesta de ValidaConceptoCalculado no es válido: se esperaba un "
         "valor "
         "lógico (true o false)"},
        {R"({"Result":null})", [&] { api.validarCondicionEnConceptos(empresa, QString()); },
         "El miembro \"Result\" de la respuesta de ValidarCondicionEnConceptos no es válido: se esperaba un "
         "texto"},
        // Both the out packet and "Result" must be there.
        {R"({"Result":)" + kCatalogosTestPacket + "}",
         [&] { api.getSeguroGastosMedicos(empresa, vigencias); },
         "A la respuesta de GetSeguroGastosMedicos le falta el miembro \"Vigencias\""},
        {R"({"Vigencias":)" + kCatalogosTestPacket + "}",
         [&] { api.getSeguroGastosMedicos(empresa, vigencias); },
         "A la respuesta de GetSeguroGastosMedicos le falta el miembro \"Result\""},
    };
    // The order of the cases matters for the check after the loop. The third leaves vigencias
    // without a value from the reply, and the fourth fills it before failing on "Result"; with
    // these two exchanged, the final comparison would fail.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        server.answer(ModuleTestServer::envelopeB(c.result));
        try {
            c.call();
            ADD_FAILURE() << "no error";
        } catch (const ServerError &e) {
            EXPECT_EQ(e.kind(), ServerError::Kind::BadReply);
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
        }
    }
    // The member read before the failure keeps its new value.
    EXPECT_EQ(vigencias, OleVariant::fromByteArray("ABC"));
}

} // namespace cardo

namespace cardo {

// Continues the request checks for operations with several var integers, a variant as input, or
// many result packets. As before, a refusal is enough to see the body.
TEST(APIClienteCatalogos, sendsTheProfileValuationAndCompetencyShapes)
{
    const APIClienteCatalogos &api = APIClienteCatalogos::getSingleton();
    const OleVariant empresa = ModuleTestServer::empresa();
    const OleVariant delta = OleVariant::fromByteArray("ABC");
    int errorCount = 0;
    int iFolio = 12;
    // The three counts start at 1, 2 and 3, all different, so that the expected body pins each to
    // its own member: ErrorNiv "1", ErrorCur "2", ErrorRev "3". Equal values would hide an
    // exchange.
    int errorNiv = 1;
    int errorCur = 2;
    int errorRev = 3;
    // All five out variants start with the delta's bytes. Had one been sent as it stood, its
    // packet would appear in the body in the place of the empty form.
    OleVariant nivelesRes = delta;
    OleVariant cursosRes = delta;
    OleVariant revisionesRes = delta;
    OleVariant oRevisiones = delta;
    OleVariant oPtoGpoComp = delta;
    // The cases also contrast two integer forms: a plain integer parameter is written as a string,
    // like "36" for iCatalogo, whereas the variant OleVariant(2) of getCatPerfiles goes out as an
    // object with its content and its type.
    const struct
    {
        const char *resource;
        std::function<void()> call;
        std::string body;
    } cases[] = {
        // Both var integers go out with the caller's values.
        {"GrabaSeccion", [&] { api.grabaSeccion(empresa, delta, errorCount, iFolio); },
         kCatalogosTestEmpresa + R"(,"oDelta":)" + kCatalogosTestPacket +
             R"(,"ErrorCount":"0","iFolio":"12"})"},
        {"CambiaOrden", [&] { api.cambiaOrden(empresa, 36, 2, 1, QStringLiteral("SEC1"), QString()); },
         kCatalogosTestEmpresa +
             R"(,"iCatalogo":"36","iActual":"2","iNuevo":"1","sCodigo":"SEC1","sClasifi":""})"},
        {"GetPerfiles", [&] { api.getPerfiles(empresa, QString()); },
         kCatalogosTestEmpresa + R"(,"sPuesto":""})"},
        {"GetCatPerfiles", [&] { api.getCatPerfiles(empresa, OleVariant(2), oRevisiones, oPtoGpoComp); },
         kCatalogosTestEmpresa + R"(,"Tipo":{"Content":"2","tipo":"varInteger"},"oRevisiones":)" +
             kCatalogosTestEmpty + R"(,"oPtoGpoComp":)" + kCatalogosTestEmpty + "}"},
        // Changes in the levels only: null for the other three deltas.
        {"GrabaCompetencias",
         [&] {
             // The deltas go by position: main rows, levels, courses, revisions. Only the second
             // is filled, and the expected body has the packet under "Niveles" alone, which fixes
             // that order.
             api.grabaCompetencias(empresa, OleVariant::null(), delta, OleVariant::null(), OleVariant::null(),
                                   errorCount, nivelesRes, cursosRes, revisionesRes, errorNiv, errorCur,
                                   errorRev);
         },
         kCatalogosTestEmpresa + R"(,"Delta":)" + kCatalogosTestNull + R"(,"Niveles":)" +
             kCatalogosTestPacket + R"(,"Cursos":)" + kCatalogosTestNull + R"(,"Revisiones":)" +
             kCatalogosTestNull + R"(,"ErrorCount":"0","NivelesRes":)" + kCatalogosTestEmpty +
             R"(,"CursosRes":)" + kCatalogosTestEmpty + R"(,"RevisionesRes":)" + kCatalogosTestEmpty +
             R"(,"ErrorNiv":"1","ErrorCur":"2","ErrorRev":"3"})"},
    };
    ModuleTestServer server;
    server.answer(ModuleTestServer::failureB(QStringLiteral("El perfil no existe")));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.resource);
        // Checks just the exception's type; its kind and message are covered by the first request
        // test. A missing exception is reported by the macro, and the loop goes on to compare the
        // request.
        EXPECT_THROW(c.call(), ServerError);
        server.expectLastRequest(ServerModule::Catalogos, QLatin1String(c.resource), c.body);
    }
    // Sent as "12" and still 12 after the refusal, so a failed save assigns no folio.
    EXPECT_EQ(iFolio, 12);
    EXPECT_EQ(errorRev, 3);
    // Cleared before the request although the call failed: rows from an earlier save cannot be
    // taken for the outcome of this one.
    EXPECT_TRUE(nivelesRes.isEmpty());
    EXPECT_TRUE(oPtoGpoComp.isEmpty());
}

// Covers an operation whose "Result" is a number instead of a packet, and the save that reports on
// four data sets at once.
TEST(APIClienteCatalogos, decodesTheValuationAndCompetencyReplies)
{
    const APIClienteCatalogos &api = APIClienteCatalogos::getSingleton();
    const OleVariant empresa = ModuleTestServer::empresa();
    ModuleTestServer server;

    // An integer in "Result" after the members.
    int errorCount = 9;
    // The result follows the rule for plain integers, a JSON string holding the digits, so "57"
    // becomes the int 57.
    server.answer(ModuleTestServer::envelopeB(R"({"ErrorCount":"0","Result":"57"})"));
    EXPECT_EQ(api.copiaValuacion(empresa, OleVariant(), errorCount), 57);
    EXPECT_EQ(errorCount, 0);
    server.answer(
        ModuleTestServer::envelopeB(R"({"ErrorCount":"0","Result":{"Content":"57","tipo":"varInteger"}})"));
    // The same 57 wrapped as a variant object is refused: the declared return type decides which
    // form is accepted, and the decoder does not unwrap the other one.
    EXPECT_THROW(api.copiaValuacion(empresa, OleVariant(), errorCount), ServerError);

    // One count and one packet per data set; empty packets fill the caller's variables too.
    OleVariant nivelesRes = OleVariant(1);
    OleVariant cursosRes;
    OleVariant revisionesRes;
    int errorNiv = 0;
    int errorCur = 0;
    int errorRev = 0;
    // Only the levels have refused rows, 2 of them, so NivelesRes alone carries a packet. The
    // courses come back empty and the revisions null, both valid beside a count of zero.
    server.answer(ModuleTestServer::envelopeB(
        R"({"ErrorCount":"0","NivelesRes":)" + ModuleTestServer::reconcileRechazoJson() + R"(,"CursosRes":)" +
        kCatalogosTestEmpty + R"(,"RevisionesRes":)" + kCatalogosTestNull +
        R"(,"ErrorNiv":"2","ErrorCur":0,"ErrorRev":"0","Result":)" + kCatalogosTestNull + "}"));
    // The return value concerns the main rows alone and is null here even though two levels were
    // refused, so the outcome of the save has to be read from all four counts.
    EXPECT_TRUE(api.grabaCompetencias(empresa, OleVariant(), OleVariant(), OleVariant(), OleVariant(),
                                      errorCount, nivelesRes, cursosRes, revisionesRes, errorNiv, errorCur,
                                      errorRev)
                    .isNull());
    EXPECT_EQ(nivelesRes, OleVariant::fromByteArray(ModuleTestServer::reconcileRechazo()));
    EXPECT_TRUE(cursosRes.isEmpty());
    EXPECT_TRUE(revisionesRes.isNull());
    EXPECT_EQ(errorNiv, 2);
}

} // namespace cardo
