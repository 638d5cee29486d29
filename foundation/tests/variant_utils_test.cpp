/*
 * Checks the null variants and the reading of one described value out of a variant array.
 * elementoVariante returns the value and writes its type number to tipo; whatever is not a
 * complete description gives null and 6 instead of an error.
 */
#include "foundation/variant_utils.h"

#include <gtest/gtest.h>

namespace cardo {

TEST(VariantUtils, nullValues)
{
    EXPECT_TRUE(varNulo().isNull());
    EXPECT_TRUE(valorNulo().isNull());
}

TEST(VariantUtils, elementoVarianteReadsDescribedValues)
{
    const OleVariant twoDimensions = OleVariant::createArray(0, 3, 0, 0);
    // A full entry has four elements, with the value at index 2 and the type number at index 3.
    // The other entries each break that form in one way, except the one whose type is the text
    // "4", which is still read as a number.
    const OleVariant lista = varArrayOf({
        5,
        varArrayOf({"Nombre", "Desc", 123, 3}),
        varArrayOf({"Corto"}),
        varArrayOf({"a", "b", "c", "abc"}),
        twoDimensions,
        varArrayOf({"a", "b", OleVariant::null(), "4"}),
        varArrayOf({"a", "b", "valor"}),
    });
    const struct
    {
        const char *name;
        OleVariant list;
        int index;
        OleVariant result;
        int tipo;
    } cases[] = {
        {"plain element", lista, 0, OleVariant::null(), 6},
        {"described value", lista, 1, OleVariant(123), 3},
        {"short entry", lista, 2, OleVariant::null(), 6},
        {"type not a number", lista, 3, OleVariant::null(), 6},
        {"two-dimensional entry", lista, 4, OleVariant::null(), 6},
        {"null value, type as text", lista, 5, OleVariant::null(), 4},
        {"no type entry", lista, 6, OleVariant::null(), 6},
        {"index past the end", lista, 7, OleVariant::null(), 6},
        {"negative index", lista, -1, OleVariant::null(), 6},
        {"not an array", OleVariant(5), 0, OleVariant::null(), 6},
        {"empty", OleVariant(), 0, OleVariant::null(), 6},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Starts at a number no row expects, so a call that left tipo untouched would fail.
        int tipo = 99;
        const OleVariant result = elementoVariante(c.list, c.index, tipo);
        EXPECT_EQ(result, c.result);
        // The variant type is compared too, so a result of another kind cannot pass on equality
        // alone.
        EXPECT_EQ(result.varType(), c.result.varType());
        EXPECT_EQ(tipo, c.tipo);
    }
}

} // namespace cardo
