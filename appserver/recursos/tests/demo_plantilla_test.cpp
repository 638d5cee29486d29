#include "appserver/recursos/demo_plantilla.h"

#include "appserver/tests/appserver_module_support.h"
#include "foundation/identificadores.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

namespace cardo {

class DemoPlantillaTest : public AppserverModuleTest
{
protected:
    QSqlDatabase demo() { return server->storage().empresa(QStringLiteral("DEMO")); }
    int cuenta(const char *sql) { return sqlScalar(demo(), QString::fromLatin1(sql)).toInt(); }
};

TEST_F(DemoPlantillaTest, theDemoCompanyHasItsStaffWithAConsistentKardex)
{
    EXPECT_GE(cuenta("SELECT COUNT(*) FROM EMPLEADO"), 40);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM EMPLEADO e WHERE NOT EXISTS (SELECT 1 FROM KARDEX k WHERE "
                     "k.CB_CODIGO = e.CB_CODIGO AND k.CB_TIPO = 'ALTA' AND k.CB_FECHA = e.CB_FEC_ING)"),
              0)
        << "every employee has a hire movement on the hire date";
    EXPECT_EQ(
        cuenta("SELECT COUNT(*) FROM EMPLEADO e WHERE CB_ACTIVO = 'N' AND CB_CODIGO >= 101 AND NOT EXISTS "
               "(SELECT 1 FROM KARDEX k WHERE k.CB_CODIGO = e.CB_CODIGO AND k.CB_TIPO = 'BAJA' AND "
               "k.CB_FECHA = e.CB_FEC_BAJ)"),
        0)
        << "every terminated employee of the staff has a termination on the termination date";
    EXPECT_GT(cuenta("SELECT COUNT(*) FROM EMPLEADO WHERE CB_ACTIVO = 'N' AND CB_CODIGO >= 101"), 2);
    EXPECT_GT(cuenta("SELECT COUNT(*) FROM KARDEX WHERE CB_TIPO = 'CAMBIO'"), 10);
    // The salary of the record is the one of the employee's latest movement.
    EXPECT_EQ(
        cuenta(
            "SELECT COUNT(*) FROM EMPLEADO e WHERE CB_CODIGO >= 101 AND CB_SALARIO <> (SELECT "
            "k.CB_SALARIO FROM KARDEX k WHERE k.CB_CODIGO = e.CB_CODIGO ORDER BY k.CB_FECHA DESC LIMIT 1)"),
        0);
    // Every code the records point at is in its catalogue; an open payroll period exists.
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM EMPLEADO WHERE CB_PUESTO IS NOT NULL AND CB_PUESTO NOT IN (SELECT "
                     "PU_CODIGO FROM PUESTO)"),
              0);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM EMPLEADO WHERE CB_TURNO IS NOT NULL AND CB_TURNO NOT IN (SELECT "
                     "TU_CODIGO FROM TURNO)"),
              0);
    EXPECT_EQ(
        cuenta("SELECT COUNT(*) FROM EMPLEADO WHERE CB_CLASIFI IS NOT NULL AND CB_CLASIFI NOT IN (SELECT "
               "TB_CODIGO FROM CLASIFI)"),
        0);
    EXPECT_GT(cuenta("SELECT COUNT(*) FROM PERIODO WHERE PE_STATUS < 6"), 0);

    // The identifiers are well formed: RFC of 13, CURP of 18 and a social-security number whose
    // check digit verifies.
    QSqlQuery q = sqlExec(
        demo(), QStringLiteral("SELECT CB_RFC, CB_CURP, CB_SEGSOC FROM EMPLEADO WHERE CB_CODIGO >= ?"),
        {DemoPlantilla::kPrimerEmpleado});
    int vistos = 0;
    while (q.next()) {
        ++vistos;
        EXPECT_EQ(q.value(0).toString().size(), 13) << q.value(0).toString().toStdString();
        EXPECT_EQ(q.value(1).toString().size(), 18) << q.value(1).toString().toStdString();
        EXPECT_TRUE(validaDigitoNSS(q.value(2).toString())) << q.value(2).toString().toStdString();
    }
    EXPECT_EQ(vistos, DemoPlantilla::kEmpleados);
}

} // namespace cardo
