#include "sistema/dm_sistema.h"

#include "foundation/date_utils.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "server_api/sistema/api_cliente_sistema.h"

namespace cardo {

DmSistema::DmSistema(ContextoAdministracion contexto, ContextoSistema datos)
    : DmBaseSistema(std::move(contexto))
    , m_datos(std::move(datos))
{
    nombra(m_adicionalesAccesos, "cdsAdicionalesAccesos");
    m_adicionalesAccesos.alEnviarDatos = [this](VelaClientDataSet &ds) {
        ds.postData();
        if (ds.changeCount() == 0) {
            return;
        }
        int errores = 0;
        const int grupo = cdsGrupos().field(QStringLiteral("GR_CODIGO")).asInteger();
        if (ds.reconciliar(servidorSistema().grabaAccesosAdicionales(getEmpresaAccesos(), grupo,
                                                                     ds.deltaNull(), errores))) {
            // The new rows take their keys on the server.
            conectaAccesosAdicionales();
            refrescaEmpresasAccesos();
        }
    };
    nombra(m_poll, "cdsPoll");
    m_poll.alAdquirirDatos = [this](VelaClientDataSet &ds) {
        ds.setData(servidorSistema().getPoll().toByteArray());
    };
    nombra(m_terminales, "cdsTerminales");
    m_terminales.setLookupName(QStringLiteral("Terminales"));
    m_terminales.setLookupKeyField(QStringLiteral("TE_CODIGO"));
    m_terminales.setLookupDescriptionField(QStringLiteral("TE_NOMBRE"));
    m_terminales.setLookupActivoField(QStringLiteral("TE_ACTIVO"));
    m_terminales.alAdquirirDatos = [this](VelaClientDataSet &ds) {
        ds.setData(servidorSistema().consultaTerminal(QString()).toByteArray());
    };
}

VelaClientDataSet *DmSistema::getcdsAccesos()
{
    switch (arbolSeleccionado()) {
    case ArbolDerechos::adCardo:
        return DmBaseSistema::getcdsAccesos();
    case ArbolDerechos::adAdicionales:
        return &m_adicionalesAccesos;
    default:
        return nullptr;
    }
}

void DmSistema::conectaAccesosAdicionales()
{
    const int grupo = cdsGrupos().field(QStringLiteral("GR_CODIGO")).asInteger();
    m_adicionalesAccesos.setData(
        servidorSistema().getDerechosAdicionales(getEmpresaAccesos(), grupo).toByteArray());
}

void DmSistema::grabaBaseAdicionales()
{
    servidorSistema().grabaBaseAdicionales(getEmpresaAccesos(),
                                           cdsGrupos().field(QStringLiteral("GR_CODIGO")).asInteger());
}

bool DmSistema::localizaDerechoAdicional(int posicion)
{
    return m_adicionalesAccesos.isActive() &&
           m_adicionalesAccesos.locate(
               QStringLiteral("GR_CODIGO;LLAVE"),
               QList<OleVariant>{OleVariant(cdsGrupos().field(QStringLiteral("GR_CODIGO")).asInteger()),
                                 OleVariant(posicion - kBaseAdicionales)});
}

qint16 DmSistema::buscaDerechoAdicionales(int posicion)
{
    return posicion > kBaseAdicionales && localizaDerechoAdicional(posicion)
               ? qint16(m_adicionalesAccesos.field(QStringLiteral("GX_DERECHO")).asInteger())
               : qint16(0);
}

void DmSistema::grabaDerecho(int posicion, qint16 derecho, const QStringList &ruta,
                             const TextoBitacora &texto, const QString &codigo)
{
    if (arbolSeleccionado() != ArbolDerechos::adAdicionales) {
        DmBaseSistema::grabaDerecho(posicion, derecho, ruta, texto, codigo);
        return;
    }
    VelaClientDataSet &ds = m_adicionalesAccesos;
    if (posicion > kBaseAdicionales && localizaDerechoAdicional(posicion)) {
        if (ds.field(QStringLiteral("GX_DERECHO")).asInteger() != derecho) {
            ds.edit();
            ds.field(QStringLiteral("GX_DERECHO")).setAsInteger(derecho);
            ds.post();
        }
        return;
    }
    // A group without a stored row is known by its code, never by its caption: two groups may
    // share a title.
    VelaLookupDataSet &grupos = datos().cdsGruposAdic();
    if (codigo.trimmed().isEmpty() || !grupos.isActive() ||
        !grupos.locate(QStringLiteral("GX_CODIGO"), OleVariant(codigo))) {
        throw Error(QStringLiteral("Error al grabar los derechos de acceso de datos adicionales"));
    }
    if (ds.locate(QStringLiteral("GX_CODIGO"), OleVariant(codigo))) {
        ds.edit();
    } else {
        ds.append();
        ds.field(QStringLiteral("GR_CODIGO"))
            .setAsInteger(cdsGrupos().field(QStringLiteral("GR_CODIGO")).asInteger());
        ds.field(QStringLiteral("CM_CODIGO"))
            .setAsString(cdsEmpresasAccesos().field(QStringLiteral("CM_CODIGO")).asString());
        ds.field(QStringLiteral("GX_CODIGO")).setAsString(codigo);
    }
    ds.field(QStringLiteral("GX_DERECHO")).setAsInteger(derecho);
    ds.post();
}

void DmSistema::notifyDataChange(const std::vector<int> &entidades)
{
    DmBaseSistema::notifyDataChange(entidades);
    for (const int entidad : entidades) {
        switch (entidad) {
        case kEntidadTerminalesPoll:
            m_poll.setDataChange();
            m_terminales.setDataChange();
            break;
        case kEntidadDispositivos:
            m_datos.cdsSistLstDispositivos().setDataChange();
            break;
        case kEntidadTerminales:
            m_terminales.setDataChange();
            break;
        default:
            break;
        }
    }
}

void DmSistema::leeAdicionales()
{
    m_datos.cdsGruposAdic().refrescar();
    m_datos.cargaCamposAdicionales(m_camposAdic, m_clasificaciones, true);
}

QString DmSistema::getNameTabAdic(int entidad) const
{
    for (int i = 0; i < m_camposAdic.count(); ++i) {
        const CampoAdicional &campo = m_camposAdic.at(i);
        if (campo.tipo == ExCampoTipo::xctTabla && campo.entidad == entidad) {
            return campo.letrero;
        }
    }
    return {};
}

void DmSistema::asignaAdicionalesDefault(ClientDataSet &registro) const
{
    for (int i = 0; i < m_camposAdic.count(); ++i) {
        const CampoAdicional &campo = m_camposAdic.at(i);
        if (campo.clasificacion.trimmed().isEmpty()) {
            continue;
        }
        Field &destino = registro.field(campo.campo);
        switch (campo.tipo) {
        case ExCampoTipo::xctBooleano:
        case ExCampoTipo::xctBoolStr:
            destino.setAsString(campo.valorDefault.trimmed().isEmpty() ? QStringLiteral("N")
                                                                       : campo.valorDefault);
            break;
        case ExCampoTipo::xctFecha:
            destino.setAsDateTime(textoAFecha(campo.valorDefault));
            break;
        default:
            destino.setAsString(campo.valorDefault);
            break;
        }
    }
}

void DmSistema::conectaGrupoAdAdmin(const OleVariant &empresa)
{
    OleVariant campos;
    m_datos.cdsGruposAdic().setData(servidorSistema().getGruposAdic(empresa, campos).toByteArray());
    m_datos.cdsCamposAdic().setData(campos.toByteArray());
}

} // namespace cardo
