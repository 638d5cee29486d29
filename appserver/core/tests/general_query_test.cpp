/*
 * Checks the read-only free query from its text to its packet: GeneralQuery::verifica accepts or
 * refuses the text, GeneralQuery::ejecuta runs it on the company's read-only connection, and the
 * rows come back as a data packet that is decoded and compared. The first tests need no database
 * and exercise DataPacketWriter and the text check alone. The rest share a fixture that builds the
 * company PRUEBA with a five-row table DATO, once for SQLite and once for PostgreSQL; tests that
 * hold for one backend skip the other. Writes go through the read-write connection, queries under
 * test through the read-only one, and a reference built on DataPacketWriter gives the bytes to
 * compare against.
 */
#include "appserver/core/data_packet_writer.h"
#include "appserver/core/general_query.h"
#include "appserver/core/request_context.h"
#include "appserver/core/server_storage.h"
#include "appserver/tests/appserver_backend_support.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/storage_error.h"
#include "appserver/tests/appserver_module_support.h"
#include "foundation/data_packet.h"
#include "foundation/error.h"
#include "foundation/field_type.h"

#include <QLocale>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace cardo {

// One accepted row sits at the top of the integer ranges and the refused ones step just outside a
// range or bring the wrong type. Refusal is by Error and must leave the packet as it was.
TEST(DataPacketWriter, refusesValuesThatDoNotFitTheirField)
{
    DataPacketWriter writer({{QStringLiteral("S"), FieldType::SmallInt},
                             {QStringLiteral("W"), FieldType::Word},
                             {QStringLiteral("F"), FieldType::DateTime}});
    // 32767 and 65535 are the largest values that a signed and an unsigned 16-bit field hold, so
    // 32768 below is the first SmallInt past the edge.
    writer.addRow({32767, 65535, 45000.5});
    const struct
    {
        // Each refused row has one bad cell and two good ones, so a throw can be put down to that
        // cell. A new case should keep to this, or one refusal could hide that another no longer
        // happens.
        QVariant s, w, f;
    } refused[] = {
        {32768, 0, 0.0},
        {0, -1, 0.0},
        {0, 0, std::numeric_limits<double>::infinity()},
        {0, 0, DateTime::kMaxDays + 1},
        {QStringLiteral("x"), 0, 0.0},
    };
    for (const auto &r : refused) {
        EXPECT_THROW(writer.addRow({r.s, r.w, r.f}), Error);
    }
    // After five refusals the count is still 1, and the packet read back still carries the first
    // row's values, so a refused row affects neither the count nor the bytes.
    EXPECT_EQ(writer.rowCount(), 1);
    const AppserverTestPacket packet = appserverTestReadPacket(writer.packet());
    EXPECT_EQ(packet.value(0, "W").toInt(), 65535);
    EXPECT_EQ(packet.value(0, "F").toDouble(), 45000.5);
    // Column names are compared without regard to case: "A" and "a" are duplicates. The
    // constructor reports them with std::logic_error, while a value that does not fit throws
    // Error.
    EXPECT_THROW(DataPacketWriter(
                     {{QStringLiteral("A"), FieldType::Integer}, {QStringLiteral("a"), FieldType::Integer}}),
                 std::logic_error);
}

// Round trip: what DataPacketWriter encodes, DataPacket::decode must give back, with the field
// definitions, key columns, nulls and values of seven different types.
TEST(DataPacketWriter, writesPacketsThatTheDataSetCodecReadsBack)
{
    // The field list is later compared whole with the decoded one, so the sizes and flags given
    // here are checked too. The trailing {0} names the key by column index, here N.
    DataPacketWriter writer({{QStringLiteral("N"), FieldType::Integer, 0, true},
                             {QStringLiteral("L"), FieldType::LargeInt},
                             {QStringLiteral("F"), FieldType::Float},
                             {QStringLiteral("D"), FieldType::Date},
                             {QStringLiteral("B"), FieldType::Boolean},
                             {QStringLiteral("T"), FieldType::String, 20, false, true},
                             {QStringLiteral("X"), FieldType::Blob}},
                            {0});
    // The values are picked to show truncation: 1 << 40 does not fit 32 bits, "ñ" takes two bytes
    // in UTF-8, and the blob begins with a zero byte, which is why its length is passed
    // explicitly; without it the QByteArray would end at that zero and be empty.
    writer.addRow({7, qint64(1) << 40, 2.5, 45000.0, true, QString::fromUtf8("Peña"), QByteArray("\0\1", 2)});
    // A refused row leaves no trace.
    EXPECT_THROW(
        writer.addRow({8, 0, 0.0, std::numeric_limits<double>::infinity(), false, QString(), QByteArray()}),
        Error);
    // An invalid QVariant is written as null, and the key column N takes one as well.
    writer.addRow({QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()});
    const PacketContent content = DataPacket::decode(writer.packet());
    EXPECT_EQ(content.kind, PacketKind::Data);
    EXPECT_EQ(content.fields, writer.fields());
    EXPECT_EQ(content.keyFields, std::vector<int>({0}));
    // Two rows were accepted and one refused in between, so two slots are expected. This is an
    // ASSERT because the reads below index those slots.
    ASSERT_EQ(content.rows.slotCount(), 2u);
    // The accessors take the column first and the row second: int64At(1, 0) is L in the first row.
    EXPECT_EQ(content.rows.int32At(0, 0), 7);
    EXPECT_EQ(content.rows.int64At(1, 0), qint64(1) << 40);
    EXPECT_EQ(content.rows.doubleAt(2, 0), 2.5);
    EXPECT_EQ(content.rows.doubleAt(3, 0), 45000.0);
    EXPECT_TRUE(content.rows.boolAt(4, 0));
    EXPECT_EQ(QString::fromUtf8(content.rows.bytesAt(5, 0)), QString::fromUtf8("Peña"));
    EXPECT_EQ(content.rows.bytesAt(6, 0), std::string_view("\0\1", 2));
    // The first row has no nulls and the second nothing else, so a null mark shifted by a row or a
    // column would fail here.
    for (int c = 0; c < 7; ++c) {
        EXPECT_FALSE(content.rows.isNull(c, 0));
        EXPECT_TRUE(content.rows.isNull(c, 1));
    }
}

// Runs the text check alone, without a connection. A case with a refusal must throw an Error whose
// message contains that fragment; a case with nullptr must not throw.
TEST(GeneralQueryText, acceptsOneSelectAndRefusesEverythingElse)
{
    // The accepted cases hide semicolons and keywords where they are plain text: in 'a;b'';DROP
    // TABLE X' the doubled quote is an escaped quote, so the whole is one literal. One closing
    // semicolon is allowed, but "SELECT 1;;" already counts as more than one statement. REPLACE
    // passes as a function inside a SELECT and is refused as the opening word, with the general
    // message instead of one naming the instruction.
    const struct
    {
        const char *sql;
        const char *refusal; // nullptr: accepted
    } cases[] = {
        {"SELECT 1", nullptr},
        {"  select * from PROCESO ;  -- fin", nullptr},
        {"WITH x AS (SELECT 1 AS a) SELECT a FROM x", nullptr},
        {"SELECT 'a;b'';DROP TABLE X' AS t", nullptr},
        {"SELECT \"x;y\", [z;w], `v;u` FROM t /* ; DROP */", nullptr},
        {"SELECT replace('a', 'b', 'c'), 'DELETE' AS \"UPDATE\"", nullptr},
        {"", "La consulta está vacía"},
        {"  -- nada\n /* nada */ ;", "La consulta está vacía"},
        {"SELECT 1; DROP TABLE PROCESO", "sólo acepta una sentencia; el texto trae más de una"},
        {"SELECT 1; SELECT 2", "sólo acepta una sentencia; el texto trae más de una"},
        {"SELECT 1;;", "sólo acepta una sentencia"},
        {"DROP TABLE PROCESO", "no acepta la instrucción DROP"},
        {"ATTACH DATABASE '/tmp/x.db' AS otra", "no acepta la instrucción ATTACH"},
        {"pragma writable_schema = 1", "no acepta la instrucción PRAGMA"},
        {"WITH x AS (SELECT 1) DELETE FROM PROCESO", "no acepta la instrucción DELETE"},
        {"SELECT load_extension('/tmp/x.so')", "no acepta la instrucción LOAD_EXTENSION"},
        {"VALUES (1)", "sólo acepta una sentencia SELECT"},
        {"REPLACE INTO FOLIO VALUES ('A', 1)", "sólo acepta una sentencia SELECT"},
        {"(SELECT 1)", "sólo acepta una sentencia SELECT"},
        {"SELECT 'sin cerrar", "sin cerrar"},
        {"SELECT \"sin cerrar", "sin cerrar"},
        {"SELECT 1 /* sin cerrar", "sin cerrar"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sql);
        if (!c.refusal) {
            EXPECT_NO_THROW(GeneralQuery::verifica(QString::fromUtf8(c.sql)));
            continue;
        }
        // EXPECT_THROW would be content with any Error, even one raised for another reason, so the
        // exception is caught and its message examined. ADD_FAILURE records the failure when
        // nothing is thrown.
        try {
            GeneralQuery::verifica(QString::fromUtf8(c.sql));
            ADD_FAILURE() << "accepted";
        } catch (const Error &error) {
            EXPECT_TRUE(error.message().contains(QString::fromUtf8(c.refusal)))
                << error.message().toStdString();
        }
    }
}

// A company database with a table of a few rows, read through the read-only connection.
class GeneralQueryRunTest : public ::testing::TestWithParam<AppserverBackend>
{
protected:
    // Runs before each test, so every test starts from the same five rows and may add tables of
    // its own.
    void SetUp() override
    {
        // Comes before open(), so that a backend that cannot be reached is skipped instead of
        // failing while it is opened.
        APPSERVER_SKIP_UNAVAILABLE(backend);
        storage.open();
        appserverTestCreaEmpresa(storage, QStringLiteral("PRUEBA"), QStringLiteral("Prueba"));
        const QSqlDatabase db = storage.empresa(QStringLiteral("PRUEBA"));
        sqlExec(db,
                QStringLiteral("CREATE TABLE DATO (ID INTEGER PRIMARY KEY, NOMBRE VARCHAR(30), MONTO REAL)"));
        // MONTO runs 1.5, 3, 4.5, 6, 7.5, which adds up to the 22.5 checked later. Each NOMBRE is
        // 10 characters long, "Nombre ñ 1", though more bytes in UTF-8; the column size expected
        // below depends on that length.
        for (int i = 1; i <= 5; ++i) {
            sqlExec(db, QStringLiteral("INSERT INTO DATO VALUES (?, ?, ?)"),
                    {i, QString::fromUtf8("Nombre ñ %1").arg(i), i * 1.5});
        }
    }

    // The text for this backend: SQLite's, or PostgreSQL's where it spells the same otherwise.
    const char *on(const char *sqlite, const char *postgres) const
    {
        // A null PostgreSQL text means that both backends take the same one, as with on("SELECT *
        // FROM NO_EXISTE", nullptr).
        return GetParam() == AppserverBackend::Postgres && postgres ? postgres : sqlite;
    }

    // Runs the text as a free query on the read-only connection of PRUEBA and gives back the
    // encoded packet. The limits are the defaults of Limites unless a test passes its own; errors
    // reach the caller.
    QByteArray run(const char *sql, GeneralQuery::Limites limites = {})
    {
        return GeneralQuery::ejecuta(storage.empresaSoloLectura(QStringLiteral("PRUEBA")),
                                     QString::fromUtf8(sql), limites);
    }

    // Expects run() to throw an Error and gives back its message. If the query runs after all, the
    // failure is recorded with the SQL and the empty string returned makes the caller's comparison
    // with a message fail as well. Exceptions of other types are not caught here.
    QString refusal(const char *sql, GeneralQuery::Limites limites = {})
    {
        try {
            run(sql, limites);
        } catch (const Error &error) {
            return error.message();
        }
        ADD_FAILURE() << "ran: " << sql;
        return {};
    }

    // Counts through the read-write connection, so the check that nothing was written does not
    // rely on the connection under test.
    int filas()
    {
        return sqlScalar(storage.empresa(QStringLiteral("PRUEBA")),
                         QStringLiteral("SELECT COUNT(*) FROM DATO"))
            .toInt();
    }

    // The order of these three members matters: they are initialised from top to bottom, backend
    // takes the clock, and storage refers into backend. Destruction runs the other way round, so
    // the clock outlives the backend that uses it.
    AppserverTestClock clock;
    AppserverBackendStorage backend{GetParam(), clock.clock()};
    ServerStorage &storage = backend.storage();
};

// The same query is checked by backend, because the column types come from different places:
// PostgreSQL declares them, while for SQLite they follow from the values of each column.
TEST_P(GeneralQueryRunTest, answersTheRowsWithTypesFromTheValues)
{
    if (GetParam() == AppserverBackend::Postgres) {
        // PostgreSQL declares each column's type; its folded names come back in upper case.
        const AppserverTestPacket packet = appserverTestReadPacket(
            run("SELECT ID, NOMBRE, MONTO, NULL AS NADA, '\\x00ff'::bytea AS B, 3000000000 AS G, 1 AS id2, "
                "2 AS ID2 FROM DATO ORDER BY ID"));
        // The unquoted id2 is folded, so both aliases become ID2 and the second takes the suffix
        // _2 to keep the names distinct.
        EXPECT_EQ(packet.names, QStringList({"ID", "NOMBRE", "MONTO", "NADA", "B", "G", "ID2", "ID2_2"}));
        ASSERT_EQ(packet.rows.size(), 5);
        EXPECT_EQ(packet.types.at(0), int(FieldType::Integer));
        EXPECT_EQ(packet.types.at(2), int(FieldType::Float));
        EXPECT_EQ(packet.types.at(4), int(FieldType::Blob));
        EXPECT_EQ(packet.types.at(5), int(FieldType::LargeInt));
        EXPECT_EQ(packet.value(0, "NOMBRE").toString(), QString::fromUtf8("Nombre ñ 1"));
        EXPECT_EQ(packet.value(1, "MONTO").toDouble(), 3.0);
        EXPECT_FALSE(packet.value(0, "NADA").isValid());
        EXPECT_EQ(packet.value(0, "B").toByteArray(), QByteArray("\x00\xff", 2));
        EXPECT_EQ(packet.value(0, "G").toLongLong(), 3000000000LL);
        return;
    }
    const AppserverTestPacket packet = appserverTestReadPacket(
        run("SELECT ID, NOMBRE, MONTO, NULL AS NADA, x'00ff' AS B, 3000000000 AS G, 1 AS id2, 2 AS ID2, "
            "CASE WHEN ID = 1 THEN 'uno' ELSE ID END AS MEZCLA FROM DATO ORDER BY ID"));
    // SQLite keeps the spelling id2, yet ID2 still counts as its duplicate, since field names are
    // compared without case, and comes out as ID2_2.
    EXPECT_EQ(packet.names,
              QStringList({"ID", "NOMBRE", "MONTO", "NADA", "B", "G", "id2", "ID2_2", "MEZCLA"}));
    // How the types follow from the values: ID holds 1 to 5, so Integer; 3000000000 exceeds
    // 2147483647, so LargeInt; NADA has no value to go by and falls back to text; MEZCLA mixes
    // 'uno' with integers and becomes text.
    EXPECT_EQ(packet.types,
              QList<int>({int(FieldType::Integer), int(FieldType::WideString), int(FieldType::Float),
                          int(FieldType::WideString), int(FieldType::Blob), int(FieldType::LargeInt),
                          int(FieldType::Integer), int(FieldType::Integer), int(FieldType::WideString)}));
    EXPECT_EQ(packet.sizes.at(1), 10); // the longest name
    ASSERT_EQ(packet.rows.size(), 5);
    EXPECT_EQ(packet.value(4, "ID").toInt(), 5);
    EXPECT_EQ(packet.value(0, "NOMBRE").toString(), QString::fromUtf8("Nombre ñ 1"));
    EXPECT_EQ(packet.value(1, "MONTO").toDouble(), 3.0);
    EXPECT_FALSE(packet.value(0, "NADA").isValid());
    EXPECT_EQ(packet.value(0, "B").toByteArray(), QByteArray("\x00\xff", 2));
    EXPECT_EQ(packet.value(0, "G").toLongLong(), 3000000000LL);
    EXPECT_EQ(packet.value(0, "MEZCLA").toString(), QStringLiteral("uno"));
    // The second row of MEZCLA was the integer 2; in a text column it arrives as "2".
    EXPECT_EQ(packet.value(1, "MEZCLA").toString(), QStringLiteral("2"));

    // Integers among numbers make a Float column, a blob among texts a blob column; a number that
    // is not finite has no place in a Float column, and is its text in a text column.
    const AppserverTestPacket mezclas = appserverTestReadPacket(
        run("SELECT CASE WHEN ID = 1 THEN 1.5 ELSE ID END AS N, CASE WHEN ID = 1 THEN x'00ff' ELSE 'ñ' END "
            "AS B, CASE WHEN ID = 1 THEN 9e999 ELSE 'texto' END AS T FROM DATO ORDER BY ID"));
    EXPECT_EQ(mezclas.types,
              QList<int>({int(FieldType::Float), int(FieldType::Blob), int(FieldType::WideString)}));
    ASSERT_EQ(mezclas.rows.size(), 5);
    EXPECT_EQ(mezclas.value(0, "N").toDouble(), 1.5);
    EXPECT_EQ(mezclas.value(1, "N").toDouble(), 2.0);
    EXPECT_EQ(mezclas.value(0, "B").toByteArray(), QByteArray("\x00\xff", 2));
    EXPECT_EQ(mezclas.value(1, "B").toByteArray(), QByteArray("ñ"));
    // SQLite reads 9e999 as infinity because it exceeds the range of a double. Beside 'texto' the
    // column is text, so the value can travel as "inf".
    EXPECT_EQ(mezclas.value(0, "T").toString(), QStringLiteral("inf"));
    // Here the other rows hold 2.5, the column is Float, and the same infinity is refused, with
    // the column's name in the message.
    EXPECT_EQ(refusal("SELECT CASE WHEN ID = 1 THEN 9e999 ELSE 2.5 END AS X FROM DATO"),
              QStringLiteral("El valor no cabe en el campo X del paquete de datos"));

    // A result without rows still carries its columns, so the client can show the headings.
    const AppserverTestPacket empty =
        appserverTestReadPacket(run("SELECT ID, NOMBRE FROM DATO WHERE ID < 0"));
    EXPECT_EQ(empty.names, QStringList({"ID", "NOMBRE"}));
    EXPECT_TRUE(empty.rows.isEmpty());
}

// Texts are sized in the characters the client counts (an emoji is two), whatever their bytes (a
// column's size is that of its longest text); numbers in a text column come as their text, bytes
// that are no UTF-8 as replacement characters, and bound values select the rows that Qt Sql would.
TEST_P(GeneralQueryRunTest, textsAreSizedAndReadAsTheClientCountsThem)
{
    const bool sqlite = GetParam() != AppserverBackend::Postgres;
    // largo is the column size expected in the packet. For the emoji case it is 1 + 2 + 1 = 4,
    // where a count of bytes would give 6. In the mixed case it is 3, from 'uno': the 7 digits of
    // 3000000 do not count, as only texts size the column.
    const struct
    {
        const char *caso;
        const char *sql;
        QStringList textos;
        int largo;
    } casos[] = {
        {"accents", "SELECT 'Peña Núñez Ávila' AS T", {QString::fromUtf8("Peña Núñez Ávila")}, 16},
        {"outside the basic plane",
         "SELECT 'a\xF0\x9F\x98\x80"
         "b' AS T",
         {QString::fromUtf8("a\xF0\x9F\x98\x80"
                            "b")},
         4},
        {"a long plain text",
         "SELECT 'HERNANDEZ HERNANDEZ MARIA JOSE' AS T",
         {QStringLiteral("HERNANDEZ HERNANDEZ MARIA JOSE")},
         30},
        {"numbers among texts",
         "SELECT CASE WHEN ID = 1 THEN 'uno' WHEN ID = 2 THEN 2.5 ELSE ID * 1000000 END AS T FROM DATO "
         "WHERE ID <= 3 ORDER BY ID",
         {QStringLiteral("uno"), QStringLiteral("2.5"), QStringLiteral("3000000")},
         3},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // A case with more than one expected text is taken to be a mixed CASE. A new case of
        // several rows would therefore be skipped on PostgreSQL too.
        if (!sqlite && c.textos.size() > 1) {
            continue; // PostgreSQL takes no mixed CASE
        }
        const AppserverTestPacket packet = appserverTestReadPacket(run(c.sql));
        ASSERT_EQ(packet.rows.size(), c.textos.size());
        EXPECT_EQ(packet.types.at(0), int(FieldType::WideString));
        EXPECT_EQ(packet.sizes.at(0), c.largo);
        for (int r = 0; r < packet.rows.size(); ++r) {
            EXPECT_EQ(packet.value(r, "T").toString(), c.textos.at(r));
        }
    }
    if (sqlite) {
        // C3 opens a two-byte character, but 28 cannot continue it. It alone is replaced and the
        // "(" after it is kept, which makes three characters.
        const AppserverTestPacket roto = appserverTestReadPacket(run("SELECT CAST(x'41C328' AS TEXT) AS T"));
        EXPECT_EQ(roto.value(0, "T").toString(), QString::fromUtf8("A\xEF\xBF\xBD("));
        EXPECT_EQ(roto.sizes.at(0), 3);
    }
    // Uses the overload that takes bound values, filled in the order of the question marks: the
    // accented name finds row 2 and the number finds row 4.
    const AppserverTestPacket ligado = appserverTestReadPacket(
        GeneralQuery::ejecuta(storage.empresaSoloLectura(QStringLiteral("PRUEBA")),
                              QStringLiteral("SELECT ID FROM DATO WHERE NOMBRE = ? OR ID = ? ORDER BY ID"),
                              {QString::fromUtf8("Nombre ñ 2"), 4}, GeneralQuery::Limites()));
    ASSERT_EQ(ligado.rows.size(), 2);
    EXPECT_EQ(ligado.value(0, "ID").toInt(), 2);
    EXPECT_EQ(ligado.value(1, "ID").toInt(), 4);
}

namespace {

// The rows as the general query wrote them before it streamed them: read through Qt Sql, each
// column typed and sized from its values, and written through the row writer with a number in a
// text or blob column as its text and an integer in a Float column as that number.
QByteArray gqTestPaqueteDelEscritor(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery query(db);
    // Each row is read once and copied into rows, so the driver need not keep the earlier ones.
    query.setForwardOnly(true);
    if (!query.exec(sql)) {
        ADD_FAILURE() << query.lastError().text().toStdString();
        return {};
    }
    // The record is taken before the first next(), so names and declared types are there even when
    // the query gives no rows.
    const QSqlRecord record = query.record();
    const int columns = record.count();
    // All rows are held in memory because the writer needs each column's type and size up front,
    // and those are known only after the last value has been seen.
    std::vector<std::vector<QVariant>> rows;
    while (query.next()) {
        std::vector<QVariant> row;
        for (int c = 0; c < columns; ++c) {
            // Nulls become invalid variants whatever their column's type, so UnknownType in the
            // switches below means null.
            row.push_back(query.isNull(c) ? QVariant() : query.value(c));
        }
        rows.push_back(std::move(row));
    }
    std::vector<FieldDef> fields;
    for (int c = 0; c < columns; ++c) {
        bool enteros = false, reales = false, textos = false, blobs = false, fuera32 = false;
        qsizetype largo = 0;
        for (const auto &row : rows) {
            const QVariant &v = row[std::size_t(c)];
            switch (v.typeId()) {
            case QMetaType::UnknownType:
                break;
            case QMetaType::LongLong:
            case QMetaType::Int:
                enteros = true;
                // Converts to 32 bits and back to see whether anything is lost: 3000000000 returns
                // as -1294967296 and marks the column as LargeInt, while 2147483647 returns
                // unchanged. One such value is enough for the whole column.
                fuera32 = fuera32 || v.toLongLong() != qint64(qint32(v.toLongLong()));
                break;
            case QMetaType::Double:
                reales = true;
                break;
            case QMetaType::QByteArray:
                blobs = true;
                break;
            default:
                textos = true;
                // QString counts UTF-16 units, which is what makes an emoji count as two.
                largo = std::max(largo, v.toString().size());
                break;
            }
        }
        FieldDef field{record.fieldName(c), FieldType::WideString, 0};
        // The order of these branches is the rule for mixed columns: blob wins over text, text
        // over real, real over integer. A column with 7 and 2.5 becomes Float; add 'uno' and it
        // becomes text.
        if (blobs) {
            field.type = FieldType::Blob;
        } else if (textos) {
            // A column whose texts are all empty still gets size 1.
            field.size = int(std::max<qsizetype>(1, largo));
        } else if (reales) {
            field.type = FieldType::Float;
        } else if (enteros) {
            field.type = fuera32 ? FieldType::LargeInt : FieldType::Integer;
        } else {
            // No row had a value here, so the declared type decides. A 64-bit declaration gives
            // Integer, not LargeInt, as no value calls for the wider type; anything unrecognised
            // becomes text of size 1.
            switch (record.field(c).metaType().id()) {
            case QMetaType::Int:
            case QMetaType::LongLong:
                field.type = FieldType::Integer;
                break;
            case QMetaType::Double:
                field.type = FieldType::Float;
                break;
            case QMetaType::QByteArray:
                field.type = FieldType::Blob;
                break;
            default:
                field.size = 1;
                break;
            }
        }
        fields.push_back(field);
    }
    DataPacketWriter writer(fields);
    for (const auto &row : rows) {
        std::vector<PacketCell> cells(static_cast<std::size_t>(columns));
        // Owns the bytes for one row. ofBytes is handed a view, so these buffers have to live
        // until addRow has read the cells; a buffer local to the column loop would be gone by
        // then.
        std::vector<QByteArray> bytes(static_cast<std::size_t>(columns));
        for (int c = 0; c < columns; ++c) {
            const QVariant &v = row[std::size_t(c)];
            const FieldType type = fields[std::size_t(c)].type;
            const bool texto = type == FieldType::WideString || type == FieldType::Blob;
            QByteArray &b = bytes[std::size_t(c)];
            // In this switch, continue means that the cell is finished and break that its bytes
            // are in b and still have to be wrapped after the switch.
            switch (v.typeId()) {
            case QMetaType::UnknownType:
                // The cell stays as it was constructed, which is how a null reaches the writer.
                continue;
            case QMetaType::LongLong:
            case QMetaType::Int:
                if (texto) {
                    b = QByteArray::number(v.toLongLong());
                } else {
                    // An integer in a Float column has to be handed over as a number: 7 becomes
                    // 7.0.
                    cells[std::size_t(c)] = type == FieldType::Float
                                                ? PacketCell::ofNumber(double(v.toLongLong()))
                                                : PacketCell::ofInteger(v.toLongLong());
                    continue;
                }
                break;
            case QMetaType::Double:
                if (!texto) {
                    cells[std::size_t(c)] = PacketCell::ofNumber(v.toDouble());
                    continue;
                }
                // The shortest form that reads back as the same double, so 0.1 is written "0.1"
                // and not with 17 digits.
                b = QByteArray::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
                break;
            case QMetaType::QByteArray:
                b = v.toByteArray();
                break;
            default:
                b = v.toString().toUtf8();
                break;
            }
            cells[std::size_t(c)] =
                PacketCell::ofBytes(std::string_view(b.constData(), std::size_t(b.size())));
        }
        writer.addRow(cells.data(), cells.size());
    }
    return writer.packet();
}

} // namespace

// The rows stepped through SQLite straight into the packet give the very bytes that the row writer
// gave for the same values: nulls first, last and throughout, accents, characters outside the basic
// plane, bytes that are no UTF-8 (read as Qt Sql reads them), a zero character, texts and numbers in one
// column, dates, the integers and numbers at the edges of their types, blobs among texts, columns without a
// value of their declared type.
TEST_P(GeneralQueryRunTest, streamsTheBytesThatTheRowWriterWrote)
{
    if (GetParam() == AppserverBackend::Postgres) {
        GTEST_SKIP() << "PostgreSQL is read through Qt Sql on both routes";
    }
    // RARO is created and filled through the read-write connection; both packets compared below
    // are read through the read-only one.
    const QSqlDatabase db = storage.empresa(QStringLiteral("PRUEBA"));
    sqlExec(db, QStringLiteral("CREATE TABLE RARO (ID INTEGER PRIMARY KEY, T VARCHAR(40), N INTEGER, R REAL, "
                               "F DATE, M, B BLOB)"));
    // The IDs run from 1 without gaps, and the loop at the end relies on it. Row 1 is null apart
    // from its ID. N holds both ends of the 64-bit range, and also 2147483648, the first integer
    // beyond 32 bits, and -2147483648, the last one within. M has no declared type, so SQLite
    // keeps each value there as it was given.
    const char *const valores[] = {
        "(1, NULL, NULL, NULL, NULL, NULL, NULL)",
        "(2, 'Peña Núñez Ávila', 9223372036854775807, 1e308, '2024-02-29', 'uno', x'00ff')",
        ("(3, 'a\xF0\x9F\x98\x80"
         "b\xF0\x9D\x84\x9E', -9223372036854775808, -0.0, '1899-12-30 08:15:00', 2.5, 'ñ')"),
        "(4, CAST(x'41C32880FF' AS TEXT), 2147483648, 0.1, NULL, -7, 12)",
        "(5, '', -2147483648, 4.9e-324, '9999-12-31', 1e21, 0.5)",
        "(6, 'HERNÁNDEZ HERNÁNDEZ MARÍA JOSÉ', 0, 123456789012345.67, 45000.5, x'41', 9223372036854775807)",
        "(7, 'O''Brien \"x\" \\\\ \t\n', NULL, -1.5e-7, 'ayer', CAST(x'410042' AS TEXT), '')",
        "(8, 'ÁÉÍÓÚáéíóúÑñÜü', NULL, NULL, NULL, 'ñ', NULL)",
        "(9, 'abcdefgh€ñ', NULL, NULL, NULL, 'Ñandú 😀 ñ', NULL)",
        "(10, CAST(x'41C3' AS TEXT), NULL, NULL, NULL, CAST(x'C080' AS TEXT), NULL)",
        "(11, CAST(x'6162636465666768C3A9EDA080' AS TEXT), NULL, NULL, NULL, CAST(x'C3A9C3' AS TEXT), NULL)",
    };
    for (const char *v : valores) {
        sqlExec(db, QStringLiteral("INSERT INTO RARO VALUES ") + QString::fromUtf8(v));
    }
    // Both sort orders put the all-null row first and then last. The CASE columns change type from
    // row to row: NR is an integer on even IDs and a real on odd ones. The join looks for IDs 101
    // to 111, finds none, and so leaves each column of E without a value, to be typed by its
    // declaration. The VALUES query has no declared types at all.
    const char *const consultas[] = {
        "SELECT * FROM RARO ORDER BY ID",
        "SELECT * FROM RARO ORDER BY ID DESC",
        ("SELECT ID, CASE WHEN ID % 2 = 0 THEN N ELSE R END AS NR, CASE WHEN ID = 3 THEN T ELSE ID END AS "
         "TI, "
         "CASE WHEN ID = 4 THEN 2.5 ELSE ID END AS FI, N % 2147483647 AS N32 FROM RARO ORDER BY ID"),
        "SELECT D.ID, E.T, E.N, E.R, E.F, E.M, E.B FROM RARO D LEFT JOIN RARO E ON E.ID = D.ID + 100",
        "SELECT ID, T, R FROM RARO WHERE ID < 0",
        "WITH V(A, B) AS (VALUES (1, 'x'), (NULL, NULL), (3.25, 'ÿ')) SELECT A, B FROM V",
    };
    const QSqlDatabase lectura = storage.empresaSoloLectura(QStringLiteral("PRUEBA"));
    for (const char *sql : consultas) {
        SCOPED_TRACE(sql);
        const QByteArray escrito = gqTestPaqueteDelEscritor(lectura, QString::fromUtf8(sql));
        // The reference gives an empty array when its query fails, so the test stops here and does
        // not compare against nothing.
        ASSERT_FALSE(escrito.isEmpty());
        // Compared as hex so that a mismatch prints as readable text.
        EXPECT_EQ(run(sql).toHex(), escrito.toHex());
    }
    // Each text alone, so that its own length sizes its column.
    for (int id = 1; id <= int(std::size(valores)); ++id) {
        SCOPED_TRACE(id);
        const QString sql = QStringLiteral("SELECT T, M FROM RARO WHERE ID = %1").arg(id);
        EXPECT_EQ(GeneralQuery::ejecuta(lectura, sql, GeneralQuery::Limites()).toHex(),
                  gqTestPaqueteDelEscritor(lectura, sql).toHex());
    }
}

// Covers the barriers in turn: the text check, then the database for statements whose text passes,
// and last the connection itself with the text check left out.
TEST_P(GeneralQueryRunTest, refusesWhatWritesAndLeavesTheDatabaseUnchanged)
{
    const struct
    {
        const char *sql;
        const char *message;
    } cases[] = {
        {"SELECT 1; DROP TABLE DATO", "sólo acepta una sentencia"},
        {"SELECT 1; DELETE FROM DATO", "sólo acepta una sentencia"},
        {"DELETE FROM DATO", "no acepta la instrucción DELETE"},
        {"UPDATE DATO SET MONTO = 0", "no acepta la instrucción UPDATE"},
        {"INSERT INTO DATO VALUES (9, 'x', 1)", "no acepta la instrucción INSERT"},
        // Past the text check, the database itself says that the statement would write: SQLite
        // from the prepared statement, PostgreSQL from the READ ONLY transaction.
        {on("WITH x AS (SELECT 1) REPLACE INTO DATO VALUES (1, 'x', 0)", "SELECT * INTO COPIA FROM DATO"),
         "no puede modificar la base de datos"},
        {on("SELECT * FROM NO_EXISTE", nullptr), on("Error en la consulta: no such table: NO_EXISTE",
                                                    "Error en la consulta: ERROR:  relation \"no_existe\"")},
        {"SELECT pg_read_file('/etc/passwd')", "no acepta la instrucción PG_READ_FILE"},
        {"SELECT query_to_xml('DELETE FROM DATO', true, true, '')", "no acepta la instrucción QUERY_TO_XML"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_TRUE(refusal(c.sql).contains(QString::fromUtf8(c.message))) << refusal(c.sql).toStdString();
    }
    // COPIA is the table that PostgreSQL's SELECT INTO would have made. The comparison ignores
    // case because an unquoted name is folded to lower case there.
    EXPECT_FALSE(storage.empresa(QStringLiteral("PRUEBA"))
                     .tables()
                     .contains(QStringLiteral("COPIA"), Qt::CaseInsensitive));
    EXPECT_EQ(filas(), 5);
    // The count alone would not notice an UPDATE or a replaced row; the sum, 1.5 * (1 + 2 + 3 + 4
    // + 5) = 22.5, does.
    EXPECT_EQ(
        sqlScalar(storage.empresa(QStringLiteral("PRUEBA")), QStringLiteral("SELECT SUM(MONTO) FROM DATO"))
            .toDouble(),
        22.5);

    // The connection of the free queries cannot write, whatever reaches it.
    EXPECT_THROW(sqlExec(storage.empresaSoloLectura(QStringLiteral("PRUEBA")),
                         QStringLiteral("INSERT INTO DATO VALUES (10, 'x', 1)")),
                 StorageError);
    EXPECT_EQ(filas(), 5);
}

TEST_P(GeneralQueryRunTest, everySqliteConnectionHasTheTokenizerAndExtensionsOff)
{
    if (GetParam() != AppserverBackend::Sqlite) {
        GTEST_SKIP() << "SQLite's connections only";
    }
    // The read-write connection of the server's own statements, not only the free query's.
    const QSqlDatabase db = storage.empresa(QStringLiteral("PRUEBA"));
    // sqlExec does not go through GeneralQuery::verifica, so these refusals come from the
    // connection and not from the text check.
    for (const char *sql : {"SELECT fts3_tokenizer('simple', x'4141414141414141')",
                            "SELECT load_extension('/nonexistent/x.so')"}) {
        SCOPED_TRACE(sql);
        EXPECT_THROW(sqlExec(db, QString::fromUtf8(sql)), StorageError);
    }
    EXPECT_THROW(
        sqlExec(db, QStringLiteral("PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = ''")),
        StorageError);
    EXPECT_EQ(filas(), 5);
}

TEST_P(GeneralQueryRunTest, upperAndLowerFoldAccentedLettersOnSqlite)
{
    if (GetParam() != AppserverBackend::Sqlite) {
        GTEST_SKIP() << "SQLite's own functions fold only ASCII letters";
    }
    const QSqlDatabase db = storage.empresa(QStringLiteral("PRUEBA"));
    const struct
    {
        const char *sql;
        // Both sides are compared as strings, so the integer 1 that SQLite gives for a true
        // comparison matches the 1 written here, and UPPER(12) matches "12".
        QVariant valor;
    } casos[] = {
        {"SELECT UPPER('García Ñúñez ü')", QString::fromUtf8("GARCÍA ÑÚÑEZ Ü")},
        {"SELECT LOWER('ÁRBOL Ñ Plain')", QString::fromUtf8("árbol ñ plain")},
        {"SELECT UPPER('plain ascii 1')", QStringLiteral("PLAIN ASCII 1")},
        {"SELECT UPPER(12)", QStringLiteral("12")},
        {"SELECT UPPER(NULL) IS NULL", 1},
        {"SELECT UPPER('garcía') = UPPER('GARCÍA')", 1},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(sqlScalar(db, QString::fromUtf8(c.sql)).toString(), c.valor.toString());
    }
    // The free query, under its authorizer, calls them too.
    EXPECT_NO_THROW(run("SELECT UPPER('García') AS U FROM DATO"));
}

TEST_P(GeneralQueryRunTest, stopsAtItsTimeAndWhenTheClientHasGone)
{
    if (GetParam() != AppserverBackend::Sqlite) {
        GTEST_SKIP() << "PostgreSQL has its statement timeout";
    }
    // The recursion has no LIMIT and COUNT(*) gives its row only at the end, so this query never
    // returns a first row. It has to be interrupted while it is computing, not between rows.
    const char *sinFin =
        "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT COUNT(*) FROM c";
    GeneralQuery::Limites limites;
    // The bound on work is put out of reach, so that the 1 ms is what stops the query and the
    // message is the one about time.
    limites.instrucciones = std::numeric_limits<qint64>::max() / 2;
    limites.milisegundos = 1;
    EXPECT_TRUE(refusal(sinFin, limites).contains(QStringLiteral("excede el tiempo permitido")));
    // Ten minutes, so that neither time nor work can end the last query before the check for the
    // client does.
    limites.milisegundos = 600'000;
    // Declared before the Scope, whose callback holds a reference to it: the flag must outlive the
    // callback, and changing it later is seen by the next check.
    bool seFue = false;
    const RequestContext::Scope request(QStringLiteral("127.0.0.1"), [&seFue] { return seFue; });
    EXPECT_EQ(RequestContext::direccion(), QStringLiteral("127.0.0.1"));
    // With the client still there, a query under the same scope and limits runs to its end.
    EXPECT_FALSE(appserverTestReadPacket(run("SELECT ID FROM DATO", limites)).rows.isEmpty());
    seFue = true;
    EXPECT_EQ(refusal(sinFin, limites),
              QStringLiteral("La consulta se interrumpió: el cliente cerró la conexión"));
}

TEST_P(GeneralQueryRunTest, runsOnPostgresAsARoleThatOnlyReadsTheCompanysTables)
{
    if (GetParam() != AppserverBackend::Postgres) {
        GTEST_SKIP() << "PostgreSQL's roles only";
    }
    // All three values come from scalar subqueries or functions, so one row is expected whatever
    // DATO holds.
    const AppserverTestPacket quien = appserverTestReadPacket(
        run("SELECT current_user AS U, (SELECT rolsuper FROM pg_roles WHERE rolname = current_user) AS S, "
            "(SELECT COUNT(*) FROM DATO) AS N"));
    ASSERT_EQ(quien.rows.size(), 1);
    EXPECT_TRUE(quien.value(0, "U").toString().endsWith(QStringLiteral("_consulta")));
    EXPECT_FALSE(quien.value(0, "S").toBool());
    // A table made after the role still reads; what only a superuser sees does not.
    EXPECT_EQ(quien.value(0, "N").toInt(), 5);
    EXPECT_TRUE(refusal("SELECT rolpassword FROM pg_authid").contains(QStringLiteral("permission denied")));
    // PostgreSQL leaves this setting out for ordinary roles and raises no error, hence an empty
    // result and not a refusal.
    EXPECT_TRUE(appserverTestReadPacket(run("SELECT setting FROM pg_settings WHERE name = 'data_directory'"))
                    .rows.isEmpty());
}

TEST_P(GeneralQueryRunTest, stopsARunawayQueryAtItsBounds)
{
    GeneralQuery::Limites trabajo;
    // On SQLite the 100,000 instructions should run out first, since running out of time gives
    // another message there. On PostgreSQL the 200 ms act as the statement timeout, and that is
    // reported as too much work.
    trabajo.instrucciones = 100'000;
    trabajo.milisegundos = 200;
    EXPECT_TRUE(
        refusal("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT COUNT(*) FROM c",
                trabajo)
            .contains(QStringLiteral("excede el trabajo permitido")));

    // The bound on rows is inclusive: 11 rows are refused and exactly 10 pass.
    GeneralQuery::Limites renglones;
    renglones.renglones = 10;
    EXPECT_TRUE(
        refusal(on("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c LIMIT 11) SELECT x FROM c",
                   "SELECT x FROM generate_series(1, 11) AS c(x)"),
                renglones)
            .contains(QStringLiteral("más de 10 renglones")));
    EXPECT_EQ(
        appserverTestReadPacket(
            run(on("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c LIMIT 10) SELECT x FROM c",
                   "SELECT x FROM generate_series(1, 10) AS c(x)"),
                renglones))
            .rows.size(),
        10);

    // One value of 5000 bytes against a bound of 1000. Only the refusal is checked, not its
    // wording, which may differ by backend.
    GeneralQuery::Limites bytes;
    bytes.bytes = 1000;
    EXPECT_FALSE(
        refusal(on("SELECT zeroblob(5000)", "SELECT decode(repeat('00', 5000), 'hex')"), bytes).isEmpty());

    // The bounds of one run do not stay on the connection.
    EXPECT_EQ(appserverTestReadPacket(
                  run(on("SELECT COUNT(*) AS N, zeroblob(5000) AS Z FROM DATO",
                         "SELECT COUNT(*) AS N, decode(repeat('00', 5000), 'hex') AS Z FROM DATO")))
                  .value(0, "N")
                  .toInt(),
              5);
    // The settings are read from inside the query itself, so they show what holds while it runs:
    // 200 in milisegundos appears as "200ms".
    if (GetParam() == AppserverBackend::Postgres) {
        // The run's own transaction reads only and carries its time.
        const AppserverTestPacket propia = appserverTestReadPacket(run(
            "SELECT current_setting('transaction_read_only') AS R, current_setting('statement_timeout') AS T",
            trabajo));
        ASSERT_EQ(propia.rows.size(), 1);
        EXPECT_EQ(propia.value(0, "R").toString(), QStringLiteral("on"));
        EXPECT_EQ(propia.value(0, "T").toString(), QStringLiteral("200ms"));
    }
}

// Runs each TEST_P above once per backend; appserverBackendName supplies the suffix that tells the
// two apart in the test names.
INSTANTIATE_TEST_SUITE_P(Backends, GeneralQueryRunTest,
                         ::testing::Values(AppserverBackend::Sqlite, AppserverBackend::Postgres),
                         appserverBackendName);

} // namespace cardo
