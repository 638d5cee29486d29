#include "foundation/cifrado.h"
#include "server_api/catalogos/api_cliente_catalogos.h"
#include "server_api/codec/server_error.h"
#include "server_api/consultas/api_cliente_consultas.h"
#include "server_api/core/operation_caller.h"
#include "server_api/core/reply_decoding.h"
#include "server_api/dcalcnomina/api_cliente_dcalcnomina.h"
#include "server_api/e2e/tests/end_to_end_support.h"
#include "server_api/login/api_cliente_login.h"
#include "server_api/recursos/api_cliente_recursos.h"
#include "server_api/sistema/api_cliente_sistema.h"
#include "server_api/tablas/tablas_operations.h"
#include "server_api/asistencia/api_cliente_asistencia.h"
#include "server_api/cafeteria/api_cliente_cafeteria.h"
#include "server_api/nomina/api_cliente_nomina.h"
#include "server_api/super/api_cliente_super.h"
#include "server_api/timbradonomina/api_cliente_timbrado_nomina.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace cardo {

// Many threads calling the stand-in server at once, each with module clients of its own: every
// reply must be the answer to its own request.
class ConcurrentCallsEndToEndTest : public EndToEndTest
{
protected:
    static constexpr int kHilos = 8;
    static constexpr int kLlamadasPorHilo = 500;

    // One operation without a handler per thread: its error names the operation, so a reply
    // that reaches the wrong thread shows.
    struct ConcurrentPendingCall
    {
        const char *nombre; // "<application>/<operation>"
        std::function<void(const OleVariant &)> llama;
    };

    // Human resources and the system's log, printers, polls, roles, report and mail logs.
    static std::vector<ConcurrentPendingCall> pendientes()
    {
        const APIClienteRecursos &recursos = APIClienteRecursos::getSingleton();
        const APIClienteSistema &sistema = APIClienteSistema::getSingleton();
        return {
            {"sistema/GetImpresoras", [&](const OleVariant &) { sistema.getImpresoras(); }},
            {"sistema/GetPoll", [&](const OleVariant &) { sistema.getPoll(); }},
            {"sistema/GetUserRoles", [&](const OleVariant &e) { sistema.getUserRoles(e, 1); }},
            {"sistema/GetBitacoraReportes",
             [&](const OleVariant &e) { sistema.getBitacoraReportes(e, OleVariant()); }},
            {"sistema/GetBitacoraCorreos",
             [&](const OleVariant &e) { sistema.getBitacoraCorreos(e, OleVariant()); }},
            {"sistema/GetSistEnvioEmail", [&](const OleVariant &e) { sistema.getSistEnvioEmail(e); }},
            {"recursos/VerificacionEmpleadosRFCGetLista",
             [&](const OleVariant &e) { recursos.verificacionEmpleadosRFCGetLista(e, OleVariant()); }},
            {"sistema/GetBitacora", [&](const OleVariant &e) { sistema.getBitacora(e, OleVariant()); }},
        };
    }

    // Payroll, attendance, cafeteria, stamping and supervisors.
    static std::vector<ConcurrentPendingCall> pendientesOtrosModulos()
    {
        const DateTime fecha = DateTime::encodeDate(2026, 12, 1);
        return {
            {"cafeteria/GetCasDiarias",
             [fecha](const OleVariant &e) {
                 APIClienteCafeteria::getSingleton().getCasDiarias(e, 1, fecha);
             }},
            {"cafeteria/GetCaseta",
             [fecha](const OleVariant &e) {
                 APIClienteCafeteria::getSingleton().getCaseta(e, fecha, false);
             }},
            {"cafeteria/GetCafDiarias",
             [fecha](const OleVariant &e) {
                 APIClienteCafeteria::getSingleton().getCafDiarias(e, 1, fecha);
             }},
            {"cafeteria/GetCafInvita",
             [fecha](const OleVariant &e) { APIClienteCafeteria::getSingleton().getCafInvita(e, 1, fecha); }},
            {"cafeteria/GetComidas",
             [fecha](const OleVariant &e) {
                 APIClienteCafeteria::getSingleton().getComidas(e, fecha, false);
             }},
            {"timbradonomina/GetEmpleadosBuscados_DevExTimbrado",
             [](const OleVariant &e) {
                 APIClienteTimbradoNomina::getSingleton().getEmpleadosBuscadosDevExTimbrado(
                     e, QStringLiteral("A"));
             }},
            {"super/GetEmpleados",
             [](const OleVariant &e) { APIClienteSuper::getSingleton().getEmpleados(e, OleVariant()); }},
            {"cafeteria/GetCafPeriodo",
             [fecha](const OleVariant &e) {
                 OleVariant totales;
                 APIClienteCafeteria::getSingleton().getCafPeriodo(e, 1, fecha, fecha, totales);
             }},
        };
    }

    // Each thread alternates its own operation without a handler with a table read, and checks
    // every reply.
    void correHilos(const std::vector<ConcurrentPendingCall> &llamadas);
};

TEST_F(ConcurrentCallsEndToEndTest, eightThreadsGetTheirOwnReplies)
{
    correHilos(pendientes());
}

TEST_F(ConcurrentCallsEndToEndTest, eightThreadsOfTheOtherModulesGetTheirOwnReplies)
{
    correHilos(pendientesOtrosModulos());
}

void ConcurrentCallsEndToEndTest::correHilos(const std::vector<ConcurrentPendingCall> &llamadas)
{
    OleVariant datos;
    OleVariant autorizacion;
    int intentos = 0;
    ASSERT_EQ(APIClienteLogin::getSingleton().usuarioLogin(
                  QStringLiteral("ADMIN"), cifraClave(appserverTestAdminClave()), QStringLiteral("PC-E2E"),
                  true, datos, autorizacion, intentos, true),
              LogReply::lrOK);
    const OleVariant empresa = demoAdmin();

    // Three tables of different contents; each thread reads one of them, and the reply must be
    // that table's packet as a single caller reads it.
    const int tablas[] = {7, 14, 59};
    std::vector<QByteArray> esperadas;
    for (const int tabla : tablas) {
        DMBaseAPI cliente(ServerModule::Tablas);
        const OleVariant packet =
            decodeFunctionValue(callOperation(cliente, kTablasGetTabla, {empresa, tabla}));
        ASSERT_TRUE(packet.isByteArray());
        esperadas.push_back(packet.toByteArray());
    }
    ASSERT_NE(esperadas[0], esperadas[1]);
    ASSERT_NE(esperadas[1], esperadas[2]);

    ASSERT_EQ(int(llamadas.size()), kHilos);
    std::atomic<int> buenas{0};
    std::atomic<int> malas{0};
    std::mutex mutex;
    QStringList primerasFallas;
    const auto falla = [&](const QString &texto) {
        ++malas;
        const std::lock_guard lock(mutex);
        if (primerasFallas.size() < 5) {
            primerasFallas.append(texto);
        }
    };

    std::vector<std::thread> hilos;
    for (int h = 0; h < kHilos; ++h) {
        hilos.emplace_back([&, h] {
            const int tabla = tablas[h % 3];
            const QByteArray &esperada = esperadas[size_t(h % 3)];
            const QString esperado =
                QString::fromUtf8("La operación %1 aún no tiene servicio en este servidor.")
                    .arg(QString::fromLatin1(llamadas[size_t(h)].nombre));
            for (int i = 0; i < kLlamadasPorHilo; ++i) {
                try {
                    if (i % 2 == 0) {
                        llamadas[size_t(h)].llama(empresa);
                        falla(QStringLiteral("hilo %1: la operación respondió sin error").arg(h));
                    } else {
                        // A module client of this call alone, as the facades make them.
                        DMBaseAPI lector(ServerModule::Tablas);
                        const OleVariant packet =
                            decodeFunctionValue(callOperation(lector, kTablasGetTabla, {empresa, tabla}));
                        if (packet.isByteArray() && packet.toByteArray() == esperada) {
                            ++buenas;
                        } else {
                            falla(QStringLiteral("hilo %1: la tabla %2 llegó distinta").arg(h).arg(tabla));
                        }
                    }
                } catch (const ServerError &error) {
                    if (i % 2 == 0 && error.message() == esperado) {
                        ++buenas;
                    } else {
                        falla(QStringLiteral("hilo %1: %2").arg(h).arg(error.message()));
                    }
                } catch (const std::exception &error) {
                    falla(QStringLiteral("hilo %1: %2").arg(h).arg(QString::fromLocal8Bit(error.what())));
                }
            }
        });
    }
    for (std::thread &hilo : hilos) {
        hilo.join();
    }
    EXPECT_EQ(malas.load(), 0) << primerasFallas.join(u'\n').toStdString();
    EXPECT_EQ(buenas.load(), kHilos * kLlamadasPorHilo);
}

} // namespace cardo
