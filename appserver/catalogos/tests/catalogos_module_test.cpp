/*
 * Tests catalogue reads and saves the way a client makes them: a packet is read over HTTP into a
 * ClientDataSet, a record is deleted there, and the resulting delta is posted back. The outcome is
 * then checked twice, in the reply and by counting rows directly in the DEMO database. The
 * expected figures rest on the demo data, so a change there moves them.
 */
#include "appserver/core/sql_exec.h"
#include "appserver/tests/appserver_module_support.h"
#include "foundation/client_data_set.h"
#include "foundation/field.h"

namespace cardo {

// The first operations of the catalogs module through HTTP, with the sessions of the demo users.
class CatalogosModuleTest : public AppserverModuleTest
{
protected:
    static AppserverTestReply catalogosLee(AppserverModuleClient &client, const char *operation,
                                           const OleVariant &empresa)
    {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), empresa, true);
        // This operation gives two packets, so its request also names "Costos", sent as an empty
        // value; the answer brings the cost rows back under the same name.
        if (QLatin1String(operation) == QLatin1String("GetTablasAmortizacion")) {
            oleVariantToJson(request.addMember(QLatin1String("Costos")), OleVariant(), true);
        }
        return client.post(ServerModule::Catalogos, operation, request);
    }

    // The catalogue number alone tells the server which table the delta is for: in these tests 23
    // goes with TOOL and 63 with TABLA_AMORT.
    static AppserverTestReply catalogosGraba(AppserverModuleClient &client, const OleVariant &empresa,
                                             int catalogo, const QByteArray &delta)
    {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), empresa, true);
        request.addInteger(QLatin1String("iCatalogo"), catalogo);
        oleVariantToJson(request.addMember(QLatin1String("oDelta")), OleVariant::fromByteArray(delta), true);
        request.addInteger(QLatin1String("ErrorCount"), 0);
        return client.post(ServerModule::Catalogos, "GrabaCatalogo", request);
    }

    static QByteArray catalogosPaquete(const QJsonValue &valor)
    {
        return jsonToOleVariant(valor).toByteArray();
    }

    // Counts in the storage itself, past the operations under test. The table name is put into the
    // SQL text because a name cannot be bound, so pass literals only.
    int catalogosCuenta(const char *tabla)
    {
        return sqlScalar(server->storage().empresa(QStringLiteral("DEMO")),
                         QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabla)))
            .toInt();
    }
};

// Every user of the company reads the catalogues; a write needs the catalogue's right, and an
// unknown catalogue number is refused by name.
TEST_F(CatalogosModuleTest, readsForEveryoneWritesWithTheCatalogueRight)
{
    auto usuario = this->usuario();
    const struct
    {
        // Each row pairs a read with the number of records the demo company holds for it.
        const char *operation;
        int filas;
    } lecturas[] = {{"GetTools", 5}, {"GetTiposSAT", 7}, {"GetConceptos", 26}};
    for (const auto &l : lecturas) {
        SCOPED_TRACE(l.operation);
        const AppserverTestReply reply = catalogosLee(*usuario, l.operation, demoUsuario());
        ASSERT_FALSE(reply.error()) << reply.body.constData();
        ClientDataSet ds;
        ds.setData(catalogosPaquete(reply.result()));
        EXPECT_EQ(ds.recordCount(), l.filas);
    }
    const AppserverTestReply tablas = catalogosLee(*usuario, "GetTablasAmortizacion", demoUsuario());
    ASSERT_FALSE(tablas.error()) << tablas.body.constData();
    ClientDataSet encabezados;
    encabezados.setData(catalogosPaquete(tablas.result().value(QStringLiteral("Result"))));
    EXPECT_EQ(encabezados.recordCount(), 2);
    ClientDataSet costos;
    costos.setData(catalogosPaquete(tablas.result().value(QStringLiteral("Costos"))));
    EXPECT_EQ(costos.recordCount(), 7);

    // The delta holds a single deletion and is never merged, so the same change can be sent three
    // times: without the right, under an unknown number, and finally as a valid save.
    ClientDataSet tools;
    tools.setData(catalogosPaquete(catalogosLee(*usuario, "GetTools", demoUsuario()).result()));
    tools.first();
    tools.deleteRecord();
    const AppserverTestReply refused = catalogosGraba(*usuario, demoUsuario(), 23, tools.delta());
    EXPECT_TRUE(refused.error());
    EXPECT_TRUE(refused.message().contains(QStringLiteral("derecho"))) << refused.message().toStdString();
    // The count, still 5, shows that the refusal came before any write.
    EXPECT_EQ(catalogosCuenta("TOOL"), 5);

    auto admin = this->admin();
    // Sent as the administrator, so that the refusal is about the number and not about a missing
    // right.
    const AppserverTestReply sinCatalogo = catalogosGraba(*admin, demoAdmin(), 99, tools.delta());
    EXPECT_TRUE(sinCatalogo.error());
    EXPECT_EQ(sinCatalogo.message(), QString::fromUtf8("el catálogo 99 no existe"));
    const AppserverTestReply borrado = catalogosGraba(*admin, demoAdmin(), 23, tools.delta());
    ASSERT_FALSE(borrado.error()) << borrado.body.constData();
    // The default of -1 makes a reply without ErrorCount fail instead of passing as 0.
    EXPECT_EQ(borrado.result().value(QStringLiteral("ErrorCount")).toInt(-1), 0);
    EXPECT_EQ(catalogosCuenta("TOOL"), 4);
}

// Deleting a quotation table and its cost rows is one write: when the cost rows cannot go, the
// table stays too, and the save answers the failure.
TEST_F(CatalogosModuleTest, deletesAQuotationTableWithItsCostsOrNothing)
{
    const QSqlDatabase db = server->storage().empresa(QStringLiteral("DEMO"));
    const int tablas = catalogosCuenta("TABLA_AMORT");
    const int costos = catalogosCuenta("COSTO_AMORT");
    // The trigger below fires per deleted row, so without cost rows the first save would succeed
    // and prove nothing. For the same reason the first table listed must have costs of its own.
    ASSERT_GT(costos, 0);
    // ABORT undoes only the failing statement and leaves an open transaction standing, so finding
    // TABLA_AMORT unchanged afterwards is due to the save itself.
    sqlExec(db, QStringLiteral("CREATE TRIGGER COSTO_AMORT_FIJO BEFORE DELETE ON COSTO_AMORT "
                               "BEGIN SELECT RAISE(ABORT, 'costos fijos'); END"));

    auto admin = this->admin();
    const AppserverTestReply leidas = catalogosLee(*admin, "GetTablasAmortizacion", demoAdmin());
    ASSERT_FALSE(leidas.error()) << leidas.body.constData();
    ClientDataSet encabezados;
    encabezados.setData(catalogosPaquete(leidas.result().value(QStringLiteral("Result"))));
    encabezados.first();
    encabezados.deleteRecord();
    // The delta names only the quotation table; removing its cost rows is the server's work, and
    // that is the step the trigger blocks.
    const AppserverTestReply fallida = catalogosGraba(*admin, demoAdmin(), 63, encabezados.delta());
    EXPECT_TRUE(fallida.error()) << fallida.body.constData();
    EXPECT_EQ(catalogosCuenta("TABLA_AMORT"), tablas);
    EXPECT_EQ(catalogosCuenta("COSTO_AMORT"), costos);

    sqlExec(db, QStringLiteral("DROP TRIGGER COSTO_AMORT_FIJO"));
    // The same delta is valid again because the failed save left its row in place.
    const AppserverTestReply borrada = catalogosGraba(*admin, demoAdmin(), 63, encabezados.delta());
    ASSERT_FALSE(borrada.error()) << borrada.body.constData();
    EXPECT_EQ(catalogosCuenta("TABLA_AMORT"), tablas - 1);
    // How many costs the deleted table had is not fixed here, so the test asks for fewer rows than
    // before and then for none without a table.
    EXPECT_LT(catalogosCuenta("COSTO_AMORT"), costos);
    EXPECT_EQ(sqlScalar(db, QStringLiteral("SELECT COUNT(*) FROM COSTO_AMORT WHERE AT_CODIGO NOT IN "
                                           "(SELECT AT_CODIGO FROM TABLA_AMORT)"))
                  .toInt(),
              0);
}

} // namespace cardo
