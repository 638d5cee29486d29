#pragma once

#include "appserver/core/operation_table.h"
#include "appserver/core/table_catalog.h"
#include "foundation/vela_params.h"

#include <functional>

#include <QList>
#include <QSqlDatabase>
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
    // The operation of that resource name in a module's table; with a right, only for the groups
    // that hold those bits of it in the company.
    static OperationRow operacion(ServerStorage &storage, const char *operation, int derecho = 0,
                                  int mascara = 0);
    // The same with the list's packet read by the caller from the request's parameters (the
    // company is open and the session holds the right when it is called).
    using LeeLista = std::function<QByteArray(ServerStorage &storage, const OperationCall &call,
                                              const VelaParams &parametros)>;
    static OperationRow operacion(ServerStorage &storage, const char *operation, int derecho, int mascara,
                                  LeeLista lee);
    // The employee table's columns of the list, for a list that adds its own.
    static TableDef tabla();
    // The numbers of the employees the filters keep, in number order.
    static QList<int> empleados(const QSqlDatabase &db, const VelaParams &parametros,
                                const QString &operationName);
    // The employees a run works on: those the filters keep and, when a list (a data packet with
    // CB_CODIGO) came, only those of its rows; in number order, each once.
    static QList<int> empleadosDeLista(const QSqlDatabase &db, const VelaParams &parametros,
                                       const OleVariant &lista, const QString &operationName);
    // The three filters, each in parentheses, joined with AND; empty when none is given.
    static QString filtro(const VelaParams &parametros);
};

} // namespace cardo
