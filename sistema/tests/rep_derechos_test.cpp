#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "reportes/motor/exportacion.h"
#include "sistema/dm_sistema.h"
#include "sistema/editor_accesos.h"
#include "sistema/rep_derechos.h"
#include "test_support/temp_dir.h"

#include <QFile>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace cardo {

namespace {

// A small screens tree: the Kardex with its two special rights ticked and consult, and a sibling
// without any right.
void repDerechosArbol(ArbolAccesos &arbol)
{
    arbol.limpia();
    arbol.agregaElemento(0, 1, QStringLiteral("Empleados"));
    arbol.agregaElemento(1, 16, QStringLiteral("Expediente"));
    arbol.agregaElemento(2, 17, QStringLiteral("Kardex"));
    for (const char *derecho : {"Consultar", "Agregar", "Borrar", "Modificar", "Imprimir",
                                "Borrar/Modif. Movs. Sistema", "Restringir Consulta Movs. Sistema"}) {
        arbol.agregaDerecho(QString::fromUtf8(derecho));
    }
    arbol.agregaElemento(2, 19, QStringLiteral("Incapacidades"));
    arbol.agregaConsultar();
    arbol.agregaImprimir();
    const int kardex = arbol.buscaNumero(17);
    for (const int hijo : {0, 5, 6}) {
        arbol.cambiaNodo(arbol.nodo(kardex).hijos[std::size_t(hijo)]);
    }
}

// A row of the print data set: its name, then its sixteen cells, then its legend.
QStringList repDerechosFilas(ClientDataSet &ds)
{
    QStringList filas;
    for (ds.first(); !ds.eof(); ds.next()) {
        QString celdas;
        for (int bit = 0; bit < 16; ++bit) {
            celdas += ds.field(QStringLiteral("RI_ITEM_%1").arg(bit, 2, 10, QLatin1Char('0'))).asString();
        }
        filas.append(QStringLiteral("%1 %2 %3 %4 %5")
                         .arg(ds.field(QStringLiteral("RI_POS")).asInteger())
                         .arg(ds.field(QStringLiteral("RI_NIVEL")).asInteger())
                         .arg(ds.field(QStringLiteral("RI_NOMBRE")).asString(), celdas,
                              ds.field(QStringLiteral("RI_COMENTA")).asString()));
    }
    return filas;
}

} // namespace

TEST(RepDerechos, thePrintDataSetHoldsEachElementsNameCellsAndLegend)
{
    DmSistema dm{ContextoAdministracion{}, ContextoSistema{}};
    EditorAccesos editor(dm, {});
    repDerechosArbol(editor.pantallas());
    editor.llenaImpresion(ArbolDerechos::adCardo, true);
    EXPECT_EQ(repDerechosFilas(dm.cdsDerechos()),
              (QStringList{
                  QStringLiteral("0 0 Empleados SNNNNNNNNNNNNNNN "),
                  QStringLiteral("1 1 Empleados-Expediente SNNNNNNNNNNNNNNN "),
                  QStringLiteral("2 2 Empleados-Expediente-Kardex SNNNNSSNNNNNNNNN "
                                 "6=Borrar/Modif. Movs. Sistema\r\n7=Restringir Consulta Movs. Sistema"),
                  QStringLiteral("10 2 Empleados-Expediente-Incapacidades NNNNNNNNNNNNNNNN "),
              }));
    // Only the granted ones.
    editor.llenaImpresion(ArbolDerechos::adCardo, false);
    EXPECT_EQ(dm.cdsDerechos().recordCount(), 3);
    EXPECT_EQ(dm.cdsDerechos().changeCount(), 0) << "the print data set keeps no change log";
}

TEST(RepDerechos, thePagesPrintGrantedCellsOnlyAndEachFilterWritesItsFormat)
{
    DmSistema dm{ContextoAdministracion{}, ContextoSistema{}};
    EditorAccesos editor(dm, {});
    repDerechosArbol(editor.pantallas());
    editor.llenaImpresion(ArbolDerechos::adCardo, true);
    RepDerechos rep;
    rep.setEmpresa(QStringLiteral("Empresa de Demostración"));
    rep.setGrupo(QStringLiteral("Nómina"));
    const ReportePreparado pagina = rep.prepara(dm.cdsDerechos(), QStringLiteral("19/dic/2026"));
    ASSERT_EQ(pagina.cuantasPaginas(), 1);
    EXPECT_GT(pagina.tamanoPagina.width(), pagina.tamanoPagina.height()) << "landscape";
    QStringList textos;
    for (const ItemPagina *item : pagina.textosEnOrden(0)) {
        textos.append(item->texto);
    }
    for (const char *esperado :
         {"Asignación De Derechos de Acceso a Cardo", "Fecha de Impresión: 19/dic/2026",
          "Empresa de Demostración", "Nómina", "Todos Los Derechos", "# 1", "#10", "#11", "Consultar",
          "Cambiar", "Explicación", "Empleados-Expediente-Kardex"}) {
        EXPECT_TRUE(textos.contains(QString::fromUtf8(esperado))) << esperado;
    }
    EXPECT_EQ(textos.count(QStringLiteral("S")), 5) << "the three of the Kardex and its two ancestors";
    EXPECT_FALSE(textos.contains(QStringLiteral("N")));
    EXPECT_TRUE(textos.join(u'|').contains(QStringLiteral("6=Borrar/Modif. Movs. Sistema")));

    // The page renders.
    QImage imagen(1584, 1224, QImage::Format_RGB32);
    imagen.fill(Qt::white);
    {
        QPainter painter(&imagen);
        dibujaPagina(painter, pagina.paginas.front(), pagina.tamanoPagina, QRectF(0, 0, 1584, 1224));
    }
    // A picture of the page for a look by eye, on request.
    if (const QString carpeta = qEnvironmentVariable("CARDO_CAPTURAS"); !carpeta.isEmpty()) {
        imagen.save(carpeta + QStringLiteral("/rep_derechos.png"));
    }
    int oscuros = 0;
    for (int y = 0; y < imagen.height(); y += 2) {
        for (int x = 0; x < imagen.width(); x += 2) {
            oscuros += qGray(imagen.pixel(x, y)) < 128 ? 1 : 0;
        }
    }
    EXPECT_GT(oscuros, 200);

    // An empty data set prints nothing.
    dm.datasetDerechosCrear();
    EXPECT_EQ(rep.prepara(dm.cdsDerechos(), QString()).cuantasPaginas(), 0);

    // Each filter writes its format; a name without extension takes the format's.
    editor.llenaImpresion(ArbolDerechos::adCardo, true);
    const ReportePreparado reporte = rep.prepara(dm.cdsDerechos(), QStringLiteral("19/dic/2026"));
    testing::TempDir carpeta;
    DmExportEngine engine(carpeta.filePath(QStringLiteral("3Formatos.INI")));
    const struct
    {
        int indice;
        const char *archivo;
        const char *extension;
        const char *firma;
    } casos[] = {
        {1, "Derechos", "xlsx", "PK"},  {2, "Derechos", "rtf", "{\\rtf"}, {3, "Derechos", "html", "<"},
        {4, "Derechos", "pdf", "%PDF"}, {4, "Mios.PDF", "PDF", "%PDF"},   {7, "Otro", "xlsx", "PK"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.indice);
        const QString nombre =
            RepDerechos::conExtension(carpeta.filePath(QString::fromLatin1(c.archivo)), c.indice);
        EXPECT_TRUE(nombre.endsWith(u'.' + QString::fromLatin1(c.extension))) << nombre.toStdString();
        const QString escrito = engine.exporta(reporte, RepDerechos::formatoDeFiltro(c.indice), nombre);
        QFile archivo(escrito);
        ASSERT_TRUE(archivo.open(QIODevice::ReadOnly)) << escrito.toStdString();
        EXPECT_TRUE(archivo.readAll().trimmed().startsWith(c.firma)) << escrito.toStdString();
    }
}

} // namespace cardo
