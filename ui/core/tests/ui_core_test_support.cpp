/*
 * Gives the tests of this library a common skin, a window with two focusable fields and a small
 * key-script language. The skin is applied once, before the first test. A script is read character
 * by character; each key is sent to whichever widget has the focus at that moment, and pending
 * events are processed before the next one, so focus changes take effect in the middle of a
 * script.
 */
#include "test_support/teclado.h"
#include "ui_core_test_support.h"
#include "ui/core/skin.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

namespace cardo {

// Every test of this library runs under the program's skin, as the client does.
class UiCoreSkinEnvironment final : public ::testing::Environment
{
public:
    void SetUp() override { applySkin(*qobject_cast<QApplication *>(QCoreApplication::instance())); }
};

// Registration happens during static initialisation, but SetUp waits until the tests are run, by
// which time the QApplication must exist. The test framework owns the object and deletes it.
static ::testing::Environment *const uiCoreSkinEnvironment =
    ::testing::AddGlobalTestEnvironment(new UiCoreSkinEnvironment);

// The window becomes the control's parent and deletes it on destruction, so the control must be
// created with new.
UiCoreVentanaPrueba::UiCoreVentanaPrueba(QWidget *control)
{
    m_ventana.setObjectName(QStringLiteral("VentanaPrueba"));
    auto *layout = new QVBoxLayout(&m_ventana);
    control->setParent(&m_ventana);
    layout->addWidget(control);
    m_siguiente = new QLineEdit(&m_ventana);
    m_siguiente->setObjectName(QStringLiteral("Siguiente"));
    layout->addWidget(m_siguiente);
    m_ventana.show();
    QApplication::setActiveWindow(&m_ventana);
    // Showing and activation are processed first, so that the focus request below acts on an
    // active window.
    uiCoreProcesaEventos();
    // The control starts without the focus, as on a form that has just opened on another field.
    m_siguiente->setFocus(Qt::OtherFocusReason);
    uiCoreProcesaEventos();
}

UiCoreVentanaPrueba::~UiCoreVentanaPrueba()
{
    // Moving the focus away lets the control handle its focus-out while it and the window are
    // still whole.
    m_siguiente->setFocus(Qt::OtherFocusReason);
    uiCoreProcesaEventos();
}

void UiCoreVentanaPrueba::enfoca(QWidget *widget)
{
    widget->setFocus(Qt::TabFocusReason);
    uiCoreProcesaEventos();
}

void uiCoreProcesaEventos()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

void uiCoreEscribe(QWidget *widget, const QString &texto)
{
    testing::escribeTexto(widget, texto);
}

static void uiCoreTecla(QWidget *widget, const QString &nombre)
{
    struct Tecla
    {
        const char *nombre;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
    };
    // Shift+Tab reaches widgets as Key_Backtab with the Shift modifier, so BackTab carries both.
    static const Tecla teclas[] = {
        {"Up", Qt::Key_Up, Qt::NoModifier},        {"Down", Qt::Key_Down, Qt::NoModifier},
        {"Left", Qt::Key_Left, Qt::NoModifier},    {"Right", Qt::Key_Right, Qt::NoModifier},
        {"Home", Qt::Key_Home, Qt::NoModifier},    {"End", Qt::Key_End, Qt::NoModifier},
        {"Tab", Qt::Key_Tab, Qt::NoModifier},      {"BackTab", Qt::Key_Backtab, Qt::ShiftModifier},
        {"Bs", Qt::Key_Backspace, Qt::NoModifier}, {"Del", Qt::Key_Delete, Qt::NoModifier},
        {"Enter", Qt::Key_Return, Qt::NoModifier}, {"ShiftEnter", Qt::Key_Return, Qt::ShiftModifier},
        {"Esc", Qt::Key_Escape, Qt::NoModifier},   {"CtrlF", Qt::Key_F, Qt::ControlModifier},
        {"CtrlC", Qt::Key_C, Qt::ControlModifier}, {"CtrlX", Qt::Key_X, Qt::ControlModifier},
        {"CtrlV", Qt::Key_V, Qt::ControlModifier},
    };
    for (const Tecla &t : teclas) {
        if (nombre == QLatin1String(t.nombre)) {
            // The focus is looked up for each key: after {Tab}, the next key goes to the newly
            // focused widget. The given widget is used only when nothing has the focus.
            QWidget *destino = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : widget;
            QTest::keyClick(destino, t.key, t.mods);
            return;
        }
    }
    // A misspelt name stops the test instead of being skipped silently.
    throw std::invalid_argument("unknown key name in a test script");
}

void uiCoreTeclea(QWidget *widget, const QString &guion)
{
    for (qsizetype i = 0; i < guion.size(); ++i) {
        const QChar c = guion.at(i);
        if (c == QLatin1Char('{')) {
            // In "a{Enter}b" the brace is at 1 and its end at 7, so mid(2, 5) gives "Enter"; i
            // moves to 7 and the loop goes on with "b" at 8. A literal opening brace therefore
            // cannot be typed.
            const qsizetype fin = guion.indexOf(QLatin1Char('}'), i);
            if (fin < 0) {
                throw std::invalid_argument("unclosed key name in a test script");
            }
            uiCoreTecla(widget, guion.mid(i + 1, fin - i - 1));
            i = fin;
        } else if (c.unicode() < 128) {
            QWidget *destino = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : widget;
            QTest::keyClick(destino, char(c.unicode()));
        } else {
            uiCoreEscribe(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : widget,
                          QString(c));
        }
        uiCoreProcesaEventos();
    }
}

} // namespace cardo
