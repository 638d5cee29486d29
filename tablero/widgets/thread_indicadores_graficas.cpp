/*
 * Loads the dashlets of one board on a worker thread and passes each result to the main thread,
 * waiting there before it goes on. A state shared between a loader and its queued calls tells when
 * a call has run or the board has been abandoned. A second state, one for the whole program,
 * counts the loaders so that others can wait until none is active. A loader enters the counts when
 * it is built and leaves the active one at the end of run(), or in the destructor if it never
 * started.
 */
#include "tablero/widgets/thread_indicadores_graficas.h"

#include "foundation/vela_client_data_set.h"
#include "foundation/widgets/vela_dialogo.h"

#include <QCoreApplication>

#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>

namespace cardo {

// Shared by a loader and the calls it queued on the main thread, which may run after the loader
// object is gone.
struct DashletSincronia
{
    // Guards abandonado and also the flag that each queued call sets when it has run.
    std::mutex mutex;
    std::condition_variable cambio;
    bool abandonado = false;
};

namespace {

// activos changes under the mutex because esperaInactivos() sleeps on it; vivos has no one
// waiting, so an atomic is enough.
struct DashletCuentas
{
    std::mutex mutex;
    std::condition_variable cambio;
    int activos = 0;
    std::atomic<int> vivos{0};
};

DashletCuentas &dashletCuentas()
{
    static DashletCuentas cuentas;
    return cuentas;
}

} // namespace

void cargaPaqueteDashlet(VelaClientDataSet &dataSet, const OleVariant &paquete)
{
    dataSet.setData(paquete.isByteArray() ? paquete.toByteArray() : QByteArray());
}

ThreadIndicadoresGraficasCardo::ThreadIndicadoresGraficasCardo(
    InfoIndicadoresGraficasCall callBack, InfoIndicadoresGraficasLoadAnimationCall callBackAnimation,
    EjecutaDashlet ejecuta)
    : m_infoProc(std::move(callBack))
    , m_infoProcAnimation(std::move(callBackAnimation))
    , m_ejecuta(std::move(ejecuta))
    , m_sincronia(std::make_shared<DashletSincronia>())
{
    // Counted here and not in run(), so a loader that is built but not yet started already keeps
    // esperaInactivos() waiting.
    ++dashletCuentas().vivos;
    {
        const std::lock_guard lock(dashletCuentas().mutex);
        ++dashletCuentas().activos;
    }
}

ThreadIndicadoresGraficasCardo::~ThreadIndicadoresGraficasCardo()
{
    // Abandoning comes first because the loader may be blocked on a call that only the main thread
    // can run; a bare wait() there would never return.
    if (isRunning()) {
        abandona();
        wait();
    }
    if (!isFinished()) {
        // Never started: its run will not lower the count.
        const std::lock_guard lock(dashletCuentas().mutex);
        --dashletCuentas().activos;
        dashletCuentas().cambio.notify_all();
    }
    --dashletCuentas().vivos;
}

int ThreadIndicadoresGraficasCardo::activos()
{
    const std::lock_guard lock(dashletCuentas().mutex);
    return dashletCuentas().activos;
}

bool ThreadIndicadoresGraficasCardo::esperaInactivos(int msecs)
{
    // Returns at once when the count is already zero. It processes no events, so on the main
    // thread it cannot help a loader that is waiting for a delivery.
    std::unique_lock lock(dashletCuentas().mutex);
    return dashletCuentas().cambio.wait_for(lock, std::chrono::milliseconds(msecs),
                                            [] { return dashletCuentas().activos == 0; });
}

int ThreadIndicadoresGraficasCardo::vivos()
{
    return dashletCuentas().vivos.load();
}

void ThreadIndicadoresGraficasCardo::abandona()
{
    {
        // Set under the mutex so that a loader between testing the flag and falling asleep cannot
        // miss the notification.
        const std::lock_guard lock(m_sincronia->mutex);
        m_sincronia->abandonado = true;
    }
    m_sincronia->cambio.notify_all();
    terminar();
    connect(this, &QThread::finished, this, &QObject::deleteLater);
    // Tested after connecting, because a loader that ended earlier, or never started, will not
    // send finished again. If it ends between the two steps, deleteLater() is called twice, which
    // Qt allows.
    if (isFinished() || !isRunning()) {
        deleteLater();
    }
}

bool ThreadIndicadoresGraficasCardo::sincroniza(std::function<void()> fn)
{
    // The queued call holds its own references to the state and the flag, since after abandonment
    // it may run when this function has returned and the loader is gone.
    const std::shared_ptr<DashletSincronia> sincronia = m_sincronia;
    const auto hecho = std::make_shared<bool>(false);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [sincronia, hecho, fn = std::move(fn)] {
            bool abandonado = false;
            {
                const std::lock_guard lock(sincronia->mutex);
                abandonado = sincronia->abandonado;
            }
            // fn runs without the lock so that it may itself lead to abandona(), which takes the
            // same mutex.
            if (!abandonado) {
                fn();
            }
            {
                const std::lock_guard lock(sincronia->mutex);
                *hecho = true;
            }
            sincronia->cambio.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock lock(sincronia->mutex);
    sincronia->cambio.wait(lock, [&] { return *hecho || sincronia->abandonado; });
    return !sincronia->abandonado;
}

void ThreadIndicadoresGraficasCardo::run()
{
    m_iniciarAnimation = true;
    sincroniza([this] {
        if (m_infoProcAnimation) {
            m_infoProcAnimation(m_posTablero, m_tableroID, true);
        }
    });
    if (m_datos) {
        try {
            VelaClientDataSet &datos = *m_datos;
            datos.first();
            while (!datos.eof() && !statusTerminate()) {
                const int tipo = datos.field(QStringLiteral("DashletTipo")).asInteger();
                // Types 1 and 3 go without a style; type 2 needs one from 1 to 4, which makes the
                // cast valid. Other values are skipped, so type 2 with style 5 loads nothing.
                if (tipo == 1 || tipo == 3) {
                    const int id = datos.field(QStringLiteral("DashletID")).asInteger();
                    procesaDashlet(id, tipo == 1 ? nombreListado(id) : nombreIndicador(id),
                                   EstiloDashlet::tpNingunoEstilo);
                } else if (tipo == 2) {
                    const int estilo = datos.field(QStringLiteral("DashletEstilo")).asInteger();
                    if (estilo >= 1 && estilo <= 4) {
                        const int id = datos.field(QStringLiteral("DashletID")).asInteger();
                        procesaDashlet(id, nombreGrafica(id), EstiloDashlet(estilo));
                    }
                }
                datos.next();
            }
        } catch (const std::exception &error) {
            const QString mensaje = QString::fromUtf8(error.what());
            sincroniza([mensaje] { dialogoError(QStringLiteral("Error"), mensaje, 0); });
        }
    }
    m_iniciarAnimation = false;
    sincroniza([this] {
        if (m_infoProcAnimation) {
            m_infoProcAnimation(m_posTablero, m_tableroID, false);
        }
    });
    terminar();
    // Lowered last, after the end notice, so a count of zero means that no loader has a delivery
    // left to make.
    const std::lock_guard lock(dashletCuentas().mutex);
    --dashletCuentas().activos;
    dashletCuentas().cambio.notify_all();
}

void ThreadIndicadoresGraficasCardo::procesaDashlet(int dashletID, const QString &nombre,
                                                    EstiloDashlet estilo)
{
    // An exception stays within its dashlet, and the loop in run() goes on to the next.
    try {
        auto dataSet = std::make_shared<VelaClientDataSet>();
        const OleVariant paquete =
            m_ejecuta ? m_ejecuta(m_error, m_sesionIDDashlet, dashletID) : OleVariant(0);
        cargaPaqueteDashlet(*dataSet, paquete);
        // Copied so that the main thread reads its own string and not the member that the loader
        // writes.
        const QString error = m_error;
        sincroniza([this, nombre, dataSet, error, estilo] {
            if (m_infoProc) {
                m_infoProc(nombre, dataSet, error, estilo, m_posTablero, m_tableroID);
            }
        });
    } catch (const std::exception &error) {
        m_error = QString::fromUtf8(error.what());
    }
}

} // namespace cardo
