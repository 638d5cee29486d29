#pragma once

namespace cardo {

class ClientDataSet;
class Field;

// What a data set tells the controls and grids that show it. Rows are positions in the data
// set's view (0-based) after the change.
enum class DataEvent : unsigned char {
    DataSetChanged, // anything may have changed: open, close, new data, order, filter, undo
    Scrolled,       // the current row moved
    StateChanged,   // browse, edit or insert
    FieldChanged,   // field: a value of the row being edited
    RowInserted,    // row: a posted new row
    RowChanged,     // row: a posted edit that kept its place
    RowMoved,       // row to toRow: a posted edit that the order moved
    RowDeleted,     // row: where the deleted row stood (also an edit that left the filter)
    UpdateRecord,   // before a post: controls write what they hold
};

struct DataEventInfo final
{
    DataEvent event = DataEvent::DataSetChanged;
    const Field *field = nullptr;
    int row = -1;
    int toRow = -1;
};

// A data source, grid model or control that follows a data set. It is told after each change;
// while the data set's controls are disabled it is told nothing until one DataSetChanged at
// the end.
class DataSetObserver
{
public:
    virtual ~DataSetObserver() = default;
    virtual void dataSetEvent(ClientDataSet &dataSet, const DataEventInfo &info) = 0;
    // A field asks to be focused (Field::focusControl); the controls that show it take the focus.
    // Told also while the controls are disabled: the request comes from a check that is about to
    // refuse the row, not from a change of the data.
    virtual void focusFieldRequested(ClientDataSet &dataSet, const Field &field) {}
};

} // namespace cardo
