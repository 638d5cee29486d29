#pragma once

#include "process/process_info.h"

#include <QRecursiveMutex>

#include <memory>
#include <vector>

namespace cardo {

// The session's list of process runs, shared by the launcher (main thread) and the process
// threads. Entries are only appended and live as long as the list, so the index a thread reports
// stays valid. Every read or write of an entry happens under lock(); the lock is re-entrant.
class ProcessList final
{
public:
    ProcessList() = default;
    ProcessList(const ProcessList &) = delete;
    ProcessList &operator=(const ProcessList &) = delete;

    QRecursiveMutex &lock() const { return m_lock; }

    // Appends a new entry and returns it; its index is its position.
    ProcessInfo &agrega(bool conReceptor, DateTime ahora);
    int count() const;
    // The entry at the index, under the caller's lock; nullptr outside the list.
    ProcessInfo *entrada(int index);
    // A copy of the entry at the index; raises the range error for an index outside the list.
    ProcessInfo copia(int index) const;

private:
    mutable QRecursiveMutex m_lock;
    std::vector<std::unique_ptr<ProcessInfo>> m_entradas;
};

} // namespace cardo
