/*
 * Drives the query client against a running server and compares its answers with rows written
 * straight into the demo company's database. The fixture gives user 2 the right for SQL queries
 * and logs that user in, so the client calls travel with that session's cookie. Both tests begin
 * with recordProcesses, which leaves the folios and the start time that the later checks are built
 * on. The refusal test also takes a text picture of the database before and after the statements
 * that must not run.
 */
#include "appserver/consultas/consultas_fijas.h"
#include "appserver/core/process_recorder.h"
#include "appserver/core/rights_table.h"
#include "foundation/cifrado.h"
#include "server_api/consultas/api_cliente_consultas.h"
#include "server_api/e2e/tests/end_to_end_support.h"
#include "server_api/login/api_cliente_login.h"

#include <QDateTime>

namespace cardo {

class ConsultasEndToEndTest : public EndToEndTest
{
protected:
    void SetUp() override
    {
        // Has to run first: it brings up the server whose storage is used below and points the
        // clients at its address.
        EndToEndTest::SetUp();
        // The user writes queries of their own: the SQL screen's right.
        RightsTable(server->storage())
            .asignaDerecho(2, QStringLiteral("DEMO"), ConsultasFijas::kDerechoConsultaSQL, DerechoConsulta);
        // The login call fills these three, but the tests need just its reply. An ASSERT that
        // fails in SetUp keeps the test body from running without a session.
        OleVariant datos;
        OleVariant autorizacion;
        int intentos = 0;
        ASSERT_EQ(APIClienteLogin::getSingleton().usuarioLogin(
                      QStringLiteral("USUARIO"), cifraClave(appserverTestUsuarioClave()),
                      QStringLiteral("PC-E2E"), false, datos, autorizacion, intentos, true),
                  LogReply::lrOK);
    }

    // Two runs in the demo company: the first by USUARIO, still running, with two messages; the
    // second by ADMIN, ended well.
    void recordProcesses()
    {
        // Writes through the server's own storage, not over HTTP, so the client is tested against
        // data that it did not send.
        ProcessRecorder recorder(server->storage(), QStringLiteral("DEMO"));
        // Read before the first run starts and before the clock is moved, so inicio is that run's
        // start time in milliseconds since the epoch.
        inicio = clock.now();
        folio1 = int(recorder.inicia(40, 2));
        // Sets the messages 1.5 seconds after the start, so a log that showed the start time of
        // the run instead of the message time would fail the BI_HORA check.
        clock.advance(1500);
        // The line break matters: the log must give the first line in BI_TEXTO and the whole text
        // in BI_DATA.
        recorder.agregaMensaje(folio1, 0, QString::fromUtf8("Cálculo iniciado\nsegunda línea"));
        recorder.agregaMensaje(folio1, 2, QStringLiteral("Empleado sin salario"));
        folio2 = int(recorder.inicia(41, 1));
        // Ending this run leaves folio1 as the one open run, which the filtered list and the
        // cancel rely on.
        recorder.termina(folio2, ProcessStatus::epsOK);
    }

    // What the general query's refusals must leave as it was: the tables, their rows.
    QString demoHuella()
    {
        // Built in three parts: a "name|sql" line for each schema entry, a "table=rows" line for
        // each table, and the folio:status pairs of PROCESO. After recordProcesses it holds
        // "PROCESO=2" and "PROCESO_MSG=2".
        QString huella;
        QSqlQuery tablas =
            sqlExec(demo(), QStringLiteral("SELECT name, sql FROM sqlite_master ORDER BY name"));
        QStringList nombres;
        while (tablas.next()) {
            huella += tablas.value(0).toString() + u'|' + tablas.value(1).toString() + u'\n';
            // Indexes stay in the schema part but have no rows to count. The ones SQLite makes by
            // itself have a null sql, which reads as empty text here.
            if (tablas.value(1).toString().startsWith(QLatin1String("CREATE TABLE"))) {
                nombres.append(tablas.value(0).toString());
            }
        }
        tablas.finish();
        // The counts wait until the names are collected and the schema query is closed, so no
        // cursor is open on the schema meanwhile.
        for (const QString &nombre : nombres) {
            huella +=
                nombre + u'=' +
                sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(nombre)).toString() +
                u'\n';
        }
        // An UPDATE leaves the row counts alone; the statuses are what would show "SET PC_STATUS =
        // 4".
        huella += sqlScalar(demo(),
                            QStringLiteral("SELECT group_concat(PC_FOLIO || ':' || PC_STATUS) FROM PROCESO"))
                      .toString();
        return huella;
    }

    // These three stay zero until recordProcesses has run.
    qint64 inicio = 0;
    int folio1 = 0;
    int folio2 = 0;
};

TEST_F(ConsultasEndToEndTest, readsTheProcessListAndLog)
{
    recordProcesses();
    const APIClienteConsultas &consultas = APIClienteConsultas::getSingleton();

    ClientDataSet todos;
    // With 5 as the second argument both runs come back, the ended one included; with 0, below,
    // just the run that has not ended.
    endToEndLoad(todos, consultas.getProcessList(demoUsuario(), 5, 0, 0, DateTime(), DateTime()));
    ASSERT_EQ(todos.recordCount(), 2);
    ClientDataSet abiertos;
    endToEndLoad(abiertos, consultas.getProcessList(demoUsuario(), 0, 0, 0, DateTime(), DateTime()));
    ASSERT_EQ(abiertos.recordCount(), 1);
    EXPECT_EQ(abiertos.field(QStringLiteral("PC_NUMERO")).asInteger(), folio1);
    EXPECT_EQ(abiertos.field(QStringLiteral("PC_PROC_ID")).asInteger(), 40);
    EXPECT_EQ(abiertos.field(QStringLiteral("US_CODIGO")).asInteger(), 2);

    // The date range goes out as date texts; the day of the runs holds both, the next one neither.
    const DateTime dia = DateTime::fromQDate(QDateTime::fromMSecsSinceEpoch(inicio).date());
    // Both limits are inclusive and an empty DateTime leaves its side open. For runs on the 10th:
    // 10 to 10 finds 2, from the 11th on finds 0, up to the 9th finds 0, and 9 to 11 finds 2.
    const struct
    {
        DateTime desde;
        DateTime hasta;
        int filas;
    } rangos[] = {{dia, dia, 2}, {dia + 1, DateTime(), 0}, {DateTime(), dia - 1, 0}, {dia - 1, dia + 1, 2}};
    for (const auto &rango : rangos) {
        SCOPED_TRACE(testing::Message() << rango.desde.days() << " " << rango.hasta.days());
        ClientDataSet filtrados;
        endToEndLoad(filtrados, consultas.getProcessList(demoUsuario(), 5, 0, 0, rango.desde, rango.hasta));
        EXPECT_EQ(filtrados.recordCount(), rango.filas);
    }

    ClientDataSet uno;
    // This run was started by user 1, while the session belongs to user 2: reading by folio
    // reaches other users' runs too.
    endToEndLoad(uno, consultas.getProcess(demoUsuario(), folio2));
    ASSERT_EQ(uno.recordCount(), 1);
    EXPECT_EQ(uno.field(QStringLiteral("PC_PROC_ID")).asInteger(), 41);

    ClientDataSet log;
    endToEndLoad(log, consultas.getProcessLog(demoUsuario(), folio1));
    ASSERT_EQ(log.recordCount(), 2);
    log.first();
    EXPECT_EQ(log.field(QStringLiteral("BI_TEXTO")).asString(), QString::fromUtf8("Cálculo iniciado"));
    EXPECT_EQ(log.field(QStringLiteral("BI_DATA")).asString(),
              QString::fromUtf8("Cálculo iniciado\nsegunda línea"));
    log.next();
    EXPECT_EQ(log.field(QStringLiteral("BI_TIPO")).asInteger(), 2);
    // The expected text is worked out in local time and cut to whole seconds: a start at
    // 10:00:00.000 gives 10:00:01 for a message at 1500 ms.
    EXPECT_EQ(log.field(QStringLiteral("BI_HORA")).asString(),
              QDateTime::fromMSecsSinceEpoch(inicio + 1500).time().toString(QStringLiteral("hh:mm:ss")));

    // The user cancels the run of their own that is still going.
    consultas.cancelaProceso(demoUsuario(), folio1);
    // The same filter that found folio1 before now finds nothing, since folio2 had already ended.
    endToEndLoad(abiertos, consultas.getProcessList(demoUsuario(), 0, 0, 0, DateTime(), DateTime()));
    EXPECT_EQ(abiertos.recordCount(), 0);
}

TEST_F(ConsultasEndToEndTest, runsOneSelectAndRefusesEverythingElseLeavingTheDatabaseAsItWas)
{
    recordProcesses();
    const APIClienteConsultas &consultas = APIClienteConsultas::getSingleton();
    ClientDataSet filas;
    endToEndLoad(filas, consultas.getQueryGral(
                            demoUsuario(),
                            QStringLiteral("SELECT PC_FOLIO, PC_PROCESO FROM PROCESO ORDER BY 1"), false));
    ASSERT_EQ(filas.recordCount(), 2);
    EXPECT_EQ(filas.field(QStringLiteral("PC_FOLIO")).asInteger(), folio1);
    ClientDataSet cuenta;
    endToEndLoad(cuenta, consultas.getQueryGralTodos(
                             demoUsuario(), QStringLiteral("SELECT COUNT(*) AS N FROM PROCESO_MSG")));
    EXPECT_EQ(cuenta.field(QStringLiteral("N")).asInteger(), 2);

    const QString antes = demoHuella();
    // A null message means that the exact wording is not fixed and any non-empty text will do. The
    // WITH case opens like a query but deletes, so looking at the first word alone would not be
    // enough to refuse it.
    const struct
    {
        const char *sql;
        const char *message;
    } refused[] = {
        {"SELECT 1; DROP TABLE PROCESO",
         "La consulta general sólo acepta una sentencia; el texto trae más de una"},
        {"SELECT 1; DELETE FROM PROCESO_MSG",
         "La consulta general sólo acepta una sentencia; el texto trae más de una"},
        {"DROP TABLE PROCESO", "La consulta general no acepta la instrucción DROP"},
        {"DELETE FROM PROCESO", "La consulta general no acepta la instrucción DELETE"},
        {"UPDATE PROCESO SET PC_STATUS = 4", "La consulta general no acepta la instrucción UPDATE"},
        {"INSERT INTO PROCESO_MSG SELECT * FROM PROCESO_MSG",
         "La consulta general no acepta la instrucción INSERT"},
        {"WITH x AS (SELECT 1) DELETE FROM PROCESO", nullptr},
        {"PRAGMA writable_schema = 1", nullptr},
    };
    for (const auto &r : refused) {
        SCOPED_TRACE(r.sql);
        // The two query calls are separate ways in, so each of the eight texts is tried on both:
        // sixteen refusals.
        for (const bool confidenciales : {false, true}) {
            try {
                if (confidenciales) {
                    consultas.getQueryGralTodos(demoUsuario(), QString::fromUtf8(r.sql));
                } else {
                    consultas.getQueryGral(demoUsuario(), QString::fromUtf8(r.sql), false);
                }
                // Reached when the call returns without throwing. It does not stop the test, so
                // the remaining statements are still tried.
                ADD_FAILURE() << "the statement was run";
            } catch (const Error &error) {
                if (r.message) {
                    EXPECT_EQ(error.message(), QString::fromUtf8(r.message));
                } else {
                    EXPECT_FALSE(error.message().isEmpty());
                }
            }
        }
    }
    // One comparison covers the sixteen attempts: a difference says that something was changed,
    // not by which statement.
    EXPECT_EQ(demoHuella(), antes);
    // The session is still good after the refusals.
    endToEndLoad(filas, consultas.getQueryGral(demoUsuario(),
                                               QStringLiteral("SELECT COUNT(*) AS N FROM PROCESO"), false));
    EXPECT_EQ(filas.field(QStringLiteral("N")).asInteger(), 2);
}

} // namespace cardo
