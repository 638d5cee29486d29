#pragma once

#include "foundation/ole_variant.h"
#include "reportes/campo_master.h"
#include "reportes/datos_impresion.h"

#include <QString>

namespace cardo {

class SQLAgenteClient;

// Adding report items to a query description: each item becomes a column, filter or order and
// records its place in posAgente. Formulas that begin with "@" (the server's SQL dialect) get
// their "#PARAM<n>" references replaced by the literals of the description's parameters.

bool empiezaConArroba(const QString &texto);
bool esTextoFijo(const QString &texto);

void agregaSQLCampo(SQLAgenteClient &agente, CampoOpciones &campo, const DatosImpresion &datos, int banda,
                    int params);
void agregaSQLCampoAlias(SQLAgenteClient &agente, CampoOpciones &campo, const DatosImpresion &datos,
                         int banda, int params);
void agregaSQLParametro(SQLAgenteClient &agente, CampoMaster &parametro);
// Adds the filter's condition and appends it and its description to the two texts.
void agregaSQLFiltro(SQLAgenteClient &agente, FiltroOpciones &filtro, QString &filtroTexto,
                     QString &filtroDescrip, const ContextoReporte &contexto);
void agregaSQLGrupo(SQLAgenteClient &agente, GrupoOpciones &grupo, int params);
void agregaSQLOrden(SQLAgenteClient &agente, OrdenOpciones &orden, int params);
void agregaSQLFiltroFormula(SQLAgenteClient &agente, const QString &formula, bool entidadPrincipal,
                            int params);

QString reemplazaParametrosSQL(const QString &formula, int params, const OleVariant &parametros);
// Replaces "#PARAM<n>" (any case), the highest number first, by the literal of parameter n: a
// Boolean 'S' or 'N', a float, an integer, a date "dd/mm/yyyy", a text; with comillas dates and
// texts become literals with their inner quotes doubled. A parameter whose element cannot be read
// raises an Error that names it.
QString reemplazaParametros(const QString &formula, int params, const OleVariant &parametros, bool siempre,
                            bool comillas);

} // namespace cardo
