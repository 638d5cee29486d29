#pragma once

#include "session/configuracion_servidor.h"
#include "session/tipo_conexion.h"
#include "ui/core/vela_dlg_modal.h"

#include <QString>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace cardo {

// The dialog in which a workstation is pointed at the application server. It knows nothing of
// where its values are kept: the caller fills its properties, shows it and stores what it
// returns. Only the group of the REST access is shown; the groups of the older server accesses
// stay hidden, keep what the caller put into them and hand it back unchanged, and their
// connection type still decides the check made on OK.
class FindServidor final : public VelaDlgModal
{
    Q_OBJECT
public:
    static constexpr int kHelpContext = 80084;

    explicit FindServidor(QWidget *parent = nullptr);

    QString servidor() const;
    void setServidor(const QString &value);
    // conxHTTP when "Usar Internet " is checked, else conxDCOM.
    TipoConexion connectionType() const;
    void setConnectionType(TipoConexion value);
    QString webPage() const;
    void setWebPage(const QString &value);
    QString webUser() const;
    void setWebUser(const QString &value);
    QString webPassword() const;
    void setWebPassword(const QString &value);
    QString webPageRestful() const;
    void setWebPageRestful(const QString &value);
    QString webUserRestful() const;
    void setWebUserRestful(const QString &value);
    QString webPasswordRestful() const;
    void setWebPasswordRestful(const QString &value);
    // 1 when "Usar CARDO API" is checked, else 0; showing the dialog always checks it.
    int webUsarCardoApiRestful() const;
    void setWebUsarCardoApiRestful(int value);

    // All nine values at once.
    ConfiguracionServidor datos() const;
    void setDatos(const ConfiguracionServidor &datos);

    // The Internet client library that OK requires for the older HTTP access: a file of the
    // system's library folder. Tests point it at a file that does not exist.
    QString archivoInternet() const { return m_archivoInternet; }
    void setArchivoInternet(const QString &archivo) { m_archivoInternet = archivo; }
    // The full path OK looks for.
    QString rutaArchivoInternet() const;

    // OK closes only when the connection type's requirement is met.
    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void aplicaHabilitado();
    void buscaServidorRemoto();

    QGroupBox *m_grupoDcom;
    QRadioButton *m_usarDcom;
    QLabel *m_remoteServerLbl;
    QLineEdit *m_remoteServer;
    QPushButton *m_servidorSeek;
    QGroupBox *m_grupoHttp;
    QRadioButton *m_usarHttp;
    QLabel *m_sitioWebLbl;
    QLineEdit *m_sitioWeb;
    QLabel *m_userNameLbl;
    QLineEdit *m_userName;
    QLabel *m_passwordLbl;
    QLineEdit *m_password;
    QGroupBox *m_grupoRestful;
    QCheckBox *m_usarRestful;
    QLabel *m_sitioWebRestfulLbl;
    QLineEdit *m_sitioWebRestful;
    QLabel *m_userNameRestfulLbl;
    QLineEdit *m_userNameRestful;
    QLabel *m_passwordRestfulLbl;
    QLineEdit *m_passwordRestful;
    QString m_archivoInternet;
};

} // namespace cardo
