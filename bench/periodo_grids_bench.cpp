// The day and hour exceptions grid of a whole period over 20 000 rows, each step printed as a ratio
// against the same work on the data set alone, measured in the same run (goal: every ratio under
// 1.5):
//  - load: the grid reading the period's packet and setting up its columns, against the packet
//    loaded into a bare data set;
//  - a hot letter typed in "Tipo" (kind and motive set, the cursor to "Fecha"), against the two
//    field writes;
//  - Enter on a day row's "Días" (to the next row), against a move to the next row;
//  - a filter on the row kind and a sort by name, against the same filter and index on the data set.
#include "bench/bench_ratio_reporter.h"
#include "foundation/client_data_set.h"
#include "foundation/date_time.h"
#include "foundation/field.h"
#include "foundation/vela_client_data_set.h"
#include "nomina/dm_nomina.h"
#include "nomina/widgets/grid_dias_horas.h"
#include "ui/data/vela_db_grid.h"

#include <QApplication>
#include <QKeyEvent>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int kPgbFilas = 20000;
const char *const kPgbNombres[] = {"Hernández Ávila, José Ángel", "Martínez Núñez, María José",
                                   "Ordóñez Peña, Sofía", "Gómez Farías, Íñigo", "Peñaloza Ruiz, Luis"};

// The period's exceptions as the server sends them: one row per employee, days and hours alternating.
const QByteArray &pgbPaquete()
{
    static const QByteArray paquete = [] {
        cardo::ClientDataSet ds;
        ds.addFieldDef({QStringLiteral("PE_YEAR"), cardo::FieldType::SmallInt});
        ds.addFieldDef({QStringLiteral("PE_TIPO"), cardo::FieldType::SmallInt});
        ds.addFieldDef({QStringLiteral("PE_NUMERO"), cardo::FieldType::SmallInt});
        ds.addFieldDef({QStringLiteral("CB_CODIGO"), cardo::FieldType::Integer});
        ds.addFieldDef({QStringLiteral("PRETTYNAME"), cardo::FieldType::String, 92});
        ds.addFieldDef({QStringLiteral("FA_FEC_INI"), cardo::FieldType::Date});
        ds.addFieldDef({QStringLiteral("FA_DIA_HOR"), cardo::FieldType::String, 1});
        ds.addFieldDef({QStringLiteral("FA_MOTIVO"), cardo::FieldType::SmallInt});
        ds.addFieldDef({QStringLiteral("FA_DIAS"), cardo::FieldType::Float});
        ds.addFieldDef({QStringLiteral("FA_HORAS"), cardo::FieldType::Float});
        ds.addFieldDef({QStringLiteral("US_CODIGO"), cardo::FieldType::Integer});
        ds.addFieldDef({QStringLiteral("OPERACION"), cardo::FieldType::SmallInt});
        ds.createDataSet();
        const cardo::DateTime inicio = cardo::DateTime::encodeDate(2027, 1, 4);
        for (int i = 0; i < kPgbFilas; ++i) {
            ds.append();
            ds.field(QStringLiteral("PE_YEAR")).setAsInteger(2027);
            ds.field(QStringLiteral("PE_TIPO")).setAsInteger(1);
            ds.field(QStringLiteral("PE_NUMERO")).setAsInteger(3);
            ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(1 + i);
            ds.field(QStringLiteral("PRETTYNAME")).setAsString(QString::fromUtf8(kPgbNombres[i % 5]));
            ds.field(QStringLiteral("FA_FEC_INI")).setAsDateTime(cardo::DateTime(inicio.days() + i % 7));
            const bool dias = i % 2 == 0;
            ds.field(QStringLiteral("FA_DIA_HOR"))
                .setAsString(dias ? QStringLiteral("D") : QStringLiteral("H"));
            ds.field(QStringLiteral("FA_MOTIVO")).setAsInteger(dias ? 0 : 1);
            ds.field(QStringLiteral("FA_DIAS")).setAsFloat(dias ? 1 : 0);
            ds.field(QStringLiteral("FA_HORAS")).setAsFloat(dias ? 0 : 2.5);
            ds.field(QStringLiteral("US_CODIGO")).setAsInteger(1);
            ds.post();
        }
        ds.mergeChangeLog();
        return ds.data();
    }();
    return paquete;
}

cardo::DatosPeriodo pgbPeriodo()
{
    cardo::DatosPeriodo p;
    p.year = 2027;
    p.tipo = 1;
    p.numero = 3;
    p.inicio = cardo::DateTime::encodeDate(2027, 1, 4);
    p.fin = cardo::DateTime::encodeDate(2027, 1, 10);
    return p;
}

// The payroll module with the period's packet in place of the server.
std::unique_ptr<cardo::DmNomina> pgbModulo()
{
    cardo::ContextoNomina c;
    c.periodoActivo = [] { return pgbPeriodo(); };
    c.globalEntero = [](int) { return 200; };
    auto dm = std::make_unique<cardo::DmNomina>(std::move(c));
    dm->cdsExcepciones().alAdquirirDatos = [](cardo::VelaClientDataSet &d) { d.setData(pgbPaquete()); };
    return dm;
}

void pgbTecla(QWidget *destino, int tecla, const QString &texto = QString())
{
    QKeyEvent evento(QEvent::KeyPress, tecla, Qt::NoModifier, texto);
    QApplication::sendEvent(destino, &evento);
}

int pgbColumna(cardo::VelaDbGrid *grid, cardo::ClientDataSet &ds, const char *campo)
{
    const cardo::Field *f = ds.findField(QLatin1String(campo));
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        if (grid->tableModel()->fieldAt(c) == f) {
            return c;
        }
    }
    return 0;
}

void pgbCargaGrid(benchmark::State &state)
{
    const std::unique_ptr<cardo::DmNomina> dm = pgbModulo();
    for (auto _ : state) {
        cardo::GridDiasHoras grid(*dm);
        grid.show();
        benchmark::DoNotOptimize(dm->cdsExcepciones().recordCount());
    }
}
BENCHMARK(pgbCargaGrid)->Unit(benchmark::kMillisecond);

void pgbCargaDataSet(benchmark::State &state)
{
    for (auto _ : state) {
        cardo::VelaClientDataSet ds;
        ds.setData(pgbPaquete());
        benchmark::DoNotOptimize(ds.recordCount());
    }
}
BENCHMARK(pgbCargaDataSet)->Unit(benchmark::kMillisecond);

// The grid open on the period, on a day row in the middle.
struct PgbAbierto
{
    std::unique_ptr<cardo::DmNomina> dm = pgbModulo();
    std::unique_ptr<cardo::GridDiasHoras> grid = std::make_unique<cardo::GridDiasHoras>(*dm);
    // The grid has the focus, as when the user types in it: its keys are the grid's.
    PgbAbierto()
    {
        grid->show();
        QApplication::setActiveWindow(grid.get());
        grid->grid()->setFocus();
    }
    cardo::ClientDataSet &ds() { return dm->cdsExcepciones(); }
    void enColumna(const char *campo)
    {
        cardo::VelaDbGrid *g = grid->grid();
        g->setCurrentIndex(g->model()->index(g->currentIndex().row(), pgbColumna(g, ds(), campo)));
    }
};

void pgbLetraGrid(benchmark::State &state)
{
    PgbAbierto a;
    int fila = 0;
    for (auto _ : state) {
        a.ds().setRecNo(1 + (fila++ % 1000) * 2);
        a.enColumna("FA_MOTIVO");
        pgbTecla(a.grid->grid(), Qt::Key_F, QStringLiteral("F"));
        a.ds().cancel();
    }
}
BENCHMARK(pgbLetraGrid)->Unit(benchmark::kMicrosecond);

void pgbLetraDataSet(benchmark::State &state)
{
    cardo::VelaClientDataSet ds;
    ds.setData(pgbPaquete());
    int fila = 0;
    for (auto _ : state) {
        ds.setRecNo(1 + (fila++ % 1000) * 2);
        ds.edit();
        ds.field(QStringLiteral("FA_DIA_HOR")).setAsString(QStringLiteral("D"));
        ds.field(QStringLiteral("FA_MOTIVO")).setAsInteger(1);
        ds.cancel();
    }
}
BENCHMARK(pgbLetraDataSet)->Unit(benchmark::kMicrosecond);

void pgbEnterGrid(benchmark::State &state)
{
    PgbAbierto a;
    int fila = 0;
    for (auto _ : state) {
        a.ds().setRecNo(1 + (fila++ % 1000) * 2);
        a.enColumna("FA_DIAS");
        pgbTecla(a.grid->grid(), Qt::Key_Return, QStringLiteral("\r"));
    }
}
BENCHMARK(pgbEnterGrid)->Unit(benchmark::kMicrosecond);

void pgbEnterDataSet(benchmark::State &state)
{
    cardo::VelaClientDataSet ds;
    ds.setData(pgbPaquete());
    int fila = 0;
    for (auto _ : state) {
        ds.setRecNo(1 + (fila++ % 1000) * 2);
        ds.next();
    }
}
BENCHMARK(pgbEnterDataSet)->Unit(benchmark::kMicrosecond);

template <class Ds> void pgbFiltraOrdena(Ds &ds)
{
    ds.setFilter(QStringLiteral("FA_DIA_HOR = 'D'"));
    ds.setFiltered(true);
    ds.setIndexFieldNames(QStringLiteral("PRETTYNAME"));
    ds.setFiltered(false);
    ds.setIndexFieldNames(QString());
}

void pgbFiltroGrid(benchmark::State &state)
{
    PgbAbierto a;
    for (auto _ : state) {
        pgbFiltraOrdena(a.ds());
    }
}
BENCHMARK(pgbFiltroGrid)->Unit(benchmark::kMillisecond);

void pgbFiltroDataSet(benchmark::State &state)
{
    cardo::VelaClientDataSet ds;
    ds.setData(pgbPaquete());
    for (auto _ : state) {
        pgbFiltraOrdena(ds);
    }
}
BENCHMARK(pgbFiltroDataSet)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    cardo::BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto tiempo = [&reporter](const char *nombre) {
        const auto it = reporter.times.find(nombre);
        return it == reporter.times.end() ? 0.0 : it->second;
    };
    const struct
    {
        const char *paso;
        const char *grid;
        const char *dataSet;
    } pasos[] = {{"load", "pgbCargaGrid", "pgbCargaDataSet"},
                 {"hot letter", "pgbLetraGrid", "pgbLetraDataSet"},
                 {"Enter move", "pgbEnterGrid", "pgbEnterDataSet"},
                 {"kind filter and name sort", "pgbFiltroGrid", "pgbFiltroDataSet"}};
    for (const auto &p : pasos) {
        const double grid = tiempo(p.grid);
        const double dataSet = tiempo(p.dataSet);
        if (grid > 0 && dataSet > 0) {
            std::printf("ratio day/hour grid %s/data set alone (%d rows): %.2f (goal < 1.5)\n", p.paso,
                        kPgbFilas, grid / dataSet);
        }
    }
    benchmark::Shutdown();
    return 0;
}
