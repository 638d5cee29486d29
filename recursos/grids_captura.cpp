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
    // One pass finds the rows; a new row left blank is deleted where it stands (its insert leaves
    // the log), a row typed back to its read values is reverted.
    std::vector<RecordId> iguales;
    std::vector<bool> blancos;
    for (grid.first(); !grid.eof(); grid.next()) {
        bool igual = true;
        bool blanco = true;
        for (const Field *f : datos) {
            const OleVariant valor = f->value();
            blanco = blanco && valor.isNull();
            if (!(valor == f->oldValue())) {
                igual = false;
                break;
            }
        }
        if (igual) {
            iguales.push_back(grid.bookmark());
            blancos.push_back(blanco);
        }
    }
    int revertidos = 0;
    for (std::size_t i = 0; i < iguales.size(); ++i) {
        grid.gotoBookmark(iguales[i]);
        const int antes = grid.changeCount();
        if (blancos[i]) {
            grid.deleteRecord();
        } else {
            grid.revertRecord();
        }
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
