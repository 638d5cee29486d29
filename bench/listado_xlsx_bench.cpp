// A stored listing of 40 columns over the 100 000 employees of a company, run to an XLSX book from
// its definition as the listing editor runs it (the output checks, the query description built
// from the items, the stand-in's query, the rows sorted, the pages prepared one by one into the
// export engine's book), against the same query sent straight from a description written by hand
// plus the export engine preparing and writing the same rows with the same items. Prints the
// ratio (goal: the runner adds at most 10 %), the export engine's share, the whole run's time
// (budget on 2 cores: under 10 s) and the run's peak memory against the rows' packet (budget:
// under 3 times; CARDO_LX_MEMORIA=consulta gives the query's alone instead). For comparison it
// times the book written from all the pages prepared first (what an export of prepared pages, a
// preview's, does).
//
// The stand-in server runs in a process of its own (this program started again with
// CARDO_LX_SERVIDOR=1, which writes the employees and the listing and then serves until its
// standard input closes), as the application server does for the program: the peak memory is
// then the client's alone, and not the server's rows, statements and replies on top of it.
#include "bench/bench_empleados.h"
#include "bench/bench_login_cliente.h"
#include "bench/bench_memoria.h"
#include "bench/bench_servidor.h"
#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "foundation/tests/vcds_test_dialogs.h"
#include "foundation/vela_params.h"
#include "reportes/catalogo/dm_reportes.h"
#include "reportes/definicion_listado.h"
#include "reportes/motor/exportacion.h"
#include "reportes/motor/reporte_listado.h"
#include "reportes/motor/salida_reporte.h"
#include "reportes/widgets/corrida_listado.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <iostream>
#include <iterator>
#include <memory>

namespace {

constexpr int kLxFilas = 100000;
constexpr int kLxColumnas = 40;
constexpr int kLxEmpleados = 10;
const QString kLxClave = QStringLiteral("Clave-Listado-1");

struct LxSetup
{
    std::unique_ptr<QProcess> servidor; // the stand-in, in a process of its own
    std::unique_ptr<cardo::DmReportes> dm;
    std::unique_ptr<cardo::VcdsTestDialogs> dialogos;
    QString carpeta;
    int reporte = 0;
    cardo::DefinicionListado definicion; // as the last run linked it, to its run's description
    std::unique_ptr<cardo::CorridaListado> corrida;
    cardo::DatosImpresion datos;
    qint64 paquete = 0;
    long picoKb = 0;
    long picoConsultaKb = 0;
};

LxSetup &lx()
{
    static LxSetup setup;
    return setup;
}

QString lxFormula(int columna)
{
    return QStringLiteral("COLABORA.") +
           QLatin1String(cardo::kBenchCamposEmpleado[columna % std::size(cardo::kBenchCamposEmpleado)].campo);
}

// The listing as the editor stores it: its columns, the company group and an order by number.
bool lxGuardaListado(const QSqlDatabase &db, int &reporte)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT COALESCE(MAX(RE_CODIGO), 0) + 1 FROM REPORTE")) || !q.next()) {
        return false;
    }
    reporte = q.value(0).toInt();
    QSqlQuery alta(db);
    alta.prepare(QStringLiteral("INSERT INTO REPORTE (RE_CODIGO, RE_NOMBRE, RE_TIPO, RE_ENTIDAD, RE_CLASIFI, "
                                "RE_TITULO, RE_PFILE, RE_REPORTE) VALUES (?, 'Plantilla completa', 0, ?, 4, "
                                "'Plantilla completa', ?, 'DEFAULT')"));
    alta.addBindValue(reporte);
    alta.addBindValue(kLxEmpleados);
    alta.addBindValue(int(cardo::TipoFormato::tfXLS));
    if (!alta.exec()) {
        std::fprintf(stderr, "%s\n", alta.lastError().text().toUtf8().constData());
        return false;
    }
    QSqlQuery item(db);
    item.prepare(QStringLiteral("INSERT INTO CAMPOREP (RE_CODIGO, CR_TIPO, CR_POSICIO, CR_SUBPOS, CR_TABLA, "
                                "CR_CLASIFI, CR_FORMULA, CR_TITULO, CR_TFIELD, CR_ANCHO, CR_OPER, CR_SHOW) "
                                "VALUES (?, ?, ?, -1, ?, ?, ?, ?, ?, ?, ?, ?)"));
    const auto agrega = [&](int tipo, int posicion, int entidad, const QString &formula,
                            const QString &titulo, int tfield, int ancho, int oper, int show) {
        for (const QVariant &v : {QVariant(reporte), QVariant(tipo), QVariant(posicion), QVariant(entidad),
                                  QVariant(entidad), QVariant(formula), QVariant(titulo), QVariant(tfield),
                                  QVariant(ancho), QVariant(oper), QVariant(show)}) {
            item.addBindValue(v);
        }
        if (!item.exec()) {
            std::fprintf(stderr, "%s\n", item.lastError().text().toUtf8().constData());
            return false;
        }
        return true;
    };
    bool ok = agrega(1, 0, 0, QStringLiteral(""), QStringLiteral("Grupo Nivel Empresa"), 1, 0, 1, 1) &&
              agrega(2, 0, kLxEmpleados, lxFormula(0), QStringLiteral("Número"), 2, 0, 0, 0);
    for (int c = 0; ok && c < kLxColumnas; ++c) {
        const auto &campo = cardo::kBenchCamposEmpleado[c % std::size(cardo::kBenchCamposEmpleado)];
        ok = agrega(0, c, kLxEmpleados, lxFormula(c), QStringLiteral("Columna %1").arg(c + 1),
                    int(campo.tipo), 12, 0, 0);
    }
    return ok;
}

// The run as the listing editor makes it; false when it did not write its book.
bool lxCorre(const QString &archivo)
{
    LxSetup &s = lx();
    QFile::remove(archivo);
    cardo::VelaClientDataSet &h = s.dm->cdsEditReporte();
    h.edit();
    h.field(QStringLiteral("RE_ARCHIVO")).setAsString(archivo);
    h.post();
    s.definicion = cardo::DefinicionListado();
    s.definicion.carga(s.dm->cdsCampoRep());
    s.corrida = std::make_unique<cardo::CorridaListado>(*s.dm, cardo::ContextoCorridaListado{});
    const bool ok =
        s.corrida->ejecuta(s.definicion, cardo::PantallaReporte::tpImpresora) && QFile::exists(archivo);
    s.datos = s.corrida->datosImpresion();
    return ok && s.dm->cdsResultados().recordCount() == kLxFilas;
}

// The reference's query: the same columns and order written by hand, sent straight.
bool lxConsulta()
{
    cardo::SQLAgenteClient agente;
    agente.entidad = kLxEmpleados;
    for (int c = 0; c < kLxColumnas; ++c) {
        const auto &campo = cardo::kBenchCamposEmpleado[c % std::size(cardo::kBenchCamposEmpleado)];
        agente.agregaColumna(lxFormula(c), true, kLxEmpleados, campo.tipo, 12, {},
                             cardo::TipoOperacionCampo::ocNinguno, false, -1);
    }
    agente.agregaOrden(lxFormula(0), true, kLxEmpleados, true);
    QString error;
    cardo::VelaParams parametros;
    return lx().dm->construyeSQL(agente, error, QString(), QString(), parametros, false, false) &&
           lx().dm->cdsResultados().recordCount() == kLxFilas;
}

// The listing's layout over the run's rows, as the runner makes it.
struct LxListado
{
    cardo::ReporteListado listado{lx().datos};
    cardo::ReporteListado::Opciones opciones;
    QList<cardo::GrupoOpciones *> grupos;

    explicit LxListado(const QString &archivo)
    {
        listado.datos().exportacion = archivo;
        opciones.entidad = kLxEmpleados;
        for (cardo::GrupoOpciones *g : lx().definicion.enlazaGrupos()) {
            grupos.append(g);
        }
    }
};

// The export engine alone: the same rows prepared with the run's items, each page into the book.
bool lxExporta(const QString &archivo)
{
    LxSetup &s = lx();
    QFile::remove(archivo);
    LxListado l(archivo);
    cardo::ExportacionXlsxEnFlujo libro(s.carpeta + QStringLiteral("/3Formatos.INI"), archivo);
    l.listado.recorreListado(QStringLiteral("Plantilla completa"), l.opciones, s.dm->cdsResultados(),
                             s.definicion.listaCampos(), l.grupos,
                             [&libro](int, cardo::PaginaPreparada &&pagina) { libro.agregaPagina(pagina); });
    return !libro.termina().isEmpty();
}

// The book of the same rows from all the pages prepared first.
bool lxExportaPaginas(const QString &archivo)
{
    LxSetup &s = lx();
    QFile::remove(archivo);
    LxListado l(archivo);
    const cardo::ReportePreparado reporte =
        l.listado.generaListado(QStringLiteral("Plantilla completa"), l.opciones, s.dm->cdsResultados(),
                                s.definicion.listaCampos(), l.grupos);
    cardo::DmExportEngine engine(s.carpeta + QStringLiteral("/3Formatos.INI"));
    return !engine.exporta(reporte, cardo::TipoFormato::tfXLS, archivo).isEmpty();
}

// Runs corre once per iteration into the folder's file of that name.
void lxMide(benchmark::State &state, const char *nombre, bool (*corre)(const QString &), const char *error)
{
    const QString archivo = lx().carpeta + u'/' + QLatin1String(nombre);
    for (auto _ : state) {
        if (!corre(archivo)) {
            state.SkipWithError(error);
            break;
        }
    }
}

bool lxReferencia(const QString &archivo)
{
    return lxConsulta() && lxExporta(archivo);
}

void BM_ListadoXlsxCorrida(benchmark::State &state)
{
    lxMide(state, "corrida.xlsx", lxCorre, "the listing did not run");
}

void BM_ListadoXlsxReferencia(benchmark::State &state)
{
    lxMide(state, "referencia.xlsx", lxReferencia, "the reference did not run");
}

void BM_ListadoXlsxMotor(benchmark::State &state)
{
    lxMide(state, "motor.xlsx", lxExporta, "the export engine did not run");
}

void BM_ListadoXlsxPaginas(benchmark::State &state)
{
    lxMide(state, "paginas.xlsx", lxExportaPaginas, "the book of the prepared pages was not written");
}

BENCHMARK(BM_ListadoXlsxCorrida)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ListadoXlsxReferencia)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ListadoXlsxMotor)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ListadoXlsxPaginas)->Unit(benchmark::kMillisecond)->Iterations(1);

// The stand-in's process: the server with the employees and the listing, its port, the listing's
// number and its folder on one line of the standard output, then served until the standard input
// closes.
int lxServidor()
{
    cardo::BenchServidor servidor;
    int reporte = 0;
    if (!servidor.arranca(kLxClave)) {
        std::fprintf(stderr, "the server did not start\n");
        return 1;
    }
    QSqlDatabase db = servidor.demo();
    if (!cardo::benchLlenaEmpleados(db, kLxFilas) || !lxGuardaListado(db, reporte)) {
        std::fprintf(stderr, "the employees or the listing could not be written\n");
        return 1;
    }
    std::printf("%d %d %s\n", servidor.port, reporte, servidor.dir->path().toLocal8Bit().constData());
    std::fflush(stdout);
    std::string linea;
    while (std::getline(std::cin, linea)) {
    }
    servidor.server->stop();
    return 0;
}

// This program started again as the stand-in's process, its port, listing and folder read.
bool lxArrancaServidor(int &puerto)
{
    LxSetup &s = lx();
    s.servidor = std::make_unique<QProcess>();
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("CARDO_LX_SERVIDOR"), QStringLiteral("1"));
    s.servidor->setProcessEnvironment(entorno);
    s.servidor->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    s.servidor->start(QCoreApplication::applicationFilePath(), {});
    if (!s.servidor->waitForStarted()) {
        return false;
    }
    while (!s.servidor->canReadLine()) {
        if (!s.servidor->waitForReadyRead(600000)) {
            return false;
        }
    }
    const QStringList partes = QString::fromLocal8Bit(s.servidor->readLine()).trimmed().split(u' ');
    if (partes.size() != 3) {
        return false;
    }
    puerto = partes[0].toInt();
    s.reporte = partes[1].toInt();
    s.carpeta = partes[2];
    return puerto > 0 && s.reporte > 0;
}

void lxDetieneServidor()
{
    LxSetup &s = lx();
    if (s.servidor) {
        s.servidor->closeWriteChannel();
        if (!s.servidor->waitForFinished(60000)) {
            s.servidor->kill();
            s.servidor->waitForFinished();
        }
        s.servidor.reset();
    }
}

bool lxPrepara()
{
    LxSetup &s = lx();
    int puerto = 0;
    if (!lxArrancaServidor(puerto)) {
        std::fprintf(stderr, "the stand-in's process did not start\n");
        return false;
    }
    cardo::BenchServidor servidor;
    servidor.port = puerto;
    if (!cardo::benchEntraCliente(servidor, kLxClave)) {
        return false;
    }
    s.dialogos = std::make_unique<cardo::VcdsTestDialogs>();
    cardo::ServiciosSalida::actuales().archivoOpciones = s.carpeta + QStringLiteral("/3Formatos.INI");
    cardo::ContextoReportes c;
    c.empresa = [] { return cardo::benchEmpresaDemo(); };
    c.tieneDerecho = [](int, int) { return true; };
    c.usuario = [] { return 1; };
    c.grupo = [] { return 1; };
    c.ahora = [] { return cardo::DateTime::fromQDateTime(QDateTime(QDate(2026, 12, 19), QTime(10, 30))); };
    c.dirPlantillas = [] { return lx().carpeta + QLatin1Char('/'); };
    s.dm = std::make_unique<cardo::DmReportes>(c);
    s.dm->leeDefinicion(s.reporte);
    // One run outside the timings: its peak memory against the rows' packet. With
    // CARDO_LX_MEMORIA=consulta the query alone is measured instead, first: a process keeps what
    // it freed, so each figure needs a fresh start of its own.
    const bool soloConsulta = qgetenv("CARDO_LX_MEMORIA") == "consulta";
    cardo::benchReiniciaPico();
    const long antes = cardo::benchEstadoKb("VmRSS");
    if (soloConsulta) {
        if (!lxConsulta()) {
            std::fprintf(stderr, "the query did not run\n");
            return false;
        }
        s.picoConsultaKb = cardo::benchEstadoKb("VmHWM") - antes;
    }
    if (!lxCorre(s.carpeta + QStringLiteral("/primera.xlsx"))) {
        std::fprintf(stderr, "the listing did not run\n");
        return false;
    }
    if (!soloConsulta) {
        s.picoKb = cardo::benchEstadoKb("VmHWM") - antes;
    }
    s.paquete = s.dm->cdsResultados().data().size();
    return true;
}

void lxReporta(const cardo::BenchRatioReporter &r)
{
    const double corrida = r.tiempo("BM_ListadoXlsxCorrida/iterations:1");
    const double referencia = r.tiempo("BM_ListadoXlsxReferencia/iterations:1");
    const double motor = r.tiempo("BM_ListadoXlsxMotor/iterations:1");
    if (corrida <= 0 || referencia <= 0) {
        return;
    }
    std::printf("\nListing of %d rows x %d columns to XLSX from its definition: %.2f s\n", kLxFilas,
                kLxColumnas, corrida);
    std::printf("  against the same query sent straight plus the export engine: %.2f (goal <= 1.10)\n",
                corrida / referencia);
    std::printf("  the export engine's share of the reference: %.0f %%\n", 100.0 * motor / referencia);
    const double paginas = r.tiempo("BM_ListadoXlsxPaginas/iterations:1");
    if (paginas > 0) {
        std::printf("  the book from all the pages prepared first: %.2f s (the export engine page by page: "
                    "%.2f s)\n",
                    paginas, motor);
    }
    std::printf("  budget: the whole run under 10 s on 2 cores: %s\n", corrida < 10.0 ? "met" : "NOT met");
    const double paquete = double(lx().paquete);
    if (lx().picoKb > 0 && paquete > 0) {
        const double veces = double(lx().picoKb) * 1024.0 / paquete;
        std::printf(
            "  peak memory of a run %.1f MB, %.2f times the rows' packet of %.1f MB (budget < 3): %s\n",
            double(lx().picoKb) / 1024.0, veces, paquete / 1048576.0, veces < 3.0 ? "met" : "NOT met");
    }
    if (lx().picoConsultaKb > 0 && paquete > 0) {
        std::printf("  peak memory of the query alone (the reply, the packet, the rows) "
                    "%.1f MB, %.2f times the rows' packet of %.1f MB\n",
                    double(lx().picoConsultaKb) / 1024.0, double(lx().picoConsultaKb) * 1024.0 / paquete,
                    paquete / 1048576.0);
    }
}

} // namespace

int main(int argc, char **argv)
{
    // The report engine measures its texts with the fonts of a GUI application.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    cardo::keepLargeBuffersForReuse();
    if (qEnvironmentVariableIsSet("CARDO_LX_SERVIDOR")) {
        QCoreApplication app(argc, argv);
        return lxServidor();
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    if (!lxPrepara()) {
        std::fprintf(stderr, "the server could not be set up\n");
        lxDetieneServidor();
        return 1;
    }
    cardo::BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    lxReporta(reporter);
    lx().corrida.reset();
    lx().dm.reset();
    lx().dialogos.reset();
    lxDetieneServidor();
    benchmark::Shutdown();
    return 0;
}
