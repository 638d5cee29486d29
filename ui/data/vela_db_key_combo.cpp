/*
 * Shows a field's value as the choice of a combo and writes the choice back, in one of three ways:
 * by position, by numeric key or by text key. muestraDato turns the field into a choice and
 * escribeCampo does the reverse, both selecting the way from m_llaveNumerica and listaConLlaves. A
 * user's choice goes through notificaCambio, which needs the record in edit mode before the change
 * is announced. Leaving the combo asks the link to update the record. Programmatic changes of the
 * index run with signals blocked, so that they do not pass for a user's choice.
 */
#include "ui/data/vela_db_key_combo.h"

#include "foundation/error.h"
#include "foundation/field.h"
#include "ui/data/bound_control_support.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QKeyEvent>

namespace cardo {

static const char *const kDbComboTipoNumerico =
    "TVelaDBKeyComboBox.DataField can only be connected to columns of type Integer, SmallInt, Word";
static const char *const kDbComboTipoTexto =
    "TVelaDBKeyComboBox.DataField can only be connected to columns of type String";

static bool dbComboEsEntero(FieldType t)
{
    return t == FieldType::SmallInt || t == FieldType::Integer || t == FieldType::Word;
}

VelaDBKeyCombo::VelaDBKeyCombo(QWidget *parent)
    : VelaKeyCombo(parent)
{
    // The mode is read when the check runs, and setLlaveNumerica does not run it again, so the
    // mode has to be set before the field is bound.
    m_link.checkField = [this](const Field &field) {
        if (m_llaveNumerica && !dbComboEsEntero(field.dataType())) {
            throw InvalidFieldTypeError(QString::fromUtf8(kDbComboTipoNumerico));
        }
        // Text mode takes FieldType::String alone; WideString and FixedChar are refused.
        if (!m_llaveNumerica && field.dataType() != FieldType::String) {
            throw InvalidFieldTypeError(QString::fromUtf8(kDbComboTipoTexto));
        }
    };
    m_link.onDataChange = [this] {
        // With the list open, showing the field would move the selection under the user. hidePopup
        // catches up once the list closes, if the record is not being edited.
        if (!(view() != nullptr && view()->isVisible())) {
            muestraDato();
        }
    };
    m_link.onUpdateData = [this] { escribeCampo(); };
}

VelaDBKeyCombo::~VelaDBKeyCombo()
{
    // The link's callbacks call methods through this, so the source is detached while the combo is
    // still whole.
    m_link.setDataSource(nullptr);
}

void VelaDBKeyCombo::setItems(const QStringList &items)
{
    {
        // Emptying and refilling moves the current index. The signals stay blocked until the block
        // ends, and muestraDato then selects from the field.
        const QSignalBlocker bloqueo(this);
        clear();
        addItems(items);
    }
    muestraDato();
}

void VelaDBKeyCombo::setLista(const QStringList &lista)
{
    VelaKeyCombo::setLista(lista);
    muestraDato();
}

void VelaDBKeyCombo::setListaFija(ListasFijas lista)
{
    VelaKeyCombo::setListaFija(lista);
    muestraDato();
}

void VelaDBKeyCombo::listaCambio()
{
    VelaKeyCombo::listaCambio();
    if (!m_llaveNumerica && m_link.isActive()) {
        muestraDato();
    }
}

// Works out the text of the item to show, then selects it; an empty text means no choice. With
// numeric keys, field 3 and the entry "3=Norte" give "Norte". With plain numbers, field 3 and
// offset 1 give position 2, the third item. With text keys, the position of the matching entry in
// lista picks the item at the same position in the combo. Without a field the present choice
// stays.
void VelaDBKeyCombo::muestraDato()
{
    const Field *f = m_link.field();
    if (f == nullptr) {
        return;
    }
    QString objetivo;
    if (f->isNull()) {
        // A null value stands for no choice (never for the item at position 0).
    } else if (m_llaveNumerica && listaConLlaves()) {
        const QString k = f->asString();
        for (const QString &entrada : lista()) {
            const qsizetype igual = entrada.indexOf(QLatin1Char('='));
            if (igual >= 0 && entrada.left(igual) == k) {
                objetivo = entrada.mid(igual + 1);
                break;
            }
        }
    } else if (m_llaveNumerica) {
        // Widening to 64 bits before the subtraction keeps extreme field values from overflowing.
        // A position outside the items leaves objetivo empty, which clears the choice.
        const qint64 p = qint64(f->asInteger()) - offset();
        if (p >= 0 && p < count()) {
            objetivo = itemText(int(p));
        }
    } else {
        const QString k = f->asString();
        for (qsizetype i = 0; i < lista().size(); ++i) {
            const QString &entrada = lista().at(i);
            const qsizetype igual = entrada.indexOf(QLatin1Char('='));
            // The entry's key is trimmed but the field's text is not: the entry "A =Alta" matches
            // a field holding "A".
            if (igual >= 0 && entrada.left(igual).trimmed() == k) {
                // lista can hold more entries than the combo has items, so a matching key may have
                // no item to show.
                if (i < count()) {
                    objetivo = itemText(int(i));
                }
                break;
            }
        }
    }
    const QString actual =
        isEditable() ? currentText() : (currentIndex() < 0 ? QString() : itemText(currentIndex()));
    // The second test covers a selected item whose own text is empty: both texts are then equal,
    // yet the index still has to go to -1.
    if (objetivo != actual || (objetivo.isEmpty() && currentIndex() >= 0)) {
        const QSignalBlocker bloqueo(this);
        setCurrentIndex(objetivo.isEmpty() ? -1
                                           : findText(objetivo, Qt::MatchExactly | Qt::MatchCaseSensitive));
        update();
    }
}

void VelaDBKeyCombo::escribeCampo()
{
    Field *f = m_link.field();
    if (f == nullptr) {
        return;
    }
    // The last argument of the integer writes is true when there is nothing chosen: an empty key
    // in one case, no current item in the other.
    if (!m_llaveNumerica) {
        escribeTextoEnlazado(*f, llave());
    } else if (listaConLlaves()) {
        escribeEnteroEnlazado(*f, llaveEntero(), llave().isEmpty());
    } else {
        escribeEnteroEnlazado(*f, valor(), currentIndex() < 0);
    }
}

bool VelaDBKeyCombo::pideEdicion()
{
    return m_link.field() == nullptr || m_link.edit();
}

void VelaDBKeyCombo::notificaCambio()
{
    // The choice is already made when the record is asked to edit, and entering edit mode shows
    // the field's value again: the choice is put back afterwards.
    const int elegido = currentIndex();
    if (!pideEdicion()) {
        // A refused change goes back to the field's value and is never announced, because the base
        // notification is reached only further down.
        muestraDato();
        // Calls QComboBox directly, past this class's hidePopup, which could show the field's
        // value a second time.
        QComboBox::hidePopup();
        return;
    }
    if (currentIndex() != elegido) {
        const QSignalBlocker bloqueo(this);
        setCurrentIndex(elegido);
    }
    VelaKeyCombo::notificaCambio();
    if (m_link.field() != nullptr) {
        m_link.modified();
    }
}

void VelaDBKeyCombo::showPopup()
{
    if (m_link.field() != nullptr) {
        // The answer is not used: the list opens even if the record refuses to be edited, and a
        // choice made from it is then undone in notificaCambio.
        m_link.edit();
    }
    VelaKeyCombo::showPopup();
}

void VelaDBKeyCombo::hidePopup()
{
    VelaKeyCombo::hidePopup();
    if (m_link.field() != nullptr && !m_link.isEditing()) {
        muestraDato();
    }
}

void VelaDBKeyCombo::keyPressEvent(QKeyEvent *event)
{
    // With a field bound, Escape puts the field's value back and is consumed here, so neither the
    // base combo nor an enclosing dialog receives it. The record's edit state is left alone.
    if (event->key() == Qt::Key_Escape && m_link.field() != nullptr) {
        muestraDato();
        event->accept();
        return;
    }
    VelaKeyCombo::keyPressEvent(event);
    if (m_link.field() == nullptr) {
        return;
    }
    const Qt::KeyboardModifiers mods = event->modifiers();
    // Picks out the keys that alter text: "a" or Shift+Insert asks for edit mode, while Ctrl+A and
    // Tab do not, the latter because its character lies below the space.
    const bool pide = event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace ||
                      (event->key() == Qt::Key_Insert && (mods & Qt::ShiftModifier)) ||
                      event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut) ||
                      (!event->text().isEmpty() && event->text().at(0) >= QLatin1Char(' ') &&
                       !(mods & (Qt::ControlModifier | Qt::AltModifier)));
    if (pide) {
        m_link.edit();
    }
}

void VelaDBKeyCombo::focusOutEvent(QFocusEvent *event)
{
    VelaKeyCombo::focusOutEvent(event);
    // Switching windows or opening a popup, the combo's own list included, does not count as
    // leaving the control, so nothing is written yet.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) {
        return;
    }
    try {
        m_link.updateRecord();
    } catch (const std::exception &e) {
        // The focus is moving on; it comes back once the move is over.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // This runs later from the event loop, when the combo may have been hidden or
                // disabled. If the combo is destroyed first, Qt drops the call.
                if (isVisible() && isEnabled()) {
                    setFocus(Qt::OtherFocusReason);
                }
            },
            Qt::QueuedConnection);
        muestraErrorEnlazado(e);
    }
}

} // namespace cardo
