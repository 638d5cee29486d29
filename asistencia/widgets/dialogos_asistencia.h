#pragma once

#include "ui/forms/base_asistencia.h"

namespace cardo {

class DmAsistencia;

// Installs the attendance module's dialogs: the daily card entry, the calendar's day dialog (which
// passes the card gate), the period card adjustment grid, the employee calendar and the vacation
// calendar, each made for its opening and freed after it.
void instalaDialogosAsistencia(DmAsistencia &dm, PuertaTarjeta puerta = {});

} // namespace cardo
