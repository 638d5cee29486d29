#pragma once

#include "foundation/data_set_observer.h"

#include <QPointer>
#include <QString>

#include <functional>

namespace cardo {

class ClientDataSet;
class DataSource;
class Field;

// The tie between one control and one field of the data set behind a data source. It finds the
// field by name (again each time the data set makes its fields anew), tells the control when the
// value to show may have changed and when the record enters or leaves edit mode, and asks the
// control for its value when the data set updates its record (before a post) if the control
// flagged a change since the value was last shown.
class FieldDataLink final
{
public:
    FieldDataLink();
    ~FieldDataLink();
    FieldDataLink(const FieldDataLink &) = delete;
    FieldDataLink &operator=(const FieldDataLink &) = delete;

    DataSource *dataSource() const { return m_source; }
    void setDataSource(DataSource *source);
    const QString &fieldName() const { return m_fieldName; }
    // The name is kept trimmed.
    void setFieldName(const QString &name);
    // The bound field; nullptr without a source, an open data set or a field of that name.
    Field *field() const { return m_field; }
    ClientDataSet *dataSet() const;
    // A source with an open data set.
    bool isActive() const;
    // The data set is in edit or insert state.
    bool isEditing() const;
    // Puts the data set in edit mode unless the link or the field may not be written; an
    // exception of the data set is shown and gives false. True when it is editing.
    bool edit();
    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    // The field may be written through this link.
    bool canModify() const;

    // The control's value changed since it was shown; the next record update will take it.
    void modified() { m_modified = true; }
    bool isModified() const { return m_modified; }
    // Writes the control's value now when it was modified (what a post does first).
    void updateRecord();
    // Drops what the control holds: it shows the field's value again, with nothing left to write.
    void reset();
    // True while the link hands the field's value to the control.
    bool loading() const { return m_loading; }

    // The value to show may have changed.
    std::function<void()> onDataChange;
    // The record entered or left edit mode.
    std::function<void()> onEditingChange;
    // The control writes its value to the field; may throw to refuse the post.
    std::function<void()> onUpdateData;
    // Checks a field found by name before it is bound; throws to refuse it. From setFieldName the
    // exception reaches the caller and the name stays as it was; when the data set opens or makes
    // its fields anew the link keeps no field instead (an observer may not stop the data set).
    std::function<void(const Field &)> checkField;

private:
    friend class DataSource;
    void dataEvent(const DataEventInfo &info);
    void sourceGone();
    void sourceReplaced();
    // The source let go of its data set with no notice: the control keeps what it shows.
    void sourceReleased();
    void findField();
    void dataChange();
    void editingChange();

    DataSource *m_source = nullptr;
    QString m_fieldName;
    Field *m_field = nullptr;
    bool m_readOnly = false;
    bool m_modified = false;
    bool m_loading = false;
    bool m_updating = false;
    bool m_editing = false;
};

} // namespace cardo
