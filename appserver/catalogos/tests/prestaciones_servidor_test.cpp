/*
 * Tests the benefit tables and the pension types over HTTP, with the results checked by counting
 * rows in the demo database. A benefit table carries its year rows in the nested field qryDetail:
 * a second data set bound to that field follows the table's current row, and changes made through
 * either one end up in the table's delta, which GrabaCatalogo receives with a catalogue number. A
 * write can fail in two ways: without the right the whole reply is an error, while a refused row
 * leaves the reply good and shows in ErrorCount and in the returned packet. The limited user
 * starts without the consult rights, so the tests grant them before that user reads.
 */
#include "appserver/catalogos/demo_prestaciones.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/sql_exec.h"
#include "appserver/tests/appserver_module_support.h"
#include "foundation/client_data_set.h"
#include "foundation/data_packet.h"
#include "foundation/field.h"

namespace cardo {

// The benefit tables with their nested year rows and the pension types, through HTTP with the
// demo's users.
class PrestacionesServidorTest : public AppserverModuleTest
{
protected:
    // The reply is returned unread, because some callers expect data and others an error.
    static AppserverTestReply lee(AppserverModuleClient &client, const char *operation,
                                  const OleVariant &empresa)
    {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), empresa, true);
        return client.post(ServerModule::Catalogos, operation, request);
    }

    static AppserverTestReply graba(AppserverModuleClient &client, const OleVariant &empresa, int catalogo,
                                    const QByteArray &delta)
    {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), empresa, true);
        request.addInteger(QLatin1String("iCatalogo"), catalogo);
        oleVariantToJson(request.addMember(QLatin1String("oDelta")), OleVariant::fromByteArray(delta), true);
        request.addInteger(QLatin1String("ErrorCount"), 0);
        return client.post(ServerModule::Catalogos, "GrabaCatalogo", request);
    }

    // The demo's limited group may consult both catalogues.
    void consultaCatalogos()
    {
        // Entry 141 opens the benefit tables and 653 the pension types. Just the consult bit is
        // given, so writing stays refused to the group.
        for (const int derecho : {141, 653}) {
            server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"), derecho,
                                           DerechoConsulta);
        }
    }

    int cuenta(const QString &sql)
    {
        // Asks the server's own demo database, so a count shows what was stored and not what the
        // reply claims.
        return sqlScalar(server->storage().empresa(QStringLiteral("DEMO")), sql).toInt();
    }

    // A new table with one row per (code, year) given; the rows travel nested in it.
    static void agregaTabla(ClientDataSet &tablas, ClientDataSet &renglones, const QString &codigo,
                            const std::vector<std::pair<const char *, int>> &filas)
    {
        // The rows data set must already be bound to the qryDetail field of the tables: what is
        // appended to it goes into the table that is current, which is the one added here.
        tablas.append();
        tablas.field(QStringLiteral("TB_CODIGO")).setAsString(codigo);
        tablas.field(QStringLiteral("TB_ELEMENT")).setAsString(QStringLiteral("Sindicalizados"));
        for (const char *s : {"TB_ACTIVO", "TB_PAGO_7"}) {
            tablas.field(QString::fromLatin1(s)).setAsString(QStringLiteral("S"));
        }
        tablas.field(QStringLiteral("TB_PRIMA_7")).setAsString(QStringLiteral("N"));
        for (const char *s : {"TB_PRIMAVA", "TB_DIAS_AG", "TB_PRIMADO", "TB_DIAS_AD"}) {
            tablas.field(QString::fromLatin1(s)).setAsFloat(0);
        }
        // The table is posted before its first row, so that the rows are added to a finished
        // record.
        tablas.post();
        for (const auto &[tabla, year] : filas) {
            renglones.append();
            // The row's code comes from the pair and not from the table's own code. That is how a
            // test can build a row that claims another table, such as ("1", 41) inside table 3.
            renglones.field(QStringLiteral("TB_CODIGO")).setAsString(QString::fromLatin1(tabla));
            renglones.field(QStringLiteral("PT_YEAR")).setAsInteger(year);
            for (const char *s : {"PT_DIAS_VA", "PT_PRIMAVA", "PT_DIAS_AG", "PT_DIAS_AD", "PT_PRIMADO"}) {
                renglones.field(QString::fromLatin1(s)).setAsFloat(12);
            }
            renglones.field(QStringLiteral("PT_PAGO_7")).setAsString(QStringLiteral("S"));
            renglones.field(QStringLiteral("PT_PRIMA_7")).setAsString(QStringLiteral("N"));
            renglones.field(QStringLiteral("PT_FACTOR")).setAsFloat(1.1);
            renglones.post();
            // The row is part of the table's record, so the table is posted again after each row
            // to take it in.
            tablas.post();
        }
    }
};

// Each demo table comes with its year rows nested, with the law's vacation days and their factor.
TEST_F(PrestacionesServidorTest, readsEachTableWithItsYearRows)
{
    consultaCatalogos();
    auto usuario = this->usuario();
    const AppserverTestReply reply = lee(*usuario, "GetPrestaciones", demoUsuario());
    ASSERT_FALSE(reply.error()) << reply.body.constData();
    ClientDataSet tablas;
    tablas.setData(jsonToOleVariant(reply.result()).toByteArray());
    ASSERT_EQ(tablas.recordCount(), 2);
    ClientDataSet renglones;
    // Bound once before the loop: as the loop moves through the tables, the rows data set shows
    // the year rows of the current one, and its record count is that table's alone.
    renglones.setDataSetField(&tablas.field(QStringLiteral("qryDetail")));
    QStringList vistos;
    for (tablas.first(); !tablas.eof(); tablas.next()) {
        ASSERT_EQ(renglones.recordCount(), DemoPrestaciones::kUltimoYear);
        // Put on the first row explicitly, since the text built below must describe year 1 of each
        // table.
        renglones.first();
        vistos << QStringLiteral("%1 %2: año %3, %4 días, %5")
                      .arg(tablas.field(QStringLiteral("TB_CODIGO")).asString(),
                           tablas.field(QStringLiteral("TB_ELEMENT")).asString())
                      .arg(renglones.field(QStringLiteral("PT_YEAR")).asInteger())
                      .arg(renglones.field(QStringLiteral("PT_DIAS_VA")).asFloat())
                      .arg(renglones.field(QStringLiteral("PT_FACTOR")).asFloat());
    }
    EXPECT_EQ(vistos, (QStringList{QString::fromUtf8("1 Ley: año 1, 12 días, 1.0493"),
                                   QString::fromUtf8("2 Confianza: año 1, 16 días, 1.1041")}));
    // The days of the law on either side of a change of pace: from year 5 to 6 they go up by 2,
    // from 20 to 22, and then it takes until year 11 to gain the next 2.
    EXPECT_EQ(DemoPrestaciones::diasVacacionesLey(5), 20);
    EXPECT_EQ(DemoPrestaciones::diasVacacionesLey(6), 22);
    EXPECT_EQ(DemoPrestaciones::diasVacacionesLey(11), 24);

    const AppserverTestReply tipos = lee(*usuario, "GetTiposPension", demoUsuario());
    ASSERT_FALSE(tipos.error()) << tipos.body.constData();
    ClientDataSet pensiones;
    pensiones.setData(jsonToOleVariant(tipos.result()).toByteArray());
    EXPECT_EQ(pensiones.recordCount(), 3);
}

// A table is written with its rows or not at all: a refused row (a year out of range, a row of
// another table, a repeated year that the database refuses) keeps nothing of its table, and a
// deleted table takes its rows with it.
TEST_F(PrestacionesServidorTest, writesATableWithItsRowsOrNothing)
{
    auto admin = this->admin();
    // Kept to compare after each refused write, because one of the cases sends a row with the code
    // of table 1 and that table must not gain or lose any.
    const int renglonesLey = cuenta(QStringLiteral("SELECT COUNT(*) FROM PRESTACI WHERE TB_CODIGO = '1'"));
    const struct
    {
        // The rows are (table code, year) pairs, and the message is a fragment that the refusal
        // must contain. In two cases good rows come before the bad one, years 1 and 2 before year
        // 100 for example, and those must not be kept either.
        const char *caso;
        std::vector<std::pair<const char *, int>> filas;
        const char *mensaje;
    } refusals[] = {
        {"año 100", {{"3", 1}, {"3", 2}, {"3", 100}}, "El Año tiene que estar dentro del rango (1-99)"},
        {"año 0", {{"3", 0}}, "El Año tiene que estar dentro del rango (1-99)"},
        {"renglón de otra tabla", {{"3", 1}, {"1", 41}}, "no pertenece a la tabla 3"},
        {"año repetido", {{"3", 1}, {"3", 2}, {"3", 2}}, "PRIMARY KEY"},
    };
    for (const auto &c : refusals) {
        SCOPED_TRACE(c.caso);
        ClientDataSet tablas;
        // Read again for every case, so that the pending changes of the case before do not travel
        // in this delta.
        tablas.setData(jsonToOleVariant(lee(*admin, "GetPrestaciones", demoAdmin()).result()).toByteArray());
        ClientDataSet renglones;
        renglones.setDataSetField(&tablas.field(QStringLiteral("qryDetail")));
        // Without key fields the data set accepts year 2 twice, so the repeated row reaches the
        // server and it is the database that refuses it.
        renglones.setUniqueKeyFields(QString());
        agregaTabla(tablas, renglones, QStringLiteral("3"), c.filas);
        const AppserverTestReply reply = graba(*admin, demoAdmin(), 18, tablas.delta());
        ASSERT_FALSE(reply.error()) << reply.body.constData();
        // One refusal for the table as a whole, however many good rows came with it: three rows
        // with one bad year still count as 1.
        EXPECT_EQ(reply.result().value(QStringLiteral("ErrorCount")).toInt(), 1);
        const PacketContent refused = DataPacket::decode(
            jsonToOleVariant(reply.result().value(QStringLiteral("Result"))).toByteArray());
        ASSERT_EQ(refused.messages.size(), 1u);
        EXPECT_TRUE(refused.messages.front().contains(QString::fromUtf8(c.mensaje)))
            << refused.messages.front().toStdString();
        // Neither the table nor its good rows remain, so the insert of the table was undone along
        // with them.
        EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM SSOCIAL WHERE TB_CODIGO = '3'")), 0);
        EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM PRESTACI WHERE TB_CODIGO = '3'")), 0);
        EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM PRESTACI WHERE TB_CODIGO = '1'")),
                  renglonesLey);
    }

    ClientDataSet tablas;
    tablas.setData(jsonToOleVariant(lee(*admin, "GetPrestaciones", demoAdmin()).result()).toByteArray());
    ClientDataSet renglones;
    renglones.setDataSetField(&tablas.field(QStringLiteral("qryDetail")));
    // Years 1 and 99 are the two ends of the accepted range. The refused cases above used 0 and
    // 100, the first values outside it.
    agregaTabla(tablas, renglones, QStringLiteral("3"), {{"3", 1}, {"3", 2}, {"3", 99}});
    const AppserverTestReply grabada = graba(*admin, demoAdmin(), 18, tablas.delta());
    ASSERT_FALSE(grabada.error()) << grabada.body.constData();
    EXPECT_EQ(grabada.result().value(QStringLiteral("ErrorCount")).toInt(), 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM PRESTACI WHERE TB_CODIGO = '3'")), 3);

    // Takes the rows just written as the unchanged base. The next delta then holds the deletion of
    // a stored table, and not a change to one still marked as new.
    tablas.mergeChangeLog();
    ASSERT_TRUE(tablas.locate(QStringLiteral("TB_CODIGO"), QStringLiteral("3")));
    // Only the table is deleted here, not its rows one by one; the counts below show that none of
    // them outlives it.
    tablas.deleteRecord();
    const AppserverTestReply borrada = graba(*admin, demoAdmin(), 18, tablas.delta());
    ASSERT_FALSE(borrada.error()) << borrada.body.constData();
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM SSOCIAL WHERE TB_CODIGO = '3'")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM PRESTACI WHERE TB_CODIGO = '3'")), 0);
}

// Each handler asks its own rights entry of the session's group: reading needs the consult bit,
// writing the bits of its changes; the demo user reads but does not write.
TEST_F(PrestacionesServidorTest, eachHandlerAsksItsRightsEntry)
{
    // The changes are prepared with the administrator's reads, so both deltas are ready before the
    // limited user has any right. The one of the tables is used twice: refused for the limited
    // user and later accepted from the administrator.
    auto admin = this->admin();
    ClientDataSet tablas;
    tablas.setData(jsonToOleVariant(lee(*admin, "GetPrestaciones", demoAdmin()).result()).toByteArray());
    tablas.first();
    tablas.edit();
    tablas.field(QStringLiteral("TB_ELEMENT")).setAsString(QStringLiteral("Ley federal"));
    tablas.post();
    ClientDataSet tipos;
    tipos.setData(jsonToOleVariant(lee(*admin, "GetTiposPension", demoAdmin()).result()).toByteArray());
    tipos.first();
    tipos.deleteRecord();

    // With consulting allowed, the refusals that follow can come only from the missing write bits.
    consultaCatalogos();
    auto usuario = this->usuario();
    const struct
    {
        const char *caso;
        // Holds the call back until the loop runs it, so that a failure is reported under the
        // trace of its own case.
        std::function<AppserverTestReply()> llamada;
    } casos[] = {
        {"graba prestaciones", [&] { return graba(*usuario, demoUsuario(), 18, tablas.delta()); }},
        {"graba tipos de pensión", [&] { return graba(*usuario, demoUsuario(), 56, tipos.delta()); }},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const AppserverTestReply reply = c.llamada();
        EXPECT_TRUE(reply.error());
        EXPECT_TRUE(reply.message().contains(QStringLiteral("derecho"))) << reply.message().toStdString();
    }
    // The old name is still stored and all three pension types are there, so the refused writes
    // left no trace.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM SSOCIAL WHERE TB_ELEMENT = 'Ley'")), 1);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM TPENSION")), 3);

    const QString empresa = QStringLiteral("DEMO");
    // Each read works with its own entry and stops once that entry is set to 0, within the same
    // session. The first round takes away 141, and the second still reads the pension types
    // through 653, which shows that the entries are separate. The administrator keeps reading
    // throughout.
    for (const auto &[operacion, derecho] :
         {std::pair{"GetPrestaciones", 141}, std::pair{"GetTiposPension", 653}}) {
        SCOPED_TRACE(operacion);
        EXPECT_FALSE(lee(*usuario, operacion, demoUsuario()).error());
        server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, empresa, derecho, 0);
        EXPECT_TRUE(lee(*usuario, operacion, demoUsuario()).error());
        EXPECT_FALSE(lee(*admin, operacion, demoAdmin()).error());
    }
    // A client that is neither the demo user's nor the administrator's is refused, even though it
    // sends the demo user's company value.
    auto anonimo = client();
    EXPECT_TRUE(lee(*anonimo, "GetPrestaciones", demoUsuario()).error());

    const AppserverTestReply cambiada = graba(*admin, demoAdmin(), 18, tablas.delta());
    ASSERT_FALSE(cambiada.error()) << cambiada.body.constData();
    // The same delta now goes through. It changes just the table's name, so the table must still
    // have its full set of year rows afterwards.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM SSOCIAL WHERE TB_ELEMENT = 'Ley federal'")), 1);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM PRESTACI WHERE TB_CODIGO = '1'")),
              DemoPrestaciones::kUltimoYear);
}

} // namespace cardo
