#include "sistema/dm_sistema.h"

#include "foundation/date_utils.h"
#include "foundation/field.h"
#include "server_api/sistema/api_cliente_sistema.h"

namespace cardo {

DmSistema::DmSistema(ContextoAdministracion contexto, ContextoSistema datos)
    : DmBaseSistema(std::move(contexto))
    , m_datos(std::move(datos))
{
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
