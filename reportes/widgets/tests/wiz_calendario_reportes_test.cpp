/*
 * Drives the sending wizards, the tree of sendings and a report's page of sendings the way a user
 * would, and compares parameters, messages, table rows and tree text with fixed expectations. The
 * wizard tests go from the Parametros page to the page of the chosen frequency and on to
 * Ejecucion, where ejecutar stores the sending. Wizards and pages work on the fixture's DmSistema:
 * its current row, or its codigoReporte, editarCalendario and folioCalendario, say what is being
 * edited, so these are set before a wizard is built. The tree test needs no server, since it fills
 * a ClientDataSet in memory.
 */
#include "reportes/widgets/wiz_calendario_reportes.h"

#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "reportes/widgets/arbol_calendario_reportes.h"
#include "reportes/widgets/pagina_envios_reporte.h"

#include "appserver/core/sql_exec.h"
#include "foundation/widgets/dialog_script.h"
#include "server_api/e2e/tests/end_to_end_support.h"
#include "sistema/dm_sistema.h"
#include "sistema/tests/sistema_test_support.h"
#include "test_support/captura_skin.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace cardo {

namespace {

// The date checks depend on this moment: with 10:15 as now, 11:15 is the first hour accepted for a
// special sending on the same day. Moving it means recomputing the hours typed in the special
// cases.
const QDateTime kAhora(QDate(2026, 3, 9), QTime(10, 15));

// Pages are told apart by object name, so renaming a page in the wizard breaks the tests even when
// its behaviour is unchanged.
QString wcPagina(CxBaseWizard &w)
{
    return w.wizardControl()->currentWidget()->objectName();
}

// Next, an error box answered: the messages shown.
QStringList wcSiguiente(CxBaseWizard &w)
{
    // The script must exist before the click, because a refusal opens its box while the click is
    // still being handled. An empty result means that the page was left without a message.
    DialogScript script;
    script.answer(mrOk);
    w.siguiente()->click();
    QStringList vistas;
    for (const ShownDialog &d : script.shown()) {
        vistas.append(d.mensaje);
    }
    return vistas;
}

// A parameter that is not in the list comes back as "<falta>", so a test can tell it from one that
// is present with an empty value.
QString wcParam(CxBaseWizard &w, const char *nombre)
{
    const VelaParams &p = w.parameterList();
    const int i = p.indexOf(QLatin1String(nombre));
    return i < 0 ? QStringLiteral("<falta>") : p.at(i).value.toString();
}

} // namespace

// The sending wizards over the demo company's sendings, with the clock at 10:15 of 9 March 2026.
class WizCalendarioReportesTest : public EndToEndTest
{
protected:
    // The order matters: the base fixture comes first, then the login, and the data module is
    // created under the session that the login opened. The clock is replaced before a wizard
    // exists, so the wizards see the fixed moment.
    void SetUp() override
    {
        EndToEndTest::SetUp();
        // The installed pointer refers to a member of this fixture, which is why TearDown has to
        // install null before the fixture is destroyed.
        DataSetDialogs::install(&cajas);
        endToEndEntra(QStringLiteral("ADMIN"), appserverTestAdminClave());
        dm = creaDmSistemaPrueba(1, 1);
        dm->setAhora([] { return kAhora; });
        // The position in this list is what the tests select: index 0 is report 5 and index 1 is
        // report 8. Reordering the pairs changes the codes expected below.
        servicios.reportes = [](const QString &) {
            return QList<QPair<int, QString>>{{5, QStringLiteral("Empleados activos")},
                                              {8, QString::fromUtf8("Listado de nómina")}};
        };
        // One folder exists and no disk is touched, so "/reportes" is accepted and "/no/existe" is
        // refused on whatever machine runs the tests.
        servicios.existeDirectorio = [](const QString &d) { return d == QLatin1String("/reportes"); };
        servicios.year = [] { return 2026; };
    }

    void TearDown() override
    {
        // The data module goes first, while the boxes and the server set up by the base fixture
        // are still there for whatever its destruction needs.
        dm.reset();
        DataSetDialogs::install(nullptr);
        EndToEndTest::TearDown();
    }

    // The full wizard on a new row of the administrator's list.
    std::unique_ptr<WizSistCalendarioReportes> nuevo()
    {
        // The row is appended before the wizard is built, because the wizard works on the current
        // row of this dataset. It stays pending on return, so a caller that loops has to cancel it
        // before calling again. Name and report are filled in so that the first page passes
        // without further typing.
        dm->setEnvioProgramadoXEmpresa(false);
        dm->cdsSistTareaCalendario().conectar();
        dm->cdsSistTareaCalendario().append();
        auto w = std::make_unique<WizSistCalendarioReportes>(*dm, servicios);
        w->show();
        w->nombre()->setText(QStringLiteral("Prueba"));
        w->reporte()->setCurrentIndex(0);
        return w;
    }

    CajasSistemaPrueba cajas;
    std::unique_ptr<DmSistema> dm;
    ServiciosCalendarioReportes servicios;
};

// For each frequency, checks the whole path from the controls to the parameter list. The seven
// values are joined into one string, so a value that leaks from a page of another frequency shows
// up as well as a wrong one.
TEST_F(WizCalendarioReportesTest, eachFrequencyIsStoredWithItsFields)
{
    const struct
    {
        // Each expected string follows the order given below, with unused fields left empty.
        // "3|||||0|0705" is a repetition of 3, no days, months, month days or weeks, TipoMes 0 and
        // the hour 07:05.
        const char *caso;
        int frecuencia;
        std::function<void(WizReportesBaseFiltro &)> captura;
        // Recurrencia, Dias, Meses, DiasMes, SemanaMes, TipoMes, Hora
        const char *esperado;
    } casos[] = {
        {"daily every 3 days", 0,
         [](WizReportesBaseFiltro &w) {
             w.pagina(0).repeticion->setText(QStringLiteral("3"));
             w.pagina(0).hora->setText(QStringLiteral("0705"));
         },
         "3|||||0|0705"},
        {"weekly on Monday, Wednesday and Friday every 2 weeks", 1,
         [](WizReportesBaseFiltro &w) {
             // Weekdays are stored as the item's position plus one: items 1, 3 and 5 are Monday,
             // Wednesday and Friday and give "2,4,6".
             for (const int i : {1, 3, 5}) {
                 w.diasSemana().item(i)->setChecked(true);
             }
             w.pagina(1).repeticion->setText(QStringLiteral("2"));
             w.pagina(1).hora->setText(QStringLiteral("2359"));
         },
         "2|2,4,6||||0|2359"},
        {"monthly on days 1, 15 and the last of January and July", 2,
         [](WizReportesBaseFiltro &w) {
             w.meses().item(0)->setChecked(true);
             w.meses().item(6)->setChecked(true);
             // Item 31 follows the 31 numbered days and stands for the last day of the month. It
             // is stored as 0 and keeps its place at the end, so items 0, 14 and 31 give "1,15,0".
             for (const int i : {0, 14, 31}) {
                 w.diasMes().item(i)->setChecked(true);
             }
             w.pagina(2).hora->setText(QStringLiteral("0800"));
         },
         "0||1,7|1,15,0||1|0800"},
        {"monthly on the first and last Monday of December", 2,
         [](WizReportesBaseFiltro &w) {
             // Switching to weekdays turns TipoMes from 1 into 2 and leaves DiasMes empty. The
             // weekday goes into Dias, the same parameter the weekly page uses, so item 1 gives
             // "2". Weeks are not shifted by one as months are: items 0 and 4 stay "0,4", while
             // month item 11 becomes "12".
             w.porDiasSemana()->setChecked(true);
             w.meses().item(11)->setChecked(true);
             w.semanasMes().item(0)->setChecked(true);
             w.semanasMes().item(4)->setChecked(true);
             w.diasMesSemana().item(1)->setChecked(true);
             w.pagina(2).hora->setText(QStringLiteral("1830"));
         },
         "0|2|12||0,4|2|1830"},
        {"hourly every 9 hours, the hour as typed", 3,
         [](WizReportesBaseFiltro &w) {
             w.pagina(3).repeticion->setText(QStringLiteral("9"));
             // A single digit reaches the parameter padded to four, so "0" becomes "0000".
             w.pagina(3).hora->setText(QStringLiteral("0"));
         },
         "9|||||0|0000"},
        {"special tomorrow at any hour", 4,
         [](WizReportesBaseFiltro &w) {
             // 06:00 is earlier than the fixed 10:15 and still passes, because the hour is
             // compared with the clock when the sending is for today.
             w.pagina(4).fecha->setDate(kAhora.date().addDays(1));
             w.pagina(4).hora->setText(QStringLiteral("0600"));
         },
         "0|||||0|0600"},
    };
    // A fresh wizard for each case keeps the boxes ticked by one case out of the next.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        auto w = nuevo();
        w->frecuencia()->setCurrentIndex(c.frecuencia);
        ASSERT_TRUE(wcSiguiente(*w).isEmpty());
        // The frequency's index picks the page name, so this array has to keep the order of the
        // frequency combo box.
        ASSERT_EQ(wcPagina(*w), QString::fromLatin1(std::array{"pDiario", "pSemanal", "pMensual", "pHora",
                                                               "pEspecial"}[c.frecuencia]));
        // Taken before anything is typed, so the capture shows the page with its initial values.
        testing::capturaSiSePide(w.get(), QStringLiteral("wiz_calendario_%1").arg(wcPagina(*w)));
        c.captura(*w);
        ASSERT_EQ(wcSiguiente(*w), QStringList());
        ASSERT_EQ(wcPagina(*w), QStringLiteral("Ejecucion"));
        QStringList valores;
        for (const char *n : {"Recurrencia", "Dias", "Meses", "DiasMes", "SemanaMes", "TipoMes", "Hora"}) {
            valores << wcParam(*w, n);
        }
        EXPECT_EQ(valores.join(u'|'), QString::fromLatin1(c.esperado));
        EXPECT_EQ(wcParam(*w, "Frecuencia"), QString::number(c.frecuencia));
        EXPECT_EQ(wcParam(*w, "Folio"), QStringLiteral("0"));
        EXPECT_EQ(wcParam(*w, "Reportes"), QStringLiteral("5"));
        // FechaEspecial is also present for the other frequencies. There it holds 30 December
        // 1899, the day zero of OLE automation dates, which stands for no date.
        EXPECT_EQ(w->parameterList()
                      .at(w->parameterList().indexOf(QStringLiteral("FechaEspecial")))
                      .value.toDateTime()
                      .toQDate(),
                  c.frecuencia == 4 ? kAhora.date().addDays(1) : QDate(1899, 12, 30));
        // Drops the pending row, so the next call of nuevo() starts from a new one and nothing of
        // this case is stored.
        dm->cdsSistTareaCalendario().cancel();
    }
}

// Each case changes one page and presses Next. A refusal must show exactly its message, stay off
// Ejecucion and leave the typed values alone. The accepted cases sit beside the refused ones to
// pin the limits from both sides.
TEST_F(WizCalendarioReportesTest, aRefusedPageShowsItsMessageAndKeepsWhatWasTyped)
{
    // Shared by the two special cases that fall too early on the current day.
    const QString masTarde =
        QString::fromUtf8("La hora indicada debe ser una hora mayor que la hora actual del "
                          "sistema\r\npara que le sea posible al mecanismo programar el envío.");
    const struct
    {
        const char *caso;
        int frecuencia;
        std::function<void(WizReportesBaseFiltro &)> captura;
        QString mensaje; // empty: accepted
    } casos[] = {
        {"31 with only April", 2,
         [](WizReportesBaseFiltro &w) {
             // Month and day items count from zero: item 3 is April and item 30 is day 31. April
             // has 30 days, so no chosen month holds the chosen day.
             w.meses().item(3)->setChecked(true);
             w.diasMes().item(30)->setChecked(true);
         },
         QString::fromUtf8(
             "Has seleccionado un día que no es parte de los meses seleccionados.\r\nDebes incluir al "
             "menos 1 mes que tenga todos los días seleccionados.")},
        {"31 with April and March",
         2,
         [](WizReportesBaseFiltro &w) {
             // One month that holds every chosen day is enough. March has a day 31, so April may
             // stay selected although it has none.
             w.meses().item(3)->setChecked(true);
             w.meses().item(2)->setChecked(true);
             w.diasMes().item(30)->setChecked(true);
         },
         {}},
        {"31 and the last day with only April",
         2,
         [](WizReportesBaseFiltro &w) {
             // With the last day also ticked, the same choice of day 31 in April is accepted: this
             // selection can be met in a month of any length.
             w.meses().item(3)->setChecked(true);
             w.diasMes().item(30)->setChecked(true);
             w.diasMes().item(31)->setChecked(true);
         },
         {}},
        {"29 with only February",
         2,
         [](WizReportesBaseFiltro &w) {
             // February counts as having 29 days even though the fixed year, 2026, is not a leap
             // year. Day 29 therefore passes and day 30, in the next case, does not.
             w.meses().item(1)->setChecked(true);
             w.diasMes().item(28)->setChecked(true);
         },
         {}},
        {"30 with only February", 2,
         [](WizReportesBaseFiltro &w) {
             w.meses().item(1)->setChecked(true);
             w.diasMes().item(29)->setChecked(true);
         },
         QString::fromUtf8(
             "Has seleccionado un día que no es parte de los meses seleccionados.\r\nDebes incluir al "
             "menos 1 mes que tenga todos los días seleccionados.")},
        {"no month", 2, [](WizReportesBaseFiltro &) {},
         QString::fromUtf8("Se debe indicar al menos 1 mes para realizar el envío.")},
        {"weekdays without a week", 2,
         [](WizReportesBaseFiltro &w) {
             // A month and a weekday are given, so the missing week is the one thing left to
             // refuse.
             w.meses().item(0)->setChecked(true);
             w.porDiasSemana()->setChecked(true);
             w.diasMesSemana().item(1)->setChecked(true);
         },
         QString::fromUtf8("Se debe indicar al menos 1 día por semana para realizar el envío.")},
        {"weekly without a day", 1, [](WizReportesBaseFiltro &) {},
         QString::fromUtf8("Se debe indicar al menos 1 día para realizar el envío.")},
        {"an empty hour", 0, [](WizReportesBaseFiltro &w) { w.pagina(0).hora->clear(); },
         QString::fromUtf8("La hora no puede ir vacía.")},
        {"hour 24", 0, [](WizReportesBaseFiltro &w) { w.pagina(0).hora->setText(QStringLiteral("2400")); },
         QString::fromUtf8("La hora \"24:00\" es inválida.")},
        {"a daily repetition of 0", 0,
         [](WizReportesBaseFiltro &w) { w.pagina(0).repeticion->setText(QStringLiteral("0")); },
         QString::fromUtf8("El valor de la repetición debe ser entre 1 y 99.")},
        {"special yesterday", 4,
         [](WizReportesBaseFiltro &w) { w.pagina(4).fecha->setDate(kAhora.date().addDays(-1)); },
         QString::fromUtf8("No se puede programar el envío con una fecha menor a la de hoy.")},
        {"special today at now plus 59 minutes", 4,
         [](WizReportesBaseFiltro &w) {
             // 10:15 plus 59 minutes is 11:14, one minute short of the limit.
             w.pagina(4).fecha->setDate(kAhora.date());
             w.pagina(4).hora->setText(QStringLiteral("1114"));
         },
         masTarde},
        {"special today at now plus 60 minutes",
         4,
         [](WizReportesBaseFiltro &w) {
             w.pagina(4).fecha->setDate(kAhora.date());
             // The limit is inclusive: exactly one hour after 10:15 is accepted.
             w.pagina(4).hora->setText(QStringLiteral("1115"));
         },
         {}},
        {"special today two hours earlier", 4,
         [](WizReportesBaseFiltro &w) {
             w.pagina(4).fecha->setDate(kAhora.date());
             w.pagina(4).hora->setText(QStringLiteral("0800"));
         },
         masTarde},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        auto w = nuevo();
        w->frecuencia()->setCurrentIndex(c.frecuencia);
        ASSERT_TRUE(wcSiguiente(*w).isEmpty());
        c.captura(*w);
        // Read before Next is pressed, so that the comparison after a refusal detects a page that
        // clears or rewrites what was typed.
        const QString hora = w->pagina(c.frecuencia).hora->text();
        const QString meses = w->meses().lista();
        const QString dias = w->diasMes().lista();
        const QStringList vistas = wcSiguiente(*w);
        // An empty message marks an accepted case, which has to reach Ejecucion without a box.
        if (c.mensaje.isEmpty()) {
            EXPECT_TRUE(vistas.isEmpty()) << vistas.join(u'\n').toStdString();
            EXPECT_EQ(wcPagina(*w), QStringLiteral("Ejecucion"));
        } else {
            EXPECT_EQ(vistas, QStringList{c.mensaje});
            EXPECT_NE(wcPagina(*w), QStringLiteral("Ejecucion"));
            EXPECT_EQ(w->pagina(c.frecuencia).hora->text(), hora);
            EXPECT_EQ(w->meses().lista(), meses);
            EXPECT_EQ(w->diasMes().lista(), dias);
        }
        dm->cdsSistTareaCalendario().cancel();
    }
}

// Runs in two halves on one wizard and one pending row: first the refusals of the Parametros page,
// then a valid sending that is stored and read back by a second wizard.
TEST_F(WizCalendarioReportesTest, theFirstPagesChecksRefuseAndAStoredSendingFillsThePagesAgain)
{
    auto w = nuevo();
    testing::capturaSiSePide(w.get(), QStringLiteral("wiz_calendario_parametros"));
    const struct
    {
        const char *caso;
        std::function<void()> captura;
        QString mensaje;
    } casos[] = {
        {"no name", [&] { w->nombre()->clear(); },
         QString::fromUtf8("El nombre del envío no puede ir vacío.")},
        {"no report", [&] { w->reporte()->setCurrentIndex(-1); },
         QString::fromUtf8("No hay ningún reporte seleccionado.")},
        {"an employee list without its report", [&] { w->listaEmpleados()->setChecked(true); },
         QString::fromUtf8("La lista de reportes para empleados esta vacío.")},
        {"a copy without a folder", [&] { w->guardarCopia()->setChecked(true); },
         QString::fromUtf8("El directorio para guardar copia de reportes esta vacío.")},
        {"a copy to a missing folder",
         [&] {
             w->guardarCopia()->setChecked(true);
             w->archivo()->setText(QStringLiteral("/no/existe"));
         },
         QString::fromUtf8("El directorio para guardar copia de reportes no existe.")},
    };
    // The wizard is shared by these cases, so each turn first restores valid values. The folder
    // text is not restored: the case without a folder relies on it still being empty and has to
    // come before the case that types "/no/existe".
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        w->nombre()->setText(QStringLiteral("Prueba"));
        w->reporte()->setCurrentIndex(0);
        // Choosing this option again takes back the employee list chosen by an earlier case.
        w->rolesUsuarios()->setChecked(true);
        w->guardarCopia()->setChecked(false);
        c.captura();
        EXPECT_EQ(wcSiguiente(*w), QStringList{c.mensaje});
        EXPECT_EQ(wcPagina(*w), QStringLiteral("Parametros"));
    }
    // Stored: monthly on the first and last Monday of three months, copied to a folder.
    w->nombre()->setText(QStringLiteral("Lunes"));
    // Index 1 is report 8 in the fixture's list, the code expected in CA_REPORT below.
    w->reporte()->setCurrentIndex(1);
    w->guardarCopia()->setChecked(true);
    w->archivo()->setText(QStringLiteral("/reportes"));
    w->frecuencia()->setCurrentIndex(2);
    ASSERT_TRUE(wcSiguiente(*w).isEmpty());
    w->porDiasSemana()->setChecked(true);
    for (const int m : {0, 5, 11}) {
        w->meses().item(m)->setChecked(true);
    }
    w->semanasMes().item(0)->setChecked(true);
    w->semanasMes().item(4)->setChecked(true);
    w->diasMesSemana().item(1)->setChecked(true);
    ASSERT_TRUE(wcSiguiente(*w).isEmpty());
    testing::capturaSiSePide(w.get(), QStringLiteral("wiz_calendario_ejecucion"));
    {
        DialogScript script;
        script.answer(mrOk);
        // Storing must raise no box. The script is there so that an unexpected one is answered and
        // then reported by the check.
        w->ejecutar()->click();
        EXPECT_TRUE(script.shown().empty());
    }
    // Read straight from the table, so it proves what was saved rather than what the wizard holds.
    // Month items 0, 5 and 11 appear as "1,6,12", weeks as "0,4" and the Monday as "2".
    EXPECT_EQ(filasDe(sistema(), QStringLiteral("SELECT CA_NOMBRE, CA_REPORT, CA_FREC, CA_MES_ON, CA_MESES, "
                                                "CA_MESWEEK, CA_DOWS, CA_TSALIDA, CA_FSALIDA FROM CALENDARIO "
                                                "WHERE CA_NOMBRE = 'Lunes'")),
              QStringList{QStringLiteral("Lunes|8|2|2|1,6,12|0,4|2|1|/reportes")});
    // The list is on the new sending; opened on it, the wizard shows what it stored.
    VelaClientDataSet &tareas = dm->cdsSistTareaCalendario();
    EXPECT_EQ(tareas.field(QStringLiteral("CA_NOMBRE")).asString(), QStringLiteral("Lunes"));
    // No row is appended this time, so the second wizard opens on the stored row and has to turn
    // its codes back into ticked boxes: "1,6,12" must tick the same three months.
    WizSistCalendarioReportes otra(*dm, servicios);
    EXPECT_EQ(otra.nombre()->text(), QStringLiteral("Lunes"));
    EXPECT_EQ(otra.reporte()->currentData().toInt(), 8);
    EXPECT_EQ(otra.frecuencia()->currentIndex(), 2);
    EXPECT_TRUE(otra.porDiasSemana()->isChecked());
    EXPECT_EQ(otra.meses().lista(), QStringLiteral("1,6,12"));
    EXPECT_EQ(otra.semanasMes().lista(), QStringLiteral("0,4"));
    EXPECT_EQ(otra.diasMesSemana().lista(), QStringLiteral("2"));
    EXPECT_TRUE(otra.guardarCopia()->isChecked());
    EXPECT_EQ(otra.archivo()->text(), QStringLiteral("/reportes"));
}

// The subscription wizard takes its report from the data module instead of a combo box. The first
// half adds a sending together with its user; the second opens that sending for editing and checks
// its parameters without storing them.
TEST_F(WizCalendarioReportesTest, theSubscriptionWizardAddsASendingWithItsUserOrChangesOnlyTheCalendar)
{
    dm->codigoReporte = QStringLiteral("5");
    dm->nombreReporte = QStringLiteral("Empleados activos");
    // These two fields select the adding mode, and folio 0 travels on as the Folio parameter.
    dm->editarCalendario = false;
    dm->folioCalendario = 0;
    {
        WizSuscripcionReportes w(*dm, servicios);
        w.show();
        EXPECT_EQ(w.windowTitle(),
                  QStringLiteral("Registro de envío programado del reporte 'Empleados activos' "));
        // The user is found by its code, not by its position, so the order of the list does not
        // matter.
        w.usuario()->setCurrentIndex(w.usuario()->findData(2));
        w.frecuencia()->setCurrentIndex(0);
        testing::capturaSiSePide(&w, QStringLiteral("wiz_suscripcion_parametros"));
        // Two steps are enough: from Parametros to the daily page, whose initial values are valid,
        // and from there to Ejecucion.
        ASSERT_TRUE(wcSiguiente(w).isEmpty());
        ASSERT_TRUE(wcSiguiente(w).isEmpty());
        EXPECT_EQ(wcParam(w, "Folio"), QStringLiteral("0"));
        EXPECT_EQ(wcParam(w, "SuscribirUsuario"), QStringLiteral("2"));
        EXPECT_EQ(wcParam(w, "Nombre"), QString::fromUtf8("Envío de Empleados activos"));
        DialogScript script;
        script.answer(mrOk);
        w.ejecutar()->click();
        EXPECT_TRUE(script.shown().empty());
    }
    // The sending just added has the highest folio, which is how the test learns the number given
    // to it.
    const QString folio = filasDe(sistema(), QStringLiteral("SELECT MAX(CA_FOLIO) FROM CALENDARIO")).value(0);
    EXPECT_EQ(filasDe(sistema(),
                      QStringLiteral("SELECT US_CODIGO FROM CAL_USUARIO WHERE CA_FOLIO = %1").arg(folio)),
              QStringList{QStringLiteral("2")});
    // Editing needs both the flag and the folio, set before the wizard is built. The user list is
    // then hidden and SuscribirUsuario is 0, so the change names no user to subscribe.
    dm->editarCalendario = true;
    dm->folioCalendario = folio.toInt();
    WizSuscripcionReportes w(*dm, servicios);
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Envío programado del reporte 'Empleados activos' "));
    EXPECT_FALSE(w.usuario()->isVisible());
    EXPECT_EQ(w.frecuencia()->currentIndex(), 0);
    ASSERT_TRUE(wcSiguiente(w).isEmpty());
    ASSERT_TRUE(wcSiguiente(w).isEmpty());
    EXPECT_EQ(wcParam(w, "Folio"), folio);
    EXPECT_EQ(wcParam(w, "SuscribirUsuario"), QStringLiteral("0"));
}

namespace {

// A node and its children, as "text [image:orden](children)".
QString acForma(const QTreeWidgetItem *n)
{
    // A role without data reads as 0, so 0 in the text may mean a stored zero or nothing stored.
    // Children follow in tree order, which makes the comparison sensitive to their order too.
    QString t = QStringLiteral("%1 [%2:%3]")
                    .arg(n->text(0))
                    .arg(n->data(0, ArbolCalendarioReportes::kRolImagen).toInt())
                    .arg(n->data(0, ArbolCalendarioReportes::kRolOrden).toInt());
    if (n->childCount() > 0) {
        QStringList hijos;
        for (int i = 0; i < n->childCount(); ++i) {
            hijos << acForma(n->child(i));
        }
        t += QStringLiteral("(") + hijos.join(QStringLiteral(", ")) + QStringLiteral(")");
    }
    return t;
}

} // namespace

// Feeds flat rows, one for each pairing of sending, role and user, and expects them grouped into a
// tree. A row with an empty role is a direct user; the row with user 0 and no role is a sending
// without members, which gets no branches.
TEST(ArbolCalendarioReportes, eachSendingHoldsItsDirectUsersAndItsRolesWithTheirUsers)
{
    ClientDataSet ds;
    ds.addFieldDef({QStringLiteral("ORDEN"), FieldType::Integer});
    ds.addFieldDef({QStringLiteral("CA_FOLIO"), FieldType::Integer});
    ds.addFieldDef({QStringLiteral("CA_NOMBRE"), FieldType::String, 50});
    ds.addFieldDef({QStringLiteral("CA_FREC"), FieldType::SmallInt});
    ds.addFieldDef({QStringLiteral("RO_CODIGO"), FieldType::String, 6});
    ds.addFieldDef({QStringLiteral("RO_NOMBRE"), FieldType::String, 50});
    ds.addFieldDef({QStringLiteral("US_CODIGO"), FieldType::Integer});
    ds.addFieldDef({QStringLiteral("US_NOMBRE"), FieldType::String, 50});
    ds.addFieldDef({QStringLiteral("US_EMAIL"), FieldType::String, 255});
    ds.createDataSet();
    const struct
    {
        int folio;
        const char *nombre;
        const char *rol;
        int usuario;
        const char *correo;
    } filas[] = {{1, "Activos", "", 7, "ana@demo.mx"}, {1, "Activos", "RH", 2, ""},
                 {1, "Activos", "RH", 3, ""},          {1, "Activos", "NOM", 4, ""},
                 {1, "Activos", "NOM", 5, ""},         {2, "Vacío", "", 0, ""}};
    // ORDEN numbers the rows from 1, and nodes keep the number of the row that first produced
    // them. The sending is 1, role RH is 2 like its first user, and role NOM is 4. The Usuarios
    // and Roles headings come from no row and show 0.
    int orden = 0;
    for (const auto &f : filas) {
        ds.append();
        ds.field(QStringLiteral("ORDEN")).setAsInteger(++orden);
        ds.field(QStringLiteral("CA_FOLIO")).setAsInteger(f.folio);
        ds.field(QStringLiteral("CA_NOMBRE")).setAsString(QString::fromUtf8(f.nombre));
        ds.field(QStringLiteral("CA_FREC")).setAsInteger(1);
        ds.field(QStringLiteral("RO_CODIGO")).setAsString(QString::fromLatin1(f.rol));
        ds.field(QStringLiteral("RO_NOMBRE"))
            .setAsString(QStringLiteral("Rol ") + QString::fromLatin1(f.rol));
        ds.field(QStringLiteral("US_CODIGO")).setAsInteger(f.usuario);
        ds.field(QStringLiteral("US_NOMBRE")).setAsString(QStringLiteral("U%1").arg(f.usuario));
        ds.field(QStringLiteral("US_EMAIL")).setAsString(QString::fromLatin1(f.correo));
        ds.post();
    }
    QTreeWidget arbol;
    // Posting leaves the cursor on the last row, so it is moved back before the tree is filled.
    ds.first();
    // The function gives 5 for sending 1, which has five user rows, and 0 for sending 2, which has
    // none.
    ArbolCalendarioReportes::llena(arbol, ds, [](int folio) { return folio == 1 ? 5 : 0; });
    QStringList forma;
    for (int i = 0; i < arbol.topLevelItemCount(); ++i) {
        forma << acForma(arbol.topLevelItem(i));
    }
    EXPECT_EQ(forma,
              (QStringList{QString::fromUtf8(
                               "Activos - Semanal [2:1](Usuarios [0:0](7 = U7 - Email: ana@demo.mx [0:1]), "
                               "Roles [1:0](Rol RH [1:2](2 = U2 [0:2], 3 = U3 [0:3]), Rol NOM [1:4](4 = "
                               "U4 [0:4], 5 = U5 [0:5])))"),
                           QString::fromUtf8("Vacío - Semanal [2:6]")}));
    // Mind the sense of the flag: false opens the nodes, down to the roles, and true closes them.
    ArbolCalendarioReportes::expande(arbol, false);
    EXPECT_TRUE(arbol.topLevelItem(0)->child(1)->child(0)->isExpanded());
    ArbolCalendarioReportes::expande(arbol, true);
    EXPECT_FALSE(arbol.topLevelItem(0)->isExpanded());
    // No sendings, no tree.
    ClientDataSet vacio;
    vacio.addFieldDef({QStringLiteral("ORDEN"), FieldType::Integer});
    vacio.createDataSet();
    // The tree still holds the earlier sendings, so this also checks that filling clears it. With
    // no rows there is no folio to ask about, and an empty function will do.
    ArbolCalendarioReportes::llena(arbol, vacio, {});
    EXPECT_EQ(arbol.topLevelItemCount(), 0);
}

// The editor's page of a report's sendings, over the demo: report 5 has the sending "Empleados
// activos (L-M-V)" with the administrator, and the role RH.
class PaginaEnviosReporteTest : public EndToEndTest
{
protected:
    void SetUp() override
    {
        EndToEndTest::SetUp();
        DataSetDialogs::install(&cajas);
        endToEndEntra(QStringLiteral("ADMIN"), appserverTestAdminClave());
        // Opening an editor is replaced by noting the class name, so the test can see which wizard
        // was requested without showing it. The function keeps a pointer to the fixture, and the
        // data module that holds it is released in TearDown.
        dm = creaDmSistemaPrueba(1, 1, {}, [this](ContextoAdministracion &c) {
            c.abreEdicion = [this](const QString &clase) { abiertas << clase; };
        });
    }

    void TearDown() override
    {
        dm.reset();
        DataSetDialogs::install(nullptr);
        EndToEndTest::TearDown();
    }

    CajasSistemaPrueba cajas;
    std::unique_ptr<DmSistema> dm;
    QStringList abiertas;
};

// Follows one sending from refusal to removal: it cannot be deleted while it has members, so these
// are removed first. The steps build on each other and cannot be reordered.
TEST_F(PaginaEnviosReporteTest, aNewReportShowsNothingAndASendingWithMembersIsNotDeleted)
{
    PaginaEnviosReporte pagina(*dm);
    pagina.show();
    // A report that is not saved yet has nothing to attach a sending to, so both the tree and the
    // add button are disabled.
    pagina.muestraReporte(0, QStringLiteral("Nuevo"), true);
    EXPECT_EQ(pagina.arbol()->topLevelItemCount(), 0);
    EXPECT_FALSE(pagina.agregar()->isEnabled());
    EXPECT_FALSE(pagina.arbol()->isEnabled());

    pagina.muestraReporte(5, QStringLiteral("Empleados activos"), false);
    testing::capturaSiSePide(&pagina, QStringLiteral("pagina_envios_reporte"));
    ASSERT_EQ(pagina.arbol()->topLevelItemCount(), 1);
    QTreeWidgetItem *envio = pagina.arbol()->topLevelItem(0);
    EXPECT_EQ(envio->text(0), QStringLiteral("Empleados activos (L-M-V) - Semanal"));
    ASSERT_EQ(envio->childCount(), 2);
    EXPECT_EQ(envio->child(0)->text(0), QStringLiteral("Usuarios"));
    EXPECT_EQ(
        envio->child(1)->child(0)->text(0),
        filasDe(sistema(), QStringLiteral("SELECT RO_NOMBRE FROM ROL WHERE RO_CODIGO = 'RH'")).value(0));
    // The delete button acts on the current node, and what it removes depends on the kind of node:
    // a sending, a user or a role.
    pagina.arbol()->setCurrentItem(envio);
    {
        DialogScript script;
        script.answer(mrOk);
        pagina.eliminar()->click();
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown()[0].mensaje,
                  QString::fromUtf8("No es posible eliminar este envío programado, aún "
                                    "tiene asignados usuarios/roles."));
    }
    EXPECT_EQ(filasDe(sistema(), QStringLiteral("SELECT COUNT(*) FROM CALENDARIO WHERE CA_FOLIO = 1")),
              QStringList{QStringLiteral("1")});
    // Its user and its role are removed, each after its question; then the sending goes.
    for (const int rama : {0, 1}) {
        // The nodes are looked up again on each turn, since a delete may rebuild the tree and
        // leave older pointers dangling. Index 1 still has to be the roles branch after the only
        // user is gone, so an emptied users branch must stay while a role remains.
        pagina.arbol()->setCurrentItem(pagina.arbol()->topLevelItem(0)->child(rama)->child(0));
        DialogScript script;
        script.answer(mrYes);
        pagina.eliminar()->click();
        EXPECT_EQ(script.shown().size(), 1u);
    }
    // Joins two one-row results into one list. Users count only while RU_ACTIVO is 'S', so a row
    // kept with another value does not fail the check.
    EXPECT_EQ(filasDe(sistema(), QStringLiteral("SELECT COUNT(*) FROM CAL_ROL WHERE CA_FOLIO = 1")) +
                  filasDe(sistema(), QStringLiteral("SELECT COUNT(*) FROM CAL_USUARIO WHERE CA_FOLIO = 1 AND "
                                                    "RU_ACTIVO = 'S'")),
              (QStringList{QStringLiteral("0"), QStringLiteral("0")}));
    EXPECT_EQ(pagina.arbol()->topLevelItem(0)->childCount(), 0);
    pagina.arbol()->setCurrentItem(pagina.arbol()->topLevelItem(0));
    // With no members left, the same button now removes the sending itself, and the tree ends up
    // empty.
    pagina.eliminar()->click();
    EXPECT_EQ(filasDe(sistema(), QStringLiteral("SELECT COUNT(*) FROM CALENDARIO WHERE CA_FOLIO = 1")),
              QStringList{QStringLiteral("0")});
    EXPECT_EQ(pagina.arbol()->topLevelItemCount(), 0);
    // A new sending goes through the subscription wizard.
    pagina.agregar()->click();
    EXPECT_EQ(abiertas, QStringList{QStringLiteral("WizSuscripcionReportes")});
    // These are the fields the subscription wizard reads when it is built, so the page has to set
    // them before asking for it.
    EXPECT_FALSE(dm->editarCalendario);
    EXPECT_EQ(dm->codigoReporte, QStringLiteral("5"));
}

TEST_F(PaginaEnviosReporteTest, aRefusedDeleteShowsTheServersMessageAndKeepsTheSending)
{
    // The members are removed by SQL so that the page's own check for users and roles does not
    // stop the delete, and the request gets as far as the server.
    sqlExec(sistema(), QStringLiteral("DELETE FROM CAL_USUARIO WHERE CA_FOLIO = 2"));
    sqlExec(sistema(), QStringLiteral("DELETE FROM CAL_ROL WHERE CA_FOLIO = 2"));
    // These grants let the second user list the sending but not delete it, which is the situation
    // under test.
    for (const auto &[numero, mascara] : {std::pair{755, 1}, std::pair{204, 1}, std::pair{203, 1}}) {
        server->rights().asignaDerecho(2, QStringLiteral("DEMO"), numero, mascara);
    }
    // The administrator's data module is dropped before the new login and another is created after
    // it, so that the page works under the second user's session.
    dm.reset();
    endToEndEntra(QStringLiteral("USUARIO"), appserverTestUsuarioClave());
    dm = creaDmSistemaPrueba(2, 2);
    PaginaEnviosReporte pagina(*dm);
    pagina.muestraReporte(8, QString::fromUtf8("Listado de nómina"), false);
    ASSERT_EQ(pagina.arbol()->topLevelItemCount(), 1);
    pagina.arbol()->setCurrentItem(pagina.arbol()->topLevelItem(0));
    QStringList vistas;
    {
        DialogScript script;
        // Two answers are prepared because a question may come before the refusal.
        script.answer({mrOk, mrOk});
        pagina.eliminar()->click();
        for (const ShownDialog &d : script.shown()) {
            vistas << d.mensaje;
        }
    }
    // The refusal may arrive through a dialog or through the dataset boxes, so both sets of
    // messages are joined and searched for the text.
    vistas << cajas.vistas;
    EXPECT_TRUE(vistas.join(u'\n').contains(QStringLiteral("No tiene derecho")))
        << vistas.join(u'\n').toStdString();
    // The row must still be in the table: showing the message is not enough if the delete went
    // through.
    EXPECT_EQ(filasDe(sistema(), QStringLiteral("SELECT COUNT(*) FROM CALENDARIO WHERE CA_FOLIO = 2")),
              QStringList{QStringLiteral("1")});
}

} // namespace cardo
