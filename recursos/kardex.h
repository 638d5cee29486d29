#pragma once

namespace cardo {

class DmRecursos;

// The kardex of the active employee: its history, the row being added or edited, the movement types and their
// rules. Made by DmRecursos with itself and freed with it.
class KardexRecursos final
{
public:
    explicit KardexRecursos(DmRecursos &dm);
    ~KardexRecursos();
    KardexRecursos(const KardexRecursos &) = delete;
    KardexRecursos &operator=(const KardexRecursos &) = delete;

    DmRecursos &dm() { return m_dm; }

private:
    DmRecursos &m_dm;
};

} // namespace cardo
