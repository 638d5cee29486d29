#pragma once

#include "foundation/widgets/msg_dlg_types.h"
#include "ui/core/vela_dlg_modal.h"

#include <QString>

#include <exception>

class QLabel;
class QPushButton;
class QTextEdit;

namespace cardo {

class VelaClientRegistry;

// Shown when a call to the server failed at a moment where the user can do something about it:
// the failure's message, and the choice to retry, to open the server settings, or to give up.
// It knows nothing of the call: it returns the choice and the caller loops.
class ConnectionProblem final : public VelaDlgModal
{
    Q_OBJECT
public:
    // registro: the settings whose server dialog "&Configurar" opens (not owned; null: none).
    explicit ConnectionProblem(VelaClientRegistry *registro = nullptr, QWidget *parent = nullptr);

    // Puts the failure's message in the dialog; messages of a server that is not where the
    // settings say become the text of a wrongly configured path.
    void setError(const std::exception &problema);
    void setError(const QString &mensaje);
    QString info() const;
    QPushButton *configurar() const { return m_configurar; }

    // The message of a failure as the user reads it.
    static QString mensajeDe(const std::exception &problema);
    // The text shown for a server that is not where the settings say.
    static QString textoRutaNoConfigurada();

protected:
    void showEvent(QShowEvent *event) override;

private:
    VelaClientRegistry *m_registro;
    QLabel *m_imagen;
    QTextEdit *m_info;
    QPushButton *m_configurar;
};

// Shows the dialog for a failure and returns the user's choice: mrRetry for "&Reintentar",
// mrCancel for "&Cancelar", Esc or the title bar. "&Configurar" is enabled only when the
// settings can be written.
ModalResult muestraProblemaConexion(const std::exception &problema, VelaClientRegistry *registro);
// The same with the application's settings object.
ModalResult muestraProblemaConexion(const std::exception &problema);

} // namespace cardo
