/*
 * Tests the link dialog in its use for password recovery: the address pattern, the window it
 * builds, the request sent on OK and the shared instance behind dialogoRecuperaClave. A
 * VDialogoLink holds the settings, and its window is made from them by creaVentana or run by
 * execute. On OK it checks the user and the address, calls the function given to send the
 * temporary password, and reports the outcome in a message box. ModalScript plays the user in the
 * window and DialogScript answers that box.
 */
#include "session/widgets/v_dialogo_link.h"

#include "foundation/widgets/dialog_script.h"
#include "session_widgets_test_support.h"
#include "ui/core/modal_script.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace cardo {

TEST(VDialogoLink, emailPatternTakesTheDotsLiterally)
{
    // The accepted endings have two to four letters ("mx", "com", "info"), while "c" and "comex"
    // fall outside. "empresaxcom" would pass if the dot stood for any character. The trailing line
    // feed is there because a "$" in a regular expression can match just before one.
    const struct
    {
        const char *correo;
        bool valido;
    } casos[] = {
        {"juan@empresa.com", true},
        {"juan.perez@mail.empresa.mx", true},
        {"j_p-2@em-presa.info", true},
        {"juan@empresa", false}, // no final part: the dots are not "any character"
        {"juan@empresaxcom", false},
        {"juanxperez@empresa", false},
        {"Juan@empresa.com", false}, // case-sensitive
        {"juan@Empresa.com", false},
        {"juan@empresa.c", false},
        {"juan@empresa.comex", false}, // at most four letters at the end
        {"juan@empresa.mx1", false},
        {"juan@@empresa.com", false},
        {"juan@.com", false},
        {"juan@empresa..com", false},
        {".juan@empresa.com", false},
        {"ju an@empresa.com", false},
        {"juan@empresa.com ", false},
        {"juan@empresa.com\n", false},
        {"josé@empresa.com", false},
        {"", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.correo);
        EXPECT_EQ(VDialogoLink::esCorreoValido(QString::fromUtf8(c.correo)), c.valido);
    }
}

TEST(VDialogoLink, formShowsTheRecoveryTexts)
{
    VDialogoLink link;
    // The settings come before creaVentana, which builds the window from them.
    link.setMensajeLink(QStringLiteral("JPEREZ"));
    link.setTipo(4);
    const std::unique_ptr<QDialog> forma = link.creaVentana();
    EXPECT_EQ(forma->size(), QSize(382, 185));
    EXPECT_EQ(forma->windowTitle(), QString()); // kind 4 has no title of its own
    EXPECT_EQ(forma->findChild<QLabel *>(QStringLiteral("Image")), nullptr);
    EXPECT_EQ(sesDlgHijo<QLabel>(*forma, "Label1")->text(),
              QString::fromUtf8("Se enviará una clave temporal a su correo electrónico."));
    EXPECT_EQ(sesDlgHijo<QLabel>(*forma, "Label2")->text(), QStringLiteral("Favor de confirmar su correo:"));
    EXPECT_EQ(sesDlgHijo<QLabel>(*forma, "Label3")->text(),
              QStringLiteral("Presione Ok para continuar o Cancelar para regresar a"));
    EXPECT_EQ(sesDlgHijo<QLabel>(*forma, "Label4")->text(),
              QStringLiteral("la ventana de acceso al Sistema."));
    auto *usuario = sesDlgHijo<QLabel>(*forma, "MessageUsuario");
    EXPECT_EQ(usuario->text(), QStringLiteral("JPEREZ"));
    // isHidden is used because the window is never shown: isVisible would be false for all its
    // children, while isHidden is true only for one hidden on purpose.
    EXPECT_TRUE(usuario->isHidden());
    auto *texto = sesDlgHijo<QLineEdit>(*forma, "Texto1");
    EXPECT_EQ(texto->geometry(), QRect(63, 56, 266, 21));
    EXPECT_TRUE(texto->text().isEmpty());
    auto *ok = sesDlgHijo<QPushButton>(*forma, "btnOK");
    auto *cancel = sesDlgHijo<QPushButton>(*forma, "btnCancel");
    EXPECT_TRUE(ok->isDefault());
    EXPECT_TRUE(ok->text().endsWith(QStringLiteral("   &OK")));
    EXPECT_TRUE(cancel->text().endsWith(QStringLiteral("&Cancelar")));
    EXPECT_EQ(ok->height(), 25);
    // The buttons stand side by side without overlapping, and Cancelar ends within the form's
    // width of 382.
    EXPECT_LE(ok->geometry().right(), cancel->geometry().left());
    EXPECT_LE(cancel->geometry().right(), 382);

    // The same object builds a second window while the first still exists; each belongs to its own
    // pointer. Kind 1 has the image that kind 4 lacks, and a title even with no caption set.
    link.setTipo(1);
    link.setCaption(QString());
    const std::unique_ptr<QDialog> error = link.creaVentana();
    EXPECT_EQ(error->windowTitle(), QStringLiteral("Error"));
    EXPECT_NE(error->findChild<QLabel *>(QStringLiteral("Image")), nullptr);
}

TEST(VDialogoLink, okSendsTheRequestAndTellsHowItWent)
{
    // respuesta is what the sending function would return, llamado whether it is reached at all.
    // The rows with a bad address have respuesta true, so their error can only come from the check
    // made before sending. They show the same text as a failed request.
    const struct
    {
        const char *usuario;
        const char *correo;
        bool respuesta;
        bool llamado;
        MsgDlgType tipo;
        const char *mensaje;
    } casos[] = {
        {"JPEREZ", "juan@empresa.com", true, true, MsgDlgType::mtInformation,
         "Las instrucciones para reiniciar\r\nsu contraseña fueron enviadas\r\na su correo electrónico."},
        {"JPEREZ", "juan@empresa.com", false, true, MsgDlgType::mtError,
         "Su solicitud no pudo ser procesada, contacte al administrador de Sistema CARDO."},
        {"JPEREZ", "juan@empresa", true, false, MsgDlgType::mtError,
         "Su solicitud no pudo ser procesada, contacte al administrador de Sistema CARDO."},
        {"JPEREZ", "Juan@Empresa.com", true, false, MsgDlgType::mtError,
         "Su solicitud no pudo ser procesada, contacte al administrador de Sistema CARDO."},
        {"", "juan@empresa.com", true, false, MsgDlgType::mtError, "Es necesario ingresar un usuario."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.usuario) + " " + c.correo);
        QString usuarioEnviado;
        QString correoEnviado;
        int llamadas = 0;
        VDialogoLink link;
        link.setMensajeLink(QString::fromUtf8(c.usuario));
        link.setTipo(4);
        // Captures the locals by reference; they outlive the link, which is declared after them.
        link.setMandarClaveTemporal([&](const QString &u, const QString &correo) {
            ++llamadas;
            usuarioEnviado = u;
            correoEnviado = correo;
            return c.respuesta;
        });
        DialogScript cajas;
        cajas.answer(mrOk);
        ModalScript script;
        const QString correo = QString::fromUtf8(c.correo);
        // The script runs later, inside execute, so correo has to be still alive then; it is a
        // local of the loop body for that reason.
        script.answer([&correo](QDialog &form) {
            sesDlgActiva(form);
            auto *texto = sesDlgHijo<QLineEdit>(form, "Texto1");
            EXPECT_TRUE(texto->hasFocus());
            sesDlgEscribe(texto, correo);
            sesDlgHijo<QPushButton>(form, "btnOK")->click();
        });
        // The result is mrOk even when the request fails: it says that OK was pressed, and the box
        // tells how it went.
        EXPECT_EQ(link.execute(), mrOk);
        EXPECT_EQ(link.modalResult(), mrOk);
        // A refused user or address must not reach the sending function.
        EXPECT_EQ(llamadas, c.llamado ? 1 : 0);
        if (c.llamado) {
            EXPECT_EQ(usuarioEnviado, QString::fromUtf8(c.usuario));
            EXPECT_EQ(correoEnviado, correo);
        }
        ASSERT_EQ(cajas.shown().size(), 1u);
        EXPECT_EQ(cajas.shown()[0].titulo, QString::fromUtf8("Cambio de Contraseña"));
        EXPECT_EQ(cajas.shown()[0].tipo, c.tipo);
        EXPECT_EQ(cajas.shown()[0].mensaje, QString::fromUtf8(c.mensaje));
    }
}

TEST(VDialogoLink, recoveryBoxIsTheApplicationsBoxWithOkAndCancel)
{
    int llamadas = 0;
    DialogScript cajas;
    ModalScript script;
    // The two answers are used in order, one for each call below: the first cancels, the second
    // types an address and accepts.
    script.answer([](QDialog &form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Cambiar Clave de acceso "));
        sesDlgHijo<QPushButton>(form, "btnCancel")->click();
    });
    script.answer([](QDialog &form) {
        sesDlgEscribe(sesDlgHijo<QLineEdit>(form, "Texto1"), QStringLiteral("ana@empresa.mx"));
        // Enter in the address presses OK, the default button.
        sesDlgTecla(sesDlgHijo<QLineEdit>(form, "Texto1"), Qt::Key_Return);
    });
    cajas.answer(mrOk);
    const auto mandar = [&llamadas](const QString &, const QString &) {
        ++llamadas;
        return true;
    };
    // Cancelling returns false, sends nothing and raises no box, so the one answer queued in cajas
    // is left for the second call.
    EXPECT_FALSE(
        dialogoRecuperaClave(QStringLiteral("Cambiar Clave de acceso "), QStringLiteral("ANA"), 0, mandar));
    EXPECT_EQ(llamadas, 0);
    EXPECT_TRUE(cajas.shown().empty());
    EXPECT_TRUE(
        dialogoRecuperaClave(QStringLiteral("Cambiar Clave de acceso "), QStringLiteral("ANA"), 0, mandar));
    EXPECT_EQ(llamadas, 1);
    // The recovery function works on the shared instance, which keeps the user, the kind, the
    // buttons and the result of the last call after its window has closed.
    const VDialogoLink &global = dialogoLink();
    EXPECT_EQ(global.mensajeLink(), QStringLiteral("ANA"));
    EXPECT_EQ(global.mensajeCompleto(), QStringLiteral("ANA"));
    EXPECT_EQ(global.tipo(), 4);
    EXPECT_EQ(global.botones().bits(), 12);
    EXPECT_EQ(global.defaultBoton(), MsgDlgBtn::mbOK);
    EXPECT_EQ(global.modalResult(), mrOk);
}

} // namespace cardo
