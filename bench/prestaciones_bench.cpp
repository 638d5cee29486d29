// A benefit table written through the stand-in server, printed as a ratio against a reference
// doing the same work in the same run: one GrabaCatalogo of a new table with 99 year rows nested
// in it, posted with the client's own HTTP transport, against the same 100 inserts run directly on
// the company's SQLite file in one transaction through SQLite's C interface (with the server's
// own journal, sync and foreign-key settings). Between runs the table is taken out again, with
// the timers stopped.
#include "bench/bench_servidor.h"
#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "server_api/catalogos/factor_integracion.h"
#include "server_api/codec/rest_sdk.h"

#include <QJsonObject>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <string>

namespace {

// With the row of the table itself these make the 100 inserts that the ratio's text speaks of.
constexpr int kPresBenchRenglones = 99;
const QString kPresBenchClave = QStringLiteral("Clave-Banco-1");
// The SQL texts below repeat this code as a literal '9', in the delete, the count and both
// inserts, so all of them have to change with it.
const char *const kPresBenchCodigo = "9";

// Shared by the three benchmarks. presBenchStart fills it, and the last function given to
// benchMain closes the connection and stops the server.
struct PresBenchSetup
{
    cardo::BenchServidor servidor;
    // Built once and sent unchanged in every run. It creates the table each time, which is why the
    // table has to be taken out between runs.
    QByteArray cuerpo; // the GrabaCatalogo of the new table with its rows
    // A second connection to the server's own file, used for the reference, for the count and for
    // the clean-up.
    sqlite3 *db = nullptr;
};

PresBenchSetup &presBench()
{
    static PresBenchSetup setup;
    return setup;
}

// What the year row of a year grants: the law's vacation days, a 25 % premium and 15 bonus days.
cardo::PrestacionAnual presBenchRenglon(int year)
{
    cardo::PrestacionAnual p;
    // Whole-number division gives steps of five years: year 1 has 12 days, year 5 has 20, years 6
    // to 10 have 22, year 11 has 24 and year 99 has 22 + 2 * 18 = 58.
    p.diasVacaciones = year <= 5 ? 10 + 2 * year : 22 + 2 * ((year - 6) / 5);
    p.primaVacacional = 25;
    p.diasAguinaldo = 15;
    p.pagaSeptimo = true;
    return p;
}

bool presBenchExec(const char *sql)
{
    return sqlite3_exec(presBench().db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Takes the benchmark's table out of the file again (its rows go with it).
bool presBenchQuita()
{
    // The year rows go only because presBenchStart turns foreign keys on for this connection;
    // SQLite leaves them off by default in each new one.
    return presBenchExec("DELETE FROM SSOCIAL WHERE TB_CODIGO = '9'");
}

// A reply without an ErrorCount also gives 0, so presBenchStart counts the rows in the file
// besides asking this.
int presBenchErrores(const QByteArray &reply)
{
    const QJsonObject result = cardo::responseHandlingSj(reply);
    return result.value(QStringLiteral("ErrorCount")).toVariant().toInt();
}

// Prepares everything the runs need: it starts the server, reads the present tables, adds the new
// one with its rows, keeps the request that saves it, opens the file and tries the save once. Any
// step that fails gives false.
bool presBenchStart()
{
    PresBenchSetup &s = presBench();
    if (!s.servidor.arranca(kPresBenchClave)) {
        return false;
    }
    cardo::BenchTransporte http(s.servidor);
    // The tables are read from the server first because the reply brings the field structure,
    // nested rows included, so no field has to be declared here.
    cardo::RestRequest lectura;
    cardo::oleVariantToJson(lectura.addMember(QLatin1String("Empresa")), cardo::benchEmpresaDemo(), true);
    lectura.finish();
    cardo::ClientDataSet tablas;
    tablas.setData(
        cardo::jsonToOleVariant(cardo::responseHandlingSj(http.post(cardo::ServerModule::Catalogos,
                                                                    "GetPrestaciones", lectura.body())))
            .toByteArray());
    cardo::ClientDataSet renglones;
    // Ties the second data set to the nested field, so that the rows appended to it belong to the
    // current table row. The new table therefore has to be appended and filled before its years.
    renglones.setDataSetField(&tablas.field(QStringLiteral("qryDetail")));
    tablas.append();
    const auto texto = [](cardo::ClientDataSet &d, const char *campo, const char *valor) {
        d.field(QString::fromLatin1(campo)).setAsString(QString::fromUtf8(valor));
    };
    const auto numero = [](cardo::ClientDataSet &d, const char *campo, double valor) {
        d.field(QString::fromLatin1(campo)).setAsFloat(valor);
    };
    texto(tablas, "TB_CODIGO", kPresBenchCodigo);
    texto(tablas, "TB_ELEMENT", "Planta sindicalizada");
    texto(tablas, "TB_ACTIVO", "S");
    numero(tablas, "TB_PRIMAVA", 25);
    numero(tablas, "TB_DIAS_AG", 15);
    texto(tablas, "TB_PAGO_7", "S");
    texto(tablas, "TB_PRIMA_7", "N");
    numero(tablas, "TB_PRIMADO", 0);
    numero(tablas, "TB_DIAS_AD", 0);
    tablas.post();
    for (int year = 1; year <= kPresBenchRenglones; ++year) {
        const cardo::PrestacionAnual p = presBenchRenglon(year);
        renglones.append();
        texto(renglones, "TB_CODIGO", kPresBenchCodigo);
        renglones.field(QStringLiteral("PT_YEAR")).setAsInteger(year);
        numero(renglones, "PT_DIAS_VA", p.diasVacaciones);
        numero(renglones, "PT_PRIMAVA", p.primaVacacional);
        numero(renglones, "PT_DIAS_AG", p.diasAguinaldo);
        numero(renglones, "PT_DIAS_AD", 0);
        numero(renglones, "PT_PRIMADO", 0);
        texto(renglones, "PT_PAGO_7", "S");
        texto(renglones, "PT_PRIMA_7", "N");
        // The factor is computed by the same function the reference calls, so both sides store the
        // same number.
        numero(renglones, "PT_FACTOR", cardo::factorIntegracion(p));
        renglones.post();
        tablas.post();
    }
    cardo::RestRequest graba;
    cardo::oleVariantToJson(graba.addMember(QLatin1String("Empresa")), cardo::benchEmpresaDemo(), true);
    graba.addInteger(QLatin1String("iCatalogo"), 18);
    // The delta holds the new table with its 99 nested rows, so one request saves the whole of it.
    cardo::oleVariantToJson(graba.addMember(QLatin1String("oDelta")),
                            cardo::OleVariant::fromByteArray(tablas.delta()), true);
    graba.addInteger(QLatin1String("ErrorCount"), 0);
    // The request has to be finished before its body is taken.
    graba.finish();
    s.cuerpo = graba.body();

    // Opened without the create flag: a wrong path fails here instead of leaving a new empty file
    // to be measured.
    if (sqlite3_open_v2(s.servidor.file.toUtf8().constData(), &s.db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK) {
        return false;
    }
    // The server has the same file open. When it holds the lock, a statement here waits up to five
    // seconds instead of failing at once.
    sqlite3_busy_timeout(s.db, 5000);
    // Both settings belong to the connection, not to the file, so the server having them does not
    // help this one.
    if (!presBenchExec("PRAGMA synchronous = FULL") || !presBenchExec("PRAGMA foreign_keys = ON")) {
        return false;
    }
    // The save must go through once, and the rows must land, before it is measured.
    if (presBenchErrores(http.post(cardo::ServerModule::Catalogos, "GrabaCatalogo", s.cuerpo)) != 0) {
        return false;
    }
    sqlite3_stmt *cuenta = nullptr;
    sqlite3_prepare_v2(s.db, "SELECT COUNT(*) FROM PRESTACI WHERE TB_CODIGO = '9'", -1, &cuenta, nullptr);
    // If the statement could not be prepared it is null; stepping it then returns an error, the
    // result is false, and finalizing null does nothing.
    const bool todos =
        sqlite3_step(cuenta) == SQLITE_ROW && sqlite3_column_int(cuenta, 0) == kPresBenchRenglones;
    sqlite3_finalize(cuenta);
    // The trial table is removed so that the first measured save finds the file as it was; it
    // would clash with a table left behind.
    return todos && presBenchQuita();
}

// The table with its 99 rows saved through the server.
void prestacionesBenchGraba(benchmark::State &state)
{
    const PresBenchSetup &s = presBench();
    // Made outside the loop, so that setting up the transport is not measured.
    cardo::BenchTransporte http(s.servidor);
    for (auto _ : state) {
        QByteArray reply;
        try {
            reply = http.post(cardo::ServerModule::Catalogos, "GrabaCatalogo", s.cuerpo);
        } catch (const cardo::Error &) {
            // A transport or server failure arrives as an exception; it ends the benchmark with a
            // message instead of ending the program.
            state.SkipWithError("the save through the server failed");
            break;
        }
        // Reading the reply and deleting the table happen with the timer stopped; the time covers
        // the request and its answer alone.
        state.PauseTiming();
        const bool bien = presBenchErrores(reply) == 0 && presBenchQuita();
        state.ResumeTiming();
        if (!bien) {
            state.SkipWithError("the server refused the table");
            break;
        }
    }
}
// Real time, because the processor time of this thread would leave out the waits for the answer
// and for the disk. It also adds /real_time to the name, which presBenchReporta needs to find it.
BENCHMARK(prestacionesBenchGraba)->Unit(benchmark::kMillisecond)->UseRealTime();

// The server's own work on the save (answered in process by its dispatcher), for information.
void prestacionesBenchServidor(benchmark::State &state)
{
    const PresBenchSetup &s = presBench();
    // The path and the cookie are prepared before the loop, leaving the dispatch alone in the
    // time.
    const QByteArray path =
        QByteArray::fromStdString(cardo::benchRutaOperacion(cardo::ServerModule::Catalogos, "GrabaCatalogo"));
    const QByteArray cookie = QByteArray::fromStdString(s.servidor.cookie);
    for (auto _ : state) {
        const cardo::RoutedReply reply = s.servidor.server->router().dispatch(path, cookie, s.cuerpo);
        state.PauseTiming();
        // With no transport to throw on a bad status, the status is checked here together with the
        // error count.
        const bool bien = reply.status == 200 && presBenchErrores(reply.body) == 0 && presBenchQuita();
        state.ResumeTiming();
        if (!bien) {
            state.SkipWithError("the server refused the table");
            break;
        }
    }
}
BENCHMARK(prestacionesBenchServidor)->Unit(benchmark::kMillisecond)->UseRealTime();

// The reference: the same table and rows inserted directly in one transaction.
void prestacionesBenchSqlite(benchmark::State &state)
{
    sqlite3 *db = presBench().db;
    // Both statements are prepared once and reused, so the time holds the inserts and not the
    // parsing of the SQL.
    sqlite3_stmt *tabla = nullptr;
    sqlite3_stmt *renglon = nullptr;
    sqlite3_prepare_v2(
        db,
        "INSERT INTO SSOCIAL (TB_CODIGO, TB_ELEMENT, TB_ACTIVO, TB_PRIMAVA, TB_DIAS_AG, TB_PAGO_7, "
        "TB_PRIMA_7, TB_PRIMADO, TB_DIAS_AD) VALUES ('9', 'Planta sindicalizada', 'S', 25, 15, "
        "'S', 'N', 0, 0)",
        -1, &tabla, nullptr);
    sqlite3_prepare_v2(
        db,
        "INSERT INTO PRESTACI (TB_CODIGO, PT_YEAR, PT_DIAS_VA, PT_PRIMAVA, PT_DIAS_AG, PT_DIAS_AD, "
        "PT_PRIMADO, PT_PAGO_7, PT_PRIMA_7, PT_FACTOR) VALUES ('9', ?, ?, ?, ?, 0, 0, 'S', 'N', ?)",
        -1, &renglon, nullptr);
    for (auto _ : state) {
        // When BEGIN fails the table is not inserted, and the loop over the years does not start
        // either.
        bool bien = presBenchExec("BEGIN") && sqlite3_step(tabla) == SQLITE_DONE;
        sqlite3_reset(tabla);
        for (int year = 1; bien && year <= kPresBenchRenglones; ++year) {
            const cardo::PrestacionAnual p = presBenchRenglon(year);
            // Parameters count from 1 and follow the question marks: year, vacation days, premium,
            // bonus days and factor. The other columns are literals in the statement.
            sqlite3_bind_int(renglon, 1, year);
            sqlite3_bind_double(renglon, 2, p.diasVacaciones);
            sqlite3_bind_double(renglon, 3, p.primaVacacional);
            sqlite3_bind_double(renglon, 4, p.diasAguinaldo);
            sqlite3_bind_double(renglon, 5, cardo::factorIntegracion(p));
            bien = sqlite3_step(renglon) == SQLITE_DONE;
            // A statement has to be reset before it can take new values, so this runs after a
            // failed step as well.
            sqlite3_reset(renglon);
        }
        // The commit is inside the time because, with full synchronous mode, this is where the
        // data is forced to disk, as the server's save has to do too.
        bien = bien && presBenchExec("COMMIT");
        state.PauseTiming();
        bien = bien && presBenchQuita();
        state.ResumeTiming();
        if (!bien) {
            // Closes a transaction that a failed insert left open. If the commit had already gone
            // through there is nothing to undo, and the error SQLite returns is ignored.
            presBenchExec("ROLLBACK");
            state.SkipWithError("the inserts failed");
            break;
        }
    }
    // sqlite3_close refuses to close a connection that still has statements, so both are released
    // here, after a failure too.
    sqlite3_finalize(tabla);
    sqlite3_finalize(renglon);
}
BENCHMARK(prestacionesBenchSqlite)->Unit(benchmark::kMillisecond)->UseRealTime();

// benchMain receives this function to print the two ratios. The names must match the registered
// ones with their /real_time ending.
void presBenchReporta(const cardo::BenchRatioReporter &reporter)
{
    cardo::benchRazon("benefit table with 99 year rows saved through the server/the same 100 inserts on "
                      "SQLite in one transaction",
                      cardo::benchTiempo(reporter, "prestacionesBenchGraba/real_time"),
                      cardo::benchTiempo(reporter, "prestacionesBenchSqlite/real_time"), "<= 3");
    cardo::benchRazon("the server's own work on the save/the same 100 inserts on SQLite in one transaction",
                      cardo::benchTiempo(reporter, "prestacionesBenchServidor/real_time"),
                      cardo::benchTiempo(reporter, "prestacionesBenchSqlite/real_time"),
                      "none, for information");
}

} // namespace

int main(int argc, char **argv)
{
    // The three functions passed are the preparation, the report and the clean-up; the last closes
    // the benchmark's own connection before it stops the server that uses the same file.
    return cardo::benchMain(argc, argv, presBenchStart, presBenchReporta, [] {
        sqlite3_close(presBench().db);
        presBench().servidor.server->stop();
    });
}
