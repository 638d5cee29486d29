// The road of a payroll clerk through the main window (the road's test walks the same steps): each
// step timed as a whole, from the user's input to the screen settled, on the demo company of the
// stand-in server in process, against two references measured in the same run:
// - its server calls: the client posts through a listener of its own in front of the server's
//   dispatcher, which records each step's requests; the reference posts the requests of the
//   step's last run again, one after the other, through the client's own HTTP transport to the
//   same listener;
// - its fair reference, those calls plus the step's bare Qt floor (bench/bench_piso_qt.h): a
//   further run of the step, unmeasured, takes the census of every window it shows (its dialogs
//   and the main window's pages; for the login, the main window too) and of the main window's
//   widgets that it repaints (the active values' band), and the floor builds the same windows
//   again from plain Qt widgets, the same number and kinds, each grid a QTableView over a plain
//   table model holding the same rows and columns, shows them at the same size, paints those the
//   step painted and closes them (a window the step showed again, as the dialogs the program
//   keeps and reuses, is built once and shown again too); the print of the payroll amounts adds
//   the same grid drawn with QPainter on a QPdfWriter. Neither side reads its print back: the
//   step's read-back of the PDF's text is the road's check, made in its unmeasured runs, not the
//   program's work. The calls alone leave out the windows, which no program showing these screens
//   can do without and which cost more than the calls; their ratio is printed too. Where the step
//   typed into its windows' edits and combos or brought pages of their tab widgets forward, a
//   second floor does that too, in the same order, each widget on the page it lies on: the
//   figure that holds the step against a bare form doing the same steps.
// The steps' own reads of the demo's database (what the server stored, the employee the search
// looks for and the period typed) and of the kardex's spreadsheet written are the road's checks,
// not the program's work: they are left out of the step's time.
// After every run, of the step, of its calls or of its census, the company's database is put back
// as it was before the step (a copy through SQLite's backup interface, outside the timing) and so
// are the window's screens and active values, so that every run does the same work. Prints each
// step's time and ratios and names the slowest step (goals: each step at most 2 times its calls
// and floor, and under 500 ms).
#include "bench/bench_carpeta.h"
#include "appserver/core/sql_exec.h"
#include "asistencia/dm_asistencia.h"
#include "bench/bench_cliente.h"
#include "bench/bench_piso_qt.h"
#include "bench/bench_ratio_reporter.h"
#include "server_api/core/rest_http_client.h"
#include "server_api/core/rest_settings.h"
#include "server_api/core/session_cookies.h"
#include "session/dm_cliente.h"
#include "session/vela_client_registry.h"
#include "shell/arranque_programa.h"
#include "shell/banda_valores_activos.h"
#include "shell/cardo_shell.h"
#include "shell/data_modules.h"
#include "shell/shell_application.h"
#include "shell/tests/camino_oficinista.h"
#include "ui/core/modal_script.h"
#include "ui/search/state_combo_box.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

const QString kCaminoClave = QStringLiteral("Clave-Camino-1");

// One request as the client posted it, and whether the server answered it with an error.
struct CaminoLlamada
{
    QByteArray ruta;
    QByteArray cookies;
    QByteArray cuerpo;
    bool error = false;
};

bool caminoEsError(int status, const QByteArray &respuesta)
{
    return status != 200 || respuesta.contains("\"Error\":true");
}

struct CaminoBench
{
    cardo::BenchCliente cliente;
    // The listener the client posts to: it records while asked, then hands the request to the
    // server.
    std::unique_ptr<cardo::HttpServer> escucha;
    QString origen; // the listener's scheme, host and port
    std::mutex mutex;
    bool grabando = false;
    std::vector<CaminoLlamada> grabadas;

    std::unique_ptr<cardo::DataModules> dm;
    std::unique_ptr<cardo::CardoShell> shell;
    QTemporaryDir salidas{cardo::benchPlantillaCarpeta()};
    sqlite3 *base = nullptr; // the demo company's database, as the server keeps it
    sqlite3 *foto = nullptr; // its copy before the step being measured
    int versionFoto = -1;    // the database's schema version when the copy was taken
    int buscado = 0;         // the employee that the search found
    int nuevo = 0;           // the employee hired
    // The steps of the road walked so far.
    int hechos = 0;
    // While a step is timed: the checks that read its output back (a print's text) are left to
    // its unmeasured runs.
    bool midiendo = false;
    // The requests of each step's last run.
    std::map<int, std::vector<CaminoLlamada>> llamadas;
    // The keys each step typed into its windows' edits and combos and the pages it brought
    // forward after they showed, by its census.
    std::map<int, std::pair<std::size_t, std::size_t>> acciones;
};

CaminoBench &caminoBench()
{
    static CaminoBench bench;
    return bench;
}

void caminoGraba(bool graba)
{
    CaminoBench &b = caminoBench();
    const std::lock_guard<std::mutex> lock(b.mutex);
    b.grabando = graba;
    if (graba) {
        b.grabadas.clear();
    }
}

std::vector<CaminoLlamada> caminoGrabadas()
{
    CaminoBench &b = caminoBench();
    const std::lock_guard<std::mutex> lock(b.mutex);
    return std::move(b.grabadas);
}

bool caminoCopiaBase(sqlite3 *origen, sqlite3 *destino)
{
    sqlite3_backup *copia = sqlite3_backup_init(destino, "main", origen, "main");
    if (copia == nullptr) {
        return false;
    }
    const int rc = sqlite3_backup_step(copia, -1);
    return sqlite3_backup_finish(copia) == SQLITE_OK && rc == SQLITE_DONE;
}

// What the window had active before a step.
struct CaminoActivos
{
    int empleado = 0;
    int periodo = 0;
    // The attendance date, and the employee and day where the card entry goes on from: a card
    // dialog that moves to another day moves them.
    cardo::DateTime asistencia;
    int empleadoTarjeta = 0;
    cardo::DateTime fechaTarjeta;
};

CaminoActivos caminoActivos()
{
    cardo::DataModules &dm = *caminoBench().dm;
    const cardo::DmCliente &cliente = dm.cliente();
    return {cliente.empleado(), cliente.getDatosPeriodoActivo().numero, cliente.fechaAsistencia(),
            dm.asistencia().empleadoRegTarjeta(), dm.asistencia().fechaRegTarjeta()};
}

// The schema's version of a database.
int caminoVersionEsquema(sqlite3 *base)
{
    sqlite3_stmt *q = nullptr;
    int version = -1;
    if (sqlite3_prepare_v2(base, "PRAGMA schema_version", -1, &q, nullptr) == SQLITE_OK &&
        sqlite3_step(q) == SQLITE_ROW) {
        version = sqlite3_column_int(q, 0);
    }
    sqlite3_finalize(q);
    return version;
}

// The database as it was before the step. The copy raises its schema's version, which has every
// connection of the server read the whole schema again on its next statement, inside the next
// run's timing: a cost the program never meets between two steps of a user. When the step
// changed no table (the version is still the one of the copy's time), the copy holds the very
// schema the connections keep, and the version is put back. The connection that the steps'
// checks read through reads the schema now: the checks are the bench's, not the program's.
bool caminoRegresaBase()
{
    CaminoBench &b = caminoBench();
    const int antes = caminoVersionEsquema(b.base);
    if (!caminoCopiaBase(b.foto, b.base)) {
        return false;
    }
    if (antes >= 0 && antes == b.versionFoto &&
        sqlite3_exec(b.base, QByteArray("PRAGMA schema_version = " + QByteArray::number(antes)).constData(),
                     nullptr, nullptr, nullptr) != SQLITE_OK) {
        return false;
    }
    return cardo::sqlScalar(b.cliente.server->storage().empresa(QStringLiteral("DEMO")),
                            QStringLiteral("SELECT COUNT(*) FROM sqlite_master"))
        .isValid();
}

// The database, the screens, the active values (the employee, the period, the attendance date and
// where the card entry goes on from) and the output folder as they were before the step.
bool caminoRegresa(const CaminoActivos &antes)
{
    CaminoBench &b = caminoBench();
    b.shell->cierraTodas();
    // Between two steps the program is back in its event loop, which runs what the step posted
    // (the deletion of the windows it closed, their layouts' and paints' requests): so is the
    // bench. Left waiting, they pile up run after run, and every event posted or object deleted
    // in the next runs goes through the whole pile.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    // The files of the step go too: the next run writes them anew, as the first one did.
    for (const QFileInfo &archivo : QDir(b.salidas.path()).entryInfoList(QDir::Files)) {
        QFile::remove(archivo.filePath());
    }
    if (!caminoRegresaBase()) {
        return false;
    }
    const CaminoActivos ahora = caminoActivos();
    cardo::BandaValoresActivos &activos = b.shell->valoresActivos();
    bool bien = true;
    if (ahora.empleado != antes.empleado) {
        bien = activos.empleadoNumero()->asignaValorEntero(antes.empleado);
    }
    if (ahora.periodo != antes.periodo) {
        bien = activos.periodoNumero()->asignaValorEntero(antes.periodo) && bien;
    }
    activos.setAsistencia(antes.asistencia);
    b.dm->asistencia().setEmpleadoRegTarjeta(antes.empleadoTarjeta);
    b.dm->asistencia().setFechaRegTarjeta(antes.fechaTarjeta);
    // Putting the active values back posted their band's paints and layouts: the window settles
    // them before the next step, as it does between two steps of a user, and the next run does
    // not pay for them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    return bien;
}

// A new window over new data modules, as the program makes them.
void caminoCreaVentana()
{
    CaminoBench &b = caminoBench();
    b.shell.reset();
    b.dm.reset();
    cardo::SessionCookies::processWide().clear();
    b.dm = std::make_unique<cardo::DataModules>();
    b.dm->cliente().setHoy([] { return cardo::benchHoy(); });
    b.shell = cardo::arrancaVentanaPrincipal(*b.dm, cardo::CardoShell::Opciones{b.cliente.registro, {}});
}

cardo::CaminoOficinista caminoDelOficinista()
{
    CaminoBench &b = caminoBench();
    return cardo::CaminoOficinista(
        *b.dm, *b.shell, [&b] { return b.cliente.server->storage().empresa(QStringLiteral("DEMO")); },
        b.salidas.path());
}

// The steps of the road, in its order; the first one logs in on the window made before it.
struct CaminoPaso
{
    const char *nombre;
    std::function<void(CaminoBench &, cardo::CaminoOficinista &)> corre;
};

const std::vector<CaminoPaso> &caminoPasos()
{
    static const std::vector<CaminoPaso> pasos = {
        {"entra",
         [](CaminoBench &b, cardo::CaminoOficinista &) {
             cardo::entraAdministrador(*b.dm, *b.shell, kCaminoClave);
         }},
        {"buscaEmpleado", [](CaminoBench &b, cardo::CaminoOficinista &c) { c.buscaEmpleado(b.buscado); }},
        {"alta", [](CaminoBench &b, cardo::CaminoOficinista &c) { c.alta(b.nuevo); }},
        {"cambioSalario", [](CaminoBench &b, cardo::CaminoOficinista &c) { c.cambioSalario(b.nuevo); }},
        {"agregaDesdeKardex", [](CaminoBench &, cardo::CaminoOficinista &c) { c.agregaDesdeKardex(); }},
        {"eligePeriodo", [](CaminoBench &, cardo::CaminoOficinista &c) { c.eligePeriodo(); }},
        {"excepcionMonto", [](CaminoBench &b, cardo::CaminoOficinista &c) { c.excepcionMonto(b.buscado); }},
        {"excepcionDiaHora",
         [](CaminoBench &b, cardo::CaminoOficinista &c) { c.excepcionDiaHora(b.buscado); }},
        {"calculaPeriodo", [](CaminoBench &, cardo::CaminoOficinista &c) { c.calculaPeriodo(); }},
        {"imprimeMontos",
         [](CaminoBench &b, cardo::CaminoOficinista &c) { c.imprimeMontos(b.buscado, !b.midiendo); }},
        {"exportaKardex", [](CaminoBench &b, cardo::CaminoOficinista &c) { c.exportaKardex(b.nuevo); }},
        {"dosChecadas", [](CaminoBench &b, cardo::CaminoOficinista &c) { c.dosChecadas(b.nuevo); }},
        {"exportaSua", [](CaminoBench &b, cardo::CaminoOficinista &c) { c.exportaSua(b.nuevo); }},
    };
    return pasos;
}

// Runs the step once, its requests recorded; false when one of its checks failed. While it is
// timed (state given), the step's own reads of the database, its checks, are left out of the time.
bool caminoCorre(int paso, benchmark::State *state = nullptr)
{
    CaminoBench &b = caminoBench();
    if (paso == 0) {
        caminoCreaVentana();
    }
    cardo::CaminoOficinista camino = caminoDelOficinista();
    if (state != nullptr) {
        camino.setPausa([state](bool pausa) { pausa ? state->PauseTiming() : state->ResumeTiming(); });
    }
    caminoGraba(true);
    caminoPasos()[std::size_t(paso)].corre(b, camino);
    caminoGraba(false);
    return !::testing::Test::HasFailure();
}

// The road walked, unmeasured, up to the step; false when a step before it failed.
bool caminoLlegaA(int paso)
{
    CaminoBench &b = caminoBench();
    while (b.hechos < paso) {
        if (!caminoCorre(b.hechos)) {
            return false;
        }
        b.llamadas[b.hechos] = caminoGrabadas();
        ++b.hechos;
    }
    return !::testing::Test::HasFailure();
}

// The database's copy before the step.
bool caminoFoto()
{
    CaminoBench &b = caminoBench();
    b.versionFoto = caminoVersionEsquema(b.base);
    return caminoCopiaBase(b.base, b.foto);
}

// The road walked, unmeasured, up to the step and the database's copy taken; the active values
// before the step, or nothing when the road did not reach it.
std::optional<CaminoActivos> caminoAntesDe(benchmark::State &state, int paso)
{
    if (!caminoLlegaA(paso) || !caminoFoto()) {
        state.SkipWithError("the road did not reach the step");
        return std::nullopt;
    }
    return paso > 0 ? caminoActivos() : CaminoActivos{};
}

void caminoBenchPaso(benchmark::State &state, int paso)
{
    CaminoBench &b = caminoBench();
    const std::optional<CaminoActivos> previos = caminoAntesDe(state, paso);
    if (!previos) {
        return;
    }
    const CaminoActivos antes = *previos;
    for (auto _ : state) {
        if (paso == 0) {
            state.PauseTiming();
            caminoCreaVentana();
            state.ResumeTiming();
        }
        b.midiendo = true;
        const bool bien = caminoCorre(paso, &state);
        state.PauseTiming();
        b.midiendo = false;
        b.llamadas[paso] = caminoGrabadas();
        if (!bien) {
            state.SkipWithError("a check of the step failed");
            break;
        }
        if (paso > 0 && !caminoRegresa(antes)) {
            state.SkipWithError("the state before the step could not be put back");
            break;
        }
        state.ResumeTiming();
    }
    // The window of the login's last run stays logged in: the road goes on from it.
    if (paso == 0 && b.hechos == 0 && !::testing::Test::HasFailure()) {
        b.hechos = 1;
    }
}

void caminoBenchLlamadas(benchmark::State &state, int paso)
{
    CaminoBench &b = caminoBench();
    if (!caminoAntesDe(state, paso)) {
        return;
    }
    const std::vector<CaminoLlamada> &llamadas = b.llamadas[paso];
    if (llamadas.empty()) {
        state.SkipWithError("the step has not run yet");
        return;
    }
    cardo::RestSettings ajustes;
    ajustes.connectTimeoutMs = 5'000;
    ajustes.totalTimeoutMs = 60'000;
    cardo::RestHttpClient http(ajustes);
    cardo::SessionCookies galletas;
    http.setSessionCookies(&galletas);
    int distintas = 0;
    for (auto _ : state) {
        // The session of the step's first request; a login among the requests gives the later
        // ones its own, as it gave the client.
        galletas.clear();
        for (const QByteArray &par : llamadas.front().cookies.split(';')) {
            const qsizetype igual = par.indexOf('=');
            if (igual > 0) {
                cardo::SessionCookies::Cookie galleta;
                galleta.name = par.left(igual).trimmed();
                galleta.value = par.mid(igual + 1).trimmed();
                galletas.set(b.origen, galleta);
            }
        }
        for (const CaminoLlamada &llamada : llamadas) {
            QByteArray respuesta;
            bool error = false;
            try {
                respuesta = http.post(b.origen + QString::fromLatin1(llamada.ruta), llamada.cuerpo);
                error = caminoEsError(200, respuesta);
            } catch (const std::exception &) {
                error = true;
            }
            if (error != llamada.error && distintas++ == 0) {
                std::fprintf(stderr, "%s answered %s: %s\n", llamada.ruta.constData(),
                             error ? "an error" : "without the step's error",
                             respuesta.left(300).constData());
            }
        }
        state.PauseTiming();
        if (distintas > 0) {
            state.SkipWithError("a call answered otherwise than in the step");
            break;
        }
        if (!caminoRegresaBase()) {
            state.SkipWithError("the database before the step could not be put back");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["calls"] = double(llamadas.size());
    // The logins of the calls have ended the window's session: the road starts again.
    if (paso == 0) {
        b.hechos = 0;
    }
}

// The step once more, unmeasured, under the census of its windows, and then its bare Qt floor:
// the same windows built again from plain Qt widgets and shown as the step showed them, and the
// print of the payroll amounts done again as a plain table to a PDF file. Asked to, the floor also
// types into its edits and combos the keys the step typed into theirs and brings forward the pages
// it brought forward.
void caminoBenchPiso(benchmark::State &state, int paso, bool rehace)
{
    CaminoBench &b = caminoBench();
    const std::optional<CaminoActivos> previos = caminoAntesDe(state, paso);
    if (!previos) {
        return;
    }
    const CaminoActivos antes = *previos;
    std::vector<cardo::PisoVentana> ventanas;
    bool bien = false;
    {
        // The login opens the main window itself: its census is part of the step's.
        cardo::PisoVigia vigia(paso == 0 ? nullptr : b.shell.get(), paso == 0 ? nullptr : b.shell->paginas());
        bien = caminoCorre(paso);
        ventanas = vigia.ventanas();
    }
    b.llamadas[paso] = caminoGrabadas();
    if (!bien) {
        state.SkipWithError("a check of the step failed");
        return;
    }
    if (paso == 0) {
        b.hechos = 1;
    } else if (!caminoRegresa(antes)) {
        state.SkipWithError("the state before the step could not be put back");
        return;
    }
    const bool imprime = std::string_view(caminoPasos()[std::size_t(paso)].nombre) == "imprimeMontos";
    const cardo::PisoGrid *impreso = nullptr;
    for (const cardo::PisoVentana &v : ventanas) {
        for (const cardo::PisoGrid &g : v.grids) {
            if (imprime && impreso == nullptr && !v.dialogo && g.renglones > 0) {
                impreso = &g;
            }
        }
    }
    if (imprime && impreso == nullptr) {
        state.SkipWithError("the step showed no grid to print");
        return;
    }
    const QString pdf = QDir(b.salidas.path()).filePath(QStringLiteral("piso.pdf"));
    const cardo::PisoPiso piso(ventanas, rehace);
    for (auto _ : state) {
        piso.muestra();
        if (impreso != nullptr && !cardo::pisoImprimePdf(*impreso, QStringLiteral("Montos"), pdf)) {
            state.SkipWithError("the floor's PDF was not written");
            break;
        }
    }
    QFile::remove(pdf);
    double widgets = 0;
    double celdas = 0;
    std::size_t teclas = 0;
    std::size_t paginas = 0;
    for (const cardo::PisoVentana &v : ventanas) {
        widgets += double(v.widgets.size());
        for (const cardo::PisoAccion &a : v.acciones) {
            teclas += a.pagina < 0 ? 1 : 0;
            paginas += a.pagina >= 0 && !a.previa ? 1 : 0;
        }
        for (const cardo::PisoGrid &g : v.grids) {
            celdas += double(g.celdas.size());
        }
    }
    state.counters["windows"] = double(ventanas.size());
    state.counters["widgets"] = widgets;
    state.counters["cells"] = celdas;
    state.counters["keys"] = double(teclas);
    state.counters["pages"] = double(paginas);
    b.acciones[paso] = {teclas, paginas};
}

bool caminoInicia()
{
    CaminoBench &b = caminoBench();
    if (!cardo::benchClienteInicia(b.cliente, kCaminoClave)) {
        return false;
    }
    b.escucha = cardo::benchEscuchaDelante(b.cliente, [&b](const QByteArray &ruta, const QByteArray &cookies,
                                                           const QByteArray &cuerpo,
                                                           const cardo::RoutedReply &respuesta) {
        const std::lock_guard<std::mutex> lock(b.mutex);
        if (b.grabando) {
            b.grabadas.push_back({ruta, cookies, cuerpo, caminoEsError(respuesta.status, respuesta.body)});
        }
    });
    if (b.escucha == nullptr) {
        return false;
    }
    b.origen = b.cliente.url.left(b.cliente.url.indexOf(QStringLiteral("/SistemaCardoAPI/")));
    {
        cardo::VelaClientRegistry::Opciones opciones;
        opciones.archivo = b.cliente.registro;
        cardo::VelaClientRegistry registro(opciones);
        registro.setHomeSistema(false);
    }
    const QString archivo = QDir(b.cliente.dir->path()).filePath(QStringLiteral("empresas/demo.db"));
    return sqlite3_open_v2(archivo.toUtf8().constData(), &b.base, SQLITE_OPEN_READWRITE, nullptr) ==
               SQLITE_OK &&
           sqlite3_busy_timeout(b.base, 10'000) == SQLITE_OK &&
           sqlite3_open(":memory:", &b.foto) == SQLITE_OK;
}

void caminoTermina()
{
    CaminoBench &b = caminoBench();
    b.shell.reset();
    b.dm.reset();
    sqlite3_close(b.base);
    sqlite3_close(b.foto);
    b.escucha->stop();
    b.cliente.server->stop();
    cardo::setRestSettingsSource({});
}

// A window that opens outside the steps' scripts (an error box the step did not expect) would wait
// for a user: its texts are printed as a failure and it is closed.
void caminoVigilaModales(QTimer &vigia)
{
    vigia.setInterval(0);
    QObject::connect(&vigia, &QTimer::timeout, [] {
        QWidget *modal = QApplication::activeModalWidget();
        // The scripts answer the forms; a message box has no script in the bench. Whether the
        // window is one is looked up once per window, not on every pass of the event loop, which
        // would time the watch inside the steps.
        static QPointer<QWidget> visto;
        static bool vistoCaja = false;
        if (modal != nullptr && modal != visto) {
            visto = modal;
            vistoCaja = modal->findChild<QLabel *>(QStringLiteral("Message")) != nullptr;
        }
        const bool caja = modal != nullptr && vistoCaja;
        if (modal == nullptr || (cardo::ModalScript::active() && !caja)) {
            return;
        }
        QStringList textos;
        for (const QLabel *etiqueta : modal->findChildren<QLabel *>()) {
            if (!etiqueta->text().isEmpty()) {
                textos << etiqueta->text();
            }
        }
        ADD_FAILURE() << "a window outside the road's scripts: " << modal->metaObject()->className() << ": "
                      << textos.join(QStringLiteral(" | ")).toStdString();
        if (auto *dialogo = qobject_cast<QDialog *>(modal)) {
            dialogo->reject();
        } else {
            modal->close();
        }
    });
    vigia.start();
}

std::string caminoNombre(const char *serie, int paso)
{
    return std::string(serie) + "/" + caminoPasos()[std::size_t(paso)].nombre;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    cardo::ShellApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    if (!caminoInicia()) {
        std::fprintf(stderr, "the server or its listener could not be started\n");
        return 1;
    }
    QTimer vigia;
    caminoVigilaModales(vigia);
    const int pasos = int(caminoPasos().size());
    for (int paso = 0; paso < pasos; ++paso) {
        benchmark::RegisterBenchmark(caminoNombre("caminoPaso", paso).c_str(), caminoBenchPaso, paso)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(caminoNombre("caminoLlamadas", paso).c_str(), caminoBenchLlamadas, paso)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(caminoNombre("caminoPiso", paso).c_str(), caminoBenchPiso, paso, false)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(caminoNombre("caminoPisoConAcciones", paso).c_str(), caminoBenchPiso,
                                     paso, true)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    cardo::BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    double lento = -1;
    std::string masLento;
    for (int paso = 0; paso < pasos; ++paso) {
        const double tiempo = reporter.tiempo(caminoNombre("caminoPaso", paso) + "/real_time");
        const double llamadas = reporter.tiempo(caminoNombre("caminoLlamadas", paso) + "/real_time");
        const double piso = reporter.tiempo(caminoNombre("caminoPiso", paso) + "/real_time");
        if (tiempo <= 0 || llamadas <= 0 || piso <= 0) {
            continue;
        }
        const char *nombre = caminoPasos()[std::size_t(paso)].nombre;
        std::printf("road step %s: %.1f ms; its server calls %.1f ms, ratio %.2f; the calls and the bare Qt "
                    "floor %.1f ms, ratio %.2f (goals: ratio to calls and floor <= 2, step < 500 ms)\n",
                    nombre, tiempo * 1e3, llamadas * 1e3, tiempo / llamadas, (llamadas + piso) * 1e3,
                    tiempo / (llamadas + piso));
        const double conAcciones =
            reporter.tiempo(caminoNombre("caminoPisoConAcciones", paso) + "/real_time");
        const auto [teclas, paginas] = caminoBench().acciones[paso];
        if (conAcciones > 0 && teclas + paginas > 0) {
            std::printf(
                "road step %s, its floor also typing the %zu keys and bringing forward the %zu pages the "
                "step did: the calls and that floor %.1f ms, ratio %.2f\n",
                nombre, teclas, paginas, (llamadas + conAcciones) * 1e3, tiempo / (llamadas + conAcciones));
        }
        if (tiempo > lento) {
            lento = tiempo;
            masLento = nombre;
        }
    }
    if (lento >= 0) {
        std::printf("slowest road step: %s, %.1f ms\n", masLento.c_str(), lento * 1e3);
    }
    caminoTermina();
    benchmark::Shutdown();
    return ::testing::Test::HasFailure() ? 1 : 0;
}
