#include "catalogos/biometricos_invitadores.h"

#include "server_api/sistema/api_cliente_sistema.h"

namespace cardo {

namespace {

class BiometricosInvitadoresServidor final : public BiometricosInvitadores
{
public:
    explicit BiometricosInvitadoresServidor(std::function<QString()> codigoEmpresa)
        : m_codigoEmpresa(std::move(codigoEmpresa))
    {}

    int obtenIdBioMaximo() override { return APIClienteSistema::getSingleton().obtenIdBioMaximo(); }

    bool actualizaIdBio(int empleado, int id, const QString &grupo, int invitador) override
    {
        return APIClienteSistema::getSingleton().actualizaIdBio(m_codigoEmpresa(), empleado, id, grupo,
                                                                invitador, QString());
    }

    // Fingerprints of kind 1 (the fingers), under no user.
    void eliminaHuellas(int invitador) override
    {
        APIClienteSistema::getSingleton().eliminaHuellas(m_codigoEmpresa(), 0, invitador, 0, 1);
    }

private:
    std::function<QString()> m_codigoEmpresa;
};

} // namespace

std::unique_ptr<BiometricosInvitadores>
BiometricosInvitadores::delServidor(std::function<QString()> codigoEmpresa)
{
    return std::make_unique<BiometricosInvitadoresServidor>(std::move(codigoEmpresa));
}

} // namespace cardo
