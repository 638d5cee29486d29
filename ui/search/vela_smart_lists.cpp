/*
 * Moves items between an available and a chosen list, reorders the chosen ones and refreshes the
 * buttons. Buttons, double clicks and the Enter key all end in the same public methods; escoger
 * and rechazar check the lists and share mueve, while subir and bajar share ordena. Before a
 * change the form's event runs, and may replace the object or, in a move, veto it. After a choice
 * or rejection the chosen list's click handler is called, so the form hears of the new selection
 * as if the user had clicked. List boxes and buttons are plain pointers here, so they must report
 * their own destruction.
 */
#include "ui/search/vela_smart_lists.h"

#include "ui/search/vela_smart_lists_button.h"

#include <QKeyEvent>

#include <algorithm>

namespace cardo {

VelaSmartLists::VelaSmartLists(QWidget *owner)
    : QObject(owner)
    , m_owner(owner)
{}

// A box or button may have been linked to another chooser in the meantime, so only those still
// pointing here are released.
VelaSmartLists::~VelaSmartLists()
{
    for (VelaSmartListBox *lista : {m_disponibles, m_escogidos}) {
        if (lista != nullptr && lista->smartLists() == this) {
            lista->desliga();
        }
    }
    for (VelaSmartListsButton *boton : m_botones) {
        if (boton->smartLists() == this) {
            boton->desliga();
        }
    }
}

// Only the available list gets the key filter, because Enter chooses from it. The chosen list is
// followed through its current row, which also changes with the arrow keys, without a click.
void VelaSmartLists::setListas(VelaSmartListBox *disponibles, VelaSmartListBox *escogidos)
{
    if (m_disponibles != nullptr) {
        m_disponibles->removeEventFilter(this);
    }
    m_disponibles = disponibles;
    m_escogidos = escogidos;
    if (disponibles != nullptr) {
        disponibles->setUp(ListBoxSmartLists::lbDisponibles, this);
        disponibles->installEventFilter(this);
    }
    if (escogidos != nullptr) {
        escogidos->setUp(ListBoxSmartLists::lbEscogidos, this);
        connect(escogidos, &QListWidget::currentRowChanged, this, [this](int) { refrescaBotones(); });
    }
}

// Both roles are tested because one box may fill both. Once either is null the hayElementos checks
// fail, and choosing, rejecting and ordering do nothing.
void VelaSmartLists::listaDestruida(VelaSmartListBox *lista)
{
    if (m_disponibles == lista) {
        m_disponibles = nullptr;
    }
    if (m_escogidos == lista) {
        m_escogidos = nullptr;
    }
}

void VelaSmartLists::botonDestruido(VelaSmartListsButton *boton)
{
    m_botones.erase(std::remove(m_botones.begin(), m_botones.end(), boton), m_botones.end());
}

// Requires both lists even though it counts only one, because mueve uses both without testing
// them.
bool VelaSmartLists::hayElementosDisponibles() const
{
    return m_disponibles != nullptr && m_escogidos != nullptr && m_disponibles->count() > 0;
}

bool VelaSmartLists::hayElementosEscogidos() const
{
    return m_disponibles != nullptr && m_escogidos != nullptr && m_escogidos->count() > 0;
}

// The current item must also be selected, since a list can have a current row with no selection.
// In that case this and ultimoEscogido are both false.
bool VelaSmartLists::primerEscogido() const
{
    return m_escogidos != nullptr && m_escogidos->count() > 0 && m_escogidos->currentRow() == 0 &&
           m_escogidos->currentItem() != nullptr && m_escogidos->currentItem()->isSelected();
}

bool VelaSmartLists::ultimoEscogido() const
{
    return m_escogidos != nullptr && m_escogidos->count() > 0 &&
           m_escogidos->currentRow() == m_escogidos->count() - 1 && m_escogidos->currentItem() != nullptr &&
           m_escogidos->currentItem()->isSelected();
}

// Both lists must exist; escoger and rechazar see to that. The rows are collected before the first
// event, so the handlers must not add or remove rows in either list.
void VelaSmartLists::mueve(SmlMovimiento movimiento)
{
    const bool escoger = movimiento == SmlMovimiento::Escoger;
    VelaSmartListBox *origen = escoger ? m_disponibles : m_escogidos;
    VelaSmartListBox *destino = escoger ? m_escogidos : m_disponibles;
    // With borrarAlCopiar on, items travel both ways. With it off, choosing leaves the original
    // and adds a copy, and rejecting only deletes that copy.
    const bool borra = escoger ? borrarAlCopiar : true;
    const bool inserta = escoger ? true : borrarAlCopiar;
    std::vector<int> filas;
    if (origen->selectionMode() == QAbstractItemView::MultiSelection ||
        origen->selectionMode() == QAbstractItemView::ExtendedSelection) {
        for (int i = 0; i < origen->count(); ++i) {
            if (origen->item(i)->isSelected()) {
                filas.push_back(i);
            }
        }
    } else if (origen->currentItem() != nullptr && origen->currentItem()->isSelected()) {
        filas.push_back(origen->currentRow());
    }
    // Fixed before the loop: inserting every item at the old end, last one first, keeps their
    // order. Choosing rows 1 and 3 inserts Cuatro, then Dos in front of it, which gives Dos,
    // Cuatro.
    const int finDestino = destino->count();
    int movidos = 0;
    int ultimaFila = -1;
    bool borrados = false;
    bool insertados = false;
    origen->setUpdatesEnabled(false);
    destino->setUpdatesEnabled(false);
    // Going from the last row to the first keeps the remaining row numbers valid while rows are
    // taken out.
    for (auto it = filas.rbegin(); it != filas.rend(); ++it) {
        const int fila = *it;
        QListWidgetItem *item = origen->item(fila);
        QVariant objeto = VelaSmartListBox::objeto(item);
        QString texto = item->text();
        ok2Move = true;
        const Evento &evento = escoger ? alEscoger : alRechazar;
        if (evento) {
            evento(objeto, texto);
        }
        if (!ok2Move) {
            continue;
        }
        if (inserta) {
            if (alCambiarTexto) {
                alCambiarTexto(objeto, texto);
            }
            auto *nuevo = new QListWidgetItem(texto);
            // The event has seen the object either way, but without copiarObjetos the new item
            // carries only its text.
            if (copiarObjetos) {
                nuevo->setData(Qt::UserRole, objeto);
            }
            // In a shared list finDestino goes stale as rows are removed, so the item is added at
            // the real end. Rows before it do not shift, and fila still names the original.
            if (destino == origen) {
                destino->addItem(nuevo);
            } else {
                destino->insertItem(finDestino, nuevo);
            }
            insertados = true;
        }
        if (borra) {
            // takeItem hands the item over to the caller, which must delete it.
            delete origen->takeItem(fila);
            borrados = true;
        }
        ++movidos;
        ultimaFila = fila;
    }
    origen->setUpdatesEnabled(true);
    destino->setUpdatesEnabled(true);
    if (movidos > 0) {
        // ultimaFila is now the lowest row moved, so the selection goes to the item that took its
        // place, or to the last one. Rejecting row 2 of 3 selects row 1.
        if (borrados && origen->count() > 0) {
            origen->setCurrentRow(std::min(ultimaFila, origen->count() - 1));
        }
        if (insertados && destino->count() > 0) {
            destino->setCurrentRow(destino->count() - 1);
        }
        // Needed even though the chosen list's row signal refreshes the buttons, because changes
        // in the available list raise no such signal here.
        refrescaBotones();
    }
}

// The handler at the end runs even if nothing was selected or every item was vetoed. The focus
// goes to the control only if it can take it; a destroyed control reads as null.
void VelaSmartLists::escoger()
{
    if (!hayElementosDisponibles()) {
        return;
    }
    mueve(SmlMovimiento::Escoger);
    if (m_control != nullptr && m_control->isEnabled() && m_control->isVisible() &&
        m_control->focusPolicy() != Qt::NoFocus) {
        m_control->setFocus(Qt::OtherFocusReason);
    }
    clickEscogidos();
}

void VelaSmartLists::rechazar()
{
    if (!hayElementosEscogidos()) {
        return;
    }
    mueve(SmlMovimiento::Rechazar);
    clickEscogidos();
}

void VelaSmartLists::clickEscogidos()
{
    if (m_escogidos != nullptr && m_escogidos->alClick) {
        m_escogidos->alClick();
    }
}

// Moves only the current item, and only if it is selected, even in a list with several selected.
// At either end it returns before the event, so the form hears only of real moves.
void VelaSmartLists::ordena(bool arriba)
{
    if (!hayElementosEscogidos()) {
        return;
    }
    const int fila = m_escogidos->currentRow();
    if (fila < 0 || m_escogidos->currentItem() == nullptr || !m_escogidos->currentItem()->isSelected()) {
        return;
    }
    const int otra = arriba ? fila - 1 : fila + 1;
    if (otra < 0 || otra >= m_escogidos->count()) {
        return;
    }
    QListWidgetItem *item = m_escogidos->item(fila);
    QVariant objeto = VelaSmartListBox::objeto(item);
    QString texto = item->text();
    const Evento &evento = arriba ? alSubir : alBajar;
    // The event runs while the item is still in its old row.
    if (evento) {
        evento(objeto, texto);
    }
    item->setText(texto);
    item->setData(Qt::UserRole, objeto);
    // The target row also holds after the removal: taking row 0 from Uno, Dos, Tres leaves Dos,
    // Tres, and inserting at 1 gives Dos, Uno, Tres. Removing the item moves the current row, so
    // it is set again.
    QListWidgetItem *tomado = m_escogidos->takeItem(fila);
    m_escogidos->insertItem(otra, tomado);
    m_escogidos->setCurrentRow(otra);
    refrescaBotones();
}

void VelaSmartLists::subir()
{
    ordena(true);
}

void VelaSmartLists::bajar()
{
    ordena(false);
}

// Reports the selected item to the form. A current item that is not selected counts as none, and
// the handler then gets an invalid object and an empty text. An object the handler replaces is
// stored back in the item, so the item must still exist when the handler returns.
void VelaSmartLists::refrescar()
{
    if (m_escogidos != nullptr) {
        QListWidgetItem *item = m_escogidos->currentItem();
        if (item != nullptr && !item->isSelected()) {
            item = nullptr;
        }
        QVariant objeto = VelaSmartListBox::objeto(item);
        const QString texto = item == nullptr ? QString() : item->text();
        if (alSeleccionar) {
            alSeleccionar(objeto, texto);
        }
        if (item != nullptr) {
            item->setText(texto);
            item->setData(Qt::UserRole, objeto);
        }
    }
    refrescaBotones();
}

// A negative index or an empty list is ignored. The handler is called even if the row was already
// current, when the list itself gives no signal.
void VelaSmartLists::selectEscogido(int index)
{
    if (m_escogidos == nullptr || m_escogidos->count() == 0 || index < 0) {
        return;
    }
    m_escogidos->setCurrentRow(std::min(index, m_escogidos->count() - 1));
    clickEscogidos();
}

void VelaSmartLists::refrescaBotones()
{
    // The form is searched once, nested children included, so buttons created after the first
    // refresh are not picked up. Buttons of another chooser on the same form may be found too;
    // each one asks its own chooser for its state.
    if (!m_botonesLeidos && m_owner != nullptr) {
        m_botonesLeidos = true;
        m_botones.reserve(4);
        for (VelaSmartListsButton *boton : m_owner->findChildren<VelaSmartListsButton *>()) {
            m_botones.push_back(boton);
        }
        m_botones.shrink_to_fit();
    }
    for (VelaSmartListsButton *boton : m_botones) {
        boton->actualizaEstado();
    }
}

// Both Enter keys choose from the available list, starting with its first item if the current one
// is not selected. The key is consumed even when the list is empty, so it goes no further. When
// one box fills both roles the keys keep their normal effect.
bool VelaSmartLists::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_disponibles && event->type() == QEvent::KeyPress && m_disponibles != m_escogidos) {
        const int tecla = static_cast<QKeyEvent *>(event)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            if (m_disponibles->count() > 0 &&
                (m_disponibles->currentItem() == nullptr || !m_disponibles->currentItem()->isSelected())) {
                m_disponibles->setCurrentRow(0);
            }
            escoger();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace cardo
