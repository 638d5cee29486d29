#pragma once

#include "foundation/error.h"

namespace cardo {

// A call that reached the application server and failed there: the server said so in its reply
// (the message is the server's), answered with an HTTP status outside 200-299, or sent a reply
// that is not the envelope the operation reads.
class ServerError : public Error
{
public:
    enum class Kind {
        Reported,   // the envelope's "Error" was true
        HttpStatus, // the status is in httpStatus()
        BadReply,   // not JSON, not an object, a member missing or of the wrong kind
    };

    ServerError(Kind kind, QString message, int httpStatus = 0);

    Kind kind() const noexcept { return m_kind; }
    // The HTTP status of a HttpStatus error; 0 for the other kinds.
    int httpStatus() const noexcept { return m_httpStatus; }

private:
    Kind m_kind;
    int m_httpStatus;
};

} // namespace cardo
