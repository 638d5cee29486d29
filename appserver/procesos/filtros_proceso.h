#pragma once

#include "appserver/core/sql_filter.h"
#include "foundation/vela_params.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <vector>

namespace cardo {

// The employee filters that the process wizards send, read by the stand-in server without ever
// splicing their text into a statement:
//
// - "RangoLista" is the range or the list the client's number edits build, "(K>= 5) AND (K<= 9)",
//   "(K in ( 1,4, 7 ))" with K the employee key ("@TABLA.CB_CODIGO", "COLABORA.CB_CODIGO",
//   "NOMINA.CB_CODIGO" or "CB_CODIGO"), or lists joined by OR in one pair of parentheses,
//   "(K IN (1,2) OR K IN (3))"; it is parsed into its integers, and anything else is refused;
// - "Condicion" and "Filtro" are read with the restricted filter grammar over the known columns
//   of the employee table;
// - "ListaEventos" is a list of event codes, each between single quotes, joined by commas.
//
// Every refusal is an Error that names the operation and the parameter.
class FiltrosProceso final
{
public:
    // The employee table as the filters see it (the columns a condition may name): every column of
    // the company's EMPLEADO; the core columns when the database gives none.
    static TableDef empleados(const QSqlDatabase &db);
    // The bound condition of the three filters over the table, each in parentheses, joined with
    // AND; empty when none is given.
    static SqlCondition condicion(const VelaParams &parametros, const QString &operacion,
                                  const TableDef &tabla);
    // The numbers of a range or list text: the bounds of a range (0 when a side is open) or the
    // list's numbers. Empty text gives an empty result.
    struct Rango
    {
        bool lista = false;
        int desde = 0;
        int hasta = 0;
        std::vector<int> numeros;
    };
    static Rango leeRango(const QString &texto, const QString &operacion);
    // The columns of an order ("CB_APE_PAT, CB_CODIGO DESC"), each a column of the table with an
    // optional table prefix and direction, as "NAME" or "NAME DESC"; anything else is refused.
    static QStringList leeOrden(const QString &texto, const QString &operacion, const TableDef &tabla);
    // The codes of an event list; empty text gives none.
    static QStringList leeEventos(const QString &texto, const QString &operacion);
    // Checks every filter and list parameter that a run carries; raises on the first refused.
    static void revisa(const VelaParams &parametros, const QString &operacion, const TableDef &tabla);
};

} // namespace cardo
