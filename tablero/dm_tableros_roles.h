#pragma once

#include "foundation/ole_variant.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/vela_lookup_data_set.h"

#include <QString>
#include <QStringList>

namespace cardo {

class DmCliente;

// The data of the boards by role: the assignments of boards to user roles in each company, the
// companies and boards that the screens offer (each as "Llave" and "Descripcion"), and the roles
// catalogue that they pick a role from (key RO_CODIGO, description RO_NOMBRE). Reads and saves
// raise the server's error; the screens show it.
class DmTablerosRoles final
{
public:
    static constexpr int kDerechoRoles = 581;

    explicit DmTablerosRoles(DmCliente &cliente);
    DmTablerosRoles(const DmTablerosRoles &) = delete;
    DmTablerosRoles &operator=(const DmTablerosRoles &) = delete;

    VelaClientDataSet &cdsTableroRolesInformacion() { return m_informacion; }
    VelaClientDataSet &cdsTREmpresa() { return m_empresas; }
    VelaClientDataSet &cdsTRTablero() { return m_tableros; }
    VelaLookupDataSet &cdsRoles() { return m_roles; }

    // The companies and boards are read with their entry of key 0 for all of them.
    bool tableroGlobal() const { return m_tableroGlobal; }
    void setTableroGlobal(bool value) { m_tableroGlobal = value; }

    // A board of -1 is sent as 0.
    void getRolTablerosConsulta(int iSesionId, int iTablero, const QString &sEmpresa, const QString &sPista,
                                const QString &sRol);
    void grabaTableroRoles(int iTablero, const QString &sEmpresa, const QString &sRol,
                           const QString &sActivo);
    // The question to ask before the current assignment is withdrawn; empty when there is none.
    QString preguntaBorrar() const;
    // Withdraws the board of the current assignment (nothing when there is none).
    void borrar();
    // "Llave=Descripcion" for every row from the current one to the end.
    static void llenarLista(QStringList &lista, VelaClientDataSet &dataSet);

private:
    void leeOpciones(VelaClientDataSet &dataSet, bool empresas);

    DmCliente &m_cliente;
    VelaClientDataSet m_informacion;
    VelaClientDataSet m_empresas;
    VelaClientDataSet m_tableros;
    VelaLookupDataSet m_roles;
    bool m_tableroGlobal = false;
};

} // namespace cardo
