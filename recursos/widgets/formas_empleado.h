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

// The dialog of the class for the module: made on first use, kept for the module's life and
// reused, so that a dialog remembers what its class keeps between uses.
template <class Forma> Forma &formaEmpleado(DmRecursos &dm)
{
    static QPointer<Forma> forma;
    static DmRecursos *duenio = nullptr;
    if (forma.isNull() || duenio != &dm) {
        delete forma.data();
        forma = new Forma(dm);
        duenio = &dm;
        registraFormaDeAplicacion(forma.data());
        registraLiberacionEmpleado([] {
            delete forma.data();
            forma = nullptr;
            duenio = nullptr;
        });
    }
    return *forma;
}

// Shows the kept dialog of the class modally and gives its result.
template <class Forma> ModalResult abreFormaEmpleado(DmRecursos &dm)
{
    return ejecutaModal(formaEmpleado<Forma>(dm));
}

} // namespace cardo
