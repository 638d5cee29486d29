/*
 * Tests a numeric table through its two operations: one reads the header and the periods together,
 * the other saves both deltas in one call. The brackets are reached through a second data set
 * linked to "qryDetail", which follows the current period, so the order of moves and posts matters
 * in these tests. After a save they check the two error counts and the reconcile packets, then
 * read again or count rows in the database. The last test leaves the server out and checks the
 * packet writer's rules for nested packets.
 */
#include "appserver/core/data_packet_writer.h"
#include "appserver/core/sql_exec.h"
#include "appserver/tests/appserver_module_support.h"
#include "foundation/client_data_set.h"
#include "foundation/data_packet.h"
#include "foundation/date_time.h"
#include "foundation/error.h"
#include "foundation/field.h"

#include <QDate>

namespace cardo {

// The numeric tables through HTTP: a header, its periods and, nested in each period, its
// brackets, read and saved in one call.
class TablasNumericasTest : public AppserverModuleTest
{
protected:
    // The tests work on the demo's ISR table alone: its employment subsidy table is set aside.
    void SetUp() override
    {
        // The base class comes first: the next statement already uses its server.
        AppserverModuleTest::SetUp();
        // Deleting the header takes its periods and brackets along. The counts without a condition
        // depend on it: 1 header, 1 period and 11 brackets are what remains for the tests to start
        // from.
        sqlExec(server->storage().empresa(QStringLiteral("DEMO")),
                QStringLiteral("DELETE FROM NUMERICA WHERE NU_CODIGO = 20"));
    }

    // The two packets of one reply, each loaded into a data set of its own.
    struct Leida
    {
        QByteArray encabezado;
        QByteArray periodos;
    };

    static Leida getNumerica(AppserverModuleClient &client, const OleVariant &empresa, int codigo)
    {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), empresa, true);
        request.addInteger(QLatin1String("Codigo"), codigo);
        // The periods go out under this name as an empty value and come back under the same name
        // in the reply, next to the header in "Result".
        oleVariantToJson(request.addMember(QLatin1String("oArt80")), OleVariant(), true);
        const AppserverTestReply reply = client.post(ServerModule::Tablas, "GetNumerica", request);
        EXPECT_FALSE(reply.error()) << reply.body.constData();
        return {jsonToOleVariant(reply.result().value(QStringLiteral("Result"))).toByteArray(),
                jsonToOleVariant(reply.result().value(QStringLiteral("oArt80"))).toByteArray()};
    }

    // Either delta may be null when that part has no changes. The reply answers for each part:
    // "ErrorCount" and "Result" for the header, "ErrorArt80" and "oArt80Result" for the periods.
    static AppserverTestReply grabaNumerica(AppserverModuleClient &client, const OleVariant &empresa,
                                            const OleVariant &encabezado, const OleVariant &periodos)
    {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), empresa, true);
        oleVariantToJson(request.addMember(QLatin1String("oDelta")), encabezado, true);
        oleVariantToJson(request.addMember(QLatin1String("oArt80")), periodos, true);
        return client.post(ServerModule::Tablas, "GrabaNumerica", request);
    }

    static OleVariant cambiosDe(const ClientDataSet &ds)
    {
        // A data set without changes is sent as null and not as a packet without rows.
        return ds.changeCount() == 0 ? OleVariant::null() : OleVariant::fromByteArray(ds.delta());
    }

    // Decodes the packet instead of reconciling a data set with it, so that a test can look at the
    // messages and record ids of the refused rows.
    static PacketContent reconcileDe(const AppserverTestReply &reply, const char *member)
    {
        return DataPacket::decode(
            jsonToOleVariant(reply.result().value(QLatin1String(member))).toByteArray());
    }

    // Adds to the period that is current in the master, so the caller has to be on it. The code
    // and the start date are filled in by hand, and the date has to be that of the same period.
    static void agregaTramo(ClientDataSet &tramos, int codigo, DateTime inicio, double li, double cuota,
                            double tasa)
    {
        tramos.append();
        tramos.field(QStringLiteral("NU_CODIGO")).setAsInteger(codigo);
        tramos.field(QStringLiteral("TI_INICIO")).setAsDateTime(inicio);
        tramos.field(QStringLiteral("A80_LI")).setAsFloat(li);
        tramos.field(QStringLiteral("A80_CUOTA")).setAsFloat(cuota);
        tramos.field(QStringLiteral("A80_TASA")).setAsFloat(tasa);
        tramos.post();
        // A bracket posted puts its period in edit; the client posts the period after it.
        tramos.masterDataSet()->post();
    }

    // Leaves the new period posted and current, which is what agregaTramo needs to put brackets
    // into it.
    static void agregaPeriodo(ClientDataSet &periodos, int codigo, DateTime inicio)
    {
        periodos.append();
        periodos.field(QStringLiteral("NU_CODIGO")).setAsInteger(codigo);
        periodos.field(QStringLiteral("TI_INICIO")).setAsDateTime(inicio);
        periodos.field(QStringLiteral("TI_DESCRIP")).setAsString(QStringLiteral("ISR mensual"));
        periodos.post();
    }

    int count(const QString &sql)
    {
        return sqlScalar(server->storage().empresa(QStringLiteral("DEMO")), sql).toInt();
    }
};

TEST_F(TablasNumericasTest, readsAndSavesATableWithItsPeriodsAndBrackets)
{
    auto admin = this->admin();
    const Leida leida = getNumerica(*admin, demoAdmin(), 1);
    ClientDataSet encabezado;
    encabezado.setData(leida.encabezado);
    ASSERT_EQ(encabezado.recordCount(), 1);
    EXPECT_EQ(encabezado.field(QStringLiteral("NU_DESCRIP")).asString(), QStringLiteral("ISR mensual"));
    ClientDataSet periodos;
    periodos.setData(leida.periodos);
    ASSERT_EQ(periodos.recordCount(), 1);
    ClientDataSet tramos;
    // From here on the brackets are those of the current period of the master; moving in the
    // master changes what this data set shows.
    tramos.setDataSetField(&periodos.field(QStringLiteral("qryDetail")));
    ASSERT_EQ(tramos.recordCount(), 11);
    EXPECT_DOUBLE_EQ(tramos.field(QStringLiteral("A80_LI")).asFloat(), 0.01);
    // The brackets come by lower limit, so the last one is the highest of the table.
    tramos.last();
    EXPECT_DOUBLE_EQ(tramos.field(QStringLiteral("A80_CUOTA")).asFloat(), 117912.32);

    // The header renamed, one bracket changed, and a new period with two brackets.
    encabezado.edit();
    encabezado.field(QStringLiteral("NU_DESCRIP")).setAsString(QStringLiteral("ISR mensual (Art. 96)"));
    encabezado.post();
    tramos.first();
    tramos.edit();
    tramos.field(QStringLiteral("A80_TASA")).setAsFloat(1.93);
    tramos.post();
    // Changing a bracket put its period in edit. It is posted here, before a new period is
    // appended.
    periodos.post();
    const DateTime inicio = DateTime::fromQDate(QDate(2025, 1, 1));
    agregaPeriodo(periodos, 1, inicio);
    agregaTramo(tramos, 1, inicio, 0.01, 0, 1.92);
    agregaTramo(tramos, 1, inicio, 850.5, 16.33, 6.4);

    const AppserverTestReply reply =
        grabaNumerica(*admin, demoAdmin(), cambiosDe(encabezado), cambiosDe(periodos));
    ASSERT_FALSE(reply.error()) << reply.body.constData();
    // Header and periods are counted apart, and a missing count reads as -1, so a reply without
    // one of them fails.
    EXPECT_EQ(reply.result().value(QStringLiteral("ErrorCount")).toInt(-1), 0);
    EXPECT_EQ(reply.result().value(QStringLiteral("ErrorArt80")).toInt(-1), 0);
    EXPECT_TRUE(reconcileDe(reply, "Result").messages.empty());
    EXPECT_TRUE(reconcileDe(reply, "oArt80Result").messages.empty());

    const Leida otra = getNumerica(*admin, demoAdmin(), 1);
    ClientDataSet encabezado2;
    encabezado2.setData(otra.encabezado);
    EXPECT_EQ(encabezado2.field(QStringLiteral("NU_DESCRIP")).asString(),
              QStringLiteral("ISR mensual (Art. 96)"));
    ClientDataSet periodos2;
    periodos2.setData(otra.periodos);
    ASSERT_EQ(periodos2.recordCount(), 2);
    ClientDataSet tramos2;
    tramos2.setDataSetField(&periodos2.field(QStringLiteral("qryDetail")));
    // Still on the first period: the old one keeps its 11 brackets, with the rate changed from the
    // client.
    EXPECT_EQ(tramos2.recordCount(), 11);
    EXPECT_DOUBLE_EQ(tramos2.field(QStringLiteral("A80_TASA")).asFloat(), 1.93);
    // Moves the master to the period of 2025, and the linked data set goes from 11 brackets to the
    // 2 that were added.
    periodos2.last();
    EXPECT_EQ(periodos2.field(QStringLiteral("TI_INICIO")).asDateTime().toQDate(), QDate(2025, 1, 1));
    ASSERT_EQ(tramos2.recordCount(), 2);
    tramos2.last();
    EXPECT_DOUBLE_EQ(tramos2.field(QStringLiteral("A80_CUOTA")).asFloat(), 16.33);

    // A period deleted takes its brackets with it.
    periodos2.deleteRecord();
    const AppserverTestReply borrado =
        grabaNumerica(*admin, demoAdmin(), OleVariant::null(), cambiosDe(periodos2));
    ASSERT_FALSE(borrado.error()) << borrado.body.constData();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TART80")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ART_80")), 11);
}

TEST_F(TablasNumericasTest, aRefusedBracketOrHeaderKeepsNothingOfItsPeriod)
{
    auto admin = this->admin();
    const Leida leida = getNumerica(*admin, demoAdmin(), 1);
    ClientDataSet periodos;
    periodos.setData(leida.periodos);
    ClientDataSet tramos;
    tramos.setDataSetField(&periodos.field(QStringLiteral("qryDetail")));
    // Turns off the key check of the client, which would otherwise stop the second bracket before
    // the server could refuse it.
    tramos.setUniqueKeyFields(QString());

    // Two brackets with the same lower limit in a new period, and a good change elsewhere.
    tramos.edit();
    tramos.field(QStringLiteral("A80_CUOTA")).setAsFloat(0.5);
    tramos.post();
    periodos.post();
    const DateTime inicio = DateTime::fromQDate(QDate(2026, 1, 1));
    agregaPeriodo(periodos, 1, inicio);
    // Taken before the brackets are added. The refusal has to name this id, the period's, although
    // the fault is in a bracket.
    const RecordId nuevo = periodos.bookmark();
    // Same code, date and limit, so the second row breaks the key of ART_80. The first one is good
    // by itself and shows whether it is undone with the rest.
    agregaTramo(tramos, 1, inicio, 100, 0, 1);
    agregaTramo(tramos, 1, inicio, 100, 5, 2);

    const AppserverTestReply reply =
        grabaNumerica(*admin, demoAdmin(), OleVariant::null(), cambiosDe(periodos));
    ASSERT_FALSE(reply.error()) << reply.body.constData();
    EXPECT_EQ(reply.result().value(QStringLiteral("ErrorCount")).toInt(-1), 0);
    // One error for the whole unit: the period and its two brackets are not counted one by one.
    EXPECT_EQ(reply.result().value(QStringLiteral("ErrorArt80")).toInt(-1), 1);
    const PacketContent refused = reconcileDe(reply, "oArt80Result");
    ASSERT_EQ(refused.messages.size(), 1u);
    EXPECT_EQ(refused.recordIds[0], quint64(nuevo));
    EXPECT_TRUE(refused.messages[0].toUpper().contains(QStringLiteral("VIOLATION OF PRIMARY KEY")))
        << refused.messages[0].toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TART80")), 1);
    // None of the two brackets is left, not even the first, which had no conflict of its own.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ART_80 WHERE TI_INICIO = '2026-01-01'")), 0);
    // The change in the other period belongs to a different unit of the same delta, so it is kept.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ART_80 WHERE A80_CUOTA = 0.5")), 1);

    // A new table whose code is taken: the header is refused and its period is not written
    // into the table that has that code.
    ClientDataSet encabezado;
    // Code 2 has no table, so the packets come without rows but with their fields, ready for a new
    // header and new periods.
    encabezado.setData(getNumerica(*admin, demoAdmin(), 2).encabezado);
    ASSERT_EQ(encabezado.recordCount(), 0);
    encabezado.setUniqueKeyFields(QString());
    encabezado.append();
    encabezado.field(QStringLiteral("NU_CODIGO")).setAsInteger(1);
    encabezado.field(QStringLiteral("NU_DESCRIP")).setAsString(QStringLiteral("Puntos"));
    encabezado.post();
    ClientDataSet nuevos;
    nuevos.setData(getNumerica(*admin, demoAdmin(), 2).periodos);
    // This period would be accepted by itself: code 1 exists, and the earlier period of 2026 was
    // not kept. Its refusal can therefore only come from that of the header.
    agregaPeriodo(nuevos, 1, inicio);
    const AppserverTestReply duplicada =
        grabaNumerica(*admin, demoAdmin(), cambiosDe(encabezado), cambiosDe(nuevos));
    ASSERT_FALSE(duplicada.error()) << duplicada.body.constData();
    EXPECT_EQ(duplicada.result().value(QStringLiteral("ErrorCount")).toInt(-1), 1);
    // The period is counted in its own part, though what failed was the header: 1 error in each.
    EXPECT_EQ(duplicada.result().value(QStringLiteral("ErrorArt80")).toInt(-1), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TART80")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM NUMERICA")), 1);
}

TEST_F(TablasNumericasTest, theListDeletesWholeTablesAndWritesNeedTheRight)
{
    auto usuario = this->usuario();
    // The limited user can read the table. It is only the save below that is refused.
    EXPECT_EQ(getNumerica(*usuario, demoUsuario(), 1).periodos.isEmpty(), false);
    ClientDataSet encabezado;
    encabezado.setData(getNumerica(*usuario, demoUsuario(), 1).encabezado);
    encabezado.edit();
    encabezado.field(QStringLiteral("NU_DESCRIP")).setAsString(QStringLiteral("Otra"));
    encabezado.post();
    const AppserverTestReply refused =
        grabaNumerica(*usuario, demoUsuario(), cambiosDe(encabezado), OleVariant::null());
    // A missing right is an error of the whole request, not a count of refused rows.
    EXPECT_TRUE(refused.error());
    EXPECT_TRUE(refused.message().contains(QStringLiteral("derecho"))) << refused.message().toStdString();

    // The list of tables (table 4) deletes a table with its periods and brackets.
    auto admin = this->admin();
    RestRequest request;
    oleVariantToJson(request.addMember(QLatin1String("Empresa")), demoAdmin(), true);
    request.addInteger(QLatin1String("iTabla"), 4);
    ClientDataSet lista;
    lista.setData(
        jsonToOleVariant(admin->post(ServerModule::Tablas, "GetTabla", request).result()).toByteArray());
    // One table in the list, since SetUp removed the other.
    ASSERT_EQ(lista.recordCount(), 1);
    lista.deleteRecord();
    RestRequest graba;
    oleVariantToJson(graba.addMember(QLatin1String("Empresa")), demoAdmin(), true);
    graba.addInteger(QLatin1String("iTabla"), 4);
    oleVariantToJson(graba.addMember(QLatin1String("oDelta")), OleVariant::fromByteArray(lista.delta()),
                     true);
    graba.addInteger(QLatin1String("ErrorCount"), 0);
    const AppserverTestReply borrada = admin->post(ServerModule::Tablas, "GrabaTabla", graba);
    ASSERT_FALSE(borrada.error()) << borrada.body.constData();
    EXPECT_EQ(borrada.result().value(QStringLiteral("ErrorCount")).toInt(-1), 0);
    // The delta named just the header. Its period and 11 brackets went with it.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TART80")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ART_80")), 0);
}

TEST(DataPacketWriterNested, takesOnlyPacketsOfTheFieldsNestedFields)
{
    const std::vector<FieldDef> tramo = {{QStringLiteral("A80_LI"), FieldType::Float}};
    DataPacketWriter detalle(tramo);
    detalle.addRow({12.5});
    DataPacketWriter otro({{QStringLiteral("OTRO"), FieldType::Integer}});
    otro.addRow({1});

    FieldDef anidado{QStringLiteral("qryDetail"), FieldType::DataSet};
    // The nested fields belong to the definition of the field. The writer compares each nested
    // packet with them, so they are set before the writer gets the definition.
    anidado.nestedFields = tramo;
    DataPacketWriter periodos({{QStringLiteral("TI_DESCRIP"), FieldType::String, 10}, anidado});
    periodos.addRow({QStringLiteral("uno"), detalle.packet()});
    // A null is accepted for a nested field and later reads as a period without brackets.
    periodos.addRow({QStringLiteral("dos"), QVariant()});
    // A valid packet, but its field is the integer "OTRO" where the definition has the float
    // "A80_LI". The row after it fails earlier, because its bytes are not a packet.
    EXPECT_THROW(periodos.addRow({QStringLiteral("tres"), otro.packet()}), Error);
    EXPECT_THROW(periodos.addRow({QStringLiteral("cuatro"), QByteArray("no es un paquete")}), Error);
    // The two refused rows left nothing behind, so the writer can still give a packet with the
    // good ones.
    EXPECT_EQ(periodos.rowCount(), 2);

    ClientDataSet master;
    master.setData(periodos.packet());
    ClientDataSet tramos;
    tramos.setDataSetField(&master.field(QStringLiteral("qryDetail")));
    ASSERT_EQ(tramos.recordCount(), 1);
    EXPECT_DOUBLE_EQ(tramos.field(QStringLiteral("A80_LI")).asFloat(), 12.5);
    // Moving to "dos", whose nested value is null, empties the linked data set: the bracket of
    // "uno" must not stay visible.
    master.next();
    EXPECT_EQ(tramos.recordCount(), 0);
}

} // namespace cardo
