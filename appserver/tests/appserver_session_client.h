#pragma once

#include "appserver/tests/appserver_module_support.h"

#include <memory>
#include <string>

namespace cardo {

// A client of a server on loopback with a session of its own and one kept-alive connection for
// all its calls, as the client's transport has. A call that gets no reply (the server is gone)
// answers status 0 and an error envelope; the caller decides whether that is a failure.
class AppserverSessionClient final
{
public:
    explicit AppserverSessionClient(int port)
        : m_client("127.0.0.1", port)
    {
        m_client.set_connection_timeout(5);
        m_client.set_read_timeout(60);
        m_client.set_write_timeout(60);
        m_client.set_keep_alive(true);
        m_client.set_tcp_nodelay(true);
    }

    // A client with a new session of the user, from a computer of its own (other sessions of
    // the same user stay open); null, with the reason in why, when the login fails.
    static std::unique_ptr<AppserverSessionClient> loggedIn(int port, const QString &usuario,
                                                            const QString &clave, const QString &computadora,
                                                            std::string *why = nullptr)
    {
        AppserverModuleClient first(port);
        const AppserverTestReply login = appserverTestLogin(first, usuario, clave, true, true, computadora);
        if (login.error() || login.result().value(QStringLiteral("Result")).toInt() != 4 ||
            first.cookie().empty()) {
            if (why != nullptr) {
                *why = login.body.toStdString();
            }
            return nullptr;
        }
        auto client = std::make_unique<AppserverSessionClient>(port);
        client->m_cookie = first.cookie();
        return client;
    }

    AppserverTestReply post(ServerModule module, const char *resource, RestRequest &request)
    {
        request.finish();
        const ServerModuleInfo &info = serverModuleInfo(module);
        return postPath("/SistemaCardoAPI//" + QByteArray(info.libraryName.data()) + ".dll/cardo/" +
                            QByteArray(info.applicationName.data()) + "/" + resource,
                        request.body());
    }

    AppserverTestReply postPath(const QByteArray &path, const QByteArray &body)
    {
        const auto result =
            m_client.Post(path.constData(), {{"Cookie", m_cookie}}, body.toStdString(), "application/json");
        AppserverTestReply reply;
        if (!result) {
            reply.body = QByteArray::fromStdString("no reply: " + httplib::to_string(result.error()));
            reply.envelope = QJsonObject{{QStringLiteral("Error"), true},
                                         {QStringLiteral("ErrorDescription"), QString::fromUtf8(reply.body)}};
            return reply;
        }
        reply.status = result->status;
        reply.body = QByteArray::fromStdString(result->body);
        reply.envelope = parseWireJson(reply.body).object();
        return reply;
    }

    // The lookup table of that number in the company record's company.
    AppserverTestReply getTabla(const OleVariant &empresa, int tabla)
    {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), empresa, true);
        request.addInteger(QLatin1String("iTabla"), tabla);
        return post(ServerModule::Tablas, "GetTabla", request);
    }

    // Saves a delta to that lookup table.
    AppserverTestReply grabaTabla(const OleVariant &empresa, int tabla, const QByteArray &delta)
    {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), empresa, true);
        request.addInteger(QLatin1String("iTabla"), tabla);
        oleVariantToJson(request.addMember(QLatin1String("oDelta")), OleVariant::fromByteArray(delta), true);
        request.addInteger(QLatin1String("ErrorCount"), 0);
        return post(ServerModule::Tablas, "GrabaTabla", request);
    }

private:
    httplib::Client m_client;
    std::string m_cookie;
};

// The packet of a read reply of the module tablas ("whole": the result is the variant object).
inline QByteArray appserverSessionPacket(const AppserverTestReply &reply)
{
    return jsonToOleVariant(reply.result()).toByteArray();
}

// The reconcile packet of a save of the module tablas and its error count; -1 for a save that
// failed whole or got no reply.
inline std::pair<int, QByteArray> appserverSessionReconcile(const AppserverTestReply &reply)
{
    if (reply.error() || reply.status != 200) {
        return {-1, {}};
    }
    return {reply.result().value(QStringLiteral("ErrorCount")).toInt(-1),
            jsonToOleVariant(reply.result().value(QStringLiteral("Result"))).toByteArray()};
}

} // namespace cardo
