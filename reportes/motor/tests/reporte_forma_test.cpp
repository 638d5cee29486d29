/*
 * Loads report templates written as JSON and checks the query columns they ask for and the texts
 * and pictures they print. The fixture writes a template to a temporary folder and init turns it
 * into columns of the agent; a test then fills by hand a data set with its fields in that same
 * order, and generaForma makes a prepared report that the fixture's preview callback keeps.
 * Unreadable and absent templates, run parameters and dates that arrive as text are covered too.
 * The state of the report functions and the output services are program-wide, so SetUp sets them
 * anew before each fixture test.
 */
#include "reportes/motor/reporte_forma.h"

#include "foundation/client_data_set.h"
#include "foundation/date_time.h"
#include "foundation/field.h"
#include "reportes/motor/motor_bandas.h"
#include "foundation/tests/vcds_test_dialogs.h"
#include "reportes/motor/funciones_reporte.h"
#include "reportes/motor/salida_reporte.h"
#include "reportes/sql_agente_client.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace cardo {
namespace {

// Each control brings one case: a fixed text, a picture file that is not in the folder, an
// expression, a memo with two expressions between backslashes, a result function and a photo from
// the data. The last expression hangs from the template itself, outside the bands, and has to be
// reported.
const char *kForma = R"json({
  "formato": "cardo-plantilla", "version": 1,
  "bandas": [
    {"clase": "titulo", "alto": 30, "controles": [
      {"clase": "etiqueta", "rect": [0, 0, 300, 14], "texto": "Constancia de Empleo"},
      {"clase": "imagen", "rect": [400, 0, 100, 50], "archivo": "NOEXISTE.BMP", "tag": 2}
    ]},
    {"clase": "detalle", "alto": 120, "condicion": "COLABORA.CB_ACTIVO = 'S'", "controles": [
      {"clase": "expresion", "nombre": "Numero", "rect": [0, 0, 60, 12], "formula": "COLABORA.CB_CODIGO", "tag": 3},
      {"clase": "memo", "rect": [70, 0, 300, 12], "texto": "Nombre: \\COLABORA.PRETTYNAME\\ (\\COLABORA.CB_PUESTO\\)"},
      {"clase": "expresion", "nombre": "TotalRESULT", "rect": [0, 20, 60, 12], "formula": "#RESULT(1)"},
      {"clase": "imagenDatos", "rect": [380, 0, 100, 50], "campo": "FOTO", "tag": 1}
    ]}
  ],
  "controles": [{"clase": "expresion", "rect": [0, 0, 10, 10], "formula": "COLABORA.CB_SALARIO"}]
})json";

// Makes a picture of a known size in memory, so the photo's fitted rectangle can be worked out by
// hand.
QByteArray png(int ancho, int alto)
{
    QImage imagen(ancho, alto, QImage::Format_RGB32);
    imagen.fill(Qt::blue);
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    imagen.save(&b, "PNG");
    return bytes;
}

class ReporteFormaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Results stored by an earlier test would otherwise still be there, since the state
        // belongs to the program and not to the fixture.
        EstadoFuncionesReporte::programa() = EstadoFuncionesReporte{};
        registraFuncionesResultado();
        // Keeps the prepared report instead of showing it; the shared pointer lets a test look at
        // its pages after generaForma returns.
        ServiciosSalida::actuales().preview = [this](std::shared_ptr<ReportePreparado> r, const QString &,
                                                     bool) { previews.push_back(std::move(r)); };
        escribe("FORMA.QR2", kForma);
    }
    // The preview callback captures this fixture, so it has to go before the fixture is destroyed.
    void TearDown() override { ServiciosSalida::actuales() = ServiciosSalida{}; }

    // Returns void because ASSERT_TRUE needs it. The file is closed, and so flushed, when f leaves
    // scope, before init reads it.
    void escribe(const char *nombre, const QByteArray &bytes)
    {
        QFile f(dir.filePath(QString::fromLatin1(nombre)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    DatosImpresion datos(const char *archivo)
    {
        DatosImpresion d;
        d.archivo = QString::fromLatin1(archivo);
        return d;
    }

    QTemporaryDir dir;
    SQLAgenteClient agente;
    std::vector<std::shared_ptr<ReportePreparado>> previews;
};

TEST_F(ReporteFormaTest, CadaFormulaEsUnaColumnaYLasFotosSeAjustan)
{
    // Collects in shown the messages that would open as dialogs, each as "kind|title|text".
    VcdsTestDialogs dialogos;
    ReporteForma forma;
    // Starts false so that the true expected after init can come from nowhere but the template's
    // pictures.
    bool imagenes = false;
    ASSERT_TRUE(forma.init(agente, datos("FORMA.QR2"), 0, imagenes, dir.path()));
    EXPECT_TRUE(imagenes);
    // The control outside the bands is named; the run goes on.
    EXPECT_EQ(dialogos.shown,
              QStringList{QStringLiteral("error|Reporte|La Fórmula: COLABORA.CB_SALARIO\r\nNo está Dentro de "
                                         "una Banda.\r\nPor Favor de Revisar la Plantilla del Reporte")});
    QStringList formulas, alias;
    for (const SQLColumna &c : agente.columnas()) {
        formulas << c.formula;
        alias << c.alias;
    }
    // The order is that of the fields the data set needs: the band's condition first, then the
    // controls as they come. The memo gives one column per expression, #RESULT gives none, and the
    // photo adds two at the end. The employee code appears twice, as equal formulas are not joined
    // here.
    EXPECT_EQ(formulas,
              (QStringList{QStringLiteral("COLABORA.CB_ACTIVO = 'S'"), QStringLiteral("COLABORA.CB_CODIGO"),
                           QStringLiteral("COLABORA.PRETTYNAME"), QStringLiteral("COLABORA.CB_PUESTO"),
                           QStringLiteral("@0"), QStringLiteral("COLABORA.CB_CODIGO")}));
    EXPECT_EQ(alias[4], QStringLiteral("IMAGEN_EMPLEADO_1"));
    EXPECT_EQ(alias[5], QStringLiteral("EMPLEADO_IMAGEN"));

    ClientDataSet ds;
    // Columns 0 to 3 are named by their position; the two of the photo are named by the aliases
    // checked above.
    for (int i = 0; i < 4; ++i)
        ds.addFieldDef({QStringLiteral("COLUMNA%1").arg(i), FieldType::String, 60});
    ds.addFieldDef({QStringLiteral("IMAGEN_EMPLEADO_1"), FieldType::Blob});
    ds.addFieldDef({QStringLiteral("EMPLEADO_IMAGEN"), FieldType::Integer});
    ds.createDataSet();
    const struct
    {
        const char *activo, *codigo, *nombre, *puesto;
    } filas[] = {{"SI", "1", "Núñez Peña, María", "Contadora"},
                 {"NO", "2", "Ávila Ruiz, José", "Chofer"},
                 {"SI", "3", "Peña Gómez, Íñigo", "Vendedor"}};
    for (const auto &f : filas) {
        ds.append();
        ds.fieldAt(0).setAsString(QString::fromLatin1(f.activo));
        ds.fieldAt(1).setAsString(QString::fromUtf8(f.codigo));
        ds.fieldAt(2).setAsString(QString::fromUtf8(f.nombre));
        ds.fieldAt(3).setAsString(QString::fromUtf8(f.puesto));
        // This is 200 x 100 before the turn that the control's tag 1 asks for. The sixth field,
        // EMPLEADO_IMAGEN, is left unset.
        ds.fieldAt(4).setAsBytes(png(200, 100));
        ds.post();
    }
    // #RESULT(1) reads entry 0, and the value is kept in ten-thousandths: 25000 prints as 2.5.
    EstadoFuncionesReporte::programa().resultados[0] = 25000;
    ASSERT_TRUE(forma.generaForma(QStringLiteral("Constancias"), true, ds));
    ASSERT_EQ(previews.size(), 1u);
    QStringList textos;
    for (const ItemPagina *i : previews[0]->textosEnOrden(0))
        textos << i->texto;
    // The title prints once and the detail for rows 1 and 3; row 2 has "NO" in the condition's
    // column and is left out.
    EXPECT_EQ(textos,
              (QStringList{QStringLiteral("Constancia de Empleo"), QStringLiteral("1"),
                           QStringLiteral("Nombre: Núñez Peña, María (Contadora)"), QStringLiteral("2.5"),
                           QStringLiteral("3"), QStringLiteral("Nombre: Peña Gómez, Íñigo (Vendedor)"),
                           QStringLiteral("2.5")}));
    std::vector<QRectF> fotos;
    for (const ItemPagina &i : previews[0]->paginas[0].items) {
        if (i.clase == ItemPagina::Clase::Imagen)
            fotos.push_back(i.rect);
    }
    // Created 50 wide and 100 high; the turned 100 x 200 picture fits 100 x 50 at the same place.
    ASSERT_EQ(fotos.size(), 2u);
    // The scale is the smaller of 100/100 and 50/200, that is 0.25, so 100 x 200 becomes 25 x 50.
    EXPECT_EQ(fotos[0].size(), QSizeF(25, 50));
    // After taking off the 36 points where the band starts, the picture is centred in its box:
    // (100 - 25) / 2 = 37.5, dropped to 37.
    EXPECT_EQ(fotos[0].left() - 36, 380 + 37);
}

TEST(AjustaImagenTest, ProporcionYGiro)
{
    // The first two cases keep proportion and centre the picture, dropping fractions: 200 x 50 in
    // 100 x 50 becomes 100 x 25, placed 12 lower for a gap of 12.5. With giro 1 the box swaps its
    // sides first, while the picture's size is taken as given. The last case shows that small
    // pictures grow: 50 x 100 fills 100 x 200.
    const struct
    {
        QRectF rect;
        QSizeF imagen;
        int giro;
        QRectF esperado;
    } casos[] = {
        {{10, 20, 100, 50}, {200, 50}, 0, {10, 32, 100, 25}},
        {{10, 20, 100, 50}, {50, 100}, 0, {47, 20, 25, 50}},
        {{0, 0, 50, 100}, {100, 50}, 1, {0, 0, 100, 50}},
        {{0, 0, 200, 100}, {50, 100}, 1, {0, 0, 100, 200}},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ajustaImagen(c.rect, c.imagen, c.giro), c.esperado);
    const QImage ancha(4, 2, QImage::Format_RGB32);
    // A turn of 1 swaps width and height, while a turn of 2 keeps them.
    EXPECT_EQ(giraImagen(ancha, 1).size(), QSize(2, 4));
    EXPECT_EQ(giraImagen(ancha, 2).size(), QSize(4, 2));
}

TEST_F(ReporteFormaTest, PlantillaQueNoSeLeeDetieneLaCorrida)
{
    VcdsTestDialogs dialogos;
    // The length is given by hand: 4 + 1 + 9 = 14 bytes, without the closing zero.
    escribe("VIEJA.QR2", QByteArray("TPF0\x0bTQuickRep", 14));
    ReporteForma forma;
    bool imagenes = false;
    EXPECT_FALSE(forma.init(agente, datos("VIEJA.QR2"), 0, imagenes, dir.path()));
    ASSERT_EQ(dialogos.shown.size(), 1);
    EXPECT_TRUE(
        dialogos.shown[0].startsWith(QStringLiteral("error|Reporte|Error al Cargar Plantilla VIEJA.QR2")));
    // A failed load must leave the agent without columns and the form without bands, not with part
    // of a template.
    EXPECT_EQ(agente.numColumnas(), 0);
    EXPECT_TRUE(forma.plantilla().bandas.empty());

    // Kept by the server: its message.
    FuentePlantillas servidor;
    servidor.delServidor = true;
    // The return type is written out because the body just throws; it would otherwise be deduced
    // as void and not fit a source that gives bytes.
    servidor.plantilla = [](const QString &nombre) -> QByteArray {
        throw Error(QStringLiteral("La Plantilla \"") + nombre +
                    QStringLiteral("\" no Existe en el servidor"));
    };
    // The messages pile up, so the first one must go before the whole list is compared again.
    dialogos.shown.clear();
    ReporteForma remota(servidor);
    EXPECT_FALSE(remota.init(agente, datos("FALTA.QR2"), 0, imagenes, dir.path()));
    EXPECT_EQ(dialogos.shown,
              QStringList{QStringLiteral("error|Reporte|Error al Cargar Plantilla FALTA.QR2\r\nLa Plantilla "
                                         "\"FALTA.QR2\" no Existe en el servidor")});
}

TEST_F(ReporteFormaTest, PlantillaFaltanteDaElLayoutDefault)
{
    ReporteForma forma;
    // Starts true to show that init itself sets it to false when the layout has no pictures.
    bool imagenes = true;
    // An absent local file is no error, unlike the server's refusal in the test above: init
    // succeeds and uses the default layout.
    ASSERT_TRUE(forma.init(agente, datos("NOHAY.QR2"), 0, imagenes, dir.path()));
    EXPECT_FALSE(imagenes);
    const DefinicionReporte def = forma.defineForma(QStringLiteral("X"));
    // Fatal because the next checks read the first band.
    ASSERT_FALSE(def.bandas.empty());
    EXPECT_EQ(def.bandas[0].clase, BandaReporte::Clase::Titulo);
    EXPECT_EQ(def.bandas[0].controles[0].texto, QStringLiteral("GLOBAL(1)"));
}

TEST_F(ReporteFormaTest, LasFormulasConArrobaTomanLosParametros)
{
    // Only formulas in the server's dialect ("@...") get the run's parameters as literals; the
    // rest go to the server as they are.
    escribe("PARAMS.QR2", R"json({
  "formato": "cardo-plantilla", "version": 1,
  "bandas": [
    {"clase": "detalle", "alto": 20, "condicion": "@COLABORA.CB_FEC_ING >= #PARAM1", "controles": [
      {"clase": "expresion", "rect": [0, 0, 60, 12], "formula": "@COLABORA.CB_SALARIO * #param2"},
      {"clase": "expresion", "rect": [70, 0, 60, 12], "formula": "COLABORA.CB_SALARIO * #PARAM2"},
      {"clase": "memo", "rect": [140, 0, 200, 12], "texto": "@TEXTO:\\#PARAM3\\"},
      {"clase": "memo", "rect": [140, 14, 200, 12], "texto": "Puesto: \\@#PARAM3\\"}
    ]}
  ]
})json");
    // A parameter is an array of title, value and type, counted from 1; the type decides how the
    // value is written as a literal.
    const auto parametro = [](const char *titulo, const OleVariant &valor, TipoGlobal tipo) {
        OleVariant p = OleVariant::createArray(1, 3);
        p.setAt(1, QString::fromUtf8(titulo));
        p.setAt(2, valor);
        p.setAt(3, int(tipo));
        return p;
    };
    OleVariant parametros = OleVariant::createArray(1, 3);
    parametros.setAt(
        1, parametro("Ingreso", OleVariant(DateTime::fromQDate(QDate(2021, 3, 5))), TipoGlobal::tgFecha));
    parametros.setAt(2, parametro("Factor", OleVariant(3), TipoGlobal::tgNumero));
    // The apostrophe checks the escaping: inside the literal it has to be doubled.
    parametros.setAt(3, parametro("Puesto", OleVariant("O'Brien"), TipoGlobal::tgTexto));
    agente.parametros = parametros;
    ReporteForma forma;
    bool imagenes = false;
    // The 3 is the count of parameters that may be replaced, given apart from the array itself.
    ASSERT_TRUE(forma.init(agente, datos("PARAMS.QR2"), 3, imagenes, dir.path()));
    QStringList formulas;
    for (const SQLColumna &c : agente.columnas())
        formulas << c.formula;
    // Dates become quoted dd/mm/yyyy, numbers stay bare and texts are quoted. The name matches in
    // any case, as #param2 shows. The "@TEXTO:" at the start of a memo puts its inner expressions
    // in the server's dialect, so both memos end with the same formula.
    EXPECT_EQ(formulas, (QStringList{QStringLiteral("@COLABORA.CB_FEC_ING >= '05/03/2021'"),
                                     QStringLiteral("@COLABORA.CB_SALARIO * 3"),
                                     QStringLiteral("COLABORA.CB_SALARIO * #PARAM2"),
                                     QStringLiteral("@'O''Brien'"), QStringLiteral("@'O''Brien'")}));

    // With no parameters counted nothing is replaced.
    SQLAgenteClient otro;
    otro.parametros = parametros;
    ReporteForma sinParametros;
    ASSERT_TRUE(sinParametros.init(otro, datos("PARAMS.QR2"), 0, imagenes, dir.path()));
    EXPECT_EQ(otro.columnas().front().formula, QStringLiteral("@COLABORA.CB_FEC_ING >= #PARAM1"));
}

} // namespace
} // namespace cardo

namespace cardo {

// The rows of a database without a date type bring dates as "yyyy-mm-dd" texts: a value whose
// query type is a date prints by its mask in a field and in a memo; a text that is no date
// prints as it is.
TEST(FechaComoTextoTest, UnaFechaDeTextoSeImprimeConSuMascara)
{
    // An empty mask falls back to day, short month name and two-digit year. The last case is a
    // real date, passed as its number of days, and must print like the text ones.
    const struct
    {
        ValorExpr valor;
        const char *mascara;
        const char *texto;
    } casos[] = {
        {ValorExpr::deTexto(QStringLiteral("2021-03-16")), "dd/mm/yyyy", "16/03/2021"},
        {ValorExpr::deTexto(QStringLiteral("2021-03-16")), "", "16/Mar/21"},
        {ValorExpr::deTexto(QStringLiteral("pendiente")), "dd/mm/yyyy", "pendiente"},
        {ValorExpr::deTexto(QString()), "dd/mm/yyyy", ""},
        {ValorExpr::deFlotante(DateTime::fromQDate(QDate(2021, 1, 31)).days()), "dd/mm/yyyy", "31/01/2021"},
    };
    for (const auto &c : casos) {
        // Names the failing case by its expected text, since the cases share one check.
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(textoValorReporte(c.valor, QString::fromLatin1(c.mascara), TipoGlobal::tgFecha),
                  QString::fromUtf8(c.texto));
    }
}

TEST_F(ReporteFormaTest, UnMemoImprimeComoFechaLaFechaQueLlegaComoTexto)
{
    escribe("FECHAS.QR2", R"json({"formato": "cardo-plantilla", "version": 1, "bandas": [
      {"clase": "detalle", "alto": 20, "controles": [
        {"clase": "memo", "rect": [0, 0, 400, 12], "texto": "Ingreso: \\COLABORA.CB_FEC_ING\\ (\\COLABORA.CB_RFC\\)"}
      ]}]})json");
    ReporteForma forma;
    bool imagenes = false;
    ASSERT_TRUE(forma.init(agente, datos("FECHAS.QR2"), 0, imagenes, dir.path()));
    // Fatal because both columns are reached by index next. The band has no condition, so the
    // memo's two expressions are columns 0 and 1.
    ASSERT_EQ(agente.numColumnas(), 2);
    // As the server answers: the first column is a date, both come as texts.
    agente.getColumna(0)->tipoFormula = TipoGlobal::tgFecha;
    // The types have to be set after init, which creates the columns, and before generaForma
    // prints with them.
    agente.getColumna(1)->tipoFormula = TipoGlobal::tgTexto;
    ClientDataSet ds;
    ds.addFieldDef({QStringLiteral("COLUMNA0"), FieldType::String, 10});
    ds.addFieldDef({QStringLiteral("COLUMNA1"), FieldType::String, 13});
    ds.createDataSet();
    ds.append();
    // Both fields get the same text, so the column's type is the only thing that can make them
    // print differently.
    ds.fieldAt(0).setAsString(QStringLiteral("2021-03-16"));
    ds.fieldAt(1).setAsString(QStringLiteral("2021-03-16"));
    ds.post();
    ASSERT_TRUE(forma.generaForma(QStringLiteral("Fechas"), true, ds));
    ASSERT_EQ(previews.size(), 1u);
    QStringList textos;
    for (const ItemPagina *i : previews[0]->textosEnOrden(0))
        textos << i->texto;
    EXPECT_EQ(textos, QStringList{QStringLiteral("Ingreso: 16/Mar/21 (2021-03-16)")})
        << "the text column keeps its text";
}

} // namespace cardo
