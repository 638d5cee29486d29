#pragma once

#include "appserver/operation_table.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>

namespace cardo {

class RightsTable;

// What goes back to the HTTP client.
struct RoutedReply
{
    int status = 200;
    QByteArray body;
    QByteArray setCookie; // the value of a Set-Cookie header, when there is one
};

// The place of an operation in a request path.
struct RoutePath
{
    QString library;
    QString application;
    QString operation;
};

// Finds the operation of a request path in the module tables, checks the caller's session and
// right, parses the body and runs the handler, and always answers with an envelope: a request
// that fails any step gets an error reply and reaches no handler.
//
// Replies: 200 with the module's envelope for everything that reached an operation, refusals
// of session and right included (the client shows their message); 404 for a path that names no
// operation, 400 for a body that is not a JSON object.
class Router final
{
public:
    static constexpr const char *kSessionCookie = "CARDOSESION";

    Router(SessionStore &sessions, RightsTable &rights);

    // Modules are added before the server starts; a library and application pair that is
    // already there is refused.
    void addModule(ModuleTable module);

    RoutedReply dispatch(const QByteArray &path, const QByteArray &cookieHeader,
                         const QByteArray &body) const;

    // "<base>/<Library>.dll/cardo/<application>/<Operation>", where the base may have any
    // number of segments and empty segments (a doubled "/") are skipped.
    static std::optional<RoutePath> parsePath(const QByteArray &path);
    // The session token of a Cookie header; empty when there is none.
    static QByteArray sessionToken(const QByteArray &cookieHeader);

    static RoutedReply errorReply(Envelope envelope, int status, const QString &message);
    static QByteArray successBody(Envelope envelope, const QJsonValue &result);

private:
    const ModuleTable *findModule(const RoutePath &route) const;
    RoutedReply run(const ModuleTable &module, const OperationRow &row, const QByteArray &cookieHeader,
                    const QByteArray &body) const;

    SessionStore &m_sessions;
    RightsTable &m_rights;
    std::vector<ModuleTable> m_modules;
};

} // namespace cardo
