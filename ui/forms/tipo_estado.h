#pragma once

// TipoEstado lives with the other enumerations of the system.
#include "foundation/enumeraciones.h"
