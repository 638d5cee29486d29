/*
 * Drives several catalogues of a test server through HTTP and checks both its replies and its
 * database. A test loads a read's packet into a ClientDataSet, edits rows there and posts the
 * accumulated delta back, then compares the outcome through a second read or through direct SQL on
 * the DEMO database. Two kinds of refusal are kept apart: an error reply when a right is missing,
 * and a normal reply whose ErrorCount and messages report the rows refused. Rights are state of
 * the server, so they are granted before the request that depends on them.
 */
#include "appserver/core/rights_table.h"
#include "appserver/core/sql_exec.h"
#include "appserver/demo_company.h"
#include "appserver/tests/appserver_module_support.h"
#include "foundation/client_data_set.h"
#include "foundation/data_packet.h"
#include "server_api/catalogos/catalogos_numeros.h"
#include "foundation/field.h"

namespace cardo {

// The receipt folios with their order, and the events, rules, gatehouse rules, establishments and
// journal types of the module "catalogos", through HTTP with the demo's users.
class FoliosEventosTest : public AppserverModuleTest
{
protected:
    static AppserverTestReply foliosLee(AppserverModuleClient &client, const char *operation,
                                        const OleVariant &empresa)
    {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), empresa, true);
        return client.post(ServerModule::Catalogos, operation, request);
    }

    // The catalogue number also picks the operation: 0 goes to GrabaEstablecimientos, any other
    // value to GrabaCatalogo with that number.
    static AppserverTestReply foliosGraba(AppserverModuleClient &client, const OleVariant &empresa,
                                          int catalogo, const QByteArray &delta)
    {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), empresa, true);
        if (catalogo == 0) {
            // This operation names its packet "Delta" and takes no catalogue number, whereas
            // GrabaCatalogo below expects "oDelta" together with "iCatalogo".
            oleVariantToJson(request.addMember(QLatin1String("Delta")), OleVariant::fromByteArray(delta),
                             true);
            request.addInteger(QLatin1String("ErrorCount"), 0);
            return client.post(ServerModule::Catalogos, "GrabaEstablecimientos", request);
        }
        request.addInteger(QLatin1String("iCatalogo"), catalogo);
        oleVariantToJson(request.addMember(QLatin1String("oDelta")), OleVariant::fromByteArray(delta), true);
        request.addInteger(QLatin1String("ErrorCount"), 0);
        return client.post(ServerModule::Catalogos, "GrabaCatalogo", request);
    }

    // Returns void because ASSERT_FALSE needs it. A failed assertion leaves only this helper: the
    // test is marked as failed, but the caller goes on with a dataset that was not loaded.
    static void foliosCarga(ClientDataSet &ds, const AppserverTestReply &reply)
    {
        ASSERT_FALSE(reply.error()) << reply.body.constData();
        ds.setData(jsonToOleVariant(reply.result()).toByteArray());
    }

    // The checks query this database directly, so they see what was stored without passing through
    // the read handlers.
    QSqlDatabase demo() { return server->storage().empresa(QStringLiteral("DEMO")); }

    // The order rows in the database as "series:position=field/title/descending".
    QStringList foliosOrden()
    {
        QStringList filas;
        QSqlQuery q =
            sqlExec(demo(), QStringLiteral("SELECT FL_CODIGO, OF_POSICIO, OF_CAMPO, OF_TITULO, "
                                           "OF_DESCEND FROM ORD_FOLIO ORDER BY FL_CODIGO, OF_POSICIO"));
        while (q.next()) {
            // The row of series 1, position 1, field COLABORA.B, title B, descending S becomes
            // "1:1=COLABORA.B/B/S". The three texts go in through a single arg call, so a percent
            // sign inside one of them is not taken for a placeholder.
            filas << QStringLiteral("%1:%2=%3/%4/%5")
                         .arg(q.value(0).toInt())
                         .arg(q.value(1).toInt())
                         .arg(q.value(2).toString(), q.value(3).toString(), q.value(4).toString());
        }
        return filas;
    }

    // The table name is pasted into the statement, since SQL cannot bind an identifier as a
    // parameter; callers pass literals.
    int foliosCuenta(const char *tabla)
    {
        return sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabla))).toInt();
    }
};

// The series travel with their order rows nested: an order rewritten comes back with its new
// positions and directions; a sixth series, a series 0 and order rows of another series are
// refused on their row without touching the rest; deleting a series takes its order rows.
TEST_F(FoliosEventosTest, foliosAndTheirOrderRoundTripWithinFiveSeries)
{
    // The qualification with this-> is needed: the local variable hides the fixture's method of
    // the same name from its own initialiser on.
    auto admin = this->admin();
    ClientDataSet series;
    foliosCarga(series, foliosLee(*admin, "GetFolios", demoAdmin()));
    ASSERT_EQ(series.recordCount(), 2);
    ClientDataSet orden;
    // The order rows are a dataset nested in the field qryDetail, so orden shows the rows of the
    // series on which the cursor stands. That is why series 1 is located before its three rows are
    // counted.
    orden.setDataSetField(&series.field(QStringLiteral("qryDetail")));
    ASSERT_TRUE(series.locate(QStringLiteral("FL_CODIGO"), OleVariant(1)));
    EXPECT_EQ(orden.recordCount(), 3);

    // Series 1 ordered by A ascending, B descending, C ascending (the old rows edited in place).
    const char *const titulos[] = {"A", "B", "C"};
    orden.first();
    // OF_POSICIO is left alone, so the rows keep positions 0, 1 and 2; only the middle one (i ==
    // 1) becomes descending.
    for (int i = 0; i < 3; ++i) {
        orden.edit();
        orden.field(QStringLiteral("OF_CAMPO")).setAsString(QStringLiteral("COLABORA.%1").arg(titulos[i]));
        orden.field(QStringLiteral("OF_TITULO")).setAsString(QString::fromLatin1(titulos[i]));
        orden.field(QStringLiteral("OF_DESCEND"))
            .setAsString(i == 1 ? QStringLiteral("S") : QStringLiteral("N"));
        orden.post();
        orden.next();
    }
    // The order rows are posted first and their series last, so that the series' change carries
    // them in the delta.
    series.post();
    // Series 3, 4 and 5 are accepted; 6 and 0 are not.
    const auto nueva = [&](int codigo, int ordenDe) {
        series.append();
        series.field(QStringLiteral("FL_CODIGO")).setAsInteger(codigo);
        series.field(QStringLiteral("FL_DESCRIP")).setAsString(QStringLiteral("Serie %1").arg(codigo));
        series.field(QStringLiteral("FL_REPITE")).setAsString(QStringLiteral("N"));
        series.field(QStringLiteral("FL_CEROS")).setAsString(QStringLiteral("N"));
        orden.append();
        // The order row repeats the code of its series in a field of its own, so the two can
        // disagree; the calls below pass equal codes, which leaves the range of the code as the
        // reason for a refusal.
        orden.field(QStringLiteral("FL_CODIGO")).setAsInteger(ordenDe);
        orden.field(QStringLiteral("OF_POSICIO")).setAsInteger(0);
        orden.field(QStringLiteral("OF_CAMPO")).setAsString(QStringLiteral("COLABORA.CB_CODIGO"));
        orden.field(QStringLiteral("OF_TITULO")).setAsString(QStringLiteral("Número"));
        orden.field(QStringLiteral("OF_DESCEND")).setAsString(QStringLiteral("N"));
        orden.post();
        series.post();
    };
    for (const int codigo : {3, 4, 5, 6, 0}) {
        nueva(codigo, codigo);
    }
    // One delta carries the edited series 1 and the five new series, which shows that the two
    // refusals do not undo the accepted changes beside them.
    const AppserverTestReply grabado = foliosGraba(*admin, demoAdmin(), 10, series.delta());
    // Refused rows do not turn the reply into an error; they are counted in ErrorCount and
    // explained in the packet under Result.
    ASSERT_FALSE(grabado.error()) << grabado.body.constData();
    EXPECT_EQ(grabado.result().value(QStringLiteral("ErrorCount")).toInt(), 2);
    const PacketContent rechazo =
        DataPacket::decode(jsonToOleVariant(grabado.result().value(QStringLiteral("Result"))).toByteArray());
    EXPECT_EQ(rechazo.messages,
              (std::vector<QString>(2, QString::fromUtf8("Código de Folio Debe Ser Un Número Del 1 al 5"))));
    // The two series of the demo plus 3, 4 and 5.
    EXPECT_EQ(foliosCuenta("FOLIO_REC"), 5);
    EXPECT_EQ(foliosOrden(),
              (QStringList{QStringLiteral("1:0=COLABORA.A/A/N"), QStringLiteral("1:1=COLABORA.B/B/S"),
                           QStringLiteral("1:2=COLABORA.C/C/N"),
                           QStringLiteral("2:0=NOMINA.NO_NETO/Neto a pagar/S"),
                           QStringLiteral("2:1=COLABORA.CB_CODIGO/Número de empleado/N"),
                           QStringLiteral("3:0=COLABORA.CB_CODIGO/Número/N"),
                           QStringLiteral("4:0=COLABORA.CB_CODIGO/Número/N"),
                           QStringLiteral("5:0=COLABORA.CB_CODIGO/Número/N")}));

    // The read gives the order back nested in its series.
    ClientDataSet leidas;
    // Read into new datasets, so the values compared come from the server and not from the local
    // edits.
    foliosCarga(leidas, foliosLee(*admin, "GetFolios", demoAdmin()));
    ClientDataSet leido;
    leido.setDataSetField(&leidas.field(QStringLiteral("qryDetail")));
    ASSERT_TRUE(leidas.locate(QStringLiteral("FL_CODIGO"), OleVariant(1)));
    QStringList direcciones;
    for (leido.first(); !leido.eof(); leido.next()) {
        direcciones << leido.field(QStringLiteral("OF_TITULO")).asString() +
                           leido.field(QStringLiteral("OF_DESCEND")).asString();
    }
    EXPECT_EQ(direcciones, (QStringList{QStringLiteral("AN"), QStringLiteral("BS"), QStringLiteral("CN")}));

    // Order rows of another series inside a series' change: the whole series' change is refused.
    ASSERT_TRUE(leidas.locate(QStringLiteral("FL_CODIGO"), OleVariant(5)));
    leidas.edit();
    leidas.field(QStringLiteral("FL_DESCRIP")).setAsString(QStringLiteral("Cambiada"));
    leido.append();
    // The row hangs from series 5 but names series 2. Series 2 uses positions 0 and 1, so position
    // 7 collides with none of its rows and the refusal can only concern the owner.
    leido.field(QStringLiteral("FL_CODIGO")).setAsInteger(2);
    leido.field(QStringLiteral("OF_POSICIO")).setAsInteger(7);
    leido.field(QStringLiteral("OF_CAMPO")).setAsString(QStringLiteral("COLABORA.CB_APE_MAT"));
    leido.field(QStringLiteral("OF_DESCEND")).setAsString(QStringLiteral("N"));
    leido.post();
    leidas.post();
    const AppserverTestReply ajeno = foliosGraba(*admin, demoAdmin(), 10, leidas.delta());
    ASSERT_FALSE(ajeno.error()) << ajeno.body.constData();
    EXPECT_EQ(ajeno.result().value(QStringLiteral("ErrorCount")).toInt(), 1);
    EXPECT_EQ(
        DataPacket::decode(jsonToOleVariant(ajeno.result().value(QStringLiteral("Result"))).toByteArray())
            .messages,
        std::vector<QString>{QStringLiteral("El orden de un folio pertenece a otro folio")});
    // The new description was valid by itself; finding the old one shows that the series' own row
    // was held back together with its order row.
    EXPECT_EQ(
        sqlScalar(demo(), QStringLiteral("SELECT FL_DESCRIP FROM FOLIO_REC WHERE FL_CODIGO = 5")).toString(),
        QStringLiteral("Serie 5"));
    // Three rows of series 1, two of series 2 and one each of 3, 4 and 5.
    EXPECT_EQ(foliosCuenta("ORD_FOLIO"), 8);

    // A deleted series takes its order rows.
    leidas.cancelUpdates();
    ASSERT_TRUE(leidas.locate(QStringLiteral("FL_CODIGO"), OleVariant(1)));
    leidas.deleteRecord();
    const AppserverTestReply borrado = foliosGraba(*admin, demoAdmin(), 10, leidas.delta());
    ASSERT_FALSE(borrado.error()) << borrado.body.constData();
    EXPECT_EQ(borrado.result().value(QStringLiteral("ErrorCount")).toInt(), 0);
    EXPECT_EQ(foliosCuenta("FOLIO_REC"), 4);
    EXPECT_EQ(sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM ORD_FOLIO WHERE FL_CODIGO = 1")).toInt(),
              0);
}

// Every read needs the consult bit of its catalogue's right (the establishments that of their
// dialog), and every write the bits of its changes.
TEST_F(FoliosEventosTest, eachHandlerRefusesAGroupWithoutItsRight)
{
    // Each case joins a read with the number its write uses, the right that governs both and the
    // rows the demo holds at the start.
    const struct
    {
        const char *lectura;
        int catalogo; // GrabaCatalogo's number; 0: GrabaEstablecimientos
        int derecho;
        int filas;
    } casos[] = {
        {"GetFolios", 10, 146, 2},
        {"GetEventos", 8, 152, 5},
        {"GetReglas", 19, 245, 2},
        {"GetAccReglas", 28, 406, 3},
        {"GetEstablecimientos", 0, kDerechoEstablecimientos, 2},
        {"GetTiposPoliza", 32, 507, 3},
    };
    // This local name hides the fixture's demo() for the rest of the test.
    const QString demo = QString::fromLatin1(DemoCompany::kCodigo);
    const int grupo = DemoCompany::kGrupoUsuarios;
    auto usuario = this->usuario();
    // Each case climbs one step at a time: no right, then consult alone, then consult and delete.
    // The session stays open throughout, so a change of rights must take effect without a new
    // login.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.lectura);
        const AppserverTestReply sinDerecho = foliosLee(*usuario, c.lectura, demoUsuario());
        EXPECT_TRUE(sinDerecho.error());
        server->rights().asignaDerecho(grupo, demo, c.derecho, DerechoConsulta);
        ClientDataSet ds;
        foliosCarga(ds, foliosLee(*usuario, c.lectura, demoUsuario()));
        EXPECT_EQ(ds.recordCount(), c.filas);
        // Taken before the deletion, to measure the effect of the write by itself: five events
        // must become four.
        const int antes = ds.recordCount();
        ds.first();
        ds.deleteRecord();
        // The same bytes are sent twice, so only the added right can explain the different
        // outcome.
        const QByteArray delta = ds.delta();
        const AppserverTestReply sinBaja = foliosGraba(*usuario, demoUsuario(), c.catalogo, delta);
        EXPECT_TRUE(sinBaja.error());
        // The text is checked too, so that an error of another kind does not pass for a refusal by
        // right.
        EXPECT_TRUE(sinBaja.message().contains(QStringLiteral("derecho"))) << sinBaja.message().toStdString();
        // The consult bit is kept beside the delete bit because the read that follows still needs
        // it.
        server->rights().asignaDerecho(grupo, demo, c.derecho, DerechoConsulta | DerechoBaja);
        const AppserverTestReply conBaja = foliosGraba(*usuario, demoUsuario(), c.catalogo, delta);
        ASSERT_FALSE(conBaja.error()) << conBaja.body.constData();
        EXPECT_EQ(conBaja.result().value(QStringLiteral("ErrorCount")).toInt(), 0);
        ClientDataSet despues;
        foliosCarga(despues, foliosLee(*usuario, c.lectura, demoUsuario()));
        EXPECT_EQ(despues.recordCount(), antes - 1);
        server->rights().asignaDerecho(grupo, demo, c.derecho, 0);
    }
}

// A gatehouse rule records the session's user as its author, whatever the client wrote.
TEST_F(FoliosEventosTest, aGatehouseRuleTakesTheSessionsUser)
{
    // The mask 0x1f sets the five lowest bits of the right, which here covers both the read and
    // the modification.
    server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QString::fromLatin1(DemoCompany::kCodigo),
                                   406, 0x1f);
    auto usuario = this->usuario();
    ClientDataSet reglas;
    foliosCarga(reglas, foliosLee(*usuario, "GetAccReglas", demoUsuario()));
    ASSERT_TRUE(reglas.locate(QStringLiteral("AE_CODIGO"), OleVariant(2)));
    reglas.edit();
    reglas.field(QStringLiteral("AE_LETRERO")).setAsString(QStringLiteral("Baja: no pasa"));
    // A code other than the session's, so that storing the client's value would show up in the
    // final check.
    reglas.field(QStringLiteral("US_CODIGO")).setAsInteger(99);
    reglas.post();
    const AppserverTestReply grabado = foliosGraba(*usuario, demoUsuario(), 28, reglas.delta());
    ASSERT_FALSE(grabado.error()) << grabado.body.constData();
    EXPECT_EQ(grabado.result().value(QStringLiteral("ErrorCount")).toInt(), 0);
    // The expected 2 is the code of the session's user; that the rule's code is also 2 plays no
    // part.
    EXPECT_EQ(sqlScalar(demo(), QStringLiteral("SELECT US_CODIGO FROM ACCREGLA WHERE AE_CODIGO = 2")).toInt(),
              2);
}

} // namespace cardo
