/*
 * Carries one operation from values to an opened reply. The list overloads check the count and
 * turn the values into a writer; postOperation runs the writer, compares the members with the
 * table and sends the request; openOperationReply then unpacks the body by the module's envelope.
 * The steps are separate functions, so a caller can post and open on its own.
 */
#include "server_api/core/operation_caller.h"

#include "server_api/codec/json_values.h"
#include "server_api/codec/rest_sdk.h"

#include "foundation/number_format.h"

#include <QStringList>

#include <cmath>

namespace cardo {

namespace {

// A request whose members differ from the operation's table row is a programmer error. The
// names are compared in place; the table's list is made only to be shown.
void callerCheckMembers(const ServerOperation &operation, const RestRequest &request)
{
    const QStringList &written = request.memberNames();
    // The sizes are compared first, since the loop indexes the table by the request's count.
    bool same = written.size() == qsizetype(operation.members.size());
    for (qsizetype i = 0; same && i < written.size(); ++i) {
        same = written[i] == operation.members[std::size_t(i)].name;
    }
    if (!same) {
        QStringList expected;
        for (const RequestMember &member : operation.members) {
            expected.append(QString(member.name));
        }
        // In a debug build the assertion stops the program; with assertions compiled out the
        // warning is logged and postOperation still sends the request as written.
        Q_ASSERT_X(false, "callOperation", "the request's members differ from the operation's table");
        qWarning("callOperation: %s writes the members (%s), its table lists (%s)",
                 QString(operation.name).toUtf8().constData(),
                 request.memberNames().join(QLatin1Char(',')).toUtf8().constData(),
                 expected.join(QLatin1Char(',')).toUtf8().constData());
    }
}

} // namespace

QByteArray postOperation(DMBaseAPI &module, const ServerOperation &operation,
                         const RequestWriter &writeMembers)
{
    const ServerModuleInfo &info = module.moduleInfo();
    // Refused before the writer runs, so nothing is built or sent.
    if (info.envelope == Envelope::None) {
        throw Error(
            QStringLiteral("El módulo %1 del servidor no ofrece operaciones").arg(info.applicationName));
    }
    RestRequest request;
    // An empty writer is allowed and gives a request without members, which fits an operation
    // whose table lists none.
    if (writeMembers) {
        writeMembers(request);
    }
    callerCheckMembers(operation, request);
    return module.resourcePost(operation.resource, request);
}

OperationReply openOperationReply(const DMBaseAPI &module, const ServerOperation &operation, QByteArray reply)
{
    OperationReply opened;
    // The reply keeps a pointer to the table row, so the operation must outlive it; a temporary
    // ServerOperation would leave it dangling.
    opened.operation = &operation;
    opened.envelope = module.moduleInfo().envelope;
    // Envelope A fills text and leaves object alone; the other envelopes fill object, and
    // longTexts is handed over by address to be filled along with it.
    if (opened.envelope == Envelope::A) {
        opened.text = responseHandling(reply);
    } else {
        opened.object = responseHandlingSj(std::move(reply), &opened.longTexts);
    }
    return opened;
}

OperationReply callOperation(DMBaseAPI &module, const ServerOperation &operation,
                             const RequestWriter &writeMembers)
{
    return openOperationReply(module, operation, postOperation(module, operation, writeMembers));
}

OperationReply callOperation(ServerModule module, const RestSettings &settings,
                             const ServerOperation &operation, const RequestWriter &writeMembers)
{
    DMBaseAPI client(module, settings);
    return callOperation(client, operation, writeMembers);
}

QByteArray postOperation(DMBaseAPI &module, const ServerOperation &operation,
                         std::initializer_list<OleVariant> values)
{
    // The lambda below advances one pointer per table member, so a differing count would read past
    // the values or drop some. With two members and three values, the throw comes before anything
    // is sent.
    if (values.size() != operation.members.size()) {
        Q_ASSERT_X(false, "callOperation", "a value count that differs from the operation's table");
        throw Error(QStringLiteral("La operación %1 recibió %2 valores para sus %3 miembros")
                        .arg(operation.name)
                        .arg(values.size())
                        .arg(operation.members.size()));
    }
    const Envelope envelope = module.moduleInfo().envelope;
    return postOperation(module, operation, [&](RestRequest &request) {
        const OleVariant *value = values.begin();
        for (const RequestMember &member : operation.members) {
            // Values are matched by position, not name: for the members Empresa and iTabla the
            // first value is written as Empresa. Two swapped values pass both the count check and
            // the name check.
            writeRequestMember(request, member, *value++, envelope);
        }
    });
}

OperationReply callOperation(DMBaseAPI &module, const ServerOperation &operation,
                             std::initializer_list<OleVariant> values)
{
    return openOperationReply(module, operation, postOperation(module, operation, values));
}

// The member's kind in the table, not the type held by the value, decides the form: under Integer
// a value goes through toInt() whatever it holds.
void writeRequestMember(RestRequest &request, const RequestMember &member, const OleVariant &value,
                        Envelope envelope)
{
    switch (member.kind) {
    case MemberKind::Integer:
        request.addInteger(member.name, value.toInt());
        return;
    case MemberKind::Text:
        request.addText(member.name, value.toString());
        return;
    case MemberKind::Boolean:
        request.addBoolean(member.name, value.toBool());
        return;
    case MemberKind::Float: {
        const double number = value.toDouble();
        // JSON has no notation for infinity or NaN, so such a value stops the request before it is
        // sent.
        if (!std::isfinite(number)) {
            throw ConversionError(
                QStringLiteral("El valor del miembro \"%1\" no es un número finito").arg(member.name));
        }
        request.addMember(member.name).number(number);
        return;
    }
    case MemberKind::FloatText: {
        const double number = value.toDouble();
        if (!std::isfinite(number)) {
            throw ConversionError(
                QStringLiteral("El valor del miembro \"%1\" no es un número finito").arg(member.name));
        }
        request.addText(member.name, floatToWireText(number));
        return;
    }
    case MemberKind::Date:
        request.addText(member.name, dateToJson(value.toDateTime()));
        return;
    case MemberKind::Variant:
        // The flag is true for envelope B only; the other kinds here are written without regard to
        // the envelope.
        oleVariantToJson(request.addMember(member.name), value, envelope == Envelope::B);
        return;
    // A value that its form refuses fails the whole request, which is then never sent.
    case MemberKind::VariantArray:
        varArrayToJson(request.addMember(member.name), value);
        return;
    case MemberKind::NestedVariantArray:
        varArrayToJsonC(request.addMember(member.name), value);
        return;
    case MemberKind::ParameterList:
        velaParamsToJson(request.addMember(member.name), value);
        return;
    case MemberKind::Matrix:
        varMatrixToJson(request.addMember(member.name), value);
        return;
    case MemberKind::ByteArray:
        oleVariantStreamToJson(request.addMember(member.name), value);
        return;
    }
    // Reached only by a kind outside the cases above. With assertions compiled out the member is
    // left unwritten, and callerCheckMembers then finds the request one member short.
    Q_ASSERT_X(false, "writeRequestMember", "a member kind without a form");
}

} // namespace cardo
