#pragma once

#include <QByteArray>

namespace cardo {

class ClientDataSet;

// Applies a delta (the change packet of a data set) to a data set that holds the rows the delta
// was made from, as a server applies it to its table: a modified or deleted row is found by all
// of its original values (the first row whose values equal them), a modification sets only the
// values that changed, an insert appends. Fields are matched by name. A row that cannot be found
// raises a DataSetError naming the update kind; the rows changed before it stay changed.
void applyDelta(ClientDataSet &target, const QByteArray &delta);

} // namespace cardo
