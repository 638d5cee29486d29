/*
 * Checks the window that suspends an idle session and asks for the password again: its warning,
 * the count of tries, the result of each way out and the place of its buttons. The fixture builds
 * a Sesion whose callables read m_clave and m_permitidos when they are called, so a test can
 * change those members before it runs the window. Passwords are typed by the closure teclea
 * returns, which runs inside ejecutaModal, and the beeps of wrong tries reach a counter through a
 * handler installed for the length of a test.
 */
#include "session/widgets/v_user_suspend.h"

#include "foundation/os_utils.h"
#include "session_widgets_test_support.h"
#include "ui/core/modal_script.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace cardo {

// Kept outside the fixture because the handler is a free function, with no object to hold a count.
static int s_suspendBeeps = 0;
static void suspendCuentaBeep()
{
    ++s_suspendBeeps;
}

class VUserSuspendTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        s_suspendBeeps = 0;
        instalaManejadorAviso(&suspendCuentaBeep);
    }
    // Takes the handler out so that tests run later in the same process do not add to this
    // counter.
    void TearDown() override { instalaManejadorAviso(nullptr); }

    // The closures hold this, so a window built from the result must not outlive the fixture. The
    // default caption makes the window offer the button for another user; a blank one hides it.
    VUserSuspend::Sesion sesion(const char *captionLogoff = "&Otro Supervisor")
    {
        VUserSuspend::Sesion s;
        s.captionLogoff = QString::fromUtf8(captionLogoff);
        s.nombreCorto = [] { return QString::fromUtf8("JOSÉ"); };
        s.passwordUsuario = [this] { return m_clave; };
        s.passwordIntentos = [this] { return m_permitidos; };
        return s;
    }

    // Types each password and presses Continuar while the window is open.
    static ModalScript::Action teclea(QStringList claves)
    {
        return [claves](QDialog &form) {
            sesDlgActiva(form);
            for (const QString &clave : claves) {
                // The window closes on the right password or on the last allowed try. Any entries
                // left are dropped, which lets a test queue more than it needs and see where the
                // window stops.
                if (!form.isVisible()) {
                    break;
                }
                auto *password = sesDlgHijo<QLineEdit>(form, "PassWord");
                EXPECT_TRUE(password->hasFocus());
                // From the second round on, this shows that a wrong try emptied the field;
                // otherwise the next password would be added to the old one.
                EXPECT_TRUE(password->text().isEmpty());
                sesDlgEscribe(password, clave);
                sesDlgTecla(password, Qt::Key_Return);
            }
        };
    }

    QString m_clave = QString::fromUtf8("contraseña");
    // Zero or a negative number gives three tries, as the table in allowedTriesEndWithNo shows.
    int m_permitidos = 0;
};

TEST_F(VUserSuspendTest, tellsWhyAndReturnsYesForThePassword)
{
    VUserSuspend dlg(sesion());
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Sistema Suspendido"));
    dlg.setSegundos(900);
    ModalScript script;
    script.answer([](QDialog &form) {
        sesDlgActiva(form);
        EXPECT_EQ(sesDlgHijo<QTextEdit>(form, "Advertencia")->toPlainText(),
                  QString::fromUtf8("JOSÉ, Por su Seguridad,\ncomo Pasaron 900 Segundos sin uso,\n"
                                    "el Sistema ha sido Suspendido."));
        EXPECT_TRUE(sesDlgHijo<QTextEdit>(form, "Advertencia")->isReadOnly());
        EXPECT_EQ(sesDlgHijo<QLabel>(form, "LblClave")->text(),
                  QStringLiteral("Favor de Volver a Teclear Su Clave"));
        EXPECT_EQ(sesDlgHijo<QLineEdit>(form, "PassWord")->maxLength(), 14);
        EXPECT_EQ(sesDlgHijo<QLineEdit>(form, "PassWord")->echoMode(), QLineEdit::Password);
        EXPECT_EQ(sesDlgHijo<QPushButton>(form, "ContinuarBtn_DevEx")->text(),
                  QStringLiteral("    &Continuar"));
        EXPECT_TRUE(sesDlgHijo<QPushButton>(form, "ContinuarBtn_DevEx")->isDefault());
        EXPECT_EQ(sesDlgHijo<QPushButton>(form, "SalirBtn_DevEx")->text(),
                  QStringLiteral("&Salir de Programa"));
        EXPECT_TRUE(sesDlgHijo<QPushButton>(form, "OtroBtn_DevEx")->isVisible());
        teclea({QStringLiteral("mala"), QString::fromUtf8("contraseña")})(form);
    });
    EXPECT_EQ(ejecutaModal(dlg), mrYes);
    // The right password counts as a try too: "mala" and then the password make 2, while only the
    // wrong one beeps.
    EXPECT_EQ(dlg.intentos(), 2);
    EXPECT_EQ(s_suspendBeeps, 1);
}

TEST_F(VUserSuspendTest, allowedTriesEndWithNo)
{
    const struct
    {
        int permitidos;
        int fallas;
    } casos[] = {{0, 3}, {-1, 3}, {1, 1}, {5, 5}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.permitidos);
        // SetUp runs once for the whole test, not for each row, so the count is cleared here.
        s_suspendBeeps = 0;
        m_permitidos = c.permitidos;
        VUserSuspend dlg(sesion());
        QStringList claves;
        // Two entries more than the window should accept: with 0 allowed, five are queued and it
        // has to close at the third.
        for (int i = 0; i < c.fallas + 2; ++i) {
            // The right password in capitals must fail, so the comparison has to tell upper from
            // lower case.
            claves.append(QStringLiteral("Contraseña").toUpper());
        }
        ModalScript script;
        script.answer(teclea(claves));
        EXPECT_EQ(ejecutaModal(dlg), mrNo);
        EXPECT_EQ(dlg.intentos(), c.fallas);
        EXPECT_EQ(s_suspendBeeps, c.fallas);
    }
}

TEST_F(VUserSuspendTest, buttonsAndTheTitleBarGiveTheirResults)
{
    // The row with an empty name closes the window itself instead of pressing a button, and that
    // gives mrCancel.
    const struct
    {
        const char *boton;
        ModalResult resultado;
    } casos[] = {{"OtroBtn_DevEx", mrNo}, {"SalirBtn_DevEx", mrAbort}, {"", mrCancel}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.boton);
        VUserSuspend dlg(sesion());
        ModalScript script;
        script.answer([&c](QDialog &form) {
            sesDlgActiva(form);
            // Esc does not leave the suspension.
            sesDlgTecla(&form, Qt::Key_Escape);
            EXPECT_TRUE(form.isVisible());
            if (*c.boton == '\0') {
                form.close();
            } else {
                sesDlgHijo<QPushButton>(form, c.boton)->click();
            }
        });
        EXPECT_EQ(ejecutaModal(dlg), c.resultado);
    }
}

TEST_F(VUserSuspendTest, blankLogoffCaptionHidesTheOtherUser)
{
    VUserSuspend dlg(sesion("  "));
    auto *continuar = sesDlgHijo<QPushButton>(dlg, "ContinuarBtn_DevEx");
    auto *salir = sesDlgHijo<QPushButton>(dlg, "SalirBtn_DevEx");
    // isHidden reads the button's own flag, so it works on a window that is never shown; isVisible
    // would be false for all three buttons.
    EXPECT_TRUE(sesDlgHijo<QPushButton>(dlg, "OtroBtn_DevEx")->isHidden());
    EXPECT_EQ(continuar->x(), 43);
    EXPECT_EQ(salir->x(), 200);
    // right() is x plus width minus 1, so being less than the next x means that the buttons do not
    // overlap.
    EXPECT_LT(continuar->geometry().right(), salir->x());
    EXPECT_LE(salir->geometry().right(), dlg.width());

    VUserSuspend tres(sesion("Cambiar de Usuario"));
    auto *otro = sesDlgHijo<QPushButton>(tres, "OtroBtn_DevEx");
    EXPECT_FALSE(otro->isHidden());
    EXPECT_EQ(otro->text(), QStringLiteral("Cambiar de Usuario"));
    EXPECT_LT(sesDlgHijo<QPushButton>(tres, "ContinuarBtn_DevEx")->geometry().right(), otro->x());
    EXPECT_LT(otro->geometry().right(), sesDlgHijo<QPushButton>(tres, "SalirBtn_DevEx")->x());
}

TEST_F(VUserSuspendTest, everyShowingStartsAfresh)
{
    m_permitidos = 2;
    VUserSuspend dlg(sesion());
    ModalScript script;
    dlg.setSegundos(60);
    // One password for two allowed tries: the script ends with the window still open, and
    // ejecutaModal answers that with an exception.
    script.answer(teclea({QStringLiteral("mala")}));
    EXPECT_THROW(ejecutaModal(dlg), std::logic_error); // left open after one wrong try
    EXPECT_EQ(dlg.intentos(), 1);
    dlg.setSegundos(120);
    script.answer([](QDialog &form) {
        EXPECT_TRUE(sesDlgHijo<QTextEdit>(form, "Advertencia")
                        ->toPlainText()
                        .contains(QStringLiteral("120 Segundos")));
        teclea({QStringLiteral("mala"), QStringLiteral("mala")})(form);
    });
    // Two tries again, not one: the count started over.
    EXPECT_EQ(ejecutaModal(dlg), mrNo);
    EXPECT_EQ(dlg.intentos(), 2);
}

// An empty entry equals the empty stored password, yet it must count as a wrong try. Three of them
// use up the tries that m_permitidos 0 allows.
TEST_F(VUserSuspendTest, anEmptyPasswordNeverConfirms)
{
    m_clave.clear();
    VUserSuspend dlg(sesion());
    ModalScript script;
    script.answer(teclea({QString(), QString(), QString()}));
    EXPECT_EQ(ejecutaModal(dlg), mrNo);
}

} // namespace cardo
