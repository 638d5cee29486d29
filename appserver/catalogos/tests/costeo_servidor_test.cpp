/*
 * Exercises the costing catalogues and the loan rules over HTTP, comparing the server's answers
 * with what the company tables hold afterwards. Reads fill a ClientDataSet, edits gather in its
 * delta, and that delta goes back through GrabaCatalogo under the number of its catalogue. Table
 * contents are condensed into short strings, so one comparison covers values, row count and order.
 * The rights test tries the same list of calls without rights, with the consult bit and as
 * administrator; the other tests follow a group or a rule from creation to deletion.
 */
#include "appserver/core/rights_table.h"
#include "appserver/core/sql_exec.h"
#include "appserver/demo_company.h"
#include "appserver/tests/appserver_module_support.h"
#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "server_api/catalogos/catalogos_numeros.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <functional>

namespace cardo {

// The costing catalogues and the loan rules through HTTP with the demo's users.
class CosteoServidorTest : public AppserverModuleTest
{
protected:
    // The company member goes in first and the callback adds the rest. The request is built and
    // sent before the call returns, so lambdas that refer to the caller's locals are fine.
    static AppserverTestReply llama(AppserverModuleClient &client, const char *operacion,
                                    const OleVariant &empresa,
                                    const std::function<void(RestRequest &)> &resto = {})
    {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), empresa, true);
        // Reads without further members pass no callback, and an empty std::function must not be
        // called.
        if (resto) {
            resto(request);
        }
        return client.post(ServerModule::Catalogos, operacion, request);
    }

    // One save helper for several catalogues: the enumerator selects the number sent along. Rows
    // the server refuses don't make the reply an error; they are counted in ErrorCount, which the
    // callers compare.
    static AppserverTestReply graba(AppserverModuleClient &client, const OleVariant &empresa, Cds cds,
                                    const QByteArray &delta)
    {
        return llama(client, "GrabaCatalogo", empresa, [&](RestRequest &r) {
            r.addInteger(QLatin1String("iCatalogo"), descriptorCatalogo(cds).numero);
            oleVariantToJson(r.addMember(QLatin1String("oDelta")), OleVariant::fromByteArray(delta), true);
            r.addInteger(QLatin1String("ErrorCount"), 0);
        });
    }

    // The rows of a read as a data set.
    static void carga(ClientDataSet &ds, const AppserverTestReply &reply)
    {
        // Stops only this helper on a failed read. The same data set may be passed again: setData
        // then replaces its rows with the server's present state.
        ASSERT_FALSE(reply.error()) << reply.body.constData();
        ds.setData(jsonToOleVariant(reply.result()).toByteArray());
    }

    // Joins cells with a slash and rows with a space, so two rows (1,1) and (2,2) become "1/1 2/2"
    // and no rows become an empty string. The statement is run as given, without bound values, so
    // a quote inside a literal has to be doubled.
    QString consulta(const QString &sql)
    {
        QStringList filas;
        QSqlQuery q = sqlExec(server->storage().empresa(QStringLiteral("DEMO")), sql);
        while (q.next()) {
            QStringList celdas;
            for (int i = 0; i < q.record().count(); ++i) {
                celdas << q.value(i).toString();
            }
            filas << celdas.join(u'/');
        }
        return filas.join(u' ');
    }
};

// Every read and write of these catalogues asks its rights entry of the session's group: the
// demo's plain user holds none of them and is refused everything, with nothing written; with the
// consult right he reads but still writes nothing.
TEST_F(CosteoServidorTest, everyHandlerAsksItsRight)
{
    // The administrator loads and edits the data whose deltas the limited user sends later. The
    // requests are thus well-formed, and what they lack is the right.
    auto admin = this->admin();
    ClientDataSet grupos;
    carga(grupos, llama(*admin, "GetCosteoGrupos", demoAdmin()));
    ASSERT_TRUE(grupos.locate(QStringLiteral("GpoCostoCodigo"), OleVariant(QStringLiteral("PROD"))));
    grupos.edit();
    grupos.field(QStringLiteral("GpoCostoNombre")).setAsString(QStringLiteral("Otro"));
    grupos.post();
    ClientDataSet reglas;
    carga(reglas, llama(*admin, "GetReglasPrestamo", demoAdmin()));
    ASSERT_TRUE(reglas.locate(QStringLiteral("RP_CODIGO"), OleVariant(2)));
    // Stays in the data set for now; the deletion reaches the server only when a case sends this
    // delta.
    reglas.deleteRecord();
    const auto conCodigo = [](RestRequest &r) { r.addInteger(QLatin1String("Codigo"), 1); };
    const auto disponibles = [](RestRequest &r) {
        r.addText(QLatin1String("Grupo"), QStringLiteral("PROD"));
        r.addInteger(QLatin1String("Criterio"), 1);
    };
    // Asks to move the rule at position 1 to position 2. The two text members are sent empty.
    const auto orden = [](RestRequest &r) {
        r.addInteger(QLatin1String("iCatalogo"), descriptorCatalogo(Cds::ReglaPrestamo).numero);
        r.addInteger(QLatin1String("iActual"), 1);
        r.addInteger(QLatin1String("iNuevo"), 2);
        r.addText(QLatin1String("sCodigo"), QString());
        r.addText(QLatin1String("sClasifi"), QString());
    };
    const struct
    {
        const char *operacion;
        // Takes client and company as parameters, so the same call can run for the limited user
        // and for the administrator. The lambdas that capture do so by reference, which holds
        // because the table lives no longer than the locals it uses.
        std::function<AppserverTestReply(AppserverModuleClient &, const OleVariant &)> llamada;
        // Tells whether the consult bit is enough for the call; the saves and the reordering need
        // more.
        bool lectura;
    } casos[] = {
        {"GetCosteoGrupos", [](auto &c, const auto &e) { return llama(c, "GetCosteoGrupos", e); }, true},
        {"GetCosteoCriterios", [](auto &c, const auto &e) { return llama(c, "GetCosteoCriterios", e); },
         true},
        {"GetCosteoCriteriosGrupos",
         [](auto &c, const auto &e) { return llama(c, "GetCosteoCriteriosGrupos", e); }, true},
        {"GetCosteoConceptosDisponibles",
         [&](auto &c, const auto &e) { return llama(c, "GetCosteoConceptosDisponibles", e, disponibles); },
         true},
        {"GetReglasPrestamo", [](auto &c, const auto &e) { return llama(c, "GetReglasPrestamo", e); }, true},
        {"GetPrestamoPorRegla",
         [&](auto &c, const auto &e) { return llama(c, "GetPrestamoPorRegla", e, conCodigo); }, true},
        {"GrabaCatalogo de grupos",
         [&](auto &c, const auto &e) { return graba(c, e, Cds::CosteoGrupos, grupos.delta()); }, false},
        {"CambiaOrden de reglas", [&](auto &c, const auto &e) { return llama(c, "CambiaOrden", e, orden); },
         false},
        {"GrabaCatalogo de reglas",
         [&](auto &c, const auto &e) { return graba(c, e, Cds::ReglaPrestamo, reglas.delta()); }, false},
    };
    // A snapshot of what the write cases would alter: the name of group PROD and, for each rule,
    // its code and position as "code=order".
    const QString antes = consulta(QStringLiteral(
        "SELECT GpoCostoNombre FROM COSTEO_GRUPO WHERE GpoCostoCodigo = 'PROD' UNION ALL SELECT RP_CODIGO || "
        "'=' || RP_ORDEN FROM REGLAPREST"));
    auto usuario = this->usuario();
    // The pass without rights has to come first, because the grant made in the second pass isn't
    // taken back.
    for (const int consultaConcedida : {0, 1}) {
        if (consultaConcedida == 1) {
            for (const int derecho : {648, 649, 650, 604}) {
                // Grants the consult bit alone, so the writes must still be refused in this pass.
                server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"), derecho,
                                               DerechoConsulta);
            }
        }
        for (const auto &c : casos) {
            SCOPED_TRACE(std::string(c.operacion) + (consultaConcedida ? " con consulta" : " sin derechos"));
            const AppserverTestReply r = c.llamada(*usuario, demoUsuario());
            const bool permitida = consultaConcedida == 1 && c.lectura;
            // The reply must be an error exactly when the call isn't permitted. GetCosteoGrupos
            // fails in the first pass and succeeds in the second; CambiaOrden fails in both.
            EXPECT_EQ(r.error(), !permitida) << r.body.constData();
            if (!permitida) {
                // The refusal has to mention the right, so a call that fails for some other reason
                // doesn't count as refused.
                EXPECT_TRUE(r.message().contains(QStringLiteral("derecho"))) << r.body.constData();
            }
        }
    }
    // This comparison must stay ahead of the administrator's loop, which sends the same writes
    // with success and so changes these rows.
    EXPECT_EQ(consulta(QStringLiteral(
                  "SELECT GpoCostoNombre FROM COSTEO_GRUPO WHERE GpoCostoCodigo = 'PROD' UNION ALL SELECT "
                  "RP_CODIGO || '=' || RP_ORDEN FROM REGLAPREST")),
              antes);
    // The administrator's group holds them all.
    for (const auto &c : casos) {
        // The order of the table matters here, as these writes take effect: the reordering comes
        // before the deletion of rule 2, while the list still has both positions.
        SCOPED_TRACE(c.operacion);
        const AppserverTestReply r = c.llamada(*admin, demoAdmin());
        EXPECT_FALSE(r.error()) << r.body.constData();
    }
}

// A new group gets the next identifier from the server; a concept row needs a group and a
// criterion that exist; a deleted group takes its concept rows along. The concepts offered for a
// pair say which ones it holds.
TEST_F(CosteoServidorTest, groupsConceptRowsAndTheConceptsOffered)
{
    auto admin = this->admin();
    ClientDataSet grupos;
    carga(grupos, llama(*admin, "GetCosteoGrupos", demoAdmin()));
    grupos.append();
    // The apostrophe is deliberate test data: this code passes through a save, a lookup and a
    // deletion.
    grupos.field(QStringLiteral("GpoCostoCodigo")).setAsString(QStringLiteral("O'HARA"));
    grupos.field(QStringLiteral("GpoCostoNombre")).setAsString(QString::fromUtf8("Planta O'Hara"));
    grupos.field(QStringLiteral("GpoCostoActivo")).setAsString(QStringLiteral("S"));
    grupos.post();
    AppserverTestReply r = graba(*admin, demoAdmin(), Cds::CosteoGrupos, grupos.delta());
    ASSERT_FALSE(r.error()) << r.body.constData();
    EXPECT_EQ(r.result().value(QStringLiteral("ErrorCount")).toInt(), 0) << r.body.constData();
    // The client left GpoCostoID unset, so the 5 read here was assigned during the save. The rows
    // below refer to it.
    EXPECT_EQ(
        consulta(QStringLiteral("SELECT GpoCostoID FROM COSTEO_GRUPO WHERE GpoCostoCodigo = 'O''HARA'")),
        QStringLiteral("5"));

    // Loaded after the group was saved, since the new concept rows need a group that is already
    // stored.
    ClientDataSet conceptos;
    carga(conceptos, llama(*admin, "GetCosteoCriteriosGrupos", demoAdmin()));
    // The first two rows are valid. The third names group 9 and the fourth criterion 7, neither of
    // which exists, so ErrorCount is 2 and the table keeps "1/1 2/3" for group 5.
    const struct
    {
        int grupo;
        int criterio;
        int concepto;
    } nuevos[] = {{5, 1, 1}, {5, 2, 3}, {9, 1, 1}, {5, 7, 1}};
    for (const auto &n : nuevos) {
        conceptos.append();
        conceptos.field(QStringLiteral("GpoCostoID")).setAsInteger(n.grupo);
        conceptos.field(QStringLiteral("CritCostoID")).setAsInteger(n.criterio);
        conceptos.field(QStringLiteral("CO_NUMERO")).setAsInteger(n.concepto);
        conceptos.post();
    }
    r = graba(*admin, demoAdmin(), Cds::CosteoCriteriosPorConcepto, conceptos.delta());
    ASSERT_FALSE(r.error()) << r.body.constData();
    EXPECT_EQ(r.result().value(QStringLiteral("ErrorCount")).toInt(), 2) << r.body.constData();
    EXPECT_EQ(consulta(QStringLiteral(
                  "SELECT CritCostoID, CO_NUMERO FROM COSTEO_CONCEPTO WHERE GpoCostoID = 5 ORDER BY 1, 2")),
              QStringLiteral("1/1 2/3"));

    // The pair (O'HARA, 1) holds concept 1: it is on; inactive concepts are not offered; the
    // code goes bound, its quote is no trouble.
    ClientDataSet ofrecidos;
    carga(ofrecidos, llama(*admin, "GetCosteoConceptosDisponibles", demoAdmin(), [](RestRequest &q) {
              q.addText(QLatin1String("Grupo"), QStringLiteral("O'HARA"));
              q.addInteger(QLatin1String("Criterio"), 1);
          }));
    QStringList encendidos;
    // Walks through all concepts offered and gathers those whose Encendido isn't zero; for this
    // pair that must be concept 1 alone. Concept 3 belongs to criterion 2 and must not be marked
    // here.
    for (ofrecidos.first(); !ofrecidos.eof(); ofrecidos.next()) {
        EXPECT_EQ(ofrecidos.field(QStringLiteral("CO_ACTIVO")).asString(), QStringLiteral("S"));
        if (ofrecidos.field(QStringLiteral("Encendido")).asInteger() != 0) {
            encendidos << ofrecidos.field(QStringLiteral("CO_NUMERO")).asString();
        }
    }
    EXPECT_EQ(encendidos, QStringList{QStringLiteral("1")});
    EXPECT_FALSE(ofrecidos.locate(QStringLiteral("CO_NUMERO"), OleVariant(12)));

    // Reads the groups again, so the row to delete carries the identifier the server gave it and
    // the earlier addition is no longer in the delta.
    carga(grupos, llama(*admin, "GetCosteoGrupos", demoAdmin()));
    ASSERT_TRUE(grupos.locate(QStringLiteral("GpoCostoCodigo"), OleVariant(QStringLiteral("O'HARA"))));
    grupos.deleteRecord();
    r = graba(*admin, demoAdmin(), Cds::CosteoGrupos, grupos.delta());
    ASSERT_FALSE(r.error()) << r.body.constData();
    // The client deleted only the group; its two concept rows must have been removed by the
    // server.
    EXPECT_EQ(consulta(QStringLiteral("SELECT COUNT(*) FROM COSTEO_CONCEPTO WHERE GpoCostoID = 5")),
              QStringLiteral("0"));
}

// A new rule goes to the end of the list and a deleted one leaves no gap; its loan types go with
// it; a loan type must exist.
TEST_F(CosteoServidorTest, loanRulesKeepTheirListAndTheirTypes)
{
    auto admin = this->admin();
    ClientDataSet reglas;
    carga(reglas, llama(*admin, "GetReglasPrestamo", demoAdmin()));
    reglas.append();
    // Sets numbers and texts alike through setAsString, which lets one list serve fields of
    // different types. RP_ORDEN is left out because the position is the server's to give.
    for (const auto &[campo, valor] :
         {std::pair{"RP_CODIGO", "7"}, std::pair{"RP_LETRERO", "Regla nueva"}, std::pair{"RP_ACTIVO", "S"},
          std::pair{"RP_LIMITE", "1"}, std::pair{"RP_VAL_FEC", "N"}, std::pair{"RP_PRE_STS", "0"},
          std::pair{"RP_LISTA", "S"}, std::pair{"RP_EMP_STS", "0"}, std::pair{"RP_ANT_INI", "0"},
          std::pair{"RP_ANT_FIN", "10"}}) {
        reglas.field(QString::fromLatin1(campo)).setAsString(QString::fromLatin1(valor));
    }
    reglas.post();
    AppserverTestReply r = graba(*admin, demoAdmin(), Cds::ReglaPrestamo, reglas.delta());
    ASSERT_FALSE(r.error()) << r.body.constData();
    // The rules at positions 1 and 2 keep their places and rule 7 comes third.
    EXPECT_EQ(consulta(QStringLiteral("SELECT RP_CODIGO, RP_ORDEN FROM REGLAPREST ORDER BY RP_ORDEN")),
              QStringLiteral("1/1 2/2 7/3"));

    ClientDataSet tipos;
    carga(tipos, llama(*admin, "GetPrestamoPorRegla", demoAdmin(),
                       [](RestRequest &q) { q.addInteger(QLatin1String("Codigo"), 7); }));
    // Type N exists and type Z doesn't: the save must keep the first row and refuse the second,
    // which gives an ErrorCount of 1.
    for (const char *tipo : {"N", "Z"}) {
        tipos.append();
        tipos.field(QStringLiteral("RP_CODIGO")).setAsInteger(7);
        tipos.field(QStringLiteral("TB_CODIGO")).setAsString(QString::fromLatin1(tipo));
        tipos.post();
    }
    r = graba(*admin, demoAdmin(), Cds::PrestaXRegla, tipos.delta());
    ASSERT_FALSE(r.error()) << r.body.constData();
    EXPECT_EQ(r.result().value(QStringLiteral("ErrorCount")).toInt(), 1) << r.body.constData();
    // The row 1/P was there before this save; it matters below, where deleting rule 1 has to take
    // it along.
    EXPECT_EQ(consulta(QStringLiteral("SELECT RP_CODIGO, TB_CODIGO FROM PRESTAXREG ORDER BY 1, 2")),
              QStringLiteral("1/P 7/N"));

    // Loads the list with rule 7 and its assigned position, leaving the deletion as the only
    // change to send.
    carga(reglas, llama(*admin, "GetReglasPrestamo", demoAdmin()));
    ASSERT_TRUE(reglas.locate(QStringLiteral("RP_CODIGO"), OleVariant(1)));
    reglas.deleteRecord();
    r = graba(*admin, demoAdmin(), Cds::ReglaPrestamo, reglas.delta());
    ASSERT_FALSE(r.error()) << r.body.constData();
    // With rule 1 gone the rest move up by one: rule 2 from position 2 to 1 and rule 7 from 3 to
    // 2.
    EXPECT_EQ(consulta(QStringLiteral("SELECT RP_CODIGO, RP_ORDEN FROM REGLAPREST ORDER BY RP_ORDEN")),
              QStringLiteral("2/1 7/2"));
    // The loan type of the deleted rule 1 is gone, while that of rule 7 is untouched.
    EXPECT_EQ(consulta(QStringLiteral("SELECT RP_CODIGO, TB_CODIGO FROM PRESTAXREG")), QStringLiteral("7/N"));
}

} // namespace cardo
