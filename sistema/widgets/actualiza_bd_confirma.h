#pragma once

#include "ui/core/vela_dlg_modal.h"

#include <QString>

class QLabel;
class QRadioButton;

namespace cardo {

// The warning shown to an administrator whose company database is older than this client: update
// it, go on without updating, pick another company or configure the system.
class ActualizaBDConfirma final : public VelaDlgModal
{
    Q_OBJECT
public:
    // The answers, as the callers test them.
    enum Opcion { kSeleccionarOtra = 0, kConfigurarSistema = 1, kContinuar = 2, kActualizar = 3 };

    struct Datos
    {
        QString empresa;
        int versionDatos = 0;
        int ultimaVersion = 0;
        bool puedeActualizar = false; // the consult right on the update screen, and the screen exists
        bool puedeConfigurar = false; // an administrator with no company open
        QString hintActualizar;       // why updating is not offered, when it is not
    };

    explicit ActualizaBDConfirma(const Datos &datos, QWidget *parent = nullptr);

    static QString mensaje(int versionDatos, int ultimaVersion);
    Opcion opcion() const;

    QLabel *texto() const { return m_texto; }
    QRadioButton *actualizar() const { return m_actualizar; }
    QRadioButton *continuar() const { return m_continuar; }
    QRadioButton *seleccionarOtra() const { return m_otra; }
    QRadioButton *configurar() const { return m_configurar; }

protected:
    // Escape presses "Continuar", as the dialog has no other button.
    void keyPressEvent(QKeyEvent *event) override;

private:
    QLabel *m_texto;
    QRadioButton *m_actualizar;
    QRadioButton *m_continuar;
    QRadioButton *m_otra;
    QRadioButton *m_configurar;
};

// Shows the warning; closing it counts as picking another company.
ActualizaBDConfirma::Opcion confirmaActualizarBD(const ActualizaBDConfirma::Datos &datos);

} // namespace cardo
