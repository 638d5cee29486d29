#pragma once

#include "foundation/ole_variant.h"
#include "recursos/servicios_recursos.h"

#include <functional>
#include <memory>

namespace cardo {

class DialogosSesion;
class DmRecursos;

// A user's name through the session's users lookup ("Modificó:" of the dialogs and histories);
// empty for user 0, without the system module or before its users are read.
QString nombreUsuario(DmRecursos &dm, int usuario);

// The system module as the employee records module uses it, over the system module's client of the
// server: the users linked to employees (read and written as the user screens do), the supervisor
// users and the biometric identifiers of the session's company. The screens of the system module
// that some operations open (the user edit, the supervisor user edit) come through the hooks.
class SistemaRecursosServidor final : public SistemaRecursos
{
public:
    // The texts of the termination of a linked user.
    static QString preguntaBaja();
    // The company code of a company record (its element 5); empty for another value.
    static QString codigoEmpresa(const OleVariant &empresa);

    explicit SistemaRecursosServidor(DmRecursos &dm);
    ~SistemaRecursosServidor() override;

    void bajaUsuario(int empleado, bool quitarUsuario) override;

    VelaClientDataSet &cdsUsuarios() override;
    void conectaUsuarios() override;
    VelaLookupDataSet &cdsUsuariosLookup() override;
    bool localizaUsuario(int empleado, const QString &compania) override;
    void activaUsuario() override;
    void enviaUsuarios() override;

    void cargarUsuarioSupervisor(int empleado, int usuario) override;
    bool verificarAreasUsuarioSupervisor() override;
    void reactivarUsuarioSupervisor() override;
    void modificarUsuarioSupervisor() override;
    void agregaUsuarioSupervisor() override;
    bool usuarioSuperBaja() const override;

    void agregaEmpleadoUsuario() override;
    void modificaUsuarios(bool agregar) override;

    int obtenMaxIdBio() override;
    void actualizaIdBio(int empleado, int idBio, const QString &grupo, int invitador) override;
    bool actualizaIdBioRepetido(int empleado, int idBio, const QString &grupo, int invitador) override;
    void eliminaHuella(int empleado, int invitador, int tipo) override;

    // The questions of the users' operations; nullptr: every question is answered No.
    DialogosSesion *dialogos = nullptr;
    // The session's active user group (the users' read); unset: the session's own on the server.
    std::function<int()> grupoActivo;
    // The system module's user edit dialog on the current user of cdsUsuarios (which it saves),
    // and the supervisor user's edit on the supervisor loaded last. Unset: a user is only sent.
    std::function<void(bool agregar)> abreEdicionUsuario;
    std::function<void(int usuario)> abreEdicionSupervisor;
    // The session's employee record must be read again (its user changed).
    std::function<void()> empleadoCambio;

    // The system module's own users and operations on them: where the shell gives them, the
    // module's users are the ones read, changed and sent here, and the leave and re-hire of an
    // employee's user (and supervisor user) are the module's; the copy kept here serves only
    // without a system module.
    struct UsuariosSistema
    {
        VelaClientDataSet *usuarios = nullptr;
        VelaLookupDataSet *usuariosLookup = nullptr;
        std::function<void(int empleado, bool quitarUsuario)> bajaUsuario;
        std::function<void(int empleado, int usuario)> cargarUsuarioSupervisor;
        std::function<bool()> verificarAreasUsuarioSupervisor;
        std::function<void()> reactivarUsuarioSupervisor;
        std::function<void()> modificarUsuarioSupervisor;
        std::function<void()> agregaUsuarioSupervisor;
        std::function<bool()> usuarioSuperBaja;
    };
    UsuariosSistema sistema;

private:
    struct Datos;
    std::unique_ptr<Datos> m_d;
};

// The system module for the module, asking its questions through dialogos.
std::unique_ptr<SistemaRecursos> sistemaRecursosConDialogos(DmRecursos &dm, DialogosSesion *dialogos);

} // namespace cardo
