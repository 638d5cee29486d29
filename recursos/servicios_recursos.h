#pragma once

#include "foundation/date_time.h"

#include <QString>

namespace cardo {

class VelaClientDataSet;
class VelaLookupDataSet;

// What the employee records module asks of the payroll module: the settlement payroll of a
// termination. Implemented over the payroll module's client; DmRecursos holds one.
class NominaRecursos
{
public:
    virtual ~NominaRecursos() = default;

    // Loads the employee's payroll row of one period (year, number, type); true when it exists.
    virtual bool cargaNominaClasifi(int empleado, int year, int numero, int tipo) = 0;
    // Deletes the row loaded last, which removes that payroll on the server.
    virtual void borraNominaClasifi() = 0;
    // The termination date of the settlement in progress.
    virtual DateTime fechaBajaLiquidacion() const = 0;
    virtual void setFechaBajaLiquidacion(DateTime fecha) = 0;
    // Opens the settlement dialog in apply mode.
    virtual void aplicarLiquidacion() = 0;
};

// What the employee records module asks of the system module: the system users linked to
// employees, the supervisor users and the biometric identifiers. Implemented over the system
// module's client; DmRecursos holds one.
class SistemaRecursos
{
public:
    virtual ~SistemaRecursos() = default;

    // Deactivates the system user linked to the employee (removing the link with quitarUsuario).
    virtual void bajaUsuario(int empleado, bool quitarUsuario) = 0;

    // The users (US_CODIGO, US_CORTO, US_ACTIVO, CB_CODIGO, CM_CODIGO), connected first.
    virtual VelaClientDataSet &cdsUsuarios() = 0;
    virtual void conectaUsuarios() = 0;
    // User number (US_CODIGO) to user name (US_DESCRIP).
    virtual VelaLookupDataSet &cdsUsuariosLookup() = 0;
    // Stands cdsUsuarios on the user linked to the employee of the company; false without one.
    virtual bool localizaUsuario(int empleado, const QString &compania) = 0;
    // Makes the current user of cdsUsuarios active (US_ACTIVO "S") and sends the users.
    virtual void activaUsuario() = 0;
    virtual void enviaUsuarios() = 0;

    // Supervisor users.
    virtual void cargarUsuarioSupervisor(int empleado, int usuario) = 0;
    // True when the supervisor user loaded last has areas.
    virtual bool verificarAreasUsuarioSupervisor() = 0;
    virtual void reactivarUsuarioSupervisor() = 0;
    virtual void modificarUsuarioSupervisor() = 0;
    // A new supervisor user for the active employee, in the supervisor user's dialog.
    virtual void agregaUsuarioSupervisor() = 0;
    // The supervisor user loaded last is inactive.
    virtual bool usuarioSuperBaja() const = 0;

    // Creates or links a system user for the active employee.
    virtual void agregaEmpleadoUsuario() = 0;
    // Opens the user edit dialog on the current user.
    virtual void modificaUsuarios(bool agregar) = 0;

    // The biometric identifier that the server hands out to a new registration.
    virtual int obtenMaxIdBio() = 0;
    // Stores the biometric identifier and terminal group of an employee (or an inviter).
    virtual void actualizaIdBio(int empleado, int idBio, const QString &grupo, int invitador) = 0;
    // The same; false when the identifier is already in use.
    virtual bool actualizaIdBioRepetido(int empleado, int idBio, const QString &grupo, int invitador) = 0;
    // Deletes the fingerprints of an employee or of an inviter (tipo 1 for inviters).
    virtual void eliminaHuella(int empleado, int invitador, int tipo) = 0;
};

} // namespace cardo
