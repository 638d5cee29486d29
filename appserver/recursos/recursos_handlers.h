#pragma once

#include "appserver/core/operation_table.h"
#include "appserver/recursos/prestamos_servidor.h"

namespace cardo {

class RightsTable;
class ServerStorage;

// The operations of the module "recursos" that have handlers here: the account capture grids
// and the check that an account number belongs to no other employee. The loans are
// PrestamosServidor's. The other operations of the module stay routed to the pending-operation
// error.
//
// Account grids: the field that a request names (member "Campo") is taken from a fixed list and
// only names from that list reach a statement. A save writes the one account column of the
// employees that it changes, and nothing else of them. A deletion that the delta carries leaves
// the employee and the number as they are: the grid shows employees, which are never deleted
// from it, so such a row is accepted without effect. A number that another employee already
// holds, a row that changes the employee's number and a number of no employee are refused in the
// reconcile packet.
class RecursosHandlers final
{
public:
    static constexpr int kDerechoPrestamos = PrestamosServidor::kDerechoPrestamos;
    static constexpr int kPrestamoSinReglas = PrestamosServidor::kPrestamoSinReglas;
    static constexpr int kDerechoCuentas = 688;
    static constexpr int kCuentaBancaElectronica = 64; // on kDerechoCuentas
    static constexpr int kCuentaTarjetaGasolina = 256; // on kDerechoCuentas
    static constexpr int kCuentaTarjetaDespensa = 512; // on kDerechoCuentas

    static ModuleTable tabla(ServerStorage &storage, RightsTable &rights);
};

} // namespace cardo
