// The data set engine on 100 000 rows of 30 mixed fields (10 integers, 8 floats, 8 texts of 5 to
// 30 characters with accents, 2 dates, 2 Booleans), each operation against SQLite ":memory:"
// doing the same work on the same rows in the same run; prints the ratio of their times (and of
// the memory the rows take) at the end.
#include "bench/bench_ratio_reporter.h"
#include "foundation/client_data_set.h"

#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kCdsBenchRows = 100000;
constexpr int kCdsBenchInts = 10;
constexpr int kCdsBenchFloats = 8;
constexpr int kCdsBenchTexts = 8;
constexpr int kCdsBenchEdits = 10000;

// The rows, generated once, as plain values: what both sides load.
struct CdsBenchData
{
    std::vector<std::vector<std::int32_t>> ints;
    std::vector<std::vector<double>> floats;
    std::vector<std::vector<std::string>> texts;
    std::vector<std::vector<double>> dates;
    std::vector<std::vector<bool>> bools;
    std::size_t rawBytes = 0;
    QByteArray packet;
    std::string locateText; // a text of the first text field found only near the end

    static const CdsBenchData &get()
    {
        static const CdsBenchData data = make();
        return data;
    }

    static QString name(const char *prefix, int i) { return QString::fromLatin1(prefix) + QString::number(i); }

    static void define(cardo::ClientDataSet &ds)
    {
        for (int i = 0; i < kCdsBenchInts; ++i) {
            ds.addFieldDef({name("int", i), cardo::FieldType::Integer});
        }
        for (int i = 0; i < kCdsBenchFloats; ++i) {
            ds.addFieldDef({name("flt", i), cardo::FieldType::Float});
        }
        for (int i = 0; i < kCdsBenchTexts; ++i) {
            ds.addFieldDef({name("text", i), cardo::FieldType::String, 30});
        }
        for (int i = 0; i < 2; ++i) {
            ds.addFieldDef({name("date", i), cardo::FieldType::Date});
        }
        for (int i = 0; i < 2; ++i) {
            ds.addFieldDef({name("bool", i), cardo::FieldType::Boolean});
        }
    }

    static CdsBenchData make()
    {
        CdsBenchData d;
        std::mt19937 random(20261215);
        static const char *const first[] = {"A", "B", "C", "D", "E", "Á", "Ñ", "M", "R", "S"};
        static const char *const letters[] = {"a", "e", "i", "o", "u", "á", "é", "í", "ó", "ú",
                                              "ñ", "n", "r", "s", "t", "l", "m", "c", "d", " "};
        d.ints.assign(kCdsBenchInts, std::vector<std::int32_t>(kCdsBenchRows));
        d.floats.assign(kCdsBenchFloats, std::vector<double>(kCdsBenchRows));
        d.texts.assign(kCdsBenchTexts, std::vector<std::string>(kCdsBenchRows));
        d.dates.assign(2, std::vector<double>(kCdsBenchRows));
        d.bools.assign(2, std::vector<bool>(kCdsBenchRows));
        for (int r = 0; r < kCdsBenchRows; ++r) {
            for (auto &col : d.ints) {
                col[r] = std::int32_t(random() % 1000);
            }
            for (auto &col : d.floats) {
                col[r] = double(random() % 10000000) / 100.0;
            }
            for (auto &col : d.texts) {
                const int length = 5 + int(random() % 26);
                std::string text = first[random() % 10];
                for (int k = 1; k < length; ++k) {
                    text += letters[random() % 20];
                }
                d.rawBytes += text.size();
                col[r] = std::move(text);
            }
            for (auto &col : d.dates) {
                col[r] = double(40000 + random() % 10000);
            }
            for (auto &col : d.bools) {
                col[r] = random() % 2 == 0;
            }
        }
        d.rawBytes += std::size_t(kCdsBenchRows) * (kCdsBenchInts * 4 + kCdsBenchFloats * 8 + 2 * 8 + 2 * 1);

        cardo::ClientDataSet ds;
        define(ds);
        ds.createDataSet();
        ds.setLogChanges(false);
        std::vector<cardo::Field *> fields;
        for (int i = 0; i < ds.fieldCount(); ++i) {
            fields.push_back(&ds.fieldAt(i));
        }
        for (int r = 0; r < kCdsBenchRows; ++r) {
            ds.append();
            int f = 0;
            for (const auto &col : d.ints) {
                fields[f++]->setAsInteger(col[r]);
            }
            for (const auto &col : d.floats) {
                fields[f++]->setAsFloat(col[r]);
            }
            for (const auto &col : d.texts) {
                fields[f++]->setAsString(QString::fromStdString(col[r]));
            }
            for (const auto &col : d.dates) {
                fields[f++]->setAsDateTime(cardo::DateTime(col[r]));
            }
            for (const auto &col : d.bools) {
                fields[f++]->setAsBoolean(col[r]);
            }
            ds.post();
        }
        d.packet = ds.data();
        // The last row whose first text appears nowhere before it, among the last few hundred.
        for (int r = kCdsBenchRows - 10; r > kCdsBenchRows - 500 && d.locateText.empty(); --r) {
            bool unique = true;
            for (int k = 0; k < r && unique; ++k) {
                unique = d.texts[0][k] != d.texts[0][r];
            }
            if (unique) {
                d.locateText = d.texts[0][r];
            }
        }
        return d;
    }
};

// ---- SQLite --------------------------------------------------------------------------------------

struct CdsBenchSqlite
{
    sqlite3 *db = nullptr;

    CdsBenchSqlite()
    {
        sqlite3_open(":memory:", &db);
        exec("PRAGMA case_sensitive_like = ON"); // our LIKE is case-sensitive
        QStringList columns;
        for (int i = 0; i < kCdsBenchInts; ++i) {
            columns << QStringLiteral("int%1 INTEGER").arg(i);
        }
        for (int i = 0; i < kCdsBenchFloats; ++i) {
            columns << QStringLiteral("flt%1 REAL").arg(i);
        }
        for (int i = 0; i < kCdsBenchTexts; ++i) {
            columns << QStringLiteral("text%1 TEXT").arg(i);
        }
        columns << QStringLiteral("date0 REAL") << QStringLiteral("date1 REAL") << QStringLiteral("bool0 INTEGER")
                << QStringLiteral("bool1 INTEGER");
        exec(QStringLiteral("CREATE TABLE t (%1)").arg(columns.join(QLatin1Char(','))).toStdString().c_str());
    }
    ~CdsBenchSqlite() { sqlite3_close(db); }
    CdsBenchSqlite(const CdsBenchSqlite &) = delete;
    CdsBenchSqlite &operator=(const CdsBenchSqlite &) = delete;

    void exec(const char *sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

    sqlite3_stmt *prepare(const char *sql)
    {
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
        return stmt;
    }

    void load(const CdsBenchData &d)
    {
        std::string sql = "INSERT INTO t VALUES (?";
        for (int i = 1; i < 30; ++i) {
            sql += ",?";
        }
        sql += ")";
        exec("BEGIN");
        sqlite3_stmt *stmt = prepare(sql.c_str());
        for (int r = 0; r < kCdsBenchRows; ++r) {
            int p = 1;
            for (const auto &col : d.ints) {
                sqlite3_bind_int(stmt, p++, col[r]);
            }
            for (const auto &col : d.floats) {
                sqlite3_bind_double(stmt, p++, col[r]);
            }
            for (const auto &col : d.texts) {
                sqlite3_bind_text(stmt, p++, col[r].data(), int(col[r].size()), SQLITE_STATIC);
            }
            for (const auto &col : d.dates) {
                sqlite3_bind_double(stmt, p++, col[r]);
            }
            for (const auto &col : d.bools) {
                sqlite3_bind_int(stmt, p++, col[r] ? 1 : 0);
            }
            sqlite3_step(stmt);
            sqlite3_reset(stmt);
        }
        sqlite3_finalize(stmt);
        exec("COMMIT");
    }

    // Steps every row of a query; returns how many.
    std::int64_t stepAll(const char *sql, bool readColumns = false)
    {
        sqlite3_stmt *stmt = prepare(sql);
        std::int64_t rows = 0;
        std::int64_t sink = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            ++rows;
            if (readColumns) {
                const int n = sqlite3_column_count(stmt);
                for (int c = 0; c < n; ++c) {
                    switch (sqlite3_column_type(stmt, c)) {
                    case SQLITE_INTEGER: sink += sqlite3_column_int(stmt, c); break;
                    case SQLITE_FLOAT: sink += std::int64_t(sqlite3_column_double(stmt, c)); break;
                    case SQLITE_TEXT: sink += sqlite3_column_bytes(stmt, c) + (sqlite3_column_text(stmt, c) != nullptr); break;
                    default: break;
                    }
                }
            } else {
                sink += sqlite3_column_int64(stmt, 0);
            }
        }
        sqlite3_finalize(stmt);
        benchmark::DoNotOptimize(sink);
        return rows;
    }
};

const char *const kCdsBenchFilter = "int3 > 500 AND text2 LIKE 'A%'";

cardo::ClientDataSet &cdsBenchLoaded()
{
    static cardo::ClientDataSet ds;
    if (!ds.isActive()) {
        ds.setData(CdsBenchData::get().packet);
    }
    return ds;
}

CdsBenchSqlite &sqliteBenchLoaded()
{
    static CdsBenchSqlite db;
    static bool loaded = false;
    if (!loaded) {
        db.load(CdsBenchData::get());
        loaded = true;
    }
    return db;
}

// ---- the pairs -------------------------------------------------------------------------------

void cdsLoad(benchmark::State &state)
{
    const QByteArray &packet = CdsBenchData::get().packet;
    for (auto _ : state) {
        cardo::ClientDataSet ds;
        ds.setData(packet);
        benchmark::DoNotOptimize(ds.recordCount());
    }
}
BENCHMARK(cdsLoad)->Unit(benchmark::kMillisecond);

void sqliteLoad(benchmark::State &state)
{
    const CdsBenchData &d = CdsBenchData::get();
    for (auto _ : state) {
        CdsBenchSqlite db;
        db.load(d);
    }
}
BENCHMARK(sqliteLoad)->Unit(benchmark::kMillisecond);

void cdsFilter(benchmark::State &state)
{
    cardo::ClientDataSet &ds = cdsBenchLoaded();
    ds.setFilter(QString::fromLatin1(kCdsBenchFilter));
    int count = 0;
    for (auto _ : state) {
        ds.setFiltered(true);
        count = ds.recordCount();
        state.PauseTiming();
        ds.setFiltered(false);
        state.ResumeTiming();
    }
    state.counters["rows"] = count;
}
BENCHMARK(cdsFilter)->Unit(benchmark::kMillisecond);

void sqliteFilter(benchmark::State &state)
{
    CdsBenchSqlite &db = sqliteBenchLoaded();
    const std::string sql = std::string("SELECT count(*) FROM t WHERE ") + kCdsBenchFilter;
    std::int64_t count = 0;
    for (auto _ : state) {
        sqlite3_stmt *stmt = db.prepare(sql.c_str());
        sqlite3_step(stmt);
        count = sqlite3_column_int64(stmt, 0);
        sqlite3_finalize(stmt);
    }
    state.counters["rows"] = double(count);
}
BENCHMARK(sqliteFilter)->Unit(benchmark::kMillisecond);

void cdsSort(benchmark::State &state)
{
    cardo::ClientDataSet &ds = cdsBenchLoaded();
    for (auto _ : state) {
        ds.setIndexFieldNames(QStringLiteral("text1;flt1"));
        state.PauseTiming();
        ds.setIndexFieldNames(QString());
        state.ResumeTiming();
    }
}
BENCHMARK(cdsSort)->Unit(benchmark::kMillisecond);

void sqliteSort(benchmark::State &state)
{
    CdsBenchSqlite &db = sqliteBenchLoaded();
    for (auto _ : state) {
        benchmark::DoNotOptimize(db.stepAll("SELECT rowid FROM t ORDER BY text1, flt1"));
    }
}
BENCHMARK(sqliteSort)->Unit(benchmark::kMillisecond);

void cdsLocate(benchmark::State &state)
{
    cardo::ClientDataSet &ds = cdsBenchLoaded();
    const QString text = QString::fromStdString(CdsBenchData::get().locateText);
    int found = 0;
    for (auto _ : state) {
        ds.first();
        ds.locate(QStringLiteral("text0"), text);
        found = ds.recNo();
    }
    state.counters["recNo"] = found;
}
BENCHMARK(cdsLocate)->Unit(benchmark::kMicrosecond);

void sqliteLocate(benchmark::State &state)
{
    CdsBenchSqlite &db = sqliteBenchLoaded();
    const std::string &text = CdsBenchData::get().locateText;
    std::int64_t found = 0;
    for (auto _ : state) {
        sqlite3_stmt *stmt = db.prepare("SELECT rowid FROM t WHERE text0 = ? LIMIT 1");
        sqlite3_bind_text(stmt, 1, text.data(), int(text.size()), SQLITE_STATIC);
        if (sqlite3_step(stmt) == SQLITE_ROW) {
            found = sqlite3_column_int64(stmt, 0);
        }
        sqlite3_finalize(stmt);
    }
    state.counters["rowid"] = double(found);
}
BENCHMARK(sqliteLocate)->Unit(benchmark::kMicrosecond);

void cdsSave(benchmark::State &state)
{
    cardo::ClientDataSet &ds = cdsBenchLoaded();
    for (auto _ : state) {
        QByteArray bytes = ds.data();
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(cdsSave)->Unit(benchmark::kMillisecond);

void sqliteSave(benchmark::State &state)
{
    CdsBenchSqlite &db = sqliteBenchLoaded();
    for (auto _ : state) {
        benchmark::DoNotOptimize(db.stepAll("SELECT * FROM t", true));
    }
}
BENCHMARK(sqliteSave)->Unit(benchmark::kMillisecond);

void cdsEditDelta(benchmark::State &state)
{
    const QByteArray &packet = CdsBenchData::get().packet;
    cardo::ClientDataSet ds;
    for (auto _ : state) {
        state.PauseTiming();
        ds.setData(packet);
        cardo::Field &number = ds.field(QStringLiteral("int0"));
        cardo::Field &text = ds.field(QStringLiteral("text0"));
        state.ResumeTiming();
        for (int k = 0; k < kCdsBenchEdits; ++k) {
            ds.setRecNo(1 + k * (kCdsBenchRows / kCdsBenchEdits));
            ds.edit();
            number.setAsInteger(k);
            text.setAsString(QStringLiteral("Editado"));
            ds.post();
        }
        QByteArray delta = ds.delta();
        benchmark::DoNotOptimize(delta);
    }
}
BENCHMARK(cdsEditDelta)->Unit(benchmark::kMillisecond);

void sqliteEditDelta(benchmark::State &state)
{
    CdsBenchSqlite &db = sqliteBenchLoaded();
    for (auto _ : state) {
        db.exec("BEGIN");
        sqlite3_stmt *stmt = db.prepare("UPDATE t SET int0 = ?, text0 = ? WHERE rowid = ?");
        for (int k = 0; k < kCdsBenchEdits; ++k) {
            sqlite3_bind_int(stmt, 1, k);
            sqlite3_bind_text(stmt, 2, "Editado", -1, SQLITE_STATIC);
            sqlite3_bind_int64(stmt, 3, 1 + k * (kCdsBenchRows / kCdsBenchEdits));
            sqlite3_step(stmt);
            sqlite3_reset(stmt);
        }
        sqlite3_finalize(stmt);
        db.exec("COMMIT");
    }
}
BENCHMARK(sqliteEditDelta)->Unit(benchmark::kMillisecond);


} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    cardo::BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::fflush(stdout);
    std::printf("\n");
    const char *const pairs[][3] = {
        {"load from packet", "cdsLoad", "sqliteLoad"},
        {"filter int3 > 500 AND text2 LIKE 'A%'", "cdsFilter", "sqliteFilter"},
        {"sort by a text and a float", "cdsSort", "sqliteSort"},
        {"Locate on a text near the end", "cdsLocate", "sqliteLocate"},
        {"save to packet", "cdsSave", "sqliteSave"},
        {"edit 10 000 rows and build the delta", "cdsEditDelta", "sqliteEditDelta"},
    };
    for (const auto &p : pairs) {
        const auto ours = reporter.times.find(p[1]);
        const auto theirs = reporter.times.find(p[2]);
        if (ours != reporter.times.end() && theirs != reporter.times.end() && theirs->second > 0) {
            std::printf("ratio %-40s data set/SQLite: %.3f\n", p[0], ours->second / theirs->second);
        }
    }
    // Memory: the rows loaded, against their raw size and against SQLite's heap for them.
    const CdsBenchData &d = CdsBenchData::get();
    const sqlite3_int64 before = sqlite3_memory_used();
    {
        CdsBenchSqlite db;
        db.load(d);
        const sqlite3_int64 sqliteBytes = sqlite3_memory_used() - before;
        cardo::ClientDataSet ds;
        ds.setData(d.packet);
        const double ours = double(ds.allocatedBytes());
        std::printf("memory data set/raw data: %.3f   data set/SQLite heap: %.3f\n", ours / double(d.rawBytes),
                    ours / double(sqliteBytes));
    }
    benchmark::Shutdown();
    return 0;
}
