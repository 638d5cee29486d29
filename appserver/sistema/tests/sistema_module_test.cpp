/*
 * Drives the system module's reads and writes over HTTP and checks both the replies and the rows
 * left in the system database. Most writes follow one path: a read gives a packet, a ClientDataSet
 * loads and edits it, and its delta goes back in a request. A save can fail in two ways, which the
 * helpers keep apart: the whole request is refused with an error, or it is answered with a count
 * and a packet of refused rows. The tests cover rights, companies, passwords, the group hierarchy
 * and the protection of group 1.
 */
#include "appserver/core/data_packet_writer.h"
#include "appserver/core/password_hasher.h"
#include "appserver/sistema/sistema_module.h"
#include "appserver/core/sql_exec.h"
#include "appserver/tests/appserver_module_support.h"
#include "appserver/tests/usuarios_prueba.h"
#include "appserver/core/system_settings.h"
#include "appserver/core/user_directory.h"
#include "foundation/cifrado.h"
#include "foundation/client_data_set.h"
#include "foundation/data_packet.h"
#include "foundation/field.h"
#include "foundation/vela_params.h"

namespace cardo {

// The system module through HTTP, with the sessions of the demo users (ADMIN in the
// administrators' group, USUARIO in group 2 with consult and print on rights 1 to 30 of DEMO).
class SistemaModuleTest : public AppserverModuleTest
{
protected:
    void SetUp() override
    {
        AppserverModuleTest::SetUp();
        siembraUsuariosDePrueba(server->storage());
    }

    static AppserverTestReply sistemaPost(AppserverModuleClient &client, const char *operation,
                                          RestRequest &request)
    {
        return client.post(ServerModule::Sistema, operation, request);
    }

    // Names group 1 in the request whichever client sends it. The answer follows the session's
    // group all the same, which the tests with USUARIO rely on.
    static AppserverTestReply sistemaUsuarios(AppserverModuleClient &client)
    {
        RestRequest request;
        request.addInteger(QLatin1String("Longitud"), 0);
        request.addInteger(QLatin1String("Grupo"), 1);
        request.addBoolean(QLatin1String("BlockSistema"), false);
        return sistemaPost(client, "GetUsuarios", request);
    }

    // The users' packet of a GetUsuarios reply, which also carries the password length and the lock.
    static QByteArray sistemaListaUsuarios(AppserverModuleClient &client)
    {
        const AppserverTestReply reply = sistemaUsuarios(client);
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and does not
        // compile in a function that returns one.
        EXPECT_FALSE(reply.error()) << reply.body.constData();
        EXPECT_TRUE(reply.result().value(QStringLiteral("BlockSistema")).isBool());
        return jsonToOleVariant(reply.result().value(QStringLiteral("Result"))).toByteArray();
    }

    // Returns the reply unjudged, so a caller can expect a refusal or pass it on to
    // sistemaReconcile. The iUsuario sent is 1 for any client, including the one of USUARIO.
    static AppserverTestReply sistemaGraba(AppserverModuleClient &client, const char *operation,
                                           const QByteArray &delta)
    {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("oDelta")), OleVariant::fromByteArray(delta), true);
        request.addInteger(QLatin1String("iUsuario"), 1);
        request.addInteger(QLatin1String("ErrorCount"), 0);
        return sistemaPost(client, operation, request);
    }

    // For operations whose result is the packet itself; GetUsuarios and the saves wrap theirs in a
    // Result member.
    static QByteArray sistemaPaquete(const AppserverTestReply &reply)
    {
        EXPECT_FALSE(reply.error()) << reply.body.constData();
        return jsonToOleVariant(reply.result()).toByteArray();
    }

    // Expects an accepted request with errorCount refused rows, and returns the packet so that a
    // caller can reconcile with it or decode its messages.
    static QByteArray sistemaReconcile(const AppserverTestReply &reply, int errorCount)
    {
        EXPECT_FALSE(reply.error()) << reply.body.constData();
        const QByteArray packet =
            jsonToOleVariant(reply.result().value(QStringLiteral("Result"))).toByteArray();
        const PacketContent refused = DataPacket::decode(packet);
        // The default of -1 makes a missing or non-numeric ErrorCount fail the check; a default of
        // 0 would pass as a save without errors. The first refusal's message is printed on a
        // mismatch.
        EXPECT_EQ(reply.result().value(QStringLiteral("ErrorCount")).toInt(-1), errorCount)
            << (refused.messages.empty() ? std::string() : refused.messages.front().toStdString());
        return packet;
    }

    // The session of the client works in the demo company from now on.
    static void sistemaEligeDemo(AppserverModuleClient &client, const OleVariant &empresa)
    {
        RestRequest version;
        oleVariantToJson(version.addMember(QLatin1String("Empresa")), empresa, true);
        // A failed ASSERT leaves this helper but not the test that called it, so the test would go
        // on without the company chosen.
        ASSERT_FALSE(client.post(ServerModule::Login, "CheckVersionDatos", version).error());
    }

    // Keeps the order of the packet's rows, so a comparison with a list checks the order as well
    // as the codes.
    static QStringList sistemaCodigos(const QByteArray &packet, const char *campo)
    {
        const AppserverTestPacket p = appserverTestReadPacket(packet);
        QStringList codigos;
        for (int row = 0; row < p.rows.size(); ++row) {
            codigos.append(p.value(row, QLatin1String(campo)).toString());
        }
        return codigos;
    }

    // Opens the way to the stored rows past the module, to prepare data and to check what a
    // request really wrote.
    QSqlDatabase sistemaDb() { return server->storage().sistema(); }
};

TEST_F(SistemaModuleTest, refusesWithoutSessionOrRightAndChangesNothing)
{
    auto anonimo = client();
    EXPECT_TRUE(sistemaUsuarios(*anonimo).error());

    auto usuario = this->usuario();
    // The group holds some rights in DEMO, so the cases below check the rights that these
    // operations ask for in a company where the session is at work.
    sistemaEligeDemo(*usuario, demoUsuario());
    ClientDataSet grupos;
    // The administrator reads the groups because USUARIO is itself refused GetGrupos. The new row
    // gives GrabaGrupos a well-formed delta, so that case tests the right and not the format.
    auto admin = this->admin();
    {
        RestRequest request;
        request.addInteger(QLatin1String("Grupo"), 1);
        grupos.setData(sistemaPaquete(sistemaPost(*admin, "GetGrupos", request)));
    }
    grupos.append();
    grupos.field(QStringLiteral("GR_CODIGO")).setAsInteger(7);
    grupos.field(QStringLiteral("GR_DESCRIP")).setAsString(QStringLiteral("Intrusos"));
    grupos.field(QStringLiteral("GR_PADRE")).setAsInteger(2);
    grupos.post();

    const struct
    {
        const char *operation;
        // Fills the request when the loop reaches its case. The one for GrabaGrupos holds grupos
        // by reference, so that data set has to outlive the loop.
        std::function<void(RestRequest &)> fill;
    } cases[] = {
        {"GetUsuarios",
         [](RestRequest &r) {
             r.addInteger(QLatin1String("Longitud"), 0);
             r.addInteger(QLatin1String("Grupo"), 1);
             r.addBoolean(QLatin1String("BlockSistema"), false);
         }},
        {"GetGrupos", [](RestRequest &r) { r.addInteger(QLatin1String("Grupo"), 1); }},
        {"GetNuevoUsuario", [](RestRequest &) {}},
        {"GetEmpresasSistema", [](RestRequest &r) { r.addInteger(QLatin1String("GrupoActivo"), 1); }},
        {"GetAccesos",
         [](RestRequest &r) {
             r.addInteger(QLatin1String("iGrupo"), 2);
             r.addText(QLatin1String("sCompany"), QStringLiteral("DEMO"));
         }},
        {"GrabaGrupos",
         [&](RestRequest &r) {
             oleVariantToJson(r.addMember(QLatin1String("oDelta")), OleVariant::fromByteArray(grupos.delta()),
                              true);
             r.addInteger(QLatin1String("iUsuario"), 1);
             r.addInteger(QLatin1String("ErrorCount"), 0);
         }},
        {"GetUsuarioArbolApp",
         [](RestRequest &r) {
             // User 1 is not the session's user, and that makes the right necessary; the same
             // operation for user 2 succeeds at the end of the test.
             r.addInteger(QLatin1String("iUsuario"), 1);
             r.addInteger(QLatin1String("iExe"), 0);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.operation);
        RestRequest request;
        c.fill(request);
        const AppserverTestReply reply = sistemaPost(*usuario, c.operation, request);
        // A refusal travels in the body of a reply with status 200, so the status alone does not
        // tell a client that it failed.
        EXPECT_EQ(reply.status, 200);
        EXPECT_TRUE(reply.error());
        EXPECT_TRUE(reply.message().contains(QStringLiteral("No tiene derecho")))
            << reply.message().toStdString();
    }
    // The two seeded groups and no Intrusos: the refused delta wrote nothing.
    EXPECT_EQ(sqlScalar(sistemaDb(), QStringLiteral("SELECT COUNT(*) FROM GRUPO")).toInt(), 2);

    // Its own tree needs only the session.
    RestRequest propio;
    propio.addInteger(QLatin1String("iUsuario"), 2);
    propio.addInteger(QLatin1String("iExe"), 0);
    EXPECT_FALSE(sistemaPost(*usuario, "GetUsuarioArbolApp", propio).error());
}

TEST_F(SistemaModuleTest, givesTheCompaniesOfTheSessionsGroupWhateverTheRequestSays)
{
    // The demo user's group has no rights in this second company, so it must be absent from the
    // first list and present in the administrator's.
    appserverTestCreaEmpresa(server->storage(), QStringLiteral("OTRA"), QStringLiteral("Otra Empresa"));
    auto usuario = this->usuario();
    RestRequest request;
    request.addInteger(QLatin1String("Tipo"), 0);
    // Claims the administrators' group while the session belongs to group 2; a server that
    // believed the request would return OTRA too.
    request.addInteger(QLatin1String("GrupoActivo"), 1);
    const QByteArray packet = sistemaPaquete(sistemaPost(*usuario, "GetEmpresas", request));
    EXPECT_EQ(sistemaCodigos(packet, "CM_CODIGO"), QStringList{QStringLiteral("DEMO")});
    EXPECT_EQ(appserverTestReadPacket(packet).value(0, QStringLiteral("CM_DATOS")).toString(), QString());

    auto admin = this->admin();
    RestRequest todas;
    todas.addInteger(QLatin1String("Tipo"), 0);
    todas.addInteger(QLatin1String("GrupoActivo"), 1);
    // The same values sent by the administrator give both companies, so the difference comes from
    // the session.
    EXPECT_EQ(sistemaCodigos(sistemaPaquete(sistemaPost(*admin, "GetEmpresas", todas)), "CM_CODIGO"),
              (QStringList{QStringLiteral("DEMO"), QStringLiteral("OTRA")}));
}

// The rights editor's company list counts, for the group in each company, the rights that grant
// something: rows that grant nothing do not count, before or after their masks change.
TEST_F(SistemaModuleTest, theCompanyListCountsOnlyTheRightsThatGrantSomething)
{
    appserverTestCreaEmpresa(server->storage(), QStringLiteral("OTRA"), QStringLiteral("Otra Empresa"));
    // Removes the seeded rights of group 2, so that the counts come from the seven rows below and
    // nothing else.
    sqlExec(sistemaDb(), QStringLiteral("DELETE FROM ACCESO WHERE GR_CODIGO = 2"));
    // DEMO has the masks 0, 3, 0, 1 and 5, of which three are not zero, and OTRA has two zeros.
    // The first counts are therefore 3 and 0, where counting rows would give 5 and 2.
    const struct
    {
        const char *empresa;
        int numero;
        int mascara;
    } filas[] = {{"DEMO", 1, 0}, {"DEMO", 2, 3}, {"DEMO", 3, 0}, {"DEMO", 4, 1},
                 {"DEMO", 5, 5}, {"OTRA", 1, 0}, {"OTRA", 2, 0}};
    for (const auto &f : filas) {
        sqlExec(sistemaDb(),
                QStringLiteral("INSERT INTO ACCESO (GR_CODIGO, CM_CODIGO, AX_NUMERO, AX_DERECHO) "
                               "VALUES (2, ?, ?, ?)"),
                {QString::fromLatin1(f.empresa), f.numero, f.mascara});
    }
    auto admin = this->admin();
    // Asks for the whole list again on each call and picks one company's ACCESOS, so every count
    // is read after the latest change to the table.
    const auto cuenta = [&](const char *empresa, int grupo = 2) {
        RestRequest request;
        request.addInteger(QLatin1String("Tipo"), 0);
        request.addInteger(QLatin1String("Grupo"), grupo);
        const AppserverTestPacket p =
            appserverTestReadPacket(sistemaPaquete(sistemaPost(*admin, "GetEmpresasAccesos", request)));
        for (int row = 0; row < p.rows.size(); ++row) {
            if (p.value(row, QLatin1String("CM_CODIGO")).toString() == QLatin1String(empresa)) {
                return p.value(row, QLatin1String("ACCESOS")).toInt();
            }
        }
        // A company missing from the list is a failure and gives -1, which cannot be mistaken for
        // a company listed with 0 rights.
        ADD_FAILURE() << "no row of " << empresa;
        return -1;
    };
    EXPECT_EQ(cuenta("DEMO"), 3);
    EXPECT_EQ(cuenta("OTRA"), 0);
    // A group being added, in no table yet, has rights in no company: the dialog that adds it
    // shows the companies without a refusal.
    EXPECT_EQ(cuenta("DEMO", 77), 0);
    EXPECT_EQ(cuenta("OTRA", 77), 0);
    // Changes the mask with SQL, past the module's own operations, so the count has to follow the
    // table itself.
    const auto cambia = [&](const char *empresa, int numero, int mascara) {
        sqlExec(sistemaDb(),
                QStringLiteral("UPDATE ACCESO SET AX_DERECHO = ? WHERE GR_CODIGO = 2 AND CM_CODIGO = ? "
                               "AND AX_NUMERO = ?"),
                {mascara, QString::fromLatin1(empresa), numero});
    };
    // Right 1 of DEMO goes from 0 to 7 and raises its count from 3 to 4. Right 2 of OTRA goes from
    // 0 to 16, and that single bit is enough to count.
    cambia("DEMO", 1, 7);
    cambia("OTRA", 2, 16);
    EXPECT_EQ(cuenta("DEMO"), 4);
    EXPECT_EQ(cuenta("OTRA"), 1);
    // Clearing rights 2 and 4 keeps their rows but takes them out of the count: 4 less 2 leaves
    // rights 1 and 5.
    cambia("DEMO", 2, 0);
    cambia("DEMO", 4, 0);
    EXPECT_EQ(cuenta("DEMO"), 2);
    // Deleting a row has the same effect on the count as clearing its mask, and right 1 is the one
    // left.
    sqlExec(sistemaDb(), QStringLiteral("DELETE FROM ACCESO WHERE GR_CODIGO = 2 AND AX_NUMERO = 5"));
    EXPECT_EQ(cuenta("DEMO"), 1);
}

TEST_F(SistemaModuleTest, keepsPasswordsOnlyAsHashesAndNeverSendsThem)
{
    auto admin = this->admin();
    ClientDataSet usuarios;
    usuarios.setData(sistemaListaUsuarios(*admin));
    // The two demo users, so the new user takes the next free code, 3.
    ASSERT_EQ(usuarios.recordCount(), 2);
    usuarios.append();
    usuarios.field(QStringLiteral("US_CODIGO")).setAsInteger(3);
    // Spaces around the name and small letters, to show that the server trims it and stores it in
    // capitals.
    usuarios.field(QStringLiteral("US_CORTO")).setAsString(QStringLiteral(" nomina "));
    usuarios.field(QStringLiteral("US_NOMBRE")).setAsString(QString::fromUtf8("Nómina"));
    // The delta carries the password in the form that cifraClave gives it; the server turns that
    // into the salted hash checked below.
    usuarios.field(QStringLiteral("US_PASSWRD")).setAsString(cifraClave(QStringLiteral("Clave2025")));
    usuarios.field(QStringLiteral("US_CAMBIA")).setAsString(QStringLiteral("N"));
    usuarios.field(QStringLiteral("GR_CODIGO")).setAsInteger(2);
    usuarios.field(QStringLiteral("US_NIVEL")).setAsInteger(1);
    usuarios.field(QStringLiteral("US_BLOQUEA")).setAsString(QStringLiteral("N"));
    usuarios.field(QStringLiteral("US_ACTIVO")).setAsString(QStringLiteral("S"));
    usuarios.post();
    // Reconciling settles the accepted insert in the data set. The delta sent after the change of
    // name then holds that edit and does not try to add user 3 again.
    EXPECT_TRUE(
        usuarios.reconcile(sistemaReconcile(sistemaGraba(*admin, "GrabaUsuarios", usuarios.delta()), 0)));
    // The password given by the administrator starts its term with the save.
    EXPECT_EQ(sqlScalar(sistemaDb(), QStringLiteral("SELECT US_FEC_CLAVE FROM USUARIO WHERE US_CODIGO = 3"))
                  .toLongLong(),
              server->storage().clock()());
    // The system log keeps the user added, by its short name as stored.
    EXPECT_EQ(sqlScalar(sistemaDb(), QStringLiteral("SELECT COUNT(*) FROM BITACORA WHERE BI_CLASE = 1 AND "
                                                    "BI_TEXTO = 'Usuario agregado: NOMINA'"))
                  .toInt(),
              1);

    // The hash and the salt are kept as hexadecimal text, and the iteration count as a number
    // beside them; all three are needed to verify a password.
    QSqlQuery stored = sqlExec(
        sistemaDb(), QStringLiteral("SELECT US_CORTO, US_CLAVE_HASH, US_CLAVE_SAL, US_CLAVE_ITER FROM "
                                    "USUARIO WHERE US_CODIGO = 3"));
    ASSERT_TRUE(stored.next());
    EXPECT_EQ(stored.value(0).toString(), QStringLiteral("NOMINA"));
    const ClaveGuardada clave{QByteArray::fromHex(stored.value(1).toString().toLatin1()),
                              QByteArray::fromHex(stored.value(2).toString().toLatin1()),
                              stored.value(3).toInt()};
    // The stored hash cannot be turned back into the password, so the check derives it again from
    // the clear text with the stored salt and iterations.
    EXPECT_TRUE(PasswordHasher::verify(QStringLiteral("Clave2025"), clave));
    EXPECT_FALSE(stored.value(1).toString().contains(QStringLiteral("Clave2025")));
    // Ends the open SELECT before the login and the saves that use the same database.
    stored.finish();
    auto nomina = client();
    EXPECT_EQ(appserverTestLogin(*nomina, QStringLiteral("NOMINA"), QStringLiteral("Clave2025"))
                  .result()
                  .value(QStringLiteral("Result"))
                  .toInt(),
              4);

    // A change of the name keeps the password; a new password replaces it.
    ASSERT_TRUE(usuarios.locate(QStringLiteral("US_CODIGO"), 3));
    usuarios.edit();
    usuarios.field(QStringLiteral("US_NOMBRE")).setAsString(QStringLiteral("Nomina y Ahorro"));
    usuarios.post();
    // The edited row was never read back, yet its unchanged US_PASSWRD must not count as a new
    // password: the old one still authenticates.
    sistemaReconcile(sistemaGraba(*admin, "GrabaUsuarios", usuarios.delta()), 0);
    // The short name is stored as NOMINA and given here in small letters, so the lookup does not
    // depend on case.
    EXPECT_TRUE(UserDirectory(server->storage())
                    .autentica(QStringLiteral("nomina"), QStringLiteral("Clave2025"))
                    .has_value());
    // A fresh read and not usuarios, whose change of name was saved but not reconciled and would
    // be sent again in its delta.
    ClientDataSet otra;
    otra.setData(sistemaListaUsuarios(*admin));
    ASSERT_TRUE(otra.locate(QStringLiteral("US_CODIGO"), 3));
    // A password long expired, reset by the administrator: its term starts again.
    sqlExec(sistemaDb(), QStringLiteral("UPDATE USUARIO SET US_FEC_CLAVE = 1 WHERE US_CODIGO = 3"));
    otra.edit();
    otra.field(QStringLiteral("US_PASSWRD")).setAsString(cifraClave(QStringLiteral("Otra2026")));
    otra.post();
    sistemaReconcile(sistemaGraba(*admin, "GrabaUsuarios", otra.delta()), 0);
    EXPECT_EQ(sqlScalar(sistemaDb(), QStringLiteral("SELECT US_FEC_CLAVE FROM USUARIO WHERE US_CODIGO = 3"))
                  .toLongLong(),
              server->storage().clock()());
    // Both directions are checked: the old password stops working and the new one works, so the
    // hash was replaced and not added to.
    EXPECT_FALSE(UserDirectory(server->storage())
                     .autentica(QStringLiteral("nomina"), QStringLiteral("Clave2025"))
                     .has_value());
    EXPECT_TRUE(UserDirectory(server->storage())
                    .autentica(QStringLiteral("nomina"), QStringLiteral("Otra2026"))
                    .has_value());

    // Reads never carry a password or its hash.
    const AppserverTestPacket leidos = appserverTestReadPacket(sistemaListaUsuarios(*admin));
    // The -1 means that the packet has no such column at all, while US_PASSWRD is looked up row by
    // row and must be empty.
    EXPECT_EQ(leidos.column(QStringLiteral("US_CLAVE_HASH")), -1);
    for (int row = 0; row < leidos.rows.size(); ++row) {
        EXPECT_EQ(leidos.value(row, QStringLiteral("US_PASSWRD")).toString(), QString());
    }

    // A duplicate short name is reported under the unique key's name; a delta that brings the
    // stored password's own columns is refused whole.
    ClientDataSet duplicado;
    duplicado.setData(sistemaListaUsuarios(*admin));
    ASSERT_TRUE(duplicado.locate(QStringLiteral("US_CODIGO"), 3));
    duplicado.edit();
    // Given in small letters, the name collides with the stored USUARIO because it is put in
    // capitals before it is saved.
    duplicado.field(QStringLiteral("US_CORTO")).setAsString(QStringLiteral("usuario"));
    duplicado.post();
    // Here the request itself is accepted and one row is refused, so the reason is in the returned
    // packet and not in the reply's message.
    const PacketContent refused =
        DataPacket::decode(sistemaReconcile(sistemaGraba(*admin, "GrabaUsuarios", duplicado.delta()), 1));
    ASSERT_EQ(refused.messages.size(), 1u);
    EXPECT_TRUE(refused.messages[0].contains(QStringLiteral("XAK1"))) << refused.messages[0].toStdString();

    // The module's own packets do not bring US_CLAVE_HASH, so a packet with that column is made by
    // hand. It is loaded as data and then edited from 00 to 11, which gives a delta with a real
    // change to the column.
    DataPacketWriter intruso({{QStringLiteral("US_CODIGO"), FieldType::Integer},
                              {QStringLiteral("US_CLAVE_HASH"), FieldType::String, 128}});
    intruso.addRow({2, QStringLiteral("00")});
    ClientDataSet falso;
    falso.setData(intruso.packet());
    falso.first();
    falso.edit();
    falso.field(QStringLiteral("US_CLAVE_HASH")).setAsString(QStringLiteral("11"));
    falso.post();
    // The refusal comes as an error of the whole reply, unlike the duplicate name above, which is
    // counted as one refused row.
    EXPECT_TRUE(sistemaGraba(*admin, "GrabaUsuarios", falso.delta()).error());
}

TEST_F(SistemaModuleTest, aNewPasswordMustMeetTheSecuritySettingsAndARefusalStoresNothing)
{
    // Length 6, one letter, two digits.
    SystemSettings(server->storage())
        .setSeguridad(varArrayOf({OleVariant(0), OleVariant(6), OleVariant(3), OleVariant(0), OleVariant(15),
                                  OleVariant(1), OleVariant(2), OleVariant(0), OleVariant(0)}));
    auto admin = this->admin();
    // "ab1" is also short of digits, yet the message is about its length, so length is checked
    // first. "abcdef1" is long enough but has one digit of the two required. "abcd12" has exactly
    // 6 characters and 2 digits, the least that passes.
    const struct
    {
        const char *clave;
        // Goes to US_A_CARDO. With S an empty password is refused; with N it may be empty, but
        // "ab12" shows that a password given anyway must still meet the rules.
        const char *aCardo;
        // Holds just the start of the expected message, which is compared with startsWith.
        const char *error; // nullptr: stored
    } casos[] = {
        {"ab1", "S", "Clave De Acceso Debe Tener Por Lo Menos 6 Caracteres"},
        {"abcdef1", "S", "Clave De Acceso Debe Incluir Por Lo Menos 2 D"},
        {"", "S", "La clave de acceso no puede quedar vac"},
        {"ab12", "N", "Clave De Acceso Debe Tener Por Lo Menos 6 Caracteres"},
        {"", "N", nullptr},
        {"abcd12", "S", nullptr},
    };
    // The codes run from 11 to 16, a new one for each case, so no case fails because of a user or
    // short name left by another. After the loop codigo is 16, the user stored with "abcd12", and
    // the rest of the test works on it.
    int codigo = 10;
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.clave);
        ClientDataSet usuarios;
        usuarios.setData(sistemaListaUsuarios(*admin));
        usuarios.append();
        usuarios.field(QStringLiteral("US_CODIGO")).setAsInteger(++codigo);
        usuarios.field(QStringLiteral("US_CORTO")).setAsString(QStringLiteral("CLAVE%1").arg(codigo));
        usuarios.field(QStringLiteral("US_NOMBRE")).setAsString(QStringLiteral("Clave"));
        usuarios.field(QStringLiteral("US_PASSWRD")).setAsString(cifraClave(QString::fromUtf8(caso.clave)));
        usuarios.field(QStringLiteral("GR_CODIGO")).setAsInteger(2);
        usuarios.field(QStringLiteral("US_A_CARDO")).setAsString(QLatin1String(caso.aCardo));
        usuarios.field(QStringLiteral("US_CAMBIA")).setAsString(QStringLiteral("S"));
        usuarios.field(QStringLiteral("US_NIVEL")).setAsInteger(1);
        usuarios.field(QStringLiteral("US_BLOQUEA")).setAsString(QStringLiteral("N"));
        usuarios.field(QStringLiteral("US_ACTIVO")).setAsString(QStringLiteral("S"));
        usuarios.post();
        const AppserverTestReply reply = sistemaGraba(*admin, "GrabaUsuarios", usuarios.delta());
        // Counts the stored user directly, so a refusal that had already written the row would be
        // seen.
        const int guardados =
            sqlScalar(sistemaDb(), QStringLiteral("SELECT COUNT(*) FROM USUARIO WHERE US_CODIGO = ?"),
                      {codigo})
                .toInt();
        if (caso.error == nullptr) {
            EXPECT_FALSE(reply.error()) << reply.body.constData();
            EXPECT_EQ(guardados, 1);
        } else {
            EXPECT_TRUE(reply.error());
            EXPECT_TRUE(reply.message().startsWith(QString::fromUtf8(caso.error)))
                << reply.message().toStdString();
            EXPECT_EQ(guardados, 0);
        }
    }

    // A stored user keeps its password through other changes; a short new one is refused and the
    // old one still opens the session.
    ClientDataSet usuarios;
    usuarios.setData(sistemaListaUsuarios(*admin));
    // The user of the last case. Its password reads back empty, and saving the change of name must
    // not take that as a request to clear it.
    ASSERT_TRUE(usuarios.locate(QStringLiteral("US_CODIGO"), codigo));
    usuarios.edit();
    usuarios.field(QStringLiteral("US_NOMBRE")).setAsString(QStringLiteral("Otro nombre"));
    usuarios.post();
    EXPECT_FALSE(sistemaGraba(*admin, "GrabaUsuarios", usuarios.delta()).error());
    // Loaded again, so that this delta carries the short password and not the earlier change of
    // name.
    ClientDataSet corta;
    corta.setData(sistemaListaUsuarios(*admin));
    ASSERT_TRUE(corta.locate(QStringLiteral("US_CODIGO"), codigo));
    corta.edit();
    corta.field(QStringLiteral("US_PASSWRD")).setAsString(cifraClave(QStringLiteral("x1")));
    corta.post();
    EXPECT_TRUE(sistemaGraba(*admin, "GrabaUsuarios", corta.delta()).error());
    EXPECT_TRUE(UserDirectory(server->storage())
                    .autentica(QStringLiteral("CLAVE%1").arg(codigo), QStringLiteral("abcd12"))
                    .has_value());
}

TEST_F(SistemaModuleTest, aGroupWithTheRightsManagesOnlyItselfAndTheGroupsBelowIt)
{
    const QString demo = QStringLiteral("DEMO");
    // Grants consulting, adding, deleting and changing on users and groups, but none of the
    // special bits for the session's own user or for giving rights. Those are added later, one at
    // a time, to show what each allows.
    for (const int derecho : {SistemaModule::kDerechoUsuarios, SistemaModule::kDerechoGrupos}) {
        server->rights().asignaDerecho(2, demo, derecho,
                                       DerechoConsulta | DerechoAlta | DerechoBaja | DerechoModifica);
    }
    sqlExec(sistemaDb(),
            QStringLiteral("INSERT INTO GRUPO (GR_CODIGO, GR_DESCRIP, GR_PADRE) VALUES (3, 'Abajo', 2)"));
    auto usuario = this->usuario();
    sistemaEligeDemo(*usuario, demoUsuario());

    RestRequest request;
    request.addInteger(QLatin1String("Grupo"), 1);
    // The request asks as group 1, yet the list holds the session's group 2 and its child 3,
    // without the parent side of the tree.
    EXPECT_EQ(sistemaCodigos(sistemaPaquete(sistemaPost(*usuario, "GetGrupos", request)), "GR_CODIGO"),
              (QStringList{QStringLiteral("2"), QStringLiteral("3")}));
    ClientDataSet usuarios;
    usuarios.setData(sistemaListaUsuarios(*usuario));
    ASSERT_EQ(usuarios.recordCount(), 1); // not ADMIN

    // Its own user needs the bit for that; moving it to the administrators' group is refused.
    usuarios.first();
    usuarios.edit();
    usuarios.field(QStringLiteral("US_NOMBRE")).setAsString(QStringLiteral("Yo mismo"));
    usuarios.post();
    // DerechoModifica is held at this point and is not enough for the session's own row.
    EXPECT_TRUE(sistemaGraba(*usuario, "GrabaUsuarios", usuarios.delta()).error());
    // Sets a new mask for the same right, and the open session obeys it without a new login. The
    // delta sent next is the one just refused, so the added bit is the sole difference.
    server->rights().asignaDerecho(2, demo, SistemaModule::kDerechoUsuarios,
                                   DerechoConsulta | DerechoModifica | SistemaModule::kModificaSuUsuario);
    sistemaReconcile(sistemaGraba(*usuario, "GrabaUsuarios", usuarios.delta()), 0);
    // Reading again drops the change of name already saved, so the next delta holds the change of
    // group alone.
    usuarios.setData(sistemaListaUsuarios(*usuario));
    usuarios.first();
    usuarios.edit();
    usuarios.field(QStringLiteral("GR_CODIGO")).setAsInteger(1);
    usuarios.post();
    EXPECT_TRUE(sistemaGraba(*usuario, "GrabaUsuarios", usuarios.delta()).error());
    // The refused move left user 2 in its group; otherwise a user could join the administrators by
    // editing its own row.
    EXPECT_EQ(
        sqlScalar(sistemaDb(), QStringLiteral("SELECT GR_CODIGO FROM USUARIO WHERE US_CODIGO = 2")).toInt(),
        2);

    // A tree is written under the user that the request names, whatever its rows say, and only
    // for a user of a group that the session sees.
    ClientDataSet arbol;
    {
        RestRequest lee;
        lee.addInteger(QLatin1String("iUsuario"), 2);
        lee.addInteger(QLatin1String("iExe"), 0);
        arbol.setData(sistemaPaquete(sistemaPost(*usuario, "GetUsuarioArbolApp", lee)));
    }
    // The row claims user 1 and AB_EXE 5, while the requests below say iExe 0, so the stored row
    // shows which of the two was obeyed.
    arbol.append();
    arbol.field(QStringLiteral("US_CODIGO")).setAsInteger(1);
    arbol.field(QStringLiteral("AB_EXE")).setAsInteger(5);
    arbol.field(QStringLiteral("AB_ORDEN")).setAsInteger(1);
    arbol.field(QStringLiteral("AB_DESCRIP")).setAsString(QStringLiteral("Inicio"));
    arbol.post();
    // Sends the same pending delta for the user it is given, so the two calls differ in iUsuario
    // and nothing else.
    const auto grabaArbol = [&](int para) {
        RestRequest r;
        r.addInteger(QLatin1String("iUsuario"), para);
        r.addInteger(QLatin1String("iExe"), 0);
        oleVariantToJson(r.addMember(QLatin1String("oDelta")), OleVariant::fromByteArray(arbol.delta()),
                         true);
        r.addInteger(QLatin1String("ErrorCount"), 0);
        return sistemaPost(*usuario, "GrabaArbolApp", r);
    };
    // User 1 belongs to group 1, which lies above the session's group, so its tree cannot be
    // written. The count of one row after the second call confirms that this one stored nothing.
    EXPECT_TRUE(grabaArbol(1).error());
    sistemaReconcile(grabaArbol(2), 0);
    EXPECT_EQ(sqlScalar(sistemaDb(), QStringLiteral("SELECT COUNT(*) FROM ARBOL")).toInt(), 1);
    // The stored row has user 2 and AB_EXE 0, from the request, in place of the 1 and 5 that the
    // row carried.
    EXPECT_EQ(sqlScalar(sistemaDb(), QStringLiteral("SELECT COUNT(*) FROM ARBOL WHERE US_CODIGO = 2 AND "
                                                    "AB_EXE = 0 AND AB_DESCRIP = 'Inicio'"))
                  .toInt(),
              1);

    // Rights: only with the groups' bits, and the flags of a request count only with them.
    VelaParams params;
    params.addInteger(QStringLiteral("TIPO_COMPANY"), 0);
    params.addInteger(QStringLiteral("GR_CODIGO"), 2);
    params.addInteger(QStringLiteral("GR_CODIGO_ACTIVO"), 1);
    params.addString(QStringLiteral("ASIGNA_DERECHOS_OTROS_GRUPOS"), QStringLiteral("S"));
    params.addString(QStringLiteral("ASIGNA_DERECHOS_GRUPO_PROPIO"), QStringLiteral("S"));
    // Reads params by reference and sends the same values in both calls, so a different answer can
    // come only from the rights changed between them.
    const auto pares = [&] {
        RestRequest r;
        oleVariantToJson(r.addMember(QLatin1String("Parametros")), params.varValues(), true);
        return sistemaCodigos(sistemaPaquete(sistemaPost(*usuario, "GetEmpresasAccesosGruposAcceso", r)),
                              "GR_CODIGO");
    };
    EXPECT_EQ(pares(), QStringList());
    server->rights().asignaDerecho(2, demo, SistemaModule::kDerechoGrupos,
                                   DerechoConsulta | DerechoModifica | SistemaModule::kDerechosOtrosGrupos);
    // The new bit opens group 3. Group 2 stays out although ASIGNA_DERECHOS_GRUPO_PROPIO is S,
    // because the bit for the session's own group is still missing.
    EXPECT_EQ(pares(), QStringList{QStringLiteral("3")});

    RestRequest accesos;
    accesos.addInteger(QLatin1String("iGrupo"), 3);
    accesos.addText(QLatin1String("sCompany"), demo);
    ClientDataSet derechos;
    derechos.setData(sistemaPaquete(sistemaPost(*usuario, "GetAccesos", accesos)));
    // Group 3 starts without rights in DEMO, so the two rows below are pure inserts.
    EXPECT_EQ(derechos.recordCount(), 0);
    // One delta with a row that the session may write, for group 3, followed by one that it may
    // not, for its own group 2.
    for (const int grupo : {3, 2}) {
        derechos.append();
        derechos.field(QStringLiteral("GR_CODIGO")).setAsInteger(grupo);
        derechos.field(QStringLiteral("CM_CODIGO")).setAsString(demo);
        derechos.field(QStringLiteral("AX_NUMERO")).setAsInteger(40);
        derechos.field(QStringLiteral("AX_DERECHO")).setAsInteger(DerechoConsulta);
        derechos.post();
    }
    RestRequest graba;
    oleVariantToJson(graba.addMember(QLatin1String("oDelta")), OleVariant::fromByteArray(derechos.delta()),
                     true);
    oleVariantToJson(graba.addMember(QLatin1String("oParams")), VelaParams().varValues(), true);
    graba.addInteger(QLatin1String("ErrorCount"), 0);
    // The row for its own group needs the other bit: the whole delta is refused.
    EXPECT_TRUE(sistemaPost(*usuario, "GrabaAccesos", graba).error());
    // Right 40 of group 3 stays at 0 although its row came first and was allowed by itself, so
    // nothing of a refused delta is kept.
    EXPECT_EQ(server->rights().derecho(3, demo, 40), 0);
}

TEST_F(SistemaModuleTest, theAdministratorsGroupKeepsItsNumber)
{
    auto admin = this->admin();
    // Loads a fresh copy of the groups and leaves it standing on group 1, ready for one change.
    // Three separate data sets are used because a shared one would gather the changes into a
    // single delta.
    const auto grupos = [&](ClientDataSet &data) {
        RestRequest request;
        request.addInteger(QLatin1String("Grupo"), 1);
        data.setData(sistemaPaquete(sistemaPost(*admin, "GetGrupos", request)));
        EXPECT_TRUE(data.locate(QStringLiteral("GR_CODIGO"), 1));
    };
    ClientDataSet borrado;
    grupos(borrado);
    borrado.deleteRecord();
    ClientDataSet renumerado;
    grupos(renumerado);
    renumerado.edit();
    // Renumbering would leave no group 1 just as deleting it would, so both have to be refused.
    renumerado.field(QStringLiteral("GR_CODIGO")).setAsInteger(9);
    renumerado.post();
    ClientDataSet renombrado;
    grupos(renombrado);
    renombrado.edit();
    renombrado.field(QStringLiteral("GR_DESCRIP")).setAsString(QStringLiteral("Sistemas"));
    renombrado.post();
    // The two refused saves go first. Had either one taken group 1 away, the change of name after
    // them would find no row to update.
    EXPECT_TRUE(sistemaGraba(*admin, "GrabaGrupos", borrado.delta()).error());
    EXPECT_TRUE(sistemaGraba(*admin, "GrabaGrupos", renumerado.delta()).error());
    // The group is not frozen as a whole: its description can change while its number stays.
    sistemaReconcile(sistemaGraba(*admin, "GrabaGrupos", renombrado.delta()), 0);
    EXPECT_EQ(
        sqlScalar(sistemaDb(), QStringLiteral("SELECT GR_DESCRIP FROM GRUPO WHERE GR_CODIGO = 1")).toString(),
        QStringLiteral("Sistemas"));
}

} // namespace cardo
