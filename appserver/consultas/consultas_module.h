#pragma once

#include "appserver/core/operation_table.h"

namespace cardo {

class ConsultaCupos;
class ServerStorage;

// The server side of the module "consultas": the free queries of the users (checked and run on
// a read-only connection to the company database, see GeneralQuery), and the process log that
// ProcessRecorder keeps: the list of processes, one process, the messages of a process, and the
// cancelling of a running one (by the user who ran it or an administrator).
//
// Process rows carry PC_NUMERO (folio), PC_PROC_ID, PC_ERROR ("A" running, "N" ended well,
// "C" cancelled, "E" ended with an error), PC_MAXIMO, PC_PASO, PC_FEC_INI and PC_HOR_INI,
// PC_FEC_FIN and PC_HOR_FIN (dates in the server's local time and times "hh:mm:ss"), US_CODIGO,
// US_CANCELA, CB_CODIGO and PC_PARAMS. Message rows carry BI_NUMERO (folio), BI_ORDEN, BI_FECHA,
// BI_HORA, BI_TIPO, BI_CLASE, CB_CODIGO, BI_TEXTO (the first line, at most 255 characters),
// BI_DATA (the whole text), BI_FEC_MOV and BI_PROC_ID.
class ConsultasModule final
{
public:
    // The free queries take their places from the limits (see ConsultaCupos).
    static ModuleTable tabla(ServerStorage &storage, ConsultaCupos &cupos);
};

} // namespace cardo
