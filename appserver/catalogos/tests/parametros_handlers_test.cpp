#include "appserver/catalogos/parametros_handlers.h"
#include "appserver/core/sql_exec.h"
#include "appserver/tests/appserver_module_support.h"
#include "foundation/client_data_set.h"
#include "foundation/field.h"

namespace cardo {

// The payroll parameters and the fixed perceptions through HTTP, with the sessions of the demo
// users: the administrator holds every right, the limited user none of these two catalogues.
class ParametrosHandlersTest : public AppserverModuleTest
{
protected:
    static AppserverTestReply parametrosLee(AppserverModuleClient &client, const char *operation,
                                            const OleVariant &empresa)
    {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), empresa, true);
        return client.post(ServerModule::Catalogos, operation, request);
    }

    static void parametrosCarga(ClientDataSet &ds, const AppserverTestReply &reply)
    {
        ASSERT_FALSE(reply.error()) << reply.body.constData();
        ds.setData(jsonToOleVariant(reply.result()).toByteArray());
    }
};

// Each read needs the consult bit of its own right: the limited user is refused until its group
// gets that bit, and a bit of another right does not count.
TEST_F(ParametrosHandlersTest, readsNeedTheConsultBitOfTheirRight)
{
    const struct
    {
        const char *operation;
        int derecho;
        int otroDerecho;
        int filas;
        const char *primeraLlave;
        const char *primeraDescripcion;
    } casos[] = {
        {"GetNomParam", ParametrosHandlers::kDerechoNomParam, ParametrosHandlers::kDerechoOtrasPer, 7,
         "NP_FOLIO", "NP_NOMBRE"},
        {"GetOtrasPer", ParametrosHandlers::kDerechoOtrasPer, ParametrosHandlers::kDerechoNomParam, 5,
         "TB_CODIGO", "TB_ELEMENT"},
    };
    const QString demo = QString::fromLatin1(DemoCompany::kCodigo);
    for (const auto &c : casos) {
        SCOPED_TRACE(c.operation);
        auto admin = this->admin();
        ClientDataSet leido;
        parametrosCarga(leido, parametrosLee(*admin, c.operation, demoAdmin()));
        EXPECT_EQ(leido.recordCount(), c.filas);
        EXPECT_NE(leido.findField(QString::fromLatin1(c.primeraLlave)), nullptr);
        EXPECT_NE(leido.findField(QString::fromLatin1(c.primeraDescripcion)), nullptr);

        auto usuario = this->usuario();
        EXPECT_TRUE(parametrosLee(*usuario, c.operation, demoUsuario()).error());
        server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, demo, c.otroDerecho, 0x1f);
        server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, demo, c.derecho, DerechoAlta);
        EXPECT_TRUE(parametrosLee(*usuario, c.operation, demoUsuario()).error());
        server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, demo, c.derecho, DerechoConsulta);
        ClientDataSet permitido;
        parametrosCarga(permitido, parametrosLee(*usuario, c.operation, demoUsuario()));
        EXPECT_EQ(permitido.recordCount(), c.filas);
        server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, demo, c.derecho, 0);
        server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, demo, c.otroDerecho, 0);
    }
}

} // namespace cardo
