#pragma once

#include "recursos/widgets/grid_captura_recursos.h"

namespace cardo {

class VelaFecha;
class VelaKeyLookup;

// "Entregar Herramienta": several tools delivered to one employee on one date. OK gives every row
// the employee, the date, the held flag and the session user, whatever the rows held before; Enter
// on the first column of a row without a tool ends the capture at OK.
class GridEmpTools final : public GridCapturaRecursos
{
    Q_OBJECT
public:
    static constexpr int kAyuda = 11613;
    static constexpr int kDerecho = 288;

    explicit GridEmpTools(DmRecursos &dm, QWidget *parent = nullptr);
    VelaKeyLookup *empleado() const { return m_empleado; }
    VelaFecha *fecha() const { return m_fecha; }
    void buscar() override;

protected:
    void conectaDatos() override;
    void escribirCambios() override;
    void showEvent(QShowEvent *event) override;
    bool keyDown(int key, Qt::KeyboardModifiers modifiers) override;
    bool enMayusculas(const Field &campo) const override;

private:
    VelaKeyLookup *m_empleado;
    VelaFecha *m_fecha;
};

} // namespace cardo
