/*
 * Drives two save round trips of lookup tables through APIClienteTablas and checks both the client
 * data sets and the rows left in the demo database. Each test loads a packet into a data set,
 * edits it locally, sends the delta, and gives the server's reply to reconciliar, which settles
 * the pending changes. The first test mixes an accepted insert with a rejected one; the second
 * saves a header together with periods whose brackets are nested inside them.
 */
#include "foundation/date_time.h"
#include "foundation/reconcile_messages.h"
#include "foundation/tests/vcds_test_dialogs.h"
#include "foundation/vela_client_data_set.h"
#include "server_api/e2e/tests/end_to_end_support.h"
#include "server_api/login/api_cliente_login.h"
#include "server_api/tablas/api_cliente_tablas.h"

#include <QDate>

namespace cardo {

// The lookup tables module client against the stand-in server, signed in as ADMIN.
class TablasEndToEndTest : public EndToEndTest
{
protected:
    // Adds the sign-in to the base set-up, so a test body starts with the session already open.
    void SetUp() override
    {
        EndToEndTest::SetUp();
        entraComo(QStringLiteral("ADMIN"), appserverTestAdminClave());
    }
};

TEST_F(TablasEndToEndTest, aDuplicateCodeComesBackAsTheRowsReconcileError)
{
    const APIClienteTablas &tablas = APIClienteTablas::getSingleton();
    VcdsTestDialogs dialogs;
    VelaClientDataSet estados;
    QString codigoRechazado;
    // Notes the rejected code and then delegates, so the row still gets the general handling and
    // its dialog while the test learns which row it was.
    estados.events().onReconcileError = [&](ClientDataSet &row, UpdateKind kind,
                                            const ReconcileError &error) {
        codigoRechazado = row.field(QStringLiteral("TB_CODIGO")).asString();
        return reconciliaErrorGeneral(row, kind, error);
    };
    endToEndLoad(estados, tablas.getTabla(demoAdmin(), 7));
    ASSERT_EQ(estados.recordCount(), 5);
    estados.setUniqueKeyFields(QString());

    // A new code, and one that the table already has.
    estados.append();
    estados.field(QStringLiteral("TB_CODIGO")).setAsString(QStringLiteral("X"));
    estados.field(QStringLiteral("TB_ELEMENT")).setAsString(QStringLiteral("Separado(a)"));
    estados.post();
    estados.append();
    // C is already stored as Casado(a). The local post has to let the repeat through, because the
    // rejection under test is the server's.
    estados.field(QStringLiteral("TB_CODIGO")).setAsString(QStringLiteral("C"));
    estados.field(QStringLiteral("TB_ELEMENT")).setAsString(QStringLiteral("Casado otra vez"));
    estados.post();

    // Starts at 5 so that the 1 expected below can only have been written by the call.
    int errorCount = 5;
    const OleVariant resultado = tablas.grabaTabla(demoAdmin(), 7, estados.deltaNull(), errorCount);
    EXPECT_EQ(errorCount, 1);
    EXPECT_FALSE(estados.reconciliar(resultado));
    EXPECT_TRUE(estados.huboErrores());
    EXPECT_EQ(codigoRechazado, QStringLiteral("C"));
    EXPECT_EQ(dialogs.shown, QStringList{QString::fromUtf8("error|Error al Agregar|¡ Código Ya Existe !")});
    // Two rows were appended: X was accepted and is no longer pending, while the rejected C stays
    // in the change log, which leaves one change.
    EXPECT_EQ(estados.changeCount(), 1);
    // The save is not all or nothing: X is stored although C failed in the same delta, and the
    // stored C keeps its old description.
    EXPECT_EQ(
        sqlScalar(demo(), QStringLiteral("SELECT TB_ELEMENT FROM EDOCIVIL WHERE TB_CODIGO = 'X'")).toString(),
        QStringLiteral("Separado(a)"));
    EXPECT_EQ(
        sqlScalar(demo(), QStringLiteral("SELECT TB_ELEMENT FROM EDOCIVIL WHERE TB_CODIGO = 'C'")).toString(),
        QStringLiteral("Casado(a)"));
}

TEST_F(TablasEndToEndTest, aNumericTableIsReadAndSavedWithItsBrackets)
{
    const APIClienteTablas &tablas = APIClienteTablas::getSingleton();
    // Filled with a text beforehand, so the load of periodos below works only if getNumerica
    // replaces it with the periods packet.
    OleVariant art80 = OleVariant(QStringLiteral("basura"));
    VelaClientDataSet encabezado;
    endToEndLoad(encabezado, tablas.getNumerica(demoAdmin(), 1, art80));
    ASSERT_EQ(encabezado.recordCount(), 1);
    VelaClientDataSet periodos;
    endToEndLoad(periodos, art80);
    ASSERT_EQ(periodos.recordCount(), 1);
    ClientDataSet tramos;
    // The brackets have no packet of their own: tramos works on the qryDetail field of the current
    // periodos row, here the one stored period with 11 brackets.
    tramos.setDataSetField(&periodos.field(QStringLiteral("qryDetail")));
    ASSERT_EQ(tramos.recordCount(), 11);

    // The brackets of a new period, and a change of the header, saved together.
    encabezado.edit();
    encabezado.field(QStringLiteral("NU_INGLES")).setAsString(QStringLiteral("Monthly withholding"));
    encabezado.post();
    const DateTime inicio = DateTime::fromQDate(QDate(2025, 1, 1));
    // The new period must be the current row before the loop starts, since tramos appends into the
    // detail of the current period.
    periodos.append();
    periodos.field(QStringLiteral("NU_CODIGO")).setAsInteger(1);
    periodos.field(QStringLiteral("TI_INICIO")).setAsDateTime(inicio);
    periodos.field(QStringLiteral("TI_DESCRIP")).setAsString(QStringLiteral("ISR 2025"));
    periodos.post();
    const double limites[] = {0.01, 746.05, 6332.06};
    for (const double li : limites) {
        tramos.append();
        tramos.field(QStringLiteral("NU_CODIGO")).setAsInteger(1);
        tramos.field(QStringLiteral("TI_INICIO")).setAsDateTime(inicio);
        tramos.field(QStringLiteral("A80_LI")).setAsFloat(li);
        tramos.field(QStringLiteral("A80_CUOTA")).setAsFloat(li / 10);
        tramos.field(QStringLiteral("A80_TASA")).setAsFloat(5);
        tramos.post();
        // The bracket is posted first and then the period that owns it, so no edit is left open
        // when deltaNull is taken.
        periodos.post();
    }

    // Both counts start at -1, so the zeros expected below prove that the call set each of them.
    int errorCount = -1;
    int errorArt80 = -1;
    OleVariant art80Result;
    // One call carries two deltas and brings back two reconcile packets: the header's as the
    // result and the periods' in art80Result. Each must go to the data set that its delta came
    // from.
    const OleVariant resultado = tablas.grabaNumerica(
        demoAdmin(), encabezado.deltaNull(), periodos.deltaNull(), errorCount, errorArt80, art80Result);
    EXPECT_EQ(errorCount, 0);
    EXPECT_EQ(errorArt80, 0);
    EXPECT_TRUE(encabezado.reconciliar(resultado));
    EXPECT_TRUE(periodos.reconciliar(art80Result));

    // Reads into new data sets, so the values checked come from the server and not from the local
    // edits.
    OleVariant releidos;
    VelaClientDataSet otra;
    endToEndLoad(otra, tablas.getNumerica(demoAdmin(), 1, releidos));
    EXPECT_EQ(otra.field(QStringLiteral("NU_INGLES")).asString(), QStringLiteral("Monthly withholding"));
    VelaClientDataSet periodos2;
    endToEndLoad(periodos2, releidos);
    ASSERT_EQ(periodos2.recordCount(), 2);
    periodos2.last();
    EXPECT_EQ(periodos2.field(QStringLiteral("TI_DESCRIP")).asString(), QStringLiteral("ISR 2025"));
    ClientDataSet tramos2;
    tramos2.setDataSetField(&periodos2.field(QStringLiteral("qryDetail")));
    EXPECT_EQ(tramos2.recordCount(), 3);
    // The 11 brackets of the first period plus the 3 added here; a save that replaced or dropped
    // the old ones would give another total.
    EXPECT_EQ(sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM ART_80 WHERE NU_CODIGO = 1")).toInt(),
              14);
}

} // namespace cardo
