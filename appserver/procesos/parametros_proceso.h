#pragma once

#include "foundation/date_time.h"
#include "foundation/ole_variant.h"
#include "foundation/vela_params.h"

#include <QDate>

namespace cardo {

// A process's parameters as the request carries them (a variant array); empty when it carries
// none.
inline VelaParams parametrosProceso(const OleVariant &parametros)
{
    VelaParams p;
    if (parametros.isArray()) {
        p.setVarValues(parametros);
    }
    return p;
}

// A process's parameter by name: its value, null when the request lacks it.
inline OleVariant valorParametro(const VelaParams &p, const char *nombre)
{
    const int i = p.indexOf(QString::fromLatin1(nombre));
    return i >= 0 ? p.at(i).value : OleVariant();
}

// A date parameter as a calendar date: invalid when it is missing, null or empty.
inline QDate fechaParametro(const VelaParams &p, const char *nombre)
{
    const OleVariant v = valorParametro(p, nombre);
    if (v.isNull() || v.isEmpty()) {
        return {};
    }
    const DateTime fecha = v.toDateTime();
    return fecha.isEmpty() ? QDate() : fecha.toQDate();
}

} // namespace cardo
