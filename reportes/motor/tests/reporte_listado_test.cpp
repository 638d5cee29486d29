/*
 * Runs the listing engine over small in-memory data sets and compares what comes out with expected
 * values: page texts in order, band definitions, field positions and the cells of exported
 * workbooks. A fixture rebuilds the employees, fields and groups for each of its tests. Some tests
 * prepare whole reports, some stop at the report's definition, and others receive the pages one by
 * one as they are finished. The workbook tests read the xlsx parts back into plain cell lists, so
 * two books can be compared however they store their strings. Program-wide state is reset or
 * restored around the tests, and the export tests check that the temporary folder ends as it
 * began.
 */
#include "reportes/motor/reporte_listado.h"

#include "foundation/client_data_set.h"
#include "foundation/error.h"
#include "foundation/tests/vcds_test_dialogs.h"
#include "reportes/motor/export_ini_file.h"
#include "reportes/motor/exportacion.h"
#include "reportes/motor/funciones_reporte.h"
#include "reportes/motor/salida_reporte.h"
#include "reportes/motor/zip_partes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace cardo {
namespace {

// Employees of two plants and their departments, sorted by plant and department.
void llenaEmpleados(ClientDataSet &ds)
{
    ds.addFieldDef({QStringLiteral("PLANTA"), FieldType::String, 10});
    ds.addFieldDef({QStringLiteral("DEPTO"), FieldType::String, 10});
    ds.addFieldDef({QStringLiteral("CB_CODIGO"), FieldType::Integer});
    ds.addFieldDef({QStringLiteral("NOMBRE"), FieldType::String, 40});
    ds.addFieldDef({QStringLiteral("SALARIO"), FieldType::Float});
    ds.createDataSet();
    // The expected totals come from these rows: 1500.5 + 1200 = 2700.5 for MER/ADM, plus 800.25
    // gives 3500.75 for MER; 1000 + 999.75 = 1999.75 for MTY; 5500.5 in the end. The fractions are
    // exact in binary, so the sums carry no rounding. Rows 3 and 4 share the department VTA but
    // not the plant, which makes a department break that comes from the plant alone.
    const struct
    {
        const char *planta, *depto;
        int codigo;
        const char *nombre;
        double salario;
    } filas[] = {
        {"MER", "ADM", 1, "Núñez Peña, María", 1500.5}, {"MER", "ADM", 2, "Ávila Ruiz, José", 1200},
        {"MER", "VTA", 3, "Peña Gómez, Íñigo", 800.25}, {"MTY", "VTA", 4, "Ortiz Lara, Ana", 1000},
        {"MTY", "VTA", 5, "Solís Mejía, Raúl", 999.75},
    };
    for (const auto &f : filas) {
        ds.append();
        ds.field(QStringLiteral("PLANTA")).setAsString(QString::fromUtf8(f.planta));
        ds.field(QStringLiteral("DEPTO")).setAsString(QString::fromUtf8(f.depto));
        ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(f.codigo);
        ds.field(QStringLiteral("NOMBRE")).setAsString(QString::fromUtf8(f.nombre));
        ds.field(QStringLiteral("SALARIO")).setAsFloat(f.salario);
        ds.post();
    }
}

// Builds a column whose declared and printed type agree, and likewise its operation, so a test
// that needs them to differ must set them itself. The caller owns the result; listings and groups
// take the raw pointer, so the field must outlive them. Without an operation the column has no
// total.
std::unique_ptr<CampoListado> campo(const char *formula, const char *titulo, TipoGlobal tipo, int ancho,
                                    TipoOperacionCampo op = TipoOperacionCampo::ocNinguno)
{
    auto c = std::make_unique<CampoListado>();
    c->formula = QString::fromUtf8(formula);
    c->titulo = QString::fromUtf8(titulo);
    c->tipoCampo = c->tipoImp = tipo;
    c->ancho = ancho;
    c->operacion = c->opImp = op;
    return c;
}

// Flattens one page, counted from 0, into its texts in the order textosEnOrden gives them, which
// lets a whole page be compared with one list.
QStringList textos(const ReportePreparado &r, int pagina)
{
    QStringList t;
    for (const ItemPagina *i : r.textosEnOrden(pagina))
        t << i->texto;
    return t;
}

class ReporteListadoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The functions' state belongs to the program, not to a listing, so it is put back to its
        // defaults here; otherwise a value left by one test would reach the next.
        EstadoFuncionesReporte::programa() = EstadoFuncionesReporte{};
        // Answers the same text whatever global is asked for; it is the first text expected on the
        // first page.
        EstadoFuncionesReporte::programa().global = [](int) {
            return ValorExpr::deTexto(QStringLiteral("Compañía Demo"));
        };
        llenaEmpleados(ds);
        codigo = campo("CB_CODIGO", "Número", TipoGlobal::tgNumero, 6);
        nombre = campo("NOMBRE", "Nombre", TipoGlobal::tgTexto, 25);
        // The sole column among these with a sum; codigo and nombre carry no operation, so the
        // total lines hold just the salary's figure.
        salario = campo("SALARIO", "Salario", TipoGlobal::tgFloat, 12, TipoOperacionCampo::ocSuma);
        cuenta = campo("CB_CODIGO", "Empleados", TipoGlobal::tgNumero, 6, TipoOperacionCampo::ocCuantos);
        planta = campo("PLANTA", "Planta", TipoGlobal::tgTexto, 5);
        depto = campo("DEPTO", "Depto", TipoGlobal::tgTexto, 5);
        // The outermost group has no formula and no header: it never breaks on a value and gives
        // the report's final total, 5,500.50.
        empresa.totalizar = true;
        gPlanta.formula = QStringLiteral("PLANTA");
        gPlanta.encabezado = gPlanta.totalizar = gPlanta.pieGrupo = true;
        // The group keeps a raw pointer to a field the fixture owns. The header prints the field's
        // title and then its value, as in "Planta", "MER".
        gPlanta.listaEncabezado = {planta.get()};
        gDepto.formula = QStringLiteral("DEPTO");
        gDepto.encabezado = gDepto.totalizar = gDepto.pieGrupo = true;
        gDepto.listaEncabezado = {depto.get()};
    }

    ClientDataSet ds;
    // Declared before the groups, which point at planta and depto, so the groups are destroyed
    // first.
    std::unique_ptr<CampoListado> codigo, nombre, salario, cuenta, planta, depto;
    GrupoOpciones empresa, gPlanta, gDepto;
};

TEST_F(ReporteListadoTest, DosGruposConCortesYTotales)
{
    DatosImpresion datos;
    ReporteListado listado(datos);
    // The value "12" with the employee state gives the line "Empleado : 12\r\n" under the title.
    // The tests that skip this call expect no such line.
    listado.initGrid(QStringLiteral("12"), QString(), QStringLiteral("Empleados"), TipoEstado::stEmpleado,
                     TipoEstado::stNinguno, {});
    ReporteListado::Opciones o;
    o.esPreview = true;
    // Groups go from the outermost to the innermost. Their place in this list is the group number
    // the bands carry: 0 for the company, 1 for the plant, 2 for the department.
    const ReportePreparado r =
        listado.generaListado(QStringLiteral("Pantalla: Empleados"), o, ds,
                              {codigo.get(), nombre.get(), salario.get()}, {&empresa, &gPlanta, &gDepto});
    ASSERT_EQ(r.cuantasPaginas(), 1);
    // The company, the listing's title and the screen's active value; the page's number at its foot.
    const QStringList esperado = {
        QStringLiteral("Compañía Demo"),
        QStringLiteral("Pantalla: Empleados"),
        QStringLiteral("Empleado : 12\r\n"),
        QStringLiteral("Número"),
        QStringLiteral("Nombre"),
        QStringLiteral("Salario"),
        QStringLiteral("Planta"),
        QStringLiteral("MER"),
        QStringLiteral("Depto"),
        QStringLiteral("ADM"),
        QStringLiteral("1"),
        QStringLiteral("Núñez Peña, María"),
        QStringLiteral("1,500.50"),
        QStringLiteral("2"),
        QStringLiteral("Ávila Ruiz, José"),
        QStringLiteral("1,200.00"),
        QStringLiteral("2,700.50"),
        QStringLiteral("Depto"),
        QStringLiteral("VTA"),
        QStringLiteral("3"),
        QStringLiteral("Peña Gómez, Íñigo"),
        QStringLiteral("800.25"),
        QStringLiteral("800.25"),
        QStringLiteral("3,500.75"),
        QStringLiteral("Planta"),
        QStringLiteral("MTY"),
        QStringLiteral("Depto"),
        QStringLiteral("VTA"),
        QStringLiteral("4"),
        QStringLiteral("Ortiz Lara, Ana"),
        QStringLiteral("1,000.00"),
        QStringLiteral("5"),
        QStringLiteral("Solís Mejía, Raúl"),
        QStringLiteral("999.75"),
        QStringLiteral("1,999.75"),
        QStringLiteral("1,999.75"),
        QStringLiteral("5,500.50"),
        QStringLiteral("Página"),
        QStringLiteral("1"),
    };
    // Inner totals come before outer ones. 800.25 shows twice in a row, as the single row of
    // MER/VTA and as that department's total; 1,999.75 also shows twice, for the department VTA
    // and for the plant MTY, which has no other. The header "Depto", "VTA" is printed again under
    // MTY although the department's value did not change.
    EXPECT_EQ(textos(r, 0), esperado);
}

TEST_F(ReporteListadoTest, UnGrupoConSaltoDePaginaRepiteLosTitulosBajoSuEncabezado)
{
    // Set before the listing is generated, as it changes both where the pages break and which band
    // carries the column titles.
    gPlanta.saltoPagina = true;
    ReporteListado listado{DatosImpresion{}};
    ReporteListado::Opciones o;
    o.esPreview = true;
    const ReportePreparado r =
        listado.generaListado(QStringLiteral("Pantalla: Empleados"), o, ds,
                              {codigo.get(), nombre.get(), salario.get()}, {&empresa, &gPlanta, &gDepto});
    // Two plants, two pages: the first plant must not leave an empty page before it.
    ASSERT_EQ(r.cuantasPaginas(), 2);
    // Each plant starts its page; the column titles follow its header, not the page's column
    // header.
    EXPECT_EQ(textos(r, 0), (QStringList{QStringLiteral("Compañía Demo"),
                                         QStringLiteral("Pantalla: Empleados"),
                                         QStringLiteral("Planta"),
                                         QStringLiteral("MER"),
                                         QStringLiteral("Número"),
                                         QStringLiteral("Nombre"),
                                         QStringLiteral("Salario"),
                                         QStringLiteral("Depto"),
                                         QStringLiteral("ADM"),
                                         QStringLiteral("1"),
                                         QStringLiteral("Núñez Peña, María"),
                                         QStringLiteral("1,500.50"),
                                         QStringLiteral("2"),
                                         QStringLiteral("Ávila Ruiz, José"),
                                         QStringLiteral("1,200.00"),
                                         QStringLiteral("2,700.50"),
                                         QStringLiteral("Depto"),
                                         QStringLiteral("VTA"),
                                         QStringLiteral("3"),
                                         QStringLiteral("Peña Gómez, Íñigo"),
                                         QStringLiteral("800.25"),
                                         QStringLiteral("800.25"),
                                         QStringLiteral("3,500.75"),
                                         QString::fromUtf8("Página"),
                                         QStringLiteral("1")}));
    // The second page opens with the plant's header: the company and the listing's title are
    // expected on the first page alone.
    const QStringList pagina2 = textos(r, 1);
    EXPECT_EQ(pagina2.mid(0, 7),
              (QStringList{QStringLiteral("Planta"), QStringLiteral("MTY"), QStringLiteral("Número"),
                           QStringLiteral("Nombre"), QStringLiteral("Salario"), QStringLiteral("Depto"),
                           QStringLiteral("VTA")}));
    // Exactly one set of titles per page. Two would mean that the page's column header was printed
    // as well as the group's.
    EXPECT_EQ(pagina2.count(QStringLiteral("Número")), 1);
    EXPECT_EQ(textos(r, 0).count(QStringLiteral("Número")), 1);
}

TEST_F(ReporteListadoTest, SoloTotalesPoneLasClavesDelUltimoGrupoJuntoASusTotales)
{
    ReporteListado listado{DatosImpresion{}};
    ReporteListado::Opciones o;
    o.esPreview = true;
    o.soloTotales = true;
    // The position names the column read from the server's rows: with 2 the listing looks for
    // TOTAL_2, the field defined below. The two must change together.
    salario->posAgente = 2;
    // The server's rows: one per department, with its total.
    ClientDataSet totales;
    totales.addFieldDef({QStringLiteral("PLANTA"), FieldType::String, 10});
    totales.addFieldDef({QStringLiteral("DEPTO"), FieldType::String, 10});
    totales.addFieldDef({QStringLiteral("TOTAL_2"), FieldType::Float});
    totales.createDataSet();
    const struct
    {
        const char *planta, *depto;
        double total;
    } filas[] = {{"MER", "ADM", 2700.5}, {"MER", "VTA", 800.25}, {"MTY", "VTA", 1999.75}};
    for (const auto &f : filas) {
        totales.append();
        // Fields are reached by the order of their definition: 0 is PLANTA, 1 is DEPTO and 2 is
        // TOTAL_2.
        totales.fieldAt(0).setAsString(QString::fromLatin1(f.planta));
        totales.fieldAt(1).setAsString(QString::fromLatin1(f.depto));
        totales.fieldAt(2).setAsFloat(f.total);
        totales.post();
    }
    const ReportePreparado r =
        listado.generaListado(QStringLiteral("Resumen"), o, totales,
                              {codigo.get(), nombre.get(), salario.get()}, {&empresa, &gPlanta, &gDepto});
    ASSERT_EQ(r.cuantasPaginas(), 1);
    // The department's figure is taken from its row as it stands, while the plant and the company
    // add rows: 2700.5 + 800.25 = 3500.75. Número and Nombre are absent from the titles, since
    // those columns have nothing to total. The sum precedes its key in this list, so the order of
    // texts doesn't tell their places on the paper; the rectangles checked below do.
    const QStringList t = textos(r, 0);
    // No detail rows: each department's key beside its sum, under the column titles; the plant's
    // header and sums around them, and the report's total.
    EXPECT_EQ(t, (QStringList{QStringLiteral("Compañía Demo"), QStringLiteral("Resumen"),
                              QStringLiteral("Salario"), QStringLiteral("Depto"), QStringLiteral("Planta"),
                              QStringLiteral("MER"), QStringLiteral("2,700.50"), QStringLiteral("ADM"),
                              QStringLiteral("800.25"), QStringLiteral("VTA"), QStringLiteral("3,500.75"),
                              QStringLiteral("Planta"), QStringLiteral("MTY"), QStringLiteral("1,999.75"),
                              QStringLiteral("VTA"), QStringLiteral("1,999.75"), QStringLiteral("5,500.50"),
                              QString::fromUtf8("Página"), QStringLiteral("1")}));
    // Finds the item number cual, counted from 0, among those with the given text. The counter
    // moves only on a match because && stops at a different text. Too few matches give a null
    // pointer.
    const auto item = [&](const QString &texto, int cual) -> const ItemPagina * {
        int n = 0;
        for (const ItemPagina *i : r.textosEnOrden(0)) {
            if (i->texto == texto && n++ == cual)
                return i;
        }
        return nullptr;
    };
    const ItemPagina *adm = item(QStringLiteral("ADM"), 0);
    const ItemPagina *tituloDepto = item(QStringLiteral("Depto"), 0);
    const ItemPagina *tituloSalario = item(QStringLiteral("Salario"), 0);
    // The rectangles are read right after, so a missing item must end the test here.
    ASSERT_TRUE(adm && tituloDepto && tituloSalario);
    EXPECT_EQ(adm->rect.left(), tituloDepto->rect.left());
    // The key's column has its own space at the left of the salary's, with no overlap of the
    // titles.
    EXPECT_LT(tituloDepto->rect.right(), tituloSalario->rect.left());
    // Stays false if no item has that text on the line of ADM, so a missing sum fails as well as a
    // misplaced one. Tops may differ by one unit, to allow for rounding of the layout.
    bool sumaAlLado = false;
    for (const ItemPagina *i : r.textosEnOrden(0)) {
        if (i->texto == QStringLiteral("2,700.50") && qAbs(i->rect.top() - adm->rect.top()) <= 1)
            sumaAlLado = i->rect.left() > adm->rect.right();
    }
    EXPECT_TRUE(sumaAlLado);
}

TEST_F(ReporteListadoTest, LosCamposDelPieDeGrupoSalenAunSoloConTotales)
{
    // The last group is laid out compact: its footer's fields alone, placed even so.
    auto deptoPie = campo("DEPTO", "Depto", TipoGlobal::tgTexto, 5);
    gDepto.listaPie = {deptoPie.get()};
    ReporteListado listado{DatosImpresion{}};
    ReporteListado::Opciones o;
    o.soloTotales = true;
    // Builds the bands without reading data, so no data set is needed to inspect the layout.
    const DefinicionReporte def =
        listado.defineListado(QStringLiteral("X"), o, {salario.get()}, {&empresa, &gPlanta, &gDepto});
    const BandaReporte *pie = nullptr;
    for (const BandaReporte &b : def.bandas) {
        // 2 is the place of gDepto in the list of groups, the innermost one. The pointer goes into
        // def.bandas and holds while that vector is left unchanged.
        if (b.clase == BandaReporte::Clase::PieGrupo && b.grupo == 2)
            pie = &b;
    }
    ASSERT_NE(pie, nullptr);
    // The footer's fields sit in a child band of the footer, not among its own controls. One field
    // gives one control, whose text is the field's formula and not its title.
    ASSERT_EQ(pie->hijas.size(), 1u);
    ASSERT_EQ(pie->hijas[0].controles.size(), 1u);
    EXPECT_EQ(pie->hijas[0].controles[0].texto, QStringLiteral("DEPTO"));
}

TEST_F(ReporteListadoTest, ElEncabezadoDeUnGrupoMaestroVaEnEtiquetasYValores)
{
    auto nombrePlanta = campo("PLANTA", "Nombre de la planta", TipoGlobal::tgTexto, 10);
    auto salto = campo("", "", TipoGlobal::tgTexto, 0);
    // This value of calculado makes the field a line break within the header: it prints nothing,
    // and the fields after it start a new line.
    salto->calculado = -2;
    auto clave = campo("DEPTO", "Clave", TipoGlobal::tgTexto, 5);
    gPlanta.master = true;
    gPlanta.listaEncabezado = {planta.get(), nombrePlanta.get(), salto.get(), clave.get()};
    ReporteListado listado{DatosImpresion{}};
    ReporteListado::Opciones o;
    // The layout is written back into the fields themselves, which is why the checks below read
    // positions from planta, nombrePlanta and clave.
    const DefinicionReporte def = listado.defineListado(QStringLiteral("X"), o, {codigo.get(), nombre.get()},
                                                        {&empresa, &gPlanta, &gDepto});
    // Rounded as the layout is, because the comparisons below are exact.
    const double tercio = std::nearbyint(def.anchoUtil() / 3);
    // The first title of each line ends at a third of the band, right-justified; its value follows.
    EXPECT_EQ(planta->leftTitulo, 0);
    EXPECT_EQ(planta->anchoTitulo, tercio);
    // The gap of 5 separates a title from its value and also a value from the next title on the
    // same line.
    EXPECT_EQ(planta->leftCampo, tercio + 5);
    EXPECT_EQ(planta->justificacion, Justificacion::taRightJustify);
    EXPECT_EQ(nombrePlanta->leftTitulo, planta->leftCampo + planta->anchoCampo + 5);
    EXPECT_EQ(nombrePlanta->top, planta->top);
    // After the break the line starts again at the left edge, lower than the first.
    EXPECT_EQ(clave->leftTitulo, 0);
    EXPECT_GT(clave->top, planta->top);
    const BandaReporte *encabezado = nullptr;
    for (const BandaReporte &b : def.bandas) {
        if (b.clase == BandaReporte::Clase::EncabezadoGrupo && b.grupo == 1)
            encabezado = &b;
    }
    ASSERT_NE(encabezado, nullptr);
    // The band must have grown to hold the second line.
    EXPECT_GT(encabezado->alto, clave->top);
    // Three fields with a title and a value each make six controls; the line break adds none. The
    // first is the title of planta, and its flags are masked because they may hold a vertical
    // alignment too.
    ASSERT_EQ(encabezado->controles.size(), 6u);
    EXPECT_EQ(encabezado->controles[0].texto, QStringLiteral("Planta"));
    EXPECT_TRUE(encabezado->controles[0].alineacion & Qt::AlignRight);
}

TEST_F(ReporteListadoTest, SinGruposNoHayResumenYLasColumnasVanEnOrden)
{
    ReporteListado listado{DatosImpresion{}};
    ReporteListado::Opciones o;
    const DefinicionReporte def =
        listado.defineListado(QStringLiteral("X"), o, {nombre.get(), salario.get()}, {});
    const BandaReporte *columnas = nullptr;
    const BandaReporte *resumen = nullptr;
    for (const BandaReporte &b : def.bandas) {
        if (b.clase == BandaReporte::Clase::EncabezadoColumnas)
            columnas = &b;
        if (b.clase == BandaReporte::Clase::Resumen)
            resumen = &b;
    }
    // The summary band is part of the definition even with no groups; it is disabled instead of
    // left out, so code that looks for it still finds it.
    ASSERT_TRUE(columnas && resumen);
    EXPECT_FALSE(resumen->habilitada);
    ASSERT_EQ(columnas->controles.size(), 2u);
    EXPECT_LT(columnas->controles[0].rect.left(), columnas->controles[1].rect.left());
    // Printed centred: the shift is the same on both sides of the columns.
    const double derecha = columnas->controles[1].rect.right();
    // Uncentred columns start at 2 and leave a gap of 5 after the last one. Taking those away
    // leaves the shift on each side, and both must agree within 2 units.
    EXPECT_NEAR(columnas->controles[0].rect.left() - 2, def.anchoUtil() - derecha - 5, 2);
}

TEST_F(ReporteListadoTest, ColumnasQueNoCabenPasanAOtroRenglonSinCentrar)
{
    // Three columns of 60 characters are too wide for one row, so at least the third has to wrap.
    auto ancho1 = campo("NOMBRE", "Nombre", TipoGlobal::tgTexto, 60);
    auto ancho2 = campo("PLANTA", "Planta", TipoGlobal::tgTexto, 60);
    auto ancho3 = campo("DEPTO", "Depto", TipoGlobal::tgTexto, 60);
    ReporteListado listado{DatosImpresion{}};
    ReporteListado::Opciones o;
    o.esPreview = true;
    // The definition returned is not used: the call matters for the positions it leaves in the
    // three fields.
    listado.defineListado(QStringLiteral("X"), o, {ancho1.get(), ancho2.get(), ancho3.get()}, {});
    // 2 is where the first column starts when there is no shift, so this also shows that the
    // wrapped listing is not centred.
    EXPECT_EQ(ancho1->leftCampo, 2);
    EXPECT_GT(ancho3->top, ancho1->top);
    // A wrapped row starts after the first column.
    EXPECT_EQ(ancho3->leftCampo, ancho1->leftCampo + qMax(ancho1->anchoCampo, ancho1->anchoTitulo) + 5);
}

TEST_F(ReporteListadoTest, TextoCortoSeCentraBajoSuTitulo)
{
    // The title has 20 characters and the value 5, so the title sets the column's width and there
    // is room to centre the value.
    auto corto = campo("PLANTA", "Planta de Producción", TipoGlobal::tgTexto, 5);
    auto numero = campo("CB_CODIGO", "Número de Empleado", TipoGlobal::tgNumero, 5);
    ReporteListado listado{DatosImpresion{}};
    listado.defineListado(QStringLiteral("X"), ReporteListado::Opciones{}, {corto.get(), numero.get()}, {});
    // The text keeps its own narrow width and moves right under the title. A number takes instead
    // the full width and left edge of its title, so that it doesn't float in the middle of the
    // column.
    EXPECT_GT(corto->leftCampo, corto->leftTitulo);
    EXPECT_LT(corto->anchoCampo, corto->anchoTitulo);
    EXPECT_EQ(numero->leftCampo, numero->leftTitulo);
    EXPECT_EQ(numero->anchoCampo, numero->anchoTitulo);
}

TEST(ExpresionTotalTest, CadaOperacionDaSuFormula)
{
    CampoListado c;
    c.posAgente = 4;
    // Covers what the formula's translation touches. MIN becomes vMINIMO and the line break inside
    // the arguments becomes a space. SUMA_RESULT stays as it is over detail rows and turns into
    // RESULT when the rows are already totals.
    c.formula = QStringLiteral("SUMA_RESULT(1,2) + MIN(3,\r\n4)");
    c.tipoImp = TipoGlobal::tgFloat;
    // With soloTotales the expressions read TOTAL_4 in place of COLUMNA4. If ultima is set too,
    // the row already holds that group's sum and is used bare; a group further out has to add
    // several rows, hence SUM(TOTAL_4). sobreTotales wraps the expression in SAVE_RES. Counting a
    // boolean adds 1 for each "S", where other types count the rows.
    const struct
    {
        TipoOperacionCampo op;
        bool soloTotales, sobreTotales, ultima;
        TipoGlobal tipo;
        const char *esperado;
    } casos[] = {
        {TipoOperacionCampo::ocSuma, false, false, false, TipoGlobal::tgFloat, "SUM(COLUMNA4)"},
        {TipoOperacionCampo::ocCuantos, false, false, false, TipoGlobal::tgFloat, "COUNT()"},
        {TipoOperacionCampo::ocCuantos, false, false, false, TipoGlobal::tgBooleano,
         "SUM(IF( COLUMNA4= \"S\" ,1,0))"},
        {TipoOperacionCampo::ocPromedio, false, false, false, TipoGlobal::tgFloat, "AVERAGE(COLUMNA4)"},
        {TipoOperacionCampo::ocMax, false, true, false, TipoGlobal::tgFloat, "SAVE_RES(5,MAX(COLUMNA4))"},
        {TipoOperacionCampo::ocAutomatico, false, false, false, TipoGlobal::tgFloat, ""},
        {TipoOperacionCampo::ocAutomatico, true, false, false, TipoGlobal::tgFloat, "TOTAL_4"},
        {TipoOperacionCampo::ocSuma, true, false, true, TipoGlobal::tgFloat, "TOTAL_4"},
        {TipoOperacionCampo::ocSuma, true, false, false, TipoGlobal::tgFloat, "SUM(TOTAL_4)"},
        {TipoOperacionCampo::ocCuantos, true, false, false, TipoGlobal::tgBooleano,
         "SUM(IF( TOTAL_4= \"S\",1,0))"},
        {TipoOperacionCampo::ocSobreTotales, false, false, false, TipoGlobal::tgFloat,
         "SUMA_RESULT(1,2) + vMINIMO(3, 4)"},
        {TipoOperacionCampo::ocSobreTotales, true, false, false, TipoGlobal::tgFloat,
         "RESULT(1,2) + vMINIMO(3, 4)"},
        {TipoOperacionCampo::ocRepite, false, false, false, TipoGlobal::tgFloat, "COLUMNA4"},
    };
    for (const auto &caso : casos) {
        // Names the failing case by its expected formula, since the cases share one assertion.
        SCOPED_TRACE(caso.esperado);
        // One field serves the whole table: a case replaces its operation and printed type, while
        // its position and formula stay as set above.
        c.opImp = caso.op;
        c.tipoImp = caso.tipo;
        EXPECT_EQ(expresionTotal(c, caso.soloTotales, caso.sobreTotales, caso.ultima, true),
                  QString::fromUtf8(caso.esperado));
    }
}

// Rows enough for several pages: more employees of a third plant in two departments, with texts
// that a sheet must escape and numbers of several looks.
void agregaEmpleados(ClientDataSet &ds, int cuantos)
{
    // Added after the fixture's rows, SLP follows MTY, and the halves MTO and OPE stay together,
    // so the data remain sorted by plant and department. With 240 rows, 0 to 119 go to MTO and 120
    // to 239 to OPE; an odd count gives the extra row to OPE.
    for (int i = 0; i < cuantos; ++i) {
        ds.append();
        ds.field(QStringLiteral("PLANTA")).setAsString(QStringLiteral("SLP"));
        ds.field(QStringLiteral("DEPTO"))
            .setAsString(i < cuantos / 2 ? QStringLiteral("MTO") : QStringLiteral("OPE"));
        ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(100 + i);
        // Row 0 meets this condition and the salary's below, so the first row added already has
        // both the text to escape and the large number.
        ds.field(QStringLiteral("NOMBRE"))
            .setAsString(i % 7 == 0 ? QStringLiteral("Ruiz & <Hijos> %1").arg(i)
                                    : QStringLiteral("Empleado Núm. %1").arg(i));
        ds.field(QStringLiteral("SALARIO")).setAsFloat(i % 5 == 0 ? 1234567.891 : 100.0 + i * 0.25);
        ds.post();
    }
}

// A sheet of a book as its cells, whatever part of the book keeps its strings: the sheet's XML
// without its rows, and each cell as "reference|style|kind|value".
struct HojaLeida
{
    // What surrounds the rows in the sheet's XML, kept to compare the sheet's settings and not
    // just its cells.
    QString marco;
    QStringList celdas;
    // Lets whole vectors of sheets be compared with a single EXPECT_EQ.
    bool operator==(const HojaLeida &) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// HojaLeida. One cell per line makes a failed comparison readable.
void PrintTo(const HojaLeida &h, std::ostream *os)
{
    *os << h.marco.toStdString() << "\n" << h.celdas.join(u'\n').toStdString();
}

// Returns the shared strings at the index the cells use. An entry is opened at each "si" and the
// texts within it are joined, so a string split into several runs still counts as one and the
// later indexes don't shift. A book without that part gives an empty list.
QStringList cadenasDeLibro(const PaqueteZip &libro)
{
    QStringList cadenas;
    QXmlStreamReader xml(libro.parte(QStringLiteral("xl/sharedStrings.xml")).value_or(QByteArray()));
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"si")
            cadenas << QString();
        else if (xml.isStartElement() && xml.name() == u"t" && !cadenas.isEmpty())
            cadenas.last() += xml.readElementText();
    }
    return cadenas;
}

// Reads sheets numbered from 1 until a number is missing. A book that can't be opened gives an
// empty vector and leaves estilos untouched, so a caller should check that there are sheets before
// trusting an equality.
std::vector<HojaLeida> hojasDeLibro(const QString &archivo, QByteArray &estilos)
{
    PaqueteZip libro;
    if (!libro.abre(archivo))
        return {};
    estilos = libro.parte(QStringLiteral("xl/styles.xml")).value_or(QByteArray());
    const QStringList cadenas = cadenasDeLibro(libro);
    std::vector<HojaLeida> hojas;
    for (int n = 1;; ++n) {
        const auto parte = libro.parte(QStringLiteral("xl/worksheets/sheet%1.xml").arg(n));
        if (!parte)
            break;
        HojaLeida hoja;
        // Both forms of the element are removed, the empty <sheetData/> and the one with rows. The
        // dot has to match line ends, or rows written over several lines would stay in the frame.
        hoja.marco = QString::fromUtf8(*parte).remove(
            QRegularExpression(QStringLiteral("<sheetData(/>|>.*</sheetData>)"),
                               QRegularExpression::DotMatchesEverythingOption));
        QXmlStreamReader xml(*parte);
        // Both hold what the last "c" element said until its value comes; a cell with neither a
        // value nor an inline text leaves no entry.
        QString celda, tipo;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            if (xml.name() == u"c") {
                const auto a = xml.attributes();
                tipo = a.value(QStringLiteral("t")).toString();
                celda = a.value(QStringLiteral("r")).toString() + u'|' +
                        a.value(QStringLiteral("s")).toString() + u'|';
            } else if (xml.name() == u"v") {
                // With type "s" the value is an index: 3 stands for the fourth shared string, and
                // the text is what gets compared. A cell without a type is a number, so B5 with
                // style 2 and value 1200 reads "B5|2|n|1200".
                const QString v = xml.readElementText();
                hoja.celdas << celda + (tipo == u"s" ? QStringLiteral("s|") + cadenas.value(v.toInt())
                                                     : tipo + QStringLiteral("n|") + v);
            } else if (xml.name() == u"t" && tipo == u"inlineStr") {
                // An inline string gets the same "s|" mark as a shared one, so the way a book
                // stores its texts makes no difference to the comparison.
                hoja.celdas << celda + QStringLiteral("s|") + xml.readElementText();
            }
        }
        hojas.push_back(std::move(hoja));
    }
    return hojas;
}

TEST_F(ReporteListadoTest, ElLibroEscritoMientrasSePreparaTieneLasCeldasDelLibroDeLasPaginas)
{
    agregaEmpleados(ds, 240);
    // Taken before any export, to compare with the folder's contents at the end.
    const QStringList temporales = QDir(carpetaTemporalReportes()).entryList(QDir::Files);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QList<CampoOpciones *> campos = {codigo.get(), nombre.get(), salario.get(), cuenta.get()};
    const QList<GrupoOpciones *> grupos = {&empresa, &gPlanta, &gDepto};
    ReporteListado::Opciones o;
    // Each run gets a new listing with the same setup, so nothing one run leaves in the object can
    // reach the other.
    const auto listado = [] {
        ReporteListado l{DatosImpresion{}};
        l.initGrid(QStringLiteral("12"), QString(), QStringLiteral("Empleados"), TipoEstado::stEmpleado,
                   TipoEstado::stNinguno, {});
        return l;
    };
    // Each case writes its own options file, named after the case, and both ways of exporting read
    // that same file.
    const struct
    {
        const char *caso;
        const char *paginas;
        int porHoja, espacioColumnas, espacioRenglones;
        bool formato;
    } casos[] = {
        {"as the options come", "", 0, 0, -1, false},
        {"a sheet per page, spaced, with number formats", "", 1, 1, 2, true},
        {"some pages, two a sheet", "4,1-2", 2, 0, -1, true},
        {"no page chosen", "90", 0, 0, -1, false},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.caso);
        const QString opciones = dir.filePath(QString::fromLatin1(caso.caso) + QStringLiteral(".INI"));
        {
            // The block ends the ini object before either export opens the file.
            ExportIniFile ini(opciones);
            ini.setFormato(TipoFormato::tfXLS);
            ini.escribeTexto(QStringLiteral("Pages To Render"), QString::fromLatin1(caso.paginas));
            ini.escribeEntero(QStringLiteral("Pages Per Worksheet"), caso.porHoja);
            ini.escribeEntero(QStringLiteral("Column Spacing"), caso.espacioColumnas);
            ini.escribeEntero(QStringLiteral("Row Spacing"), caso.espacioRenglones);
            ini.escribeLogico(QStringLiteral("Auto Format Cells"), caso.formato);
        }
        const ReportePreparado paginas =
            listado().generaListado(QStringLiteral("Pantalla: Empleados"), o, ds, campos, grupos);
        // Four pages at least, so the choice "4,1-2" refers to pages that exist.
        ASSERT_GE(paginas.cuantasPaginas(), 4);
        const QString deLasPaginas = DmExportEngine(opciones).exporta(
            paginas, TipoFormato::tfXLS, dir.filePath(QStringLiteral("paginas")));

        ExportacionXlsxEnFlujo libro(opciones, dir.filePath(QStringLiteral("flujo")));
        // Every page is handed on, chosen or not; picking the pages in "Pages To Render" is left
        // to the book. The pages are passed while the report is still being prepared, and termina
        // comes after the last one and gives the file's name.
        listado().recorreListado(QStringLiteral("Pantalla: Empleados"), o, ds, campos, grupos,
                                 [&](int, PaginaPreparada &&p) { libro.agregaPagina(p); });
        const QString enFlujo = libro.termina();
        EXPECT_EQ(QFileInfo(enFlujo).fileName(), QStringLiteral("flujo.xlsx"));

        QByteArray estilos, estilosEnFlujo;
        const std::vector<HojaLeida> esperadas = hojasDeLibro(deLasPaginas, estilos);
        // Without this, two unreadable books would compare as equal. It also asks for a sheet in
        // the case where no page is chosen.
        ASSERT_FALSE(esperadas.empty());
        EXPECT_EQ(hojasDeLibro(enFlujo, estilosEnFlujo), esperadas);
        // Cells name their style by its index, so equal cells look the same only if the style
        // tables match too. The previous line fills estilosEnFlujo and has to run first.
        EXPECT_EQ(estilosEnFlujo, estilos);
        // Just for the cases with no choice of pages, whose first sheet surely has the first rows.
        // The filter looks for part of the cell's text, so the reference and style in front don't
        // matter.
        if (*caso.paginas == '\0') {
            // Headers, group lines, values and totals all came through.
            const QStringList &celdas = esperadas.front().celdas;
            for (const char *t : {"s|Número", "s|Planta", "s|Ruiz & <Hijos> 0", "n|1234567.89"})
                EXPECT_FALSE(celdas.filter(QString::fromUtf8(t)).isEmpty()) << t;
        }
    }
    // Nothing is left behind in the private temporary folder.
    EXPECT_EQ(QDir(carpetaTemporalReportes()).entryList(QDir::Files), temporales);
}

TEST_F(ReporteListadoTest, UnaSalidaEnFlujoRevisaAntesDePrepararYDejaElArchivoAnterior)
{
    // Collects the messages in shown, as "kind|title|text", so the test can read what the user
    // would be told.
    VcdsTestDialogs dialogos;
    const QStringList temporales = QDir(carpetaTemporalReportes()).entryList(QDir::Files);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ServiciosSalida::actuales().archivoOpciones = dir.filePath(QStringLiteral("3Formatos.INI"));
    // The services are shared by the program, and a failed ASSERT leaves the test at once; the
    // guard puts the defaults back on that path too.
    const auto restaura = qScopeGuard([] { ServiciosSalida::actuales() = ServiciosSalida{}; });
    // A file that exists beforehand shows whether a failed export touches it.
    const QString archivo = dir.filePath(QStringLiteral("viejo.xlsx"));
    {
        QFile f(archivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("contenido anterior");
    }
    DatosImpresion datos;
    datos.tipo = TipoFormato::tfXLS;
    datos.exportacion = archivo;
    // The same output is written page by page or not depending on this second argument alone.
    ASSERT_TRUE(salidaEnFlujo(datos, false));
    EXPECT_FALSE(salidaEnFlujo(datos, true));
    const QList<CampoOpciones *> campos = {codigo.get(), nombre.get()};
    int preparados = 0;
    // Counts its calls, so a count of 0 proves that an output was refused before the report was
    // begun.
    const auto prepara = [&](const EntregaPagina &entrega) {
        ++preparados;
        ReporteListado{datos}.recorreListado(QStringLiteral("X"), {}, ds, campos, {}, entrega);
    };

    // Pages to export that are not valid: the engine's message, before anything is prepared.
    {
        ExportIniFile ini(ServiciosSalida::actuales().archivoOpciones);
        ini.setFormato(TipoFormato::tfXLS);
        // The range runs backwards, from 3 to 1, which makes it invalid.
        ini.escribeTexto(QStringLiteral("Pages To Render"), QStringLiteral("3-1"));
    }
    // A bad choice of pages is reported with a dialog and a false result, not with an exception.
    EXPECT_FALSE(aplicaSalidaEnFlujo(datos, prepara));
    ASSERT_EQ(dialogos.shown.size(), 1u);
    EXPECT_EQ(dialogos.shown[0],
              QStringLiteral("error|Exportando...|El archivo \" viejo.xlsx \" no pudo ser exportado .\r\n\r\n"
                             "Probablemente alguna aplicación lo está usando.\r\n\r\nLas páginas a "
                             "exportar no son válidas: 3-1"));
    EXPECT_EQ(preparados, 0);

    // No file named: its message, nothing prepared.
    dialogos.shown.clear();
    DatosImpresion sinArchivo = datos;
    // A name of blanks counts as no name.
    sinArchivo.exportacion = QStringLiteral("  ");
    EXPECT_FALSE(aplicaSalidaEnFlujo(sinArchivo, prepara));
    EXPECT_EQ(dialogos.shown,
              QStringList{QStringLiteral("error|Exportando...|No se indicó el archivo a exportar")});
    EXPECT_EQ(preparados, 0);

    // An error of the report goes up as it does from a report prepared whole.
    {
        ExportIniFile ini(ServiciosSalida::actuales().archivoOpciones);
        ini.setFormato(TipoFormato::tfXLS);
        // Clears the invalid range, so the next failure can come only from the report itself.
        ini.escribeTexto(QStringLiteral("Pages To Render"), QString());
    }
    // The data set has no such field, so the report fails while it runs, after the output has been
    // set up.
    auto malo = campo("NO_EXISTE", "Malo", TipoGlobal::tgTexto, 5);
    // This error is not turned into a dialog or a false result: the caller receives it.
    EXPECT_THROW(aplicaSalidaEnFlujo(datos,
                                     [&](const EntregaPagina &entrega) {
                                         ReporteListado{datos}.recorreListado(QStringLiteral("X"), {}, ds,
                                                                              {malo.get()}, {}, entrega);
                                     }),
                 Error);
    QFile viejo(archivo);
    ASSERT_TRUE(viejo.open(QIODevice::ReadOnly));
    // After two refusals and one failure midway the old file is still whole, so the new book can't
    // have been written over it as the pages came.
    EXPECT_EQ(viejo.readAll(), QByteArray("contenido anterior"));
    // Closed before the next run, which replaces this same path.
    viejo.close();

    // A good run replaces it and offers to open it.
    dialogos.shown.clear();
    EXPECT_TRUE(aplicaSalidaEnFlujo(datos, prepara));
    ASSERT_EQ(dialogos.shown.size(), 1u);
    EXPECT_TRUE(dialogos.shown[0].contains(QStringLiteral("fue Exportado con Exito")))
        << dialogos.shown[0].toStdString();
    QByteArray estilos;
    const std::vector<HojaLeida> hojas = hojasDeLibro(archivo, estilos);
    ASSERT_EQ(hojas.size(), 1u);
    // The last of the fixture's rows reached the file, so the book was completed and not cut
    // short.
    EXPECT_FALSE(hojas[0].celdas.filter(QStringLiteral("|s|Solís Mejía, Raúl")).isEmpty());
    EXPECT_EQ(QDir(carpetaTemporalReportes()).entryList(QDir::Files), temporales);
}

// A report whose pages are handed as they are finished: the same pages, page numbers included,
// as when it is prepared whole, in order.
TEST_F(ReporteListadoTest, UnReporteEntregadoPorPaginasTieneLasPaginasDelReporteEntero)
{
    // With the fixture's five there are 155 rows; at 12 points each they take 1860 points, enough
    // for the three pages asserted below.
    agregaEmpleados(ds, 150);
    // A band of 12 points holding one control.
    const auto banda = [](BandaReporte::Clase clase, ControlReporte::Clase control, const char *texto) {
        BandaReporte b;
        b.clase = clase;
        b.alto = 12;
        ControlReporte c;
        c.clase = control;
        c.texto = QString::fromLatin1(texto);
        c.rect = QRectF(0, 0, 200, 12);
        b.controles.push_back(c);
        return b;
    };
    DefinicionReporte def;
    // The footer prints the page's number, so comparing texts also compares the numbering of the
    // two runs.
    def.bandas = {banda(BandaReporte::Clase::Detalle, ControlReporte::Clase::Campo, "NOMBRE"),
                  banda(BandaReporte::Clase::PiePagina, ControlReporte::Clase::Expresion, "PAGENUMBER")};

    const ReportePreparado entero = preparaReporte(def, ds);
    ASSERT_GE(entero.cuantasPaginas(), 3);
    std::vector<int> numeros;
    std::vector<QStringList> entregadas;
    // The same data set is read a second time, so this run has to begin again at the first row.
    // Each page is moved into a report of its own because textos reads from a report; its index
    // there is 0, whatever its number n.
    const ReportePreparado vacio = recorreReporte(def, ds, [&](int n, PaginaPreparada &&p) {
        numeros.push_back(n);
        ReportePreparado una;
        una.paginas.push_back(std::move(p));
        entregadas.push_back(textos(una, 0));
    });
    // The pages were handed over, so the report returned keeps none of them.
    EXPECT_EQ(vacio.cuantasPaginas(), 0);
    std::vector<int> esperados;
    std::vector<QStringList> textosEnteros;
    for (int p = 0; p < entero.cuantasPaginas(); ++p) {
        // Pages are numbered from 1 when delivered, although the prepared report counts them from
        // 0.
        esperados.push_back(p + 1);
        textosEnteros.push_back(textos(entero, p));
    }
    EXPECT_EQ(numeros, esperados);
    EXPECT_EQ(entregadas, textosEnteros);
    // The other texts on the page are names, so a match can only be the footer. It shows that the
    // number advances, which two equal but wrong runs would not.
    EXPECT_TRUE(textosEnteros.back().contains(QString::number(entero.cuantasPaginas())));
}

TEST(CarpetaTemporalReportesTest, EsPrivadaYLosNombresNoSeRepiten)
{
    const QFileInfo carpeta(carpetaTemporalReportes());
    // Masks out the owner's bits and asks that no permission be left for the group or for others.
    EXPECT_EQ(carpeta.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup |
                                       QFile::WriteOther | QFile::ExeGroup | QFile::ExeOther),
              QFile::Permissions());
    // The same prefix twice must still give two names, so exports that overlap don't share a file.
    const QString a = archivoTemporalReportes(QStringLiteral("Archivo_"));
    const QString b = archivoTemporalReportes(QStringLiteral("Archivo_"));
    EXPECT_NE(a, b);
    EXPECT_TRUE(a.startsWith(carpeta.filePath() + QStringLiteral("/Archivo_")));
}

} // namespace
} // namespace cardo
