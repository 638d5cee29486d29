#include "appserver/core/sql_insercion_lote.h"

#include "appserver/core/sql_exec.h"
#include "appserver/core/storage_error.h"
#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "test_support/temp_dir.h"

#include <QDir>
#include <QSqlDatabase>

#include <gtest/gtest.h>

namespace cardo {

// Two tables of the same columns on a SQLite file: the batch insert writes one, the general save
// the other, from the same delta.
class SqlInsercionLoteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConexion);
            db.setDatabaseName(QDir(m_dir.path()).filePath(QStringLiteral("lote.db")));
            ASSERT_TRUE(db.open());
        }
        for (const char *tabla : {"LOTE_A", "LOTE_B"}) {
            sqlExec(db(),
                    QStringLiteral("CREATE TABLE %1 (CODIGO VARCHAR(3) NOT NULL, ANIO SMALLINT NOT NULL, "
                                   "NOMBRE VARCHAR(6), MONTO DOUBLE PRECISION, PRIMARY KEY (CODIGO, ANIO))")
                        .arg(QLatin1String(tabla)));
            m_catalogo.add(definicion(tabla));
        }
    }
    void TearDown() override { QSqlDatabase::removeDatabase(kConexion); }

    static QSqlDatabase db() { return QSqlDatabase::database(kConexion); }
    static TableDef definicion(const char *tabla, bool nombreSoloLectura = false)
    {
        return tablaDef(tabla,
                        {columna("CODIGO", FieldType::String, 3, true),
                         columna("ANIO", FieldType::SmallInt, 0, true),
                         columna("NOMBRE", FieldType::String, 6, false, {}, nombreSoloLectura),
                         columna("MONTO", FieldType::Float)},
                        {QStringLiteral("CODIGO"), QStringLiteral("ANIO")});
    }
    const TableDef &tabla(const char *nombre) const { return m_catalogo.table(QString::fromLatin1(nombre)); }

    // A delta of new rows (code, year, name, amount); a null QVariant is a null cell. The name
    // travels wider than its column, as a client may send it.
    static PacketContent altas(const std::vector<std::tuple<const char *, int, QVariant, QVariant>> &filas,
                               bool conAnio = true)
    {
        ClientDataSet ds;
        ds.addFieldDef({QStringLiteral("CODIGO"), FieldType::String, 3});
        if (conAnio) {
            ds.addFieldDef({QStringLiteral("ANIO"), FieldType::SmallInt});
        }
        ds.addFieldDef({QStringLiteral("NOMBRE"), FieldType::String, 20});
        ds.addFieldDef({QStringLiteral("MONTO"), FieldType::Float});
        ds.createDataSet();
        for (const auto &[codigo, anio, nombre, monto] : filas) {
            ds.append();
            ds.field(QStringLiteral("CODIGO")).setAsString(QString::fromLatin1(codigo));
            if (conAnio) {
                ds.field(QStringLiteral("ANIO")).setAsInteger(anio);
            }
            if (!nombre.isNull()) {
                ds.field(QStringLiteral("NOMBRE")).setAsString(nombre.toString());
            }
            if (!monto.isNull()) {
                ds.field(QStringLiteral("MONTO")).setAsFloat(monto.toDouble());
            }
            ds.post();
        }
        return DataSetOperations::decodeDelta(ds.delta());
    }

    // Every row of a table with the storage class of each value.
    static QStringList filas(const char *tabla)
    {
        QStringList vistas;
        QSqlQuery q =
            sqlExec(db(), QStringLiteral("SELECT CODIGO, ANIO, typeof(ANIO), NOMBRE, typeof(NOMBRE), "
                                         "MONTO, typeof(MONTO) FROM %1 ORDER BY ANIO")
                              .arg(QLatin1String(tabla)));
        while (q.next()) {
            QStringList fila;
            for (int c = 0; c < 7; ++c) {
                fila << q.value(c).toString();
            }
            vistas << fila.join(QLatin1Char('|'));
        }
        return vistas;
    }

    static inline const QString kConexion = QStringLiteral("sql-insercion-lote-test");
    testing::TempDir m_dir;
    TableCatalog m_catalogo;
};

// The rows land exactly as the general save writes them: integers, reals, an empty text that
// stays empty, nulls, and a name of five accented characters in seven bytes.
TEST_F(SqlInsercionLoteTest, writesWhatTheGeneralSaveWrites)
{
    const PacketContent delta = altas({{"A", 1, QString::fromUtf8("Núñez"), 12.5},
                                       {"A", 2, QString(QLatin1String("")), QVariant()},
                                       {"A", 3, QVariant(), 0.0}});
    DeltaOptions options;
    ASSERT_TRUE(SqlInsercionLote::admite(tabla("LOTE_A"), delta, options));
    SqlInsercionLote::inserta(db(), tabla("LOTE_A"), delta);
    options.database = QStringLiteral("PRUEBA");
    EXPECT_EQ(DataSetOperations::applyDelta(db(), m_catalogo, tabla("LOTE_B"), delta, options).errorCount, 0);
    EXPECT_EQ(filas("LOTE_A").size(), 3);
    EXPECT_EQ(filas("LOTE_A"), filas("LOTE_B"));
}

// A row that the general save would refuse (a name longer than its column, a repeated key)
// raises, unworded, for the caller to roll back and let the general save word it.
TEST_F(SqlInsercionLoteTest, raisesWhereTheGeneralSaveRefuses)
{
    const struct
    {
        const char *caso;
        PacketContent delta;
        const char *mensaje; // the general save's
    } casos[] = {
        {"nombre largo", altas({{"B", 1, QString::fromUtf8("Guadalupe"), 1.0}}), "truncated"},
        {"llave repetida",
         altas({{"B", 1, QStringLiteral("Ana"), 1.0}, {"B", 1, QStringLiteral("Eva"), 2.0}}), "PRIMARY KEY"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        ASSERT_TRUE(SqlInsercionLote::admite(tabla("LOTE_A"), c.delta, {}));
        sqlExec(db(), QStringLiteral("SAVEPOINT PRUEBA"));
        EXPECT_THROW(SqlInsercionLote::inserta(db(), tabla("LOTE_A"), c.delta), StorageError);
        sqlExec(db(), QStringLiteral("ROLLBACK TO SAVEPOINT PRUEBA"));
        sqlExec(db(), QStringLiteral("RELEASE SAVEPOINT PRUEBA"));
        EXPECT_TRUE(filas("LOTE_A").isEmpty());

        DeltaOptions options;
        options.database = QStringLiteral("PRUEBA");
        const DeltaResult general =
            DataSetOperations::applyDelta(db(), m_catalogo, tabla("LOTE_B"), c.delta, options);
        ASSERT_EQ(general.errorCount, 1);
        const PacketContent refused = DataPacket::decode(general.reconcile);
        EXPECT_TRUE(refused.messages.front().contains(QLatin1String(c.mensaje)))
            << refused.messages.front().toStdString();
        sqlExec(db(), QStringLiteral("DELETE FROM LOTE_B"));
    }
}

// It takes only what the general save would write unchanged; anything else is left to it.
TEST_F(SqlInsercionLoteTest, leavesToTheGeneralSaveWhatItWouldTreatOtherwise)
{
    const PacketContent nuevas = altas({{"C", 1, QStringLiteral("Ana"), 1.0}});
    DeltaOptions reemplaza;
    reemplaza.insertReplaces = true;
    EXPECT_FALSE(SqlInsercionLote::admite(tabla("LOTE_A"), nuevas, reemplaza));
    EXPECT_FALSE(SqlInsercionLote::admite(definicion("LOTE_A", true), nuevas, {}));
    EXPECT_FALSE(
        SqlInsercionLote::admite(tabla("LOTE_A"), altas({{"C", 0, QStringLiteral("Ana"), 1.0}}, false), {}));

    TableDef conFecha = definicion("LOTE_A");
    conFecha.columns[3].type = FieldType::Date;
    EXPECT_FALSE(SqlInsercionLote::admite(conFecha, nuevas, {}));

    ClientDataSet ds;
    ds.setData(DataSetOperations::readTable(db(), tabla("LOTE_A"), {}));
    ds.append();
    ds.field(QStringLiteral("CODIGO")).setAsString(QStringLiteral("C"));
    ds.field(QStringLiteral("ANIO")).setAsInteger(1);
    ds.post();
    ds.mergeChangeLog();
    ds.edit();
    ds.field(QStringLiteral("NOMBRE")).setAsString(QStringLiteral("Eva"));
    ds.post();
    EXPECT_FALSE(SqlInsercionLote::admite(tabla("LOTE_A"), DataSetOperations::decodeDelta(ds.delta()), {}));
}

} // namespace cardo
