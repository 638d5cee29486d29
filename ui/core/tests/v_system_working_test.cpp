#include "ui/core/v_system_working.h"

#include "ui/core/cursor_espera.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>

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

// The hourglass shows from the outermost wait to its end, nested waits and an exception
// included, and the cursor the program had before comes back.
TEST(VSystemWorking, theOutermostHourglassShowsUntilItEnds)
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
    EXPECT_EQ(forma(), -1);
    // Under another cursor of the program's, a wait shows the hourglass and gives that one back.
    QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
    {
        const CursorEspera espera;
        EXPECT_EQ(forma(), int(Qt::WaitCursor));
    }
    EXPECT_EQ(forma(), int(Qt::ArrowCursor));
    QGuiApplication::restoreOverrideCursor();
    EXPECT_EQ(forma(), -1);
}

} // namespace cardo
