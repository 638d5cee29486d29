#pragma once

#include "foundation/date_time.h"
#include "tablero/dashlet_tipos.h"
#include "ui/forms/base_consulta.h"

#include <QRecursiveMutex>

#include <functional>
#include <memory>

class QChart;
class QChart;
class QCheckBox;
class QLabel;

namespace cardo {

class DmCliente;
class DmDashleets;
class GeneradorLinksTableros;
class VelaClientDataSet;
class VelaFecha;

// "Tablero de Inicio": the start page. It shows the attendance date, one link per board of the
// user's dashboard session and, below, the active board with its dashlets, which the links
// generator builds and its loaders fill. Every dashlet result reaches this screen on the main
// thread and goes into the widget of its name. A check box decides whether the page opens by
// itself when a company opens.
class InicioTablero final : public BaseConsulta
{
    Q_OBJECT
public:
    static constexpr int kIndexDerechos = 750;
    static constexpr int kHelpContext = 394003;
    // The registry's name of the screen.
    static QString clase() { return QStringLiteral("InicioTablero"); }
    // The page opens by itself: the user's setting and the consult right.
    static bool abreAlIniciar(const DmCliente &cliente);

    explicit InicioTablero(DmCliente &cliente, QWidget *parent = nullptr);
    ~InicioTablero() override;

    // The main window's reload request (a reconnect, or a new attendance date).
    bool actualizarGraficasInicio() const { return m_actualizarGraficasInicio; }
    void setActualizarGraficasInicio(bool value) { m_actualizarGraficasInicio = value; }
    // The main window hears of every new attendance date.
    void setAlValidarFecha(std::function<void(DateTime)> notice) { m_alValidarFecha = std::move(notice); }

    GeneradorLinksTableros *links() const { return m_links.get(); }
    VelaFecha *fechaGrafica() const { return m_fecha; }
    QCheckBox *mostrarPantalla() const { return m_ckMostrarPantalla; }
    QWidget *panelGraficas() const { return m_panelGraficas; }

    // The data callback and the start/end callback of the loaders.
    void infoIndicadoresGraficas(const QString &nombreComponente,
                                 const std::shared_ptr<VelaClientDataSet> &dataSet, const QString &error,
                                 EstiloDashlet estilo, int posTablero, int tableroID);
    void infoIndicadoresGraficasAnimacion(int posTablero, int tableroID, bool inicio);

protected:
    void conectaDatos() override;
    void refrescaDatos() override;
    void imprimir() override;
    void exportar() override;
    bool puedeAgregar(QString &mensaje) const override;
    bool puedeBorrar(QString &mensaje) const override;
    bool puedeModificar(QString &mensaje) const override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    bool tieneDerecho() const;
    void cargaTableros();
    void validaFecha(DateTime fecha);
    void ponFecha(DateTime fecha);
    const QChart *plantillaGrafica();

    DmCliente &m_cliente;
    std::unique_ptr<DmDashleets> m_dashleets;
    std::shared_ptr<VelaClientDataSet> m_datosListaTableros;
    std::unique_ptr<GeneradorLinksTableros> m_links;
    QWidget *m_generadorLayout = nullptr;
    QWidget *m_pnlParentLinks;
    VelaFecha *m_fecha;
    QWidget *m_panelGraficas;
    QCheckBox *m_ckMostrarPantalla;
    // Every chart style starts from the same look; made when the first board is built.
    std::unique_ptr<QChart> m_plantillaGrafica;
    std::function<void(DateTime)> m_alValidarFecha;
    bool m_cambioFechaAsistencia = false;
    bool m_refrescar = false;
    bool m_actualizarGraficasInicio = true;
    QRecursiveMutex m_csCriticalSection;
};

} // namespace cardo
