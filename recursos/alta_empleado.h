#pragma once

#include "foundation/date_time.h"

#include <QString>

#include <functional>
#include <vector>

namespace cardo {

class ClientDataSet;
class DmRecursos;

// What the employee record needs from the settings and the system modules, which this module does
// not reach: the company's defaults of a new employee (its global settings), the additional
// fields' defaults, and the check of the required additional fields before every post of the
// record (it raises the first one missing). The shell fills it; unset, a new row keeps the
// session's defaults alone and nothing more is checked.
struct EstadoAlta final
{
    std::function<void(ClientDataSet &registro)> defaultsEmpresa;
    std::function<void(ClientDataSet &registro)> adicionalesDefault;
    std::function<void(const ClientDataSet &registro)> revisaAdicionales;
};

// A savings or loan type offered at a hire: its code, "code=description" and whether the user is
// asked (hire option "Agregar Preguntando") or it is only listed ("Agregar sin Preguntar").
struct TipoAltaAhorro final
{
    QString codigo;
    QString texto;
    bool pregunta = false;
    bool ahorro = true;
};

// The hire's work on the session's employee record: the defaults of the new row, the data of the
// position or plaza it starts on, the savings and loan types offered and their enrolment. The
// launcher and the hire form call these; the record is DmRecursos::cdsDatosEmpleado.
namespace AltaEmpleado {

// The new row's company defaults and additional-field defaults (after the session's own), and
// "S" in CB_RECONTR, which a saved employee needs.
void asignaDefaults(DmRecursos &dm, ClientDataSet &registro);
// The position's defaults into the row: nothing for an empty or unknown code; each value copied
// only when the position has one (a number above 0) and it differs from the row's.
void setDatosPuesto(DmRecursos &dm, const QString &puesto);
// The plaza's data into the row, copied whatever they hold; 0 does nothing, an unknown folio
// raises "La plaza especificada no existe".
void setDatosPlaza(DmRecursos &dm, int folio);
// The filter of the positions lookup of the employee screens (none).
inline QString filtroLookupPuestos()
{
    return QString();
}
// The savings (ahorro) or loan types whose hire option is above 0, in table order.
std::vector<TipoAltaAhorro> tiposAlta(DmRecursos &dm, bool ahorro);
// Appends and sends the account of the type for the active employee from the hire date; true
// when the server took it.
bool inscribe(DmRecursos &dm, const TipoAltaAhorro &tipo, DateTime ingreso);

} // namespace AltaEmpleado

} // namespace cardo
