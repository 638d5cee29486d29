#pragma once

#include "foundation/client_data_set.h"
#include "foundation/data_set_observer.h"

#include <QObject>

#include <vector>

namespace cardo {

class FieldDataLink;

// The point through which the controls of a form follow one data set: it observes the data set
// and tells its field links first (directly, so that an exception of a control writing its value
// before a post reaches the code that posts), then the rest of the form through its signals.
// The data set is not owned and must outlive the source, or be taken away with
// setDataSet(nullptr) first.
class DataSource final : public QObject, public DataSetObserver
{
    Q_OBJECT
public:
    explicit DataSource(QObject *parent = nullptr);
    ~DataSource() override;

    ClientDataSet *dataSet() const { return m_dataSet; }
    void setDataSet(ClientDataSet *dataSet);
    // Inactive without a data set.
    DataSetState state() const;
    bool isActive() const { return m_dataSet != nullptr && m_dataSet->isActive(); }
    bool isEditing() const { return m_dataSet != nullptr && m_dataSet->isEditing(); }
    // Whether a change typed into a bound control may put the record in edit mode by itself.
    bool autoEdit() const { return m_autoEdit; }
    void setAutoEdit(bool on) { m_autoEdit = on; }

    // The field links of the controls bound through this source.
    const std::vector<FieldDataLink *> &links() const { return m_links; }

    void dataSetEvent(ClientDataSet &dataSet, const DataEventInfo &info) override;
    // The data set's event whose notices the source is giving (DataSetChanged when another data
    // set was put behind it): a slot of dataChanged may tell a whole change from a move.
    DataEvent currentEvent() const { return m_currentEvent; }
    // A check asked for the controls of the field to take the focus: the form decides which.
    void focusFieldRequested(ClientDataSet &dataSet, const Field &field) override;

signals:
    // Browse, edit, insert or inactive: after every state change and when the data set changes.
    void stateChanged(cardo::DataSetState state);
    // The values of the current row may have changed (field is set when only one changed).
    void dataChanged(const cardo::Field *field);
    // Another data set (or none) is now behind the source.
    void dataSetReplaced();
    // The controls of the field are to take the focus (a check before a post refuses it).
    void focusField(const cardo::Field *field);

private:
    friend class FieldDataLink;
    void addLink(FieldDataLink *link);
    void removeLink(FieldDataLink *link);
    void tellLinks(const DataEventInfo &info);

    ClientDataSet *m_dataSet = nullptr;
    DataSetState m_lastState = DataSetState::Inactive;
    DataEvent m_currentEvent = DataEvent::DataSetChanged;
    bool m_autoEdit = true;
    std::vector<FieldDataLink *> m_links;
};

} // namespace cardo
