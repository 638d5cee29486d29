// The payroll concepts' dialogs and their import, in the signed-in session of the demo company
// against the stand-in server, whose every call the bench counts (the client posts through a
// listener of its own in front of the server's dispatcher). The company holds 1 500 concepts
// with accented names sharing prefixes, short SAT codes and formulas. Each figure against its
// reference in the same run:
// - typing in a memo of the concept dialog (the calculation formula) and of the conditions dialog
//   (the filter formula): the server calls per keystroke (goal: 0; what a record needs is read when
//   the record is shown, after a save and after an authorization);
// - one keystroke in the concept's formula until it is painted, with the 1 500 concepts loaded,
//   against the same keystroke in the catalogue kit's plain edit dialog over a data set of the same
//   1 500 rows (goal: at most 1.5);
// - importing 999 concepts from a file ("Todos", one authoriser login, each concept's version
//   approved), against 999 generic writes of the same rows through the same client and server
//   (goal: at most 3), with the resident memory after each import (goal: flat).
// Ratios are of the medians of the repetitions.
#include "appserver/core/http_server.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "bench/bench_cliente.h"
#include "bench/bench_memoria.h"
#include "bench/bench_ratio_reporter.h"
#include "bench/bench_sesion_demo.h"
#include "catalogos/dm_catalogos.h"
#include "catalogos/importa_conceptos.h"
#include "catalogos/widgets/autorizacion_conceptos_versiones.h"
#include "catalogos/widgets/edita_conceptos.h"
#include "catalogos/widgets/edita_condiciones.h"
#include "catalogos/widgets/importa_conceptos_dialogo.h"
#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/dialog_script.h"
#include "foundation/xml_data_packet.h"
#include "server_api/catalogos/api_cliente_catalogos.h"
#include "server_api/catalogos/catalogos_numeros.h"
#include "session/dm_cliente.h"
#include "shell/cardo_shell.h"
#include "shell/data_modules.h"
#include "shell/shell_application.h"
#include "ui/core/modal_script.h"
#include "ui/data/data_source.h"
#include "ui/tablas/edita_tabla.h"
#include "ui/tablas/memo_tabla.h"

#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

const QString kConBenchClave = QStringLiteral("Clave-Conceptos-1");
constexpr int kConBenchConceptos = 1500;
constexpr int kConBenchImportados = 999;
// The concept the dialogs open on.
constexpr int kConBenchConcepto = 10;

struct ConBenchConcepto
{
    int numero;
    QString descripcion;
    int tipo;
    QString formula;
    int claseSat;
    QString tipoSat;
};

// A company's concepts: perceptions and deductions whose names share their first words, a plant
// or office after them, short SAT codes and the formulas of each kind.
const std::vector<ConBenchConcepto> &conBenchConceptos()
{
    static const std::vector<ConBenchConcepto> conceptos = [] {
        const struct
        {
            const char *nombre;
            int tipo;
            const char *sat;
            const char *formula;
        } clases[] = {
            {"Premio de puntualidad", 1, "049", "SALARIO * DIAS_PAGADOS * 0.10"},
            {"Premio de asistencia", 1, "049", "SI( FALTAS = 0, SALARIO * DIAS_PAGADOS * 0.10, 0 )"},
            {"Prima vacacional", 1, "021", "SALARIO * DIAS_VACACIONES * 0.25"},
            {"Prima dominical", 1, "020", "SALARIO * DOMINGOS_TRABAJADOS * 0.25"},
            {"Prima de antigüedad", 1, "022", "MINIMO( SALARIO, 2 * SMGDF ) * 12 * ANTIGUEDAD"},
            {"Compensación garantizada", 1, "038", "C(1) * 0.05"},
            {"Bono de productividad", 1, "038", ""},
            {"Horas extras dobles", 1, "019", "SALARIO / 8 * 2 * HORAS_DOBLES"},
            {"Día festivo trabajado", 1, "001", "SALARIO * 2 * FESTIVOS_TRABAJADOS"},
            {"Aportación fondo ahorro", 2, "004", "SALARIO * DIAS_PAGADOS * 0.13"},
            {"Descuento de comedor", 2, "004", "DIAS_TRABAJADOS * 18.50"},
            {"Préstamo personal", 2, "004", "ABONO_PRESTAMO( 'PER' )"},
            {"Crédito Fonacot", 2, "011", "ABONO_FONACOT()"},
        };
        const char *const lugares[] = {"Qro.", "León", "Mérida", "Cancún", "Tijuana", "Saltillo"};
        std::vector<ConBenchConcepto> lista;
        for (int n = 1; n <= kConBenchConceptos; ++n) {
            const auto &c = clases[std::size_t(n) % std::size(clases)];
            const QString nombre =
                QStringLiteral("%1 %2 %3")
                    .arg(QString::fromUtf8(c.nombre),
                         QString::fromUtf8(lugares[std::size_t(n / 13) % std::size(lugares)]))
                    .arg(n);
            lista.push_back({n, nombre.left(30), c.tipo, QString::fromUtf8(c.formula), c.tipo,
                             c.tipo == 1 ? QString::fromLatin1(c.sat) : QStringLiteral("D") + c.sat});
        }
        return lista;
    }();
    return conceptos;
}

struct ConBench
{
    cardo::BenchCliente cliente;
    // The listener that the client posts to: it counts, then hands the request to the server.
    std::unique_ptr<cardo::HttpServer> contador;
    std::atomic<int> llamadas{0};
    std::unique_ptr<cardo::DataModules> dm;
    std::unique_ptr<cardo::CardoShell> shell;
    QTemporaryDir carpeta;
    QString archivo; // the 999 concepts' file
    // The figures of the typing.
    struct Tecleo
    {
        int alAbrir = -1;
        int primera = -1; // the keystroke that enters edit
        int siguientes = -1;
        int teclas = 0;
    };
    Tecleo concepto;
    Tecleo condicion;
    // Paints of the memo per keystroke, for the check that each keystroke is painted.
    double pintadasConcepto = 0;
    double pintadasCatalogo = 0;
    std::vector<long> rssImporta;
    long picoImporta = 0;
    // The server calls of the last import and of the last generic writes.
    int llamadasImporta = 0;
    int llamadasGenericas = 0;
};

ConBench &conBench()
{
    static ConBench bench;
    return bench;
}

cardo::DmCatalogos &conBenchCatalogos()
{
    return conBench().dm->catalogos();
}

QSqlDatabase conBenchDemo()
{
    return conBench().cliente.server->storage().empresa(QStringLiteral("DEMO"));
}

// The company's concepts are the bench's 1 500, with their versions gone.
void conBenchLlenaConceptos()
{
    const QSqlDatabase demo = conBenchDemo();
    cardo::SqlTransaction t(demo);
    cardo::sqlExec(demo, QStringLiteral("DELETE FROM KAR_CONCEP"));
    cardo::sqlExec(demo, QStringLiteral("DELETE FROM CONCEPTO"));
    for (const ConBenchConcepto &c : conBenchConceptos()) {
        cardo::sqlExec(demo,
                       QStringLiteral("INSERT INTO CONCEPTO (CO_NUMERO, CO_DESCRIP, CO_ACTIVO, CO_TIPO, "
                                      "CO_FORMULA, CO_SAT_CLP, CO_SAT_TPP, CO_TIMBRA) VALUES (?, ?, 'S', ?, "
                                      "?, ?, ?, 'S')"),
                       {c.numero, c.descripcion, c.tipo, c.formula, c.claseSat, c.tipoSat});
    }
    t.commit();
}

// The user concepts (and their versions) leave the server, as in a company that receives them.
void conBenchQuitaUsuario()
{
    const QSqlDatabase demo = conBenchDemo();
    cardo::sqlExec(demo, QStringLiteral("DELETE FROM KAR_CONCEP WHERE CO_NUMERO < 1000"));
    cardo::sqlExec(demo, QStringLiteral("DELETE FROM CONCEPTO WHERE CO_NUMERO < 1000"));
}

int conBenchCuentaUsuario()
{
    return cardo::sqlScalar(conBenchDemo(),
                            QStringLiteral("SELECT COUNT(*) FROM CONCEPTO WHERE CO_NUMERO < 1000"))
        .toInt();
}

// The file of the import: the user concepts 1..999 in the fields a concept export writes.
bool conBenchEscribeArchivo()
{
    ConBench &b = conBench();
    cardo::XmlDataPacket p;
    const struct
    {
        const char *nombre;
        const char *tipo;
        int ancho;
    } campos[] = {{"CO_NUMERO", "i4", 0},      {"CO_DESCRIP", "string", 30},  {"CO_TIPO", "i2", 0},
                  {"CO_ACTIVO", "string", 1},  {"CO_FORMULA", "string", 255}, {"CO_SAT_CLP", "i2", 0},
                  {"CO_SAT_TPP", "string", 6}, {"CO_TIMBRA", "string", 1},    {"CO_IMPRIME", "string", 1}};
    for (const auto &c : campos) {
        p.fields.push_back({QString::fromLatin1(c.nombre), QString::fromLatin1(c.tipo), c.ancho});
    }
    for (const ConBenchConcepto &c : conBenchConceptos()) {
        if (c.numero > kConBenchImportados) {
            break;
        }
        p.rows.push_back({QString::number(c.numero), c.descripcion, QString::number(c.tipo),
                          QStringLiteral("S"), c.formula, QString::number(c.claseSat), c.tipoSat,
                          QStringLiteral("S"), QStringLiteral("S")});
    }
    b.archivo = b.carpeta.filePath(QStringLiteral("conceptos.xml"));
    QFile f(b.archivo);
    return f.open(QIODevice::WriteOnly) && f.write(cardo::escribeXmlDataPacket(p)) > 0;
}

bool conBenchInicia()
{
    ConBench &b = conBench();
    if (!cardo::benchClienteInicia(b.cliente, kConBenchClave)) {
        return false;
    }
    b.contador =
        cardo::benchEscuchaDelante(b.cliente, [&b](const QByteArray &, const QByteArray &, const QByteArray &,
                                                   const cardo::RoutedReply &) { ++b.llamadas; });
    if (b.contador == nullptr) {
        return false;
    }
    conBenchLlenaConceptos();
    if (!cardo::benchAbreSesionDemo(b.cliente, b.dm, b.shell)) {
        return false;
    }
    conBenchCatalogos().cdsConceptos().conectar();
    return conBenchEscribeArchivo();
}

// The keystroke number n of the typing: a key of a formula, and every other one erases what the
// one before typed, so that the text keeps its length. The events it leaves are processed (the
// paint among them).
void conBenchUnaTecla(QWidget &memo, int n)
{
    static const char kFormula[] = "+SALARIO*0.25-DIAS";
    if (n % 2 == 1) {
        QTest::keyClick(&memo, Qt::Key_Backspace);
    } else {
        QTest::keyClick(&memo, kFormula[std::size_t(n / 2) % (sizeof(kFormula) - 1)]);
    }
    QCoreApplication::processEvents();
}

void conBenchTeclea(benchmark::State &state, QWidget &memo, int &teclas)
{
    for (auto _ : state) {
        conBenchUnaTecla(memo, teclas);
        ++teclas;
    }
}

// Counts the paints of a widget.
class ConBenchPintadas final : public QObject
{
public:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::Paint) {
            ++veces;
        }
        return QObject::eventFilter(objeto, evento);
    }
    int veces = 0;
};

// Leaves an edit dialog: its edits are cancelled and the close warning answered.
void conBenchCierra(cardo::BaseEdicion &d)
{
    cardo::ClientDataSet *ds = d.dataSource()->dataSet();
    if (ds != nullptr && ds->isEditing()) {
        ds->cancel();
    }
    for (int i = 0; i < 2 && d.isVisible(); ++i) {
        cardo::DialogScript cierre;
        cierre.answer({cardo::mrNo, cardo::mrNo});
        d.cancelar()->click();
    }
}

// Opens the concept dialog on the bench's concept with its calculation tab shown and runs the
// scenario on the formula memo.
void conBenchEnConcepto(benchmark::State &state,
                        const std::function<void(cardo::EditCatConceptos &, cardo::MemoTabla &)> &escenario)
{
    cardo::VelaLookupDataSet &lista = conBenchCatalogos().cdsConceptos();
    if (!lista.locate(QStringLiteral("CO_NUMERO"), cardo::OleVariant(kConBenchConcepto))) {
        state.SkipWithError("the concept is not in the list");
        return;
    }
    cardo::ModalScript formas;
    formas.answer([&](QDialog &forma) {
        auto *d = qobject_cast<cardo::EditCatConceptos *>(&forma);
        auto *memo = d == nullptr
                         ? nullptr
                         : qobject_cast<cardo::MemoTabla *>(d->control(QStringLiteral("CO_FORMULA")));
        if (memo == nullptr) {
            state.SkipWithError("the concept dialog did not open");
            return;
        }
        d->paginas()->setCurrentIndex(1);
        memo->setFocus();
        memo->moveCursor(QTextCursor::End);
        QCoreApplication::processEvents();
        escenario(*d, *memo);
        conBenchCierra(*d);
    });
    lista.modificar();
}

// Types one key per iteration into the memo and records the server calls: those made while the
// dialog opened (since antes), on the first keystroke and on all the others.
void conBenchCuentaTeclas(benchmark::State &state, QWidget &memo, int antes, ConBench::Tecleo &t)
{
    ConBench &b = conBench();
    t.alAbrir = b.llamadas - antes;
    int teclas = 0;
    const int inicio = b.llamadas;
    int tras = inicio;
    for (auto _ : state) {
        conBenchUnaTecla(memo, teclas);
        if (teclas == 0) {
            tras = b.llamadas;
        }
        ++teclas;
    }
    t.primera = tras - inicio;
    t.siguientes = b.llamadas - tras;
    t.teclas = teclas;
    state.counters["calls_per_key"] = double(b.llamadas - inicio) / std::max(teclas, 1);
}

void conBenchLlamadasConcepto(benchmark::State &state)
{
    ConBench &b = conBench();
    const int antes = b.llamadas;
    conBenchEnConcepto(state, [&](cardo::EditCatConceptos &, cardo::MemoTabla &memo) {
        conBenchCuentaTeclas(state, memo, antes, b.concepto);
    });
}
BENCHMARK(conBenchLlamadasConcepto)->Iterations(200)->Unit(benchmark::kMillisecond);

void conBenchLlamadasCondicion(benchmark::State &state)
{
    ConBench &b = conBench();
    cardo::VelaLookupDataSet &condiciones = conBenchCatalogos().cdsCondiciones();
    condiciones.conectar();
    if (condiciones.isEmpty()) {
        state.SkipWithError("the demo has no conditions");
        return;
    }
    condiciones.first();
    const int antes = b.llamadas;
    cardo::ModalScript formas;
    formas.answer([&](QDialog &forma) {
        auto *d = qobject_cast<cardo::EditCatCondiciones *>(&forma);
        auto *memo = d == nullptr ? nullptr
                                  : qobject_cast<cardo::MemoTabla *>(d->control(QStringLiteral("QU_FILTRO")));
        if (memo == nullptr) {
            state.SkipWithError("the conditions dialog did not open");
            return;
        }
        memo->setFocus();
        memo->moveCursor(QTextCursor::End);
        QCoreApplication::processEvents();
        conBenchCuentaTeclas(state, *memo, antes, b.condicion);
        conBenchCierra(*d);
    });
    condiciones.modificar();
}
BENCHMARK(conBenchLlamadasCondicion)->Iterations(200)->Unit(benchmark::kMillisecond);

void conBenchPintaConcepto(benchmark::State &state)
{
    ConBench &b = conBench();
    conBenchEnConcepto(state, [&](cardo::EditCatConceptos &, cardo::MemoTabla &memo) {
        // The first keystroke enters edit: the typing is measured after it.
        QTest::keyClick(&memo, ' ');
        QCoreApplication::processEvents();
        ConBenchPintadas pintadas;
        memo.viewport()->installEventFilter(&pintadas);
        int teclas = 0;
        conBenchTeclea(state, memo, teclas);
        memo.viewport()->removeEventFilter(&pintadas);
        b.pintadasConcepto = double(pintadas.veces) / std::max(teclas, 1);
        if (pintadas.veces < teclas) {
            state.SkipWithError("a keystroke was not painted");
        }
    });
}
BENCHMARK(conBenchPintaConcepto)->Unit(benchmark::kMicrosecond);

// The catalogue kit's dialog over a data set of the same concepts: number, description and the
// formula's memo.
void conBenchPintaCatalogo(benchmark::State &state)
{
    ConBench &b = conBench();
    cardo::ClientDataSet origen;
    origen.addFieldDef({QStringLiteral("CO_NUMERO"), cardo::FieldType::Integer, 0});
    origen.addFieldDef({QStringLiteral("CO_DESCRIP"), cardo::FieldType::String, 30});
    origen.addFieldDef({QStringLiteral("CO_FORMULA"), cardo::FieldType::Memo, 0});
    origen.createDataSet();
    origen.setLogChanges(false);
    for (const ConBenchConcepto &c : conBenchConceptos()) {
        origen.append();
        origen.fieldAt(0).setAsInteger(c.numero);
        origen.fieldAt(1).setAsString(c.descripcion);
        origen.fieldAt(2).setAsString(c.formula);
        origen.post();
    }
    cardo::VelaLookupDataSet plano;
    plano.setLookupName(QStringLiteral("Conceptos"));
    plano.setLookupKeyField(QStringLiteral("CO_NUMERO"));
    plano.setLookupDescriptionField(QStringLiteral("CO_DESCRIP"));
    plano.setData(origen.data());
    plano.locate(QStringLiteral("CO_NUMERO"), cardo::OleVariant(kConBenchConcepto));
    cardo::ConfigEdicionTabla config{
        .tabla = 0,
        .dataSet = "cdsConceptosPlano",
        .caption = "Conceptos",
        .derecho = cardo::EditCatConceptos::kDerecho,
        .campos = {{.campo = "CO_NUMERO", .etiqueta = "Número:", .tipo = cardo::TipoControlTabla::Numero},
                   {.campo = "CO_DESCRIP", .etiqueta = "Descripción:"},
                   {.campo = "CO_FORMULA", .etiqueta = "Fórmula:", .tipo = cardo::TipoControlTabla::Memo}},
        .alto = 560,
        .ancho = 640,
        .fuente = [&plano](const QString &) -> cardo::VelaClientDataSet * { return &plano; }};
    QPointer<cardo::EditaTabla> dialogo = new cardo::EditaTabla(std::move(config));
    cardo::ModalScript formas;
    formas.answer([&](QDialog &) {
        auto *memo = qobject_cast<cardo::MemoTabla *>(dialogo->control(QStringLiteral("CO_FORMULA")));
        if (memo == nullptr) {
            state.SkipWithError("the catalogue dialog has no memo");
            return;
        }
        memo->setFocus();
        memo->moveCursor(QTextCursor::End);
        QCoreApplication::processEvents();
        QTest::keyClick(memo, ' ');
        QCoreApplication::processEvents();
        ConBenchPintadas pintadas;
        memo->viewport()->installEventFilter(&pintadas);
        int teclas = 0;
        conBenchTeclea(state, *memo, teclas);
        memo->viewport()->removeEventFilter(&pintadas);
        b.pintadasCatalogo = double(pintadas.veces) / std::max(teclas, 1);
        if (pintadas.veces < teclas) {
            state.SkipWithError("a keystroke was not painted");
        }
        conBenchCierra(*dialogo);
    });
    cardo::ejecutaModal(*dialogo);
    delete dialogo.data();
}
BENCHMARK(conBenchPintaCatalogo)->Unit(benchmark::kMicrosecond);

// "Todos" of the import dialog over the file read again: the reserved-identity notice, the
// authoriser's login as ADMIN, the result.
void conBenchImporta(benchmark::State &state)
{
    ConBench &b = conBench();
    cardo::VelaLookupDataSet &detalle = conBenchCatalogos().cdsConceptoDetalle();
    detalle.conectar();
    QStringList campos;
    for (int i = 0; i < detalle.fieldCount(); ++i) {
        campos.append(detalle.fieldAt(i).fieldName());
    }
    for (auto _ : state) {
        state.PauseTiming();
        conBenchQuitaUsuario();
        const long antes = cardo::benchEstadoKb("VmRSS");
        cardo::benchReiniciaPico();
        const int llamadas = b.llamadas;
        state.ResumeTiming();
        {
            cardo::ImportarConceptos dialogo(conBenchCatalogos(),
                                             cardo::leeArchivoConceptos(b.archivo, campos));
            cardo::DialogScript cajas;
            cajas.answer({cardo::mrOk, cardo::mrOk});
            cardo::ModalScript formas;
            formas.answer([](QDialog &forma) {
                auto *login = qobject_cast<cardo::AutorizacionConceptosProduccion *>(&forma);
                if (login != nullptr) {
                    login->setUserName(QStringLiteral("ADMIN"));
                    login->setUserPassword(kConBenchClave);
                    login->ok()->click();
                }
            });
            dialogo.ok()->click();
            state.PauseTiming();
            if (formas.pendingAnswers() != 0 || cajas.pendingAnswers() != 0) {
                state.SkipWithError("the import did not ask what it asks");
            }
        }
        b.llamadasImporta = b.llamadas - llamadas;
        b.picoImporta = std::max(b.picoImporta, cardo::benchEstadoKb("VmHWM") - antes);
        b.rssImporta.push_back(cardo::benchEstadoKb("VmRSS"));
        if (conBenchCuentaUsuario() != kConBenchImportados) {
            state.SkipWithError("the import did not write every concept");
        }
        state.ResumeTiming();
    }
}
BENCHMARK(conBenchImporta)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same rows written one by one through the catalogues' generic write: the user concepts as
// the server holds them when the reference starts (after an import, as the import left them).
void conBenchGrabaGenerica(benchmark::State &state)
{
    cardo::DmCatalogos &catalogos = conBenchCatalogos();
    cardo::VelaLookupDataSet &detalle = catalogos.cdsConceptoDetalle();
    detalle.conectar();
    const QByteArray estructura = detalle.data();
    const cardo::OleVariant empresa = catalogos.empresa();
    cardo::VelaClientDataSet guardados;
    guardados.setData(catalogos.servidorCatalogos().getConceptos(empresa).toByteArray());
    guardados.setFilter(QStringLiteral("CO_NUMERO < 1000"));
    guardados.setFiltered(true);
    if (guardados.recordCount() != kConBenchImportados) {
        state.SkipWithError("the server does not hold the user concepts");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        conBenchQuitaUsuario();
        const int llamadas = conBench().llamadas;
        state.ResumeTiming();
        cardo::VelaClientDataSet fila;
        fila.setData(estructura);
        fila.emptyDataSet();
        try {
            for (guardados.first(); !guardados.eof(); guardados.next()) {
                fila.append();
                for (int i = 0; i < guardados.fieldCount(); ++i) {
                    const cardo::Field &origen = guardados.fieldAt(i);
                    if (cardo::Field *f = fila.findField(origen.fieldName())) {
                        f->setValue(origen.value());
                    }
                }
                fila.post();
                int errores = 0;
                catalogos.servidorCatalogos().grabaCatalogo(empresa, cardo::kCatalogoConceptos.numero,
                                                            fila.deltaNull(), errores);
                fila.mergeChangeLog();
                if (errores != 0) {
                    state.SkipWithError("a generic write was refused");
                    break;
                }
            }
        } catch (const std::exception &e) {
            state.SkipWithError(e.what());
        }
        state.PauseTiming();
        conBench().llamadasGenericas = conBench().llamadas - llamadas;
        if (conBenchCuentaUsuario() != kConBenchImportados) {
            state.SkipWithError("the writes did not write every concept");
        }
        state.ResumeTiming();
    }
}
BENCHMARK(conBenchGrabaGenerica)->Iterations(1)->Unit(benchmark::kMillisecond);

void conBenchTecleo(const char *dialogo, const ConBench::Tecleo &t)
{
    if (t.teclas > 0) {
        std::printf("%s: %d server calls when the record is shown, %d on the first keystroke (it enters "
                    "edit), %d on the %d keystrokes after it; calls per keystroke %.3f (goal 0)\n",
                    dialogo, t.alAbrir, t.primera, t.siguientes, t.teclas - 1,
                    double(t.primera + t.siguientes) / t.teclas);
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    cardo::ShellApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    if (!conBenchInicia()) {
        std::fprintf(stderr, "the server or the demo company could not be opened\n");
        return 1;
    }
    cardo::BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    ConBench &b = conBench();
    conBenchTecleo("concept formula memo", b.concepto);
    conBenchTecleo("condition formula memo", b.condicion);
    const auto mediana = [&reporter](const char *nombre) { return cardo::benchMediana(reporter, nombre); };
    const struct
    {
        const char *nombre;
        const char *trabajo;
        const char *referencia;
        double meta;
    } razones[] = {
        {"keystroke to paint, concept dialog with 1 500 concepts / catalogue dialog", "conBenchPintaConcepto",
         "conBenchPintaCatalogo", 1.5},
        {"import of 999 concepts / 999 generic writes", "conBenchImporta/iterations:1",
         "conBenchGrabaGenerica/iterations:1", 3.0},
    };
    for (const auto &r : razones) {
        const double t = mediana(r.trabajo);
        const double ref = mediana(r.referencia);
        if (t > 0 && ref > 0) {
            std::printf("ratio %s: %.2f (median %.3f ms / %.3f ms; goal <= %.1f)\n", r.nombre, t / ref,
                        t * 1e3, ref * 1e3, r.meta);
        }
    }
    if (b.pintadasConcepto > 0 || b.pintadasCatalogo > 0) {
        std::printf("paints of the memo per keystroke: concept %.2f, catalogue %.2f\n", b.pintadasConcepto,
                    b.pintadasCatalogo);
    }
    if (b.llamadasImporta > 0 && b.llamadasGenericas > 0) {
        std::printf("server calls: import %d (%.2f per concept), generic writes %d\n", b.llamadasImporta,
                    double(b.llamadasImporta) / kConBenchImportados, b.llamadasGenericas);
    }
    if (!b.rssImporta.empty()) {
        std::printf("resident memory after each import (KiB):");
        for (long kb : b.rssImporta) {
            std::printf(" %ld", kb);
        }
        std::printf("; growth first to last %ld KiB; peak over the resident memory before an import %ld KiB "
                    "(goal: flat)\n",
                    b.rssImporta.back() - b.rssImporta.front(), b.picoImporta);
    }
    b.shell.reset();
    b.dm.reset();
    b.contador->stop();
    b.cliente.server->stop();
    cardo::setRestSettingsSource({});
    benchmark::Shutdown();
    return 0;
}
