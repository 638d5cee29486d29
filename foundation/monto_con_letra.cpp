/*
 * Spells an amount in Spanish words by cutting its whole part into groups of three digits and
 * putting the words of each higher group before those already built. montoConLetra settles
 * rounding and sign first, then passes the magnitude to letraEntero, which takes a group's words
 * from letraGrupo and adds the scale word itself. Zero is worded by montoConLetra, because
 * letraEntero gives an empty text for it.
 */
#include "foundation/monto_con_letra.h"

#include "foundation/money.h"

namespace cardo {

namespace {

// Entry 0 is a filler so that the number itself is the index; letraGrupo reads entries 1 to 19.
const char *const kLetraUnidades[20] = {"",       "Un",        "Dos",        "Tres",      "Cuatro",
                                        "Cinco",  "Seis",      "Siete",      "Ocho",      "Nueve",
                                        "Diez",   "Once",      "Doce",       "Trece",     "Catorce",
                                        "Quince", "Dieciseis", "Diecisiete", "Dieciocho", "Diecinueve"};
const char *const kLetraDecenas[10] = {"",          "",        "",        "Treinta", "Cuarenta",
                                       "Cincuenta", "Sesenta", "Setenta", "Ochenta", "Noventa"};
const char *const kLetraCentenas[10] = {
    "",           "Ciento",      "Doscientos",  "Trescientos", "Cuatrocientos",
    "Quinientos", "Seiscientos", "Setecientos", "Ochocientos", "Novecientos"};

// The words of one group of three digits (0-999), without its scale word.
QString letraGrupo(int n)
{
    QString text;
    // Exactly 100 has a word of its own; 101 already takes «Ciento» from the table and gives
    // «Ciento Un».
    if (n == 100) {
        return QStringLiteral("Cien");
    }
    if (n > 100) {
        text += QLatin1String(kLetraCentenas[n / 100]);
        if (n % 100 != 0) {
            text += QLatin1Char(' ');
        }
        n %= 100;
    }
    bool afterVeinti = false;
    if (n >= 30) {
        text += QLatin1String(kLetraDecenas[n / 10]);
        if (n % 10 != 0) {
            text += QStringLiteral(" y ");
        }
        n %= 10;
    } else if (n > 20) {
        // 21 to 29 are one word: the unit follows without a blank and in lower case, so 21 gives
        // «Veintiun».
        text += QStringLiteral("Veinti");
        afterVeinti = true;
        n %= 10;
    } else if (n == 20) {
        text += QStringLiteral("Veinte");
        n = 0;
    }
    if (n >= 1) {
        const QString unit = QLatin1String(kLetraUnidades[n]);
        text += afterVeinti ? unit.toLower() : unit;
    }
    return text;
}

// The words of a whole number from 1 up to the largest amount (below 10^15). Each scale word
// follows the whole count it multiplies: «Millones» stands after the thousands of millions as
// well (1 002 000 000 000 is «Un Billón Dos Mil Millones»), and it is singular only for exactly
// one million of them («Un Mil Un Millones»).
QString letraEntero(quint64 value)
{
    // Slots past the top group stay zero, so the look at groups[g + 1] below is valid for the
    // highest group too.
    int groups[8] = {};
    int count = 0;
    while (value != 0 && count < 7) {
        groups[count++] = int(value % 1000);
        value /= 1000;
    }
    QString words;
    for (int g = 0; g < count; ++g) {
        QString text = letraGrupo(groups[g]);
        QString scale;
        if (g % 2 == 1) {
            if (groups[g] != 0) {
                scale = QStringLiteral("Mil");
            }
        } else if (g >= 2 && (groups[g] != 0 || groups[g + 1] != 0)) {
            // For 1 001 000 000 groups[2] is 1 but groups[3] is also 1, hence the plural.
            const bool plural = groups[g] != 1 || groups[g + 1] != 0;
            if (g == 2) {
                scale = plural ? QStringLiteral("Millones") : QStringLiteral("Millón");
            } else {
                scale = plural ? QStringLiteral("Billones") : QStringLiteral("Billón");
            }
        }
        if (!scale.isEmpty()) {
            text = text.isEmpty() ? scale : text + QLatin1Char(' ') + scale;
        }
        // Trimming drops the blank left when this group or the words so far are empty, as with
        // 1000.
        words = (text + QLatin1Char(' ') + words).trimmed();
    }
    return words;
}

} // namespace

QString montoConLetra(Currency amount, const QString &moneda, bool conCentavos)
{
    const Currency value = conCentavos
                               ? redondeaPesos(amount)
                               : Currency::fromRaw(amount.raw() / Currency::kScale * Currency::kScale);
    const qint64 raw = value.raw();
    // Negating in unsigned arithmetic keeps the most negative raw value from overflowing.
    const quint64 magnitude = raw < 0 ? quint64(0) - quint64(raw) : quint64(raw);
    const quint64 whole = magnitude / quint64(Currency::kScale);

    QString result;
    // The sign is taken after rounding, so -0.004 gives no «Menos».
    if (raw < 0) {
        result += QStringLiteral("Menos ");
    }
    result += whole == 0 ? QStringLiteral("Cero") : letraEntero(whole);
    if (!moneda.isEmpty()) {
        result += QLatin1Char(' ') + moneda;
    }
    if (conCentavos) {
        // The remainder is in ten-thousandths: 1234.56 leaves 5600, hence 56; 5 cents are padded
        // to "05".
        const qint64 cents = qint64(magnitude % quint64(Currency::kScale)) / 100;
        result += QLatin1Char(' ') + montoConCeros(Currency::fromInt(cents), 2, 0) + QStringLiteral("/100");
    }
    return result;
}

} // namespace cardo
