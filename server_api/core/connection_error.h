#pragma once

#include "foundation/error.h"

namespace cardo {

// A request that did not get an answer from the server: bad address, no connection, time-out,
// certificate refused, reply cut short. The message names the server (scheme, host and port,
// never a credential).
class ConnectionError : public Error
{
public:
    enum class Kind {
        BadAddress,          // not an http or https URL, or a URL that carries a user name
        InsecureCredentials, // credentials would travel in clear to a host that is not this machine
        HostNotFound,
        ConnectFailed,
        Timeout,
        Tls,         // no secure connection: handshake failed or certificate refused
        Interrupted, // the connection broke while sending or before the reply was complete
        TooManyRedirects,
        ReplyTooLarge,
        Other,
    };

    ConnectionError(Kind kind, QString message);

    Kind kind() const noexcept { return m_kind; }

private:
    Kind m_kind;
};

} // namespace cardo
