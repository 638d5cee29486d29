/*
 * Keeps the run's one services object, created empty on first use and emptied in place.
 */
#include "ui/forms/servicios_forma.h"

namespace cardo {

ServiciosForma &ServiciosForma::actuales()
{
    static ServiciosForma servicios;
    return servicios;
}

void ServiciosForma::limpia()
{
    actuales() = ServiciosForma();
}

} // namespace cardo
