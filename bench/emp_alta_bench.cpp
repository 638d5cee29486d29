// The hire form's first show (its making, the connection of its lookups and the binding of the new
// row) with 10 000 positions and 5 000 neighbourhoods in its lookups, against connecting the same
// lookups alone in the same run, on the stand-in server over loopback. Each round reads the
// lookups again from the server on both sides. Prints the ratio of the two (what the form adds).
//
// The lookups alone are no fair floor: they leave out the form's window, which no program showing
// the form can do without. The fair floor connects the same lookups and builds the form's window
// again from plain Qt widgets, the same number and kinds with the same texts, shown at its size
// and hidden as the form is (bench/bench_piso_qt.h; the census of the form's window is taken once,
// before the timing). The form is held (goal <= 1.5) against that floor; its ratio to the lookups
// alone stays as information.
#include "appserver/core/sql_exec.h"
#include "bench/bench_cliente.h"
#include "bench/bench_piso_qt.h"
#include "bench/bench_sesion_demo.h"
#include "bench/bench_ratio_reporter.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/vela_lookup_data_set.h"
#include "recursos/dm_recursos.h"
#include "recursos/widgets/emp_alta.h"
#include "session/dm_cliente.h"
#include "settings/dm_global.h"
#include "shell/cardo_shell.h"
#include "shell/data_modules.h"
#include "shell/shell_application.h"
#include "ui/forms/servicios_forma.h"

#include <QSqlDatabase>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

const QString kAltaBenchClave = QStringLiteral("Clave-Alta-1");
constexpr int kAltaBenchPuestos = 10'000;
constexpr int kAltaBenchColonias = 5'000;

struct AltaBench
{
    cardo::BenchCliente cliente;
    std::unique_ptr<cardo::DataModules> dm;
    std::unique_ptr<cardo::CardoShell> shell;
};

AltaBench &altaBench()
{
    static AltaBench bench;
    return bench;
}

// Positions and neighbourhoods as a company of that size has them: short codes, Spanish names.
void altaBenchLlena(QSqlDatabase db)
{
    const char *const puestos[] = {"Operador", "Supervisor", "Técnico",
                                   "Auxiliar", "Analista",   "Coordinador"};
    const char *const areas[] = {"de producción", "de almacén", "de calidad", "de nóminas",
                                 "de mantenimiento"};
    db.transaction();
    for (int i = 0; i < kAltaBenchPuestos; ++i) {
        cardo::sqlExec(db, QStringLiteral("INSERT INTO PUESTO (PU_CODIGO, PU_DESCRIP) VALUES (?, ?)"),
                       {QStringLiteral("P%1").arg(i, 5, 10, QLatin1Char('0')),
                        QString::fromUtf8("%1 %2 %3")
                            .arg(QString::fromUtf8(puestos[i % 6]), QString::fromUtf8(areas[i % 5]))
                            .arg(i)});
    }
    const char *const colonias[] = {"Del Valle", "Mitras Centro", "Obispado",
                                    "Cumbres",   "Contry",        "Linda Vista"};
    for (int i = 0; i < kAltaBenchColonias; ++i) {
        cardo::sqlExec(
            db, QStringLiteral("INSERT INTO COLONIA (TB_CODIGO, TB_ELEMENT, TB_CODPOST) VALUES (?, ?, ?)"),
            {QStringLiteral("C%1").arg(i, 5, 10, QLatin1Char('0')),
             QString::fromUtf8("%1 Sector %2").arg(QString::fromUtf8(colonias[i % 6])).arg(i),
             QStringLiteral("64%1").arg(i % 1000, 3, 10, QLatin1Char('0'))});
    }
    db.commit();
}

bool altaBenchInicia()
{
    AltaBench &b = altaBench();
    if (!cardo::benchClienteInicia(b.cliente, kAltaBenchClave)) {
        return false;
    }
    altaBenchLlena(b.cliente.server->storage().empresa(QStringLiteral("DEMO")));
    if (!cardo::benchAbreSesionDemo(b.cliente, b.dm, b.shell)) {
        return false;
    }
    cardo::DmCliente &cliente = b.dm->cliente();
    if (!cliente.setEmpleadoNumero(1)) {
        return false;
    }
    // The lookups must hold the rows the figure is about.
    for (const auto &[campo, lookup] : cardo::EmpAlta::lookups(b.dm->recursos())) {
        const int minimo = campo == QLatin1String("CB_PUESTO")    ? kAltaBenchPuestos
                           : campo == QLatin1String("CB_COD_COL") ? kAltaBenchColonias
                                                                  : 0;
        if (minimo > 0 && (lookup == nullptr || (lookup->conectar(), lookup->recordCount() < minimo))) {
            return false;
        }
    }
    return true;
}

// Every lookup of the form is read again from the server on its next connection.
void altaBenchOlvida(cardo::DmRecursos &recursos)
{
    for (const auto &[campo, lookup] : cardo::EmpAlta::lookups(recursos)) {
        if (lookup != nullptr) {
            lookup->close();
        }
    }
}

// Every lookup of the form read again from the server and connected, as the form's show does.
void altaBenchConectaLookups(cardo::DmRecursos &recursos)
{
    altaBenchOlvida(recursos);
    for (const auto &[campo, lookup] : cardo::EmpAlta::lookups(recursos)) {
        if (lookup != nullptr) {
            lookup->conectar();
            benchmark::DoNotOptimize(lookup->recordCount());
        }
    }
}

void empAltaBenchPrimeraVista(benchmark::State &state)
{
    AltaBench &b = altaBench();
    cardo::DmRecursos &recursos = b.dm->recursos();
    cardo::VelaClientDataSet &registro = b.dm->cliente().cdsEmpleado();
    for (auto _ : state) {
        altaBenchOlvida(recursos);
        registro.append();
        {
            cardo::EmpAlta forma(recursos);
            forma.show();
            benchmark::DoNotOptimize(forma.paginaActiva());
            forma.hide();
        }
        registro.cancel();
    }
}
BENCHMARK(empAltaBenchPrimeraVista)->Unit(benchmark::kMillisecond)->UseRealTime();

void empAltaBenchLookups(benchmark::State &state)
{
    AltaBench &b = altaBench();
    cardo::DmRecursos &recursos = b.dm->recursos();
    for (auto _ : state) {
        altaBenchConectaLookups(recursos);
    }
}
BENCHMARK(empAltaBenchLookups)->Unit(benchmark::kMillisecond)->UseRealTime();

// The census of the form's window as its first show leaves it.
const std::vector<cardo::PisoVentana> &altaBenchCenso()
{
    static const std::vector<cardo::PisoVentana> ventanas = [] {
        AltaBench &b = altaBench();
        cardo::VelaClientDataSet &registro = b.dm->cliente().cdsEmpleado();
        cardo::PisoVigia vigia(nullptr, nullptr);
        registro.append();
        {
            cardo::EmpAlta forma(b.dm->recursos());
            forma.show();
            forma.hide();
        }
        registro.cancel();
        return vigia.ventanas();
    }();
    return ventanas;
}

void empAltaBenchPiso(benchmark::State &state)
{
    AltaBench &b = altaBench();
    cardo::DmRecursos &recursos = b.dm->recursos();
    const std::vector<cardo::PisoVentana> &ventanas = altaBenchCenso();
    if (ventanas.empty()) {
        state.SkipWithError("the form showed no window");
        return;
    }
    for (auto _ : state) {
        altaBenchConectaLookups(recursos);
        for (const cardo::PisoVentana &v : ventanas) {
            cardo::pisoMuestra(v);
        }
    }
    double widgets = 0;
    for (const cardo::PisoVentana &v : ventanas) {
        widgets += double(v.widgets.size());
    }
    state.counters["widgets"] = widgets;
}
BENCHMARK(empAltaBenchPiso)->Unit(benchmark::kMillisecond)->UseRealTime();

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
    if (!altaBenchInicia()) {
        std::fprintf(stderr, "the server or the demo company could not be opened\n");
        return 1;
    }
    cardo::BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto vista = reporter.times.find("empAltaBenchPrimeraVista/real_time");
    const auto lookups = reporter.times.find("empAltaBenchLookups/real_time");
    if (vista != reporter.times.end() && lookups != reporter.times.end() && lookups->second > 0) {
        std::printf("ratio first show of the hire form/connecting its lookups alone (%d positions, %d "
                    "neighbourhoods): %.2f (information: held to its fair floor below)\n",
                    kAltaBenchPuestos, kAltaBenchColonias, vista->second / lookups->second);
    }
    const auto piso = reporter.times.find("empAltaBenchPiso/real_time");
    if (vista != reporter.times.end() && piso != reporter.times.end() && piso->second > 0) {
        std::printf("ratio first show of the hire form/its lookups and the bare Qt floor of its window (%d "
                    "positions, %d neighbourhoods): %.2f (goal <= 1.5)\n",
                    kAltaBenchPuestos, kAltaBenchColonias, vista->second / piso->second);
    }
    AltaBench &b = altaBench();
    b.shell.reset();
    b.dm.reset();
    b.cliente.server->stop();
    cardo::setRestSettingsSource({});
    benchmark::Shutdown();
    return 0;
}
