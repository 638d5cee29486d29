/*
 * Asks the server to purge the terminals log, first as an ordinary user and then as an
 * administrator, and compares the companies whose entries are left. The cases share one log and
 * run in order, each expecting what the one before it left. Both sessions have to open their
 * company with another call before the first purge.
 */
#include "appserver/core/sql_exec.h"
#include "appserver/tests/appserver_module_support.h"
#include "foundation/vela_params.h"

#include <gtest/gtest.h>

namespace cardo {

// The terminals log purge of the stand-in: any company's entries for the administrators, the
// session's company's alone for any other group; a refused run deletes nothing.
class ProcesosTerminalesTest : public AppserverModuleTest
{
protected:
    // Reads just the folios from 50 up, the range the test inserts, so entries with lower folios
    // cannot disturb the comparison.
    QStringList bitacora()
    {
        QStringList filas;
        for (QSqlQuery q = sqlExec(server->storage().sistema(),
                                   QStringLiteral("SELECT CM_CODIGO FROM BITACORA_BIO WHERE WS_FOLIO >= 50 "
                                                  "ORDER BY WS_FOLIO"));
             q.next();) {
            filas << q.value(0).toString();
        }
        return filas;
    }
};

TEST_F(ProcesosTerminalesTest, onlyTheAdministratorsPurgeAnotherCompanysLog)
{
    appserverTestDerechosProcesos(*server);
    // The two entries differ only in folio and company, so the company alone can explain why one
    // is deleted and the other stays.
    for (const auto &[folio, empresa] : {std::pair{50, "DEMO"}, std::pair{51, "OTRA"}}) {
        sqlExec(
            server->storage().sistema(),
            QStringLiteral("INSERT INTO BITACORA_BIO (WS_FOLIO, WS_FECHA, CM_CODIGO, CB_CODIGO, TE_CODIGO, "
                           "WS_MENSAJE) VALUES (?, ?, ?, 1, 1, 'x')"),
            {folio, QDateTime(QDate(2026, 3, 2), QTime(8, 0)), QLatin1String(empresa)});
    }
    auto usuario = this->usuario();
    auto admin = this->admin();
    // The purge names no company record: it runs in the session's, which a call with one opens.
    for (const auto &[cliente, empresa] :
         {std::pair{usuario.get(), demoUsuario()}, std::pair{admin.get(), demoAdmin()}}) {
        // The list that this call returns is not used; it is sent because it carries the company
        // record and so opens the company on the session.
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), empresa, true);
        oleVariantToJson(request.addMember(QLatin1String("Parametros")), VelaParams().varValues(), true);
        const AppserverTestReply reply =
            cliente->post(ServerModule::Sistema, "EmpleadosSinBiometricosGetLista", request);
        ASSERT_FALSE(reply.error()) << reply.body.constData();
    }
    // An empty "nombrada" stands for the session's own company, and an empty "error" means that
    // the run must succeed.
    const struct
    {
        AppserverModuleClient *cliente;
        OleVariant empresa;
        const char *nombrada;
        const char *error;
        QStringList quedan;
    } casos[] = {
        {usuario.get(),
         demoUsuario(),
         "OTRA",
         "No tiene derecho a la bitácora biométrica de la empresa OTRA",
         {QStringLiteral("DEMO"), QStringLiteral("OTRA")}},
        {usuario.get(), demoUsuario(), "", "", {QStringLiteral("OTRA")}},
        {admin.get(), demoAdmin(), "OTRA", "", {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombrada);
        VelaParams parametros;
        // The range starts and ends on the same day, and the entries are from 08:00, so the end
        // date has to cover its whole day for them to be deleted.
        parametros.addDate(QStringLiteral("FechaInicio"), DateTime::fromQDate(QDate(2026, 3, 2)));
        parametros.addDate(QStringLiteral("FechaFin"), DateTime::fromQDate(QDate(2026, 3, 2)));
        // This names the company to purge, while the request's own "Empresa" member carries the
        // session's company record.
        parametros.addString(QStringLiteral("Empresa"), QString::fromLatin1(c.nombrada));
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), c.empresa, true);
        oleVariantToJson(request.addMember(QLatin1String("Parametros")), parametros.varValues(), true);
        const AppserverTestReply reply =
            c.cliente->post(ServerModule::Sistema, "DepuraBitacoraBiometrica", request);
        // The message is taken only from a failed reply, so a success compares as an empty string
        // with the empty expected error.
        EXPECT_EQ(reply.error() ? reply.message() : QString(), QString::fromUtf8(c.error))
            << reply.body.constData();
        EXPECT_EQ(bitacora(), c.quedan);
    }
}

} // namespace cardo
