#pragma once

#include <QDate>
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
// with limited rights (consult and print) with the user USUARIO, and the groups and the supervisor
// user SUPERVISOR of DemoSistema. There are no built-in passwords: each is the one given or a new
// random one (the supervisor's always a new one), and is shown only once, when made.
class DemoCompany final
{
public:
    static constexpr const char *kCodigo = "DEMO";
    static constexpr int kGrupoUsuarios = 2;
    // The rights that the limited group may hold in the demo company: 1 to kDerechosUsuario.
    static constexpr int kDerechosUsuario = 30;

    // What bit 0 of a right means, as the rights catalogue arranges its children: it consults
    // (an element with the standard bits, 0 consult and 4 print, or a branch of the tree that
    // bit 0 opens), or it does something: right 29 "Alta" keeps "Agregar" there, right 30
    // "Baja", under the heading "Registro", is ticked as a whole.
    enum class TipoDerecho { Consulta, Accion };
    static TipoDerecho tipoDerecho(int numero);
    // The bits of consult and print of that right, as the limited group holds them: consult and
    // print where bit 0 consults, nothing where it acts.
    static int bitsConsultaImpresion(int numero);

    // Creates the demo when the system database has no user yet; answers the credentials of
    // the users made now (none when the installation already had users). An empty password
    // argument means "generate one". The company is made as of the day given, or, without one,
    // as of the day of the server's clock (the machine's date).
    static std::vector<DemoCredencial> creaSiFalta(ServerStorage &storage, const QString &claveAdministrador,
                                                   const QString &claveUsuario, const QDate &dia = {});

    // The demo company's data as of that day (its payroll year, the active weekly period holding
    // the day, the posted weeks before it and the history up to it), into a company that has
    // none yet.
    static void llenaEmpresa(ServerStorage &storage, const QString &codigo, const QDate &dia);

    // 12 characters drawn from letters and digits that cannot be mistaken for one another.
    static QString generaClave();
};

} // namespace cardo
