// The CSV table import's verification: a file of 100 000 employee lines (about 20 MB) read into
// the line data set, posted to the stand-in's parse against the demo company's table of employees
// and its answer read into the client's list, against parsing the same lines and inserting them
// directly into a SQLite table of the same columns in one transaction, in the same run (goal: at
// most 5); with the memory the whole road adds at its peak (goal: under 500 MB).
#include "bench/bench_memoria.h"
#include "bench/bench_servidor.h"
#include "foundation/client_data_set.h"
#include "foundation/vela_params.h"
#include "process/dm_procesos.h"
#include "process/importa_archivo.h"
#include "server_api/recursos/lista_ascii.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <string>

namespace {

// Times two roads over one generated CSV: itbVerifica sends it through the server and counts the
// rows that come back, itbSqliteBench splits and inserts it locally. itbPrepara has to run first,
// since it starts the server, writes the file, serialises the parameters and takes the memory
// figure, and leaves them in the one ItbDatos that itb() hands out. Both roads check their row
// count against kItbLineas on each pass, so lost lines give an error and not a fast time.
// itbReporta picks the times up by benchmark name.
constexpr int kItbLineas = 100'000;
// The file's column order, which itbEscribe's pattern, the indexes into partes and the reference's
// CREATE TABLE all follow. CB_SALARIO is index 10 here and parameter 11 of the INSERT; a column
// added in the middle shifts everything after it.
const char *const kItbCampos =
    "CB_CODIGO,CB_APE_PAT,CB_APE_MAT,CB_NOMBRES,CB_FEC_ING,CB_FEC_NAC,CB_RFC,CB_CURP,CB_SEGSOC,CB_NIVEL0,"
    "CB_SALARIO,CB_SEXO,CB_PATRON";
// No comma may appear in these texts: the lines carry no quotes and the reference splits at each
// comma. The longest has 28 characters and its column holds 30.
const char *const kItbApellidos[] = {"Hernández de la Garza Ortega", "García Villaseñor de la Peña",
                                     "Martínez Ibáñez y Larrañaga", "López de Santa Anna Méndez",
                                     "González Zubiría Echeverría"};
const char *const kItbNombres[] = {"María José Guadalupe Esther", "Juan Carlos Alberto Emilio",
                                   "Ana Sofía Lucía Valentina", "Luis Fernando Ismael Rubén"};

struct ItbDatos
{
    cardo::BenchServidor servidor;
    QString archivo;
    QString referencia; // the reference's SQLite file
    qint64 bytes = 0;
    // Kept as finished JSON, so a run only pastes it into its request and its making is not timed.
    QByteArray parametros;
    long picoKb = 0;
};

ItbDatos &itb()
{
    // Built at the first call, not during static initialisation.
    static ItbDatos datos;
    return datos;
}

// The employees' file in Windows text, one line per employee in the columns of kItbCampos.
bool itbEscribe(const QString &ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return false;
    }
    for (int i = 0; i < kItbLineas; ++i) {
        // arg() fills the lowest marker left, so the calls must keep the order of the numbers. For
        // i = 29 the day is 1 + 29 % 28 = 02 and the month 1 + 29 % 12 = 06, giving 02/06/2015 and
        // HEGM850602AB9. The day stops at 28, so the date exists in whatever month it meets.
        const QString linea =
            QStringLiteral(
                "%1,%2,%3,%4,%5/%6/2015,%5/%6/1985,HEGM85%6%5AB%7,HEGM85%6%5HQTRRR%7,%8,PLAN%9,%10,%11,Y5%12")
                .arg(100'000 + i)
                .arg(QString::fromUtf8(kItbApellidos[i % 5]), QString::fromUtf8(kItbApellidos[(i / 5) % 5]),
                     QString::fromUtf8(kItbNombres[i % 4]))
                .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                .arg(i % 10)
                .arg(12'345'678'901LL + i)
                .arg(i % 7)
                .arg(QString::number(2500.5 + i % 3000, 'f', 2))
                .arg(i % 2 == 0 ? QStringLiteral("M") : QStringLiteral("F"))
                .arg(4100 + i % 9);
        f.write(linea.toLatin1());
        f.write("\r\n");
    }
    return true;
}

// Read, encode, post and read the answer once; the rows that came back without errors.
int itbVerifica()
{
    cardo::ClientDataSet lineas;
    lineas.addFieldDef(
        {QStringLiteral("Renglon"), cardo::FieldType::String, cardo::ListaAscii::kAnchoRenglon});
    cardo::ImportaArchivo::cargaArchivoEnDataSet(lineas, itb().archivo);
    lineas.mergeChangeLog();
    const cardo::OleVariant paquete = cardo::DmProcesos::datosDeDataSet(lineas);
    lineas.close();
    cardo::RestRequest request;
    cardo::oleVariantToJson(
        request.addMember(QLatin1String("Empresa")),
        cardo::varArrayOf({cardo::OleVariant(QStringLiteral("LOCAL.DEMO")), cardo::OleVariant(QString()),
                           cardo::OleVariant(QString()), cardo::OleVariant(1),
                           cardo::OleVariant(QStringLiteral("DEMO")), cardo::OleVariant(1)}));
    request.addMember(QLatin1String("Parametros")).raw(itb().parametros);
    cardo::oleVariantToJson(request.addMember(QLatin1String("ListaASCII")), paquete);
    request.addInteger(QLatin1String("ErrorCount"), 0);
    request.finish();
    cardo::BenchTransporte transporte(itb().servidor);
    const QByteArray respuesta =
        transporte.post(cardo::ServerModule::Sistema, "ImportarTablaCSVGetASCII", request.body());
    // The rows sit one level further down: the outer Result holds ErrorCount and an inner Result
    // with the packet.
    const QJsonObject sobre = QJsonDocument::fromJson(respuesta).object();
    const QJsonObject resultado = sobre.value(QStringLiteral("Result")).toObject();
    // The default of -1 covers a missing ErrorCount, so an answer that is not JSON, which parses
    // to an empty object, also ends as 0 rows.
    if (resultado.value(QStringLiteral("ErrorCount")).toInt(-1) != 0) {
        return 0;
    }
    cardo::ClientDataSet renglones;
    renglones.setData(cardo::jsonToOleVariant(resultado.value(QStringLiteral("Result"))).toByteArray());
    return renglones.recordCount();
}

void itbVerificaBench(benchmark::State &state)
{
    for (auto _ : state) {
        if (itbVerifica() != kItbLineas) {
            // SkipWithError does not leave the loop by itself, hence the break.
            state.SkipWithError("the server did not parse the file without errors");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * itb().bytes);
}
BENCHMARK(itbVerificaBench)->Unit(benchmark::kMillisecond);

// The reference: the same lines split at their commas, numbers and dates converted, inserted into
// a SQLite table of the same columns in one transaction.
void itbSqliteBench(benchmark::State &state)
{
    for (auto _ : state) {
        // The last pass's table must go: CREATE TABLE would fail on it and the inserts would meet
        // keys already there.
        QFile::remove(itb().referencia);
        sqlite3 *db = nullptr;
        sqlite3_open(itb().referencia.toUtf8().constData(), &db);
        sqlite3_exec(db,
                     "CREATE TABLE EMPLEADO (CB_CODIGO INTEGER NOT NULL PRIMARY KEY, CB_APE_PAT VARCHAR(30), "
                     "CB_APE_MAT VARCHAR(30), CB_NOMBRES VARCHAR(30), CB_FEC_ING DATE, CB_FEC_NAC DATE, "
                     "CB_RFC VARCHAR(30), CB_CURP VARCHAR(30), CB_SEGSOC VARCHAR(30), CB_NIVEL0 VARCHAR(6), "
                     "CB_SALARIO DOUBLE PRECISION, CB_SEXO CHAR(1), CB_PATRON VARCHAR(6))",
                     nullptr, nullptr, nullptr);
        // Outside a transaction each INSERT would commit on its own and wait for the disk.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt *insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO EMPLEADO VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", -1,
                           &insert, nullptr);
        QFile f(itb().archivo);
        f.open(QIODevice::ReadOnly);
        int insertadas = 0;
        while (!f.atEnd()) {
            // trimmed() drops the line end, which would otherwise stay on CB_PATRON, the last
            // column.
            const QString linea = QString::fromLatin1(f.readLine()).trimmed();
            if (linea.isEmpty()) {
                continue;
            }
            const QStringList partes = linea.split(u',');
            sqlite3_bind_int64(insert, 1, partes.at(0).toLongLong());
            // partes counts from 0 and SQLite's parameters from 1, hence c + 1. These are the text
            // columns; key, dates and salary are bound apart.
            for (const int c : {1, 2, 3, 6, 7, 8, 9, 11, 12}) {
                const QByteArray texto = partes.at(c).toUtf8();
                // SQLITE_TRANSIENT has SQLite copy the text now: texto is gone by the time
                // sqlite3_step reads it.
                sqlite3_bind_text(insert, c + 1, texto.constData(), int(texto.size()), SQLITE_TRANSIENT);
            }
            for (const int c : {4, 5}) {
                // 02/06/2015 is stored as 2015-06-02.
                const QByteArray fecha = QDate::fromString(partes.at(c), QStringLiteral("dd/MM/yyyy"))
                                             .toString(Qt::ISODate)
                                             .toUtf8();
                sqlite3_bind_text(insert, c + 1, fecha.constData(), int(fecha.size()), SQLITE_TRANSIENT);
            }
            sqlite3_bind_double(insert, 11, partes.at(10).toDouble());
            // A refused row, such as a repeated key, returns another code and leaves the count
            // short for the check below.
            insertadas += sqlite3_step(insert) == SQLITE_DONE ? 1 : 0;
            // A statement that has been stepped must be reset before it takes new values.
            sqlite3_reset(insert);
        }
        // Has to precede the close, which SQLite refuses while a statement is open.
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        if (insertadas != kItbLineas) {
            state.SkipWithError("the reference did not insert every line");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * itb().bytes);
}
BENCHMARK(itbSqliteBench)->Unit(benchmark::kMillisecond);

bool itbPrepara()
{
    if (!itb().servidor.arranca(QStringLiteral("Banco-Tabla-CSV-2024"))) {
        return false;
    }
    itb().archivo = QDir(itb().servidor.dir->path()).filePath(QStringLiteral("EMPLEADO.csv"));
    itb().referencia = QDir(itb().servidor.dir->path()).filePath(QStringLiteral("referencia.db"));
    if (!itbEscribe(itb().archivo)) {
        return false;
    }
    itb().bytes = QFileInfo(itb().archivo).size();
    cardo::VelaParams p;
    p.addString(QStringLiteral("Archivo"), itb().archivo);
    p.addString(QStringLiteral("Tabla"), QStringLiteral("EMPLEADO"));
    p.addInteger(QStringLiteral("FormatoImpFecha"), 1);
    p.addString(QStringLiteral("BaseDatosUbicacion"), QStringLiteral("LOCAL.DEMO"));
    p.addString(QStringLiteral("Usuario"), QString());
    p.addString(QStringLiteral("Password"), QString());
    p.addString(QStringLiteral("Campos"), QString::fromLatin1(kItbCampos));
    cardo::JsonWriter parametros;
    cardo::oleVariantToJson(parametros, p.varValues());
    itb().parametros = parametros.data();
    // The peak that one whole road adds, from the resident memory before it.
    if (itbVerifica() != kItbLineas) {
        return false;
    }
    const long antes = cardo::benchEstadoKb("VmRSS");
    // Without the reset VmHWM would still hold the first run's peak.
    cardo::benchReiniciaPico();
    itbVerifica();
    itb().picoKb = cardo::benchEstadoKb("VmHWM") - antes;
    return true;
}

void itbReporta(const cardo::BenchRatioReporter &reporter)
{
    std::printf("CSV file of %.1f MB, %d lines\n", double(itb().bytes) / (1024 * 1024), kItbLineas);
    cardo::benchRazon("CSV table file verified through the stand-in / parsed and inserted into SQLite",
                      cardo::benchTiempo(reporter, "itbVerificaBench"),
                      cardo::benchTiempo(reporter, "itbSqliteBench"), "<= 5");
    std::printf("peak memory the verification adds: %ld KB (goal < 500 MB)\n", itb().picoKb);
}

} // namespace

int main(int argc, char **argv)
{
    return cardo::benchMain(argc, argv, itbPrepara, itbReporta, [] { itb().servidor.server->stop(); });
}
