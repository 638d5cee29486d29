#pragma once

#include "foundation/vela_params.h"
#include "ui/forms/base_consulta.h"

#include <QString>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace cardo {

class DmRecursos;
class VelaFecha;
class VelaGrid;
class VelaKeyLookup;

// The vacation plan ("Plan de Vacaciones"): the requests of every employee that the filters
// select (employee, condition, status, leave dates), with their authorisation. "Autorizar",
// "Rechazar" and "Cancelar" set the status of the current request, or of every visible one with
// "Todos" after a confirmation; processed requests are never changed. The status buttons need bit
// 32 of the plan's right. A final date before the initial one is refused before anything is read.
class PlanVacacion final : public BaseConsulta
{
    Q_OBJECT
public:
    static constexpr int kDerecho = 508;
    static constexpr int kAyuda = 272000;

    explicit PlanVacacion(DmRecursos &dm, QWidget *parent = nullptr);
    static QString clase() { return QStringLiteral("PlanVacacion"); }

    VelaGrid *grid() const { return m_grid; }
    VelaKeyLookup *empleado() const { return m_empleado; }
    VelaKeyLookup *condicion() const { return m_condicion; }
    QComboBox *status() const { return m_status; }
    VelaFecha *fechaInicial() const { return m_fechaInicial; }
    VelaFecha *fechaFinal() const { return m_fechaFinal; }
    QPushButton *filtrar() const { return m_filtrar; }
    QCheckBox *todos() const { return m_todos; }
    QPushButton *boton(int status) const;
    const VelaParams &parametros() const { return m_parametros; }
    // The status change of the button with that status (0 cancel, 1 authorise, 2 reject).
    void procesa(int status);
    // False, after the error, when the final date is before the initial one.
    bool validaFechas() const;

protected:
    void conectaDatos() override;
    void refrescaDatos() override;
    void agregar() override;
    void borrar() override;
    void modificar() override;
    void showEvent(QShowEvent *event) override;

private:
    void llenaParametros();
    void filtra();
    void enlaza();

    DmRecursos &m_dm;
    VelaGrid *m_grid;
    VelaKeyLookup *m_empleado;
    VelaKeyLookup *m_condicion;
    QComboBox *m_status;
    VelaFecha *m_fechaInicial;
    VelaFecha *m_fechaFinal;
    QPushButton *m_filtrar;
    QCheckBox *m_todos;
    QPushButton *m_autorizar;
    QPushButton *m_rechazar;
    QPushButton *m_cancelar;
    VelaParams m_parametros;
};

} // namespace cardo
