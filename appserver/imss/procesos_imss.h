#pragma once

#include "foundation/ole_variant.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace cardo {

class ServerStorage;

// The IMSS processes of the stand-in that answer from the company's stored data.
//
// The SUA export (42) answers, for the employer registration "Patron", the year "Year" and the
// month "Mes", four packets whose field names and kinds are the columns of the SUA files:
// - Empleados: the employees of the registration that the filters ("RangoLista", "Condicion",
//   "Filtro") keep and that worked some day of the month (hired by its last day, not terminated
//   before its first), with their identity, hire date, integrated salary, Infonavit credit and
//   affiliation data; the RFC without its last three characters unless "IncluirHomoclave";
// - Movimientos: their kardex movements of the month (of every month up to it when
//   "BorrarMovimientos" is 1, the whole history): hires of a re-hired employee (08), terminations
//   (02) and salary changes (07) with the integrated salary, leaves without pay (11) with their
//   days and disabilities (12) with their folio and days;
// - Incapacidades: their disabilities that start then, the branch and the kind of risk from the
//   class of the disability's type, the control from its motive and the sequel from its end;
// - Infonavit: their credit movements (KARINF) of the two-month period that the month closes
//   (the whole history when "BorrarMovimientos" is 1).
// The integrated salary is that of the stand-in's rule (docs/stand-in-rules.md): salary times the movement's
// integration factor (1.0493 without one) plus the variable part.
//
// The risk premium (43) computes, for the registration "Patron" and the year "Year", the new premium
// from the work-risk disabilities (of the types of class accident or illness of work) that start in
// the year: S the days they cover in it, I the sum of their permanent disability rates over 100, D
// the deaths among them, N the registration's workers (their days employed in the year over 365),
// F 2.3 (2.2 with "AcreditaSTPS") and M 0.5 %: ((S / 365 + 28 (I + D)) F / N) 100 + M, moved at
// most one point from the previous premium "Prima", between 0.5 % and 15 %, rounded to five
// decimals. The run records it as the registration's premium from "FechaPrima" (replacing one of
// that date) and answers the trace of the calculation as its text.
class ProcesosImss final
{
public:
    static constexpr int kProcesoExportarSua = 42;
    static constexpr int kProcesoPrimaRiesgo = 43;

    // Raises the refusal of a run's parameters (an unknown registration, a month or year out of
    // range, a filter that does not read, a date it lacks); nothing for other processes.
    static void revisa(ServerStorage &storage, const QString &empresa, int proceso,
                       const OleVariant &parametros, const QString &operacion);
    // Writes a run (the new premium); the lines for its log.
    static QStringList aplica(ServerStorage &storage, const QString &empresa, int proceso,
                              const OleVariant &parametros, const QString &operacion);
    // The packet of an output argument of the run; empty for other processes or members.
    static QByteArray paquete(ServerStorage &storage, const QString &empresa, int proceso,
                              const OleVariant &parametros, const QString &miembro);
    // The employees the run goes through (an SUA export: those it exports); 0 for other processes.
    static int empleados(ServerStorage &storage, const QString &empresa, int proceso,
                         const OleVariant &parametros);
    // The text output of the run (the premium's trace); empty for other processes.
    static QString texto(ServerStorage &storage, const QString &empresa, int proceso,
                         const OleVariant &parametros);
};

} // namespace cardo
