/*
 * Fills a demo company with daily cards in AUSENCIA_NOM and their punches in CHECADAS, for up to
 * twelve active employees. It takes the start of the open weekly period, goes back to the first of
 * that month and walks day by day, deriving lateness, absences and minutes from the employee
 * number and the date, so the same dates give the same data. It does nothing once CHECADAS has a
 * row, so it has to run before anything else that adds punches.
 */
#include "appserver/asistencia/demo_asistencia.h"

#include "appserver/demo_fecha.h"

#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"

#include <QDate>
#include <QSqlQuery>

#include <algorithm>
#include <vector>

namespace cardo {

void DemoAsistencia::llena(ServerStorage &storage, const QString &codigo, const DemoFecha &hoy)
{
    const QSqlDatabase base = storage.empresa(codigo);
    if (sqlScalar(base, QStringLiteral("SELECT COUNT(*) FROM CHECADAS")).toInt() > 0) {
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
    // For a period that starts on the 10th, the cards run from the 1st to the 23rd, or to the
    // demo's day if that comes first.
    const QDate inicio(asistencia.year(), asistencia.month(), 1);
    // From the first of the month to the demo's day: no card or punch of a day still to come.
    const QDate fin = std::min(asistencia.addDays(13), hoy.hoy());
    struct Empleado
    {
        int numero;
        QString turno;
        int nomina;
    };
    std::vector<Empleado> empleados;
    QSqlQuery q = sqlExec(base, QStringLiteral("SELECT CB_CODIGO, CB_TURNO, CB_NOMINA FROM EMPLEADO WHERE "
                                               "CB_ACTIVO = 'S' ORDER BY CB_CODIGO"));
    while (q.next() && empleados.size() < 12) {
        empleados.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt()});
    }
    SqlTransaction transaction(base);
    for (const Empleado &e : empleados) {
        for (QDate d = inicio; d <= fin; d = d.addDays(1)) {
            const int status = d.dayOfWeek() == 6 ? 1 : d.dayOfWeek() == 7 ? 2 : 0;
            const QString fecha = d.toString(Qt::ISODate);
            // A card already stored is left as it is, but its punches are still added below.
            const bool existe =
                sqlScalar(base,
                          QStringLiteral("SELECT 1 FROM AUSENCIA_NOM WHERE CB_CODIGO = ? AND AU_FECHA = ?"),
                          {e.numero, fecha})
                    .isValid();
            // Every fifth employee is late on Tuesdays; the third misses the second Thursday.
            const bool tarde = e.numero % 5 == 2 && d.dayOfWeek() == 2;
            // Days 8 to 14 hold exactly one Thursday, the second of the month. The 3 is the
            // employee's number, not a place in the list.
            const bool falta = e.numero == 3 && d.dayOfWeek() == 4 && d.day() > 7 && d.day() <= 14;
            const double horas = status == 0 && !falta ? (tarde ? 7.5 : 8.0) : 0.0;
            if (!existe) {
                sqlExec(base,
                        QStringLiteral(
                            "INSERT INTO AUSENCIA_NOM (CB_CODIGO, AU_FECHA, AU_STATUS, AU_TIPODIA, AU_TIPO, "
                            "HO_CODIGO, CB_TURNO, CB_NOMINA, AU_HORASCK, AU_HORAS, AU_TARDES, US_CODIGO) "
                            "VALUES (?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, 1)"),
                        {e.numero, fecha, status,
                         falta   ? QStringLiteral("FI")
                         : tarde ? QStringLiteral("RE")
                                 : QString(),
                         status == 0 ? QStringLiteral("MAT") : QString(), e.turno, e.nomina, horas, horas,
                         tarde ? 0.5 : 0.0});
            }
            if (status != 0 || falta) {
                continue;
            }
            // Stores the same hour as real and adjusted. User 0 stands for a punch from the clock
            // R01; another user leaves the clock empty. Only the entry carries the day's hours, so
            // they are recorded once a day.
            const auto checada = [&](const QString &hora, int tipo, int descripcion, const QString &motivo,
                                     int usuario) {
                sqlExec(base,
                        QStringLiteral(
                            "INSERT INTO CHECADAS (CB_CODIGO, AU_FECHA, CH_H_REAL, CH_TIPO, CH_H_AJUS, "
                            "CH_DESCRIP, CH_SISTEMA, CH_GLOBAL, CH_RELOJ, CH_MOTIVO, CH_HOR_ORD, "
                            "US_CODIGO) VALUES (?, ?, ?, ?, ?, ?, 'N', 'N', ?, ?, ?, ?)"),
                        {e.numero, fecha, hora, tipo, hora, descripcion,
                         usuario == 0 ? QStringLiteral("R01") : QString(), motivo, tipo == 1 ? horas : 0.0,
                         usuario});
            };
            // A single digit, so that the texts below keep four characters: employee 4 on the 6th
            // gives (28 + 18) % 10 = 6, an entry at 0756 and an exit at 1706.
            const int minutos = (e.numero * 7 + d.day() * 3) % 10;
            checada(tarde ? QStringLiteral("0830") : QStringLiteral("075%1").arg(minutos), 1, tarde ? 2 : 3,
                    QString(), 0);
            // The first employee forgot to punch out on Mondays: the exit was captured by hand.
            if (e.numero == 1 && d.dayOfWeek() == 1) {
                checada(QStringLiteral("1700"), 2, 1, QStringLiteral("OLV"), 1);
            } else {
                checada(QStringLiteral("170%1").arg(minutos), 2, 1, QString(), 0);
            }
            // The later exit and the authorization agree: from 1700 to 1930 there are 2.5 hours.
            // The authorization is a row of kind 7 with dashes in place of an hour.
            if (e.numero == 1 && d.dayOfWeek() == 5) {
                checada(QStringLiteral("1930"), 2, 4, QString(), 0);
                sqlExec(base,
                        QStringLiteral(
                            "INSERT INTO CHECADAS (CB_CODIGO, AU_FECHA, CH_H_REAL, CH_TIPO, CH_H_AJUS, "
                            "CH_SISTEMA, CH_GLOBAL, CH_RELOJ, CH_HOR_ORD, US_CODIGO) VALUES (?, ?, "
                            "'----', 7, '----', 'N', 'N', 'EXT', 2.5, 1)"),
                        {e.numero, fecha});
            }
        }
    }
    // Everything is committed together, since a month left half filled would pass for a full one
    // in the CHECADAS test above.
    transaction.commit();
}

} // namespace cardo
