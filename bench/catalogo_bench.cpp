// A catalogue as the client uses it, with rows shaped like a company's (descriptions with accents
// and long shared beginnings, short codes), each measure printed as a ratio against a reference
// doing the same work in the same run:
//  - a 5 000-row catalogue (the tools) fetched through the stand-in server over loopback HTTP with
//    the client's own transport and decoded into a data set as the client does, against the server's SELECT
//    stepped through SQLite's C interface on the same file;
//  - the same catalogue opened from its local cache file (the data set's own connect), against
//    decoding the same bytes from memory;
//  - the lookup copy that a catalogue takes of itself before an insert (2 000 rows), against
//    loading the same packet.
#include "bench/bench_servidor.h"
#include "appserver/app_server.h"
#include "appserver/catalogos/catalogos_module.h"
#include "foundation/client_data_set.h"
#include "foundation/error.h"
#include "foundation/ole_variant.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/vela_lookup_data_set.h"
#include "server_api/codec/json_values.h"
#include "server_api/codec/large_buffers.h"
#include "server_api/codec/rest_request.h"
#include "server_api/codec/rest_sdk.h"
#include "server_api/core/rest_http_client.h"
#include "server_api/core/session_cookies.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUrl>

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr int kCatBenchRenglones = 5000;
constexpr int kCatBenchCopia = 2000;
const QString kCatBenchClave = QStringLiteral("Clave-Banco-1");

struct CatBenchSetup
{
    cardo::BenchServidor servidor;
    std::string path;
    std::string body;
    std::string select;
    QByteArray reply;       // the server's answer to the read
    QByteArray packet;      // the 5 000 rows as the server sends them
    QByteArray packetCopia; // the first 2 000
    QString cacheFolder;
    QByteArray cacheBytes; // the catalogue's cache file, as written by its data set
};

CatBenchSetup &catBench()
{
    static CatBenchSetup setup;
    return setup;
}

// A data set of the catalogue as its data module keeps it, with its cache file on.
void catBenchCatalogo(cardo::VelaClientDataSet &ds, int &fetches)
{
    cardo::VelaDataSetGlobals &g = cardo::VelaClientDataSet::globales();
    g.cacheActivo = true;
    g.carpetaCache = catBench().cacheFolder;
    ds.setName(QStringLiteral("cdsTools"));
    ds.setUsaCache(true);
    ds.alAdquirirDatos = [&fetches](cardo::VelaClientDataSet &d) {
        ++fetches;
        d.setData(catBench().packet);
    };
}

// Tools as a company's catalogue holds them: a few kinds whose descriptions share their first
// words, sizes and numbers after them, codes of a letter and four characters.
bool catBenchLlena(QSqlDatabase &db)
{
    static const char *const kClases[] = {
        "Casco de protección dieléctrico",  "Guantes de carnaza reforzados",
        "Botas de seguridad con casquillo", "Lentes de seguridad antiempañantes",
        "Overol de algodón ignífugo",       "Arnés de cuerpo completo",
        "Tapones auditivos de espuma",      "Chaleco reflejante de malla",
        "Mascarilla para polvos N95",       "Careta para soldar autooscurecible"};
    static const char *const kIngles[] = {
        "Safety helmet", "Leather gloves", "Safety boots",    "Safety glasses", "Cotton overall",
        "Full harness",  "Ear plugs",      "Reflective vest", "Dust mask",      "Welding mask"};
    static const char *const kTallas[] = {"chica", "mediana", "grande", "extragrande", "única"};
    db.transaction();
    QSqlQuery count(db);
    count.exec(QStringLiteral("SELECT COUNT(*) FROM TOOL"));
    count.next();
    const int existentes = count.value(0).toInt();
    count.finish();
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO TOOL (TO_CODIGO, TO_DESCRIP, TO_INGLES, TO_NUMERO, TO_TEXTO, "
                                  "TO_COSTO, TO_VAL_REP, TO_VAL_BAJ, TO_VIDA, TO_DESCTO) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (int i = existentes; i < kCatBenchRenglones; ++i) {
        const int clase = i % 10;
        insert.addBindValue(QStringLiteral("H%1").arg(i, 4, 36, QLatin1Char('0')).toUpper());
        insert.addBindValue(QStringLiteral("%1 talla %2 núm. %3")
                                .arg(QString::fromUtf8(kClases[clase]), QString::fromUtf8(kTallas[i % 5]))
                                .arg(i / 50));
        insert.addBindValue(QString::fromLatin1(kIngles[clase]));
        insert.addBindValue(double(i % 7));
        insert.addBindValue(i % 4 == 0 ? QVariant() : QVariant(QStringLiteral("Almacén %1").arg(i % 12)));
        insert.addBindValue(150.0 + (i % 97) * 12.5);
        insert.addBindValue(120.0 + (i % 89) * 10.25);
        insert.addBindValue(i % 3 == 0 ? QVariant() : QVariant(15.5));
        insert.addBindValue(30 * (1 + i % 24));
        insert.addBindValue(i % 2);
        if (!insert.exec()) {
            return false;
        }
    }
    return db.commit();
}

// The packet of a reply, as the client decodes it; empty on an error.
QByteArray catBenchPacket(const QByteArray &reply)
{
    // As the client's caller opens a reply: the packet's text stays in the reply's bytes.
    cardo::LongTextsHandle longTexts;
    const QJsonObject result = cardo::responseHandlingSj(reply, &longTexts);
    return cardo::jsonToOleVariant(result).toByteArray();
}

bool catBenchStart()
{
    CatBenchSetup &s = catBench();
    if (!s.servidor.arranca(kCatBenchClave)) {
        return false;
    }
    QSqlDatabase db = s.servidor.demo();
    QSqlQuery limpia(db);
    if (!limpia.exec(QStringLiteral("DELETE FROM TOOL")) || !catBenchLlena(db)) {
        return false;
    }
    limpia.finish();
    cardo::RestRequest request;
    cardo::oleVariantToJson(request.addMember(QLatin1String("Empresa")), cardo::benchEmpresaDemo(), true);
    request.finish();
    s.body = request.body().toStdString();
    s.path = cardo::benchRutaOperacion(cardo::ServerModule::Catalogos, "GetTools");
    s.select = cardo::benchSelectDe(cardo::CatalogosModule::catalogo().table(QStringLiteral("TOOL")));

    httplib::Client http("127.0.0.1", s.servidor.port);
    const auto result =
        http.Post(s.path.c_str(), {{"Cookie", s.servidor.cookie}}, s.body, "application/json");
    if (!result || result->status != 200) {
        return false;
    }
    s.reply = QByteArray::fromStdString(result->body);
    s.packet = catBenchPacket(QByteArray::fromStdString(result->body));
    cardo::ClientDataSet todos;
    todos.setData(s.packet);
    if (todos.recordCount() != kCatBenchRenglones) {
        return false;
    }
    cardo::ClientDataSet parte;
    parte.setData(s.packet);
    parte.last();
    while (parte.recordCount() > kCatBenchCopia) {
        parte.deleteRecord();
    }
    parte.mergeChangeLog();
    s.packetCopia = parte.data();

    s.cacheFolder = QDir(s.servidor.dir->path()).filePath(QStringLiteral("cache"));
    if (!QDir().mkpath(s.cacheFolder)) {
        return false;
    }
    int fetches = 0;
    cardo::VelaClientDataSet ds;
    catBenchCatalogo(ds, fetches);
    ds.refrescar();
    QFile file(ds.archivoCache());
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    s.cacheBytes = file.readAll();
    cardo::VelaClientDataSet::limpiaGlobales();
    return !s.cacheBytes.isEmpty();
}

// The reference of the fetch: the server's SELECT stepped through SQLite's C interface.
void catalogoBenchSqlite(benchmark::State &state)
{
    cardo::benchSqliteReferencia(state, catBench().servidor.file, catBench().select, kCatBenchRenglones);
}
BENCHMARK(catalogoBenchSqlite)->Unit(benchmark::kMillisecond);

// The catalogue fetched through the server with the client's own HTTP transport (the one every
// module client posts through, session cookie included) and decoded into a data set.
void catalogoBenchFetch(benchmark::State &state)
{
    const CatBenchSetup &s = catBench();
    cardo::BenchTransporte http(s.servidor);
    const QByteArray body = QByteArray::fromStdString(s.body);
    for (auto _ : state) {
        QByteArray reply;
        try {
            reply = http.post(cardo::ServerModule::Catalogos, "GetTools", body);
        } catch (const cardo::Error &) {
            state.SkipWithError("the read through the server failed");
            break;
        }
        cardo::ClientDataSet ds;
        ds.setData(catBenchPacket(reply));
        if (ds.recordCount() != kCatBenchRenglones) {
            state.SkipWithError("the catalogue does not have the rows");
            break;
        }
    }
}
BENCHMARK(catalogoBenchFetch)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same fetch through a plain cpp-httplib client, for information: its 4 KiB reads cost the
// client more than the transport of the program does.
void catalogoBenchFetchHttplib(benchmark::State &state)
{
    const CatBenchSetup &s = catBench();
    httplib::Client http("127.0.0.1", s.servidor.port);
    http.set_keep_alive(true);
    http.set_tcp_nodelay(true);
    for (auto _ : state) {
        const auto result =
            http.Post(s.path.c_str(), {{"Cookie", s.servidor.cookie}}, s.body, "application/json");
        if (!result || result->status != 200) {
            state.SkipWithError("the read through the server failed");
            break;
        }
        cardo::ClientDataSet ds;
        ds.setData(catBenchPacket(QByteArray::fromStdString(result->body)));
        if (ds.recordCount() != kCatBenchRenglones) {
            state.SkipWithError("the catalogue does not have the rows");
            break;
        }
    }
}
BENCHMARK(catalogoBenchFetchHttplib)->Unit(benchmark::kMillisecond)->UseRealTime();

// The parts of the fetch, for information: the server's own work on the request (answered in
// process by its dispatcher), and the client's decoding of the answer into a data set.
void catalogoBenchServidor(benchmark::State &state)
{
    const CatBenchSetup &s = catBench();
    const QByteArray path = QByteArray::fromStdString(s.path);
    const QByteArray cookie = QByteArray::fromStdString(s.servidor.cookie);
    const QByteArray body = QByteArray::fromStdString(s.body);
    for (auto _ : state) {
        const cardo::RoutedReply reply = s.servidor.server->router().dispatch(path, cookie, body);
        benchmark::DoNotOptimize(reply.body.constData());
        if (reply.status != 200) {
            state.SkipWithError("the server did not answer");
            break;
        }
    }
}
BENCHMARK(catalogoBenchServidor)->Unit(benchmark::kMillisecond);

void catalogoBenchDecodifica(benchmark::State &state)
{
    const QByteArray &reply = catBench().reply;
    for (auto _ : state) {
        cardo::ClientDataSet ds;
        ds.setData(catBenchPacket(reply));
        benchmark::DoNotOptimize(ds.recordCount());
    }
}
BENCHMARK(catalogoBenchDecodifica)->Unit(benchmark::kMillisecond);

// The reference of the cache: the same bytes decoded from memory.
void catalogoBenchMemoria(benchmark::State &state)
{
    const QByteArray &packet = catBench().cacheBytes;
    cardo::VelaClientDataSet ds;
    for (auto _ : state) {
        ds.setData(packet);
        benchmark::DoNotOptimize(ds.recordCount());
    }
}
BENCHMARK(catalogoBenchMemoria)->Unit(benchmark::kMillisecond);

// The catalogue opened from its cache file, as a data module's connect does it.
void catalogoBenchCache(benchmark::State &state)
{
    int fetches = 0;
    cardo::VelaClientDataSet ds;
    catBenchCatalogo(ds, fetches);
    ds.conectar();
    for (auto _ : state) {
        ds.setDataChange();
        ds.conectar();
        benchmark::DoNotOptimize(ds.recordCount());
    }
    if (fetches != 0 || ds.recordCount() != kCatBenchRenglones) {
        state.SkipWithError("the catalogue was not read from its cache file");
    }
    cardo::VelaClientDataSet::limpiaGlobales();
}
BENCHMARK(catalogoBenchCache)->Unit(benchmark::kMillisecond);

// The reference of the lookup copy: loading the 2 000-row packet.
void catalogoBenchCargaCopia(benchmark::State &state)
{
    const QByteArray &packet = catBench().packetCopia;
    cardo::VelaLookupDataSet lookup;
    for (auto _ : state) {
        lookup.setData(packet);
        benchmark::DoNotOptimize(lookup.recordCount());
    }
}
BENCHMARK(catalogoBenchCargaCopia)->Unit(benchmark::kMicrosecond);

// The lookup copy of a 2 000-row catalogue as its data module takes it before an insert.
void catalogoBenchCopia(benchmark::State &state)
{
    cardo::VelaClientDataSet catalogo;
    catalogo.setData(catBench().packetCopia);
    cardo::VelaLookupDataSet lookup;
    for (auto _ : state) {
        lookup.copiaDatos(catalogo);
        benchmark::DoNotOptimize(lookup.recordCount());
    }
    if (lookup.recordCount() != kCatBenchCopia) {
        state.SkipWithError("the copy does not have the rows");
    }
}
BENCHMARK(catalogoBenchCopia)->Unit(benchmark::kMicrosecond);

// The same copy through a packet (data() of the catalogue, setData of the copy), for information.
void catalogoBenchCopiaPaquete(benchmark::State &state)
{
    cardo::VelaClientDataSet catalogo;
    catalogo.setData(catBench().packetCopia);
    cardo::VelaLookupDataSet lookup;
    for (auto _ : state) {
        lookup.setData(catalogo.data());
        benchmark::DoNotOptimize(lookup.recordCount());
    }
}
BENCHMARK(catalogoBenchCopiaPaquete)->Unit(benchmark::kMicrosecond);

void catBenchReporta(const cardo::BenchRatioReporter &reporter)
{
    cardo::benchRazon(
        "5 000-row catalogue fetched through the server and decoded/the same SELECT through the SQLite "
        "C API",
        cardo::benchTiempo(reporter, "catalogoBenchFetch/real_time"),
        cardo::benchTiempo(reporter, "catalogoBenchSqlite"), "<= 3");
    cardo::benchRazon(
        "the same fetch through a plain cpp-httplib client/the same SELECT through the SQLite C "
        "API",
        cardo::benchTiempo(reporter, "catalogoBenchFetchHttplib/real_time"),
        cardo::benchTiempo(reporter, "catalogoBenchSqlite"), "none, for information");
    cardo::benchRazon("the server's own work on the read/the same SELECT through the SQLite C API",
                      cardo::benchTiempo(reporter, "catalogoBenchServidor"),
                      cardo::benchTiempo(reporter, "catalogoBenchSqlite"), "none, for information");
    cardo::benchRazon("the client's decoding of the answer/the same SELECT through the SQLite C API",
                      cardo::benchTiempo(reporter, "catalogoBenchDecodifica"),
                      cardo::benchTiempo(reporter, "catalogoBenchSqlite"), "none, for information");
    cardo::benchRazon("5 000-row catalogue opened from its cache file/the same bytes decoded from memory",
                      cardo::benchTiempo(reporter, "catalogoBenchCache"),
                      cardo::benchTiempo(reporter, "catalogoBenchMemoria"), "<= 1.3");
    cardo::benchRazon("lookup copy of a 2 000-row catalogue/loading the same packet",
                      cardo::benchTiempo(reporter, "catalogoBenchCopia"),
                      cardo::benchTiempo(reporter, "catalogoBenchCargaCopia"), "<= 0.2");
    cardo::benchRazon("the same copy through a packet/loading the same packet",
                      cardo::benchTiempo(reporter, "catalogoBenchCopiaPaquete"),
                      cardo::benchTiempo(reporter, "catalogoBenchCargaCopia"), "none, for information");
}

} // namespace

int main(int argc, char **argv)
{
    return cardo::benchMain(argc, argv, catBenchStart, catBenchReporta,
                            [] { catBench().servidor.server->stop(); });
}
