#pragma once

#include "foundation/ole_variant.h"
#include "tablero/dashlet_tipos.h"

#include <QThread>

#include <atomic>
#include <functional>
#include <memory>

namespace cardo {

class VelaClientDataSet;
struct DashletSincronia;

// The loader of one board: on its own thread it runs the board's dashlets one after another and
// hands each result to the main thread, where the widgets are filled. It never touches a widget:
// the two notices, every delivery and the error box run on the main thread by queued calls, and
// the loader waits until each has run.
//
// terminar() asks it to stop between dashlets: the dashlet in work is still delivered, no further
// one starts, the end notice is still sent. abandona() is for the board's owner going away: from
// then on no call reaches the main thread (a delivery already queued does nothing), the loader
// stops after the server call in work, and it frees itself once it has ended, so the owner
// never waits on a slow server.
class ThreadIndicadoresGraficasCardo final : public QThread
{
    Q_OBJECT
public:
    // Runs one dashlet on the server (DmDashleets::ejecutarDashlet): the packet, or the integer 0
    // with the message in sError.
    using EjecutaDashlet = std::function<OleVariant(QString &sError, int iSesionID, int iDashletID)>;

    ThreadIndicadoresGraficasCardo(InfoIndicadoresGraficasCall callBack,
                                   InfoIndicadoresGraficasLoadAnimationCall callBackAnimation,
                                   EjecutaDashlet ejecuta);
    ~ThreadIndicadoresGraficasCardo() override;

    int posTablero() const { return m_posTablero; }
    void setPosTablero(int value) { m_posTablero = value; }
    int sesionIDDashlet() const { return m_sesionIDDashlet; }
    void setSesionIDDashlet(int value) { m_sesionIDDashlet = value; }
    int tableroID() const { return m_tableroID; }
    void setTableroID(int value) { m_tableroID = value; }
    // The board's definitions; read only by the loader once it has started. May be empty.
    void setDatosConsultaDashlets(std::shared_ptr<VelaClientDataSet> datos) { m_datos = std::move(datos); }

    // True once the loader was asked to stop or has ended.
    bool statusTerminate() const { return m_terminado.load(); }
    void terminar() { m_terminado.store(true); }
    // Main thread only; the object must not be used afterwards.
    void abandona();

    // Loaders whose run has not ended yet, in the whole program.
    static int activos();
    // Waits, at most msecs, until no loader runs; true when none does.
    static bool esperaInactivos(int msecs);
    // Loader objects not yet freed.
    static int vivos();

protected:
    void run() override;

private:
    void procesaDashlet(int dashletID, const QString &nombre, EstiloDashlet estilo);
    // Runs fn on the main thread and waits for it; false (fn not run) once abandoned.
    bool sincroniza(std::function<void()> fn);

    InfoIndicadoresGraficasCall m_infoProc;
    InfoIndicadoresGraficasLoadAnimationCall m_infoProcAnimation;
    EjecutaDashlet m_ejecuta;
    std::shared_ptr<VelaClientDataSet> m_datos;
    std::shared_ptr<DashletSincronia> m_sincronia;
    QString m_error;
    int m_posTablero = 0;
    int m_sesionIDDashlet = 0;
    int m_tableroID = 0;
    bool m_iniciarAnimation = true;
    std::atomic<bool> m_terminado{false};
};

// Loads a packet that a dashboard read returned; anything but a data packet raises the data-set
// engine's invalid-packet error.
void cargaPaqueteDashlet(VelaClientDataSet &dataSet, const OleVariant &paquete);

} // namespace cardo
