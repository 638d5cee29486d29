// The journal accounts' auto-configuration, printed as ratios against a reference measured in the
// same run: 150 payroll concepts (30 sub-accounts among them, debits and credits), 40 codes of a
// first group and 12 of a second, through the structure "#CO-#G1-#G2-000" (72 000 entries, 14 400
// accounts). The entries are generated into their table and added to a journal's items as one
// account row per distinct account with its SUMA formula, against grouping the same entries (held
// in a plain vector) in a std::map and appending the same rows with the data set's bulk append.
#include "bench/bench_ratio_reporter.h"
#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "reportes/catalogo/dm_config_poliza.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <map>
#include <vector>

namespace {

// These sizes also feed the checks after the loops, so a change here moves the expected counts
// with it; the literal 30 for the sub-accounts is repeated in cpBenchDatos and cpBenchAgrega and
// has to follow by hand.
constexpr int kCpBenchConceptos = 150;
constexpr int kCpBenchGrupo1 = 40;
constexpr int kCpBenchGrupo2 = 12;
const QString kCpBenchEstructura = QStringLiteral("#CO-#G1-#G2-000");

// Appends one row from texts given in field order: valores[i] goes to field i, so the list must
// not be longer than the table's fields. Fields past the end of the list are not written here.
void cpBenchFila(cardo::ClientDataSet &tabla, const QStringList &valores)
{
    tabla.append();
    for (int i = 0; i < valores.size(); ++i) {
        cardo::Field &f = tabla.fieldAt(i);
        // The field's own type picks the conversion, which lets callers pass a concept number as
        // text. toInt gives 0 for a text that is not a number.
        if (f.dataType() == cardo::FieldType::Integer) {
            f.setAsInteger(valores[i].toInt());
        } else {
            f.setAsString(valores[i]);
        }
    }
    tabla.post();
}

// A journal's items as the report data module holds them: the item key and the new-row defaults.
void cpBenchItems(cardo::ClientDataSet &items)
{
    // Closing and dropping the definitions first lets the same data set be rebuilt empty for each
    // iteration; otherwise the fields would be defined twice and old rows could remain.
    items.close();
    items.clearFieldDefs();
    for (const char *campo :
         {"RE_CODIGO", "CR_TIPO", "CR_POSICIO", "CR_SUBPOS", "CR_OPER", "CR_CALC", "CR_ANCHO"}) {
        items.addFieldDef({.name = QString::fromLatin1(campo), .type = cardo::FieldType::Integer});
    }
    items.addFieldDef({.name = QStringLiteral("CR_TITULO"), .type = cardo::FieldType::String, .size = 30});
    items.addFieldDef({.name = QStringLiteral("CR_FORMULA"), .type = cardo::FieldType::String, .size = 255});
    items.addFieldDef({.name = QStringLiteral("CR_MASCARA"), .type = cardo::FieldType::String, .size = 30});
    items.createDataSet();
    items.setUniqueKeyFields(QStringLiteral("RE_CODIGO;CR_TIPO;CR_POSICIO;CR_SUBPOS"));
    // With these defaults the report code, type and sub-position are the same in new rows, so
    // CR_POSICIO is the part of the four-field key that has to tell them apart.
    items.events().onNewRecord = [](cardo::ClientDataSet &ds) {
        ds.field(QStringLiteral("RE_CODIGO")).setAsInteger(13);
        ds.field(QStringLiteral("CR_TIPO")).setAsInteger(0);
        ds.field(QStringLiteral("CR_POSICIO")).setAsInteger(-1);
        ds.field(QStringLiteral("CR_SUBPOS")).setAsInteger(-1);
        ds.field(QStringLiteral("CR_MASCARA")).setAsString(QString());
        for (const char *campo : {"CR_OPER", "CR_CALC", "CR_ANCHO"}) {
            ds.field(QString::fromLatin1(campo)).setAsInteger(0);
        }
    };
}

// Returns the one module that the benchmarks share. The static flag makes the lambda run on the
// first call only, and its order matters: the group tables must exist before datasetGrupo can be
// filled, and all the codes must be in before the entries are generated.
cardo::DmConfigPoliza &cpBenchDatos()
{
    static cardo::DmConfigPoliza d;
    static const bool lleno = [] {
        d.conectaConfiguraPoliza();
        d.llenaPolizaGrupos({{QStringLiteral("Departamento"), QStringLiteral("COLABORA.CB_NIVEL1")},
                             {QStringLiteral("Turno"), QStringLiteral("COLABORA.CB_TURNO")}});
        for (int c = 0; c < kCpBenchConceptos; ++c) {
            // Sub-accounts cycle every 30 concepts, from 5100 to 5390, so five concepts share each
            // one: c = 4, 34, 64, 94 and 124 all get 5140. As 30 is a multiple of 3, concepts that
            // share a sub-account also share their type (those five are all C), so an account
            // never mixes A and C.
            cpBenchFila(d.cdsCtaConcepto(), {QString::number(c + 1), QStringLiteral("Concepto %1").arg(c + 1),
                                             QStringLiteral("%1").arg(5100 + (c % 30) * 10),
                                             c % 3 == 0 ? QStringLiteral("A") : QStringLiteral("C")});
        }
        for (int g = 0; g < kCpBenchGrupo1; ++g) {
            // Codes D000 to D039 carry sub-accounts 010 to 049. They are distinct and padded to a
            // fixed width, so two departments never fall into the same account.
            cpBenchFila(*d.datasetGrupo(0), {QStringLiteral("D%1").arg(g, 3, 10, QLatin1Char('0')),
                                             QStringLiteral("Departamento %1").arg(g),
                                             QStringLiteral("%1").arg(g + 10, 3, 10, QLatin1Char('0'))});
        }
        for (int g = 0; g < kCpBenchGrupo2; ++g) {
            // Codes T0 to T11 carry sub-accounts 01 to 12, distinct as well, which gives 30 x 40 x
            // 12 = 14 400 accounts of five entries each.
            cpBenchFila(*d.datasetGrupo(1), {QStringLiteral("T%1").arg(g), QStringLiteral("Turno %1").arg(g),
                                             QStringLiteral("%1").arg(g + 1, 2, 10, QLatin1Char('0'))});
        }
        // Generating here leaves the entry table filled for cpBenchAgrega and cpBenchAsientos even
        // when cpBenchGenera is filtered out of the run.
        d.generarPoliza(kCpBenchEstructura);
        return true;
    }();
    (void)lleno;
    return d;
}

struct CpBenchAsiento
{
    QString cuenta;
    int concepto;
    QString grupo1;
    QString grupo2;
    QString tipo;
};

// Copies the generated entries out of the data set once. The reference calls this before its timed
// loop, so walking the data set and looking fields up by name do not count against it.
const std::vector<CpBenchAsiento> &cpBenchAsientos()
{
    static const std::vector<CpBenchAsiento> asientos = [] {
        std::vector<CpBenchAsiento> v;
        cardo::ClientDataSet &p = cpBenchDatos().cdsPoliza();
        for (p.first(); !p.eof(); p.next()) {
            v.push_back({p.field(QStringLiteral("CUENTA")).asString(),
                         p.field(QStringLiteral("CONCEPTO")).asInteger(),
                         p.field(QStringLiteral("GRUPO1")).asString(),
                         p.field(QStringLiteral("GRUPO2")).asString(),
                         p.field(QStringLiteral("TIPO")).asString()});
        }
        return v;
    }();
    return asientos;
}

void cpBenchGenera(benchmark::State &state)
{
    cardo::DmConfigPoliza &datos = cpBenchDatos();
    for (auto _ : state) {
        datos.generarPoliza(kCpBenchEstructura);
        benchmark::DoNotOptimize(datos.cuantosAsientos());
    }
    // Checked once, after the last iteration: entries left over from an earlier generation would
    // push the count past 72 000.
    if (datos.cuantosAsientos() != kCpBenchConceptos * kCpBenchGrupo1 * kCpBenchGrupo2) {
        state.SkipWithError("wrong number of entries");
    }
}

void cpBenchAgrega(benchmark::State &state)
{
    cardo::DmConfigPoliza &datos = cpBenchDatos();
    cardo::ClientDataSet items;
    int avances = 0;
    for (auto _ : state) {
        // Rebuilding the empty items is setup, kept off the clock here and in the reference alike,
        // so both time only the grouping and the appending.
        state.PauseTiming();
        cpBenchItems(items);
        state.ResumeTiming();
        benchmark::DoNotOptimize(datos.agregaAsientos(items, [&](int) { ++avances; }));
    }
    if (items.recordCount() != 30 * kCpBenchGrupo1 * kCpBenchGrupo2) {
        state.SkipWithError("wrong number of accounts");
    }
    // The callback count grows over all iterations, so it is divided by them to report the calls
    // made per run.
    state.counters["avisos"] = double(avances) / double(state.iterations());
}

// The reference: the same entries, already in memory, grouped by account in a std::map with the
// same code lists, and the same rows appended with the bulk append.
void cpBenchReferencia(benchmark::State &state)
{
    const std::vector<CpBenchAsiento> &asientos = cpBenchAsientos();
    cardo::ClientDataSet items;
    for (auto _ : state) {
        state.PauseTiming();
        cpBenchItems(items);
        state.ResumeTiming();
        struct Cuenta
        {
            QString tipo;
            // Slot 0 collects the concepts and slot 1 onwards the group codes; with two groups
            // only slots 0 to 2 are filled.
            std::array<QStringList, cardo::DmConfigPoliza::kMaxGrupos + 1> listas;
        };
        std::map<QString, Cuenta> cuentas;
        // Keeps codes unique and in order of first appearance. The linear search stays cheap
        // because the lists are short: five concepts and one code of each group per account.
        const auto agrega = [](QStringList &lista, const QString &codigo) {
            if (!codigo.isEmpty() && !lista.contains(codigo)) {
                lista.append(codigo);
            }
        };
        for (const CpBenchAsiento &a : asientos) {
            // try_emplace creates the account only when it is new, so the type comes from its
            // first entry; the later ones carry the same type.
            auto [it, nuevo] = cuentas.try_emplace(a.cuenta);
            if (nuevo) {
                it->second.tipo = a.tipo;
            }
            agrega(it->second.listas[0], QString::number(a.concepto));
            agrega(it->second.listas[1], a.grupo1);
            agrega(it->second.listas[2], a.grupo2);
        }
        // The fields are looked up once per iteration rather than once per row, and only after
        // cpBenchItems has rebuilt the data set that owns them.
        cardo::Field &posicion = items.field(QStringLiteral("CR_POSICIO"));
        cardo::Field &titulo = items.field(QStringLiteral("CR_TITULO"));
        cardo::Field &oper = items.field(QStringLiteral("CR_OPER"));
        cardo::Field &formula = items.field(QStringLiteral("CR_FORMULA"));
        auto it = cuentas.begin();
        int lugar = 0;
        // The row count is the map's size and the callback advances the iterator once per row, so
        // it stays within the map. Rows come out in ascending account order, with positions from
        // 0.
        items.appendRecords(qsizetype(cuentas.size()), [&](qsizetype, bool) {
            posicion.setAsInteger(lugar++);
            titulo.setAsString(it->first);
            oper.setAsInteger(it->second.tipo == QLatin1String("C") ? 0 : 1);
            formula.setAsString(cardo::DmConfigPoliza::formulaSuma(it->second.listas, 2));
            ++it;
        });
        benchmark::DoNotOptimize(items.recordCount());
    }
}

BENCHMARK(cpBenchGenera)->Unit(benchmark::kMillisecond);
BENCHMARK(cpBenchAgrega)->Unit(benchmark::kMillisecond);
BENCHMARK(cpBenchReferencia)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    cardo::benchInicializaIntercalado(argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    cardo::BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Results are found by the registered function names, so renaming a benchmark means changing
    // its text here too.
    const double genera = cardo::benchTiempo(reporter, "cpBenchGenera");
    const double agrega = cardo::benchTiempo(reporter, "cpBenchAgrega");
    const double referencia = cardo::benchTiempo(reporter, "cpBenchReferencia");
    // The reference starts from entries already in memory, so generating is added to the first
    // ratio and left out of the second.
    cardo::benchRazon("generate+add / map grouping with bulk append", genera + agrega, referencia, "<= 2");
    cardo::benchRazon("add / map grouping with bulk append", agrega, referencia, "<= 2");
    std::printf("generate: %.3f s (goal < 1 s), add: %.3f s (goal < 5 s)\n", genera, agrega);
    benchmark::Shutdown();
    return 0;
}
