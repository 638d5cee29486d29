/*
 * Runs the training and certification data sets of a client against a demo server and checks the
 * result on both sides: the fields, state and pending changes of the data set, and the rows that
 * SQL finds on the server. The fixture CapacitacionTest shares the catalogue module cat, the
 * resources module dm, the current employee and the demo's employee lists, while two plain tests
 * call static functions that need none of it. A typical test chooses its context first (a course,
 * a folio, an employee), then refreshes, appends, posts and sends. Answers to message boxes are
 * queued in a DialogScript before the action that opens them.
 */
#include "recursos/capacitacion_recursos.h"

#include "catalogos/capacitacion.h"
#include "catalogos/dm_catalogos.h"
#include "foundation/data_set_error.h"
#include "foundation/date_format.h"
#include "foundation/field.h"
#include "foundation/silent_abort.h"
#include "foundation/widgets/dialog_script.h"
#include "appserver/recursos/capacitacion_recursos_servidor.h"
#include "foundation/error.h"
#include "recursos/tests/capacitacion_test_support.h"
#include "recursos/tests/recursos_test_support.h"
#include "recursos/widgets/kardex_certificaciones.h"
#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"
#include "ui/data/vela_db_key_lookup.h"
#include "ui/data/vela_grid.h"
#include "ui/forms/servicios_forma.h"

#include <QDate>

#include <atomic>

namespace cardo {

// Each stage feeds the next, so their order is fixed: course, prerequisites, matrix, session,
// candidates, enrolment, reservation, attendance, approved list. The enrolment needs the
// prerequisites on the server, and the approved list needs an attendance already saved.
TEST_F(CapacitacionTest, cicloCompletoDeUnCurso)
{
    // Fatal on purpose: operadores[0] is indexed below, and the box count further down tells
    // something only when a candidate is left after the second.
    ASSERT_GE(operadores.size(), 3);
    // Catalogues: a course with its first revision, a mandatory and a recommended prerequisite.
    VelaLookupDataSet &cursos = cat->cdsCursos();
    cursos.conectar();
    cursos.append();
    cursos.field(QStringLiteral("CU_CODIGO")).setAsString(QStringLiteral("SOL01"));
    cursos.field(QStringLiteral("CU_FOLIO")).setAsString(QStringLiteral("SOL-1"));
    cursos.field(QStringLiteral("CU_NOMBRE")).setAsString(QString::fromUtf8("Soldadura básica"));
    cursos.field(QStringLiteral("CU_REVISIO")).setAsString(QStringLiteral("R1"));
    cursos.field(QStringLiteral("CU_HORAS")).setAsFloat(10);
    // The description is composed from folio and name while the row is still being typed, before
    // any post: "SOL-1" and "Soldadura básica" give "SOL-1 : Soldadura básica".
    EXPECT_EQ(cursos.field(QStringLiteral("CU_DESCRIP")).asString(),
              QString::fromUtf8("SOL-1 : Soldadura básica"));
    cursos.post();
    cursos.enviar();
    // Sending must leave the cursor on the course just saved and not on another row of the list.
    EXPECT_EQ(cursos.field(QStringLiteral("CU_CODIGO")).asString(), QStringLiteral("SOL01"));
    // No revision row was appended by the test: saving a course with CU_REVISIO filled creates it.
    // The joined text reads as revision R1, user 1 and the date 2027-07-05.
    EXPECT_EQ(enServidor(QStringLiteral(
                  "SELECT CH_REVISIO || '/' || US_CODIGO || '/' || CH_FECHA FROM CUR_REV WHERE "
                  "CU_CODIGO = 'SOL01'")),
              QStringLiteral("R1/1/2027-07-05"));
    // The course has to be set before the refresh, because it decides whose prerequisites are
    // read. The new rows take their CU_CODIGO from it too: the loop types only the required course
    // and the optional flag.
    estadoCapacitacion(*cat).prerequisitosCurso = QStringLiteral("SOL01");
    VelaClientDataSet &pre = cat->cdsPrerequisitosCurso();
    pre.refrescar();
    // "N" makes SEG01 mandatory and "S" makes PRI01 merely recommended. The enrolment below
    // depends on this difference: one refuses the employee, the other only asks.
    for (const auto &[curso, opcional] : {std::pair{"SEG01", "N"}, std::pair{"PRI01", "S"}}) {
        pre.append();
        pre.field(QStringLiteral("CP_CURSO")).setAsString(QLatin1String(curso));
        pre.field(QStringLiteral("CP_OPCIONA")).setAsString(QLatin1String(opcional));
        pre.post();
    }
    // There was no call to enviar: in this data set a post already takes the row to the server,
    // unlike the courses and the matrix, which are sent explicitly.
    EXPECT_EQ(cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM CUR_PRE WHERE CU_CODIGO = 'SOL01'")), 2);

    // A matrix entry for the operators' position, seen from the position.
    CapacitacionCatalogos::setMatriz(*cat, false);
    cat->cdsPuestos().conectar();
    // The matrix row gets its position from the current row of this data set, so the cursor must
    // stand on OPE before the matrix is refreshed and appended to. Only the course is typed.
    ASSERT_TRUE(cat->cdsPuestos().locate(QStringLiteral("PU_CODIGO"), OleVariant(QStringLiteral("OPE"))));
    VelaClientDataSet &matriz = cat->cdsMatrizCurso();
    matriz.refrescar();
    matriz.append();
    matriz.field(QStringLiteral("CU_CODIGO")).setAsString(QStringLiteral("SOL01"));
    matriz.post();
    matriz.enviar();
    // "OPESN" is position OPE, then EN_OPCIONA = S and EN_LISTA = N, the values a new matrix row
    // has when nobody sets them.
    EXPECT_EQ(
        enServidor(QStringLiteral("SELECT PU_CODIGO || EN_OPCIONA || EN_LISTA FROM ENTRENA WHERE CU_CODIGO = "
                                  "'SOL01'")),
        QStringLiteral("OPESN"));

    // A session saved for the first time: the folio comes back and the cursor stands on it.
    const int folio = nuevaSesion(QStringLiteral("SOL01"), 10);
    VelaClientDataSet &sesion = dm->cdsSesion();
    EXPECT_GT(folio, 0);
    EXPECT_EQ(sesion.changeCount(), 0);
    // A newly built CapacitacionRecursos already knows the folio, so the state is reached through
    // dm and does not live in one particular object. Tests can therefore use a temporary for a
    // single call.
    EXPECT_EQ(CapacitacionRecursos(*dm).estado().folioSesion, folio);
    EXPECT_EQ(sesion.field(QStringLiteral("SE_HORAS")).asFloat(), 10.0);
    EXPECT_EQ(cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM SESION WHERE SE_FOLIO = %1").arg(folio)),
              1);

    // The operators are offered; the first took the mandatory course and is asked about the
    // recommended one, the second lacks the mandatory one and is refused.
    const int conCurso = operadores[0];
    // SE_FOLIO 0 marks a course taken outside any session. With SEG01 the first operator meets the
    // mandatory prerequisite but still lacks the recommended PRI01, which leads to the question
    // and not to the refusal.
    demo().exec(QStringLiteral("INSERT INTO KARCURSO (CB_CODIGO, CU_CODIGO, KC_FEC_TOM, KC_HORAS, KC_EVALUA, "
                               "SE_FOLIO) VALUES (%1, 'SEG01', '2027-01-10', 12.5, 90, 0)")
                    .arg(conCurso));
    CapacitacionRecursos cap(*dm);
    VelaParams mostrar;
    // 0 asks for the employees whose position has the course programmed. The matrix entry for OPE
    // made above is what brings in every operator and nobody else.
    mostrar.addInteger(QStringLiteral("MOSTRAR"), 0);
    cap.mostrarEmpleadosAInscribir(mostrar);
    EXPECT_EQ(dm->cdsInscribirAlumnos().recordCount(), operadores.size());
    {
        // The script must exist before agregarAlumnos runs, and it answers in the order of the
        // boxes: Yes to the question about the first operator, OK to the refusal of the second.
        DialogScript boxes;
        boxes.answer({mrYes, mrOk});
        cap.agregarAlumnos(false);
        // Two boxes for at least three candidates: the refusal of the second ends the pass, and
        // the third is never examined.
        ASSERT_EQ(boxes.shown().size(), 2u);
        EXPECT_EQ(boxes.shown()[0].titulo, QString::fromUtf8("Confirmación"));
        EXPECT_EQ(boxes.shown()[0].mensaje,
                  QString::fromUtf8("Se recomienda haber tomado los siguientes cursos: \r\nPRI01: Primeros "
                                    "auxilios\r\n\r\n\r\n¿ Desea inscribir al empleado ?"));
        EXPECT_EQ(
            boxes.shown()[1].mensaje,
            QString::fromUtf8("Es necesario tomar primero los cursos requeridos: \r\n\r\nSEG01= STPS-001 : "
                              "Seguridad e higiene industrial\r\n"));
    }
    VelaClientDataSet &inscritos = dm->cdsInscritos();
    EXPECT_EQ(recursosRenglones(inscritos, {QStringLiteral("CB_CODIGO")}),
              QStringList{QString::number(conCurso)});
    // Until this call the enrolment is a pending change of the client. The server counts the
    // enrolled when it saves them, which is why SE_INSCRITO is read only afterwards.
    inscritos.enviar();
    EXPECT_EQ(cuentaServidor(QStringLiteral("SELECT SE_INSCRITO FROM SESION WHERE SE_FOLIO = %1").arg(folio)),
              1);
    // The session's row on the client takes the new count without becoming a pending change. If
    // changeCount rose here, the session would look edited although the user had not touched it.
    EXPECT_EQ(sesion.field(QStringLiteral("SE_INSCRITO")).asInteger(), 1);
    EXPECT_EQ(sesion.changeCount(), 0);

    // A reservation of the session, and its attendance taken.
    cap.obtieneReservasSesion(folio);
    VelaClientDataSet &reserva = dm->cdsReserva();
    reserva.append();
    reserva.field(QStringLiteral("RV_ORDEN")).setAsString(QStringLiteral("SOL-A"));
    reserva.field(QStringLiteral("AL_CODIGO")).setAsString(QStringLiteral("A01"));
    reserva.field(QStringLiteral("RV_FEC_INI")).setAsDateTime(DateTime::encodeDate(2027, 7, 5));
    reserva.field(QStringLiteral("RV_HOR_INI")).setAsString(QStringLiteral("0800"));
    reserva.field(QStringLiteral("RV_HOR_FIN")).setAsString(QStringLiteral("1000"));
    reserva.post();
    reserva.enviar();
    // RV_FOLIO is never typed, so it can be read only after enviar has brought back the number
    // given on saving.
    const int folioReserva = reserva.field(QStringLiteral("RV_FOLIO")).asInteger();
    EXPECT_GT(folioReserva, 2);
    {
        DialogScript boxes;
        boxes.answer(mrOk);
        // The list is filled from the employees enrolled in the session, so the enrolment has to
        // be on the server already. One enrolled employee gives one row and the "1" in the
        // message.
        cap.getListaAsistencia(folioReserva, true);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].mensaje,
                  QString::fromUtf8("Se agregaron 1 empleado(s) inscrito(s) a la lista"));
    }
    VelaClientDataSet &lista = dm->cdsListaAsistencia();
    ASSERT_EQ(lista.recordCount(), 1);
    lista.edit();
    // The attendance has to be marked and sent before the approved list is asked for: the perfect
    // attendance requested there is judged on the saved rows.
    lista.field(QStringLiteral("CS_ASISTIO")).setAsString(QStringLiteral("S"));
    lista.post();
    lista.enviar();
    EXPECT_EQ(lista.changeCount(), 0);

    // The approved list proposed from the enrolment with perfect attendance writes the history.
    cap.estado().dialogoAprobados = [](VelaParams &p) {
        p.addBoolean(QStringLiteral("ValidarAsis"), true);
        p.addBoolean(QStringLiteral("AsisPerfecta"), true);
        p.addInteger(QStringLiteral("AsisSesiones"), 0);
        p.addBoolean(QStringLiteral("ValidarEval"), false);
        return true;
    };
    VelaClientDataSet &aprobados = dm->cdsAprobados();
    aprobados.refrescar();
    // recursosRenglones gives one text per row, with the fields as displayed and joined by "|",
    // hence 10.00 for ten hours. The list holds a proposal at this point; nothing is in the
    // history until it is sent.
    EXPECT_EQ(recursosRenglones(aprobados, {QStringLiteral("CB_CODIGO"), QStringLiteral("CU_CODIGO"),
                                            QStringLiteral("KC_HORAS")}),
              QStringList{QStringLiteral("%1|SOL01|10.00").arg(conCurso)});
    aprobados.enviar();
    EXPECT_EQ(aprobados.changeCount(), 0);
    // The condition on the session's folio matters: this employee also has the SEG01 row inserted
    // above, with folio 0, and that one must not be counted.
    EXPECT_EQ(
        cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM KARCURSO WHERE SE_FOLIO = %1 AND CB_CODIGO = %2")
                           .arg(folio)
                           .arg(conCurso)),
        1);
    EXPECT_EQ(cuentaServidor(QStringLiteral("SELECT SE_APROBADO FROM SESION WHERE SE_FOLIO = %1").arg(folio)),
              1);
    // The approved counter follows the same rule as the enrolled one: the client's row shows the
    // server's value and stays without pending changes.
    EXPECT_EQ(sesion.field(QStringLiteral("SE_APROBADO")).asInteger(), 1);
    EXPECT_EQ(sesion.changeCount(), 0);
}

// The counters are the server's: a client that sends others gets them corrected on the next
// enrolment save.
TEST_F(CapacitacionTest, contadoresDeLaSesionLosLlevaElServidor)
{
    // Nobody is enrolled in this new session, so the 40 sent below must be stored as 0, already on
    // the save of the session itself.
    const int folio = nuevaSesion(QStringLiteral("PRI01"), 5);
    VelaClientDataSet &sesion = dm->cdsSesion();
    sesion.edit();
    sesion.field(QStringLiteral("SE_INSCRITO")).setAsInteger(40);
    sesion.post();
    sesion.enviar();
    EXPECT_EQ(cuentaServidor(QStringLiteral("SELECT SE_INSCRITO FROM SESION WHERE SE_FOLIO = %1").arg(folio)),
              0);
}

// What decides is SE_FOLIO: a history row with a session's folio belongs to that session and
// cannot be deleted from here, while a row with folio 0 was entered by itself and can.
TEST_F(CapacitacionTest, unCursoDeUnaSesionNoSeBorraDelHistorial)
{
    ASSERT_FALSE(operadores.isEmpty());
    // The history is read for this employee, so it has to be set before the refresh.
    empleado = operadores[0];
    // QString::arg replaces every %1 at once, so one argument serves both rows: SEG01 under
    // session 1, PRI01 under folio 0.
    demo().exec(QStringLiteral("INSERT INTO KARCURSO (CB_CODIGO, CU_CODIGO, KC_FEC_TOM, KC_HORAS, KC_EVALUA, "
                               "SE_FOLIO) VALUES (%1, 'SEG01', '2027-06-10', 12.5, 85, 1), (%1, 'PRI01', "
                               "'2027-02-01', 8, 80, 0)")
                    .arg(empleado));
    VelaClientDataSet &historia = dm->cdsHisCursos();
    historia.refrescar();
    CapacitacionRecursos cap(*dm);
    // Both the check and the deletion work on the current row. Without a successful locate they
    // would judge some other course, so a miss ends the test.
    ASSERT_TRUE(historia.locate(QStringLiteral("CU_CODIGO"), OleVariant(QStringLiteral("SEG01"))));
    EXPECT_FALSE(cap.checaFolioSesion());
    // The deletion makes the check on its own, without the caller having asked checaFolioSesion
    // first. It throws before touching the row, so no change is left pending.
    EXPECT_THROW(historia.deleteRecord(), DataSetError);
    EXPECT_EQ(historia.changeCount(), 0);
    ASSERT_TRUE(historia.locate(QStringLiteral("CU_CODIGO"), OleVariant(QStringLiteral("PRI01"))));
    EXPECT_TRUE(cap.checaFolioSesion());
    historia.deleteRecord();
    historia.enviar();
    // One row left: PRI01 was deleted and SEG01, which belongs to a session, is still there.
    EXPECT_EQ(
        cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM KARCURSO WHERE CB_CODIGO = %1").arg(empleado)),
        1);
}

TEST_F(CapacitacionTest, textosDelComboDeReservaciones)
{
    CapacitacionRecursos cap(*dm);
    const int folio = nuevaSesion(QStringLiteral("PRI01"), 5);
    cap.obtieneReservasSesion(folio);
    VelaClientDataSet &reserva = dm->cdsReserva();
    // Both reservations start on 5 August. Ending on day 5 gives the short text with a single
    // date; ending on day 7 gives the form "del ... al ...".
    const struct
    {
        const char *orden;
        int diaFin;
    } casos[] = {{"R-UNO", 5}, {"R-TRES", 7}};
    for (const auto &c : casos) {
        reserva.append();
        reserva.field(QStringLiteral("RV_ORDEN")).setAsString(QLatin1String(c.orden));
        reserva.field(QStringLiteral("AL_CODIGO")).setAsString(QStringLiteral("A01"));
        reserva.field(QStringLiteral("RV_FEC_INI")).setAsDateTime(DateTime::encodeDate(2027, 8, 5));
        reserva.field(QStringLiteral("RV_FEC_FIN")).setAsDateTime(DateTime::encodeDate(2027, 8, c.diaFin));
        reserva.field(QStringLiteral("RV_HOR_INI")).setAsString(QStringLiteral("0800"));
        reserva.field(QStringLiteral("RV_HOR_FIN")).setAsString(QStringLiteral("1000"));
        reserva.post();
        reserva.enviar();
    }
    QStringList textos;
    // Each entry pairs the text shown with the reservation's folio. A folio of 0 would mean an
    // entry that leads to no saved reservation.
    for (const auto &[texto, rv] : cap.llenaReservaCombo()) {
        EXPECT_GT(rv, 0);
        textos.append(texto);
    }
    // The hours typed as "0800" and "1000" are shown with a colon. The entries come in the order
    // in which they were saved, not sorted by reference, which would put R-TRES first.
    EXPECT_EQ(textos,
              (QStringList{QString::fromUtf8("R-UNO = Sala de juntas norte  05/Ago/27, de 08:00 a 10:00"),
                           QString::fromUtf8("R-TRES = Sala de juntas norte  del 05/Ago/27 al 07/Ago/27, de "
                                             "08:00 a 10:00")}));
    // The two overlap in the same room: the stand-in flags both.
    cap.obtieneReservasSesion(folio);
    for (reserva.first(); !reserva.eof(); reserva.next()) {
        EXPECT_GT(reserva.field(QStringLiteral("CONFLICTO")).asInteger(), 0);
    }
}

// Deleting a reservation with attendance takes two confirmations, the usual one and a second one
// about the list. Declining the second must leave everything as it was.
TEST_F(CapacitacionTest, unaReservacionConAsistenciaSeBorraSoloConfirmada)
{
    CapacitacionRecursos cap(*dm);
    cap.obtieneReservasSesion(1);
    VelaClientDataSet &reserva = dm->cdsReserva();
    ASSERT_TRUE(reserva.locate(QStringLiteral("RV_FOLIO"), OleVariant(1)));
    EXPECT_GT(reserva.field(QStringLiteral("ASISTENCIA")).asInteger(), 0);
    // The field holds a number but is displayed as a yes or no, so code that compares has to use
    // asInteger and not the text.
    EXPECT_EQ(reserva.field(QStringLiteral("ASISTENCIA")).displayText(), QString::fromUtf8("Sí"));
    {
        DialogScript boxes;
        // OK accepts the general confirmation and No declines the one about the attendance list,
        // in that order.
        boxes.answer({mrOk, mrNo});
        reserva.borrar();
        ASSERT_EQ(boxes.shown().size(), 2u);
        EXPECT_EQ(boxes.shown()[1].mensaje,
                  QString::fromUtf8(" La reservación seleccionada cuenta con lista de "
                                    "asistencia \r\n¿ Desea borrar la reservación ?"));
        // No is the default button, so pressing Enter without reading does not delete the
        // attendance.
        EXPECT_EQ(boxes.shown()[1].defaultBoton, MsgDlgBtn::mbNo);
    }
    EXPECT_EQ(cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM RESERVA WHERE RV_FOLIO = 1")), 1);
    {
        DialogScript boxes;
        // The refusal left the cursor on the same reservation, so borrar can be repeated without a
        // new locate.
        boxes.answer({mrOk, mrYes});
        reserva.borrar();
    }
    EXPECT_EQ(cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM RESERVA WHERE RV_FOLIO = 1")), 0);
    // The attendance rows go with their reservation; none may remain under a folio that no longer
    // exists.
    EXPECT_EQ(cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM CUR_ASIS WHERE RV_FOLIO = 1")), 0);
}

// The candidate list follows the choice of "Mostrar" and the employee filter of the request; a filter
// the server cannot read is refused with nothing read, and the list shown stays.
TEST_F(CapacitacionTest, candidatosPorMostrarYFiltroDeEmpleados)
{
    // With four or more operators, the three whom the demo enrolled are a true part of the list,
    // so the check for choice 1 cannot pass by returning everybody.
    ASSERT_GE(operadores.size(), 4);
    // The demo's first session (course SEG01) enrolled the first three operators and approved
    // nobody: for a new session of the course they failed it.
    nuevaSesion(QStringLiteral("SEG01"), 20);
    // candidatos returns the employee numbers as text, so the expected numbers are turned into
    // text in the same order for a direct comparison.
    const auto numeros = [](const QList<int> &l) {
        QStringList t;
        for (const int n : l) {
            t << QString::number(n);
        }
        return t;
    };
    // Choice 1 offers those who took the course and were not approved.
    EXPECT_EQ(candidatos(1, QString()), numeros(operadores.mid(0, 3)));
    // Programmed: the operators' and the warehouse's positions hold SEG01.
    EXPECT_EQ(candidatos(0, QString()).size(), operadores.size() + almacen.size());
    const QList<int> tres = activos(3);
    // Each case narrows choice 2 by a different part of the request: the range, the condition or
    // the formula. A bare "@" is a list with no numbers and filters nothing, so it must equal the
    // request without any filter. In the formula case the list gives three employees and
    // "CB_CODIGO <> tres[1]" removes the middle one, leaving the first and the third.
    struct
    {
        const char *caso;
        QString rango;
        QString condicion;
        QString filtro;
        QStringList esperados;
    } casos[] = {
        {"lista", lista(tres), {}, {}, numeros(tres)},
        {"lista vacía", QStringLiteral("@"), {}, {}, candidatos(2, QString())},
        {"rango",
         QStringLiteral("(COLABORA.CB_CODIGO >= %1) AND (COLABORA.CB_CODIGO <= %2)")
             .arg(tres[0])
             .arg(tres[1]),
         {},
         {},
         numeros(tres.mid(0, 2))},
        {"condición", QString(), QStringLiteral("CB_PUESTO = 'OPE'"), {}, numeros(operadores)},
        {"fórmula",
         lista(tres),
         {},
         QStringLiteral("CB_CODIGO <> %1").arg(tres[1]),
         QStringList{QString::number(tres[0]), QString::number(tres[2])}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(candidatos(2, c.rango, c.condicion, c.filtro), c.esperados);
    }
    // Three known rows are left in the data set, so that the refused requests below have something
    // to preserve.
    const QStringList antes = candidatos(2, lista(tres));
    // Three texts that must be refused: a list with an unclosed quote, a condition with an
    // unclosed quote, and a condition followed by a second statement.
    for (const auto &[rango, condicion] :
         {std::pair{QStringLiteral("@(COLABORA.CB_CODIGO in ( 1,'2 ))"), QString()},
          std::pair{QString(), QStringLiteral("CB_PUESTO = 'OPE")},
          std::pair{QString(), QStringLiteral("CB_PUESTO = 'OPE'; DELETE FROM INSCRITO")}}) {
        SCOPED_TRACE(qPrintable(rango + condicion));
        EXPECT_THROW(candidatos(2, rango, condicion), Error);
        // The rows are compared after each refusal: the data set must not be emptied before the
        // new request has succeeded.
        EXPECT_EQ(recursosRenglones(dm->cdsInscribirAlumnos(), {QStringLiteral("CB_CODIGO")}), antes);
    }
    // The enrolments are still there, so the DELETE in the last condition was not executed.
    EXPECT_GT(cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM INSCRITO")), 0);
}

// A list of candidates is checked against one read of the prerequisites: adding ten costs the same
// server calls as adding two, and no employee is looked up one by one.
TEST_F(CapacitacionTest, agregarCandidatosCuestaLlamadasFijas)
{
    // MON01 now has a recommended prerequisite besides the mandatory SEG01, so the single read
    // must serve both kinds of check.
    sqlExec(demo(), QStringLiteral("INSERT INTO CUR_PRE (CU_CODIGO, CP_CURSO, CP_OPCIONA) VALUES ('MON01', "
                                   "'PRI01', 'S')"));
    const QList<int> empleados = activos(10);
    ASSERT_EQ(empleados.size(), 10);
    // All ten get both courses. One employee lacking either would open a box, and lacking SEG01
    // would also stop the list and spoil the comparison.
    tomaron(empleados, "SEG01");
    tomaron(empleados, "PRI01");
    int lecturasPrerequisitos = 0;
    VelaClientDataSet &pre = cat->cdsPrerequisitosCurso();
    // Counts the reads and still performs them: the capture copies the previous handler before the
    // assignment replaces it, and the new one calls that copy. Without the call no prerequisite
    // would be loaded and the checks would have nothing to work on.
    pre.alAdquirirDatos = [&lecturasPrerequisitos, original = pre.alAdquirirDatos](VelaClientDataSet &d) {
        ++lecturasPrerequisitos;
        original(d);
    };
    // Measures one addition on a session of its own, so that the ten employees of the second run
    // do not meet the two enrolled in the first. It uses EXPECT throughout, since the ASSERT
    // macros return without a value and cannot be used in a lambda that returns a number.
    const auto corrida = [&](const QList<int> &lista) {
        nuevaSesion(QStringLiteral("MON01"), 50);
        CapacitacionRecursos cap(*dm);
        dm->cdsInscritos().refrescar();
        // The qualified name is needed because the parameter lista hides the fixture's function of
        // the same name.
        candidatos(2, CapacitacionTest::lista(lista));
        // The counters are reset only after the session and the candidates are loaded, so that the
        // cost of preparing them is not charged to the addition.
        lecturasPrerequisitos = 0;
        busquedasEmpleado = 0;
        const int antes = llamadasRecursos.load();
        // No answer is queued because no box is expected; the script is there to record one if it
        // appears.
        DialogScript boxes;
        cap.agregarAlumnos(false);
        EXPECT_TRUE(boxes.shown().empty());
        EXPECT_EQ(dm->cdsInscritos().recordCount(), lista.size());
        EXPECT_EQ(lecturasPrerequisitos, 1);
        EXPECT_EQ(busquedasEmpleado, 0);
        return llamadasRecursos.load() - antes;
    };
    const int dos = corrida(empleados.mid(0, 2));
    const int diez = corrida(empleados);
    EXPECT_EQ(diez, dos);
    // The fixed cost is zero calls on this counter. The single read of the prerequisites goes
    // through the catalogue's data set and is counted apart in lecturasPrerequisitos.
    EXPECT_EQ(diez, 0);
    // Every row has its employee's name even though busquedasEmpleado stayed at 0, so the names
    // did not cost a lookup for each employee.
    const QStringList nombres = recursosRenglones(dm->cdsInscritos(), {QStringLiteral("PRETTYNAME")});
    EXPECT_FALSE(nombres.contains(QString()));
    // Every added row takes the group, status, date and hour of enrolment that a row typed in
    // takes, and the user.
    VelaClientDataSet &inscritos = dm->cdsInscritos();
    const QStringList agregadas = recursosRenglones(
        inscritos, {QStringLiteral("SE_FOLIO"), QStringLiteral("IC_STATUS"), QStringLiteral("IC_FEC_INS"),
                    QStringLiteral("IC_HOR_INS"), QStringLiteral("US_CODIGO")});
    // A row opened by hand serves as the model. It is never posted, and its user is therefore
    // taken from the context, with 0 when the context has no function for it.
    inscritos.append();
    const QString escrita =
        QStringList{inscritos.field(QStringLiteral("SE_FOLIO")).displayText(),
                    inscritos.field(QStringLiteral("IC_STATUS")).displayText(),
                    inscritos.field(QStringLiteral("IC_FEC_INS")).displayText(),
                    inscritos.field(QStringLiteral("IC_HOR_INS")).displayText(),
                    QString::number(dm->contexto().usuario ? dm->contexto().usuario() : 0)}
            .join(u'|');
    // The model row has no employee and has to be discarded before sending; otherwise it would be
    // an eleventh row that cannot be posted.
    inscritos.cancel();
    EXPECT_EQ(agregadas, QStringList(10, escrita));
    dm->cdsInscritos().enviar();
    EXPECT_EQ(dm->cdsSesion().field(QStringLiteral("SE_INSCRITO")).asInteger(), 10);
}

// A candidate refused by a check stops the addition there: the employees before it stay, no row
// is left open without an employee, and a row without one is never posted.
TEST_F(CapacitacionTest, unCandidatoRechazadoDetieneLaListaSinDejarRenglon)
{
    const QList<int> empleados = activos(4);
    ASSERT_EQ(empleados.size(), 4);
    // MON01 requires SEG01: the third candidate lacks it.
    QList<int> conCurso = empleados;
    // Index 2 is the third employee. The first, second and fourth keep the course, so if the
    // fourth is missing from the result it is because the pass stopped and not because of a check
    // on that employee.
    conCurso.removeAt(2);
    // The demo's own history is cleared first, since the third employee might have SEG01 there and
    // would then be accepted.
    sqlExec(demo(), QStringLiteral("DELETE FROM KARCURSO WHERE CU_CODIGO = 'SEG01'"));
    tomaron(conCurso, "SEG01");
    // Three places for four candidates: enough room for the refusal to come from the prerequisite,
    // and one too few for the limit checked later.
    const int folio = nuevaSesion(QStringLiteral("MON01"), 3);
    CapacitacionRecursos cap(*dm);
    VelaClientDataSet &inscritos = dm->cdsInscritos();
    inscritos.refrescar();
    candidatos(2, lista(empleados));
    {
        DialogScript boxes;
        boxes.answer(mrOk);
        cap.agregarAlumnos(false);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_TRUE(boxes.shown()[0].mensaje.startsWith(QStringLiteral("Es necesario tomar primero")));
    }
    // Browse means that the row being prepared for the refused employee was closed, so the user
    // can go on or save at once.
    EXPECT_EQ(inscritos.state(), DataSetState::Browse);
    EXPECT_EQ(recursosRenglones(inscritos, {QStringLiteral("CB_CODIGO")}),
              (QStringList{QString::number(empleados[0]), QString::number(empleados[1])}));
    // The capacity limit: the group takes three, the fourth is left out.
    sqlExec(demo(), QStringLiteral("DELETE FROM CUR_PRE WHERE CU_CODIGO = 'MON01'"));
    // MON01 has no prerequisites any more, so only the number of places can cut the list: four
    // candidates, three rows, and the fourth is left out.
    cap.agregarAlumnos(true);
    EXPECT_EQ(inscritos.recordCount(), 3);
    // A row appended by hand and left without an employee is refused, not sent.
    inscritos.append();
    EXPECT_THROW(inscritos.post(), DataSetError);
    // A refused post leaves the row open. It has to be cancelled before the list is sent.
    inscritos.cancel();
    inscritos.enviar();
    // The rows and the session's counter are checked separately: both must say 3, with neither the
    // employee left out nor the blank row among them.
    EXPECT_EQ(cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM INSCRITO WHERE SE_FOLIO = %1").arg(folio)),
              3);
    EXPECT_EQ(cuentaServidor(QStringLiteral("SELECT SE_INSCRITO FROM SESION WHERE SE_FOLIO = %1").arg(folio)),
              3);
}

// The due date is the certification date plus the days of renewal, counted as calendar days. From
// 10 January 2024, 365 days lead to 9 January 2025 and not to the 10th, because 2024 has a 29
// February. Zero days means that it never falls due, and the text is empty.
TEST(CapacitacionCertificaciones, vencimientoPorDiasDeRenovacion)
{
    const struct
    {
        int dias;
        const char *texto;
    } casos[] = {{365, "09/Ene/25"}, {0, ""}, {30, "09/Feb/24"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.dias);
        EXPECT_EQ(CapacitacionRecursos::vencimiento(DateTime::encodeDate(2024, 1, 10), c.dias),
                  QString::fromUtf8(c.texto));
    }
}

// A minimum of 0 sets no condition, so Eval1 disappears from the filter, while Eval2 and EvalFin
// are joined with AND. The number must be written with a point, as 70.5, because a decimal comma
// would change the meaning of the expression.
TEST(CapacitacionEvaluaciones, filtroConPuntoDecimal)
{
    VelaParams p;
    p.addFloat(QStringLiteral("Eval1"), 0);
    p.addFloat(QStringLiteral("Eval2"), 70.5);
    p.addFloat(QStringLiteral("EvalFin"), 80);
    EXPECT_EQ(CapacitacionRecursos::filtroEvaluaciones(p),
              QStringLiteral("IC_EVA_2 >= 70.5 AND IC_EVA_FIN >= 80"));
    // With no parameters at all the filter is empty text, which leaves the list whole.
    EXPECT_EQ(CapacitacionRecursos::filtroEvaluaciones(VelaParams()), QString());
}

TEST_F(CapacitacionTest, certificacionesDelEmpleado)
{
    ASSERT_FALSE(almacen.isEmpty());
    // Chosen before the grid is opened, because its rows belong to this employee; the message
    // about the duplicate below carries this number.
    empleado = almacen[0];
    // The codes typed in the grid are checked against this catalogue, including whether they are
    // active, so it has to be loaded first.
    cat->cdsCertificaciones().conectar();
    CapacitacionRecursos cap(*dm);
    cap.editarGridEmpCertific();
    VelaClientDataSet &grid = dm->cdsGridEmpCertific();
    grid.conectar();
    // Codes not in the catalogue and inactive ones are refused; the row keeps what was typed.
    const struct
    {
        const char *codigo;
        const char *mensaje;
    } rechazos[] = {{"XYZ", "No existe el código de la certificación: XYZ"},
                    {"ISO", "No está activo el código de la certificación : ISO"},
                    {"", "Código de certificación no puede quedar vacío"}};
    grid.append();
    for (const auto &r : rechazos) {
        SCOPED_TRACE(r.codigo);
        // The refusal comes from assigning the field and not from the post, so the user learns of
        // it while still on the cell. ADD_FAILURE is reached only if the code was accepted.
        try {
            grid.field(QStringLiteral("CI_CODIGO")).setAsString(QLatin1String(r.codigo));
            ADD_FAILURE() << "aceptado";
        } catch (const DataSetError &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(r.mensaje));
        }
        // The row must remain in insertion after each refusal; the next code is typed in the same
        // row.
        EXPECT_EQ(grid.state(), DataSetState::Insert);
    }
    // Lower case is accepted and stored as the catalogue writes it: "mont" becomes "MONT".
    grid.field(QStringLiteral("CI_CODIGO")).setAsString(QStringLiteral("mont"));
    EXPECT_EQ(grid.field(QStringLiteral("CI_CODIGO")).asString(), QStringLiteral("MONT"));
    // The date is taken from the certification that the demo already has for this employee, so
    // that the new row repeats employee, code and date exactly.
    const QString fechaDemo = enServidor(
        QStringLiteral("SELECT KI_FEC_CER FROM KAR_CERT WHERE CB_CODIGO = %1 AND CI_CODIGO = 'MONT'")
            .arg(empleado));
    const QDate fecha = QDate::fromString(fechaDemo, Qt::ISODate);
    ASSERT_TRUE(fecha.isValid());
    grid.field(QStringLiteral("KI_FEC_CER")).setAsDateTime(DateTime::fromQDate(fecha));
    // 30 differs from the 365 that MONT gets in the global grid, so finding 30 in the next row
    // shows that it was carried over from this one.
    grid.field(QStringLiteral("KI_RENOVAR")).setAsInteger(30);
    grid.post();
    {
        DialogScript boxes;
        boxes.answer(mrOk);
        // The post accepts the duplicate, since the client does not know the saved rows; the
        // server refuses it on sending, and the message names the employee, the code and the date.
        grid.enviar();
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].mensaje,
                  QString::fromUtf8("La certificación ya fué registrada.\r\nEmpleado: %1\r\nCódigo de "
                                    "certificación: MONT\r\nFecha: %2")
                      .arg(empleado)
                      .arg(formatDateTime(QStringLiteral("dd/mmm/yy"), DateTime::fromQDate(fecha))));
    }
    // The refused row stays pending, so the user can correct it and send again without typing it
    // anew.
    EXPECT_GT(grid.changeCount(), 0);
    // The next row starts with the values of the row posted last.
    grid.append();
    EXPECT_EQ(grid.field(QStringLiteral("KI_RENOVAR")).asInteger(), 30);
    grid.cancel();
}

TEST_F(CapacitacionTest, laRejillaGlobalSeLlenaConLosEmpleadosQueDebenCertificarse)
{
    ASSERT_FALSE(almacen.isEmpty());
    CapacitacionRecursos cap(*dm);
    // The grid has to be opened before it is filled: the programmed employees are added to the
    // rows it holds.
    cap.editarGridGlobalCertific();
    cap.agregarCertificacionesProgramadas(QStringLiteral("MONT"));
    VelaClientDataSet &grid = dm->cdsGridGlobalCertific();
    // Every active warehouse employee is due by 01/07/2027: the one certified a year before the
    // demo's July renews after 365 days, the others were never certified.
    QStringList esperados;
    // The expected rows follow the order of almacen, so the order of the grid is checked too. Each
    // one is proposed as approved, with a renewal of 365 days.
    for (const int e : std::as_const(almacen)) {
        esperados.append(QString::fromUtf8("%1|MONT|Sí|365").arg(e));
    }
    EXPECT_EQ(recursosRenglones(grid, {QStringLiteral("CB_CODIGO"), QStringLiteral("CI_CODIGO"),
                                       QStringLiteral("KI_APROBO"), QStringLiteral("KI_RENOVAR")}),
              esperados);
    grid.enviar();
    EXPECT_EQ(grid.changeCount(), 0);
    // One more than the employees: the certification from the year before is kept beside its
    // renewal and not replaced by it.
    EXPECT_EQ(cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM KAR_CERT WHERE CI_CODIGO = 'MONT'")),
              almacen.size() + 1);
}

// Every check of the catalogue and employee data sets, with its text; the row stays in its
// state with the user's input.
TEST_F(CapacitacionTest, chequeosConSuTexto)
{
    // Connected once for the whole table; the first case appends to it directly.
    cat->cdsCursos().conectar();
    // Each case prepares a row that breaks one rule, names the data set to post and gives the
    // exact text expected. The cases share the data sets and are not independent: "sesión fechas"
    // uses the list opened by "sesión sin curso", and "reservación sin aula" the reservations
    // loaded by the case before it. Keep their order, or repeat the loading when moving one.
    const struct
    {
        const char *caso;
        std::function<void()> prepara;
        ClientDataSet *ds;
        const char *mensaje;
    } casos[] = {
        {"curso vacío",
         [&] {
             cat->cdsCursos().append();
             // The name is filled so that the code is what the row lacks.
             cat->cdsCursos().field(QStringLiteral("CU_NOMBRE")).setAsString(QStringLiteral("Nuevo"));
         },
         &cat->cdsCursos(), "El Código No Puede Quedar Vacío"},
        {"prerequisito propio",
         [&] {
             // The course being edited and the prerequisite typed are both SEG01, the shortest
             // possible cycle, which is caught on the client before anything is sent.
             estadoCapacitacion(*cat).prerequisitosCurso = QStringLiteral("SEG01");
             cat->cdsPrerequisitosCurso().refrescar();
             cat->cdsPrerequisitosCurso().append();
             cat->cdsPrerequisitosCurso()
                 .field(QStringLiteral("CP_CURSO"))
                 .setAsString(QStringLiteral("SEG01"));
         },
         &cat->cdsPrerequisitosCurso(), "Un curso no puede ser prerequisito de el mismo"},
        {"certificación renovación negativa",
         [&] {
             cat->cdsCertificaciones().conectar();
             cat->cdsCertificaciones().append();
             cat->cdsCertificaciones().field(QStringLiteral("CI_CODIGO")).setAsString(QStringLiteral("NEG"));
             cat->cdsCertificaciones()
                 .field(QStringLiteral("CI_NOMBRE"))
                 .setAsString(QStringLiteral("Negativa"));
             cat->cdsCertificaciones().field(QStringLiteral("CI_RENOVAR")).setAsInteger(-1);
         },
         &cat->cdsCertificaciones(), "La renovación de la certificación debe ser Mayor o igual a Cero(0)"},
        {"sesión sin curso",
         [&] {
             CapacitacionRecursos(*dm).obtieneSesiones();
             dm->cdsSesion().append();
         },
         &dm->cdsSesion(), " El código del curso no puede quedar vacío "},
        {"sesión fechas",
         [&] {
             dm->cdsSesion().append();
             dm->cdsSesion().field(QStringLiteral("CU_CODIGO")).setAsString(QStringLiteral("PRI01"));
             // Only the end is typed. The start that a new session proposes is later than 1
             // January 2027, so the two dates are in the wrong order.
             dm->cdsSesion()
                 .field(QStringLiteral("SE_FEC_FIN"))
                 .setAsDateTime(DateTime::encodeDate(2027, 1, 1));
         },
         &dm->cdsSesion(), "La fecha de inicio debe ser menor o igual a la fecha de terminación"},
        {"reservación sin referencia",
         [&] {
             CapacitacionRecursos(*dm).obtieneReservasSesion(1);
             dm->cdsReserva().append();
             dm->cdsReserva().field(QStringLiteral("AL_CODIGO")).setAsString(QStringLiteral("A01"));
         },
         &dm->cdsReserva(), "La referencia de la reservación no puede quedar vacía"},
        {"reservación sin aula",
         [&] {
             dm->cdsReserva().append();
             // With the reference given, the check of the previous case is satisfied and the one
             // for the room can be reached.
             dm->cdsReserva().field(QStringLiteral("RV_ORDEN")).setAsString(QStringLiteral("X"));
         },
         &dm->cdsReserva(), "El aula de la reservación no puede quedar vacía"},
        {"revisión vacía",
         [&] {
             CapacitacionCatalogos::getCursosRevision(*cat, QStringLiteral("SEG01"));
             cat->cdsHistRev().append();
         },
         &cat->cdsHistRev(), "La Revisión No Puede Quedar Vacía"},
        {"sesión del catálogo fechas",
         [&] {
             // Closes any row still open in the courses before moving on to the sessions.
             cat->cdsCursos().cancel();
             cat->cdsSesiones().refrescar();
             cat->cdsSesiones().append();
             cat->cdsSesiones()
                 .field(QStringLiteral("SE_FEC_FIN"))
                 .setAsDateTime(DateTime::encodeDate(2027, 1, 1));
         },
         &cat->cdsSesiones(), "La Fecha De Inicio Debe Der Menor o Igual A La Fecha De Terminación"},
        {"registro de la sesión sin empleado",
         [&] {
             cat->cdsSesiones().cancel();
             // Inside a lambda, a failed ASSERT leaves only the lambda: the loop would still go on
             // to post this case.
             ASSERT_TRUE(cat->cdsSesiones().locate(QStringLiteral("SE_FOLIO"), OleVariant(1)));
             CapacitacionCatalogos::conectaHisCursos(*cat, 1);
             cat->cdsHisCursos().append();
         },
         &cat->cdsHisCursos(), "Número de Empleado No Puede Quedar Vacío"},
        {"registro de la sesión sin horas",
         [&] {
             cat->cdsHisCursos().append();
             // value(0) gives 0 when the list is empty, where operator[] would go out of bounds;
             // this test does not check the size beforehand.
             cat->cdsHisCursos().field(QStringLiteral("CB_CODIGO")).setAsInteger(operadores.value(0));
             // The zero has to be written explicitly, since a new record starts with the hours of
             // its session.
             cat->cdsHisCursos().field(QStringLiteral("KC_HORAS")).setAsFloat(0);
         },
         &cat->cdsHisCursos(), "Las Horas Deben Ser Mayores A Cero"},
        {"historial fechas",
         [&] {
             cat->cdsSesiones().cancel();
             // The employee is set before the refresh, as the history is read for that employee.
             empleado = operadores.value(0);
             dm->cdsHisCursos().refrescar();
             dm->cdsHisCursos().append();
             dm->cdsHisCursos().field(QStringLiteral("CU_CODIGO")).setAsString(QStringLiteral("PRI01"));
             dm->cdsHisCursos()
                 .field(QStringLiteral("KC_FEC_FIN"))
                 .setAsDateTime(DateTime::encodeDate(2027, 1, 1));
         },
         &dm->cdsHisCursos(), "Fecha de Terminación debe ser Mayor o Igual a Inicio"},
        {"rejilla de cursos sin empleado",
         [&] {
             dm->cdsGridCursos().refrescar();
             dm->cdsGridCursos().append();
         },
         &dm->cdsGridCursos(), "Número de Empleado no Puede Quedar Vacío"},
        {"certificación del empleado sin código",
         [&] {
             dm->cdsKarCertificaciones().refrescar();
             dm->cdsKarCertificaciones().append();
         },
         &dm->cdsKarCertificaciones(), "El código de certificación no puede quedar vacío"},
        {"rejilla de certificaciones renovación negativa",
         [&] {
             cat->cdsCertificaciones().conectar();
             dm->cdsGridEmpCertific().refrescar();
             dm->cdsGridEmpCertific().append();
             dm->cdsGridEmpCertific().field(QStringLiteral("CI_CODIGO")).setAsString(QStringLiteral("MONT"));
             dm->cdsGridEmpCertific().field(QStringLiteral("KI_RENOVAR")).setAsInteger(-5);
         },
         &dm->cdsGridEmpCertific(), "La renovación de la certificación debe ser mayor o igual a cero(0)"},
        {"rejilla de certificaciones sin fecha",
         [&] {
             dm->cdsGridEmpCertific().append();
             dm->cdsGridEmpCertific().field(QStringLiteral("CI_CODIGO")).setAsString(QStringLiteral("MONT"));
             // A DateTime without a value clears the date, which a new row would otherwise not
             // lack.
             dm->cdsGridEmpCertific().field(QStringLiteral("KI_FEC_CER")).setAsDateTime(DateTime());
         },
         &dm->cdsGridEmpCertific(), "La fecha de la certificación no puede quedar vacía"},
        {"rejilla global sin empleado",
         [&] {
             dm->cdsGridGlobalCertific().refrescar();
             dm->cdsGridGlobalCertific().append();
             dm->cdsGridGlobalCertific()
                 .field(QStringLiteral("CI_CODIGO"))
                 .setAsString(QStringLiteral("MONT"));
         },
         &dm->cdsGridGlobalCertific(), "Código de empleado no puede quedar vacío"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        c.prepara();
        try {
            c.ds->post();
            ADD_FAILURE() << "aceptado";
        } catch (const DataSetError &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.mensaje));
        }
        // A refused post must not drop the row: it stays in insertion with what the user typed.
        EXPECT_EQ(c.ds->state(), DataSetState::Insert);
        // Leaves the data set free for the next case, which often appends to the same one.
        c.ds->cancel();
    }
    // A blank in a course code is refused as it is typed.
    cat->cdsCursos().cancel();
    cat->cdsCursos().append();
    // Here the exception comes from the assignment, without a post, so this check does not fit the
    // table above.
    try {
        cat->cdsCursos().field(QStringLiteral("CU_CODIGO")).setAsString(QStringLiteral("A B"));
        ADD_FAILURE() << "aceptado";
    } catch (const DataSetError &e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("Código De Curso No Puede Contener Espacios"));
    }
    cat->cdsCursos().cancel();
}

// The catalogue's revisions travel with their course: a new course whose code exists is refused
// and its revision with it, and the existing course keeps its own revisions.
TEST_F(CapacitacionTest, unCursoRechazadoRechazaSusRevisiones)
{
    VelaLookupDataSet &cursos = cat->cdsCursos();
    // The list is read before the other user's course is inserted, so the client cannot know that
    // NUE01 is taken and only the server can refuse it.
    cursos.conectar();
    // Another user saved a course of that code after this list was read.
    demo().exec(QStringLiteral("INSERT INTO CURSO (CU_CODIGO, CU_NOMBRE) VALUES ('NUE01', 'Ajeno')"));
    // The existing course has revision A1 and the new one brings R9, so that each can be
    // recognised on the server afterwards.
    demo().exec(QStringLiteral("INSERT INTO CUR_REV (CU_CODIGO, CH_REVISIO) VALUES ('NUE01', 'A1')"));
    cursos.append();
    cursos.field(QStringLiteral("CU_CODIGO")).setAsString(QStringLiteral("NUE01"));
    cursos.field(QStringLiteral("CU_NOMBRE")).setAsString(QStringLiteral("Otro"));
    cursos.field(QStringLiteral("CU_REVISIO")).setAsString(QStringLiteral("R9"));
    cursos.post();
    {
        DialogScript boxes;
        // Two answers are available, but the test requires only that some message was shown, not
        // how many.
        boxes.answer({mrOk, mrOk});
        cursos.enviar();
        ASSERT_FALSE(boxes.shown().empty());
    }
    // The rejected course is left in edition with its own values, ready for another code to be
    // typed.
    EXPECT_EQ(cursos.state(), DataSetState::Edit);
    EXPECT_EQ(cursos.field(QStringLiteral("CU_NOMBRE")).asString(), QStringLiteral("Otro"));
    // GROUP_CONCAT would show any added revision: "A1" alone proves that R9 was not saved under
    // the other user's course.
    EXPECT_EQ(
        enServidor(QStringLiteral("SELECT GROUP_CONCAT(CH_REVISIO) FROM CUR_REV WHERE CU_CODIGO = 'NUE01'")),
        QStringLiteral("A1"));
    // The revision R9 is still pending on the client, so a later attempt can send it along with
    // the corrected course.
    EXPECT_GT(cat->cdsHistRev().changeCount(), 0);
}

TEST_F(CapacitacionTest, unCicloDePrerequisitosLoRechazaElServidor)
{
    // MON01 requires SEG01 in the demo: SEG01 may not require MON01.
    estadoCapacitacion(*cat).prerequisitosCurso = QStringLiteral("SEG01");
    VelaClientDataSet &pre = cat->cdsPrerequisitosCurso();
    pre.refrescar();
    // Prepared before the post because this data set sends on posting, and the server's refusal
    // arrives inside that call.
    DialogScript boxes;
    boxes.answer(mrOk);
    pre.append();
    pre.field(QStringLiteral("CP_CURSO")).setAsString(QStringLiteral("MON01"));
    pre.post();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(boxes.shown()[0].mensaje.contains(QStringLiteral("ya es prerequisito")));
    EXPECT_EQ(cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM CUR_PRE WHERE CU_CODIGO = 'SEG01'")), 0);
    // The server has no row, but the client keeps its own as a pending change and loses nothing of
    // what was typed.
    EXPECT_GT(pre.changeCount(), 0);
}

// The catalog's session list: a new session's records go under its folio in the same call and
// start with the hours of their session.
TEST_F(CapacitacionTest, sesionDelCatalogoConSusRegistros)
{
    ASSERT_GE(operadores.size(), 2);
    EstadoCapacitacion &e = estadoCapacitacion(*cat);
    // Chooses the course whose sessions are listed, so it has to be set before the refresh; new
    // sessions take their initial values from that choice.
    e.codigoCursoSesion = QStringLiteral("SEG01");
    VelaLookupDataSet &sesiones = cat->cdsSesiones();
    sesiones.refrescar();
    const int antes = sesiones.recordCount();
    sesiones.append();
    EXPECT_EQ(sesiones.field(QStringLiteral("SE_HORAS")).asFloat(), 12.5);
    EXPECT_EQ(sesiones.field(QStringLiteral("SE_FEC_INI")).asDateTime(), DateTime::encodeDate(2027, 7, 5));
    // Posted but not sent: the session waits on the client so that it can travel together with its
    // records.
    sesiones.post();
    VelaClientDataSet &registros = cat->cdsHisCursos();
    // The session has no folio yet, so its records are opened under 0 until the server assigns
    // one.
    CapacitacionCatalogos::conectaHisCursos(*cat, 0);
    registros.append();
    EXPECT_EQ(registros.field(QStringLiteral("KC_HORAS")).asFloat(), 12.5);
    registros.field(QStringLiteral("CB_CODIGO")).setAsInteger(operadores[0]);
    registros.post();
    // One call sends the session and its record. Sent separately, the record would have no folio
    // to be stored under.
    registros.enviar();
    const int folio = sesiones.field(QStringLiteral("SE_FOLIO")).asInteger();
    EXPECT_GT(folio, 1);
    // The state keeps the new folio as the highest one, on the same object that e refers to.
    EXPECT_EQ(e.maxFolioSesion, folio);
    EXPECT_EQ(sesiones.recordCount(), antes + 1);
    EXPECT_EQ(cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM KARCURSO WHERE SE_FOLIO = %1").arg(folio)),
              1);
    // A record added to the demo's session 1 takes that session's hours, not the new one's.
    ASSERT_TRUE(sesiones.locate(QStringLiteral("SE_FOLIO"), OleVariant(1)));
    // The hours are changed to 6 because both sessions could otherwise hold 12.5 and the check
    // would not tell them apart. The change is only posted, so the record takes the hours from the
    // client's current row.
    sesiones.edit();
    sesiones.field(QStringLiteral("SE_HORAS")).setAsFloat(6);
    sesiones.post();
    CapacitacionCatalogos::conectaHisCursos(*cat, 1);
    registros.append();
    EXPECT_EQ(registros.field(QStringLiteral("KC_HORAS")).asFloat(), 6.0);
    registros.cancel();
}

// The certification screens over the demo: the history shows each certification with the date it
// falls due and adds one through its dialog; the programmed certifications refuse every change.
TEST_F(CapacitacionTest, lasPantallasDeCertificaciones)
{
    ASSERT_FALSE(almacen.isEmpty());
    empleado = almacen[0];
    // The screen asks for its edit form by name through this function. It answers true only when
    // the form is the expected one and was opened; any other name is declined.
    dm->contexto().abreForma = [this](const QString &forma) {
        return forma == QLatin1String(FormaCapacitacion::kEditKardexCertificaciones) &&
               abreEditKardexCertificaciones(*dm);
    };
    KardexCertificaciones historial(*dm);
    historial.show();
    ASSERT_TRUE(historial.doConnect());
    VelaClientDataSet &ds = dm->cdsKarCertificaciones();
    ASSERT_TRUE(ds.locate(QStringLiteral("CI_CODIGO"), QVariant(QStringLiteral("MONT"))));
    const int renovar = ds.field(QStringLiteral("KI_RENOVAR")).asInteger();
    const QString vence = ds.field(QStringLiteral("VENCIMIENTO")).asString();
    // Either both are absent or neither is: a renewal of 0 days goes with an empty due date.
    EXPECT_EQ(vence.isEmpty(), renovar == 0);
    if (renovar != 0) {
        // Computed here from the row's own date and days, independently of the screen: adding days
        // to the serial day number crosses months and years without special cases.
        EXPECT_EQ(vence, formatDateTime(
                             QStringLiteral("dd/mmm/yy"),
                             DateTime(ds.field(QStringLiteral("KI_FEC_CER")).asDateTime().days() + renovar)));
    }
    testing::capturaSiSePide(&historial, QStringLiteral("certificaciones_historial"));
    const int antes =
        cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM KAR_CERT WHERE CB_CODIGO = %1").arg(empleado));
    {
        ModalScript script;
        // The function runs while the dialog is open, because doInsert does not return until it is
        // closed. It therefore has to be registered before the insertion is requested.
        script.answer([](QDialog &form) {
            auto *codigo = form.findChild<VelaDBKeyLookup *>(QStringLiteral("CI_CODIGO"));
            ASSERT_NE(codigo, nullptr);
            codigo->setLlave(QStringLiteral("MONT"));
            // The script receives a plain QDialog; the cast relies on the form opened by abreForma
            // being derived from BaseEdicion, and nothing checks it at run time.
            auto &dialogo = static_cast<BaseEdicion &>(form);
            dialogo.dataSetEdicion()
                ->field(QStringLiteral("KI_FEC_CER"))
                .setAsDateTime(DateTime::encodeDate(2027, 6, 30));
            dialogo.dataSetEdicion()->field(QStringLiteral("CI_CODIGO")).setAsString(QStringLiteral("MONT"));
            testing::capturaSiSePide(&form, QStringLiteral("certificaciones_edicion"));
            // Accepting is what saves: the test never calls enviar, yet the server has one more
            // certification after doInsert returns.
            dialogo.accept();
            form.close();
        });
        historial.doInsert();
    }
    EXPECT_EQ(
        cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM KAR_CERT WHERE CB_CODIGO = %1").arg(empleado)),
        antes + 1);

    HisCertificacionesProg programadas(*dm);
    programadas.show();
    ASSERT_TRUE(programadas.doConnect());
    DialogScript cajas;
    // One OK for each of the three actions below, each of which shows one message and changes
    // nothing.
    cajas.answer({mrOk, mrOk, mrOk});
    programadas.doInsert();
    programadas.doEdit();
    programadas.doDelete();
    QStringList mensajes;
    for (const ShownDialog &c : cajas.shown()) {
        mensajes << c.mensaje;
    }
    // The messages are compared as one list, so their number and order are checked along with
    // their text.
    EXPECT_EQ(mensajes, (QStringList{"No Se Puede Agregar Certificaciones Programadas",
                                     "No se pueden modificar Certificaciones Programadas",
                                     "No Se Pueden Borrar Certificaciones Programados"}));
}

} // namespace cardo
