/*
 * Builds a DmSistema whose context callbacks give fixed answers: the administration context is
 * filled first, the caller may then change it, and the system context takes its company and group
 * from the result.
 */
#include "sistema/tests/sistema_test_support.h"

#include "appserver/tests/appserver_module_support.h"

namespace cardo {

std::unique_ptr<DmSistema> creaDmSistemaPrueba(int usuario, int grupo, std::function<DateTime()> ahora,
                                               const std::function<void(ContextoAdministracion &)> &ajusta)
{
    ContextoAdministracion c;
    c.empresa = [usuario, grupo] { return appserverTestEmpresa(QStringLiteral("DEMO"), usuario, grupo); };
    c.grupoActivo = [grupo] { return grupo; };
    c.usuario = [usuario] { return usuario; };
    c.tipoCompany = [] { return 0; };
    c.tieneDerecho = [](int, int) { return true; };
    c.ahora = std::move(ahora);
    if (ajusta) {
        ajusta(c);
    }
    // Filled after ajusta has run, so that a company or group it replaced reaches both contexts.
    ContextoSistema datos;
    datos.empresa = c.empresa;
    datos.codigoEmpresa = [] { return QStringLiteral("DEMO"); };
    datos.grupoActivo = c.grupoActivo;
    datos.globalBooleano = [](int) { return false; };
    return std::make_unique<DmSistema>(std::move(c), std::move(datos));
}

} // namespace cardo
