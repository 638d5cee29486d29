#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

// Defined with the message boxes; absent from a program that has none to show.
extern "C" void cardoCajasSinGuion(void (*informe)(const char *texto)) __attribute__((weak));

// A box that no DialogScript answers would wait for a user that never comes: the test fails at
// once, naming the box, and the box answers as if closed by its title bar.
static void testMainCajaSinGuion(const char *texto)
{
    ADD_FAILURE() << "A message box with no scripted answer was shown: " << texto;
}

// Every test executable runs inside one offscreen QApplication, so widget tests and tests of
// plain classes share the same start-up and no test ever needs a display.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    if (cardoCajasSinGuion != nullptr) {
        cardoCajasSinGuion(&testMainCajaSinGuion);
    }
    return RUN_ALL_TESTS();
}
