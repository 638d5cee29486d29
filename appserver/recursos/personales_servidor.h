#pragma once

#include "appserver/core/operation_table.h"
#include "appserver/core/table_catalog.h"

#include <vector>

namespace cardo {

class RightsTable;
class ServerStorage;

// The small personal records of an employee on the stand-in: the images (IMAGEN), the relatives
// (PARIENTE), the previous courses (ANTESCUR) and positions (ANTESPTO), the documents of the
// employee's file (DOCUMENTO), the employees to which images may be imported and the list of the
// mass shift change.
//
// Each record family is read for one employee and written through its own operation with the
// rights of its entry (the bits of the changes the delta carries). A new row must name an employee
// that exists; a second document of the same type for an employee is refused as a duplicate key.
class PersonalesServidor final
{
public:
    static constexpr int kDerechoImagenes = 11;
    static constexpr int kDerechoParientes = 12;
    static constexpr int kDerechoAntesCur = 14;
    static constexpr int kDerechoAntesPto = 15;
    static constexpr int kDerechoDocumentos = 629;

    static const TableCatalog &catalogo();
    static std::vector<OperationRow> operaciones(ServerStorage &storage, RightsTable &rights);
};

} // namespace cardo
