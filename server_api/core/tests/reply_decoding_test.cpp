#include "foundation/data_packet.h"
#include "server_api/codec/server_error.h"
#include "server_api/core/reply_decoding.h"
#include "server_api/core/reply_members.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

#include <functional>

namespace cardo {

// One operation row per reply shape.
constexpr ServerOperation kDecodingTestWhole{
    QLatin1String("GetUMA"), QLatin1String("GetUMA"), {}, ReplyShape::FunctionValue};
constexpr ServerOperation kDecodingTestOut{
    QLatin1String("GrabaTabla"), QLatin1String("GrabaTabla"), {}, ReplyShape::OutParameters};
constexpr ServerOperation kDecodingTestArray{
    QLatin1String("GetGlobales"), QLatin1String("GetGlobales"), {}, ReplyShape::VariantArray};
constexpr ServerOperation kDecodingTestMatrix{
    QLatin1String("GetDescripcionesGV"), QLatin1String("GetDescripcionesGV"), {}, ReplyShape::Matrix};
constexpr ServerOperation kDecodingTestFlag{
    QLatin1String("SetFechaLimite"), QLatin1String("fechalimite"), {}, ReplyShape::BooleanMember};
constexpr ServerOperation kDecodingTestWrite{
    QLatin1String("GrabaGlobales"), QLatin1String("globales"), {}, ReplyShape::WriteReply};
constexpr ServerOperation kDecodingTestText{
    QLatin1String("GetTexto"), QLatin1String("GetTexto"), {}, ReplyShape::Text};

static OperationReply decodingTestReplyA(const ServerOperation &operation, const char *text)
{
    OperationReply reply;
    reply.operation = &operation;
    reply.envelope = Envelope::A;
    reply.text = QString::fromUtf8(text);
    return reply;
}

static OperationReply decodingTestReplyB(const ServerOperation &operation, const char *json)
{
    OperationReply reply;
    reply.operation = &operation;
    reply.envelope = Envelope::B;
    reply.object = QJsonDocument::fromJson(QByteArray(json)).object();
    return reply;
}

// The message of the BadReply that f raises; empty (and a failure) when it raises none.
static std::string decodingTestBadReply(const std::function<void()> &f)
{
    try {
        f();
    } catch (const ServerError &e) {
        EXPECT_EQ(e.kind(), ServerError::Kind::BadReply) << e.what();
        return e.message().toStdString();
    }
    ADD_FAILURE() << "no error";
    return {};
}

TEST(DecodeFunctionValue, readsTheVariantOfEitherEnvelope)
{
    EXPECT_EQ(
        decodeFunctionValue(decodingTestReplyB(kDecodingTestWhole, R"({"Content":"5","tipo":"varInteger"})")),
        OleVariant(5));
    EXPECT_EQ(decodeFunctionValue(
                  decodingTestReplyB(kDecodingTestWhole, R"({"Content":"QUJD","tipo":"VarStream"})")),
              OleVariant::fromByteArray("ABC"));
    EXPECT_TRUE(decodeFunctionValue(
                    decodingTestReplyA(kDecodingTestWhole, R"({"Content":["NULL"],"tipo":"varNull"})"))
                    .isNull());
    const OleVariant fecha = decodeFunctionValue(
        decodingTestReplyA(kDecodingTestWhole, R"({"Content":"Ma\u00F1ana","tipo":"varOleStr"})"));
    EXPECT_EQ(fecha, OleVariant("Mañana"));

    EXPECT_EQ(
        decodingTestBadReply([] {
            decodeFunctionValue(decodingTestReplyB(kDecodingTestWhole, R"({"Content":"5","tipo":"varX"})"));
        }),
        "La respuesta de GetUMA no es válida: Valor JSON inválido en \"tipo\": tipo de variante desconocido "
        "'varX'");
    EXPECT_EQ(decodingTestBadReply([] { decodeFunctionValue(decodingTestReplyA(kDecodingTestWhole, "")); }),
              "La respuesta de GetUMA no es válida: el texto de \"Result\" está vacío");
    EXPECT_EQ(decodingTestBadReply(
                  [] { decodeFunctionValue(decodingTestReplyA(kDecodingTestWhole, "{\"Content\"")); }),
              "La respuesta de GetUMA no es válida: el texto de \"Result\" no es JSON válido (posición 10)");
}

TEST(DecodeParameterList, readsAParameterListOnly)
{
    const VelaParams params = decodeParameterList(decodingTestReplyB(
        kDecodingTestWhole,
        R"({"Content":{"0":{"key":"VersionActual","tipoDato":"int","valor":"-1"},)"
        R"("1":{"key":"VersionUltima","tipoDato":"int","valor":"0"}},"tipo":"VelaParams"})"));
    ASSERT_EQ(params.count(), 2);
    EXPECT_EQ(params.at(0).name, QStringLiteral("VersionActual"));
    EXPECT_EQ(params.at(0).value, OleVariant(-1));
    EXPECT_EQ(params.at(1).value, OleVariant(0));

    EXPECT_EQ(decodingTestBadReply([] {
                  decodeParameterList(
                      decodingTestReplyB(kDecodingTestWhole, R"({"Content":"5","tipo":"varInteger"})"));
              }),
              "La respuesta de GetUMA no es válida: se esperaba una lista de parámetros");
}

TEST(DecodeVariantArray, convertsEveryElementToTheElementType)
{
    // Integers and dates become texts; the low bound comes from the reply.
    const OleVariant globales = decodeVariantArray(
        decodingTestReplyA(kDecodingTestArray,
                           R"([{"Valor":"12","Tipo":"Integer"},{"Valor":"Sí","Tipo":"OleStr"},)"
                           R"({"Valor":"","Tipo":"Null"},1])"),
        varOleStr);
    EXPECT_EQ(globales.varType(), varArray | varOleStr);
    EXPECT_EQ(globales.lowBound(), 1);
    EXPECT_EQ(globales.highBound(), 3);
    EXPECT_EQ(globales.at(1), OleVariant("12"));
    EXPECT_EQ(globales.at(2), OleVariant("Sí"));
    EXPECT_EQ(globales.at(3), OleVariant(""));
    EXPECT_TRUE(decodeVariantArray(decodingTestReplyA(kDecodingTestArray, "[]"), varOleStr).isEmpty());

    EXPECT_EQ(
        decodingTestBadReply(
            [] { decodeVariantArray(decodingTestReplyA(kDecodingTestArray, "{}"), varOleStr); }),
        "La respuesta de GetGlobales no es válida: Valor JSON inválido: se esperaba un arreglo y llegó un "
        "objeto");
}

TEST(DecodeMatrix, readsRowsFromZero)
{
    const OleVariant matrix =
        decodeMatrix(decodingTestReplyA(kDecodingTestMatrix, R"([["1","Uno","a"],["2","Dos","b"]])"));
    EXPECT_EQ(matrix.dimCount(), 2);
    EXPECT_EQ(matrix.lowBound(1), 0);
    EXPECT_EQ(matrix.highBound(1), 1);
    EXPECT_EQ(matrix.highBound(2), 2);
    EXPECT_EQ(matrix.at(1, 1), OleVariant("Dos"));
    // An empty matrix is no matrix.
    EXPECT_FALSE(
        decodingTestBadReply([] { decodeMatrix(decodingTestReplyA(kDecodingTestMatrix, "[]")); }).empty());
}

TEST(DecodeBooleanMember, wantsAJsonBoolean)
{
    EXPECT_TRUE(
        decodeBooleanMember(decodingTestReplyA(kDecodingTestFlag, R"({"Response":true})"), "Response"));
    EXPECT_FALSE(
        decodeBooleanMember(decodingTestReplyA(kDecodingTestFlag, R"({"Response":false})"), "Response"));
    const struct
    {
        const char *text;
        const char *message;
    } bad[] = {
        {R"({"Response":"true"})", "La respuesta de SetFechaLimite no es válida: el miembro \"Response\" no "
                                   "es un valor lógico (true o false)"},
        {R"({"Respuesta":true})",
         "La respuesta de SetFechaLimite no es válida: le falta el miembro \"Response\""},
        {"[true]", "La respuesta de SetFechaLimite no es válida: le falta el miembro \"Response\""},
    };
    for (const auto &c : bad) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(decodingTestBadReply([&] {
                      decodeBooleanMember(decodingTestReplyA(kDecodingTestFlag, c.text), "Response");
                  }),
                  c.message);
    }
}

TEST(DecodeWriteReply, givesTheCountAndTheReconcilePacket)
{
    const WriteResult none =
        decodeWriteReply(decodingTestReplyA(kDecodingTestWrite, R"({"ErrorCount":"0","Reconcile":"[]"})"));
    EXPECT_EQ(none.errorCount, 0);
    EXPECT_TRUE(none.reconcile.isNull());
    const WriteResult nullForm = decodeWriteReply(
        decodingTestReplyA(kDecodingTestWrite, R"({"ErrorCount":0,"Reconcile":"[\"NULL\"]"})"));
    EXPECT_TRUE(nullForm.reconcile.isNull());
    const WriteResult rejected = decodeWriteReply(
        decodingTestReplyA(kDecodingTestWrite, R"({"ErrorCount":2,"Reconcile":"[\"QUJD\"]"})"));
    EXPECT_EQ(rejected.errorCount, 2);
    EXPECT_EQ(rejected.reconcile, OleVariant::fromByteArray("ABC"));

    EXPECT_FALSE(decodingTestBadReply([] {
                     decodeWriteReply(
                         decodingTestReplyA(kDecodingTestWrite, R"({"ErrorCount":"dos","Reconcile":"[]"})"));
                 }).empty());
    EXPECT_FALSE(decodingTestBadReply([] {
                     decodeWriteReply(
                         decodingTestReplyA(kDecodingTestWrite, R"({"ErrorCount":1,"Reconcile":"[5]"})"));
                 }).empty());
}

TEST(DecodeText, givesTheTextAsItCame)
{
    EXPECT_EQ(decodeText(decodingTestReplyA(kDecodingTestText, "[1, 2]")), QStringLiteral("[1, 2]"));
}

#ifdef QT_NO_DEBUG
TEST(DecodeReply, refusesADecoderOfAnotherShape)
{
    EXPECT_EQ(decodingTestBadReply([] { decodeMatrix(decodingTestReplyA(kDecodingTestWhole, "[[\"1\"]]")); }),
              "La respuesta de GetUMA no es válida: la operación no devuelve esa forma de resultado");
    EXPECT_FALSE(decodingTestBadReply([] {
                     decodeVariantArray(decodingTestReplyB(kDecodingTestArray, "{}"));
                 }).empty());
    EXPECT_FALSE(
        decodingTestBadReply([] { ReplyMembers(decodingTestReplyB(kDecodingTestWhole, "{}")); }).empty());
}
#endif

TEST(ReplyMembers, readsEachKindOfMember)
{
    const ReplyMembers reply(decodingTestReplyB(
        kDecodingTestOut,
        R"({"ErrorCount":"3","Intentos":2,"Result":{"Content":"QUJD","tipo":"VarStream"},"Existe":true,)"
        R"("Formula":"A\/B","Accesos":[{"Valor":"1","Tipo":"Integer"},{"Valor":"7","Tipo":"Smallint"},0],)"
        R"("Lista":{"Content":{"0":{"key":"Ruta","tipoDato":"string","valor":"\\\\srv"}},"tipo":"VelaParams"}})"));
    EXPECT_EQ(reply.integer("ErrorCount"), 3);
    EXPECT_EQ(reply.integer("Intentos"), 2);
    EXPECT_EQ(reply.variant("Result"), OleVariant::fromByteArray("ABC"));
    EXPECT_TRUE(reply.boolean("Existe"));
    EXPECT_EQ(reply.text("Formula"), QStringLiteral("A/B"));
    const OleVariant accesos = reply.nestedArray("Accesos", varSmallint);
    EXPECT_EQ(accesos.varType(), varArray | varSmallint);
    EXPECT_EQ(accesos.highBound(), 1);
    EXPECT_EQ(accesos.at(1), OleVariant(7));
    const VelaParams lista = reply.parameterList("Lista");
    ASSERT_EQ(lista.count(), 1);
    EXPECT_EQ(lista.at(0).value, OleVariant("\\\\srv"));
}

TEST(ReplyMembers, namesTheMemberThatFails)
{
    const ReplyMembers reply(decodingTestReplyB(
        kDecodingTestOut, R"({"ErrorCount":"3.5","Existe":"true","Result":5,"Formula":7,"Accesos":{}})"));
    const struct
    {
        std::function<void()> read;
        const char *message;
    } cases[] = {
        {[&] { reply.integer("ErrorArt80"); },
         "A la respuesta de GrabaTabla le falta el miembro \"ErrorArt80\""},
        {[&] { reply.integer("ErrorCount"); }, "El miembro \"ErrorCount\" de la respuesta de GrabaTabla no "
                                               "es válido: se esperaba un número entero de 32 "
                                               "bits"},
        {[&] { reply.boolean("Existe"); }, "El miembro \"Existe\" de la respuesta de GrabaTabla no es "
                                           "válido: se esperaba un valor lógico (true o "
                                           "false)"},
        {[&] { reply.variant("Result"); }, "El miembro \"Result\" de la respuesta de GrabaTabla no es "
                                           "válido: Valor JSON inválido: se esperaba un "
                                           "objeto y llegó un número"},
        {[&] { reply.text("Formula"); },
         "El miembro \"Formula\" de la respuesta de GrabaTabla no es válido: se esperaba un texto"},
        {[&] { reply.nestedArray("Accesos", varSmallint); },
         "El miembro \"Accesos\" de la respuesta de GrabaTabla no es válido: se esperaba un arreglo"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(decodingTestBadReply(c.read), c.message);
    }
}

} // namespace cardo

namespace cardo {

constexpr ServerOperation kDecodingTestScalar{
    QLatin1String("GetPrimaRiesgo"), QLatin1String("GetPrimaRiesgo"), {}, ReplyShape::Scalar};

TEST(ReplyMembers, readsTheScalarResult)
{
    const struct
    {
        const char *json;
        double value;
    } numbers[] = {
        {R"({"Result":"2.5987"})", 2.5987},
        {R"({"Result":" -1.5E2 "})", -150},
        {R"({"Result":0.54355})", 0.54355},
        {R"({"Result":"7"})", 7},
    };
    for (const auto &c : numbers) {
        SCOPED_TRACE(c.json);
        const ReplyMembers reply(decodingTestReplyB(kDecodingTestScalar, c.json));
        EXPECT_DOUBLE_EQ(reply.floating("Result"), c.value);
    }
    const ReplyMembers flags(decodingTestReplyB(kDecodingTestScalar, R"({"Result":true})"));
    EXPECT_TRUE(flags.boolean("Result"));
    const ReplyMembers texts(decodingTestReplyB(kDecodingTestScalar, R"({"Result":"  "})"));
    EXPECT_EQ(texts.text("Result"), QStringLiteral("  "));

    for (const char *bad : {R"({"Result":"2,5"})", R"({"Result":"dos"})", R"({"Result":true})",
                            R"({"Result":null})", R"({"Result":"1e999"})"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(decodingTestBadReply([&] {
                         ReplyMembers(decodingTestReplyB(kDecodingTestScalar, bad)).floating("Result");
                     }).empty());
    }
    EXPECT_EQ(
        decodingTestBadReply([] {
            ReplyMembers(decodingTestReplyB(kDecodingTestScalar, R"({"Result":"2,5"})")).floating("Result");
        }),
        "El miembro \"Result\" de la respuesta de GetPrimaRiesgo no es válido: se esperaba un número");
}

// A save's answer: the count and the reconcile are returned as they came when the count is 0 or the
// reconcile lists the refused rows; a count without a refused row raises, with the server's text
// when the answer is one, and the count read stays set.
TEST(ResultadoGrabacion, refusesACountWithoutRefusedRows)
{
    const QByteArray vacio =
        DataPacket::encodeReconcile({{QStringLiteral("TB_CODIGO"), FieldType::String, 6}}, {});
    const QByteArray uno =
        DataPacket::encodeReconcile({{QStringLiteral("TB_CODIGO"), FieldType::String, 6}},
                                    {{DeltaStatus::Modified, 1, QStringLiteral("No"), QString()}});
    const auto miembro = [](const QByteArray &packet) {
        return R"({"Content":")" + packet.toBase64().toStdString() + R"(","tipo":"VarStream"})";
    };
    const std::string nulo = R"({"Content":["NULL"],"tipo":"varNull"})";
    const struct
    {
        std::string conteo;
        std::string resultado;
        int errores;
        const char *mensaje; // nullptr: no error
    } casos[] = {
        {"0", miembro(vacio), 0, nullptr},
        {"0", nulo, 0, nullptr},
        {"\"1\"", miembro(uno), 1, nullptr},
        {"1", miembro(vacio), 1, "El servidor no grabó los cambios"},
        {"2", nulo, 2, "El servidor no grabó los cambios"},
        {"1", miembro("XYZ"), 1, "El servidor no grabó los cambios"},
    };
    for (const auto &c : casos) {
        const std::string json = R"({"ErrorCount":)" + c.conteo + R"(,"Result":)" + c.resultado + "}";
        SCOPED_TRACE(json);
        const ReplyMembers reply(decodingTestReplyB(kDecodingTestOut, json.c_str()));
        int errorCount = -1;
        if (c.mensaje == nullptr) {
            EXPECT_EQ(resultadoGrabacion(reply, errorCount), reply.variant("Result"));
        } else {
            try {
                resultadoGrabacion(reply, errorCount);
                ADD_FAILURE() << "no error";
            } catch (const ServerError &e) {
                EXPECT_EQ(e.message(), QString::fromUtf8(c.mensaje));
            }
        }
        EXPECT_EQ(errorCount, c.errores);
    }
    try {
        compruebaGrabacion(1, OleVariant(QString::fromUtf8("Período bloqueado")));
        ADD_FAILURE() << "no error";
    } catch (const ServerError &e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("Período bloqueado"));
    }
}

// An array answer shorter than its operation's values is refused, naming the operation.
TEST(ExigeElementos, refusesAShortArray)
{
    const OleVariant doce = OleVariant::createArray(0, 11);
    EXPECT_EQ(exigeElementos(doce, 12, QLatin1String("GetSaldosVacacion")).highBound(), 11);
    EXPECT_EQ(decodingTestBadReply([] {
                  exigeElementos(OleVariant::createArray(0, 9), 12, QLatin1String("GetSaldosVacacion"));
              }),
              "La respuesta de GetSaldosVacacion trae 10 de los 12 valores que debe");
    EXPECT_EQ(decodingTestBadReply(
                  [] { exigeElementos(OleVariant::null(), 12, QLatin1String("GetSaldosVacacion")); }),
              "La respuesta de GetSaldosVacacion trae 0 de los 12 valores que debe");
}

} // namespace cardo
