#pragma once

#include <QString>

#include <functional>

namespace cardo {

class ClientDataSet;
class DataSetError;

// What a post-error handler decides: raise the error (the default) or abandon the post silently.
enum class DataAction : unsigned char { Fail, Abort };

enum class UpdateKind : unsigned char { Modify, Insert, Delete };

// What a reconcile-error handler decides for a change the server refused: stop reconciling
// (this and the remaining refused changes stay pending), drop the change, or keep it pending
// with the values the handler corrected in the row it was given.
enum class ReconcileAction : unsigned char { Abort, Cancel, Correct };

// The server's reason for refusing a change.
struct ReconcileError final
{
    QString message;
    QString context;
};

// The handlers of a data set's events, one per event as the data modules assign them. A handler
// that throws from a Before... event or from onNewRecord abandons the operation and the exception
// reaches the caller (throw SilentAbort to abandon it without a message); from an After... event
// it propagates with the operation already done.
struct DataSetEvents final
{
    using Notify = std::function<void(ClientDataSet &)>;

    Notify beforeOpen;
    Notify afterOpen;
    Notify beforeInsert;
    Notify onNewRecord;
    Notify afterInsert;
    Notify beforeEdit;
    Notify afterEdit;
    Notify beforePost;
    Notify afterPost;
    Notify afterCancel;
    Notify beforeDelete;
    Notify afterDelete;
    Notify afterScroll;
    // After the fields are made from new data or definitions and before the rows open: where
    // calculated and lookup fields and field handlers are attached.
    Notify onCreateFields;
    // Fills the calculated fields of the row being read; they may be set only here.
    Notify onCalcFields;
    // A post the engine refuses (a duplicate of the unique key: "Key violation."); the data set
    // stays in edit or insert state.
    std::function<void(ClientDataSet &, const DataSetError &, DataAction &)> onPostError;
    // One call per refused change: the row is a one-row data set with the change's values (its
    // old values as original values) that the handler may edit for a correction.
    std::function<ReconcileAction(ClientDataSet &row, UpdateKind kind, const ReconcileError &error)>
        onReconcileError;
    // While the data set is filtered, a row is shown only when this accepts it (the fields read
    // the row being tested) and the filter text accepts it too.
    std::function<bool(ClientDataSet &)> onFilterRecord;
};

} // namespace cardo
