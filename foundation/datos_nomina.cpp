/*
 * Unpacks variant arrays into the payroll structures for the working day, the classification and
 * the salary. Each loader first has nominaCheckArray confirm the shape, then reads entries by
 * fixed position, so the order of the entries is a contract with whoever fills the array. A wrong
 * shape or a byte value out of range raises, and the caller then gets no partly filled structure.
 */
#include "foundation/datos_nomina.h"

#include "foundation/error.h"

namespace cardo {

namespace {

// The array must hold the entries 0 to count - 1.
void nominaCheckArray(const OleVariant &datos, int count, const QString &what)
{
    // A longer array passes, and so does a lower bound below 0, because the entries that get read
    // still exist.
    if (!datos.isArray() || datos.dimCount() != 1 || datos.lowBound() > 0 || datos.highBound() < count - 1) {
        throw VariantArrayError(
            QStringLiteral("Los datos de %1 no tienen la forma esperada: se esperaban %2 valores")
                .arg(what)
                .arg(count));
    }
}

int nominaByteEntry(const OleVariant &datos, int index)
{
    const OleVariant value = datos.at(index);
    const int result = value.toInt();
    // Checked on the full int, so 256 raises an error instead of wrapping to 0 in a byte.
    if (result < 0 || result > 255) {
        throw ConversionError(
            QStringLiteral("Valor fuera de rango en la entrada %1: %2").arg(index).arg(result));
    }
    return result;
}

} // namespace

DatosJornada cargaDatosClasifiNomina(const OleVariant &datos)
{
    nominaCheckArray(datos, 9, QStringLiteral("la jornada"));
    DatosJornada result;
    result.codigo = datos.at(0).toString();
    result.tipoTurno = nominaByteEntry(datos, 1);
    result.tipoJornada = nominaByteEntry(datos, 2);
    // The conversion to a 16-bit word comes first, so the cast to quint16 has nothing to cut off.
    result.dias = quint16(datos.at(3).asType(varWord).toInt());
    result.jornada = datos.at(4).toCurrency();
    result.dobles = datos.at(5).toCurrency();
    result.domingo = datos.at(6).toCurrency();
    result.horarioFestivo = datos.at(7).toString();
    result.tieneHorarioFestivo = datos.at(8).toBool();
    return result;
}

DatosClasificacion cargaDatosClasificacion(const OleVariant &datos)
{
    nominaCheckArray(datos, 17, QString::fromUtf8("la clasificación"));
    DatosClasificacion result;
    // The order of these pointers is the order of entries 0 to 13. Moving one, or adding a field
    // in the middle, would shift texts into the wrong members without any error, and the fixed
    // positions 14 to 16 and the count of 17 would have to change with it.
    QString *const texts[] = {&result.zonaGeografica, &result.puesto, &result.clasificacion, &result.turno,
                              &result.patron,         &result.nivel1, &result.nivel2,        &result.nivel3,
                              &result.nivel4,         &result.nivel5, &result.nivel6,        &result.nivel7,
                              &result.nivel8,         &result.nivel9};
    int index = 0;
    for (QString *text : texts) {
        *text = datos.at(index++).toString();
    }
    result.salario = datos.at(14).toCurrency();
    result.nomina = datos.at(15).toInt();
    result.tablaPrestaciones = datos.at(16).toString();
    return result;
}

DatosSalario cargaDatosSalario(const OleVariant &datos)
{
    nominaCheckArray(datos, 3, QStringLiteral("el salario"));
    DatosSalario result;
    result.integrado = datos.at(0).toCurrency();
    result.diario = datos.at(1).toCurrency();
    result.salarioMinimoLey = datos.at(2).toCurrency();
    return result;
}

} // namespace cardo
