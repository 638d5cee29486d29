#pragma once

#include <QString>

namespace cardo {

class DialogosSesion;
class DmRecursos;

// The system user linked to an employee: deactivated on a termination, reactivated on a rehire.
// Made by DmRecursos with itself and freed with it. The users live in the system module
// (dm.sistema()); without it neither operation does anything.
class UsuariosEmpleado final
{
public:
    // Global settings: what a rehired employee without a user gets (1 a user, 2 a user when the
    // operator says so, anything else none); supervisors are enrolled; the org level that holds them.
    static constexpr int kGlobalAccesoEmpleado = 215;
    static constexpr int kGlobalEnrolaSupervisores = 288;
    static constexpr int kGlobalNivelSupervisor = 120;
    // The right (consult bit) to configure the supervisor users.
    static constexpr int kDerechoUsuarioSupervisor = 778;

    explicit UsuariosEmpleado(DmRecursos &dm);
    ~UsuariosEmpleado();
    UsuariosEmpleado(const UsuariosEmpleado &) = delete;
    UsuariosEmpleado &operator=(const UsuariosEmpleado &) = delete;

    DmRecursos &dm() { return m_dm; }

    // After a termination or the deletion of a hire that the server wrote (the kardex refresh
    // flag is set): the system module deactivates the user linked to the employee.
    void revisaUsuario();
    // After a rehire, or the deletion of a termination: the employee's user, when it has one, is
    // kept as the operator says (a supervisor user through its own edit); without one, global
    // 215 says whether one is created. mostrarEdicion opens the user edit instead of sending.
    void reactivarUsuario(bool mostrarEdicion);

    // The questions and error boxes; nullptr: the data-set layer's error box, and every question
    // answered No.
    DialogosSesion *dialogos = nullptr;

private:
    bool pregunta(const QString &caption, const QString &mensaje) const;
    void error(const QString &caption, const QString &mensaje) const;
    void reactivaSupervisor();

    DmRecursos &m_dm;
};

} // namespace cardo
