#pragma once

namespace cardo {

class DmRecursos;
class VelaParams;

// The vacation plan: requests of any employee (who asked for which days, the balance the employee
// had, whether the request was authorised, rejected or already processed into the history, and in
// which payroll it is paid), loaded with the plan screen's filters into cdsPlanVacacion.
//
// Authorising visits the current request or every visible one, changes the status of those not
// processed and not already in it, and sends them in one write. A request that fails the checks
// stops the loop with its message; the requests that the loop had changed before it are put
// back, so that nothing shows as authorised that was not sent, and nothing is sent. Requests the
// server refuses are shown one by one and their change is undone.
class PlanVacaciones final
{
public:
    static constexpr int kDerechoPlan = 508;
    static constexpr int kAutorizar = 32;          // on kDerechoPlan
    static constexpr int kEspecificarPeriodo = 64; // on kDerechoPlan
    static constexpr int kPagarAfectadas = 128;    // on kDerechoPlan
    static constexpr int kDerechoConfidencial = 268;
    static constexpr int kGlobalPiramidacion = 195;
    static constexpr int kEntidadPlan = 266;

    enum Status : int { kPendiente = 0, kAutorizada = 1, kRechazada = 2, kProcesada = 3 };

    // Loads the plan with the screen's parameters (Status, FechaInicial, FechaFinal, Empleado,
    // Condicion, ListaEmpleados).
    static void refrescarPlanVacacion(DmRecursos &dm, const VelaParams &parametros);
    // Sets the status of the current request, or of all of them, then sends.
    static void setAutorizarPlanVacacion(DmRecursos &dm, int tipoAutorizacion, bool todos);
    // Whether net pay may be shown: a gross-up concept is configured and the user may see
    // confidential data.
    static bool puedeVerNeto(DmRecursos &dm);
};

} // namespace cardo
