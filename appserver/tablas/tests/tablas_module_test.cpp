/*
 * Tests the lookup tables by sending requests as a client would and checking both the reply and
 * the rows left in the demo database. A typical test reads a packet into a ClientDataSet, edits
 * it, posts its delta and reconciles or reads again. The helpers build the requests and unpack the
 * replies, while count looks at the database directly, so a wrong answer can't hide a wrong save.
 * The expected numbers rest on the demo rows and on the changes made earlier in the same test.
 */
#include "appserver/core/sql_exec.h"
#include "appserver/tablas/tablas_module.h"
#include "appserver/tests/appserver_module_support.h"
#include "foundation/client_data_set.h"
#include "foundation/data_packet.h"
#include "foundation/field.h"

namespace cardo {

// The lookup tables module through HTTP, with the sessions of the demo users.
class TablasModuleTest : public AppserverModuleTest
{
protected:
    // Gives back the whole reply, not the packet, so that a test can also look at a refusal.
    static AppserverTestReply getTabla(AppserverModuleClient &client, const OleVariant &empresa, int tabla)
    {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), empresa, true);
        request.addInteger(QLatin1String("iTabla"), tabla);
        return client.post(ServerModule::Tablas, "GetTabla", request);
    }

    static AppserverTestReply grabaTabla(AppserverModuleClient &client, const OleVariant &empresa, int tabla,
                                         const OleVariant &delta)
    {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), empresa, true);
        request.addInteger(QLatin1String("iTabla"), tabla);
        oleVariantToJson(request.addMember(QLatin1String("oDelta")), delta, true);
        // The 7 differs from the counts that the tests expect of this operation, 0 and 1, so a
        // reply that merely echoed the request would fail.
        request.addInteger(QLatin1String("ErrorCount"), 7);
        return client.post(ServerModule::Tablas, "GrabaTabla", request);
    }

    static AppserverTestReply soloEmpresa(AppserverModuleClient &client, const char *operation,
                                          const OleVariant &empresa)
    {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), empresa, true);
        return client.post(ServerModule::Tablas, operation, request);
    }

    // The packet of a read reply ("whole": the result is the variant object).
    static QByteArray packetOf(const AppserverTestReply &reply)
    {
        // An EXPECT, since an ASSERT can't be used in a function that returns a value. After a
        // failure the test goes on with whatever bytes the reply held.
        EXPECT_FALSE(reply.error()) << reply.body.constData();
        return jsonToOleVariant(reply.result()).toByteArray();
    }

    static QByteArray reconcileOf(const AppserverTestReply &reply, int errorCount)
    {
        EXPECT_FALSE(reply.error()) << reply.body.constData();
        // A missing count reads as -1, which can't pass for the 0 of a save without errors.
        EXPECT_EQ(reply.result().value(QStringLiteral("ErrorCount")).toInt(-1), errorCount);
        return jsonToOleVariant(reply.result().value(QStringLiteral("Result"))).toByteArray();
    }

    int count(const char *table)
    {
        // A table name can't be bound as a parameter, so it is put into the text of the statement.
        // The callers pass literals.
        return sqlScalar(server->storage().empresa(QStringLiteral("DEMO")),
                         QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)))
            .toInt();
    }
};

// One delta carries a row that must be refused and one that must be kept, which shows that a
// refusal undoes its own row alone.
TEST_F(TablasModuleTest, readsEditsAndReconcilesATableOfTheClient)
{
    auto admin = this->admin();
    ClientDataSet ds;
    ds.setData(packetOf(getTabla(*admin, demoAdmin(), 7)));
    EXPECT_EQ(ds.recordCount(), 5);

    // A duplicate code that the client's own key check lets through, a new row and a change.
    ds.setUniqueKeyFields(QString());
    ds.append();
    ds.field(QStringLiteral("TB_CODIGO")).setAsString(QStringLiteral("S"));
    ds.field(QStringLiteral("TB_ELEMENT")).setAsString(QStringLiteral("Duplicado"));
    ds.post();
    // The bookmark is the record id that travels in the delta. It is taken right after the post,
    // while the duplicate is still the current row, and later identifies the refused row in the
    // reconcile packet.
    const RecordId duplicate = ds.bookmark();
    ds.append();
    ds.field(QStringLiteral("TB_CODIGO")).setAsString(QStringLiteral("X"));
    ds.field(QStringLiteral("TB_ELEMENT")).setAsString(QStringLiteral("Separado(a)"));
    ds.post();

    const QByteArray reconcile =
        reconcileOf(grabaTabla(*admin, demoAdmin(), 7, OleVariant::fromByteArray(ds.delta())), 1);
    const PacketContent content = DataPacket::decode(reconcile);
    ASSERT_EQ(content.messages.size(), 1u);
    EXPECT_EQ(content.recordIds[0], quint64(duplicate));
    EXPECT_TRUE(content.messages[0].toUpper().contains(QStringLiteral("VIOLATION OF PRIMARY KEY")))
        << content.messages[0].toStdString();
    // False because a change is still pending. Of the two new rows, "X" was accepted and leaves
    // the change log, and the duplicate stays as the one change left.
    EXPECT_FALSE(ds.reconcile(reconcile));
    EXPECT_EQ(ds.changeCount(), 1);
    // The 5 rows of the start plus "X". The duplicate added nothing.
    EXPECT_EQ(count("EDOCIVIL"), 6);

    // Nothing to save: an empty reconcile packet and no error.
    ClientDataSet fresh;
    fresh.setData(packetOf(getTabla(*admin, demoAdmin(), 7)));
    EXPECT_EQ(fresh.recordCount(), 6);
    // A null delta is a valid save with nothing in it, as long as the table is known.
    const QByteArray empty = reconcileOf(grabaTabla(*admin, demoAdmin(), 7, OleVariant::null()), 0);
    EXPECT_TRUE(fresh.reconcile(empty));
}

TEST_F(TablasModuleTest, writesNeedTheTablesRightAndReadsASession)
{
    auto usuario = this->usuario();
    ClientDataSet ds;
    ds.setData(packetOf(getTabla(*usuario, demoUsuario(), 59)));
    EXPECT_EQ(ds.recordCount(), 4);
    ds.first();
    ds.deleteRecord();
    // The refusal is an error of the whole request, with a message, and not a count of refused
    // rows. The 4 rows counted below show that the deletion was not applied.
    const AppserverTestReply refused =
        grabaTabla(*usuario, demoUsuario(), 59, OleVariant::fromByteArray(ds.delta()));
    EXPECT_TRUE(refused.error());
    EXPECT_TRUE(refused.message().contains(QStringLiteral("derecho"))) << refused.message().toStdString();
    EXPECT_EQ(count("BANCO"), 4);

    // With the delete bit of the table's right the same delta goes through.
    server->rights().asignaDerecho(2, QStringLiteral("DEMO"), 171, DerechoConsulta | DerechoBaja);
    ClientDataSet estados;
    estados.setData(packetOf(getTabla(*usuario, demoUsuario(), 14)));
    // deleteRecord acts on the current row, so a failed search has to stop the test before another
    // row is deleted.
    ASSERT_TRUE(estados.locate(QStringLiteral("TB_CODIGO"), QStringLiteral("ZAC")));
    estados.deleteRecord();
    reconcileOf(grabaTabla(*usuario, demoUsuario(), 14, OleVariant::fromByteArray(estados.delta())), 0);
    EXPECT_EQ(count("ENTIDAD"), 31);

    // A client without a session is refused even for a read, although the request names the same
    // company that the administrator's requests name.
    auto anonimo = client();
    EXPECT_TRUE(getTabla(*anonimo, demoAdmin(), 7).error());
}

TEST_F(TablasModuleTest, badRequestsGetAnErrorAndChangeNothing)
{
    auto admin = this->admin();
    const struct
    {
        const char *name;
        int tabla;
        OleVariant delta;
    } cases[] = {
        {"unknown table", 999, OleVariant::null()},
        {"bytes that are no packet", 7, OleVariant::fromByteArray(QByteArrayLiteral("DROP TABLE EDOCIVIL"))},
        {"a text for the delta", 7, OleVariant(QStringLiteral("1=1; DROP TABLE EDOCIVIL"))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const AppserverTestReply reply = grabaTabla(*admin, demoAdmin(), c.tabla, c.delta);
        // The checks in the loop don't end the test, so one failing case does not hide the others,
        // and the trace names the case.
        EXPECT_TRUE(reply.error());
        EXPECT_FALSE(reply.message().isEmpty());
    }
    EXPECT_TRUE(getTabla(*admin, demoAdmin(), 0).error());
    // The count runs after the requests with SQL in their delta. It shows that the table still
    // exists with its 5 rows.
    EXPECT_EQ(count("EDOCIVIL"), 5);
}

TEST_F(TablasModuleTest, umaAndDeductionPriorities)
{
    auto admin = this->admin();
    ClientDataSet uma;
    uma.setData(packetOf(soloEmpresa(*admin, "GetUMA", demoAdmin())));
    ASSERT_EQ(uma.recordCount(), 3);
    uma.first();
    // The current row has to be the first one here: the date and the value are both read from it.
    EXPECT_EQ(uma.field(QStringLiteral("UM_FEC_INI")).asDateTime().toQDate(), QDate(2023, 2, 1));
    EXPECT_DOUBLE_EQ(uma.field(QStringLiteral("UM_VALOR")).asFloat(), 103.74);

    ClientDataSet prioridades;
    prioridades.setData(packetOf(soloEmpresa(*admin, "GetPrioridadDescuento", demoAdmin())));
    QStringList order;
    // Each row becomes two characters, the class followed by the code, so "PN" is class "P" with
    // code "N". The joined text checks the order and the content in one comparison.
    for (prioridades.first(); !prioridades.eof(); prioridades.next()) {
        order.append(prioridades.field(QStringLiteral("TB_CLASE")).asString() +
                     prioridades.field(QStringLiteral("TB_CODIGO")).asString());
    }
    EXPECT_EQ(order.join(u','), QStringLiteral("PN,AF,PP,AC"));

    // The client sends the whole new order as new rows: the last item of its list gets 1.
    prioridades.emptyDataSet();
    int prioridad = 1;
    // The loop gives PN 1, AC 2, PP 3 and AF 4. The characters of each item are taken apart again
    // into class and code.
    for (const char *item : {"PN", "AC", "PP", "AF"}) {
        prioridades.append();
        prioridades.field(QStringLiteral("TB_CLASE")).setAsString(QString(QLatin1Char(item[0])));
        prioridades.field(QStringLiteral("TB_CODIGO")).setAsString(QString(QLatin1Char(item[1])));
        prioridades.field(QStringLiteral("TB_PRIORID")).setAsInteger(prioridad++);
        prioridades.post();
    }
    RestRequest request;
    oleVariantToJson(request.addMember(QLatin1String("Empresa")), demoAdmin(), true);
    oleVariantToJson(request.addMember(QLatin1String("oDelta")),
                     OleVariant::fromByteArray(prioridades.delta()), true);
    request.addInteger(QLatin1String("ErrorCount"), 0);
    reconcileOf(admin->post(ServerModule::Tablas, "GrabaPrioridadDescuento", request), 0);

    ClientDataSet again;
    again.setData(packetOf(soloEmpresa(*admin, "GetPrioridadDescuento", demoAdmin())));
    order.clear();
    for (again.first(); !again.eof(); again.next()) {
        order.append(again.field(QStringLiteral("TB_CLASE")).asString() +
                     again.field(QStringLiteral("TB_CODIGO")).asString());
    }
    // The read goes from the highest priority to the lowest: AF with 4, PP with 3, AC with 2 and
    // PN with 1, the reverse of the order in which the rows were added.
    EXPECT_EQ(order.join(u','), QStringLiteral("AF,PP,AC,PN"));
    // The four rows were sent as new ones with the keys of rows that already existed. Still 4
    // afterwards means that the save replaced them and did not add to them.
    EXPECT_EQ(count("PRIORIDAD"), 4);

    // The limited user may read the priorities but not save them.
    auto usuario = this->usuario();
    EXPECT_FALSE(soloEmpresa(*usuario, "GetPrioridadDescuento", demoUsuario()).error());
    RestRequest refused;
    oleVariantToJson(refused.addMember(QLatin1String("Empresa")), demoUsuario(), true);
    oleVariantToJson(refused.addMember(QLatin1String("oDelta")),
                     OleVariant::fromByteArray(prioridades.delta()), true);
    refused.addInteger(QLatin1String("ErrorCount"), 0);
    EXPECT_TRUE(usuario->post(ServerModule::Tablas, "GrabaPrioridadDescuento", refused).error());
}

} // namespace cardo

namespace cardo {

// The org levels are read by number with the columns of an org level and the demo company's rows.
TEST_F(TablasModuleTest, orgLevelsAreServedByNumber)
{
    const struct
    {
        int numero;
        const char *codigo;
        const char *elemento;
    } casos[] = {
        {.numero = 18, .codigo = "ADM", .elemento = "Administración"},
        {.numero = 19, .codigo = "NORTE", .elemento = "Planta Norte"},
        {.numero = 49, .codigo = "MTY", .elemento = "Región Monterrey"},
    };
    auto admin = this->admin();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.numero);
        ClientDataSet ds;
        ds.setData(packetOf(getTabla(*admin, demoAdmin(), c.numero)));
        // These columns are checked by name because the lookup below touches just the code and the
        // element, and would pass without them.
        for (const char *campo : {"TB_ACTIVO", "TB_NIVEL0", "TB_SUB_CTA", "US_CODIGO"}) {
            EXPECT_NE(ds.findField(QString::fromLatin1(campo)), nullptr) << campo;
        }
        // The search also moves to the row that the next line reads. A miss ends the test at this
        // case, and the trace gives its number.
        ASSERT_TRUE(ds.locate(QStringLiteral("TB_CODIGO"), QString::fromLatin1(c.codigo)));
        // The elements hold accented letters and are read as UTF-8; the codes are plain ASCII, for
        // which Latin-1 gives the same text.
        EXPECT_EQ(ds.field(QStringLiteral("TB_ELEMENT")).asString(), QString::fromUtf8(c.elemento));
    }
}

} // namespace cardo
