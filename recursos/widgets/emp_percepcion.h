#pragma once

#include "recursos/widgets/base_empleado.h"

class QLabel;

namespace cardo {

class VelaGrid;

// The weekly salary of a daily one, as the perceptions page shows it ("#,0.00").
QString salarioSemanalTexto(double salarioDiario);

// "Percepciones": the benefits table, zone, integration factor and the salary parts of the
// employee with the weekly salary, the classification and, under the salary ranges of the
// tabulator, the salary range; below, the employee's fixed perceptions. Changes go through the
// kardex choice with a salary change movement.
class EmpPercepcion final : public BaseEmpleado
{
    Q_OBJECT
public:
    static constexpr int kDerecho = 6;
    static constexpr int kAyuda = 10114;

    explicit EmpPercepcion(DmRecursos &dm, QWidget *parent = nullptr);
    static QString clase() { return QStringLiteral("EmpPercepcion"); }

    VelaGrid *grid() const { return m_grid; }
    VelaTextBox *salarioSemanal() const { return m_semanal; }
    QLabel *rangoLbl() const { return m_rangoLbl; }

protected:
    void conectaDatos() override;
    void refrescaDatos() override;
    void agregar() override;
    void borrar() override;
    void modificar() override;
    void calculaTextos(const Field *campo) override;
    void desconectaDatos() override;

private:
    void enlazaGrid();

    VelaGrid *m_grid;
    VelaTextBox *m_semanal;
    QLabel *m_semanalLbl;
    QLabel *m_rangoLbl;
    QWidget *m_rango;
};

} // namespace cardo
