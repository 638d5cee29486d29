#include "foundation/error.h"
#include "foundation/listas_fijas.h"
#include "foundation/reglas_periodo.h"

#include <QDate>

#include <gtest/gtest.h>

namespace cardo {

// Each case starts and ends without the session's list of payroll types.
class ReglasPeriodoNombreTest : public testing::Test
{
protected:
    void SetUp() override { destruyeListaEnEjecucion(ListaEnEjecucion::ListaTipoNomina); }
    void TearDown() override { destruyeListaEnEjecucion(ListaEnEjecucion::ListaTipoNomina); }
};

TEST_F(ReglasPeriodoNombreTest, namesThePeriodByItsPayrollType)
{
    creaListaEnEjecucion(ListaEnEjecucion::ListaTipoNomina,
                         {QStringLiteral("0=Diaria"), QString::fromUtf8("1=Nómina Semanal")});
    EXPECT_EQ(nombrePeriodo(2021, 1, 12), QString::fromUtf8("Nómina Semanal # 12 de 2021"));
    EXPECT_EQ(nombrePeriodo(2020, 0, 200), QStringLiteral("Diaria # 200 de 2020"));
    EXPECT_EQ(nombrePeriodo(2021, -1, 12), QString());
    EXPECT_EQ(nombrePeriodo(2021, 5, 3), QStringLiteral(" # 3 de 2021"));
}

TEST_F(ReglasPeriodoNombreTest, showsAnUndefinedTypeBeforeTheSessionHasTypes)
{
    EXPECT_EQ(nombrePeriodo(2021, 1, 12), QStringLiteral("1=Indefinido # 12 de 2021"));
}

TEST(ReglasPeriodo, giveTheDaysOfEachClassification)
{
    const struct
    {
        int clasificacion;
        const char *dias;
        qint64 raw;
    } cases[] = {
        {0, "1", 10000},     {1, "7", 70000},     {2, "14", 140000},
        {3, "15.2", 152000}, {4, "30.4", 304000}, {5, "10.13", 101300},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.clasificacion);
        EXPECT_EQ(diasPorTipoPeriodo(c.clasificacion).raw(), c.raw);
        // The same days as the fixed list of days per classification.
        EXPECT_EQ(obtieneElemento(ListasFijas::lfTPDias7, c.clasificacion), QString::fromLatin1(c.dias));
    }
    EXPECT_EQ(diasPorTipoPeriodo(int(ClasifiPeriodo::tpQuincenal)), Currency::fromRaw(152000));
    EXPECT_THROW(diasPorTipoPeriodo(6), ValidationError);
    EXPECT_THROW(diasPorTipoPeriodo(-1), ValidationError);
}

TEST(ReglasPeriodo, giveTheDaysFromTheDatesBetweenOneAndNineHundredNinetyNine)
{
    const struct
    {
        QDate inicio;
        QDate fin;
        int dias;
    } casos[] = {
        {QDate(2026, 3, 1), QDate(2026, 3, 15), 15},  {QDate(2026, 3, 1), QDate(2026, 3, 1), 1},
        {QDate(2026, 3, 15), QDate(2026, 3, 1), 1},   {QDate(2024, 2, 1), QDate(2024, 2, 29), 29},
        {QDate(2020, 1, 1), QDate(2026, 1, 1), 999},  {QDate(2026, 1, 1), QDate(2028, 9, 25), 999},
        {QDate(2026, 1, 1), QDate(2028, 9, 24), 998}, {QDate(), QDate(2026, 3, 1), 1},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(
            (c.inicio.toString(Qt::ISODate) + QLatin1Char(' ') + c.fin.toString(Qt::ISODate)).toStdString());
        EXPECT_EQ(diasDePeriodo(c.inicio.isValid() ? DateTime::fromQDate(c.inicio) : DateTime(),
                                DateTime::fromQDate(c.fin)),
                  c.dias);
    }
}

TEST(ReglasPeriodo, nameEachStatus)
{
    const char *const textos[] = {
        "Nueva",           "Pre-Nómina Parcial", "Sin Calcular",  "Calculada Parcial",
        "Calculada Total", "Afectada Parcial",   "Afectada Total"};
    for (int s = 0; s < 7; ++s) {
        EXPECT_EQ(statusPeriodoTexto(StatusPeriodo(s)), QString::fromUtf8(textos[s]));
    }
    EXPECT_EQ(statusPeriodoTexto(StatusPeriodo(7)), QStringLiteral("7=Indefinido"));
}

TEST(ReglasPeriodo, placeADateInsideThePeriod)
{
    DatosPeriodo periodo;
    periodo.inicio = DateTime::encodeDate(2021, 1, 4);
    periodo.fin = DateTime::encodeDate(2021, 1, 10);
    EXPECT_TRUE(fechaEnRango(periodo.inicio, periodo));
    EXPECT_TRUE(fechaEnRango(periodo.fin, periodo));
    EXPECT_TRUE(fechaEnRango(DateTime::encodeDate(2021, 1, 7), periodo));
    EXPECT_FALSE(fechaEnRango(periodo.inicio - 1, periodo));
    EXPECT_FALSE(fechaEnRango(periodo.fin + 1, periodo));
}

TEST(ReglasPeriodo, refuseCardsOnOrBeforeTheLimitDate)
{
    const DateTime limite = DateTime::encodeDate(2021, 1, 5);
    const QString refusal =
        QString::fromUtf8("No se Puede Cambiar Tarjetas Anteriores \r\n A la Fecha Límite 05/Ene/21");
    const struct
    {
        DateTime inicial, final;
        bool permitido, aceptada;
    } cases[] = {
        {limite, limite + 3, false, false},    {limite + 1, limite + 1, false, true},
        {limite + 1, limite, false, false},    {limite - 10, limite - 5, false, false},
        {limite - 10, limite - 5, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.inicial.days());
        QString mensaje = QStringLiteral("previo");
        EXPECT_EQ(validaFechaLimiteTarjeta(c.inicial, c.final, limite, c.permitido, mensaje), c.aceptada);
        EXPECT_EQ(mensaje, c.aceptada ? QStringLiteral("previo") : refusal);
    }
    QString mensaje;
    EXPECT_FALSE(validaFechaLimiteTarjeta(DateTime(), DateTime(), DateTime(), false, mensaje));
    EXPECT_EQ(mensaje, QString::fromUtf8("No se Puede Cambiar Tarjetas Anteriores \r\n A la Fecha Límite  "));
    EXPECT_FALSE(
        validaFechaLimiteTarjeta(DateTime(), DateTime(), DateTime::encodeDate(2009, 12, 31), false, mensaje));
    EXPECT_TRUE(mensaje.endsWith(QStringLiteral("31/Dic/09")));
}

TEST(ReglasPeriodo, refuseCardsOfAPayrollPastTheHighestStatus)
{
    QString mensaje = QStringLiteral("previo");
    const StatusPeriodo maximo = StatusPeriodo::spCalculadaTotal;
    EXPECT_TRUE(validaStatusNominaTarjeta(StatusPeriodo::spCalculadaTotal, maximo, mensaje));
    EXPECT_TRUE(validaStatusNominaTarjeta(StatusPeriodo::spNueva, maximo, mensaje));
    EXPECT_EQ(mensaje, QStringLiteral("previo"));
    EXPECT_FALSE(validaStatusNominaTarjeta(StatusPeriodo::spAfectadaParcial, maximo, mensaje));
    EXPECT_EQ(mensaje, QString::fromUtf8("No se Puede Modificar Tarjetas de Nómina Afectada Parcial"));
}

// A period for the rules about terminated employees.
DatosPeriodo reglasPeriodoDePrueba(int year, int tipo, int numero, bool especial,
                                   bool soloExcepciones = false, bool incluyeBajas = false)
{
    DatosPeriodo p;
    p.year = year;
    p.tipo = qint16(tipo);
    p.numero = numero;
    p.uso = especial ? UsoPeriodo::upEspecial : UsoPeriodo::upOrdinaria;
    p.soloExcepciones = soloExcepciones;
    p.incluyeBajas = incluyeBajas;
    return p;
}

TEST(ReglasPeriodo, keepATerminatedEmployeeInTheOrdinaryPeriodsUpToTheLastPayroll)
{
    const DatosPeriodo p = reglasPeriodoDePrueba(2021, 1, 10, false);
    const DateTime baja = DateTime::encodeDate(2021, 3, 1);
    const struct
    {
        int year, tipo, numero;
        bool afecta;
    } cases[] = {
        {2021, 1, 10, true}, {2021, 1, 11, true},   {2021, 1, 9, false},
        {2022, 1, 1, true},  {2020, 1, 50, false},  {2021, 2, 10, false},
        {2021, 1, 0, false}, {2021, 1, 200, false}, {2021, 1, 199, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "/" << c.tipo << "/" << c.numero);
        EXPECT_EQ(bajaAfectaPeriodo(c.year, c.tipo, c.numero, 200, baja, p), c.afecta);
    }
}

TEST(ReglasPeriodo, keepATerminatedEmployeeInSpecialPeriodsByTheirOptions)
{
    const DateTime baja2021 = DateTime::encodeDate(2021, 3, 1);
    const DatosPeriodo soloExcepciones = reglasPeriodoDePrueba(2021, 1, 201, true, true);
    EXPECT_TRUE(bajaAfectaPeriodo(2019, 3, 5, 200, baja2021, soloExcepciones));
    const DatosPeriodo conBajas = reglasPeriodoDePrueba(2021, 1, 201, true, false, true);
    EXPECT_TRUE(bajaAfectaPeriodo(2021, 3, 5, 200, baja2021, conBajas));
    EXPECT_FALSE(bajaAfectaPeriodo(2020, 3, 5, 200, baja2021, conBajas));
    EXPECT_FALSE(bajaAfectaPeriodo(2021, 3, 5, 200, DateTime(), conBajas));
    const DatosPeriodo sinBajas = reglasPeriodoDePrueba(2021, 1, 201, true);
    EXPECT_TRUE(bajaAfectaPeriodo(2021, 1, 201, 200, baja2021, sinBajas));
    EXPECT_FALSE(bajaAfectaPeriodo(2021, 1, 200, 200, baja2021, sinBajas));
    EXPECT_FALSE(bajaAfectaPeriodo(2021, 2, 201, 200, baja2021, sinBajas));
}

TEST(ReglasPeriodo, refuseExceptionsOfTerminatedEmployeesOutsideTheirPeriods)
{
    const QString especiales =
        QStringLiteral("No es posible capturar Excepciones para empleados dados de baja");
    const QString anteriores = especiales + QString::fromUtf8(" en períodos anteriores");
    const DateTime baja = DateTime::encodeDate(2021, 3, 1);
    const DatosPeriodo ordinario = reglasPeriodoDePrueba(2021, 1, 10, false);
    const DatosPeriodo especialConBajas = reglasPeriodoDePrueba(2021, 1, 200, true, false, true);
    const DatosPeriodo especialSinBajas = reglasPeriodoDePrueba(2021, 1, 201, true);
    const struct
    {
        bool activo;
        int numero;
        const DatosPeriodo *periodo;
        bool rechazada;
        const QString *mensaje;
    } cases[] = {
        {false, 9, &ordinario, true, &anteriores},     {false, 10, &ordinario, false, nullptr},
        {false, 11, &ordinario, false, nullptr},       {true, 9, &ordinario, false, nullptr},
        {false, 9, &especialConBajas, false, nullptr}, {false, 9, &especialSinBajas, true, &especiales},
        {true, 9, &especialSinBajas, false, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.activo << " " << c.numero << " " << c.periodo->numero);
        QString mensaje = QStringLiteral("previo");
        EXPECT_EQ(validaExcepcionBaja(c.activo, 2021, 1, c.numero, 200, baja, *c.periodo,
                                      AccionExcepcion::capturar, mensaje),
                  c.rechazada);
        EXPECT_EQ(mensaje, c.mensaje ? *c.mensaje : QStringLiteral("previo"));
    }
    QString mensaje;
    EXPECT_TRUE(
        validaExcepcionBaja(false, 2021, 1, 9, 200, baja, ordinario, AccionExcepcion::importar, mensaje));
    EXPECT_TRUE(mensaje.startsWith(QStringLiteral("No es posible importar Excepciones")));
}

TEST(ReglasPeriodo, nameTheColumnsOfTheAnnualDeclarationTable)
{
    const struct
    {
        int codigo;
        const char *campo;
    } cases[] = {
        {10001, "TD_DATA_01"},
        {10009, "TD_DATA_09"},
        {10010, "TD_DATA_10"},
        {10099, "TD_DATA_99"},
        {10100, "TD_DATA_A0"},
        {10101, "TD_MES_INI"},
        {10102, "TD_MES_FIN"},
        // Outside the table's 102 columns there is no column.
        {10103, ""},
        {10000, ""},
        {-2147483647 - 1, ""},
        {2147483647, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(campoTablaDatos(c.codigo, 10001), QString::fromLatin1(c.campo));
    }
    EXPECT_EQ(campoTablaDatos(-2147483647 - 1, 2147483647), QString());
    EXPECT_EQ(campoTablaDatos(5, 5), QStringLiteral("TD_DATA_01"));
}

} // namespace cardo
