#include "session/tests/sesion_e2e_support.h"

#include "foundation/os_utils.h"
#include "server_api/login/api_cliente_login.h"
#include "session/login_anticipado.h"

#include <atomic>

namespace cardo {

class LoginAnticipadoTest : public SesionEndToEndTest
{
protected:
    QString url() const
    {
        return QStringLiteral("http://127.0.0.1:%1/SistemaCardoAPI/").arg(forwarder->port());
    }

    std::unique_ptr<LoginAnticipado> anticipa(const QString &usuario, const QString &clave) const
    {
        LoginAnticipado::Datos datos;
        datos.usuario = usuario;
        datos.clave = clave;
        datos.computadora = nombreComputadora();
        datos.usuarioDominio = BasicoCliente::loggedOnUserNameEx();
        datos.actualizacion = parametrosActualizacionCliente(url());
        return std::make_unique<LoginAnticipado>(APIClienteLogin::getSingleton(), std::move(datos));
    }

    // The calls of the window's login, in its order; the reply of the user's login.
    LogReply loginDeLaVentana(const QString &usuario, const QString &clave)
    {
        const VelaParams actualizacion =
            sesion.getDatosActualizacionCliente(parametrosActualizacionCliente(url()));
        const int actualizar = actualizacion.indexOf(QStringLiteral("Actualizar"));
        EXPECT_GE(actualizar, 0);
        EXPECT_FALSE(actualizar >= 0 && actualizacion.at(actualizar).value.toBool());
        int tipo = int(TipoLogin::tlLoginCardo);
        sesion.loginActiveDirectory(false, tipo);
        EXPECT_EQ(tipo, int(TipoLogin::tlLoginCardo));
        return sesion.getUsuario(usuario, clave, false, true);
    }

    int llamadas(const char *recurso) const { return forwarder->cuenta(recurso); }
};

// The window's login takes the replies of the login sent ahead: the session ends as it would
// after its own calls, and the server has seen each call once. A later login goes to the server.
TEST_F(LoginAnticipadoTest, theWindowsLoginTakesTheRepliesSentAheadAndEndsAsWithItsOwnCalls)
{
    struct Caso
    {
        const char *clave;
        LogReply respuesta;
        int usuario;
    };
    const Caso casos[] = {{"buena", LogReply::lrOK, 2}, {"equivocada", LogReply::lrAccessDenied, 0}};
    for (const Caso &caso : casos) {
        for (const bool anticipado : {false, true}) {
            SCOPED_TRACE(std::string(caso.clave) + (anticipado ? " sent ahead" : " by the window"));
            const QString clave = QString::fromLatin1(caso.clave) == QLatin1String("buena")
                                      ? appserverTestUsuarioClave()
                                      : QString::fromLatin1(caso.clave);
            sesion.usuarioLogout();
            SessionCookies::processWide().clear();
            const int antes[] = {llamadas("/GetDatosActualizacionCliente"), llamadas("/LoginAD"),
                                 llamadas("/usuariologin")};
            if (anticipado) {
                sesion.setLoginAnticipado(anticipa(QStringLiteral("USUARIO"), clave));
            }
            EXPECT_EQ(loginDeLaVentana(QStringLiteral("USUARIO"), clave), caso.respuesta);
            EXPECT_EQ(sesion.usuario(), caso.usuario);
            EXPECT_EQ(sesion.getGrupoActivo(), caso.usuario);
            EXPECT_EQ(llamadas("/GetDatosActualizacionCliente"), antes[0] + 1);
            EXPECT_EQ(llamadas("/LoginAD"), antes[1] + 1);
            EXPECT_EQ(llamadas("/usuariologin"), antes[2] + 1);
            if (caso.usuario > 0) {
                // The session the server opened is the one the next calls use.
                EXPECT_GE(sesion.initCompany(), 1);
            }
            EXPECT_TRUE(mostrados.isEmpty()) << mostrados.join(QLatin1Char('\n')).toStdString();
        }
    }
    sesion.setLoginAnticipado(anticipa(QStringLiteral("USUARIO"), appserverTestUsuarioClave()));
    ASSERT_EQ(loginDeLaVentana(QStringLiteral("USUARIO"), appserverTestUsuarioClave()), LogReply::lrOK);
    const int logins = llamadas("/usuariologin");
    EXPECT_EQ(sesion.getUsuario(QStringLiteral("USUARIO"), appserverTestUsuarioClave(), false, true),
              LogReply::lrOK);
    EXPECT_EQ(llamadas("/usuariologin"), logins + 1);
}

// A call with other values than those sent ahead, or out of their order, goes to the server and
// gets its own reply; nothing sent ahead is taken after it.
TEST_F(LoginAnticipadoTest, aCallWithOtherValuesOrOutOfOrderGoesToTheServer)
{
    sesion.setLoginAnticipado(anticipa(QStringLiteral("USUARIO"), appserverTestUsuarioClave()));
    // The user's login first, with another password: the server refuses it.
    EXPECT_EQ(sesion.getUsuario(QStringLiteral("USUARIO"), QStringLiteral("equivocada"), false, true),
              LogReply::lrAccessDenied);
    EXPECT_EQ(sesion.usuario(), 0);
    EXPECT_EQ(llamadas("/usuariologin"), 2);
    sesion.getDatosActualizacionCliente(parametrosActualizacionCliente(url()));
    EXPECT_EQ(llamadas("/GetDatosActualizacionCliente"), 2);

    // The update check of another address.
    sesion.setLoginAnticipado(anticipa(QStringLiteral("USUARIO"), appserverTestUsuarioClave()));
    sesion.getDatosActualizacionCliente(parametrosActualizacionCliente(QStringLiteral("http://otro/")));
    EXPECT_EQ(llamadas("/GetDatosActualizacionCliente"), 4);
    int tipo = int(TipoLogin::tlLoginCardo);
    sesion.loginActiveDirectory(false, tipo);
    EXPECT_EQ(llamadas("/LoginAD"), 3);
    EXPECT_TRUE(mostrados.isEmpty()) << mostrados.join(QLatin1Char('\n')).toStdString();
}

// Calls sent ahead that did not reach the server leave nothing to take: the window's login sends
// its own calls.
TEST_F(LoginAnticipadoTest, aCallSentAheadThatFailedLeavesTheWindowsLoginToSendItsOwn)
{
    // The next reads of the settings that still find no server (nothing listens on port 1).
    auto sinServidor = std::make_shared<std::atomic<int>>(1000);
    setRestSettingsSource([sinServidor, url = url()] {
        RestSettings settings;
        settings.serverUrl =
            sinServidor->fetch_sub(1) > 0 ? QStringLiteral("http://127.0.0.1:1/SistemaCardoAPI/") : url;
        settings.connectTimeoutMs = 5'000;
        settings.totalTimeoutMs = 60'000;
        return settings;
    });
    const std::unique_ptr<LoginAnticipado> anticipado =
        anticipa(QStringLiteral("USUARIO"), appserverTestUsuarioClave());
    EXPECT_FALSE(anticipado->tomaActualizacion(parametrosActualizacionCliente(url())));
    EXPECT_FALSE(anticipado->pendiente());
    EXPECT_FALSE(anticipado->tomaLoginAD(nombreComputadora(), false, int(TipoLogin::tlLoginCardo),
                                         BasicoCliente::loggedOnUserNameEx()));

    // Only the first call sent ahead finds no server.
    sinServidor->store(1);
    sesion.setLoginAnticipado(anticipa(QStringLiteral("USUARIO"), appserverTestUsuarioClave()));
    EXPECT_EQ(loginDeLaVentana(QStringLiteral("USUARIO"), appserverTestUsuarioClave()), LogReply::lrOK);
    EXPECT_EQ(sesion.usuario(), 2);
    EXPECT_EQ(llamadas("/GetDatosActualizacionCliente"), 1);
    EXPECT_EQ(llamadas("/LoginAD"), 1);
    EXPECT_EQ(llamadas("/usuariologin"), 1);
    EXPECT_TRUE(mostrados.isEmpty()) << mostrados.join(QLatin1Char('\n')).toStdString();
}

} // namespace cardo
