/*
 * Saves an identification page through the client API and reads it back, so the texts travel to
 * the server and return. Login comes first; after that one DmGlobal feeds the page that writes,
 * and a second one the page that reads.
 */
#include "settings/widgets/global_identificacion.h"

#include "foundation/cifrado.h"
#include "server_api/e2e/tests/end_to_end_support.h"
#include "server_api/global/api_cliente_global.h"
#include "server_api/login/api_cliente_login.h"
#include "session/derechos_acceso.h"
#include "settings/dm_global.h"

#include <QLineEdit>
#include <QPushButton>

namespace cardo {

// A settings page against the stand-in server in this process.
class PaginasGlobalesEndToEndTest : public EndToEndTest
{
};

TEST_F(PaginasGlobalesEndToEndTest, aSavedPageIsReadBackFromTheServer)
{
    OleVariant datos;
    OleVariant autorizacion;
    int intentos = 0;
    ASSERT_EQ(APIClienteLogin::getSingleton().usuarioLogin(
                  QStringLiteral("ADMIN"), cifraClave(appserverTestAdminClave()), QStringLiteral("PC-E2E"),
                  true, datos, autorizacion, intentos, true),
              LogReply::lrOK);
    const OleVariant empresa = demoAdmin();
    DerechosAcceso derechos;
    derechos.todosLosDerechos();
    // Holds derechos by reference, so derechos has to outlive both pages.
    const auto tieneDerecho = [&derechos](int indice, int bit) { return derechos.tieneDerecho(indice, bit); };

    DmGlobal global(APIClienteGlobal::getSingleton(), [empresa] { return empresa; });
    global.conectar();
    {
        GlobalIdentificacion pagina(global, tieneDerecho);
        pagina.show();
        pagina.findChild<QLineEdit *>(QStringLiteral("Global1"))
            ->setText(QString::fromUtf8("Compañía Demo S.A."));
        pagina.findChild<QLineEdit *>(QStringLiteral("Global208"))->setText(QStringLiteral("120-B"));
        pagina.ok()->click();
        // Action 2 marks an accepted save.
        EXPECT_EQ(pagina.lastAction(), 2);
        EXPECT_FALSE(pagina.isVisible());
    }
    EXPECT_FALSE(global.hayPendientes());

    // A separate DmGlobal starts without the values the first one holds in memory; reading through
    // the first could succeed even if the server had kept nothing.
    DmGlobal releido(APIClienteGlobal::getSingleton(), [empresa] { return empresa; });
    releido.conectar();
    GlobalIdentificacion pagina(releido, tieneDerecho);
    pagina.show();
    EXPECT_EQ(pagina.findChild<QLineEdit *>(QStringLiteral("Global1"))->text(),
              QString::fromUtf8("Compañía Demo S.A."));
    EXPECT_EQ(pagina.findChild<QLineEdit *>(QStringLiteral("Global208"))->text(), QStringLiteral("120-B"));
}

} // namespace cardo
