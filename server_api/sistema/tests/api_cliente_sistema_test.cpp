/*
 * Runs the APIClienteSistema singleton against a ModuleTestServer that gives canned replies, and
 * checks both directions: the resource and JSON body that calls post, and how replies become
 * return values, out parameters or a ServerError. A test sets the reply with answer, makes the
 * call and then inspects the results; one reply serves the calls after it until the next answer.
 * The problem handler and the settings source are set through global functions, so the test that
 * changes them also replaces them before it ends.
 */
#include "foundation/vela_params.h"
#include "server_api/codec/server_error.h"
#include "server_api/core/connection_retry.h"
#include "server_api/core/tests/module_test_server.h"
#include "server_api/sistema/api_cliente_sistema.h"
#include "server_api/sistema/sistema_operations.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace cardo {

static const std::string kSistemaTestEmpresa = ModuleTestServer::empresaObjectJson();
// The packet holds the bytes of "ABC" in Base64, which is why replies built from it are compared
// with OleVariant::fromByteArray("ABC").
static const std::string kSistemaTestPacket = R"({"Content":"QUJD","tipo":"VarStream"})";
// Empty and Null are two different values on the wire: an empty Content array with varEmpty,
// against an array holding the text NULL with varNull. The tests tell them apart with isEmpty and
// isNull.
static const std::string kSistemaTestEmpty = R"({"Content":[],"tipo":"varEmpty"})";
static const std::string kSistemaTestNull = R"({"Content":["NULL"],"tipo":"varNull"})";

// Removes the connection-problem handler that a test installed, however the test ends.
struct SistemaTestHandlerGuard
{
    explicit SistemaTestHandlerGuard(ConnectionProblemHandler handler)
    {
        setConnectionProblemHandler(std::move(handler));
    }
    // Installs an empty handler instead of the one that was there before, so guards do not nest:
    // the end of an inner one would also remove the outer handler.
    ~SistemaTestHandlerGuard() { setConnectionProblemHandler({}); }
    // A copy would clear the handler when it is destroyed, while the first guard is still in use.
    SistemaTestHandlerGuard(const SistemaTestHandlerGuard &) = delete;
    SistemaTestHandlerGuard &operator=(const SistemaTestHandlerGuard &) = delete;
};

static OleVariant sistemaTestParams()
{
    VelaParams params;
    params.addInteger(QStringLiteral("Empresa"), 5);
    return params.varValues();
}

static const std::string kSistemaTestParamsBare = R"({"0":{"key":"Empresa","tipoDato":"int","valor":"5"}})";
// Wraps the bare list as the Content of a variant object. It is built at program start, in order
// of definition within this source file, so the bare text has to stay above it.
static const std::string kSistemaTestParamsObject =
    R"({"Content":)" + kSistemaTestParamsBare + R"(,"tipo":"VelaParams"})";

TEST(SistemaOperations, listEveryOperationOnceUnderItsName)
{
    const auto operations = sistemaOperations();
    EXPECT_EQ(int(operations.size()), serverModuleInfo(ServerModule::Sistema).operationCount);
    std::set<QString> names;
    for (const ServerOperation &operation : operations) {
        SCOPED_TRACE(QString(operation.name).toStdString());
        EXPECT_TRUE(names.insert(QString(operation.name)).second);
        // A new set for each operation: a member name may return in another operation but not
        // twice in the same request.
        std::set<QString> members;
        for (const RequestMember &member : operation.members) {
            EXPECT_TRUE(members.insert(QString(member.name)).second);
        }
        // The resource equals the operation's name except in these two: one is all lower case, the
        // other lacks the leading Graba. A further exception needs its own branch, or the last
        // comparison fails.
        if (operation.name == QLatin1String("GetGruposSupervisores")) {
            EXPECT_EQ(operation.resource, QLatin1String("getgrupossupervisores"));
        } else if (operation.name == QLatin1String("GrabaUsuariosSuperSuper")) {
            EXPECT_EQ(operation.resource, QLatin1String("UsuariosSuperSuper"));
        } else {
            EXPECT_EQ(operation.resource, operation.name);
        }
    }
    // The confidentiality levels keep the digit in their resources.
    EXPECT_EQ(kSistemaGetNivel0.resource, QLatin1String("GetNivel0"));
    EXPECT_EQ(kSistemaGrabaNivel0.resource, QLatin1String("GrabaNivel0"));
}

// Every case is made to fail on purpose. The server reports an error to each request, so one
// canned reply suits functions with quite different results, and the request can still be checked
// after the exception. A failing call also has to leave integers as they were, which keeps the
// expected bodies valid from case to case: errorCount stays 4, so each row that sends it expects
// "4".
TEST(APIClienteSistema, sendsEachRequestShape)
{
    const APIClienteSistema &api = APIClienteSistema::getSingleton();
    const OleVariant empresa = ModuleTestServer::empresa();
    const OleVariant delta = OleVariant::fromByteArray("ABC");
    const OleVariant params = sistemaTestParams();
    const std::string e = kSistemaTestEmpresa;
    const std::string p = kSistemaTestPacket;
    // Each integer has a number of its own, so a body that mixed them up would show it: ErrorCount
    // "4" and ErrorCampos "6" in GrabaGruposAdic, Longitud "8" in GetUsuarios.
    int errorCount = 4;
    int errorCampos = 6;
    int longitud = 8;
    bool blockSistema = true;
    OleVariant held = OleVariant("lo que tenía");
    // Passed by reference as a value to send: the 7 goes out as a varInteger object and has to be
    // 7 still after the failed call.
    OleVariant disponibles = OleVariant(7);
    OleVariant asignados = OleVariant::null();
    OleVariant outVariant = OleVariant("anterior");
    QString mensaje = QStringLiteral("anterior");
    QString mensajeVar = QStringLiteral("hola");
    // The lambdas capture the locals above by reference and run only in the loop, so each sees
    // what the earlier cases left in them, not the values they had when the table was built.
    const struct
    {
        const char *resource;
        std::function<void()> call;
        std::string body;
    } cases[] = {
        // No parameters: the empty object.
        {"GetImpresoras", [&] { api.getImpresoras(); }, "{}"},
        {"GetNombresUsuarios", [&] { api.getNombresUsuarios(); }, "{}"},
        {"GetNuevoUsuario", [&] { api.getNuevoUsuario(); }, "{}"},
        {"ObtenIdBioMaximo", [&] { api.obtenIdBioMaximo(); }, "{}"},
        {"ExistenEspeciales", [&] { api.existenEspeciales(); }, "{}"},
        {"GetServer", [&] { api.getServer(); }, "{}"},
        // Integers as JSON strings, texts and Booleans as they are.
        {"GetGrupos", [&] { api.getGrupos(1); }, R"({"Grupo":"1"})"},
        {"GetEmpresas", [&] { api.getEmpresas(-1, 2); }, R"({"Tipo":"-1","GrupoActivo":"2"})"},
        {"GetAccesos", [&] { api.getAccesos(3, QStringLiteral("DEMO")); },
         R"({"iGrupo":"3","sCompany":"DEMO"})"},
        {"ConsultaActualizarBDs", [&] { api.consultaActualizarBDs(0); }, R"({"Tipo":"0"})"},
        {"GetBasesDatos",
         [&] { api.getBasesDatos(QStringLiteral("SRV"), QStringLiteral("sa"), QStringLiteral("cl\"ave")); },
         R"({"CM_DATOS":"SRV","CM_USRNAME":"sa","CM_PASSWRD":"cl\"ave"})"},
        {"GetBDFromDB_INFO", [&] { api.getBDFromDBInfo(QStringLiteral("PRU")); }, R"({"DB_CODIGO":"PRU"})"},
        {"ActualizaIdBio",
         [&] {
             api.actualizaIdBio(QStringLiteral("DEMO"), 10, 300, QStringLiteral("G1"), 0,
                                QStringLiteral("1"));
         },
         R"({"CodigoEmpresaLocal":"DEMO","Empleado":"10","Id":"300","Grupo":"G1","Invitador":"0","Confidencialidad":"1"})"},
        {"GrabaListaTermPorGrupo",
         [&] { api.grabaListaTermPorGrupo(QString(), 2, QStringLiteral("G1"), QString()); },
         R"({"Terminales":"","UsuarioTerminal":"2","Grupo":"G1","SinTerminales":""})"},
        {"EliminaHuellas", [&] { api.eliminaHuellas(QStringLiteral("DEMO"), 10, 0, 2, 1); },
         R"({"Empresa":"DEMO","Empleado":"10","Invitador":"0","Usuario":"2","Tipo":"1"})"},
        {"GetDBSize",
         [&] { api.getDBSize(QStringLiteral("Provider=SQLOLEDB.1;"), QStringLiteral("BD"), true); },
         R"({"Conn":"Provider=SQLOLEDB.1;","Database":"BD","bUsarConexion":true})"},
        {"SupervisoresRelacionadosGrupo", [&] { api.supervisoresRelacionadosGrupo(4, QString(), false); },
         R"({"iGrupo":"4","sCompany":"","bValidarUsSupervisores":false})"},
        {"GetRolesNotificacionEmail", [&] { api.getRolesNotificacionEmail(empresa, QStringLiteral("DEMO")); },
         R"({"Empresa":)" + e + R"(,"Folio":"DEMO"})"},
        {"GetNuevoGafete", [&] { api.getNuevoGafete(10, QStringLiteral("A1"), empresa); },
         R"({"iEmpleado":"10","sGafete":"A1","oEmpresa":)" + e + "}"},
        // Variants as variant objects in single-JSON mode.
        {"GetUsuarioSupervisores", [&] { api.getUsuarioSupervisores(empresa, 5); },
         R"({"Empresa":)" + e + R"(,"iUsuario":"5"})"},
        {"GetBitacora", [&] { api.getBitacora(empresa, params); },
         R"({"Empresa":)" + e + R"(,"Parametros":)" + kSistemaTestParamsObject + "}"},
        {"EnrolamientoMasivoGetLista", [&] { api.enrolamientoMasivoGetLista(empresa, params); },
         R"({"oEmpresa":)" + e + R"(,"oParametros":)" + kSistemaTestParamsObject + "}"},
        {"GetEmailEmpleadoColabora", [&] { api.getEmailEmpleadoColabora(empresa, params); },
         R"({"Empresa":)" + e + R"(,"Parametros":)" + kSistemaTestParamsObject + "}"},
        // Out integers and Booleans go out with the caller's values.
        {"GetUsuarios", [&] { api.getUsuarios(longitud, 1, blockSistema); },
         R"({"Longitud":"8","Grupo":"1","BlockSistema":true})"},
        {"GrabaEmpresas", [&] { api.grabaEmpresas(delta, errorCount); },
         R"({"oDelta":)" + p + R"(,"ErrorCount":"4"})"},
        // Member order follows the parameters.
        {"GrabaUsuarioSuscrip", [&] { api.grabaUsuarioSuscrip(empresa, delta, errorCount, 9); },
         R"({"Empresa":)" + e + R"(,"oDelta":)" + p + R"(,"ErrorCount":"4","Usuario":"9"})"},
        {"GrabaUsuarioAreas",
         [&] { api.grabaUsuarioAreas(empresa, 9, delta, errorCount, QStringLiteral("Áreas")); },
         R"({"Empresa":)" + e + R"(,"Usuario":"9","oDelta":)" + p +
             R"(,"ErrorCount":"4","sTexto":"\u00C1reas"})"},
        {"GrabaRoles",
         [&] { api.grabaRoles(QStringLiteral("ADM"), delta, OleVariant::null(), OleVariant(), errorCount); },
         R"({"Rol":"ADM","Delta":)" + p + R"(,"Usuarios":)" + kSistemaTestNull + R"(,"Modelos":)" +
             kSistemaTestEmpty + R"(,"ErrorCount":"4"})"},
        {"GrabaTareaUsuario", [&] { api.grabaTareaUsuario(delta, errorCount, 12); },
         R"({"oDelta":)" + p + R"(,"ErrorCount":"4","Folio":"12"})"},
        {"GrabaUsuarioCCosto",
         [&] {
             api.grabaUsuarioCCosto(empresa, delta, errorCount, 9, QStringLiteral("t"),
                                    QStringLiteral("Centro"));
         },
         R"({"Empresa":)" + e + R"(,"oDelta":)" + p +
             R"(,"ErrorCount":"4","iUsuario":"9","sTexto":"t","sNombreCosteo":"Centro"})"},
        {"PrendeDerechosEntidades",
         [&] { api.prendeDerechosEntidades(QStringLiteral("DEMO"), empresa, false, true, errorCount); },
         R"({"Empresas":"DEMO","Destino":)" + e +
             R"(,"Bitacora":false,"SoloEntidadesNuevas":true,"ErrorCount":"4"})"},
        {"BorrarUsuarioRolCalendario",
         [&] { api.borrarUsuarioRolCalendario(empresa, 12, 3, QStringLiteral("R1"), 1, errorCount); },
         R"({"Empresa":)" + e +
             R"(,"Folio":"12","iUsCodigo":"3","sRoCodigo":"R1","iTipoOperacion":"1","iErrorCount":"4"})"},
        {"ImportarEnrolamientoMasivoGetASCII",
         [&] { api.importarEnrolamientoMasivoGetASCII(empresa, params, delta, errorCount, false); },
         R"({"oEmpresa":)" + e + R"(,"Parametros":)" + kSistemaTestParamsObject + R"(,"ListaASCII":)" + p +
             R"(,"ErrorCount":"4","LoginAD":false})"},
        // Out variants and texts go out empty; var ones with the caller's values.
        {"ActualizaNumeroTarjeta", [&] { api.actualizaNumeroTarjeta(held); },
         R"({"Bitacora":)" + kSistemaTestEmpty + "}"},
        {"GetUsuariosRol", [&] { api.getUsuariosRol(QStringLiteral("ADM"), held); },
         R"({"Rol":"ADM","Modelos":)" + kSistemaTestEmpty + "}"},
        {"GrabaGruposAdic",
         [&] { api.grabaGruposAdic(empresa, delta, OleVariant(), errorCount, errorCampos, held); },
         R"({"Empresa":)" + e + R"(,"oDelta":)" + p + R"(,"oDeltaCampos":)" + kSistemaTestEmpty +
             R"(,"ErrorCount":"4","ErrorCampos":"6","CamposResult":)" + kSistemaTestEmpty + "}"},
        {"GetGlobalLstDispositivos", [&] { api.getGlobalLstDispositivos(empresa, disponibles, asignados); },
         R"({"Empresa":)" + e + R"(,"Disponibles":{"Content":"7","tipo":"varInteger"},"Asignados":)" +
             kSistemaTestNull + "}"},
        {"GrabaConfigCafeteria",
         [&] {
             // Own counters for this row, 0 and 2, so that ErrorCount and ErrorCalendCount can be
             // told apart in the body. The two packets differ likewise: Null for oDelta, the
             // stream for oCalend.
             int sinCambios = 0;
             int cambiosCalendario = 2;
             api.grabaConfigCafeteria(empresa, OleVariant::null(), delta, sinCambios, cambiosCalendario,
                                      outVariant);
         },
         R"({"Empresa":)" + e + R"(,"oDelta":)" + kSistemaTestNull + R"(,"oCalend":)" + p +
             R"(,"ErrorCount":"0","ErrorCalendCount":"2","Valor":)" + kSistemaTestEmpty + "}"},
        {"ValidarBDEmpleados",
         [&] { api.validarBDEmpleados(QStringLiteral("DEMO"), QStringLiteral("SRV.BD"), mensaje); },
         R"({"Codigo":"DEMO","Ubicacion":"SRV.BD","Mensaje":""})"},
        {"AgregarSolicitudEnvioProgramado",
         [&] { api.agregarSolicitudEnvioProgramado(12, 0, QStringLiteral("Nómina"), mensaje); },
         R"({"Folio":"12","Reporte":"0","Nombre":"N\u00F3mina","Mensaje":""})"},
        {"CancelarEnvio", [&] { api.cancelarEnvio(12, mensajeVar); }, R"({"Folio":"12","Mensaje":"hola"})"},
        {"EjecutaMotorPatch", [&] { api.ejecutaMotorPatch(held); },
         R"({"Parametros":)" + kSistemaTestEmpty + "}"},
        // Members that depart from the parameters.
        {"getgrupossupervisores", [&] { api.getGruposSupervisores(2, QStringLiteral("DEMO")); },
         R"({"Grupo":"2","CodigoEmpresa":"DEMO"})"},
        {"UsuariosSuperSuper",
         [&] { api.grabaUsuariosSuperSuper(empresa, delta, errorCount, 9, QStringLiteral("t")); },
         R"({"Empresa":)" + e + R"(,"oDelta":)" + p + R"(,"iUsuario":"9","sTexto":"t"})"},
        {"GrabaCasosPrueba", [&] { api.grabaCasosPrueba(empresa, delta, errorCount); },
         R"({"Empresa":)" + e + R"(,"oDelta":)" + p + "}"},
        {"GetSistListEstaciones", [&] { api.getSistListEstaciones(OleVariant(true)); }, R"({"Filtro":true})"},
        {"EnrolamientoUsuarioSuperMasivoGetLista",
         [&] { api.enrolamientoUsuarioSuperMasivoGetLista(empresa, params); },
         R"({"Empresa":)" + ModuleTestServer::empresaArrayJson() + R"(,"Parametros":)" +
             kSistemaTestParamsBare + "}"},
        {"EnrolamientoUsuarioSuperMasivo", [&] { api.enrolamientoUsuarioSuperMasivo(empresa, params); },
         R"({"Empresa":)" + ModuleTestServer::empresaArrayJson() + R"(,"Parametros":)" +
             kSistemaTestParamsBare + "}"},
        {"ValidarEmailEmpresarialBidireccional",
         [&] { api.validarEmailEmpresarialBidireccional(empresa, params); },
         R"({"Empresa":)" + ModuleTestServer::empresaArrayJson() + R"(,"Parametros":)" +
             kSistemaTestParamsBare + "}"},
        {"GetUsuariosSupervisor", [&] { api.getUsuariosSupervisor(longitud, 2, blockSistema, empresa); },
         R"({"Grupo":"2","Empresa":)" + ModuleTestServer::empresaArrayJson() + "}"},
    };
    ModuleTestServer server;
    // Set once for the whole loop. The text comes back as the message of a ServerError of kind
    // Reported, which tells an error sent by the server from a BadReply raised while decoding.
    server.answer(ModuleTestServer::failureB(QStringLiteral("Usuario sin derechos")));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.resource);
        try {
            c.call();
            ADD_FAILURE() << "no error";
        } catch (const ServerError &e) {
            EXPECT_EQ(e.kind(), ServerError::Kind::Reported);
            EXPECT_EQ(e.message(), QStringLiteral("Usuario sin derechos"));
        }
        // Checked after the catch block, since the request was posted before the failure came
        // back. It has to stay inside the loop: the next call would replace the last request.
        server.expectLastRequest(ServerModule::Sistema, QLatin1String(c.resource), c.body);
    }
    // A failed call changes no var or out integer; the out variants and texts were cleared.
    EXPECT_EQ(errorCount, 4);
    EXPECT_EQ(errorCampos, 6);
    EXPECT_EQ(longitud, 8);
    EXPECT_TRUE(blockSistema);
    EXPECT_TRUE(held.isEmpty());
    EXPECT_TRUE(outVariant.isEmpty());
    EXPECT_TRUE(mensaje.isEmpty());
    EXPECT_EQ(mensajeVar, QStringLiteral("hola"));
    EXPECT_EQ(disponibles, OleVariant(7));
}

// Shows where a function value may sit in a reply: as the whole "Result" object of the envelope,
// or in an inner "Result" beside the out parameters. Out variables usually start from other values
// than the reply brings, so that a match proves they were read.
TEST(APIClienteSistema, decodesValuesAndOutParameters)
{
    const APIClienteSistema &api = APIClienteSistema::getSingleton();
    const OleVariant empresa = ModuleTestServer::empresa();
    const OleVariant abc = OleVariant::fromByteArray("ABC");
    ModuleTestServer server;

    // The whole "Result" object is the function value.
    server.answer(ModuleTestServer::envelopeB(kSistemaTestPacket));
    EXPECT_EQ(api.getEmpresas(1, 1), abc);
    server.answer(ModuleTestServer::envelopeB(kSistemaTestPacket));
    EXPECT_EQ(api.getNombresUsuarios(), abc);
    EXPECT_EQ(api.getDataLogSize(QString(), QStringLiteral("BD"), false), abc);

    // A count, then the reconcile packet.
    int errorCount = 9;
    server.answer(ModuleTestServer::envelopeB(R"({"ErrorCount":0,"Result":)" + kSistemaTestNull + "}"));
    // The count starts at 9 and the reply says 0, so the 0 below can only come from the reply. The
    // inner "Result" must arrive as null and not as empty.
    EXPECT_TRUE(api.grabaGrupos(abc, 1, errorCount).isNull());
    EXPECT_EQ(errorCount, 0);

    // Out parameters in parameter order, then "Result".
    int longitud = 0;
    bool blockSistema = true;
    server.answer(ModuleTestServer::envelopeB(R"({"Longitud":"8","BlockSistema":false,"Result":)" +
                                              kSistemaTestPacket + "}"));
    // Longitud arrives as a string and BlockSistema as a JSON Boolean. The variables start at 0
    // and true, so 8 and false prove that both were read.
    EXPECT_EQ(api.getUsuarios(longitud, 1, blockSistema), abc);
    EXPECT_EQ(longitud, 8);
    EXPECT_FALSE(blockSistema);

    int errorCampos = 0;
    OleVariant camposResult;
    // One count is a string and the other a number, and both must be read: "1" gives 1 and 2 gives
    // 2. CamposResult and "Result" carry the same packet, checked once as the out variant and once
    // as the function value.
    server.answer(ModuleTestServer::envelopeB(R"({"ErrorCount":"1","ErrorCampos":2,"CamposResult":)" +
                                              ModuleTestServer::reconcileRechazoJson() + R"(,"Result":)" +
                                              ModuleTestServer::reconcileRechazoJson() + "}"));
    EXPECT_EQ(api.grabaGruposAdic(empresa, abc, abc, errorCount, errorCampos, camposResult),
              OleVariant::fromByteArray(ModuleTestServer::reconcileRechazo()));
    EXPECT_EQ(errorCount, 1);
    EXPECT_EQ(errorCampos, 2);
    EXPECT_EQ(camposResult, OleVariant::fromByteArray(ModuleTestServer::reconcileRechazo()));

    OleVariant disponibles;
    OleVariant asignados;
    server.answer(
        ModuleTestServer::envelopeB(R"({"Disponibles":{"Content":"QQ==","tipo":"VarStream"},"Asignados":)" +
                                    kSistemaTestNull + R"(,"Result":)" + kSistemaTestEmpty + "}"));
    EXPECT_TRUE(api.getGlobalLstDispositivos(empresa, disponibles, asignados).isEmpty());
    EXPECT_EQ(disponibles, OleVariant::fromByteArray("A"));
    EXPECT_TRUE(asignados.isNull());

    // The inner "Result" of an operation without out parameters.
    server.answer(ModuleTestServer::envelopeB(R"({"Result":)" + kSistemaTestPacket + "}"));
    EXPECT_EQ(api.obtenerDatasetReporte(empresa, 10), abc);

    // Nothing is read: any object serves.
    server.answer(ModuleTestServer::envelopeB(R"({"otro":1})"));
    EXPECT_NO_THROW(api.actualizaUsuariosEmpresa(empresa, abc));
    EXPECT_NO_THROW(api.insertaHuella(sistemaTestParams()));

    // Procedures read only their out member.
    int iErrorCount = 5;
    // The count is called iErrorCount here and comes as the text "0"; the variable goes from 5 to
    // 0 although no "Result" is present.
    server.answer(ModuleTestServer::envelopeB(R"({"iErrorCount":"0"})"));
    api.borrarUsuarioRolCalendario(empresa, 12, 3, QString(), 1, iErrorCount);
    EXPECT_EQ(iErrorCount, 0);
    QString mensaje = QStringLiteral("antes");
    server.answer(ModuleTestServer::envelopeB(R"({"Mensaje":"Solicitud agregada"})"));
    api.agregarSolicitudEnvioProgramado(12, 3, QStringLiteral("N"), mensaje);
    EXPECT_EQ(mensaje, QStringLiteral("Solicitud agregada"));

    // Written without a counter, read back with one: the packet first, then the count.
    errorCount = 7;
    server.answer(ModuleTestServer::envelopeB(R"({"Result":)" + ModuleTestServer::reconcileRechazoJson() +
                                              R"(,"ErrorCount":"3"})"));
    EXPECT_EQ(api.grabaUsuariosSuperSuper(empresa, abc, errorCount, 1, QString()),
              OleVariant::fromByteArray(ModuleTestServer::reconcileRechazo()));
    EXPECT_EQ(errorCount, 3);
    EXPECT_EQ(api.grabaEscenarios(empresa, abc, errorCount),
              OleVariant::fromByteArray(ModuleTestServer::reconcileRechazo()));
    EXPECT_EQ(errorCount, 3);

    // A counter that is sent and not read back.
    errorCount = 7;
    server.answer(ModuleTestServer::envelopeB(kSistemaTestPacket));
    // The reply is the bare packet and holds no ErrorCount, so a function that looked for one
    // would throw instead of leaving the 7.
    EXPECT_EQ(api.grabaUsuarioCCosto(empresa, abc, errorCount, 1, QString(), QString()), abc);
    EXPECT_EQ(errorCount, 7);
}

TEST(APIClienteSistema, decodesScalarResults)
{
    const APIClienteSistema &api = APIClienteSistema::getSingleton();
    const OleVariant empresa = ModuleTestServer::empresa();
    ModuleTestServer server;

    // Numbers: a JSON number or a string of digits.
    server.answer(ModuleTestServer::envelopeB(R"({"Result":12})"));
    EXPECT_EQ(api.getNuevoUsuario(), 12);
    server.answer(ModuleTestServer::envelopeB(R"({"Result":"77"})"));
    EXPECT_EQ(api.obtenIdBioMaximo(), 77);
    EXPECT_EQ(api.cantidadHuellaRegistrada(empresa, 1, 2, 3), 77);

    // Flags, plain and in a variant.
    server.answer(ModuleTestServer::envelopeB(R"({"Result":false})"));
    EXPECT_FALSE(api.existeEmpleadoEnGrupo(QStringLiteral("G1")));
    // These two functions return a variant, so the expected value is a variant holding false,
    // while existeEmpleadoEnGrupo gives a plain bool from the same reply.
    EXPECT_EQ(api.backupDB(QString(), QString(), QString(), QString()), OleVariant(false));
    EXPECT_EQ(api.grabaBaseAdicionales(empresa, 2), OleVariant(false));
    server.answer(ModuleTestServer::envelopeB(R"({"Result":true})"));
    EXPECT_TRUE(api.existeBDDBInfo(QStringLiteral("PRU")));
    EXPECT_TRUE(api.crearEstructuraBD(sistemaTestParams()));

    // Texts; the text of any scalar serves.
    server.answer(ModuleTestServer::envelopeB(R"({"Result":"SRV01"})"));
    EXPECT_EQ(api.getServer(), QStringLiteral("SRV01"));
    EXPECT_EQ(api.getDBSize(QString(), QString(), true), OleVariant("SRV01"));
    server.answer(ModuleTestServer::envelopeB(R"({"Result":""})"));
    // An empty text is a valid result and not a missing one: the call returns an empty string
    // without throwing.
    EXPECT_EQ(api.getBDFromDBInfo(QStringLiteral("PRU")), QString());
    server.answer(ModuleTestServer::envelopeB(R"({"Result":1024})"));
    EXPECT_EQ(api.getNuevoGafete(1, QString(), empresa), QStringLiteral("1024"));

    // A text out parameter before a flag.
    QString mensaje;
    server.answer(ModuleTestServer::envelopeB(R"({"Mensaje":"Sin acceso","Result":false})"));
    // A false flag is an answer and not an error: the call returns normally and the caller gets
    // the message with it.
    EXPECT_FALSE(api.conectarseServidor(QStringLiteral("Provider=SQLOLEDB.1;"), mensaje));
    EXPECT_EQ(mensaje, QStringLiteral("Sin acceso"));
    server.answer(ModuleTestServer::envelopeB(R"({"Mensaje":"Válida","Result":true})"));
    EXPECT_EQ(api.validarBDEmpleados(QStringLiteral("DEMO"), QStringLiteral("SRV.BD"), mensaje),
              OleVariant(true));
    EXPECT_EQ(mensaje, QStringLiteral("Válida"));

    // The patch engine replaces the parameters whatever the outcome.
    OleVariant parametros = OleVariant(1);
    server.answer(
        ModuleTestServer::envelopeB(R"({"Parametros":)" + kSistemaTestParamsObject + R"(,"Result":false})"));
    // The variant starts as the integer 1 and ends as the decoded list even though the function
    // returns false.
    EXPECT_FALSE(api.ejecutaMotorPatch(parametros));
    EXPECT_EQ(parametros, sistemaTestParams());
}

// Replies whose envelope can be read but whose content cannot. Besides the error, the test checks
// the out variables: those read before the failing member have their new value, the others keep
// the old one. The order of reading is thus part of what callers see, and changing it in a
// function breaks these checks.
TEST(APIClienteSistema, failsOnScalarsOfTheWrongKind)
{
    const APIClienteSistema &api = APIClienteSistema::getSingleton();
    const OleVariant empresa = ModuleTestServer::empresa();
    ModuleTestServer server;
    // Takes the call as a function so that it runs inside the try block, and compares the whole
    // message, which must name both the operation and the member. Calls checked by EXPECT_THROW
    // alone leave the wording open.
    const auto expectBadReply = [](const std::function<void()> &call, const QString &message) {
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const ServerError &e) {
            EXPECT_EQ(e.kind(), ServerError::Kind::BadReply);
            EXPECT_EQ(e.message(), message);
        }
    };

    // A "Result" that is a bare number is no object.
    server.answer(ModuleTestServer::envelopeB("12"));
    EXPECT_THROW(api.getNuevoUsuario(), ServerError);

    // Flags must be JSON Booleans.
    server.answer(ModuleTestServer::envelopeB(R"({"Result":"true"})"));
    // The text "true" in quotes is refused here, whereas getUsuariosSupervisor accepts it. Reading
    // these flags with that looser reader would make this test fail.
    expectBadReply([&] { api.existeBDDBInfo(QStringLiteral("PRU")); },
                   QStringLiteral("El miembro \"Result\" de la respuesta de ExisteBD_DBINFO no es válido: se "
                                  "esperaba un valor lógico (true o false)"));
    expectBadReply(
        [&] { api.backupDB(QString(), QString(), QString(), QString()); },
        QStringLiteral("El miembro \"Result\" de la respuesta de BackupDB no es válido: se esperaba "
                       "un valor lógico (true o false)"));
    int longitud = 0;
    bool blockSistema = false;
    server.answer(ModuleTestServer::envelopeB(R"({"Longitud":"6","BlockSistema":"true","Result":)" +
                                              kSistemaTestEmpty + "}"));
    // Longitud is read first and goes from 0 to 6; then the quoted "true" fails as a flag, so
    // blockSistema keeps its false.
    EXPECT_THROW(api.getUsuarios(longitud, 1, blockSistema), ServerError);
    EXPECT_EQ(longitud, 6);
    EXPECT_FALSE(blockSistema);

    // The parameters read before a failing flag keep their new value.
    OleVariant parametros = OleVariant(1);
    server.answer(
        ModuleTestServer::envelopeB(R"({"Parametros":)" + kSistemaTestParamsObject + R"(,"Result":"true"})"));
    EXPECT_THROW(api.ejecutaMotorPatch(parametros), ServerError);
    EXPECT_EQ(parametros, sistemaTestParams());

    // A count that is no integer; a text that is no scalar.
    int errorCount = 5;
    server.answer(ModuleTestServer::envelopeB(R"({"ErrorCount":"x","Result":)" + kSistemaTestEmpty + "}"));
    // "x" is no integer, and the count is not assigned when it cannot be converted, so the
    // caller's 5 survives.
    EXPECT_THROW(api.importarTablaCSVGetASCII(empresa, OleVariant(), OleVariant(), errorCount), ServerError);
    EXPECT_EQ(errorCount, 5);
    server.answer(ModuleTestServer::envelopeB(R"({"Result":null})"));
    // A text may come from a string, a number or a Boolean. JSON null is present but none of
    // these, so the message is about the wrong kind and not about a missing member.
    expectBadReply([&] { api.getSQLUserName(); },
                   QStringLiteral("El miembro \"Result\" de la respuesta de GetSQLUserName no es válido: se "
                                  "esperaba un texto"));

    // The packet is read before the count, so a missing count leaves the caller's.
    server.answer(ModuleTestServer::envelopeB(R"({"Result":)" + kSistemaTestPacket + "}"));
    // The operation is named GrabaUsuariosSuperSuper in the message, although its resource is
    // UsuariosSuperSuper: errors use the name, requests the resource.
    expectBadReply(
        [&] { api.grabaUsuariosSuperSuper(empresa, OleVariant(), errorCount, 1, QString()); },
        QStringLiteral("A la respuesta de GrabaUsuariosSuperSuper le falta el miembro \"ErrorCount\""));
    EXPECT_EQ(errorCount, 5);
}

// The business-email operations send and receive the list without the variant object around it.
// Their requests also carry Empresa in its array form instead of as an object.
TEST(APIClienteSistema, exchangesBareParameterListsForTheBusinessEmail)
{
    const APIClienteSistema &api = APIClienteSistema::getSingleton();
    const OleVariant empresa = ModuleTestServer::empresa();
    ModuleTestServer server;
    // The keys "0" and "1" give the positions in the list. tipoDato decides the type of the value,
    // so the text "True" becomes a Boolean while "Correo en uso" stays a text. The name ERRROR has
    // to come through exactly as sent.
    server.answer(ModuleTestServer::envelopeB(
        R"({"0":{"key":"ERRROR","tipoDato":"boolean","valor":"True"},"1":{"key":"MENSAJE","tipoDato":"string","valor":"Correo en uso"}})"));
    VelaParams answer;
    answer.setVarValues(api.guardarEmailEmpresarialBidireccional(empresa, sistemaTestParams()));
    // An ASSERT and not an EXPECT, because at(0) and at(1) below need two entries.
    ASSERT_EQ(answer.count(), 2);
    EXPECT_EQ(answer.at(0).name, QStringLiteral("ERRROR"));
    EXPECT_EQ(answer.at(0).value, OleVariant(true));
    EXPECT_EQ(answer.at(1).value, OleVariant("Correo en uso"));
    server.expectLastRequest(ServerModule::Sistema, QLatin1String("GuardarEmailEmpresarialBidireccional"),
                             R"({"Empresa":)" + ModuleTestServer::empresaArrayJson() + R"(,"Parametros":)" +
                                 kSistemaTestParamsBare + "}");

    // The ordinary form: a variant object holding the list.
    server.answer(ModuleTestServer::envelopeB(kSistemaTestParamsObject));
    EXPECT_EQ(api.getEmailEmpleadoColabora(empresa, sistemaTestParams()), sistemaTestParams());

    // An answer that is no parameter list.
    server.answer(ModuleTestServer::envelopeB(R"({"0":{"key":"X"}})"));
    // The entry has a key but neither tipoDato nor valor, which is enough for the whole reply to
    // be refused.
    EXPECT_THROW(api.validarEmailEmpresarialBidireccional(empresa, sistemaTestParams()), ServerError);
}

// getUsuariosSupervisor reads its reply less strictly than getUsuarios does: the flag may be a
// quoted text in any letter case. Its "Result" is a bare array instead of a variant object.
TEST(APIClienteSistema, readsTheSupervisorUsersByText)
{
    const APIClienteSistema &api = APIClienteSistema::getSingleton();
    const OleVariant empresa = ModuleTestServer::empresa();
    ModuleTestServer server;
    int longitud = 0;
    bool blockSistema = false;
    const struct
    {
        const char *reply;
        int longitud;
        bool blockSistema;
        // One Base64 text gives the packet, the single text NULL gives a null variant, and an
        // empty array gives an empty variant.
        OleVariant result;
    } cases[] = {
        {R"({"Longitud":"8","BlockSistema":"TRUE","Result":["QUJD"]})", 8, true,
         OleVariant::fromByteArray("ABC")},
        {R"({"Longitud":6,"BlockSistema":false,"Result":["NULL"]})", 6, false, OleVariant::null()},
        {R"({"Longitud":"4","BlockSistema":"False","Result":[]})", 4, false, OleVariant()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.reply);
        server.answer(ModuleTestServer::envelopeB(c.reply));
        EXPECT_EQ(api.getUsuariosSupervisor(longitud, 2, blockSistema, empresa), c.result);
        // The expected lengths 8, 6 and 4 all differ, so a value left over from the row before
        // cannot pass.
        EXPECT_EQ(longitud, c.longitud);
        EXPECT_EQ(blockSistema, c.blockSistema);
    }
    // A variant object is no array; without a handler the failure reaches the caller.
    server.answer(ModuleTestServer::envelopeB(R"({"Longitud":"8","BlockSistema":true,"Result":)" +
                                              kSistemaTestPacket + "}"));
    try {
        api.getUsuariosSupervisor(longitud, 2, blockSistema, empresa);
        ADD_FAILURE() << "no error";
    } catch (const ServerError &e) {
        EXPECT_EQ(e.kind(), ServerError::Kind::BadReply);
        EXPECT_EQ(e.message(),
                  QStringLiteral("El miembro \"Result\" de la respuesta de GetUsuariosSupervisor no es "
                                 "válido: se esperaba un arreglo"));
    }
    server.answer(ModuleTestServer::envelopeB(R"({"Longitud":"8","BlockSistema":"si","Result":[]})"));
    // The looser flag reader still has limits: "si" is neither true nor false in any letter case.
    EXPECT_THROW(api.getUsuariosSupervisor(longitud, 2, blockSistema, empresa), ServerError);
}

// Follows one operation through the handler that decides whether to try again. The first part
// makes the address fail before anything is posted, the second lets the server's reply fail twice,
// and the last shows that getGrupos fails directly with the handler in place. The parts share the
// out variables and the server's request list, so later numbers build on earlier ones.
TEST(APIClienteSistema, retriesTheSupervisorUsersWhileTheUserAsks)
{
    const APIClienteSistema &api = APIClienteSistema::getSingleton();
    const OleVariant empresa = ModuleTestServer::empresa();
    ModuleTestServer server;
    const std::string body = R"({"Grupo":"2","Empresa":)" + ModuleTestServer::empresaArrayJson() + "}";
    QStringList shown;
    // A queue of answers for the handler. Each step must put in as many as it expects problems,
    // because front needs a vector that is not empty.
    std::vector<ConnectionProblemAnswer> answers;
    // Declared after shown and answers, which the handler uses by reference: locals are destroyed
    // in reverse order, so the handler is removed while both still exist.
    SistemaTestHandlerGuard guard([&](const Error &error) {
        shown.append(error.message());
        const ConnectionProblemAnswer answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    });
    int longitud = 0;
    bool blockSistema = false;

    // An address that is no http URL shows the fixed text; corrected meanwhile, the retry reaches
    // the server.
    int settingsRead = 0;
    const RestSettings good = server.settings();
    setRestSettingsSource([&settingsRead, good] {
        RestSettings settings = good;
        // The comparison uses the count before the increment: 0 on the first read gives the ftp
        // address, and 1 or more on later reads gives the good one. The retry works only if the
        // settings are read again for it.
        if (settingsRead++ == 0) {
            settings.serverUrl = QStringLiteral("ftp://127.0.0.1/SistemaCardoAPI/");
        }
        return settings;
    });
    answers = {ConnectionProblemAnswer::Retry};
    server.answer(ModuleTestServer::envelopeB(R"({"Longitud":"8","BlockSistema":true,"Result":["QUJD"]})"));
    EXPECT_EQ(api.getUsuariosSupervisor(longitud, 2, blockSistema, empresa),
              OleVariant::fromByteArray("ABC"));
    EXPECT_EQ(shown, QStringList{rutaServiciosMalConfigurada()});
    // One request for two attempts: the failed one never reached the server. The ASSERT also keeps
    // back from being called on an empty list.
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests().back().body, body);
    EXPECT_EQ(longitud, 8);
    EXPECT_TRUE(blockSistema);
    // Replaces the source that refers to the local settingsRead; this one holds its own copy of
    // the settings and refers to nothing in the test.
    setRestSettingsSource([good] { return good; });

    // A server failure is shown as it came; retrying posts the same request again, and giving up
    // returns 0 without an error, with what the failed attempt read.
    shown.clear();
    answers = {ConnectionProblemAnswer::Retry, ConnectionProblemAnswer::GiveUp};
    // Longitud 5 is read, then "quizá" fails as a flag, and the same reply serves the retry. Two
    // problems therefore arise, answered by Retry and GiveUp.
    server.answer(ModuleTestServer::envelopeB(R"({"Longitud":"5","BlockSistema":"quizá","Result":[]})"));
    EXPECT_EQ(api.getUsuariosSupervisor(longitud, 2, blockSistema, empresa), OleVariant(0));
    EXPECT_EQ(shown.size(), 2);
    const auto seen = server.requests();
    // One request from the first part and two from this one.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1].body, body);
    EXPECT_EQ(seen[2].body, body);
    EXPECT_EQ(longitud, 5);
    // Still true from the first part, because the flag could not be read; longitud has moved from
    // 8 to 5.
    EXPECT_TRUE(blockSistema);

    // Other operations never ask.
    shown.clear();
    server.answer(ModuleTestServer::failureB(QStringLiteral("Sin conexión a la base de datos")));
    // The handler is still installed, yet the error comes straight to the caller.
    EXPECT_THROW(api.getGrupos(1), ServerError);
    EXPECT_TRUE(shown.isEmpty());
}

// The saves whose answer carries a second count: of the additional fields under their groups and of
// the cafeteria's calendar under its configuration.
TEST(APIClienteSistema, savesWithTwoCountsRefuseEitherWithoutRows)
{
    const APIClienteSistema &api = APIClienteSistema::getSingleton();
    const OleVariant e = ModuleTestServer::empresa();
    // The lambdas below use these by reference, so they have to live until the server has finished
    // with the calls.
    OleVariant v;
    int n = 0;
    int n2 = 0;
    // Each entry ties the operation's description to a call of it; n and n2 take the places of the
    // first and the second count.
    const std::vector<ModuleOperationCall> calls = {
        {&kSistemaGrabaGruposAdic, [&] { api.grabaGruposAdic(e, OleVariant(), OleVariant(), n, n2, v); }},
        {&kSistemaGrabaConfigCafeteria,
         [&] { api.grabaConfigCafeteria(e, OleVariant(), OleVariant(), n, n2, v); }},
    };
    ModuleTestServer server;
    // The list is passed whole, so a further save with two counts needs only an entry above.
    server.expectSavesRefuseACountWithoutRows(ServerModule::Sistema, calls);
}

} // namespace cardo
