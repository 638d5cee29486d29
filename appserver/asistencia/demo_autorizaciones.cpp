/*
 * Adds sample authorizations to CHECADAS and sample temporary classifications to CLASITMP, both
 * placed by day offsets from the start of the open weekly period. Each of the two fills has its
 * own test for earlier data and its own transaction, and skips employees that the company does not
 * have. The authorizations belong after the attendance fill, which does nothing once CHECADAS has
 * a row.
 */
#include "appserver/asistencia/demo_autorizaciones.h"

#include "appserver/demo_fecha.h"

#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"

#include <QDate>

namespace cardo {

void DemoAutorizaciones::llena(ServerStorage &storage, const QString &codigo, const DemoFecha &hoy)
{
    const QSqlDatabase base = storage.empresa(codigo);
    // Authorizations with the clock 'EXT' are left out of the count because the attendance fill
    // writes them itself; counting them would stop this fill from ever running after it.
    if (sqlScalar(base,
                  QStringLiteral("SELECT COUNT(*) FROM CHECADAS WHERE CH_TIPO >= 5 AND CH_RELOJ <> 'EXT'"))
            .toInt() > 0) {
        return;
    }
    const QDate asistencia = QDate::fromString(
        sqlScalar(base,
                  QStringLiteral(
                      "SELECT PE_ASI_INI FROM PERIODO WHERE PE_YEAR = ? AND PE_TIPO = 1 AND PE_NUMERO = ?"),
                  {hoy.activa().year, hoy.activa().numero})
            .toString()
            .left(10),
        Qt::ISODate);
    if (!asistencia.isValid()) {
        return;
    }
    // Day offset from the period's start, employee, kind, hours, motive and whether it is approved.
    const struct
    {
        int dia;
        int empleado;
        // Kinds 5, 6 and 7 are leave with pay, leave without pay and overtime.
        int tipo;
        double horas;
        const char *motivo;
        bool aprobada;
    } kAutorizaciones[] = {
        {0, 2, 7, 2.0, "HEX", true},     {0, 5, 7, 1.5, "HEX", true},    {0, 8, 5, 3.0, "CMED", true},
        {0, 3, 7, 1.0, "GRAL", false},   {0, 101, 6, 2.0, "", false},    {1, 2, 7, 2.5, "HEX", false},
        {1, 101, 7, 1.0, "GRAL", false}, {1, 102, 6, 4.0, "", true},     {2, 3, 7, 3.0, "HEX", true},
        {2, 103, 9, 2.0, "CMED", false}, {3, 5, 7, 2.0, "HEX", false},   {3, 104, 10, 1.0, "", false},
        {4, 8, 7, 1.5, "GRAL", true},    {4, 101, 7, 2.0, "HEX", false}, {5, 2, 8, 8.0, "DTR", true},
        {5, 3, 8, 8.0, "DTR", false},    {7, 5, 7, 2.0, "HEX", true},    {8, 102, 5, 2.0, "CMED", false},
        {9, 103, 7, 3.0, "HEX", true},   {10, 105, 7, 1.5, "", false},
    };
    SqlTransaction transaction(base);
    // The motives of the clock's short codes (the punch motive column takes four characters).
    const struct
    {
        const char *codigo;
        const char *descripcion;
        int tipo;
    } kMotivos[] = {{"HEX", "Carga de trabajo extra", 2},
                    {"EXT", "Horas extras de cierre", 2},
                    {"CMED", "Cita médica en el IMSS", 0},
                    {"DTR", "Descanso trabajado inventario", 3},
                    {"GRAL", "Autorización de gerencia", -1}};
    // Only missing motives are added, so a code the company already has keeps its own description.
    // EXT is not used in the list above but by the attendance fill.
    for (const auto &m : kMotivos) {
        if (!sqlScalar(base, QStringLiteral("SELECT 1 FROM MOT_AUTO WHERE TB_CODIGO = ?"),
                       {QString::fromLatin1(m.codigo)})
                 .isValid()) {
            sqlExec(base,
                    QStringLiteral("INSERT INTO MOT_AUTO (TB_CODIGO, TB_ELEMENT, TB_TIPO) VALUES (?, ?, ?)"),
                    {QString::fromLatin1(m.codigo), QString::fromUtf8(m.descripcion), m.tipo});
        }
    }
    for (const auto &a : kAutorizaciones) {
        const QString fecha = asistencia.addDays(a.dia).toString(Qt::ISODate);
        // Besides unknown employees, this skips an authorization whose employee, date and kind are
        // already stored, as the overtime from the attendance fill can be.
        if (!sqlScalar(base, QStringLiteral("SELECT 1 FROM EMPLEADO WHERE CB_CODIGO = ?"), {a.empleado})
                 .isValid() ||
            sqlScalar(base,
                      QStringLiteral("SELECT 1 FROM CHECADAS WHERE CB_CODIGO = ? AND AU_FECHA = ? AND "
                                     "CH_H_REAL = '----' AND CH_TIPO = ?"),
                      {a.empleado, fecha, a.tipo})
                .isValid()) {
            continue;
        }
        // CH_HOR_ORD takes the hours asked for and CH_HOR_DES the hours approved. Employee 2 on
        // day 0 gets 2.0, 2.0 and US_COD_OK 1; employee 3, not approved, gets 1.0, 0.0 and 0.
        sqlExec(
            base,
            QStringLiteral("INSERT INTO CHECADAS (CB_CODIGO, AU_FECHA, CH_H_REAL, CH_TIPO, CH_H_AJUS, "
                           "CH_SISTEMA, CH_GLOBAL, CH_RELOJ, CH_HOR_ORD, CH_HOR_DES, US_CODIGO, US_COD_OK) "
                           "VALUES (?, ?, '----', ?, '----', 'N', 'N', ?, ?, ?, 1, ?)"),
            {a.empleado, fecha, a.tipo, QString::fromLatin1(a.motivo), a.horas, a.aprobada ? a.horas : 0.0,
             a.aprobada ? 1 : 0});
    }
    transaction.commit();
}

// Gives a few employees another shift or position for one day. It reads the shifts, positions and
// employees, so those must be loaded first.
void DemoAutorizaciones::llenaClasificacionesTemp(ServerStorage &storage, const QString &codigo,
                                                  const DemoFecha &hoy)
{
    const QSqlDatabase base = storage.empresa(codigo);
    if (sqlScalar(base, QStringLiteral("SELECT COUNT(*) FROM CLASITMP")).toInt() > 0) {
        return;
    }
    const QDate asistencia = QDate::fromString(
        sqlScalar(base,
                  QStringLiteral(
                      "SELECT PE_ASI_INI FROM PERIODO WHERE PE_YEAR = ? AND PE_TIPO = 1 AND PE_NUMERO = ?"),
                  {hoy.activa().year, hoy.activa().numero})
            .toString()
            .left(10),
        Qt::ISODate);
    if (!asistencia.isValid()) {
        return;
    }
    // Day offset, employee, and the shift or the n-th active position that the day gives instead.
    const struct
    {
        int dia;
        int empleado;
        const char *turno;
        // Counted from zero in code order, so 1 is the second active position; -1 keeps the
        // employee's own.
        int puesto;
    } kClasificaciones[] = {{0, 2, "VES", -1}, {0, 5, nullptr, 1}, {0, 101, "MIX", 2}, {1, 3, "VES", -1}};
    SqlTransaction transaction(base);
    for (const auto &c : kClasificaciones) {
        if (!sqlScalar(base, QStringLiteral("SELECT 1 FROM EMPLEADO WHERE CB_CODIGO = ?"), {c.empleado})
                 .isValid()) {
            continue;
        }
        // An empty QVariant is bound as NULL, and the COALESCE of the INSERT then falls back to
        // the employee's own value. Employee 5 thus changes position and keeps the shift. A
        // position or shift that the catalog lacks ends the same way, without an error.
        const QVariant puesto =
            c.puesto < 0
                ? QVariant()
                : sqlScalar(base,
                            QStringLiteral("SELECT PU_CODIGO FROM PUESTO WHERE PU_ACTIVO = 'S' ORDER BY "
                                           "PU_CODIGO LIMIT 1 OFFSET ?"),
                            {c.puesto});
        const QVariant turno =
            c.turno == nullptr
                ? QVariant()
                : sqlScalar(
                      base,
                      QStringLiteral("SELECT TU_CODIGO FROM TURNO WHERE TU_CODIGO = ? AND TU_ACTIVO = 'S'"),
                      {QString::fromLatin1(c.turno)});
        // The row is copied from EMPLEADO, so the fields not replaced match the employee's current
        // ones, with NULL turned into an empty text. The values are bound in the order of the
        // text: date, position, shift, employee.
        sqlExec(
            base,
            QStringLiteral("INSERT INTO CLASITMP (CB_CODIGO, AU_FECHA, CB_PUESTO, CB_CLASIFI, CB_TURNO, "
                           "CB_NIVEL1, CB_NIVEL2, CB_NIVEL3, US_CODIGO, US_COD_OK) SELECT CB_CODIGO, ?, "
                           "COALESCE(?, CB_PUESTO, ''), COALESCE(CB_CLASIFI, ''), COALESCE(?, CB_TURNO, ''), "
                           "COALESCE(CB_NIVEL1, ''), COALESCE(CB_NIVEL2, ''), COALESCE(CB_NIVEL3, ''), 1, -1 "
                           "FROM EMPLEADO WHERE CB_CODIGO = ?"),
            {asistencia.addDays(c.dia).toString(Qt::ISODate), puesto, turno, c.empleado});
    }
    transaction.commit();
}

} // namespace cardo
