/*
 * Passes the message to Error and keeps the kind and status.
 */
#include "server_api/codec/server_error.h"

namespace cardo {

ServerError::ServerError(Kind kind, QString message, int httpStatus)
    : Error(std::move(message))
    , m_kind(kind)
    , m_httpStatus(httpStatus)
{}

} // namespace cardo
