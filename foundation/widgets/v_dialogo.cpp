/*
 * Builds a message box from its stored properties, runs it modally and reports the modal result.
 * Execution takes the first route that applies: an active DialogScript answers; else an installed
 * function receives the box's description and the answer is mrCancel; else a window is built,
 * shown and destroyed. The description and the window take title, button order, default button and
 * Esc button from the same methods, so they agree. The help handler and the no-script function are
 * shared by all boxes and have no lock, so they must be set and used on the main thread.
 */
#include "foundation/widgets/v_dialogo.h"

#include "foundation/widgets/contexto_ayuda.h"
#include "foundation/widgets/dialog_glyphs.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QThread>

#include <algorithm>
#include <utility>

namespace cardo {

// Created empty on first use, so it can be set even while other statics are still being
// initialized.
static std::function<void(int)> &vdlgHelpHandler()
{
    static std::function<void(int)> handler;
    return handler;
}

static std::function<void(const ShownDialog &)> &vdlgSinGuion()
{
    static std::function<void(const ShownDialog &)> destino;
    return destino;
}

// a * b / c rounded to the nearest integer, halves away from zero, without overflow.
int MetricasDialogo::mulDiv(int a, int b, int c)
{
    // A zero divisor yields -1 and never reaches the division below.
    if (c == 0) {
        return -1;
    }
    const qint64 n = qint64(a) * b;
    const qint64 absN = n < 0 ? -n : n;
    const qint64 absC = c < 0 ? -qint64(c) : qint64(c);
    // Adding half the divisor turns truncation into rounding, and working on magnitudes keeps it
    // symmetric around zero. For 50 * 7 / 3, (350 + 1) / 3 gives 117; for -5 * 1 / 2, (5 + 1) / 2
    // gives 3 and the result is -3.
    const qint64 q = (absN + absC / 2) / absC;
    return int((n < 0) != (c < 0) ? -q : q);
}

// Horizontal measures scale with charX over 3, vertical ones with charY over 8. With charX 6 and
// charY 13 the margins are 16 and 13, the spacings 20 and 16, a button is 100 wide, the button row
// 26 high and the gap between buttons 8.
MetricasDialogo MetricasDialogo::de(const QFont &fuente)
{
    const QFontMetrics fm(fuente);
    MetricasDialogo m;
    m.charX =
        fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52;
    m.charY = fm.height();
    m.margenH = mulDiv(8, m.charX, 3);
    m.margenV = mulDiv(8, m.charY, 8);
    m.espacioH = mulDiv(10, m.charX, 3);
    m.espacioV = mulDiv(10, m.charY, 8);
    m.anchoBoton = mulDiv(50, m.charX, 3);
    m.altoFilaBotones = mulDiv(16, m.charY, 8);
    m.espacioBotones = mulDiv(4, m.charX, 3);
    return m;
}

void VentanaDialogo::keyPressEvent(QKeyEvent *event)
{
    // QDialog would answer Esc with reject(), which gives mrCancel even where the Esc button is No
    // or OK. Clicking the button instead returns that button's own result. Other keys go on to
    // QDialog, where Enter presses the default button.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (botonEsc != nullptr) {
            botonEsc->click();
        }
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// A parent takes ownership of the button; with a null parent the caller must free it, as
// creaVentana does with its sample help button.
QPushButton *creaBotonDialogo(const MsgDlgBtnInfo &info, const QString &caption, int anchoBoton,
                              QWidget *parent)
{
    auto *boton = new QPushButton(parent);
    boton->setObjectName(QString::fromUtf8(info.nombre));
    boton->setProperty("skin", QStringLiteral("CardoMorado2013"));
    // The glyph sits at the left edge; getStringWidth pushes the caption into the middle.
    boton->setStyleSheet(QStringLiteral("text-align: left;"));
    const QPixmap glyph = glyphBoton(QString::fromUtf8(info.glyph));
    if (!glyph.isNull()) {
        boton->setIcon(QIcon(glyph));
        boton->setIconSize(glyph.size());
    }
    // The blanks are measured in the font the button has at this point, so a later font change
    // would shift the caption.
    boton->setText(getStringWidth(caption, anchoBoton, boton->font()));
    // Only the named default button answers Enter, wherever the focus is.
    boton->setAutoDefault(false);
    return boton;
}

// A button of the box with its name, glyph and caption; the caller places it and wires it.
static QPushButton *vdlgCreaBoton(const MsgDlgBtnInfo &info, int anchoBoton, QWidget *parent)
{
    return creaBotonDialogo(info, QString::fromUtf8(info.caption), anchoBoton, parent);
}

// Call it after setBotones, which replaces the whole set and would drop the help button added
// here.
void VDialogo::setHelpCtx(int helpCtx)
{
    m_helpCtx = helpCtx;
    if (helpCtx > 0) {
        m_botones.add(MsgDlgBtn::mbHelp);
    }
}

QString VDialogo::titulo() const
{
    return m_caption.isEmpty() ? tituloTipo(m_tipo) : m_caption;
}

std::optional<MsgDlgBtn> VDialogo::botonDefault() const
{
    if (m_botones.contains(m_defaultBoton)) {
        return m_defaultBoton;
    }
    return std::nullopt;
}

// Yes and No give No, OK and Help give OK, and a box with Retry alone gives none.
std::optional<MsgDlgBtn> VDialogo::botonCancelar() const
{
    for (MsgDlgBtn b : {MsgDlgBtn::mbCancel, MsgDlgBtn::mbNo}) {
        if (m_botones.contains(b)) {
            return b;
        }
    }
    // With neither Cancel nor No the cancel button would be OK, which may be absent too.
    if (m_botones.contains(MsgDlgBtn::mbOK)) {
        return MsgDlgBtn::mbOK;
    }
    return std::nullopt;
}

// The message goes out as stored, with its CR LF pairs, while the window's label gets LF only.
ShownDialog VDialogo::descripcion() const
{
    ShownDialog box;
    box.tipo = m_tipo;
    box.titulo = titulo();
    box.mensaje = m_mensaje;
    box.botones = m_botones.inOrder();
    box.defaultBoton = botonDefault();
    box.cancelBoton = botonCancelar();
    box.helpCtx = m_helpCtx;
    return box;
}

// The window owns the labels and buttons created here with plain new. The click handlers copy the
// values they need and not this, so the properties may change while the window is open.
std::unique_ptr<QDialog> VDialogo::creaVentana() const
{
    auto ventana = std::make_unique<VentanaDialogo>();
    ventana->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setContextoAyuda(ventana.get(), m_helpCtx);

    const QFontMetrics fm(ventana->font());
    const MetricasDialogo metricas = MetricasDialogo::de(ventana->font());
    const int margenH = metricas.margenH;
    const int margenV = metricas.margenV;
    const int espacioH = metricas.espacioH;
    const int espacioV = metricas.espacioV;
    const int anchoBoton = metricas.anchoBoton;
    const int altoFilaBotones = metricas.altoFilaBotones;
    const int espacioBotones = metricas.espacioBotones;

    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect pantalla = screen != nullptr ? screen->geometry() : QRect(0, 0, 1024, 768);

    // Qt breaks lines at LF; the message keeps its CR LF pairs everywhere else.
    QString texto = m_mensaje;
    // The pairs go first: replacing lone CRs before them would turn each CR LF into two line
    // breaks.
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Lines wrap at half the screen's width, 960 on a screen 1920 wide; the great height leaves
    // room for long messages.
    const QRect medida =
        fm.boundingRect(QRect(0, 0, pantalla.width() / 2, 1 << 20), Qt::AlignLeft | Qt::TextWordWrap, texto);
    const int anchoTexto = medida.width();
    const int altoTexto = texto.isEmpty() ? 0 : medida.height();

    const bool conImagen = tipoTieneImagen(m_tipo);
    const int anchoBloque = conImagen ? anchoTexto + espacioH + kImagenTipoLado : anchoTexto;
    const int altoBloque = conImagen ? std::max(altoTexto, kImagenTipoLado) : altoTexto;

    const std::vector<MsgDlgBtn> botones = m_botones.inOrder();
    const int n = int(botones.size());
    // Three buttons of 100 with gaps of 8 take 316.
    int anchoGrupo = n == 0 ? 0 : n * anchoBoton + (n - 1) * espacioBotones;

    // The help button is made 110 pixels wide, or wider when its glyph and caption need more in
    // the current font; a row that it makes wider than the others' slots widens the window, so
    // that the button is never cut off by the window's edge.
    int anchoAyuda = 110;
    if (m_botones.contains(MsgDlgBtn::mbHelp)) {
        // A throwaway button, never shown, supplies the size hint and is freed at the end of this
        // block.
        const std::unique_ptr<QPushButton> muestra(
            vdlgCreaBoton(msgDlgBtnInfo(MsgDlgBtn::mbHelp), anchoBoton, nullptr));
        anchoAyuda = std::max(anchoAyuda, muestra->sizeHint().width());
        const auto pos = int(std::find(botones.begin(), botones.end(), MsgDlgBtn::mbHelp) - botones.begin());
        // With OK and then Help, buttons of 100 and gaps of 8, the two slots take 208, but the
        // help button starts at 108 and ends at 218, so the row grows to 218.
        anchoGrupo = std::max(anchoGrupo, pos * (anchoBoton + espacioBotones) + anchoAyuda);
    }

    const int anchoCliente = std::max(anchoBloque, anchoGrupo) + 2 * margenH;
    // For a block 40 high and charY 13 this is 40 + 26 + 16 + 26 = 108, and the buttons start at
    // 13 + 40 + 16 = 69.
    const int altoCliente = altoBloque + altoFilaBotones + espacioV + 2 * margenV;
    ventana->setFixedSize(anchoCliente, altoCliente);
    ventana->move(pantalla.x() + pantalla.width() / 2 - anchoCliente / 2,
                  pantalla.y() + pantalla.height() / 2 - altoCliente / 2);
    ventana->setWindowTitle(titulo());

    if (conImagen) {
        auto *imagen = new QLabel(ventana.get());
        imagen->setObjectName(QStringLiteral("Image"));
        imagen->setGeometry(margenH, margenV, kImagenTipoLado, kImagenTipoLado);
        imagen->setPixmap(imagenTipo(m_tipo));
    }

    auto *mensaje = new QLabel(ventana.get());
    mensaje->setObjectName(QStringLiteral("Message"));
    // Plain text shows any markup in the message literally and keeps the label in step with the
    // size measured above, which also treats it as plain text.
    mensaje->setTextFormat(Qt::PlainText);
    mensaje->setWordWrap(true);
    mensaje->setAlignment(Qt::AlignCenter);
    mensaje->setText(texto);
    mensaje->setGeometry(margenH + (conImagen ? kImagenTipoLado + espacioH : 0), margenV, anchoTexto,
                         altoTexto);

    const std::optional<MsgDlgBtn> porDefecto = botonDefault();
    const std::optional<MsgDlgBtn> cancelar = botonCancelar();
    int x = (anchoCliente - anchoGrupo) / 2;
    const int y = margenV + altoBloque + espacioV;
    VentanaDialogo *v = ventana.get();
    for (MsgDlgBtn b : botones) {
        const MsgDlgBtnInfo &info = msgDlgBtnInfo(b);
        QPushButton *boton = vdlgCreaBoton(info, anchoBoton, v);
        // An empty optional equals no button, so a box without a default or Esc button passes both
        // tests by.
        if (porDefecto == b) {
            boton->setDefault(true);
            boton->setFocus();
        }
        if (cancelar == b) {
            v->botonEsc = boton;
        }
        boton->setGeometry(x, y, anchoBoton, 25);
        x += anchoBoton + espacioBotones;
        const ModalResult resultado = info.resultado;
        if (b == MsgDlgBtn::mbHelp) {
            setContextoAyuda(boton, m_helpCtx);
            boton->resize(anchoAyuda, 25);
            const int contexto = m_helpCtx;
            // The window is the connection's context and the button's parent, so v is valid
            // whenever this runs. Help opens first, then the box closes with the help button's
            // result.
            QObject::connect(boton, &QPushButton::clicked, v, [v, contexto, resultado] {
                muestraAyuda(contexto);
                v->done(resultado);
            });
        } else {
            QObject::connect(boton, &QPushButton::clicked, v, [v, resultado] { v->done(resultado); });
        }
    }
    return ventana;
}

ModalResult VDialogo::execute()
{
    Q_ASSERT(QCoreApplication::instance() != nullptr &&
             QThread::currentThread() == QCoreApplication::instance()->thread());
    // The script comes before the no-script function, so a scripted test never triggers the
    // latter.
    if (DialogScript::active()) {
        const ModalResult answer = DialogScript::take(descripcion());
        // No button is clicked here, so the help handler is called directly to match what the
        // window does.
        if (answer == mrHelp) {
            muestraAyuda(m_helpCtx);
        }
        m_modalResult = answer;
        return answer;
    }
    if (const auto &destino = vdlgSinGuion()) {
        destino(descripcion());
        m_modalResult = mrCancel;
        return mrCancel;
    }
    const std::unique_ptr<QDialog> ventana = creaVentana();
    QApplication::beep();
    // The result is stored only once exec returns, so a nested execute on this same box during the
    // modal loop cannot alter what this call returns.
    m_modalResult = ventana->exec();
    return m_modalResult;
}

void VDialogo::setHelpHandler(std::function<void(int)> handler)
{
    vdlgHelpHandler() = std::move(handler);
}

void VDialogo::muestraAyuda(int helpCtx)
{
    if (const auto &handler = vdlgHelpHandler()) {
        handler(helpCtx);
    }
}

std::function<void(const ShownDialog &)>
VDialogo::setSinGuion(std::function<void(const ShownDialog &)> destino)
{
    // The caller gets the previous function back and can reinstall it later.
    return std::exchange(vdlgSinGuion(), std::move(destino));
}

const std::function<void(const ShownDialog &)> &VDialogo::sinGuion()
{
    return vdlgSinGuion();
}

// The test programs' main reaches the hook through this name when the program links the message
// boxes at all; a program without them has no box to guard.
extern "C" void cardoCajasSinGuion(void (*informe)(const char *texto))
{
    // The text handed to informe lives in a temporary buffer, so informe must copy whatever it
    // keeps beyond the call.
    VDialogo::setSinGuion([informe](const ShownDialog &caja) {
        informe((caja.titulo + QStringLiteral(": ") + caja.mensaje).toUtf8().constData());
    });
}

QString getStringWidth(const QString &textoOrigen, int anchocaja, const QFont &fuente)
{
    const QFontMetrics fm(fuente);
    // A font whose blank has no width could never fill the box.
    if (fm.horizontalAdvance(QLatin1Char(' ')) <= 0) {
        return textoOrigen;
    }
    const int w = fm.horizontalAdvance(textoOrigen) + 33;
    QString pad;
    int e = 0;
    // The doubled width counts the blanks on both sides of the caption. With blanks of 4, a
    // caption of 27 and a box of 100, w is 60; e goes 16, 24, 32, 40 and the loop stops at 4
    // blanks. A caption that already fills the box gets none.
    while (e + w < anchocaja) {
        pad += QLatin1Char(' ');
        e = 2 * fm.horizontalAdvance(pad + QLatin1Char(' '));
    }
    return pad + textoOrigen;
}

bool dialogoAtencion(const QString &mensaje)
{
    // The lambda runs on the first call only; later calls change just the message. This box is
    // separate from the one obtieneDialogo returns.
    static VDialogo dialogo = [] {
        VDialogo d;
        d.setCaption(QStringLiteral("¡ Atención !"));
        d.setTipo(MsgDlgType::mtWarning);
        d.setBotones({MsgDlgBtn::mbOK, MsgDlgBtn::mbCancel});
        d.setDefaultBoton(MsgDlgBtn::mbCancel);
        d.setHelpCtx(0);
        return d;
    }();
    dialogo.setMensaje(mensaje);
    return dialogo.execute() == mrOk;
}

} // namespace cardo
