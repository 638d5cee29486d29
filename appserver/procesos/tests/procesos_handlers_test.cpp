#include "appserver/core/rights_table.h"
#include "appserver/procesos/procesos_handlers.h"
#include "appserver/tests/appserver_module_support.h"
#include "foundation/vela_params.h"
#include "server_api/codec/json_values.h"
#include "server_api/procesos/procesos_derechos.h"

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
        EXPECT_TRUE(vistas.insert({int(fila.modulo), QLatin1String(fila.operacion)}).second)
            << "listed twice";
        EXPECT_EQ(ProcesosHandlers::busca(fila.modulo, QLatin1String(fila.operacion)), &fila);
        const bool miembros = !fila.salidas.empty() || fila.devuelveParametros;
        if (miembros) {
            EXPECT_EQ(cliente->reply, ReplyShape::OutParameters);
        } else {
            EXPECT_TRUE(cliente->reply == ReplyShape::FunctionValue ||
                        cliente->reply == ReplyShape::VariantArray);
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

// Every process that the server runs has the row of its wizard's right.
TEST(ProcesosHandlersTabla, everyProcessThatRunsHasItsRight)
{
    std::set<int> procesos;
    for (const OperacionProceso &fila : ProcesosHandlers::operaciones()) {
        procesos.insert(fila.proceso);
    }
    std::set<int> conDerecho;
    for (const DerechoProceso &fila : kDerechosProcesos) {
        SCOPED_TRACE(fila.proceso);
        EXPECT_TRUE(conDerecho.insert(fila.proceso).second) << "listed twice";
        EXPECT_GE(fila.derecho, 0);
        EXPECT_GE(fila.bits, 0);
        EXPECT_EQ(derechoDeProceso(fila.proceso), &fila);
    }
    for (const int proceso : procesos) {
        EXPECT_TRUE(conDerecho.contains(proceso)) << "process " << proceso << " has no right";
    }
    EXPECT_EQ(derechoDeProceso(0), nullptr);
}

class ProcesosDerechosTest : public AppserverModuleTest
{
protected:
    static AppserverTestReply procesosEjecuta(AppserverModuleClient &client, ServerModule modulo,
                                              const char *operacion, const OleVariant &empresa)
    {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), empresa, true);
        oleVariantToJson(request.addMember(QLatin1String("Parametros")), OleVariant(), true);
        return client.post(modulo, operacion, request);
    }

    int procesosRegistrados()
    {
        return sqlScalar(server->storage().empresa(QStringLiteral("DEMO")),
                         QStringLiteral("SELECT COUNT(*) FROM PROCESO"))
            .toInt();
    }
};

// A process runs only for a session whose group holds its wizard's right in the company: the
// bits the row names, or any bit where it names none; the administrators run every process.
TEST_F(ProcesosDerechosTest, runsAProcessOnlyWithItsRight)
{
    const struct
    {
        ServerModule modulo;
        const char *operacion;
        int derecho;
        int sinBastar = 0; // bits that do not grant it (0: none)
        int basta;
    } casos[] = {
        // A calculation needs its kind's bit: 1 for the kind it takes without one ("Nueva").
        {.modulo = ServerModule::DCalcNomina,
         .operacion = "CalculaNomina",
         .derecho = 86,
         .basta = DerechoConsulta},
        {.modulo = ServerModule::Nomina,
         .operacion = "AfectarNomina",
         .derecho = 87,
         .sinBastar = DerechoImprime,
         .basta = DerechoConsulta},
    };
    auto usuario = this->usuario();
    auto admin = this->admin();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.operacion);
        const int antes = procesosRegistrados();
        if (c.sinBastar != 0) {
            server->rights().asignaDerecho(2, QStringLiteral("DEMO"), c.derecho, c.sinBastar);
        }
        const AppserverTestReply negado = procesosEjecuta(*usuario, c.modulo, c.operacion, demoUsuario());
        EXPECT_TRUE(negado.error()) << negado.body.constData();
        EXPECT_TRUE(negado.message().startsWith(QStringLiteral("No tiene derecho")))
            << negado.message().toStdString();
        EXPECT_EQ(procesosRegistrados(), antes);
        if (c.basta != 0) {
            server->rights().asignaDerecho(2, QStringLiteral("DEMO"), c.derecho, c.basta);
            const AppserverTestReply servido =
                procesosEjecuta(*usuario, c.modulo, c.operacion, demoUsuario());
            EXPECT_FALSE(servido.error()) << servido.body.constData();
            EXPECT_EQ(procesosRegistrados(), antes + 1);
        }
        const AppserverTestReply administrador = procesosEjecuta(*admin, c.modulo, c.operacion, demoAdmin());
        EXPECT_FALSE(administrador.error()) << administrador.body.constData();
    }
    // A process whose wizard names no right of its own runs only for the administrators.
    const AppserverTestReply libre =
        procesosEjecuta(*usuario, ServerModule::Sistema, "ImportaTerminales", demoUsuario());
    EXPECT_TRUE(libre.message().startsWith(QStringLiteral("No tiene derecho"))) << libre.body.constData();
    EXPECT_FALSE(procesosEjecuta(*admin, ServerModule::Sistema, "ImportaTerminales", demoAdmin()).error());
}

// The mass enrolment of supervisors runs only with the right to add supervisor users, whose
// parameters travel as a bare parameter list.
TEST_F(ProcesosDerechosTest, theMassEnrolmentOfSupervisorsNeedsTheRightToAddSupervisorUsers)
{
    auto usuario = this->usuario();
    const auto corre = [](AppserverModuleClient &cliente, const OleVariant &empresa) {
        VelaParams parametros;
        parametros.addString(QStringLiteral("RangoLista"), QStringLiteral("(@TABLA.CB_CODIGO in ( 0 ))"));
        parametros.addString(QStringLiteral("Usuario"), QStringLiteral("CB_CODIGO"));
        parametros.addInteger(QStringLiteral("GrupoUsuarios"), 2);
        parametros.addBoolean(QStringLiteral("UsaQtz"), true);
        parametros.addBoolean(QStringLiteral("AccesoCardo"), true);
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), empresa, true);
        velaParamsToJson(request.addMember(QLatin1String("Parametros")), parametros.varValues());
        return cliente.post(ServerModule::Sistema, "EnrolamientoUsuarioSuperMasivo", request);
    };
    const int antes = procesosRegistrados();
    EXPECT_TRUE(corre(*usuario, demoUsuario()).message().startsWith(QStringLiteral("No tiene derecho")));
    EXPECT_EQ(procesosRegistrados(), antes);
    server->rights().asignaDerecho(2, QStringLiteral("DEMO"), 778, DerechoConsulta);
    const AppserverTestReply servido = corre(*usuario, demoUsuario());
    EXPECT_FALSE(servido.error()) << servido.body.constData();
}

// A run that its step refuses after the record began (a list that is no data packet) leaves no
// record in the process log: neither the run nor its messages.
TEST_F(ProcesosDerechosTest, aRunRefusedAfterItBeganLeavesNoRecord)
{
    auto admin = this->admin();
    const QSqlDatabase demo = server->storage().empresa(QStringLiteral("DEMO"));
    const int antes = procesosRegistrados();
    const int mensajes = sqlScalar(demo, QStringLiteral("SELECT COUNT(*) FROM PROCESO_MSG")).toInt();
    RestRequest request;
    oleVariantToJson(request.addMember(QLatin1String("Empresa")), demoAdmin(), true);
    oleVariantToJson(request.addMember(QLatin1String("Lista")), OleVariant::fromByteArray("no es un paquete"),
                     true);
    oleVariantToJson(request.addMember(QLatin1String("Parametros")), OleVariant(), true);
    const AppserverTestReply negado =
        admin->post(ServerModule::Nomina, "AplicacionGlobalFiniquitosLista", request);
    EXPECT_TRUE(negado.error()) << negado.body.constData();
    EXPECT_EQ(procesosRegistrados(), antes);
    EXPECT_EQ(sqlScalar(demo, QStringLiteral("SELECT COUNT(*) FROM PROCESO_MSG")).toInt(), mensajes);
}

} // namespace cardo
