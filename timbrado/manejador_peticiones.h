#pragma once

#include "timbrado/peticion_ws.h"
#include "timbrado/timbres_fiscales_soap.h"

#include <QObject>
#include <QString>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace cardo {

class HiloPeticiones;
class VelaClientRegistry;

// How the stamping worker waits: while idle, and in the pause before each retry of a stamping
// package. The default waits on the condition for at most ms; tests put their own clock here.
// despierta says when the wait should end early; it is checked with the lock held.
class EsperaPeticiones
{
public:
    virtual ~EsperaPeticiones() = default;
    virtual void espera(std::unique_lock<std::mutex> &lock, std::condition_variable &condicion, int ms,
                        const std::function<bool()> &despierta);
};

// The settings the worker reads once, when the manager is made.
struct OpcionesPeticiones final
{
    // Retries of a stamping package and the pause before each one (ms).
    int intentos = 5;
    int esperaMs = 60000;
    TimeoutsPaquete timeouts;
    // Certificates trusted besides the system's, for an installation's own authority.
    QString certificados;
    std::shared_ptr<EsperaPeticiones> espera;

    static OpcionesPeticiones de(const VelaClientRegistry &registry);
};

// Runs a screen's stamping requests, oldest first and one at a time, on a worker thread of its
// own: the SOAP calls to the stamping service, the merge of receipt PDFs and downloads. The
// producer queues a request with lProceso raised and waits (esperaPeticion) for the worker to
// clear it; the outcome is then in the request (sRespuesta, sError, lResultadoMerge,
// lResultadoDownload).
//
// Destroying the manager ends the worker once the request in progress is finished (a stamping
// package between retries finishes its retries); stop() also aborts the call in progress and the
// pause of a retry. A producer that gives up on a request abandons the manager: the worker then
// finishes that request, lets it go and ends, and its thread object is freed by the main loop.
class ManejadorPeticiones final : public QObject
{
    Q_OBJECT
public:
    explicit ManejadorPeticiones(ILogBitacora *logBitacora, OpcionesPeticiones opciones = {},
                                 QObject *parent = nullptr);
    ~ManejadorPeticiones() override;
    ManejadorPeticiones(const ManejadorPeticiones &) = delete;
    ManejadorPeticiones &operator=(const ManejadorPeticiones &) = delete;

    void agregarPeticionWS(std::shared_ptr<PeticionWS> peticion);
    // Raises the request's cancel wish and wakes a retry pause of it.
    void cancela(PeticionWS &peticion);
    void stop();
    // The destructor will not wait for the worker (see the class).
    void abandona();

    ILogBitacora *logBitacora() const { return m_logBitacora; }
    // The workers of this process whose thread object still exists, abandoned ones included.
    static int trabajadoresVivos();

signals:
    // A request is finished; id is its address.
    void peticionTerminada(quintptr id);

private:
    ILogBitacora *m_logBitacora;
    HiloPeticiones *m_hilo;
    bool m_abandonado = false;
};

// The producer's wait: a local event loop until the worker finishes the request, at most
// limiteMs when it is above 0. False when the wait gave up: the request's cancel wish is then
// raised and the manager abandoned.
bool esperaPeticion(ManejadorPeticiones &manejador, PeticionWS &peticion, int limiteMs = 0);

// The text that starts sError of a call that failed.
extern const QString kSinConectividadTimbrado;

} // namespace cardo
