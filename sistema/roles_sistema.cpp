/*
 * Keeps the roles, the users of a role and the roles of a user in step with the server through
 * three data sets. instalaRoles hangs the load, edit and send callbacks on them, so it must run
 * before the other methods. The members of a role are edited in m_rolUsuarios and travel with the
 * role through grabaRol when m_roles is sent; m_editandoRol and m_rolBorrado tell the callbacks
 * that an edit or a deletion is under way. The roles of a user go separately, as a full list sent
 * through m_userRoles for the current row of cdsUsuarios.
 */
#include "foundation/data_set_dialogs.h"
#include "foundation/field.h"
#include "server_api/sistema/api_cliente_sistema.h"
#include "sistema/campos_sistema.h"
#include "sistema/dm_sistema.h"

#include <QScopeGuard>

namespace cardo {

void DmSistema::instalaRoles()
{
    nombra(m_roles, "cdsRoles");
    nombra(m_rolUsuarios, "cdsRolUsuarios");
    nombra(m_userRoles, "cdsUserRoles");
    m_roles.setLookupKeyField(QStringLiteral("RO_CODIGO"));
    m_roles.setLookupDescriptionField(QStringLiteral("RO_NOMBRE"));
    instalaDerechos(m_roles, kDerechoRoles);
    for (VelaClientDataSet *ds :
         {static_cast<VelaClientDataSet *>(&m_roles), static_cast<VelaClientDataSet *>(&m_rolUsuarios),
          static_cast<VelaClientDataSet *>(&m_userRoles)}) {
        instalaReconcilia(*ds);
    }
    m_roles.alAdquirirDatos = [this](VelaClientDataSet &ds) {
        ds.setData(servidorSistema().getRoles().toByteArray());
    };
    m_roles.alModificar = [this](VelaClientDataSet &) {
        // The flag is up while abreEdicion runs, and the guard lowers it on an exception too. It
        // makes afterScroll load the members of each role reached; with it down, a walk over the
        // roles such as the one in listaRoles costs no server call per row.
        m_editandoRol = true;
        const auto termina = qScopeGuard([this] { m_editandoRol = false; });
        cargaRolUsuarios(getCodigoRol());
        if (contexto().abreEdicion) {
            contexto().abreEdicion(claseEdicionRoles());
        }
    };
    m_roles.events().afterScroll = [this](ClientDataSet &) {
        if (m_editandoRol) {
            cargaRolUsuarios(getCodigoRol());
        }
    };
    // Member changes sit in another data set, which cancelling the role does not undo, so they are
    // read again from the server.
    m_roles.events().afterCancel = [this](ClientDataSet &) { cargaRolUsuarios(getCodigoRol()); };
    m_roles.events().beforePost = [](ClientDataSet &ds) {
        Field &codigo = ds.field(QStringLiteral("RO_CODIGO"));
        codigo.setAsString(codigo.asString().trimmed().toUpper());
    };
    // Kept before the delete, because afterwards getCodigoRol would read whichever row the cursor
    // lands on.
    m_roles.events().beforeDelete = [this](ClientDataSet &ds) { m_rolBorrado = sisTexto(ds, "RO_CODIGO"); };
    // The deletion goes at once, with the deleted role's code and no members.
    m_roles.events().afterDelete = [this](ClientDataSet &) {
        // A row deleted while a send is under way must not start a second one.
        if (m_roles.enviando()) {
            return;
        }
        const auto termina = qScopeGuard([this] { m_rolBorrado.clear(); });
        // Loading leaves m_rolUsuarios active, and emptying it then makes grabaRol send a member
        // list without rows. m_rolBorrado must hold the code until enviar returns and be cleared
        // after that, or the next save would go out under the deleted role.
        cargaRolUsuarios(m_rolBorrado);
        m_rolUsuarios.emptyDataSet();
        m_roles.enviar();
    };
    m_roles.alEnviarDatos = [this](VelaClientDataSet &ds) { grabaRol(ds); };

    m_userRoles.alAdquirirDatos = [this](VelaClientDataSet &ds) {
        ds.setData(servidorSistema()
                       .getUserRoles(contexto().empresa(), sisEntero(cdsUsuarios(), "US_CODIGO"))
                       .toByteArray());
    };
    m_userRoles.alEnviarDatos = [this](VelaClientDataSet &ds) {
        ds.postData();
        int errores = 0;
        ds.reconciliar(servidorSistema().grabaUsuarioRoles(sisEntero(cdsUsuarios(), "US_CODIGO"),
                                                           contexto().usuario ? contexto().usuario() : 0,
                                                           ds.deltaNull(), errores));
    };
}

void DmSistema::grabaRol(VelaClientDataSet &ds)
{
    OleVariant usuarios;
    // Members are sent as the complete list, not as changes: the pending row is posted and the
    // change log folded in before the data is taken.
    if (m_rolUsuarios.isActive()) {
        m_rolUsuarios.postData();
        m_rolUsuarios.mergeChangeLog();
        usuarios = OleVariant::fromByteArray(m_rolUsuarios.data());
    }
    ds.postData();
    const OleVariant delta = ds.deltaNull();
    // Members changed alone still have to be sent, so an empty role delta is not enough to stop
    // here.
    if ((delta.isNull() || delta.isEmpty()) && (usuarios.isNull() || usuarios.isEmpty())) {
        return;
    }
    const QString rol = m_rolBorrado.isEmpty() ? getCodigoRol() : m_rolBorrado;
    int errores = 0;
    ds.reconciliar(servidorSistema().grabaRoles(rol, delta, usuarios, OleVariant::null(), errores));
}

QString DmSistema::getCodigoRol()
{
    return sisTexto(m_roles, "RO_CODIGO");
}

void DmSistema::cargaRolUsuarios(const QString &rol)
{
    OleVariant modelos;
    m_rolUsuarios.setData(servidorSistema().getUsuariosRol(rol, modelos).toByteArray());
}

// Called after member changes, which m_roles knows nothing of: with the role in edit state they
// can be saved or cancelled along with it.
void DmSistema::rolEditar()
{
    if (!m_roles.isEditing()) {
        m_roles.edit();
    }
}

void DmSistema::rolUsuarioAgregar(int usuario, const QString &nombre)
{
    const QString codigo = getCodigoRol();
    if (codigo.trimmed().isEmpty()) {
        dsDialogoError(
            QString::fromUtf8("¡ Código De Rol Inexistente !"),
            QStringLiteral("Antes De Agregar Usuarios Es Necesario Especificar El Código Del Rol"));
        return;
    }
    // A pair already present is not added twice, yet the role still goes into edit state.
    if (!m_rolUsuarios.locate(QStringLiteral("RO_CODIGO;US_CODIGO"),
                              {OleVariant(codigo), OleVariant(usuario)})) {
        m_rolUsuarios.append();
        m_rolUsuarios.field(QStringLiteral("RO_CODIGO")).setAsString(codigo);
        m_rolUsuarios.field(QStringLiteral("US_CODIGO")).setAsInteger(usuario);
        m_rolUsuarios.field(QStringLiteral("US_NOMBRE")).setAsString(nombre);
        m_rolUsuarios.post();
    }
    rolEditar();
}

void DmSistema::rolUsuarioAgregarTodos()
{
    cdsUsuarios().conectar();
    VelaLookupDataSet &todos = cdsUsuariosLookup();
    todos.conectar();
    for (todos.first(); !todos.eof(); todos.next()) {
        rolUsuarioAgregar(sisEntero(todos, "US_CODIGO"), sisTexto(todos, "US_NOMBRE"));
    }
    m_rolUsuarios.first();
}

void DmSistema::rolUsuarioBorrar()
{
    if (m_rolUsuarios.isActive() && !m_rolUsuarios.isEmpty()) {
        m_rolUsuarios.deleteRecord();
    }
    rolEditar();
}

void DmSistema::rolUsuarioBorrarTodos()
{
    if (m_rolUsuarios.isActive()) {
        m_rolUsuarios.emptyDataSet();
    }
    rolEditar();
}

void DmSistema::cargaListaRoles(ListaSeleccion &lista)
{
    // cdsUserSuper serves as a work set here and loses the rows it held.
    VelaClientDataSet &catalogo = cdsUserSuper();
    catalogo.setData(servidorSistema().getRoles().toByteArray());
    lista.clear();
    for (catalogo.first(); !catalogo.eof(); catalogo.next()) {
        // The text, such as "ADM = Administrador", is cut again at " = " by
        // descargaListaUserRoles, so both must keep the same separator.
        lista.push_back(
            {sisTexto(catalogo, "RO_CODIGO") + QStringLiteral(" = ") + sisTexto(catalogo, "RO_NOMBRE"), 0});
    }
}

void DmSistema::descargaListaUserRoles(const ListaSeleccion &lista)
{
    const int usuario = sisEntero(cdsUsuarios(), "US_CODIGO");
    m_userRoles.conectar();
    // The list is rebuilt from no rows with the marked roles, so an unmarked one is dropped by its
    // absence.
    m_userRoles.emptyDataSet();
    for (const ElementoSeleccion &e : lista) {
        if (e.marca > 0) {
            m_userRoles.append();
            m_userRoles.field(QStringLiteral("US_CODIGO")).setAsInteger(usuario);
            m_userRoles.field(QStringLiteral("RO_CODIGO"))
                .setAsString(e.texto.section(QStringLiteral(" = "), 0, 0));
            m_userRoles.post();
        }
    }
    m_userRoles.enviar();
}

void DmSistema::cargaListaRolesDefault(QStringList &lista)
{
    const auto global = [this](int numero) {
        return contexto().globalTexto ? contexto().globalTexto(numero) : QString();
    };
    // The two texts are joined with nothing between, so a list can run on from one into the other:
    // "ADM,NO" and "M,RH" give ADM, NOM and RH. With both empty, split gives one empty piece,
    // which the loop below skips.
    const QString texto = global(kGlobalRolesDefault) + global(kGlobalRolesDefault2);
    lista = texto.split(QLatin1Char(','));
    const int usuario = sisEntero(cdsUsuarios(), "US_CODIGO");
    // Current roles are read afresh and collected before the set is emptied. With ADM held and
    // "ADM, RH" as defaults, the rows sent are ADM and RH.
    m_userRoles.refrescar();
    // The server takes the rows sent as the user's whole list: the roles it has stay in it.
    QStringList roles;
    for (m_userRoles.first(); !m_userRoles.eof(); m_userRoles.next()) {
        roles.append(sisTexto(m_userRoles, "RO_CODIGO"));
    }
    // Whole codes, blanks around them aside: a code that is only part of another is none.
    for (const QString &codigo : std::as_const(lista)) {
        const QString rol = codigo.trimmed();
        if (!rol.isEmpty() && !roles.contains(rol)) {
            roles.append(rol);
        }
    }
    m_userRoles.emptyDataSet();
    for (const QString &rol : roles) {
        m_userRoles.append();
        m_userRoles.field(QStringLiteral("US_CODIGO")).setAsInteger(usuario);
        m_userRoles.field(QStringLiteral("RO_CODIGO")).setAsString(rol);
        m_userRoles.post();
    }
    m_userRoles.enviar();
}

QList<QPair<QString, QString>> DmSistema::listaRoles()
{
    m_roles.conectar();
    QList<QPair<QString, QString>> lista;
    // The walk moves the cursor of m_roles itself and leaves it at the end, so a caller that needs
    // the current role has to locate it again.
    for (m_roles.first(); !m_roles.eof(); m_roles.next()) {
        lista.append({m_roles.field(QStringLiteral("RO_CODIGO")).asString().trimmed(),
                      m_roles.field(QStringLiteral("RO_NOMBRE")).asString()});
    }
    return lista;
}

} // namespace cardo
