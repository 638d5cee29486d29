// A listing of 300 columns over the 10 000 employees of a company, run through the stand-in
// server as the client runs a report: its query description posted to GeneraSQL, the reply opened
// and read (the description written back, the parameters, the rows' packet) and the rows decoded
// into a data set; against the same SELECT (the one the server wrote back into the description)
// stepped through SQLite's C interface on the company's file in the same run. Prints the ratio
// with its goal. Beside it, as information, a short listing (ten columns, three conditions on the
// dictionary's fields) the same way against its SELECT, with its time: most reports are like it,
// and the server's own work on the description shows there. Budget on 2 cores: the 300-column
// listing of 10 000 rows comes in under 1.5 s, the short one in under 20 ms.
#include "bench/bench_empleados.h"
#include "bench/bench_servidor.h"
#include "foundation/client_data_set.h"
#include "foundation/enumeraciones.h"
#include "foundation/ole_variant.h"
#include "foundation/vela_params.h"
#include "reportes/sql_agente_client.h"
#include "server_api/codec/large_buffers.h"
#include "server_api/codec/rest_request.h"
#include "server_api/codec/rest_sdk.h"
#include "server_api/core/operation_caller.h"
#include "server_api/core/reply_members.h"
#include "server_api/reporteadordd/reporteadordd_operations.h"

#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <iterator>
#include <memory>
#include <string>

namespace {

constexpr int kRepBenchFilas = 10000;
constexpr int kRepBenchColumnas = 300;
const QString kRepBenchClave = QStringLiteral("Clave-Reportes-1");

struct RepBenchSetup
{
    cardo::BenchServidor servidor;
    std::unique_ptr<cardo::BenchTransporte> transporte;
    QByteArray cuerpo;  // the request of GeneraSQL
    std::string select; // the SELECT the server ran
    QByteArray cuerpoCorto;
    std::string selectCorto;
    int filasCorto = 0;
};

RepBenchSetup &repBench()
{
    static RepBenchSetup setup;
    return setup;
}

// The listing: the fields again and again to 300 columns, ordered by surname and number, as a
// report's items fill it.
cardo::SQLAgenteClient repBenchDescripcion()
{
    cardo::SQLAgenteClient agente;
    agente.entidad = 10;
    for (int i = 0; i < kRepBenchColumnas; ++i) {
        const auto &campo = cardo::kBenchCamposEmpleado[i % std::size(cardo::kBenchCamposEmpleado)];
        agente.agregaColumna(QStringLiteral("COLABORA.") + QLatin1String(campo.campo), true, 10, campo.tipo,
                             0, {}, cardo::TipoOperacionCampo::ocNinguno, false, -1);
    }
    agente.agregaOrden(QStringLiteral("COLABORA.CB_APE_PAT"), true, 10, true);
    agente.agregaOrden(QStringLiteral("COLABORA.CB_CODIGO"), true, 10, true);
    return agente;
}

QByteArray repBenchCuerpo(const cardo::SQLAgenteClient &agente)
{
    cardo::RestRequest request;
    const cardo::OleVariant valores[] = {cardo::benchEmpresaDemo(), agente.agenteToVariant(),
                                         cardo::VelaParams().varValues(), cardo::OleVariant(QString())};
    const cardo::OleVariant *valor = valores;
    for (const cardo::RequestMember &member : cardo::kReporteadorDDGeneraSQL.members) {
        cardo::writeRequestMember(request, member, *valor++, cardo::Envelope::B);
    }
    request.finish();
    return request.body();
}

// The run as the client makes it: the request posted, the reply opened and read, the rows
// decoded into the data set.
void repBenchPide(const QByteArray &cuerpo, cardo::SQLAgenteClient &agente, QString &error,
                  cardo::ClientDataSet &ds)
{
    cardo::OperationReply opened;
    opened.operation = &cardo::kReporteadorDDGeneraSQL;
    opened.envelope = cardo::Envelope::B;
    opened.object = cardo::responseHandlingSj(
        repBench().transporte->post(cardo::ServerModule::ReporteadorDD, "GeneraSQL", cuerpo),
        &opened.longTexts);
    const cardo::ReplyMembers reply(opened);
    agente.variantToAgente(reply.variant("AgenteSQL"));
    const cardo::OleVariant parametros = reply.variant("Parametros");
    error = reply.text("Error");
    ds.setData(reply.variant("Result").toByteArray());
    benchmark::DoNotOptimize(parametros);
}

// The listing's run; the rows that came.
int repBenchCorre(cardo::SQLAgenteClient &agente, QString &error)
{
    cardo::ClientDataSet ds;
    repBenchPide(repBench().cuerpo, agente, error, ds);
    return ds.recordCount() == kRepBenchFilas && ds.fieldCount() == kRepBenchColumnas ? ds.recordCount() : -1;
}

// A short listing as most reports are: ten columns of the employees, three conditions on the
// dictionary's fields, a few hundred rows.
constexpr int kRepBenchCortoColumnas = 10;
const char *const kRepBenchCortoFiltros[][2] = {{"COLABORA.CB_PUESTO = 'SUP'", "'SUP'"},
                                                {"COLABORA.CB_NIVEL1 = 'ALM'", "'ALM'"},
                                                {"COLABORA.CB_SEXO = 'F'", "'F'"}};

cardo::SQLAgenteClient repBenchCorto()
{
    cardo::SQLAgenteClient agente;
    agente.entidad = 10;
    for (int i = 0; i < kRepBenchCortoColumnas; ++i) {
        const auto &campo = cardo::kBenchCamposEmpleado[i];
        agente.agregaColumna(QStringLiteral("COLABORA.") + QLatin1String(campo.campo), true, 10, campo.tipo,
                             0, {}, cardo::TipoOperacionCampo::ocNinguno, false, -1);
    }
    for (const auto &filtro : kRepBenchCortoFiltros) {
        agente.agregaFiltro(QString::fromLatin1(filtro[0]), true, 10);
    }
    agente.agregaOrden(QStringLiteral("COLABORA.CB_CODIGO"), true, 10, true);
    return agente;
}

// The short listing's run; its rows, -1 when it failed.
int repBenchCortoCorre(cardo::SQLAgenteClient &agente, QString &error)
{
    cardo::ClientDataSet ds;
    repBenchPide(repBench().cuerpoCorto, agente, error, ds);
    return ds.fieldCount() == kRepBenchCortoColumnas ? ds.recordCount() : -1;
}

bool repBenchStart()
{
    RepBenchSetup &b = repBench();
    if (!b.servidor.arranca(kRepBenchClave)) {
        return false;
    }
    QSqlDatabase db = b.servidor.demo();
    if (!cardo::benchLlenaEmpleados(db, kRepBenchFilas)) {
        std::fprintf(stderr, "the employees could not be written\n");
        return false;
    }
    b.transporte = std::make_unique<cardo::BenchTransporte>(b.servidor);
    cardo::SQLAgenteClient agente = repBenchDescripcion();
    b.cuerpo = repBenchCuerpo(agente);
    QString error;
    try {
        if (repBenchCorre(agente, error) < 0 || !error.isEmpty() || agente.numErrores() != 0 ||
            agente.sql().size() != 1) {
            std::fprintf(stderr, "the report did not run: %s %s\n", error.toUtf8().constData(),
                         agente.listaErrores.join(QLatin1Char(' ')).toUtf8().constData());
            return false;
        }
    } catch (const cardo::Error &e) {
        std::fprintf(stderr, "the report did not run: %s\n", e.message().toUtf8().constData());
        return false;
    }
    b.select = agente.sql().at(0).toStdString();

    // The short listing; its reference runs the same SELECT with the conditions' values written in
    // the places the server binds them.
    cardo::SQLAgenteClient corto = repBenchCorto();
    b.cuerpoCorto = repBenchCuerpo(corto);
    b.filasCorto = repBenchCortoCorre(corto, error);
    if (b.filasCorto <= 0 || !error.isEmpty() || corto.numErrores() != 0 || corto.sql().size() != 1) {
        std::fprintf(stderr, "the short report did not run: %s %s\n", error.toUtf8().constData(),
                     corto.listaErrores.join(QLatin1Char(' ')).toUtf8().constData());
        return false;
    }
    QString select = corto.sql().at(0);
    for (const auto &filtro : kRepBenchCortoFiltros) {
        const qsizetype at = select.indexOf(QLatin1Char('?'));
        if (at < 0) {
            std::fprintf(stderr, "the short report's SELECT lacks a condition's value\n");
            return false;
        }
        select.replace(at, 1, QString::fromLatin1(filtro[1]));
    }
    b.selectCorto = select.toStdString();
    return true;
}

void repBenchServidor(benchmark::State &state)
{
    for (auto _ : state) {
        cardo::SQLAgenteClient agente = repBenchDescripcion();
        QString error;
        if (repBenchCorre(agente, error) != kRepBenchFilas) {
            state.SkipWithError("the report did not bring its rows");
            break;
        }
    }
}
BENCHMARK(repBenchServidor)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Iterations(3)
    ->Repetitions(5);

void repBenchSqlite(benchmark::State &state)
{
    cardo::benchSqliteReferencia(state, repBench().servidor.file, repBench().select, kRepBenchFilas);
}
BENCHMARK(repBenchSqlite)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Iterations(3)
    ->Repetitions(5);

void repBenchCortoServidor(benchmark::State &state)
{
    for (auto _ : state) {
        cardo::SQLAgenteClient agente = repBenchCorto();
        QString error;
        if (repBenchCortoCorre(agente, error) != repBench().filasCorto) {
            state.SkipWithError("the short report did not bring its rows");
            break;
        }
    }
}
BENCHMARK(repBenchCortoServidor)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);

void repBenchCortoSqlite(benchmark::State &state)
{
    cardo::benchSqliteReferencia(state, repBench().servidor.file, repBench().selectCorto,
                                 repBench().filasCorto);
}
BENCHMARK(repBenchCortoSqlite)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);

void repBenchReporta(const cardo::BenchRatioReporter &reporter)
{
    cardo::benchRazon("10-column report with three conditions over 10 000 employees, GeneraSQL + rows in a "
                      "data set/the same SELECT on the SQLite file",
                      cardo::benchTiempo(reporter, "repBenchCortoServidor/repeats:5/real_time"),
                      cardo::benchTiempo(reporter, "repBenchCortoSqlite/repeats:5/real_time"),
                      "for information");
    std::printf("short report: %d rows, %.2f ms through the server (budget on 2 cores: under 20 ms)\n",
                repBench().filasCorto,
                1000 * cardo::benchTiempo(reporter, "repBenchCortoServidor/repeats:5/real_time"));
    cardo::benchRazon(
        "300-column report over 10 000 rows, GeneraSQL + rows in a data set/the same SELECT "
        "on the SQLite file",
        cardo::benchTiempo(reporter, "repBenchServidor/iterations:3/repeats:5/process_time/real_time"),
        cardo::benchTiempo(reporter, "repBenchSqlite/iterations:3/repeats:5/process_time/real_time"), "< 2");
    // On a loaded machine the wall-clock figure mostly tells how long the threads waited for a core;
    // the CPU time of the whole process (the server's threads and the client's) does not.
    const auto cpu = [&reporter](const char *name) {
        const auto found = reporter.cpuTimes.find(name);
        return found == reporter.cpuTimes.end() ? -1.0 : found->second;
    };
    cardo::benchRazon("the same, CPU time of the whole process",
                      cpu("repBenchServidor/iterations:3/repeats:5/process_time/real_time"),
                      cpu("repBenchSqlite/iterations:3/repeats:5/process_time/real_time"), "for information");
}

} // namespace

int main(int argc, char **argv)
{
    // The client and the stand-in server both keep large buffers for reuse from their start.
    cardo::keepLargeBuffersForReuse();
    return cardo::benchMain(argc, argv, repBenchStart, repBenchReporta,
                            [] { repBench().servidor.server->stop(); });
}
