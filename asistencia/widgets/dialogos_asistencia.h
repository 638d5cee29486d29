#pragma once

namespace cardo {

class DmAsistencia;

// Installs the attendance module's dialogs: the daily card entry, the period card adjustment grid, the
// employee calendar and the vacation calendar, each made for its opening and freed after it.
void instalaDialogosAsistencia(DmAsistencia &dm);

} // namespace cardo
