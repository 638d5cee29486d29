/*
 * Previews a quick print one page at a time in a read-only text box. The engine keeps the current
 * position and the dialog only a page number for the label, so each move first moves the engine
 * and then has muestraTexto read the text from it. Showing the window restarts the preview at the
 * first page. The engine is held by reference and must outlive the dialog.
 */
#include "reportes/widgets/forma_ir_preliminar.h"

#include "reportes/fast_form.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

namespace cardo {

FormaIRPreliminar::FormaIRPreliminar(FastForm &motor, QWidget *parent)
    : QDialog(parent)
    , m_motor(motor)
{
    setObjectName(QStringLiteral("FormaIRPreliminar_DevEx"));
    setWindowTitle(QString::fromUtf8("Preliminar de Impresión Rápida"));
    setWindowState(Qt::WindowMaximized);
    // Auto default is off so that Enter does not press one of these buttons, "Imprimir" among
    // them, just because it has the focus.
    const auto boton = [this](const char *texto, const char *nombre, QStyle::StandardPixmap icono) {
        auto *b = new QPushButton(style()->standardIcon(icono), QString::fromUtf8(texto), this);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setAutoDefault(false);
        return b;
    };
    m_primero = boton("Primero", "bPrimero", QStyle::SP_MediaSkipBackward);
    m_siguiente = boton("Siguiente", "bSiguiente", QStyle::SP_MediaSeekForward);
    m_ultimo = boton("Ultimo", "bUltimo", QStyle::SP_MediaSkipForward);
    m_imprimir = boton("Imprimir", "bImprimir", QStyle::SP_DialogOkButton);
    m_pagina = new QLabel(this);
    m_pagina->setObjectName(QStringLiteral("lblPagina"));
    auto *barra = new QHBoxLayout;
    for (QPushButton *b : {m_primero, m_siguiente, m_ultimo, m_imprimir}) {
        barra->addWidget(b);
    }
    barra->addSpacing(16);
    barra->addWidget(m_pagina);
    barra->addStretch(1);
    // Created without a parent: setWidget below hands it to the scroll area, which then owns it.
    m_memo = new QPlainTextEdit;
    m_memo->setObjectName(QStringLiteral("Memo"));
    m_memo->setReadOnly(true);
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    // A fixed pitch font keeps the columns of the form aligned and lets muestraTexto work out the
    // width from one letter.
    m_memo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_area = new QScrollArea(this);
    m_area->setObjectName(QStringLiteral("ScrollBox"));
    m_area->setAlignment(Qt::AlignCenter);
    m_area->setWidget(m_memo);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(barra);
    layout->addWidget(m_area, 1);
    connect(m_primero, &QPushButton::clicked, this, &FormaIRPreliminar::primero);
    connect(m_siguiente, &QPushButton::clicked, this, &FormaIRPreliminar::siguiente);
    connect(m_ultimo, &QPushButton::clicked, this, &FormaIRPreliminar::ultimo);
    connect(m_imprimir, &QPushButton::clicked, this, &QDialog::accept);
}

void FormaIRPreliminar::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    primero();
}

// The box is sized to the whole form so that the outer area does the scrolling. For 80 columns of
// 8 pixels the width is 680; for 66 lines, 2 copies and 16 pixels a line the height is 2142. The
// minimum of 1 keeps a usable size when the engine reports zero.
void FormaIRPreliminar::muestraTexto()
{
    m_memo->setPlainText(m_motor.textoPreliminar().join(QLatin1Char('\n')));
    m_memo->moveCursor(QTextCursor::Start);
    const QFontMetrics metricas(m_memo->font());
    const int ancho =
        std::max(m_motor.columnasForma(), 1) * metricas.horizontalAdvance(QLatin1Char('M')) + 40;
    const int alto = (std::max(m_motor.lineasForma(), 1) * std::max(1, m_motor.opciones().numCopias)) *
                         metricas.lineSpacing() +
                     30;
    m_memo->setFixedSize(ancho, alto);
    m_pagina->setText(QString::fromUtf8("Página: %1").arg(m_numero));
}

void FormaIRPreliminar::primero()
{
    // Set before muestraTexto, which writes the number into the label.
    m_numero = 1;
    m_motor.iniciaPreliminar();
    muestraTexto();
    m_siguiente->setEnabled(true);
    m_ultimo->setEnabled(true);
    m_primero->setEnabled(false);
}

// The end is found by asking for one page more: when the engine has none, text and number stay and
// the two forward buttons are disabled.
void FormaIRPreliminar::siguiente()
{
    if (m_motor.siguientePreliminar()) {
        ++m_numero;
        muestraTexto();
    } else {
        m_siguiente->setEnabled(false);
        m_ultimo->setEnabled(false);
    }
    m_primero->setEnabled(true);
}

void FormaIRPreliminar::ultimo()
{
    m_siguiente->setEnabled(false);
    m_ultimo->setEnabled(false);
    m_primero->setEnabled(true);
    // The engine returns the number of the page it stopped at, so the count stays right without
    // stepping through siguiente.
    m_numero = m_motor.ultimoPreliminar();
    muestraTexto();
}

} // namespace cardo
