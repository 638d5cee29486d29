#pragma once

#include <functional>

namespace cardo {

class ClientDataSet;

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
    Notify onCalcFields;
    // While the data set is filtered, a row is shown only when this accepts it (the fields read
    // the row being tested) and the filter text accepts it too.
    std::function<bool(ClientDataSet &)> onFilterRecord;
};

} // namespace cardo
