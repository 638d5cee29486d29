/*
 * Checks who may read and write two catalogues through HTTP, and which values their tables accept.
 * Reads fill a ClientDataSet; writes post its delta through GrabaCatalogo under the catalogue's
 * number. A missing right must give an error reply, while a value outside its list must give a
 * normal reply with the row counted in ErrorCount. The tests grant and withdraw rights on the
 * server's shared table, so the order of those calls matters.
 */
#include "server_api/catalogos/catalogos_numeros.h"
#include "appserver/core/sql_exec.h"
#include "appserver/tests/appserver_module_support.h"
#include "foundation/client_data_set.h"
#include "foundation/field.h"

namespace cardo {

// The payroll parameters and the fixed perceptions through HTTP, with the sessions of the demo
// users: the administrator holds every right, the limited user none of these two catalogues.
class ParametrosServidorTest : public AppserverModuleTest
{
protected:
    // Both rights are taken at compile time from the catalogue descriptors, so the tests follow a
    // change of number there.
    static constexpr int kDerechoNomParam = descriptorCatalogo(Cds::NomParam).derecho;
    static constexpr int kDerechoOtrasPer = descriptorCatalogo(Cds::OtrasPer).derecho;

    // ErrorCount is sent as 0 only as a parameter of the operation; the tests read the resulting
    // count from the reply.
    static AppserverTestReply parametrosGraba(AppserverModuleClient &client, const OleVariant &empresa,
                                              int catalogo, const QByteArray &delta)
    {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), empresa, true);
        request.addInteger(QLatin1String("iCatalogo"), catalogo);
        oleVariantToJson(request.addMember(QLatin1String("oDelta")), OleVariant::fromByteArray(delta), true);
        request.addInteger(QLatin1String("ErrorCount"), 0);
        return client.post(ServerModule::Catalogos, "GrabaCatalogo", request);
    }

    static AppserverTestReply parametrosLee(AppserverModuleClient &client, const char *operation,
                                            const OleVariant &empresa)
    {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), empresa, true);
        return client.post(ServerModule::Catalogos, operation, request);
    }

    // A failed assertion returns from this helper alone, so the caller continues with a dataset
    // that was not loaded.
    static void parametrosCarga(ClientDataSet &ds, const AppserverTestReply &reply)
    {
        ASSERT_FALSE(reply.error()) << reply.body.constData();
        ds.setData(jsonToOleVariant(reply.result()).toByteArray());
    }
};

// Each read needs the consult bit of its own right: the limited user is refused until its group
// gets that bit, and a bit of another right does not count.
TEST_F(ParametrosServidorTest, readsNeedTheConsultBitOfTheirRight)
{
    const struct
    {
        const char *operation;
        int derecho;
        // The right of the other catalogue: the two cases use the same pair crosswise.
        int otroDerecho;
        int filas;
        const char *primeraLlave;
        const char *primeraDescripcion;
    } casos[] = {
        {"GetNomParam", kDerechoNomParam, kDerechoOtrasPer, 7, "NP_FOLIO", "NP_NOMBRE"},
        {"GetOtrasPer", kDerechoOtrasPer, kDerechoNomParam, 5, "TB_CODIGO", "TB_ELEMENT"},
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
        // Every one of the five low bits on the wrong right, and on the proper right a bit other
        // than consult. The read must still fail, which covers both a check of the wrong right and
        // a check satisfied by just any bit.
        server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, demo, c.otroDerecho, 0x1f);
        server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, demo, c.derecho, DerechoAlta);
        EXPECT_TRUE(parametrosLee(*usuario, c.operation, demoUsuario()).error());
        server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, demo, c.derecho, DerechoConsulta);
        ClientDataSet permitido;
        parametrosCarga(permitido, parametrosLee(*usuario, c.operation, demoUsuario()));
        EXPECT_EQ(permitido.recordCount(), c.filas);
        // Both rights are cleared because the cases swap them. Left in place, the 0x1f given on
        // the right of GetOtrasPer in the first case would let the second case's opening read
        // through, where a refusal is expected.
        server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, demo, c.derecho, 0);
        server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, demo, c.otroDerecho, 0);
    }
}

// GrabaCatalogo writes both catalogues under their numbers with the modify bit of their own
// right; the table refuses a parameter of no number or of a result kind outside its list, and a
// perception of a treatment outside its lists, each on its row.
TEST_F(ParametrosServidorTest, writesWithTheirRightAndRefusesValuesOutOfTheirLists)
{
    auto admin = this->admin();
    ClientDataSet parametros;
    parametrosCarga(parametros, parametrosLee(*admin, "GetNomParam", demoAdmin()));
    ClientDataSet percepciones;
    parametrosCarga(percepciones, parametrosLee(*admin, "GetOtrasPer", demoAdmin()));
    const struct
    {
        // Points to one of the two datasets loaded above, which the cases share and edit in turn.
        ClientDataSet *ds;
        int catalogo;
        const char *campo;
        int valor;
        // The pairs sit on the edge of a list: NP_TIPO takes 6 but not 7, and TB_IMSS takes 3 but
        // not 4.
        bool acepta;
    } casos[] = {
        {&parametros, 21, "NP_TIPO", 6, true},     {&parametros, 21, "NP_TIPO", 7, false},
        {&parametros, 21, "NP_FOLIO", 0, false},   {&percepciones, 16, "TB_IMSS", 3, true},
        {&percepciones, 16, "TB_IMSS", 4, false},  {&percepciones, 16, "TB_ISPT", 2, false},
        {&percepciones, 16, "TB_TIPO", -1, false},
    };
    // This test grants nothing to the limited user, so each of its writes must be refused.
    auto usuario = this->usuario();
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.campo) + "=" + std::to_string(c.valor));
        ClientDataSet &ds = *c.ds;
        // Each case edits the first row, which for the parameters is the one with NP_FOLIO 1
        // queried at the end.
        ds.first();
        ds.edit();
        ds.field(QString::fromLatin1(c.campo)).setAsInteger(c.valor);
        ds.post();
        const AppserverTestReply sinDerecho =
            parametrosGraba(*usuario, demoUsuario(), c.catalogo, ds.delta());
        EXPECT_TRUE(sinDerecho.error());
        EXPECT_TRUE(sinDerecho.message().contains(QStringLiteral("derecho")))
            << sinDerecho.message().toStdString();
        // The delta just refused to the limited user is sent again by the administrator, so the
        // first refusal depends on the session and this one on the value.
        const AppserverTestReply reply = parametrosGraba(*admin, demoAdmin(), c.catalogo, ds.delta());
        ASSERT_FALSE(reply.error()) << reply.body.constData();
        // The default of -1 makes a reply without ErrorCount fail, where a plain toInt() would
        // give 0 and look like an accepted row.
        EXPECT_EQ(reply.result().value(QStringLiteral("ErrorCount")).toInt(-1), c.acepta ? 0 : 1);
        // Without this the edits would pile up on the same row: the refused NP_TIPO 7 would travel
        // along with the NP_FOLIO 0 of the next case and blur which value was refused.
        ds.cancelUpdates();
    }
    const QSqlDatabase db = server->storage().empresa(QStringLiteral("DEMO"));
    // The accepted 6 was stored and the 7 sent after it did not replace it.
    EXPECT_EQ(sqlScalar(db, QStringLiteral("SELECT NP_TIPO FROM NOMPARAM WHERE NP_FOLIO = 1")).toInt(), 6);
    // The renumbering to 0 left no row behind.
    EXPECT_EQ(sqlScalar(db, QStringLiteral("SELECT COUNT(*) FROM NOMPARAM WHERE NP_FOLIO = 0")).toInt(), 0);
}

} // namespace cardo
