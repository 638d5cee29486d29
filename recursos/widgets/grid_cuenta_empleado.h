#pragma once

#include "recursos/widgets/grid_captura_recursos.h"

namespace cardo {

// The account grids: the e-banking account ("Banca Electrónica"), the grocery-voucher card
// ("Tarjetas de Despensa") and the fuel card ("Tarjetas de Gasolina") of many employees at once.
// Each row is an employee by number with his name and the account; the module sends only the rows
// whose account changed.
class GridCuentaEmpleado final : public GridCapturaRecursos
{
    Q_OBJECT
public:
    // The account field: "CB_BAN_ELE", "CB_CTA_VAL" or "CB_CTA_GAS".
    GridCuentaEmpleado(DmRecursos &dm, const char *campo, QWidget *parent = nullptr);
    const QString &campo() const { return m_campo; }

protected:
    void conectaDatos() override;

private:
    QString m_campo;
    QString m_titulo;
};

} // namespace cardo
