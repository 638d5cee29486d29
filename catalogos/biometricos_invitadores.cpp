/*
 * Passes the inviters' biometric operations on to a BiometricosSesion that it owns, behind an
 * interface the callers can hold without knowing it.
 */
#include "catalogos/biometricos_invitadores.h"

#include <utility>

namespace cardo {

namespace {

class BiometricosInvitadoresServidor final : public BiometricosInvitadores
{
public:
    explicit BiometricosInvitadoresServidor(BiometricosSesion::Sesion sesion)
        : m_biometricos(std::move(sesion))
    {}

    int obtenIdBioMaximo() override { return m_biometricos.obtenMaxIdBio(); }

    bool actualizaIdBio(int empleado, int id, const QString &grupo, int invitador) override
    {
        return m_biometricos.actualizaIdBio(empleado, id, grupo, invitador);
    }

    // The fingerprints (kind 1) of the inviter.
    void eliminaHuellas(int invitador) override { m_biometricos.eliminaHuella(0, invitador, 1); }

private:
    BiometricosSesion m_biometricos;
};

} // namespace

// Takes over the session and hands the new object to the caller, which owns it through the
// unique_ptr.
std::unique_ptr<BiometricosInvitadores> BiometricosInvitadores::delServidor(BiometricosSesion::Sesion sesion)
{
    return std::make_unique<BiometricosInvitadoresServidor>(std::move(sesion));
}

} // namespace cardo
