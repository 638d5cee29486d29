#include "appserver/asistencia/calculo_tarjeta.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace cardo {

// A day's hours from its punches, its schedule and its authorizations: the ordinary hours inside
// the schedule with lunch off and at most a day, the overtime outside it, paid as far as it is
// authorized (double up to the schedule's limit, triple beyond), late hours past the tolerance.
TEST(CalculoTarjetaTest, theCardsHoursFollowItsPunchesScheduleAndAuthorizations)
{
    HorarioTarjeta matutino;
    matutino.entrada = QStringLiteral("0700");
    matutino.salida = QStringLiteral("1500");
    matutino.jornada = 7.5;
    matutino.comida = 30;
    matutino.toleranciaRetardo = 5;
    matutino.dobles = 3;
    HorarioTarjeta nocturno = matutino;
    nocturno.entrada = QStringLiteral("2200");
    nocturno.salida = QStringLiteral("0600");
    const struct
    {
        const char *caso;
        HorarioTarjeta horario;
        QStringList checadas;
        AutorizacionesTarjeta autorizadas;
        // ordinary, worked overtime, paid overtime, double, triple, late, permits with and without pay
        double esperado[8];
    } casos[] = {
        {"two punches, 2.5 h authorized",
         matutino,
         {"0658", "1732"},
         {0, 0, 2.5},
         {7.5, 2.57, 2.5, 2.5, 0, 0, 0, 0}},
        {"overtime not authorized", matutino, {"0658", "1732"}, {}, {7.5, 2.57, 0, 0, 0, 0, 0, 0}},
        {"more authorized than worked", matutino, {"0700", "1600"}, {0, 0, 5}, {7.5, 1, 1, 1, 0, 0, 0, 0}},
        {"beyond the double hours", matutino, {"0700", "2000"}, {0, 0, 9}, {7.5, 5, 5, 3, 2, 0, 0, 0}},
        {"late past the tolerance", matutino, {"0720", "1500"}, {}, {7.17, 0, 0, 0, 0, 0.33, 0, 0}},
        {"late within the tolerance", matutino, {"0704", "1500"}, {}, {7.43, 0, 0, 0, 0, 0, 0, 0}},
        {"lunch taken between four punches",
         matutino,
         {"0700", "1100", "1130", "1500"},
         {},
         {7.5, 0, 0, 0, 0, 0, 0, 0}},
        {"punches typed out of order", matutino, {"1500", "0700"}, {}, {7.5, 0, 0, 0, 0, 0, 0, 0}},
        {"an unpaired punch counts nothing", matutino, {"0700"}, {}, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"no punches, permits authorized", matutino, {}, {2, 1.5, 0}, {0, 0, 0, 0, 0, 0, 2, 1.5}},
        {"a night across midnight",
         nocturno,
         {"2150", "0630"},
         {0, 0, 1},
         {7.5, 0.67, 0.67, 0.67, 0, 0, 0, 0}},
        {"a time that is none is left out",
         matutino,
         {"0700", "----", "1500"},
         {},
         {7.5, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const HorasTarjeta h = calculaHorasTarjeta(c.horario, c.checadas, c.autorizadas);
        const double obtenido[8] = {h.ordinarias, h.extrasChecadas, h.extras,         h.dobles,
                                    h.triples,    h.tardes,         h.permisoConGoce, h.permisoSinGoce};
        for (int i = 0; i < 8; ++i) {
            EXPECT_NEAR(obtenido[i], c.esperado[i], 0.005) << "value " << i;
        }
    }
}

} // namespace cardo
