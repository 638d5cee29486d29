#include "recursos/grids_captura.h"

#include "foundation/client_data_set.h"
#include "foundation/field.h"

#include <vector>

namespace cardo {

int podaGridCaptura(ClientDataSet &grid)
{
    if (grid.isEditing()) {
        grid.post();
    }
    if (grid.changeCount() == 0) {
        return 0;
    }
    const ClientDataSet::ControlsDisabled quiet(grid);
    std::vector<Field *> datos;
    for (int i = 0; i < grid.fieldCount(); ++i) {
        if (grid.fieldAt(i).fieldKind() == FieldKind::Data &&
            grid.fieldAt(i).dataType() != FieldType::DataSet) {
            datos.push_back(&grid.fieldAt(i));
        }
    }
    const bool habiaRenglon = !grid.isEmpty();
    const RecordId actual = habiaRenglon ? grid.bookmark() : kNoRecord;
    // One pass finds the rows typed back to what they held when read (a new row: left blank),
    // and one revert takes them all back, so that a long grid costs no work per row pruned.
    std::vector<RecordId> iguales;
    for (grid.first(); !grid.eof(); grid.next()) {
        bool igual = true;
        for (const Field *f : datos) {
            if (!(f->value() == f->oldValue())) {
                igual = false;
                break;
            }
        }
        if (igual) {
            iguales.push_back(grid.bookmark());
        }
    }
    const int revertidos = grid.revertRecords(iguales);
    if (habiaRenglon && grid.bookmarkValid(actual)) {
        grid.gotoBookmark(actual);
    } else {
        grid.first();
    }
    return revertidos;
}

} // namespace cardo
