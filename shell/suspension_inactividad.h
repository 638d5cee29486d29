#pragma once

#include <QObject>

#include <functional>

class QTimer;

namespace cardo {

// The idle countdown of the main window. Every keyboard or mouse event of the application
// restarts it while it runs; once the user's time-out has passed without input it stops and
// calls the suspension. The clock is injectable so that tests move time by hand and call
// revisa() instead of waiting.
class SuspensionInactividad final : public QObject
{
    Q_OBJECT
public:
    using Reloj = std::function<qint64()>; // milliseconds, monotonic

    explicit SuspensionInactividad(QObject *parent = nullptr);
    ~SuspensionInactividad() override;

    void setReloj(Reloj reloj);
    void setAlSuspender(std::function<void()> suspende) { m_suspende = std::move(suspende); }

    // Starts the countdown with the time-out in seconds; 0 or less leaves it inert.
    void activa(int segundos);
    // Stops it for good (until the next activa).
    void detiene();
    bool encendido() const { return m_encendido; }
    int segundos() const { return m_segundos; }
    // Input happened: the countdown starts again.
    void registraActividad();
    // Suspends when the time-out has passed; true when it did.
    bool revisa();

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Reloj m_reloj;
    std::function<void()> m_suspende;
    QTimer *m_timer;
    qint64 m_ultimaActividad = 0;
    int m_segundos = 0;
    bool m_encendido = false;
};

} // namespace cardo
