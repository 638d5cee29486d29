#pragma once

#include "foundation/error.h"

namespace cardo {

// A database of the application server that cannot be opened, migrated, read or written.
class StorageError : public Error
{
public:
    using Error::Error;
};

} // namespace cardo
