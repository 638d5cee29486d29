/*
 * Asks for an e-mail address in a modal box and passes it, with the user name, to a function that
 * requests a temporary password. dialogoRecuperaClave lends that function to the single shared
 * VDialogoLink, muestraDialogoLink fills in the properties, and execute builds the window with
 * creaVentana, runs it and keeps its result. The user name travels as mensajeLink into a hidden
 * label, which the OK handler reads back. The request is made inside that handler, while the
 * window is still open, and its outcome reaches the user only as a message box, not as a return
 * value.
 */
#include "session/widgets/v_dialogo_link.h"

#include "foundation/os_utils.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "foundation/widgets/dialog_glyphs.h"
#include "foundation/widgets/v_dialogo.h"
#include "foundation/widgets/vela_dialogo.h"
#include "ui/core/modal_script.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>

#include <algorithm>

namespace cardo {

static const char *const kDlgLinkLinea1 = "Se enviará una clave temporal a su correo electrónico.";
static const char *const kDlgLinkLinea2 = "Favor de confirmar su correo:";
static const char *const kDlgLinkLinea3 = "Presione Ok para continuar o Cancelar para regresar a";
static const char *const kDlgLinkLinea4 = "la ventana de acceso al Sistema.";
static const char *const kDlgLinkOk = "   &OK";
static const char *const kDlgLinkCancelar = "&Cancelar";
static const char *const kDlgLinkTituloCambio = "Cambio de Contraseña";
static const char *const kDlgLinkEnviado =
    "Las instrucciones para reiniciar\r\nsu contraseña fueron enviadas\r\na su correo electrónico.";
static const char *const kDlgLinkNoProcesada =
    "Su solicitud no pudo ser procesada, contacte al administrador de Sistema CARDO.";
static const char *const kDlgLinkSinUsuario = "Es necesario ingresar un usuario.";

static constexpr int kDlgLinkAncho = 382;
static constexpr int kDlgLinkAlto = 185;

// Only adds the help bit: a value of 0 or less leaves the buttons as they are, and a later
// setBotones replaces the whole set, this bit included.
void VDialogoLink::setHelpCtx(int value)
{
    m_helpCtx = value;
    if (value > 0) {
        m_botones.add(MsgDlgBtn::mbHelp);
    }
}

// \A and \z tie the match to the whole text; "$" would let a trailing line break through. In a
// domain ending in ".com.mx" the repeated group takes ".com" and the last group ".mx", while an
// ending of six letters such as ".museum" fails. Capitals fail too, as the pattern has no
// case-insensitive option.
bool VDialogoLink::esCorreoValido(const QString &texto)
{
    // The dots are literal: a domain without one ("juan@empresa") is no address.
    static const QRegularExpression patron(
        QStringLiteral("\\A[_a-z0-9-]+(\\.[_a-z0-9-]+)*@[a-z0-9-]+(\\.[a-z0-9-]+)*(\\.[a-z]{2,4})\\z"));
    return !texto.isEmpty() && patron.match(texto).hasMatch();
}

// The recovery request of the OK button: the checks, the server call and the box that tells
// how it went.
static void dlgLinkEnviaSolicitud(const QString &correo, const QString &usuario,
                                  const VDialogoLink::MandarClaveTemporal &mandar)
{
    const QString titulo = QString::fromUtf8(kDlgLinkTituloCambio);
    if (!VDialogoLink::esCorreoValido(correo)) {
        dialogoError(titulo, QString::fromUtf8(kDlgLinkNoProcesada), 0);
        return;
    }
    if (usuario.isEmpty()) {
        dialogoError(titulo, QString::fromUtf8(kDlgLinkSinUsuario), 0);
        return;
    }
    // Starts as false so that a missing function, a std::exception and an answer of false all end
    // in the same error box. Catching here also keeps such an exception from travelling through
    // Qt's event loop, since this runs inside a click handler.
    bool enviado = false;
    if (mandar) {
        try {
            enviado = mandar(usuario, correo);
        } catch (const std::exception &) {
            enviado = false;
        }
    }
    if (enviado) {
        dialogoInformacion(titulo, QString::fromUtf8(kDlgLinkEnviado), 0);
    } else {
        dialogoError(titulo, QString::fromUtf8(kDlgLinkNoProcesada), 0);
    }
}

// The recovery window: the title bar's close and Esc cancel.
class DlgLinkVentana final : public QDialog
{
public:
    DlgLinkVentana()
        : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    {}
    // Esc and the title bar's close both arrive here, so they give the same result as the Cancel
    // button instead of QDialog's own Rejected code.
    void reject() override { done(mrCancel); }
};

static QLabel *dlgLinkEtiqueta(const char *texto, int top, int ancho, QWidget *parent)
{
    auto *label = new QLabel(QString::fromUtf8(texto), parent);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    // The places are those of the texts in a narrower font: a text that needs more room keeps to
    // one line, moved to the left as far as the form's margin requires.
    const QFontMetrics fm(label->font());
    const int margen = 8;
    // The width is the larger of the planned one and the text plus 4, capped at 382 - 16 = 366.
    // The left edge stays at 27 until the width passes 347; a width of 360 gives 374 - 360 = 14,
    // and the capped width gives 8, the margin itself.
    const int w =
        std::min(std::max(ancho, fm.horizontalAdvance(label->text()) + 4), kDlgLinkAncho - 2 * margen);
    const int x = std::min(27, kDlgLinkAncho - margen - w);
    label->setGeometry(x, top, w, fm.height());
    return label;
}

static QPushButton *dlgLinkBoton(const char *nombre, const char *caption, const char *glyph, int ancho,
                                 QWidget *parent)
{
    auto *boton = new QPushButton(parent);
    boton->setObjectName(QString::fromUtf8(nombre));
    boton->setProperty("skin", QStringLiteral("CardoMorado2013"));
    boton->setStyleSheet(QStringLiteral("text-align: left;"));
    const QPixmap imagen = glyphBoton(QString::fromUtf8(glyph));
    // Without a picture the button keeps its text alone.
    if (!imagen.isNull()) {
        boton->setIcon(QIcon(imagen));
        boton->setIconSize(imagen.size());
    }
    boton->setText(getStringWidth(QString::fromUtf8(caption), ancho, boton->font()));
    return boton;
}

std::unique_ptr<QDialog> VDialogoLink::creaVentana() const
{
    auto ventana = std::make_unique<DlgLinkVentana>();
    QDialog *v = ventana.get();
    v->setObjectName(QStringLiteral("DialogoLink"));
    setContextoAyuda(v, m_helpCtx);
    v->setFixedSize(kDlgLinkAncho, kDlgLinkAlto);
    // The range is tested before the cast, so a number outside 0 to 3 becomes mtCustom and never
    // an enumerator that does not exist. The recovery box passes 4 and takes this path.
    const MsgDlgType tipo = m_tipo >= 0 && m_tipo <= 3 ? MsgDlgType(m_tipo) : MsgDlgType::mtCustom;
    v->setWindowTitle(m_caption.isEmpty() ? tituloTipo(tipo) : m_caption);

    auto *texto = new QLineEdit(v);
    texto->setObjectName(QStringLiteral("Texto1"));
    texto->setGeometry(63, 56, 266, 21);

    if (tipoTieneImagen(tipo)) {
        auto *imagen = new QLabel(v);
        imagen->setObjectName(QStringLiteral("Image"));
        imagen->setPixmap(imagenTipo(tipo));
        imagen->setGeometry(16, 50, kImagenTipoLado, kImagenTipoLado);
    }
    QLabel *const lineas[] = {
        dlgLinkEtiqueta(kDlgLinkLinea1, 16, 275, v), dlgLinkEtiqueta(kDlgLinkLinea2, 32, 150, v),
        dlgLinkEtiqueta(kDlgLinkLinea3, 93, 278, v), dlgLinkEtiqueta(kDlgLinkLinea4, 111, 163, v)};
    // The lines keep one left edge, the one the widest of them needs.
    int izquierda = 27;
    // Each label may have chosen its own left edge; with edges of 27, 27, 14 and 27, all four move
    // to 14. Labels only ever move left here, so none can pass the right margin.
    for (const QLabel *linea : lineas) {
        izquierda = std::min(izquierda, linea->x());
    }
    int n = 0;
    for (QLabel *linea : lineas) {
        linea->setObjectName(QStringLiteral("Label%1").arg(++n));
        linea->move(izquierda, linea->y());
    }

    // Never shown: it carries the user name to the OK handler.
    auto *usuario = new QLabel(m_mensajeLink, v);
    usuario->setObjectName(QStringLiteral("MessageUsuario"));
    usuario->hide();

    const QFontMetrics fm(v->font());
    // Average width of the 52 letters, in whole pixels. The button width multiplies before
    // dividing to lose less in rounding: an average of 7 gives 350 / 3 = 116.
    const int charX =
        fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52;
    const int anchoBoton = 50 * charX / 3;
    auto *ok = dlgLinkBoton("btnOK", kDlgLinkOk, "okGlyph", anchoBoton, v);
    auto *cancel = dlgLinkBoton("btnCancel", kDlgLinkCancelar, "CancelGlyph", anchoBoton, v);
    // The buttons' places are those of a narrower font; wider buttons are centred side by side.
    int xOk = 112;
    int xCancel = 198;
    // With an average letter of 5 the buttons are 83 wide, 112 + 83 + 3 is exactly 198, and the
    // fixed places hold. With 6 they are 100 wide, so OK moves to (382 - 206) / 2 = 88 and Cancel
    // to 194, leaving 6 between them.
    if (xOk + anchoBoton + 3 > xCancel) {
        xOk = (kDlgLinkAncho - (2 * anchoBoton + 6)) / 2;
        xCancel = xOk + anchoBoton + 6;
    }
    ok->setGeometry(xOk, 141, anchoBoton, 25);
    cancel->setGeometry(xCancel, 141, anchoBoton, 25);
    ok->setDefault(true);
    // Without autoDefault neither button becomes the default by receiving the focus, so OK stays
    // the one Return presses from the text field.
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);

    QWidget::setTabOrder(texto, ok);
    QWidget::setTabOrder(ok, cancel);
    texto->setFocus(Qt::OtherFocusReason);

    // The handler holds its own copy of the function, so the window does not depend on this object
    // once it is built.
    const MandarClaveTemporal mandar = m_mandar;
    QObject::connect(ok, &QPushButton::clicked, v, [v, texto, usuario, mandar] {
        dlgLinkEnviaSolicitud(texto->text(), usuario->text(), mandar);
        v->done(mrOk);
    });
    QObject::connect(cancel, &QPushButton::clicked, v, [v] { v->done(mrCancel); });
    return ventana;
}

ModalResult VDialogoLink::execute()
{
    const std::unique_ptr<QDialog> ventana = creaVentana();
    if (m_col >= 0 && m_row >= 0) {
        ventana->move(m_col, m_row);
    }
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect pantalla = screen != nullptr ? screen->geometry() : QRect(0, 0, 1024, 768);
    // Adding the screen's origin matters when the primary screen does not start at 0,0. On the
    // fallback of 1024 by 768 the window lands at 321, 291.
    ventana->move(pantalla.x() + (pantalla.width() - kDlgLinkAncho) / 2,
                  pantalla.y() + (pantalla.height() - kDlgLinkAlto) / 2);
    suenaAviso();
    m_modalResult = ejecutaModal(*ventana);
    return m_modalResult;
}

// One object serves every call, so properties keep their last value until they are set again.
VDialogoLink &dialogoLink()
{
    static VDialogoLink dialogo;
    return dialogo;
}

ModalResult muestraDialogoLink(const QString &caption, const QString &mensajeLink,
                               const QString &mensajeCompleto, int tipo, MsgDlgButtons botones, int helpCtx,
                               MsgDlgBtn defaultBoton)
{
    VDialogoLink &d = dialogoLink();
    d.setCaption(caption);
    d.setMensajeLink(mensajeLink);
    d.setMensajeCompleto(mensajeCompleto);
    d.setTipo(tipo);
    d.setBotones(botones);
    // Must come after setBotones, which would otherwise overwrite the help bit that a context
    // above 0 adds.
    d.setHelpCtx(helpCtx);
    d.setDefaultBoton(defaultBoton);
    return d.execute();
}

bool dialogoRecuperaClave(const QString &caption, const QString &usuario, int helpCtx,
                          VDialogoLink::MandarClaveTemporal mandar)
{
    // The request function lives only as long as this box.
    struct Limpia
    {
        // A destructor does the clearing so that it also happens when execute throws; otherwise
        // the shared box would keep the function, and whatever it captured, after the caller has
        // gone.
        ~Limpia() { dialogoLink().setMandarClaveTemporal({}); }
    } limpia;
    dialogoLink().setMandarClaveTemporal(std::move(mandar));
    // The result tells that the user pressed OK, not that a password was sent: the OK handler
    // closes with mrOk after a failed check or request as well.
    return muestraDialogoLink(caption, usuario, usuario, 4, MsgDlgButtons::fromBits(12), helpCtx,
                              MsgDlgBtn::mbOK) == mrOk;
}

} // namespace cardo
