#include "timbrado/thread_stack.h"

#include <QtGlobal>

#include <algorithm>
#include <chrono>
#include <thread>

namespace cardo {

int ThreadStack::push(std::shared_ptr<PeticionWS> item)
{
    Q_ASSERT(item != nullptr); // an empty queue's pop gives none: a queued none would read as empty
    std::lock_guard guard(m_lock);
    m_stack.push_back(std::move(item));
    return int(m_stack.size()) - 1;
}

std::shared_ptr<PeticionWS> ThreadStack::pop()
{
    std::lock_guard guard(m_lock);
    if (m_stack.empty()) {
        return nullptr;
    }
    std::shared_ptr<PeticionWS> item = std::move(m_stack.front());
    m_stack.pop_front();
    return item;
}

std::shared_ptr<PeticionWS> ThreadStack::peek() const
{
    std::lock_guard guard(m_lock);
    return m_stack.empty() ? nullptr : m_stack.front();
}

int ThreadStack::count() const
{
    std::lock_guard guard(m_lock);
    return int(m_stack.size());
}

bool esperaMilisegundos(int ms, const std::atomic<bool> *cancelar)
{
    using Reloj = std::chrono::steady_clock;
    // The cancel is looked at every few milliseconds: a producer's flag, not worth a condition.
    constexpr auto kPaso = std::chrono::milliseconds(10);
    const Reloj::time_point fin = Reloj::now() + std::chrono::milliseconds(std::max(ms, 0));
    for (;;) {
        if (cancelar != nullptr && cancelar->load()) {
            return false;
        }
        const Reloj::time_point ahora = Reloj::now();
        if (ahora >= fin) {
            return true;
        }
        std::this_thread::sleep_for(cancelar == nullptr ? fin - ahora
                                                        : std::min<Reloj::duration>(kPaso, fin - ahora));
    }
}

} // namespace cardo
