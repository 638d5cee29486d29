#pragma once

#include "appserver/core/operation_table.h"

#include <vector>

namespace cardo {

class ServerStorage;

// The stand-in's concept audit of the "TimbradoNomina" module: GetXMLAutidoriaConceptoTimbrado
// answers, to a session whose group may read the concepts catalogue of its company, one row whose
// ConceptosXML holds every concept's stamping configuration.
class AuditoriaConceptosHandlers final
{
public:
    static std::vector<OperationRow> operaciones(ServerStorage &storage);
};

} // namespace cardo
