#include "session/client_registry_dialogos.h"

namespace cardo {

ClientRegistryDialogos::~ClientRegistryDialogos() = default;

} // namespace cardo
