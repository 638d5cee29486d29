// The loan capture grid's save through the stand-in server, printed as a ratio against a reference
// measured in the same run: 5 000 new loans of 1 000 employees (names with accents and shared
// surnames) typed into the grid and sent as the dialog's OK sends them (pruned, one delta, the
// demo's loan rules on, which the grid overrides as a user holding the right asks, so that the
// server checks only that each employee exists, the reconcile taken back), against the server applying the
// same delta to the loans table as a plain delta, without the loans' checks (goal: at most 1.5). Budget on 2
// cores: the OK of 5 000 new loans ends in under 0.3 s. The plain apply starts from the delta's bytes, as any
// server's apply of a client's delta does. The two sides run in pairs, one OK and one apply in turn (which
// goes first alternating), each timed alone, and the median of the pairs' ratios is the figure, so a busy
// moment of the machine (or of its disk, which both sides' commits wait for) falls on both of a pair alike:
// with whole repetitions of each side, unchanged code gave 1.20 in one run and 1.70 in another. Large buffers
// are kept for reuse, as the client and the application server keep them.
#include "bench/bench_login_cliente.h"
#include "bench/bench_ratio_reporter.h"
#include "bench/bench_servidor.h"
#include "appserver/core/data_set_operations.h"
#include "appserver/core/sql_exec.h"
#include "appserver/recursos/prestamos_servidor.h"
#include "foundation/data_packet.h"
#include "foundation/field.h"
#include "foundation/vela_client_data_set.h"
#include "recursos/dm_recursos.h"
#include "recursos/prestamos_ahorros.h"
#include "server_api/codec/large_buffers.h"
#include "server_api/core/connection_retry.h"
#include "server_api/core/rest_settings.h"
#include "server_api/login/api_cliente_login.h"

#include <QCoreApplication>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr int kGpbEmpleados = 1000;
constexpr int kGpbPorEmpleado = 5;
constexpr int kGpbPrimero = 300000;
const QString kGpbClave = QStringLiteral("Clave-Prestamos-1");

struct GpbSetup
{
    cardo::BenchServidor servidor;
    std::unique_ptr<cardo::DmRecursos> dm;
    QByteArray delta;
};

GpbSetup &gpb()
{
    static GpbSetup setup;
    return setup;
}

bool gpbArranca()
{
    GpbSetup &s = gpb();
    if (!s.servidor.arranca(kGpbClave)) {
        return false;
    }
    if (!cardo::benchEntraCliente(s.servidor, kGpbClave)) {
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
    for (int e = 0; e < kGpbEmpleados; ++e) {
        cardo::sqlExec(
            db, QStringLiteral("UPDATE BANCO_EMP SET CB_CODIGO = ?, CB_APE_PAT = ?, CB_NOMBRES = ?"),
            {kGpbPrimero + e, QString::fromUtf8(kPaternos[e % 8]), QString::fromUtf8(kNombres[e % 5])});
        cardo::sqlExec(db, QStringLiteral("INSERT INTO EMPLEADO SELECT * FROM BANCO_EMP"));
    }
    cardo::sqlExec(db, QStringLiteral("COMMIT"));

    cardo::ContextoRecursos c;
    c.empresa = [] { return cardo::benchEmpresaDemo(); };
    c.empleado = [] { return kGpbPrimero; };
    c.fechaDefault = [] { return cardo::DateTime::encodeDate(2027, 7, 1); };
    c.usuario = [] { return 1; };
    c.tieneDerecho = [](int, int) { return true; };
    c.globalBooleano = [](int) { return false; };
    c.empleadoLookup = [](int numero, QString &descripcion) {
        descripcion = QStringLiteral("Empleado %1").arg(numero);
        return true;
    };
    s.dm = std::make_unique<cardo::DmRecursos>(std::move(c));
    return true;
}

// The grid as the user leaves it before OK: every loan typed, each row with its type.
void gpbTeclea()
{
    cardo::VelaClientDataSet &g = gpb().dm->cdsGridPrestamos();
    cardo::PrestamosAhorros(*gpb().dm).editarGridPrestamos();
    g.conectar();
    g.emptyDataSet();
    g.mergeChangeLog();
    const cardo::ClientDataSet::ControlsDisabled quietos(g);
    for (int e = 0; e < kGpbEmpleados; ++e) {
        for (int k = 0; k < kGpbPorEmpleado; ++k) {
            g.append();
            g.field(QStringLiteral("CB_CODIGO")).setAsInteger(kGpbPrimero + e);
            g.field(QStringLiteral("PR_TIPO")).setAsString(QStringLiteral("P"));
            g.field(QStringLiteral("PR_REFEREN")).setAsString(QStringLiteral("CAJA-%1").arg(k + 1));
            g.field(QStringLiteral("PR_MONTO"))
                .setAsCurrency(cardo::Currency::fromRaw(50000000 + qint64(e) * 1250));
            g.field(QStringLiteral("PR_FORMULA")).setAsString(QStringLiteral("250.00"));
            g.post();
        }
    }
}

// The delta of the typed grid, for the reference.
void gpbGuardaDelta()
{
    gpbTeclea();
    gpb().delta = gpb().dm->cdsGridPrestamos().delta();
}

void gpbBorra()
{
    cardo::sqlExec(gpb().servidor.demo(),
                   QStringLiteral("DELETE FROM PRESTAMO WHERE CB_CODIGO >= %1").arg(kGpbPrimero));
}

// One OK of the typed grid, timed alone (the table cleared and the loans typed outside the time);
// false when the grid kept rows.
bool gpbUnEnvio(double &segundos)
{
    cardo::VelaClientDataSet &g = gpb().dm->cdsGridPrestamos();
    gpbBorra();
    gpbTeclea();
    // The demo's loan rules are on: the grid records them all, as its radio group asks for a user
    // who holds the right.
    gpb().dm->estado<cardo::EstadoPrestamos>().forzarGrabarPrestamos = true;
    const auto inicio = std::chrono::steady_clock::now();
    g.enviar();
    segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    if (g.changeCount() != 0) {
        const auto &rechazos = gpb().dm->estado<cardo::EstadoPrestamos>().rechazosGrid;
        std::fprintf(stderr, "refused: %s\n",
                     rechazos.isEmpty() ? "?" : rechazos.begin().value().toUtf8().constData());
        return false;
    }
    return true;
}

// The reference: the same delta, from its bytes, applied by the server as a plain delta, timed
// alone (the table cleared outside the time); false when the delta was refused.
bool gpbUnaAplicacion(double &segundos)
{
    const cardo::TableDef &prestamo = cardo::PrestamosServidor::catalogo().table(QStringLiteral("PRESTAMO"));
    cardo::DeltaOptions options;
    options.database = QStringLiteral("DEMO");
    gpbBorra();
    const auto inicio = std::chrono::steady_clock::now();
    const cardo::PacketContent delta = cardo::DataPacket::decode(gpb().delta);
    const cardo::DeltaResult result = cardo::DataSetOperations::applyDelta(
        gpb().servidor.demo(), cardo::PrestamosServidor::catalogo(), prestamo, delta, options);
    segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    return result.errorCount == 0;
}

// The OK and the plain apply of every pair.
cardo::BenchPar gGpbPar;

void gpbPares(benchmark::State &state)
{
    cardo::benchPares(state, gpbUnEnvio, gpbUnaAplicacion, gGpbPar, "the grid kept rows",
                      "the delta was refused");
    state.SetItemsProcessed(state.iterations() * 2 * kGpbEmpleados * kGpbPorEmpleado);
}
BENCHMARK(gpbPares)->UseManualTime()->Iterations(4)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The heap as the client and the application server set it at start, for both sides.
    cardo::keepLargeBuffersForReuse();
    QCoreApplication app(argc, argv);
    // Ten repetitions of four pairs each.
    cardo::benchInicializaIntercalado(argc, argv, 10);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    if (!gpbArranca()) {
        std::fprintf(stderr, "the stand-in server did not start\n");
        return 1;
    }
    gpbGuardaDelta();
    cardo::BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    cardo::benchRazonPares("OK of 5000 new loans", "300 ms", "plain delta apply", gGpbPar,
                           "loan grid send of 5000 rows/plain delta apply", "<= 1.5");
    std::fflush(stdout);
    gpb().dm.reset();
    gpb().servidor.server.reset();
    benchmark::Shutdown();
    return 0;
}
