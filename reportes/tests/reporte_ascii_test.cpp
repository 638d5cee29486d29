#include "reportes/reporte_ascii.h"

#include "foundation/client_data_set.h"
#include "foundation/code_page.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/ole_variant.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace cardo;

namespace {

// The result of a listing: department code and name, employee, salary, entry date and days, with
// the totals column of the salary, sorted by department.
class ReporteAsciiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ds.addFieldDef({QStringLiteral("COLUMNA0"), FieldType::String, 10});
        ds.addFieldDef({QStringLiteral("COLUMNA1"), FieldType::String, 40});
        ds.addFieldDef({QStringLiteral("COLUMNA2"), FieldType::String, 60});
        ds.addFieldDef({QStringLiteral("COLUMNA3"), FieldType::Float});
        ds.addFieldDef({QStringLiteral("COLUMNA4"), FieldType::Date});
        ds.addFieldDef({QStringLiteral("COLUMNA5"), FieldType::Integer});
        ds.addFieldDef({QStringLiteral("TOTAL_3"), FieldType::Float});
        ds.createDataSet();
    }

    void renglon(const char *depto, const char *nombreDepto, const char *empleado, double sueldo, QDate fecha,
                 int dias, double total = 0)
    {
        ds.append();
        ds.field(QStringLiteral("COLUMNA0")).setValue(OleVariant(QString::fromUtf8(depto)));
        ds.field(QStringLiteral("COLUMNA1")).setValue(OleVariant(QString::fromUtf8(nombreDepto)));
        ds.field(QStringLiteral("COLUMNA2")).setValue(OleVariant(QString::fromUtf8(empleado)));
        ds.field(QStringLiteral("COLUMNA3")).setValue(OleVariant(sueldo));
        ds.field(QStringLiteral("COLUMNA4")).setValue(OleVariant(DateTime::fromQDate(fecha)));
        ds.field(QStringLiteral("COLUMNA5")).setValue(OleVariant(dias));
        ds.field(QStringLiteral("TOTAL_3")).setValue(OleVariant(total));
        ds.post();
    }

    void empleados()
    {
        renglon("D01", "Ventas", "Pérez, Ana", 1234.5, QDate(2021, 3, 5), 123456);
        renglon("D01", "Ventas", "Núñez \"Toño\"", 42, QDate(2020, 1, 31), 42);
        renglon("D02", "Almacén", "Ávila\r\nSegunda", 7, QDate(2019, 12, 1), 7);
    }

    CampoListado *campo(int posicion, TipoGlobal tipo, int ancho, const char *titulo,
                        const char *mascara = "")
    {
        auto c = std::make_unique<CampoListado>();
        c->formula = QStringLiteral("X");
        c->titulo = QString::fromUtf8(titulo);
        c->posAgente = posicion;
        c->tipoImp = tipo;
        c->ancho = ancho;
        c->mascara = QString::fromUtf8(mascara);
        campos.push_back(std::move(c));
        return campos.back().get();
    }

    GrupoOpciones *grupo(const QString &columna)
    {
        auto g = std::make_unique<GrupoOpciones>();
        g->formula = columna;
        g->posAgente = columna.isEmpty() ? -1 : columna.mid(7).toInt();
        grupos.push_back(std::move(g));
        return grupos.back().get();
    }

    // The usual columns: department, employee, salary, entry date, days.
    QList<CampoOpciones *> columnas(int anchoTexto = 40)
    {
        return {campo(0, TipoGlobal::tgTexto, 4, "Depto"),
                campo(2, TipoGlobal::tgTexto, anchoTexto, "Nombre"),
                campo(3, TipoGlobal::tgFloat, 9, "Sueldo"),
                campo(4, TipoGlobal::tgFecha, 10, "Ingreso", "dd/mm/yyyy"),
                campo(5, TipoGlobal::tgNumero, 5, "Dias")};
    }

    QByteArray corre(TipoFormato tipo, const QString &separador, const QList<CampoOpciones *> &lista,
                     const QList<GrupoOpciones *> &niveles = {}, bool soloTotales = false,
                     bool *escribio = nullptr)
    {
        DatosImpresion datos;
        datos.tipo = tipo;
        datos.separador = separador;
        datos.exportacion = archivo();
        ReporteAscii reporte;
        const bool r = reporte.generaAscii(ds, datos, lista, niveles, soloTotales, false);
        if (escribio != nullptr) {
            *escribio = r;
        }
        QFile f(archivo());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    QString archivo() const { return dir.filePath(QStringLiteral("LISTADO.TXT")); }

    static QByteArray cp1252(const char *utf8)
    {
        return encodeCodePage(QString::fromUtf8(utf8), CodePage::Windows1252);
    }

    QTemporaryDir dir;
    ClientDataSet ds;
    std::vector<std::unique_ptr<CampoListado>> campos;
    std::vector<std::unique_ptr<GrupoOpciones>> grupos;
};

TEST_F(ReporteAsciiTest, formatsSeparatorsTypesAndMasksAreByteExact)
{
    empleados();
    struct Caso
    {
        TipoFormato tipo;
        const char *separador;
        const char *esperado;
    };
    const Caso casos[] = {
        // CSV: no title line; a value with the separator, a quote or a line break is quoted,
        // numbers included.
        {TipoFormato::tfCSV, ",",
         "D01,\"Pérez, Ana\",\"1,234.50\",05/03/2021,12345\r\n"
         "D01,\"Núñez \"\"Toño\"\"\",42.00,31/01/2020,42\r\n"
         "D02,\"Ávila\r\nSegunda\",7.00,01/12/2019,7\r\n"},
        // Delimited: the title line, texts always quoted.
        {TipoFormato::tfASCIIDel, ";",
         "\"Depto\";\"Nombre\";\"Sueldo\";\"Ingreso\";\"Dias\"\r\n"
         "\"D01\";\"Pérez, Ana\";1,234.50;05/03/2021;12345\r\n"
         "\"D01\";\"Núñez \"\"Toño\"\"\";42.00;31/01/2020;42\r\n"
         "\"D02\";\"Ávila\r\nSegunda\";7.00;01/12/2019;7\r\n"},
        // "|" quotes only what would break the line.
        {TipoFormato::tfASCIIDel, "|",
         "Depto|Nombre|Sueldo|Ingreso|Dias\r\n"
         "D01|Pérez, Ana|1,234.50|05/03/2021|12345\r\n"
         "D01|\"Núñez \"\"Toño\"\"\"|42.00|31/01/2020|42\r\n"
         "D02|\"Ávila\r\nSegunda\"|7.00|01/12/2019|7\r\n"},
        // The mail merge's data file is delimited text.
        {TipoFormato::tfMailMerge, ",",
         "\"Depto\",\"Nombre\",\"Sueldo\",\"Ingreso\",\"Dias\"\r\n"
         "\"D01\",\"Pérez, Ana\",\"1,234.50\",05/03/2021,12345\r\n"
         "\"D01\",\"Núñez \"\"Toño\"\"\",42.00,31/01/2020,42\r\n"
         "\"D02\",\"Ávila\r\nSegunda\",7.00,01/12/2019,7\r\n"},
    };
    for (const Caso &caso : casos) {
        campos.clear();
        EXPECT_EQ(corre(caso.tipo, QString::fromUtf8(caso.separador), columnas()), cp1252(caso.esperado))
            << int(caso.tipo) << " " << caso.separador;
    }
}

TEST_F(ReporteAsciiTest, fixedWidthCutsPadsAndSkipsZeroWidth)
{
    renglon("D01", "Ventas", "ABCDEFGH", 1234.5, QDate(2021, 3, 5), 123456);
    renglon("D02", "Almacén", "AB", 42, QDate(2020, 1, 31), 42);
    QList<CampoOpciones *> lista = columnas(6);
    lista.insert(1, campo(1, TipoGlobal::tgTexto, 0, "Sin ancho"));
    CampoListado *renglonNuevo = campo(-1, TipoGlobal::tgTexto, 0, "");
    inicializaRenglonNuevo(*renglonNuevo);
    lista.append(renglonNuevo);
    lista.append(campo(-1, TipoGlobal::tgTexto, 3, ""));
    lista.last()->formula.clear();
    EXPECT_EQ(corre(TipoFormato::tfASCIIFijo, {}, lista),
              cp1252("D01 ABCDEF 1,234.5005/03/202112345\r\n   \r\n"
                     "D02 AB        42.0031/01/2020   42\r\n   \r\n"));
}

TEST_F(ReporteAsciiTest, delimitedTitleNamesExactlyTheWrittenColumns)
{
    empleados();
    QList<CampoOpciones *> lista = {
        campo(0, TipoGlobal::tgTexto, 4, "Depto"), campo(1, TipoGlobal::tgTexto, 0, "Sin ancho"),
        campo(-1, TipoGlobal::tgTexto, 5, "Sin columna"), campo(2, TipoGlobal::tgBlob, 5, "Foto"),
        campo(5, TipoGlobal::tgNumero, 5, "Dias")};
    const QByteArray texto = corre(TipoFormato::tfASCIIDel, QStringLiteral(","), lista);
    const QList<QStringList> registros =
        leeRegistrosDelimitados(decodeCodePage(texto, CodePage::Windows1252), QLatin1Char(','));
    ASSERT_EQ(registros.size(), 4);
    EXPECT_EQ(registros.at(0), (QStringList{QStringLiteral("Depto"), QStringLiteral("Dias")}));
    for (const QStringList &r : registros) {
        EXPECT_EQ(r.size(), 2);
    }
}

TEST_F(ReporteAsciiTest, csvReadsBackTheSameFields)
{
    empleados();
    const QByteArray texto = corre(TipoFormato::tfCSV, QStringLiteral(","), columnas());
    const QList<QStringList> registros =
        leeRegistrosDelimitados(decodeCodePage(texto, CodePage::Windows1252), QLatin1Char(','));
    ASSERT_EQ(registros.size(), 3);
    EXPECT_EQ(registros.at(0),
              (QStringList{QStringLiteral("D01"), QString::fromUtf8("Pérez, Ana"), QStringLiteral("1,234.50"),
                           QStringLiteral("05/03/2021"), QStringLiteral("12345")}));
    EXPECT_EQ(registros.at(1).at(1), QString::fromUtf8("Núñez \"Toño\""));
    EXPECT_EQ(registros.at(2).at(1), QString::fromUtf8("Ávila\r\nSegunda"));
}

TEST_F(ReporteAsciiTest, groupsWriteHeadersFootersAndTheCompanyHeaderFirst)
{
    empleados();
    QList<CampoOpciones *> lista = {campo(2, TipoGlobal::tgTexto, 12, "Nombre"),
                                    campo(3, TipoGlobal::tgFloat, 9, "Sueldo")};
    GrupoOpciones *empresa = grupo({});
    empresa->encabezado = true;
    empresa->listaEncabezado = {campo(1, TipoGlobal::tgTexto, 8, "Ultimo depto")};
    empresa->pieGrupo = true;
    empresa->listaPie = {campo(2, TipoGlobal::tgTexto, 12, "Ultimo")};
    GrupoOpciones *depto = grupo(QStringLiteral("COLUMNA0"));
    depto->encabezado = true;
    depto->listaEncabezado = {campo(0, TipoGlobal::tgTexto, 4, "Depto"),
                              campo(1, TipoGlobal::tgTexto, 8, "Nombre")};
    depto->pieGrupo = true;
    depto->listaPie = {campo(-1, TipoGlobal::tgTexto, 4, ""), campo(3, TipoGlobal::tgFloat, 9, "Sueldo")};
    depto->listaPie.first()->formula.clear();
    const QList<GrupoOpciones *> niveles = {empresa, depto};

    EXPECT_EQ(corre(TipoFormato::tfASCIIFijo, {}, lista, niveles), cp1252("Almacén \r\n"
                                                                          "D01 Ventas  \r\n"
                                                                          "Pérez, Ana   1,234.50\r\n"
                                                                          "Núñez \"Toño\"    42.00\r\n"
                                                                          "        42.00\r\n"
                                                                          "D02 Almacén \r\n"
                                                                          "Ávila\r\nSegun     7.00\r\n"
                                                                          "         7.00\r\n"
                                                                          "Ávila\r\nSegun\r\n"));
    EXPECT_EQ(corre(TipoFormato::tfCSV, QStringLiteral(","), lista, niveles),
              cp1252("Almacén\r\n"
                     "D01,Ventas\r\n"
                     "\"Pérez, Ana\",\"1,234.50\"\r\n"
                     "\"Núñez \"\"Toño\"\"\",42.00\r\n"
                     "42.00\r\n"
                     "D02,Almacén\r\n"
                     "\"Ávila\r\nSegun\",7.00\r\n"
                     "7.00\r\n"
                     "\"Ávila\r\nSegun\"\r\n"));
}

TEST_F(ReporteAsciiTest, totalsOnlyFixedWidthWritesGroupCodesAndCompanyTotal)
{
    renglon("D01", "Ventas", "", 0, QDate(2021, 1, 1), 0, 1276.5);
    renglon("D02", "Almacén", "", 0, QDate(2021, 1, 1), 0, 7);
    renglon("", "", "", 0, QDate(2021, 1, 1), 0, 1283.5);
    CampoListado *sueldo = campo(3, TipoGlobal::tgFloat, 9, "Sueldo");
    sueldo->opImp = TipoOperacionCampo::ocSuma;
    GrupoOpciones *empresa = grupo({});
    empresa->totalizar = true;
    GrupoOpciones *depto = grupo(QStringLiteral("COLUMNA0"));
    depto->listaEncabezado = {campo(0, TipoGlobal::tgTexto, 4, "Depto"),
                              campo(1, TipoGlobal::tgTexto, 10, "Nombre")};
    const QList<GrupoOpciones *> niveles = {empresa, depto};
    EXPECT_EQ(corre(TipoFormato::tfASCIIFijo, {}, {campo(2, TipoGlobal::tgTexto, 10, "Nombre"), sueldo},
                    niveles, true),
              cp1252("    Area      Sueldo   \r\n"
                     "D01 Ventas     1,276.50\r\n"
                     "D02 Almacén        7.00\r\n"
                     "- Totales de E 1,283.50\r\n"));

    // A result that starts with a blank row has no group open: it is the company's total.
    ds.first();
    ds.edit();
    ds.fieldAt(0).setAsString(QString());
    ds.post();
    EXPECT_TRUE(corre(TipoFormato::tfASCIIFijo, {}, {sueldo}, niveles, true)
                    .startsWith(cp1252("    Area      Sueldo   \r\n- Totales de E 1,276.50\r\n")));
    ds.first();
    ds.edit();
    ds.fieldAt(0).setAsString(QStringLiteral("D01"));
    ds.post();

    empresa->totalizar = false;
    EXPECT_EQ(corre(TipoFormato::tfCSV, QStringLiteral(","), {sueldo}, niveles, true),
              cp1252("D01,Ventas,\"1,276.50\"\r\nD02,Almacén,7.00\r\n"))
        << "the grand total is left out when the report does not total";
}

TEST_F(ReporteAsciiTest, noColumnsEmptyResultAndFailedRunsKeepTheOldFile)
{
    {
        QFile viejo(archivo());
        ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
        viejo.write("VIEJO\r\n");
    }
    DatosImpresion datos;
    datos.tipo = TipoFormato::tfASCIIFijo;
    datos.exportacion = archivo();
    ReporteAscii reporte;
    int cajas = 0;
    reporte.setInforma([&cajas](const QString &, const QString &) { ++cajas; });
    try {
        reporte.generaAscii(ds, datos, {campo(0, TipoGlobal::tgTexto, 0, "Cero")}, {}, false, true);
        FAIL() << "no columns must raise";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), QString::fromUtf8(
                                   "Todas las Columnas Tienen Ancho CERO.\r\nNo Hay Información a Exportar"));
    }

    // A character that no code page of the file holds stops the run half-way.
    empleados();
    renglon("D03", "Sistemas", "王", 1, QDate(2021, 1, 1), 1);
    EXPECT_THROW(reporte.generaAscii(ds, datos, columnas(), {}, false, true), Error);

    // A folder that cannot be written.
    datos.exportacion = dir.filePath(QStringLiteral("LISTADO.TXT/OTRO.TXT"));
    try {
        reporte.generaAscii(ds, datos, columnas(), {}, false, true);
        FAIL() << "an unwritable target must raise";
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Error Al Abrir Archivo "))) << e.what();
    }
    QFile viejo(archivo());
    ASSERT_TRUE(viejo.open(QIODevice::ReadOnly));
    EXPECT_EQ(viejo.readAll(), QByteArray("VIEJO\r\n"));
    EXPECT_EQ(cajas, 0);

    // An empty result writes an empty file, returns false and shows no box.
    ds.emptyDataSet();
    datos.exportacion = archivo();
    EXPECT_FALSE(reporte.generaAscii(ds, datos, columnas(), {}, false, true));
    EXPECT_EQ(QFile(archivo()).size(), 0);
    EXPECT_EQ(cajas, 0);

    empleados();
    EXPECT_TRUE(reporte.generaAscii(ds, datos, columnas(), {}, false, true));
    EXPECT_EQ(cajas, 1);
}

} // namespace
