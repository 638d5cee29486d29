/*
 * Puts a search row above the verification grid and narrows the rows shown by employee number or
 * by a piece of the name. Typing upper-cases the text and switches the button; the button or Enter
 * then runs aplicaBusqueda, which takes its condition from filtroBusqueda, joins it to filtro()
 * and hands the result to the data set. Emptying the box, or showing the form, applies the search
 * with no text, which leaves filtro() alone in force. The data set and filtro() therefore have to
 * be set before the form is shown.
 */
#include "process/widgets/base_grid_select.h"

#include "foundation/client_data_set.h"
#include "foundation/sql_filter.h"
#include "foundation/text_utils.h"
#include "foundation/widgets/vela_dialogo.h"
#include "ui/data/vela_grid.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cardo {

static const char *const kBaseGridSelectEtiqueta = "&Busca Empleado:";
static const char *const kBaseGridSelectFiltrar = "  &Filtrar";
static const char *const kBaseGridSelectFiltrarHint = "Filtrar Registros Por Esta Descripción";
static const char *const kBaseGridSelectSinNombre = "No Se Puede Filtrar Por Nombre - DataSet Inválido";
static const char *const kBaseGridSelectSinNumero = "No Se Puede Filtrar Por Empleado - DataSet Inválido";

BaseGridSelect::BaseGridSelect(QWidget *parent)
    : BasicoGridSelect(parent)
{
    auto *panel = new QWidget(areaCliente());
    panel->setObjectName(QStringLiteral("PanelBusqueda"));
    auto *etiqueta = new QLabel(QString::fromUtf8(kBaseGridSelectEtiqueta), panel);
    m_pista = new QLineEdit(panel);
    m_pista->setObjectName(QStringLiteral("Pista"));
    etiqueta->setBuddy(m_pista);
    m_btnFiltrar = new QPushButton(QString::fromUtf8(kBaseGridSelectFiltrar), panel);
    m_btnFiltrar->setObjectName(QStringLiteral("BtnFiltrar"));
    m_btnFiltrar->setToolTip(QString::fromUtf8(kBaseGridSelectFiltrarHint));
    m_btnFiltrar->setAutoDefault(false);
    m_btnFiltrar->setEnabled(false);
    auto *fila = new QHBoxLayout(panel);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->addWidget(etiqueta);
    fila->addWidget(m_pista, 1);
    fila->addWidget(m_btnFiltrar);
    // The base class has already given the client area a QVBoxLayout holding the grid, so the cast
    // holds and index 0 puts the search above it.
    static_cast<QVBoxLayout *>(areaCliente()->layout())->insertWidget(0, panel);
    m_pista->installEventFilter(this);

    connect(m_pista, &QLineEdit::textChanged, this, [this](const QString &texto) {
        const QString mayusculas = texto.toUpper();
        // setText emits textChanged again, so this call stops here and the nested one, whose text
        // is already in upper case, sets the button. The name condition compares with Upper(
        // PRETTYNAME ), hence the upper case.
        if (mayusculas != texto) {
            const int cursor = m_pista->cursorPosition();
            m_pista->setText(mayusculas);
            m_pista->setCursorPosition(cursor);
            return;
        }
        if (texto.trimmed().isEmpty()) {
            aplicaBusqueda();
            m_btnFiltrar->setEnabled(false);
        } else {
            m_btnFiltrar->setEnabled(true);
        }
    });
    connect(m_btnFiltrar, &QPushButton::clicked, this, &BaseGridSelect::aplicaBusqueda);
}

void BaseGridSelect::showEvent(QShowEvent *event)
{
    BasicoGridSelect::showEvent(event);
    // clear() emits textChanged only when text was left from an earlier showing, so the search is
    // also applied explicitly.
    m_pista->clear();
    aplicaBusqueda();
}

bool BaseGridSelect::enterEsDelControl(const QWidget *widget) const
{
    return widget == m_pista || BasicoGridSelect::enterEsDelControl(widget);
}

bool BaseGridSelect::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pista && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // The button is enabled only while there is text to search; without text, Enter moves
            // on to the grid. Returning true keeps the key from going any further in both cases.
            if (m_btnFiltrar->isEnabled()) {
                m_btnFiltrar->click();
            } else {
                grid()->setFocus();
            }
            return true;
        }
    }
    return BasicoGridSelect::eventFilter(watched, event);
}

QString BaseGridSelect::filtroBusqueda()
{
    const QString texto = m_pista->text().trimmed();
    ClientDataSet *ds = dataset();
    if (texto.isEmpty() || ds == nullptr) {
        return QString();
    }
    bool esNumero = false;
    // "123" searches CB_CODIGO = 123. A text that is no int, including a number too large for one
    // such as 99999999999, is searched as a name, and so are 0 and negative numbers.
    int numero = texto.toInt(&esNumero);
    if (!esNumero) {
        numero = 0;
    }
    if (numero < 1) {
        if (ds->findField(QStringLiteral("PRETTYNAME")) == nullptr) {
            dialogoError(windowTitle(), QString::fromUtf8(kBaseGridSelectSinNombre), 0);
            return QString();
        }
        // Quotes are doubled so that they do not end the literal: O'NEIL becomes '%O''NEIL%'.
        QString patron = QLatin1Char('%') + texto + QLatin1Char('%');
        patron.replace(QLatin1Char('\''), QStringLiteral("''"));
        return QStringLiteral("( Upper( PRETTYNAME ) like '%1' )").arg(patron);
    }
    if (ds->findField(QStringLiteral("CB_CODIGO")) == nullptr) {
        dialogoError(windowTitle(), QString::fromUtf8(kBaseGridSelectSinNumero), 0);
        return QString();
    }
    return QStringLiteral("( CB_CODIGO = %1 )").arg(numero);
}

void BaseGridSelect::aplicaBusqueda()
{
    ClientDataSet *ds = dataset();
    if (ds == nullptr || !ds->isActive()) {
        return;
    }
    const QString busqueda = filtroBusqueda();
    const bool conPista = !m_pista->text().trimmed().isEmpty();
    const RecordId actual = ds->recordCount() > 0 ? ds->bookmark() : kNoRecord;
    // conPista looks at the text, not at the condition: when the needed field is missing, busqueda
    // is empty and this branch still runs, leaving only filtro() to apply.
    if (!filtro().isEmpty() || conPista) {
        // borraSeleccionados reads the selection as row numbers, which stand for other records
        // once the filter changes.
        grid()->clearSelection();
        ds->setFiltered(false);
        ds->setFilter(uneFiltrosAnd(filtro(), busqueda));
        ds->setFiltered(!ds->filter().isEmpty());
    } else if (ds->isFiltered()) {
        ds->setFiltered(false);
        ds->setFilter(QString());
    } else {
        return;
    }
    if (actual != kNoRecord && ds->bookmarkValid(actual) && ds->rowOf(actual) >= 0) {
        ds->gotoBookmark(actual);
    }
}

} // namespace cardo
