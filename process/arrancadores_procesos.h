#pragma once

#include "foundation/client_data_set.h"
#include "foundation/vela_params.h"
#include "process/arrancadores_tabla.h"
#include "process/listas_arrancadores.h"
#include "process/process_info.h"
#include "server_api/codec/server_operation.h"

#include <QHash>
#include <QString>

#include <functional>

namespace cardo {

class DmProcesos;

// The session's active values that the starters add to the parameters, and the few session
// actions some starts take. Unset members add nothing.
struct ActivosArrancadores
{
    std::function<void(VelaParams &)> periodo; // "Year", "Tipo", "Numero", "Clasifi"
    std::function<void(VelaParams &)> imss;    // "RegistroPatronal", "IMSSYear", "IMSSMes", "IMSSTipo"
    std::function<void(VelaParams &)> sistema; // "FechaAsistencia", ..., "CodigoEmpresa"
    // After a transfer starts, the next employee becomes active (the last one stays).
    std::function<void()> posicionaSiguienteEmpleado;
    // The active employee's number, for the one-employee calculations.
    std::function<int()> empleadoActivo;
    // Whether the user may change time cards of earlier periods.
    std::function<bool()> puedeModificarTarjetasAnteriores;
    // Whether the user signs in through the directory service.
    std::function<bool()> loginAD;
};

// The starters of the process module: each one fills in what its row of ArrancadoresTabla
// says (the active values, the list of its kind), starts the run on the thread of its module
// through the launcher and returns true at once; the run's end comes through the process
// protocol. Everything here runs on the main thread; a start copies the list and the
// parameters into the thread, so the caller may change them afterwards.
//
// A starter checks nothing of the run itself: failures of the server call come back as the
// run's result. What fails before a thread starts (a missing parameter, a fetch of the
// verification list that the server refuses, a file that cannot be read) raises to the caller
// and starts nothing.
class ArrancadoresProcesos final
{
public:
    ArrancadoresProcesos(DmProcesos &dm, ActivosArrancadores activos = {});

    // The starter of that name with the caller's parameters and the wizard's verification flag.
    // A starter that needs another argument (Transferencia, Poliza, CambioMasivoTurnos, ...)
    // raises here.
    bool arranca(const QString &arrancador, const VelaParams &parametros, bool lVerificacion = false);
    // Transferencia (the target company record) and Poliza (the journal's filters): the value
    // travels in the list slot unchanged.
    bool arrancaConArgumento(const QString &arrancador, const VelaParams &parametros,
                             const OleVariant &argumento);
    // The starters whose list is the rows of another data set: CambioMasivoTurnos (verified),
    // VerificacionEmpleadosRFC and its error path, ValidarMovimientosIDSE (always its rows).
    bool arrancaDeDataSet(const QString &arrancador, const VelaParams &parametros, ClientDataSet &dataSet,
                          bool lVerificacion = false);
    // NumeroTarjeta, NumeroGafete and ActualizarNumeroTarjetaB2: the thread gets no parameters.
    bool arrancaSinParametros(const QString &arrancador);
    // The database patch engine (process 183): silent, without feedback; the changed parameter
    // array reaches setResultado on the worker thread.
    bool ejecutaMotorPatch(const VelaParams &parametros, ProcessInfo::SetResultadoEspecial setResultado);
    // Process 17 in a simulation period, silently, with its own parameters: those of a
    // one-employee payroll calculation, "Numero" the period and "SimulacionCiclo" "S".
    bool calcularSimulacionGlobal(int iPeriodo, const VelaParams &parametrosCalculo);

    // The termination handlers of the starters that name one (ValidacionRFC, ImportarFonacot);
    // the screens that own their dialogs set them. Without one the start has none.
    void setTerminacion(const QString &nombre, std::function<void()> handler);

    // The verification list of a starter: the server's list operation of its row with the
    // company record and the parameters (the active values its row names added first); its
    // packet becomes the data of cdsDataSet, indexed by "CB_CODIGO".
    void getLista(const QString &arrancador, VelaParams &parametros);

    // The values the row names, added to the parameters (a value of the same name is replaced).
    void cargaActivos(unsigned activos, VelaParams &parametros) const;
    const ActivosArrancadores &activos() const { return m_activos; }

    // The file pre-loads and import lists of the wizards.
    ListasArrancadores &listas() { return m_listas; }
    // The client table row of a server operation of a module, or nullptr.
    static const ServerOperation *operacionDe(ServerModule modulo, const QString &nombre);

private:
    const ArrancadorProceso &fila(const QString &arrancador) const;
    bool lanza(const ArrancadorProceso &fila, int proceso, const OleVariant &lista,
               const VelaParams *parametros, ProcessInfo::SetResultadoEspecial especial = {});
    OleVariant lista(const ArrancadorProceso &fila, VelaParams &parametros, bool lVerificacion);
    OleVariant lineasArchivo(const VelaParams &parametros) const;
    int procesoDe(const ArrancadorProceso &fila, const VelaParams &parametros) const;

    DmProcesos &m_dm;
    ActivosArrancadores m_activos;
    QHash<QString, std::function<void()>> m_terminaciones;
    ListasArrancadores m_listas;
};

} // namespace cardo
