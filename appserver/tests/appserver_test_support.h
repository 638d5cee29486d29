#pragma once

#include "appserver/server_clock.h"

#include <atomic>
#include <memory>

namespace cardo {

// A clock that tests move by hand; copies of its ServerClock all read the same time.
class AppserverTestClock final
{
public:
    explicit AppserverTestClock(qint64 start = 1'700'000'000'000)
        : m_now(std::make_shared<std::atomic<qint64>>(start))
    {}
    ServerClock clock() const
    {
        return [now = m_now] { return now->load(); };
    }
    qint64 now() const { return m_now->load(); }
    void advance(qint64 ms) { m_now->fetch_add(ms); }

private:
    std::shared_ptr<std::atomic<qint64>> m_now;
};

} // namespace cardo

#include "appserver/folio_counter.h"
#include "appserver/operation_table.h"
#include "appserver/rights_table.h"
#include "appserver/server_storage.h"
#include "appserver/session_store.h"
#include "appserver/user_directory.h"
#include "foundation/error.h"

#include <QJsonObject>

#include <stdexcept>

namespace cardo {

inline const QString &appserverTestAdminClave()
{
    static const QString clave = QString::fromUtf8("Clave-ADMIN-ñ");
    return clave;
}

inline const QString &appserverTestUsuarioClave()
{
    static const QString clave = QStringLiteral("Clave-USUARIO");
    return clave;
}

// The right that the test operations "Lee" and "Cuenta" need: the demo's limited group holds
// consult and print on it, not add.
inline constexpr int kAppserverTestDerecho = 10;

// A module of test operations over the real session store and storage:
//   Entra (no session): {"Usuario", "Clave"} logs in and answers "Result": 4, else refuses
//   Sale: ends the session
//   Quien: the session as the server has it, and the request echoed in "Eco"
//   Empresa: {"Empresa"} records the session's company
//   Lee (right 10, consult) and Cuenta (right 10, add): the next value of the company's
//   counter "CUENTA" (Lee only reads it)
//   Falla: an Error with an accented message; Revienta: a std::runtime_error
inline ModuleTable appserverTestModule(ServerStorage &storage, SessionStore &sessions, QString library,
                                       QString application, Envelope envelope)
{
    ModuleTable module;
    module.library = std::move(library);
    module.application = std::move(application);
    module.envelope = envelope;
    module.operations.push_back({QStringLiteral("Entra"), Acceso::SinSesion, 0, 0, [&](OperationCall &call) {
                                     UserDirectory users(storage);
                                     const auto usuario = users.autentica(
                                         call.request.value(QStringLiteral("Usuario")).toString(),
                                         call.request.value(QStringLiteral("Clave")).toString());
                                     if (!usuario) {
                                         throw Error(QString::fromUtf8("Usuario o clave inválidos"));
                                     }
                                     call.newSessionToken = sessions.abre(*usuario);
                                     return QJsonValue(4);
                                 }});
    module.operations.push_back({QStringLiteral("Sale"), Acceso::ConSesion, 0, 0, [](OperationCall &call) {
                                     call.endSession = true;
                                     return QJsonValue(0);
                                 }});
    module.operations.push_back({QStringLiteral("Quien"), Acceso::ConSesion, 0, 0, [](OperationCall &call) {
                                     return QJsonValue(
                                         QJsonObject{{QStringLiteral("Usuario"), call.session->usuario},
                                                     {QStringLiteral("Grupo"), call.session->grupo},
                                                     {QStringLiteral("Empresa"), call.session->empresa},
                                                     {QStringLiteral("Eco"), call.request}});
                                 }});
    module.operations.push_back(
        {QStringLiteral("Empresa"), Acceso::ConSesion, 0, 0, [&](OperationCall &call) {
             sessions.asignaEmpresa(call.sessionToken,
                                    call.request.value(QStringLiteral("Empresa")).toString());
             return QJsonValue(true);
         }});
    module.operations.push_back({QStringLiteral("Lee"), Acceso::ConDerecho, kAppserverTestDerecho,
                                 DerechoConsulta, [&](OperationCall &call) {
                                     return QJsonValue(double(FolioCounter::actual(
                                         storage.empresa(call.session->empresa), QStringLiteral("CUENTA"))));
                                 }});
    module.operations.push_back({QStringLiteral("Cuenta"), Acceso::ConDerecho, kAppserverTestDerecho,
                                 DerechoAlta, [&](OperationCall &call) {
                                     return QJsonValue(double(FolioCounter::siguiente(
                                         storage.empresa(call.session->empresa), QStringLiteral("CUENTA"))));
                                 }});
    module.operations.push_back(
        {QStringLiteral("Falla"), Acceso::ConSesion, 0, 0,
         [](OperationCall &) -> QJsonValue { throw Error(QString::fromUtf8("Falla a propósito: año")); }});
    module.operations.push_back({QStringLiteral("Revienta"), Acceso::ConSesion, 0, 0,
                                 [](OperationCall &) -> QJsonValue { throw std::runtime_error("boom"); }});
    return module;
}

} // namespace cardo
