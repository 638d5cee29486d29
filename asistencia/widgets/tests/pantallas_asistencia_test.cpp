/*
 * Drives the attendance screens and dialogs much as a user would and checks the widgets, the
 * module's data sets and the rows stored in the demo database. The base fixture builds a catalog
 * module and an attendance module whose callbacks read fixture members, so a test changes the
 * date, the period or the number of levels by assigning a member. Forms that the module asks for
 * are logged by name in formas, unless a test replaces abreForma or installs the real dialogs.
 * Message boxes and modal dialogs take answers that the test queues before the action that opens
 * them. A second fixture adds the approval settings and rights for the authorization screens.
 */
#include "nomina/tests/nomina_test_support.h"

#include "asistencia/dm_asistencia.h"
#include "asistencia/widgets/asis_calendario.h"
#include "asistencia/widgets/asis_tarjeta.h"
#include "asistencia/widgets/autorizaciones_asistencia.h"
#include "foundation/vela_lookup_data_set.h"
#include "asistencia/widgets/calendarios_asistencia.h"
#include "asistencia/widgets/clasificaciones_temp.h"
#include "asistencia/widgets/dialogos_asistencia.h"
#include "asistencia/widgets/edit_autorizaciones.h"
#include "asistencia/widgets/edit_calendario.h"
#include "asistencia/widgets/grid_ajuste_tarjetas_periodo.h"
#include "asistencia/widgets/nom_datos_asist.h"
#include "asistencia/widgets/reg_tarjeta.h"
#include "appserver/core/sql_exec.h"
#include "catalogos/dm_catalogos.h"
#include "foundation/date_utils.h"
#include "foundation/field.h"
#include "foundation/widgets/dialog_script.h"
#include "foundation/widgets/msg_dlg_types.h"
#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"
#include "ui/core/vela_fecha.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/vela_key_combo.h"
#include "ui/data/vela_key_lookup.h"
#include "ui/data/vela_db_fecha.h"
#include "ui/data/vela_db_key_combo.h"
#include "ui/data/vela_db_key_lookup.h"
#include "ui/data/vela_db_numero.h"
#include "ui/data/vela_db_text_box.h"
#include "ui/data/vela_db_grid.h"
#include "ui/data/vela_grid.h"
#include "ui/forms/servicios_forma.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QFormLayout>
#include <QScopeGuard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QListWidget>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>

#include <string_view>

#include <tuple>

namespace cardo {

// The attendance screens against the stand-in server, beside the payroll module of the open
// weekly period with employee 1 active.
class PantallasAsistenciaTest : public NominaEndToEndTest
{
protected:
    // The base fixture goes first because demo(), periodo and empleado, used below, come from it.
    void SetUp() override
    {
        NominaEndToEndTest::SetUp();
        ServiciosForma::actuales().tieneDerecho = [](int, int) { return true; };
        cajas = std::make_unique<DialogScript>();
        // A shift that is no longer in use, which the day dialog's lookup refuses.
        sqlExec(demo(), QStringLiteral("INSERT INTO TURNO (TU_CODIGO, TU_DESCRIP, TU_ACTIVO) VALUES "
                                       "('VIE', 'Turno anterior', 'N')"));
        // Each context is moved into its module once filled, so later changes must go through the
        // module's contexto().
        ContextoCatalogos cc;
        cc.empresa = [] { return demoAdmin(); };
        cc.tieneDerecho = [](int, int) { return true; };
        catalogos = std::make_unique<DmCatalogos>(std::move(cc));
        ContextoAsistencia c;
        // Looks the catalog up when called, so catalogos must stay alive as long as the attendance
        // module may ask.
        c.dataSetCatalogos = [this](const QString &nombre) { return catalogos->dataSet(nombre); };
        // Read at each call, so a test can assign niveles after SetUp() and before it builds a
        // dialog.
        c.numNiveles = [this] { return niveles; };
        // Levels are numbered from 1, so position 0 is a blank filler: level 2 gives "Área", and
        // level 4 is out of range and gives an empty string.
        c.nombreNivel = [](int nivel) { return QStringList{{}, "Planta", "Área", "Línea"}.value(nivel); };
        // Logs the shift in formas beside the form names, so one list shows in order what was
        // asked to open.
        c.mostrarCalendarioTurno = [this](const QString &turno) {
            formas << QStringLiteral("Turno ") + turno;
        };
        c.empresa = [] { return demoAdmin(); };
        c.empleado = [this] { return empleado; };
        c.usuario = [] { return 1; };
        c.fechaAsistencia = [this] { return fechaAsistencia; };
        c.fechaDefault = [this] { return fechaAsistencia; };
        c.periodoActivo = [this] { return periodo; };
        c.tieneDerecho = [](int, int) { return true; };
        // Returning true tells the module that the form was opened, although it was just logged.
        c.abreForma = [this](const QString &forma) {
            formas << forma;
            return true;
        };
        asistencia = std::make_unique<DmAsistencia>(std::move(c));
        // Assigned after the module was built, which works because the date callbacks read the
        // member when they are called.
        fechaAsistencia = periodo.inicioAsis;
    }
    // A box still held by the current script fails the test. A test that expects boxes checks them
    // and then puts a new DialogScript in place, so an unexpected box later on is still caught
    // here.
    void TearDown() override
    {
        for (const ShownDialog &caja : cajas->shown()) {
            ADD_FAILURE() << "caja: " << caja.titulo.toStdString() << " / " << caja.mensaje.toStdString();
        }
        cajas.reset();
        // The attendance module goes before the catalogs, since its dataSetCatalogos callback
        // reaches into them.
        asistencia.reset();
        catalogos.reset();
        NominaEndToEndTest::TearDown();
    }

    // Finds a column by its visible title and returns its cells as text, top to bottom. An unknown
    // title leaves col at -1, so the row loop never runs and the list is empty; with a repeated
    // title the last column wins.
    static QStringList columna(QAbstractItemModel *modelo, const QString &titulo)
    {
        int col = -1;
        for (int c = 0; c < modelo->columnCount(); ++c) {
            if (modelo->headerData(c, Qt::Horizontal).toString() == titulo) {
                col = c;
            }
        }
        QStringList valores;
        for (int r = 0; col >= 0 && r < modelo->rowCount(); ++r) {
            valores << modelo->index(r, col).data().toString();
        }
        return valores;
    }

    // Climbs the parents until a form layout knows the control, because the layout may sit on an
    // outer container. labelForField() gives null for a control that is not in that layout, and
    // the climb goes on; with no label at all the text is empty.
    static QString etiqueta(QWidget *control)
    {
        for (QWidget *w = control->parentWidget(); w != nullptr; w = w->parentWidget()) {
            if (auto *forma = qobject_cast<QFormLayout *>(w->layout())) {
                if (auto *l = qobject_cast<QLabel *>(forma->labelForField(control))) {
                    return l->text();
                }
            }
        }
        return {};
    }

    // Declared before asistencia, so member destruction also takes the attendance module down
    // first.
    std::unique_ptr<DmCatalogos> catalogos;
    std::unique_ptr<DmAsistencia> asistencia;
    std::unique_ptr<DialogScript> cajas;
    DateTime fechaAsistencia;
    // Names of the forms asked for, in order; the shift calendar adds entries such as "Turno MAT".
    QStringList formas;
    int niveles = 3;
};

// The card screen must show the punches of the attendance date and the names behind the card's
// codes, and adding must ask for the entry dialog.
TEST_F(PantallasAsistenciaTest, theCardScreenShowsTheDemoCardWithItsPunches)
{
    AsisTarjeta tarjeta(*asistencia, {});
    ASSERT_TRUE(tarjeta.doConnect());
    tarjeta.show();
    // Stays on the model until the test ends, so it also checks the model's signals and indexes
    // during the later steps.
    QAbstractItemModelTester tester(tarjeta.grid()->model());
    EXPECT_EQ(tarjeta.windowTitle(), QStringLiteral("Tarjeta Diaria"));
    const QStringList horas = columna(tarjeta.grid()->model(), QStringLiteral("Hora"));
    ASSERT_EQ(horas.size(), 2);
    // Matches any minute from 07:50 to 07:59, so the test does not depend on the exact demo punch.
    EXPECT_TRUE(horas[0].startsWith(QStringLiteral("07:5"))) << horas[0].toStdString();
    EXPECT_EQ(asistencia->cdsAsisTarjeta().field(QStringLiteral("AU_FECHA")).asDateTime(), fechaAsistencia);
    // The codes of the card show with their names from the catalogs.
    for (const auto &[nombre, llave, sql] :
         {std::tuple{"HO_DESCRIP", "HO_CODIGO", "SELECT HO_DESCRIP FROM HORARIO WHERE HO_CODIGO = ?"},
          std::tuple{"TU_DESCRIP", "CB_TURNO", "SELECT TU_DESCRIP FROM TURNO WHERE TU_CODIGO = ?"}}) {
        SCOPED_TRACE(nombre);
        const QString codigo = asistencia->cdsAsisTarjeta().field(QString::fromLatin1(llave)).asString();
        // The expected name is read from the table with the card's own code. The check that it is
        // not empty keeps two blank texts from passing as equal.
        const QString esperado = sqlScalar(demo(), QString::fromLatin1(sql), {codigo}).toString();
        ASSERT_FALSE(esperado.isEmpty()) << codigo.toStdString();
        auto *caja = tarjeta.findChild<VelaDBTextBox *>(QString::fromLatin1(nombre));
        ASSERT_NE(caja, nullptr);
        EXPECT_EQ(caja->textoMostrado(), esperado);
    }
    testing::capturaSiSePide(&tarjeta, QStringLiteral("asis_tarjeta"));
    // Adding from the card screen goes through the module to abreForma, which logs the name here.
    tarjeta.doInsert();
    EXPECT_EQ(formas, QStringList{QStringLiteral("RegTarjeta")});
}

// The range starts on the first of the attendance date's month and ends on that date, with one row
// per day.
TEST_F(PantallasAsistenciaTest, theCalendarScreenListsTheDaysOfItsRange)
{
    fechaAsistencia = periodo.inicioAsis + 4;
    AsisCalendario calendario(*asistencia, {});
    ASSERT_TRUE(calendario.doConnect());
    calendario.show();
    QAbstractItemModelTester tester(calendario.grid()->model());
    EXPECT_EQ(calendario.fechaIni()->value(), inicioMes(fechaAsistencia));
    // Both ends count: if the attendance date is the 5th, the range runs from the 1st and gives 5
    // - 1 + 1 = 5 rows.
    EXPECT_EQ(calendario.grid()->model()->rowCount(),
              int(fechaAsistencia.days() - inicioMes(fechaAsistencia).days()) + 1);
    testing::capturaSiSePide(&calendario, QStringLiteral("asis_calendario"));
    // Moving the start to the day before leaves two rows, that day and the attendance date.
    calendario.fechaIni()->setValue(fechaAsistencia - 1);
    EXPECT_EQ(calendario.grid()->model()->rowCount(), 2);
}

// Counts month reads: moving inside the month shown must not read again, and each change of month
// reads once.
TEST_F(PantallasAsistenciaTest, theEmployeeCalendarReadsEachMonthItShowsOnce)
{
    CalendarioEmpleado calendario(*asistencia);
    // Months whose first day falls on each weekday, Sunday first.
    std::vector<DateTime> primeros(7);
    // Each calendar year has a month that starts on each weekday, so two years fill the seven
    // slots; a later month replaces an earlier one in its slot. Month 13 gives year + 1 and month
    // 1.
    for (int mes = 1; mes <= 24; ++mes) {
        const QDate q(periodo.year + (mes - 1) / 12, (mes - 1) % 12 + 1, 1);
        // QDate counts Monday as 1 and Sunday as 7, so the remainder by 7 puts Sunday in slot 0
        // and Saturday in slot 6.
        primeros[std::size_t(q.dayOfWeek() % 7)] = DateTime::fromQDate(q);
    }
    int leidos = 0;
    for (int dia = 0; dia < 7; ++dia) {
        SCOPED_TRACE(dia);
        // A slot that was never filled holds a default date with 0 days.
        ASSERT_NE(primeros[std::size_t(dia)].days(), 0);
        // Nine days after the first is the 10th, and the second call below goes to the 13th, so
        // both dates lie in the same month.
        calendario.asignaFecha(primeros[std::size_t(dia)] + 9);
        // The first of the month sits in the second week row of the grid. A month that starts on a
        // Wednesday is slot 3, so position 10, which is row 1 and column 3.
        EXPECT_EQ(calendario.startPos(), 7 + dia);
        EXPECT_EQ(calendario.mesesLeidos(), ++leidos);
        calendario.asignaFecha(primeros[std::size_t(dia)] + 12);
        EXPECT_EQ(calendario.mesesLeidos(), leidos);
    }
    calendario.asignaFecha(periodo.inicioAsis);
    calendario.mesSiguiente();
    calendario.mesAnterior();
    // Three reads: the period's month, the next one, and the first one again, since going back
    // shows a different month from the one on screen.
    EXPECT_EQ(calendario.mesesLeidos(), leidos + 3);
    calendario.show();
    testing::capturaSiSePide(&calendario, QStringLiteral("calendario_empleado"));
}

// A three-day vacation that starts on a Monday must mark that Monday and the Wednesday, and not
// the Sunday before.
TEST_F(PantallasAsistenciaTest, theVacationCalendarLaysTheVacationOverWorkingDays)
{
    QDate lunes = periodo.inicioAsis.toQDate().addDays(28);
    // Starts 28 days after the period begins and moves forward to a Monday, at most six days, so
    // the three vacation days fall from Monday to Wednesday.
    while (lunes.dayOfWeek() != 1) {
        lunes = lunes.addDays(1);
    }
    CalendarioVacacion calendario(*asistencia, DateTime::fromQDate(lunes), 3);
    calendario.asignaFecha(DateTime::fromQDate(lunes));
    ASSERT_GT(calendario.fechaFinVaca(), DateTime::fromQDate(lunes));
    // Turns a day of the month shown into its cell and reads the status kept there. With startPos
    // 8, the 8th is position 15, so row 2 and column 1. Without a table it gives -9, which is not
    // the status the test looks for.
    const auto status = [&](const QDate &d) {
        const int pos = calendario.startPos() + d.day() - 1;
        return calendario.findChild<QTableWidget *>() != nullptr
                   ? calendario.findChild<QTableWidget *>()
                         ->item(pos / 7, pos % 7)
                         ->data(BaseCalendarioRitmo::kStatusRole)
                         .toInt()
                   : -9;
    };
    // The cell formula holds just for days of the month on screen. If the Monday is the 30th, the
    // Wednesday falls in the next month and the check is skipped.
    if (lunes.month() == lunes.addDays(2).month()) {
        EXPECT_EQ(status(lunes), 3);
        EXPECT_EQ(status(lunes.addDays(2)), 3);
    }
    // The same limit applies to the Sunday, which is in another month when the Monday is the 1st.
    if (lunes.addDays(-1).month() == lunes.month()) {
        EXPECT_NE(status(lunes.addDays(-1)), 3);
    }
    calendario.show();
    testing::capturaSiSePide(&calendario, QStringLiteral("calendario_vacacion"));
}

// Covers the pre-payroll screen: its two buttons, the refusal to delete, and the refusal to modify
// once the period is posted.
TEST_F(PantallasAsistenciaTest, prePayrollRecalculatesThroughTheProcessAndAPostedPeriodRefusesModify)
{
    int calculos = 0;
    // Counts the requests in place of running the payroll process, so one click must give exactly
    // one.
    dm->contexto().calculaNomina = [&calculos] { ++calculos; };
    // The last argument is the card status lock; returning true lets the modify button go on to
    // the adjustment grid.
    NomDatosAsist pantalla(*dm, *asistencia, [] { return true; });
    ASSERT_TRUE(pantalla.doConnect());
    pantalla.show();
    QAbstractItemModelTester tester(pantalla.grid()->model());
    EXPECT_EQ(pantalla.grid()->model()->rowCount(), 7);
    testing::capturaSiSePide(&pantalla, QStringLiteral("nom_datos_asist"));
    pantalla.botonCalcular()->click();
    EXPECT_EQ(calculos, 1);
    pantalla.botonModificarAsis()->click();
    EXPECT_EQ(formas, QStringList{QStringLiteral("GridAjusteTarjetasPeriodo")});
    // Two answers are queued before the two refusals, the first for the delete and the second for
    // the modify.
    cajas->answer({mrOk, mrOk});
    pantalla.doDelete();
    // The screen is already open when the period becomes posted, so this also shows that doEdit()
    // goes by the current status and not by the one found on opening.
    periodo.status = StatusPeriodo::spAfectadaTotal;
    pantalla.doEdit();
    ASSERT_EQ(cajas->shown().size(), 2u);
    EXPECT_EQ(cajas->shown()[0].mensaje, QStringLiteral("No Se Puede Borrar En Esta Pantalla"));
    EXPECT_EQ(cajas->shown()[1].mensaje,
              QStringLiteral("Nómina Ya Fué Afectada, No Se Puede Modificar La Prenómina"));
    cajas.reset();
    cajas = std::make_unique<DialogScript>();
}

// The grid has one row per day of the attendance range, with both ends included.
TEST_F(PantallasAsistenciaTest, thePeriodGridShowsTheDaysOfThePeriod)
{
    GridAjusteTarjetasPeriodo grid(*asistencia);
    grid.show();
    QAbstractItemModelTester tester(grid.grid()->model());
    EXPECT_EQ(grid.grid()->model()->rowCount(), int(periodo.finAsis.days() - periodo.inicioAsis.days()) + 1);
    testing::capturaSiSePide(&grid, QStringLiteral("grid_ajuste_tarjetas_periodo"));
}

// Two cards are captured in a row without closing the dialog, which checks that a save leaves
// nothing pending and that the next employee starts on an empty card.
TEST_F(PantallasAsistenciaTest, theEntryDialogSavesOneCardAfterAnotherAndStaysOpen)
{
    // The module starts on employee 1 and the first capture's date, so the first round changes
    // just the employee and the second changes both.
    asistencia->setEmpleadoRegTarjeta(1);
    asistencia->setFechaRegTarjeta(periodo.finAsis + 30);
    const struct
    {
        int empleado;
        DateTime fecha;
        // Typed form of the hour, passed through setText(); "745" has no leading zero on purpose
        // of covering a three-digit entry beside the four digits of "1802".
        const char *hora;
    } capturas[] = {{2, periodo.finAsis + 30, "745"}, {3, periodo.finAsis + 31, "1802"}};
    // The dialog runs inside the module's card entry, as the card screen opens it.
    asistencia->contexto().abreForma = [&](const QString &forma) {
        // This callback holds references to locals of the test, so it must run within
        // registraTarjetas() below and not after the test ends.
        EXPECT_EQ(forma, QStringLiteral("RegTarjeta"));
        RegTarjeta dialogo(*asistencia);
        dialogo.show();
        QAbstractItemModelTester tester(dialogo.checadas()->model());
        for (const auto &c : capturas) {
            SCOPED_TRACE(c.empleado);
            dialogo.empleado()->setText(QString::number(c.empleado));
            // QLineEdit does not emit editingFinished on setText(), so the signal that makes the
            // dialog read the card is sent by hand.
            emit dialogo.empleado()->editingFinished();
            dialogo.fecha()->setValue(c.fecha);
            EXPECT_EQ(asistencia->empleadoRegTarjeta(), c.empleado);
            // These dates lie past the period and have no card yet; in the second round this also
            // shows that the card just saved was not carried over.
            EXPECT_TRUE(asistencia->cdsAsisTarjeta().isEmpty());
            dialogo.findChild<QPushButton *>(QStringLiteral("btnNuevaTarjeta"))->click();
            // The schedule is set in the data set and not in the edit box; the dialog sees it
            // through its data source.
            asistencia->cdsAsisTarjeta()
                .field(QStringLiteral("HO_CODIGO"))
                .setAsString(QStringLiteral("MAT"));
            dialogo.nuevaChecada();
            asistencia->cdsChecadas().field(QStringLiteral("CH_H_REAL")).setText(QString::fromLatin1(c.hora));
            dialogo.ok()->click();
            // accept() saves without closing, so the window must still be visible after OK.
            EXPECT_TRUE(dialogo.isVisible());
            EXPECT_EQ(asistencia->cdsAsisTarjeta().field(QStringLiteral("CB_CODIGO")).asInteger(),
                      c.empleado);
            EXPECT_EQ(asistencia->cdsChecadas().changeCount(), 0);
            // Counts in the table itself, so the punch is known to be stored and not merely
            // cleared from the change log.
            EXPECT_EQ(sqlScalar(demo(),
                                QStringLiteral(
                                    "SELECT COUNT(*) FROM CHECADAS WHERE CB_CODIGO = ? AND AU_FECHA = ?"),
                                {c.empleado, c.fecha.toQDate().toString(Qt::ISODate)})
                          .toInt(),
                      1);
        }
        testing::capturaSiSePide(&dialogo, QStringLiteral("reg_tarjeta"));
        return true;
    };
    // Calls the replaced abreForma and returns after the dialog block has run, so the module must
    // no longer report a card entry in progress.
    asistencia->registraTarjetas(TipoRegTarjeta::eRegistroTarjeta);
    EXPECT_FALSE(asistencia->registrandoTarjetas());
}

// Two punches typed one after the other into the card's grid, as a clerk types them: "Agregar
// Checada" puts the cursor on the new row each time, so the second never overwrites the first,
// and the card is saved with both.
TEST_F(PantallasAsistenciaTest, aSecondPunchGoesToItsOwnRowAndBothAreKept)
{
    // A date well past the period, where the employee has no card yet; the empty set is checked
    // once the dialog is open.
    const DateTime dia = periodo.finAsis + 40;
    asistencia->setEmpleadoRegTarjeta(2);
    asistencia->setFechaRegTarjeta(dia);
    QStringList celdas;
    // The dialog runs inside the module's card entry, as the card screen opens it.
    asistencia->contexto().abreForma = [&](const QString &) {
        RegTarjeta dialogo(*asistencia);
        dialogo.show();
        // QApplication::focusWidget() answers for the active window, so the dialog has to be
        // active for the typed keys to find their cell.
        QApplication::setActiveWindow(&dialogo);
        EXPECT_TRUE(asistencia->cdsAsisTarjeta().isEmpty());
        dialogo.findChild<QPushButton *>(QStringLiteral("btnNuevaTarjeta"))->click();
        asistencia->cdsAsisTarjeta().field(QStringLiteral("HO_CODIGO")).setAsString(QStringLiteral("MAT"));
        auto *agregar = dialogo.findChild<QPushButton *>(QStringLiteral("btnAgregarChecada"));
        VelaDbGrid *grid = dialogo.checadas();
        const int hora = grid->tableModel()->columnOf(QStringLiteral("CH_H_REAL"));
        for (const char *tecleada : {"0745", "1530"}) {
            QTest::mouseClick(agregar, Qt::LeftButton);
            // The grid must stand on the data set's current row, which is the one just appended,
            // and on the hour column, or the keys would go to another cell.
            EXPECT_EQ(grid->currentIndex().row(), grid->tableModel()->currentRow());
            EXPECT_EQ(grid->currentIndex().column(), hora);
            for (const char c : std::string_view(tecleada)) {
                // Asked again for each key, because the first one may open a cell editor that
                // takes the focus. Without a focused widget the key goes to the grid.
                QWidget *foco = QApplication::focusWidget();
                QTest::keyClick(foco != nullptr ? foco : grid, c);
            }
        }

        // Reads what the grid shows before the save, to tell a punch lost while typing from one
        // lost while saving.
        for (int r = 0; r < grid->model()->rowCount(); ++r) {
            celdas << grid->model()->index(r, hora).data().toString();
        }
        testing::capturaSiSePide(&dialogo, QStringLiteral("reg_tarjeta_dos_checadas"));
        QTest::mouseClick(dialogo.ok(), Qt::LeftButton);
        EXPECT_EQ(asistencia->cdsChecadas().changeCount(), 0);
        return true;
    };
    asistencia->registraTarjetas(TipoRegTarjeta::eRegistroTarjeta);
    // The list is filled inside the dialog block, so this also fails if the dialog was never
    // opened.
    EXPECT_EQ(celdas.size(), 2) << celdas.join(u',').toStdString();
    // Sorted by hour, so the comparison does not depend on the order in which the rows were
    // inserted.
    QSqlQuery guardadas = sqlExec(demo(),
                                  QStringLiteral("SELECT CH_H_REAL FROM CHECADAS WHERE CB_CODIGO = 2 "
                                                 "AND AU_FECHA = ? ORDER BY CH_H_REAL"),
                                  {dia.toQDate().toString(Qt::ISODate)});
    QStringList horas;
    while (guardadas.next()) {
        horas << guardadas.value(0).toString();
    }
    EXPECT_EQ(horas, (QStringList{QStringLiteral("0745"), QStringLiteral("1530")}));
}

// The calendar's day dialog, opened by the module on modify and add: a stored day keeps its date
// and starts on its kind, a new day starts on its date; the three levels in use show under their
// names; the shift's calendar button follows the shift; an inactive shift is refused; a saved day
// is stored and the calendar comes back to it; a closed card refuses modify.
TEST_F(PantallasAsistenciaTest, theCalendarDayDialogEditsOneDayAndPassesTheGate)
{
    fechaAsistencia = periodo.inicioAsis + 4;
    bool cerrada = false;
    // The gate refuses when there is no row or when cerrada is set, and gives a text in the second
    // case. It holds cerrada by reference, so changing the variable later closes the card without
    // installing the dialogs again.
    instalaDialogosAsistencia(*asistencia, [&cerrada](ClientDataSet *renglon, QString &mensaje) {
        if (cerrada) {
            mensaje = QStringLiteral("La tarjeta ya no se puede cambiar");
        }
        return renglon != nullptr && !cerrada;
    });
    asistencia->setCalendarioInicio();
    VelaClientDataSet &calendario = asistencia->cdsAsisCalendario();
    calendario.conectar();
    // The day before the attendance date, which lets the last check of this part tell whether the
    // calendar came back to the edited day.
    const DateTime dia = fechaAsistencia - 1;
    ASSERT_TRUE(calendario.locate(QStringLiteral("AU_FECHA"), OleVariant(dia)));
    // Kept to compare with what the shift calendar button logs; an empty shift would leave that
    // button disabled.
    const QString turnoDelDia = calendario.field(QStringLiteral("CB_TURNO")).asString().trimmed();
    ASSERT_FALSE(turnoDelDia.isEmpty());
    ModalScript script;
    // Queued before modificar(), which runs the dialog modally and comes back once this block has
    // closed it.
    script.answer([&](QDialog &forma) {
        // A cast to a reference throws when another kind of dialog opens, so the wrong form cannot
        // pass unnoticed.
        auto &d = dynamic_cast<EditCalendario &>(forma);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Calendario"));
        EXPECT_FALSE(d.fecha()->isEnabled());
        // ASSERT returns from the lambda and not from the test, so the lines after modificar()
        // still run when it fails.
        ASSERT_NE(d.firstControl(), nullptr);
        EXPECT_EQ(d.firstControl()->objectName(), QStringLiteral("AU_STATUS"));
        EXPECT_EQ(d.pestanias()->tabText(d.pestanias()->currentIndex()), QStringLiteral("Clasificación"));
        QStringList nombres;
        for (VelaDBKeyLookup *nivel : d.niveles()) {
            nombres << etiqueta(nivel);
        }
        EXPECT_EQ(nombres, (QStringList{"Planta:", "Área:", "Línea:"}));
        EXPECT_TRUE(d.calendarioTurno()->isEnabled());
        d.calendarioTurno()->click();
        auto *turno = d.findChild<VelaDBKeyLookup *>(QStringLiteral("CB_TURNO"));
        ASSERT_NE(turno, nullptr);
        // The company asks for active codes.
        VelaClientDataSet::globales().validaActivos = true;
        // The setting is global to all data sets, so the guard puts it back even when a failed
        // ASSERT leaves the block early.
        const auto restaura = qScopeGuard([] { VelaClientDataSet::globales().validaActivos = false; });
        // "VIE" is the inactive shift inserted in SetUp() and must be refused; "VES" is accepted
        // under the same setting.
        turno->editLlave()->setText(QStringLiteral("VIE"));
        EXPECT_FALSE(turno->validaLlave(true));
        turno->editLlave()->setText(QStringLiteral("VES"));
        EXPECT_TRUE(turno->validaLlave(true));
        calendario.edit();
        calendario.field(QStringLiteral("AU_STATUS")).setAsInteger(int(StatusAusencia::auDescanso));
        testing::capturaSiSePide(&d, QStringLiteral("edit_calendario"));
        // The save leaves the dialog open with nothing pending, so a single cancel then closes it.
        d.ok()->click();
        EXPECT_EQ(calendario.changeCount(), 0);
        d.cancelar()->click();
    });
    calendario.modificar();
    // Zero pending answers proves that the dialog was really opened and the checks in the block
    // ran.
    EXPECT_EQ(script.pendingAnswers(), 0);
    EXPECT_EQ(formas, QStringList{QStringLiteral("Turno ") + turnoDelDia});
    // Reads the stored status from the table, apart from what the data set holds after the save.
    EXPECT_EQ(
        sqlScalar(demo(),
                  QStringLiteral("SELECT AU_STATUS FROM AUSENCIA_NOM WHERE CB_CODIGO = 1 AND AU_FECHA = ?"),
                  {dia.toQDate().toString(Qt::ISODate)})
            .toInt(),
        int(StatusAusencia::auDescanso));
    EXPECT_EQ(calendario.field(QStringLiteral("AU_FECHA")).asDateTime(), dia);

    // A new day starts on its date, with no shift yet.
    script.answer([&](QDialog &forma) {
        auto &d = dynamic_cast<EditCalendario &>(forma);
        EXPECT_TRUE(d.fecha()->isEnabled());
        EXPECT_EQ(d.firstControl(), d.fecha());
        EXPECT_FALSE(d.calendarioTurno()->isEnabled());
        // The first cancel drops the new row and leaves the dialog open; the second one closes it.
        d.cancelar()->click();
        d.cancelar()->click();
    });
    calendario.agregar();
    EXPECT_EQ(script.pendingAnswers(), 0);
    EXPECT_EQ(calendario.changeCount(), 0);

    // A card that may no longer change refuses modify with the gate's text.
    cerrada = true;
    // Answers the gate's refusal box, which doEdit() brings up inside the dialog.
    cajas->answer({mrOk});
    script.answer([&](QDialog &forma) {
        auto &d = dynamic_cast<EditCalendario &>(forma);
        // The refused edit must leave the dialog out of edit mode, so one cancel is enough to
        // close it.
        d.doEdit();
        EXPECT_FALSE(d.editando());
        d.cancelar()->click();
    });
    calendario.modificar();
    ASSERT_EQ(cajas->shown().size(), 1u);
    EXPECT_EQ(cajas->shown()[0].mensaje, QStringLiteral("La tarjeta ya no se puede cambiar"));
    cajas.reset();
    cajas = std::make_unique<DialogScript>();
}

// A company without levels shows none; the page stays but is disabled.
TEST_F(PantallasAsistenciaTest, theCalendarDayDialogShowsOnlyTheLevelsInUse)
{
    // Must be assigned before the dialog is built, as the dialog lays out its level lookups from
    // this number.
    niveles = 0;
    EditCalendario d(*asistencia, {});
    EXPECT_TRUE(d.niveles().empty());
    EXPECT_FALSE(d.pestanias()->isTabEnabled(2));
}

// The temporary classifications of the attendance date, with a column per level in use; the
// dialog shows the fields that the field rights open, and is as high as its level rows ask.
TEST_F(PantallasAsistenciaTest, theTemporaryClassificationsShowTheLevelsAndTheFieldsTheRightsOpen)
{
    ClasifTemporal pantalla(*asistencia);
    ASSERT_TRUE(pantalla.doConnect());
    pantalla.show();
    QAbstractItemModelTester tester(pantalla.grid()->model());
    EXPECT_EQ(pantalla.fecha()->value(), fechaAsistencia);
    // The expected count comes from the table, so the test holds for any number of demo rows on
    // that date.
    EXPECT_EQ(pantalla.grid()->model()->rowCount(),
              sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM CLASITMP WHERE AU_FECHA = ?"),
                        {fechaAsistencia.toQDate().toString(Qt::ISODate)})
                  .toInt());
    QStringList titulos;
    for (int c = 0; c < pantalla.grid()->model()->columnCount(); ++c) {
        titulos << pantalla.grid()->model()->headerData(c, Qt::Horizontal).toString();
    }
    // The level columns take their titles from nombreNivel, in level order, and stand between the
    // fixed columns and the one for who captured the row.
    EXPECT_EQ(titulos, (QStringList{"Número", "Nombre Completo", "Puesto", "Clasific.", "Turno", "Planta",
                                    "Área", "Línea", "Capturó"}));
    testing::capturaSiSePide(&pantalla, QStringLiteral("clasif_temporal"));

    // Under index 409 just bits 1 and 8 are granted, and all other indexes stay open. With these
    // two bits the dialog shows the employee, the first level and the position.
    asistencia->contexto().tieneDerecho = [](int indice, int bit) {
        return indice != 409 || bit == 1 || bit == 8;
    };
    ModalScript script;
    // Answers are used in the order they are queued: this one serves doEdit() and the next one
    // serves doInsert().
    script.answer([&](QDialog &forma) {
        auto &d = dynamic_cast<EditClasifTemporal &>(forma);
        EXPECT_EQ(d.camposVisibles(), (QStringList{"CB_CODIGO", "CB_NIVEL1", "CB_PUESTO"}));
        EXPECT_EQ(d.height(), 23 + 242);
        EXPECT_FALSE(d.empleado()->isEnabled());
        d.cancelar()->click();
    });
    script.answer([&](QDialog &forma) {
        auto &d = dynamic_cast<EditClasifTemporal &>(forma);
        EXPECT_TRUE(d.empleado()->isEnabled());
        testing::capturaSiSePide(&d, QStringLiteral("edit_clasif_temporal"));
        d.cancelar()->click();
        d.cancelar()->click();
    });
    // Replaces the logging of form names with the real dialogs, so it has to come before the two
    // calls that open them.
    instalaDialogosAsistencia(*asistencia);
    pantalla.doEdit();
    pantalla.doInsert();
    EXPECT_EQ(script.pendingAnswers(), 0);
    // Both dialogs were cancelled, so neither the edit nor the new row may stay pending.
    EXPECT_EQ(asistencia->cdsClasifiTemp().changeCount(), 0);
}

} // namespace cardo

namespace cardo {

// The authorization screens against the demo's authorizations of the period's first day.
class PantallasAutorizacionesTest : public PantallasAsistenciaTest
{
protected:
    // The module already exists, so the callbacks are replaced through its live context. They read
    // aprobacion and aprueba when called, which lets a test switch them halfway.
    void SetUp() override
    {
        PantallasAsistenciaTest::SetUp();
        ContextoAsistencia &c = asistencia->contexto();
        // Just setting 180 can be true, and it follows aprobacion; any other number answers false.
        c.globalBooleano = [this](int numero) { return numero == 180 && aprobacion; };
        // Grants everything except bit 32 of index 265, which follows aprueba. With aprueba false
        // that one right is refused, and bit 1 of the same index is still granted.
        c.tieneDerecho = [this](int indice, int bit) { return !(indice == 265 && bit == 32) || aprueba; };
        c.nombreUsuario = [](int numero) {
            return numero == 1 ? QStringLiteral("Administrador") : QString();
        };
        // Any positive number is taken as an existing employee with a made-up name, so typed
        // employees need no rows of their own.
        c.empleadoLookup = [](int numero, QString &nombre) {
            nombre = QStringLiteral("Empleado %1").arg(numero);
            return numero > 0;
        };
    }

    // Whether approval is in use, and below whether the current user may approve; both start as
    // true.
    bool aprobacion = true;
    bool aprueba = true;
};

// Lists the authorizations of the date with their kinds and approvers, then checks that an
// approved row cannot be deleted without the approval right.
TEST_F(PantallasAutorizacionesTest, theAuthorizationsScreenListsTheDateAndGuardsApprovedRows)
{
    AsisAutorizaciones pantalla(*asistencia, {});
    ASSERT_TRUE(pantalla.doConnect());
    pantalla.show();
    QAbstractItemModelTester tester(pantalla.grid()->model());
    EXPECT_EQ(pantalla.windowTitle(), QStringLiteral("Autorizaciones de Extras y Permisos"));
    EXPECT_EQ(pantalla.fecha()->value(), fechaAsistencia);
    const QStringList tipos = columna(pantalla.grid()->model(), QStringLiteral("Tipo"));
    EXPECT_GE(tipos.size(), 4);
    EXPECT_TRUE(tipos.contains(QStringLiteral("Horas Extras")));
    // The row stores the approver's number; seeing "Administrador" shows that the screen went
    // through nombreUsuario for user 1.
    EXPECT_TRUE(columna(pantalla.grid()->model(), QStringLiteral("Aprobadas Por"))
                    .contains(QStringLiteral("Administrador")));
    testing::capturaSiSePide(&pantalla, QStringLiteral("asis_autorizaciones"));
    // Without the approval right an approved row stays.
    aprueba = false;
    VelaClientDataSet &ds = asistencia->cdsAutorizaciones();
    // Moves to a row approved by user 1; on an unapproved row the refusal under test would not
    // apply.
    ASSERT_TRUE(ds.locate(QStringLiteral("US_COD_OK"), OleVariant(1)));
    cajas->answer(mrOk);
    pantalla.doDelete();
    ASSERT_EQ(cajas->shown().size(), 1u);
    EXPECT_TRUE(cajas->shown()[0].mensaje.contains(
        QStringLiteral("Usuario No Puede Borrar Autorización Ya Aprobada")));
    cajas.reset();
    cajas = std::make_unique<DialogScript>();
    // This is the one form logged in the whole test, so the refused delete opened nothing.
    pantalla.modificarTodas()->click();
    EXPECT_EQ(formas, QStringList{QStringLiteral("GridAutorizaciones")});
}

// Checks the conflict choices with and without the approval right, and then the filter and the
// mass approval of the grid for pending rows.
TEST_F(PantallasAutorizacionesTest, theGridsOfferWhatTheUserMay)
{
    // Set before the grid is built. The first grid lives in its own block, so it is gone before
    // the right changes and a second one is built.
    aprueba = false;
    {
        GridAutorizaciones grid(*asistencia);
        asistencia->cdsAutorizaciones().refrescar();
        grid.show();
        EXPECT_EQ(grid.operacion()->count(), 2);
        EXPECT_EQ(grid.operacion()->itemText(1), QStringLiteral("Dejar Anteriores"));
    }
    aprueba = true;
    GridAutorizaciones grid(*asistencia);
    grid.show();
    EXPECT_EQ(grid.operacion()->count(), 4);
    testing::capturaSiSePide(&grid, QStringLiteral("grid_autorizaciones"));
    grid.operacion()->setCurrentIndex(2);
    // Choosing an item writes the operation to the module at once, without a save.
    EXPECT_EQ(asistencia->operacionConflicto(), OperacionConflicto::ocSumar);

    // The approval grid takes its starting date from the module, so the date is set before the
    // grid is built.
    asistencia->setFechaGridAuto(fechaAsistencia);
    GridAutorizacionesXAprobar aprobar(*asistencia);
    aprobar.show();
    EXPECT_EQ(aprobar.fecha()->value(), fechaAsistencia);
    EXPECT_EQ(aprobar.filtro(), QStringLiteral("( US_COD_OK = 0 )"));
    QAbstractItemModelTester tester(aprobar.grid()->model());
    const int sinAprobar = aprobar.grid()->model()->rowCount();
    EXPECT_GT(sinAprobar, 0);
    testing::capturaSiSePide(&aprobar, QStringLiteral("grid_autorizaciones_por_aprobar"));
    aprobar.tipo()->setCurrentIndex(3);
    // The chosen kind is joined to the pending condition and does not replace it; the item at
    // index 3 filters by kind 7.
    EXPECT_EQ(aprobar.filtro(), QStringLiteral("( CH_TIPO = '7' ) and ( US_COD_OK = 0 )"));
    aprobar.aprobarTodas()->click();
    // The rows just approved leave the "Sin Aprobar" view; the date waits for the save.
    EXPECT_EQ(aprobar.grid()->model()->rowCount(), 0);
    EXPECT_FALSE(aprobar.fecha()->isEnabled());
}

// The kind chooser picks by letter in either case and keeps the kind on Esc; in the edit grid a
// letter on the kind column sets the kind and moves to the motive (a digit does nothing), a key on
// the date column goes to the floating date editor, and the search on the kind column asks the
// chooser.
TEST_F(PantallasAutorizacionesTest, theKindGoesByLetterAndTheSearchFollowsTheColumn)
{
    // The letters cover kinds 5 to 12 in mixed case; a digit and an unknown letter both give 0,
    // which means no kind.
    const struct
    {
        QChar letra;
        int tipo;
    } letras[] = {{u'X', 5},  {u'y', 6},  {u'E', 7},  {u's', 8}, {u'Q', 9},
                  {u'r', 10}, {u'P', 11}, {u'b', 12}, {u'1', 0}, {u'Z', 0}};
    for (const auto &l : letras) {
        EXPECT_EQ(tipoAutorizacionDeLetra(l.letra), l.tipo) << QString(l.letra).toStdString();
    }
    {
        TipoAutoriza elige(7);
        elige.show();
        testing::capturaSiSePide(&elige, QStringLiteral("tipo_autoriza"));
        // Eight entries, one for each kind from 5 to 12.
        ASSERT_EQ(elige.lista()->count(), 8);
        EXPECT_EQ(elige.lista()->item(0)->text(), QStringLiteral("X : Permiso c/Goce"));
        EXPECT_EQ(elige.tipo(), 7);
        // The key goes to the dialog itself, while the next block sends it to the list, so letters
        // must work from both places.
        QTest::keyClick(&elige, Qt::Key_Q);
        EXPECT_EQ(elige.tipo(), 9);
        EXPECT_TRUE(elige.isVisible()) << "a letter selects without closing";
    }
    {
        // Each script lives in its own block, so it is gone before the next one takes over the
        // modal dialogs.
        ModalScript forms;
        forms.answer([](QDialog &form) {
            auto &d = dynamic_cast<TipoAutoriza &>(form);
            QTest::keyClick(d.lista(), Qt::Key_B);
            QTest::keyClick(d.lista(), Qt::Key_Return);
        });
        // Starts on kind 7; B selects kind 12 and Return accepts it, so the function gives the new
        // kind.
        EXPECT_EQ(escogeTipoAutorizacion(7), 12);
    }
    {
        ModalScript forms;
        forms.answer([](QDialog &form) { QTest::keyClick(&form, Qt::Key_Escape); });
        EXPECT_EQ(escogeTipoAutorizacion(7), 7) << "cancelled, the kind stays";
    }

    GridAutorizaciones grid(*asistencia);
    grid.show();
    VelaClientDataSet &ds = asistencia->cdsAutorizaciones();
    // Goes to a row not yet approved, whose kind may be edited.
    ASSERT_TRUE(ds.locate(QStringLiteral("US_COD_OK"), OleVariant(0)));
    auto *modelo = grid.grid()->tableModel();
    // Takes the row that locate() left current in the grid, or the first one when the grid has no
    // current cell.
    const int renglon = grid.grid()->currentIndex().isValid() ? grid.grid()->currentIndex().row() : 0;
    // Moves to another column of the same row and gives the grid the focus, so the keys sent next
    // are handled as typed in that cell.
    const auto enColumna = [&](const char *campo) {
        grid.grid()->setCurrentIndex(modelo->index(renglon, modelo->columnOf(QString::fromLatin1(campo))));
        grid.grid()->setFocus();
    };
    enColumna("CH_TIPO");
    const int antes = ds.field(QStringLiteral("CH_TIPO")).asInteger();
    QTest::keyClick(grid.grid(), Qt::Key_1);
    EXPECT_EQ(ds.field(QStringLiteral("CH_TIPO")).asInteger(), antes) << "a digit does nothing";
    // Picks a kind that differs from the present one, so the change can be seen: 9 becomes 10 with
    // R, and anything else becomes 9 with Q.
    const int nuevo = antes == 9 ? 10 : 9;
    QTest::keyClick(grid.grid(), nuevo == 9 ? Qt::Key_Q : Qt::Key_R);
    EXPECT_EQ(ds.field(QStringLiteral("CH_TIPO")).asInteger(), nuevo);
    // After the letter the cursor must have moved on to the motive column.
    EXPECT_EQ(modelo->fieldAt(grid.grid()->currentIndex().column())->fieldName(), QStringLiteral("CH_RELOJ"));

    enColumna("AU_FECHA");
    EXPECT_TRUE(grid.editorFecha()->isVisible()) << "the date editor floats over the date cell";
    enColumna("HORAS");
    EXPECT_FALSE(grid.editorFecha()->isVisible());

    enColumna("CH_TIPO");
    int preguntado = 0;
    // Takes the place of the chooser dialog: it notes the kind it is given and answers 7, which
    // differs from the 9 or 10 set above.
    grid.escogeTipo = [&preguntado](int tipo) {
        preguntado = tipo;
        return 7;
    };
    grid.buscar();
    // The chooser must start from the row's kind, and its answer must end up in the row.
    EXPECT_EQ(preguntado, nuevo);
    EXPECT_EQ(ds.field(QStringLiteral("CH_TIPO")).asInteger(), 7);
}

// The supervisor filter is a lookup over the supervisors' table, which checks the typed code; its
// label and the supervisor column take the name of the supervisors' level.
TEST_F(PantallasAutorizacionesTest, theSupervisorFilterIsALookupNamedAfterItsLevel)
{
    // An in-memory table with one supervisor. It is declared before the grid, so it is destroyed
    // after the grid that looks codes up in it.
    VelaLookupDataSet supervisores;
    supervisores.setName(QStringLiteral("cdsSupervisores"));
    supervisores.setLookupKeyField(QStringLiteral("TB_CODIGO"));
    supervisores.setLookupDescriptionField(QStringLiteral("TB_ELEMENT"));
    supervisores.init();
    supervisores.addStringField(QStringLiteral("TB_CODIGO"), 6);
    supervisores.addStringField(QStringLiteral("TB_ELEMENT"), 30);
    supervisores.createTempDataset();
    supervisores.append();
    supervisores.field(QStringLiteral("TB_CODIGO")).setAsString(QStringLiteral("S01"));
    supervisores.field(QStringLiteral("TB_ELEMENT")).setAsString(QString::fromUtf8("Línea uno"));
    supervisores.post();
    // Clears the change log, so the row counts as loaded data and not as a pending insert.
    supervisores.mergeChangeLog();
    ContextoAsistencia &c = asistencia->contexto();
    // Keeps the earlier callback for the other table names. It may be empty, and calling an empty
    // std::function throws, so it is tested before use.
    const auto previas = c.lookupTablas;
    c.lookupTablas = [&](const QString &nombre) -> VelaLookupDataSet * {
        return nombre == QLatin1String("cdsSupervisores") ? &supervisores
               : previas                                  ? previas(nombre)
                                                          : nullptr;
    };
    // Setting 120 gives 2, so level 2 is the supervisors' level, and the name given for level 2
    // must reach the label and the column title.
    c.globalEntero = [](int numero) { return numero == 120 ? 2 : 0; };
    c.nombreNivel = [](int nivel) { return nivel == 2 ? QString::fromUtf8("Jefe de línea") : QString(); };
    asistencia->setFechaGridAuto(fechaAsistencia);
    GridAutorizacionesXAprobar aprobar(*asistencia);
    aprobar.show();
    EXPECT_EQ(aprobar.supervisorLbl()->text(), QString::fromUtf8("Jefe de línea:"));
    auto *modelo = aprobar.grid()->tableModel();
    EXPECT_EQ(modelo->headerData(modelo->columnOf(QStringLiteral("TB_ELEMENT")), Qt::Horizontal).toString(),
              QString::fromUtf8("Jefe de línea"));
    aprobar.supervisor()->setLlave(QStringLiteral("S01"));
    // The signal for an accepted code is sent by hand after the code is set, and the filter is
    // rebuilt from it.
    emit aprobar.supervisor()->validKey();
    EXPECT_EQ(aprobar.filtro(), QStringLiteral("( CB_NIVEL = 'S01' ) and ( US_COD_OK = 0 )"));
    aprobar.supervisor()->setLlave(QStringLiteral("ZZ"));
    EXPECT_FALSE(aprobar.supervisor()->validaLlave(true)) << "an unknown supervisor is refused";
    // A refused code must not keep showing the name of the supervisor chosen before it.
    EXPECT_NE(aprobar.supervisor()->descripcion(), QString::fromUtf8("Línea uno"));
}

// Goes from the range dialog to the schedule grid and ends with the dialog for a repeated
// authorization.
TEST_F(PantallasAutorizacionesTest, theTemporaryScheduleDialogRefusesAnInvertedRange)
{
    HorarioTempRango rango(*asistencia, fechaAsistencia, fechaAsistencia);
    rango.show();
    testing::capturaSiSePide(&rango, QStringLiteral("horario_temporal_rango"));
    // One day before the start, the smallest inverted range; the equal dates used on opening are
    // allowed by the message's own wording.
    rango.final()->setValue(fechaAsistencia - 1);
    cajas->answer(mrOk);
    rango.accept();
    ASSERT_EQ(cajas->shown().size(), 1u);
    EXPECT_EQ(cajas->shown()[0].mensaje,
              QStringLiteral("La Fecha Final Debe Ser Mayor o Igual A La Fecha Inicial"));
    // The refusal keeps the dialog open, so the range can be corrected.
    EXPECT_TRUE(rango.isVisible());
    cajas.reset();
    cajas = std::make_unique<DialogScript>();
    // Seven days with both ends included, which gives the seven rows checked below.
    asistencia->setRangoHorarioTemp(fechaAsistencia, fechaAsistencia + 6);
    VelaLookupDataSet horarios;
    horarios.setLookupKeyField(QStringLiteral("HO_CODIGO"));
    horarios.setLookupDescriptionField(QStringLiteral("HO_DESCRIP"));
    QString buscado;
    // Takes the place of the search window: it notes the code the search starts from and always
    // picks "VES".
    horarios.onLookupSearch = [&buscado](VelaLookupDataSet &, bool &ok, const QString &, QString &llave,
                                         QString &descripcion) {
        buscado = llave;
        llave = QStringLiteral("VES");
        descripcion = QStringLiteral("Vespertino");
        ok = true;
    };
    asistencia->contexto().horarios = [&horarios]() -> ClientDataSet * { return &horarios; };
    GridHorarioTemp grid(*asistencia);
    grid.show();
    EXPECT_EQ(grid.grid()->model()->rowCount(), 7);
    testing::capturaSiSePide(&grid, QStringLiteral("grid_horario_temporal"));
    // A letter on "Día" picks the kind of day in the list that floats there; Enter goes on to the
    // next day's schedule, where the search finds a schedule.
    VelaClientDataSet &temporales = asistencia->cdsHorarioTemp();
    auto *modelo = grid.grid()->tableModel();
    // Standing on the kind-of-day column is what brings up the floating list, so the current cell
    // is set before the list is checked.
    grid.grid()->setCurrentIndex(modelo->index(0, modelo->columnOf(QStringLiteral("AU_STATUS"))));
    grid.grid()->setFocus();
    EXPECT_TRUE(grid.listaDia()->isVisible());
    QTest::keyClick(grid.grid(), Qt::Key_D);
    EXPECT_EQ(temporales.field(QStringLiteral("AU_STATUS")).asInteger(), 2) << "Descanso";
    testing::capturaSiSePide(&grid, QStringLiteral("grid_horario_temporal_dia"));
    // Enter goes to the list, which now has the choice; the grid moves from row 0 to the schedule
    // of row 1 and the list hides.
    QTest::keyClick(grid.listaDia(), Qt::Key_Return);
    EXPECT_EQ(grid.grid()->currentIndex().row(), 1);
    EXPECT_EQ(modelo->fieldAt(grid.grid()->currentIndex().column())->fieldName(),
              QStringLiteral("HO_CODIGO"));
    EXPECT_FALSE(grid.listaDia()->isVisible());
    // Read before the search, which overwrites the schedule of this row.
    const QString anterior = temporales.field(QStringLiteral("HO_CODIGO")).asString();
    grid.buscar();
    EXPECT_EQ(buscado, anterior) << "the search starts at the row's schedule";
    EXPECT_EQ(temporales.field(QStringLiteral("HO_CODIGO")).asString(), QStringLiteral("VES"));

    // The same employee, date and kind captured twice: 2 hours before, all approved by user 1,
    // against 1.5 hours now.
    AutorizacionRepetida r;
    r.empleado = 2;
    r.fecha = fechaAsistencia;
    r.tipo = QStringLiteral("Horas Extras");
    r.anterior = 2;
    r.nuevo = 1.5;
    r.aprobadas = 2;
    r.usuarioAprobo = 1;
    AutorizacionRepetidaDlg repetida(r, true, false);
    repetida.show();
    testing::capturaSiSePide(&repetida, QStringLiteral("autorizacion_repetida"));
    // With these flags neither adding nor replacing is offered, and the answer stays at 1.
    EXPECT_FALSE(repetida.sumar()->isEnabled());
    EXPECT_FALSE(repetida.sustituir()->isEnabled());
    EXPECT_EQ(repetida.respuesta(), 1);
}

// The single-authorization dialog, opened by the module on modify and add: hours and minutes
// follow each other, a kind narrows the motives, the employee is typed only on a new row; with
// approval on and without the right, an approved row keeps its capture closed and refuses modify
// and delete; with approval off the approval fields are hidden.
TEST_F(PantallasAutorizacionesTest, theAuthorizationDialogEditsOneAuthorization)
{
    instalaDialogosAsistencia(*asistencia);
    VelaClientDataSet &ds = asistencia->cdsAutorizaciones();
    ds.conectar();
    // An unapproved row, so the first part is not stopped by the approval rules.
    ASSERT_TRUE(ds.locate(QStringLiteral("US_COD_OK"), OleVariant(0)));
    ModalScript script;
    script.answer([&](QDialog &forma) {
        auto &d = dynamic_cast<EditAutorizaciones &>(forma);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Autorización de Horas Extras y Permisos"));
        // A stored row keeps its employee, so the first control is the kind; on a new row, further
        // down, the employee is open and comes first.
        EXPECT_FALSE(d.empleado()->isEnabled());
        EXPECT_EQ(d.firstControl(), d.tipo());
        EXPECT_TRUE(d.aprobadas()->isVisible());
        ds.edit();
        // Hours are stored and minutes are derived: 1.5 hours shows as 90 minutes, and 45 minutes
        // typed back becomes 45 / 60 = 0.75 hours.
        ds.field(QStringLiteral("HORAS")).setAsFloat(1.5);
        EXPECT_EQ(d.minutos()->value(), 90);
        d.minutos()->setValue(45);
        // Setting the value from code does not count as finished typing, so the signal that
        // carries the minutes to the hours is sent by hand.
        emit d.minutos()->editingFinished();
        EXPECT_DOUBLE_EQ(ds.field(QStringLiteral("HORAS")).asFloat(), 0.75);
        ds.field(QStringLiteral("CH_TIPO")).setAsInteger(9);
        // Kind 9 narrows the motives to those of type 4, with those of type -1 kept as well.
        EXPECT_EQ(d.motivo()->filtro(), QStringLiteral("TB_TIPO = -1 or TB_TIPO = 4"));
        testing::capturaSiSePide(&d, QStringLiteral("edit_autorizaciones"));
        d.cancelar()->click();
        d.cancelar()->click();
    });
    ds.modificar();
    EXPECT_EQ(script.pendingAnswers(), 0);
    // The edits above were cancelled, so the data set must end with nothing pending.
    EXPECT_EQ(ds.changeCount(), 0);

    script.answer([&](QDialog &forma) {
        auto &d = dynamic_cast<EditAutorizaciones &>(forma);
        EXPECT_TRUE(d.empleado()->isEnabled());
        EXPECT_EQ(d.firstControl(), d.empleado());
        d.cancelar()->click();
        d.cancelar()->click();
    });
    ds.agregar();
    EXPECT_EQ(script.pendingAnswers(), 0);

    // An approved row without the right.
    aprueba = false;
    ASSERT_TRUE(ds.locate(QStringLiteral("US_COD_OK"), OleVariant(1)));
    // One box for the refused modify and one for the refused delete, in that order.
    cajas->answer({mrOk, mrOk});
    script.answer([&](QDialog &forma) {
        auto &d = dynamic_cast<EditAutorizaciones &>(forma);
        // The capture fields are closed as soon as the dialog shows the approved row, before any
        // attempt to edit it.
        EXPECT_FALSE(d.tipo()->isEnabled());
        EXPECT_FALSE(d.horas()->isEnabled());
        EXPECT_FALSE(d.aprobadas()->isEnabled());
        d.doEdit();
        EXPECT_FALSE(d.editando());
        d.doDelete();
        // Neither attempt put the row in edit, so one cancel closes the dialog.
        d.cancelar()->click();
    });
    ds.modificar();
    ASSERT_EQ(cajas->shown().size(), 2u);
    EXPECT_EQ(cajas->shown()[0].mensaje,
              QStringLiteral("Usuario No Puede Modificar Autorización Ya Aprobada"));
    EXPECT_EQ(cajas->shown()[1].mensaje, QStringLiteral("Usuario No Puede Borrar Autorización Ya Aprobada"));
    cajas.reset();
    cajas = std::make_unique<DialogScript>();

    // The approval right is still missing here, so the open kind field shows that turning approval
    // off is enough to lift the lock.
    aprobacion = false;
    script.answer([&](QDialog &forma) {
        auto &d = dynamic_cast<EditAutorizaciones &>(forma);
        EXPECT_FALSE(d.aprobadas()->isVisible());
        EXPECT_TRUE(d.tipo()->isEnabled());
        d.cancelar()->click();
    });
    ds.modificar();
    EXPECT_EQ(script.pendingAnswers(), 0);
}

} // namespace cardo
