#pragma once

#include "process/widgets/wiz_nom_basico.h"

class QRadioButton;

namespace cardo {

class VelaFecha;

// "Corregir Fechas Globales de Cafetería" (process 87): moves the meals and invitations, or only
// one of them, of one date to another. The employee filter page is left out when only the
// invitations are corrected; the server applies the filters.
class WizEmpCorregirFechasCafe final : public WizNomBasico
{
    Q_OBJECT
public:
    static constexpr int kProceso = 87;
    static constexpr int kAyuda = 11624;
    explicit WizEmpCorregirFechasCafe(const ContextoWizardNomina &contexto, QWidget *parent = nullptr);
    VelaFecha *actual() const { return m_actual; }
    VelaFecha *nueva() const { return m_nueva; }
    QRadioButton *opcion(int corregir) const { return m_opciones.at(corregir); }
    int corregir() const;

protected:
    void showEvent(QShowEvent *event) override;
    void wizardBeforeMove(int &iNewPage, bool &canMove) override;
    void cargaParametros() override;

private:
    VelaFecha *m_actual;
    VelaFecha *m_nueva;
    std::vector<QRadioButton *> m_opciones;
};

} // namespace cardo
