#include "foundation/field.h"
#include "server_api/sistema/api_cliente_sistema.h"
#include "sistema/campos_sistema.h"
#include "sistema/dm_sistema.h"

#include <QScopeGuard>

namespace cardo {

namespace {

// "Antes: " + the codes before, CR LF, the word for after and the codes after.
QString lisBitacora(const QString &antes, const char *despues, const QString &ahora)
{
    return QStringLiteral("Antes: ") + antes + QStringLiteral("\r\n") + QString::fromUtf8(despues) + ahora;
}

// Empties a list data set so that what is appended next is its whole new content.
void lisVacia(ClientDataSet &ds)
{
    if (ds.isEditing()) {
        ds.cancel();
    }
    ds.emptyDataSet();
    ds.mergeChangeLog();
}

void lisAgrega(ClientDataSet &ds, int usuario, const char *campo, const QString &codigo)
{
    ds.append();
    ds.field(QStringLiteral("US_CODIGO")).setAsInteger(usuario);
    ds.field(QLatin1String(campo)).setAsString(codigo);
    ds.post();
}

} // namespace

void DmSistema::instalaListasUsuario()
{
    nombra(m_userSuperAreas, "cdsUserSuperAreas");
    nombra(m_userSuper, "cdsUserSuper");
    nombra(m_userSuperSuper, "cdsUserSuperSuper");
    for (VelaClientDataSet *ds : {&m_userSuperAreas, &m_userSuper, &m_userSuperSuper}) {
        instalaReconcilia(*ds);
    }
    m_userSuperAreas.alEnviarDatos = [this](VelaClientDataSet &ds) {
        enviaLista(ds, [this](const OleVariant &delta, int &errores) {
            return servidorSistema().grabaUsuarioAreas(contexto().empresa(), usuarioListas(), delta, errores,
                                                       m_textoListas);
        });
    };
    // The scratch data set holds the cost centres while their save sends it, the areas in charge
    // otherwise.
    m_userSuper.alEnviarDatos = [this](VelaClientDataSet &ds) {
        const int usuario = usuarioListas();
        if (m_userSuperCCosto) {
            enviaLista(ds, [this, usuario](const OleVariant &delta, int &errores) {
                return servidorSistema().grabaUsuarioCCosto(contexto().empresa(), delta, errores, usuario,
                                                            m_textoListas, m_nombreCosteo);
            });
            return;
        }
        enviaLista(ds, [this, usuario](const OleVariant &delta, int &errores) {
            return servidorSistema().grabaUsuariosSupervisores(contexto().empresa(), delta, errores, usuario,
                                                               m_textoListas);
        });
    };
    m_userSuperSuper.alEnviarDatos = [this](VelaClientDataSet &ds) {
        const int usuario = usuarioListas();
        enviaLista(ds, [this, usuario](const OleVariant &delta, int &errores) {
            return servidorSistema().grabaUsuariosSuperSuper(contexto().empresa(), delta, errores, usuario,
                                                             m_textoListas);
        });
    };
}

int DmSistema::usuarioListas()
{
    if (m_duenoLista > 0) {
        return m_duenoLista;
    }
    return sisEntero(cdsUsuarios(), "US_CODIGO");
}

void DmSistema::enviaLista(VelaClientDataSet &ds,
                           const std::function<OleVariant(const OleVariant &delta, int &errores)> &graba)
{
    ds.postData();
    const auto limpia = qScopeGuard([this] { m_textoListas.clear(); });
    int errores = 0;
    // The server takes the rows as the user's whole list: no row is an empty list.
    ds.reconciliar(graba(ds.deltaNull(), errores));
}

QString DmSistema::listaCamposAreas(const QString &campo)
{
    // The areas come with every area of the company: the user's are those with its number.
    QStringList codigos;
    for (m_userSuperAreas.first(); !m_userSuperAreas.eof(); m_userSuperAreas.next()) {
        const QString codigo = m_userSuperAreas.field(campo).asString().trimmed();
        if (!codigo.isEmpty() && sisEntero(m_userSuperAreas, "US_CODIGO") > 0) {
            codigos.append(codigo);
        }
    }
    return codigos.join(QLatin1Char(','));
}

QString DmSistema::listaCamposUserSuper(const QString &campo)
{
    QStringList codigos;
    for (m_userSuper.first(); !m_userSuper.eof(); m_userSuper.next()) {
        const QString codigo = m_userSuper.field(campo).asString().trimmed();
        if (!codigo.isEmpty()) {
            codigos.append(codigo);
        }
    }
    return codigos.join(QLatin1Char(','));
}

void DmSistema::cargaListaAreas(ListaSeleccion &lista)
{
    m_userSuperAreas.setData(servidorSistema()
                                 .getUsuarioAreas(contexto().empresa(), sisEntero(cdsUsuarios(), "US_CODIGO"))
                                 .toByteArray());
    lista.clear();
    for (m_userSuperAreas.first(); !m_userSuperAreas.eof(); m_userSuperAreas.next()) {
        lista.push_back({sisTexto(m_userSuperAreas, "CB_AREA") + QLatin1Char('=') +
                             sisTexto(m_userSuperAreas, "TB_ELEMENT"),
                         sisEntero(m_userSuperAreas, "US_CODIGO")});
    }
}

void DmSistema::descargaListaAreas(const ListaSeleccion &lista)
{
    const int usuario = sisEntero(cdsUsuarios(), "US_CODIGO");
    const QString antes = listaCamposAreas(QStringLiteral("CB_AREA"));
    lisVacia(m_userSuperAreas);
    for (const ElementoSeleccion &e : lista) {
        if (e.marca > 0) {
            lisAgrega(m_userSuperAreas, usuario, "CB_AREA", e.codigo());
        }
    }
    m_textoListas = lisBitacora(antes, "Despues: ", listaCamposAreas(QStringLiteral("CB_AREA")));
    m_userSuperAreas.enviar();
}

QString DmSistema::cargaListaCCosto(ListaSeleccion &lista, bool mostrarActivos, ClientDataSet &nivelCosteo,
                                    const QString &nombreCosteo)
{
    const QString indice = nivelCosteo.indexFieldNames();
    {
        const auto restaura =
            qScopeGuard([&nivelCosteo, &indice] { nivelCosteo.setIndexFieldNames(indice); });
        nivelCosteo.setIndexFieldNames(QStringLiteral("TB_ELEMENT"));
        lista.clear();
        for (nivelCosteo.first(); !nivelCosteo.eof(); nivelCosteo.next()) {
            lista.push_back(
                {sisTexto(nivelCosteo, "TB_CODIGO") + QLatin1Char('=') + sisTexto(nivelCosteo, "TB_ELEMENT"),
                 0});
        }
    }
    cargaUsuarioCCosto(sisEntero(cdsUsuarios(), "US_CODIGO"));
    for (m_userSuper.first(); !m_userSuper.eof(); m_userSuper.next()) {
        const QString codigo = sisTexto(m_userSuper, "CB_NIVEL");
        const auto e = std::find_if(lista.begin(), lista.end(),
                                    [&codigo](const ElementoSeleccion &x) { return x.codigo() == codigo; });
        if (e != lista.end()) {
            e->marca = 1;
        } else {
            lista.push_back({codigo + QStringLiteral("= ???"), 1});
        }
    }
    if (mostrarActivos) {
        QStringList inactivos;
        for (nivelCosteo.first(); !nivelCosteo.eof(); nivelCosteo.next()) {
            if (sisTexto(nivelCosteo, "TB_ACTIVO").toUpper() != QLatin1String("S")) {
                inactivos.append(sisTexto(nivelCosteo, "TB_CODIGO"));
            }
        }
        std::erase_if(lista, [&inactivos](const ElementoSeleccion &e) {
            return e.marca == 0 && inactivos.contains(e.codigo());
        });
    }
    return QStringLiteral("Asignar ") + nombreCosteo + QStringLiteral(" a ") +
           sisTexto(cdsUsuarios(), "US_NOMBRE");
}

void DmSistema::descargaListaCCosto(const ListaSeleccion &lista, const QString &nombreCosteo)
{
    const int usuario = sisEntero(cdsUsuarios(), "US_CODIGO");
    const QString antes = listaCamposUserSuper(QStringLiteral("CB_NIVEL"));
    lisVacia(m_userSuper);
    for (const ElementoSeleccion &e : lista) {
        if (e.marca > 0) {
            lisAgrega(m_userSuper, usuario, "CB_NIVEL", e.codigo());
        }
    }
    m_textoListas = lisBitacora(antes, "Después: ", listaCamposUserSuper(QStringLiteral("CB_NIVEL")));
    m_nombreCosteo = nombreCosteo;
    m_userSuperCCosto = true;
    const auto restaura = qScopeGuard([this] { m_userSuperCCosto = false; });
    m_userSuper.enviar();
}

void DmSistema::cargaUsuarioCCosto(int usuario)
{
    m_userSuper.setData(servidorSistema().getUsuarioCCosto(contexto().empresa(), usuario).toByteArray());
}

void DmSistema::obtenerUsuarioSupervisores(int usuario)
{
    m_userSuperSuper.setData(
        servidorSistema().getUsuarioSuperSuper(contexto().empresa(), usuario).toByteArray());
    m_userSuper.setData(
        servidorSistema().getUsuarioSupervisores(contexto().empresa(), usuario).toByteArray());
}

void DmSistema::enrolamientoSupervisor()
{
    m_asignaEnrolamiento.close();
    m_asignaEnrolamiento.clearFieldDefs();
    m_asignaEnrolamiento.addFieldDef({QStringLiteral("Codigo"), FieldType::String, 25});
    m_asignaEnrolamiento.addFieldDef({QStringLiteral("Supervisor"), FieldType::String, 255});
    for (const char *campo : {"Equipo", "Enabled", "Activo"}) {
        m_asignaEnrolamiento.addFieldDef({QLatin1String(campo), FieldType::Boolean});
    }
    m_asignaEnrolamiento.createDataSet();
}

void DmSistema::cargarNivelesSupervisores(ClientDataSet &nivel, int usuario)
{
    obtenerUsuarioSupervisores(usuario);
    m_usrSprSprAntes.clear();
    if (!m_asignaEnrolamiento.isActive()) {
        enrolamientoSupervisor();
    }
    m_asignaEnrolamiento.emptyDataSet();
    if (auto *vela = dynamic_cast<VelaClientDataSet *>(&nivel)) {
        vela->refrescar();
    }
    QStringList antes;
    for (nivel.first(); !nivel.eof(); nivel.next()) {
        const QString codigo = sisTexto(nivel, "TB_CODIGO");
        const bool equipo = m_userSuperSuper.locate(QStringLiteral("US_CODIGO;CB_NIVEL"),
                                                    {OleVariant(usuario), OleVariant(codigo)});
        if (equipo) {
            antes.append(codigo);
        }
        m_asignaEnrolamiento.append();
        m_asignaEnrolamiento.field(QStringLiteral("Codigo")).setAsString(codigo);
        m_asignaEnrolamiento.field(QStringLiteral("Supervisor")).setAsString(sisTexto(nivel, "TB_ELEMENT"));
        m_asignaEnrolamiento.field(QStringLiteral("Equipo")).setAsBoolean(equipo);
        m_asignaEnrolamiento.field(QStringLiteral("Enabled")).setAsBoolean(true);
        m_asignaEnrolamiento.field(QStringLiteral("Activo"))
            .setAsBoolean(sisTexto(nivel, "TB_ACTIVO").toUpper() == QLatin1String("S"));
        m_asignaEnrolamiento.post();
    }
    m_usrSprSprAntes = antes.join(QLatin1Char(','));
}

bool DmSistema::verificarNiveles()
{
    bool hay = false;
    if (m_asignaEnrolamiento.isActive()) {
        for (m_asignaEnrolamiento.first(); !m_asignaEnrolamiento.eof(); m_asignaEnrolamiento.next()) {
            hay = hay || m_asignaEnrolamiento.field(QStringLiteral("Equipo")).asBoolean();
        }
    }
    return hay;
}

void DmSistema::grabarUsuarioSupervisor(ClientDataSet &lista, bool verificar, int usuario, int dueno)
{
    // A choice that was never loaded is no new list: the user's stays as it is.
    if (!lista.isActive()) {
        return;
    }
    VelaClientDataSet &destino = verificar ? m_userSuperSuper : m_userSuper;
    lisVacia(destino);
    QStringList elegidos;
    for (lista.first(); !lista.eof(); lista.next()) {
        if (lista.field(QStringLiteral("Equipo")).asBoolean()) {
            const QString codigo = sisTexto(lista, "Codigo");
            elegidos.append(codigo);
            if (usuario > 0) {
                lisAgrega(destino, usuario, "CB_NIVEL", codigo);
            }
        }
    }
    QString &antes = verificar ? m_usrSprSprAntes : m_usrSprAntes;
    m_textoListas = usuario < 1
                        ? lisBitacora(elegidos.join(QLatin1Char(',')), "Después: ", QStringLiteral("\r\n"))
                        : lisBitacora(antes, "Después: ", elegidos.join(QLatin1Char(',')));
    m_duenoLista = usuario > 0 ? usuario : dueno;
    const auto termina = qScopeGuard([this, &antes] {
        m_duenoLista = 0;
        antes.clear();
    });
    destino.enviar();
}

} // namespace cardo
