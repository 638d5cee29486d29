/*
 * Warns that a newer client exists and, when the user agrees, downloads its installer and starts
 * it. The click leads through alPresionarActualizar to actualizarAplicacion, which downloads with
 * m_descarga and then hands the file to the starter. While bytes arrive, m_descarga calls back
 * into alProgreso, which moves the bar and lets the window handle events. The dialog ends with
 * mrOk after an update attempt, even one that reported an error, and with mrYes when it is closed
 * without one.
 */
#include "session/widgets/vela_dialogo_actualizador.h"

#include "foundation/os_utils.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/vela_dialogo.h"
#include "session/inicia_instalador.h"
#include "ui/core/cursor_espera.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <limits>

namespace cardo {

QString mensajeVersionNueva()
{
    return QString::fromUtf8("\r\nSe tiene una versión más reciente disponible en el\r\nservidor, debe "
                             "actualizar antes de poder ingresar\r\n\r\n");
}

namespace {

// Clamps to the int range that QProgressBar takes instead of letting the value wrap: 3,000,000,000
// bytes become 2,147,483,647.
int actA32(qint64 valor)
{
    return int(
        qBound(qint64(std::numeric_limits<int>::min()), valor, qint64(std::numeric_limits<int>::max())));
}

} // namespace

// m_descarga holds a callback that captures this dialog and writes to m_info and m_progreso, so it
// must not report progress after the dialog is gone.
VelaDialogoActualizador::VelaDialogoActualizador(const QString &rutaDescarga, const QString &rutaDestino,
                                                 const QString &nombre, QWidget *parent)
    : VelaDlgModal(parent)
    , m_rutaDescarga(rutaDescarga)
    , m_rutaDestino(rutaDestino)
    , m_nombre(nombre)
    , m_imagen(new QLabel(areaCliente()))
    , m_mensaje(new QLabel(areaCliente()))
    , m_info(new QLabel(QStringLiteral("Descargando..."), areaCliente()))
    , m_progreso(new QProgressBar(areaCliente()))
    , m_descarga([this](qint64 anunciado, qint64 leidos) { alProgreso(anunciado, leidos); })
{
    setObjectName(QStringLiteral("DialogoActualizador"));
    setWindowTitle(QStringLiteral("Advertencia") + QString(49, u' '));
    m_imagen->setObjectName(QStringLiteral("Imagen"));
    m_mensaje->setObjectName(QStringLiteral("lblMsg"));
    m_info->setObjectName(QStringLiteral("LblInfo"));
    m_progreso->setObjectName(QStringLiteral("ProgressBarDescargaInstalador"));
    m_imagen->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));
    m_imagen->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_mensaje->setWordWrap(false);
    m_mensaje->setText(mensajeVersionNueva().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    m_info->hide();
    m_progreso->setRange(0, 100);
    m_progreso->setValue(0);
    m_progreso->setTextVisible(false);

    auto *fila = new QHBoxLayout;
    fila->addWidget(m_imagen, 0, Qt::AlignTop);
    fila->addWidget(m_mensaje, 1);
    auto *columna = new QVBoxLayout(areaCliente());
    columna->addLayout(fila);
    columna->addWidget(m_info);
    columna->addWidget(m_progreso);
    areaCliente()->setMinimumSize(350, 144);

    ok()->setText(QStringLiteral("   Actualizar"));
    ok()->setToolTip(QStringLiteral("Actualizar"));
    ok()->setObjectName(QStringLiteral("OK_DevEx"));
    cancelar()->setText(QStringLiteral("     Cerrar"));
    cancelar()->setToolTip(QStringLiteral("Cerrar"));
    cancelar()->setObjectName(QStringLiteral("Cancelar_DevEx"));
    cancelar()->setDefault(true);
    ok()->setDefault(false);
    // Connections already made from the two buttons to this dialog are dropped, so that a click
    // does just what is connected below. This must come before the connects, since it would remove
    // those as well.
    ok()->disconnect(this);
    cancelar()->disconnect(this);
    connect(ok(), &QPushButton::clicked, this, enSlot(this, [this] { alPresionarActualizar(); }));
    connect(cancelar(), &QPushButton::clicked, this, [this] { done(mrYes); });
}

void VelaDialogoActualizador::showEvent(QShowEvent *event)
{
    VelaDlgModal::showEvent(event);
    m_mensaje->setText(mensajeVersionNueva().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    m_imagen->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48));
    cancelar()->setVisible(true);
    cancelar()->setFocus();
    suenaAviso();
    // With no active window in the application the user may be working elsewhere, so the task bar
    // entry is flagged for 1000 milliseconds.
    if (!QApplication::activeWindow()) {
        QApplication::alert(this, 1000);
    }
}

void VelaDialogoActualizador::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        // Going through click() respects the button's state: it does nothing on a disabled button,
        // so Esc cannot start a second download while one is running.
        ok()->click();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        cancelar()->click();
        return;
    }
    VelaDlgModal::keyPressEvent(event);
}

void VelaDialogoActualizador::alPresionarActualizar()
{
    ok()->setEnabled(false);
    m_info->show();
    // repaint draws at once, so the label is on screen before the download begins.
    repaint();
    actualizarAplicacion();
    done(mrOk);
}

void VelaDialogoActualizador::alProgreso(qint64 anunciado, qint64 leidos)
{
    // A report without bytes leaves the bar and the label as they were.
    if (leidos <= 0) {
        return;
    }
    if (leidos > 1024) {
        m_info->setText(
            QStringLiteral("Descargando %1/%2 ").arg(tamanoLegible(leidos), tamanoLegible(anunciado)));
    } else {
        m_info->clear();
    }
    // The maximum has to be set before the value, because QProgressBar ignores a value above its
    // maximum, which starts at 100. The bytes read are added to the starting position: a download
    // resumed at 4000 with 1000 read stands at 5000.
    m_progreso->setMaximum(actA32(m_descarga.posicionFinal()));
    m_progreso->setValue(actA32(m_descarga.posicionInicial() + leidos));
    QCoreApplication::processEvents();
}

// Gets the signature and passes it with the installer and the keyring to iniciaInstalador. A
// signature download that answers false and one that raises a standard exception end alike, with
// kInstaladorFirmaInvalida and without a start.
int VelaDialogoActualizador::iniciaVerificado(const QString &instalador)
{
    // The signature travels beside the installer; it is fetched only to check the installer.
    const QString firma = instalador + QStringLiteral(".sig");
    try {
        // A separate downloader without a callback is used, so the bar keeps the installer's
        // figures.
        DescargaInstalador descargaFirma;
        if (!QFileInfo::exists(firma) &&
            !descargaFirma.download(m_rutaDescarga + QStringLiteral(".sig"), firma)) {
            return kInstaladorFirmaInvalida;
        }
    } catch (const std::exception &) {
        return kInstaladorFirmaInvalida;
    }
    return iniciaInstalador(instalador, firma, llaveroActualizaciones());
}

void VelaDialogoActualizador::actualizarAplicacion()
{
    const CursorEspera espera;
    const ResultadoDescarga resultado = descargaArchivo(m_descarga, m_rutaDescarga, m_rutaDestino, m_nombre);
    // An empty path is the sign of a failed download; the reason comes in resultado.error.
    if (resultado.ruta.isEmpty()) {
        dialogoError(QStringLiteral("Error en descarga"),
                     QString::fromUtf8("Se encontró un error durante el proceso de descarga.\r\n") +
                         resultado.error,
                     0);
        return;
    }
    // A starter given through setIniciador replaces iniciaVerificado whole, including its
    // signature check.
    const int codigo = m_iniciador ? m_iniciador(resultado.ruta) : iniciaVerificado(resultado.ruta);
    // Codes up to 32 are failures: 5 shows "Código: 5" in the error box, while 33 counts as
    // started and shows nothing.
    if (codigo <= 32) {
        dialogoError(QString::fromUtf8("Error en ejecución"),
                     QString::fromUtf8("Se encontró un error durante el proceso de ejecución.\r\nCódigo: ") +
                         QString::number(codigo),
                     0);
    }
}

} // namespace cardo
