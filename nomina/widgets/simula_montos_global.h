#pragma once

#include "ui/core/vela_dlg_modal.h"
#include "ui/forms/base_consulta.h"

#include <functional>

class QComboBox;
class QPushButton;
class QStyledItemDelegate;
class QTabWidget;

namespace cardo {

class DataSource;
class DmNomina;
class VelaGrid;

// "Aprobar Finiquitos": the simulations that may be approved, each with its check; a click on the
// check toggles it, the two buttons set or clear every row, OK saves. A save the server refuses
// keeps the dialog open with the refused rows pending; Cancel with changes pending discards them
// and stays, without changes it closes.
class GridAprobarFiniquitos final : public VelaDlgModal
{
    Q_OBJECT
public:
    explicit GridAprobarFiniquitos(DmNomina &dm, QWidget *parent = nullptr);
    VelaGrid *grid() const { return m_grid; }
    QPushButton *aprobarTodos() const { return m_todos; }
    QPushButton *desaprobarTodos() const { return m_ninguno; }
    // The approval of the row: the click on its check.
    void cambiaAprobacion(int fila);

    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void marcaTodos(int valor);
    void habilita();

    DmNomina &m_dm;
    VelaGrid *m_grid;
    QPushButton *m_todos;
    QPushButton *m_ninguno;
    QStyledItemDelegate *m_casilla;
};

// "Simulación de Finiquitos Global": the simulations of the simulation period in the active year,
// filtered by status, with their totals by concept (the server's, for the status chosen), the
// approval of the simulations and the deletion of one or all of them.
class SimulaMontosGlobal final : public BaseConsulta
{
    Q_OBJECT
public:
    explicit SimulaMontosGlobal(DmNomina &dm, QWidget *parent = nullptr);
    static QString clase() { return QStringLiteral("SimulaMontosGlobal"); }

    QComboBox *filtroStatus() const { return m_filtro; }
    VelaGrid *grid() const { return m_grid; }
    VelaGrid *gridConceptos() const { return m_conceptos; }
    QPushButton *boton(const QString &nombre) const;
    // Shows the wizard "Aplicar Finiquito Global" modally (the shell's, which knows the process
    // module); the screen re-reads its data afterwards.
    std::function<void()> muestraAplicarFiniquitos;
    // Show the wizards "Liquidación Global de Finiquitos" and "Calcular Nómina" of the simulation
    // period modally (the shell's); their processes refresh what they change when they end.
    std::function<void()> muestraLiquidacionGlobal;
    std::function<void()> muestraCalcularNomina;
    // Makes the employee and the payroll type the active ones and opens the per-employee
    // simulation screen (the shell's).
    std::function<void(int empleado, int tipo)> abrePorEmpleado;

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
    bool puedeImprimir(QString &mensaje) const override;
    void showEvent(QShowEvent *event) override;

private:
    void llenaListas();
    void aplicaFiltroStatus();
    void filtroCambio();
    void habilitaBotones();
    void aprobar();
    void aplicar();
    void liquidacion();
    void calcular();
    void borrarTodos();
    bool tieneDerecho(int indice, int bit) const;

    DmNomina &m_dm;
    DataSource *m_totales;
    QComboBox *m_filtro;
    QTabWidget *m_pestanias;
    VelaGrid *m_grid;
    VelaGrid *m_conceptos;
    QPushButton *m_liquidacion;
    QPushButton *m_aprobar;
    QPushButton *m_aplicar;
    QPushButton *m_borrar;
    QPushButton *m_calcular;
    bool m_llenando = false;
};

} // namespace cardo
