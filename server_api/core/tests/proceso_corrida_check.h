#pragma once

#include "foundation/error.h"
#include "server_api/core/proceso_corrida.h"
#include "server_api/core/tests/module_test_server.h"

#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace cardo {

// One process number of a process thread's table, in the tests of the module that serves it.
struct ProcesoCorridaCase
{
    int proceso;
    OleVariant lista;
    const char *resource; // the operation that the number must call
    const char *member;   // a text that the request must carry
    std::string answer;   // the reply body of that operation
};

using ProcesoEjecuta = std::function<ProcesoCorrida(int proceso, const OleVariant &empresa,
                                                    const OleVariant &parametros, const OleVariant &lista)>;

// Runs every case against a ModuleTestServer: each makes exactly one call, to its resource, with
// its member; answers the runs for the checks of their result data.
inline std::vector<ProcesoCorrida> procesoCorridaRunCases(ServerModule module,
                                                          std::span<const ProcesoCorridaCase> cases,
                                                          const OleVariant &parametros,
                                                          const std::function<bool(int)> &atiende,
                                                          const ProcesoEjecuta &ejecuta)
{
    ModuleTestServer server;
    std::vector<ProcesoCorrida> corridas;
    for (const ProcesoCorridaCase &c : cases) {
        SCOPED_TRACE(c.resource);
        EXPECT_TRUE(atiende(c.proceso));
        server.answer(c.answer);
        const size_t before = server.requests().size();
        corridas.push_back(ejecuta(c.proceso, ModuleTestServer::empresa(), parametros, c.lista));
        EXPECT_EQ(server.requests().size(), before + 1);
        const RestTestServer::SeenRequest request = server.lastRequest();
        EXPECT_EQ(request.path, ModuleTestServer::pathOf(module, QLatin1String(c.resource)));
        EXPECT_NE(request.body.find(c.member), std::string::npos) << request.body;
    }
    return corridas;
}

// Numbers that the thread does not run: each raises the Error with the message that
// mensaje(number) gives, and nothing reaches the server.
inline void procesoCorridaExpectRefused(std::initializer_list<int> procesos,
                                        const std::function<bool(int)> &atiende,
                                        const ProcesoEjecuta &ejecuta,
                                        const std::function<QString(int)> &mensaje)
{
    ModuleTestServer server;
    for (const int proceso : procesos) {
        SCOPED_TRACE(proceso);
        EXPECT_FALSE(atiende(proceso));
        try {
            ejecuta(proceso, ModuleTestServer::empresa(), OleVariant(), OleVariant());
            ADD_FAILURE() << "no error";
        } catch (const Error &error) {
            EXPECT_EQ(error.message(), mensaje(proceso));
        }
    }
    EXPECT_TRUE(server.requests().empty());
}

} // namespace cardo
