#include "session/widgets/connection_problem.h"

#include "foundation/error.h"
#include "foundation/os_utils.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/dialog_glyphs.h"
#include "session/vela_client_registry.h"
#include "ui/core/modal_script.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

namespace cardo {

static const char *const kConexionCaption = "Error En Conexión Al Servidor Remoto";
static const char *const kConexionReintentar = "&Reintentar";
static const char *const kConexionReintentarHint = "Intentar conectar de nuevo";
static const char *const kConexionCancelar = "&Cancelar";
static const char *const kConexionCancelarHint = "Salir de %1";
static const char *const kConexionConfigurar = "&Configurar";
static const char *const kConexionConfigurarHint = "Configurar Conexión Al Servidor Remoto";
static const char *const kConexionRutaNoConfigurada =
    "No está configurada correctamente la ruta de servicios CARDO API";
// Failures that mean the server is not at the configured address.
static const char *const kConexionSinServicio[] = {"HTTP/1.1 404", "Socket Error # 11001", "HTTP/1.1 502"};

static constexpr int kConexionAncho = 335;
static constexpr int kConexionAlto = 142;
static constexpr int kConexionAnchoImagen = 81;

ConnectionProblem::ConnectionProblem(VelaClientRegistry *registro, QWidget *parent)
    : VelaDlgModal(parent)
    , m_registro(registro)
{
    setObjectName(QStringLiteral("ConnectionProblem_DevEx"));
    setWindowTitle(QString::fromUtf8(kConexionCaption));
    QWidget *area = areaCliente();

    m_imagen = new QLabel(area);
    m_imagen->setObjectName(QStringLiteral("Imagen"));
    m_imagen->setPixmap(imagenTipo(MsgDlgType::mtWarning));
    m_imagen->setAlignment(Qt::AlignCenter);
    m_imagen->setFixedWidth(kConexionAnchoImagen);

    m_info = new QTextEdit(area);
    m_info->setObjectName(QStringLiteral("Info"));
    m_info->setReadOnly(true);
    m_info->setFrameShape(QFrame::NoFrame);
    m_info->setFocusPolicy(Qt::NoFocus);
    m_info->setStyleSheet(QStringLiteral("QTextEdit { background: transparent; border: none; }"));

    auto *layout = new QHBoxLayout(area);
    layout->setContentsMargins(0, 8, 10, 4);
    layout->setSpacing(0);
    layout->addWidget(m_imagen);
    layout->addWidget(m_info, 1);

    ok()->setText(QString::fromUtf8(kConexionReintentar));
    ok()->setToolTip(QString::fromUtf8(kConexionReintentarHint));
    cancelar()->setText(QString::fromUtf8(kConexionCancelar));

    m_configurar = new QPushButton(QString::fromUtf8(kConexionConfigurar), panelBotones());
    m_configurar->setObjectName(QStringLiteral("Configurar"));
    m_configurar->setToolTip(QString::fromUtf8(kConexionConfigurarHint));
    m_configurar->setMinimumWidth(90);
    if (auto *botones = qobject_cast<QHBoxLayout *>(panelBotones()->layout())) {
        botones->insertWidget(0, m_configurar);
    }
    m_configurar->setDefault(true);

    setTabOrder(m_configurar, ok());
    setTabOrder(ok(), cancelar());
    // OK retries; the base's OK gives mrOk, this dialog's gives mrRetry.
    disconnect(ok(), nullptr, this, nullptr);
    connect(ok(), &QPushButton::clicked, this, [this] { done(mrRetry); });
    connect(m_configurar, &QPushButton::clicked, this, enSlot(this, [this] {
                if (m_registro != nullptr) {
                    m_registro->buscaServidor(false);
                }
            }));
    setFixedSize(kConexionAncho, kConexionAlto);
}

QString ConnectionProblem::textoRutaNoConfigurada()
{
    return QString::fromUtf8(kConexionRutaNoConfigurada);
}

QString ConnectionProblem::mensajeDe(const std::exception &problema)
{
    if (const auto *error = dynamic_cast<const Error *>(&problema)) {
        return error->message();
    }
    return QString::fromUtf8(problema.what());
}

void ConnectionProblem::setError(const std::exception &problema)
{
    setError(mensajeDe(problema));
}

void ConnectionProblem::setError(const QString &mensaje)
{
    QString texto = mensaje;
    for (const char *marca : kConexionSinServicio) {
        if (mensaje.contains(QLatin1String(marca), Qt::CaseInsensitive)) {
            texto = textoRutaNoConfigurada();
            break;
        }
    }
    m_info->setPlainText(texto);
    QTextCursor cursor(m_info->document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat centrado;
    centrado.setAlignment(Qt::AlignHCenter);
    cursor.mergeBlockFormat(centrado);
}

QString ConnectionProblem::info() const
{
    return m_info->toPlainText();
}

void ConnectionProblem::showEvent(QShowEvent *event)
{
    cancelar()->setToolTip(
        QString::fromUtf8(kConexionCancelarHint).arg(QGuiApplication::applicationDisplayName()));
    m_configurar->setFocus(Qt::OtherFocusReason);
    VelaDlgModal::showEvent(event);
}

ModalResult muestraProblemaConexion(const std::exception &problema, VelaClientRegistry *registro)
{
    ConnectionProblem dialogo(registro);
    dialogo.setError(problema);
    suenaAviso();
    dialogo.configurar()->setEnabled(registro != nullptr && registro->canWrite());
    const ModalResult resultado = ejecutaModal(dialogo);
    return resultado == mrRetry ? mrRetry : mrCancel;
}

ModalResult muestraProblemaConexion(const std::exception &problema)
{
    return muestraProblemaConexion(problema, clientRegistry());
}

} // namespace cardo
