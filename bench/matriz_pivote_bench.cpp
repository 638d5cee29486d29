// The skills matrix of a company of 2 000 employees in 40 positions, each with the 50 competences
// of its profile (100 000 rows, names with accents): the pivot model laid out with its sums,
// counts, totals, statuses and filter values, against SQLite ":memory:" grouping the same rows into
// the same cells and totals in the same run; and a screenful of the expanded pivot painted in its
// tree view, at the top and at the end of the rows, against a bare QTableView over a plain model of
// the same cell texts and colours. It also prints the time from the rows to the first screenful
// painted, the budget of the screen.
#include "bench/bench_ratio_reporter.h"
#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "ui/data/modelo_pivote.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QPixmap>
#include <QScrollBar>
#include <QTableView>
#include <QTreeView>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// Builds one set of rows in memory and feeds it to both sides of each comparison, so that the
// ratios main prints come from equal data. The rows go into a client data set for the pivot model
// and into SQLite for the grouping queries; the loaded model is then copied cell by cell into a
// flat table for the painting comparison. Rows, data set, database and views are each built once,
// on first use, and kept between benchmarks, so their cost stays out of the timed loops. main
// creates the application before anything touches a widget, and drops the views before the
// application ends.
constexpr int kPivBenchEmpleados = 2000;
constexpr int kPivBenchCompetencias = 50;
constexpr int kPivBenchPuestos = 40;
const char *const kPivBenchApellidos[] = {"García", "Hernández", "Martínez", "López",   "González",
                                          "Pérez",  "Rodríguez", "Sánchez",  "Ramírez", "Núñez"};
const char *const kPivBenchNombres[] = {"María José", "Juan Carlos", "Sofía", "Andrés", "Guadalupe",
                                        "Héctor",     "Verónica",    "Raúl",  "Mónica", "Iñaki"};

struct PivBenchFila
{
    QString puesto;
    int empleado;
    QString nombre;
    QString codigo;
    QString competencia;
    QString grupo;
    QString nivel;
    int peso;
};

std::vector<PivBenchFila> &pivBenchFilas()
{
    // The lambda runs once, on the first call; later calls return the same vector, which is what
    // keeps the data set and the SQLite table equal.
    static std::vector<PivBenchFila> filas = [] {
        std::vector<PivBenchFila> f;
        f.reserve(std::size_t(kPivBenchEmpleados) * kPivBenchCompetencias);
        for (int e = 0; e < kPivBenchEmpleados; ++e) {
            const int numero = 1000 + e;
            // Employee 123 becomes "1123 : López Martínez, Juan Carlos": surnames 3 and 2, first
            // name 1. The names alone repeat after 1000 employees, so the number in front is what
            // keeps each text distinct.
            const QString nombre = QStringLiteral("%1 : %2 %3, %4")
                                       .arg(numero)
                                       .arg(QString::fromUtf8(kPivBenchApellidos[e % 10]),
                                            QString::fromUtf8(kPivBenchApellidos[(e / 10) % 10]),
                                            QString::fromUtf8(kPivBenchNombres[(e / 100) % 10]));
            // The remainder spreads the employees evenly, 50 to a position; employee 123 falls in
            // "Operación de línea 03".
            const QString puesto =
                QString::fromUtf8("Operación de línea %1").arg(e % kPivBenchPuestos, 2, 10, QLatin1Char('0'));
            for (int c = 0; c < kPivBenchCompetencias; ++c) {
                // The values follow the order of PivBenchFila's fields, since this is an
                // aggregate. The weight is 1 for three of every five competences: for employee 0,
                // competences 0 to 4 give remainders 0, 3, 1, 4 and 2, hence weights 1, 0, 1, 0
                // and 1.
                f.push_back({puesto, numero, nombre, QStringLiteral("C%1").arg(c, 3, 10, QLatin1Char('0')),
                             QString::fromUtf8("Competencia técnica %1").arg(c, 2, 10, QLatin1Char('0')),
                             QString::fromUtf8("Grupo %1").arg(c % 5),
                             QString::fromUtf8(c % 3 == 0   ? "Básico"
                                               : c % 3 == 1 ? "Intermedio"
                                                            : "Experto"),
                             (e * 7 + c * 3) % 5 < 3 ? 1 : 0});
            }
        }
        return f;
    }();
    return filas;
}

cardo::ClientDataSet &pivBenchDatos()
{
    static cardo::ClientDataSet ds;
    // The set is filled only while it is inactive, so the first caller pays for the 100 000
    // appends and the rest get the finished set.
    if (!ds.isActive()) {
        for (const char *campo :
             {"PU_DESCRIP", "PRETTYNAME", "CC_CODIGO", "CC_ELEMENT", "CP_ELEMENT", "NC_DESCRIP"}) {
            ds.addFieldDef({QString::fromLatin1(campo), cardo::FieldType::String, 100});
        }
        ds.addFieldDef({QStringLiteral("CB_CODIGO"), cardo::FieldType::Integer});
        ds.addFieldDef({QStringLiteral("PC_PESO"), cardo::FieldType::Integer});
        ds.createDataSet();
        // The fields are looked up by name once, before the loop, instead of eight times for each
        // row.
        cardo::Field &puesto = ds.field(QStringLiteral("PU_DESCRIP"));
        cardo::Field &nombre = ds.field(QStringLiteral("PRETTYNAME"));
        cardo::Field &codigo = ds.field(QStringLiteral("CC_CODIGO"));
        cardo::Field &competencia = ds.field(QStringLiteral("CC_ELEMENT"));
        cardo::Field &grupo = ds.field(QStringLiteral("CP_ELEMENT"));
        cardo::Field &nivel = ds.field(QStringLiteral("NC_DESCRIP"));
        cardo::Field &empleado = ds.field(QStringLiteral("CB_CODIGO"));
        cardo::Field &peso = ds.field(QStringLiteral("PC_PESO"));
        for (const PivBenchFila &f : pivBenchFilas()) {
            ds.append();
            puesto.setAsString(f.puesto);
            nombre.setAsString(f.nombre);
            codigo.setAsString(f.codigo);
            competencia.setAsString(f.competencia);
            grupo.setAsString(f.grupo);
            nivel.setAsString(f.nivel);
            empleado.setAsInteger(f.empleado);
            peso.setAsInteger(f.peso);
            ds.post();
        }
        ds.mergeChangeLog();
    }
    return ds;
}

cardo::ConfigPivote pivBenchConfig()
{
    cardo::ConfigPivote c;
    c.campoGrupo = QStringLiteral("PU_DESCRIP");
    c.campoRenglon = QStringLiteral("PRETTYNAME");
    c.campoCodigoRenglon = QStringLiteral("CB_CODIGO");
    c.campoColumna = QStringLiteral("CC_ELEMENT");
    c.campoCodigoColumna = QStringLiteral("CC_CODIGO");
    c.campoValor = QStringLiteral("PC_PESO");
    c.tituloGrupo = QStringLiteral("Puesto");
    c.tituloRenglon = QStringLiteral("Nombre Empleado");
    c.filtros = {{QStringLiteral("CP_ELEMENT"), QStringLiteral("Grupo de Competencias")},
                 {QStringLiteral("NC_DESCRIP"), QStringLiteral("Nivel Competencia")}};
    // A sum of 0 gives status 1, one of 1 or more gives 2, and anything else, such as 0.5, gives
    // 0. Each employee has a single row per competence here, so a cell's sum is 0 or 1 and its
    // status 1 or 2.
    c.estatus = [](double valor, bool, int) { return valor == 0 ? 1 : valor >= 1 ? 2 : 0; };
    // One entry for each status number the function above can return, 0 to 2; the first is an
    // invalid QColor, which stands for no colour.
    c.colores = {QColor(), QColor(0xF7, 0x92, 0x8C), QColor(0xB8, 0xFF, 0x9F)};
    return c;
}

void pivBenchModelo(benchmark::State &state)
{
    cardo::ClientDataSet &ds = pivBenchDatos();
    // The model is made once and loaded again in every pass, so the timed part is the load over an
    // already configured model, with no view attached.
    cardo::ModeloPivote modelo(pivBenchConfig());
    for (auto _ : state) {
        modelo.carga(ds);
        benchmark::DoNotOptimize(modelo.rowCount());
    }
    state.counters["rows"] = ds.recordCount();
}
BENCHMARK(pivBenchModelo)->Unit(benchmark::kMillisecond);

// The same rows in SQLite ":memory:" (loaded once); each run groups them into the cells (with the
// first row of each), the positions' totals, the employees' totals, the columns' totals, the grand
// total and the two filters' distinct values, stepping through every result row.
struct PivBenchSqlite
{
    sqlite3 *db = nullptr;
    std::vector<sqlite3_stmt *> consultas;
    PivBenchSqlite()
    {
        sqlite3_open(":memory:", &db);
        sqlite3_exec(db,
                     "CREATE TABLE M (PU_DESCRIP TEXT, PRETTYNAME TEXT, CC_CODIGO TEXT, CC_ELEMENT TEXT, "
                     "CP_ELEMENT TEXT, NC_DESCRIP TEXT, CB_CODIGO INTEGER, PC_PESO INTEGER)",
                     nullptr, nullptr, nullptr);
        // A single transaction around the inserts saves a commit for each of the 100 000 rows.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt *ins = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO M VALUES (?, ?, ?, ?, ?, ?, ?, ?)", -1, &ins, nullptr);
        for (const PivBenchFila &f : pivBenchFilas()) {
            // SQLite numbers parameters from 1: the six texts take 1 to 6 in the order of the
            // table's columns, and the two integers below take 7 and 8.
            int i = 1;
            for (const QString *t : {&f.puesto, &f.nombre, &f.codigo, &f.competencia, &f.grupo, &f.nivel}) {
                const QByteArray u = t->toUtf8();
                // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because u is gone
                // before the statement is stepped.
                sqlite3_bind_text(ins, i++, u.constData(), int(u.size()), SQLITE_TRANSIENT);
            }
            sqlite3_bind_int(ins, 7, f.empleado);
            sqlite3_bind_int(ins, 8, f.peso);
            sqlite3_step(ins);
            // A stepped statement has to be reset before new values can be bound for the next row.
            sqlite3_reset(ins);
        }
        sqlite3_finalize(ins);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        // The queries are prepared here and kept, so the timed runs measure their execution and
        // not the parsing of the SQL.
        for (const char *sql : {
                 "SELECT PU_DESCRIP, CB_CODIGO, MIN(PRETTYNAME), CC_CODIGO, SUM(PC_PESO), COUNT(*), "
                 "MIN(rowid) "
                 "FROM M GROUP BY PU_DESCRIP, CB_CODIGO, CC_CODIGO",
                 "SELECT PU_DESCRIP, CC_CODIGO, SUM(PC_PESO), COUNT(*) FROM M GROUP BY PU_DESCRIP, CC_CODIGO",
                 "SELECT PU_DESCRIP, CB_CODIGO, SUM(PC_PESO), COUNT(*), SUM(CB_CODIGO) FROM M GROUP BY "
                 "PU_DESCRIP, CB_CODIGO ORDER BY PU_DESCRIP, SUM(CB_CODIGO)",
                 "SELECT PU_DESCRIP, SUM(PC_PESO), COUNT(*) FROM M GROUP BY PU_DESCRIP ORDER BY PU_DESCRIP",
                 "SELECT CC_CODIGO, MIN(CC_ELEMENT), SUM(PC_PESO), COUNT(*) FROM M GROUP BY CC_CODIGO ORDER "
                 "BY 2",
                 "SELECT SUM(PC_PESO), COUNT(*) FROM M",
                 "SELECT DISTINCT CP_ELEMENT FROM M ORDER BY 1",
                 "SELECT DISTINCT NC_DESCRIP FROM M ORDER BY 1",
             }) {
            sqlite3_stmt *s = nullptr;
            sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
            consultas.push_back(s);
        }
    }
    ~PivBenchSqlite()
    {
        // The statements go first, because sqlite3_close refuses to close a connection that still
        // has unfinalized ones.
        for (sqlite3_stmt *s : consultas) {
            sqlite3_finalize(s);
        }
        sqlite3_close(db);
    }
    // Reads every column of every result row and adds it to a sum, text by its length in bytes and
    // the rest as integers. The sum has no meaning of its own; it makes the run fetch the values
    // as a real reader would.
    long long corre()
    {
        long long suma = 0;
        for (sqlite3_stmt *s : consultas) {
            while (sqlite3_step(s) == SQLITE_ROW) {
                for (int c = 0; c < sqlite3_column_count(s); ++c) {
                    if (sqlite3_column_type(s, c) == SQLITE_TEXT) {
                        suma += sqlite3_column_bytes(s, c);
                    } else {
                        suma += sqlite3_column_int64(s, c);
                    }
                }
            }
            // Rewinds the statement, so that the next run starts again at its first row.
            sqlite3_reset(s);
        }
        return suma;
    }
};

void pivBenchSqlite(benchmark::State &state)
{
    // Static because the library may call this function several times while it settles the number
    // of iterations; the table is loaded only in the first call, before the timed loop.
    static PivBenchSqlite sqlite;
    for (auto _ : state) {
        benchmark::DoNotOptimize(sqlite.corre());
    }
}
BENCHMARK(pivBenchSqlite)->Unit(benchmark::kMillisecond);

// The cells of the expanded pivot as a flat table of texts and colours, without a tree.
class PivBenchPlano final : public QAbstractTableModel
{
public:
    // Takes a copy of the model as it is now, so the model must be loaded first and later loads do
    // not show here. Each group row is followed by its children, the order in which the expanded
    // tree shows them, so the same scroll position covers the same content in both views.
    explicit PivBenchPlano(const cardo::ModeloPivote &pivote)
    {
        m_columnas = pivote.columnCount();
        for (int c = 0; c < m_columnas; ++c) {
            m_titulos << pivote.headerData(c, Qt::Horizontal).toString();
        }
        const auto copia = [this, &pivote](const QModelIndex &padre, int r) {
            for (int c = 0; c < m_columnas; ++c) {
                const QModelIndex i = pivote.index(r, c, padre);
                m_textos.push_back(i.data().toString());
                m_colores.push_back(i.data(Qt::BackgroundRole));
            }
        };
        for (int g = 0; g < pivote.rowCount(); ++g) {
            copia({}, g);
            // The children are asked for under the group's column 0, where Qt tree models hang
            // them by convention.
            const QModelIndex grupo = pivote.index(g, 0);
            for (int k = 0; k < pivote.rowCount(grupo); ++k) {
                copia(grupo, k);
            }
        }
    }
    int rowCount(const QModelIndex &padre = {}) const override
    {
        // Cells lie row after row in one vector, so the row count is its size over the columns. A
        // valid parent gives 0, as a table's cells have no children.
        return padre.isValid() ? 0 : int(m_textos.size()) / m_columnas;
    }
    int columnCount(const QModelIndex &padre = {}) const override { return padre.isValid() ? 0 : m_columnas; }
    QVariant data(const QModelIndex &i, int role) const override
    {
        // With 10 columns, row 2 and column 3 give position 23. The index has to belong to this
        // model, since the vectors are read without a range check.
        const std::size_t k = std::size_t(i.row()) * std::size_t(m_columnas) + std::size_t(i.column());
        if (role == Qt::DisplayRole) {
            return m_textos[k];
        }
        if (role == Qt::BackgroundRole) {
            return m_colores[k];
        }
        // Fonts, alignment and the other roles stay empty, which leaves the view its defaults.
        return {};
    }
    QVariant headerData(int s, Qt::Orientation o, int role) const override
    {
        return o == Qt::Horizontal && role == Qt::DisplayRole ? QVariant(m_titulos.at(s)) : QVariant();
    }

private:
    int m_columnas = 0;
    QStringList m_titulos;
    std::vector<QString> m_textos;
    std::vector<QVariant> m_colores;
};

// Holds both models and both views. The views are declared after the models they show, so they are
// destroyed before them.
struct PivBenchVistas
{
    cardo::ModeloPivote modelo{pivBenchConfig()};
    std::unique_ptr<PivBenchPlano> plano;
    QTreeView arbol;
    QTableView tabla;
    PivBenchVistas()
    {
        modelo.carga(pivBenchDatos());
        // Made after the load, because the flat table copies the cells in its constructor.
        plano = std::make_unique<PivBenchPlano>(modelo);
        arbol.setModel(&modelo);
        // Lets the tree take one height for all rows instead of measuring each of them.
        arbol.setUniformRowHeights(true);
        arbol.expandAll();
        tabla.setModel(plano.get());
        // The table takes the tree's row height, so that both views fit about the same number of
        // rows in a screenful. The tree needs its model by now, or there would be no row to
        // measure.
        tabla.verticalHeader()->setDefaultSectionSize(arbol.sizeHintForRow(0));
        for (QAbstractItemView *v :
             {static_cast<QAbstractItemView *>(&arbol), static_cast<QAbstractItemView *>(&tabla)}) {
            // Equal sizes keep the painted areas comparable.
            v->resize(1400, 900);
            v->show();
        }
    }
};

// Made on first use and freed before the application, as widgets must be.
std::unique_ptr<PivBenchVistas> g_pivBenchVistas;

PivBenchVistas &pivBenchVistas()
{
    // Built on demand because widgets need a QApplication, which does not exist yet when globals
    // are initialised. A run filtered to other benchmarks never builds them.
    if (!g_pivBenchVistas) {
        g_pivBenchVistas = std::make_unique<PivBenchVistas>();
    }
    return *g_pivBenchVistas;
}

// Scrolls the view to one end and then times nothing but the painting of its viewport. The
// scrolling and the pixmap, sized to the viewport and reused by each pass, stay outside the loop.
void pivBenchPinta(benchmark::State &state, QAbstractItemView &vista, bool alFinal)
{
    QScrollBar *barra = vista.verticalScrollBar();
    barra->setValue(alFinal ? barra->maximum() : 0);
    QPixmap lienzo(vista.viewport()->size());
    for (auto _ : state) {
        vista.viewport()->render(&lienzo);
    }
}

void pivBenchPintaArbolInicio(benchmark::State &state)
{
    // Whichever painting benchmark runs first builds the views, while the argument is evaluated
    // and so before its timed loop.
    pivBenchPinta(state, pivBenchVistas().arbol, false);
}
void pivBenchPintaArbolFinal(benchmark::State &state)
{
    pivBenchPinta(state, pivBenchVistas().arbol, true);
}
void pivBenchPintaTablaInicio(benchmark::State &state)
{
    pivBenchPinta(state, pivBenchVistas().tabla, false);
}
void pivBenchPintaTablaFinal(benchmark::State &state)
{
    pivBenchPinta(state, pivBenchVistas().tabla, true);
}
BENCHMARK(pivBenchPintaArbolInicio)->Unit(benchmark::kMillisecond);
BENCHMARK(pivBenchPintaArbolFinal)->Unit(benchmark::kMillisecond);
BENCHMARK(pivBenchPintaTablaInicio)->Unit(benchmark::kMillisecond);
BENCHMARK(pivBenchPintaTablaFinal)->Unit(benchmark::kMillisecond);

// From the rows to the first screenful: the layout, the expanded tree and its paint.
void pivBenchMuestra(benchmark::State &state)
{
    // Fetched before the loop, so the building of the rows is left out of the time to the first
    // screenful.
    cardo::ClientDataSet &ds = pivBenchDatos();
    for (auto _ : state) {
        cardo::ModeloPivote modelo(pivBenchConfig());
        // Declared after the model, so it is destroyed first. Both destructors run inside the
        // timed pass.
        QTreeView arbol;
        arbol.setUniformRowHeights(true);
        arbol.setModel(&modelo);
        arbol.resize(1400, 900);
        modelo.carga(ds);
        // Has to follow the load: expanding an empty model would open nothing, and the paint would
        // show closed groups only.
        arbol.expandAll();
        arbol.show();
        QPixmap lienzo(arbol.viewport()->size());
        arbol.viewport()->render(&lienzo);
    }
}
BENCHMARK(pivBenchMuestra)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The platform plugin is chosen when QApplication is constructed, so the variable must be set
    // before that. A value given by the caller is kept, which allows a run on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    // Fills the shared data set before any benchmark starts, so none of them meets the cost of the
    // first call.
    pivBenchDatos();
    cardo::BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Prints a ratio only when both times are above zero, which also avoids dividing by zero.
    // Times of 30 ms and 20 ms print as 1.500 beside the goal; the goal is only shown and does not
    // change the exit code.
    const auto ratio = [&reporter](const char *texto, const char *a, const char *b, double meta) {
        const double x = reporter.tiempo(a);
        const double y = reporter.tiempo(b);
        if (x > 0 && y > 0) {
            std::printf("ratio %s: %.3f (goal <= %.1f)\n", texto, x / y, meta);
        }
    };
    ratio("pivot model / SQLite grouping", "pivBenchModelo", "pivBenchSqlite", 2.0);
    ratio("screenful at the top, pivot tree / bare table", "pivBenchPintaArbolInicio",
          "pivBenchPintaTablaInicio", 1.5);
    ratio("screenful at the end, pivot tree / bare table", "pivBenchPintaArbolFinal",
          "pivBenchPintaTablaFinal", 1.5);
    // Both sides are the tree here: a ratio near 1 means that painting does not slow down as the
    // view moves down the rows.
    ratio("pivot screenful, end / top (flat in the rows)", "pivBenchPintaArbolFinal",
          "pivBenchPintaArbolInicio", 1.5);
    const double muestra = reporter.tiempo("pivBenchMuestra");
    if (muestra > 0) {
        std::printf("shown: %.0f ms from the rows to the first screenful (budget 2000 ms)\n", muestra * 1000);
    }
    std::fflush(stdout);
    // Left to itself, the global would be destroyed after main returns, when app is already gone.
    g_pivBenchVistas.reset();
    benchmark::Shutdown();
    return 0;
}
