/*
 * Forwards the biometric calls to the shared system client and fills in the company, user and
 * confidentiality list from the session callbacks.
 */
#include "server_api/sistema/biometricos_sesion.h"

#include "server_api/sistema/api_cliente_sistema.h"

#include <utility>

namespace cardo {

BiometricosSesion::BiometricosSesion(Sesion sesion)
    : m_sesion(std::move(sesion))
{}

int BiometricosSesion::obtenMaxIdBio() const
{
    return APIClienteSistema::getSingleton().obtenIdBioMaximo();
}

bool BiometricosSesion::actualizaIdBio(int empleado, int idBio, const QString &grupo, int invitador) const
{
    // The session must supply codigoEmpresa, because calling an empty std::function throws; an
    // unset confidencialidad becomes a null QString instead.
    return APIClienteSistema::getSingleton().actualizaIdBio(
        m_sesion.codigoEmpresa(), empleado, idBio, grupo, invitador,
        m_sesion.confidencialidad ? m_sesion.confidencialidad() : QString());
}

void BiometricosSesion::eliminaHuella(int empleado, int invitador, int tipo) const
{
    // Without a usuario callback the deletion goes out under user 0.
    APIClienteSistema::getSingleton().eliminaHuellas(m_sesion.codigoEmpresa(), empleado, invitador,
                                                     m_sesion.usuario ? m_sesion.usuario() : 0, tipo);
}

} // namespace cardo
