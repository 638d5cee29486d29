#pragma once

#include "foundation/currency.h"
#include "foundation/datos_nomina.h"

#include <QString>

#include <functional>

namespace cardo {

// The check of a daily salary against the legal minimum, as the kardex row and the employee
// record run it before they are posted. The mode is the company's global text setting: "S" warns
// and lets the save go on, "E" refuses the post, any other mode checks nothing. A salary of 0 is
// never checked (the salary is still to be captured).
class ValidacionSalarioMinimo final
{
public:
    // The global text setting that holds the mode.
    static constexpr int kGlobalValidacion = 331;

    // The warning box with the OK button (caption, text).
    using Advertencia = std::function<void(const QString &caption, const QString &mensaje)>;

    // The legal minimum comes from the salary data of the employee.
    ValidacionSalarioMinimo(Currency salarioMinimo, const QString &globalValidacion,
                            const DatosSalario &datos);

    Currency salarioMinimo() const { return m_salarioMinimo; }
    Currency salarioMinimoLey() const { return m_salarioMinimoLey; }
    const QString &globalValidacion() const { return m_globalValidacion; }
    const DatosSalario &datosSalario() const { return m_datosSalario; }

    bool esSalarioCero() const { return m_salarioMinimo.isZero(); }
    // True when the mode asks for a check and the salary, not 0, is below the legal minimum.
    bool esMenorAlMinimo() const;
    // Mode "S": the warning through advertencia (none shown without it). Mode "E": raises a
    // ValidationError with the same text, which refuses the post. Other modes: nothing.
    void validarSalarioMinimo(const Advertencia &advertencia) const;

    static QString mensaje();
    // The mode checks salaries at all ("S" or "E").
    static bool revisa(const QString &globalValidacion);

private:
    Currency m_salarioMinimo;
    Currency m_salarioMinimoLey;
    QString m_globalValidacion;
    DatosSalario m_datosSalario;
};

} // namespace cardo
