/*
 * Seeds TRANSFER with up to four sample transfers, and leaves at once if the table already holds a
 * row, so a second call changes nothing. Inside one transaction it makes sure the cost level
 * setting exists, reads the employees into memory, and then pairs sample row i with employee i.
 * The order matters: the employee query has to be finished before the first insert.
 */
#include "appserver/asistencia/demo_transferencias.h"

#include "appserver/demo_fecha.h"

#include "appserver/asistencia/transferencias_costeo.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"

#include <QDate>
#include <QSqlQuery>

#include <iterator>
#include <utility>
#include <vector>

namespace cardo {

void DemoTransferencias::llena(ServerStorage &storage, const QString &codigo, const DemoFecha &hoy)
{
    const QSqlDatabase base = storage.empresa(codigo);
    if (sqlScalar(base, QStringLiteral("SELECT COUNT(*) FROM TRANSFER")).toInt() > 0) {
        return;
    }
    SqlTransaction transaction(base);
    // Inserted only when absent, so a level the company has already chosen is kept.
    if (sqlScalar(base, QStringLiteral("SELECT COUNT(*) FROM GLOBALES WHERE GL_CODIGO = ?"),
                  {TransferenciasCosteo::kGlobalNivelCosteo})
            .toInt() == 0) {
        sqlExec(base,
                QStringLiteral("INSERT INTO GLOBALES (GL_CODIGO, GL_FORMULA, US_CODIGO) VALUES (?, '1', 1)"),
                {TransferenciasCosteo::kGlobalNivelCosteo});
    }
    // The first weekly employees of production and administration.
    QSqlQuery q =
        sqlExec(base, QStringLiteral("SELECT CB_CODIGO, CB_NIVEL1 FROM EMPLEADO WHERE CB_NOMINA = 1 AND "
                                     "CB_ACTIVO = 'S' AND CB_NIVEL1 IN ('PROD', 'ADM') ORDER BY CB_CODIGO "
                                     "LIMIT 4"));
    // Days counted from the active week's Monday (0) back into the two weeks before it.
    const struct
    {
        // An offset in days from that Monday: -8 is a Sunday two weeks back, -7 the Monday of the
        // previous week, -1 its Sunday and 0 the Monday itself.
        int dia;
        double horas;
        int tipo;
        const char *motivo;
        const char *texto;
        int status;
        const char *global;
        int aprueba;
    } filas[] = {
        {-8, 8.0, 0, "PRO", "Apoyo en inventario", 1, "N", 1},
        {-7, 4.5, 1, "PRO", "Cierre de mes", 0, "S", 0},
        {-1, 6.0, 0, "", "Capacitación en línea", 1, "S", 1},
        {0, 3.0, 1, "PRO", "", 2, "N", 1},
    };
    // The table's texts are NOT NULL: an empty one goes as "".
    const auto texto = [](const char *utf8) {
        const QString t = QString::fromUtf8(utf8);
        return t.isNull() ? QStringLiteral("") : t;
    };
    // The employees first: an insert while their rows are read would lose them on some servers
    // (PostgreSQL).
    std::vector<std::pair<int, QString>> empleados;
    while (q.next()) {
        empleados.emplace_back(q.value(0).toInt(), q.value(1).toString());
    }
    q.finish();
    // Stops at the shorter of the two lists: with only two matching employees, just the first two
    // sample rows are written.
    for (std::size_t i = 0; i < std::size(filas) && i < empleados.size(); ++i) {
        const auto &f = filas[i];
        const QDate dia = hoy.inicioSemana(0).addDays(f.dia);
        const QString origen = empleados[i].second;
        // The destination differs from the origin in both cases: PROD lends to VTAS, ADM lends to
        // PROD.
        const QString destino =
            origen == QLatin1String("PROD") ? QStringLiteral("VTAS") : QStringLiteral("PROD");
        // The folio is worked out inside the insert as the highest one plus 1, so the empty table
        // gets 1, 2, 3 and 4. A row of status 0 keeps a null approval date, the others get the day
        // after the transfer, and only status 1 carries an approval text.
        sqlExec(base,
                QStringLiteral(
                    "INSERT INTO TRANSFER (TR_FOLIO, CB_CODIGO, AU_FECHA, CC_ORIGEN, CC_DESTINO, TR_HORAS, "
                    "TR_TIPO, "
                    "TR_MOTIVO, TR_TEXTO, TR_STATUS, TR_GLOBAL, US_CODIGO, TR_FECHA, TR_APRUEBA, TR_FEC_APR, "
                    "TR_TXT_APR) VALUES ((SELECT COALESCE(MAX(TR_FOLIO), 0) + 1 FROM TRANSFER), ?, ?, ?, ?, "
                    "?, ?, ?, ?, ?, ?, 2, ?, ?, ?, ?)"),
                {empleados[i].first, dia.toString(Qt::ISODate), origen, destino, f.horas, f.tipo,
                 texto(f.motivo), texto(f.texto), f.status, texto(f.global), dia.toString(Qt::ISODate),
                 f.aprueba, f.status == 0 ? QVariant() : QVariant(dia.addDays(1).toString(Qt::ISODate)),
                 f.status == 1 ? QStringLiteral("Autorizado") : QStringLiteral("")});
    }
    transaction.commit();
}

} // namespace cardo
