#pragma once

#include "appserver/demo_company.h"
#include "appserver/timbrado/servicio_timbrado.h"
#include "process/widgets/tests/wiz_nom_sesion_test.h"
#include "server_api/catalogos/catalogos_numeros.h"
#include "timbrado/dm_timbrado.h"

#include <initializer_list>
#include <memory>

namespace cardo {

// The demo's user in the demo company with the stamping module over the stand-in server and a
// stand-in stamping service at the installation's address; the user's group may read the legal
// entities and the stamping accounts (the request header needs both).
class TimbradoSesionTest : public WizNomSesionTest
{
protected:
    void SetUp() override
    {
        WizNomSesionTest::SetUp();
        daDerechos({descriptorCatalogo(Cds::RSocial).derecho, DmTimbrado::kDerechoCuentasTimbrado});
        clientRegistry()->setTimbradoUrl(servicio.origen());
        ContextoTimbrado c;
        c.empresa = [this] { return sesion.empresa(); };
        c.tieneDerecho = [this](int indice, int bit) { return sesion.derechos().tieneDerecho(indice, bit); };
        c.usuario = [this] {
            return UsuarioEncabezado{
                .usuario = sesion.usuario(), .nombre = QStringLiteral("Demo"), .clienteSistema = 4127};
        };
        c.registro = [] { return clientRegistry(); };
        timbrado = std::make_unique<DmTimbrado>(std::move(c));
    }
    void TearDown() override
    {
        timbrado.reset();
        WizNomSesionTest::TearDown();
    }

    // Bit 1 of each right for the demo user's group, read again by the session.
    void daDerechos(std::initializer_list<int> derechos)
    {
        for (const int derecho : derechos) {
            server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"), derecho, 1);
        }
        sesion.cargaArregloDerechos();
    }

    ServicioTimbrado servicio;
    std::unique_ptr<DmTimbrado> timbrado;
};

} // namespace cardo
