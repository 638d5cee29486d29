#pragma once

#include <utility>

namespace cardo {

// The kardex history must be read again: a send that made the server write or delete kardex
// rows succeeded. Whoever sets it says so with set(); whoever acts on it takes it with consume(),
// which also clears it, so that one save's flag never serves another.
class RefrescoKardex final
{
public:
    void set() { m_pendiente = true; }
    // Whether it was set; it is clear afterwards.
    bool consume() { return std::exchange(m_pendiente, false); }
    void clear() { m_pendiente = false; }
    bool isSet() const { return m_pendiente; }

private:
    bool m_pendiente = false;
};

} // namespace cardo
