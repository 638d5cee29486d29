#pragma once

#include "ui/forms/base_asistencia.h"
#include "ui/forms/base_grid_edicion.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace cardo {

class DmNomina;

// "Pre-Nómina": the day cards of one employee's pre-payroll in the active period, corrected in a
// grid and sent together; no card is added or deleted. Above the grid the employee chooser (only
// while nothing is pending) and the pre-payroll header in four tabs, with the shift's calendar;
// "&Modificar Renglón" opens the day dialog on the current card. The dialog stays open after a
// save, and the employee last shown becomes the active one when it closes.
class GridPrenomina final : public BaseGridEdicion
{
    Q_OBJECT
public:
    explicit GridPrenomina(DmNomina &dm, QWidget *parent = nullptr);
    QLineEdit *empleado() const { return m_empleado; }
    QPushButton *modificarRenglon() const { return m_modificar; }
    QPushButton *calendario() const { return m_calendario; }
    // Shows another employee's pre-payroll (what the chooser does on Enter).
    void eligeEmpleado(int numero);

    bool puedeAgregar() const override { return false; }
    bool puedeBorrar() const override { return false; }
    bool cierraAlCancelar() const override { return false; }
    bool cierraAlGrabar() const override { return false; }

protected:
    void conectaDatos() override;
    void escribirCambios() override;
    void cancelarCambios() override;
    void habilitaControles() override;

private:
    void muestraEmpleado();

    DmNomina &m_dm;
    DataSource *m_encabezado;
    QLineEdit *m_empleado;
    QLabel *m_nombre;
    QPushButton *m_calendario;
    QPushButton *m_modificar;
};

// "Pre-Nómina" for one day card: its hours, its classification and its levels. Writing only
// posts the card (the grid sends); nothing is added or deleted here, and modifying passes the
// card gate of the day, as every attendance edit dialog does.
class NomEditDatosAsist final : public BaseAsisEdicion
{
    Q_OBJECT
public:
    explicit NomEditDatosAsist(DmNomina &dm, PuertaTarjeta puerta = {}, QWidget *parent = nullptr);
    ~NomEditDatosAsist() override;

protected:
    void conectaDatos() override;
    void escribirCambios() override;
    bool puedeAgregar(QString &mensaje) const override;
    bool puedeBorrar(QString &mensaje) const override;

private:
    DmNomina &m_dm;
    QPushButton *m_calendario;
};

} // namespace cardo
