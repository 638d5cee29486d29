#pragma once

#include <exception>

namespace cardo {

// Stops the operation in progress without any message: a handler of a data set event (a
// before-post check that has already told the user, a validation the user declined) throws it,
// the operation is abandoned as for any other exception, and the handler at the edge of the
// event loop swallows it instead of showing a box. It is deliberately not a cardo::Error, so
// that code which reports errors by catching Error lets it pass.
class SilentAbort final : public std::exception
{
public:
    const char *what() const noexcept override;
};

} // namespace cardo
