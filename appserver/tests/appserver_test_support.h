#pragma once

#include "appserver/core/server_clock.h"
#include "appserver/demo_fecha.h"

#include <QDateTime>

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

// The day the tests' demo company is made as of, whatever their clock says: the Sunday that ends
// weekly period 3 of the clock's year, so the demo's active week is period 3 and the two posted
// ones are periods 1 and 2 (the January demo that the tests know by number, amount and name).
inline QDate appserverTestDiaDemo(qint64 momento)
{
    return DemoFecha::primerLunes(QDateTime::fromMSecsSinceEpoch(momento, Qt::UTC).date().year()).addDays(20);
}

} // namespace cardo

#include "appserver/core/folio_counter.h"
#include "appserver/core/operation_table.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/session_store.h"
#include "appserver/core/user_directory.h"
#include "server_api/codec/wire_json_parser.h"
#include "foundation/client_data_set.h"
#include "foundation/error.h"
#include "foundation/field.h"

#include <QJsonArray>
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

// A parsed JSON value written back with the server's writer (members in QJsonObject order).
inline void appserverTestWriteJson(JsonWriter &out, const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        out.boolean(value.toBool());
        break;
    case QJsonValue::Double:
        out.number(value.toDouble());
        break;
    case QJsonValue::String:
        out.string(wireText(value));
        break;
    case QJsonValue::Array:
        out.beginArray();
        for (const QJsonValue &element : value.toArray()) {
            appserverTestWriteJson(out, element);
        }
        out.endArray();
        break;
    case QJsonValue::Object: {
        out.beginObject();
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            out.name(it.key());
            appserverTestWriteJson(out, it.value());
        }
        out.endObject();
        break;
    }
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        out.null();
        break;
    }
}

// A module of test operations over the real session store and storage:
//   Entra (no session): {"Usuario", "Clave"} logs in and answers "Result": 4, else refuses
//   Sale: ends the session
//   Quien: the session as the server has it, and the request echoed in "Eco"
//   Empresa: {"Empresa"} records the session's company
//   Lee (right 10, consult) and Cuenta (right 10, add): the next value of the company's
//   counter "CUENTA" (Lee only reads it)
//   ConRegistro (right 10, consult, with a company record in "Empresa"): the call's company
//   Falla: an Error with an accented message; Revienta: a std::runtime_error
inline ModuleTable appserverTestModule(ServerStorage &storage, SessionStore &sessions, QString library,
                                       QString application, Envelope envelope)
{
    ModuleTable module;
    module.library = std::move(library);
    module.application = std::move(application);
    module.envelope = envelope;
    module.operations.push_back(
        {QStringLiteral("Entra"), Acceso::SinSesion, 0, 0, [&](OperationCall &call, JsonWriter &out) {
             UserDirectory users(storage);
             const auto usuario = users.autentica(call.request.value(QStringLiteral("Usuario")).toString(),
                                                  call.request.value(QStringLiteral("Clave")).toString());
             if (!usuario) {
                 throw Error(QString::fromUtf8("Usuario o clave inválidos"));
             }
             call.newSessionToken = sessions.abre(*usuario);
             out.number(4);
         }});
    module.operations.push_back(
        {QStringLiteral("Sale"), Acceso::ConSesion, 0, 0, [](OperationCall &call, JsonWriter &out) {
             call.endSession = true;
             out.number(0);
         }});
    module.operations.push_back(
        {QStringLiteral("Quien"), Acceso::ConSesion, 0, 0, [](OperationCall &call, JsonWriter &out) {
             out.beginObject();
             out.name(QLatin1String("Usuario")).number(call.session->usuario);
             out.name(QLatin1String("Grupo")).number(call.session->grupo);
             out.name(QLatin1String("Empresa")).string(call.session->empresa);
             out.name(QLatin1String("Eco"));
             appserverTestWriteJson(out, call.request);
             out.endObject();
         }});
    module.operations.push_back(
        {QStringLiteral("Empresa"), Acceso::ConSesion, 0, 0, [&](OperationCall &call, JsonWriter &out) {
             sessions.asignaEmpresa(call.sessionToken,
                                    call.request.value(QStringLiteral("Empresa")).toString());
             out.boolean(true);
         }});
    module.operations.push_back({QStringLiteral("Lee"), Acceso::ConDerecho, kAppserverTestDerecho,
                                 DerechoConsulta, [&](OperationCall &call, JsonWriter &out) {
                                     out.number(FolioCounter::actual(storage.empresa(call.session->empresa),
                                                                     QStringLiteral("CUENTA")));
                                 }});
    module.operations.push_back({QStringLiteral("Cuenta"), Acceso::ConDerecho, kAppserverTestDerecho,
                                 DerechoAlta, [&](OperationCall &call, JsonWriter &out) {
                                     out.number(FolioCounter::siguiente(
                                         storage.empresa(call.session->empresa), QStringLiteral("CUENTA")));
                                 }});
    module.operations.push_back(
        {QStringLiteral("ConRegistro"), Acceso::ConDerecho, kAppserverTestDerecho, DerechoConsulta,
         [](OperationCall &call, JsonWriter &out) { out.string(call.empresa); }, true});
    module.operations.push_back(
        {QStringLiteral("Falla"), Acceso::ConSesion, 0, 0,
         [](OperationCall &, JsonWriter &) { throw Error(QString::fromUtf8("Falla a propósito: año")); }});
    module.operations.push_back({QStringLiteral("Revienta"), Acceso::ConSesion, 0, 0,
                                 [](OperationCall &, JsonWriter &) { throw std::runtime_error("boom"); }});
    return module;
}

// A packet of lines in the one text field the client sends an import file's lines in.
inline QByteArray appserverTestLineas(const QStringList &lineas)
{
    ClientDataSet ds;
    ds.addFieldDef({QStringLiteral("Renglon"), FieldType::String, 4096});
    ds.createDataSet();
    for (const QString &linea : lineas) {
        ds.append();
        ds.fieldAt(0).setAsString(linea);
        ds.post();
    }
    ds.mergeChangeLog();
    return ds.data();
}

} // namespace cardo
