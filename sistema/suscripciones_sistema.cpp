// The report subscriptions of one user or of one report, as the users screen and the report
// module edit them.

#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "server_api/sistema/api_cliente_sistema.h"
#include "sistema/dm_sistema.h"

namespace cardo {

void DmSistema::instalaSuscripciones()
{
    nombra(m_suscrip, "cdsSuscrip");
    m_suscrip.alAdquirirDatos = [this](VelaClientDataSet &) { cargaSuscripUsuario(usuarioPosicionado()); };
    m_suscrip.alCrearCampos = [](VelaClientDataSet &ds) {
        if (Field *frecuencia = ds.findField(QStringLiteral("SU_FRECUEN"))) {
            frecuencia->setAlignment(FieldAlignment::Left);
            frecuencia->events().onGetText = [](const Field &f, bool) {
                return f.isNull() ? QString()
                                  : obtieneElemento(ListasFijas::lfEmailFrecuencia, f.asInteger());
            };
        }
    };
    m_suscrip.events().onNewRecord = [this](ClientDataSet &ds) {
        ds.field(QStringLiteral("SU_FRECUEN")).setAsInteger(m_ultimaFrecuencia);
    };
    m_suscrip.events().beforePost = [this](ClientDataSet &ds) {
        const Field &frecuencia = ds.field(QStringLiteral("SU_FRECUEN"));
        m_ultimaFrecuencia = frecuencia.isNull() ? 0 : frecuencia.asInteger();
    };
    // Each row goes as the subscription of its own user; the server checks whom the session may
    // subscribe.
    m_suscrip.alEnviarDatos = [this](VelaClientDataSet &ds) {
        grabaCambios(ds, [this](const OleVariant &delta, int &errores) {
            return servidorSistema().grabaUsuarioSuscrip(contexto().empresa(), delta, errores,
                                                         m_usuarioSuscrip);
        });
    };
}

void DmSistema::cargaSuscripUsuario(int usuario)
{
    m_suscrip.setData(servidorSistema().getUsuarioSuscrip(contexto().empresa(), usuario).toByteArray());
    m_usuarioSuscrip = usuario;
}

void DmSistema::getReporteSuscrip(int reporte)
{
    m_suscrip.setData(servidorSistema().getReporteSuscrip(contexto().empresa(), reporte).toByteArray());
    m_usuarioSuscrip = contexto().usuario ? contexto().usuario() : 0;
}

bool DmSistema::agregaSuscripciones(int usuario, int reporte, int frecuencia, int hayDatos)
{
    if (!m_suscrip.locate(QStringLiteral("US_CODIGO"), OleVariant(usuario))) {
        m_suscrip.append();
        m_suscrip.field(QStringLiteral("RE_CODIGO")).setAsInteger(reporte);
        m_suscrip.field(QStringLiteral("US_CODIGO")).setAsInteger(usuario);
        m_suscrip.field(QStringLiteral("SU_FRECUEN")).setAsInteger(frecuencia);
        m_suscrip.field(QStringLiteral("SU_VACIO")).setAsInteger(hayDatos);
        m_suscrip.post();
    }
    return m_suscrip.changeCount() > 0;
}

bool DmSistema::agregaSuscripciones(int usuario, int reporte)
{
    return agregaSuscripciones(usuario, reporte, m_ultimaFrecuencia, 0);
}

void DmSistema::borraSuscripciones(int reporte)
{
    cargaSuscripUsuario(contexto().usuario ? contexto().usuario() : 0);
    if (m_suscrip.locate(QStringLiteral("RE_CODIGO"), OleVariant(reporte))) {
        m_suscrip.deleteRecord();
    }
    m_suscrip.enviar();
}

void DmSistema::asignaReporte(int reporte)
{
    for (m_suscrip.first(); !m_suscrip.eof(); m_suscrip.next()) {
        if (m_suscrip.field(QStringLiteral("RE_CODIGO")).asInteger() != reporte) {
            m_suscrip.edit();
            m_suscrip.field(QStringLiteral("RE_CODIGO")).setAsInteger(reporte);
            m_suscrip.post();
        }
    }
}

void DmSistema::vaciaSuscrip()
{
    if (m_suscrip.isActive()) {
        m_suscrip.cancelUpdates();
        m_suscrip.emptyDataSet();
    }
}

void DmSistema::grabaSuscrip()
{
    m_suscrip.enviar();
}

// ---- Roles of the e-mail notifications ----

void DmSistema::instalaRolesNotificacion()
{
    nombra(m_notificacionRoles, "cdsSistNotificacionRoles");
    m_notificacionRoles.alAdquirirDatos = [this](VelaClientDataSet &ds) {
        ds.setData(servidorSistema()
                       .getRolesNotificacionEmail(contexto().empresa(), empresaAbierta())
                       .toByteArray());
        ds.setIndexFieldNames(QStringLiteral("CM_CODIGO"));
    };
    m_notificacionRoles.alEnviarDatos = [this](VelaClientDataSet &ds) {
        if (ds.changeCount() == 0) {
            return;
        }
        int errores = 0;
        ds.reconciliar(
            servidorSistema().grabaRolesNotificacionEmail(ds.deltaNull(), errores, empresaAbierta()));
    };
}

QStringList DmSistema::listaRolesNotificacion()
{
    VelaClientDataSet roles;
    roles.setData(servidorSistema().getRoles().toByteArray());
    QStringList lineas;
    for (roles.first(); !roles.eof(); roles.next()) {
        lineas << roles.field(QStringLiteral("RO_CODIGO")).asString().trimmed() + QStringLiteral(" = ") +
                      roles.field(QStringLiteral("RO_NOMBRE")).asString();
    }
    return lineas;
}

QList<QPair<QString, QString>> DmSistema::rolesNotificacion()
{
    m_notificacionRoles.refrescar();
    QList<QPair<QString, QString>> lista;
    for (m_notificacionRoles.first(); !m_notificacionRoles.eof(); m_notificacionRoles.next()) {
        lista.append({m_notificacionRoles.field(QStringLiteral("RO_CODIGO")).asString().trimmed(),
                      m_notificacionRoles.field(QStringLiteral("RS_ACTIVO")).asString()});
    }
    return lista;
}

void DmSistema::descargaListaRolesNotificacionEmail(const QStringList &lineas, const QList<bool> &activos)
{
    VelaClientDataSet &ds = m_notificacionRoles;
    ds.conectar();
    while (!ds.isEmpty()) {
        ds.first();
        ds.deleteRecord();
    }
    const int quien = usuarioPosicionado();
    for (qsizetype i = 0; i < lineas.size(); ++i) {
        ds.append();
        ds.field(QStringLiteral("RO_CODIGO"))
            .setAsString(lineas[i].section(QLatin1Char('='), 0, 0).trimmed());
        ds.field(QStringLiteral("CM_CODIGO")).setAsString(empresaAbierta());
        ds.field(QStringLiteral("RS_ACTIVO"))
            .setAsString(i < activos.size() && activos[i] ? QStringLiteral("S") : QStringLiteral("N"));
        ds.field(QStringLiteral("RS_VACIO")).setAsInteger(0);
        ds.field(QStringLiteral("RS_US_CHG")).setAsInteger(quien);
        ds.post();
    }
    ds.enviar();
}

} // namespace cardo
