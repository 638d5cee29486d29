/*
 * Holds two client data sets, the users' list and one user's tree rows, and moves them between the
 * server, tree files and the tree views. A load goes through leeDatos, which fills the tree rows,
 * takes the settings out of the user row and the header row, and leaves the cursor on the first
 * node row. llenaArbolGrupo then consumes the rows from that cursor, so it has to follow a load
 * directly. The editor and the navigation bar share the same tree rows, so a load for one replaces
 * what the other had loaded.
 */
#include "shell/arbol_usuario_datos.h"

#include "foundation/error.h"
#include "foundation/field.h"
#include "server_api/sistema/api_cliente_sistema.h"
#include "session/dm_cliente.h"
#include "shell/arbol_mgr.h"
#include "shell/navegacion_catalogo.h"

namespace cardo {

namespace {

const QString kArbolDatosSistema = QStringLiteral("Sistema");
const QString kArbolDatosRechazo = QStringLiteral("El servidor rechazó %1 renglón(es) al grabar");

QString arbolDatosTexto(const ClientDataSet &ds, const char *campo)
{
    const Field *f = ds.findField(QString::fromLatin1(campo));
    return f ? f->asString() : QString();
}

// A missing field and a null one both read as 0, which leeDatos relies on to detect a user without
// a default node.
int arbolDatosEntero(const ClientDataSet &ds, const char *campo)
{
    const Field *f = ds.findField(QString::fromLatin1(campo));
    return f && !f->isNull() ? f->asInteger() : 0;
}

void arbolDatosRevisa(int errores)
{
    if (errores > 0) {
        throw Error(kArbolDatosRechazo.arg(errores));
    }
}

} // namespace

ArbolUsuarioDatos::ArbolUsuarioDatos(DmCliente &cliente)
    : m_cliente(cliente)
{}

void ArbolUsuarioDatos::conectaUsuarios()
{
    // An active data set counts as already read, so repeated positioning costs no further server
    // call and keeps edits that are not sent yet.
    if (m_cdsUsuarios.isActive()) {
        return;
    }
    int longitud = 0;
    bool bloqueo = false;
    const OleVariant paquete =
        APIClienteSistema::getSingleton().getUsuarios(longitud, m_cliente.getGrupoActivo(), bloqueo);
    m_cdsUsuarios.setData(paquete.toByteArray());
}

bool ArbolUsuarioDatos::posicionaUsuario(int usuario)
{
    conectaUsuarios();
    return m_cdsUsuarios.locate(QStringLiteral("US_CODIGO"), OleVariant(usuario));
}

bool ArbolUsuarioDatos::posicionaUsuarioActivo()
{
    return posicionaUsuario(m_cliente.usuario());
}

int ArbolUsuarioDatos::usuarioPosicionado() const
{
    return m_cdsUsuarios.isActive() && !m_cdsUsuarios.isEmpty() ? arbolDatosEntero(m_cdsUsuarios, "US_CODIGO")
                                                                : 0;
}

int ArbolUsuarioDatos::appNumber() const
{
    return m_cliente.getAppNumber();
}

void ArbolUsuarioDatos::getArbolUsuario(int usuario)
{
    const OleVariant paquete = APIClienteSistema::getSingleton().getUsuarioArbolApp(usuario, appNumber());
    m_cdsArbol.setData(paquete.toByteArray());
    // The order matters beyond display: leeDatos expects the header, with an AB_ORDEN below 1, as
    // the first row, and the parent search in ArbolMgr needs parents before their children.
    m_cdsArbol.setIndexFieldNames(QStringLiteral("AB_ORDEN"));
}

void ArbolUsuarioDatos::cargaArbolArchivo(const QString &archivo)
{
    m_cdsArbol.close();
    m_cdsArbol.loadFromFile(archivo);
    m_cdsArbol.setIndexFieldNames(QStringLiteral("AB_ORDEN"));
}

void ArbolUsuarioDatos::guardaArbolArchivo(const QString &archivo) const
{
    m_cdsArbol.saveToFile(archivo);
}

void ArbolUsuarioDatos::enviaUsuarios()
{
    if (m_cdsUsuarios.changeCount() == 0) {
        return;
    }
    int errores = 0;
    APIClienteSistema::getSingleton().grabaUsuarios(OleVariant::fromByteArray(m_cdsUsuarios.delta()),
                                                    m_cliente.usuario(), errores);
    // The check comes before the merge so that a refusal throws with the change log intact, and
    // the next call sends the same changes again.
    arbolDatosRevisa(errores);
    m_cdsUsuarios.mergeChangeLog();
}

void ArbolUsuarioDatos::enviaArbol(int usuario)
{
    if (m_cdsArbol.changeCount() == 0) {
        return;
    }
    int errores = 0;
    APIClienteSistema::getSingleton().grabaArbolApp(usuario, appNumber(),
                                                    OleVariant::fromByteArray(m_cdsArbol.delta()), errores);
    arbolDatosRevisa(errores);
    m_cdsArbol.mergeChangeLog();
}

DatosArbolUsuario ArbolUsuarioDatos::cargaDatosUsuario(const QString &archivo)
{
    return leeDatos(m_cdsUsuarios, archivo, true);
}

DatosArbolUsuario ArbolUsuarioDatos::cargaDatosNavBar(const ClientDataSet &usuario)
{
    return leeDatos(usuario, QString(), false);
}

void ArbolUsuarioDatos::llenaArbolGrupo(ArbolMgr &mgr, const DatosArbolUsuario &datos,
                                        const NavegacionContexto &contexto)
{
    // Set even when there is no own tree, so that other entries added later through the same
    // manager can still match the default node.
    mgr.setNumDefault(datos.nodoDefault);
    if (!datos.tieneArbol) {
        return;
    }
    // Starts at the current row on purpose; going back to the first one would add the header as a
    // node.
    for (; !m_cdsArbol.eof(); m_cdsArbol.next()) {
        const int nodo = arbolDatosEntero(m_cdsArbol, "AB_NODO");
        NodoInfo info = getNodoInfo(nodo, contexto);
        info.caption = arbolDatosTexto(m_cdsArbol, "AB_DESCRIP");
        // The group takes the place of the root, so a row with AB_NIVEL 1 is added at level 0 and
        // one with 2 at level 1.
        mgr.nodoNivel(arbolDatosEntero(m_cdsArbol, "AB_NIVEL") - 1, info, nodo);
    }
}

DatosArbolUsuario ArbolUsuarioDatos::leeDatos(const ClientDataSet &usuarios, const QString &archivo,
                                              bool nombreSistema)
{
    DatosArbolUsuario datos;
    const int usuario = arbolDatosEntero(usuarios, "US_CODIGO");
    datos.nombreNodoInicial = arbolDatosTexto(usuarios, "US_NOMBRE");
    datos.incluirSistema = arbolDatosTexto(usuarios, "US_ARBOL") == QLatin1String("S");
    datos.nodoDefault = arbolDatosEntero(usuarios, "US_FORMA");
    if (nombreSistema && m_cliente.empresaAbierta()) {
        datos.nombreNodoInicial = kArbolDatosSistema;
    }
    if (archivo.isEmpty()) {
        getArbolUsuario(usuario);
    } else {
        cargaArbolArchivo(archivo);
    }
    m_cdsArbol.first();
    if (!m_cdsArbol.isEmpty()) {
        // The header means different things by source. In a file it carries the settings, AB_NIVEL
        // above 0 for including the system tree and AB_NODO for the default node, and these
        // replace the values of the user row. From the server only its description counts, and a
        // blank one keeps the name already chosen.
        if (arbolDatosEntero(m_cdsArbol, "AB_ORDEN") < 1) {
            if (!archivo.isEmpty()) {
                datos.incluirSistema = arbolDatosEntero(m_cdsArbol, "AB_NIVEL") > 0;
                datos.nodoDefault = arbolDatosEntero(m_cdsArbol, "AB_NODO");
            } else if (!arbolDatosTexto(m_cdsArbol, "AB_DESCRIP").trimmed().isEmpty()) {
                datos.nombreNodoInicial = arbolDatosTexto(m_cdsArbol, "AB_DESCRIP");
            }
            m_cdsArbol.next();
        }
        // With only a header row the cursor is now at the end, so the user counts as having no
        // tree.
        datos.tieneArbol = !m_cdsArbol.eof();
    }
    // Runs after the header is read, so a 0 from either the user row or a file ends up as node 28.
    if (datos.nodoDefault == 0) {
        datos.nodoDefault = kNodoDefault;
    }
    return datos;
}

} // namespace cardo
