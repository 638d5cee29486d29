#pragma once

#include "appserver/core/session_store.h"
#include "server_api/codec/json_writer.h"
#include "server_api/codec/server_module.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

namespace cardo {

// What a caller must hold to run an operation.
enum class Acceso {
    SinSesion,      // nothing: the operations that open a session or come before it
    SesionOpcional, // nothing, but a live session, when the call carries one, is given to the handler
    ConSesion,      // a live session
    ConDerecho,     // a live session whose group holds the row's right in the call's company
};

// One call of an operation, as its handler sees it. The session is the server's record,
// never anything that the request claims.
struct OperationCall
{
    // Read through RequestReader or the codec's decoders: a long Base64 text of the body is a
    // stand-in here, which they see through (see LongTexts, server_api/codec/wire_json_parser.h).
    const QJsonObject &request;
    std::optional<Session> session;
    QByteArray sessionToken;
    // The name of the operation for messages: "<application>/<operation>".
    QString operationName;
    // The company that the call works in: the one of the request's company record when the
    // row says that the request carries one (already checked against the registry and the
    // session), otherwise the session's; empty when there is none.
    QString empresa;

    // A handler that opens a session puts its token here; the router sends it as the session
    // cookie. A handler that ends the session sets endSession.
    QByteArray newSessionToken;
    bool endSession = false;
};

// Runs an operation and writes the value of "Result" into the writer: exactly one complete
// JSON value (for envelope A, the JSON value whose text becomes "Result"). Failures are
// exceptions: a cardo::Error becomes an error envelope carrying its message.
using OperationHandler = std::function<void(OperationCall &, JsonWriter &)>;

struct OperationRow
{
    QString operation; // the resource name, letter for letter
    Acceso acceso = Acceso::ConDerecho;
    int derecho = 0; // the right number, with ConDerecho
    int mascara = 0; // the bits of that right that the operation needs
    OperationHandler handler;
    // The request's member "Empresa" is the company record (a variant object or a bare variant
    // array): the router requires it, resolves the company by its code and refuses a record
    // whose user or group is not the session's.
    bool empresa = false;
    // A read whose screen needs this right, which shows the confidential fields it answers: a
    // session that holds any bit of it gets them without right 268 (CamposConfidenciales); the
    // handler checks the bits of its columns.
    int derechoConfidencial = 0;
    // The operation only reads, and what it answers depends only on the request, the session's
    // user, group and company and the databases: the router may send the session's lookup ahead
    // and run the operation while the lookup travels, answering only once the lookup confirms the
    // session (a refused session gets its refusal, and the work is dropped).
    bool soloLectura = false;
};

// Rows of operations that need only a session, each calling one member of a shared service;
// the service checks its own rights.
template <class Servicio>
std::vector<OperationRow> filasConSesion(
    std::shared_ptr<Servicio> servicio,
    std::initializer_list<std::pair<const char *, void (Servicio::*)(OperationCall &, JsonWriter &)>>
        operaciones)
{
    std::vector<OperationRow> rows;
    rows.reserve(operaciones.size());
    for (const auto &operacion : operaciones) {
        const auto metodo = operacion.second;
        rows.push_back(
            {QString::fromLatin1(operacion.first), Acceso::ConSesion, 0, 0,
             [servicio, metodo](OperationCall &call, JsonWriter &out) { ((*servicio).*metodo)(call, out); },
             false});
    }
    return rows;
}

// The operations of one server module, reached at <Library>.dll/cardo/<application>/<operation>.
struct ModuleTable
{
    QString library;     // "LoginAPI"
    QString application; // "login"
    Envelope envelope = Envelope::B;
    std::vector<OperationRow> operations;

    // An empty table with the names and the envelope of the module as the client knows them.
    static ModuleTable of(ServerModule module);
};

} // namespace cardo
