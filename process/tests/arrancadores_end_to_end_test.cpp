#include "appserver/core/pending_operations.h"
#include "appserver/tests/semana_abierta_prueba.h"
#include "appserver/procesos/procesos_handlers.h"
#include "appserver/core/process_recorder.h"
#include "appserver/core/sql_exec.h"
#include "appserver/tests/plazas_prueba.h"
#include "process/arrancadores_calculos.h"
#include "process/arrancadores_procesos.h"
#include "process/dm_procesos.h"
#include "server_api/procesos/procesos_derechos.h"
#include "server_api/e2e/tests/end_to_end_support.h"
#include "server_api/sistema/api_cliente_sistema.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <condition_variable>
#include <future>
#include <mutex>

namespace cardo {

// Holds the one server request that arrives after it is armed: the stand-in server's clock is
// read while the request is handled, so a run can be caught while its thread waits for the
// server.
class ArrancadoresCompuerta final
{
public:
    void arma()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_armada = true;
        m_dentro = false;
        m_abierta = false;
    }
    void pasa()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (!m_armada) {
            return;
        }
        m_armada = false;
        m_dentro = true;
        m_cv.notify_all();
        m_cv.wait_for(lock, std::chrono::seconds(60), [this] { return m_abierta; });
    }
    bool esperaDentro()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_cv.wait_for(lock, std::chrono::seconds(60), [this] { return m_dentro; });
    }
    void abre()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_abierta = true;
        m_armada = false;
        m_cv.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_armada = false;
    bool m_dentro = false;
    bool m_abierta = false;
};

// The stand-in server on a loopback port, signed in as USUARIO in the demo company, with the
// process module, its starters and its synchronous calculations over fixed active values.
class ArrancadoresEndToEndTest : public EndToEndTest
{
protected:
    void SetUp() override
    {
        appserverTestCopiaInstalacion(dir.path(), clock.now());
        AppServerOptions options;
        options.dataDir = dir.path();
        options.clock = [base = clock.clock(), compuerta = compuerta] {
            compuerta->pasa();
            return base();
        };
        options.demoDia = appserverTestDiaDemo(clock.now());
        options.sessionIdleMs = 60 * 60 * 1000;
        options.http.threads = 4;
        options.http.keepAliveSeconds = 1;
        options.adminPassword = appserverTestAdminClave();
        options.userPassword = appserverTestUsuarioClave();
        options.testPasswordIterations = kAppserverTestIteracionesClave;
        server = std::make_unique<AppServer>(std::move(options));
        port = server->start();
        appserverTestDerechosProcesos(*server);
        ASSERT_GT(port, 0);
        demoSemanaAbiertaSinCalcular(server->storage().empresa(QStringLiteral("DEMO")));
        baseUrl = QStringLiteral("http://127.0.0.1:%1/SistemaCardoAPI/").arg(port);
        setRestSettingsSource([url = baseUrl] {
            RestSettings settings;
            settings.serverUrl = url;
            settings.connectTimeoutMs = 5'000;
            settings.totalTimeoutMs = 60'000;
            return settings;
        });
        setConnectionProblemHandler({});
        SessionCookies::processWide().clear();
        endToEndEntra(QStringLiteral("USUARIO"), appserverTestUsuarioClave());
        // The operations without a company record run in the session's company.
        APIClienteSistema::getSingleton().borrarBitacora(demoUsuario(), VelaParams().varValues());

        dm = std::make_unique<DmProcesos>(
            [] {
                ContextoProceso contexto = ContextoProceso::de(demoUsuario(), 2, QStringLiteral("PC-E2E"));
                contexto.baseDatosImportacion = [] { return demoUsuario(); };
                return contexto;
            },
            [] { return DateTime::encodeDate(2026, 3, 2); });
        dm->setCarpetaBitacoras(archivos.filePath(QStringLiteral("bitacoras")));
        dm->setMuestraResultado([this](const ProcessInfo &info, const QString &, bool) {
            mostrados.push_back(info);
            return info.folio(); // the user asks for the log of every run
        });
        QObject::connect(dm.get(), &DmProcesos::procesoTerminado, &receptor,
                         [this](const ProcessInfo &info) { terminados.push_back(info); });
        QObject::connect(dm.get(), &DmProcesos::datosProcesoCambiados, &receptor,
                         [this](int proceso) { refrescados.push_back(proceso); });
        QObject::connect(dm.get(), &DmProcesos::bitacoraLeida, &receptor,
                         [this](int folio) { bitacoras.push_back(folio); });
        QObject::connect(dm.get(), &DmProcesos::setDataChange, &receptor,
                         [this](const std::vector<int> &entidades) { cambios.push_back(entidades); });

        ActivosArrancadores activos;
        activos.periodo = [](VelaParams &p) {
            p.addInteger(QStringLiteral("Year"), 2026);
            p.addInteger(QStringLiteral("Tipo"), 1);
            p.addInteger(QStringLiteral("Numero"), 5);
            p.addInteger(QStringLiteral("Clasifi"), 0);
        };
        activos.imss = [](VelaParams &p) {
            p.addString(QStringLiteral("RegistroPatronal"), QStringLiteral("Y5412345105"));
            p.addInteger(QStringLiteral("IMSSYear"), 2026);
            p.addInteger(QStringLiteral("IMSSMes"), 3);
            p.addInteger(QStringLiteral("IMSSTipo"), 0);
        };
        activos.sistema = [](VelaParams &p) {
            p.addInteger(QStringLiteral("EmpleadoActivo"), 77);
            p.addString(QStringLiteral("CodigoEmpresa"), QStringLiteral("DEMO"));
        };
        activos.posicionaSiguienteEmpleado = [this] { ++siguientes; };
        activos.empleadoActivo = [] { return 77; };
        activos.puedeModificarTarjetasAnteriores = [] { return true; };
        arrancadores = std::make_unique<ArrancadoresProcesos>(*dm, activos);
        calculos = std::make_unique<ArrancadoresCalculos>(*dm, *arrancadores);
    }

    void TearDown() override
    {
        compuerta->abre();
        calculos.reset();
        arrancadores.reset();
        dm.reset();
        EndToEndTest::TearDown();
    }

    // A list of employees in cdsDataSet (or another data set), with their error counts.
    static void llenaLista(ClientDataSet &ds, std::initializer_list<std::pair<int, int>> renglones)
    {
        ds.close();
        ds.clearFieldDefs();
        ds.addFieldDef({QStringLiteral("CB_CODIGO"), FieldType::Integer});
        ds.addFieldDef({QStringLiteral("NUM_ERROR"), FieldType::Integer});
        ds.createDataSet();
        for (const auto &[codigo, errores] : renglones) {
            ds.append();
            ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(codigo);
            ds.field(QStringLiteral("NUM_ERROR")).setAsInteger(errores);
            ds.post();
        }
    }

    // Waits until every run from that index on has ended and its end has been handled.
    bool esperaFin(int desde)
    {
        return QTest::qWaitFor(
            [&] {
                for (int i = desde; i < dm->listaProcesos().count(); ++i) {
                    if (dm->listaProcesos().copia(i).status() == ProcessStatus::epsEjecutando) {
                        return false;
                    }
                }
                return dm->procesosActivos() == 0;
            },
            60'000);
    }

    // The first message that the server wrote for a folio: the record of the run (the runs that
    // leave rows out name them in the messages after it).
    QString mensajeDe(int folio)
    {
        ProcessRecorder recorder(server->storage(), QStringLiteral("DEMO"));
        const std::optional<ProcesoRegistro> registro = recorder.lee(folio);
        if (!registro || registro->mensajes.empty()) {
            return {};
        }
        return registro->mensajes.at(0).texto;
    }
    int procesoRegistrado(int folio)
    {
        ProcessRecorder recorder(server->storage(), QStringLiteral("DEMO"));
        const std::optional<ProcesoRegistro> registro = recorder.lee(folio);
        return registro ? registro->proceso : -1;
    }
    ProcesoRegistro ultimoRegistro()
    {
        ProcessRecorder recorder(server->storage(), QStringLiteral("DEMO"));
        const std::vector<ProcesoRegistro> todos = recorder.lista({});
        return todos.empty() ? ProcesoRegistro() : *recorder.lee(todos.back().folio);
    }

    std::shared_ptr<ArrancadoresCompuerta> compuerta = std::make_shared<ArrancadoresCompuerta>();
    QObject receptor;
    std::unique_ptr<DmProcesos> dm;
    std::unique_ptr<ArrancadoresProcesos> arrancadores;
    std::unique_ptr<ArrancadoresCalculos> calculos;
    std::vector<ProcessInfo> mostrados;
    std::vector<ProcessInfo> terminados;
    std::vector<int> refrescados;
    std::vector<int> bitacoras;
    std::vector<std::vector<int>> cambios;
    int siguientes = 0;
    QTemporaryDir archivos;
};

// Every starter of the table, against the stand-in server: the run ends OK, and the log of its
// folio names the operation of the list it sent (the list operation when a list went, the plain
// one otherwise) and the parameters with the active values its row adds, a value of the same
// name that the caller gave replaced.
TEST_F(ArrancadoresEndToEndTest, everyStarterCallsItsOperationWithItsValues)
{
    ASSERT_TRUE(archivos.isValid());
    // The transfer's target: another company that the user may open.
    appserverTestCreaEmpresa(server->storage(), QStringLiteral("OTRA"), QStringLiteral("Otra Empresa"));
    server->rights().asignaDerecho(2, QStringLiteral("OTRA"), 1, 1);
    const QString archivo = archivos.filePath(QStringLiteral("lineas.txt"));
    {
        QFile file(archivo);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("0001,20260301\r\n0002,20260301\r\n");
    }
    ClientDataSet externo;
    llenaLista(externo, {{1, 0}, {2, 0}});
    // The IDSE validation sends the movements read from an acknowledgement: one that no kardex
    // movement matches.
    ClientDataSet movimientosIdse;
    movimientosIdse.addFieldDef({QStringLiteral("CB_CODIGO"), FieldType::Integer});
    movimientosIdse.addFieldDef({QStringLiteral("TIPO"), FieldType::Integer});
    movimientosIdse.addFieldDef({QStringLiteral("NSS"), FieldType::String, 11});
    movimientosIdse.addFieldDef({QStringLiteral("FECHA"), FieldType::Date});
    movimientosIdse.addFieldDef({QStringLiteral("VALIDO"), FieldType::Boolean});
    movimientosIdse.createDataSet();
    movimientosIdse.append();
    movimientosIdse.field(QStringLiteral("CB_CODIGO")).setAsInteger(0);
    movimientosIdse.field(QStringLiteral("TIPO")).setAsInteger(8);
    movimientosIdse.field(QStringLiteral("NSS")).setAsString(QStringLiteral("99999999999"));
    movimientosIdse.field(QStringLiteral("FECHA")).setAsDateTime(DateTime::fromQDate(QDate(2026, 3, 2)));
    movimientosIdse.field(QStringLiteral("VALIDO")).setAsBoolean(true);
    movimientosIdse.post();

    struct Corrida
    {
        const ArrancadorProceso *fila;
        bool lVerificacion;
        bool conLista;
        int indice;
    };
    std::vector<Corrida> corridas;
    // The end actions of the export runs fail without their wizards' parameters: that is theirs.
    std::vector<QString> finesFallidos;
    dm->setAvisaError([&](const QString &mensaje) { finesFallidos.push_back(mensaje); });
    for (const ArrancadorProceso &fila : ArrancadoresTabla::arrancadores()) {
        if (fila.variante == VarianteArrancador::ResultadoEspecial ||
            qstrcmp(fila.arrancador, "CalcularSimulacionGlobal") == 0) {
            continue; // their own tests below
        }
        // The supervisors' run creates a user from each row it is given: its test is the import
        // wizard's, with rows that carry users.
        if (qstrcmp(fila.arrancador, "ImportarEmpSupervisor") == 0) {
            continue;
        }
        // The org chart's run creates a position from each row: its test below gives rows that
        // carry positions.
        if (qstrcmp(fila.arrancador, "ImportarOrganigrama") == 0) {
            continue;
        }
        const bool dosVeces =
            fila.lista == ListaArrancador::Verificada || fila.lista == ListaArrancador::VerificadaExterna;
        for (const bool lVerificacion : dosVeces ? std::vector<bool>{false, true} : std::vector<bool>{true}) {
            SCOPED_TRACE(fila.arrancador);
            llenaLista(dm->cdsDataSet(), {{1, 0}, {2, 0}});
            if (fila.proceso == 170) {
                // The temporary classifications name the day of each employee's card.
                ClientDataSet &ds = dm->cdsDataSet();
                ds.close();
                ds.addFieldDef({QStringLiteral("AU_FECHA"), FieldType::Date});
                ds.createDataSet();
                for (const int codigo : {1, 2}) {
                    ds.append();
                    ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(codigo);
                    ds.field(QStringLiteral("NUM_ERROR")).setAsInteger(0);
                    ds.field(QStringLiteral("AU_FECHA"))
                        .setAsDateTime(DateTime::fromQDate(QDate(2026, 3, 2)));
                    ds.post();
                }
            }
            VelaParams parametros;
            parametros.addString(QStringLiteral("Marca"), QStringLiteral("x"));
            parametros.addInteger(QStringLiteral("IMSSMes"), 9);
            // The file that the lines come from; the trace and the risk premium write theirs.
            parametros.addString(QStringLiteral("Archivo"),
                                 fila.lista == ListaArrancador::LineasArchivo
                                     ? archivo
                                     : archivos.filePath(QStringLiteral("salida.txt")));
            parametros.addBoolean(QStringLiteral("ReinicioFolio"), false);
            parametros.addInteger(QStringLiteral("Tipo"), 1);
            // The numberings name their series and the definition of periods its numbers: the
            // server refuses them without.
            if (fila.proceso == 31 || fila.proceso == 59) {
                parametros.addInteger(QStringLiteral("Folio"), 1);
            } else if (fila.proceso == 32) {
                parametros.addInteger(QStringLiteral("PeriodoInicial"), 1);
                parametros.addDate(QStringLiteral("Fecha"), DateTime::encodeDate(2030, 1, 7));
                parametros.addInteger(QStringLiteral("Year"), 2030);
            } else if (fila.proceso == 21) {
                // The journal names its type and runs over a period calculated in full.
                parametros.addString(QStringLiteral("CodigoTipo"), QStringLiteral("NOMINA"));
                const QSqlDatabase demo = server->storage().empresa(QStringLiteral("DEMO"));
                sqlExec(demo, QStringLiteral(
                                  "INSERT INTO PERIODO (PE_YEAR, PE_TIPO, PE_NUMERO, PE_DESCRIP, PE_STATUS) "
                                  "SELECT 2026, 1, 5, 'Semana 5', 4 WHERE NOT EXISTS (SELECT 1 FROM PERIODO "
                                  "WHERE PE_YEAR = 2026 AND PE_TIPO = 1 AND PE_NUMERO = 5)"));
                sqlExec(demo, QStringLiteral(
                                  "UPDATE PERIODO SET PE_STATUS = 4 WHERE PE_YEAR = 2026 AND PE_TIPO = 1 "
                                  "AND PE_NUMERO = 5"));
            } else if (fila.proceso == 134 || fila.proceso == 135 || fila.proceso == 198 ||
                       fila.proceso == 209 || fila.proceso == 210 || fila.proceso == 211) {
                // The credit institute's runs name a month of the demo's schedules that is not
                // closed; the deletion one whose schedule has no deductions yet.
                const QSqlDatabase demo = server->storage().empresa(QStringLiteral("DEMO"));
                const int anio = sqlScalar(demo, QStringLiteral("SELECT MAX(PE_YEAR) FROM PCED_FON")).toInt();
                const int mes = fila.proceso == 211 ? 11 : 1;
                parametros.addInteger(QStringLiteral("Year"), anio);
                parametros.addInteger(QStringLiteral("Mes"), mes);
                parametros.addString(QStringLiteral("RazonSocial"), QStringLiteral("NORTE"));
                parametros.addInteger(QStringLiteral("TipoArchivo"), 1);
                parametros.addInteger(QStringLiteral("TipoCedula"), 0);
                if (fila.proceso == 211) {
                    sqlExec(demo,
                            QStringLiteral("INSERT INTO PCED_ENC (PE_YEAR, PE_MES, RS_CODIGO) VALUES (?, 11, "
                                           "'NORTE') ON CONFLICT DO NOTHING"),
                            {anio});
                    sqlExec(demo,
                            QStringLiteral(
                                "INSERT INTO PCED_FON (PE_YEAR, PE_MES, RS_CODIGO, PF_RENGLON, CB_CODIGO, "
                                "PR_TIPO, PR_REFEREN, PF_NO_FON) VALUES (?, 11, 'NORTE', 1, 102, 'N', "
                                "'71020011', '1300091') ON CONFLICT DO NOTHING"),
                            {anio});
                }
            } else if (fila.proceso == 167) {
                // A transfer of a day's hours to the demo's first cost centre.
                parametros.addDate(QStringLiteral("FechaInicio"), DateTime::fromQDate(QDate(2026, 3, 2)));
                parametros.addFloat(QStringLiteral("Horas"), 8);
                parametros.addInteger(QStringLiteral("Tipo"), 0);
                parametros.addString(
                    QStringLiteral("CCDestino"),
                    sqlScalar(server->storage().empresa(QStringLiteral("DEMO")),
                              QStringLiteral("SELECT TB_CODIGO FROM NIVEL1 ORDER BY TB_CODIGO LIMIT 1"))
                        .toString());
            } else if (fila.proceso == 168) {
                // The costing of the demo's first payroll period.
                QSqlQuery q =
                    sqlExec(server->storage().empresa(QStringLiteral("DEMO")),
                            QStringLiteral("SELECT PE_YEAR, PE_TIPO, PE_NUMERO FROM PERIODO ORDER BY "
                                           "PE_YEAR, PE_TIPO, PE_NUMERO LIMIT 1"));
                ASSERT_TRUE(q.next());
                parametros.addInteger(QStringLiteral("Year"), q.value(0).toInt());
                parametros.addInteger(QStringLiteral("Tipo"), q.value(1).toInt());
                parametros.addInteger(QStringLiteral("Numero"), q.value(2).toInt());
            } else if (fila.proceso == 166) {
                // An acknowledgement of the demo's first employer registration, with its batch.
                parametros.addString(
                    QStringLiteral("REG_PATRON"),
                    sqlScalar(
                        server->storage().empresa(QStringLiteral("DEMO")),
                        QStringLiteral("SELECT TRIM(TB_NUMREG) FROM RPATRON ORDER BY TB_CODIGO LIMIT 1"))
                        .toString());
                parametros.addString(QStringLiteral("LOTE_IDSE"), QStringLiteral("00000012345"));
                parametros.addDate(QStringLiteral("FECHA_IDSE"), DateTime::fromQDate(QDate(2026, 3, 2)));
            } else if (fila.proceso == 60 || fila.proceso == 61) {
                // Payrolls of the demo that differ: the copy's target is not posted, the
                // differences' original and new are calculated and its third one is not.
                // The year of the demo's payrolls (process 32 above defines periods of a later one).
                const int anio = sqlScalar(server->storage().empresa(QStringLiteral("DEMO")),
                                           QStringLiteral("SELECT MAX(PE_YEAR) FROM NOMINA"))
                                     .toInt();
                for (const char *clave : {"YearOriginal", "YearNuevo", "YearDiferencias"}) {
                    parametros.addInteger(QLatin1String(clave), anio);
                }
                parametros.addInteger(QStringLiteral("NumeroOriginal"), 1);
                parametros.addInteger(QStringLiteral("NumeroNuevo"), fila.proceso == 60 ? 3 : 2);
                parametros.addInteger(QStringLiteral("NumeroDiferencias"), 3);
            } else if (fila.proceso == 42 || fila.proceso == 43) {
                // The SUA export and the risk premium answer for a registration of the company.
                parametros.addString(QStringLiteral("Patron"), QStringLiteral("1"));
                parametros.addInteger(QStringLiteral("Year"), 2026);
                parametros.addInteger(QStringLiteral("Mes"), 6);
                parametros.addDate(QStringLiteral("FechaPrima"), DateTime::fromQDate(QDate(2027, 3, 1)));
            } else if (fila.proceso <= 6 || fila.proceso == 80) {
                // The HR runs that write the rows of their lists name the dates of those rows.
                for (const char *fecha : {"Fecha", "FechaRegistro", "FechaReferencia", "FechaIni"}) {
                    parametros.addDate(QLatin1String(fecha), DateTime::fromQDate(QDate(2026, 3, 2)));
                }
                parametros.addString(QStringLiteral("TipoPermiso"), QStringLiteral("PCG"));
            } else if (fila.proceso == 13) {
                // The global authorization of hours runs over a range of dates.
                parametros.addDate(QStringLiteral("FechaInicial"), DateTime::fromQDate(QDate(2026, 3, 2)));
                parametros.addDate(QStringLiteral("FechaFinal"), DateTime::fromQDate(QDate(2026, 3, 2)));
            } else if (fila.proceso == 163) {
                // The closing of the demo's open declaration, as read.
                parametros.addInteger(QStringLiteral("Year"),
                                      sqlScalar(server->storage().empresa(QStringLiteral("DEMO")),
                                                QStringLiteral("SELECT MAX(TD_YEAR) FROM DECLARA_ANUAL WHERE "
                                                               "TD_STATUS = 1"))
                                          .toInt());
                parametros.addInteger(QStringLiteral("StatusInicial"), 1);
                parametros.addInteger(QStringLiteral("StatusFinal"), 2);
            }
            const QString nombre = QLatin1String(fila.arrancador);
            const int indice = dm->listaProcesos().count();
            bool conLista = true;
            switch (fila.lista) {
            case ListaArrancador::Argumento:
                ASSERT_TRUE(arrancadores->arrancaConArgumento(
                    nombre, parametros,
                    fila.proceso == 50 ? appserverTestEmpresa(QStringLiteral("OTRA"), 2, 2)
                    : fila.proceso == 189
                        ? DmProcesos::datosDeDataSet(dm->cdsDataSet())
                        : varArrayOf({varArrayOf({OleVariant(QStringLiteral("CB_CODIGO > 0")),
                                                  OleVariant(true), OleVariant(10)})})));
                break;
            case ListaArrancador::DataSetExterno:
            case ListaArrancador::VerificadaExterna:
                ASSERT_TRUE(arrancadores->arrancaDeDataSet(
                    nombre, parametros, fila.proceso == 166 ? movimientosIdse : externo, lVerificacion));
                conLista = fila.lista == ListaArrancador::DataSetExterno || lVerificacion;
                break;
            default:
                if (fila.variante == VarianteArrancador::SinParametros) {
                    ASSERT_TRUE(arrancadores->arrancaSinParametros(nombre));
                } else {
                    ASSERT_TRUE(arrancadores->arranca(nombre, parametros, lVerificacion));
                }
                conLista = fila.lista != ListaArrancador::Ninguna &&
                           fila.lista != ListaArrancador::NoAsignada &&
                           (fila.lista != ListaArrancador::Verificada || lVerificacion);
                break;
            }
            ASSERT_EQ(dm->listaProcesos().count(), indice + 1);
            corridas.push_back({&fila, lVerificacion, conLista, indice});
            if (corridas.size() % 16 == 0) {
                ASSERT_TRUE(esperaFin(0));
            }
        }
    }
    ASSERT_TRUE(esperaFin(0));
    QCoreApplication::processEvents();
    EXPECT_GT(corridas.size(), 170u);

    // Operations that several processes share record the first of them.
    const std::map<int, int> compartidos{{202, 24}, {203, 38}, {206, 38}, {217, 182}};
    const std::map<int, const char *> kSinDatosPropios{{188, "no está registrada"},
                                                       {190, "no está registrada"},
                                                       {182, "falta el parámetro"},
                                                       {217, "falta el parámetro"}};
    for (const Corrida &c : corridas) {
        const ArrancadorProceso &fila = *c.fila;
        SCOPED_TRACE(std::string(fila.arrancador) + (c.lVerificacion ? " verificado" : ""));
        const ProcessInfo info = dm->listaProcesos().copia(c.indice);
        // A process whose wizard names no right yet runs only for the administrators.
        const DerechoProceso *derecho = derechoDeProceso(fila.proceso);
        if (derecho != nullptr && derecho->derecho == kSinDerechoProceso) {
            EXPECT_NE(info.status(), ProcessStatus::epsOK);
            EXPECT_TRUE(info.error().startsWith(QStringLiteral("No tiene derecho")))
                << info.error().toStdString();
            continue;
        }
        // The table imports read the database and the file they name, and the stamping runs their
        // period and statuses, which a bare start does not give: the server refuses them before
        // writing anything (their runs have suites of their own).
        // The mass users' import takes the verified rows with the file's text of each, which the
        // generic rows lack.
        if (c.lVerificacion && fila.proceso == 146) {
            EXPECT_NE(info.status(), ProcessStatus::epsOK);
            EXPECT_TRUE(info.error().contains(QStringLiteral("no traen su texto")))
                << info.error().toStdString();
            continue;
        }
        if (const auto sinDatos = kSinDatosPropios.find(fila.proceso); sinDatos != kSinDatosPropios.end()) {
            EXPECT_NE(info.status(), ProcessStatus::epsOK);
            EXPECT_TRUE(info.error().contains(QString::fromUtf8(sinDatos->second)))
                << info.error().toStdString();
            continue;
        }
        ASSERT_EQ(info.status(), ProcessStatus::epsOK) << info.error().toStdString();
        const auto compartido = compartidos.find(fila.proceso);
        EXPECT_EQ(info.proceso(), compartido == compartidos.end() ? fila.proceso : compartido->second);
        EXPECT_EQ(procesoRegistrado(info.folio()), info.proceso());
        const QString mensaje = mensajeDe(info.folio());
        const QString operacion = QLatin1String(c.conLista ? fila.operacionLista : fila.operacion);
        EXPECT_TRUE(mensaje.contains(
            QString::fromUtf8("Operación: %1/%2\n").arg(ModuleTable::of(fila.modulo).application, operacion)))
            << mensaje.toStdString();
        const bool sinLista =
            mensaje.contains(QStringLiteral("(nula)")) || mensaje.contains(QStringLiteral("Lista: ninguna"));
        EXPECT_EQ(sinLista, !c.conLista) << mensaje.toStdString();
        if (fila.variante == VarianteArrancador::SinParametros) {
            EXPECT_TRUE(mensaje.contains(QString::fromUtf8("Parámetros: \n"))) << mensaje.toStdString();
            continue;
        }
        EXPECT_TRUE(mensaje.contains(QStringLiteral("Marca=x"))) << mensaje.toStdString();
        EXPECT_EQ(mensaje.contains(QStringLiteral("Numero=5")), (fila.activos & kActivosPeriodo) != 0);
        EXPECT_EQ(mensaje.contains(QStringLiteral("IMSSMes=3")), (fila.activos & kActivosIMSS) != 0);
        EXPECT_EQ(mensaje.contains(QStringLiteral("IMSSMes=9")), (fila.activos & kActivosIMSS) == 0);
        EXPECT_EQ(mensaje.contains(QStringLiteral("EmpleadoActivo=77")),
                  (fila.activos & kActivosSistema) != 0);
    }
}

// One starter of each module family, end to end: started, running on its thread while the
// window goes on, its result shown, the log of its folio read, its data refreshed.
TEST_F(ArrancadoresEndToEndTest, oneStarterOfEachFamilyRunsOnItsThreadAndEndsWithItsLog)
{
    const struct
    {
        const char *arrancador;
        bool lVerificacion;
        int proceso;
        const char *operacion;
    } casos[] = {
        {"AfectarNomina", false, 18, "nomina/AfectarNomina"},
        {"PagarAguinaldo", true, 51, "danualnomina/PagarAguinaldoLista"},
        {"CalcularRecargosIMSS", false, 40, "imss/CalcularRecargosIMSS"},
        {"AutorizarHoras", true, 13, "asistencia/AutorizarHorasLista"},
        {"BorrarBitacora", false, 48, "sistema/BorrarBitacora"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.arrancador);
        llenaLista(dm->cdsDataSet(), {{1, 0}});
        mostrados.clear();
        bitacoras.clear();
        refrescados.clear();
        terminados.clear();
        VelaParams parametros;
        parametros.addInteger(QStringLiteral("Year"), 2026);
        // The global authorization of hours runs over a range of dates and logs its summary too.
        const bool conResumen = c.proceso == 13;
        if (conResumen) {
            parametros.addDate(QStringLiteral("FechaInicial"), DateTime::fromQDate(QDate(2026, 3, 2)));
            parametros.addDate(QStringLiteral("FechaFinal"), DateTime::fromQDate(QDate(2026, 3, 2)));
        }

        compuerta->arma();
        ASSERT_TRUE(arrancadores->arranca(QLatin1String(c.arrancador), parametros, c.lVerificacion));
        ASSERT_TRUE(compuerta->esperaDentro());
        EXPECT_EQ(dm->procesosActivos(), 1);
        bool atendido = false;
        QTimer::singleShot(0, &receptor, [&atendido] { atendido = true; });
        QCoreApplication::processEvents();
        EXPECT_TRUE(atendido);
        EXPECT_TRUE(terminados.empty());
        compuerta->abre();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !terminados.empty(); }, 60'000));

        const ProcessInfo &info = terminados.at(0);
        EXPECT_EQ(info.status(), ProcessStatus::epsOK) << info.error().toStdString();
        EXPECT_EQ(info.proceso(), c.proceso);
        ASSERT_EQ(mostrados.size(), 1u);
        EXPECT_EQ(mostrados[0].folio(), info.folio());
        EXPECT_EQ(bitacoras, std::vector<int>{info.folio()});
        EXPECT_EQ(refrescados, std::vector<int>{c.proceso});
        ClientDataSet &log = dm->cdsBitacora();
        ASSERT_EQ(log.recordCount(), conResumen ? 2 : 1);
        log.first();
        while (!log.eof() && log.field(QStringLiteral("BI_TEXTO")).asString() !=
                                 QStringLiteral("Proceso registrado por el servidor")) {
            log.next();
        }
        ASSERT_FALSE(log.eof());
        EXPECT_TRUE(
            log.field(QStringLiteral("BI_DATA")).asString().contains(QString::fromLatin1(c.operacion)))
            << log.field(QStringLiteral("BI_DATA")).asString().toStdString();
        EXPECT_EQ(log.field(QStringLiteral("BI_PROC_ID")).asInteger(), c.proceso);
    }
}

// What the starters decide before a run: the empty verified list, the fetched list, the
// restart of the training folios, the rows dropped by the imports, the transfer's next
// employee, the termination handler and the patch engine's raw result.
TEST_F(ArrancadoresEndToEndTest, startersChooseTheirListProcessAndEnd)
{
    VelaParams parametros;
    parametros.addString(QStringLiteral("Marca"), QStringLiteral("x"));
    parametros.addDate(QStringLiteral("Fecha"), DateTime::fromQDate(QDate(2026, 3, 2)));

    // Verified after the user removed every row: an empty list, so the list operation runs.
    llenaLista(dm->cdsDataSet(), {});
    int indice = dm->listaProcesos().count();
    arrancadores->arranca(QStringLiteral("CambioSalario"), parametros, true);
    ASSERT_TRUE(esperaFin(indice));
    EXPECT_TRUE(mensajeDe(dm->listaProcesos().copia(indice).folio())
                    .contains(QStringLiteral("recursos/CambioSalarioLista\n")));

    // A fetched list without verification asks the server for it first; a refusal (the process's
    // right taken away) starts nothing.
    indice = dm->listaProcesos().count();
    const DerechoProceso *renovar = derechoDeProceso(175);
    ASSERT_NE(renovar, nullptr);
    const int derechoRenovar =
        server->rights().derecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"), renovar->derecho);
    server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"), renovar->derecho, 0);
    try {
        arrancadores->arranca(QStringLiteral("RenovacionSGM"), parametros, false);
        ADD_FAILURE() << "the fetch was not made";
    } catch (const Error &error) {
        EXPECT_EQ(error.message(), QString::fromUtf8("No tiene derecho para esta operación"));
    }
    server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"), renovar->derecho,
                                   derechoRenovar);
    EXPECT_EQ(dm->listaProcesos().count(), indice);

    // "ReinicioFolio" chooses the process; without it nothing starts.
    VelaParams reinicio = parametros;
    reinicio.addBoolean(QStringLiteral("ReinicioFolio"), true);
    indice = dm->listaProcesos().count();
    arrancadores->arranca(QStringLiteral("FoliarCapacitacionesSTPS"), reinicio, false);
    ASSERT_TRUE(esperaFin(indice));
    EXPECT_EQ(dm->listaProcesos().copia(indice).proceso(), 179);
    EXPECT_EQ(procesoRegistrado(dm->listaProcesos().copia(indice).folio()), 179);
    EXPECT_THROW(arrancadores->arranca(QStringLiteral("FoliarCapacitacionesSTPS"), parametros, false), Error);
    EXPECT_EQ(dm->listaProcesos().count(), indice + 1);

    // Imports: ImportarMov drops its error rows whatever the error count says, ImportarAltas only
    // when the last parse counted errors, ImportarPagoRecibos never.
    const struct
    {
        const char *arrancador;
        int errorCount;
        int quedan;
    } imports[] = {
        {"ImportarMov", 0, 1},         {"ImportarAltas", 0, 2}, {"ImportarAltas", 1, 1},
        {"ImportarPagoRecibos", 1, 2}, {"ImportarSGM", 1, 1},
    };
    for (const auto &c : imports) {
        SCOPED_TRACE(c.arrancador);
        llenaLista(dm->cdsDataSet(), {{1, 0}, {2, 4}});
        dm->setErrorCount(c.errorCount);
        arrancadores->arranca(QLatin1String(c.arrancador), parametros);
        EXPECT_EQ(dm->cdsDataSet().recordCount(), c.quedan);
    }
    dm->setErrorCount(0);

    // A transfer moves to the next employee; its target company travels as the list.
    arrancadores->arrancaConArgumento(QStringLiteral("Transferencia"), parametros, demoUsuario());
    EXPECT_EQ(siguientes, 1);
    EXPECT_THROW(arrancadores->arranca(QStringLiteral("Transferencia"), parametros), Error);
    EXPECT_THROW(arrancadores->arrancaSinParametros(QStringLiteral("BorrarBitacora")), Error);
    EXPECT_THROW(arrancadores->arranca(QStringLiteral("NoExiste"), parametros), Error);

    // The RFC validation's termination handler runs once its thread has finished.
    bool validado = false;
    arrancadores->setTerminacion(QStringLiteral("ValidacionRFC"), [&validado] { validado = true; });
    ClientDataSet rfc;
    llenaLista(rfc, {{1, 0}});
    arrancadores->arrancaDeDataSet(QStringLiteral("VerificacionEmpleadosRFC"), parametros, rfc);
    ASSERT_TRUE(QTest::qWaitFor([&] { return validado; }, 60'000));

    // The patch engine: silent, no feedback; its changed parameters reach the caller's handler.
    ASSERT_TRUE(esperaFin(0));
    QCoreApplication::processEvents();
    const std::size_t antes = terminados.size();
    auto recibido = std::make_shared<std::promise<OleVariant>>();
    indice = dm->listaProcesos().count();
    // The engine updates the database the parameters name, with the right of the update screen.
    server->rights().asignaDerecho(2, QStringLiteral("DEMO"), 717, 1);
    VelaParams patch = parametros;
    patch.addString(QStringLiteral("DB_CODIGO"), QStringLiteral("DEMO"));
    arrancadores->ejecutaMotorPatch(patch, [recibido](const OleVariant &r) { recibido->set_value(r); });
    VelaParams devueltos;
    devueltos.setVarValues(recibido->get_future().get());
    ASSERT_GE(devueltos.indexOf(QStringLiteral("Marca")), 0);
    EXPECT_EQ(devueltos.at(devueltos.indexOf(QStringLiteral("Marca"))).value.toString(), QStringLiteral("x"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return dm->procesosActivos() == 0; }, 60'000));
    QCoreApplication::processEvents();
    EXPECT_EQ(terminados.size(), antes);
    EXPECT_EQ(dm->listaProcesos().copia(indice).status(), ProcessStatus::epsEjecutando);
    EXPECT_EQ(ultimoRegistro().proceso, 183);
}

// The payroll calculations that start no thread.
TEST_F(ArrancadoresEndToEndTest, synchronousPayrollCalculations)
{
    // The active employee's payroll: an OK run announces its data; its parameters are the
    // one-employee calculation's.
    calculos->calcularNominaEmpleado(true);
    ASSERT_EQ(cambios.size(), 1u);
    EXPECT_EQ(cambios[0], (std::vector<int>{54, 50, 40}));
    EXPECT_TRUE(mostrados.empty());
    ProcesoRegistro registro = ultimoRegistro();
    EXPECT_EQ(registro.proceso, 17);
    ASSERT_EQ(registro.mensajes.size(), 1u);
    QString mensaje = registro.mensajes[0].texto;
    for (const char *esperado :
         {"RegistroPatronal=Y5412345105", "Year=2026", "Numero=5", "EmpleadoActivo=77", "RangoLista=|",
          "Filtro=CB_CODIGO = 77", "TipoCalculo=0", "MuestraTiempos=", "MuestraScript="}) {
        EXPECT_TRUE(mensaje.contains(QLatin1String(esperado))) << esperado << " in " << mensaje.toStdString();
    }
    EXPECT_FALSE(mensaje.contains(QStringLiteral("PuedeCambiarTarjeta")));

    calculos->calcularNominaEmpleado(false);
    ASSERT_EQ(cambios.size(), 2u);
    EXPECT_EQ(cambios[1], (std::vector<int>{54, 50, 5}));
    registro = ultimoRegistro();
    EXPECT_EQ(registro.proceso, 12);
    EXPECT_TRUE(registro.mensajes[0].texto.contains(QStringLiteral("PuedeCambiarTarjeta=")));
    EXPECT_FALSE(registro.mensajes[0].texto.contains(QStringLiteral("MuestraTiempos")));

    // A simulation period: "Tipo" and "Numero" of the simulation, the rest of the active period.
    calculos->calcularSimulacionEmpleado(2, 99);
    mensaje = ultimoRegistro().mensajes[0].texto;
    EXPECT_TRUE(mensaje.contains(QStringLiteral("Year=2026|Tipo=2|Numero=99|Clasifi=0")))
        << mensaje.toStdString();

    // The global simulation runs silently on its thread with its own parameters.
    const int indice = dm->listaProcesos().count();
    EXPECT_TRUE(calculos->calcularSimulacionGlobal(7));
    ASSERT_TRUE(esperaFin(indice));
    QCoreApplication::processEvents();
    const ProcessInfo global = dm->listaProcesos().copia(indice);
    EXPECT_EQ(global.proceso(), 17);
    mensaje = mensajeDe(global.folio());
    EXPECT_TRUE(mensaje.contains(QStringLiteral("Numero=7"))) << mensaje.toStdString();
    EXPECT_TRUE(mensaje.contains(QStringLiteral("SimulacionCiclo=S"))) << mensaje.toStdString();
    EXPECT_TRUE(bitacoras.empty()); // a silent end opens no log

    // The net-to-gross salary catches its failure and hands it to the error handler.
    std::vector<QString> errores;
    calculos->setManejaError([&](const QString &m) { errores.push_back(m); });
    VelaParams neto;
    neto.addFloat(QStringLiteral("Salario"), 0.0);
    EXPECT_FALSE(calculos->salNetoBruto(neto));
    ASSERT_EQ(errores.size(), 1U);
    EXPECT_TRUE(errores.front().contains(QString::fromUtf8("¡ Salario Inválido !")))
        << errores.front().toStdString();
    EXPECT_LT(neto.indexOf(QStringLiteral("Bruto")), 0);
    // The other calls let the server's refusal reach their caller.
    EXPECT_THROW(calculos->recalculoDias(1), Error);
    EXPECT_THROW(calculos->getConteoCedula(QStringLiteral("2026"), QStringLiteral("tres"), QString()), Error);

    // The Fonacot schedule's filter: True keeps the rows to show, False shows them all.
    ClientDataSet &cedula = calculos->cdsEmpleadosCedula();
    cedula.addFieldDef({QStringLiteral("NombreAntes"), FieldType::String, 40});
    cedula.addFieldDef({QStringLiteral("Mostrar"), FieldType::Boolean});
    cedula.createDataSet();
    for (const auto &[nombre, mostrar] :
         {std::pair{"C", true}, std::pair{"A", false}, std::pair{"B", true}}) {
        cedula.append();
        cedula.field(QStringLiteral("NombreAntes")).setAsString(QLatin1String(nombre));
        cedula.field(QStringLiteral("Mostrar")).setAsBoolean(mostrar);
        cedula.post();
    }
    calculos->aplicarFiltroRFC(true);
    EXPECT_EQ(cedula.recordCount(), 2);
    cedula.first();
    EXPECT_EQ(cedula.field(QStringLiteral("NombreAntes")).asString(), QStringLiteral("B"));
    calculos->aplicarFiltroRFC(false);
    EXPECT_EQ(cedula.recordCount(), 3);
    EXPECT_EQ(cedula.filter(), QStringLiteral("Mostrar = 0"));
    EXPECT_FALSE(cedula.isFiltered());
    cedula.first();
    EXPECT_EQ(cedula.field(QStringLiteral("NombreAntes")).asString(), QStringLiteral("A"));
}

// The org chart import: the server parses the file's lines; a good file creates one position per
// line, bosses first, each under its boss's position; a file with bad lines lists them, and once the
// list is accepted the run creates the positions of the other lines only.
TEST_F(ArrancadoresEndToEndTest, theOrgChartImportCreatesThePositionsOfTheLinesKept)
{
    ASSERT_TRUE(archivos.isValid());
    siembraPlazasDePrueba(server->storage().empresa(QStringLiteral("DEMO")));
    const DerechoProceso *derecho = derechoDeProceso(181);
    ASSERT_NE(derecho, nullptr);
    server->rights().asignaDerecho(2, QStringLiteral("DEMO"), derecho->derecho, derecho->bits);
    const auto importa = [&](const char *nombre, const QByteArray &lineas) {
        const QString ruta = archivos.filePath(QLatin1String(nombre));
        QFile file(ruta);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(lineas);
        file.close();
        VelaParams p;
        p.addInteger(QStringLiteral("Formato"), 1);
        p.addInteger(QStringLiteral("FormatoImpFecha"), 1);
        p.addString(QStringLiteral("Archivo"), ruta);
        p.addMemo(QStringLiteral("Observaciones"), QString());
        p.addBoolean(QStringLiteral("CopiarContrato"), true);
        p.addBoolean(QStringLiteral("BorrarOrg"), false);
        arrancadores->listas().getListaASCII(QStringLiteral("ImportarOrganigramaGetListaASCII"), p);
        QStringList errores;
        ClientDataSet &ds = dm->cdsDataSet();
        for (ds.first(); !ds.eof(); ds.next()) {
            if (ds.field(QStringLiteral("NUM_ERROR")).asInteger() > 0) {
                errores << ds.field(QStringLiteral("RENGLON")).asString() + QStringLiteral(": ") +
                               ds.field(QStringLiteral("DESC_ERROR")).asString();
            }
        }
        EXPECT_EQ(dm->errorCount(), int(errores.size()));
        arrancadores->listas().getListaImportacion(QStringLiteral("ImportarOrganigramaGetLista"), p);
        const int indice = dm->listaProcesos().count();
        EXPECT_TRUE(arrancadores->arranca(QStringLiteral("ImportarOrganigrama"), p, true));
        EXPECT_TRUE(esperaFin(indice));
        EXPECT_EQ(dm->listaProcesos().copia(indice).status(), ProcessStatus::epsOK)
            << dm->listaProcesos().copia(indice).error().toStdString();
        return errores;
    };
    const auto plazas = [&] {
        QStringList filas;
        QSqlQuery q = sqlExec(
            server->storage().empresa(QStringLiteral("DEMO")),
            QStringLiteral("SELECT P.PL_FOLIO, P.PL_ORDEN, P.PL_CODIGO, P.PL_NOMBRE, P.CB_CODIGO, "
                           "P.PL_REPORTA, P.PL_TIPO, P.PL_TIREP, P.PL_TURNO, E.CB_PLAZA FROM PLAZA P "
                           "JOIN EMPLEADO E ON E.CB_CODIGO = P.CB_CODIGO WHERE P.PL_FOLIO > 8 ORDER BY "
                           "P.PL_FOLIO"));
        while (q.next()) {
            QStringList celdas;
            for (int i = 0; i < 10; ++i) {
                celdas << q.value(i).toString();
            }
            filas << celdas.join(u'|');
        }
        return filas;
    };
    EXPECT_EQ(importa("bueno.dat", "106,102,Operador de Ventas,,1,0,01/03/2026,31/12/2026\r\n"
                                   "101,1,Gerente de Ventas,,0,0,01/01/2026,\r\n"
                                   "102,101,Supervisor de Ventas,SV-1,0,1,01/01/2026,\r\n"),
              QStringList());
    const QString turno = sqlScalar(server->storage().empresa(QStringLiteral("DEMO")),
                                    QStringLiteral("SELECT CB_TURNO FROM EMPLEADO WHERE CB_CODIGO = 101"))
                              .toString();
    const QStringList creadas = plazas();
    ASSERT_EQ(creadas.size(), 3);
    EXPECT_EQ(creadas.at(0), QStringLiteral("9|2|GER002|Gerente de Ventas|101|1|0|0|%1|9").arg(turno));
    EXPECT_TRUE(creadas.at(1).startsWith(QStringLiteral("10|4|SV-1|Supervisor de Ventas|102|9|0|1|")));
    EXPECT_TRUE(creadas.at(2).startsWith(QStringLiteral("11|7|OPE007|Operador de Ventas|106|10|1|0|")));

    EXPECT_EQ(
        importa("malo.dat", "107,1,Almacenista,,0,0,01/01/2026,\r\n"
                            "5,1,Baja,,0,0,01/01/2026,\r\n"
                            "108,999,Sin jefe,,0,0,01/01/2026,\r\n"
                            "109,1,Fechas,,0,0,01/05/2026,01/04/2026\r\n"
                            "110,2,Mantenimiento,,0,3,01/01/2026,\r\n"
                            "111,101,Ventas,,0,0,01/01/2026,\r\n"),
        (QStringList{QString::fromUtf8("2: El Empleado # 5 está dado de baja"),
                     QString::fromUtf8("3: El jefe # 999 no está en el archivo ni tiene plaza"),
                     QString::fromUtf8("4: La fecha final de vigencia debe ser mayor a la fecha de inicio"),
                     QString::fromUtf8("5: La relación 3 no existe")}));
    const QStringList todas = plazas();
    ASSERT_EQ(todas.size(), 5);
    EXPECT_TRUE(todas.at(3).startsWith(QStringLiteral("12|8|ALM008|Almacenista|107|1|")))
        << todas.at(3).toStdString();
    EXPECT_TRUE(todas.at(4).startsWith(QStringLiteral("13|5|SUP005|Ventas|111|9|")))
        << todas.at(4).toStdString();
}

} // namespace cardo
