// Adding 500 candidates at once to a training group of the forklift course (a required and a
// recommended prerequisite, which every candidate took; names with accents): the employee records
// module's addition, with its one read of the course's prerequisites and each candidate's check,
// against one fetch of the same prerequisites through the catalogs module plus 500 plain appends
// of the same employees to a data set of the enrolment's fields, in the same run, on the stand-in
// server over loopback (goal: at most 1.5; budget: under 1 s on 2 cores).
#include "bench/bench_login_cliente.h"
#include "bench/bench_servidor.h"
#include "appserver/core/sql_exec.h"
#include "catalogos/capacitacion.h"
#include "catalogos/dm_catalogos.h"
#include "foundation/field.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/vela_params.h"
#include "recursos/capacitacion_recursos.h"
#include "recursos/dm_recursos.h"

#include <QCoreApplication>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

// One static setup is filled once: 500 employees go into the demo database, the two client modules
// are joined by callbacks, and a session with its list of candidates is opened. Both timed loops
// work on that state, so the setup has to succeed before either runs. Each loop takes back its own
// rows with the clock paused, so that its passes start alike. The run ends by comparing the two
// times and taking the modules down before the server.
constexpr int kCgbCandidatos = 500;
constexpr int kCgbPrimero = 400000;
const QString kCgbClave = QStringLiteral("Clave-Candidatos-1");

// Members are destroyed in reverse order, so dm goes before cat, which its callbacks use, and both
// go before the server.
struct CgbSetup
{
    cardo::BenchServidor servidor;
    std::unique_ptr<cardo::DmCatalogos> cat;
    std::unique_ptr<cardo::DmRecursos> dm;
    cardo::ClientDataSet plano;
};

CgbSetup &cgb()
{
    // Built on the first call and kept until the program ends, which lets the callbacks hold a
    // reference to it after the setup function has returned.
    static CgbSetup setup;
    return setup;
}

bool cgbArranca()
{
    CgbSetup &s = cgb();
    if (!s.servidor.arranca(kCgbClave) || !cardo::benchEntraCliente(s.servidor, kCgbClave)) {
        return false;
    }
    static const char *const kPaternos[] = {"Hernández", "Núñez", "Gómez Farías", "Ibáñez", "Martínez"};
    static const char *const kNombres[] = {"María José", "José Ángel", "Ana Sofía", "Íñigo"};
    const QSqlDatabase db = s.servidor.demo();
    cardo::sqlExec(db, QStringLiteral("BEGIN"));
    cardo::sqlExec(
        db, QStringLiteral("CREATE TEMP TABLE BANCO_EMP AS SELECT * FROM EMPLEADO WHERE CB_CODIGO = 1"));
    for (int e = 0; e < kCgbCandidatos; ++e) {
        // The temporary table holds a copy of employee 1, so a new employee takes the remaining
        // columns from a real row. The update has no WHERE because it rewrites that same copy
        // before each insert. For e = 7 it gives code 400007, Gómez Farías and Íñigo (7 % 5 = 2, 7
        // % 4 = 3).
        cardo::sqlExec(
            db,
            QStringLiteral("UPDATE BANCO_EMP SET CB_CODIGO = ?, CB_APE_PAT = ?, CB_NOMBRES = ?, "
                           "CB_ACTIVO = 'S'"),
            {kCgbPrimero + e, QString::fromUtf8(kPaternos[e % 5]), QString::fromUtf8(kNombres[e % 4])});
        cardo::sqlExec(db, QStringLiteral("INSERT INTO EMPLEADO SELECT * FROM BANCO_EMP"));
        // Each candidate gets both courses, dated before the 2027-07-01 that the modules are
        // given, so the prerequisite check has records to find.
        for (const char *curso : {"SEG01", "PRI01"}) {
            cardo::sqlExec(db,
                           QStringLiteral("INSERT INTO KARCURSO (CB_CODIGO, CU_CODIGO, KC_FEC_TOM, KC_HORAS, "
                                          "KC_EVALUA, SE_FOLIO) VALUES (?, ?, '2027-01-10', 8, 90, 0)"),
                           {kCgbPrimero + e, QString::fromLatin1(curso)});
        }
    }
    cardo::sqlExec(db,
                   QStringLiteral("INSERT INTO CUR_PRE (CU_CODIGO, CP_CURSO, CP_OPCIONA) VALUES ('MON01', "
                                  "'PRI01', 'S')"));
    // Committed before the modules read, since another connection would not see the rows of an
    // open transaction.
    cardo::sqlExec(db, QStringLiteral("COMMIT"));

    cardo::ContextoCatalogos cc;
    cc.empresa = [] { return cardo::benchEmpresaDemo(); };
    cc.tieneDerecho = [](int, int) { return true; };
    cc.fechaDefault = [] { return cardo::DateTime::encodeDate(2027, 7, 1); };
    s.cat = std::make_unique<cardo::DmCatalogos>(std::move(cc));
    cardo::EstadoCapacitacion &ec = cardo::estadoCapacitacion(*s.cat);
    ec.usuario = [] { return 1; };
    ec.hoy = [] { return cardo::DateTime::encodeDate(2027, 7, 5); };
    cardo::ContextoRecursos c;
    c.empresa = [] { return cardo::benchEmpresaDemo(); };
    c.empleado = [] { return kCgbPrimero; };
    c.fechaDefault = [] { return cardo::DateTime::encodeDate(2027, 7, 1); };
    c.usuario = [] { return 1; };
    c.tieneDerecho = [](int, int) { return true; };
    c.dataSetCatalogos = [&s](const QString &nombre) { return s.cat->dataSet(nombre); };
    c.abreForma = [](const QString &) { return true; };
    s.dm = std::make_unique<cardo::DmRecursos>(std::move(c));
    // The reference comes from a temporary wrapper and is used after it is gone, so the state must
    // live outside the wrapper; those built later over the same dm depend on these callbacks.
    cardo::EstadoCapacitacionRecursos &e = cardo::CapacitacionRecursos(*s.dm).estado();
    // The course chosen by the employee module is written into the catalogs module's state, the
    // same member that the reference loop sets directly.
    e.setPrerequisitosCurso = [&s](const QString &curso) {
        cardo::estadoCapacitacion(*s.cat).prerequisitosCurso = curso;
    };
    e.setRefrescaEntidades = [&s](bool on) { cardo::estadoCapacitacion(*s.cat).refrescaEntidades = on; };
    e.horaActual = [] { return QStringLiteral("0930"); };

    // The group, with room for everybody, and its candidates.
    cardo::CapacitacionRecursos cap(*s.dm);
    cap.estado().parametrosSesion.addString(QStringLiteral("Curso"), QStringLiteral("MON01"));
    cap.obtieneSesiones();
    cardo::VelaClientDataSet &sesion = s.dm->cdsSesion();
    sesion.append();
    sesion.field(QStringLiteral("CU_CODIGO")).setAsString(QStringLiteral("MON01"));
    // 510 places for 500 candidates, so the group does not fill up during the addition.
    sesion.field(QStringLiteral("SE_CUPO")).setAsInteger(kCgbCandidatos + 10);
    sesion.post();
    sesion.enviar();
    s.dm->cdsInscritos().refrescar();
    cardo::VelaParams p;
    p.addInteger(QStringLiteral("MOSTRAR"), 2);
    QStringList numeros;
    for (int e = 0; e < kCgbCandidatos; ++e) {
        numeros << QString::number(kCgbPrimero + e);
    }
    // The condition lists the codes 400000 to 400499 one by one, which keeps the demo's own
    // employees out of the offer.
    p.addString(QStringLiteral("RangoLista"),
                QStringLiteral("@(COLABORA.CB_CODIGO in ( %1 ))").arg(numeros.join(QLatin1Char(','))));
    p.addString(QStringLiteral("Condicion"), QString());
    p.addString(QStringLiteral("Filtro"), QString());
    cap.mostrarEmpleadosAInscribir(p);
    if (s.dm->cdsInscribirAlumnos().recordCount() != kCgbCandidatos) {
        std::fprintf(stderr, "candidates: %d\n", s.dm->cdsInscribirAlumnos().recordCount());
        return false;
    }
    // The reference's data set: the enrolment's fields, empty.
    const cardo::VelaClientDataSet &inscritos = s.dm->cdsInscritos();
    for (int i = 0; i < inscritos.fieldCount(); ++i) {
        const cardo::Field &f = inscritos.fieldAt(i);
        // Only fields of the Data kind are taken. The definition is copied, so relaxing it below
        // leaves the enrolment's own field as it was.
        if (f.fieldKind() == cardo::FieldKind::Data) {
            // Plain appends: no field is checked.
            cardo::FieldDef def = f.def();
            def.required = false;
            s.plano.addFieldDef(def);
        }
    }
    s.plano.createDataSet();
    return true;
}

void cgbAgrega(benchmark::State &state)
{
    CgbSetup &s = cgb();
    cardo::CapacitacionRecursos cap(*s.dm);
    cardo::VelaClientDataSet &inscritos = s.dm->cdsInscritos();
    for (auto _ : state) {
        cap.agregarAlumnos(false);
        state.PauseTiming();
        // Checked with the clock stopped. The cancel below then drops the unsent rows; without it
        // the next pass would begin with the candidates already enrolled.
        if (inscritos.recordCount() != kCgbCandidatos) {
            state.SkipWithError("not every candidate was added");
        }
        inscritos.cancelUpdates();
        state.ResumeTiming();
    }
}
// Wall time includes the wait for the server's replies, which the CPU time of this thread would
// leave out. It also adds the /real_time suffix that main looks up.
BENCHMARK(cgbAgrega)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same rows written plainly: every cell the enrolment leaves in a row (group, employee, name,
// status, date and hour of enrolment, user), its values worked out once.
void cgbReferencia(benchmark::State &state)
{
    CgbSetup &s = cgb();
    cardo::VelaClientDataSet &ofrecidos = s.dm->cdsInscribirAlumnos();
    cardo::estadoCapacitacion(*s.cat).prerequisitosCurso = QStringLiteral("MON01");
    cardo::VelaClientDataSet &prerequisitos = s.cat->cdsPrerequisitosCurso();
    cardo::ClientDataSet &p = s.plano;
    // Fields are looked up by name once, before the clock starts, so the loop measures the writes
    // and not the searches.
    cardo::Field &grupo = p.field(QStringLiteral("SE_FOLIO"));
    cardo::Field &empleado = p.field(QStringLiteral("CB_CODIGO"));
    cardo::Field &nombre = p.field(QStringLiteral("PRETTYNAME"));
    cardo::Field &status = p.field(QStringLiteral("IC_STATUS"));
    cardo::Field &fecha = p.field(QStringLiteral("IC_FEC_INS"));
    cardo::Field &hora = p.field(QStringLiteral("IC_HOR_INS"));
    cardo::Field &usuario = p.field(QStringLiteral("US_CODIGO"));
    const int folio = s.dm->cdsSesion().field(QStringLiteral("SE_FOLIO")).asInteger();
    const cardo::DateTime hoy = cardo::DateTime::encodeDate(2027, 7, 1);
    const QString ahora = QStringLiteral("0930");
    for (auto _ : state) {
        prerequisitos.refrescar();
        benchmark::DoNotOptimize(prerequisitos.recordCount());
        const cardo::Field &codigo = ofrecidos.field(QStringLiteral("CB_CODIGO"));
        const cardo::Field &texto = ofrecidos.field(QStringLiteral("PRETTYNAME"));
        for (ofrecidos.first(); !ofrecidos.eof(); ofrecidos.next()) {
            p.append();
            grupo.setAsInteger(folio);
            empleado.setAsInteger(codigo.asInteger());
            nombre.setAsString(texto.asString());
            status.setAsInteger(0);
            fecha.setAsDateTime(hoy);
            hora.setAsString(ahora);
            usuario.setAsInteger(1);
            p.post();
        }
        state.PauseTiming();
        // The rows of this data set are all unsent inserts, so cancelling empties it for the next
        // pass.
        p.cancelUpdates();
        state.ResumeTiming();
    }
}
BENCHMARK(cgbReferencia)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return cardo::benchMain(
        argc, argv, cgbArranca,
        [](const cardo::BenchRatioReporter &reporter) {
            const double agrega = reporter.tiempo("cgbAgrega/real_time");
            const double referencia = reporter.tiempo("cgbReferencia/real_time");
            // Nothing is printed unless both times are positive, which also keeps a zero out of
            // the division.
            if (agrega > 0 && referencia > 0) {
                std::printf("ratio 500 candidates added / one prerequisites fetch and 500 appends: %.3f "
                            "(goal <= 1.5)\n",
                            agrega / referencia);
                std::printf("500 candidates added in %.1f ms (budget 1000 ms)\n", agrega * 1000);
            }
        },
        [] {
            // The modules go while the server still runs, and dm before cat, because its callbacks
            // look into cat. Left to the static setup, they would be destroyed after the server
            // had stopped.
            cgb().dm.reset();
            cgb().cat.reset();
            cgb().servidor.server->stop();
        });
}
