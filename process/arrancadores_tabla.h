#pragma once

#include "server_api/codec/server_module.h"

#include <QString>

#include <span>

namespace cardo {

// Which list a starter sends with its run.
enum class ListaArrancador {
    Ninguna,           // Null; a verification flag plays no part
    NoAsignada,        // no list is set on the thread at all (the IMSS calculations and SUA)
    Verificada,        // the rows of cdsDataSet when the user verified them, else Null
    Renglones,         // always the rows of cdsDataSet
    SinErrores,        // the rows of cdsDataSet, those with NUM_ERROR of 1 or more deleted first
                       // when the last parse counted errors
    SinErroresIndice,  // as SinErrores, the list indexed by "CB_CODIGO" first
    SinErroresSiempre, // the error rows are deleted whatever the error count says; indexed by "CB_CODIGO"
    Obtenida,          // without verification the verification list is fetched first; always a list
    LineasArchivo,     // the lines of the file named by the parameter "Archivo"
    Argumento,         // a value the caller passes (the target company, the journal's filters, a ready list)
    DataSetExterno,    // the rows of a data set the caller passes
    VerificadaExterna, // the rows of a data set the caller passes when verified, else Null
};

// Active session values that a starter adds to the parameters before the start.
enum ActivosArrancador : unsigned {
    kActivosNinguno = 0,
    kActivosPeriodo = 1, // "Year", "Tipo", "Numero", "Clasifi"
    kActivosIMSS = 2,    // "RegistroPatronal", "IMSSYear", "IMSSMes", "IMSSTipo"
    kActivosSistema = 4, // "FechaAsistencia", "FechaDefault", "YearDefault", "EmpleadoActivo", ...
};

// How a starter reports the end of its run.
enum class VarianteArrancador {
    Normal,
    Silent,            // reported as a silent end
    ConTerminacion,    // a termination handler runs on the main thread when the thread ends
    ResultadoEspecial, // silent, no feedback: the raw result goes to the caller's handler
    SinParametros,     // the thread receives no parameter list at all
};

// One starter of a server process: its name, the process number it starts, the module and
// thread that run it, the list it sends, the session values it adds, how its end is reported,
// the server operations its thread calls without and with a list, the list operations its wizard
// calls before the run and the end action of a successful run.
struct ArrancadorProceso
{
    const char *arrancador;
    int proceso;
    ServerModule modulo;
    const char *thread;
    ListaArrancador lista;
    unsigned activos;
    VarianteArrancador variante;
    const char *operacion;      // the plain operation (no list)
    const char *operacionLista; // the operation with a list; the same when one operation runs
    // The list operations for the wizard, as the data module names them ("A → B" when the
    // module's operation calls the server's B).
    const char *listas;
    // The server's verification list operation (what a fetched list calls), or nullptr.
    const char *getLista;
    unsigned activosLista;   // values the verification list adds to the parameters first
    const char *fin;         // the end action of a run that ended OK, or nullptr
    const char *terminacion; // the termination handler, or nullptr
    // With it, the Boolean parameter "ReinicioFolio" True starts this number instead.
    int procesoReinicio = 0;
};

// The starters of the process module, one row each, and the wizard of every process number.
class ArrancadoresTabla final
{
public:
    static std::span<const ArrancadorProceso> arrancadores();
    // The starter of that name (matched exactly), or nullptr.
    static const ArrancadorProceso *busca(const QString &arrancador);
    // The first starter of a process number, or nullptr for a number that none starts.
    static const ArrancadorProceso *deProceso(int proceso);
    // The wizard class that collects a process's parameters; empty for a number without one.
    static QString asistente(int proceso);
    // The process numbers that have a wizard, ascending.
    static std::span<const int> procesosConAsistente();
    // The end action (writer) of a process that ended OK; empty when there is none.
    static QString finProceso(int proceso);
};

} // namespace cardo
