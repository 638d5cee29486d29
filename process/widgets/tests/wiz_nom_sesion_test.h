#pragma once

#include "appserver/core/sql_exec.h"
#include "session/tests/sesion_e2e_support.h"
#include "session/vela_client_registry.h"
#include "test_support/temp_dir.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>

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

    QSqlDatabase demo() { return server->storage().empresa(QStringLiteral("DEMO")); }

    // The lines of the last process's log, joined.
    QString ultimoLog()
    {
        QStringList lineas;
        QSqlQuery q =
            sqlExec(demo(), QStringLiteral("SELECT PM_TEXTO FROM PROCESO_MSG WHERE PC_FOLIO = (SELECT "
                                           "MAX(PC_FOLIO) FROM PROCESO) ORDER BY PM_ORDEN"));
        while (q.next()) {
            lineas << q.value(0).toString();
        }
        return lineas.join(u'\n');
    }

    // How many processes the demo company has recorded.
    int procesos() { return sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM PROCESO")).toInt(); }

    testing::TempDir carpeta;
    int year = 0;
};

} // namespace cardo
