/*
 * Checks what the user is told after a deletion of plazas. borra sends the list, compares the
 * count the server answers with the folios requested, and when they differ calls the reload
 * function and returns a message. When they agree it returns no message and reloads nothing.
 */
#include "foundation/error.h"
#include "server_api/core/tests/module_test_server.h"
#include "server_api/recursos/api_cliente_recursos.h"
#include "server_api/recursos/plazas_borrado_aviso.h"

#include <gtest/gtest.h>

namespace cardo {

TEST(PlazasBorradoAviso, readsTheTreeAgainAndTellsTheUserWhenNotEveryPlazaWasDeleted)
{
    const APIClienteRecursos &recursos = APIClienteRecursos::getSingleton();
    const OleVariant empresa = ModuleTestServer::empresa();
    // Each answer is for the three folios of "12,7,3". Only 3 is a match. A negative count is
    // shown as 0 in the message, and a count above the request, such as 4, has its own wording.
    const struct
    {
        const char *borradas;
        bool releido;
        const char *mensaje;
    } cases[] = {
        {"3", false, ""},
        {"2", true,
         "No se borraron todas las plazas: se borraron 2 de 3. Se leyó de nuevo el árbol de plazas."},
        {"0", true,
         "No se borraron todas las plazas: se borraron 0 de 3. Se leyó de nuevo el árbol de plazas."},
        {"-1", true,
         "No se borraron todas las plazas: se borraron 0 de 3. Se leyó de nuevo el árbol de plazas."},
        {"4", true, "Se borraron 4 plazas y se pidió borrar 3. Se leyó de nuevo el árbol de plazas."},
    };
    ModuleTestServer server;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.borradas);
        server.answer(ModuleTestServer::envelopeB(std::string(R"({"Result":")") + c.borradas + "\"}"));
        int lecturas = 0;
        // The lambda stands in for reading the tree again and counts its calls, so a second reload
        // would fail the test as well as a missing one.
        const std::optional<QString> aviso =
            PlazasBorradoAviso::borra(recursos, empresa, QStringLiteral("12,7,3"), [&] { ++lecturas; });
        EXPECT_EQ(lecturas, c.releido ? 1 : 0);
        EXPECT_EQ(aviso.has_value(), c.releido);
        EXPECT_EQ(aviso.value_or(QString()), QString::fromUtf8(c.mensaje));
    }

    // A list that is no list of folios is not sent, and a failed call reads nothing again.
    const size_t enviadas = server.requests().size();
    int lecturas = 0;
    EXPECT_THROW(PlazasBorradoAviso::borra(recursos, empresa, QStringLiteral("12,,3"), [&] { ++lecturas; }),
                 Error);
    EXPECT_EQ(server.requests().size(), enviadas);
    server.answer(ModuleTestServer::failureB(QStringLiteral("Falla del servidor")));
    EXPECT_THROW(PlazasBorradoAviso::borra(recursos, empresa, QStringLiteral("5"), [&] { ++lecturas; }),
                 Error);
    // One check covers both failed calls, since they share the counter.
    EXPECT_EQ(lecturas, 0);
}

} // namespace cardo
