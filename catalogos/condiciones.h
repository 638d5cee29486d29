#pragma once

#include <QString>

#include <functional>

namespace cardo {

class DmCatalogos;

// What the conditions' code keeps in the catalogs module.
struct EstadoCondiciones final
{
    static constexpr int kEntidadCondicion = 60;
    static constexpr int kEntidadCalendario = 95;

    // Tells the other modules that an entity changed; unset: nobody listens.
    std::function<void(int entidad)> setDataChange;
    // A condition is being added from the navigation.
    bool formaCatCondiciones = false;
    // The refused rows of the last condition write (read by the condition dialog).
    int hayErrorCount = 0;
};

EstadoCondiciones &estadoCondiciones(DmCatalogos &dm);

// Adds a condition from the shell's navigation: a new row of cdsCondiciones, flagged for the
// navigation, in its edit dialog; after a clean save it becomes the navigation's selection.
void abreFormaEdicionCondicion(DmCatalogos &dm);

} // namespace cardo
