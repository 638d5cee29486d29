/*
 * Runs the client side of the process machinery against an in-process server over local HTTP, from
 * starting a run to reading its recorded log. The fixture starts the server, points the REST
 * settings at its port, logs in and builds a DmProcesos whose callbacks and signals fill plain
 * vectors. Runs execute on their own threads and their ends come back through the main thread's
 * event loop, so a test has to pump events before it checks those vectors. Two extra operations
 * make timing and failure controllable: one blocks until released, the other raises. Many results
 * are also checked in the server's storage through ProcessRecorder.
 */
#include "appserver/core/pending_operations.h"
#include "appserver/core/process_recorder.h"
#include "foundation/client_tools.h"
#include "foundation/data_set_dialogs.h"
#include "process/dm_procesos.h"
#include "process/recursos_thread.h"
#include "server_api/codec/json_values.h"
#include "server_api/e2e/tests/end_to_end_support.h"
#include "server_api/sistema/api_cliente_sistema.h"

#include <QCoreApplication>
#include <QTest>
#include <QTimer>

#include <future>

namespace cardo {

// The stand-in server with one more IMSS operation, CalcularPagosIMSS (process 39), that holds
// its answer until the test lets it go: a run that is still going while the test looks at it.
class ProcesosEndToEndTest : public EndToEndTest
{
protected:
    // The order matters: operations are added before start(), the port it returns goes into the
    // URL, and the login needs that URL. DmProcesos comes last, so that its runs find a session
    // already open.
    void SetUp() override
    {
        appserverTestCopiaInstalacion(dir.path(), clock.now());
        AppServerOptions options;
        options.dataDir = dir.path();
        options.clock = clock.clock();
        options.demoDia = appserverTestDiaDemo(clock.now());
        // 60 * 60 * 1000 ms is one hour, far beyond the 60 s waits used here, so the session does
        // not expire under a held run.
        options.sessionIdleMs = 60 * 60 * 1000;
        // More than one request has to be served at a time: the first test keeps process 39
        // blocked in its handler while process 17 runs to its end.
        options.http.threads = 4;
        options.http.keepAliveSeconds = 1;
        options.adminPassword = appserverTestAdminClave();
        options.userPassword = appserverTestUsuarioClave();
        options.testPasswordIterations = kAppserverTestIteracionesClave;
        server = std::make_unique<AppServer>(std::move(options));
        std::vector<OperationRow> imss;
        // The handler first reports that it was entered, then blocks without a timeout until
        // soltar() is called. A std::promise can be set only once, so a test may run process 39 a
        // single time; a second entry would throw from set_value().
        imss.push_back({QStringLiteral("CalcularPagosIMSS"), Acceso::ConSesion, 0, 0,
                        [this](OperationCall &, JsonWriter &out) {
                            entroPromesa.set_value();
                            suelta.wait();
                            // The result array begins with folio, status and process number: here
                            // 77, 1 and 39. The tests recognise this run by folio 77 and read
                            // status 1 back as epsOK.
                            oleVariantToJson(out, varArrayOf({77, 1, 39, 10, 10, 5, 0.0, 0.0, 0, 0, 0, 0}));
                        },
                        true});
        server->addOperations(ServerModule::Imss, std::move(imss));
        std::vector<OperationRow> calculo;
        calculo.push_back({QStringLiteral("ProcesarTarjetasPendientes"), Acceso::ConSesion, 0, 0,
                           [](OperationCall &, JsonWriter &) {
                               // The text has to travel through the server's error answer to the
                               // client unchanged; the test of two runs compares it word for word.
                               throw Error(QStringLiteral("Tarjetas bloqueadas por otro proceso"));
                           },
                           true});
        server->addOperations(ServerModule::DCalcNomina, std::move(calculo));
        port = server->start();
        appserverTestDerechosProcesos(*server);
        ASSERT_GT(port, 0);
        baseUrl = QStringLiteral("http://127.0.0.1:%1/SistemaCardoAPI/").arg(port);
        // The lambda holds its own copy of the URL, so the process-wide settings source never
        // refers back to a fixture that has been destroyed.
        setRestSettingsSource([url = baseUrl] {
            RestSettings settings;
            settings.serverUrl = url;
            settings.connectTimeoutMs = 5'000;
            settings.totalTimeoutMs = 60'000;
            return settings;
        });
        setConnectionProblemHandler({});
        // The cookies are shared by the whole test program. Those left by an earlier test belong
        // to another server instance, so they go before the new login.
        SessionCookies::processWide().clear();
        endToEndEntra(QStringLiteral("USUARIO"), appserverTestUsuarioClave());

        dm = std::make_unique<DmProcesos>(
            [] { return ContextoProceso::de(demoUsuario(), 2, QStringLiteral("PC-E2E")); },
            [] { return DateTime::encodeDate(2026, 3, 2); });
        // The returned folio decides whether the log is read next: process 17 returns its folio
        // and so ends in bitacoraLeida, while any other process returns 0 and no log is fetched.
        dm->setMuestraResultado([this](const ProcessInfo &info, const QString &, bool) {
            mostrados.push_back(info.proceso());
            return info.proceso() == 17 ? info.folio() : 0; // the user asks for the calculation's log
        });
        // The three connections use receptor as context, so their lambdas run in the thread it
        // lives in, the main one, and the vectors need no lock.
        QObject::connect(dm.get(), &DmProcesos::procesoTerminado, &receptor,
                         [this](const ProcessInfo &info) { terminados.push_back(info); });
        QObject::connect(dm.get(), &DmProcesos::datosProcesoCambiados, &receptor,
                         [this](int proceso) { refrescados.push_back(proceso); });
        QObject::connect(dm.get(), &DmProcesos::bitacoraLeida, &receptor,
                         [this](int folio) { bitacoras.push_back(folio); });
    }

    // Releases the held answer first, because a handler still in suelta.wait() would keep its run
    // from ever ending. dm goes before the base class takes the server down, and while the vectors
    // its signals fill still exist.
    void TearDown() override
    {
        soltar();
        dm.reset();
        EndToEndTest::TearDown();
    }

    void soltar()
    {
        // Tests call this themselves and TearDown calls it again; the flag keeps the second call
        // from setting the promise twice, which would throw.
        if (!soltado) {
            soltado = true;
            liberador.set_value();
        }
    }

    // Lets the queued ends arrive; bounded so that a lost end fails the test instead of hanging it.
    bool esperaTerminados(std::size_t n)
    {
        // qWaitFor handles events while it waits. A plain sleep would never see the vector grow,
        // since the ends are delivered by this same thread's event loop.
        return QTest::qWaitFor([&] { return terminados.size() >= n; }, 60'000);
    }

    std::promise<void> entroPromesa;
    std::promise<void> liberador;
    // Initialised from liberador, so it has to be declared after it. A shared future can be waited
    // on repeatedly, and once released it lets every later wait through at once.
    std::shared_future<void> suelta = liberador.get_future().share();
    bool soltado = false;
    QObject receptor;
    std::unique_ptr<DmProcesos> dm;
    std::vector<int> mostrados;
    std::vector<ProcessInfo> terminados;
    std::vector<int> refrescados;
    std::vector<int> bitacoras;
};

TEST_F(ProcesosEndToEndTest, aPayrollCalculationRunsOnItsThreadAndEndsWithItsLog)
{
    VelaParams parametros;
    parametros.addInteger(QStringLiteral("Year"), 2026);
    parametros.addInteger(QStringLiteral("Tipo"), 1);
    parametros.addInteger(QStringLiteral("Numero"), 9);

    // A run held by the server: the main thread goes on handling its events meanwhile.
    const int retenido = dm->iniciaProceso(39, parametros);
    // Blocks until the request is inside the server's handler. From here on the run is known to be
    // in progress, not merely started.
    entroPromesa.get_future().wait();
    bool atendido = false;
    // A zero timer fires only when the event loop gets control, so atendido turns true only if the
    // main thread is free to handle events during the run.
    QTimer::singleShot(0, &receptor, [&atendido] { atendido = true; });
    QCoreApplication::processEvents();
    EXPECT_TRUE(atendido);
    EXPECT_EQ(dm->procesosActivos(), 1);
    EXPECT_TRUE(terminados.empty());

    const int indice = dm->iniciaProceso(17, parametros);
    // Indices are given in order of start, whatever the order in which the runs end.
    EXPECT_EQ(indice, retenido + 1);
    // Waiting for the calculation before releasing process 39 fixes the order of the ends: 17 is
    // at position 0 and 39 at position 1 in all the checks below.
    ASSERT_TRUE(esperaTerminados(1));
    soltar();
    ASSERT_TRUE(esperaTerminados(2));

    const ProcessInfo &calculo = terminados.at(0);
    EXPECT_EQ(calculo.proceso(), 17);
    EXPECT_EQ(calculo.status(), ProcessStatus::epsOK) << calculo.error().toStdString();
    EXPECT_GT(calculo.folio(), 0);
    // The single event is the registration entry whose text is checked at the end of this test.
    EXPECT_EQ(calculo.totalEventos(), 1);
    EXPECT_EQ(terminados.at(1).proceso(), 39);
    EXPECT_EQ(terminados.at(1).folio(), 77);
    // Both runs are shown and both refresh their data, but only process 17 has its log read,
    // because the result callback answers 0 for 39.
    EXPECT_EQ(mostrados, (std::vector<int>{17, 39}));
    EXPECT_EQ(refrescados, (std::vector<int>{17, 39}));

    // The log of the calculation's folio, as the server recorded it.
    ASSERT_EQ(bitacoras.size(), 1u);
    EXPECT_EQ(bitacoras.at(0), calculo.folio());
    // Reads the server's storage directly, so these checks do not depend on what the client was
    // told.
    ProcessRecorder recorder(server->storage(), QStringLiteral("DEMO"));
    const std::optional<ProcesoRegistro> registro = recorder.lee(calculo.folio());
    ASSERT_TRUE(registro.has_value());
    EXPECT_EQ(registro->proceso, 17);
    // User 2 is the one given in the context that the fixture passes to DmProcesos.
    EXPECT_EQ(registro->usuario, 2);
    EXPECT_EQ(registro->status, ProcessStatus::epsOK);
    dm->leerUnProceso(calculo.folio());
    ASSERT_EQ(dm->cdsBitacora().recordCount(), 1);
    dm->cdsBitacora().first();
    EXPECT_EQ(dm->cdsBitacora().field(QStringLiteral("BI_TEXTO")).asString(),
              QStringLiteral("Proceso registrado por el servidor"));
}

TEST_F(ProcesosEndToEndTest, twoRunsAtOnceOneRefusedByTheServer)
{
    soltar();
    VelaParams parametros;
    parametros.addInteger(QStringLiteral("Year"), 2026);
    dm->iniciaProceso(11, parametros); // refused by the server
    dm->iniciaProceso(12, parametros);
    ASSERT_TRUE(esperaTerminados(2));
    // The two runs may end in either order, so they are looked up by process number. emplace()
    // ignores a repeated key, so a size of 2 also proves that the ends belong to different
    // processes.
    std::map<int, ProcessInfo> porProceso;
    for (const ProcessInfo &info : terminados) {
        porProceso.emplace(info.proceso(), info);
    }
    ASSERT_EQ(porProceso.size(), 2u);
    EXPECT_EQ(porProceso.at(11).status(), ProcessStatus::epsCatastrofico);
    EXPECT_EQ(porProceso.at(11).error(), QStringLiteral("Tarjetas bloqueadas por otro proceso"))
        << porProceso.at(11).error().toStdString();
    EXPECT_EQ(porProceso.at(12).status(), ProcessStatus::epsOK);
    // Only the run that ended OK refreshes its data; no log was asked for.
    EXPECT_EQ(refrescados, std::vector<int>{12});
    EXPECT_TRUE(bitacoras.empty());
    // The failed run is shown to the user as well; only the data refresh depends on the status.
    EXPECT_EQ(mostrados.size(), 2u);

    // A number that no thread runs starts nothing.
    EXPECT_THROW(dm->iniciaProceso(44 + 1000, parametros), Error);
    // The refused number, 1044, throws before anything is added to the list, which still holds
    // just the two earlier runs.
    EXPECT_EQ(dm->listaProcesos().count(), 2);
}

TEST_F(ProcesosEndToEndTest, closingWhileARunGoesOnLosesNothing)
{
    VelaParams parametros;
    dm->iniciaProceso(39, parametros);
    entroPromesa.get_future().wait();
    ASSERT_EQ(dm->procesosActivos(), 1);
    // Closing lets the server answer only once it has begun to wait for the thread.
    dm->setAlCerrar([this] { soltar(); });
    // cierra() waits for the running thread, whose answer is still held. The release therefore has
    // to come from the hook, called during the closing; without it the wait would not end.
    dm->cierra();
    EXPECT_EQ(dm->procesosActivos(), 0);
    // No events have been pumped since the closing, so this end was handled by cierra() itself and
    // not by the queued signal.
    ASSERT_EQ(terminados.size(), 1u);
    EXPECT_EQ(terminados.at(0).status(), ProcessStatus::epsOK);
    EXPECT_EQ(terminados.at(0).folio(), 77);
    EXPECT_TRUE(mostrados.empty()); // nothing is shown while closing
    // Once closed, the object refuses new runs with an exception, even for a valid process number.
    EXPECT_THROW(dm->iniciaProceso(17, parametros), Error);
    // The end signal still queued is not handled twice.
    QCoreApplication::processEvents();
    EXPECT_EQ(terminados.size(), 1u);
    // Destroys the closed object here, after its last signal was delivered; the reset in TearDown
    // then finds an empty pointer.
    dm.reset();
}

TEST_F(ProcesosEndToEndTest, eachProcessNumberCallsTheOperationOfItsModule)
{
    soltar();
    ClientDataSet vacia;
    vacia.addFieldDef({QStringLiteral("CB_CODIGO"), FieldType::Integer});
    vacia.createDataSet();
    const OleVariant lista = OleVariant::fromByteArray(vacia.data()); // a list, even with no rows
    // Each row gives a process number, whether a list is passed, and the module and operation that
    // must receive the call. The same number can lead to two operations: 13 without a list goes to
    // AutorizarHoras, with one to AutorizarHorasLista.
    const struct
    {
        int proceso;
        bool conLista;
        ServerModule modulo;
        const char *operacion;
    } casos[] = {
        {13, false, ServerModule::Asistencia, "AutorizarHoras"},
        {13, true, ServerModule::Asistencia, "AutorizarHorasLista"},
        {63, false, ServerModule::Asistencia, "BorrarPoll"},
        {18, false, ServerModule::Nomina, "AfectarNomina"},
        {203, false, ServerModule::Nomina, "RecalculoAcumulado"},
        {198, false, ServerModule::Nomina, "AjusteRetFonacotCancelacion"},
        {198, true, ServerModule::Nomina, "AjusteRetFonacotCancelacionLista"},
        {182, true, ServerModule::TimbradoNomina, "TimbrarNominasLista"},
        {50, true, ServerModule::DCalcNomina, "Transferencia"},
        {51, false, ServerModule::DAnualNomina, "PagarAguinaldo"},
        {51, true, ServerModule::DAnualNomina, "PagarAguinaldoLista"},
        {2, true, ServerModule::Recursos, "CambioSalarioLista"},
        {110, true, ServerModule::Recursos, "CancelarPermisosGlobalesLista"},
        {48, false, ServerModule::Sistema, "BorrarBitacora"},
        {86, true, ServerModule::Cafeteria, "ComidasGrupalesLista"},
        {87, false, ServerModule::Cafeteria, "CorregirFechasCafe"},
        {40, false, ServerModule::Imss, "CalcularRecargosIMSS"},
    };
    VelaParams parametros;
    parametros.addInteger(QStringLiteral("Year"), 2026);
    // The credit institute's cancellation names its month.
    parametros.addInteger(QStringLiteral("Mes"), 1);
    // The global authorization of hours runs over a range of dates, and logs its summary after
    // the registration.
    parametros.addDate(QStringLiteral("FechaInicial"), DateTime::fromQDate(QDate(2026, 3, 2)));
    parametros.addDate(QStringLiteral("FechaFinal"), DateTime::fromQDate(QDate(2026, 3, 2)));
    // The salary change writes its movements on its date, and logs their count after the registration.
    parametros.addDate(QStringLiteral("Fecha"), DateTime::fromQDate(QDate(2026, 3, 2)));
    // The operations without a company record run in the session's company: one is chosen first.
    APIClienteSistema::getSingleton().borrarBitacora(demoUsuario(), parametros.varValues());
    // The transfer's list is its target company: another one the user may open.
    appserverTestCreaEmpresa(server->storage(), QStringLiteral("OTRA"), QStringLiteral("Otra Empresa"));
    // User 2 is also the user in the context of the runs, so the transfer is made by someone with
    // rights on its target company.
    server->rights().asignaDerecho(2, QStringLiteral("OTRA"), 1, 1);
    const OleVariant otra = appserverTestEmpresa(QStringLiteral("OTRA"), 2, 2);
    // The stamping run names its period and the statuses it moves the payrolls between.
    VelaParams timbrado = parametros;
    timbrado.addInteger(QStringLiteral("Tipo"), 1);
    timbrado.addInteger(QStringLiteral("Numero"), 1);
    timbrado.addInteger(QStringLiteral("StatusAnterior"), 0);
    timbrado.addInteger(QStringLiteral("StatusNuevo"), 2);
    // Maps the index of a run to its row in casos. The process number could not serve as key,
    // because 13, 51 and 198 appear twice.
    std::map<int, std::size_t> porIndice;
    for (std::size_t i = 0; i < std::size(casos); ++i) {
        // Process 50 takes a company where the other list runs take a package of rows, so it
        // cannot share the empty list.
        const OleVariant suLista = casos[i].proceso == 50 ? otra : lista;
        porIndice[dm->iniciaProceso(casos[i].proceso, casos[i].proceso == 182 ? timbrado : parametros,
                                    casos[i].conLista ? suLista : OleVariant::null())] = i;
    }
    // Stamping without a list calls nothing and fails.
    const int sinLista = dm->iniciaProceso(217, parametros);
    // The 17 rows plus the run without a list make 18 ends, successes and failures alike.
    ASSERT_TRUE(esperaTerminados(std::size(casos) + 1));
    ProcessRecorder recorder(server->storage(), QStringLiteral("DEMO"));
    for (int i = 0; i < dm->listaProcesos().count(); ++i) {
        // The list is walked by index, not in the order of the ends, which varies as the runs go
        // on at the same time.
        const ProcessInfo info = dm->listaProcesos().copia(i);
        if (i == sinLista) {
            EXPECT_EQ(info.status(), ProcessStatus::epsCatastrofico);
            EXPECT_FALSE(info.error().isEmpty());
            EXPECT_FALSE(info.error().contains(QStringLiteral("TimbrarNominas")));
            continue;
        }
        const auto &c = casos[porIndice.at(i)];
        SCOPED_TRACE(c.operacion);
        // Stops here on a failure, since the checks that follow need the folio under which the
        // server recorded the run.
        ASSERT_EQ(info.status(), ProcessStatus::epsOK) << info.error().toStdString();
        const std::optional<ProcesoRegistro> registro = recorder.lee(info.folio());
        ASSERT_TRUE(registro.has_value());
        // The stamping run also logs how many receipts it stamped.
        ASSERT_EQ(registro->mensajes.size(), c.proceso == 13 || c.proceso == 2 || c.proceso == 182 ? 2u : 1u);
        const ModuleTable modulo = ModuleTable::of(c.modulo);
        // The line break is part of the expected text: without it, "AutorizarHoras" would also be
        // found in "AutorizarHorasLista" and a call to the wrong variant would pass.
        EXPECT_TRUE(registro->mensajes.at(0).texto.contains(
            QString::fromUtf8("Operación: %1/%2\n").arg(modulo.application, QLatin1String(c.operacion))))
            << registro->mensajes.at(0).texto.toStdString();
    }
}

TEST_F(ProcesosEndToEndTest, startersSendTheListOfTheirKind)
{
    soltar();
    // This is the data set that listaDe() packs, so the rows added here are the lists counted
    // below.
    ClientDataSet &cds = dm->cdsDataSet();
    cds.addFieldDef({QStringLiteral("CB_CODIGO"), FieldType::Integer});
    cds.addFieldDef({QStringLiteral("NUM_ERROR"), FieldType::Integer});
    cds.createDataSet();
    // Three rows, of which only number 2 has errors.
    for (const auto &[codigo, errores] : {std::pair{1, 0}, std::pair{2, 3}, std::pair{3, 0}}) {
        cds.append();
        cds.field(QStringLiteral("CB_CODIGO")).setAsInteger(codigo);
        cds.field(QStringLiteral("NUM_ERROR")).setAsInteger(errores);
        cds.post();
    }
    // Unpacks a list into a data set of its own, so the count is that of the package as it would
    // be sent.
    const auto filas = [](const OleVariant &paquete) {
        ClientDataSet ds;
        ds.setData(paquete.toByteArray());
        return ds.recordCount();
    };
    // The second argument tells whether the list was verified. Ninguna gives null even then,
    // Verificada gives its rows only then, and Renglones gives them without it.
    EXPECT_TRUE(dm->listaDe(ListaProceso::Ninguna, true).isNull());
    EXPECT_TRUE(dm->listaDe(ListaProceso::Verificada, false).isNull());
    EXPECT_EQ(filas(dm->listaDe(ListaProceso::Verificada, true)), 3);
    EXPECT_EQ(filas(dm->listaDe(ListaProceso::Renglones, false)), 3);
    EXPECT_EQ(filas(dm->listaDe(ListaProceso::SinErrores, false)), 3); // no errors counted
    // The filter depends on the error count and not on the rows alone: with a count of 0 all three
    // rows went out, and with 1 the row whose NUM_ERROR is 3 is dropped, leaving 2.
    dm->setErrorCount(1);
    EXPECT_EQ(filas(dm->listaDe(ListaProceso::SinErrores, false)), 2);

    // A verified run goes to the list operation; a run with a result handler shows nothing.
    VelaParams parametros;
    EXPECT_TRUE(dm->inicia(81, parametros, ListaProceso::Verificada, true));
    ASSERT_TRUE(esperaTerminados(1));
    EXPECT_EQ(terminados[0].status(), ProcessStatus::epsOK) << terminados[0].error().toStdString();
    EXPECT_EQ(terminados[0].proceso(), 81);

    // A promise cannot be copied, but a lambda holding a shared pointer to it can. The shared
    // pointer also keeps the promise alive for as long as the handler exists.
    std::shared_ptr<std::promise<OleVariant>> especial = std::make_shared<std::promise<OleVariant>>();
    bool terminoThread = false;
    OpcionesProceso opciones;
    opciones.silent = true;
    opciones.resultadoEspecial = [especial](const OleVariant &r) { especial->set_value(r); };
    opciones.alTerminar = [&terminoThread] { terminoThread = true; };
    const int indice = dm->lanzaThread(17, OleVariant::null(), &parametros, opciones);
    // get() blocks the main thread without handling events, so the handler must be called from the
    // run's own thread; delivered through the event loop, it would never arrive.
    const OleVariant crudo = especial->get_future().get();
    // Position 2 of the raw result array is the process number.
    EXPECT_EQ(crudo.at(2).toInt(), 17);
    ASSERT_TRUE(QTest::qWaitFor([&] { return terminoThread; }, 60'000));
    QCoreApplication::processEvents();
    // The one end is still that of process 81; the silent run with its own handler adds none.
    EXPECT_EQ(terminados.size(), 1u);
    // The result went to the handler and was not stored in the list, so the entry keeps its
    // running status although the thread has finished.
    EXPECT_EQ(dm->listaProcesos().copia(indice).status(), ProcessStatus::epsEjecutando);
}

// Records the error boxes of the data layer instead of showing them.
class ProcesosEndToEndDialogs final : public DataSetDialogs
{
public:
    bool dialogoAtencion(const QString &) override { return false; }
    void mensajeError(const QString &mensaje) override { errores.push_back(mensaje); }
    void dialogoError(const QString &caption, const QString &mensaje) override
    {
        // Caption and message are joined with a bar, so one comparison checks both.
        errores.push_back(caption + u'|' + mensaje);
    }
    bool dialogoAdvertenciaConfirma(const QString &, const QString &) override { return false; }
    std::vector<QString> errores;
};

TEST_F(ProcesosEndToEndTest, theProcessListItsLogAndACancellation)
{
    soltar();
    ProcessRecorder recorder(server->storage(), QStringLiteral("DEMO"));
    // Written straight into the storage and never ended, so the server sees a process still open
    // without any thread running it.
    const int folio = int(recorder.inicia(209, 2));
    recorder.agregaMensaje(folio, 2, QStringLiteral("Empleado sin crédito"));
    // Added second but expected first below, so a log returned in order of insertion would fail
    // the check.
    recorder.agregaMensaje(folio, 0, QStringLiteral("Cédula leída"));
    ConsultaProcesos &consultas = dm->consultas();
    std::vector<int> vistos;
    consultas.setMuestraBitacora([&vistos](int proceso) { vistos.push_back(proceso); });

    // With these zeros and empty dates the query returns the open run; the same call after the
    // cancellation returns no rows.
    consultas.refrescarListaProcesos(0, 0, 0, DateTime(), DateTime());
    ASSERT_EQ(consultas.cdsProcesos().recordCount(), 1);
    EXPECT_TRUE(consultas.procesoEstaAbierto());
    EXPECT_EQ(consultas.getStatusProceso(), EProcessStatus::epsEjecutando);

    dm->leerUnProceso(folio);
    EXPECT_EQ(vistos, std::vector<int>{209});
    // The two notices carry different numbers: the callback gets the process, 209, and the signal
    // gets the folio.
    EXPECT_EQ(bitacoras, std::vector<int>{folio});
    ASSERT_EQ(dm->cdsBitacora().recordCount(), 2);
    dm->cdsBitacora().first(); // by employee and text for this process
    EXPECT_EQ(dm->cdsBitacora().field(QStringLiteral("BI_TEXTO")).asString(),
              QString::fromUtf8("Cédula leída"));

    // A folio the server does not know.
    ProcesosEndToEndDialogs cajas;
    // The data layer keeps a pointer to this local object, so it is uninstalled before the test
    // leaves its scope.
    DataSetDialogs::install(&cajas);
    dm->leerUnProceso(folio + 100);
    DataSetDialogs::install(nullptr);
    EXPECT_EQ(
        cajas.errores,
        std::vector<QString>{
            QString::fromUtf8("¡ Bitácora Vacía !|La Bitácora Del Proceso # %1 No Existe").arg(folio + 100)});
    // An empty log gives only the error box; bitacoraLeida is not sent, so the count stays at 1
    // from the earlier reading.
    EXPECT_EQ(bitacoras.size(), 1u);

    // Cancelling asks first; without a Yes nothing is sent.
    consultas.refrescarListaProcesos(0, 0, 0, DateTime(), DateTime());
    // No confirmation callback is set yet, and its absence counts as a refusal.
    EXPECT_FALSE(consultas.cancelarProceso());
    QString pregunta;
    consultas.setConfirma([&pregunta](const QString &caption, const QString &texto) {
        pregunta = caption + u'|' + texto;
        return true;
    });
    EXPECT_TRUE(consultas.cancelarProceso());
    EXPECT_EQ(pregunta, QString::fromUtf8("Cancelar Proceso|¿ Desea Cancelar El Proceso\r\n%1\r\nNúmero %2 ?")
                            .arg(nombreProceso(209))
                            .arg(folio));
    consultas.refrescarListaProcesos(0, 0, 0, DateTime(), DateTime());
    EXPECT_EQ(consultas.cdsProcesos().recordCount(), 0);
    // Vanishing from the list is not enough: the record read from the storage has to carry the
    // cancelled status.
    EXPECT_EQ(recorder.lee(folio)->status, ProcessStatus::epsCancelado);
}

TEST_F(ProcesosEndToEndTest, aNumberOfAnotherModuleFailsWithoutACall)
{
    soltar();
    ProcessList lista;
    RecursosThread thread(lista, ContextoProceso::de(demoUsuario(), 2, QString()), {}, false);
    // Sets the number directly on the thread, past the selection by number that DmProcesos makes,
    // which is the only way to get a mismatch here.
    thread.setProceso(17);
    thread.start();
    thread.wait();
    // The thread writes its failure into the list itself, so after wait() it can be read without
    // handling events. The list is new, so its entry is number 0.
    const ProcessInfo info = lista.copia(0);
    EXPECT_EQ(info.status(), ProcessStatus::epsCatastrofico);
    EXPECT_EQ(info.error(),
              QString::fromUtf8("El proceso 17 no es un proceso de este módulo; no se ejecutó."));
}

} // namespace cardo
