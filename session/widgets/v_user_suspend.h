#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace cardo {

// The window that covers the program after the user's idle time-out: the user types the
// password again to go on, hands over to another user, or leaves the program. The caller acts on
// the modal result: mrYes the password was confirmed, mrNo another user (or the allowed tries ran
// out), mrAbort leave the program, mrCancel the window was closed.
class VUserSuspend final : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kLongitudMaxima = 14;

    struct Sesion
    {
        // The caption of the other-user button, taken once at creation; blank hides the button.
        QString captionLogoff;
        std::function<QString()> nombreCorto;
        // The password the user logged in with.
        std::function<QString()> passwordUsuario;
        // The failed tries allowed (the security settings); below 1 means 3.
        std::function<int()> passwordIntentos;
    };

    explicit VUserSuspend(Sesion sesion, QWidget *parent = nullptr);

    // The idle seconds the message tells.
    int segundos() const { return m_segundos; }
    void setSegundos(int value) { m_segundos = value; }
    // Failed tries in this showing.
    int intentos() const { return m_intentos; }

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void continuar();
    void acomodaBotones();

    Sesion m_sesion;
    int m_segundos = 0;
    int m_intentos = 0;
    QTextEdit *m_advertencia;
    QLabel *m_lblClave;
    QLineEdit *m_password;
    QPushButton *m_continuar;
    QPushButton *m_otro;
    QPushButton *m_salir;
};

} // namespace cardo
