/*
 * Posts the loan, savings and tool reads as a user of group 2 and checks both the rights they ask
 * and the data they return. The rights test switches one right at a time between refused and
 * granted. The data test unpacks the returned packet into a ClientDataSet, compares its master
 * rows, and then opens the nested qryDetail of the first row to compare the movements. Both tests
 * depend on rows already present in the DEMO company.
 */
#include "appserver/recursos/prestamos_servidor.h"
#include "appserver/recursos/herramientas_handlers.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/sql_exec.h"
#include "appserver/tests/appserver_module_support.h"
#include "foundation/client_data_set.h"
#include "foundation/field.h"

namespace cardo {

// The reads of the loans, savings and tools through HTTP: each asks its own right of the
// session's group, and the loans and savings bring their charges and credits nested.
class PrestamosServidorTest : public AppserverModuleTest
{
protected:
    // Takes any number of name and value pairs; the company member goes in first.
    static RestRequest pide(std::initializer_list<std::pair<const char *, int>> enteros)
    {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), demoUsuario(), true);
        for (const auto &[nombre, valor] : enteros) {
            request.addInteger(QLatin1String(nombre), valor);
        }
        return request;
    }

    // Flattens the chosen columns to one text per row, so P, 1001 and 2950 become "P|1001|2950".
    // The walk leaves the dataset at its end, and a caller that needs a current row must move
    // back.
    static QStringList renglones(ClientDataSet &ds, const QStringList &campos)
    {
        QStringList filas;
        for (ds.first(); !ds.eof(); ds.next()) {
            QStringList valores;
            for (const QString &c : campos) {
                valores.append(ds.field(c).asString());
            }
            filas.append(valores.join(u'|'));
        }
        return filas;
    }
};

TEST_F(PrestamosServidorTest, eachReadAsksItsRight)
{
    struct
    {
        const char *operacion;
        int derecho;
        int bits;
        RestRequest request;
    } cases[] = {
        {"GetHisPrestamos", PrestamosServidor::kDerechoPrestamos, DerechoConsulta,
         pide({{"EmpleadoNumero", 1}})},
        {"GetHisAhorros", PrestamosServidor::kDerechoAhorros, DerechoConsulta, pide({{"EmpleadoNumero", 1}})},
        {"GetGridToolsBack", HerramientasHandlers::kDerechoHisTools, DerechoConsulta,
         pide({{"EmpleadoNumero", 1}})},
    };
    const auto c = usuario();
    for (auto &k : cases) {
        SCOPED_TRACE(k.operacion);
        // With 0 the group holds no bit of this right, so the error comes from the missing
        // permission; the same request must succeed once the bits are given.
        server->rights().asignaDerecho(2, QStringLiteral("DEMO"), k.derecho, 0);
        EXPECT_TRUE(c->post(ServerModule::Recursos, k.operacion, k.request).error());
        server->rights().asignaDerecho(2, QStringLiteral("DEMO"), k.derecho, k.bits);
        const AppserverTestReply reply = c->post(ServerModule::Recursos, k.operacion, k.request);
        EXPECT_FALSE(reply.error()) << reply.body.constData();
    }
    // GetGridTools with Global true needs more than the consult bit: it is refused with
    // DerechoConsulta alone and answered when DerechoAlta is added to the same right.
    RestRequest grid;
    oleVariantToJson(grid.addMember(QLatin1String("Empresa")), demoUsuario(), true);
    grid.addBoolean(QLatin1String("Global"), true);
    server->rights().asignaDerecho(2, QStringLiteral("DEMO"), HerramientasHandlers::kDerechoHisTools,
                                   DerechoConsulta);
    EXPECT_TRUE(c->post(ServerModule::Recursos, "GetGridTools", grid).error());
    server->rights().asignaDerecho(2, QStringLiteral("DEMO"), HerramientasHandlers::kDerechoHisTools,
                                   DerechoConsulta | DerechoAlta);
    EXPECT_FALSE(c->post(ServerModule::Recursos, "GetGridTools", grid).error());
}

TEST_F(PrestamosServidorTest, loansAndSavingsBringTheirChargesAndCreditsNested)
{
    // Both rights are granted up front because the cases alternate between loans and savings.
    server->rights().asignaDerecho(2, QStringLiteral("DEMO"), PrestamosServidor::kDerechoPrestamos,
                                   DerechoConsulta);
    server->rights().asignaDerecho(2, QStringLiteral("DEMO"), PrestamosServidor::kDerechoAhorros,
                                   DerechoConsulta);
    const auto c = usuario();
    // maestro and detalle name the columns to read; filas and movimientos hold the expected rows
    // in the same column order. Employee 4 covers a read without loans, which must succeed with an
    // empty dataset rather than fail.
    const struct
    {
        const char *operacion;
        int empleado;
        QStringList maestro;
        QStringList filas;
        QStringList detalle;
        QStringList movimientos;
    } cases[] = {
        {"GetHisPrestamos",
         1,
         {QStringLiteral("PR_TIPO"), QStringLiteral("PR_REFEREN"), QStringLiteral("PR_SALDO")},
         {QStringLiteral("P|1001|2950")},
         {QStringLiteral("CR_ABONO"), QStringLiteral("CR_OBSERVA")},
         {QStringLiteral("500|Abono de aguinaldo adelantado")}},
        {"GetHisAhorros",
         1,
         {QStringLiteral("AH_TIPO"), QStringLiteral("AH_SALDO")},
         {QStringLiteral("F|3500")},
         {QStringLiteral("CR_CARGO"), QStringLiteral("CR_ABONO")},
         {QStringLiteral("1000|0"), QStringLiteral("0|300")}},
        {"GetHisPrestamos", 4, {QStringLiteral("PR_TIPO")}, {}, {}, {}},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.operacion);
        RestRequest request = pide({{"EmpleadoNumero", k.empleado}});
        const AppserverTestReply reply = c->post(ServerModule::Recursos, k.operacion, request);
        ASSERT_FALSE(reply.error()) << reply.body.constData();
        ClientDataSet maestro;
        maestro.setData(jsonToOleVariant(reply.result()).toByteArray());
        EXPECT_EQ(renglones(maestro, k.maestro), k.filas);
        // Without a master row there is no qryDetail to open, so the empty case ends here.
        if (k.filas.isEmpty()) {
            continue;
        }
        ClientDataSet detalle;
        // renglones left maestro past its last row. The nested field belongs to the current row,
        // so the cursor returns to the first one before detalle is attached to it.
        maestro.first();
        detalle.setDataSetField(&maestro.field(QStringLiteral("qryDetail")));
        EXPECT_EQ(renglones(detalle, k.detalle), k.movimientos);
    }

    RestRequest fonacot;
    oleVariantToJson(fonacot.addMember(QLatin1String("Empresa")), demoUsuario(), true);
    fonacot.addInteger(QLatin1String("Empleado"), 2);
    fonacot.addText(QLatin1String("Referencia"), QStringLiteral("FN-2231"));
    // Suma and SumaRetencion travel both ways: they are sent as "0" and come back under the same
    // names as text with four decimals, here 6000.0000 and 5000.0000. Comparing them as text also
    // fixes that format.
    fonacot.addText(QLatin1String("Suma"), QStringLiteral("0"));
    fonacot.addText(QLatin1String("SumaRetencion"), QStringLiteral("0"));
    const AppserverTestReply reply = c->post(ServerModule::Recursos, "GetHisHistorialFonacot", fonacot);
    ASSERT_FALSE(reply.error()) << reply.body.constData();
    EXPECT_EQ(reply.result().value(QStringLiteral("Suma")).toString(), QStringLiteral("6000.0000"));
    EXPECT_EQ(reply.result().value(QStringLiteral("SumaRetencion")).toString(), QStringLiteral("5000.0000"));
}

} // namespace cardo
