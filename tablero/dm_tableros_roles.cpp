/*
 * Loads and saves which boards each role sees in each company. The constructor attaches a reading
 * function to the companies, boards and roles sets, while the assignments have none and are filled
 * by getRolTablerosConsulta. Assigning and withdrawing are the same server call with a different
 * "Activo" flag. The reading functions look at the state of this object when they run, so the
 * global flag has to be set before a set is refreshed.
 */
#include "tablero/dm_tableros_roles.h"

#include "foundation/field.h"
#include "foundation/vela_params.h"
#include "server_api/consultas/api_cliente_consultas.h"
#include "server_api/sistema/api_cliente_sistema.h"
#include "session/derechos_acceso.h"
#include "session/dm_cliente.h"

namespace cardo {

namespace {

// The places take the board's name, the role's code and the company's name, in that order.
const QString kRolesQuitar =
    QString::fromUtf8(" ¿Desea quitar el tablero %1 \r\n al rol %2 en la \r\n empresa %3 ?");

// A reply that is not a byte array is replaced by empty data, so only packets reach setData.
void rolesCarga(VelaClientDataSet &dataSet, const OleVariant &paquete)
{
    dataSet.setData(paquete.isByteArray() ? paquete.toByteArray() : QByteArray());
}

} // namespace

DmTablerosRoles::DmTablerosRoles(DmCliente &cliente)
    : m_cliente(cliente)
{
    // These functions keep this pointer; the object cannot be copied, so they cannot end up
    // serving another one.
    m_empresas.alAdquirirDatos = [this](VelaClientDataSet &ds) { leeOpciones(ds, true); };
    m_tableros.alAdquirirDatos = [this](VelaClientDataSet &ds) { leeOpciones(ds, false); };
    m_roles.setLookupName(QStringLiteral("Roles"));
    m_roles.setLookupKeyField(QStringLiteral("RO_CODIGO"));
    m_roles.setLookupDescriptionField(QStringLiteral("RO_NOMBRE"));
    m_roles.alAdquirirDatos = [](VelaClientDataSet &ds) {
        rolesCarga(ds, APIClienteSistema::getSingleton().getRoles());
    };
    // Whether an action on the catalogue is allowed is asked of the session's rights each time,
    // under kDerechoRoles.
    m_roles.onGetRights = [this](VelaClientDataSet &, int right, bool &hasRights) {
        hasRights = m_cliente.derechos().tieneDerecho(kDerechoRoles, right);
    };
}

void DmTablerosRoles::leeOpciones(VelaClientDataSet &dataSet, bool empresas)
{
    VelaParams parametros;
    parametros.addInteger(QStringLiteral("SesionID"), 1);
    parametros.addString(QStringLiteral("Todos"),
                         m_tableroGlobal ? QStringLiteral("S") : QStringLiteral("N"));
    int errorCount = 0;
    const APIClienteConsultas &api = APIClienteConsultas::getSingleton();
    rolesCarga(dataSet, empresas ? api.getRolEmpresas(m_cliente.empresa(), parametros, errorCount)
                                 : api.getRolTableros(m_cliente.empresa(), parametros, errorCount));
}

// Replaces the contents of the assignments set. The client's company record accompanies the call,
// while sEmpresa is a separate parameter and may name another company.
void DmTablerosRoles::getRolTablerosConsulta(int iSesionId, int iTablero, const QString &sEmpresa,
                                             const QString &sPista, const QString &sRol)
{
    VelaParams parametros;
    parametros.addInteger(QStringLiteral("SesionID"), iSesionId);
    parametros.addString(QStringLiteral("Empresa"), sEmpresa);
    parametros.addInteger(QStringLiteral("Tablero"), iTablero == -1 ? 0 : iTablero);
    parametros.addString(QStringLiteral("Rol"), sRol);
    parametros.addString(QStringLiteral("Pista"), sPista);
    int errorCount = 0;
    rolesCarga(m_informacion, APIClienteConsultas::getSingleton().getRolTablerosConsulta(
                                  m_cliente.empresa(), parametros, errorCount));
}

// "S" in sActivo assigns the board and "N" withdraws it. The assignments set is not read again
// here, so a screen that shows it has to repeat the query.
void DmTablerosRoles::grabaTableroRoles(int iTablero, const QString &sEmpresa, const QString &sRol,
                                        const QString &sActivo)
{
    VelaParams parametros;
    parametros.addString(QStringLiteral("Empresa"), sEmpresa);
    parametros.addInteger(QStringLiteral("Tablero"), iTablero);
    parametros.addString(QStringLiteral("Rol"), sRol);
    parametros.addString(QStringLiteral("Activo"), sActivo);
    int errorCount = 0;
    APIClienteConsultas::getSingleton().grabaRolTablero(m_cliente.empresa(), parametros, errorCount);
}

QString DmTablerosRoles::preguntaBorrar() const
{
    if (!m_informacion.isActive() || m_informacion.isEmpty()) {
        return QString();
    }
    // The three texts go in one call, which replaces all places in a single pass; a "%2" inside a
    // board name would stay as it is.
    return kRolesQuitar.arg(m_informacion.field(QStringLiteral("TableroNombre")).asString(),
                            m_informacion.field(QStringLiteral("RO_CODIGO")).asString(),
                            m_informacion.field(QStringLiteral("CM_NOMBRE")).asString());
}

// The assignment row is used by the board's name, but the save needs its key, so the boards set
// must have been loaded first.
void DmTablerosRoles::borrar()
{
    if (!m_informacion.isActive() || m_informacion.isEmpty()) {
        return;
    }
    const QString tablero = m_informacion.field(QStringLiteral("TableroNombre")).asString();
    const QString rol = m_informacion.field(QStringLiteral("RO_CODIGO")).asString();
    int llave = 0;
    // Takes the first board whose description matches exactly. The search moves the cursor of the
    // boards set, and llenarLista starts at the cursor, so call first() before filling a list
    // again.
    for (m_tableros.first(); !m_tableros.eof(); m_tableros.next()) {
        if (m_tableros.field(QStringLiteral("Descripcion")).asString() == tablero) {
            llave = m_tableros.field(QStringLiteral("Llave")).asInteger();
            break;
        }
    }
    grabaTableroRoles(llave, m_informacion.field(QStringLiteral("CM_CODIGO")).asString(), rol,
                      QStringLiteral("N"));
}

// Does not rewind, and leaves the set at its end: a second call without first() gives an empty
// list. A row with Llave 3 and Descripcion "Ventas" becomes "3=Ventas".
void DmTablerosRoles::llenarLista(QStringList &lista, VelaClientDataSet &dataSet)
{
    lista.clear();
    if (!dataSet.isActive()) {
        return;
    }
    for (; !dataSet.eof(); dataSet.next()) {
        lista.append(dataSet.field(QStringLiteral("Llave")).asString() + QLatin1Char('=') +
                     dataSet.field(QStringLiteral("Descripcion")).asString());
    }
}

} // namespace cardo
