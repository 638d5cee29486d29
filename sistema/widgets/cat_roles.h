/*
 * Declares the roles list and the dialog that edits one role with its members. Both keep a
 * reference to the same DmSistema and take their data from it, so it must outlive them.
 */
#pragma once

#include "ui/forms/base_edicion.h"
#include "ui/forms/base_grid_lectura.h"

class QPushButton;

namespace cardo {

class DmSistema;
class MemoTabla;
class VelaDBEdit;
class VelaDBNumero;
class VelaGrid;

// "Roles": the roles that other functions address as sets of users.
class CatRoles final : public BaseGridLectura
{
    Q_OBJECT
public:
    // Shared by the list and the edit dialog, which open the same help topic.
    static constexpr int kAyuda = 368000;
    // Static, so the screen can be named without creating it; the constructor uses it as the
    // object name.
    static QString clase() { return QStringLiteral("CatRoles"); }
    explicit CatRoles(DmSistema &dm, QWidget *parent = nullptr);

protected:
    void conectaDatos() override;
    void refrescaDatos() override;
    void agregar() override;
    void borrar() override;
    void modificar() override;
    void despuesConectar() override;

private:
    DmSistema &m_dm;
};

// "Rol": one role with its members, who are saved with it.
class CatRolesEdit final : public BaseEdicion
{
    Q_OBJECT
public:
    explicit CatRolesEdit(DmSistema &dm, QWidget *parent = nullptr);

    // The widgets handed out here and below belong to the dialog through their Qt parents; callers
    // must not delete them.
    VelaGrid *miembros() const { return m_miembros; }
    QPushButton *agregaUsuario() const { return m_agrega; }
    QPushButton *quitaUsuario() const { return m_quita; }
    QPushButton *agregaTodos() const { return m_agregaTodos; }
    QPushButton *quitaTodos() const { return m_quitaTodos; }

    void agregaUsuarioClick();
    void agregaTodosClick();
    void quitaTodosClick();
    void doLookup() override;
    // Goes with doLookup, which searches the roles by RO_CODIGO.
    bool puedeBuscar() const override { return true; }

protected:
    void conectaDatos() override;
    void habilitaControles() override;

private:
    // To be called after any change to the members, since the remove buttons depend on there being
    // some.
    void habilitaMiembros();

    DmSistema &m_dm;
    VelaDBEdit *m_codigo;
    VelaDBEdit *m_nombre;
    MemoTabla *m_descripcion;
    VelaDBNumero *m_nivel;
    VelaGrid *m_miembros;
    QPushButton *m_agrega;
    QPushButton *m_quita;
    QPushButton *m_agregaTodos;
    QPushButton *m_quitaTodos;
};

} // namespace cardo
