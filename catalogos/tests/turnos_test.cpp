/*
 * Drives the shift, schedule and holiday data sets the way a user would: fill a row, post it,
 * answer the boxes, and then read the server's tables with SQL to see what arrived. The fixture
 * fixes today, the active year and the default date, so that defaults and questions do not depend
 * on the day of the run. Message boxes and modal forms are answered by scripts that must be queued
 * before the call that shows them. The tests lean on the rows of the demo company, such as the
 * shifts VES and MAT and the schedules NOC, MAT and ADM. The last two open the edit dialogs and
 * check how their controls and the current row follow each other.
 */
#include "tablas/tests/tablas_test_support.h"

#include "appserver/core/sql_exec.h"
#include "catalogos/dm_catalogos.h"
#include "catalogos/turnos.h"
#include "catalogos/widgets/ediciones_turnos.h"
#include "catalogos/widgets/pantallas_catalogos.h"
#include "session/derechos_acceso.h"
#include "foundation/data_set_error.h"
#include "foundation/date_utils.h"
#include "foundation/field.h"
#include "foundation/silent_abort.h"
#include "foundation/widgets/dialog_script.h"
#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"
#include "ui/core/vela_fecha.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

namespace cardo {

// The shifts, schedules and holidays of the catalogs module against the stand-in server's demo
// company (its year is 2023, the active year here too).
class TurnosTest : public TablasEndToEndTest
{
protected:
    void SetUp() override
    {
        // The base class comes first because the lines below already use catalogos.
        TablasEndToEndTest::SetUp();
        instalaEdicionCatalogos(*catalogos);
        ContextoTurnos &c = estadoTurnos(*catalogos).contexto;
        // Three different dates are used so that a test can tell them apart: 15 June is today, 1
        // July the session's default date, and 2023 the year that holidays are checked against.
        c.hoy = [] { return DateTime::encodeDate(2023, 6, 15); };
        c.yearDefault = [] { return 2023; };
        c.fechaDefault = [] { return DateTime::encodeDate(2023, 7, 1); };
        // Keeps the entities reported as changed, in order, so a test can check both which ones
        // were reported and how often.
        c.setDataChange = [this](int entidad) { entidades.append(entidad); };
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp, while the base fixture is still standing.
        liberaEdicionCatalogos();
        TablasEndToEndTest::TearDown();
    }

    // Reads the demo company's table directly and not through the data set, so it shows what was
    // really written. It returns a single value, which is why some queries join two columns with
    // ||.
    QString enServidor(const QString &sql) { return sqlScalar(demo(), sql).toString(); }

    // Posts the row, answering the boxes it shows; the error of a refused post, empty otherwise.
    static QString turnosPostea(ClientDataSet &ds)
    {
        // A refused post throws DataSetError with the text for the user, while a question answered
        // with cancel throws SilentAbort, which gets a fixed mark here. Other exceptions go
        // through and fail the test.
        try {
            ds.post();
        } catch (const DataSetError &e) {
            return e.message();
        } catch (const SilentAbort &) {
            return QStringLiteral("(cancelado)");
        }
        return QString();
    }

    QList<int> entidades;
};

// A schedule's hours are computed on every post, also over midnight; a day of no hours, a time
// that is not one and a blank code are refused with the row still being edited; every post and
// deletion reaches the server at once, and a duplicate code comes back on its row.
TEST_F(TurnosTest, schedulesEndToEnd)
{
    VelaLookupDataSet &h = catalogos->cdsHorarios();
    h.conectar();
    EXPECT_EQ(h.recordCount(), 6);
    // NOC has 7.5 hours; the code is matched by exact case, so noc is not found and gives zero
    // instead of an error.
    EXPECT_EQ(getJornadaHorario(*catalogos, QStringLiteral("NOC")), Currency::fromDouble(7.5));
    EXPECT_EQ(getJornadaHorario(*catalogos, QStringLiteral("noc")), Currency());

    const struct
    {
        const char *codigo, *entrada, *salida;
        int comer;
        const char *error; // nullptr: saved with these hours
        double horas;
    } cases[] = {
        {"", "0800", "1700", 60, "El Código No Puede Quedar Vacío", 0},
        {"CERO", "0800", "0900", 60,
         "Las Horas De La Jornada Deben Ser Mayores A Cero: Revise La Entrada, La "
         "Salida Y La Comida",
         0},
        {"IGUAL", "0800", "0800", 0,
         "Las Horas De La Jornada Deben Ser Mayores A Cero: Revise La Entrada, La "
         "Salida Y La Comida",
         0},
        {"MALA", "0875", "1700", 0, "La Hora \"0875\" No Es Una Hora Válida (HHMM)", 0},
        {"MED", "2200", "0600", 30, nullptr, 7.5},
        {"DIA", "0800", "1700", 60, nullptr, 8},
    };
    // A refused row stays in Insert with its typed values, so each failing case has to cancel it
    // before the next append. The saved ones need no enviar: the change count is already 0 after
    // the post.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.codigo);
        h.append();
        h.field(QStringLiteral("HO_CODIGO")).setAsString(QString::fromLatin1(c.codigo));
        h.field(QStringLiteral("HO_DESCRIP")).setAsString(QString::fromUtf8("Horario de prueba"));
        h.field(QStringLiteral("HO_INTIME")).setAsString(QString::fromLatin1(c.entrada));
        h.field(QStringLiteral("HO_OUTTIME")).setAsString(QString::fromLatin1(c.salida));
        h.field(QStringLiteral("HO_COMER")).setAsInteger(c.comer);
        const QString error = turnosPostea(h);
        if (c.error != nullptr) {
            EXPECT_EQ(error, QString::fromUtf8(c.error));
            EXPECT_EQ(h.state(), DataSetState::Insert);
            EXPECT_EQ(h.field(QStringLiteral("HO_INTIME")).asString(), QString::fromLatin1(c.entrada));
            h.cancel();
            continue;
        }
        EXPECT_EQ(error, QString());
        EXPECT_EQ(h.changeCount(), 0);
        // The hours are never typed in; the post works them out from the entry, exit and meal. MED
        // is 2200 to 0600, 480 minutes less 30, so 7.5.
        EXPECT_EQ(enServidor(QStringLiteral("SELECT HO_JORNADA FROM HORARIO WHERE HO_CODIGO = '%1'")
                                 .arg(QLatin1String(c.codigo)))
                      .toDouble(),
                  c.horas);
    }

    ASSERT_TRUE(h.locate(QStringLiteral("HO_CODIGO"), OleVariant(QStringLiteral("MED"))));
    h.edit();
    // A longer meal must bring new hours on an edit too: 480 minutes less 60 is 420, so 7.0.
    // HO_PARES is typed as S but reaches the server as N with HO_TIPO 4.
    h.field(QStringLiteral("HO_COMER")).setAsInteger(60);
    h.field(QStringLiteral("HO_TIPO")).setAsInteger(4);
    h.field(QStringLiteral("HO_PARES")).setAsString(QStringLiteral("S"));
    EXPECT_EQ(turnosPostea(h), QString());
    EXPECT_EQ(
        enServidor(QStringLiteral("SELECT HO_JORNADA || HO_PARES FROM HORARIO WHERE HO_CODIGO = 'MED'")),
        QStringLiteral("7.0N"));
    h.deleteRecord();
    EXPECT_EQ(enServidor(QStringLiteral("SELECT COUNT(*) FROM HORARIO WHERE HO_CODIGO = 'MED'")),
              QStringLiteral("0"));

    DialogScript boxes;
    boxes.answer(mrOk);
    h.append();
    h.field(QStringLiteral("HO_CODIGO")).setAsString(QStringLiteral("MAT"));
    h.field(QStringLiteral("HO_DESCRIP")).setAsString(QStringLiteral("Repetido"));
    // The duplicate is not an error of the post, so the text is empty. The server's refusal comes
    // as a box, which the queued mrOk answers, and the row stays as a pending change for the user
    // to correct.
    EXPECT_EQ(turnosPostea(h), QString());
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown().at(0).mensaje, QString::fromUtf8("¡ Código Ya Existe !"));
    EXPECT_GT(h.changeCount(), 0);
}

// The holidays of a shift and the general ones for the active year, their texts, their checks
// (a month outside 1 to 12 among them) and questions, and the shift's holiday flag.
TEST_F(TurnosTest, holidaysEndToEnd)
{
    VelaLookupDataSet &turnos = catalogos->cdsTurnos();
    VelaLookupDataSet &fe = catalogos->cdsFestTurno();
    // Chooses whose holidays the data set holds, so it is set before conectar reads them.
    estadoTurnos(*catalogos).turnoFestivo = QStringLiteral("VES");
    turnos.conectar();
    ASSERT_TRUE(turnos.locate(QStringLiteral("TU_CODIGO"), OleVariant(QStringLiteral("VES"))));
    EXPECT_EQ(turnos.field(QStringLiteral("TU_FESTIVO")).asString(), QStringLiteral("N"));
    fe.conectar();
    EXPECT_EQ(fe.recordCount(), 0);

    DialogScript boxes;
    // The cases with a queued answer are those that ask a question: a year other than the active
    // 2023, and an exchange of dates. The same exchange is first cancelled and then accepted, so
    // only the answer decides whether it is saved.
    const struct
    {
        int mes, dia, year, tipo;
        DateTime cambio;
        std::initializer_list<ModalResult> respuestas;
        const char *error; // "" saved
    } cases[] = {
        {13, 1, 0, 0, {}, {}, "El Mes 13 No Existe: Debe Estar Entre 1 y 12"},
        {0, 1, 0, 0, {}, {}, "El Mes 0 No Existe: Debe Estar Entre 1 y 12"},
        {4, 31, 0, 0, {}, {}, "El Día 31 No Existe En Abril"},
        {2, 29, 2023, 0, {}, {}, "El Día 29 No Existe En Febrero"},
        {5, 5, 2023, 1, {}, {}, "La Fecha de Intercambio No Puede Quedar Vacía"},
        {5, 5, 2024, 0, {}, {mrCancel}, "(cancelado)"},
        {5, 6, 0, 1, DateTime::encodeDate(2023, 5, 8), {mrCancel}, "(cancelado)"},
        {5, 6, 0, 1, DateTime::encodeDate(2023, 5, 8), {mrOk}, ""},
        {2, 29, 0, 0, {}, {}, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.mes) + "/" + std::to_string(c.dia) + "/" + std::to_string(c.year));
        boxes.answer(c.respuestas);
        fe.append();
        // The append fills in the shift from turnoFestivo; the test never types it.
        EXPECT_EQ(fe.field(QStringLiteral("TU_CODIGO")).asString(), QStringLiteral("VES"));
        fe.field(QStringLiteral("FE_MES")).setAsInteger(c.mes);
        fe.field(QStringLiteral("FE_DIA")).setAsInteger(c.dia);
        fe.field(QStringLiteral("FE_YEAR")).setAsInteger(c.year);
        fe.field(QStringLiteral("FE_DESCRIP")).setAsString(QString::fromUtf8("Día de prueba"));
        fe.field(QStringLiteral("FE_TIPO")).setAsInteger(c.tipo);
        if (c.tipo == 1) {
            // The type change puts the session's default date; the case's date replaces it.
            EXPECT_EQ(fe.field(QStringLiteral("FE_CAMBIO")).asDateTime(), DateTime::encodeDate(2023, 7, 1));
            fe.field(QStringLiteral("FE_CAMBIO")).setValue(OleVariant(c.cambio));
        }
        const QString error = turnosPostea(fe);
        EXPECT_EQ(error, QString::fromUtf8(c.error));
        // No answer may be left over: this shows that the expected question was really asked.
        EXPECT_EQ(boxes.pendingAnswers(), 0);
        if (*c.error != '\0') {
            // After a refusal or a cancelled question the row is still being inserted with its
            // values, so it is cancelled before the next case.
            EXPECT_EQ(fe.state(), DataSetState::Insert);
            EXPECT_EQ(fe.field(QStringLiteral("FE_MES")).asInteger(), c.mes);
            fe.cancel();
        } else {
            fe.enviar();
            EXPECT_EQ(fe.changeCount(), 0);
        }
    }
    // Of the nine cases only two were saved, the exchange of 6 May and the 29 February of every
    // year.
    EXPECT_EQ(enServidor(QStringLiteral("SELECT COUNT(*) FROM FESTIVO WHERE TU_CODIGO = 'VES'")),
              QStringLiteral("2"));
    // The first holiday of the shift marked it locally.
    EXPECT_EQ(turnos.field(QStringLiteral("TU_FESTIVO")).asString(), QStringLiteral("S"));
    QStringList filas;
    for (fe.first(); !fe.eof(); fe.next()) {
        filas.append(fe.field(QStringLiteral("FE_MES")).displayText() + QLatin1Char('|') +
                     fe.field(QStringLiteral("FE_YEAR")).displayText() + QLatin1Char('|') +
                     fe.field(QStringLiteral("FE_CAMBIO")).displayText());
    }
    EXPECT_EQ(filas,
              (QStringList{QStringLiteral("Febrero|Todos|"), QStringLiteral("Mayo|Todos|08/May/2023")}));

    // An exchange turned into a holiday loses its exchange date on save.
    ASSERT_TRUE(fe.locate(QStringLiteral("FE_MES"), OleVariant(5)));
    fe.edit();
    fe.field(QStringLiteral("FE_TIPO")).setAsInteger(0);
    EXPECT_EQ(turnosPostea(fe), QString());
    fe.enviar();
    // COALESCE gives a null date a visible text, since joining a null with || would make the whole
    // result null. The answer vacía0 means no exchange date and type 0.
    EXPECT_EQ(enServidor(QStringLiteral("SELECT COALESCE(FE_CAMBIO, 'vacía') || FE_TIPO FROM FESTIVO WHERE "
                                        "TU_CODIGO = 'VES' AND FE_MES = 5")),
              QString::fromUtf8("vacía0"));

    // Deleting the holidays reaches the server at once; the server's flag follows.
    while (!fe.isEmpty()) {
        // Each deletion changes the rows, so the loop goes back to the first one until none is
        // left.
        fe.first();
        fe.deleteRecord();
    }
    EXPECT_EQ(enServidor(QStringLiteral("SELECT COUNT(*) FROM FESTIVO WHERE TU_CODIGO = 'VES'")),
              QStringLiteral("0"));
    // The S was set in the local row, so the shifts are read again to see the flag the server
    // holds now. The row is located once more after the reload.
    turnos.refrescar();
    ASSERT_TRUE(turnos.locate(QStringLiteral("TU_CODIGO"), OleVariant(QStringLiteral("VES"))));
    EXPECT_EQ(turnos.field(QStringLiteral("TU_FESTIVO")).asString(), QStringLiteral("N"));

    // This key selects the general holidays, and refrescar is needed for the new choice to take
    // effect.
    estadoTurnos(*catalogos).turnoFestivo = QStringLiteral("!!!");
    fe.refrescar();
    EXPECT_EQ(fe.recordCount(), 7);
}

// A shift's defaults, its rules while typed, its checks, its write (entity 24 reported) and its
// calendar from the unsaved values.
TEST_F(TurnosTest, shiftsEndToEnd)
{
    VelaLookupDataSet &t = catalogos->cdsTurnos();
    t.conectar();
    EXPECT_EQ(t.recordCount(), 4);
    t.append();
    EXPECT_EQ(t.field(QStringLiteral("TU_VACA_HA")).asFloat(), 1.2);
    EXPECT_EQ(t.field(QStringLiteral("TU_TIP_6")).asInteger(), 1);
    EXPECT_EQ(t.field(QStringLiteral("TU_TIP_7")).asInteger(), 2);
    // A code with a space is refused when it is set, without waiting for the post, and the field
    // keeps its earlier empty value.
    EXPECT_THROW(t.field(QStringLiteral("TU_CODIGO")).setAsString(QStringLiteral("A B")), DataSetError);
    EXPECT_EQ(t.field(QStringLiteral("TU_CODIGO")).asString(), QString());
    t.field(QStringLiteral("TU_CODIGO")).setAsString(QStringLiteral("NUE"));
    t.field(QStringLiteral("TU_DESCRIP")).setAsString(QString::fromUtf8("Turno de prueba"));
    // TU_VACA_HA follows the number of days as it is typed: it starts at 1.2 and becomes 1.0 with
    // 6 days.
    t.field(QStringLiteral("TU_DIAS")).setAsInteger(6);
    EXPECT_EQ(t.field(QStringLiteral("TU_VACA_HA")).asFloat(), 1.0);
    // Typing a pattern puts today's date, 15 June, as its start. A pattern of only blanks counts
    // as none and clears the start again.
    t.field(QStringLiteral("TU_RIT_PAT")).setAsString(QStringLiteral("4:12H,3"));
    EXPECT_EQ(t.field(QStringLiteral("TU_RIT_INI")).asDateTime(), DateTime::encodeDate(2023, 6, 15));
    t.field(QStringLiteral("TU_RIT_PAT")).setAsString(QStringLiteral("   "));
    EXPECT_TRUE(t.field(QStringLiteral("TU_RIT_INI")).asDateTime().isEmpty());
    t.field(QStringLiteral("TU_RIT_PAT")).setAsString(QString());

    // The cases also fix the order of the checks when several values are negative: rest days and
    // holidays come first, then Saturdays, then working days. In the second case both TU_VACA_SA
    // and TU_VACA_DE are -1 and the message is about the latter.
    const struct
    {
        double ha, sa, de;
        const char *error;
    } vacaciones[] = {
        {-1, 0, 0, "Las Vacaciones Proporcionales A Los Días Hábiles No Pueden Ser Negativas"},
        {0, -1, -1, "Las Vacaciones Proporcionales A Los Descansos/Festivos No Pueden Ser Negativas"},
        {-1, -1, 0, "Las Vacaciones Proporcionales A Los Sábados No Pueden Ser Negativas"},
    };
    for (const auto &v : vacaciones) {
        t.field(QStringLiteral("TU_VACA_HA")).setAsFloat(v.ha);
        t.field(QStringLiteral("TU_VACA_SA")).setAsFloat(v.sa);
        t.field(QStringLiteral("TU_VACA_DE")).setAsFloat(v.de);
        EXPECT_EQ(turnosPostea(t), QString::fromUtf8(v.error));
        // The row stays in Insert, so the next case goes on with the same one and no cancel is
        // needed. Zero is accepted, as the values set after the loop show.
        EXPECT_EQ(t.state(), DataSetState::Insert);
    }
    t.field(QStringLiteral("TU_VACA_HA")).setAsFloat(0);
    t.field(QStringLiteral("TU_VACA_SA")).setAsFloat(0);
    t.field(QStringLiteral("TU_VACA_DE")).setAsFloat(0);
    for (int n = 1; n <= 7; ++n) {
        t.field(QStringLiteral("TU_HOR_%1").arg(n)).setAsString(QStringLiteral("MAT"));
        t.field(QStringLiteral("TU_TIP_%1").arg(n)).setAsInteger(0);
    }

    // The calendar of the row being typed shows its unsaved week.
    DatosRitmo vistos;
    // Takes the place of the calendar form and keeps the data it would receive. The function
    // passed last turns a schedule code into the text the calendar shows.
    estadoTurnos(*catalogos).contexto.muestraCalendario =
        [&vistos](const QString &, const QString &, const DatosRitmo &datos, DateTime,
                  std::function<QString(const QString &)> horario) {
            vistos = datos;
            EXPECT_EQ(horario(QStringLiteral("MAT")), QStringLiteral("Matutino 07:00 a 15:00"));
        };
    showCalendarioRitmo(*catalogos, QStringLiteral("NUE"));
    // Seven days of kind 0 with one schedule make a single run. TU_RIT_INI is empty for a weekly
    // shift, so the cycle is counted from 1 January 1990, which was a Monday.
    EXPECT_EQ(vistos.patron, QStringLiteral("#7:MAT"));
    EXPECT_EQ(vistos.inicio, DateTime::encodeDate(1990, 1, 1));

    // The test calls enviar without a post of its own, and the row must still reach the server
    // with nothing left pending.
    t.enviar();
    EXPECT_EQ(t.changeCount(), 0);
    EXPECT_EQ(enServidor(QStringLiteral("SELECT TU_DIAS || TU_HOR_7 FROM TURNO WHERE TU_CODIGO = 'NUE'")),
              QStringLiteral("6MAT"));
    // One saved shift gives exactly one report, although the row was refused three times before.
    EXPECT_EQ(entidades, QList<int>{EstadoTurnos::kEntidadTurno});

    // A code that matches no shift shows a message box instead of a calendar.
    DialogScript boxes;
    boxes.answer(mrOk);
    showCalendarioRitmo(*catalogos, QStringLiteral("NADA"));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown().at(0).mensaje, QString::fromUtf8("No se Tiene Información del Turno: NADA"));
}

// Each data set asks its own rights entry.
TEST_F(TurnosTest, eachDataSetAsksItsRightsEntry)
{
    // Records each rights entry asked for and refuses only 150, so the answer of getRights can be
    // seen to come from this function. The test builds its own DmCatalogos to put this context in.
    QList<int> pedidos;
    ContextoCatalogos cc;
    cc.empresa = [] { return demoAdmin(); };
    cc.tieneDerecho = [&pedidos](int indice, int) {
        pedidos.append(indice);
        return indice != 150;
    };
    DmCatalogos dm(std::move(cc));
    // The cases hold references to the data sets of dm, so dm has to outlive them.
    const struct
    {
        VelaLookupDataSet &ds;
        int derecho;
        bool tiene;
    } cases[] = {{dm.cdsTurnos(), 139, true}, {dm.cdsHorarios(), 140, true}, {dm.cdsFestTurno(), 150, false}};
    for (const auto &c : cases) {
        pedidos.clear();
        EXPECT_EQ(c.ds.getRights(kBitAlta), c.tiene);
        // The list must hold exactly one entry, so asking a second one would fail as well.
        EXPECT_EQ(pedidos, QList<int>{c.derecho});
    }
}

// The holiday dialog: an every-year 29 February taken to one year of a year that is not a leap
// year shows an empty date, and OK refuses it until a date is chosen.
TEST_F(TurnosTest, holidayDialogOnFebruary29OfANonLeapYear)
{
    estadoTurnos(*catalogos).turnoFestivo = QStringLiteral("MAT");
    VelaLookupDataSet &fe = catalogos->cdsFestTurno();
    fe.conectar();
    fe.append();
    // FE_YEAR is left at its default of 0, every year. The row is saved first so that the dialog
    // edits a finished holiday and not one being inserted.
    fe.field(QStringLiteral("FE_MES")).setAsInteger(2);
    fe.field(QStringLiteral("FE_DIA")).setAsInteger(29);
    fe.field(QStringLiteral("FE_DESCRIP")).setAsString(QStringLiteral("Bisiesto"));
    fe.post();
    fe.enviar();
    ASSERT_EQ(fe.changeCount(), 0);

    DialogScript boxes;
    boxes.answer(mrOk);
    ModalScript forms;
    forms.answer([&](QDialog &form) {
        auto *d = qobject_cast<EditFestTurno *>(&form);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Dias Festivos por Turno"));
        // The click asks for a single year, but 29 February does not exist in 2023. The date box
        // stays empty and FE_YEAR keeps its 0 until a real date is chosen.
        d->vigencia(1)->click();
        EXPECT_TRUE(d->zFecha()->value().isEmpty());
        EXPECT_EQ(fe.field(QStringLiteral("FE_YEAR")).asInteger(), 0);
        // With the date still empty, accept shows the box answered by the queued mrOk and leaves
        // the dialog in edit mode.
        d->accept();
        EXPECT_TRUE(d->editando());
        testing::capturaSiSePide(d, QStringLiteral("edit_fest_turno"));
        // Choosing a date writes its parts back to the row: the year becomes 2023 and the day goes
        // from 29 to 28.
        d->zFecha()->setValue(DateTime::encodeDate(2023, 2, 28));
        EXPECT_EQ(fe.field(QStringLiteral("FE_YEAR")).asInteger(), 2023);
        EXPECT_EQ(fe.field(QStringLiteral("FE_DIA")).asInteger(), 28);
        // The first click may only give up the changes and leave the dialog open; the second one
        // then closes it, so that the modal call returns.
        d->cancelar()->click();
        if (d->isVisible()) {
            d->cancelar()->click();
        }
    });
    catalogos->abreEdicion(QStringLiteral("cdsFestTurno"));
    // If the dialog never opened, the checks inside the handler would not run and nothing would
    // fail; this line catches that.
    EXPECT_EQ(forms.pendingAnswers(), 0);
    ASSERT_GE(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown().at(0).mensaje,
              QString::fromUtf8("Indique La Fecha Del Festivo En El Año De Vigencia"));
}

// The schedule dialog's pages and its working-day kind; pictured for a look.
TEST_F(TurnosTest, scheduleDialogShowsItsPages)
{
    VelaLookupDataSet &h = catalogos->cdsHorarios();
    h.conectar();
    ASSERT_TRUE(h.locate(QStringLiteral("HO_CODIGO"), OleVariant(QStringLiteral("ADM"))));
    ModalScript forms;
    forms.answer([&](QDialog &form) {
        auto *d = qobject_cast<EditaTabla *>(&form);
        ASSERT_NE(d, nullptr);
        for (const char *pagina : {"Generales", "Comidas", "Confidencialidad"}) {
            EXPECT_NE(d->pagina(QString::fromLatin1(pagina)), nullptr) << pagina;
        }
        auto *jornada = d->findChild<QComboBox *>(QStringLiteral("HO_TIP_JT"));
        ASSERT_NE(jornada, nullptr);
        EXPECT_EQ(jornada->currentIndex(), 0);
        // HO_IGN_EAT is enabled only while HO_CHK_EAT is checked. It starts disabled for ADM, and
        // the click below enables it.
        EXPECT_FALSE(d->control(QStringLiteral("HO_IGN_EAT"))->isEnabled());
        testing::capturaPestanasSiSePide(d, d->paginas(), QStringLiteral("edit_cat_horarios"));
        qobject_cast<QCheckBox *>(d->control(QStringLiteral("HO_CHK_EAT")))->click();
        EXPECT_TRUE(d->control(QStringLiteral("HO_IGN_EAT"))->isEnabled());
        // QComboBox sends activated only for a user's choice, not for setCurrentIndex, so the test
        // emits it by hand. Choosing index 2 puts 7.5 hours in HO_TIP_JT.
        jornada->setCurrentIndex(2);
        emit jornada->activated(2);
        EXPECT_EQ(h.field(QStringLiteral("HO_TIP_JT")).asFloat(), 7.5);
        d->cancelar()->click();
        if (d->isVisible()) {
            d->cancelar()->click();
        }
    });
    catalogos->abreEdicion(QStringLiteral("cdsHorarios"));
    EXPECT_EQ(forms.pendingAnswers(), 0);
}

} // namespace cardo
