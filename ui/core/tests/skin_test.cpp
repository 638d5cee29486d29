/*
 * Checks that the sheet loads, contains two expected fragments and reaches the application; the
 * dereferenced cast needs the running instance to be a QApplication.
 */
#include "ui/core/skin.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace cardo {

TEST(Skin, isOneStyleSheetOnTheWholeApplication)
{
    const QString hoja = skinStyleSheet();
    ASSERT_FALSE(hoja.isEmpty());
    EXPECT_TRUE(hoja.contains(QStringLiteral("#5B3A8C")));
    EXPECT_TRUE(hoja.contains(QStringLiteral("QFrame#PanelBotones")));
    applySkin(*qobject_cast<QApplication *>(QCoreApplication::instance()));
    EXPECT_EQ(qApp->styleSheet(), hoja);
}

} // namespace cardo
