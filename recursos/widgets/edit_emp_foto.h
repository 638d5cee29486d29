#pragma once

#include "ui/forms/base_edicion.h"

#include <QImage>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;

namespace cardo {

class ClientDataSet;
class DmRecursos;
class FuenteEscaner;
class VelaDBEdit;

// Stores a picture into the current image row (put in edit when browsing): fitted to 300 pixels
// unless setting 229 keeps the original size (a fit that fails shows its box under the caption and
// the picture keeps its size), then JPEG 75; a null picture empties the field.
void ajustaYGuardaFoto(const DmRecursos &dm, ClientDataSet &ds, QImage foto, const QString &caption);

// "Foto e Imágenes": one image row of the active employee (photo, signature, fingerprint). The
// picture comes from a file, a scanner or the clipboard and can be written to a file; before it is stored
// it is fitted to 300 pixels (unless setting 229 keeps the original size) and kept as JPEG 75.
// The picture view shows a frame while it has the focus; the frame is never stored nor copied.
class EditEmpFoto final : public BaseEdicion
{
    Q_OBJECT
public:
    static constexpr int kDerecho = 11;
    static constexpr int kAyuda = 10122;
    static constexpr int kGlobalConservaTamano = 229;

    explicit EditEmpFoto(DmRecursos &dm, QWidget *parent = nullptr);
    ~EditEmpFoto() override;

    VelaDBEdit *tipo() const { return m_tipo; }
    QLabel *vista() const { return m_vista; }
    const QImage &imagen() const { return m_imagen; }
    QPushButton *leerDisco() const { return m_leer; }
    QPushButton *grabarDisco() const { return m_grabar; }
    QPushButton *leerDispositivo() const { return m_leerDispositivo; }
    QPushButton *seleccionaDispositivo() const { return m_seleccionaDispositivo; }
    // The scanners (SANE unless a test gives its own) and the device chosen among them.
    void setFuenteEscaner(std::shared_ptr<FuenteEscaner> fuente) { m_escaner = std::move(fuente); }
    const QString &dispositivo() const { return m_dispositivo; }
    // The choice among the scanners' devices (a test gives its own); unset: a list to pick from.
    // An empty text chooses none.
    std::function<QString(const QStringList &dispositivos)> eligeDispositivo;
    // The file choices (a test gives its own); unset: the open and save dialogs. The save choice
    // gives the file and the 1-based entry of the filter chosen.
    std::function<QString()> eligeArchivoLectura;
    std::function<QString(int &filtro)> eligeArchivoEscritura;

    void leeDeDisco();
    void grabaADisco();
    void eligeEscaner();
    void leeEscaner();
    void corta();
    void copia();
    void pega();
    // Stores a picture into the row: fitted unless setting 229 is on, JPEG 75.
    void ajustaYGuarda(QImage foto);

protected:
    void conectaDatos() override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void muestraImagen();
    void pinta(bool marco);

    DmRecursos &m_dm;
    std::shared_ptr<FuenteEscaner> m_escaner;
    QString m_dispositivo;
    VelaDBEdit *m_tipo;
    QLabel *m_vista;
    QImage m_imagen;
    QPushButton *m_leer;
    QPushButton *m_grabar;
    QPushButton *m_leerDispositivo;
    QPushButton *m_seleccionaDispositivo;
    std::vector<QWidget *> m_controles;
};

} // namespace cardo
