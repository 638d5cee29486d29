#include "appserver/core/router.h"
#include "foundation/catalogo_derechos.h"

#include "appserver/core/campos_confidenciales.h"
#include "appserver/core/reply_envelope.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/server_storage.h"
#include "foundation/error.h"
#include "server_api/codec/json_values.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonParseError>

#include <stdexcept>

namespace cardo {

namespace {

QString routerOperationName(const ModuleTable &module, const OperationRow &row)
{
    return module.application + u'/' + row.operation;
}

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
        if (existing.library == module.library && existing.application == module.application) {
            throw std::logic_error("module registered twice");
        }
    }
    m_modules.push_back(std::move(module));
}

ModuleTable &Router::moduleTable(ServerModule module)
{
    ModuleTable empty = ModuleTable::of(module);
    for (ModuleTable &existing : m_modules) {
        if (existing.library == empty.library && existing.application == empty.application) {
            return existing;
        }
    }
    m_modules.push_back(std::move(empty));
    return m_modules.back();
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
    const qsizetype n = parts.size();
    const QByteArray &library = parts[n - 4];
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
    reply.body = ReplyEnvelope::failure(
        envelope, message.size() > kMaxMensaje ? message.left(kMaxMensaje) + QStringLiteral("…") : message);
    return reply;
}

QString Router::mensajeDeError(const QString &operacion, const QString &mensaje)
{
    static const QString prefijo = QStringLiteral("Error en la base de datos:");
    if (!mensaje.startsWith(prefijo)) {
        // A handler's text that opens with the operation's internal name reaches the user without
        // it (the whole text stays in the server's log).
        const QString propio = operacion + QStringLiteral(": ");
        if (mensaje.startsWith(propio) && mensaje.size() > propio.size()) {
            qWarning("cardo-appserver: %s", qPrintable(mensaje.left(4 * kMaxMensaje)));
            return mensaje.mid(propio.size());
        }
        return mensaje;
    }
    // The database's own words stay in the server's log.
    qWarning("cardo-appserver: %s: %s", qPrintable(operacion), qPrintable(mensaje.left(4 * kMaxMensaje)));
    const QString detalle = mensaje.mid(prefijo.size()).toLower();
    for (const char *ocupada : {"database is locked", "database table is locked", "ocupada",
                                "could not serialize", "deadlock", "lock timeout", "busy"}) {
        if (detalle.contains(QLatin1String(ocupada))) {
            return QString::fromUtf8("La base de datos está ocupada; intente de nuevo en unos momentos");
        }
    }
    return QString::fromUtf8("Error de la base de datos; el detalle quedó en la bitácora del servidor");
}

QString Router::llaveBaseDatos(const QString &codigoEmpresa)
{
    const QByteArray base = "cardo-base-datos:" + codigoEmpresa.trimmed().toUpper().toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(base, QCryptographicHash::Sha256).toHex().left(16));
}

QString Router::empresaDeRegistro(const OleVariant &registro, const Session &session, RightsTable &rights,
                                  const QString &operationName)
{
    const QString invalido =
        QStringLiteral("El registro de la empresa de la operación %1 no es válido").arg(operationName);
    if (!registro.isArray() || registro.dimCount() != 1 || registro.isByteArray()) {
        throw Error(invalido);
    }
    const int low = registro.lowBound();
    const int high = registro.highBound();
    const auto element = [&](int index) {
        return low + index <= high ? registro.at(low + index) : OleVariant();
    };
    const OleVariant codigoValue = element(5);
    if (codigoValue.basicType() != varOleStr && codigoValue.basicType() != varString &&
        codigoValue.basicType() != varUString) {
        throw Error(invalido);
    }
    const QString codigo = codigoValue.toString().trimmed();
    if (codigo.isEmpty()) {
        throw Error(invalido);
    }
    // The user and the group that the record names must be the session's: the record is the
    // client's, and the server takes neither from it.
    const auto distinto = [&](const OleVariant &value, int esperado) {
        if (value.isEmpty() || value.isNull()) {
            return false;
        }
        try {
            return value.toInt() != esperado;
        } catch (const Error &) {
            return true;
        }
    };
    if (distinto(element(3), session.usuario) || distinto(element(6), session.grupo)) {
        throw Error(QStringLiteral("El registro de la empresa de la operación %1 no corresponde al usuario "
                                   "de la sesión")
                        .arg(operationName));
    }
    if (!rights.accesoEmpresa(session.grupo, codigo)) {
        throw Error(QStringLiteral("No tiene acceso a la empresa %1").arg(codigo.left(40)));
    }
    return codigo;
}

bool Router::esDescriptorImportacion(const OleVariant &registro)
{
    constexpr int kElementosDescriptor = 6;
    if (!registro.isArray() || registro.dimCount() != 1 || registro.isByteArray() ||
        registro.highBound() - registro.lowBound() + 1 != kElementosDescriptor) {
        return false;
    }
    const int tipo = registro.at(registro.lowBound() + 5).basicType();
    return tipo != varOleStr && tipo != varString && tipo != varUString && tipo != varEmpty &&
           tipo != varNull;
}

QString Router::empresaDeDescriptor(const OleVariant &descriptor, const Session &session, RightsTable &rights,
                                    const QString &operationName)
{
    const QString invalido =
        QStringLiteral("La base de datos de la importación de la operación %1 no es válida")
            .arg(operationName);
    if (!esDescriptorImportacion(descriptor)) {
        throw Error(invalido);
    }
    const int low = descriptor.lowBound();
    const auto entero = [&](int index) -> std::optional<int> {
        try {
            return descriptor.at(low + index).toInt();
        } catch (const Error &) {
            return std::nullopt;
        }
    };
    if (descriptor.at(low + 4).toString().trimmed().isEmpty()) {
        throw Error(invalido);
    }
    if (entero(3) != session.usuario || entero(5) != session.grupo) {
        throw Error(QStringLiteral("La base de datos de la importación de la operación %1 no corresponde al "
                                   "usuario de la sesión")
                        .arg(operationName));
    }
    if (session.empresa.isEmpty()) {
        throw Error(QStringLiteral("%1: no hay una empresa abierta").arg(operationName));
    }
    if (!rights.accesoEmpresa(session.grupo, session.empresa)) {
        throw Error(QStringLiteral("No tiene acceso a la empresa %1").arg(session.empresa.left(40)));
    }
    return session.empresa;
}

const ModuleTable *Router::findModule(const RoutePath &route) const
{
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
    const QString shownPath = QString::fromUtf8(path.left(200));
    const std::optional<RoutePath> route = parsePath(path);
    const ModuleTable *module = route ? findModule(*route) : nullptr;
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
    const QByteArray token = sessionToken(cookieHeader);
    const bool buscaSesion = row.acceso != Acceso::SinSesion && !token.isEmpty();
    // A read goes on with the session that the token had while its lookup travels; the answer
    // goes back only if the lookup finds that same session.
    std::unique_ptr<SesionAdelantada> adelantada;
    if (buscaSesion && row.soloLectura) {
        try {
            adelantada = m_sessions.adelanta(token);
        } catch (const std::exception &) {
            adelantada.reset(); // the lookup below says what is wrong
        }
    }
    std::optional<RoutedReply> supuesta;
    if (adelantada) {
        supuesta = atiende(module, row, name, token, adelantada->supuesta(), body, true);
    }
    try {
        std::optional<Session> session;
        if (adelantada) {
            session = m_sessions.recoge(*adelantada);
            const Session &antes = adelantada->supuesta();
            if (supuesta && session && session->usuario == antes.usuario && session->grupo == antes.grupo &&
                session->empresa == antes.empresa) {
                return std::move(*supuesta);
            }
        } else if (buscaSesion) {
            session = m_sessions.busca(token);
        }
        return *atiende(module, row, name, token, session, body, false);
    } catch (const Error &error) {
        return errorReply(module.envelope, 200, mensajeDeError(name, error.message()));
    } catch (const std::exception &error) {
        qWarning("cardo-appserver: %s: %s", qPrintable(name), error.what());
        return errorReply(module.envelope, 200, QStringLiteral("Error interno del servidor"));
    }
}

std::optional<RoutedReply> Router::atiende(const ModuleTable &module, const OperationRow &row,
                                           const QString &name, const QByteArray &token,
                                           std::optional<Session> session, const QByteArray &body,
                                           bool supuesta) const
{
    try {
        if (!session && (row.acceso == Acceso::ConSesion || row.acceso == Acceso::ConDerecho)) {
            return errorReply(
                module.envelope, 200,
                QStringLiteral("No hay una sesión activa para la operación %1; ingrese nuevamente "
                               "al sistema")
                    .arg(name));
        }

        // Long Base64 texts (packets, deltas) stay in the body, read from there by the decoders
        // while the handler runs.
        QJsonParseError parseError;
        LongTextsHandle longTexts;
        const QJsonDocument document = parseWireJson(body, &parseError, &longTexts);
        if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
            return errorReply(
                module.envelope, 400,
                QStringLiteral("La solicitud de la operación %1 no es un objeto JSON válido").arg(name));
        }
        const QJsonObject request = document.object();

        QString empresa = session ? session->empresa : QString();
        if (row.empresa) {
            Q_ASSERT_X(session, "Router", "an operation with a company record but no session");
            if (!session) {
                throw std::logic_error("company record without a session");
            }
            const RequestReader reader(request, name);
            const OleVariant registro = reader.array(QLatin1String("Empresa"));
            empresa = esDescriptorImportacion(registro)
                          ? empresaDeDescriptor(registro, *session, m_rights, name)
                          : empresaDeRegistro(registro, *session, m_rights, name);
            if (session->empresa != empresa) {
                if (supuesta) {
                    return std::nullopt; // a change of the session: only once it is confirmed
                }
                m_sessions.asignaEmpresa(token, empresa);
                session->empresa = empresa;
            }
        }
        if (row.acceso == Acceso::ConDerecho &&
            !m_rights.tieneDerecho(session->grupo, empresa, row.derecho, row.mascara)) {
            return errorReply(module.envelope, 200, textoSinDerecho(row.derecho, row.mascara));
        }

        // The confidential fields that this call withholds: none for a session that may see them
        // in the company, or that holds the right of the read's own screen that shows them.
        std::optional<CamposConfidenciales::Scope> confidenciales;
        if (session && !empresa.isEmpty() && !CamposConfidenciales::puedeVer(m_rights, *session, empresa) &&
            (row.derechoConfidencial == 0 ||
             m_rights.derecho(session->grupo, empresa, row.derechoConfidencial) == 0)) {
            confidenciales.emplace(CamposConfidenciales::campos(m_rights.storage().empresa(empresa)));
        }

        OperationCall call{request, session, session ? token : QByteArray(), name, empresa, {}, false};
        JsonWriter result;
        row.handler(call, result);
        if (!result.isComplete()) {
            throw std::logic_error("the handler wrote no complete result");
        }
        if (supuesta && (!call.newSessionToken.isEmpty() || call.endSession)) {
            return std::nullopt;
        }

        RoutedReply reply;
        reply.body = ReplyEnvelope::success(module.envelope, result);
        if (!call.newSessionToken.isEmpty()) {
            reply.setCookie = routerSessionCookie(call.newSessionToken);
        } else if (call.endSession && session) {
            m_sessions.cierra(token);
            reply.setCookie = routerSessionCookie(QByteArray()) + "; Max-Age=0";
        }
        return reply;
    } catch (const Error &error) {
        return errorReply(module.envelope, 200, mensajeDeError(name, error.message()));
    } catch (const std::exception &error) {
        qWarning("cardo-appserver: %s: %s", qPrintable(name), error.what());
        return errorReply(module.envelope, 200, QStringLiteral("Error interno del servidor"));
    }
}

ModuleTable ModuleTable::of(ServerModule module)
{
    const ServerModuleInfo &info = serverModuleInfo(module);
    ModuleTable table;
    table.library = QString(info.libraryName);
    table.application = QString(info.applicationName);
    table.envelope = info.envelope == Envelope::None ? Envelope::B : info.envelope;
    return table;
}

} // namespace cardo
