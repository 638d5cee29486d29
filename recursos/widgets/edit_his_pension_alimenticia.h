#pragma once

#include "ui/forms/base_edicion_renglon.h"

#include <vector>

class QLabel;
class QToolButton;

namespace cardo {

class DmRecursos;

// "Pensiones Alimenticias": one alimony order of the active employee with its beneficiary, bank
// accounts, a fixed amount and the grid of discount percentages per pension type. The order's
// numbering, the checks and the save are the module's.
class EditHisPensionAlimenticia final : public BaseEdicionRenglon
{
    Q_OBJECT
public:
    static constexpr int kDerecho = 654;
    static constexpr int kAyuda = 10020219;

    explicit EditHisPensionAlimenticia(DmRecursos &dm, QWidget *parent = nullptr);
    ~EditHisPensionAlimenticia() override;
    QToolButton *buscaTipo() const { return m_buscaTipo; }
    // The search of the pension types for the detail row (the row put in edit and posted).
    void buscaTipoPension();

protected:
    void conectaDatos() override;
    void showEvent(QShowEvent *event) override;
    bool keyDown(int key, Qt::KeyboardModifiers modifiers) override;

private:
    void muestraModifico();

    DmRecursos &m_dm;
    std::vector<QWidget *> m_controles;
    QToolButton *m_buscaTipo;
    QLabel *m_modifico;
};

} // namespace cardo
