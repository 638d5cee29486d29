// The export of a table to its XML table file: 1 000 000 rows of 20 fields shaped like a company's
// employees (integers, dates, money, texts with accents, "&", "<" and quotes, some nulls) loaded in
// a data set and written to a file by the export's streaming writer, against a bare
// QXmlStreamWriter that walks the same data set and writes the same values in the same file shape,
// each column's text form decided once, in the same run. Goal: <= 2x, and the peak resident memory
// of each write flat: its growth is printed against the size of the file written.
#include "bench/bench_memoria.h"
#include "bench/bench_ratio_reporter.h"
#include "foundation/client_data_set.h"
#include "foundation/date_time.h"
#include "foundation/field.h"
#include "foundation/xml_data_set.h"

#include <QDate>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QXmlStreamWriter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>

namespace {

// Two writers turn the same million rows into XML, and both their time and their growth in
// resident memory are compared. The rows are built once, and main asks for them before running any
// benchmark, so no write is charged for the load. Both benchmarks hand their writer to etxMide,
// which measures memory around it, notes the size of the file and deletes it. Times reach main
// through the reporter by benchmark name, memory and sizes through two globals read after the run.
constexpr int kEtxRenglones = 1'000'000;

cardo::ClientDataSet &etxTabla()
{
    static const std::unique_ptr<cardo::ClientDataSet> tabla = [] {
        using cardo::FieldType;
        auto ds = std::make_unique<cardo::ClientDataSet>();
        const auto texto = [&](const char *nombre, int ancho) {
            ds->addFieldDef({.name = QLatin1String(nombre), .type = FieldType::String, .size = ancho});
        };
        const auto campo = [&](const char *nombre, FieldType tipo) {
            ds->addFieldDef({.name = QLatin1String(nombre), .type = tipo});
        };
        // The order of these calls fixes the positions used by the fill below: CB_CODIGO is f[0]
        // and CB_OBSERVA is f[19]. A field added in the middle shifts all the later ones, and the
        // array size and main's text count 20.
        campo("CB_CODIGO", FieldType::Integer);
        texto("CB_APE_PAT", 30);
        texto("CB_APE_MAT", 30);
        texto("CB_NOMBRES", 30);
        campo("CB_FEC_NAC", FieldType::Date);
        campo("CB_FEC_ING", FieldType::Date);
        campo("CB_FEC_BAJ", FieldType::Date);
        campo("CB_SALARIO", FieldType::Currency);
        campo("CB_SAL_INT", FieldType::Float);
        texto("CB_RFC", 13);
        texto("CB_CURP", 18);
        texto("CB_SEGSOC", 11);
        texto("CB_PUESTO", 6);
        texto("CB_CLASIFI", 6);
        campo("CB_NIVEL", FieldType::SmallInt);
        campo("CB_ACTIVO", FieldType::Boolean);
        texto("CB_CALLE", 50);
        texto("CB_COLONIA", 30);
        texto("CB_E_MAIL", 60);
        texto("CB_OBSERVA", 80);
        ds->createDataSet();
        // Without a change log, the million appended rows are not also kept as pending changes.
        ds->setLogChanges(false);
        const QStringList apellidos = {QStringLiteral("Hernández"), QStringLiteral("García"),
                                       QStringLiteral("Martínez"),  QStringLiteral("López"),
                                       QStringLiteral("González"),  QStringLiteral("Muñoz"),
                                       QStringLiteral("Pérez"),     QStringLiteral("Sánchez")};
        const QStringList nombres = {QStringLiteral("María José"), QStringLiteral("Juan Carlos"),
                                     QStringLiteral("Ana Sofía"), QStringLiteral("Luis Ángel"),
                                     QStringLiteral("Íñigo")};
        // Quotes, "&" and "<" have to be escaped in an XML attribute, so the escaping is part of
        // what both writers are timed on.
        const QStringList calles = {
            QStringLiteral("Av. \"Reforma\" 222"), QStringLiteral("Calle 5 de Mayo & Juárez"),
            QStringLiteral("Priv. O'Donnell 14"), QStringLiteral("Insurgentes Sur 1 <Int. 3>")};
        const QStringList colonias = {QStringLiteral("Centro"), QStringLiteral("Del Valle"),
                                      QStringLiteral("Jardines de San Ángel"),
                                      QStringLiteral("Lomas & Bosques")};
        // The field pointers are taken once, which saves twenty lookups for each of the million
        // rows.
        std::array<cardo::Field *, 20> f{};
        for (int i = 0; i < 20; ++i) {
            f[std::size_t(i)] = &ds->fieldAt(i);
        }
        ds->appendRecords(kEtxRenglones, [&](qsizetype r, bool nuevo) {
            const int i = int(r);
            f[0]->setAsInteger(i + 1);
            f[1]->setAsString(apellidos.at(i % 8));
            // Moves on once for every full round of the first surname, so the two give 64 pairs: i
            // = 8 is Hernández García.
            f[2]->setAsString(apellidos.at((i / 8) % 8));
            f[3]->setAsString(nombres.at(i % 5));
            // Days stop at 28, so every day and month pair is a real date; i = 0 gives 1 January
            // 1960 and the years run to 1999.
            f[4]->setAsDateTime(cardo::DateTime::encodeDate(1960 + i % 40, 1 + i % 12, 1 + i % 28));
            f[5]->setAsDateTime(cardo::DateTime::encodeDate(2000 + i % 25, 1 + (i / 12) % 12, 1 + i % 27));
            // One row in seven has this date. In the others a record that is not new may still
            // hold an earlier value, so it is cleared; a new one is taken to be null already.
            if (i % 7 == 0) {
                f[6]->setAsDateTime(cardo::DateTime::encodeDate(2025, 1 + i % 12, 1 + i % 28));
            } else if (!nuevo && !f[6]->isNull()) {
                f[6]->clear();
            }
            // Runs from 278.80 to 5277.55 in steps of 1.25 and repeats every 4000 rows.
            f[7]->setAsFloat(278.8 + (i % 4000) * 1.25);
            // The factor gives values with more decimals, 291.40176 for i = 0, so the number to
            // text step has real digits to write.
            f[8]->setAsFloat((278.8 + (i % 4000) * 1.25) * 1.0452);
            // 4 letters, 6 digits and 3 characters fill the field's width of 13; the next text
            // fills its 18 the same way (4 + 6 + 7 + 1).
            f[9]->setAsString(QStringLiteral("HEGM%1AB1").arg(600101 + i % 900, 6, 10, QLatin1Char('0')));
            f[10]->setAsString(
                QStringLiteral("HEGM%1HDFRRR0%2").arg(600101 + i % 900, 6, 10, QLatin1Char('0')).arg(i % 10));
            // Padded to seven digits after the prefix, 11 characters in all: i = 42 gives
            // 12340000042.
            f[11]->setAsString(QStringLiteral("1234%1").arg(i % 10'000'000, 7, 10, QLatin1Char('0')));
            f[12]->setAsString(QStringLiteral("P%1").arg(i % 500));
            f[13]->setAsString(QStringLiteral("C-%1").arg(i % 40));
            f[14]->setAsInteger(i % 9);
            f[15]->setAsBoolean(i % 13 != 0);
            f[16]->setAsString(calles.at(i % 4));
            f[17]->setAsString(colonias.at((i / 4) % 4));
            if (i % 3 != 0) {
                f[18]->setAsString(QStringLiteral("empleado%1@empresa.com.mx").arg(i));
            } else if (!nuevo && !f[18]->isNull()) {
                f[18]->clear();
            }
            if (i % 50 == 0) {
                f[19]->setAsString(QStringLiteral("Reingreso; ver expediente \"A&B\" < 2020"));
            } else if (!nuevo && !f[19]->isNull()) {
                f[19]->clear();
            }
        });
        return ds;
    }();
    return *tabla;
}

QTemporaryDir &etxCarpeta()
{
    // Made on first use and removed with its contents when the static is destroyed at normal exit.
    static QTemporaryDir carpeta;
    return carpeta;
}

// What one writer's runs cost in memory and left on disk, filled by etxMide and printed by main.
struct EtxMedida
{
    // -1 stands for not measured yet and gives way to the first growth of zero or more.
    long crecimientoKb = -1;
    qint64 bytes = 0;
};

// Globals because a benchmark function receives only its State; they also carry the largest growth
// from one repetition to the next.
EtxMedida s_etxExporta;
EtxMedida s_etxReferencia;

// The largest peak resident memory of a write above the memory resident before it, and the file's size.
template <class Escribe>
void etxMide(benchmark::State &state, const QString &archivo, EtxMedida &medida, Escribe escribe)
{
    cardo::ClientDataSet &ds = etxTabla();
    for (auto _ : state) {
        // VmHWM is the highest resident size the process has reached, so it is reset first;
        // otherwise the load or an earlier write could hide this write's peak. The base is read
        // next and subtracted: 900000 before and a peak of 902048 is a growth of 2048 KB. These
        // readings fall inside the timing, for both writers alike.
        cardo::benchReiniciaPico();
        const long antes = cardo::benchEstadoKb("VmRSS");
        escribe(ds, archivo);
        medida.crecimientoKb = std::max(medida.crecimientoKb, cardo::benchEstadoKb("VmHWM") - antes);
    }
    // Read after the writer has closed its file, then removed so that the next repetition starts
    // without it.
    medida.bytes = QFile(archivo).size();
    QFile::remove(archivo);
}

void etxExporta(benchmark::State &state)
{
    etxMide(state, etxCarpeta().filePath(QStringLiteral("exporta.xml")), s_etxExporta,
            [](cardo::ClientDataSet &ds, const QString &archivo) {
                // QSaveFile writes to a temporary file and puts it at the final path only on
                // commit; without the commit there would be no file for etxMide to size. The
                // commit is part of the time measured.
                QSaveFile destino(archivo);
                destino.open(QIODevice::WriteOnly);
                cardo::escribeXmlDeDataSet(ds, destino);
                destino.commit();
            });
}
// One write per repetition. The fixed count also adds "/iterations:1" to the name that main looks
// up.
BENCHMARK(etxExporta)->Iterations(1)->Unit(benchmark::kMillisecond);

// yyyyMMdd without the general date formatter.
QString etxFecha(const QDate &fecha)
{
    // Left uninitialised because the loop writes all eight characters.
    QString texto(8, Qt::Uninitialized);
    QChar *c = texto.data();
    // Packs the date into one number and takes its digits from the right: 7 March 2024 is
    // 20240307, and c[7] gets the 7. This needs years of at most four digits.
    int valor = fecha.year() * 10000 + fecha.month() * 100 + fecha.day();
    for (int i = 7; i >= 0; --i, valor /= 10) {
        c[i] = QChar(u'0' + valor % 10);
    }
    return texto;
}

void etxReferencia(benchmark::State &state)
{
    etxMide(state, etxCarpeta().filePath(QStringLiteral("referencia.xml")), s_etxReferencia,
            [](cardo::ClientDataSet &ds, const QString &archivo) {
                // The order is also the index into kTipos below (Fecha is 2, "date"), so the two
                // change together.
                enum class Forma { Entero, Real, Fecha, Logico, Texto };
                QFile destino(archivo);
                destino.open(QIODevice::WriteOnly);
                QXmlStreamWriter xml(&destino);
                xml.setAutoFormatting(true);
                xml.setAutoFormattingIndent(1);
                xml.writeStartDocument(QStringLiteral("1.0"), true);
                xml.writeStartElement(QStringLiteral("DATAPACKET"));
                xml.writeAttribute(QStringLiteral("Version"), QStringLiteral("2.0"));
                xml.writeStartElement(QStringLiteral("METADATA"));
                xml.writeStartElement(QStringLiteral("FIELDS"));
                // Parallel lists, one entry per field in field order, filled with the metadata so
                // that the row loop neither tests types nor asks for names again.
                std::vector<Forma> formas;
                std::vector<QString> nombres;
                for (int i = 0; i < ds.fieldCount(); ++i) {
                    const cardo::Field &f = ds.fieldAt(i);
                    using cardo::FieldType;
                    const FieldType tipo = f.dataType();
                    // Any type not named here is written as text with its WIDTH.
                    const Forma forma =
                        tipo == FieldType::Integer || tipo == FieldType::SmallInt ? Forma::Entero
                        : tipo == FieldType::Float || tipo == FieldType::Currency ? Forma::Real
                        : tipo == FieldType::Date                                 ? Forma::Fecha
                        : tipo == FieldType::Boolean                              ? Forma::Logico
                                                                                  : Forma::Texto;
                    static const char *const kTipos[] = {"i4", "r8", "date", "boolean", "string"};
                    formas.push_back(forma);
                    nombres.push_back(f.fieldName());
                    // An empty element stays open for attributes until the next element is
                    // written, so its attributes must follow at once.
                    xml.writeEmptyElement(QStringLiteral("FIELD"));
                    xml.writeAttribute(QStringLiteral("attrname"), f.fieldName());
                    xml.writeAttribute(QStringLiteral("fieldtype"), QLatin1String(kTipos[int(forma)]));
                    if (forma == Forma::Texto) {
                        xml.writeAttribute(QStringLiteral("WIDTH"), QString::number(f.size()));
                    }
                }
                // Ends FIELDS. PARAMS closes by itself, so the next end belongs to METADATA.
                xml.writeEndElement();
                xml.writeEmptyElement(QStringLiteral("PARAMS"));
                xml.writeEndElement();
                xml.writeStartElement(QStringLiteral("ROWDATA"));
                // Built once and shared by every row instead of being made again each time.
                const QString renglon = QStringLiteral("ROW");
                const QString verdadero = QStringLiteral("TRUE");
                const QString falso = QStringLiteral("FALSE");
                // The data set is shared by all the runs, so the walk goes back to the first row,
                // wherever an earlier one left the cursor.
                for (ds.first(); !ds.eof(); ds.next()) {
                    xml.writeEmptyElement(renglon);
                    for (std::size_t i = 0; i < formas.size(); ++i) {
                        const cardo::Field &f = ds.fieldAt(int(i));
                        // A null is shown by leaving its attribute out: the second row has no
                        // CB_FEC_BAJ.
                        if (f.isNull()) {
                            continue;
                        }
                        switch (formas[i]) {
                        case Forma::Entero:
                            xml.writeAttribute(nombres[i], QString::number(f.asLargeInt()));
                            break;
                        case Forma::Real:
                            // 17 significant digits are enough to read any double back exactly.
                            xml.writeAttribute(nombres[i], QString::number(f.asFloat(), 'g', 17));
                            break;
                        case Forma::Fecha:
                            xml.writeAttribute(nombres[i], etxFecha(f.asDateTime().toQDate()));
                            break;
                        case Forma::Logico:
                            xml.writeAttribute(nombres[i], f.asBoolean() ? verdadero : falso);
                            break;
                        case Forma::Texto:
                            xml.writeAttribute(nombres[i], f.asString());
                            break;
                        }
                    }
                }
                xml.writeEndElement();
                xml.writeEndElement();
                xml.writeEndDocument();
                // Closing flushes what is still buffered, inside the time measured and before the
                // size is read.
                destino.close();
            });
}
BENCHMARK(etxReferencia)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    cardo::benchInicializaIntercalado(argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    etxTabla();
    cardo::BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto mediana = [&reporter](const char *nombre) { return cardo::benchMediana(reporter, nombre); };
    // The name must match the registered one with its suffix; the ratio is printed only when both
    // medians are above zero.
    const double t = mediana("etxExporta/iterations:1");
    const double ref = mediana("etxReferencia/iterations:1");
    if (t > 0 && ref > 0) {
        std::printf("ratio export of %d rows x 20 fields to the XML table file / bare QXmlStreamWriter: %.2f "
                    "(median %.3f s / %.3f s; goal <= 2.0)\n",
                    kEtxRenglones, t / ref, t, ref);
        std::printf("budget: the export %.1f s (goal < 60 s)\n", t);
    }
    const auto memoria = [](const char *que, const EtxMedida &m) {
        // The growth comes in KB and the size in bytes, hence the different divisors: 2048 KB
        // prints as 2.0 MiB.
        std::printf("peak resident growth of %s: %.1f MiB for a file of %.1f MiB (%lld bytes)\n", que,
                    double(m.crecimientoKb) / 1024, double(m.bytes) / (1024 * 1024),
                    static_cast<long long>(m.bytes));
    };
    memoria("the export", s_etxExporta);
    memoria("the bare writer", s_etxReferencia);
    return 0;
}
