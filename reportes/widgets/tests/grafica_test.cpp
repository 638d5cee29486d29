/*
 * Exercises the chart window for payroll-like listings, from its page arithmetic and filter text
 * up to printed output. Rule tests call free functions with tables of cases, while the GraficaTest
 * fixture fills one seven-row data set that its window tests chart, filter, zoom and print. A
 * chart is prepared, generated and then built, in that order, and group selection works by
 * filtering the shared data set, so record counts show what is charted. Hooks in program-wide
 * state catch shown windows and finished previews, and must be cleared after each test because
 * they point into the fixture.
 */
#include "reportes/widgets/grafica.h"

#include "foundation/client_data_set.h"
#include "foundation/error.h"
#include "foundation/tests/vcds_test_dialogs.h"
#include "reportes/campo_master.h"
#include "reportes/motor/documento_pdf.h"
#include "reportes/motor/funciones_reporte.h"
#include "reportes/motor/salida_reporte.h"
#include "reportes/sql_agente_client.h"
#include "reportes/widgets/impresion_reporte.h"
#include "reportes/widgets/preview.h"
#include "reportes/widgets/reporte_grafica.h"
#include "test_support/captura_skin.h"
#include "test_support/temp_dir.h"
#include "ui/data/data_set_table_model.h"
#include "ui/forms/servicios_forma.h"

#include <gtest/gtest.h>

#include <QAbstractBarSeries>
#include <QAction>
#include <QApplication>
#include <QAreaSeries>
#include <QBarSeries>
#include <QChart>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QHorizontalBarSeries>
#include <QLineSeries>
#include <QPieSeries>
#include <QScatterSeries>
#include <QTableView>
#include <QTreeWidget>

namespace cardo {
namespace {

QStringList itemsDe(const QComboBox *combo)
{
    QStringList t;
    for (int i = 0; i < combo->count(); ++i)
        t << combo->itemText(i);
    return t;
}

// Flattens a tree depth first, parent before children, with two spaces per level, so one list
// comparison checks both nesting and order. A grandchild such as "Norte" under "Ventas" comes out
// as "    Norte". The node must not be null.
QStringList nodosDe(const QTreeWidgetItem *nodo, int nivel = 0)
{
    QStringList t{QString(nivel * 2, u' ') + nodo->text(0)};
    for (int i = 0; i < nodo->childCount(); ++i)
        t << nodosDe(nodo->child(i), nivel + 1);
    return t;
}

// The detail band carries a 540 x 300 element of class "grafica", where the chart image goes. The
// print test expects a 1080 x 600 image from it, twice the rectangle in each direction, so
// changing this size means changing that expectation.
const char *kPlantillaGrafica = R"json({
  "formato": "cardo-plantilla", "version": 1,
  "bandas": [
    {"clase": "titulo", "alto": 24, "controles": [
      {"clase": "etiqueta", "rect": [0, 0, 300, 14], "texto": "Gráfica de Sueldos"}
    ]},
    {"clase": "detalle", "alto": 320, "controles": [
      {"clase": "grafica", "nombre": "QRChart", "rect": [0, 0, 540, 300]}
    ]}
  ]
})json";

// Well formed, but with a label where the chart element would be, so printing with it has to end
// in the error about the missing element and not in a failure to read the template.
const char *kPlantillaSinGrafica = R"json({
  "formato": "cardo-plantilla", "version": 1,
  "bandas": [{"clase": "detalle", "alto": 20, "controles": [
      {"clase": "etiqueta", "rect": [0, 0, 300, 14], "texto": "Sin gráfica"}]}]
})json";

} // namespace

// Owns the data, fields, groups and temporary folder that the window tests share. Charts hold raw
// pointers to these, which works because each chart is a local of its test and is gone before the
// fixture is destroyed.
class GraficaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // This state belongs to the program and not to a test, so it starts from defaults here;
        // otherwise values left by an earlier test would carry over.
        EstadoFuncionesReporte::programa() = EstadoFuncionesReporte{};
        // Takes the place of the modal display, which would wait for a user. It only records the
        // title, so a test can tell both that a window was shown and which one.
        Grafica::setMuestra([this](Grafica &g) { mostradas << g.windowTitle(); });
        // Field definitions have to be in place before createDataSet. Strings carry a length and
        // the date and float fields carry 0. Codes (DEPTO, AREA) are kept apart from display
        // names, because groups filter by the code and show the name.
        for (const auto &[nombre, tipo, tamano] :
             std::initializer_list<std::tuple<const char *, FieldType, int>>{
                 {"DEPTO", FieldType::String, 10},
                 {"DEPTO_NOM", FieldType::String, 40},
                 {"AREA", FieldType::String, 10},
                 {"AREA_NOM", FieldType::String, 40},
                 {"INGRESO", FieldType::Date, 0},
                 {"NOMBRE", FieldType::String, 60},
                 {"SALARIO", FieldType::Float, 0},
                 {"BONO", FieldType::Float, 0},
                 {"CERO", FieldType::Float, 0},
             })
            ds.addFieldDef({QString::fromLatin1(nombre), tipo, tamano});
        ds.createDataSet();
        struct Fila
        {
            const char *depto, *deptoNom, *area, *areaNom;
            QDate ingreso;
            const char *nombre;
            double salario, bono;
        };
        // Rows are kept together by department, area and date, and Ventas comes before O'Higgins,
        // which is not alphabetical; the tree test relies on that order. Ventas has five rows
        // adding up to 78500 in salaries and 2450 in bonuses, O'Higgins two adding up to 37500 and
        // 3200. The apostrophe tests quoting in filters, and the accents test text handling.
        const Fila filas[] = {
            {"VEN", "Ventas", "N", "Norte", QDate(2020, 12, 25), "Núñez Peña, María", 18000, 1200},
            {"VEN", "Ventas", "N", "Norte", QDate(2020, 12, 25), "Núñez Ávila, José", 16500, 800},
            {"VEN", "Ventas", "N", "Norte", QDate(2021, 1, 13), "Peña Gómez, Íñigo", 21000, 0},
            {"VEN", "Ventas", "S", "Sur", QDate(2021, 1, 13), "Ávila Ruiz, Sofía", 14000, 300},
            {"VEN", "Ventas", "S", "Sur", QDate(2021, 1, 13), "Ávila Ruiz, Tomás", 9000, 150},
            {"OHI", "O'Higgins", "N", "Norte", QDate(2022, 3, 14), "Ortega Díaz, Lucía", 25000, 2500},
            {"OHI", "O'Higgins", "N", "Norte", QDate(2022, 3, 14), "Ortega Díaz, Raúl", 12500, 700},
        };
        for (const Fila &f : filas) {
            ds.append();
            ds.field(QStringLiteral("DEPTO")).setAsString(QString::fromUtf8(f.depto));
            ds.field(QStringLiteral("DEPTO_NOM")).setAsString(QString::fromUtf8(f.deptoNom));
            ds.field(QStringLiteral("AREA")).setAsString(QString::fromUtf8(f.area));
            ds.field(QStringLiteral("AREA_NOM")).setAsString(QString::fromUtf8(f.areaNom));
            ds.field(QStringLiteral("INGRESO")).setAsDateTime(DateTime::fromQDate(f.ingreso));
            ds.field(QStringLiteral("NOMBRE")).setAsString(QString::fromUtf8(f.nombre));
            ds.field(QStringLiteral("SALARIO")).setAsFloat(f.salario);
            ds.field(QStringLiteral("BONO")).setAsFloat(f.bono);
            // Written as a real zero and not left null, so the column has data in each row and
            // still nothing above zero, the case the pie chart reports with a message.
            ds.field(QStringLiteral("CERO")).setAsFloat(0);
            ds.post();
        }
        // An operation of ocNinguno keeps a field from being charted, so the three text fields can
        // serve as labels or headings while the three sums become candidate series.
        nombre = campo("NOMBRE", "Nombre", TipoGlobal::tgTexto, TipoOperacionCampo::ocNinguno);
        salario = campo("SALARIO", "Salario", TipoGlobal::tgFloat, TipoOperacionCampo::ocSuma);
        bono = campo("BONO", "Bono", TipoGlobal::tgFloat, TipoOperacionCampo::ocSuma);
        cero = campo("CERO", "Cero", TipoGlobal::tgFloat, TipoOperacionCampo::ocSuma);
        deptoNom = campo("DEPTO_NOM", "Departamento", TipoGlobal::tgTexto, TipoOperacionCampo::ocNinguno);
        areaNom = campo("AREA_NOM", "Área", TipoGlobal::tgTexto, TipoOperacionCampo::ocNinguno);
        empresa.titulo = QStringLiteral("Empresa");
        // The group splits by its formula, the code, and takes its visible caption from the
        // heading field. That is why chart titles read "Departamento: Ventas" and not "Depto:
        // VEN". The heading list borrows the pointer; the fixture keeps ownership. The area group
        // follows the same pattern.
        depto.formula = QStringLiteral("DEPTO");
        depto.titulo = QStringLiteral("Depto");
        depto.listaEncabezado << deptoNom.get();
        area.formula = QStringLiteral("AREA");
        area.titulo = QStringLiteral("Área");
        area.listaEncabezado << areaNom.get();
        // Collects finished reports instead of opening a window. Holding the shared pointer keeps
        // the pages alive, so tests can inspect them after the printing call has returned.
        ServiciosSalida::actuales().preview = [this](std::shared_ptr<ReportePreparado> r, const QString &,
                                                     bool) { previews.push_back(std::move(r)); };
        // Points the options file into the temporary folder, which keeps the test away from an
        // options file outside it.
        ServiciosSalida::actuales().archivoOpciones = carpeta.filePath(QStringLiteral("3Formatos.INI"));
    }
    void TearDown() override
    {
        // The callback captures the fixture, so it has to go before the fixture does; left in
        // place, a later chart would call into a destroyed object. Resetting the output services
        // drops the preview hook for the same reason.
        Grafica::setMuestra({});
        ServiciosSalida::actuales() = ServiciosSalida{};
    }

    // Gives the field type and the print type the same value, so a test never depends on which one
    // is consulted. The formula is plain ASCII and the title is UTF-8, since titles such as "Área"
    // carry accents.
    static std::unique_ptr<CampoListado> campo(const char *formula, const char *titulo, TipoGlobal tipo,
                                               TipoOperacionCampo op)
    {
        auto c = std::make_unique<CampoListado>();
        c->formula = QString::fromLatin1(formula);
        c->titulo = QString::fromUtf8(titulo);
        c->tipoCampo = c->tipoImp = tipo;
        c->opImp = op;
        return c;
    }

    // The window built as generaGrafica builds it, shown without its modal loop.
    void abre(Grafica &g, QList<CampoOpciones *> campos, QList<GrupoOpciones *> grupos = {})
    {
        // The first text ends up in the window title, after "Gráfica: ", and the second, with its
        // line break, is the chart's own title. The false says that the rows are details and not
        // group totals.
        g.prepara(QStringLiteral("Sueldos por Área"), QStringLiteral("Sueldos\npor Área"), false, &ds, campos,
                  grupos);
        ASSERT_TRUE(g.generaGrafica());
        // Must follow generaGrafica. The window comes up maximized, which is checked before
        // showNormal clears that state; the fixed size afterwards keeps captures from depending on
        // the screen.
        g.construye(true);
        EXPECT_TRUE(g.windowState() & Qt::WindowMaximized);
        g.showNormal();
        g.resize(1100, 680);
    }

    // Writes into the temporary folder that the tests also pass to ReporteGrafica::init, so the
    // template is found by its name. The file is closed when f goes out of scope, which means its
    // content is complete on return.
    void escribe(const char *nombreArchivo, const char *texto)
    {
        QFile f(carpeta.filePath(QString::fromLatin1(nombreArchivo)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto);
    }

    // Members are destroyed in reverse order, so the groups go before the fields their heading
    // lists point to, and the data set goes last.
    ClientDataSet ds;
    std::unique_ptr<CampoListado> nombre, salario, bono, cero, deptoNom, areaNom;
    GrupoOpciones empresa, depto, area;
    testing::TempDir carpeta;
    QStringList mostradas;
    std::vector<std::shared_ptr<ReportePreparado>> previews;
};

// The points on a page are 30 divided by the number of series, never fewer than 1 nor, when there
// are rows, more than the rows. The last position is the number of pages less one: 31 rows at 15
// points need three pages, so the last is 2, while 30 rows fill exactly two and give 1. Zero
// series must not lead to a division by zero.
TEST(GraficaReglasTest, puntosPorPaginaYUltimaPosicion)
{
    const struct
    {
        int series, renglones, puntos, ultima;
    } casos[] = {
        {2, 100, 15, 6}, // 30 / 2 - 1 + 1 points; ceil(100 / 15) - 1
        {1, 100, 30, 3}, {3, 100, 10, 9}, {2, 10, 10, 0},
        {2, 30, 15, 1},  {2, 31, 15, 2},  {40, 100, 1, 99}, // more series than points: still one point
        {1, 0, 1, 0},                                       // no rows: one point and a single page
        {0, 5, 5, 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << c.series << " series, " << c.renglones << " renglones");
        const int puntos = puntosPorPagina(c.series, c.renglones);
        EXPECT_EQ(puntos, c.puntos);
        // Uses the computed page size and not the expected one, so the two functions are checked
        // together, the way a chart combines them.
        EXPECT_EQ(ultimaPosicionScroll(c.renglones, puntos), c.ultima);
    }
}

// A field can be charted when its print type is numeric, it has an operation other than ocNinguno,
// and it is not a constant column. The last two cases differ only in soloTotales and show that the
// constant is accepted when just totals are charted. A date with ocMax is still refused, because
// the type decides first. A null column pointer counts as not constant.
TEST(GraficaReglasTest, candidatosYConteoSiguenUnaRegla)
{
    SQLColumna constante;
    constante.valorConstante = QStringLiteral("5");
    constante.posCampo = -1;
    SQLColumna deDatos;
    const struct
    {
        TipoGlobal tipo;
        TipoOperacionCampo op;
        const SQLColumna *columna;
        bool soloTotales, graficable;
    } casos[] = {
        {TipoGlobal::tgFloat, TipoOperacionCampo::ocSuma, nullptr, false, true},
        {TipoGlobal::tgNumero, TipoOperacionCampo::ocCuantos, &deDatos, false, true},
        {TipoGlobal::tgFloat, TipoOperacionCampo::ocAutomatico, nullptr, false, true},
        {TipoGlobal::tgFloat, TipoOperacionCampo::ocNinguno, nullptr, false, false},
        {TipoGlobal::tgTexto, TipoOperacionCampo::ocSuma, nullptr, false, false},
        {TipoGlobal::tgFecha, TipoOperacionCampo::ocMax, nullptr, false, false},
        {TipoGlobal::tgFloat, TipoOperacionCampo::ocSuma, &constante, false, false},
        {TipoGlobal::tgFloat, TipoOperacionCampo::ocSuma, &constante, true, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << int(c.tipo) << "/" << int(c.op) << "/" << c.soloTotales);
        CampoListado item;
        item.formula = QStringLiteral("X");
        item.tipoImp = c.tipo;
        item.opImp = c.op;
        item.sqlColumna = c.columna;
        EXPECT_EQ(esGraficable(item, c.soloTotales), c.graficable);
    }
}

// The index is the position in the label combo. The five inputs differ from one another, so a
// mixed-up argument shows in the text: index 2 must pick 25 and index 6 must pick 12.5. Values get
// a thousands separator, and the first and last choices give no text.
TEST(GraficaReglasTest, textosDeLasEtiquetasSiguenSuCaption)
{
    const struct
    {
        int indice;
        const char *texto;
    } casos[] = {
        {0, ""},           {1, "1,250.5"},       {2, "25 %"},
        {3, "Norte 25 %"}, {4, "Norte 1,250.5"}, {5, "Salario: 1,250.5"},
        {6, "12.5 %"},     {7, "Norte 12.5 %"},  {8, ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.indice);
        EXPECT_EQ(textoEtiqueta(estiloDeEtiquetas(c.indice), 1250.5, QStringLiteral("Norte"), 25, 12.5,
                                QStringLiteral("Salario")),
                  QString::fromUtf8(c.texto));
    }
}

TEST_F(GraficaTest, filtrosDoblanComillasLeenFechasYOmitenColumnasAusentes)
{
    // This eighth row sets nothing but the name, leaving department and date null, so the null
    // filters below have exactly one row to find.
    ds.append();
    ds.field(QStringLiteral("NOMBRE")).setAsString(QStringLiteral("Sin departamento"));
    ds.post();
    const struct
    {
        QStringList columnas;
        std::vector<OleVariant> valores;
        const char *filtro;
        int renglones;
    } casos[] = {
        {{QStringLiteral("DEPTO_NOM"), QStringLiteral("_0")},
         {OleVariant(QStringLiteral("O'Higgins")), OleVariant(QString())},
         "DEPTO_NOM = 'O''Higgins'",
         2},
        {{QStringLiteral("INGRESO")},
         {OleVariant(DateTime::fromQDate(QDate(2020, 12, 25)))},
         "INGRESO = '12/25/2020'",
         2},
        {{QStringLiteral("DEPTO"), QStringLiteral("AREA")},
         {OleVariant(QStringLiteral("VEN")), OleVariant(QStringLiteral("S"))},
         "DEPTO = 'VEN' AND AREA = 'S'",
         2},
        {{QStringLiteral("SALARIO")}, {OleVariant(12500.0)}, "SALARIO = 12500", 1},
        {{QStringLiteral("DEPTO")}, {OleVariant::null()}, "NOT (DEPTO <> '')", 1},
        {{QStringLiteral("INGRESO")},
         {OleVariant::null()},
         "(NOT (INGRESO = '1/1/2000') AND NOT (INGRESO <> '1/1/2000'))",
         1},
        {{QStringLiteral("_1"), QStringLiteral("_2")}, {OleVariant(QString()), OleVariant(QString())}, "", 8},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.filtro);
        const QString filtro = filtroValoresGrafica(ds, c.columnas, c.valores);
        EXPECT_EQ(filtro, QString::fromUtf8(c.filtro));
        // Runs the text through the data set as well, since a filter can look right and still
        // select the wrong rows. It is switched off again so that the next case starts from the
        // full set.
        ds.setFilter(filtro);
        ds.setFiltered(true);
        EXPECT_EQ(ds.recordCount(), c.renglones);
        ds.setFiltered(false);
    }
}

TEST_F(GraficaTest, dosColumnasNumericasLuegoUnaYTodas)
{
    Grafica g;
    abre(g, {nombre.get(), salario.get(), bono.get()});
    EXPECT_EQ(g.windowTitle(), QStringLiteral("Gráfica: Sueldos por Área"));
    EXPECT_EQ(mostradas, QStringList{g.windowTitle()});
    EXPECT_EQ(itemsDe(g.comboCampos()),
              (QStringList{QStringLiteral("Todos"), QStringLiteral("Salario"), QStringLiteral("Bono")}));
    EXPECT_EQ(itemsDe(g.comboDescripciones()),
              (QStringList{QStringLiteral("Nombre"), QStringLiteral("Salario")}));
    EXPECT_FALSE(g.arbol()->isVisibleTo(&g));
    // It opens on the first column alone, 30 points a page.
    EXPECT_EQ(g.titulosSeries(), QStringList{QStringLiteral("Salario")});
    // One series allows 30 points, but there are only seven rows, so the page shrinks to seven.
    EXPECT_EQ(g.puntosPorPagina(), 7);
    EXPECT_EQ(g.etiquetasPagina().first(), QStringLiteral("Núñez Peña, María"));
    EXPECT_EQ(g.valoresSerie(0), (std::vector<double>{18000, 16500, 21000, 14000, 9000, 25000, 12500}));
    EXPECT_EQ(g.pie(), QStringLiteral("Nombre"));

    g.comboCampos()->setCurrentIndex(0);
    EXPECT_EQ(g.titulosSeries(), (QStringList{QStringLiteral("Salario"), QStringLiteral("Bono")}));
    ASSERT_EQ(g.chart()->series().size(), 1);
    EXPECT_EQ(qobject_cast<QAbstractBarSeries *>(g.chart()->series()[0])->count(), 2);
    g.comboCampos()->setCurrentIndex(2);
    EXPECT_EQ(g.titulosSeries(), QStringList{QStringLiteral("Bono")});
    EXPECT_EQ(g.valoresSerie(0), (std::vector<double>{1200, 800, 0, 300, 150, 2500, 700}));

    // The label column: the second choice is the salary.
    g.comboDescripciones()->setCurrentIndex(1);
    EXPECT_EQ(g.pie(), QStringLiteral("Salario"));
    // Used as a label, the number appears as plain text, "18000"; the value labels over the bars
    // go through the caption format and read "1,200".
    EXPECT_EQ(g.etiquetasPagina().first(), QStringLiteral("18000"));
    // Value labels over the bars.
    g.comboEtiquetas()->setCurrentIndex(1);
    EXPECT_EQ(g.textosEtiquetas().first(), QStringLiteral("1,200"));
    testing::capturaSiSePide(&g, QStringLiteral("grafica_dos_columnas"));
}

TEST_F(GraficaTest, unaColumnaSinGruposNoOfreceElegir)
{
    Grafica g;
    abre(g, {nombre.get(), salario.get()});
    EXPECT_EQ(itemsDe(g.comboCampos()), QStringList{QStringLiteral("Salario")});
    EXPECT_FALSE(g.comboCampos()->isEnabled());
    EXPECT_EQ(g.titulosSeries(), QStringList{QStringLiteral("Salario")});
    EXPECT_FALSE(g.arbol()->isVisibleTo(&g));
}

TEST_F(GraficaTest, soloTotalesGraficaLasColumnasDeTotalPorGrupo)
{
    // This set has no SALARIO or BONO field, so the values can only come from TOTAL_1 and TOTAL_2.
    // The figures are the sums of the fixture's rows for each department.
    ClientDataSet totales;
    totales.addFieldDef({QStringLiteral("DEPTO"), FieldType::String, 10});
    totales.addFieldDef({QStringLiteral("DEPTO_NOM"), FieldType::String, 40});
    totales.addFieldDef({QStringLiteral("TOTAL_1"), FieldType::Float});
    totales.addFieldDef({QStringLiteral("TOTAL_2"), FieldType::Float});
    totales.createDataSet();
    const struct
    {
        const char *depto, *nombre;
        double salarios, bonos;
    } filas[] = {{"VEN", "Ventas", 78500, 2450}, {"OHI", "O'Higgins", 37500, 3200}};
    for (const auto &f : filas) {
        totales.append();
        totales.field(QStringLiteral("DEPTO")).setAsString(QString::fromLatin1(f.depto));
        totales.field(QStringLiteral("DEPTO_NOM")).setAsString(QString::fromLatin1(f.nombre));
        totales.field(QStringLiteral("TOTAL_1")).setAsFloat(f.salarios);
        totales.field(QStringLiteral("TOTAL_2")).setAsFloat(f.bonos);
        totales.post();
    }
    // The position links each field to its total column: 1 goes with TOTAL_1 and 2 with TOTAL_2.
    // Titles still come from the field, so the combo shows "Salario" and "Bono".
    salario->posAgente = 1;
    bono->posAgente = 2;
    const struct
    {
        QList<GrupoOpciones *> grupos;
        QStringList descripciones;
        const char *pie;
        QStringList etiquetas;
    } casos[] = {
        {{&empresa, &depto},
         {QStringLiteral("Departamento")},
         "Departamento",
         {QStringLiteral("Ventas"), QStringLiteral("O'Higgins")}},
        {{}, {}, "Nombre", {QString(), QString()}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.pie);
        Grafica g;
        g.prepara(QStringLiteral("Totales"), QStringLiteral("Totales"), true, &totales,
                  {nombre.get(), salario.get(), bono.get()}, c.grupos);
        ASSERT_TRUE(g.generaGrafica());
        g.construye(true);
        EXPECT_FALSE(g.arbol()->isVisibleTo(&g)); // one group of totals: no tree
        EXPECT_EQ(itemsDe(g.comboCampos()),
                  (QStringList{QStringLiteral("Todos"), QStringLiteral("Salario"), QStringLiteral("Bono")}));
        EXPECT_EQ(itemsDe(g.comboDescripciones()), c.descripciones);
        EXPECT_EQ(g.pie(), QString::fromLatin1(c.pie));
        g.comboCampos()->setCurrentIndex(0);
        EXPECT_EQ(g.etiquetasPagina(), c.etiquetas);
        EXPECT_EQ(g.valoresSerie(0), (std::vector<double>{78500, 37500}));
        EXPECT_EQ(g.valoresSerie(1), (std::vector<double>{2450, 3200}));
    }
}

TEST_F(GraficaTest, paginasEnAmbosExtremos)
{
    ds.setFiltered(false);
    // Adds employees 8 to 31 to the seven existing rows. With 31 rows, one is left over after two
    // pages of 15, which exercises the short last page; its bonus is 10 + 23 = 33.
    for (int i = 0; i < 24; ++i) { // 31 rows
        ds.append();
        ds.field(QStringLiteral("NOMBRE")).setAsString(QStringLiteral("Empleado %1").arg(i + 8));
        ds.field(QStringLiteral("SALARIO")).setAsFloat(1000 + i);
        ds.field(QStringLiteral("BONO")).setAsFloat(10 + i);
        ds.post();
    }
    Grafica g;
    abre(g, {nombre.get(), salario.get(), bono.get()});
    g.comboCampos()->setCurrentIndex(0); // both: 15 points a page
    EXPECT_EQ(g.puntosPorPagina(), 15);
    EXPECT_EQ(g.maximoScroll(), 2);
    EXPECT_TRUE(g.scrollHabilitado());
    EXPECT_EQ(g.posicion(), 0);
    EXPECT_EQ(g.etiquetasPagina().size(), 15);
    EXPECT_EQ(g.etiquetasPagina().first(), QStringLiteral("Núñez Peña, María"));

    g.irAPagina(2); // the last page holds the 31st row alone
    EXPECT_EQ(g.etiquetasPagina(), QStringList{QStringLiteral("Empleado 31")});
    EXPECT_EQ(g.valoresSerie(1), std::vector<double>{33});
    // Positions outside the range are clamped to the nearest end, so 9 becomes 2 and -1 becomes 0.
    g.irAPagina(9);
    EXPECT_EQ(g.posicion(), 2);
    g.irAPagina(-1);
    EXPECT_EQ(g.posicion(), 0);

    // One series: 30 points, two pages.
    g.comboCampos()->setCurrentIndex(1);
    EXPECT_EQ(g.puntosPorPagina(), 30);
    EXPECT_EQ(g.maximoScroll(), 1);
    // Zooming in to one point a page, then out to every row in one page.
    for (int i = 0; i < 40; ++i)
        g.acercar();
    EXPECT_EQ(g.puntosPorPagina(), 1);
    EXPECT_EQ(g.maximoScroll(), 30);
    EXPECT_FALSE(g.accionAcercar()->isEnabled());
    EXPECT_TRUE(g.accionAlejar()->isEnabled());
    for (int i = 0; i < 40; ++i)
        g.alejar();
    EXPECT_EQ(g.puntosPorPagina(), 31);
    EXPECT_EQ(g.maximoScroll(), 0);
    EXPECT_FALSE(g.scrollHabilitado());
    EXPECT_FALSE(g.accionAlejar()->isEnabled());
    EXPECT_TRUE(g.accionAcercar()->isEnabled());

    // Without groups "Todas las Gráficas" prints every page: both series, 15 points, 3 pages.
    escribe("GRAFICA.QR2", kPlantillaGrafica);
    SQLAgenteClient agente;
    auto reporte = std::make_shared<ReporteGrafica>();
    bool imagenes = false;
    ASSERT_TRUE(reporte->init(&agente, {}, 0, imagenes, carpeta.path()));
    g.setReporte(reporte);
    g.comboCampos()->setCurrentIndex(0);
    g.imprime(true, true);
    ASSERT_EQ(previews.size(), 1u);
    int graficas = 0;
    for (const PaginaPreparada &p : previews[0]->paginas) {
        for (const ItemPagina &i : p.items)
            graficas += i.clase == ItemPagina::Clase::Imagen ? 1 : 0;
    }
    EXPECT_EQ(graficas, 3);
}

TEST_F(GraficaTest, arbolDeGruposFiltraLosRenglones)
{
    Grafica g;
    abre(g, {nombre.get(), salario.get(), bono.get()}, {&empresa, &depto, &area});
    ASSERT_TRUE(g.arbol()->isVisibleTo(&g));
    // The order is that of the rows and not alphabetical. "Norte" appears twice because areas are
    // nested in their department, so equal area names under different departments stay separate
    // nodes.
    EXPECT_EQ(
        nodosDe(g.arbol()->topLevelItem(0)),
        (QStringList{QStringLiteral("Empresa"), QStringLiteral("  Ventas"), QStringLiteral("    Norte"),
                     QStringLiteral("    Sur"), QStringLiteral("  O'Higgins"), QStringLiteral("    Norte")}));
    // The first department is selected when the window opens.
    EXPECT_EQ(g.arbol()->currentItem()->text(0), QStringLiteral("Ventas"));
    // The chart narrows the shared data set itself, so its record count tells which group is
    // selected.
    EXPECT_EQ(ds.recordCount(), 5);
    EXPECT_EQ(g.tituloGrafica(), QStringLiteral("Departamento: Ventas"));

    const struct
    {
        QTreeWidgetItem *nodo;
        const char *titulo;
        QStringList etiquetas;
    } casos[] = {
        {g.arbol()->topLevelItem(0)->child(0)->child(1),
         "Departamento: Ventas\nÁrea: Sur",
         {QStringLiteral("Ávila Ruiz, Sofía"), QStringLiteral("Ávila Ruiz, Tomás")}},
        {g.arbol()->topLevelItem(0)->child(1),
         "Departamento: O'Higgins",
         {QStringLiteral("Ortega Díaz, Lucía"), QStringLiteral("Ortega Díaz, Raúl")}},
        {g.arbol()->topLevelItem(0)->child(1)->child(0),
         "Departamento: O'Higgins\nÁrea: Norte",
         {QStringLiteral("Ortega Díaz, Lucía"), QStringLiteral("Ortega Díaz, Raúl")}},
        {g.arbol()->topLevelItem(0), "", {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.titulo);
        g.arbol()->setCurrentItem(c.nodo);
        EXPECT_EQ(g.tituloGrafica(), QString::fromUtf8(c.titulo));
        if (c.etiquetas.isEmpty()) {
            EXPECT_EQ(ds.recordCount(), 7); // the root: every row
        } else {
            EXPECT_EQ(g.etiquetasPagina(), c.etiquetas);
        }
    }
    testing::capturaSiSePide(&g, QStringLiteral("grafica_arbol"));

    // A date group, whose day is past 12, filters by the date itself.
    GrupoOpciones ingreso;
    ingreso.formula = QStringLiteral("INGRESO");
    ingreso.titulo = QStringLiteral("Ingreso");
    Grafica fechas;
    abre(fechas, {nombre.get(), salario.get(), bono.get()}, {&empresa, &ingreso});
    // The seven rows hold three distinct dates. The first, 25 December 2020, is selected on
    // opening and has two employees.
    EXPECT_EQ(fechas.arbol()->topLevelItem(0)->childCount(), 3);
    EXPECT_EQ(fechas.etiquetasPagina(),
              (QStringList{QStringLiteral("Núñez Peña, María"), QStringLiteral("Núñez Ávila, José")}));
    // The window gives the data set back unfiltered.
    fechas.close();
}

TEST_F(GraficaTest, cambiosDeTipoConUnaCapturaDeCadaUno)
{
    Grafica g;
    abre(g, {nombre.get(), salario.get(), bono.get(), cero.get()});
    g.comboCampos()->setCurrentIndex(0);
    g.comboEtiquetas()->setCurrentIndex(1);
    const struct
    {
        TipoGrafica tipo;
        const char *captura;
        std::function<bool(QAbstractSeries *)> clase;
        int series;
    } casos[] = {
        {TipoGrafica::tgBarraVertical, "grafica_barra_vertical",
         [](QAbstractSeries *s) { return qobject_cast<QBarSeries *>(s) != nullptr; }, 1},
        {TipoGrafica::tgBarraHorizontal, "grafica_barra_horizontal",
         [](QAbstractSeries *s) { return qobject_cast<QHorizontalBarSeries *>(s) != nullptr; }, 1},
        {TipoGrafica::tgLinea, "grafica_linea",
         [](QAbstractSeries *s) { return s->type() == QAbstractSeries::SeriesTypeLine; }, 3},
        {TipoGrafica::tgArea, "grafica_area",
         [](QAbstractSeries *s) { return qobject_cast<QAreaSeries *>(s) != nullptr; }, 3},
        {TipoGrafica::tgPuntos, "grafica_dispersion",
         [](QAbstractSeries *s) { return qobject_cast<QScatterSeries *>(s) != nullptr; }, 3},
        {TipoGrafica::tgPie, "grafica_pastel",
         [](QAbstractSeries *s) { return qobject_cast<QPieSeries *>(s) != nullptr; }, 1},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.captura);
        g.cambiaTipo(c.tipo);
        ASSERT_EQ(g.chart()->series().size(), c.series);
        EXPECT_TRUE(c.clase(g.chart()->series()[0]));
        const bool pie = c.tipo == TipoGrafica::tgPie;
        EXPECT_EQ(g.accionAcercar()->isEnabled(), !pie);
        EXPECT_EQ(g.comboCampos()->itemText(0) == QStringLiteral("Todos"), !pie);
        EXPECT_FALSE(g.textosEtiquetas().isEmpty());
        testing::capturaSiSePide(&g, QString::fromLatin1(c.captura));
    }
    // The pie shows the first column alone, without "Todos".
    EXPECT_EQ(itemsDe(g.comboCampos()),
              (QStringList{QStringLiteral("Salario"), QStringLiteral("Bono"), QStringLiteral("Cero")}));
    EXPECT_EQ(g.titulosSeries(), QStringList{QStringLiteral("Salario")});
    EXPECT_FALSE(g.scrollHabilitado());
    EXPECT_FALSE(g.accionAlejar()->isEnabled());
    auto *pastel = qobject_cast<QPieSeries *>(g.chart()->series()[0]);
    // One slice per row, as the seven salaries are all above zero.
    EXPECT_EQ(pastel->count(), 7);
    // A column with nothing above zero has nothing to show in a pie.
    g.comboCampos()->setCurrentIndex(2);
    EXPECT_EQ(g.mensajeSinDatos(), QStringLiteral("El Campo <Cero> No tiene Datos Para Graficar"));
    EXPECT_TRUE(g.chart()->series().isEmpty());
    testing::capturaSiSePide(&g, QStringLiteral("grafica_pastel_sin_datos"));
    g.comboCampos()->setCurrentIndex(1);
    EXPECT_EQ(g.mensajeSinDatos(), QString());
    // Back to bars: "Todos" returns and the chosen column stays.
    g.cambiaTipo(TipoGrafica::tgBarraVertical);
    EXPECT_EQ(g.comboCampos()->itemText(0), QStringLiteral("Todos"));
    EXPECT_EQ(g.titulosSeries(), QStringList{QStringLiteral("Bono")});
    EXPECT_TRUE(g.accionAcercar()->isEnabled());
    g.set3D(true);
    testing::capturaSiSePide(&g, QStringLiteral("grafica_barra_3d"));
}

TEST_F(GraficaTest, sinColumnasNumericasNoHayGrafica)
{
    // Goes without the abre helper, which expects generation to succeed. The error has to come
    // before any window is shown, which the empty list of titles confirms.
    Grafica g;
    g.prepara(QStringLiteral("Nombres"), QStringLiteral("Nombres"), false, &ds,
              {nombre.get(), deptoNom.get()}, {});
    try {
        g.generaGrafica();
        FAIL() << "sin columnas";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("No Hay Ninguna Columna para Graficar"));
    }
    EXPECT_TRUE(mostradas.isEmpty());
}

TEST_F(GraficaTest, imprimeAPdfYPrevisualizaLaGraficaYCadaGrupo)
{
    // The template goes into the folder first, so it is already there when the reports are given
    // that path and asked to print.
    escribe("GRAFICA.QR2", kPlantillaGrafica);
    Grafica g;
    abre(g, {nombre.get(), salario.get(), bono.get()}, {&empresa, &depto, &area});
    SQLAgenteClient agente;
    DatosImpresion datos;
    datos.tipo = TipoFormato::tfPDF;
    datos.exportacion = carpeta.filePath(QStringLiteral("grafica.pdf"));
    auto reporte = std::make_shared<ReporteGrafica>();
    bool imagenes = false;
    ASSERT_TRUE(reporte->init(&agente, datos, 0, imagenes, carpeta.path()));
    g.setReporte(reporte);
    {
        // Stands in for the question asked after exporting. The block limits it to this one print,
        // so the count of one dialog belongs to the export alone.
        VcdsTestDialogs dialogos; // "¿ Desea Verlo ?": no
        g.imprime(false);
        ASSERT_EQ(dialogos.shown.size(), 1);
        EXPECT_TRUE(dialogos.shown[0].startsWith(QStringLiteral("sino|Reporte Exportado")))
            << dialogos.shown[0].toStdString();
    }
    QFile pdf(datos.exportacion);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    const LecturaPdf lectura = leePdf(bytes);
    EXPECT_TRUE(lectura.legible) << lectura.error.toStdString();
    EXPECT_EQ(lectura.paginas, 1);
    EXPECT_TRUE(bytes.contains("/Image"));
    // The window is rebuilt on its first group after printing.
    EXPECT_EQ(ds.recordCount(), 5);

    // The preview of the chart shown, then one chart per group row, two to a row of the page.
    datos.tipo = TipoFormato::tfImpresora;
    auto preview = std::make_shared<ReporteGrafica>();
    ASSERT_TRUE(preview->init(&agente, datos, 0, imagenes, carpeta.path()));
    g.setReporte(preview);
    g.imprime(false, true);
    ASSERT_EQ(previews.size(), 1u);
    // These pointers refer to items inside the stored report. They survive the second print,
    // because growing the previews vector moves the shared pointers and not the reports they own.
    std::vector<const ItemPagina *> graficas;
    for (const ItemPagina &i : previews[0]->paginas[0].items) {
        if (i.clase == ItemPagina::Clase::Imagen)
            graficas.push_back(&i);
    }
    ASSERT_EQ(graficas.size(), 1u);
    EXPECT_EQ(graficas[0]->imagen.size(), QSize(1080, 600));
    EXPECT_EQ(previews[0]->textosEnOrden(0).at(0)->texto, QStringLiteral("Gráfica de Sueldos"));

    g.imprime(true, true);
    ASSERT_EQ(previews.size(), 2u);
    std::vector<const ItemPagina *> grupos;
    for (const PaginaPreparada &p : previews[1]->paginas) {
        for (const ItemPagina &i : p.items) {
            if (i.clase == ItemPagina::Clase::Imagen)
                grupos.push_back(&i);
        }
    }
    // Charts are printed for the innermost groups only. The first two share a row, the left one
    // ending before the right one starts, and the third goes below. Their images must differ,
    // which would fail if the same group were drawn twice.
    ASSERT_EQ(grupos.size(), 3u); // Ventas/Norte, Ventas/Sur, O'Higgins/Norte
    EXPECT_DOUBLE_EQ(grupos[0]->rect.top(), grupos[1]->rect.top());
    EXPECT_LT(grupos[0]->rect.right(), grupos[1]->rect.left());
    EXPECT_GT(grupos[2]->rect.top(), grupos[0]->rect.top());
    EXPECT_NE(grupos[0]->imagen, grupos[1]->imagen);
    EXPECT_EQ(ds.recordCount(), 5);
    // The filter is back to the department code alone, as it was on opening, and not that of the
    // last group printed.
    EXPECT_EQ(ds.filter(), QStringLiteral("DEPTO = 'VEN'"));
    Preview vista(previews[1], QStringLiteral("Gráfica"));
    vista.showNormal();
    vista.resize(900, 760);
    vista.zoomPagina();
    testing::capturaSiSePide(&vista, QStringLiteral("grafica_impresa_grupos"));
}

TEST_F(GraficaTest, plantillaSinElementoGraficaDaSuMensajeYConservaLaGrafica)
{
    escribe("GRAFICA.QR2", kPlantillaSinGrafica);
    Grafica g;
    abre(g, {nombre.get(), salario.get(), bono.get()});
    SQLAgenteClient agente;
    DatosImpresion datos;
    auto reporte = std::make_shared<ReporteGrafica>();
    bool imagenes = false;
    ASSERT_TRUE(reporte->init(&agente, datos, 0, imagenes, carpeta.path()));
    g.setReporte(reporte);
    // Has to exist before imprime, so that the error message is recorded here instead of waiting
    // for a user.
    VcdsTestDialogs dialogos;
    g.imprime(true, true);
    EXPECT_EQ(dialogos.shown,
              QStringList{QStringLiteral(
                  "error|Gráfica|La Plantilla GRAFICA.QR2 no Contiene Ningún Elemento Tipo Gráfica")});
    // The failure comes before any report is handed over, and the chart on screen keeps its column
    // and series, so the user can go on working with it.
    EXPECT_TRUE(previews.empty());
    EXPECT_EQ(g.titulosSeries(), QStringList{QStringLiteral("Salario")});
    EXPECT_EQ(g.chart()->series().size(), 1);
}

TEST_F(GraficaTest, elPreviewDeUnListadoAbreSuGrafica)
{
    ServiciosForma servicios;
    // From here on the listing is expected to open a real Preview window, found below among the
    // top-level widgets, instead of ending in the fixture's list.
    instalaSalidaReportes(servicios);
    ds.setFiltered(false);
    DataSetTableModel modelo(&ds);
    QTableView grid;
    grid.setModel(&modelo);
    ASSERT_TRUE(imprimirGrid(grid, &ds, QStringLiteral("Empleados"), {}));
    Preview *preview = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *p = qobject_cast<Preview *>(w))
            preview = p;
    }
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->showGrafica());
    QStringList series;
    // Replaces the fixture's callback for this test. What is needed from the chart is copied out
    // inside the callback, since the reference is not used after the action returns. TearDown
    // removes it.
    Grafica::setMuestra([&](Grafica &g) {
        series = itemsDe(g.comboCampos());
        mostradas << g.windowTitle();
    });
    // The trigger runs the whole chart display before returning, so the title and the columns can
    // be checked on the next lines.
    preview->findChild<QAction *>(QStringLiteral("BGrafica"))->trigger();
    EXPECT_EQ(mostradas, QStringList{QStringLiteral("Gráfica: Pantalla: Empleados")});
    // The listing was made from a grid, so the titles are the field names in capitals and not the
    // captions of the fixture's fields.
    EXPECT_EQ(series, (QStringList{QStringLiteral("Todos"), QStringLiteral("SALARIO"), QStringLiteral("BONO"),
                                   QStringLiteral("CERO")}));
    // The screen's data set is not the chart's: its filter stays as it was.
    EXPECT_FALSE(ds.isFiltered());
    // Closed before the second listing, because the loop further down picks previews by being
    // visible and would otherwise find this one too, which does have a chart button.
    preview->close();

    // A listing without a numeric column has no chart button.
    QTableView textos;
    ClientDataSet soloTextos;
    soloTextos.addFieldDef({QStringLiteral("NOMBRE"), FieldType::String, 30});
    soloTextos.createDataSet();
    soloTextos.append();
    soloTextos.field(QStringLiteral("NOMBRE")).setAsString(QStringLiteral("Peña"));
    soloTextos.post();
    DataSetTableModel modeloTextos(&soloTextos);
    textos.setModel(&modeloTextos);
    ASSERT_TRUE(imprimirGrid(textos, &soloTextos, QStringLiteral("Nombres"), {}));
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *p = qobject_cast<Preview *>(w); p != nullptr && p->isVisible()) {
            EXPECT_FALSE(p->showGrafica());
            p->close();
        }
    }
    // Resets the services while the local objects of this test still exist; TearDown does it again
    // once they are gone.
    ServiciosSalida::actuales() = ServiciosSalida{};
}

} // namespace cardo
