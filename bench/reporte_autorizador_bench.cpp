// A report's read of 1 000 employees (14 columns of the employees' view, ordered by surname) run
// through the free query's runner with the checks a report of a consult-only group gets: every
// column SQLite reads shown to a reader that looks its table up among the entities the group may
// consult and its name among the confidential fields. Against the same read in the same run with
// the authorizer alone (no reader), as an administrator's report runs. Prints the ratio with its goal.
#include "bench/bench_ratio_reporter.h"

#include "appserver/core/general_query.h"

#include <QCoreApplication>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int kRaBenchFilas = 1000;

const QString kRaBenchSql = QStringLiteral(
    "SELECT COLABORA.CB_CODIGO AS COLUMNA0, COLABORA.CB_APE_PAT AS COLUMNA1, COLABORA.CB_APE_MAT AS "
    "COLUMNA2, "
    "COLABORA.CB_NOMBRES AS COLUMNA3, COLABORA.CB_ACTIVO AS COLUMNA4, COLABORA.CB_FEC_ING AS COLUMNA5, "
    "COLABORA.CB_FEC_NAC AS COLUMNA6, COLABORA.CB_SEXO AS COLUMNA7, COLABORA.CB_RFC AS COLUMNA8, "
    "COLABORA.CB_CURP AS COLUMNA9, COLABORA.CB_SEGSOC AS COLUMNA10, COLABORA.CB_PUESTO AS COLUMNA11, "
    "COLABORA.CB_NIVEL1 AS COLUMNA12, PUESTO.PU_DESCRIP AS COLUMNA13 FROM COLABORA LEFT JOIN PUESTO ON "
    "COLABORA.CB_PUESTO = PUESTO.PU_CODIGO WHERE COLABORA.CB_ACTIVO = 'S' ORDER BY COLABORA.CB_APE_PAT");

struct RaBench
{
    QTemporaryDir dir;
    QSqlDatabase db;
    cardo::GeneralQuery::Limites sinLector;
    cardo::GeneralQuery::Limites conLector;
};

// A company's file with its employees (the names, codes and dates of a real staff), their view and
// the positions, opened read-only as the server opens it for queries.
RaBench &raBench()
{
    static RaBench *bench = [] {
        auto *b = new RaBench;
        {
            QSqlDatabase w =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("ra_escribe"));
            w.setDatabaseName(b->dir.filePath(QStringLiteral("empresa.db")));
            w.open();
            QSqlQuery q(w);
            q.exec(QStringLiteral(
                "CREATE TABLE EMPLEADO (CB_CODIGO INTEGER PRIMARY KEY, CB_APE_PAT VARCHAR(30), "
                "CB_APE_MAT VARCHAR(30), CB_NOMBRES VARCHAR(30), CB_ACTIVO CHAR(1), CB_FEC_ING "
                "DATE, CB_FEC_NAC DATE, CB_SEXO CHAR(1), CB_RFC VARCHAR(13), CB_CURP VARCHAR(18), "
                "CB_SEGSOC VARCHAR(11), CB_PUESTO VARCHAR(6), CB_NIVEL1 VARCHAR(6), CB_SALARIO "
                "DOUBLE PRECISION)"));
            q.exec(QStringLiteral("CREATE VIEW COLABORA AS SELECT EMPLEADO.*, EMPLEADO.CB_APE_PAT || ' ' || "
                                  "EMPLEADO.CB_NOMBRES AS PRETTYNAME FROM EMPLEADO"));
            q.exec(QStringLiteral(
                "CREATE TABLE PUESTO (PU_CODIGO VARCHAR(6) PRIMARY KEY, PU_DESCRIP VARCHAR(30))"));
            const char *const puestos[] = {"OPE", "OPE2", "SUP", "GTE", "ADM", "VTA"};
            for (const char *p : puestos) {
                q.exec(QStringLiteral("INSERT INTO PUESTO VALUES ('%1', 'Puesto %1')").arg(QLatin1String(p)));
            }
            const char *const paternos[] = {"Hernández", "González", "Martínez", "Pérez", "Sánchez",
                                            "Ramírez",   "Núñez",    "Ávila",    "Muñoz"};
            const char *const nombres[] = {"María José", "José Ángel", "Juan Carlos", "Sofía", "Andrés"};
            w.transaction();
            QSqlQuery ins(w);
            ins.prepare(
                QStringLiteral("INSERT INTO EMPLEADO VALUES (?, ?, ?, ?, 'S', ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
            for (int i = 1; i <= kRaBenchFilas; ++i) {
                ins.addBindValue(i);
                ins.addBindValue(QString::fromUtf8(paternos[i % 9]));
                ins.addBindValue(QString::fromUtf8(paternos[(i / 9) % 9]));
                ins.addBindValue(QString::fromUtf8(nombres[i % 5]));
                ins.addBindValue(QStringLiteral("20%1-0%2-1%3").arg(10 + i % 15).arg(1 + i % 9).arg(i % 10));
                ins.addBindValue(QStringLiteral("19%1-1%2-2%3").arg(60 + i % 40).arg(i % 3).arg(i % 9));
                ins.addBindValue(i % 2 == 0 ? QStringLiteral("F") : QStringLiteral("M"));
                ins.addBindValue(QStringLiteral("HEGM%1XYZ").arg(800000 + i));
                ins.addBindValue(QStringLiteral("HEGM%1HNLRRN0").arg(800000 + i));
                ins.addBindValue(QStringLiteral("%1").arg(10000000000LL + i));
                ins.addBindValue(QString::fromLatin1(puestos[i % 6]));
                ins.addBindValue(QStringLiteral("PROD"));
                ins.addBindValue(300.0 + i);
                ins.exec();
            }
            w.commit();
            w.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("ra_escribe"));
        b->db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("ra_lee"));
        b->db.setDatabaseName(b->dir.filePath(QStringLiteral("empresa.db")));
        b->db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        b->db.open();
        // The reader of a consult-only group: the tables of the six entities it may consult, and the
        // confidential fields of the dictionary, as the report generation builds them.
        const QSet<QString> tablas = {QStringLiteral("COLABORA"), QStringLiteral("PERIODO"),
                                      QStringLiteral("PUESTO"),   QStringLiteral("NIVEL1"),
                                      QStringLiteral("TURNO"),    QStringLiteral("CLASIFI")};
        const QSet<QString> confidenciales = {QStringLiteral("COLABORA.CB_SALARIO"),
                                              QStringLiteral("COLABORA.CB_SAL_INT"),
                                              QStringLiteral("KARDEX.CB_SALARIO"), QStringLiteral("NOMINA")};
        b->conLector.lector = [tablas, confidenciales](const QString &tabla,
                                                       const QString &columna) -> QString {
            if (!tablas.contains(tabla)) {
                return QStringLiteral("sin derecho sobre %1").arg(tabla);
            }
            const QString campo = tabla + QLatin1Char('.') + columna;
            if (confidenciales.contains(tabla) || confidenciales.contains(campo)) {
                return QStringLiteral("%1 es confidencial").arg(campo);
            }
            return {};
        };
        return b;
    }();
    return *bench;
}

void raBenchLee(benchmark::State &state, bool conLector)
{
    RaBench &b = raBench();
    const cardo::GeneralQuery::Limites &limites = conLector ? b.conLector : b.sinLector;
    for (auto _ : state) {
        benchmark::DoNotOptimize(cardo::GeneralQuery::ejecuta(b.db, kRaBenchSql, {}, limites));
    }
}
BENCHMARK_CAPTURE(raBenchLee, conLector, true)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5);
BENCHMARK_CAPTURE(raBenchLee, sinLector, false)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    // Both do the same work: the same packet of every row.
    RaBench &b = raBench();
    if (cardo::GeneralQuery::ejecuta(b.db, kRaBenchSql, {}, b.conLector) !=
        cardo::GeneralQuery::ejecuta(b.db, kRaBenchSql, {}, b.sinLector)) {
        std::fprintf(stderr, "the two reads differ\n");
        return 1;
    }
    cardo::BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto time = [&reporter](const char *name) { return reporter.tiempoConCalentamiento(name); };
    const double con = time("raBenchLee/conLector");
    const double sinChecks = time("raBenchLee/sinLector");
    if (con > 0 && sinChecks > 0) {
        std::printf("ratio 1 000-row report read, with the table and field checks/without them: %.3f "
                    "(goal <= 1.1)\n",
                    con / sinChecks);
    }
    benchmark::Shutdown();
    return 0;
}
