#pragma once

#include <functional>

namespace cardo {

class ClientDataSet;
class DataSetError;

// What a post-error handler decides: raise the error (the default) or abandon the post silently.
enum class DataAction : unsigned char { Fail, Abort };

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
    // While the data set is filtered, a row is shown only when this accepts it (the fields read
    // the row being tested) and the filter text accepts it too.
    std::function<bool(ClientDataSet &)> onFilterRecord;
};

} // namespace cardo
