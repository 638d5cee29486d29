/*
 * Checks how a process thread turns the answer of its server call into an entry of the shared
 * ProcessList and into an end signal. A test thread returns a prepared value or raises, so neither
 * a server nor a network is needed. Each thread takes its entry in the list when constructed,
 * runs, and has its queued signals delivered and counted by corre(). The tests then read copies of
 * the entries.
 */
#include "foundation/error.h"
#include "process/base_thread.h"
#include "process/process_list.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace cardo {

// A process thread whose server call answers what the test says, or raises.
class ProtocoloTestThread final : public BaseThread
{
public:
    using BaseThread::BaseThread;
    // Set before start(); the thread reads these members while it runs, so they must not be
    // changed until it has ended.
    OleVariant respuesta = OleVariant::null();
    QString falla;
    OleVariant cargo;

protected:
    OleVariant ejecutaProceso() override
    {
        // A failure comes before the cargo and the answer, so a raising run leaves neither behind.
        if (!falla.isEmpty()) {
            throw Error(falla);
        }
        if (!cargo.isEmpty()) {
            asignaCargo(cargo);
        }
        return respuesta;
    }
};

// Counts the ends by kind, normal or silent, and keeps the index each signal carried in order of
// arrival.
struct ProtocoloTestCorrida
{
    int terminados = 0;
    int silentes = 0;
    std::vector<int> indices;
};

class ProcessProtocolTest : public testing::Test
{
protected:
    // A constant 9:00 on 2 March 2026 stands in for the client's clock, so times set by the client
    // can be compared exactly and told from the server's 1 March.
    static DateTime relojFijo()
    {
        return DateTime::encodeDate(2026, 3, 2) + DateTime::encodeTime(9, 0, 0).days();
    }

    static OleVariant resultado(int folio, int status, int proceso, int errores = 0)
    {
        // The positions are folio, status, process, maximum, processed, employee, start, end,
        // errors, warnings, events and notices. Adding 0.5 days to the date puts the end at noon.
        return varArrayOf({folio, status, proceso, 600, 598, 1234,
                           OleVariant(DateTime::encodeDate(2026, 3, 1)),
                           OleVariant(DateTime::encodeDate(2026, 3, 1) + 0.5), errores, 2, 3, 70000});
    }

    // Runs the thread to its end on its own thread, then delivers its queued end signals.
    static ProtocoloTestCorrida corre(ProtocoloTestThread &thread)
    {
        ProtocoloTestCorrida corrida;
        // Lives in the test's thread, so queued signals wait there until events are handled.
        QObject receptor;
        QObject::connect(
            &thread, &BaseThread::terminado, &receptor,
            [&corrida](int i) {
                ++corrida.terminados;
                corrida.indices.push_back(i);
            },
            Qt::QueuedConnection);
        QObject::connect(
            &thread, &BaseThread::terminadoSilent, &receptor,
            [&corrida](int i) {
                ++corrida.silentes;
                corrida.indices.push_back(i);
            },
            Qt::QueuedConnection);
        thread.start();
        thread.wait();
        // After wait() the signals are already posted but not delivered. Handling them here, while
        // corrida and receptor still exist, is what fills the counts.
        QCoreApplication::processEvents();
        return corrida;
    }

    ProcessList lista;
};

TEST_F(ProcessProtocolTest, storesTheResultArrayAndSignalsItsOwnIndex)
{
    ProtocoloTestThread primero(lista, {}, relojFijo, true);
    ProtocoloTestThread segundo(lista, {}, relojFijo, true);
    // Indices are given at construction, before either thread starts.
    EXPECT_EQ(primero.indice(), 0);
    EXPECT_EQ(segundo.indice(), 1);
    EXPECT_EQ(lista.count(), 2);
    segundo.setProceso(17);
    segundo.respuesta = resultado(41, 2, 17);
    primero.respuesta = resultado(40, 1, 17, 1);
    // The second ends first: each end names its own index.
    const ProtocoloTestCorrida fin2 = corre(segundo);
    const ProtocoloTestCorrida fin1 = corre(primero);
    EXPECT_EQ(fin2.indices, std::vector<int>{1});
    EXPECT_EQ(fin1.indices, std::vector<int>{0});

    const ProcessInfo info = lista.copia(1);
    // The status 2 of the array reads back as epsCancelado; the other run's 1 means epsOK.
    EXPECT_EQ(info.status(), ProcessStatus::epsCancelado);
    EXPECT_EQ(info.folio(), 41);
    EXPECT_EQ(info.proceso(), 17);
    EXPECT_EQ(info.maximo(), 600);
    EXPECT_EQ(info.procesados(), 598);
    EXPECT_EQ(info.empleado(), 1234);
    // The server's times replace the client's.
    EXPECT_EQ(info.inicio().days(), DateTime::encodeDate(2026, 3, 1).days());
    EXPECT_EQ(info.totalAdvertencias(), 2);
    EXPECT_EQ(info.totalEventos(), 3);
    // 70000 is 65536 + 4464, so 4464 is what remains.
    EXPECT_EQ(info.totalAvisos(), 70000 & 0xFFFF); // counts are 16-bit
    EXPECT_EQ(lista.copia(0).totalErrores(), 1);
}

TEST_F(ProcessProtocolTest, endsOfFailuresNullResultsAndSilentRuns)
{
    // Each row pairs an answer or failure with the signals, status and error it must produce. A
    // null error means that the wording is free but may not be empty. Two rows stand out: a null
    // result sends no signal and leaves the run as executing, and a silent run that raises still
    // sends the normal end.
    const struct
    {
        const char *caso;
        OleVariant respuesta;
        const char *falla;
        bool silent;
        bool feedBack;
        int terminados;
        int silentes;
        ProcessStatus status;
        const char *error;
    } casos[] = {
        {"server error", OleVariant::null(), "La operación falló", false, true, 1, 0,
         ProcessStatus::epsCatastrofico, "La operación falló"},
        {"null result", OleVariant::null(), "", false, true, 0, 0, ProcessStatus::epsEjecutando, ""},
        {"not an array", OleVariant(false), "", false, true, 1, 0, ProcessStatus::epsCatastrofico, nullptr},
        {"short array", varArrayOf({1, 1, 17}), "", false, true, 1, 0, ProcessStatus::epsCatastrofico,
         nullptr},
        {"silent with feedback", resultado(5, 1, 17), "", true, true, 0, 1, ProcessStatus::epsOK, ""},
        {"silent without feedback", resultado(5, 1, 17), "", true, false, 0, 0, ProcessStatus::epsEjecutando,
         ""},
        {"silent that raises", OleVariant::null(), "X", true, false, 1, 0, ProcessStatus::epsCatastrofico,
         "X"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Every pass adds an entry to the same list, so the result is looked up by the thread's
        // own index.
        ProtocoloTestThread thread(lista, {}, relojFijo, true);
        thread.respuesta = c.respuesta;
        thread.falla = QString::fromUtf8(c.falla);
        thread.setSilentExecute(c.silent);
        OleVariant especial;
        {
            // The entry belongs to the shared list and is changed under its lock; the block
            // releases it before the thread starts.
            QMutexLocker locker(&lista.lock());
            thread.processInfo().setFeedBack(c.feedBack);
            thread.processInfo().setSetResultadoEsp([&especial](const OleVariant &r) { especial = r; });
        }
        const ProtocoloTestCorrida corrida = corre(thread);
        EXPECT_EQ(corrida.terminados, c.terminados);
        EXPECT_EQ(corrida.silentes, c.silentes);
        const ProcessInfo info = lista.copia(thread.indice());
        EXPECT_EQ(info.status(), c.status);
        if (c.error != nullptr) {
            EXPECT_EQ(info.error(), QString::fromUtf8(c.error));
        } else {
            EXPECT_FALSE(info.error().isEmpty());
        }
        if (c.status == ProcessStatus::epsCatastrofico) {
            EXPECT_EQ(info.fin().days(), relojFijo().days()); // the client's clock
        }
        // The handler receives the array only in the row "silent without feedback". With feedback
        // the result goes to the list, and after a failure there is none to hand over.
        EXPECT_EQ(especial.isArray(), c.silent && !c.feedBack && c.falla[0] == '\0');
    }
}

TEST_F(ProcessProtocolTest, cargoAndCopies)
{
    ProtocoloTestThread thread(lista, {}, relojFijo, true);
    thread.respuesta = resultado(9, 1, 30);
    // The cargo is assigned during the call, apart from the result array, and must still be there
    // once the array has been stored.
    thread.cargo = varArrayOf({OleVariant(1), OleVariant(QStringLiteral("rastreo"))});
    corre(thread);
    const ProcessInfo copia = lista.copia(0);
    EXPECT_EQ(copia.cargo().at(1).toString(), QStringLiteral("rastreo"));
    ProcessInfo otra;
    otra.assign(copia);
    EXPECT_EQ(otra.folio(), 9);
    EXPECT_EQ(otra.index(), -1); // the index is not copied
    // With a single entry only index 0 is valid, so -1 and 1 are the nearest values outside on
    // either side.
    for (const int indice : {-1, 1}) {
        try {
            lista.copia(indice);
            // Reached only if copia() did not throw.
            ADD_FAILURE() << indice;
        } catch (const Error &error) {
            EXPECT_EQ(error.message(),
                      QStringLiteral("Indice De Lista De Procesos Fuera De Rango ( %1 )").arg(indice));
        }
    }
}

} // namespace cardo
