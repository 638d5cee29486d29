#include "appserver/recursos/demo_complementos.h"

#include "appserver/core/sql_exec.h"
#include "appserver/tests/appserver_module_support.h"
#include "foundation/identificadores.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

namespace cardo {

class DemoComplementosTest : public AppserverModuleTest
{
protected:
    QSqlDatabase demo() { return server->storage().empresa(QStringLiteral("DEMO")); }
    QString texto(const QString &sql) { return sqlScalar(demo(), sql).toString(); }
    int cuenta(const QString &sql) { return sqlScalar(demo(), sql).toInt(); }
};

// A session starts on the last employee by number: the company's latest hire, who works there.
TEST_F(DemoComplementosTest, theEmployeeASessionStartsOnIsAnActiveOne)
{
    EXPECT_EQ(cuenta(QStringLiteral("SELECT MAX(CB_CODIGO) FROM EMPLEADO")),
              DemoComplementos::kEmpleadoReciente);
    EXPECT_EQ(texto(QStringLiteral("SELECT CB_ACTIVO || '|' || CB_PUESTO || '|' || CB_NOMINA FROM EMPLEADO "
                                   "WHERE CB_CODIGO = %1")
                        .arg(DemoComplementos::kEmpleadoReciente)),
              QStringLiteral("S|OPE|1"));
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM KARDEX WHERE CB_CODIGO = %1 AND CB_TIPO = 'ALTA'")
                         .arg(DemoComplementos::kEmpleadoReciente)),
              1);
}

// A session without a stored payroll type starts on type 0 when the company has it, else on the
// first type it has: the weekly payroll, whose open period holds the demo's payrolls.
TEST_F(DemoComplementosTest, theFirstPayrollTypeIsTheWeeklyOneWithAnOpenPeriod)
{
    EXPECT_EQ(cuenta(QStringLiteral("SELECT MIN(TP_TIPO) FROM TPERIODO")), 1);
    EXPECT_GT(cuenta(QStringLiteral("SELECT COUNT(*) FROM NOMINA WHERE PE_TIPO = 1 AND PE_NUMERO = (SELECT "
                                    "MIN(PE_NUMERO) FROM PERIODO WHERE PE_TIPO = 1 AND PE_STATUS < 6)")),
              0);
}

// Employee 1 and the latest hire carry identifiers that pass the system's checks: the RFC and
// CURP their names and birth data give (the CURP with its check digit) and a social-security
// number whose check digit verifies.
TEST_F(DemoComplementosTest, theFirstEmployeesIdentifiersPassTheChecks)
{
    for (const int numero : {1, DemoComplementos::kEmpleadoReciente}) {
        SCOPED_TRACE(numero);
        QSqlQuery q = sqlExec(demo(),
                              QStringLiteral("SELECT E.CB_APE_PAT, E.CB_APE_MAT, E.CB_NOMBRES, E.CB_FEC_NAC, "
                                             "E.CB_SEXO, N.TB_CURP, E.CB_RFC, E.CB_CURP, E.CB_SEGSOC FROM "
                                             "EMPLEADO E JOIN ENTIDAD N ON N.TB_CODIGO = E.CB_ENT_NAC WHERE "
                                             "E.CB_CODIGO = ?"),
                              {numero});
        ASSERT_TRUE(q.next());
        const DateTime nacimiento =
            DateTime::fromQDate(QDate::fromString(q.value(3).toString().left(10), Qt::ISODate));
        ASSERT_GT(nacimiento.days(), 0);
        const QString rfc = q.value(6).toString();
        const QString curp = q.value(7).toString();
        const QString nss = q.value(8).toString();
        EXPECT_EQ(rfc.size(), 13);
        EXPECT_EQ(
            rfc, calculaRFC(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), nacimiento));
        EXPECT_EQ(curp.size(), 18);
        EXPECT_EQ(curp, calculaCURP(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                    nacimiento, q.value(4).toString(), q.value(5).toString()));
        EXPECT_EQ(curp.right(1), digitoVerificadorCURP(curp.left(17)));
        EXPECT_TRUE(validaDigitoNSS(nss)) << nss.toStdString();
    }
}

// The organisation levels in use have names, and every employee's levels are entries of their
// tables; the additional fields form a group, with values on the active employees.
TEST_F(DemoComplementosTest, levelsAndAdditionalFieldsAreDefinedAndUsed)
{
    EXPECT_EQ(texto(QStringLiteral("SELECT GL_FORMULA FROM GLOBALES WHERE GL_CODIGO = 13")),
              QStringLiteral("Departamento"));
    EXPECT_EQ(texto(QStringLiteral("SELECT GL_FORMULA FROM GLOBALES WHERE GL_CODIGO = 14")),
              QStringLiteral("Planta"));
    for (const char *tabla : {"EMPLEADO", "KARDEX"}) {
        SCOPED_TRACE(tabla);
        EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CB_NIVEL1 IS NULL OR CB_NIVEL1 NOT IN "
                                        "(SELECT TB_CODIGO FROM NIVEL1)")
                             .arg(QLatin1String(tabla))),
                  0);
        EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CB_NIVEL2 IS NULL OR CB_NIVEL2 NOT IN "
                                        "(SELECT TB_CODIGO FROM NIVEL2)")
                             .arg(QLatin1String(tabla))),
                  0);
    }
    QSqlQuery campos =
        sqlExec(demo(), QStringLiteral("SELECT CX_TITULO FROM CAMPO_AD WHERE GX_CODIGO IN "
                                       "(SELECT GX_CODIGO FROM GRUPO_AD) ORDER BY CX_POSICIO"));
    QStringList titulos;
    while (campos.next()) {
        titulos << campos.value(0).toString();
    }
    EXPECT_EQ(titulos.join(u'|'),
              QString::fromUtf8(
                  "Talla de Uniforme|Número de Casillero|Examen Médico Vigente|Fecha de Examen Médico"));
    EXPECT_EQ(
        cuenta(QStringLiteral("SELECT COUNT(*) FROM EMPLEADO WHERE CB_ACTIVO = 'S' AND (CB_G_TEX_1 IS NULL "
                              "OR CB_G_TEX_1 = '')")),
        0);
}

} // namespace cardo
