/*
 * Runs one export process end to end against a demo database and checks the text files it leaves
 * behind. The fixture signs in, builds the process module and records its result through a
 * callback; the test fills the parameters, starts the process and waits until that callback has
 * fired. It then compares each file's line count with a count taken by SQL from the same database,
 * or with another file's count. Finally it picks out one employee's lines by social security
 * number and checks them by column position, so the offsets in the test follow the fixed-width
 * layouts.
 */
#include "appserver/core/sql_exec.h"
#include "process/dm_procesos.h"
#include "server_api/e2e/tests/end_to_end_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace cardo {

// The SUA export of the demo company through the client's process (its thread, the call to the
// stand-in server and the end handling that writes the files): every file has lines, each of its
// layout's width, and they are the employees of the registration and the movements of the month.
class ExportaSuaServidorTest : public EndToEndTest
{
protected:
    // The base set-up comes first because the rights are granted on its server, and both come
    // before the sign-in and the process module that works in that session.
    void SetUp() override
    {
        EndToEndTest::SetUp();
        appserverTestDerechosProcesos(*server);
        endToEndEntra(QStringLiteral("USUARIO"), appserverTestUsuarioClave());
        dm = std::make_unique<DmProcesos>(
            [] { return ContextoProceso::de(demoUsuario(), 2, QStringLiteral("PC-E2E")); });
        // The callback copies what the test needs out of the process info. The counter goes up
        // last, since the test waits on it and reads the other fields once it is above zero.
        dm->setMuestraResultado([this](const ProcessInfo &info, const QString &texto, bool) {
            terminado = info.status() == ProcessStatus::epsOK;
            error = info.error();
            mensajes = texto;
            ++vistos;
            return 0;
        });
    }

    // The process module goes before the base fixture is torn down, the reverse of the set-up
    // order.
    void TearDown() override
    {
        dm.reset();
        EndToEndTest::TearDown();
    }

    // Only builds the path. The same short name is used for the export's parameter and for reading
    // the file back, so both sides must spell it alike.
    QString archivo(const char *tipo) const
    {
        return carpeta.filePath(QStringLiteral("%1.txt").arg(QLatin1String(tipo)));
    }

    // The lines of a file, without their CR LF; each must end with one.
    static QStringList lineas(const QString &ruta)
    {
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << ruta.toStdString();
        const QByteArray bytes = f.readAll();
        EXPECT_TRUE(bytes.endsWith("\r\n")) << ruta.toStdString();
        // Latin-1 gives one character per byte, so a line's size is its width in bytes. The
        // closing CR LF leaves an empty last piece, which is dropped: "a\r\nb\r\n" splits into
        // "a", "b" and "", and two lines remain.
        QStringList r = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
        r.removeLast();
        return r;
    }

    // Values bind by position, so the list must follow the order of the question marks in the SQL.
    int cuenta(const QString &sql, const QVariantList &valores)
    {
        QSqlQuery q = sqlPrepare(demo(), sql);
        for (const QVariant &v : valores) {
            q.addBindValue(v);
        }
        sqlRun(q);
        return q.next() ? q.value(0).toInt() : -1;
    }

    // Must stay declared before the folder below, whose initializer reads its path; members are
    // initialised in declaration order. The directory and the exported files are removed with the
    // fixture.
    QTemporaryDir dir2;
    QDir carpeta{dir2.path()};
    std::unique_ptr<DmProcesos> dm;
    bool terminado = false;
    QString error;
    QString mensajes;
    int vistos = 0;
};

TEST_F(ExportaSuaServidorTest, theDemoMonthGivesEveryFileItsLinesInTheirLayouts)
{
    // The demo's June with its work accident and Infonavit credit: of the demo's year once they have
    // happened by its day, else of the year before.
    const int year = sqlScalar(demo(), QStringLiteral("SELECT SUBSTR(IN_FEC_INI, 1, 4) FROM INCAPACI WHERE "
                                                      "IN_TIPO = 'ATR'"))
                         .toInt();
    const QString registro =
        sqlScalar(demo(), QStringLiteral("SELECT TB_NUMREG FROM RPATRON WHERE TB_CODIGO = '1'")).toString();
    VelaParams p;
    p.addString(QStringLiteral("RangoLista"), QString());
    p.addString(QStringLiteral("Condicion"), QString());
    p.addString(QStringLiteral("Filtro"), QString());
    p.addString(QStringLiteral("Patron"), QStringLiteral("1"));
    p.addString(QStringLiteral("NumeroRegistro"), registro);
    p.addInteger(QStringLiteral("Year"), year);
    // Must agree with the June dates used below for the expected counts.
    p.addInteger(QStringLiteral("Mes"), 6);
    p.addString(QStringLiteral("ArchivoEmpleados"), archivo("Aseg"));
    p.addString(QStringLiteral("ArchivoDatosAfiliatorios"), archivo("Afil"));
    p.addString(QStringLiteral("ArchivoInfonavit"), archivo("Cred"));
    p.addString(QStringLiteral("ArchivoMovimientos"), archivo("Movtos"));
    p.addString(QStringLiteral("ArchivoIncapacidad"), archivo("Inca"));
    p.addBoolean(QStringLiteral("EnviarEmpleados"), true);
    p.addBoolean(QStringLiteral("BorrarEmpleados"), false);
    p.addBoolean(QStringLiteral("IncluirHomoclave"), true);
    p.addBoolean(QStringLiteral("EnviarCuotaFija"), false);
    p.addBoolean(QStringLiteral("EnviarMovimientos"), true);
    p.addBoolean(QStringLiteral("IncluirLicencia140"), false);
    p.addInteger(QStringLiteral("BorrarMovimientos"), 0);
    p.addBoolean(QStringLiteral("EnviarFaltaBaja"), true);
    p.addInteger(QStringLiteral("VersionSUA"), 1);
    p.addBoolean(QStringLiteral("ValidarCURPvsRFC"), false);
    p.addBoolean(QStringLiteral("SuspenFinBim"), false);
    p.addBoolean(QStringLiteral("EsBimestral"), true);
    // The result arrives through the callback, so the wait keeps the event loop running, for up to
    // 60 seconds, until it has been called.
    dm->iniciaProceso(42, p);
    ASSERT_TRUE(QTest::qWaitFor([this] { return vistos > 0; }, 60'000));
    ASSERT_TRUE(terminado) << error.toStdString();

    const QDate inicio(year, 6, 1);
    const QDate fin(year, 6, 30);
    // One pair of dates for each BETWEEN. The movements query adds three counts, so it gets the
    // pair three times, six values in all.
    const QVariantList mes{inicio, fin};
    // Name, line width and expected line count of each file. A count of -1 means as many lines as
    // "Aseg". "Cred" is counted from 1 May, two months, while the movements and disabilities are
    // counted for June alone.
    const struct
    {
        const char *tipo;
        int ancho;
        int filas;
    } archivos[] = {
        {"Aseg", 164,
         cuenta(QStringLiteral("SELECT COUNT(*) FROM EMPLEADO WHERE CB_PATRON = '1' AND CB_FEC_ING <= ? AND "
                               "(CB_ACTIVO = 'S' OR CB_FEC_BAJ IS NULL OR CB_FEC_BAJ >= ?) AND "
                               "COALESCE(TRIM(CB_SEGSOC), '') <> ''"),
                {fin, inicio})},
        {"Afil", 80, -1},
        {"Movtos", 49,
         cuenta(QStringLiteral(
                    "SELECT (SELECT COUNT(*) FROM KARDEX K JOIN EMPLEADO E ON E.CB_CODIGO = K.CB_CODIGO "
                    "WHERE E.CB_PATRON = '1' AND COALESCE(TRIM(E.CB_SEGSOC), '') <> '' AND K.CB_FECHA "
                    "BETWEEN ? AND ? AND (K.CB_TIPO IN ('BAJA', "
                    "'CAMBIO') OR (K.CB_TIPO = 'ALTA' AND K.CB_REINGRE = 'S'))) + (SELECT COUNT(*) FROM "
                    "PERMISO P JOIN EMPLEADO E ON E.CB_CODIGO = P.CB_CODIGO WHERE E.CB_PATRON = '1' AND "
                    "COALESCE(TRIM(E.CB_SEGSOC), '') <> '' AND "
                    "P.PM_CLASIFI = 1 AND P.PM_FEC_INI BETWEEN ? AND ?) + (SELECT COUNT(*) FROM "
                    "INCAPACI I JOIN EMPLEADO E ON E.CB_CODIGO = I.CB_CODIGO WHERE E.CB_PATRON = '1' AND "
                    "COALESCE(TRIM(E.CB_SEGSOC), '') <> '' AND I.IN_FEC_INI BETWEEN ? AND ?)"),
                mes + mes + mes)},
        {"Inca", 57,
         cuenta(QStringLiteral(
                    "SELECT COUNT(*) FROM INCAPACI I JOIN EMPLEADO E ON E.CB_CODIGO = I.CB_CODIGO WHERE "
                    "E.CB_PATRON = '1' AND COALESCE(TRIM(E.CB_SEGSOC), '') <> '' AND I.IN_FEC_INI BETWEEN ? "
                    "AND ?"),
                mes)},
        {"Cred", 52,
         cuenta(QStringLiteral(
                    "SELECT COUNT(*) FROM KARINF K JOIN EMPLEADO E ON E.CB_CODIGO = K.CB_CODIGO WHERE "
                    "E.CB_PATRON = '1' AND COALESCE(TRIM(E.CB_SEGSOC), '') <> '' AND K.KI_FECHA BETWEEN ? "
                    "AND ?"),
                {QDate(year, 5, 1), fin})},
    };
    QHash<QString, QStringList> escritas;
    for (const auto &a : archivos) {
        SCOPED_TRACE(a.tipo);
        const QStringList l = lineas(archivo(a.tipo));
        ASSERT_FALSE(l.isEmpty());
        for (const QString &linea : l) {
            EXPECT_EQ(linea.size(), a.ancho) << linea.toStdString();
            EXPECT_EQ(linea.left(11), registro);
        }
        // "Aseg" must come before "Afil" in the table: its lines have to be stored already when
        // the -1 is resolved, or the lookup would give an empty list and a count of 0.
        EXPECT_EQ(l.size(), a.filas < 0 ? escritas.value(QStringLiteral("Aseg")).size() : a.filas);
        escritas.insert(QLatin1String(a.tipo), l);
    }
    EXPECT_TRUE(mensajes.contains(QStringLiteral("%1 Empleados Exportados").arg(escritas["Aseg"].size())))
        << mensajes.toStdString();

    // The staff's second employee: his NSS, his June accident and his new Infonavit credit, field by field.
    const QString nss =
        sqlScalar(demo(), QStringLiteral("SELECT CB_SEGSOC FROM EMPLEADO WHERE CB_CODIGO = 102"))
            .toString()
            .trimmed();
    ASSERT_FALSE(nss.isEmpty());
    // Columns 0 to 10 hold the employer's registration and 11 to 21 the employee's number, so the
    // fields that follow start at column 22.
    const auto de = [&nss](const QStringList &l) {
        QStringList r;
        for (const QString &linea : l) {
            if (linea.mid(11, 11).trimmed() == nss) {
                r << linea;
            }
        }
        return r;
    };
    const QStringList aseg = de(escritas["Aseg"]);
    ASSERT_EQ(aseg.size(), 1);
    // The last four fields are contiguous: 137 + 10 = 147, + 8 = 155, + 1 = 156, + 8 = 164, the
    // full width of the line.
    EXPECT_EQ(aseg[0].mid(137, 10), QStringLiteral("1503456789"));
    // Only month and year are taken from the date; the day is the literal 15, so for 2024 this
    // would be 15062024.
    EXPECT_EQ(aseg[0].mid(147, 8), QStringLiteral("15%1").arg(fin.toString(QStringLiteral("MMyyyy"))));
    EXPECT_EQ(aseg[0].mid(155, 1), QStringLiteral("1"));
    // Four decimals without a point: 0020.0000.
    EXPECT_EQ(aseg[0].mid(156, 8), QStringLiteral("00200000"));
    const QStringList inca = de(escritas["Inca"]);
    // The check below has no length, so it covers the line to its end: 35 characters from column
    // 22 make up the width of 57. The single argument fills both date places.
    ASSERT_EQ(inca.size(), 1);
    // Type 1, start 08/06, folio, 6 days, 0 %, work risk (branch 1) of a work accident (1), no sequel,
    // a single disability (control 1), last day 13/06.
    EXPECT_EQ(inca[0].mid(22),
              QStringLiteral("108%1AT060801006000110113%1").arg(inicio.toString(QStringLiteral("MMyyyy"))));
    const QStringList movtos = de(escritas["Movtos"]);
    ASSERT_EQ(movtos.size(), 1);
    // Two characters of movement type, 12, then the date 08/06, which therefore starts at column
    // 24, where the loop at the end reads it.
    EXPECT_EQ(movtos[0].mid(22, 10), QStringLiteral("1208%1").arg(inicio.toString(QStringLiteral("MMyyyy"))));
    EXPECT_EQ(movtos[0].mid(32, 8), QStringLiteral("AT060801"));
    EXPECT_EQ(movtos[0].mid(40, 2), QStringLiteral("06"));
    const QStringList cred = de(escritas["Cred"]);
    // The same credit number as in the "Aseg" line; the 30 characters from column 22 complete the
    // width of 52.
    ASSERT_EQ(cred.size(), 1);
    // Credit, start (15) on 15/06, a percentage (1) of 20.0000 %, no reduced discount.
    EXPECT_EQ(cred[0].mid(22), QStringLiteral("15034567891515") + fin.toString(QStringLiteral("MMyyyy")) +
                                   QStringLiteral("100200000N"));
    // Every movement falls in the month.
    for (const QString &linea : escritas["Movtos"]) {
        // Text that is no date gives an invalid QDate, which sorts before the month's start and so
        // fails the range check too.
        const QDate fecha = QDate::fromString(linea.mid(24, 8), QStringLiteral("ddMMyyyy"));
        EXPECT_TRUE(fecha >= inicio && fecha <= fin) << linea.toStdString();
    }
}

} // namespace cardo
