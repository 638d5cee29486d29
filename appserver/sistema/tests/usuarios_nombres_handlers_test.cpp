#include "appserver/sistema/usuarios_nombres_handlers.h"
#include "appserver/core/sql_exec.h"
#include "appserver/tests/appserver_module_support.h"
#include "appserver/tests/usuarios_prueba.h"
#include "appserver/core/user_directory.h"
#include "server_api/sistema/sistema_operations.h"

namespace cardo {

// The users' names through HTTP, with the demo's two users and one more who has an e-mail
// address, a password and a group of its own.
class UsuariosNombresTest : public AppserverModuleTest
{
protected:
    void SetUp() override
    {
        AppserverModuleTest::SetUp();
        siembraUsuariosDePrueba(server->storage());
        UserDirectory users(server->storage());
        users.agregaUsuario({7, QStringLiteral("JNUNEZ"), QString::fromUtf8("José Núñez"), 2},
                            QStringLiteral("Clave-JNUNEZ"));
        sqlExec(server->storage().sistema(),
                QStringLiteral("UPDATE USUARIO SET US_EMAIL = ? WHERE US_CODIGO = 7"),
                {QStringLiteral("jnunez@empresa.example")});
    }

    static AppserverTestReply nombres(AppserverModuleClient &client)
    {
        RestRequest request;
        return client.post(ServerModule::Sistema, "GetNombresUsuarios", request);
    }
};

TEST_F(UsuariosNombresTest, answersNumbersAndNamesOnlyToEverySession)
{
    auto usuario = this->usuario();
    // The limited group may not read the users' list of the administration screens...
    {
        RestRequest request;
        request.addInteger(QLatin1String("Longitud"), 0);
        request.addInteger(QLatin1String("Grupo"), 2);
        request.addBoolean(QLatin1String("BlockSistema"), false);
        EXPECT_TRUE(usuario->post(ServerModule::Sistema, "GetUsuarios", request).error());
    }
    // ...but reads the names, as the administrator does.
    auto admin = this->admin();
    const struct
    {
        const char *quien;
        AppserverModuleClient *client;
    } sesiones[] = {{"USUARIO", usuario.get()}, {"ADMIN", admin.get()}};
    for (const auto &s : sesiones) {
        SCOPED_TRACE(s.quien);
        const AppserverTestReply reply = nombres(*s.client);
        ASSERT_FALSE(reply.error()) << reply.body.constData();
        const AppserverTestPacket packet =
            appserverTestReadPacket(jsonToOleVariant(reply.result()).toByteArray());
        EXPECT_EQ(packet.names, (QStringList{QStringLiteral("US_CODIGO"), QStringLiteral("US_NOMBRE")}));
        QStringList filas;
        for (int row = 0; row < packet.rows.size(); ++row) {
            filas.append(packet.value(row, QStringLiteral("US_CODIGO")).toString() + u'=' +
                         packet.value(row, QStringLiteral("US_NOMBRE")).toString());
        }
        EXPECT_EQ(filas, (QStringList{QStringLiteral("1=Administrador"),
                                      QString::fromUtf8("2=Usuario de Demostración"),
                                      QString::fromUtf8("7=José Núñez")}));
        // Nothing else about a user travels, not even inside the packet's bytes.
        for (const char *ajeno : {"jnunez@empresa.example", "JNUNEZ", "US_EMAIL", "US_CLAVE", "GR_CODIGO"}) {
            EXPECT_FALSE(reply.body.contains(ajeno)) << ajeno;
            EXPECT_FALSE(jsonToOleVariant(reply.result()).toByteArray().contains(ajeno)) << ajeno;
        }
    }
}

TEST_F(UsuariosNombresTest, refusesACallWithoutSession)
{
    auto anonimo = client();
    const AppserverTestReply sinSesion = nombres(*anonimo);
    EXPECT_TRUE(sinSesion.error());
    EXPECT_FALSE(sinSesion.body.contains("Administrador")) << sinSesion.body.constData();

    // A session that has ended is no session, though its cookie comes again.
    auto usuario = this->usuario();
    const std::string cookie = usuario->cookie();
    RestRequest logout;
    logout.addInteger(QLatin1String("Usuario"), 2);
    ASSERT_FALSE(usuario->post(ServerModule::Login, "UsuarioLogout", logout).error());
    usuario->setCookie(cookie);
    const AppserverTestReply terminada = nombres(*usuario);
    EXPECT_TRUE(terminada.error());
    EXPECT_FALSE(terminada.body.contains("Administrador")) << terminada.body.constData();
}

// The server's row is the client's operation: same resource, no request members, the packet as the
// function value.
TEST(UsuariosNombresHandlers, serveTheOperationOfTheClientsTable)
{
    testing::TempDir dir;
    AppserverTestClock clock;
    ServerStorage storage(dir.path(), clock.clock());
    const std::vector<OperationRow> rows = UsuariosNombresHandlers::operacionesSistema(storage);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].acceso, Acceso::ConSesion);
    EXPECT_EQ(rows[0].operation, QString(kSistemaGetNombresUsuarios.resource));
    EXPECT_TRUE(kSistemaGetNombresUsuarios.members.empty());
    EXPECT_EQ(kSistemaGetNombresUsuarios.reply, ReplyShape::FunctionValue);
    bool enLaTabla = false;
    for (const ServerOperation &operation : sistemaOperations()) {
        enLaTabla = enLaTabla || operation.resource == kSistemaGetNombresUsuarios.resource;
    }
    EXPECT_TRUE(enLaTabla);
}

} // namespace cardo
