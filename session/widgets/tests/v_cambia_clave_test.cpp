#include "session/widgets/v_cambia_clave.h"

#include "foundation/error.h"
#include "foundation/os_utils.h"
#include "foundation/widgets/dialog_script.h"
#include "session_widgets_test_support.h"
#include "ui/core/modal_script.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace cardo {

// Kept outside the fixture because the handler installed is a plain function and cannot carry a
// pointer to the test. SetUp sets it back to zero for each test.
static int s_cambiaClaveBeeps = 0;
static void cambiaClaveCuentaBeep()
{
    ++s_cambiaClaveBeeps;
}

// The session's change of password with the usual rules: at least 8 characters, 2 letters and
// 1 digit; it remembers what was put in force.
class VCambiaClaveTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        s_cambiaClaveBeeps = 0;
        instalaManejadorAviso(&cambiaClaveCuentaBeep);
    }
    void TearDown() override { instalaManejadorAviso(nullptr); }

    // The rules run in a fixed order: length, letters, digits, and the current password last. A
    // wrong current password is thus reported only when the new one is acceptable. The callback
    // holds this, so the dialog must not outlive the fixture.
    VCambiaClave::ActualizaClaveUsuario actualiza()
    {
        return [this](const QString &actual, const QString &nueva) {
            // Counted before any rule can throw, so refused attempts count too.
            ++m_llamadas;
            if (nueva.size() < 8) {
                throw Error(QStringLiteral("Clave De Acceso Debe Tener Por Lo Menos 8 Caracteres"));
            }
            int letras = 0;
            int digitos = 0;
            for (QChar c : nueva) {
                // Each comparison adds 0 or 1. Only the ASCII ranges count, so "ñññññ1234" has
                // nine characters, four digits and no letters.
                digitos += c >= QLatin1Char('0') && c <= QLatin1Char('9');
                letras += (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                          (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
            }
            if (letras < 2) {
                throw Error(QString::fromUtf8("Clave De Acceso Debe Incluir Por Lo Menos 2 Letras"));
            }
            if (digitos < 1) {
                throw Error(QString::fromUtf8("Clave De Acceso Debe Incluir Por Lo Menos 1 Dígitos"));
            }
            if (actual != m_vigente) {
                throw Error(QStringLiteral("Clave Actual Incorrecta"));
            }
            m_vigente = nueva;
        };
    }

    // Clears each field and types into it with key events, as a user would, so it can be used
    // again on fields that already have text. The form must be active for the focus to follow.
    static void llena(QDialog &form, const QString &actual, const QString &nueva, const QString &confirmacion)
    {
        const std::pair<const char *, QString> campos[] = {
            {"OPassWord", actual}, {"NPassWord", nueva}, {"NPassWord2", confirmacion}};
        for (const auto &[nombre, texto] : campos) {
            auto *edit = sesDlgHijo<QLineEdit>(form, nombre);
            edit->clear();
            edit->setFocus();
            sesDlgEscribe(edit, texto);
        }
    }

    QString m_vigente = QStringLiteral("anterior1");
    int m_llamadas = 0;
};

TEST_F(VCambiaClaveTest, showsThreeMaskedFieldsOfFourteen)
{
    VCambiaClave dlg(actualiza());
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Nueva Clave de Usuario"));
    EXPECT_EQ(dlg.property("helpCtx").toInt(), 80838);
    const struct
    {
        const char *nombre;
        const char *hint;
        const char *etiqueta;
    } campos[] = {
        {"OPassWord", "Clave Actual del Usuario", "Clave &Actual:"},
        {"NPassWord", "Clave Nueva A Usar", "&Nueva Clave:"},
        {"NPassWord2", "Confirmación de la Clave Nueva", "&Confirmación:"},
    };
    for (const auto &c : campos) {
        SCOPED_TRACE(c.nombre);
        auto *edit = sesDlgHijo<QLineEdit>(dlg, c.nombre);
        EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
        edit->setText(QStringLiteral("abc"));
        EXPECT_EQ(edit->displayText(), QStringLiteral("***"));
        edit->clear();
        EXPECT_EQ(edit->maxLength(), 14);
        EXPECT_EQ(edit->toolTip(), QString::fromUtf8(c.hint));
        // A label counts only if the field is its buddy, which is what makes the mnemonic, such as
        // Alt+A for "Clave &Actual:", lead to that field.
        bool etiquetada = false;
        for (const QLabel *l : dlg.findChildren<QLabel *>()) {
            etiquetada |= l->buddy() == edit && l->text() == QString::fromUtf8(c.etiqueta);
        }
        EXPECT_TRUE(etiquetada);
    }
    ModalScript script;
    script.answer([](QDialog &form) {
        sesDlgActiva(form);
        EXPECT_TRUE(sesDlgHijo<QLineEdit>(form, "OPassWord")->hasFocus());
        // Eighteen characters are typed at the focused field and the first fourteen stay.
        sesDlgEscribe(nullptr, QStringLiteral("123456789012345678"));
        EXPECT_EQ(sesDlgHijo<QLineEdit>(form, "OPassWord")->text(), QStringLiteral("12345678901234"));
        // Return moves to the next field here instead of accepting, even with that field empty.
        sesDlgTecla(nullptr, Qt::Key_Return);
        EXPECT_TRUE(sesDlgHijo<QLineEdit>(form, "NPassWord")->hasFocus());
        sesDlgTecla(nullptr, Qt::Key_Return);
        EXPECT_TRUE(sesDlgHijo<QLineEdit>(form, "NPassWord2")->hasFocus());
        sesDlgTecla(nullptr, Qt::Key_Escape);
    });
    EXPECT_EQ(ejecutaModal(dlg), mrCancel);
    EXPECT_EQ(m_llamadas, 0);
}

TEST_F(VCambiaClaveTest, emptyFieldsAreAskedForInOrder)
{
    VCambiaClave dlg(actualiza());
    DialogScript cajas;
    ModalScript script;
    script.answer([](QDialog &form) {
        sesDlgActiva(form);
        auto *ok = sesDlgHijo<QPushButton>(form, "OK");
        auto *actual = sesDlgHijo<QLineEdit>(form, "OPassWord");
        auto *nueva = sesDlgHijo<QLineEdit>(form, "NPassWord");
        auto *confirmacion = sesDlgHijo<QLineEdit>(form, "NPassWord2");
        // Focus starts on the last field, so finding it on the first after OK proves that the
        // dialog moved it.
        confirmacion->setFocus();
        ok->click();
        EXPECT_TRUE(actual->hasFocus());
        sesDlgEscribe(actual, QStringLiteral("x"));
        ok->click();
        EXPECT_TRUE(nueva->hasFocus());
        sesDlgEscribe(nueva, QStringLiteral("y"));
        ok->click();
        EXPECT_TRUE(confirmacion->hasFocus());
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(actual->text(), QStringLiteral("x"));
        sesDlgHijo<QPushButton>(form, "Cancelar")->click();
    });
    EXPECT_EQ(ejecutaModal(dlg), mrCancel);
    // One beep for each of the three presses of OK, and no message box.
    EXPECT_EQ(s_cambiaClaveBeeps, 3);
    EXPECT_TRUE(cajas.shown().empty());
    EXPECT_EQ(m_llamadas, 0);
}

TEST_F(VCambiaClaveTest, refusalsClearTheFieldsAndKeepTheDialogOpen)
{
    // llamado tells who refuses: false when the dialog finds the two new passwords different, true
    // when the callback throws. The comparison is exact, so a change of case or a trailing space
    // is enough to differ. The remaining rows break one rule each, in the order the callback
    // checks them.
    const struct
    {
        const char *actual;
        const char *nueva;
        const char *confirmacion;
        bool llamado;
        const char *mensaje;
    } casos[] = {
        {"anterior1", "Nueva2024", "nueva2024", false,
         "La Nueva Clave y su Confirmación Son Diferentes\r\nPor Favor Teclee Clave de Nuevo"},
        {"anterior1", "Nueva2024", "Nueva2024 ", false,
         "La Nueva Clave y su Confirmación Son Diferentes\r\nPor Favor Teclee Clave de Nuevo"},
        {"anterior1", "ab1", "ab1", true, "Clave De Acceso Debe Tener Por Lo Menos 8 Caracteres"},
        {"anterior1", "ñññññ1234", "ñññññ1234", true, "Clave De Acceso Debe Incluir Por Lo Menos 2 Letras"},
        {"anterior1", "solamente", "solamente", true, "Clave De Acceso Debe Incluir Por Lo Menos 1 Dígitos"},
        {"equivocada", "Nueva2024", "Nueva2024", true, "Clave Actual Incorrecta"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nueva);
        m_llamadas = 0;
        VCambiaClave dlg(actualiza());
        DialogScript cajas;
        // One answer for the one box expected; it must be queued before the modal loop starts,
        // since the box opens inside it.
        cajas.answer(mrOk);
        ModalScript script;
        script.answer([&c](QDialog &form) {
            sesDlgActiva(form);
            llena(form, QString::fromUtf8(c.actual), QString::fromUtf8(c.nueva),
                  QString::fromUtf8(c.confirmacion));
            sesDlgHijo<QPushButton>(form, "OK")->click();
            EXPECT_TRUE(form.isVisible());
            // All three fields are emptied, the current password included, and the focus goes back
            // to the first.
            for (const char *nombre : {"OPassWord", "NPassWord", "NPassWord2"}) {
                EXPECT_TRUE(sesDlgHijo<QLineEdit>(form, nombre)->text().isEmpty()) << nombre;
            }
            EXPECT_TRUE(sesDlgHijo<QLineEdit>(form, "OPassWord")->hasFocus());
            sesDlgHijo<QPushButton>(form, "Cancelar")->click();
        });
        EXPECT_EQ(ejecutaModal(dlg), mrCancel);
        EXPECT_EQ(m_llamadas, c.llamado ? 1 : 0);
        ASSERT_EQ(cajas.shown().size(), 1u);
        EXPECT_EQ(cajas.shown()[0].tipo, MsgDlgType::mtError);
        EXPECT_EQ(cajas.shown()[0].titulo, QStringLiteral("Error"));
        EXPECT_EQ(cajas.shown()[0].mensaje, QString::fromUtf8(c.mensaje));
        // A refusal leaves the password in force as it was, so the next case can start from it
        // without a reset.
        EXPECT_EQ(m_vigente, QStringLiteral("anterior1"));
    }
}

// Both attempts happen in the same modal run. "corta1" has six characters and is refused for its
// length; "Año2024ok" has nine, with four ASCII letters and four digits, and passes.
TEST_F(VCambiaClaveTest, aRefusedChangeCanBeRetriedAndThenCloses)
{
    VCambiaClave dlg(actualiza());
    DialogScript cajas;
    cajas.answer(mrOk);
    ModalScript script;
    script.answer([](QDialog &form) {
        sesDlgActiva(form);
        llena(form, QStringLiteral("anterior1"), QStringLiteral("corta1"), QStringLiteral("corta1"));
        sesDlgHijo<QPushButton>(form, "OK")->click();
        EXPECT_TRUE(form.isVisible());
        llena(form, QStringLiteral("anterior1"), QString::fromUtf8("Año2024ok"),
              QString::fromUtf8("Año2024ok"));
        sesDlgHijo<QPushButton>(form, "OK")->click();
    });
    EXPECT_EQ(ejecutaModal(dlg), mrOk);
    // Both attempts reached the callback, but only the refused one raised a box: success closes
    // the dialog without a message.
    EXPECT_EQ(m_llamadas, 2);
    EXPECT_EQ(m_vigente, QString::fromUtf8("Año2024ok"));
    EXPECT_EQ(cajas.shown().size(), 1u);
}

} // namespace cardo
