#pragma once

#include "ui/core/vela_dlg_modal.h"

#include <QString>

#include <functional>

class QLineEdit;

namespace cardo {

// The change of the user's password: the current one and the new one twice. OK checks that all
// three are given and that the two new ones match, then has the session change it; the dialog
// closes with OK only when the new password is in force.
class VCambiaClave final : public VelaDlgModal
{
    Q_OBJECT
public:
    static constexpr int kHelpContext = 80838;
    static constexpr int kLongitudMaxima = 14;

    // Checks the password rules and changes the password on the server and in the session;
    // raises an Error with the text the user sees when it refuses.
    using ActualizaClaveUsuario = std::function<void(const QString &actual, const QString &nueva)>;

    explicit VCambiaClave(ActualizaClaveUsuario actualiza, QWidget *parent = nullptr);

    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void rechaza(const QString &mensaje);

    ActualizaClaveUsuario m_actualiza;
    QLineEdit *m_actual;
    QLineEdit *m_nueva;
    QLineEdit *m_confirmacion;
};

} // namespace cardo
