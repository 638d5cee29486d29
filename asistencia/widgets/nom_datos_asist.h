#pragma once

#include "ui/forms/base_grid_lectura.h"

#include <functional>

class QPushButton;

namespace cardo {

class DataSource;
class DmAsistencia;
class DmNomina;

// "Pre-Nómina": the attendance totals of the active employee in the active period (days, hours,
// shift, authorization) over the period's days. "Calcular" recalculates this employee's
// pre-payroll through the process module; "Modificar" opens the period card adjustment grid
// after the card lock by payroll status. Nothing is added or deleted here, and a posted period
// refuses modify.
class NomDatosAsist final : public BaseGridLectura
{
    Q_OBJECT
public:
    static constexpr int kAyuda = 20212;
    // The session's status lock of the active period's cards (it shows its own refusal).
    using ValidaStatus = std::function<bool()>;
    NomDatosAsist(DmNomina &nomina, DmAsistencia &asistencia, ValidaStatus validaStatus,
                  QWidget *parent = nullptr);
    static QString clase() { return QStringLiteral("NomDatosAsist"); }
    QPushButton *botonCalcular() const { return m_calcular; }
    QPushButton *botonModificarAsis() const { return m_modificarAsis; }

    void calcular();
    void modificarAsistencia();

protected:
    void conectaDatos() override;
    void refrescaDatos() override;
    void modificar() override;
    bool puedeAgregar(QString &mensaje) const override;
    bool puedeBorrar(QString &mensaje) const override;
    bool puedeModificar(QString &mensaje) const override;
    bool noHayDatos() const override;

private:
    DmNomina &m_nomina;
    DmAsistencia &m_asistencia;
    ValidaStatus m_validaStatus;
    DataSource *m_totales;
    QPushButton *m_calcular;
    QPushButton *m_modificarAsis;
};

} // namespace cardo
