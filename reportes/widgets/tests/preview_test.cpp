/*
 * Drives the print preview with a small prepared report, using synthetic keys and clicks, and
 * checks page moves, zoom, closing and the path to the printer. Printing goes through two
 * replaceable functions: one proposes a page range and may refuse it, the other receives the
 * report to print. Both are set outside the preview object and outlive it, so the fixture clears
 * them after each test. The range dialog itself is checked on its own at the end.
 */
#include "reportes/widgets/preview.h"

#include "test_support/captura_skin.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace cardo {
namespace {

// Three pages, each with a bold title and 30 lines set 12 apart and 11 high, so they do not
// overlap. The last line starts at 70 + 29*12 = 418.
std::shared_ptr<ReportePreparado> tresPaginas()
{
    auto r = std::make_shared<ReportePreparado>();
    r->titulo = QStringLiteral("Pantalla: Empleados");
    for (int p = 1; p <= 3; ++p) {
        PaginaPreparada pagina;
        ItemPagina titulo;
        titulo.rect = QRectF(36, 36, 400, 20);
        titulo.texto = QStringLiteral("Compañía Demo — página %1").arg(p);
        titulo.fuente = QFont(QStringLiteral("Arial"), 12, QFont::Bold);
        pagina.items.push_back(titulo);
        for (int renglon = 0; renglon < 30; ++renglon) {
            ItemPagina t;
            t.rect = QRectF(36, 70 + renglon * 12, 300, 11);
            // The second argument of arg() pads the number to four characters, which keeps the
            // names aligned in a fixed-width font.
            t.texto = QStringLiteral("%1  Núñez Peña, María del Carmen").arg(renglon + 1, 4);
            t.fuente = QFont(QStringLiteral("Courier New"), 7);
            pagina.items.push_back(t);
        }
        r->paginas.push_back(std::move(pagina));
    }
    return r;
}

class PreviewTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // The functions set by a test capture its local variables by reference, so leaving them
        // installed would let a later test call into dead ones.
        setPideRangoPaginas({});
        Preview::setImpresion({});
        delete preview;
    }

    // Turns null by itself when the preview deletes itself, as it does on Escape. The delete in
    // TearDown is then harmless, whichever way the test ended.
    QPointer<Preview> preview;
};

TEST_F(PreviewTest, PaginasTeclasYZoom)
{
    preview = new Preview(tresPaginas(), QStringLiteral("Pantalla: Empleados"));
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("Pantalla: Empleados"));
    EXPECT_EQ(preview->status(), QStringLiteral("Página 1 de 3"));
    EXPECT_FALSE(preview->showGrafica());
    // Ctrl+PageDown jumps from page 1 straight to the last.
    QTest::keyClick(preview.data(), Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(preview->paginaActual(), 3);
    QTest::keyClick(preview.data(), Qt::Key_Home);
    // Reaching page 2 with a single step also proves that Home went back to page 1.
    QTest::keyClick(preview.data(), Qt::Key_PageDown, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(preview->paginaActual(), 2);
    EXPECT_EQ(preview->status(), QStringLiteral("Página 2 de 3"));
    QTest::keyClick(preview.data(), Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(preview->paginaActual(), 1);
    // Already on the first page, so the key has no effect.
    QTest::keyClick(preview.data(), Qt::Key_PageUp);
    EXPECT_EQ(preview->paginaActual(), 1);
    QTest::keyClick(preview.data(), Qt::Key_End);
    EXPECT_EQ(preview->paginaActual(), 3);

    preview->zoom100();
    EXPECT_EQ(preview->zoom(), 100);
    // The page: the widget that paints itself whole.
    QWidget *hoja = nullptr;
    for (QWidget *w : preview->findChildren<QWidget *>()) {
        if (w->testAttribute(Qt::WA_OpaquePaintEvent))
            hoja = w;
    }
    ASSERT_NE(hoja, nullptr);
    QTest::mouseClick(hoja, Qt::LeftButton);
    EXPECT_EQ(preview->zoom(), 110);
    // Each click changes the zoom by 10. From 110, ten right clicks reach the floor of 10, and the
    // other ten must not go below it.
    for (int i = 0; i < 20; ++i)
        QTest::mouseClick(hoja, Qt::RightButton);
    EXPECT_EQ(preview->zoom(), 10);
    QTest::mouseClick(hoja, Qt::RightButton);
    EXPECT_EQ(preview->zoom(), 10);
    preview->zoomAncho();
    testing::capturaSiSePide(preview, QStringLiteral("preview_listado"));

    QTest::keyClick(preview.data(), Qt::Key_Escape);
    QApplication::processEvents();
    // A deferred delete is not sure to run in processEvents() here, so these events are sent
    // explicitly before the pointer is checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(preview.isNull());
}

TEST_F(PreviewTest, ImprimirPideElRangoYCancelarNoImprime)
{
    auto reporte = tresPaginas();
    // Beyond the three pages of the report, to see that the proposed range is brought back to page
    // 3.
    reporte->primeraPagina = 5;
    preview = new Preview(reporte, QStringLiteral("X"));
    std::vector<std::array<int, 3>> propuestos;
    int impresos = 0;
    Preview::setImpresion([&](const ReportePreparado &r) {
        ++impresos;
        EXPECT_EQ(r.primeraPagina, 2);
        EXPECT_EQ(r.ultimaPagina, 3);
        EXPECT_EQ(r.copias, 4);
        return true;
    });
    bool acepta = false;
    // The arguments are references: they arrive with the proposal and carry the chosen range back.
    // The first call returns false and stands for Cancel.
    setPideRangoPaginas([&](int &i, int &f, int &c) {
        propuestos.push_back({i, f, c});
        if (acepta) {
            i = 2;
            f = 3;
            c = 4;
        }
        return acepta;
    });
    preview->imprime();
    ASSERT_EQ(propuestos.size(), 1u);
    EXPECT_EQ(propuestos[0], (std::array<int, 3>{3, 3, 1}));
    EXPECT_EQ(impresos, 0);
    // Cancelling leaves the report as it was, even though the proposal was corrected to 3.
    EXPECT_EQ(reporte->primeraPagina, 5);
    // On the second try the range 2 to 3 with 4 copies has to reach the print function, where the
    // expectations above check it.
    acepta = true;
    preview->imprime();
    EXPECT_EQ(impresos, 1);
}

TEST(RangoPaginasTest, ValoresIniciales)
{
    RangoPaginas dialogo;
    EXPECT_EQ(dialogo.windowTitle(), QStringLiteral("Imprimir"));
    EXPECT_EQ(dialogo.inicial(), 1);
    EXPECT_EQ(dialogo.final_(), 9999);
    EXPECT_EQ(dialogo.copias(), 1);
    dialogo.setCopias(7);
    EXPECT_EQ(dialogo.copias(), 7);
    dialogo.show();
    testing::capturaSiSePide(&dialogo, QStringLiteral("rango_paginas"));
}

} // namespace
} // namespace cardo
