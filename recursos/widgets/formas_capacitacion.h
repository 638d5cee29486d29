#pragma once

namespace cardo {

class DmRecursos;

// Makes the module open the training dialogs and grids by their names (FormaCapacitacion): the
// group dialog, the group's enrolment, evaluations, approved list, attendance list and
// reservations with their row dialogs, the reservation dialog of the classrooms screen and the
// course history dialogs. Each is made for its opening and freed after it.
void instalaFormasCapacitacion(DmRecursos &dm);

} // namespace cardo
