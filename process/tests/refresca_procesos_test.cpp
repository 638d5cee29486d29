/*
 * Checks which signals DmProcesos sends after a process ends, after a synchronous calculation and
 * after periods are defined. The first two tests record through a shared kit, and the last one
 * connects its own list. In each test the connections are made before the call under test, because
 * a signal sent earlier would not be recorded.
 */
#include "process/dm_procesos.h"
#include "process/refresca_procesos.h"

#include <gtest/gtest.h>

namespace cardo {

// The lambdas in conecta hold this kit's address, so a kit must stay where it is while signals can
// still arrive. The receptor is the context object, and its destruction ends the connections.
struct RefrescaProcesosTestKit
{
    std::vector<std::vector<int>> cambios;
    int reinicios = 0;
    int primeros = 0;

    void conecta(DmProcesos &dm, QObject &receptor)
    {
        QObject::connect(&dm, &DmProcesos::setDataChange, &receptor,
                         [this](const std::vector<int> &e) { cambios.push_back(e); });
        QObject::connect(&dm, &DmProcesos::reinitPeriodo, &receptor, [this] { ++reinicios; });
        QObject::connect(&dm, &DmProcesos::empleadoPrimero, &receptor, [this] { ++primeros; });
    }
};

TEST(RefrescaProcesos, eachProcessNamesWhatItChanged)
{
    using V = std::vector<std::vector<int>>;
    // In cambios each inner list is one expected signal: {{}} is one signal with an empty set,
    // while {} is no signal. The row 256 + 17 is 273, whose low byte is 17, so it expects the set
    // of process 17.
    const struct
    {
        int proceso;
        bool global193;
        V cambios;
    } casos[] = {
        {12, false, {{54, 50, 5}}},
        {12, true, {{54, 50, 5}, {10, 70, 266}}},
        {17, true, {{54, 50, 40}, {10, 70, 266}}},
        {30, true, {{}}}, // an empty set: the screen is reconnected, nothing flagged
        {210, true, {}},  // no call at all
        {162, false, {}},
        {32, false, {{54}}},
        {79, false, {}},
        {256 + 17, false, {{54, 50, 40}}}, // only the low byte counts
        {221, false, {{85, 10, 33}}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.proceso);
        DmProcesos dm({});
        // Answers true for global 193 alone, and only in the rows that ask for it. This is what
        // separates the two rows of process 12: one signal without it, two with it.
        dm.setGlobalBooleano([&c](int global) { return global == 193 && c.global193; });
        QObject receptor;
        RefrescaProcesosTestKit kit;
        kit.conecta(dm, receptor);
        dm.refrescaDatosProceso(c.proceso);
        EXPECT_EQ(kit.cambios, c.cambios);
        // Comparing with 0 in the other rows also proves that no other listed process sends these
        // signals.
        EXPECT_EQ(kit.reinicios, c.proceso == 32 ? 1 : 0);
        EXPECT_EQ(kit.primeros, c.proceso == 79 ? 1 : 0);
    }
}

TEST(RefrescaProcesos, synchronousCalculationResults)
{
    DmProcesos dm({});
    QObject receptor;
    RefrescaProcesosTestKit kit;
    kit.conecta(dm, receptor);
    std::vector<int> mostrados;
    dm.setMuestraResultado([&mostrados](const ProcessInfo &info, const QString &, bool) {
        mostrados.push_back(int(info.status()));
        return 0;
    });
    const auto resultado = [](int status) {
        return varArrayOf({3, status, 12, 1, 1, 1, 0.0, 0.0, 0, 0, 0, 0});
    };
    dm.checaResultadoCalculo(resultado(1), false);
    EXPECT_EQ(kit.cambios, (std::vector<std::vector<int>>{{54, 50, 5}}));
    EXPECT_TRUE(mostrados.empty());
    // Without this the set left by the first call would make the next check for an empty list
    // fail.
    kit.cambios.clear();
    dm.checaResultadoCalculo(resultado(3), true); // an error: no change set, the result is shown
    EXPECT_TRUE(kit.cambios.empty());
    EXPECT_EQ(mostrados, std::vector<int>{3});
}

TEST(RefrescaProcesos, definingPeriodsChangesTheActivePayrollType)
{
    DmProcesos dm({});
    QObject receptor;
    std::vector<int> tipos;
    QObject::connect(&dm, &DmProcesos::periodoTipoCambiado, &receptor,
                     [&tipos](int tipo) { tipos.push_back(tipo); });
    ProcessInfo info;
    info.setProceso(32);
    info.setCargo(OleVariant(3));
    EXPECT_TRUE(dm.getMensajesProceso(info).isEmpty());
    EXPECT_EQ(tipos, std::vector<int>{3});
    // The cargo is still 3, so only the process number differs. The size staying at 1 shows that
    // nothing was sent.
    info.setProceso(18); // no end action
    EXPECT_TRUE(dm.getMensajesProceso(info).isEmpty());
    EXPECT_EQ(tipos.size(), 1u);
}

} // namespace cardo
