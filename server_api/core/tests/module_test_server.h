#pragma once

#include "foundation/ole_variant.h"
#include "server_api/codec/server_module.h"
#include "server_api/codec/server_operation.h"
#include "server_api/core/rest_settings.h"
#include "server_api/core/tests/rest_test_server.h"

#include <QLatin1String>
#include <QString>

#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace cardo {

// One facade method called for one row of its module's operation table, with the company record
// as Empresa and, for every other parameter, the zero of its kind: 0, the empty text, false, the
// zero date, the empty variant (var and out parameters too), and for the kinds that have no form of
// the empty variant an empty parameter list (ParameterList) or a matrix of no rows (Matrix).
struct ModuleOperationCall final
{
    const ServerOperation *operation;
    std::function<void()> call;
};

// One facade call and the exact request body that it must post to the resource.
struct ModuleGoldenRequest final
{
    const char *resource;
    std::function<void()> call;
    std::string body;
};

// A stand-in for the server in the tests of a module client: a RestTestServer on 127.0.0.1 that
// answers every POST with the reply body last given to it (HTTP 200) and records what it
// receives. While it lives, the module clients' settings source points at it, so a facade's call
// reaches it as it would reach the server.
class ModuleTestServer final
{
public:
    ModuleTestServer();
    ~ModuleTestServer();
    ModuleTestServer(const ModuleTestServer &) = delete;
    ModuleTestServer &operator=(const ModuleTestServer &) = delete;

    // The body of every later answer.
    void answer(std::string body);
    // A Set-Cookie header sent with every later answer; empty for none.
    void setCookie(std::string header);
    // The settings that the facades read: "<origin>/SistemaCardoAPI/".
    RestSettings settings() const;
    std::vector<RestTestServer::SeenRequest> requests() const { return m_server.requests(); }
    // The last request received; fails the test when none came.
    RestTestServer::SeenRequest lastRequest() const;
    // Checks that the last request was a POST of exactly that JSON body to the operation's
    // resource.
    void expectLastRequest(ServerModule module, QLatin1String resource, const std::string &body) const;
    // The path of an operation's resource: "/SistemaCardoAPI//<Library>.dll/cardo/<app>/<resource>".
    static std::string pathOf(ServerModule module, QLatin1String resource);

    // Answers with a failure of the module's envelope, then runs each call: each must raise that
    // server error and post exactly its body to its resource.
    void expectGoldenRequests(ServerModule module, const std::vector<ModuleGoldenRequest> &cases);

    // Walks a module's operation table against its facade: every row has a well-formed entry
    // (Empresa first, members of known kinds and names, a known reply shape, a resource of its
    // own) and exactly one call, and that call posts to the row's resource the row's members in
    // order, written from the values described at ModuleOperationCall. The operations named in
    // withoutEmpresa send no company record (and may send no member at all).
    void expectFacadeReachesEveryOperation(ServerModule module, std::span<const ServerOperation> table,
                                           const std::vector<ModuleOperationCall> &calls,
                                           const std::vector<QLatin1String> &withoutEmpresa = {});
    // Walks the saves among the calls (the operations that send "ErrorCount" or "iErrorCount"): each
    // answered with a count of 1, a reconcile packet of no refused row and the zero of every other
    // member it sends must raise "El servidor no grabó los cambios", so that its data set keeps its
    // changes pending. A save whose reconcile is read in the bare stream form gets that form. The
    // operations named in otras send a count but answer no reconcile (an integer result, a
    // failure that the caller shows itself). A save whose answer carries other counts (of a second
    // data set, of a detail) is walked again for each: the first count 0 and that one 1 with no
    // refused row must raise the same. The saves named in conteosSoloEnRespuesta send no count but
    // answer them.
    void expectSavesRefuseACountWithoutRows(ServerModule module,
                                            const std::vector<ModuleOperationCall> &calls,
                                            const std::vector<QLatin1String> &otras = {},
                                            const std::vector<QLatin1String> &conteosSoloEnRespuesta = {});
    static bool isKnownMemberKind(MemberKind kind);
    static bool isKnownReplyShape(ReplyShape shape);

    // A company record, varArrayOf({"Demo", 3}), and its two wire forms: the bare variant-array form
    // and the variant object (the same in both modes).
    static OleVariant empresa();
    static std::string empresaArrayJson();
    static std::string empresaObjectJson();

    // Reply bodies: envelope A carrying a result text, envelope B carrying a result JSON value
    // (its text), and the failure of either envelope with that message.
    static std::string envelopeA(const QString &resultText);
    static std::string envelopeB(const std::string &resultJson);
    // A reconcile packet that refuses one modified row (record 1, "Rechazado"): what a save with
    // an error count answers. As bytes, and as the variant object of a reply member.
    static QByteArray reconcileRechazo();
    static std::string reconcileRechazoJson();
    static std::string failureA(const QString &message);
    static std::string failureB(const QString &message);

private:
    mutable std::mutex m_mutex;
    std::string m_body;
    std::string m_setCookie;
    RestTestServer m_server;
};

} // namespace cardo
