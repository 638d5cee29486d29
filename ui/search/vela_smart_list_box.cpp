/*
 * Turns item clicks and double clicks into replaceable handlers and keeps the link between a list
 * box and its chooser. Either side may be destroyed first, so each tells the other.
 */
#include "ui/search/vela_smart_list_box.h"

#include "ui/search/vela_smart_lists.h"

namespace cardo {

VelaSmartListBox::VelaSmartListBox(QWidget *parent)
    : QListWidget(parent)
{
    // The handler is looked up at each click, so it can be set or replaced after construction.
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem *) {
        if (alClick) {
            alClick();
        }
    });
    connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *) {
        if (alDobleClick) {
            alDobleClick();
        }
    });
}

// The chooser holds a plain pointer to this box and must forget it now.
VelaSmartListBox::~VelaSmartListBox()
{
    if (!m_smartLists.isNull()) {
        m_smartLists->listaDestruida(this);
    }
}

VelaSmartLists *VelaSmartListBox::smartLists() const
{
    return m_smartLists.data();
}

void VelaSmartListBox::desliga()
{
    m_smartLists.clear();
}

// A form that sets its own alClick on the chosen list replaces the call to refrescar, and with it
// the alSeleccionar event, unless its handler calls refrescar itself.
void VelaSmartListBox::setUp(ListBoxSmartLists tipo, VelaSmartLists *smartLists)
{
    m_tipo = tipo;
    m_smartLists = smartLists;
    if (smartLists == nullptr) {
        return;
    }
    if (tipo == ListBoxSmartLists::lbDisponibles) {
        if (!alDobleClick) {
            alDobleClick = [smartLists] { smartLists->escoger(); };
        }
    } else {
        if (!alClick) {
            alClick = [smartLists] { smartLists->refrescar(); };
        }
        if (!alDobleClick) {
            alDobleClick = [smartLists] { smartLists->rechazar(); };
        }
    }
}

void VelaSmartListBox::agrega(const QString &texto, const QVariant &objeto)
{
    auto *item = new QListWidgetItem(texto);
    item->setData(Qt::UserRole, objeto);
    addItem(item);
}

// A null item gives an invalid QVariant, which refrescar relies on when nothing is selected.
QVariant VelaSmartListBox::objeto(const QListWidgetItem *item)
{
    return item == nullptr ? QVariant() : item->data(Qt::UserRole);
}

} // namespace cardo
