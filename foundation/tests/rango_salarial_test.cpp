#include "foundation/error.h"
#include "foundation/rango_salarial.h"

#include <gtest/gtest.h>

#include <limits>

namespace cardo {

namespace {

Currency rsPesos(double valor)
{
    return Currency::fromDouble(valor);
}

OtrasPer rsCantidad(double monto)
{
    OtrasPer p;
    p.codigo = QStringLiteral("FIJA");
    p.monto = rsPesos(monto);
    return p;
}

OtrasPer rsPorcentaje(double tasa, double tope)
{
    OtrasPer p;
    p.codigo = QStringLiteral("PORC");
    p.tipo = TipoOtrasPer::toPorcentaje;
    p.tasa = rsPesos(tasa);
    p.tope = rsPesos(tope);
    // A fixed amount on a percentage perception is never counted.
    p.monto = rsPesos(999);
    return p;
}

} // namespace

TEST(RangoSalarial, appliesTheRangeToSalaryPlusPerceptions)
{
    const struct
    {
        const char *caso;
        double rango;
        std::vector<OtrasPer> percepciones;
        double salario;
        double esperado;
    } cases[] = {
        {"rango 0 counts as 100", 0, {rsCantidad(10)}, 100, 100},
        {"negative rango counts as 100", -5, {rsCantidad(10)}, 250.5, 250.5},
        {"rango between 0 and 1 counts as 100", 0.5, {rsCantidad(10)}, 100, 100},
        {"rango 1 applies", 1, {}, 100, 1},
        {"rango 100", 100, {rsCantidad(10)}, 100, 100},
        {"no salary", 90, {rsCantidad(10)}, 0, 0},
        {"negative salary", 90, {rsCantidad(10)}, -100, -100},
        {"0.9 x 110 - 10", 90, {rsCantidad(10)}, 100, 89},
        {"no perceptions", 90, {}, 100, 90},
        {"above 100", 110, {rsCantidad(10)}, 100, 111},
        {"10 % of 500 capped at 30", 90, {rsPorcentaje(10, 30)}, 500, 0.9 * 530 - 30},
        {"10 % of 500 without cap", 90, {rsPorcentaje(10, 0)}, 500, 0.9 * 550 - 50},
        {"cap above the percentage", 90, {rsPorcentaje(10, 60)}, 500, 0.9 * 550 - 50},
        {"both kinds", 80, {rsCantidad(20), rsPorcentaje(5, 0)}, 400, 0.8 * 440 - 40},
        // 0.9 x 100.05 = 90.045: the half cent goes away from zero.
        {"half cent up", 90, {}, 100.05, 90.05},
        // 90.125 / 100 = 0.90125 keeps four decimals half away from zero: 0.9013 x 100 = 90.13.
        {"range to four decimals", 90.125, {}, 100, 90.13},
        // Below 100 the perceptions can take the whole salary: the formula's value, negative.
        {"perceptions larger than the salary", 50, {rsCantidad(300)}, 100, 0.5 * 400 - 300},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(calculaRangoSalarial(rsPesos(c.rango), c.percepciones, rsPesos(c.salario)),
                  rsPesos(c.esperado));
    }
}

TEST(RangoSalarial, percentagePerceptionAndOverflow)
{
    EXPECT_EQ(montoOtraPer(rsPorcentaje(10, 30), rsPesos(500)), rsPesos(30));
    EXPECT_EQ(montoOtraPer(rsPorcentaje(12.5, 0), rsPesos(0.01)), rsPesos(0.0013));
    EXPECT_EQ(montoOtraPer(rsCantidad(42.42), rsPesos(500)), rsPesos(42.42));
    const Currency enorme = Currency::fromRaw(std::numeric_limits<qint64>::max() / 2);
    EXPECT_THROW(calculaRangoSalarial(rsPesos(300), {}, enorme), ArithmeticError);
}

} // namespace cardo
