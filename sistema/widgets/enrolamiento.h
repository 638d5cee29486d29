#pragma once

#include "ui/core/vela_dlg_modal.h"

#include <functional>
#include <memory>

class QLabel;
class QProgressBar;

namespace cardo {

class DmSistema;
class LectorBiometrico;

// A timer of the enrolment: started for a number of milliseconds, it calls alVencer once unless
// stopped first. The dialog's own run on QTimer; tests give timers they fire themselves.
class TemporizadorEnrolamiento
{
public:
    virtual ~TemporizadorEnrolamiento() = default;
    virtual void inicia(int milisegundos) = 0;
    virtual void detiene() = 0;
    virtual bool activo() const = 0;
    std::function<void()> alVencer;
};

// The enrolment of fingerprints ("Enrolamiento de Huellas") of the person that DmSistema names
// (its biometric number, employee and inviter): the reader starts on an empty template file and
// takes the person's templates from the server, so that it knows the fingers already taken; each
// "&Enrolar" takes three captures of the next free finger (of ten) and stores the template on the
// server. The captures are steps of timers, never a loop inside an event: the start 500 ms after
// showing, the frames of the sensor one after another, and 7 s for a finger to be placed.
class Enrolamiento final : public VelaDlgModal
{
    Q_OBJECT
public:
    static constexpr int kMsInicio = 500;
    static constexpr int kMsTiempoDedo = 7000;
    static constexpr int kMsCuadro = 30;
    static constexpr int kDedos = 10;

    struct Servicios
    {
        // The reader's library, or nothing with *motivo saying why.
        std::function<std::unique_ptr<LectorBiometrico>(QString *motivo)> lector;
        // Creates the timers (start, frames, time-out); unset: QTimer.
        std::function<std::unique_ptr<TemporizadorEnrolamiento>()> temporizador = {};
    };

    Enrolamiento(DmSistema &dm, Servicios servicios, QWidget *parent = nullptr);
    ~Enrolamiento() override;

    QLabel *mensaje() const { return m_mensaje; }
    QProgressBar *progreso() const { return m_progreso; }
    QPushButton *enrolar() const { return m_enrolar; }
    QPushButton *recargar() const { return m_recargar; }
    TemporizadorEnrolamiento &temporizadorInicio() const { return *m_inicio; }
    TemporizadorEnrolamiento &temporizadorCuadro() const { return *m_cuadro; }
    TemporizadorEnrolamiento &temporizadorTiempo() const { return *m_tiempo; }
    // The finger the next enrolment takes (11: none left).
    int dedoActual() const { return m_dedo; }
    bool enrolando() const { return m_enrolando; }

    void iniciaEnrolamiento();
    void recarga();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int resultado) override;

private:
    enum class Paso { Ninguno, EsperaDedo, EsperaRetiro };

    void inicio();
    bool abreLector();
    void cargaHuellas();
    void cuadro();
    void tiempoExpirado();
    void pideCaptura();
    void dedoTomado();
    void terminaHuella();
    // Every way out of an attempt: the dialog idle with its buttons.
    void terminaIntento();
    bool revisaResultado(int resultado);
    void imprime(const QString &texto, bool limpia);
    void setEnrolando(bool enrolando);
    void habilitaBotones(bool habilita);
    void cierraLector();
    QString archivoLocal() const;

    DmSistema &m_dm;
    Servicios m_servicios;
    std::unique_ptr<LectorBiometrico> m_lector;
    QString m_motivoSinLector;
    bool m_abierto = false;
    bool m_enrolando = false;
    bool m_sinPersona = false;
    int m_dedo = 1;
    int m_captura = 0;
    int m_mejor = 0;
    Paso m_paso = Paso::Ninguno;
    QLabel *m_mensaje;
    QProgressBar *m_progreso;
    QPushButton *m_enrolar;
    QPushButton *m_recargar;
    std::unique_ptr<TemporizadorEnrolamiento> m_inicio;
    std::unique_ptr<TemporizadorEnrolamiento> m_cuadro;
    std::unique_ptr<TemporizadorEnrolamiento> m_tiempo;
};

} // namespace cardo
