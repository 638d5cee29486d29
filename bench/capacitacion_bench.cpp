// The two training reads that the stand-in derives with joins, over 10 000 active employees with
// their positions (operators and warehouse staff, names with accents) and the demo's course and
// certification matrices: the employees offered for enrolment in a session and the employees due
// for a certification, each fetched through the server and decoded into a data set as the client
// does, printed as a ratio against the same join stepped through SQLite's C interface on the same
// file in the same run.
#include "appserver/recursos/capacitacion_recursos_servidor.h"
#include "bench/bench_servidor.h"
#include "foundation/client_data_set.h"
#include "foundation/vela_params.h"
#include "server_api/codec/json_values.h"
#include "server_api/codec/rest_request.h"
#include "server_api/codec/rest_sdk.h"

#include <QDate>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <string>

namespace {

// The setup fills the demo database, builds each request body and each reference SQL text once,
// and makes one untimed read of each kind to learn how many rows to expect. The four benchmarks
// only read that shared state, so it must be complete before they run. Two of them step the SQL
// directly on the database file, and two post the stored body and decode the reply. The report
// then pairs the times by benchmark name.
constexpr int kCapBenchEmpleados = 10000;
constexpr int kCapBenchPrimero = 30000;
const QString kCapBenchClave = QStringLiteral("Clave-Capacitacion-1");

// The certification read has two counts: filasCertificaciones is what the server returns,
// filasJoinCertificaciones what the bare join gives. They may differ, so each benchmark has to be
// checked against its own.
struct CapBenchSetup
{
    cardo::BenchServidor servidor;
    std::string cuerpoInscribir;
    std::string cuerpoCertificaciones;
    std::string selectInscribir;
    std::string selectCertificaciones;
    int filasInscribir = 0;
    int filasCertificaciones = 0;
    int filasJoinCertificaciones = 0;
};

CapBenchSetup &capBench()
{
    static CapBenchSetup setup;
    return setup;
}

bool capBenchLlena(QSqlDatabase &db)
{
    static const char *const kPaternos[] = {"Hernández", "Gómez Farías", "Núñez",
                                            "Martínez",  "Ibáñez",       "Peña"};
    static const char *const kNombres[] = {"María José", "José Ángel", "Ana Sofía", "Íñigo", "Dolores"};
    db.transaction();
    QSqlQuery q(db);
    q.prepare(
        QStringLiteral("INSERT INTO EMPLEADO (CB_CODIGO, CB_APE_PAT, CB_APE_MAT, CB_NOMBRES, CB_ACTIVO, "
                       "CB_FEC_ING, CB_FEC_ANT, CB_RECONTR, CB_NOMINA, CB_SALARIO, CB_PUESTO, CB_TURNO) "
                       "VALUES (?, ?, 'López', ?, 'S', ?, ?, 'S', 1, 350, ?, 'MAT')"));
    QSqlQuery c(db);
    c.prepare(QStringLiteral("INSERT INTO KAR_CERT (CB_CODIGO, CI_CODIGO, KI_FEC_CER, KI_APROBO, KI_RENOVAR, "
                             "US_CODIGO) VALUES (?, 'MONT', ?, 'S', 365, 1)"));
    for (int e = 0; e < kCapBenchEmpleados; ++e) {
        // Hire dates run from 2015-01-05 to 2020-06-26 and start again every 2000 employees.
        const QDate ingreso = QDate(2015, 1, 5).addDays(e % 2000);
        // Values are bound by position, in the order of the placeholders; ingreso goes in twice,
        // for CB_FEC_ING and CB_FEC_ANT. After exec, binding starts again at the first
        // placeholder, so the prepared query serves all the rows.
        q.addBindValue(kCapBenchPrimero + e);
        q.addBindValue(QString::fromUtf8(kPaternos[e % 6]));
        q.addBindValue(QString::fromUtf8(kNombres[e % 5]));
        q.addBindValue(ingreso);
        q.addBindValue(ingreso);
        q.addBindValue(e % 2 == 0 ? QStringLiteral("OPE") : QStringLiteral("ALM"));
        if (!q.exec()) {
            return false;
        }
        // One employee in four gets a certification, 2500 in all. Here e is odd, so they all hold
        // the ALM position. The dates repeat every 700 employees and stay before the 2026-01-01 of
        // the request: e = 1 and e = 701 both give 2024-01-11.
        if (e % 4 == 1) {
            c.addBindValue(kCapBenchPrimero + e);
            c.addBindValue(QDate(2024, 1, 10).addDays(e % 700));
            if (!c.exec()) {
                return false;
            }
        }
    }
    return db.commit();
}

QByteArray capBenchPacket(const QByteArray &reply)
{
    return cardo::jsonToOleVariant(cardo::responseHandlingSj(reply)).toByteArray();
}

// The SQL with its bound values written in (the reference steps it without binding).
std::string capBenchLiteral(QString sql, const QStringList &valores)
{
    // Each value replaces the first question mark still left, so the list must follow the order of
    // the placeholders and not be longer than their number. With values 1 and 1, "a = ? AND b = ?"
    // becomes "a = 1 AND b = ?" and then "a = 1 AND b = 1". The text goes in as it stands: strings
    // must bring their own quotes, as 'MONT' does, and a value must not contain a question mark.
    for (const QString &v : valores) {
        sql.replace(sql.indexOf(QLatin1Char('?')), 1, v);
    }
    return sql.toStdString();
}

int capBenchLee(const CapBenchSetup &s, const char *operacion, const std::string &cuerpo)
{
    cardo::BenchTransporte http(s.servidor);
    cardo::ClientDataSet ds;
    // This is the same path that the benchmarks time, so its count is the one they must repeat. An
    // error thrown by the post is not caught here.
    ds.setData(capBenchPacket(
        http.post(cardo::ServerModule::Recursos, operacion, QByteArray::fromStdString(cuerpo))));
    return ds.recordCount();
}

bool capBenchStart()
{
    CapBenchSetup &s = capBench();
    if (!s.servidor.arranca(kCapBenchClave)) {
        return false;
    }
    QSqlDatabase db = s.servidor.demo();
    if (!capBenchLlena(db)) {
        return false;
    }
    {
        cardo::VelaParams p;
        p.addInteger(QStringLiteral("Sesion"), 1);
        p.addInteger(QStringLiteral("MOSTRAR"), 0);
        cardo::RestRequest request;
        cardo::oleVariantToJson(request.addMember(QLatin1String("Empresa")), cardo::benchEmpresaDemo(), true);
        cardo::oleVariantToJson(request.addMember(QLatin1String("Parametros")), p.varValues(), true);
        request.finish();
        s.cuerpoInscribir = request.body().toStdString();
    }
    {
        cardo::RestRequest request;
        cardo::oleVariantToJson(request.addMember(QLatin1String("Empresa")), cardo::benchEmpresaDemo(), true);
        request.addText(QLatin1String("Fecha"), cardo::dateToJson(cardo::DateTime::encodeDate(2026, 1, 1)));
        request.addText(QLatin1String("Certificacion"), QStringLiteral("MONT"));
        request.finish();
        s.cuerpoCertificaciones = request.body().toStdString();
    }
    s.selectInscribir = capBenchLiteral(cardo::CapacitacionRecursosServidor::sqlEmpleadosAInscribir(0, false),
                                        {QStringLiteral("1"), QStringLiteral("1")});
    s.selectCertificaciones = capBenchLiteral(
        cardo::CapacitacionRecursosServidor::sqlCertificacionesGlobal(0), {QStringLiteral("'MONT'")});
    s.filasInscribir = capBenchLee(s, "MostrarEmpleadosAInscribir", s.cuerpoInscribir);
    s.filasCertificaciones = capBenchLee(s, "GetCertificacionesGlobal", s.cuerpoCertificaciones);
    // The request carries a date besides the certification, while the SQL is given only the
    // certification. The join is therefore counted on its own rather than taken from the server's
    // answer. A count that cannot be read becomes 0.
    QSqlQuery cuenta(db);
    cuenta.exec(QString::fromStdString("SELECT COUNT(*) FROM (" + s.selectCertificaciones + ")"));
    s.filasJoinCertificaciones = cuenta.next() ? cuenta.value(0).toInt() : 0;
    std::printf("offered for enrolment: %d, due for the certification: %d of %d in the join\n",
                s.filasInscribir, s.filasCertificaciones, s.filasJoinCertificaciones);
    // At least 5000 employees must be offered and one certification due, so that a ratio is not
    // measured over an empty or nearly empty answer.
    return s.filasInscribir >= kCapBenchEmpleados / 2 && s.filasCertificaciones > 0;
}

void capacitacionBenchSqliteInscribir(benchmark::State &state)
{
    cardo::benchSqliteReferencia(state, capBench().servidor.file, capBench().selectInscribir,
                                 capBench().filasInscribir);
}
BENCHMARK(capacitacionBenchSqliteInscribir)->Unit(benchmark::kMillisecond);

void capacitacionBenchSqliteCertificaciones(benchmark::State &state)
{
    // The expected number is the join's own count, since this SQL runs without the server's part
    // of the work.
    cardo::benchSqliteReferencia(state, capBench().servidor.file, capBench().selectCertificaciones,
                                 capBench().filasJoinCertificaciones);
}
BENCHMARK(capacitacionBenchSqliteCertificaciones)->Unit(benchmark::kMillisecond);

void capBenchServidor(benchmark::State &state, const char *operacion, const std::string &cuerpo, int filas)
{
    // The transport and the body are made once, outside the timing. A pass covers the post, the
    // decoding and the filling of a new data set, along with its destruction.
    cardo::BenchTransporte http(capBench().servidor);
    const QByteArray body = QByteArray::fromStdString(cuerpo);
    for (auto _ : state) {
        QByteArray reply;
        try {
            reply = http.post(cardo::ServerModule::Recursos, operacion, body);
        } catch (const cardo::Error &) {
            state.SkipWithError("the read through the server failed");
            break;
        }
        cardo::ClientDataSet ds;
        ds.setData(capBenchPacket(reply));
        // A short or long answer would make the time meaningless, so the benchmark is marked as
        // failed and the loop left.
        if (ds.recordCount() != filas) {
            state.SkipWithError("the read does not have the rows");
            break;
        }
    }
}

void capacitacionBenchInscribir(benchmark::State &state)
{
    capBenchServidor(state, "MostrarEmpleadosAInscribir", capBench().cuerpoInscribir,
                     capBench().filasInscribir);
}
// Measured in wall time because the calling thread spends part of the read waiting for the server.
BENCHMARK(capacitacionBenchInscribir)->Unit(benchmark::kMillisecond)->UseRealTime();

void capacitacionBenchCertificaciones(benchmark::State &state)
{
    capBenchServidor(state, "GetCertificacionesGlobal", capBench().cuerpoCertificaciones,
                     capBench().filasCertificaciones);
}
BENCHMARK(capacitacionBenchCertificaciones)->Unit(benchmark::kMillisecond)->UseRealTime();

void capBenchReporta(const cardo::BenchRatioReporter &reporter)
{
    // The names must match the registered functions. The server reads carry /real_time because
    // they use wall time; the SQLite ones are registered without it and keep the plain name.
    cardo::benchRazon("employees offered for enrolment (10 000 employees) through the server and decoded/the "
                      "same join through the SQLite C API",
                      cardo::benchTiempo(reporter, "capacitacionBenchInscribir/real_time"),
                      cardo::benchTiempo(reporter, "capacitacionBenchSqliteInscribir"), "<= 3");
    cardo::benchRazon("global certification list (10 000 employees) through the server and decoded/the same "
                      "join through the SQLite C API",
                      cardo::benchTiempo(reporter, "capacitacionBenchCertificaciones/real_time"),
                      cardo::benchTiempo(reporter, "capacitacionBenchSqliteCertificaciones"), "<= 3");
}

} // namespace

int main(int argc, char **argv)
{
    return cardo::benchMain(argc, argv, capBenchStart, capBenchReporta,
                            [] { capBench().servidor.server->stop(); });
}
