/*
 * Drives the employee and period operations of the login module by posting JSON requests and
 * decoding the packets that come back. Two helpers build the requests and a third unpacks an
 * employee reply into its found flag and rows, so each test holds little more than inputs and
 * expected numbers. The expected values rest on the rows the fixture prepares before each test.
 * Session calls go through a client from usuario(), while client() gives one without a session.
 */
#include "appserver/login/sesion_handlers.h"
#include "appserver/core/sql_exec.h"
#include "appserver/tests/appserver_module_support.h"
#include "foundation/client_data_set.h"
#include "foundation/field.h"

namespace cardo {

// The session's employee and period reads of the module "login", through HTTP.
class SesionHandlersTest : public AppserverModuleTest
{
protected:
    void SetUp() override
    {
        AppserverModuleTest::SetUp();
        dejaEmpleadosConocidos();
    }

    static AppserverTestReply vecino(AppserverModuleClient &client, const char *operation, int empleado,
                                     const QString &navega)
    {
        // Datos goes out as an empty variant; the reply uses the same name for the packet with the
        // row.
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), demoUsuario(), true);
        request.addInteger(QLatin1String("Empleado"), empleado);
        request.addText(QLatin1String("sNavega"), navega);
        oleVariantToJson(request.addMember(QLatin1String("Datos")), OleVariant(), true);
        return client.post(ServerModule::Login, operation, request);
    }

    static AppserverTestReply periodoInicial(AppserverModuleClient &client, int year, int tipo)
    {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), demoUsuario(), true);
        request.addInteger(QLatin1String("Year"), year);
        request.addInteger(QLatin1String("Tipo"), tipo);
        return client.post(ServerModule::Login, "GetPeriodoInicial", request);
    }

    // Result and the rows of Datos.
    static std::pair<bool, ClientDataSet *> encontrado(const AppserverTestReply &reply, ClientDataSet &datos)
    {
        // EXPECT rather than ASSERT, because ASSERT can only be used in a function returning void.
        // After an error reply the decoding therefore still runs.
        EXPECT_FALSE(reply.error()) << reply.body.constData();
        datos.setData(
            jsonToOleVariant(reply.result().value(QStringLiteral("Datos")).toObject()).toByteArray());
        // The pointer refers to the caller's own data set, so it is valid only while that object
        // lives.
        return {reply.result().value(QStringLiteral("Result")).toBool(), &datos};
    }

    // Taken from the fixture's clock in UTC, not from the machine's date, so that the requested
    // year follows the time the test runs under.
    int year() const { return QDateTime::fromMSecsSinceEpoch(clock.now(), Qt::UTC).date().year(); }
};

TEST_F(SesionHandlersTest, neighboursOfAnEmployeeFollowTheFilterAndStopAtTheEnds)
{
    const auto c = usuario();
    // After 3 comes 5, but with the active filter 5 is skipped and 8 answers. 2147483647 is the
    // largest 32-bit int, so searching backwards from it gives the last employee, 8. Nothing
    // precedes 1 or follows 8.
    const struct
    {
        const char *operation;
        int empleado;
        const char *navega;
        bool found;
        int numero;
    } cases[] = {
        {"GetEmpleadoSiguiente", 0, "", true, 1},
        {"GetEmpleadoSiguiente", 3, "", true, 5},
        {"GetEmpleadoSiguiente", 3, "CB_ACTIVO = 'S'", true, 8},
        {"GetEmpleadoAnterior", 2147483647, "", true, 8},
        {"GetEmpleadoAnterior", 1, "", false, 0},
        {"GetEmpleadoSiguiente", 8, "", false, 0},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(testing::Message() << k.operation << " " << k.empleado << " " << k.navega);
        ClientDataSet datos;
        const auto [found, ds] =
            encontrado(vecino(*c, k.operation, k.empleado, QString::fromLatin1(k.navega)), datos);
        EXPECT_EQ(found, k.found);
        // Not found is an empty packet with the fields, never an error.
        ASSERT_NE(ds->findField(QStringLiteral("PRETTYNAME")), nullptr);
        EXPECT_EQ(ds->recordCount(), k.found ? 1 : 0);
        if (k.found) {
            EXPECT_EQ(ds->field(QStringLiteral("CB_CODIGO")).asInteger(), k.numero);
        }
    }
}

TEST_F(SesionHandlersTest, refusesFiltersOutsideTheGrammarAndCallsWithoutASession)
{
    const auto c = usuario();
    // In turn: a second statement, a trailing SQL comment, an unknown column and a subquery. Each
    // has to come back as an error, not as an empty result.
    for (const char *navega :
         {"1=1; DELETE FROM EMPLEADO", "CB_CODIGO > 0 -- x", "NOEXISTE = 1", "CB_CODIGO IN (SELECT 1)"}) {
        SCOPED_TRACE(navega);
        EXPECT_TRUE(vecino(*c, "GetEmpleadoSiguiente", 0, QString::fromLatin1(navega)).error());
    }
    // All five employees are still there, so the DELETE in the first filter did not run.
    EXPECT_EQ(sqlScalar(server->storage().empresa(QStringLiteral("DEMO")),
                        QStringLiteral("SELECT COUNT(*) FROM EMPLEADO"))
                  .toInt(),
              5);
    const auto anonimo = client();
    // Employee 0 without a filter finds employee 1 when there is a session, so here the missing
    // session is what causes the error.
    EXPECT_TRUE(vecino(*anonimo, "GetEmpleadoSiguiente", 0, QString()).error());
    EXPECT_TRUE(periodoInicial(*anonimo, year(), 1).error());

    // A search text with quotes is a value, never part of the statement.
    RestRequest request;
    oleVariantToJson(request.addMember(QLatin1String("Empresa")), demoUsuario(), true);
    request.addText(QLatin1String("sPista"), QStringLiteral("' OR '1'='1"));
    const AppserverTestReply reply = c->post(ServerModule::Login, "getempleadosbuscadosdevex", request);
    ASSERT_FALSE(reply.error()) << reply.body.constData();
    ClientDataSet buscados;
    buscados.setData(jsonToOleVariant(reply.result()).toByteArray());
    // Had the quotes closed the literal, '1'='1' would hold for every row; zero rows shows the
    // text was only compared.
    EXPECT_EQ(buscados.recordCount(), 0);
}

TEST_F(SesionHandlersTest, theInitialPeriodIsTheFirstNotFullyAppliedOrElseTheLast)
{
    const auto c = usuario();
    // Gives 0 for an empty packet, which is how type 4, with no period to offer, is told apart
    // from a real period number.
    const auto numero = [&](int tipo) {
        ClientDataSet datos;
        const AppserverTestReply reply = periodoInicial(*c, year(), tipo);
        EXPECT_FALSE(reply.error()) << reply.body.constData();
        datos.setData(jsonToOleVariant(reply.result()).toByteArray());
        return datos.isEmpty() ? 0 : datos.field(QStringLiteral("PE_NUMERO")).asInteger();
    };
    EXPECT_EQ(numero(1), 3);
    EXPECT_EQ(numero(3), 1);
    EXPECT_EQ(numero(4), 0);
    // Marks every period of type 3 as status 6, so none is left to be picked as the first
    // unfinished one and the answer moves from 1 to the last, 24.
    sqlExec(server->storage().empresa(QStringLiteral("DEMO")),
            QStringLiteral("UPDATE PERIODO SET PE_STATUS = 6 WHERE PE_TIPO = 3"));
    EXPECT_EQ(numero(3), 24);
}

} // namespace cardo
