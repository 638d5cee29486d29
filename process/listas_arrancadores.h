#pragma once

#include "foundation/client_data_set.h"
#include "foundation/vela_params.h"
#include "process/arrancadores_tabla.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace cardo {

class ArrancadoresProcesos;
class DmProcesos;

// What a list operation of a wizard does before the run.
enum class TipoListaArrancador {
    Verificacion, // the employees the run would touch
    PreCarga,     // the lines of an import file, parsed by the server
    Importacion,  // the parsed rows without their errors, as the server lists them for the import
    Otra,         // a read of its own (the Fonacot schedule's counts, for instance)
};

// One list operation as a starter's row of ArrancadoresTabla names it.
struct OperacionListaArrancador
{
    QString nombre;   // the data module's name ("ImportarKardexGetListaASCII")
    QString servidor; // the server operation it calls; empty for one that calls none
    TipoListaArrancador tipo = TipoListaArrancador::Otra;
    const ArrancadorProceso *fila = nullptr;
};

// The file pre-loads and the import lists of the process module, one generic operation of each
// kind driven by the starters' table: the name a wizard calls is looked up in the list operations
// of the rows, and the server operation it names is called with the members its client table
// row declares. The few operations that differ (the three that always read their file, the
// header line of the Fonacot schedule, the active values of the payroll movements, the import
// database of the CSV tables, the supervisors' list that calls no server, the display set-ups
// of two lists) are rows of a small table beside them.
//
// Everything runs on the main thread and blocks for the server call. A failure (a missing
// "Archivo" parameter, a file that cannot be read, a server error) reaches the caller with
// cdsDataSet and ErrorCount as they were.
class ListasArrancadores final
{
public:
    ListasArrancadores(DmProcesos &dm, const ArrancadoresProcesos &arrancadores);

    // The list operations of a starter's row, in the order the row names them.
    static std::vector<OperacionListaArrancador> operaciones(const ArrancadorProceso &fila);
    // The list operation of that name (the row that names its server operation first), or none.
    static std::optional<OperacionListaArrancador> busca(const QString &nombre);
    // Whether a pre-load reads its file whatever lFillASCII says.
    static bool leeSiempre(const QString &nombre);

    // File pre-load: with lFillASCII (and always for the three that take none) the file named
    // by "Archivo" is read into cdsASCII, otherwise the lines of the last pre-load are used
    // again; the server parses the lines, its rows become cdsDataSet and its count of rows with
    // errors ErrorCount; cdsASCII is closed again.
    void getListaASCII(const QString &operacion, VelaParams &parametros, bool lFillASCII = true);
    // Import verification list: the rows with errors dropped when the last parse counted some,
    // the rest sent to the server, whose list becomes cdsDataSet indexed by "CB_CODIGO".
    void getListaImportacion(const QString &operacion, VelaParams &parametros);

    // Whether the user signs in through the directory service (the enrolment file's parse).
    void setLoginAD(std::function<bool()> loginAD) { m_loginAD = std::move(loginAD); }

    // The display set-ups that two lists attach while their packet arrives: PM_CLASIFI shown as
    // its permission type; CB_CODIGO of a hire shown as "Por Asignar" while it is 0.
    static void permisosAfterOpen(ClientDataSet &dataSet);
    static void altasAfterOpen(ClientDataSet &dataSet);
    // Runs carga with the display set-up of that list operation (if it has one) as the data
    // set's AfterOpen, and puts the handler that was there back whatever the outcome.
    static void conPresentacion(ClientDataSet &dataSet, const QString &operacion,
                                const std::function<void()> &carga);

private:
    DmProcesos &m_dm;
    const ArrancadoresProcesos &m_arrancadores;
    std::function<bool()> m_loginAD;
    // The lines of the last file read, for a pre-load without lFillASCII after cdsASCII closed.
    QByteArray m_ultimasLineas;
};

} // namespace cardo
