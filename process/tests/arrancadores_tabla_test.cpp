/*
 * Checks the table of process starters against the thread classes, the client operation tables and
 * the wizard map, then drives the wizard slots on a live data module. The first three tests only
 * read static tables: one walks all the rows for consistency, the other two pin literal rows,
 * numbers and names, so a change to those values has to be repeated here. The last test builds a
 * DmProcesos with an ArrancadoresAsistentes on top and follows the data set they share through a
 * filled slot, an empty slot and numbers that have no wizard.
 */
#include "process/anual_thread.h"
#include "process/arrancadores_asistentes.h"
#include "process/arrancadores_tabla.h"
#include "process/asistencia_thread.h"
#include "process/cafeteria_thread.h"
#include "process/calc_nomina_thread.h"
#include "process/dm_procesos.h"
#include "process/imss_thread.h"
#include "process/nomina_thread.h"
#include "process/recursos_thread.h"
#include "process/sistema_thread.h"
#include "server_api/asistencia/asistencia_operations.h"
#include "server_api/cafeteria/cafeteria_operations.h"
#include "server_api/danualnomina/danualnomina_operations.h"
#include "server_api/dcalcnomina/dcalcnomina_operations.h"
#include "server_api/imss/imss_operations.h"
#include "server_api/nomina/nomina_operations.h"
#include "server_api/recursos/recursos_operations.h"
#include "server_api/sistema/sistema_operations.h"
#include "server_api/timbradonomina/timbradonomina_operations.h"

#include <gtest/gtest.h>

#include <set>

namespace cardo {

// The client's operation of that name in a module's table, or nullptr.
const ServerOperation *arrancadoresTablaTestOperacion(ServerModule modulo, const char *nombre)
{
    // The span starts empty, so a module without a case below skips the loop and yields nullptr.
    // Each row's operacionLista is looked up through here, so rows of a new module fail until the
    // module gets its case.
    std::span<const ServerOperation> tabla;
    switch (modulo) {
    case ServerModule::Recursos:
        tabla = recursosOperations();
        break;
    case ServerModule::Nomina:
        tabla = nominaOperations();
        break;
    case ServerModule::TimbradoNomina:
        tabla = timbradoNominaOperations();
        break;
    case ServerModule::DCalcNomina:
        tabla = dcalcnominaOperations();
        break;
    case ServerModule::DAnualNomina:
        tabla = danualnominaOperations();
        break;
    case ServerModule::Imss:
        tabla = imssOperations();
        break;
    case ServerModule::Asistencia:
        tabla = asistenciaOperations();
        break;
    case ServerModule::Sistema:
        tabla = sistemaOperations();
        break;
    case ServerModule::Cafeteria:
        tabla = cafeteriaOperations();
        break;
    default:
        break;
    }
    // Iterating by reference matters because the address of the element is returned: the pointer
    // leads into the module's own table, not to a local copy. The match is exact and
    // case-sensitive.
    for (const ServerOperation &operacion : tabla) {
        if (operacion.name == QLatin1String(nombre)) {
            return &operacion;
        }
    }
    return nullptr;
}

// Every row names a thread class that runs its process numbers and operations that the
// module's client has; the verification lists take the company and the parameters.
TEST(ArrancadoresTabla, everyStarterRunsOnTheThreadOfItsModuleWithItsClientsOperations)
{
    // A row carries its thread class as text, so the names are paired here by hand with the static
    // predicates. A class left out of this list makes each of its rows fail at the conThread
    // check.
    const struct
    {
        const char *thread;
        bool (*atiende)(int);
    } threads[] = {
        {"RecursosThread", &RecursosThread::atiende},
        {"NominaThread", &NominaThread::atiende},
        {"CalcNominaThread", &CalcNominaThread::atiende},
        {"AnualThread", &AnualThread::atiende},
        {"ImssThread", &ImssThread::atiende},
        {"AsistenciaThread", &AsistenciaThread::atiende},
        {"SistemaThread", &SistemaThread::atiende},
        {"CafeteriaThread", &CafeteriaThread::atiende},
    };
    std::set<QString> nombres;
    // The row is taken by reference because its address is compared below.
    for (const ArrancadorProceso &fila : ArrancadoresTabla::arrancadores()) {
        SCOPED_TRACE(fila.arrancador);
        EXPECT_TRUE(nombres.insert(QLatin1String(fila.arrancador)).second) << "listed twice";
        // This compares addresses, not contents: busca must return this very element of the table.
        // Two rows with one name would fail here too, since a lookup by name can give only one of
        // them.
        EXPECT_EQ(ArrancadoresTabla::busca(QLatin1String(fila.arrancador)), &fila);
        bool conThread = false;
        for (const auto &t : threads) {
            // qstrcmp compares the characters; == on two const char pointers would compare
            // addresses.
            if (qstrcmp(t.thread, fila.thread) == 0) {
                conThread = true;
                EXPECT_TRUE(t.atiende(fila.proceso));
                // Zero in procesoReinicio means that the row has no second process number. Any
                // other value must be taken by the same thread class as proceso.
                if (fila.procesoReinicio != 0) {
                    EXPECT_TRUE(t.atiende(fila.procesoReinicio));
                }
            }
        }
        EXPECT_TRUE(conThread) << fila.thread;
        EXPECT_TRUE(DmProcesos::procesoEjecutable(fila.proceso));
        // An empty text, not a null pointer, marks a row without this operation, so operacion must
        // never be null. Such a row skips only this lookup; operacionLista is still required.
        if (*fila.operacion != '\0') {
            EXPECT_NE(arrancadoresTablaTestOperacion(fila.modulo, fila.operacion), nullptr) << fila.operacion;
        }
        EXPECT_NE(arrancadoresTablaTestOperacion(fila.modulo, fila.operacionLista), nullptr)
            << fila.operacionLista;
        if (fila.getLista != nullptr) {
            const ServerOperation *lista = arrancadoresTablaTestOperacion(fila.modulo, fila.getLista);
            // An assertion rather than an expectation, because lista is dereferenced next. A
            // failure ends the whole test, leaving the later rows unchecked.
            ASSERT_NE(lista, nullptr) << fila.getLista;
            EXPECT_EQ(lista->members.size(), 2u);
            EXPECT_TRUE(lista->reply == ReplyShape::FunctionValue || lista->reply == ReplyShape::Stream);
        }
        if (fila.fin != nullptr) {
            // The lookup goes by process number, not by row, so rows that share a number and set
            // fin must agree on its text.
            EXPECT_EQ(ArrancadoresTabla::finProceso(fila.proceso), QLatin1String(fila.fin));
        }
        // The equality works both ways: a row with terminacion must be ConTerminacion, and a
        // ConTerminacion row must have terminacion.
        EXPECT_EQ(fila.terminacion != nullptr, fila.variante == VarianteArrancador::ConTerminacion);
    }
    // Names are case-sensitive: SalarioIntegrado is a row, its lower-case spelling is not.
    EXPECT_EQ(ArrancadoresTabla::busca(QStringLiteral("salariointegrado")), nullptr);
}

// A few rows in full: the process number, the module, both operations and what is added.
TEST(ArrancadoresTabla, rowsKeepTheirProcessModuleOperationsAndValues)
{
    const struct
    {
        const char *arrancador;
        int proceso;
        ServerModule modulo;
        ListaArrancador lista;
        // A set of flags joined with |, compared as a whole, so one flag too many fails just as a
        // missing one does.
        unsigned activos;
        // The operation need not share the starter's name: ImportarMov calls ImportarMovimientos,
        // and there both operation columns hold the same text.
        const char *operacion;
        const char *operacionLista;
    } casos[] = {
        {"SalarioIntegrado", 1, ServerModule::Recursos, ListaArrancador::Verificada, kActivosNinguno,
         "SalarioIntegrado", "SalarioIntegradoLista"},
        {"CancelarCierreVacaciones", 99, ServerModule::Recursos, ListaArrancador::Verificada, kActivosNinguno,
         "CancelaCierreVacaciones", "CancelaCierreVacacionesLista"},
        {"ImportarMov", 24, ServerModule::Nomina, ListaArrancador::SinErroresSiempre,
         kActivosPeriodo | kActivosIMSS | kActivosSistema, "ImportarMovimientos", "ImportarMovimientos"},
        {"RecalculoPrestamos", 206, ServerModule::Nomina, ListaArrancador::Ninguna, kActivosNinguno,
         "RecalculoAcumulado", "RecalculoAcumulado"},
        {"TimbrarNomina", 182, ServerModule::TimbradoNomina, ListaArrancador::Renglones, kActivosNinguno, "",
         "TimbrarNominasLista"},
        {"Rastrear", 30, ServerModule::DCalcNomina, ListaArrancador::Ninguna, kActivosPeriodo,
         "RastreaConcepto", "RastreaConcepto"},
        {"DeclaracionAnual", 85, ServerModule::DAnualNomina, ListaArrancador::Verificada, kActivosNinguno,
         "DeclaracionAnual", "DeclaracionAnualLista"},
        {"PTUPago", 53, ServerModule::DAnualNomina, ListaArrancador::Verificada, kActivosPeriodo, "PTUPago",
         "PTUPagoLista"},
        {"ExportarSUA", 42, ServerModule::Imss, ListaArrancador::NoAsignada, kActivosIMSS, "ExportarSUA",
         "ExportarSUA"},
        {"AjusteIncapaCal", 160, ServerModule::Asistencia, ListaArrancador::Verificada, kActivosNinguno,
         "AjustarIncapaCal", "AjustarIncapaCalLista"},
        {"ComidasGrupalesListaASCII", 86, ServerModule::Cafeteria, ListaArrancador::LineasArchivo,
         kActivosNinguno, "ComidasGrupalesLista", "ComidasGrupalesLista"},
        {"RecuperaChecadas", 197, ServerModule::Sistema, ListaArrancador::Ninguna, kActivosNinguno,
         "GeneraReloj", "GeneraReloj"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.arrancador);
        const ArrancadorProceso *fila = ArrancadoresTabla::busca(QLatin1String(c.arrancador));
        ASSERT_NE(fila, nullptr);
        EXPECT_EQ(fila->proceso, c.proceso);
        EXPECT_EQ(fila->modulo, c.modulo);
        EXPECT_EQ(fila->lista, c.lista);
        EXPECT_EQ(fila->activos, c.activos);
        EXPECT_STREQ(fila->operacion, c.operacion);
        EXPECT_STREQ(fila->operacionLista, c.operacionLista);
    }
    // Rows of the same process: the first is the process's starter.
    EXPECT_STREQ(ArrancadoresTabla::deProceso(28)->arrancador, "LiquidacionGlobal");
    // Fetched by name because deProceso(28) answers with LiquidacionGlobal.
    EXPECT_EQ(ArrancadoresTabla::busca(QStringLiteral("LiquidacionGlobalSimulacion"))->variante,
              VarianteArrancador::Silent);
    EXPECT_EQ(ArrancadoresTabla::busca(QStringLiteral("LiquidacionGlobalSimulacion"))->activos,
              kActivosNinguno);
    EXPECT_STREQ(ArrancadoresTabla::deProceso(179)->arrancador, "FoliarCapacitacionesSTPS");
    EXPECT_EQ(ArrancadoresTabla::deProceso(44), nullptr);
    EXPECT_EQ(ArrancadoresTabla::deProceso(0), nullptr);
}

// The wizard map has 137 numbers; every one of them has a starter except the few whose wizards
// do their work elsewhere.
TEST(ArrancadoresTabla, everyWizardNumberHasAStarterButTheKnownFew)
{
    const std::span<const int> procesos = ArrancadoresTabla::procesosConAsistente();
    EXPECT_EQ(procesos.size(), 137u);
    EXPECT_TRUE(std::is_sorted(procesos.begin(), procesos.end()));
    // The set is compared for equality, so it fails in both directions: a wizard number that loses
    // its starter appears in vistos, and giving 27 a starter removes it from there. With 137
    // distinct numbers, these ten leave 127 that have one.
    const std::set<int> sinArrancador{27, 29, 187, 191, 192, 193, 194, 207, 219, 223};
    std::set<int> vistos;
    for (const int proceso : procesos) {
        SCOPED_TRACE(proceso);
        EXPECT_FALSE(ArrancadoresTabla::asistente(proceso).isEmpty());
        if (ArrancadoresTabla::deProceso(proceso) == nullptr) {
            vistos.insert(proceso);
        }
    }
    EXPECT_EQ(vistos, sinArrancador);
    // A number outside the map gives an empty name. The two tables are independent: 182 has a
    // starter, TimbrarNomina, but no wizard.
    for (const int proceso : {0, 19, 20, 44, 45, 182, 183, 217, 226, -1}) {
        EXPECT_TRUE(ArrancadoresTabla::asistente(proceso).isEmpty()) << proceso;
    }
    EXPECT_EQ(ArrancadoresTabla::asistente(1), QStringLiteral("WizEmpSalarioIntegrado"));
    EXPECT_EQ(ArrancadoresTabla::asistente(37), QStringLiteral("WizNomISPTAnual"));
    EXPECT_EQ(ArrancadoresTabla::asistente(164), QStringLiteral("AutorizacionPrenomina"));
    EXPECT_EQ(ArrancadoresTabla::asistente(225), QStringLiteral("FWizSistActualizarTarjetaB2"));
    EXPECT_EQ(ArrancadoresTabla::finProceso(25), QStringLiteral("ExportaMovimientosNomina"));
    EXPECT_TRUE(ArrancadoresTabla::finProceso(17).isEmpty());
}

// An empty slot tells the user that the wizard is not available; a filled one shows it; a
// number without a wizard does nothing. The working list is emptied in every case.
TEST(ArrancadoresTabla, wizardSlotsTellTheUserInsteadOfDoingNothing)
{
    // Declared before asistentes, which is built on it, so it is also destroyed after it.
    DmProcesos dm([] { return ContextoProceso(); });
    ArrancadoresAsistentes asistentes(dm);
    std::vector<QString> avisos;
    // Collects the messages in place of showing them, so that they can be counted and read.
    asistentes.setAvisa([&](const QString &mensaje) { avisos.push_back(mensaje); });
    int mostrado = 0;
    asistentes.registra(17, [&] { ++mostrado; });
    // Only numbers of the wizard map can be registered; 44 has no wizard name, so it is refused
    // with an exception.
    EXPECT_THROW(asistentes.registra(44, [] {}), Error);

    // Rebuilds the list from nothing with one row, CB_CODIGO 5. The fields must be defined before
    // createDataSet, and the old definitions cleared first. Calling it before a wizard call proves
    // that the call itself did the emptying.
    const auto llena = [&] {
        ClientDataSet &ds = dm.cdsDataSet();
        ds.close();
        ds.clearFieldDefs();
        ds.addFieldDef({QStringLiteral("CB_CODIGO"), FieldType::Integer});
        ds.createDataSet();
        ds.append();
        ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(5);
        ds.post();
    };
    llena();
    EXPECT_EQ(asistentes.muestraWizardProceso(17), ArrancadoresAsistentes::Resultado::Mostrado);
    EXPECT_EQ(mostrado, 1);
    EXPECT_FALSE(dm.cdsDataSet().isActive());
    // Emptying goes further than closing: the field definitions are dropped as well.
    EXPECT_TRUE(dm.cdsDataSet().fieldDefs().empty());

    llena();
    // Number 2 is in the map but nothing was registered for it, which sets it apart from 44 below.
    EXPECT_EQ(asistentes.muestraWizardProceso(2), ArrancadoresAsistentes::Resultado::NoDisponible);
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_EQ(avisos[0], ArrancadoresAsistentes::mensajeNoDisponible(2));
    // Only the start and the end are pinned; the text between the quotes is left to
    // mensajeNoDisponible.
    EXPECT_TRUE(avisos[0].startsWith(QString::fromUtf8("El asistente del proceso '")));
    EXPECT_TRUE(avisos[0].endsWith(QString::fromUtf8("' aún no está disponible en esta versión.")));
    EXPECT_FALSE(dm.cdsDataSet().isActive());

    EXPECT_EQ(asistentes.muestraWizardProceso(44), ArrancadoresAsistentes::Resultado::SinAsistente);
    EXPECT_EQ(asistentes.muestraWizardProceso(300), ArrancadoresAsistentes::Resultado::SinAsistente);
    // Both counters stand where the calls for 17 and 2 left them: numbers without a wizard neither
    // notify nor show anything.
    EXPECT_EQ(avisos.size(), 1u);
    EXPECT_EQ(mostrado, 1);
}

} // namespace cardo
