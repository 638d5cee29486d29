#include "foundation/error.h"
#include "foundation/vela_params.h"
#include "process/dm_procesos.h"
#include "process/process_info.h"
#include "test_support/temp_dir.h"

#include <QFile>
#include <QObject>

#include <gtest/gtest.h>

namespace cardo {

// The process module with every notice of an end handling written into one list, the main
// window's hook and the busy window among them.
class DmProcesosReconectaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dm = std::make_unique<DmProcesos>([] { return ContextoProceso(); });
        dm->setReconectaMenu([this] { eventos << QStringLiteral("reconecta"); });
        dm->setEsperaSua({[this](const QString &mensaje) { eventos << QStringLiteral("muestra ") + mensaje; },
                          [this] { eventos << QStringLiteral("cierra"); }});
        dm->setMuestraResultado([this](const ProcessInfo &info, const QString &, bool) {
            eventos << QStringLiteral("resultado %1").arg(info.proceso());
            return 0;
        });
        QObject::connect(dm.get(), &DmProcesos::datosProcesoCambiados, &receptor,
                         [this](int proceso) { eventos << QStringLiteral("refresca %1").arg(proceso); });
        QObject::connect(dm.get(), &DmProcesos::procesoTerminado, &receptor, [this](const ProcessInfo &info) {
            eventos << QStringLiteral("fin %1").arg(info.proceso());
        });
    }

    // An entry of the process list that ended with that status.
    int entrada(int proceso, ProcessStatus status)
    {
        ProcessInfo &info = dm->listaProcesos().agrega(false, DateTime());
        info.setResultado(varArrayOf({0, int(status), proceso, 0, 0, 0, 0.0, 0.0, 0, 0, 0, 0}));
        return dm->listaProcesos().count() - 1;
    }

    static OleVariant cargoSua(const VelaParams &p)
    {
        OleVariant cargo = OleVariant::createArray(0, 4);
        cargo.setAt(0, p.varValues());
        return cargo;
    }

    QStringList eventos;
    QObject receptor;
    std::unique_ptr<DmProcesos> dm;
};

TEST_F(DmProcesosReconectaTest, theHookRunsAfterEveryEndHandlingButTheImportsAndTheSynchronousOnes)
{
    const int ok = entrada(39, ProcessStatus::epsOK);
    const int error = entrada(39, ProcessStatus::epsError);
    const int importacion = entrada(188, ProcessStatus::epsOK);
    const int silencioso = entrada(12, ProcessStatus::epsError);
    const struct
    {
        const char *caso;
        std::function<void()> atiende;
        QStringList esperados;
    } casos[] = {
        {"ok", [&] { dm->handleProcessEnd(ok); }, {"resultado 39", "refresca 39", "reconecta", "fin 39"}},
        {"error", [&] { dm->handleProcessEnd(error); }, {"resultado 39", "reconecta", "fin 39"}},
        {"import", [&] { dm->handleProcessEnd(importacion); }, {"resultado 188", "fin 188"}},
        {"silent",
         [&] { dm->handleProcessSilent(silencioso); },
         {"resultado 12", "refresca 12", "reconecta", "fin 12"}},
        {"synchronous",
         [&] {
             dm->handleProcessResult(varArrayOf({0, 1, 39, 0, 0, 0, 0.0, 0.0, 0, 0, 0, 0}));
         },
         {"resultado 39", "refresca 39", "fin 39"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        eventos.clear();
        c.atiende();
        EXPECT_EQ(eventos, c.esperados);
    }
}

TEST_F(DmProcesosReconectaTest, theSuaExportAndTheTextFilesRunTheHookAlsoWhenTheyFail)
{
    testing::TempDir dir;
    VelaParams sua;
    sua.addString(QStringLiteral("NumeroRegistro"), QStringLiteral("A1234567890"));
    for (const char *nombre : {"EnviarEmpleados", "BorrarEmpleados", "EnviarMovimientos", "BorrarMovimientos",
                               "EsBimestral", "IncluirLicencia140"}) {
        sua.addBoolean(QString::fromLatin1(nombre), false);
    }
    sua.addInteger(QStringLiteral("Year"), 2026);
    sua.addInteger(QStringLiteral("Mes"), 3);
    sua.addInteger(QStringLiteral("VersionSUA"), 0);
    VelaParams prima;
    prima.addString(QStringLiteral("Archivo"), dir.filePath(QStringLiteral("P_RIESGO.TXT")));
    OleVariant textoPrima = OleVariant::createArray(0, 1);
    textoPrima.setAt(0, prima.varValues());
    textoPrima.setAt(1, QStringLiteral("prima"));

    const struct
    {
        const char *caso;
        int proceso;
        OleVariant cargo;
        bool falla;
        QStringList esperados;
    } casos[] = {
        {"sua", 42, cargoSua(sua), false, {"muestra Exportando SUA", "cierra", "reconecta"}},
        {"sua without parameters",
         42,
         cargoSua(VelaParams()),
         true,
         {"muestra Exportando SUA", "cierra", "reconecta"}},
        {"risk premium", 43, textoPrima, false, {"reconecta"}},
        {"risk premium without a file", 43, cargoSua(VelaParams()), true, {"reconecta"}},
        // The trace has no hook.
        {"trace", 30, cargoSua(VelaParams()), true, {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        eventos.clear();
        ProcessInfo info;
        info.setProceso(c.proceso);
        info.setCargo(c.cargo);
        if (c.falla) {
            EXPECT_THROW(dm->getMensajesProceso(info), Error);
        } else {
            EXPECT_NO_THROW(dm->getMensajesProceso(info));
        }
        EXPECT_EQ(eventos, c.esperados);
    }
    QFile archivo(dir.filePath(QStringLiteral("P_RIESGO.TXT")));
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(archivo.readAll(), QByteArray("prima\r\n"));
}

} // namespace cardo
