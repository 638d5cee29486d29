/*
 * Seeds the demo company with a connected set of training data: providers, teachers, rooms,
 * courses and their rules, certifications, two sessions with enrolments and attendance, and some
 * history. Rows are tied by literal codes and folios, so a code changed in one statement has to
 * change in the others that name it. Employees are the exception: they are looked up by position,
 * and the fill adapts to however many it finds. Everything is written in one transaction, and the
 * session totals are computed at the end from the rows inserted before.
 */
#include "appserver/recursos/demo_capacitacion.h"

#include "appserver/demo_fecha.h"

#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"

#include <QDate>
#include <QSqlQuery>
#include <QVariant>

#include <vector>

namespace cardo {

namespace {

// An empty folio or revision means the course has none; the fill then adapts the description and
// the revision date.
struct DemoCurso
{
    const char *codigo;
    const char *folio;
    const char *nombre;
    double horas;
    const char *maestro;
    const char *revision;
};

// The revision is the course's current one and has to agree with its latest row in CUR_REV,
// inserted further down: R2 for SEG01, R1 for MON01 and CAL01, no row for PRI01.
const DemoCurso kDemoCursos[] = {
    {"SEG01", "STPS-001", "Seguridad e higiene industrial", 12.5, "ING01", "R2"},
    {"MON01", "STPS-002", "Operación segura de montacargas", 16, "ING01", "R1"},
    {"PRI01", "", "Primeros auxilios", 8, "LIC02", ""},
    {"CAL01", "CAL-010", "Control estadístico de procesos", 20, "LIC02", "R1"},
};

// Picks active employees of a position, lowest numbers first, so that the same data gives the same
// choice each time. The result may be shorter than asked for, or empty, and callers must check its
// size before indexing.
std::vector<int> demoCapEmpleados(const QSqlDatabase &base, const char *puesto, int cuantos)
{
    std::vector<int> empleados;
    QSqlQuery q =
        sqlExec(base,
                QStringLiteral("SELECT CB_CODIGO FROM EMPLEADO WHERE CB_PUESTO = ? AND CB_ACTIVO = 'S' "
                               "ORDER BY CB_CODIGO LIMIT ?"),
                {QString::fromLatin1(puesto), cuantos});
    while (q.next()) {
        empleados.push_back(q.value(0).toInt());
    }
    return empleados;
}

} // namespace

void DemoCapacitacion::llena(ServerStorage &storage, const QString &codigo, const DemoFecha &hoy)
{
    // The courses' year runs to its June sessions (its calendar goes on to September): of this
    // year once they have been given, else of the year before.
    const int year = hoy.anioHasta(6, 25);
    const QSqlDatabase base = storage.empresa(codigo);
    // The course table alone decides: with a single course present, nothing at all is added, not
    // even providers or rooms.
    if (sqlScalar(base, QStringLiteral("SELECT COUNT(*) FROM CURSO")).toInt() > 0) {
        return;
    }
    SqlTransaction transaction(base);
    sqlExec(base,
            QStringLiteral(
                "INSERT INTO PROV_CAP (PC_CODIGO, PC_NOMBRE, PC_DIRECCI, PC_CIUDAD, PC_ESTADO, PC_PAIS, "
                "PC_RFC, PC_CONTACT, PC_TEL, PC_EMAIL, PC_ACTIVO) VALUES ('CIB', ?, ?, 'León', 'GTO', "
                "'México', 'CIB0405127A1', ?, '477 712 3400', 'contacto@cib.mx', 'S')"),
            {QString::fromUtf8("Capacitación Integral del Bajío, S.C."),
             QString::fromUtf8("Blvd. López Mateos 1520"), QString::fromUtf8("Verónica Ibáñez")});
    sqlExec(base,
            QStringLiteral(
                "INSERT INTO PROV_CAP (PC_CODIGO, PC_NOMBRE, PC_DIRECCI, PC_CIUDAD, PC_ESTADO, PC_PAIS, "
                "PC_RFC, PC_CONTACT, PC_TEL, PC_EMAIL, PC_ACTIVO) VALUES ('SEGIND', ?, ?, ?, 'QRO', ?, "
                "'SIC1103229K4', ?, '442 215 8800', 'cursos@segind.com.mx', 'S')"),
            {QString::fromUtf8("Seguridad Industrial del Centro, S.A. de C.V."),
             QString::fromUtf8("Av. 5 de Febrero 2125, Zona Industrial"), QString::fromUtf8("Querétaro"),
             QString::fromUtf8("México"), QString::fromUtf8("Raúl Méndez Olvera")});
    // ING01 belongs to provider CIB, inserted above; LIC02 has neither company nor provider, which
    // gives the demo a teacher of each kind.
    sqlExec(
        base,
        QStringLiteral("INSERT INTO MAESTRO (MA_CODIGO, MA_NOMBRE, MA_EMPRESA, PC_CODIGO, MA_ACTIVO) VALUES "
                       "('ING01', ?, ?, 'CIB', 'S'), ('LIC02', ?, NULL, NULL, 'S')"),
        {QString::fromUtf8("Ing. Martín Ávila Ortega"), QString::fromUtf8("Capacitación Integral del Bajío"),
         QString::fromUtf8("Lic. Sofía Peña Ramírez")});
    // Room A01 seats 20 and A02 seats 30, enough for the sessions held in them below, with places
    // for 8 and 15.
    sqlExec(base,
            QStringLiteral("INSERT INTO AULA (AL_CODIGO, AL_NOMBRE, AL_DESCRIP, AL_CUPO, AL_ACTIVA) VALUES "
                           "('A01', ?, ?, 20, 'S'), ('A02', ?, ?, 30, 'S')"),
            {QString::fromUtf8("Sala de juntas norte"), QString::fromUtf8("Proyector y pizarrón"),
             QString::fromUtf8("Aula de capacitación planta"),
             QString::fromUtf8("Junto al comedor, planta baja")});
    for (const DemoCurso &c : kDemoCursos) {
        const QString folio = QString::fromLatin1(c.folio);
        const QString nombre = QString::fromUtf8(c.nombre);
        const QString revision = QString::fromLatin1(c.revision);
        // The description joins folio and name, as in "STPS-001 : Seguridad e higiene industrial";
        // PRI01, without a folio, gets its name alone. A course without a revision gets a null
        // revision date instead of 15 January.
        sqlExec(base,
                QStringLiteral(
                    "INSERT INTO CURSO (CU_CODIGO, CU_NOMBRE, CU_FOLIO, CU_DESCRIP, CU_ACTIVO, CU_REVISIO, "
                    "CU_FEC_REV, CU_HORAS, CU_COSTO1, CU_COSTO2, CU_COSTO3, MA_CODIGO, CU_STPS, CU_OBJETIV, "
                    "CU_MODALID) VALUES (?, ?, ?, ?, 'S', ?, ?, ?, 3500, 450, 0, ?, 'S', 2, 1)"),
                {QString::fromLatin1(c.codigo), nombre, folio,
                 folio.isEmpty() ? nombre : folio + QStringLiteral(" : ") + nombre, revision,
                 revision.isEmpty() ? QVariant() : QVariant(QDate(year, 1, 15)), c.horas,
                 QString::fromLatin1(c.maestro)});
    }
    // The current revisions carry the same 15 January that the courses received as CU_FEC_REV.
    // SEG01 also has an R1 of 1 March of the year before, which the course history below refers
    // to.
    sqlExec(base,
            QStringLiteral("INSERT INTO CUR_REV (CU_CODIGO, CH_REVISIO, CH_FECHA, US_CODIGO) VALUES "
                           "('SEG01', 'R1', ?, 1), ('SEG01', 'R2', ?, 1), ('MON01', 'R1', ?, 1), "
                           "('CAL01', 'R1', ?, 1)"),
            {QDate(year - 1, 3, 1), QDate(year, 1, 15), QDate(year, 1, 15), QDate(year, 1, 15)});
    // The two rows show both kinds of prerequisite: MON01 requires SEG01 (CP_OPCIONA 'N'), while
    // CAL01 only recommends PRI01 ('S').
    sqlExec(base,
            QStringLiteral("INSERT INTO CUR_PRE (CU_CODIGO, CP_CURSO, CP_OPCIONA, CP_COMENTA) VALUES "
                           "('MON01', 'SEG01', 'N', ?), ('CAL01', 'PRI01', 'S', ?)"),
            {QString::fromUtf8("Obligatorio por la norma de montacargas"),
             QString::fromUtf8("Recomendado para los inspectores de línea")});
    // Dates bind in the order of the rows: SEG01 takes 9 March and 10 June, the latter being the
    // start of session 1 below.
    sqlExec(
        base,
        QStringLiteral("INSERT INTO CALCURSO (CU_CODIGO, CC_FECHA) VALUES ('SEG01', ?), ('SEG01', ?), "
                       "('MON01', ?), ('PRI01', ?), ('CAL01', ?)"),
        {QDate(year, 3, 9), QDate(year, 6, 10), QDate(year, 4, 20), QDate(year, 5, 14), QDate(year, 9, 7)});
    // Operators and warehouse staff, the two positions enrolled below, both have SEG01 as a
    // compulsory course; MON01 is for the warehouse only, and PRI01 is optional for MAN.
    sqlExec(base,
            QStringLiteral("INSERT INTO ENTRENA (CU_CODIGO, PU_CODIGO, EN_DIAS, EN_OPCIONA, EN_LISTA, "
                           "EN_REPROG) VALUES ('SEG01', 'OPE', 30, 'N', 'N', 'S'), ('SEG01', 'ALM', 30, 'N', "
                           "'N', 'S'), ('MON01', 'ALM', 60, 'N', 'N', 'N'), ('PRI01', 'MAN', 90, 'S', 'N', "
                           "'N')"));
    // ISO is the inactive case, with no renewal period and null texts; MONT and BRIG are active
    // and renewable.
    sqlExec(base,
            QStringLiteral("INSERT INTO CERTIFIC (CI_CODIGO, CI_NOMBRE, CI_ACTIVO, CI_RENOVAR, CI_DETALLE, "
                           "CI_RESUMEN) VALUES ('MONT', ?, 'S', 365, ?, ?), ('BRIG', ?, 'S', 730, NULL, ?), "
                           "('ISO', ?, 'N', 0, NULL, NULL)"),
            {QString::fromUtf8("Operador de montacargas certificado"),
             QString::fromUtf8("Examen práctico y teórico con el proveedor"),
             QString::fromUtf8("Renovación anual obligatoria"),
             QString::fromUtf8("Brigadista de protección civil"),
             QString::fromUtf8("Primeros auxilios, evacuación y combate de incendios"),
             QString::fromUtf8("Auditor interno ISO 9001 (plan anterior)")});
    sqlExec(base, QStringLiteral(
                      "INSERT INTO CERT_PTO (CI_CODIGO, PU_CODIGO, PC_DIAS, PC_OPCIONA, PC_LISTA) VALUES "
                      "('MONT', 'ALM', 30, 'N', 'N'), ('BRIG', 'MAN', 0, 'S', 'N')"));
    // Both lists may come back short, so the loops below stop at the list's size as well as at
    // their own limit of three operators.
    const std::vector<int> operadores = demoCapEmpleados(base, "OPE", 4);
    const std::vector<int> almacen = demoCapEmpleados(base, "ALM", 2);
    const QDate inicio(year, 6, 10);
    // Enrolled and approved counts start at 0 here; the last UPDATE sets them once the enrolments
    // exist.
    sqlExec(base,
            QStringLiteral(
                "INSERT INTO SESION (SE_FOLIO, CU_CODIGO, SE_REVISIO, MA_CODIGO, SE_FEC_INI, "
                "SE_FEC_FIN, SE_HOR_INI, SE_HOR_FIN, SE_HORAS, SE_CUPO, SE_COSTO1, SE_COSTO2, "
                "SE_COSTO3, SE_EST, SE_STATUS, SE_INSCRITO, SE_APROBADO, US_CODIGO) VALUES (1, "
                "'SEG01', 'R2', 'ING01', ?, ?, '0800', '1430', 12.5, 15, 3500, 450, 0, '', 0, 0, 0, 1)"),
            {inicio, inicio.addDays(1)});
    for (std::size_t i = 0; i < operadores.size() && i < 3; ++i) {
        // Scores rise by ten from one operator to the next: first evaluations of 70, 80 and 90,
        // final ones of 75, 85 and 95.
        sqlExec(
            base,
            QStringLiteral("INSERT INTO INSCRITO (SE_FOLIO, CB_CODIGO, IC_STATUS, IC_FEC_INS, IC_HOR_INS, "
                           "IC_EVA_1, IC_EVA_2, IC_EVA_3, IC_EVA_FIN, IC_COMENTA, US_CODIGO) VALUES (1, ?, "
                           "0, ?, '0915', ?, 0, 0, ?, '', 1)"),
            {operadores[i], QDate(year, 6, 1), 70.0 + 10.0 * double(i), 75.0 + 10.0 * double(i)});
    }
    // Both reservations take room A02 on 10 June and overlap from 12:00 to 14:30. The first
    // belongs to session 1; the second, for maintenance, has session folio 0 and no teacher.
    sqlExec(
        base,
        QStringLiteral("INSERT INTO RESERVA (RV_FOLIO, RV_ORDEN, AL_CODIGO, MA_CODIGO, SE_FOLIO, RV_FEC_INI, "
                       "RV_FEC_FIN, RV_HOR_INI, RV_HOR_FIN, RV_TIPO, RV_RESUMEN, RV_DETALLE, RV_LISTA, "
                       "RV_FEC_RES, RV_HOR_RES, US_CODIGO) VALUES (1, 'SEG-1', 'A02', 'ING01', 1, ?, ?, "
                       "'0800', '1430', 1, ?, ' ', 'S', ?, '1000', 1), (2, 'MANT-7', 'A02', NULL, 0, ?, ?, "
                       "'1200', '1600', 0, 'Bloqueo de aula', ?, 'N', ?, '1100', 1)"),
        {inicio, inicio, QString::fromUtf8("Seguridad e higiene: teoría"), QDate(year, 5, 20), inicio, inicio,
         QString::fromUtf8("Mantenimiento del proyector"), QDate(year, 5, 25)});
    for (std::size_t i = 0; i < operadores.size() && i < 3; ++i) {
        // Attendance is kept per reservation, here folio 1: the first two operators attended and
        // the third did not, so both values appear.
        sqlExec(base,
                QStringLiteral("INSERT INTO CUR_ASIS (SE_FOLIO, RV_FOLIO, CB_CODIGO, CS_ASISTIO, CS_EVA_1, "
                               "CS_EVA_2, CS_EVA_3, CS_EVA_FIN) VALUES (1, 1, ?, ?, 0, 0, 0, 0)"),
                {operadores[i], i < 2 ? QStringLiteral("S") : QStringLiteral("N")});
    }
    // A second group, of the forklift course (whose prerequisite is the safety course), for the
    // warehouse staff, in the other classroom and without conflicts.
    const QDate montacargas(year, 6, 24);
    // This session ends on 25 June, the day passed to anioHasta at the start; moving it later
    // means moving that day too. Two days from 9:00 to 17:00 make up the 16 hours.
    sqlExec(
        base,
        QStringLiteral("INSERT INTO SESION (SE_FOLIO, CU_CODIGO, SE_REVISIO, MA_CODIGO, SE_FEC_INI, "
                       "SE_FEC_FIN, SE_HOR_INI, SE_HOR_FIN, SE_HORAS, SE_CUPO, SE_COSTO1, SE_COSTO2, "
                       "SE_COSTO3, SE_EST, SE_STATUS, SE_INSCRITO, SE_APROBADO, US_CODIGO) VALUES (2, "
                       "'MON01', 'R1', 'ING01', ?, ?, '0900', '1700', 16, 8, 4200, 0, 0, '', 0, 0, 0, 1)"),
        {montacargas, montacargas.addDays(1)});
    // Reservation 3 covers only the first morning of session 2, in A01, away from the two bookings
    // of A02.
    sqlExec(
        base,
        QStringLiteral("INSERT INTO RESERVA (RV_FOLIO, RV_ORDEN, AL_CODIGO, MA_CODIGO, SE_FOLIO, RV_FEC_INI, "
                       "RV_FEC_FIN, RV_HOR_INI, RV_HOR_FIN, RV_TIPO, RV_RESUMEN, RV_DETALLE, RV_LISTA, "
                       "RV_FEC_RES, RV_HOR_RES, US_CODIGO) VALUES (3, 'MON-1', 'A01', 'ING01', 2, ?, ?, "
                       "'0900', '1300', 1, ?, ' ', 'S', ?, '0930', 1)"),
        {montacargas, montacargas, QString::fromUtf8("Montacargas: teoría y práctica"), QDate(year, 6, 3)});
    // Each warehouse employee found is both enrolled in session 2 and marked present under
    // reservation 3, with scores still at 0. With nobody found, the session stays without
    // enrolments.
    for (std::size_t i = 0; i < almacen.size(); ++i) {
        sqlExec(
            base,
            QStringLiteral("INSERT INTO INSCRITO (SE_FOLIO, CB_CODIGO, IC_STATUS, IC_FEC_INS, IC_HOR_INS, "
                           "IC_EVA_1, IC_EVA_2, IC_EVA_3, IC_EVA_FIN, IC_COMENTA, US_CODIGO) VALUES (2, ?, "
                           "0, ?, '1010', 0, 0, 0, 0, '', 1)"),
            {almacen[i], QDate(year, 6, 4)});
        sqlExec(base,
                QStringLiteral("INSERT INTO CUR_ASIS (SE_FOLIO, RV_FOLIO, CB_CODIGO, CS_ASISTIO, CS_EVA_1, "
                               "CS_EVA_2, CS_EVA_3, CS_EVA_FIN) VALUES (2, 3, ?, 'S', 0, 0, 0, 0)"),
                {almacen[i]});
    }
    // Calling front() on an empty list is undefined, so the history is written only when there is
    // a warehouse employee.
    if (!almacen.empty()) {
        // Gives the first warehouse employee the safety course that MON01 requires. It was taken
        // in April of the year before, after R1 of 1 March and before R2, hence 'R1'. Folio 0 ties
        // it to neither session, so it adds nothing to their approved counts.
        sqlExec(
            base,
            QStringLiteral("INSERT INTO KARCURSO (CB_CODIGO, CU_CODIGO, KC_FEC_TOM, KC_FEC_FIN, KC_HORAS, "
                           "KC_EVALUA, KC_REVISIO, KC_EST, MA_CODIGO, SE_FOLIO, CB_PUESTO, US_CODIGO) "
                           "VALUES (?, 'SEG01', ?, ?, 12.5, 92, 'R1', '', 'ING01', 0, 'ALM', 1)"),
            {almacen.front(), QDate(year - 1, 4, 7), QDate(year - 1, 4, 8)});
        // Certified on 1 July of the year before with 365 days to renewal: from 1 July 2024 that
        // leads to 1 July 2025, days after the forklift session.
        sqlExec(
            base,
            QStringLiteral("INSERT INTO KAR_CERT (CB_CODIGO, CI_CODIGO, KI_FEC_CER, KI_APROBO, KI_RENOVAR, "
                           "KI_OBSERVA, US_CODIGO) VALUES (?, 'MONT', ?, 'S', 365, ?, 1)"),
            {almacen.front(), QDate(year - 1, 7, 1), QString::fromUtf8("Aprobó con 95 puntos")});
    }
    // Has to follow the enrolments and the history, since it counts them by session folio. With
    // three operators and two warehouse employees found, enrolled becomes 3 and 2; approved stays
    // 0 for both, as no history row inserted here carries folio 1 or 2.
    sqlExec(base, QStringLiteral(
                      "UPDATE SESION SET SE_INSCRITO = (SELECT COUNT(*) FROM INSCRITO I WHERE I.SE_FOLIO = "
                      "SESION.SE_FOLIO), SE_APROBADO = (SELECT COUNT(*) FROM KARCURSO K WHERE K.SE_FOLIO = "
                      "SESION.SE_FOLIO)"));
    transaction.commit();
}

} // namespace cardo
