// The save of 1 000 changed payroll periods through the period handler (which stamps the user and
// the moment of every row), with the values the server set returned with the answer, against the
// same save answered without them, in the same run. Each apply runs in a transaction that is rolled
// back, so every iteration meets the rows as the client read them.
// Prints the ratio with its goal.

#include "appserver/catalogos/catalogos_module.h"
#include "appserver/catalogos/periodos_handlers.h"
#include "appserver/core/data_set_operations.h"
#include "appserver/core/sql_exec.h"
#include "bench/bench_servidor.h"
#include "foundation/client_data_set.h"
#include "foundation/data_packet.h"
#include "foundation/field.h"

#include <QCoreApplication>
#include <QSqlDatabase>

#include <cstdio>

namespace {

constexpr int kValoresBenchRenglones = 1000;
constexpr int kValoresBenchYear = 2090;
const QString kValoresBenchClave = QStringLiteral("Banco-valores-1");

struct ValoresBenchDatos
{
    cardo::BenchServidor servidor;
    QByteArray delta;
};

ValoresBenchDatos &valoresBenchDatos()
{
    static ValoresBenchDatos d;
    return d;
}

// A year of 1 000 periods (500 of two types), read as the client reads them, each with its
// description changed.
bool valoresBenchPrepara()
{
    ValoresBenchDatos &d = valoresBenchDatos();
    if (!d.servidor.arranca(kValoresBenchClave)) {
        return false;
    }
    const QSqlDatabase db = d.servidor.demo();
    QSqlDatabase(db).transaction();
    for (int i = 0; i < kValoresBenchRenglones; ++i) {
        const int tipo = i % 2 == 0 ? 1 : 3;
        cardo::sqlExec(
            db,
            QStringLiteral(
                "INSERT INTO PERIODO (PE_YEAR, PE_TIPO, PE_NUMERO, PE_DESCRIP, PE_USO, PE_STATUS, "
                "PE_TIMBRO, PE_TIM_CHK, PE_FEC_INI, PE_FEC_FIN, US_CODIGO, PE_DIAS, PE_DIAS_AC, "
                "PE_DIA_MES, PE_POS_MES, PE_PER_MES, PE_PER_TOT, PE_MES, PE_MES_FON, PE_SOLO_EX, "
                "PE_INC_BAJ, PE_CAL, PE_AHORRO, PE_PRESTAM, PE_NUM_EMP, PE_TOT_PER, PE_TOT_DED, "
                "PE_TOT_NET) VALUES (?, ?, ?, ?, 0, 0, 0, 'S', '2090-01-01', '2090-01-07', 0, 7, 0, "
                "0, 0, 0, 0, 1, 1, 'N', 'N', 'S', 'S', 'S', 0, 0, 0, 0)"),
            {kValoresBenchYear, tipo, i / 2 + 1, QStringLiteral("Periodo %1").arg(i)});
    }
    QSqlDatabase(db).commit();
    cardo::TableRead lectura;
    lectura.equals = {{QStringLiteral("PE_YEAR"), kValoresBenchYear}};
    cardo::ClientDataSet periodos;
    periodos.setData(cardo::DataSetOperations::readTable(
        db, cardo::CatalogosModule::catalogo().table(QStringLiteral("PERIODO")), lectura));
    for (periodos.first(); !periodos.eof(); periodos.next()) {
        periodos.edit();
        periodos.field(QStringLiteral("PE_DESCRIP"))
            .setAsString(periodos.field(QStringLiteral("PE_DESCRIP")).asString() + QStringLiteral(" bis"));
        periodos.post();
    }
    d.delta = periodos.delta();
    return periodos.changeCount() == kValoresBenchRenglones;
}

// One save: the delta decoded as a request's (conValores: with the copy that the values the server
// sets are found against), the handler's stamps and apply, and the answer's packet.
void valoresBenchGraba(benchmark::State &state, bool conValores)
{
    ValoresBenchDatos &d = valoresBenchDatos();
    const QSqlDatabase db = d.servidor.demo();
    cardo::DeltaOptions options;
    options.database = QStringLiteral("DEMO");
    options.inTransaction = true;
    for (auto _ : state) {
        QSqlDatabase(db).transaction();
        cardo::PacketContent delta =
            conValores ? cardo::DataSetOperations::decodeDelta(d.delta) : cardo::DataPacket::decode(d.delta);
        const cardo::DeltaResult r = cardo::PeriodosHandlers::graba(
            db, cardo::PeriodosHandlers::kCatalogoPeriodos, std::move(delta), options, 1, 69000.5);
        const QByteArray respuesta = cardo::DataPacket::withServerValues(r.reconcile, r.serverValues);
        benchmark::DoNotOptimize(respuesta.size());
        QSqlDatabase(db).rollback();
        if (r.errorCount != 0 || (conValores && r.serverValues.isEmpty())) {
            state.SkipWithError("the delta was refused or its stamps did not come back");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kValoresBenchRenglones);
}

void valoresBenchConValores(benchmark::State &state)
{
    valoresBenchGraba(state, true);
}
BENCHMARK(valoresBenchConValores)->Unit(benchmark::kMillisecond)->UseRealTime();

void valoresBenchSinValores(benchmark::State &state)
{
    valoresBenchGraba(state, false);
}
BENCHMARK(valoresBenchSinValores)->Unit(benchmark::kMillisecond)->UseRealTime();

double valoresBenchTiempo(const cardo::BenchRatioReporter &reporter, const std::string &prefijo)
{
    const auto t = reporter.times.lower_bound(prefijo);
    return t != reporter.times.end() && t->first.rfind(prefijo, 0) == 0 ? t->second : -1.0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    if (!valoresBenchPrepara()) {
        std::fprintf(stderr, "the stand-in server or its periods were not ready\n");
        valoresBenchDatos().servidor.server.reset();
        return 1;
    }
    cardo::BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    const double con = valoresBenchTiempo(reporter, "valoresBenchConValores");
    const double sin = valoresBenchTiempo(reporter, "valoresBenchSinValores");
    if (con > 0 && sin > 0) {
        std::printf(
            "ratio save of 1000 stamped rows with the server's values / without them (goal <= 1.2): %.3f\n",
            con / sin);
    }
    std::fflush(stdout);
    valoresBenchDatos().servidor.server.reset();
    benchmark::Shutdown();
    return 0;
}
