/*
 * Builds the empty surface of a board and keeps its minimum size suited to the monitor. The
 * constructor creates the panel and watches it with an event filter, and each resize of the panel
 * works the minimum out again.
 */
#include "tablero/widgets/base_grid_layaout.h"

#include <QEvent>
#include <QGridLayout>
#include <QScreen>
#include <QVBoxLayout>

namespace cardo {

namespace {

const QColor kLayoutColorFondoTablero(243, 243, 243);

} // namespace

BaseGridLayaout::BaseGridLayaout(QWidget *parent)
    : BaseConsulta(parent)
{
    setObjectName(QStringLiteral("BaseGridLayaout"));
    setWindowTitle(QStringLiteral("BaseGridLayaout"));
    // Without this, Qt would not paint the palette's window colour on the widget; the panel needs
    // it too.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, kLayoutColorFondoTablero);
    setPalette(p);
    encabezado()->hide();
    auto *area = new QVBoxLayout(areaCliente());
    area->setContentsMargins(0, 0, 0, 0);
    m_gridPanelBase = new QWidget(areaCliente());
    m_gridPanelBase->setObjectName(QStringLiteral("GridPanelBase"));
    m_gridPanelBase->setAutoFillBackground(true);
    m_gridPanelBase->setPalette(p);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(8);
    m_gridPanelBase->setFont(font);
    auto *grid = new QGridLayout(m_gridPanelBase);
    grid->setContentsMargins(3, 3, 3, 3);
    grid->setSpacing(4);
    for (int c = 0; c < kColumnas; ++c) {
        // Equal stretch on columns and rows shares out the spare space evenly between them.
        grid->setColumnStretch(c, 1);
    }
    for (int r = 0; r < kRenglones; ++r) {
        grid->setRowStretch(r, 1);
    }
    area->addWidget(m_gridPanelBase);
    m_gridPanelBase->installEventFilter(this);
    aplicarMinimos();
}

bool BaseGridLayaout::isFUllHD() const
{
    const QScreen *pantalla = screen();
    // Qt gives the size in scaled units: a 1920 by 1080 monitor at 150 % reports 1280 by 720 and
    // does not count.
    return pantalla != nullptr && pantalla->geometry().size() == QSize(1920, 1080);
}

void BaseGridLayaout::aplicarMinimos()
{
    m_gridPanelBase->setMinimumSize(minimos(isFUllHD()));
}

bool BaseGridLayaout::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_gridPanelBase && event->type() == QEvent::Resize) {
        m_gridPanelBase->update();
        // A move to another monitor is noticed at the next resize. Setting an unchanged minimum
        // causes no new resize, so this does not loop.
        aplicarMinimos();
    }
    return BaseConsulta::eventFilter(watched, event);
}

} // namespace cardo
