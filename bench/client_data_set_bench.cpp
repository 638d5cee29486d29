// The data set engine on 100 000 rows of 30 mixed fields (10 integers, 8 floats, 8 texts of 5 to
// 30 characters with accents, 2 dates, 2 Booleans), each operation against SQLite ":memory:"
// doing the same work on the same rows in the same run; prints the ratio of their times (and of
// the memory the rows take) at the end. Beside those random texts, data shaped like the real
// thing: a year of weekly payroll rows (10 000 employees x 52 weeks, short codes, names that
// share their first words), 100 000 names with accents sorted in Spanish order, and rows whose
// first sort key has few values. Budget on 2 cores: a header click sorts a million rows by a
// few-valued key and a number in under 100 ms.
#include "bench/bench_ratio_reporter.h"
#include "foundation/client_data_set.h"
#include "foundation/spanish_collation.h"

#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

// Row count shared by both engines. The edit benchmarks divide it by kCdsBenchEdits to get their
// step, 100 000 / 10 000 = 10, so keep it a multiple of that number and no smaller, or the edited
// rows no longer spread evenly.
constexpr int kCdsBenchRows = 100000;
// The four field groups add up to 10 + 8 + 8 + 4 = 30 columns. CdsBenchSqlite::load writes that 30
// as a literal when it builds its INSERT, so a change to one of these counts has to be carried
// over there.
constexpr int kCdsBenchInts = 10;
constexpr int kCdsBenchFloats = 8;
constexpr int kCdsBenchTexts = 8;
constexpr int kCdsBenchEdits = 10000;

// The rows, generated once, as plain values: what both sides load.
struct CdsBenchData
{
    // Stored by column, not by row: ints[c][r] is field c of row r, and the same holds for the
    // four vectors below. Both loaders walk the columns in this member order for each row.
    std::vector<std::vector<std::int32_t>> ints;
    std::vector<std::vector<double>> floats;
    std::vector<std::vector<std::string>> texts;
    std::vector<std::vector<double>> dates;
    std::vector<std::vector<bool>> bools;
    // Size of the plain values alone: UTF-8 bytes of the texts plus 4 bytes per integer, 8 per
    // float or date and 1 per Boolean. The memory figures at the end of main divide by it.
    std::size_t rawBytes = 0;
    // The rows as the data set itself writes them with data(). Loading it with setData is what
    // cdsLoad times and what fills the shared data set.
    QByteArray packet;
    std::string locateText; // a text of the first text field found only near the end

    static const CdsBenchData &get()
    {
        // Built on the first call and kept until the program ends. SQLite statements are bound
        // with pointers into these strings, without a copy, so the rows must stay in place and
        // unchanged while the benchmarks run.
        static const CdsBenchData data = make();
        return data;
    }

    // Gives "int3" for ("int", 3). The SQLite table spells its columns the same way, which is what
    // lets one filter text serve both engines.
    static QString name(const char *prefix, int i)
    {
        return QString::fromLatin1(prefix) + QString::number(i);
    }

    // The order of the definitions is a contract: make() fills the fields by position, integers
    // first and Booleans last, so a field added here in the middle would shift the values after it
    // into the wrong fields.
    static void define(cardo::ClientDataSet &ds)
    {
        for (int i = 0; i < kCdsBenchInts; ++i) {
            ds.addFieldDef({name("int", i), cardo::FieldType::Integer});
        }
        for (int i = 0; i < kCdsBenchFloats; ++i) {
            ds.addFieldDef({name("flt", i), cardo::FieldType::Float});
        }
        for (int i = 0; i < kCdsBenchTexts; ++i) {
            // 30 is the longest text that make() draws: 5 + (0 to 25) characters.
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
        // The fixed seed makes each run work on the same rows. The values come from the raw
        // generator with % because the standard fixes the sequence of mt19937, while the results
        // of its distribution classes may differ between libraries.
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
                // Two decimals, from 0.00 to 99999.99.
                col[r] = double(random() % 10000000) / 100.0;
            }
            for (auto &col : d.texts) {
                // Counts characters, not bytes: the first comes from first[] and the other length
                // - 1 from letters[]. An accented letter takes two bytes in UTF-8, so text.size()
                // can exceed 30.
                const int length = 5 + int(random() % 26);
                std::string text = first[random() % 10];
                for (int k = 1; k < length; ++k) {
                    text += letters[random() % 20];
                }
                // Has to come before the move on the next line, which leaves the text in an
                // unspecified state.
                d.rawBytes += text.size();
                col[r] = std::move(text);
            }
            for (auto &col : d.dates) {
                // Whole day numbers from 40000 to 49999, with no time of day.
                col[r] = double(40000 + random() % 10000);
            }
            for (auto &col : d.bools) {
                col[r] = random() % 2 == 0;
            }
        }
        // The fixed-width part of a row: 10 x 4 + 8 x 8 + 2 x 8 + 2 x 1 = 122 bytes, so 12 200 000
        // bytes for the 100 000 rows, on top of the text bytes already added in the loop.
        d.rawBytes += std::size_t(kCdsBenchRows) * (kCdsBenchInts * 4 + kCdsBenchFloats * 8 + 2 * 8 + 2 * 1);

        cardo::ClientDataSet ds;
        define(ds);
        ds.createDataSet();
        // Set before the first append, so it covers the whole fill. The data set of cdsEditDelta
        // leaves this setting alone, as it asks for a delta afterwards.
        ds.setLogChanges(false);
        // Field pointers are gathered once, after createDataSet, and used for the whole fill. This
        // spares a lookup per value and relies on the fields keeping their addresses while rows
        // are appended and posted.
        std::vector<cardo::Field *> fields;
        for (int i = 0; i < ds.fieldCount(); ++i) {
            fields.push_back(&ds.fieldAt(i));
        }
        for (int r = 0; r < kCdsBenchRows; ++r) {
            ds.append();
            // Runs on through the five groups: integers take positions 0-9, floats 10-17, texts
            // 18-25, dates 26-27 and Booleans 28-29, the order in which define() added them.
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
            // Only earlier rows are compared, since both searches run from the start and stop at
            // the first match; a later duplicate does not shorten them. The outer loop tries rows
            // 99 990 down to 99 501 and ends at the first that qualifies, so the inner scan is
            // rarely repeated. If none qualified, locateText would stay empty.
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
    // Owned by this object: opened in the constructor and closed in the destructor. Copying is
    // deleted because two objects with one handle would close it twice. An in-memory database
    // disappears with its connection, so each object starts with an empty table.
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
        columns << QStringLiteral("date0 REAL") << QStringLiteral("date1 REAL")
                << QStringLiteral("bool0 INTEGER") << QStringLiteral("bool1 INTEGER");
        // Columns stand in the order of CdsBenchData::define, and load binds by position. The
        // temporary std::string lives until the end of this full expression, so the pointer from
        // c_str() is valid for as long as exec runs.
        exec(QStringLiteral("CREATE TABLE t (%1)").arg(columns.join(QLatin1Char(','))).toStdString().c_str());
    }
    ~CdsBenchSqlite() { sqlite3_close(db); }
    CdsBenchSqlite(const CdsBenchSqlite &) = delete;
    CdsBenchSqlite &operator=(const CdsBenchSqlite &) = delete;

    void exec(const char *sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

    // The caller owns the statement and must finalize it: sqlite3_close refuses to close a
    // connection that still has open statements. The -1 makes SQLite read the text up to its
    // terminating zero.
    sqlite3_stmt *prepare(const char *sql)
    {
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
        return stmt;
    }

    void load(const CdsBenchData &d)
    {
        // One "?" here and 29 from the loop make the 30 placeholders that the table's 30 columns
        // need.
        std::string sql = "INSERT INTO t VALUES (?";
        for (int i = 1; i < 30; ++i) {
            sql += ",?";
        }
        sql += ")";
        // One transaction around the whole fill; without it each INSERT would be a transaction of
        // its own, and the load time would measure that overhead too.
        exec("BEGIN");
        sqlite3_stmt *stmt = prepare(sql.c_str());
        for (int r = 0; r < kCdsBenchRows; ++r) {
            // SQLite numbers parameters from 1. p goes on through the five groups and ends a row
            // having bound 1 to 30.
            int p = 1;
            for (const auto &col : d.ints) {
                sqlite3_bind_int(stmt, p++, col[r]);
            }
            for (const auto &col : d.floats) {
                sqlite3_bind_double(stmt, p++, col[r]);
            }
            for (const auto &col : d.texts) {
                // SQLITE_STATIC tells SQLite not to copy the text, so the string must outlive the
                // step; it does, as the rows come from a function-local static. The length is
                // passed in bytes.
                sqlite3_bind_text(stmt, p++, col[r].data(), int(col[r].size()), SQLITE_STATIC);
            }
            for (const auto &col : d.dates) {
                sqlite3_bind_double(stmt, p++, col[r]);
            }
            for (const auto &col : d.bools) {
                sqlite3_bind_int(stmt, p++, col[r] ? 1 : 0);
            }
            sqlite3_step(stmt);
            // A statement has to be reset before it can be bound and stepped again. Old bindings
            // survive the reset, but the next row overwrites all 30. Rows go into an empty table,
            // so row r gets rowid r + 1, which the locate and edit benchmarks build on.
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
        // Collects something from each row, so that reading the columns has a result the compiler
        // must keep; DoNotOptimize below consumes it. The sum itself means nothing.
        std::int64_t sink = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            ++rows;
            // Reads each value in its stored type, which makes SQLite hand over the whole row.
            // Without this flag only the first column is read, enough for the sort queries, which
            // select just the rowid.
            if (readColumns) {
                const int n = sqlite3_column_count(stmt);
                for (int c = 0; c < n; ++c) {
                    switch (sqlite3_column_type(stmt, c)) {
                    case SQLITE_INTEGER:
                        sink += sqlite3_column_int(stmt, c);
                        break;
                    case SQLITE_FLOAT:
                        sink += std::int64_t(sqlite3_column_double(stmt, c));
                        break;
                    case SQLITE_TEXT:
                        sink += sqlite3_column_bytes(stmt, c) + (sqlite3_column_text(stmt, c) != nullptr);
                        break;
                    default:
                        break;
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

// Valid in both languages, so both engines get the same text. int3 is uniform from 0 to 999, so
// 499 of its 1000 values pass, and one text in ten starts with a plain "A": about 0.499 x 0.1 x
// 100 000 = 4 990 rows are to be expected in SQLite.
const char *const kCdsBenchFilter = "int3 > 500 AND text2 LIKE 'A%'";

// One data set shared by the filter, sort, locate and save benchmarks, loaded on first use. Each
// of them has to leave it unfiltered and without an index, or the next one would measure a
// different job. Callers fetch it before their timed loop, so the load is not counted.
cardo::ClientDataSet &cdsBenchLoaded()
{
    static cardo::ClientDataSet ds;
    if (!ds.isActive()) {
        ds.setData(CdsBenchData::get().packet);
    }
    return ds;
}

// SQLite's counterpart of cdsBenchLoaded, shared and filled once in the same way. The flag is
// needed because the constructor only creates the empty table.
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
    // Taken before the loop, so that generating the rows on the first call stays out of the
    // measured time.
    const QByteArray &packet = CdsBenchData::get().packet;
    for (auto _ : state) {
        // A new data set per iteration: its construction and destruction are timed with the load,
        // just as sqliteLoad times opening, creating the table, filling it and closing.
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
        // Turning the filter on and counting the rows are timed together, so the work is included
        // whether it is done at once or when the count is asked for. Turning it off again is not
        // timed and lets the next iteration start from all rows.
        ds.setFiltered(true);
        count = ds.recordCount();
        state.PauseTiming();
        ds.setFiltered(false);
        state.ResumeTiming();
    }
    // Shown beside the time. The SQLite side reports the same counter, so a difference between the
    // two means that they did not select the same rows.
    state.counters["rows"] = count;
}
BENCHMARK(cdsFilter)->Unit(benchmark::kMillisecond);

void sqliteFilter(benchmark::State &state)
{
    CdsBenchSqlite &db = sqliteBenchLoaded();
    const std::string sql = std::string("SELECT count(*) FROM t WHERE ") + kCdsBenchFilter;
    std::int64_t count = 0;
    for (auto _ : state) {
        // Prepared inside the loop, so parsing the condition counts for SQLite. The aggregate
        // always returns exactly one row, hence the single step.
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
        // Goes back to no index outside the timed part; otherwise the next iteration would ask for
        // an order that is already set.
        ds.setIndexFieldNames(QString());
        state.ResumeTiming();
    }
}
BENCHMARK(cdsSort)->Unit(benchmark::kMillisecond);

void sqliteSort(benchmark::State &state)
{
    CdsBenchSqlite &db = sqliteBenchLoaded();
    for (auto _ : state) {
        // The table has no index, so each run sorts. Texts are compared with SQLite's default
        // collation, byte by byte in UTF-8. Only the rowid is fetched, which keeps reading the
        // columns out of the sort's time.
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
        // Puts the cursor back on the first record, so that each iteration starts from the same
        // place and not from the row found before.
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
        // With no index on text0 SQLite reads the table from the start, and LIMIT 1 ends the
        // search at the first match, which lies among the last 500 rows.
        sqlite3_stmt *stmt = db.prepare("SELECT rowid FROM t WHERE text0 = ? LIMIT 1");
        sqlite3_bind_text(stmt, 1, text.data(), int(text.size()), SQLITE_STATIC);
        if (sqlite3_step(stmt) == SQLITE_ROW) {
            found = sqlite3_column_int64(stmt, 0);
        }
        sqlite3_finalize(stmt);
    }
    // Rowids count from 1 in the order of insertion, so this can be held against the recNo counter
    // of cdsLocate to see that both found the same row.
    state.counters["rowid"] = double(found);
}
BENCHMARK(sqliteLocate)->Unit(benchmark::kMicrosecond);

void cdsSave(benchmark::State &state)
{
    cardo::ClientDataSet &ds = cdsBenchLoaded();
    for (auto _ : state) {
        // Writes the complete packet again on each pass; the data set itself is not changed.
        QByteArray bytes = ds.data();
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(cdsSave)->Unit(benchmark::kMillisecond);

void sqliteSave(benchmark::State &state)
{
    CdsBenchSqlite &db = sqliteBenchLoaded();
    for (auto _ : state) {
        // SQLite has no packet to write, so reading each column of each row stands for the work of
        // taking the data out.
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
        // Reloading discards the edits of the previous iteration, so that each delta covers the
        // same 10 000 changes. It is not timed.
        ds.setData(packet);
        // Both fields are looked up again after each setData and before the clock resumes, so the
        // loop measures edits and not searches by name.
        cardo::Field &number = ds.field(QStringLiteral("int0"));
        cardo::Field &text = ds.field(QStringLiteral("text0"));
        state.ResumeTiming();
        for (int k = 0; k < kCdsBenchEdits; ++k) {
            // Record numbers start at 1 and go up in steps of 10: 1, 11, 21 and so on to 1 + 9 999
            // x 10 = 99 991. The edits thus touch the whole data set instead of one block.
            ds.setRecNo(1 + k * (kCdsBenchRows / kCdsBenchEdits));
            ds.edit();
            number.setAsInteger(k);
            text.setAsString(QStringLiteral("Editado"));
            ds.post();
        }
        // Timed with the edits, as the delta is part of the job being compared.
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
        // Prepared once for all the edits. Searching by rowid goes straight to the row through the
        // table's own key, the nearest equivalent of setRecNo.
        sqlite3_stmt *stmt = db.prepare("UPDATE t SET int0 = ?, text0 = ? WHERE rowid = ?");
        for (int k = 0; k < kCdsBenchEdits; ++k) {
            sqlite3_bind_int(stmt, 1, k);
            sqlite3_bind_text(stmt, 2, "Editado", -1, SQLITE_STATIC);
            // The same rows as in cdsEditDelta, since rowids also start at 1. The committed values
            // stay in the shared database, and each further iteration writes the same ones again.
            sqlite3_bind_int64(stmt, 3, 1 + k * (kCdsBenchRows / kCdsBenchEdits));
            sqlite3_step(stmt);
            sqlite3_reset(stmt);
        }
        sqlite3_finalize(stmt);
        db.exec("COMMIT");
    }
}
BENCHMARK(sqliteEditDelta)->Unit(benchmark::kMillisecond);

// ---- realistic data ------------------------------------------------------------------------------

// Surnames and given names as they come in a Mexican payroll: a few very common ones (so that
// names share their first words), accents and "ñ" in the proper-case form.
struct CdsBenchNames
{
    // The list must not be empty, as an index is always taken from it.
    static std::string pick(std::mt19937 &random, const std::vector<const char *> &list)
    {
        // Skewed to the start of the list, as surnames are.
        const double u = double(random() % 1000000) / 1000000.0;
        // u is below 1, so u x u x size never reaches size. Squaring favours low indexes: of 48
        // surnames the first is taken while u x u < 1/48, that is u < 0.144, about 14 % of the
        // draws, while the last needs u above 0.989, about 1 %.
        return list[std::size_t(double(list.size()) * u * u)];
    }

    static std::string payroll(std::mt19937 &random)
    {
        static const std::vector<const char *> surnames = {
            "HERNANDEZ", "GARCIA",  "MARTINEZ", "LOPEZ",   "GONZALEZ",  "RODRIGUEZ", "PEREZ",     "SANCHEZ",
            "RAMIREZ",   "CRUZ",    "FLORES",   "GOMEZ",   "MUÑOZ",     "NUÑEZ",     "IBAÑEZ",    "PEÑA",
            "CASTAÑEDA", "ORDOÑEZ", "MORALES",  "VAZQUEZ", "JIMENEZ",   "REYES",     "DIAZ",      "TORRES",
            "GUTIERREZ", "RUIZ",    "MENDOZA",  "AGUILAR", "ORTIZ",     "MORENO",    "CASTILLO",  "ROMERO",
            "ALVAREZ",   "MENDEZ",  "CHAVEZ",   "RIVERA",  "JUAREZ",    "RAMOS",     "DOMINGUEZ", "HERRERA",
            "MEDINA",    "CASTRO",  "VARGAS",   "GUZMAN",  "VELAZQUEZ", "ROJAS",     "CONTRERAS", "SALAZAR"};
        static const std::vector<const char *> given = {"JUAN",
                                                        "JOSE",
                                                        "MARIA",
                                                        "GUADALUPE",
                                                        "FRANCISCO",
                                                        "ANTONIO",
                                                        "JESUS",
                                                        "ALEJANDRO",
                                                        "MIGUEL ANGEL",
                                                        "JOSE LUIS",
                                                        "JUAN CARLOS",
                                                        "MARIA GUADALUPE",
                                                        "MARIA DE LOURDES",
                                                        "ANA MARIA",
                                                        "ROSA MARIA",
                                                        "VERONICA",
                                                        "PATRICIA",
                                                        "LETICIA",
                                                        "ELIZABETH",
                                                        "ALEJANDRA",
                                                        "JOSE ANTONIO",
                                                        "MARIA ELENA",
                                                        "PEDRO",
                                                        "RICARDO",
                                                        "FERNANDO",
                                                        "SERGIO",
                                                        "ARTURO",
                                                        "JORGE",
                                                        "DANIEL",
                                                        "GABRIELA",
                                                        "ADRIANA",
                                                        "CLAUDIA"};
        // Gives, for example, "GARCIA LOPEZ, ANA MARIA". With surnames first and skewed, many
        // names agree in their opening bytes, so a sort must compare far into the text. The
        // longest has 9 + 1 + 9 + 2 + 16 = 37 characters and fits the 60 of PRETTYNAME.
        return pick(random, surnames) + " " + pick(random, surnames) + ", " + pick(random, given);
    }

    static std::string spanish(std::mt19937 &random)
    {
        // Initials such as "Á", "Ú" and "Ñ" and the lower-case "de la Cruz" make byte order wrong
        // here: in UTF-8 "Álvarez" starts with a byte above "Z" and would land after "Zúñiga".
        // This is what gives the Spanish collation work to do.
        static const std::vector<const char *> surnames = {
            "Hernández", "García",  "Martínez", "López",   "González",   "Rodríguez", "Pérez",  "Sánchez",
            "Ramírez",   "Cruz",    "Flores",   "Gómez",   "Muñoz",      "Núñez",     "Ibáñez", "Peña",
            "Castañeda", "Ordóñez", "Morales",  "Vázquez", "Jiménez",    "Reyes",     "Díaz",   "Torres",
            "Gutiérrez", "Ruiz",    "Mendoza",  "Aguilar", "Ortiz",      "Álvarez",   "Ávila",  "Ángeles",
            "Ochoa",     "Úrsulo",  "Ñeco",     "Nava",    "de la Cruz", "del Ángel", "Zúñiga"};
        static const std::vector<const char *> given = {
            "Juan",      "José",       "María",        "Guadalupe", "Francisco",   "Antonio",
            "Jesús",     "Alejandro",  "Miguel Ángel", "José Luis", "Juan Carlos", "María Guadalupe",
            "Ana María", "Rosa María", "Verónica",     "Patricia",  "Ángel",       "Efraín",
            "Inés",      "Raúl",       "Ramón",        "Iván",      "Sofía",       "Mónica",
            "Noé",       "Zoé"};
        // Same skewed draw as payroll, but without the comma: "García López Ana María".
        return pick(random, surnames) + " " + pick(random, surnames) + " " + pick(random, given);
    }
};

constexpr int kCdsBenchEmployees = 10000;
constexpr int kCdsBenchWeeks = 52;
// 10 000 x 52 = 520 000 rows, the number that the label of the name sort in main spells out.
constexpr int kCdsBenchPayrollRows = kCdsBenchEmployees * kCdsBenchWeeks;

// A year of weekly payroll rows: 14 fields, 5 integers (one of few values), 5 short codes, the
// employee's name and 3 amounts; each employee's codes and name repeat in his 52 rows.
struct CdsBenchPayroll
{
    struct Employee
    {
        std::string codes[5];
        std::string name;
    };
    // Codes and name are kept once per employee and looked up through employeeOf, while status and
    // amounts have one value per row.
    std::vector<Employee> employees;
    std::vector<std::int32_t> status;
    std::vector<double> amounts[3];
    std::size_t rawBytes = 0;
    QByteArray packet;

    static const CdsBenchPayroll &get()
    {
        static const CdsBenchPayroll data = make();
        return data;
    }

    // Together with weekOf this lays the rows out week by week: row 25 000 is employee index 5 000
    // in week 1 + 2 = 3. An employee's 52 rows are therefore 10 000 apart, so equal names are
    // never neighbours before the sort by name.
    static int employeeOf(int row) { return row % kCdsBenchEmployees; }
    static int weekOf(int row) { return 1 + row / kCdsBenchEmployees; }

    static CdsBenchPayroll make()
    {
        CdsBenchPayroll d;
        std::mt19937 random(20261216);
        d.employees.resize(kCdsBenchEmployees);
        for (Employee &e : d.employees) {
            // Codes have two or three characters, from "D1" to "D40" here, which fits the size of
            // 6 that define() gives these fields.
            e.codes[0] = "D" + std::to_string(1 + random() % 40);
            e.codes[1] = "S" + std::to_string(1 + random() % 12);
            e.codes[2] = "P" + std::to_string(1 + random() % 99);
            e.codes[3] = "T" + std::to_string(1 + random() % 3);
            e.codes[4] = "C" + std::to_string(1 + random() % 9);
            e.name = CdsBenchNames::payroll(random);
        }
        d.status.resize(kCdsBenchPayrollRows);
        for (auto &a : d.amounts) {
            a.resize(kCdsBenchPayrollRows);
        }
        for (int r = 0; r < kCdsBenchPayrollRows; ++r) {
            d.status[std::size_t(r)] = std::int32_t(random() % 7);
            for (auto &a : d.amounts) {
                a[std::size_t(r)] = double(random() % 2000000) / 100.0;
            }
            const Employee &e = d.employees[std::size_t(employeeOf(r))];
            // Counts name and codes again for each of an employee's 52 rows, as a plain copy of
            // the rows would hold them. A store that keeps repeated texts once can therefore come
            // out below 1 in the memory ratio.
            d.rawBytes += 5 * 4 + 3 * 8 + e.name.size();
            for (const std::string &c : e.codes) {
                d.rawBytes += c.size();
            }
        }
        cardo::ClientDataSet ds;
        define(ds);
        ds.createDataSet();
        ds.setLogChanges(false);
        std::vector<cardo::Field *> f;
        for (int i = 0; i < ds.fieldCount(); ++i) {
            f.push_back(&ds.fieldAt(i));
        }
        for (int r = 0; r < kCdsBenchPayrollRows; ++r) {
            const Employee &e = d.employees[std::size_t(employeeOf(r))];
            ds.append();
            // Positions follow define(): 0-4 integers, 5-9 codes, 10 the name, 11-13 the amounts.
            // Employee numbers start at 1 although employeeOf starts at 0.
            f[0]->setAsInteger(1 + employeeOf(r));
            f[1]->setAsInteger(2026);
            f[2]->setAsInteger(1);
            f[3]->setAsInteger(weekOf(r));
            f[4]->setAsInteger(d.status[std::size_t(r)]);
            for (int c = 0; c < 5; ++c) {
                f[std::size_t(5 + c)]->setAsString(QString::fromStdString(e.codes[c]));
            }
            f[10]->setAsString(QString::fromStdString(e.name));
            for (int a = 0; a < 3; ++a) {
                f[std::size_t(11 + a)]->setAsFloat(d.amounts[a][std::size_t(r)]);
            }
            ds.post();
        }
        d.packet = ds.data();
        return d;
    }

    // Fixes the field order that make() fills by position and that the SQLite table p repeats in
    // its CREATE TABLE; the three have to change together.
    static void define(cardo::ClientDataSet &ds)
    {
        using cardo::FieldType;
        for (const char *name : {"CB_CODIGO", "PE_YEAR", "PE_TIPO", "PE_NUMERO", "NO_STATUS"}) {
            ds.addFieldDef({QString::fromLatin1(name), FieldType::Integer});
        }
        for (const char *name : {"CB_NIVEL1", "CB_NIVEL2", "CB_PUESTO", "CB_TURNO", "CB_CLASIFI"}) {
            ds.addFieldDef({QString::fromLatin1(name), FieldType::String, 6});
        }
        ds.addFieldDef({QStringLiteral("PRETTYNAME"), FieldType::String, 60});
        for (const char *name : {"NO_PERCEPC", "NO_DEDUCCI", "NO_NETO"}) {
            ds.addFieldDef({QString::fromLatin1(name), FieldType::Float});
        }
    }
};

// Shared by the payroll benchmark's repeated calls and loaded on the first one. Whoever sets an
// index on it has to take it off again.
cardo::ClientDataSet &cdsBenchPayrollLoaded()
{
    static cardo::ClientDataSet ds;
    if (!ds.isActive()) {
        ds.setData(CdsBenchPayroll::get().packet);
    }
    return ds;
}

sqlite3 *sqliteBenchPayrollLoaded()
{
    // The lambda runs once, on the first call, and the connection then stays open for the rest of
    // the run. Its memory still counts in sqlite3_memory_used, which is why main subtracts a
    // starting value.
    static sqlite3 *db = [] {
        const CdsBenchPayroll &d = CdsBenchPayroll::get();
        sqlite3 *h = nullptr;
        sqlite3_open(":memory:", &h);
        sqlite3_exec(
            h,
            "CREATE TABLE p (CB_CODIGO INTEGER, PE_YEAR INTEGER, PE_TIPO INTEGER, PE_NUMERO INTEGER, "
            "NO_STATUS INTEGER, CB_NIVEL1 TEXT, CB_NIVEL2 TEXT, CB_PUESTO TEXT, CB_TURNO TEXT, CB_CLASIFI "
            "TEXT, "
            "PRETTYNAME TEXT, NO_PERCEPC REAL, NO_DEDUCCI REAL, NO_NETO REAL)",
            nullptr, nullptr, nullptr);
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(h, "INSERT INTO p VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)", -1, &stmt, nullptr);
        for (int r = 0; r < kCdsBenchPayrollRows; ++r) {
            const auto &e = d.employees[std::size_t(CdsBenchPayroll::employeeOf(r))];
            // The same values as in make(), but parameters count from 1: integers 1-5, codes 6-10,
            // name 11, amounts 12-14.
            sqlite3_bind_int(stmt, 1, 1 + CdsBenchPayroll::employeeOf(r));
            sqlite3_bind_int(stmt, 2, 2026);
            sqlite3_bind_int(stmt, 3, 1);
            sqlite3_bind_int(stmt, 4, CdsBenchPayroll::weekOf(r));
            sqlite3_bind_int(stmt, 5, d.status[std::size_t(r)]);
            for (int c = 0; c < 5; ++c) {
                sqlite3_bind_text(stmt, 6 + c, e.codes[c].data(), int(e.codes[c].size()), SQLITE_STATIC);
            }
            sqlite3_bind_text(stmt, 11, e.name.data(), int(e.name.size()), SQLITE_STATIC);
            for (int a = 0; a < 3; ++a) {
                sqlite3_bind_double(stmt, 12 + a, d.amounts[a][std::size_t(r)]);
            }
            sqlite3_step(stmt);
            sqlite3_reset(stmt);
        }
        sqlite3_finalize(stmt);
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        return h;
    }();
    return db;
}

// Works like CdsBenchSqlite::stepAll for a bare handle, and reads just the first column. The
// statement is finalized before returning, which allows callers to close their connection
// afterwards.
std::int64_t sqliteBenchStepAll(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    std::int64_t rows = 0;
    std::int64_t sink = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        ++rows;
        sink += sqlite3_column_int64(stmt, 0);
    }
    sqlite3_finalize(stmt);
    benchmark::DoNotOptimize(sink);
    return rows;
}

void cdsPayrollNameSort(benchmark::State &state)
{
    cardo::ClientDataSet &ds = cdsBenchPayrollLoaded();
    for (auto _ : state) {
        ds.setIndexFieldNames(QStringLiteral("PRETTYNAME"));
        state.PauseTiming();
        // Untimed return to the original order, so that the next iteration has to build the name
        // order again.
        ds.setIndexFieldNames(QString());
        state.ResumeTiming();
    }
}
BENCHMARK(cdsPayrollNameSort)->Unit(benchmark::kMillisecond);

void sqlitePayrollNameSort(benchmark::State &state)
{
    sqlite3 *db = sqliteBenchPayrollLoaded();
    for (auto _ : state) {
        // Sorts by the UTF-8 bytes of the name under SQLite's default collation; p has no index
        // that could supply the order.
        benchmark::DoNotOptimize(sqliteBenchStepAll(db, "SELECT rowid FROM p ORDER BY PRETTYNAME"));
    }
}
BENCHMARK(sqlitePayrollNameSort)->Unit(benchmark::kMillisecond);

// 100 000 names in Spanish order: an index definition on the engine's side, SQLite's ORDER BY
// with a collation that makes the same comparison.
constexpr int kCdsBenchSpanishRows = 100000;

struct CdsBenchSpanish
{
    // Kept beside the packet because the SQLite side loads from these strings, in the same order,
    // and binds them without a copy.
    std::vector<std::string> names;
    QByteArray packet;

    static const CdsBenchSpanish &get()
    {
        static const CdsBenchSpanish data = [] {
            CdsBenchSpanish d;
            std::mt19937 random(20261217);
            cardo::ClientDataSet ds;
            ds.addFieldDef({QStringLiteral("ID"), cardo::FieldType::Integer});
            ds.addFieldDef({QStringLiteral("NOMBRE"), cardo::FieldType::String, 60});
            ds.createDataSet();
            ds.setLogChanges(false);
            for (int r = 0; r < kCdsBenchSpanishRows; ++r) {
                d.names.push_back(CdsBenchNames::spanish(random));
                ds.append();
                ds.fieldAt(0).setAsInteger(r);
                ds.fieldAt(1).setAsString(QString::fromStdString(d.names.back()));
                ds.post();
            }
            d.packet = ds.data();
            return d;
        }();
        return data;
    }
};

// Called by SQLite for each comparison of the ORDER BY. The texts come with their lengths in bytes
// and are not promised to end in a zero, so they are wrapped as string_view with that length. The
// first parameter is the context given at registration, here null.
int sqliteBenchSpanishCompare(void *, int la, const void *a, int lb, const void *b)
{
    return cardo::SpanishCollation::compare(std::string_view(static_cast<const char *>(a), std::size_t(la)),
                                            std::string_view(static_cast<const char *>(b), std::size_t(lb)),
                                            cardo::SpanishCollation::Case::Sensitive);
}

void cdsSpanishSort(benchmark::State &state)
{
    // A data set of its own, because an index definition is added to it. Loading and defining
    // happen before the loop and are not timed.
    cardo::ClientDataSet ds;
    ds.setData(CdsBenchSpanish::get().packet);
    ds.addIndex({QStringLiteral("NOMBREIndex"), QStringLiteral("NOMBRE"), QString(), false});
    for (auto _ : state) {
        // Choosing the index by name is the timed step; clearing it in the pause makes the next
        // choice a change again.
        ds.setIndexName(QStringLiteral("NOMBREIndex"));
        state.PauseTiming();
        ds.setIndexName(QString());
        state.ResumeTiming();
    }
}
BENCHMARK(cdsSpanishSort)->Unit(benchmark::kMillisecond);

void sqliteSpanishSort(benchmark::State &state)
{
    const CdsBenchSpanish &d = CdsBenchSpanish::get();
    sqlite3 *db = nullptr;
    sqlite3_open(":memory:", &db);
    // A collation belongs to one connection, so it has to be registered on this one before the
    // query that names ES_MX is prepared. SQLITE_UTF8 makes the texts arrive in the encoding that
    // the comparison gets on the data set's side of the names.
    sqlite3_create_collation_v2(db, "ES_MX", SQLITE_UTF8, nullptr, sqliteBenchSpanishCompare, nullptr);
    sqlite3_exec(db, "CREATE TABLE n (ID INTEGER, NOMBRE TEXT)", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO n VALUES (?, ?)", -1, &stmt, nullptr);
    for (std::size_t r = 0; r < d.names.size(); ++r) {
        sqlite3_bind_int(stmt, 1, int(r));
        sqlite3_bind_text(stmt, 2, d.names[r].data(), int(d.names[r].size()), SQLITE_STATIC);
        sqlite3_step(stmt);
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    for (auto _ : state) {
        benchmark::DoNotOptimize(sqliteBenchStepAll(db, "SELECT rowid FROM n ORDER BY NOMBRE COLLATE ES_MX"));
    }
    sqlite3_close(db);
}
BENCHMARK(sqliteSpanishSort)->Unit(benchmark::kMillisecond);

// Rows whose first sort key has five values (a status), then an employee number: sorted at 100 000
// and at 1 000 000 rows, so that the growth per ten times the rows shows. The growth divides two
// sizes' fastest times, and a busy moment of a shared machine slows the larger sort, which reads
// memory, more than the smaller: these sorts run forty repetitions of 50 ms each, whose fastest no
// busy moment touched (with five of half a second the growth went from 10.8 to 13.0 from one run
// to the next).
constexpr int kCdsLowCardRepetitions = 40;
// Seconds per repetition. Like the repetition count it becomes part of the benchmark's reported
// name, and main rebuilds that name from these same two constants, so change the value here and
// not in the registrations.
constexpr double kCdsLowCardMinTime = 0.05;
struct CdsBenchLowCard
{
    std::vector<std::int32_t> status;
    std::vector<std::int32_t> number;
    std::vector<double> amount;
    QByteArray packet;

    static const CdsBenchLowCard &get(int rows)
    {
        // One entry per row count, made when first asked for. A std::map does not move its entries
        // when others are added, so the references returned earlier stay valid.
        static std::map<int, CdsBenchLowCard> made;
        auto it = made.find(rows);
        if (it == made.end()) {
            CdsBenchLowCard d;
            // The same seed for each size and three draws per row: the first 100 000 rows of the
            // million are exactly the rows of the small set, which keeps the two sizes comparable.
            std::mt19937 random(20261218);
            cardo::ClientDataSet ds;
            ds.addFieldDef({QStringLiteral("STATUS"), cardo::FieldType::Integer});
            ds.addFieldDef({QStringLiteral("NUMERO"), cardo::FieldType::Integer});
            ds.addFieldDef({QStringLiteral("MONTO"), cardo::FieldType::Float});
            ds.createDataSet();
            ds.setLogChanges(false);
            for (int r = 0; r < rows; ++r) {
                // Five values, 0 to 4, so about a fifth of the rows tie on the first key and the
                // order within each status depends on the number.
                d.status.push_back(std::int32_t(random() % 5));
                d.number.push_back(std::int32_t(random() % 1000000));
                d.amount.push_back(double(random() % 1000000) / 100.0);
                ds.append();
                ds.fieldAt(0).setAsInteger(d.status.back());
                ds.fieldAt(1).setAsInteger(d.number.back());
                ds.fieldAt(2).setAsFloat(d.amount.back());
                ds.post();
            }
            d.packet = ds.data();
            // Moves the columns and the packet into the map; d must not be used after this.
            // emplace returns an iterator and a flag, and first is the iterator.
            it = made.emplace(rows, std::move(d)).first;
        }
        return it->second;
    }
};

// Writes over a buffer larger than the last-level cache, so that the next sort finds its rows in
// memory only, as a header click after other work does. Used outside the timed part.
void evictCaches()
{
    // 64 x 131 072 = 8 388 608 elements of 8 bytes. Static, so that it is allocated on the first
    // call only.
    static std::vector<std::uint64_t> buffer(std::size_t(64) << 17); // 64 MiB
    static std::uint64_t round = 0;
    ++round;
    // Steps of 8 elements are 64 bytes, the usual size of a cache line: one write per line is
    // enough to bring it in and push another out.
    for (std::size_t i = 0; i < buffer.size(); i += 8) {
        buffer[i] += round;
    }
    // These two calls make the compiler treat the buffer as read by someone else; otherwise it
    // could drop writes whose values nobody uses.
    benchmark::DoNotOptimize(buffer.data());
    benchmark::ClobberMemory();
}

// Arg 1 = 1: every sort starts from cold caches (see evictCaches), for both engines alike.
void cdsLowCardSort(benchmark::State &state)
{
    cardo::ClientDataSet ds;
    // The first argument is the number of rows. Generating and loading them comes before the loop
    // and is not timed.
    ds.setData(CdsBenchLowCard::get(int(state.range(0))).packet);
    const bool cold = state.range(1) != 0;
    for (auto _ : state) {
        if (cold) {
            // The eviction takes far longer than the bookkeeping around it, so the clock stands
            // still during it; the sort then starts right after the buffer was written.
            state.PauseTiming();
            evictCaches();
            state.ResumeTiming();
        }
        ds.setIndexFieldNames(QStringLiteral("STATUS;NUMERO"));
        state.PauseTiming();
        ds.setIndexFieldNames(QString());
        state.ResumeTiming();
    }
}
// The arguments become part of the name, as in "cdsLowCardSort/1000000/1". main looks the results
// up by these names, so sizes changed here must be changed in its table and in the growth figures
// too.
BENCHMARK(cdsLowCardSort)
    ->Args({100000, 0})
    ->Args({1000000, 0})
    ->Args({100000, 1})
    ->Args({1000000, 1})
    ->Repetitions(kCdsLowCardRepetitions)
    ->MinTime(kCdsLowCardMinTime)
    ->Unit(benchmark::kMillisecond);

void sqliteLowCardSort(benchmark::State &state)
{
    // The table is built anew on each call of this function, from the same columns as the data
    // set's packet, and always before the timed loop.
    const CdsBenchLowCard &d = CdsBenchLowCard::get(int(state.range(0)));
    sqlite3 *db = nullptr;
    sqlite3_open(":memory:", &db);
    sqlite3_exec(db, "CREATE TABLE s (STATUS INTEGER, NUMERO INTEGER, MONTO REAL)", nullptr, nullptr,
                 nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO s VALUES (?, ?, ?)", -1, &stmt, nullptr);
    for (std::size_t r = 0; r < d.status.size(); ++r) {
        sqlite3_bind_int(stmt, 1, d.status[r]);
        sqlite3_bind_int(stmt, 2, d.number[r]);
        sqlite3_bind_double(stmt, 3, d.amount[r]);
        sqlite3_step(stmt);
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    const bool cold = state.range(1) != 0;
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            evictCaches();
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(sqliteBenchStepAll(db, "SELECT rowid FROM s ORDER BY STATUS, NUMERO"));
    }
    // Frees the rows, up to a million of them, before the next benchmark runs.
    sqlite3_close(db);
}
// Must mirror the arguments, repetitions and minimum time of cdsLowCardSort: main pairs the two by
// name and rebuilds the ending of both names from the same constants.
BENCHMARK(sqliteLowCardSort)
    ->Args({100000, 0})
    ->Args({1000000, 0})
    ->Args({100000, 1})
    ->Args({1000000, 1})
    ->Repetitions(kCdsLowCardRepetitions)
    ->MinTime(kCdsLowCardMinTime)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Repetitions interleaved: the growth divides two sizes' figures, which a busy moment of a
    // shared machine then meets alike instead of falling on the repetitions of one size only.
    cardo::benchInicializaIntercalado(argc, argv);
    // Asked after initialization, which takes out the options that the library knows; anything
    // left over is reported and ends the program before a benchmark runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    // Collects the times by benchmark name while the benchmarks run. Everything printed below
    // reads them, so it has to come after RunSpecifiedBenchmarks.
    cardo::BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::fflush(stdout);
    std::printf("\n");
    // Label, data set benchmark, SQLite benchmark. The names must match the registered ones
    // exactly: one that is not found yields 0, and its line is left out without a message.
    const char *const pairs[][3] = {
        {"load from packet", "cdsLoad", "sqliteLoad"},
        {"filter int3 > 500 AND text2 LIKE 'A%'", "cdsFilter", "sqliteFilter"},
        {"sort by a text and a float", "cdsSort", "sqliteSort"},
        {"Locate on a text near the end", "cdsLocate", "sqliteLocate"},
        {"save to packet", "cdsSave", "sqliteSave"},
        {"edit 10 000 rows and build the delta", "cdsEditDelta", "sqliteEditDelta"},
        {"name sort of 520 000 payroll rows", "cdsPayrollNameSort", "sqlitePayrollNameSort"},
        {"Spanish-order sort of 100 000 names", "cdsSpanishSort", "sqliteSpanishSort"},
        {"few-valued first key, 100 000 rows", "cdsLowCardSort/100000/0", "sqliteLowCardSort/100000/0"},
        {"few-valued first key, 1 000 000 rows", "cdsLowCardSort/1000000/0", "sqliteLowCardSort/1000000/0"},
        {"few-valued, 100 000 rows, cold caches", "cdsLowCardSort/100000/1", "sqliteLowCardSort/100000/1"},
        {"few-valued, 1 000 000 rows, cold caches", "cdsLowCardSort/1000000/1",
         "sqliteLowCardSort/1000000/1"},
    };
    // A benchmark's fastest time by its name, which the library extends with the repetitions and
    // the minimum time that a benchmark sets for itself (the few-valued sorts); 0 when it did not run.
    const auto fastest = [&reporter](const std::string &name) {
        // The ending takes 26 characters with the present constants, "/min_time:0.050/repeats:40",
        // well within the 64.
        char run[64];
        std::snprintf(run, sizeof run, "/min_time:%.3f/repeats:%d", kCdsLowCardMinTime,
                      kCdsLowCardRepetitions);
        auto it = reporter.times.find(name);
        if (it == reporter.times.end()) {
            // The plain name is tried first and serves the benchmarks without settings of their
            // own. "cdsLowCardSort/100000/0" is found only here, as
            // "cdsLowCardSort/100000/0/min_time:0.050/repeats:40".
            it = reporter.times.find(name + run);
        }
        return it == reporter.times.end() ? 0.0 : it->second;
    };
    for (const auto &p : pairs) {
        const double ours = fastest(p[1]);
        const double theirs = fastest(p[2]);
        // Leaves out pairs of which one side did not run, as with a benchmark filter on the
        // command line, and keeps the division away from zero.
        if (ours > 0 && theirs > 0) {
            // Below 1 the data set is faster: 20 ms against 80 ms prints 0.250.
            std::printf("ratio %-42s data set/SQLite: %.3f\n", p[0], ours / theirs);
        }
    }
    // Growth per ten times the rows, from each size's fastest repetition; SQLite's beside it says
    // how much of it is this machine's caches (100 000 rows' keys fit in them, a million's do not).
    {
        // 5 ms and 55 ms give 11.00. Purely linear work would give 10, and n log n work 10 x 6 / 5
        // = 12. The result is 0 when one of the sizes did not run.
        const auto growth = [&fastest](const std::string &small, const std::string &big) {
            const double s = fastest(small);
            const double b = fastest(big);
            return s > 0 && b > 0 ? b / s : 0.0;
        };
        for (const char *caches : {"0", "1"}) {
            // Puts together the registered name: ("cds", "100000") with caches "0" gives
            // "cdsLowCardSort/100000/0".
            const auto name = [caches](const char *engine, const char *rows) {
                return std::string(engine) + "LowCardSort/" + rows + "/" + caches;
            };
            const double ours = growth(name("cds", "100000"), name("cds", "1000000"));
            const double theirs = growth(name("sqlite", "100000"), name("sqlite", "1000000"));
            // Depends on the data set's figure alone; if SQLite's sorts did not run, the line
            // still appears with 0.00 for them.
            if (ours > 0) {
                std::printf("growth of the few-valued first key sort, 1 000 000 / 100 000 rows%s: %.2f "
                            "(SQLite: %.2f)\n",
                            caches[0] == '1' ? ", cold caches" : "", ours, theirs);
            }
        }
    }
    // Memory of the payroll rows after the load and after one posted edit, against their raw size.
    {
        // Builds the payroll rows now if no payroll benchmark ran, so this figure is printed
        // whatever was selected.
        const CdsBenchPayroll &p = CdsBenchPayroll::get();
        cardo::ClientDataSet ds;
        ds.setData(p.packet);
        const double loaded = double(ds.allocatedBytes()) / double(p.rawBytes);
        // A record in the middle, number 260 000. A single changed value is enough to show what
        // the first edit adds to the memory of the whole data set.
        ds.setRecNo(kCdsBenchPayrollRows / 2);
        ds.edit();
        ds.field(QStringLiteral("NO_PERCEPC")).setAsFloat(1234.5);
        ds.post();
        const double edited = double(ds.allocatedBytes()) / double(p.rawBytes);
        std::printf("memory of payroll rows/raw data: %.3f after the load, %.3f after an edit\n", loaded,
                    edited);
    }
    // Memory: the rows loaded, against their raw size and against SQLite's heap for them.
    const CdsBenchData &d = CdsBenchData::get();
    // SQLite's counter covers the whole process, including the shared databases that are still
    // open. Taking it just before the new one is created leaves only the memory of these rows in
    // the difference.
    const sqlite3_int64 before = sqlite3_memory_used();
    {
        CdsBenchSqlite db;
        db.load(d);
        // Read while db is still open, since its destructor gives the memory back at the end of
        // this block.
        const sqlite3_int64 sqliteBytes = sqlite3_memory_used() - before;
        cardo::ClientDataSet ds;
        ds.setData(d.packet);
        const double ours = double(ds.allocatedBytes());
        std::printf("memory data set/raw data: %.3f   data set/SQLite heap: %.3f\n",
                    ours / double(d.rawBytes), ours / double(sqliteBytes));
    }
    benchmark::Shutdown();
    return 0;
}
