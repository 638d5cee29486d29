#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

// Every test executable runs inside one offscreen QApplication, so widget tests and tests of
// plain classes share the same start-up and no test ever needs a display.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
