// The field search of the report dictionary over the 3 000 fields of a main table and its related
// tables, as the dictionary module filters its copy of them (the text in the title or the
// keywords, ordered by field name), against the same LIKE query over the same rows in SQLite
// :memory: in the same run; prints the ratio with its goal.
#include "bench/bench_ratio_reporter.h"
#include "foundation/field.h"
#include "reportes/diccionario/dm_diccionario.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>

namespace {

// Must stay a multiple of 12: both benchmarks expect exactly kBuscarCampoFilas / 12 hits, here
// 250, from the rows whose index divides by 12.
constexpr int kBuscarCampoFilas = 3000;

// One row of the shared input. The data set and the SQLite table are both filled from these
// values, so the two searches work on the same text.
struct BuscarCampoFila
{
    int entidad;
    QString campo;
    QString titulo;
    QString claves;
};

// Ten tables of 300 fields; one title in twelve mentions the salary.
const std::vector<BuscarCampoFila> &buscarCampoFilas()
{
    // Built once, on the first call, and kept for the whole run. Both benchmarks make that call
    // before their timed loop, so generating the rows is not measured.
    static const std::vector<BuscarCampoFila> filas = [] {
        std::vector<BuscarCampoFila> v;
        for (int i = 0; i < kBuscarCampoFilas; ++i) {
            // Integer division changes the table every 300 rows: row 299 gives 10, row 300 gives
            // 11 and the last row, 2999, gives 19.
            const int entidad = 10 + i / 300;
            // The number is padded to five digits, as in CB_G_00042, so ordering by name is also
            // ordering by row. The keywords never contain the searched word, so the title alone
            // decides the 250 matches.
            v.push_back({entidad, QStringLiteral("CB_G_%1").arg(i, 5, 10, QLatin1Char('0')),
                         i % 12 == 0 ? QStringLiteral("Salario diario %1").arg(i)
                                     : QString::fromUtf8("Dato adicional número %1").arg(i),
                         i % 7 == 0 ? QStringLiteral("SUELDO,PAGO") : QString()});
        }
        return v;
    }();
    return filas;
}

void buscarCampoDiccionario(benchmark::State &state)
{
    cardo::DmDiccionario dm(cardo::ContextoDiccionario{});
    // A reference to the module's own data set: the rows posted through it are the ones that
    // buscarCampo searches below.
    cardo::VelaClientDataSet &campos = dm.cdsCamposPorTabla();
    campos.addFieldDef({QStringLiteral("TABLAPRINCIPAL"), cardo::FieldType::Integer});
    campos.addFieldDef({QStringLiteral("EN_CODIGO"), cardo::FieldType::Integer});
    campos.addFieldDef({QStringLiteral("AT_CAMPO"), cardo::FieldType::String, 30});
    campos.addFieldDef({QStringLiteral("AT_TITULO"), cardo::FieldType::String, 60});
    campos.addFieldDef({QStringLiteral("AT_CLAVES"), cardo::FieldType::String, 255});
    campos.createDataSet();
    for (const BuscarCampoFila &f : buscarCampoFilas()) {
        campos.append();
        // The main table is 10 in all rows, while EN_CODIGO runs from 10 to 19. The search asks
        // for 10, so no row is left out by its main table.
        campos.field(QStringLiteral("TABLAPRINCIPAL")).setAsInteger(10);
        campos.field(QStringLiteral("EN_CODIGO")).setAsInteger(f.entidad);
        campos.field(QStringLiteral("AT_CAMPO")).setAsString(f.campo);
        campos.field(QStringLiteral("AT_TITULO")).setAsString(f.titulo);
        campos.field(QStringLiteral("AT_CLAVES")).setAsString(f.claves);
        campos.post();
    }
    campos.mergeChangeLog();
    for (auto _ : state) {
        // The text is in lower case and the titles say "Salario", so the expected count is reached
        // only if the search ignores case.
        dm.buscarCampo(10, QStringLiteral("salario"), false, true, true);
        cardo::VelaClientDataSet &hallados = dm.cdsBuscaPorCampo();
        int n = 0;
        // Walking the result and reading the name of each hit is part of the measured time, as
        // stepping through the rows is in the reference.
        for (hallados.first(); !hallados.eof(); hallados.next()) {
            benchmark::DoNotOptimize(hallados.field(QStringLiteral("AT_CAMPO")).asString());
            ++n;
        }
        if (n != kBuscarCampoFilas / 12) {
            state.SkipWithError("the search did not find the salary fields");
        }
    }
}
BENCHMARK(buscarCampoDiccionario)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5);

// The reference: the rows in SQLite :memory:, the same LIKE condition and order.
void buscarCampoSqlite(benchmark::State &state)
{
    sqlite3 *db = nullptr;
    sqlite3_open(":memory:", &db);
    sqlite3_exec(
        db,
        "CREATE TABLE CAMPOS (TABLAPRINCIPAL INTEGER, EN_CODIGO INTEGER, AT_CAMPO TEXT, AT_TITULO TEXT, "
        "AT_CLAVES TEXT)",
        nullptr, nullptr, nullptr);
    sqlite3_stmt *inserta = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO CAMPOS VALUES (10, ?, ?, ?, ?)", -1, &inserta, nullptr);
    // One transaction around the whole load spares a commit for each of the 3000 inserts.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (const BuscarCampoFila &f : buscarCampoFilas()) {
        const QByteArray campo = f.campo.toUtf8();
        const QByteArray titulo = f.titulo.toUtf8();
        const QByteArray claves = f.claves.toUtf8();
        sqlite3_bind_int(inserta, 1, f.entidad);
        // Lengths are in UTF-8 bytes, not characters: the accented letter in "número" takes two.
        // SQLITE_TRANSIENT makes SQLite copy the text, since the buffers die at the end of each
        // turn.
        sqlite3_bind_text(inserta, 2, campo.constData(), int(campo.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(inserta, 3, titulo.constData(), int(titulo.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(inserta, 4, claves.constData(), int(claves.size()), SQLITE_TRANSIENT);
        sqlite3_step(inserta);
        // A stepped statement must be reset before new values can be bound to it.
        sqlite3_reset(inserta);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_finalize(inserta);
    sqlite3_stmt *busca = nullptr;
    // Prepared once, outside the timing. UPPER folds only ASCII letters by default, which is
    // enough for this word. No index covers AT_CAMPO, so each run scans the table and sorts the
    // hits.
    sqlite3_prepare_v2(
        db,
        "SELECT * FROM CAMPOS WHERE (AT_CAMPO LIKE '%') AND ((UPPER(AT_TITULO) LIKE '%SALARIO%') OR "
        "(UPPER(AT_CLAVES) LIKE '%SALARIO%')) ORDER BY AT_CAMPO",
        -1, &busca, nullptr);
    for (auto _ : state) {
        int n = 0;
        while (sqlite3_step(busca) == SQLITE_ROW) {
            // Columns count from zero, so 2 is AT_CAMPO, the same field that the dictionary side
            // reads.
            benchmark::DoNotOptimize(sqlite3_column_text(busca, 2));
            ++n;
        }
        // Rewinds the query; the next iteration then runs it again from the first row.
        sqlite3_reset(busca);
        if (n != kBuscarCampoFilas / 12) {
            state.SkipWithError("the query did not find the salary fields");
        }
    }
    // The statement goes before the connection, because sqlite3_close refuses to close while a
    // statement is still open.
    sqlite3_finalize(busca);
    sqlite3_close(db);
}
BENCHMARK(buscarCampoSqlite)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    cardo::BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto time = [&reporter](const char *name) { return reporter.tiempoConCalentamiento(name); };
    const double ours = time("buscarCampoDiccionario");
    const double sqlite = time("buscarCampoSqlite");
    // A time of zero would make the ratio meaningless, so nothing prints unless both ran. Times
    // are in seconds: 0.012 against 0.010 prints a ratio of 1.20 and 12.00 ms.
    if (ours > 0 && sqlite > 0) {
        std::printf(
            "ratio field search over 3000 fields, dictionary module/SQLite :memory: LIKE: %.2f (goal <= 1.5, "
            "under 50 ms: %.2f ms)\n",
            ours / sqlite, ours * 1000);
    }
    benchmark::Shutdown();
    return 0;
}
