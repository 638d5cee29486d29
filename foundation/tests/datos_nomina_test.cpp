/*
 * Checks that variant arrays become typed shift, classification and salary records, and that
 * malformed arrays are refused. Each record comes from a single call that reads the values by
 * position, so these tests fix the order of the elements. A wrong array shape is expected to raise
 * VariantArrayError and a bad element ConversionError; a change that swaps the two breaks the
 * refusal test.
 */
#include "foundation/datos_nomina.h"
#include "foundation/error.h"

#include <gtest/gtest.h>

namespace cardo {

// A server reply of shift data, amounts as the texts that the JSON array decoder gives.
static OleVariant nominaTestJornada()
{
    // Nine elements, at indexes 0 to 8. Numbers appear as integers, as texts and as a double, so
    // one call covers the conversions from all three.
    return varArrayOf({"J01", 1, "2", 6, "8", "1.5", OleVariant(0.25), "F1", true});
}

TEST(DatosNomina, fillsTheShiftRecord)
{
    const DatosJornada j = cargaDatosClasifiNomina(nominaTestJornada());
    EXPECT_EQ(j.codigo, QStringLiteral("J01"));
    EXPECT_EQ(j.tipoTurno, 1);
    EXPECT_EQ(j.tipoJornada, 2);
    EXPECT_EQ(j.dias, 6);
    EXPECT_EQ(j.jornada, Currency::fromInt(8));
    // raw() counts ten-thousandths: the text "1.5" gives 15000 and the double 0.25 gives 2500.
    EXPECT_EQ(j.dobles.raw(), 15000);
    EXPECT_EQ(j.domingo.raw(), 2500);
    EXPECT_EQ(j.horarioFestivo, QStringLiteral("F1"));
    EXPECT_TRUE(j.tieneHorarioFestivo);
    // None of the nine elements feeds this member, so it must start at zero.
    EXPECT_TRUE(j.diasBase.isZero());
}

TEST(DatosNomina, fillsTheClassificationAndSalaryRecords)
{
    // Both bounds are inclusive: 0 to 16 makes 17 elements, 14 texts followed by salary, payroll
    // number and benefits table.
    OleVariant datos = OleVariant::createArray(0, 16);
    for (int i = 0; i < 14; ++i) {
        datos.setAt(i, QStringLiteral("T%1").arg(i));
    }
    datos.setAt(14, "123.4567");
    datos.setAt(15, "3");
    datos.setAt(16, "PRE");
    const DatosClasificacion c = cargaDatosClasificacion(datos);
    EXPECT_EQ(c.zonaGeografica, QStringLiteral("T0"));
    EXPECT_EQ(c.patron, QStringLiteral("T4"));
    EXPECT_EQ(c.nivel1, QStringLiteral("T5"));
    // The nine levels run from T5 to T13, right after patron at index 4.
    EXPECT_EQ(c.nivel9, QStringLiteral("T13"));
    EXPECT_EQ(c.salario.raw(), 1234567);
    EXPECT_EQ(c.nomina, 3);
    EXPECT_EQ(c.tablaPrestaciones, QStringLiteral("PRE"));

    const DatosSalario s =
        cargaDatosSalario(varArrayOf({"300.5", OleVariant(Currency::fromRaw(2000001)), 141}));
    EXPECT_EQ(s.integrado.raw(), 3005000);
    // A Currency element keeps its last decimal, 200.0001, which a passage through fewer digits
    // would lose.
    EXPECT_EQ(s.diario.raw(), 2000001);
    EXPECT_EQ(s.salarioMinimoLey, Currency::fromInt(141));
}

TEST(DatosNomina, refusesMalformedArrays)
{
    // Replaces one element of a fresh, well-formed sample, so the refusal can come only from that
    // element and not from the shape.
    const auto jornadaWith = [](int index, const OleVariant &value) {
        OleVariant datos = nominaTestJornada();
        datos.setAt(index, value);
        return datos;
    };
    // Has the right count of nine, but starts at 1 instead of 0.
    OleVariant fromOne = OleVariant::createArray(1, 9);
    const struct
    {
        const char *name;
        OleVariant datos;
        bool arrayError;
    } cases[] = {
        {"not an array", OleVariant(5), true},
        {"empty", OleVariant(), true},
        {"too short", varArrayOf({"J01", 1, 2, 6, "8", "1.5", "0.25", "F1"}), true},
        {"from 1", fromOne, true},
        {"two dimensions", OleVariant::createArray(0, 8, 0, 0), true},
        {"days beyond 16 bits", jornadaWith(3, 70000), false},
        {"negative days", jornadaWith(3, -1), false},
        {"shift kind beyond a byte", jornadaWith(1, 300), false},
        {"amount not a number", jornadaWith(4, "ocho"), false},
        {"null code", jornadaWith(0, OleVariant::null()), false},
        {"flag not a Boolean", jornadaWith(8, "quizá"), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.arrayError) {
            EXPECT_THROW(cargaDatosClasifiNomina(c.datos), VariantArrayError);
        } else {
            EXPECT_THROW(cargaDatosClasifiNomina(c.datos), ConversionError);
        }
    }
    // Sixteen elements, one short of the 17 that the record takes.
    EXPECT_THROW(cargaDatosClasificacion(OleVariant::createArray(0, 15)), VariantArrayError);
    EXPECT_THROW(cargaDatosSalario(varArrayOf({1, 2})), VariantArrayError);
    EXPECT_THROW(cargaDatosSalario(varArrayOf({1, 2, "x"})), ConversionError);
    // 1e20 is a number, but in ten-thousandths it does not fit 64 bits.
    EXPECT_THROW(cargaDatosSalario(varArrayOf({1e20, 2, 3})), ConversionError);
}

} // namespace cardo
