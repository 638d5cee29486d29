/*
 * Drives the Sistema module's operations through a test client and then looks straight into the
 * system database, so that both the reply and what was really stored are checked. A typical round
 * reads a packet into a ClientDataSet, edits it locally, posts its delta and feeds the returned
 * packet to reconcile, which yields the texts of the refused rows. The static helpers of the
 * fixture carry that round, and the tests supply the edits and the expected messages. Several
 * steps build on rows saved earlier in the same test, so their order matters. Refusals come in two
 * forms: a row refused inside a successful reply, and a whole call that ends in error.
 */
#include "appserver/core/sql_exec.h"
#include "appserver/sistema/demo_sistema.h"
#include "appserver/tests/appserver_module_support.h"
#include "appserver/tests/usuarios_prueba.h"
#include "foundation/cifrado.h"
#include "foundation/client_data_set.h"
#include "foundation/data_packet.h"
#include "foundation/field.h"

namespace cardo {

// The companies, the database catalogue and the tree of groups through HTTP, with the sessions
// of the demo users (ADMIN in the administrators' group, USUARIO in group 2 without the
// administration rights).
class EmpresasBDHandlersTest : public AppserverModuleTest
{
protected:
    // The base class goes first because the seeding needs the storage of the server that it leaves
    // ready. Without the seeded users the sessions of ADMIN and USUARIO would have nobody to log
    // in.
    void SetUp() override
    {
        AppserverModuleTest::SetUp();
        siembraUsuariosDePrueba(server->storage());
    }

    // The callback fills in the parameters of one operation. An empty std::function is tested
    // before it is called, since calling it would throw; that is how GetServer is posted with no
    // parameters.
    static AppserverTestReply ebdPost(AppserverModuleClient &client, const char *operation,
                                      const std::function<void(RestRequest &)> &llena = {})
    {
        RestRequest request;
        if (llena) {
            llena(request);
        }
        return client.post(ServerModule::Sistema, operation, request);
    }

    // Takes the whole result as the packet, which fits the operations that only read. The ones
    // that save answer with named members and are unpacked in ebdReconcilia instead. The check is
    // an EXPECT because the ASSERT macros return without a value and cannot be used in a function
    // that returns one.
    static QByteArray ebdPaquete(const AppserverTestReply &reply)
    {
        EXPECT_FALSE(reply.error()) << reply.body.constData();
        return jsonToOleVariant(reply.result()).toByteArray();
    }

    // Loads the answer into the caller's data set, so one object can be read again after a save to
    // see the rows as the server now has them.
    static void ebdLee(AppserverModuleClient &client, const char *operation, ClientDataSet &ds,
                       const std::function<void(RestRequest &)> &llena)
    {
        ds.setData(ebdPaquete(ebdPost(client, operation, llena)));
    }

    // Sends only the pending changes of a data set. ErrorCount goes out as 0 and comes back in the
    // result with the number of refused rows.
    static AppserverTestReply ebdGraba(AppserverModuleClient &client, const char *operation,
                                       const QByteArray &delta)
    {
        return ebdPost(client, operation, [&](RestRequest &r) {
            oleVariantToJson(r.addMember(QLatin1String("oDelta")), OleVariant::fromByteArray(delta), true);
            // QLatin1String compares the characters; a plain == on the two const char pointers
            // would compare addresses. GrabaGrupos is the one operation here that also takes the
            // user, sent as 1.
            if (QLatin1String(operation) == QLatin1String("GrabaGrupos")) {
                r.addInteger(QLatin1String("iUsuario"), 1);
            }
            r.addInteger(QLatin1String("ErrorCount"), 0);
        });
    }

    // The messages of the refused rows, in order; the data set takes the reconcile.
    static QStringList ebdReconcilia(ClientDataSet &ds, const AppserverTestReply &reply)
    {
        EXPECT_FALSE(reply.error()) << reply.body.constData();
        const QByteArray packet =
            jsonToOleVariant(reply.result().value(QStringLiteral("Result"))).toByteArray();
        // The packet is decoded here for its messages before the data set takes it. The -1 default
        // makes a reply without a numeric ErrorCount fail the comparison, even when there are no
        // messages and the expected count is 0.
        const PacketContent refused = DataPacket::decode(packet);
        EXPECT_EQ(reply.result().value(QStringLiteral("ErrorCount")).toInt(-1), int(refused.messages.size()));
        ds.reconcile(packet);
        return QStringList(refused.messages.begin(), refused.messages.end());
    }

    // Asks for the companies on behalf of group 1, the administrators' group. Most rounds on
    // companies start here, since the delta has to come from a data set that already has the
    // columns.
    static void ebdEmpresas(AppserverModuleClient &client, ClientDataSet &ds)
    {
        ebdLee(client, "GetEmpresasSistema", ds,
               [](RestRequest &r) { r.addInteger(QLatin1String("GrupoActivo"), 1); });
    }

    static void ebdCatalogo(AppserverModuleClient &client, ClientDataSet &ds)
    {
        ebdLee(client, "ConsultaConfBD", ds, [](RestRequest &r) { r.addInteger(QLatin1String("Tipo"), 0); });
    }

    // Starts at group 1, the root of the tree, so that groups 1 and 2 are both among the rows that
    // can be located and edited.
    static void ebdGrupos(AppserverModuleClient &client, ClientDataSet &ds)
    {
        ebdLee(client, "GetGrupos", ds, [](RestRequest &r) { r.addInteger(QLatin1String("Grupo"), 1); });
    }

    // A new company row with the columns that the companies screen fills.
    static void ebdAgregaEmpresa(ClientDataSet &ds, const QString &codigo, const QString &base,
                                 const QString &acumula = {})
    {
        // The row is only posted to the local data set and waits in its delta until ebdGraba sends
        // it, so several calls can pile up rows for a single save.
        ds.append();
        ds.field(QStringLiteral("CM_CODIGO")).setAsString(codigo);
        ds.field(QStringLiteral("CM_NOMBRE")).setAsString(QStringLiteral("Empresa ") + codigo);
        ds.field(QStringLiteral("DB_CODIGO")).setAsString(base);
        // CM_TIPO is not filled in here. A company saved with this control text is expected to
        // have type 1, and the same company changed to 3PRESUP is expected to have type 5.
        ds.field(QStringLiteral("CM_CONTROL")).setAsString(QStringLiteral("3RECLUTA"));
        ds.field(QStringLiteral("CM_ACUMULA")).setAsString(acumula);
        ds.field(QStringLiteral("CM_DIGITO")).setAsString(QStringLiteral("2"));
        ds.post();
    }

    // Reads one value directly from the system database, without going through an operation. A
    // query that finds no row gives an invalid QVariant, which is why the tests use isValid to ask
    // whether a row exists. The SQL is read as Latin-1, so text with accents beyond it belongs in
    // the bound values.
    QVariant ebdSistema(const char *sql, std::initializer_list<QVariant> valores = {})
    {
        return sqlScalar(server->storage().sistema(), QString::fromLatin1(sql), valores);
    }
};

// Follows the company NUEVA through its whole life: added among five bad rows, used as the other
// end of a circular accumulation, renamed with another control text, and finally deleted. Later
// steps need it to have been saved with DEMO as its accumulating company.
TEST_F(EmpresasBDHandlersTest, addsChangesAndDeletesCompaniesWithEachCheck)
{
    auto admin = this->admin();
    ClientDataSet empresas;
    ebdEmpresas(*admin, empresas);
    ASSERT_TRUE(empresas.locate(QStringLiteral("CM_CODIGO"), QStringLiteral("DEMO")));
    // The location is the entry's; no credential travels.
    EXPECT_EQ(empresas.field(QStringLiteral("CM_DATOS")).asString(), QStringLiteral("LOCAL.DEMO"));
    EXPECT_EQ(empresas.field(QStringLiteral("CM_PASSWRD")).asString(), QString());
    EXPECT_EQ(empresas.field(QStringLiteral("CM_USRNAME")).asString(), QString());
    EXPECT_EQ(empresas.field(QStringLiteral("CM_DIGITO")).asString(), QLatin1String(DemoSistema::kDigito));
    EXPECT_EQ(empresas.field(QStringLiteral("DB_CODIGO")).asString(), QStringLiteral("DEMO"));

    // Each check refuses its row; the good row is saved with its database.
    const struct
    {
        const char *codigo;
        const char *base;
        const char *acumula;
        // A piece of the expected message, or nullptr for the row that must be saved. The refused
        // cases come first so that the position of a case is also the position of its message; a
        // new refused case goes before NUEVA, and the counts of 5 below grow with it.
        const char *mensaje;
    } casos[] = {
        {"SINBASE", "", "", "Base de datos no puede quedar vacío"},
        {"PROPIA", "DEMO", "PROPIA", "Código de empresa acumuladora debe ser diferente al código de empresa"},
        {"FALTA", "DEMO", "NOHAY", "La empresa acumuladora NOHAY no existe"},
        {"mal codigo", "DEMO", "", "no es válido"},
        {"OTRABASE", "NOHAY", "", "FOREIGN KEY"},
        {"NUEVA", "DEMO", "DEMO", nullptr},
    };
    // All six rows travel in one delta. This shows that a refused row does not drag down the
    // others: NUEVA is the last one and is still saved after five refusals.
    for (const auto &c : casos) {
        ebdAgregaEmpresa(empresas, QString::fromUtf8(c.codigo), QString::fromUtf8(c.base),
                         QString::fromUtf8(c.acumula));
    }
    const QStringList mensajes = ebdReconcilia(empresas, ebdGraba(*admin, "GrabaEmpresas", empresas.delta()));
    // Stops the test here if the count differs, because the loop below indexes the list up to
    // position 4.
    ASSERT_EQ(mensajes.size(), 5) << mensajes.join(u'|').toStdString();
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(casos[i].codigo);
        // Looks for a fragment because some texts vary around it: for OTRABASE it is enough that
        // the message speaks of the FOREIGN KEY, since its database NOHAY is not in the catalogue.
        EXPECT_TRUE(mensajes[i].contains(QString::fromUtf8(casos[i].mensaje))) << mensajes[i].toStdString();
        EXPECT_FALSE(
            ebdSistema("SELECT 1 FROM COMPANY WHERE CM_CODIGO = ?", {QString::fromUtf8(casos[i].codigo)})
                .isValid());
    }
    EXPECT_TRUE(server->storage().existeEmpresa(QStringLiteral("NUEVA")));
    EXPECT_EQ(ebdSistema("SELECT CM_TIPO FROM COMPANY WHERE CM_CODIGO = 'NUEVA'").toInt(), 1);

    // A company that accumulates into this one cannot be its accumulating company.
    ebdEmpresas(*admin, empresas);
    // The companies were read again, so this delta starts from saved rows. NUEVA already
    // accumulates into DEMO; pointing DEMO at NUEVA would close a circle of two, and the row is
    // refused with both codes in the message.
    ASSERT_TRUE(empresas.locate(QStringLiteral("CM_CODIGO"), QStringLiteral("DEMO")));
    empresas.edit();
    empresas.field(QStringLiteral("CM_ACUMULA")).setAsString(QStringLiteral("NUEVA"));
    empresas.post();
    EXPECT_EQ(ebdReconcilia(empresas, ebdGraba(*admin, "GrabaEmpresas", empresas.delta())),
              QStringList{QStringLiteral("La empresa acumuladora NUEVA acumula en la empresa DEMO")});
    // Drops the refused edit of DEMO. Left pending, it would travel again with the change to
    // NUEVA, whose save is expected to come back with no messages at all.
    empresas.cancelUpdates();

    ASSERT_TRUE(empresas.locate(QStringLiteral("CM_CODIGO"), QStringLiteral("NUEVA")));
    empresas.edit();
    empresas.field(QStringLiteral("CM_NOMBRE")).setAsString(QStringLiteral("Nueva de Selección"));
    // Only the name and the control text are edited, yet CM_TIPO is expected to go from 1 to 5, so
    // the type has to be worked out again on a change and not just when the company is added.
    empresas.field(QStringLiteral("CM_CONTROL")).setAsString(QStringLiteral("3PRESUP"));
    empresas.post();
    EXPECT_EQ(ebdReconcilia(empresas, ebdGraba(*admin, "GrabaEmpresas", empresas.delta())), QStringList());
    EXPECT_EQ(ebdSistema("SELECT CM_TIPO FROM COMPANY WHERE CM_CODIGO = 'NUEVA'").toInt(), 5);

    // Deleting: the session's own company stays; another goes, its database left in place.
    RestRequest version;
    // Opens DEMO as the company of this session. The refusal of its deletion depends on it, as the
    // message says that it is the company in which the user is working.
    oleVariantToJson(version.addMember(QLatin1String("Empresa")), demoAdmin(), true);
    ASSERT_FALSE(admin->post(ServerModule::Login, "CheckVersionDatos", version).error());
    ebdEmpresas(*admin, empresas);
    ASSERT_TRUE(empresas.locate(QStringLiteral("CM_CODIGO"), QStringLiteral("DEMO")));
    empresas.deleteRecord();
    ASSERT_TRUE(empresas.locate(QStringLiteral("CM_CODIGO"), QStringLiteral("NUEVA")));
    empresas.deleteRecord();
    // Both deletions go in one delta and just one message comes back, so the refusal of DEMO
    // leaves the deletion of NUEVA standing.
    const QStringList borrados = ebdReconcilia(empresas, ebdGraba(*admin, "GrabaEmpresas", empresas.delta()));
    ASSERT_EQ(borrados.size(), 1);
    EXPECT_TRUE(borrados[0].contains(QStringLiteral("es la empresa en la que trabaja")))
        << borrados[0].toStdString();
    EXPECT_TRUE(server->storage().existeEmpresa(QStringLiteral("DEMO")));
    // Asks the storage as well as the table: a company that was gone from COMPANY but still known
    // to the storage would pass the query below and fail here.
    EXPECT_FALSE(server->storage().existeEmpresa(QStringLiteral("NUEVA")));
    EXPECT_FALSE(ebdSistema("SELECT 1 FROM COMPANY WHERE CM_CODIGO = 'NUEVA'").isValid());
}

// Checks that the rights are asked for on the server for reading and for saving alike, whatever
// the client's screens may offer to USUARIO.
TEST_F(EmpresasBDHandlersTest, refusesTheAdministrationToAGroupWithoutItsRights)
{
    auto usuario = this->usuario();
    ClientDataSet empresas;
    for (const char *operacion : {"GetEmpresasSistema", "ConsultaConfBD", "GetServer", "GetBasesDatos"}) {
        SCOPED_TRACE(operacion);
        const AppserverTestReply reply = ebdPost(*usuario, operacion, [](RestRequest &r) {
            // One request carries the parameters of the four operations together, so that the loop
            // needs no special cases and the error cannot be put down to a missing parameter. The
            // text of the message is checked too, to tell a refusal from some other failure.
            r.addInteger(QLatin1String("GrupoActivo"), 1);
            r.addInteger(QLatin1String("Tipo"), 0);
            r.addText(QLatin1String("CM_DATOS"), QStringLiteral("LOCAL"));
            r.addText(QLatin1String("CM_USRNAME"), QString());
            r.addText(QLatin1String("CM_PASSWRD"), QString());
        });
        EXPECT_TRUE(reply.error());
        EXPECT_TRUE(reply.message().contains(QStringLiteral("No tiene derecho")))
            << reply.message().toStdString();
    }
    // USUARIO cannot read the companies, so the administrator's session supplies the data set and
    // its delta is then posted with the session of USUARIO.
    auto admin = this->admin();
    ebdEmpresas(*admin, empresas);
    ebdAgregaEmpresa(empresas, QStringLiteral("INTRUSA"), QStringLiteral("DEMO"));
    // Without the right the whole call ends in error, so there is no packet of refused rows to
    // reconcile, unlike the refusals of single rows in the test above.
    EXPECT_TRUE(ebdGraba(*usuario, "GrabaEmpresas", empresas.delta()).error());
    EXPECT_FALSE(server->storage().existeEmpresa(QStringLiteral("INTRUSA")));
}

// Takes the entry NOMINA2 through adding, editing and a refused change of location, and checks at
// each stage which password and location the table really keeps.
TEST_F(EmpresasBDHandlersTest, keepsTheCatalogueWithItsPasswordsLocationsAndReferences)
{
    auto admin = this->admin();
    ClientDataSet catalogo;
    ebdCatalogo(*admin, catalogo);
    ASSERT_TRUE(catalogo.locate(QStringLiteral("DB_CODIGO"), QStringLiteral("DEMO")));
    EXPECT_EQ(catalogo.field(QStringLiteral("DB_DATOS")).asString(), QStringLiteral("LOCAL.DEMO"));
    // The demo company's database shows its active employees and its structure's version.
    const int activos = sqlScalar(server->storage().empresa(QStringLiteral("DEMO")),
                                  QStringLiteral("SELECT COUNT(*) FROM EMPLEADO WHERE CB_ACTIVO = 'S'"))
                            .toInt();
    // Guards the next comparison: with no active employees, a count that was never filled in would
    // read as 0 and match.
    EXPECT_GT(activos, 0);
    EXPECT_EQ(catalogo.field(QStringLiteral("DB_EMPLEADOS")).asInteger(), activos);
    EXPECT_EQ(catalogo.field(QStringLiteral("DB_VERSION")).asInteger(),
              ServerStorage::ultimaVersionEmpresa());

    // The password is encrypted before it goes into the row, and the column is later compared with
    // this same text. The stored value is therefore the encrypted one exactly as it was sent, not
    // encrypted a second time.
    const QString cifrada = cifraClave(QStringLiteral("Secreta1"));
    catalogo.append();
    catalogo.field(QStringLiteral("DB_CODIGO")).setAsString(QStringLiteral("NOMINA2"));
    catalogo.field(QStringLiteral("DB_DESCRIP")).setAsString(QStringLiteral("Nómina 2"));
    catalogo.field(QStringLiteral("DB_DATOS")).setAsString(QStringLiteral("LOCAL.NOMINA2"));
    catalogo.field(QStringLiteral("DB_USRNAME")).setAsString(QStringLiteral("sa"));
    catalogo.field(QStringLiteral("DB_PASSWRD")).setAsString(cifrada);
    catalogo.post();
    EXPECT_EQ(ebdReconcilia(catalogo, ebdGraba(*admin, "GrabaBD", catalogo.delta())), QStringList());
    EXPECT_EQ(ebdSistema("SELECT DB_PASSWRD FROM DB_INFO WHERE DB_CODIGO = 'NOMINA2'").toString(), cifrada);
    // The system log keeps the database added, once.
    const auto lineas = [this] {
        // A lambda because the count is taken twice: once after adding the entry and again after
        // editing it. Both must give 1, so an edit may not write another line saying that the
        // database was added. US_CODIGO 1 is the user of the administrator's session.
        return ebdSistema("SELECT COUNT(*) FROM BITACORA WHERE BI_TEXTO = 'Base de datos agregada: NOMINA2' "
                          "AND BI_CLASE = 0 AND US_CODIGO = 1")
            .toInt();
    };
    EXPECT_EQ(lineas(), 1);

    // Read back without the password; an edit that leaves it keeps the stored one.
    ebdCatalogo(*admin, catalogo);
    ASSERT_TRUE(catalogo.locate(QStringLiteral("DB_CODIGO"), QStringLiteral("NOMINA2")));
    // Since the password comes back blank, a client that edits any other column holds an empty
    // password. Saving must not take that blank for a new value, or changing a description would
    // wipe the stored password.
    EXPECT_EQ(catalogo.field(QStringLiteral("DB_PASSWRD")).asString(), QString());
    catalogo.edit();
    catalogo.field(QStringLiteral("DB_DESCRIP")).setAsString(QStringLiteral("Nómina dos"));
    catalogo.post();
    EXPECT_EQ(ebdReconcilia(catalogo, ebdGraba(*admin, "GrabaBD", catalogo.delta())), QStringList());
    EXPECT_EQ(ebdSistema("SELECT DB_PASSWRD FROM DB_INFO WHERE DB_CODIGO = 'NOMINA2'").toString(), cifrada);
    EXPECT_EQ(lineas(), 1);

    // A location of another entry, a blank in a code and an entry in use are refused with the
    // words that the client recognises.
    ASSERT_TRUE(catalogo.locate(QStringLiteral("DB_CODIGO"), QStringLiteral("NOMINA2")));
    // Three different operations go into one delta: a change to NOMINA2, a new row and the
    // deletion of DEMO. Each breaks a single rule, so three messages are expected.
    catalogo.edit();
    catalogo.field(QStringLiteral("DB_DATOS")).setAsString(QStringLiteral("LOCAL.DEMO"));
    catalogo.post();
    catalogo.append();
    catalogo.field(QStringLiteral("DB_CODIGO")).setAsString(QStringLiteral("CON ESPACIO"));
    catalogo.field(QStringLiteral("DB_DATOS")).setAsString(QStringLiteral("LOCAL.OTRA"));
    catalogo.post();
    // The company DEMO points to this entry through its DB_CODIGO, and that reference is what
    // stops the deletion.
    ASSERT_TRUE(catalogo.locate(QStringLiteral("DB_CODIGO"), QStringLiteral("DEMO")));
    catalogo.deleteRecord();
    const QStringList mensajes = ebdReconcilia(catalogo, ebdGraba(*admin, "GrabaBD", catalogo.delta()));
    ASSERT_EQ(mensajes.size(), 3) << mensajes.join(u'|').toStdString();
    // Counts the messages that contain each word instead of looking at positions, so the test does
    // not depend on the order in which changes, additions and deletions are applied.
    EXPECT_TRUE(mensajes.filter(QStringLiteral("UNIQUE")).size() == 1) << mensajes.join(u'|').toStdString();
    EXPECT_TRUE(mensajes.filter(QStringLiteral("REFERENCE")).size() == 1)
        << mensajes.join(u'|').toStdString();
    EXPECT_TRUE(mensajes.contains(QStringLiteral("Código de base de datos no puede contener espacios")));
    // The table is read after the refusals: DEMO is still there and NOMINA2 keeps its own
    // location, not the LOCAL.DEMO that the refused row carried.
    EXPECT_TRUE(ebdSistema("SELECT 1 FROM DB_INFO WHERE DB_CODIGO = 'DEMO'").isValid());
    EXPECT_EQ(ebdSistema("SELECT DB_DATOS FROM DB_INFO WHERE DB_CODIGO = 'NOMINA2'").toString(),
              QStringLiteral("LOCAL.NOMINA2"));
}

TEST_F(EmpresasBDHandlersTest, namesTheServerItsDatabasesAndChecksALocation)
{
    auto admin = this->admin();
    EXPECT_EQ(ebdPost(*admin, "GetServer").result().value(QStringLiteral("Result")).toString(),
              QStringLiteral("LOCAL"));
    ClientDataSet bases;
    ebdLee(*admin, "GetBasesDatos", bases, [](RestRequest &r) {
        // Written in lower case on purpose of the check: the server calls itself LOCAL above, and
        // its databases must be found all the same.
        r.addText(QLatin1String("CM_DATOS"), QStringLiteral("local"));
        r.addText(QLatin1String("CM_USRNAME"), QString());
        r.addText(QLatin1String("CM_PASSWRD"), QString());
    });
    EXPECT_TRUE(bases.locate(QStringLiteral("NAME"), QStringLiteral("DEMO")));

    const struct
    {
        const char *codigo;
        const char *ubicacion;
        // The complete text expected in the reply; empty means that the location is accepted. DEMO
        // may keep LOCAL.DEMO because the entry that holds the location is itself, while the same
        // location under the code OTRA clashes with it.
        const char *mensaje;
    } casos[] = {
        {"DEMO", "LOCAL.DEMO", ""},
        {"OTRA", "LOCAL.DEMO", "La ubicación LOCAL.DEMO ya se encuentra asignada a la base de datos DEMO"},
        {"OTRA", "LOCAL.NOHAY", "La base de datos LOCAL.NOHAY no existe en el servidor LOCAL"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.ubicacion);
        // Mensaje goes out empty and comes back with the verdict. A location that is not accepted
        // is still a successful call, so the error flag must stay false in the three cases and
        // only the text tells them apart.
        const AppserverTestReply reply = ebdPost(*admin, "ValidarBDEmpleados", [&](RestRequest &r) {
            r.addText(QLatin1String("Codigo"), QString::fromUtf8(c.codigo));
            r.addText(QLatin1String("Ubicacion"), QString::fromUtf8(c.ubicacion));
            r.addText(QLatin1String("Mensaje"), QString());
        });
        EXPECT_FALSE(reply.error()) << reply.body.constData();
        EXPECT_EQ(reply.result().value(QStringLiteral("Mensaje")).toString(), QString::fromUtf8(c.mensaje));
    }
}

// First builds the chain 1, 2, 3, 4, each group under the one before, and then sends in a single
// delta six changes that would break the tree. The last lines check that the tree is as it was
// before those six.
TEST_F(EmpresasBDHandlersTest, keepsTheTreeOfGroupsForTheAdministratorsToo)
{
    auto admin = this->admin();
    ClientDataSet grupos;
    ebdGrupos(*admin, grupos);
    const auto agrega = [&](int codigo, QVariant padre) {
        grupos.append();
        grupos.field(QStringLiteral("GR_CODIGO")).setAsInteger(codigo);
        grupos.field(QStringLiteral("GR_DESCRIP")).setAsString(QStringLiteral("Grupo %1").arg(codigo));
        // An invalid QVariant leaves GR_PADRE untouched, so the row goes out without a parent.
        // Group 6 below relies on this; a 0 in its place would be a value and not an absence.
        if (padre.isValid()) {
            grupos.field(QStringLiteral("GR_PADRE")).setAsInteger(padre.toInt());
        }
        grupos.post();
    };
    // The order matters: group 4 hangs from group 3, which is added in the same delta and has to
    // come before it.
    agrega(3, 2);
    agrega(4, 3);
    EXPECT_EQ(ebdReconcilia(grupos, ebdGraba(*admin, "GrabaGrupos", grupos.delta())), QStringList());
    // The system log keeps each group added.
    EXPECT_EQ(ebdSistema("SELECT COUNT(*) FROM BITACORA WHERE BI_CLASE = 2 AND BI_TEXTO IN ('Grupo agregado: "
                         "Grupo 3', 'Grupo agregado: Grupo 4')")
                  .toInt(),
              2);

    // Three bad parents: group 5 names itself, group 6 names none and group 7 names 99, which does
    // not exist.
    agrega(5, 5);
    agrega(6, {});
    agrega(7, 99);
    ASSERT_TRUE(grupos.locate(QStringLiteral("GR_CODIGO"), 2));
    grupos.edit();
    // Group 4 is under 3 and 3 is under 2, so moving 2 under 4 would close the circle 2, 4, 3, 2
    // and cut it off from group 1. Comparing a group with its direct parent would not find this;
    // the whole chain has to be walked.
    grupos.field(QStringLiteral("GR_PADRE")).setAsInteger(4);
    grupos.post();
    ASSERT_TRUE(grupos.locate(QStringLiteral("GR_CODIGO"), 1));
    grupos.edit();
    // Group 1 is the administrators' group and the root, so it is refused any parent, even one
    // that exists.
    grupos.field(QStringLiteral("GR_PADRE")).setAsInteger(2);
    grupos.post();
    ASSERT_TRUE(grupos.locate(QStringLiteral("GR_CODIGO"), 3));
    // Group 4 still hangs from group 3, so the deletion would leave it without its parent.
    grupos.deleteRecord();
    const QStringList mensajes = ebdReconcilia(grupos, ebdGraba(*admin, "GrabaGrupos", grupos.delta()));
    const QStringList esperados = {
        QStringLiteral("¡ El Código Del Grupo No Puede Ser Igual Al Código del Grupo Subordinado !"),
        QStringLiteral("¡ El Código Del Grupo Subordinado No Puede Quedar Vacio !"),
        QStringLiteral("El grupo subordinado 99 no existe"),
        QStringLiteral("El grupo 2 no puede quedar subordinado al grupo 4, que depende de él"),
        QStringLiteral("El grupo de administradores no puede quedar subordinado a otro grupo"),
        QStringLiteral("No es posible eliminar el Grupo de usuario porque tiene grupos subordinados"),
    };
    for (const QString &esperado : esperados) {
        EXPECT_TRUE(mensajes.contains(esperado))
            << esperado.toStdString() << " / " << mensajes.join(u'|').toStdString();
    }
    // Together with the loop above this makes the match exact in any order: every expected text is
    // present and there is none besides them.
    EXPECT_EQ(mensajes.size(), esperados.size());
    // Groups 1 and 2 from the start plus 3 and 4 from the first save; 5, 6 and 7 left nothing
    // behind and 3 was not deleted.
    EXPECT_EQ(ebdSistema("SELECT COUNT(*) FROM GRUPO").toInt(), 4);
    EXPECT_EQ(ebdSistema("SELECT GR_PADRE FROM GRUPO WHERE GR_CODIGO = 2").toInt(), 1);
    EXPECT_TRUE(ebdSistema("SELECT GR_PADRE FROM GRUPO WHERE GR_CODIGO = 1").isNull());
}

TEST_F(EmpresasBDHandlersTest, relatesSupervisorsOfAGroupByTheirSupervisedAreas)
{
    auto admin = this->admin();
    // Wraps the question to the server as a yes or no. The second argument is the flag that asks
    // for real supervisors, and the company is sent empty in every call.
    const auto relacionados = [&](int grupo, bool soloSupervisores) {
        const AppserverTestReply reply =
            ebdPost(*admin, "SupervisoresRelacionadosGrupo", [&](RestRequest &r) {
                r.addInteger(QLatin1String("iGrupo"), grupo);
                r.addText(QLatin1String("sCompany"), QString());
                r.addBoolean(QLatin1String("bValidarUsSupervisores"), soloSupervisores);
            });
        EXPECT_FALSE(reply.error()) << reply.body.constData();
        return reply.result().value(QStringLiteral("Result")).toBool();
    };
    // Empties the table of supervised areas first, so that the answers below depend only on the
    // row that this test inserts.
    sqlExec(server->storage().empresa(QStringLiteral("DEMO")), QStringLiteral("DELETE FROM SUPER"));
    EXPECT_FALSE(relacionados(2, true));
    // Same group and same empty table, but without the flag the answer is yes: the areas count
    // only when the flag asks for them.
    EXPECT_TRUE(relacionados(2, false));
    sqlExec(server->storage().empresa(QStringLiteral("DEMO")),
            QStringLiteral("INSERT INTO SUPER (US_CODIGO, CB_NIVEL) VALUES (2, 'A1')"));
    // User 2 belongs to group 2 and now has the area A1, which turns that group's answer to yes.
    // Group 1 has no user with an area and stays at no, so the rows are matched to the users of
    // the group asked about.
    EXPECT_TRUE(relacionados(2, true));
    EXPECT_FALSE(relacionados(1, true));
}

TEST_F(EmpresasBDHandlersTest, refusesRightsRowsOfTheAdministratorsGroup)
{
    auto admin = this->admin();
    ClientDataSet accesos;
    ebdLee(*admin, "GetAccesos", accesos, [](RestRequest &r) {
        r.addInteger(QLatin1String("iGrupo"), 1);
        r.addText(QLatin1String("sCompany"), QStringLiteral("DEMO"));
    });
    accesos.append();
    // A row that would store right 10 of company DEMO as 0 for group 1. Since that group has all
    // the rights, a row for it is refused whatever its value.
    accesos.field(QStringLiteral("GR_CODIGO")).setAsInteger(1);
    accesos.field(QStringLiteral("CM_CODIGO")).setAsString(QStringLiteral("DEMO"));
    accesos.field(QStringLiteral("AX_NUMERO")).setAsInteger(10);
    accesos.field(QStringLiteral("AX_DERECHO")).setAsInteger(0);
    accesos.post();
    // Posted by hand because this operation also takes oParams, which ebdGraba does not add. The
    // refusal is an error of the whole call, so the reply is examined directly and not through
    // ebdReconcilia.
    const AppserverTestReply reply = ebdPost(*admin, "GrabaAccesos", [&](RestRequest &r) {
        oleVariantToJson(r.addMember(QLatin1String("oDelta")), OleVariant::fromByteArray(accesos.delta()),
                         true);
        oleVariantToJson(r.addMember(QLatin1String("oParams")), OleVariant::null(), true);
        r.addInteger(QLatin1String("ErrorCount"), 0);
    });
    EXPECT_TRUE(reply.error());
    EXPECT_TRUE(reply.message().contains(QStringLiteral("El Grupo 1 Tiene Todos Los Derechos")))
        << reply.message().toStdString();
    EXPECT_FALSE(ebdSistema("SELECT 1 FROM ACCESO WHERE GR_CODIGO = 1").isValid());
}

// The list of companies given at login is checked from an ordinary session: it brings the digit,
// while the location and the password arrive blank.
TEST_F(EmpresasBDHandlersTest, sendsTheCompanysDigitWithTheSessionsCompanies)
{
    auto usuario = this->usuario();
    RestRequest request;
    request.addInteger(QLatin1String("Usuario"), 2);
    request.addInteger(QLatin1String("Tipo"), 0);
    const AppserverTestReply reply = usuario->post(ServerModule::Login, "getcompanys", request);
    ASSERT_FALSE(reply.error()) << reply.body.constData();
    const AppserverTestPacket p = appserverTestReadPacket(jsonToOleVariant(reply.result()).toByteArray());
    // Has to hold before the values are read, since row 0 is used below. USUARIO sees a single
    // company.
    ASSERT_EQ(p.rows.size(), 1);
    EXPECT_EQ(p.value(0, QStringLiteral("CM_DIGITO")).toString(), QLatin1String(DemoSistema::kDigito));
    EXPECT_EQ(p.value(0, QStringLiteral("CM_DATOS")).toString(), QString());
    EXPECT_EQ(p.value(0, QStringLiteral("CM_PASSWRD")).toString(), QString());
}

} // namespace cardo
