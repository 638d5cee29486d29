#pragma once

#include "ui/core/vela_dlg_modal.h"

#include <QPointer>

#include <functional>

namespace cardo {

class DmRecursos;

// Registers the release of one kept dialog; liberaFormasEmpleado runs every release once.
void registraLiberacionEmpleado(std::function<void()> libera);
// Frees every dialog that formaEmpleado made (before the module goes).
void liberaFormasEmpleado();

// Where the dialog of a class that formaEmpleado keeps lives, and the module it was made for.
template <class Forma> struct FormaEmpleadoGuardada
{
    static inline QPointer<Forma> forma;
    static inline DmRecursos *duenio = nullptr;
};

// Frees the kept dialog of the class, so that its next use builds it again.
template <class Forma> void liberaFormaEmpleado()
{
    delete FormaEmpleadoGuardada<Forma>::forma.data();
    FormaEmpleadoGuardada<Forma>::forma = nullptr;
    FormaEmpleadoGuardada<Forma>::duenio = nullptr;
}

// The dialog of the class for the module: made on first use, kept for the module's life and
// reused, so that a dialog remembers what its class keeps between uses.
template <class Forma> Forma &formaEmpleado(DmRecursos &dm)
{
    using Guardada = FormaEmpleadoGuardada<Forma>;
    if (Guardada::forma.isNull() || Guardada::duenio != &dm) {
        delete Guardada::forma.data();
        Guardada::forma = new Forma(dm);
        Guardada::duenio = &dm;
        registraFormaDeAplicacion(Guardada::forma.data());
        registraLiberacionEmpleado(&liberaFormaEmpleado<Forma>);
    }
    return *Guardada::forma;
}

// The kept dialog of the class, null when there is none.
template <class Forma> Forma *formaEmpleadoGuardada()
{
    return FormaEmpleadoGuardada<Forma>::forma.data();
}

// Shows the kept dialog of the class modally and gives its result.
template <class Forma> ModalResult abreFormaEmpleado(DmRecursos &dm)
{
    return ejecutaModal(formaEmpleado<Forma>(dm));
}

} // namespace cardo
