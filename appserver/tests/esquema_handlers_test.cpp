#include "appserver/app_server.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "test_support/temp_dir.h"

#include <QSqlQuery>

#include <algorithm>

#include <gtest/gtest.h>

namespace cardo {

// What the handlers declare of a table and what its database holds differ: a column that the
// database lacks, a column whose NOT NULL differs, a key that is not the table's primary key, or
// a money column (Currency) that the database does not keep as DOUBLE PRECISION.
// A join (a definition read from a FROM clause of its own) and the columns that a read computes
// are not tables of the database and are left out.
QStringList esquemaDiferencias(const QSqlDatabase &db, const TableCatalog &catalog)
{
    QStringList diferencias;
    for (const TableDef &def : catalog.tables()) {
        if (!def.writable()) {
            continue;
        }
        struct Columna
        {
            QString name;
            bool notNull = false;
            bool key = false;
            bool conDefault = false;
            QString tipo;
        };
        std::vector<Columna> columnas;
        QSqlQuery info = sqlExec(db, QStringLiteral("PRAGMA table_info(%1)").arg(def.tablaBase()));
        while (info.next()) {
            columnas.push_back({info.value(1).toString(), info.value(3).toInt() != 0,
                                info.value(5).toInt() > 0, !info.value(4).isNull(),
                                info.value(2).toString().toUpper()});
        }
        if (columnas.empty()) {
            diferencias.append(QStringLiteral("%1: la base de datos no tiene la tabla").arg(def.name));
            continue;
        }
        QStringList llave;
        for (const Columna &c : columnas) {
            if (c.key) {
                llave.append(c.name.toUpper());
            }
        }
        QStringList llaveDef;
        for (const QString &k : def.key) {
            llaveDef.append(k.toUpper());
        }
        if (llave != llaveDef) {
            diferencias.append(QStringLiteral("%1: la llave es %2 y la tabla tiene %3")
                                   .arg(def.name, llaveDef.join(u','), llave.join(u',')));
        }
        for (const TableColumn &c : def.columns) {
            if (!c.source.isEmpty()) {
                continue;
            }
            const auto en = std::find_if(columnas.begin(), columnas.end(), [&](const Columna &d) {
                return d.name.compare(c.name, Qt::CaseInsensitive) == 0;
            });
            if (en == columnas.end()) {
                diferencias.append(
                    QStringLiteral("%1.%2: la tabla no tiene la columna").arg(def.name, c.name));
                continue;
            }
            if (c.type == FieldType::Currency && en->tipo != QLatin1String("DOUBLE PRECISION")) {
                diferencias.append(QStringLiteral("%1.%2: una cantidad de dinero en una columna %3")
                                       .arg(def.name, c.name, en->tipo));
            }
            const bool requerida = c.required || def.key.contains(c.name, Qt::CaseInsensitive);
            // A NOT NULL column with a default takes it when a row leaves the column empty, so the
            // server may offer it as optional.
            const bool tomaDefault = !requerida && en->notNull && en->conDefault;
            if (requerida != (en->notNull || en->key) && !tomaDefault) {
                diferencias.append(
                    QStringLiteral("%1.%2: %3 en el servidor y %4 en la tabla")
                        .arg(def.name, c.name,
                             requerida ? QStringLiteral("requerida") : QStringLiteral("opcional"),
                             en->notNull ? QStringLiteral("NOT NULL") : QStringLiteral("NULL")));
            }
        }
    }
    return diferencias;
}

// A fresh company and a fresh system database, made by the migrations alone.
class EsquemaHandlersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        storage = std::make_unique<ServerStorage>(dir.path(), [] { return qint64(1'700'000'000'000); });
        storage->open();
        storage->creaEmpresa(QStringLiteral("PRUEBA"), QStringLiteral("Prueba"));
    }

    testing::TempDir dir;
    std::unique_ptr<ServerStorage> storage;
};

// Every table of every handler file is the table of its database: the same columns, the same
// key, NOT NULL where the handler requires a value and only there.
TEST_F(EsquemaHandlersTest, everyHandlerTableIsItsDatabaseTable)
{
    int tablas = 0;
    for (const RegistroHandlers &registro : AppServer::registroHandlers()) {
        if (registro.tablasEmpresa != nullptr) {
            EXPECT_EQ(
                esquemaDiferencias(storage->empresa(QStringLiteral("PRUEBA")), registro.tablasEmpresa()),
                QStringList());
            tablas += int(registro.tablasEmpresa().tables().size());
        }
        if (registro.tablasSistema != nullptr) {
            EXPECT_EQ(esquemaDiferencias(storage->sistema(), registro.tablasSistema()), QStringList());
            tablas += int(registro.tablasSistema().tables().size());
        }
    }
    EXPECT_GT(tablas, 0);
}

// The check finds what a handler gets wrong: a column the table lacks, a NOT NULL it misses or
// adds, a key that is not the table's and an amount in a column that is not DOUBLE PRECISION.
TEST_F(EsquemaHandlersTest, findsWhatAHandlerGetsWrong)
{
    TableCatalog catalog;
    TableDef tool;
    tool.name = QStringLiteral("TOOL");
    tool.columns = {TableColumn::of(QStringLiteral("TO_CODIGO"), FieldType::String, 8, true),
                    TableColumn::of(QStringLiteral("TO_DESCRIP"), FieldType::String, 30, false),
                    TableColumn::of(QStringLiteral("TO_INGLES"), FieldType::String, 30, true),
                    TableColumn::of(QStringLiteral("TO_NADA"), FieldType::String, 30),
                    TableColumn::of(QStringLiteral("TO_COSTO"), FieldType::Currency),
                    TableColumn::of(QStringLiteral("TO_VIDA"), FieldType::Currency, 0, true)};
    tool.key = {QStringLiteral("TO_CODIGO"), QStringLiteral("TO_INGLES")};
    catalog.add(tool);
    EXPECT_EQ(esquemaDiferencias(storage->empresa(QStringLiteral("PRUEBA")), catalog),
              QStringList({QStringLiteral("TOOL: la llave es TO_CODIGO,TO_INGLES y la tabla tiene TO_CODIGO"),
                           QStringLiteral("TOOL.TO_DESCRIP: opcional en el servidor y NOT NULL en la tabla"),
                           QStringLiteral("TOOL.TO_INGLES: requerida en el servidor y NULL en la tabla"),
                           QStringLiteral("TOOL.TO_NADA: la tabla no tiene la columna"),
                           QStringLiteral("TOOL.TO_VIDA: una cantidad de dinero en una columna INTEGER")}));
}

} // namespace cardo
