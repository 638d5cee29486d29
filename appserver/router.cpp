/*
 * Turns a request path into a call of one handler and every outcome into a JSON envelope. dispatch
 * splits the path with parsePath, picks the table with findModule and passes the matching row to
 * run, which checks session, right and body in that order before the handler sees anything.
 * Failures inside run leave as replies built by errorReply, and results go through successBody.
 * The module list is filled by addModule and read without a lock, so it has to be complete before
 * requests arrive.
 */
#include "appserver/router.h"

#include "appserver/json_reply_writer.h"
#include "appserver/rights_table.h"
#include "foundation/error.h"

#include <QJsonDocument>
#include <QJsonParseError>

#include <stdexcept>

namespace cardo {

namespace {

// The name shown in error texts and in the log, such as "sistema/BackupDB"; the library is left
// out.
QString routerOperationName(const ModuleTable &module, const OperationRow &row)
{
    return module.application + u'/' + row.operation;
}

// With an empty token this gives "CARDOSESION=; Path=/; ...", to which run appends Max-Age=0 so
// that the browser drops the cookie.
QByteArray routerSessionCookie(const QByteArray &token)
{
    return QByteArray(Router::kSessionCookie) + '=' + token + "; Path=/; HttpOnly; SameSite=Strict";
}

} // namespace

Router::Router(SessionStore &sessions, RightsTable &rights)
    : m_sessions(sessions)
    , m_rights(rights)
{}

void Router::addModule(ModuleTable module)
{
    for (const ModuleTable &existing : m_modules) {
        // Both names have to match, with case counting, so two libraries may each bring an
        // application of the same name.
        if (existing.library == module.library && existing.application == module.application) {
            throw std::logic_error("module registered twice");
        }
    }
    m_modules.push_back(std::move(module));
}

std::optional<RoutePath> Router::parsePath(const QByteArray &path)
{
    const QList<QByteArray> segments = path.split('/');
    QList<QByteArray> parts;
    for (const QByteArray &segment : segments) {
        if (!segment.isEmpty()) {
            parts.append(segment);
        }
    }
    if (parts.size() < 4) {
        return std::nullopt;
    }
    // Counting from the end lets the base have any length:
    // "/a//b/Sistema.dll/cardo/sistema/BackupDB" has six parts, and the library is parts[2].
    const qsizetype n = parts.size();
    const QByteArray &library = parts[n - 4];
    // A size of 4 means the segment is just ".dll", which would leave an empty library name.
    if (!library.endsWith(".dll") || library.size() == 4 || parts[n - 3] != "cardo") {
        return std::nullopt;
    }
    return RoutePath{QString::fromUtf8(library.chopped(4)), QString::fromUtf8(parts[n - 2]),
                     QString::fromUtf8(parts[n - 1])};
}

QByteArray Router::sessionToken(const QByteArray &cookieHeader)
{
    for (const QByteArray &cookie : cookieHeader.split(';')) {
        const QByteArray trimmed = cookie.trimmed();
        const qsizetype equals = trimmed.indexOf('=');
        // A position of 0 or -1 means a cookie without a name or without "=". The cut is at the
        // first "=", so a value that contains more of them stays whole.
        if (equals > 0 && trimmed.left(equals).trimmed() == kSessionCookie) {
            return trimmed.mid(equals + 1).trimmed();
        }
    }
    return {};
}

RoutedReply Router::errorReply(Envelope envelope, int status, const QString &message)
{
    RoutedReply reply;
    reply.status = status;
    // Envelope A carries the message in Result itself; B keeps Result an empty object and puts the
    // message in ErrorDescription.
    if (envelope == Envelope::A) {
        reply.body = "{\"Result\":" + JsonReplyWriter::quoted(message) + ",\"Error\":true}";
    } else {
        reply.body =
            "{\"Result\":{},\"Error\":true,\"ErrorDescription\":" + JsonReplyWriter::quoted(message) + '}';
    }
    return reply;
}

QByteArray Router::successBody(Envelope envelope, const QJsonValue &result)
{
    // In envelope A, Result is a string whatever the handler gave: an object is written as JSON
    // and then quoted, while a string is quoted just once.
    if (envelope == Envelope::A) {
        const QString text =
            result.isString() ? result.toString() : QString::fromLatin1(JsonReplyWriter::write(result));
        return "{\"Result\":" + JsonReplyWriter::quoted(text) + ",\"Error\":false}";
    }
    return "{\"Result\":" + JsonReplyWriter::write(result) + ",\"Error\":false}";
}

const ModuleTable *Router::findModule(const RoutePath &route) const
{
    // The pointer returned leads into m_modules, so a later addModule can invalidate it.
    for (const ModuleTable &module : m_modules) {
        if (module.library == route.library && module.application == route.application) {
            return &module;
        }
    }
    return nullptr;
}

RoutedReply Router::dispatch(const QByteArray &path, const QByteArray &cookieHeader,
                             const QByteArray &body) const
{
    // At most 200 bytes of the path are repeated in the error text.
    const QString shownPath = QString::fromUtf8(path.left(200));
    const std::optional<RoutePath> route = parsePath(path);
    const ModuleTable *module = route ? findModule(*route) : nullptr;
    // Without a module there is no envelope to take from its table, so B is used.
    if (!module) {
        return errorReply(Envelope::B, 404,
                          QStringLiteral("La operación solicitada no existe: %1").arg(shownPath));
    }
    for (const OperationRow &row : module->operations) {
        if (row.operation == route->operation) {
            return run(*module, row, cookieHeader, body);
        }
    }
    return errorReply(module->envelope, 404,
                      QStringLiteral("La operación solicitada no existe: %1").arg(shownPath));
}

RoutedReply Router::run(const ModuleTable &module, const OperationRow &row, const QByteArray &cookieHeader,
                        const QByteArray &body) const
{
    const QString name = routerOperationName(module, row);
    try {
        std::optional<Session> session;
        const QByteArray token = sessionToken(cookieHeader);
        // A row open to callers without a session leaves session empty, and its handler then gets
        // an empty token even if a cookie came.
        if (row.acceso != Acceso::SinSesion) {
            session = m_sessions.busca(token);
            if (!session) {
                return errorReply(
                    module.envelope, 200,
                    QStringLiteral("No hay una sesión activa para la operación %1; ingrese nuevamente "
                                   "al sistema")
                        .arg(name));
            }
            if (row.acceso == Acceso::ConDerecho &&
                !m_rights.tieneDerecho(session->grupo, session->empresa, row.derecho, row.mascara)) {
                return errorReply(module.envelope, 200,
                                  QStringLiteral("No tiene derecho para la operación %1").arg(name));
            }
        }

        QJsonParseError parseError;
        const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
        if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
            return errorReply(
                module.envelope, 400,
                QStringLiteral("La solicitud de la operación %1 no es un objeto JSON válido").arg(name));
        }
        const QJsonObject request = document.object();
        OperationCall call{request, session, session ? token : QByteArray(), {}, false};
        const QJsonValue result = row.handler(call);

        RoutedReply reply;
        reply.body = successBody(module.envelope, result);
        // A new token wins over endSession: the old session is then not closed here and the cookie
        // is replaced.
        if (!call.newSessionToken.isEmpty()) {
            reply.setCookie = routerSessionCookie(call.newSessionToken);
        } else if (call.endSession && session) {
            // Closed only after the handler has returned and its body is built, so a handler that
            // throws leaves the session open.
            m_sessions.cierra(token);
            reply.setCookie = routerSessionCookie(QByteArray()) + "; Max-Age=0";
        }
        return reply;
    } catch (const Error &error) {
        // The message of an Error is meant for the user and goes out as it is.
        return errorReply(module.envelope, 200, error.message());
    } catch (const std::exception &error) {
        // The detail of any other exception goes to the log; the client gets a general text with
        // the operation's name.
        qWarning("cardo-appserver: %s: %s", qPrintable(name), error.what());
        return errorReply(module.envelope, 200,
                          QStringLiteral("Error interno del servidor en la operación %1").arg(name));
    }
}

} // namespace cardo
