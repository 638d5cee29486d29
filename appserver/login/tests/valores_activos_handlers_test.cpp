/*
 * Checks which SQL texts funcionEmpresa recognises, calling it directly on the demo company's
 * database instead of through a request. A recognised text yields a packet with one row, and every
 * other text yields no value at all.
 */
#include "appserver/tests/appserver_module_support.h"
#include "appserver/login/valores_activos_handlers.h"

namespace cardo {

class ValoresActivosHandlersTest : public AppserverModuleTest
{
protected:
    QSqlDatabase demo() { return server->storage().empresa(QStringLiteral("DEMO")); }
};

TEST_F(ValoresActivosHandlersTest, onlyThePrePayrollFunctionTextIsAnsweredAsAFunction)
{
    // The only row inserted here is for period 4, so the same query for period 5 must answer "N"
    // instead of failing.
    sqlExec(demo(), QStringLiteral("INSERT INTO PERIODO_RECIBOS (PE_YEAR, PE_TIPO, PE_NUMERO, PR_PRE_MOD) "
                                   "VALUES (2030, 1, 4, 'S')"));
    // Letter case, inner spaces and a final semicolon do not matter, and negative numbers are
    // accepted. A second statement, a quoted number, 4000000000 (beyond the 32-bit limit of
    // 2147483647) or another function is not recognised.
    const struct
    {
        const char *sql;
        const char *respuesta; // nullptr: not the function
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
        {"select dbo.FN_RevisaProceso_Wizard(17,1,2030,1,4) as PROCESO", nullptr},
        {"select 1", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sql);
        const std::optional<QByteArray> packet =
            ValoresActivosHandlers::funcionEmpresa(demo(), QString::fromLatin1(c.sql));
        // Stops the whole test on a mismatch, so the later cases are not run.
        ASSERT_EQ(packet.has_value(), c.respuesta != nullptr);
        if (packet) {
            const AppserverTestPacket p = appserverTestReadPacket(*packet);
            ASSERT_EQ(p.rows.size(), 1);
            EXPECT_EQ(p.value(0, QStringLiteral("MODIFICACION_PRENOMINA")).toString(),
                      QString::fromLatin1(c.respuesta));
        }
    }
}

} // namespace cardo
