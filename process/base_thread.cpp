/*
 * Carries one server process from its entry in the process list to its end signal. The constructor
 * adds the entry, the setters fill in the run, and run() marks the start, calls the subclass's
 * ejecutaProceso and records the result or the failure. The entry is shared with the list's other
 * users, so it is read and written under the list's lock.
 */
#include "process/base_thread.h"

#include "foundation/error.h"

#include <QDateTime>
#include <QMutexLocker>

namespace cardo {

DateTime relojProcesoSistema()
{
    return DateTime::fromQDateTime(QDateTime::currentDateTime());
}

BaseThread::BaseThread(ProcessList &lista, ContextoProceso contexto, RelojProceso reloj, bool conReceptor,
                       QObject *parent)
    : QThread(parent)
    , m_lista(lista)
    , m_contexto(std::move(contexto))
    , m_reloj(reloj ? std::move(reloj) : RelojProceso(relojProcesoSistema))
{
    // The clock is read through the member, because the parameter has been moved from.
    m_info = &m_lista.agrega(conReceptor, m_reloj());
    m_indice = m_info->index();
}

BaseThread::~BaseThread() = default;

int BaseThread::proceso() const
{
    QMutexLocker locker(&m_lista.lock());
    return m_info->proceso();
}

void BaseThread::setProceso(int value)
{
    QMutexLocker locker(&m_lista.lock());
    m_info->setProceso(value);
}

void BaseThread::cargaParametros(const VelaParams *fuente)
{
    // A null source clears the parameters.
    m_parametros = fuente ? *fuente : VelaParams();
}

void BaseThread::asignaCargo(const OleVariant &value)
{
    QMutexLocker locker(&m_lista.lock());
    m_info->setCargo(value);
}

Error BaseThread::procesoAjeno(int proceso)
{
    return Error(
        QString::fromUtf8("El proceso %1 no es un proceso de este módulo; no se ejecutó.").arg(proceso));
}

OleVariant BaseThread::parametro(const QString &nombre) const
{
    const int i = m_parametros.indexOf(nombre);
    if (i < 0) {
        throw Error(QString::fromUtf8("No se encontró el parámetro '%1'").arg(nombre));
    }
    return m_parametros.at(i).value;
}

void BaseThread::avisa(ProcessInfo::Aviso aviso)
{
    // run() calls this with the list's lock held, so a directly connected slot would run inside
    // it.
    switch (aviso) {
    case ProcessInfo::Aviso::Fin:
        emit terminado(m_indice);
        break;
    case ProcessInfo::Aviso::FinSilent:
        emit terminadoSilent(m_indice);
        break;
    case ProcessInfo::Aviso::Ninguno:
        break;
    }
}

void BaseThread::run()
{
    QString falla;
    bool fallo = false;
    // The inner block frees the lock before the server call, which may take long.
    try {
        {
            QMutexLocker locker(&m_lista.lock());
            m_info->inicializar(m_reloj());
        }
        const OleVariant resultado = ejecutaProceso();
        QMutexLocker locker(&m_lista.lock());
        // A Null result records no end and emits nothing.
        if (!resultado.isNull()) {
            avisa(m_silentExecute ? m_info->finalizarSilent(resultado, m_reloj())
                                  : m_info->finalizar(resultado, m_reloj()));
        }
    } catch (const Error &error) {
        fallo = true;
        falla = error.message();
    } catch (const std::exception &error) {
        fallo = true;
        falla = QString::fromLocal8Bit(error.what());
    }
    // Unwinding has released any lock taken in the try block, so it can be taken again here.
    if (fallo) {
        QMutexLocker locker(&m_lista.lock());
        avisa(m_info->excepcion(falla, m_reloj()));
    }
}

} // namespace cardo
