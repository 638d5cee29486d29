#pragma once

#include "process/widgets/empleado_grid_select.h"
#include "process/widgets/wiz_nom_base.h"

class QCheckBox;

namespace cardo {

// The verification grid of the global application: the employees whose simulation would be
// applied, from which the user takes out those to leave as they are.
class EmpleadoGridSelectAplicaFiniquito final : public EmpleadoGridSelect
{
    Q_OBJECT
public:
    explicit EmpleadoGridSelectAplicaFiniquito(QWidget *parent = nullptr);
};

// "Aplicar Finiquito Global" (process 155): copies the chosen simulations of the simulation period
// into the payroll of each employee's termination. The execution page is reached only with a
// verified list, and the list counts as verified once the user accepts the grid, with or without
// employees taken out; the run sends that list.
class WizNomSimAplicarFinGlobal final : public WizNomBase
{
    Q_OBJECT
public:
    explicit WizNomSimAplicarFinGlobal(const ContextoWizardNomina &contexto, QWidget *parent = nullptr);

    QCheckBox *reEnviar() const { return m_reEnviar; }
    // After the run was started; the screen re-reads its simulations here.
    std::function<void()> alEjecutar;

protected:
    void showEvent(QShowEvent *event) override;
    void wizardBeforeMove(int &iNewPage, bool &canMove) override;
    void cargaParametros() override;
    bool verificar() override;
    bool ejecutarWizard() override;

private:
    QCheckBox *m_reEnviar;
};

} // namespace cardo
