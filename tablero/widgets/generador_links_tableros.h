#pragma once

#include "foundation/ole_variant.h"
#include "tablero/dashlet_tipos.h"
#include "tablero/widgets/thread_indicadores_graficas.h"

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

class QChart;
class QLabel;
class QWidget;

namespace cardo {

class BaseGridLayaout;
class VelaClientDataSet;

// The refresh flags of one board.
struct ValoresRefrescar final
{
    bool cambioValoresActivosGraficas = false;
    bool actualizarGraficasInicio = false;
    bool refrescar = false;
    void clear() { *this = {}; }
    bool alguno() const { return cambioValoresActivosGraficas || actualizarGraficasInicio || refrescar; }
};

// The board part of the start page: one link per board of the board list, in a row; a click
// shows that board, building its screen on the first visit, and starts a loader that fills its
// widgets. Per board it keeps the link, the screen, the current loader and the refresh flags,
// and decides when a board loaded before must load again.
//
// Freeing it frees the links and the board screens and lets go of every loader still running
// (it stops after its server call in work, delivers nothing more and frees itself), so closing
// the page never waits on the server.
class GeneradorLinksTableros final : public QObject
{
    Q_OBJECT
public:
    // Reads the dashlet definitions of a board (DmDashleets::getConsultaDashletsTablero).
    using LeeDefiniciones = std::function<OleVariant(QString &sError, int iSesionID, int iTableroID)>;

    GeneradorLinksTableros(std::shared_ptr<VelaClientDataSet> dataSet, QWidget *aParent, int iSesionID,
                           LeeDefiniciones leeDefiniciones,
                           ThreadIndicadoresGraficasCardo::EjecutaDashlet ejecuta);
    ~GeneradorLinksTableros() override;

    int tableroSesionID() const { return m_tableroSesionID; }
    void setTableroSesionID(int value) { m_tableroSesionID = value; }
    void setBaseChartBarrasHorizontal(const QChart *value) { m_barrasHorizontal = value; }
    void setBaseChartColumnasVertical(const QChart *value) { m_columnasVertical = value; }
    void setBaseChartPie(const QChart *value) { m_pie = value; }
    void setBaseHorizStack(const QChart *value) { m_horizStack = value; }
    void setAParentMain(QWidget *value) { m_aParentMain = value; }
    void setACallBackGraficas(InfoIndicadoresGraficasCall value) { m_callBack = std::move(value); }
    void setACallBackGraficasAnimation(InfoIndicadoresGraficasLoadAnimationCall value)
    {
        m_callBackAnimation = std::move(value);
    }
    void setCambioValoresActivosGraficas(bool value) { m_actuales.cambioValoresActivosGraficas = value; }
    void setActualizarGraficasInicio(bool value) { m_actuales.actualizarGraficasInicio = value; }
    void setRefrescar(bool value) { m_actuales.refrescar = value; }

    int tableroIDActivo() const { return m_tableroIDActivo; }
    int tableroPosActivo() const { return m_tableroPosActivo; }
    bool existenLinks() const { return !m_links.empty(); }
    int cuentaLinks() const { return int(m_links.size()); }

    void generarLinks();
    void cargarDashlets(QLabel *link);
    // Definitions just read for the board feed its loader; without them the loader reads its own.
    void lanzarThreadGrafica(int iTableroID, int iPosicionLink,
                             std::shared_ptr<VelaClientDataSet> definiciones = nullptr);
    void setValoresActivosTablero();
    void mostrarMensajeEsperaTablero(bool lRefrescar);
    std::shared_ptr<VelaClientDataSet> getDashletsInformacion(int iTableroID);

    QLabel *getArrayLabelLink(int index) const { return m_links.at(std::size_t(index)); }
    BaseGridLayaout *getArrayBaseGridLayout(int index) const { return m_tableros.at(std::size_t(index)); }
    ThreadIndicadoresGraficasCardo *getArrayThreadGraficas(int index) const
    {
        return m_threads.at(std::size_t(index));
    }
    const ValoresRefrescar &valoresActivos(int index) const { return m_valores.at(std::size_t(index)); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int indiceTablero(int iTableroID) const;
    void ocultaTableros();
    void generarTableros(QWidget &gridPanelBase, VelaClientDataSet *definiciones);
    void lanza(int iTableroID, int p, std::shared_ptr<VelaClientDataSet> definiciones = nullptr);
    // A loader no longer current: it may still deliver its dashlet in work, and is freed once ended.
    void olvida(ThreadIndicadoresGraficasCardo *thread);

    std::shared_ptr<VelaClientDataSet> m_dataSet;
    QWidget *m_aParent;
    QWidget *m_aParentMain = nullptr;
    int m_tableroSesionID;
    LeeDefiniciones m_leeDefiniciones;
    ThreadIndicadoresGraficasCardo::EjecutaDashlet m_ejecuta;
    const QChart *m_barrasHorizontal = nullptr;
    const QChart *m_columnasVertical = nullptr;
    const QChart *m_pie = nullptr;
    const QChart *m_horizStack = nullptr;
    InfoIndicadoresGraficasCall m_callBack;
    InfoIndicadoresGraficasLoadAnimationCall m_callBackAnimation;
    std::vector<QLabel *> m_links;
    std::vector<BaseGridLayaout *> m_tableros;
    std::vector<ThreadIndicadoresGraficasCardo *> m_threads;
    std::vector<ValoresRefrescar> m_valores;
    std::vector<ThreadIndicadoresGraficasCardo *> m_olvidados;
    int m_tableroIDActivo = -1;
    int m_tableroPosActivo = -1;
    ValoresRefrescar m_actuales;
};

} // namespace cardo
