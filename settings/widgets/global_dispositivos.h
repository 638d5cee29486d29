#pragma once

#include "settings/widgets/base_global.h"

#include <array>

class QTabWidget;

namespace cardo {

class DatosSistema;
class VelaSmartListBox;
class VelaSmartLists;

// Which devices of each type the open company uses: one tab per type with the available and the
// assigned devices. An empty assigned list means that the company uses every device of the type.
// The devices live in the system data, not in the global settings.
class GlobalDispositivos final : public BaseGlobal
{
    Q_OBJECT
public:
    // The tabs in order and the device type of each (type 3 has none).
    static constexpr std::array<int, 5> kTipos = {0, 1, 2, 4, 5};

    GlobalDispositivos(DmBaseGlobal &global, TieneDerecho tieneDerecho, DatosSistema &sistema,
                       QWidget *parent = nullptr);

    VelaSmartListBox *disponibles(int tab) const { return m_disponibles.at(std::size_t(tab)); }
    VelaSmartListBox *asignados(int tab) const { return m_asignados.at(std::size_t(tab)); }
    QTabWidget *paginas() const { return m_paginas; }

protected:
    void formShow() override;
    void cargar() override;
    void descargar() override;

private:
    void llena();

    DatosSistema &m_sistema;
    QTabWidget *m_paginas;
    std::array<VelaSmartListBox *, 5> m_disponibles{};
    std::array<VelaSmartListBox *, 5> m_asignados{};
    std::array<VelaSmartLists *, 5> m_listas{};
};

} // namespace cardo
