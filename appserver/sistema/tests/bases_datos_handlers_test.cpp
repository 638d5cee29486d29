/*
 * Exercises the database tools of the system module end to end, mostly through HTTP requests. The
 * helpers of the first fixture build a request, send it and reduce the reply to a boolean or a
 * column of values; the second fixture repeats its tests on each back end. Most tests run a chain
 * of steps that share one set of parameters: create the database, give it its structure, fill it,
 * register it. The order matters, since a step that fails before registration drops the database.
 * The connection-text and date parsers are also called directly, without a server.
 */
#include "appserver/sistema/bases_datos_handlers.h"
#include "appserver/sistema/bases_servidor.h"
#include "appserver/sistema/importa_tabla_csv.h"
#include "appserver/tests/appserver_module_support.h"
#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "foundation/vela_params.h"

namespace cardo {

// The database tools through HTTP, with the sessions of the demo's administrator and of its
// limited user (group 2, none of the tools' rights).
class BasesDatosHandlersTest : public AppserverModuleTest
{
protected:
    // Sends one operation. The callback adds the members of the request; without one the request
    // goes out with none, and the test keeps an empty std::function from being called, which would
    // throw.
    static AppserverTestReply bdPost(AppserverModuleClient &client, const char *operation,
                                     const std::function<void(RestRequest &)> &llena = {})
    {
        RestRequest request;
        if (llena) {
            llena(request);
        }
        return client.post(ServerModule::Sistema, operation, request);
    }

    // Sends one step of a chain. The steps take their input from the member Parametros, so the
    // same VelaParams can go to one step after another.
    static AppserverTestReply bdPaso(AppserverModuleClient &client, const char *operation,
                                     const VelaParams &p)
    {
        return bdPost(client, operation, [&](RestRequest &r) {
            oleVariantToJson(r.addMember(QLatin1String("Parametros")), p.varValues(), true);
        });
    }

    // Separates two kinds of failure: a request refused with an error, which fails the test here,
    // and a step that ran and answered false, which the caller judges. A test that expects a
    // refusal therefore looks at error() and does not call this.
    static bool bdResultado(const AppserverTestReply &reply)
    {
        EXPECT_FALSE(reply.error()) << reply.body.constData();
        return reply.result().value(QStringLiteral("Result")).toBool();
    }

    // Parameters of a new database. The name is sent twice, as NombreBDSQL and as BaseDatos, while
    // the code is what the registration is filed under. The type decides which right is needed and
    // what kind of database comes out.
    static VelaParams bdNueva(int tipo, const QString &nombre, const QString &codigo)
    {
        VelaParams p;
        p.addInteger(QStringLiteral("Tipo"), tipo);
        p.addString(QStringLiteral("Codigo"), codigo);
        p.addString(QStringLiteral("Descripcion"), QStringLiteral("Base ") + codigo);
        p.addBoolean(QStringLiteral("NuevaBD"), true);
        p.addString(QStringLiteral("NombreBDSQL"), nombre);
        p.addString(QStringLiteral("BaseDatos"), nombre);
        p.addString(QStringLiteral("Usuario"), QString());
        p.addString(QStringLiteral("Clave"), QString());
        return p;
    }

    // For the yes-or-no questions about a database, which take a single text member whose name
    // varies with the operation.
    static bool bdCheck(AppserverModuleClient &client, const char *operation, const char *miembro,
                        const QString &valor)
    {
        return bdResultado(
            bdPost(client, operation, [&](RestRequest &r) { r.addText(QLatin1String(miembro), valor); }));
    }

    // Names of the databases the server lists. The tests use it to see whether a database was
    // really made or dropped, whatever the step itself answered.
    QStringList bdServidor(AppserverModuleClient &client)
    {
        const AppserverTestReply reply = bdPost(client, "GetBasesDatos", [](RestRequest &r) {
            r.addText(QLatin1String("CM_DATOS"), u"LOCAL");
            r.addText(QLatin1String("CM_USRNAME"), u"");
            r.addText(QLatin1String("CM_PASSWRD"), u"");
        });
        EXPECT_FALSE(reply.error()) << reply.body.constData();
        ClientDataSet ds;
        ds.setData(jsonToOleVariant(reply.result()).toByteArray());
        QStringList nombres;
        for (ds.first(); !ds.eof(); ds.next()) {
            nombres.append(ds.field(QStringLiteral("NAME")).asString());
        }
        return nombres;
    }

    // Collects one column of a reply whose whole result is a packed data set, as text and in row
    // order.
    static QStringList bdColumna(const AppserverTestReply &reply, const char *columna)
    {
        EXPECT_FALSE(reply.error()) << reply.body.constData();
        ClientDataSet ds;
        ds.setData(jsonToOleVariant(reply.result()).toByteArray());
        QStringList valores;
        for (ds.first(); !ds.eof(); ds.next()) {
            valores.append(ds.field(QLatin1String(columna)).asString());
        }
        return valores;
    }

    // The limited user with the demo company chosen.
    std::unique_ptr<AppserverModuleClient> usuarioEnDemo()
    {
        // Without the choice of company the session would have no company to hold rights in, and
        // the tests grant them for DEMO.
        auto c = usuario();
        RestRequest version;
        oleVariantToJson(version.addMember(QLatin1String("Empresa")), demoUsuario(), true);
        EXPECT_FALSE(c->post(ServerModule::Login, "CheckVersionDatos", version).error());
        return c;
    }

    static QString bdConexion()
    {
        return QStringLiteral("Provider=SQLOLEDB.1;Data Source=\"LOCAL\";uid=\"\";pwd=\"\";");
    }
};

TEST_F(BasesDatosHandlersTest, refusesEveryToolToASessionWithoutItsRight)
{
    auto usuario = usuarioEnDemo();
    const VelaParams nueva = bdNueva(1, QStringLiteral("SEL_NEGADA"), QStringLiteral("NEG"));
    // Each step is refused by itself, not just the first of the chain: a session cannot skip the
    // creation and start at a later step.
    for (const char *op : {"CrearBDEmpleados", "CrearEstructuraBD", "GrabaDB_INFO", "EmpGrabarDBSistema"}) {
        SCOPED_TRACE(op);
        const AppserverTestReply reply = bdPaso(*usuario, op, nueva);
        EXPECT_TRUE(reply.error());
        EXPECT_TRUE(reply.message().contains(QStringLiteral("No tiene derecho"))) << reply.body.constData();
    }
    EXPECT_TRUE(bdPost(*usuario, "EsBDEmpleados", [](RestRequest &r) {
                    r.addText(QLatin1String("BaseDatos"), u"DEMO");
                }).error());
    EXPECT_TRUE(bdPost(*usuario, "GetTablasBD", [](RestRequest &r) {
                    r.addText(QLatin1String("BaseDatosUbicacion"), u"LOCAL.DEMO");
                    r.addText(QLatin1String("Usuario"), u"");
                    r.addText(QLatin1String("Password"), u"");
                }).error());
    // The list is read as administrator, because the limited session may not be able to. It shows
    // that the refused creation left no database behind.
    EXPECT_FALSE(bdServidor(*admin()).contains(QStringLiteral("SEL_NEGADA")));

    // The wizard's right of another type does not open this one.
    server->rights().asignaDerecho(2, QStringLiteral("DEMO"), BasesDatosHandlers::kDerechoAgregarVisitantes,
                                   1);
    // The granted right covers type 2 only. The same session is therefore refused the type 1
    // database in nueva and then makes VIS_PERMITIDA, which is of type 2.
    auto conVisitantes = usuarioEnDemo();
    EXPECT_TRUE(bdPaso(*conVisitantes, "CrearBDEmpleados", nueva).error());
    EXPECT_TRUE(bdResultado(bdPaso(*conVisitantes, "CrearBDEmpleados",
                                   bdNueva(2, QStringLiteral("VIS_PERMITIDA"), QStringLiteral("VIS")))));
}

// The tools on each back end: on PostgreSQL each database is one of the server's.
class BasesDatosBackendTest : public BasesDatosHandlersTest,
                              public ::testing::WithParamInterface<AppserverBackend>
{
protected:
    // The base fixture asks for the back end through this override, so each instance of a test
    // runs against the one its parameter names.
    AppserverBackend backend() const override { return GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(Backends, BasesDatosBackendTest, appserverBackends(), appserverBackendName);

TEST_P(BasesDatosBackendTest, createsFillsAndRegistersASelectionDatabase)
{
    auto admin = this->admin();
    // The mixed case is deliberate: the database is made as Sel_Nueva, and the checks below look
    // for SEL_NUEVA.
    const VelaParams p = bdNueva(1, QStringLiteral("Sel_Nueva"), QStringLiteral("SELNUEVA"));
    // The order is part of the test: the structure needs the database, the initial values and the
    // dictionary need the structure, and registration comes last, once the database is complete.
    for (const char *op : {"CrearBDEmpleados", "CrearEstructuraBD", "CreaInicialesTabla",
                           "CreaDiccionarioTabla", "GrabaDB_INFO"}) {
        SCOPED_TRACE(op);
        EXPECT_TRUE(bdResultado(bdPaso(*admin, op, p)));
    }
    EXPECT_TRUE(bdServidor(*admin).contains(QStringLiteral("SEL_NUEVA")));
    // The four checks tell the types apart. The NoEs questions answer true when the database is
    // not of the types they name, so a selection database gives false to the first and true to the
    // second.
    EXPECT_TRUE(bdCheck(*admin, "EsBDSeleccion", "BaseDatos", QStringLiteral("SEL_NUEVA")));
    EXPECT_FALSE(bdCheck(*admin, "EsBDEmpleados", "BaseDatos", QStringLiteral("SEL_NUEVA")));
    EXPECT_FALSE(bdCheck(*admin, "NoEsBDSeleccionVisitantes", "BaseDatos", QStringLiteral("SEL_NUEVA")));
    EXPECT_TRUE(bdCheck(*admin, "NoEsBDCardoVisitantes", "BaseDatos", QStringLiteral("SEL_NUEVA")));
    EXPECT_TRUE(bdCheck(*admin, "EsBDAgregada", "Ubicacion", QStringLiteral("LOCAL.SEL_NUEVA")));
    EXPECT_TRUE(bdCheck(*admin, "ExisteBD_DBINFO", "Codigo", QStringLiteral("SELNUEVA")));
    // Joins the type and the location so that one comparison covers both columns: type 1 and
    // LOCAL.SEL_NUEVA give 1LOCAL.SEL_NUEVA.
    EXPECT_EQ(
        sqlScalar(server->storage().sistema(),
                  QStringLiteral("SELECT DB_TIPO || DB_DATOS FROM DB_INFO WHERE DB_CODIGO = 'SELNUEVA'"))
            .toString(),
        QStringLiteral("1LOCAL.SEL_NUEVA"));

    // The same name again, and the same code for another database.
    const AppserverTestReply otra = bdPaso(*admin, "CrearBDEmpleados", p);
    EXPECT_TRUE(otra.error());
    // The message is put in upper case first, so the check depends on the words and not on how
    // they are capitalised.
    EXPECT_TRUE(otra.message().toUpper().contains(QStringLiteral("ALREADY EXISTS"))) << otra.body.constData();
    const VelaParams mismoCodigo = bdNueva(1, QStringLiteral("SEL_OTRA"), QStringLiteral("SELNUEVA"));
    // Creation succeeds because SEL_OTRA is a new name. The repeated code SELNUEVA shows only at
    // registration, where it meets the primary key of the table of databases.
    EXPECT_TRUE(bdResultado(bdPaso(*admin, "CrearBDEmpleados", mismoCodigo)));
    const AppserverTestReply duplicada = bdPaso(*admin, "GrabaDB_INFO", mismoCodigo);
    EXPECT_TRUE(duplicada.message().toUpper().contains(QStringLiteral("PRIMARY KEY")))
        << duplicada.body.constData();
    // The refused registration dropped the database that its chain made.
    EXPECT_FALSE(bdServidor(*admin).contains(QStringLiteral("SEL_OTRA")));
}

TEST_P(BasesDatosBackendTest, refusesBadNamesAndDropsTheDatabaseOfAFailedChain)
{
    auto admin = this->admin();
    // The whole list as one text: comparing it after the loop catches a database added under any
    // name, even one altered on the way.
    const QString antes = bdServidor(*admin).join(u',');
    // Among the names are one that starts with a digit and others holding a semicolon, a space, a
    // path or a quote. A database name cannot be bound as a parameter in SQL, so such names have
    // to be turned away before a statement is built.
    for (const char *nombre : {"1BASE", "BASE;DROP", "BASE X", "../BASE", "", "BASE'--"}) {
        SCOPED_TRACE(nombre);
        EXPECT_TRUE(bdPaso(*admin, "CrearBDEmpleados", bdNueva(2, QLatin1String(nombre), QStringLiteral("X")))
                        .error());
    }
    EXPECT_EQ(bdServidor(*admin).join(u','), antes);
    // A well-formed name is still refused when a database already has it; here it is the demo's
    // own.
    EXPECT_TRUE(
        bdPaso(*admin, "CrearBDEmpleados", bdNueva(2, QStringLiteral("DEMO"), QStringLiteral("X"))).error());

    // The initial values before the structure fail: the database made for the chain goes, and a
    // second run with the same name works.
    const VelaParams p = bdNueva(2, QStringLiteral("VIS_UNO"), QStringLiteral("VISUNO"));
    EXPECT_TRUE(bdResultado(bdPaso(*admin, "CrearBDEmpleados", p)));
    // The failing step answers with a false result and no error, which is why it goes through
    // bdResultado: that helper would fail the test if the reply were an error.
    EXPECT_FALSE(bdResultado(bdPaso(*admin, "CreaInicialesTabla", p)));
    EXPECT_FALSE(bdServidor(*admin).contains(QStringLiteral("VIS_UNO")));
    for (const char *op : {"CrearBDEmpleados", "CrearEstructuraBD", "CreaInicialesTabla", "GrabaDB_INFO"}) {
        SCOPED_TRACE(op);
        EXPECT_TRUE(bdResultado(bdPaso(*admin, op, p)));
    }
    // Registered: a later failing step leaves it.
    EXPECT_FALSE(bdResultado(bdPaso(*admin, "CreaEspeciales", p)));
    // The same kind of failure as before, with the opposite outcome: once GrabaDB_INFO has run,
    // the database belongs to the registry and outlives the failed step.
    EXPECT_TRUE(bdServidor(*admin).contains(QStringLiteral("VIS_UNO")));
    // VIS_UNO was made with type 2, so the question whether it is not a visitors' database gets
    // false, where the selection database of the earlier test got true.
    EXPECT_FALSE(bdCheck(*admin, "NoEsBDCardoVisitantes", "BaseDatos", QStringLiteral("VIS_UNO")));
}

// A copy by backup and restore: of the demo company on SQLite; on PostgreSQL, where a database
// is copied while nobody uses it, of a company database that the tools made.
TEST_P(BasesDatosBackendTest, copiesACompanyDatabaseByBackupAndRestore)
{
    auto admin = this->admin();
    QString origen = QStringLiteral("DEMO");
    // On PostgreSQL the source is a database made for this test, since nothing else holds it open;
    // the demo's is in use by the server.
    if (GetParam() == AppserverBackend::Postgres) {
        origen = QStringLiteral("ORIGEN1");
        const VelaParams p = bdNueva(0, origen, QStringLiteral("ORIGEN1"));
        for (const char *op : {"CrearBDEmpleados", "CrearEstructuraBD", "GrabaDB_INFO"}) {
            // Asserted, not just expected: without a complete source the rest of the test would
            // fail for reasons that have nothing to do with the copy.
            ASSERT_TRUE(bdResultado(bdPaso(*admin, op, p))) << op;
        }
    }
    // One helper for both directions, and the members change meaning with the operation. For
    // BackupDB, Origen is the database and Destino the file. For RestoreDB, Origen is the name of
    // the database to make and Destino the backup it is read from.
    const auto copia = [&](const char *op, const QString &origen, const QString &destino) {
        return bdPost(*admin, op, [&](RestRequest &r) {
            r.addText(QLatin1String("Conexion"), bdConexion());
            r.addText(QLatin1String("Origen"), origen);
            r.addText(QLatin1String("Destino"), destino);
            if (QLatin1String(op) == QLatin1String("BackupDB")) {
                r.addText(QLatin1String("Ruta"), u"");
            } else {
                for (const char *m : {"DataName", "PathDataName", "LogName", "PathLogName"}) {
                    r.addText(QLatin1String(m), u"'x'");
                }
            }
        });
    };
    // The single quotes are part of the value: the operations expect the path as a quoted literal.
    const QString respaldo = QStringLiteral("'LOCAL\\DATOS\\PRUEBA1.bak'");
    // Each path breaks one rule of the accepted form: it climbs out of the folder, starts from
    // another root, lacks the quotes or has an extension other than .bak.
    for (const char *malo : {"'LOCAL\\DATOS\\..\\sistema.bak'", "'/tmp/PRUEBA1.bak'",
                             "LOCAL\\DATOS\\PRUEBA1.bak", "'LOCAL\\DATOS\\PRUEBA1.db'"}) {
        SCOPED_TRACE(malo);
        EXPECT_TRUE(copia("BackupDB", origen, QLatin1String(malo)).error());
    }
    EXPECT_TRUE(bdResultado(copia("BackupDB", origen, respaldo)));
    EXPECT_TRUE(bdResultado(copia("RestoreDB", QStringLiteral("PRUEBA1"), respaldo)));
    // The restore uses the backup up. The file is looked for under the server's data folder in
    // lower case, as prueba1.bak, although the request wrote PRUEBA1.bak.
    EXPECT_FALSE(QFile::exists(QDir(dir.path()).filePath(QStringLiteral("respaldos/prueba1.bak"))));
    // The copy answers as an employees' database before it has been registered, so the check looks
    // at the database itself.
    EXPECT_TRUE(bdCheck(*admin, "EsBDEmpleados", "BaseDatos", QStringLiteral("PRUEBA1")));
    // No backup left: a second restore has nothing to restore.
    EXPECT_FALSE(bdResultado(copia("RestoreDB", QStringLiteral("PRUEBA2"), respaldo)));

    // Empties one table of one database; the three calls below differ only in the table and the
    // database they name.
    const auto depura = [&](const char *tabla, const char *base) {
        return bdPost(*admin, "DepurarTabla", [&](RestRequest &r) {
            r.addText(QLatin1String("Conexion"), bdConexion());
            r.addText(QLatin1String("Tabla"), QString::fromLatin1(tabla));
            r.addText(QLatin1String("Database"), QString::fromLatin1(base));
        });
    };
    // Three outcomes: PROCESO in the copy is cleared, EMPLEADO is refused with an error as a table
    // that may not be cleared, and PROCESO in the demo gives a false result without an error.
    EXPECT_TRUE(bdResultado(depura("PROCESO", "PRUEBA1")));
    EXPECT_TRUE(depura("EMPLEADO", "PRUEBA1").error());
    EXPECT_FALSE(bdResultado(depura("PROCESO", "DEMO")));
    const auto shrink = bdPost(*admin, "ShrinkDB", [&](RestRequest &r) {
        r.addText(QLatin1String("Conexion"), bdConexion());
        r.addText(QLatin1String("Database"), u"PRUEBA1");
    });
    EXPECT_TRUE(bdResultado(shrink));

    // With bUsarConexion set, the size is that of the company named in Conn. The member Database
    // holds a name that no database here has, and the request still succeeds.
    const AppserverTestReply tamano = bdPost(*admin, "GetDBSize", [](RestRequest &r) {
        r.addText(QLatin1String("Conn"), u"DEMO");
        r.addText(QLatin1String("Database"), u"cualquiera");
        r.addBoolean(QLatin1String("bUsarConexion"), true);
    });
    EXPECT_FALSE(tamano.error()) << tamano.body.constData();
    // The size comes back as text, so it is converted before the comparison; a text that is not a
    // number would convert to 0 and fail.
    EXPECT_GT(tamano.result().value(QStringLiteral("Result")).toString().toDouble(), 0.0);
}

TEST_P(BasesDatosBackendTest, preparesABudgetDatabaseWithTheEmployeesOfItsSource)
{
    auto admin = this->admin();
    const QSqlDatabase demo = server->storage().empresa(QStringLiteral("DEMO"));
    // Counts the active employees hired by the first day of 2030, the same date the parameters
    // below give as FechaAlta. This is the number the budget database should end up with.
    const int activos =
        sqlScalar(demo, QStringLiteral("SELECT COUNT(*) FROM EMPLEADO WHERE CB_ACTIVO = 'S' AND "
                                       "CB_FEC_ING <= '2030-01-01'"))
            .toInt();
    // With no such employee the final comparison would be 0 against 0 and would pass even if
    // nothing had been copied.
    ASSERT_GT(activos, 0);
    // A budget database takes the usual parameters and four more: the source database, the year
    // and the two cut-off dates.
    VelaParams p = bdNueva(5, QStringLiteral("PRESUP_1"), QStringLiteral("PRESUP1"));
    p.addString(QStringLiteral("BaseDatosBase"), QStringLiteral("DEMO"));
    p.addInteger(QStringLiteral("anioPresupuestar"), 2030);
    p.addDate(QStringLiteral("FechaAlta"), DateTime::fromQDate(QDate(2030, 1, 1)));
    p.addDate(QStringLiteral("FechaBaja"), DateTime::fromQDate(QDate(2029, 1, 1)));
    // The budget steps come after the structure, which gives them tables to fill, and the
    // employees come after the catalogues. Registration is last, so a failure in any step would
    // drop the database.
    for (const char *op :
         {"CrearBDEmpleados", "CrearEstructuraBD", "PrepararPresupuestos", "CatalogosPresupuestos",
          "EmpleadosPresupuestos", "OptimizarPresupuestos", "GrabaDB_INFO"}) {
        SCOPED_TRACE(op);
        EXPECT_TRUE(bdResultado(bdPaso(*admin, op, p)));
    }
    EXPECT_TRUE(bdCheck(*admin, "EsBDEmpleados", "BaseDatos", QStringLiteral("PRESUP_1")));
    // Opens the new database directly, not through an operation, to count what the steps really
    // wrote.
    BasesServidor bases(server->storage());
    const auto copia = bases.abre(QStringLiteral("PRESUP_1"));
    EXPECT_EQ(
        sqlScalar(copia->db(), QStringLiteral("SELECT COUNT(*) FROM EMPLEADO WHERE CB_ACTIVO = 'S'")).toInt(),
        activos);
}

// Parses texts directly, with no server. The reader has to refuse whatever departs from the
// expected form instead of taking the parts it understands.
TEST(BasesDatosConexion, readsOnlyStrictConnectionTexts)
{
    // The second row shows the quoting: inside double quotes a semicolon is part of the value, and
    // a doubled quote stands for one, so "x""y" is read as x"y. The rejected rows have a repeated
    // uid, text after a closing quote, an unexpected key, no data source and a quote that is never
    // closed.
    const struct
    {
        const char *texto;
        bool valido;
        const char *usuario;
        const char *clave;
    } casos[] = {
        {"Provider=SQLOLEDB.1;Data Source=LOCAL;uid=;pwd=;", true, "", ""},
        {"Provider=SQLOLEDB.1;Data Source=\"LOCAL\";uid=\"a;b\";pwd=\"x\"\"y\";", true, "a;b", "x\"y"},
        {"Provider=SQLOLEDB.1;Data Source=LOCAL;uid=a;pwd=b;uid=c;", false, "", ""},
        {"Provider=SQLOLEDB.1;Data Source=LOCAL;uid=\"a\"x;pwd=b;", false, "", ""},
        {"Provider=SQLOLEDB.1;Data Source=LOCAL;Trusted_Connection=yes;", false, "", ""},
        {"Provider=SQLOLEDB.1;uid=a;pwd=b;", false, "", ""},
        {"Provider=SQLOLEDB.1;Data Source=LOCAL;uid=\"a;pwd=b;", false, "", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        const auto leida = BasesDatosHandlers::leeConexion(QString::fromUtf8(c.texto));
        // Asserted because the lines below dereference the result, which is valid only when a
        // value is present.
        ASSERT_EQ(leida.has_value(), c.valido);
        if (c.valido) {
            EXPECT_EQ(leida->usuario, QString::fromUtf8(c.usuario));
            EXPECT_EQ(leida->clave, QString::fromUtf8(c.clave));
        }
    }
    // Single-quoted literals follow the same doubling: 'a''b' gives a'b, while a lone quote in the
    // middle ends the literal early and the whole text is refused.
    EXPECT_EQ(BasesDatosHandlers::leeEntreComillas(QStringLiteral("'a''b'")), QStringLiteral("a'b"));
    EXPECT_FALSE(BasesDatosHandlers::leeEntreComillas(QStringLiteral("'a'b'")).has_value());
}

TEST_F(BasesDatosHandlersTest, testsTheConnectionOfAnotherUser)
{
    auto admin = this->admin();
    // Builds a connection text for a user. The password is passed through cifraClave first and its
    // double quotes are doubled afterwards, since the ciphered text may contain a quote that would
    // end the value. Both values go in through a single arg call, so a %1 or %2 inside one of them
    // is not replaced in turn.
    const auto prueba = [&](const QString &usuario, const QString &clave) {
        const QString texto =
            QStringLiteral("Provider=SQLOLEDB.1;Data Source=\"LOCAL\";uid=\"%1\";pwd=\"%2\";")
                .arg(usuario, cifraClave(clave).replace(u'"', QStringLiteral("\"\"")));
        return bdPost(*admin, "ConectarseServidor", [&](RestRequest &r) {
            r.addText(QLatin1String("Conexion"), texto);
            r.addText(QLatin1String("Mensaje"), u"");
        });
    };
    EXPECT_TRUE(bdResultado(prueba(QStringLiteral("USUARIO"), appserverTestUsuarioClave())));
    // A wrong password is an answer, not an error: the result is false and the reason comes back
    // in the member Mensaje, which the request sent blank.
    const AppserverTestReply mala = prueba(QStringLiteral("USUARIO"), QStringLiteral("otra"));
    EXPECT_FALSE(bdResultado(mala));
    EXPECT_EQ(mala.result().value(QStringLiteral("Mensaje")).toString(),
              QStringLiteral("Error de inicio de sesión del usuario 'USUARIO'."));
}

TEST_P(BasesDatosBackendTest, readsTheMetadataAndRowsOfARegisteredDatabase)
{
    auto admin = this->admin();
    // Returns the callback that fills the request. The table is captured by value as a pointer to
    // a literal; a null one leaves the member Tabla out, as the listing of tables needs.
    const auto conUbicacion = [](const char *tabla) {
        return [tabla](RestRequest &r) {
            r.addText(QLatin1String("BaseDatosUbicacion"), u"LOCAL.DEMO");
            r.addText(QLatin1String("Usuario"), u"");
            r.addText(QLatin1String("Password"), u"");
            if (tabla != nullptr) {
                r.addText(QLatin1String("Tabla"), QString::fromLatin1(tabla));
            }
        };
    };
    EXPECT_TRUE(bdColumna(bdPost(*admin, "GetTablasBD", conUbicacion(nullptr)), "TABLE_NAME")
                    .contains(QStringLiteral("EMPLEADO")));
    // The table is given in lower case and still found. The comparison is with the whole list, so
    // it also checks that the key has no second column.
    EXPECT_EQ(bdColumna(bdPost(*admin, "GetCamposLlaveTabla", conUbicacion("empleado")), "COLUMN_NAME"),
              QStringList{QStringLiteral("CB_CODIGO")});
    EXPECT_TRUE(bdColumna(bdPost(*admin, "GetCamposTabla", conUbicacion("EMPLEADO")), "NAME")
                    .contains(QStringLiteral("CB_FEC_ING")));
    // The table name is checked before use: one with more text after it gets an error and no list
    // of columns.
    EXPECT_TRUE(bdPost(*admin, "GetCamposTabla", conUbicacion("EMPLEADO; DROP TABLE X")).error());
    // A location has to be registered; a well-formed one that is not gets an error as well.
    EXPECT_TRUE(bdPost(*admin, "GetTablasBD", [](RestRequest &r) {
                    r.addText(QLatin1String("BaseDatosUbicacion"), u"LOCAL.NO_REGISTRADA");
                    r.addText(QLatin1String("Usuario"), u"");
                    r.addText(QLatin1String("Password"), u"");
                }).error());

    // Here the database is named by the Empresa array, whose first element is the location. The
    // reply has to hold one row for each row of EMPLEADO, counted directly below.
    const AppserverTestReply filas = bdPost(*admin, "GetTablaInfo", [](RestRequest &r) {
        oleVariantToJson(r.addMember(QLatin1String("Empresa")),
                         varArrayOf({OleVariant(QStringLiteral("LOCAL.DEMO")), OleVariant(QString()),
                                     OleVariant(QString()), OleVariant(1), OleVariant(QString()),
                                     OleVariant(QString()), OleVariant(1), OleVariant(0)}),
                         true);
        r.addText(QLatin1String("Tabla"), u"EMPLEADO");
    });
    const QStringList codigos = bdColumna(filas, "CB_CODIGO");
    EXPECT_EQ(codigos.size(), sqlScalar(server->storage().empresa(QStringLiteral("DEMO")),
                                        QStringLiteral("SELECT COUNT(*) FROM EMPLEADO"))
                                  .toInt());
}

// The CSV parse of a table of a registered database: the server splits and checks every line
// against the table and lists the bad ones with their numbers.
TEST_P(BasesDatosBackendTest, parsesACsvFileAgainstItsTable)
{
    auto admin = this->admin();
    // The parse needs a registered database with its structure, because the lines are checked
    // against the real columns of the table.
    const VelaParams nuevaSel = bdNueva(1, QStringLiteral("SEL_CSV"), QStringLiteral("SELCSV"));
    for (const char *op : {"CrearBDEmpleados", "CrearEstructuraBD", "GrabaDB_INFO"}) {
        ASSERT_TRUE(bdResultado(bdPaso(*admin, op, nuevaSel))) << op;
    }
    // Sends lines to be parsed for the table solicita, again in lower case. The first element of
    // Empresa is LOCAL.OTRA, which this test never registers; the fifth is the code SELCSV, and
    // the lines are checked against that database.
    const auto analiza = [&](AppserverModuleClient &client, const QString &campos, int formato,
                             const QStringList &lineas) {
        VelaParams p;
        p.addString(QStringLiteral("Tabla"), QStringLiteral("solicita"));
        p.addInteger(QStringLiteral("FormatoImpFecha"), formato);
        p.addString(QStringLiteral("Campos"), campos);
        return bdPost(client, "ImportarTablaCSVGetASCII", [&](RestRequest &r) {
            oleVariantToJson(r.addMember(QLatin1String("Empresa")),
                             varArrayOf({OleVariant(QStringLiteral("LOCAL.OTRA")), OleVariant(QString()),
                                         OleVariant(QString()), OleVariant(1),
                                         OleVariant(QStringLiteral("SELCSV")), OleVariant(1)}),
                             true);
            oleVariantToJson(r.addMember(QLatin1String("Parametros")), p.varValues(), true);
            oleVariantToJson(r.addMember(QLatin1String("ListaASCII")),
                             OleVariant::fromByteArray(appserverTestLineas(lineas)), true);
            r.addInteger(QLatin1String("ErrorCount"), 0);
        });
    };
    // The header goes through the same quoting as the lines, so a column name in double quotes is
    // accepted.
    const QString campos = QStringLiteral("SO_FOLIO,SO_APE_PAT,SO_FEC_INI,\"SO_STATUS\"");
    const AppserverTestReply reply =
        analiza(*admin, campos, 1,
                {QStringLiteral("1,Pérez,31/01/2025,2"), QStringLiteral("2,\"López, Ana\",01/02/2025,0"),
                 QStringLiteral("x,Ruiz,01/02/2025,0"), QStringLiteral("4,Soto,31/02/2025,0"),
                 QStringLiteral("5,Soto"), QStringLiteral(",Nadie,,"),
                 QStringLiteral("7,%1,,").arg(QString(31, u'a'))});
    ASSERT_FALSE(reply.error()) << reply.body.constData();
    EXPECT_EQ(reply.result().value(QStringLiteral("ErrorCount")).toInt(), 5);
    ClientDataSet ds;
    ds.setData(jsonToOleVariant(reply.result().value(QStringLiteral("Result"))).toByteArray());
    // Each row becomes line|error|surname|message, so one comparison covers the numbering, the
    // flag and the text of all seven lines.
    QStringList filas;
    for (ds.first(); !ds.eof(); ds.next()) {
        filas.append(QStringLiteral("%1|%2|%3|%4")
                         .arg(ds.field(QStringLiteral("RENGLON")).asString(),
                              ds.field(QStringLiteral("NUM_ERROR")).asString(),
                              ds.field(QStringLiteral("SO_APE_PAT")).asString(),
                              ds.field(QStringLiteral("DESC_ERROR")).asString()));
    }
    EXPECT_EQ(filas, (QStringList{
                         QString::fromUtf8("1|0|Pérez|"),
                         QStringLiteral("2|0|López, Ana|"),
                         QString::fromUtf8("3|1|Ruiz|SO_FOLIO: el valor 'x' no es válido"),
                         QString::fromUtf8("4|1|Soto|SO_FEC_INI: el valor '31/02/2025' no es válido"),
                         QString::fromUtf8("5|1||El renglón tiene 2 campos; se esperaban 4"),
                         QString::fromUtf8("6|1|Nadie|SO_FOLIO: el campo llave no puede quedar vacío"),
                         QStringLiteral("7|1||SO_APE_PAT: el valor '%1' no es válido").arg(QString(31, u'a')),
                     }));
    // The loop left the data set at its end, so it goes back to the first row to check that its
    // values arrive typed: format 1 reads 31/01/2025 as 31 January 2025.
    ds.first();
    EXPECT_EQ(ds.field(QStringLiteral("SO_FEC_INI")).asDateTime().toQDate(), QDate(2025, 1, 31));
    EXPECT_EQ(ds.field(QStringLiteral("SO_STATUS")).asInteger(), 2);
    // The parser's own columns follow those of the table, with RENGLON third from the end.
    // Counting from the end keeps the check valid whatever the number of table columns.
    EXPECT_EQ(ds.fieldAt(ds.fieldCount() - 3).fieldName(), QStringLiteral("RENGLON"));

    // Without the key column no line could be matched to a row, so the header alone is enough to
    // refuse the request, and the message names the missing key.
    const AppserverTestReply sinLlave =
        analiza(*admin, QStringLiteral("SO_APE_PAT"), 1, {QStringLiteral("x")});
    EXPECT_EQ(sinLlave.message(),
              QString::fromUtf8("Los campos llave: SO_FOLIO deben incluirse en la importación"));
    // With no lines to parse, the error can come only from the header, which names a column the
    // table does not have.
    EXPECT_TRUE(analiza(*admin, QStringLiteral("SO_FOLIO,NO_EXISTE"), 1, {}).error());
    EXPECT_TRUE(
        analiza(*usuarioEnDemo(), campos, 1, {}).message().startsWith(QStringLiteral("No tiene derecho")));
}

TEST(BasesDatosCsv, readsEachDateFormat)
{
    // The formats go in fours: 0 to 3 put the day first, 4 to 7 the month and 8 to 11 the year.
    // Within each four the order is slashes with a two-digit year, slashes with four digits, then
    // the same two without separators. All twelve texts are 31 January 2025.
    const struct
    {
        int formato;
        const char *texto;
    } casos[] = {{0, "31/01/25"}, {1, "31/01/2025"}, {2, "310125"},  {3, "31012025"},
                 {4, "01/31/25"}, {5, "01/31/2025"}, {6, "013125"},  {7, "01312025"},
                 {8, "25/01/31"}, {9, "2025/01/31"}, {10, "250131"}, {11, "20250131"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.formato);
        EXPECT_EQ(ImportaTablaCSV::leeFecha(QLatin1String(c.texto), c.formato), QDate(2025, 1, 31));
    }
    // Two-digit years are split between centuries: 25 was read as 2025 above, and 75 is read as
    // 1975.
    EXPECT_EQ(ImportaTablaCSV::leeFecha(QStringLiteral("31/01/75"), 0), QDate(1975, 1, 31));
    // Formats end at 11, so 12 gives no date even for a readable text. Format 11 takes digits
    // alone, so the same date written with hyphens is refused too.
    EXPECT_FALSE(ImportaTablaCSV::leeFecha(QStringLiteral("31/01/2025"), 12).has_value());
    EXPECT_FALSE(ImportaTablaCSV::leeFecha(QStringLiteral("2025-01-31"), 11).has_value());
}

} // namespace cardo
