#pragma once

#include "recursos/widgets/edit_cargos_abonos.h"

namespace cardo {

class VelaDBKeyLookup;

// "Ahorros": one savings account of the active employee with its charges and credits. The totals
// are laid out as a sum (initial balance, saved, other credits, other charges, current balance);
// the module computes them on post.
class EditHisAhorros final : public EditCargosAbonos
{
    Q_OBJECT
public:
    static constexpr int kDerecho = 24;
    static constexpr int kAyuda = 10141;

    explicit EditHisAhorros(DmRecursos &dm, QWidget *parent = nullptr);
    VelaDBKeyLookup *tipoAhorro() const { return m_tipo; }

protected:
    void conectaDatos() override;

private:
    VelaDBKeyLookup *m_tipo;
    std::vector<QWidget *> m_controles;
};

} // namespace cardo
