/*
 * Checks what the employee's user page shows and allows in three situations: the employee has a
 * user, has none, or has one that the session may not see. A test may first link a user on the
 * server with liga; abre then logs in, builds the module and a one-row employee record, and
 * connects the page to them. The page's actions are called with the answers to their boxes already
 * queued. The record's US_CODIGO tells the page which user to look for, so the number given to
 * abre has to agree with the one given to liga.
 */
#include "appserver/core/rights_table.h"
#include "appserver/core/sql_exec.h"
#include "appserver/tests/appserver_module_support.h"
#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "foundation/widgets/dialog_script.h"
#include "server_api/e2e/tests/end_to_end_support.h"
#include "server_api/login/api_cliente_login.h"
#include "sistema/dm_sistema.h"
#include "sistema/tests/sistema_test_support.h"
#include "sistema/widgets/emp_datos_usuario.h"
#include "test_support/captura_skin.h"
#include "ui/forms/servicios_forma.h"

#include <QLabel>

#include <memory>

namespace cardo {

// The employee's user page against the stand-in server, for an employee of the demo company.
class EmpDatosUsuarioTest : public EndToEndTest
{
protected:
    void SetUp() override
    {
        EndToEndTest::SetUp();
        DataSetDialogs::install(&cajas);
        ServiciosForma::actuales().tieneDerecho = [](int, int) { return true; };
        // Takes whichever employee number is lowest in the demo. An empty table would give null,
        // read as 0, and the test would stop at the assertion.
        empleado = sqlScalar(demo(), QStringLiteral("SELECT MIN(CB_CODIGO) FROM COLABORA")).toInt();
        ASSERT_GT(empleado, 0);
    }

    // The page goes first, as it was built on the module and its services point into this fixture.
    // The rights function is emptied because ServiciosForma's current services are shared beyond
    // this test.
    void TearDown() override
    {
        pagina.reset();
        dm.reset();
        ServiciosForma::actuales().tieneDerecho = {};
        DataSetDialogs::install(nullptr);
        EndToEndTest::TearDown();
    }

    // The page for the session of the user and group, the employee standing for usuario (0: none).
    void abre(const QString &nombre, const QString &clave, int sesion, int grupo, int usuario)
    {
        endToEndEntra(nombre, clave);
        // The session works in the demo company.
        APIClienteLogin::getSingleton().checkVersionDatos(
            appserverTestEmpresa(QStringLiteral("DEMO"), sesion, grupo));
        // Created after the login, for the same session and group that were named to the server
        // with the company.
        dm = creaDmSistemaPrueba(sesion, grupo);
        // Closes the record and drops its fields before defining them again, so nothing from an
        // earlier call remains.
        registro.close();
        registro.clearFieldDefs();
        registro.addFieldDef({QStringLiteral("CB_CODIGO"), FieldType::Integer});
        registro.addFieldDef({QStringLiteral("US_CODIGO"), FieldType::Integer});
        registro.createDataSet();
        registro.append();
        registro.field(QStringLiteral("CB_CODIGO")).setAsInteger(empleado);
        registro.field(QStringLiteral("US_CODIGO")).setAsInteger(usuario);
        registro.post();
        ServiciosEmpDatosUsuario s;
        // Lends the record without giving it away. Because registro is declared after pagina it
        // would be destroyed first, so the page has to be reset in TearDown.
        s.empleado = [this]() -> ClientDataSet * { return &registro; };
        s.compania = [] { return QStringLiteral("DEMO"); };
        // Counts the request and creates no user, which lets the tests see whether the page asked
        // for one.
        s.agregaEmpleadoUsuario = [this] { ++agregados; };
        pagina = std::make_unique<EmpDatosUsuario>(*dm, std::move(s));
        pagina->resize(900, 520);
        pagina->show();
        ASSERT_TRUE(pagina->doConnect());
    }

    // Writes both halves of the link, company and employee, on the user's row. The tests call it
    // before abre, so that the page finds the link when it connects.
    void liga(int usuario)
    {
        sqlExec(sistema(),
                QStringLiteral("UPDATE USUARIO SET CM_CODIGO = 'DEMO', CB_CODIGO = ? WHERE US_CODIGO = ?"),
                {empleado, usuario});
    }

    CajasSistemaPrueba cajas;
    std::unique_ptr<DmSistema> dm;
    std::unique_ptr<EmpDatosUsuario> pagina;
    ClientDataSet registro;
    int empleado = 0;
    int agregados = 0;
};

// Insert is refused outright, while delete asks first. The No leaves the link in place, which the
// last query confirms on the server.
TEST_F(EmpDatosUsuarioTest, anEmployeeWithAUserShowsItAndMayOnlyBeChangedOrLoseIt)
{
    liga(2);
    abre(QStringLiteral("ADMIN"), appserverTestAdminClave(), 1, 1, 2);
    EXPECT_TRUE(pagina->panelEmpleado()->isVisible());
    EXPECT_FALSE(pagina->panelNoUsuario()->isVisible());
    EXPECT_EQ(dm->cdsUsuarios().field(QStringLiteral("US_CODIGO")).asInteger(), 2);
    EXPECT_EQ(pagina->lista(QStringLiteral("Linea")), QString()); // no cost transfer defined
    testing::capturaSiSePide(pagina.get(), QStringLiteral("emp_datos_usuario"));
    DialogScript script;
    script.answer({mrOk, mrNo});
    pagina->doInsert();
    pagina->doDelete();
    ASSERT_EQ(script.shown().size(), 2u);
    EXPECT_EQ(script.shown()[0].mensaje, QStringLiteral("El Empleado ya tiene Acceso a Sistema Cardo"));
    EXPECT_EQ(script.shown()[1].mensaje,
              QStringLiteral("¿ Desea quitarle el Acceso a Sistema Cardo al Empleado ?"));
    EXPECT_EQ(agregados, 0);
    EXPECT_EQ(
        sqlScalar(sistema(), QStringLiteral("SELECT CB_CODIGO FROM USUARIO WHERE US_CODIGO = 2")).toInt(),
        empleado);
}

// The reverse case: edit and delete are refused with the same text, and insert asks. Yes leads to
// exactly one call of agregaEmpleadoUsuario.
TEST_F(EmpDatosUsuarioTest, anEmployeeWithoutAUserMayOnlyBeGivenOne)
{
    abre(QStringLiteral("ADMIN"), appserverTestAdminClave(), 1, 1, 0);
    EXPECT_FALSE(pagina->panelEmpleado()->isVisible());
    EXPECT_EQ(pagina->mensaje()->text(), QStringLiteral("El empleado no tiene acceso a Sistema Cardo"));
    DialogScript script;
    script.answer({mrOk, mrOk, mrYes});
    pagina->doEdit();
    pagina->doDelete();
    pagina->doInsert();
    ASSERT_EQ(script.shown().size(), 3u);
    EXPECT_EQ(script.shown()[0].mensaje, QStringLiteral("El Empleado no tiene Acceso a Sistema Cardo"));
    EXPECT_EQ(script.shown()[1].mensaje, QStringLiteral("El Empleado no tiene Acceso a Sistema Cardo"));
    EXPECT_EQ(script.shown()[2].mensaje,
              QStringLiteral("¿ Desea darle Acceso a Sistema Cardo al Empleado ?"));
    EXPECT_EQ(agregados, 1);
}

// Session 2 looks at an employee linked to user 1. The page hides its data as it does without a
// user, but with another message, and no action gets as far as a question, so three OK answers are
// enough.
TEST_F(EmpDatosUsuarioTest, aUserOutsideTheSessionsGroupsIsNotShownAndEveryActionIsRefused)
{
    // Grants the four operations on users and on groups before the login, so the refusals below
    // cannot come from lacking those rights.
    for (const int derecho : {int(DmBaseSistema::kDerechoUsuarios), int(DmBaseSistema::kDerechoGrupos)}) {
        server->rights().asignaDerecho(2, QStringLiteral("DEMO"), derecho,
                                       DerechoConsulta | DerechoAlta | DerechoBaja | DerechoModifica);
    }
    liga(1);
    abre(QStringLiteral("USUARIO"), appserverTestUsuarioClave(), 2, 2, 1);
    EXPECT_FALSE(pagina->panelEmpleado()->isVisible());
    EXPECT_EQ(pagina->mensaje()->text(),
              QStringLiteral("El usuario no tiene derecho a ver datos de este empleado"));
    DialogScript script;
    script.answer({mrOk, mrOk, mrOk});
    pagina->doInsert();
    pagina->doEdit();
    pagina->doDelete();
    ASSERT_EQ(script.shown().size(), 3u);
    EXPECT_EQ(script.shown()[0].mensaje, QStringLiteral("No tiene derechos para dar Acceso al Empleado"));
    EXPECT_EQ(script.shown()[1].mensaje,
              QStringLiteral("No tiene derechos para Modificar Acceso al Empleado"));
    EXPECT_EQ(script.shown()[2].mensaje, QStringLiteral("No tiene derechos para Borrar Acceso al Empleado"));
}

} // namespace cardo
