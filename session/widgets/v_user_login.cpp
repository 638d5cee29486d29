/*
 * Asks for a user name and password and hands them back through userName and userPassword; accept
 * only makes sure that both are given and does not verify them. The constructor builds the
 * controls, and showEvent refreshes what may have changed since: title, version, server button,
 * the wrong-password notice and the recovery links. The functions in m_servicios take precedence,
 * with the client registry or the session's version as fallback for some of them. Both recovery
 * links lead to recuperaClave, which opens the password recovery box for the name typed.
 */
#include "session/widgets/v_user_login.h"

#include "session/rechazos_login.h"

#include "foundation/error.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/vela_dialogo.h"
#include "session/vela_client_registry.h"
#include "session/widgets/sesion_dialogos_comun.h"
#include "session/widgets/session_glyphs.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace cardo {

// Ends in a blank because showEvent appends the application's display name.
static const char *const kLoginCaption = "Entrando a ";
static const char *const kLoginUsuario = "&Usuario:";
static const char *const kLoginClave = "Cla&ve:";
static const char *const kLoginRespuesta = "Usuario o Clave Incorrectos.";
static const char *const kLoginRecuperar = "¿Olvidaste tu clave?";
static const char *const kLoginRecuperarHint = "Ir a cambiar clave de acceso";
static const char *const kLoginOk = "   &OK";
static const char *const kLoginOkHint = "Aceptar y Escribir Datos";
static const char *const kLoginCancelar = "&Cancelar";
static const char *const kLoginServidorHint = "Configuración de la estación";
static const char *const kLoginMejoras = "Mejoras de Sistema CARDO";
static const char *const kLoginVersion = "Versión";
static const char *const kLoginTituloCambio = "Cambio de Contraseña";
static const char *const kLoginSinUsuario = "Es necesario ingresar un usuario.";
static const char *const kLoginTituloRecupera = "Cambiar Clave de acceso ";
// Ends in a comma and a blank because the message of the Error follows it.
static const char *const kLoginErrorRecupera = "No fue posible procesar el cambio de clave, ";

// A label that acts on a click, with the hand cursor of a link.
class VUserLoginEnlace final : public QLabel
{
public:
    using QLabel::QLabel;
    // May be left empty; a click then does nothing.
    std::function<void()> alPulsar;

protected:
    // Acts on release and only inside the label, like a button: pressing, dragging away and
    // releasing cancels the click. The base handler runs after alPulsar, so the action must not
    // delete the label.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && alPulsar) {
            alPulsar();
        }
        QLabel::mouseReleaseEvent(event);
    }
};

// Makes the layout keep the widget's space while it is hidden, so the rows below do not jump when
// it appears or disappears.
static void loginConservaLugar(QWidget *w)
{
    QSizePolicy politica = w->sizePolicy();
    politica.setRetainSizeWhenHidden(true);
    w->setSizePolicy(politica);
}

VUserLogin::VUserLogin(Servicios servicios, QWidget *parent)
    : VelaDlgModal(parent)
    , m_servicios(std::move(servicios))
{
    setObjectName(QStringLiteral("VUserLogin_DevEx"));
    QWidget *area = areaCliente();

    auto *imagen = new QLabel(area);
    imagen->setObjectName(QStringLiteral("ImagenLogin"));
    imagen->setPixmap(imagenLogin());
    imagen->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    auto *lblUser = new QLabel(QString::fromUtf8(kLoginUsuario), area);
    lblUser->setObjectName(QStringLiteral("lblUser"));
    m_user = new QLineEdit(area);
    m_user->setObjectName(QStringLiteral("User"));
    m_user->setMinimumWidth(220);
    lblUser->setBuddy(m_user);
    auto *lblPassword = new QLabel(QString::fromUtf8(kLoginClave), area);
    lblPassword->setObjectName(QStringLiteral("lblPassWord"));
    m_password = new QLineEdit(area);
    m_password->setObjectName(QStringLiteral("PassWord"));
    enmascaraClave(m_password);
    // Return in the password, as the keypad's Enter and the OK button, logs in (the dialog's
    // default button) instead of moving on to the next control.
    m_password->setProperty("enterAcepta", true);
    lblPassword->setBuddy(m_password);

    m_respuesta = new QLabel(QString::fromUtf8(kLoginRespuesta), area);
    m_respuesta->setObjectName(QStringLiteral("lblRespuestaLogin"));
    m_respuesta->setStyleSheet(QStringLiteral("color: #D32F2F; font-weight: bold;"));
    loginConservaLugar(m_respuesta);
    // Hidden from the start; showEvent decides from the second attempt on whether it appears.
    m_respuesta->hide();

    auto *imagenRecupera = new VUserLoginEnlace(area);
    imagenRecupera->setObjectName(QStringLiteral("Image4"));
    imagenRecupera->setPixmap(imagenRecuperaClave());
    imagenRecupera->setToolTip(QString::fromUtf8(kLoginRecuperarHint));
    imagenRecupera->setCursor(Qt::PointingHandCursor);
    imagenRecupera->alPulsar = [this] { recuperaClave(); };
    loginConservaLugar(imagenRecupera);
    m_imagenRecupera = imagenRecupera;
    auto *recuperar = new VUserLoginEnlace(QString::fromUtf8(kLoginRecuperar), area);
    recuperar->setObjectName(QStringLiteral("lblRecuperarClave"));
    recuperar->setStyleSheet(QStringLiteral("color: #1E6FD9; text-decoration: underline;"));
    recuperar->setToolTip(QString::fromUtf8(kLoginRecuperarHint));
    recuperar->setCursor(Qt::PointingHandCursor);
    recuperar->alPulsar = [this] { recuperaClave(); };
    loginConservaLugar(recuperar);
    m_recuperarClave = recuperar;

    auto *lblVersion = new QLabel(QString::fromUtf8(kLoginVersion), area);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    m_versionInfo = new QLabel(area);
    m_versionInfo->setObjectName(QStringLiteral("lblVersionInfo"));
    // Both labels share one style so that the caption and the number read as a single text.
    for (QLabel *l : {lblVersion, m_versionInfo}) {
        l->setStyleSheet(QStringLiteral("color: #6D4BA3;"));
    }

    auto *recupera = new QHBoxLayout;
    recupera->setSpacing(4);
    recupera->addWidget(m_imagenRecupera);
    recupera->addWidget(m_recuperarClave);
    recupera->addStretch(1);
    auto *version = new QHBoxLayout;
    version->setSpacing(4);
    version->addWidget(lblVersion);
    version->addWidget(m_versionInfo);
    version->addStretch(1);

    auto *grid = new QGridLayout(area);
    grid->setContentsMargins(14, 14, 18, 10);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(7);
    // The picture spans rows 0 to 3, beside the fields, the notice and the recovery links; the
    // version line in row 4 starts at column 1, below them.
    grid->addWidget(imagen, 0, 0, 4, 1);
    grid->addWidget(lblUser, 0, 1);
    grid->addWidget(m_user, 0, 2);
    grid->addWidget(lblPassword, 1, 1);
    grid->addWidget(m_password, 1, 2);
    grid->addWidget(m_respuesta, 2, 2);
    grid->addLayout(recupera, 3, 2);
    grid->addLayout(version, 4, 1, 1, 2);
    grid->setColumnStretch(2, 1);

    ok()->setText(QString::fromUtf8(kLoginOk));
    ok()->setToolTip(QString::fromUtf8(kLoginOkHint));
    ok()->setDefault(true);
    cancelar()->setText(QString::fromUtf8(kLoginCancelar));
    cancelar()->setToolTip(QString());

    m_btnServidor = new QPushButton(panelBotones());
    m_btnServidor->setObjectName(QStringLiteral("BtnServidor"));
    m_btnServidor->setToolTip(QString::fromUtf8(kLoginServidorHint));
    m_btnServidor->setIcon(QIcon(glyphConfiguraEstacion()));
    m_btnServidor->setIconSize(QSize(23, 23));
    m_btnHelp = new QPushButton(QString::fromUtf8(kLoginMejoras), panelBotones());
    m_btnHelp->setObjectName(QStringLiteral("cxBtnHelp"));
    m_btnHelp->setToolTip(QString::fromUtf8(kLoginMejoras));
    // Positions 0 and 1 put these two ahead of what the panel's layout already holds. The cast
    // gives null for another kind of layout, and the buttons then remain children of the panel
    // without being laid out.
    if (auto *botones = qobject_cast<QHBoxLayout *>(panelBotones()->layout())) {
        botones->insertWidget(0, m_btnServidor);
        botones->insertWidget(1, m_btnHelp);
    }

    setTabOrder(m_user, m_password);
    setTabOrder(m_password, ok());
    setTabOrder(ok(), cancelar());
    setTabOrder(cancelar(), m_btnServidor);
    setTabOrder(m_btnServidor, m_btnHelp);

    connect(m_btnServidor, &QPushButton::clicked, this, enSlot(this, [this] {
                // The supplied function replaces the registry's search rather than adding to it.
                // With neither available the click has no effect, and habilitaServidor leaves the
                // button disabled in that case unless puedeConfigurar allows it.
                if (m_servicios.buscaServidor) {
                    m_servicios.buscaServidor();
                } else if (VelaClientRegistry *registro = clientRegistry()) {
                    registro->buscaServidor(false);
                }
            }));
    connect(m_btnHelp, &QPushButton::clicked, this, [] { muestraAyudaMejoras(); });

    m_versionInfo->clear();
    habilitaServidor();
}

// The text exactly as typed: blanks at either end are kept, in line with the length test in
// accept.
QString VUserLogin::userName() const
{
    return m_user->text();
}

void VUserLogin::setUserName(const QString &value)
{
    m_user->setText(value);
}

QString VUserLogin::userPassword() const
{
    return m_password->text();
}

void VUserLogin::setUserPassword(const QString &value)
{
    m_password->setText(value);
}

// Runs at construction and again on every show, so the button follows a permission that changed in
// between. An answer from puedeConfigurar is final, even when it is false: the registry is asked
// only when that function is missing. With neither, the button is disabled.
void VUserLogin::habilitaServidor()
{
    bool puede = false;
    if (m_servicios.puedeConfigurar) {
        puede = m_servicios.puedeConfigurar();
    } else if (const VelaClientRegistry *registro = clientRegistry()) {
        puede = registro->canWrite();
    }
    m_btnServidor->setEnabled(puede);
}

// Everything here is worked out anew each time the form is shown, so the same form can be shown
// again after a failed attempt with its texts and links up to date.
void VUserLogin::showEvent(QShowEvent *event)
{
    setWindowTitle(QString::fromUtf8(kLoginCaption) + QGuiApplication::applicationDisplayName());
    habilitaServidor();
    m_versionInfo->setText(m_servicios.versionProducto.isEmpty() ? versionProductoSesion()
                                                                 : m_servicios.versionProducto);
    m_user->setFocus(Qt::OtherFocusReason);

    if (m_numeroIntentosLogin > 1) {
        // The condition tests whether there is an answer, not whether the answer is true. On
        // attempt 2 an answer of true shows the notice and false hides it, while no answer leaves
        // it as it was. On attempt 1 the question is not asked.
        if (const std::optional<bool> muestra = muestraClaveIncorrecta(m_respuestaLogin)) {
            m_respuesta->setVisible(*muestra);
        }
    }

    // The links appear only on a clear yes: a missing function or a std::exception counts as no.
    // Catching it here lets the login still open when the question cannot be answered.
    bool recupera = false;
    if (m_servicios.recuperaClavePorCorreo) {
        try {
            recupera = m_servicios.recuperaClavePorCorreo();
        } catch (const std::exception &) {
            recupera = false;
        }
    }
    // The picture and the text are one link in two widgets, so they must be shown and hidden
    // together.
    m_recuperarClave->setVisible(recupera);
    m_imagenRecupera->setVisible(recupera);
    VelaDlgModal::showEvent(event);
}

// Tests the name first, so with both fields empty the focus goes to the user. A missing value only
// moves the focus and leaves the dialog open, without a message.
void VUserLogin::accept()
{
    // Emptiness is by length: a name of blanks is a name.
    if (m_user->text().isEmpty()) {
        m_user->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (m_password->text().isEmpty()) {
        m_password->setFocus(Qt::OtherFocusReason);
        return;
    }
    VelaDlgModal::accept();
}

// The name is required first because the recovery box asks only for the address and shows no field
// for the user.
void VUserLogin::recuperaClave()
{
    if (m_user->text().isEmpty()) {
        dialogoError(QString::fromUtf8(kLoginTituloCambio), QString::fromUtf8(kLoginSinUsuario), 0);
        return;
    }
    try {
        // The function is passed as a copy, so the clearing done when the box ends leaves
        // m_servicios intact for another click. The result is not needed: the box itself has
        // already told the user how the request went.
        dialogoRecuperaClave(QString::fromUtf8(kLoginTituloRecupera), m_user->text(), 0,
                             m_servicios.mandarClaveTemporal);
    } catch (const Error &e) {
        // Shown here rather than raised again: the click is an event of the dialog's own.
        dialogoError(QString(), QString::fromUtf8(kLoginErrorRecupera) + e.message(), 0);
    }
}

// The caller owns the form and decides when to show it; both fields start empty.
std::unique_ptr<VUserLogin> creaFormaLogin(VUserLogin::Servicios servicios)
{
    auto forma = std::make_unique<VUserLogin>(std::move(servicios));
    forma->setUserName(QString());
    forma->setUserPassword(QString());
    return forma;
}

} // namespace cardo
