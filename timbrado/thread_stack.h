#pragma once

#include "timbrado/peticion_ws.h"

#include <deque>
#include <memory>
#include <mutex>

namespace cardo {

// The stamping worker's queue: despite its name, first in, first out. Every operation holds the
// lock for its whole duration. The queue holds a reference to each request still queued and lets
// go of it on Pop; destroying the queue releases what it still holds.
class ThreadStack final
{
public:
    ThreadStack() = default;
    ThreadStack(const ThreadStack &) = delete;
    ThreadStack &operator=(const ThreadStack &) = delete;
    ~ThreadStack() = default;

    // Appends the request; its index in the queue (0 for the first of an empty queue).
    int push(std::shared_ptr<PeticionWS> item);
    // The oldest request, taken out of the queue; nullptr when the queue is empty.
    std::shared_ptr<PeticionWS> pop();
    // The oldest request, left in the queue; nullptr when the queue is empty.
    std::shared_ptr<PeticionWS> peek() const;
    int count() const;

private:
    mutable std::mutex m_lock;
    std::deque<std::shared_ptr<PeticionWS>> m_stack;
};

} // namespace cardo
