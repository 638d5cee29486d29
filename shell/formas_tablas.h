#pragma once

#include "shell/form_manager.h"

#include <QString>

#include <functional>
#include <span>

namespace cardo {

// A screen of the lookup tables under its name in the form registry.
struct FormaTabla final
{
    const char *clase;
    const char *dataSet;
};

// Every lookup-table screen that the form registry names, with the data set it shows.
std::span<const FormaTabla> formasTablas();

// Hands the creation of each lookup-table screen to the registration function, under its
// registry class name.
void registraFormasTablas(const std::function<void(const QString &clase, FormManager::CreaForma crea)> &registra);

} // namespace cardo
