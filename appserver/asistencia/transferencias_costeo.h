#pragma once

#include "appserver/core/operation_table.h"
#include "foundation/ole_variant.h"

#include <QStringList>

#include <vector>

class QSqlDatabase;

namespace cardo {

class RightsTable;
class ServerStorage;

// The cost transfers of the stand-in (table TRANSFER) and the costing calculation, as the
// attendance module serves them. The cost level is the organisation level that global setting 294
// names (1 to 9); an employee's origin is the value of that level in the employee's record.
//
// - TransferenciasCosteoGetLista (process 167): the employees the filters keep ("RangoLista",
//   "Condicion", "Filtro", read with the restricted filter grammar) and, with "CCOriginal", only
//   those whose origin is that value: CB_CODIGO, PRETTYNAME, CC_CODIGO (the origin).
// - The transfer run (167) records one transfer per employee: "FechaInicio", "Horas", "Tipo"
//   (0 ordinary, 1 extra hours), "Motivo", "Observa" and "CCDestino", captured globally by the
//   session's user and waiting for approval. An employee already in the destination, or with a
//   transfer to it on that date while "SoloUnaTransferencia" holds, is left out and named in the
//   log.
// - CancelaTransferenciasCosteoGetLista (169): the transfers of the filtered employees that the
//   cancel filters keep ("FechaInicial", "CCDestino", "CCOriginal", "Motivo", "Observa", "Tipo"
//   0 all / 1 ordinary / 2 extra, "Status" 0 all or the status plus one, "Captura" "" / "N" /
//   "S"), all bound as values; the cancel run (169) deletes them.
// - The costing run (168) prorates, per employee, the hours transferred in the period's dates and
//   records the result in the process log.
//
// A verified list is never trusted: each of its rows must still pass the filters. A transfer dated
// in a posted period is written or deleted only when the request asks for it ("PuedeCambiarTarjeta")
// and the session's group holds the right to change earlier time cards.
class TransferenciasCosteo final
{
public:
    static constexpr int kProcesoTransferir = 167;
    static constexpr int kProcesoCostear = 168;
    static constexpr int kProcesoCancelar = 169;
    static constexpr int kGlobalNivelCosteo = 294;
    static constexpr int kLargoTexto = 30;

    // The two verification lists, under their processes' rights.
    static std::vector<OperationRow> operaciones(ServerStorage &storage, RightsTable &rights);
    // The cost level (1 to 9) of the company; 0 when global setting 294 names none.
    static int nivelCosteo(const QSqlDatabase &db);
    // Raises the refusal of a run (parameters that cannot be written); nothing for other processes.
    static void revisa(ServerStorage &storage, const QString &empresa, int proceso,
                       const OleVariant &parametros, const QString &operationName);
    // Whether the run may touch transfers dated in posted periods: asked for and the right held.
    static bool puedeCambiarTarjeta(RightsTable &rights, const OperationCall &call,
                                    const OleVariant &parametros);
    // Writes a run; the lines for its log (what was done and what was left out).
    static QStringList aplica(ServerStorage &storage, const QString &empresa, int proceso,
                              const OleVariant &parametros, const OleVariant &lista, int usuario,
                              bool puedeCambiarTarjeta, const QString &operationName);
};

} // namespace cardo
