#include "session/dm_cliente.h"
#include "shell/tests/camino_oficinista.h"
#include "shell/tests/shell_servidor_prueba.h"
#include "test_support/temp_dir.h"

#include <QDateTime>

#include <memory>

namespace cardo {

// The road of a payroll clerk through the main window, started as the program starts it, against
// the stand-in server in process on the demo company, walked step by step.
// The road on each back end: the stand-in server over SQLite files or over PostgreSQL.
class ShellCaminoTest : public ShellServidorTest, public ::testing::WithParamInterface<AppserverBackend>
{
protected:
    AppserverBackend backend() const override { return GetParam(); }

    void SetUp() override
    {
        ShellServidorTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        preparaCliente(false);
        creaShell();
        // The client's today is the server's, whose demo company's periods are around it.
        dm->cliente().setHoy(
            [hoy = QDateTime::fromMSecsSinceEpoch(clock.now(), Qt::UTC).date()] { return hoy; });
        camino = std::make_unique<CaminoOficinista>(
            *dm, *shell, [this] { return server->storage().empresa(QStringLiteral("DEMO")); },
            salidas.path());
    }

    void TearDown() override
    {
        camino.reset();
        ShellServidorTest::TearDown();
    }

    std::unique_ptr<CaminoOficinista> camino;
    testing::TempDir salidas;
};

// The clerk's day.
INSTANTIATE_TEST_SUITE_P(Backends, ShellCaminoTest, appserverBackends(), appserverBackendName);

TEST_P(ShellCaminoTest, aClerksDayThroughTheMainWindow)
{
    // The login dialog as the user fills it; the demo company opens.
    entraEmpresaDemo();
    ASSERT_FALSE(HasFatalFailure());
    int buscado = 0;
    camino->buscaEmpleado(buscado);
    ASSERT_GT(buscado, 0);
    int nuevo = 0;
    camino->alta(nuevo);
    ASSERT_GT(nuevo, 0);
    camino->cambioSalario(nuevo);
    camino->agregaDesdeKardex();
    camino->eligePeriodo();
    camino->excepcionMonto(buscado);
    camino->excepcionDiaHora(buscado);
    camino->calculaPeriodo();
    camino->totalesDelPeriodo(buscado, nuevo);
    camino->imprimeMontos(buscado);
    camino->imprimeRecibos();
    camino->imprimeListado();
    camino->exportaKardex(nuevo);
    camino->dosChecadas(nuevo);
    camino->exportaSua(nuevo);
}

} // namespace cardo
