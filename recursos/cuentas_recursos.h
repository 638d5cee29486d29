#pragma once

namespace cardo {

class DmRecursos;
class VelaClientDataSet;

// The account capture grids of the employee records module: the e-banking payroll account, the
// grocery-voucher card and the fuel card of many employees at once. One family: each grid reads
// the active employees with their number, takes the employee's current number when the user types
// an employee, sends only the rows whose number changed (server_api/recursos/cuentas_grabado.h)
// and tells the shell that the employee records changed when the server refused nothing. A row
// the server refuses stays in the grid, pending, after its message was shown; the save makes one
// pass and stops.
class CuentasRecursos final
{
public:
    static constexpr int kEntidadEmpleado = 10;

    // Open the grid dialog with the session's employee lookup in its e-banking mode, and put the
    // lookup back in its general mode however the dialog ends.
    static void editarGridBancaElectronica(DmRecursos &dm);
    static void editarGridTarjetasDespensa(DmRecursos &dm);
    static void editarGridTarjetasGasolina(DmRecursos &dm);

    // The grid of an account field ("CB_BAN_ELE", "CB_CTA_VAL", "CB_CTA_GAS").
    static VelaClientDataSet &grid(DmRecursos &dm, const char *campo);
};

} // namespace cardo
