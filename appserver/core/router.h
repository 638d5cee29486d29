#pragma once

#include "appserver/core/operation_table.h"
#include "foundation/ole_variant.h"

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

// Finds the operation of a request path in the module tables, checks the caller's session,
// parses the body, resolves the company of the call, checks the right and runs the handler,
// and always answers with an envelope: a request that fails any step gets an error reply and
// reaches no handler.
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
    // The table of a module, added empty (with the module's names and envelope) when the router
    // does not hold it yet; for completing a table before the server starts.
    ModuleTable &moduleTable(ServerModule module);

    RoutedReply dispatch(const QByteArray &path, const QByteArray &cookieHeader,
                         const QByteArray &body) const;

    // "<base>/<Library>.dll/cardo/<application>/<Operation>", where the base may have any
    // number of segments and empty segments (a doubled "/") are skipped.
    static std::optional<RoutePath> parsePath(const QByteArray &path);
    // The session token of a Cookie header; empty when there is none.
    static QByteArray sessionToken(const QByteArray &cookieHeader);

    // The most characters of a message that a reply carries; a longer one is cut there.
    static constexpr qsizetype kMaxMensaje = 2000;

    // A reply of failure: the message cut to kMaxMensaje.
    static RoutedReply errorReply(Envelope envelope, int status, const QString &message);
    // What the user reads of a failure: a database's own text ("Error en la base de datos: ...")
    // goes to the server's log and the user reads a Spanish message (the database busy, or a
    // failure of it whose detail is in the log); any other message as it is.
    static QString mensajeDeError(const QString &operacion, const QString &mensaje);

    // The company code of a company record (element 5 of the client's eight-element array)
    // after checking it against the session: the registry must hold the company, the
    // session's group must have access to it, and a user (element 3) or group (element 6)
    // in the record, when there is one, must be the session's. Anything else is an Error.
    static QString empresaDeRegistro(const OleVariant &registro, const Session &session, RightsTable &rights,
                                     const QString &operationName);
    // The import descriptor of a catalogue database that the table imports send in place of the
    // company record: six elements (location, user name, password, user, the entry's code,
    // group), the last a number. It names no company: the call runs in the session's company,
    // which must be open and open to the session's group, and the user (element 3) and group
    // (element 5) must be the session's. The entry's code is the handler's to check.
    static bool esDescriptorImportacion(const OleVariant &registro);
    static QString empresaDeDescriptor(const OleVariant &descriptor, const Session &session,
                                       RightsTable &rights, const QString &operationName);
    // The opaque key of a company's database (CM_BD_ID of the company lists): equal for the
    // companies kept in one database, and telling nothing of where it is or how to reach it.
    // Every company of this server has a database of its own.
    static QString llaveBaseDatos(const QString &codigoEmpresa);

private:
    const ModuleTable *findModule(const RoutePath &route) const;
    RoutedReply run(const ModuleTable &module, const OperationRow &row, const QByteArray &cookieHeader,
                    const QByteArray &body) const;
    // The call's work once its session is known (or guessed, with supuesta: then nothing that
    // changes the session is done, and nothing is answered where that would be needed).
    std::optional<RoutedReply> atiende(const ModuleTable &module, const OperationRow &row,
                                       const QString &name, const QByteArray &token,
                                       std::optional<Session> session, const QByteArray &body,
                                       bool supuesta) const;

    SessionStore &m_sessions;
    RightsTable &m_rights;
    std::vector<ModuleTable> m_modules;
};

} // namespace cardo
