/*
 * Supplies frames from the first camera, through Qt Multimedia, or from a picture file. For the
 * camera, inicia wires the camera and a sink into a capture session, and the frames reach the
 * caller's callback as QImages until detiene takes it all apart. The file source hands over its
 * single frame inside inicia itself, before it returns.
 */
#include "recursos/widgets/fuente_video.h"

#include <QCamera>
#include <QCameraDevice>
#include <QImageReader>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoSink>

namespace cardo {

namespace {

constexpr int kVideoAncho = 640;
constexpr int kVideoAlto = 480;

class FuenteVideoCamara final : public FuenteVideo
{
public:
    bool hayDispositivos() const override { return !QMediaDevices::videoInputs().isEmpty(); }

    bool inicia(AlCuadro alCuadro) override
    {
        detiene();
        const QList<QCameraDevice> camaras = QMediaDevices::videoInputs();
        if (camaras.isEmpty()) {
            return false;
        }
        const QCameraDevice &primera = camaras.first();
        m_camara = std::make_unique<QCamera>(primera);
        // Without an exact 640 x 480 format the camera keeps its default one, so frames can come
        // in another size.
        for (const QCameraFormat &formato : primera.videoFormats()) {
            if (formato.resolution() == QSize(kVideoAncho, kVideoAlto)) {
                m_camara->setCameraFormat(formato);
                break;
            }
        }
        m_sink = std::make_unique<QVideoSink>();
        // The sink is also the context object, so the connection ends when the sink goes. Frames
        // that cannot be converted to an image are dropped.
        QObject::connect(m_sink.get(), &QVideoSink::videoFrameChanged, m_sink.get(),
                         [alCuadro = std::move(alCuadro)](const QVideoFrame &cuadro) {
                             const QImage imagen = cuadro.toImage();
                             if (!imagen.isNull()) {
                                 alCuadro(imagen);
                             }
                         });
        m_sesion = std::make_unique<QMediaCaptureSession>();
        m_sesion->setCamera(m_camara.get());
        m_sesion->setVideoSink(m_sink.get());
        m_camara->start();
        if (m_camara->error() != QCamera::NoError) {
            detiene();
            return false;
        }
        return true;
    }

    void detiene() override
    {
        if (m_camara) {
            m_camara->stop();
        }
        // The session goes first because it points to the sink and the camera.
        m_sesion.reset();
        m_sink.reset();
        m_camara.reset();
    }

    ~FuenteVideoCamara() override { detiene(); }

private:
    std::unique_ptr<QCamera> m_camara;
    std::unique_ptr<QVideoSink> m_sink;
    std::unique_ptr<QMediaCaptureSession> m_sesion;
};

} // namespace

std::shared_ptr<FuenteVideo> fuenteVideoCamara()
{
    return std::make_shared<FuenteVideoCamara>();
}

bool FuenteVideoArchivo::inicia(AlCuadro alCuadro)
{
    // Failed starts are counted too.
    ++m_inicios;
    if (m_archivo.isEmpty()) {
        return false;
    }
    QImageReader lector(m_archivo);
    const QImage cuadro = lector.read();
    if (cuadro.isNull()) {
        return false;
    }
    // Set before the callback runs, so that a callback that calls detiene leaves the source
    // stopped.
    m_activo = true;
    alCuadro(cuadro);
    return true;
}

} // namespace cardo
