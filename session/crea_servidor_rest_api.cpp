#include "session/crea_servidor_rest_api.h"

#include "server_api/catalogos/api_cliente_catalogos.h"
#include "server_api/consultas/api_cliente_consultas.h"
#include "server_api/dcalcnomina/api_cliente_dcalcnomina.h"
#include "server_api/global/api_cliente_global.h"
#include "server_api/imss/api_cliente_imss.h"
#include "server_api/login/api_cliente_login.h"
#include "server_api/recursos/api_cliente_recursos.h"
#include "server_api/reporteadordd/api_cliente_reporteador_dd.h"
#include "server_api/sistema/api_cliente_sistema.h"
#include "server_api/tablas/api_cliente_tablas.h"

namespace cardo {

APICliente *creaServidorRestApi(const QUuid &classId)
{
    const ServerModuleInfo *info = findServerModule(classId);
    return info ? creaServidorRestApi(info->module) : nullptr;
}

APICliente *creaServidorRestApi(ServerModule module)
{
    switch (module) {
    case ServerModule::Global:
        return &APIClienteGlobal::getSingleton();
    case ServerModule::Login:
        return &APIClienteLogin::getSingleton();
    case ServerModule::Consultas:
        return &APIClienteConsultas::getSingleton();
    case ServerModule::Tablas:
        return &APIClienteTablas::getSingleton();
    case ServerModule::Sistema:
        return &APIClienteSistema::getSingleton();
    case ServerModule::Catalogos:
        return &APIClienteCatalogos::getSingleton();
    case ServerModule::ReporteadorDD:
        return &APIClienteReporteadorDD::getSingleton();
    case ServerModule::DCalcNomina:
        return &APIClienteDCalcNomina::getSingleton();
    case ServerModule::Imss:
        return &APIClienteIMSS::getSingleton();
    case ServerModule::Recursos:
        return &APIClienteRecursos::getSingleton();
    // Modules whose clients are not part of this build.
    case ServerModule::Kiosco:
    case ServerModule::Super:
    case ServerModule::DAnualNomina:
    case ServerModule::Asistencia:
    case ServerModule::TimbradoCatalogos:
    case ServerModule::Cafeteria:
    case ServerModule::Nomina:
    case ServerModule::Labor:
    case ServerModule::ServerMedico:
    case ServerModule::TimbradoNomina:
    case ServerModule::TimbradoSistema:
    case ServerModule::Presupuestos:
        return nullptr;
    }
    return nullptr;
}

} // namespace cardo
