#pragma once

#include "ui/forms/base_grid_lectura.h"

class QPushButton;

namespace cardo {

class DataSource;
class DmNomina;

// "Montos": the amounts of the active employee's payroll in the active period by concept, under
// the payroll's salary, totals and status. Add and modify open the single-amount dialog; the
// calculation button calculates the employee's payroll when it is not posted.
class NomMontos final : public BaseGridLectura
{
    Q_OBJECT
public:
    explicit NomMontos(DmNomina &dm, QWidget *parent = nullptr);
    static QString clase() { return QStringLiteral("NomMontos"); }
    QPushButton *calcular() const { return m_calcular; }
    QPushButton *modificarTodos() const { return m_todos; }

protected:
    void conectaDatos() override;
    void refrescaDatos() override;
    void agregar() override;
    void borrar() override;
    void modificar() override;
    bool noHayDatos() const override;
    bool puedeAgregar(QString &mensaje) const override;
    bool puedeBorrar(QString &mensaje) const override;
    bool puedeModificar(QString &mensaje) const override;

private:
    void calcula();
    void modificaTodos();

    DmNomina &m_dm;
    DataSource *m_encabezado;
    QPushButton *m_calcular;
    QPushButton *m_todos;
};

} // namespace cardo
