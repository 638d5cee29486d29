#include "server_api/core/operation_caller.h"

#include "server_api/codec/rest_sdk.h"

#include <QStringList>

namespace cardo {

namespace {

// A request whose members differ from the operation's table row is a programmer error.
void callerCheckMembers(const ServerOperation &operation, const RestRequest &request)
{
    QStringList expected;
    for (const RequestMember &member : operation.members) {
        expected.append(QString(member.name));
    }
    if (expected != request.memberNames()) {
        Q_ASSERT_X(false, "callOperation", "the request's members differ from the operation's table");
        qWarning("callOperation: %s writes the members (%s), its table lists (%s)",
                 QString(operation.name).toUtf8().constData(),
                 request.memberNames().join(QLatin1Char(',')).toUtf8().constData(),
                 expected.join(QLatin1Char(',')).toUtf8().constData());
    }
}

} // namespace

OperationReply callOperation(DMBaseAPI &module, const ServerOperation &operation,
                             const RequestWriter &writeMembers)
{
    const ServerModuleInfo &info = module.moduleInfo();
    if (info.envelope == Envelope::None) {
        throw Error(
            QStringLiteral("El módulo %1 del servidor no ofrece operaciones").arg(info.applicationName));
    }
    RestRequest request;
    if (writeMembers) {
        writeMembers(request);
    }
    callerCheckMembers(operation, request);
    const QByteArray reply = module.resourcePost(operation.resource, request);

    OperationReply opened;
    opened.envelope = info.envelope;
    if (info.envelope == Envelope::A) {
        opened.text = responseHandling(reply);
    } else {
        opened.object = responseHandlingSj(reply);
    }
    return opened;
}

OperationReply callOperation(ServerModule module, const RestSettings &settings,
                             const ServerOperation &operation, const RequestWriter &writeMembers)
{
    DMBaseAPI client(module, settings);
    return callOperation(client, operation, writeMembers);
}

} // namespace cardo
