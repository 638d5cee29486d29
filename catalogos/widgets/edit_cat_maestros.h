#pragma once

#include "catalogos/widgets/ediciones_organizacion.h"
#include "ui/forms/base_edicion.h"

#include <QImage>

#include <functional>

class QLabel;
class QPushButton;
class QTabWidget;

namespace cardo {

class DmCatalogos;

// The teacher dialog: his data on "Generales", his picture on "Imagen" and his STPS training-agent
// data. The picture is stored as JPEG in MA_IMAGEN; clearing or cutting it stores the marker "D",
// which (like an empty field) shows as no picture. Focusing the picture frames it once; the frame
// is only drawn, never stored. A file or clipboard content that is not a picture, or one too large
// to decode safely, is refused with a message and nothing is stored.
class EditCatMaestros final : public BaseEdicion
{
    Q_OBJECT
public:
    static constexpr const char *kSinImagen = "D";

    explicit EditCatMaestros(DmCatalogos &dm, QWidget *parent = nullptr);

    QWidget *control(const QString &campo) const { return m_controles.control(campo); }
    QTabWidget *paginas() const { return m_paginas; }
    QLabel *imagen() const { return m_imagen; }
    QPushButton *leerDeDisco() const { return m_leer; }
    QPushButton *grabarADisco() const { return m_grabar; }
    QPushButton *borrarImagen() const { return m_borrar; }
    // The picture as it is stored (without the frame) and whether the frame shows.
    const QImage &foto() const { return m_foto; }
    bool borde() const { return m_borde; }
    bool limpiarImagen() const { return m_limpiarImagen; }

    void leeDeDisco();
    void grabaADisco();
    void borraImagen();
    void cortaImagen();
    void copiaImagen();
    void pegaImagen();
    // The focus frame around the picture: put on once, taken off.
    void ponBorde();
    void quitaBorde();

    // The file choosers (tests put their own): the chosen path or "".
    std::function<QString()> eligeArchivoLectura;
    std::function<QString()> eligeArchivoEscritura;

    // The picture in the bytes of a file, or an Error that says why it cannot be taken.
    static QImage leeImagen(const QString &archivo);

protected:
    void conectaDatos() override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void doLookup() override;

private:
    void datosCambiaron(const Field *campo);
    void muestra(const QImage &foto);
    void guarda(const QImage &foto);
    bool imagenActiva() const;
    bool tieneImagen() const;
    void habilitaBotones();

    DmCatalogos &m_dm;
    ControlesOrganizacion m_controles;
    QTabWidget *m_paginas;
    QLabel *m_imagen;
    QPushButton *m_leer;
    QPushButton *m_grabar;
    QPushButton *m_borrar;
    QImage m_foto;
    bool m_borde = false;
    bool m_limpiarImagen = false;
};

} // namespace cardo
