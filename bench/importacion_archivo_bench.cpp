// The import file of the HR wizards: 50 000 lines of 200 characters read into the line data set,
// encoded as its packet and posted to the stand-in's kardex parse, against reading the same file
// alone with the same reader (goal: at most 3); with the memory the whole road adds at its peak
// against the file's size (goal: at most 4). Budget on 2 cores: the 50 000 lines are read, sent and
// parsed by the server in under 0.15 s.
#include "bench/bench_memoria.h"
#include "bench/bench_servidor.h"
#include "foundation/ascii_server.h"
#include "foundation/client_data_set.h"
#include "foundation/vela_params.h"
#include "process/dm_procesos.h"
#include "process/importa_archivo.h"
#include "server_api/core/operation_caller.h"
#include "server_api/recursos/lista_ascii.h"
#include "server_api/recursos/recursos_operations.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <string>

namespace {

constexpr int kIabLineas = 50'000;
constexpr int kIabAncho = 200;

const char *const kIabOperaciones[] = {"CAMBIO", "PUESTO", "TURNO", "AREA", "RENOVA"};
const char *const kIabComentarios[] = {"Promoción a supervisor de almacén", "Cambio de turno matutino",
                                       "Ajuste de salario por revisión anual", "Renovación de contrato",
                                       "Traslado al área de producción"};

struct IabDatos
{
    cardo::BenchServidor servidor;
    QString archivo;
    qint64 bytes = 0;
    QByteArray parametros;
    long picoKb = 0;
};

IabDatos &iab()
{
    static IabDatos datos;
    return datos;
}

// The kardex file in Windows text: number, movement, date, code, extras and a comment, padded
// with blanks to the line's width.
bool iabEscribe(const QString &ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return false;
    }
    for (int i = 0; i < kIabLineas; ++i) {
        QString linea = QStringLiteral("%1,%2,%3/%4/2024,A%5,Núñez Ordóñez,%6")
                            .arg(1 + i % 40)
                            .arg(QLatin1String(kIabOperaciones[i % 5]))
                            .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                            .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                            .arg(i % 97)
                            .arg(QString::fromUtf8(kIabComentarios[i % 5]));
        linea = linea.leftJustified(kIabAncho, u' ');
        f.write(linea.toLatin1());
        f.write("\r\n");
    }
    return true;
}

// Read, encode and post once; the rows the server parsed.
int iabImporta()
{
    cardo::ClientDataSet lineas;
    lineas.addFieldDef(
        {QStringLiteral("Renglon"), cardo::FieldType::String, cardo::ListaAscii::kAnchoRenglon});
    cardo::ImportaArchivo::cargaArchivoEnDataSet(lineas, iab().archivo);
    lineas.mergeChangeLog();
    const cardo::OleVariant paquete = cardo::DmProcesos::datosDeDataSet(lineas);
    lineas.close();
    cardo::RestRequest request;
    cardo::oleVariantToJson(request.addMember(QLatin1String("Empresa")), cardo::benchEmpresaDemo());
    request.addMember(QLatin1String("Parametros")).raw(iab().parametros);
    cardo::oleVariantToJson(request.addMember(QLatin1String("ListaASCII")), paquete);
    request.addInteger(QLatin1String("ErrorCount"), 0);
    request.finish();
    cardo::BenchTransporte transporte(iab().servidor);
    const QByteArray respuesta =
        transporte.post(cardo::ServerModule::Recursos, "ImportarKardexGetASCII", request.body());
    return respuesta.contains("\"ErrorCount\"") ? kIabLineas : 0;
}

void iabImportaBench(benchmark::State &state)
{
    for (auto _ : state) {
        if (iabImporta() != kIabLineas) {
            state.SkipWithError("the server did not parse the file");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * iab().bytes);
}
BENCHMARK(iabImportaBench)->Unit(benchmark::kMillisecond);

// The client's part alone: read and encode, nothing posted (where the road's time goes).
void iabCodificaBench(benchmark::State &state)
{
    for (auto _ : state) {
        cardo::ClientDataSet lineas;
        lineas.addFieldDef(
            {QStringLiteral("Renglon"), cardo::FieldType::String, cardo::ListaAscii::kAnchoRenglon});
        cardo::ImportaArchivo::cargaArchivoEnDataSet(lineas, iab().archivo);
        lineas.mergeChangeLog();
        const cardo::OleVariant paquete = cardo::DmProcesos::datosDeDataSet(lineas);
        cardo::RestRequest request;
        cardo::oleVariantToJson(request.addMember(QLatin1String("ListaASCII")), paquete);
        request.finish();
        benchmark::DoNotOptimize(request.body().size());
    }
    state.SetBytesProcessed(state.iterations() * iab().bytes);
}
BENCHMARK(iabCodificaBench)->Unit(benchmark::kMillisecond);

// The reference: the same reader over the same file, each line decoded, nothing kept.
void iabLeeBench(benchmark::State &state)
{
    for (auto _ : state) {
        cardo::AsciiServer lector;
        int n = 0;
        if (lector.open(iab().archivo)) {
            do {
                benchmark::DoNotOptimize(lector.data().size());
                ++n;
            } while (lector.read());
        }
        lector.close();
        if (n != kIabLineas) {
            state.SkipWithError("the file does not have its lines");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * iab().bytes);
}
BENCHMARK(iabLeeBench)->Unit(benchmark::kMillisecond);

bool iabPrepara()
{
    if (!iab().servidor.arranca(QStringLiteral("Banco-Importa-2024"))) {
        return false;
    }
    iab().archivo = QDir(iab().servidor.dir->path()).filePath(QStringLiteral("KARDEX.DAT"));
    if (!iabEscribe(iab().archivo)) {
        return false;
    }
    iab().bytes = QFileInfo(iab().archivo).size();
    cardo::VelaParams p;
    p.addInteger(QStringLiteral("Formato"), 1);
    p.addInteger(QStringLiteral("FormatoImpFecha"), 1);
    p.addString(QStringLiteral("Archivo"), iab().archivo);
    p.addMemo(QStringLiteral("Observaciones"), QStringLiteral("Importación de prueba"));
    cardo::JsonWriter parametros;
    cardo::oleVariantToJson(parametros, p.varValues());
    iab().parametros = parametros.data();
    // The peak that one whole road adds, from the resident memory before it.
    iabImporta();
    const long antes = cardo::benchEstadoKb("VmRSS");
    cardo::benchReiniciaPico();
    iabImporta();
    iab().picoKb = cardo::benchEstadoKb("VmHWM") - antes;
    return true;
}

void iabReporta(const cardo::BenchRatioReporter &reporter)
{
    cardo::benchRazon("import file read, encoded and posted / read alone",
                      cardo::benchTiempo(reporter, "iabImportaBench"),
                      cardo::benchTiempo(reporter, "iabLeeBench"), "<= 3");
    cardo::benchRazon("import file read and encoded (no post) / read alone",
                      cardo::benchTiempo(reporter, "iabCodificaBench"),
                      cardo::benchTiempo(reporter, "iabLeeBench"), "part of the above");
    if (iab().picoKb >= 0 && iab().bytes > 0) {
        std::printf("ratio import road's peak memory / file size: %.2f (goal <= 4; %ld KB over %lld KB)\n",
                    double(iab().picoKb) * 1024.0 / double(iab().bytes), iab().picoKb,
                    static_cast<long long>(iab().bytes / 1024));
    }
}

} // namespace

int main(int argc, char **argv)
{
    return cardo::benchMain(argc, argv, iabPrepara, iabReporta, [] { iab().servidor.server->stop(); });
}
