// The competency reads and the competency save through the stand-in, each printed as a ratio against
// a reference doing the same work on the same file in the same run:
// - the skills matrix over 10 000 active employees (operators and supervisors, names with accents
//   and shared surnames; about a third hold some competencies), fetched through the server's client
//   and decoded into a data set as the module does, against the same join stepped through SQLite's C
//   interface (goal: at most 3);
// - the training plan of one of those employees, the same way, against its join with its rows put
//   into a data set of the plan's fields, as the screen holds them (goal: at most 3). The plan is
//   a few rows, so the bare join (the statement prepared and stepped, its values left as SQLite's
//   pointers) leaves out work of the same size as the query: the screen cannot show a row before
//   its texts, numbers and dates are values of a data set. The bare join is still measured and
//   printed beside it;
// - a competency with 200 levels, 200 courses and 200 revisions saved in one call, against the same
//   601 inserts through SQLite's C interface in one transaction (goal: at most 3).
// The plan's goal is held in pairs, its read and its reference's one after the other (see
// competenciasBenchPlanPares); measured apart, unchanged code gave 1.85 in one run and 3.43 in another.
// Budget on 2 cores: the matrix of 10 000 employees is shown in under 0.6 s, a training plan in under
// 2 ms, and the competency's save ends in under 20 ms.
#include "appserver/core/sql_exec.h"
#include "appserver/recursos/competencias_empleado_servidor.h"
#include "bench/bench_login_cliente.h"
#include "bench/bench_servidor.h"
#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "foundation/vela_params.h"
#include "server_api/catalogos/api_cliente_catalogos.h"
#include "server_api/recursos/api_cliente_recursos.h"

#include <QDate>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

namespace {

constexpr int kCbEmpleados = 10000;
constexpr int kCbPrimero = 40000;
constexpr int kCbDetalles = 200;
const QString kCbClave = QStringLiteral("Clave-Competencias-1");
const QString kCbCompetencia = QStringLiteral("BANCO");

struct CbSetup
{
    cardo::BenchServidor servidor;
    std::string selectMatriz;
    std::string selectPlan;
    int filasMatriz = 0;
    int filasPlan = 0;
    int empleadoPlan = kCbPrimero + 1;
    // The four deltas of the competency save, typed once.
    QByteArray delta;
    QByteArray niveles;
    QByteArray cursos;
    QByteArray revisiones;
};

CbSetup &cb()
{
    static CbSetup setup;
    return setup;
}

bool cbLlena(QSqlDatabase &db)
{
    static const char *const kPaternos[] = {"Hernández", "Hernández Rivas", "Gómez Farías", "Núñez",
                                            "Martínez",  "Ibáñez",          "Peña"};
    static const char *const kNombres[] = {"María José", "María Fernanda", "José Ángel", "Íñigo", "Dolores"};
    static const char *const kCompetencias[] = {"SEGIND", "CALPRO", "TRAEQU", "LIDERA"};
    db.transaction();
    QSqlQuery q(db);
    q.prepare(
        QStringLiteral("INSERT INTO EMPLEADO (CB_CODIGO, CB_APE_PAT, CB_APE_MAT, CB_NOMBRES, CB_ACTIVO, "
                       "CB_FEC_ING, CB_FEC_ANT, CB_RECONTR, CB_NOMINA, CB_SALARIO, CB_PUESTO, CB_TURNO) "
                       "VALUES (?, ?, 'López', ?, 'S', ?, ?, 'S', 1, 350, ?, 'MAT')"));
    QSqlQuery c(db);
    c.prepare(QStringLiteral("INSERT INTO EMP_COMPET (CB_CODIGO, CC_CODIGO, NC_NIVEL, ECC_FECHA, ECC_COMENT, "
                             "RC_FEC_INI, US_CODIGO) VALUES (?, ?, ?, ?, '', ?, 1)"));
    for (int e = 0; e < kCbEmpleados; ++e) {
        const QDate ingreso = QDate(2015, 1, 5).addDays(e % 2000);
        q.addBindValue(kCbPrimero + e);
        q.addBindValue(QString::fromUtf8(kPaternos[e % 7]));
        q.addBindValue(QString::fromUtf8(kNombres[e % 5]));
        q.addBindValue(ingreso);
        q.addBindValue(ingreso);
        q.addBindValue(e % 4 == 0 ? QStringLiteral("SUP") : QStringLiteral("OPE"));
        if (!q.exec()) {
            return false;
        }
        if (e % 3 == 0) {
            for (int k = 0; k < 2; ++k) {
                c.addBindValue(kCbPrimero + e);
                c.addBindValue(QString::fromLatin1(kCompetencias[(e + k) % 4]));
                c.addBindValue(1 + (e + k) % 2);
                c.addBindValue(QDate(2026, 3, 1));
                c.addBindValue(QDate(2026, 3, 1));
                if (!c.exec()) {
                    return false;
                }
            }
        }
    }
    // The courses that the competency's course list names.
    QSqlQuery cu(db);
    cu.prepare(QStringLiteral(
        "INSERT INTO CURSO (CU_CODIGO, CU_NOMBRE, CU_ACTIVO, CU_STPS) VALUES (?, ?, 'S', 'N')"));
    for (int i = 0; i < kCbDetalles; ++i) {
        cu.addBindValue(QStringLiteral("B%1").arg(i, 4, 10, QLatin1Char('0')));
        cu.addBindValue(QString::fromUtf8("Formación en línea módulo %1").arg(i + 1));
        if (!cu.exec()) {
            return false;
        }
    }
    return db.commit();
}

// The server's derived read as one statement, its bound values written in.
std::string cbSelect(const cardo::TableDef &def, const QString &donde)
{
    QStringList columnas;
    for (const cardo::TableColumn &c : def.columns) {
        columnas.append(def.sourceOf(c) + QStringLiteral(" AS ") + c.name);
    }
    return QStringLiteral("SELECT %1 FROM %2%3 ORDER BY %4")
        .arg(columnas.join(QStringLiteral(", ")), def.from, donde, def.orderBy)
        .toStdString();
}

int cbMatriz()
{
    cardo::VelaParams p;
    p.addString(QStringLiteral("Puesto"), QString());
    p.addString(QStringLiteral("Grupo"), QString());
    cardo::ClientDataSet ds;
    ds.setData(cardo::APIClienteRecursos::getSingleton()
                   .getMatrizHabilidades(cardo::benchEmpresaDemo(), p.varValues())
                   .toByteArray());
    return ds.recordCount();
}

int cbPlan(cardo::ClientDataSet &ds)
{
    ds.setData(cardo::APIClienteRecursos::getSingleton()
                   .getPlanCapacitacion(cardo::benchEmpresaDemo(), cb().empleadoPlan)
                   .toByteArray());
    return ds.recordCount();
}

int cbPlan()
{
    cardo::ClientDataSet ds;
    return cbPlan(ds);
}

// The competency as its dialog leaves it before OK: the master and its three lists, typed.
bool cbTeclea()
{
    CbSetup &s = cb();
    cardo::OleVariant revisiones;
    cardo::OleVariant niveles;
    cardo::OleVariant cursos;
    cardo::ClientDataSet m;
    m.setData(cardo::APIClienteCatalogos::getSingleton()
                  .getCompetencias(cardo::benchEmpresaDemo(), revisiones, niveles, cursos)
                  .toByteArray());
    cardo::ClientDataSet n;
    n.setData(niveles.toByteArray());
    cardo::ClientDataSet c;
    c.setData(cursos.toByteArray());
    cardo::ClientDataSet r;
    r.setData(revisiones.toByteArray());
    m.append();
    m.field(QStringLiteral("CC_CODIGO")).setAsString(kCbCompetencia);
    m.field(QStringLiteral("CC_ELEMENT")).setAsString(QString::fromUtf8("Manejo de montacargas eléctrico"));
    m.field(QStringLiteral("TB_CODIGO")).setAsString(QStringLiteral("TEC"));
    m.field(QStringLiteral("CC_ACTIVO")).setAsString(QStringLiteral("S"));
    m.post();
    for (int i = 0; i < kCbDetalles; ++i) {
        n.append();
        n.field(QStringLiteral("CC_CODIGO")).setAsString(kCbCompetencia);
        n.field(QStringLiteral("NC_NIVEL")).setAsInteger(i + 1);
        n.field(QStringLiteral("NC_DESCRIP"))
            .setAsString(QString::fromUtf8("Nivel %1: opera sin supervisión").arg(i + 1));
        n.post();
        c.append();
        c.field(QStringLiteral("CC_CODIGO")).setAsString(kCbCompetencia);
        c.field(QStringLiteral("CU_CODIGO"))
            .setAsString(QStringLiteral("B%1").arg(i, 4, 10, QLatin1Char('0')));
        c.field(QStringLiteral("CC_ORDEN")).setAsInteger(i + 1);
        c.post();
        r.append();
        r.field(QStringLiteral("CC_CODIGO")).setAsString(kCbCompetencia);
        r.field(QStringLiteral("RC_REVISIO")).setAsString(QStringLiteral("R%1").arg(i + 1));
        r.field(QStringLiteral("RC_FEC_INI")).setAsDateTime(cardo::DateTime::encodeDate(2020, 1, 1) + i * 7);
        r.field(QStringLiteral("RC_OBSERVA"))
            .setAsString(QString::fromUtf8("Revisión de la norma %1").arg(i + 1));
        r.field(QStringLiteral("US_CODIGO")).setAsInteger(1);
        r.post();
    }
    s.delta = m.delta();
    s.niveles = n.delta();
    s.cursos = c.delta();
    s.revisiones = r.delta();
    return true;
}

void cbBorra()
{
    cardo::sqlExec(cb().servidor.demo(), QStringLiteral("DELETE FROM COMPETEN WHERE CC_CODIGO = ?"),
                   {kCbCompetencia});
}

int cbGraba()
{
    const CbSetup &s = cb();
    int errores = 1;
    cardo::OleVariant nivelesRes;
    cardo::OleVariant cursosRes;
    cardo::OleVariant revisionesRes;
    int errorNiv = kCbDetalles;
    int errorCur = kCbDetalles;
    int errorRev = kCbDetalles;
    cardo::APIClienteCatalogos::getSingleton().grabaCompetencias(
        cardo::benchEmpresaDemo(), cardo::OleVariant::fromByteArray(s.delta),
        cardo::OleVariant::fromByteArray(s.niveles), cardo::OleVariant::fromByteArray(s.cursos),
        cardo::OleVariant::fromByteArray(s.revisiones), errores, nivelesRes, cursosRes, revisionesRes,
        errorNiv, errorCur, errorRev);
    return errores + errorNiv + errorCur + errorRev;
}

int cbGuardados()
{
    const QSqlDatabase db = cb().servidor.demo();
    return cardo::sqlScalar(db,
                            QStringLiteral("SELECT (SELECT COUNT(*) FROM COMP_NIV WHERE CC_CODIGO = ?) + "
                                           "(SELECT COUNT(*) FROM COMP_CUR WHERE CC_CODIGO = ?) + (SELECT "
                                           "COUNT(*) FROM COMP_REV WHERE CC_CODIGO = ?)"),
                            {kCbCompetencia, kCbCompetencia, kCbCompetencia})
        .toInt();
}

int cbPlanSqliteDataSet(sqlite3 *db, const cardo::TableDef &def, cardo::ClientDataSet &ds);

// The rows of the plan's data set as texts, row by row and field by field.
QStringList cbFilasTexto(cardo::ClientDataSet &ds)
{
    QStringList filas;
    for (ds.first(); !ds.eof(); ds.next()) {
        QStringList valores;
        for (int c = 0; c < ds.fieldCount(); ++c) {
            valores.append(ds.fieldAt(c).isNull() ? QStringLiteral("<null>") : ds.fieldAt(c).asString());
        }
        filas.append(valores.join(QLatin1Char('|')));
    }
    return filas;
}

// The reference's data set holds the same values as the one the server's reply gives.
bool cbPlanesIguales()
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(cb().servidor.file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    cardo::ClientDataSet referencia;
    cbPlanSqliteDataSet(db, cardo::CompetenciasEmpleadoServidor::planCapacitacion(), referencia);
    sqlite3_close(db);
    cardo::ClientDataSet servidor;
    cbPlan(servidor);
    const QStringList a = cbFilasTexto(referencia);
    const QStringList b = cbFilasTexto(servidor);
    if (a != b) {
        std::printf("the reference's plan rows differ:\n%s\n%s\n", qPrintable(a.join(QLatin1Char('\n'))),
                    qPrintable(b.join(QLatin1Char('\n'))));
    }
    return a == b;
}

bool cbArranca()
{
    CbSetup &s = cb();
    if (!s.servidor.arranca(kCbClave) || !cardo::benchEntraCliente(s.servidor, kCbClave)) {
        return false;
    }
    QSqlDatabase db = s.servidor.demo();
    if (!cbLlena(db)) {
        return false;
    }
    s.selectMatriz = cbSelect(cardo::CompetenciasEmpleadoServidor::matrizHabilidades(), QString());
    s.selectPlan = cbSelect(cardo::CompetenciasEmpleadoServidor::planCapacitacion(),
                            QStringLiteral(" WHERE P.CB_CODIGO = %1").arg(s.empleadoPlan));
    s.filasMatriz = cbMatriz();
    s.filasPlan = cbPlan();
    if (!cbTeclea()) {
        return false;
    }
    const int refusals = cbGraba();
    const int guardados = cbGuardados();
    cbBorra();
    std::printf("skills matrix rows: %d, training plan rows: %d, competency save: %d rows kept, %d refused\n",
                s.filasMatriz, s.filasPlan, guardados, refusals);
    return s.filasMatriz >= kCbEmpleados && s.filasPlan > 0 && refusals == 0 &&
           guardados == 3 * kCbDetalles && cbPlanesIguales();
}

void competenciasBenchSqliteMatriz(benchmark::State &state)
{
    cardo::benchSqliteReferencia(state, cb().servidor.file, cb().selectMatriz, cb().filasMatriz);
}
BENCHMARK(competenciasBenchSqliteMatriz)->Unit(benchmark::kMillisecond);

void competenciasBenchMatriz(benchmark::State &state)
{
    for (auto _ : state) {
        if (cbMatriz() != cb().filasMatriz) {
            state.SkipWithError("the matrix does not have the rows");
            break;
        }
    }
}
BENCHMARK(competenciasBenchMatriz)->Unit(benchmark::kMillisecond)->UseRealTime();

void competenciasBenchSqlitePlan(benchmark::State &state)
{
    cardo::benchSqliteReferencia(state, cb().servidor.file, cb().selectPlan, cb().filasPlan);
}
BENCHMARK(competenciasBenchSqlitePlan)->Unit(benchmark::kMicrosecond);

// The plan's join through the C API, its rows appended to a data set of the plan's fields: texts
// as texts, numbers as numbers, the ISO dates as dates.
int cbPlanSqliteDataSet(sqlite3 *db, const cardo::TableDef &def, cardo::ClientDataSet &ds)
{
    const std::string &sql = cb().selectPlan;
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), int(sql.size()), &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return -1;
    }
    for (const cardo::TableColumn &c : def.columns) {
        ds.addFieldDef({c.name, c.type, c.size});
    }
    ds.createDataSet();
    const int columns = sqlite3_column_count(statement);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        ds.append();
        for (int c = 0; c < columns; ++c) {
            cardo::Field &field = ds.fieldAt(c);
            switch (sqlite3_column_type(statement, c)) {
            case SQLITE_NULL:
                break;
            case SQLITE_INTEGER:
                field.setAsLargeInt(sqlite3_column_int64(statement, c));
                break;
            case SQLITE_FLOAT:
                field.setAsFloat(sqlite3_column_double(statement, c));
                break;
            default: {
                const QString text =
                    QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, c)),
                                      sqlite3_column_bytes(statement, c));
                if (field.dataType() == cardo::FieldType::Date || cardo::isDateTimeType(field.dataType())) {
                    field.setAsDateTime(
                        cardo::DateTime::fromQDate(QDate::fromString(text.left(10), Qt::ISODate)));
                } else {
                    field.setAsString(text);
                }
                break;
            }
            }
        }
        ds.post();
    }
    sqlite3_finalize(statement);
    return ds.recordCount();
}

// The bench's SQLite file opened beside the server; null, with the benchmark ended on an error,
// when it does not open.
sqlite3 *cbAbre(benchmark::State &state, int flags)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(cb().servidor.file.toUtf8().constData(), &db, flags, nullptr) != SQLITE_OK) {
        state.SkipWithError("the SQLite file does not open");
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

// One plan through the C API into a data set, with all its rows.
bool cbPlanDatos(sqlite3 *db)
{
    static const cardo::TableDef plan = cardo::CompetenciasEmpleadoServidor::planCapacitacion();
    cardo::ClientDataSet ds;
    return cbPlanSqliteDataSet(db, plan, ds) == cb().filasPlan;
}

void competenciasBenchSqlitePlanDatos(benchmark::State &state)
{
    sqlite3 *db = cbAbre(state, SQLITE_OPEN_READONLY);
    if (db == nullptr) {
        return;
    }
    for (auto _ : state) {
        if (!cbPlanDatos(db)) {
            state.SkipWithError("the plan's data set does not have the rows");
            break;
        }
    }
    sqlite3_close(db);
}
BENCHMARK(competenciasBenchSqlitePlanDatos)->Unit(benchmark::kMicrosecond);

void competenciasBenchPlan(benchmark::State &state)
{
    for (auto _ : state) {
        if (cbPlan() != cb().filasPlan) {
            state.SkipWithError("the plan does not have the rows");
            break;
        }
    }
}
BENCHMARK(competenciasBenchPlan)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The plan and its reference in pairs (benchPares), each side a block of ten steps timed alone,
// which goes first alternating: a step takes a tenth of a millisecond to a third of one, and a
// busy moment of a shared machine, lasting far longer, falls on both blocks of a pair alike. The
// median of the pairs' ratios is the goal's figure.
constexpr int kCbBloque = 10;
cardo::BenchPar gCbPlan;

template <class Paso> bool cbBloque(Paso paso, double &segundos)
{
    const auto inicio = std::chrono::steady_clock::now();
    for (int i = 0; i < kCbBloque; ++i) {
        if (!paso()) {
            return false;
        }
    }
    segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count() / kCbBloque;
    return true;
}

void competenciasBenchPlanPares(benchmark::State &state)
{
    sqlite3 *db = cbAbre(state, SQLITE_OPEN_READONLY);
    if (db == nullptr) {
        return;
    }
    cardo::benchPares(
        state, [](double &segundos) { return cbBloque([] { return cbPlan() == cb().filasPlan; }, segundos); },
        [db](double &segundos) { return cbBloque([db] { return cbPlanDatos(db); }, segundos); }, gCbPlan,
        "the plan does not have the rows", "the plan's data set does not have the rows");
    sqlite3_close(db);
}
BENCHMARK(competenciasBenchPlanPares)->UseManualTime()->Iterations(40)->Unit(benchmark::kMicrosecond);

void competenciasBenchGraba(benchmark::State &state)
{
    for (auto _ : state) {
        if (cbGraba() != 0) {
            state.SkipWithError("the save refused rows");
            break;
        }
        state.PauseTiming();
        cbBorra();
        state.ResumeTiming();
    }
}
BENCHMARK(competenciasBenchGraba)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same rows inserted with prepared statements in one transaction.
void competenciasBenchSqliteGraba(benchmark::State &state)
{
    sqlite3 *db = cbAbre(state, SQLITE_OPEN_READWRITE);
    if (db == nullptr) {
        return;
    }
    sqlite3_busy_timeout(db, 5000);
    sqlite3_exec(db, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
    const auto prepara = [db](const char *sql) {
        sqlite3_stmt *s = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
        return s;
    };
    sqlite3_stmt *maestro = prepara(
        "INSERT INTO COMPETEN (CC_CODIGO, CC_ELEMENT, TB_CODIGO, CC_ACTIVO) VALUES (?, ?, 'TEC', 'S')");
    sqlite3_stmt *nivel = prepara("INSERT INTO COMP_NIV (CC_CODIGO, NC_NIVEL, NC_DESCRIP) VALUES (?, ?, ?)");
    sqlite3_stmt *curso = prepara("INSERT INTO COMP_CUR (CC_CODIGO, CU_CODIGO, CC_ORDEN) VALUES (?, ?, ?)");
    sqlite3_stmt *revision = prepara("INSERT INTO COMP_REV (CC_CODIGO, RC_REVISIO, RC_FEC_INI, RC_OBSERVA, "
                                     "US_CODIGO) VALUES (?, ?, ?, ?, 1)");
    const std::string codigo = kCbCompetencia.toStdString();
    const std::string nombre = QString::fromUtf8("Manejo de montacargas eléctrico").toStdString();
    const auto texto = [](sqlite3_stmt *s, int i, const std::string &t) {
        sqlite3_bind_text(s, i, t.c_str(), int(t.size()), SQLITE_TRANSIENT);
    };
    for (auto _ : state) {
        bool bien = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
        texto(maestro, 1, codigo);
        texto(maestro, 2, nombre);
        bien = bien && sqlite3_step(maestro) == SQLITE_DONE;
        sqlite3_reset(maestro);
        for (int i = 0; i < kCbDetalles && bien; ++i) {
            texto(nivel, 1, codigo);
            sqlite3_bind_int(nivel, 2, i + 1);
            texto(nivel, 3, QString::fromUtf8("Nivel %1: opera sin supervisión").arg(i + 1).toStdString());
            bien = sqlite3_step(nivel) == SQLITE_DONE;
            sqlite3_reset(nivel);
            texto(curso, 1, codigo);
            texto(curso, 2, QStringLiteral("B%1").arg(i, 4, 10, QLatin1Char('0')).toStdString());
            sqlite3_bind_int(curso, 3, i + 1);
            bien = bien && sqlite3_step(curso) == SQLITE_DONE;
            sqlite3_reset(curso);
            texto(revision, 1, codigo);
            texto(revision, 2, QStringLiteral("R%1").arg(i + 1).toStdString());
            texto(revision, 3, QDate(2020, 1, 1).addDays(i * 7).toString(Qt::ISODate).toStdString());
            texto(revision, 4, QString::fromUtf8("Revisión de la norma %1").arg(i + 1).toStdString());
            bien = bien && sqlite3_step(revision) == SQLITE_DONE;
            sqlite3_reset(revision);
        }
        bien = sqlite3_exec(db, bien ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK && bien;
        state.PauseTiming();
        sqlite3_exec(db, "DELETE FROM COMPETEN WHERE CC_CODIGO = 'BANCO'", nullptr, nullptr, nullptr);
        state.ResumeTiming();
        if (!bien) {
            state.SkipWithError("the inserts failed");
            break;
        }
    }
    for (sqlite3_stmt *s : {maestro, nivel, curso, revision}) {
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
}
BENCHMARK(competenciasBenchSqliteGraba)->Unit(benchmark::kMillisecond)->UseRealTime();

void cbReporta(const cardo::BenchRatioReporter &reporter)
{
    cardo::benchRazon("skills matrix (10 000 employees) through the server and decoded/the same join through "
                      "the SQLite C API",
                      cardo::benchTiempo(reporter, "competenciasBenchMatriz/real_time"),
                      cardo::benchTiempo(reporter, "competenciasBenchSqliteMatriz"), "<= 3");
    cardo::benchRazonPares("training plan of one of 10 000 employees through the server", "2 ms",
                           "the same join through the SQLite C API into a data set", gCbPlan,
                           "training plan of one of 10 000 employees through the server and decoded/the same "
                           "join through the SQLite C API into a data set",
                           "<= 3");
    cardo::benchRazon("training plan of one of 10 000 employees through the server and decoded/the same join "
                      "through the SQLite C API into a data set, measured apart",
                      cardo::benchTiempo(reporter, "competenciasBenchPlan/real_time"),
                      cardo::benchTiempo(reporter, "competenciasBenchSqlitePlanDatos"),
                      "information: held to the pairs above");
    cardo::benchRazon("training plan through the server and decoded/the bare join through the SQLite C API "
                      "(its values not decoded)",
                      cardo::benchTiempo(reporter, "competenciasBenchPlan/real_time"),
                      cardo::benchTiempo(reporter, "competenciasBenchSqlitePlan"), "none, for comparison");
    cardo::benchRazon("competency with 200 levels, courses and revisions saved in one call/the same inserts "
                      "through the SQLite C API in one transaction",
                      cardo::benchTiempo(reporter, "competenciasBenchGraba/real_time"),
                      cardo::benchTiempo(reporter, "competenciasBenchSqliteGraba/real_time"), "<= 3");
}

} // namespace

int main(int argc, char **argv)
{
    return cardo::benchMain(argc, argv, cbArranca, cbReporta, [] { cb().servidor.server->stop(); });
}
