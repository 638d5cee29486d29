#include "appserver/demo_company.h"
#include "appserver/demo_fecha.h"

#include "appserver/core/sql_exec.h"
#include "appserver/tests/appserver_module_support.h"

#include <QSqlQuery>
#include <QStringList>

#include <gtest/gtest.h>

namespace cardo {

// The demo's weeks: week 1 starts on the year's first Monday, the days before it are the last
// week of the year before, and a week counted back or on crosses the year.
TEST(DemoFechaTest, theWeeksStartOnTheFirstMondayAndCrossTheYears)
{
    const struct
    {
        QDate hoy;
        int year;
        int numero;
        SemanaDemo antes2;
        SemanaDemo despues;
    } casos[] = {
        {QDate(2023, 1, 22), 2023, 3, {2023, 1}, {2023, 4}}, // the tests' demo: Sunday of week 3
        {QDate(2026, 1, 7), 2026, 1, {2025, 51}, {2026, 2}},
        {QDate(2026, 1, 2), 2025, 52, {2025, 50}, {2026, 1}}, // before 2026's first Monday (5 January)
        {QDate(2026, 12, 31), 2026, 52, {2026, 50}, {2027, 1}},
        {QDate(2024, 12, 31), 2024, 53, {2024, 51}, {2025, 1}}, // 2024 holds 53 Mondays
    };
    for (const auto &c : casos) {
        const DemoFecha f(c.hoy);
        SCOPED_TRACE(c.hoy.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(f.year(), c.year);
        EXPECT_EQ(f.activa().numero, c.numero);
        EXPECT_LE(f.inicioSemana(0), c.hoy);
        EXPECT_GT(f.inicioSemana(1), c.hoy);
        EXPECT_EQ(f.semana(-2).year, c.antes2.year);
        EXPECT_EQ(f.semana(-2).numero, c.antes2.numero);
        EXPECT_EQ(f.semana(1).year, c.despues.year);
        EXPECT_EQ(f.semana(1).numero, c.despues.numero);
    }
    // A story that ends after the day moves back by whole weeks to end by it; one that ends by
    // the day stays.
    const DemoFecha enero(QDate(2026, 1, 7));
    EXPECT_EQ(enero.hastaHoy(QDate(2026, 1, 7), QDate(2026, 1, 7)), QDate(2026, 1, 7));
    EXPECT_EQ(enero.hastaHoy(QDate(2026, 1, 2), QDate(2026, 1, 8)), QDate(2025, 12, 26));
    EXPECT_EQ(enero.hastaHoy(QDate(2026, 2, 10), QDate(2026, 6, 2)), QDate(2025, 9, 16));
    EXPECT_EQ(enero.anioHasta(1, 7), 2026);
    EXPECT_EQ(enero.anioHasta(1, 8), 2025);
}

// The demo company made as of three days: in a year's first week (its posted weeks in the year
// before), in the middle of a year, and in the last week of a year past the company's
// minimum-wage table (whose last wage stays in force).
class DemoCompanyTest : public ::testing::TestWithParam<QDate>
{
protected:
    void SetUp() override
    {
        storage = std::make_unique<ServerStorage>(dir.path(), AppserverTestClock().clock());
        storage->open();
        appserverTestCreaEmpresa(*storage, QStringLiteral("DEMO"), QStringLiteral("Demostración"));
        DemoCompany::llenaEmpresa(*storage, QStringLiteral("DEMO"), GetParam());
    }
    QSqlDatabase demo() { return storage->empresa(QStringLiteral("DEMO")); }
    QVariant valor(const char *sql, std::initializer_list<QVariant> valores = {})
    {
        return sqlScalar(demo(), QString::fromLatin1(sql), valores);
    }
    QStringList filas(const char *sql, std::initializer_list<QVariant> valores = {})
    {
        QSqlQuery q = sqlExec(demo(), QString::fromUtf8(sql), valores);
        QStringList r;
        while (q.next()) {
            r << q.value(0).toString();
        }
        return r;
    }

    testing::TempDir dir;
    std::unique_ptr<ServerStorage> storage;
};

TEST_P(DemoCompanyTest, isOfTheDayItIsMadeOn)
{
    const QDate hoy = GetParam();
    const QString dia = hoy.toString(Qt::ISODate);
    // The period the client opens (the payroll year's first weekly period not yet posted, as the
    // session's initial period reads it) holds the day, is calculated and has payrolls; the two
    // weeks before it are posted with theirs.
    const QVariant numero = valor("SELECT MIN(PE_NUMERO) FROM PERIODO WHERE PE_YEAR = ? AND PE_TIPO = 1 AND "
                                  "PE_STATUS < 6 AND PE_NUMERO < 1000",
                                  {hoy.year()});
    ASSERT_FALSE(numero.isNull());
    QSqlQuery activo = sqlExec(
        demo(),
        QStringLiteral("SELECT PE_FEC_INI, PE_FEC_FIN, PE_STATUS, PE_POS_MES, PE_PER_MES FROM PERIODO "
                       "WHERE PE_YEAR = ? AND PE_TIPO = 1 AND PE_NUMERO = ?"),
        {hoy.year(), numero});
    ASSERT_TRUE(activo.next());
    EXPECT_LE(activo.value(0).toString().left(10), dia);
    EXPECT_GE(activo.value(1).toString().left(10), dia);
    EXPECT_GT(activo.value(2).toInt(), 0) << "the active week is calculated";
    EXPECT_GE(activo.value(3).toInt(), 1);
    EXPECT_GE(activo.value(4).toInt(), activo.value(3).toInt()) << "Período en el Mes n de m";
    EXPECT_GE(valor("SELECT COUNT(*) FROM NOMINA WHERE PE_YEAR = ? AND PE_TIPO = 1 AND PE_NUMERO = ?",
                    {hoy.year(), numero})
                  .toInt(),
              3);
    const DemoFecha fecha(hoy);
    for (const int atras : {-2, -1}) {
        const SemanaDemo s = fecha.semana(atras);
        EXPECT_EQ(valor("SELECT PE_STATUS FROM PERIODO WHERE PE_YEAR = ? AND PE_TIPO = 1 AND PE_NUMERO = ?",
                        {s.year, s.numero})
                      .toInt(),
                  6)
            << s.year << "/" << s.numero;
        EXPECT_GE(valor("SELECT COUNT(*) FROM NOMINA WHERE PE_YEAR = ? AND PE_TIPO = 1 AND PE_NUMERO = ? AND "
                        "NO_STATUS = 6",
                        {s.year, s.numero})
                      .toInt(),
                  1)
            << s.year << "/" << s.numero;
    }

    // No active employee and no payroll of the active week earns less than the general minimum
    // wage (zone C of the company's table) in force on the day.
    const double minimo =
        valor("SELECT SM_ZONA_C FROM SAL_MIN WHERE SM_FEC_INI <= ? ORDER BY SM_FEC_INI DESC "
              "LIMIT 1",
              {dia})
            .toDouble();
    EXPECT_GT(minimo, 300.0);
    EXPECT_EQ(filas("SELECT CB_CODIGO FROM EMPLEADO WHERE CB_ACTIVO = 'S' AND CB_SALARIO < ?", {minimo}),
              QStringList());
    EXPECT_EQ(filas("SELECT CB_CODIGO FROM NOMINA WHERE PE_YEAR = ? AND PE_TIPO = 1 AND PE_NUMERO = ? AND "
                    "CB_SALARIO < ?",
                    {hoy.year(), numero, minimo}),
              QStringList());

    // Nothing has happened after the day: no kardex movement, card, real punch, exception,
    // incapacity, permit, termination, course session or enrolment dated later (the weeks ahead,
    // the vacation plan's requests, the courses' calendar and the authorizations given in advance
    // may be).
    for (const char *sql :
         {"SELECT CB_CODIGO || ' ' || CB_TIPO || ' ' || CB_FECHA FROM KARDEX WHERE SUBSTR(CB_FECHA, 1, 10) > "
          "?",
          "SELECT CB_CODIGO || ' ' || AU_FECHA FROM AUSENCIA_NOM WHERE SUBSTR(AU_FECHA, 1, 10) > ?",
          "SELECT CB_CODIGO || ' ' || AU_FECHA FROM CHECADAS WHERE CH_H_REAL <> '----' AND SUBSTR(AU_FECHA, "
          "1, "
          "10) > ?",
          "SELECT CB_CODIGO || ' ' || FA_FEC_INI FROM FALTAS WHERE SUBSTR(FA_FEC_INI, 1, 10) > ?",
          "SELECT CB_CODIGO || ' ' || IN_FEC_INI FROM INCAPACI WHERE SUBSTR(IN_FEC_FIN, 1, 10) > ?",
          "SELECT CB_CODIGO || ' ' || PM_FEC_INI FROM PERMISO WHERE SUBSTR(PM_FEC_FIN, 1, 10) > ?",
          "SELECT CB_CODIGO || ' ' || CB_FEC_BAJ FROM EMPLEADO WHERE SUBSTR(CB_FEC_BAJ, 1, 10) > ?",
          "SELECT CU_CODIGO || ' ' || SE_FEC_FIN FROM SESION WHERE SUBSTR(SE_FEC_FIN, 1, 10) > ?",
          "SELECT CB_CODIGO || ' ' || IC_FEC_INS FROM INSCRITO WHERE SUBSTR(IC_FEC_INS, 1, 10) > ?"}) {
        EXPECT_EQ(filas(sql, {dia}), QStringList()) << sql;
    }
    EXPECT_GT(valor("SELECT COUNT(*) FROM KARDEX").toInt(), 100);
    EXPECT_GT(valor("SELECT COUNT(*) FROM AUSENCIA_NOM").toInt(), 10);

    // No two employees share a full name.
    EXPECT_EQ(filas("SELECT CB_APE_PAT || ' ' || CB_APE_MAT || ', ' || CB_NOMBRES FROM EMPLEADO GROUP BY "
                    "CB_APE_PAT, CB_APE_MAT, CB_NOMBRES HAVING COUNT(*) > 1"),
              QStringList());
}

INSTANTIATE_TEST_SUITE_P(TresDias, DemoCompanyTest,
                         ::testing::Values(QDate(2026, 1, 7), QDate(2026, 7, 15), QDate(2027, 12, 29)),
                         [](const ::testing::TestParamInfo<QDate> &info) {
                             return info.param.toString(QStringLiteral("yyyyMMdd")).toStdString();
                         });

} // namespace cardo
