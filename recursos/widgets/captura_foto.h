#pragma once

#include "recursos/registros_personales.h"
#include "ui/core/vela_dlg_modal.h"

#include <QImage>
#include <QPointer>

#include <memory>
#include <vector>

class QLabel;
class QPushButton;

namespace cardo {

class DataSource;
class DmRecursos;
class FuenteVideo;

// "Capturar Imagen Desde Video": a still of the video device for the image row being captured
// (the current row of cdsEmpFoto, put in insert or edit by the caller), with its type and comment.
// "Capturar" freezes the picture and stores it into that row (fitted unless setting 229 keeps its
// size, JPEG 75); "Video" discards that picture alone, giving the row back the picture it had, and
// streams again; OK during live video captures first. Without a device, or when the device fails
// to start, the dialog says so and closes by itself with a result other than OK.
class CapturaFoto final : public VelaDlgModal
{
    Q_OBJECT
public:
    static constexpr int kAyuda = 10122;

    CapturaFoto(DmRecursos &dm, std::shared_ptr<FuenteVideo> fuente, QWidget *parent = nullptr);
    ~CapturaFoto() override;

    void setNombre(const QString &nombre);
    QPushButton *capturar() const { return m_capturar; }
    QPushButton *video() const { return m_video; }
    QLabel *vista() const { return m_vista; }
    int cuadros() const { return m_cuadros; }

    void congela();
    void reanudaVideo();
    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    bool iniciaVideo();
    void muestraCuadro(const QImage &cuadro);

    DmRecursos &m_dm;
    std::shared_ptr<FuenteVideo> m_fuente;
    DataSource *m_fuenteDatos;
    std::vector<QWidget *> m_controles;
    QLabel *m_nombre;
    QLabel *m_vista;
    QPushButton *m_capturar;
    QPushButton *m_video;
    QImage m_cuadro;
    int m_cuadros = 0;
    // Whether this capture stored a picture into the row, and what the row held before.
    bool m_guardada = false;
    bool m_blobNulo = true;
    QByteArray m_blobPrevio;
};

// The photo source of the module's ObtenerFotografia through the capture dialog (one for the
// session, made on first use): the dialog stores the picture into the row itself, so a capture
// accepted gives a null image.
class CapturaFotoVideo final : public FuenteFotografia
{
public:
    CapturaFotoVideo(DmRecursos &dm, std::shared_ptr<FuenteVideo> fuente)
        : m_dm(dm)
        , m_fuente(std::move(fuente))
    {}
    ~CapturaFotoVideo() override;
    bool captura(const QString &descripcionEmpleado, QImage &foto) override;

private:
    DmRecursos &m_dm;
    std::shared_ptr<FuenteVideo> m_fuente;
    QPointer<CapturaFoto> m_forma;
};

} // namespace cardo
