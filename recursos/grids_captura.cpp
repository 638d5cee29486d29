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
    int revertidos = 0;
    for (const RecordId id : iguales) {
        grid.gotoBookmark(id);
        const int antes = grid.changeCount();
        grid.revertRecord();
        revertidos += grid.changeCount() < antes ? 1 : 0;
    }
    if (habiaRenglon && grid.bookmarkValid(actual)) {
        grid.gotoBookmark(actual);
    } else {
        grid.first();
    }
    return revertidos;
}

} // namespace cardo
