#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

class QSqlDatabase;

namespace cardo {

// What a day's schedule says of the hours of a card (HORARIO).
struct HorarioTarjeta
{
    QString entrada = QStringLiteral("0800"); // HO_INTIME
    QString salida = QStringLiteral("1700");  // HO_OUTTIME; at or before the entry: the next day
    double jornada = 8;                       // HO_JORNADA, the ordinary hours of a day
    int comida = 0;                           // HO_COMER, minutes of lunch taken off a day worked through
    int toleranciaRetardo = 0;                // HO_IN_TARD, minutes late that do not count
    double dobles = 3;                        // HO_DOBLES, overtime hours of a day paid double
};

// The authorized hours of a card (its authorizations among the punches: kinds 5, 6 and 7).
struct AutorizacionesTarjeta
{
    double permisoConGoce = 0;
    double permisoSinGoce = 0;
    double extras = 0;
};

// A card's hours as the pre-payroll shows them.
struct HorasTarjeta
{
    double ordinarias = 0; // AU_HORASCK and AU_HORAS: worked inside the schedule, lunch off, at most a day
    double extrasChecadas = 0; // AU_NUM_EXT: worked outside the schedule
    double extras = 0;         // AU_EXTRAS: of those, the authorized ones, AU_DOBLES + AU_TRIPLES
    double dobles = 0;
    double triples = 0;
    double tardes = 0; // AU_TARDES: late past the tolerance
    double permisoConGoce = 0;
    double permisoSinGoce = 0;
};

// The hours of a day's punches (four-digit times, in the order taken: entry, exit, entry,
// exit...; an unpaired last punch counts nothing) under its schedule and authorizations. Times
// before the entry's hour on a schedule that ends the next day belong to the next day. Hours are
// rounded to hundredths.
HorasTarjeta calculaHorasTarjeta(const HorarioTarjeta &horario, const QStringList &checadas,
                                 const AutorizacionesTarjeta &autorizadas);

// Recalculates the stored card of the employee and date from its punches (the adjusted hour when
// it holds one, else the real one), its schedule and its authorizations, and writes its hours;
// the fields named in tecleados keep their stored values. No card: nothing.
void recalculaTarjeta(const QSqlDatabase &db, int empleado, const QDate &fecha,
                      const QStringList &tecleados = {});

} // namespace cardo
