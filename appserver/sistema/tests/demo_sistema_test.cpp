/*
 * Checks the seeded demo company from two sides: through the administrator's operations, whose
 * packets filas decodes, and through SQL run by consulta. Both helpers turn a row into its values
 * joined by ':', so an expected row is one string and a list comparison fixes the number and order
 * of rows too. The tests cover the groups and their rights, the rights on additional data, the
 * supervisor user with its areas, and the whole set of users and roles. They only query, so none
 * prepares data for another.
 */
#include "appserver/sistema/demo_sistema.h"

#include "appserver/core/rights_table.h"
#include "appserver/core/sql_exec.h"
#include "appserver/tests/appserver_module_support.h"
#include "foundation/client_data_set.h"
#include "foundation/field.h"

#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

namespace cardo {

// The demo's groups, its supervisor user and its role members as the administrator's session
// reads them, and as the demo company stores them.
class DemoSistemaTest : public AppserverModuleTest
{
protected:
    QSqlDatabase demo() { return server->storage().empresa(QStringLiteral("DEMO")); }

    // The rows of a packet reply (the result, or its own "Result" where the packet comes with other
    // members), each as the named fields joined by ':'.
    static QStringList filas(const AppserverTestReply &reply, std::initializer_list<const char *> campos)
    {
        // Fatal gtest assertions need a function that returns void, so a failed reply is recorded
        // here with its body and the decoding goes on.
        EXPECT_FALSE(reply.error()) << reply.body.constData();
        QJsonValue paquete = reply.envelope.value(QStringLiteral("Result"));
        // A packet is known by its "tipo" member. When the result lacks it, the packet is taken
        // from one level further down.
        if (!paquete.toObject().contains(QStringLiteral("tipo"))) {
            paquete = paquete.toObject().value(QStringLiteral("Result"));
        }
        ClientDataSet ds;
        // The packet is a byte array inside a variant, which the data set loads before it can be
        // walked.
        ds.setData(jsonToOleVariant(paquete).toByteArray());
        QStringList r;
        for (ds.first(); !ds.eof(); ds.next()) {
            QStringList valores;
            for (const char *campo : campos) {
                // An empty field still takes its place in the row: the administrators' group,
                // which has no parent, becomes "1:Administradores:" with the colon at the end,
                // while group 2 becomes "2:Usuarios:1".
                valores.append(ds.field(QLatin1String(campo)).asString());
            }
            r.append(valores.join(QLatin1Char(':')));
        }
        return r;
    }

    // The callback fills the request before it is posted and is not kept, so the tests' lambdas
    // may capture local variables by reference.
    static AppserverTestReply llama(AppserverModuleClient &c, const char *operacion,
                                    const std::function<void(RestRequest &)> &llena)
    {
        RestRequest request;
        llena(request);
        return c.post(ServerModule::Sistema, operacion, request);
    }

    // The SQL counterpart of filas: columns come out in the order of the SELECT, and the values
    // are bound to its '?' marks. A NULL turns into an empty string, and repeated rows are kept.
    QStringList consulta(const QSqlDatabase &base, const QString &sql,
                         std::initializer_list<QVariant> valores = {})
    {
        QSqlQuery q = sqlExec(base, sql, valores);
        QStringList r;
        while (q.next()) {
            QStringList valoresFila;
            // The column count is taken from the record, so the same helper serves a SELECT of any
            // width.
            for (int i = 0; i < q.record().count(); ++i) {
                valoresFila.append(q.value(i).toString());
            }
            r.append(valoresFila.join(QLatin1Char(':')));
        }
        return r;
    }
};

// The rights are checked first in the server's own table, bit by bit, and then as rows of
// GetAccesos, so the stored value and what the editor receives have to agree.
TEST_F(DemoSistemaTest, threeGroupsBelowTheAdministratorsHoldRightsOfTheirOwnInTheDemoCompany)
{
    auto admin = this->admin();
    EXPECT_EQ(
        filas(llama(*admin, "GetGrupos", [](RestRequest &r) { r.addInteger(QLatin1String("Grupo"), 1); }),
              {"GR_CODIGO", "GR_DESCRIP", "GR_PADRE"}),
        (QStringList{QStringLiteral("1:Administradores:"), QStringLiteral("2:Usuarios:1"),
                     QStringLiteral("3:Recursos Humanos:1"), QString::fromUtf8("4:Nómina:1"),
                     QStringLiteral("5:Supervisores:1")}));
    // Only the supervisors' group applies to supervisors.
    EXPECT_EQ(filas(llama(*admin, "getgrupossupervisores",
                          [](RestRequest &r) {
                              r.addInteger(QLatin1String("Grupo"), 1);
                              r.addText(QLatin1String("CodigoEmpresa"), QStringLiteral("DEMO"));
                          }),
                    {"GR_CODIGO", "GR_DESCRIP"}),
              QStringList{QStringLiteral("5:Supervisores")});

    // Rights are bit masks. The comparisons below are made on the whole mask, so one bit too many
    // fails just like one too few.
    const int todos = DerechoConsulta | DerechoAlta | DerechoBaja | DerechoModifica | DerechoImprime;
    const int consultaImpresion = DerechoConsulta | DerechoImprime;
    // The same right appears under several groups to show where each one's work ends: 11 is
    // complete for human resources but only consult and print for payroll and supervisors, and 72
    // is complete for payroll but 0 for human resources. The rows with 0 are what would catch a
    // group being given too much.
    const struct
    {
        int grupo;
        int numero;
        int bits;
    } casos[] = {
        // Human resources: the employee record, its registry and processes, each with every bit it has.
        {DemoSistema::kGrupoRecursosHumanos, 1, DerechoConsulta}, // a heading
        {DemoSistema::kGrupoRecursosHumanos, 3, DerechoConsulta | DerechoModifica | DerechoImprime},
        {DemoSistema::kGrupoRecursosHumanos, 11, todos},
        {DemoSistema::kGrupoRecursosHumanos, 29,
         DerechoConsulta | DerechoAlta | DerechoBaja | DerechoModifica},
        {DemoSistema::kGrupoRecursosHumanos, 52, DerechoConsulta}, // a process
        {DemoSistema::kGrupoRecursosHumanos, 53, 0},
        {DemoSistema::kGrupoRecursosHumanos, 72, 0},
        // Payroll: consults the employee record, works the payroll.
        {DemoSistema::kGrupoNomina, 11, consultaImpresion},
        {DemoSistema::kGrupoNomina, 29, 0},
        {DemoSistema::kGrupoNomina, 43, 0},
        {DemoSistema::kGrupoNomina, 72, todos},
        {DemoSistema::kGrupoNomina, 74, DerechoConsulta | DerechoModifica | DerechoImprime},
        {DemoSistema::kGrupoNomina, 112, 0},
        // Supervisors: consult the employee record, work attendance.
        {DemoSistema::kGrupoSupervisores, 11, consultaImpresion},
        {DemoSistema::kGrupoSupervisores, 30, 0},
        {DemoSistema::kGrupoSupervisores, 55, todos},
        {DemoSistema::kGrupoSupervisores, 56, DerechoConsulta | DerechoModifica | DerechoImprime},
        {DemoSistema::kGrupoSupervisores, 69, 0},
    };
    for (const auto &c : casos) {
        // The message names group and right, since the line of a failed expectation is the same
        // for all the cases.
        EXPECT_EQ(server->rights().derecho(c.grupo, QStringLiteral("DEMO"), c.numero), c.bits)
            << "group " << c.grupo << ", right " << c.numero;
    }
    for (const int grupo :
         {DemoSistema::kGrupoRecursosHumanos, DemoSistema::kGrupoNomina, DemoSistema::kGrupoSupervisores}) {
        // Entry to the company is asked for separately from the numbered rights.
        EXPECT_TRUE(server->rights().accesoEmpresa(grupo, QStringLiteral("DEMO"))) << grupo;
        // The rights editor reads them as the group's rows in the company.
        const QStringList accesos =
            filas(llama(*admin, "GetAccesos",
                        [grupo](RestRequest &r) {
                            r.addInteger(QLatin1String("iGrupo"), grupo);
                            r.addText(QLatin1String("sCompany"), QStringLiteral("DEMO"));
                        }),
                  {"GR_CODIGO", "AX_NUMERO", "AX_DERECHO"});
        // Right 11 stands for the group's rows, with the same mask that the table above expects.
        // The rest of the list is not compared, only printed if this row is missing.
        EXPECT_TRUE(accesos.contains(
            QStringLiteral("%1:11:%2")
                .arg(grupo)
                .arg(grupo == DemoSistema::kGrupoRecursosHumanos ? todos : consultaImpresion)))
            << grupo << ": " << accesos.join(QLatin1Char(' ')).toStdString();
    }
}

TEST_F(DemoSistemaTest, eachGroupHasItsRightsOnTheAdditionalDataGroup)
{
    // One additional-data group with its fields on the employee record.
    ASSERT_EQ(consulta(demo(), QStringLiteral("SELECT GX_CODIGO FROM GRUPO_AD")),
              QStringList{QStringLiteral("PLANTA")});
    // The number of fields is left open; an additional-data group with none would fail.
    EXPECT_GE(
        sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM CAMPO_AD WHERE GX_CODIGO = 'PLANTA'")).toInt(),
        1);

    auto admin = this->admin();
    // The masks shrink from one group to the next: human resources may also modify, payroll may
    // consult and print, supervisors may only consult.
    const struct
    {
        int grupo;
        int bits;
    } casos[] = {
        {DemoSistema::kGrupoRecursosHumanos, DerechoConsulta | DerechoModifica | DerechoImprime},
        {DemoSistema::kGrupoNomina, DerechoConsulta | DerechoImprime},
        {DemoSistema::kGrupoSupervisores, DerechoConsulta},
    };
    // Collects the keys of all the groups, because uniqueness can only be judged once the loop is
    // over.
    QStringList llaves;
    for (const auto &c : casos) {
        const QStringList derechos =
            filas(llama(*admin, "GetDerechosAdicionales",
                        [&c](RestRequest &r) {
                            oleVariantToJson(r.addMember(QLatin1String("Empresa")), demoAdmin(), true);
                            r.addInteger(QLatin1String("Grupo"), c.grupo);
                        }),
                  {"GR_CODIGO", "GX_CODIGO", "GX_DERECHO"});
        // Comparing with a list of one also rules out a second row for the group. The first arg
        // fills %1 with the group and the second fills %2 with the mask.
        EXPECT_EQ(derechos, QStringList{QStringLiteral("%1:PLANTA:%2").arg(c.grupo).arg(c.bits)});
        // LLAVE is read from the table, since the rows taken from the reply do not include it.
        llaves.append(
            consulta(demo(), QStringLiteral("SELECT LLAVE FROM ACCESO_AD WHERE GR_CODIGO = ?"), {c.grupo}));
    }
    // Each row has a key of its own, by which the editor numbers its nodes.
    EXPECT_EQ(QSet<QString>(llaves.begin(), llaves.end()).size(), qsizetype(std::size(casos)))
        << llaves.join(QLatin1Char(' ')).toStdString();
    // Being different is not enough: keys 0, 1 and 2 would pass the check above and fail here.
    EXPECT_FALSE(llaves.contains(QStringLiteral("0")));
}

// Follows the supervisor step by step: the user's row, the employee it points to, the setting that
// picks the level, the areas in SUPER, and last the operations that show all this to the
// administrator.
TEST_F(DemoSistemaTest, theSupervisorUserIsTheLineSupervisorWithTwoAreasAndTheHumanResourcesRole)
{
    // The expected row reads as group 5, active, linked to employee 102 of DEMO. The next query
    // looks that employee up by kEmpleadoSupervisor, so the constant and the literal 102 have to
    // change together.
    EXPECT_EQ(
        consulta(server->storage().sistema(),
                 QStringLiteral("SELECT US_CORTO, GR_CODIGO, US_ACTIVO, CM_CODIGO, CB_CODIGO FROM USUARIO "
                                "WHERE US_CODIGO = ?"),
                 {DemoSistema::kUsuarioSupervisor}),
        QStringList{QStringLiteral("SUPERVISOR:5:S:DEMO:102")});
    // The employee it belongs to is an active line supervisor of one of its areas.
    EXPECT_EQ(
        consulta(demo(),
                 QStringLiteral("SELECT CB_ACTIVO, CB_PUESTO, CB_NIVEL1 FROM EMPLEADO WHERE CB_CODIGO = ?"),
                 {DemoSistema::kEmpleadoSupervisor}),
        QStringList{QStringLiteral("S:SUP:PROD")});
    // Its areas are codes of the level that the company's supervisors' setting names.
    EXPECT_EQ(
        sqlScalar(demo(), QStringLiteral("SELECT GL_FORMULA FROM GLOBALES WHERE GL_CODIGO = 120")).toString(),
        QStringLiteral("1"));
    // The setting's value 1 is why the join goes to NIVEL1. An inner join drops an area whose code
    // is not in that table, so getting both rows shows that both codes exist. No user is filtered,
    // so these two are all the joined rows there are.
    EXPECT_EQ(consulta(demo(), QStringLiteral("SELECT S.CB_NIVEL, N.TB_ELEMENT FROM SUPER S JOIN NIVEL1 N ON "
                                              "N.TB_CODIGO = S.CB_NIVEL ORDER BY S.US_CODIGO, S.CB_NIVEL")),
              (QStringList{QString::fromUtf8("PROD:Producción"), QStringLiteral("VTAS:Ventas")}));

    auto admin = this->admin();
    // The same two areas must come back through the operation, each with the code of the
    // supervisor user, 3.
    EXPECT_EQ(filas(llama(*admin, "GetUsuarioSupervisores",
                          [](RestRequest &r) {
                              oleVariantToJson(r.addMember(QLatin1String("Empresa")), demoAdmin(), true);
                              r.addInteger(QLatin1String("iUsuario"), DemoSistema::kUsuarioSupervisor);
                          }),
                    {"US_CODIGO", "CB_NIVEL"}),
              (QStringList{QStringLiteral("3:PROD"), QStringLiteral("3:VTAS")}));
    const AppserverTestReply relacionados =
        llama(*admin, "SupervisoresRelacionadosGrupo", [](RestRequest &r) {
            r.addInteger(QLatin1String("iGrupo"), DemoSistema::kGrupoSupervisores);
            r.addText(QLatin1String("sCompany"), QStringLiteral("DEMO"));
            r.addBoolean(QLatin1String("bValidarUsSupervisores"), true);
        });
    // Stops the test with the reply's body if the call failed, before the boolean inside the
    // result is read.
    ASSERT_FALSE(relacionados.error()) << relacionados.body.constData();
    EXPECT_TRUE(relacionados.result().value(QStringLiteral("Result")).toBool());

    // The human-resources role has the limited user and the supervisor as members.
    EXPECT_EQ(filas(llama(*admin, "GetUsuariosRol",
                          [](RestRequest &r) { r.addText(QLatin1String("Rol"), QStringLiteral("RH")); }),
                    {"US_CODIGO", "US_NOMBRE"}),
              (QStringList{QString::fromUtf8("2:Usuario de Demostración"),
                           QString::fromUtf8("3:Supervisor de Línea")}));
}

// The demo's twenty users: the staff users fill the four groups below the administrators'; three
// roles have members (the payroll staff in "NOM"); no staff user can sign in before an administrator gives a
// password, which each must change at once.
TEST_F(DemoSistemaTest, twentyUsersFillFourGroupsAndTheRolesHaveMembers)
{
    const QSqlDatabase sistema = server->storage().sistema();
    // The counts add up to the twenty users: 1 + 6 + 4 + 4 + 5, with a single one in the
    // administrators' group.
    EXPECT_EQ(consulta(sistema, QStringLiteral("SELECT GR_CODIGO, COUNT(*) FROM USUARIO GROUP BY GR_CODIGO "
                                               "ORDER BY GR_CODIGO")),
              (QStringList{QStringLiteral("1:1"), QStringLiteral("2:6"), QStringLiteral("3:4"),
                           QStringLiteral("4:4"), QStringLiteral("5:5")}));
    // GROUP_CONCAT joins the codes as the rows reach it, so the inner SELECT sorts them first;
    // without that, the text "8,9,10" could come out in another order.
    EXPECT_EQ(
        consulta(sistema, QStringLiteral("SELECT RO_CODIGO, GROUP_CONCAT(US_CODIGO, ',') FROM (SELECT "
                                         "RO_CODIGO, US_CODIGO FROM USER_ROL ORDER BY RO_CODIGO, US_CODIGO) "
                                         "GROUP BY RO_CODIGO ORDER BY RO_CODIGO")),
        (QStringList{QStringLiteral("DIR:1"), QStringLiteral("NOM:8,9,10"), QStringLiteral("RH:2,3")}));
    // Counts the users that break the rule, so 0 is the good answer. Codes 4 to 20 are the
    // seventeen staff users; 1 to 3 are the administrator, the limited user and the supervisor,
    // which are left out.
    EXPECT_EQ(
        consulta(sistema, QStringLiteral("SELECT COUNT(*) FROM USUARIO WHERE US_CODIGO BETWEEN 4 AND 20 "
                                         "AND US_CAMBIA <> 'S'")),
        QStringList{QStringLiteral("0")});
    // Ties the constant to the data. Another demo user would move this maximum, and with it the
    // range 4 to 20 and the group counts above.
    EXPECT_EQ(consulta(sistema, QStringLiteral("SELECT MAX(US_CODIGO) FROM USUARIO")),
              QStringList{QString::number(DemoSistema::kUltimoUsuarioDemo)});
}

} // namespace cardo
