// Moving to the next employee with an employee file page open: the session's fetch of the
// employee's record, its decoding, the page's binding and its computed texts (the contract page,
// with its seven descriptions and the seniority), against the fetch and decoding of the same
// record alone, posted through the same transport in the same run, on the stand-in server over
// loopback. Prints the ratio of the two (what the page adds to the move).
#include "bench/bench_cliente.h"
#include "bench/bench_sesion_demo.h"
#include "bench/bench_ratio_reporter.h"
#include "foundation/client_data_set.h"
#include "recursos/dm_recursos.h"
#include "recursos/widgets/emp_contratacion.h"
#include "server_api/login/api_cliente_login.h"
#include "session/dm_cliente.h"
#include "settings/dm_global.h"
#include "shell/cardo_shell.h"
#include "shell/data_modules.h"
#include "shell/shell_application.h"
#include "ui/core/vela_text_box.h"
#include "ui/forms/servicios_forma.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

const QString kPaginasClave = QStringLiteral("Clave-Paginas-1");

struct PaginasBench
{
    cardo::BenchCliente cliente;
    std::unique_ptr<cardo::DataModules> dm;
    std::unique_ptr<cardo::CardoShell> shell;
    std::unique_ptr<cardo::EmpContratacion> pagina;
};

PaginasBench &paginas()
{
    static PaginasBench bench;
    return bench;
}

bool paginasInicia()
{
    PaginasBench &b = paginas();
    if (!cardo::benchClienteInicia(b.cliente, kPaginasClave)) {
        return false;
    }
    if (!cardo::benchAbreSesionDemo(b.cliente, b.dm, b.shell)) {
        return false;
    }
    cardo::DmCliente &cliente = b.dm->cliente();
    b.pagina = std::make_unique<cardo::EmpContratacion>(b.dm->recursos());
    if (!cliente.setEmpleadoNumero(1) || !b.pagina->doConnect()) {
        return false;
    }
    b.pagina->show();
    return true;
}

// The employees the moves alternate between: two of the demo's staff, whose records a company
// of some hundred employees holds.
constexpr int kPaginasEmpleados[] = {101, 102};

void empleadoPaginaBenchMueve(benchmark::State &state)
{
    PaginasBench &b = paginas();
    int i = 0;
    for (auto _ : state) {
        const int numero = kPaginasEmpleados[i++ % 2];
        if (!b.dm->cliente().setEmpleadoNumero(numero)) {
            state.SkipWithError("the employee could not be made active");
            break;
        }
        b.dm->recursos().notifyDataChange({}, cardo::TipoEstado::stEmpleado);
        b.pagina->reConnect();
        benchmark::DoNotOptimize(b.pagina->antiguedad()->textoMostrado());
    }
}
BENCHMARK(empleadoPaginaBenchMueve)->Unit(benchmark::kMillisecond)->UseRealTime();

void empleadoPaginaBenchRegistro(benchmark::State &state)
{
    PaginasBench &b = paginas();
    int i = 0;
    cardo::ClientDataSet registro;
    for (auto _ : state) {
        const int numero = kPaginasEmpleados[i++ % 2];
        cardo::OleVariant datos;
        if (!cardo::APIClienteLogin::getSingleton().getEmpleado(b.dm->cliente().empresa(), numero, datos)) {
            state.SkipWithError("the employee could not be read");
            break;
        }
        registro.setData(datos.toByteArray());
        benchmark::DoNotOptimize(registro.recordCount());
    }
}
BENCHMARK(empleadoPaginaBenchRegistro)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    cardo::ShellApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    if (!paginasInicia()) {
        std::fprintf(stderr, "the server or the demo company could not be opened\n");
        return 1;
    }
    cardo::BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto mueve = reporter.times.find("empleadoPaginaBenchMueve/real_time");
    const auto registro = reporter.times.find("empleadoPaginaBenchRegistro/real_time");
    if (mueve != reporter.times.end() && registro != reporter.times.end() && registro->second > 0) {
        std::printf("ratio next employee with the contract page open/fetch and decode of the record: %.2f "
                    "(goal <= 1.5)\n",
                    mueve->second / registro->second);
    }
    PaginasBench &b = paginas();
    b.pagina.reset();
    b.shell.reset();
    b.dm.reset();
    b.cliente.server->stop();
    cardo::setRestSettingsSource({});
    benchmark::Shutdown();
    return 0;
}
