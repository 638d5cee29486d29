#pragma once

namespace cardo {

class DmCliente;
class DmRecursos;
class VelaClientDataSet;

// The fields of the session's employee record that the tables and the catalogues fill, made with
// the record's fields: the lookups of the state of birth (TB_ELEMENT), the neighbourhood
// (TB_ELEM_COL) and the bank (TB_ELEM_BAN); a neighbourhood code fills the colony, postcode,
// clinic and zone the table gives; a municipality gives its state; the contract type and its start
// give the contract's expiry (start plus the type's days less one, empty for a type of 0 days).
void creaCamposEmpleado(DmRecursos &dm, VelaClientDataSet &empleado);

// Makes the session's employee record make those fields (an empty module: none again).
void conectaCamposEmpleado(DmCliente &cliente, DmRecursos *dm);

} // namespace cardo
