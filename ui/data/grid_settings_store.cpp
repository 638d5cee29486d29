/*
 * Defines the interface's virtual destructor in one place, outside the header.
 */
#include "ui/data/grid_settings_store.h"

namespace cardo {

GridSettingsStore::~GridSettingsStore() = default;

} // namespace cardo
