/*
 * Drives the login dialog through its modal run and checks its texts, the warning about the last
 * reply, the route through the two fields, the recovery link and the settings and help buttons. A
 * test queues closures in a ModalScript before it calls ejecutaModal; a closure receives the form
 * being shown, works on its children by object name and as a rule closes it, and the result is
 * read after the call. DialogScript does the same for message boxes. What the dialog needs from
 * outside comes in as callables in Servicios, so a test replaces just the one it is about.
 */
#include "session/widgets/v_user_login.h"

#include "foundation/error.h"
#include "foundation/widgets/dialog_script.h"
#include "session/widgets/sesion_dialogos_comun.h"
#include "session_widgets_test_support.h"
#include "ui/core/modal_script.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace cardo {

// Fills in two services only. The others, such as mandarClaveTemporal, keep the state a new
// Servicios gives them, so a test whose clicks reach one of them sets it on the returned copy
// before building the dialog.
static VUserLogin::Servicios vUserLoginServicios(bool recupera = true)
{
    VUserLogin::Servicios s;
    s.puedeConfigurar = [] { return true; };
    // Captured by value: the dialog calls this closure long after the parameter of this function
    // is gone.
    s.recuperaClavePorCorreo = [recupera] { return recupera; };
    return s;
}

TEST(VUserLogin, showsItsControlsWithTheirTexts)
{
    const std::unique_ptr<VUserLogin> dlg = creaFormaLogin(vUserLoginServicios());
    // The version label is empty while the form is only built; the same label reads 2024 in the
    // script below, so its text is set on the way to being shown.
    EXPECT_TRUE(sesDlgHijo<QLabel>(*dlg, "lblVersionInfo")->text().isEmpty());
    ModalScript script;
    script.answer([](QDialog &form) {
        // Qt gives keyboard focus only inside the active window, so the form is activated before
        // the focus check on User further down.
        sesDlgActiva(form);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Entrando a CARDO"));
        EXPECT_EQ(sesDlgHijo<QLabel>(form, "lblVersionInfo")->text(), QStringLiteral("2024"));
        EXPECT_EQ(sesDlgHijo<QLabel>(form, "lblVersion")->text(), QString::fromUtf8("Versión"));
        EXPECT_EQ(sesDlgHijo<QLabel>(form, "lblUser")->text(), QStringLiteral("&Usuario:"));
        EXPECT_EQ(sesDlgHijo<QLabel>(form, "lblPassWord")->text(), QStringLiteral("Cla&ve:"));
        auto *password = sesDlgHijo<QLineEdit>(form, "PassWord");
        EXPECT_EQ(password->echoMode(), QLineEdit::Password);
        password->setText(QString::fromUtf8("contraseña"));
        // Ten characters give ten asterisks. The ñ takes two bytes in the source text, but
        // fromUtf8 turns it into one QChar, so it counts once.
        EXPECT_EQ(password->displayText(), QStringLiteral("**********"));
        password->clear();
        auto *respuesta = sesDlgHijo<QLabel>(form, "lblRespuestaLogin");
        EXPECT_EQ(respuesta->text(), QStringLiteral("Usuario o Clave Incorrectos."));
        // The warning carries its text from the start and stays hidden on a first showing; its
        // visibility is what tells the user that a login failed, and the next test covers when
        // that changes.
        EXPECT_FALSE(respuesta->isVisible());
        auto *recupera = sesDlgHijo<QLabel>(form, "lblRecuperarClave");
        EXPECT_EQ(recupera->text(), QString::fromUtf8("¿Olvidaste tu clave?"));
        EXPECT_EQ(recupera->toolTip(), QStringLiteral("Ir a cambiar clave de acceso"));
        EXPECT_EQ(recupera->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_TRUE(recupera->isVisible());
        EXPECT_TRUE(sesDlgHijo<QLabel>(form, "Image4")->isVisible());
        auto *ok = sesDlgHijo<QPushButton>(form, "OK");
        EXPECT_EQ(ok->text(), QStringLiteral("   &OK"));
        EXPECT_EQ(ok->toolTip(), QStringLiteral("Aceptar y Escribir Datos"));
        EXPECT_TRUE(ok->isDefault());
        EXPECT_EQ(sesDlgHijo<QPushButton>(form, "Cancelar")->text(), QStringLiteral("&Cancelar"));
        EXPECT_EQ(sesDlgHijo<QPushButton>(form, "BtnServidor")->toolTip(),
                  QString::fromUtf8("Configuración de la estación"));
        auto *ayuda = sesDlgHijo<QPushButton>(form, "cxBtnHelp");
        EXPECT_EQ(ayuda->text(), QStringLiteral("Mejoras de Sistema CARDO"));
        EXPECT_EQ(ayuda->toolTip(), QStringLiteral("Mejoras de Sistema CARDO"));
        EXPECT_TRUE(sesDlgHijo<QLineEdit>(form, "User")->hasFocus());
        sesDlgHijo<QPushButton>(form, "Cancelar")->click();
    });
    EXPECT_EQ(ejecutaModal(*dlg), mrCancel);
}

// The attempt number and the last reply decide the warning together. On attempt 1 the label keeps
// its state, whether hidden or visible. From attempt 2, lrNotFound and lrAccessDenied turn it on,
// replies such as lrLoggedIn, lrLockedOut and lrExpiredPassword turn it off, and lrFailure leaves
// it as it was: false stays false and true stays true.
TEST(VUserLogin, previousReplySetsTheWarningFromTheSecondAttempt)
{
    const struct
    {
        int intento;
        LogReply respuesta;
        // State forced on the label before the form is shown. A row where it differs from visible
        // proves that the reply changed the label, as {2, lrLoggedIn, true, false} does.
        bool visibleAntes;
        bool visible;
    } casos[] = {
        {1, LogReply::lrAccessDenied, false, false}, // a stale reply on the first attempt
        {1, LogReply::lrNotFound, true, true},         {2, LogReply::lrNotFound, false, true},
        {2, LogReply::lrAccessDenied, false, true},    {2, LogReply::lrLoggedIn, true, false},
        {2, LogReply::lrLockedOut, true, false},       {3, LogReply::lrChangePassword, true, false},
        {2, LogReply::lrExpiredPassword, true, false}, {2, LogReply::lrInactiveBlock, true, false},
        {2, LogReply::lrSystemBlock, true, false},     {2, LogReply::lrOK, false, false},
        {2, LogReply::lrFailure, false, false},        {2, LogReply::lrFailure, true, true},
        {2, LogReply::lrUserInactive, true, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << c.intento << " " << int(c.respuesta) << " " << c.visibleAntes);
        VUserLogin dlg(vUserLoginServicios());
        dlg.setNumeroIntentosLogin(c.intento);
        dlg.setRespuestaLogin(c.respuesta);
        auto *respuesta = sesDlgHijo<QLabel>(dlg, "lblRespuestaLogin");
        // Before the form is shown this sets just the label's own flag. isVisible would still say
        // false, because it also asks that the parents be on screen.
        respuesta->setVisible(c.visibleAntes);
        bool visible = false;
        ModalScript script;
        script.answer([&](QDialog &form) {
            // Read inside the script because the label can only be visible while the form is; once
            // ejecutaModal returns it would be false in every row.
            visible = respuesta->isVisible();
            sesDlgHijo<QPushButton>(form, "Cancelar")->click();
        });
        ejecutaModal(dlg);
        EXPECT_EQ(visible, c.visible);
    }
}

// Follows one login from start to end. OK with a field missing keeps the form open and moves the
// focus to that field, User first. Return goes from User to PassWord, and in PassWord it accepts
// the form with mrOk.
TEST(VUserLogin, okNeedsBothFieldsAndEnterWalksThem)
{
    VUserLogin dlg(vUserLoginServicios());
    ModalScript script;
    script.answer([](QDialog &form) {
        sesDlgActiva(form);
        auto *user = sesDlgHijo<QLineEdit>(form, "User");
        auto *password = sesDlgHijo<QLineEdit>(form, "PassWord");
        auto *ok = sesDlgHijo<QPushButton>(form, "OK");
        // The focus is put on the password first, so finding it in User after the click proves
        // that OK moved it there.
        password->setFocus();
        ok->click();
        EXPECT_TRUE(form.isVisible());
        EXPECT_TRUE(user->hasFocus());

        // A name of blanks is a name.
        sesDlgEscribe(user, QStringLiteral("  "));
        ok->click();
        EXPECT_TRUE(form.isVisible());
        EXPECT_TRUE(password->hasFocus());

        // The blanks have to go before the name is typed, since userName is compared with exactly
        // "José" at the end.
        user->clear();
        user->setFocus();
        sesDlgEscribe(user, QString::fromUtf8("José"));
        sesDlgTecla(user, Qt::Key_Return);
        EXPECT_TRUE(password->hasFocus());
        EXPECT_TRUE(form.isVisible());
        sesDlgEscribe(password, QString::fromUtf8("contraseña"));
        // Shift reverses the walk: with both fields filled, Return alone would log in here, while
        // Shift+Return goes back to User.
        sesDlgTecla(password, Qt::Key_Return, Qt::ShiftModifier);
        EXPECT_TRUE(user->hasFocus());
        sesDlgTecla(user, Qt::Key_Return);
        EXPECT_TRUE(password->hasFocus());
        // Return in the password logs in, as the OK button does.
        sesDlgTecla(password, Qt::Key_Return);
    });
    EXPECT_EQ(ejecutaModal(dlg), mrOk);
    EXPECT_EQ(dlg.userName(), QString::fromUtf8("José"));
    EXPECT_EQ(dlg.userPassword(), QString::fromUtf8("contraseña"));
}

// The link and its image show only when the service answers true. An answer of false, an exception
// thrown by the service and an empty callable all hide them, and none of the three keeps the form
// from opening.
TEST(VUserLogin, recoveryLinkFollowsTheMailService)
{
    const struct
    {
        int caso;
        bool visible;
    } casos[] = {{0, true}, {1, false}, {2, false}, {3, false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        VUserLogin::Servicios s = vUserLoginServicios();
        switch (c.caso) {
        case 1:
            s.recuperaClavePorCorreo = [] { return false; };
            break;
        case 2:
            // The explicit bool return type is needed because the body only throws; the type would
            // otherwise be deduced as void and would not fit the service.
            s.recuperaClavePorCorreo = []() -> bool { throw Error(QStringLiteral("sin servidor")); };
            break;
        case 3:
            s.recuperaClavePorCorreo = nullptr;
            break;
        default:
            break;
        }
        VUserLogin dlg(s);
        // Both flags start as the opposite of what is expected, so the checks fail if the script
        // never runs: in case 0 they start false and have to become true.
        bool link = !c.visible;
        bool imagen = !c.visible;
        ModalScript script;
        script.answer([&](QDialog &form) {
            link = sesDlgHijo<QLabel>(form, "lblRecuperarClave")->isVisible();
            imagen = sesDlgHijo<QLabel>(form, "Image4")->isVisible();
            sesDlgHijo<QPushButton>(form, "Cancelar")->click();
        });
        ejecutaModal(dlg);
        EXPECT_EQ(link, c.visible);
        EXPECT_EQ(imagen, c.visible);
    }
}

// A click without a user gives an error box and no recovery form. Once MARIA is typed, a click on
// the image opens the form, and the address entered there reaches mandarClaveTemporal together
// with the user.
TEST(VUserLogin, recoveryNeedsAUserAndOpensTheRecoveryBox)
{
    QStringList enviados;
    VUserLogin::Servicios s = vUserLoginServicios();
    s.mandarClaveTemporal = [&enviados](const QString &usuario, const QString &correo) {
        enviados.append(usuario + QLatin1Char(' ') + correo);
        return true;
    };
    VUserLogin dlg(s);
    DialogScript cajas;
    // Queued for two boxes in order: the error for the missing user, then the information box of
    // the recovery that has one.
    cajas.answer({mrOk, mrOk});
    ModalScript script;
    // Answers are used in the order the forms open. This closure is still inside its click on
    // Image4 when the next one runs on the recovery form; it then goes on and finds the login form
    // still open.
    script.answer([](QDialog &form) {
        sesDlgActiva(form);
        sesDlgClic(sesDlgHijo<QLabel>(form, "lblRecuperarClave"));
        sesDlgEscribe(sesDlgHijo<QLineEdit>(form, "User"), QStringLiteral("MARIA"));
        sesDlgClic(sesDlgHijo<QLabel>(form, "Image4"));
        EXPECT_TRUE(form.isVisible());
        sesDlgHijo<QPushButton>(form, "Cancelar")->click();
    });
    script.answer([](QDialog &form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Cambiar Clave de acceso "));
        EXPECT_EQ(sesDlgHijo<QLabel>(form, "MessageUsuario")->text(), QStringLiteral("MARIA"));
        sesDlgEscribe(sesDlgHijo<QLineEdit>(form, "Texto1"), QStringLiteral("maria@empresa.com.mx"));
        sesDlgHijo<QPushButton>(form, "btnOK")->click();
    });
    EXPECT_EQ(ejecutaModal(dlg), mrCancel);
    EXPECT_EQ(script.shown(),
              (std::vector<QString>{QStringLiteral("VUserLogin_DevEx"), QStringLiteral("DialogoLink")}));
    // A single entry also proves that the click without a user sent nothing.
    EXPECT_EQ(enviados, QStringList{QStringLiteral("MARIA maria@empresa.com.mx")});
    // An ASSERT because the lines below index the list; with fewer boxes they would read past its
    // end.
    ASSERT_EQ(cajas.shown().size(), 2u);
    EXPECT_EQ(cajas.shown()[0].tipo, MsgDlgType::mtError);
    EXPECT_EQ(cajas.shown()[0].titulo, QString::fromUtf8("Cambio de Contraseña"));
    EXPECT_EQ(cajas.shown()[0].mensaje, QStringLiteral("Es necesario ingresar un usuario."));
    EXPECT_EQ(cajas.shown()[1].tipo, MsgDlgType::mtInformation);
}

// The closure for the second form throws instead of answering. The login form takes the exception
// in, shows one box made of a fixed text followed by the text of the Error, and stays open, so
// Cancelar still ends it with mrCancel.
TEST(VUserLogin, recoveryErrorIsToldWithItsCause)
{
    VUserLogin::Servicios s = vUserLoginServicios();
    s.mandarClaveTemporal = [](const QString &, const QString &) -> bool { return true; };
    VUserLogin dlg(s);
    DialogScript cajas;
    // The information box raises: the failure reaches the link's handler.
    ModalScript script;
    script.answer([](QDialog &form) {
        sesDlgEscribe(sesDlgHijo<QLineEdit>(form, "User"), QStringLiteral("MARIA"));
        sesDlgClic(sesDlgHijo<QLabel>(form, "lblRecuperarClave"));
        sesDlgHijo<QPushButton>(form, "Cancelar")->click();
    });
    script.answer([](QDialog &) { throw Error(QStringLiteral("no hay correo")); });
    cajas.answer(mrOk);
    EXPECT_EQ(ejecutaModal(dlg), mrCancel);
    ASSERT_EQ(cajas.shown().size(), 1u);
    EXPECT_EQ(cajas.shown()[0].mensaje,
              QStringLiteral("No fue posible procesar el cambio de clave, no hay correo"));
}

// puedeConfigurar is left unset here, so the only thing that differs between the two passes is the
// registry SesDlgRegistro sets up, writable or not. The button must follow it.
TEST(VUserLogin, serverButtonOpensTheSettingsWhenTheyCanBeWritten)
{
    for (const bool escribible : {true, false}) {
        SCOPED_TRACE(escribible);
        SesDlgRegistro registro(escribible);
        ASSERT_EQ(registro.registro().canWrite(), escribible);
        VUserLogin::Servicios s;
        s.recuperaClavePorCorreo = [] { return false; };
        VUserLogin dlg(s);
        bool habilitado = !escribible;
        ModalScript script;
        script.answer([&](QDialog &form) {
            auto *boton = sesDlgHijo<QPushButton>(form, "BtnServidor");
            habilitado = boton->isEnabled();
            // QPushButton::click does nothing on a disabled button, so the same call opens the
            // settings once in the writable pass and leaves vecesServidor at 0 in the other.
            boton->click();
            sesDlgHijo<QPushButton>(form, "Cancelar")->click();
        });
        ejecutaModal(dlg);
        EXPECT_EQ(habilitado, escribible);
        EXPECT_EQ(registro.vecesServidor, escribible ? 1 : 0);
    }
}

TEST(VUserLogin, improvementsButtonShowsTheVersionHelp)
{
    QStringList archivos;
    // The handler is set through a free function and outlives the dialog. It holds a reference to
    // the local list, so it has to be taken out again before this test returns; a later help
    // request would otherwise write to a destroyed list.
    setManejadorAyudaArchivo([&archivos](const QString &archivo) { archivos.append(archivo); });
    VUserLogin dlg(vUserLoginServicios());
    ModalScript script;
    script.answer([](QDialog &form) {
        sesDlgHijo<QPushButton>(form, "cxBtnHelp")->click();
        sesDlgHijo<QPushButton>(form, "Cancelar")->click();
    });
    ejecutaModal(dlg);
    setManejadorAyudaArchivo({});
    EXPECT_EQ(archivos, QStringList{QStringLiteral("Version.chm")});
}

} // namespace cardo
