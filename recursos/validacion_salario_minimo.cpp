/*
 * Decides whether a salary falls below the legal minimum and then throws or calls the caller's
 * warning, working only on values copied at construction.
 */
#include "recursos/validacion_salario_minimo.h"

#include "foundation/error.h"

namespace cardo {

namespace {

const QLatin1String kValidacionAdvierte("S");
const QLatin1String kValidacionRechaza("E");

} // namespace

ValidacionSalarioMinimo::ValidacionSalarioMinimo(Currency salarioMinimo, const QString &globalValidacion,
                                                 const DatosSalario &datos)
    : m_salarioMinimo(salarioMinimo)
    , m_salarioMinimoLey(datos.salarioMinimoLey)
    , m_globalValidacion(globalValidacion)
    , m_datosSalario(datos)
{}

QString ValidacionSalarioMinimo::mensaje()
{
    return QString::fromUtf8("El Salario Diario del empleado es menor al Salario Mínimo Oficial");
}

bool ValidacionSalarioMinimo::revisa(const QString &globalValidacion)
{
    // Padding is dropped but case counts: " E " refuses, while "e" checks nothing.
    const QString modo = globalValidacion.trimmed();
    return modo == kValidacionAdvierte || modo == kValidacionRechaza;
}

bool ValidacionSalarioMinimo::esMenorAlMinimo() const
{
    // The comparison is strict: against a minimum of 100.00, a salary of 99.99 fails and 100.00
    // passes.
    return revisa(m_globalValidacion) && !esSalarioCero() && m_salarioMinimo < m_salarioMinimoLey;
}

void ValidacionSalarioMinimo::validarSalarioMinimo(const Advertencia &advertencia) const
{
    if (!esMenorAlMinimo()) {
        return;
    }
    // Trimmed again because the member keeps the raw text; otherwise " E " would only warn.
    if (m_globalValidacion.trimmed() == kValidacionRechaza) {
        throw ValidationError(mensaje());
    }
    // Calling an empty std::function would throw std::bad_function_call.
    if (advertencia) {
        advertencia(QStringLiteral("Advertencia"), mensaje());
    }
}

} // namespace cardo
