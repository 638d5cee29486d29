#include "appserver/recursos/demo_plantilla.h"
#include "appserver/recursos/kardex_handlers.h"

#include "appserver/tests/appserver_module_support.h"
#include "foundation/identificadores.h"

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>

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
        demo(),
        QStringLiteral("SELECT CB_RFC, CB_CURP, CB_SEGSOC FROM EMPLEADO WHERE CB_CODIGO BETWEEN ? AND ?"),
        {DemoPlantilla::kPrimerEmpleado, DemoPlantilla::kPrimerEmpleado + DemoPlantilla::kEmpleados - 1});
    int vistos = 0;
    while (q.next()) {
        ++vistos;
        EXPECT_EQ(q.value(0).toString().size(), 13) << q.value(0).toString().toStdString();
        EXPECT_EQ(q.value(1).toString().size(), 18) << q.value(1).toString().toStdString();
        EXPECT_TRUE(validaDigitoNSS(q.value(2).toString())) << q.value(2).toString().toStdString();
    }
    EXPECT_EQ(vistos, DemoPlantilla::kEmpleados);
}

// The kardex shows every kind of movement (the company's own types too, which the lookup tables'
// demo defines), a rehire and a
// dismissal that may not be hired again, fixed perceptions on salary rows, and every record is as
// its latest movements leave it: bringing the records up to the kardex again changes nothing.
TEST_F(DemoPlantillaTest, theKardexHasEveryKindOfMovementAndTheRecordsFollowIt)
{
    for (const char *tipo :
         {"ALTA", "CAMBIO", "PUESTO", "TURNO", "AREA", "RENOVA", "BAJA", "CAPAC", "RECON", "AMONES"}) {
        EXPECT_GT(sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM KARDEX WHERE CB_TIPO = ?"),
                            {QString::fromLatin1(tipo)})
                      .toInt(),
                  0)
            << tipo;
    }
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM KARDEX k JOIN EMPLEADO e ON e.CB_CODIGO = k.CB_CODIGO WHERE "
                     "k.CB_TIPO = 'ALTA' AND k.CB_REINGRE = 'S' AND e.CB_ACTIVO = 'S' AND e.CB_FEC_ING = "
                     "k.CB_FECHA AND e.CB_FEC_BAJ < k.CB_FECHA"),
              1);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM EMPLEADO WHERE CB_ACTIVO = 'N' AND CB_RECONTR = 'N'"), 1);
    EXPECT_GT(cuenta("SELECT COUNT(*) FROM KAR_FIJA"), 10);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM KAR_FIJA f WHERE NOT EXISTS (SELECT 1 FROM KARDEX k WHERE "
                     "k.CB_CODIGO = f.CB_CODIGO AND k.CB_FECHA = f.CB_FECHA AND k.CB_TIPO = f.CB_TIPO)"),
              0);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM EMPLEADO WHERE CB_SAL_INT IS NULL OR CB_SAL_INT <= CB_SALARIO"),
              0);

    const auto registros = [&] {
        QStringList filas;
        QSqlQuery q = sqlExec(demo(), QStringLiteral("SELECT * FROM EMPLEADO ORDER BY CB_CODIGO"));
        while (q.next()) {
            QStringList valores;
            for (int c = 0; c < q.record().count(); ++c) {
                valores.append(q.value(c).toString());
            }
            filas.append(valores.join(u'|'));
        }
        return filas;
    };
    const QStringList antes = registros();
    QSqlQuery numeros = sqlExec(demo(), QStringLiteral("SELECT CB_CODIGO FROM EMPLEADO"));
    std::vector<int> todos;
    while (numeros.next()) {
        todos.push_back(numeros.value(0).toInt());
    }
    for (const int numero : todos) {
        KardexHandlers::sincronizaEmpleado(demo(), numero);
    }
    EXPECT_EQ(registros(), antes);
}

// The org chart: sixty plazas under the plant manager, every one reachable from it; held and vacant
// ones, temporary ones, one no longer valid; each holder active, holding one plaza of his own job,
// which his record and his kardex's movements of conditions carry; nobody else carries a plaza.
TEST_F(DemoPlantillaTest, theOrgChartHasSixtyPlazasUnderThePlantManager)
{
    QHash<int, int> jefe;
    QSqlQuery q =
        sqlExec(demo(), QStringLiteral("SELECT PL_FOLIO, PL_REPORTA, LENGTH(PL_NOMBRE) FROM PLAZA"));
    while (q.next()) {
        jefe.insert(q.value(0).toInt(), q.value(1).toInt());
        EXPECT_LE(q.value(2).toInt(), 30) << q.value(0).toInt();
    }
    ASSERT_EQ(jefe.size(), 60);
    EXPECT_EQ(jefe.keys(0).size(), 1);
    for (auto it = jefe.cbegin(); it != jefe.cend(); ++it) {
        int folio = it.key();
        for (int pasos = 0; folio != 0 && pasos <= jefe.size(); ++pasos) {
            folio = jefe.value(folio, -1);
        }
        EXPECT_EQ(folio, 0) << "plaza " << it.key() << " does not reach the plant manager";
    }
    const int vacantes = cuenta("SELECT COUNT(*) FROM PLAZA WHERE COALESCE(CB_CODIGO, 0) = 0");
    EXPECT_GE(vacantes, 15);
    EXPECT_GE(60 - vacantes, 25);
    EXPECT_GE(cuenta("SELECT COUNT(*) FROM PLAZA WHERE PL_TIPO = 1"), 5);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM PLAZA WHERE PL_FEC_FIN > '1900-01-01'"), 1);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM (SELECT CB_CODIGO FROM PLAZA WHERE CB_CODIGO > 0 GROUP BY "
                     "CB_CODIGO HAVING COUNT(*) > 1) X"),
              0);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM PLAZA P JOIN EMPLEADO E ON E.CB_CODIGO = P.CB_CODIGO WHERE "
                     "E.CB_ACTIVO <> 'S' OR E.CB_PLAZA <> P.PL_FOLIO"),
              0);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM PLAZA P JOIN EMPLEADO E ON E.CB_CODIGO = P.CB_CODIGO WHERE "
                     "E.CB_CODIGO >= 101 AND E.CB_PUESTO <> P.PU_CODIGO"),
              0);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM EMPLEADO E WHERE COALESCE(E.CB_PLAZA, 0) <> 0 AND NOT EXISTS "
                     "(SELECT 1 FROM PLAZA P WHERE P.PL_FOLIO = E.CB_PLAZA AND P.CB_CODIGO = E.CB_CODIGO)"),
              0);
    EXPECT_EQ(
        cuenta("SELECT COUNT(*) FROM KARDEX K JOIN EMPLEADO E ON E.CB_CODIGO = K.CB_CODIGO WHERE "
               "K.CB_TIPO IN ('ALTA', 'CAMBIO', 'PUESTO', 'TURNO', 'AREA') AND COALESCE(K.CB_PLAZA, 0) <> "
               "COALESCE(E.CB_PLAZA, 0)"),
        0);
}

} // namespace cardo
