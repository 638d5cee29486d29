/*
 * Checks that a company's settings, its limit date and the descriptions of its additional values
 * survive the trip through the client to the server and back. Settings travel as one array with a
 * place for each, built by cambios, where "NIL" stands for no change. Each test logs in by itself,
 * because the server decides by the session's user whether a write is allowed. Results are read
 * back through the client and, for one setting, from the GLOBALES table as well.
 */
#include "foundation/globales_tabla.h"
#include "appserver/global/global_module.h"
#include "appserver/catalogos/demo_razones_invitadores.h"
#include "foundation/cifrado.h"
#include "server_api/e2e/tests/end_to_end_support.h"
#include "server_api/global/api_cliente_global.h"
#include "server_api/login/api_cliente_login.h"

namespace cardo {

class GlobalEndToEndTest : public EndToEndTest
{
protected:
    // The settings as the company's settings object writes them: every position, "NIL" where
    // nothing changes.
    static OleVariant cambios(std::initializer_list<std::pair<int, QString>> valores)
    {
        // Both bounds are inclusive, so the array has kNumGlobales + 1 places; the loop below runs
        // to <= for that reason, and no place is left without a value.
        OleVariant delta = OleVariant::createArray(0, Globales::kNumGlobales, varOleStr);
        for (int p = 0; p <= Globales::kNumGlobales; ++p) {
            delta.setAt(p, OleVariant(QStringLiteral("NIL")));
        }
        // The pairs carry setting numbers, not array places, and posicionGlobal turns one into the
        // other. If a number is given twice, the later text stays.
        for (const auto &[numero, texto] : valores) {
            delta.setAt(GlobalModule::posicionGlobal(numero), OleVariant(texto));
        }
        return delta;
    }
};

TEST_F(GlobalEndToEndTest, writesASettingAndReadsItBack)
{
    const APIClienteGlobal &global = APIClienteGlobal::getSingleton();
    endToEndEntra(QStringLiteral("ADMIN"), appserverTestAdminClave());
    const OleVariant antes = global.getGlobales(demoAdmin());
    ASSERT_TRUE(antes.isArray());
    EXPECT_EQ(antes.lowBound(), 0);
    EXPECT_EQ(antes.highBound(), Globales::kNumGlobales);
    // The expected name comes from the same list that the demo company's data is checked against
    // again in the refusal test, so a change of the demo data needs no change here.
    const QString razonSocial = DemoRazonesInvitadores::globalesIdentificacion().front().second;
    EXPECT_EQ(antes.at(1).toString(), razonSocial);

    // Starts at -1 so that the 0 expected below must have been written by the call.
    int errorCount = -1;
    // The text with "ñ", a slash and a comma checks that the trip does not alter special
    // characters; 2081 checks a setting whose place has to be looked up with posicionGlobal.
    const OleVariant reconcile = global.grabaGlobales(demoAdmin(),
                                                      cambios({{1, QString::fromUtf8("Peña/Ruiz, S.A.")},
                                                               {41, QStringLiteral("S")},
                                                               {2081, QStringLiteral("N")}}),
                                                      true, errorCount);
    EXPECT_EQ(errorCount, 0);
    EXPECT_TRUE(reconcile.isNull());
    // "NIL" leaves a setting as it was.
    global.grabaGlobales(demoAdmin(), cambios({{41, QStringLiteral("NIL")}, {2, QStringLiteral("Segunda")}}),
                         false, errorCount);
    EXPECT_EQ(errorCount, 0);

    // Another user of the company reads what was written.
    APIClienteLogin::getSingleton().usuarioLogout(1);
    endToEndEntra(QStringLiteral("USUARIO"), appserverTestUsuarioClave());
    const OleVariant leidos = global.getGlobales(demoUsuario());
    EXPECT_EQ(leidos.at(1).toString(), QString::fromUtf8("Peña/Ruiz, S.A."));
    EXPECT_EQ(leidos.at(2).toString(), QStringLiteral("Segunda"));
    // The second write sent "NIL" for 41, so the "S" of the first one must still be there. Setting
    // 1 was kept the same way, through the default fill of cambios.
    EXPECT_EQ(leidos.at(41).toString(), QStringLiteral("S"));
    EXPECT_EQ(leidos.at(GlobalModule::posicionGlobal(2081)).toString(), QStringLiteral("N"));
    EXPECT_EQ(
        sqlScalar(demo(), QStringLiteral("SELECT GL_FORMULA FROM GLOBALES WHERE GL_CODIGO = 1")).toString(),
        QString::fromUtf8("Peña/Ruiz, S.A."));

    // The limit date.
    endToEndEntra(QStringLiteral("ADMIN"), appserverTestAdminClave());
    const DateTime limite = DateTime::fromQDate(QDate(2025, 1, 31));
    EXPECT_TRUE(global.setFechaLimite(demoAdmin(), limite));
    // The limit date comes back with who set it: description, "yyyymmdd", user, when.
    const OleVariant fecha = global.getFechaLimite(demoAdmin());
    ASSERT_TRUE(fecha.isArray());
    // Counted from lowBound, so the check holds whatever index the array starts at. The second
    // place is the date and the third the code of the user who set it, 1 for ADMIN.
    ASSERT_EQ(fecha.highBound() - fecha.lowBound() + 1, 4);
    EXPECT_EQ(fecha.at(fecha.lowBound() + 1).toString(), QStringLiteral("20250131"));
    EXPECT_EQ(fecha.at(fecha.lowBound() + 2).toInt(), 1);
    // The limit date is also one of the settings, so both ways of reading it must agree.
    EXPECT_EQ(global.getGlobales(demoAdmin()).at(GlobalModule::kGlobalFechaLimite).toString(),
              QStringLiteral("20250131"));
}

TEST_F(GlobalEndToEndTest, refusesAWriteWithoutTheRightAndKeepsTheSettings)
{
    const APIClienteGlobal &global = APIClienteGlobal::getSingleton();
    int errorCount = 0;
    // No one has logged in yet, so this refusal is for the missing session and any Error will do.
    // The second attempt has a session and must fail for the right, which is why its message is
    // checked.
    EXPECT_THROW(global.grabaGlobales(demoUsuario(), cambios({{1, QStringLiteral("X")}}), false, errorCount),
                 Error);
    endToEndEntra(QStringLiteral("USUARIO"), appserverTestUsuarioClave());
    try {
        global.grabaGlobales(demoUsuario(), cambios({{1, QStringLiteral("X")}}), false, errorCount);
        ADD_FAILURE() << "a write without the right was accepted";
    } catch (const Error &error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("No tiene derecho")))
            << error.message().toStdString();
    }
    // The "X" was not stored: setting 1 still holds the demo company's name.
    EXPECT_EQ(global.getGlobales(demoUsuario()).at(1).toString(),
              DemoRazonesInvitadores::globalesIdentificacion().front().second);
}

TEST_F(GlobalEndToEndTest, writesTheDescriptionsOfTheAdditionalValuesAndReadsThemBack)
{
    const APIClienteGlobal &global = APIClienteGlobal::getSingleton();
    endToEndEntra(QStringLiteral("ADMIN"), appserverTestAdminClave());
    // Rows of code, description and a third column that the page sends along.
    OleVariant matriz = OleVariant::createArray(0, 13, 0, 2);
    // The bounds 0 to 13 make 14 rows, with codes 100 to 113. Row 3 therefore carries "103" and
    // "Variable 3 año", the pair looked for after reading back.
    for (int row = 0; row < 14; ++row) {
        matriz.setAt(row, 0, OleVariant(QString::number(100 + row)));
        matriz.setAt(row, 1, OleVariant(QString::fromUtf8("Variable %1 año").arg(row)));
        matriz.setAt(row, 2, OleVariant(QString()));
    }
    int errorCount = -1;
    EXPECT_TRUE(global.grabaDescripcionesGV(demoAdmin(), matriz, true, errorCount).isNull());
    EXPECT_EQ(errorCount, 0);
    const OleVariant leidas = global.getDescripcionesGV(demoAdmin());
    ASSERT_EQ(leidas.lowBound(1), 0);
    ASSERT_EQ(leidas.highBound(1), 13);
    EXPECT_EQ(leidas.at(3, 0).toString(), QStringLiteral("103"));
    EXPECT_EQ(leidas.at(3, 1).toString(), QString::fromUtf8("Variable 3 año"));
}

} // namespace cardo
