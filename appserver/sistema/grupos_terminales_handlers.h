#pragma once

#include "appserver/core/operation_table.h"
#include "appserver/core/table_catalog.h"

#include <vector>

namespace cardo {

class RightsTable;
class ServerStorage;

// The terminal groups of a company and the terminals of each (TERM_GPO in the company's database,
// a registered terminal of the system database in a group of the company's GRUPOTERM), and the
// biometric log that the terminals write (BITACORA_BIO in the system database).
//
// The groups are saved under the groups screen's right, the terminals of a group under the
// membership screen's, and the log is read under its screen's right, through its dates and the
// optional company, terminal and words of the message, every value bound; only the administrators
// read other companies' entries. The groups read with
// the session's company in CM_CODIGO, which is never written. A deleted group takes its
// memberships with it; a membership names a registered terminal.
class GruposTerminalesHandlers final
{
public:
    static constexpr int kDerechoGrupos = 651;
    static constexpr int kDerechoTermPorGrupo = 652;
    static constexpr int kDerechoBitacoraBio = 643;

    static const TableCatalog &catalogoEmpresa();
    static const TableCatalog &catalogoSistema();
    static std::vector<OperationRow> operacionesSistema(ServerStorage &storage, RightsTable &rights);
};

} // namespace cardo
