#include "ui/core/v_system_working.h"

#include <QApplication>
#include <QLabel>

#include <gtest/gtest.h>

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

} // namespace cardo
