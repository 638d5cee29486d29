/*
 * Runs the generic table read and the delta apply against a real company database and checks both
 * what was stored and what the reconcile packet says. Most tests take one path: load a table into
 * a ClientDataSet, change it there, turn the pending changes into a delta, apply it, then compare
 * SQL results, error counts and refusal texts. The fixture opens the storage and creates the
 * company PRUEBA before each parameterised test, so the expected counts rest on the lookup rows a
 * new company holds. The SqlFilter tests use no database and check only how a filter text becomes
 * a bound condition or an error.
 */
#include "appserver/core/data_set_operations.h"
#include "appserver/core/server_storage.h"
#include "appserver/tests/appserver_backend_support.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_filter.h"
#include "appserver/core/storage_error.h"
#include "appserver/tablas/tablas_module.h"
#include "appserver/tests/appserver_module_support.h"
#include "foundation/client_data_set.h"
#include "foundation/data_packet.h"
#include "foundation/error.h"
#include "foundation/field.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace cardo {

// A company database with the lookup tables, a client data set over one of them, and the
// generic operations between the two.
class DataSetOperationsTest : public ::testing::TestWithParam<AppserverBackend>
{
protected:
    // The availability check stands before open(), and the storage must be open before the company
    // can be created in it. The rows that the tests count come from this creation step.
    void SetUp() override
    {
        APPSERVER_SKIP_UNAVAILABLE(backend);
        storage.open();
        appserverTestCreaEmpresa(storage, QStringLiteral("PRUEBA"), QStringLiteral("Prueba"));
    }

    // The connection is looked up by company name at each call. The direct SQL of the tests and
    // the operations under test thus work on the same database.
    QSqlDatabase db() { return storage.empresa(QStringLiteral("PRUEBA")); }
    static const TableDef &def(const char *name)
    {
        return TablasModule::catalogo().table(QString::fromLatin1(name));
    }

    // Gives back the encoded packet, not rows: a caller either decodes it to look at the field
    // definitions or hands it to a data set. An empty filter reads the whole table.
    QByteArray read(const char *table, const QString &filter = {})
    {
        TableRead r;
        r.filter = filter;
        r.operationName = QStringLiteral("tablas/Prueba");
        return DataSetOperations::readTable(db(), def(table), r);
    }

    // Loads the table into the data set, as a client's fetch does.
    void load(ClientDataSet &ds, const char *table) { ds.setData(read(table)); }

    // Sends the pending changes the way a server gets them, encoded by the client and decoded
    // again before the apply. The data set itself is not reconciled here, so its changes stay
    // pending until the caller passes it the result's packet. The database name is needed because
    // the refusal texts quote it.
    DeltaResult save(ClientDataSet &ds, const char *table)
    {
        DeltaOptions options;
        options.database = QStringLiteral("PRUEBA");
        return DataSetOperations::applyDelta(db(), TablasModule::catalogo(), def(table),
                                             DataSetOperations::decodeDelta(ds.delta()), options);
    }

    // The code is bound, while the table name has to be put into the text because SQL cannot bind
    // an identifier. A missing row gives an invalid variant and so an empty string; a test that
    // must prove absence checks isValid() or a count instead.
    QString element(const char *table, const char *codigo)
    {
        return sqlScalar(
                   db(),
                   QStringLiteral("SELECT TB_ELEMENT FROM %1 WHERE TB_CODIGO = ?").arg(QLatin1String(table)),
                   {QString::fromLatin1(codigo)})
            .toString();
    }

    int count(const char *table)
    {
        return sqlScalar(db(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt();
    }

    // Sets just the code and the text, so the other columns of the new row stay null. The new row
    // is still the current one on return, which lets a caller take its bookmark at once.
    static void appendRow(ClientDataSet &ds, const char *codigo, const QString &element)
    {
        ds.append();
        ds.field(QStringLiteral("TB_CODIGO")).setAsString(QString::fromLatin1(codigo));
        ds.field(QStringLiteral("TB_ELEMENT")).setAsString(element);
        ds.post();
    }

    // An ASSERT in a helper returns from the helper only. If the code is not found the row is left
    // alone and the calling test goes on with a recorded failure, so later expectations may fail
    // as a consequence.
    static void editRow(ClientDataSet &ds, const char *codigo, const char *fieldName, const QString &value)
    {
        ASSERT_TRUE(ds.locate(QStringLiteral("TB_CODIGO"), QString::fromLatin1(codigo)));
        ds.edit();
        ds.field(QString::fromLatin1(fieldName)).setAsString(value);
        ds.post();
    }

    static void deleteRow(ClientDataSet &ds, const char *codigo)
    {
        ASSERT_TRUE(ds.locate(QStringLiteral("TB_CODIGO"), QString::fromLatin1(codigo)));
        ds.deleteRecord();
    }

    // The order of these three members matters: they are initialised as declared, the backend
    // takes its clock from the first, and the last is a reference into the backend.
    AppserverTestClock clock;
    AppserverBackendStorage backend{GetParam(), clock.clock()};
    ServerStorage &storage = backend.storage();
};

TEST_P(DataSetOperationsTest, readsATableIntoAPacketThatDecodes)
{
    const PacketContent content = DataPacket::decode(read("EDOCIVIL"));
    EXPECT_EQ(content.kind, PacketKind::Data);
    // An ASSERT, not an EXPECT, because the next lines index into the fields and would read past
    // the end of a shorter list.
    ASSERT_EQ(content.fields.size(), 5u);
    EXPECT_EQ(content.fields[0].name, QStringLiteral("TB_CODIGO"));
    EXPECT_EQ(content.fields[0].type, FieldType::String);
    EXPECT_EQ(content.fields[0].size, 6);
    EXPECT_TRUE(content.fields[0].required);
    // Key fields are given as positions in the field list, so the single 0 stands for TB_CODIGO,
    // the field checked above.
    EXPECT_EQ(content.keyFields, std::vector<int>{0});
    EXPECT_EQ(content.rows.slotCount(), 5u);

    ClientDataSet ds;
    load(ds, "EDOCIVIL");
    QStringList codes;
    for (ds.first(); !ds.eof(); ds.next()) {
        codes.append(ds.field(QStringLiteral("TB_CODIGO")).asString());
    }
    // The codes are joined in the order read, so this checks the sorting by key as well as the
    // content.
    EXPECT_EQ(codes.join(u','), QStringLiteral("C,D,S,U,V"));
    ASSERT_TRUE(ds.locate(QStringLiteral("TB_CODIGO"), QStringLiteral("U")));
    EXPECT_EQ(ds.field(QStringLiteral("TB_ELEMENT")).asString(), QString::fromUtf8("Unión libre"));
    // A column without a value must arrive as null; a zero in its place would pass a plain
    // comparison by number.
    EXPECT_TRUE(ds.field(QStringLiteral("TB_NUMERO")).isNull());

    ClientDataSet uma;
    load(uma, "UMA");
    ASSERT_EQ(uma.recordCount(), 3);
    // The rows of this table are sorted by a date, so the last one holds the latest start, 1
    // February 2025, with its value.
    uma.last();
    EXPECT_EQ(uma.field(QStringLiteral("UM_FEC_INI")).asDateTime().toQDate(), QDate(2025, 2, 1));
    EXPECT_DOUBLE_EQ(uma.field(QStringLiteral("UM_VALOR")).asFloat(), 113.14);
}

// The expected rows run by falling TB_PRIORID, from 4 to 1, and not by code, so a read that sorted
// a join like a plain table would fail here. In each text the part before the equals sign is
// TB_CLASE followed by TB_CODIGO.
TEST_P(DataSetOperationsTest, readsAJoinInItsOwnOrder)
{
    ClientDataSet ds;
    ds.setData(read("PRIORIDAD_TIPOS"));
    QStringList rows;
    for (ds.first(); !ds.eof(); ds.next()) {
        rows.append(ds.field(QStringLiteral("TB_CLASE")).asString() +
                    ds.field(QStringLiteral("TB_CODIGO")).asString() + QLatin1Char('=') +
                    ds.field(QStringLiteral("TB_PRIORID")).asString() + QLatin1Char(' ') +
                    ds.field(QStringLiteral("TB_ELEMENT")).asString());
    }
    EXPECT_EQ(rows.join(u'|'),
              QString::fromUtf8("PN=4 Crédito Fonacot|AF=3 Fondo de ahorro|PP=2 Préstamo personal|"
                                "AC=1 Caja de ahorro"));
    // The read-only mark belongs to the field definition and not to a row, so it can be checked
    // although the loop has left the data set at its end.
    EXPECT_TRUE(ds.field(QStringLiteral("TB_ELEMENT")).def().readOnly);
}

// All three kinds of change travel in one delta and none is refused, so the reconcile packet must
// carry no message and the client can merge everything.
TEST_P(DataSetOperationsTest, appliesInsertsUpdatesAndDeletesInOneDelta)
{
    ClientDataSet ds;
    load(ds, "EDOCIVIL");
    appendRow(ds, "X", QStringLiteral("Separado(a)"));
    editRow(ds, "C", "TB_INGLES", QStringLiteral("Wed"));
    deleteRow(ds, "V");
    const DeltaResult result = save(ds, "EDOCIVIL");
    EXPECT_EQ(result.errorCount, 0);
    const PacketContent reconcile = DataPacket::decode(result.reconcile);
    EXPECT_EQ(reconcile.kind, PacketKind::Reconcile);
    EXPECT_EQ(reconcile.messages.size(), 0u);
    // True means that no change was refused, so the client has nothing left to show or to send
    // again.
    EXPECT_TRUE(ds.reconcile(result.reconcile));

    EXPECT_EQ(element("EDOCIVIL", "X"), QStringLiteral("Separado(a)"));
    EXPECT_EQ(
        sqlScalar(db(), QStringLiteral("SELECT TB_INGLES FROM EDOCIVIL WHERE TB_CODIGO = 'C'")).toString(),
        QStringLiteral("Wed"));
    // The edit touched TB_INGLES only; the update must leave the text of the row as it was.
    EXPECT_EQ(element("EDOCIVIL", "C"), QStringLiteral("Casado(a)"));
    // Five rows, one added and one deleted, make five again. The count alone would also fit a
    // delta that did nothing, so X and V are looked up one by one as well.
    EXPECT_EQ(count("EDOCIVIL"), 5);
    EXPECT_FALSE(sqlScalar(db(), QStringLiteral("SELECT 1 FROM EDOCIVIL WHERE TB_CODIGO = 'V'")).isValid());

    // A date key: a new UMA value and a changed one.
    ClientDataSet uma;
    load(uma, "UMA");
    uma.append();
    uma.field(QStringLiteral("UM_FEC_INI")).setAsDateTime(DateTime::encodeDate(2026, 2, 1));
    uma.field(QStringLiteral("UM_VALOR")).setAsFloat(117.31);
    uma.post();
    // The date field is located by its day number, wrapped in a variant, and not by a QDate.
    ASSERT_TRUE(uma.locate(QStringLiteral("UM_FEC_INI"),
                           QVariant::fromValue(DateTime::encodeDate(2024, 2, 1).days())));
    uma.edit();
    uma.field(QStringLiteral("UM_FDESC")).setAsFloat(100.0);
    uma.post();
    // The insert for 2026 and the update for 2024 go in one delta, so the date key is used both as
    // a new value and to find an existing row.
    EXPECT_EQ(save(uma, "UMA").errorCount, 0);
    EXPECT_DOUBLE_EQ(
        sqlScalar(db(), QStringLiteral("SELECT UM_VALOR FROM UMA WHERE UM_FEC_INI = ?"), {QDate(2026, 2, 1)})
            .toDouble(),
        117.31);
    EXPECT_DOUBLE_EQ(
        sqlScalar(db(), QStringLiteral("SELECT UM_FDESC FROM UMA WHERE UM_FEC_INI = ?"), {QDate(2024, 2, 1)})
            .toDouble(),
        100.0);
}

// A list emptied and written anew: the client lists the new rows before the deleted ones.
TEST_P(DataSetOperationsTest, aKeyDeletedAndAddedAgainInOneDeltaIsReplaced)
{
    ClientDataSet ds;
    load(ds, "EDOCIVIL");
    // Each pass goes back to the first row because a deleted row leaves the view; the loop ends
    // when no visible row remains, while the deletions stay pending in the delta.
    while (!ds.isEmpty()) {
        ds.first();
        ds.deleteRecord();
    }
    appendRow(ds, "C", QStringLiteral("Casado"));
    appendRow(ds, "S", QStringLiteral("Soltero"));
    const DeltaResult result = save(ds, "EDOCIVIL");
    EXPECT_EQ(result.errorCount, 0);
    // Five deletes and two inserts leave two rows; three or more would mean that an old row
    // survived.
    EXPECT_EQ(count("EDOCIVIL"), 2);
    EXPECT_EQ(element("EDOCIVIL", "C"), QStringLiteral("Casado"));
    EXPECT_EQ(element("EDOCIVIL", "S"), QStringLiteral("Soltero"));
}

TEST_P(DataSetOperationsTest, aDuplicateKeyIsReportedOnItsRowAndTheOtherRowsAreKept)
{
    ClientDataSet ds;
    load(ds, "EDOCIVIL");
    // Another user adds the code after this client read the table.
    sqlExec(db(), QStringLiteral("INSERT INTO EDOCIVIL (TB_CODIGO, TB_ELEMENT) VALUES ('X', 'Otro')"));
    // The delta holds a good change before the refused row and another after it, so the test
    // covers both what was already written and what is still to come.
    editRow(ds, "S", "TB_INGLES", QStringLiteral("Alone"));
    appendRow(ds, "X", QStringLiteral("Separado(a)"));
    // Taken while X is still the current row; the next append moves the cursor. This is the
    // identity that the server must send back for the client to find the refused row.
    const RecordId refusedId = ds.bookmark();
    appendRow(ds, "Y", QStringLiteral("Otro más"));

    const DeltaResult result = save(ds, "EDOCIVIL");
    EXPECT_EQ(result.errorCount, 1);
    const PacketContent reconcile = DataPacket::decode(result.reconcile);
    ASSERT_EQ(reconcile.messages.size(), 1u);
    // Status, record ids and messages are parallel lists with one entry per refused row, so index
    // 0 here is the insert of X.
    EXPECT_EQ(reconcile.status[0], DeltaStatus::Inserted);
    EXPECT_EQ(reconcile.recordIds[0], quint64(refusedId));
    EXPECT_EQ(
        reconcile.messages[0],
        QStringLiteral("Violation of PRIMARY KEY constraint 'PK_EDOCIVIL'. Cannot insert duplicate key in "
                       "object 'dbo.EDOCIVIL'. The duplicate key value is (X)."));
    // The client looks for this fragment in the upper-cased text to recognise a duplicate key, so
    // the wording is part of the contract and is the same on both backends.
    EXPECT_TRUE(reconcile.messages[0].toUpper().contains(QStringLiteral("VIOLATION OF PRIMARY")));

    // The refused row alone was rolled back.
    EXPECT_EQ(element("EDOCIVIL", "X"), QStringLiteral("Otro"));
    // Y comes after the refused X in the delta; its presence shows that the apply goes on past a
    // refusal.
    EXPECT_EQ(element("EDOCIVIL", "Y"), QString::fromUtf8("Otro más"));
    EXPECT_EQ(
        sqlScalar(db(), QStringLiteral("SELECT TB_INGLES FROM EDOCIVIL WHERE TB_CODIGO = 'S'")).toString(),
        QStringLiteral("Alone"));

    // The client keeps the refused change pending and merges the rest.
    EXPECT_FALSE(ds.reconcile(result.reconcile));
    // Three changes were pending: S, X and Y. Two are merged and X stays, which is also why
    // reconcile returned false.
    EXPECT_EQ(ds.changeCount(), 1);
}

// Many new rows at once, in a table whose key the database enforces (MUNICIPIO's primary key)
// and in one where only the server's checks do (no key in the database): each refused row gets
// the refusal it would get alone, a repeated key before an unknown parent, and the others stay.
TEST_P(DataSetOperationsTest, eachNewRowOfABatchIsRefusedAsItWouldBeAlone)
{
    // The table has neither a primary key nor a foreign key, so the database itself would take
    // each row of the batch. A refusal can then come only from checks made with the catalogue
    // definition below.
    sqlExec(db(),
            QStringLiteral("CREATE TABLE SINLLAVE (TB_CODIGO VARCHAR(6) NOT NULL, TB_ELEMENT VARCHAR(30) "
                           "NOT NULL, TB_ENTIDAD VARCHAR(6) NOT NULL)"));
    sqlExec(db(), QStringLiteral("INSERT INTO SINLLAVE VALUES ('MTY', 'Monterrey', 'NL')"));
    TableCatalog propio;
    TableDef sinLlave = tablaDef("SINLLAVE",
                                 {columna("TB_CODIGO", FieldType::String, 6, true),
                                  columna("TB_ELEMENT", FieldType::String, 30, true),
                                  columna("TB_ENTIDAD", FieldType::String, 6, true)},
                                 {QStringLiteral("TB_CODIGO")});
    // The constraint name given here is the one quoted in the refusal, where FK_%1_ENTIDAD becomes
    // FK_SINLLAVE_ENTIDAD. The parent table ENTIDAD lies in the company database and is not added
    // to this small catalogue.
    sinLlave.references.push_back({QStringLiteral("FK_SINLLAVE_ENTIDAD"),
                                   {QStringLiteral("TB_ENTIDAD")},
                                   QStringLiteral("ENTIDAD"),
                                   {QStringLiteral("TB_CODIGO")}});
    // The definition is moved from here, so it must not be used again; the loop below asks the
    // catalogue for it by name.
    propio.add(std::move(sinLlave));
    const struct
    {
        const char *table;
        const TableCatalog &catalog;
    } tables[] = {{"MUNICIPIO", TablasModule::catalogo()}, {"SINLLAVE", propio}};
    // N1 and N3 are taken. The first MTY repeats a stored code, the second also has an unknown
    // parent but is refused for its key, N2 fails on the parent XX alone, and the last N1 repeats
    // a row of the same batch. That makes two rows kept and four refused.
    const struct
    {
        const char *codigo;
        const char *element;
        const char *entidad;
        const char *refusal; // %1 is the table
    } rows[] = {
        {"N1", "Nuevo uno", "NL", nullptr},
        {"MTY", "Repetido", "NL",
         "Violation of PRIMARY KEY constraint 'PK_%1'. Cannot insert duplicate key in object 'dbo.%1'. The "
         "duplicate key value is (MTY)."},
        {"MTY", "Repetido sin entidad", "XX",
         "Violation of PRIMARY KEY constraint 'PK_%1'. Cannot insert duplicate key in object 'dbo.%1'. The "
         "duplicate key value is (MTY)."},
        {"N2", "Sin entidad", "XX",
         "The INSERT statement conflicted with the FOREIGN KEY constraint \"FK_%1_ENTIDAD\". The conflict "
         "occurred in database \"PRUEBA\", table \"dbo.ENTIDAD\", column 'TB_CODIGO'."},
        {"N3", "Nuevo tres", "JAL", nullptr},
        {"N1", "Repetido en el lote", "NL",
         "Violation of PRIMARY KEY constraint 'PK_%1'. Cannot insert duplicate key in object 'dbo.%1'. The "
         "duplicate key value is (N1)."},
    };
    for (const auto &t : tables) {
        SCOPED_TRACE(t.table);
        const TableDef &table = t.catalog.table(QString::fromLatin1(t.table));
        ClientDataSet ds;
        // With an empty list of unique key fields the repeated codes are no matter for the client,
        // so they can be posted and reach the server's checks.
        ds.setUniqueKeyFields(QString());
        ds.setData(DataSetOperations::readTable(db(), table));
        // Set once more after the load, so that the list is empty whatever the packet brought with
        // it.
        ds.setUniqueKeyFields(QString());
        const int before = count(t.table);
        std::vector<RecordId> refusedIds;
        QStringList refusals;
        for (const auto &r : rows) {
            ds.append();
            ds.field(QStringLiteral("TB_CODIGO")).setAsString(QString::fromLatin1(r.codigo));
            ds.field(QStringLiteral("TB_ELEMENT")).setAsString(QString::fromLatin1(r.element));
            ds.field(QStringLiteral("TB_ENTIDAD")).setAsString(QString::fromLatin1(r.entidad));
            ds.post();
            // Ids and texts are gathered in the order of posting, because the reconcile packet is
            // expected to list the refused rows in that same order.
            if (r.refusal != nullptr) {
                refusedIds.push_back(ds.bookmark());
                // QString::arg replaces each occurrence of the marker, so one call fills both the
                // constraint name and the object name: PK_MUNICIPIO and dbo.MUNICIPIO.
                refusals.append(QString::fromLatin1(r.refusal).arg(QLatin1String(t.table)));
            }
        }
        DeltaOptions options;
        options.database = QStringLiteral("PRUEBA");
        const DeltaResult result = DataSetOperations::applyDelta(
            db(), t.catalog, table, DataSetOperations::decodeDelta(ds.delta()), options);
        EXPECT_EQ(result.errorCount, int(refusals.size()));
        const PacketContent reconcile = DataPacket::decode(result.reconcile);
        // The loop below reads one message for each expected refusal, so a differing number has to
        // end the test here.
        ASSERT_EQ(reconcile.messages.size(), std::size_t(refusals.size()));
        for (std::size_t i = 0; i < refusedIds.size(); ++i) {
            EXPECT_EQ(reconcile.recordIds[i], quint64(refusedIds[i]));
            EXPECT_EQ(reconcile.messages[i], refusals[qsizetype(i)]);
        }
        // N1 and N3 are the two rows added; a refused row that slipped in would raise the count.
        EXPECT_EQ(count(t.table), before + 2);
        // The scalar is the first row of the result, and MTY sorts before N1 and N3. It must still
        // be the stored Monterrey, not one of the two rows that tried to repeat its code.
        EXPECT_EQ(sqlScalar(db(), QStringLiteral(
                                      "SELECT TB_ELEMENT || '/' || TB_ENTIDAD FROM %1 WHERE TB_CODIGO IN "
                                      "('N1', 'N3', 'MTY') ORDER BY TB_CODIGO")
                                      .arg(QLatin1String(t.table)))
                      .toString(),
                  QStringLiteral("Monterrey/NL"));
        // The first N1 of the batch is the one that stays: the later row with the same code
        // neither replaces it nor stands beside it.
        EXPECT_EQ(
            sqlScalar(db(), QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TB_CODIGO = 'N1' AND TB_ELEMENT = "
                                           "'Nuevo uno'")
                                .arg(QLatin1String(t.table)))
                .toInt(),
            1);
        // One of the two codes is expected, since N2 named an unknown parent and N3 a known one.
        EXPECT_EQ(sqlScalar(db(), QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TB_CODIGO IN ('N2', 'N3')")
                                      .arg(QLatin1String(t.table)))
                      .toInt(),
                  1);
    }
}

// Each case makes one change that breaks a key or a reference, from the child side or from the
// parent side, and expects one refusal whose text names the constraint, table and column
// concerned.
TEST_P(DataSetOperationsTest, referencesAreReportedInTheWordsTheClientClassifies)
{
    const struct
    {
        const char *name;
        const char *table;
        // The change runs on a data set that has just been loaded with the case's table, so it can
        // locate existing rows.
        std::function<void(ClientDataSet &)> change;
        const char *message;
    } cases[] = {
        {"insert with an unknown parent", "MUNICIPIO",
         [](ClientDataSet &ds) {
             // The row is written out here because appendRow does not set TB_ENTIDAD, the column
             // that has to point to a parent that does not exist.
             ds.append();
             ds.field(QStringLiteral("TB_CODIGO")).setAsString(QStringLiteral("ZZ"));
             ds.field(QStringLiteral("TB_ELEMENT")).setAsString(QStringLiteral("Ninguno"));
             ds.field(QStringLiteral("TB_ENTIDAD")).setAsString(QStringLiteral("XX"));
             ds.post();
         },
         "The INSERT statement conflicted with the FOREIGN KEY constraint \"FK_MUNICIPIO_ENTIDAD\". The "
         "conflict "
         "occurred in database \"PRUEBA\", table \"dbo.ENTIDAD\", column 'TB_CODIGO'."},
        {"update to an unknown parent", "MUNICIPIO",
         [](ClientDataSet &ds) { editRow(ds, "MTY", "TB_ENTIDAD", QStringLiteral("XX")); },
         "The UPDATE statement conflicted with the FOREIGN KEY constraint \"FK_MUNICIPIO_ENTIDAD\". The "
         "conflict "
         "occurred in database \"PRUEBA\", table \"dbo.ENTIDAD\", column 'TB_CODIGO'."},
        {"delete of a referenced parent", "ENTIDAD", [](ClientDataSet &ds) { deleteRow(ds, "NL"); },
         "The DELETE statement conflicted with the REFERENCE constraint \"FK_MUNICIPIO_ENTIDAD\". The "
         "conflict "
         "occurred in database \"PRUEBA\", table \"dbo.MUNICIPIO\", column 'TB_ENTIDAD'."},
        {"new key of a referenced parent", "ENTIDAD",
         [](ClientDataSet &ds) { editRow(ds, "JAL", "TB_CODIGO", QStringLiteral("JL")); },
         "The UPDATE statement conflicted with the REFERENCE constraint \"FK_MUNICIPIO_ENTIDAD\". The "
         "conflict "
         "occurred in database \"PRUEBA\", table \"dbo.MUNICIPIO\", column 'TB_ENTIDAD'."},
        {"new key that exists", "ENTIDAD",
         [](ClientDataSet &ds) { editRow(ds, "ZAC", "TB_CODIGO", QStringLiteral("YUC")); },
         "Violation of PRIMARY KEY constraint 'PK_ENTIDAD'. Cannot insert duplicate key in object "
         "'dbo.ENTIDAD'. "
         "The duplicate key value is (YUC)."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ClientDataSet ds;
        // The last case gives ZAC the code YUC, which exists already. The client's own unique key
        // is emptied before and after the load so that this edit can be posted and the server
        // decides.
        ds.setUniqueKeyFields(QString());
        load(ds, c.table);
        ds.setUniqueKeyFields(QString());
        const int before = count(c.table);
        c.change(ds);
        const DeltaResult result = save(ds, c.table);
        EXPECT_EQ(result.errorCount, 1);
        const PacketContent reconcile = DataPacket::decode(result.reconcile);
        ASSERT_EQ(reconcile.messages.size(), 1u);
        EXPECT_EQ(reconcile.messages[0], QString::fromLatin1(c.message));
        // No case may change the number of rows, whether it tried an insert, an update or a
        // delete.
        EXPECT_EQ(count(c.table), before);
        // Checked in the ENTIDAD cases too: a refused delete of NL must not take the rows that
        // point to it along.
        EXPECT_EQ(count("MUNICIPIO"), 4);
        // Each of the three fragments is needed. The child-side texts contain FOREIGN KEY, the
        // parent-side ones say REFERENCE constraint instead, and the repeated key matches only the
        // third.
        const QString upper = reconcile.messages[0].toUpper();
        EXPECT_TRUE(upper.contains(QStringLiteral("FOREIGN KEY")) ||
                    upper.contains(QStringLiteral("CONFLICTED WITH THE REFERENCE CONSTRAINT")) ||
                    upper.contains(QStringLiteral("VIOLATION OF PRIMARY")));
    }
    // JAL is still found under its old code, so the refused change to JL left the parent row as it
    // was.
    EXPECT_EQ(element("ENTIDAD", "JAL"), QStringLiteral("Jalisco"));
    EXPECT_EQ(element("MUNICIPIO", "MTY"), QStringLiteral("Monterrey"));
}

// The other user's statements touch TB_ELEMENT and TB_TEXTO, while the client edits TB_INGLES in
// one row and deletes the other. Both are refused, so a row is compared by more than its key and
// the columns the client changed.
TEST_P(DataSetOperationsTest, aRowChangedByAnotherUserIsNotOverwritten)
{
    ClientDataSet ds;
    load(ds, "EDOCIVIL");
    sqlExec(db(), QStringLiteral("UPDATE EDOCIVIL SET TB_ELEMENT = 'Casado' WHERE TB_CODIGO = 'C'"));
    sqlExec(db(), QStringLiteral("UPDATE EDOCIVIL SET TB_TEXTO = 'nuevo' WHERE TB_CODIGO = 'D'"));
    editRow(ds, "C", "TB_INGLES", QStringLiteral("Wed"));
    deleteRow(ds, "D");
    const DeltaResult result = save(ds, "EDOCIVIL");
    EXPECT_EQ(result.errorCount, 2);
    const PacketContent reconcile = DataPacket::decode(result.reconcile);
    ASSERT_EQ(reconcile.messages.size(), 2u);
    // The packet tells the kind of each refused change: the edit of C first, then the delete of D.
    // Both carry the same message.
    EXPECT_EQ(reconcile.status[0], DeltaStatus::Modified);
    EXPECT_EQ(reconcile.status[1], DeltaStatus::Deleted);
    EXPECT_EQ(reconcile.messages[0], DataSetOperations::mensajeRegistroCambiado());
    EXPECT_EQ(reconcile.messages[1], DataSetOperations::mensajeRegistroCambiado());
    // The other user's text survives, and the next check shows that the client's own column was
    // not written either: a refused row is not stored in part.
    EXPECT_EQ(element("EDOCIVIL", "C"), QStringLiteral("Casado"));
    EXPECT_TRUE(
        sqlScalar(db(), QStringLiteral("SELECT TB_INGLES FROM EDOCIVIL WHERE TB_CODIGO = 'C'")).toString() !=
        QStringLiteral("Wed"));
    EXPECT_EQ(element("EDOCIVIL", "D"), QStringLiteral("Divorciado(a)"));

    // A row deleted meanwhile is reported the same way.
    ClientDataSet again;
    // A new read, because the first data set still holds the two refused changes and the old
    // values.
    load(again, "EDOCIVIL");
    sqlExec(db(), QStringLiteral("DELETE FROM EDOCIVIL WHERE TB_CODIGO = 'U'"));
    editRow(again, "U", "TB_ELEMENT", QStringLiteral("Unión"));
    EXPECT_EQ(save(again, "EDOCIVIL").errorCount, 1);
    // Five rows less the deleted U. An update that finds no row must not bring it back as a new
    // one.
    EXPECT_EQ(count("EDOCIVIL"), 4);
}

// Amounts in a money column: a Currency value is written and read back to the ten-thousandth,
// sums included; a Float is rounded to the ten-thousandth; a row whose column holds the double of
// some other statement's arithmetic is still found by its amount; an amount that no money column
// keeps exactly is refused with its row.
TEST_P(DataSetOperationsTest, amountsAreKeptToTheTenThousandth)
{
    sqlExec(db(), QStringLiteral("CREATE TABLE MONTOS (CODIGO INTEGER NOT NULL PRIMARY KEY, MONTO DOUBLE "
                                 "PRECISION, TASA DOUBLE PRECISION)"));
    TableCatalog catalog;
    catalog.add(tablaDef("MONTOS",
                         {columna("CODIGO", FieldType::Integer, 0, true),
                          columna("MONTO", FieldType::Currency), columna("TASA", FieldType::Float)},
                         {QStringLiteral("CODIGO")}));
    const TableDef &montos = catalog.table(QStringLiteral("MONTOS"));
    DeltaOptions options;
    options.database = QStringLiteral("PRUEBA");
    // Returns the result without reconciling, so a data set saved through this still has its
    // changes pending.
    const auto guarda = [&](ClientDataSet &ds) {
        return DataSetOperations::applyDelta(db(), catalog, montos,
                                             DataSetOperations::decodeDelta(ds.delta()), options);
    };
    // Checks the type at each load: the field must be Currency as the catalogue says, although the
    // column itself is a double.
    const auto lee = [&](ClientDataSet &ds) {
        ds.setData(DataSetOperations::readTable(db(), montos));
        EXPECT_EQ(ds.field(QStringLiteral("MONTO")).dataType(), FieldType::Currency);
    };
    // Ten times 0.1 gives exactly 1 here, raw 10000, while the same ten additions in doubles end
    // just below 1.
    Currency suma;
    for (int i = 0; i < 10; ++i) {
        suma += Currency::fromRaw(1000);
    }
    // Row 2 is 0.1 + 0.2, which is exactly 0.3 in raw units but not in doubles. Row 4 is the
    // negative amount -9999999999.9999. Row 5 is raw 2 to the power 51, or 225179981368.5248, the
    // largest amount this test expects to be taken.
    const struct
    {
        int codigo;
        Currency monto;
    } cases[] = {
        {1, Currency::fromRaw(12345678)},
        {2, Currency::fromRaw(1000) + Currency::fromRaw(2000)},
        {3, suma},
        {4, Currency::fromRaw(-99999999999999)},
        {5, Currency::fromRaw(qint64(1) << 51)},
    };
    ClientDataSet ds;
    // The table is still empty, so this load brings only the field layout that the inserts need.
    lee(ds);
    for (const auto &c : cases) {
        ds.append();
        ds.field(QStringLiteral("CODIGO")).setAsInteger(c.codigo);
        ds.field(QStringLiteral("MONTO")).setAsCurrency(c.monto);
        ds.post();
    }
    ASSERT_EQ(guarda(ds).errorCount, 0);
    // A second data set is read from the database, so the comparison is with what was stored and
    // not with what the first one still holds in memory.
    ClientDataSet back;
    lee(back);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.codigo);
        ASSERT_TRUE(back.locate(QStringLiteral("CODIGO"), c.codigo));
        EXPECT_EQ(back.field(QStringLiteral("MONTO")).asCurrency(), c.monto);
    }
    // An exact comparison of doubles on purpose: the stored value has to be the double nearest to
    // 1234.5678, without a trace of arithmetic.
    EXPECT_EQ(sqlScalar(db(), QStringLiteral("SELECT MONTO FROM MONTOS WHERE CODIGO = 1")).toDouble(),
              1234.5678);

    // A value left by arithmetic in SQL is found by its amount.
    sqlExec(db(), QStringLiteral("UPDATE MONTOS SET MONTO = 0.1 + 0.2 WHERE CODIGO = 2"));
    // On SQLite the column now holds 0.30000000000000004. The client must see raw 3000 all the
    // same.
    lee(back);
    ASSERT_TRUE(back.locate(QStringLiteral("CODIGO"), 2));
    EXPECT_EQ(back.field(QStringLiteral("MONTO")).asCurrency(), Currency::fromRaw(3000));
    // The update has to find the row by its old amount. The client knows it as 0.3, so comparing
    // that with the stored double bit by bit could miss the row and report it as changed by
    // another user.
    back.edit();
    back.field(QStringLiteral("MONTO")).setAsCurrency(Currency::fromRaw(3001));
    back.post();
    // The delete of row 1 goes in the same delta, so the old amount is matched for a delete as
    // well as for an update.
    ASSERT_TRUE(back.locate(QStringLiteral("CODIGO"), 1));
    back.deleteRecord();
    ASSERT_EQ(guarda(back).errorCount, 0);
    EXPECT_EQ(sqlScalar(db(), QStringLiteral("SELECT MONTO FROM MONTOS WHERE CODIGO = 2")).toDouble(),
              0.3001);
    // Five rows were inserted and row 1 was deleted.
    EXPECT_EQ(count("MONTOS"), 4);

    // A Float for a money column is rounded; an amount beyond a money column is refused.
    ClientDataSet flotante;
    // The layout is built by hand to give MONTO the type Float; a load would make it Currency.
    flotante.addFieldDef({QStringLiteral("CODIGO"), FieldType::Integer});
    flotante.addFieldDef({QStringLiteral("MONTO"), FieldType::Float});
    flotante.createDataSet();
    flotante.append();
    flotante.field(QStringLiteral("CODIGO")).setAsInteger(6);
    flotante.field(QStringLiteral("MONTO")).setAsFloat(0.1 + 0.2);
    flotante.post();
    ASSERT_EQ(guarda(flotante).errorCount, 0);
    // The double sum 0.30000000000000004 was sent; only the double 0.3 passes this exact
    // comparison, so the rounding took place before the write.
    EXPECT_EQ(sqlScalar(db(), QStringLiteral("SELECT MONTO FROM MONTOS WHERE CODIGO = 6")).toDouble(), 0.3);
    // This data set was saved but not reconciled, so its five inserts are still pending. The fresh
    // load replaces them, and the next delta holds row 7 alone.
    lee(ds);
    ds.append();
    ds.field(QStringLiteral("CODIGO")).setAsInteger(7);
    // One ten-thousandth more than the largest amount taken above, so the two rows together pin
    // the limit from both sides.
    ds.field(QStringLiteral("MONTO")).setAsCurrency(Currency::fromRaw((qint64(1) << 51) + 1));
    ds.post();
    const DeltaResult result = guarda(ds);
    EXPECT_EQ(result.errorCount, 1);
    const PacketContent reconcile = DataPacket::decode(result.reconcile);
    ASSERT_EQ(reconcile.messages.size(), 1u);
    EXPECT_EQ(reconcile.messages[0],
              QStringLiteral("Arithmetic overflow error converting numeric to data type money."));
    // The four rows left earlier and row 6; the refused row 7 is not among them.
    EXPECT_EQ(count("MONTOS"), 5);
}

// These checks refuse a single row with its own message and let the rest of the delta through,
// unlike a bad column list, which refuses the whole.
TEST_P(DataSetOperationsTest, requiredValuesAndLengthsAreCheckedPerRow)
{
    ClientDataSet ds;
    // The sizes are made larger than needed so that the client accepts a code that the table does
    // not: LARGO_DE_MAS has 12 characters, and TB_CODIGO takes 6.
    ds.addFieldDef({QStringLiteral("TB_CODIGO"), FieldType::String, 20});
    ds.addFieldDef({QStringLiteral("TB_ELEMENT"), FieldType::String, 60});
    ds.createDataSet();
    appendRow(ds, "LARGO_DE_MAS", QStringLiteral("Código largo"));
    // Only the code is set, so TB_ELEMENT goes out as null and meets the rule that it is required.
    ds.append();
    ds.field(QStringLiteral("TB_CODIGO")).setAsString(QStringLiteral("N"));
    ds.post();
    appendRow(ds, "OK", QStringLiteral("Bien"));
    const DeltaResult result = save(ds, "EDOCIVIL");
    EXPECT_EQ(result.errorCount, 2);
    const PacketContent reconcile = DataPacket::decode(result.reconcile);
    ASSERT_EQ(reconcile.messages.size(), 2u);
    EXPECT_EQ(reconcile.messages[0], QStringLiteral("String or binary data would be truncated."));
    EXPECT_EQ(
        reconcile.messages[1],
        QStringLiteral("Cannot insert the value NULL into column 'TB_ELEMENT', table 'PRUEBA.dbo.EDOCIVIL'; "
                       "column does not allow nulls. INSERT fails."));
    EXPECT_EQ(element("EDOCIVIL", "OK"), QStringLiteral("Bien"));
    // Of the three new rows only OK is stored, next to the five that were there.
    EXPECT_EQ(count("EDOCIVIL"), 6);
}

// A delta whose layout does not fit the table says nothing about a single row, so it ends in an
// exception and not in a reconcile packet, and no row of it is written.
TEST_P(DataSetOperationsTest, aDeltaOverUnknownColumnsIsRefusedWhole)
{
    ClientDataSet ds;
    ds.addFieldDef({QStringLiteral("TB_CODIGO"), FieldType::String, 6});
    ds.addFieldDef({QStringLiteral("TB_ELEMENT"), FieldType::String, 30});
    // The name of this field starts like a real column but is not one. Names cannot be bound as
    // values are, so a name has to match the table's definition before it may enter a statement.
    ds.addFieldDef({QStringLiteral("TB_ELEMENT; DROP TABLE EDOCIVIL"), FieldType::String, 30});
    ds.createDataSet();
    appendRow(ds, "OK", QStringLiteral("Bien"));
    EXPECT_THROW(save(ds, "EDOCIVIL"), Error);
    EXPECT_EQ(count("EDOCIVIL"), 5);

    ClientDataSet sinLlave;
    // Without the key column there is no way to tell which row a change belongs to, so the layout
    // is refused even for an insert.
    sinLlave.addFieldDef({QStringLiteral("TB_ELEMENT"), FieldType::String, 30});
    sinLlave.createDataSet();
    sinLlave.append();
    sinLlave.field(QStringLiteral("TB_ELEMENT")).setAsString(QStringLiteral("Sin código"));
    sinLlave.post();
    EXPECT_THROW(save(sinLlave, "EDOCIVIL"), Error);

    ClientDataSet join;
    // The result of a join can be read and edited in the client, but saving it is refused although
    // the edited field is a plain number.
    join.setData(read("PRIORIDAD_TIPOS"));
    join.first();
    join.edit();
    join.field(QStringLiteral("TB_PRIORID")).setAsInteger(9);
    join.post();
    EXPECT_THROW(save(join, "PRIORIDAD_TIPOS"), Error);

    // A well-formed packet of the wrong kind is refused like bytes that are no packet at all: a
    // table read is data, not a delta.
    EXPECT_THROW(DataSetOperations::decodeDelta(read("EDOCIVIL")), Error);
    EXPECT_THROW(DataSetOperations::decodeDelta(QByteArrayLiteral("no es un paquete")), Error);
    EXPECT_EQ(count("EDOCIVIL"), 5);
}

// One text goes through an insert and the other through an update, so both kinds of statement must
// pass values as data and never as part of the SQL.
TEST_P(DataSetOperationsTest, sqlTextInValuesIsStoredVerbatim)
{
    const QString hostile = QStringLiteral("x'); DROP TABLE EDOCIVIL;--");
    ClientDataSet ds;
    load(ds, "EDOCIVIL");
    appendRow(ds, "Q", hostile);
    editRow(ds, "S", "TB_TEXTO", QStringLiteral("' OR '1'='1"));
    EXPECT_EQ(save(ds, "EDOCIVIL").errorCount, 0);
    // The text must come back character for character, without doubled or lost quotes.
    EXPECT_EQ(element("EDOCIVIL", "Q"), hostile);
    // Five rows and the new one; the count also shows that the table still exists.
    EXPECT_EQ(count("EDOCIVIL"), 6);
    EXPECT_EQ(
        sqlScalar(db(), QStringLiteral("SELECT TB_TEXTO FROM EDOCIVIL WHERE TB_CODIGO = 'S'")).toString(),
        QStringLiteral("' OR '1'='1"));
}

// The statements that an apply keeps prepared on the connection follow the table when it is made
// anew with other rules, and a database failure that is no row's refusal reads as Qt Sql words it
// and leaves nothing of the delta written.
TEST_P(DataSetOperationsTest, keptStatementsFollowTheSchemaAndAFailureWritesNothing)
{
    // Besides the kept statements, the checks below use SQLite's GROUP_CONCAT and its typing of an
    // integer primary key.
    if (GetParam() != AppserverBackend::Sqlite) {
        GTEST_SKIP() << "the statements are kept on SQLite connections";
    }
    TableCatalog propio;
    propio.add(tablaDef("GUARDADA",
                        {columna("TB_CODIGO", FieldType::String, 6, true),
                         columna("TB_ELEMENT", FieldType::String, 30, true)},
                        {QStringLiteral("TB_CODIGO")}));
    // The catalogue calls TB_CODIGO a string while the table made below has an integer key. A text
    // therefore passes the server's own checks and only the database turns it down.
    propio.add(tablaDef("NUMERADA",
                        {columna("TB_CODIGO", FieldType::String, 6, true),
                         columna("TB_ELEMENT", FieldType::String, 30, true)},
                        {QStringLiteral("TB_CODIGO")}));
    // Builds a delta of inserts over the same two columns each time, so repeated calls for one
    // table can meet the statements that an earlier call left prepared.
    const auto aplica = [&](const char *tabla,
                            const std::vector<std::pair<const char *, const char *>> &filas) {
        ClientDataSet ds;
        ds.addFieldDef({QStringLiteral("TB_CODIGO"), FieldType::String, 6});
        ds.addFieldDef({QStringLiteral("TB_ELEMENT"), FieldType::String, 30});
        ds.createDataSet();
        for (const auto &[codigo, elemento] : filas) {
            appendRow(ds, codigo, QString::fromUtf8(elemento));
        }
        DeltaOptions options;
        options.database = QStringLiteral("PRUEBA");
        return DataSetOperations::applyDelta(db(), propio, propio.table(QString::fromLatin1(tabla)),
                                             DataSetOperations::decodeDelta(ds.delta()), options);
    };
    const auto mensajes = [](const DeltaResult &r) {
        QStringList textos;
        for (const QString &m : DataPacket::decode(r.reconcile).messages) {
            textos.append(m);
        }
        return textos;
    };

    sqlExec(db(), QStringLiteral("CREATE TABLE GUARDADA (TB_CODIGO VARCHAR(6) NOT NULL PRIMARY KEY, "
                                 "TB_ELEMENT VARCHAR(30) NOT NULL)"));
    // This run goes through a table without a check, so the text Prohibido is still accepted.
    EXPECT_EQ(aplica("GUARDADA", {{"A1", "Año uno"}, {"A2", "Prohibido"}}).errorCount, 0);
    // The same statements, the table made anew with a check and without the rows.
    sqlExec(db(), QStringLiteral("DROP TABLE GUARDADA"));
    sqlExec(db(), QStringLiteral("CREATE TABLE GUARDADA (TB_CODIGO VARCHAR(6) NOT NULL PRIMARY KEY, "
                                 "TB_ELEMENT VARCHAR(30) NOT NULL CHECK (TB_ELEMENT <> 'Prohibido'))"));
    // A1 is taken, A2 breaks the new check and the second A1 repeats the first. Statements that
    // still followed the old table would not report the check.
    const DeltaResult conCheck =
        aplica("GUARDADA", {{"A1", "Año uno"}, {"A2", "Prohibido"}, {"A1", "Otra vez"}});
    EXPECT_EQ(conCheck.errorCount, 2);
    EXPECT_EQ(
        mensajes(conCheck),
        QStringList({QStringLiteral("The INSERT statement conflicted with the CHECK constraint. The "
                                    "conflict occurred in database \"PRUEBA\", table \"dbo.GUARDADA\"."),
                     QStringLiteral("Violation of PRIMARY KEY constraint 'PK_GUARDADA'. Cannot insert "
                                    "duplicate key in object 'dbo.GUARDADA'. The duplicate key value is "
                                    "(A1).")}));
    EXPECT_EQ(
        sqlScalar(db(), QStringLiteral("SELECT GROUP_CONCAT(TB_CODIGO || '=' || TB_ELEMENT) FROM GUARDADA"))
            .toString(),
        QString::fromUtf8("A1=Año uno"));

    // A text where the database keeps only integers fails the statement itself: the apply stops,
    // says what Qt Sql would have said, and the row before it is not kept.
    sqlExec(db(),
            QStringLiteral("CREATE TABLE NUMERADA (TB_CODIGO INTEGER PRIMARY KEY, TB_ELEMENT VARCHAR(30) "
                           "NOT NULL)"));
    // The same insert is run through Qt Sql directly to obtain the wording to expect, so the test
    // does not depend on the exact text of the driver.
    QSqlQuery qt(db());
    ASSERT_TRUE(qt.prepare(QStringLiteral("INSERT INTO NUMERADA (TB_CODIGO, TB_ELEMENT) VALUES (?, ?)")));
    qt.bindValue(0, QStringLiteral("X1"));
    qt.bindValue(1, QStringLiteral("Texto"));
    ASSERT_FALSE(qt.exec());
    const QString esperado = QStringLiteral("Error en la base de datos: %1").arg(qt.lastError().text());
    // Releases the failed statement, so that it is not left active on the connection that the
    // applies below use.
    qt.finish();
    // The second pass meets what the first failure left on the connection and has to end in the
    // same way.
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        // A try block instead of EXPECT_THROW, because the message is compared too; the failure
        // line is reached only if nothing was thrown.
        try {
            aplica("NUMERADA", {{"7", "Siete"}, {"X1", "Texto"}});
            ADD_FAILURE() << "the apply went through";
        } catch (const StorageError &e) {
            EXPECT_EQ(e.message(), esperado);
        }
        // The row with 7 is valid and comes before the failing one. It must be gone, which sets
        // this case apart from a refused row, where the others are kept.
        EXPECT_EQ(count("NUMERADA"), 0);
    }
    // The connection is left as it was: the next apply writes.
    EXPECT_EQ(aplica("NUMERADA", {{"7", "Siete"}}).errorCount, 0);
    EXPECT_EQ(count("NUMERADA"), 1);
}

// Each literal becomes a question mark and its value goes into the list in the same order. Column
// names come out as the catalogue spells them, so tb_activo turns into TB_ACTIVO, and parentheses
// fix the grouping so that the text can be joined to other conditions. A filter of blanks gives no
// condition at all.
TEST(SqlFilter, turnsTheGrammarIntoBoundParenthesisedConditions)
{
    const TableDef &table = TablasModule::catalogo().table(QStringLiteral("NIVEL1"));
    const struct
    {
        const char *filter;
        const char *sql;
        QVariantList values;
    } cases[] = {
        {"TB_CODIGO = 'ADM'", "((TB_CODIGO = ?))", {QStringLiteral("ADM")}},
        {"tb_activo='S' and not (TB_NUMERO > 2.5 or TB_NUMERO is null)",
         "((TB_ACTIVO = ?) AND (NOT ((TB_NUMERO > ?) OR (TB_NUMERO IS NULL))))",
         {QStringLiteral("S"), 2.5}},
        {"UPPER(TB_ELEMENT) LIKE 'VEN%'", "((UPPER(TB_ELEMENT) LIKE ?))", {QStringLiteral("VEN%")}},
        {"TB_CODIGO NOT IN ('A', 'B''C')",
         "((TB_CODIGO NOT IN (?, ?)))",
         {QStringLiteral("A"), QStringLiteral("B'C")}},
        {"5 <= US_CODIGO", "((? <= US_CODIGO))", {qlonglong(5)}},
        {"   ", "", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.filter);
        const SqlCondition condition =
            SqlFilter::parse(QString::fromUtf8(c.filter), table, QStringLiteral("op"));
        EXPECT_EQ(condition.sql, QString::fromLatin1(c.sql));
        // Types count as well as values: 2.5 is bound as a double, 5 as a long integer, and the
        // doubled quote in B''C as a single one.
        EXPECT_EQ(condition.values, c.values);
    }
}

// The list covers second statements, comments, comparisons without a column, unknown columns,
// subqueries, other functions, a text for a number column, unclosed or double-quoted texts, a
// column alone, a pattern that is no literal, and very deep nesting.
TEST(SqlFilter, refusesAnythingOutsideTheGrammar)
{
    const TableDef &table = TablasModule::catalogo().table(QStringLiteral("NIVEL1"));
    const char *refused[] = {
        "1=1; DROP TABLE NIVEL1",
        "TB_CODIGO = 'A'; DROP TABLE NIVEL1",
        "TB_CODIGO = 'A' OR 1=1",
        "TB_CODIGO = 'A' -- comentario",
        "TB_CODIGO = 'A' /* x */",
        "NOEXISTE = 1",
        "TB_CODIGO = (SELECT TB_CODIGO FROM NIVEL1)",
        "LOWER(TB_CODIGO) = 'a'",
        "US_CODIGO = 'uno'",
        "TB_CODIGO = 'sin cerrar",
        "TB_CODIGO = \"A\"",
        "TB_CODIGO",
        "TB_CODIGO LIKE TB_ELEMENT",
        "(((((((((((((((((((((((((((((((((((TB_CODIGO = 'A')))))))))))))))))))))))))))))))))))",
    };
    for (const char *filter : refused) {
        SCOPED_TRACE(filter);
        // The error must name the operation that was passed in, so that a refused filter can be
        // traced to the request that sent it.
        try {
            SqlFilter::parse(QString::fromUtf8(filter), table, QStringLiteral("tablas/GetTabla"));
            ADD_FAILURE() << "accepted";
        } catch (const Error &error) {
            EXPECT_TRUE(error.message().contains(QStringLiteral("tablas/GetTabla")))
                << error.message().toStdString();
        }
    }
    EXPECT_THROW(SqlFilter::parse(QString(SqlFilter::kMaxLength + 1, u' ') + QStringLiteral("x"), table,
                                  QStringLiteral("op")),
                 Error);
}

TEST_P(DataSetOperationsTest, readsWithAFilterAndServerConditions)
{
    ClientDataSet ds;
    ds.setData(read("NIVEL1", QStringLiteral("TB_ACTIVO = 'S' AND TB_CODIGO IN ('ADM', 'ALM', 'VTAS')")));
    EXPECT_EQ(ds.recordCount(), 2);
    // A list of a big selection, well past 4 000 characters, reads too.
    QStringList codigos{QStringLiteral("'ADM'")};
    // Gives 1500 codes from X0000 to X1499, each nine characters long with its quotes and
    // separator, so the list has about 13 500 characters.
    for (int i = 0; i < 1500; ++i) {
        codigos << QStringLiteral("'X%1'").arg(i, 4, 10, QLatin1Char('0'));
    }
    const QString larga = QStringLiteral("TB_CODIGO IN (%1)").arg(codigos.join(QStringLiteral(", ")));
    ASSERT_GT(larga.size(), 10000);
    ds.setData(read("NIVEL1", larga));
    // None of the generated codes exists, so only ADM is found.
    EXPECT_EQ(ds.recordCount(), 1);
    // The doubled quotes keep all of this inside one text, x' OR '1'='1, which matches no row.
    // Read as a condition it would match every one.
    ds.setData(read("NIVEL1", QStringLiteral("TB_ELEMENT = 'x'' OR ''1''=''1'")));
    EXPECT_EQ(ds.recordCount(), 0);
    EXPECT_THROW(read("NIVEL1", QStringLiteral("1=1; DROP TABLE NIVEL1")), Error);
    EXPECT_EQ(count("NIVEL1"), 4);

    TableRead r;
    // These are column and value pairs set by the server, apart from the client's filter text.
    r.equals.emplace_back(QStringLiteral("TB_ENTIDAD"), QStringLiteral("JAL"));
    ds.setData(DataSetOperations::readTable(db(), def("MUNICIPIO"), r));
    EXPECT_EQ(ds.recordCount(), 2);
    // The first pair is still in the request, so one unknown column is enough to refuse a read
    // whose other condition is valid.
    r.equals.emplace_back(QStringLiteral("NO_EXISTE"), 1);
    EXPECT_THROW(DataSetOperations::readTable(db(), def("MUNICIPIO"), r), Error);
}

// A value that the server sets in a row it takes (a stamp, as a handler writes it into the delta)
// comes back with the answer, only then, and the client writes it into its row: the next change of
// the same row starts from what was stored and is taken, while a client still holding the old row
// is refused. A field that the row's edits did not touch keeps its null through both saves.
TEST_P(DataSetOperationsTest, theValuesTheServerSetComeBackAndTheClientTakesThem)
{
    // Sets the null that the last checks look for. It is done before either data set is loaded, so
    // both hold the row with it.
    sqlExec(db(), QStringLiteral("UPDATE EDOCIVIL SET TB_TEXTO = NULL WHERE TB_CODIGO = 'C'"));
    ClientDataSet ds;
    load(ds, "EDOCIVIL");
    // Read now and left alone through both saves, so that it stands for a client whose copy of the
    // row has become old.
    ClientDataSet otro;
    load(otro, "EDOCIVIL");
    DeltaOptions options;
    options.database = QStringLiteral("PRUEBA");
    // Plays the part of a server handler: it decodes the delta, writes a stamp into TB_INGLES of
    // the modified rows and applies the altered delta. The client does not know the stamp until
    // the answer brings it.
    const auto grabaConSello = [&](ClientDataSet &cliente, const QString &sello) {
        PacketContent delta = DataSetOperations::decodeDelta(cliente.delta());
        const int ingles =
            int(std::find_if(delta.fields.begin(), delta.fields.end(),
                             [](const FieldDef &f) { return f.name == QLatin1String("TB_INGLES"); }) -
                delta.fields.begin());
        for (ColumnStore::Slot slot = 0; slot < delta.rows.slotCount(); ++slot) {
            if (delta.status[slot] == DeltaStatus::Modified) {
                // The bytes need a variable of their own because the string view only points at
                // them; a temporary would be gone before the call.
                const QByteArray utf8 = sello.toUtf8();
                delta.rows.setBytes(ingles, slot,
                                    std::string_view(utf8.constData(), std::size_t(utf8.size())));
                // The flags lie in one flat list, row after row, so with 5 fields the flag for
                // slot 2 and field 3 is at 13. It has to be cleared, or the column would still
                // count as untouched by this change although a new value was written.
                delta.unchanged[std::size_t(slot) * delta.fields.size() + std::size_t(ingles)] = false;
            }
        }
        return DataSetOperations::applyDelta(db(), TablasModule::catalogo(), def("EDOCIVIL"), delta, options);
    };
    const auto ingles = [&] {
        return sqlScalar(db(), QStringLiteral("SELECT TB_INGLES FROM EDOCIVIL WHERE TB_CODIGO = 'C'"))
            .toString();
    };

    // Without a value of the server's own the answer is the plain reconcile packet.
    editRow(ds, "C", "TB_ELEMENT", QStringLiteral("Casado(a)"));
    DeltaResult result = save(ds, "EDOCIVIL");
    EXPECT_TRUE(result.serverValues.isEmpty());
    // With no server values the packet passes through byte for byte, so an ordinary save gets the
    // answer it always had.
    EXPECT_EQ(DataPacket::withServerValues(result.reconcile, result.serverValues), result.reconcile);
    ASSERT_TRUE(ds.reconcile(result.reconcile));

    editRow(ds, "C", "TB_ELEMENT", QStringLiteral("Casado"));
    result = grabaConSello(ds, QStringLiteral("sello 1"));
    ASSERT_EQ(result.errorCount, 0);
    ASSERT_FALSE(result.serverValues.isEmpty());
    const PacketContent valores = DataPacket::decode(result.serverValues);
    // Only the column that the server set comes back; TB_ELEMENT was changed by the client, which
    // knows its value already.
    ASSERT_EQ(valores.fields.size(), 1u);
    EXPECT_EQ(valores.fields[0].name, QStringLiteral("TB_INGLES"));
    // The values travel inside the reconcile packet, so the client takes both in a single call.
    const QByteArray respuesta = DataPacket::withServerValues(result.reconcile, result.serverValues);
    EXPECT_EQ(DataPacket::decode(respuesta).serverValues, result.serverValues);
    ASSERT_TRUE(ds.reconcile(respuesta));
    // The client's row now shows the stamp without a new read, and the next check shows that
    // taking it did not count as a change of its own.
    EXPECT_EQ(ds.field(QStringLiteral("TB_INGLES")).asString(), QStringLiteral("sello 1"));
    EXPECT_EQ(ds.changeCount(), 0);
    EXPECT_EQ(ingles(), QStringLiteral("sello 1"));

    // The row's old values now include the stamp of the first save. Had the client not taken it,
    // this save would be refused as a row changed by another user.
    editRow(ds, "C", "TB_ELEMENT", QStringLiteral("Casado(a) civil"));
    result = grabaConSello(ds, QStringLiteral("sello 2"));
    EXPECT_EQ(result.errorCount, 0);
    ASSERT_TRUE(ds.reconcile(DataPacket::withServerValues(result.reconcile, result.serverValues)));
    EXPECT_EQ(element("EDOCIVIL", "C"), QStringLiteral("Casado(a) civil"));
    EXPECT_EQ(ingles(), QStringLiteral("sello 2"));
    // Null on the client and in the table alike: a column that no edit touched must not turn into
    // an empty text on its way through two saves.
    EXPECT_TRUE(ds.field(QStringLiteral("TB_TEXTO")).isNull());
    EXPECT_TRUE(
        sqlScalar(db(), QStringLiteral("SELECT TB_TEXTO FROM EDOCIVIL WHERE TB_CODIGO = 'C'")).isNull());

    // The other client read the row before both saves: its change is refused as before.
    editRow(otro, "C", "TB_ELEMENT", QStringLiteral("Otro"));
    result = save(otro, "EDOCIVIL");
    EXPECT_EQ(result.errorCount, 1);
    const PacketContent rechazo = DataPacket::decode(result.reconcile);
    ASSERT_EQ(rechazo.messages.size(), 1u);
    EXPECT_EQ(rechazo.messages[0], DataSetOperations::mensajeRegistroCambiado());
    // A refused row was not stored, so there are no values to send back for it.
    EXPECT_TRUE(result.serverValues.isEmpty());
    EXPECT_EQ(element("EDOCIVIL", "C"), QStringLiteral("Casado(a) civil"));
}

// Runs each TEST_P once per backend, with the backend's name in the test name. The two SqlFilter
// tests are plain TESTs and run once.
INSTANTIATE_TEST_SUITE_P(Backends, DataSetOperationsTest,
                         ::testing::Values(AppserverBackend::Sqlite, AppserverBackend::Postgres),
                         appserverBackendName);

} // namespace cardo
