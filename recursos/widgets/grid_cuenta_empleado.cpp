/*
 * Shows one account field of many employees in an editable grid, the field being chosen at
 * construction from a small table that also gives the window its name, caption and help number.
 * The constructor keeps the resolved field and its column title; conectaDatos later uses the first
 * to pick the data set and both to bind the account column.
 */
#include "recursos/widgets/grid_cuenta_empleado.h"

#include "foundation/field.h"
#include "foundation/vela_client_data_set.h"
#include "recursos/cuentas_recursos.h"
#include "recursos/dm_recursos.h"

#include <cstring>

namespace cardo {

namespace {

struct CuentaEmpleadoForma
{
    const char *campo;
    const char *nombre;
    const char *caption;
    const char *titulo;
    int ayuda;
};

constexpr CuentaEmpleadoForma kCuentaEmpleadoFormas[] = {
    {"CB_BAN_ELE", "BancaElectronica", "Banca Electrónica", "Banca Electrónica", 414000},
    {"CB_CTA_VAL", "TarjetasDespensa", "Tarjetas de Despensa", "Cuenta Tarjeta Despensa", 11513},
    {"CB_CTA_GAS", "TarjetasGasolina", "Tarjetas de Gasolina", "Cuenta Tarjeta Gasolina", 412000},
};

// An unknown code falls back to the first entry, so the reference is valid for any non-null text:
// "CB_OTRO" matches nothing and gives the "CB_BAN_ELE" form.
const CuentaEmpleadoForma &cuentaEmpleadoForma(const char *campo)
{
    for (const CuentaEmpleadoForma &f : kCuentaEmpleadoFormas) {
        if (std::strcmp(f.campo, campo) == 0) {
            return f;
        }
    }
    return kCuentaEmpleadoFormas[0];
}

} // namespace

GridCuentaEmpleado::GridCuentaEmpleado(DmRecursos &dm, const char *campo, QWidget *parent)
    : GridCapturaRecursos(dm, cuentaEmpleadoForma(campo).nombre, cuentaEmpleadoForma(campo).caption,
                          cuentaEmpleadoForma(campo).ayuda, 0, parent)
    , m_campo(QString::fromLatin1(cuentaEmpleadoForma(campo).campo))
    , m_titulo(QString::fromUtf8(cuentaEmpleadoForma(campo).titulo))
{
    resize(620, 440);
}

void GridCuentaEmpleado::conectaDatos()
{
    lookupEmpleados();
    // Kept in a local, like titulo below, because constData() points into the array and must stay
    // valid until enlaza returns.
    const QByteArray campo = m_campo.toLatin1();
    VelaClientDataSet &ds = CuentasRecursos::grid(dm(), campo.constData());
    ds.refrescar();
    const QByteArray titulo = m_titulo.toUtf8();
    enlaza(
        ds,
        {{"CB_CODIGO", "Número"}, {"PRETTYNAME", "Nombre Completo"}, {campo.constData(), titulo.constData()}},
        {"PRETTYNAME"});
}

} // namespace cardo
