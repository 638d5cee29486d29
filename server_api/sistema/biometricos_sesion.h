#pragma once

#include <QString>

#include <functional>

namespace cardo {

// The biometric numbers and the deletion of templates in the open company, through the system
// module's client: the one implementation that the system module, the inviters' catalogue and the
// employee records call. The company, the logged user and the user's confidentiality list are
// read from the session at each call.
class BiometricosSesion final
{
public:
    struct Sesion
    {
        std::function<QString()> codigoEmpresa;
        std::function<int()> usuario;
        // Unset: none.
        std::function<QString()> confidencialidad;
    };

    explicit BiometricosSesion(Sesion sesion);

    // The largest biometric number as the server reckons it.
    int obtenMaxIdBio() const;
    // The person's number and terminal group (number 0 removes them); false when another person
    // holds the number. An inviter is passed with employee 0.
    bool actualizaIdBio(int empleado, int idBio, const QString &grupo, int invitador) const;
    // The templates of one kind enrolled under the person: 1 the fingerprints, 2 the face.
    void eliminaHuella(int empleado, int invitador, int tipo) const;

private:
    Sesion m_sesion;
};

} // namespace cardo
