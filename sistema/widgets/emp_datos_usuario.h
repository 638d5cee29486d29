#pragma once

#include "ui/forms/base_consulta.h"

#include <functional>

class QLabel;

namespace cardo {

class ClientDataSet;
class DmSistema;

// What the employee's user page asks of the session and the other modules: the active employee's
// record, the open company, the cost-allocation level (when the cost transfer is defined), and the
// creation of a user for the employee.
struct ServiciosEmpDatosUsuario
{
    std::function<ClientDataSet *()> empleado;
    std::function<QString()> compania;
    std::function<bool(QString &mensaje)> hayTransferencia;
    std::function<ClientDataSet *()> nivelCosteo;
    std::function<QString()> nombreCosteo;
    std::function<void()> agregaEmpleadoUsuario;
};

// "Usuario": the system user of the active employee, with its access data, roles, supervised
// levels, areas and cost centres; from here the employee gets a user, has it edited, or loses it.
class EmpDatosUsuario final : public BaseConsulta
{
    Q_OBJECT
public:
    static constexpr int kDerecho = 584;
    static constexpr int kAyuda = 371000;
    static QString clase() { return QStringLiteral("EmpDatosUsuario"); }
    EmpDatosUsuario(DmSistema &dm, ServiciosEmpDatosUsuario servicios, QWidget *parent = nullptr);

    QWidget *panelNoUsuario() const { return m_panelNoUsuario; }
    QWidget *panelEmpleado() const { return m_panelEmpleado; }
    QLabel *mensaje() const { return m_mensaje; }
    // The comma-joined lists shown: "Roles", "Supervisores", "Areas", "SuperSupervisores", "Linea".
    QString lista(const QString &nombre) const;
    bool conDerechos() const { return m_conDerechos; }

protected:
    void conectaDatos() override;
    void refrescaDatos() override;
    void agregar() override;
    void borrar() override;
    void modificar() override;
    bool puedeAgregar(QString &mensaje) const override;
    bool puedeBorrar(QString &mensaje) const override;
    bool puedeModificar(QString &mensaje) const override;
    bool puedeImprimir(QString &mensaje) const override;

private:
    // The employee's user: 0 for none.
    int usuarioEmpleado() const;
    void muestraListas();
    void reconecta();

    DmSistema &m_dm;
    ServiciosEmpDatosUsuario m_servicios;
    QWidget *m_panelNoUsuario;
    QLabel *m_mensaje;
    QWidget *m_panelEmpleado;
    QLabel *m_grupo;
    QLabel *m_roles;
    QLabel *m_supervisores;
    QLabel *m_areas;
    QLabel *m_superSupervisores;
    QLabel *m_linea;
    QLabel *m_reportes;
    bool m_conDerechos = false;
};

} // namespace cardo
