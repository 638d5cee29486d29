// The company log screen over a year of a large company's log, 200 000 entries: the screen built
// with its filter lists (dates, kind, the classes sorted by text, the users and employees looked
// up), connected, which fetches the log through the stand-in server's GetBitacora with its
// parameters and loads the packet into the log's data set, then shown and painted. The entries
// are shaped as a company's log is: every class and kind, 150 users, 3 000 employees, captures
// through the working hours of each day, descriptions with accents and one in four with a detail.
//
// The reference does the same work the plainest way in the same run: the same GetBitacora call
// with the same parameters, the packet loaded into a data set, and a bare QTableView over a plain
// QAbstractTableModel of the data set's display texts, shown at the same size and painted. Both
// include the server's time; the fetch alone is measured too, and the benchmark thread's CPU
// time (the server answers on threads of its own) is printed for each, so the client's own share
// is seen. The goal is the screen at most 1.5 times the reference; the budget, the screen
// shown in under 3 s on 2 cores.
#include "bench/bench_login_cliente.h"
#include "bench/bench_modelo_desnudo.h"
#include "bench/bench_ratio_reporter.h"
#include "bench/bench_servidor.h"
#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/vela_params.h"
#include "process/consulta_procesos.h"
#include "server_api/consultas/api_cliente_consultas.h"
#include "sistema/widgets/sist_bitacoras.h"
#include "ui/core/vela_fecha.h"
#include "ui/data/vela_grid.h"
#include "ui/forms/servicios_forma.h"

#include <QApplication>
#include <QSqlQuery>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

using namespace cardo;

constexpr int kBpbEntradas = 200'000;
constexpr int kBpbUsuarios = 150;
constexpr int kBpbEmpleados = 3'000;
constexpr int kBpbDias = 365;
const QString kBpbClave = QStringLiteral("Clave-Bitacora-1");

QDate bpbPrimerDia()
{
    return QDate(2026, 1, 1);
}

struct BpbSetup
{
    BenchServidor servidor;
    VelaLookupDataSet usuarios;
    VelaLookupDataSet empleados;
    std::unique_ptr<ConsultaProcesos> consultas;
};

BpbSetup &bpb()
{
    static BpbSetup setup;
    return setup;
}

void bpbLookup(VelaLookupDataSet &ds, const char *llave, const char *descripcion, int cuantos,
               const std::function<QString(int)> &nombre)
{
    ds.setLookupKeyField(QLatin1String(llave));
    ds.setLookupDescriptionField(QLatin1String(descripcion));
    ds.addFieldDef({QLatin1String(llave), FieldType::Integer});
    ds.addFieldDef({QLatin1String(descripcion), FieldType::String, 92});
    ds.createDataSet();
    for (int n = 1; n <= cuantos; ++n) {
        ds.append();
        ds.field(QLatin1String(llave)).setAsInteger(n);
        ds.field(QLatin1String(descripcion)).setAsString(nombre(n));
        ds.post();
    }
    ds.mergeChangeLog();
}

// A year of entries, about 550 a working day, written in one transaction.
bool bpbLlenaBitacora(QSqlDatabase db)
{
    static const char *const kAcciones[] = {"Alta de empleado",
                                            "Cambio de puesto",
                                            "Modificación de salario",
                                            "Baja por renuncia voluntaria",
                                            "Cálculo de nómina ordinaria",
                                            "Afectación de período",
                                            "Importación de tarjetas de asistencia",
                                            "Préstamo de ahorro registrado",
                                            "Vacaciones aprobadas",
                                            "Incapacidad por enfermedad general",
                                            "Corrección de días de ausentismo",
                                            "Cambio de turno matutino a vespertino"};
    static const char *const kPersonas[] = {"María José Hernández Núñez", "José Ángel Gómez Ibáñez",
                                            "Ana Sofía Martínez Peña",    "Íñigo Muñoz Álvarez",
                                            "Verónica Rodríguez Solís",   "Raúl Domínguez Cortés"};
    if (!db.transaction()) {
        return false;
    }
    QSqlQuery q(db);
    q.prepare(
        QStringLiteral("INSERT INTO BITACORA (BI_FECHA, BI_HORA, BI_TIPO, BI_CLASE, US_CODIGO, BI_TEXTO, "
                       "BI_FEC_MOV, BI_NUMERO, BI_DATA, CB_CODIGO, BI_PROC_ID) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    QStringList clases;
    llenaListaFija(ListasFijas::lfClaseBitacora, clases);
    QStringList tipos;
    llenaListaFija(ListasFijas::lfTipoBitacora, tipos);
    const int porDia = (kBpbEntradas + kBpbDias - 1) / kBpbDias;
    for (int n = 0; n < kBpbEntradas; ++n) {
        const QDate dia = bpbPrimerDia().addDays(n / porDia);
        const int segundo = 7 * 3600 + (n % porDia) * (12 * 3600 / porDia) + n % 37;
        const int empleado = 1 + (n * 7919) % kBpbEmpleados;
        const bool proceso = n % 9 == 0;
        const QString accion = QString::fromUtf8(kAcciones[n % std::size(kAcciones)]);
        q.addBindValue(dia);
        q.addBindValue(QTime(0, 0).addSecs(segundo).toString(QStringLiteral("HH:mm:ss")));
        q.addBindValue(n % tipos.size());
        q.addBindValue(1 + (n * 31) % (clases.size() - 1));
        q.addBindValue(1 + (n * 13) % kBpbUsuarios);
        q.addBindValue(QStringLiteral("%1: %2").arg(accion, QString::number(empleado)));
        q.addBindValue(dia.addDays(-(n % 15)));
        q.addBindValue(proceso ? 1 + n / 9 : 0);
        q.addBindValue(n % 4 == 0 ? QStringLiteral("%1\nAntes: %2\nDespués: %3\nCapturó: %4")
                                        .arg(accion, QString::number(8000 + n % 500, 'f', 2),
                                             QString::number(8400 + n % 700, 'f', 2),
                                             QString::fromUtf8(kPersonas[n % std::size(kPersonas)]))
                                  : QString());
        q.addBindValue(empleado);
        q.addBindValue(proceso ? 1 + n % 60 : 0);
        if (!q.exec()) {
            db.rollback();
            return false;
        }
    }
    return db.commit();
}

bool bpbArranca()
{
    BpbSetup &s = bpb();
    if (!s.servidor.arranca(kBpbClave) || !benchEntraCliente(s.servidor, kBpbClave)) {
        return false;
    }
    QSqlDatabase db = s.servidor.demo();
    QSqlQuery(db).exec(QStringLiteral("DELETE FROM BITACORA"));
    if (!bpbLlenaBitacora(db)) {
        return false;
    }
    bpbLookup(s.usuarios, "US_CODIGO", "US_NOMBRE", kBpbUsuarios,
              [](int n) { return QStringLiteral("Usuaria de Nóminas %1").arg(n); });
    bpbLookup(s.empleados, "CB_CODIGO", "PRETTYNAME", kBpbEmpleados,
              [](int n) { return QStringLiteral("Núñez Ibáñez, José %1").arg(n); });
    s.consultas = std::make_unique<ConsultaProcesos>([] { return benchEmpresaDemo(); });
    ServiciosForma::actuales().tieneDerecho = [](int, int) { return true; };
    return true;
}

DateTime bpbDesde()
{
    return DateTime::fromQDate(bpbPrimerDia());
}

DateTime bpbHasta()
{
    return DateTime::fromQDate(bpbPrimerDia().addDays(kBpbDias - 1));
}

int g_bpbFilasPantalla = -1;
int g_bpbFilasVista = -1;

void bpbPantalla(benchmark::State &state)
{
    BpbSetup &s = bpb();
    for (auto _ : state) {
        ServiciosBitacora servicios;
        servicios.fechaDefault = [] { return bpbDesde(); };
        servicios.hoy = [] { return bpbPrimerDia(); };
        servicios.usuarios = &s.usuarios;
        servicios.empleados = &s.empleados;
        servicios.modoSuper = [] { return false; };
        servicios.usuario = [] { return 1; };
        SistBitacora pantalla(*s.consultas, std::move(servicios));
        pantalla.fechaFinal()->setValue(bpbHasta());
        if (!pantalla.doConnect()) {
            state.SkipWithError("the screen did not connect");
            return;
        }
        pantalla.resize(1000, 480);
        pantalla.show();
        pantalla.grid()->viewport()->repaint();
        g_bpbFilasPantalla = pantalla.grid()->model()->rowCount();
        state.PauseTiming();
        pantalla.doDisconnect();
        s.consultas->cdsBitacora().close();
        state.ResumeTiming();
    }
}
BENCHMARK(bpbPantalla)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The parameters that the screen sends with its filters left as they open, the dates the year.
VelaParams bpbParametros()
{
    VelaParams p;
    p.addInteger(QStringLiteral("Tipo"), -1);
    p.addInteger(QStringLiteral("Clase"), 0);
    p.addInteger(QStringLiteral("Usuario"), 0);
    p.addBoolean(QStringLiteral("FechaCaptura"), true);
    p.addDate(QStringLiteral("FechaInicial"), bpbDesde());
    p.addDate(QStringLiteral("FechaFinal"), bpbHasta());
    p.addInteger(QStringLiteral("NumProceso"), -1);
    p.addInteger(QStringLiteral("Empleado"), 0);
    return p;
}

void bpbVistaSola(benchmark::State &state)
{
    const VelaParams parametros = bpbParametros();
    for (auto _ : state) {
        ClientDataSet ds;
        ds.setData(
            APIClienteConsultas::getSingleton().getBitacora(benchEmpresaDemo(), parametros).toByteArray());
        BenchModeloDesnudo modelo(ds);
        QTableView vista;
        vista.setModel(&modelo);
        vista.resize(1000, 480);
        vista.show();
        vista.viewport()->repaint();
        g_bpbFilasVista = modelo.rowCount();
    }
}
BENCHMARK(bpbVistaSola)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void bpbSoloServidor(benchmark::State &state)
{
    const VelaParams parametros = bpbParametros();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            APIClienteConsultas::getSingleton().getBitacora(benchEmpresaDemo(), parametros).toByteArray());
    }
}
BENCHMARK(bpbSoloServidor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    keepLargeBuffersForReuse();
    QApplication app(argc, argv);
    benchInicializaIntercalado(argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    if (!bpbArranca()) {
        std::fprintf(stderr, "the server could not be set up\n");
        return 1;
    }
    BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    bpb().consultas.reset();
    ServiciosForma::limpia();
    bpb().servidor.server->stop();
    if (g_bpbFilasPantalla != kBpbEntradas || g_bpbFilasVista != kBpbEntradas) {
        std::printf("the screen showed %d rows and the reference %d, not %d\n", g_bpbFilasPantalla,
                    g_bpbFilasVista, kBpbEntradas);
        return 1;
    }
    const double pantalla = reporter.tiempo("bpbPantalla/iterations:1/real_time");
    const double vista = reporter.tiempo("bpbVistaSola/iterations:1/real_time");
    const double servidor = reporter.tiempo("bpbSoloServidor/iterations:1/real_time");
    if (pantalla > 0 && vista > 0) {
        std::printf("ratio log screen shown / bare table view over the same packet: %.3f (goal <= 1.5)\n",
                    pantalla / vista);
        std::printf("log screen shown: %.0f ms (budget 3000 ms on 2 cores); the fetch alone: %.0f ms\n",
                    pantalla * 1000, servidor * 1000);
    }
    // The client's own share: the server answers on its own threads, so the benchmark thread's
    // CPU time is the decoding, the loading and the showing, with the fetch's own share printed.
    const auto cpu = [&reporter](const char *nombre) {
        const auto hallado = reporter.cpuTimes.find(nombre);
        return hallado == reporter.cpuTimes.end() ? 0.0 : hallado->second;
    };
    const double cpuPantalla = cpu("bpbPantalla/iterations:1/real_time");
    const double cpuVista = cpu("bpbVistaSola/iterations:1/real_time");
    if (cpuPantalla > 0 && cpuVista > 0) {
        std::printf("client thread CPU: screen %.0f ms, bare view %.0f ms, fetch alone %.0f ms; ratio %.3f\n",
                    cpuPantalla * 1000, cpuVista * 1000, cpu("bpbSoloServidor/iterations:1/real_time") * 1000,
                    cpuPantalla / cpuVista);
    }
    benchmark::Shutdown();
    return 0;
}
