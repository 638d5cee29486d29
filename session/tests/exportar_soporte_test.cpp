/*
 * Runs the support export against a fake data source, from the SQL it sends to the scrambled file
 * on disk. The document tests load the fake with rows, failing queries or an unreachable database,
 * or leave it empty, and pass it to documentoSoporte with fixed machine data. They then check the
 * returned lines and the SQL that the fake recorded. A query that fails becomes text inside the
 * document, while a connection that fails leaves as an exception before the file is touched.
 */
#include "session/exportar_soporte.h"

#include "foundation/cifrado.h"
#include "foundation/error.h"
#include "test_support/temp_dir.h"

#include <QFile>

#include <gtest/gtest.h>

#include <map>

namespace cardo {

// Answers each query by the first key that its text contains; "!" before a key makes that
// query fail, and a database in sinConexion cannot be opened.
struct SopFuentePrueba final : FuenteSoporte
{
    // Order matters here: the first key found in the SQL wins, so a key that is part of a longer
    // one has to come after it.
    std::vector<std::pair<QString, std::vector<FilaSoporte>>> respuestas;
    // Pieces of SQL text, tried before respuestas, so a query that matches both lists throws.
    std::vector<QString> fallan;
    std::vector<BaseSoporte> sinConexion;
    std::vector<QString> consultas;
    // Goes up with each conecta and back to 0 with desconecta, so 2 means that a second database
    // was opened before the first was closed.
    int abiertas = 0;

    void conecta(BaseSoporte base) override
    {
        // A refused connection throws before the count goes up, so it does not count as open.
        if (std::find(sinConexion.begin(), sinConexion.end(), base) != sinConexion.end()) {
            throw Error(QStringLiteral("Login failed for user 'sa'."));
        }
        ++abiertas;
    }
    std::vector<FilaSoporte> consulta(BaseSoporte, const QString &sql) override
    {
        // A query sent with no database open, or with two, fails the running test and shows its
        // SQL.
        EXPECT_EQ(abiertas, 1) << sql.toStdString();
        // Recorded before the failure check, so consultas also holds the queries that throw.
        consultas.push_back(sql);
        for (const QString &f : fallan) {
            if (sql.contains(f)) {
                throw Error(QStringLiteral("Invalid object name."));
            }
        }
        for (const auto &[clave, filas] : respuestas) {
            if (sql.contains(clave)) {
                return filas;
            }
        }
        // An unmatched query gives an empty result and no error, so a test lists just the rows it
        // needs.
        return {};
    }
    void desconecta() override { abiertas = 0; }
};

class ExportarSoporteTest : public ::testing::Test
{
protected:
    // Row of one process run. The number and the fixed PC_PROC_ID of 68 come back in the SQL of
    // the follow-up queries, and PC_PARAMS becomes the body of the process element.
    static FilaSoporte proceso(const char *numero, const char *error)
    {
        return {{QStringLiteral("PC_PROC_ID"), QStringLiteral("68")},
                {QStringLiteral("PC_NUMERO"), QLatin1String(numero)},
                {QStringLiteral("PC_FEC_INI"), QStringLiteral("2026-12-01")},
                {QStringLiteral("PC_HOR_INI"), QStringLiteral("0930")},
                {QStringLiteral("PC_FEC_FIN"), QStringLiteral("2026-12-01")},
                {QStringLiteral("PC_HOR_FIN"), QStringLiteral("0931")},
                {QStringLiteral("PC_ERROR"), QLatin1String(error)},
                {QStringLiteral("PC_PARAMS"), QStringLiteral("Periodo=5")}};
    }
    // The document derives figures from these: a disk of 100 with 40 free is written as 60.00 GB
    // used, and a memory load of 25 as 75.00 % available.
    DatosSoporte datos()
    {
        DatosSoporte d;
        d.versionDatos = QStringLiteral("2026.1");
        d.buildTexto = QStringLiteral("Build 1.2.3.4");
        d.maquina.sistemaOperativo = QStringLiteral("Debian GNU/Linux 12");
        d.maquina.discos.push_back({QStringLiteral("/"), 100.0, 40.0});
        d.maquina.cargaMemoria = 25;
        d.maquina.ramTotal = 1024;
        d.maquina.ramDisponible = 512;
        return d;
    }
    // Compares whole lines, leading blanks included, and gives -1 for a missing one, which is why
    // callers test for 0 or more.
    static qsizetype indice(const QStringList &l, const QString &linea) { return l.indexOf(linea); }
};

TEST_F(ExportarSoporteTest, documentFollowsTheFailedProcessAndWritesErrorForms)
{
    SopFuentePrueba fuente;
    fuente.respuestas = {
        {QStringLiteral("WHERE PC_ERROR = 'S'"), {proceso("41", "S")}},
        {QStringLiteral("FROM CARDOFILES"),
         {{{QStringLiteral("TF_FILE"), QStringLiteral("NominaAPI.DLL")},
           {QStringLiteral("TF_VERSION"), QStringLiteral("2026")},
           {QStringLiteral("TF_BUILD"), QStringLiteral("7")}}}},
        {QStringLiteral("FROM CuentaTim"), {{{QStringLiteral("CT_CODIGO"), QStringLiteral("  C1  ")}}}},
    };
    // These two queries fail on purpose; the rest of the document must still be built around them.
    fuente.fallan = {QStringLiteral("FROM RSOCIAL"), QStringLiteral("SERVERPROPERTY('productversion')")};
    int avance = 0;
    const QStringList l = documentoSoporte(fuente, datos(), [&](const QString &, int a) { avance += a; });
    EXPECT_EQ(avance, 95) << "the last 5 come when the file is written";
    ASSERT_GE(l.size(), 3);
    EXPECT_EQ(l[0], QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>"));
    EXPECT_EQ(l.last(), QStringLiteral("</ProcesoSoporteData>"));
    qsizetype i = 0;
    // Searched by prefix because the attributes follow on the same line; the blank after the name
    // keeps out longer element names.
    while (i < l.size() && !l[i].startsWith(QStringLiteral("<UltimoProcesoError "))) {
        ++i;
    }
    // Stops the test when the element was not found, and keeps the reads of the two lines after it
    // in range.
    ASSERT_LT(i + 2, l.size());
    EXPECT_TRUE(
        l[i].endsWith(QStringLiteral(" FechaInicio='2026-12-01' HoraInicio='0930' FechaFin='2026-12-01' "
                                     "HoraFin='0931' ErrorEnProceso='S'>")))
        << l[i].toStdString();
    EXPECT_EQ(l[i + 1], QStringLiteral("  Periodo=5"));
    EXPECT_EQ(l[i + 2], QStringLiteral("</UltimoProcesoError>"));

    EXPECT_GE(indice(l, QStringLiteral("  <DLL Nombre='NominaAPI.DLL' Version='2026' Build='7'></DLL>")), 0);
    // The stored code has blanks on both sides and is written trimmed, and the columns that the
    // row lacks come out as empty attributes.
    EXPECT_GE(
        indice(l, QStringLiteral(
                      "    <CuentaTimbrado Codigo='C1' Descripcion='' ID='' Activo=''></CuentaTimbrado>")),
        0);
    // The message of the failed query takes the place of the section. Its line break stays inside
    // one list entry, so an entry can span two lines of text.
    EXPECT_GE(
        indice(l, QStringLiteral("<Contribuyentes ERROR>Hubo un error al intentar conectarse a la base de "
                                 "datos. Error:\r\nInvalid object name.</Contribuyentes ERROR>")),
        0);
    // Here the error text stands where the version would be, after the fixed product name, and the
    // element keeps its normal form.
    EXPECT_GE(indice(l, QStringLiteral(
                            "<VersionSQL>Microsoft SQL Server Hubo un error al intentar conectarse a la base "
                            "de datos. Error:\r\nInvalid object name.</VersionSQL>")),
              0);
    EXPECT_GE(
        indice(l,
               QStringLiteral(
                   "  <Disco Nombre='/' Espacio='100.00 GB' Libre='40.00 GB' Ocupado='60.00 GB'></Disco>")),
        0);
    EXPECT_GE(indice(l, QStringLiteral("  <RecursosDisponibles>75.00 %</RecursosDisponibles>")), 0);

    // The week of the failure is read around process 41 and its date.
    const auto consultaCon = [&](const QString &texto) {
        return std::any_of(fuente.consultas.begin(), fuente.consultas.end(),
                           [&](const QString &q) { return q.contains(texto); });
    };
    EXPECT_TRUE(consultaCon(QStringLiteral("PC_NUMERO < 41 AND PC_PROC_ID = 68")));
    EXPECT_TRUE(consultaCon(QStringLiteral("WHERE PC_NUMERO = 41 ) ) )  AND ( SELECT PC_FEC_INI")));
    // The row holds 2026-12-01, but the SQL must carry it with slashes, and the range starts seven
    // days before it.
    EXPECT_TRUE(consultaCon(QStringLiteral("dateadd( day, -7, ( '2026/12/01' ) ) )  AND ( '2026/12/01' )")));
}

// The fake has no rows at all, so no failed process is found and the document must do without its
// number and date.
TEST_F(ExportarSoporteTest, withoutAFailedProcessTheWeekSectionsAreEmpty)
{
    SopFuentePrueba fuente;
    const QStringList l = documentoSoporte(fuente, datos());
    const qsizetype i = l.indexOf(QStringLiteral("  <BitacoraSistemaSemana>"));
    ASSERT_GE(i, 0);
    // The closing line follows the opening one directly, so nothing was written between them.
    EXPECT_EQ(l[i + 1], QStringLiteral("  </BitacoraSistemaSemana>"));
    for (const QString &q : fuente.consultas) {
        EXPECT_FALSE(
            q.contains(QStringLiteral("FROM BITACORA WHERE BI_FECHA BETWEEN ( dateadd( day, -7, ( '")));
    }
    // With no failed process the number in the filter falls back to 0.
    EXPECT_TRUE(std::any_of(fuente.consultas.begin(), fuente.consultas.end(), [](const QString &q) {
        return q.contains(QStringLiteral("PC_NUMERO < 0 ORDER BY"));
    }));
}

TEST_F(ExportarSoporteTest, aDatabaseThatCannotBeOpenedEndsTheExportAndWritesNothing)
{
    cardo::testing::TempDir dir;
    const QString ruta = dir.path() + QStringLiteral("/InformacionSistemaCardo.data");
    {
        QFile viejo(ruta);
        ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
        viejo.write("anterior");
    }
    SopFuentePrueba fuente;
    fuente.sinConexion = {BaseSoporte::Comparte};
    try {
        // The document is built as an argument, so an exception from it comes before
        // escribeArchivoSoporte is entered and the old file stays as it was.
        escribeArchivoSoporte(ruta, documentoSoporte(fuente, datos()));
        // Does not end the test, so the file is still compared below.
        ADD_FAILURE() << "the export must stop";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Login failed for user 'sa'."));
    }
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("anterior"));
}

TEST_F(ExportarSoporteTest, everyWrittenLineUnscramblesToTheDocument)
{
    cardo::testing::TempDir dir;
    const QString ruta = dir.path() + QStringLiteral("/soporte.data");
    SopFuentePrueba fuente;
    const QStringList l = documentoSoporte(fuente, datos());
    escribeArchivoSoporte(ruta, l);
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> escritas = f.readAll().split('\n');
    ASSERT_EQ(escritas.size(), l.size() + 1); // the last line ends in a line break
    for (qsizetype i = 0; i < l.size(); ++i) {
        // The scrambler gives an all-blank line back empty.
        const QString esperada = l[i].trimmed().isEmpty() ? QString() : l[i];
        // Lines are scrambled one by one, so each can be restored without its neighbours; the
        // number printed tells which one differs.
        EXPECT_EQ(descifraClave(QString::fromLatin1(escritas[i])), esperada) << i;
    }
}

// The extension is added when the file name has none, and a dot in a folder name does not count as
// one. The database name is the part after the dot, or the whole text when there is no dot.
TEST_F(ExportarSoporteTest, pathsAndDatabaseNames)
{
    EXPECT_EQ(rutaArchivoSoporte(QStringLiteral("/tmp/soporte")), QStringLiteral("/tmp/soporte.data"));
    EXPECT_EQ(rutaArchivoSoporte(QStringLiteral("/tmp/soporte.txt")), QStringLiteral("/tmp/soporte.txt"));
    EXPECT_EQ(rutaArchivoSoporte(QStringLiteral("/tmp.d/soporte")), QStringLiteral("/tmp.d/soporte.data"));
    EXPECT_EQ(baseDatosEmpresa(QStringLiteral("SERVIDOR.DATOS_DEMO")), QStringLiteral("DATOS_DEMO"));
    EXPECT_EQ(baseDatosEmpresa(QStringLiteral("DATOS_DEMO")), QStringLiteral("DATOS_DEMO"));
}

} // namespace cardo
