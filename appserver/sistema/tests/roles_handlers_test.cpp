/*
 * Writes roles and their members through the system module's operations and then reads USER_ROL
 * with SQL, so the checks rest on what was stored and not on the replies. Membership is written
 * from both sides: a role with its list of users, and a user with a list of roles. The first test
 * does this as the administrator, the second as a user of group 2 who sees part of the members and
 * gains the right midway.
 */
#include "appserver/core/rights_table.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/user_directory.h"
#include "appserver/sistema/roles_handlers.h"
#include "appserver/tests/appserver_module_support.h"
#include "appserver/tests/usuarios_prueba.h"
#include "foundation/client_data_set.h"
#include "foundation/field.h"

namespace cardo {

// The roles with their members through HTTP; user 3 is a second user of group 2.
class RolesHandlersTest : public AppserverModuleTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the steps after it use server. User 3 is added after
        // the seeded users and joins their group 2.
        AppserverModuleTest::SetUp();
        siembraUsuariosDePrueba(server->storage());
        UserDirectory(server->storage())
            .agregaUsuario({3, QStringLiteral("AUX"), QStringLiteral("Auxiliar"), 2},
                           QStringLiteral("Clave-2026x"));
    }

    // Builds two data sets and posts them together. The role travels as a delta, and as a null
    // value when nuevo is false, in which case nombre is not used. The members travel as full
    // data, not as a delta, because the list states who belongs to the role after the save.
    static AppserverTestReply grabaRol(AppserverModuleClient &c, const QString &codigo, const QString &nombre,
                                       const std::vector<int> &miembros, bool nuevo = true)
    {
        ClientDataSet rol;
        rol.addFieldDef({QStringLiteral("RO_CODIGO"), FieldType::String, 6});
        rol.addFieldDef({QStringLiteral("RO_NOMBRE"), FieldType::String, 50});
        rol.createDataSet();
        if (nuevo) {
            rol.append();
            rol.field(QStringLiteral("RO_CODIGO")).setAsString(codigo);
            rol.field(QStringLiteral("RO_NOMBRE")).setAsString(nombre);
            rol.post();
        }
        // An empty miembros still gives a packet with columns and no rows, which is how a caller
        // empties a role.
        ClientDataSet usuarios;
        usuarios.addFieldDef({QStringLiteral("RO_CODIGO"), FieldType::String, 6});
        usuarios.addFieldDef({QStringLiteral("US_CODIGO"), FieldType::Integer});
        usuarios.createDataSet();
        for (const int u : miembros) {
            usuarios.append();
            usuarios.field(QStringLiteral("RO_CODIGO")).setAsString(codigo);
            usuarios.field(QStringLiteral("US_CODIGO")).setAsInteger(u);
            usuarios.post();
        }
        RestRequest request;
        request.addText(QLatin1String("Rol"), codigo);
        oleVariantToJson(request.addMember(QLatin1String("Delta")),
                         nuevo ? OleVariant::fromByteArray(rol.delta()) : OleVariant(), true);
        oleVariantToJson(request.addMember(QLatin1String("Usuarios")),
                         OleVariant::fromByteArray(usuarios.data()), true);
        oleVariantToJson(request.addMember(QLatin1String("Modelos")), OleVariant(), true);
        request.addInteger(QLatin1String("ErrorCount"), 0);
        return c.post(ServerModule::Sistema, "GrabaRoles", request);
    }

    // Sends the roles of one user as the inserted rows of a delta, or a null Delta when the list
    // is empty. The user goes both in iUsuario and in the rows.
    static AppserverTestReply grabaRolesDe(AppserverModuleClient &c, int usuario, const QStringList &roles)
    {
        ClientDataSet ds;
        ds.addFieldDef({QStringLiteral("US_CODIGO"), FieldType::Integer});
        ds.addFieldDef({QStringLiteral("RO_CODIGO"), FieldType::String, 6});
        ds.createDataSet();
        for (const QString &r : roles) {
            ds.append();
            ds.field(QStringLiteral("US_CODIGO")).setAsInteger(usuario);
            ds.field(QStringLiteral("RO_CODIGO")).setAsString(r);
            ds.post();
        }
        RestRequest request;
        request.addInteger(QLatin1String("iUsuario"), usuario);
        request.addInteger(QLatin1String("iUsuarioLog"), 1);
        oleVariantToJson(request.addMember(QLatin1String("Delta")),
                         roles.isEmpty() ? OleVariant() : OleVariant::fromByteArray(ds.delta()), true);
        request.addInteger(QLatin1String("ErrorCount"), 0);
        return c.post(ServerModule::Sistema, "GrabaUsuarioRoles", request);
    }

    // Joins the codes in ascending order, so one string compares the whole membership; a role
    // without members gives an empty string.
    QString miembros(const char *rol)
    {
        QSqlQuery q =
            sqlExec(server->storage().sistema(),
                    QStringLiteral("SELECT US_CODIGO FROM USER_ROL WHERE RO_CODIGO = ? ORDER BY US_CODIGO"),
                    {QLatin1String(rol)});
        QStringList r;
        while (q.next()) {
            r.append(q.value(0).toString());
        }
        return r.join(QLatin1Char(','));
    }

    QString rolesDe(int usuario)
    {
        QSqlQuery q =
            sqlExec(server->storage().sistema(),
                    QStringLiteral("SELECT RO_CODIGO FROM USER_ROL WHERE US_CODIGO = ? ORDER BY RO_CODIGO"),
                    {usuario});
        QStringList r;
        while (q.next()) {
            r.append(q.value(0).toString());
        }
        return r.join(QLatin1Char(','));
    }
};

TEST_F(RolesHandlersTest, aRoleIsSavedWithItsWholeMemberListAndReadBack)
{
    // The this-> is needed: inside its own initializer the name admin already means the new
    // variable, which hides the method.
    auto admin = this->admin();
    const AppserverTestReply nuevo =
        grabaRol(*admin, QStringLiteral("sup"), QStringLiteral("Supervisión"), {1, 3});
    // The code was sent as "sup", in the role and in its member rows, and both are found under
    // SUP.
    ASSERT_FALSE(nuevo.error()) << nuevo.message().toStdString();
    EXPECT_EQ(sqlScalar(server->storage().sistema(),
                        QStringLiteral("SELECT RO_NOMBRE FROM ROL WHERE RO_CODIGO = 'SUP'"))
                  .toString(),
              QString::fromUtf8("Supervisión"));
    EXPECT_EQ(miembros("SUP"), QStringLiteral("1,3"));
    // The list replaces the members: {2} sent over 1 and 3 leaves 2 alone, and the empty list then
    // leaves nobody.
    ASSERT_FALSE(grabaRol(*admin, QStringLiteral("SUP"), QString(), {2}, false).error());
    EXPECT_EQ(miembros("SUP"), QStringLiteral("2"));
    ASSERT_FALSE(grabaRol(*admin, QStringLiteral("SUP"), QString(), {}, false).error());
    EXPECT_EQ(miembros("SUP"), QString());
    // A second role of the same code is refused.
    EXPECT_TRUE(grabaRol(*admin, QStringLiteral("SUP"), QStringLiteral("Otra"), {1}).error());

    // User 3 has no role at this point, since SUP was emptied above.
    ASSERT_FALSE(grabaRolesDe(*admin, 3, {"NOM", "SUP"}).error());
    EXPECT_EQ(rolesDe(3), QStringLiteral("NOM,SUP"));
    RestRequest request;
    oleVariantToJson(request.addMember(QLatin1String("Empresa")), demoAdmin(), true);
    request.addInteger(QLatin1String("iUsuario"), 3);
    const AppserverTestReply leidos = admin->post(ServerModule::Sistema, "GetUserRoles", request);
    ASSERT_FALSE(leidos.error()) << leidos.body.constData();
    // An unknown role code is refused and the two roles saved before stay as they were.
    EXPECT_TRUE(grabaRolesDe(*admin, 3, {"NOHAY"}).error());
    EXPECT_EQ(rolesDe(3), QStringLiteral("NOM,SUP"));
}

TEST_F(RolesHandlersTest, aMemberListNamingAUserTheSessionCannotSeeIsRefused)
{
    auto admin = this->admin();
    ASSERT_FALSE(grabaRol(*admin, QStringLiteral("SUP"), QStringLiteral("Supervisión"), {1, 3}).error());
    auto usuario = this->usuario();
    // Without the right even a list that names just the session's own user is refused.
    EXPECT_TRUE(grabaRol(*usuario, QStringLiteral("SUP"), QString(), {2}, false).error());
    server->rights().asignaDerecho(2, QStringLiteral("DEMO"), RolesHandlers::kDerechoRoles,
                                   DerechoConsulta | DerechoModifica);
    // Rights are given per company, so the session enters DEMO before it tries the new right.
    RestRequest version;
    oleVariantToJson(version.addMember(QLatin1String("Empresa")), demoUsuario(), true);
    ASSERT_FALSE(usuario->post(ServerModule::Login, "CheckVersionDatos", version).error());
    // With the right in place, naming user 1, of the administrators' group, is still refused, and
    // user 2 of the same list is not added.
    EXPECT_TRUE(grabaRol(*usuario, QStringLiteral("SUP"), QString(), {1, 2}, false).error());
    EXPECT_EQ(miembros("SUP"), QStringLiteral("1,3"));
    // What it sees it changes; the member it cannot see stays.
    ASSERT_FALSE(grabaRol(*usuario, QStringLiteral("SUP"), QString(), {2}, false).error());
    // Of the stored 1 and 3 the session sees 3, which the list leaves out and so is removed; 2 is
    // added and the unseen 1 is kept.
    EXPECT_EQ(miembros("SUP"), QStringLiteral("1,2"));
    // A user's roles: another user it cannot see, or without the users' right, are refused.
    EXPECT_TRUE(grabaRolesDe(*usuario, 1, {"NOM"}).error());
    EXPECT_TRUE(grabaRolesDe(*usuario, 3, {"NOM"}).error());
    // DIR is not written by this test; user 1 has it from the set-up. The refused calls added no
    // NOM to either user.
    EXPECT_EQ(rolesDe(1), QStringLiteral("DIR,SUP"));
    EXPECT_EQ(rolesDe(3), QString());
}

} // namespace cardo
