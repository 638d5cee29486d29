/*
 * Fixture that logs in as ADMIN, picks the demo company and loads report 5 both as datasets in dm
 * and as the parsed definicion. The report context is built from callbacks that read the live
 * session, so dm must be created after the login. Output goes through the process-wide
 * ServiciosSalida, where previews are caught in a vector instead of being shown.
 */
#pragma once

#include "appserver/core/sql_exec.h"
#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "reportes/catalogo/dm_reportes.h"
#include "reportes/motor/salida_reporte.h"
#include "reportes/widgets/corrida_listado.h"
#include "reportes/widgets/grafica.h"
#include "session/tests/sesion_e2e_support.h"
#include "test_support/temp_dir.h"

#include <gtest/gtest.h>

namespace cardo {

// A stored listing of the demo company run through the stand-in server: the active employees'
// listing (report 5: four columns, an order and a yes/no filter).
class ListadoDemoTest : public SesionEndToEndTest
{
protected:
    void SetUp() override
    {
        // A failed login ends SetUp here with dm still null. GoogleTest then skips the test body
        // but still runs TearDown.
        SesionEndToEndTest::SetUp();
        ASSERT_EQ(sesion.getUsuario(QStringLiteral("ADMIN"), appserverTestAdminClave(),
                                    QStringLiteral("PC-LISTADOS"), false, true),
                  LogReply::lrOK)
            << mostrados.join(QLatin1Char('\n')).toStdString();
        eligeDemo();
        ContextoReportes c;
        c.empresa = [this] { return sesion.empresa(); };
        c.tieneDerecho = [this](int indice, int bit) { return sesion.derechos().tieneDerecho(indice, bit); };
        c.usuario = [this] { return sesion.usuario(); };
        c.grupo = [this] { return sesion.getGrupoActivo(); };
        // A fixed clock keeps whatever a report derives from the time equal on each run.
        c.ahora = [] { return DateTime::fromQDateTime(QDateTime(QDate(2026, 12, 19), QTime(10, 30))); };
        c.dirPlantillas = [this] { return carpeta.path() + QLatin1Char('/'); };
        dm = std::make_unique<DmReportes>(c);
        dm->leeDefinicion(5);
        definicion.carga(dm->cdsCampoRep());
        ServiciosSalida::actuales().preview = [this](std::shared_ptr<ReportePreparado> r,
                                                     const QString &nombre, bool) {
            previews.push_back(r);
            nombres << nombre;
        };
        ServiciosSalida::actuales().archivoOpciones = carpeta.filePath(QStringLiteral("3Formatos.INI"));
    }
    void TearDown() override
    {
        // The handlers hold this, so they must be gone before the fixture is destroyed.
        ServiciosSalida::actuales() = ServiciosSalida{};
        Grafica::setMuestra({});
        SesionEndToEndTest::TearDown();
    }

    void salida(TipoFormato formato, const QString &archivo)
    {
        // The header dataset takes values only between edit and post.
        VelaClientDataSet &h = dm->cdsEditReporte();
        h.edit();
        h.field(QStringLiteral("RE_PFILE")).setAsInteger(int(formato));
        h.field(QStringLiteral("RE_ARCHIVO")).setAsString(archivo);
        h.post();
    }

    int activos()
    {
        // Counts straight from the company database, which gives tests a figure that does not
        // depend on the listing.
        return sqlScalar(server->storage().empresa(QStringLiteral("DEMO")),
                         QStringLiteral("SELECT COUNT(*) FROM COLABORA WHERE CB_ACTIVO = 'S'"))
            .toInt();
    }

    testing::TempDir carpeta;
    std::unique_ptr<DmReportes> dm;
    DefinicionListado definicion;
    ContextoCorridaListado contexto;
    std::vector<std::shared_ptr<ReportePreparado>> previews;
    QStringList nombres;
};

} // namespace cardo
