#pragma once

#include "foundation/date_time.h"
#include "recursos/widgets/grid_captura_recursos.h"

#include <QModelIndex>

class QLabel;

namespace cardo {

class VelaFecha;
class VelaKeyLookup;

// "Regresar Herramientas": the return of the tools an employee holds. A click on "Regresó" toggles
// a tool; OK dates the returned ones with the date and reason chosen. Opened after a termination
// (its general value the termination date) every tool still held is returned as well, with
// "BAJA" at the termination date, whether the user presses OK or Cancel.
class GridRegresarTools final : public GridCapturaRecursos
{
    Q_OBJECT
public:
    static constexpr int kAyuda = 11615;
    static constexpr int kDerecho = 290;

    explicit GridRegresarTools(DmRecursos &dm, QWidget *parent = nullptr);
    VelaKeyLookup *empleado() const { return m_empleado; }
    VelaFecha *fecha() const { return m_fecha; }
    VelaKeyLookup *motivo() const { return m_motivo; }
    bool esDevolucionPorBaja() const { return !fechaBaja().isEmpty(); }
    DateTime fechaBaja() const;
    // What a click on the cell does: "Regresó" toggles the row's tool.
    void clickCelda(const QModelIndex &indice);

    bool hayCambios() const override;
    void agregar() override {}
    void borrar() override {}
    void reject() override;

protected:
    void conectaDatos() override;
    void escribirCambios() override;
    void cancelarCambios() override;
    void habilitaControles() override;
    void showEvent(QShowEvent *event) override;

private:
    void cambiaEmpleado();
    void aplicaDevolucion();
    void devuelveTodo();

    QLabel *m_empleadoLbl;
    VelaKeyLookup *m_empleado;
    VelaFecha *m_fecha;
    VelaKeyLookup *m_motivo;
    bool m_devolviendo = false;
};

} // namespace cardo
