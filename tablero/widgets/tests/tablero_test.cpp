/*
 * Tests the dashboard from the loader thread up to the start page: the loader alone, the KPI, list
 * and chart widgets, the board layout, the links generator, and the whole page against a test
 * server. Data sets are built as packets with DataPacketWriter and read back as the client would.
 * Loaders work on their own thread but report on the main one, so a test has to keep serving
 * events while it waits. TableroPuerta holds a fake call at a known point, and TableroRegistro
 * notes what the callbacks received, in order.
 */
#include "appserver/core/data_packet_writer.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/widgets/dialog_script.h"
#include "session/tests/sesion_e2e_support.h"
#include "session/vela_client_registry.h"
#include "tablero/dm_dashleets.h"
#include "tablero/widgets/base_grid_layaout.h"
#include "tablero/widgets/generador_links_tableros.h"
#include "tablero/widgets/graficas_dashlets.h"
#include "tablero/widgets/grid_panel_layout.h"
#include "tablero/widgets/indicadores.h"
#include "tablero/widgets/indicadores_listado.h"
#include "tablero/widgets/inicio_tablero.h"
#include "tablero/widgets/thread_indicadores_graficas.h"
#include "test_support/captura_skin.h"
#include "test_support/temp_dir.h"
#include "ui/data/vela_db_grid.h"
#include "ui/forms/servicios_forma.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QGridLayout>
#include <QLabel>

#include <condition_variable>
#include <mutex>

namespace cardo {

// ---- Helpers of these tests ----

// A gate that a fake dashlet call waits at until the test opens it; the test can wait until a
// call has arrived at it.
class TableroPuerta final
{
public:
    // Called on the loader's thread. The arrival is counted and announced before the wait, so
    // esperaLlegada can return while this call is still held. Once the gate is open, later calls
    // pass straight through.
    void espera()
    {
        std::unique_lock lock(m_mutex);
        m_llegadas++;
        m_cambio.notify_all();
        m_cambio.wait(lock, [this] { return m_abierta; });
    }
    // The main thread keeps serving the loader's calls while it waits.
    void esperaLlegada()
    {
        // Events are served before each wait of at most 1 ms. A plain wait would hang: the
        // loader's start notice needs the main thread before the loader can get as far as the
        // gate. The loop has no limit of its own.
        while (!llego()) {
            QCoreApplication::processEvents();
            std::unique_lock lock(m_mutex);
            m_cambio.wait_for(lock, std::chrono::milliseconds(1), [this] { return m_llegadas > 0; });
        }
    }
    // The count is never lowered, so this stays true after the first arrival, also when the gate
    // has been opened.
    bool llego()
    {
        const std::lock_guard lock(m_mutex);
        return m_llegadas > 0;
    }
    // The flag changes under the mutex, so a thread that has just found it false cannot miss the
    // notice. notify_all frees all the calls held at the gate, and the gate is not closed again.
    void abre()
    {
        const std::lock_guard lock(m_mutex);
        m_abierta = true;
        m_cambio.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cambio;
    int m_llegadas = 0;
    bool m_abierta = false;
};

FieldDef tableroCampo(const char *name, FieldType type, int size = 0)
{
    return FieldDef{QString::fromLatin1(name), type, size};
}

// Shared, because loaders and widgets keep the data set beyond the statement that made it.
std::shared_ptr<VelaClientDataSet> tableroDataSet(const QByteArray &packet)
{
    auto ds = std::make_shared<VelaClientDataSet>();
    ds->setData(packet);
    return ds;
}

// Dashlet definitions: id, kind, style, column, row, width, height.
struct TableroDef
{
    // In tipo, 1 gives a LISTADO widget, 2 a GRAFICA and 3 an INDICADOR. estilo selects the chart
    // for tipo 2. Column and row count from 1, while the grid positions checked in the layout test
    // count from 0.
    int id, tipo, estilo, col, row, width, height;
};

// Packs the definitions as the server would send them. Values are matched to fields by position,
// so the row below must keep the order of this list. With conFormatoSub false the last column is
// missing, which makes building a KPI fail.
QByteArray tableroDefiniciones(std::initializer_list<TableroDef> defs, bool conFormatoSub = true)
{
    std::vector<FieldDef> fields = {
        tableroCampo("DashletID", FieldType::Integer),
        tableroCampo("DashletTipo", FieldType::Integer),
        tableroCampo("DashletEstilo", FieldType::Integer),
        tableroCampo("DashletNombre", FieldType::String, 40),
        tableroCampo("DashletSubTitulo", FieldType::String, 40),
        tableroCampo("DashletIconos", FieldType::Integer),
        tableroCampo("DashletIconosDesc", FieldType::String, 40),
        tableroCampo("DashletFormato", FieldType::String, 20),
        tableroCampo("DashletTendenciaDesc", FieldType::String, 40),
        tableroCampo("TabDashCol", FieldType::Integer),
        tableroCampo("TabDashRow", FieldType::Integer),
        tableroCampo("TabDashWidth", FieldType::Integer),
        tableroCampo("TabDashHeight", FieldType::Integer),
    };
    if (conFormatoSub) {
        fields.push_back(tableroCampo("DashletFormatoSub", FieldType::String, 20));
    }
    DataPacketWriter w(fields);
    for (const TableroDef &d : defs) {
        std::vector<QVariant> row = {d.id,
                                     d.tipo,
                                     d.estilo,
                                     QStringLiteral("Dashlet %1").arg(d.id),
                                     QString(),
                                     1,
                                     QString(),
                                     QStringLiteral("%.0n"),
                                     QStringLiteral("desc"),
                                     d.col,
                                     d.row,
                                     d.width,
                                     d.height};
        // Appended under the same condition as its field, so that row and field list stay the same
        // length.
        if (conFormatoSub) {
            row.push_back(QStringLiteral("%.1f"));
        }
        w.addRow(row);
    }
    return w.packet();
}

// One row with the two fields that the start page reads for a KPI, "valor" and "tendencia".
QByteArray tableroKpi(double valor, double tendencia)
{
    DataPacketWriter w(
        {tableroCampo("valor", FieldType::Float), tableroCampo("tendencia", FieldType::Float)});
    w.addRow({valor, tendencia});
    return w.packet();
}

// Pumps the main thread's events until the loader has ended (the loader waits on the main
// thread for each of its calls, so it cannot end without it).
void tableroEsperaFin(QThread &thread)
{
    // Each turn serves events and waits up to 1 ms for the thread, so a loader that hangs ends in
    // a failed test after 20000 turns and not in an endless run.
    for (int i = 0; i < 20000 && !thread.isFinished(); ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        thread.wait(1);
    }
    // A failed ASSERT leaves this helper only; the test is marked as failed, but the calling test
    // goes on with its next line.
    ASSERT_TRUE(thread.isFinished());
}

// Serves the main thread's events until the loaders that were let go have freed themselves (an
// ended loader tells the main thread, which then frees it).
void tableroEsperaLiberados(int vivos)
{
    // Deferred deletes are sent by hand, because processEvents on its own leaves them pending
    // while no event loop is running. Nothing is asserted here: the caller compares vivos()
    // afterwards.
    for (int i = 0; i < 20000 && ThreadIndicadoresGraficasCardo::vivos() > vivos; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(1);
    }
}

// What the loader's callbacks received.
struct TableroRegistro
{
    // A delivery is noted as name:style:position:board and a notice as position:board:inicio or
    // fin, so one joined string checks contents and order together.
    QStringList entregas;
    QStringList avisos;
    std::vector<std::shared_ptr<VelaClientDataSet>> datos;

    // The returned function writes into this object, which therefore has to outlive the loader. No
    // lock is needed, as the loader makes its calls on the main thread. Keeping ds also holds the
    // result after the loader is deleted.
    InfoIndicadoresGraficasCall datosCall()
    {
        return [this](const QString &nombre, const std::shared_ptr<VelaClientDataSet> &ds, const QString &,
                      EstiloDashlet estilo, int pos, int id) {
            entregas.append(QStringLiteral("%1:%2:%3:%4").arg(nombre).arg(int(estilo)).arg(pos).arg(id));
            datos.push_back(ds);
        };
    }
    InfoIndicadoresGraficasLoadAnimationCall avisoCall()
    {
        return [this](int pos, int id, bool inicio) {
            avisos.append(QStringLiteral("%1:%2:%3").arg(pos).arg(id).arg(inicio ? "inicio" : "fin"));
        };
    }
};

// ---- The loader ----

TEST(TableroLoader, runsTheKnownRowsInOrderAndSkipsFailedDashletsAndUnknownKinds)
{
    TableroRegistro registro;
    QStringList llamadas;
    auto ejecuta = [&llamadas](QString &sError, int sesion, int id) -> OleVariant {
        llamadas.append(QStringLiteral("%1/%2").arg(sesion).arg(id));
        // Dashlet 3 is the one that fails: it is called, but because of its error text nothing may
        // be delivered for it. The others answer with their own id as the value.
        if (id == 3) {
            sError = QStringLiteral("falló el dashlet");
            return OleVariant(0);
        }
        sError.clear();
        return OleVariant::fromByteArray(tableroKpi(id, 0));
    };
    auto *loader = new ThreadIndicadoresGraficasCardo(registro.datosCall(), registro.avisoCall(), ejecuta);
    loader->setPosTablero(1);
    loader->setTableroID(7);
    loader->setSesionIDDashlet(42);
    loader->setDatosConsultaDashlets(tableroDataSet(tableroDefiniciones({
        {1, 3, 0, 1, 1, 1, 1}, // KPI
        {2, 2, 5, 1, 1, 1, 1}, // chart of an unknown style
        {3, 1, 0, 1, 1, 1, 1}, // list whose call fails
        {4, 4, 0, 1, 1, 1, 1}, // unknown kind
        {5, 2, 4, 1, 1, 1, 1}, // stacked bars
        {6, 2, 0, 1, 1, 1, 1}, // chart without style
        {8, 1, 0, 1, 1, 1, 1}, // list
    })));
    loader->start();
    tableroEsperaFin(*loader);
    // Of seven rows four are called. Row 2 has a style that is not known, row 4 a kind that is not
    // known and row 6 is a chart with style 0, so none of these reaches the server. Row 3 is
    // called and fails, which leaves three deliveries.
    EXPECT_EQ(llamadas.join(u','), QStringLiteral("42/1,42/3,42/5,42/8"));
    EXPECT_EQ(registro.entregas.join(u','),
              QStringLiteral("INDICADOR_1:0:1:7,GRAFICA_5:4:1:7,LISTADO_8:0:1:7"));
    EXPECT_EQ(registro.avisos.join(u','), QStringLiteral("1:7:inicio,1:7:fin"));
    EXPECT_TRUE(loader->statusTerminate());
    // A loader that was not abandoned stays with its owner after it ends, so the test deletes it.
    delete loader;
    // The results outlive their loader.
    ASSERT_EQ(registro.datos.size(), 3u);
    EXPECT_EQ(registro.datos[0]->field(QStringLiteral("valor")).asFloat(), 1.0);
}

// No data set is given before start. The start and end notices still come as a pair, with no call
// and no delivery between them.
TEST(TableroLoader, withoutDefinitionsSendsBothNoticesAndCallsNothing)
{
    TableroRegistro registro;
    int llamadas = 0;
    auto *loader = new ThreadIndicadoresGraficasCardo(registro.datosCall(), registro.avisoCall(),
                                                      [&llamadas](QString &, int, int) {
                                                          ++llamadas;
                                                          return OleVariant(0);
                                                      });
    loader->start();
    tableroEsperaFin(*loader);
    EXPECT_EQ(llamadas, 0);
    EXPECT_EQ(registro.avisos.size(), 2);
    EXPECT_TRUE(registro.entregas.isEmpty());
    delete loader;
}

TEST(TableroLoader, aSlowDashletLeavesTheWindowFreeAndATerminationStopsAfterIt)
{
    TableroRegistro registro;
    TableroPuerta puerta;
    auto ejecuta = [&puerta](QString &sError, int, int id) -> OleVariant {
        sError.clear();
        // Only the second of five dashlets is held, so the first one can finish and be delivered
        // while the loader waits.
        if (id == 2) {
            puerta.espera();
        }
        return OleVariant::fromByteArray(tableroKpi(id, 0));
    };
    auto *loader = new ThreadIndicadoresGraficasCardo(registro.datosCall(), registro.avisoCall(), ejecuta);
    loader->setDatosConsultaDashlets(tableroDataSet(tableroDefiniciones({{1, 3, 0, 1, 1, 1, 1},
                                                                         {2, 3, 0, 1, 1, 1, 1},
                                                                         {3, 3, 0, 1, 1, 1, 1},
                                                                         {4, 3, 0, 1, 1, 1, 1},
                                                                         {5, 3, 0, 1, 1, 1, 1}})));
    loader->start();
    puerta.esperaLlegada();
    // The second dashlet is held on the server: the main thread still runs and the first result
    // has reached it.
    for (int i = 0; i < 1000 && registro.entregas.size() < 1; ++i) {
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(registro.entregas.join(u','), QStringLiteral("INDICADOR_1:0:0:0"));
    // The order matters: the stop is requested while call 2 is held, and the gate opens
    // afterwards. Opened first, the loader could already be running dashlet 3 when the request
    // came.
    loader->terminar();
    EXPECT_TRUE(loader->statusTerminate());
    puerta.abre();
    tableroEsperaFin(*loader);
    // terminar lets the running call finish and its result is still delivered, so INDICADOR_2
    // arrives. Dashlets 3, 4 and 5 are not run, and the end notice is sent as usual.
    EXPECT_EQ(registro.entregas.join(u','), QStringLiteral("INDICADOR_1:0:0:0,INDICADOR_2:0:0:0"));
    EXPECT_EQ(registro.avisos.join(u','), QStringLiteral("0:0:inicio,0:0:fin"));
    delete loader;
}

TEST(TableroLoader, anAbandonedLoaderDeliversNothingAndFreesItselfOnceItsCallReturns)
{
    TableroRegistro registro;
    TableroPuerta puerta;
    auto ejecuta = [&puerta](QString &sError, int, int id) -> OleVariant {
        sError.clear();
        puerta.espera();
        return OleVariant::fromByteArray(tableroKpi(id, 0));
    };
    // Taken before the loader exists, so the check at the end compares with this number and does
    // not depend on what earlier tests left alive.
    const int vivos = ThreadIndicadoresGraficasCardo::vivos();
    auto *loader = new ThreadIndicadoresGraficasCardo(registro.datosCall(), registro.avisoCall(), ejecuta);
    loader->setDatosConsultaDashlets(
        tableroDataSet(tableroDefiniciones({{1, 3, 0, 1, 1, 1, 1}, {2, 3, 0, 1, 1, 1, 1}})));
    loader->start();
    puerta.esperaLlegada();
    QCoreApplication::processEvents();
    EXPECT_EQ(registro.avisos.join(u','), QStringLiteral("0:0:inicio"));
    // The owner goes away while the server holds the call: nothing waits for it.
    loader->abandona();
    // From here on the loader pointer is not used: once abandoned, the loader frees itself after
    // its thread ends, so there is no delete in this test.
    puerta.abre();
    ASSERT_TRUE(ThreadIndicadoresGraficasCardo::esperaInactivos(60000));
    tableroEsperaLiberados(vivos);
    EXPECT_EQ(ThreadIndicadoresGraficasCardo::vivos(), vivos);
    // This is where abandona differs from terminar: the result of the held call is dropped, the
    // second dashlet is not run and no end notice follows the start notice.
    EXPECT_TRUE(registro.entregas.isEmpty());
    EXPECT_EQ(registro.avisos.join(u','), QStringLiteral("0:0:inicio"));
}

// ---- KPI and list dashlets ----

TEST(TableroIndicadores, picksTheTrendIconAndColourByModeAndSign)
{
    // In mode 1 a rise is green and a fall red; mode 2 swaps the colours, and the arrow still
    // follows the sign. A trend of 0 hides the icon and leaves the text black. 257 is 256 + 1, so
    // its low byte gives mode 1.
    const struct
    {
        int modo;
        double tendencia;
        bool visible;
        const char *recurso;
        QColor color;
    } cases[] = {
        {1, 0.0, false, "", Qt::black},
        {1, 2.0, true, "TENDENCIA_VERDE_UP", QColor(147, 210, 80)},
        {1, -2.0, true, "TENDENCIA_ROJO_DOWN", QColor(204, 88, 72)},
        {2, 2.0, true, "TENDENCIA_ROJO_UP", QColor(204, 88, 72)},
        {2, -3.5, true, "TENDENCIA_VERDE_DOWN", QColor(147, 210, 80)},
        {257, 2.0, true, "TENDENCIA_VERDE_UP", QColor(147, 210, 80)}, // the low byte is the mode
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.modo * 100 + c.tendencia);
        Indicadores kpi(QStringLiteral("INDICADOR_1"), nullptr);
        kpi.setDashletIconos(c.modo);
        kpi.setDashletFormato(QStringLiteral("%.0n"));
        kpi.setDashletFormatoSub(QStringLiteral("%.1f"));
        kpi.setDashletTendenciaDesc(QStringLiteral("contra el año anterior"));
        kpi.mensajeEspera();
        kpi.setValor(1234567);
        kpi.setTendencia(c.tendencia);
        // The value goes through "%.0n", which groups thousands and drops decimals, and the trend
        // through "%.1f", so 2.0 reads "2.0" and -3.5 reads "-3.5".
        EXPECT_EQ(kpi.labelValor()->text(), QStringLiteral("1,234,567"));
        EXPECT_EQ(kpi.labelTendencia()->text(), QString::number(c.tendencia, 'f', 1));
        EXPECT_EQ(kpi.labelDescripcionTendencia()->text(), QStringLiteral("contra el año anterior"));
        // isHidden is asked and not isVisible, because the KPI itself is not shown here and its
        // children would count as not visible in any case.
        EXPECT_EQ(!kpi.icono()->isHidden(), c.visible);
        if (c.visible) {
            EXPECT_EQ(kpi.iconoRecurso(), QString::fromLatin1(c.recurso));
        }
        EXPECT_EQ(kpi.labelTendencia()->palette().color(QPalette::WindowText), c.color);
        EXPECT_TRUE(kpi.panelValorTendencia()->text().isEmpty());
    }
}

TEST(TableroIndicadores, waitsClearsAndShowsAFormatFailureInPlaceOfTheFigure)
{
    Indicadores kpi(QStringLiteral("INDICADOR_9"), nullptr);
    kpi.setDashletIconos(0);
    // "%d" expects a whole number and the value 2.5 is not one. The failure must end up as text in
    // the label, so the test asks for some text other than "2.5" and expects no exception.
    kpi.setDashletFormato(QStringLiteral("%d"));
    kpi.setDashletFormatoSub(QStringLiteral("%.2f"));
    kpi.mensajeEspera();
    EXPECT_EQ(kpi.panelValorTendencia()->text(), QStringLiteral("REFRESCANDO..."));
    kpi.setValor(2.5);
    EXPECT_FALSE(kpi.labelValor()->text().isEmpty());
    EXPECT_NE(kpi.labelValor()->text(), QStringLiteral("2.5"));
    EXPECT_TRUE(kpi.panelValorTendencia()->text().isEmpty());
    kpi.setTendencia(1);
    // Mode 0: the icon stays hidden from the waiting look on.
    EXPECT_TRUE(kpi.icono()->isHidden());
    kpi.limpiarIndicador();
    EXPECT_TRUE(kpi.labelValor()->text().isEmpty());
    EXPECT_TRUE(kpi.labelTendencia()->text().isEmpty());
}

TEST(TableroIndicadores, theFigureFontStaysWithinItsBounds)
{
    QFont font(QStringLiteral("Segoe UI"));
    font.setBold(true);
    const QString figura = QStringLiteral("1,234,567.89");
    // A cell too small for the figure, a middling one and a very large one, so that both the lower
    // and the upper bound come into play.
    for (const QSize celda : {QSize(40, 20), QSize(120, 40), QSize(900, 500)}) {
        SCOPED_TRACE(celda.width());
        const int fullHD =
            Indicadores::textResize(font, figura, celda.width(), celda.height(), celda.height() + 40, true);
        EXPECT_GE(fullHD, 12);
        EXPECT_LE(fullHD, 23);
        EXPECT_GE(
            Indicadores::textResize(font, figura, celda.width(), celda.height(), celda.height() + 40, false),
            8);
    }
    // An empty text has nothing to fit and gets the smallest size, 8.
    EXPECT_EQ(Indicadores::textResize(font, QString(), 100, 30, 60, false), 8);
}

TEST(TableroListado, decodesAccentsInHeadersByTheFirstUnderscore)
{
    // Only the first underscore counts, and it needs a vowel after it: "_O" gives "Ó" and "__U"
    // gives "Ü". In "A_NO_DESCRIPCI_ON" the first one stands before N, so the whole text stays as
    // it is, the later "_O" included. An underscore at the end has no letter to change.
    const struct
    {
        const char *texto;
        const char *visto;
    } cases[] = {
        {"DESCRIPCI_ON", "DESCRIPCIÓN"},
        {"PING__UINO", "PINGÜINO"},
        {"A_NO", "A_NO"},
        {"COSTO_", "COSTO_"},
        {"A_NO_DESCRIPCI_ON", "A_NO_DESCRIPCI_ON"},
        {"N_UMERO", "NÚMERO"},
        {"SIN", "SIN"},
        {"__", "__"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(IndicadoresListado::decodificaEncabezado(QString::fromUtf8(c.texto)),
                  QString::fromUtf8(c.visto));
    }
}

TEST(TableroListado, showsMoneyDatesAndHeadersAndClearsToNoColumns)
{
    DataPacketWriter w({tableroCampo("DESCRIPCI_ON", FieldType::String, 20),
                        tableroCampo("MONTO", FieldType::Float), tableroCampo("FECHA", FieldType::Date)});
    // The date goes into the packet as its number of days. Its text is only checked for not being
    // empty further down, while money must read "1,234.50".
    w.addRow({QStringLiteral("uno"), 1234.5, DateTime::encodeDate(2024, 3, 5).days()});
    IndicadoresListado lista(QStringLiteral("LISTADO_1"), nullptr);
    // The waiting look hides the grid and writes the text on its container; mostrarDatos has to
    // bring the grid back.
    lista.mensajeEspera();
    EXPECT_TRUE(lista.grid()->isHidden());
    EXPECT_EQ(lista.panelGridContenedor()->text(), QStringLiteral("REFRESCANDO..."));
    lista.setDataSet(tableroDataSet(w.packet()));
    lista.mostrarDatos();
    lista.applyMinWidth();
    EXPECT_FALSE(lista.grid()->isHidden());
    QAbstractItemModel *model = lista.grid()->model();
    ASSERT_EQ(model->columnCount(), 3);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("DESCRIPCIÓN"));
    EXPECT_EQ(model->data(model->index(0, 1)).toString(), QStringLiteral("1,234.50"));
    EXPECT_FALSE(model->data(model->index(0, 2)).toString().isEmpty());
    lista.limpiarIndicador();
    // The model is asked for again and the pointer from above is not reused, since clearing may
    // have given the grid another one.
    EXPECT_EQ(lista.grid()->model()->columnCount(), 0);
}

// ---- Chart dashlets ----

QByteArray tableroSerieUnica(int renglones)
{
    // Code, description and one quantity are the shape of a single-series result. Row i gets the
    // quantity i + 1, so no point is zero.
    DataPacketWriter w({tableroCampo("Codigo", FieldType::Integer),
                        tableroCampo("Descripcion", FieldType::String, 20),
                        tableroCampo("Cantidad", FieldType::Float)});
    for (int i = 0; i < renglones; ++i) {
        w.addRow({i, QStringLiteral("C%1").arg(i), double(i + 1)});
    }
    return w.packet();
}

TEST(TableroGraficas, oneSeriesTakesTheFirstFifteenColoursInTurn)
{
    for (const EstiloDashlet estilo :
         {EstiloDashlet::tpColumnas, EstiloDashlet::tpBarras, EstiloDashlet::tpPastel}) {
        SCOPED_TRACE(int(estilo));
        GraficasDashlets chart(estilo, QStringLiteral("GRAFICA_1"), nullptr);
        chart.initChart();
        chart.setDataSet(tableroDataSet(tableroSerieUnica(20)));
        chart.graficar();
        ASSERT_EQ(chart.puntos().size(), 20u);
        for (int i = 0; i < 20; ++i) {
            // The colours start over after fifteen: point 14 has index 14, point 15 index 0 and
            // point 19 index 4.
            const int k = i < 15 ? i : i - 15;
            EXPECT_EQ(chart.puntos()[std::size_t(i)].indiceColor, k);
            EXPECT_EQ(chart.puntos()[std::size_t(i)].color, GraficasDashlets::colorPaleta(estilo, k));
        }
        EXPECT_FALSE(chart.chart()->series().isEmpty());
    }
    // The text holds the colour as blue, green, red: in "$00738D2E" blue is 73, green 8D and red
    // 2E, which QColor takes in the reverse order.
    EXPECT_EQ(GraficasDashlets::colorDeTexto(QStringLiteral("$00738D2E")), QColor(0x2E, 0x8D, 0x73));
    EXPECT_EQ(GraficasDashlets::colorPaleta(EstiloDashlet::tpPastel, 1), QColor(0xE9, 0xB2, 0x00));
}

TEST(TableroGraficas, widerResultsDrawOneSeriesPerValueColumnAndReportBadRows)
{
    DataPacketWriter w({tableroCampo("Codigo", FieldType::Integer),
                        tableroCampo("Descripcion", FieldType::String, 20),
                        tableroCampo("Altas", FieldType::Float), tableroCampo("Nota", FieldType::String, 10),
                        tableroCampo("Bajas", FieldType::Float)});
    w.addRow({1, QStringLiteral("Enero"), 3.0, QStringLiteral("x"), 1.0});
    w.addRow({2, QStringLiteral("Febrero"), 4.0, QStringLiteral("y"), 2.0});
    GraficasDashlets chart(EstiloDashlet::tpColumnas, QStringLiteral("GRAFICA_2"), nullptr);
    DialogScript boxes;
    // One answer more than the two boxes expected, so that an extra box would show up in the count
    // below and would not be left without an answer.
    boxes.answer({mrOk, mrOk, mrOk});
    chart.initChart();
    chart.setDataSet(tableroDataSet(w.packet()));
    chart.graficar();
    // Each column after the description counts as a series, the text column "Nota" included, which
    // makes three titles.
    ASSERT_EQ(chart.titulosSeries().size(), 3u);
    EXPECT_EQ(chart.titulosSeries()[0], QStringLiteral("Altas"));
    EXPECT_EQ(chart.titulosSeries()[2], QStringLiteral("Bajas"));
    // The text column stops each row: one point per row, from the first series only.
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].titulo, QStringLiteral("Error"));
    // Each row draws "Altas", fails at "Nota" and does not reach "Bajas". The points are therefore
    // 3.0 and 4.0, and both carry colour 0, since with several series the colour belongs to the
    // series and not to the row.
    ASSERT_EQ(chart.puntos().size(), 2u);
    EXPECT_EQ(chart.puntos()[1].valor, 4.0);
    EXPECT_EQ(chart.puntos()[1].color, GraficasDashlets::colorPaleta(EstiloDashlet::tpColumnas, 0));
}

TEST(TableroGraficas, stackedBarsReadWithoutSignAndZeroDrawsNothing)
{
    DataPacketWriter w({tableroCampo("Codigo", FieldType::Integer),
                        tableroCampo("Descripcion", FieldType::String, 20),
                        tableroCampo("Altas", FieldType::Float), tableroCampo("Bajas", FieldType::Float),
                        tableroCampo("Cambios", FieldType::Float)});
    // One positive, one negative and one zero value: 85 keeps its label, -120 reads "120", and the
    // zero keeps its place among the points but has neither colour nor label.
    w.addRow({1, QStringLiteral("Enero"), 85.0, -120.0, 0.0});
    GraficasDashlets chart(EstiloDashlet::tpHorizStack, QStringLiteral("GRAFICA_3"), nullptr);
    chart.initChart();
    chart.setDataSet(tableroDataSet(w.packet()));
    chart.graficar();
    ASSERT_EQ(chart.puntos().size(), 3u);
    EXPECT_FALSE(chart.puntos()[2].color.isValid());
    QStringList etiquetas;
    for (const QString &e : chart.etiquetasPuntos()) {
        etiquetas.append(e);
    }
    EXPECT_EQ(etiquetas.join(u','), QStringLiteral("85,120"));

    const struct
    {
        const char *texto;
        const char *visto;
    } cases[] = {{"-120", "120"}, {"85", "85"}, {"-1,234.5", "-1,234.5"}, {"-1234.5", "1234.5"}, {"-", "-"},
                 {"a-b", "a-b"},  {"0", "0"}};
    // The sign goes only from a text that is a plain number. The thousands separator in "-1,234.5"
    // keeps it from being one, so that text is left whole, while "-1234.5" loses its sign.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(GraficasDashlets::quitaSigno(QString::fromLatin1(c.texto)), QString::fromLatin1(c.visto));
    }
}

TEST(TableroGraficas, looksForNoDataAndWaiting)
{
    GraficasDashlets chart(EstiloDashlet::tpPastel, QStringLiteral("GRAFICA_4"), nullptr);
    chart.setDataSet(tableroDataSet(tableroSerieUnica(3)));
    chart.initChart();
    chart.graficar();
    // Starts from a chart already drawn, so that borrarSeries is shown to remove both the waiting
    // text and the series and axes of the earlier result.
    chart.mensajeEspera();
    EXPECT_FALSE(chart.panelMensajeThread()->isHidden());
    EXPECT_EQ(chart.panelMensajeThread()->text(), QStringLiteral("REFRESCANDO..."));
    chart.borrarSeries();
    EXPECT_TRUE(chart.panelMensajeThread()->isHidden());
    EXPECT_EQ(chart.mensajeChart(), QStringLiteral("<No hay datos>"));
    EXPECT_FALSE(chart.isEnabled());
    EXPECT_TRUE(chart.chart()->series().isEmpty());
    EXPECT_TRUE(chart.chart()->axes().isEmpty());
    // A missing "Cantidad" fails the drawing.
    DataPacketWriter w(
        {tableroCampo("Codigo", FieldType::Integer), tableroCampo("Descripcion", FieldType::String, 20)});
    w.addRow({1, QStringLiteral("x")});
    chart.initChart();
    chart.setDataSet(tableroDataSet(w.packet()));
    // The exception leaves graficar. On the start page it is infoIndicadoresGraficas that catches
    // it.
    EXPECT_ANY_THROW(chart.graficar());
}

// ---- Board layout ----

TEST(TableroLayout, placesEachWidgetAtItsCellsAndSkipsWhatCannotBeBuilt)
{
    BaseGridLayaout tablero(nullptr);
    GridPanelLayout layout(*tablero.gridPanelBase());
    layout.generarTablero(tableroDataSet(tableroDefiniciones({
                                             {11, 3, 0, 1, 1, 2, 3},
                                             {12, 2, 0, 1, 1, 1, 1}, // no style: no widget
                                             {13, 2, 3, 3, 1, 2, 2},
                                             {14, 1, 0, 1, 4, 4, 2},
                                         }))
                              .get());
    auto *grid = qobject_cast<QGridLayout *>(tablero.gridPanelBase()->layout());
    ASSERT_NE(grid, nullptr);
    // Three of the four definitions give a widget. Number 12 is a chart with style 0 and is
    // skipped, so it does not compete with number 11 for the same cell.
    ASSERT_EQ(grid->count(), 3);
    const struct
    {
        const char *nombre;
        int row, col, rowSpan, colSpan;
    } cases[] = {{"INDICADOR_11", 0, 0, 3, 2}, {"GRAFICA_13", 0, 2, 2, 2}, {"LISTADO_14", 3, 0, 2, 4}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nombre);
        auto *w = tablero.gridPanelBase()->findChild<QWidget *>(QString::fromLatin1(c.nombre));
        ASSERT_NE(w, nullptr);
        int row = 0, col = 0, rowSpan = 0, colSpan = 0;
        grid->getItemPosition(grid->indexOf(w), &row, &col, &rowSpan, &colSpan);
        // Positions move from 1-based to 0-based, and width and height become column and row
        // spans: {1, 1, 2, 3} gives row 0, column 0, three rows and two columns, and {1, 4, 4, 2}
        // gives row 3, column 0, two rows and four columns.
        EXPECT_EQ(QList<int>({row, col, rowSpan, colSpan}), QList<int>({c.row, c.col, c.rowSpan, c.colSpan}));
    }
    EXPECT_EQ(qobject_cast<GraficasDashlets *>(
                  tablero.gridPanelBase()->findChild<QWidget *>(QStringLiteral("GRAFICA_13")))
                  ->estilo(),
              EstiloDashlet::tpPastel);
    EXPECT_EQ(BaseGridLayaout::minimos(false), QSize(748, 423));
    EXPECT_EQ(BaseGridLayaout::minimos(true), QSize(800, 513));
}

TEST(TableroLayout, aKpiWithoutItsTrendFormatIsAnErrorAndLeavesNoWidget)
{
    BaseGridLayaout tablero(nullptr);
    GridPanelLayout layout(*tablero.gridPanelBase());
    DialogScript boxes;
    boxes.answer(mrOk);
    // false leaves out "DashletFormatoSub". Building the KPI fails and shows one box, no
    // half-built INDICADOR_11 remains on the board, and the list after it is still built.
    layout.generarTablero(
        tableroDataSet(tableroDefiniciones({{11, 3, 0, 1, 1, 1, 1}, {12, 1, 0, 2, 1, 1, 1}}, false)).get());
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].titulo, QStringLiteral("Error"));
    EXPECT_EQ(tablero.gridPanelBase()->findChild<QWidget *>(QStringLiteral("INDICADOR_11")), nullptr);
    EXPECT_NE(tablero.gridPanelBase()->findChild<QWidget *>(QStringLiteral("LISTADO_12")), nullptr);
}

// ---- Links generator ----

class TableroLinksTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DataPacketWriter w({tableroCampo("TableroID", FieldType::Integer),
                            tableroCampo("TableroNombre", FieldType::String, 40),
                            tableroCampo("TableroDescrip", FieldType::String, 40)});
        w.addRow({5, QStringLiteral("Plantilla"), QStringLiteral("uno")});
        w.addRow({9, QStringLiteral("Movimientos del año"), QStringLiteral("dos")});
        w.addRow({12, QStringLiteral("Otro"), QStringLiteral("tres")});
        lista = tableroDataSet(w.packet());
        // The boards are added to the layout of this widget, just as the start page gives its
        // board area a QVBoxLayout.
        main.setLayout(new QVBoxLayout);
        generador = std::make_unique<GeneradorLinksTableros>(
            lista, &parent, 77,
            [this](QString &sError, int sesion, int tablero) {
                sError.clear();
                lecturas.append(QStringLiteral("%1/%2").arg(sesion).arg(tablero));
                // Each board has a single KPI whose id is ten times the board's, so board 9 must
                // show INDICADOR_90, and a widget of the wrong board would be noticed by its name.
                return OleVariant::fromByteArray(tableroDefiniciones({{tablero * 10, 3, 0, 1, 1, 1, 1}}));
            },
            [this](QString &sError, int, int id) {
                sError.clear();
                // Runs on the loader's thread, so a test that wants the gate has to create it
                // before it calls cargarDashlets.
                if (puerta) {
                    puerta->espera();
                }
                return OleVariant::fromByteArray(tableroKpi(id, 1));
            });
        generador->setAParentMain(&main);
        generador->setACallBackGraficas(registro.datosCall());
        generador->setACallBackGraficasAnimation(registro.avisoCall());
        generador->generarLinks();
    }

    // The generator goes while the widgets it builds on and the record its callbacks write to
    // still exist.
    void TearDown() override { generador.reset(); }

    void esperaActivo()
    {
        ThreadIndicadoresGraficasCardo *t = generador->getArrayThreadGraficas(generador->tableroPosActivo());
        ASSERT_NE(t, nullptr);
        tableroEsperaFin(*t);
    }

    QWidget parent;
    QWidget main;
    std::shared_ptr<VelaClientDataSet> lista;
    TableroRegistro registro;
    QStringList lecturas;
    std::unique_ptr<TableroPuerta> puerta;
    std::unique_ptr<GeneradorLinksTableros> generador;
};

TEST_F(TableroLinksTest, linksRunFromTwentyWithGapsOfTwentyAndAClickBuildsAndLoadsOnce)
{
    ASSERT_EQ(generador->cuentaLinks(), 3);
    // The first link starts at 20, and each further one at the end of the one before plus 20: a
    // first link 60 wide would put the second at 100.
    int x = 20;
    for (int i = 0; i < 3; ++i) {
        QLabel *link = generador->getArrayLabelLink(i);
        EXPECT_EQ(link->x(), x);
        EXPECT_EQ(link->y(), 10);
        x += link->width() + 20;
    }
    EXPECT_EQ(generador->getArrayLabelLink(1)->objectName(), QStringLiteral("LINK_TABLERO_9"));
    // No board is open after generarLinks; the active position stays -1 until a link is loaded.
    EXPECT_EQ(generador->tableroPosActivo(), -1);

    generador->cargarDashlets(generador->getArrayLabelLink(1));
    EXPECT_EQ(generador->tableroIDActivo(), 9);
    EXPECT_EQ(generador->tableroPosActivo(), 1);
    EXPECT_TRUE(generador->getArrayLabelLink(1)->font().bold());
    EXPECT_FALSE(generador->getArrayLabelLink(0)->font().bold());
    ASSERT_NE(generador->getArrayBaseGridLayout(1), nullptr);
    EXPECT_NE(generador->getArrayBaseGridLayout(1)->gridPanelBase()->findChild<QWidget *>(
                  QStringLiteral("INDICADOR_90")),
              nullptr);
    esperaActivo();
    // Name, style 0, position 1 and board 9: the second link was loaded although the first board
    // had not been opened.
    EXPECT_EQ(registro.entregas.join(u','), QStringLiteral("INDICADOR_90:0:1:9"));
    // The board's definitions are read once to build it and load it.
    EXPECT_EQ(lecturas.join(u','), QStringLiteral("77/9"));
    ThreadIndicadoresGraficasCardo *primero = generador->getArrayThreadGraficas(1);

    // Loaded and no flag set: a second click reloads nothing.
    generador->cargarDashlets(generador->getArrayLabelLink(1));
    // The same loader pointer and a single delivery show that the second click started nothing.
    EXPECT_EQ(generador->getArrayThreadGraficas(1), primero);
    EXPECT_EQ(registro.entregas.size(), 1);

    // A change of the active values: each board loaded before reloads once.
    generador->setCambioValoresActivosGraficas(true);
    // This call hands the change to the boards loaded so far, so the general flag can be lowered
    // right after it. Board 1 keeps its own mark, reloads once at the next cargarDashlets and then
    // has no mark left; the click after that starts no new loader.
    generador->setValoresActivosTablero();
    generador->setCambioValoresActivosGraficas(false);
    generador->cargarDashlets(generador->getArrayLabelLink(1));
    esperaActivo();
    EXPECT_EQ(registro.entregas.size(), 2);
    // A reload reads the definitions again, hence the second "77/9".
    EXPECT_EQ(lecturas.join(u','), QStringLiteral("77/9,77/9"));
    EXPECT_FALSE(generador->valoresActivos(1).alguno());
    ThreadIndicadoresGraficasCardo *segundo = generador->getArrayThreadGraficas(1);
    generador->cargarDashlets(generador->getArrayLabelLink(1));
    EXPECT_EQ(generador->getArrayThreadGraficas(1), segundo);
    EXPECT_TRUE(generador->getArrayBaseGridLayout(0) == nullptr);
}

TEST_F(TableroLinksTest, aRefreshWhileLoadingSupersedesTheLoaderAndClosingLeavesNothingRunning)
{
    // Created before the first load, because the fake call looks at it from the loader's thread.
    puerta = std::make_unique<TableroPuerta>();
    generador->cargarDashlets(generador->getArrayLabelLink(0));
    ThreadIndicadoresGraficasCardo *viejo = generador->getArrayThreadGraficas(0);
    puerta->esperaLlegada();
    generador->setRefrescar(true);
    generador->setValoresActivosTablero();
    generador->cargarDashlets(generador->getArrayLabelLink(0));
    // The old loader can still be asked here: its call is held at the gate, so it has not ended
    // and has not been freed.
    EXPECT_TRUE(viejo->statusTerminate());
    // The flags stay set: the next visit reloads again.
    EXPECT_TRUE(generador->valoresActivos(0).refrescar);
    // The page closes while the server holds both calls.
    generador.reset();
    // The gate opens only after the generator is gone, so both held calls return into loaders
    // without an owner. They must deliver nothing and free themselves.
    puerta->abre();
    ASSERT_TRUE(ThreadIndicadoresGraficasCardo::esperaInactivos(60000));
    // The limit is 0 and not an earlier count: at this point no loader at all may be left.
    tableroEsperaLiberados(0);
    EXPECT_EQ(ThreadIndicadoresGraficasCardo::vivos(), 0);
    EXPECT_TRUE(registro.entregas.isEmpty());
}

// ---- The start page against the stand-in server ----

class TableroInicioE2eTest : public SesionEndToEndTest
{
protected:
    void SetUp() override
    {
        SesionEndToEndTest::SetUp();
        VelaClientRegistry::Opciones opciones;
        // The registry file lies in the test's own temporary folder, so clicking the check box
        // changes no other settings.
        opciones.archivo = carpeta.filePath(QStringLiteral("cardo.ini"));
        creaClientRegistry(opciones);
        clientRegistry()->setCompania(QStringLiteral("DEMO"));
        // The client's day is the server's, whose clock made the demo company.
        const QDate hoy = QDateTime::fromMSecsSinceEpoch(clock.now(), Qt::UTC).date();
        sesion.setHoy([hoy] { return hoy; });
        // The forms ask for rights through this service. It is tied to the test's session, so the
        // rights given in abreDemo decide what the page may do.
        ServiciosForma::actuales().tieneDerecho = [this](int indice, int bit) {
            return sesion.derechos().tieneDerecho(indice, bit);
        };
    }
    void TearDown() override
    {
        // The service set above captures this fixture and reads its session, so it is cleared
        // before the base takes the session down.
        ServiciosForma::limpia();
        destruyeClientRegistry();
        SesionEndToEndTest::TearDown();
    }

    // Opens the company as the program would, step by step. The right has to be assigned on the
    // server before cargaArregloDerechos, which loads the rights into the session; 0xFF grants the
    // low eight bits and 0 none.
    void abreDemo(bool conDerecho)
    {
        server->rights().asignaDerecho(2, QStringLiteral("DEMO"), InicioTablero::kIndexDerechos,
                                       conDerecho ? 0xFF : 0);
        ASSERT_EQ(sesion.getUsuario(QStringLiteral("USUARIO"), appserverTestUsuarioClave(),
                                    QStringLiteral("PC-TABLERO"), false, true),
                  LogReply::lrOK);
        ASSERT_EQ(sesion.initCompany(), 1);
        ASSERT_TRUE(sesion.findCompany(QStringLiteral("DEMO")));
        sesion.setCompany();
        sesion.cargaArregloDerechos();
        sesion.initActivos();
    }

    void esperaTablero(InicioTablero &inicio)
    {
        ASSERT_NE(inicio.links(), nullptr);
        ThreadIndicadoresGraficasCardo *t =
            inicio.links()->getArrayThreadGraficas(inicio.links()->tableroPosActivo());
        ASSERT_NE(t, nullptr);
        tableroEsperaFin(*t);
    }

    static void foto(QWidget &widget, const QString &nombre) { testing::capturaSiSePide(&widget, nombre); }

    // Reads a figure straight from the server's database, so the page is compared with the data of
    // the demo company and not with numbers written into the test.
    int escalar(const QString &sql)
    {
        return sqlScalar(server->storage().empresa(QStringLiteral("DEMO")), sql).toInt();
    }

    testing::TempDir carpeta;
};

TEST_F(TableroInicioE2eTest, showsTheDemoCompanyBoardsWithItsFigures)
{
    abreDemo(true);
    InicioTablero inicio(sesion);
    inicio.resize(1280, 800);
    inicio.show();
    // Connecting reads the boards and starts the first one; its loader is still at work when
    // doConnect returns, so the figures are checked after esperaTablero.
    ASSERT_TRUE(inicio.doConnect());
    esperaTablero(inicio);
    EXPECT_GT(sesion.sesionIDDashlet, 0);
    ASSERT_EQ(inicio.links()->cuentaLinks(), 2);
    EXPECT_EQ(inicio.links()->getArrayLabelLink(0)->text(), QStringLiteral("Plantilla"));
    QWidget *panel = inicio.links()->getArrayBaseGridLayout(0)->gridPanelBase();

    auto *activos = panel->findChild<Indicadores *>(QStringLiteral("INDICADOR_11"));
    ASSERT_NE(activos, nullptr);
    const int enPlantilla = escalar(QStringLiteral("SELECT COUNT(*) FROM EMPLEADO WHERE CB_ACTIVO = 'S'"));
    EXPECT_GT(enPlantilla, 0);
    EXPECT_EQ(activos->labelValor()->text(), QString::number(enPlantilla));
    EXPECT_TRUE(activos->panelValorTendencia()->text().isEmpty());

    auto *puestos = panel->findChild<GraficasDashlets *>(QStringLiteral("GRAFICA_21"));
    ASSERT_NE(puestos, nullptr);
    double suma = 0;
    for (const PuntoGrafica &p : puestos->puntos()) {
        suma += p.valor;
    }
    // The chart groups the active employees by position, so its points have to add up to those who
    // have one.
    EXPECT_EQ(int(suma), escalar(QStringLiteral("SELECT COUNT(*) FROM EMPLEADO WHERE CB_ACTIVO = 'S' AND "
                                                "CB_PUESTO IS NOT NULL AND CB_PUESTO <> ''")));
    auto *kardex = panel->findChild<IndicadoresListado *>(QStringLiteral("LISTADO_31"));
    ASSERT_NE(kardex, nullptr);
    ASSERT_NE(kardex->grid()->model(), nullptr);
    // The list is limited to ten rows and shows fewer when the table holds fewer.
    EXPECT_EQ(kardex->grid()->model()->rowCount(),
              qMin(10, escalar(QStringLiteral("SELECT COUNT(*) FROM KARDEX"))));
    EXPECT_EQ(kardex->grid()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("NÚMERO"));
    QCoreApplication::processEvents();
    foto(inicio, QStringLiteral("tablero_plantilla"));

    // The second board.
    inicio.links()->cargarDashlets(inicio.links()->getArrayLabelLink(1));
    // Opening the second link made it the active one, so this waits for the loader of board 1.
    esperaTablero(inicio);
    QWidget *panel2 = inicio.links()->getArrayBaseGridLayout(1)->gridPanelBase();
    auto *meses = panel2->findChild<GraficasDashlets *>(QStringLiteral("GRAFICA_41"));
    ASSERT_NE(meses, nullptr);
    EXPECT_EQ(meses->titulosSeries().size(), 3u);
    EXPECT_EQ(meses->puntos().size(), 30u);
    QCoreApplication::processEvents();
    foto(inicio, QStringLiteral("tablero_movimientos"));

    // The refused operations.
    DialogScript boxes;
    boxes.answer({mrOk, mrOk});
    inicio.doPrint();
    inicio.doExportar();
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].mensaje, QString::fromUtf8("Esta Pantalla no Cuenta con Impresión de Formas"));
    EXPECT_EQ(boxes.shown()[1].titulo, QStringLiteral("Exportar..."));
    EXPECT_EQ(boxes.shown()[1].mensaje,
              QString::fromUtf8("La Pantalla Tablero de Inicio no cuenta con exportación a Excel"));

    // The check box stores its state at once.
    inicio.mostrarPantalla()->click();
    // click() emits clicked as a user's click does, and the handler writes the registry before it
    // returns, so nothing has to be waited for.
    EXPECT_EQ(clientRegistry()->homeSistema(), inicio.mostrarPantalla()->isChecked());
}

TEST_F(TableroInicioE2eTest, withoutTheConsultRightReadsNothingAndShowsNoBoards)
{
    abreDemo(false);
    InicioTablero inicio(sesion);
    inicio.show();
    ASSERT_TRUE(inicio.doConnect());
    // Connecting still succeeds; cargaTableros returns at the check of the right. No session
    // request is counted either, since that check comes before setSesionGraficas and the
    // constructor's first validation skips it.
    EXPECT_EQ(inicio.links(), nullptr);
    EXPECT_FALSE(inicio.panelGraficas()->isVisible());
    EXPECT_EQ(forwarder->cuenta("/SetSesionGraficas"), 0);
    EXPECT_FALSE(InicioTablero::abreAlIniciar(sesion));
}

TEST_F(TableroInicioE2eTest, aRefreshRenewsTheSessionAndReloadsTheBoard)
{
    abreDemo(true);
    InicioTablero inicio(sesion);
    inicio.show();
    ASSERT_TRUE(inicio.doConnect());
    esperaTablero(inicio);
    const int ejecutados = forwarder->cuenta("/EjecutarDashlet");
    inicio.doRefresh();
    esperaTablero(inicio);
    // The count before the refresh covers one load of the active board, so loading that board once
    // more doubles it. If the other board were loaded too, the numbers would not match.
    EXPECT_EQ(forwarder->cuenta("/EjecutarDashlet"), 2 * ejecutados);
    // The session renews the same dashboard session.
    EXPECT_EQ(forwarder->ultimo("/SetSesionGraficas").isEmpty(), false);
}

TEST_F(TableroInicioE2eTest, readsFailWithTheirMessageAndTheSessionIsRenewedOrRefused)
{
    abreDemo(true);
    DmDashleets dashleets(sesion);
    const int id = dashleets.setSesionGraficas();
    ASSERT_GT(id, 0);
    sesion.sesionIDDashlet = id;
    // With the id kept in the session the second call renews that dashboard session and returns
    // the same number, not a new one.
    EXPECT_EQ(dashleets.setSesionGraficas(), id);
    EXPECT_EQ(forwarder->ultimo("/SetSesionGraficas").isEmpty(), false);

    QString error;
    OleVariant paquete = dashleets.getConsultaDashletsTablero(error, id, 1);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_TRUE(paquete.isByteArray());
    // A session that was never opened, and a dashlet that does not exist.
    paquete = dashleets.getListaTableros(error, id + 1000);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(paquete.isByteArray());
    // A failed read gives the number 0 in place of a packet, together with the error text, so a
    // caller can tell failure by either.
    EXPECT_EQ(paquete.toInt(), 0);
    paquete = dashleets.ejecutarDashlet(error, id, 9999);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(paquete.isByteArray());

    // An unreachable server: no session and no message.
    setRestSettingsSource([] {
        RestSettings settings;
        settings.serverUrl = QStringLiteral("http://127.0.0.1:1/SistemaCardoAPI/");
        settings.connectTimeoutMs = 2'000;
        settings.totalTimeoutMs = 5'000;
        return settings;
    });
    // Without a server the answer is session 0, and the failure opens no message box.
    EXPECT_EQ(dashleets.setSesionGraficas(), 0);
    EXPECT_TRUE(mostrados.isEmpty());
}

} // namespace cardo
