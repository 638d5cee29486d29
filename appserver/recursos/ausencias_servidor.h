#pragma once

#include "appserver/core/operation_table.h"
#include "appserver/core/table_catalog.h"

#include <QSqlDatabase>
#include <QStringList>

#include <vector>

namespace cardo {

class RightsTable;
class ServerStorage;
struct PacketContent;

// The absences of the employee on the stand-in: disabilities (INCAPACI: the history, the capture
// grid and their save GrabaIncapacidad) and leaves (PERMISO: the history, saved through
// GrabaHistorial as history 15).
//
// A new or changed absence is refused when it overlaps another absence of the same kind of the
// same employee (the ranges run from the first day up to the return date, which is the first day
// back). The message is a human text followed by the other absence's start after "@1" and its
// return date after "@2", each as dd/mm/yyyy, and "@3" when the other disability starts before
// the new one and may be shortened to return when the new one starts. A refused absence is
// also one that ends before it starts, has no days, or names an incidence code that does not
// exist or does not fit (a disability type of class 2; a leave reason of the leave's class or of
// any class).
//
// The disability save carries a list of existing disabilities to shorten (ConflictoParams), each
// found by its former start (IN_FEC_INI_BUS); they are shortened first, in the same transaction
// as the delta, so that the new one fits. An entry that would lengthen or move a disability out
// of its former range, or that finds none, refuses the whole save. Every save writes and removes
// the kardex movements of its rows (INCA on a disability's first day, PERM on a leave's) in its
// transaction.
//
// Rights, against the session's group: the reads need the consult right of the history
// (kDerechoIncapacidades, kDerechoPermisos); a save the bits of its changes, and a list of
// disabilities to shorten the modify bit.
class AusenciasServidor final
{
public:
    static constexpr int kDerechoIncapacidades = 19;
    static constexpr int kDerechoPermisos = 20;
    static constexpr int kHistorialPermisos = 15;

    static const TableCatalog &catalogo();
    static std::vector<OperationRow> operaciones(ServerStorage &storage, RightsTable &rights);

    // The message that refuses each change of a leave delta, by slot (empty: none).
    static QStringList rechazosPermisos(const QSqlDatabase &db, const PacketContent &delta);
    // The kardex movements of the leaves of the employees that a delta names, brought to their rows.
    static void sincronizaKardexPermisos(const QSqlDatabase &db, const PacketContent &delta);
    // The kardex movements of one employee's disabilities (INCA) or leaves (PERM), one per row on
    // its first day: the missing ones written, those without their row removed.
    static void sincronizaKardex(const QSqlDatabase &db, qint64 empleado, bool incapacidades);
};

} // namespace cardo
