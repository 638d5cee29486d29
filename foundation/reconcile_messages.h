#pragma once

#include "foundation/data_set_events.h"

#include <QString>

namespace cardo {

class ClientDataSet;
class DataSetError;

// What the user sees when the server refuses a saved row or a local post breaks a key: the same
// few Spanish messages whatever the database server said. The tests look for words of the
// server's message in upper case; no error numbers are used.

bool esErrorLlavePrimaria(const QString &mensaje);
// Any of "CONFLICTED WITH THE REFERENCE CONSTRAINT", "VIOLATION OF FOREIGN KEY", "FOREIGN KEY".
bool esErrorLlaveForanea(const QString &mensaje);
bool esErrorIndiceUnico(const QString &mensaje);
bool esErrorLlaveUnica(const QString &mensaje);
// A local post refused by the engine's key check.
bool esErrorLlaveBaseDatos(const DataSetError &error);

// "¡ Código Ya Existe !" for a local key violation, else the error's message.
QString mensajeErrorBaseDatos(const DataSetError &error);
// "¡ Código Ya Existe !" for a primary-key error, else the message and, when there is one,
// "; " and the context.
QString mensajeErrorReconcilia(const ReconcileError &error);

// The standard reconcile-error handlers: one box captioned "Error al " and the update kind's
// text, then the action for the row (Cancel for a deletion, Abort otherwise, unless said).
ReconcileAction reconciliaErrorGeneral(ClientDataSet &dataSet, UpdateKind updateKind,
                                       const ReconcileError &error);
// Foreign-key errors say the payroll type is not valid.
ReconcileAction reconciliaErrorTipoNomina(ClientDataSet &dataSet, UpdateKind updateKind,
                                          const ReconcileError &error);
// A primary or unique key already held says yaExiste ("¡ Caso de prueba ya existe !"); any
// other error its own message.
ReconcileAction reconciliaErrorYaExiste(UpdateKind updateKind, const ReconcileError &error,
                                        const QString &yaExiste);
// A refused deletion of a user group says it still has users or supervisors.
ReconcileAction reconciliaErrorGrupoUsuarios(ClientDataSet &dataSet, UpdateKind updateKind,
                                             const ReconcileError &error);
// The unmet loan rules in mensaje, as a notice.
ReconcileAction reconciliaErrorPrestamoAviso(ClientDataSet &dataSet, UpdateKind updateKind,
                                             const ReconcileError &error, const QString &mensaje);
// The unmet loan rules in mensaje with the question whether to save anyway: Correct when the user
// answers OK, else Abort.
ReconcileAction reconciliaErrorPrestamo(ClientDataSet &dataSet, UpdateKind updateKind,
                                        const ReconcileError &error, const QString &mensaje);

} // namespace cardo
