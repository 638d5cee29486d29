/*
 * Opens the payroll period's screen and dialog on live rows and compares what the client holds
 * with what the database stored. SetUp signs in, builds the catalogue module with a session of
 * lambdas over the fixture's own fields, puts three weeks into known states in SQL and then
 * fetches the periods. The dialog tests go through abre, which moves to a week, queues the answers
 * to the modal forms and calls modificar(), so a scenario runs while the dialog is open. In a
 * scenario, campo reads the client's current row and enServidor the database, which tells a change
 * still in edit from a saved one. Rows changed straight in SQL have to be fetched again before the
 * client sees them.
 */
#include "appserver/core/sql_exec.h"
#include "catalogos/dm_catalogos.h"
#include "catalogos/periodos.h"
#include "catalogos/widgets/edita_periodos.h"
#include "catalogos/widgets/edita_tperiodos.h"
#include "catalogos/widgets/pantallas_catalogos.h"
#include "catalogos/widgets/pantallas_propias.h"
#include "foundation/listas_fijas.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_grid.h"
#include "ui/data/vela_key_combo.h"
#include "ui/data/data_set_table_model.h"
#include "foundation/date_utils.h"
#include "foundation/field.h"
#include "foundation/widgets/dialog_script.h"
#include "foundation/widgets/vela_data_set_dialogs.h"
#include "server_api/e2e/tests/end_to_end_support.h"
#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"
#include "ui/forms/servicios_forma.h"

#include <QComboBox>
#include <QDateTime>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace cardo {

// The payroll period's dialog against the stand-in server, signed in as the demo's
// administrator (user 1); the session's work date and today are the test's.
class EditaPeriodosTest : public EndToEndTest
{
protected:
    void SetUp() override
    {
        // The base goes first: the lines below need its server, for the clock, and its sign-in.
        EndToEndTest::SetUp();
        instalaDialogosDataSet();
        entraComo(QStringLiteral("ADMIN"), appserverTestAdminClave());
        // The year comes from the server's clock, in UTC, and the dates and queries of the tests
        // are built from it, so they all speak of the same year's periods.
        year = QDateTime::fromMSecsSinceEpoch(server->storage().clock()(), Qt::UTC).date().year();
        // Rights are granted twice, here for the forms and below for the data module, so no result
        // in these tests depends on what the user may do.
        ServiciosForma::actuales().tieneDerecho = [](int, int) { return true; };
        ContextoCatalogos contexto;
        contexto.empresa = [] { return demoAdmin(); };
        contexto.tieneDerecho = [](int, int) { return true; };
        dm = std::make_unique<DmCatalogos>(std::move(contexto));
        // The lambdas that capture the fixture read its fields when they are called, so a test can
        // still change cedulaMensual after SetUp.
        SesionPeriodos s;
        s.yearDefault = [this] { return year; };
        s.periodoTipo = [] { return 1; };
        s.fechaDefault = [this] { return DateTime::encodeDate(year, 1, 15); };
        // Half a day is added to 2 July, which puts the moment inside the day. The signature
        // expected on a note carries the date alone.
        s.ahora = [this] { return DateTime::encodeDate(year, 7, 2) + 0.5; };
        s.usuario = [] { return 1; };
        s.nombreUsuario = [](int u) { return u == 1 ? QStringLiteral("Administrador") : QString(); };
        // The first special number is 200, so weeks 10 to 12 lie below it and "Calendario:" stays
        // open for them. Other integer globals answer 0.
        s.globalEntero = [](int global) {
            return global == PeriodosCatalogos::kGlobalPrimerEspecial ? 200 : 0;
        };
        s.globalBooleano = [this](int global) {
            return global == PeriodosCatalogos::kGlobalCedulaMensual && cedulaMensual;
        };
        s.globalTexto = [](int global) {
            return global == PantallaPeriodos::kGlobalTipoFonacot ? QStringLiteral("F") : QString();
        };
        // Replaces the real recalculation: it notes the type asked for and writes 99 days straight
        // into the database. The client can show 99 only after reading the periods again.
        s.recalculoDias = [this](int tipo) {
            recalculos.push_back(tipo);
            sqlExec(demo(),
                    QStringLiteral("UPDATE PERIODO SET PE_DIAS = 99 WHERE PE_YEAR = ? AND PE_TIPO = ?"),
                    {year, tipo});
        };
        PeriodosCatalogos::setSesion(*dm, std::move(s));
        instalaEdicionCatalogos(*dm);
        instalaEdicionPeriodos(*dm, FuenteConfidencialidad{});
        // Weeks 10 to 12: open, posted, stamped.
        for (const auto &[numero, status, timbro] : {std::tuple{10, 0, 0}, {11, 6, 0}, {12, 0, 2}}) {
            sqlExec(demo(),
                    QStringLiteral("UPDATE PERIODO SET PE_STATUS = ?, PE_TIMBRO = ?, PE_TIM_CHK = 'S', "
                                   "PE_NOTAS = NULL WHERE PE_YEAR = ? AND PE_TIPO = 1 AND PE_NUMERO = ?"),
                    {status, timbro, year, numero});
        }
        // Fetched after the updates; an earlier fetch would leave the client with the old states.
        PeriodosCatalogos::getDatosPeriodo(*dm, year, 1);
    }

    void TearDown() override
    {
        // Both editions were installed with a reference to the data module, so they are released
        // while it still exists. The base comes last, as it did first in SetUp.
        liberaEdicionCatalogos();
        liberaEdicionPeriodos();
        dm.reset();
        // The form services and the data set globals are static and would otherwise carry over
        // into the next test.
        ServiciosForma::limpia();
        VelaClientDataSet::limpiaGlobales();
        EndToEndTest::TearDown();
    }

    VelaLookupDataSet &periodo() { return dm->cdsPeriodo(); }
    // Reads the row the data set stands on, so the same call gives another period's value after a
    // locate.
    Field &campo(const char *nombre) { return periodo().field(QString::fromLatin1(nombre)); }
    QString enServidor(const char *columna, int numero)
    {
        // A column name cannot be a bound parameter, so it is put into the text, while year and
        // number are bound. A null column comes back as an empty string here.
        return sqlScalar(demo(),
                         QStringLiteral(
                             "SELECT %1 FROM PERIODO WHERE PE_YEAR = ? AND PE_TIPO = 1 AND PE_NUMERO = ?")
                             .arg(QLatin1String(columna)),
                         {year, numero})
            .toString();
    }

    // Opens the dialog on the week and runs the scenario in it; the further modal forms (the note)
    // get the answers given.
    void abre(int numero, const std::function<void(EditCatPeriodos &)> &escenario,
              std::vector<ModalScript::Action> notas = {})
    {
        // A failed ASSERT leaves abre alone, not the test that called it.
        ASSERT_TRUE(periodo().locate(QStringLiteral("PE_NUMERO"), numero));
        ModalScript modales;
        // Answers are queued before modificar() because that call opens the modal form. They are
        // taken in order: the period's dialog first, then the note forms opened while its scenario
        // runs.
        modales.answer([&](QDialog &form) {
            // The cast is to a reference, so a form of another type throws instead of giving a
            // null pointer.
            auto &d = dynamic_cast<EditCatPeriodos &>(form);
            escenario(d);
            // A saved note closes the dialog by itself. One still open is closed here so that
            // modificar() can return, and a pending edit is cancelled first so the row does not
            // stay in edit for the next opening.
            if (d.isVisible()) {
                if (d.editando()) {
                    periodo().cancel();
                }
                d.reject();
            }
        });
        for (ModalScript::Action &a : notas) {
            modales.answer(std::move(a));
        }
        periodo().modificar();
        // An answer left over means that a form the test counted on did not open.
        EXPECT_EQ(modales.pendingAnswers(), 0);
    }

    // Answers the note form with the text given, captured by value because the action runs after
    // this function has returned. The form must come up empty, without an earlier note in it.
    static ModalScript::Action nota(const QString &texto)
    {
        return [texto](QDialog &form) {
            auto &n = dynamic_cast<EditCapturaNota &>(form);
            EXPECT_EQ(n.windowTitle(), QStringLiteral("Capturar nota"));
            EXPECT_TRUE(n.texto().isEmpty());
            n.nota()->setPlainText(texto);
            n.ok()->click();
        };
    }
    static ModalScript::Action sinNota()
    {
        return [](QDialog &form) { dynamic_cast<EditCapturaNota &>(form).cancelar()->click(); };
    }

    // Held by pointer so that TearDown can destroy it at a chosen point, before the base takes the
    // server down.
    std::unique_ptr<DmCatalogos> dm;
    int year = 0;
    bool cedulaMensual = false;
    // The types passed to recalculoDias, in the order of the calls.
    std::vector<int> recalculos;
};

// The screen: the types that the user's confidentiality allows, on the active type; another type
// shows its periods; "Calcular Días" asks for the type chosen and reads the periods again; the
// column "Mes Fonacot" only with the monthly Fonacot schedule.
TEST_F(EditaPeriodosTest, screenShowsTheChosenTypeAndRecalculatesItsDays)
{
    // The number before the equals sign is the key that llaveEntero() returns. Type 1 is in the
    // list and is also the session's active type, so the screen starts on it.
    creaListaEnEjecucion(ListaEnEjecucion::ListaTipoPeriodoConfidencial,
                         {QStringLiteral("1=Semanal"), QStringLiteral("3=Quincenal")});
    // Each round sets the flag before it builds a new screen, so both states of the column are
    // seen from the start.
    for (const bool mensual : {false, true}) {
        SCOPED_TRACE(mensual);
        cedulaMensual = mensual;
        std::unique_ptr<PantallaTabla> pantalla(
            creaPantallaCatalogo(*dm, QStringLiteral("CatPeriodos"), nullptr));
        auto *p = dynamic_cast<PantallaPeriodos *>(pantalla.get());
        ASSERT_NE(p, nullptr);
        p->show();
        ASSERT_TRUE(p->doConnect());
        EXPECT_TRUE(PeriodosCatalogos::estado(*dm).formaCatPeriodos);
        EXPECT_EQ(p->windowTitle(), QString::fromUtf8("Períodos"));
        EXPECT_EQ(p->tipo()->count(), 2);
        EXPECT_EQ(p->tipo()->llaveEntero(), 1);
        EXPECT_EQ(periodo().recordCount(), 52);
        const int columna = p->grid()->tableModel()->columnOf(QStringLiteral("PE_MES_FON"));
        // The column has to exist in both rounds; without the monthly schedule it is hidden, not
        // missing.
        ASSERT_GE(columna, 0);
        EXPECT_EQ(p->grid()->isColumnHidden(columna), !mensual);
        if (mensual) {
            // The user chooses the second type.
            p->tipo()->setCurrentIndex(1);
            // QComboBox emits activated for a user's choice and not for setCurrentIndex, so the
            // test emits it itself.
            emit p->tipo()->activated(1);
            EXPECT_EQ(periodo().recordCount(), 24);
            EXPECT_EQ(campo("PE_TIPO").asInteger(), 3);
            p->calculaDias()->click();
            // The type asked for is the chosen 3, not the session's active 1.
            EXPECT_EQ(recalculos, std::vector<int>{3});
            EXPECT_EQ(campo("PE_DIAS").asInteger(), 99);
            testing::capturaSiSePide(p, QStringLiteral("cat_periodos"));
        }
        // The screen is destroyed inside the round because its end must also lower the mark in the
        // module's state.
        pantalla.reset();
        EXPECT_FALSE(PeriodosCatalogos::estado(*dm).formaCatPeriodos);
    }
}

// The status rule, applied again at every move to another period: an open payroll has every
// control open; a posted one only "Debe timbrarse:", the notes and "Agregar nota"; a stamped one
// nothing. "Calendario:" only below the first special number; the Fonacot month not for "Mes 13".
TEST_F(EditaPeriodosTest, controlsFollowTheStatusOfEachPeriodShown)
{
    abre(10, [&](EditCatPeriodos &d) {
        const char *const campos[] = {"PE_DESCRIP", "PE_FEC_INI", "PE_DIAS",
                                      "PE_MES",     "PE_AHORRO",  "PE_TIM_CHK"};
        const struct
        {
            int numero;
            bool abiertos;
            bool timbrarse;
        } casos[] = {{10, true, true}, {11, false, true}, {12, false, false}, {10, true, true}};
        // Week 10 comes back at the end to show that controls shut for week 12 open again. In week
        // 11 PE_DIAS is expected shut and PE_TIM_CHK open.
        for (const auto &c : casos) {
            SCOPED_TRACE(c.numero);
            ASSERT_TRUE(periodo().locate(QStringLiteral("PE_NUMERO"), c.numero));
            for (const char *f : campos) {
                const bool esperado =
                    QLatin1String(f) == QLatin1String("PE_TIM_CHK") ? c.timbrarse : c.abiertos;
                EXPECT_EQ(d.control(QString::fromLatin1(f))->isEnabled(), esperado) << f;
            }
            EXPECT_EQ(d.agregaNota()->isEnabled(), c.timbrarse);
            // "PE_USO" is shut in every case, the open payroll included.
            EXPECT_FALSE(d.control(QStringLiteral("PE_USO"))->isEnabled());
            if (c.numero == 11) {
                testing::capturaSiSePide(&d, QStringLiteral("edit_cat_periodos_afectada"));
            }
        }
        EXPECT_TRUE(d.control(QStringLiteral("PE_CAL"))->isEnabled());
        // The days follow the dates; "Mes 13" has no Fonacot month.
        periodo().edit();
        campo("PE_FEC_INI").setAsDateTime(DateTime::encodeDate(year, 3, 1));
        campo("PE_FEC_FIN").setAsDateTime(DateTime::encodeDate(year, 3, 15));
        // Both ends count: 1 to 15 March gives 15 - 1 + 1 = 15 days.
        EXPECT_EQ(campo("PE_DIAS").asInteger(), 15);
        campo("PE_FEC_FIN").setAsDateTime(DateTime::encodeDate(year, 2, 20));
        // An end before the start, 20 February against 1 March, gives 1 and not zero or a negative
        // number.
        EXPECT_EQ(campo("PE_DIAS").asInteger(), 1);
        campo("PE_MES").setAsInteger(13);
        EXPECT_EQ(campo("PE_MES_FON").asInteger(), 0);
        EXPECT_FALSE(d.control(QStringLiteral("PE_MES_FON"))->isEnabled());
        campo("PE_MES").setAsInteger(4);
        // An ordinary month is copied to the Fonacot month, so 4 replaces the 0 left by month 13.
        EXPECT_EQ(campo("PE_MES_FON").asInteger(), 4);
        EXPECT_EQ(static_cast<QComboBox *>(d.control(QStringLiteral("PE_MES")))->currentText(),
                  QStringLiteral("Abril"));
        EXPECT_TRUE(d.control(QStringLiteral("PE_MES_FON"))->isEnabled());
        testing::capturaPestanasSiSePide(&d, d.paginas(), QStringLiteral("edit_cat_periodos"));
        periodo().cancel();
    });
}

// A change of "Debe timbrarse:" needs a note: an empty one is refused with its text, Cancel leaves
// the period unsaved in edit, a note saves it and closes the dialog. The note goes on top of the
// log, signed with the user and today's date. A change of the description alone saves without a
// note and keeps the dialog open.
TEST_F(EditaPeriodosTest, aChangeOfTheStampingFlagIsSavedOnlyWithANote)
{
    abre(10,
         [&](EditCatPeriodos &d) {
             periodo().edit();
             campo("PE_TIM_CHK").setAsString(QStringLiteral("N"));
             d.ok()->click();
             EXPECT_TRUE(d.isVisible());
             EXPECT_TRUE(d.editando());
             // The save stopped at the note form, so the server still has "S". abre then cancels
             // the edit, and the next opening starts from "S" again.
             EXPECT_EQ(enServidor("PE_TIM_CHK", 10), QStringLiteral("S"));
         },
         {sinNota()});

    DialogScript cajas;
    cajas.answer(mrOk);
    abre(10,
         [&](EditCatPeriodos &d) {
             periodo().edit();
             campo("PE_TIM_CHK").setAsString(QStringLiteral("N"));
             d.ok()->click();
             EXPECT_FALSE(d.isVisible());
         },
         {[](QDialog &form) {
             // Written out instead of using nota() because OK is clicked twice, first with the
             // text empty.
             auto &n = dynamic_cast<EditCapturaNota &>(form);
             n.ok()->click();
             EXPECT_TRUE(n.isVisible());
             n.nota()->setPlainText(QString::fromUtf8("Nómina de ajuste: no se timbra"));
             n.ok()->click();
         }});
    ASSERT_EQ(cajas.shown().size(), 1u);
    EXPECT_EQ(cajas.shown()[0].titulo, QStringLiteral("Periodos"));
    EXPECT_EQ(cajas.shown()[0].mensaje, QStringLiteral("Es necesario dejar una nota para poder continuar"));
    EXPECT_EQ(enServidor("PE_TIM_CHK", 10), QStringLiteral("N"));
    // Week 10 had PE_TIMBRO 0 from SetUp; saving the flag as "N" also leaves 7 in it.
    EXPECT_EQ(enServidor("PE_TIMBRO", 10), QStringLiteral("7"));
    const QString firma =
        QStringLiteral("Por 1 = Administrador, ") + fechaCorta(DateTime::encodeDate(year, 7, 2));
    // The log was null, so it now holds one entry, which ends with the separator and no line break
    // after it.
    EXPECT_EQ(enServidor("PE_NOTAS", 10), QString::fromUtf8("Nómina de ajuste: no se timbra\n") + firma +
                                              QLatin1Char('\n') + QLatin1String(EditCatPeriodos::kSeparador));

    PeriodosCatalogos::getDatosPeriodo(*dm, year, 1);
    abre(10,
         [&](EditCatPeriodos &d) {
             // Opens the note form directly, without OK, and returns true once the queued answer
             // has given a note.
             EXPECT_TRUE(d.agregarNota());
             EXPECT_TRUE(campo("PE_NOTAS")
                             .asString()
                             .startsWith(QStringLiteral("Revisar el neto\n") + firma + QLatin1Char('\n') +
                                         QLatin1String(EditCatPeriodos::kSeparador) +
                                         QString::fromUtf8("\nNómina de ajuste")));
             campo("PE_DESCRIP").setAsString(QStringLiteral("Semana de ajuste"));
             d.ok()->click();
             // The flag did not change, so OK asks for no further note; the one answer queued was
             // spent by agregarNota().
             EXPECT_TRUE(d.isVisible());
             EXPECT_FALSE(d.editando());
         },
         {nota(QStringLiteral("Revisar el neto"))});
    EXPECT_EQ(enServidor("PE_DESCRIP", 10), QStringLiteral("Semana de ajuste"));
    EXPECT_TRUE(enServidor("PE_NOTAS", 10).startsWith(QStringLiteral("Revisar el neto\n")));
}

// The dialog stays open after OK: a second change saved in it is taken as the first was, with no
// conflict box, although the server stamped the modification's date and user on the first save
// (the client's row holds what was stored). The notes, null, stay null through both.
TEST_F(EditaPeriodosTest, aSecondChangeInTheOpenDialogIsSavedToo)
{
    DialogScript cajas;
    // Takes the opposite of the stored value, so the second save is a real change whatever the
    // demo holds.
    const QString ahorro =
        enServidor("PE_AHORRO", 10) == QLatin1String("S") ? QStringLiteral("N") : QStringLiteral("S");
    // User 0 and a null date are values that the first save must visibly replace.
    sqlExec(demo(),
            QStringLiteral("UPDATE PERIODO SET US_CODIGO = 0, PE_FEC_MOD = NULL WHERE PE_YEAR = ? AND "
                           "PE_TIPO = 1 AND PE_NUMERO = 10"),
            {year});
    PeriodosCatalogos::getDatosPeriodo(*dm, year, 1);
    abre(10, [&](EditCatPeriodos &d) {
        // The text goes into the control and not the field, so it also has to reach the row by the
        // time of the save.
        auto *descripcion = qobject_cast<VelaDBEdit *>(d.control(QStringLiteral("PE_DESCRIP")));
        ASSERT_NE(descripcion, nullptr);
        periodo().edit();
        descripcion->setText(QStringLiteral("Semana diez"));
        d.ok()->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_FALSE(d.editando());
        // No fetch took place since the save, so these values came back to the client's row with
        // it.
        EXPECT_EQ(campo("US_CODIGO").asInteger(), 1);
        EXPECT_FALSE(campo("PE_FEC_MOD").isNull());

        periodo().edit();
        campo("PE_AHORRO").setAsString(ahorro);
        d.ok()->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_FALSE(d.editando());
        EXPECT_EQ(periodo().changeCount(), 0);
        EXPECT_TRUE(campo("PE_NOTAS").isNull());
    });
    EXPECT_TRUE(cajas.shown().empty());
    EXPECT_EQ(enServidor("PE_DESCRIP", 10), QStringLiteral("Semana diez"));
    EXPECT_EQ(enServidor("PE_AHORRO", 10), ahorro);
    EXPECT_EQ(enServidor("US_CODIGO", 10), QStringLiteral("1"));
    // Reads the value itself, because the text from enServidor would not tell null from empty.
    EXPECT_TRUE(sqlScalar(demo(),
                          QStringLiteral("SELECT PE_NOTAS FROM PERIODO WHERE PE_YEAR = ? AND PE_TIPO = 1 AND "
                                         "PE_NUMERO = 10"),
                          {year})
                    .isNull());
}

} // namespace cardo
