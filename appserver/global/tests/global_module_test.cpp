/*
 * Tests the global settings module by posting requests to it and checking the replies: the mapping
 * of positions to setting numbers, writing and reading back, refusals, the limit date and the
 * descriptions. Reads go through lee, or through globales, which also unpacks the array; setting
 * writes go through graba, which builds a full delta from a few changes. The refusal test first
 * stores a known value, so that its last read can show that the refused writes left it alone.
 */
#include "foundation/globales_tabla.h"
#include "appserver/global/global_module.h"
#include "appserver/core/sql_exec.h"
#include "appserver/tests/appserver_module_support.h"

#include <QJsonArray>

namespace cardo {

// Helpers that build the module's requests. The reads send "Empresa" with oleVariantToJson and the
// writes with varArrayToJson, so the two forms are not interchangeable here.
class GlobalModuleTest : public AppserverModuleTest
{
protected:
    // Envelope A reads: "Empresa" as a variant object.
    static AppserverTestReply lee(AppserverModuleClient &client, const char *resource,
                                  const OleVariant &empresa)
    {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), empresa, false);
        return client.post(ServerModule::Global, resource, request);
    }

    static OleVariant globales(AppserverModuleClient &client, const OleVariant &empresa)
    {
        // An EXPECT and not an ASSERT: the fatal macros of Google Test need a function that
        // returns void. After a failed read the conversion below still runs, and the caller's own
        // checks stop the test.
        const AppserverTestReply reply = lee(client, "GetGlobales", empresa);
        EXPECT_FALSE(reply.error()) << reply.body.constData();
        return jsonToVarArray(reply.resultA(), varOleStr);
    }

    // The writes: "Empresa" as a bare variant array, the positions 0..426 with "NIL" where
    // nothing changes.
    static AppserverTestReply graba(AppserverModuleClient &client, const OleVariant &empresa,
                                    std::initializer_list<std::pair<int, const char *>> cambios)
    {
        // The upper bound is inclusive, so the array has one element more than kNumGlobales.
        // Element 0 belongs to no setting, since position 0 has no setting number.
        OleVariant delta = OleVariant::createArray(0, Globales::kNumGlobales, varOleStr);
        for (int p = 0; p <= Globales::kNumGlobales; ++p) {
            delta.setAt(p, OleVariant(QStringLiteral("NIL")));
        }
        // The tests name settings by number and the delta is indexed by position, hence the
        // conversion: 41 stays 41, while 2081 goes to element 426. A number outside the two ranges
        // would land in element 0, so pass mapped numbers here.
        for (const auto &[numero, texto] : cambios) {
            delta.setAt(GlobalModule::posicionGlobal(numero), OleVariant(QString::fromUtf8(texto)));
        }
        RestRequest request;
        varArrayToJson(request.addMember(QLatin1String("Empresa")), empresa);
        varArrayToJson(request.addMember(QLatin1String("Delta")), delta);
        request.addBoolean(QLatin1String("ActualizaDiccion"), true);
        return client.post(ServerModule::Global, "globales", request);
    }
};

TEST(GlobalModuleNumbers, mapPositionsToSettingNumbers)
{
    // Both ends of both ranges. The second range is shifted by 1655: 346 + 1655 = 2001 and 426 +
    // 1655 = 2081.
    const struct
    {
        int posicion;
        int numero;
    } cases[] = {{1, 1}, {345, 345}, {346, 2001}, {426, 2081}};
    for (const auto &c : cases) {
        EXPECT_EQ(GlobalModule::numeroGlobal(c.posicion), c.numero);
        EXPECT_EQ(GlobalModule::posicionGlobal(c.numero), c.posicion);
    }
    for (int outside : {0, 427, -1}) {
        EXPECT_EQ(GlobalModule::numeroGlobal(outside), 0);
    }
    // 346 is a valid position but not a setting number, because the numbers jump from 345 to 2001.
    // 2000 and 2082 are the neighbours of the second range.
    for (int outside : {0, 346, 2000, 2082}) {
        EXPECT_EQ(GlobalModule::posicionGlobal(outside), 0);
    }
}

TEST_F(GlobalModuleTest, writesSettingsAndReadsThemBack)
{
    auto admin = this->admin();
    const OleVariant antes = globales(*admin, demoAdmin());
    // Fatal checks, since the element reads that follow rely on these bounds.
    ASSERT_EQ(antes.lowBound(), 0);
    ASSERT_EQ(antes.highBound(), Globales::kNumGlobales);
    // The demo company comes with its identification; settings it has not stored read empty.
    EXPECT_EQ(antes.at(1).toString(), QString::fromUtf8("Empresa de Demostración, S.A. de C.V."));
    EXPECT_EQ(antes.at(2).toString(), QStringLiteral("Av. Hidalgo"));
    EXPECT_EQ(antes.at(41).toString(), QString());

    // The values cover an accented letter, a slash and a comma in the text, which have to survive
    // the JSON round trip, and the last position of the array through setting 2081.
    const AppserverTestReply write =
        graba(*admin, demoAdmin(), {{1, "Peña/Ruiz, S.A."}, {41, "S"}, {2081, "N"}, {68, "20250131"}});
    ASSERT_FALSE(write.error()) << write.body.constData();
    // Compares the bytes, not the parsed value: "Result" is a string that itself holds JSON, with
    // its quotes escaped, and the reconcile list is a string once more inside that. jsonToResponse
    // below parses this inner text.
    EXPECT_EQ(write.body,
              QByteArray(R"({"Result":"{\"ErrorCount\":0,\"Reconcile\":\"[]\"}","Error":false})"));
    const WriteReply reply = jsonToResponse(write.envelope.value(QStringLiteral("Result")).toString());
    EXPECT_EQ(reply.errorCount, 0);
    EXPECT_TRUE(reply.reconcile.isEmpty());

    // "NIL" leaves a setting as it is.
    ASSERT_FALSE(graba(*admin, demoAdmin(), {{41, "NIL"}, {2, "Segunda"}}).error());

    // Read back in another user's session: the settings belong to the company, not to the session
    // that wrote them. Setting 41 must still be "S" after the second write, which sent "NIL" for
    // it.
    auto usuario = this->usuario();
    const OleVariant leidos = globales(*usuario, demoUsuario());
    EXPECT_EQ(leidos.at(1).toString(), QString::fromUtf8("Peña/Ruiz, S.A."));
    EXPECT_EQ(leidos.at(2).toString(), QStringLiteral("Segunda"));
    EXPECT_EQ(leidos.at(41).toString(), QStringLiteral("S"));
    EXPECT_EQ(leidos.at(68).toString(), QStringLiteral("20250131"));
    EXPECT_EQ(leidos.at(GlobalModule::posicionGlobal(2081)).toString(), QStringLiteral("N"));
    // The user of the last write is not part of the settings array, so it is read from the table.
    // Setting 2 was written by the administrator, whose user code is 1.
    EXPECT_EQ(sqlScalar(server->storage().empresa(QStringLiteral("DEMO")),
                        QStringLiteral("SELECT US_CODIGO FROM GLOBALES WHERE GL_CODIGO = 2"))
                  .toInt(),
              1);
}

TEST_F(GlobalModuleTest, refusesWritesWithoutTheRightOrTheSession)
{
    auto admin = this->admin();
    // The value that has to be still there at the end, after all the refusals.
    ASSERT_FALSE(graba(*admin, demoAdmin(), {{1, "Original"}}).error());

    auto usuario = this->usuario();
    const AppserverTestReply sinDerecho = graba(*usuario, demoUsuario(), {{1, "Cambiada"}});
    EXPECT_TRUE(sinDerecho.error());
    // Envelope A carries the message in "Result".
    EXPECT_EQ(sinDerecho.envelope.value(QStringLiteral("Result")).toString(),
              QString::fromUtf8("No tiene derecho sobre «Globales de Empresa»"));
    // The administrator's record in the limited user's session: refused as well.
    EXPECT_TRUE(graba(*usuario, demoAdmin(), {{1, "Cambiada"}})
                    .message()
                    .contains(QStringLiteral("no corresponde al usuario de la sesión")));
    // A client that has not logged in, sending a record that the administrator's session could
    // use.
    auto anonimo = client();
    EXPECT_TRUE(graba(*anonimo, demoAdmin(), {{1, "Cambiada"}})
                    .message()
                    .contains(QStringLiteral("No hay una sesión activa")));
    // A record without a code, and a delta that is no array.
    EXPECT_TRUE(graba(*admin, varArrayOf({OleVariant(1)}), {{1, "Cambiada"}}).error());
    // Built by hand because graba can only send a well-formed array. The error has to name the
    // offending member, "Delta".
    RestRequest malo;
    varArrayToJson(malo.addMember(QLatin1String("Empresa")), demoAdmin());
    malo.addText(QLatin1String("Delta"), u"DROP TABLE GLOBALES");
    malo.addBoolean(QLatin1String("ActualizaDiccion"), false);
    EXPECT_TRUE(
        admin->post(ServerModule::Global, "globales", malo).message().contains(QStringLiteral("\"Delta\"")));

    // A refusal must not have written anything, not even in part.
    EXPECT_EQ(globales(*admin, demoAdmin()).at(1).toString(), QStringLiteral("Original"));
}

TEST_F(GlobalModuleTest, keepsTheLimitDateAndTheDescriptions)
{
    auto admin = this->admin();
    // Taken before the write, to be compared with the moment that the module stores for the
    // change.
    const qint64 momento = clock.now();
    RestRequest fecha;
    varArrayToJson(fecha.addMember(QLatin1String("Empresa")), demoAdmin());
    fecha.addText(QLatin1String("Fecha"), dateToJson(DateTime::encodeDate(2025, 3, 15)));
    const AppserverTestReply set = admin->post(ServerModule::Global, "fechalimite", fecha);
    ASSERT_FALSE(set.error()) << set.body.constData();
    EXPECT_EQ(set.resultA().toObject().value(QStringLiteral("Response")), QJsonValue(true));

    const AppserverTestReply limite = lee(*admin, "GetFechaLimite", demoAdmin());
    ASSERT_FALSE(limite.error()) << limite.body.constData();
    // Four values: a text that names the user, the date as yyyymmdd, the user code and the moment
    // of the change.
    const OleVariant valores = jsonToOleVariant(limite.resultA());
    ASSERT_EQ(valores.highBound() - valores.lowBound() + 1, 4);
    EXPECT_EQ(valores.at(1).toString(), QStringLiteral("20250315"));
    EXPECT_EQ(valores.at(2).toInt(), 1);
    // One millisecond of tolerance, as the moment has passed through a date value and JSON.
    EXPECT_NEAR(valores.at(3).toDateTime().toQDateTime().toMSecsSinceEpoch(), double(momento), 1.0);
    EXPECT_TRUE(valores.at(0).toString().contains(QStringLiteral("usuario 1")));
    // The limit date is also an ordinary setting in the array. Its number serves directly as the
    // index because numbers up to 345 equal their positions.
    EXPECT_EQ(globales(*admin, demoAdmin()).at(GlobalModule::kGlobalFechaLimite).toString(),
              QStringLiteral("20250315"));

    // The limited group lacks the right of the limit date.
    auto usuario = this->usuario();
    RestRequest ajena;
    varArrayToJson(ajena.addMember(QLatin1String("Empresa")), demoUsuario());
    ajena.addText(QLatin1String("Fecha"), u"");
    EXPECT_TRUE(usuario->post(ServerModule::Global, "fechalimite", ajena).error());

    // The descriptions: 14 rows of code and description, as the page sends them (3 columns).
    OleVariant matriz = OleVariant::createArray(0, 13, 0, 2);
    // Code and description depend on the row, so a shifted or swapped row would show when they are
    // read back. The third column is sent empty.
    for (int row = 0; row < 14; ++row) {
        matriz.setAt(row, 0, OleVariant(QString::number(100 + row)));
        matriz.setAt(row, 1, OleVariant(QStringLiteral("Variable %1").arg(row)));
        matriz.setAt(row, 2, OleVariant(QString()));
    }
    RestRequest descripciones;
    varArrayToJson(descripciones.addMember(QLatin1String("Empresa")), demoAdmin());
    varMatrixToJson(descripciones.addMember(QLatin1String("Delta")), matriz);
    descripciones.addBoolean(QLatin1String("ActualizaDiccion"), true);
    ASSERT_FALSE(admin->post(ServerModule::Global, "descripcionesgv", descripciones).error());
    const AppserverTestReply leidas = lee(*admin, "GetDescripcionesGV", demoAdmin());
    ASSERT_FALSE(leidas.error()) << leidas.body.constData();
    const OleVariant vuelta = jsonToVarMatrix(leidas.resultA());
    ASSERT_EQ(vuelta.highBound(1), 13);
    // The read returns two columns, code and description, although three were sent.
    ASSERT_EQ(vuelta.highBound(2), 1);
    // Row 3 was sent with code 100 + 3, and the last row checks that all 14 arrived in order.
    EXPECT_EQ(vuelta.at(3, 0).toString(), QStringLiteral("103"));
    EXPECT_EQ(vuelta.at(13, 1).toString(), QStringLiteral("Variable 13"));
}

} // namespace cardo
