// A group's first save of its access rights against the stand-in server: every node of the four
// trees ticked on a group that holds no right yet, so that the editor appends a row for every
// element (with its audit lines "Antes: Ninguno" in the screens tree) and sends one delta per
// store, the server writing the screens' rows and their audit entry in the system log. Each run
// starts from a group without rows, the rows of the run before deleted while the timer is paused.
//
// Two references, timed in the same run. The plain one applies as many rows to the rights table as
// one delta, in process, with one commit. The save cannot do that little: its four stores live in
// two databases (the screens' rights in the system database, the additional-data, classification
// and entity rights in the company's) and each store is its own request that commits, and with
// the databases kept durable most of a save's time is those commits' waits on the disk, not work
// of the client or the server. So the stores reference applies, in process, the very rows that
// the save writes, one plain delta per store on its own database, each committing on its own:
// the ratio against it is what the editor, its requests, the audit and the company list read
// again after every store add over the writes themselves.
//
// That reference still does less than any save from the client must: the rows of each store have
// to travel to the server, one request per store, and there the session's right to give rights to
// the group is checked and the screens' audit entry written. The requests reference posts the very
// rows that the save writes, one plain delta per store, through the client's transport to the
// operations the save posts to, with the save's audit text: the ratio against it (held to the
// goal) is what the editor adds to its requests (its trees read, every element appended with its
// audit text, the company list read again after every store). The save and the stores and
// requests references commit once per store, on connections opened alike (WAL, every commit
// synced to the disk).
//
// Timed one after the other, the save's repetitions and the reference's meet different loads and
// different waits of the shared disk, and the ratio of their fastest repetitions swung from 1.3 to
// 2.4 between runs with the work unchanged. The figure held to the goal is therefore taken in turn
// (gabEnTurnos): a save, then the reference, round after round, so that the two sides of a round
// meet the same load and disk within milliseconds of each other; the goal's figure is the median
// of the rounds' ratios, which a lucky or unlucky round does not move. Each side's fastest round,
// and the ratios of the separate benchmarks, are printed too, for information. On a shared
// machine (15 cores) three runs at load 30 to 36 gave medians of 1.339, 1.345 and 1.360 where the
// separate benchmarks gave 0.79 to 1.94 and the fastest rounds 1.30 to 2.12. The median still
// falls as the load rises (1.34 at load 30, 1.58 at load 13), since waits add about the same time
// to both sides: compare figures taken at like loads, the quieter the truer.
#include "appserver/core/data_set_operations.h"
#include "appserver/core/sql_exec.h"
#include "appserver/reporteadordd/reporteadordd_module.h"
#include "appserver/sistema/sistema_module.h"
#include "bench/bench_login_cliente.h"
#include "bench/bench_ratio_reporter.h"
#include "bench/bench_servidor.h"
#include "foundation/client_data_set.h"
#include "foundation/data_packet.h"
#include "foundation/field.h"
#include "server_api/reporteadordd/api_cliente_reporteador_dd.h"
#include "server_api/sistema/api_cliente_sistema.h"
#include "sistema/dm_sistema.h"
#include "sistema/editor_accesos.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

const QString kGabClave = QStringLiteral("Clave-Accesos-1");
// Rounds of the save and the requests reference in turn.
constexpr int kGabRondas = 150;

// One store's rows as the first save writes them, in a plain delta of the store's own columns.
struct GabStore
{
    const char *tabla;
    bool sistema;
    std::vector<const char *> campos;
    const cardo::TableCatalog &(*catalogo)();
    QByteArray delta;
};

struct GabSetup
{
    cardo::BenchServidor servidor;
    std::unique_ptr<cardo::DmSistema> dm;
    std::unique_ptr<cardo::EditorAccesos> editor;
    QByteArray delta;
    int filas = 0;
    std::vector<GabStore> stores;
    int grupo = 0;       // the group whose rights are saved: a new one, after the demo's
    QString descripcion; // the save's audit entry, as the server stored it
    QString bitacora;
};

GabSetup &gab()
{
    static GabSetup setup;
    return setup;
}

// The group's rights in every store deleted.
void gabBorra()
{
    GabSetup &s = gab();
    cardo::sqlExec(s.servidor.server->storage().sistema(),
                   QStringLiteral("DELETE FROM ACCESO WHERE GR_CODIGO = ?"), {gab().grupo});
    cardo::sqlExec(s.servidor.server->storage().sistema(), QStringLiteral("DELETE FROM BITACORA"));
    for (const char *tabla : {"ACCESO_AD", "R_ACC_CLAS", "R_ACC_ENT"}) {
        cardo::sqlExec(s.servidor.demo(),
                       QStringLiteral("DELETE FROM %1 WHERE GR_CODIGO = ?").arg(QLatin1String(tabla)),
                       {gab().grupo});
    }
}

int gabFilasGuardadas()
{
    GabSetup &s = gab();
    int filas =
        cardo::sqlScalar(s.servidor.server->storage().sistema(),
                         QStringLiteral("SELECT COUNT(*) FROM ACCESO WHERE GR_CODIGO = ?"), {gab().grupo})
            .toInt();
    for (const char *tabla : {"ACCESO_AD", "R_ACC_CLAS", "R_ACC_ENT"}) {
        filas += cardo::sqlScalar(
                     s.servidor.demo(),
                     QStringLiteral("SELECT COUNT(*) FROM %1 WHERE GR_CODIGO = ?").arg(QLatin1String(tabla)),
                     {gab().grupo})
                     .toInt();
    }
    return filas;
}

QSqlDatabase gabBase(const GabStore &store)
{
    return store.sistema ? gab().servidor.server->storage().sistema() : gab().servidor.demo();
}

// The group's rows of the store, as the save left them, as one delta of new rows.
QByteArray gabDeltaGuardado(const GabStore &store)
{
    QStringList campos;
    for (const char *campo : store.campos) {
        campos.append(QString::fromLatin1(campo));
    }
    QSqlQuery filas = cardo::sqlExec(gabBase(store),
                                     QStringLiteral("SELECT %1 FROM %2 WHERE GR_CODIGO = ?")
                                         .arg(campos.join(u", "), QLatin1String(store.tabla)),
                                     {gab().grupo});
    cardo::ClientDataSet ds;
    bool definido = false;
    while (filas.next()) {
        if (!definido) {
            for (int c = 0; c < campos.size(); ++c) {
                const bool entero = filas.value(c).typeId() == QMetaType::LongLong ||
                                    filas.value(c).typeId() == QMetaType::Int;
                ds.addFieldDef({campos[c], entero ? cardo::FieldType::Integer : cardo::FieldType::String,
                                entero ? 0 : 10, true});
            }
            ds.createDataSet();
            definido = true;
        }
        ds.append();
        for (int c = 0; c < campos.size(); ++c) {
            if (ds.field(campos[c]).dataType() == cardo::FieldType::Integer) {
                ds.field(campos[c]).setAsInteger(filas.value(c).toInt());
            } else {
                ds.field(campos[c]).setAsString(filas.value(c).toString());
            }
        }
        ds.post();
    }
    return definido ? ds.delta() : QByteArray();
}

// The editor on the group, with every node of every tree ticked.
void gabMuestra()
{
    GabSetup &s = gab();
    s.editor->muestra();
    for (cardo::ArbolAccesos *arbol :
         {&s.editor->pantallas(), &s.editor->clasificaciones(), &s.editor->entidades()}) {
        arbol->fijaEstadoArbol(true);
    }
}

bool gabArranca()
{
    GabSetup &s = gab();
    if (!s.servidor.arranca(kGabClave) || !cardo::benchEntraCliente(s.servidor, kGabClave)) {
        return false;
    }
    const QSqlDatabase sistema = s.servidor.server->storage().sistema();
    s.grupo = cardo::sqlScalar(sistema, QStringLiteral("SELECT COALESCE(MAX(GR_CODIGO), 0) + 1 FROM GRUPO"))
                  .toInt();
    cardo::sqlExec(
        sistema,
        QStringLiteral("INSERT INTO GRUPO (GR_CODIGO, GR_DESCRIP, GR_PADRE) VALUES (?, 'Nómina', 1)"),
        {s.grupo});
    cardo::ContextoAdministracion c;
    c.empresa = [] { return cardo::benchEmpresaDemo(); };
    c.grupoActivo = [] { return 1; };
    c.usuario = [] { return 1; };
    c.tipoCompany = [] { return 0; };
    c.tieneDerecho = [](int, int) { return true; };
    cardo::ContextoSistema datos;
    datos.empresa = c.empresa;
    datos.codigoEmpresa = [] { return QStringLiteral("DEMO"); };
    datos.grupoActivo = c.grupoActivo;
    datos.globalBooleano = [](int) { return false; };
    s.dm = std::make_unique<cardo::DmSistema>(std::move(c), std::move(datos));
    s.editor = std::make_unique<cardo::EditorAccesos>(*s.dm, [] { return false; });
    s.dm->cdsGrupos().conectar();
    s.dm->cdsEmpresasAccesos().conectar();
    if (!s.dm->cdsGrupos().locate(QStringLiteral("GR_CODIGO"), gab().grupo) ||
        !(s.dm->cdsEmpresasAccesos().refrescar(),
          s.dm->cdsEmpresasAccesos().locate(QStringLiteral("CM_CODIGO"), QStringLiteral("DEMO")))) {
        return false;
    }
    // One save, to learn how many rows a first save writes.
    gabMuestra();
    s.editor->guarda();
    s.filas = gabFilasGuardadas();
    s.stores = {
        {"ACCESO",
         true,
         {"CM_CODIGO", "GR_CODIGO", "AX_NUMERO", "AX_DERECHO"},
         &cardo::SistemaModule::catalogo,
         {}},
        {"ACCESO_AD",
         false,
         {"GR_CODIGO", "LLAVE", "GX_CODIGO", "GX_DERECHO"},
         &cardo::SistemaModule::catalogoEmpresa,
         {}},
        {"R_ACC_CLAS",
         false,
         {"GR_CODIGO", "RC_CODIGO", "RA_DERECHO"},
         &cardo::ReporteadorDDModule::catalogo,
         {}},
        {"R_ACC_ENT",
         false,
         {"GR_CODIGO", "EN_CODIGO", "RE_DERECHO"},
         &cardo::ReporteadorDDModule::catalogo,
         {}},
    };
    for (GabStore &store : s.stores) {
        store.delta = gabDeltaGuardado(store);
    }
    // The save's own audit entry, the last one written: the demo's log holds entries of its own
    // before it, and the reference posts the very memo that the save does.
    QSqlQuery auditoria =
        cardo::sqlExec(s.servidor.server->storage().sistema(),
                       QStringLiteral("SELECT BI_TEXTO, BI_DATA FROM BITACORA ORDER BY rowid DESC LIMIT 1"));
    if (!auditoria.next()) {
        return false;
    }
    s.descripcion = auditoria.value(0).toString();
    s.bitacora = auditoria.value(1).toString();
    if (!s.descripcion.startsWith(QStringLiteral("Cambió Accesos"))) {
        std::fprintf(stderr, "the last audit entry is not the save's: %s\n", qPrintable(s.descripcion));
        return false;
    }
    gabBorra();
    cardo::ClientDataSet ds;
    for (const char *campo : {"GR_CODIGO", "AX_NUMERO", "AX_DERECHO"}) {
        ds.addFieldDef({QString::fromLatin1(campo), cardo::FieldType::Integer, 0, true});
    }
    ds.addFieldDef({QStringLiteral("CM_CODIGO"), cardo::FieldType::String, 10, true});
    ds.createDataSet();
    for (int n = 1; n <= s.filas; ++n) {
        ds.append();
        ds.field(QStringLiteral("GR_CODIGO")).setAsInteger(gab().grupo);
        ds.field(QStringLiteral("CM_CODIGO")).setAsString(QStringLiteral("DEMO"));
        ds.field(QStringLiteral("AX_NUMERO")).setAsInteger(n);
        ds.field(QStringLiteral("AX_DERECHO")).setAsInteger(31);
        ds.post();
    }
    s.delta = ds.delta();
    return s.filas > 0;
}

void gabPrimera(benchmark::State &state)
{
    GabSetup &s = gab();
    for (auto _ : state) {
        state.PauseTiming();
        gabBorra();
        gabMuestra();
        state.ResumeTiming();
        s.editor->guarda();
    }
    state.counters["filas"] = s.filas;
}
BENCHMARK(gabPrimera)->Unit(benchmark::kMillisecond)->UseRealTime();

void gabReferencia(benchmark::State &state)
{
    GabSetup &s = gab();
    const cardo::PacketContent delta = cardo::DataPacket::decode(s.delta);
    const cardo::TableDef &acceso = cardo::SistemaModule::catalogo().table(QStringLiteral("ACCESO"));
    cardo::DeltaOptions options;
    options.database = QStringLiteral("SISTEMA");
    for (auto _ : state) {
        state.PauseTiming();
        gabBorra();
        state.ResumeTiming();
        const cardo::DeltaResult result = cardo::DataSetOperations::applyDelta(
            s.servidor.server->storage().sistema(), cardo::SistemaModule::catalogo(), acceso, delta, options);
        if (result.errorCount != 0) {
            state.SkipWithError("the delta was refused");
            break;
        }
    }
}
BENCHMARK(gabReferencia)->Unit(benchmark::kMillisecond)->UseRealTime();

void gabReferenciaStores(benchmark::State &state)
{
    GabSetup &s = gab();
    std::vector<cardo::PacketContent> deltas;
    for (const GabStore &store : s.stores) {
        deltas.push_back(store.delta.isEmpty() ? cardo::PacketContent{}
                                               : cardo::DataPacket::decode(store.delta));
    }
    cardo::DeltaOptions options;
    options.database = QStringLiteral("DEMO");
    for (auto _ : state) {
        state.PauseTiming();
        gabBorra();
        state.ResumeTiming();
        for (std::size_t k = 0; k < s.stores.size(); ++k) {
            if (s.stores[k].delta.isEmpty()) {
                continue;
            }
            const cardo::TableCatalog &catalogo = s.stores[k].catalogo();
            const cardo::DeltaResult result = cardo::DataSetOperations::applyDelta(
                gabBase(s.stores[k]), catalogo, catalogo.table(QString::fromLatin1(s.stores[k].tabla)),
                deltas[k], options);
            if (result.errorCount != 0) {
                state.SkipWithError("a store's delta was refused");
                return;
            }
        }
    }
    if (gabFilasGuardadas() != s.filas) {
        state.SkipWithError("the stores' deltas did not write the rows of a save");
    }
}
BENCHMARK(gabReferenciaStores)->Unit(benchmark::kMillisecond)->UseRealTime();

// Each store's rows posted as a plain delta to the save's operations; the rows the server refused.
int gabEnvia()
{
    GabSetup &s = gab();
    const cardo::APIClienteSistema &sistema = cardo::APIClienteSistema::getSingleton();
    const cardo::APIClienteReporteadorDD &dd = cardo::APIClienteReporteadorDD::getSingleton();
    const cardo::OleVariant empresa = s.dm->getEmpresaAccesos();
    int errores = 0;
    for (const GabStore &store : s.stores) {
        if (store.delta.isEmpty()) {
            continue;
        }
        const cardo::OleVariant delta = cardo::OleVariant::fromByteArray(store.delta);
        int refusados = 0;
        const QLatin1String tabla(store.tabla);
        if (tabla == QLatin1String("ACCESO")) {
            cardo::VelaParams parametros;
            parametros.addString(QStringLiteral("Descripcion"), s.descripcion);
            parametros.addMemo(QStringLiteral("TextoBitacora"), s.bitacora);
            parametros.addInteger(QStringLiteral("Usuario"), 1);
            benchmark::DoNotOptimize(sistema.grabaAccesos(delta, parametros.varValues(), refusados));
        } else if (tabla == QLatin1String("ACCESO_AD")) {
            benchmark::DoNotOptimize(sistema.grabaAccesosAdicionales(empresa, s.grupo, delta, refusados));
        } else if (tabla == QLatin1String("R_ACC_CLAS")) {
            benchmark::DoNotOptimize(dd.grabaAccesosClasifi(empresa, s.grupo, delta, refusados));
        } else {
            benchmark::DoNotOptimize(dd.grabaAccesosEntidad(empresa, s.grupo, delta, refusados));
        }
        errores += refusados;
    }
    return errores;
}

void gabReferenciaEnvios(benchmark::State &state)
{
    GabSetup &s = gab();
    for (auto _ : state) {
        state.PauseTiming();
        gabBorra();
        state.ResumeTiming();
        if (gabEnvia() != 0) {
            state.SkipWithError("a store's request was refused");
            return;
        }
    }
    if (gabFilasGuardadas() != s.filas) {
        state.SkipWithError("the stores' requests did not write the rows of a save");
    }
}
BENCHMARK(gabReferenciaEnvios)->Unit(benchmark::kMillisecond)->UseRealTime();

// The save and the requests reference in turn, a save and then the reference in every round, so
// that both meet the same load and the same disk within milliseconds of each other; the fastest
// of each side over the rounds is kept.
struct GabTurnos
{
    int rondas = 0;
    double primera = 0;
    double envios = 0;
    std::vector<double> razones; // each round's save over its reference

    double mediana() const
    {
        std::vector<double> r = razones;
        std::sort(r.begin(), r.end());
        return r.empty() ? 0 : (r[(r.size() - 1) / 2] + r[r.size() / 2]) / 2;
    }
};

GabTurnos &gabTurnos()
{
    static GabTurnos turnos;
    return turnos;
}

void gabEnTurnos(benchmark::State &state)
{
    GabTurnos &t = gabTurnos();
    const auto mide = [](const auto &trabajo) {
        const auto desde = std::chrono::steady_clock::now();
        trabajo();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - desde).count();
    };
    for (auto _ : state) {
        for (int ronda = 0; ronda < kGabRondas; ++ronda) {
            gabBorra();
            gabMuestra();
            const double primera = mide([] { gab().editor->guarda(); });
            gabBorra();
            int errores = 0;
            const double envios = mide([&errores] { errores = gabEnvia(); });
            if (errores != 0) {
                state.SkipWithError("a store's request was refused");
                return;
            }
            t.primera = t.rondas == 0 ? primera : std::min(t.primera, primera);
            t.envios = t.rondas == 0 ? envios : std::min(t.envios, envios);
            t.razones.push_back(primera / envios);
            ++t.rondas;
        }
    }
}
BENCHMARK(gabEnTurnos)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return cardo::benchMain(
        argc, argv, gabArranca,
        [](const cardo::BenchRatioReporter &reporter) {
            const double primera = reporter.tiempo("gabPrimera/real_time");
            const double referencia = reporter.tiempo("gabReferencia/real_time");
            const double stores = reporter.tiempo("gabReferenciaStores/real_time");
            const double envios = reporter.tiempo("gabReferenciaEnvios/real_time");
            if (primera > 0 && referencia > 0) {
                std::printf(
                    "ratio a group's first save of %d rights / the same rows as one plain delta: %.3f\n",
                    gab().filas, primera / referencia);
            }
            if (primera > 0 && stores > 0) {
                std::printf("ratio a group's first save of %d rights / each store's rows as a plain delta "
                            "committed on its own: %.3f\n",
                            gab().filas, primera / stores);
            }
            if (primera > 0 && envios > 0) {
                std::printf(
                    "ratio a group's first save of %d rights / each store's rows posted as a plain delta "
                    "to the save's operations, timed apart: %.3f\n",
                    gab().filas, primera / envios);
            }
            const GabTurnos &t = gabTurnos();
            if (t.rondas > 0 && t.envios > 0) {
                std::printf("ratio in turn, median of %d rounds: a group's first save of %d rights / each "
                            "store's rows posted as a plain delta to the save's operations: %.3f (goal <= "
                            "1.5); fastest round of each: %.1f ms / %.1f ms = %.3f\n",
                            t.rondas, gab().filas, t.mediana(), t.primera * 1000, t.envios * 1000,
                            t.primera / t.envios);
            }
            if (primera > 0) {
                std::printf("first save in %.0f ms (budget 2000 ms)\n", primera * 1000);
            }
        },
        [] {
            gab().editor.reset();
            gab().dm.reset();
            gab().servidor.server->stop();
        });
}
