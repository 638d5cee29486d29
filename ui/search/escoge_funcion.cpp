/*
 * Filters a data set of functions by a typed text and gives the DI_NOMBRE of the current row as
 * the text to insert. The search button and Enter in the search box both run buscar, which
 * replaces the filter of the data set with one over DI_NOMBRE, DI_TITULO and DI_CLAVES. showEvent
 * and done enclose a session: the first sorts the rows and places the focus, the second takes the
 * result through EscogeGrid and then removes the search.
 */
#include "ui/search/escoge_funcion.h"

#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "ui/search/formula_textos.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace cardo {

EscogeFuncion::EscogeFuncion(QWidget *parent)
    : EscogeGrid(parent)
{
    setObjectName(QStringLiteral("EscogeFuncion_DevEx"));
    setWindowTitle(QString::fromUtf8("Escoge Función"));
    setColumnas({{QStringLiteral("di_nombre"), QStringLiteral("Nombre")},
                 {QStringLiteral("di_titulo"), QString::fromUtf8("Descripción")}});
    auto *etiqueta = new QLabel(QStringLiteral("&Buscar:"), panelSuperior());
    m_buscarEdit = new QLineEdit(panelSuperior());
    m_buscarEdit->setObjectName(QStringLiteral("BuscarEdit"));
    m_buscarEdit->setMaxLength(30);
    etiqueta->setBuddy(m_buscarEdit);
    m_buscarBtn = new QPushButton(panelSuperior());
    m_buscarBtn->setObjectName(QStringLiteral("BuscarBtn_DevEx"));
    m_buscarBtn->setToolTip(QString::fromUtf8("Buscar una Función"));
    m_buscarBtn->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    m_ayuda = new QPushButton(QStringLiteral(" &Ayuda"), panelSuperior());
    m_ayuda->setObjectName(QStringLiteral("AyudaBtn_DevEx"));
    m_ayuda->setToolTip(QStringLiteral("Accesar a la Ayuda"));
    m_ayuda->setAutoDefault(false);
    auto *layout = new QHBoxLayout(panelSuperior());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(etiqueta);
    layout->addWidget(m_buscarEdit, 1);
    layout->addWidget(m_buscarBtn);
    layout->addWidget(m_ayuda);
    m_buscarEdit->installEventFilter(this);
    // textEdited fires for typing but not for setText, so this handler doesn't call itself.
    // setText sends the caret to the end, hence the saved position: without it, a letter typed in
    // the middle of a word would make the caret jump.
    connect(m_buscarEdit, &QLineEdit::textEdited, this, [this](const QString &texto) {
        if (texto != texto.toUpper()) {
            const int caret = m_buscarEdit->cursorPosition();
            m_buscarEdit->setText(texto.toUpper());
            m_buscarEdit->setCursorPosition(caret);
        }
    });
    connect(m_buscarBtn, &QPushButton::clicked, this, &EscogeFuncion::buscar);
    connect(m_ayuda, &QPushButton::clicked, this, [this] {
        if (dataSet() != nullptr && !dataSet()->isEmpty() && abreAyuda) {
            abreAyuda(claveAyudaFuncion(dataSet()->field(QStringLiteral("DI_NOMBRE")).asString()));
        }
    });
}

QString EscogeFuncion::getFormula()
{
    if (dataSet() == nullptr || !dataSet()->isActive() || dataSet()->isEmpty()) {
        return {};
    }
    return dataSet()->field(QStringLiteral("DI_NOMBRE")).asString();
}

void EscogeFuncion::buscar()
{
    if (dataSet() == nullptr || !dataSet()->isActive()) {
        return;
    }
    dataSet()->setFiltered(false);
    dataSet()->setFilter(filtroBuscaFuncion(m_buscarEdit->text()));
    dataSet()->setFiltered(true);
    // With the text selected, the next search can be typed straight over it.
    m_buscarEdit->selectAll();
    m_ayuda->setEnabled(!dataSet()->isEmpty());
}

void EscogeFuncion::showEvent(QShowEvent *event)
{
    if (dataSet() != nullptr && dataSet()->isActive()) {
        // The order is set before the base call, because that call binds the grid to the data set.
        dataSet()->setIndexFieldNames(QStringLiteral("DI_NOMBRE"));
    }
    EscogeGrid::showEvent(event);
    // The base call leaves the focus on the grid, so the search box can take it only afterwards.
    m_buscarEdit->setFocus(Qt::OtherFocusReason);
    m_ayuda->setEnabled(dataSet() != nullptr && dataSet()->isActive() && !dataSet()->isEmpty());
}

void EscogeFuncion::done(int result)
{
    // The base call must come first: it reads the chosen row through getFormula, and removing the
    // filter earlier could change which row is current.
    EscogeGrid::done(result);
    m_buscarEdit->clear();
    if (dataSet() != nullptr && dataSet()->isActive()) {
        dataSet()->setFiltered(false);
        dataSet()->setFilter(QString());
    }
}

bool EscogeFuncion::enterEsDelControl(const QWidget *widget) const
{
    return widget == m_buscarEdit || EscogeGrid::enterEsDelControl(widget);
}

bool EscogeFuncion::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_buscarEdit && event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(event)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            buscar();
            // The key stops here, so the edit box doesn't process it after the search has run.
            return true;
        }
    }
    return EscogeGrid::eventFilter(watched, event);
}

} // namespace cardo
