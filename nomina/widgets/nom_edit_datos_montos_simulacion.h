#pragma once

#include "ui/forms/base_edicion.h"

namespace cardo {

class DmNomina;

// "Montos de Simulación": one amount of the active employee's severance simulation: the concept
// with its description, the perception or deduction and the loan reference.
class NomEditDatosMontosSimulacion final : public BaseEdicion
{
    Q_OBJECT
public:
    explicit NomEditDatosMontosSimulacion(DmNomina &dm, QWidget *parent = nullptr);

protected:
    void conectaDatos() override;

private:
    DmNomina &m_dm;
};

} // namespace cardo
