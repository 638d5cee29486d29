#include "timbrado/manejador_peticiones.h"

#include "foundation/error.h"
#include "foundation/vela_client_data_set.h"
#include "session/vela_client_registry.h"
#include "timbrado/conciliacion_timbrado.h"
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
#include <optional>
#include <utility>

namespace cardo {

const QString kSinConectividadTimbrado = QStringLiteral("No hay conectividad con el Sistema de Timbrado.  ");

namespace {

constexpr int kEsperaInactivoMs = 200;

const auto kEventoTerminadas = QEvent::Type(QEvent::User + 319);

std::atomic<int> trabajadoresVivosPeticiones = 0;

const QString kEnviandoRecibos = QStringLiteral("Enviando Recibos...");

// The error code of a reconciliation in which the service reconciled no payroll.
constexpr int kSinNominasConciliadas = 81012;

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
        std::vector<std::function<void()>> avisos;
        bool nuestro = false;
        {
            const std::lock_guard lock(m_mutexTerminadas);
            nuestro = e->type() == kEventoTerminadas;
            if (nuestro) {
                terminadas.swap(m_terminadas);
                avisos.swap(m_avisos);
            }
        }
        if (!nuestro) {
            return QThread::event(e);
        }
        for (const std::function<void()> &aviso : avisos) {
            if (m_manejador != nullptr) {
                aviso();
            }
        }
        avisos.clear();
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
        // The reconciliations make their connection when they send.
        const bool local = tipo == TipoPeticionWS::peticionMergePDF ||
                           tipo == TipoPeticionWS::peticionDownloadFile ||
                           tipo == TipoPeticionWS::peticionConciliacionNominaTimbrado ||
                           tipo == TipoPeticionWS::peticionAplicacionConciliacionNominaTimbrado;
        try {
            if (!local) {
                p.cnxSoap = conexion(p, p.sURL);
                if (p.lTimeoutsPaquete) {
                    p.wsConfig->usarTimeoutsPaquete();
                }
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
                concilia(p);
                return;
            case TipoPeticionWS::peticionAplicacionConciliacionNominaTimbrado:
                aplicaConciliacion(p);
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

    // The state of a reconciliation in progress: its message, its progress, the packet of the
    // update data set made by the last refresh.
    struct Conciliacion
    {
        QString mensaje;
        int avance = 0;
        std::optional<QByteArray> actualizacion;
    };

    // The progress callback on the main thread, with copies: the worker goes on meanwhile. It goes
    // the way of the finished requests, so that it comes before its request's end; once the
    // manager is gone nothing is called back.
    void notificaAvance(PeticionWS &p, Conciliacion &c)
    {
        if (!p.aCallbackActualizacion) {
            c.actualizacion.reset();
            return;
        }
        std::function<void()> aviso = [callback = p.aCallbackActualizacion, mensaje = c.mensaje,
                                       avance = c.avance,
                                       paquete = std::exchange(c.actualizacion, std::nullopt),
                                       params = p.oParamsConciliacion]() mutable {
            std::unique_ptr<VelaClientDataSet> datos;
            if (paquete) {
                datos = std::make_unique<VelaClientDataSet>();
                try {
                    datos->setData(*paquete);
                } catch (const Error &) {
                    datos.reset();
                }
            }
            callback(mensaje, avance, datos.get(), &params);
        };
        auto *evento = new QEvent(kEventoTerminadas);
        {
            const std::lock_guard lock(m_mutexTerminadas);
            m_avisos.push_back(std::move(aviso));
        }
        QCoreApplication::postEvent(this, evento);
    }

    static void marcaError(PeticionWS &p)
    {
        p.oParamsConciliacion.addBoolean(QStringLiteral("ERROR_CONCILIACION"), true);
    }

    static QString erroresMensaje(const PeticionWS &p)
    {
        const int i = p.oParamsConciliacion.indexOf(QStringLiteral("ERRORES_MENSAJE"));
        return i < 0 ? QString() : p.oParamsConciliacion.at(i).value.toString();
    }

    // A new packet for the screen's update data set; false with the failure as the message.
    static bool actualizaDatos(PeticionWS &p, Conciliacion &c)
    {
        try {
            c.actualizacion = p.operacionesConciliacion->datosUpdate(p.oParamsConciliacion);
            return true;
        } catch (const Error &e) {
            c.mensaje = e.message();
            marcaError(p);
            return false;
        }
    }

    static void manejaError(PeticionWS &p, Conciliacion &c, int codigo)
    {
        p.oParamsConciliacion.addString(QStringLiteral("CodigoError"), QString::number(codigo));
        if (!p.operacionesConciliacion->manejarErrorNube(p.oParamsConciliacion)) {
            c.mensaje = erroresMensaje(p);
            marcaError(p);
        }
        actualizaDatos(p, c);
    }

    // Both sequences: the parameters' error flag down; false (after telling why) when the request
    // has no operations to run or was cancelled.
    bool iniciaConciliacion(PeticionWS &p, Conciliacion &c, const QString &cancelando)
    {
        p.oParamsConciliacion.addBoolean(QStringLiteral("ERROR_CONCILIACION"), false);
        if (!p.operacionesConciliacion) {
            p.sError = QStringLiteral("Esta opción no ha sido implementada");
            return false;
        }
        if (p.lCancelar) {
            c.mensaje = cancelando;
            notificaAvance(p, c);
            return false;
        }
        return true;
    }

    void concilia(PeticionWS &p)
    {
        Conciliacion c;
        if (!iniciaConciliacion(p, c, QStringLiteral("Cancelando conciliación..."))) {
            return;
        }
        try {
            const OperacionesConciliacion &op = *p.operacionesConciliacion;
            op.obtenerXMLEmpleados(p.oParamsConciliacion);
            c.avance = 30;
            c.mensaje = QStringLiteral("Generando petción XMl...");
            notificaAvance(p, c);
            const QString peticion = op.peticionConciliacionNube(p.oParamsConciliacion);
            c.avance = 60;
            c.mensaje = QStringLiteral("Envio de petición sistema de timbrado...");
            notificaAvance(p, c);
            const RespuestaConciliacionTimbradoNomina r = enviaConciliacionNominas(
                peticion, p.sURL, [this, &p](const QString &endpoint) { return conexion(p, endpoint); });
            c.avance = 100;
            if (!r.lHayRespuesta) {
                marcaError(p);
                c.mensaje = r.sMensaje.trimmed();
            } else if (r.respuesta.resultado.errores) {
                QString eventos;
                for (const QString &e : *r.respuesta.bitacora.eventos) {
                    eventos += e + QStringLiteral("\r\n");
                }
                c.mensaje = eventos;
                marcaError(p);
            } else if (VelaClientDataSet &errores = *r.respuesta.resultado.erroresDS;
                       errores.isActive() && !errores.isEmpty()) {
                errores.first();
                const QString detalle = errores.field(QStringLiteral("DETALLE")).asString();
                c.mensaje = detalle.trimmed().isEmpty()
                                ? errores.field(QStringLiteral("DESCRIPCION")).asString()
                                : detalle;
                marcaError(p);
                manejaError(p, c, errores.field(QStringLiteral("ERRORID")).asInteger());
            } else {
                QString xml = r.respuestaXML;
                for (const QString &declaracion :
                     {QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"),
                      QStringLiteral("<?xml version=\"1.0\" standalone=\"yes\"?>"),
                      QStringLiteral("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>")}) {
                    const qsizetype at = xml.indexOf(declaracion);
                    if (at >= 0) {
                        xml.remove(at, declaracion.size());
                    }
                }
                p.oParamsConciliacion.addString(QStringLiteral("XML_CONCILIACION_NUBE"), xml);
                c.avance = 80;
                c.mensaje = QStringLiteral("Conciliando periodo de nómina...");
                notificaAvance(p, c);
                c.avance = 100;
                if (r.respuesta.resultado.totalNominasConciliadas != 0) {
                    if (op.iniciarConciliacion(p.oParamsConciliacion)) {
                        c.mensaje = QStringLiteral("Conciliación terminada.");
                        if (!erroresMensaje(p).trimmed().isEmpty()) {
                            c.mensaje = erroresMensaje(p);
                        }
                        actualizaDatos(p, c);
                    } else {
                        c.mensaje = erroresMensaje(p);
                        marcaError(p);
                    }
                } else {
                    c.mensaje = QStringLiteral("Conciliación terminada.");
                    manejaError(p, c, kSinNominasConciliadas);
                }
            }
        } catch (const Error &e) {
            c.avance = 100;
            c.mensaje = e.message();
            marcaError(p);
        }
        notificaAvance(p, c);
    }

    void aplicaConciliacion(PeticionWS &p)
    {
        Conciliacion c;
        if (!iniciaConciliacion(p, c, QStringLiteral("Cancelando aplicación de conciliación..."))) {
            return;
        }
        c.avance = 40;
        c.mensaje = QStringLiteral("Aplicando conciliación...");
        notificaAvance(p, c);
        c.avance = 100;
        try {
            if (p.operacionesConciliacion->aplicarConciliacion(p.oParamsConciliacion)) {
                c.mensaje = QStringLiteral("Aplicación de conciliación terminada.");
                actualizaDatos(p, c);
            } else {
                c.mensaje = erroresMensaje(p);
                marcaError(p);
            }
        } catch (const Error &e) {
            c.mensaje = e.message();
            marcaError(p);
        }
        notificaAvance(p, c);
    }

    // A connection of this worker: its cancel, its trusted certificates, the call time-outs.
    std::shared_ptr<TimbresFiscalesSoap> conexion(PeticionWS &p, const QString &endpoint)
    {
        p.wsConfig = std::make_shared<WebServiceConfig>(m_opciones.timeouts);
        auto cnx = std::make_shared<TimbresFiscalesSoap>(endpoint, p.wsConfig);
        cnx->setCancelacion(&m_abortar);
        if (!m_opciones.certificados.isEmpty()) {
            cnx->setCertificadosConfiables(m_opciones.certificados);
        }
        return cnx;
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
    // The reconciliations' progress notices, for the main thread.
    std::vector<std::function<void()>> m_avisos;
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
