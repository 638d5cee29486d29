/*
 * Asks for the session password again after an idle time-out and turns the user's choice into a
 * modal result. The constructor builds the controls and fixes their places once, while showEvent
 * writes the message and resets the field and the try counter at each showing. The seconds must
 * therefore be set before the window is shown. A click on the continue button goes to continuar,
 * which compares the typed text with the session's password and closes the window on a match or
 * when the tries run out. The other exits go straight to done with their own result.
 */
#include "session/widgets/v_user_suspend.h"

#include "foundation/os_utils.h"
#include "foundation/widgets/dialog_glyphs.h"
#include "foundation/widgets/msg_dlg_types.h"
#include "session/widgets/sesion_dialogos_comun.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include <algorithm>

namespace cardo {

static const char *const kSuspendCaption = "Sistema Suspendido";
static const char *const kSuspendClave = "Favor de Volver a Teclear Su Clave";
static const char *const kSuspendContinuar = "    &Continuar";
static const char *const kSuspendOtro = "&Otro Supervisor";
static const char *const kSuspendSalir = "&Salir de Programa";
static const char *const kSuspendLinea1 = "%1, Por su Seguridad,";
static const char *const kSuspendLinea2 = "como Pasaron %1 Segundos sin uso,";
static const char *const kSuspendLinea3 = "el Sistema ha sido Suspendido.";

static constexpr int kSuspendIntentosPorOmision = 3;
// The places of the two buttons left when the other-user button is hidden.
static constexpr int kSuspendXContinuar = 43;
// This is also the left limit for the first button: acomodaBotones uses the fixed pair of places
// only if the continue button ends at least one gap before it.
static constexpr int kSuspendXSalir = 200;
static constexpr int kSuspendAnchoMinimo = 383;
static constexpr int kSuspendYBotones = 166;
static constexpr int kSuspendAltoBoton = 28;

// A null glyph gives a button without an icon. With a glyph, the icon size is set to the picture's
// own size, since the style's default size could scale it down.
static QPushButton *suspendBoton(const char *nombre, const char *caption, const char *glyph, QWidget *parent)
{
    auto *boton = new QPushButton(QString::fromUtf8(caption), parent);
    boton->setObjectName(QString::fromUtf8(nombre));
    if (glyph != nullptr) {
        const QPixmap imagen = glyphBoton(QString::fromUtf8(glyph));
        boton->setIcon(QIcon(imagen));
        boton->setIconSize(imagen.size());
    }
    return boton;
}

// CustomizeWindowHint turns off the default title bar controls, so the title and the close button
// have to be asked for by name.
VUserSuspend::VUserSuspend(Sesion sesion, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint)
    , m_sesion(std::move(sesion))
{
    setObjectName(QStringLiteral("VUserSuspend_DevEx"));
    setWindowTitle(QString::fromUtf8(kSuspendCaption));
    setModal(true);

    m_advertencia = new QTextEdit(this);
    m_advertencia->setObjectName(QStringLiteral("Advertencia"));
    m_advertencia->setReadOnly(true);
    m_advertencia->setFocusPolicy(Qt::NoFocus);
    m_advertencia->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_advertencia->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_advertencia->setFrameShape(QFrame::NoFrame);
    m_advertencia->setStyleSheet(QStringLiteral(
        "QTextEdit { background-color: #E9E1F5; border: 1px solid #D6CBE6; font-weight: bold; }"));

    m_lblClave = new QLabel(QString::fromUtf8(kSuspendClave), this);
    m_lblClave->setObjectName(QStringLiteral("LblClave"));
    m_lblClave->setAlignment(Qt::AlignCenter);
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("PassWord"));
    enmascaraClave(m_password);
    m_password->setMaxLength(kLongitudMaxima);
    m_lblClave->setBuddy(m_password);

    m_continuar = suspendBoton("ContinuarBtn_DevEx", kSuspendContinuar, "okGlyph", this);
    m_continuar->setDefault(true);
    m_otro = suspendBoton("OtroBtn_DevEx", kSuspendOtro, nullptr, this);
    m_salir = suspendBoton("SalirBtn_DevEx", kSuspendSalir, nullptr, this);

    // The caption must be in place before acomodaBotones runs, because the common button width
    // comes from the size hints, which depend on the text.
    m_otro->setText(m_sesion.captionLogoff);
    m_otro->setVisible(!m_sesion.captionLogoff.trimmed().isEmpty());
    acomodaBotones();

    setTabOrder(m_password, m_continuar);
    setTabOrder(m_continuar, m_otro);
    setTabOrder(m_otro, m_salir);

    connect(m_continuar, &QPushButton::clicked, this, &VUserSuspend::continuar);
    connect(m_otro, &QPushButton::clicked, this, [this] { done(mrNo); });
    connect(m_salir, &QPushButton::clicked, this, [this] { done(mrAbort); });
}

// Gives the buttons one width, that of the widest size hint, and derives the window width from
// them. It must run after the other-user button has been shown or hidden.
void VUserSuspend::acomodaBotones()
{
    QList<QPushButton *> botones = {m_continuar, m_salir};
    // isHidden tells whether the button itself was hidden. isVisible would be false for the three
    // buttons here, since the window is not on screen yet.
    if (!m_otro->isHidden()) {
        botones.insert(1, m_otro);
    }
    int ancho = 0;
    for (QPushButton *b : botones) {
        ancho = std::max(ancho, b->sizeHint().width());
    }
    const int n = int(botones.size());
    const int espacio = 8;
    const int margen = 16;
    int anchoForma = std::max(kSuspendAnchoMinimo, n * ancho + (n - 1) * espacio + 2 * margen);
    // Two buttons take the fixed places if they fit. With a hint of 100, 43 + 100 + 8 = 151 is
    // within 200, so the width grows to 200 - 43 - 17 = 140 and the window stays at 200 + 140 + 43
    // = 383.
    if (n == 2 && kSuspendXContinuar + ancho + espacio <= kSuspendXSalir) {
        ancho = std::max(ancho, kSuspendXSalir - kSuspendXContinuar - 17);
        m_continuar->setGeometry(kSuspendXContinuar, kSuspendYBotones, ancho, kSuspendAltoBoton);
        m_salir->setGeometry(kSuspendXSalir, kSuspendYBotones, ancho, kSuspendAltoBoton);
        anchoForma = std::max(anchoForma, kSuspendXSalir + ancho + kSuspendXContinuar);
    } else {
        // Otherwise the row is centred. Three buttons of 120 need 3 * 120 + 2 * 8 + 2 * 16 = 408,
        // and they start at 16, 144 and 272.
        int x = (anchoForma - (n * ancho + (n - 1) * espacio)) / 2;
        for (QPushButton *b : botones) {
            b->setGeometry(x, kSuspendYBotones, ancho, kSuspendAltoBoton);
            x += ancho + espacio;
        }
    }
    setFixedSize(anchoForma, kSuspendYBotones + kSuspendAltoBoton + 14);
    m_advertencia->setGeometry(16, 14, anchoForma - 32, 72);
    m_lblClave->setGeometry(16, 96, anchoForma - 32, 20);
    const int anchoClave = 180;
    m_password->setGeometry((anchoForma - anchoClave) / 2, 120, anchoClave, 24);
}

void VUserSuspend::showEvent(QShowEvent *event)
{
    const QString nombre = m_sesion.nombreCorto ? m_sesion.nombreCorto() : QString();
    m_advertencia->setPlainText(QString::fromUtf8(kSuspendLinea1).arg(nombre) + QLatin1Char('\n') +
                                QString::fromUtf8(kSuspendLinea2).arg(m_segundos) + QLatin1Char('\n') +
                                QString::fromUtf8(kSuspendLinea3));
    // The alignment belongs to the text blocks, which setPlainText has just replaced, so the
    // centring has to be applied again after it.
    QTextCursor cursor(m_advertencia->document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat centrado;
    centrado.setAlignment(Qt::AlignHCenter);
    cursor.mergeBlockFormat(centrado);
    m_password->clear();
    m_password->setFocus(Qt::OtherFocusReason);
    m_intentos = 0;
    QDialog::showEvent(event);
}

void VUserSuspend::keyPressEvent(QKeyEvent *event)
{
    // Esc does not leave the suspension: only the buttons and the title bar do.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    // Enter still gets through to QDialog, which clicks the default button, the continue one.
    QDialog::keyPressEvent(event);
}

// QDialog passes the closing of the title bar through reject, so this is where that exit gets its
// own result.
void VUserSuspend::reject()
{
    done(mrCancel);
}

void VUserSuspend::continuar()
{
    // The try is counted before the comparison, so the limit below already includes it: with 3
    // allowed, the third wrong password closes the window.
    ++m_intentos;
    const QString clave = m_sesion.passwordUsuario ? m_sesion.passwordUsuario() : QString();
    // An empty text never confirms, also when the session holds no password (a user who did not
    // type one to log in).
    if (!m_password->text().isEmpty() && m_password->text() == clave) {
        done(mrYes);
        return;
    }
    m_password->clear();
    m_password->setFocus(Qt::OtherFocusReason);
    suenaAviso();
    const int permitidos = m_sesion.passwordIntentos ? m_sesion.passwordIntentos() : 0;
    // A limit of 5 is taken as it is, while 0, which is also what a session without the function
    // gives, becomes 3. Running out ends with the same result as the other-user button.
    if (m_intentos >= (permitidos < 1 ? kSuspendIntentosPorOmision : permitidos)) {
        done(mrNo);
    }
}

} // namespace cardo
