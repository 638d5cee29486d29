// The position list of the training and certification matrices with 10 000 positions, each
// figure against a reference doing part of the same work in the same run:
// - filling the list (the positions packet decoded, the active ones kept as "code=description",
//   one checkable item per position holding its code) against decoding the packet alone;
// - the OK's check of which of the 10 000 ticked positions the matrix lacks, with 10 000 already
//   in the matrix (half of them ticked), against only building a hash set of the 10 000 codes;
// - the whole OK against the stand-in server (the check, one new row of the course's matrix per
//   position it lacks, the one send of those 5 000 rows and the reconcile taken back), against the
//   server applying the same delta to the matrix table as a plain delta (each run starts from the
//   rows of the last one removed through another connection, as the OK's server does). The plain
//   apply starts from the delta's bytes, as any server's apply of a client's delta does: an apply
//   of a delta decoded once beforehand left out 0.4 ms of the 14 that no server can skip.
// Budget on 2 cores: the list of 10 000 positions fills in under 10 ms, and the OK sending 5 000 new rows
// ends in under 0.1 s. Prints the ratios with their goals. The repetitions of all of them run interleaved in
// random order; within the OK's, the OK and its reference alternate in pairs.
#include "appserver/catalogos/catalogos_module.h"
#include "appserver/core/data_set_operations.h"
#include "appserver/core/sql_exec.h"
#include "bench/bench_login_cliente.h"
#include "bench/bench_ratio_reporter.h"
#include "bench/bench_servidor.h"
#include "catalogos/capacitacion.h"
#include "catalogos/dm_catalogos.h"
#include "catalogos/puestos.h"
#include "catalogos/widgets/lista_puestos.h"
#include "foundation/data_packet.h"
#include "foundation/field.h"
#include "foundation/vela_lookup_data_set.h"
#include "server_api/codec/large_buffers.h"

#include <QApplication>
#include <QPushButton>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <string>

namespace {

constexpr int kListaPuestosBenchCuantos = 10000;

QString listaPuestosBenchCodigo(int i)
{
    return QStringLiteral("P%1").arg(i, 5, 10, QLatin1Char('0'));
}

// Positions with accented names sharing prefixes, short codes, one in twenty inactive.
const QByteArray &listaPuestosBenchPaquete()
{
    static const QByteArray paquete = [] {
        using cardo::FieldType;
        cardo::ClientDataSet d;
        d.addFieldDef({QStringLiteral("PU_CODIGO"), FieldType::String, 8});
        d.addFieldDef({QStringLiteral("PU_DESCRIP"), FieldType::String, 30});
        d.addFieldDef({QStringLiteral("PU_CLASIFI"), FieldType::String, 6});
        d.addFieldDef({QStringLiteral("PU_SUB_CTA"), FieldType::String, 30});
        d.addFieldDef({QStringLiteral("PU_INGLES"), FieldType::String, 30});
        d.addFieldDef({QStringLiteral("PU_ACTIVO"), FieldType::String, 1});
        d.createDataSet();
        d.setLogChanges(false);
        const char *const nombres[] = {"Operador de máquina",      "Operador de montacargas",
                                       "Auxiliar de almacén",      "Auxiliar de nóminas",
                                       "Supervisor de producción", "Supervisor de calidad",
                                       "Técnico de mantenimiento", "Técnico eléctrico",
                                       "Jefe de compras",          "Jefe de logística"};
        const char *const clasificaciones[] = {"ADM", "OPE", "TEC", "SUP", "DIR", "VTA", "ALM", "MAN"};
        std::mt19937 random(20261217);
        std::uniform_int_distribution<int> nombre(0, 9);
        std::uniform_int_distribution<int> clase(0, 7);
        for (int i = 0; i < kListaPuestosBenchCuantos; ++i) {
            d.append();
            d.fieldAt(0).setAsString(listaPuestosBenchCodigo(i));
            d.fieldAt(1).setAsString(QString::fromUtf8(nombres[nombre(random)]) +
                                     QStringLiteral(" %1").arg(i % 97));
            d.fieldAt(2).setAsString(QString::fromLatin1(clasificaciones[clase(random)]));
            d.fieldAt(3).setAsString(QStringLiteral("5101-%1").arg(i % 1000, 3, 10, QLatin1Char('0')));
            d.fieldAt(4).setAsString(QStringLiteral("Position %1").arg(i));
            d.fieldAt(5).setAsString(i % 20 == 19 ? QStringLiteral("N") : QStringLiteral("S"));
            d.post();
        }
        return d.data();
    }();
    return paquete;
}

void listaPuestosBenchLlena(benchmark::State &state)
{
    cardo::DmCatalogos dm{cardo::ContextoCatalogos{}};
    cardo::ListaPuestos lista(dm);
    const QByteArray &paquete = listaPuestosBenchPaquete();
    for (auto _ : state) {
        lista.llenaCon(cardo::PuestosCatalogos::listaPuestosDePaquete(paquete, true));
        benchmark::DoNotOptimize(lista.modelo()->rowCount());
    }
}
BENCHMARK(listaPuestosBenchLlena)->Unit(benchmark::kMillisecond);

void listaPuestosBenchDecodifica(benchmark::State &state)
{
    const QByteArray &paquete = listaPuestosBenchPaquete();
    for (auto _ : state) {
        cardo::VelaLookupDataSet puestos;
        puestos.setData(paquete);
        benchmark::DoNotOptimize(puestos.recordCount());
    }
}
BENCHMARK(listaPuestosBenchDecodifica)->Unit(benchmark::kMillisecond);

// The codes that the list keeps beside its items, all ticked.
const QStringList &listaPuestosBenchMarcados()
{
    static const QStringList marcados = [] {
        QStringList lista;
        for (int i = 0; i < kListaPuestosBenchCuantos; ++i) {
            lista.append(listaPuestosBenchCodigo(i));
        }
        return lista;
    }();
    return marcados;
}

// Half of the ticked positions are already there, and as many others the list does not show.
const QSet<QString> &listaPuestosBenchMatriz()
{
    static const QSet<QString> matriz = [] {
        QSet<QString> codigos;
        for (int i = 0; i < kListaPuestosBenchCuantos; ++i) {
            codigos.insert(listaPuestosBenchCodigo(i % 2 == 0 ? i : kListaPuestosBenchCuantos + i));
        }
        return codigos;
    }();
    return matriz;
}

void listaPuestosBenchRevisa(benchmark::State &state)
{
    const QStringList &marcados = listaPuestosBenchMarcados();
    cardo::CodigosMatriz matriz;
    for (const QString &codigo : listaPuestosBenchMatriz()) {
        matriz.insert(QStringView(codigo));
    }
    for (auto _ : state) {
        const QStringList nuevos = cardo::codigosPorAgregar(marcados, matriz);
        benchmark::DoNotOptimize(nuevos.size());
    }
}
BENCHMARK(listaPuestosBenchRevisa)->Unit(benchmark::kMicrosecond);

void listaPuestosBenchConjunto(benchmark::State &state)
{
    const QStringList &codigos = listaPuestosBenchMarcados();
    for (auto _ : state) {
        QSet<QString> conjunto;
        conjunto.reserve(codigos.size());
        for (const QString &c : codigos) {
            conjunto.insert(c);
        }
        benchmark::DoNotOptimize(conjunto.size());
    }
}
BENCHMARK(listaPuestosBenchConjunto)->Unit(benchmark::kMicrosecond);

// The stand-in server with the 10 000 listed positions and the 5 000 others of the matrix, the
// course "SEG01" holding those 10 000, and the catalogs module of a client signed in to it.
constexpr int kListaPuestosBenchNuevos = kListaPuestosBenchCuantos / 2;
const QString kListaPuestosBenchClave = QStringLiteral("Clave-Puestos-1");
const QString kListaPuestosBenchCurso = QStringLiteral("SEG01");

struct ListaPuestosBenchServidor
{
    cardo::BenchServidor servidor;
    std::unique_ptr<cardo::DmCatalogos> dm;
    QByteArray delta; // the rows that the OK sends, for the reference
};

ListaPuestosBenchServidor &listaPuestosBenchServidor()
{
    static ListaPuestosBenchServidor s;
    return s;
}

bool listaPuestosBenchArranca()
{
    ListaPuestosBenchServidor &s = listaPuestosBenchServidor();
    if (!s.servidor.arranca(kListaPuestosBenchClave) ||
        !cardo::benchEntraCliente(s.servidor, kListaPuestosBenchClave)) {
        std::fprintf(stderr, "the login failed\n");
        return false;
    }
    QSqlDatabase db = s.servidor.demo();
    db.transaction();
    QSqlQuery puesto(db);
    puesto.prepare(
        QStringLiteral("INSERT INTO PUESTO (PU_CODIGO, PU_DESCRIP, PU_ACTIVO) VALUES (?, ?, 'S')"));
    QSqlQuery matriz(db);
    matriz.prepare(QStringLiteral("INSERT INTO ENTRENA (CU_CODIGO, PU_CODIGO, EN_DIAS, EN_OPCIONA, EN_LISTA, "
                                  "EN_REPROG) VALUES (?, ?, 30, 'S', 'N', 'N')"));
    QSet<QString> codigos = listaPuestosBenchMatriz();
    for (const QString &codigo : listaPuestosBenchMarcados()) {
        codigos.insert(codigo);
    }
    for (const QString &codigo : codigos) {
        puesto.addBindValue(codigo);
        puesto.addBindValue(QString::fromUtf8("Técnico de mantenimiento %1").arg(codigo));
        if (!puesto.exec()) {
            std::fprintf(stderr, "the position: %s\n", qPrintable(puesto.lastError().text()));
            return false;
        }
    }
    cardo::sqlExec(db, QStringLiteral("DELETE FROM ENT_NIVEL WHERE CU_CODIGO = ?"),
                   {kListaPuestosBenchCurso});
    cardo::sqlExec(db, QStringLiteral("DELETE FROM ENTRENA WHERE CU_CODIGO = ?"), {kListaPuestosBenchCurso});
    for (const QString &codigo : listaPuestosBenchMatriz()) {
        matriz.addBindValue(kListaPuestosBenchCurso);
        matriz.addBindValue(codigo);
        if (!matriz.exec()) {
            std::fprintf(stderr, "the matrix row: %s\n", qPrintable(matriz.lastError().text()));
            return false;
        }
    }
    if (!db.commit()) {
        return false;
    }
    cardo::ContextoCatalogos c;
    c.empresa = [] { return cardo::benchEmpresaDemo(); };
    c.tieneDerecho = [](int, int) { return true; };
    s.dm = std::make_unique<cardo::DmCatalogos>(std::move(c));
    cardo::EstadoCapacitacion &e = cardo::estadoCapacitacion(*s.dm);
    e.matrizPorCurso = true;
    e.llaveMatriz = kListaPuestosBenchCurso;
    return true;
}

// The course's matrix as the server holds it before the OK, read again: the rows of the last OK
// are removed, as the reference removes the rows of its last apply, so that both write into a
// table of the same shape (rebuilding the kept rows instead would pack their index pages full,
// and every new row would then split a page).
void listaPuestosBenchRestaura()
{
    ListaPuestosBenchServidor &s = listaPuestosBenchServidor();
    s.dm->cdsMatrizCurso().conectar();
    cardo::sqlExec(s.servidor.demo(),
                   QStringLiteral("DELETE FROM ENTRENA WHERE CU_CODIGO = ? AND PU_CODIGO LIKE 'P0____' AND "
                                  "CAST(SUBSTR(PU_CODIGO, 2) AS INTEGER) % 2 = 1"),
                   {kListaPuestosBenchCurso});
    cardo::sqlExec(
        s.servidor.demo(),
        QStringLiteral("INSERT OR IGNORE INTO ENTRENA (CU_CODIGO, PU_CODIGO, EN_DIAS, EN_OPCIONA, EN_LISTA, "
                       "EN_REPROG) SELECT ?, PU_CODIGO, 30, 'S', 'N', 'N' FROM PUESTO WHERE "
                       "PU_CODIGO LIKE 'P0____' AND CAST(SUBSTR(PU_CODIGO, 2) AS INTEGER) % 2 = 0"),
        {kListaPuestosBenchCurso});
    s.dm->cdsMatrizCurso().refrescar();
}

// The list of the 10 000 positions, every one ticked.
void listaPuestosBenchMarca(cardo::ListaPuestos &lista)
{
    if (lista.modelo()->rowCount() == 0) {
        lista.llenaCon(cardo::PuestosCatalogos::listaPuestosDePaquete(listaPuestosBenchPaquete(), false));
    }
    lista.prenderTodos()->click();
}

// The delta of the OK's new rows, taken back without sending.
void listaPuestosBenchGuardaDelta()
{
    ListaPuestosBenchServidor &s = listaPuestosBenchServidor();
    listaPuestosBenchRestaura();
    cardo::VelaClientDataSet &matriz = s.dm->cdsMatrizCurso();
    const cardo::CodigosMatriz enMatriz = cardo::puestosDeMatriz(matriz);
    const cardo::ClientDataSet::ControlsDisabled quietos(matriz);
    for (const QString &codigo : cardo::codigosPorAgregar(listaPuestosBenchMarcados(), enMatriz)) {
        cardo::PuestosCatalogos::guardaEntrenaPuestosProg(*s.dm, codigo, kListaPuestosBenchCurso, true);
    }
    s.delta = matriz.delta();
    matriz.cancelUpdates();
}

// The OK of the list with every position ticked, timed alone (the matrix restored and the ticks
// set outside the time); false when the matrix did not take every new position.
bool listaPuestosBenchUnOk(cardo::ListaPuestos &lista, double &segundos)
{
    ListaPuestosBenchServidor &s = listaPuestosBenchServidor();
    listaPuestosBenchRestaura();
    listaPuestosBenchMarca(lista);
    const auto inicio = std::chrono::steady_clock::now();
    lista.accept();
    segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    const int filas = cardo::sqlScalar(s.servidor.demo(),
                                       QStringLiteral("SELECT COUNT(*) FROM ENTRENA WHERE CU_CODIGO = ?"),
                                       {kListaPuestosBenchCurso})
                          .toInt();
    return s.dm->cdsMatrizCurso().changeCount() == 0 &&
           filas == kListaPuestosBenchCuantos + kListaPuestosBenchNuevos;
}

// The reference: the OK's delta, from its bytes, applied by the server as a plain delta. The rows
// of the last apply go through a connection of their own, as the OK's set-up writes the matrix
// beside the server's worker: each apply starts with its page cache out of date.
class ListaPuestosBenchAplicacion
{
public:
    ListaPuestosBenchAplicacion()
        : m_borra("DELETE FROM ENTRENA WHERE CU_CODIGO = '" + kListaPuestosBenchCurso.toStdString() +
                  "' AND PU_CODIGO LIKE 'P0____' AND CAST(SUBSTR(PU_CODIGO, 2) AS INTEGER) % 2 = 1")
    {
        m_options.database = QStringLiteral("DEMO");
        if (sqlite3_open_v2(listaPuestosBenchServidor().servidor.file.toUtf8().constData(), &m_otra,
                            SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            sqlite3_close(m_otra);
            m_otra = nullptr;
            return;
        }
        sqlite3_busy_timeout(m_otra, 5000);
    }
    ~ListaPuestosBenchAplicacion() { sqlite3_close(m_otra); }
    ListaPuestosBenchAplicacion(const ListaPuestosBenchAplicacion &) = delete;
    ListaPuestosBenchAplicacion &operator=(const ListaPuestosBenchAplicacion &) = delete;

    // One apply, timed alone; false when the rows of the last one were not removed or the delta
    // was refused.
    bool una(double &segundos)
    {
        if (m_otra == nullptr ||
            sqlite3_exec(m_otra, m_borra.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            return false;
        }
        const cardo::TableDef &entrena = cardo::CatalogosModule::catalogo().table(QStringLiteral("ENTRENA"));
        const auto inicio = std::chrono::steady_clock::now();
        const cardo::PacketContent delta = cardo::DataPacket::decode(listaPuestosBenchServidor().delta);
        const cardo::DeltaResult result = cardo::DataSetOperations::applyDelta(
            listaPuestosBenchServidor().servidor.demo(), cardo::CatalogosModule::catalogo(), entrena, delta,
            m_options);
        segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
        return result.errorCount == 0;
    }

private:
    const std::string m_borra;
    cardo::DeltaOptions m_options;
    sqlite3 *m_otra = nullptr;
};

// Made once the OK's delta is known, dropped before the server stops.
std::unique_ptr<ListaPuestosBenchAplicacion> gListaPuestosBenchAplicacion;

// The OK and the plain apply of every pair.
cardo::BenchPar gListaPuestosBenchPar;

// The OK and its reference run in pairs, one of each in turn (which goes first alternating), each
// timed alone, and the median of the pairs' ratios is the figure: a busy moment of a shared machine falls on
// both of a pair alike, where repetitions of each side one after the other would each meet a
// different one (so timed, the ratio went from 1.33 to 1.68 between runs of the same build).
void listaPuestosBenchOkYAplicacion(benchmark::State &state)
{
    ListaPuestosBenchServidor &s = listaPuestosBenchServidor();
    cardo::ListaPuestos lista(*s.dm);
    lista.setCurso(kListaPuestosBenchCurso);
    lista.setMatrizCursos(true);
    ListaPuestosBenchAplicacion &aplicacion = *gListaPuestosBenchAplicacion;
    cardo::benchPares(
        state, [&lista](double &segundos) { return listaPuestosBenchUnOk(lista, segundos); },
        [&aplicacion](double &segundos) { return aplicacion.una(segundos); }, gListaPuestosBenchPar,
        "the matrix did not take every new position", "the plain apply failed");
    state.SetItemsProcessed(state.iterations() * 2 * kListaPuestosBenchNuevos);
}
BENCHMARK(listaPuestosBenchOkYAplicacion)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void listaPuestosBenchRazon(const cardo::BenchRatioReporter &reporter, const char *medido,
                            const char *referencia, const char *texto)
{
    // A benchmark's name carries the suffixes of its options ("/real_time").
    const auto tiempo = [&reporter](const std::string &prefijo) {
        const auto t = reporter.times.lower_bound(prefijo);
        return t != reporter.times.end() && t->first.rfind(prefijo, 0) == 0 ? t->second : -1.0;
    };
    const double t = tiempo(medido);
    const double ref = tiempo(referencia);
    if (t > 0 && ref > 0) {
        std::printf("%s: %.3f\n", texto, t / ref);
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The heap as the client program sets it at start (large buffers kept for reuse, its top on
    // huge pages), for every figure and its reference alike.
    cardo::keepLargeBuffersForReuse();
    cardo::growHeapOnHugePages();
    QApplication app(argc, argv);
    // Repetitions interleaved, so that a busy moment of a shared machine falls on both sides of a
    // ratio alike; forty of 50 ms each, whose fastest no busy moment touched (with five of half a
    // second, the OK's ratio went from 1.24 to 1.74 from one run to the next).
    cardo::benchInicializaIntercalado(argc, argv, 40, "0.05");
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    listaPuestosBenchPaquete();
    listaPuestosBenchMarcados();
    listaPuestosBenchMatriz();
    if (!listaPuestosBenchArranca()) {
        std::fprintf(stderr, "the stand-in server did not start\n");
        listaPuestosBenchServidor().servidor.server.reset();
        return 1;
    }
    listaPuestosBenchGuardaDelta();
    gListaPuestosBenchAplicacion = std::make_unique<ListaPuestosBenchAplicacion>();
    cardo::BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The console reporter leaves its colour reset at the start of the next line: the ratios
    // start on a line of their own.
    std::printf("\n");
    listaPuestosBenchRazon(reporter, "listaPuestosBenchLlena", "listaPuestosBenchDecodifica",
                           "ratio filling the list / decoding the positions packet (goal <= 2.0)");
    listaPuestosBenchRazon(reporter, "listaPuestosBenchRevisa", "listaPuestosBenchConjunto",
                           "ratio already-present check / building the code set (goal <= 2.0)");
    cardo::benchRazonPares("OK sending 5000 new rows", "100 ms", "plain delta apply", gListaPuestosBenchPar,
                           "OK sending 5000 new rows / plain delta apply", "<= 1.5");
    std::fflush(stdout);
    gListaPuestosBenchAplicacion.reset();
    listaPuestosBenchServidor().dm.reset();
    listaPuestosBenchServidor().servidor.server.reset();
    benchmark::Shutdown();
    return 0;
}
