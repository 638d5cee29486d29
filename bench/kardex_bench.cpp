// The kardex through the stand-in server, each measure printed as a ratio against a reference
// measured in the same run:
//  - a kardex movement saved (a salary change modified back and forth, which also brings the
//    employee's record up to the kardex) in a company of 10 000 employees with 50 movements each,
//    against the same save in a company of 100 employees: the save reads only that employee's rows;
//  - the kardex of an employee with 500 movements fetched through the server and decoded into a
//    data set as the client does, against the server's SELECT stepped through SQLite's C interface
//    on the same file.
#include "bench/bench_servidor.h"
#include "appserver/app_server.h"
#include "appserver/recursos/kardex_handlers.h"
#include "foundation/client_data_set.h"
#include "foundation/date_time.h"
#include "foundation/field.h"
#include "foundation/ole_variant.h"
#include "server_api/codec/json_values.h"
#include "server_api/codec/large_buffers.h"
#include "server_api/codec/rest_request.h"
#include "server_api/codec/rest_sdk.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr int kKarBenchMovimientos = 50;
constexpr int kKarBenchPrimero = 10000;
constexpr int kKarBenchLargo = 500;
constexpr int kKarBenchEmpleadoLargo = 9000;
const QString kKarBenchClave = QStringLiteral("Clave-Banco-1");
const char *const kKarBenchTipos[] = {"CAMBIO", "PUESTO", "TURNO", "AREA", "RENOVA"};

// One company on a server of its own, with its staff and the save that the benchmark repeats.
struct KarBenchEmpresa
{
    cardo::BenchServidor servidor;
    int empleado = 0;
    std::array<std::string, 2> guarda; // the two bodies: salary up, salary back
    std::size_t siguiente = 0;         // the one the row is ready for, across the runs of a benchmark
};

struct KarBenchSetup
{
    KarBenchEmpresa chica;
    KarBenchEmpresa grande;
    std::string lecturaPath;
    std::string lecturaBody;
    std::string select;
    int filasLectura = 0;
};

KarBenchSetup &karBench()
{
    static KarBenchSetup setup;
    return setup;
}

// Employees from kKarBenchPrimero on, each hired in 2001 with a movement a month after.
bool karBenchLlena(QSqlDatabase &db, int empleados, int movimientos, int primero)
{
    db.transaction();
    QSqlQuery empleado(db);
    empleado.prepare(
        QStringLiteral("INSERT INTO EMPLEADO (CB_CODIGO, CB_APE_PAT, CB_APE_MAT, CB_NOMBRES, "
                       "CB_ACTIVO, CB_FEC_ING, CB_FEC_ANT, CB_RECONTR, CB_NOMINA, CB_SALARIO, "
                       "CB_PUESTO, CB_TURNO, CB_CLASIFI, CB_CONTRAT, CB_ZONA_GE) VALUES (?, ?, "
                       "'Martínez', ?, 'S', '2001-01-15', '2001-01-15', 'S', 1, 400, 'OPE', 'MAT', "
                       "'D', 'I', 'A')"));
    QSqlQuery kardex(db);
    kardex.prepare(
        QStringLiteral("INSERT INTO KARDEX (CB_CODIGO, CB_FECHA, CB_TIPO, CB_NIVEL, CB_SALARIO, "
                       "CB_FAC_INT, CB_TABLASS, CB_ZONA_GE, CB_CLASIFI, CB_PUESTO, CB_TURNO, "
                       "CB_CONTRAT, CB_PATRON, CB_NIVEL1, CB_FEC_ING, CB_FEC_ANT, CB_NOMINA, "
                       "CB_COMENTA, US_CODIGO) VALUES (?, ?, ?, 5, ?, 1.0493, '1', 'A', 'D', ?, ?, "
                       "'I', '1', 'PROD', '2001-01-15', '2001-01-15', 1, ?, 1)"));
    for (int e = 0; e < empleados; ++e) {
        const int numero = primero + e;
        empleado.addBindValue(numero);
        empleado.addBindValue(QString::fromUtf8(e % 2 ? "Hernández" : "Gómez"));
        empleado.addBindValue(QString::fromUtf8(e % 3 ? "María José" : "Juan Ángel"));
        if (!empleado.exec()) {
            return false;
        }
        QDate fecha(2001, 1, 15);
        double salario = 400;
        for (int m = 0; m < movimientos; ++m) {
            const bool alta = m == 0;
            const char *tipo = alta ? "ALTA" : kKarBenchTipos[m % 5];
            if (!alta && m % 5 == 0) {
                salario += 7.5;
            }
            kardex.addBindValue(numero);
            kardex.addBindValue(fecha.toString(Qt::ISODate));
            kardex.addBindValue(QString::fromLatin1(tipo));
            kardex.addBindValue(salario);
            kardex.addBindValue(m % 10 < 5 ? QStringLiteral("OPE") : QStringLiteral("SUP"));
            kardex.addBindValue(m % 4 < 2 ? QStringLiteral("MAT") : QStringLiteral("VES"));
            kardex.addBindValue(QString::fromUtf8(alta ? "Alta de empleado" : "Movimiento de revisión"));
            if (!kardex.exec()) {
                return false;
            }
            fecha = fecha.addDays(movimientos > 100 ? 7 : 30);
        }
    }
    return db.commit();
}

std::string karBenchPost(int port, const std::string &cookie, const char *operation, const std::string &body)
{
    httplib::Client http("127.0.0.1", port);
    const auto result = http.Post(cardo::benchRutaOperacion(cardo::ServerModule::Recursos, operation).c_str(),
                                  {{"Cookie", cookie}}, body, "application/json");
    return result && result->status == 200 ? result->body : std::string();
}

QByteArray karBenchPacket(const std::string &reply)
{
    const QJsonObject result = cardo::responseHandlingSj(QByteArray::fromStdString(reply));
    return cardo::jsonToOleVariant(result).toByteArray();
}

// The body of GrabaHisKardex for a delta.
std::string karBenchCuerpoGuarda(const QByteArray &delta)
{
    cardo::RestRequest request;
    cardo::oleVariantToJson(request.addMember(QLatin1String("Empresa")), cardo::benchEmpresaDemo(), true);
    cardo::oleVariantToJson(request.addMember(QLatin1String("oDelta")),
                            cardo::OleVariant::fromByteArray(delta), true);
    request.addText(QLatin1String("sFijas"), QString());
    request.addInteger(QLatin1String("ErrorCount"), 0);
    request.finish();
    return request.body().toStdString();
}

// The employee's latest salary change, read for editing; empty when it cannot be read.
QByteArray karBenchFila(const KarBenchEmpresa &e, const QDate &fecha)
{
    cardo::RestRequest request;
    cardo::oleVariantToJson(request.addMember(QLatin1String("Empresa")), cardo::benchEmpresaDemo(), true);
    request.addInteger(QLatin1String("EmpleadoNumero"), e.empleado);
    request.addText(QLatin1String("dFecha"), cardo::dateToJson(cardo::DateTime::fromQDate(fecha)));
    request.addText(QLatin1String("sTipo"), QStringLiteral("CAMBIO"));
    request.finish();
    return karBenchPacket(
        karBenchPost(e.servidor.port, e.servidor.cookie, "GetEditHisKardex", request.body().toStdString()));
}

bool karBenchSaveOk(const std::string &reply)
{
    if (reply.empty()) {
        return false;
    }
    const QJsonObject result = cardo::responseHandlingSj(QByteArray::fromStdString(reply));
    return result.value(QStringLiteral("ErrorCount")).toVariant().toInt() == 0;
}

// The save of one salary row changed and changed back: the two deltas, each sent once to check.
bool karBenchPreparaGuardado(KarBenchEmpresa &e)
{
    const QDate fecha = QDate(2001, 1, 15).addDays(30 * 45); // the tenth salary change
    // The first round trip leaves the row as saves write it (its empty texts written as such), so
    // that the second one's deltas find it as they read it, time after time.
    for (int vuelta = 0; vuelta < 4; ++vuelta) {
        cardo::ClientDataSet fila;
        fila.setData(karBenchFila(e, fecha));
        if (fila.recordCount() != 1) {
            return false;
        }
        fila.edit();
        cardo::Field &salario = fila.field(QStringLiteral("CB_SALARIO"));
        salario.setAsFloat(salario.asFloat() + (vuelta % 2 == 0 ? 25.0 : -25.0));
        fila.post();
        std::string &cuerpo = e.guarda[std::size_t(vuelta % 2)];
        cuerpo = karBenchCuerpoGuarda(fila.delta());
        if (!karBenchSaveOk(karBenchPost(e.servidor.port, e.servidor.cookie, "GrabaHisKardex", cuerpo))) {
            return false;
        }
    }
    return true;
}

bool karBenchEmpresa(KarBenchEmpresa &e, int empleados)
{
    if (!e.servidor.arranca(kKarBenchClave)) {
        return false;
    }
    QSqlDatabase db = e.servidor.demo();
    if (!karBenchLlena(db, empleados, kKarBenchMovimientos, kKarBenchPrimero)) {
        return false;
    }
    e.empleado = kKarBenchPrimero + empleados / 2;
    return karBenchPreparaGuardado(e);
}

bool karBenchStart()
{
    KarBenchSetup &s = karBench();
    if (!karBenchEmpresa(s.chica, 100) || !karBenchEmpresa(s.grande, 10000)) {
        return false;
    }
    // The long kardex, in the small company.
    QSqlDatabase db = s.chica.servidor.demo();
    if (!karBenchLlena(db, 1, kKarBenchLargo, kKarBenchEmpleadoLargo)) {
        return false;
    }
    cardo::RestRequest request;
    cardo::oleVariantToJson(request.addMember(QLatin1String("Empresa")), cardo::benchEmpresaDemo(), true);
    request.addInteger(QLatin1String("EmpleadoNumero"), kKarBenchEmpleadoLargo);
    request.finish();
    s.lecturaBody = request.body().toStdString();
    s.lecturaPath = cardo::benchRutaOperacion(cardo::ServerModule::Recursos, "GetHisKardex");
    const std::string todo = cardo::benchSelectDe(cardo::KardexHandlers::historiaDef());
    const std::string orden = " ORDER BY ";
    const std::size_t donde = todo.rfind(orden);
    s.select = todo.substr(0, donde) + " WHERE CB_CODIGO = " + std::to_string(kKarBenchEmpleadoLargo) +
               todo.substr(donde);
    cardo::ClientDataSet ds;
    ds.setData(karBenchPacket(
        karBenchPost(s.chica.servidor.port, s.chica.servidor.cookie, "GetHisKardex", s.lecturaBody)));
    s.filasLectura = ds.recordCount();
    return s.filasLectura == kKarBenchLargo;
}

void karBenchGuarda(benchmark::State &state, KarBenchEmpresa &e)
{
    httplib::Client http("127.0.0.1", e.servidor.port);
    http.set_keep_alive(true);
    http.set_tcp_nodelay(true);
    const std::string path = cardo::benchRutaOperacion(cardo::ServerModule::Recursos, "GrabaHisKardex");
    for (auto _ : state) {
        const auto result = http.Post(path.c_str(), {{"Cookie", e.servidor.cookie}}, e.guarda[e.siguiente],
                                      "application/json");
        if (!result || result->status != 200 || !karBenchSaveOk(result->body)) {
            state.SkipWithError("the save through the server failed");
            break;
        }
        e.siguiente = 1 - e.siguiente;
    }
}

// The reference of the save: the same movement in a company of 100 employees.
void kardexBenchGuardaChica(benchmark::State &state)
{
    karBenchGuarda(state, karBench().chica);
}
BENCHMARK(kardexBenchGuardaChica)->Unit(benchmark::kMillisecond)->UseRealTime();

// A movement saved in a company of 10 000 employees with 50 movements each.
void kardexBenchGuardaGrande(benchmark::State &state)
{
    karBenchGuarda(state, karBench().grande);
}
BENCHMARK(kardexBenchGuardaGrande)->Unit(benchmark::kMillisecond)->UseRealTime();

// The reference of the fetch: the server's SELECT of that employee stepped through SQLite's C
// interface.
void kardexBenchSqlite(benchmark::State &state)
{
    cardo::benchSqliteReferencia(state, karBench().chica.servidor.file, karBench().select,
                                 karBench().filasLectura);
}
BENCHMARK(kardexBenchSqlite)->Unit(benchmark::kMicrosecond);

// The kardex of 500 movements fetched through the server and decoded into a data set.
void kardexBenchLectura(benchmark::State &state)
{
    const KarBenchSetup &s = karBench();
    cardo::BenchTransporte http(s.chica.servidor);
    const QByteArray body = QByteArray::fromStdString(s.lecturaBody);
    for (auto _ : state) {
        QByteArray reply;
        try {
            reply = http.post(cardo::ServerModule::Recursos, "GetHisKardex", body);
        } catch (const cardo::Error &) {
            state.SkipWithError("the read through the server failed");
            break;
        }
        cardo::ClientDataSet ds;
        ds.setData(karBenchPacket(reply.toStdString()));
        if (ds.recordCount() != s.filasLectura) {
            state.SkipWithError("the kardex does not have the rows");
            break;
        }
    }
}
BENCHMARK(kardexBenchLectura)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The parts of the fetch, for information: the server's own work on the request (answered in
// process by its dispatcher), and the client's decoding of the answer into a data set.
void kardexBenchServidor(benchmark::State &state)
{
    const KarBenchSetup &s = karBench();
    const QByteArray path = QByteArray::fromStdString(s.lecturaPath);
    const QByteArray cookie = QByteArray::fromStdString(s.chica.servidor.cookie);
    const QByteArray body = QByteArray::fromStdString(s.lecturaBody);
    for (auto _ : state) {
        const cardo::RoutedReply reply = s.chica.servidor.server->router().dispatch(path, cookie, body);
        benchmark::DoNotOptimize(reply.body.constData());
        if (reply.status != 200) {
            state.SkipWithError("the server did not answer");
            break;
        }
    }
}
BENCHMARK(kardexBenchServidor)->Unit(benchmark::kMicrosecond);

void kardexBenchDecodifica(benchmark::State &state)
{
    const KarBenchSetup &s = karBench();
    const std::string reply =
        karBenchPost(s.chica.servidor.port, s.chica.servidor.cookie, "GetHisKardex", s.lecturaBody);
    for (auto _ : state) {
        cardo::ClientDataSet ds;
        ds.setData(karBenchPacket(reply));
        benchmark::DoNotOptimize(ds.recordCount());
    }
}
BENCHMARK(kardexBenchDecodifica)->Unit(benchmark::kMicrosecond);

void karBenchReporta(const cardo::BenchRatioReporter &reporter)
{
    cardo::benchRazon("kardex movement saved among 10 000 employees × 50 movements/the same save among 100",
                      cardo::benchTiempo(reporter, "kardexBenchGuardaGrande/real_time"),
                      cardo::benchTiempo(reporter, "kardexBenchGuardaChica/real_time"), "<= 1.5");
    cardo::benchRazon(
        "kardex of 500 movements fetched through the server and decoded/the same SELECT through "
        "the SQLite C API",
        cardo::benchTiempo(reporter, "kardexBenchLectura/real_time"),
        cardo::benchTiempo(reporter, "kardexBenchSqlite"), "<= 3");
    cardo::benchRazon("the server's own work on the read/the same SELECT through the SQLite C API",
                      cardo::benchTiempo(reporter, "kardexBenchServidor"),
                      cardo::benchTiempo(reporter, "kardexBenchSqlite"), "none, for information");
    cardo::benchRazon("the client's decoding of the answer/the same SELECT through the SQLite C API",
                      cardo::benchTiempo(reporter, "kardexBenchDecodifica"),
                      cardo::benchTiempo(reporter, "kardexBenchSqlite"), "none, for information");
}

} // namespace

int main(int argc, char **argv)
{
    return cardo::benchMain(argc, argv, karBenchStart, karBenchReporta, [] {
        karBench().chica.servidor.server->stop();
        karBench().grande.servidor.server->stop();
    });
}
