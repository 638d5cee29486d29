#pragma once

#include "foundation/enumeraciones.h"

#include <QString>

#include <optional>
#include <vector>

namespace cardo {

class ServerStorage;

struct ProcesoMensaje
{
    int tipo = 0; // the kinds of the fixed list lfTipoBitacora: 0 normal ... 4 notice
    QString texto;
    std::optional<qint64> fecha; // when it was written; none for messages of older records
};

// One run of a server process as the process log keeps it.
struct ProcesoRegistro
{
    qint64 folio = 0;
    int proceso = 0; // the process number (the fixed list lfProcesos)
    int usuario = 0;
    qint64 inicio = 0;
    std::optional<qint64> fin;
    ProcessStatus status = ProcessStatus::epsEjecutando;
    int cancelo = 0;  // the user who cancelled it; 0 when nobody did
    int maximo = 0;   // the employees (or steps) the run had to go through; 0 when not counted
    int paso = 0;     // of those, the ones it went through
    int empleado = 0; // the last employee it went through; 0 for none
    std::vector<ProcesoMensaje> mensajes;
};

// Which runs a list takes: each condition that is set must hold.
struct ProcesoFiltro
{
    std::vector<ProcessStatus> status; // any of these; empty: any status
    int proceso = 0;                   // the process number; 0: any
    int usuario = 0;                   // the user who ran it; 0: any
    std::optional<qint64> desde;       // started at or after
    std::optional<qint64> hasta;       // started before
};

// Writes the process log of a company (tables PROCESO and PROCESO_MSG). The server does not
// compute payroll or taxes: a process records that it ran, its messages and how it ended.
// Times come from the storage's clock.
class ProcessRecorder final
{
public:
    static constexpr int kTiposMensaje = 5;

    ProcessRecorder(ServerStorage &storage, QString empresa);

    // Opens the record of a run with a new folio from the company's counter "PROCESO".
    qint64 inicia(int proceso, int usuario);
    // Adds a message to a running process.
    void agregaMensaje(qint64 folio, int tipo, const QString &texto);
    // How far a running process went: `paso` of `maximo`, the last employee it went through.
    void avance(qint64 folio, int paso, int maximo, int empleado);
    // Ends a running process with a final status (anything but epsEjecutando).
    void termina(qint64 folio, ProcessStatus status);
    // Ends a running process as cancelled by the user.
    void cancela(qint64 folio, int usuario);
    // Removes a run still under way with its messages: one that was refused after it began
    // leaves no record.
    void descarta(qint64 folio);

    std::optional<ProcesoRegistro> lee(qint64 folio);
    // The runs that pass the filter, by folio, without their messages.
    std::vector<ProcesoRegistro> lista(const ProcesoFiltro &filtro);

private:
    ServerStorage &m_storage;
    const QString m_empresa;
};

} // namespace cardo
