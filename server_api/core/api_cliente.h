#pragma once

#include "server_api/codec/server_module.h"

namespace cardo {

// The base of every module facade, APICliente<Module>: the one object per process through which
// the program calls a server module's operations. A facade keeps no state of a call, so one
// facade serves the main thread and worker threads at once; it is created on first use and lives
// until the program ends.
//
// A module client is made of four things, in one folder and one static library per module
// (server_api/<module>/, server_api_<module>):
//
// 1. The operation table, <module>_operations.h: one constexpr ServerOperation per operation,
//    named k<Module><Operation>, with the resource and the request members (names and kinds) in
//    the order in which they are sent, letter for letter as the server spells them, and the reply
//    shape; plus <module>Operations(), the span of all of them.
//
//        inline constexpr RequestMember kTablasGetTablaMembers[] = {
//            {QLatin1String("Empresa"), MemberKind::Variant},
//            {QLatin1String("iTabla"), MemberKind::Integer},
//        };
//        inline constexpr ServerOperation kTablasGetTabla{QLatin1String("GetTabla"),
//            QLatin1String("GetTabla"), kTablasGetTablaMembers, ReplyShape::FunctionValue};
//
// 2. The facade, api_cliente_<module>.{h,cpp}: a final subclass of APICliente with a private
//    constructor, static getSingleton() (a function-local static, so the first creation happens
//    once however many threads ask), and one const method per operation with the operation's
//    name in lowerCamel and its parameters: inputs by value or const reference, var and out
//    parameters by reference. A method makes the call's own module client from the settings of
//    this moment, sends the values in the table's order and decodes the reply by its shape:
//
//        OleVariant APIClienteTablas::getTabla(const OleVariant &empresa, int iTabla) const
//        {
//            DMBaseAPI client(module());
//            return decodeFunctionValue(callOperation(client, kTablasGetTabla, {empresa, iTabla}));
//        }
//
//        OleVariant APIClienteTablas::grabaTabla(..., int &errorCount) const
//        {
//            DMBaseAPI client(module());
//            const ReplyMembers reply(callOperation(client, kTablasGrabaTabla, {..., errorCount}));
//            errorCount = reply.integer("ErrorCount"); // stored as read, in the reply's order
//            return reply.variant("Result");
//        }
//
//    A parameter that carries a parameter list is a VelaParams sent as its varValues(); a list
//    that comes back is read with decodeParameterList or ReplyMembers::parameterList. Out
//    parameters of kind variant or text are cleared before the call, so they go out empty.
//    Failures of the post, the envelope and the decoding reach the caller unchanged; the module
//    client is freed on the way. Operations that retry with the connection-problem dialog run
//    their attempts through runWithConnectionRetry on the one module client of the call.
//
// 3. Irregular operations (a member written in a way no kind covers, a reply read in a way no
//    decoder covers): their own function beside the table, using callOperation with a
//    RequestWriter, or OperationReply's object and text directly.
//
// 4. Tests, <module>/tests/: one golden request per distinct request shape (the exact bytes that
//    reach a local server) and one decoded reply per reply shape, against a ModuleTestServer on
//    127.0.0.1 (server_api/core/tests/module_test_server.h, library server_api_test_support).
//    The module's CMakeLists.txt lists its sources and tests; server_api/CMakeLists.txt adds the
//    folder with one add_subdirectory line.
class APICliente
{
public:
    APICliente(const APICliente &) = delete;
    APICliente &operator=(const APICliente &) = delete;

    ServerModule module() const { return m_module; }
    const ServerModuleInfo &moduleInfo() const { return serverModuleInfo(m_module); }

protected:
    explicit APICliente(ServerModule module)
        : m_module(module)
    {}
    ~APICliente() = default;

private:
    ServerModule m_module;
};

} // namespace cardo
