#pragma once

#include "session/tests/sesion_e2e_support.h"
#include "session/vela_client_registry.h"
#include "test_support/temp_dir.h"

namespace cardo {

// The session logged in to the demo company of the stand-in server, for the searches that ask it.
class UiSearchE2eTest : public SesionEndToEndTest
{
protected:
    void SetUp() override
    {
        SesionEndToEndTest::SetUp();
        VelaClientRegistry::Opciones opciones;
        opciones.archivo = carpeta.filePath(QStringLiteral("cardo.ini"));
        creaClientRegistry(opciones);
        clientRegistry()->setCompania(QStringLiteral("DEMO"));
        ASSERT_EQ(sesion.getUsuario(QStringLiteral("USUARIO"), appserverTestUsuarioClave(),
                                    QStringLiteral("PC-SESION"), false, true),
                  LogReply::lrOK);
        ASSERT_EQ(sesion.initCompany(), 1);
        ASSERT_TRUE(sesion.findCompany(QStringLiteral("DEMO")));
        sesion.setCompany();
    }
    void TearDown() override
    {
        destruyeClientRegistry();
        SesionEndToEndTest::TearDown();
    }

    testing::TempDir carpeta;
};

} // namespace cardo
