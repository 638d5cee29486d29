// The meal capture grid's OK through the stand-in server, printed as ratios against references
// measured in the same run, on 5 000 new meals of 1 000 employees (five meal times each, names with
// accents and shared surnames):
//  - the grid's OK (the counts copied into the meals by SetClaseComidas, with every row check of the
//    data module, then the send with its reconcile) against editing the same rows directly on a
//    plain data set and sending its delta through the same call (goal: at most 1.5; budget on
//    2 cores: the client's share of the OK under 0.5 s);
//  - the stand-in's GrabaComidas of those rows (rights, the session's user written in, the
//    defaults, the reconcile answer, over the transport) against the server applying the same delta
//    to the meals table as a plain delta (goal: at most 1.5; budget: under 2 s).
#include "bench/bench_login_cliente.h"
#include "bench/bench_ratio_reporter.h"
#include "bench/bench_servidor.h"
#include "appserver/cafeteria/cafeteria_handlers.h"
#include "appserver/core/data_set_operations.h"
#include "appserver/core/sql_exec.h"
#include "cafeteria/dm_cafeteria.h"
#include "foundation/data_packet.h"
#include "foundation/field.h"
#include "foundation/vela_lookup_data_set.h"
#include "server_api/cafeteria/api_cliente_cafeteria.h"

#include <QCoreApplication>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr int kCcbEmpleados = 1000;
constexpr int kCcbPorEmpleado = 5;
constexpr int kCcbPrimero = 300000;
const QString kCcbClave = QStringLiteral("Clave-Comidas-1");
const char *const kCcbHoras[kCcbPorEmpleado] = {"0715", "0930", "1300", "1730", "2230"};

struct CcbSetup
{
    cardo::BenchServidor servidor;
    cardo::VelaLookupDataSet empleados;
    std::unique_ptr<cardo::DmCafeteria> dm;
    // The grid's empty packet, the delta of its OK, and the same rows with every column that the
    // server fills in already filled, for the plain apply.
    QByteArray vacio;
    QByteArray delta;
    QByteArray deltaCompleto;
};

CcbSetup &ccb()
{
    static CcbSetup setup;
    return setup;
}

cardo::DateTime ccbFecha()
{
    return cardo::DateTime::encodeDate(2027, 7, 1);
}

bool ccbArranca()
{
    CcbSetup &s = ccb();
    if (!s.servidor.arranca(kCcbClave) || !cardo::benchEntraCliente(s.servidor, kCcbClave)) {
        return false;
    }
    static const char *const kPaternos[] = {"Hernández", "Hernández Rivas", "Gómez",  "Gómez Farías",
                                            "Núñez",     "Martínez",        "Martín", "Ibáñez"};
    static const char *const kNombres[] = {"María José", "María Fernanda", "José Ángel", "Ana Sofía",
                                           "Íñigo"};
    const QSqlDatabase db = s.servidor.demo();
    cardo::sqlExec(db, QStringLiteral("BEGIN"));
    cardo::sqlExec(
        db, QStringLiteral("CREATE TEMP TABLE BANCO_EMP AS SELECT * FROM EMPLEADO WHERE CB_CODIGO = 1"));
    for (int e = 0; e < kCcbEmpleados; ++e) {
        cardo::sqlExec(
            db, QStringLiteral("UPDATE BANCO_EMP SET CB_CODIGO = ?, CB_APE_PAT = ?, CB_NOMBRES = ?"),
            {kCcbPrimero + e, QString::fromUtf8(kPaternos[e % 8]), QString::fromUtf8(kNombres[e % 5])});
        cardo::sqlExec(db, QStringLiteral("INSERT INTO EMPLEADO SELECT * FROM BANCO_EMP"));
    }
    cardo::sqlExec(db, QStringLiteral("COMMIT"));

    // The session's employee lookup, as the shell keeps it.
    cardo::VelaLookupDataSet &empleados = s.empleados;
    empleados.setLookupKeyField(QStringLiteral("CB_CODIGO"));
    empleados.setLookupDescriptionField(QStringLiteral("PRETTYNAME"));
    empleados.addFieldDef({QStringLiteral("CB_CODIGO"), cardo::FieldType::Integer});
    empleados.addFieldDef({QStringLiteral("PRETTYNAME"), cardo::FieldType::String, 92});
    empleados.addFieldDef({QStringLiteral("CB_ACTIVO"), cardo::FieldType::String, 1});
    empleados.addFieldDef({QStringLiteral("CB_FEC_BAJ"), cardo::FieldType::Date});
    empleados.createDataSet();
    QSqlQuery q = cardo::sqlExec(db, QStringLiteral("SELECT CB_CODIGO, CB_APE_PAT || ' ' || CB_NOMBRES FROM "
                                                    "EMPLEADO ORDER BY CB_CODIGO"));
    while (q.next()) {
        empleados.append();
        empleados.field(QStringLiteral("CB_CODIGO")).setAsInteger(q.value(0).toInt());
        empleados.field(QStringLiteral("PRETTYNAME")).setAsString(q.value(1).toString());
        empleados.field(QStringLiteral("CB_ACTIVO")).setAsString(QStringLiteral("S"));
        empleados.post();
    }
    empleados.mergeChangeLog();

    cardo::ContextoCafeteria c;
    c.empresa = [] { return cardo::benchEmpresaDemo(); };
    c.usuario = [] { return 1; };
    c.fechaAsistencia = [] { return ccbFecha(); };
    c.fechaDefault = [] { return ccbFecha(); };
    c.empleados = [&empleados] { return &empleados; };
    s.dm = std::make_unique<cardo::DmCafeteria>(std::move(c));
    s.vacio = cardo::APIClienteCafeteria::getSingleton()
                  .getComidas(cardo::benchEmpresaDemo(), ccbFecha(), true)
                  .toByteArray();
    return true;
}

void ccbBorra()
{
    cardo::sqlExec(ccb().servidor.demo(),
                   QStringLiteral("DELETE FROM CAF_COME WHERE CB_CODIGO >= %1").arg(kCcbPrimero));
}

// The grid as the user leaves it before OK: each row's employee typed (the next row takes the last
// posted date, type and count), its time and count.
void ccbTeclea()
{
    cardo::VelaClientDataSet &g = ccb().dm->cdsComidas();
    g.refrescar();
    const cardo::ClientDataSet::ControlsDisabled quietos(g);
    for (int e = 0; e < kCcbEmpleados; ++e) {
        for (int k = 0; k < kCcbPorEmpleado; ++k) {
            g.append();
            g.field(QStringLiteral("CB_CODIGO")).setAsInteger(kCcbPrimero + e);
            g.field(QStringLiteral("CF_HORA")).setAsString(QLatin1String(kCcbHoras[k]));
            g.field(QStringLiteral("CF_TIPO")).setAsInteger(k + 1);
            g.field(QStringLiteral("COMIDAS")).setAsInteger(1 + (e + k) % 3);
            g.post();
        }
    }
}

// The same rows on a plain data set of the grid's packet, with what the grid's rows hold (the
// server then has nothing to fill in or send back).
void ccbTecleaDirecto(cardo::ClientDataSet &d)
{
    d.setData(ccb().vacio);
    const cardo::ClientDataSet::ControlsDisabled quietos(d);
    for (int e = 0; e < kCcbEmpleados; ++e) {
        for (int k = 0; k < kCcbPorEmpleado; ++k) {
            d.append();
            d.field(QStringLiteral("CB_CODIGO")).setAsInteger(kCcbPrimero + e);
            d.field(QStringLiteral("CF_FECHA")).setAsDateTime(ccbFecha());
            d.field(QStringLiteral("CF_HORA")).setAsString(QLatin1String(kCcbHoras[k]));
            d.field(QStringLiteral("CF_TIPO")).setAsInteger(k + 1);
            d.field(QStringLiteral("COMIDAS")).setAsInteger(1 + (e + k) % 3);
            d.field(QStringLiteral("US_CODIGO")).setAsInteger(1);
            d.field(QStringLiteral("CF_REG_EXT")).setAsString(QStringLiteral("N"));
            d.field(QStringLiteral("CL_CODIGO")).setAsString(QStringLiteral("0"));
            d.post();
        }
    }
}

void ccbGuardaDelta()
{
    ccbTeclea();
    ccb().dm->setClaseComidas(true);
    ccb().delta = ccb().dm->cdsComidas().delta();
    ccb().dm->cdsComidas().cancelUpdates();
    cardo::ClientDataSet d;
    ccbTecleaDirecto(d);
    for (d.first(); !d.eof(); d.next()) {
        d.edit();
        d.field(QStringLiteral("CF_COMIDAS")).setAsInteger(d.field(QStringLiteral("COMIDAS")).asInteger());
        d.field(QStringLiteral("CF_EXTRAS")).setAsInteger(0);
        d.post();
    }
    ccb().deltaCompleto = d.delta();
}

void ccbGrid(benchmark::State &state)
{
    cardo::VelaClientDataSet &g = ccb().dm->cdsComidas();
    for (auto _ : state) {
        state.PauseTiming();
        ccbBorra();
        ccbTeclea();
        state.ResumeTiming();
        ccb().dm->setClaseComidas(true);
        g.enviar();
        state.PauseTiming();
        const bool quedaron = g.changeCount() != 0;
        state.ResumeTiming();
        if (quedaron) {
            state.SkipWithError("the grid kept rows");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kCcbEmpleados * kCcbPorEmpleado);
}
BENCHMARK(ccbGrid)->Unit(benchmark::kMillisecond)->UseRealTime();

// The client's own share of the OK: the counts copied with the row checks and the delta made.
void ccbGridCliente(benchmark::State &state)
{
    cardo::VelaClientDataSet &g = ccb().dm->cdsComidas();
    for (auto _ : state) {
        state.PauseTiming();
        g.cancelUpdates();
        ccbBorra();
        ccbTeclea();
        state.ResumeTiming();
        ccb().dm->setClaseComidas(true);
        benchmark::DoNotOptimize(g.deltaNull());
    }
    g.cancelUpdates();
    state.SetItemsProcessed(state.iterations() * kCcbEmpleados * kCcbPorEmpleado);
}
BENCHMARK(ccbGridCliente)->Unit(benchmark::kMillisecond)->UseRealTime();

void ccbDirecto(benchmark::State &state)
{
    const cardo::APIClienteCafeteria &api = cardo::APIClienteCafeteria::getSingleton();
    cardo::ClientDataSet d;
    for (auto _ : state) {
        state.PauseTiming();
        ccbBorra();
        ccbTecleaDirecto(d);
        state.ResumeTiming();
        {
            const cardo::ClientDataSet::ControlsDisabled quietos(d);
            cardo::Field &comidas = d.field(QStringLiteral("CF_COMIDAS"));
            cardo::Field &extras = d.field(QStringLiteral("CF_EXTRAS"));
            const cardo::Field &cuantas = d.field(QStringLiteral("COMIDAS"));
            for (d.first(); !d.eof(); d.next()) {
                d.edit();
                comidas.setAsInteger(cuantas.asInteger());
                extras.setAsInteger(0);
                d.post();
            }
        }
        int errores = d.changeCount();
        const cardo::OleVariant resultado =
            api.grabaComidas(cardo::benchEmpresaDemo(), cardo::OleVariant::fromByteArray(d.delta()), errores);
        if (errores != 0 || !d.reconcile(resultado.toByteArray())) {
            state.SkipWithError("the rows were refused");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kCcbEmpleados * kCcbPorEmpleado);
}
BENCHMARK(ccbDirecto)->Unit(benchmark::kMillisecond)->UseRealTime();

void ccbGrabaComidas(benchmark::State &state)
{
    const cardo::APIClienteCafeteria &api = cardo::APIClienteCafeteria::getSingleton();
    const cardo::OleVariant delta = cardo::OleVariant::fromByteArray(ccb().delta);
    for (auto _ : state) {
        state.PauseTiming();
        ccbBorra();
        state.ResumeTiming();
        int errores = kCcbEmpleados * kCcbPorEmpleado;
        api.grabaComidas(cardo::benchEmpresaDemo(), delta, errores);
        if (errores != 0) {
            state.SkipWithError("the rows were refused");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kCcbEmpleados * kCcbPorEmpleado);
}
BENCHMARK(ccbGrabaComidas)->Unit(benchmark::kMillisecond)->UseRealTime();

void ccbAplicaDelta(benchmark::State &state)
{
    const QSqlDatabase db = ccb().servidor.demo();
    const cardo::PacketContent delta = cardo::DataPacket::decode(ccb().deltaCompleto);
    const cardo::TableCatalog &catalogo = cardo::CafeteriaHandlers::catalogo();
    const cardo::TableDef &come = catalogo.table(QStringLiteral("CAF_COME"));
    cardo::DeltaOptions options;
    options.database = QStringLiteral("DEMO");
    for (auto _ : state) {
        state.PauseTiming();
        ccbBorra();
        state.ResumeTiming();
        const cardo::DeltaResult result =
            cardo::DataSetOperations::applyDelta(db, catalogo, come, delta, options);
        if (result.errorCount != 0) {
            state.SkipWithError("the delta was refused");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kCcbEmpleados * kCcbPorEmpleado);
}
BENCHMARK(ccbAplicaDelta)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    if (!ccbArranca()) {
        std::fprintf(stderr, "the stand-in server did not start\n");
        return 1;
    }
    ccbGuardaDelta();
    cardo::BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto tiempo = [&reporter](const char *nombre) {
        return cardo::benchTiempo(reporter, std::string(nombre) + "/real_time");
    };
    cardo::benchRazon("meal capture grid OK of 5000 rows/direct edit and send", tiempo("ccbGrid"),
                      tiempo("ccbDirecto"), "<= 1.5");
    cardo::benchRazon("GrabaComidas of 5000 rows/plain delta apply", tiempo("ccbGrabaComidas"),
                      tiempo("ccbAplicaDelta"), "<= 1.5");
    if (tiempo("ccbGridCliente") > 0 && tiempo("ccbGrabaComidas") > 0) {
        std::printf(
            "meal capture grid OK, client side (counts copied, delta made): %.0f ms (budget 500 ms)\n",
            tiempo("ccbGridCliente") * 1000.0);
        std::printf("GrabaComidas of 5000 rows: %.0f ms (budget 2000 ms)\n",
                    tiempo("ccbGrabaComidas") * 1000.0);
    }
    std::fflush(stdout);
    ccb().dm.reset();
    ccb().servidor.server.reset();
    benchmark::Shutdown();
    return 0;
}
