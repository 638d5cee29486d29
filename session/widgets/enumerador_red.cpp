#include "session/widgets/enumerador_red.h"

namespace cardo {

EnumeradorRed::~EnumeradorRed() = default;

} // namespace cardo
