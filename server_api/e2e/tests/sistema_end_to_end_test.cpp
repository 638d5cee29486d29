/*
 * Exercises the system module's client as the administration screens do: a data set is loaded,
 * edited, sent as a delta and then read back, with further checks by SQL or in the server's rights
 * table. Most tests act as ADMIN; some then log out and enter as USUARIO to see what a group with
 * fewer rights gets. Helpers that create group 3 and the user NOMINAS prepare the tests about
 * duplicates, deletions and navigation trees, and must run in that order because the user belongs
 * to the group. Refusals take two forms: a missing right throws an Error, while a rejected row
 * comes back in the reply with an error count.
 */
#include "appserver/core/rights_table.h"
#include "appserver/sistema/sistema_module.h"
#include "appserver/core/user_directory.h"
#include "appserver/tests/usuarios_prueba.h"
#include "foundation/cifrado.h"
#include "foundation/data_packet.h"
#include "foundation/vela_params.h"
#include "server_api/e2e/tests/end_to_end_support.h"
#include "server_api/login/api_cliente_login.h"
#include "server_api/sistema/api_cliente_sistema.h"

namespace cardo {

// The system module's client against the stand-in server: the session's companies, the users,
// the groups and the rights of a group as the administration screens read and write them, over
// the users and groups of siembraUsuariosDePrueba.
class SistemaEndToEndTest : public EndToEndTest
{
protected:
    // The base set-up has to run first, because the seeding writes into the storage of its server.
    // The tests count on the outcome: ADMIN is user 1, USUARIO is user 2 in group 2, and there are
    // two groups.
    void SetUp() override
    {
        EndToEndTest::SetUp();
        siembraUsuariosDePrueba(server->storage());
    }

    // The login takes only a name and a password; the company comes in with the checkVersionDatos
    // call, so the two go together and in this order.
    static void sistemaEntraUsuarioEnDemo()
    {
        endToEndEntra(QStringLiteral("USUARIO"), appserverTestUsuarioClave());
        APIClienteLogin::getSingleton().checkVersionDatos(demoUsuario());
    }

    // Loads the packet into a data set of its own, so no cursor of the caller moves. A packet
    // without rows gives an empty list.
    static QStringList sistemaColumna(const OleVariant &packet, const QString &campo)
    {
        ClientDataSet data;
        endToEndLoad(data, packet);
        QStringList values;
        for (data.first(); !data.eof(); data.next()) {
            values.append(data.field(campo).asString());
        }
        return values;
    }

    // Group 3 "Nóminas" below the administrators, written through the client.
    static void sistemaCreaGrupoNominas()
    {
        // The existing groups are loaded first because the new row needs their field definitions;
        // the delta then holds just the appended group.
        ClientDataSet grupos;
        endToEndLoad(grupos, APIClienteSistema::getSingleton().getGrupos(1));
        grupos.append();
        grupos.field(QStringLiteral("GR_CODIGO")).setAsInteger(3);
        grupos.field(QStringLiteral("GR_DESCRIP")).setAsString(QString::fromUtf8("Nóminas"));
        grupos.field(QStringLiteral("GR_PADRE")).setAsInteger(1);
        grupos.post();
        int errorCount = -1;
        APIClienteSistema::getSingleton().grabaGrupos(OleVariant::fromByteArray(grupos.delta()), 1,
                                                      errorCount);
        // A failed ASSERT leaves only this helper, not the test that called it, so later steps
        // still run and may fail as a consequence.
        ASSERT_EQ(errorCount, 0);
    }

    // The user NOMINAS (password "Nomina2026") in group 3, with the number the server proposes.
    static int sistemaCreaUsuarioNominas()
    {
        // Group 3 must exist already, so call sistemaCreaGrupoNominas first. With the two seeded
        // users in place the number returned is 3.
        const APIClienteSistema &api = APIClienteSistema::getSingleton();
        int longitud = 0;
        bool bloqueado = false;
        ClientDataSet usuarios;
        endToEndLoad(usuarios, api.getUsuarios(longitud, 1, bloqueado));
        const int nuevo = api.getNuevoUsuario();
        usuarios.append();
        usuarios.field(QStringLiteral("US_CODIGO")).setAsInteger(nuevo);
        usuarios.field(QStringLiteral("US_CORTO")).setAsString(QStringLiteral("NOMINAS"));
        usuarios.field(QStringLiteral("US_NOMBRE")).setAsString(QString::fromUtf8("Jefa de Nóminas"));
        // The password goes into the row in the form that cifraClave gives it, not as plain text.
        usuarios.field(QStringLiteral("US_PASSWRD")).setAsString(cifraClave(QStringLiteral("Nomina2026")));
        usuarios.field(QStringLiteral("US_CAMBIA")).setAsString(QStringLiteral("N"));
        usuarios.field(QStringLiteral("GR_CODIGO")).setAsInteger(3);
        usuarios.field(QStringLiteral("US_NIVEL")).setAsInteger(1);
        usuarios.field(QStringLiteral("US_BLOQUEA")).setAsString(QStringLiteral("N"));
        usuarios.field(QStringLiteral("US_ACTIVO")).setAsString(QStringLiteral("S"));
        usuarios.post();
        int errorCount = -1;
        api.grabaUsuarios(OleVariant::fromByteArray(usuarios.delta()), 1, errorCount);
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_EQ(errorCount, 0);
        return nuevo;
    }

    static QString sistemaMensajeDe(const Error &error) { return error.message(); }
};

TEST_F(SistemaEndToEndTest, givesTheCompaniesThatTheSessionsUserMayEnter)
{
    // The second company gets no rights for group 2, which is what the count of 0 and the shorter
    // list of USUARIO below depend on.
    appserverTestCreaEmpresa(server->storage(), QStringLiteral("OTRA"), QStringLiteral("Otra Empresa"));
    const APIClienteSistema &api = APIClienteSistema::getSingleton();

    endToEndEntra(QStringLiteral("ADMIN"), appserverTestAdminClave());
    EXPECT_EQ(sistemaColumna(api.getEmpresas(0, 1), QStringLiteral("CM_CODIGO")),
              (QStringList{QStringLiteral("DEMO"), QStringLiteral("OTRA")}));
    // The rights editor's list: how many rights group 2 holds in each company (1 to 28 of the demo;
    // 29 and 30, the hire and the termination, are actions and not the group's).
    ClientDataSet accesos;
    endToEndLoad(accesos, api.getEmpresasAccesos(0, 2));
    ASSERT_TRUE(accesos.locate(QStringLiteral("CM_CODIGO"), QStringLiteral("DEMO")));
    EXPECT_EQ(accesos.field(QStringLiteral("ACCESOS")).asInteger(), 28);
    ASSERT_TRUE(accesos.locate(QStringLiteral("CM_CODIGO"), QStringLiteral("OTRA")));
    // A company in which the group holds nothing stays in the list with 0 instead of being left
    // out.
    EXPECT_EQ(accesos.field(QStringLiteral("ACCESOS")).asInteger(), 0);
    APIClienteLogin::getSingleton().usuarioLogout(1);

    // USUARIO has rights in DEMO only; claiming the administrators' group changes nothing.
    endToEndEntra(QStringLiteral("USUARIO"), appserverTestUsuarioClave());
    ClientDataSet propias;
    // The second argument is the group that the caller claims. USUARIO sends 1, the
    // administrators' group, and still gets a single company: the answer follows the session and
    // not the argument.
    endToEndLoad(propias, api.getEmpresas(0, 1));
    ASSERT_EQ(propias.recordCount(), 1);
    EXPECT_EQ(propias.field(QStringLiteral("CM_CODIGO")).asString(), QStringLiteral("DEMO"));
    EXPECT_EQ(propias.field(QStringLiteral("CM_NOMBRE")).asString(),
              QString::fromUtf8("Empresa de Demostración, S.A. de C.V."));
    // The CM_DATOS column is present in the reply but carries no value for this user.
    EXPECT_EQ(propias.field(QStringLiteral("CM_DATOS")).asString(), QString());
    // With 1 instead of 0 as the first argument nothing matches, and the answer is an empty data
    // set and not an error.
    EXPECT_EQ(sistemaColumna(api.getEmpresas(1, 1), QStringLiteral("CM_CODIGO")), QStringList());
}

// A new group below the administrators is saved and read back.
TEST_F(SistemaEndToEndTest, savesANewGroupAndReadsItBack)
{
    const APIClienteSistema &api = APIClienteSistema::getSingleton();
    endToEndEntra(QStringLiteral("ADMIN"), appserverTestAdminClave());
    ClientDataSet grupos;
    endToEndLoad(grupos, api.getGrupos(1));
    EXPECT_EQ(grupos.recordCount(), 2);
    grupos.append();
    grupos.field(QStringLiteral("GR_CODIGO")).setAsInteger(3);
    grupos.field(QStringLiteral("GR_DESCRIP")).setAsString(QString::fromUtf8("Nóminas"));
    grupos.field(QStringLiteral("GR_PADRE")).setAsInteger(1);
    grupos.field(QStringLiteral("GR_A_SUPER")).setAsString(QStringLiteral("N"));
    grupos.post();
    int errorCount = -1;
    const OleVariant gruposReconcile =
        api.grabaGrupos(OleVariant::fromByteArray(grupos.delta()), 1, errorCount);
    EXPECT_EQ(errorCount, 0);
    ASSERT_TRUE(gruposReconcile.isByteArray());
    // True means that no row was sent back as refused, in agreement with the error count of 0.
    EXPECT_TRUE(grupos.reconcile(gruposReconcile.toByteArray()));
    // A second data set is loaded from the server, since the edited one would show the new group
    // even if it had not been stored.
    ClientDataSet leidos;
    endToEndLoad(leidos, api.getGrupos(1));
    ASSERT_TRUE(leidos.locate(QStringLiteral("GR_CODIGO"), 3));
    EXPECT_EQ(leidos.field(QStringLiteral("GR_DESCRIP")).asString(), QString::fromUtf8("Nóminas"));
    EXPECT_EQ(leidos.field(QStringLiteral("GR_PADRE")).asInteger(), 1);
}

// A new user in that group takes the number that the server proposes; read back, the password
// never comes back, but it lets the new user in.
TEST_F(SistemaEndToEndTest, savesANewUserWithTheProposedNumberAndItsPasswordAsAHashOnly)
{
    const APIClienteSistema &api = APIClienteSistema::getSingleton();
    endToEndEntra(QStringLiteral("ADMIN"), appserverTestAdminClave());
    sistemaCreaGrupoNominas();
    int errorCount = -1;
    // A new user in it, with the number that the server proposes.
    int longitud = 99;
    // Both output arguments start with values that differ from the expected 0 and false, so the
    // checks prove that getUsuarios writes them.
    bool bloqueado = true;
    ClientDataSet usuarios;
    endToEndLoad(usuarios, api.getUsuarios(longitud, 1, bloqueado));
    EXPECT_EQ(longitud, 0);
    EXPECT_FALSE(bloqueado);
    EXPECT_EQ(usuarios.recordCount(), 2);
    const int nuevo = api.getNuevoUsuario();
    // Users 1 and 2 exist, so the next free number is 3. The SQL check near the end of this test
    // uses that 3 as a literal.
    EXPECT_EQ(nuevo, 3);
    usuarios.append();
    usuarios.field(QStringLiteral("US_CODIGO")).setAsInteger(nuevo);
    usuarios.field(QStringLiteral("US_CORTO")).setAsString(QStringLiteral("NOMINAS"));
    usuarios.field(QStringLiteral("US_NOMBRE")).setAsString(QString::fromUtf8("Jefa de Nóminas"));
    usuarios.field(QStringLiteral("US_PASSWRD")).setAsString(cifraClave(QStringLiteral("Nomina2026")));
    usuarios.field(QStringLiteral("US_CAMBIA")).setAsString(QStringLiteral("N"));
    usuarios.field(QStringLiteral("GR_CODIGO")).setAsInteger(3);
    usuarios.field(QStringLiteral("US_NIVEL")).setAsInteger(1);
    usuarios.field(QStringLiteral("US_BLOQUEA")).setAsString(QStringLiteral("N"));
    usuarios.field(QStringLiteral("US_ACTIVO")).setAsString(QStringLiteral("S"));
    usuarios.field(QStringLiteral("US_EMAIL")).setAsString(QStringLiteral("nominas@example.com"));
    usuarios.field(QStringLiteral("US_A_CARDO")).setAsString(QStringLiteral("S"));
    usuarios.post();
    errorCount = -1;
    OleVariant reconcile = api.grabaUsuarios(OleVariant::fromByteArray(usuarios.delta()), 1, errorCount);
    EXPECT_EQ(errorCount, 0);
    EXPECT_TRUE(usuarios.reconcile(reconcile.toByteArray()));

    // Read back; the password never comes back, but it lets the new user in.
    ClientDataSet releidos;
    // Loaded into a new data set, because the first one still holds the password that was typed
    // into it.
    endToEndLoad(releidos, api.getUsuarios(longitud, 1, bloqueado));
    ASSERT_TRUE(releidos.locate(QStringLiteral("US_CODIGO"), nuevo));
    EXPECT_EQ(releidos.field(QStringLiteral("US_NOMBRE")).asString(), QString::fromUtf8("Jefa de Nóminas"));
    EXPECT_EQ(releidos.field(QStringLiteral("GR_CODIGO")).asInteger(), 3);
    EXPECT_EQ(releidos.field(QStringLiteral("US_EMAIL")).asString(), QStringLiteral("nominas@example.com"));
    EXPECT_EQ(releidos.field(QStringLiteral("US_PASSWRD")).asString(), QString());
    // The new user has been saved but has not logged in, so US_DENTRO is N; user 1 is the ADMIN of
    // the open session and shows S.
    EXPECT_EQ(releidos.field(QStringLiteral("US_DENTRO")).asString(), QStringLiteral("N"));
    ASSERT_TRUE(releidos.locate(QStringLiteral("US_CODIGO"), 1));
    EXPECT_EQ(releidos.field(QStringLiteral("US_DENTRO")).asString(), QStringLiteral("S"));
    // Looks at the stored column itself, since the empty US_PASSWRD above only shows what the
    // client is given.
    EXPECT_FALSE(sqlScalar(sistema(), QStringLiteral("SELECT US_CLAVE_HASH FROM USUARIO WHERE US_CODIGO = 3"))
                     .toString()
                     .contains(QStringLiteral("Nomina2026")));
    // Authenticates directly against the storage, which leaves the session of ADMIN as it is. The
    // name is given in lower case although it was saved as NOMINAS, so the match must not depend
    // on case.
    EXPECT_TRUE(UserDirectory(server->storage())
                    .autentica(QStringLiteral("nominas"), QStringLiteral("Nomina2026"))
                    .has_value());
}

TEST_F(SistemaEndToEndTest, refusesASecondUserWithTheSameShortName)
{
    const APIClienteSistema &api = APIClienteSistema::getSingleton();
    endToEndEntra(QStringLiteral("ADMIN"), appserverTestAdminClave());
    sistemaCreaGrupoNominas();
    sistemaCreaUsuarioNominas();
    int longitud = 0;
    bool bloqueado = false;
    int errorCount = -1;
    OleVariant reconcile;
    ClientDataSet releidos;
    // Loading again after the helper's save gives a data set without pending changes, so the delta
    // sent below holds only the second user.
    endToEndLoad(releidos, api.getUsuarios(longitud, 1, bloqueado));
    // A second user with the same short name comes back as a reconcile error, and the first
    // save's rows stay as they are.
    releidos.append();
    // The number 4 is still free, which leaves the short name as the only thing that clashes.
    releidos.field(QStringLiteral("US_CODIGO")).setAsInteger(4);
    releidos.field(QStringLiteral("US_CORTO")).setAsString(QStringLiteral("NOMINAS"));
    releidos.field(QStringLiteral("US_NOMBRE")).setAsString(QStringLiteral("Otra"));
    releidos.field(QStringLiteral("US_PASSWRD")).setAsString(cifraClave(QStringLiteral("Otra2026")));
    releidos.field(QStringLiteral("US_CAMBIA")).setAsString(QStringLiteral("S"));
    releidos.field(QStringLiteral("GR_CODIGO")).setAsInteger(3);
    releidos.field(QStringLiteral("US_NIVEL")).setAsInteger(1);
    releidos.field(QStringLiteral("US_BLOQUEA")).setAsString(QStringLiteral("N"));
    releidos.field(QStringLiteral("US_ACTIVO")).setAsString(QStringLiteral("S"));
    releidos.post();
    reconcile = api.grabaUsuarios(OleVariant::fromByteArray(releidos.delta()), 1, errorCount);
    EXPECT_EQ(errorCount, 1);
    // The reply to a refused save is itself a data packet; its messages carry the reason, here one
    // text for the one refused row.
    const PacketContent refused = DataPacket::decode(reconcile.toByteArray());
    ASSERT_EQ(refused.messages.size(), 1u);
    EXPECT_TRUE(refused.messages[0].contains(QStringLiteral("XAK1"))) << refused.messages[0].toStdString();
    // reconcile returns false because the reply carries an error, the counterpart of the true that
    // a clean save gives.
    EXPECT_FALSE(releidos.reconcile(reconcile.toByteArray()));
    // Two seeded users plus the first NOMINAS make 3; the refused row added nothing.
    EXPECT_EQ(sqlScalar(sistema(), QStringLiteral("SELECT COUNT(*) FROM USUARIO")).toInt(), 3);
}

TEST_F(SistemaEndToEndTest, aGroupWithUsersIsReportedAndItsDeletionRefused)
{
    const APIClienteSistema &api = APIClienteSistema::getSingleton();
    endToEndEntra(QStringLiteral("ADMIN"), appserverTestAdminClave());
    sistemaCreaGrupoNominas();
    sistemaCreaUsuarioNominas();
    int errorCount = -1;
    OleVariant reconcile;
    ClientDataSet leidos;
    endToEndLoad(leidos, api.getGrupos(1));
    // Deleting a group that still has users: the check that the screen asks first, and the
    // refusal with the words the client looks for when the deletion is sent all the same.
    EXPECT_TRUE(api.supervisoresRelacionadosGrupo(3, QString(), false));
    // The last argument changes the question: for group 3 the answer is true when it is false, and
    // false when it is true.
    EXPECT_FALSE(api.supervisoresRelacionadosGrupo(3, QString(), true));
    EXPECT_FALSE(api.supervisoresRelacionadosGrupo(2, QString(), false) &&
                 api.supervisoresRelacionadosGrupo(1, QString(), true));
    ASSERT_TRUE(leidos.locate(QStringLiteral("GR_CODIGO"), 3));
    // Removes the row only from the local data set. The deletion travels in the delta, and the
    // server refuses it because the user NOMINAS still points to group 3.
    leidos.deleteRecord();
    reconcile = api.grabaGrupos(OleVariant::fromByteArray(leidos.delta()), 1, errorCount);
    EXPECT_EQ(errorCount, 1);
    const PacketContent grupoRefused = DataPacket::decode(reconcile.toByteArray());
    ASSERT_EQ(grupoRefused.messages.size(), 1u);
    // The wording is part of the contract with the client, so rephrasing the server's message
    // would break this check.
    EXPECT_TRUE(grupoRefused.messages[0].contains(QStringLiteral("REFERENCE constraint")))
        << grupoRefused.messages[0].toStdString();
}

TEST_F(SistemaEndToEndTest, writesAUsersNavigationTreeAndReadsItBack)
{
    const APIClienteSistema &api = APIClienteSistema::getSingleton();
    endToEndEntra(QStringLiteral("ADMIN"), appserverTestAdminClave());
    sistemaCreaGrupoNominas();
    const int nuevo = sistemaCreaUsuarioNominas();
    int errorCount = -1;
    // The user's navigation tree, written and read back.
    ClientDataSet arbol;
    // A user without a tree gets an empty data set that still has its fields, so rows can be
    // appended to it.
    endToEndLoad(arbol, api.getUsuarioArbolApp(nuevo, 0));
    EXPECT_EQ(arbol.recordCount(), 0);
    // Builds a root and a child: order 1 gives level 0 and node 101, order 2 gives level 1 and
    // node 102.
    for (int orden = 1; orden <= 2; ++orden) {
        arbol.append();
        arbol.field(QStringLiteral("US_CODIGO")).setAsInteger(nuevo);
        arbol.field(QStringLiteral("AB_EXE")).setAsInteger(0);
        arbol.field(QStringLiteral("AB_ORDEN")).setAsInteger(orden);
        arbol.field(QStringLiteral("AB_NIVEL")).setAsInteger(orden - 1);
        arbol.field(QStringLiteral("AB_NODO")).setAsInteger(100 + orden);
        arbol.field(QStringLiteral("AB_DESCRIP")).setAsString(QString::fromUtf8("Nodo %1").arg(orden));
        arbol.post();
    }
    // The reply is not used; the error count and the new read below show the result.
    api.grabaArbolApp(nuevo, 0, OleVariant::fromByteArray(arbol.delta()), errorCount);
    EXPECT_EQ(errorCount, 0);
    EXPECT_EQ(sistemaColumna(api.getUsuarioArbolApp(nuevo, 0), QStringLiteral("AB_DESCRIP")),
              (QStringList{QStringLiteral("Nodo 1"), QStringLiteral("Nodo 2")}));
    // The tree belongs to the pair of user and AB_EXE value: the rows were written with 0, so
    // asking for 1 finds none.
    EXPECT_EQ(sistemaColumna(api.getUsuarioArbolApp(nuevo, 1), QStringLiteral("AB_DESCRIP")), QStringList());
}

TEST_F(SistemaEndToEndTest, savesTheRightsOfAGroupAndReadsThemBackTheSame)
{
    const APIClienteSistema &api = APIClienteSistema::getSingleton();
    endToEndEntra(QStringLiteral("ADMIN"), appserverTestAdminClave());
    ClientDataSet derechos;
    endToEndLoad(derechos, api.getAccesos(2, QStringLiteral("DEMO")));
    // The same 28 rights that getEmpresasAccesos counts for group 2 in DEMO. The edits below rely
    // on rows 5 and 28 being among them.
    ASSERT_EQ(derechos.recordCount(), 28);

    // The editor changes one mask, grants a new right (a mask with bit 15, stored as is) and
    // takes one away.
    ASSERT_TRUE(derechos.locate(QStringLiteral("AX_NUMERO"), 5));
    derechos.edit();
    derechos.field(QStringLiteral("AX_DERECHO")).setAsInteger(DerechoConsulta | DerechoModifica);
    derechos.post();
    derechos.append();
    derechos.field(QStringLiteral("GR_CODIGO")).setAsInteger(2);
    derechos.field(QStringLiteral("CM_CODIGO")).setAsString(QStringLiteral("DEMO"));
    derechos.field(QStringLiteral("AX_NUMERO")).setAsInteger(204);
    // As a 16-bit value -32767 is 0x8001, that is bit 15 and bit 0. The sign must survive the trip
    // to the server and back, which the comparisons below check.
    derechos.field(QStringLiteral("AX_DERECHO")).setAsInteger(-32767);
    derechos.post();
    ASSERT_TRUE(derechos.locate(QStringLiteral("AX_NUMERO"), 28));
    derechos.edit();
    // A right is taken away by setting its mask to 0, not by deleting the row, so right 28 still
    // comes back when the rights are read again.
    derechos.field(QStringLiteral("AX_DERECHO")).setAsInteger(0);
    derechos.post();

    VelaParams params;
    // These values accompany the save as named parameters, packed by varValues(): a description, a
    // text and the number of the acting user.
    params.addString(QStringLiteral("Descripcion"),
                     QStringLiteral("Cambió Accesos: Grupo: 2, Empresa: DEMO"));
    params.addString(QStringLiteral("TextoBitacora"), QStringLiteral("Nodo\r\n"));
    params.addInteger(QStringLiteral("Usuario"), 1);
    int errorCount = -1;
    const OleVariant reconcile =
        api.grabaAccesos(OleVariant::fromByteArray(derechos.delta()), params.varValues(), errorCount);
    EXPECT_EQ(errorCount, 0);
    EXPECT_TRUE(derechos.reconcile(reconcile.toByteArray()));

    ClientDataSet releidos;
    endToEndLoad(releidos, api.getAccesos(2, QStringLiteral("DEMO")));
    // 28 rows plus the appended right 204 make 29 on both sides; the row with mask 0 counts as
    // well.
    ASSERT_EQ(releidos.recordCount(), derechos.recordCount());
    // Goes through the edited rows and looks each one up by number, so the order in which the
    // server returns them does not matter. SCOPED_TRACE adds the number of the right to any
    // failure message.
    for (derechos.first(); !derechos.eof(); derechos.next()) {
        const int numero = derechos.field(QStringLiteral("AX_NUMERO")).asInteger();
        SCOPED_TRACE(numero);
        ASSERT_TRUE(releidos.locate(QStringLiteral("AX_NUMERO"), numero));
        EXPECT_EQ(releidos.field(QStringLiteral("AX_DERECHO")).asInteger(),
                  derechos.field(QStringLiteral("AX_DERECHO")).asInteger());
        EXPECT_EQ(releidos.field(QStringLiteral("GR_CODIGO")).asInteger(), 2);
    }
    // Asks the server's own rights table as well, which shows that the saved masks are in force
    // and not merely returned by getAccesos.
    EXPECT_EQ(server->rights().derecho(2, QStringLiteral("DEMO"), 5), DerechoConsulta | DerechoModifica);
    EXPECT_EQ(server->rights().derecho(2, QStringLiteral("DEMO"), 204), -32767);

    // The session's own rights follow: the user of group 2 now reads the users.
    APIClienteLogin::getSingleton().usuarioLogout(1);
    sistemaEntraUsuarioEnDemo();
    int longitud = 0;
    bool bloqueado = false;
    // The call claims group 1 again, yet the list holds USUARIO alone: ADMIN and its group stay
    // out of what a user of group 2 is given.
    EXPECT_EQ(sistemaColumna(api.getUsuarios(longitud, 1, bloqueado), QStringLiteral("US_CORTO")),
              QStringList{QStringLiteral("USUARIO")});
}

TEST_F(SistemaEndToEndTest, aUserWithoutTheRightIsRefusedAndNothingChanges)
{
    const APIClienteSistema &api = APIClienteSistema::getSingleton();
    endToEndEntra(QStringLiteral("ADMIN"), appserverTestAdminClave());
    int longitud = 0;
    bool bloqueado = false;
    ClientDataSet usuarios;
    // The three data sets are loaded while ADMIN is logged in, because USUARIO is refused some of
    // these reads, as the getUsuarios call further down shows.
    endToEndLoad(usuarios, api.getUsuarios(longitud, 1, bloqueado));
    ClientDataSet grupos;
    endToEndLoad(grupos, api.getGrupos(1));
    ClientDataSet derechos;
    endToEndLoad(derechos, api.getAccesos(2, QStringLiteral("DEMO")));
    APIClienteLogin::getSingleton().usuarioLogout(1);

    // The same changes as the administrator would make, sent by USUARIO, who holds neither the
    // users' nor the groups' right in DEMO.
    sistemaEntraUsuarioEnDemo();
    // Editing and posting stay local, so these changes raise no error yet; only sending the deltas
    // reaches the rights check. This one would move USUARIO into the administrators' group.
    ASSERT_TRUE(usuarios.locate(QStringLiteral("US_CODIGO"), 2));
    usuarios.edit();
    usuarios.field(QStringLiteral("GR_CODIGO")).setAsInteger(1);
    usuarios.post();
    ASSERT_TRUE(grupos.locate(QStringLiteral("GR_CODIGO"), 2));
    grupos.edit();
    grupos.field(QStringLiteral("GR_DESCRIP")).setAsString(QStringLiteral("Todo el poder"));
    grupos.post();
    ASSERT_TRUE(derechos.locate(QStringLiteral("AX_NUMERO"), 1));
    derechos.edit();
    // 0x7FFF sets bits 0 to 14, far more than the two bits that right 1 holds for this group.
    derechos.field(QStringLiteral("AX_DERECHO")).setAsInteger(0x7FFF);
    derechos.post();

    // Succeeds only if the call throws an Error whose text says that the right is missing. A call
    // that returns normally is recorded as a failure, and the test goes on with the next one.
    const auto refused = [](const std::function<void()> &call) {
        try {
            call();
            ADD_FAILURE() << "a call without the right was accepted";
        } catch (const Error &error) {
            EXPECT_TRUE(sistemaMensajeDe(error).contains(QStringLiteral("No tiene derecho")))
                << sistemaMensajeDe(error).toStdString();
        }
    };
    // The three refused saves share this variable, and it must still be -1 at the end: an
    // exception leaves the count unwritten.
    int errorCount = -1;
    refused([&] { api.grabaUsuarios(OleVariant::fromByteArray(usuarios.delta()), 1, errorCount); });
    refused([&] { api.grabaGrupos(OleVariant::fromByteArray(grupos.delta()), 1, errorCount); });
    refused([&] {
        api.grabaAccesos(OleVariant::fromByteArray(derechos.delta()), VelaParams().varValues(), errorCount);
    });
    refused([&] { api.getUsuarios(longitud, 1, bloqueado); });
    refused([&] { api.getAccesos(1, QStringLiteral("DEMO")); });
    // The flags of the rights editor count only with the groups' right behind them.
    VelaParams flags;
    // The flags ask for rights over the own group and over other groups, as the editor would send
    // them; they are parameters that any caller can fill in.
    flags.addInteger(QStringLiteral("TIPO_COMPANY"), 0);
    flags.addInteger(QStringLiteral("GR_CODIGO"), 2);
    flags.addInteger(QStringLiteral("GR_CODIGO_ACTIVO"), 1);
    flags.addString(QStringLiteral("ASIGNA_DERECHOS_OTROS_GRUPOS"), QStringLiteral("S"));
    flags.addString(QStringLiteral("ASIGNA_DERECHOS_GRUPO_PROPIO"), QStringLiteral("S"));
    refused([&] { api.getEmpresasAccesosGruposAcceso(flags.varValues()); });
    // Group 2 receives the groups' right while the session stays open. The call with the same
    // flags is then accepted and gives an empty list instead of an error.
    server->rights().asignaDerecho(2, QStringLiteral("DEMO"), SistemaModule::kDerechoGrupos, DerechoConsulta);
    EXPECT_EQ(
        sistemaColumna(api.getEmpresasAccesosGruposAcceso(flags.varValues()), QStringLiteral("GR_CODIGO")),
        QStringList());
    EXPECT_EQ(errorCount, -1);

    // These three reads match the three edits above: the group of user 2, the name of group 2 and
    // the mask of right 1 keep their seeded values.
    EXPECT_EQ(
        sqlScalar(sistema(), QStringLiteral("SELECT GR_CODIGO FROM USUARIO WHERE US_CODIGO = 2")).toInt(), 2);
    EXPECT_EQ(
        sqlScalar(sistema(), QStringLiteral("SELECT GR_DESCRIP FROM GRUPO WHERE GR_CODIGO = 2")).toString(),
        QStringLiteral("Usuarios"));
    EXPECT_EQ(server->rights().derecho(2, QStringLiteral("DEMO"), 1), DerechoConsulta | DerechoImprime);
}

} // namespace cardo
