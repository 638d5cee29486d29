// The vacation plan of the employee records module with 5 000 requests, and 20 000 for the
// authorisation (names with accents and shared surnames, short comments), each measure printed as
// a ratio against a reference measured in the same run:
//  - the plan's packet loaded into the module's data set, with its field set-up and change rules,
//    against the same packet loaded into a data set without handlers; the load makes no server
//    call (counted through the company record every call asks for);
//  - every visible request authorised (the status rule stamping the authoriser, the checks before
//    each post, one send), against the same rows edited directly with the same values and sent
//    once.
#include "bench/bench_ratio_reporter.h"
#include "foundation/date_time.h"
#include "foundation/field.h"
#include "foundation/vela_client_data_set.h"
#include "recursos/dm_recursos.h"
#include "recursos/plan_vacaciones.h"

#include <QString>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

// The size both load benchmarks use. main's load line spells 5 000 out in its text, so the text
// has to change together with this value.
constexpr int kPvbSolicitudes = 5000;
// pvbInicia builds one packet for each of the two sizes, and the editing and authorising
// benchmarks take them as their arguments. A new size has to be added to pvbInicia's list too.
constexpr int kPvbSolicitudesTodas = 20000;

// What the benchmarks share: the packets they load, the module under test and the two counters its
// callbacks raise. pvbInicia fills it before the first run, outside the timers.
struct PvbSetup
{
    QByteArray paquete;
    std::map<int, QByteArray> paquetes; // by the number of requests
    std::unique_ptr<cardo::DmRecursos> dm;
    // Raised by the context's company callback.
    int llamadas = 0;
    // Raised by pvbEnvia for both the reference and the module; pvbAutorizaTodas sets it back to
    // zero before each run.
    int envios = 0;
};

// The setup is made on the first call and lives until the process ends. The context's callbacks
// and pvbEnvia come here for the counters instead of capturing them.
PvbSetup &pvb()
{
    static PvbSetup setup;
    return setup;
}

// Builds the rows in a temporary data set and returns its packet. Everything derives from the row
// number, so a given size gives the same rows each time.
QByteArray pvbPaquete(int solicitudes)
{
    // The tables are indexed with i % 8 and i % 5, so their lengths must stay 8 and 5. The two
    // numbers share no factor: 40 different names come out before they repeat, and row 40 has the
    // name of row 0.
    static const char *const kPaternos[] = {"Hernández", "Hernández Rivas", "Gómez",  "Gómez Farías",
                                            "Núñez",     "Martínez",        "Martín", "Ibáñez"};
    static const char *const kNombres[] = {"María José", "María Fernanda", "José Ángel", "Ana Sofía",
                                           "Íñigo"};
    cardo::VelaClientDataSet ds;
    ds.init();
    for (const char *campo :
         {"CB_CODIGO", "VP_STATUS", "VP_SOL_USR", "VP_AUT_USR", "VP_NOMYEAR", "VP_NOMTIPO", "VP_NOMNUME"}) {
        ds.addIntegerField(QLatin1String(campo));
    }
    ds.addStringField(QStringLiteral("PrettyName"), 92);
    // VP_AUT_FEC is declared but gets no value below, as no request is authorised yet; the
    // reference and the authorisation have a date to fill in.
    for (const char *campo : {"VP_FEC_INI", "VP_FEC_FIN", "VP_SOL_FEC", "VP_AUT_FEC"}) {
        ds.addDateField(QLatin1String(campo));
    }
    for (const char *campo : {"VP_DIAS", "VP_SAL_ANT", "VP_SAL_PRO"}) {
        ds.addFloatField(QLatin1String(campo));
    }
    ds.addStringField(QStringLiteral("VP_SOL_COM"), 255);
    ds.addStringField(QStringLiteral("VP_PAGO_US"), 1);
    ds.createTempDataset();
    const cardo::DateTime inicio = cardo::DateTime::encodeDate(2027, 1, 4);
    for (int i = 0; i < solicitudes; ++i) {
        ds.append();
        ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(1000 + i);
        ds.field(QStringLiteral("PrettyName"))
            .setAsString(QString::fromUtf8("%1 López, %2")
                             .arg(QString::fromUtf8(kPaternos[i % 8]), QString::fromUtf8(kNombres[i % 5])));
        // Row 310 starts 10 days after 4 January 2027, on the 14th, ends three days later on the
        // 17th and was asked for 20 days before its start, on 25 December 2026. VP_DIAS is the
        // distance between the two dates.
        const cardo::DateTime salida = inicio + double(i % 300);
        ds.field(QStringLiteral("VP_FEC_INI")).setAsDateTime(salida);
        ds.field(QStringLiteral("VP_FEC_FIN")).setAsDateTime(salida + double(3 + i % 10));
        ds.field(QStringLiteral("VP_DIAS")).setAsFloat(3 + i % 10);
        // The last row of every ten gets status 3: 500 of 5 000 rows, which leaves 4 500 to
        // authorise, and 2 000 of 20 000. The reference leaves out the rows with this status.
        ds.field(QStringLiteral("VP_STATUS")).setAsInteger(i % 10 == 9 ? 3 : 0);
        ds.field(QStringLiteral("VP_SOL_USR")).setAsInteger(1);
        ds.field(QStringLiteral("VP_SOL_FEC")).setAsDateTime(salida - 20.0);
        ds.field(QStringLiteral("VP_SOL_COM"))
            .setAsString(QString::fromUtf8("Días de descanso nº %1").arg(i % 7));
        ds.field(QStringLiteral("VP_AUT_USR")).setAsInteger(0);
        ds.field(QStringLiteral("VP_SAL_ANT")).setAsFloat(6);
        ds.field(QStringLiteral("VP_SAL_PRO")).setAsFloat(2.5);
        ds.field(QStringLiteral("VP_PAGO_US")).setAsString(QStringLiteral("N"));
        for (const char *campo : {"VP_NOMYEAR", "VP_NOMTIPO", "VP_NOMNUME"}) {
            ds.field(QLatin1String(campo)).setAsInteger(0);
        }
        ds.post();
    }
    // The appended rows become plain loaded rows. Otherwise the packet would carry them as pending
    // inserts, and a later change count would include them besides the edits.
    ds.mergeChangeLog();
    return ds.data();
}

// The send that both sides use: the delta taken once, then merged as an answer without refusals.
void pvbEnvia(cardo::VelaClientDataSet &d)
{
    d.postData();
    // Without changes nothing is counted as sent, so an authorisation that changes no row leaves
    // the counter at 0 and pvbAutorizaTodas reports it.
    if (d.changeCount() == 0) {
        return;
    }
    // The delta is not used here; this keeps the compiler from dropping the work of building it,
    // which is part of the cost of a send.
    benchmark::DoNotOptimize(d.deltaNull());
    ++pvb().envios;
    d.mergeChangeLog();
}

// main calls this once before the benchmarks run. It is false when the packet comes out empty.
bool pvbInicia()
{
    PvbSetup &s = pvb();
    s.paquete = pvbPaquete(kPvbSolicitudes);
    // The smaller size reuses the packet already built; only the larger one is generated here.
    for (const int n : {kPvbSolicitudes, kPvbSolicitudesTodas}) {
        s.paquetes[n] = n == kPvbSolicitudes ? s.paquete : pvbPaquete(n);
    }
    cardo::ContextoRecursos c;
    c.empresa = [] {
        ++pvb().llamadas;
        return cardo::OleVariant();
    };
    // User 7 and the date 1 July 2027 are the values pvbEditaReferencia writes by hand. They must
    // agree in both places for the two sides to store the same data.
    c.usuario = [] { return 7; };
    c.fechaDefault = [] { return cardo::DateTime::encodeDate(2027, 7, 1); };
    s.dm = std::make_unique<cardo::DmRecursos>(std::move(c));
    // Replaces the send of the module's data set with the same function the reference uses, so
    // that the ratio compares the work before the send.
    s.dm->cdsPlanVacacion().alEnviarDatos = &pvbEnvia;
    return !s.paquete.isEmpty();
}

void pvbCargaReferencia(benchmark::State &state)
{
    for (auto _ : state) {
        // A new data set for each round: making and destroying it is part of the reference time,
        // while pvbCargaPlan loads again and again into the module's one data set.
        cardo::VelaClientDataSet ds;
        ds.setData(pvb().paquete);
        benchmark::DoNotOptimize(ds.recordCount());
    }
}
BENCHMARK(pvbCargaReferencia)->Unit(benchmark::kMillisecond);

void pvbCargaPlan(benchmark::State &state)
{
    cardo::VelaClientDataSet &plan = pvb().dm->cdsPlanVacacion();
    for (auto _ : state) {
        plan.setData(pvb().paquete);
        plan.resetDataChange();
        benchmark::DoNotOptimize(plan.recordCount());
    }
}
BENCHMARK(pvbCargaPlan)->Unit(benchmark::kMillisecond);

void pvbEditaReferencia(benchmark::State &state)
{
    cardo::VelaClientDataSet ds;
    ds.alEnviarDatos = &pvbEnvia;
    const cardo::DateTime hoy = cardo::DateTime::encodeDate(2027, 7, 1);
    // The subscript would add an empty packet for a size it does not know, so the arguments
    // registered below must be sizes pvbInicia has filled.
    const QByteArray &paquete = pvb().paquetes[int(state.range(0))];
    for (auto _ : state) {
        // The rows are loaded afresh with the timer stopped, since the round before left them
        // authorised. Only the edits and the send are measured.
        state.PauseTiming();
        ds.setData(paquete);
        state.ResumeTiming();
        for (ds.first(); !ds.eof(); ds.next()) {
            if (ds.field(QStringLiteral("VP_STATUS")).asInteger() == 3) {
                continue;
            }
            ds.edit();
            ds.field(QStringLiteral("VP_STATUS")).setAsInteger(1);
            ds.field(QStringLiteral("VP_AUT_USR")).setAsInteger(7);
            ds.field(QStringLiteral("VP_AUT_FEC")).setAsDateTime(hoy);
            ds.post();
        }
        ds.first();
        ds.enviar();
    }
}
BENCHMARK(pvbEditaReferencia)->Arg(kPvbSolicitudes)->Arg(kPvbSolicitudesTodas)->Unit(benchmark::kMillisecond);

void pvbAutorizaTodas(benchmark::State &state)
{
    cardo::VelaClientDataSet &plan = pvb().dm->cdsPlanVacacion();
    const QByteArray &paquete = pvb().paquetes[int(state.range(0))];
    for (auto _ : state) {
        state.PauseTiming();
        plan.setData(paquete);
        plan.first();
        pvb().envios = 0;
        state.ResumeTiming();
        cardo::PlanVacaciones::setAutorizarPlanVacacion(*pvb().dm, cardo::PlanVacaciones::kAutorizada, true);
        // Checked after every run, so main's printed number is what the last one left. The break
        // is needed because SkipWithError does not leave the loop by itself.
        if (pvb().envios != 1) {
            state.SkipWithError("the authorisation did not send once");
            break;
        }
    }
}
BENCHMARK(pvbAutorizaTodas)->Arg(kPvbSolicitudes)->Arg(kPvbSolicitudesTodas)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    if (!pvbInicia()) {
        std::fprintf(stderr, "the plan's packet could not be made\n");
        return 1;
    }
    cardo::BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // A benchmark left out by a filter on the command line gives 0, and the checks below then drop
    // its ratio instead of dividing by zero.
    const auto tiempo = [&reporter](const char *nombre) {
        const auto it = reporter.times.find(nombre);
        return it == reporter.times.end() ? 0.0 : it->second;
    };
    const double carga = tiempo("pvbCargaPlan");
    const double cargaRef = tiempo("pvbCargaReferencia");
    if (carga > 0 && cargaRef > 0) {
        std::printf(
            "ratio plan of 5 000 requests loaded/the same packet without handlers: %.2f (goal <= 1.2); "
            "server calls during the loads: %d (goal 0)\n",
            carga / cargaRef, pvb().llamadas);
    }
    for (const int n : {kPvbSolicitudes, kPvbSolicitudesTodas}) {
        // The library adds the argument to the benchmark's name, as in pvbAutorizaTodas/5000.
        const std::string sufijo = "/" + std::to_string(n);
        const double autoriza = tiempo(("pvbAutorizaTodas" + sufijo).c_str());
        const double edita = tiempo(("pvbEditaReferencia" + sufijo).c_str());
        if (autoriza > 0 && edita > 0) {
            std::printf("ratio all %d requests authorised/the same rows edited directly: %.2f (goal <= 1.5); "
                        "sends per authorisation: %d (goal 1)\n",
                        n, autoriza / edita, pvb().envios);
        }
    }
    // The module is destroyed here, while main still runs, and not with the static setup at the
    // end of the process.
    pvb().dm.reset();
    benchmark::Shutdown();
    return 0;
}
