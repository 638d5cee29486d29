// The IMSS files on the workstation.
//
// SUA export: 50 000 insured workers and 500 000 movements (with disabilities and credits) written
// by the export into its five files, packets decoded included, against writing the same bytes from
// memory, line by line through a bare QSaveFile per file. The export's peak memory growth is
// printed next to the bytes it writes.
//
// IDSE acknowledgement: a 300-page PDF read by the reader (header and every movement line into the
// movements data set), against poppler's physical-layout text extraction alone of the same file.
//
// Totals pattern: a 4 000-character line of digits and blanks against each totals pattern of the
// reader, against an ordinary line of that length.
//
// Both sides of each figure run in the same program; the ratios print at the end, for the fastest
// repetition and for the median one.
#include "bench/bench_memoria.h"
#include "bench/bench_ratio_reporter.h"
#include "foundation/client_data_set.h"
#include "foundation/date_time.h"
#include "foundation/field.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/vela_params.h"
#include "imss/archivo_idse.h"
#include "imss/tests/pdf_idse_prueba.h"
#include "process/exporta_sua.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QList>
#include <QSaveFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-global.h>
#include <poppler/cpp/poppler-page.h>

#include <cstdio>
#include <malloc.h>
#include <iterator>
#include <memory>
#include <vector>

namespace {

// The sizes fit together: 500 000 movements over 50 000 workers give each worker ten, and the
// packets below pick their workers modulo or within this count, so every movement, disability and
// credit belongs to a worker that exists. A change to one size should keep that true.
constexpr int kImbTrabajadores = 50000;
constexpr int kImbMovimientos = 500000;
constexpr int kImbIncapacidades = 20000;
constexpr int kImbCreditos = 10000;
constexpr int kImbPaginas = 300;
// Movement lines on a full page. The first page takes ten fewer because the header and the totals
// share it, so the document holds 50 + 299 * 60 = 17 990 movements.
constexpr int kImbLineasPagina = 60;
constexpr int kImbLargoLinea = 4000;

// Surnames and names with accents and shared prefixes, as a company's payroll has them.
const char *const kImbApellidos[] = {"PÉREZ",    "PEREA",     "PEÑA",     "MUÑOZ",     "MUÑIZ",
                                     "GARCÍA",   "GARZA",     "MARTÍNEZ", "MARTÍN",    "NÚÑEZ",
                                     "GONZÁLEZ", "GÓMEZ",     "LÓPEZ",    "LOZANO",    "SÁNCHEZ",
                                     "SANDOVAL", "RODRÍGUEZ", "RODRIGO",  "HERNÁNDEZ", "HERRERA"};
const char *const kImbNombres[] = {"JOSÉ",   "JOSEFA", "JOSÉ LUIS",  "MARÍA",  "MARÍA JOSÉ",
                                   "MARIO",  "ANA",    "ANÍBAL",     "JULIÁN", "JULIO",
                                   "RAÚL",   "RAQUEL", "IVÁN",       "IVONNE", "ÁNGEL",
                                   "ÁNGELA", "SOFÍA",  "SOFÍA INÉS", "ROCÍO",  "ROSALÍA"};
const char *const kImbLugares[] = {"CIUDAD DE MÉXICO", "NUEVO LEÓN", "JALISCO",        "MICHOACÁN",
                                   "QUERÉTARO",        "YUCATÁN",    "SAN LUIS POTOSÍ"};
const char *const kImbOcupaciones[] = {"OPERADOR", "OPERADORA",  "AUXILIAR",  "AUX. ALMACÉN",
                                       "TÉCNICO",  "SUPERVISOR", "CAPTURISTA"};
// 07 and 08 stand twice in the list, so four movements in seven carry an amount. The movements
// packet below decides from this code which of the days, amount and text columns are filled.
const char *const kImbTiposMov[] = {"02", "07", "08", "11", "12", "07", "08"};
const QString kImbRegistro = QStringLiteral("Y5410012101");

// Picks entry i modulo the list's length, which the template deduces, so any non-negative i is in
// range and a list can grow without touching its callers. The text is decoded as UTF-8 because of
// the accents.
template <std::size_t N> QString imbDe(const char *const (&lista)[N], int i)
{
    return QString::fromUtf8(lista[std::size_t(i) % N]);
}

// One directory for the whole run, created on the first call and removed with its contents when
// the static is destroyed at exit. The exported files, their reference copies and the PDF all go
// here.
QTemporaryDir &imbDir()
{
    static QTemporaryDir dir;
    return dir;
}

// Numbers 7919 apart from a fixed start: i = 1 gives 12345686820. The modulo binds before the
// addition, so the largest possible value is 12345678901 + 87654320999 = 99999999900 and the text
// never passes eleven digits. The 64-bit arithmetic is needed because these values do not fit an
// int.
QString imbNss(int i)
{
    return QStringLiteral("%1").arg(qint64(12345678901) + qint64(i) * 7919 % 87654321000LL, 11, 10,
                                    QLatin1Char('0'));
}

QString imbRfc(int i)
{
    // The letters of the surname without their accents, as the tax number writes them.
    QString letras = imbDe(kImbApellidos, i).left(2).normalized(QString::NormalizationForm_D);
    // Decomposition has split an accented letter into its base letter and a combining mark, so
    // dropping the marks leaves the plain letter: "PÉ" becomes "PE". Row 0 then gives
    // "PEGJ600101A00", thirteen characters.
    letras.removeIf([](QChar c) { return c.category() == QChar::Mark_NonSpacing; });
    return letras +
           QStringLiteral("GJ%1%2%3")
               .arg(60 + i % 40, 2, 10, QLatin1Char('0'))
               .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
               .arg(1 + i % 28, 2, 10, QLatin1Char('0')) +
           QStringLiteral("A%1").arg(i % 100, 2, 10, QLatin1Char('0'));
}

cardo::DateTime imbFecha(int year, int i)
{
    // The day stops at 28, so the date exists in every month, February included.
    return cardo::DateTime::encodeDate(year, 1 + i % 12, 1 + i % 28);
}

// One column of a packet. Its position in the list is also its index in the vector that the
// row-filling function receives.
struct ImbCampo
{
    const char *nombre;
    cardo::FieldType tipo;
};

// A packet of those fields, each row filled by llena through the fields in their order.
template <typename Llena>
cardo::OleVariant imbPaquete(const std::vector<ImbCampo> &campos, int filas, Llena llena)
{
    cardo::ClientDataSet ds;
    for (const ImbCampo &c : campos) {
        // Text columns all get a width of 60, which holds the longest joined name the lists can
        // give (30 characters); the other types take no size.
        ds.addFieldDef({QString::fromLatin1(c.nombre), c.tipo, c.tipo == cardo::FieldType::String ? 60 : 0});
    }
    ds.createDataSet();
    // The fields are looked up by name once, after the data set exists, and then reached by index.
    // A lookup per value would be repeated millions of times for the movements.
    std::vector<cardo::Field *> f;
    for (const ImbCampo &c : campos) {
        f.push_back(&ds.field(QString::fromLatin1(c.nombre)));
    }
    for (int i = 0; i < filas; ++i) {
        ds.append();
        llena(f, i);
        ds.post();
    }
    // Merged before the packet is taken, so that the rows travel as settled data and not as a log
    // of insertions.
    ds.mergeChangeLog();
    return cardo::OleVariant::fromByteArray(ds.data());
}

cardo::OleVariant imbEmpleados()
{
    using cardo::FieldType;
    // The numbers in f[...] follow the order of this list, so a column inserted in the middle
    // shifts every index after it in the function below.
    return imbPaquete(
        {{"SUA_E_PAT", FieldType::String},   {"SUA_E_SS", FieldType::String},
         {"SUA_E_RFC", FieldType::String},   {"SUA_E_CUR", FieldType::String},
         {"SUA_E_NOMB", FieldType::String},  {"SUA_E_MODP", FieldType::Integer},
         {"SUA_E_JORN", FieldType::Integer}, {"SUA_E_INGR", FieldType::Date},
         {"SUA_E_WAGE", FieldType::Float},   {"SUA_E_ID", FieldType::String},
         {"SUA_E_CRED", FieldType::String},  {"SUA_E_FE_P", FieldType::Date},
         {"SUA_E_TIPO", FieldType::Integer}, {"SUA_E_LOAN", FieldType::Float},
         {"SUA_E_CODP", FieldType::String},  {"SUA_E_FE_N", FieldType::Date},
         {"SUA_E_LNAC", FieldType::String},  {"SUA_E_CNAC", FieldType::String},
         {"SUA_E_CLIN", FieldType::String},  {"SUA_E_OCUP", FieldType::String},
         {"SUA_E_SEXO", FieldType::String},  {"SUA_E_T_SA", FieldType::Integer},
         {"SUA_E_HORA", FieldType::String}},
        kImbTrabajadores, [](const std::vector<cardo::Field *> &f, int i) {
            // Every fifth worker has a credit, 10 000 in all. These are the same workers that the
            // credits packet reaches with its i * 5, so the two packets agree on who has one.
            const bool credito = i % 5 == 0;
            const QString rfc = imbRfc(i);
            f[0]->setAsString(kImbRegistro);
            f[1]->setAsString(imbNss(i));
            f[2]->setAsString(rfc);
            // Ten characters of the tax number, seven fixed ones and a digit make eighteen. The
            // parity of i picks the fixed part here and the value of SUA_E_SEXO further down, so
            // both tests must change together.
            f[3]->setAsString(rfc.left(10) + (i % 2 ? QStringLiteral("HDFRRN0") : QStringLiteral("MJCLPS0")) +
                              QString::number(i % 10));
            // The two surnames and the name are joined by '$'. The divisors make the three parts
            // advance at different paces, so that combinations vary: i = 45 gives
            // "GARCÍA$PEÑA$ANA".
            f[4]->setAsString(imbDe(kImbApellidos, i) + QLatin1Char('$') + imbDe(kImbApellidos, i / 20) +
                              QLatin1Char('$') + imbDe(kImbNombres, i / 7));
            f[5]->setAsInteger(1);
            f[6]->setAsInteger(i % 7 == 0 ? 6 : 0);
            f[7]->setAsDateTime(imbFecha(2010 + i % 16, i));
            // Amounts from 279.25 to 2778.25, always with cents, spread by the factor 37 so that
            // neighbouring rows differ.
            f[8]->setAsFloat(278.80 + (i * 37) % 2500 + 0.45);
            f[9]->setAsString(QStringLiteral("E%1").arg(i, 5, 10, QLatin1Char('0')));
            if (credito) {
                // The sum stays within a 32-bit int for the row counts used here and has ten
                // digits without padding.
                f[10]->setAsString(QStringLiteral("%1").arg(1400000000 + i, 10, 10, QLatin1Char('0')));
                f[11]->setAsDateTime(imbFecha(2018 + i % 8, i));
                f[12]->setAsInteger(1 + i % 3);
                // The value follows the type of the line above: i % 3 == 1 is type 2 and gets
                // 1234.5, while types 1 and 3 get a small figure starting at 25. The credits
                // packet uses the same rule.
                f[13]->setAsFloat(i % 3 == 1 ? 1234.5 : 25.0 + i % 10);
            } else {
                // Without a credit only the amount is written, as zero; the number, date and type
                // columns are left unset.
                f[13]->setAsFloat(0.0);
            }
            f[14]->setAsString(QStringLiteral("%1").arg(1000 + i % 9000, 5, 10, QLatin1Char('0')));
            f[15]->setAsDateTime(imbFecha(1960 + i % 45, i / 3));
            f[16]->setAsString(imbDe(kImbLugares, i));
            f[17]->setAsString(QStringLiteral("%1").arg(1 + i % 32, 2, 10, QLatin1Char('0')));
            f[18]->setAsString(QStringLiteral("%1").arg(1 + i % 90, 3, 10, QLatin1Char('0')));
            f[19]->setAsString(imbDe(kImbOcupaciones, i));
            f[20]->setAsString(i % 2 ? QStringLiteral("M") : QStringLiteral("F"));
            f[21]->setAsInteger(i % 3);
            f[22]->setAsString(QStringLiteral("N"));
        });
}

cardo::OleVariant imbMovimientos()
{
    using cardo::FieldType;
    return imbPaquete(
        {{"SUA_M_PAT", FieldType::String},
         {"SUA_M_SS", FieldType::String},
         {"SUA_M_TIPO", FieldType::String},
         {"SUA_M_DATE", FieldType::Date},
         {"SUA_M_INCA", FieldType::String},
         {"SUA_M_DIAS", FieldType::Float},
         {"SUA_M_MONT", FieldType::Float}},
        kImbMovimientos, [](const std::vector<cardo::Field *> &f, int i) {
            const QString tipo = imbDe(kImbTiposMov, i);
            f[0]->setAsString(kImbRegistro);
            // The rows go round all the workers before returning to the first, so a worker's ten
            // movements lie 50 000 rows apart and are not grouped. As 50 000 % 7 is 6, each return
            // meets a different type: worker 0 gets 02, then 08, then 07.
            f[1]->setAsString(imbNss(i % kImbTrabajadores));
            f[2]->setAsString(tipo);
            // 50 000 is a multiple of 10, so all the movements of a worker fall in one year; i / 7
            // is what moves the month and the day.
            f[3]->setAsDateTime(imbFecha(2016 + i % 10, i / 7));
            // Only type 12 carries this text, "RT000004" for row 4; the others get an empty
            // string. The modulo keeps the number to six digits if the row count grows.
            f[4]->setAsString(tipo == QLatin1String("12")
                                  ? QStringLiteral("RT%1").arg(i % 1000000, 6, 10, QLatin1Char('0'))
                                  : QString());
            f[5]->setAsFloat(tipo == QLatin1String("11") || tipo == QLatin1String("12") ? 1 + i % 28 : 0.0);
            f[6]->setAsFloat(tipo == QLatin1String("07") || tipo == QLatin1String("08")
                                 ? 278.80 + (i * 37) % 2500 + 0.45
                                 : 0.0);
        });
}

cardo::OleVariant imbIncapacidades()
{
    using cardo::FieldType;
    return imbPaquete({{"SUA_I_PAT", FieldType::String},
                       {"SUA_I_SS", FieldType::String},
                       {"SUA_I_TIPO", FieldType::Integer},
                       {"SUA_I_FINI", FieldType::Date},
                       {"SUA_I_FOLIO", FieldType::String},
                       {"SUA_I_DIAS", FieldType::Integer},
                       {"SUA_I_INCA", FieldType::Float},
                       {"SUA_I_RAMA", FieldType::Integer},
                       {"SUA_I_RSGO", FieldType::Integer},
                       {"SUA_I_SCLA", FieldType::Integer},
                       {"SUA_I_CTIN", FieldType::Integer},
                       {"SUA_I_FFIN", FieldType::Date}},
                      kImbIncapacidades, [](const std::vector<cardo::Field *> &f, int i) {
                          const cardo::DateTime inicio = imbFecha(2016 + i % 10, i);
                          f[0]->setAsString(kImbRegistro);
                          // 3 shares no factor with 50 000, so the 20 000 rows fall on different
                          // workers even after wrapping: row 16 667 gives 50 001 % 50 000, worker
                          // 1.
                          f[1]->setAsString(imbNss(i * 3 % kImbTrabajadores));
                          f[2]->setAsInteger(2);
                          f[3]->setAsDateTime(inicio);
                          f[4]->setAsString(QStringLiteral("AB%1").arg(i, 6, 10, QLatin1Char('0')));
                          f[5]->setAsInteger(1 + i % 28);
                          f[6]->setAsFloat(i % 4 == 0 ? 25.0 + i % 50 : 0.0);
                          f[7]->setAsInteger(1 + i % 4);
                          f[8]->setAsInteger(i % 3);
                          f[9]->setAsInteger(0);
                          f[10]->setAsInteger(i % 2);
                          // The last day counts as part of the disability, so the end lies one day
                          // less than SUA_I_DIAS after the start: i = 27 gives 28 days and an end
                          // 27 days later.
                          f[11]->setAsDateTime(inicio + double(i % 28));
                      });
}

cardo::OleVariant imbCreditos()
{
    using cardo::FieldType;
    return imbPaquete({{"SUA_F_PAT", FieldType::String},
                       {"SUA_F_SS", FieldType::String},
                       {"SUA_F_CRED", FieldType::String},
                       {"SUA_F_TMOV", FieldType::String},
                       {"SUA_F_FMOV", FieldType::Date},
                       {"SUA_F_TDES", FieldType::Integer},
                       {"SUA_F_VDES", FieldType::Float},
                       {"SUA_F_DISM", FieldType::String}},
                      kImbCreditos, [](const std::vector<cardo::Field *> &f, int i) {
                          f[0]->setAsString(kImbRegistro);
                          // 10 000 rows in steps of five reach worker 49 995 at most, so nothing
                          // wraps and each worker with a credit gets one row.
                          f[1]->setAsString(imbNss(i * 5 % kImbTrabajadores));
                          f[2]->setAsString(
                              QStringLiteral("%1").arg(1400000000 + i, 10, 10, QLatin1Char('0')));
                          f[3]->setAsString(i % 3 ? QStringLiteral("15") : QStringLiteral("17"));
                          f[4]->setAsDateTime(imbFecha(2018 + i % 8, i));
                          f[5]->setAsInteger(1 + i % 3);
                          f[6]->setAsFloat(i % 3 == 1 ? 1234.5 : 25.0 + i % 10);
                          f[7]->setAsString(i % 2 ? QStringLiteral("S") : QStringLiteral("N"));
                      });
}

// The position of each name matters: the parameters below take them by index. The preparation
// reads all five back and fails if one cannot be opened.
const char *const kImbArchivos[] = {"Aseg.txt", "Afil.txt", "Movtos.txt", "Inca.txt", "Cred.txt"};

// The run's parameters and the four packets, as the server sends them: everything sent, the
// workers deleted in SUA (so the whole history goes), no deletion through the database.
const cardo::OleVariant &imbCargo()
{
    // Built on the first call and reused by every export. The preparation makes that first call,
    // so the time and memory spent on building the packets stay out of the figures.
    static const cardo::OleVariant cargo = [] {
        const QDir dir(imbDir().path());
        cardo::VelaParams p;
        p.addString(QStringLiteral("NumeroRegistro"), kImbRegistro);
        p.addBoolean(QStringLiteral("EnviarEmpleados"), true);
        p.addString(QStringLiteral("ArchivoEmpleados"), dir.filePath(QLatin1String(kImbArchivos[0])));
        p.addString(QStringLiteral("ArchivoDatosAfiliatorios"), dir.filePath(QLatin1String(kImbArchivos[1])));
        p.addString(QStringLiteral("ArchivoMovimientos"), dir.filePath(QLatin1String(kImbArchivos[2])));
        p.addString(QStringLiteral("ArchivoIncapacidad"), dir.filePath(QLatin1String(kImbArchivos[3])));
        p.addString(QStringLiteral("ArchivoInfonavit"), dir.filePath(QLatin1String(kImbArchivos[4])));
        p.addBoolean(QStringLiteral("BorrarEmpleados"), true);
        p.addBoolean(QStringLiteral("EnviarMovimientos"), true);
        p.addInteger(QStringLiteral("BorrarMovimientos"), 0);
        p.addInteger(QStringLiteral("Year"), 2026);
        p.addInteger(QStringLiteral("Mes"), 3);
        p.addInteger(QStringLiteral("VersionSUA"), 0);
        p.addBoolean(QStringLiteral("EsBimestral"), true);
        p.addBoolean(QStringLiteral("IncluirLicencia140"), true);
        // The bounds are inclusive, 0 to 4, which makes five elements: the parameters and four
        // packets.
        cardo::OleVariant arreglo = cardo::OleVariant::createArray(0, 4);
        arreglo.setAt(0, p.varValues());
        arreglo.setAt(1, imbEmpleados());
        arreglo.setAt(2, imbMovimientos());
        // The credits go before the disabilities here, although their file names stand in the
        // opposite order in the list above.
        arreglo.setAt(3, imbCreditos());
        arreglo.setAt(4, imbIncapacidades());
        return arreglo;
    }();
    return cargo;
}

// What the preparation learns from its exports, kept for the reference benchmark and for the
// closing printout.
struct ImbSua
{
    QString resultado;
    // Each file's lines as the export left them, CR LF included.
    std::vector<std::pair<QString, QList<QByteArray>>> archivos;
    qint64 bytes = 0;
    qint64 bytesPaquetes = 0;
    // Stays negative until it is measured, and main prints the figure only when it is zero or
    // more.
    long picoKb = -1;
};

ImbSua &imbSua()
{
    static ImbSua sua;
    return sua;
}

// Each call starts with a new exporter and an empty data set, so no state passes between
// repetitions except the files, which are written again under the same names.
QString imbExporta()
{
    cardo::ClientDataSet cds;
    cardo::ExportaSua sua(QStringLiteral("/sua/"));
    return sua.termina(imbCargo(), cds);
}

void imbSuaExporta(benchmark::State &state)
{
    for (auto _ : state) {
        const QString resultado = imbExporta();
        benchmark::DoNotOptimize(resultado.size());
    }
    // Both sides report the same byte count, taken from the files of the first export, so their
    // throughputs compare directly. It is filled in before any benchmark runs.
    state.SetBytesProcessed(state.iterations() * imbSua().bytes);
}
// main finds the timings by this function's name. After a rename there the lookup would fail and
// the ratio would simply not be printed.
BENCHMARK(imbSuaExporta)->Unit(benchmark::kMillisecond);

void imbSuaBytes(benchmark::State &state)
{
    const QDir dir(imbDir().path());
    for (auto _ : state) {
        for (const auto &[nombre, lineas] : imbSua().archivos) {
            // The prefix keeps these copies apart from the exported files in the same directory.
            QSaveFile salida(dir.filePath(QStringLiteral("Ref_") + nombre));
            salida.open(QIODevice::WriteOnly);
            for (const QByteArray &linea : lineas) {
                salida.write(linea);
            }
            // QSaveFile writes to a temporary file and puts it under the final name only here;
            // without the commit the data would be discarded.
            salida.commit();
        }
    }
    state.SetBytesProcessed(state.iterations() * imbSua().bytes);
}
BENCHMARK(imbSuaBytes)->Unit(benchmark::kMillisecond);

// The IDSE acknowledgement of 300 pages in the last layout: its header, and movement lines of
// the five kinds on every page.
struct ImbIdse
{
    QString archivo;
    int movimientos = 0;
};

ImbIdse &imbIdse()
{
    static ImbIdse idse;
    return idse;
}

bool imbPreparaIdse()
{
    constexpr int kVersion = 5;
    const int tipos[] = {2, 7, 8, 2, 7};
    int n = 0;
    // n is captured by reference and runs on from page to page, so the lines keep varying through
    // the document and n ends as the total number of movements.
    auto lineas = [&](int cuantas) {
        QStringList movimientos;
        for (int i = 0; i < cuantas; ++i, ++n) {
            const QString nombre = imbDe(kImbApellidos, n) + QLatin1Char(' ') + imbDe(kImbApellidos, n / 20) +
                                   QLatin1Char(' ') + imbDe(kImbNombres, n / 7);
            const QString fecha = QStringLiteral("%1/%2/2021")
                                      .arg(1 + n % 28, 2, 10, QLatin1Char('0'))
                                      .arg(1 + n % 12, 2, 10, QLatin1Char('0'));
            movimientos.append(cardo::lineaMovimientoIdse(kVersion, tipos[n % int(std::size(tipos))],
                                                          imbNss(n), nombre, fecha));
        }
        return movimientos;
    };
    // The loop that follows counts from page 2, so this call must yield exactly one page. The page
    // count checked in the poppler benchmark would show it otherwise.
    std::vector<QStringList> paginas = cardo::paginasIdse(kVersion, lineas(kImbLineasPagina - 10));
    for (int pagina = 2; pagina <= kImbPaginas; ++pagina) {
        paginas.push_back(lineas(kImbLineasPagina));
    }
    // The totals of the movements the document really holds.
    for (QString &linea : paginas.front()) {
        // The totals stand on the first page, but the count is known only when the last one has
        // been made, so the line is replaced afterwards. A single argument fills both places of
        // %4.
        if (linea.startsWith(QLatin1String("Totales"))) {
            linea = QStringLiteral("Totales 0 0 0 0 %1 %2 %3 %4 0 0 0 %4")
                        .arg(n / 5)
                        .arg(n / 5)
                        .arg(n - 2 * (n / 5))
                        .arg(n);
        }
    }
    imbIdse().archivo = QDir(imbDir().path()).filePath(QStringLiteral("constancia.pdf"));
    imbIdse().movimientos = n;
    return cardo::escribePdfIdsePrueba(imbIdse().archivo, paginas);
}

// The columns are declared between init and createTempDataset, and the reader needs them in place
// before it starts writing its movements.
void creaMovimientosIdse(cardo::VelaClientDataSet &ds)
{
    ds.init();
    ds.addIntegerField(QStringLiteral("TIPO"));
    ds.addStringField(QStringLiteral("NSS"), 40);
    ds.addDateField(QStringLiteral("FECHA"));
    ds.addIntegerField(QStringLiteral("PAGINA"));
    ds.addBooleanField(QStringLiteral("VALIDO"));
    ds.addStringField(QStringLiteral("TEXTO"), 100);
    ds.createTempDataset();
}

void imbIdseLector(benchmark::State &state)
{
    for (auto _ : state) {
        // The data set and the reader are new in every iteration, so the record count checked at
        // the end belongs to this reading alone. Creating them is part of the measured time.
        cardo::VelaClientDataSet ds;
        creaMovimientosIdse(ds);
        cardo::ArchivoIDSE idse;
        // The version is compared too, since a document taken for another layout would make the
        // timing meaningless. It must match kVersion in the preparation.
        if (!idse.cargar(imbIdse().archivo) || idse.version() != 5) {
            state.SkipWithError("the acknowledgement is not read");
            break;
        }
        idse.setDataSetMovimientos(&ds);
        idse.iniciar();
        int leidos = 0;
        // Each call returns how many movements it read, and zero or less ends the loop.
        for (int n = idse.leerMovimiento(); n > 0; n = idse.leerMovimiento()) {
            leidos += n;
        }
        idse.terminar();
        // Two checks: the movements the reader says it read and the rows that reached the data
        // set. SkipWithError does not leave the loop by itself, hence the break.
        if (leidos != imbIdse().movimientos || ds.recordCount() != imbIdse().movimientos) {
            state.SkipWithError("the movements are not all read");
            break;
        }
    }
    state.counters["movimientos"] = imbIdse().movimientos;
}
BENCHMARK(imbIdseLector)->Unit(benchmark::kMillisecond);

void imbIdsePoppler(benchmark::State &state)
{
    for (auto _ : state) {
        // The document is opened again in each iteration because the reader's side also pays for
        // loading it. Poppler hands over ownership of documents and pages, so both are held in
        // unique pointers.
        const std::unique_ptr<poppler::document> documento(
            poppler::document::load_from_file(imbIdse().archivo.toStdString()));
        if (!documento || documento->pages() != kImbPaginas) {
            state.SkipWithError("poppler does not open the acknowledgement");
            break;
        }
        std::size_t bytes = 0;
        for (int i = 0; i < documento->pages(); ++i) {
            const std::unique_ptr<poppler::page> hoja(documento->create_page(i));
            bytes += hoja->text(hoja->page_rect(), poppler::page::physical_layout).to_utf8().size();
        }
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(imbIdsePoppler)->Unit(benchmark::kMillisecond);

// A line of digits and blanks that never holds twelve counts: runs of 10 to 12 digits, each one
// too long for a count, between runs of one to four blanks, so that the engine tries the counts
// from every digit and fails each time.
QString imbLineaDigitos()
{
    QString linea;
    for (int i = 0; linea.size() < kImbLargoLinea; ++i) {
        // The first turns give ten zeros and one blank, eleven ones and two blanks, twelve twos
        // and three blanks. The cut to length may shorten the last run, which adds one possible
        // count at most, far from twelve.
        linea += QString(10 + i % 3, QLatin1Char(char('0' + i % 10))) + QString(1 + i % 4, QLatin1Char(' '));
    }
    linea.truncate(kImbLargoLinea);
    return linea;
}

// An ordinary line of the document, movements one after another, of the same length.
QString imbLineaOrdinaria()
{
    QString linea;
    for (int i = 0; linea.size() < kImbLargoLinea; ++i) {
        linea += cardo::ArchivoIDSE::mayusculasAscii(cardo::lineaMovimientoIdse(
                     5, 7, imbNss(i), imbDe(kImbApellidos, i) + QLatin1Char(' ') + imbDe(kImbNombres, i),
                     QStringLiteral("15/03/2021"))) +
                 QLatin1Char(' ');
    }
    // Cut to the same length as the line of digits, so that the ratio shows the effect of the
    // content and not of the size.
    linea.truncate(kImbLargoLinea);
    return linea;
}

void imbTotales(benchmark::State &state)
{
    const bool conTexto = state.range(0) == 1;
    const QString linea = state.range(1) == 1 ? imbLineaDigitos() : imbLineaOrdinaria();
    // Made outside the loop, together with the line, so that only matching is timed.
    const QRegularExpression totales = cardo::ArchivoIDSE::patronTotales(conTexto);
    for (auto _ : state) {
        benchmark::DoNotOptimize(totales.match(linea).hasMatch());
    }
}
// range(0): 1 the pattern with text around the counts, 2 the bare one; range(1): 1 the line of
// digits, 2 the ordinary line.
BENCHMARK(imbTotales)->ArgNames({"patron", "linea"})->Args({1, 1})->Args({1, 2})->Args({2, 1})->Args({2, 2});

// Meant to run once, before the benchmarks, because the byte totals are accumulated with +=. The
// PDF is made last, after the memory measurement, so that it does not count in it.
bool imbPrepara()
{
    // The export once: its files give the reference its bytes.
    imbSua().resultado = imbExporta();
    const QDir dir(imbDir().path());
    for (const char *nombre : kImbArchivos) {
        QFile file(dir.filePath(QLatin1String(nombre)));
        if (!file.open(QIODevice::ReadOnly)) {
            return false;
        }
        QList<QByteArray> lineas;
        while (!file.atEnd()) {
            // readLine keeps the line ending, so the stored lines add up to the file's exact size.
            lineas.append(file.readLine());
            imbSua().bytes += lineas.last().size();
        }
        imbSua().archivos.emplace_back(QString::fromLatin1(nombre), std::move(lineas));
    }
    // Starts at 1 because element 0 holds the parameters and not a packet.
    for (int i = 1; i <= 4; ++i) {
        imbSua().bytesPaquetes += imbCargo().at(i).toByteArray().size();
    }
    // The peak that one export adds to the resident memory of before it, the heap the first export
    // freed given back first so that the export cannot hide in it.
    malloc_trim(0);
    // Read after the trim and before the peak is reset; the growth is the later peak less this
    // value. The packets and the stored lines are already resident, so they cancel out.
    const long antes = cardo::benchEstadoKb("VmRSS");
    cardo::benchReiniciaPico();
    imbExporta();
    imbSua().picoKb = cardo::benchEstadoKb("VmHWM") - antes;
    return imbPreparaIdse();
}

} // namespace

int main(int argc, char **argv)
{
    // Must be set before the application object, which picks its platform plugin when constructed.
    // With this one no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    // Runs after the arguments are accepted and before any timing, whichever benchmarks a filter
    // selects.
    if (!imbPrepara()) {
        std::fprintf(stderr, "the benchmark's files could not be made\n");
        return 1;
    }
    std::printf("SUA export: %s\n", qPrintable(imbSua().resultado.simplified()));
    cardo::BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Prints our time over the reference's, so 0.6 s against 0.3 s gives 2.00. If either side was
    // not run, as with a filter, or the reference is zero, it prints nothing. The goal is only
    // text and does not affect the exit code.
    const auto ratio = [&reporter](const char *nuestro, const char *referencia, const char *texto,
                                   const char *meta) {
        const auto a = reporter.times.find(nuestro);
        const auto b = reporter.times.find(referencia);
        if (a != reporter.times.end() && b != reporter.times.end() && b->second > 0) {
            std::printf("ratio %s: %.2f (%.6g s / %.6g s; goal %s)\n", texto, a->second / b->second,
                        a->second, b->second, meta);
        }
        // The medians are looked up separately, so this line can be missing while the one for the
        // fastest repetition is printed.
        const auto am = reporter.medians.find(nuestro);
        const auto bm = reporter.medians.find(referencia);
        if (am != reporter.medians.end() && bm != reporter.medians.end() && bm->second > 0) {
            std::printf("ratio %s, medians: %.2f (%.6g s / %.6g s; goal %s)\n", texto,
                        am->second / bm->second, am->second, bm->second, meta);
        }
    };
    ratio("imbSuaExporta", "imbSuaBytes", "SUA export/same bytes from memory", "< 3");
    if (imbSua().picoKb >= 0) {
        std::printf("SUA export peak memory growth: %ld KB (files %lld KB, packets %lld KB)\n",
                    imbSua().picoKb, static_cast<long long>(imbSua().bytes / 1024),
                    static_cast<long long>(imbSua().bytesPaquetes / 1024));
    }
    ratio("imbIdseLector", "imbIdsePoppler", "IDSE 300 pages read/poppler text alone", "< 1.5");
    // These names carry the argument names and values in the order of their registration, so a
    // change to ArgNames or Args must be repeated here.
    ratio("imbTotales/patron:1/linea:1", "imbTotales/patron:1/linea:2",
          "digits line/ordinary line, totals with text around", "<= 20");
    ratio("imbTotales/patron:2/linea:1", "imbTotales/patron:2/linea:2",
          "digits line/ordinary line, bare totals", "<= 20");
    benchmark::Shutdown();
    return 0;
}
