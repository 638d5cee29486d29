#pragma once

#include "catalogos/widgets/ediciones_organizacion.h"
#include "server_api/catalogos/catalogos_numeros.h"
#include "ui/forms/base_edicion.h"

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace cardo {

class DmCatalogos;
class VelaLookupDataSet;

// What the inviter dialog asks of the biometric terminals: the terminal groups, the identifier a
// new registration would take, how many fingerprints a person has, and the deletion of an
// inviter's fingerprints with the local temporary fingerprint file.
class BiometricoInvitador
{
public:
    virtual ~BiometricoInvitador() = default;
    virtual VelaLookupDataSet *gruposTerminales() = 0;
    virtual int obtenMaxIdBio() = 0;
    virtual int cantidadHuellas(int empleado, int idBio, int invitador) = 0;
    virtual void eliminaHuellas(int invitador) = 0;
    // The folder and the name of the temporary fingerprint file ("" when there is none).
    virtual QString carpetaTemporal() = 0;
    virtual QString archivoTemporal() = 0;
};

// The biometric operations through the server: the company's terminal groups and each person's
// fingerprint count from the system module, the identifier to assign and the deletion of an
// inviter's fingerprints through the inviters' own operations (those that their write uses). The
// temporary fingerprint file is "temp.tem" in the folder given (the user's documents folder; none
// when the folder is empty).
std::shared_ptr<BiometricoInvitador> biometricoInvitadorDelServidor(DmCatalogos &dm, QString carpetaTemporal);

// What the inviter dialog needs from the session: the active employees' lookup, the biometric
// operations (without them the biometric controls are disabled) and the enrolment of a person's
// fingerprints (its employee, biometric number and inviter code; without it "Enrolar" stays
// disabled).
struct ContextoInvitadores final
{
    std::function<VelaLookupDataSet *()> empleados = {};
    std::shared_ptr<BiometricoInvitador> biometrico = nullptr;
    std::function<void(int empleado, int idBiometrico, int invitador)> enrola = {};
};
void instalaEdicionInvitadores(DmCatalogos &dm, ContextoInvitadores contexto);

// The inviter: number, name and active flag, the employee who invites, the proximity card, the
// biometric identity with its terminal group and fingerprint count, the daily limit per meal
// type and the validity period. The card number is stored without its leading zeros (a number of
// zeros only is "0"); changing the employee clears the biometric identity. Assigning, clearing and
// the count follow bit 2048 of the inviters' rights, deleting the fingerprints bit 8192, enrolling
// bit 4096 (a stored inviter with a biometric number and a terminal group); the count is read
// again once the enrolment closes.
class EditCatInvitadores final : public BaseEdicion
{
    Q_OBJECT
public:
    static constexpr int kDerecho = descriptorCatalogo(Cds::Invitadores).derecho;
    static constexpr int kBitBiometrico = kBitInvitadorBiometrico;
    static constexpr int kBitEnrolar = kBitInvitadorEnrolar;
    static constexpr int kBitBorrarHuellas = kBitInvitadorBorrarHuellas;

    explicit EditCatInvitadores(DmCatalogos &dm, QWidget *parent = nullptr);

    QWidget *control(const QString &campo) const { return m_controles.control(campo); }
    QPushButton *asignar() const { return m_asignar; }
    QPushButton *limpiar() const { return m_limpiar; }
    QPushButton *enrolar() const { return m_enrolar; }
    QPushButton *borrarHuellas() const { return m_borrarHuellas; }
    QLabel *cantidad() const { return m_cantidad; }
    QLineEdit *tarjeta() const { return m_tarjeta; }

    void asignaIdentificador();
    void limpiaIdentificador();
    void borraHuellas();
    void enrolaHuellas();
    // The leaving of the card number's edit: its text without leading zeros reaches the field.
    void salioTarjeta();
    // The card number as it is stored: without leading zeros, "0" for zeros only.
    static QString numeroTarjeta(const QString &texto);

protected:
    void conectaDatos() override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void doLookup() override;

private:
    void datosCambiaron(const Field *campo);
    // Clears the identifier and the group (the button, and a change of employee).
    void quitaIdentidad();
    void registroBiometrico();
    void cuentaHuellas();
    bool derecho(int bit) const;
    BiometricoInvitador *biometrico() const;

    DmCatalogos &m_dm;
    ControlesOrganizacion m_controles;
    QLineEdit *m_tarjeta;
    QLabel *m_cantidad;
    QLabel *m_etiquetaCantidad;
    QLabel *m_etiquetaId;
    QLabel *m_etiquetaGrupo;
    QPushButton *m_asignar;
    QPushButton *m_limpiar;
    QPushButton *m_enrolar;
    QPushButton *m_borrarHuellas;
    int m_empleado = 0;
    int m_codigo = 0;
};

} // namespace cardo
