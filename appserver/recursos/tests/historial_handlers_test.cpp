/*
 * Sends loan deletions to the history write over HTTP and checks both the reply and what is left
 * in the database. The fixture reads employee 4's loan with the server's own table reader, deletes
 * it in a client data set and posts the resulting delta under a chosen history number. One table
 * of cases runs over that path, and the loan and the group's rights are set again before each
 * case, so no case depends on what an earlier one deleted.
 */
#include "appserver/recursos/historial_handlers.h"
#include "appserver/core/data_set_operations.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/sql_exec.h"
#include "appserver/tests/appserver_module_support.h"
#include "foundation/client_data_set.h"

namespace cardo {

// GrabaHistorial through HTTP: the history number picks the table, the session's rights on its
// entry decide, an unknown number is refused and writes nothing.
class HistorialHandlersTest : public AppserverModuleTest
{
protected:
    QSqlDatabase demo() { return server->storage().empresa(QStringLiteral("DEMO")); }

    int prestamos()
    {
        return sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM PRESTAMO WHERE CB_CODIGO = 4")).toInt();
    }

    // The delta that deletes the only loan of employee 4, sent under the history number.
    AppserverTestReply borraPrestamo(AppserverModuleClient &c, const OleVariant &empresa, int numero)
    {
        // The table is looked up by name, not by numero, so the same valid deletion travels even
        // when the number sent is 1 or 999. A refusal in those cases therefore comes from the
        // number and not from a malformed delta.
        TableRead read;
        read.equals = {{QStringLiteral("CB_CODIGO"), 4}};
        ClientDataSet ds;
        ds.setData(DataSetOperations::readTable(
            demo(), *HistorialHandlers::catalogo().find(QStringLiteral("PRESTAMO")), read));
        ds.first();
        ds.deleteRecord();
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), empresa, true);
        request.addInteger(QLatin1String("iTipo"), numero);
        oleVariantToJson(request.addMember(QLatin1String("oDelta")), OleVariant::fromByteArray(ds.delta()),
                         true);
        request.addInteger(QLatin1String("ErrorCount"), 0);
        return c.post(ServerModule::Recursos, "GrabaHistorial", request);
    }
};

TEST_F(HistorialHandlersTest, theNumberPicksTheTableAndTheRightsDecide)
{
    const struct
    {
        const char *caso;
        bool administrador;
        int bits;
        int numero;
        const char *error; // "" when the deletion is written
    } cases[] = {
        {"usuario sin derecho", false, DerechoConsulta, HistorialHandlers::kHistorialPrestamos,
         "el usuario no tiene derecho a modificar el historial 16"},
        {"historial sin tabla", true, 0, 1, "el historial 1 no se graba en este servidor"},
        {"historial desconocido", true, 0, 999, "el historial 999 no se graba en este servidor"},
        {"usuario con derecho de borrar", false, DerechoConsulta | DerechoBaja,
         HistorialHandlers::kHistorialPrestamos, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caso);
        // Starting from exactly one loan is what makes the final count readable: 1 means the
        // refusal wrote nothing, 0 means the deletion was written.
        sqlExec(demo(), QStringLiteral("DELETE FROM PRESTAMO WHERE CB_CODIGO = 4"));
        sqlExec(demo(), QStringLiteral("INSERT INTO PRESTAMO (CB_CODIGO, PR_TIPO, PR_REFEREN, PR_MONTO, "
                                       "PR_SALDO) VALUES (4, 'A', 'B-7', 900, 900)"));
        // The bits go to group 2, the ordinary user's. In the administrator cases they are 0, and
        // the expected message still names the number, not a missing right.
        server->rights().asignaDerecho(2, QStringLiteral("DEMO"), HistorialHandlers::kDerechoPrestamos,
                                       c.bits);
        const auto cliente = c.administrador ? admin() : usuario();
        const AppserverTestReply reply =
            borraPrestamo(*cliente, c.administrador ? demoAdmin() : demoUsuario(), c.numero);
        if (*c.error == '\0') {
            EXPECT_FALSE(reply.error()) << reply.body.constData();
            EXPECT_EQ(prestamos(), 0);
        } else {
            EXPECT_TRUE(reply.error());
            EXPECT_TRUE(reply.message().contains(QString::fromUtf8(c.error)))
                << reply.message().toStdString();
            EXPECT_EQ(prestamos(), 1);
        }
    }
}

} // namespace cardo
