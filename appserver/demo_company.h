#pragma once

#include <QString>

#include <vector>

namespace cardo {

class ServerStorage;

struct DemoCredencial
{
    QString usuario;
    QString clave;
};

// The demo installation that a fresh data folder gets, so that the system can be tried at
// once: the company DEMO, the administrators' group with the user ADMIN and a group of users
// with limited rights (consult and print) with the user USUARIO. There are no built-in
// passwords: each is the one given or a new random one, and is shown only once, when made.
class DemoCompany final
{
public:
    static constexpr const char *kCodigo = "DEMO";
    static constexpr int kGrupoUsuarios = 2;
    // The rights that the limited group holds in the demo company: 1 to kDerechosUsuario.
    static constexpr int kDerechosUsuario = 30;

    // Creates the demo when the system database has no user yet; answers the credentials of
    // the users made now (none when the installation already had users). An empty password
    // argument means "generate one".
    static std::vector<DemoCredencial> creaSiFalta(ServerStorage &storage, const QString &claveAdministrador,
                                                   const QString &claveUsuario);

    // 12 characters drawn from letters and digits that cannot be mistaken for one another.
    static QString generaClave();
};

} // namespace cardo
