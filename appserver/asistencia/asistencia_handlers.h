#pragma once

#include "appserver/core/operation_table.h"
#include "appserver/core/table_catalog.h"
#include "foundation/data_packet.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <vector>

namespace cardo {

class RightsTable;
class ServerStorage;

// The time cards as the modules "asistencia" and "super" serve them: one employee's card of a
// date with its punches (AUSENCIA_NOM, shared with the pre-payroll, and CHECADAS), the calendar
// of an employee's cards over a range, the days of the month calendars, the schedule and day
// kind that a shift gives a date, the card-change gate, and the period grid of one employee (the
// cards pivoted into four punches and eight authorization kinds). Every write applies the gate
// itself (the right to change earlier cards, the date limit or the status lock) and stamps the
// session's user; the stand-in computes no hours.
class AsistenciaHandlers final
{
public:
    static constexpr int kDerechoTarjeta = 55;
    static constexpr int kDerechoCalendario = 57;
    static constexpr int kDerechoAprobar = 265;
    static constexpr int kBitAprobar = 32;
    static constexpr int kDerechoTarjetasAnteriores = 398;
    static constexpr int kBitTarjetasAnteriores = 64;

    static std::vector<OperationRow> operaciones(ServerStorage &storage, RightsTable &rights);
    static std::vector<OperationRow> operacionesSuper(ServerStorage &storage, RightsTable &rights);
    // The card (from AUSENCIA_NOM) and CHECADAS.
    static const TableCatalog &catalogo();

    // Writes each changed row of the delta with graba in one transaction and answers the error
    // count (under contador) and the reconcile packet of the rows whose reason graba gave; entre
    // writes the members that go between them.
    static void grabaPorRenglon(const QSqlDatabase &db, const PacketContent &delta,
                                const std::function<QString(ColumnStore::Slot)> &graba, JsonWriter &out,
                                QLatin1String contador = QLatin1String("ErrorCount"),
                                const std::function<void(JsonWriter &)> &entre = {});
    // A company setting as text, and as a flag ("S", "SI", "TRUE" or "1").
    static QString textoGlobal(const QSqlDatabase &db, int global);
    static bool globalBooleano(const QSqlDatabase &db, int global);
    // The highest status of the periods of the employee's payroll type whose attendance range
    // holds the date; -1 when none does.
    static int statusPeriodo(const QSqlDatabase &db, const QDate &fecha, int empleado);
    // Why the employee's card of that date may not change; empty when it may. The session's
    // group decides the right, the company's settings the rest, as the client's gate does.
    static QString rechazoTarjeta(const QSqlDatabase &db, RightsTable &rights, const OperationCall &call,
                                  const QDate &fecha, int empleado);
    // The same for a request that may narrow the session: without puedeCambiarAnteriores the right
    // to change earlier cards plays no part.
    static QString rechazoTarjeta(const QSqlDatabase &db, RightsTable &rights, const OperationCall &call,
                                  const QDate &fecha, int empleado, bool puedeCambiarAnteriores);

    // What a day counts for a leave or a vacation (0 for a day off), and whether it is a working
    // day, one to come back on.
    struct DiaLaboral
    {
        double valor = 0;
        bool habil = false;
    };
    using ValorDia = std::function<DiaLaboral(const QDate &)>;
    // The days that count from inicio up to fin, fin excluded; 0 when fin is not after inicio.
    static double diasHabiles(const ValorDia &valor, const QDate &inicio, const QDate &fin);
    // The first working day after taking `dias` days from inicio: the days are taken whole while
    // they fit, so a remaining fraction is spent on the return day. diasRango receives the days
    // that the range up to the return date covers, as they count (what the vacation compares with
    // the days it asked for). Raises an Error when a whole year goes by without a day that counts
    // or without a working day.
    static QDate fechaRegreso(const ValorDia &valor, const QDate &inicio, double dias, double &diasRango);
};

} // namespace cardo
