/*
 * Turns picks and typing into validated values. A pick from the list is validated at once; typing
 * only sets m_changed, and the pending text is validated on Enter or when focus leaves, then moved
 * to the front of the history if accepted. m_lista keeps the "key=description" lines behind the
 * keys, and llenaItems builds the items from it; the history changes the items alone.
 */
#include "ui/search/state_combo_box.h"

#include "foundation/error.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace cardo {

StateComboBox::StateComboBox(QWidget *parent)
    : QComboBox(parent)
{
    // activated comes from the user's choice alone, so setCurrentIndex from code does not run
    // onLookUp. m_changed is dropped because the choice has just been validated.
    connect(this, &QComboBox::activated, this, [this](int) {
        m_clickChange = true;
        valida();
        m_changed = false;
        m_clickChange = false;
    });
    setInsertPolicy(QComboBox::NoInsert);
}

void StateComboBox::vigilaEscritura()
{
    if (lineEdit() != nullptr && m_editVigilado != lineEdit()) {
        m_editVigilado = lineEdit();
        connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString &) { m_changed = true; });
    }
}

void StateComboBox::setListaFija(ListasFijas lista)
{
    m_listaFija = lista;
    cargaListaFija();
}

void StateComboBox::cargaListaFija()
{
    if (m_listaFija == ListasFijas::lfNinguna) {
        return;
    }
    m_lista.clear();
    QStringList textos;
    llenaListaFija(m_listaFija, textos);
    if (esconderVacios) {
        // For these lists the texts already are "key=description" lines. For the others the key is
        // the position in the full list, so "A", "", "C" give "0=A" and "2=C", and a skipped blank
        // does not renumber what follows.
        const bool conCodigo = m_listaFija == ListasFijas::lfTipoPeriodo ||
                               m_listaFija == ListasFijas::lfTipoNomina ||
                               m_listaFija == ListasFijas::lfTipoPeriodoConfidencial;
        for (int i = 0; i < textos.size(); ++i) {
            const QString &texto = textos.at(i);
            if (conCodigo) {
                if (!texto.section(QLatin1Char('='), 1).trimmed().isEmpty()) {
                    m_lista.append(texto);
                }
            } else if (!texto.trimmed().isEmpty()) {
                m_lista.append(QString::number(i) + QLatin1Char('=') + texto);
            }
        }
        llenaItems();
    } else {
        clear();
        addItems(textos);
    }
    setMaxVisibleItems(std::max(1, count()));
}

void StateComboBox::setLista(const QStringList &lista)
{
    if (m_listaFija != ListasFijas::lfNinguna) {
        return;
    }
    m_lista = lista;
    llenaItems();
}

void StateComboBox::llenaItems()
{
    const QSignalBlocker bloqueo(this);
    clear();
    for (const QString &l : m_lista) {
        addItem(l.section(QLatin1Char('='), 1));
    }
}

const QString &StateComboBox::linea(int index) const
{
    const int i = index - offset;
    if (i < 0 || i >= m_lista.size()) {
        throw Error(QStringLiteral("List index out of bounds (%1)").arg(i));
    }
    return m_lista.at(i);
}

QString StateComboBox::llaves(int index) const
{
    return linea(index).section(QLatin1Char('='), 0, 0);
}

QString StateComboBox::descripciones(int index) const
{
    return linea(index).section(QLatin1Char('='), 1);
}

QString StateComboBox::llave() const
{
    return llaves(currentIndex());
}

QString StateComboBox::descripcion() const
{
    return descripciones(currentIndex());
}

void StateComboBox::setLlave(const QString &llave)
{
    int posicion = -1;
    for (int i = 0; i < m_lista.size(); ++i) {
        if (m_lista.at(i).section(QLatin1Char('='), 0, 0) == llave) {
            posicion = i;
            break;
        }
    }
    // An unknown key leaves a non-editable combo's selection as it was, but clears an editable
    // one. The editable case searches by text because the history may have reordered the items.
    if (!isEditable()) {
        if (posicion >= 0) {
            setCurrentIndex(posicion);
        }
        return;
    }
    const QString texto = posicion >= 0 ? m_lista.at(posicion).section(QLatin1Char('='), 1) : QString();
    setCurrentIndex(texto.isEmpty() ? -1 : findText(texto));
}

void StateComboBox::setIndice(int indice)
{
    if (!llaveNumerica) {
        return;
    }
    const int i = indice - offset;
    setCurrentIndex(i >= 0 && i < count() ? i : -1);
}

int StateComboBox::valorEntero() const
{
    bool ok = false;
    const int valor = currentText().trimmed().toInt(&ok);
    return ok ? valor : 0;
}

void StateComboBox::setValorEntero(int valor)
{
    setEditText(QString::number(valor));
    if (!isEditable()) {
        setCurrentIndex(findText(QString::number(valor)));
    }
}

bool StateComboBox::asignaValorEntero(int valor)
{
    setValorEntero(valor);
    return valida();
}

void StateComboBox::recarga()
{
    if (onReload) {
        onReload();
    }
}

bool StateComboBox::valida()
{
    bool hayValor = false;
    if (isEditable()) {
        // Typed 0 or text that is no number counts as no value, since valorEntero gives 0 for
        // both, while in a non-editable numeric combo any selected item counts, the first
        // included.
        hayValor = llaveNumerica ? valorEntero() != 0 : !currentText().isEmpty();
    } else {
        hayValor = llaveNumerica ? currentIndex() >= 0 : !currentText().isEmpty();
    }
    if (!hayValor) {
        return false;
    }
    bool ok = true;
    if (onLookUp) {
        onLookUp(ok);
    }
    return ok;
}

void StateComboBox::agregaHistoria()
{
    // The text is read first, since removing its old entry can change the current one. With
    // maxItems 10, an eleventh entry makes removeItem(10) drop the oldest; a negative maxItems
    // sets no limit.
    const QString texto = currentText();
    const QSignalBlocker bloqueo(this);
    const int existente = findText(texto);
    if (existente >= 0) {
        removeItem(existente);
    }
    insertItem(0, texto);
    while (count() > maxItems && maxItems >= 0) {
        removeItem(maxItems);
    }
    setCurrentIndex(0);
}

void StateComboBox::validaPendiente()
{
    if (m_changed && valida()) {
        agregaHistoria();
    }
    // Cleared after a rejection too, so the same text is not validated again until the user types.
    m_changed = false;
}

void StateComboBox::focusInEvent(QFocusEvent *event)
{
    QComboBox::focusInEvent(event);
    vigilaEscritura();
    m_changed = false;
    if (lineEdit() != nullptr) {
        lineEdit()->selectAll();
    }
}

void StateComboBox::focusOutEvent(QFocusEvent *event)
{
    if (isEditable()) {
        validaPendiente();
    }
    QComboBox::focusOutEvent(event);
}

void StateComboBox::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The keypad's Enter carries KeypadModifier, which must not count here. The event is accepted
    // without reaching the parent, so it does not press a dialog's default button.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (enter && isEditable() && mods == Qt::NoModifier) {
        validaPendiente();
        if (lineEdit() != nullptr) {
            lineEdit()->selectAll();
        }
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

} // namespace cardo
