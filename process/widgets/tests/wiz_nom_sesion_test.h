#pragma once

#include "appserver/core/sql_exec.h"
#include "session/tests/sesion_e2e_support.h"
#include "session/vela_client_registry.h"
#include "test_support/temp_dir.h"

#include <QDateTime>

namespace cardo {

// The demo company open as its user, in the server's year, on weekly period 3: the session the
// wizards of the active period read.
class WizNomSesionTest : public SesionEndToEndTest
{
protected:
    void SetUp() override
    {
        SesionEndToEndTest::SetUp();
        VelaClientRegistry::Opciones opciones;
        opciones.archivo = carpeta.filePath(QStringLiteral("cardo.ini"));
        creaClientRegistry(opciones);
        clientRegistry()->setCompania(QStringLiteral("DEMO"));
        clientRegistry()->setTipoNomina(1);
        year = QDateTime::fromMSecsSinceEpoch(clock.now(), Qt::UTC).date().year();
        sesion.setHoy([y = year] { return QDate(y, 1, 20); });
        entraComoUsuario();
        eligeDemo();
        sesion.cargaArregloDerechos();
        sesion.initActivos();
    }
    void TearDown() override
    {
        destruyeClientRegistry();
        SesionEndToEndTest::TearDown();
    }

    // Weekly period 3 of the demo with these values, read again by the session.
    void periodo(const char *asignacion)
    {
        sqlExec(server->storage().empresa(QStringLiteral("DEMO")),
                QStringLiteral("UPDATE PERIODO SET %1 WHERE PE_TIPO = 1 AND PE_NUMERO = 3")
                    .arg(QLatin1String(asignacion)));
        sesion.setPeriodoTipo(1);
        ASSERT_TRUE(sesion.setPeriodoNumero(3));
        sesion.refrescaPeriodo();
    }

    testing::TempDir carpeta;
    int year = 0;
};

} // namespace cardo
