/*
 * Checks one dialog in its three uses, as the list of areas, of cost centres or of roles that a
 * user has assigned. Each test first writes its own rows, opens the dialog through abre with the
 * wanted type, changes ticks and presses ok, and then reads the assignment table to see that it
 * holds just the ticked codes. The names of the levels, the table of cost centres and the right to
 * change roles come from services that abre fills in. Areas and cost centres are read from demo(),
 * roles from sistema().
 */
#include "appserver/core/sql_exec.h"
#include "appserver/tests/appserver_module_support.h"
#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "foundation/widgets/dialog_script.h"
#include "server_api/e2e/tests/end_to_end_support.h"
#include "sistema/dm_sistema.h"
#include "sistema/tests/sistema_test_support.h"
#include "sistema/widgets/sist_edit_listas_usuario.h"
#include "test_support/captura_skin.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace cardo {

// The areas, cost centres and roles of user 2 of the demo, against the stand-in server.
class SistEditListaUsuarioTest : public EndToEndTest
{
protected:
    void SetUp() override
    {
        EndToEndTest::SetUp();
        DataSetDialogs::install(&cajas);
        endToEndEntra(QStringLiteral("ADMIN"), appserverTestAdminClave());
        dm = creaDmSistemaPrueba(1, 1);
        dm->cdsUsuarios().conectar();
        // The dialog works on the current row of cdsUsuarios and takes the name in its title from
        // there, so user 2 must be found before abre.
        ASSERT_TRUE(dm->cdsUsuarios().locate(QStringLiteral("US_CODIGO"), 2));
    }

    // nivel is declared after forma, so without this reset it would be destroyed first, while the
    // dialog still has a service that returns its address.
    void TearDown() override
    {
        forma.reset();
        dm.reset();
        DataSetDialogs::install(nullptr);
        EndToEndTest::TearDown();
    }

    // Has to return void because of the ASSERT at its end. A second call puts a new dialog in the
    // place of the former one, so a test can open the same list with other rights.
    void abre(SistEditListaUsuario::Tipo tipo, bool modificaRoles = true)
    {
        SistEditListaUsuario::Servicios s;
        s.nombreAreas = [] { return QStringLiteral("Líneas"); };
        s.nombreCosteo = [] { return QStringLiteral("Centro"); };
        s.nivelCosteo = [this]() -> ClientDataSet * { return &nivel; };
        s.modificaRoles = [modificaRoles] { return modificaRoles; };
        forma = std::make_unique<SistEditListaUsuario>(*dm, tipo, std::move(s));
        forma->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(forma.get()));
    }

    QStringList textos() const
    {
        QStringList r;
        for (int i = 0; i < forma->lista()->count(); ++i) {
            r.append(forma->lista()->item(i)->text());
        }
        return r;
    }

    // Gives the first column only, and only from demo(), which is why the test of the roles runs
    // its own query.
    QStringList lista(const char *sql)
    {
        QStringList r;
        QSqlQuery q = sqlExec(demo(), QString::fromLatin1(sql));
        while (q.next()) {
            r.append(q.value(0).toString());
        }
        return r;
    }

    // Flips the tick of the one line with exactly this text. A failed ASSERT leaves just this
    // helper and not the test, so the checks after the call still run.
    void clic(const QString &texto)
    {
        const auto items = forma->lista()->findItems(texto, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << texto.toStdString();
        items[0]->setCheckState(items[0]->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }

    CajasSistemaPrueba cajas;
    std::unique_ptr<DmSistema> dm;
    std::unique_ptr<SistEditListaUsuario> forma;
    ClientDataSet nivel;
};

TEST_F(SistEditListaUsuarioTest, areasStartAllTickedForAUserWithoutAndOkSavesTheTicks)
{
    sqlExec(demo(), QStringLiteral("DELETE FROM SUP_AREA"));
    sqlExec(demo(), QStringLiteral("DELETE FROM AREA"));
    for (const char *fila : {"'ENS', 'Ensamble'", "'EMP1', 'Empaque chico'", "'EMP2', 'Empaque grande'"}) {
        sqlExec(
            demo(),
            QStringLiteral("INSERT INTO AREA (TB_CODIGO, TB_ELEMENT) VALUES (%1)").arg(QLatin1String(fila)));
    }
    abre(SistEditListaUsuario::Tipo::Areas);
    EXPECT_EQ(forma->windowTitle(), QStringLiteral("Asignar Líneas A Usuario de Demostración"));
    // No rows in SUP_AREA for the user means everything ticked, and that counts as unchanged, so
    // ok stays off. ENS was inserted first and yet comes last.
    EXPECT_EQ(forma->marcados(),
              (QStringList{QStringLiteral("EMP1"), QStringLiteral("EMP2"), QStringLiteral("ENS")}));
    EXPECT_FALSE(forma->ok()->isEnabled());
    EXPECT_FALSE(forma->soloActivos()->isVisible());

    // Find next: the first, then the second match whatever the case, then the "no other" message
    // and the search starts again from the top.
    DialogScript script;
    script.answer({mrOk, mrOk});
    // When nothing matches at all the message says "un área"; after at least one match it says
    // "otra", as further down.
    forma->busca()->setText(QStringLiteral("nada"));
    forma->buscaSiguiente();
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].titulo, QString::fromUtf8("Búsqueda de áreas"));
    EXPECT_EQ(script.shown()[0].mensaje, QString::fromUtf8("! No hay un área con esos datos !"));
    forma->busca()->setText(QStringLiteral("empaque"));
    forma->buscaSiguiente();
    EXPECT_EQ(forma->lista()->currentRow(), 0);
    forma->buscaSiguiente();
    EXPECT_EQ(forma->lista()->currentRow(), 1);
    forma->buscaSiguiente();
    ASSERT_EQ(script.shown().size(), 2u);
    EXPECT_EQ(script.shown()[1].mensaje, QString::fromUtf8("! No hay otra área con esos datos !"));
    forma->buscaSiguiente();
    EXPECT_EQ(forma->lista()->currentRow(), 0);

    forma->apagarTodos()->click();
    EXPECT_TRUE(forma->ok()->isEnabled());
    EXPECT_EQ(forma->marcados(), QStringList());
    forma->prenderTodos()->click();
    // With everything on, flipping ENS leaves EMP1 and EMP2, and those are the two rows that must
    // be saved.
    clic(QStringLiteral("ENS=Ensamble"));
    forma->ok()->click();
    EXPECT_FALSE(forma->isVisible());
    EXPECT_EQ(lista("SELECT CB_AREA FROM SUP_AREA WHERE US_CODIGO = 2 ORDER BY CB_AREA"),
              (QStringList{QStringLiteral("EMP1"), QStringLiteral("EMP2")}));
}

TEST_F(SistEditListaUsuarioTest, costCentresListAMissingAssignedOneAndShowInactiveOnesOnlyWhenAsked)
{
    // The table of cost centres is built in memory with one active and two inactive elements, so
    // that an inactive one that is assigned can be told from one that is not.
    nivel.addFieldDef({QStringLiteral("TB_CODIGO"), FieldType::String, 6});
    nivel.addFieldDef({QStringLiteral("TB_ELEMENT"), FieldType::String, 30});
    nivel.addFieldDef({QStringLiteral("TB_ACTIVO"), FieldType::String, 1});
    nivel.createDataSet();
    for (const auto &[codigo, nombre, activo] :
         {std::tuple{"C1", "Norte", "S"}, {"C2", "Sur", "N"}, {"C3", "Este", "N"}}) {
        nivel.append();
        nivel.field(QStringLiteral("TB_CODIGO")).setAsString(QLatin1String(codigo));
        nivel.field(QStringLiteral("TB_ELEMENT")).setAsString(QLatin1String(nombre));
        nivel.field(QStringLiteral("TB_ACTIVO")).setAsString(QLatin1String(activo));
        nivel.post();
    }
    sqlExec(demo(), QStringLiteral("DELETE FROM SUP_CCOSTO"));
    sqlExec(demo(),
            QStringLiteral("INSERT INTO SUP_CCOSTO (US_CODIGO, CB_NIVEL) VALUES (2, 'C3'), (2, 'X9')"));
    abre(SistEditListaUsuario::Tipo::CCosto);
    EXPECT_EQ(forma->windowTitle(), QStringLiteral("Asignar Centro a Usuario de Demostración"));
    // The inactive C2 is not assigned: left out; C3 is, and X9 is no element of the level.
    EXPECT_EQ(textos(), (QStringList{QStringLiteral("C3=Este"), QStringLiteral("C1=Norte"),
                                     QStringLiteral("X9= ???")}));
    // X9 is ticked although it has no name, and so the ok below writes it back instead of losing
    // it.
    EXPECT_EQ(forma->marcados(), (QStringList{QStringLiteral("C3"), QStringLiteral("X9")}));
    forma->soloActivos()->setChecked(false);
    // The three elements of nivel plus X9.
    EXPECT_EQ(textos().size(), 4);
    clic(QStringLiteral("C2=Sur"));
    testing::capturaSiSePide(forma.get(), QStringLiteral("sist_edit_usuario_ccosto"));
    // A tick changed and not yet saved locks the box that decides which lines are listed.
    EXPECT_FALSE(forma->soloActivos()->isEnabled());
    forma->ok()->click();
    EXPECT_EQ(lista("SELECT CB_NIVEL FROM SUP_CCOSTO WHERE US_CODIGO = 2 ORDER BY CB_NIVEL"),
              (QStringList{QStringLiteral("C2"), QStringLiteral("C3"), QStringLiteral("X9")}));
}

TEST_F(SistEditListaUsuarioTest, rolesAreTickedByTheirCodeWhateverTheOrderOfTheUsersRoles)
{
    sqlExec(sistema(), QStringLiteral("DELETE FROM USER_ROL"));
    sqlExec(sistema(), QStringLiteral("DELETE FROM ROL"));
    // These texts go through fromUtf8 because of the accent in Último, which would be spoilt if
    // its bytes were read as Latin-1.
    for (const char *fila : {"'ZZ', 'Último'", "'AA', 'Primero'", "'MM', 'Medio'"}) {
        sqlExec(sistema(), QStringLiteral("INSERT INTO ROL (RO_CODIGO, RO_NOMBRE) VALUES (%1)")
                               .arg(QString::fromUtf8(fila)));
    }
    sqlExec(sistema(),
            QStringLiteral("INSERT INTO USER_ROL (US_CODIGO, RO_CODIGO) VALUES (2, 'ZZ'), (2, 'AA')"));
    abre(SistEditListaUsuario::Tipo::Roles, false);
    EXPECT_EQ(forma->windowTitle(), QStringLiteral("Roles asignados al usuario: USUARIO"));
    QStringList marcados = forma->marcados();
    // Sorted because what counts is which roles are ticked, not where they stand in the list.
    marcados.sort();
    EXPECT_EQ(marcados, (QStringList{QStringLiteral("AA"), QStringLiteral("ZZ")}));
    EXPECT_TRUE(textos().contains(QString::fromUtf8("MM : Medio")));
    // Without the right to change roles the list is read only.
    EXPECT_FALSE(forma->lista()->isEnabled());
    EXPECT_FALSE(forma->prenderTodos()->isEnabled());
    forma->hide();

    // The first dialog saved nothing, so this one starts again from AA and ZZ. Flipping MM on and
    // ZZ off must leave AA and MM.
    abre(SistEditListaUsuario::Tipo::Roles, true);
    clic(QString::fromUtf8("MM : Medio"));
    clic(QString::fromUtf8("ZZ : Último"));
    forma->ok()->click();
    QStringList guardados;
    QSqlQuery q = sqlExec(
        sistema(), QStringLiteral("SELECT RO_CODIGO FROM USER_ROL WHERE US_CODIGO = 2 ORDER BY RO_CODIGO"));
    while (q.next()) {
        guardados.append(q.value(0).toString());
    }
    EXPECT_EQ(guardados, (QStringList{QStringLiteral("AA"), QStringLiteral("MM")}));
}

} // namespace cardo
