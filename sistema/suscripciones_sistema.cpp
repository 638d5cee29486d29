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
        ds.postData();
        if (ds.changeCount() == 0) {
            return;
        }
        int errores = 0;
        ds.reconciliar(servidorSistema().grabaUsuarioSuscrip(contexto().empresa(), ds.deltaNull(), errores,
                                                             m_usuarioSuscrip));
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

} // namespace cardo
