/*
 * Drives the welcome presentation: its slides and arrows with synthetic mouse events, then the
 * check box that stops it from being shown again. The second test goes through the real entry
 * point, muestraBienvenida, with a scripted answer, and reads the stored value back from the
 * registry.
 */
#include "session/widgets/v_bienvenida.h"

#include "session/vela_client_registry.h"
#include "session_widgets_test_support.h"
#include "ui/core/modal_script.h"

#include <QCheckBox>
#include <QEnterEvent>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace cardo {

TEST(VBienvenida, slidesMoveWithTheArrowsShownUnderTheCursor)
{
    VBienvenida dlg;
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Bienvenido a Sistema CARDO"));
    EXPECT_EQ(sesDlgHijo<QLabel>(dlg, "cxlblIndicaciones")->text(),
              QString::fromUtf8("Posicione el cursor sobre la imagen para navegar en la presentación"));
    EXPECT_EQ(sesDlgHijo<QCheckBox>(dlg, "NoMostrarPresentacion_DevEx")->text(),
              QString::fromUtf8("No volver a mostrar la presentación"));
    SliderBienvenida *slider = dlg.slider();
    EXPECT_EQ(slider->cuenta(), 4);
    EXPECT_EQ(slider->actual(), 0);
    dlg.show();
    sesDlgProcesa();
    EXPECT_FALSE(slider->botonAnterior()->isVisible());
    EXPECT_FALSE(slider->botonSiguiente()->isVisible());

    // Sent straight to the slider, so the test does not depend on where the real cursor is.
    QEnterEvent entra(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
    QApplication::sendEvent(slider, &entra);
    EXPECT_FALSE(slider->botonAnterior()->isVisible());
    EXPECT_TRUE(slider->botonSiguiente()->isVisible());
    // Three clicks go from slide 0 to slide 3, the last of four.
    for (int i = 1; i < 4; ++i) {
        slider->botonSiguiente()->click();
        EXPECT_EQ(slider->actual(), i);
    }
    EXPECT_FALSE(slider->botonSiguiente()->isVisible());
    EXPECT_TRUE(slider->botonAnterior()->isVisible());
    // Called directly because the button is hidden by now: moving past the end stays on slide 3
    // and does not wrap to 0.
    slider->siguiente();
    EXPECT_EQ(slider->actual(), 3);
    slider->botonAnterior()->click();
    EXPECT_EQ(slider->actual(), 2);

    QEvent sale(QEvent::Leave);
    QApplication::sendEvent(slider, &sale);
    EXPECT_FALSE(slider->botonAnterior()->isVisible());
    EXPECT_FALSE(slider->botonSiguiente()->isVisible());
    dlg.hide();
}

TEST(VBienvenida, tickingTheBoxRemembersTheVersion)
{
    // leido is expected twice: from the live registry and from a second one that reads the
    // settings afresh.
    const struct
    {
        bool escribible;
        bool marca;
        const char *leido;
    } casos[] = {
        {true, true, "2020.0"},
        {true, false, "0"},
        {false, true, "2020.0"}, // nothing stored: an unwritable user store reads as seen
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << c.escribible << c.marca);
        // A new registry and folder for each case, so a tick stored by one case cannot reach the
        // next.
        SesDlgRegistro registro(c.escribible);
        ModalScript script;
        script.answer([&c](QDialog &form) {
            sesDlgActiva(form);
            if (c.marca) {
                sesDlgHijo<QCheckBox>(form, "NoMostrarPresentacion_DevEx")->click();
            }
            // Esc closes the presentation.
            sesDlgTecla(&form, Qt::Key_Escape);
        });
        // Blocks until the dialog closes, so the answer has to be queued before this call.
        muestraBienvenida();
        EXPECT_EQ(script.pendingAnswers(), 0);
        EXPECT_EQ(registro.registro().vsPresentacion(), QString::fromLatin1(c.leido));
        // What a new settings object reads from the file.
        VelaClientRegistry otro;
        // Built while registro is alive, since its destructor resets the configuration folder.
        EXPECT_EQ(otro.vsPresentacion(), QString::fromLatin1(c.leido));
    }
}

} // namespace cardo
