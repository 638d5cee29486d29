#pragma once

#include "catalogos/conceptos_autorizacion.h"
#include "ui/core/vela_dlg_modal.h"

#include <functional>

class QFormLayout;
class QFrame;
class QLabel;
class QLineEdit;

namespace cardo {

class ClientDataSet;
class DmCatalogos;
class VelaGrid;

// The authorizer's user name and password of both authorization dialogs, with the red label of a
// wrong previous attempt. The dialog owns the controls.
class LoginAutorizador final
{
public:
    explicit LoginAutorizador(QWidget *padre);

    QFormLayout *forma() const { return m_forma; }
    QLineEdit *user() const { return m_user; }
    QLineEdit *password() const { return m_password; }
    QLabel *respuesta() const { return m_respuesta; }
    // On showing: from the second attempt the label follows the previous reply; the focus goes to
    // the user name.
    void alMostrar(int intento, LogReply respuestaAnterior);
    // Whether OK may close: both texts typed; otherwise the focus goes to the empty one.
    bool puedeAceptar();

private:
    QFormLayout *m_forma;
    QLineEdit *m_user;
    QLineEdit *m_password;
    QLabel *m_respuesta;
};

// The authorization login of a test database: the concept and the list of its last versions
// above the authorizer's user name and password. It closes with OK only when both texts are
// typed; from the second attempt on it says whether the previous one failed on the user or the
// password. It only collects the two texts: who may authorize is the server's decision.
class AutorizacionConceptosVersiones final : public VelaDlgModal
{
    Q_OBJECT
public:
    explicit AutorizacionConceptosVersiones(QWidget *parent = nullptr);

    QString userName() const;
    QString userPassword() const;
    void setRespuestaLogin(LogReply respuesta) { m_respuestaLogin = respuesta; }
    void setNumeroIntentosLogin(int intento) { m_intento = intento; }
    void setVersionConceptoAutorizar(int version) { m_version = version; }
    int versionConceptoAutorizar() const { return m_version; }
    // The concept (CO_NUMERO, CO_DESCRIP) and its version list, the concept first; neither is
    // owned. Without them their panel and grid are hidden.
    void setDataConcepto(ClientDataSet *concepto) { m_concepto = concepto; }
    void setDataListaConcepto(ClientDataSet *lista);
    // Where the server's name comes from (the settings store): read at once and again each time
    // the dialog shows. Without one the name is empty.
    void setFuenteServidorName(std::function<QString()> fuente);
    QString servidorName() const { return m_servidorName; }

    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    LogReply m_respuestaLogin = LogReply::lrNotFound;
    int m_intento = 1;
    int m_version = 0;
    ClientDataSet *m_concepto = nullptr;
    std::function<QString()> m_fuenteServidor;
    QString m_servidorName;
    QFrame *m_panel;
    QLabel *m_numero;
    QLabel *m_descripcion;
    LoginAutorizador m_login;
    VelaGrid *m_grid;
};

// The authorization login of a production database: two lines that explain why, the authorizer's
// user name and password, and the label of a wrong previous attempt. It closes with OK only when
// both texts are typed; it only collects them.
class AutorizacionConceptosProduccion final : public VelaDlgModal
{
    Q_OBJECT
public:
    explicit AutorizacionConceptosProduccion(QWidget *parent = nullptr);

    QString userName() const;
    QString userPassword() const;
    void setUserName(const QString &nombre);
    void setUserPassword(const QString &clave);
    void setRespuestaLogin(LogReply respuesta) { m_respuestaLogin = respuesta; }
    void setNumeroIntentosLogin(int intento) { m_intento = intento; }
    void setVersionConceptoAutorizar(int version) { m_version = version; }
    int versionConceptoAutorizar() const { return m_version; }
    // Empties both texts.
    void clear();
    QLabel *respuesta() const { return m_login.respuesta(); }

    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    LogReply m_respuestaLogin = LogReply::lrNotFound;
    int m_intento = 1;
    int m_version = 0;
    LoginAutorizador m_login;
};

// The production dialog as the module's hook: a new dialog for each attempt, cleared, told the
// attempt, the previous reply and the version; the answer and the two texts.
RespuestaAutorizacionConcepto
muestraAutorizacionConceptosProduccion(const PeticionAutorizacionConcepto &peticion);

// The test dialog as the module's hook: a new dialog for each attempt, told the attempt, the
// previous reply, the version, the concept and its list; the answer and the two texts.
RespuestaAutorizacionConcepto
muestraAutorizacionConceptosVersiones(const PeticionAutorizacionConcepto &peticion);

// Installs both hooks in the module (a production hook already set is kept).
void instalaAutorizacionConceptosVersiones(DmCatalogos &dm);

} // namespace cardo
