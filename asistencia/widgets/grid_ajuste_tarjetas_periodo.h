#pragma once

#include "ui/forms/base_grid_edicion.h"

class QToolButton;

namespace cardo {

class DmAsistencia;

// "Ajustes de Tarjetas de Período": the active employee's cards of the active period in one grid:
// the four punches with their motives, the schedule and day status, and the authorized hours of
// the eight kinds with their motives. Rows are neither added nor deleted; "Agregar entrada
// puntual" and "Agregar salida puntual" write the schedule's punctual time into the first free
// punch column. Cancel does not close the dialog by itself.
class GridAjusteTarjetasPeriodo final : public BaseGridEdicion
{
    Q_OBJECT
public:
    static constexpr int kAyuda = 367000;
    static constexpr const char *kTitulo = "Tarjetas del Período de Asistencia";
    explicit GridAjusteTarjetasPeriodo(DmAsistencia &dm, QWidget *parent = nullptr);
    QToolButton *entradaPuntual() const { return m_entrada; }
    QToolButton *salidaPuntual() const { return m_salida; }
    // The punctual entry (0) or exit (1) of the current row's schedule, as the buttons add it.
    void agregaPuntual(int tipo);

    bool puedeAgregar() const override { return false; }
    bool puedeBorrar() const override { return false; }
    bool cierraAlCancelar() const override { return false; }

protected:
    void conectaDatos() override;
    void escribirCambios() override;

private:
    DmAsistencia &m_dm;
    QToolButton *m_entrada;
    QToolButton *m_salida;
};

} // namespace cardo
