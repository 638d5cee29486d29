/*
 * Drives the list of scheduled report sendings and its dialog of subscribed members against the
 * end-to-end server, then reads the tables back with SQL to see what was stored. The first test
 * needs no screen, as it checks the filter text straight from a static function. The others open
 * the screen through the fixture, put the data set on a row with locate and press the real
 * buttons. Message boxes and modal dialogs are answered by scripts, which must exist before the
 * click that opens them.
 */
#include "sistema/widgets/sist_calendario_reportes.h"

#include "appserver/core/sql_exec.h"
#include "foundation/widgets/dialog_script.h"
#include "server_api/e2e/tests/end_to_end_support.h"
#include "sistema/dm_sistema.h"
#include "sistema/tests/sistema_test_support.h"
#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"
#include "ui/data/vela_grid.h"
#include "ui/forms/servicios_forma.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

namespace cardo {

TEST(SistCalendarioReportesFiltro, theSearchAndTheActiveBoxMakeTheFilterAndAQuoteIsDoubled)
{
    // The texts are compared to the last space, so the blanks around CA_ACTIVO = 'S' count too. Of
    // n;-- only the n reaches the pattern. With conReporte the search looks in two columns and its
    // OR has to stay inside the parentheses: AND binds tighter, so without them a row matched by
    // name would pass although it is inactive.
    const struct
    {
        const char *busqueda;
        bool activos;
        bool conReporte;
        const char *filtro;
    } casos[] = {
        {"", false, false, ""},
        {"", true, false, " CA_ACTIVO = 'S' "},
        {"abc", false, false, "CA_NOMBRE LIKE '%abc%'"},
        {"abc", true, false, "CA_NOMBRE LIKE '%abc%' AND CA_ACTIVO = 'S' "},
        {"O'Brien", false, false, "CA_NOMBRE LIKE '%O''Brien%'"},
        {"n;--", false, false, "CA_NOMBRE LIKE '%n%'"},
        {"12", true, true, "( CA_NOMBRE like '%12%' OR CA_REPORT like '%12%')  AND CA_ACTIVO = 'S' "},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.busqueda);
        EXPECT_EQ(
            SistCalendarioReportes::filtroEnvios(QString::fromUtf8(c.busqueda), c.activos, c.conReporte),
            QString::fromUtf8(c.filtro));
    }
}

// The sendings' lists and their members' dialogs over the demo company's two sendings.
class SistCalendarioReportesTest : public EndToEndTest
{
protected:
    void SetUp() override
    {
        EndToEndTest::SetUp();
        DataSetDialogs::install(&cajas);
        // The lambda looks in negados at each call, so a test can take rights away while the
        // screen is already open.
        ServiciosForma::actuales().tieneDerecho = [this](int indice, int bit) {
            return !negados.contains(qMakePair(indice, bit));
        };
        endToEndEntra(QStringLiteral("ADMIN"), appserverTestAdminClave());
        // The hook opens nothing and only notes the class asked for, so a test has to end by
        // itself the edition that a wizard would have ended.
        dm = creaDmSistemaPrueba(1, 1, {}, [this](ContextoAdministracion &c) {
            c.abreEdicion = [this](const QString &clase) { abiertas << clase; };
        });
    }

    // Goes backwards through SetUp. The screen was built on *dm, so it is destroyed first; the
    // rights service and the boxes point into the fixture, so they are unhooked while negados and
    // cajas still exist.
    void TearDown() override
    {
        pantalla.reset();
        dm.reset();
        ServiciosForma::actuales().tieneDerecho = {};
        DataSetDialogs::install(nullptr);
        EndToEndTest::TearDown();
    }

    // The connection is checked with EXPECT because gtest's ASSERT macros return no value and do
    // not compile in a function that returns a reference. That reference is good until the next
    // abre or TearDown.
    SistCalendarioReportes &abre(SistCalendarioReportes::Tipo tipo)
    {
        pantalla = std::make_unique<SistCalendarioReportes>(*dm, tipo);
        pantalla->show();
        EXPECT_TRUE(pantalla->doConnect());
        return *pantalla;
    }

    // Walks the grid's own data set, so it sees the rows as the filter leaves them. The walk ends
    // with the cursor past the last row: a test that needs a given row has to locate it
    // afterwards.
    QStringList nombres()
    {
        QStringList r;
        ClientDataSet *ds = pantalla->grid()->dataSet();
        for (ds->first(); !ds->eof(); ds->next()) {
            r << ds->field(QStringLiteral("CA_NOMBRE")).asString();
        }
        return r;
    }

    QStringList miembros(const char *sql) { return filasDe(sistema(), QString::fromLatin1(sql)); }

    CajasSistemaPrueba cajas;
    std::unique_ptr<DmSistema> dm;
    std::unique_ptr<SistCalendarioReportes> pantalla;
    QList<QPair<int, int>> negados;
    QStringList abiertas;
};

TEST_F(SistCalendarioReportesTest, theListFollowsTheActiveBoxAndTheSearchAQuoteIncluded)
{
    sqlExec(sistema(),
            QStringLiteral("INSERT INTO CALENDARIO (CA_FOLIO, CA_NOMBRE, CM_CODIGO, CA_ACTIVO, CA_REPORT) "
                           "VALUES (3, 'Reporte de O''Brien', 'DEMO', 'N', 7)"));
    SistCalendarioReportes &p = abre(SistCalendarioReportes::Tipo::Administrador);
    testing::capturaSiSePide(&p, QStringLiteral("sist_calendario_reportes"));
    EXPECT_EQ(nombres(), (QStringList{QStringLiteral("Empleados activos (L-M-V)"),
                                      QString::fromUtf8("Nómina quincenal")}));
    // The name with the quote exists but is inactive, so the same search finds nothing with the
    // box ticked and one row once it is unticked. That the row then appears shows that the doubled
    // quote is read as a single one.
    p.busca()->setText(QStringLiteral("O'Brien"));
    EXPECT_TRUE(nombres().isEmpty());
    p.soloActivos()->setChecked(false);
    EXPECT_EQ(nombres(), QStringList{QStringLiteral("Reporte de O'Brien")});
    p.busca()->setText(QStringLiteral("activos"));
    EXPECT_EQ(nombres(), QStringList{QStringLiteral("Empleados activos (L-M-V)")});
    p.busca()->clear();
    EXPECT_EQ(nombres().size(), 3);
    // A search for nothing that exists empties the grid: no button is left.
    p.busca()->setText(QStringLiteral("zzz"));
    EXPECT_FALSE(p.ejecutarEnvio()->isEnabled());
    EXPECT_FALSE(p.usuarios()->isEnabled());
    EXPECT_FALSE(p.roles()->isEnabled());
}

TEST_F(SistCalendarioReportesTest, anEmployeeListSendingHasNoMembersButtonsAndTheRunAnswersWithItsMessage)
{
    // Only sending 2 is marked. Sending 1 keeps its members, so moving the cursor from one to the
    // other must switch the two buttons.
    sqlExec(sistema(), QStringLiteral("UPDATE CALENDARIO SET CA_REPEMP = 6 WHERE CA_FOLIO = 2"));
    SistCalendarioReportes &p = abre(SistCalendarioReportes::Tipo::Empresa);
    ClientDataSet &ds = *p.grid()->dataSet();
    ASSERT_TRUE(ds.locate(QStringLiteral("CA_FOLIO"), OleVariant(2)));
    EXPECT_TRUE(p.ejecutarEnvio()->isEnabled());
    EXPECT_FALSE(p.usuarios()->isEnabled());
    EXPECT_FALSE(p.roles()->isEnabled());
    ASSERT_TRUE(ds.locate(QStringLiteral("CA_FOLIO"), OleVariant(1)));
    EXPECT_TRUE(p.usuarios()->isEnabled());
    EXPECT_EQ(ds.field(QStringLiteral("RE_NOMBRE")).asString(), QStringLiteral("Empleados activos"));
    {
        DialogScript script;
        script.answer({mrYes, mrOk});
        p.ejecutarEnvio()->click();
        ASSERT_EQ(script.shown().size(), 2u);
        EXPECT_EQ(
            script.shown()[0].mensaje,
            QString::fromUtf8("Se procederá a ejecutar el envío Empleados activos (L-M-V).\r\n¿Seguro de "
                              "ejecutar el envío?"));
        EXPECT_EQ(
            script.shown()[1].mensaje,
            QString::fromUtf8("Se ha ejecutado el envío: Empleados activos (L-M-V).\r\nPuede consultar el "
                              "estatus en la pantalla de \r\nsolicitudes de envíos programados."));
    }
    // The demo brings two requests, so what lies above folio 2 is the one just made: sending 1
    // with status 0.
    EXPECT_EQ(miembros("SELECT CA_FOLIO, CAL_ESTATUS FROM CAL_SOLICITUD WHERE CAL_FOLIO > 2"),
              QStringList{QStringLiteral("1|0")});
    // Answered no, nothing is asked of the server.
    {
        DialogScript script;
        script.answer(mrNo);
        p.ejecutarEnvio()->click();
    }
    EXPECT_EQ(miembros("SELECT COUNT(*) FROM CAL_SOLICITUD"), QStringList{QStringLiteral("3")});
}

TEST_F(SistCalendarioReportesTest, addModifyAndDeleteGoThroughTheWizardAndTheDataSet)
{
    SistCalendarioReportes &p = abre(SistCalendarioReportes::Tipo::Administrador);
    p.doInsert();
    EXPECT_EQ(abiertas, QStringList{QStringLiteral("WizSistCalendarioReportes")});
    EXPECT_TRUE(dm->tituloProceso);
    EXPECT_FALSE(dm->envioProgramadoXEmpresa());
    // No wizard ran to finish what doInsert began, so the insertion is dropped here before doEdit
    // asks for the wizard again.
    dm->cdsSistTareaCalendario().cancel();
    p.doEdit();
    EXPECT_EQ(abiertas.size(), 2);
    ASSERT_TRUE(p.grid()->dataSet()->locate(QStringLiteral("CA_FOLIO"), OleVariant(2)));
    p.doDelete();
    EXPECT_EQ(miembros("SELECT CA_FOLIO FROM CALENDARIO"), QStringList{QStringLiteral("1")});
    // The members went with their sending.
    EXPECT_EQ(miembros("SELECT COUNT(*) FROM CAL_ROL WHERE CA_FOLIO = 2"), QStringList{QStringLiteral("0")});
}

TEST_F(SistCalendarioReportesTest, theMembersDialogsSaveARowPerListedMemberAndNeedTheirBits)
{
    // User 2's inactive row of the demo, hidden by "Mostrar sólo activos" when the user is inactive.
    sqlExec(sistema(), QStringLiteral("UPDATE USUARIO SET US_ACTIVO = 'N' WHERE US_CODIGO = 2"));
    SistCalendarioReportes &p = abre(SistCalendarioReportes::Tipo::Administrador);
    ASSERT_TRUE(p.grid()->dataSet()->locate(QStringLiteral("CA_FOLIO"), OleVariant(1)));
    QStringList listados;
    {
        ModalScript modal;
        // The lambda runs while the dialog is open and presses ok itself. The cast to a reference
        // throws if another kind of dialog comes up.
        modal.answer([&](QDialog &f) {
            auto &d = dynamic_cast<SistSuscripcionMiembros &>(f);
            testing::capturaSiSePide(&d, QStringLiteral("sist_suscripcion_usuarios"));
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Usuarios suscritos a esta tarea"));
            EXPECT_FALSE(d.ok()->isEnabled());
            for (int i = 0; i < d.lista()->count(); ++i) {
                listados << d.lista()->item(i)->text().section(QLatin1Char('='), 0, 0).trimmed();
                // Only the administrator was subscribed; now the second listed user is too.
                const bool admin = listados.last() == QLatin1String("1");
                // The tick is checked before it is changed, because what matters here is the
                // stored subscription. After the next line only the administrator and row 1 are
                // on.
                EXPECT_EQ(d.lista()->item(i)->checkState() == Qt::Checked, admin);
                d.lista()->item(i)->setCheckState(i == 1 || admin ? Qt::Checked : Qt::Unchecked);
            }
            // With ticks changed and not yet saved, the box that decides which users are listed
            // must be locked.
            EXPECT_FALSE(d.soloActivos()->isEnabled());
            d.ok()->click();
        });
        p.usuarios()->click();
    }
    // Stops here if user 2 was listed, because the counts below take that row as one the dialog
    // did not write.
    ASSERT_FALSE(listados.contains(QStringLiteral("2")));
    const QStringList filas =
        miembros("SELECT US_CODIGO, RU_ACTIVO, RU_US_CHG FROM CAL_USUARIO WHERE CA_FOLIO = 1 "
                 "ORDER BY US_CODIGO");
    // A row per listed user, the hidden user's row as it was.
    EXPECT_EQ(filas.size(), listados.size() + 1);
    EXPECT_TRUE(filas.contains(QStringLiteral("2|N|1")));
    EXPECT_TRUE(filas.contains(QStringLiteral("1|S|1")));
    EXPECT_TRUE(filas.contains(QStringLiteral("%1|S|1").arg(listados.value(1))));
    // With 5 listed users there are 6 rows: 2 on, 3 listed ones off and the hidden one off, so 5 -
    // 2 + 1 = 4. It holds only while the administrator is not the second in the list, as then a
    // single user would be ticked. The bars tie the match to the middle column.
    EXPECT_EQ(filas.filter(QStringLiteral("|N|")).size(), listados.size() - 2 + 1);

    // Roles: all on.
    {
        ModalScript modal;
        modal.answer([&](QDialog &f) {
            auto &d = dynamic_cast<SistSuscripcionMiembros &>(f);
            testing::capturaSiSePide(&d, QStringLiteral("sist_suscripcion_roles"));
            d.prender()->click();
            d.ok()->click();
        });
        p.roles()->click();
    }
    EXPECT_EQ(miembros("SELECT COUNT(*) FROM CAL_ROL WHERE CA_FOLIO = 1 AND RS_ACTIVO = 'S'"),
              miembros("SELECT COUNT(*) FROM ROL"));

    // Without the bits the boxes tell it and no dialog opens.
    negados = {{755, 64}, {755, 32}};
    for (const auto &[boton, mensaje] :
         {std::pair{p.usuarios(), "No tiene derechos para modificar suscripciones a usuarios."},
          std::pair{p.roles(), "No tiene derechos para modificar suscripciones a roles."}}) {
        ModalScript modal;
        DialogScript script;
        script.answer(mrOk);
        boton->click();
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown()[0].mensaje, QString::fromUtf8(mensaje));
        EXPECT_TRUE(modal.shown().empty());
    }
}

TEST_F(SistCalendarioReportesTest, theSearchOfTheMembersDialogMovesToTheNextMatchAndStartsAgain)
{
    SistCalendarioReportes &p = abre(SistCalendarioReportes::Tipo::Administrador);
    ASSERT_TRUE(p.grid()->dataSet()->locate(QStringLiteral("CA_FOLIO"), OleVariant(1)));
    // Built directly and not through the button, for the sending the cursor is on, so the locate
    // above has to come first.
    SistSuscripcionMiembros d(*dm, true);
    d.show();
    d.soloActivos()->setChecked(false);
    // Each line reads code=name, so the equals sign matches them all and each press must go down
    // one row: with 3 lines, 0, 1 and 2.
    const QString texto = QStringLiteral("=");
    d.busca()->setText(texto);
    QList<int> filas;
    for (int i = 0; i < d.lista()->count(); ++i) {
        d.buscar()->click();
        filas << d.lista()->currentRow();
    }
    QList<int> esperadas;
    for (int i = 0; i < d.lista()->count(); ++i) {
        esperadas << i;
    }
    EXPECT_EQ(filas, esperadas);
    {
        DialogScript script;
        script.answer(mrOk);
        // One press past the last match brings the message, and the next one starts from the top
        // at row 0.
        d.buscar()->click();
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown()[0].mensaje, QStringLiteral("¡ No hay otro usuario con esos datos !"));
    }
    d.buscar()->click();
    EXPECT_EQ(d.lista()->currentRow(), 0);
}

} // namespace cardo
