#pragma once

#include "appserver/core/operation_table.h"

#include <vector>

namespace cardo {

class RightsTable;
class ServerStorage;

// The checks of a person's identity that the employee record and the hire form ask for: the
// corporate e-mail, unique across every company of the installation; the employees whose data
// match those of a hire; the hired candidates of the recruiting company and the copy of a
// candidate's photo to the new employee; whether a company had employees on a date; and the
// identification photo and the accumulated payroll amounts of a year of an employee.
//
// The corporate e-mail: the system database keeps one row per address (CORREO_EMPRESA), the
// company and employee that hold it. A check looks there and in the EMPLEADO table of every
// company, so that an address saved with a hire before it was recorded there is still found. A
// save records only the address that the employee's saved record holds: the record was written
// by a save that checked its rights, and nothing else of the request is taken on trust (the
// company comes from the session's call, never from the parameters).
//
// The recruiting company is the company record that a request carries as "EmpresaSeleccion":
// it must be a registered company of the recruiting kind that the session's group may open.
class IdentidadHandlers final
{
public:
    // Rights entries: the employee's identification data (consult), the employee's images (add),
    // the accumulations history (consult) and the hire of employees.
    static constexpr int kDerechoIdentificacion = 3;
    static constexpr int kDerechoImagenes = 11;
    static constexpr int kDerechoPercepciones = 6;
    static constexpr int kDerechoAcumulados = 26;
    static constexpr int kDerechoAlta = 29;
    // The kind of company (CM_TIPO) that holds candidates.
    static constexpr int kTipoRecluta = 1;
    // SO_STATUS of a candidate who was hired.
    static constexpr int kCandidatoContratado = 2;

    static std::vector<OperationRow> operaciones(ServerStorage &storage, RightsTable &rights);
};

} // namespace cardo
