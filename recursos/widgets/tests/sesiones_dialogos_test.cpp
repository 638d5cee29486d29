/*
 * Drives the training-group screens and dialogs through clicks, field edits and screen calls, then
 * compares the client data sets with the rows in the database. The dialogs are modal, so a test
 * queues its answers in a ModalScript before the call that opens them, and queues replies to
 * message boxes in a DialogScript before the click that raises them. The tests share the fixture's
 * data module, a clock set near the demo's first group and a switch for the modify right. Order
 * matters inside a test: a step leaves rows, counts or a current record that later steps read.
 */
#include "appserver/core/sql_exec.h"
#include "foundation/field.h"
#include "foundation/widgets/dialog_script.h"
#include "recursos/tests/capacitacion_test_support.h"
#include "foundation/silent_abort.h"
#include "foundation/data_set_error.h"
#include "recursos/formas_recursos.h"
#include "recursos/widgets/candidatos_grid_show.h"
#include "recursos/widgets/dialogos_sesion.h"
#include "recursos/widgets/formas_capacitacion.h"
#include "recursos/widgets/grids_sesion.h"
#include "recursos/widgets/his_cursos.h"
#include "ui/core/vela_numero.h"
#include "ui/data/vela_db_key_lookup.h"
#include "recursos/widgets/reserva_aula.h"
#include "recursos/widgets/sesiones.h"
#include "session/derechos_acceso.h"
#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"
#include "ui/core/vela_fecha.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/vela_db_grid.h"
#include "ui/data/vela_grid.h"
#include "ui/data/vela_key_lookup.h"
#include "ui/forms/servicios_forma.h"

#include <QAbstractItemModel>
#include <QDate>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

namespace cardo {

// The training groups' screens and dialogs against the stand-in, opened as the shell wires them.
class SesionesDialogosTest : public CapacitacionTest
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, because the query and the wiring below already use its
        // server and its dm.
        CapacitacionTest::SetUp();
        // "Now" is a few days into the month of the demo's first group.
        inicioDemo = QDate::fromString(
            enServidor(QStringLiteral("SELECT SE_FEC_INI FROM SESION WHERE SE_FOLIO = 1")), Qt::ISODate);
        // An empty answer from the server gives an invalid QDate, and the clock, the month filters
        // and the reservation days are all derived from this one. A fatal failure here keeps the
        // test body from running.
        ASSERT_TRUE(inicioDemo.isValid());
        // The clock is computed from inicioDemo at each call. The first test expects the screen to
        // open on the month of inicioDemo, so the demo's start date must leave room for three more
        // days in that month.
        dm->contexto().ahora = [this] { return DateTime::fromQDate(inicioDemo.addDays(3)) + 0.4; };
        // Grants each right but one: modification on Sesiones::kDerecho while conModificar is
        // false. With conModificar true the inner condition is false whatever the arguments, so
        // the answer is true. It reads the member through this, which lets a test withdraw the
        // right halfway.
        ServiciosForma::actuales().tieneDerecho = [this](int indice, int bit) {
            return !(indice == Sesiones::kDerecho && bit == kBitModificacion && !conModificar);
        };
        instalaFormasCapacitacion(*dm);
        // The hook is set through a temporary CapacitacionRecursos and has to outlast it. What
        // estado() returns belongs to something longer lived than the wrapper:
        // grupoNuevoConSusConfirmaciones reads folioSesion through another temporary in the same
        // way.
        CapacitacionRecursos(*dm).estado().conectaCursosDeSesion = [this](int folio) {
            CapacitacionCatalogos::conectaHisCursos(*cat, folio);
        };
    }
    void TearDown() override
    {
        // The hook set in SetUp holds this fixture's this pointer and sits in shared services. It
        // is emptied before the fixture goes away, or a later caller would reach a destroyed
        // object.
        ServiciosForma::actuales().tieneDerecho = {};
        CapacitacionTest::TearDown();
    }

    // Turns the buttons into a list of S and N ordered by enum value, so one comparison covers
    // them all and a failure prints which position differs. The expected lists hold five entries,
    // so adding a button to BotonesSesion means extending them.
    QStringList estadoBotones(const Sesiones &forma) const
    {
        QStringList estado;
        for (int b = 0; b < BotonesSesion::Cuantos; ++b) {
            estado << (forma.boton(BotonesSesion::Boton(b))->isEnabled() ? QStringLiteral("S")
                                                                         : QStringLiteral("N"));
        }
        return estado;
    }

    static DateTime fecha(const QDate &d) { return DateTime::fromQDate(d); }

    // Read by the rights hook at the moment of asking. GoogleTest builds a new fixture for each
    // test, so a test that sets it to false does not affect the next one.
    bool conModificar = true;
    // Start date of group 1 as the server holds it. Taking it from the data keeps the expected
    // months right if the demo's dates move.
    QDate inicioDemo;
};

// The screen opens on the current month; the operation buttons follow the rows, the enrolled count
// of the current group and the modify right.
TEST_F(SesionesDialogosTest, pantallaDeGruposConSusOperaciones)
{
    Sesiones forma(*dm);
    forma.resize(1100, 480);
    // The last day comes from stepping to the next month and back one day, which suits months of
    // any length: 1 February 2027 becomes 1 March, then 28 February.
    const QDate primero(inicioDemo.year(), inicioDemo.month(), 1);
    const QDate ultimo = primero.addMonths(1).addDays(-1);
    EXPECT_EQ(forma.fechaInicial()->value(), fecha(primero));
    EXPECT_EQ(forma.fechaFinal()->value(), fecha(ultimo));
    ASSERT_TRUE(forma.doConnect());
    forma.show();
    // The expected row count is asked of the server with the same two dates, both included by
    // BETWEEN. The check for more than zero keeps an empty month from passing as 0 equal to 0.
    const int delMes =
        cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM SESION WHERE SE_FEC_INI BETWEEN '%1' AND '%2'")
                           .arg(primero.toString(Qt::ISODate), ultimo.toString(Qt::ISODate)));
    ASSERT_GT(delMes, 0);
    EXPECT_EQ(forma.grid()->model()->rowCount(), delMes);
    testing::capturaSiSePide(&forma, QStringLiteral("Sesiones"));
    VelaClientDataSet &s = dm->cdsSesion();
    // The buttons depend on the current record, so the test moves to group 1 before reading them
    // instead of relying on whichever row the grid opened on.
    ASSERT_TRUE(s.locate(QStringLiteral("SE_FOLIO"), OleVariant(1)));
    EXPECT_EQ(estadoBotones(forma), QStringList(5, QStringLiteral("S")));
    // A group without anybody enrolled: everything but the attendance list.
    // The new group starts on the session's default date, 01/07/2027.
    nuevaSesion(QStringLiteral("PRI01"), 10);
    // The group is moved to a month of its own so that the January 2030 filter finds it alone. The
    // UPDATE selects by start date and not by folio, so it would also move any other group
    // starting that day; the row count of 1 below confirms that there was none.
    sqlExec(demo(),
            QStringLiteral("UPDATE SESION SET SE_FEC_INI = '2030-01-01', SE_FEC_FIN = '2030-01-01' WHERE "
                           "SE_FEC_INI = '2027-07-01'"));
    forma.fechaInicial()->setValue(DateTime::encodeDate(2030, 1, 1));
    forma.fechaFinal()->setValue(DateTime::encodeDate(2030, 1, 31));
    forma.aplicarFiltros()->click();
    ASSERT_EQ(forma.grid()->model()->rowCount(), 1);
    // A position in this list is the button's enum value, so the single N is the second button.
    EXPECT_EQ(estadoBotones(forma), (QStringList{"S", "N", "S", "S", "S"}));
    // A month without groups, and a user without the modify right.
    forma.fechaInicial()->setValue(DateTime::encodeDate(2031, 1, 1));
    forma.fechaFinal()->setValue(DateTime::encodeDate(2031, 1, 31));
    forma.aplicarFiltros()->click();
    EXPECT_EQ(forma.grid()->model()->rowCount(), 0);
    EXPECT_EQ(estadoBotones(forma), QStringList(5, QStringLiteral("N")));
    conModificar = false;
    forma.fechaInicial()->setValue(fecha(primero));
    // The range now runs from the demo's month to January 2030 and takes in both the demo's groups
    // and the moved one. With more than one row on screen, the disabled buttons can only come from
    // the missing right and not from an empty grid, as in the step before.
    forma.fechaFinal()->setValue(DateTime::encodeDate(2030, 1, 31));
    forma.aplicarFiltros()->click();
    EXPECT_GT(forma.grid()->model()->rowCount(), 1);
    EXPECT_EQ(estadoBotones(forma), QStringList(5, QStringLiteral("N")));
}

// A new group from the screen: the course brings its defaults; without duration and without a
// teacher OK asks twice, in that order, and a No keeps the dialog editing with nothing sent.
TEST_F(SesionesDialogosTest, grupoNuevoConSusConfirmaciones)
{
    Sesiones forma(*dm);
    ASSERT_TRUE(forma.doConnect());
    const int antes = cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM SESION"));
    VelaClientDataSet &s = dm->cdsSesion();
    ModalScript dialogos;
    // This only queues the answer; it runs inside doInsert, once the dialog is up. It works on s
    // and antes by reference, so both must stay alive until that call returns.
    dialogos.answer([&](QDialog &form) {
        // A dynamic_cast to a reference throws std::bad_cast when the dialog is of another class,
        // so the cast is also the check that the right dialog opened.
        auto &d = dynamic_cast<EditSesion &>(form);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Grupo"));
        EXPECT_EQ(s.state(), DataSetState::Insert);
        // While the group is still being inserted there is no saved record for the operations to
        // work on, so all the buttons are off.
        for (int b = 0; b < BotonesSesion::Cuantos; ++b) {
            EXPECT_FALSE(d.boton(BotonesSesion::Boton(b))->isEnabled());
        }
        // Assigning the course is what fills in the hours and the teacher. They are blanked only
        // after that, because assigning the course later would bring them back and neither
        // question would be asked.
        s.field(QStringLiteral("CU_CODIGO")).setAsString(QStringLiteral("SEG01"));
        EXPECT_EQ(s.field(QStringLiteral("SE_HORAS")).asFloat(), 12.5);
        EXPECT_EQ(s.field(QStringLiteral("MA_CODIGO")).asString(), QStringLiteral("ING01"));
        s.field(QStringLiteral("SE_HORAS")).setAsFloat(0);
        s.field(QStringLiteral("MA_CODIGO")).setAsString(QString());
        {
            // One reply is enough here: a No to the duration question ends the OK before the
            // teacher is looked at, hence exactly one box. The default button is No, so a stray
            // Enter does not accept a group without hours.
            DialogScript boxes;
            boxes.answer(mrNo);
            d.ok()->click();
            ASSERT_EQ(boxes.shown().size(), 1u);
            EXPECT_EQ(boxes.shown()[0].mensaje,
                      QString::fromUtf8("La duración debe ser mayor a cero \r\n¿Desea continuar?"));
            EXPECT_EQ(boxes.shown()[0].defaultBoton, MsgDlgBtn::mbNo);
        }
        EXPECT_EQ(s.state(), DataSetState::Insert);
        {
            DialogScript boxes;
            // Yes passes the duration question and No stops at the teacher's, so the second box,
            // index 1, is the one to compare.
            boxes.answer({mrYes, mrNo});
            d.ok()->click();
            ASSERT_EQ(boxes.shown().size(), 2u);
            EXPECT_EQ(boxes.shown()[1].mensaje,
                      QString::fromUtf8("No se tiene asignado un maestro\r\n¿Desea continuar?"));
        }
        // Two refused attempts later the server still has the starting number of groups, so the
        // questions come before anything is sent.
        EXPECT_EQ(cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM SESION")), antes);
        testing::capturaSiSePide(&d, QStringLiteral("EditSesion"));
        {
            DialogScript boxes;
            boxes.answer({mrYes, mrYes});
            d.ok()->click();
        }
        EXPECT_EQ(s.state(), DataSetState::Browse);
        // The buttons follow the saved group while the dialog is still open: people can now be
        // enrolled, but with nobody enrolled yet there is no attendance to take.
        EXPECT_EQ(d.boton(BotonesSesion::Inscripciones)->isEnabled(), true);
        EXPECT_FALSE(d.boton(BotonesSesion::Asistencia)->isEnabled());
        // The record is already saved and in Browse, so this click has nothing to discard and just
        // ends the dialog, which lets doInsert return.
        d.cancelar()->click();
    });
    forma.doInsert();
    EXPECT_EQ(cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM SESION")), antes + 1);
    // The new folio is read from the shared training state, where saving leaves it. Group 1
    // belongs to the demo, so a new one must be higher.
    const int folio = CapacitacionRecursos(*dm).estado().folioSesion;
    EXPECT_GT(folio, 1);
    // The stored hours are 0.0 and not the course's 12.5: after the two Yes replies the group is
    // saved as typed, without the defaults coming back.
    EXPECT_EQ(
        enServidor(
            QStringLiteral("SELECT CU_CODIGO || '/' || SE_HORAS FROM SESION WHERE SE_FOLIO = %1").arg(folio)),
        QStringLiteral("SEG01/0.0"));
}

// Opening a group keeps its own hours, teacher and costs; choosing another course replaces them.
TEST_F(SesionesDialogosTest, abrirUnGrupoNoCambiaSusValores)
{
    // The three values are set apart from what the course would give. If opening the group copied
    // the course's defaults again, the 3 hours or the cost of 7 would change and the checks below
    // would show it.
    sqlExec(
        demo(),
        QStringLiteral("UPDATE SESION SET SE_HORAS = 3, MA_CODIGO = NULL, SE_COSTO1 = 7 WHERE SE_FOLIO = 1"));
    Sesiones forma(*dm);
    ASSERT_TRUE(forma.doConnect());
    VelaClientDataSet &s = dm->cdsSesion();
    ASSERT_TRUE(s.locate(QStringLiteral("SE_FOLIO"), OleVariant(1)));
    ModalScript dialogos;
    dialogos.answer([&](QDialog &form) {
        auto &d = dynamic_cast<EditSesion &>(form);
        EXPECT_EQ(s.field(QStringLiteral("SE_HORAS")).asFloat(), 3.0);
        // Editing an unrelated field first shows that being in edit does not bring the course's
        // values in; the cost stays at 7. Only the change of CU_CODIGO further down replaces the
        // hours.
        s.edit();
        s.field(QStringLiteral("SE_REVISIO")).setAsString(QStringLiteral("R9"));
        EXPECT_EQ(s.field(QStringLiteral("SE_COSTO1")).asFloat(), 7.0);
        s.field(QStringLiteral("CU_CODIGO")).setAsString(QStringLiteral("MON01"));
        EXPECT_NE(s.field(QStringLiteral("SE_HORAS")).asFloat(), 3.0);
        d.cancelar()->click();
        // With changes pending, the first click may only discard them and leave the dialog open;
        // the second one then closes it. The test accepts either behaviour.
        if (d.isVisible()) {
            d.cancelar()->click();
        }
    });
    forma.doEdit();
    // The changed course was cancelled, so the server must still hold the 3 hours written at the
    // start.
    EXPECT_EQ(cuentaServidor(QStringLiteral("SELECT SE_HORAS FROM SESION WHERE SE_FOLIO = 1")), 3);
}

// A group from enrolment to approval through its dialogs: an employee typed without the required
// course is refused; the candidate list, filtered to three employees, is cut at the capacity of
// two; a third typed employee saves with the capacity warning; two reservations, one crossing the
// demo's bookings of its classroom; the attendance list brought up to date and marked; the final
// evaluations; the approved list proposed under a minimum attendance, with a negative evaluation
// refused; the counts of the group after each save.
TEST_F(SesionesDialogosTest, grupoDeLaInscripcionALaAprobacion)
{
    const QList<int> e = activos(4);
    // The test indexes up to e[3], so fewer than four active employees must stop it here.
    ASSERT_EQ(e.size(), 4);
    // Course SEG01 is required before MON01. Clearing its history and then giving it to e[0], e[1]
    // and e[2] leaves e[3] as the one employee of the four who lacks it, whatever the demo data
    // held.
    sqlExec(demo(), QStringLiteral("DELETE FROM KARCURSO WHERE CU_CODIGO = 'SEG01'"));
    tomaron(e.mid(0, 3), "SEG01");
    // A capacity of 2 against three eligible employees lets one group show both the cut in the
    // candidate list and the warning on saving.
    const int folio = nuevaSesion(QStringLiteral("MON01"), 2);
    ASSERT_GT(folio, 1);
    VelaClientDataSet &sesion = dm->cdsSesion();
    // Returns enrolled/approved twice, first from the server and then from the client's current
    // group. "3/0 3/0" means both agree; "3/0 0/0" would mean that the save went through but the
    // client's record was not refreshed.
    const auto contadores = [&] {
        return enServidor(
                   QStringLiteral("SELECT SE_INSCRITO || '/' || SE_APROBADO FROM SESION WHERE SE_FOLIO = %1")
                       .arg(folio)) +
               QStringLiteral(" ") + sesion.field(QStringLiteral("SE_INSCRITO")).asString() +
               QLatin1Char('/') + sesion.field(QStringLiteral("SE_APROBADO")).asString();
    };
    EXPECT_EQ(contadores(), QStringLiteral("0/0 0/0"));
    CapacitacionRecursos cap(*dm);
    VelaClientDataSet &ins = dm->cdsInscritos();
    {
        ModalScript dialogos;
        // Answers are used in the order in which dialogs open, not in the order in which they
        // finish. This one is still running when its click on inscribirAlumnos opens the candidate
        // list, which in turn opens the employee filter, so those two are queued after it.
        dialogos.answer([&](QDialog &form) {
            auto &d = dynamic_cast<Inscritos &>(form);
            EXPECT_EQ(d.findChild<QLabel *>(QStringLiteral("lblPeriodo"))->text(),
                      QStringLiteral("01/Jul/27"));
            EXPECT_EQ(d.findChild<QLabel *>(QStringLiteral("lblCupo"))->text(), QStringLiteral("2"));
            ins.append();
            {
                DialogScript boxes;
                boxes.answer(mrOk);
                // The refusal comes as soon as the number is assigned: a box tells the user, then
                // SilentAbort ends the assignment without a second message.
                EXPECT_THROW(ins.field(QStringLiteral("CB_CODIGO")).setAsInteger(e[3]), SilentAbort);
                ASSERT_EQ(boxes.shown().size(), 1u);
                EXPECT_TRUE(
                    boxes.shown()[0].mensaje.startsWith(QStringLiteral("Es necesario tomar primero")));
            }
            // The refused assignment leaves the appended row pending. It is cancelled so that the
            // list starts empty for the candidates and the count of 2 below is theirs alone.
            ins.cancel();
            // By the time this click returns, both nested dialogs have been answered. Of the three
            // listed employees only e[0] and e[1] come in, so the comparison needs activos to give
            // the numbers in the order of the candidate list.
            d.inscribirAlumnos()->click();
            EXPECT_EQ(recursosRenglones(ins, {QStringLiteral("CB_CODIGO")}),
                      (QStringList{QString::number(e[0]), QString::number(e[1])}));
            EXPECT_EQ(d.inscritos()->text(), QStringLiteral("2"));
            testing::capturaSiSePide(&d, QStringLiteral("Inscritos"));
            // The capacity cuts the candidate list but not a row typed by hand: e[2] goes in as
            // the third of two. The OK then only warns, saves all three and closes.
            ins.append();
            ins.field(QStringLiteral("CB_CODIGO")).setAsInteger(e[2]);
            ins.post();
            DialogScript boxes;
            boxes.answer(mrOk);
            d.ok()->click();
            ASSERT_EQ(boxes.shown().size(), 1u);
            EXPECT_EQ(boxes.shown()[0].mensaje,
                      QString::fromUtf8("El número de empleados inscritos es mayor que el cupo del grupo"));
            EXPECT_FALSE(d.isVisible());
        });
        dialogos.answer([&](QDialog &form) {
            auto &sel = dynamic_cast<EmpInscribirGridSelect &>(form);
            // OK stays disabled until mostrarLista has produced a list, so an empty choice cannot
            // be accepted.
            EXPECT_FALSE(sel.ok()->isEnabled());
            EXPECT_TRUE(sel.limitarCupo()->isChecked());
            sel.mostrar(2)->setChecked(true);
            sel.filtros()->click();
            sel.mostrarLista()->click();
            ASSERT_NE(sel.dataset(), nullptr);
            // The list still shows all three employees although limitarCupo is checked; the cut to
            // two happens when the selection is accepted.
            EXPECT_EQ(sel.dataset()->recordCount(), 3);
            EXPECT_TRUE(sel.ok()->isEnabled());
            testing::capturaSiSePide(&sel, QStringLiteral("EmpInscribirGridSelect"));
            sel.ok()->click();
        });
        dialogos.answer([&](QDialog &form) {
            auto &f = dynamic_cast<FiltroEmpleados &>(form);
            EXPECT_TRUE(f.todos()->isChecked());
            EXPECT_FALSE(f.listaEmpleados()->isEnabled());
            // Employee numbers can be typed only with the list option chosen; while "all" is
            // checked the edit box is disabled.
            f.lista()->setChecked(true);
            EXPECT_TRUE(f.listaEmpleados()->isEnabled());
            f.listaEmpleados()->setText(QStringLiteral("%1,%2,%3").arg(e[0]).arg(e[1]).arg(e[2]));
            testing::capturaSiSePide(&f, QStringLiteral("FiltroEmpleados"));
            f.ok()->click();
        });
        cap.editarInscripciones();
        // A dialog that never opened would leave its answer unused, and the checks inside it would
        // be skipped without any failure. Zero pending answers proves that all three ran.
        EXPECT_EQ(dialogos.pendingAnswers(), 0);
    }
    EXPECT_EQ(contadores(), QStringLiteral("3/0 3/0"));

    // Two reservations: one in the demo's classroom at the hours it is already booked.
    const QDate diaDemo = inicioDemo;
    {
        ModalScript dialogos;
        dialogos.answer([&](QDialog &form) {
            auto &g = dynamic_cast<GridReservacionesSesion &>(form);
            EXPECT_EQ(g.grid()->model()->rowCount(), 0);
            // Each agregar opens a reservation dialog, answered in turn by the entries queued in
            // the loop below, and returns when that dialog closes. That is why two rows are there
            // right after the two calls.
            g.agregar();
            g.agregar();
            EXPECT_EQ(g.grid()->model()->rowCount(), 2);
            g.ok()->click();
        });
        const struct
        {
            const char *orden;
            const char *aula;
            DateTime dia;
            const char *inicio;
            const char *fin;
        } reservas[] = {{"MON-A", "A02", fecha(diaDemo), "1300", "1500"},
                        {"MON-B", "A01", DateTime::encodeDate(2030, 3, 4), "0800", "1000"}};
        for (const auto &r : reservas) {
            // The answers run later, when editarGridReservacionesSesion opens the dialogs, so each
            // one carries its own copy of r. The first agregar takes MON-A and the second MON-B.
            dialogos.answer([&, r](QDialog &form) {
                auto &d = dynamic_cast<EditReservaSesion &>(form);
                VelaClientDataSet &rv = dm->cdsReserva();
                EXPECT_EQ(rv.state(), DataSetState::Insert);
                // Type 1 and the folio are already in the new record. They tie the reservation to
                // this group, and the test types neither.
                EXPECT_EQ(rv.field(QStringLiteral("RV_TIPO")).asInteger(), 1);
                EXPECT_EQ(rv.field(QStringLiteral("SE_FOLIO")).asInteger(), folio);
                rv.field(QStringLiteral("RV_ORDEN")).setAsString(QLatin1String(r.orden));
                rv.field(QStringLiteral("AL_CODIGO")).setAsString(QLatin1String(r.aula));
                rv.field(QStringLiteral("RV_FEC_INI")).setAsDateTime(r.dia);
                rv.field(QStringLiteral("RV_HOR_INI")).setAsString(QLatin1String(r.inicio));
                rv.field(QStringLiteral("RV_HOR_FIN")).setAsString(QLatin1String(r.fin));
                d.ok()->click();
                EXPECT_EQ(rv.state(), DataSetState::Browse);
                d.cancelar()->click();
            });
        }
        cap.editarGridReservacionesSesion();
    }
    EXPECT_EQ(
        filas(QStringLiteral("SELECT RV_ORDEN || '/' || RV_TIPO FROM RESERVA WHERE SE_FOLIO = %1 ORDER BY "
                             "RV_ORDEN")
                  .arg(folio)),
        (QStringList{QStringLiteral("MON-A/1"), QStringLiteral("MON-B/1")}));
    // The reservations are read again from the server, because the conflict count has to reflect
    // what is stored now and not what was typed.
    cap.obtieneReservasSesion(folio);
    QStringList conflictos;
    for (dm->cdsReserva().first(); !dm->cdsReserva().eof(); dm->cdsReserva().next()) {
        // Only whether there is a conflict matters, not how many: a CONFLICTO of 1 or of 3 both
        // give "MON-A=1". The list is sorted afterwards, so the order of the rows does not count.
        conflictos << dm->cdsReserva().field(QStringLiteral("RV_ORDEN")).asString() + QLatin1Char('=') +
                          QString::number(dm->cdsReserva().field(QStringLiteral("CONFLICTO")).asInteger() >
                                          0);
    }
    conflictos.sort();
    EXPECT_EQ(conflictos, (QStringList{QStringLiteral("MON-A=1"), QStringLiteral("MON-B=0")}));

    // Attendance of the first reservation: brought up to date with the enrolment, everybody marked,
    // then the first one taken off again by a click on the cell.
    {
        ModalScript dialogos;
        dialogos.answer([&](QDialog &form) {
            auto &l = dynamic_cast<ListaAsistencia &>(form);
            // MON-A comes first in the combo and the test changes no selection, so the marks below
            // go to that reservation.
            ASSERT_EQ(l.reservas()->count(), 2);
            EXPECT_TRUE(l.reservas()->itemText(0).startsWith(QStringLiteral("MON-A = ")));
            {
                DialogScript boxes;
                boxes.answer(mrOk);
                l.actualizarLista()->click();
                ASSERT_EQ(boxes.shown().size(), 1u);
            }
            ASSERT_EQ(l.grid()->model()->rowCount(), 3);
            l.todosAsistieron()->click();
            const int columna = l.grid()->tableModel()->columnOf(QStringLiteral("CS_ASISTIO"));
            l.grid()->setCurrentIndex(l.grid()->model()->index(0, columna));
            // setCurrentIndex moves the cursor but does not emit clicked, and the mark is toggled
            // by that signal, so the test emits it itself. Three were marked and row 0 goes off,
            // which leaves two.
            emit l.grid()->clicked(l.grid()->model()->index(0, columna));
            testing::capturaSiSePide(&l, QStringLiteral("ListaAsistencia"));
            l.ok()->click();
        });
        cap.editarListaAsistencia();
    }
    // The count takes in both reservations of the group. A result of 2 therefore also shows that
    // marking everybody touched only the selected one.
    EXPECT_EQ(cuentaServidor(
                  QStringLiteral("SELECT COUNT(*) FROM CUR_ASIS WHERE SE_FOLIO = %1 AND CS_ASISTIO = 'S'")
                      .arg(folio)),
              2);

    // The final evaluations, then the approved list under a minimum attendance of one meeting.
    {
        ModalScript dialogos;
        dialogos.answer([&](QDialog &form) {
            auto &ev = dynamic_cast<Evaluaciones &>(form);
            int i = 0;
            for (ins.first(); !ins.eof(); ins.next()) {
                ins.edit();
                // The three enrolled get 70, 80 and 90, as i grows by one on each pass. The sum of
                // 240 checked below is the same in whatever order the rows come, and would be
                // lower if one post were lost.
                ins.field(QStringLiteral("IC_EVA_FIN")).setAsFloat(70 + 10 * i++);
                ins.post();
            }
            ev.ok()->click();
        });
        cap.editarEvaluaciones();
    }
    EXPECT_EQ(
        cuentaServidor(QStringLiteral("SELECT SUM(IC_EVA_FIN) FROM INSCRITO WHERE SE_FOLIO = %1").arg(folio)),
        240);
    VelaClientDataSet &aprobados = dm->cdsAprobados();
    {
        ModalScript dialogos;
        dialogos.answer([&](QDialog &form) {
            auto &a = dynamic_cast<Aprobados &>(form);
            // Two of the three enrolled are proposed: with a minimum of one meeting, the employee
            // whose mark was taken off does not qualify.
            EXPECT_EQ(a.aprobados()->text(), QStringLiteral("2"));
            aprobados.first();
            aprobados.edit();
            // A negative grade is refused on assignment with a DataSetError that carries on to the
            // caller. The cancel after it drops the open edit, so the OK saves the row with the
            // grade it had.
            EXPECT_THROW(aprobados.field(QStringLiteral("KC_EVALUA")).setAsFloat(-1), DataSetError);
            aprobados.cancel();
            testing::capturaSiSePide(&a, QStringLiteral("Aprobados"));
            a.ok()->click();
        });
        dialogos.answer([&](QDialog &form) {
            auto &c = dynamic_cast<CurDlgAsis &>(form);
            c.validarAsistencia()->setChecked(true);
            // The number of meetings can be set only under the minimum option; checking the
            // attendance validation alone leaves it disabled.
            EXPECT_FALSE(c.sesiones()->isEnabled());
            c.minima()->setChecked(true);
            EXPECT_TRUE(c.sesiones()->isEnabled());
            // Zero meetings would be no minimum at all, so OK answers with an error box and the
            // dialog stays open. The value 1 is then accepted.
            c.sesiones()->setValue(0);
            {
                DialogScript boxes;
                boxes.answer(mrOk);
                c.ok()->click();
                ASSERT_EQ(boxes.shown().size(), 1u);
                EXPECT_EQ(boxes.shown()[0].titulo, QString::fromUtf8("¡ Error de Número de Sesiones !"));
            }
            EXPECT_TRUE(c.isVisible());
            c.sesiones()->setValue(1);
            testing::capturaSiSePide(&c, QStringLiteral("CurDlgAsis"));
            c.ok()->click();
        });
        cap.editarAprobados();
    }
    // Approval is what writes the course history: one KARCURSO row for each approved employee, two
    // here, and none for the third one enrolled.
    EXPECT_EQ(
        filas(QStringLiteral("SELECT CB_CODIGO || '/' || KC_EVALUA || '/' || CU_CODIGO FROM KARCURSO WHERE "
                             "SE_FOLIO = %1 ORDER BY CB_CODIGO")
                  .arg(folio))
            .size(),
        2);
    EXPECT_EQ(contadores(), QStringLiteral("3/2 3/2"));
}

// The employee's course history: a record of a group is neither deleted from the history nor
// changed in its dialog; a globally programmed course is neither modified nor deleted.
TEST_F(SesionesDialogosTest, historialesConSusNegativas)
{
    // Set before the inserts and before the screens connect, because both the new rows and the
    // histories shown are this employee's.
    empleado = operadores[0];
    // The last value, SE_FOLIO 1, makes this a record of a group. Both refusals below depend on
    // it.
    sqlExec(demo(),
            QStringLiteral("INSERT INTO KARCURSO (CB_CODIGO, CU_CODIGO, KC_FEC_TOM, KC_HORAS, KC_EVALUA, "
                           "SE_FOLIO) VALUES (?, 'SEG01', '2027-06-10', 12.5, 85, 1)"),
            {empleado});
    HisCursos tomados(*dm);
    ASSERT_TRUE(tomados.doConnect());
    tomados.show();
    VelaClientDataSet &h = dm->cdsHisCursos();
    ASSERT_TRUE(h.locate(QStringLiteral("SE_FOLIO"), OleVariant(1)));
    {
        DialogScript boxes;
        boxes.answer(mrOk);
        tomados.doDelete();
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(
            boxes.shown()[0].mensaje,
            QString::fromUtf8("Este registro debe ser borrado en la edición de grupos de capacitación"));
    }
    testing::capturaSiSePide(&tomados, QStringLiteral("HisCursos"));
    {
        ModalScript dialogos;
        dialogos.answer([&](QDialog &form) {
            auto &d = dynamic_cast<EditHisCurso &>(form);
            // The dialog still opens to show the record; what is refused is editing it, first
            // through the disabled course field and then through the message from doEdit.
            EXPECT_FALSE(d.curso()->isEnabled());
            DialogScript boxes;
            boxes.answer(mrOk);
            d.doEdit();
            ASSERT_EQ(boxes.shown().size(), 1u);
            EXPECT_EQ(boxes.shown()[0].mensaje, QStringLiteral("Este registro pertenece a un grupo"));
            testing::capturaSiSePide(&d, QStringLiteral("EditHisCurso"));
            d.cancelar()->click();
        });
        tomados.doEdit();
    }
    // The row is still on the server, so the delete stopped at its message.
    EXPECT_EQ(
        cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM KARCURSO WHERE SE_FOLIO = 1 AND CB_CODIGO = %1")
                           .arg(empleado)),
        1);

    // Two programmed courses that differ in EP_GLOBAL: PRI01 is global and must be refused, CAL01
    // is individual and must be editable. Both parameters are the same employee, one for each row.
    sqlExec(demo(),
            QStringLiteral("INSERT INTO EMP_PROG (CB_CODIGO, CU_CODIGO, EP_PORDIAS, EP_DIAS, EP_FECHA, "
                           "EP_OPCIONA, EP_GLOBAL) VALUES (?, 'PRI01', 'N', 0, '2027-09-01', 'N', 'S'), (?, "
                           "'CAL01', 'N', 0, '2027-10-01', 'N', 'N')"),
            {empleado, empleado});
    HisCursosProg programados(*dm);
    ASSERT_TRUE(programados.doConnect());
    programados.show();
    VelaClientDataSet &p = dm->cdsHisCursosProg();
    ASSERT_TRUE(p.locate(QStringLiteral("CU_CODIGO"), OleVariant(QStringLiteral("PRI01"))));
    EXPECT_EQ(p.field(QStringLiteral("EP_GLOBAL")).asString(), QStringLiteral("S"));
    // Both actions run on the PRI01 row found above, so neither refusal may move the cursor. The
    // calls go through pointers to BaseConsulta members and, being virtual, reach the overrides of
    // HisCursosProg.
    for (const auto &[accion, mensaje] :
         {std::pair{&BaseConsulta::doDelete, "Solo Se Pueden Borrar Cursos Programados Individualmente"},
          std::pair{&BaseConsulta::doEdit, "Solo Se Pueden Modificar Cursos Programados Individualmente"}}) {
        DialogScript boxes;
        boxes.answer(mrOk);
        (programados.*accion)();
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].mensaje, QString::fromUtf8(mensaje));
    }
    testing::capturaSiSePide(&programados, QStringLiteral("HisCursosProg"));
    // A course programmed by hand opens in its dialog on its own way of falling due.
    ASSERT_TRUE(p.locate(QStringLiteral("CP_MANUAL"), OleVariant(QStringLiteral("S"))));
    EXPECT_EQ(p.field(QStringLiteral("CU_CODIGO")).asString(), QStringLiteral("CAL01"));
    ModalScript dialogos;
    dialogos.answer([&](QDialog &form) {
        auto &d = dynamic_cast<EditCurProg &>(form);
        // The row was inserted with EP_PORDIAS 'N', which the dialog shows as due by date.
        // Choosing by days and saving must turn the stored value into 'S'.
        EXPECT_TRUE(d.porFecha()->isChecked());
        d.porDias()->click();
        d.ok()->click();
        d.cancelar()->click();
    });
    programados.doEdit();
    EXPECT_EQ(enServidor(QStringLiteral(
                             "SELECT EP_PORDIAS FROM EMP_PROG WHERE CB_CODIGO = %1 AND CU_CODIGO = 'CAL01'")
                             .arg(empleado)),
              QStringLiteral("S"));
}

// The capture grid saves nothing without a course or without hours; a refused employee row keeps it
// open, and the next OK saves the same group, not a second one.
TEST_F(SesionesDialogosTest, capturaDeCursosConUnSoloGrupo)
{
    // The first three employees are captured and the fourth is kept to replace the one refused.
    const QList<int> e = activos(4);
    ASSERT_EQ(e.size(), 4);
    // The second employee already has the course on that date.
    sqlExec(demo(),
            QStringLiteral("INSERT INTO KARCURSO (CB_CODIGO, CU_CODIGO, KC_FEC_TOM, KC_HORAS, KC_EVALUA, "
                           "SE_FOLIO) VALUES (?, 'PRI01', '2027-07-01', 8, 90, 0)"),
            {e[1]});
    const int grupos = cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM SESION"));
    VelaClientDataSet &registros = cat->cdsHisCursos();
    ModalScript dialogos;
    dialogos.answer([&](QDialog &form) {
        auto &g = dynamic_cast<GridCursos &>(form);
        // The date that the grid offers is the one already recorded for e[1] with this course. The
        // later refusal depends on the two being equal, which is why it is checked first.
        EXPECT_EQ(g.inicio()->value(), DateTime::encodeDate(2027, 7, 1));
        // With hours typed and no course, the first OK can fail only for the course. The second
        // pass then sets the course and zeroes the hours, so it fails only for the hours.
        g.duracion()->setValue(6);
        for (const int n : e.mid(0, 3)) {
            registros.append();
            registros.field(QStringLiteral("CB_CODIGO")).setAsInteger(n);
            registros.field(QStringLiteral("KC_EVALUA")).setAsFloat(95);
            registros.post();
        }
        for (const char *mensaje : {"No Se Ha Especificado Un Curso", "La Duración Debe Ser Mayor A Cero"}) {
            if (QLatin1String(mensaje) == QLatin1String("La Duración Debe Ser Mayor A Cero")) {
                g.curso()->setLlave(QStringLiteral("PRI01"));
                // The zero goes in after the course, so hours brought by the course could not
                // cover it.
                g.duracion()->setValue(0);
            }
            DialogScript boxes;
            boxes.answer(mrOk);
            g.ok()->click();
            ASSERT_EQ(boxes.shown().size(), 1u);
            EXPECT_EQ(boxes.shown()[0].mensaje, QString::fromUtf8(mensaje));
            EXPECT_TRUE(g.isVisible());
        }
        EXPECT_EQ(cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM SESION")), grupos);
        g.duracion()->setValue(6);
        g.curso()->setLlave(QStringLiteral("PRI01"));
        testing::capturaSiSePide(&g, QStringLiteral("GridCursos"));
        {
            DialogScript boxes;
            boxes.answer(mrOk);
            // This OK saves the group with e[0] and e[2] and refuses only the row of e[1], so the
            // grid stays open with that row to correct. From here on the group exists, and the
            // next OK must reuse it.
            g.ok()->click();
            ASSERT_EQ(boxes.shown().size(), 1u);
            EXPECT_TRUE(boxes.shown()[0].mensaje.startsWith(QString::fromUtf8("El curso ya fué registrado.")))
                << boxes.shown()[0].mensaje.toStdString();
        }
        EXPECT_TRUE(g.isVisible());
        // The refused row takes another employee; the group saved with the others keeps its folio.
        ASSERT_TRUE(registros.locate(QStringLiteral("CB_CODIGO"), OleVariant(e[1])));
        registros.edit();
        registros.field(QStringLiteral("CB_CODIGO")).setAsInteger(e[3]);
        registros.post();
        // The grid's offer to leave once the refused rows went, then the registered group told.
        DialogScript boxes;
        boxes.answer({mrYes, mrOk});
        g.ok()->click();
        ASSERT_EQ(boxes.shown().size(), 2u);
        EXPECT_TRUE(boxes.shown()[1].mensaje.startsWith(
            QStringLiteral("Los cursos fueron registrados en el grupo No. ")))
            << boxes.shown()[1].mensaje.toStdString();
        EXPECT_FALSE(g.isVisible());
    });
    CapacitacionRecursos(*dm).editarGridCursos();
    // One group more after two saving attempts: the second OK added its row to the folio already
    // created.
    EXPECT_EQ(cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM SESION")), grupos + 1);
    // The highest folio is the group just captured, since new groups are numbered upwards.
    const int folio = cuentaServidor(QStringLiteral("SELECT MAX(SE_FOLIO) FROM SESION"));
    // Employee e[1] is absent and e[3] stands in. The 6.0 is the duration typed last and not the
    // course's own. The rows come ordered by number, so activos has to return its employees in
    // ascending order for the lists to match.
    EXPECT_EQ(
        filas(QStringLiteral("SELECT CB_CODIGO || '/' || KC_HORAS FROM KARCURSO WHERE SE_FOLIO = %1 ORDER BY "
                             "CB_CODIGO")
                  .arg(folio)),
        (QStringList{QStringLiteral("%1/6.0").arg(e[0]), QStringLiteral("%1/6.0").arg(e[2]),
                     QStringLiteral("%1/6.0").arg(e[3])}));
}

// The candidate list draws a hired candidate in red and refuses it; one not hired is accepted with
// a double click or Enter.
TEST_F(SesionesDialogosTest, listaDeCandidatosRechazaAlContratado)
{
    // The candidates are built in the client, without the server: the fields are defined first,
    // and createDataSet then opens an empty data set with them.
    VelaClientDataSet &candidatos = dm->cdsInfoCandidato();
    candidatos.addFieldDef({QStringLiteral("SO_FOLIO"), FieldType::Integer});
    candidatos.addFieldDef({QStringLiteral("SO_APE_PAT"), FieldType::String, 30});
    candidatos.addFieldDef({QStringLiteral("SO_APE_MAT"), FieldType::String, 30});
    candidatos.addFieldDef({QStringLiteral("SO_NOMBRES"), FieldType::String, 30});
    candidatos.addFieldDef({QStringLiteral("SO_FEC_NAC"), FieldType::Date});
    candidatos.addFieldDef({QStringLiteral("CB_CODIGO"), FieldType::Integer});
    candidatos.createDataSet();
    // The last value is the employee number, and 0 means not hired. Ramírez is therefore free,
    // while Ortega is already employee 7, the number that the refusal quotes.
    const struct
    {
        int folio;
        const char *paterno;
        int empleado;
    } filas[] = {{11, "Ramírez", 0}, {12, "Ortega", 7}};
    for (const auto &f : filas) {
        candidatos.append();
        candidatos.field(QStringLiteral("SO_FOLIO")).setAsInteger(f.folio);
        candidatos.field(QStringLiteral("SO_APE_PAT")).setAsString(QString::fromUtf8(f.paterno));
        candidatos.field(QStringLiteral("SO_NOMBRES")).setAsString(QStringLiteral("Luis"));
        candidatos.field(QStringLiteral("SO_FEC_NAC")).setAsDateTime(DateTime::encodeDate(1990, 5, 4));
        candidatos.field(QStringLiteral("CB_CODIGO")).setAsInteger(f.empleado);
        candidatos.post();
    }
    // Takes the appended rows as the starting data, so the dialog opens on a set without pending
    // changes, as it would after a load.
    candidatos.mergeChangeLog();
    ModalScript dialogos;
    dialogos.answer([&](QDialog &form) {
        auto &d = dynamic_cast<CandidatosGridShow &>(form);
        EXPECT_EQ(d.ok()->text(), QStringLiteral("  &Aceptar Candidato"));
        EXPECT_FALSE(d.enRojo(0));
        EXPECT_TRUE(d.enRojo(1));
        // The dialog acts on the current record, so moving to the last one puts Ortega, the hired
        // candidate, under the OK button.
        candidatos.last();
        testing::capturaSiSePide(&d, QStringLiteral("CandidatosGridShow"));
        {
            DialogScript boxes;
            boxes.answer(mrOk);
            d.ok()->click();
            ASSERT_EQ(boxes.shown().size(), 1u);
            EXPECT_EQ(boxes.shown()[0].mensaje,
                      QString::fromUtf8(
                          "No Se Puede Seleccionar Este Candidato\r\nYa Fué Contratado Con El Número: 7"));
        }
        EXPECT_TRUE(d.isVisible());
        candidatos.first();
        // The key goes to the grid and not to the OK button, so this covers the grid's own way of
        // accepting.
        QTest::keyClick(d.grid(), Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_TRUE(dm->abreForma(FormaRecursos::kCandidatosGridShow));
    // The choice is handed back as the current record: after the dialog closes, the data set must
    // still stand on folio 11.
    EXPECT_EQ(candidatos.field(QStringLiteral("SO_FOLIO")).asInteger(), 11);
}

} // namespace cardo

namespace cardo {

// Two reservations of one classroom that overlap on one day, added through the screen's dialog:
// the server counts the conflict of each and the screen marks both rows; a third one that day,
// after them, is no conflict.
TEST_F(SesionesDialogosTest, reservacionesQueSeEmpalmanSeMarcan)
{
    ReservaAula forma(*dm);
    forma.resize(1100, 480);
    ASSERT_TRUE(forma.doConnect());
    forma.show();
    forma.aula()->setLlave(QStringLiteral("A01"));
    // Day 20 exists in each month, and lies in the month of the demo's first group.
    const QDate dia(inicioDemo.year(), inicioDemo.month(), 20);
    const struct
    {
        const char *orden;
        const char *inicio;
        const char *fin;
    } reservas[] = {{"TODO-EL-DIA", "0900", "1700"}, {"JUNTA", "1000", "1200"}, {"NOCHE", "1800", "2000"}};
    for (const auto &r : reservas) {
        // A new script on each pass gives each doInsert exactly one answer, which runs before the
        // pass ends, so capturing r by reference is enough here.
        ModalScript ventanas;
        ventanas.answer([&](QDialog &d) {
            auto &edicion = dynamic_cast<EditReservaAula &>(d);
            // An ASSERT inside an answer leaves only that function, not the test, so the checks
            // after the loop still run if it fails.
            ASSERT_TRUE(edicion.insertando());
            ClientDataSet &rv = *edicion.dataSetEdicion();
            rv.field(QStringLiteral("RV_ORDEN")).setAsString(QLatin1String(r.orden));
            rv.field(QStringLiteral("AL_CODIGO")).setAsString(QStringLiteral("A01"));
            rv.field(QStringLiteral("RV_FEC_INI")).setAsDateTime(fecha(dia));
            rv.field(QStringLiteral("RV_HOR_INI")).setAsString(QLatin1String(r.inicio));
            rv.field(QStringLiteral("RV_HOR_FIN")).setAsString(QLatin1String(r.fin));
            edicion.ok()->click();
            // Browse means that the post was accepted: an overlap is marked on the screen but does
            // not prevent saving. The reject then only closes the window.
            EXPECT_EQ(rv.state(), DataSetState::Browse);
            d.reject();
        });
        forma.doInsert();
    }
    // All three must be stored. Sorting the hours as text gives the order of the day because they
    // are padded with zeros: "0900" comes before "1000".
    EXPECT_EQ(filas(QStringLiteral("SELECT RV_ORDEN || ' ' || RV_HOR_INI || '-' || RV_HOR_FIN FROM RESERVA "
                                   "WHERE AL_CODIGO = 'A01' AND RV_FEC_INI = '%1' ORDER BY RV_HOR_INI")
                        .arg(dia.toString(Qt::ISODate))),
              (QStringList{QStringLiteral("TODO-EL-DIA 0900-1700"), QStringLiteral("JUNTA 1000-1200"),
                           QStringLiteral("NOCHE 1800-2000")}));
    forma.aplicarFiltros()->click();
    QAbstractItemModel &modelo = *forma.grid()->model();
    const auto *tabla = forma.grid()->tableModel();
    const int orden = tabla->columnOf(QStringLiteral("RV_ORDEN"));
    const int conflicto = tabla->columnOf(QStringLiteral("CONFLICTO"));
    ASSERT_GE(conflicto, 0);
    QStringList marcas;
    for (int r = 0; r < modelo.rowCount(); ++r) {
        const QString referencia = modelo.index(r, orden).data().toString();
        // The demo may have other bookings in this classroom and period, so only the three rows
        // added here are collected.
        if (referencia == QLatin1String("TODO-EL-DIA") || referencia == QLatin1String("JUNTA") ||
            referencia == QLatin1String("NOCHE")) {
            const QModelIndex celda = modelo.index(r, conflicto);
            // The mark is an image drawn by the column's delegate, not text in the cell. A null
            // image means no mark and gives 0; any other gives 1. A column with another kind of
            // delegate makes the cast null and stops the test.
            auto *delegado =
                qobject_cast<CeldaImagenDelegate *>(forma.grid()->itemDelegateForColumn(conflicto));
            ASSERT_NE(delegado, nullptr);
            marcas << referencia + QLatin1Char('=') + QString::number(!delegado->imagen(celda).isNull());
        }
    }
    marcas.sort();
    EXPECT_EQ(marcas, (QStringList{QStringLiteral("JUNTA=1"), QStringLiteral("NOCHE=0"),
                                   QStringLiteral("TODO-EL-DIA=1")}));
}

} // namespace cardo
