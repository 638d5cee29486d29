#include "shell/suspension_inactividad.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>

namespace cardo {

SuspensionInactividad::SuspensionInactividad(QObject *parent)
    : QObject(parent)
    , m_timer(new QTimer(this))
{
    m_reloj = [] {
        static QElapsedTimer reloj;
        if (!reloj.isValid()) {
            reloj.start();
        }
        return reloj.elapsed();
    };
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, [this] { revisa(); });
    if (QCoreApplication::instance()) {
        QCoreApplication::instance()->installEventFilter(this);
    }
}

SuspensionInactividad::~SuspensionInactividad()
{
    if (QCoreApplication::instance()) {
        QCoreApplication::instance()->removeEventFilter(this);
    }
}

void SuspensionInactividad::setReloj(Reloj reloj)
{
    m_reloj = std::move(reloj);
    m_timer->stop();
    if (m_encendido) {
        m_ultimaActividad = m_reloj();
    }
}

void SuspensionInactividad::activa(int segundos)
{
    m_segundos = segundos;
    m_encendido = true;
    m_ultimaActividad = m_reloj();
    // Only the real clock needs the periodic check; an injected one is checked by its owner.
    if (segundos > 0 && !m_timer->isActive()) {
        m_timer->start();
    }
}

void SuspensionInactividad::detiene()
{
    m_encendido = false;
    m_timer->stop();
}

void SuspensionInactividad::registraActividad()
{
    if (m_encendido) {
        m_ultimaActividad = m_reloj();
    }
}

bool SuspensionInactividad::revisa()
{
    if (!m_encendido || m_segundos <= 0) {
        return false;
    }
    if (m_reloj() - m_ultimaActividad < qint64(m_segundos) * 1000) {
        return false;
    }
    detiene();
    if (m_suspende) {
        m_suspende();
    }
    return true;
}

bool SuspensionInactividad::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
        registraActividad();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace cardo
