/*
 * Takes the supervisor dialog through one whole insertion: a repeated short name, a save refused
 * for lack of an area, and then the save that reaches the USUARIO table. The fixture gives the
 * dialog three services that count, record and answer from its own members, so the test steers the
 * dialog by changing conNivel. The data set must be in insertion before the dialog is shown, and
 * campo writes the fields without going through the edits.
 */
#include "appserver/core/sql_exec.h"
#include "appserver/tests/appserver_module_support.h"
#include "foundation/field.h"
#include "foundation/widgets/dialog_script.h"
#include "server_api/e2e/tests/end_to_end_support.h"
#include "sistema/dm_sistema.h"
#include "sistema/tests/sistema_test_support.h"
#include "sistema/widgets/sist_edit_enrolamiento_super.h"
#include "test_support/captura_skin.h"
#include "ui/data/vela_db_edit.h"
#include "ui/forms/servicios_forma.h"
#include "ui/tablas/check_tabla.h"

#include <QPushButton>
#include <QTest>

#include <memory>

namespace cardo {

// The supervisor user's dialog on a supervisor without employee, as the screen of supervisor
// users opens it, against the stand-in server.
class SistEditEnrolamientoSuperTest : public EndToEndTest
{
protected:
    void SetUp() override
    {
        EndToEndTest::SetUp();
        DataSetDialogs::install(&cajas);
        ServiciosForma::actuales().tieneDerecho = [](int, int) { return true; };
        endToEndEntra(QStringLiteral("ADMIN"), appserverTestAdminClave());
        dm = creaDmSistemaPrueba(1, 1);
        SistEditEnrolamientoSuper::Servicios s;
        s.preparaNiveles = [this](int) { ++preparados; };
        // Reads conNivel at each call, so the test can turn the refusal into a success by setting
        // it between two clicks on ok.
        s.hayNivelAsignado = [this] { return conNivel; };
        s.abreNiveles = [this](bool deSupervisores) {
            abiertos.append(deSupervisores);
            return true;
        };
        dialogo = std::make_unique<SistEditEnrolamientoSuper>(*dm, std::move(s));
    }

    // The dialog goes before dm, on which it was built, and cajas is unhooked while it still
    // exists.
    void TearDown() override
    {
        dialogo.reset();
        dm.reset();
        ServiciosForma::actuales().tieneDerecho = {};
        DataSetDialogs::install(nullptr);
        EndToEndTest::TearDown();
    }

    Field &campo(const char *nombre)
    {
        return dm->cdsUsuariosSuperEnrolamiento().field(QLatin1String(nombre));
    }

    CajasSistemaPrueba cajas;
    std::unique_ptr<DmSistema> dm;
    std::unique_ptr<SistEditEnrolamientoSuper> dialogo;
    int preparados = 0;
    bool conNivel = false;
    QList<bool> abiertos;
};

TEST_F(SistEditEnrolamientoSuperTest, aSupervisorNeedsALevelInChargeAndIsSavedWithItsAccess)
{
    VelaLookupDataSet &externos = dm->cdsUsuariosSupervisorEmp();
    externos.conectar();
    externos.modificar();
    // campo writes through the first data set and the state is checked on externos, so the test
    // stops if they are not the same one.
    ASSERT_EQ(&dm->cdsUsuariosSuperEnrolamiento(), &externos);
    externos.append();
    DialogScript script;
    for (int i = 0; i < 6; ++i) {
        script.answer(mrOk);
    }
    dialogo->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialogo.get()));
    EXPECT_EQ(dialogo->indexDerechos(), DmSistema::kDerechoSupervisores);
    EXPECT_EQ(dialogo->windowTitle(), QStringLiteral("Agregar supervisor"));
    EXPECT_GT(preparados, 0);
    EXPECT_FALSE(dialogo->nombre()->isEnabled());

    // Ticked by hand the access opens its fields with the group to be chosen.
    dialogo->aCardo()->click();
    EXPECT_TRUE(dialogo->nombre()->isEnabled());
    EXPECT_TRUE(campo("GR_CODIGO").isNull());
    dialogo->corto()->setText(QStringLiteral("admin"));
    campo("US_CORTO").setAsString(QStringLiteral("admin"));
    // The short name is given in small letters and reported as ADMIN. It is replaced before ok, so
    // the second box can only come from the missing area.
    dialogo->revisaRepetido(false);
    campo("US_CORTO").setAsString(QStringLiteral("externo"));
    campo("US_NOMBRE").setAsString(QStringLiteral("Proveedor Externo"));
    campo("GR_CODIGO").setAsInteger(2);
    campo("US_PASSWRD").setAsString(QStringLiteral("Externo2026"));
    dialogo->ok()->click();
    ASSERT_EQ(script.shown().size(), 2u);
    EXPECT_EQ(script.shown()[0].mensaje, QStringLiteral("El Usuario: ADMIN está repetido"));
    EXPECT_EQ(
        script.shown()[1].mensaje,
        QString::fromUtf8("Se debe indicar al menos un área a su cargo para poder actualizar el registro."));
    // A refused save leaves the record in insertion, ready for the second ok.
    EXPECT_EQ(externos.state(), DataSetState::Insert);

    dialogo->botonAreas()->click();
    dialogo->botonSuperSupervisores()->click();
    // The areas button asks with false and the one for super supervisors with true.
    EXPECT_EQ(abiertos, (QList<bool>{false, true}));
    conNivel = true;
    testing::capturaSiSePide(dialogo.get(), QStringLiteral("sist_edit_enrolamiento_super"));
    dialogo->ok()->click();
    // Zero means that no change is left pending; otherwise the boxes seen are printed to tell why.
    EXPECT_EQ(externos.changeCount(), 0) << cajas.vistas.join(QLatin1Char('|')).toStdString();
    // Given as externo, the short name is stored as EXTERNO.
    EXPECT_EQ(filasDe(sistema(), QStringLiteral("SELECT US_NOMBRE, GR_CODIGO, US_A_CARDO FROM USUARIO WHERE "
                                                "US_CORTO = 'EXTERNO'")),
              QStringList{QStringLiteral("Proveedor Externo|2|S")});
    dialogo->cancelar()->click();
    EXPECT_FALSE(dm->usuarioSuperBaja());
}

} // namespace cardo
