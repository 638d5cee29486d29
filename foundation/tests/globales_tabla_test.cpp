/*
 * Checks the catalogue of globals: how numbers map to positions, and which type and default each
 * number has. The expected types are written as lists of number ranges, turned into sets and
 * compared with the table from tablaGlobales entry by entry. Numbers outside the catalogue are
 * covered separately.
 */
#include "foundation/globales_tabla.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <set>

namespace cardo {

// The numbers of a list written as "41, 42, 169-174, ...".
static std::set<int> globalesTablaNumeros(const char *lista)
{
    std::set<int> numeros;
    for (const QString &parte : QString::fromLatin1(lista).split(QLatin1Char(','))) {
        // A single number splits into one part, so first and last are the same and the loop below
        // inserts just that number.
        const QStringList extremos = parte.trimmed().split(QLatin1Char('-'));
        const int desde = extremos.first().toInt();
        const int hasta = extremos.last().toInt();
        for (int n = desde; n <= hasta; ++n) {
            numeros.insert(n);
        }
    }
    return numeros;
}

// Numbers 1 to 345 are their own positions. The second block starts at 2001 and lies 1655 higher,
// so 2001 is at 346 and 2081 at 426, the last. Position 0 means that the number is not in the
// catalogue, and numeroGlobal likewise gives 0 for a position outside the table.
TEST(GlobalesTabla, numbersAndPositionsMapBothWays)
{
    const struct
    {
        int numero;
        int posicion;
    } cases[] = {
        {1, 1}, {345, 345}, {2001, 346}, {2002, 347}, {2081, 426},
        {0, 0}, {-1, 0},    {346, 0},    {2000, 0},   {2082, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.numero);
        EXPECT_EQ(posicionGlobal(c.numero), c.posicion);
        EXPECT_EQ(esNumeroGlobal(c.numero), c.posicion != 0);
        if (c.posicion != 0) {
            EXPECT_EQ(numeroGlobal(c.posicion), c.numero);
        }
    }
    EXPECT_EQ(numeroGlobal(0), 0);
    EXPECT_EQ(numeroGlobal(427), 0);
    EXPECT_EQ(numeroGlobal(-3), 0);
}

// 309 is the security of the report mail's connection (a number, the mail settings' choice).
TEST(GlobalesTabla, everyNumberHasItsTypeAndTheEmptyDefault)
{
    const std::set<int> booleanos = globalesTablaNumeros(
        "41, 42, 54, 55, 69, 74, 75, 79, 89, 92, 116, 119, 121, 122, 128, 129, 146, 147, 150, 160, 167, "
        "169-174, 177, 178, 180, 187-190, 193, 201, 203, 207, 212, 214, 225, 227, 229, 240-244, 246, "
        "263-266, 275, 288-291, 296, 298-300, 304, 305, 307, 314, 325, 328, 329, 332, 337-339, 342, 344, "
        "2053, 2081");
    const std::set<int> reales =
        globalesTablaNumeros("39, 43, 47-49, 56-60, 70, 84, 85, 93, 194, 2015, 2031, 2037, 2074");
    const std::set<int> enteros = globalesTablaNumeros(
        "40, 45, 46, 50-53, 62, 71-73, 76-78, 120, 125, 127, 131, 132, 151, 159, 161-166, 181, 183, 192, "
        "195-197, 202, 204-206, 210, 213, 215, 216, 222, 226, 228, 232, 292, 294, 297, 303, 308, 309, 310, "
        "312, "
        "315, 326, 327, 333-336, 340, 343, 2004, 2005, 2007, 2017-2019, 2025, 2026, 2030, 2047, 2052, "
        "2060, 2062, 2080");
    const std::set<int> fechas = globalesTablaNumeros("68, 130, 182, 185, 186");
    // The sizes guard the lists themselves: a number dropped or typed twice would otherwise only
    // appear as a puzzling type mismatch further down.
    EXPECT_EQ(booleanos.size(), 77u);
    EXPECT_EQ(reales.size(), 19u);
    EXPECT_EQ(enteros.size(), 76u);
    EXPECT_EQ(fechas.size(), 5u);

    const auto tabla = tablaGlobales();
    // Asserted because the loop indexes the table up to this count, and a shorter table would be
    // read past its end.
    ASSERT_EQ(int(tabla.size()), Globales::kNumGlobales);
    int cuentas[5] = {};
    for (int p = 1; p <= Globales::kNumGlobales; ++p) {
        // Positions start at 1 and the table at 0.
        const GlobalDefinicion &definicion = tabla[p - 1];
        const int n = definicion.numero;
        SCOPED_TRACE(n);
        EXPECT_EQ(n, p <= 345 ? p : p + 1655);
        EXPECT_EQ(posicionGlobal(n), p);
        // A number found in none of the four lists is expected to be a text, so a new global of
        // another type must be added to its list.
        const TipoGlobal esperado = booleanos.count(n) ? TipoGlobal::tgBooleano
                                    : reales.count(n)  ? TipoGlobal::tgFloat
                                    : enteros.count(n) ? TipoGlobal::tgNumero
                                    : fechas.count(n)  ? TipoGlobal::tgFecha
                                                       : TipoGlobal::tgTexto;
        EXPECT_EQ(definicion.tipo, esperado);
        EXPECT_EQ(getTipoGlobal(n), esperado);
        EXPECT_EQ(defectoGlobal(n), QString());
        // The type is used as an index, so its values have to stay within 0 to 4 for this array.
        ++cuentas[int(definicion.tipo)];
    }
    // The 426 entries less the 177 listed ones (77 + 19 + 76 + 5) leave 249 texts.
    EXPECT_EQ(cuentas[int(TipoGlobal::tgTexto)], 249);
    EXPECT_EQ(cuentas[int(TipoGlobal::tgBooleano)] + cuentas[int(TipoGlobal::tgFloat)] +
                  cuentas[int(TipoGlobal::tgNumero)] + cuentas[int(TipoGlobal::tgFecha)],
              77 + 19 + 76 + 5);
}

TEST(GlobalesTabla, numbersOutsideTheCatalogueAreTexts)
{
    // The values sit just outside both blocks, where a wrong limit would show: 346 and 2000 around
    // the gap, 0 and 2082 at the ends.
    for (const int n : {0, 346, 2000, 2082, -7}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(getTipoGlobal(n), TipoGlobal::tgTexto);
        EXPECT_EQ(defectoGlobal(n), QString());
    }
}

} // namespace cardo
