#pragma once

#include "ui/core/vela_dlg_modal.h"

class QListWidget;

namespace cardo {

// "Tipos de Concepto": the payroll concept types to import, "Percepción" and "Deducción" checked
// each time it shows.
class ListaConceptos final : public VelaDlgModal
{
    Q_OBJECT
public:
    explicit ListaConceptos(QWidget *parent = nullptr);

    // The checked types as a mask, bit 1 << type.
    unsigned conceptos() const;
    QListWidget *lista() const { return m_lista; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QListWidget *m_lista;
};

} // namespace cardo
