#pragma once

#include "ui/forms/base_grid_lectura.h"

class QLabel;

namespace cardo {

class DmRecursos;

// "Plan de Capacitación": every competence the active employee must have, from the position's
// profile and the individual ones, with the last evaluation of each, under the three compliance
// percentages. Add, modify and delete work on the employee's individual competencies: modify and
// delete only from an individual row, on that row's competence and level.
class HisPlanCapacita final : public BaseGridLectura
{
    Q_OBJECT
public:
    static constexpr int kDerecho = 679;

    explicit HisPlanCapacita(DmRecursos &dm, QWidget *parent = nullptr);
    static QString clase() { return QStringLiteral("HisPlanCapacita"); }

    QLabel *total() const { return m_total; }
    QLabel *puesto() const { return m_puesto; }
    QLabel *individual() const { return m_individual; }

protected:
    void conectaDatos() override;
    void refrescaDatos() override;
    void agregar() override;
    void borrar() override;
    void modificar() override;
    bool puedeBorrar(QString &mensaje) const override;
    bool puedeModificar(QString &mensaje) const override;

private:
    void enlaza();
    void calculaPorcentajes();
    bool esIndividual() const;

    DmRecursos &m_dm;
    QLabel *m_total;
    QLabel *m_puesto;
    QLabel *m_individual;
    bool m_sumatoria = false;
};

} // namespace cardo
