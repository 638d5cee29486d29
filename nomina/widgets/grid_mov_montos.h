#pragma once

#include "ui/forms/base_grid_edicion.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace cardo {

class DmNomina;

// "Montos" in a grid: every amount of the active employee at once. The combo "Si ya existen:"
// tells the server what to do with an amount already stored (report it, keep the stored one, add
// or replace); a reported one is resolved row by row through the repeated-amount dialog. The
// dialog stays open after a save. The chooser "&Empleado:" shows another employee's amounts (not
// one who left in an earlier payroll or of another payroll type), only while nothing is pending.
class GridMovMontos final : public BaseGridEdicion
{
    Q_OBJECT
public:
    explicit GridMovMontos(DmNomina &dm, QWidget *parent = nullptr);
    QComboBox *operacion() const { return m_operacion; }
    QLineEdit *empleado() const { return m_empleado; }
    // Shows another employee's amounts (what the chooser does on Enter).
    void eligeEmpleado(int numero);

    bool cierraAlGrabar() const override { return false; }

protected:
    void conectaDatos() override;
    void escribirCambios() override;
    void habilitaControles() override;

private:
    DmNomina &m_dm;
    QComboBox *m_operacion;
    QLineEdit *m_empleado;
    QLabel *m_nombre;
};

} // namespace cardo
