/*
 * Checks the process log, the company log, process cancelling, the free SQL query and the limit on
 * queries under way. Most tests write their starting rows straight into the server's storage, then
 * post an operation as a logged-in client and read either the returned packet or the error text.
 * Rights are granted step by step inside a test, so the order of the calls decides which refusal
 * is expected. User 1 acts as administrator and user 2 as the ordinary user whose group gets the
 * rights. The quota is tested once on its own and twice through the server.
 */
#include "appserver/consultas/consulta_cupos.h"
#include "appserver/consultas/consultas_fijas.h"
#include "appserver/core/router.h"
#include "appserver/core/process_recorder.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/sql_exec.h"
#include "appserver/tests/appserver_module_support.h"
#include "foundation/vela_params.h"

#include <QDateTime>

#include <list>
#include <optional>
#include <thread>

namespace cardo {

// Adds to the base fixture the posting helpers and a small set of recorded runs. The helpers are
// static and take the client and the company value, so one test can post as several users or with
// another company.
class ConsultasModuleTest : public AppserverModuleTest
{
protected:
    // Three runs in the demo company: 1 by USUARIO still running with two messages, 2 by ADMIN
    // ended well, 3 by USUARIO ended with an error the next day.
    void recordProcesses()
    {
        // The recorder writes directly to storage instead of going through an operation, which
        // lets the test choose the user of each run. The second argument of inicia is that user: 2
        // for folio1 and folio3, 1 for folio2.
        ProcessRecorder recorder(server->storage(), QStringLiteral("DEMO"));
        // Must be read before the clock moves: the tests derive the expected start date and time
        // of folio1 from it, and the time of its messages from it plus 1500 ms.
        inicio = clock.now();
        folio1 = recorder.inicia(40, 2);
        clock.advance(1500);
        recorder.agregaMensaje(folio1, 0, QString::fromUtf8("Cálculo iniciado\nsegunda línea"));
        recorder.agregaMensaje(folio1, 2, QStringLiteral("Empleado sin salario"));
        folio2 = recorder.inicia(41, 1);
        recorder.termina(folio2, ProcessStatus::epsOK);
        // One whole day, so folio3 starts on the date after folio1's and the date filters can tell
        // them apart.
        clock.advance(24 * 60 * 60 * 1000);
        folio3 = recorder.inicia(40, 2);
        recorder.termina(folio3, ProcessStatus::epsError);
    }

    // Unwraps a reply that carries rows: the result is a variant of type VarStream whose bytes
    // hold the packet. It uses EXPECT because a gtest ASSERT cannot be used in a function that
    // returns a value; a refused call therefore marks the test as failed with the body printed,
    // and reading still goes on.
    static AppserverTestPacket packetOf(const AppserverTestReply &reply)
    {
        EXPECT_FALSE(reply.error()) << reply.body.constData();
        EXPECT_EQ(reply.result().value(QStringLiteral("tipo")).toString(), QStringLiteral("VarStream"));
        return appserverTestReadPacket(jsonToOleVariant(reply.result()).toByteArray());
    }

    // Posts the list request with all its filters present. A date left at its default goes out as
    // an empty DateTime and leaves that side of the range open, while 0 in Proceso or Usuario
    // means no filter, as the cases of the process log test show.
    static AppserverTestReply lista(AppserverModuleClient &client, const OleVariant &empresa, int status,
                                    int proceso, int usuario, DateTime desde = {}, DateTime hasta = {})
    {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), empresa, true);
        request.addInteger(QLatin1String("Status"), status);
        request.addInteger(QLatin1String("Proceso"), proceso);
        request.addInteger(QLatin1String("Usuario"), usuario);
        request.addText(QLatin1String("FechaInicial"), dateToJson(desde));
        request.addText(QLatin1String("FechaFinal"), dateToJson(hasta));
        return client.post(ServerModule::Consultas, "GetProcessList", request);
    }

    // Serves the operations that take just a company and a folio: GetProcess, GetProcessLog and
    // CancelaProceso differ in nothing but the resource name.
    static AppserverTestReply porFolio(AppserverModuleClient &client, const char *resource,
                                       const OleVariant &empresa, qint64 folio)
    {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), empresa, true);
        request.addInteger(QLatin1String("Folio"), folio);
        return client.post(ServerModule::Consultas, resource, request);
    }

    // Posts a free query. The confidential-field flag goes out as false every time, yet the salary
    // query is first refused and later accepted with it, so it is the stored rights of the group
    // that decide, not this value from the client.
    static AppserverTestReply query(AppserverModuleClient &client, const OleVariant &empresa,
                                    const QString &sql)
    {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), empresa, true);
        request.addText(QLatin1String("sSQL"), sql);
        request.addBoolean(QLatin1String("bDerechoCampoConfi"), false);
        return client.post(ServerModule::Consultas, "GetQueryGral", request);
    }

    // Keeps the packet's row order, so comparing with a list checks the sorting as well as the
    // selection. The packet names the folio PC_NUMERO, whereas the table column is PC_FOLIO.
    static QList<int> folios(const AppserverTestPacket &packet)
    {
        QList<int> result;
        for (int row = 0; row < packet.rows.size(); ++row) {
            result.append(packet.value(row, "PC_NUMERO").toInt());
        }
        return result;
    }

    // Clock reading in milliseconds since the epoch at the start of folio1. Like the folios below,
    // it stays 0 until recordProcesses runs, so a test that uses them has to call that first.
    qint64 inicio = 0;
    qint64 folio1 = 0;
    qint64 folio2 = 0;
    qint64 folio3 = 0;
};

TEST_F(ConsultasModuleTest, readsTheProcessLog)
{
    recordProcesses();
    auto usuario = this->usuario();
    // The folios are narrowed once here because a qint64 variable cannot go into a braced list of
    // int without an explicit cast.
    const int f1 = int(folio1);
    const int f2 = int(folio2);
    const int f3 = int(folio3);
    // Taken in the local time zone, as are the hours compared further down, so the expected values
    // follow the zone of the machine that runs the test.
    const DateTime primerDia = DateTime::fromQDate(QDateTime::fromMSecsSinceEpoch(inicio).date());
    // Status 0 selects the running run, 1 the ended ones whatever their outcome, 2 those that
    // ended well, 3 those with an error and 5 all; 4 matches none of these three. Both ends of the
    // date range are included: first day to first day gives f1 and f2, and the day after with an
    // open end gives f3.
    const struct
    {
        int status;
        int proceso;
        int usuario;
        DateTime desde;
        DateTime hasta;
        QList<int> folios;
    } cases[] = {
        {5, 0, 0, {}, {}, {f1, f2, f3}},
        {0, 0, 0, {}, {}, {f1}},
        {1, 0, 0, {}, {}, {f2, f3}},
        {2, 0, 0, {}, {}, {f2}},
        {3, 0, 0, {}, {}, {f3}},
        {4, 0, 0, {}, {}, {}},
        {5, 40, 0, {}, {}, {f1, f3}},
        {5, 0, 1, {}, {}, {f2}},
        {5, 0, 0, primerDia, primerDia, {f1, f2}},
        {5, 0, 0, primerDia + 1, {}, {f3}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.status << " " << c.proceso << " " << c.usuario << " " << c.desde.days());
        EXPECT_EQ(folios(packetOf(
                      lista(*usuario, demoUsuario(), c.status, c.proceso, c.usuario, c.desde, c.hasta))),
                  c.folios);
    }
    // 6 lies outside the known status values and has to be answered with an error, not with an
    // empty list.
    EXPECT_TRUE(lista(*usuario, demoUsuario(), 6, 0, 0).message().contains(QStringLiteral("no existe")));

    const AppserverTestPacket uno = packetOf(porFolio(*usuario, "GetProcess", demoUsuario(), folio1));
    ASSERT_EQ(uno.rows.size(), 1);
    EXPECT_EQ(uno.value(0, "PC_PROC_ID").toInt(), 40);
    // The packet gives the state as a letter: A for this run, which is still going, and E for
    // folio3, which ended with an error.
    EXPECT_EQ(uno.value(0, "PC_ERROR").toString(), QStringLiteral("A"));
    EXPECT_EQ(uno.value(0, "US_CODIGO").toInt(), 2);
    EXPECT_EQ(uno.value(0, "PC_FEC_INI").toDouble(), primerDia.days());
    EXPECT_EQ(uno.value(0, "PC_HOR_INI").toString(),
              QDateTime::fromMSecsSinceEpoch(inicio).time().toString(QStringLiteral("hh:mm:ss")));
    // A run that has not ended has no end date; the field must arrive as null and not as some zero
    // date.
    EXPECT_FALSE(uno.value(0, "PC_FEC_FIN").isValid());
    const AppserverTestPacket error = packetOf(porFolio(*usuario, "GetProcess", demoUsuario(), folio3));
    EXPECT_EQ(error.value(0, "PC_ERROR").toString(), QStringLiteral("E"));
    // An unknown folio is not an error: the reply is a normal packet with no rows.
    EXPECT_TRUE(packetOf(porFolio(*usuario, "GetProcess", demoUsuario(), 999)).rows.isEmpty());

    const AppserverTestPacket log = packetOf(porFolio(*usuario, "GetProcessLog", demoUsuario(), folio1));
    ASSERT_EQ(log.rows.size(), 2);
    // A message of several lines is split for display: BI_TEXTO holds the first line, BI_DATA the
    // full text. The rows come in the order in which the messages were added.
    EXPECT_EQ(log.value(0, "BI_TEXTO").toString(), QString::fromUtf8("Cálculo iniciado"));
    EXPECT_EQ(log.value(0, "BI_DATA").toString(), QString::fromUtf8("Cálculo iniciado\nsegunda línea"));
    EXPECT_EQ(log.value(1, "BI_TIPO").toInt(), 2);
    EXPECT_EQ(log.value(1, "BI_PROC_ID").toInt(), 40);
    EXPECT_EQ(log.value(1, "BI_HORA").toString(),
              QDateTime::fromMSecsSinceEpoch(inicio + 1500).time().toString(QStringLiteral("hh:mm:ss")));
}

// The company log keeps what each filter asks, every value read as a value (a text where a number
// goes is refused), and only for a group with the log screens' right.
TEST_F(ConsultasModuleTest, readsTheCompanyLogThroughItsFiltersAndOnlyWithItsRight)
{
    const QSqlDatabase db = server->storage().empresa(QStringLiteral("DEMO"));
    // Removes whatever the setup logged, so that the expected lists and the final count of 3
    // depend on the rows below alone.
    sqlExec(db, QStringLiteral("DELETE FROM BITACORA"));
    // The capture date (first value) and the movement date (seventh) fall differently around March
    // 2026. Alta has both in the month, Cálculo has its capture there but its movement in
    // February, and Cambio has its movement there but its capture in April.
    for (const char *fila : {"('2026-03-02', '09:00:00', 0, 1, 1, 'Alta', '2026-03-01', 0, 'x', 5, 0)",
                             "('2026-03-05', '10:30:00', 2, 0, 2, 'Cálculo', '2026-02-20', 7, '', 8, 40)",
                             "('2026-04-01', '11:00:00', 1, 2, 2, 'Cambio', '2026-03-03', 0, '', 5, 0)"}) {
        sqlExec(db,
                QStringLiteral("INSERT INTO BITACORA (BI_FECHA, BI_HORA, BI_TIPO, BI_CLASE, US_CODIGO, "
                               "BI_TEXTO, BI_FEC_MOV, BI_NUMERO, BI_DATA, CB_CODIGO, BI_PROC_ID) VALUES ") +
                    QString::fromUtf8(fila));
    }
    // Tipo is taken as a variant, unlike the other filters, so that the same helper can also send
    // a text in its place. The range is fixed to March 2026, and captura chooses which of the two
    // dates it applies to.
    const auto lee = [](AppserverModuleClient &client, const OleVariant &tipo, int clase, int usuario,
                        int empleado, int proceso, bool captura) {
        VelaParams p;
        p.addVariant(QStringLiteral("Tipo"), tipo);
        p.addInteger(QStringLiteral("Clase"), clase);
        p.addInteger(QStringLiteral("Usuario"), usuario);
        p.addBoolean(QStringLiteral("FechaCaptura"), captura);
        p.addDate(QStringLiteral("FechaInicial"), DateTime::fromQDate(QDate(2026, 3, 1)));
        p.addDate(QStringLiteral("FechaFinal"), DateTime::fromQDate(QDate(2026, 3, 31)));
        p.addInteger(QStringLiteral("NumProceso"), proceso);
        p.addInteger(QStringLiteral("Empleado"), empleado);
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), demoUsuario(), true);
        oleVariantToJson(request.addMember(QLatin1String("Parametros")), p.varValues(), true);
        return client.post(ServerModule::Consultas, "GetBitacora", request);
    };
    auto usuario = this->usuario();
    // Right 161 is cleared explicitly first, so the refusal does not depend on what the fixture
    // grants; the same call is then repeated with the right in the cases.
    server->rights().asignaDerecho(2, QStringLiteral("DEMO"), 161, 0);
    const AppserverTestReply negada = lee(*usuario, OleVariant(-1), 0, 0, 0, -1, true);
    EXPECT_TRUE(negada.error());
    server->rights().asignaDerecho(2, QStringLiteral("DEMO"), 161, DerechoConsulta);
    // -1 means no filter for tipo and proceso, where 0 is a stored value (Alta has type 0); for
    // clase, usuario and empleado 0 means no filter. Filters add to the date range: user 2 owns
    // Cálculo and Cambio, but Cambio was captured on 1 April, so just Cálculo comes back. The
    // first two cases also fix the order, latest first.
    const struct
    {
        OleVariant tipo;
        int clase, usuario, empleado, proceso;
        bool captura;
        QStringList textos;
    } casos[] = {
        {OleVariant(-1), 0, 0, 0, -1, true, {QString::fromUtf8("Cálculo"), QStringLiteral("Alta")}},
        {OleVariant(-1), 0, 0, 0, -1, false, {QStringLiteral("Cambio"), QStringLiteral("Alta")}},
        {OleVariant(2), 0, 0, 0, -1, true, {QString::fromUtf8("Cálculo")}},
        {OleVariant(-1), 1, 0, 0, -1, true, {QStringLiteral("Alta")}},
        {OleVariant(-1), 0, 2, 0, -1, true, {QString::fromUtf8("Cálculo")}},
        {OleVariant(-1), 0, 0, 5, -1, true, {QStringLiteral("Alta")}},
        {OleVariant(-1), 0, 0, 0, 40, true, {QString::fromUtf8("Cálculo")}},
    };
    for (const auto &c : casos) {
        // The number packs the filters into one label for a failure message: employee 5 with
        // process -1 gives 5 * 10 - 1 = 49.
        SCOPED_TRACE(c.tipo.toString().toStdString() + " " +
                     std::to_string(c.clase * 1000 + c.usuario * 100 + c.empleado * 10 + c.proceso));
        const AppserverTestPacket paquete =
            packetOf(lee(*usuario, c.tipo, c.clase, c.usuario, c.empleado, c.proceso, c.captura));
        QStringList textos;
        for (int row = 0; row < paquete.rows.size(); ++row) {
            textos << paquete.value(row, "BI_TEXTO").toString();
        }
        EXPECT_EQ(textos, c.textos);
    }
    // A text where a number goes is refused, and runs nothing.
    EXPECT_TRUE(lee(*usuario, OleVariant(QStringLiteral("0 OR 1=1; DROP TABLE BITACORA")), 0, 0, 0, -1, true)
                    .error());
    EXPECT_EQ(sqlScalar(db, QStringLiteral("SELECT COUNT(*) FROM BITACORA")).toInt(), 3);
}

TEST_F(ConsultasModuleTest, cancelsOnlyOwnRunningProcesses)
{
    recordProcesses();
    ProcessRecorder recorder(server->storage(), QStringLiteral("DEMO"));
    // A running process of user 1, needed because the administrator's recorded run, folio2, has
    // already ended and would be refused for that reason instead of for its owner.
    const qint64 deAdmin = recorder.inicia(50, 1);

    auto usuario = this->usuario();
    EXPECT_TRUE(porFolio(*usuario, "CancelaProceso", demoUsuario(), deAdmin)
                    .message()
                    .contains(QStringLiteral("Sólo el usuario que inició el proceso")));
    // The refusal must leave the run untouched; the last call of this test also relies on it still
    // running.
    EXPECT_EQ(recorder.lee(deAdmin)->status, ProcessStatus::epsEjecutando);

    const AppserverTestReply cancel = porFolio(*usuario, "CancelaProceso", demoUsuario(), folio1);
    // The whole body is compared, so a success must carry an empty Result object and an Error of
    // false, not a missing or null result.
    EXPECT_EQ(cancel.body, QByteArray(R"({"Result":{},"Error":false})"));
    const auto cancelado = recorder.lee(folio1);
    EXPECT_EQ(cancelado->status, ProcessStatus::epsCancelado);
    EXPECT_EQ(cancelado->cancelo, 2);
    // Reads the canceller again through the operation, to check that what the recorder stored also
    // reaches the client as US_CANCELA.
    EXPECT_EQ(
        packetOf(porFolio(*usuario, "GetProcess", demoUsuario(), folio1)).value(0, "US_CANCELA").toInt(), 2);

    auto admin = this->admin();
    // The administrator owns folio2, so the owner check passes and the refusal comes from the run
    // having ended.
    EXPECT_TRUE(porFolio(*admin, "CancelaProceso", demoAdmin(), folio2)
                    .message()
                    .contains(QStringLiteral("ya terminó")));
    EXPECT_FALSE(porFolio(*admin, "CancelaProceso", demoAdmin(), deAdmin).error());
}

TEST_F(ConsultasModuleTest, runsTheGeneralQueryReadOnly)
{
    recordProcesses();
    // Without this grant user 2 would be refused before the text of the query is looked at, and
    // none of the messages below could appear.
    RightsTable(server->storage())
        .asignaDerecho(2, QStringLiteral("DEMO"), ConsultasFijas::kDerechoConsultaSQL, DerechoConsulta);
    auto usuario = this->usuario();
    const AppserverTestPacket rows = packetOf(query(
        *usuario, demoUsuario(), QStringLiteral("SELECT PC_FOLIO, PC_PROCESO FROM PROCESO ORDER BY 1")));
    EXPECT_EQ(rows.names, QStringList({"PC_FOLIO", "PC_PROCESO"}));
    EXPECT_EQ(rows.rows.size(), 3);

    RestRequest todos;
    oleVariantToJson(todos.addMember(QLatin1String("Empresa")), demoUsuario(), true);
    // The second operation for free queries takes the company and the text without the
    // confidential-field flag. The count of 2 is the two messages of folio1.
    todos.addText(QLatin1String("sSQL"), u"SELECT COUNT(*) AS N FROM PROCESO_MSG");
    EXPECT_EQ(
        packetOf(usuario->post(ServerModule::Consultas, "GetQueryGralTodos", todos)).value(0, "N").toInt(),
        2);

    // Each message is compared in full. The last case passes the check of the statement and fails
    // on running: the query sees the company's database, and USUARIO is not a table of it.
    const struct
    {
        const char *sql;
        const char *message;
    } refused[] = {
        {"SELECT 1; DROP TABLE PROCESO",
         "La consulta general sólo acepta una sentencia; el texto trae más de una"},
        {"DELETE FROM PROCESO", "La consulta general no acepta la instrucción DELETE"},
        {"UPDATE PROCESO SET PC_STATUS = 1", "La consulta general no acepta la instrucción UPDATE"},
        {"ATTACH DATABASE 'sistema.db' AS s", "La consulta general no acepta la instrucción ATTACH"},
        {"SELECT * FROM USUARIO", "Error en la consulta: no such table: USUARIO"},
    };
    for (const auto &r : refused) {
        SCOPED_TRACE(r.sql);
        const AppserverTestReply reply = query(*usuario, demoUsuario(), QString::fromUtf8(r.sql));
        // A refused query is still HTTP status 200; the failure is told by the Error member and
        // the message in the body.
        EXPECT_EQ(reply.status, 200);
        EXPECT_TRUE(reply.error());
        EXPECT_EQ(reply.message(), QString::fromUtf8(r.message));
    }
    const QSqlDatabase db = server->storage().empresa(QStringLiteral("DEMO"));
    EXPECT_EQ(sqlScalar(db, QStringLiteral("SELECT COUNT(*) FROM PROCESO")).toInt(), 3);
    // Shows that the refused UPDATE changed nothing: had it run, all three rows would have status
    // 1 instead of one. The count before it does the same for the DELETE and the DROP.
    EXPECT_EQ(sqlScalar(db, QStringLiteral("SELECT COUNT(*) FROM PROCESO WHERE PC_STATUS = 1")).toInt(), 1);

    // Without a session, or for a company the group has no access to, nothing runs.
    auto anonimo = client();
    EXPECT_TRUE(query(*anonimo, demoUsuario(), QStringLiteral("SELECT 1"))
                    .message()
                    .contains(QStringLiteral("No hay una sesión activa")));
    // The company has to exist for this case, so that the refusal is about access and not about an
    // unknown company.
    appserverTestCreaEmpresa(server->storage(), QStringLiteral("OTRA"), QStringLiteral("Otra"));
    EXPECT_TRUE(
        query(*usuario, appserverTestEmpresa(QStringLiteral("OTRA"), 2, 2), QStringLiteral("SELECT 1"))
            .message()
            .contains(QStringLiteral("No tiene acceso a la empresa OTRA")));
}

// The grants build up through the test: first neither right, then the pre-payroll screen's, then
// SQL, then confidential salaries. Moving a grant earlier would let a query through that is
// expected to be refused.
TEST_F(ConsultasModuleTest, aUserOwnQueryNeedsTheSqlScreenRightAndTheScreensFixedQueriesTheirs)
{
    auto usuario = this->usuario();
    const auto todos = [&](const QString &sql) {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), demoUsuario(), true);
        request.addText(QLatin1String("sSQL"), sql);
        return usuario->post(ServerModule::Consultas, "GetQueryGralTodos", request);
    };
    const QString salarios = QStringLiteral("SELECT CB_CODIGO, CB_SALARIO FROM EMPLEADO");
    const QString refusal = QString::fromUtf8("No tiene derecho a la Consulta SQL");
    // The group of consultation only: no query of its own, on either operation.
    EXPECT_TRUE(query(*usuario, demoUsuario(), salarios).message().startsWith(refusal));
    EXPECT_TRUE(todos(salarios).message().startsWith(refusal));
    EXPECT_TRUE(todos(QStringLiteral("select 1")).message().startsWith(refusal));
    // The pre-payroll check's fixed query, however its blanks and case are written: under the
    // pre-payroll screen's right.
    const QString prenomina =
        QStringLiteral("select dbo.FN_EXISTE_MODIFICACION_PRENOMINA(2024,1,3) as MODIFICACION_PRENOMINA");
    EXPECT_TRUE(todos(prenomina).message().startsWith(refusal));
    RightsTable(server->storage()).asignaDerecho(2, QStringLiteral("DEMO"), 56, DerechoConsulta);
    // The second text differs in case, blanks, a line break and a closing semicolon, and must
    // still be recognised as the fixed query. Its column name is expected in capitals even though
    // the alias is written in small letters.
    for (const char *fija :
         {"select dbo.FN_EXISTE_MODIFICACION_PRENOMINA(2024,1,3) as MODIFICACION_PRENOMINA",
          "SELECT  dbo.fn_existe_modificacion_prenomina( 2024 , 1 , 3 )\n AS modificacion_prenomina ;"}) {
        SCOPED_TRACE(fija);
        const AppserverTestReply reply = todos(QString::fromUtf8(fija));
        EXPECT_FALSE(reply.error()) << reply.body.constData();
        EXPECT_EQ(packetOf(reply).names, QStringList({"MODIFICACION_PRENOMINA"}));
    }
    // Something else around the fixed text is a query of the user's own.
    EXPECT_TRUE(todos(QStringLiteral("select dbo.FN_EXISTE_MODIFICACION_PRENOMINA(2024,1,3) as "
                                     "MODIFICACION_PRENOMINA, (SELECT MAX(CB_SALARIO) FROM EMPLEADO)"))
                    .message()
                    .startsWith(refusal));

    RightsTable(server->storage())
        .asignaDerecho(2, QStringLiteral("DEMO"), ConsultasFijas::kDerechoConsultaSQL, DerechoConsulta);
    // The salaries are confidential: the right of SQL reads them with the right to see them.
    EXPECT_TRUE(query(*usuario, demoUsuario(), salarios).message().contains(QStringLiteral("confidencial")));
    // Right 268 is the one that opens the salary column; the query is the very one refused just
    // before, so nothing else explains the change.
    RightsTable(server->storage()).asignaDerecho(2, QStringLiteral("DEMO"), 268, DerechoConsulta);
    EXPECT_FALSE(query(*usuario, demoUsuario(), salarios).error());
}

// Runs as the administrator, whose plain query at the end succeeds, so the refusals come from what
// each text refers to and not from a missing right to query. Expected messages are fragments,
// since the full text may carry more around them.
TEST_F(ConsultasModuleTest, theFreeQueryReachesNoVirtualTableFunctionOrPragmaAndTheServerGoesOn)
{
    auto admin = this->admin();
    const struct
    {
        const char *sql;
        const char *message;
    } refused[] = {
        {"SELECT hex(fts3_tokenizer('simple'))", "no acepta la función fts3_tokenizer"},
        {"SELECT fts3_tokenizer('simple', x'4141414141414141')", "no acepta la función fts3_tokenizer"},
        {"SELECT token FROM fts3tokenize WHERE input = 'x'", "no tablas virtuales ni funciones de tabla"},
        {"SELECT * FROM pragma_database_list", "no tablas virtuales ni funciones de tabla"},
        {"SELECT COUNT(*) FROM pragma_compile_options", "no tablas virtuales ni funciones de tabla"},
        {"SELECT * FROM pragma_table_info('EMPLEADO')", "no tablas virtuales ni funciones de tabla"},
        {"SELECT name FROM sqlite_master", "sólo puede leer las tablas de la empresa, no sqlite_master"},
        {"SELECT * FROM dbstat", "no tablas virtuales ni funciones de tabla"},
        {"SELECT sqlite_version()", "no acepta la función sqlite_version"},
        {"SELECT randomblob(10)", "no acepta la función randomblob"},
    };
    for (const auto &r : refused) {
        SCOPED_TRACE(r.sql);
        const AppserverTestReply reply = query(*admin, demoAdmin(), QString::fromUtf8(r.sql));
        EXPECT_TRUE(reply.error());
        EXPECT_TRUE(reply.message().contains(QString::fromUtf8(r.message))) << reply.message().toStdString();
        // An error text must not show where the server keeps its files on disk.
        EXPECT_FALSE(reply.message().contains(dir.path())) << reply.message().toStdString();
    }
    // The server still answers, and a plain query with its functions runs.
    const AppserverTestPacket rows =
        packetOf(query(*admin, demoAdmin(),
                       QStringLiteral("SELECT COUNT(*) AS N, MAX(LENGTH(UPPER(CB_APE_PAT))) AS L, "
                                      "ROUND(SUM(CB_SALARIO), 2) AS S, date('now') AS D FROM EMPLEADO")));
    EXPECT_GT(rows.value(0, "N").toInt(), 0);
}

TEST(ConsultaCupos, aFewQueriesPerSessionAndFewerThanTheWorkersInAll)
{
    // At most 2 turns for one session and 3 in all. The trace is A, A, then a third A refused by
    // the session limit; B fills the total, so C is refused although it holds none.
    ConsultaCupos cupos({.porSesion = 2, .total = 3});
    // A turn occupies its place for as long as the object lives, so the list is what keeps them
    // taken. A std::list can erase its first element without assigning the others.
    std::list<ConsultaCupos::Turno> turnos;
    turnos.push_back(cupos.toma("A"));
    turnos.push_back(cupos.toma("A"));
    try {
        cupos.toma("A");
        ADD_FAILURE() << "a third query of the session";
    } catch (const Error &error) {
        EXPECT_EQ(
            error.message(),
            QString::fromUtf8("Ya tiene 2 consultas en curso; espere a que terminen antes de iniciar otra"));
    }
    turnos.push_back(cupos.toma("B"));
    EXPECT_THROW(cupos.toma("C"), Error); // the server's three are taken
    turnos.erase(turnos.begin());
    // The returned turn is a temporary and gives its place back at the end of the statement. After
    // the erase 2 of 3 places are taken; if C kept the third, the next line would fail on the
    // total.
    EXPECT_NO_THROW(cupos.toma("C"));
    EXPECT_NO_THROW(cupos.toma("A"));
}

TEST_F(ConsultasModuleTest, aSessionsExtraFreeQueriesAreRefusedWhileOtherSessionsAreServed)
{
    RightsTable(server->storage())
        .asignaDerecho(2, QStringLiteral("DEMO"), ConsultasFijas::kDerechoConsultaSQL, DerechoConsulta);
    auto admin = this->admin();
    auto usuario = this->usuario();
    // The quota counts by session token, so the turns taken by hand below must use the token from
    // the administrator's own cookie to count against his queries.
    const QByteArray token = Router::sessionToken(QByteArray::fromStdString(admin->cookie()));
    // Two queries of the administrator's session under way.
    std::optional<ConsultaCupos::Turno> primera(server->consultaCupos().toma(token));
    const ConsultaCupos::Turno segunda = server->consultaCupos().toma(token);
    const QString sql = QStringLiteral("SELECT COUNT(*) AS N FROM EMPLEADO");
    EXPECT_TRUE(query(*admin, demoAdmin(), sql)
                    .message()
                    .startsWith(QStringLiteral("Ya tiene 2 consultas en curso")));
    primera.reset();
    EXPECT_FALSE(query(*usuario, demoUsuario(), sql).error());
    // With segunda still held, this query is the second of the session and fits the limit of 2.
    EXPECT_FALSE(query(*admin, demoAdmin(), sql).error());
}

} // namespace cardo

namespace cardo {

// Stopping the server (as on SIGTERM) stops a running query at once instead of at its limit: its
// client hears that it was interrupted, and the stop returns.
TEST_F(ConsultasModuleTest, stoppingTheServerInterruptsARunningQuery)
{
    auto admin = this->admin();
    AppserverTestReply reply;
    // The query has no end of its own, since the recursion has no stopping condition, so it has to
    // run on another thread while this one stops the server.
    std::thread corre([&] {
        reply = query(*admin, demoAdmin(),
                      QStringLiteral("WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) "
                                     "SELECT COUNT(*) AS N FROM r"));
    });
    // Waits until the query has taken its turn, up to 2000 * 5 ms = 10 s. Stopping earlier could
    // find no query under way, and the test would not exercise the interruption.
    for (int i = 0; i < 2000 && server->consultaCupos().enCurso() == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // EXPECT and not ASSERT: leaving the test here would destroy a thread that was not joined,
    // which ends the whole program.
    EXPECT_EQ(server->consultaCupos().enCurso(), 1);
    server->stop();
    // The other thread writes reply, so it can be read only after the join; the join in turn
    // depends on the stop having interrupted the query.
    corre.join();
    EXPECT_TRUE(reply.message().startsWith(QStringLiteral("La consulta se interrumpió")))
        << reply.body.constData();
}

} // namespace cardo
