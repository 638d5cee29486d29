#include "appserver/core/user_directory.h"
#include "session/tests/sesion_e2e_support.h"

namespace cardo {

// The users' names of the session against the stand-in server, signed in as the demo's user
// without administration rights.
class NombresUsuariosEndToEndTest : public SesionEndToEndTest
{
protected:
    void agregaUsuario(int codigo, const QString &nombre)
    {
        UserDirectory(server->storage())
            .agregaUsuario({codigo, QStringLiteral("U%1").arg(codigo), nombre, 2},
                           QStringLiteral("Clave-%1").arg(codigo));
    }
    int lecturas() const { return forwarder->cuenta("/GetNombresUsuarios"); }
};

TEST_F(NombresUsuariosEndToEndTest, readsTheNamesOnceAndAnUnknownNumberHasNone)
{
    // Nobody logged in: nothing to ask.
    EXPECT_EQ(sesion.nombreUsuario(1), QString());
    EXPECT_EQ(lecturas(), 0);

    entraComoUsuario();
    eligeDemo();
    EXPECT_EQ(sesion.nombreUsuario(1), QStringLiteral("Administrador"));
    EXPECT_EQ(sesion.nombreUsuario(2), QString::fromUtf8("Usuario de Demostración"));
    EXPECT_EQ(sesion.nombreUsuario(99), QString());
    EXPECT_EQ(sesion.nombreUsuario(0), QString());
    EXPECT_EQ(lecturas(), 1);
    EXPECT_TRUE(mostrados.isEmpty()) << mostrados.join(QLatin1Char('\n')).toStdString();
}

TEST_F(NombresUsuariosEndToEndTest, aNewLoginOrCompanyReadsTheNamesAgain)
{
    entraComoUsuario();
    eligeDemo();
    // Numbers that no demo user takes.
    EXPECT_EQ(sesion.nombreUsuario(97), QString());
    // A user added meanwhile is not seen until the session reads the names again...
    agregaUsuario(97, QString::fromUtf8("José Núñez"));
    EXPECT_EQ(sesion.nombreUsuario(97), QString());
    EXPECT_EQ(lecturas(), 1);
    // ...which choosing the company again does,
    eligeDemo();
    EXPECT_EQ(sesion.nombreUsuario(97), QString::fromUtf8("José Núñez"));
    EXPECT_EQ(lecturas(), 2);

    // and so does the next login.
    agregaUsuario(98, QStringLiteral("Ana Ruiz"));
    sesion.usuarioLogout();
    EXPECT_EQ(sesion.nombreUsuario(98), QString());
    entraComoUsuario();
    EXPECT_EQ(sesion.nombreUsuario(98), QStringLiteral("Ana Ruiz"));
    EXPECT_EQ(lecturas(), 3);
    EXPECT_TRUE(mostrados.isEmpty()) << mostrados.join(QLatin1Char('\n')).toStdString();
}

TEST_F(NombresUsuariosEndToEndTest, aFailedReadIsShownOnceAndLeavesTheNamesEmpty)
{
    entraComoUsuario();
    eligeDemo();
    // The server loses the session: the read is refused.
    server->sessions().cierraDeComputadora(2, QStringLiteral("PC-SESION"));
    EXPECT_EQ(sesion.nombreUsuario(1), QString());
    EXPECT_EQ(sesion.nombreUsuario(2), QString());
    EXPECT_EQ(lecturas(), 1);
    EXPECT_EQ(mostrados.size(), 1) << mostrados.join(QLatin1Char('\n')).toStdString();
}

} // namespace cardo
