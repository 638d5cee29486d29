#pragma once

#include <QImage>
#include <QString>

#include <functional>
#include <memory>

namespace cardo {

// The machine's video device as the picture capture sees it: whether there is one, and a stream
// of frames from the first device, started and stopped. Qt Multimedia gives the real one; a file
// stands in for it in tests and on machines without a camera.
class FuenteVideo
{
public:
    using AlCuadro = std::function<void(const QImage &cuadro)>;

    virtual ~FuenteVideo() = default;
    virtual bool hayDispositivos() const = 0;
    // Starts the stream of the first device at 640 x 480, each frame handed to alCuadro; false
    // when the device cannot be started (nothing is streaming then).
    virtual bool inicia(AlCuadro alCuadro) = 0;
    // Stops the stream and lets the device go; nothing happens when it is not streaming.
    virtual void detiene() = 0;
};

// The first camera through Qt Multimedia.
std::shared_ptr<FuenteVideo> fuenteVideoCamara();

// A device whose only frame is the picture of a file: without a file name there is no device, and
// a file that holds no picture is a device that fails to start.
class FuenteVideoArchivo final : public FuenteVideo
{
public:
    explicit FuenteVideoArchivo(QString archivo)
        : m_archivo(std::move(archivo))
    {}
    bool hayDispositivos() const override { return !m_archivo.isEmpty(); }
    bool inicia(AlCuadro alCuadro) override;
    void detiene() override { m_activo = false; }
    bool activo() const { return m_activo; }
    int inicios() const { return m_inicios; }

private:
    QString m_archivo;
    bool m_activo = false;
    int m_inicios = 0;
};

} // namespace cardo
