#include "appserver/consultas/consultas_fijas.h"
#include "appserver/core/process_recorder.h"
#include "appserver/core/rights_table.h"
#include "appserver/tests/appserver_module_support.h"

namespace cardo {

class PlantillasConsultaTest : public AppserverModuleTest
{
protected:
    QSqlDatabase demo() { return server->storage().empresa(QStringLiteral("DEMO")); }

    // The single value of the template's answer; nothing when the text is no template.
    std::optional<QVariant> respuesta(const QString &sql, const char *campo)
    {
        // No session takes part here, just the company's connection and the text.
        const std::optional<QByteArray> packet = ConsultasFijas::responde(demo(), sql);
        if (!packet) {
            return std::nullopt;
        }
        const AppserverTestPacket p = appserverTestReadPacket(*packet);
        EXPECT_EQ(p.rows.size(), 1);
        // The row count is an EXPECT, which lets the function go on, so an empty packet must be
        // caught before row 0 is read. It gives an invalid QVariant, still distinct from the
        // nullopt of a text that is no template.
        return p.rows.isEmpty() ? QVariant() : p.value(0, QString::fromLatin1(campo));
    }

    AppserverTestReply todos(AppserverModuleClient &client, const OleVariant &empresa, const QString &sql)
    {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), empresa, true);
        request.addText(QLatin1String("sSQL"), sql);
        return client.post(ServerModule::Consultas, "GetQueryGralTodos", request);
    }
};

TEST_F(PlantillasConsultaTest, theRunningProcessComesFromTheProcessLog)
{
    ProcessRecorder recorder(server->storage(), QStringLiteral("DEMO"));
    const QString sql = QStringLiteral("select dbo.FN_RevisaProceso_Wizard(17,2,2030,1,4) as PROCESO");
    // Each call runs the template again and so sees the process log as it stands at that moment. A
    // text that is no template would give -1, which cannot be mistaken for the 0 of no running
    // process.
    const auto proceso = [&] { return respuesta(sql, "PROCESO").value_or(QVariant(-1)).toInt(); };
    EXPECT_EQ(proceso(), 0);
    // Process 40 stays open through the whole loop, so each payroll process has an older rival as
    // well as a later one.
    const qint64 otro = recorder.inicia(40, 1);
    EXPECT_EQ(proceso(), 40);
    for (const int nomina : {17, 18, 22, 74}) {
        SCOPED_TRACE(nomina);
        // In the first pass 40, 17 and 41 run together and the answer must be 17. Both processes
        // of a pass are ended before the next one, or 17 would still be running when 18 is
        // expected.
        const qint64 folio = recorder.inicia(nomina, 2);
        // A payroll process goes before any other that runs, even one that started later.
        const qint64 despues = recorder.inicia(41, 1);
        EXPECT_EQ(proceso(), nomina);
        recorder.termina(folio, ProcessStatus::epsOK);
        recorder.termina(despues, ProcessStatus::epsOK);
    }
    // An end in error is an end too: with 40 closed as epsError nothing runs and the answer goes
    // back to 0.
    recorder.termina(otro, ProcessStatus::epsError);
    EXPECT_EQ(proceso(), 0);
}

TEST_F(PlantillasConsultaTest, onlyTheTemplatesWithIntegersAreAnswered)
{
    // The cases turn on this one row: (2030,1,4) finds its 'S', while (2030,1,5) finds no row and
    // answers N.
    sqlExec(demo(), QStringLiteral("INSERT INTO PERIODO_RECIBOS (PE_YEAR, PE_TIPO, PE_NUMERO, PR_PRE_MOD) "
                                   "VALUES (2030, 1, 4, 'S')"));
    // Letter case, blanks inside the parentheses and a closing semicolon may vary, and negative
    // numbers pass. A second statement, a quoted or decimal argument, a wrong number of arguments,
    // or a number such as 4000000000, above the 32-bit limit of 2147483647, makes the text no
    // template.
    const struct
    {
        const char *sql;
        const char *respuesta; // nullptr: not a template
    } cases[] = {
        {"select dbo.FN_EXISTE_MODIFICACION_PRENOMINA(2030,1,4) as MODIFICACION_PRENOMINA", "S"},
        {"SELECT dbo.fn_existe_modificacion_prenomina( 2030 , 1 , 4 ) AS MODIFICACION_PRENOMINA;", "S"},
        {"select dbo.FN_EXISTE_MODIFICACION_PRENOMINA(2030,1,5) as MODIFICACION_PRENOMINA", "N"},
        {"select dbo.FN_EXISTE_MODIFICACION_PRENOMINA(-1,0,99999) as MODIFICACION_PRENOMINA", "N"},
        {"select dbo.FN_EXISTE_MODIFICACION_PRENOMINA(2030,1,4) as MODIFICACION_PRENOMINA; delete from "
         "NOMINA",
         nullptr},
        {"select dbo.FN_EXISTE_MODIFICACION_PRENOMINA(2030,1,4000000000) as MODIFICACION_PRENOMINA", nullptr},
        {"select dbo.FN_EXISTE_MODIFICACION_PRENOMINA('2030',1,4) as MODIFICACION_PRENOMINA", nullptr},
        {"select dbo.FN_EXISTE_MODIFICACION_PRENOMINA(2030.5,1,4) as MODIFICACION_PRENOMINA", nullptr},
        {"select dbo.FN_EXISTE_MODIFICACION_PRENOMINA(2030,1) as MODIFICACION_PRENOMINA", nullptr},
        {"select dbo.FN_RevisaProceso_Wizard(17,1,2030,1) as PROCESO", nullptr},
        {"select 1", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sql);
        const std::optional<QVariant> valor = respuesta(QString::fromLatin1(c.sql), "MODIFICACION_PRENOMINA");
        // Past this ASSERT a value implies a non-null expected text, which the comparison below
        // relies on.
        ASSERT_EQ(valor.has_value(), c.respuesta != nullptr);
        if (valor) {
            EXPECT_EQ(valor->toString(), QString::fromLatin1(c.respuesta));
        }
    }
}

TEST_F(PlantillasConsultaTest, importedSchedulesNameTheirLegalEntityOrItsCode)
{
    // The code and its name are read from the database, so the test does not depend on which legal
    // entities DEMO has, as long as there is one.
    const QString codigo = sqlScalar(demo(), QStringLiteral("SELECT MIN(RS_CODIGO) FROM RSOCIAL")).toString();
    const QString nombre =
        sqlScalar(demo(), QStringLiteral("SELECT RS_NOMBRE FROM RSOCIAL WHERE RS_CODIGO = ?"), {codigo})
            .toString();
    ASSERT_FALSE(codigo.isEmpty());
    // Rows already in the table could also fall in year 2030, month 3 and upset the count of two.
    sqlExec(demo(), QStringLiteral("DELETE FROM PCED_ENC"));
    // ZZZ is meant to have no row in RSOCIAL, so the LEFT JOIN gives a null name and COALESCE
    // falls back to the code. The row of month 4 is there to be filtered out.
    for (const auto &[year, mes, rs] :
         {std::tuple{2030, 3, codigo}, std::tuple{2030, 3, QStringLiteral("ZZZ")},
          std::tuple{2030, 4, codigo}}) {
        sqlExec(demo(), QStringLiteral("INSERT INTO PCED_ENC (PE_YEAR, PE_MES, RS_CODIGO) VALUES (?, ?, ?)"),
                {year, mes, rs});
    }
    auto usuario = this->usuario();
    const AppserverTestReply reply = todos(
        *usuario, demoUsuario(),
        QStringLiteral("select PCED_ENC.RS_CODIGO AS CODIGO, COALESCE(NULL, RSOCIAL.RS_NOMBRE, "
                       "PCED_ENC.RS_CODIGO) AS NOMBRE, PCED_ENC.PE_YEAR, PCED_ENC.PE_MES FROM PCED_ENC "
                       "LEFT JOIN RSOCIAL ON PCED_ENC.RS_CODIGO = RSOCIAL.RS_CODIGO WHERE PE_YEAR = 2030 "
                       "AND PE_MES = 3"));
    ASSERT_FALSE(reply.error()) << reply.body.constData();
    const AppserverTestPacket p = appserverTestReadPacket(jsonToOleVariant(reply.result()).toByteArray());
    EXPECT_EQ(p.names, QStringList({"CODIGO", "NOMBRE", "PE_YEAR", "PE_MES"}));
    ASSERT_EQ(p.rows.size(), 2);
    EXPECT_EQ(p.rows.at(0), QList<QVariant>({codigo, nombre, 2030, 3}));
    EXPECT_EQ(p.rows.at(1), QList<QVariant>({QStringLiteral("ZZZ"), QStringLiteral("ZZZ"), 2030, 3}));
}

TEST_F(PlantillasConsultaTest, anUnknownFunctionOrAWritingTextIsRefusedAndChangesNothing)
{
    // Even a group that may run its own queries.
    RightsTable(server->storage())
        .asignaDerecho(2, QStringLiteral("DEMO"), ConsultasFijas::kDerechoConsultaSQL, DerechoConsulta);
    auto usuario = this->usuario();
    const int condiciones = sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM QUERYS")).toInt();
    // With QUERYS empty, a DELETE that got through would leave the count at 0 as before, and the
    // last check would prove nothing.
    ASSERT_GT(condiciones, 0);
    // The first three call a function without matching a template: an unknown name, brackets
    // around dbo, a quoted argument. The others are refused for the instruction they hold or for
    // being two statements; the last one has its DELETE behind a WITH.
    const struct
    {
        const char *sql;
        const char *message;
    } refused[] = {
        {"select dbo.FN_BorraTodo(1) as X", "función de la base de datos que este servidor no conoce"},
        {"SELECT [dbo].FN_EXISTE_MODIFICACION_PRENOMINA(2030,1,4) AS MODIFICACION_PRENOMINA",
         "función de la base de datos que este servidor no conoce"},
        {"select dbo.FN_RevisaProceso_Wizard(17,1,'2030',1,4) as PROCESO",
         "función de la base de datos que este servidor no conoce"},
        {"DELETE FROM QUERYS", "La consulta general no acepta la instrucción DELETE"},
        {"SELECT 1; DELETE FROM QUERYS", "La consulta general sólo acepta una sentencia"},
        {"WITH x AS (SELECT 1) DELETE FROM QUERYS", "DELETE"},
    };
    for (const auto &r : refused) {
        SCOPED_TRACE(r.sql);
        const AppserverTestReply reply = todos(*usuario, demoUsuario(), QString::fromUtf8(r.sql));
        EXPECT_TRUE(reply.error());
        // The expected texts hold accented letters, hence UTF-8; contains() leaves the rest of the
        // message free.
        EXPECT_TRUE(reply.message().contains(QString::fromUtf8(r.message))) << reply.message().toStdString();
    }
    EXPECT_EQ(sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM QUERYS")).toInt(), condiciones);
}

} // namespace cardo
