/*
 * Binds a memo, a check box, a drop-down list and a list box to one record field each, through a
 * FieldDataLink member. The link calls muestraCampo to show the field's text and escribeCampo to
 * write the control's text back. The three choice controls pass a user's choice through
 * camposElige, while the memo asks for edit mode before it lets a key or a paste in. Showing a
 * value must not look like a change by the user, so the controls block their signals meanwhile,
 * and the memo raises m_mostrando instead.
 */
#include "settings/widgets/controles_campos.h"

#include "foundation/field.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QSignalBlocker>

#include <algorithm>
#include <functional>

namespace cardo {

static QString camposTextoDe(const Field *f)
{
    return f == nullptr || f->isNull() ? QString() : f->asString();
}

// Writes the text unless the field already holds it (a null field holds the empty text).
static void camposEscribe(FieldDataLink &link, const QString &texto)
{
    // A write needs a field and a record in edit mode; otherwise the call does nothing. Comparing
    // the texts first keeps an unchanged field from being assigned again.
    Field *f = link.field();
    if (f == nullptr || !link.isEditing()) {
        return;
    }
    if (camposTextoDe(f) != texto) {
        f->setAsString(texto);
    }
}

// A choice of the user (a click, an item): the record goes into edit mode, which shows its values
// again, so the choice is put back before it is written; a record that refuses the edit gets its
// value shown again.
static void camposElige(FieldDataLink &link, QObject *control, const std::function<void()> &muestra,
                        const std::function<void()> &pon, const std::function<void()> &escribe)
{
    // A signal that comes while the link is loading is no choice of the user and must not open the
    // record for editing.
    if (link.loading()) {
        return;
    }
    if (!link.edit()) {
        muestra();
        return;
    }
    // Needed because pon changes the control again: setCurrentRow emits currentRowChanged, which
    // would call this function a second time from inside itself.
    const QSignalBlocker bloqueo(control);
    pon();
    link.modified();
    escribe();
}

// ---- memo ------------------------------------------------------------------------------------

CampoDBMemo::CampoDBMemo(QWidget *parent)
    : QPlainTextEdit(parent)
{
    // Tab leaves the memo instead of entering a tab character, which is why keyPressEvent lets Tab
    // and Backtab through without asking for edit mode.
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_link.onDataChange = [this] { muestraCampo(); };
    m_link.onUpdateData = [this] { escribeCampo(); };
    // textChanged also fires for setPlainText, so the two flags single out the user's changes. The
    // text is cut before the link is told, so the limit already holds when the field is written.
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_mostrando && !m_link.loading()) {
            recorta();
            m_link.modified();
        }
    });
}

CampoDBMemo::~CampoDBMemo() = default;

void CampoDBMemo::keyPressEvent(QKeyEvent *event)
{
    // Keys that carry no text, such as the arrows, only move the cursor and leave the record's
    // state alone; Delete and Backspace are named because they change the text in any case.
    const bool escribe =
        !event->text().isEmpty() || event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace;
    if (escribe && event->key() != Qt::Key_Tab && event->key() != Qt::Key_Backtab &&
        event->key() != Qt::Key_Escape && (m_link.field() == nullptr || !m_link.edit())) {
        // Without a field, or when the record refuses the edit, the key never reaches the editor;
        // ignoring it offers it to the parent widget.
        event->ignore();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void CampoDBMemo::insertFromMimeData(const QMimeData *source)
{
    // Drops and pastes from the context menu do not pass through keyPressEvent, so edit mode is
    // asked for here too.
    if (m_link.field() != nullptr && m_link.edit()) {
        QPlainTextEdit::insertFromMimeData(source);
    }
}

// Whatever goes beyond the limit (typed or pasted) is cut off, keeping the cursor where it was.
void CampoDBMemo::recorta()
{
    if (m_maxLength <= 0) {
        return;
    }
    const QString texto = toPlainText();
    if (texto.size() <= m_maxLength) {
        return;
    }
    // The position is taken before setPlainText, which sends the cursor back to the start. With a
    // limit of 5 and "abcdefg", a cursor at 7 ends at 5 and one at 3 stays at 3.
    const int posicion = std::min(textCursor().position(), m_maxLength);
    // Keeps the textChanged of this setPlainText from running the handler again; the outer call of
    // the handler still reports the change to the link.
    m_mostrando = true;
    setPlainText(texto.left(m_maxLength));
    QTextCursor cursor = textCursor();
    cursor.setPosition(posicion);
    setTextCursor(cursor);
    m_mostrando = false;
}

void CampoDBMemo::muestraCampo()
{
    const QString texto = camposTextoDe(m_link.field());
    // Setting an equal text again would lose the cursor and the undo history, for instance when
    // going into edit mode shows the same value.
    if (texto != toPlainText()) {
        m_mostrando = true;
        setPlainText(texto);
        m_mostrando = false;
    }
}

void CampoDBMemo::escribeCampo()
{
    camposEscribe(m_link, toPlainText());
}

// ---- flag ----------------------------------------------------------------------------------

CampoDBCheck::CampoDBCheck(QWidget *parent)
    : QCheckBox(parent)
{
    setTristate(false);
    m_link.onDataChange = [this] { muestraCampo(); };
    m_link.onUpdateData = [this] { escribeCampo(); };
    connect(this, &QCheckBox::clicked, this, [this](bool marcado) {
        camposElige(
            m_link, this, [this] { muestraCampo(); }, [this, marcado] { setChecked(marcado); },
            [this] { escribeCampo(); });
    });
}

CampoDBCheck::~CampoDBCheck() = default;

void CampoDBCheck::setReadOnlyBound(bool readOnly)
{
    m_link.setReadOnly(readOnly);
    // Without mouse events and focus, neither a click nor the space bar can toggle the box; the
    // events go to the widget beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents, readOnly);
    setFocusPolicy(readOnly ? Qt::NoFocus : Qt::StrongFocus);
}

void CampoDBCheck::muestraCampo()
{
    const QSignalBlocker bloqueo(this);
    setChecked(camposTextoDe(m_link.field()) == QLatin1String("S"));
}

void CampoDBCheck::escribeCampo()
{
    camposEscribe(m_link, isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
}

// ---- drop-down list --------------------------------------------------------------------------

CampoDBCombo::CampoDBCombo(QWidget *parent)
    : QComboBox(parent)
{
    setEditable(false);
    m_link.onDataChange = [this] { muestraCampo(); };
    m_link.onUpdateData = [this] { escribeCampo(); };
    connect(this, &QComboBox::activated, this, [this](int elegido) {
        camposElige(
            m_link, this, [this] { muestraCampo(); }, [this, elegido] { setCurrentIndex(elegido); },
            [this] { escribeCampo(); });
    });
}

CampoDBCombo::~CampoDBCombo() = default;

void CampoDBCombo::muestraCampo()
{
    const QSignalBlocker bloqueo(this);
    // findText gives -1 for a text that is not in the list, and the combo then shows no choice.
    setCurrentIndex(findText(camposTextoDe(m_link.field()), Qt::MatchExactly));
}

void CampoDBCombo::escribeCampo()
{
    camposEscribe(m_link, currentIndex() < 0 ? QString() : currentText());
}

// ---- list box --------------------------------------------------------------------------------

CampoDBListBox::CampoDBListBox(QWidget *parent)
    : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    m_link.onDataChange = [this] { muestraCampo(); };
    m_link.onUpdateData = [this] { escribeCampo(); };
    connect(this, &QListWidget::currentRowChanged, this, [this](int elegido) {
        camposElige(
            m_link, this, [this] { muestraCampo(); }, [this, elegido] { setCurrentRow(elegido); },
            [this] { escribeCampo(); });
    });
}

CampoDBListBox::~CampoDBListBox() = default;

QString CampoDBListBox::valor() const
{
    const QListWidgetItem *item = currentItem();
    return item == nullptr ? QString() : item->text();
}

void CampoDBListBox::muestraCampo()
{
    // setCurrentItem emits currentRowChanged, which the constructor's handler takes for a choice
    // of the user; unblocked, merely showing a record could ask to edit it.
    const QSignalBlocker bloqueo(this);
    const QList<QListWidgetItem *> encontrados = findItems(camposTextoDe(m_link.field()), Qt::MatchExactly);
    // When several items have the same text, the first one is shown.
    setCurrentItem(encontrados.isEmpty() ? nullptr : encontrados.first());
    if (encontrados.isEmpty()) {
        clearSelection();
    }
}

void CampoDBListBox::escribeCampo()
{
    camposEscribe(m_link, valor());
}

} // namespace cardo
