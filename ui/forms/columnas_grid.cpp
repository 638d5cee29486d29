/*
 * Chooses and orders the columns of a grid through its data set: visibility and captions are set
 * on the fields first, then the source is bound again, and last the header sections are moved.
 */
#include "ui/forms/columnas_grid.h"

#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_grid.h"
#include "ui/forms/base_grid_lectura.h"

#include <QHeaderView>

namespace cardo {

void muestraColumnas(BaseGridLectura &forma, ClientDataSet &ds, std::span<const ColumnaGrid> columnas)
{
    for (int i = 0; i < ds.fieldCount(); ++i) {
        ds.fieldAt(i).setVisible(false);
    }
    for (const auto &[campo, titulo] : columnas) {
        if (Field *f = ds.findField(QString::fromLatin1(campo))) {
            f->setVisible(true);
            f->setDisplayLabel(QString::fromUtf8(titulo));
        }
    }
    // Passing through null makes the binding a change even when ds was already there;
    // conectaGridDatos skips a data set the grid already holds.
    forma.dataSource()->setDataSet(nullptr);
    forma.dataSource()->setDataSet(&ds);
    QHeaderView *titulos = forma.grid()->horizontalHeader();
    int destino = 0;
    for (const auto &[campo, titulo] : columnas) {
        const int columna = forma.grid()->tableModel()->columnOf(QString::fromLatin1(campo));
        if (columna >= 0) {
            // moveSection takes visual positions, which earlier moves shift, so each is looked up
            // anew. A field not found uses up no position: if the second of three is missing, the
            // third lands at 1.
            titulos->moveSection(titulos->visualIndex(columna), destino++);
        }
    }
}

} // namespace cardo
