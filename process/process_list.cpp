/*
 * Appends run entries and finds them by index, with the re-entrant lock held inside each method,
 * so a thread that already holds it can still call them.
 */
#include "process/process_list.h"

#include "foundation/error.h"

#include <QMutexLocker>

namespace cardo {

ProcessInfo &ProcessList::agrega(bool conReceptor, DateTime ahora)
{
    QMutexLocker locker(&m_lock);
    // The size before the insertion is the new index, 0 for the first entry. Entries live on the
    // heap, so references handed out earlier stay valid when the vector grows.
    m_entradas.push_back(std::make_unique<ProcessInfo>(int(m_entradas.size()), conReceptor, ahora));
    return *m_entradas.back();
}

int ProcessList::count() const
{
    QMutexLocker locker(&m_lock);
    return int(m_entradas.size());
}

ProcessInfo *ProcessList::entrada(int index)
{
    QMutexLocker locker(&m_lock);
    if (index < 0 || index >= int(m_entradas.size())) {
        return nullptr;
    }
    return m_entradas[std::size_t(index)].get();
}

ProcessInfo ProcessList::copia(int index) const
{
    QMutexLocker locker(&m_lock);
    if (index < 0 || index >= int(m_entradas.size())) {
        throw Error(QStringLiteral("Indice De Lista De Procesos Fuera De Rango ( %1 )").arg(index));
    }
    // assign does not copy the index, so the copy reports -1.
    ProcessInfo copia;
    copia.assign(*m_entradas[std::size_t(index)]);
    return copia;
}

} // namespace cardo
