// The report engine on a listing of 100 000 rows x 30 columns: page preparation against a plain
// loop formatting every value with its mask (and when its first page is ready), PDF export
// against drawing the same text items straight on QPdfWriter, and the quick listing of a
// 10 000-employee grid against the same preparation from a ready field list. Prints the ratios.
#include "bench/bench_ratio_reporter.h"
#include "foundation/client_data_set.h"
#include "foundation/currency.h"
#include "foundation/date_format.h"
#include "foundation/number_format.h"
#include "reportes/campo_master.h"
#include "reportes/formatea_valor.h"
#include "reportes/motor/exportacion.h"
#include "reportes/motor/funciones_reporte.h"
#include "reportes/motor/reporte_listado.h"
#include "reportes/motor/salida_reporte.h"
#include "reportes/widgets/impresion_reporte.h"
#include "ui/data/data_set_table_model.h"

#include <QApplication>
#include <QBuffer>
#include <QDate>
#include <QElapsedTimer>
#include <QPainter>
#include <QPdfWriter>
#include <QTableView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <random>

namespace {

using namespace cardo;

constexpr int kColumnas = 30;

// Fixes the type of a column from its index alone, so the data, the field list and the formatting
// loop agree without sharing a table. Columns 0, 1 and 2 are integer, float and date; 3, 4 and 5
// are integer, float and text. Over 30 columns that makes 10 integers, 10 floats, 5 dates and 5
// texts.
TipoGlobal tipoColumna(int c)
{
    return c % 3 == 0   ? TipoGlobal::tgNumero
           : c % 3 == 1 ? TipoGlobal::tgFloat
                        : (c % 6 == 2 ? TipoGlobal::tgFecha : TipoGlobal::tgTexto);
}

// Fills a new data set and hands its ownership to the caller. Every cell takes one draw from the
// generator, row by row, so adding a column or reordering the draws changes all the values that
// follow.
std::unique_ptr<ClientDataSet> creaDatos(int renglones)
{
    auto ds = std::make_unique<ClientDataSet>();
    for (int c = 0; c < kColumnas; ++c) {
        const TipoGlobal t = tipoColumna(c);
        const FieldType f = t == TipoGlobal::tgNumero  ? FieldType::Integer
                            : t == TipoGlobal::tgFloat ? FieldType::Float
                            : t == TipoGlobal::tgFecha ? FieldType::Date
                                                       : FieldType::String;
        // The names C0 to C29 are what creaCampos writes as formulas, so both must change
        // together.
        ds->addFieldDef({QStringLiteral("C%1").arg(c), f, t == TipoGlobal::tgTexto ? 30 : 0});
    }
    ds->createDataSet();
    // The fixed seed gives the same rows in every run. It also restarts with each call, so the 10
    // 000 rows of the grid equal the first 10 000 of datos().
    std::mt19937 random(52);
    const char *nombres[] = {"Núñez Peña, María", "Ávila Ruiz, José", "Peña Gómez, Íñigo", "Ortiz Lara, Ana"};
    for (int r = 0; r < renglones; ++r) {
        ds->append();
        for (int c = 0; c < kColumnas; ++c) {
            switch (tipoColumna(c)) {
            case TipoGlobal::tgNumero:
                ds->fieldAt(c).setAsInteger(int(random() % 100000));
                break;
            case TipoGlobal::tgFloat:
                ds->fieldAt(c).setAsFloat(double(random() % 10000000) / 100.0);
                break;
            case TipoGlobal::tgFecha:
                // Offsets of 0 to 1999 days give dates from 1 January 2020 to 22 June 2025.
                ds->fieldAt(c).setAsDateTime(
                    DateTime::fromQDate(QDate(2020, 1, 1).addDays(int(random() % 2000))));
                break;
            default:
                ds->fieldAt(c).setAsString(QString::fromUtf8(nombres[random() % 4]));
                break;
            }
        }
        ds->post();
    }
    return ds;
}

// One set of 100 000 rows, built on first use and shared with its cursor, so whoever walks it must
// rewind it first.
ClientDataSet &datos()
{
    static const std::unique_ptr<ClientDataSet> ds = creaDatos(100000);
    return *ds;
}

std::vector<std::unique_ptr<CampoListado>> creaCampos()
{
    std::vector<std::unique_ptr<CampoListado>> campos;
    for (int c = 0; c < kColumnas; ++c) {
        auto item = std::make_unique<CampoListado>();
        item->formula = QStringLiteral("C%1").arg(c);
        item->titulo = QStringLiteral("Columna %1").arg(c);
        item->tipoCampo = item->tipoImp = tipoColumna(c);
        item->ancho = item->tipoImp == TipoGlobal::tgTexto ? 20 : 10;
        // The formatting loop asks getMascaraDefault for the same types, which keeps the masks
        // equal on both sides of the ratio.
        item->mascara = getMascaraDefault(item->tipoImp);
        campos.push_back(std::move(item));
    }
    return campos;
}

// Prepares the whole listing and returns its pages; cadaPagina, when given, is passed on to
// generaListado.
ReportePreparado prepara(ClientDataSet &ds, const std::function<void(int)> &cadaPagina = {})
{
    // The static list owns the fields for the rest of the program, while campos holds plain
    // pointers into it that are rebuilt on each call.
    static const auto items = creaCampos();
    QList<CampoOpciones *> campos;
    for (const auto &c : items)
        campos << c.get();
    ReporteListado listado{DatosImpresion{}};
    ReporteListado::Opciones o;
    o.esPreview = true;
    return listado.generaListado(QStringLiteral("Listado"), o, ds, campos, {}, cadaPagina);
}

// Seconds from the start of a preparation to its first page callback. Each repetition overwrites
// it, so main prints the figure of the last one.
double g_primeraPagina = 0;

void BM_PreparaPaginas(benchmark::State &state)
{
    for (auto _ : state) {
        QElapsedTimer reloj;
        reloj.start();
        bool primera = true;
        // The callback ignores the page number and uses the flag to record just its first call.
        // Nanoseconds become seconds to match the reporter's times: 250 000 000 gives 0.25.
        ReportePreparado r = prepara(datos(), [&](int) {
            if (primera)
                g_primeraPagina = double(reloj.nsecsElapsed()) / 1e9;
            primera = false;
        });
        benchmark::DoNotOptimize(r);
        state.counters["paginas"] = double(r.cuantasPaginas());
    }
}
BENCHMARK(BM_PreparaPaginas)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

void BM_FormateaConMascara(benchmark::State &state)
{
    ClientDataSet &ds = datos();
    // The masks are fetched before timing starts, leaving the loop with the walk over the rows and
    // the formatting of their values. Texts have no mask and are read as they are.
    const QString enteros = getMascaraDefault(TipoGlobal::tgNumero);
    const QString flotantes = getMascaraDefault(TipoGlobal::tgFloat);
    const QString fechas = getMascaraDefault(TipoGlobal::tgFecha);
    for (auto _ : state) {
        for (ds.first(); !ds.eof(); ds.next()) {
            for (int c = 0; c < kColumnas; ++c) {
                const Field &f = ds.fieldAt(c);
                QString t;
                switch (tipoColumna(c)) {
                case TipoGlobal::tgNumero:
                    t = formatCurr(enteros, Currency::fromInt(f.asInteger()));
                    break;
                case TipoGlobal::tgFloat:
                    t = formatFloat(flotantes, f.asFloat());
                    break;
                case TipoGlobal::tgFecha:
                    t = formatDateTime(fechas, f.asDateTime());
                    break;
                default:
                    t = f.asString();
                    break;
                }
                benchmark::DoNotOptimize(t);
            }
        }
    }
}
BENCHMARK(BM_FormateaConMascara)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

// Prepared once and shared by the two PDF benchmarks, which call it before their loops. Both
// therefore draw identical pages, and the preparation stays out of their times.
const ReportePreparado &preparado()
{
    static const ReportePreparado r = prepara(datos());
    return r;
}

void BM_ExportaPdf(benchmark::State &state)
{
    // The settings path and the PDF both lie in this temporary folder, which is deleted when the
    // function returns, so it has to outlive the engine.
    QTemporaryDir dir;
    const ReportePreparado &r = preparado();
    for (auto _ : state) {
        DmExportEngine engine(dir.filePath(QStringLiteral("3Formatos.INI")));
        benchmark::DoNotOptimize(
            engine.exporta(r, TipoFormato::tfPDF, dir.filePath(QStringLiteral("r.pdf"))));
    }
}
BENCHMARK(BM_ExportaPdf)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

void BM_PdfDirecto(benchmark::State &state)
{
    const ReportePreparado &r = preparado();
    for (auto _ : state) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        // Resolution, size and margins are set before the painter opens, because a layout changed
        // later would apply from the next page.
        pdf.setResolution(300);
        pdf.setPageSize(QPageSize(r.tamanoPagina, QPageSize::Point));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&pdf);
        // Converts points to device pixels. With no margins, width() covers the whole sheet: at
        // 300 dots per inch, a page 612 points wide measures 2550 pixels.
        const double escala = pdf.width() / r.tamanoPagina.width();
        painter.scale(escala, escala);
        bool primera = true;
        for (const PaginaPreparada &p : r.paginas) {
            // The writer starts with a page already open, so newPage() is called between pages;
            // calling it for the first one too would leave a blank sheet in front.
            if (!primera)
                pdf.newPage();
            primera = false;
            for (const ItemPagina &i : p.items) {
                if (i.clase != ItemPagina::Clase::Texto)
                    continue;
                painter.setFont(fuenteEnPuntos(i.fuente, pdf));
                painter.drawText(i.rect, int(i.alineacion), i.texto);
            }
        }
        // Ending the painter completes the PDF in the buffer. Before this call, bytes holds an
        // unfinished document.
        painter.end();
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_PdfDirecto)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

// The grid: 10 000 employees with the columns of an employee screen.
struct GridEmpleados
{
    // The order of the members matters: the model is built from ds, and the view, declared last,
    // is destroyed before the model it shows. setModel does not take ownership.
    std::unique_ptr<ClientDataSet> ds = creaDatos(10000);
    DataSetTableModel modelo{ds.get()};
    QTableView vista;
    GridEmpleados() { vista.setModel(&modelo); }
};

// Created on first use, which must come after main has built the QApplication, since a QTableView
// cannot exist without one.
GridEmpleados &grid()
{
    static GridEmpleados g;
    return g;
}

void BM_ImprimeGrid(benchmark::State &state)
{
    GridEmpleados &g = grid();
    std::shared_ptr<ReportePreparado> visto;
    // The hook keeps the prepared report in visto instead of showing it, so nothing waits for a
    // user.
    ServiciosSalida::actuales().preview = [&](std::shared_ptr<ReportePreparado> r, const QString &, bool) {
        visto = r;
    };
    for (auto _ : state) {
        imprimirGrid(g.vista, g.ds.get(), QStringLiteral("Empleados"), {});
        benchmark::DoNotOptimize(visto);
        // The preview is closed before the next print, as the reference frees its pages.
        visto.reset();
    }
    // The hook refers to the local visto, so it must be cleared before the function returns or a
    // later preview would write through a dangling reference.
    ServiciosSalida::actuales().preview = {};
}
BENCHMARK(BM_ImprimeGrid)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);

void BM_PreparaDeCampos(benchmark::State &state)
{
    GridEmpleados &g = grid();
    // The field list is read from the grid before timing, which leaves that step out of the
    // reference. items owns the fields and must live as long as the loop uses campos.
    const auto items = camposDeGrid(g.vista);
    QList<CampoOpciones *> campos;
    for (const auto &c : items)
        campos << c.get();
    for (auto _ : state) {
        ReporteListado listado{DatosImpresion{}};
        listado.initGrid({}, {}, QStringLiteral("Pantalla: Empleados"), TipoEstado::stNinguno,
                         TipoEstado::stNinguno, {});
        ReporteListado::Opciones o;
        o.esPreview = true;
        ReportePreparado r =
            listado.generaListado(QStringLiteral("Pantalla: Empleados"), o, *g.ds, campos, {});
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_PreparaDeCampos)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);

} // namespace

int main(int argc, char **argv)
{
    // Qt chooses its platform plugin while constructing QApplication, so this has to come first.
    // The offscreen plugin needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Answers every global with the same company name, whatever number is asked for.
    EstadoFuncionesReporte::programa().global = [](int) {
        return ValorExpr::deTexto(QStringLiteral("Compañía Demo"));
    };
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    cardo::BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Names carry the iteration and repetition suffixes: found by their start.
    const auto tiempo = [&](const char *nombre) {
        for (const auto &[clave, segundos] : reporter.times) {
            // rfind from position 0 tests just the start of the key, and the first match wins, so
            // no benchmark's name should be the beginning of another's. A name that is not found
            // gives 0.
            if (clave.rfind(nombre, 0) == 0)
                return segundos;
        }
        return 0.0;
    };
    // Prints nothing when the reference has no time, which avoids dividing by zero. With 3.0 s
    // against 1.2 s it prints 2.50. The goal is printed for the reader and does not affect the
    // exit code.
    const auto ratio = [&](const char *a, const char *b, const char *texto, double meta) {
        if (tiempo(b) > 0)
            std::printf("ratio %s: %.2f (goal under %.1f)\n", texto, tiempo(a) / tiempo(b), meta);
    };
    // These names repeat the benchmark functions as text, so renaming a function means changing
    // them here as well.
    ratio("BM_PreparaPaginas", "BM_FormateaConMascara", "page preparation / formatting loop", 5);
    if (tiempo("BM_FormateaConMascara") > 0)
        std::printf("ratio first page / formatting loop: %.3f (goal under 0.5)\n",
                    g_primeraPagina / tiempo("BM_FormateaConMascara"));
    ratio("BM_ExportaPdf", "BM_PdfDirecto", "PDF export / direct QPdfWriter", 1.5);
    ratio("BM_ImprimeGrid", "BM_PreparaDeCampos", "grid printing / preparation from fields", 1.2);
    benchmark::Shutdown();
    return 0;
}
