#include "recursos/validacion_salario_minimo.h"

#include "foundation/error.h"

#include <gtest/gtest.h>

namespace cardo {

// Each mode over salaries below, at and above the legal minimum of 278.80, and the salary still
// to be captured: "S" warns and lets the save go on, "E" refuses, anything else checks nothing.
TEST(ValidacionSalarioMinimo, modosDeLaValidacion)
{
    enum class Resultado { nada, advierte, rechaza };
    const struct
    {
        const char *modo;
        double salario;
        Resultado resultado;
    } casos[] = {
        {"S", 250.00, Resultado::advierte}, {"S", 278.79, Resultado::advierte},
        {"S", 278.80, Resultado::nada},     {"S", 300.00, Resultado::nada},
        {"S", 0.00, Resultado::nada},       {"E", 250.00, Resultado::rechaza},
        {"E", 278.80, Resultado::nada},     {"E", 0.00, Resultado::nada},
        {"N", 250.00, Resultado::nada},     {"", 250.00, Resultado::nada},
        {"s", 250.00, Resultado::nada},
    };
    DatosSalario datos;
    datos.salarioMinimoLey = Currency::fromDouble(278.80);
    datos.diario = Currency::fromDouble(400.00);
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.modo) + " " + std::to_string(c.salario));
        const ValidacionSalarioMinimo v(Currency::fromDouble(c.salario), QString::fromLatin1(c.modo), datos);
        EXPECT_EQ(v.salarioMinimoLey(), datos.salarioMinimoLey);
        EXPECT_EQ(v.esSalarioCero(), c.salario == 0.0);
        std::vector<QString> avisos;
        const auto advertencia = [&avisos](const QString &caption, const QString &mensaje) {
            avisos.push_back(caption + QStringLiteral("|") + mensaje);
        };
        if (c.resultado == Resultado::rechaza) {
            try {
                v.validarSalarioMinimo(advertencia);
                ADD_FAILURE() << "no refusal";
            } catch (const ValidationError &e) {
                EXPECT_EQ(e.message(), QString::fromUtf8("El Salario Diario del empleado es menor al Salario "
                                                         "Mínimo Oficial"));
            }
            EXPECT_TRUE(avisos.empty());
            continue;
        }
        v.validarSalarioMinimo(advertencia);
        if (c.resultado == Resultado::advierte) {
            ASSERT_EQ(avisos.size(), 1U);
            EXPECT_EQ(avisos[0], QString::fromUtf8("Advertencia|El Salario Diario del empleado es menor al "
                                                   "Salario Mínimo Oficial"));
        } else {
            EXPECT_TRUE(avisos.empty());
        }
    }
}

} // namespace cardo
