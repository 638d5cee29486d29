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
#include "server_api/codec/server_module.h"
#include "server_api/nomina/nomina_operations.h"
#include "server_api/asistencia/asistencia_operations.h"
#include "server_api/super/super_operations.h"
#include "server_api/timbradonomina/timbradonomina_operations.h"
#include "server_api/cafeteria/cafeteria_operations.h"
#include "server_api/kiosco/kiosco_operations.h"
#include "server_api/labor/labor_operations.h"
#include "server_api/presupuestos/presupuestos_operations.h"
#include "server_api/timbradocatalogos/timbradocatalogos_operations.h"
#include "server_api/timbradosistema/timbradosistema_operations.h"
#include "server_api/recursos/recursos_operations.h"
#include "server_api/sistema/sistema_operations.h"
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
    // that reaches the wrong thread shows. The operations are found by asking the server, so the
    // test keeps its eight threads as operations gain their handlers.
    struct ConcurrentPendingCall
    {
        ServerModule modulo;
        const ServerOperation *operacion;
    };

    struct ModuloSondeado
    {
        ServerModule modulo;
        std::span<const ServerOperation> operaciones;
    };

    // Calls an operation with the company and a plain value of each other member's kind: a
    // pending operation answers before it reads its members.
    static void llamaConEmpresa(ServerModule modulo, const ServerOperation &operacion,
                                const OleVariant &empresa)
    {
        DMBaseAPI cliente(modulo);
        const Envelope sobre = serverModuleInfo(modulo).envelope;
        callOperation(cliente, operacion, [&](RestRequest &request) {
            for (const RequestMember &miembro : operacion.members) {
                writeRequestMember(request, miembro, valorDeMiembro(miembro, empresa), sobre);
            }
        });
    }

    static OleVariant valorDeMiembro(const RequestMember &miembro, const OleVariant &empresa)
    {
        if (miembro.name == QLatin1String("Empresa")) {
            return empresa;
        }
        switch (miembro.kind) {
        case MemberKind::Integer:
        case MemberKind::Float:
        case MemberKind::FloatText:
            return OleVariant(0);
        case MemberKind::Text:
            return OleVariant(QString());
        case MemberKind::Boolean:
            return OleVariant(false);
        case MemberKind::Date:
            return OleVariant(DateTime::encodeDate(2026, 12, 1));
        default:
            return OleVariant();
        }
    }

    static QString mensajePendiente(ServerModule, const ServerOperation &)
    {
        return QString::fromUtf8("Esta función aún no tiene servicio en este servidor.");
    }

    // Up to kHilos operations without a handler, taken in turn from each module.
    static std::vector<ConcurrentPendingCall> sondea(const std::vector<ModuloSondeado> &modulos,
                                                     const OleVariant &empresa)
    {
        std::vector<std::vector<ConcurrentPendingCall>> porModulo(modulos.size());
        for (size_t m = 0; m < modulos.size(); ++m) {
            for (const ServerOperation &operacion : modulos[m].operaciones) {
                if (porModulo[m].size() == size_t(kHilos)) {
                    break;
                }
                try {
                    llamaConEmpresa(modulos[m].modulo, operacion, empresa);
                } catch (const ServerError &error) {
                    if (error.message() == mensajePendiente(modulos[m].modulo, operacion)) {
                        porModulo[m].push_back({modulos[m].modulo, &operacion});
                    }
                } catch (const std::exception &) {
                }
            }
        }
        std::vector<ConcurrentPendingCall> llamadas;
        for (size_t i = 0; llamadas.size() < size_t(kHilos) && i < size_t(kHilos); ++i) {
            for (size_t m = 0; m < porModulo.size() && llamadas.size() < size_t(kHilos); ++m) {
                if (i < porModulo[m].size()) {
                    llamadas.push_back(porModulo[m][i]);
                }
            }
        }
        return llamadas;
    }

    // Human resources and the system module.
    static std::vector<ModuloSondeado> pendientes()
    {
        return {{ServerModule::Sistema, sistemaOperations()}, {ServerModule::Recursos, recursosOperations()}};
    }

    // Payroll, attendance, cafeteria, stamping, supervisors and the smaller modules: enough of
    // them that eight operations without a handler are still found as handlers are added.
    static std::vector<ModuloSondeado> pendientesOtrosModulos()
    {
        return {{ServerModule::Cafeteria, cafeteriaOperations()},
                {ServerModule::TimbradoNomina, timbradoNominaOperations()},
                {ServerModule::Super, superOperations()},
                {ServerModule::Asistencia, asistenciaOperations()},
                {ServerModule::Nomina, nominaOperations()},
                {ServerModule::Labor, laborOperations()},
                {ServerModule::Kiosco, kioscoOperations()},
                {ServerModule::Presupuestos, presupuestosOperations()},
                {ServerModule::TimbradoSistema, timbradoSistemaOperations()},
                {ServerModule::TimbradoCatalogos, timbradoCatalogosOperations()}};
    }

    // Each thread alternates its own operation without a handler with a table read, and checks
    // every reply.
    void correHilos(const std::vector<ModuloSondeado> &modulos);
};

TEST_F(ConcurrentCallsEndToEndTest, eightThreadsGetTheirOwnReplies)
{
    correHilos(pendientes());
}

TEST_F(ConcurrentCallsEndToEndTest, eightThreadsOfTheOtherModulesGetTheirOwnReplies)
{
    correHilos(pendientesOtrosModulos());
}

void ConcurrentCallsEndToEndTest::correHilos(const std::vector<ModuloSondeado> &modulos)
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

    const std::vector<ConcurrentPendingCall> llamadas = sondea(modulos, empresa);
    // As handlers are added fewer operations are left without one: the threads share those left in
    // turn, and a thread without one reads a second table instead, so every thread still has two
    // replies of its own to tell apart from its neighbours'.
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
            const ConcurrentPendingCall *llamada =
                size_t(h) < llamadas.size() || (!llamadas.empty() && h % 2 == 0)
                    ? &llamadas[size_t(h) % llamadas.size()]
                    : nullptr;
            const QString esperado =
                llamada != nullptr ? mensajePendiente(llamada->modulo, *llamada->operacion) : QString();
            const int otraTabla = tablas[(h + 1) % 3];
            const QByteArray &otraEsperada = esperadas[size_t((h + 1) % 3)];
            for (int i = 0; i < kLlamadasPorHilo; ++i) {
                try {
                    if (i % 2 == 0 && llamada == nullptr) {
                        DMBaseAPI lector(ServerModule::Tablas);
                        const OleVariant packet =
                            decodeFunctionValue(callOperation(lector, kTablasGetTabla, {empresa, otraTabla}));
                        if (packet.isByteArray() && packet.toByteArray() == otraEsperada) {
                            ++buenas;
                        } else {
                            falla(
                                QStringLiteral("hilo %1: la tabla %2 llegó distinta").arg(h).arg(otraTabla));
                        }
                    } else if (i % 2 == 0) {
                        llamaConEmpresa(llamada->modulo, *llamada->operacion, empresa);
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
