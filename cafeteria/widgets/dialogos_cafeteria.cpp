/*
 * Gives the module's context a callback that opens a cafeteria form by its name, modally, and
 * tells whether it was accepted; any other way of closing it gives false.
 */
#include "cafeteria/widgets/dialogos_cafeteria.h"

#include "cafeteria/dm_cafeteria.h"
#include "cafeteria/widgets/ediciones_cafeteria.h"
#include "cafeteria/widgets/grids_cafeteria.h"
#include "foundation/widgets/msg_dlg_types.h"
#include "ui/core/modal_script.h"

namespace cardo {

void instalaDialogosCafeteria(DmCafeteria &dm)
{
    // The callback holds dm by reference, so dm must outlive each use of it.
    dm.contexto().abreForma = [&dm](const QString &forma) {
        if (forma == QLatin1String("EditCafDiarias")) {
            EditCafDiarias dialogo(dm);
            return ejecutaModal(dialogo) == mrOk;
        }
        if (forma == QLatin1String("EditCafInvita")) {
            EditCafInvita dialogo(dm);
            return ejecutaModal(dialogo) == mrOk;
        }
        if (forma == QLatin1String("EditCasDiarias")) {
            EditCasDiarias dialogo(dm);
            return ejecutaModal(dialogo) == mrOk;
        }
        if (forma == QLatin1String("GridComidas")) {
            GridComidas grid(dm);
            // Set before the form runs, so the grid opens knowing whether the module is only
            // adding.
            grid.setGeneral(OleVariant(dm.soloAltas()));
            return ejecutaModal(grid) == mrOk;
        }
        if (forma == QLatin1String("GridCaseta")) {
            GridCaseta grid(dm);
            grid.setGeneral(OleVariant(dm.soloAltas()));
            return ejecutaModal(grid) == mrOk;
        }
        // To the caller, an unknown name looks like a cancelled form.
        return false;
    };
}

} // namespace cardo
