#pragma once

#include "foundation/date_time.h"
#include "recursos/incapacidades.h"

#include <QString>

#include <functional>

namespace cardo {

class ClientDataSet;
class DmRecursos;
class VelaClientDataSet;

// What the leaves keep in the module (dm.estado<EstadoPermisos>()).
struct EstadoPermisos final
{
    PasesAusencia pases;
    // The edit dialog of the history row (the employee screens).
    std::function<void()> abreEdicion;
};

// The leaves of the active employee (cdsHisPermiso): by calendar days, or by the employee's working
// days when the company counts them so (setting 305), as the attendance module answers them; the
// check that a leave reason fits the leave class; and the save that moves a leave off another one
// that it overlaps when the user agrees.
class PermisosRecursos final
{
public:
    static constexpr int kGlobalDiasHabiles = 305;
    static constexpr int kEntidadPermisos = 55;

    explicit PermisosRecursos(DmRecursos &dm)
        : m_dm(dm)
    {}

    // Whether a leave reason (an incidence code) fits a leave class: a blank code fits any, an
    // unknown one none, one of class -1 every class.
    bool validarMotivoPermisos(const QString &codigo, int tipo) const;
    // The working days from a start up to a return date, and the return date after some days,
    // as the attendance module counts them; calendar days without it.
    double diasHabiles(int empleado, DateTime inicio, DateTime regreso) const;
    DateTime fechaRegreso(int empleado, DateTime inicio, int dias) const;

    void envia(VelaClientDataSet &ds);
    void instala();

private:
    void antesDePost(ClientDataSet &ds);

    DmRecursos &m_dm;
};

void instalaPermisos(DmRecursos &dm);

} // namespace cardo
