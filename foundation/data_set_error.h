#pragma once

#include "foundation/error.h"

namespace cardo {

// A failure of the in-memory data set engine or of its data packets: an operation in the wrong
// state, an unknown field, a damaged packet, a key violation. The message is the text the user
// sees; a few texts ("Key violation.") are matched by the reconcile and message helpers.
class DataSetError : public Error
{
public:
    using Error::Error;
};

} // namespace cardo
