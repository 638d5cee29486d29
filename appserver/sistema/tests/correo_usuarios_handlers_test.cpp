/*
 * Posts the check, write and read operations on an employee's business e-mail, then compares the
 * replies and the stored rows with what is expected. Each test starts from the data that SetUp
 * seeds and calls through llama, which turns a refusal or either of two reply shapes into one
 * Respuesta. The first test follows the administrator's path, and its order matters: the closing
 * read and the closing clash need the write before them. The second works as a user of group 2 and
 * changes rights and rows on the way, so its later expectations rest on those changes.
 */
#include "appserver/core/rights_table.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/user_directory.h"
#include "appserver/sistema/sistema_module.h"
#include "appserver/tests/appserver_module_support.h"
#include "appserver/tests/usuarios_prueba.h"
#include "foundation/vela_params.h"

namespace cardo {

// The users' business e-mail through HTTP: user 3 (group 2) is linked to employee 7 of NORTE, a
// second company that the demo's USUARIO (group 2) may not enter.
class CorreoUsuariosTest : public AppserverModuleTest
{
protected:
    void SetUp() override
    {
        // The lines below work through server, so the base fixture has to be set up before them.
        AppserverModuleTest::SetUp();
        siembraUsuariosDePrueba(server->storage());
        appserverTestCreaEmpresa(server->storage(), QStringLiteral("NORTE"), QStringLiteral("Norte"));
        // The employee starts with an address that differs from the user's, so a write that goes
        // through is visible, and so is one that should not have.
        sqlExec(server->storage().empresa(QStringLiteral("NORTE")),
                QStringLiteral("INSERT INTO EMPLEADO (CB_CODIGO, CB_APE_PAT, CB_NOMBRES, CB_E_INSTI) VALUES "
                               "(7, 'Ruiz', 'Ana', 'ana.previo@norte.mx')"));
        UserDirectory(server->storage())
            .agregaUsuario({3, QStringLiteral("ARUIZ"), QStringLiteral("Ana Ruiz"), 2},
                           QStringLiteral("Clave-2026x"));
        sqlExec(server->storage().sistema(),
                QStringLiteral("UPDATE USUARIO SET CM_CODIGO = 'NORTE', CB_CODIGO = 7, US_EMAIL = "
                               "'Ana.Ruiz@norte.mx' WHERE US_CODIGO = 3"));
        // The taken address comes from the demo data itself, and the ORDER BY makes it that of the
        // lowest employee code that has one.
        QSqlQuery q =
            sqlExec(server->storage().empresa(QStringLiteral("DEMO")),
                    QStringLiteral("SELECT CB_CODIGO, CB_E_INSTI FROM EMPLEADO WHERE CB_E_INSTI <> '' "
                                   "ORDER BY CB_CODIGO"));
        // A fatal failure in SetUp keeps the test body from running. With no row here, demoCorreo
        // would stay empty and the clash cases would have no address to clash with.
        ASSERT_TRUE(q.next());
        demoEmpleado = q.value(0).toInt();
        demoCorreo = q.value(1).toString();
    }

    struct Respuesta
    {
        // Starts as true so that a reply which was never decoded does not pass for a success. A
        // refused call therefore has both error and fallo set, and only fallo tells it from an
        // answer that reports an error.
        bool error = true;
        QString mensaje;
        QString email;
        bool fallo = false; // the call itself was refused
        QString falla;
    };

    // One parameter list serves the three operations, so a caller fills what does not apply with 0
    // or an empty string. The sesion value has to go with the client: the calls made as usuario
    // pass 2, the administrator's keep the default 1.
    static Respuesta llama(AppserverModuleClient &c, const char *operacion, const QString &empresa,
                           int usuario, int empleado, const QString &correo, int sesion = 1)
    {
        VelaParams p;
        p.addInteger(QStringLiteral("US_CODIGO"), usuario);
        p.addString(QStringLiteral("CB_E_INSTI"), correo);
        p.addInteger(QStringLiteral("CB_CODIGO"), empleado);
        p.addInteger(QStringLiteral("USUARIO"), 1);
        // An empty company code travels as an empty variant instead of a company block, which is
        // how the case without an employee is sent.
        p.addVariant(QStringLiteral("EMPRESA_EMPLEADO"),
                     empresa.isEmpty() ? OleVariant() : appserverTestEmpresa(empresa, sesion, sesion));
        p.addString(QStringLiteral("CM_CODIGO"), empresa);
        RestRequest request;
        // The session's own company is DEMO in each call. The employee's company goes apart, in
        // EMPRESA_EMPLEADO and CM_CODIGO, and that is how a call made from DEMO reaches an
        // employee of NORTE.
        oleVariantToJson(request.addMember(QLatin1String("Empresa")),
                         appserverTestEmpresa(QStringLiteral("DEMO"), sesion, sesion), true);
        oleVariantToJson(request.addMember(QLatin1String("Parametros")), p.varValues(), true);
        const AppserverTestReply reply = c.post(ServerModule::Sistema, operacion, request);
        Respuesta r;
        // A refusal brings a message and no parameters to decode, so the answer's own fields keep
        // their initial values.
        if (reply.error()) {
            r.fallo = true;
            r.falla = reply.message();
            return r;
        }
        VelaParams v;
        // The check and the write answer in the parameter-list form, the read as a variant.
        const QJsonValue result = reply.envelope.value(QStringLiteral("Result"));
        v.setVarValues(qstrcmp(operacion, "GetEmailEmpleadoColabora") == 0 ? jsonToOleVariant(result)
                                                                           : jsonToVelaParams(result));
        // A name that the reply lacks gives an empty variant, so v.at is not called with -1.
        const auto valor = [&v](const char *nombre) {
            const int i = v.indexOf(QLatin1String(nombre));
            return i < 0 ? OleVariant() : v.at(i).value;
        };
        // The key is looked up letter by letter, with its three R's.
        r.error = valor("ERRROR").toBool();
        r.mensaje = valor("MENSAJE").toString();
        r.email = valor("EMAIL").isEmpty() ? QString() : valor("EMAIL").toString();
        return r;
    }

    // The employee's e-mail in NORTE and the address recorded for it.
    QString norte()
    {
        return sqlScalar(server->storage().empresa(QStringLiteral("NORTE")),
                         QStringLiteral("SELECT CB_E_INSTI FROM EMPLEADO WHERE CB_CODIGO = 7"))
                   .toString() +
               QLatin1Char('|') +
               sqlScalar(server->storage().sistema(),
                         QStringLiteral("SELECT CE_TEXTO FROM CORREO_EMPRESA WHERE CM_CODIGO = 'NORTE' AND "
                                        "CB_CODIGO = 7"))
                   .toString();
    }

    // SetUp fills this and demoCorreo from the same row, so they belong together: the employee of
    // DEMO who holds the address, and the address.
    int demoEmpleado = 0;
    QString demoCorreo;
};

TEST_F(CorreoUsuariosTest, checksWritesAndReadsTheEmployeesAddressOfAnotherCompany)
{
    auto admin = this->admin();
    const QString norteCodigo = QStringLiteral("NORTE");
    // demoCorreo is tried with three different holders: it clashes for employee 7 of NORTE and for
    // nobody in particular, but not for demoEmpleado in DEMO. The last row fails on its form,
    // before any question of who holds it.
    const struct
    {
        QString empresa;
        int empleado;
        QString correo;
        bool error;
    } revisiones[] = {
        {norteCodigo, 7, QStringLiteral("Ana.Ruiz@norte.mx"), false},
        {norteCodigo, 7, demoCorreo, true},
        // Without an employee any holder refuses the address; its own holder is no clash.
        {QString(), 0, demoCorreo, true},
        {QStringLiteral("DEMO"), demoEmpleado, demoCorreo, false},
        {norteCodigo, 7, QStringLiteral("no es correo"), true},
    };
    for (const auto &c : revisiones) {
        SCOPED_TRACE(c.correo.toStdString());
        const Respuesta r =
            llama(*admin, "ValidarEmailEmpresarialBidireccional", c.empresa, 3, c.empleado, c.correo);
        // Because error starts as true, a refused call would otherwise satisfy the rows that
        // expect an error.
        ASSERT_FALSE(r.fallo) << r.falla.toStdString();
        EXPECT_EQ(r.error, c.error) << r.mensaje.toStdString();
        // A message comes exactly when there is an error.
        EXPECT_EQ(r.mensaje.isEmpty(), !c.error);
    }
    EXPECT_TRUE(llama(*admin, "ValidarEmailEmpresarialBidireccional", norteCodigo, 3, 7, demoCorreo)
                    .mensaje.contains(QStringLiteral("de la empresa DEMO")));

    // Only the address the user holds goes, into the employee the user is linked to.
    EXPECT_TRUE(llama(*admin, "GuardarEmailEmpresarialBidireccional", norteCodigo, 3, 7,
                      QStringLiteral("otra@norte.mx"))
                    .error);
    // The rejected write left the employee's address alone and recorded nothing.
    EXPECT_EQ(norte(), QStringLiteral("ana.previo@norte.mx|"));
    const Respuesta guardado = llama(*admin, "GuardarEmailEmpresarialBidireccional", norteCodigo, 3, 7,
                                     QStringLiteral("ana.ruiz@norte.mx"));
    EXPECT_FALSE(guardado.fallo || guardado.error)
        << guardado.mensaje.toStdString() << guardado.falla.toStdString();
    EXPECT_EQ(norte(), QStringLiteral("ana.ruiz@norte.mx|ana.ruiz@norte.mx"));
    // The read gets user 0 and no address, so company and employee are enough to find it.
    const Respuesta leido = llama(*admin, "GetEmailEmpleadoColabora", norteCodigo, 0, 7, QString());
    EXPECT_FALSE(leido.error);
    EXPECT_EQ(leido.email, QStringLiteral("ana.ruiz@norte.mx"));
    // SetUp adds employee 7 to NORTE and no 8, and an unknown code has to give an error, not an
    // empty address.
    EXPECT_TRUE(llama(*admin, "GetEmailEmpleadoColabora", norteCodigo, 0, 8, QString()).error);
    // Recorded, the address is the employee's: another employee may not take it.
    EXPECT_TRUE(llama(*admin, "ValidarEmailEmpresarialBidireccional", QStringLiteral("DEMO"), 1, demoEmpleado,
                      QStringLiteral("ana.ruiz@norte.mx"))
                    .error);
}

TEST_F(CorreoUsuariosTest, forgedWritesChangeNothing)
{
    // Group 2 gets both bits first, so the refusals that follow come from the company or the user
    // aimed at and not from a missing right.
    server->rights().asignaDerecho(2, QStringLiteral("DEMO"), SistemaModule::kDerechoUsuarios,
                                   DerechoConsulta | DerechoModifica);
    auto usuario = this->usuario();
    // A company the group may not enter: refused before anything is read or written.
    for (const char *operacion : {"ValidarEmailEmpresarialBidireccional",
                                  "GuardarEmailEmpresarialBidireccional", "GetEmailEmpleadoColabora"}) {
        SCOPED_TRACE(operacion);
        const Respuesta r =
            llama(*usuario, operacion, QStringLiteral("NORTE"), 3, 7, QStringLiteral("ana.ruiz@norte.mx"), 2);
        // The call itself must be refused, so fallo is what counts here. The exact text tells this
        // refusal from the one for a missing right, which begins with "No tiene derecho".
        EXPECT_TRUE(r.fallo);
        EXPECT_EQ(r.falla, QStringLiteral("No tiene acceso a la empresa NORTE"));
    }
    // The loop included a write with the right user, employee and address, which the administrator
    // may do; the rows are unchanged because the company was closed to this session.
    EXPECT_EQ(norte(), QStringLiteral("ana.previo@norte.mx|"));

    // In a company it may enter: a user of a group it cannot see, or a user of another employee.
    UserDirectory(server->storage())
        .agregaUsuario({4, QStringLiteral("JEFE"), QStringLiteral("Jefe"), 1}, QStringLiteral("Clave-2026x"));
    // User 4 is properly linked to demoEmpleado and holds the address sent below, which leaves its
    // group, 1, as the only obstacle.
    sqlExec(server->storage().sistema(),
            QStringLiteral("UPDATE USUARIO SET CM_CODIGO = 'DEMO', CB_CODIGO = ?, US_EMAIL = 'jefe@demo.mx' "
                           "WHERE US_CODIGO = 4"),
            {demoEmpleado});
    const Respuesta ajeno = llama(*usuario, "GuardarEmailEmpresarialBidireccional", QStringLiteral("DEMO"), 4,
                                  demoEmpleado, QStringLiteral("jefe@demo.mx"), 2);
    EXPECT_TRUE(ajeno.fallo);
    EXPECT_TRUE(ajeno.falla.startsWith(QStringLiteral("No tiene derecho"))) << ajeno.falla.toStdString();
    // Moving the user to group 2 removes that obstacle, so the next write, sent for demoEmpleado +
    // 1, fails because the user is linked to a different employee.
    sqlExec(server->storage().sistema(),
            QStringLiteral("UPDATE USUARIO SET GR_CODIGO = 2 WHERE US_CODIGO = 4"));
    EXPECT_TRUE(llama(*usuario, "GuardarEmailEmpresarialBidireccional", QStringLiteral("DEMO"), 4,
                      demoEmpleado + 1, QStringLiteral("jefe@demo.mx"), 2)
                    .error);
    // After both attempts the employee still has the address that SetUp read.
    EXPECT_EQ(sqlScalar(server->storage().empresa(QStringLiteral("DEMO")),
                        QStringLiteral("SELECT CB_E_INSTI FROM EMPLEADO WHERE CB_CODIGO = ?"), {demoEmpleado})
                  .toString(),
              demoCorreo);

    // Without the modify bit the write is refused; the check still answers.
    server->rights().asignaDerecho(2, QStringLiteral("DEMO"), SistemaModule::kDerechoUsuarios,
                                   DerechoConsulta);
    // User, employee and address all agree in this call, so the missing DerechoModifica is what
    // stops it.
    EXPECT_TRUE(llama(*usuario, "GuardarEmailEmpresarialBidireccional", QStringLiteral("DEMO"), 4,
                      demoEmpleado, QStringLiteral("jefe@demo.mx"), 2)
                    .fallo);
    EXPECT_FALSE(llama(*usuario, "ValidarEmailEmpresarialBidireccional", QStringLiteral("DEMO"), 4,
                       demoEmpleado, QStringLiteral("jefe@demo.mx"), 2)
                     .fallo);
}

} // namespace cardo
