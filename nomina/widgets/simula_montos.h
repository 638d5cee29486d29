#pragma once

#include "ui/forms/base_grid_lectura.h"

#include <functional>

class QPushButton;
class QTabWidget;

namespace cardo {

class ClientDataSet;
class DataSource;
class DmNomina;

// "Simulación de Finiquitos": the severance simulation of the active employee, the payroll of the
// simulation period (setting 202) in the active year and the employee's payroll type, with its
// amounts. The user computes a settlement into it, calculates it, approves it where the company
// requires approval and copies it into the termination payroll; every action needs the simulation
// period defined for the employee's payroll type. A user who may only apply sees nothing but an
// approved, calculated simulation of a terminated employee.
class SimulaMontos final : public BaseGridLectura
{
    Q_OBJECT
public:
    explicit SimulaMontos(DmNomina &dm, QWidget *parent = nullptr);
    static QString clase() { return QStringLiteral("SimulaMontos"); }

    QPushButton *boton(const QString &nombre) const;
    QTabWidget *pestanias() const { return m_pestanias; }
    // Opens the global simulation screen (the shell's); unset, "Mostrar totales" is not offered.
    std::function<void()> abreTotales;
    // Offers the forms of an entity for one record (the shell's report chooser); unset, "Imprimir
    // Forma" says the option is not there.
    std::function<void(int entidad, ClientDataSet &registro)> imprimeFormaRegistro;
    // The entity whose forms print a simulation: the payroll of its period and employee.
    static constexpr int kEntidadSimulacion = 89;

protected:
    void conectaDatos() override;
    void refrescaDatos() override;
    void agregar() override;
    void borrar() override;
    void modificar() override;
    void imprimirForma() override;
    bool noHayDatos() const override;
    bool puedeAgregar(QString &mensaje) const override;
    bool puedeBorrar(QString &mensaje) const override;
    bool puedeModificar(QString &mensaje) const override;
    void showEvent(QShowEvent *event) override;

private:
    bool confirmaCambioStatus();
    bool validaNominaCalculada();
    void calcular();
    void liquidacion();
    void aplicarFiniquito();
    void aprobarFiniquito();
    void borrarFiniquito();
    void mostrarTotales();
    void habilitaBotones();
    bool hayEncabezado() const;
    bool empleadoActivo() const;

    DmNomina &m_dm;
    DataSource *m_encabezado;
    QTabWidget *m_pestanias;
    QPushButton *m_calcular;
    QPushButton *m_liquidacion;
    QPushButton *m_aplicar;
    QPushButton *m_aprobar;
    QPushButton *m_borrar;
    QPushButton *m_totales;
};

} // namespace cardo
