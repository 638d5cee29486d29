#pragma once

#include "appserver/core/operation_table.h"
#include "foundation/ole_variant.h"

#include <QByteArray>
#include <QStringList>

#include <vector>

class QSqlDatabase;

namespace cardo {

class RightsTable;
class ServerStorage;

// The attendance processes of the stand-in that authorize and classify: the global authorization
// of hours (13), the holiday exchange, cancel and register (108, 109, 165), the pre-payroll
// authorization (164) and the import of temporary classifications (170).
//
// Lists, each under its process's right:
// - AutorizarHorasGetLista, IntercambioFestivoGetLista, CancelarExcepcionesFestivosGetLista and
//   RegistrarExcepcionesFestivoGetLista: the employees the filters keep ("RangoLista", "Condicion",
//   "Filtro", read with the restricted filter grammar), number and name.
// - AutorizacionPreNominaGetLista: the filtered employees with a pre-payroll in the period "Anio",
//   "Tipo", "Periodo", with its totals and the user who authorized it (NO_SUP_OK, 0 none).
// - GetClasificacionTempLista: the parse of the import file's lines (layout below); each line
//   answers RENGLON, CB_CODIGO, AU_FECHA, CB_PUESTO, CB_CLASIFI, CB_TURNO, CB_NIVEL1 to CB_NIVEL12,
//   NUM_ERROR (how many faults it has) and DESC_ERROR (their texts), and ErrorCount the lines
//   with faults.
// - GetClasificacionTempGetLista: the classifications to import from the parsed rows it is sent,
//   each checked again, with the employee's name.
//
// The import layout: per line an employee number, a date in the chosen date format, then the
// position, classification, shift and levels 1 to 9 (codes; an empty one keeps the employee's
// own). "ASCII Delimitado" separates the fields with ","; "ASCII Longitud Fija (SDF)" gives the
// number 9 characters, the date 10 and every code 6. A line faults when it is blank, its number
// is no employee's, its date does not read or a code is not in its catalog.
//
// Runs (each writes in one transaction; a card that the card-change gate refuses is left as it
// was and named in the log):
// - 13 changes the schedule and the kind of day of the cards of "FechaInicial" to "FechaFinal",
//   cancels temporary schedules and authorizations of the chosen kinds, and registers the
//   authorizations of the ticked kinds, an existing one resolved by "ExisteAnterior" (-1 left and
//   reported, 0 kept, 1 the new hours added once, 2 replaced). The user is the session's; the
//   hours are approved at once only when "AprobarAutorizaciones" asks for it and the session holds
//   the approval right.
// - 164 stamps the session's user on the period's pre-payrolls ("Autorizacion" 0), or clears it
//   (1); each needs its bit of right 622.
// - 170 writes the classifications of the list it is sent, each checked again, into CLASITMP.
// - 108, 109 and 165 are only recorded.
//
// "PuedeCambiarTarjeta" (or "PuedeCambiarTarjetas") only narrows the session: the cards of a
// locked date or period change only when it is asked for and the session's group holds the right
// to change earlier cards.
class ProcesosAutorizacion final
{
public:
    static constexpr int kProcesoAutorizarHoras = 13;
    static constexpr int kProcesoIntercambioFestivo = 108;
    static constexpr int kProcesoCancelarExcepciones = 109;
    static constexpr int kProcesoAutorizacionPrenomina = 164;
    static constexpr int kProcesoRegistrarExcepciones = 165;
    static constexpr int kProcesoImportarClasificaciones = 170;
    static constexpr int kDerechoPrenomina = 622;
    static constexpr int kBitAutorizarPrenomina = 1;
    static constexpr int kBitDesautorizarPrenomina = 2;
    // The most days one run of process 13 covers.
    static constexpr int kMaximoDias = 366;

    static std::vector<OperationRow> operaciones(ServerStorage &storage, RightsTable &rights);
    // The parse of the import lines (a packet whose first text field is the line).
    static QByteArray analiza(const QSqlDatabase &db, const QByteArray &lineas, int formato, int formatoFecha,
                              int &errores);
    // Raises the refusal of a run's parameters; nothing for other processes.
    static void revisa(ServerStorage &storage, RightsTable &rights, const OperationCall &call, int proceso,
                       const OleVariant &parametros);
    // Writes a run; the lines for its log.
    static QStringList aplica(ServerStorage &storage, RightsTable &rights, const OperationCall &call,
                              int proceso, const OleVariant &parametros, const OleVariant &lista);
};

} // namespace cardo
