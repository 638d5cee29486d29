// The steps a user takes every day, through the stand-in server on each of its back ends in the
// same run: a company on SQLite and the same company on PostgreSQL (a throw-away cluster of the
// program's own, under /dev/shm), each with 4 000, 10 000 and 40 000 employees (five kardex
// movements each; every fifth with a day of absence, every seventh with overtime, every third
// with a captured bonus in each period):
//  - the employee list (the search with no condition: the whole staff), decoded as the client does;
//  - an employee's kardex, decoded;
//  - the first calculation of a fresh period (its exceptions written just before, untimed, as a
//    clerk captures them), and the calculation of that period again;
//  - the demo's payroll listing of the calculated period: its query through the report generator,
//    the rows decoded, the pages prepared and written to a PDF.
// Prints each step's time on both back ends and the ratio PostgreSQL/SQLite (goal <= 2), and the
// time of the first calculation of 10 000 employees on PostgreSQL (goal < 10 s on two cores).
#include "appserver/core/sql_dialect.h"
#include "appserver/core/sql_exec.h"
#include "bench/bench_empleados.h"
#include "bench/bench_postgres.h"
#include "bench/bench_servidor.h"
#include "foundation/client_data_set.h"
#include "foundation/enumeraciones.h"
#include "foundation/ole_variant.h"
#include "foundation/vela_params.h"
#include "reportes/campo_master.h"
#include "reportes/formatea_valor.h"
#include "reportes/motor/exportacion.h"
#include "reportes/motor/reporte_listado.h"
#include "reportes/sql_agente_client.h"
#include "server_api/codec/large_buffers.h"
#include "server_api/codec/rest_request.h"
#include "server_api/codec/rest_sdk.h"
#include "server_api/core/operation_caller.h"
#include "server_api/core/reply_members.h"
#include "server_api/login/login_operations.h"
#include "server_api/reporteadordd/reporteadordd_operations.h"

#include <QDate>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonObject>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

// Ascending sizes, each run on both back ends. motReporta looks up 10000 by its value for the goal
// in seconds, so taking 10000 out of this list makes that line of the report disappear.
constexpr int kMotTamanos[] = {4000, 10000, 40000};
// These two values travel as the first benchmark argument and so become part of each benchmark's
// name ("motLista/1/10000/..."); motTiempo finds a back end's times by them.
constexpr int kMotSqlite = 0;
constexpr int kMotPostgres = 1;
// Far enough ahead that the periods come after the kardex rows motKardex writes, which run from
// 2030 to 2034.
constexpr int kMotYear = 2041;
constexpr int kMotTipo = 1;
const QString kMotClave = QStringLiteral("Clave-Motores-1");

// One company on one back end, with the counts that the benchmarks check their answers against.
// The counts are read once, after the staff is written; the period numbers move on as calculations
// run.
struct MotEmpresa
{
    // Declared before http, which is built on it, so that destruction in reverse order drops the
    // transport first.
    cardo::BenchServidor servidor;
    std::unique_ptr<cardo::BenchTransporte> http;
    bool postgres = false;
    int empleados = 0;   // in all
    int calculables = 0; // active, of the weekly payroll
    int kardexDe = 0;    // the employee whose kardex is read
    // Number of the newest period. motNuevoPeriodo raises it before inserting, so a number whose
    // inserts failed is not used again.
    int periodos = 0;    // made so far
    // Stays 0 until a calculation has passed its check; the recalculation and the listing read 0
    // as "make one first".
    int calculado = 0;   // the last period calculated
};

// The cluster comes before the companies in the struct because the PostgreSQL ones have their
// databases in it: members are destroyed from last to first, so the companies go before the
// cluster.
struct MotSetup
{
    cardo::BenchPostgres cluster;
    std::map<std::pair<int, int>, std::unique_ptr<MotEmpresa>> empresas;
};

// The state shared by all the benchmarks, built on the first call. A static outlives the
// application object in main, so main empties the map and stops the cluster itself instead of
// leaving that to the end of the process.
MotSetup &motBench()
{
    static MotSetup setup;
    return setup;
}

// Runs one statement and, when it fails, prints it with the driver's error, so callers only have
// to pass the false on.
bool motEjecuta(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql)) {
        std::fprintf(stderr, "%s\n%s\n", qUtf8Printable(sql), qUtf8Printable(q.lastError().text()));
        return false;
    }
    return true;
}

// A date as a literal of the back end.
QString motFecha(const MotEmpresa &e, const QDate &fecha)
{
    const QString texto = QLatin1Char('\'') + fecha.toString(Qt::ISODate) + QLatin1Char('\'');
    return e.postgres ? QStringLiteral("DATE ") + texto : texto;
}

// Five kardex movements of every employee grown (an entry and four salary changes).
bool motKardex(MotEmpresa &e, int primero)
{
    const QSqlDatabase db = e.servidor.demo();
    for (int k = 0; k < 5; ++k) {
        // One INSERT ... SELECT per movement writes a row for each employee from primero up: k = 0
        // gives 'ALTA' on 2030-01-15, and k = 1 to 4 give 'CAMBIO' on the same day of 2031 to
        // 2034. Employees with lower numbers are not touched.
        const QString sql =
            QStringLiteral("INSERT INTO KARDEX (CB_CODIGO, CB_FECHA, CB_TIPO, CB_SALARIO, CB_FAC_INT, "
                           "CB_SAL_INT) SELECT CB_CODIGO, %1, '%2', CB_SALARIO, 1.0493, CB_SALARIO * 1.0493 "
                           "FROM EMPLEADO WHERE CB_CODIGO >= %3")
                .arg(motFecha(e, QDate(2030 + k, 1, 15)),
                     k == 0 ? QStringLiteral("ALTA") : QStringLiteral("CAMBIO"))
                .arg(primero);
        if (!motEjecuta(db, sql)) {
            return false;
        }
    }
    return true;
}

// Builds a company in a fixed order: start the server, note the first free employee number, write
// the staff and its kardex, count, settle the database, and only then open the transport and store
// the company. A failure at the start or while writing returns before anything is stored.
bool motPreparaEmpresa(int motor, int tamano)
{
    auto e = std::make_unique<MotEmpresa>();
    e->postgres = motor == kMotPostgres;
    // Each size has its own database name in the cluster, such as cardo_bench_4000, so the sizes
    // do not mix. SQLite gets an empty address.
    const QString url =
        e->postgres ? motBench().cluster.url(QStringLiteral("cardo_bench_%1").arg(tamano)) : QString();
    if (!e->servidor.arranca(kMotClave, QStringLiteral("PC-BANCO"), url)) {
        std::fprintf(stderr, "the server on %s did not start\n", e->postgres ? "PostgreSQL" : "SQLite");
        return false;
    }
    QSqlDatabase db = e->servidor.demo();
    // Has to be read before the staff is written: afterwards the maximum would include the new
    // employees, and motKardex would find nobody from this number up.
    const int primero =
        cardo::sqlScalar(db, QStringLiteral("SELECT MAX(CB_CODIGO) FROM EMPLEADO")).toInt() + 1;
    if (!cardo::benchLlenaEmpleados(db, tamano) || !motKardex(*e, primero)) {
        std::fprintf(stderr, "the employees could not be written\n");
        return false;
    }
    // Counted in the table and not taken from tamano, because the demo company may already have
    // employees, and the list returns those too.
    e->empleados = cardo::sqlScalar(db, QStringLiteral("SELECT COUNT(*) FROM EMPLEADO")).toInt();
    e->calculables = cardo::sqlScalar(db, QStringLiteral("SELECT COUNT(*) FROM EMPLEADO WHERE CB_ACTIVO = "
                                                         "'S' AND CB_NOMINA = 1"))
                         .toInt();
    // A number above those the demo had before, so its kardex should hold just the five rows of
    // motKardex; motKardexLee checks for that five.
    e->kardexDe = primero + 7;
    if (e->postgres) {
        // As a company that has been working for a while: its statistics are up to date.
        motEjecuta(db, QStringLiteral("ANALYZE"));
    } else {
        // Moves what the bulk inserts left in the write-ahead log into the database file and
        // empties the log, so the timed reads do not have to search a long log.
        cardo::sqlExec(db, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    }
    e->http = std::make_unique<cardo::BenchTransporte>(e->servidor);
    // Moving the pointer leaves the company at the same address, so the transport built on its
    // server in the line before stays valid.
    motBench().empresas[{motor, tamano}] = std::move(e);
    return true;
}

// The company of the benchmark's back end and size, made on its first use (outside the timed
// loop); nullptr when it could not be made.
MotEmpresa *motEmpresa(const benchmark::State &state)
{
    // Same order as the Args given in motRegistra: back end first, then size.
    const std::pair<int, int> clave{int(state.range(0)), int(state.range(1))};
    auto found = motBench().empresas.find(clave);
    if (found == motBench().empresas.end()) {
        if (!motPreparaEmpresa(clave.first, clave.second)) {
            // The failure is remembered as a null entry, so the later benchmarks of this company
            // are skipped at once and do not repeat a long preparation.
            motBench().empresas[clave] = nullptr;
        }
        found = motBench().empresas.find(clave);
    }
    return found->second.get();
}

// Must succeed before the first PostgreSQL company is asked for, since its address comes from the
// cluster. An empty text from arranca means that it started; otherwise the text is the reason.
bool motStart()
{
    const QString porque = motBench().cluster.arranca();
    if (!porque.isEmpty()) {
        std::fprintf(stderr, "the PostgreSQL cluster: %s\n", qUtf8Printable(porque));
        return false;
    }
    return true;
}

// Builds a request body by pairing the values with operation.members by position. The loop counts
// the members and not the values, so the caller must give one value for each member, in the
// members' order.
QByteArray motCuerpo(const cardo::ServerOperation &operation,
                     std::initializer_list<cardo::OleVariant> valores)
{
    cardo::RestRequest request;
    const cardo::OleVariant *valor = valores.begin();
    for (const cardo::RequestMember &member : operation.members) {
        cardo::writeRequestMember(request, member, *valor++, cardo::Envelope::B);
    }
    request.finish();
    return request.body();
}

// Unwraps a reply in the client's steps: the JSON answer is checked and opened, turned into a
// variant, and its bytes are the packet that ClientDataSet::setData takes.
QByteArray motPaquete(const QByteArray &reply)
{
    return cardo::jsonToOleVariant(cardo::responseHandlingSj(reply)).toByteArray();
}

// ---- The employee list ----

void motLista(benchmark::State &state)
{
    MotEmpresa *e = motEmpresa(state);
    if (e == nullptr) {
        state.SkipWithError("no company");
        return;
    }
    const QString vacio;
    // Built once, outside the loop, so the measured time covers the request, the server's work and
    // the decoding, but not the writing of the body.
    const QByteArray body = motCuerpo(cardo::kLoginGetEmpleadosBuscados,
                                      {cardo::benchEmpresaDemo(), vacio, vacio, vacio, vacio, vacio, vacio});
    for (auto _ : state) {
        cardo::ClientDataSet ds;
        try {
            ds.setData(motPaquete(e->http->post(cardo::ServerModule::Login, "GetEmpleadosBuscados", body)));
        } catch (const cardo::Error &error) {
            state.SkipWithError(qUtf8Printable(error.message()));
            break;
        }
        // A short or empty answer would look fast; comparing with the counted staff keeps such a
        // time from passing as a result.
        if (ds.recordCount() != e->empleados) {
            state.SkipWithError("the list does not have every employee");
            break;
        }
    }
}

// ---- The kardex ----

void motKardexLee(benchmark::State &state)
{
    MotEmpresa *e = motEmpresa(state);
    if (e == nullptr) {
        state.SkipWithError("no company");
        return;
    }
    cardo::RestRequest request;
    cardo::oleVariantToJson(request.addMember(QLatin1String("Empresa")), cardo::benchEmpresaDemo(), true);
    request.addInteger(QLatin1String("EmpleadoNumero"), e->kardexDe);
    request.finish();
    const QByteArray body = request.body();
    for (auto _ : state) {
        cardo::ClientDataSet ds;
        try {
            ds.setData(motPaquete(e->http->post(cardo::ServerModule::Recursos, "GetHisKardex", body)));
        } catch (const cardo::Error &error) {
            state.SkipWithError(qUtf8Printable(error.message()));
            break;
        }
        if (ds.recordCount() != 5) {
            state.SkipWithError("the kardex does not have the employee's movements");
            break;
        }
    }
}

// ---- The calculation ----

// A new weekly period with the week's exceptions and captured amounts, as the clerks leave them.
bool motNuevoPeriodo(MotEmpresa &e)
{
    const int numero = ++e.periodos;
    // Weeks follow one another without gaps: period 1 runs from 1 to 7 January, period 2 starts on
    // the 8th. The month stored is that of the last day, so period 5, from 29 January to 4
    // February, belongs to month 2.
    const QDate inicio = QDate(kMotYear, 1, 1).addDays(7 * (numero - 1));
    const QSqlDatabase db = e.servidor.demo();
    // Three values in one text, "2041, 1, 3" for the third period, which fills the first three
    // columns of each INSERT through a single marker.
    const QString periodo = QStringLiteral("%1, %2, %3").arg(kMotYear).arg(kMotTipo).arg(numero);
    // The && chain stops at the first statement that fails. The employees are chosen by remainder,
    // so number 35 gets both an absence and overtime, on different days. The space in "% 5"
    // matters: without it QString::arg would see a place marker.
    return motEjecuta(db, QStringLiteral("INSERT INTO PERIODO (PE_YEAR, PE_TIPO, PE_NUMERO, PE_DESCRIP, "
                                         "PE_FEC_INI, PE_FEC_FIN, PE_FEC_PAG, PE_DIAS, PE_STATUS, PE_MES) "
                                         "VALUES (%1, 'Semana', %2, %3, %3, 7, 2, %4)")
                              .arg(periodo, motFecha(e, inicio), motFecha(e, inicio.addDays(6)))
                              .arg(inicio.addDays(6).month())) &&
           motEjecuta(
               db, QStringLiteral("INSERT INTO FALTAS (PE_YEAR, PE_TIPO, PE_NUMERO, CB_CODIGO, FA_FEC_INI, "
                                  "FA_DIA_HOR, FA_MOTIVO, FA_DIAS, FA_HORAS, US_CODIGO) SELECT %1, "
                                  "CB_CODIGO, %2, 'D', 0, 1, 0, 1 FROM EMPLEADO WHERE CB_CODIGO % 5 = 0")
                       .arg(periodo, motFecha(e, inicio.addDays(1)))) &&
           motEjecuta(
               db, QStringLiteral("INSERT INTO FALTAS (PE_YEAR, PE_TIPO, PE_NUMERO, CB_CODIGO, FA_FEC_INI, "
                                  "FA_DIA_HOR, FA_MOTIVO, FA_DIAS, FA_HORAS, US_CODIGO) SELECT %1, "
                                  "CB_CODIGO, %2, 'H', 1, 0, 11, 1 FROM EMPLEADO WHERE CB_CODIGO % 7 = 0")
                       .arg(periodo, motFecha(e, inicio.addDays(2)))) &&
           motEjecuta(
               db, QStringLiteral("INSERT INTO MOVIMIEN (PE_YEAR, PE_TIPO, PE_NUMERO, CB_CODIGO, CO_NUMERO, "
                                  "MO_REFEREN, MO_ACTIVO, MO_PER_CAL, MO_PERCEPC, MO_DEDUCCI, MO_X_ISPT, "
                                  "US_CODIGO) SELECT %1, CB_CODIGO, 10, '', 'S', 'N', 150, 0, 0, 1 FROM "
                                  "EMPLEADO WHERE CB_CODIGO % 3 = 0")
                       .arg(periodo));
}

// Only the period number changes from call to call. The first calculation and the repeated one
// send the same request; what differs is whether the period already has its payrolls.
QByteArray motCuerpoCalculo(int numero)
{
    cardo::VelaParams p;
    p.addInteger(QStringLiteral("Year"), kMotYear);
    p.addInteger(QStringLiteral("Tipo"), kMotTipo);
    p.addInteger(QStringLiteral("Numero"), numero);
    p.addString(QStringLiteral("RangoLista"), QString());
    p.addString(QStringLiteral("Condicion"), QString());
    p.addString(QStringLiteral("Filtro"), QString());
    p.addInteger(QStringLiteral("TipoCalculo"), 0);
    p.addBoolean(QStringLiteral("MuestraTiempos"), false);
    p.addBoolean(QStringLiteral("MuestraScript"), false);
    cardo::RestRequest request;
    cardo::oleVariantToJson(request.addMember(QLatin1String("Empresa")), cardo::benchEmpresaDemo(), true);
    cardo::oleVariantToJson(request.addMember(QLatin1String("Parametros")), p.varValues(), true);
    request.finish();
    return request.body();
}

// The period's payrolls that its calculation left calculated.
int motCalculadas(const MotEmpresa &e, int numero)
{
    return cardo::sqlScalar(
               e.servidor.demo(),
               QStringLiteral("SELECT COUNT(*) FROM NOMINA WHERE PE_YEAR = ? AND PE_TIPO = ? AND "
                              "PE_NUMERO = ? AND NO_STATUS = 4"),
               {kMotYear, kMotTipo, numero})
        .toInt();
}

// Calculates the period, timed; false with the state's error when it fails.
bool motCalcula(benchmark::State &state, MotEmpresa &e, int numero)
{
    // Prepared before the clock starts, so that only the call to the server is measured.
    const QByteArray body = motCuerpoCalculo(numero);
    QElapsedTimer reloj;
    reloj.start();
    try {
        e.http->post(cardo::ServerModule::DCalcNomina, "CalculaNomina", body);
    } catch (const cardo::Error &error) {
        state.SkipWithError(qUtf8Printable(error.message()));
        return false;
    }
    // Taken before the count below, which is a query of its own and must stay out of the time. The
    // library wants seconds: 2 500 000 000 ns are handed over as 2.5.
    state.SetIterationTime(double(reloj.nsecsElapsed()) / 1e9);
    if (motCalculadas(e, numero) != e.calculables) {
        state.SkipWithError("the calculation did not calculate every payroll");
        return false;
    }
    // Set only after the count matched, so the listing and the recalculation do not pick up a
    // period that was left half calculated.
    e.calculado = numero;
    return true;
}

// Every iteration makes its own period, because a period can be calculated for the first time only
// once. motNuevoPeriodo leaves the new number in periodos, which is the one calculated next.
void motPrimerCalculo(benchmark::State &state)
{
    MotEmpresa *e = motEmpresa(state);
    if (e == nullptr) {
        state.SkipWithError("no company");
        return;
    }
    for (auto _ : state) {
        if (!motNuevoPeriodo(*e)) {
            state.SkipWithError("the period could not be made");
            break;
        }
        if (!motCalcula(state, *e, e->periodos)) {
            break;
        }
    }
}

void motRecalculo(benchmark::State &state)
{
    MotEmpresa *e = motEmpresa(state);
    if (e == nullptr) {
        state.SkipWithError("no company");
        return;
    }
    // Does nothing when an earlier benchmark already calculated a period of this company. It
    // matters when a filter or another running order brings this one first.
    if (e->calculado == 0 && (!motNuevoPeriodo(*e) || !motCalcula(state, *e, e->periodos))) {
        return;
    }
    for (auto _ : state) {
        if (!motCalcula(state, *e, e->calculado)) {
            break;
        }
    }
}

// ---- The payroll listing ----

// The demo's payroll listing: number, name, days, perceptions, deductions and net pay of the
// period's payrolls, by number.
struct MotColumna
{
    const char *formula;
    int entidad;
    cardo::TipoGlobal tipo;
    const char *titulo;
    int ancho;
};
// One table feeds both sides: motAgenteListado asks the server for these columns in this order,
// and motListado prints them by the same index. A column added or moved here changes the query and
// the page together.
constexpr MotColumna kMotColumnas[] = {
    {"TMPBALAN.CB_CODIGO", 89, cardo::TipoGlobal::tgNumero, "Número", 6},
    {"COLABORA.PRETTYNAME", 10, cardo::TipoGlobal::tgTexto, "Nombre", 40},
    {"TMPBALAN.NO_DIAS", 89, cardo::TipoGlobal::tgFloat, "Días", 6},
    {"TMPBALAN.NO_PERCEPC", 89, cardo::TipoGlobal::tgFloat, "Percepciones", 12},
    {"TMPBALAN.NO_DEDUCCI", 89, cardo::TipoGlobal::tgFloat, "Deducciones", 12},
    {"TMPBALAN.NO_NETO", 89, cardo::TipoGlobal::tgFloat, "Neto", 12},
};

// Describes the query as the client's report generator would: one column per entry of
// kMotColumnas, sorted by employee number.
cardo::SQLAgenteClient motAgenteListado()
{
    cardo::SQLAgenteClient agente;
    agente.entidad = 89;
    for (const MotColumna &c : kMotColumnas) {
        agente.agregaColumna(QString::fromUtf8(c.formula), true, c.entidad, c.tipo, 0, {},
                             cardo::TipoOperacionCampo::ocNinguno, false, -1);
    }
    agente.agregaOrden(QStringLiteral("TMPBALAN.CB_CODIGO"), true, 89, true);
    return agente;
}

// The listing's rows as the client receives them; false when the run failed.
bool motListadoServidor(MotEmpresa &e, cardo::ClientDataSet &ds, QString &error)
{
    cardo::VelaParams p;
    p.addInteger(QStringLiteral("Year"), kMotYear);
    p.addInteger(QStringLiteral("Tipo"), kMotTipo);
    p.addInteger(QStringLiteral("Numero"), e.calculado);
    const QByteArray body = motCuerpo(cardo::kReporteadorDDGeneraSQL,
                                      {cardo::benchEmpresaDemo(), motAgenteListado().agenteToVariant(),
                                       p.varValues(), cardo::OleVariant(QString())});
    // The reply is read by the same operation and envelope that motCuerpo wrote the request with;
    // the two must be changed together.
    cardo::OperationReply opened;
    opened.operation = &cardo::kReporteadorDDGeneraSQL;
    opened.envelope = cardo::Envelope::B;
    try {
        opened.object = cardo::responseHandlingSj(
            e.http->post(cardo::ServerModule::ReporteadorDD, "GeneraSQL", body), &opened.longTexts);
    } catch (const cardo::Error &fallo) {
        error = fallo.message();
        return false;
    }
    const cardo::ReplyMembers reply(opened);
    error = reply.text("Error");
    ds.setData(reply.variant("Result").toByteArray());
    // False with an empty error means that the server answered without complaint but the number of
    // rows is wrong; motListado picks its message by that difference.
    return error.isEmpty() && ds.recordCount() == e.calculables;
}

void motListado(benchmark::State &state)
{
    MotEmpresa *e = motEmpresa(state);
    if (e == nullptr) {
        state.SkipWithError("no company");
        return;
    }
    if (e->calculado == 0 && (!motNuevoPeriodo(*e) || !motCalcula(state, *e, e->periodos))) {
        return;
    }
    const bool pdf = state.range(2) != 0;
    // items owns the columns and campos only points to them, so items must live as long as the
    // loop. Each column is allocated on its own, so the pointers hold while the vector grows.
    std::vector<std::unique_ptr<cardo::CampoListado>> items;
    QList<cardo::CampoOpciones *> campos;
    for (int i = 0; i < int(std::size(kMotColumnas)); ++i) {
        auto item = std::make_unique<cardo::CampoListado>();
        item->formula = QString::fromUtf8(kMotColumnas[i].formula);
        item->titulo = QString::fromUtf8(kMotColumnas[i].titulo);
        item->tipoCampo = item->tipoImp = kMotColumnas[i].tipo;
        item->ancho = kMotColumnas[i].ancho;
        // The default mask depends on the print type, so tipoImp has to be set first.
        item->mascara = cardo::getMascaraDefault(item->tipoImp);
        // Position of the column in the query's answer, which equals the index here because
        // motAgenteListado walks the same table.
        item->posAgente = i;
        campos << item.get();
        items.push_back(std::move(item));
    }
    // Made outside the loop and removed with its contents when the function ends; each iteration
    // writes the PDF under the same name.
    QTemporaryDir dir;
    for (auto _ : state) {
        cardo::ClientDataSet ds;
        QString error;
        if (!motListadoServidor(*e, ds, error)) {
            state.SkipWithError(error.isEmpty() ? "the listing does not have every payroll"
                                                : qUtf8Printable(error));
            break;
        }
        // With a third argument of 0 the iteration ends here and its time covers only the query
        // and the decoded rows; with 1 it goes on to the pages and the PDF.
        if (!pdf) {
            continue;
        }
        cardo::ReporteListado listado{cardo::DatosImpresion{}};
        cardo::ReporteListado::Opciones o;
        const cardo::ReportePreparado r =
            listado.generaListado(QStringLiteral("Listado de nómina"), o, ds, campos, {});
        cardo::DmExportEngine engine(dir.filePath(QStringLiteral("3Formatos.INI")));
        if (engine.exporta(r, cardo::TipoFormato::tfPDF, dir.filePath(QStringLiteral("listado.pdf")))
                .isEmpty()) {
            state.SkipWithError("no PDF was written");
            break;
        }
    }
}

// Registers 36 benchmarks: three sizes, two back ends and six steps, the listing counting twice.
// The names must match those in motReporta, which finds the times by text.
void motRegistra()
{
    for (const int tamano : kMotTamanos) {
        for (const int motor : {kMotSqlite, kMotPostgres}) {
            benchmark::RegisterBenchmark("motLista", motLista)
                ->Args({motor, tamano})
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
            benchmark::RegisterBenchmark("motKardex", motKardexLee)
                ->Args({motor, tamano})
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
            // Manual time leaves out the inserts that prepare the period. A single iteration keeps
            // the library from repeating the step, which would add another whole period to the
            // company each time.
            benchmark::RegisterBenchmark("motPrimerCalculo", motPrimerCalculo)
                ->Args({motor, tamano})
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime()
                ->Iterations(1);
            benchmark::RegisterBenchmark("motRecalculo", motRecalculo)
                ->Args({motor, tamano})
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime()
                ->Iterations(1);
            for (const int pdf : {0, 1}) {
                benchmark::RegisterBenchmark("motListado", motListado)
                    ->Args({motor, tamano, pdf})
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime()
                    ->Iterations(1);
            }
        }
    }
}

// The fastest time of the step on that back end and size (its names go on with the iterations and
// the kind of time); -1 when it did not run.
double motTiempo(const cardo::BenchRatioReporter &reporter, const char *paso, int motor, int tamano,
                 const char *mas)
{
    // The closing slash makes the match exact: "motLista/0/4000/" does not match
    // "motLista/0/40000/real_time", nor does "motLista/" match "motListado/". It is there to be
    // matched because every benchmark is registered with a kind of time, which the library adds to
    // the name.
    const std::string prefijo =
        std::string(paso) + "/" + std::to_string(motor) + "/" + std::to_string(tamano) + mas + "/";
    double menor = -1;
    for (const auto &[nombre, segundos] : reporter.times) {
        // A negative menor means that nothing has matched yet, so the first match is taken
        // whatever its value.
        if (nombre.compare(0, prefijo.size(), prefijo) == 0 && (menor < 0 || segundos < menor)) {
            menor = segundos;
        }
    }
    return menor;
}

void motReporta(const cardo::BenchRatioReporter &reporter)
{
    struct Paso
    {
        const char *nombre;
        // Third argument as it appears in the name, which tells the two listings apart; empty for
        // the steps registered with two arguments.
        const char *mas;
        const char *texto;
    };
    const Paso pasos[] = {
        {"motLista", "", "employee list"},
        {"motKardex", "", "kardex of an employee"},
        {"motPrimerCalculo", "", "first calculation of a fresh period"},
        {"motRecalculo", "", "calculation again"},
        {"motListado", "/0", "payroll listing, its rows"},
        {"motListado", "/1", "payroll listing to PDF"},
    };
    for (const int tamano : kMotTamanos) {
        for (const Paso &p : pasos) {
            const double sqlite = motTiempo(reporter, p.nombre, kMotSqlite, tamano, p.mas);
            const double postgres = motTiempo(reporter, p.nombre, kMotPostgres, tamano, p.mas);
            // The times line needs both back ends; a step left out by a filter comes back as -1
            // and prints none.
            if (sqlite > 0 && postgres > 0) {
                std::printf("%s, %d employees: SQLite %.1f ms, PostgreSQL %.1f ms\n", p.texto, tamano,
                            sqlite * 1000, postgres * 1000);
            }
            const std::string texto =
                std::string(p.texto) + ", " + std::to_string(tamano) + " employees, PostgreSQL/SQLite";
            cardo::benchRazon(texto.c_str(), postgres, sqlite, "<= 2");
        }
    }
    const double diezMil = motTiempo(reporter, "motPrimerCalculo", kMotPostgres, 10000, "");
    if (diezMil > 0) {
        std::printf("first calculation of 10000 employees on PostgreSQL: %.2f s (goal < 10 s)\n", diezMil);
    }
}

} // namespace

int main(int argc, char **argv)
{
    cardo::keepLargeBuffersForReuse();
    // The PDF's fonts need a GUI application; no screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Created after the platform is set, because Qt reads that variable when the application
    // object is constructed.
    QGuiApplication app(argc, argv);
    cardo::benchInicializaIntercalado(argc, argv);
    // Comes after the options have been parsed and before the cluster starts, so a mistyped option
    // ends the run without starting any server.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    if (!motStart()) {
        std::fprintf(stderr, "the servers could not be set up\n");
        return 1;
    }
    motRegistra();
    cardo::BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    motReporta(reporter);
    // Closing goes from the outside in: the transport, its server, the company objects and last
    // the cluster, so that no server is still using a database when PostgreSQL stops. Companies
    // that could not be made are null entries and are passed over.
    for (auto &[clave, empresa] : motBench().empresas) {
        if (empresa != nullptr) {
            empresa->http.reset();
            empresa->servidor.server->stop();
        }
    }
    motBench().empresas.clear();
    motBench().cluster.detiene();
    benchmark::Shutdown();
    // The goals are printed, not enforced: a ratio above 2 or a skipped benchmark still ends with
    // 0.
    return 0;
}
