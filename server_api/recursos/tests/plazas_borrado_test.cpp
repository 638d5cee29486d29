/*
 * Checks the validation of a comma-separated folio list and the deletion that relies on it.
 * cuentaFolios gives the number of folios or raises an Error, and borraTodas is true only if the
 * server's count equals that number.
 */
#include "foundation/error.h"
#include "server_api/core/tests/module_test_server.h"
#include "server_api/recursos/api_cliente_recursos.h"
#include "server_api/recursos/plazas_borrado.h"

#include <gtest/gtest.h>

namespace cardo {

TEST(PlazasBorrado, countsTheFoliosOfAWellFormedList)
{
    // 2147483647 is the largest 32-bit signed integer and is still a valid folio.
    const struct
    {
        const char *plazas;
        int folios;
    } buenas[] = {{"5", 1}, {"12,7,3", 3}, {"2147483647,1", 2}};
    for (const auto &c : buenas) {
        SCOPED_TRACE(c.plazas);
        EXPECT_EQ(PlazasBorrado::cuentaFolios(QString::fromLatin1(c.plazas)), c.folios);
    }
    // Empty items, blanks, signs, zero, other separators, letters and a number beyond the integer
    // range are each refused, and the list is not repaired.
    for (const char *mala :
         {"", ",", "3,", ",3", "3,,4", " 3", "3, 4", "-3", "+3", "0", "3;4", "a", "99999999999"}) {
        SCOPED_TRACE(mala);
        EXPECT_THROW(PlazasBorrado::cuentaFolios(QString::fromLatin1(mala)), Error);
    }
}

TEST(PlazasBorrado, succeedsOnlyWhenEveryPlazaWasDeleted)
{
    const APIClienteRecursos &recursos = APIClienteRecursos::getSingleton();
    const OleVariant empresa = ModuleTestServer::empresa();
    // The comparison is for equality: with three folios sent, 4 fails just as 2 does.
    const struct
    {
        const char *borradas;
        bool todas;
    } cases[] = {{"3", true}, {"2", false}, {"0", false}, {"4", false}, {"-1", false}};
    ModuleTestServer server;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.borradas);
        server.answer(ModuleTestServer::envelopeB(std::string(R"({"Result":")") + c.borradas + "\"}"));
        EXPECT_EQ(PlazasBorrado::borraTodas(recursos, empresa, QStringLiteral("12,7,3")), c.todas);
        // The list travels as the text it was given, in the same order.
        EXPECT_NE(server.lastRequest().body.find(R"("Plazas":"12,7,3")"), std::string::npos);
    }
    // Taken before the bad list, to show that the Error is raised before any request goes out.
    const size_t enviadas = server.requests().size();
    EXPECT_THROW(PlazasBorrado::borraTodas(recursos, empresa, QStringLiteral("12,,3")), Error);
    EXPECT_EQ(server.requests().size(), enviadas);
}

} // namespace cardo
