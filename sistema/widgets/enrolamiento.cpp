#include "sistema/widgets/enrolamiento.h"

#include "foundation/error.h"
#include "foundation/plantilla_huella.h"
#include "foundation/widgets/vela_dialogo.h"
#include "sistema/dm_sistema.h"
#include "sistema/lector_huellas.h"
#include "ui/core/cursor_espera.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QVBoxLayout>

namespace cardo {

namespace {

const QString kEnrolamientoCaption = QStringLiteral("Enrolamiento de Huellas");
// A finger counts as placed once its measure stops rising by this much, or passes kDedoFirme.
constexpr int kSubidaDedo = 2;
constexpr int kDedoFirme = 45;

class TemporizadorQt final : public TemporizadorEnrolamiento
{
public:
    TemporizadorQt()
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (alVencer) {
                alVencer();
            }
        });
    }
    void inicia(int milisegundos) override { m_timer.start(milisegundos); }
    void detiene() override { m_timer.stop(); }
    bool activo() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

} // namespace

Enrolamiento::Enrolamiento(DmSistema &dm, Servicios servicios, QWidget *parent)
    : VelaDlgModal(parent)
    , m_dm(dm)
    , m_servicios(std::move(servicios))
{
    setObjectName(QStringLiteral("Enrolamiento"));
    setWindowTitle(kEnrolamientoCaption);
    auto *caja = new QVBoxLayout(areaCliente());
    m_mensaje = new QLabel(QStringLiteral("Inicializando dispositivo Biometrico..."), areaCliente());
    m_mensaje->setObjectName(QStringLiteral("lblMsg"));
    m_mensaje->setAlignment(Qt::AlignCenter);
    m_mensaje->setWordWrap(true);
    m_mensaje->setMinimumSize(360, 150);
    m_mensaje->setFrameShape(QFrame::StyledPanel);
    m_mensaje->setAutoFillBackground(true);
    QPalette paleta = m_mensaje->palette();
    paleta.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xE1));
    m_mensaje->setPalette(paleta);
    caja->addWidget(m_mensaje, 1);
    m_progreso = new QProgressBar(areaCliente());
    m_progreso->setObjectName(QStringLiteral("ProgresoHuellas"));
    m_progreso->setRange(0, 100);
    m_progreso->hide();
    caja->addWidget(m_progreso);

    m_enrolar = new QPushButton(QStringLiteral("&Enrolar"), panelBotones());
    m_enrolar->setObjectName(QStringLiteral("BtnEnrolar"));
    m_enrolar->setToolTip(QStringLiteral("Inicia el proceso de captura de huella digital."));
    m_recargar = new QPushButton(QStringLiteral("Recargar"), panelBotones());
    m_recargar->setObjectName(QStringLiteral("Recargar"));
    if (auto *botones = qobject_cast<QHBoxLayout *>(panelBotones()->layout())) {
        botones->insertWidget(0, m_enrolar);
        botones->insertWidget(1, m_recargar);
    }
    cancelar()->hide();
    m_enrolar->setDefault(true);
    for (QPushButton *b : {m_enrolar, m_recargar, ok()}) {
        b->setEnabled(false);
    }
    connect(m_enrolar, &QPushButton::clicked, this, [this] { iniciaEnrolamiento(); });
    connect(m_recargar, &QPushButton::clicked, this, [this] { recarga(); });

    const auto crea = [this] {
        return m_servicios.temporizador ? m_servicios.temporizador()
                                        : std::unique_ptr<TemporizadorEnrolamiento>(new TemporizadorQt);
    };
    m_inicio = crea();
    m_cuadro = crea();
    m_tiempo = crea();
    m_inicio->alVencer = [this] { inicio(); };
    m_cuadro->alVencer = [this] { cuadro(); };
    m_tiempo->alVencer = [this] { tiempoExpirado(); };

    if (m_servicios.lector) {
        m_lector = m_servicios.lector(&m_motivoSinLector);
    }
    resize(430, 260);
}

Enrolamiento::~Enrolamiento()
{
    cierraLector();
}

void Enrolamiento::showEvent(QShowEvent *event)
{
    VelaDlgModal::showEvent(event);
    if (!m_inicio->activo() && !m_abierto) {
        m_inicio->inicia(kMsInicio);
    }
}

void Enrolamiento::done(int resultado)
{
    setEnrolando(false);
    m_inicio->detiene();
    cierraLector();
    VelaDlgModal::done(resultado);
}

void Enrolamiento::cierraLector()
{
    m_paso = Paso::Ninguno;
    m_cuadro->detiene();
    m_tiempo->detiene();
    if (m_abierto && m_lector) {
        m_lector->cierra();
    }
    m_abierto = false;
}

void Enrolamiento::imprime(const QString &texto, bool limpia)
{
    m_mensaje->setText(limpia || m_mensaje->text().isEmpty() ? texto
                                                             : m_mensaje->text() + QLatin1Char('\n') + texto);
}

void Enrolamiento::setEnrolando(bool enrolando)
{
    m_enrolando = enrolando;
    m_enrolar->setEnabled(!enrolando && !m_sinPersona);
    m_recargar->setEnabled(!enrolando && !m_sinPersona);
    ok()->setEnabled(!enrolando);
}

void Enrolamiento::habilitaBotones(bool habilita)
{
    m_enrolar->setEnabled(habilita);
    m_recargar->setEnabled(habilita);
    setEnrolando(!habilita);
    if (!habilita) {
        // Without a reader only the window's close box is left.
        for (QPushButton *b : {m_enrolar, m_recargar, ok()}) {
            b->setEnabled(false);
        }
    }
}

QString Enrolamiento::archivoLocal() const
{
    return m_dm.archivoTemporalBio();
}

void Enrolamiento::inicio()
{
    m_inicio->detiene();
    m_dedo = 1;
    m_sinPersona = false;
    if (!m_lector) {
        imprime(QStringLiteral("Driver del dispositivo biométrico no detectado. ") + m_motivoSinLector,
                false);
        habilitaBotones(false);
        return;
    }
    m_abierto = abreLector();
    if (!m_abierto) {
        habilitaBotones(false);
        return;
    }
    cargaHuellas();
    if (m_dm.empleadoEnrolamiento() == 0 && m_dm.invitadorEnrolamiento() == 0) {
        m_sinPersona = true;
        imprime(QStringLiteral("No existe información del empleado o invitador."), true);
        setEnrolando(false);
    }
}

bool Enrolamiento::abreLector()
{
    try {
        m_dm.iniciaLector();
        const int resultado = m_lector->abre(archivoLocal());
        if (resultado != 0) {
            imprime(textoResultadoLector(resultado), true);
            return false;
        }
        habilitaBotones(true);
        imprime(QStringLiteral("Huellas encontradas: %1.").arg(m_lector->cuentaPlantillas()), false);
        return true;
    } catch (const Error &error) {
        setEnrolando(false);
        imprime(QStringLiteral("Lector detenido, error en inicialización, intente de nuevo.") +
                    error.message(),
                true);
        const QString local = archivoLocal();
        if (!local.isEmpty()) {
            QFile::remove(local);
        }
        return false;
    }
}

void Enrolamiento::cargaHuellas()
{
    const CursorEspera espera;
    setEnrolando(true);
    const auto libre = qScopeGuard([this] {
        m_progreso->hide();
        setEnrolando(false);
    });
    imprime(QStringLiteral("Inicializando dispositivo biométrico\nEspere un momento..."), true);
    DmSistema::AvisosCargaHuellas avisos;
    avisos.avance = [this](int fila, int filas) {
        m_progreso->setValue(qRound(fila * 100.0 / filas));
        m_progreso->show();
    };
    avisos.error = [this](int numero, int indice, int idHuella, const QString &mensaje) {
        imprime(QStringLiteral("ERROR [Id: %1, Indice: %2, IdHuella: %3]: ")
                        .arg(numero)
                        .arg(indice)
                        .arg(idHuella) +
                    mensaje,
                false);
    };
    try {
        m_dm.cargaHuellas(*m_lector, avisos);
    } catch (const Error &error) {
        imprime(error.message(), false);
        return;
    }
    imprime(QStringLiteral("Terminado, presione el botón de enrolar."), false);
}

bool Enrolamiento::revisaResultado(int resultado)
{
    if (resultado < 0) {
        imprime(textoResultadoLector(resultado), true);
        terminaIntento();
        return false;
    }
    return true;
}

void Enrolamiento::iniciaEnrolamiento()
{
    if (!m_lector || !m_abierto || m_enrolando) {
        return;
    }
    const int id = m_dm.idBiometrico();
    m_dedo = 1;
    while (m_dedo <= kDedos && m_lector->revisaDedo(id, m_dedo) >= 0) {
        ++m_dedo;
    }
    if (m_dedo > kDedos) {
        imprime(QStringLiteral("Ya se enroló la cantidad máxima de huellas [10]."), true);
        return;
    }
    setEnrolando(true);
    if (!revisaResultado(m_lector->iniciaEnrolamiento())) {
        return;
    }
    m_captura = 1;
    pideCaptura();
}

void Enrolamiento::pideCaptura()
{
    imprime(QStringLiteral("Coloque su dedo por %1a vez!").arg(m_captura), true);
    m_mejor = 0;
    m_paso = Paso::EsperaDedo;
    m_tiempo->inicia(kMsTiempoDedo);
    m_cuadro->inicia(kMsCuadro);
}

void Enrolamiento::cuadro()
{
    if (!m_enrolando || m_paso == Paso::Ninguno) {
        terminaIntento();
        return;
    }
    if (!revisaResultado(m_lector->captura())) {
        return;
    }
    const int medida = m_lector->midaDedo();
    if (m_paso == Paso::EsperaRetiro) {
        if (medida >= 0) {
            m_cuadro->inicia(kMsCuadro);
        } else if (m_captura < 3) {
            ++m_captura;
            pideCaptura();
        } else {
            terminaHuella();
        }
        return;
    }
    if (medida < 0) {
        m_cuadro->inicia(kMsCuadro);
        return;
    }
    if (medida < m_mejor + kSubidaDedo) {
        dedoTomado();
        return;
    }
    m_mejor = qMax(m_mejor, medida);
    if (medida > kDedoFirme) {
        dedoTomado();
        return;
    }
    m_cuadro->inicia(kMsCuadro);
}

void Enrolamiento::dedoTomado()
{
    m_tiempo->detiene();
    if (!revisaResultado(m_lector->tomaImagen())) {
        return;
    }
    imprime(QStringLiteral("Retire el dedo del lector."), true);
    if (!revisaResultado(m_lector->enrolaCaptura(m_captura))) {
        return;
    }
    m_paso = Paso::EsperaRetiro;
    m_cuadro->inicia(kMsCuadro);
}

void Enrolamiento::terminaHuella()
{
    const int id = m_dm.idBiometrico();
    if (!revisaResultado(m_lector->terminaEnrolamiento(id, m_dedo)) ||
        !revisaResultado(m_lector->plantillaDeArchivoLocal(id, m_dedo))) {
        return;
    }
    // The exchange file lives for this step alone, named by numbers only.
    const QString archivo =
        QDir(QFileInfo(archivoLocal()).path()).filePath(QStringLiteral("%1_%2.tem").arg(id).arg(m_dedo));
    const auto borra = qScopeGuard([&archivo] { QFile::remove(archivo); });
    if (!revisaResultado(m_lector->guardaPlantilla(archivo))) {
        return;
    }
    QFile::setPermissions(archivo, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    try {
        m_dm.insertaHuellaTexto(m_dm.empleadoEnrolamiento(), m_dedo, codificaArchivoPlantilla(archivo),
                                m_dm.invitadorEnrolamiento());
        imprime(QStringLiteral("Huella enrolada con éxito."), true);
        ++m_dedo;
    } catch (const Error &error) {
        imprime(QStringLiteral("Proceso de enrolamiento erróneo.\n") + error.message(), true);
    }
    terminaIntento();
}

void Enrolamiento::terminaIntento()
{
    m_paso = Paso::Ninguno;
    m_cuadro->detiene();
    m_tiempo->detiene();
    setEnrolando(false);
}

void Enrolamiento::tiempoExpirado()
{
    m_tiempo->detiene();
    if (m_paso != Paso::EsperaDedo) {
        return;
    }
    terminaIntento();
    imprime(QStringLiteral("Tiempo ha expirado.\nPresione nuevamente el botón de enrolar."), true);
}

void Enrolamiento::recarga()
{
    if (!dialogoConfirma(
            kEnrolamientoCaption,
            QStringLiteral("¿Está seguro de descargar nuevamente todas las huellas? \nEste proceso puede "
                           "tomar unos minutos."),
            0, MsgDlgBtn::mbNo)) {
        return;
    }
    setEnrolando(false);
    cierraLector();
    try {
        m_dm.recargaHuellas();
    } catch (const Error &error) {
        imprime(error.message(), true);
        return;
    }
    m_inicio->inicia(kMsInicio);
}

} // namespace cardo
