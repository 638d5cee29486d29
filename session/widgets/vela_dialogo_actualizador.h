#pragma once

#include "session/descarga_instalador.h"
#include "ui/core/vela_dlg_modal.h"

#include <functional>

class QLabel;
class QProgressBar;

namespace cardo {

// Tells the user that the server holds a newer client, downloads its installer from the address
// the server gave (resuming when the server allows it) and starts it with administrator rights.
// "Actualizar" (also Esc) downloads and starts; "Cerrar" (also Enter) closes. Whatever the user
// does, the login that showed the dialog then fails.
class VelaDialogoActualizador final : public VelaDlgModal
{
    Q_OBJECT
public:
    // Starts the downloaded installer; the result is a start code (above 32: started). The
    // default verifies the installer's detached signature, downloaded from the same address
    // with ".sig" appended, against the publisher's keyring, and only then starts it.
    using Iniciador = std::function<int(const QString &instalador)>;

    VelaDialogoActualizador(const QString &rutaDescarga, const QString &rutaDestino, const QString &nombre,
                            QWidget *parent = nullptr);

    void setIniciador(Iniciador iniciador) { m_iniciador = std::move(iniciador); }
    DescargaInstalador &descarga() { return m_descarga; }

    // Downloads and starts the installer; failures are reported in the error box.
    void actualizarAplicacion();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void alPresionarActualizar();
    void alProgreso(qint64 anunciado, qint64 leidos);
    int iniciaVerificado(const QString &instalador);

    QString m_rutaDescarga;
    QString m_rutaDestino;
    QString m_nombre;
    QLabel *m_imagen;
    QLabel *m_mensaje;
    QLabel *m_info;
    QProgressBar *m_progreso;
    DescargaInstalador m_descarga;
    Iniciador m_iniciador;
};

// The text of the dialog's message.
QString mensajeVersionNueva();

} // namespace cardo
