#include "session/widgets/login_usuario.h"

#include "foundation/error.h"
#include "foundation/os_utils.h"
#include "foundation/widgets/dialog_script.h"
#include "session_widgets_test_support.h"
#include "ui/core/modal_script.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <deque>

namespace cardo {

// The session side of the login loop: the replies the server gives, in order, and what it was
// asked.
class LoginUsuarioServidorPrueba final
{
public:
    LoginUsuarioServicios servicios()
    {
        LoginUsuarioServicios s;
        s.getUsuario = [this](const QString &usuario, const QString &clave) {
            intentos.append(usuario + QLatin1Char('/') + clave);
            if (respuestas.empty()) {
                throw Error(QStringLiteral("Error de conexión con el servidor"));
            }
            const LogReply r = respuestas.front();
            respuestas.pop_front();
            return r;
        };
        s.passwordIntentos = [this] { return permitidos; };
        s.usuarioBloquea = [this](const QString &usuario, int i) {
            bloqueos.append(usuario + QLatin1Char('/') + QString::number(i));
        };
        s.dialogo.puedeConfigurar = [] { return false; };
        return s;
    }

    std::deque<LogReply> respuestas;
    int permitidos = 0;
    QStringList intentos;
    QStringList bloqueos;
};

static int s_loginUsuarioBeeps = 0;
static void loginUsuarioCuentaBeep()
{
    ++s_loginUsuarioBeeps;
}

// One attempt of the user: types the name and the password and presses OK, after noting whether
// the dialog showed its warning.
static ModalScript::Action loginUsuarioTeclea(const char *usuario, const char *clave,
                                              std::vector<bool> *avisos)
{
    return [=](QDialog &form) {
        sesDlgActiva(form);
        avisos->push_back(sesDlgHijo<QLabel>(form, "lblRespuestaLogin")->isVisible());
        sesDlgEscribe(sesDlgHijo<QLineEdit>(form, "User"), QString::fromUtf8(usuario));
        sesDlgTecla(nullptr, Qt::Key_Return);
        sesDlgEscribe(sesDlgHijo<QLineEdit>(form, "PassWord"), QString::fromUtf8(clave));
        sesDlgHijo<QPushButton>(form, "OK")->click();
    };
}

class LoginUsuarioTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        s_loginUsuarioBeeps = 0;
        instalaManejadorAviso(&loginUsuarioCuentaBeep);
    }
    void TearDown() override { instalaManejadorAviso(nullptr); }

    LoginUsuarioServidorPrueba m_servidor;
    std::vector<bool> m_avisos;
};

// Return and the keypad's Enter in the password log in as the OK button does.
TEST_F(LoginUsuarioTest, returnAndEnterInThePasswordLogInLikeTheOkButton)
{
    const struct
    {
        const char *tecla;
        Qt::Key key;
        Qt::KeyboardModifiers modificadores;
    } casos[] = {
        {"Return", Qt::Key_Return, Qt::NoModifier},
        {"Enter", Qt::Key_Enter, Qt::KeypadModifier},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tecla);
        LoginUsuarioServidorPrueba servidor;
        servidor.respuestas = {LogReply::lrOK};
        ModalScript script;
        script.answer([&c](QDialog &form) {
            sesDlgActiva(form);
            sesDlgEscribe(sesDlgHijo<QLineEdit>(form, "User"), QStringLiteral("JUAN"));
            auto *clave = sesDlgHijo<QLineEdit>(form, "PassWord");
            clave->setFocus();
            sesDlgEscribe(clave, QStringLiteral("clave"));
            sesDlgTecla(clave, c.key, c.modificadores);
        });
        DialogScript cajas;
        const LoginUsuarioResultado r = loginUsuarioDialogo(servidor.servicios());
        EXPECT_TRUE(r.aceptado);
        EXPECT_EQ(servidor.intentos, QStringList{QStringLiteral("JUAN/clave")});
        EXPECT_EQ(script.pendingAnswers(), 0);
    }
}

TEST_F(LoginUsuarioTest, firstAttemptAccepted)
{
    m_servidor.respuestas = {LogReply::lrOK};
    ModalScript script;
    script.answer(loginUsuarioTeclea("JUAN", "clave", &m_avisos));
    DialogScript cajas;
    const LoginUsuarioResultado r = loginUsuarioDialogo(m_servidor.servicios());
    EXPECT_TRUE(r.aceptado);
    EXPECT_EQ(r.respuesta, LogReply::lrOK);
    EXPECT_EQ(r.usuario, QStringLiteral("JUAN"));
    EXPECT_EQ(r.intentos, 1);
    EXPECT_EQ(m_servidor.intentos, QStringList{QStringLiteral("JUAN/clave")});
    EXPECT_TRUE(cajas.shown().empty());
    EXPECT_EQ(s_loginUsuarioBeeps, 0);
}

TEST_F(LoginUsuarioTest, wrongPasswordAsksAgainWithTheWarning)
{
    m_servidor.respuestas = {LogReply::lrAccessDenied, LogReply::lrNotFound, LogReply::lrChangePassword};
    ModalScript script;
    script.answer(loginUsuarioTeclea("JUAN", "mala", &m_avisos));
    script.answer(loginUsuarioTeclea("JUAN", "otra", &m_avisos));
    script.answer(loginUsuarioTeclea("JUAN", "contraseña", &m_avisos));
    DialogScript cajas;
    const LoginUsuarioResultado r = loginUsuarioDialogo(m_servidor.servicios());
    EXPECT_TRUE(r.aceptado);
    EXPECT_EQ(r.respuesta, LogReply::lrChangePassword);
    EXPECT_EQ(r.intentos, 3);
    EXPECT_EQ(m_avisos, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(m_servidor.intentos.back(), QString::fromUtf8("JUAN/contraseña"));
    // A refusal that lets the user try again only beeps.
    EXPECT_TRUE(cajas.shown().empty());
    EXPECT_EQ(s_loginUsuarioBeeps, 2);
    EXPECT_TRUE(m_servidor.bloqueos.isEmpty());
}

TEST_F(LoginUsuarioTest, eachRefusalTellsWhyAndStopsAsking)
{
    const struct
    {
        LogReply respuesta;
        const char *titulo;
        const char *texto;
    } casos[] = {
        {LogReply::lrLoggedIn, "¡ Usuario Ya Entró Al Sistema !",
         "Ya Hay Otro Usuario Con Esta Clave En El Sistema"},
        {LogReply::lrLockedOut, "¡ Usuario Bloqueado !",
         "El Administrador Ha Bloqueado Su Acceso Al Sistema"},
        {LogReply::lrInactiveBlock, "¡ Usuario Bloqueado !",
         "Usuario Ha Sido Bloqueado Por No Entrar Al Sistema Durante Mucho Tiempo"},
        {LogReply::lrSystemBlock, "¡ Sistema Bloqueado !",
         "El Administrador Ha Bloqueado el Acceso Al Sistema"},
        {LogReply::lrUserInactive, "¡ Usuario Desactivado !",
         "El Administrador Ha Desactivado el Acceso Al Sistema"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(int(c.respuesta));
        m_servidor.respuestas = {c.respuesta};
        ModalScript script;
        script.answer(loginUsuarioTeclea("JUAN", "clave", &m_avisos));
        DialogScript cajas;
        cajas.answer(mrOk);
        const LoginUsuarioResultado r = loginUsuarioDialogo(m_servidor.servicios());
        EXPECT_FALSE(r.aceptado);
        EXPECT_EQ(r.respuesta, c.respuesta);
        EXPECT_EQ(r.intentos, 1);
        ASSERT_EQ(cajas.shown().size(), 1u);
        EXPECT_EQ(cajas.shown()[0].tipo, MsgDlgType::mtError);
        EXPECT_EQ(cajas.shown()[0].botones, std::vector<MsgDlgBtn>{MsgDlgBtn::mbOK});
        EXPECT_EQ(cajas.shown()[0].titulo, QString::fromUtf8(c.titulo));
        EXPECT_EQ(cajas.shown()[0].mensaje, QString::fromUtf8(c.texto));
    }
}

TEST_F(LoginUsuarioTest, allowedAttemptsEndTheLoopAndLockWhenSet)
{
    const struct
    {
        int permitidos;
        int dialogos;
        const char *bloqueo;
    } casos[] = {
        {0, 3, nullptr}, {-2, 3, nullptr}, {1, 1, "ANA/2"}, {2, 2, "ANA/3"}, {4, 4, "ANA/5"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.permitidos);
        LoginUsuarioServidorPrueba servidor;
        servidor.permitidos = c.permitidos;
        ModalScript script;
        for (int i = 0; i < c.dialogos; ++i) {
            servidor.respuestas.push_back(LogReply::lrAccessDenied);
            script.answer(loginUsuarioTeclea("ANA", "mala", &m_avisos));
        }
        DialogScript cajas;
        const LoginUsuarioResultado r = loginUsuarioDialogo(servidor.servicios());
        EXPECT_FALSE(r.aceptado);
        EXPECT_EQ(r.intentos, c.dialogos);
        EXPECT_EQ(script.pendingAnswers(), 0);
        EXPECT_EQ(servidor.bloqueos, c.bloqueo ? QStringList{QString::fromLatin1(c.bloqueo)} : QStringList());
    }
}

TEST_F(LoginUsuarioTest, cancelStopsAndAFailedCallIsToldAndAskedAgain)
{
    // No reply left: the call raises, the box tells it, and the next dialog warns.
    ModalScript script;
    script.answer(loginUsuarioTeclea("JUAN", "clave", &m_avisos));
    script.answer([this](QDialog &form) {
        m_avisos.push_back(sesDlgHijo<QLabel>(form, "lblRespuestaLogin")->isVisible());
        sesDlgHijo<QPushButton>(form, "Cancelar")->click();
    });
    DialogScript cajas;
    cajas.answer(mrOk);
    const LoginUsuarioResultado r = loginUsuarioDialogo(m_servidor.servicios());
    EXPECT_FALSE(r.aceptado);
    EXPECT_EQ(r.respuesta, LogReply::lrNotFound);
    EXPECT_EQ(r.intentos, 2);
    EXPECT_EQ(m_avisos, (std::vector<bool>{false, true}));
    ASSERT_EQ(cajas.shown().size(), 1u);
    EXPECT_EQ(cajas.shown()[0].mensaje, QString::fromUtf8("Error de conexión con el servidor"));
}

TEST(RevisaRespuestaLogin, acceptsTheSuccessfulReplies)
{
    const struct
    {
        LogReply respuesta;
        bool aceptada;
        bool continuar;
    } casos[] = {
        {LogReply::lrOK, true, true},
        {LogReply::lrChangePassword, true, true},
        {LogReply::lrExpiredPassword, true, true},
        {LogReply::lrNotFound, false, true},
        {LogReply::lrAccessDenied, false, true},
        {LogReply::lrFailure, false, true},
        {LogReply::lrDBServerInvalid, false, true},
        {LogReply::lrNoDerechoAutizarConcepto, false, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(int(c.respuesta));
        DialogScript cajas;
        bool continuar = !c.continuar;
        EXPECT_EQ(revisaRespuestaLogin(c.respuesta, continuar), c.aceptada);
        EXPECT_EQ(continuar, c.continuar);
        EXPECT_TRUE(cajas.shown().empty());
    }
}

} // namespace cardo
