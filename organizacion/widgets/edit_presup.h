#pragma once

#include "ui/core/vela_dlg_modal.h"

class QLabel;
class QSpinBox;

namespace cardo {

class DmConteo;

// "Editar Presupuesto": the budget of the budget row current in the headcount module. OK posts it
// (the module carries the change to every ancestor level); a negative budget is refused with its
// message and the typed value stays. Nothing is sent: the budget editor's OK sends.
class EditPresup final : public VelaDlgModal
{
    Q_OBJECT
public:
    static constexpr int kAyuda = 50552;

    explicit EditPresup(DmConteo &dm, QWidget *parent = nullptr);
    QSpinBox *presupuesto() const { return m_presupuesto; }

    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    DmConteo &m_dm;
    QLabel *m_criterios;
    QLabel *m_real;
    QSpinBox *m_presupuesto;
};

} // namespace cardo
