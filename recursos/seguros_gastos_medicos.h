#pragma once

#include <QString>

namespace cardo {

class DmRecursos;

// The medical insurance policies of the active employee (cdsHisSGM): which validity of a company
// policy covers the employee or a relative, each numbered within employee, policy and validity.
// A row must lie inside its validity's dates; a policy and reference that name no validity are
// refused. After a save of a new row or a deletion the policies are read again, but only when the
// server took every change: a refused row stays as it was typed, with its message.
class SegurosGastosMedicosRecursos final
{
public:
    static constexpr int kEntidadPolizas = 355;

    explicit SegurosGastosMedicosRecursos(DmRecursos &dm)
        : m_dm(dm)
    {}

    // The highest order number the active employee already holds under the policy and validity,
    // as the server gives it (0 when none).
    int getMaxOrdenPolizas(const QString &poliza, const QString &referencia) const;

private:
    DmRecursos &m_dm;
};

} // namespace cardo
