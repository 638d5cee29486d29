/*
 * Hands the message to Error and keeps the kind beside it.
 */
#include "server_api/core/connection_error.h"

namespace cardo {

ConnectionError::ConnectionError(Kind kind, QString message)
    : Error(std::move(message))
    , m_kind(kind)
{}

} // namespace cardo
