/*
 * Posts requests to the IMSS module of a test server and checks the replies, in several places
 * against SQL run directly on the demo company's database. The fixture holds the shared path: one
 * helper builds a settlement request, another posts it, and a third decodes the returned packet
 * into a client data set whose fields the tests read. Saves go the other way, as a change delta or
 * a whole data set packed into the request. Rights are changed on the server object itself,
 * between calls of the same client.
 */
#include "appserver/imss/imss_handlers.h"

#include "appserver/core/rights_table.h"
#include "appserver/core/sql_exec.h"
#include "appserver/tests/appserver_module_support.h"
#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "foundation/vela_params.h"

#include <QDate>
#include "server_api/codec/json_values.h"

namespace cardo {

// The IMSS settlements on the stand-in, through HTTP: the demo company's stored settlements are
// read for an employer registration, the totals keep everything but the decree values, and each
// read needs the right of its screen.
class ImssHandlersTest : public AppserverModuleTest
{
protected:
    // Reaches the server's own storage without going through HTTP, so a test can prepare rows and
    // see what a request really wrote.
    QSqlDatabase demo() { return server->storage().empresa(QStringLiteral("DEMO")); }
    // The year follows the stored data instead of being fixed. With no settlements MAX gives NULL,
    // which toInt turns into 0.
    int demoYear() { return sqlScalar(demo(), QStringLiteral("SELECT MAX(LS_YEAR) FROM LIQ_IMSS")).toInt(); }

    // The employee is optional: the default -1 leaves EmpleadoNumero out of the request
    // altogether, while 0 or more sends it. The type is fixed at 0.
    static RestRequest liquidacion(const OleVariant &empresa, int year, int mes, const QString &patron,
                                   int empleado = -1)
    {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), empresa, true);
        request.addInteger(QLatin1String("Year"), year);
        request.addInteger(QLatin1String("Mes"), mes);
        request.addInteger(QLatin1String("Tipo"), 0);
        if (empleado >= 0) {
            request.addInteger(QLatin1String("EmpleadoNumero"), empleado);
        }
        request.addText(QLatin1String("Patron"), patron);
        return request;
    }

    // The request is taken by value, so a caller can hand over a temporary built in the same
    // expression.
    static AppserverTestReply llama(AppserverModuleClient &c, const char *operacion, RestRequest request)
    {
        return c.post(ServerModule::Imss, operacion, request);
    }

    // Returns void because ASSERT_FALSE needs that. A failure leaves only this helper, with the
    // data set not loaded, and the calling test goes on; that is why callers check recordCount
    // before they read fields.
    static void carga(ClientDataSet &data, const AppserverTestReply &reply)
    {
        ASSERT_FALSE(reply.error()) << reply.body.constData();
        data.setData(jsonToOleVariant(reply.result()).toByteArray());
    }
};

TEST_F(ImssHandlersTest, theDemoSettlementsAreReadForTheirRegistration)
{
    const auto c = admin();
    const int year = demoYear();
    // Also stops the test when the table is empty, since the year would then be 0.
    ASSERT_GT(year, 2009);
    // The registration is read from employee 1 so that the later reads for that employee and this
    // registration can meet in the same settlement.
    const QString patron =
        sqlScalar(demo(), QStringLiteral("SELECT CB_PATRON FROM EMPLEADO WHERE CB_CODIGO = 1")).toString();
    ClientDataSet tot;
    carga(tot, llama(*c, "GetIMSSDatosTot", liquidacion(demoAdmin(), year, 2, patron)));
    ASSERT_EQ(tot.recordCount(), 1);
    EXPECT_GT(tot.field(QStringLiteral("LS_NUM_TRA")).asInteger(), 0);
    EXPECT_GT(tot.field(QStringLiteral("LS_TOT_RET")).asFloat(), 0.0);

    ClientDataSet men;
    carga(men, llama(*c, "GetIMSSDatosMen", liquidacion(demoAdmin(), year, 2, patron, 1)));
    ASSERT_EQ(men.recordCount(), 1);
    EXPECT_EQ(men.field(QStringLiteral("LS_PATRON")).asString(), patron);
    ClientDataSet mov;
    carga(mov, llama(*c, "GetMovIMSSDatosMen", liquidacion(demoAdmin(), year, 2, patron, 1)));
    // The month's movements are several rows per employee, unlike the settlement row above, so the
    // count of 2 rests on the demo data for employee 1.
    EXPECT_EQ(mov.recordCount(), 2);

    // Every registration of the employee when none is named; none of another registration.
    ClientDataSet todos;
    carga(todos, llama(*c, "GetIMSSDatosBim", liquidacion(demoAdmin(), year, 2, QString(), 1)));
    EXPECT_EQ(todos.recordCount(), 1);
    ClientDataSet otro;
    carga(otro, llama(*c, "GetIMSSDatosBim", liquidacion(demoAdmin(), year, 2, QStringLiteral("ZZ"), 1)));
    EXPECT_EQ(otro.recordCount(), 0);

    ClientDataSet his;
    // No employee is passed, so EmpleadoNumero is not sent and the history is asked for the whole
    // registration.
    carga(his, llama(*c, "GetMovIMSSHisMen", liquidacion(demoAdmin(), year, 2, patron)));
    ASSERT_GT(his.recordCount(), 0);
    EXPECT_FALSE(his.field(QStringLiteral("PRETTYNAME")).asString().isEmpty());

    // Built by hand because this operation takes a date and a registration, not the year, month
    // and type that liquidacion writes.
    RestRequest prima;
    oleVariantToJson(prima.addMember(QLatin1String("Empresa")), demoAdmin(), true);
    prima.addText(QLatin1String("Fecha"), dateToJson(DateTime::encodeDate(year, 12, 31)));
    prima.addText(QLatin1String("Patron"), QStringLiteral("2"));
    const AppserverTestReply respuesta = llama(*c, "GetPrimaRiesgo", prima);
    ASSERT_FALSE(respuesta.error()) << respuesta.body.constData();
    // The answer is a plain number and not a packet, so it is read from the envelope and not
    // through carga. An absent value would read as 0 and fail the comparison.
    EXPECT_NEAR(respuesta.envelope.value(QStringLiteral("Result"))
                    .toObject()
                    .value(QStringLiteral("Result"))
                    .toDouble(),
                1.13065, 1e-9)
        << respuesta.body.constData();
}

TEST_F(ImssHandlersTest, theTotalsSaveKeepsAllButTheDecreeValues)
{
    const auto c = admin();
    ClientDataSet tot;
    carga(tot, llama(*c, "GetIMSSDatosTot", liquidacion(demoAdmin(), 2009, 6, QStringLiteral("1"))));
    ASSERT_EQ(tot.recordCount(), 1);
    // Captures the data set by reference and takes its delta at the moment of the call, so the
    // same lambda sends whichever edit was posted last.
    const auto graba = [&c, &tot] {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), demoAdmin(), true);
        oleVariantToJson(request.addMember(QLatin1String("oDelta")), OleVariant::fromByteArray(tot.delta()),
                         true);
        request.addInteger(QLatin1String("ErrorCount"), 0);
        return llama(*c, "GrabaIMSSDatosTot", request);
    };
    tot.edit();
    tot.field(QStringLiteral("LS_FINAN")).setAsString(QStringLiteral("N"));
    tot.field(QStringLiteral("LS_PARCIAL")).setAsFloat(999.5);
    tot.post();
    AppserverTestReply reply = graba();
    ASSERT_FALSE(reply.error()) << reply.body.constData();
    // Two levels are checked: error() tells whether the call itself failed, ErrorCount how many
    // changes were rejected in a call that went through.
    EXPECT_EQ(reply.result().value(QStringLiteral("ErrorCount")).toInt(), 0) << reply.body.constData();
    EXPECT_EQ(sqlScalar(demo(), QStringLiteral(
                                    "SELECT LS_PARCIAL FROM LIQ_IMSS WHERE LS_YEAR = 2009 AND LS_MONTH = 6"))
                  .toDouble(),
              999.5);
    // Folds the saved edit into the base data. Without it the next delta would still carry the
    // LS_PARCIAL change, and its rejection could not be put down to LS_TOT_IMS alone.
    tot.mergeChangeLog();

    tot.edit();
    // A decree value: the save must answer normally yet count one error, and the stored total must
    // stay at 18377.15 instead of becoming 1.
    tot.field(QStringLiteral("LS_TOT_IMS")).setAsFloat(1.0);
    tot.post();
    reply = graba();
    ASSERT_FALSE(reply.error()) << reply.body.constData();
    EXPECT_EQ(reply.result().value(QStringLiteral("ErrorCount")).toInt(), 1) << reply.body.constData();
    EXPECT_NEAR(
        sqlScalar(demo(),
                  QStringLiteral("SELECT LS_TOT_IMS FROM LIQ_IMSS WHERE LS_YEAR = 2009 AND LS_MONTH = 6"))
            .toDouble(),
        18377.15, 1e-6);
}

TEST_F(ImssHandlersTest, eachReadNeedsTheRightOfItsScreen)
{
    // The client is created once, before the loop, so the changes of rights below must take effect
    // without a new one.
    const auto c = usuario();
    const int year = demoYear();
    const struct
    {
        const char *operacion;
        int derecho;
    } casos[] = {
        {"GetIMSSDatosTot", ImssHandlers::kDerechoDatosTot},
        {"GetIMSSDatosMen", ImssHandlers::kDerechoDatosMensual},
        {"GetMovIMSSHisBim", ImssHandlers::kDerechoHisBimestral},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.operacion);
        // The right is first emptied and then granted for consultation, with the same request both
        // times, so only the right can explain the different outcome.
        server->rights().asignaDerecho(2, QStringLiteral("DEMO"), caso.derecho, 0);
        EXPECT_TRUE(
            llama(*c, caso.operacion, liquidacion(demoUsuario(), year, 2, QStringLiteral("1"), 1)).error());
        server->rights().asignaDerecho(2, QStringLiteral("DEMO"), caso.derecho, DerechoConsulta);
        const AppserverTestReply reply =
            llama(*c, caso.operacion, liquidacion(demoUsuario(), year, 2, QStringLiteral("1"), 1));
        // Only the absence of an error is checked; the rows returned do not matter here.
        EXPECT_FALSE(reply.error()) << reply.body.constData();
    }
}

// The credits of the Infonavit adjustment: the demo's credit of employee 2 differs by about 3 %
// between what the settlement charges and what payroll retained.
TEST_F(ImssHandlersTest, theInfonavitAdjustmentListsTheCreditsBeyondTheTolerance)
{
    const int year = demoYear();
    // Takes the client and the company as arguments so that the same request serves the
    // administrator's cases and the rights check at the end.
    const auto pide = [&](AppserverModuleClient &c, const OleVariant &empresa, double tolerancia,
                          const QString &rango) {
        VelaParams p;
        p.addString(QStringLiteral("RangoLista"), rango);
        p.addString(QStringLiteral("Condicion"), QString());
        p.addString(QStringLiteral("Filtro"), QString());
        p.addInteger(QStringLiteral("Year"), year);
        p.addInteger(QStringLiteral("Bimestre"), 1);
        p.addBoolean(QStringLiteral("AjusAnt"), true);
        p.addFloat(QStringLiteral("Tolerancia"), tolerancia);
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), empresa, true);
        // The parameters travel as one packed variant, not as separate members of the request.
        oleVariantToJson(request.addMember(QLatin1String("Parametros")), p.varValues(), true);
        return llama(c, "AjusteRetInfonavitGetLista", request);
    };
    // Sums months 1 and 2 because the request asks for two-month period 1. The result serves both
    // as the expected amount and as a tolerance too large for any row to pass.
    const double amortiza = sqlScalar(demo(),
                                      QStringLiteral("SELECT SUM(LE_INF_AMO) FROM LIQ_EMP WHERE "
                                                     "CB_CODIGO = 2 AND LS_YEAR = ? AND LS_MONTH IN "
                                                     "(1, 2) AND LS_TIPO = 0"),
                                      {year})
                                .toDouble();
    // Keeps the first case meaningful: a difference of about 3 % on more than 100 is over 3,
    // clearly above its tolerance of 1.
    ASSERT_GT(amortiza, 100.0);
    const auto a = admin();
    // With tolerance 1 the credit of employee 2 is listed. With the whole amortization as
    // tolerance, a 3 % difference falls short and nothing is. The last case goes back to 1 but
    // filters on employee 1, which leaves that credit out.
    const struct
    {
        double tolerancia;
        const char *rango;
        int filas;
    } casos[] = {{1.0, "", 1}, {amortiza, "", 0}, {1.0, "@TABLA.CB_CODIGO = 1", 0}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.rango);
        ClientDataSet lista;
        carga(lista, pide(*a, demoAdmin(), caso.tolerancia, QString::fromLatin1(caso.rango)));
        // Must be an ASSERT, since the field checks below need a current record.
        ASSERT_EQ(lista.recordCount(), caso.filas);
        if (caso.filas == 1) {
            EXPECT_EQ(lista.field(QStringLiteral("CB_CODIGO")).asInteger(), 2);
            EXPECT_EQ(lista.field(QStringLiteral("CB_INFCRED")).asString(), QStringLiteral("1402856735"));
            EXPECT_DOUBLE_EQ(lista.field(QStringLiteral("K_AMORTIZA")).asFloat(), amortiza);
            // The margin of 0.006 leaves room for an amount rounded to cents, which is off by at
            // most 0.005.
            EXPECT_NEAR(lista.field(QStringLiteral("K_MONTO_AJUSTE")).asFloat(),
                        amortiza - lista.field(QStringLiteral("K_ACUMULA")).asFloat(), 0.006);
            // January and February have 59 or 60 days together, so a value above 55 shows that
            // both months were counted and not just one.
            EXPECT_GT(lista.field(QStringLiteral("LE_DIAS_BM")).asInteger(), 55);
        }
    }
    // Only the groups that may run the adjustment get its list.
    const auto u = usuario();
    server->rights().asignaDerecho(2, QStringLiteral("DEMO"), 597, 0);
    EXPECT_TRUE(pide(*u, demoUsuario(), 1.0, QString()).error());
    server->rights().asignaDerecho(2, QStringLiteral("DEMO"), 597, 1);
    const AppserverTestReply reply = pide(*u, demoUsuario(), 1.0, QString());
    EXPECT_FALSE(reply.error()) << reply.body.constData();
}

// Process 166 stamps the batch and date of the acknowledgement on the kardex movements that it
// certifies, and on no other; a list without a date or of another employer writes nothing.
TEST_F(ImssHandlersTest, theIdseValidationStampsTheMatchingKardexMovements)
{
    QSqlDatabase db = demo();
    // Stored with a dash, while the list below carries 12345678901: the match has to work on the
    // digits alone.
    sqlExec(db, QStringLiteral("UPDATE EMPLEADO SET CB_SEGSOC = '1234567890-1' WHERE CB_CODIGO = 2"));
    sqlExec(db, QStringLiteral("UPDATE EMPLEADO SET CB_SEGSOC = '98765432101' WHERE CB_CODIGO = 3"));
    // Clears earlier stamps so that the counts below come only from this test's runs.
    sqlExec(db, QStringLiteral("UPDATE KARDEX SET CB_LOT_IDS = NULL, CB_FEC_IDS = NULL"));
    // Gives the date of the employee's earliest movement of that type, or an invalid date when
    // there is none, which the assertions below catch.
    const auto movimiento = [&db](int empleado, const char *tipo) {
        return sqlScalar(db,
                         QStringLiteral("SELECT CB_FECHA FROM KARDEX WHERE CB_CODIGO = ? AND CB_TIPO = ? "
                                        "ORDER BY CB_FECHA LIMIT 1"),
                         {empleado, QString::fromLatin1(tipo)})
            .toDate();
    };
    const QDate alta2 = movimiento(2, "ALTA");
    const QDate alta3 = movimiento(3, "ALTA");
    ASSERT_TRUE(alta2.isValid());
    ASSERT_TRUE(alta3.isValid());
    const QString patron =
        sqlScalar(db, QStringLiteral("SELECT CB_PATRON FROM KARDEX WHERE CB_CODIGO = 2 AND CB_FECHA = ?"),
                  {alta2})
            .toString();
    // The run identifies the employer by its registration number, not by the internal code that
    // the kardex stores, so the code is translated here.
    const QString numReg =
        sqlScalar(db, QStringLiteral("SELECT TB_NUMREG FROM RPATRON WHERE TB_CODIGO = ?"), {patron})
            .toString();
    ASSERT_FALSE(numReg.isEmpty());

    ClientDataSet lista;
    lista.addFieldDef({QStringLiteral("TIPO"), FieldType::Integer});
    lista.addFieldDef({QStringLiteral("NSS"), FieldType::String, 40});
    lista.addFieldDef({QStringLiteral("FECHA"), FieldType::Date});
    lista.addFieldDef({QStringLiteral("PAGINA"), FieldType::Integer});
    lista.addFieldDef({QStringLiteral("VALIDO"), FieldType::Boolean});
    lista.addFieldDef({QStringLiteral("TEXTO"), FieldType::String, 100});
    lista.createDataSet();
    const auto agrega = [&lista](int tipo, const char *nss, QDate fecha, bool valido) {
        lista.append();
        lista.field(QStringLiteral("TIPO")).setAsInteger(tipo);
        lista.field(QStringLiteral("NSS")).setAsString(QString::fromLatin1(nss));
        lista.field(QStringLiteral("FECHA")).setAsDateTime(DateTime::fromQDate(fecha));
        lista.field(QStringLiteral("PAGINA")).setAsInteger(1);
        lista.field(QStringLiteral("VALIDO")).setAsBoolean(valido);
        lista.post();
    };
    // The one row that must be stamped: valid, with type 8 standing for the ALTA movement and the
    // date of employee 2's hire.
    agrega(8, "12345678901", alta2, true);
    // Employee 3's hire, but read with an error: left alone.
    agrega(8, "98765432101", alta3, false);
    // A change on a date employee 2 has no change: nothing to stamp.
    agrega(7, "12345678901", alta2, true);

    const auto corre = [&](const QString &registro, const OleVariant &fecha) {
        VelaParams p;
        p.addString(QStringLiteral("Archivo"), QStringLiteral("/tmp/constancia.pdf"));
        p.addString(QStringLiteral("LOTE_IDSE"), QStringLiteral("000123456"));
        p.addString(QStringLiteral("REG_PATRON"), registro);
        // Added as a variant so that an empty one can be passed for a date that was not given.
        p.addVariant(QStringLiteral("FECHA_IDSE"), fecha);
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), demoAdmin(), true);
        // Sends the complete rows with data(), where the totals save sends only its changes with
        // delta().
        oleVariantToJson(request.addMember(QLatin1String("Lista")), OleVariant::fromByteArray(lista.data()),
                         true);
        oleVariantToJson(request.addMember(QLatin1String("Parametros")), p.varValues(), true);
        const auto c = admin();
        return llama(*c, "ValidarMovimientosIDSE", request);
    };
    // Counts over the whole kardex, so a stamp on the wrong employee or movement would show as
    // well.
    const auto sellados = [&db] {
        return sqlScalar(db, QStringLiteral("SELECT COUNT(*) FROM KARDEX WHERE CB_LOT_IDS IS NOT NULL"))
            .toInt();
    };
    // No date, or a registration of no employer of the company: refused, nothing written.
    EXPECT_TRUE(corre(numReg, OleVariant()).error());
    EXPECT_TRUE(
        corre(QStringLiteral("Z0000000000"), OleVariant(DateTime::fromQDate(QDate(2021, 3, 15)))).error());
    // The refused runs come before the accepted one, while the count must still be 0.
    EXPECT_EQ(sellados(), 0);

    const AppserverTestReply reply = corre(numReg, OleVariant(DateTime::fromQDate(QDate(2021, 3, 15))));
    ASSERT_FALSE(reply.error()) << reply.body.constData();
    // One stamp out of three rows sent: the row read with an error and the change without a
    // matching movement add nothing.
    EXPECT_EQ(sellados(), 1);
    // Joining with || gives NULL if either column is NULL, so one comparison proves both were
    // written. It also shows that the batch keeps its leading zeros and the date is stored as
    // year-month-day.
    EXPECT_EQ(
        sqlScalar(db,
                  QStringLiteral("SELECT CB_LOT_IDS || '|' || CB_FEC_IDS FROM KARDEX WHERE CB_CODIGO = 2 AND "
                                 "CB_TIPO = 'ALTA' AND CB_FECHA = ?"),
                  {alta2})
            .toString(),
        QStringLiteral("000123456|2021-03-15"));
    // The run is recorded as process 166.
    EXPECT_GT(sqlScalar(db, QStringLiteral("SELECT COUNT(*) FROM PROCESO WHERE PC_PROCESO = 166")).toInt(),
              0);
}

} // namespace cardo
