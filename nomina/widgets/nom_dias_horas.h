#pragma once

#include "ui/forms/base_grid_lectura.h"

namespace cardo {

class DataSource;
class DmNomina;

// "Días / Horas": the day and hour exceptions of the active employee in the active period, under
// the employee's payroll header. Adding and modifying open the edit dialog; each is refused for a
// posted period, an employee whose own payroll is posted, a terminated employee or one of another
// payroll type.
class NomDiasHoras final : public BaseGridLectura
{
    Q_OBJECT
public:
    explicit NomDiasHoras(DmNomina &dm, QWidget *parent = nullptr);
    static QString clase() { return QStringLiteral("NomDiasHoras"); }

protected:
    void conectaDatos() override;
    void refrescaDatos() override;
    void agregar() override;
    void borrar() override;
    void modificar() override;
    bool puedeAgregar(QString &mensaje) const override;
    bool puedeBorrar(QString &mensaje) const override;
    bool puedeModificar(QString &mensaje) const override;

private:
    bool puedeCapturar(const QString &operacion, bool empleado, QString &mensaje) const;

    DmNomina &m_dm;
    DataSource *m_encabezado;
};

// The checks of the employee capture screens: the period posted, the employee's payroll posted
// and, when empleado is set, the terminated-employee and payroll-type rules on the session's
// employee record. False with the first refusal's message.
bool nominaPuedeCapturar(DmNomina &dm, const QString &operacion, bool empleado, QString &mensaje);

} // namespace cardo
