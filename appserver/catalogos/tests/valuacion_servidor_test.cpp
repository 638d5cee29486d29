#include "appserver/core/rights_table.h"
#include "appserver/demo_company.h"
#include "appserver/tests/appserver_module_support.h"
#include "foundation/date_time.h"
#include "foundation/vela_params.h"

#include <functional>

namespace cardo {

// The job valuation's handlers through HTTP with the demo's restricted user: each read and each
// write asks its own rights entry.
class ValuacionServidorTest : public AppserverModuleTest
{
protected:
    AppserverTestReply llama(AppserverModuleClient &c, const char *operacion,
                             const std::function<void(RestRequest &)> &miembros)
    {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), demoUsuario(), true);
        miembros(request);
        return c.post(ServerModule::Catalogos, operacion, request);
    }
};

TEST_F(ValuacionServidorTest, cadaOperacionPideSuDerecho)
{
    auto c = usuario();
    const QString demo = QString::fromLatin1(DemoCompany::kCodigo);
    const int grupo = DemoCompany::kGrupoUsuarios;
    const struct
    {
        const char *operacion;
        int derecho;
        int bits;
        std::function<void(RestRequest &)> miembros;
    } casos[] = {
        {"GetValPlantilla", 531, DerechoConsulta, [](RestRequest &) {}},
        {"GetValFactores", 532, DerechoConsulta,
         [](RestRequest &r) { r.addInteger(QLatin1String("iPlantilla"), 1); }},
        {"GetValNiveles", 533, DerechoConsulta,
         [](RestRequest &r) {
             r.addInteger(QLatin1String("iPlantilla"), 1);
             r.addInteger(QLatin1String("iOrden"), 0);
         }},
        {"GetValPuntos", 534, DerechoConsulta,
         [](RestRequest &r) { r.addInteger(QLatin1String("iValuacion"), 1); }},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.operacion);
        const AppserverTestReply sin = llama(*c, k.operacion, k.miembros);
        EXPECT_TRUE(sin.error());
        EXPECT_TRUE(sin.message().contains(QStringLiteral("derecho"))) << sin.message().toStdString();
        server->rights().asignaDerecho(grupo, demo, k.derecho, k.bits);
        const AppserverTestReply con = llama(*c, k.operacion, k.miembros);
        EXPECT_FALSE(con.error()) << con.body.constData();
    }
    // Reading valuations is not copying one: that needs the right to add.
    const auto copia = [](RestRequest &r) {
        VelaParams p;
        p.addInteger(QStringLiteral("Folio"), 1);
        p.addString(QStringLiteral("Puesto"), QStringLiteral("GER"));
        p.addDate(QStringLiteral("Fecha"), DateTime::encodeDate(2027, 9, 1));
        oleVariantToJson(r.addMember(QLatin1String("Parametros")), p.varValues(), true);
        r.addInteger(QLatin1String("ErrorCount"), 0);
    };
    const AppserverTestReply sinAlta = llama(*c, "CopiaValuacion", copia);
    EXPECT_TRUE(sinAlta.error());
    EXPECT_TRUE(sinAlta.message().contains(QStringLiteral("derecho"))) << sinAlta.message().toStdString();
    server->rights().asignaDerecho(grupo, demo, 534, DerechoConsulta | DerechoAlta);
    const AppserverTestReply conAlta = llama(*c, "CopiaValuacion", copia);
    EXPECT_FALSE(conAlta.error()) << conAlta.body.constData();
}

} // namespace cardo
