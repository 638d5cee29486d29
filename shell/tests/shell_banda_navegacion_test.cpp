/*
 * Checks the band of active values in the main window, starting with the pure mapping from
 * stamping and period status to picture and hint, which needs no window. The other tests run the
 * window against a server in the same process: they change the company's tables with SQL, activate
 * a period, pick a filter or answer a dialog, and then read labels, tool tips, the status bar and
 * the client's current employee. The fixture has to log in and open the company before it can
 * choose the year and refresh the band. Since the SQL goes round the client, a test must trigger a
 * reload, usually by activating a period, before it looks at the result.
 */
#include "appserver/demo_company.h"
#include "appserver/tests/appserver_module_support.h"
#include "shell/tests/shell_servidor_prueba.h"
#include "foundation/cifrado.h"
#include "foundation/date_utils.h"
#include "foundation/datos_periodo.h"
#include "server_api/core/connection_retry.h"
#include "server_api/core/rest_settings.h"
#include "server_api/core/session_cookies.h"
#include "session/dm_cliente.h"
#include "session/tipo_conexion.h"
#include "session/vela_client_registry.h"
#include "settings/widgets/edit_fecha_limite.h"
#include "shell/acciones_shell.h"
#include "shell/banda_valores_activos.h"
#include "shell/cardo_shell.h"
#include "shell/data_modules.h"
#include "catalogos/navegacion_catalogos.h"
#include "shell/tests/shell_pantalla_prueba.h"
#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"
#include "ui/core/vela_fecha.h"
#include "ui/search/state_combo_box.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>

namespace cardo {

TEST(BandaTimbrado, picturesAndHintsFollowTheStampingAndThePeriodStatus)
{
    using T = StatusTimbrado;
    using P = StatusPeriodo;
    // The hints show how the counts are used: the first two add up to the total, so {10, 2} gives
    // "10/12". The third and fourth fill the pending stamping and pending cancellation texts, and
    // the fifth is the test stamping count, so {3, 5, 0, 0, 2} gives "2/8".
    const struct
    {
        T timbrado;
        P status;
        BandaValoresActivos::ConteosTimbrado conteos;
        // In the rows that repeat a stamping status, only estiPendiente changes its picture with
        // the period: 1 when it is spAfectadaTotal, 0 when it is spCalculadaTotal.
        int imagen;
        // Empty when the period status doesn't go with the stamping status, even though the
        // picture may stay the same. The trailing space of "Timbrada " is part of the expected
        // text.
        const char *hint;
    } cases[] = {
        {T::estiPendiente, P::spAfectadaTotal, {0, 7, 0, 0, 0}, 1, "Sin timbrar"},
        {T::estiPendiente, P::spCalculadaTotal, {0, 7, 0, 0, 0}, 0, ""},
        {T::estiTimbradoParcial, P::spAfectadaParcial, {10, 2, 0, 0, 0}, 2, "Timbrada Parcial 10/12"},
        {T::estiTimbradoParcial, P::spCalculadaParcial, {10, 2, 0, 0, 0}, 2, ""},
        {T::estiTimbrado, P::spAfectadaTotal, {12, 0, 0, 0, 0}, 3, "Timbrada "},
        {T::estiTimbrado, P::spAfectadaParcial, {12, 0, 0, 0, 0}, 3, ""},
        {T::estiTimbradoPendiente,
         P::spAfectadaParcial,
         {8, 4, 4, 0, 0},
         4,
         "Timbrado pendiente ( existen 4 recibos que ocupan intentar timbrarse de nuevo )"},
        {T::estiCancelacionPendiente,
         P::spAfectadaTotal,
         {8, 4, 0, 1, 0},
         5,
         "Cancelación pendiente ( existen 1 recibos que ocupan intentar cancelarse de nuevo )"},
        {T::estiCancelacionPendiente, P::spNueva, {8, 4, 0, 1, 0}, 5, ""},
        {T::estiNoAplica, P::spNueva, {}, 0, "No Aplica"},
        {T::estiTimbradoPruebasPendiente, P::spSinCalcular, {3, 5, 0, 0, 2}, 6, "Timbrado Pruebas 2/8"},
        {T::estiTimbradoPendienteLimpiar, P::spAfectadaTotal, {}, 1, ""},
        {T::estiCancelacionPendienteLimpiar, P::spAfectadaTotal, {}, 3, ""},
        {T::estiTimbradoPruebas, P::spAfectadaTotal, {}, 7, ""},
        {T::estiTimbradoPruebasLimpiar, P::spAfectadaTotal, {}, 7, ""},
    };
    for (const auto &c : cases) {
        // Packs both statuses into one number, so a failure tells which row it came from.
        SCOPED_TRACE(int(c.timbrado) * 10 + int(c.status));
        EXPECT_EQ(BandaValoresActivos::imagenTimbrado(c.timbrado, c.status), c.imagen);
        EXPECT_EQ(BandaValoresActivos::hintTimbrado(c.timbrado, c.status, c.conteos),
                  QString::fromUtf8(c.hint));
    }
}

// The main window with the demo company open, logged in as the administrator, against the
// stand-in server in process: the band's stamping picture, pre-payroll mark, lock date and
// navigation filter.
class ShellBandaNavegacionTest : public ShellServidorTest
{
protected:
    void SetUp() override
    {
        ShellServidorTest::SetUp();
        dejaEmpleadosConocidos();
        preparaCliente(true);
        // The password is enciphered by itself, joined to the user name after "||", and the whole
        // is enciphered once more, so the order of the two calls matters.
        creaShell(cifraClave(QStringLiteral("ADMIN||") + cifraClave(appserverTestAdminClave())));
        ASSERT_TRUE(shell->login(false));
        shell->resize(1456, 921);
        shell->show();
        shell->beforeRun();
        ASSERT_TRUE(dm->cliente().empresaAbierta());
        // The periods of the demo company are those of the server's year.
        year = sqlScalar(empresa(), QStringLiteral("SELECT MAX(PE_YEAR) FROM PERIODO")).toInt();
        // The year changes after the window has started, so the band must be told to load the
        // system and period values again; otherwise it could still show those of the earlier year.
        dm->cliente().setYearDefault(year);
        banda().cargaSistemaActivos();
        banda().cambioPeriodoActivo();
    }

    BandaValoresActivos &banda() { return shell->valoresActivos(); }
    // Opens the company's database on the server side, so statements run on it bypass the client
    // and whatever the client has already loaded.
    QSqlDatabase empresa() { return server->storage().empresa(QString::fromLatin1(DemoCompany::kCodigo)); }

    // The weekly period of that number becomes the active one and the band shows it.
    void activaSemana(int numero)
    {
        DmCliente &cliente = dm->cliente();
        cliente.setPeriodoTipo(1);
        // A fatal assertion leaves only this helper. The calling test goes on, with the band not
        // refreshed for the requested week.
        ASSERT_TRUE(cliente.setPeriodoNumero(numero));
        banda().cambioPeriodoActivo();
    }

    int year = 0;
};

TEST_F(ShellBandaNavegacionTest, theStampingCountsAndThePrePayrollMarkComeFromTheServer)
{
    // Week 3 has three employees and no receipts row: all three receipts are pending.
    const struct
    {
        // Each week appears once in the table, so the plain inserts below don't meet a row written
        // by an earlier case.
        int numero;
        int status;
        int timbro;
        // For example "10,2,S" makes ten stamped payrolls, two pending ones and a pre-payroll
        // marked as changed.
        const char *recibos; // stamped and pending payrolls, changed pre-payroll; nullptr: as they are
        const char *hint;
        int imagen;
        bool preNomina;
    } cases[] = {
        {4, 5, 1, "10,2,S", "Timbrada Parcial 10/12", 2, true},
        {5, 6, 2, "12,0,N", "Timbrada ", 3, false},
        {3, 6, 1, nullptr, "Timbrada Parcial 0/3", 2, false},
        // A new period never asks whether its pre-payroll changed.
        {6, 0, 0, "0,0,S", "", 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.numero);
        // Sets the period's own status first; the hint depends on this status as well as on the
        // payroll rows.
        sqlExec(empresa(),
                QStringLiteral(
                    "UPDATE PERIODO SET PE_STATUS = ?, PE_TIMBRO = ? WHERE PE_YEAR = ? AND PE_TIPO = 1 "
                    "AND PE_NUMERO = ?"),
                {c.status, c.timbro, year, c.numero});
        if (c.recibos != nullptr) {
            // The period's payrolls with those stamping statuses (2 stamped, 0 pending).
            const QStringList r = QString::fromLatin1(c.recibos).split(QLatin1Char(','));
            // Payrolls already in the period would be counted too and spoil the expected totals,
            // so they go first.
            sqlExec(empresa(),
                    QStringLiteral("DELETE FROM NOMINA WHERE PE_YEAR = ? AND PE_TIPO = 1 AND PE_NUMERO = ?"),
                    {year, c.numero});
            // For "10,2,S" this runs from 0 to 11 and creates employees 9000 to 9011: the first
            // ten get status 2, the last two get 0. With "0,0,S" it adds no payroll, yet the mark
            // is still stored.
            for (int i = 0; i < r[0].toInt() + r[1].toInt(); ++i) {
                sqlExec(
                    empresa(),
                    QStringLiteral("INSERT INTO NOMINA (PE_YEAR, PE_TIPO, PE_NUMERO, CB_CODIGO, NO_TIMBRO) "
                                   "VALUES (?, 1, ?, ?, ?)"),
                    {year, c.numero, 9000 + i, i < r[0].toInt() ? 2 : 0});
            }
            sqlExec(
                empresa(),
                QStringLiteral("INSERT INTO PERIODO_RECIBOS (PE_YEAR, PE_TIPO, PE_NUMERO, PR_PRE_MOD) VALUES "
                               "(?, 1, ?, ?)"),
                {year, c.numero, r[2]});
        }
        // Comes after all the writes, because activating the week is what makes the band fetch the
        // counts and the mark.
        activaSemana(c.numero);
        EXPECT_EQ(banda().timbradoStatus()->toolTip(), QString::fromUtf8(c.hint));
        EXPECT_EQ(banda().timbradoStatus()->property("imagen").toInt(), c.imagen);
        // Asks whether the mark would show if the band did, so the answer doesn't depend on the
        // state of the window around it.
        EXPECT_EQ(banda().preNominaStatus()->isVisibleTo(&banda()), c.preNomina);
        if (c.preNomina) {
            testing::capturaSiSePide(shell.get(), QStringLiteral("shell_banda_timbrado"));
        }
    }
}

TEST_F(ShellBandaNavegacionTest, aPrePayrollQueryOtherThanTheFunctionStaysAFreeQuery)
{
    NavegacionCatalogos &navegacion = dm->navegacion();
    sqlExec(
        empresa(),
        QStringLiteral(
            "INSERT INTO PERIODO_RECIBOS (PE_YEAR, PE_TIPO, PE_NUMERO, PR_PRE_MOD) VALUES (?, 1, 7, 'S')"),
        {year});
    // Week 7 has the row just inserted and week 8 gets none from this test. Asking for both in
    // turn also proves that the answer follows the active period and isn't kept from the one
    // before.
    activaSemana(7);
    EXPECT_TRUE(navegacion.existeModificacionPreNomina());
    activaSemana(8);
    EXPECT_FALSE(navegacion.existeModificacionPreNomina());
}

TEST_F(ShellBandaNavegacionTest, theLockDateDialogSavesAndTheStatusBarShowsTheNewDate)
{
    // A click on a disabled button does nothing, so the dialog would never open; this stops the
    // test early with a clear cause.
    ASSERT_TRUE(banda().editarFecha()->isEnabled());
    const struct
    {
        const char *como;
        DateTime fecha;
    } cases[] = {
        {"button", DateTime::encodeDate(2026, 4, 20)},
        {"action", DateTime::encodeDate(2026, 5, 11)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.como);
        ModalScript script;
        // The answer is queued before the dialog is opened, because the click or trigger below
        // doesn't return until the modal dialog has closed.
        script.answer([&c](QDialog &d) {
            // The cast is to a reference, so a dialog of another type raises an exception instead
            // of passing unnoticed.
            auto &dialogo = dynamic_cast<EditFechaLimite &>(d);
            dialogo.findChild<VelaFecha *>(QStringLiteral("FechaLimite"))->setValue(c.fecha);
            dialogo.ok()->click();
        });
        if (qstrcmp(c.como, "button") == 0) {
            banda().editarFecha()->click();
        } else {
            shell->acciones().accion(QStringLiteral("_Asi_FechaLimite"))->trigger();
        }
        // Zero pending answers proves that the dialog did open and used the scripted one.
        EXPECT_EQ(script.pendingAnswers(), 0);
        EXPECT_EQ(banda().fechaAsistenciaValor()->text(), fechaCorta(c.fecha));
        // The date is stored as text without separators: 20 April 2026 must be found as
        // "20260420".
        EXPECT_EQ(
            sqlScalar(empresa(), QStringLiteral("SELECT GL_FORMULA FROM GLOBALES WHERE GL_CODIGO = 182"))
                .toString(),
            c.fecha.toQDate().toString(QStringLiteral("yyyyMMdd")));
    }
    // Cancelled, nothing changes.
    ModalScript script;
    script.answer([](QDialog &d) { d.reject(); });
    banda().editarFecha()->click();
    // Expects the date of the last case in the loop, since the cancelled dialog must leave both
    // label and value alone.
    EXPECT_EQ(banda().fechaAsistenciaValor()->text(), fechaCorta(DateTime::encodeDate(2026, 5, 11)));
}

TEST_F(ShellBandaNavegacionTest, theFilterListStartsWithTodosAndAChoiceFiltersTheNavigation)
{
    StateComboBox *box = banda().navegacionCB();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isEnabled());
    QStringList textos;
    for (int i = 0; i < box->count(); ++i) {
        textos << box->itemText(i);
    }
    // The conditions' dialog is part of the program, so a new condition is offered last.
    EXPECT_EQ(textos.join(QLatin1Char('|')),
              QStringLiteral("Todos|Empleados activos|Nómina semanal|Nuevo..."));
    EXPECT_EQ(box->currentIndex(), 0);
    EXPECT_EQ(shell->textoPanel(4), QStringLiteral("Navegación: Todos"));

    // Employees 1, 2, 3 and 5 (inactive) are weekly, 8 is fortnightly.
    const struct
    {
        int item;
        const char *codigo;
        const char *panel;
        // The last employee the filter lets through, and below it the one before that. With
        // ACTIVOS the inactive 5 is skipped, so the step back from 8 lands on 3; with SEMANAL 8 is
        // left out, so it goes from 5 to 3.
        int ultimo;
        int anterior;
    } cases[] = {
        {1, "ACTIVOS", "Navegación: Empleados activos", 8, 3},
        {2, "SEMANAL", "Navegación: Nómina semanal", 5, 3},
        {0, "", "Navegación: Todos", 8, 5},
    };
    DmCliente &cliente = dm->cliente();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.codigo);
        box->setCurrentIndex(c.item);
        // Qt emits activated only when the user picks an entry, not when the index is set by code,
        // so the test sends the signal itself.
        emit box->activated(c.item);
        EXPECT_EQ(dm->navegacion().navegacion(), QString::fromLatin1(c.codigo));
        EXPECT_EQ(shell->textoPanel(4), QString::fromUtf8(c.panel));
        // Must come before the step back, which starts from the employee that this call makes
        // current.
        ASSERT_TRUE(cliente.getEmpleadoUltimo());
        EXPECT_EQ(cliente.empleado(), c.ultimo);
        ASSERT_TRUE(cliente.getEmpleadoAnterior());
        EXPECT_EQ(cliente.empleado(), c.anterior);
    }
    // The list keeps the chosen filter when it is filled again, and an unknown code is "Todos".
    dm->navegacion().setNavegacion(QStringLiteral("SEMANAL"));
    // The filter was changed in the navigation and not through the box, so the box has to be
    // filled again to follow it.
    banda().refrescaNavegacionInfo();
    EXPECT_EQ(box->currentIndex(), 2);
    std::vector<NavegacionCatalogos::ItemNavegacion> items;
    EXPECT_EQ(dm->navegacion().llenaNavegacion(items, QStringLiteral("NOEXISTE")), 0);
    EXPECT_EQ(items.size(), 3u);
    dm->navegacion().setNavegacion(QStringLiteral("NOEXISTE"));
    EXPECT_EQ(dm->navegacion().getNavegacionDescripcion(), QStringLiteral("Navegación: Todos"));
    EXPECT_TRUE(dm->navegacion().filtroNavegacion().isEmpty());
    testing::capturaSiSePide(shell.get(), QStringLiteral("shell_banda_navegacion"));
}

TEST_F(ShellBandaNavegacionTest, nuevoIsOfferedWithTheConditionsDialogAndItsConditionBecomesTheFilter)
{
    NavegacionCatalogos &navegacion = dm->navegacion();
    int abiertos = 0;
    // Stands in for the conditions' dialog and does what a user would achieve there: it stores a
    // condition and makes it the current filter.
    navegacion.abreFormaEdicionCondicion = [&] {
        ++abiertos;
        sqlExec(empresa(),
                QStringLiteral("INSERT INTO QUERYS (QU_CODIGO, QU_DESCRIP, QU_FILTRO, QU_NAVEGA, QU_ORDEN) "
                               "VALUES ('NUEVA', 'Condición nueva', 'CB_CODIGO < 3', 'S', 0)"));
        // The row went straight into the database, so the client's list of conditions must be read
        // again before the new code can be found in it.
        navegacion.cdsCondiciones().refrescar();
        navegacion.setNavegacion(QStringLiteral("NUEVA"));
    };
    banda().llenaNavegacionCB();
    StateComboBox *box = banda().navegacionCB();
    ASSERT_EQ(box->count(), 4);
    EXPECT_EQ(box->itemText(3), QStringLiteral("Nuevo..."));
    box->setCurrentIndex(3);
    emit box->activated(3);
    // Choosing the last entry opens the dialog exactly once; refilling the box afterwards must not
    // open it again.
    EXPECT_EQ(abiertos, 1);
    // The box has been filled again and the new condition is at position 1, so the selection moves
    // there from position 3, where "Nuevo..." was picked.
    EXPECT_EQ(box->itemText(1), QStringLiteral("Condición nueva"));
    EXPECT_EQ(box->currentIndex(), 1);
    EXPECT_EQ(shell->textoPanel(4), QStringLiteral("Navegación: Condición nueva"));
    ASSERT_TRUE(dm->cliente().getEmpleadoUltimo());
    // The condition's filter, CB_CODIGO < 3, leaves employees 1 and 2, so the last one is 2.
    EXPECT_EQ(dm->cliente().empleado(), 2);
}

} // namespace cardo
