#pragma once

#include <QLatin1String>
#include <QUuid>

#include <span>

namespace cardo {

// The modules of the application server. A caller names a module by its class identifier; the
// application and library names are literal parts of every request path
// (<base>/<library>.dll/cardo/<application>/<operation>).
enum class ServerModule {
    Global,
    Login,
    Consultas,
    Tablas,
    Sistema,
    ReporteadorDD,
    Catalogos,
    Recursos,
    Imss,
    DCalcNomina,
    DAnualNomina,
    Asistencia,
    Super,
    TimbradoCatalogos,
    Cafeteria,
    Nomina,
    Labor,
    ServerMedico,
    TimbradoNomina,
    TimbradoSistema,
    Kiosco,
    Presupuestos,
};

// How a module's replies are wrapped: A, "Result" holds text; B, "Result" holds an object.
enum class Envelope { None, A, B };

struct ServerModuleInfo final
{
    ServerModule module;
    QLatin1String applicationName;
    QLatin1String libraryName;
    QUuid classId;
    Envelope envelope;
    int operationCount; // operations the client provides
};

// Every module, in the order of ServerModule.
std::span<const ServerModuleInfo> serverModules();
const ServerModuleInfo &serverModuleInfo(ServerModule module);
// The module with that class identifier; nullptr for any other identifier.
const ServerModuleInfo *findServerModule(const QUuid &classId);

} // namespace cardo
