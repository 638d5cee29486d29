#include "timbrado/manejador_peticiones.h"

#include "foundation/error.h"
#include "session/vela_client_registry.h"
#include "timbrado/descarga_archivo.h"
#include "timbrado/encabezado_timbrado.h"
#include "timbrado/pdf_merge.h"
#include "timbrado/thread_stack.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QThread>
#include <QTimer>

#include <chrono>

namespace cardo {

const QString kSinConectividadTimbrado = QStringLiteral("No hay conectividad con el Sistema de Timbrado.  ");

namespace {

constexpr int kEsperaInactivoMs = 200;

const auto kEventoTerminadas = QEvent::Type(QEvent::User + 319);

std::atomic<int> trabajadoresVivosPeticiones = 0;

const QString kEnviandoRecibos = QStringLiteral("Enviando Recibos...");

} // namespace

void EsperaPeticiones::espera(std::unique_lock<std::mutex> &lock, std::condition_variable &condicion, int ms,
                              const std::function<bool()> &despierta)
{
    condicion.wait_for(lock, std::chrono::milliseconds(qMax(ms, 0)), despierta);
}

OpcionesPeticiones OpcionesPeticiones::de(const VelaClientRegistry &registry)
{
    OpcionesPeticiones o;
    o.intentos = registry.timbradoPaqueteIntentos();
    o.esperaMs = registry.timbradoPaqueteEspera();
    o.timeouts = leeTimeoutsPaquete(registry);
    return o;
}

// The worker. It outlives an abandoning manager: then it frees itself from the main loop once
// its run has ended.
class HiloPeticiones final : public QThread
{
public:
    explicit HiloPeticiones(OpcionesPeticiones opciones)
        : m_opciones(std::move(opciones))
    {
        ++trabajadoresVivosPeticiones;
        if (!m_opciones.espera) {
            m_opciones.espera = std::make_shared<EsperaPeticiones>();
        }
        connect(this, &QThread::finished, this, [this] {
            m_finAtendido = true;
            if (m_abandonado) {
                deleteLater();
            }
        });
    }

    ~HiloPeticiones() override
    {
        // The run's last unlock comes before the destruction for the thread checks too, which do
        // not see QThread's own join.
        const std::scoped_lock lock(m_mutex, m_mutexTerminadas);
        --trabajadoresVivosPeticiones;
    }

    // Called on the main thread.
    void agrega(std::shared_ptr<PeticionWS> peticion)
    {
        m_cola.push(std::move(peticion));
        const std::lock_guard lock(m_mutex);
        m_condicion.notify_all();
    }
    void cancela(PeticionWS &peticion)
    {
        const std::lock_guard lock(m_mutex);
        peticion.lCancelar = true;
        m_condicion.notify_all();
    }
    void termina()
    {
        const std::lock_guard lock(m_mutex);
        m_procesando = false;
        m_condicion.notify_all();
    }
    void stop()
    {
        const std::lock_guard lock(m_mutex);
        m_abortar = true;
        m_procesando = false;
        m_condicion.notify_all();
    }
    void abandona()
    {
        termina();
        m_abandonado = true;
        if (m_finAtendido) {
            deleteLater();
        }
    }

    // The manager told of each finished request, on the main thread; none once abandoned.
    void setManejador(ManejadorPeticiones *manejador) { m_manejador = manejador; }

    bool event(QEvent *e) override
    {
        // The lock first: the event was made before the worker's last unlock.
        std::vector<quintptr> terminadas;
        bool nuestro = false;
        {
            const std::lock_guard lock(m_mutexTerminadas);
            nuestro = e->type() == kEventoTerminadas;
            if (nuestro) {
                terminadas.swap(m_terminadas);
            }
        }
        if (!nuestro) {
            return QThread::event(e);
        }
        for (const quintptr id : terminadas) {
            if (m_manejador != nullptr) {
                emit m_manejador->peticionTerminada(id);
            }
        }
        return true;
    }

protected:
    void run() override
    {
        const WSTimbradoCrypt crypt;
        while (m_procesando) {
            std::shared_ptr<PeticionWS> peticion = m_cola.pop();
            if (!peticion) {
                std::unique_lock lock(m_mutex);
                m_opciones.espera->espera(lock, m_condicion, kEsperaInactivoMs,
                                          [this] { return !m_procesando || m_cola.count() > 0; });
                continue;
            }
            ejecuta(*peticion, crypt);
            const auto id = quintptr(peticion.get());
            peticion->lProceso = false;
            peticion.reset();
            // The event is made before the lock that the main thread takes when it reads the list,
            // so that its making comes before its delivery for the thread checks too.
            auto *aviso = new QEvent(kEventoTerminadas);
            {
                const std::lock_guard lock(m_mutexTerminadas);
                m_terminadas.push_back(id);
            }
            QCoreApplication::postEvent(this, aviso);
        }
        const std::scoped_lock fin(m_mutex, m_mutexTerminadas);
    }

private:
    void ejecuta(PeticionWS &p, const WSTimbradoCrypt &crypt)
    {
        p.sRespuesta.clear();
        p.sError.clear();
        p.wsConfig.reset();
        const TipoPeticionWS tipo = p.tipoPeticion;
        const bool local =
            tipo == TipoPeticionWS::peticionMergePDF || tipo == TipoPeticionWS::peticionDownloadFile;
        try {
            if (!local) {
                p.wsConfig = std::make_shared<WebServiceConfig>(m_opciones.timeouts);
                if (p.lTimeoutsPaquete) {
                    p.wsConfig->usarTimeoutsPaquete();
                }
                auto cnx = std::make_shared<TimbresFiscalesSoap>(p.sURL, p.wsConfig);
                cnx->setCancelacion(&m_abortar);
                if (!m_opciones.certificados.isEmpty()) {
                    cnx->setCertificadosConfiables(m_opciones.certificados);
                }
                p.cnxSoap = std::move(cnx);
            }
            const auto llama = [&p, &crypt](QString (TimbresFiscalesSoap::*operacion)(const QString &)) {
                p.sRespuesta = crypt.desencriptar((*p.cnxSoap.*operacion)(crypt.encriptar(p.sPeticion)));
            };
            switch (tipo) {
            case TipoPeticionWS::peticionTimbrado:
                timbrarConReintentos(p, crypt);
                break;
            case TipoPeticionWS::peticionCancelarTimbrado:
                llama(&TimbresFiscalesSoap::cancelarTimbre);
                break;
            case TipoPeticionWS::peticionCancelarTimbradoAsincrono:
                llama(&TimbresFiscalesSoap::cancelarTimbreInit);
                break;
            case TipoPeticionWS::peticionCancelarTimbradoAsincronoStatus:
                llama(&TimbresFiscalesSoap::cancelarTimbreStatus);
                break;
            case TipoPeticionWS::peticionTomarRecibosPDF:
                llama(&TimbresFiscalesSoap::periodoGetRecibosImpresos);
                break;
            case TipoPeticionWS::peticionTomarRecibosXML:
                llama(&TimbresFiscalesSoap::periodoGetRecibosXML);
                break;
            case TipoPeticionWS::peticionMergePDF:
                une(p);
                break;
            case TipoPeticionWS::peticionDownloadFile:
                p.lResultadoDownload = descargaArchivo(p.sArchivoOrigen, p.sLocalFile, p.aCallback,
                                                       p.sArchivoDestino, &m_abortar);
                break;
            case TipoPeticionWS::peticionAuditoriaConceptosTimbrado:
                llama(&TimbresFiscalesSoap::auditarConceptosCARDO);
                break;
            case TipoPeticionWS::peticionRFCValidar:
            case TipoPeticionWS::peticionRFCEmpleados:
                llama(&TimbresFiscalesSoap::rfcValidar);
                break;
            case TipoPeticionWS::peticionConciliacionNominaTimbrado:
            case TipoPeticionWS::peticionAplicacionConciliacionNominaTimbrado:
                p.sError = QStringLiteral("Esta opción no ha sido implementada");
                return;
            }
            if (!local && p.sRespuesta.isEmpty() && p.sError.isEmpty() && !p.lCancelar) {
                p.sError = QStringLiteral("El Sistema de Timbrado no envió respuesta.");
            }
        } catch (const Error &e) {
            p.sRespuesta.clear();
            p.sError = kSinConectividadTimbrado + e.message();
        } catch (const std::exception &e) {
            p.sRespuesta.clear();
            p.sError = kSinConectividadTimbrado + QString::fromLocal8Bit(e.what());
        }
    }

    void une(PeticionWS &p)
    {
        if (p.slGrupoPDF.isEmpty()) {
            throw Error(QStringLiteral("No hay archivos PDF que unir."));
        }
        PDFMerge merge;
        merge.setPathOrigen(QString());
        merge.setPathDestino(QFileInfo(p.slGrupoPDF.first()).absolutePath());
        p.lResultadoMerge = merge.testMerge(p.slGrupoPDF, QFileInfo(p.sArchivoDestino).fileName());
        if (!p.lResultadoMerge) {
            p.sError = merge.error();
        }
    }

    void mensaje(const PeticionWS &p, const QString &texto) const
    {
        if (p.aCallbackMensaje) {
            p.aCallbackMensaje(texto);
        }
    }

    // The first package goes with TimbrarValidar; each retry, after its pause, with Timbrar and
    // the package time-outs. The answer of the first attempt that gives one is kept; sError keeps
    // the last failure.
    void timbrarConReintentos(PeticionWS &p, const WSTimbradoCrypt &crypt)
    {
        if (p.lCancelar) {
            return;
        }
        QString resultado;
        try {
            resultado = crypt.desencriptar(p.cnxSoap->timbrarValidar(crypt.encriptar(p.sPeticion)));
        } catch (const Error &e) {
            p.sError = kSinConectividadTimbrado + e.message();
            const QString segundos = QString::number(qRound(m_opciones.esperaMs / 1000.0));
            for (int i = 1; i <= m_opciones.intentos; ++i) {
                p.wsConfig->usarTimeoutsPaquete();
                mensaje(p, QStringLiteral("Reintento de timbrado %1 en %2 segundos...").arg(i).arg(segundos));
                if (p.lCancelar || pausa(p)) {
                    break;
                }
                mensaje(p, kEnviandoRecibos);
                try {
                    p.sRespuesta = crypt.desencriptar(p.cnxSoap->timbrar(crypt.encriptar(p.sPeticion)));
                    if (!p.sRespuesta.isEmpty()) {
                        resultado = p.sRespuesta;
                        break;
                    }
                } catch (const Error &r) {
                    p.sError = kSinConectividadTimbrado + r.message();
                }
            }
            mensaje(p, kEnviandoRecibos);
        }
        p.sRespuesta = resultado;
    }

    // The pause before a retry; true when a cancel or stop ended it.
    bool pausa(PeticionWS &p)
    {
        std::unique_lock lock(m_mutex);
        const auto despierta = [this, &p] { return p.lCancelar.load() || m_abortar.load(); };
        if (!despierta()) {
            m_opciones.espera->espera(lock, m_condicion, m_opciones.esperaMs, despierta);
        }
        return despierta();
    }

    OpcionesPeticiones m_opciones;
    ThreadStack m_cola;
    std::mutex m_mutex;
    std::condition_variable m_condicion;
    std::atomic<bool> m_procesando = true;
    std::atomic<bool> m_abortar = false;
    std::mutex m_mutexTerminadas;
    std::vector<quintptr> m_terminadas;
    // Main thread only.
    ManejadorPeticiones *m_manejador = nullptr;
    bool m_abandonado = false;
    bool m_finAtendido = false;
};

ManejadorPeticiones::ManejadorPeticiones(ILogBitacora *logBitacora, OpcionesPeticiones opciones,
                                         QObject *parent)
    : QObject(parent)
    , m_logBitacora(logBitacora)
    , m_hilo(new HiloPeticiones(std::move(opciones)))
{
    // The worker's thread object lives on this thread: the producer hears of each finished request
    // in its event loop.
    m_hilo->setManejador(this);
    m_hilo->start();
}

ManejadorPeticiones::~ManejadorPeticiones()
{
    m_hilo->setManejador(nullptr);
    if (m_abandonado) {
        m_hilo->abandona();
        return;
    }
    m_hilo->termina();
    m_hilo->wait();
    delete m_hilo;
}

int ManejadorPeticiones::trabajadoresVivos()
{
    return trabajadoresVivosPeticiones;
}

void ManejadorPeticiones::agregarPeticionWS(std::shared_ptr<PeticionWS> peticion)
{
    m_hilo->agrega(std::move(peticion));
}

void ManejadorPeticiones::cancela(PeticionWS &peticion)
{
    m_hilo->cancela(peticion);
}

void ManejadorPeticiones::stop()
{
    m_hilo->stop();
}

void ManejadorPeticiones::abandona()
{
    m_abandonado = true;
    m_hilo->termina();
}

bool esperaPeticion(ManejadorPeticiones &manejador, PeticionWS &peticion, int limiteMs)
{
    if (!peticion.lProceso) {
        return true;
    }
    QEventLoop loop;
    const auto id = quintptr(&peticion);
    QObject::connect(&manejador, &ManejadorPeticiones::peticionTerminada, &loop,
                     [&loop, id](quintptr terminada) {
                         if (terminada == id) {
                             loop.quit();
                         }
                     });
    QTimer limite;
    if (limiteMs > 0) {
        limite.setSingleShot(true);
        QObject::connect(&limite, &QTimer::timeout, &loop, &QEventLoop::quit);
        limite.start(limiteMs);
    }
    if (peticion.lProceso) {
        loop.exec();
    }
    if (peticion.lProceso) {
        manejador.cancela(peticion);
        manejador.abandona();
        return false;
    }
    return true;
}

} // namespace cardo
