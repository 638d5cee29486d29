#pragma once

#include "appserver/core/operation_table.h"

namespace cardo {

class ServerStorage;

// What the report runs of the module "reporteadordd" ask besides the query: an employee's photo
// (IMAGEN, right 11) or document (DOCUMENTO, right 629) by the employee's number and its kind,
// never by a path, and the company's templates folder (its setting 61).
class ArchivosEmpleadoDD final
{
public:
    static constexpr int kDerechoImagenes = 11;
    static constexpr int kDerechoDocumentos = 629;

    static void agregaOperaciones(ModuleTable &table, ServerStorage &storage);
};

} // namespace cardo
