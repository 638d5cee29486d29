#pragma once

#include "ui/core/vela_dlg_modal.h"

#include <functional>

class QLabel;
class QLineEdit;
class QToolButton;

namespace cardo {

// The loader of "Agregar Documento": called on OK with the file chosen (empty when not adding),
// the name and whether a file is being added; true when the caller's record took them, which
// closes the dialog, false to keep it open (the loader tells the user why).
using CargaDocumentoDlg = std::function<bool(const QString &archivo, const QString &nombre, bool agregando)>;

// "Agregar Documento": asks for a file and a name and hands both to the caller's loader. While not
// adding only the name can be changed. The name proposed for a file is its name up to its first dot.
class EditDocumento final : public VelaDlgModal
{
    Q_OBJECT
public:
    explicit EditDocumento(QWidget *parent = nullptr);

    void configura(bool agregando, const QString &nombre, CargaDocumentoDlg carga, int ayuda);
    QLineEdit *archivo() const { return m_archivo; }
    QLineEdit *nombre() const { return m_nombre; }
    QToolButton *botonArchivo() const { return m_boton; }
    // The file choice of the browse button (a test gives its own); unset: the open dialog.
    std::function<QString(const QString &actual)> eligeArchivo;

    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buscaArchivo();
    void archivoCambio(const QString &texto);

    bool m_agregando = false;
    QString m_nomDocumento;
    CargaDocumentoDlg m_carga;
    QLabel *m_archivoLbl;
    QLineEdit *m_archivo;
    QToolButton *m_boton;
    QLineEdit *m_nombre;
};

// Shows "Agregar Documento" modally with the loader and the help context, frees it and answers
// true.
bool agregaDocumento(bool agregando, const QString &nombre, CargaDocumentoDlg carga, int ayuda);

} // namespace cardo
