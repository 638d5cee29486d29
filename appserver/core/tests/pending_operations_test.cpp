/*
 * Checks which answer a call gets when its operation is served, pending, unknown or made without a
 * session. The fixture's tests post through a client from client(), admin() or usuario() and judge
 * the reply by its status and message. The last test makes no such calls: it builds a Router by
 * hand, fills it with routePendingOperations and inspects the rows. The wording links them, since
 * the sentence a pending row throws, compared in full at the end, is the one whose fragments the
 * other tests search for.
 */
#include "appserver/core/pending_operations.h"
#include "appserver/core/router.h"
#include "appserver/tests/appserver_module_support.h"
#include "server_api/catalogos/catalogos_operations.h"
#include "server_api/dcalcnomina/dcalcnomina_operations.h"
#include "server_api/imss/imss_operations.h"
#include "server_api/presupuestos/presupuestos_operations.h"
#include "server_api/recursos/recursos_operations.h"
#include "server_api/sistema/sistema_operations.h"
#include "server_api/super/super_operations.h"
#include "server_api/tablas/tablas_operations.h"

namespace cardo {

class PendingOperationsTest : public AppserverModuleTest
{
protected:
    // A few operations of several modules that need a session.
    struct SessionCase
    {
        ServerModule module;
        const char *resource;
    };
    static constexpr SessionCase kConSesion[] = {
        {ServerModule::Super, "GetEmpleados"},
        {ServerModule::Presupuestos, "GrabaEscenarios"},
        {ServerModule::Catalogos, "GetPuestos"},
    };
};

TEST_F(PendingOperationsTest, aCallerWithoutSessionLearnsNothing)
{
    auto anonimo = client();
    for (const SessionCase &p : kConSesion) {
        SCOPED_TRACE(p.resource);
        // The body lacks every member, yet the expected message is the one about the session, so
        // that refusal has to come before any complaint about parameters.
        const AppserverTestReply reply = anonimo->postBody(p.module, p.resource, "{}");
        EXPECT_TRUE(reply.error());
        EXPECT_TRUE(reply.message().startsWith(QStringLiteral("No hay una sesión activa")))
            << reply.body.constData();
        // "servicio" occurs in the message of a pending row. Finding it here would mean that a
        // caller without a session can tell pending operations from served ones.
        EXPECT_FALSE(reply.message().contains(QStringLiteral("servicio")));
    }
    // An expired or forged cookie is no session either.
    anonimo->setCookie(std::string(Router::kSessionCookie) + "=falsa");
    const AppserverTestReply forjada = anonimo->postBody(ServerModule::Catalogos, "GetPuestos", "{}");
    EXPECT_TRUE(forjada.message().startsWith(QStringLiteral("No hay una sesión activa")));
}

TEST_F(PendingOperationsTest, handledAndUnknownOperationsKeepTheirAnswers)
{
    auto c = admin();
    // A handled operation still runs its handler.
    RestRequest request;
    oleVariantToJson(request.addMember(QLatin1String("Empresa")), demoAdmin(), false);
    const AppserverTestReply globales = c->post(ServerModule::Global, "GetGlobales", request);
    EXPECT_FALSE(globales.error()) << globales.body.constData();
    EXPECT_TRUE(globales.resultA().isArray());

    // Names that no client table has, in a routed module and in a module nothing serves.
    const struct
    {
        ServerModule module;
        const char *resource;
    } desconocidas[] = {
        {ServerModule::Catalogos, "GetPuestosX"},
        {ServerModule::Catalogos, "getpuestos"},
        {ServerModule::Recursos, "BorraTodo"},
        {ServerModule::Kiosco, "GetPuestos"},
    };
    // Two of these are near misses. "getpuestos" differs from the real GetPuestos of Catalogos
    // only in case, so names must match exactly, and GetPuestos under Kiosco shows that a name
    // counts only within its own module.
    for (const auto &d : desconocidas) {
        SCOPED_TRACE(d.resource);
        const AppserverTestReply reply = c->postBody(d.module, d.resource, "{}");
        EXPECT_EQ(reply.status, 404);
        EXPECT_TRUE(reply.message().startsWith(QStringLiteral("La operación solicitada no existe")))
            << reply.body.constData();
    }
}

// Every resource of the routed client tables reaches a handler of its own: none answers that it
// has no service yet.
TEST_F(PendingOperationsTest, everyClientOperationIsRouted)
{
    auto c = usuario();
    const struct
    {
        ServerModule module;
        std::span<const ServerOperation> operations;
    } modulos[] = {
        {ServerModule::Catalogos, catalogosOperations()},
        {ServerModule::Recursos, recursosOperations()},
        {ServerModule::Imss, imssOperations()},
        {ServerModule::DCalcNomina, dcalcnominaOperations()},
        {ServerModule::Sistema, sistemaOperations()},
        {ServerModule::Tablas, tablasOperations()},
        {ServerModule::Super, superOperations()},
        {ServerModule::Presupuestos, presupuestosOperations()},
    };
    for (const auto &m : modulos) {
        for (const ServerOperation &operation : m.operations) {
            // The table's text comes as a pointer and a size, with no promise of a terminating
            // null, so it is copied by size before c_str() is used.
            const std::string resource(operation.resource.data(), size_t(operation.resource.size()));
            SCOPED_TRACE(resource);
            const AppserverTestReply reply = c->postBody(m.module, resource.c_str(), "{}");
            // Status 200 does not mean success here: a handler may refuse the empty body and
            // report that inside the reply. For this reason error() is not checked, only that the
            // message is neither the unknown-operation one nor the pending one.
            EXPECT_EQ(reply.status, 200) << reply.body.constData();
            EXPECT_FALSE(reply.message().startsWith(QStringLiteral("La operación solicitada no existe")));
            EXPECT_FALSE(reply.message().contains(QStringLiteral("aún no tiene servicio")))
                << reply.message().toStdString();
        }
    }
}

// Completing a module twice, or one that already has handlers, adds only the missing rows.
TEST(PendingOperations, addsOnlyTheMissingRowsOnce)
{
    static constexpr RequestMember kPendingTestMembers[] = {{QLatin1String("Empresa"), MemberKind::Variant}};
    // Rows are matched by the second name, not the first. The three rows hold two distinct names,
    // GetUno and getdos, so a module that already has GetUno gains one row and an empty module
    // gains two.
    static constexpr ServerOperation kPendingTestTable[] = {
        {QLatin1String("GetUno"), QLatin1String("GetUno"), kPendingTestMembers, ReplyShape::FunctionValue},
        {QLatin1String("GetDos"), QLatin1String("getdos"), kPendingTestMembers, ReplyShape::FunctionValue},
        {QLatin1String("GetDosOtra"), QLatin1String("getdos"), kPendingTestMembers,
         ReplyShape::FunctionValue},
    };
    testing::TempDir dir;
    AppserverTestClock clock;
    ServerStorage storage(dir.path(), clock.clock());
    SessionStore sessions(storage, SessionStore::kInactividadMs);
    RightsTable rights(storage);
    Router router(sessions, rights);
    ModuleTable kiosco = ModuleTable::of(ServerModule::Kiosco);
    // SinSesion marks this row as the handwritten one, because pending rows get ConSesion. If
    // completing the module replaced the row, the access check on row 0 would fail.
    kiosco.operations.push_back(
        {QStringLiteral("GetUno"), Acceso::SinSesion, 0, 0, [](OperationCall &, JsonWriter &) {}, false});
    router.addModule(std::move(kiosco));
    routePendingOperations(router, ServerModule::Kiosco, kPendingTestTable);
    // By now both names are present, so this second pass must leave the table at two rows.
    routePendingOperations(router, ServerModule::Kiosco, kPendingTestTable);
    const ModuleTable &table = router.moduleTable(ServerModule::Kiosco);
    // An assertion that stops the test, since rows 0 and 1 are indexed below.
    ASSERT_EQ(table.operations.size(), 2u);
    EXPECT_EQ(table.operations[0].acceso, Acceso::SinSesion);
    EXPECT_EQ(table.operations[1].operation, QStringLiteral("getdos"));
    EXPECT_EQ(table.operations[1].acceso, Acceso::ConSesion);
    // The added row answers an error in the user's words, without the operation's internal name.
    const QJsonObject cuerpo;
    // The call carries the name getdos, so a handler that copied it into its message would be
    // caught by the last check in the catch block.
    OperationCall call{cuerpo, std::nullopt, {}, QStringLiteral("kiosco/getdos"), {}, {}, false};
    JsonWriter out;
    try {
        // The pending handler answers by throwing, so the line after it is reached only if it
        // returned normally.
        table.operations[1].handler(call, out);
        ADD_FAILURE() << "the pending row answered without an error";
    } catch (const Error &error) {
        EXPECT_EQ(error.message(), QString::fromUtf8("Esta función aún no tiene servicio en este servidor."));
        EXPECT_FALSE(error.message().contains(QLatin1String("getdos")));
    }

    // Presupuestos was never added to this router, so the call has to create its table, with the
    // application name taken from serverModuleInfo. Nothing is handled there beforehand: GetUno
    // becomes pending too, and the repeated getdos still counts once, which gives two rows.
    routePendingOperations(router, ServerModule::Presupuestos, kPendingTestTable);
    const ModuleTable &nuevo = router.moduleTable(ServerModule::Presupuestos);
    EXPECT_EQ(nuevo.application, QString(serverModuleInfo(ServerModule::Presupuestos).applicationName));
    EXPECT_EQ(nuevo.operations.size(), 2u);
}

} // namespace cardo
