// The payroll simulation of a budget scenario against the stand-in, printed as a ratio measured in
// the same run: a whole run of the engine over about 100 payroll periods (the demo year's weekly
// and half-month periods and, when they fall short, the catorcenal ones of an employee added for
// it), each unposted, deleted for the scenario's employees, settled, calculated and posted, against
// the same server calls made directly on the facades and the session, replayed from a recording of
// the engine's own run (goal: under 1.2, the engine's own work).
#include "appserver/core/sql_exec.h"
#include "bench/bench_cliente.h"
#include "bench/bench_ratio_reporter.h"
#include "nomina/simulacion_nomina.h"
#include "session/dm_cliente.h"
#include "session/vela_client_registry.h"

#include <QCoreApplication>
#include <QDate>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <string>
#include <memory>
#include <vector>

namespace {

using Grabadas = std::vector<std::function<void()>>;

// The facades, each call also kept as a closure that makes it again.
class SnbGrabadora final : public cardo::ServidorSimulacion
{
public:
    // The list of recordings belongs to the caller and has to outlive this object; a null pointer
    // turns the recording off and leaves plain forwarding.
    SnbGrabadora(std::function<cardo::OleVariant()> empresa, Grabadas *grabadas)
        : m_real(std::move(empresa))
        , m_grabadas(grabadas)
    {}
    cardo::OleVariant getEscenarios() override
    {
        // Each override records first and then makes the real call, so the list keeps the order in
        // which the engine asked. The closure holds this object's address and goes to m_real
        // directly: a replay adds nothing to the recording, and it is valid only while this object
        // lives.
        graba([this] { m_real.getEscenarios(); });
        return m_real.getEscenarios();
    }
    cardo::OleVariant getCasosPrueba() override
    {
        graba([this] { m_real.getCasosPrueba(); });
        return m_real.getCasosPrueba();
    }
    cardo::OleVariant getEventosCasoPruebas(int caso) override
    {
        graba([this, caso] { m_real.getEventosCasoPruebas(caso); });
        return m_real.getEventosCasoPruebas(caso);
    }
    cardo::OleVariant getPeriodosSimulacion(const cardo::VelaParams &p) override
    {
        graba([this, p] { m_real.getPeriodosSimulacion(p); });
        return m_real.getPeriodosSimulacion(p);
    }
    void proceso(cardo::OperacionSimulacion o, const cardo::VelaParams &p) override
    {
        // The closure keeps its own p, because the reference received here may no longer be valid
        // when the call is replayed.
        graba([this, o, p] { m_real.proceso(o, p); });
        m_real.proceso(o, p);
    }
    void borraNomina(int u, cardo::DateTime f, int y, int t, int n, const QString &filtro) override
    {
        // The capture by value copies filtro and the numbers along with the pointer to this
        // object, so the replay repeats the deletion with the arguments of that moment.
        graba([=, this] { m_real.borraNomina(u, f, y, t, n, filtro); });
        m_real.borraNomina(u, f, y, t, n, filtro);
    }
    void bitacora(const QString &titulo, const QString &descripcion) override
    {
        graba([=, this] { m_real.bitacora(titulo, descripcion); });
        m_real.bitacora(titulo, descripcion);
    }
    cardo::OleVariant getHisPermiso() override
    {
        graba([this] { m_real.getHisPermiso(); });
        return m_real.getHisPermiso();
    }
    cardo::OleVariant grabaHistorial(int tipo, const cardo::OleVariant &delta, int &errores) override
    {
        // The closure cannot keep errores, a reference to a variable of the caller that may be
        // gone by the replay. It passes a local count and drops it; only the real call below
        // reports errors to the engine.
        graba([this, tipo, delta] {
            int n = 0;
            m_real.grabaHistorial(tipo, delta, n);
        });
        return m_real.grabaHistorial(tipo, delta, errores);
    }
    cardo::OleVariant getIncidencias() override
    {
        graba([this] { m_real.getIncidencias(); });
        return m_real.getIncidencias();
    }
    cardo::OleVariant getHisIncapaci(int empleado) override
    {
        graba([this, empleado] { m_real.getHisIncapaci(empleado); });
        return m_real.getHisIncapaci(empleado);
    }
    cardo::OleVariant grabaIncapacidad(const cardo::OleVariant &delta, int &errores,
                                       const cardo::OleVariant &conflicto) override
    {
        // Both data packets are captured by value and the error count is again a local one, handed
        // over in the middle position that the facade expects.
        graba([this, delta, conflicto] {
            int n = 0;
            m_real.grabaIncapacidad(delta, n, conflicto);
        });
        return m_real.grabaIncapacidad(delta, errores, conflicto);
    }
    cardo::OleVariant getEditHisKardex(int empleado) override
    {
        graba([this, empleado] { m_real.getEditHisKardex(empleado); });
        return m_real.getEditHisKardex(empleado);
    }
    cardo::OleVariant getEditKarFijas(int empleado, cardo::DateTime fecha) override
    {
        graba([this, empleado, fecha] { m_real.getEditKarFijas(empleado, fecha); });
        return m_real.getEditKarFijas(empleado, fecha);
    }
    cardo::OleVariant grabaHisKardex(const cardo::OleVariant &delta, const QString &fijas,
                                     int &errores) override
    {
        graba([this, delta, fijas] {
            int n = 0;
            m_real.grabaHisKardex(delta, fijas, n);
        });
        return m_real.grabaHisKardex(delta, fijas, errores);
    }
    cardo::OleVariant getPeriodoFecha(int tipo, cardo::DateTime fecha) override
    {
        graba([this, tipo, fecha] { m_real.getPeriodoFecha(tipo, fecha); });
        return m_real.getPeriodoFecha(tipo, fecha);
    }
    int getBajasEnFecha(int empleado, cardo::DateTime fecha) override
    {
        graba([this, empleado, fecha] { m_real.getBajasEnFecha(empleado, fecha); });
        return m_real.getBajasEnFecha(empleado, fecha);
    }
    cardo::OleVariant getHisVacacion(int empleado, cardo::DateTime fecha) override
    {
        graba([this, empleado, fecha] { m_real.getHisVacacion(empleado, fecha); });
        return m_real.getHisVacacion(empleado, fecha);
    }
    cardo::OleVariant getSaldosVacacion(int empleado, cardo::DateTime fecha) override
    {
        graba([this, empleado, fecha] { m_real.getSaldosVacacion(empleado, fecha); });
        return m_real.getSaldosVacacion(empleado, fecha);
    }
    cardo::OleVariant grabaHisVacacion(const cardo::OleVariant &delta, int &errores) override
    {
        graba([this, delta] {
            int n = 0;
            m_real.grabaHisVacacion(delta, n);
        });
        return m_real.grabaHisVacacion(delta, errores);
    }
    cardo::ServidorSimulacionFacades &real() { return m_real; }

private:
    // Takes the closure by value and moves it into the list, so a call costs one stored closure on
    // top of the real call. With no list the closure is simply dropped.
    void graba(std::function<void()> f)
    {
        if (m_grabadas != nullptr) {
            m_grabadas->push_back(std::move(f));
        }
    }
    cardo::ServidorSimulacionFacades m_real;
    Grabadas *m_grabadas;
};

// The members are declared in order of dependence: the engine uses the session, and the session
// uses the client's server. Destruction in reverse order therefore drops the recording and the
// engine before the session, and the session before the server.
struct SnbEstado
{
    cardo::BenchCliente cliente;
    std::unique_ptr<cardo::DmCliente> sesion;
    std::unique_ptr<cardo::DmCalculoNominaContinua> motor;
    Grabadas grabadas;
    cardo::VelaParams parametros;
    int periodos = 0;
    // Tells that the setup was attempted, not that it succeeded; the benchmarks recognise a failed
    // setup by the null motor.
    bool listo = false;
};

// Builds the shared state on the first call and returns the same object afterwards. Any early
// return leaves motor null, which makes both benchmarks skip with an error instead of running on
// half a session.
SnbEstado &snbEstado()
{
    static SnbEstado e;
    if (e.listo) {
        return e;
    }
    // Set before the work starts, so that a failed setup is not tried again by the later calls
    // from the benchmarks and from main.
    e.listo = true;
    const QString clave = QStringLiteral("Bench-Simulacion-2026");
    if (!cardo::benchClienteInicia(e.cliente, clave)) {
        return e;
    }
    // The registry is created, pointed at the client's file and given its company and payroll type
    // before the session object is constructed.
    cardo::VelaClientRegistry::Opciones opciones;
    opciones.archivo = e.cliente.registro;
    cardo::creaClientRegistry(opciones);
    cardo::clientRegistry()->setCompania(QStringLiteral("DEMO"));
    cardo::clientRegistry()->setTipoNomina(1);
    e.sesion = std::make_unique<cardo::DmCliente>();
    cardo::DmCliente &s = *e.sesion;
    // The conditions run from left to right and stop at the first failure: the login must answer
    // lrOK before the companies are loaded, and at least one must be loaded before DEMO is looked
    // up.
    if (s.getUsuario(QStringLiteral("ADMIN"), clave, QStringLiteral("PC-BENCH"), false, true) !=
            cardo::LogReply::lrOK ||
        s.initCompany() < 1 || !s.findCompany(QStringLiteral("DEMO"))) {
        return e;
    }
    s.setCompany();
    s.checkVersion();
    s.cargaArregloDerechos();
    s.initActivos();
    const QSqlDatabase db = e.cliente.server->storage().empresa(QStringLiteral("DEMO"));
    const int year = cardo::sqlScalar(db, QStringLiteral("SELECT MAX(EscenarioYear) FROM ESCENARIO")).toInt();
    // Counts the periods of the year with PE_USO = 0 whose type is that of some employee. EXISTS
    // makes a period count once however many employees share its type. It is a lambda because the
    // count is needed again after the data changes.
    const auto cuenta = [&db, year] {
        return cardo::sqlScalar(
                   db,
                   QStringLiteral("SELECT COUNT(*) FROM PERIODO P WHERE P.PE_YEAR = ? AND P.PE_USO = 0 "
                                  "AND EXISTS (SELECT 1 FROM EMPLEADO E WHERE E.CB_NOMINA = P.PE_TIPO)"),
                   {year})
            .toInt();
    };
    if (cuenta() < 100) {
        // An employee paid every fourteen days brings that payroll's periods, made here when the
        // demo year has none, into the run.
        cardo::sqlExec(db, QStringLiteral("UPDATE EMPLEADO SET CB_NOMINA = 2 WHERE CB_CODIGO = 8"));
        // Existing periods of type 2 are kept as they are: the loop below checks this flag first
        // and then inserts nothing, which avoids a second set with the same numbers.
        const bool hay = cardo::sqlScalar(db,
                                          QStringLiteral("SELECT COUNT(*) FROM PERIODO WHERE PE_YEAR = ? AND "
                                                         "PE_TIPO = 2"),
                                          {year})
                             .toInt() > 0;
        QDate inicio(year, 1, 1);
        // Twenty-six periods of 14 days cover 364 days without gaps: number 1 runs from 1 to 14
        // January, and number 26 ends on 30 December, or on the 29th in a leap year. None starts
        // in the following year.
        for (int numero = 1; !hay && numero <= 26; ++numero, inicio = inicio.addDays(14)) {
            // Both ends belong to the period, so 13 days are added to get the 14 written in
            // PE_DIAS.
            const QDate fin = inicio.addDays(13);
            cardo::sqlExec(
                db,
                QStringLiteral("INSERT INTO PERIODO (PE_YEAR, PE_TIPO, PE_NUMERO, PE_DESCRIP, "
                               "PE_FEC_INI, PE_FEC_FIN, PE_FEC_PAG, PE_ASI_INI, PE_ASI_FIN, PE_DIAS, "
                               "PE_MES) VALUES (?, 2, ?, ?, ?, ?, ?, ?, ?, 14, ?)"),
                {year, numero, QStringLiteral("Catorcena %1").arg(numero), inicio.toString(Qt::ISODate),
                 fin.toString(Qt::ISODate), fin.toString(Qt::ISODate), inicio.toString(Qt::ISODate),
                 fin.toString(Qt::ISODate), qMin(inicio.month(), 12)});
        }
    }
    // Counted again because the employee and periods added above can raise the number; this is the
    // figure reported with the results.
    e.periodos = cuenta();
    e.parametros.addString(QStringLiteral("RangoLista"), QString());
    e.parametros.addString(QStringLiteral("Condicion"), QString());
    e.parametros.addString(QStringLiteral("Filtro"), QString());
    e.parametros.addInteger(QStringLiteral("Year"), year);
    e.parametros.addInteger(QStringLiteral("MesInicial"), 1);
    e.parametros.addInteger(QStringLiteral("MesFinal"), 13);
    e.parametros.addBoolean(QStringLiteral("CalcularAguinaldo"), false);
    e.parametros.addBoolean(QStringLiteral("CalcularPTU"), false);
    e.parametros.addString(QStringLiteral("Escenario"), QStringLiteral("PRES1T"));

    cardo::ContextoSimulacion c = cardo::contextoSimulacionDe(s);
    // The session's calls of the run are kept with the server's.
    Grabadas *g = &e.grabadas;
    cardo::DmCliente *ps = &s;
    // The original function is copied out before the member is replaced. A wrapper that called
    // c.setYearDefault itself would end up calling itself without end.
    const auto setYear = c.setYearDefault;
    c.setYearDefault = [g, setYear](int y) {
        g->push_back([setYear, y] { setYear(y); });
        setYear(y);
    };
    // Unlike its neighbours, this one does not wrap the context's own function: it sets the type
    // and then the number on the session directly. The same closure is recorded and run, so the
    // replay does exactly what the engine's run did.
    c.setPeriodo = [g, ps](int tipo, int numero) {
        const auto f = [ps, tipo, numero] {
            ps->setPeriodoTipo(qint16(tipo));
            ps->setPeriodoNumero(numero);
        };
        g->push_back(f);
        f();
    };
    const auto status = c.statusPeriodo;
    // The engine needs the status, so the live call returns it; the replay makes the same call and
    // ignores the answer.
    c.statusPeriodo = [g, status] {
        g->push_back([status] { status(); });
        return status();
    };
    const auto setEmpleado = c.setEmpleado;
    c.setEmpleado = [g, setEmpleado](int empleado) {
        g->push_back([setEmpleado, empleado] { setEmpleado(empleado); });
        return setEmpleado(empleado);
    };
    // Every question is answered yes, so the run never waits for a person. Neither this nor the
    // error output is recorded, as they are not server or session calls.
    c.confirma = [](const QString &, const QString &) { return true; };
    c.muestraError = [](const QString &, const QString &mensaje) {
        std::fprintf(stderr, "simulación: %s\n", mensaje.toUtf8().constData());
    };
    // The engine takes ownership of the recorder, whose address the recorded closures hold. Once
    // the engine is destroyed, those closures must not be called.
    e.motor = std::make_unique<cardo::DmCalculoNominaContinua>(
        std::move(c), std::make_unique<SnbGrabadora>([ps] { return ps->empresa(); }, &e.grabadas));
    // A first run leaves every period posted, as each later run leaves it.
    e.motor->simularCalculoNominaContinua(e.parametros, {}, {});
    return e;
}

// Times whole runs of the engine, including the server calls it makes and the small cost of
// recording them.
void snbMotor(benchmark::State &state)
{
    SnbEstado &e = snbEstado();
    if (!e.motor) {
        state.SkipWithError("no se pudo abrir la sesión de la demostración");
        return;
    }
    for (auto _ : state) {
        // Without this the list would grow by one run per iteration, and snbFacades would replay
        // several runs while being compared with one.
        e.grabadas.clear();
        const auto r = e.motor->simularCalculoNominaContinua(e.parametros, {}, {});
        if (r != cardo::DmCalculoNominaContinua::Resultado::Correcto) {
            state.SkipWithError("la simulación no terminó correctamente");
            return;
        }
    }
    state.counters["periodos"] = e.periodos;
    state.counters["llamadas"] = double(e.grabadas.size());
}

// Replays the recorded calls in order, with none of the engine's logic between them. If a filter
// leaves snbMotor out, the recording is that of the first run made in snbEstado.
void snbFacades(benchmark::State &state)
{
    SnbEstado &e = snbEstado();
    if (!e.motor || e.grabadas.empty()) {
        state.SkipWithError("sin grabación de la simulación");
        return;
    }
    // The recording of the last engine run; replaying it leaves the periods posted again.
    const Grabadas llamadas = e.grabadas;
    for (auto _ : state) {
        for (const auto &llamada : llamadas) {
            llamada();
        }
    }
    state.counters["llamadas"] = double(llamadas.size());
}

} // namespace

// Five repetitions; SNB_REPETICIONES=1 runs each once, for counting instructions under callgrind
// (--dump-before and --dump-after on snbMotor and snbFacades split the counts).
int snbRepeticiones()
{
    // The Qt function gives 0 when the variable is unset or is not a number, so those cases and
    // negative values fall back to 5.
    const int n = qEnvironmentVariableIntValue("SNB_REPETICIONES");
    return n > 0 ? n : 5;
}

// Registration happens before main, so the environment variable must be set when the program
// starts. One iteration is one full simulation, and the engine is registered first so that the
// replay follows its latest recording.
BENCHMARK(snbMotor)->Iterations(1)->Repetitions(snbRepeticiones())->Unit(benchmark::kMillisecond);
BENCHMARK(snbFacades)->Iterations(1)->Repetitions(snbRepeticiones())->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    // The session, the server and the first run are made before either benchmark starts.
    snbEstado();
    cardo::BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The fastest repetition of the benchmark whose name starts so.
    const auto tiempo = [&reporter](const std::string &nombre, bool cpu = false) {
        for (const auto &[clave, segundos] : cpu ? reporter.cpuTimes : reporter.times) {
            // The library appends its settings to the name, as in "snbMotor/iterations:1".
            // Requiring the slash keeps a longer name with the same beginning from matching; a
            // benchmark that did not run gives 0.
            if (clave.rfind(nombre + "/", 0) == 0 || clave == nombre) {
                return segundos;
            }
        }
        return 0.0;
    };
    const double motor = tiempo("snbMotor");
    const double directo = tiempo("snbFacades");
    // Both times are needed: a filter or a skipped run leaves one at 0, and then no ratio is
    // printed. As an example, 1150 against 1000 gives 1.150, within the goal.
    if (motor > 0 && directo > 0) {
        std::printf("periods: %d\nratio simulation engine/same calls on the facades (goal < 1.2): %.3f\n",
                    snbEstado().periodos, motor / directo);
        // The server answers on its own thread: the client's CPU time alone, for a loaded machine.
        const double cpuDirecto = tiempo("snbFacades", true);
        if (cpuDirecto > 0) {
            std::printf("ratio of the client thread's CPU time: %.3f\n",
                        tiempo("snbMotor", true) / cpuDirecto);
        }
        std::fflush(stdout);
    }
    // The engine, the session and the server go before the registry and the application.
    SnbEstado &e = snbEstado();
    // The state is static and would otherwise be destroyed after main returns, when the
    // application object is gone. The closures are dropped first because they point into the
    // recorder and the session.
    e.grabadas.clear();
    e.motor.reset();
    e.sesion.reset();
    e.cliente.server.reset();
    e.cliente.dir.reset();
    benchmark::Shutdown();
    cardo::destruyeClientRegistry();
    return 0;
}
