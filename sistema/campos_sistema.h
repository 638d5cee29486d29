#pragma once

#include "foundation/client_data_set.h"
#include "foundation/field.h"

namespace cardo {

// A field of a row of the system module's data sets by its name: its text or integer (empty or 0
// when the data set is closed, lacks the field or the value is null), and a value set when the
// field exists.
inline QString sisTexto(const ClientDataSet &ds, const char *campo)
{
    const Field *f = ds.isActive() ? ds.findField(QLatin1String(campo)) : nullptr;
    return f == nullptr || f->isNull() ? QString() : f->asString();
}

inline int sisEntero(const ClientDataSet &ds, const char *campo)
{
    const Field *f = ds.isActive() ? ds.findField(QLatin1String(campo)) : nullptr;
    return f == nullptr || f->isNull() ? 0 : f->asInteger();
}

inline bool sisMarcado(const ClientDataSet &ds, const char *campo)
{
    return sisTexto(ds, campo) == QLatin1String("S");
}

inline void sisAsigna(ClientDataSet &ds, const char *campo, const OleVariant &valor)
{
    if (Field *f = ds.findField(QLatin1String(campo))) {
        f->setValue(valor);
    }
}

} // namespace cardo
