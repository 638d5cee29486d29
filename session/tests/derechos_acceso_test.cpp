/*
 * Exercises DerechosAcceso, a table of 16-bit right masks with indices 1 to 800. The tests fill it
 * entry by entry with fijaDerecho, or whole with asignaAccesos from an array built here, and read
 * it back through the bit queries. Reads outside the table answer no right and writes there change
 * nothing, so a wrong index never grants access. A whole reply is taken completely or refused with
 * the old table kept.
 */
#include "session/derechos_acceso.h"

#include "foundation/error.h"

#include <gtest/gtest.h>

namespace cardo {

// A rights reply as the server sends it: bounds 1 to 800 of 16-bit integers, every entry 0 but
// the given ones.
static OleVariant derechosRespuesta(std::initializer_list<std::pair<int, int>> entradas, int low = 1,
                                    int high = 800)
{
    OleVariant arreglo = OleVariant::createArray(low, high);
    // Both bounds are inclusive, so 1 to 800 gives 800 elements. Each gets an explicit 16-bit
    // zero, because asignaAccesos refuses a Null element.
    for (int i = low; i <= high; ++i) {
        arreglo.setAt(i, OleVariant::fromSmallint(0));
    }
    for (const auto &[indice, valor] : entradas) {
        // The index counts in the array's own bounds, so an entry for index 0 needs low to be 0.
        arreglo.setAt(indice, OleVariant::fromSmallint(qint16(valor)));
    }
    return arreglo;
}

TEST(DerechosAcceso, checksEveryCommonBitOfAMaskAndFailClosedOutsideTheTable)
{
    DerechosAcceso derechos;
    derechos.fijaDerecho(1, 1);       // consult only
    derechos.fijaDerecho(10, 16);     // print only
    derechos.fijaDerecho(20, 1 | 8);  // consult and modify
    derechos.fijaDerecho(30, 32767);  // every right
    derechos.fijaDerecho(40, 0);      // none
    // As a 16-bit pattern this is 0x8000. No common right is set, yet the mask is not zero, so
    // tieneAlgunDerecho still answers true.
    derechos.fijaDerecho(50, -32768); // only bit 15
    derechos.fijaDerecho(60, -32767); // bit 15 and consult
    derechos.fijaDerecho(800, 2 | 4); // the last index: add and delete
    derechos.fijaDerecho(398, 64);    // a right of its own, no common bit

    // The columns follow the bits 1, 2, 4, 8 and 16. Index 20 holds 1 | 8 = 9, so only consulta
    // and modificacion are true. Index 2 is never written and stands for an untouched entry.
    const struct
    {
        int indice;
        bool consulta, alta, baja, modificacion, impresion, alguno;
    } cases[] = {
        {1, true, false, false, false, false, true},
        {10, false, false, false, false, true, true},
        {20, true, false, false, true, false, true},
        {30, true, true, true, true, true, true},
        {40, false, false, false, false, false, false},
        {50, false, false, false, false, false, true},
        {60, true, false, false, false, false, true},
        {800, false, true, true, false, false, true},
        {398, false, false, false, false, false, true},
        {2, false, false, false, false, false, false},
        // Outside the table: no right at all.
        {0, false, false, false, false, false, false},
        {-1, false, false, false, false, false, false},
        {801, false, false, false, false, false, false},
        {100000, false, false, false, false, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.indice);
        EXPECT_EQ(derechos.tieneDerechoConsulta(c.indice), c.consulta);
        EXPECT_EQ(derechos.tieneDerecho(c.indice, kBitConsulta), c.consulta);
        EXPECT_EQ(derechos.tieneDerecho(c.indice, kBitAlta), c.alta);
        EXPECT_EQ(derechos.tieneDerecho(c.indice, kBitBaja), c.baja);
        EXPECT_EQ(derechos.tieneDerecho(c.indice, kBitModificacion), c.modificacion);
        EXPECT_EQ(derechos.tieneDerecho(c.indice, kBitImpresion), c.impresion);
        EXPECT_EQ(derechos.tieneAlgunDerecho(c.indice), c.alguno);
    }
    EXPECT_TRUE(derechos.tieneDerecho(398, 64));
    // The bit is passed as the positive int 32768 while the entry is stored as -32768. The two
    // match only when compared as bits, not as numbers.
    EXPECT_TRUE(derechos.tieneDerecho(50, 0x8000));
    EXPECT_EQ(derechos.derecho(50), -32768);
}

TEST(DerechosAcceso, startsEmptyAndGivesEveryRightOnlyWhenToldTo)
{
    DerechosAcceso derechos;
    for (const int indice : {1, 130, 400, 800}) {
        EXPECT_FALSE(derechos.tieneAlgunDerecho(indice)) << indice;
    }
    derechos.todosLosDerechos();
    for (const int indice : {1, 130, 400, 800}) {
        SCOPED_TRACE(indice);
        for (const int bit : {1, 2, 4, 8, 16, 64, 16384}) {
            EXPECT_TRUE(derechos.tieneDerecho(indice, bit)) << bit;
        }
        // Bit 15 stays out: every right means 32767, the fifteen lower bits.
        EXPECT_FALSE(derechos.tieneDerecho(indice, 0x8000));
    }
    EXPECT_FALSE(derechos.tieneDerecho(0, 1));
    EXPECT_FALSE(derechos.tieneDerecho(801, 1));
    derechos.limpia();
    EXPECT_FALSE(derechos.tieneAlgunDerecho(130));
}

TEST(DerechosAcceso, writersIgnoreIndicesOutsideTheTableAndUniteMasks)
{
    DerechosAcceso derechos;
    derechos.fijaDerecho(0, 32767);
    derechos.fijaDerecho(-5, 32767);
    derechos.fijaDerecho(801, 32767);
    // The whole table is scanned, so a stray write that lands on some other valid index is noticed
    // too.
    for (int i = DerechosAcceso::kPrimerIndice; i <= DerechosAcceso::kUltimoIndice; ++i) {
        ASSERT_EQ(derechos.derecho(i), 0) << i;
    }
    EXPECT_EQ(derechos.derecho(0), 0);
    EXPECT_EQ(derechos.derecho(801), 0);

    derechos.fijaDerecho(56, 1 | 16);
    derechos.fijaDerecho(74, 2 | 8);
    // Both entries receive the union: 17 (1 | 16) and 10 (2 | 8) become 27 in each.
    derechos.uneDerechos(56, 74);
    EXPECT_EQ(derechos.derecho(56), 1 | 2 | 8 | 16);
    EXPECT_EQ(derechos.derecho(74), 1 | 2 | 8 | 16);
    // With one index outside the table the valid entry keeps its 27.
    derechos.uneDerechos(74, 801);
    EXPECT_EQ(derechos.derecho(74), 1 | 2 | 8 | 16);

    // Values are cut to 16 bits.
    derechos.fijaDerecho(5, 0x10001);
    // 0x10001 is 65537; its low 16 bits are 1.
    EXPECT_EQ(derechos.derecho(5), 1);
    EXPECT_TRUE(DerechosAcceso::revisaBitDerecho(0x18, 8));
    EXPECT_FALSE(DerechosAcceso::revisaBitDerecho(0x18, 4));
}

TEST(DerechosAcceso, takesAWholeRightsReplyAndNullAsNoRight)
{
    DerechosAcceso derechos;
    // 31 is 1 + 2 + 4 + 8 + 16, all five common rights.
    derechos.asignaAccesos(derechosRespuesta({{1, 31}, {605, 1}, {800, 16}}));
    EXPECT_TRUE(derechos.tieneDerecho(1, 8));
    EXPECT_TRUE(derechos.tieneDerechoConsulta(605));
    EXPECT_TRUE(derechos.tieneDerecho(800, 16));
    EXPECT_FALSE(derechos.tieneAlgunDerecho(2));

    // A longer array holds the table; its further elements are not read.
    derechos.asignaAccesos(derechosRespuesta({{1, 2}, {0, 1}}, 0, 900));
    // Elements are matched by index, not by position: the 1 at element 0 must not end up in entry
    // 1.
    EXPECT_EQ(derechos.derecho(1), 2);
    // The second reply replaces the first one, so the right 605 had before is gone.
    EXPECT_FALSE(derechos.tieneAlgunDerecho(605));

    // Null is an accepted reply that clears the table, unlike the unassigned OleVariant() below,
    // which raises.
    derechos.asignaAccesos(OleVariant::null());
    EXPECT_FALSE(derechos.tieneAlgunDerecho(1));
}

TEST(DerechosAcceso, aMalformedReplyRaisesAndLeavesTheTableAsItWas)
{
    OleVariant conTexto = derechosRespuesta({});
    // The text would convert to the number 31, but only the element's type counts here.
    conTexto.setAt(400, OleVariant(QStringLiteral("31")));
    OleVariant conBooleano = derechosRespuesta({});
    conBooleano.setAt(3, OleVariant(true));
    OleVariant conNulo = derechosRespuesta({});
    // The bad element is the last one, so a copy made while checking would already have changed
    // the 799 entries before it.
    conNulo.setAt(800, OleVariant::null());
    OleVariant conArreglo = derechosRespuesta({});
    conArreglo.setAt(7, varArrayOf({OleVariant(1)}));

    // The short and the late arrays carry a 31 at a valid index, so a partial copy would show in
    // entry 1 or 800.
    const struct
    {
        const char *caso;
        OleVariant respuesta;
    } cases[] = {
        {"short", derechosRespuesta({{1, 31}}, 1, 799)},
        {"starts late", derechosRespuesta({{800, 31}}, 2, 800)},
        {"empty array", OleVariant::createArray(1, 0)},
        {"not an array", OleVariant(31)},
        {"empty", OleVariant()},
        {"text", OleVariant(QStringLiteral("todos"))},
        {"two dimensions", OleVariant::createArray(1, 800, 0, 0)},
        {"a text element", conTexto},
        {"a Boolean element", conBooleano},
        {"a Null element", conNulo},
        {"an array element", conArreglo},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caso);
        DerechosAcceso derechos;
        // Entries 1 and 3 start with masks that no reply below holds at those indices, which makes
        // any overwrite visible.
        derechos.fijaDerecho(1, 1);
        derechos.fijaDerecho(3, 4);
        try {
            derechos.asignaAccesos(c.respuesta);
            ADD_FAILURE() << "accepted";
        } catch (const Error &error) {
            EXPECT_TRUE(error.message().startsWith(
                QString::fromUtf8("Los derechos de acceso que envió el servidor no son válidos")))
                << error.message().toStdString();
        }
        EXPECT_EQ(derechos.derecho(1), 1);
        EXPECT_EQ(derechos.derecho(3), 4);
        EXPECT_EQ(derechos.derecho(400), 0);
        EXPECT_EQ(derechos.derecho(800), 0);
    }
}

} // namespace cardo
