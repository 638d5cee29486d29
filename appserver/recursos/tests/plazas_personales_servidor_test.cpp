/*
 * Grants and withdraws rights for group 2 on company DEMO and posts each operation twice, so a
 * refusal followed by a success ties the operation to the right named in its row. Requests go
 * through HTTP to the Recursos module with the company data that the base fixture supplies. A
 * second test calls the folio list parser directly, without a server.
 */
#include "appserver/core/rights_table.h"
#include "appserver/recursos/personales_servidor.h"
#include "appserver/recursos/plazas_servidor.h"
#include "appserver/tests/appserver_module_support.h"
#include "foundation/error.h"

namespace cardo {

class PlazasPersonalesServidorTest : public AppserverModuleTest
{
protected:
    // A null entero yields a request with the company alone, which is what GetPlazas is sent;
    // otherwise valor is added under that name.
    static RestRequest pide(const char *entero, int valor)
    {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), demoUsuario(), true);
        if (entero != nullptr) {
            request.addInteger(QLatin1String(entero), valor);
        }
        return request;
    }
};

// Every read of the plazas and the personal records asks its own right of the session's group,
// and so does the deletion of plazas (with a list the server accepts).
TEST_F(PlazasPersonalesServidorTest, eachOperationAsksItsRight)
{
    // Built by hand because pide can add integers but not the text list that BorrarPlazas takes.
    RestRequest borra;
    oleVariantToJson(borra.addMember(QLatin1String("Empresa")), demoUsuario(), true);
    borra.addText(QLatin1String("Plazas"), u"5,6");
    struct
    {
        const char *operacion;
        int derecho;
        int bits;
        RestRequest request;
    } cases[] = {
        {"GetPlazas", PlazasServidor::kDerechoPlazas, DerechoConsulta, pide(nullptr, 0)},
        {"GetArbolPlazas", PlazasServidor::kDerechoPlazas, DerechoConsulta, pide("Plaza", -1)},
        {"GetPlaza", PlazasServidor::kDerechoPlazas, DerechoConsulta, pide("Plaza", 2)},
        {"GetEmpOrganigrama", PlazasServidor::kDerechoPlazas, DerechoConsulta, pide("iPlaza", 2)},
        {"BorrarPlazas", PlazasServidor::kDerechoPlazas, DerechoBaja, borra},
        {"GetEmpFoto", PersonalesServidor::kDerechoImagenes, DerechoConsulta, pide("EmpleadoNumero", 1)},
        {"GetEmpParientes", PersonalesServidor::kDerechoParientes, DerechoConsulta,
         pide("EmpleadoNumero", 1)},
        {"GetEmpAntesCur", PersonalesServidor::kDerechoAntesCur, DerechoConsulta, pide("EmpleadoNumero", 1)},
        {"GetEmpAntesPto", PersonalesServidor::kDerechoAntesPto, DerechoConsulta, pide("EmpleadoNumero", 1)},
        {"GetDocumentos", PersonalesServidor::kDerechoDocumentos, DerechoConsulta, pide("iEmpleado", 1)},
    };
    const auto c = usuario();
    for (auto &k : cases) {
        SCOPED_TRACE(k.operacion);
        // For the reads this mask leaves 0. For BorrarPlazas it leaves DerechoConsulta, so the
        // refusal also shows that being able to read plazas does not allow deleting them.
        server->rights().asignaDerecho(2, QStringLiteral("DEMO"), k.derecho, DerechoConsulta & ~k.bits);
        EXPECT_TRUE(c->post(ServerModule::Recursos, k.operacion, k.request).error());
        server->rights().asignaDerecho(2, QStringLiteral("DEMO"), k.derecho, k.bits);
        const AppserverTestReply reply = c->post(ServerModule::Recursos, k.operacion, k.request);
        EXPECT_FALSE(reply.error()) << reply.body.constData();
    }
}

TEST(PlazasServidorFolios, aDeletionListIsWholeNumbersAboveZero)
{
    EXPECT_EQ(PlazasServidor::foliosDeLista(QStringLiteral("12,3,400"), QStringLiteral("op")),
              (std::vector<int>{12, 3, 400}));
    // Each entry breaks one rule: an empty list or item, a space, a sign, zero, another separator,
    // other text, a value beyond int, or a hexadecimal form.
    for (const char *lista :
         {"", "1,,2", "1, 2", "-1", "0", "1;2", "1) OR (1=1", "9999999999", "+5", "0x10"}) {
        SCOPED_TRACE(lista);
        EXPECT_THROW(PlazasServidor::foliosDeLista(QString::fromLatin1(lista), QStringLiteral("op")), Error);
    }
}

} // namespace cardo
