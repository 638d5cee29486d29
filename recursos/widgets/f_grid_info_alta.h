#pragma once

#include "ui/core/vela_dlg_modal.h"

class QCheckBox;
class QLabel;

namespace cardo {

class DataSource;
class DmRecursos;
class VelaGrid;

// "Empleados Encontrados": the existing employees whose data match those of a hire
// (DmRecursos::cdsInfoEmp), each with its identifiers, whether it may be re-hired and its photo.
// " Continuar &Alta" (OK) lets the hire go on; it is hidden when the company forbids hiring over a
// match (global 168 "P"). A double click or Enter on the grid closes with Yes, which, like
// "   &Cancelar", stops the hire.
class FGridInfoAlta final : public VelaDlgModal
{
    Q_OBJECT
public:
    static constexpr int kAyuda = 10152;
    static constexpr int kGlobalValidaAlta = 168;

    explicit FGridInfoAlta(DmRecursos &dm, QWidget *parent = nullptr);
    ~FGridInfoAlta() override;

    VelaGrid *grid() const { return m_grid; }
    QLabel *foto() const { return m_foto; }
    // The number of the employee on the current row.
    int getEmpleadoSeleccionado() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void muestraFoto();

    DmRecursos &m_dm;
    DataSource *m_dataSource;
    VelaGrid *m_grid;
    QLabel *m_foto;
    QCheckBox *m_recontrata;
};

// Shows the found employees; true when the hire goes on.
bool abreFGridInfoAlta(DmRecursos &dm);

} // namespace cardo
