#pragma once

#include "ui/forms/base_grid_edicion.h"

class QComboBox;

namespace cardo {

class DmNomina;

// "Montos" in a grid: every amount of the active employee at once. The combo "Si ya existen:"
// tells the server what to do with an amount already stored (report it, keep the stored one, add
// or replace); a reported one is resolved row by row through the repeated-amount dialog. The
// dialog stays open after a save.
class GridMovMontos final : public BaseGridEdicion
{
    Q_OBJECT
public:
    explicit GridMovMontos(DmNomina &dm, QWidget *parent = nullptr);
    QComboBox *operacion() const { return m_operacion; }

protected:
    void conectaDatos() override;
    void escribirCambios() override;

private:
    DmNomina &m_dm;
    QComboBox *m_operacion;
};

} // namespace cardo
