#pragma once

#include "server_api/e2e/tests/end_to_end_support.h"
#include "sistema/dm_sistema.h"

#include <memory>

namespace cardo {

// The system data module of the demo's administrator (user 1 in group 1, company DEMO), for the
// tests against the stand-in server; it shows no box of its own.
inline std::unique_ptr<DmSistema> dmSistemaAdministradorDemo()
{
    ContextoAdministracion c;
    c.empresa = [] { return appserverTestEmpresa(QStringLiteral("DEMO"), 1, 1); };
    c.grupoActivo = [] { return 1; };
    c.usuario = [] { return 1; };
    c.tipoCompany = [] { return 0; };
    c.tieneDerecho = [](int, int) { return true; };
    ContextoSistema datos;
    datos.empresa = c.empresa;
    datos.codigoEmpresa = [] { return QStringLiteral("DEMO"); };
    datos.grupoActivo = c.grupoActivo;
    datos.globalBooleano = [](int) { return false; };
    return std::make_unique<DmSistema>(std::move(c), std::move(datos));
}

// The stand-in server with the administrator's session and that module.
class DmSistemaAdministradorTest : public EndToEndTest
{
protected:
    void SetUp() override
    {
        EndToEndTest::SetUp();
        endToEndEntra(QStringLiteral("ADMIN"), appserverTestAdminClave());
        dm = dmSistemaAdministradorDemo();
    }

    void TearDown() override
    {
        dm.reset();
        EndToEndTest::TearDown();
    }

    std::unique_ptr<DmSistema> dm;
};

} // namespace cardo
