// The payroll calculation of a weekly period through the stand-in server (the process posted as the
// client posts it), for 1 000, 10 000 and 100 000 employees, against one SQLite transaction that
// writes the same rows (the calculated movements and the payroll headers the calculation left)
// through SQLite's C interface on the same file, in the same run. The demo company is grown with
// copies of its first employee at the salaries of a plant (200 to 1 400 a day); every fifth employee
// has a day of absence, every seventh 11 hours of overtime and every third a captured bonus. The
// ratios print at the end: each size against its reference, and each size against the one ten
// times smaller (linear growth is 10).
#include "appserver/core/sql_exec.h"
#include "bench/bench_servidor.h"
#include "foundation/vela_params.h"
#include "server_api/codec/json_values.h"
#include "server_api/codec/rest_request.h"

#include <QSqlError>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// Number of the first employee added; the one at position e gets this plus e, so 100 000 employees
// take 500000 to 599999. Each size is selected by a range that starts here.
constexpr int kCalBenchPrimero = 500000;
// Year, type and number identify the period. calBenchSqlite spells the same three values inside
// its SQL text, and calBenchCrece uses dates within the period's week, so a change here must be
// carried to both.
constexpr int kCalBenchYear = 2041;
constexpr int kCalBenchTipo = 1;
constexpr int kCalBenchNumero = 41;
// The sizes that the report looks up. They must match the Arg values registered below, because the
// report rebuilds the benchmark names from them.
constexpr int kCalBenchTamanos[] = {1000, 10000, 100000};
const QString kCalBenchClave = QStringLiteral("Clave-Calculo-1");

// State shared by all the benchmarks of the run: the server with its database, and how far the
// staff has been grown.
struct CalBenchSetup
{
    cardo::BenchServidor servidor;
    int empleados = 0; // grown so far
};

// The setup is constructed on the first call and lives until the program ends, so growth done for
// one size is still there for the next.
CalBenchSetup &calBench()
{
    static CalBenchSetup setup;
    return setup;
}

// Runs a prepared query with the values already bound. On failure it prints the database's message
// and returns false, which the callers pass on.
bool calBenchEjecuta(QSqlQuery &q)
{
    if (!q.exec()) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(q.lastError().text()));
        return false;
    }
    return true;
}

// Grows the staff to n employees (the ones already there are kept), with their exceptions.
bool calBenchCrece(int n)
{
    CalBenchSetup &s = calBench();
    // The staff never shrinks: asking for 1000 after 10000 returns at once.
    if (s.empleados >= n) {
        return true;
    }
    QSqlDatabase db = s.servidor.demo();
    db.transaction();
    QSqlQuery q(db);
    // Only the number and the salary are bound; the rest is copied from employee 1 or fixed in the
    // text. Employee 1 must exist: without it the SELECT gives no row and the insert adds nothing,
    // without an error.
    q.prepare(QStringLiteral(
        "INSERT INTO EMPLEADO (CB_CODIGO, CB_APE_PAT, CB_APE_MAT, CB_NOMBRES, CB_ACTIVO, CB_FEC_ING, "
        "CB_NOMINA, "
        "CB_SALARIO, CB_SAL_INT, CB_TURNO, CB_PUESTO, CB_CLASIFI, CB_PATRON, CB_NIVEL1, CB_ZONA_GE) SELECT "
        "?, "
        "CB_APE_PAT, CB_APE_MAT, CB_NOMBRES, 'S', CB_FEC_ING, 1, ?, 0, CB_TURNO, CB_PUESTO, CB_CLASIFI, "
        "CB_PATRON, CB_NIVEL1, CB_ZONA_GE FROM EMPLEADO WHERE CB_CODIGO = 1"));
    QSqlQuery falta(db);
    falta.prepare(
        QStringLiteral("INSERT INTO FALTAS (PE_YEAR, PE_TIPO, PE_NUMERO, CB_CODIGO, FA_FEC_INI, "
                       "FA_DIA_HOR, FA_MOTIVO, FA_DIAS, FA_HORAS, US_CODIGO) VALUES (?, ?, ?, ?, ?, ?, "
                       "?, ?, ?, 1)"));
    // The captured bonus: concept 10 for 150, with US_CODIGO 1. That user code keeps it apart from
    // the movements with US_CODIGO 0, the only ones that the reference reads, deletes and writes
    // again.
    QSqlQuery monto(db);
    monto.prepare(QStringLiteral("INSERT INTO MOVIMIEN (PE_YEAR, PE_TIPO, PE_NUMERO, CB_CODIGO, CO_NUMERO, "
                                 "MO_REFEREN, MO_ACTIVO, MO_PER_CAL, MO_PERCEPC, MO_DEDUCCI, MO_X_ISPT, "
                                 "US_CODIGO) VALUES (?, ?, ?, ?, 10, '', 'S', 'N', 150, 0, 0, 1)"));
    // Continues after the last employee added. Salary and exceptions depend only on e, so the
    // staff comes out the same whether it grows in one step or in several.
    for (int e = s.empleados; e < n; ++e) {
        const int numero = kCalBenchPrimero + e;
        q.addBindValue(numero);
        // Salaries go from 200 to 1399 in a scattered order: e = 1 gives 237, e = 32 gives 1384
        // and e = 33 wraps round to 221. As 37 and 1200 share no factor, all 1200 values appear
        // before one repeats.
        q.addBindValue(200.0 + (e * 37) % 1200);
        if (!calBenchEjecuta(q)) {
            return false;
        }
        // Adds one exception for the current employee. The values are bound by position, so their
        // order in the list must follow the column order of the prepared insert.
        const auto excepcion = [&](const char *fecha, const char *tipo, int motivo, double dias,
                                   double horas) {
            for (const QVariant &v :
                 {QVariant(kCalBenchYear), QVariant(kCalBenchTipo), QVariant(kCalBenchNumero),
                  QVariant(numero), QVariant(QString::fromLatin1(fecha)), QVariant(QString::fromLatin1(tipo)),
                  QVariant(motivo), QVariant(dias), QVariant(horas)}) {
                falta.addBindValue(v);
            }
            return calBenchEjecuta(falta);
        };
        // The insert runs only when the remainder is zero, as && stops before the call otherwise.
        // The cycles overlap: employee 35 has both absence and overtime, and employee 105 has the
        // bonus as well.
        if (e % 5 == 0 && !excepcion("2041-10-08", "D", 0, 1, 0)) {
            return false;
        }
        if (e % 7 == 0 && !excepcion("2041-10-09", "H", 1, 0, 11)) {
            return false;
        }
        if (e % 3 == 0) {
            for (const QVariant &v : {QVariant(kCalBenchYear), QVariant(kCalBenchTipo),
                                      QVariant(kCalBenchNumero), QVariant(numero)}) {
                monto.addBindValue(v);
            }
            if (!calBenchEjecuta(monto)) {
                return false;
            }
        }
    }
    // From here on, employees at positions 0 to n - 1 count as present, and the next growth starts
    // at n.
    s.empleados = n;
    return db.commit();
}

// Starts the server and adds the period that the calculations work on. The server comes first
// because the insert goes through its demo database.
bool calBenchStart()
{
    CalBenchSetup &s = calBench();
    if (!s.servidor.arranca(kCalBenchClave)) {
        return false;
    }
    QSqlQuery q(s.servidor.demo());
    q.prepare(QStringLiteral(
        "INSERT INTO PERIODO (PE_YEAR, PE_TIPO, PE_NUMERO, PE_DESCRIP, PE_FEC_INI, PE_FEC_FIN, "
        "PE_FEC_PAG, PE_DIAS, PE_STATUS, PE_MES) VALUES (?, ?, ?, 'Semana', '2041-10-07', "
        "'2041-10-13', '2041-10-13', 7, 2, 10)"));
    q.addBindValue(kCalBenchYear);
    q.addBindValue(kCalBenchTipo);
    q.addBindValue(kCalBenchNumero);
    return calBenchEjecuta(q);
}

// Builds the request for the first n employees. The inclusive range needs the - 1: for n = 1000 it
// covers 500000 to 500999, whatever larger staff is already there.
QByteArray calBenchCuerpo(int n)
{
    cardo::VelaParams p;
    p.addInteger(QStringLiteral("Year"), kCalBenchYear);
    p.addInteger(QStringLiteral("Tipo"), kCalBenchTipo);
    p.addInteger(QStringLiteral("Numero"), kCalBenchNumero);
    p.addString(QStringLiteral("RangoLista"), QStringLiteral("(CB_CODIGO>= %1) AND (CB_CODIGO<= %2)")
                                                  .arg(kCalBenchPrimero)
                                                  .arg(kCalBenchPrimero + n - 1));
    p.addString(QStringLiteral("Condicion"), QString());
    p.addString(QStringLiteral("Filtro"), QString());
    p.addInteger(QStringLiteral("TipoCalculo"), 0);
    p.addBoolean(QStringLiteral("MuestraTiempos"), false);
    p.addBoolean(QStringLiteral("MuestraScript"), false);
    cardo::RestRequest request;
    cardo::oleVariantToJson(request.addMember(QLatin1String("Empresa")), cardo::benchEmpresaDemo(), true);
    cardo::oleVariantToJson(request.addMember(QLatin1String("Parametros")), p.varValues(), true);
    // The request is closed after its last member and before its body is taken.
    request.finish();
    return request.body();
}

// The payrolls of the first n employees that a calculation left calculated.
int calBenchCalculadas(int n)
{
    // NO_STATUS 4 is what marks a payroll as calculated here. The reference's UPDATE writes the
    // same 4, so running it does not change this count.
    return cardo::sqlScalar(
               calBench().servidor.demo(),
               QStringLiteral("SELECT COUNT(*) FROM NOMINA WHERE PE_YEAR = ? AND PE_TIPO = ? AND "
                              "PE_NUMERO = ? AND CB_CODIGO BETWEEN ? AND ? AND NO_STATUS = 4"),
               {kCalBenchYear, kCalBenchTipo, kCalBenchNumero, kCalBenchPrimero, kCalBenchPrimero + n - 1})
        .toInt();
}

// The calculation through the server: each run replaces the rows of the one before. The
// repetitions of the sizes run interleaved in random order, so a size may come after a larger
// one: the staff only grows, and each size calculates and counts its own range of employees.
void calBenchCalculo(benchmark::State &state)
{
    const int n = int(state.range(0));
    // Growing happens before the timed loop, so a size that has to add employees does not pay for
    // it in its result.
    if (!calBenchCrece(n)) {
        state.SkipWithError("the staff could not be grown");
        return;
    }
    // Both sides start from a checkpointed log.
    cardo::sqlExec(calBench().servidor.demo(), QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    cardo::BenchTransporte http(calBench().servidor);
    const QByteArray body = calBenchCuerpo(n);
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(http.post(cardo::ServerModule::DCalcNomina, "CalculaNomina", body));
        } catch (const cardo::Error &error) {
            state.SkipWithError(qUtf8Printable(error.message()));
            // SkipWithError does not leave a range-based loop by itself; without the break the
            // remaining iterations would still be posted.
            break;
        }
    }
    // The range holds exactly n employees, so a smaller count means that some payroll was left
    // out. The check runs after the loop, outside the timing.
    if (calBenchCalculadas(n) != n) {
        state.SkipWithError("the calculation did not calculate every payroll");
    }
}

// The rows that the reference writes are those the calculation of the size leaves: when no
// repetition of that calculation has run yet, it runs once here, untimed.
bool calBenchPreparaReferencia(int n)
{
    if (!calBenchCrece(n)) {
        return false;
    }
    // A full count means that the rows to copy are already there, so the calculation is not
    // repeated.
    if (calBenchCalculadas(n) == n) {
        return true;
    }
    try {
        cardo::BenchTransporte http(calBench().servidor);
        http.post(cardo::ServerModule::DCalcNomina, "CalculaNomina", calBenchCuerpo(n));
    } catch (const cardo::Error &error) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(error.message()));
        return false;
    }
    return calBenchCalculadas(n) == n;
}

// A calculated movement held in memory. The text is an owned string because the pointer SQLite
// returns is valid only until the next step, and because the insert later binds this copy by
// address.
struct CalBenchFila
{
    int empleado;
    int concepto;
    std::string referencia;
    double percepcion;
    double deduccion;
};

// A payroll header held in memory. The twelve values follow the order of the SELECT that reads
// them and of the SET list that writes them; a column added or moved in one must be changed in the
// other, along with the count of 12.
struct CalBenchNomina
{
    int empleado;
    double valores[12];
};

// The reference: one transaction on the file that deletes the calculated rows and writes the same
// movements and headers again, each statement prepared once.
void calBenchSqlite(benchmark::State &state)
{
    const int n = int(state.range(0));
    if (!calBenchPreparaReferencia(n)) {
        state.SkipWithError("the calculation of the size could not be run");
        return;
    }
    sqlite3 *db = nullptr;
    // Opens a second connection to the server's own file. Without the CREATE flag, a wrong path is
    // an error rather than a new empty database.
    if (sqlite3_open_v2(calBench().servidor.file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK) {
        state.SkipWithError("the SQLite file does not open");
        sqlite3_close(db);
        return;
    }
    // The server may hold a lock on the file; SQLite then retries for up to 10 seconds before it
    // reports the database as busy.
    sqlite3_busy_timeout(db, 10000);
    sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    // Begins with AND so that it can be appended to the period condition. For n = 1000 it reads "
    // AND CB_CODIGO BETWEEN 500000 AND 500999".
    const std::string rango = " AND CB_CODIGO BETWEEN " + std::to_string(kCalBenchPrimero) + " AND " +
                              std::to_string(kCalBenchPrimero + n - 1);
    const std::string periodo = "PE_YEAR = 2041 AND PE_TIPO = 1 AND PE_NUMERO = 41";
    std::vector<CalBenchFila> filas;
    sqlite3_stmt *lee = nullptr;
    const std::string leeSql =
        "SELECT CB_CODIGO, CO_NUMERO, MO_REFEREN, MO_PERCEPC, MO_DEDUCCI FROM MOVIMIEN "
        "WHERE " +
        periodo + rango + " AND US_CODIGO = 0";
    sqlite3_prepare_v2(db, leeSql.c_str(), -1, &lee, nullptr);
    // All rows are copied to memory before the timed loop, which then only deletes and writes.
    while (sqlite3_step(lee) == SQLITE_ROW) {
        // A NULL reference is stored as empty text, since a std::string cannot be built from a
        // null pointer.
        const unsigned char *referencia = sqlite3_column_text(lee, 2);
        filas.push_back({sqlite3_column_int(lee, 0), sqlite3_column_int(lee, 1),
                         referencia != nullptr ? reinterpret_cast<const char *>(referencia) : "",
                         sqlite3_column_double(lee, 3), sqlite3_column_double(lee, 4)});
    }
    sqlite3_finalize(lee);
    std::vector<CalBenchNomina> nominas;
    const std::string leeNominas =
        "SELECT CB_CODIGO, CB_SALARIO, CB_SAL_INT, NO_DIAS, NO_DIAS_FI, NO_DIAS_IN, "
        "NO_DIAS_SS, NO_EXTRAS, NO_DOBLES, NO_TRIPLES, NO_PERCEPC, NO_DEDUCCI, NO_NETO "
        "FROM NOMINA WHERE " +
        periodo + rango;
    sqlite3_prepare_v2(db, leeNominas.c_str(), -1, &lee, nullptr);
    while (sqlite3_step(lee) == SQLITE_ROW) {
        CalBenchNomina fila{sqlite3_column_int(lee, 0), {}};
        for (int i = 0; i < 12; ++i) {
            // Column 0 is the employee, so value i comes from column i + 1.
            fila.valores[i] = sqlite3_column_double(lee, i + 1);
        }
        nominas.push_back(fila);
    }
    sqlite3_finalize(lee);
    // Without movements, or with a header missing, the reference would write less than the
    // calculation did and the ratio would mean nothing.
    if (filas.empty() || int(nominas.size()) != n) {
        state.SkipWithError("the calculation left no rows to write");
        sqlite3_close(db);
        return;
    }
    sqlite3_stmt *inserta = nullptr;
    sqlite3_prepare_v2(
        db,
        "INSERT INTO MOVIMIEN (PE_YEAR, PE_TIPO, PE_NUMERO, CB_CODIGO, CO_NUMERO, MO_REFEREN, "
        "MO_ACTIVO, MO_PER_CAL, MO_PERCEPC, MO_DEDUCCI, MO_X_ISPT, MO_IMP_CAL, US_CODIGO) VALUES "
        "(2041, 1, 41, ?, ?, ?, 'S', 'N', ?, ?, 0, 0, 0)",
        -1, &inserta, nullptr);
    sqlite3_stmt *actualiza = nullptr;
    // Writes back the values read above, so the headers end as the calculation left them and each
    // iteration does the same work. The employee is parameter 13, after the twelve values.
    sqlite3_prepare_v2(
        db,
        "UPDATE NOMINA SET CB_SALARIO = ?, CB_SAL_INT = ?, NO_DIAS = ?, NO_DIAS_FI = ?, NO_DIAS_IN "
        "= ?, NO_DIAS_SS = ?, NO_EXTRAS = ?, NO_DOBLES = ?, NO_TRIPLES = ?, NO_PERCEPC = ?, "
        "NO_DEDUCCI = ?, NO_NETO = ?, NO_STATUS = 4, US_CODIGO = 1 WHERE PE_YEAR = 2041 AND "
        "PE_TIPO = 1 AND PE_NUMERO = 41 AND CB_CODIGO = ?",
        -1, &actualiza, nullptr);
    const std::string borra = "DELETE FROM MOVIMIEN WHERE " + periodo + rango + " AND US_CODIGO = 0";
    bool escrita = true;
    for (auto _ : state) {
        // IMMEDIATE takes the write lock at the start, so waiting for another writer happens here
        // and not at the first change inside the transaction.
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        // The calculated movements go before they are inserted again; otherwise each iteration
        // would add a second set. The captured bonuses stay, as their US_CODIGO is 1.
        sqlite3_exec(db, borra.c_str(), nullptr, nullptr, nullptr);
        for (const CalBenchNomina &nomina : nominas) {
            for (int i = 0; i < 12; ++i) {
                // SQLite numbers parameters from 1, so value 0 goes to parameter 1 and value 11 to
                // parameter 12.
                sqlite3_bind_double(actualiza, i + 1, nomina.valores[i]);
            }
            sqlite3_bind_int(actualiza, 13, nomina.empleado);
            sqlite3_step(actualiza);
            sqlite3_reset(actualiza);
        }
        for (const CalBenchFila &f : filas) {
            sqlite3_bind_int(inserta, 1, f.empleado);
            sqlite3_bind_int(inserta, 2, f.concepto);
            // SQLITE_STATIC makes no copy. It holds because the rows outlive the statement and the
            // vector is not changed while the loop runs.
            sqlite3_bind_text(inserta, 3, f.referencia.c_str(), int(f.referencia.size()), SQLITE_STATIC);
            sqlite3_bind_double(inserta, 4, f.percepcion);
            sqlite3_bind_double(inserta, 5, f.deduccion);
            // Only the first failure is printed; the flag then keeps later rows from repeating the
            // message.
            if (sqlite3_step(inserta) != SQLITE_DONE && escrita) {
                escrita = false;
                std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
            }
            sqlite3_reset(inserta);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        if (!escrita) {
            state.SkipWithError("the reference could not write the calculated rows");
            break;
        }
    }
    sqlite3_finalize(inserta);
    sqlite3_finalize(actualiza);
    sqlite3_close(db);
}
// Each size's calculation, then its reference.
BENCHMARK(calBenchCalculo)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
// UseRealTime takes wall time, which includes work done outside the benchmark thread, and adds
// "/real_time" to the name that the report looks up.
BENCHMARK(calBenchSqlite)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(calBenchCalculo)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(calBenchSqlite)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(calBenchCalculo)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(calBenchSqlite)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

void calBenchReporta(const cardo::BenchRatioReporter &reporter)
{
    // For 1000 the names are "calBenchCalculo/1000/real_time" and "calBenchSqlite/1000/real_time";
    // they must match the registered names exactly for a time to be found.
    for (const int n : kCalBenchTamanos) {
        const std::string tamano = std::to_string(n);
        const std::string texto = "calculation of " + tamano +
                                  " employees through the server/the same rows in one SQLite transaction";
        cardo::benchRazon(texto.c_str(),
                          cardo::benchTiempo(reporter, "calBenchCalculo/" + tamano + "/real_time"),
                          cardo::benchTiempo(reporter, "calBenchSqlite/" + tamano + "/real_time"), "<= 3");
        const double tiempo = cardo::benchTiempo(reporter, "calBenchCalculo/" + tamano + "/real_time");
        // A size without a measured time, as when a filter leaves it out, prints no line. Times
        // are in seconds, hence the factor of 1000.
        if (tiempo > 0) {
            std::printf("calculation of %d employees: %.0f ms\n", n, tiempo * 1000);
        }
    }
    // Each pair grows tenfold, so the limit of 12 allows a fifth over linear growth: 100 ms
    // growing to 1100 ms gives 11 and meets it, while 1300 ms gives 13 and does not.
    for (const auto &[chico, grande] : {std::pair{1000, 10000}, std::pair{10000, 100000}}) {
        const std::string texto =
            "calculation of " + std::to_string(grande) + "/of " + std::to_string(chico) + " employees";
        cardo::benchRazon(
            texto.c_str(),
            cardo::benchTiempo(reporter, "calBenchCalculo/" + std::to_string(grande) + "/real_time"),
            cardo::benchTiempo(reporter, "calBenchCalculo/" + std::to_string(chico) + "/real_time"), "<= 12");
    }
}

} // namespace

int main(int argc, char **argv)
{
    // The closing function needs no capture, since it reaches the running server through the
    // shared setup.
    return cardo::benchMain(argc, argv, calBenchStart, calBenchReporta,
                            [] { calBench().servidor.server->stop(); });
}
