/*
 * Shows the stamping service's messages in a modal dialog, either as plain text or as an HTML page
 * read from a file. The public functions hand their arguments to one of two long-lived dialog
 * objects, which are refilled for a call and then executed. Execution takes one of three routes: a
 * dialog script answers, an installed receiver gets a description, or a real window is built and
 * run. Pages are rendered with their resource requests answered by empty content, and links, from
 * the page or from the OK button, pass through one opener that accepts web addresses alone.
 */
#include "timbrado/widgets/dialogos_mensaje_timbrado.h"

#include "foundation/shell_tools.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "foundation/widgets/dialog_glyphs.h"
#include "foundation/widgets/v_dialogo.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QTextDocument>
#include <QThread>
#include <QUrl>

#include <atomic>

namespace cardo {

namespace {

// Counts requests, not distinct resources, so a page that asks twice for the same image adds two.
// It is shared by both HTML classes below and is not reset here.
std::atomic<int> g_recursosNegados{0};

// The page of a message, read as UTF-8 up to its bound; empty when it cannot be read.
QString leePagina(const QString &archivo)
{
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly)) {
        return QString();
    }
    // The bound is in bytes of the file, not in characters, so a page with accented text reaches
    // it after fewer characters.
    return QString::fromUtf8(f.read(DialogoMensajeTimbrado::kMaxBytesPagina));
}

// What a page gets for a resource it names: an empty one of its kind. An image has to be an
// image: for one it is not given, the text layer reads the file the name points to itself.
QVariant recursoVacio(int tipo)
{
    ++g_recursosNegados;
    if (tipo == QTextDocument::ImageResource) {
        QImage vacia(1, 1, QImage::Format_ARGB32);
        vacia.fill(Qt::transparent);
        return vacia;
    }
    if (tipo == QTextDocument::StyleSheetResource) {
        return QString(QLatin1String(""));
    }
    return QByteArray("");
}

// The page as a document that loads nothing the page names (no image, style sheet or other
// file, local or remote): its text alone.
class DocumentoMensaje final : public QTextDocument
{
protected:
    QVariant loadResource(int tipo, const QUrl &) override { return recursoVacio(tipo); }
};

// The browser of the web dialog: it shows the one page it was given and loads nothing else (no
// image, style sheet or other page, local or remote); a click on a link goes to the link opener
// and the page stays.
class NavegadorMensaje final : public QTextBrowser
{
public:
    explicit NavegadorMensaje(QWidget *parent)
        : QTextBrowser(parent)
    {
        setObjectName(QStringLiteral("WebBrowser"));
        // With this off, a click does not navigate but anchorClicked is still emitted, which is
        // what lets the handler below take the link.
        setOpenLinks(false);
        setOpenExternalLinks(false);
        setReadOnly(true);
        connect(this, &QTextBrowser::anchorClicked, this,
                [](const QUrl &url) { abreLigaServicioTimbrado(url); });
    }

    // The browser's document asks its browser for resources, so this override is needed besides
    // the one in DocumentoMensaje, which serves a document without a widget.
    QVariant loadResource(int tipo, const QUrl &) override { return recursoVacio(tipo); }
};

// The button that Esc stands for, by precedence and not by position: {No, OK} gives No, {OK, Help}
// gives OK, and Help alone gives nullopt. descripcion() and creaVentana() both use it, so a
// scripted dialog and a real one agree.
std::optional<MsgDlgBtn> botonCancelarDe(MsgDlgButtons botones)
{
    for (MsgDlgBtn b : {MsgDlgBtn::mbCancel, MsgDlgBtn::mbNo, MsgDlgBtn::mbOK}) {
        if (botones.contains(b)) {
            return b;
        }
    }
    return std::nullopt;
}

} // namespace

int DialogoMensajeTimbrado::recursosNegados()
{
    return g_recursosNegados.load();
}

// Opens absolute http and https addresses that name a host. A file or mailto link, a relative one
// or one without a host gives false and nothing is opened; otherwise the result is that of the
// desktop call.
bool abreLigaServicioTimbrado(const QUrl &url)
{
    const QString esquema = url.scheme().toLower();
    if (!url.isValid() || (esquema != QLatin1String("http") && esquema != QLatin1String("https")) ||
        url.host().isEmpty()) {
        return false;
    }
    return abreEnEscritorio(url);
}

// A positive context adds Help to the buttons already set, so it has to be called after they are.
// Zero or less stores the context and leaves the set alone; it does not take Help out again.
void DialogoMensajeTimbrado::setHelpCtx(int helpCtx)
{
    m_helpCtx = helpCtx;
    if (helpCtx > 0) {
        m_botones.add(MsgDlgBtn::mbHelp);
    }
}

QString DialogoMensajeTimbrado::titulo() const
{
    return m_caption.isEmpty() ? tituloTipo(m_tipo) : m_caption;
}

QString DialogoMensajeTimbrado::captionOK() const
{
    // The ampersand makes the first letter the shortcut: a label "Renovar" becomes "&Renovar",
    // reached with Alt+R.
    return QLatin1Char('&') + m_botonOK.label;
}

QString DialogoMensajeTimbrado::captionCancel() const
{
    // Trimming serves the test alone. A label of blanks falls back to "&Cerrar", while one with
    // text is used untrimmed.
    return m_botonCLOSE.label.trimmed().isEmpty() ? QStringLiteral("&Cerrar")
                                                  : QLatin1Char('&') + m_botonCLOSE.label;
}

// With no address on the OK button this does nothing. The opener's result is ignored, so a refused
// link does not keep the dialog from closing.
void DialogoMensajeTimbrado::linkClick() const
{
    if (!m_botonOK.url.isEmpty()) {
        abreLigaServicioTimbrado(QUrl(m_botonOK.url));
    }
}

// The dialog as plain data, for the routes of execute() that open no window. m_link holds the
// message itself for an aviso and the page's file name for the web kind, whose HTML is reduced
// here to its text.
ShownDialog DialogoMensajeTimbrado::descripcion() const
{
    ShownDialog box;
    box.tipo = m_tipo;
    box.titulo = titulo();
    if (m_clase == Clase::aviso) {
        box.mensaje = m_link;
    } else {
        DocumentoMensaje pagina;
        pagina.setHtml(leePagina(m_link));
        box.mensaje = pagina.toPlainText();
    }
    box.botones = m_botones.inOrder();
    // A default that is not among the buttons is left unset in the description rather than naming
    // a button the dialog lacks.
    if (m_botones.contains(m_defaultBoton)) {
        box.defaultBoton = m_defaultBoton;
    }
    box.cancelBoton = botonCancelarDe(m_botones);
    box.helpCtx = m_helpCtx;
    return box;
}

// Builds the window by hand-computed geometry, without layouts: buttons are created first to learn
// their total width, then the message sets the client size, and last the buttons are placed. The
// OK handler captures this object, so the window must not outlive it.
std::unique_ptr<QDialog> DialogoMensajeTimbrado::creaVentana() const
{
    auto ventana = std::make_unique<VentanaDialogo>();
    ventana->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    ventana->setWindowTitle(titulo());
    setContextoAyuda(ventana.get(), m_helpCtx);

    const QFontMetrics fm(ventana->font());
    const MetricasDialogo m = MetricasDialogo::de(ventana->font());
    const int margenH = m.margenH;
    const int margenV = m.margenV;
    const int espacioV = m.espacioV;
    const int anchoBoton = m.anchoBoton;
    const int espacioBotones = m.espacioBotones;
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a screen the layout still needs bounds, so a 1024 by 768 area is assumed.
    const QRect pantalla = screen != nullptr ? screen->geometry() : QRect(0, 0, 1024, 768);

    const bool conImagen = tipoTieneImagen(m_tipo);
    // Width taken up by the image and the gap after it; 0 for a type without image, so the message
    // starts at the margin.
    const int anchoImagen = conImagen ? kImagenTipoLado + m.espacioH : 0;
    if (conImagen) {
        auto *imagen = new QLabel(ventana.get());
        imagen->setObjectName(QStringLiteral("Image"));
        imagen->setGeometry(margenH, margenV, kImagenTipoLado, kImagenTipoLado);
        imagen->setPixmap(imagenTipo(m_tipo));
    }

    // The buttons: captions (the service's for OK and Cancel), hints and results; placed below.
    std::vector<std::pair<QPushButton *, int>> botones;
    for (MsgDlgBtn b : m_botones.inOrder()) {
        const MsgDlgBtnInfo &info = msgDlgBtnInfo(b);
        QString caption = msgDlgBtnCaption(b);
        if (b == MsgDlgBtn::mbOK) {
            caption = captionOK();
        } else if (b == MsgDlgBtn::mbCancel) {
            caption = captionCancel();
        }
        QPushButton *boton = creaBotonDialogo(info, caption, anchoBoton, ventana.get());
        if (b == MsgDlgBtn::mbOK) {
            boton->setToolTip(m_botonOK.caption);
        } else if (b == MsgDlgBtn::mbCancel) {
            boton->setToolTip(m_botonCLOSE.caption);
        }
        const QString texto = boton->text();
        // An aviso uses equal buttons. In the web kind a button fits its caption plus a blank, 25
        // pixels and its icon if present, so a long service label is not cut.
        const int ancho = m_clase == Clase::aviso
                              ? anchoBoton
                              : QFontMetrics(ventana->font()).horizontalAdvance(texto + QLatin1Char(' ')) +
                                    25 + (boton->icon().isNull() ? 0 : boton->iconSize().width());
        botones.emplace_back(boton, ancho);
        VentanaDialogo *v = ventana.get();
        const ModalResult resultado = info.resultado;
        if (b == MsgDlgBtn::mbOK) {
            QObject::connect(boton, &QPushButton::clicked, v, [this, v, resultado] {
                // The link is opened before done() ends the modal loop; the result is the button's
                // whether or not the link was opened.
                linkClick();
                v->done(resultado);
            });
        } else if (b == MsgDlgBtn::mbHelp) {
            setContextoAyuda(boton, m_helpCtx);
            const int contexto = m_helpCtx;
            QObject::connect(boton, &QPushButton::clicked, v, [v, contexto, resultado] {
                VDialogo::muestraAyuda(contexto);
                v->done(resultado);
            });
        } else {
            QObject::connect(boton, &QPushButton::clicked, v, [v, resultado] { v->done(resultado); });
        }
        if (b == m_defaultBoton) {
            boton->setDefault(true);
            boton->setFocus();
        }
        if (botonCancelarDe(m_botones) == b) {
            v->botonEsc = boton;
        }
    }
    int anchoGrupo = 0;
    for (const auto &[boton, ancho] : botones) {
        // The gap is added before each button but the first: widths 75, 75 and 75 with a gap of 5
        // give 235.
        anchoGrupo += (anchoGrupo == 0 ? 0 : espacioBotones) + ancho;
    }

    int anchoCliente = 0;
    int altoCliente = 0;
    int yBotones = 0;
    if (m_clase == Clase::aviso) {
        QString texto = m_link;
        texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        // The text wraps at half the screen's width; the height of 1 << 20 is there just to be no
        // limit, and the measured rectangle gives the real size.
        const QRect medida = fm.boundingRect(QRect(0, 0, pantalla.width() / 2, 1 << 20),
                                             Qt::AlignLeft | Qt::TextWordWrap, texto);
        const int altoTexto = texto.isEmpty() ? 0 : medida.height();
        const int altoBloque = conImagen ? std::max(altoTexto, kImagenTipoLado) : altoTexto;
        auto *mensaje = new QLabel(ventana.get());
        mensaje->setObjectName(QStringLiteral("Message"));
        mensaje->setTextFormat(Qt::PlainText);
        mensaje->setWordWrap(true);
        mensaje->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        mensaje->setText(texto);
        mensaje->setGeometry(margenH + anchoImagen, margenV, medida.width(), altoTexto);
        // The wider of message and button row decides the width: an image column of 42, text of
        // 200, buttons of 160 and margins of 10 give max(242, 160) + 20 = 262.
        anchoCliente = std::max(anchoImagen + medida.width(), anchoGrupo) + 2 * margenH;
        altoCliente = altoBloque + m.altoFilaBotones + espacioV + 2 * margenV;
        yBotones = altoBloque + margenV + espacioV;
    } else {
        // Both sides scale with the same character width, so the box stays about three times as
        // wide as high whatever the font.
        const int anchoCaja = MetricasDialogo::mulDiv(300, m.charX, 3);
        const int altoCaja = MetricasDialogo::mulDiv(100, m.charX, 3);
        auto *caja = new QGroupBox(ventana.get());
        caja->setObjectName(QStringLiteral("GroupBox"));
        caja->setGeometry(margenH + anchoImagen, margenV, anchoCaja, altoCaja);
        auto *navegador = new NavegadorMensaje(ventana.get());
        navegador->setHtml(leePagina(m_link));
        // Inset by 2 pixels on each side, hence 4 less in width and height, so the frame of the
        // box stays visible around the page.
        navegador->setGeometry(margenH + anchoImagen + 2, margenV + 2, anchoCaja - 4, altoCaja - 4);
        anchoCliente = std::max(anchoCaja + anchoImagen, anchoGrupo) + 2 * margenH;
        altoCliente = altoCaja + m.altoFilaBotones + espacioV + 2 * margenV;
        yBotones = altoCaja + margenV + espacioV;
    }
    // Centres the button row: a client width of 262 and a row of 160 start it at 51.
    int x = (anchoCliente - anchoGrupo) / 2;
    for (const auto &[boton, ancho] : botones) {
        boton->setGeometry(x, yBotones, ancho, 25);
        x += ancho + espacioBotones;
    }
    ventana->setFixedSize(anchoCliente, altoCliente);
    ventana->move(pantalla.x() + pantalla.width() / 2 - anchoCliente / 2,
                  pantalla.y() + pantalla.height() / 2 - altoCliente / 2);
    return ventana;
}

// Runs the dialog and returns its result, also kept in m_modalResult. A script has priority over
// the receiver, and the window comes last; it must be called on the application's main thread,
// which the assertion checks in debug builds.
ModalResult DialogoMensajeTimbrado::execute()
{
    Q_ASSERT(QCoreApplication::instance() != nullptr &&
             QThread::currentThread() == QCoreApplication::instance()->thread());
    if (DialogScript::active()) {
        m_modalResult = DialogScript::take(descripcion());
        // No button is really clicked on this route, so the effects of OK and Help are carried out
        // here to match the window's handlers.
        if (m_modalResult == mrOk) {
            linkClick();
        } else if (m_modalResult == mrHelp) {
            VDialogo::muestraAyuda(m_helpCtx);
        }
        return m_modalResult;
    }
    // The receiver takes the message but gives no answer, so the outcome is reported as Cancel and
    // neither link nor help is opened.
    if (const auto &destino = VDialogo::sinGuion()) {
        destino(descripcion());
        m_modalResult = mrCancel;
        return m_modalResult;
    }
    const std::unique_ptr<QDialog> ventana = creaVentana();
    QApplication::beep();
    m_modalResult = ventana->exec();
    return m_modalResult;
}

// One object per kind, created at the first call and kept until the program ends, so what one
// message sets remains until it is set again.
DialogoMensajeTimbrado &obtieneDialogoAvisosTimbrado()
{
    static DialogoMensajeTimbrado dialogo(DialogoMensajeTimbrado::Clase::aviso);
    return dialogo;
}

DialogoMensajeTimbrado &obtieneDialogoWebTimbrado()
{
    static DialogoMensajeTimbrado dialogo(DialogoMensajeTimbrado::Clase::web);
    return dialogo;
}

namespace {

// Sets the properties of the shared dialog again, so that nothing from the previous message shows
// in this one.
ModalResult muestra(DialogoMensajeTimbrado &d, const QString &caption, const QString &link, MsgDlgType tipo,
                    MsgDlgButtons botones, const InfoBotonOKDialogo &botonOK,
                    const InfoBotonCLOSEDialogo &botonCLOSE, int helpCtx, MsgDlgBtn defaultBoton)
{
    d.setCaption(caption);
    d.setLinkTemporal(link);
    d.setTipo(tipo);
    d.setBotones(botones);
    d.setBotonOK(botonOK);
    d.setBotonCLOSE(botonCLOSE);
    d.setDefaultBoton(defaultBoton);
    // Comes after setBotones, because it adds Help to the set given there.
    d.setHelpCtx(helpCtx);
    return d.execute();
}

} // namespace

ModalResult muestraDialogoAvisosTimbrado(const QString &caption, const QString &texto, MsgDlgType tipo,
                                         MsgDlgButtons botones, const InfoBotonOKDialogo &botonOK,
                                         const InfoBotonCLOSEDialogo &botonCLOSE, int helpCtx,
                                         MsgDlgBtn defaultBoton)
{
    return muestra(obtieneDialogoAvisosTimbrado(), caption, texto, tipo, botones, botonOK, botonCLOSE,
                   helpCtx, defaultBoton);
}

ModalResult muestraDialogoWebTimbrado(const QString &caption, const QString &archivo, MsgDlgType tipo,
                                      MsgDlgButtons botones, const InfoBotonOKDialogo &botonOK,
                                      const InfoBotonCLOSEDialogo &botonCLOSE, int helpCtx,
                                      MsgDlgBtn defaultBoton)
{
    return muestra(obtieneDialogoWebTimbrado(), caption, archivo, tipo, botones, botonOK, botonCLOSE, helpCtx,
                   defaultBoton);
}

void dialogoAvisosTimbrado(const DatosDialogoTimbrado &datos, int helpCtx)
{
    muestraDialogoAvisosTimbrado(datos.titulo, datos.texto, datos.tipo, datos.botones, datos.botonOK,
                                 datos.botonCLOSE, helpCtx, MsgDlgBtn::mbOK);
}

// Here datos.texto is the name of the page's file, not the message text as in
// dialogoAvisosTimbrado. OK is the default button in both.
void dialogoWebTimbrado(const DatosDialogoTimbrado &datos, int helpCtx)
{
    muestraDialogoWebTimbrado(datos.titulo, datos.texto, datos.tipo, datos.botones, datos.botonOK,
                              datos.botonCLOSE, helpCtx, MsgDlgBtn::mbOK);
}

} // namespace cardo
