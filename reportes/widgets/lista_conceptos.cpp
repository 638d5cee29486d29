/*
 * Modal checklist of concept types whose ticks are read back as a bit mask, where row i, element i
 * of the fixed list, is bit i.
 */
#include "reportes/widgets/lista_conceptos.h"

#include "foundation/listas_fijas.h"

#include <QListWidget>
#include <QVBoxLayout>

namespace cardo {

namespace {

constexpr int kTiposConcepto = 8;

} // namespace

ListaConceptos::ListaConceptos(QWidget *parent)
    : VelaDlgModal(parent)
{
    setObjectName(QStringLiteral("ListaConceptos_DevEx"));
    setWindowTitle(QStringLiteral("Tipos de Concepto"));
    m_lista = new QListWidget(areaCliente());
    m_lista->setObjectName(QStringLiteral("Lista"));
    for (int i = 0; i < kTiposConcepto; ++i) {
        // Passing the list as parent appends the item and gives the list its ownership.
        auto *item = new QListWidgetItem(obtieneElemento(ListasFijas::lfTipoConcepto, i), m_lista);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // The check box is drawn only once a check state is set.
        item->setCheckState(Qt::Unchecked);
    }
    auto *layout = new QVBoxLayout(areaCliente());
    layout->addWidget(m_lista);
    resize(300, 300);
}

void ListaConceptos::showEvent(QShowEvent *event)
{
    VelaDlgModal::showEvent(event);
    // Every show event discards earlier ticks, so an untouched dialog gives 2 + 4 = 6.
    for (int i = 0; i < m_lista->count(); ++i) {
        m_lista->item(i)->setCheckState(i == 1 || i == 2 ? Qt::Checked : Qt::Unchecked);
    }
}

unsigned ListaConceptos::conceptos() const
{
    unsigned tipos = 0;
    for (int i = 0; i < m_lista->count() && i < kTiposConcepto; ++i) {
        if (m_lista->item(i)->checkState() == Qt::Checked) {
            // Rows 0 and 3 ticked give 1 + 8 = 9; no ticks give 0.
            tipos |= 1U << unsigned(i);
        }
    }
    return tipos;
}

} // namespace cardo
