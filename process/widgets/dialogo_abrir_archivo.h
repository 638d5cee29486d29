#pragma once

#include "ui/core/vela_dlg_modal.h"

class QLabel;

namespace cardo {

// The end dialog of a download: it says the document was downloaded and offers its folder
// ("  &Ir a ubicación", closes with OK) or the document itself ("&Abir", closes with Yes). Only a
// document of a downloaded type (zip, pdf, xlsx, xls, csv) is opened; any other, or one that is
// gone, gets the box that it cannot be opened.
class DialogAbrirArchivo final : public VelaDlgModal
{
    Q_OBJECT
public:
    explicit DialogAbrirArchivo(QWidget *parent = nullptr);

    const QString &tituloVentana() const { return m_tituloVentana; }
    void setTituloVentana(const QString &titulo) { m_tituloVentana = titulo; }
    // The downloaded file's whole path.
    const QString &archivoNombre1() const { return m_archivoNombre1; }
    void setArchivoNombre1(const QString &archivo) { m_archivoNombre1 = archivo; }
    // The file's address at its source; kept, not used.
    const QString &archivoUrl() const { return m_archivoUrl; }
    void setArchivoUrl(const QString &url) { m_archivoUrl = url; }
    QLabel *mensaje() const { return m_mensaje; }
    static bool esTipoDescargaPermitido(const QString &archivo);

    // False at once without lMostrar; else shows the dialog modally, true when closed with "&Abir".
    bool showDialogoAbrirArchivo(bool lMostrar);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void irAUbicacion();
    void abrir();

    QString m_tituloVentana;
    QString m_archivoNombre1;
    QString m_archivoUrl;
    QLabel *m_imagen;
    QLabel *m_mensaje;
};

} // namespace cardo
