// The save of a payroll's amounts with repeated rows, printed as a ratio measured in the same run:
// a 5 000-row amounts delta (500 employees with ten concepts each) of which 500 rows meet an amount
// already stored, answered "Sumar" one by one and sent again with their own answer, against the
// same delta saved without conflicts (goal: under 1.5). The server stands in as a function that
// reads every row of each delta it receives, refuses the repeated ones the first time with their
// stored amounts, and takes the rest. Budget on 2 cores: besides the user's answers, the save of
// the 5 000 rows with their 500 repeated ones ends in under 50 ms. The two sides run in pairs, one
// save of each in turn (which goes first alternating), each timed alone, and the median of the
// pairs' ratios is the figure: a busy moment of a shared machine, which can last a second and slow every
// save in it by half, falls on both saves of a pair alike, where whole repetitions of each side
// one after the other would each meet a different one. The heap is set up as the client program
// sets it at start (large buffers kept for reuse, its top on huge pages), for both sides.
#include "appserver/core/data_packet_writer.h"
#include "bench/bench_ratio_reporter.h"
#include "foundation/client_data_set.h"
#include "foundation/currency.h"
#include "foundation/data_packet.h"
#include "foundation/field.h"
#include "foundation/vela_client_data_set.h"
#include "nomina/dm_nomina.h"
#include "server_api/codec/large_buffers.h"

#include <QString>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>

namespace {

constexpr int kMcbEmpleados = 500;
constexpr int kMcbConceptos = 10;

std::unique_ptr<cardo::VelaClientDataSet> mcbMontos()
{
    auto ds = std::make_unique<cardo::VelaClientDataSet>();
    ds->addFieldDef({QStringLiteral("PE_YEAR"), cardo::FieldType::SmallInt, 0});
    ds->addFieldDef({QStringLiteral("PE_TIPO"), cardo::FieldType::SmallInt, 0});
    ds->addFieldDef({QStringLiteral("PE_NUMERO"), cardo::FieldType::SmallInt, 0});
    ds->addFieldDef({QStringLiteral("CB_CODIGO"), cardo::FieldType::Integer, 0});
    ds->addFieldDef({QStringLiteral("CO_NUMERO"), cardo::FieldType::Integer, 0});
    ds->addFieldDef({QStringLiteral("MO_REFEREN"), cardo::FieldType::String, 8});
    ds->addFieldDef({QStringLiteral("MO_ACTIVO"), cardo::FieldType::String, 1});
    ds->addFieldDef({QStringLiteral("MO_PERCEPC"), cardo::FieldType::Currency, 0});
    ds->addFieldDef({QStringLiteral("MO_DEDUCCI"), cardo::FieldType::Currency, 0});
    ds->addFieldDef({QStringLiteral("US_CODIGO"), cardo::FieldType::Integer, 0});
    ds->addFieldDef({QStringLiteral("OPERACION"), cardo::FieldType::SmallInt, 0});
    ds->createDataSet();
    ds->mergeChangeLog();
    static const int kConceptos[kMcbConceptos] = {1, 2, 3, 5, 10, 11, 51, 52, 62, 70};
    for (int e = 0; e < kMcbEmpleados; ++e) {
        for (int c = 0; c < kMcbConceptos; ++c) {
            ds->append();
            ds->field(QStringLiteral("PE_YEAR")).setAsInteger(2027);
            ds->field(QStringLiteral("PE_TIPO")).setAsInteger(1);
            ds->field(QStringLiteral("PE_NUMERO")).setAsInteger(3);
            ds->field(QStringLiteral("CB_CODIGO")).setAsInteger(1000 + e);
            ds->field(QStringLiteral("CO_NUMERO")).setAsInteger(kConceptos[c]);
            ds->field(QStringLiteral("MO_REFEREN"))
                .setAsString(c == 9 ? QStringLiteral("P-%1").arg(e) : QString());
            ds->field(QStringLiteral("MO_ACTIVO")).setAsString(QStringLiteral("S"));
            const cardo::Currency monto = cardo::Currency::fromRaw(1500000 + qint64(e) * 1234 + c * 100);
            ds->field(c >= 6 ? QStringLiteral("MO_DEDUCCI") : QStringLiteral("MO_PERCEPC"))
                .setAsCurrency(monto);
            ds->field(QStringLiteral("US_CODIGO")).setAsInteger(1);
            ds->post();
        }
    }
    return ds;
}

int mcbCampo(const cardo::PacketContent &p, const char *nombre)
{
    for (std::size_t i = 0; i < p.fields.size(); ++i) {
        if (p.fields[i].name == QLatin1String(nombre)) {
            return int(i);
        }
    }
    return -1;
}

// The stand-in save: every row is read; a row of the first concept of an employee meets a stored
// amount and is refused, with that amount in ErrorData, unless it carries an operation.
cardo::OleVariant mcbGraba(bool conflictos, const cardo::OleVariant &delta, int &errorCount,
                           cardo::OleVariant &errorData)
{
    const cardo::PacketContent p = cardo::DataPacket::decode(delta.toByteArray());
    const int concepto = mcbCampo(p, "CO_NUMERO");
    const int empleado = mcbCampo(p, "CB_CODIGO");
    const int operacion = mcbCampo(p, "OPERACION");
    std::vector<cardo::ReconcileEntry> refused;
    // ErrorData is written as the stand-in server writes it.
    cardo::DataPacketWriter errores({{QStringLiteral("CB_CODIGO"), cardo::FieldType::Integer, 0},
                                     {QStringLiteral("CO_NUMERO"), cardo::FieldType::Integer, 0},
                                     {QStringLiteral("MO_REFEREN"), cardo::FieldType::String, 8},
                                     {QStringLiteral("MO_MONTO"), cardo::FieldType::Currency, 0}});
    qint64 leidos = 0;
    for (cardo::ColumnStore::Slot slot = 0; slot < p.rows.slotCount(); ++slot) {
        if (p.status[slot] != cardo::DeltaStatus::Inserted) {
            continue;
        }
        const int numero = p.rows.int32At(concepto, slot);
        leidos += numero;
        if (conflictos && numero == 1 && p.rows.isNull(operacion, slot)) {
            refused.push_back(
                {cardo::DeltaStatus::Inserted, p.recordIds[slot],
                 QStringLiteral("Violation of PRIMARY KEY constraint 'PK_MOVIMIEN'. Cannot insert "
                                "duplicate key in object 'dbo.MOVIMIEN'."),
                 QString()});
            const cardo::PacketCell fila[] = {
                cardo::PacketCell::ofInteger(p.rows.int32At(empleado, slot)),
                cardo::PacketCell::ofInteger(numero), cardo::PacketCell::ofBytes({}),
                cardo::PacketCell::ofCurrency(cardo::Currency::fromRaw(1000000))};
            errores.addRow(fila, 4);
        }
    }
    benchmark::DoNotOptimize(leidos);
    errorData = cardo::OleVariant::fromByteArray(errores.packet());
    errorCount = int(refused.size());
    return cardo::OleVariant::fromByteArray(cardo::DataPacket::encodeReconcile(p.fields, refused));
}

// One save of a new copy of the amounts, timed alone (the copy made and dropped outside the time);
// false when it did not resolve every repeated row.
bool mcbGuardaUna(cardo::DmNomina &dm, bool conflictos, double &segundos)
{
    auto ds = mcbMontos();
    int preguntas = 0;
    const auto inicio = std::chrono::steady_clock::now();
    const bool limpio = dm.grabaConConflicto(
        *ds, cardo::VelaParams(),
        [conflictos](const cardo::VelaParams &, const cardo::OleVariant &delta, int &errorCount,
                     cardo::OleVariant &errorData) {
            return mcbGraba(conflictos, delta, errorCount, errorData);
        },
        [&preguntas, &dm](cardo::ClientDataSet &row) {
            ++preguntas;
            // The stored amount, looked up as the payroll's own answer looks it up.
            benchmark::DoNotOptimize(dm.valorAnterior(row, QStringLiteral("CB_CODIGO;CO_NUMERO;MO_REFEREN")));
            return cardo::OperacionConflicto::ocSumar;
        },
        QStringLiteral("CB_CODIGO;CO_NUMERO;MO_REFEREN"));
    segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    return limpio && preguntas == (conflictos ? kMcbEmpleados : 0);
}

// The saves of every pair.
cardo::BenchPar gMcbPar;

void mcbPares(benchmark::State &state)
{
    cardo::DmNomina dm{cardo::ContextoNomina()};
    const auto guarda = [&dm](bool conflictos) {
        return [&dm, conflictos](double &segundos) { return mcbGuardaUna(dm, conflictos, segundos); };
    };
    cardo::benchPares(state, guarda(true), guarda(false), gMcbPar,
                      "the save did not resolve every repeated row",
                      "the save did not resolve every repeated row");
    state.SetItemsProcessed(state.iterations() * 2 * kMcbEmpleados * kMcbConceptos);
}
BENCHMARK(mcbPares)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The heap as the client program sets it at start.
    cardo::keepLargeBuffersForReuse();
    cardo::growHeapOnHugePages();
    cardo::benchInicializaIntercalado(argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    cardo::BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    cardo::benchRazonPares("save of 5000 amounts with 500 repeated", "50 ms", "without", gMcbPar,
                           "5000 amounts with 500 repeated/without", "< 1.5");
    benchmark::Shutdown();
    return 0;
}
