#include "appserver/core/sql_row_reader.h"

#include "appserver/core/sql_connections.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/storage_error.h"
#include "foundation/client_data_set.h"
#include "foundation/error.h"
#include "foundation/field.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace cardo {

// A SQLite file with one column per kind of field and rows that the direct path reads itself
// (each storage class as its column expects it) and rows that it must leave to Qt Sql's
// conversions (a text in a number column, a date with a time, invalid UTF-8...): both paths must
// write the same packet, byte for byte.
class SqlRowReaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
            db.setDatabaseName(dir.filePath(QStringLiteral("lectura.db")));
            ASSERT_TRUE(db.open());
            exec(QStringLiteral(
                "CREATE TABLE T (N INTEGER PRIMARY KEY, CORTO SMALLINT, ENTERO INTEGER, PALABRA "
                "INTEGER, GRANDE INTEGER, REAL_ FLOAT, FECHA DATE, MOMENTO DATETIME, LOGICO "
                "INTEGER, TEXTO VARCHAR(30), MEMO TEXT, DATOS BLOB)"));
        }
    }
    void TearDown() override { QSqlDatabase::removeDatabase(kConnection); }

    static QSqlDatabase db() { return QSqlDatabase::database(kConnection); }

    void exec(const QString &sql, const QVariantList &values = {})
    {
        QSqlQuery query(db());
        ASSERT_TRUE(query.prepare(sql)) << query.lastError().text().toStdString();
        for (int i = 0; i < values.size(); ++i) {
            query.bindValue(i, values.at(i));
        }
        ASSERT_TRUE(query.exec()) << query.lastError().text().toStdString();
    }

    static std::vector<TableColumn> columns()
    {
        return {
            TableColumn::of(QStringLiteral("N"), FieldType::Integer),
            TableColumn::of(QStringLiteral("CORTO"), FieldType::SmallInt),
            TableColumn::of(QStringLiteral("ENTERO"), FieldType::Integer),
            TableColumn::of(QStringLiteral("PALABRA"), FieldType::Word),
            TableColumn::of(QStringLiteral("GRANDE"), FieldType::LargeInt),
            TableColumn::of(QStringLiteral("REAL_"), FieldType::Float),
            TableColumn::of(QStringLiteral("FECHA"), FieldType::Date),
            TableColumn::of(QStringLiteral("MOMENTO"), FieldType::DateTime),
            TableColumn::of(QStringLiteral("LOGICO"), FieldType::Boolean),
            TableColumn::of(QStringLiteral("TEXTO"), FieldType::String, 30),
            TableColumn::of(QStringLiteral("MEMO"), FieldType::Memo),
            TableColumn::of(QStringLiteral("DATOS"), FieldType::Blob),
        };
    }

    static QByteArray packet(SqlRowReader::Path path, const QString &where = {},
                             const QVariantList &values = {})
    {
        std::vector<FieldDef> fields;
        for (const TableColumn &c : columns()) {
            fields.push_back({c.name, c.type, c.size});
        }
        DataPacketWriter writer(std::move(fields), {0});
        SqlRowReader::read(
            db(),
            QStringLiteral("SELECT N, CORTO, ENTERO, PALABRA, GRANDE, REAL_, FECHA, MOMENTO, LOGICO, "
                           "TEXTO, MEMO, DATOS FROM T ") +
                where + QStringLiteral(" ORDER BY N"),
            values, columns(), writer, path);
        return writer.packet();
    }

    QTemporaryDir dir;
    static inline const QString kConnection = QStringLiteral("sql-row-reader-test");
};

TEST_F(SqlRowReaderTest, bothPathsWriteTheSamePacket)
{
    const QByteArray large(3 * 1024 * 1024 + 7, '\xA5');
    const QString longText = QString(200000, QChar(u'ñ')) + QStringLiteral("fin");
    // The rows as SQL literals, so that each value keeps the storage class it is written with.
    const char *const rows[] = {
        // every column null
        "1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL",
        // each value in the storage class of its column, at the limits of the types
        "2, -32768, -2147483648, 65535, 9223372036854775807, -1.5e300, '2024-02-29', "
        "'2024-02-29T13:45:30.250', 1, "
        "'Peña Núñez', 'línea 1\nlínea 2', x'00FF10'",
        "3, 32767, 2147483647, 0, -9223372036854775808, 0.1, '1899-12-30', '2026-12-16 08:00:00', 0, '', '', "
        "x''",
        // accents, characters outside the BMP, quotes and control characters that the JSON must escape
        "4, 0, 0, 0, 0, 0, '1900-01-01', NULL, 5, 'Ángel \"el\" / \\ \t 😀', 'ÑÁÉÍÓÚÜ ñáéíóúü €', x'225C2F'",
        // values that are not in the storage class of their column: Qt Sql's conversions
        "5, '12', 7.9, '65535', '-5', '2.5', 45000, '2024-02-29', 'false', 42, 3.25, 'texto en un blob'",
        "6, 1.5, 'x', -0.0, 1e3, 'abc', '2024-13-01', 'no es fecha', '', x'C3B1', x'00', 12",
        "7, NULL, NULL, NULL, NULL, 7, '2024-2-9', '2024-02-29', 'S', CAST(x'C328' AS TEXT), "
        "CAST(x'EDA080' AS TEXT), 1.5",
        "8, NULL, NULL, NULL, NULL, NULL, ' 2024-02-29', 20240229, 2.0, 'ok', NULL, NULL",
    };
    for (const char *row : rows) {
        exec(QStringLiteral("INSERT INTO T VALUES (%1)").arg(QString::fromUtf8(row)));
    }
    exec(QStringLiteral("INSERT INTO T (N, TEXTO, MEMO, DATOS) VALUES (9, ?, ?, ?)"),
         {longText.left(30), longText, large});

    const QByteArray qt = packet(SqlRowReader::Path::QtSql);
    const QByteArray direct = packet(SqlRowReader::Path::Best);
    EXPECT_GT(qt.size(), large.size());
    EXPECT_EQ(direct.size(), qt.size());
    EXPECT_TRUE(direct == qt);

    // Bound values select the same rows on both paths, whatever their type.
    const QString where = QStringLiteral("WHERE N >= ? AND TEXTO <> ? AND REAL_ < ?");
    const QVariantList values = {QVariant(2), QVariant(QStringLiteral("x")), QVariant(1e301)};
    const QByteArray qtSome = packet(SqlRowReader::Path::QtSql, where, values);
    EXPECT_TRUE(packet(SqlRowReader::Path::Best, where, values) == qtSome);
    EXPECT_LT(qtSome.size(), qt.size());
}

TEST_F(SqlRowReaderTest, aValueThatDoesNotFitIsRefusedOnBothPaths)
{
    for (const char *row : {"1, 32768, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL",
                            "1, NULL, NULL, -1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL",
                            "1, NULL, 2147483648, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL",
                            "1, NULL, NULL, NULL, NULL, 1e999, NULL, NULL, NULL, NULL, NULL, NULL"}) {
        SCOPED_TRACE(row);
        exec(QStringLiteral("DELETE FROM T"));
        exec(QStringLiteral("INSERT INTO T VALUES (%1)").arg(QString::fromUtf8(row)));
        QString qtMessage;
        QString directMessage;
        try {
            packet(SqlRowReader::Path::QtSql);
        } catch (const Error &e) {
            qtMessage = e.message();
        }
        try {
            packet(SqlRowReader::Path::Best);
        } catch (const Error &e) {
            directMessage = e.message();
        }
        EXPECT_FALSE(qtMessage.isEmpty());
        EXPECT_EQ(directMessage, qtMessage);
    }
}

TEST_F(SqlRowReaderTest, aRefusedStatementIsAStorageError)
{
    std::vector<FieldDef> fields = {{QStringLiteral("N"), FieldType::Integer}};
    DataPacketWriter writer(fields);
    const std::vector<TableColumn> one = {TableColumn::of(QStringLiteral("N"), FieldType::Integer)};
    EXPECT_THROW(SqlRowReader::read(db(), QStringLiteral("SELECT N FROM NO_EXISTE"), {}, one, writer),
                 StorageError);
    EXPECT_EQ(writer.rowCount(), 0);
}

// A read on a connection of SqlConnections keeps its statement prepared for the next read with
// other values, and holds nothing open between reads: a checkpoint from another connection can
// empty the log, and a table dropped elsewhere makes the next read fail instead of reading a
// statement that no longer fits.
TEST(SqlRowReaderKept, aKeptStatementReadsNewValuesAndHoldsNoReadOpen)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SqlConnections connections;
    connections.addSqliteDatabase(QStringLiteral("E"), dir.filePath(QStringLiteral("e.db")));
    connections.addSqliteDatabase(QStringLiteral("OTRA"), dir.filePath(QStringLiteral("e.db")));
    const QSqlDatabase db = connections.connection(QStringLiteral("E"));
    const QSqlDatabase otra = connections.connection(QStringLiteral("OTRA"));
    sqlExec(db, QStringLiteral("CREATE TABLE T (N INTEGER PRIMARY KEY, TEXTO VARCHAR(10))"));
    sqlExec(db, QStringLiteral("INSERT INTO T VALUES (1, 'uno'), (2, 'dos')"));
    const std::vector<TableColumn> columns = {
        TableColumn::of(QStringLiteral("N"), FieldType::Integer),
        TableColumn::of(QStringLiteral("TEXTO"), FieldType::String, 10)};
    const auto lee = [&](int n) {
        DataPacketWriter writer(
            {{QStringLiteral("N"), FieldType::Integer}, {QStringLiteral("TEXTO"), FieldType::String, 10}});
        SqlRowReader::read(db, QStringLiteral("SELECT N, TEXTO FROM T WHERE N = ?"), {n}, columns, writer);
        ClientDataSet ds;
        ds.setData(writer.packet());
        return ds.recordCount() == 1 ? ds.field(QStringLiteral("TEXTO")).asString() : QString();
    };
    for (int vuelta = 0; vuelta < 3; ++vuelta) {
        EXPECT_EQ(lee(1), QStringLiteral("uno"));
        EXPECT_EQ(lee(2), QStringLiteral("dos"));
    }
    EXPECT_EQ(lee(3), QString());
    sqlExec(otra, QStringLiteral("INSERT INTO T VALUES (3, 'tres')"));
    EXPECT_EQ(lee(3), QStringLiteral("tres"));
    QSqlQuery checkpoint = sqlExec(otra, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    ASSERT_TRUE(checkpoint.next());
    EXPECT_EQ(checkpoint.value(0).toInt(), 0) << "a read left open blocks the checkpoint";
    checkpoint.finish();
    sqlExec(otra, QStringLiteral("DROP TABLE T"));
    EXPECT_THROW(lee(1), StorageError);
}

} // namespace cardo
