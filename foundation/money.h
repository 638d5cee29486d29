#pragma once

#include "foundation/currency.h"

#include <QString>

namespace cardo {

// Number, money and yes/no helpers with the system's conventions: money is an amount of four
// decimals rounded half away from zero, and the stored yes/no flag is the text "S"/"N".

// 0 for a text that is empty after trimming or that is not a number; otherwise the trimmed
// text, without its inner blanks, read with the settings' decimal separator.
double textoAFlotante(const QString &text);

int maxEntero(int a, int b);
int minEntero(int a, int b);
double maxReal(double a, double b);
double minReal(double a, double b);
// a - b * trunc(a / b): the remainder with the sign of a. A zero divisor, or a value that is
// not finite, raises an ArithmeticError.
double modReal(double a, double b);

// x rounded half away from zero to d decimals (0-5), as an amount; the half is decided on the
// value already reduced to ten-thousandths (2.345 -> 2.35, -2.345 -> -2.35, 2.3449 -> 2.34).
Currency redondeaMonto(double x, int decimals);
// The amount rounded half away from zero to whole cents (1.005 -> 1.01, -1.005 -> -1.01).
Currency redondeaPesos(Currency amount);
// True when the amounts differ by less than one cent.
bool montosIguales(Currency a, Currency b);

// The amounts of a vacation, each in whole cents.
struct MontosVacacion final
{
    Currency monto;
    Currency septimo;
    Currency prima;
    Currency total;
};
// The pay of diasPago at salario, the seventh day as a sixth of it when septimo, the premium of
// diasPrima at salario raised by seven sixths when sieteSextos, and the total with otros. The client's
// vacation screens and the server (for a user who may not see the salary) compute them alike.
MontosVacacion montosVacacion(Currency diasPago, Currency salario, Currency diasPrima, Currency otros,
                              bool septimo, bool sieteSextos);
// The amount as a zero-filled text of exactly `width` characters with `decimals` decimals
// (12.5, 6, 2 -> "012.50"), or asterisks in the same layout when it does not fit ("****");
// a negative amount never fits.
QString montoConCeros(Currency amount, int width, int decimals);

int boolAEntero(bool value);
bool enteroABool(qint64 value);
// "S" or "N", the stored yes/no flag.
QString boolAStrSN(bool value);
// True only for exactly "S".
bool strSNABool(const QString &text);
QString boolAStrSINO(bool value);
// "Sí" or "No", for display.
QString boolATextoSiNo(bool value);

} // namespace cardo
