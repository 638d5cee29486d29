// The attendance screens' two everyday waits, through the attendance data module against the
// stand-in server over the demo company (a month of cards with their punches), each printed as a
// ratio against a generic read through the same client and server measured in the same run:
// - card entry: typing the next employee and date until that card and its punches are shown
//   (one GetTarjeta decoded into the card and the punch list), against a one-row read of the
//   card table (goal: under 3);
// - month calendar navigation: moving the employee calendar to the next month (one server call
//   and the month's 42 cells filled), against a read of the same month of card rows and its days'
//   texts set into the 42 cells of a bare table widget (goal: under 2; the read alone, which fills
//   no cell, stays as information);
// - the authorizations of one date for 20 000 employees, fetched by the module and every shown
//   cell's text taken, against the same rows read into a plain data set (goal: under 1.5);
// - "Aprobar Todas" over 5 000 unapproved rows, against setting the approved hours of the same
//   rows directly (goal: under 3); the card gate is asked once for the date.
// Budget on 2 cores: the card and its punches are shown in under 10 ms, the next month in under 10 ms,
// the authorizations of 20 000 employees in under 0.3 s, and "Aprobar Todas" of 5 000 rows ends in under
// 10 ms.
#include "asistencia/dm_asistencia.h"
#include "appserver/core/sql_exec.h"
#include "asistencia/widgets/calendarios_asistencia.h"
#include "bench/bench_login_cliente.h"
#include "bench/bench_servidor.h"
#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "server_api/asistencia/api_cliente_asistencia.h"
#include "server_api/core/connection_retry.h"
#include "server_api/core/rest_settings.h"
#include "server_api/login/api_cliente_login.h"

#include <QApplication>
#include <QDate>
#include <QHash>
#include <QSqlQuery>
#include <QTableWidget>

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
    // The dates of the many authorizations and of the approvals.
    cardo::DateTime fechaMuchas;
    cardo::DateTime fechaAprobar;
    int consultasPuerta = 0;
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
    if (!cardo::benchEntraCliente(s.servidor, kAsisBenchClave)) {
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
    c.nombreUsuario = [](int) { return QStringLiteral("Administrador"); };
    c.puedeCambiarTarjeta = [](cardo::DateTime, int) {
        ++asisBench().consultasPuerta;
        return true;
    };
    s.dm = std::make_unique<cardo::DmAsistencia>(std::move(c));
    // 20 000 employees like the first one, each with an overtime authorization on one date, and 5 000
    // of them with an unapproved one on the next day.
    s.fechaMuchas = cardo::DateTime::encodeDate(2031, 3, 3);
    s.fechaAprobar = s.fechaMuchas + 1;
    {
        const QSqlDatabase db = s.servidor.demo();
        cardo::sqlExec(db, QStringLiteral("BEGIN"));
        cardo::sqlExec(
            db, QStringLiteral("CREATE TEMP TABLE BANCO_EMP AS SELECT * FROM EMPLEADO WHERE CB_CODIGO = 1"));
        const QString muchas = s.fechaMuchas.toQDate().toString(Qt::ISODate);
        const QString aprobar = s.fechaAprobar.toQDate().toString(Qt::ISODate);
        for (int i = 0; i < 20000; ++i) {
            const int numero = 200000 + i;
            cardo::sqlExec(db, QStringLiteral("UPDATE BANCO_EMP SET CB_CODIGO = ?"), {numero});
            cardo::sqlExec(db, QStringLiteral("INSERT INTO EMPLEADO SELECT * FROM BANCO_EMP"));
            const QString insert = QStringLiteral(
                "INSERT INTO CHECADAS (CB_CODIGO, AU_FECHA, CH_H_REAL, CH_TIPO, CH_H_AJUS, CH_RELOJ, "
                "CH_HOR_ORD, "
                "CH_HOR_DES, US_CODIGO, US_COD_OK) VALUES (?, ?, '----', 7, '----', 'HEX', ?, ?, 1, ?)");
            const bool aprobada = i % 3 == 0;
            cardo::sqlExec(db, insert,
                           {numero, muchas, 1.0 + i % 4, aprobada ? 1.0 + i % 4 : 0.0, aprobada ? 1 : 0});
            if (i < 5000) {
                cardo::sqlExec(db, insert, {numero, aprobar, 2.5, 0.0, 0});
            }
        }
        cardo::sqlExec(db, QStringLiteral("COMMIT"));
    }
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

// The employee's card rows of the month that starts on inicio, read through the client's API.
void asisBenchLeeMes(cardo::ClientDataSet &ds, const QDate &inicio)
{
    ds.setData(cardo::APIClienteAsistencia::getSingleton()
                   .getCalendario(cardo::benchEmpresaDemo(), asisBench().empleado,
                                  cardo::DateTime::fromQDate(inicio),
                                  cardo::DateTime::fromQDate(inicio.addDays(inicio.daysInMonth() - 1)))
                   .toByteArray());
}

void asistenciaBenchLecturaMes(benchmark::State &state)
{
    AsisBenchSetup &s = asisBench();
    int meses = 0;
    int filas = 0;
    for (auto _ : state) {
        const QDate inicio = s.inicioMes.toQDate().addMonths(++meses % 6);
        cardo::ClientDataSet ds;
        asisBenchLeeMes(ds, inicio);
        filas += ds.recordCount();
    }
    benchmark::DoNotOptimize(filas);
}

// The month read, then its days' texts set into the 42 cells of a bare 7 x 7 table widget, as the
// calendar fills its own: the fair floor of moving the calendar to the next month.
void asistenciaBenchPisoMes(benchmark::State &state)
{
    AsisBenchSetup &s = asisBench();
    QTableWidget tabla(7, 7);
    for (int r = 0; r < 7; ++r) {
        for (int c = 0; c < 7; ++c) {
            tabla.setItem(r, c, new QTableWidgetItem);
        }
    }
    int meses = 0;
    for (auto _ : state) {
        const QDate inicio = s.inicioMes.toQDate().addMonths(++meses % 6);
        cardo::ClientDataSet ds;
        asisBenchLeeMes(ds, inicio);
        // The day of each row, then the cells in the month's order.
        QHash<int, QString> horarios;
        const cardo::Field *fecha = ds.findField(QStringLiteral("AU_FECHA"));
        const cardo::Field *horario = ds.findField(QStringLiteral("HO_CODIGO"));
        for (ds.first(); fecha != nullptr && horario != nullptr && !ds.eof(); ds.next()) {
            horarios.insert(fecha->asDateTime().toQDate().day(), horario->asString());
        }
        const int primera = 7 + inicio.dayOfWeek() % 7;
        for (int celda = 7; celda < 49; ++celda) {
            const int dia = celda - primera + 1;
            tabla.item(celda / 7, celda % 7)
                ->setText(dia < 1 || dia > inicio.daysInMonth()
                              ? QString()
                              : QString::number(dia).rightJustified(2) + horarios.value(dia));
        }
    }
}

void asistenciaBenchAutorizaciones(benchmark::State &state)
{
    AsisBenchSetup &s = asisBench();
    s.fecha = s.fechaMuchas;
    static const char *const kMostradas[] = {"CB_CODIGO",  "PRETTYNAME", "AU_FECHA",   "HORAS",    "CH_TIPO",
                                             "MOTIVOAUTO", "US_DESCRIP", "CH_HOR_DES", "US_DES_OK"};
    qsizetype largo = 0;
    for (auto _ : state) {
        cardo::VelaClientDataSet &ds = s.dm->cdsAutorizaciones();
        ds.refrescar();
        std::vector<cardo::Field *> campos;
        for (const char *c : kMostradas) {
            campos.push_back(&ds.field(QString::fromLatin1(c)));
        }
        const int filas = ds.recordCount();
        for (int r = 0; r < filas; ++r) {
            for (cardo::Field *f : campos) {
                largo += f->displayText(r).size();
            }
        }
    }
    benchmark::DoNotOptimize(largo);
}

void asistenciaBenchLecturaAutorizaciones(benchmark::State &state)
{
    AsisBenchSetup &s = asisBench();
    qsizetype largo = 0;
    for (auto _ : state) {
        cardo::ClientDataSet ds;
        ds.setData(cardo::APIClienteAsistencia::getSingleton()
                       .getAutorizaciones(cardo::benchEmpresaDemo(), s.fechaMuchas, false)
                       .toByteArray());
        const int filas = ds.recordCount();
        for (int r = 0; r < filas; ++r) {
            for (int c = 0; c < 10; ++c) {
                largo += ds.fieldAt(c).displayText(r).size();
            }
        }
    }
    benchmark::DoNotOptimize(largo);
}

void asistenciaBenchAprobarTodas(benchmark::State &state)
{
    AsisBenchSetup &s = asisBench();
    s.dm->setFechaGridAuto(s.fechaAprobar);
    cardo::VelaClientDataSet &ds = s.dm->cdsAutoXAprobar();
    ds.refrescar();
    int cambiadas = 0;
    s.consultasPuerta = 0;
    for (auto _ : state) {
        cambiadas += s.dm->aprobarTodas(true, QString(), QString(), QString());
        state.PauseTiming();
        ds.cancelUpdates();
        state.ResumeTiming();
    }
    if (s.consultasPuerta != int(state.iterations())) {
        state.SkipWithError("the gate was asked more than once per date");
    }
    benchmark::DoNotOptimize(cambiadas);
}

void asistenciaBenchAprobarDirecto(benchmark::State &state)
{
    AsisBenchSetup &s = asisBench();
    cardo::ClientDataSet ds;
    ds.setData(cardo::APIClienteAsistencia::getSingleton()
                   .getAutoXAprobar(cardo::benchEmpresaDemo(), s.fechaAprobar, true)
                   .toByteArray());
    int cambiadas = 0;
    for (auto _ : state) {
        cardo::Field &aprobadas = ds.field(QStringLiteral("CH_HOR_DES"));
        const cardo::Field &horas = ds.field(QStringLiteral("CH_HORAS"));
        for (ds.first(); !ds.eof(); ds.next()) {
            ds.edit();
            aprobadas.setAsFloat(horas.asFloat());
            ds.post();
            ++cambiadas;
        }
        state.PauseTiming();
        ds.cancelUpdates();
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(cambiadas);
}

} // namespace

BENCHMARK(asistenciaBenchAutorizaciones)->Unit(benchmark::kMillisecond);
BENCHMARK(asistenciaBenchLecturaAutorizaciones)->Unit(benchmark::kMillisecond);
BENCHMARK(asistenciaBenchAprobarTodas)->Unit(benchmark::kMillisecond);
BENCHMARK(asistenciaBenchAprobarDirecto)->Unit(benchmark::kMillisecond);
BENCHMARK(asistenciaBenchCaptura)->Unit(benchmark::kMicrosecond);
BENCHMARK(asistenciaBenchLecturaUnRenglon)->Unit(benchmark::kMicrosecond);
BENCHMARK(asistenciaBenchMesCalendario)->Unit(benchmark::kMicrosecond);
BENCHMARK(asistenciaBenchPisoMes)->Unit(benchmark::kMicrosecond);
BENCHMARK(asistenciaBenchLecturaMes)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    cardo::keepLargeBuffersForReuse();
    QApplication app(argc, argv);
    // Forty repetitions of 50 ms of each benchmark, interleaved in random order: a busy moment of a
    // shared machine falls on both sides of a ratio alike, and each side's fastest is one it did not
    // touch (one run of each, one after the other, gave "Aprobar Todas" anywhere from 1.8 to 3.0).
    cardo::benchInicializaIntercalado(argc, argv, 40, "0.05");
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
                      cardo::benchTiempo(reporter, "asistenciaBenchLecturaMes"),
                      "information: held to its fair floor below");
    cardo::benchRazon("calendar month / month read and its days set into a bare table widget",
                      cardo::benchTiempo(reporter, "asistenciaBenchMesCalendario"),
                      cardo::benchTiempo(reporter, "asistenciaBenchPisoMes"), "under 2");
    cardo::benchRazon("authorizations of a date shown / plain read",
                      cardo::benchTiempo(reporter, "asistenciaBenchAutorizaciones"),
                      cardo::benchTiempo(reporter, "asistenciaBenchLecturaAutorizaciones"), "under 1.5");
    cardo::benchRazon("approve all / approved hours set directly",
                      cardo::benchTiempo(reporter, "asistenciaBenchAprobarTodas"),
                      cardo::benchTiempo(reporter, "asistenciaBenchAprobarDirecto"), "under 3");
    asisBench().dm.reset();
    cardo::setRestSettingsSource({});
    asisBench().servidor.server->stop();
    benchmark::Shutdown();
    return 0;
}
