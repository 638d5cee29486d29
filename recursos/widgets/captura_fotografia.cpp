/*
 * Takes one still from the first camera Qt lists, inside a modal dialog that is built and
 * destroyed within a single call. Camera, capture object and session live on the stack and their
 * signals steer the dialog: an image that arrives accepts it, while a device error or "Cancelar"
 * rejects it. The outcome is judged only after the camera has been stopped.
 */
#include "recursos/widgets/captura_fotografia.h"

#include "foundation/error.h"

#include <QCamera>
#include <QDialog>
#include <QHBoxLayout>
#include <QImageCapture>
#include <QLabel>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVideoWidget>

namespace cardo {

bool CapturaFotografia::captura(const QString &descripcionEmpleado, QImage &foto)
{
    const QList<QCameraDevice> camaras = QMediaDevices::videoInputs();
    if (camaras.isEmpty()) {
        throw Error(QString::fromUtf8("No se encontró un dispositivo de video para capturar la imagen"));
    }
    QDialog dialogo(m_parent);
    dialogo.setObjectName(QStringLiteral("CapturaFotografia"));
    dialogo.setWindowTitle(QStringLiteral("Capturar Imagen"));
    auto *empleado = new QLabel(descripcionEmpleado, &dialogo);
    auto *video = new QVideoWidget(&dialogo);
    video->setMinimumSize(320, 240);
    auto *capturar = new QPushButton(QStringLiteral("&Capturar"), &dialogo);
    capturar->setObjectName(QStringLiteral("capturar"));
    // Enabled only when the capture object reports that it is ready, through the
    // readyForCaptureChanged connection below.
    capturar->setEnabled(false);
    auto *cancelar = new QPushButton(QStringLiteral("&Cancelar"), &dialogo);
    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(capturar);
    botones->addWidget(cancelar);
    auto *layout = new QVBoxLayout(&dialogo);
    layout->addWidget(empleado);
    layout->addWidget(video, 1);
    layout->addLayout(botones);

    // Declared after the dialog, so these are destroyed before it and the session never outlives
    // the video widget it draws on.
    QCamera camara(camaras.first());
    QImageCapture captura;
    QMediaCaptureSession sesion;
    sesion.setCamera(&camara);
    sesion.setImageCapture(&captura);
    sesion.setVideoOutput(video);
    QString falla;
    QObject::connect(&captura, &QImageCapture::readyForCaptureChanged, capturar, &QPushButton::setEnabled);
    // capture() only requests the picture; it arrives later through imageCaptured, while exec() is
    // running the event loop.
    QObject::connect(capturar, &QPushButton::clicked, &captura, [&captura] { captura.capture(); });
    QObject::connect(cancelar, &QPushButton::clicked, &dialogo, &QDialog::reject);
    QObject::connect(&captura, &QImageCapture::imageCaptured, &dialogo, [&](int, const QImage &imagen) {
        foto = imagen;
        dialogo.accept();
    });
    // The slot just notes the text and closes: an exception must not travel through Qt's event
    // loop, so the Error is raised once exec() has returned.
    QObject::connect(&camara, &QCamera::errorOccurred, &dialogo, [&](QCamera::Error, const QString &texto) {
        falla = texto;
        dialogo.reject();
    });
    camara.start();
    const bool aceptada = dialogo.exec() == QDialog::Accepted;
    camara.stop();
    if (!falla.isEmpty()) {
        throw Error(QStringLiteral("Error del dispositivo de video: %1").arg(falla));
    }
    // A dialog accepted with a null image counts as no photo.
    return aceptada && !foto.isNull();
}

} // namespace cardo
