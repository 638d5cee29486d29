#include "foundation/rango_salarial.h"

#include "foundation/error.h"

#include <limits>

namespace cardo {

namespace {

// q rounded half away from zero: n / d for d > 0.
__int128 rangoDivideHalfAway(__int128 n, __int128 d)
{
    __int128 q = n / d;
    const __int128 r = n % d;
    const __int128 doble = r < 0 ? -2 * r : 2 * r;
    if (doble >= d) {
        q += n < 0 ? -1 : 1;
    }
    return q;
}

Currency rangoAMonto(__int128 raw)
{
    if (raw > std::numeric_limits<qint64>::max() || raw < std::numeric_limits<qint64>::min()) {
        throw ArithmeticError(QStringLiteral("Desbordamiento en una operación de punto flotante"));
    }
    return Currency::fromRaw(static_cast<qint64>(raw));
}

} // namespace

Currency montoOtraPer(const OtrasPer &percepcion, Currency salario)
{
    if (percepcion.tipo == TipoOtrasPer::toCantidad) {
        return percepcion.monto;
    }
    // salario and tasa are both in ten-thousandths: their product over 100 percent, back to 4 decimals.
    const __int128 producto = __int128(salario.raw()) * percepcion.tasa.raw();
    Currency monto = rangoAMonto(rangoDivideHalfAway(producto, __int128(Currency::kScale) * 100));
    if (percepcion.tope > Currency() && monto > percepcion.tope) {
        monto = percepcion.tope;
    }
    return monto;
}

Currency calculaRangoSalarial(Currency rango, const std::vector<OtrasPer> &percepciones, Currency salario)
{
    const Currency cien = Currency::fromInt(100);
    // Below 1 % no range applies: a smaller fraction would give a salary below the perceptions.
    if (rango < Currency::fromInt(1)) {
        rango = cien;
    }
    if (rango == cien || salario <= Currency()) {
        return salario;
    }
    // R in ten-thousandths: rango (ten-thousandths of a percent) over 100.
    const __int128 r = rangoDivideHalfAway(rango.raw(), 100);
    __int128 p = 0;
    for (const OtrasPer &percepcion : percepciones) {
        p += montoOtraPer(percepcion, salario).raw();
    }
    // R x (S + P) - P exactly, in units of 10^-8, then to cents half away from zero.
    const __int128 escala = Currency::kScale;
    const __int128 exacto = r * (__int128(salario.raw()) + p) - p * escala;
    const __int128 centavos = rangoDivideHalfAway(exacto, escala * 100);
    return rangoAMonto(centavos * 100);
}

} // namespace cardo
