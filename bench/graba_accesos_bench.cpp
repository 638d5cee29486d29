// A group's first save of its access rights against the stand-in server: every node of the four
// trees ticked on a group that holds no right yet, so that the editor appends a row for every
// element (with its audit lines "Antes: Ninguno" in the screens tree) and sends one delta per
// store, the server writing the screens' rows and their audit entry in the system log. The
// reference is the server applying as many rows to the rights table as a plain delta, in process,
// without the client, the transport or the audit: the ratio is what the editor and its road add
// over the write itself. Each run starts from a group without rows, the rows of the run before
// deleted while the timer is paused.

#include "appserver/core/data_set_operations.h"
#include "appserver/core/sql_exec.h"
#include "appserver/sistema/sistema_module.h"
#include "bench/bench_login_cliente.h"
#include "bench/bench_ratio_reporter.h"
#include "bench/bench_servidor.h"
#include "foundation/client_data_set.h"
#include "foundation/data_packet.h"
#include "foundation/field.h"
#include "sistema/dm_sistema.h"
#include "sistema/editor_accesos.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

const QString kGabClave = QStringLiteral("Clave-Accesos-1");
constexpr int kGabGrupo = 3;

struct GabSetup
{
    cardo::BenchServidor servidor;
    std::unique_ptr<cardo::DmSistema> dm;
    std::unique_ptr<cardo::EditorAccesos> editor;
    QByteArray delta;
    int filas = 0;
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
                   QStringLiteral("DELETE FROM ACCESO WHERE GR_CODIGO = ?"), {kGabGrupo});
    cardo::sqlExec(s.servidor.server->storage().sistema(), QStringLiteral("DELETE FROM BITACORA"));
    for (const char *tabla : {"ACCESO_AD", "R_ACC_CLAS", "R_ACC_ENT"}) {
        cardo::sqlExec(s.servidor.demo(),
                       QStringLiteral("DELETE FROM %1 WHERE GR_CODIGO = ?").arg(QLatin1String(tabla)),
                       {kGabGrupo});
    }
}

int gabFilasGuardadas()
{
    GabSetup &s = gab();
    int filas =
        cardo::sqlScalar(s.servidor.server->storage().sistema(),
                         QStringLiteral("SELECT COUNT(*) FROM ACCESO WHERE GR_CODIGO = ?"), {kGabGrupo})
            .toInt();
    for (const char *tabla : {"ACCESO_AD", "R_ACC_CLAS", "R_ACC_ENT"}) {
        filas += cardo::sqlScalar(
                     s.servidor.demo(),
                     QStringLiteral("SELECT COUNT(*) FROM %1 WHERE GR_CODIGO = ?").arg(QLatin1String(tabla)),
                     {kGabGrupo})
                     .toInt();
    }
    return filas;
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
    cardo::sqlExec(
        s.servidor.server->storage().sistema(),
        QStringLiteral("INSERT INTO GRUPO (GR_CODIGO, GR_DESCRIP, GR_PADRE) VALUES (?, 'Nómina', 1)"),
        {kGabGrupo});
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
    if (!s.dm->cdsGrupos().locate(QStringLiteral("GR_CODIGO"), kGabGrupo) ||
        !(s.dm->cdsEmpresasAccesos().refrescar(),
          s.dm->cdsEmpresasAccesos().locate(QStringLiteral("CM_CODIGO"), QStringLiteral("DEMO")))) {
        return false;
    }
    // One save, to learn how many rows a first save writes.
    gabMuestra();
    s.editor->guarda();
    s.filas = gabFilasGuardadas();
    gabBorra();
    cardo::ClientDataSet ds;
    for (const char *campo : {"GR_CODIGO", "AX_NUMERO", "AX_DERECHO"}) {
        ds.addFieldDef({QString::fromLatin1(campo), cardo::FieldType::Integer, 0, true});
    }
    ds.addFieldDef({QStringLiteral("CM_CODIGO"), cardo::FieldType::String, 10, true});
    ds.createDataSet();
    for (int n = 1; n <= s.filas; ++n) {
        ds.append();
        ds.field(QStringLiteral("GR_CODIGO")).setAsInteger(kGabGrupo);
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

} // namespace

int main(int argc, char **argv)
{
    return cardo::benchMain(
        argc, argv, gabArranca,
        [](const cardo::BenchRatioReporter &reporter) {
            const double primera = reporter.tiempo("gabPrimera/real_time");
            const double referencia = reporter.tiempo("gabReferencia/real_time");
            if (primera > 0 && referencia > 0) {
                std::printf("ratio a group's first save of %d rights / the same rows as a plain delta: %.3f "
                            "(goal <= 1.5)\n",
                            gab().filas, primera / referencia);
                std::printf("first save in %.0f ms (budget 2000 ms)\n", primera * 1000);
            }
        },
        [] {
            gab().editor.reset();
            gab().dm.reset();
            gab().servidor.server->stop();
        });
}
