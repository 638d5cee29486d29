#pragma once

#include "appserver/server_clock.h"

#include <atomic>
#include <memory>

namespace cardo {

// A clock that tests move by hand; copies of its ServerClock all read the same time.
class AppserverTestClock final
{
public:
    explicit AppserverTestClock(qint64 start = 1'700'000'000'000)
        : m_now(std::make_shared<std::atomic<qint64>>(start))
    {
    }
    ServerClock clock() const
    {
        return [now = m_now] { return now->load(); };
    }
    qint64 now() const { return m_now->load(); }
    void advance(qint64 ms) { m_now->fetch_add(ms); }

private:
    std::shared_ptr<std::atomic<qint64>> m_now;
};

} // namespace cardo
