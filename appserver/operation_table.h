#pragma once

#include "appserver/session_store.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace cardo {

// The reply envelope of a module: A carries the result as JSON text in "Result", B as a JSON
// value; both say "Error", and B gives the message of a failure in "ErrorDescription".
enum class Envelope { A, B };

// What a caller must hold to run an operation.
enum class Acceso {
    SinSesion,  // nothing: only the operations that open a session
    ConSesion,  // a live session
    ConDerecho, // a live session whose group holds the row's right in the session's company
};

// One call of an operation, as its handler sees it. The session is the server's record,
// never anything that the request claims.
struct OperationCall
{
    const QJsonObject &request;
    std::optional<Session> session;
    QByteArray sessionToken;

    // A handler that opens a session puts its token here; the router sends it as the session
    // cookie. A handler that ends the session sets endSession.
    QByteArray newSessionToken;
    bool endSession = false;
};

// Runs an operation and gives the value of "Result". Failures are exceptions: a cardo::Error
// becomes an error envelope carrying its message.
using OperationHandler = std::function<QJsonValue(OperationCall &)>;

struct OperationRow
{
    QString operation; // the resource name, letter for letter
    Acceso acceso = Acceso::ConDerecho;
    int derecho = 0; // the right number, with ConDerecho
    int mascara = 0; // the bits of that right that the operation needs
    OperationHandler handler;
};

// The operations of one server module, reached at <Library>.dll/cardo/<application>/<operation>.
struct ModuleTable
{
    QString library;     // "LoginAPI"
    QString application; // "login"
    Envelope envelope = Envelope::B;
    std::vector<OperationRow> operations;
};

} // namespace cardo
