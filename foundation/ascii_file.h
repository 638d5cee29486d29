#pragma once

#include "foundation/ascii_out.h"

#include <QString>

namespace cardo {

// A line writer that starts writing its file, overwriting an existing one, when it is created;
// abierto() tells whether that succeeded, and a failure is shown through the error handler given.
class AsciiFile final : public AsciiOut
{
public:
    explicit AsciiFile(const QString &fileName, AvisaError aviso = {});
};

} // namespace cardo
