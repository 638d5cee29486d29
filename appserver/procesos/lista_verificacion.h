#pragma once

#include "appserver/core/operation_table.h"
#include "foundation/vela_params.h"

#include <QString>

namespace cardo {

class ServerStorage;

// The list of employees that a process would work on, as its wizard's verification grid shows
// it: the employee number and name of every employee that the request's filters keep. The
// filters come in the parameters "RangoLista", "Condicion" and "Filtro"; each is read with the
// restricted filter grammar over the employee table (after "@TABLA." is put in place of the
// table's name) and the three are joined with AND.
class ListaVerificacion final
{
public:
    // The operation of that resource name in a module's table.
    static OperationRow operacion(ServerStorage &storage, const char *operation);
    // The three filters, each in parentheses, joined with AND; empty when none is given.
    static QString filtro(const VelaParams &parametros);
};

} // namespace cardo
