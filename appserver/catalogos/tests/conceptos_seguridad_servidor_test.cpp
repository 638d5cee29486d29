/*
 * Tests which concepts a session may read and how the version queries of the concept dialog are
 * answered. Each test prepares rows directly in the DEMO database, then logs in and asks over
 * HTTP. The first test also changes the group's rights on the running server between reads.
 */
#include "appserver/core/rights_table.h"
#include "appserver/core/sql_exec.h"
#include "appserver/tests/appserver_module_support.h"
#include "server_api/catalogos/catalogos_numeros.h"

#include <algorithm>

namespace cardo {

// The reads are compared as text: lee turns a packet into concept numbers joined by commas, so one
// comparison covers both content and order.
class ConceptosSeguridadServidorTest : public AppserverModuleTest
{
protected:
    static constexpr int kDerecho = descriptorCatalogo(Cds::Conceptos).derecho;

    // The concept numbers that a read gives, or the error's message.
    static QString lee(AppserverModuleClient &client, const char *operacion, const OleVariant &empresa,
                       int numero = 0)
    {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), empresa, true);
        // Without a number the parameter is left out, as for the list reads; the detail reads pass
        // the concept they want.
        if (numero > 0) {
            request.addInteger(QLatin1String("iNumeroConcepto"), numero);
        }
        const AppserverTestReply reply = client.post(ServerModule::Catalogos, operacion, request);
        // An error comes back in the same string as the numbers would, so a test recognises a
        // refusal by looking for "derecho" in it.
        if (reply.error()) {
            return reply.message();
        }
        const AppserverTestPacket p = appserverTestReadPacket(jsonToOleVariant(reply.result()).toByteArray());
        QStringList numeros;
        for (int i = 0; i < p.rows.size(); ++i) {
            numeros << p.value(i, QStringLiteral("CO_NUMERO")).toString();
        }
        // No rows give an empty text. Splitting that yields one empty entry, not zero, so the
        // callers that count entries need at least one concept to be visible.
        return numeros.join(QLatin1Char(','));
    }
};

// A user without the add or modify right sees the concepts open to all groups and those whose
// access groups name his group (the session's, whatever the request says); the "Rediza" reads are
// his only with one of those rights; the administrators see everything.
TEST_F(ConceptosSeguridadServidorTest, readsFollowTheSessionGroup)
{
    const QSqlDatabase demo = server->storage().empresa(QStringLiteral("DEMO"));
    // Opens all concepts first, so that just the three restricted below can be missing from a
    // read.
    sqlExec(demo, QStringLiteral("UPDATE CONCEPTO SET CO_VER_ACC = 'N'"));
    // The three lists are chosen around group 2. "1,12" and "22" contain the digit 2 without
    // naming the group, and "5,2" names it as its second entry. Comparing by part of the text
    // would wrongly show concepts 1 and 3.
    sqlExec(demo,
            QStringLiteral("UPDATE CONCEPTO SET CO_VER_ACC = 'S', CO_GPO_ACC = '1,12' WHERE CO_NUMERO = 1"));
    sqlExec(demo,
            QStringLiteral("UPDATE CONCEPTO SET CO_VER_ACC = 'S', CO_GPO_ACC = '5,2' WHERE CO_NUMERO = 2"));
    sqlExec(demo,
            QStringLiteral("UPDATE CONCEPTO SET CO_VER_ACC = 'S', CO_GPO_ACC = '22' WHERE CO_NUMERO = 3"));
    const int todos = sqlScalar(demo, QStringLiteral("SELECT COUNT(*) FROM CONCEPTO")).toInt();

    // With the consult right alone the group filter applies and the "Rediza" reads are refused.
    server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"), kDerecho,
                                   DerechoConsulta);
    auto c = client();
    ASSERT_FALSE(appserverTestLogin(*c, QStringLiteral("USUARIO"), appserverTestUsuarioClave()).error());
    const QStringList vistos = lee(*c, "GetConceptosSeguridadBasico", demoUsuario()).split(QLatin1Char(','));
    // Concepts 1 and 3 are the two missing.
    EXPECT_EQ(int(vistos.size()), todos - 2);
    EXPECT_TRUE(vistos.contains(QStringLiteral("2")));
    EXPECT_FALSE(vistos.contains(QStringLiteral("1")));
    EXPECT_FALSE(vistos.contains(QStringLiteral("3")));
    EXPECT_EQ(lee(*c, "GetConceptoSeguridadDetalle", demoUsuario(), 2), QStringLiteral("2"));
    // A hidden concept gives an empty packet and no error, unlike the "Rediza" reads below, which
    // are refused outright.
    EXPECT_EQ(lee(*c, "GetConceptoSeguridadDetalle", demoUsuario(), 1), QString());
    EXPECT_TRUE(lee(*c, "GetConceptosRedizaBasico", demoUsuario()).contains(QStringLiteral("derecho")));
    EXPECT_TRUE(lee(*c, "GetConceptoRedizaDetalle", demoUsuario(), 1).contains(QStringLiteral("derecho")));

    // The session of c stays open and does not log in again, so the reads that follow also show
    // that a changed right takes effect at once.
    server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"), kDerecho,
                                   DerechoConsulta | DerechoAlta);
    // The full count includes concepts 1 and 3: these reads do not filter by group. The detail of
    // concept 1, empty a moment ago, is now given.
    EXPECT_EQ(int(lee(*c, "GetConceptosRedizaBasico", demoUsuario()).split(QLatin1Char(',')).size()), todos);
    EXPECT_EQ(lee(*c, "GetConceptoRedizaDetalle", demoUsuario(), 1), QStringLiteral("1"));

    auto admin = client();
    ASSERT_FALSE(appserverTestLogin(*admin, QStringLiteral("ADMIN"), appserverTestAdminClave()).error());
    EXPECT_EQ(int(lee(*admin, "GetConceptosSeguridadBasico", demoAdmin()).split(QLatin1Char(',')).size()),
              todos);
}

// The concept dialog's two version queries are answered from the version rows with the number
// bound: the last version with the concept's description, and the last five, oldest first. The
// same text with anything but an integer in place of the number is refused.
TEST_F(ConceptosSeguridadServidorTest, versionQueriesAnswerFromTheVersionRows)
{
    const QSqlDatabase demo = server->storage().empresa(QStringLiteral("DEMO"));
    // Clears the versions from the demo data, so that the seven inserted below are the only ones
    // of concept 1.
    sqlExec(demo, QStringLiteral("DELETE FROM KAR_CONCEP WHERE CO_NUMERO = 1"));
    // Seven versions are more than the five the list query may give, so its limit shows. Each
    // formula carries its version number, and only version 6 is authorised, which lets a mixed-up
    // row be noticed.
    for (int v = 1; v <= 7; ++v) {
        sqlExec(
            demo,
            QStringLiteral("INSERT INTO KAR_CONCEP (CO_NUMERO, KC_VERSION, CO_DESCRIP, CO_TIPO, CO_FORMULA, "
                           "US_CODIGO, AUTORIZADO, USAUTORIZA) VALUES (1, ?, 'Sueldo', 1, ?, 2, ?, ?)"),
            {v, QStringLiteral("SALARIO * %1").arg(v), v == 6 ? QStringLiteral("S") : QStringLiteral("N"),
             v == 6 ? 1 : 0});
    }
    auto c = client();
    ASSERT_FALSE(appserverTestLogin(*c, QStringLiteral("ADMIN"), appserverTestAdminClave()).error());
    // Posts the text to the general query operation of the Consultas module, not to the
    // catalogues.
    const auto consulta = [&](const QString &sql) {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), demoAdmin(), true);
        request.addText(QLatin1String("sSQL"), sql);
        return c->post(ServerModule::Consultas, "GetQueryGralTodos", request);
    };
    const QString version = QStringLiteral("select * from CONCEPTOVR CVR left join CONCEPTO C on "
                                           "CVR.CO_NUMERO = C.CO_NUMERO where C.CO_NUMERO = %1");
    // The inner query takes the five highest versions, 7 down to 3, and the outer one turns them
    // round to 3 up to 7. Ordering upwards in the inner query would give 1 to 5 instead.
    const QString listado = QStringLiteral(
        "SELECT * from ( select TOP 5 C.CO_DESCRIP,KC.KC_VERSION, KC.CO_FORMULA, KC.CO_X_ISPT,KC.US_FEC_MOD, "
        "KC.US_CODIGO, KC.USAUTORIZA, KC.AUTORIZADO  from KAR_CONCEP KC LEFT JOIN CONCEPTO C on KC.CO_NUMERO "
        "= "
        "C.CO_NUMERO where KC.CO_NUMERO = %1 order by KC.KC_VERSION DESC ) as KAR order by KC_VERSION ASC");

    const AppserverTestReply ultima = consulta(version.arg(1));
    ASSERT_FALSE(ultima.error()) << ultima.body.constData();
    const AppserverTestPacket u = appserverTestReadPacket(jsonToOleVariant(ultima.result()).toByteArray());
    // Stops the test when there is no row, as the lines below read row 0.
    ASSERT_EQ(u.rows.size(), 1);
    EXPECT_EQ(u.value(0, QStringLiteral("KC_VERSION")).toInt(), 7);
    EXPECT_EQ(u.value(0, QStringLiteral("CO_DESCRIP")).toString(), QStringLiteral("Sueldo"));

    const AppserverTestReply cinco = consulta(listado.arg(1));
    ASSERT_FALSE(cinco.error()) << cinco.body.constData();
    const AppserverTestPacket l = appserverTestReadPacket(jsonToOleVariant(cinco.result()).toByteArray());
    // Joins version, formula and authorisation of each row, so that a single comparison checks the
    // values, the order and the number of rows.
    QStringList filas;
    for (int i = 0; i < l.rows.size(); ++i) {
        filas << l.value(i, QStringLiteral("KC_VERSION")).toString() + QLatin1Char('|') +
                     l.value(i, QStringLiteral("CO_FORMULA")).toString() + QLatin1Char('|') +
                     l.value(i, QStringLiteral("AUTORIZADO")).toString();
    }
    EXPECT_EQ(filas, QStringList({"3|SALARIO * 3|N", "4|SALARIO * 4|N", "5|SALARIO * 5|N", "6|SALARIO * 6|S",
                                  "7|SALARIO * 7|N"}));

    // Here the placeholder receives text that begins with a valid number, so reading only its
    // leading digits would not be enough to refuse it.
    EXPECT_TRUE(consulta(listado.arg(QStringLiteral("1 OR 1=1"))).error());
    EXPECT_TRUE(consulta(version.arg(QStringLiteral("1; DELETE FROM KAR_CONCEP"))).error());
    // All seven versions are still there, so the DELETE attached to the refused text did not run.
    EXPECT_EQ(sqlScalar(demo, QStringLiteral("SELECT COUNT(*) FROM KAR_CONCEP WHERE CO_NUMERO = 1")).toInt(),
              7);
}

} // namespace cardo
