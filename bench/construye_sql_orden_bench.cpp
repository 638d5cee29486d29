// The client sort of a report's rows (construyeSQL's last step when the report asks the client to
// order them: SQLAgenteClient::ordenaDataset indexing the result on the orders' columns) over
// 100 000 rows of 40 columns by three orders (department, hire date, employee number), against
// SQLite :memory: ordering the same rows by the same keys in the same run; prints the ratio with
// its goal.
#include "bench/bench_ratio_reporter.h"
#include "foundation/client_data_set.h"
#include "foundation/date_time.h"
#include "foundation/field.h"
#include "reportes/sql_agente_client.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <tuple>

namespace {

constexpr int kOrdenFilas = 100'000;
constexpr int kOrdenColumnas = 40;
// The orders' columns: a department code, a hire date and the employee number.
constexpr int kOrdenDepto = 1;
// A column's remainder by 4 fixes its type, so a sort column can only move to one with the same
// remainder: ordenPrimera reads the text of the department, the number of the date and the integer
// of the employee.
constexpr int kOrdenIngreso = 3;
constexpr int kOrdenNumero = 0;

// A listing's values: every fourth column an integer, then a text, an amount and a date. The
// employee numbers run backwards against the rows, 60 departments, hire dates over 30 years.
struct OrdenValor
{
    // Only the member that matches the column's type is set; the other two keep their defaults.
    qint64 entero = 0;
    QString texto;
    double numero = 0;
};

// Computes a cell from its row and column alone, so the data set, the SQLite table and the
// expected first row agree without a shared copy of the data.
OrdenValor ordenValor(int fila, int columna)
{
    OrdenValor v;
    switch (columna % 4) {
    case 0:
        // Employee numbers go from 100 000 in row 0 down to 1 in the last row. Being unique, they
        // settle every tie left by department and date.
        v.entero = columna == kOrdenNumero ? kOrdenFilas - fila : (fila * 7 + columna) % 1000;
        break;
    case 1:
        // 31 and 60 share no factor, so all the codes D000 to D059 appear, scattered over the
        // rows: row 1 gets D031 and row 2 gets D002. The fixed width makes text order equal
        // numeric order.
        v.texto = columna == kOrdenDepto
                      ? QStringLiteral("D%1").arg((fila * 31) % 60, 3, 10, QLatin1Char('0'))
                      : QStringLiteral("Texto %1 del renglón %2").arg(columna).arg(fila % 5000);
        break;
    case 2:
        v.numero = 150.0 + double((fila * 13 + columna) % 90'000) / 7.0;
        break;
    default:
        // Whole day numbers from 32874 to 43873; the dates repeat across rows, which leaves work
        // for the third key.
        v.numero = 32874.0 + double((fila * 97 + columna) % 11'000);
        break;
    }
    return v;
}

// The same remainder rule is written out in ordenValor, ordenLlena and the SQLite column types; a
// change to one must be made in all.
cardo::FieldType ordenTipo(int columna)
{
    switch (columna % 4) {
    case 0:
        return cardo::FieldType::Integer;
    case 1:
        return cardo::FieldType::String;
    case 2:
        return cardo::FieldType::Float;
    default:
        return cardo::FieldType::DateTime;
    }
}

// The row that the three orders put first.
int ordenPrimera()
{
    // A single scan for the smallest tuple, compared key by key, independent of both sorts being
    // measured. It ends at row 99000: department D000, the lowest date that department has (32877,
    // shared with rows 0, 33000 and 66000) and the lowest employee number of those four, 1000.
    int mejor = 0;
    const auto clave = [](int fila) {
        return std::make_tuple(ordenValor(fila, kOrdenDepto).texto, ordenValor(fila, kOrdenIngreso).numero,
                               ordenValor(fila, kOrdenNumero).entero);
    };
    for (int fila = 1; fila < kOrdenFilas; ++fila) {
        if (clave(fila) < clave(mejor)) {
            mejor = fila;
        }
    }
    return mejor;
}

void ordenLlena(cardo::ClientDataSet &ds)
{
    for (int c = 0; c < kOrdenColumnas; ++c) {
        ds.addFieldDef({QStringLiteral("COLUMNA%1").arg(c), ordenTipo(c), c % 4 == 1 ? 40 : 0});
    }
    ds.createDataSet();
    // Set before the rows go in, so that loading them does not also build a change log.
    ds.setLogChanges(false);
    ds.appendRecords(kOrdenFilas, [&ds](qsizetype fila, bool) {
        for (int c = 0; c < kOrdenColumnas; ++c) {
            const OrdenValor v = ordenValor(int(fila), c);
            cardo::Field &f = ds.fieldAt(c);
            switch (c % 4) {
            case 0:
                f.setAsLargeInt(v.entero);
                break;
            case 1:
                f.setAsString(v.texto);
                break;
            case 2:
                f.setAsFloat(v.numero);
                break;
            default:
                f.setAsDateTime(cardo::DateTime(v.numero));
                break;
            }
        }
    });
}

void ordenaDatasetReporte(benchmark::State &state)
{
    cardo::ClientDataSet resultados;
    ordenLlena(resultados);
    cardo::SQLAgenteClient agente;
    agente.ordenCliente = true;
    for (const int c : {kOrdenDepto, kOrdenIngreso, kOrdenNumero}) {
        // Orders are added from the most to the least significant key. posColumna ties each one to
        // its column by index, since the data set's own columns are named COLUMNA0 onwards and not
        // CAMPO.
        const int o = agente.agregaOrden(QStringLiteral("COLABORA.CAMPO%1").arg(c), true, 10, true);
        agente.getOrden(o)->posColumna = c;
    }
    // Worked out before the loop, because scanning all the rows would otherwise be timed.
    const qint64 primero = ordenValor(ordenPrimera(), kOrdenNumero).entero;
    for (auto _ : state) {
        // Dropping the previous index makes each iteration sort again instead of finding the rows
        // already ordered.
        resultados.setIndexFieldNames(QString());
        agente.ordenaDataset(resultados);
        // This reads the current row without moving, so ordenaDataset must also leave the cursor
        // on the first sorted row.
        if (resultados.fieldAt(kOrdenNumero).asLargeInt() != primero) {
            state.SkipWithError("the rows are not in the orders' order");
        }
    }
}
BENCHMARK(ordenaDatasetReporte)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5);

// The reference: the same rows in SQLite :memory:, read in the same order by the same keys.
void ordenaSqlite(benchmark::State &state)
{
    sqlite3 *db = nullptr;
    sqlite3_open(":memory:", &db);
    QByteArray crea = "CREATE TABLE R (";
    QByteArray inserta = "INSERT INTO R VALUES (";
    for (int c = 0; c < kOrdenColumnas; ++c) {
        static const char *const tipos[] = {"INTEGER", "TEXT", "REAL", "REAL"};
        crea += (c > 0 ? ", C" : "C") + QByteArray::number(c) + ' ' + tipos[c % 4];
        inserta += c > 0 ? ", ?" : "?";
    }
    sqlite3_exec(db, (crea + ')').constData(), nullptr, nullptr, nullptr);
    sqlite3_stmt *fila = nullptr;
    sqlite3_prepare_v2(db, (inserta + ')').constData(), -1, &fila, nullptr);
    // One transaction around all the inserts spares a commit per row.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (int r = 0; r < kOrdenFilas; ++r) {
        for (int c = 0; c < kOrdenColumnas; ++c) {
            const OrdenValor v = ordenValor(r, c);
            if (c % 4 == 0) {
                sqlite3_bind_int64(fila, c + 1, v.entero);
            } else if (c % 4 == 1) {
                const QByteArray t = v.texto.toUtf8();
                // The UTF-8 buffer dies at the end of this block, before the statement is stepped,
                // so SQLite has to take its own copy. Parameters count from 1, hence c + 1.
                sqlite3_bind_text(fila, c + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            } else {
                sqlite3_bind_double(fila, c + 1, v.numero);
            }
        }
        sqlite3_step(fila);
        // A stepped statement must be reset before it can be bound again; old bindings survive the
        // reset, but every column is bound anew for the next row.
        sqlite3_reset(fila);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_finalize(fila);
    sqlite3_stmt *orden = nullptr;
    sqlite3_prepare_v2(db, "SELECT rowid FROM R ORDER BY C1, C3, C0", -1, &orden, nullptr);
    // Rowids start at 1 in insertion order, so row 99000 is expected as rowid 99001.
    const qint64 esperado = ordenPrimera() + 1;
    for (auto _ : state) {
        int n = 0;
        qint64 primero = -1;
        // The result is read to its end so that the whole ordered output is paid for, and the
        // count proves that no row is missing.
        while (sqlite3_step(orden) == SQLITE_ROW) {
            if (n++ == 0) {
                primero = sqlite3_column_int64(orden, 0);
            }
        }
        // The reset makes the next iteration run the query, and so its sort, from the start.
        sqlite3_reset(orden);
        if (n != kOrdenFilas || primero != esperado) {
            state.SkipWithError("the query did not order the rows");
        }
    }
    // Statements are finalized first, because sqlite3_close refuses to close a connection that
    // still has some open.
    sqlite3_finalize(orden);
    sqlite3_close(db);
}
BENCHMARK(ordenaSqlite)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    cardo::BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Both benchmarks are registered with a warm-up time, which becomes part of their reported
    // names, hence this lookup instead of the plain one.
    const double ours = reporter.tiempoConCalentamiento("ordenaDatasetReporte");
    const double sqlite = reporter.tiempoConCalentamiento("ordenaSqlite");
    // A benchmark left out by a filter has no time, and then no ratio is printed.
    if (ours > 0 && sqlite > 0) {
        std::printf("ratio client sort of a report, 100000 rows x 40 columns by three orders, "
                    "ordenaDataset/SQLite :memory: ORDER BY: %.2f (goal <= 1.5, under 1.5 s: %.3f s)\n",
                    ours / sqlite, ours);
    }
    benchmark::Shutdown();
    return 0;
}
