#include "ui/tablas/enlaza_controles.h"

#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_fecha.h"
#include "ui/data/vela_db_key_combo.h"
#include "ui/data/vela_db_key_lookup.h"
#include "ui/data/vela_db_numero.h"
#include "ui/data/vela_db_text_box.h"
#include "ui/tablas/check_tabla.h"
#include "ui/tablas/memo_tabla.h"

namespace cardo {

namespace {

template <class Control> bool enlazaSiEs(QWidget *w, DataSource *fuente)
{
    auto *c = qobject_cast<Control *>(w);
    if (c == nullptr) {
        return false;
    }
    c->setDataSource(fuente);
    c->setDataField(w->objectName());
    return true;
}

} // namespace

void enlazaControlesPorNombre(const std::vector<QWidget *> &controles, DataSource *fuente)
{
    for (QWidget *w : controles) {
        enlazaSiEs<VelaDBEdit>(w, fuente) || enlazaSiEs<VelaDBNumero>(w, fuente) ||
            enlazaSiEs<VelaDBFecha>(w, fuente) || enlazaSiEs<VelaDBKeyCombo>(w, fuente) ||
            enlazaSiEs<CheckTabla>(w, fuente) || enlazaSiEs<MemoTabla>(w, fuente) ||
            enlazaSiEs<VelaDBKeyLookup>(w, fuente) || enlazaSiEs<VelaDBTextBox>(w, fuente);
    }
}

} // namespace cardo
