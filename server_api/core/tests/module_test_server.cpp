/*
 * Stands in for the server while module facades are tested, and checks what they post and how they
 * take the answer. The constructor starts an HTTP server and points the shared settings source at
 * it; a test then sets the reply, calls a facade and inspects the recorded request. Three walks
 * build on this: one compares literal bodies, one holds a facade against its operation table, and
 * one repeats saves with changing replies until the facade refuses them. Reply and cookie are
 * shared with the server's handler, so both sides take m_mutex.
 */
#include "server_api/core/tests/module_test_server.h"

#include "server_api/codec/server_error.h"
#include "server_api/core/operation_caller.h"

#include "foundation/data_packet.h"
#include "foundation/vela_params.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>
#include <set>

#include <gtest/gtest.h>

namespace cardo {

// m_mutex, m_body and m_setCookie are declared before m_server, so they exist before its handler
// can run and outlive it on destruction. The settings are read in the body because they need the
// origin of the finished m_server.
ModuleTestServer::ModuleTestServer()
    : m_body(R"({"Result":{},"Error":false})")
    , m_server([this](httplib::Server &s) {
        s.Post(R"(.*)", [this](const httplib::Request &, httplib::Response &res) {
            std::lock_guard lock(m_mutex);
            if (!m_setCookie.empty()) {
                res.set_header("Set-Cookie", m_setCookie);
            }
            res.set_content(m_body, "application/json; charset=utf-8");
        });
    })
{
    const RestSettings fixed = settings();
    // Captures a copy of the settings, not this, so the source never reaches back into the object.
    setRestSettingsSource([fixed] { return fixed; });
}

ModuleTestServer::~ModuleTestServer()
{
    // Runs before m_server is destroyed, so the source stops naming the address while it still
    // answers.
    setRestSettingsSource({});
}

void ModuleTestServer::answer(std::string body)
{
    std::lock_guard lock(m_mutex);
    m_body = std::move(body);
}

void ModuleTestServer::setCookie(std::string header)
{
    std::lock_guard lock(m_mutex);
    m_setCookie = std::move(header);
}

RestSettings ModuleTestServer::settings() const
{
    RestSettings settings;
    // The closing slash is what gives the double slash that pathOf expects, since the module's
    // library is appended behind a slash of its own.
    settings.serverUrl = m_server.origin() + QStringLiteral("/SistemaCardoAPI/");
    settings.totalTimeoutMs = 10'000;
    return settings;
}

RestTestServer::SeenRequest ModuleTestServer::lastRequest() const
{
    const auto seen = m_server.requests();
    if (seen.empty()) {
        // A fatal assertion needs a void function, so the failure is recorded and an empty request
        // is returned instead.
        ADD_FAILURE() << "no request reached the server";
        return {};
    }
    return seen.back();
}

void ModuleTestServer::expectLastRequest(ServerModule module, QLatin1String resource,
                                         const std::string &body) const
{
    const RestTestServer::SeenRequest seen = lastRequest();
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.path, pathOf(module, resource));
    EXPECT_EQ(seen.header("Content-Type"), "application/json");
    EXPECT_EQ(seen.body, body);
}

void ModuleTestServer::expectGoldenRequests(ServerModule module,
                                            const std::vector<ModuleGoldenRequest> &cases)
{
    const QString message = QStringLiteral("Respuesta de prueba rechazada");
    // A failure is enough, since only the request is under test: no resource needs a valid reply
    // of its own.
    answer(serverModuleInfo(module).envelope == Envelope::A ? failureA(message) : failureB(message));
    for (const ModuleGoldenRequest &c : cases) {
        SCOPED_TRACE(c.resource);
        const std::size_t before = m_server.requests().size();
        try {
            c.call();
            ADD_FAILURE() << "no error";
        } catch (const ServerError &e) {
            EXPECT_EQ(e.kind(), ServerError::Kind::Reported);
            EXPECT_EQ(e.message(), message);
        }
        // Exactly one request per call. A repeated request or a call that sends nothing ends the
        // walk here, before lastRequest could return the request of the previous case.
        ASSERT_EQ(m_server.requests().size(), before + 1);
        expectLastRequest(module, QLatin1String(c.resource), c.body);
    }
}

OleVariant ModuleTestServer::empresa()
{
    return varArrayOf({OleVariant("Demo"), OleVariant(3)});
}

std::string ModuleTestServer::empresaArrayJson()
{
    return R"([{"Valor":"Demo","Tipo":"OleStr"},{"Valor":"3","Tipo":"Integer"},0])";
}

std::string ModuleTestServer::empresaObjectJson()
{
    return R"({"Content":)" + empresaArrayJson() + R"(,"tipo":"VarArray"})";
}

std::string ModuleTestServer::envelopeA(const QString &resultText)
{
    // Result is a JSON string here, so a JSON text such as {"a":1} goes out escaped inside quotes.
    // QJsonObject sorts its keys, so Error is written before Result.
    const QJsonObject envelope{{QStringLiteral("Result"), resultText}, {QStringLiteral("Error"), false}};
    return QJsonDocument(envelope).toJson(QJsonDocument::Compact).toStdString();
}

std::string ModuleTestServer::envelopeB(const std::string &resultJson)
{
    // resultJson is spliced in as it is and must already be valid JSON: 5 gives
    // {"Result":5,"Error":false}, and a text needs its own quotes.
    return R"({"Result":)" + resultJson + R"(,"Error":false})";
}

QByteArray ModuleTestServer::reconcileRechazo()
{
    return DataPacket::encodeReconcile({{QStringLiteral("TB_CODIGO"), FieldType::String, 6}},
                                       {{DeltaStatus::Modified, 1, QStringLiteral("Rechazado"), QString()}});
}

std::string ModuleTestServer::reconcileRechazoJson()
{
    return R"({"Content":")" + reconcileRechazo().toBase64().toStdString() + R"(","tipo":"VarStream"})";
}

std::string ModuleTestServer::failureA(const QString &message)
{
    // The two envelopes fail differently: here the message is the Result and Error is the text
    // "true"; in failureB Error is a boolean and the message has a member of its own.
    const QJsonObject envelope{{QStringLiteral("Result"), message},
                               {QStringLiteral("Error"), QStringLiteral("true")}};
    return QJsonDocument(envelope).toJson(QJsonDocument::Compact).toStdString();
}

std::string ModuleTestServer::failureB(const QString &message)
{
    const QJsonObject envelope{{QStringLiteral("Result"), QJsonObject()},
                               {QStringLiteral("Error"), true},
                               {QStringLiteral("ErrorDescription"), message}};
    return QJsonDocument(envelope).toJson(QJsonDocument::Compact).toStdString();
}

std::string ModuleTestServer::pathOf(ServerModule module, QLatin1String resource)
{
    // A QLatin1String need not end in a null byte, so each length is passed. For
    // ServerModule::Global and "GetGlobales" the path is
    // "/SistemaCardoAPI//GlobalAPI.dll/cardo/global/GetGlobales".
    const ServerModuleInfo &info = serverModuleInfo(module);
    return "/SistemaCardoAPI//" + std::string(info.libraryName.data(), size_t(info.libraryName.size())) +
           ".dll/cardo/" + std::string(info.applicationName.data(), size_t(info.applicationName.size())) +
           "/" + std::string(resource.data(), size_t(resource.size()));
}

bool ModuleTestServer::isKnownMemberKind(MemberKind kind)
{
    // A kind added to the enumeration must be added here too; until then it falls out of the
    // switch and the table walk reports the rows that use it. The same holds for the reply shapes
    // below.
    switch (kind) {
    case MemberKind::Integer:
    case MemberKind::Text:
    case MemberKind::Boolean:
    case MemberKind::Float:
    case MemberKind::FloatText:
    case MemberKind::Date:
    case MemberKind::Variant:
    case MemberKind::VariantArray:
    case MemberKind::NestedVariantArray:
    case MemberKind::ParameterList:
    case MemberKind::Matrix:
    case MemberKind::ByteArray:
        return true;
    }
    return false;
}

bool ModuleTestServer::isKnownReplyShape(ReplyShape shape)
{
    switch (shape) {
    case ReplyShape::FunctionValue:
    case ReplyShape::OutParameters:
    case ReplyShape::Scalar:
    case ReplyShape::VariantArray:
    case ReplyShape::Matrix:
    case ReplyShape::BooleanMember:
    case ReplyShape::WriteReply:
    case ReplyShape::Text:
    case ReplyShape::Stream:
    case ReplyShape::None:
        return true;
    }
    return false;
}

// The value that ModuleOperationCall describes for a member of that kind.
static OleVariant moduleTestZeroOf(const RequestMember &member)
{
    // Decided by name before kind, because the zero of its kind would not give the company record.
    if (member.name == QLatin1String("Empresa")) {
        return ModuleTestServer::empresa();
    }
    switch (member.kind) {
    case MemberKind::Integer:
        return OleVariant(0);
    case MemberKind::Text:
        return OleVariant(QString());
    case MemberKind::Boolean:
        return OleVariant(false);
    case MemberKind::Float:
    case MemberKind::FloatText:
        return OleVariant(0.0);
    case MemberKind::Date:
        return OleVariant(DateTime());
    case MemberKind::ParameterList:
        return VelaParams().varValues();
    case MemberKind::Matrix:
        return OleVariant::createArray(0, -1, 0, -1);
    default:
        return OleVariant();
    }
}

void ModuleTestServer::expectFacadeReachesEveryOperation(ServerModule module,
                                                         std::span<const ServerOperation> table,
                                                         const std::vector<ModuleOperationCall> &calls,
                                                         const std::vector<QLatin1String> &withoutEmpresa)
{
    const Envelope envelope = serverModuleInfo(module).envelope;
    std::set<QString> resources;
    for (const ServerOperation &operation : table) {
        SCOPED_TRACE(QString(operation.name).toStdString());
        EXPECT_TRUE(resources.insert(QString(operation.resource)).second) << "a resource of two operations";
        EXPECT_TRUE(isKnownReplyShape(operation.reply));
        const bool noEmpresa =
            std::find(withoutEmpresa.begin(), withoutEmpresa.end(), operation.name) != withoutEmpresa.end();
        if (noEmpresa) {
            for (const RequestMember &member : operation.members) {
                EXPECT_NE(member.name, QLatin1String("Empresa"));
            }
        } else {
            // Fatal because the next line reads members[0]; it ends the whole walk, not just this
            // row.
            ASSERT_FALSE(operation.members.empty());
            EXPECT_EQ(operation.members[0].name, QLatin1String("Empresa"));
        }
        std::set<QString> names;
        for (const RequestMember &member : operation.members) {
            EXPECT_TRUE(isKnownMemberKind(member.kind)) << QString(member.name).toStdString();
            EXPECT_FALSE(member.name.isEmpty());
            EXPECT_TRUE(names.insert(QString(member.name)).second) << QString(member.name).toStdString();
        }
        const auto called = std::count_if(calls.begin(), calls.end(), [&](const ModuleOperationCall &c) {
            return c.operation->name == operation.name;
        });
        EXPECT_EQ(called, 1) << "facade calls of the operation";
    }
    // Together with one call per row, equal sizes rule out a call for an operation that is not in
    // the table.
    EXPECT_EQ(calls.size(), table.size());

    answer(envelope == Envelope::A ? failureA(QStringLiteral("Sin respuesta"))
                                   : failureB(QStringLiteral("Sin respuesta")));
    for (const ModuleOperationCall &c : calls) {
        const ServerOperation &operation = *c.operation;
        SCOPED_TRACE(QString(operation.name).toStdString());
        const std::size_t before = m_server.requests().size();
        try {
            c.call();
            ADD_FAILURE() << "no error";
        } catch (const ServerError &e) {
            EXPECT_EQ(e.message(), QStringLiteral("Sin respuesta"));
        }
        ASSERT_EQ(m_server.requests().size(), before + 1);
        RestRequest expected;
        for (const RequestMember &member : operation.members) {
            // The expected body is derived from the table, so this checks which members are sent,
            // in what order and with which values; comparing literal bytes is left to
            // expectGoldenRequests.
            writeRequestMember(expected, member, moduleTestZeroOf(member), envelope);
        }
        expected.finish();
        expectLastRequest(module, operation.resource, expected.body().toStdString());
    }
}

// A member of a save's reply, as the facades read it back: null, empty or false, and 1 for the
// integers (the facade tests pass one variable for several counters, so every counter reads 1).
static std::string moduleTestReplyZeroOf(MemberKind kind)
{
    switch (kind) {
    case MemberKind::Integer:
        return "\"1\"";
    case MemberKind::Boolean:
        return "false";
    case MemberKind::Float:
        return "0";
    case MemberKind::Text:
    case MemberKind::FloatText:
    case MemberKind::Date:
        return "\"\"";
    case MemberKind::Variant:
        return R"({"Content":["NULL"],"tipo":"varNull"})";
    case MemberKind::VariantArray:
    case MemberKind::NestedVariantArray:
    case MemberKind::ParameterList:
    case MemberKind::Matrix:
    case MemberKind::ByteArray:
        break;
    }
    return R"(["NULL"])";
}

namespace {

bool esConteoPrincipal(const QString &nombre)
{
    return nombre == QLatin1String("ErrorCount") || nombre == QLatin1String("iErrorCount");
}

// The other counts of a save's answer: of a second data set, of a detail, of the second delta of a
// packet ("ErrorKCCount", "ErrorCountH", "PErrorCount", "ErrorNiv", ...). The error texts and data
// are no counts.
bool esConteoSecundario(const QString &nombre)
{
    // The pattern alone also matches "ErrorCount", "ErrorData" and "ErrorDescription", hence the
    // exclusions below. "ErrorCountH" and "PErrorCount" pass; "iError" does not, as a capital must
    // follow Error.
    static const QRegularExpression conteo(QStringLiteral("^[iP]?Error[A-Z][A-Za-z0-9]*$"));
    return !esConteoPrincipal(nombre) && conteo.match(nombre).hasMatch() &&
           nombre != QLatin1String("ErrorData") && nombre != QLatin1String("ErrorDescription");
}

// A member of the answer that the walk writes: its name and its form (an index in the forms of its
// kind, or one of the counts' values).
struct MiembroRespuesta
{
    QString nombre;
    int forma = 0;
};
// Negative so that they cannot be taken for an index into the forms: -1 is written as 1 and -2 as
// 0, and the rotation of forms skips both.
constexpr int kConteoUno = -1;
constexpr int kConteoCero = -2;

} // namespace

// Facades differ in which members they read and in what form, so the reply is found by trial:
// start from the table, let the facade's own error name the member that is lacking or malformed,
// adjust and call again. The only accepted end is the refusal text in objetivo.
void ModuleTestServer::expectSavesRefuseACountWithoutRows(
    ServerModule module, const std::vector<ModuleOperationCall> &calls,
    const std::vector<QLatin1String> &otras, const std::vector<QLatin1String> &conteosSoloEnRespuesta)
{
    const Envelope envelope = serverModuleInfo(module).envelope;
    const QString objetivo = QString::fromUtf8("El servidor no grabó los cambios");
    const std::string vacio =
        DataPacket::encodeReconcile({{QStringLiteral("TB_CODIGO"), FieldType::String, 6}}, {})
            .toBase64()
            .toStdString();
    // The forms a member may take, tried in turn when the facade finds one not of its kind.
    const std::vector<std::string> formas = {R"({"Content":["NULL"],"tipo":"varNull"})", "\"1\"",
                                             R"(["NULL"])", "\"\"", "false"};
    const std::vector<std::string> resultados = {R"({"Content":")" + vacio + R"(","tipo":"VarStream"})",
                                                 R"([")" + vacio + R"("])"};
    // These two expressions tie the walk to the wording of the errors. If that wording changes,
    // neither matches, the reply is no longer adjusted and the comparison with objetivo fails.
    const QRegularExpression falta(QStringLiteral("le falta el miembro \"([^\"]+)\""));
    const QRegularExpression invalido(QStringLiteral("^El miembro \"([^\"]+)\" de la respuesta"));
    // Answers the call until it raises the refusal or fails on something else than the form of a
    // member; members the facade asks for are added (a count with the value nuevoConteo). What the
    // call said.
    const auto responde = [&](const ModuleOperationCall &c, std::vector<MiembroRespuesta> &miembros,
                              int nuevoConteo) {
        QString mensaje;
        // Bounded because the forms go round in a circle: a member for which none fits would be
        // tried forever. When the attempts run out, the last message is returned and the caller's
        // comparison fails.
        for (int intento = 0; intento < 24 && mensaje != objetivo; ++intento) {
            std::string json = "{";
            for (const auto &[nombre, forma] : miembros) {
                const bool resultado = nombre == QLatin1String("Result");
                json += (json.size() > 1 ? "," : "") + ("\"" + nombre.toStdString() + "\":") +
                        (forma == kConteoUno    ? std::string("1")
                         : forma == kConteoCero ? std::string("0")
                         : resultado            ? resultados[std::size_t(forma)]
                                                : formas[std::size_t(forma)]);
            }
            json += "}";
            answer(envelope == Envelope::A ? envelopeA(QString::fromStdString(json)) : envelopeB(json));
            try {
                c.call();
                // Matches neither expression, so the loop ends and a save that was accepted shows
                // up in the comparison as this text.
                mensaje = QStringLiteral("no error");
            } catch (const ServerError &e) {
                mensaje = e.message();
            }
            const QRegularExpressionMatch faltante = falta.match(mensaje);
            const QRegularExpressionMatch malo = invalido.match(mensaje);
            if (faltante.hasMatch()) {
                const QString nombre = faltante.captured(1);
                const bool conteo = esConteoPrincipal(nombre) || esConteoSecundario(nombre);
                // Goes in before the last element to keep Result at the end, so miembros must not
                // be empty. The vector belongs to the caller, which thereby learns of the counts
                // that the facade reads but the operation does not send.
                miembros.insert(miembros.end() - 1, {nombre, conteo ? nuevoConteo : 0});
            } else if (malo.hasMatch()) {
                for (auto &[nombre, forma] : miembros) {
                    if (nombre == malo.captured(1) && forma >= 0) {
                        const int formasDe =
                            nombre == QLatin1String("Result") ? int(resultados.size()) : int(formas.size());
                        // Wraps round: with five forms, 4 becomes 0; Result alternates between its
                        // two. Counts stay as they are, since their value is what the walk tests.
                        forma = (forma + 1) % formasDe;
                    }
                }
            } else {
                break;
            }
        }
        return mensaje;
    };
    for (const ModuleOperationCall &c : calls) {
        const ServerOperation &operation = *c.operation;
        const bool save =
            std::any_of(operation.members.begin(), operation.members.end(),
                        [](const RequestMember &m) { return esConteoPrincipal(QString(m.name)); }) ||
            std::find(conteosSoloEnRespuesta.begin(), conteosSoloEnRespuesta.end(), operation.name) !=
                conteosSoloEnRespuesta.end();
        if (!save || std::find(otras.begin(), otras.end(), operation.name) != otras.end()) {
            continue;
        }
        SCOPED_TRACE(QString(operation.name).toStdString());
        // Each member of the answer with its form now; every count 1 (the facade tests pass one
        // variable for several counters).
        std::vector<MiembroRespuesta> miembros;
        for (const RequestMember &member : operation.members) {
            const QString nombre(member.name);
            if (nombre != QLatin1String("Empresa")) {
                // The first count is known by name alone, while another must also be an Integer: a
                // text member whose name fits the pattern keeps the zero of its kind.
                const bool conteo = esConteoPrincipal(nombre) ||
                                    (member.kind == MemberKind::Integer && esConteoSecundario(nombre));
                const std::string cero = moduleTestReplyZeroOf(member.kind);
                const auto forma = std::find(formas.begin(), formas.end(), cero);
                miembros.push_back(
                    {nombre, conteo ? kConteoUno : int(forma == formas.end() ? 0 : forma - formas.begin())});
            }
        }
        miembros.push_back({QStringLiteral("Result"), 0});
        EXPECT_EQ(responde(c, miembros, kConteoUno), objetivo);
        // Each other count alone: the first count 0, that one 1 with no refused row in its
        // reconcile (answered as the zero of its member), refused the same way.
        for (const MiembroRespuesta &secundario : std::vector<MiembroRespuesta>(miembros)) {
            if (!esConteoSecundario(secundario.nombre)) {
                continue;
            }
            SCOPED_TRACE(secundario.nombre.toStdString());
            std::vector<MiembroRespuesta> solo = miembros;
            for (MiembroRespuesta &m : solo) {
                if (esConteoPrincipal(m.nombre) || esConteoSecundario(m.nombre)) {
                    // With ErrorCount and ErrorKCCount, for instance, this gives 0 and 1. A facade
                    // that looked only at the first count would accept the save, and the test
                    // would fail.
                    m.forma = m.nombre == secundario.nombre ? kConteoUno : kConteoCero;
                }
            }
            // Counts discovered now enter as 0, so that the one under test remains the only 1.
            EXPECT_EQ(responde(c, solo, kConteoCero), objetivo);
        }
    }
}

} // namespace cardo
