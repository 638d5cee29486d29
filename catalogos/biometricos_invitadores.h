#pragma once

#include "server_api/sistema/biometricos_sesion.h"

#include <QString>

#include <functional>
#include <memory>

namespace cardo {

// The biometric operations that the inviters' write needs from the system module: the identifier
// the server would give a new registration, the registration of an inviter's identifier with its
// terminal group (false when another person holds the identifier; identifier 0 and an empty group
// remove it), and the deletion of the fingerprints enrolled under the inviter.
class BiometricosInvitadores
{
public:
    virtual ~BiometricosInvitadores() = default;
    virtual int obtenIdBioMaximo() = 0;
    virtual bool actualizaIdBio(int empleado, int id, const QString &grupo, int invitador) = 0;
    virtual void eliminaHuellas(int invitador) = 0;

    // The operations of the session's company, by the logged user.
    static std::unique_ptr<BiometricosInvitadores> delServidor(BiometricosSesion::Sesion sesion);
};

} // namespace cardo
