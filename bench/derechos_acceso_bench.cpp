// Granting and saving the rights of a group's rights tree in the system data module, client side:
// every node of the screens tree is granted its mask (half of them with a stored row that
// changes, half new rows), with the audit text of each change, and the store's delta is built as
// its save sends it. Server time is excluded: the store is filled from a packet of the rows that a
// group of a real company holds. One module serves every pass, as the program keeps one for the
// session: a module built and freed around each pass made the C library hand the audit text's
// pages back to the system and fault them in again on the next pass (a thousand page faults a
// pass at 10 000 nodes), which timed the allocator rather than the grants.
//
// The reference does the same work the best way it can be done directly on the data set engine:
// the keyed look-ups (one pass over the rows into a table of their places, the engine's own locate
// being a scan), the edits, the appends, the delta, and the audit lines of every change. The audit
// text is no extra of the module: the screens store must write, for every node whose mask
// changes, its path and its "Antes:" and "Nuevo:" lines with the editor's description of each
// mask, and that is most of a grant (callgrind, 10 000 nodes: of the grants' instructions the audit
// lines with the editor's two descriptions take 54%, the data set's edits, appends and posts 35%,
// the keyed locate 11%; the module runs about 1.2 times the reference's instructions, and ten
// times as many from 1 000 to 10 000 nodes). A reference without those lines does less than
// the unavoidable work; it is timed too and printed for information, as is one that writes the same
// lines by plain concatenation. On a loaded machine run it with
// --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true, so that every timing
// meets the same load: the fastest of five is kept.

#include "bench/bench_ratio_reporter.h"
#include "foundation/cell_view.h"
#include "foundation/client_data_set.h"
#include "foundation/field_def.h"
#include "foundation/field.h"
#include "sistema/dm_base_sistema.h"

#include <QCoreApplication>
#include <QHash>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

using namespace cardo;

constexpr int kDabGrupo = 2;
const char *const kDabEmpresa = "DEMO";

// The stored rights of the group: every other node of n has a row.
QByteArray dabAccesos(int nodos)
{
    ClientDataSet ds;
    ds.addFieldDef({QStringLiteral("GR_CODIGO"), FieldType::Integer, 0, true});
    ds.addFieldDef({QStringLiteral("CM_CODIGO"), FieldType::String, 10, true});
    ds.addFieldDef({QStringLiteral("AX_NUMERO"), FieldType::Integer, 0, true});
    ds.addFieldDef({QStringLiteral("AX_DERECHO"), FieldType::Integer, 0, true});
    ds.createDataSet();
    for (int n = 1; n <= nodos; n += 2) {
        ds.append();
        ds.field(QStringLiteral("GR_CODIGO")).setAsInteger(kDabGrupo);
        ds.field(QStringLiteral("CM_CODIGO")).setAsString(QLatin1String(kDabEmpresa));
        ds.field(QStringLiteral("AX_NUMERO")).setAsInteger(n);
        ds.field(QStringLiteral("AX_DERECHO")).setAsInteger(1);
        ds.post();
    }
    ds.mergeChangeLog();
    return ds.data();
}

QByteArray dabUnaFila(const char *campo, FieldType tipo, const OleVariant &valor, const char *otro = nullptr)
{
    ClientDataSet ds;
    ds.addFieldDef({QString::fromLatin1(campo), tipo, tipo == FieldType::String ? 10 : 0, true});
    if (otro != nullptr) {
        ds.addFieldDef({QString::fromLatin1(otro), FieldType::String, 30});
    }
    ds.createDataSet();
    ds.append();
    ds.field(QString::fromLatin1(campo)).setValue(valor);
    ds.post();
    ds.mergeChangeLog();
    return ds.data();
}

// The caption path of a node: a heading, a screen and its option, as the rights tree shows them.
QStringList dabRuta(int nodo)
{
    return {QStringLiteral("Sistema"), QStringLiteral("Pantalla %1").arg(nodo / 10),
            QStringLiteral("Derecho %1").arg(nodo)};
}

qint16 dabMascara(int nodo)
{
    return qint16(nodo % 2 == 1 ? 31 : 17);
}

void dabModulo(benchmark::State &state)
{
    const int nodos = int(state.range(0));
    const QByteArray accesos = dabAccesos(nodos);
    const QByteArray grupos =
        dabUnaFila("GR_CODIGO", FieldType::Integer, OleVariant(kDabGrupo), "GR_DESCRIP");
    const QByteArray empresas =
        dabUnaFila("CM_CODIGO", FieldType::String, OleVariant(QLatin1String(kDabEmpresa)), "CM_NOMBRE");
    const TextoBitacora texto = [](const QStringList &, qint16 mascara) { return QString::number(mascara); };
    // The editor's tree gives each node's captions.
    std::vector<QStringList> rutas(std::size_t(nodos) + 1);
    for (int nodo = 1; nodo <= nodos; ++nodo) {
        rutas[std::size_t(nodo)] = dabRuta(nodo);
    }
    std::size_t bytes = 0;
    // One module for the whole run, as the program keeps one for the session; each editor run
    // finds the group's stored rows again and an empty audit text (a save without changes sends
    // nothing and empties it).
    auto dm = std::make_unique<DmBaseSistema>(ContextoAdministracion{});
    dm->cdsGrupos().setData(grupos);
    dm->cdsEmpresasAccesos().setData(empresas);
    for (auto _ : state) {
        state.PauseTiming();
        dm->cdsAccesosBase().setData(accesos);
        dm->cdsAccesosBase().enviar();
        state.ResumeTiming();
        for (int nodo = 1; nodo <= nodos; ++nodo) {
            dm->grabaDerecho(nodo, dabMascara(nodo), rutas[std::size_t(nodo)], texto);
        }
        const QByteArray delta = dm->cdsAccesosBase().delta();
        bytes = std::size_t(delta.size()) + std::size_t(dm->textoBitacora().size());
    }
    benchmark::DoNotOptimize(bytes);
}
BENCHMARK(dabModulo)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond)->UseRealTime();

// How the reference writes a node's audit lines.
enum class DabBitacora { ninguna, enSuLugar, concatenada };

// The reference: one pass over the stored rows into a table of their places, then for each node
// the row found there and edited, or a row appended, and the delta; with the audit lines of each
// change written in place into one text (enSuLugar), or by plain concatenation (concatenada).
void dabMotorCon(benchmark::State &state, DabBitacora bitacoraDe)
{
    const int nodos = int(state.range(0));
    std::vector<QStringList> rutas(std::size_t(nodos) + 1);
    for (int nodo = 1; nodo <= nodos; ++nodo) {
        rutas[std::size_t(nodo)] = dabRuta(nodo);
    }
    const TextoBitacora texto = [](const QStringList &, qint16 mascara) { return QString::number(mascara); };
    QString bitacora;
    const auto anota = [&](int nodo, const QString *antes, qint16 anterior, qint16 nuevo) {
        const QStringList &ruta = rutas[std::size_t(nodo)];
        if (bitacoraDe == DabBitacora::concatenada) {
            const QString prefijo = ruta.mid(0, ruta.size() - 1).join(u'-') + u'-';
            const QString sangria(prefijo.size(), u' ');
            bitacora += prefijo + ruta.last() + QStringLiteral("\r\n") + sangria + QStringLiteral("Antes: ") +
                        (antes != nullptr ? *antes : texto(ruta, anterior)) + QStringLiteral("\r\n") +
                        sangria + QStringLiteral("Nuevo: ") + texto(ruta, nuevo) + QStringLiteral("\r\n");
            return;
        }
        const qsizetype inicio = bitacora.size();
        for (qsizetype i = 0; i + 1 < ruta.size(); ++i) {
            bitacora += ruta.at(i);
            bitacora += u'-';
        }
        const qsizetype sangria = bitacora.size() - inicio;
        bitacora += ruta.last();
        bitacora += u"\r\n";
        bitacora.resize(bitacora.size() + sangria, u' ');
        bitacora += u"Antes: ";
        bitacora += antes != nullptr ? *antes : texto(ruta, anterior);
        bitacora += u"\r\n";
        bitacora.resize(bitacora.size() + sangria, u' ');
        bitacora += u"Nuevo: ";
        bitacora += texto(ruta, nuevo);
        bitacora += u"\r\n";
    };
    const QString ninguno = QStringLiteral("Ninguno");
    const QByteArray accesos = dabAccesos(nodos);
    std::size_t bytes = 0;
    // One data set for the whole run, given the stored rows again before each pass.
    auto ds = std::make_unique<ClientDataSet>();
    for (auto _ : state) {
        state.PauseTiming();
        ds->setData(accesos);
        bitacora.clear();
        state.ResumeTiming();
        const QString empresa = QLatin1String(kDabEmpresa);
        Field &grupo = ds->field(QStringLiteral("GR_CODIGO"));
        Field &compania = ds->field(QStringLiteral("CM_CODIGO"));
        Field &numero = ds->field(QStringLiteral("AX_NUMERO"));
        Field &derecho = ds->field(QStringLiteral("AX_DERECHO"));
        QHash<int, int> filas;
        filas.reserve(ds->recordCount());
        for (int fila = 0; fila < ds->recordCount(); ++fila) {
            filas.insert(numero.cellAt(fila).asInteger(), fila + 1);
        }
        for (int nodo = 1; nodo <= nodos; ++nodo) {
            const qint16 mascara = dabMascara(nodo);
            const auto fila = filas.constFind(nodo);
            if (fila != filas.cend()) {
                ds->setRecNo(*fila);
                const qint16 anterior = qint16(derecho.asInteger());
                if (anterior != mascara) {
                    if (bitacoraDe != DabBitacora::ninguna) {
                        anota(nodo, nullptr, anterior, mascara);
                    }
                    ds->edit();
                    derecho.setAsInteger(mascara);
                    ds->post();
                }
                continue;
            }
            if (bitacoraDe != DabBitacora::ninguna) {
                anota(nodo, &ninguno, 0, mascara);
            }
            ds->append();
            grupo.setAsInteger(kDabGrupo);
            compania.setAsString(empresa);
            numero.setAsInteger(nodo);
            derecho.setAsInteger(mascara);
            ds->post();
            filas.insert(nodo, ds->recNo());
        }
        bytes = std::size_t(ds->delta().size()) + std::size_t(bitacora.size());
    }
    benchmark::DoNotOptimize(bytes);
}

void dabMotor(benchmark::State &state)
{
    dabMotorCon(state, DabBitacora::enSuLugar);
}
BENCHMARK(dabMotor)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond)->UseRealTime();

void dabMotorSinBitacora(benchmark::State &state)
{
    dabMotorCon(state, DabBitacora::ninguna);
}
BENCHMARK(dabMotorSinBitacora)->Arg(10'000)->Unit(benchmark::kMillisecond)->UseRealTime();

void dabMotorConcatenada(benchmark::State &state)
{
    dabMotorCon(state, DabBitacora::concatenada);
}
BENCHMARK(dabMotorConcatenada)->Arg(10'000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double modulo10 = benchTiempo(reporter, "dabModulo/10000/real_time");
    const double modulo1 = benchTiempo(reporter, "dabModulo/1000/real_time");
    benchRazon("10 000 rights granted with their audit text and the save's delta/the same locates, edits, "
               "audit lines and delta on the data set engine",
               modulo10, benchTiempo(reporter, "dabMotor/10000/real_time"), "<= 1.5");
    benchRazon("10 000 rights nodes/1 000 nodes through the module", modulo10, modulo1, "<= 12");
    benchRazon("10 000 rights nodes/1 000 nodes on the engine",
               benchTiempo(reporter, "dabMotor/10000/real_time"),
               benchTiempo(reporter, "dabMotor/1000/real_time"), "none, for information");
    benchRazon("10 000 rights granted through the module/the same on the engine without the audit lines",
               modulo10, benchTiempo(reporter, "dabMotorSinBitacora/10000/real_time"),
               "none, for information");
    benchRazon("10 000 rights granted through the module/the same on the engine with the audit lines "
               "concatenated",
               modulo10, benchTiempo(reporter, "dabMotorConcatenada/10000/real_time"),
               "none, for information");
    if (modulo10 > 0) {
        std::printf("time of 10 000 rights nodes through the module: %.3f s (budget < 1 s on 2 cores)\n",
                    modulo10);
    }
    benchmark::Shutdown();
    return 0;
}
