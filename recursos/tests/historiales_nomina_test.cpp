#include "recursos/tests/recursos_test_support.h"

#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/widgets/dialog_script.h"
#include "recursos/historiales_nomina.h"

namespace cardo {

// The payroll, IMSS and accumulated histories of employee 1 in the demo's year (2023) against the
// stand-in.
class HistorialesNominaTest : public RecursosEndToEndTest
{
protected:
    void SetUp() override
    {
        RecursosEndToEndTest::SetUp();
        dm->contexto().yearDefault = [] { return 2023; };
        dm->contexto().periodoTipo = [] { return 1; };
    }

    QString anual(const char *tabla, int concepto)
    {
        return enServidor(QStringLiteral("SELECT AC_ANUAL FROM %1 WHERE CB_CODIGO = 1 AND AC_YEAR = 2023 AND "
                                         "CO_NUMERO = %2")
                              .arg(QLatin1String(tabla))
                              .arg(concepto));
    }
};

// The yearly total follows each month typed, the thirteenth one included, and is what the save
// writes.
TEST_F(HistorialesNominaTest, theYearlyTotalFollowsItsMonthsWhileEditing)
{
    VelaClientDataSet &acumulados = dm->cdsHisAcumulados();
    acumulados.conectar();
    ASSERT_EQ(acumulados.recordCount(), 3);
    acumulados.append();
    EXPECT_EQ(acumulados.field(QStringLiteral("AC_YEAR")).asInteger(), 2023);
    EXPECT_EQ(acumulados.field(QStringLiteral("CB_CODIGO")).asInteger(), 1);
    acumulados.field(QStringLiteral("CO_NUMERO")).setAsInteger(70);
    const struct
    {
        const char *mes;
        double valor;
        double anual;
    } pasos[] = {
        {"AC_MES_01", 100, 100},
        {"AC_MES_13", 50, 150},
        {"AC_MES_07", 0.25, 150.25},
        {"AC_MES_01", -20, 30.25},
    };
    for (const auto &p : pasos) {
        SCOPED_TRACE(p.mes);
        acumulados.field(QLatin1String(p.mes)).setAsFloat(p.valor);
        EXPECT_DOUBLE_EQ(acumulados.field(QStringLiteral("AC_ANUAL")).asFloat(), p.anual);
    }
    acumulados.post();
    EXPECT_EQ(anual("ACUMULA", 70), QStringLiteral("30.25"));

    ASSERT_TRUE(acumulados.locate(QStringLiteral("CO_NUMERO"), OleVariant(1)));
    const double antes = acumulados.field(QStringLiteral("AC_ANUAL")).asFloat();
    const double marzo = acumulados.field(QStringLiteral("AC_MES_03")).asFloat();
    acumulados.edit();
    acumulados.field(QStringLiteral("AC_MES_03")).setAsFloat(marzo + 1000);
    EXPECT_DOUBLE_EQ(acumulados.field(QStringLiteral("AC_ANUAL")).asFloat(), antes + 1000);
    acumulados.post();
    EXPECT_DOUBLE_EQ(anual("ACUMULA", 1).toDouble(), antes + 1000);
}

// The payrolls of the active year and type and the IMSS settlements, with their texts: the month
// by its name, the paying user by number and name (one blank for none).
TEST_F(HistorialesNominaTest, payrollAndSettlementTexts)
{
    EXPECT_EQ(HistorialesNomina::textoMesIMSS(0), QString());
    EXPECT_EQ(HistorialesNomina::textoMesIMSS(3), QStringLiteral("Marzo"));
    EXPECT_EQ(HistorialesNomina::textoMesIMSS(13), QString::fromUtf8("Mes Inválido"));
    EXPECT_EQ(HistorialesNomina::textoUsuarioPago(*dm, 0), QStringLiteral(" "));
    EXPECT_EQ(HistorialesNomina::textoUsuarioPago(*dm, 7), QStringLiteral("7="));

    VelaClientDataSet &nominas = dm->cdsHisNominas();
    nominas.conectar();
    ASSERT_EQ(nominas.recordCount(), 12);
    nominas.last();
    EXPECT_EQ(nominas.field(QStringLiteral("NO_USR_PAG")).displayText(), QStringLiteral(" "));
    nominas.first();
    EXPECT_EQ(nominas.field(QStringLiteral("NO_USR_PAG")).displayText(), QStringLiteral("1="));
    EXPECT_EQ(nominas.field(QStringLiteral("NO_PERCEPC")).displayText(), QStringLiteral("2,175.00"));

    VelaClientDataSet &imss = dm->cdsHisPagosIMSS();
    imss.conectar();
    // The demo company settles every month of the year for its employees.
    ASSERT_EQ(imss.recordCount(), 12);
    imss.first();
    EXPECT_EQ(imss.field(QStringLiteral("LS_MONTH")).displayText(), QStringLiteral("Enero"));
    EXPECT_EQ(imss.field(QStringLiteral("LS_TIPO")).displayText(), QStringLiteral("Ordinaria"));
}

// A row of the accumulations per legal entity needs its legal entity, then its concept; a
// duplicate that the server refuses is reported as an existing code and stays pending.
TEST_F(HistorialesNominaTest, perLegalEntityRowsCheckTheirKeys)
{
    HistorialesNomina::setRazonSocialAcumulados(*dm, QStringLiteral("BAJIO"));
    VelaClientDataSet &rs = dm->cdsHisAcumuladosRS();
    rs.conectar();
    ASSERT_EQ(rs.recordCount(), 3);
    rs.append();
    const struct
    {
        const char *razon;
        int concepto;
        const char *mensaje;
    } casos[] = {
        {"  ", 0, "Capturar Razón Social"},
        {"BAJIO", 0, "Capturar Concepto"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mensaje);
        rs.field(QStringLiteral("RS_CODIGO")).setAsString(QLatin1String(c.razon));
        rs.field(QStringLiteral("CO_NUMERO")).setAsInteger(c.concepto);
        try {
            rs.post();
            ADD_FAILURE() << "grabado";
        } catch (const Error &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.mensaje));
        }
        EXPECT_TRUE(rs.isEditing());
    }
    rs.field(QStringLiteral("CO_NUMERO")).setAsInteger(1);
    rs.field(QStringLiteral("AC_MES_02")).setAsFloat(10);
    DialogScript script;
    script.answer(mrOk);
    rs.post();
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown().at(0).titulo, QStringLiteral("Error al Agregar"));
    EXPECT_TRUE(script.shown().at(0).mensaje.startsWith(QString::fromUtf8("¡ Código Ya Existe !")))
        << script.shown().at(0).mensaje.toStdString();
    EXPECT_EQ(rs.changeCount(), 1);
}

} // namespace cardo
