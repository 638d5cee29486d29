#include "appserver/procesos/procesos_handlers.h"

#include <gtest/gtest.h>

#include <set>

namespace cardo {

// Each process operation answers in the shape that the client's row of the operation reads:
// its wire name exists, the outputs it writes are members of the request, and only operations
// with outputs (or the patch engine's given-back parameters) answer an object of members.
TEST(ProcesosHandlersTabla, everyOperationMatchesTheClientsRow)
{
    std::set<std::pair<int, QString>> vistas;
    for (const OperacionProceso &fila : ProcesosHandlers::operaciones()) {
        SCOPED_TRACE(fila.operacion);
        const ServerOperation *cliente = ProcesosHandlers::operacionCliente(fila);
        ASSERT_NE(cliente, nullptr);
        EXPECT_TRUE(vistas.insert({int(fila.modulo), QLatin1String(fila.operacion)}).second) << "listed twice";
        EXPECT_EQ(ProcesosHandlers::busca(fila.modulo, QLatin1String(fila.operacion)), &fila);
        const bool miembros = !fila.salidas.empty() || fila.devuelveParametros;
        if (miembros) {
            EXPECT_EQ(cliente->reply, ReplyShape::OutParameters);
        } else {
            EXPECT_TRUE(cliente->reply == ReplyShape::FunctionValue || cliente->reply == ReplyShape::VariantArray);
        }
        const auto esMiembro = [&](const char *nombre) {
            for (const RequestMember &member : cliente->members) {
                if (member.name == QLatin1String(nombre)) {
                    return true;
                }
            }
            return false;
        };
        // The card and badge updates send no parameters.
        const bool sinParametros = fila.proceso == 91 || fila.proceso == 224 || fila.proceso == 225;
        EXPECT_EQ(esMiembro(fila.miembroParametros), !sinParametros);
        for (const SalidaOperacionProceso &salida : fila.salidas) {
            EXPECT_TRUE(esMiembro(salida.miembro)) << salida.miembro;
        }
        EXPECT_GT(fila.proceso, 0);
        EXPECT_LT(fila.proceso, 226);
    }
    EXPECT_EQ(ProcesosHandlers::busca(ServerModule::Nomina, QStringLiteral("NoEsProceso")), nullptr);
}

} // namespace cardo
