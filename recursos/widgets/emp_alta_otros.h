#pragma once

#include "recursos/alta_empleado.h"
#include "ui/core/vela_dlg_modal.h"

#include <vector>

class QLabel;
class QPushButton;

namespace cardo {

class DmRecursos;
class VelaClientDataSet;
class VelaKeyLookup;
class VelaNumero;

// "Alta del Empleado", where every hire starts: the new employee's number and position (or plaza),
// then OK appends the row, copies the position's or plaza's data and opens the hire form. After a
// hire the launcher shows the new employee, offers the savings and loan types of the hire, gives
// system access as global 215 says (only to a user who may create users), copies the candidate's
// photo and offers the data buttons; "Otra &Alta" starts the next hire. The number of an existing
// employee shows that employee instead, and a terminated one may be re-hired from here.
class EmpAltaOtros final : public VelaDlgModal
{
    Q_OBJECT
public:
    static constexpr int kAyuda = 10151;
    static constexpr int kGlobalNumeroAutomatico = 116;
    static constexpr int kGlobalAccesoEmpleado = 215;
    // "Agregar" of "Usuario": creating system users.
    static constexpr int kDerechoUsuarios = 584;
    static constexpr int kBitAgregarUsuario = 2;
    static constexpr int kDerechoSupervisor = 778;

    explicit EmpAltaOtros(DmRecursos &dm, QWidget *parent = nullptr);
    ~EmpAltaOtros() override;

    VelaNumero *numero() const { return m_numero; }
    QPushButton *sugiere() const { return m_sugiere; }
    VelaKeyLookup *puesto() const { return m_puesto; }
    VelaKeyLookup *plaza() const { return m_plaza; }
    QWidget *botones() const { return m_botones; }
    QLabel *nombre() const { return m_nombre; }
    QLabel *ingreso() const { return m_ingreso; }
    QPushButton *otra() const { return m_otra; }
    QPushButton *boton(const char *nombre) const;
    int empleado() const { return m_empleado; }
    bool existeEmpleado() const { return m_existe; }
    // The number's exit, as leaving its edit runs it.
    void salidaNumero();

    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void reinicia();
    void modoCaptura();
    void modoTerminado(bool otraAlta);
    void muestraEmpleado();
    void inscribeAhorrosPrestamos();
    void accesoSistema();
    void agregaEn(VelaClientDataSet &ds);

    DmRecursos &m_dm;
    VelaNumero *m_numero;
    QPushButton *m_sugiere;
    VelaKeyLookup *m_puesto;
    QLabel *m_plazaLbl;
    VelaKeyLookup *m_plaza;
    QWidget *m_botones;
    QLabel *m_nombre;
    QLabel *m_ingreso;
    QPushButton *m_otra;
    int m_empleado = 0;
    bool m_existe = false;
    std::vector<TipoAltaAhorro> m_ahorros;
    std::vector<TipoAltaAhorro> m_prestamos;
};

// The add of the employee record: shows the launcher (made once and kept).
void abreEmpAltaOtros(DmRecursos &dm);

} // namespace cardo
