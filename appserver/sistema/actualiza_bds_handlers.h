#pragma once

#include "appserver/core/operation_table.h"

#include <QString>

#include <functional>

namespace cardo {

class RightsTable;
class ServerStorage;

// The operations of the module "sistema" behind the database update screen: the list of the
// registered company databases with the structure version each has and the one this server
// brings (ConsultaActualizarBDs), and the update of one database (EjecutaMotorPatch), which
// applies the schema scripts that the database lacks one step at a time, records the run as
// process 183 in that database's process log and answers the parameters it got with the new
// version, the error and warning counts and the process folio. While it runs, its progress
// (GetMotorPatchAvance) tells the steps done of all, with PC_ERROR "A"; a run is known by the
// code of its database and the mark PC_CORRIDA of its parameters, so that a poll sent before
// the run began waits for it instead of reading an earlier one.
//
// Both need the consult right of the update screen for the session's group (the administrators
// hold it without a company); an update also needs the group to enter the database's company.
class ActualizaBDsHandlers final
{
public:
    static constexpr int kDerechoActualizarBDs = 717;
    static constexpr int kProcesoPatch = 183;

    // Adds the rows to the module's table.
    static void agrega(ModuleTable &tabla, ServerStorage &storage, RightsTable &rights);

    // What tests make an update do: refuse to start (the text raised), hold after a step (a
    // slow step), end with errors or warnings recorded in its log, and fail a poll of its
    // progress.
    struct Pruebas
    {
        std::function<void(const QString &codigo)> alIniciar;
        std::function<void(const QString &codigo)> alAvance;
        std::function<void(const QString &codigo, int paso, int maximo)> trasPaso;
        std::function<int(const QString &codigo)> errores;
        std::function<int(const QString &codigo)> advertencias;
    };
    static void setPruebas(Pruebas pruebas);
};

} // namespace cardo
