#pragma once

#include "recursos/widgets/grid_captura_recursos.h"

#include <QModelIndex>

class QToolButton;

namespace cardo {

class VelaKeyCombo;

// "Registro de Incapacidades": disabilities of many employees in one save. Dates and the two lists
// are typed in editors floating over their cells, the payroll period through the period search
// (its button floats over "Nómina Pago"); the type "LIC" (a leave) forces the motive "Ninguno".
class GridIncapaci final : public GridCapturaRecursos
{
    Q_OBJECT
public:
    static constexpr int kAyuda = 11514;
    static constexpr int kDerecho = 0;

    explicit GridIncapaci(DmRecursos &dm, QWidget *parent = nullptr);
    QToolButton *botonPeriodo() const { return m_periodo; }
    VelaKeyCombo *motivo() const { return m_motivo; }
    void buscar() override;
    // The period search for the current row.
    void buscaPeriodo();

protected:
    void conectaDatos() override;
    bool enMayusculas(const Field &campo) const override;

private:
    void salioDeColumna(const QModelIndex &anterior);
    void ajustaMotivoPermisoLIC();
    void cargaPeriodos();

    VelaKeyCombo *m_motivo = nullptr;
    QToolButton *m_periodo;
};

} // namespace cardo
