/*
 * Drives the users' operations of the Sistema module as a client does, by posting requests to a
 * test server, and then checks the result in the USUARIO table itself. The fixture seeds three
 * users before each test, and its helpers build the requests for blocking, employee links, lists
 * and saves. Sessions of one test share the same storage and rights table, so a link or a right
 * left by one step is the starting point of the next, and the order of the steps matters. Refusals
 * come in two forms: an error for the whole call, or messages inside a successful reply for the
 * rows that a save did not take.
 */
#include "appserver/core/data_packet_writer.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/user_directory.h"
#include "appserver/sistema/sistema_module.h"
#include "appserver/tests/appserver_module_support.h"
#include "appserver/tests/usuarios_prueba.h"
#include "foundation/client_data_set.h"
#include "foundation/cifrado.h"
#include "foundation/data_packet.h"
#include "foundation/field.h"
#include "foundation/vela_params.h"

namespace cardo {

// The users' operations beyond their reads and saves, through HTTP: the demo's ADMIN (group 1)
// and USUARIO (group 2, without the users' right unless a test gives it), and JEFE, a third user
// in the administrators' group that group 2 cannot see.
class UsuariosEmpresaTest : public AppserverModuleTest
{
protected:
    void SetUp() override
    {
        AppserverModuleTest::SetUp();
        siembraUsuariosDePrueba(server->storage());
        // JEFE gets number 3 and group 1, so for a session of group 2 it stands for a user out of
        // reach, while ADMIN can block it and link it.
        UserDirectory(server->storage())
            .agregaUsuario({3, QStringLiteral("JEFE"), QStringLiteral("Jefe"), 1},
                           QStringLiteral("Clave-JEFE1"));
    }

    static AppserverTestReply post(AppserverModuleClient &c, const char *operation, RestRequest &request)
    {
        return c.post(ServerModule::Sistema, operation, request);
    }

    // Usuario and Grupo are sent as 1 whichever session calls. The operation requires both members
    // but works with the session's own numbers, so a call by USUARIO spares user 2, not user 1.
    static AppserverTestReply bloqueo(AppserverModuleClient &c, const char *operation)
    {
        RestRequest request;
        request.addInteger(QLatin1String("Usuario"), 1);
        request.addInteger(QLatin1String("Grupo"), 1);
        return post(c, operation, request);
    }

    // The company travels as the record oEmpresa, which this operation checks against the session
    // itself. A usuario of 0 asks to leave the employee without a user.
    static AppserverTestReply ligaEmpleado(AppserverModuleClient &c, const OleVariant &empresa, int usuario,
                                           int empleado)
    {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("oEmpresa")), empresa, true);
        request.addInteger(QLatin1String("iUsuario"), usuario);
        request.addInteger(QLatin1String("iEmpleado"), empleado);
        return post(c, "GrabaEmpleadoUsuario", request);
    }

    // A session of USUARIO working in the demo company, whose group holds the users' right.
    std::unique_ptr<AppserverModuleClient> usuarioConDerecho()
    {
        server->rights().asignaDerecho(2, QStringLiteral("DEMO"), SistemaModule::kDerechoUsuarios,
                                       DerechoConsulta | DerechoAlta | DerechoModifica);
        auto c = usuario();
        RestRequest version;
        oleVariantToJson(version.addMember(QLatin1String("Empresa")), demoUsuario(), true);
        EXPECT_FALSE(c->post(ServerModule::Login, "CheckVersionDatos", version).error());
        return c;
    }

    // The users of the system database as "number:flag" of one column.
    QStringList columna(const char *campo)
    {
        // A column name cannot be a bound value, so it is put into the SQL text: pass only literal
        // column names. The order by number makes the lists comparable, and an empty or NULL value
        // leaves nothing after the colon, as in "1:".
        QSqlQuery query = sqlExec(
            server->storage().sistema(),
            QStringLiteral("SELECT US_CODIGO, %1 FROM USUARIO ORDER BY US_CODIGO").arg(QLatin1String(campo)));
        QStringList result;
        while (query.next()) {
            result.append(query.value(0).toString() + QLatin1Char(':') + query.value(1).toString());
        }
        return result;
    }

    // Returns the packet's bytes as they came, ready to load into a ClientDataSet whose delta can
    // be sent back. GoogleTest's ASSERT macros need a function that returns void, so a failed call
    // is reported here and the test goes on.
    QByteArray usuarios(AppserverModuleClient &c)
    {
        RestRequest request;
        request.addInteger(QLatin1String("Longitud"), 0);
        request.addInteger(QLatin1String("Grupo"), 1);
        request.addBoolean(QLatin1String("BlockSistema"), false);
        const AppserverTestReply reply = post(c, "GetUsuarios", request);
        EXPECT_FALSE(reply.error()) << reply.body.constData();
        return jsonToOleVariant(reply.result().value(QStringLiteral("Result"))).toByteArray();
    }

    // The messages of the rows that a users' save refused.
    std::vector<QString> graba(AppserverModuleClient &c, const QByteArray &delta)
    {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("oDelta")), OleVariant::fromByteArray(delta), true);
        request.addInteger(QLatin1String("iUsuario"), 1);
        request.addInteger(QLatin1String("ErrorCount"), 0);
        // Fits only saves whose call succeeds, with or without refused rows. A save that must fail
        // as a whole has to post its own request, because the check below would report it.
        const AppserverTestReply reply = post(c, "GrabaUsuarios", request);
        EXPECT_FALSE(reply.error()) << reply.body.constData();
        return DataPacket::decode(
                   jsonToOleVariant(reply.result().value(QStringLiteral("Result"))).toByteArray())
            .messages;
    }
};

TEST_F(UsuariosEmpresaTest, blocksAndUnblocksTheVisibleUsersButItsOwnOnlyWithTheRight)
{
    auto usuario = this->usuario();
    // Has to run before usuarioConDerecho, which gives group 2 the right that this call must lack.
    EXPECT_TRUE(bloqueo(*usuario, "SuspendeUsuarios").error());
    EXPECT_EQ(columna("US_BLOQUEA"), (QStringList{"1:N", "2:N", "3:N"}));

    auto admin = this->admin();
    const AppserverTestReply suspendidos = bloqueo(*admin, "SuspendeUsuarios");
    ASSERT_FALSE(suspendidos.error()) << suspendidos.body.constData();
    // ADMIN sees groups 1 and 2, so users 2 and 3 turn to S; user 1 is left out as the session's
    // own.
    EXPECT_EQ(columna("US_BLOQUEA"), (QStringList{"1:N", "2:S", "3:S"}));
    const AppserverTestPacket leidos =
        appserverTestReadPacket(jsonToOleVariant(suspendidos.result()).toByteArray());
    ASSERT_EQ(leidos.rows.size(), 3);
    for (int row = 0; row < leidos.rows.size(); ++row) {
        EXPECT_EQ(leidos.value(row, QStringLiteral("US_PASSWRD")).toString(), QString());
    }

    // A group with the right reaches only itself and the groups below it, never its own user.
    sqlExec(server->storage().sistema(), QStringLiteral("UPDATE USUARIO SET US_BLOQUEA = 'N'"));
    // All flags are N again at this point, so an S written by the next call would show.
    auto limitado = usuarioConDerecho();
    ASSERT_FALSE(bloqueo(*limitado, "SuspendeUsuarios").error());
    // The call succeeds but changes no row: users 1 and 3 belong to group 1, which group 2 does
    // not see, and user 2 is the session's own.
    EXPECT_EQ(columna("US_BLOQUEA"), (QStringList{"1:N", "2:N", "3:N"}));

    ASSERT_FALSE(bloqueo(*admin, "SuspendeUsuarios").error());
    ASSERT_FALSE(bloqueo(*admin, "ActivaUsuarios").error());
    EXPECT_EQ(columna("US_BLOQUEA"), (QStringList{"1:N", "2:N", "3:N"}));
}

TEST_F(UsuariosEmpresaTest, linksOneUserToAnEmployeeOfACompanyItMayEnter)
{
    auto admin = this->admin();
    const AppserverTestReply liga = ligaEmpleado(*admin, demoAdmin(), 2, 1);
    ASSERT_FALSE(liga.error()) << liga.body.constData();
    EXPECT_EQ(columna("CB_CODIGO"), (QStringList{"1:0", "2:1", "3:0"}));

    // The employee moves to another user; its previous user loses the link.
    ASSERT_FALSE(ligaEmpleado(*admin, demoAdmin(), 3, 1).error());
    // Employee 1 belonged to user 2, so the save first clears that user to 0 and an empty company,
    // then writes the link on user 3.
    EXPECT_EQ(columna("CB_CODIGO"), (QStringList{"1:0", "2:0", "3:1"}));
    EXPECT_EQ(columna("CM_CODIGO"), (QStringList{"1:", "2:", "3:DEMO"}));

    // An employee that the company does not have, a company the record invents, a session
    // without the right, and a user of a group the session cannot see change nothing.
    EXPECT_TRUE(ligaEmpleado(*admin, demoAdmin(), 2, 999999).error());
    // OTRA is never created in this test; the record is checked before any link is read or
    // written.
    EXPECT_TRUE(ligaEmpleado(*admin, appserverTestEmpresa(QStringLiteral("OTRA"), 1, 1), 2, 1).error());
    auto usuario = this->usuario();
    // USUARIO still lacks the right here. The next lines grant it to the whole group, so this
    // check cannot move below them.
    EXPECT_TRUE(ligaEmpleado(*usuario, demoUsuario(), 2, 2).error());
    auto limitado = usuarioConDerecho();
    // Even a request to clear needs the previous user to be visible. Employee 1 is linked to user
    // 3, of group 1, so the call fails before it writes.
    EXPECT_TRUE(ligaEmpleado(*limitado, demoUsuario(), 0, 1).error()); // takes it from JEFE
    EXPECT_TRUE(ligaEmpleado(*limitado, demoUsuario(), 3, 2).error());
    // The same session may link and clear its own group's user, which shows that the two refusals
    // above come from the user's group and not from a missing right.
    ASSERT_FALSE(ligaEmpleado(*limitado, demoUsuario(), 2, 2).error());
    ASSERT_FALSE(ligaEmpleado(*limitado, demoUsuario(), 0, 2).error());
    EXPECT_EQ(columna("CB_CODIGO"), (QStringList{"1:0", "2:0", "3:1"}));

    // Clearing the employee's user.
    ASSERT_FALSE(ligaEmpleado(*admin, demoAdmin(), 0, 1).error());
    EXPECT_EQ(columna("CB_CODIGO"), (QStringList{"1:0", "2:0", "3:0"}));
}

TEST_F(UsuariosEmpresaTest, refusesADomainNameOrAnEmployeeThatAnotherUserHas)
{
    auto admin = this->admin();
    ClientDataSet lista;
    lista.setData(usuarios(*admin));
    ASSERT_TRUE(lista.locate(QStringLiteral("US_CODIGO"), 2));
    lista.edit();
    // The spaces and lower case are deliberate: the save must store the name trimmed and in upper
    // case, and the later comparison with "Empresa\Usuario" depends on that.
    lista.field(QStringLiteral("US_DOMAIN")).setAsString(QStringLiteral(" empresa\\usuario "));
    lista.field(QStringLiteral("CM_CODIGO")).setAsString(QStringLiteral("DEMO"));
    lista.field(QStringLiteral("CB_CODIGO")).setAsInteger(1);
    lista.post();
    EXPECT_TRUE(graba(*admin, lista.delta()).empty());
    EXPECT_EQ(columna("US_DOMAIN"), (QStringList{"1:", "2:EMPRESA\\USUARIO", "3:"}));

    const struct
    {
        const char *campo;
        QVariant valor;
        const char *mensaje;
    } cases[] = {
        {"US_DOMAIN", QStringLiteral("Empresa\\Usuario"),
         "El Usuario del Dominio: EMPRESA\\USUARIO está repetido"},
        {"CB_CODIGO", 1, "El Empleado 1 ya esta asignado al Usuario #2"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.campo);
        ClientDataSet otro;
        // Each case loads the list anew, so its delta carries only its own change to user 3.
        otro.setData(usuarios(*admin));
        ASSERT_TRUE(otro.locate(QStringLiteral("US_CODIGO"), 3));
        otro.edit();
        otro.field(QStringLiteral("CM_CODIGO")).setAsString(QStringLiteral("DEMO"));
        // Employee 2 is free, so the domain case has a single reason to be refused. The employee
        // case overwrites this number with 1, which user 2 already holds.
        otro.field(QStringLiteral("CB_CODIGO")).setAsInteger(2);
        if (c.valor.typeId() == QMetaType::Int) {
            otro.field(QLatin1String(c.campo)).setAsInteger(c.valor.toInt());
        } else {
            otro.field(QLatin1String(c.campo)).setAsString(c.valor.toString());
        }
        otro.post();
        const std::vector<QString> rechazos = graba(*admin, otro.delta());
        ASSERT_EQ(rechazos.size(), 1u);
        // The expected text holds accented letters, so it is read as UTF-8.
        EXPECT_EQ(rechazos[0], QString::fromUtf8(c.mensaje));
    }
    // User 3 stays at 0 although the domain case asked for the free employee 2: a refused row
    // saves none of its fields.
    EXPECT_EQ(columna("CB_CODIGO"), (QStringList{"1:0", "2:1", "3:0"}));

    // A link to an employee that the company lacks, or to a company the session cannot enter, is
    // refused whole.
    server->storage().creaEmpresa(QStringLiteral("OTRA"), QStringLiteral("Otra"));
    auto limitado = usuarioConDerecho();
    // Comes after usuarioConDerecho, which assigns the same right without kModificaSuUsuario. The
    // extra bit is there because this session edits its own user, number 2.
    server->rights().asignaDerecho(2, QStringLiteral("DEMO"), SistemaModule::kDerechoUsuarios,
                                   DerechoConsulta | DerechoModifica | SistemaModule::kModificaSuUsuario);
    const struct
    {
        AppserverModuleClient *cliente;
        const char *empresa;
        int empleado;
        const char *mensaje;
    } forjados[] = {{admin.get(), "DEMO", 999999, "No existe el empleado 999999 en la empresa DEMO"},
                    {limitado.get(), "OTRA", 1, "No tiene acceso a la empresa OTRA"}};
    // Unlike the duplicates above, these links fail the whole call, so the message is looked for
    // in the reply's body and not among the rows' messages.
    for (const auto &f : forjados) {
        SCOPED_TRACE(f.empresa);
        ClientDataSet otro;
        otro.setData(usuarios(*f.cliente));
        ASSERT_TRUE(otro.locate(QStringLiteral("US_CODIGO"), 2));
        otro.edit();
        otro.field(QStringLiteral("CM_CODIGO")).setAsString(QLatin1String(f.empresa));
        otro.field(QStringLiteral("CB_CODIGO")).setAsInteger(f.empleado);
        otro.post();
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("oDelta")), OleVariant::fromByteArray(otro.delta()),
                         true);
        request.addInteger(QLatin1String("iUsuario"), 1);
        request.addInteger(QLatin1String("ErrorCount"), 0);
        const AppserverTestReply reply = post(*f.cliente, "GrabaUsuarios", request);
        EXPECT_TRUE(reply.error());
        EXPECT_TRUE(reply.body.contains(f.mensaje)) << reply.body.constData();
    }
    // User 2 keeps the link to employee 1 of DEMO from the first save, so neither forged delta was
    // written in part.
    EXPECT_EQ(columna("CM_CODIGO"), (QStringList{"1:", "2:DEMO", "3:"}));
    EXPECT_EQ(columna("CB_CODIGO"), (QStringList{"1:0", "2:1", "3:0"}));
}

TEST_F(UsuariosEmpresaTest, proposesAUserForAnEmployeeWithoutAnyPassword)
{
    auto admin = this->admin();
    // The packet carries just the employee's number. The operation takes it from the first row and
    // reads the names and e-mail again from the company's database.
    const auto propuesta = [&](int empleado) {
        DataPacketWriter writer({{QStringLiteral("CB_CODIGO"), FieldType::Integer}});
        writer.addRow({empleado});
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), demoAdmin(), true);
        oleVariantToJson(request.addMember(QLatin1String("Datos")),
                         OleVariant::fromByteArray(writer.packet()), true);
        const AppserverTestReply reply = post(*admin, "GetDatosEmpleadoUsuario", request);
        EXPECT_FALSE(reply.error()) << reply.body.constData();
        VelaParams params;
        params.setVarValues(jsonToOleVariant(reply.result()));
        return params;
    };
    const auto texto = [](const VelaParams &p, const char *nombre) {
        const int i = p.indexOf(QLatin1String(nombre));
        return i < 0 ? QStringLiteral("<none>") : p.at(i).value.toString();
    };
    QSqlQuery empleado =
        sqlExec(server->storage().empresa(QStringLiteral("DEMO")),
                QStringLiteral("SELECT CB_NOMBRES, CB_APE_PAT FROM EMPLEADO WHERE CB_CODIGO = 1"));
    ASSERT_TRUE(empleado.next());
    // The initial of the first name plus the paternal surname, in capitals: "Ana" and "Lopez"
    // would give "ALOPEZ".
    const QString corto = (empleado.value(0).toString().left(1) + empleado.value(1).toString()).toUpper();
    // Ends the read, so no statement stays open on the company's database while the server answers
    // the next calls.
    empleado.finish();

    const VelaParams uno = propuesta(1);
    EXPECT_EQ(texto(uno, "Error"), QString());
    EXPECT_TRUE(corto.startsWith(texto(uno, "US_CORTO").left(3))) << texto(uno, "US_CORTO").toStdString();
    EXPECT_EQ(texto(uno, "US_PASSWRD"), QString());

    // A short name that a user has gets a number.
    sqlExec(server->storage().sistema(),
            QStringLiteral("UPDATE USUARIO SET US_CORTO = ? WHERE US_CODIGO = 3"), {texto(uno, "US_CORTO")});
    // User 3 now has the proposed name, so the next proposal keeps at most 14 characters and adds
    // a 2: "ALOPEZ" would become "ALOPEZ2", and a name of 15 characters would lose its last one.
    EXPECT_EQ(texto(propuesta(1), "US_CORTO"), texto(uno, "US_CORTO").left(14) + QLatin1Char('2'));

    // An unknown employee is not an error of the call: the reply succeeds and its Error value
    // holds the text.
    EXPECT_EQ(texto(propuesta(999999), "Error"),
              QStringLiteral("No existe el empleado 999999 en la empresa"));
}

TEST_F(UsuariosEmpresaTest, findsNoOtherCompanyForADismissedEmployeeOutsideTheSessionsCompanies)
{
    auto admin = this->admin();
    ASSERT_FALSE(ligaEmpleado(*admin, demoAdmin(), 2, 1).error());
    // The member UserId carries the employee's number, not a user's.
    const auto confidencialidad = [](AppserverModuleClient &c, int empleado, const QString &empresa) {
        RestRequest request;
        request.addInteger(QLatin1String("UserId"), empleado);
        request.addText(QLatin1String("Empresa"), empresa);
        return post(c, "GetUserConfidencialidad", request);
    };
    // The employee's own company is not another one; each company has a database of its own.
    const AppserverTestReply reply = confidencialidad(*admin, 1, QStringLiteral("DEMO"));
    ASSERT_FALSE(reply.error()) << reply.body.constData();
    // User 2 does hold employee 1, but in DEMO, the company asked about, which the search leaves
    // out; the answer is therefore empty.
    EXPECT_EQ(jsonToOleVariant(reply.result()).toString(), QString());
    // OTRA does not exist in this test, and that gives an error, unlike a search that finds
    // nothing.
    EXPECT_TRUE(confidencialidad(*admin, 1, QStringLiteral("OTRA")).error());
    auto usuario = this->usuario();
    // DEMO exists, but USUARIO has no right to consult users, which is checked before the company.
    EXPECT_TRUE(confidencialidad(*usuario, 1, QStringLiteral("DEMO")).error());
}

} // namespace cardo
