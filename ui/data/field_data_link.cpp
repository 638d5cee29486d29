/*
 * Binds a control to a field by name and carries values both ways through the control's callbacks.
 * The source calls in with events: most reload the control through dataChange, while UpdateRecord
 * makes a control flagged as modified write its value. Reloading clears the modified flag, so an
 * edit not yet written is given up in favour of the field's value. The loading and updating flags
 * mark which way a value is travelling and keep a write from reloading its own control.
 */
#include "ui/data/field_data_link.h"

#include "foundation/client_data_set.h"
#include "foundation/error.h"
#include "foundation/silent_abort.h"
#include "foundation/widgets/vela_dialogo.h"
#include "ui/data/data_source.h"

#include <QScopedValueRollback>

namespace cardo {

FieldDataLink::FieldDataLink() = default;

FieldDataLink::~FieldDataLink()
{
    if (m_source != nullptr) {
        m_source->removeLink(this);
    }
}

void FieldDataLink::setDataSource(DataSource *source)
{
    if (source == m_source) {
        return;
    }
    if (m_source != nullptr) {
        m_source->removeLink(this);
    }
    m_source = source;
    if (m_source != nullptr) {
        m_source->addLink(this);
    }
    // Also run for a null source: the field becomes null and the control is told to show that.
    sourceReplaced();
}

void FieldDataLink::setFieldName(const QString &name)
{
    const QString limpio = name.trimmed();
    if (limpio == m_fieldName) {
        return;
    }
    const QString anterior = m_fieldName;
    m_fieldName = limpio;
    try {
        findField();
    } catch (...) {
        // The old name is bound again before the exception goes on. A second refusal only leaves
        // the link without a field, so the caller gets the first exception. The modified flag is
        // not touched on this path.
        m_fieldName = anterior;
        m_field = nullptr;
        try {
            findField();
        } catch (const Error &) {
            m_field = nullptr;
        }
        throw;
    }
    m_modified = false;
    dataChange();
}

ClientDataSet *FieldDataLink::dataSet() const
{
    return m_source == nullptr ? nullptr : m_source->dataSet();
}

bool FieldDataLink::isActive() const
{
    return m_source != nullptr && m_source->isActive();
}

bool FieldDataLink::isEditing() const
{
    return isActive() && m_source->isEditing();
}

bool FieldDataLink::canModify() const
{
    return !m_readOnly && m_field != nullptr && !m_field->isReadOnly() &&
           m_field->fieldKind() == FieldKind::Data;
}

bool FieldDataLink::edit()
{
    // A record already being edited gives true even when this link may not write; canModify
    // answers that question.
    if (isEditing()) {
        return true;
    }
    if (!isActive() || !canModify() || !m_source->autoEdit()) {
        return false;
    }
    try {
        m_source->dataSet()->edit();
    } catch (const SilentAbort &) {
        return false;
    } catch (const Error &e) {
        dialogoError(QString(), e.message(), 0);
        return false;
    }
    // The state is asked for again rather than assumed from edit() having returned.
    return isEditing();
}

void FieldDataLink::updateRecord()
{
    if (!m_modified || m_field == nullptr || !onUpdateData) {
        m_modified = false;
        return;
    }
    // Writing the field raises FieldChanged, which would reload the control in the middle of its
    // own write; m_updating blocks that. If onUpdateData throws, the flag is restored and
    // m_modified stays true, so the next post asks the control again.
    const QScopedValueRollback actualizando(m_updating, true);
    onUpdateData();
    m_modified = false;
}

void FieldDataLink::reset()
{
    m_modified = false;
    dataChange();
}

void FieldDataLink::findField()
{
    // Cleared first, so that a throw from checkField leaves no earlier field bound.
    m_field = nullptr;
    ClientDataSet *ds = dataSet();
    if (ds == nullptr || !ds->isActive() || m_fieldName.isEmpty()) {
        return;
    }
    Field *found = ds->findField(m_fieldName);
    if (found != nullptr && checkField) {
        checkField(*found);
    }
    m_field = found;
}

void FieldDataLink::dataChange()
{
    if (m_updating || !onDataChange) {
        return;
    }
    // Lets the control tell, through loading(), a value being shown from one the user typed.
    const QScopedValueRollback cargando(m_loading, true);
    onDataChange();
}

void FieldDataLink::editingChange()
{
    // m_editing holds what the control was last told, so a run of events in the same state calls
    // it once.
    const bool now = isEditing();
    if (now == m_editing) {
        return;
    }
    m_editing = now;
    if (onEditingChange) {
        onEditingChange();
    }
}

void FieldDataLink::sourceGone()
{
    m_source = nullptr;
    m_field = nullptr;
    m_modified = false;
    dataChange();
    editingChange();
}

void FieldDataLink::sourceReleased()
{
    m_field = nullptr;
    m_modified = false;
}

void FieldDataLink::sourceReplaced()
{
    m_modified = false;
    try {
        findField();
    } catch (const Error &) {
        // The control cannot show that field; it stays unbound.
        m_field = nullptr;
    }
    dataChange();
    editingChange();
}

void FieldDataLink::dataEvent(const DataEventInfo &info)
{
    switch (info.event) {
    case DataEvent::UpdateRecord:
        updateRecord();
        return;
    case DataEvent::DataSetChanged:
        // The data set may have made its fields anew, so the old pointer is replaced before
        // anything reads it.
        try {
            findField();
        } catch (const Error &) {
            m_field = nullptr;
        }
        break;
    case DataEvent::FieldChanged:
        // A lookup or calculated field follows the fields it is read from: its control shows the
        // new value as soon as another field of the row changes.
        if (info.field != nullptr && info.field != m_field &&
            (m_field == nullptr || m_field->fieldKind() == FieldKind::Data)) {
            return;
        }
        // Leaves before m_modified is cleared, which updateRecord does itself once the write has
        // succeeded.
        if (m_updating) {
            return;
        }
        break;
    default:
        break;
    }
    m_modified = false;
    dataChange();
    editingChange();
}

} // namespace cardo
