/*
 * Gives SilentAbort a fixed literal text, so what() cannot fail.
 */
#include "foundation/silent_abort.h"

namespace cardo {

const char *SilentAbort::what() const noexcept
{
    return "operation aborted";
}

} // namespace cardo
