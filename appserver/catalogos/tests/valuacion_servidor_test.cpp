/*
 * Checks the rights of the valuation and competency operations by calling each one before and
 * after a grant. The requests share one helper that adds the company, while a function per case
 * adds the members its operation needs. Grants stay on the server between calls, so a refusal
 * counts only if nothing granted earlier already opens the operation. The last part goes past
 * rights and looks in the database to see that a refused deletion left its rows in place.
 */
#include "appserver/core/rights_table.h"
#include "appserver/core/sql_exec.h"
#include "appserver/demo_company.h"
#include "foundation/client_data_set.h"
#include "appserver/tests/appserver_module_support.h"
#include "foundation/date_time.h"
#include "foundation/vela_params.h"

#include <functional>

namespace cardo {

// The handlers of the job valuation and of the competencies through HTTP with the demo's
// restricted user: each read and each write asks its own rights entry.
class ValuacionServidorTest : public AppserverModuleTest
{
protected:
    // The callback runs after the company is added and before the post, so a case lists only its
    // own members.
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
    // One row per read: the operation, its rights entry, the bits to grant and a function that
    // fills in the request.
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
        // Has to come before the grant. Earlier entries stay granted, so this also shows that they
        // do not open the next operation: 531 is already given when GetValFactores is refused for
        // lack of 532.
        const AppserverTestReply sin = llama(*c, k.operacion, k.miembros);
        EXPECT_TRUE(sin.error());
        // An error alone could come from a badly built request; the word in the message ties it to
        // the rights.
        EXPECT_TRUE(sin.message().contains(QStringLiteral("derecho"))) << sin.message().toStdString();
        server->rights().asignaDerecho(grupo, demo, k.derecho, k.bits);
        const AppserverTestReply con = llama(*c, k.operacion, k.miembros);
        EXPECT_FALSE(con.error()) << con.body.constData();
    }
    // Reading valuations is not copying one: that needs the right to add.
    const auto copia = [](RestRequest &r) {
        // Copies valuation 1 to the job GER with the date 1 September 2027, packed as one
        // parameter list.
        VelaParams p;
        p.addInteger(QStringLiteral("Folio"), 1);
        p.addString(QStringLiteral("Puesto"), QStringLiteral("GER"));
        p.addDate(QStringLiteral("Fecha"), DateTime::encodeDate(2027, 9, 1));
        oleVariantToJson(r.addMember(QLatin1String("Parametros")), p.varValues(), true);
        r.addInteger(QLatin1String("ErrorCount"), 0);
    };
    // The loop left entry 534 with the consult bit, so what is refused here is the missing add
    // bit.
    const AppserverTestReply sinAlta = llama(*c, "CopiaValuacion", copia);
    EXPECT_TRUE(sinAlta.error());
    EXPECT_TRUE(sinAlta.message().contains(QStringLiteral("derecho"))) << sinAlta.message().toStdString();
    // The mask is given whole, with consult repeated beside add, because an assignment replaces
    // what the entry had.
    server->rights().asignaDerecho(grupo, demo, 534, DerechoConsulta | DerechoAlta);
    const AppserverTestReply conAlta = llama(*c, "CopiaValuacion", copia);
    EXPECT_FALSE(conAlta.error()) << conAlta.body.constData();
}

TEST_F(ValuacionServidorTest, lasCompetenciasPidenSuDerechoEnCadaLecturaYGrabacion)
{
    auto c = usuario();
    const QString demo = QString::fromLatin1(DemoCompany::kCodigo);
    const int grupo = DemoCompany::kGrupoUsuarios;
    // Makes a function that adds the named members to a request as nulls, for operations called
    // with no values to pass.
    const auto vacios = [](std::initializer_list<const char *> miembros) {
        // The names are copied into a vector because the array behind an initializer_list is gone
        // by the time the request is built. The pointers themselves stay valid, since they point
        // to string literals.
        return [miembros = std::vector<const char *>(miembros)](RestRequest &r) {
            for (const char *m : miembros) {
                oleVariantToJson(r.addMember(QLatin1String(m)), OleVariant::null(), true);
            }
        };
    };
    // A read passes with the consult right of any of the three catalogues.
    const struct
    {
        const char *operacion;
        int derecho;
        std::function<void(RestRequest &)> miembros;
    } lecturas[] = {
        {"GetCompetencias", 678, vacios({"oRevisiones", "oNiveles", "oCursos"})},
        {"GetCatPerfiles", 677, vacios({"Tipo", "oRevisiones", "oPtoGpoComp"})},
        {"GetMatrizPerfilComps", 682, [](RestRequest &) {}},
    };
    for (const auto &k : lecturas) {
        SCOPED_TRACE(k.operacion);
        // All three entries are cleared on each round; otherwise the grant of the round before
        // would let the read pass where a refusal is expected.
        server->rights().asignaDerecho(grupo, demo, 678, 0);
        server->rights().asignaDerecho(grupo, demo, 677, 0);
        server->rights().asignaDerecho(grupo, demo, 682, 0);
        const AppserverTestReply sin = llama(*c, k.operacion, k.miembros);
        EXPECT_TRUE(sin.error());
        EXPECT_TRUE(sin.message().contains(QStringLiteral("derecho"))) << sin.message().toStdString();
        server->rights().asignaDerecho(grupo, demo, k.derecho, DerechoConsulta);
        // With a single entry granted all three reads must pass, which over the three rounds makes
        // nine combinations.
        for (const auto &otra : lecturas) {
            const AppserverTestReply con = llama(*c, otra.operacion, otra.miembros);
            EXPECT_FALSE(con.error()) << otra.operacion << " " << con.body.constData();
        }
    }
    // Deleting a competency needs the delete bit of the competencies, not the consult one; in one
    // call with its details, and the competency the matrix names stays.
    const AppserverTestReply leidas = llama(*c, "GetCompetencias", lecturas[0].miembros);
    // This read passes on what the last round left: consult on 682, with 678 and 677 at zero.
    ASSERT_FALSE(leidas.error()) << leidas.body.constData();
    ClientDataSet competencias;
    // The rows are in the member Result here, not in the whole result.
    competencias.setData(jsonToOleVariant(leidas.result().value(QStringLiteral("Result"))).toByteArray());
    // The deletion below acts on the current record, so a failed search must stop the test before
    // another competency is deleted.
    ASSERT_TRUE(competencias.locate(QStringLiteral("CC_CODIGO"), OleVariant(QStringLiteral("SEGIND"))));
    competencias.deleteRecord();
    // Reads the delta when the request is built, so the refused call and the allowed one send the
    // same deletion.
    const auto borra = [&](RestRequest &r) {
        oleVariantToJson(r.addMember(QLatin1String("Delta")), OleVariant::fromByteArray(competencias.delta()),
                         true);
        // Null details: the deletion of the competency is the only change sent.
        for (const char *m : {"Niveles", "Cursos", "Revisiones"}) {
            oleVariantToJson(r.addMember(QLatin1String(m)), OleVariant::null(), true);
        }
        r.addInteger(QLatin1String("ErrorCount"), 0);
        for (const char *m : {"NivelesRes", "CursosRes", "RevisionesRes"}) {
            oleVariantToJson(r.addMember(QLatin1String(m)), OleVariant::null(), true);
        }
        for (const char *m : {"ErrorNiv", "ErrorCur", "ErrorRev"}) {
            r.addInteger(QLatin1String(m), 0);
        }
    };
    const AppserverTestReply sinBaja = llama(*c, "GrabaCompetencias", borra);
    EXPECT_TRUE(sinBaja.error());
    EXPECT_TRUE(sinBaja.message().contains(QStringLiteral("derecho"))) << sinBaja.message().toStdString();
    server->rights().asignaDerecho(grupo, demo, 678, DerechoConsulta | DerechoBaja);
    const AppserverTestReply conBaja = llama(*c, "GrabaCompetencias", borra);
    ASSERT_FALSE(conBaja.error()) << conBaja.body.constData();
    // With the right in place the call succeeds, yet the row is refused and counted because the
    // matrix still names SEGIND.
    EXPECT_EQ(conBaja.result().value(QStringLiteral("ErrorCount")).toInt(-1), 1);
    // Adds the competency's own row and its level rows in one number, read straight from the
    // storage. Losing the competency or a single level would bring the total below 4.
    EXPECT_EQ(sqlScalar(server->storage().empresa(demo),
                        QStringLiteral("SELECT (SELECT COUNT(*) FROM COMPETEN WHERE CC_CODIGO = 'SEGIND') + "
                                       "(SELECT COUNT(*) FROM COMP_NIV WHERE CC_CODIGO = 'SEGIND')"))
                  .toInt(),
              4);
}

} // namespace cardo
