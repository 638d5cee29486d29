#pragma once

namespace cardo {

class RightsTable;
class Router;
class ServerStorage;

// The terminal, card and punch processes of the stand-in, each under its process's right and
// recorded as a run:
// - 171 deletes the terminals log entries of the company named ("Empresa", the session's when
//   blank; another company's only for the administrators) between "FechaInicio" and "FechaFin";
// - 172 gives the employees without a biometric id a new one (after the highest ever given) and
//   the terminal group "Grupo"; 173 gives that group to the employees with an id; both to those
//   the filters keep or, verified, to the rows of the list; their verification lists carry the
//   id and the group's description;
// - 180 imports the entries of "ListaTerminales" ("name" or "name|id", joined by ","): each one
//   is checked, a bad or repeated entry (in the list or among the registered terminals) is
//   reported and left out, and the run's text output is the import's log;
// - 196 answers the punches of the terminals log (entries of an employee whose message is a
//   punch) of the company between "Inicio" and "Fin", of the terminal "Terminal" (0: all), as
//   WS_MIENT lines: company digit, employee (9 digits), date (yyyyMMdd), time (HHmm), terminal (4);
// - 197 reads "RutaArchivoFuente", the bytes of a terminal's punch file with one
//   "terminal,employee,yyyyMMdd,HHmm" a line, and answers the same lines as CHECADA_RELOJ; a bad
//   line is reported with its number and left out;
// - 91, 224 and 225 answer the log of the run.
// Bad parameters refuse the run; a run that carries none of its own parameters is only recorded.
class ProcesosTerminales final
{
public:
    static void agrega(Router &router, ServerStorage &storage, RightsTable &rights);
};

} // namespace cardo
