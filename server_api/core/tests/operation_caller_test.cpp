#include "server_api/codec/server_error.h"
#include "server_api/core/connection_error.h"
#include "server_api/core/operation_caller.h"
#include "server_api/core/reconcile_resend.h"
#include "server_api/core/tests/rest_test_server.h"

#include "foundation/format_settings.h"
#include "foundation/vela_params.h"
#include "server_api/core/reply_decoding.h"
#include "server_api/core/reply_members.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <thread>

namespace cardo {

// A stand-in for a module's operation table: one operation of an envelope-A module and one of an
// envelope-B module.
constexpr RequestMember kCallerTestGlobalesMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Integer},
    {QLatin1String("sFiltro"), MemberKind::Text},
};
constexpr ServerOperation kCallerTestGrabaGlobales{QLatin1String("GrabaGlobales"), QLatin1String("globales"),
                                                   kCallerTestGlobalesMembers, ReplyShape::WriteReply};
constexpr RequestMember kCallerTestTablaMembers[] = {
    {QLatin1String("iTabla"), MemberKind::Integer},
    {QLatin1String("lActivos"), MemberKind::Boolean},
};
constexpr ServerOperation kCallerTestGetTabla{QLatin1String("GetTabla"), QLatin1String("GetTabla"),
                                              kCallerTestTablaMembers, ReplyShape::FunctionValue};

// Replies by path; the reply body is sent as is.
class CallerTestServer final
{
public:
    explicit CallerTestServer(std::map<std::string, std::pair<int, std::string>> replies)
        : m_replies(std::move(replies))
        , m_server([this](httplib::Server &s) {
            s.Post(R"(.*)", [this](const httplib::Request &req, httplib::Response &res) {
                const auto it = m_replies.find(req.path);
                if (it == m_replies.end()) {
                    res.status = 404;
                    return;
                }
                res.status = it->second.first;
                res.set_content(it->second.second, "application/json; charset=utf-8");
            });
        })
    {}

    RestSettings settings() const
    {
        RestSettings settings;
        settings.serverUrl = m_server.origin() + QStringLiteral("/SistemaCardoAPI/");
        settings.totalTimeoutMs = 10'000;
        return settings;
    }
    const RestTestServer &server() const { return m_server; }

private:
    std::map<std::string, std::pair<int, std::string>> m_replies;
    RestTestServer m_server;
};

static const std::string kCallerTestGlobalesPath = "/SistemaCardoAPI//GlobalAPI.dll/cardo/global/globales";
static const std::string kCallerTestTablaPath = "/SistemaCardoAPI//TablasAPI.dll/cardo/tablas/GetTabla";

TEST(CallOperation, postsTheRequestAndOpensEnvelopeA)
{
    CallerTestServer server(
        {{kCallerTestGlobalesPath,
          {200, R"({"Result":"{\"ErrorCount\":\"0\",\"Reconcile\":\"[]\"}","Error":false})"}}});
    const OperationReply reply = callOperation(
        ServerModule::Global, server.settings(), kCallerTestGrabaGlobales, [](RestRequest &request) {
            request.addInteger(QLatin1String("Empresa"), 12).addText(QLatin1String("sFiltro"), u"Año/2024");
        });
    EXPECT_EQ(reply.envelope, Envelope::A);
    EXPECT_EQ(reply.text.toStdString(), R"({"ErrorCount":"0","Reconcile":"[]"})");
    const auto seen = server.server().requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].path, kCallerTestGlobalesPath);
    EXPECT_EQ(seen[0].body, R"({"Empresa":"12","sFiltro":"A\u00F1o\/2024"})");
}

TEST(CallOperation, opensEnvelopeB)
{
    CallerTestServer server(
        {{kCallerTestTablaPath,
          {200, "{\"Result\":{\"Content\":\"Peña\",\"tipo\":\"varOleStr\"},\"Error\":false}"}}});
    const OperationReply reply =
        callOperation(ServerModule::Tablas, server.settings(), kCallerTestGetTabla, [](RestRequest &request) {
            request.addInteger(QLatin1String("iTabla"), 3).addBoolean(QLatin1String("lActivos"), false);
        });
    EXPECT_EQ(reply.envelope, Envelope::B);
    EXPECT_EQ(reply.object.value(QLatin1String("Content")).toString().toStdString(), "Peña");
    EXPECT_EQ(server.server().requests().at(0).body, R"({"iTabla":"3","lActivos":false})");
}

constexpr ServerOperation kCallerTestGetPaquete{QLatin1String("GetPaquete"), QLatin1String("GetTabla"),
                                                kCallerTestTablaMembers, ReplyShape::OutParameters};

// A reply that carries a packet of hundreds of kilobytes: its Base64 text stays in the reply's
// bytes, the function value and an out parameter decode from there whole, also once the reply
// itself is gone and only its members are read.
TEST(CallOperation, longPacketsOfEnvelopeBDecodeStraightFromTheReply)
{
    QByteArray packet(250000, Qt::Uninitialized);
    for (qsizetype i = 0; i < packet.size(); ++i) {
        packet[i] = char((i * 40503u) >> 7);
    }
    const std::string base64 = QByteArray(packet.toBase64()).replace("/", "\\/").toStdString();
    CallerTestServer server(
        {{kCallerTestTablaPath,
          {200, R"({"Result":{"Content":")" + base64 + R"(","tipo":"VarStream","Paquete":[")" + base64 +
                    R"("],"Texto":")" + base64 + R"("},"Error":false})"}}});
    const auto writer = [](RestRequest &request) {
        request.addInteger(QLatin1String("iTabla"), 3).addBoolean(QLatin1String("lActivos"), false);
    };
    const OperationReply reply =
        callOperation(ServerModule::Tablas, server.settings(), kCallerTestGetTabla, writer);
    EXPECT_NE(reply.longTexts, nullptr);
    EXPECT_EQ(decodeFunctionValue(reply).toByteArray(), packet);

    const ReplyMembers members(
        callOperation(ServerModule::Tablas, server.settings(), kCallerTestGetPaquete, writer));
    EXPECT_EQ(members.stream("Paquete").toByteArray(), packet);
    EXPECT_EQ(members.text("Texto").toLatin1(), packet.toBase64());
}

TEST(CallOperation, passesFailuresThroughUnchanged)
{
    using K = ServerError::Kind;
    const struct
    {
        int status;
        const char *body;
        K kind;
        const char *message;
    } cases[] = {
        {200, R"({"Result":{},"Error":true,"ErrorDescription":"La tabla 3 no existe"})", K::Reported,
         "La tabla 3 no existe"},
        {200, R"({"Result":null,"Error":"true","ErrorDescription":"Sesión vencida"})", K::Reported,
         "Sesión vencida"},
        {200, "<html><body>Proxy</body></html>", K::BadReply,
         "La respuesta del servidor no es un texto JSON válido (posición 1)"},
        {200, R"({"Result":{"Content":"5","tipo":"varInteger"},"Error")", K::BadReply,
         "La respuesta del servidor no es un texto JSON válido (posición 53)"},
        {503, "", K::HttpStatus, "¡ Se Encontró un Error !\r\nSe perdió la conexión con el servidor"},
        {500, R"({"Result":{},"Error":true,"ErrorDescription":"x"})", K::HttpStatus,
         "¡ Se Encontró un Error !\r\nSe generó un error interno en el servidor"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.body);
        CallerTestServer server({{kCallerTestTablaPath, {c.status, c.body}}});
        try {
            callOperation(ServerModule::Tablas, server.settings(), kCallerTestGetTabla,
                          [](RestRequest &request) {
                              request.addInteger(QLatin1String("iTabla"), 3)
                                  .addBoolean(QLatin1String("lActivos"), true);
                          });
            ADD_FAILURE() << "no error";
        } catch (const ServerError &e) {
            EXPECT_EQ(e.kind(), c.kind);
            EXPECT_EQ(e.message().toStdString(), c.message);
        }
    }
    // The module of another library is not there: the missing service.
    CallerTestServer server({});
    try {
        callOperation(
            ServerModule::Global, server.settings(), kCallerTestGrabaGlobales, [](RestRequest &request) {
                request.addInteger(QLatin1String("Empresa"), 1).addText(QLatin1String("sFiltro"), u"");
            });
        ADD_FAILURE() << "no error";
    } catch (const ServerError &e) {
        EXPECT_EQ(e.httpStatus(), 404);
    }
}

TEST(CallOperation, aModuleWithoutOperationsCannotBeCalled)
{
    CallerTestServer server({});
    EXPECT_THROW(
        callOperation(
            ServerModule::ServerMedico, server.settings(), kCallerTestGetTabla,
            [](RestRequest &request) {
                request.addInteger(QLatin1String("iTabla"), 3).addBoolean(QLatin1String("lActivos"), true);
            }),
        Error);
    EXPECT_TRUE(server.server().requests().empty());
}

TEST(CallOperation, callsFromSeveralThreadsShareNothing)
{
    RestTestServer server([](httplib::Server &s) {
        s.Post(R"(.*)", [](const httplib::Request &req, httplib::Response &res) {
            // Echo the request's table number as the result.
            const QJsonObject request = QJsonDocument::fromJson(QByteArray::fromStdString(req.body)).object();
            const std::string tabla = request.value(QLatin1String("iTabla")).toString().toStdString();
            res.set_content(R"({"Result":{"Content":")" + tabla + R"(","tipo":"varInteger"},"Error":false})",
                            "application/json");
        });
    });
    RestSettings settings;
    settings.serverUrl = server.origin() + QStringLiteral("/SistemaCardoAPI/");
    constexpr int kThreads = 4;
    constexpr int kCalls = 10;
    std::vector<std::thread> threads;
    std::vector<int> mismatches(kThreads, 0);
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kCalls; ++i) {
                const int tabla = t * 100 + i;
                try {
                    const OperationReply reply = callOperation(
                        ServerModule::Tablas, settings, kCallerTestGetTabla, [tabla](RestRequest &request) {
                            request.addInteger(QLatin1String("iTabla"), tabla)
                                .addBoolean(QLatin1String("lActivos"), true);
                        });
                    if (reply.object.value(QLatin1String("Content")).toString() != QString::number(tabla)) {
                        ++mismatches[t];
                    }
                } catch (const std::exception &) {
                    ++mismatches[t];
                }
            }
        });
    }
    for (std::thread &thread : threads) {
        thread.join();
    }
    EXPECT_EQ(mismatches, std::vector<int>(kThreads, 0));
    EXPECT_EQ(int(server.requests().size()), kThreads * kCalls);
}

TEST(WriteRequestMember, writesEachKindOfMember)
{
    VelaParams params;
    params.addInteger(QStringLiteral("Folio"), 7);
    const OleVariant matrix = [] {
        OleVariant m = OleVariant::createArray(1, 1, 1, 2);
        m.setAt(1, 1, OleVariant(3));
        m.setAt(1, 2, OleVariant("x"));
        return m;
    }();
    const struct
    {
        MemberKind kind;
        OleVariant value;
        Envelope envelope;
        const char *json;
    } cases[] = {
        {MemberKind::Integer, OleVariant(-18), Envelope::B, R"("-18")"},
        {MemberKind::Integer, OleVariant("18"), Envelope::B, R"("18")"},
        {MemberKind::Text, OleVariant("Peña/1"), Envelope::B, R"("Pe\u00F1a\/1")"},
        {MemberKind::Boolean, OleVariant(false), Envelope::B, "false"},
        {MemberKind::Float, OleVariant(37.5), Envelope::B, "37.5"},
        {MemberKind::Date, OleVariant(DateTime()), Envelope::B, R"("")"},
        {MemberKind::Date, OleVariant(DateTime::encodeDate(2021, 2, 4)), Envelope::B,
         R"("2021-02-04T00:00:00.000Z")"},
        {MemberKind::Variant, OleVariant(), Envelope::B, R"({"Content":[],"tipo":"varEmpty"})"},
        {MemberKind::Variant, OleVariant::fromByteArray("ABC"), Envelope::B,
         R"({"Content":"QUJD","tipo":"VarStream"})"},
        {MemberKind::Variant, OleVariant::fromByteArray("ABC"), Envelope::A,
         R"({"Content":["QUJD"],"tipo":"VarStream"})"},
        {MemberKind::VariantArray, varArrayOf({OleVariant("DEMO"), OleVariant(1)}), Envelope::A,
         R"([{"Valor":"DEMO","Tipo":"OleStr"},{"Valor":"1","Tipo":"Integer"},0])"},
        {MemberKind::NestedVariantArray, varArrayOf({OleVariant(2)}), Envelope::A,
         R"([{"Valor":"2","Tipo":"Integer"},0])"},
        {MemberKind::ParameterList, params.varValues(), Envelope::A,
         R"({"0":{"key":"Folio","tipoDato":"int","valor":"7"}})"},
        {MemberKind::Matrix, matrix, Envelope::A, R"([["3","x"]])"},
        {MemberKind::ByteArray, OleVariant::null(), Envelope::A, R"(["NULL"])"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        RestRequest request;
        writeRequestMember(request, {QLatin1String("m"), c.kind}, c.value, c.envelope);
        request.finish();
        EXPECT_EQ(request.body().toStdString(), std::string(R"({"m":)") + c.json + "}");
    }
}

constexpr RequestMember kCallerTestValuesMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("iTabla"), MemberKind::Integer},
};
constexpr ServerOperation kCallerTestValuesGetTabla{QLatin1String("GetTabla"), QLatin1String("GetTabla"),
                                                    kCallerTestValuesMembers, ReplyShape::FunctionValue};

TEST(CallOperation, writesTheValuesInTheTablesOrder)
{
    CallerTestServer server(
        {{kCallerTestTablaPath, {200, R"({"Result":{"Content":"QUJD","tipo":"VarStream"},"Error":false})"}}});
    DMBaseAPI client(ServerModule::Tablas, server.settings());
    const OperationReply reply = callOperation(client, kCallerTestValuesGetTabla, {OleVariant("DEMO"), 18});
    EXPECT_EQ(reply.operation, &kCallerTestValuesGetTabla);
    EXPECT_EQ(decodeFunctionValue(reply), OleVariant::fromByteArray("ABC"));
    EXPECT_EQ(server.server().requests().at(0).body,
              R"({"Empresa":{"Content":"DEMO","tipo":"varOleStr"},"iTabla":"18"})");

    // A value that its kind cannot take fails the call before anything is sent.
    EXPECT_THROW(
        callOperation(client, kCallerTestValuesGetTabla, {OleVariant("DEMO"), OleVariant("dieciocho")}),
        ConversionError);
    const OleVariant integers = OleVariant::createArray(0, 1, varInteger);
    EXPECT_THROW(callOperation(client, kCallerTestValuesGetTabla, {integers, 18}), ConversionError);
    EXPECT_EQ(server.server().requests().size(), 1u);
}

} // namespace cardo

namespace cardo {

// Floats, in a member of their own or held in a variant, go out with "." whatever the settings.
TEST(WriteRequestMember, writesFloatsWithAPointUnderAnySettings)
{
    const FormatSettings saved = FormatSettings::current();
    FormatSettings comma = saved;
    comma.decimalSeparator = QLatin1Char(',');
    comma.thousandSeparator = QLatin1Char('.');
    FormatSettings::setCurrent(comma);
    const struct
    {
        MemberKind kind;
        OleVariant value;
        const char *json;
    } cases[] = {
        {MemberKind::FloatText, OleVariant(37.5), R"("37.5")"},
        {MemberKind::FloatText, OleVariant(1.0 / 3.0), R"("0.333333333333333")"},
        {MemberKind::FloatText, OleVariant(-2), R"("-2")"},
        {MemberKind::FloatText, OleVariant(1e20), R"("1E20")"},
        {MemberKind::Variant, OleVariant(1234.5), R"({"Content":"1234.5","tipo":"varDouble"})"},
        {MemberKind::Variant, OleVariant(Currency::fromInt(12)), R"({"Content":"12","tipo":"varCurrency"})"},
        {MemberKind::Variant, OleVariant(true), R"({"Content":"True","tipo":"varBoolean"})"},
        {MemberKind::Variant, OleVariant(DateTime::encodeDate(2024, 12, 31)),
         R"({"Content":"2024-12-31T00:00:00.000Z","tipo":"varDate"})"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        RestRequest request;
        writeRequestMember(request, {QLatin1String("m"), c.kind}, c.value, Envelope::B);
        request.finish();
        EXPECT_EQ(request.body().toStdString(), std::string(R"({"m":)") + c.json + "}");
    }
    FormatSettings::setCurrent(saved);

    for (const MemberKind kind : {MemberKind::FloatText, MemberKind::Variant}) {
        RestRequest request;
        EXPECT_THROW(writeRequestMember(request, {QLatin1String("m"), kind},
                                        OleVariant(std::numeric_limits<double>::infinity()), Envelope::B),
                     ConversionError);
    }
}

} // namespace cardo

namespace cardo {

// A save that refuses rows as its script says, one entry per send: the count and the packet.
struct ResendTestSave
{
    std::vector<std::pair<int, QByteArray>> script;
    std::vector<OleVariant> sent;

    OleVariant operator()(const OleVariant &delta, int &errorCount)
    {
        sent.push_back(delta);
        const auto &[count, packet] = script.at(sent.size() - 1);
        errorCount = count;
        return packet.isEmpty() ? OleVariant::null() : OleVariant::fromByteArray(packet);
    }
};

TEST(SaveWithResend, sendsAgainOnlyOnTheUsersChoiceAndStopsOnTheSameRefusal)
{
    const OleVariant delta = OleVariant::fromByteArray("D1");
    const OleVariant corrected = OleVariant::fromByteArray("D2");
    const struct
    {
        const char *what;
        std::vector<std::pair<int, QByteArray>> script;
        int yes; // how many times the user chooses to send again
        int sends;
        int asked;
        int errorCount;
    } cases[] = {
        {"nothing refused: no question", {{0, ""}}, 9, 1, 0, 0},
        {"refused, the user declines", {{1, "R1"}}, 0, 1, 1, 1},
        {"refused, resent once, accepted", {{2, "R1"}, {0, ""}}, 9, 2, 1, 0},
        {"one send per choice", {{2, "R1"}, {1, "R2"}, {1, "R3"}}, 2, 3, 3, 1},
        {"the same rows refused again: no second question", {{1, "R1"}, {1, "R1"}}, 9, 2, 1, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ResendTestSave save{c.script, {}};
        int asked = 0;
        const ReconcileOutcome outcome = saveWithResend(
            delta, [&](const OleVariant &d, int &n) { return save(d, n); },
            [&](const OleVariant &reconcile, int errorCount) -> std::optional<OleVariant> {
                EXPECT_FALSE(reconcile.isNull());
                EXPECT_GT(errorCount, 0);
                if (++asked > c.yes) {
                    return std::nullopt;
                }
                return corrected;
            });
        EXPECT_EQ(outcome.sends, c.sends);
        EXPECT_EQ(int(save.sent.size()), c.sends);
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(outcome.errorCount, c.errorCount);
        EXPECT_EQ(save.sent.front(), delta);
        for (std::size_t i = 1; i < save.sent.size(); ++i) {
            EXPECT_EQ(save.sent[i], corrected);
        }
    }
    // Without a choice the save goes out once.
    ResendTestSave once{{{3, "R1"}}, {}};
    const ReconcileOutcome outcome =
        saveWithResend(delta, [&](const OleVariant &d, int &n) { return once(d, n); }, {});
    EXPECT_EQ(outcome.sends, 1);
    EXPECT_EQ(outcome.reconcile, OleVariant::fromByteArray("R1"));
}

} // namespace cardo
