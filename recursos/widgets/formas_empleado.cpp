/*
 * Keeps one process-wide list of release functions, run and emptied together when the employee
 * dialogs are freed.
 */
#include "recursos/widgets/formas_empleado.h"

#include <vector>

namespace cardo {

namespace {

std::vector<std::function<void()>> &liberacionesEmpleado()
{
    static std::vector<std::function<void()>> liberaciones;
    return liberaciones;
}

} // namespace

void registraLiberacionEmpleado(std::function<void()> libera)
{
    liberacionesEmpleado().push_back(std::move(libera));
}

void liberaFormasEmpleado()
{
    std::vector<std::function<void()>> liberaciones;
    // The list is emptied before the first release runs, so a release that registers another does
    // not disturb this loop, and a second call does not run these again.
    liberaciones.swap(liberacionesEmpleado());
    for (const auto &libera : liberaciones) {
        libera();
    }
}

} // namespace cardo
