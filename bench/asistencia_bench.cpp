// The attendance screens' two everyday waits, through the attendance data module against the
// stand-in server over the demo company (a month of cards with their punches), each printed as a
// ratio against a generic read through the same client and server measured in the same run:
// - card entry: typing the next employee and date until that card and its punches are shown
//   (one GetTarjeta decoded into the card and the punch list), against a one-row read of the
//   card table (goal: under 3);
// - month calendar navigation: moving the employee calendar to the next month (one server call
//   and the month's 42 cells filled), against a read of the same month of card rows (goal:
//   under 2).
#include "asistencia/dm_asistencia.h"
#include "appserver/core/sql_exec.h"
#include "asistencia/widgets/calendarios_asistencia.h"
#include "bench/bench_servidor.h"
#include "foundation/client_data_set.h"
#include "server_api/asistencia/api_cliente_asistencia.h"
#include "server_api/core/connection_retry.h"
#include "server_api/core/rest_settings.h"
#include "server_api/login/api_cliente_login.h"

#include <QApplication>
#include <QDate>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

const QString kAsisBenchClave = QStringLiteral("Clave-Asistencia-1");

struct AsisBenchSetup
{
    cardo::BenchServidor servidor;
    std::unique_ptr<cardo::DmAsistencia> dm;
    std::vector<std::pair<int, cardo::DateTime>> tarjetas;
    cardo::DateTime inicioMes;
    int empleado = 1;
    cardo::DateTime fecha;
};

AsisBenchSetup &asisBench()
{
    static AsisBenchSetup setup;
    return setup;
}

bool asisBenchStart()
{
    AsisBenchSetup &s = asisBench();
    if (!s.servidor.arranca(kAsisBenchClave)) {
        return false;
    }
    const QString url = QStringLiteral("http://127.0.0.1:%1/SistemaCardoAPI/").arg(s.servidor.port);
    cardo::setRestSettingsSource([url] {
        cardo::RestSettings settings;
        settings.serverUrl = url;
        return settings;
    });
    cardo::setConnectionProblemHandler({});
    cardo::OleVariant datos;
    cardo::OleVariant autorizacion;
    int intentos = 0;
    if (cardo::APIClienteLogin::getSingleton().usuarioLogin(
            QStringLiteral("ADMIN"), cardo::cifraClave(kAsisBenchClave), QStringLiteral("PC-BANCO"), true,
            datos, autorizacion, intentos, true) != cardo::LogReply::lrOK) {
        return false;
    }
    QSqlQuery q = cardo::sqlExec(
        s.servidor.demo(), QStringLiteral("SELECT A.CB_CODIGO, A.AU_FECHA FROM AUSENCIA_NOM A WHERE EXISTS "
                                          "(SELECT 1 FROM CHECADAS C WHERE C.CB_CODIGO = A.CB_CODIGO AND "
                                          "C.AU_FECHA = A.AU_FECHA) ORDER BY A.AU_FECHA, A.CB_CODIGO"));
    while (q.next()) {
        s.tarjetas.emplace_back(q.value(0).toInt(), cardo::DateTime::fromQDate(QDate::fromString(
                                                        q.value(1).toString().left(10), Qt::ISODate)));
    }
    if (s.tarjetas.size() < 20) {
        return false;
    }
    const QDate primero = s.tarjetas.front().second.toQDate();
    s.inicioMes = cardo::DateTime::fromQDate(QDate(primero.year(), primero.month(), 1));
    cardo::ContextoAsistencia c;
    c.empresa = [] { return cardo::benchEmpresaDemo(); };
    c.empleado = [] { return asisBench().empleado; };
    c.fechaAsistencia = [] { return asisBench().fecha; };
    c.usuario = [] { return 1; };
    s.dm = std::make_unique<cardo::DmAsistencia>(std::move(c));
    std::printf("cards with punches: %zu\n", s.tarjetas.size());
    return true;
}

void asistenciaBenchCaptura(benchmark::State &state)
{
    AsisBenchSetup &s = asisBench();
    std::size_t i = 0;
    int checadas = 0;
    for (auto _ : state) {
        const auto &[empleado, fecha] = s.tarjetas[i++ % s.tarjetas.size()];
        s.empleado = empleado;
        s.fecha = fecha;
        s.dm->cdsAsisTarjeta().refrescar();
        checadas += s.dm->cdsChecadas().recordCount();
    }
    benchmark::DoNotOptimize(checadas);
}

void asistenciaBenchLecturaUnRenglon(benchmark::State &state)
{
    AsisBenchSetup &s = asisBench();
    std::size_t i = 0;
    int filas = 0;
    for (auto _ : state) {
        const auto &[empleado, fecha] = s.tarjetas[i++ % s.tarjetas.size()];
        cardo::ClientDataSet ds;
        ds.setData(cardo::APIClienteAsistencia::getSingleton()
                       .getCalendario(cardo::benchEmpresaDemo(), empleado, fecha, fecha)
                       .toByteArray());
        filas += ds.recordCount();
    }
    benchmark::DoNotOptimize(filas);
}

void asistenciaBenchMesCalendario(benchmark::State &state)
{
    AsisBenchSetup &s = asisBench();
    s.empleado = 1;
    cardo::CalendarioEmpleado calendario(*s.dm);
    calendario.asignaFecha(s.inicioMes);
    int meses = 0;
    for (auto _ : state) {
        if (++meses % 6 == 0) {
            calendario.asignaFecha(s.inicioMes);
        } else {
            calendario.mesSiguiente();
        }
    }
    benchmark::DoNotOptimize(calendario.mesesLeidos());
}

void asistenciaBenchLecturaMes(benchmark::State &state)
{
    AsisBenchSetup &s = asisBench();
    int meses = 0;
    int filas = 0;
    for (auto _ : state) {
        const QDate inicio = s.inicioMes.toQDate().addMonths(++meses % 6);
        cardo::ClientDataSet ds;
        ds.setData(cardo::APIClienteAsistencia::getSingleton()
                       .getCalendario(cardo::benchEmpresaDemo(), s.empleado,
                                      cardo::DateTime::fromQDate(inicio),
                                      cardo::DateTime::fromQDate(inicio.addDays(inicio.daysInMonth() - 1)))
                       .toByteArray());
        filas += ds.recordCount();
    }
    benchmark::DoNotOptimize(filas);
}

} // namespace

BENCHMARK(asistenciaBenchCaptura)->Unit(benchmark::kMicrosecond);
BENCHMARK(asistenciaBenchLecturaUnRenglon)->Unit(benchmark::kMicrosecond);
BENCHMARK(asistenciaBenchMesCalendario)->Unit(benchmark::kMicrosecond);
BENCHMARK(asistenciaBenchLecturaMes)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    cardo::keepLargeBuffersForReuse();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    if (!asisBenchStart()) {
        std::fprintf(stderr, "the server could not be set up\n");
        return 1;
    }
    cardo::BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    cardo::benchRazon("card entry / one-row read", cardo::benchTiempo(reporter, "asistenciaBenchCaptura"),
                      cardo::benchTiempo(reporter, "asistenciaBenchLecturaUnRenglon"), "under 3");
    cardo::benchRazon("calendar month / month read",
                      cardo::benchTiempo(reporter, "asistenciaBenchMesCalendario"),
                      cardo::benchTiempo(reporter, "asistenciaBenchLecturaMes"), "under 2");
    asisBench().dm.reset();
    cardo::setRestSettingsSource({});
    asisBench().servidor.server->stop();
    benchmark::Shutdown();
    return 0;
}
