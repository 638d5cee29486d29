#pragma once

#include "reportes/campo_master.h"

#include <QString>

#include <vector>

namespace cardo {

class ClientDataSet;
class VelaParams;

// The parameters of a report run that the server's report generation receives beside the query
// description: which report runs and how, and the values some main entities need to fill their
// temporary tables.

// Sets the run's parameters from the report header's current row (RE_ columns) and the stored
// condition's description (the conditions data set positioned on it; may be null). Identity and
// rights ("VerConfidencial" among them) are asked of the server, which keeps only what the
// session allows.
void agregaParametrosReporte(const ClientDataSet &reporte, const ClientDataSet *condiciones,
                             VelaParams &params, const QString &filtro, const QString &filtroDescrip,
                             bool soloTotales, bool verConfidencial, bool generaBitacora,
                             bool contieneImagenes);

// The values of the temporary tables of the entity: rotation dates (109), calendars (131, 155),
// the conciliation folio (133, whose errors stop the run), and the group levels (132, 162). The
// groups come with the company-level group first.
void agregaParametrosTablaTemporal(int entidad, VelaParams &params,
                                   const std::vector<const FiltroOpciones *> &filtros,
                                   const std::vector<const GrupoOpciones *> &grupos,
                                   const ContextoReporte &contexto);

} // namespace cardo
