#pragma once

#include "ui/core/vela_dlg_modal.h"
#include "ui/forms/base_grid_edicion.h"

#include <optional>

class QRadioButton;

namespace cardo {

class DmNomina;

// "Pago de Recibos": whether the receipts about to be typed are recorded as paid or as not paid.
class PagoRecibos final : public VelaDlgModal
{
    Q_OBJECT
public:
    explicit PagoRecibos(DmNomina &dm, QWidget *parent = nullptr);
    // The choice, proposing "Pagados" or "No Pagados"; nullopt when cancelled.
    std::optional<bool> pregunta(bool pagados);

private:
    DmNomina &m_dm;
    QLabel *m_periodo;
    QRadioButton *m_pagados;
    QRadioButton *m_noPagados;
};

// "Registro de Recibos Pagados": the receipts of the active period typed by employee number, with
// the date paid when recording payments ("Pagado" read-only otherwise); the grid starts empty.
class GridPagoRecibos final : public BaseGridEdicion
{
    Q_OBJECT
public:
    explicit GridPagoRecibos(DmNomina &dm, QWidget *parent = nullptr);

protected:
    void conectaDatos() override;

private:
    DmNomina &m_dm;
};

} // namespace cardo
