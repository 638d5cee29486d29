#pragma once

#include <QByteArray>

namespace cardo {

class ClientDataSet;

// Applies a delta (the change packet of a data set) to a data set that holds the rows the delta
// was made from, as a server applies it to its table: a modified or deleted row is found by all
// of its original values (the first row whose values equal them), a modification sets only the
// values that changed, an insert appends. Fields are matched by name. A change that cannot be
// made (its row is not found, the target refuses it) is skipped and listed, with the error's
// message, in the reconcile packet returned; the others stay made. A delta that does not fit the
// target at all (not a delta, an unknown field) raises a DataSetError.
QByteArray applyDelta(ClientDataSet &target, const QByteArray &delta);

} // namespace cardo
