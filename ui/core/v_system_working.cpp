/*
 * Puts up one top-level busy window and takes it down again around blocking work. The free
 * functions own the window through a static guarded pointer: showing closes the earlier one,
 * builds a new one, gives it the message and forces it to be painted. The window sizes and centres
 * itself on each show event, and again when the message changes while it is visible.
 */
#include "ui/core/v_system_working.h"

#include "ui/core/control_glyphs.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>

namespace cardo {

static const char *const kSystemWorkingTextoInicial = "Conectando Empresa...";
static constexpr int kSystemWorkingAltoPanel = 19;
static constexpr int kSystemWorkingBorde = 2;
static constexpr int kSystemWorkingExtraAncho = 17;

// Becomes null by itself if the window is destroyed some other way, so cierraSystemWorking never
// frees it twice.
static QPointer<VSystemWorking> s_uiSystemWorking;

// The palette colour alone is not enough: a child widget does not fill its background unless
// autoFillBackground is on.
static void systemWorkingBlanco(QWidget *widget)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, Qt::white);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

VSystemWorking::VSystemWorking(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("VSystemWorking"));
    // The window the user was working in stays active.
    setAttribute(Qt::WA_ShowWithoutActivating);
    systemWorkingBlanco(this);

    m_panelGlobal = new QFrame(this);
    m_panelGlobal->setObjectName(QStringLiteral("PanelGlobal"));
    m_panelGlobal->setFrameShape(QFrame::Box);
    m_panelGlobal->setFrameShadow(QFrame::Plain);
    m_panelGlobal->setLineWidth(kSystemWorkingBorde);
    systemWorkingBlanco(m_panelGlobal);
    // Read again after the white was set, so that only the frame colour changes; a plain box frame
    // is drawn in WindowText.
    QPalette marco = m_panelGlobal->palette();
    marco.setColor(QPalette::WindowText, QColor(0x5B, 0x3A, 0x8C));
    m_panelGlobal->setPalette(marco);

    m_imagen = new QLabel(m_panelGlobal);
    m_imagen->setObjectName(QStringLiteral("Imagen"));
    m_imagen->setPixmap(imagenSystemWorking());
    m_imagen->setAlignment(Qt::AlignCenter);

    m_panel1 = new QFrame(m_panelGlobal);
    m_panel1->setObjectName(QStringLiteral("Panel1"));
    m_panel1->setFixedHeight(kSystemWorkingAltoPanel);
    systemWorkingBlanco(m_panel1);

    m_panelMensaje = new QLabel(QString::fromUtf8(kSystemWorkingTextoInicial), m_panel1);
    m_panelMensaje->setObjectName(QStringLiteral("PanelMensaje"));
    m_panelMensaje->setTextFormat(Qt::PlainText);
    m_panelMensaje->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);

    auto *panel1Layout = new QVBoxLayout(m_panel1);
    panel1Layout->setContentsMargins(0, 0, 0, 2);
    panel1Layout->addWidget(m_panelMensaje);

    auto *globalLayout = new QVBoxLayout(m_panelGlobal);
    globalLayout->setContentsMargins(kSystemWorkingBorde + 2, kSystemWorkingBorde + 4,
                                     kSystemWorkingBorde + 2, kSystemWorkingBorde + 2);
    globalLayout->setSpacing(2);
    globalLayout->addWidget(m_imagen, 1);
    globalLayout->addWidget(m_panel1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_panelGlobal);
}

QString VSystemWorking::mensaje() const
{
    return m_panelMensaje->text();
}

void VSystemWorking::setMensaje(const QString &mensaje)
{
    m_panelMensaje->setText(mensaje);
    // Before the first show there is nothing to adjust, since showEvent measures the message then.
    if (isVisible()) {
        ajustaAncho();
    }
}

void VSystemWorking::ajustaAncho()
{
    // As wide as the message plus a margin, never narrower than the picture.
    const int texto = m_panelMensaje->fontMetrics().horizontalAdvance(m_panelMensaje->text());
    const int imagen = m_imagen->pixmap().width() + 2 * (kSystemWorkingBorde + 2);
    // With a message 200 wide and a picture 150 wide this is max(217, 158) = 217; with a message
    // 100 wide it is 158.
    const int ancho = std::max(texto + kSystemWorkingExtraAncho, imagen);
    resize(ancho, sizeHint().height());
    if (const QScreen *pantalla = screen()) {
        const QRect area = pantalla->availableGeometry();
        // Comes after the resize because it centres by the new width and height.
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
}

void VSystemWorking::showEvent(QShowEvent *event)
{
    ajustaAncho();
    QWidget::showEvent(event);
}

void muestraSystemWorking(const QString &mensaje)
{
    // The window has no parent and only one is remembered, so an earlier one has to go before its
    // pointer is overwritten.
    cierraSystemWorking();
    auto *ventana = new VSystemWorking();
    s_uiSystemWorking = ventana;
    ventana->setMensaje(mensaje);
    ventana->show();
    ventana->repaint();
    // One pass of the window system's events (no user input), so that the window is mapped and
    // painted before the caller blocks the event loop.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void cierraSystemWorking()
{
    if (s_uiSystemWorking.isNull()) {
        return;
    }
    VSystemWorking *ventana = s_uiSystemWorking.data();
    // Cleared before the delete, so code that runs during the destruction already gets nullptr
    // from systemWorkingActual.
    s_uiSystemWorking = nullptr;
    delete ventana;
}

VSystemWorking *systemWorkingActual()
{
    return s_uiSystemWorking.data();
}

} // namespace cardo
