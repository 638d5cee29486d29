/*
 * Compares the width of each visible column with its header's size hint and widens those that fall
 * short.
 */
#include "ui/data/ancho_titulos.h"

#include <QHeaderView>
#include <QTableView>

namespace cardo {

void ensanchaColumnasATitulos(QTableView &grid)
{
    QHeaderView *titulos = grid.horizontalHeader();
    if (titulos == nullptr || titulos->isHidden()) {
        return;
    }
    for (int c = 0; c < titulos->count(); ++c) {
        // A hidden section has size 0 and would look too narrow.
        if (titulos->isSectionHidden(c)) {
            continue;
        }
        const int necesita = titulos->sectionSizeHint(c);
        if (titulos->sectionSize(c) < necesita) {
            titulos->resizeSection(c, necesita);
        }
    }
}

} // namespace cardo
