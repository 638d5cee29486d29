#pragma once

#include "ui/forms/base_calendario_ritmo.h"

#include <QHash>

namespace cardo {

class DmAsistencia;

// "Calendario de Empleado": the active employee's days as the attendance server reports them,
// one server call for each month shown.
class CalendarioEmpleado : public BaseCalendarioRitmo
{
    Q_OBJECT
public:
    static constexpr int kAyuda = 141000;
    explicit CalendarioEmpleado(DmAsistencia &dm, QWidget *parent = nullptr);
    // The months read from the server so far.
    int mesesLeidos() const { return m_mesesLeidos; }

protected:
    void llenaCalendario() override;
    DiaCalendario asignaDia(DateTime fecha) override;
    DmAsistencia &dm() const { return m_dm; }

private:
    DmAsistencia &m_dm;
    int m_mesesLeidos = 0;
    // The month read, by its days (DateTime::days), each as its first row gives it.
    QHash<double, DiaCalendario> m_dias;
};

// "Calendario de Vacaciones": the same days with a planned vacation laid over them: from the
// start date, the working days up to the return date that the server gives for the days to
// enjoy show as "Vacación".
class CalendarioVacacion final : public CalendarioEmpleado
{
    Q_OBJECT
public:
    CalendarioVacacion(DmAsistencia &dm, DateTime inicio, double diasGozar, QWidget *parent = nullptr);
    DateTime fechaFinVaca() const { return m_fin; }

protected:
    DiaCalendario asignaDia(DateTime fecha) override;

private:
    DateTime m_inicio;
    DateTime m_fin;
};

} // namespace cardo
