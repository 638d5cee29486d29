/*
 * Runs payroll operations as direct server calls on the caller's thread, with the company record
 * of DmProcesos. The one-employee calculations first build their parameters from the active values
 * of ArrancadoresProcesos, then call the server and hand its result to DmProcesos. The Fonacot
 * check sends the shared working list and keeps the answer in a data set of its own, which
 * aplicarFiltroRFC then filters. Only the global simulation is passed on to the starters.
 */
#include "process/arrancadores_calculos.h"

#include "foundation/error.h"
#include "process/arrancadores_procesos.h"
#include "process/dm_procesos.h"
#include "server_api/dcalcnomina/api_cliente_dcalcnomina.h"
#include "server_api/login/api_cliente_login.h"
#include "server_api/nomina/api_cliente_nomina.h"

namespace cardo {

ArrancadoresCalculos::ArrancadoresCalculos(DmProcesos &dm, ArrancadoresProcesos &arrancadores)
    : m_dm(dm)
    , m_arrancadores(arrancadores)
{}

VelaParams ArrancadoresCalculos::cargaParametrosCalculo(bool lNomina) const
{
    const ActivosArrancadores &activos = m_arrancadores.activos();
    VelaParams parametros;
    // Three separate calls keep the order IMSS, period, system; one call with a combined mask
    // would load the period first.
    m_arrancadores.cargaActivos(kActivosIMSS, parametros);
    m_arrancadores.cargaActivos(kActivosPeriodo, parametros);
    m_arrancadores.cargaActivos(kActivosSistema, parametros);
    parametros.addString(QStringLiteral("RangoLista"), QString());
    parametros.addString(QStringLiteral("Condicion"), QString());
    // With no callback set the number is 0 and the filter becomes "CB_CODIGO = 0"; employee 1234
    // gives "CB_CODIGO = 1234".
    const int empleado = activos.empleadoActivo ? activos.empleadoActivo() : 0;
    parametros.addString(QStringLiteral("Filtro"), QStringLiteral("CB_CODIGO = %1").arg(empleado));
    parametros.addInteger(QStringLiteral("TipoCalculo"), 0);
    if (lNomina) {
        parametros.addBoolean(QStringLiteral("MuestraTiempos"), false);
        parametros.addBoolean(QStringLiteral("MuestraScript"), false);
    } else {
        parametros.addBoolean(QStringLiteral("PuedeCambiarTarjeta"),
                              activos.puedeModificarTarjetasAnteriores &&
                                  activos.puedeModificarTarjetasAnteriores());
    }
    return parametros;
}

bool ArrancadoresCalculos::salNetoBruto(VelaParams &parametros)
{
    try {
        OleVariant valores = parametros.varValues();
        APIClienteDCalcNomina::getSingleton().calculaNetoBruto(m_dm.empresa(), valores);
        // Written back only after the server call has returned, so an Error raised by the call
        // leaves the caller's parameters as they were.
        parametros.setVarValues(valores);
        return true;
    } catch (const Error &error) {
        if (m_manejaError) {
            m_manejaError(error.message());
        } else {
            qWarning("%s", qUtf8Printable(error.message()));
        }
        return false;
    }
}

void ArrancadoresCalculos::calcula(const VelaParams &parametros, bool lNomina)
{
    const APIClienteDCalcNomina &api = APIClienteDCalcNomina::getSingleton();
    // The one flag picks the server operation here and is passed on to the result check below, so
    // both speak of the same kind of run.
    const OleVariant resultado = lNomina ? api.calculaNomina(m_dm.empresa(), parametros.varValues())
                                         : api.calculaPreNomina(m_dm.empresa(), parametros.varValues());
    m_dm.checaResultadoCalculo(resultado, lNomina);
}

void ArrancadoresCalculos::calcularNominaEmpleado(bool lNomina)
{
    calcula(cargaParametrosCalculo(lNomina), lNomina);
}

void ArrancadoresCalculos::calcularSimulacionEmpleado(int tipoPeriodo, int iPeriodo)
{
    VelaParams parametros = cargaParametrosCalculo(true);
    // Added after the active values, because "Tipo" and "Numero" of the active period are already
    // there and must give way to the simulation period.
    parametros.addInteger(QStringLiteral("Tipo"), tipoPeriodo);
    parametros.addInteger(QStringLiteral("Numero"), iPeriodo);
    calcula(parametros, true);
}

bool ArrancadoresCalculos::calcularSimulacionGlobal(int iPeriodo)
{
    return m_arrancadores.calcularSimulacionGlobal(iPeriodo, cargaParametrosCalculo(true));
}

void ArrancadoresCalculos::recalculoDias(int iTipo)
{
    VelaParams parametros;
    m_arrancadores.cargaActivos(kActivosPeriodo, parametros);
    // Replaces the payroll type of the active period; its year and number stay as loaded.
    parametros.addInteger(QStringLiteral("Tipo"), iTipo);
    APIClienteNomina::getSingleton().recalculoDias(m_dm.empresa(), parametros.varValues());
}

void ArrancadoresCalculos::verificarEmpleadosCedulaFonacot()
{
    // Takes the rows from the shared working list, so the parsed schedule must still be in it when
    // this is called.
    const OleVariant datos = DmProcesos::datosDeDataSet(m_dm.cdsDataSet());
    const OleVariant paquete =
        APIClienteNomina::getSingleton().verificarEmpleadosCedulaFonacot(m_dm.empresa(), datos);
    m_cdsEmpleadosCedula.setData(paquete.toByteArray());
    m_cdsEmpleadosCedula.setIndexFieldNames(QStringLiteral("NombreAntes"));
}

void ArrancadoresCalculos::aplicarFiltroRFC(bool lEnabled)
{
    // Holds the attached controls still until the method ends, so they do not follow the steps in
    // between.
    const ClientDataSet::ControlsDisabled sinControles(m_cdsEmpleadosCedula);
    m_cdsEmpleadosCedula.setFiltered(false);
    // With false the text "Mostrar = 0" is set but filtering stays off, so the rows with 0 and
    // with -1 both show; with true only those with -1 do.
    m_cdsEmpleadosCedula.setFilter(QStringLiteral("Mostrar = %1").arg(lEnabled ? -1 : 0));
    if (lEnabled) {
        m_cdsEmpleadosCedula.setFiltered(true);
    }
    m_cdsEmpleadosCedula.setIndexFieldNames(QStringLiteral("NombreAntes"));
}

int ArrancadoresCalculos::getConteoCedula(const QString &anio, const QString &mes,
                                          const QString &razonSocial) const
{
    return APIClienteNomina::getSingleton().getConteoCedula(m_dm.empresa(), anio, mes, razonSocial);
}

int ArrancadoresCalculos::getConteoCedulaAfectada(const QString &anio, const QString &mes,
                                                  const QString &razonSocial) const
{
    return APIClienteNomina::getSingleton().getConteoCedulaAfectada(m_dm.empresa(), anio, mes, razonSocial);
}

int ArrancadoresCalculos::getNominaAfectada(const QString &anio, const QString &mes,
                                            const QString &razonSocial) const
{
    // Asks for the payroll status, unlike the two methods above, which ask for counts.
    return APIClienteNomina::getSingleton().getEstatusNomina(m_dm.empresa(), anio, mes, razonSocial);
}

VelaParams ArrancadoresCalculos::getStatusTimbrado(const VelaParams &parametros) const
{
    return APIClienteLogin::getSingleton().getStatusTimbrado(m_dm.empresa(), parametros);
}

void ArrancadoresCalculos::timbrarNominaGetListaPruebas(const VelaParams &) const {}

} // namespace cardo
