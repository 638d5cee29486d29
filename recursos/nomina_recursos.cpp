/*
 * Reads one payroll row of an employee into m_datosClasifi and sends its deletion through the
 * payroll client. cargaNominaClasifi has to run first, because borraNominaClasifi removes whatever
 * row is then loaded; its send goes through the alEnviarDatos handler set in the constructor.
 */
#include "recursos/nomina_recursos.h"

#include "recursos/dm_recursos.h"
#include "server_api/nomina/api_cliente_nomina.h"

namespace cardo {

NominaRecursosCliente::NominaRecursosCliente(std::function<OleVariant()> empresa)
    : m_empresa(std::move(empresa))
{
    m_datosClasifi.setName(QStringLiteral("cdsDatosClasifi"));
    m_datosClasifi.setOwnerName(QStringLiteral("dmNomina"));
    m_datosClasifi.events().onReconcileError = &DmRecursos::cdsReconcileError;
    m_datosClasifi.alEnviarDatos = [this](VelaClientDataSet &d) {
        d.postData();
        if (d.changeCount() == 0) {
            return;
        }
        int errores = 0;
        d.reconciliar(
            APIClienteNomina::getSingleton().grabaEmpleadoClasifi(m_empresa(), d.deltaNull(), errores));
    };
}

bool NominaRecursosCliente::cargaNominaClasifi(int empleado, int year, int numero, int tipo)
{
    m_datosClasifi.close();
    // The client call takes the type before the number, the reverse of this method's parameters;
    // all are plain int, so the compiler would accept a swap.
    m_datosClasifi.setData(APIClienteNomina::getSingleton()
                               .getEmpleadoClasifi(m_empresa(), empleado, year, tipo, numero)
                               .toByteArray());
    return !m_datosClasifi.isEmpty();
}

void NominaRecursosCliente::borraNominaClasifi()
{
    if (!m_datosClasifi.isActive() || m_datosClasifi.isEmpty()) {
        return;
    }
    m_datosClasifi.deleteRecord();
    m_datosClasifi.enviar();
}

void NominaRecursosCliente::aplicarLiquidacion()
{
    if (abreLiquidacion) {
        abreLiquidacion();
    }
}

} // namespace cardo
