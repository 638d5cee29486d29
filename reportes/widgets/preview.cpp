/*
 * Shows prepared report pages in a window and hands them to a print function after asking for a
 * range and copies. Page moves, zoom changes and window resizing set the page number, zoom or fit
 * mode and then go through actualiza, which works out the zoom, resizes the page widget, repaints
 * it and rewrites the status text. The page widget holds no state of its own: it asks the Preview
 * for the report and page at each paint. The range question and the print function are
 * process-wide replaceable functions, so what is installed applies to all previews.
 */
#include "reportes/widgets/preview.h"

#include "foundation/data_set_dialogs.h"
#include "foundation/error.h"

#include <QActionGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace cardo {

namespace {

// Kept in a function-local static so that it is built on first use, whatever the initialization
// order of other files. The reference lets setPideRangoPaginas assign to it.
std::function<bool(int &, int &, int &)> &sustitutoRango()
{
    static std::function<bool(int &, int &, int &)> s;
    return s;
}

std::function<bool(const ReportePreparado &)> &impresionPreview()
{
    static std::function<bool(const ReportePreparado &)> f;
    return f;
}

// On failure valor has already been overwritten with 0, because toInt returns 0 for text it cannot
// parse. " 12 " gives 12; "12a" shows the message, returns the focus to the field and gives false.
bool leeEntero(QLineEdit *edit, const QString &etiqueta, int &valor)
{
    bool ok = false;
    valor = edit->text().trimmed().toInt(&ok);
    if (!ok) {
        dsDialogoError(QStringLiteral("Imprimir"), QStringLiteral("'") + edit->text() +
                                                       QStringLiteral("' no es un número entero válido (") +
                                                       etiqueta + u')');
        edit->setFocus();
    }
    return ok;
}

// The page drawn at the preview's zoom.
class HojaPreview final : public QWidget
{
public:
    HojaPreview(const Preview &preview, QWidget *parent)
        : QWidget(parent)
        , m_preview(preview)
    {
        // Qt does not erase the background of an opaque widget, so paintEvent must cover the whole
        // rectangle itself; its first fillRect does that.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0x80, 0x80, 0x80));
        const ReportePreparado &r = m_preview.reporte();
        // The margin of 8 pixels on each side matches the 16 that actualiza adds to the page size.
        // A widget 616 pixels wide leaves 600 for the page.
        const QRectF hoja = QRectF(rect()).adjusted(8, 8, -8, -8);
        painter.fillRect(hoja.translated(3, 3), QColor(0x50, 0x50, 0x50));
        painter.fillRect(hoja, Qt::white);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // The preview counts pages from 1 and the vector from 0. An empty report stays on page 1,
        // so p is 0, the test 0 < 0 fails and only the blank sheet is painted.
        const int p = m_preview.paginaActual() - 1;
        if (p >= 0 && p < r.cuantasPaginas())
            dibujaPagina(painter, r.paginas[std::size_t(p)], r.tamanoPagina, hoja);
    }

private:
    const Preview &m_preview;
};

} // namespace

RangoPaginas::RangoPaginas(QWidget *parent)
    : QDialog(parent)
    , m_inicial(new QLineEdit(QStringLiteral("1"), this))
    , m_final(new QLineEdit(QStringLiteral("9999"), this))
    , m_copias(new QSpinBox(this))
{
    setWindowTitle(QStringLiteral("Imprimir"));
    m_copias->setRange(1, 100);
    // Stepping up from 100 goes round to 1, and stepping down from 1 goes to 100.
    m_copias->setWrapping(true);
    m_copias->setValue(1);
    auto *forma = new QFormLayout;
    forma->addRow(QStringLiteral("Rango de Páginas:"), m_inicial);
    forma->addRow(QStringLiteral("Al:"), m_final);
    forma->addRow(QStringLiteral("# Copias:"), m_copias);
    auto *botones = new QDialogButtonBox(this);
    QPushButton *ok = botones->addButton(QStringLiteral("  &OK"), QDialogButtonBox::AcceptRole);
    botones->addButton(QStringLiteral("&Cancelar"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    connect(botones, &QDialogButtonBox::accepted, this, &RangoPaginas::accept);
    connect(botones, &QDialogButtonBox::rejected, this, &RangoPaginas::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(forma);
    layout->addWidget(botones);
}

// Gives 0 when the text is not an integer. After OK that cannot happen, because accept has already
// parsed both fields.
int RangoPaginas::inicial() const
{
    return m_inicial->text().trimmed().toInt();
}

int RangoPaginas::final_() const
{
    return m_final->text().trimmed().toInt();
}

int RangoPaginas::copias() const
{
    return m_copias->value();
}

void RangoPaginas::setInicial(int valor)
{
    m_inicial->setText(QString::number(valor));
}

void RangoPaginas::setFinal(int valor)
{
    m_final->setText(QString::number(valor));
}

void RangoPaginas::setCopias(int valor)
{
    m_copias->setValue(valor);
}

// The base accept closes the dialog, so returning before it keeps the dialog open with the focus
// on the wrong field. The || stops at the first failure, so one attempt shows one message at most.
void RangoPaginas::accept()
{
    int v = 0;
    if (!leeEntero(m_inicial, QStringLiteral("Rango de Páginas"), v) ||
        !leeEntero(m_final, QStringLiteral("Al"), v))
        return;
    QDialog::accept();
}

// A substitute takes over completely, including the return value. With the dialog, the arguments
// are written only after OK, so cancelling leaves the caller's values as they were.
bool pideRangoPaginas(int &inicial, int &final_, int &copias)
{
    if (sustitutoRango())
        return sustitutoRango()(inicial, final_, copias);
    RangoPaginas dialogo;
    dialogo.setInicial(inicial);
    dialogo.setFinal(final_);
    // The spin box clamps to its range: 0 copies is shown, and on OK returned, as 1.
    dialogo.setCopias(copias);
    if (dialogo.exec() != QDialog::Accepted)
        return false;
    inicial = dialogo.inicial();
    final_ = dialogo.final_();
    copias = dialogo.copias();
    return true;
}

// An empty function brings the dialog back.
void setPideRangoPaginas(std::function<bool(int &, int &, int &)> sustituto)
{
    sustitutoRango() = std::move(sustituto);
}

void Preview::setImpresion(std::function<bool(const ReportePreparado &)> imprime)
{
    impresionPreview() = std::move(imprime);
}

Preview::Preview(std::shared_ptr<ReportePreparado> reporte, const QString &caption, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_reporte(std::move(reporte))
    , m_area(new QScrollArea(this))
    , m_hoja(nullptr)
    , m_status(new QLabel(QStringLiteral("Calculando..."), this))
{
    // close() also deletes the object, so a Preview must be created with new and not on the stack.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(caption);
    auto *barra = new QToolBar(this);
    barra->setMovable(false);
    barra->setContextMenuPolicy(Qt::PreventContextMenu);
    barra->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto *zooms = new QActionGroup(this);
    // The optional variant allows no action to be checked, which eventFilter needs when a click
    // leaves the preset zooms.
    zooms->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    const auto accion = [&](const QString &texto, const QString &hint, auto slot, bool checable = false) {
        QAction *a = barra->addAction(texto);
        a->setToolTip(hint);
        a->setStatusTip(hint);
        a->setCheckable(checable);
        if (checable)
            zooms->addAction(a);
        // triggered fires on user activation but not on setChecked, so the zoom methods can check
        // their own action without calling themselves again.
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    m_completa = accion(
        QStringLiteral("Página"), QStringLiteral("Vista Página Completa"), [this] { zoomPagina(); }, true);
    m_cien = accion(
        QStringLiteral("100%"), QStringLiteral("Vista 100%"), [this] { zoom100(); }, true);
    m_ancho = accion(
        QStringLiteral("Ancho"), QStringLiteral("Vista Ancho Página"), [this] { zoomAncho(); }, true);
    // Agrees with the initial value of m_ajuste, so the first layout is already fitted to the
    // width.
    m_ancho->setChecked(true);
    barra->addSeparator();
    accion(QStringLiteral("|◀"), QStringLiteral("Primera Página"), [this] { irAPagina(1); });
    // No limit is tested here because irAPagina clamps: on page 1 this asks for page 0 and stays
    // on 1.
    accion(QStringLiteral("◀"), QStringLiteral("Página Anterior"), [this] { irAPagina(m_pagina - 1); });
    accion(QStringLiteral("▶"), QStringLiteral("Página Siguiente"), [this] { irAPagina(m_pagina + 1); });
    accion(QStringLiteral("▶|"), QStringLiteral("Última página"),
           [this] { irAPagina(m_reporte->cuantasPaginas()); });
    barra->addSeparator();
    accion(QStringLiteral("Imprimir"), QStringLiteral("Imprimir"), [this] { imprime(); });
    m_grafica =
        accion(QStringLiteral("Gráfica"), QStringLiteral("Gráfica (Ctrl + G)"), [this] { abreGrafica(); });
    m_grafica->setObjectName(QStringLiteral("BGrafica"));
    m_grafica->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    m_grafica->setVisible(false);

    // Must exist before the window is shown, because showing sends a resize event and resizeEvent
    // calls actualiza, which uses the sheet.
    m_hoja = new HojaPreview(*this, m_area);
    m_hoja->installEventFilter(this);
    m_area->setWidget(m_hoja);
    m_area->setAlignment(Qt::AlignHCenter);
    m_area->setBackgroundRole(QPalette::Dark);
    auto *estado = new QStatusBar(this);
    estado->addPermanentWidget(m_status);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(barra);
    layout->addWidget(m_area, 1);
    layout->addWidget(estado);
    // The window itself takes the keys: the scroll area and the buttons never hold the focus.
    m_area->setFocusPolicy(Qt::NoFocus);
    for (QWidget *boton : barra->findChildren<QWidget *>())
        boton->setFocusPolicy(Qt::NoFocus);
    setFocusPolicy(Qt::StrongFocus);
    resize(900, 700);
    showMaximized();
    // Above the window that opened it, however often it is opened.
    raise();
    activateWindow();
    setFocus();
    actualiza();
}

QString Preview::status() const
{
    return m_status->text();
}

void Preview::setShowGrafica(bool on)
{
    m_grafica->setVisible(on);
}

// Reports the action's own flag, not whether the button can be seen on the screen.
bool Preview::showGrafica() const
{
    return m_grafica->isVisible();
}

// The button follows the function: an empty one hides it again.
void Preview::setGrafica(std::function<void(QWidget *)> abre)
{
    m_abreGrafica = std::move(abre);
    setShowGrafica(bool(m_abreGrafica));
}

// The method is public, so it repeats the test instead of relying on the button being hidden. Only
// Error is turned into a message; other exceptions go on to the caller.
void Preview::abreGrafica()
{
    if (!m_abreGrafica || !m_grafica->isVisible())
        return;
    try {
        m_abreGrafica(this);
    } catch (const Error &e) {
        dsDialogoError(QStringLiteral("Gráfica"), e.message());
    }
}

void Preview::irAPagina(int pagina)
{
    // With 5 pages, 6 becomes 5 and 0 becomes 1. The inner qMax keeps the upper limit at 1 for an
    // empty report, since qBound needs a minimum no greater than its maximum.
    m_pagina = qBound(1, pagina, qMax(1, m_reporte->cuantasPaginas()));
    actualiza();
}

void Preview::zoomPagina()
{
    // Clicking the action when it is already checked unchecks it, as the group allows that; this
    // checks it again.
    m_completa->setChecked(true);
    m_ajuste = Ajuste::Pagina;
    actualiza();
}

void Preview::zoom100()
{
    m_cien->setChecked(true);
    m_ajuste = Ajuste::Ninguno;
    // Set by hand because actualiza leaves m_zoom alone when no fit is active.
    m_zoom = 100;
    actualiza();
}

void Preview::zoomAncho()
{
    m_ancho->setChecked(true);
    m_ajuste = Ajuste::Ancho;
    actualiza();
}

void Preview::actualiza()
{
    const QSizeF pagina = m_reporte->tamanoPagina;
    // 100% is the page at the screen's resolution.
    const double pixelesPorPunto = logicalDpiX() / 72.0;
    // The room beside the vertical scroll bar, which a page fitted to the width always needs.
    const QSize vista(m_area->width() - m_area->verticalScrollBar()->sizeHint().width() - 4 - 16,
                      m_area->height() - 4 - 16);
    // At 96 dpi a page 612 points wide takes 816 pixels at 100%, so a room of 1000 gives 1000 *
    // 100 / 816, cut to 122. Rounding down keeps the page within the room. The whole-page fit
    // takes the smaller of the two ratios so that both sides fit. A room of 40 pixels or less
    // keeps the previous zoom, and the zoom does not fall below 1.
    if (m_ajuste == Ajuste::Ancho && vista.width() > 40)
        m_zoom = qMax(1, int(vista.width() * 100 / (pagina.width() * pixelesPorPunto)));
    else if (m_ajuste == Ajuste::Pagina && vista.height() > 40)
        m_zoom = qMax(1, int(qMin(vista.width() / (pagina.width() * pixelesPorPunto),
                                  vista.height() / (pagina.height() * pixelesPorPunto)) *
                             100));
    m_area->setHorizontalScrollBarPolicy(m_ajuste == Ajuste::Ancho ? Qt::ScrollBarAlwaysOff
                                                                   : Qt::ScrollBarAsNeeded);
    const double escala = pixelesPorPunto * m_zoom / 100.0;
    // Continuing that example, 122% gives 995 pixels, plus 16 for the margins that paintEvent
    // takes off again.
    m_hoja->resize(int(pagina.width() * escala) + 16, int(pagina.height() * escala) + 16);
    // A page move at the same zoom does not change the size, so the repaint has to be requested.
    m_hoja->update();
    m_status->setText(QStringLiteral("Página %1 de %2").arg(m_pagina).arg(m_reporte->cuantasPaginas()));
}

void Preview::imprime()
{
    const int cuantas = m_reporte->cuantasPaginas();
    // The stored range is capped to the pages there are before it is offered: a last page of 9999
    // in a report of 12 is shown as 12.
    int primera = qMin(m_reporte->primeraPagina, cuantas);
    int ultima = qMin(m_reporte->ultimaPagina, cuantas);
    int copias = m_reporte->copias;
    if (!pideRangoPaginas(primera, ultima, copias))
        return;
    // Stored in the shared report, so the print function reads the range from there and the next
    // Imprimir starts from the same values. This happens even if no print function is installed.
    m_reporte->primeraPagina = primera;
    m_reporte->ultimaPagina = ultima;
    m_reporte->copias = copias;
    if (impresionPreview())
        impresionPreview()(*m_reporte);
}

void Preview::keyPressEvent(QKeyEvent *event)
{
    // Equality, not a bit test: with Ctrl and Shift together Page Up moves a single page.
    const bool soloCtrl = event->modifiers() == Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Escape:
        close();
        return;
    case Qt::Key_PageUp:
        irAPagina(soloCtrl ? 1 : m_pagina - 1);
        return;
    case Qt::Key_PageDown:
        irAPagina(soloCtrl ? m_reporte->cuantasPaginas() : m_pagina + 1);
        return;
    case Qt::Key_Home:
        irAPagina(1);
        return;
    case Qt::Key_End:
        irAPagina(m_reporte->cuantasPaginas());
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

bool Preview::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_hoja && event->type() == QEvent::MouseButtonPress) {
        // A click leaves the preset zooms, so the checked button is released. The pointer is null
        // when an earlier click has already done it.
        if (QAction *marcada = m_completa->actionGroup()->checkedAction())
            marcada->setChecked(false);
        const auto *raton = static_cast<QMouseEvent *>(event);
        // The limit is tested before the step, so 295 still goes to 305 and then stops. On the way
        // down 11 goes to 1, while 10 stays.
        if (raton->button() == Qt::LeftButton && m_zoom < 300) {
            // The fit must be dropped first, or actualiza would compute the fitted zoom again and
            // undo the step.
            m_ajuste = Ajuste::Ninguno;
            m_zoom += 10;
            actualiza();
        } else if (raton->button() == Qt::RightButton && m_zoom - 10 > 0) {
            m_ajuste = Ajuste::Ninguno;
            m_zoom -= 10;
            actualiza();
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void Preview::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The room has changed, so a fitted zoom is computed again; a fixed zoom keeps its value.
    actualiza();
}

} // namespace cardo
