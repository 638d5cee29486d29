#pragma once

#include <QtGlobal>

namespace cardo {

// How an older installation reached the application server; stored in the settings as a number.
// The REST access is used whichever it is.
enum class TipoConexion : quint8 { conxDCOM = 0, conxHTTP = 1 };

} // namespace cardo
