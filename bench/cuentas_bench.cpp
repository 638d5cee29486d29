// The e-banking capture grid through the stand-in server, printed as a ratio against a reference
// measured in the same run: the grid over 10 000 active employees (names with accents and shared
// surnames, account numbers with a shared bank prefix) fetched through the server and decoded into
// a data set as the client does, against the server's SELECT stepped through SQLite's C interface
// on the same file.
#include "bench/bench_servidor.h"
#include "foundation/client_data_set.h"
#include "server_api/codec/json_values.h"
#include "server_api/codec/rest_request.h"
#include "server_api/codec/rest_sdk.h"

#include <QJsonObject>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kCueBenchEmpleados = 10000;
constexpr int kCueBenchPrimero = 20000;
const QString kCueBenchClave = QStringLiteral("Clave-Cuentas-1");

struct CueBenchSetup
{
    cardo::BenchServidor servidor;
    std::string cuerpo;
    std::string select;
    int filas = 0;
};

CueBenchSetup &cueBench()
{
    static CueBenchSetup setup;
    return setup;
}

bool cueBenchLlena(QSqlDatabase &db)
{
    static const char *const kPaternos[] = {"Hernández", "Hernández Rivas", "Gómez",  "Gómez Farías",
                                            "Núñez",     "Martínez",        "Martín", "Ibáñez"};
    static const char *const kNombres[] = {"María José", "María Fernanda", "José Ángel", "Ana Sofía",
                                           "Íñigo"};
    db.transaction();
    QSqlQuery q(db);
    q.prepare(
        QStringLiteral("INSERT INTO EMPLEADO (CB_CODIGO, CB_APE_PAT, CB_APE_MAT, CB_NOMBRES, CB_ACTIVO, "
                       "CB_FEC_ING, CB_FEC_ANT, CB_RECONTR, CB_NOMINA, CB_SALARIO, CB_BAN_ELE) VALUES (?, ?, "
                       "'López', ?, 'S', '2015-03-02', '2015-03-02', 'S', 1, 350, ?)"));
    for (int e = 0; e < kCueBenchEmpleados; ++e) {
        q.addBindValue(kCueBenchPrimero + e);
        q.addBindValue(QString::fromUtf8(kPaternos[e % 8]));
        q.addBindValue(QString::fromUtf8(kNombres[e % 5]));
        q.addBindValue(e % 10 == 9 ? QVariant()
                                   : QVariant(QStringLiteral("0121800%1").arg(e, 11, 10, QLatin1Char('0'))));
        if (!q.exec()) {
            return false;
        }
    }
    return db.commit();
}

QByteArray cueBenchPacket(const QByteArray &reply)
{
    return cardo::jsonToOleVariant(cardo::responseHandlingSj(reply)).toByteArray();
}

bool cueBenchStart()
{
    CueBenchSetup &s = cueBench();
    if (!s.servidor.arranca(kCueBenchClave)) {
        return false;
    }
    QSqlDatabase db = s.servidor.demo();
    if (!cueBenchLlena(db)) {
        return false;
    }
    cardo::RestRequest request;
    cardo::oleVariantToJson(request.addMember(QLatin1String("Empresa")), cardo::benchEmpresaDemo(), true);
    request.addBoolean(QLatin1String("lSoloAltas"), true);
    request.addText(QLatin1String("Campo"), QStringLiteral("CB_BAN_ELE"));
    request.finish();
    s.cuerpo = request.body().toStdString();
    // The statement of the server's read of the grid.
    s.select =
        "SELECT CB_CODIGO AS CB_CODIGO, (CB_APE_PAT || ' ' || COALESCE(CB_APE_MAT, '') || ', ' || "
        "CB_NOMBRES) AS PRETTYNAME, CB_BAN_ELE AS CB_BAN_ELE, CB_BAN_ELE AS BANCAOLD FROM (SELECT * FROM "
        "EMPLEADO WHERE CB_ACTIVO = 'S') EMPLEADO ORDER BY CB_CODIGO";
    cardo::BenchTransporte http(s.servidor);
    cardo::ClientDataSet ds;
    ds.setData(cueBenchPacket(http.post(cardo::ServerModule::Recursos, "GetBancaElectronica",
                                        QByteArray::fromStdString(s.cuerpo))));
    s.filas = ds.recordCount();
    return s.filas >= kCueBenchEmpleados;
}

// The reference: the server's SELECT stepped through SQLite's C interface.
void cuentasBenchSqlite(benchmark::State &state)
{
    cardo::benchSqliteReferencia(state, cueBench().servidor.file, cueBench().select, cueBench().filas);
}
BENCHMARK(cuentasBenchSqlite)->Unit(benchmark::kMillisecond);

// The grid fetched through the server and decoded into a data set.
void cuentasBenchLectura(benchmark::State &state)
{
    const CueBenchSetup &s = cueBench();
    cardo::BenchTransporte http(s.servidor);
    const QByteArray body = QByteArray::fromStdString(s.cuerpo);
    for (auto _ : state) {
        QByteArray reply;
        try {
            reply = http.post(cardo::ServerModule::Recursos, "GetBancaElectronica", body);
        } catch (const cardo::Error &) {
            state.SkipWithError("the read through the server failed");
            break;
        }
        cardo::ClientDataSet ds;
        ds.setData(cueBenchPacket(reply));
        if (ds.recordCount() != s.filas) {
            state.SkipWithError("the grid does not have the rows");
            break;
        }
    }
}
BENCHMARK(cuentasBenchLectura)->Unit(benchmark::kMillisecond)->UseRealTime();

void cueBenchReporta(const cardo::BenchRatioReporter &reporter)
{
    cardo::benchRazon("e-banking grid of 10 000 employees fetched through the server and decoded/the same "
                      "SELECT through the SQLite C API",
                      cardo::benchTiempo(reporter, "cuentasBenchLectura/real_time"),
                      cardo::benchTiempo(reporter, "cuentasBenchSqlite"), "<= 3");
}

} // namespace

int main(int argc, char **argv)
{
    return cardo::benchMain(argc, argv, cueBenchStart, cueBenchReporta,
                            [] { cueBench().servidor.server->stop(); });
}
