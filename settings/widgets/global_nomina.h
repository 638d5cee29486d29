#pragma once

#include "foundation/enumeraciones.h"
#include "settings/widgets/base_global.h"

#include <functional>

class QTabWidget;

namespace cardo {

class VelaNumero;

// The payroll settings: rounding, salary averaging, Sunday premium, settlements, ISR, Fonacot,
// the payroll concepts, receipts, the Christmas bonus and pyramiding. Checks the settlement
// simulation period and the limit of ordinary payrolls before saving.
class GlobalNomina final : public BaseGlobal
{
    Q_OBJECT
public:
    // The formula builder: the formula and the cursor position in, the built formula out.
    using ConstruyeFormula =
        std::function<QString(const QString &formula, int posicion, int tipoEntidad, TipoEvaluador tipo)>;

    // yearDefault: the session's default year, which names the tax concepts of the page.
    GlobalNomina(DmBaseGlobal &global, TieneDerecho tieneDerecho, int yearDefault, QWidget *parent = nullptr);

    void setConstruyeFormula(ConstruyeFormula construye) { m_construyeFormula = std::move(construye); }
    void okClick() override;

protected:
    void formShow() override;

private:
    void alCambiarCedula(bool checked);

    bool m_lShow = false;
    ConstruyeFormula m_construyeFormula;
    QTabWidget *m_paginas;
    VelaNumero *m_simulacion = nullptr; // 202
    VelaNumero *m_limite = nullptr;     // 213
};

} // namespace cardo
