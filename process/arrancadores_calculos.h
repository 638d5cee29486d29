#pragma once

#include "foundation/client_data_set.h"
#include "foundation/vela_params.h"

#include <QString>

#include <functional>

namespace cardo {

class ArrancadoresProcesos;
class DmProcesos;

// The payroll operations of the process module that start no thread: the net-to-gross salary,
// the payroll or pre-payroll of the active employee (also in a simulation period), the global
// simulation's parameters, the recalculation of a period's days, the reads of the Fonacot
// payment schedule wizards and the stamping status. They run on the main thread and block it
// for the server call.
class ArrancadoresCalculos final
{
public:
    ArrancadoresCalculos(DmProcesos &dm, ArrancadoresProcesos &arrancadores);

    // The application's handler of an error, for the net-to-gross salary (the error box).
    void setManejaError(std::function<void(const QString &mensaje)> maneja)
    {
        m_manejaError = std::move(maneja);
    }

    // The parameters of a one-employee calculation: the active IMSS, period and system values,
    // then "RangoLista", "Condicion", "Filtro" ("CB_CODIGO = <active employee>"), "TipoCalculo"
    // 0, and "MuestraTiempos" and "MuestraScript" False for a payroll, "PuedeCambiarTarjeta" for
    // a pre-payroll.
    VelaParams cargaParametrosCalculo(bool lNomina) const;

    // Net-to-gross salary: the server fills the parameters in. A failure goes to the error
    // handler and gives false.
    bool salNetoBruto(VelaParams &parametros);
    // Payroll (true) or pre-payroll (false) of the active employee; a run that ended well only
    // announces its changed data, any other outcome shows its result.
    void calcularNominaEmpleado(bool lNomina);
    // Payroll of the active employee in a simulation period of that payroll type.
    void calcularSimulacionEmpleado(int tipoPeriodo, int iPeriodo);
    // Process 17 silently in that simulation period.
    bool calcularSimulacionGlobal(int iPeriodo);
    // Recalculates the days of the active period for that payroll type.
    void recalculoDias(int iTipo);

    // The employees of the parsed Fonacot schedule in cdsDataSet, as the server matched them.
    void verificarEmpleadosCedulaFonacot();
    ClientDataSet &cdsEmpleadosCedula() { return m_cdsEmpleadosCedula; }
    // True shows only the rows whose Mostrar is set; false shows every row.
    void aplicarFiltroRFC(bool lEnabled);
    int getConteoCedula(const QString &anio, const QString &mes, const QString &razonSocial) const;
    int getConteoCedulaAfectada(const QString &anio, const QString &mes, const QString &razonSocial) const;
    int getNominaAfectada(const QString &anio, const QString &mes, const QString &razonSocial) const;

    // The stamping status that the main window asks for.
    VelaParams getStatusTimbrado(const VelaParams &parametros) const;
    // The verification list of the test-mode stamping wizard: nothing to fetch.
    void timbrarNominaGetListaPruebas(const VelaParams &parametros) const;

private:
    void calcula(const VelaParams &parametros, bool lNomina);

    DmProcesos &m_dm;
    ArrancadoresProcesos &m_arrancadores;
    ClientDataSet m_cdsEmpleadosCedula;
    std::function<void(const QString &)> m_manejaError;
};

} // namespace cardo
