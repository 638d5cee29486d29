/*
 * Encodes the message once, after m_message is set, so what() needs no conversion.
 */
#include "foundation/error.h"

namespace cardo {

Error::Error(QString message)
    : m_message(std::move(message))
    , m_utf8(m_message.toUtf8())
{}

} // namespace cardo
