#pragma once

#include "foundation/date_time.h"
#include "foundation/ole_variant.h"
#include "foundation/vela_client_data_set.h"
#include "recursos/servicios_recursos.h"

#include <functional>
#include <memory>

namespace cardo {

// The payroll module as the employee records module sees it, over the payroll module's client
// until the payroll data module exists: the employee's payroll row of one period is read with
// GetEmpleadoClasifi and its deletion sent with GrabaEmpleadoClasifi (the row's removal takes the
// payroll of that period with it on the server). The settlement dialog belongs to the payroll
// screens: it opens through abreLiquidacion when they set it.
class NominaRecursosCliente final : public NominaRecursos
{
public:
    explicit NominaRecursosCliente(std::function<OleVariant()> empresa);

    bool cargaNominaClasifi(int empleado, int year, int numero, int tipo) override;
    // A refused deletion is shown by the standard reconcile handler and the row comes back.
    void borraNominaClasifi() override;
    DateTime fechaBajaLiquidacion() const override { return m_fechaBaja; }
    void setFechaBajaLiquidacion(DateTime fecha) override { m_fechaBaja = fecha; }
    void aplicarLiquidacion() override;

    std::function<void()> abreLiquidacion;
    VelaClientDataSet &cdsDatosClasifi() { return m_datosClasifi; }

private:
    std::function<OleVariant()> m_empresa;
    VelaClientDataSet m_datosClasifi;
    DateTime m_fechaBaja;
};

} // namespace cardo
