// The outputs of a listing's rows: the text report writer on 1 000 000 rows against a plain
// buffered writer of the same formatted values, and 100 000 x 20 cells written into a
// template's sheet against libxlsxwriter in constant-memory mode writing them to a new
// workbook. Prints the ratios. Budget on 2 cores: the text report of 1 000 000 rows is written in
// under 3 s, the template's sheet of 100 000 x 20 cells in under 4 s.
#include "bench/bench_ratio_reporter.h"
#include "foundation/client_data_set.h"
#include "foundation/code_page.h"
#include "foundation/field.h"
#include "reportes/campo_master.h"
#include "reportes/datos_impresion.h"
#include "reportes/motor/excel_appender.h"
#include "reportes/reporte_ascii.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <cstdio>
#include <memory>
#include <random>

namespace {

using namespace cardo;

// Every name holds a comma and at least one accented letter or ñ, so the rows carry separators
// inside values and text that is not plain ASCII.
const char *const kNombres[] = {"Núñez Peña, María",     "Núñez Peña, José",   "Ávila Ruiz, Íñigo",
                                "Ávila Ruiz, Ana Lucía", "Peña Gómez, Héctor", "Ortiz Lara, Begoña"};

// The directory is made on the first call and removed with its contents when the static is
// destroyed at exit. Every file that the benchmarks write goes into it.
QTemporaryDir &carpeta()
{
    static QTemporaryDir dir;
    return dir;
}

// Employees: department code, name, salary, entry date, days.
struct Listado final
{
    ClientDataSet ds;
    // Owns the column objects, while lista holds plain pointers to the same ones. Each object is
    // on the heap, so those pointers stay valid when this vector grows.
    std::vector<std::unique_ptr<CampoListado>> campos;
    QList<CampoOpciones *> lista;

    explicit Listado(int renglones)
    {
        ds.addFieldDef({QStringLiteral("COLUMNA0"), FieldType::String, 6});
        ds.addFieldDef({QStringLiteral("COLUMNA1"), FieldType::String, 40});
        ds.addFieldDef({QStringLiteral("COLUMNA2"), FieldType::Float});
        ds.addFieldDef({QStringLiteral("COLUMNA3"), FieldType::Date});
        ds.addFieldDef({QStringLiteral("COLUMNA4"), FieldType::Integer});
        ds.createDataSet();
        // A fixed seed gives the same rows on every run, so times can be compared between runs.
        std::mt19937 random(56);
        for (int r = 0; r < renglones; ++r) {
            ds.append();
            // Runs of 500 rows share a code, and the 40 codes repeat after 20 000 rows: row 499
            // gives D00, row 500 gives D01, row 19 999 gives D39 and row 20 000 gives D00 again.
            ds.fieldAt(0).setAsString(QStringLiteral("D%1").arg(r / 500 % 40, 2, 10, QLatin1Char('0')));
            ds.fieldAt(1).setAsString(QString::fromUtf8(kNombres[random() % 6]));
            // Amounts run from 0.00 to 99999.99, with two decimals.
            ds.fieldAt(2).setAsFloat(double(random() % 10000000) / 100.0);
            // Adds 0 to 2999 days, so the dates run from 2015-01-01 to 2023-03-19.
            ds.fieldAt(3).setAsDateTime(DateTime::fromQDate(QDate(2015, 1, 1).addDays(int(random() % 3000))));
            ds.fieldAt(4).setAsInteger(int(random() % 365));
            ds.post();
        }
        // tipos and anchos are read by the same index as the fields defined above, so a new column
        // needs an entry in both, in the same position, and a higher loop limit.
        const TipoGlobal tipos[] = {TipoGlobal::tgTexto, TipoGlobal::tgTexto, TipoGlobal::tgFloat,
                                    TipoGlobal::tgFecha, TipoGlobal::tgNumero};
        const int anchos[] = {4, 30, 12, 10, 4};
        for (int c = 0; c < 5; ++c) {
            auto campo = std::make_unique<CampoListado>();
            campo->formula = QStringLiteral("X");
            campo->titulo = QStringLiteral("Columna %1").arg(c);
            campo->posAgente = c;
            campo->tipoImp = tipos[c];
            campo->ancho = anchos[c];
            campo->mascara = c == 3 ? QStringLiteral("dd/mm/yyyy") : QString();
            // The plain pointer has to be taken before the move below, which leaves campo null.
            lista << campo.get();
            campos.push_back(std::move(campo));
        }
    }
};

// The million rows are built on the first call only. Both text benchmarks call this before their
// timed loop, so the building is not measured, and they share one data set together with its
// cursor.
Listado &listado()
{
    static Listado l(1000000);
    return l;
}

void BM_ReporteAsciiCsv(benchmark::State &state)
{
    Listado &l = listado();
    DatosImpresion datos;
    datos.tipo = TipoFormato::tfCSV;
    datos.separador = QStringLiteral(",");
    datos.exportacion = carpeta().filePath(QStringLiteral("LISTADO.CSV"));
    ReporteAscii reporte;
    for (auto _ : state) {
        benchmark::DoNotOptimize(reporte.generaAscii(l.ds, datos, l.lista, {}, false, false));
    }
}
BENCHMARK(BM_ReporteAsciiCsv)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same formatted values joined by commas, encoded and written through a 64 KiB buffer.
void BM_EscritorPlano(benchmark::State &state)
{
    Listado &l = listado();
    for (auto _ : state) {
        QFile f(carpeta().filePath(QStringLiteral("PLANO.CSV")));
        f.open(QIODevice::WriteOnly);
        QByteArray buffer;
        buffer.reserve(1 << 17);
        QString linea;
        // first() rewinds the shared data set, as an earlier pass may have left its cursor
        // elsewhere.
        for (l.ds.first(); !l.ds.eof(); l.ds.next()) {
            linea.clear();
            for (int c = 0; c < l.lista.size(); ++c) {
                if (c > 0) {
                    linea += QLatin1Char(',');
                }
                linea += l.lista.at(c)->asTextoTotal(l.ds, false);
            }
            linea += QStringLiteral("\r\n");
            // Encoding comes before the size check, so the limit counts Windows-1252 bytes, where
            // ñ takes one, and not QString characters.
            buffer += encodeCodePage(linea, CodePage::Windows1252);
            // The check follows a complete line, so the buffer passes 65 536 bytes by at most one
            // line and each write ends at a line end.
            if (buffer.size() > (1 << 16)) {
                f.write(buffer);
                buffer.clear();
            }
        }
        // Writes the lines left since the last flush; without it the end of the file would be
        // lost.
        f.write(buffer);
        f.close();
    }
}
BENCHMARK(BM_EscritorPlano)->Unit(benchmark::kMillisecond)->Iterations(1);

constexpr int kCeldasRenglones = 100000;
constexpr int kCeldasColumnas = 20;

ClientDataSet &celdas()
{
    static ClientDataSet ds;
    // The static outlives the call, so the fields and rows are added only while the set is not yet
    // active. Later calls return the same filled set.
    if (!ds.isActive()) {
        for (int c = 0; c < kCeldasColumnas; ++c) {
            // Even columns are text of size 40 and odd ones are numbers. The filling loop below
            // and the libxlsxwriter benchmark choose by the same parity, so the three have to
            // change together.
            ds.addFieldDef({QStringLiteral("C%1").arg(c), c % 2 == 0 ? FieldType::String : FieldType::Float,
                            c % 2 == 0 ? 40 : 0});
        }
        ds.createDataSet();
        std::mt19937 random(56);
        for (int r = 0; r < kCeldasRenglones; ++r) {
            ds.append();
            for (int c = 0; c < kCeldasColumnas; ++c) {
                if (c % 2 == 0) {
                    ds.fieldAt(c).setAsString(QString::fromUtf8(kNombres[random() % 6]));
                } else {
                    ds.fieldAt(c).setAsFloat(double(random() % 10000000) / 100.0);
                }
            }
            ds.post();
        }
    }
    return ds;
}

// A workbook with a "Datos" sheet to fill and a "Resumen" sheet.
QString plantilla()
{
    const QString archivo = carpeta().filePath(QStringLiteral("PLANTILLA.xlsx"));
    // A template already made in this run is reused.
    if (QFile::exists(archivo)) {
        return archivo;
    }
    lxw_workbook *wb = workbook_new(QFile::encodeName(archivo).constData());
    // "Resumen" is added first, so the sheet to be filled is not the first of the workbook.
    lxw_worksheet *resumen = workbook_add_worksheet(wb, "Resumen");
    lxw_worksheet *datos = workbook_add_worksheet(wb, "Datos");
    worksheet_write_formula(resumen, 0, 0, "=SUM(Datos!B:B)", nullptr);
    worksheet_write_string(datos, 0, 0, "Viejo", nullptr);
    // Closing writes the file and frees wb, so the template can be opened only after this.
    workbook_close(wb);
    return archivo;
}

void BM_ExcelEnPlantilla(benchmark::State &state)
{
    ClientDataSet &ds = celdas();
    QStringList titulos;
    for (int c = 0; c < kCeldasColumnas; ++c) {
        titulos << QStringLiteral("Columna %1").arg(c);
    }
    // The titles and the template are ready before the loop, so only opening, filling and
    // finishing the workbook are timed.
    const QString libro = plantilla();
    for (auto _ : state) {
        ExcelAppender excel;
        excel.setDestino(carpeta().filePath(QStringLiteral("LLENO.xlsx")));
        excel.abreArchivoBase(libro);
        benchmark::DoNotOptimize(excel.vaciaDSWorkSheet(ds, QStringLiteral("Datos"), 1, 1, titulos));
        benchmark::DoNotOptimize(excel.showExcelApp());
    }
}
BENCHMARK(BM_ExcelEnPlantilla)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_XlsxWriterConstante(benchmark::State &state)
{
    ClientDataSet &ds = celdas();
    for (auto _ : state) {
        lxw_workbook_options opciones = {};
        // In this mode a row is flushed once a later one is started, so cells have to be written
        // in row order, as the loops below do.
        opciones.constant_memory = LXW_TRUE;
        lxw_workbook *wb = workbook_new_opt(
            QFile::encodeName(carpeta().filePath(QStringLiteral("NUEVO.xlsx"))).constData(), &opciones);
        lxw_worksheet *hoja = workbook_add_worksheet(wb, "Datos");
        for (int c = 0; c < kCeldasColumnas; ++c) {
            worksheet_write_string(hoja, 0, lxw_col_t(c),
                                   QStringLiteral("Columna %1").arg(c).toUtf8().constData(), nullptr);
        }
        // Row 0 holds the titles, so the data fills rows 1 to 100 000, counted from zero.
        int r = 1;
        for (ds.first(); !ds.eof(); ds.next(), ++r) {
            for (int c = 0; c < kCeldasColumnas; ++c) {
                const Field &f = ds.fieldAt(c);
                if (c % 2 == 0) {
                    worksheet_write_string(hoja, lxw_row_t(r), lxw_col_t(c),
                                           f.asString().toUtf8().constData(), nullptr);
                } else {
                    worksheet_write_number(hoja, lxw_row_t(r), lxw_col_t(c), f.asFloat(), nullptr);
                }
            }
        }
        // Closing assembles the xlsx package, a real part of the cost, so it stays inside the
        // timed loop.
        benchmark::DoNotOptimize(workbook_close(wb));
    }
}
BENCHMARK(BM_XlsxWriterConstante)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Initialize has already removed the flags it knows from argv; whatever is left stops the run
    // with exit code 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    cardo::BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Compares only the start of the name, because the reported names carry a suffix such as
    // "/iterations:1". Gives 0.0 when no benchmark matches, for example when a filter left it out.
    const auto tiempo = [&](const char *nombre) {
        for (const auto &par : reporter.times) {
            if (par.first.rfind(nombre, 0) == 0)
                return par.second;
        }
        return 0.0;
    };
    const auto ratio = [&](const char *a, const char *b, const char *texto, double meta) {
        // Without a time for the reference nothing is printed, which also avoids a division by
        // zero. With 1.2 s against 0.8 s the line shows 1.50.
        if (tiempo(b) > 0)
            std::printf("ratio %s: %.2f (goal under %.1f)\n", texto, tiempo(a) / tiempo(b), meta);
    };
    ratio("BM_ReporteAsciiCsv", "BM_EscritorPlano", "text writer / plain buffered writer", 2);
    ratio("BM_ExcelEnPlantilla", "BM_XlsxWriterConstante", "template sheet / libxlsxwriter constant memory",
          2);
    benchmark::Shutdown();
    return 0;
}
