#include "appserver/core/rights_table.h"
#include "appserver/core/sql_exec.h"
#include "appserver/tests/appserver_module_support.h"
#include "server_api/catalogos/catalogos_numeros.h"

#include <algorithm>

namespace cardo {

class ConceptosSeguridadServidorTest : public AppserverModuleTest
{
protected:
    static constexpr int kDerecho = descriptorCatalogo(Cds::Conceptos).derecho;

    // The concept numbers that a read gives, or the error's message.
    static QString lee(AppserverModuleClient &client, const char *operacion, const OleVariant &empresa,
                       int numero = 0)
    {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), empresa, true);
        if (numero > 0) {
            request.addInteger(QLatin1String("iNumeroConcepto"), numero);
        }
        const AppserverTestReply reply = client.post(ServerModule::Catalogos, operacion, request);
        if (reply.error()) {
            return reply.message();
        }
        const AppserverTestPacket p = appserverTestReadPacket(jsonToOleVariant(reply.result()).toByteArray());
        QStringList numeros;
        for (int i = 0; i < p.rows.size(); ++i) {
            numeros << p.value(i, QStringLiteral("CO_NUMERO")).toString();
        }
        return numeros.join(QLatin1Char(','));
    }
};

// A user without the add or modify right sees the concepts open to all groups and those whose
// access groups name his group (the session's, whatever the request says); the "Rediza" reads are
// his only with one of those rights; the administrators see everything.
TEST_F(ConceptosSeguridadServidorTest, readsFollowTheSessionGroup)
{
    const QSqlDatabase demo = server->storage().empresa(QStringLiteral("DEMO"));
    sqlExec(demo, QStringLiteral("UPDATE CONCEPTO SET CO_VER_ACC = 'N'"));
    sqlExec(demo,
            QStringLiteral("UPDATE CONCEPTO SET CO_VER_ACC = 'S', CO_GPO_ACC = '1,12' WHERE CO_NUMERO = 1"));
    sqlExec(demo,
            QStringLiteral("UPDATE CONCEPTO SET CO_VER_ACC = 'S', CO_GPO_ACC = '5,2' WHERE CO_NUMERO = 2"));
    sqlExec(demo,
            QStringLiteral("UPDATE CONCEPTO SET CO_VER_ACC = 'S', CO_GPO_ACC = '22' WHERE CO_NUMERO = 3"));
    const int todos = sqlScalar(demo, QStringLiteral("SELECT COUNT(*) FROM CONCEPTO")).toInt();

    server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"), kDerecho,
                                   DerechoConsulta);
    auto c = client();
    ASSERT_FALSE(appserverTestLogin(*c, QStringLiteral("USUARIO"), appserverTestUsuarioClave()).error());
    const QStringList vistos = lee(*c, "GetConceptosSeguridadBasico", demoUsuario()).split(QLatin1Char(','));
    EXPECT_EQ(int(vistos.size()), todos - 2);
    EXPECT_TRUE(vistos.contains(QStringLiteral("2")));
    EXPECT_FALSE(vistos.contains(QStringLiteral("1")));
    EXPECT_FALSE(vistos.contains(QStringLiteral("3")));
    EXPECT_EQ(lee(*c, "GetConceptoSeguridadDetalle", demoUsuario(), 2), QStringLiteral("2"));
    EXPECT_EQ(lee(*c, "GetConceptoSeguridadDetalle", demoUsuario(), 1), QString());
    EXPECT_TRUE(lee(*c, "GetConceptosRedizaBasico", demoUsuario()).contains(QStringLiteral("derecho")));
    EXPECT_TRUE(lee(*c, "GetConceptoRedizaDetalle", demoUsuario(), 1).contains(QStringLiteral("derecho")));

    server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"), kDerecho,
                                   DerechoConsulta | DerechoAlta);
    EXPECT_EQ(int(lee(*c, "GetConceptosRedizaBasico", demoUsuario()).split(QLatin1Char(',')).size()), todos);
    EXPECT_EQ(lee(*c, "GetConceptoRedizaDetalle", demoUsuario(), 1), QStringLiteral("1"));

    auto admin = client();
    ASSERT_FALSE(appserverTestLogin(*admin, QStringLiteral("ADMIN"), appserverTestAdminClave()).error());
    EXPECT_EQ(int(lee(*admin, "GetConceptosSeguridadBasico", demoAdmin()).split(QLatin1Char(',')).size()),
              todos);
}

} // namespace cardo
