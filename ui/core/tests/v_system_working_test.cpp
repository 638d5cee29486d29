#include "ui/core/v_system_working.h"

#include "ui/core/cursor_espera.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QMetaObject>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <stdexcept>

namespace cardo {

static int uiCoreVentanasOcupado()
{
    int n = 0;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        n += qobject_cast<VSystemWorking *>(w) != nullptr ? 1 : 0;
    }
    return n;
}

TEST(VSystemWorking, atMostOneBusyWindowShowsTheLastMessage)
{
    cierraSystemWorking();
    EXPECT_EQ(systemWorkingActual(), nullptr);
    cierraSystemWorking();

    muestraSystemWorking(QStringLiteral("Conectando Empresa..."));
    muestraSystemWorking(QStringLiteral("Calculando Nómina de la Empresa Demostración..."));
    EXPECT_EQ(uiCoreVentanasOcupado(), 1);
    VSystemWorking *ventana = systemWorkingActual();
    ASSERT_NE(ventana, nullptr);
    EXPECT_TRUE(ventana->isVisible());
    EXPECT_EQ(ventana->mensaje(), QStringLiteral("Calculando Nómina de la Empresa Demostración..."));
    const auto *etiqueta = ventana->findChild<QLabel *>(QStringLiteral("PanelMensaje"));
    ASSERT_NE(etiqueta, nullptr);
    EXPECT_GE(ventana->width(), etiqueta->fontMetrics().horizontalAdvance(ventana->mensaje()) + 17);
    EXPECT_TRUE(ventana->windowFlags() & Qt::FramelessWindowHint);

    cierraSystemWorking();
    EXPECT_EQ(systemWorkingActual(), nullptr);
    EXPECT_EQ(uiCoreVentanasOcupado(), 0);
}

TEST(VSystemWorking, startsWithTheCompanyMessage)
{
    VSystemWorking ventana;
    EXPECT_EQ(ventana.mensaje(), QStringLiteral("Conectando Empresa..."));
}

// The hourglass shows from the outermost wait to the program's return to its event loop, nested
// waits and an exception included; a wait that begins before then keeps it; the cursor the program
// had before comes back, and a cursor set by the program meanwhile stays.
TEST(VSystemWorking, theOutermostHourglassShowsUntilTheEventLoop)
{
    const auto forma = [] {
        const QCursor *c = QGuiApplication::overrideCursor();
        return c == nullptr ? -1 : int(c->shape());
    };
    ASSERT_EQ(forma(), -1);
    {
        const CursorEspera fuera;
        EXPECT_EQ(forma(), int(Qt::WaitCursor));
        try {
            const CursorEspera dentro;
            const CursorEspera masDentro;
            EXPECT_EQ(forma(), int(Qt::WaitCursor));
            throw std::runtime_error("falla");
        } catch (const std::runtime_error &) {
        }
        EXPECT_EQ(forma(), int(Qt::WaitCursor));
    }
    EXPECT_EQ(forma(), int(Qt::WaitCursor)) << "until the event loop";
    {
        const CursorEspera siguiente;
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(forma(), -1);
    QCoreApplication::processEvents();
    EXPECT_EQ(forma(), -1) << "taken back once";
    // A cursor set by the program after a wait ended stays when the hourglass goes.
    {
        const CursorEspera espera;
    }
    QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
    QCoreApplication::processEvents();
    EXPECT_EQ(forma(), int(Qt::ArrowCursor));
    QGuiApplication::restoreOverrideCursor();
    EXPECT_EQ(forma(), -1);
    // The data modules' callback: pairs nested as the calls are, and an off without its on.
    cursorEsperaModulos(true);
    cursorEsperaModulos(true);
    EXPECT_EQ(forma(), int(Qt::WaitCursor));
    cursorEsperaModulos(false);
    cursorEsperaModulos(false);
    cursorEsperaModulos(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(forma(), -1);
    // Under another cursor of the program's, a wait shows the hourglass and gives that one back
    // at once.
    QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
    {
        const CursorEspera espera;
        EXPECT_EQ(forma(), int(Qt::WaitCursor));
    }
    EXPECT_EQ(forma(), int(Qt::ArrowCursor));
    QGuiApplication::restoreOverrideCursor();
    EXPECT_EQ(forma(), -1);
}

// Counts a widget's paints.
class UiCoreCuentaPinturas final : public QWidget
{
public:
    int pinturas = 0;

protected:
    void paintEvent(QPaintEvent *) override { ++pinturas; }
};

// A wait drawn at once paints what waits to be painted, under the hourglass, and runs nothing
// else of the event loop (a timer due, a call queued): they run when the program is back in it.
TEST(VSystemWorking, aWaitDrawnAtOncePaintsAndRunsNothingElse)
{
    UiCoreCuentaPinturas ventana;
    ventana.resize(120, 60);
    ventana.show();
    for (int vuelta = 0; ventana.pinturas == 0 && vuelta < 200; ++vuelta) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    ASSERT_GT(ventana.pinturas, 0);
    const int antes = ventana.pinturas;
    bool corrio = false;
    QTimer::singleShot(0, &ventana, [&corrio] { corrio = true; });
    QMetaObject::invokeMethod(
        &ventana, [&corrio] { corrio = true; }, Qt::QueuedConnection);
    ventana.update();
    {
        const CursorEspera espera(CursorEspera::Dibujo::Ahora);
        EXPECT_GT(ventana.pinturas, antes);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        EXPECT_FALSE(corrio);
    }
    QCoreApplication::processEvents();
    EXPECT_TRUE(corrio);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace cardo
