/*
 * Edits a role's members through the dialog and compares the table USER_ROL on the server with
 * what was added or removed. The fixture leaves one role, JEF, without members, and replaces the
 * user search by one that returns the number in elegido. The members are loaded with
 * cargaRolUsuarios before buttons are tried; additions stay in the data set until OK saves them.
 */
#include "appserver/core/sql_exec.h"
#include "appserver/tests/appserver_module_support.h"
#include "foundation/field.h"
#include "foundation/widgets/dialog_script.h"
#include "server_api/e2e/tests/end_to_end_support.h"
#include "sistema/dm_sistema.h"
#include "sistema/tests/sistema_test_support.h"
#include "sistema/widgets/cat_roles.h"
#include "test_support/captura_skin.h"
#include "ui/data/vela_grid.h"
#include "ui/forms/servicios_forma.h"

#include <QPushButton>
#include <QTest>

#include <memory>

namespace cardo {

// The roles catalogue and a role's members against the stand-in server.
class CatRolesTest : public EndToEndTest
{
protected:
    void SetUp() override
    {
        EndToEndTest::SetUp();
        DataSetDialogs::install(&cajas);
        ServiciosForma::actuales().tieneDerecho = [](int, int) { return true; };
        endToEndEntra(QStringLiteral("ADMIN"), appserverTestAdminClave());
        // Members go before roles, so that no member row is left pointing to a deleted role.
        sqlExec(sistema(), QStringLiteral("DELETE FROM USER_ROL"));
        sqlExec(sistema(), QStringLiteral("DELETE FROM ROL"));
        sqlExec(sistema(), QStringLiteral("INSERT INTO ROL (RO_CODIGO, RO_NOMBRE) VALUES ('JEF', 'Jefes')"));
        dm = creaDmSistemaPrueba(1, 1);
        // Answers the search without a dialog: elegido = 2 gives key "2", while 0 counts as a
        // cancelled search.
        dm->cdsUsuariosLookup().onLookupSearch = [this](VelaLookupDataSet &, bool &ok, const QString &,
                                                        QString &key, QString &description) {
            ok = elegido > 0;
            key = QString::number(elegido);
            description = QStringLiteral("Elegido");
        };
    }

    void TearDown() override
    {
        // The dialog was built on the module and has to go first.
        dialogo.reset();
        dm.reset();
        ServiciosForma::actuales().tieneDerecho = {};
        DataSetDialogs::install(nullptr);
        EndToEndTest::TearDown();
    }

    // Reads the server's table, not the data set, as "role:user", for example "JEF:2". The ORDER
    // BY keeps the comparison independent of insertion order.
    QStringList miembros()
    {
        QStringList r;
        QSqlQuery q = sqlExec(
            sistema(), QStringLiteral("SELECT RO_CODIGO || ':' || US_CODIGO FROM USER_ROL ORDER BY 1"));
        while (q.next()) {
            r.append(q.value(0).toString());
        }
        return r;
    }

    CajasSistemaPrueba cajas;
    std::unique_ptr<DmSistema> dm;
    std::unique_ptr<CatRolesEdit> dialogo;
    int elegido = 0;
};

// Adds the same user twice, saves, then adds and removes everybody in the same dialog, saving
// again at the end.
TEST_F(CatRolesTest, membersAreAddedOnceAndSavedWithTheRole)
{
    CatRoles pantalla(*dm);
    pantalla.show();
    ASSERT_TRUE(pantalla.doConnect());
    EXPECT_EQ(pantalla.grid()->model()->rowCount(), 1);
    dm->cargaRolUsuarios(QStringLiteral("JEF"));
    dialogo = std::make_unique<CatRolesEdit>(*dm);
    dialogo->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialogo.get()));
    EXPECT_FALSE(dialogo->quitaUsuario()->isEnabled());
    EXPECT_FALSE(dialogo->quitaTodos()->isEnabled());
    elegido = 2;
    dialogo->agregaUsuarioClick();
    // The second addition of user 2 is ignored, so one record remains.
    dialogo->agregaUsuarioClick();
    EXPECT_EQ(dm->cdsRolUsuarios().recordCount(), 1);
    EXPECT_TRUE(dialogo->quitaUsuario()->isEnabled());
    testing::capturaSiSePide(dialogo.get(), QStringLiteral("cat_roles_edit"));
    dialogo->ok()->click();
    EXPECT_EQ(miembros(), QStringList{QStringLiteral("JEF:2")});

    // Every user, then none, each after its question.
    DialogScript script;
    // Both answers are queued at once and used in order, one for adding all and one for removing
    // all.
    script.answer({mrYes, mrYes});
    dialogo->agregaTodosClick();
    // User 2 was already a member, so equal counts also show that adding everybody does not repeat
    // him.
    EXPECT_EQ(dm->cdsRolUsuarios().recordCount(), dm->cdsUsuariosLookup().recordCount());
    dialogo->quitaTodosClick();
    EXPECT_EQ(dm->cdsRolUsuarios().recordCount(), 0);
    EXPECT_FALSE(dialogo->quitaTodos()->isEnabled());
    ASSERT_EQ(script.shown().size(), 2u);
    EXPECT_EQ(script.shown()[0].mensaje, QStringLiteral("¿ Desea Agregar Todos Los Usuarios A Este Rol ?"));
    dialogo->ok()->click();
    EXPECT_EQ(miembros(), QStringList());
}

TEST_F(CatRolesTest, aNewRoleWithoutCodeTakesNoMembers)
{
    dm->cdsRoles().conectar();
    dialogo = std::make_unique<CatRolesEdit>(*dm);
    dialogo->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialogo.get()));
    dm->cdsRoles().append();
    dm->cargaRolUsuarios(QString());
    // A valid choice, so that the refusal can come from the missing code and not from a cancelled
    // search.
    elegido = 2;
    dialogo->agregaUsuarioClick();
    EXPECT_EQ(cajas.vistas, QStringList{QStringLiteral(
                                "Antes De Agregar Usuarios Es Necesario Especificar El Código Del Rol")});
    EXPECT_EQ(dm->cdsRolUsuarios().recordCount(), 0);
    // Discards the appended role, which was never given a code, before the module is torn down.
    dm->cdsRoles().cancel();
}

} // namespace cardo
