/*
 * Parses, rounds, compares and formats amounts, and turns flags into short texts. The functions
 * share no state of their own. The vacation calculation takes its rounding to cents from
 * redondeaPesos, which works on Currency throughout instead of passing through double.
 */
#include "foundation/money.h"

#include "foundation/error.h"
#include "foundation/format_settings.h"
#include "foundation/number_format.h"
#include "foundation/rounding.h"
#include "foundation/text_utils.h"

#include <cmath>

namespace cardo {

double textoAFlotante(const QString &text)
{
    // Drops spaces and control characters even between digits, so "1 234" is parsed as "1234".
    QString compact;
    compact.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() > 32) {
            compact += c;
        }
    }
    double value = 0.0;
    // Empty or unparseable text gives 0.0, which the caller cannot tell from a real zero.
    if (compact.isEmpty() || !tryStrToFloat(compact, value)) {
        return 0.0;
    }
    return value;
}

int maxEntero(int a, int b)
{
    return a > b ? a : b;
}

int minEntero(int a, int b)
{
    return a < b ? a : b;
}

double maxReal(double a, double b)
{
    // A NaN on either side makes the comparison false, so b is returned.
    return a > b ? a : b;
}

double minReal(double a, double b)
{
    return a < b ? a : b;
}

double modReal(double a, double b)
{
    if (b == 0.0) {
        throw ArithmeticError(QStringLiteral("División entre cero"));
    }
    if (!std::isfinite(a) || !std::isfinite(b)) {
        throw ArithmeticError(QStringLiteral("Operación de punto flotante inválida"));
    }
    // The quotient is truncated toward zero, so the result takes the sign of a: -7 and 3 give -7 -
    // 3 * (-2) = -1.
    return a - b * truncTowardZero(a / b);
}

Currency redondeaMonto(double x, int decimals)
{
    return roundMoneyHalfAway(x, decimals);
}

Currency redondeaPesos(Currency amount)
{
    // The same steps as redondeaMonto(amount, 2), done on the exact amount so that amounts too
    // large for the float route keep their cents.
    return roundCurrencyHalfAway(amount, 2);
}

MontosVacacion montosVacacion(Currency diasPago, Currency salario, Currency diasPrima, Currency otros,
                              bool septimo, bool sieteSextos)
{
    MontosVacacion m;
    m.monto = redondeaPesos(diasPago * salario);
    m.septimo = septimo ? redondeaPesos(m.monto / Currency::fromInt(6)) : Currency();
    Currency prima = diasPrima * salario;
    if (sieteSextos) {
        prima = prima * Currency::fromInt(7) / Currency::fromInt(6);
    }
    m.prima = redondeaPesos(prima);
    // Adds parts already rounded, so the total matches their sum. With 6 days at 100, 2 prima
    // days, both flags set and no otros: 600 + 100 + 233.33 = 933.33.
    m.total = m.monto + m.septimo + m.prima + redondeaPesos(otros);
    return m;
}

bool montosIguales(Currency a, Currency b)
{
    // Widened to 128 bits so that subtracting amounts of opposite sign cannot overflow.
    const __int128 diff = __int128(a.raw()) - __int128(b.raw());
    return diff < 100 && diff > -100;
}

QString montoConCeros(Currency amount, int width, int decimals)
{
    QString pattern;
    QString stars;
    if (decimals < 1) {
        const int w = qMax(width, 0);
        pattern = QString(w, QLatin1Char('0'));
        stars = QString(w, QLatin1Char('*'));
    } else {
        // One place goes to the point: width 8 with 2 decimals gives 00000.00.
        const int integer = qMax(width - decimals - 1, 0);
        pattern = QString(integer, QLatin1Char('0')) + QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
        stars = QString(integer, QLatin1Char('*')) + QLatin1Char('.') + QString(decimals, QLatin1Char('*'));
    }
    if (pattern.isEmpty()) {
        return stars;
    }
    const QString text = formatCurr(pattern, amount);
    return text.size() > width ? stars : text;
}

int boolAEntero(bool value)
{
    return value ? 1 : 0;
}

bool enteroABool(qint64 value)
{
    return value != 0;
}

QString boolAStrSN(bool value)
{
    return value ? QStringLiteral("S") : QStringLiteral("N");
}

bool strSNABool(const QString &text)
{
    // Only an exact uppercase "S" is true; "s", "SI" and empty text are false.
    return text == QLatin1String("S");
}

QString boolAStrSINO(bool value)
{
    return value ? QStringLiteral("SI") : QStringLiteral("NO");
}

QString boolATextoSiNo(bool value)
{
    return value ? QStringLiteral("Sí") : QStringLiteral("No");
}

} // namespace cardo
