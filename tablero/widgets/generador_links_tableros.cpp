/*
 * Turns the records of a board list into a row of clickable labels and, on a click, brings up the
 * matching board and sees that its data is loaded. Four vectors share one index, the position of
 * the link, so they must grow and be read together. A click travels from eventFilter to
 * cargarDashlets, which hides the boards, creates or shows the chosen one and leaves the loading
 * to lanzarThreadGrafica. The parent for the boards, the chart templates and the callbacks are
 * read on that path, so they must be set before the first click.
 */
#include "tablero/widgets/generador_links_tableros.h"

#include "foundation/vela_client_data_set.h"
#include "tablero/widgets/base_grid_layaout.h"
#include "tablero/widgets/graficas_dashlets.h"
#include "tablero/widgets/grid_panel_layout.h"
#include "tablero/widgets/indicadores.h"
#include "tablero/widgets/indicadores_listado.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>

#include <algorithm>

namespace cardo {

namespace {

// Dynamic property that ties a label to its board: generarLinks writes the id, indiceTablero and
// cargarDashlets read it back.
const char *const kLinksTag = "tableroID";

// The skin's style sheet has the last word on a label's font, so the link of the board shown
// says bold and underlined in a style sheet of its own too.
void linksMarca(QLabel *label, bool activo)
{
    QFont font(QStringLiteral("Segoe UI"));
    font.setPointSize(10);
    font.setBold(activo);
    font.setUnderline(activo);
    label->setFont(font);
    label->setStyleSheet(activo ? QStringLiteral("font-weight: bold; text-decoration: underline;")
                                : QString());
}

// Builds the same font as linksMarca, because generarLinks measures the captions with it; a change
// of family or size must be made in both, or a marked caption may no longer fit its label.
QFont linksFuente(bool activo)
{
    QFont font(QStringLiteral("Segoe UI"));
    font.setPointSize(10);
    font.setBold(activo);
    font.setUnderline(activo);
    return font;
}

} // namespace

GeneradorLinksTableros::GeneradorLinksTableros(std::shared_ptr<VelaClientDataSet> dataSet, QWidget *aParent,
                                               int iSesionID, LeeDefiniciones leeDefiniciones,
                                               ThreadIndicadoresGraficasCardo::EjecutaDashlet ejecuta)
    : m_dataSet(std::move(dataSet))
    , m_aParent(aParent)
    , m_tableroSesionID(iSesionID)
    , m_leeDefiniciones(std::move(leeDefiniciones))
    , m_ejecuta(std::move(ejecuta))
{}

GeneradorLinksTableros::~GeneradorLinksTableros()
{
    for (QLabel *link : m_links) {
        delete link;
    }
    m_links.clear();
    for (BaseGridLayaout *tablero : m_tableros) {
        delete tablero;
    }
    m_tableros.clear();
    // Slots of boards never opened are null. The loaders are told to let go rather than deleted,
    // since destroying a QThread that still runs is fatal in Qt.
    for (ThreadIndicadoresGraficasCardo *thread : m_threads) {
        if (thread != nullptr) {
            thread->abandona();
        }
    }
    m_threads.clear();
    for (ThreadIndicadoresGraficasCardo *thread : m_olvidados) {
        thread->abandona();
    }
    m_olvidados.clear();
    m_valores.clear();
}

void GeneradorLinksTableros::generarLinks()
{
    if (!m_dataSet || m_dataSet->isEmpty()) {
        return;
    }
    int x = 0;
    m_dataSet->first();
    while (!m_dataSet->eof()) {
        const int id = m_dataSet->field(QStringLiteral("TableroID")).asInteger();
        auto *label = new QLabel(m_aParent);
        label->setObjectName(QStringLiteral("LINK_TABLERO_%1").arg(id));
        label->setText(m_dataSet->field(QStringLiteral("TableroNombre")).asString());
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setCursor(Qt::PointingHandCursor);
        label->setToolTip(m_dataSet->field(QStringLiteral("TableroDescrip")).asString());
        linksMarca(label, false);
        label->setProperty(kLinksTag, id);
        // QLabel has no signal for a plain click, so this object watches the label's events in
        // eventFilter.
        label->installEventFilter(this);
        // Room for the caption in bold, which the link of the board shown takes
        // (the bounding box: a bold glyph may reach a pixel beyond its advance).
        const int ancho = QFontMetrics(linksFuente(true)).boundingRect(label->text()).width() + 2;
        // The first link starts at 20 and each later one 20 pixels after the end of the one
        // before: with a width of 80 the first spans 20 to 100 and the second starts at 120.
        const int left = m_links.empty() ? 20 : x + 20;
        label->setGeometry(left, 10, ancho, QFontMetrics(linksFuente(true)).height() + 2);
        label->show();
        x = left + ancho;
        m_links.push_back(label);
        // The screen and the loader stay null until the first visit. The flags are a copy of the
        // current ones, so later setter calls reach this board only through
        // setValoresActivosTablero.
        m_tableros.push_back(nullptr);
        m_threads.push_back(nullptr);
        m_valores.push_back(m_actuales);
        m_dataSet->next();
    }
}

bool GeneradorLinksTableros::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        auto *label = qobject_cast<QLabel *>(watched);
        if (label != nullptr && std::find(m_links.begin(), m_links.end(), label) != m_links.end() &&
            static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            cargarDashlets(label);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// Gives -1 when no link carries the id; if several do, the first one counts.
int GeneradorLinksTableros::indiceTablero(int iTableroID) const
{
    for (std::size_t i = 0; i < m_links.size(); ++i) {
        if (m_links[i]->property(kLinksTag).toInt() == iTableroID) {
            return int(i);
        }
    }
    return -1;
}

void GeneradorLinksTableros::ocultaTableros()
{
    for (BaseGridLayaout *tablero : m_tableros) {
        if (tablero != nullptr) {
            tablero->hide();
        }
    }
}

void GeneradorLinksTableros::cargarDashlets(QLabel *link)
{
    if (link == nullptr) {
        return;
    }
    const int id = link->property(kLinksTag).toInt();
    for (QLabel *l : m_links) {
        linksMarca(l, l->property(kLinksTag).toInt() == id);
    }
    // The active id and position are stored before the check, so for a label that is not among the
    // links the position becomes -1, all boards stay hidden and mostrarMensajeEsperaTablero does
    // nothing.
    const int p = indiceTablero(id);
    m_tableroIDActivo = id;
    m_tableroPosActivo = p;
    ocultaTableros();
    if (p < 0) {
        return;
    }
    // A reference into the vector, so the assignment below also records the new screen for later
    // visits.
    BaseGridLayaout *&tablero = m_tableros[std::size_t(p)];
    if (tablero == nullptr) {
        tablero = new BaseGridLayaout(m_aParentMain);
        tablero->setObjectName(QStringLiteral("Tablero_%1").arg(id));
        if (m_aParentMain != nullptr && m_aParentMain->layout() != nullptr) {
            m_aParentMain->layout()->addWidget(tablero);
        }
        tablero->show();
        // One read of the definitions builds the board and feeds its first load.
        std::shared_ptr<VelaClientDataSet> definiciones = getDashletsInformacion(id);
        // After a failed or empty read definiciones is null: no widgets are built here and lanza
        // makes its own attempt to read them.
        generarTableros(*tablero->gridPanelBase(), definiciones.get());
        lanzarThreadGrafica(id, p, std::move(definiciones));
        return;
    }
    tablero->show();
    lanzarThreadGrafica(id, p);
}

void GeneradorLinksTableros::generarTableros(QWidget &gridPanelBase, VelaClientDataSet *definiciones)
{
    if (definiciones != nullptr) {
        GridPanelLayout layout(gridPanelBase);
        layout.setBaseChartBarrasHorizontal(m_barrasHorizontal);
        layout.setBaseChartColumnasVertical(m_columnasVertical);
        layout.setBaseChartPie(m_pie);
        layout.setBaseHorizStack(m_horizStack);
        layout.generarTablero(definiciones);
    }
}

// Gives null for each way of having no definitions: an error text, a package that is not a byte
// array or a data set without records. Without a reader function the plain 0 takes the second of
// these ways.
std::shared_ptr<VelaClientDataSet> GeneradorLinksTableros::getDashletsInformacion(int iTableroID)
{
    auto datos = std::make_shared<VelaClientDataSet>();
    QString error;
    const OleVariant paquete =
        m_leeDefiniciones ? m_leeDefiniciones(error, m_tableroSesionID, iTableroID) : OleVariant(0);
    if (!error.trimmed().isEmpty() || !paquete.isByteArray()) {
        return nullptr;
    }
    cargaPaqueteDashlet(*datos, paquete);
    return datos->isEmpty() ? nullptr : datos;
}

// Decides by the state of the board's loader. With none, it starts one. If one has ended or is
// still running, it starts another only when a refresh flag of the board is set; otherwise the
// widgets keep what they have. The definitions passed in serve just the first case, and a reload
// reads them afresh.
void GeneradorLinksTableros::lanzarThreadGrafica(int iTableroID, int iPosicionLink,
                                                 std::shared_ptr<VelaClientDataSet> definiciones)
{
    if (iPosicionLink < 0 || iPosicionLink >= int(m_threads.size())) {
        return;
    }
    const std::size_t p = std::size_t(iPosicionLink);
    ThreadIndicadoresGraficasCardo *thread = m_threads[p];
    if (thread == nullptr) {
        lanza(iTableroID, iPosicionLink, std::move(definiciones));
    } else if (thread->isFinished() || (thread->statusTerminate() && !thread->isRunning())) {
        if (m_valores[p].alguno()) {
            // Deleting is allowed here because the thread no longer runs. The flags are cleared so
            // that the next visit does not load again for the same change.
            m_threads[p] = nullptr;
            delete thread;
            m_valores[p].clear();
            lanza(iTableroID, iPosicionLink);
        }
    } else if (m_valores[p].alguno()) {
        // A running loader cannot be deleted, so it is asked to stop and moved to m_olvidados.
        // This comes before lanza, which overwrites the slot and would lose the pointer.
        thread->terminar();
        m_threads[p] = nullptr;
        olvida(thread);
        lanza(iTableroID, iPosicionLink);
    }
}

// Keeps the loader reachable for the destructor until it ends. With this object as context, the
// connection is dropped when the object dies and the lambda runs in the object's thread, so
// m_olvidados needs no lock.
void GeneradorLinksTableros::olvida(ThreadIndicadoresGraficasCardo *thread)
{
    m_olvidados.push_back(thread);
    connect(thread, &QThread::finished, this, [this, thread] {
        const auto it = std::find(m_olvidados.begin(), m_olvidados.end(), thread);
        if (it != m_olvidados.end()) {
            m_olvidados.erase(it);
            thread->deleteLater();
        }
    });
}

void GeneradorLinksTableros::lanza(int iTableroID, int p, std::shared_ptr<VelaClientDataSet> definiciones)
{
    if (!definiciones) {
        definiciones = getDashletsInformacion(iTableroID);
    }
    auto *thread = new ThreadIndicadoresGraficasCardo(m_callBack, m_callBackAnimation, m_ejecuta);
    // All inputs go in before start, since from there on the thread may read them.
    thread->setPosTablero(p);
    thread->setSesionIDDashlet(m_tableroSesionID);
    thread->setTableroID(iTableroID);
    thread->setDatosConsultaDashlets(std::move(definiciones));
    m_threads[std::size_t(p)] = thread;
    thread->start();
}

// The setters change only m_actuales; call this after them to reach boards already listed. After
// setRefrescar(true) and this call, each board whose loader has ended loads again on its next
// visit, and only its own flags are then cleared.
void GeneradorLinksTableros::setValoresActivosTablero()
{
    for (ValoresRefrescar &v : m_valores) {
        v = m_actuales;
    }
}

void GeneradorLinksTableros::mostrarMensajeEsperaTablero(bool lRefrescar)
{
    const int p = m_tableroPosActivo;
    if (p < 0 || p >= int(m_tableros.size()) || m_tableros[std::size_t(p)] == nullptr) {
        return;
    }
    ThreadIndicadoresGraficasCardo *thread = m_threads[std::size_t(p)];
    if (thread == nullptr || !lRefrescar) {
        return;
    }
    const QObjectList hijos = m_tableros[std::size_t(p)]->gridPanelBase()->children();
    for (QObject *hijo : hijos) {
        // Checked again for each widget, because the loader may end during the loop and a waiting
        // message put up after that could cover fresh results.
        if (thread->isFinished()) {
            break;
        }
        if (auto *lista = qobject_cast<IndicadoresListado *>(hijo)) {
            lista->mensajeEspera();
        } else if (auto *kpi = qobject_cast<Indicadores *>(hijo)) {
            kpi->mensajeEspera();
        } else if (auto *chart = qobject_cast<GraficasDashlets *>(hijo)) {
            chart->mensajeEspera();
        }
    }
}

} // namespace cardo
