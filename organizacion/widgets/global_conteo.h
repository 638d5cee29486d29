#pragma once

#include "settings/widgets/base_global.h"

#include <array>

class QComboBox;

namespace cardo {

class DmConteo;

// "Configuración de Presupuesto": the criteria by which the headcount budget is held, up to five
// (global settings 161 to 165). A list is enabled while the one before it holds a criterion. The
// first configuration has no Cancel and proposes org level 1 and the position; the page cannot be
// closed until a valid configuration is saved. Changing a configuration warns that the budget goes.
class GlobalConteo final : public BaseGlobal
{
    Q_OBJECT
public:
    static constexpr int kAyuda = 50553;
    static constexpr int kDerecho = 132;

    // nombreNivel gives the names of the org levels 1 to numNiveles.
    GlobalConteo(DmBaseGlobal &global, TieneDerecho tieneDerecho, const DmConteo &dm, int numNiveles,
                 const std::function<QString(int)> &nombreNivel, QWidget *parent = nullptr);

    QComboBox *criterio(int i) const { return m_combos[std::size_t(i)]; }
    void okClick() override;
    void reject() override;

protected:
    void formShow() override;
    void cancelarClick() override;

private:
    std::array<int, 5> indices() const;
    void encadena(int desde);

    std::array<QComboBox *, 5> m_combos{};
    std::array<int, 5> m_guardados{};
};

} // namespace cardo
