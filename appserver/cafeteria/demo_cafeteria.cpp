/*
 * Fills a demo company with cafeteria data in two steps: the devices, their links, one station's
 * configuration and its calendar go to the system database, and then meals, punches and guests'
 * meals go to the company's own database. Each step looks first whether its main table has rows
 * and does nothing if so, which makes a second run harmless to existing data. Each has its own
 * transaction, so the devices stay even when the company's step is skipped. Employees and inviters
 * must exist beforehand, as their codes are read from the tables.
 */
#include "appserver/cafeteria/demo_cafeteria.h"

#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"

#include <QDateTime>
#include <QList>
#include <QSqlQuery>

#include <vector>

namespace cardo {

namespace {

void demoCafDispositivos(ServerStorage &storage, const QString &codigo)
{
    const QSqlDatabase sistema = storage.sistema();
    // Any device at all stops this step, whichever company it belongs to, because the catalogue is
    // in the system database.
    if (sqlScalar(sistema, QStringLiteral("SELECT COUNT(*) FROM DISPOSIT")).toInt() > 0) {
        return;
    }
    SqlTransaction transaction(sistema);
    // Type 1 marks the two cafeterias and type 2 the gatehouse; the copy of configurations also
    // looks for cafeterias by type 1.
    const struct
    {
        const char *nombre;
        int tipo;
        const char *descripcion;
        int status;
    } dispositivos[] = {
        {"CAF1", 1, "Comedor planta", 1},
        {"CAF2", 1, "Comedor oficinas", 2},
        {"CAS1", 2, "Caseta principal", 0},
    };
    for (const auto &d : dispositivos) {
        sqlExec(sistema,
                QStringLiteral(
                    "INSERT INTO DISPOSIT (DI_NOMBRE, DI_TIPO, DI_DESCRIP, STATUS) VALUES (?, ?, ?, ?)"),
                {QLatin1String(d.nombre), d.tipo, QString::fromUtf8(d.descripcion), d.status});
        // Without this link the device would belong to no company: the configuration copy finds a
        // company's stations by joining DISPOSIT with DISXCOM.
        sqlExec(sistema,
                QStringLiteral("INSERT INTO DISXCOM (CM_CODIGO, DI_NOMBRE, DI_TIPO) VALUES (?, ?, ?)"),
                {codigo, QLatin1String(d.nombre), d.tipo});
    }
    // Only CAF1 gets a configuration, so CAF2 remains as a registered station without one. The ten
    // bound values are the nine meal type names, in order, and then the banner.
    sqlExec(sistema,
            QStringLiteral(
                "INSERT INTO CAF_CONFIG (CF_NOMBRE, DI_TIPO, CF_TIP_COM, CF_TCOM_1, CF_TCOM_2, CF_TCOM_3, "
                "CF_TCOM_4, CF_TCOM_5, CF_TCOM_6, CF_TCOM_7, CF_TCOM_8, CF_TCOM_9, CF_FOTO, CF_COM, "
                "CF_SIG_COM, CF_TECLADO, CF_PRE_TIP, CF_PRE_QTY, CF_REINICI, CF_A_PRINT, CF_A_CANC, "
                "CF_BANNER, CF_VELOCI, CF_T_ESP, CF_CHECK_S, CF_CAMBIOS) VALUES ('CAF1', 1, 1, ?, ?, ?, "
                "?, ?, ?, ?, ?, ?, 'S', 'S', 'S', 'S', 'N', 'N', 'N', 'S', 'S', ?, 5, 60, 0, 'N')"),
            {QStringLiteral("Desayuno"), QStringLiteral("Comida"), QStringLiteral("Cena"),
             QStringLiteral("Tipo de Comida #4"), QStringLiteral("Tipo de Comida #5"),
             QStringLiteral("Tipo de Comida #6"), QStringLiteral("Tipo de Comida #7"),
             QStringLiteral("Tipo de Comida #8"), QStringLiteral("Tipo de Comida #9"),
             QStringLiteral("Vireo, S.A. de C.V.")});
    const struct
    {
        int semana;
        const char *hora;
        int accion;
    } calendario[] = {{0, "0630", 0}, {0, "1300", 1}, {0, "1900", 2}, {6, "0600", 10}};
    // The hours are four digits without a colon, "0630" for half past six, the same form as
    // CF_HORA.
    for (const auto &c : calendario) {
        sqlExec(sistema,
                QStringLiteral(
                    "INSERT INTO CAF_CALEND (CF_NOMBRE, DI_TIPO, SEMANA, HORA, ACCION, CONTADOR, SYNC) "
                    "VALUES ('CAF1', 1, ?, ?, ?, 'N', 'N')"),
                {c.semana, QLatin1String(c.hora), c.accion});
    }
    transaction.commit();
}

} // namespace

void DemoCafeteria::llena(ServerStorage &storage, const QString &codigo)
{
    demoCafDispositivos(storage, codigo);
    const QSqlDatabase base = storage.empresa(codigo);
    if (sqlScalar(base, QStringLiteral("SELECT COUNT(*) FROM CAF_COME")).toInt() > 0) {
        return;
    }
    // The day comes from the storage's clock, in milliseconds and read as UTC, not from the
    // system's date; a test clock thus decides the day, and near midnight it can differ from the
    // local one.
    const QString dia =
        QDateTime::fromMSecsSinceEpoch(storage.clock()(), Qt::UTC).date().toString(Qt::ISODate);
    std::vector<int> empleados;
    QSqlQuery q = sqlExec(
        base,
        QStringLiteral("SELECT CB_CODIGO FROM EMPLEADO WHERE CB_ACTIVO = 'S' ORDER BY CB_CODIGO LIMIT 4"));
    // The codes are copied out before the transaction starts, so no insert runs while this query
    // is being read. With fewer than four active employees the demo simply has fewer rows.
    while (q.next()) {
        empleados.push_back(q.value(0).toInt());
    }
    SqlTransaction transaction(base);
    // The limit of four keeps the minutes at two digits: the first meal goes from "0710" to "0725"
    // in steps of five, the second from "1310" to "1325". Different hours also keep each
    // employee's two meals apart in the key.
    for (std::size_t i = 0; i < empleados.size(); ++i) {
        const int e = empleados[i];
        sqlExec(base,
                QStringLiteral(
                    "INSERT INTO CAF_COME (CB_CODIGO, CF_FECHA, CF_HORA, CF_TIPO, CF_COMIDAS, CF_EXTRAS, "
                    "CF_RELOJ, US_CODIGO, CL_CODIGO, CF_REG_EXT) VALUES (?, ?, ?, 1, 1, 0, 'CAF1', 0, "
                    "'0', 'N')"),
                {e, dia, QStringLiteral("07%1").arg(10 + int(i) * 5)});
        // Only the first employee gets an extra, so the totals have something other than zero to
        // show.
        sqlExec(base,
                QStringLiteral(
                    "INSERT INTO CAF_COME (CB_CODIGO, CF_FECHA, CF_HORA, CF_TIPO, CF_COMIDAS, CF_EXTRAS, "
                    "CF_RELOJ, US_CODIGO, CL_CODIGO, CF_REG_EXT) VALUES (?, ?, ?, 2, 1, ?, 'CAF1', 0, "
                    "'0', 'N')"),
                {e, dia, QStringLiteral("13%1").arg(10 + int(i) * 5), i == 0 ? 1 : 0});
        // Entry from "0850" to "0853" and exit from "1810" to "1813", one minute apart per
        // employee.
        sqlExec(base,
                QStringLiteral(
                    "INSERT INTO ACCESLOG (CB_CODIGO, AL_FECHA, AL_HORA, AL_ENTRADA, AL_CASETA, AL_COMENT, "
                    "AL_OK_MAN, US_CODIGO) VALUES (?, ?, ?, 'S', 'CAS1', '', 'N', 0)"),
                {e, dia, QStringLiteral("08%1").arg(50 + int(i))});
        sqlExec(base,
                QStringLiteral(
                    "INSERT INTO ACCESLOG (CB_CODIGO, AL_FECHA, AL_HORA, AL_ENTRADA, AL_CASETA, AL_COMENT, "
                    "AL_OK_MAN, US_CODIGO) VALUES (?, ?, ?, 'N', 'CAS1', '', 'N', 0)"),
                {e, dia, QStringLiteral("18%1").arg(10 + int(i))});
    }
    // The guests first: an insert while their rows are read would lose them on some servers
    // (PostgreSQL).
    QList<int> invitados;
    {
        QSqlQuery inv =
            sqlExec(base, QStringLiteral("SELECT IV_CODIGO FROM INVITA ORDER BY IV_CODIGO LIMIT 2"));
        while (inv.next()) {
            invitados << inv.value(0).toInt();
        }
    }
    int n = 0;
    for (const int invitado : invitados) {
        // The minutes are padded to two digits: the first guest gets "1400" with 2 meals and the
        // second "1410" with 3. Without the padding the first would be "140".
        sqlExec(base,
                QStringLiteral(
                    "INSERT INTO CAF_INV (IV_CODIGO, CF_FECHA, CF_HORA, CF_TIPO, CF_COMIDAS, CF_EXTRAS, "
                    "CF_RELOJ, US_CODIGO, CL_CODIGO, CF_REG_EXT) VALUES (?, ?, ?, 2, ?, 0, 'CAF1', 0, "
                    "'0', 'N')"),
                {invitado, dia, QStringLiteral("14%1").arg(n * 10, 2, 10, QLatin1Char('0')), 2 + n});
        ++n;
    }
    transaction.commit();
}

} // namespace cardo
