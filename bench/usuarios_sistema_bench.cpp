// Posting one user among 10 000 in the system data module, client side: an edit of a user's name
// and domain name goes through every check before its post (the stored domain name, the new one
// held by another user, the employee link: each a keyed look-up over the lookup of every user, the
// new domain name found nowhere, so over all its rows); the business e-mail is not checked with the
// server, as neither the address nor the employee changed. Server time is
// excluded: the users and their lookup are filled from one packet shaped like a company's users
// (each linked to an employee, with a domain name and a short name).
//
// The reference does the same work the plainest way on the data set engine: the same three keyed
// look-ups on a copy of the lookup and the plain edit and post of the same row of a data set of the
// same packet without events.

#include "bench/bench_ratio_reporter.h"
#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "sistema/dm_sistema.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

using namespace cardo;

QByteArray usbUsuarios(int usuarios)
{
    ClientDataSet ds;
    ds.addFieldDef({QStringLiteral("US_CODIGO"), FieldType::Integer, 0, true});
    ds.addFieldDef({QStringLiteral("US_CORTO"), FieldType::String, 15, true});
    ds.addFieldDef({QStringLiteral("US_NOMBRE"), FieldType::String, 50, true});
    ds.addFieldDef({QStringLiteral("US_PASSWRD"), FieldType::String, 255});
    ds.addFieldDef({QStringLiteral("GR_CODIGO"), FieldType::Integer, 0, true});
    for (const char *campo : {"US_ACTIVO", "US_ES_EMP", "US_USA_QTZ", "US_A_CARDO"}) {
        ds.addFieldDef({QLatin1String(campo), FieldType::String, 1});
    }
    ds.addFieldDef({QStringLiteral("US_EMAIL"), FieldType::String, 255});
    ds.addFieldDef({QStringLiteral("US_DOMAIN"), FieldType::String, 100});
    ds.addFieldDef({QStringLiteral("CM_CODIGO"), FieldType::String, 10});
    ds.addFieldDef({QStringLiteral("CB_CODIGO"), FieldType::Integer});
    ds.addFieldDef({QStringLiteral("US_JEFE"), FieldType::Integer});
    ds.createDataSet();
    for (int n = 1; n <= usuarios; ++n) {
        ds.append();
        ds.field(QStringLiteral("US_CODIGO")).setAsInteger(n);
        ds.field(QStringLiteral("US_CORTO")).setAsString(QStringLiteral("USUARIO%1").arg(n));
        ds.field(QStringLiteral("US_NOMBRE")).setAsString(QStringLiteral("Usuario número %1").arg(n));
        ds.field(QStringLiteral("GR_CODIGO")).setAsInteger(2 + n % 5);
        ds.field(QStringLiteral("US_ACTIVO")).setAsString(QStringLiteral("S"));
        ds.field(QStringLiteral("US_ES_EMP")).setAsString(QStringLiteral("S"));
        ds.field(QStringLiteral("US_USA_QTZ")).setAsString(QStringLiteral("S"));
        ds.field(QStringLiteral("US_A_CARDO")).setAsString(QStringLiteral("S"));
        ds.field(QStringLiteral("US_EMAIL")).setAsString(QStringLiteral("usuario%1@empresa.com.mx").arg(n));
        ds.field(QStringLiteral("US_DOMAIN")).setAsString(QStringLiteral("EMPRESA\\USUARIO%1").arg(n));
        ds.field(QStringLiteral("CM_CODIGO"))
            .setAsString(n % 3 == 0 ? QStringLiteral("NORTE") : QStringLiteral("DEMO"));
        ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(n);
        ds.field(QStringLiteral("US_JEFE")).setAsInteger(1);
        ds.post();
    }
    ds.mergeChangeLog();
    return ds.data();
}

constexpr int kUsbUsuarios = 10'000;

// The user edited by an iteration: they go round the whole list.
int usbSiguiente(int &n)
{
    n = n % kUsbUsuarios + 1;
    return n;
}

void usbModulo(benchmark::State &state)
{
    const QByteArray usuarios = usbUsuarios(kUsbUsuarios);
    ContextoAdministracion c;
    c.usuario = [] { return 1; };
    c.empresa = [] { return OleVariant(); };
    DmSistema dm(std::move(c), ContextoSistema{});
    dm.cdsUsuarios().setData(usuarios);
    dm.cdsUsuariosLookup().setData(usuarios);
    int n = 0;
    for (auto _ : state) {
        VelaLookupDataSet &ds = dm.cdsUsuarios();
        ds.locate(QStringLiteral("US_CODIGO"), OleVariant(usbSiguiente(n)));
        ds.edit();
        ds.field(QStringLiteral("US_NOMBRE")).setAsString(QStringLiteral("Usuario editado"));
        ds.field(QStringLiteral("US_DOMAIN")).setAsString(QStringLiteral("EMPRESA\\NUEVO%1").arg(n));
        ds.post();
    }
    benchmark::DoNotOptimize(dm.cdsUsuarios().changeCount());
}
BENCHMARK(usbModulo)->Unit(benchmark::kMicrosecond)->UseRealTime();

void usbMotor(benchmark::State &state)
{
    const QByteArray usuarios = usbUsuarios(kUsbUsuarios);
    ClientDataSet ds;
    ds.setData(usuarios);
    ClientDataSet lookup;
    lookup.setData(usuarios);
    int n = 0;
    int otros = 0;
    for (auto _ : state) {
        const int usuario = usbSiguiente(n);
        ds.locate(QStringLiteral("US_CODIGO"), OleVariant(usuario));
        const QString dominio = QStringLiteral("EMPRESA\\NUEVO%1").arg(usuario);
        const QString empresa = ds.field(QStringLiteral("CM_CODIGO")).asString();
        otros += lookup.locate(QStringLiteral("US_CODIGO"), OleVariant(usuario)) ? 1 : 0;
        otros += lookup.locate(QStringLiteral("US_DOMAIN"), OleVariant(dominio)) ? 1 : 0;
        otros +=
            lookup.locate(QStringLiteral("CM_CODIGO;CB_CODIGO"), {OleVariant(empresa), OleVariant(usuario)})
                ? 1
                : 0;
        ds.edit();
        ds.field(QStringLiteral("US_NOMBRE")).setAsString(QStringLiteral("Usuario editado"));
        ds.field(QStringLiteral("US_DOMAIN")).setAsString(dominio);
        ds.post();
    }
    benchmark::DoNotOptimize(otros);
}
BENCHMARK(usbMotor)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double modulo = benchTiempo(reporter, "usbModulo/real_time");
    benchRazon("a user posted among 10 000 with its checks/the same three keyed look-ups and a plain post",
               modulo, benchTiempo(reporter, "usbMotor/real_time"), "<= 1.5");
    if (modulo > 0) {
        std::printf("time of a user's post among 10 000: %.3f ms (budget < 20 ms on 2 cores)\n",
                    modulo * 1000.0);
    }
    benchmark::Shutdown();
    return 0;
}
