#include "appserver/catalogos/catalogos_module.h"

#include "appserver/core/delta_request.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "foundation/error.h"

namespace cardo {

// The concepts under concept security: a user who may add or modify concepts reads every concept
// (the "Rediza" reads); anyone else reads only the concepts open to every group (CO_VER_ACC not
// "S") and those whose access groups (CO_GPO_ACC, a comma list of group codes) name his group.
// The group is the session's, never the request's; the administrators see every concept.

namespace {

constexpr int kSeguridadDerecho = kCatalogoConceptos.derecho;

// The condition on the access groups, as server text: the group is an integer of the session and
// the filter grammar binds every constant.
QString seguridadFiltroGrupo(int grupo)
{
    const QString g = QString::number(grupo);
    return QStringLiteral(
               "(CO_VER_ACC IS NULL) OR (CO_VER_ACC <> 'S') OR (CO_GPO_ACC = '%1') OR "
               "(CO_GPO_ACC LIKE '%1,%') OR (CO_GPO_ACC LIKE '%,%1') OR (CO_GPO_ACC LIKE '%,%1,%')")
        .arg(g);
}

void seguridadRequiereAltaOModifica(CatalogosServidor &servidor, const OperationCall &call)
{
    // Either bit serves: the read is refused only when the group holds neither.
    try {
        servidor.requireBits(call, kSeguridadDerecho, DerechoModifica);
    } catch (const Error &) {
        servidor.requireBits(call, kSeguridadDerecho, DerechoAlta);
    }
}

void seguridadLee(CatalogosServidor &servidor, OperationCall &call, JsonWriter &out, bool basico,
                  std::optional<int> numero, bool todos)
{
    TableRead read;
    read.operationName = call.operationName;
    if (numero) {
        read.equals.emplace_back(QStringLiteral("CO_NUMERO"), *numero);
    }
    if (!todos && call.session->grupo != RightsTable::kGrupoAdministradores) {
        read.filter = seguridadFiltroGrupo(call.session->grupo);
    }
    // The detail carries the attached document, as the plain concept detail does.
    const TableDef &tabla =
        basico ? conceptosLectura(true) : CatalogosModule::catalogo().table(QStringLiteral("CONCEPTO"));
    DeltaRequest::writePacket(out, DataSetOperations::readTable(servidor.db(call), tabla, read));
}

} // namespace

void catalogosConceptosSeguridadTablas(TableCatalog &) {}

void catalogosConceptosSeguridadOperaciones(CatalogosServidor &servidor, ModuleTable &tabla)
{
    agregaOperacionCatalogos(tabla, "GetConceptosRedizaBasico",
                             [&servidor](OperationCall &call, JsonWriter &out) {
                                 seguridadRequiereAltaOModifica(servidor, call);
                                 seguridadLee(servidor, call, out, true, std::nullopt, true);
                             });
    agregaOperacionCatalogos(tabla, "GetConceptosSeguridadBasico",
                             [&servidor](OperationCall &call, JsonWriter &out) {
                                 servidor.requireBits(call, kSeguridadDerecho, DerechoConsulta);
                                 seguridadLee(servidor, call, out, true, std::nullopt, false);
                             });
    agregaOperacionCatalogos(
        tabla, "GetConceptoRedizaDetalle", [&servidor](OperationCall &call, JsonWriter &out) {
            const int numero =
                RequestReader(call.request, call.operationName).integer(QLatin1String("iNumeroConcepto"));
            seguridadRequiereAltaOModifica(servidor, call);
            seguridadLee(servidor, call, out, false, numero, true);
        });
    agregaOperacionCatalogos(
        tabla, "GetConceptoSeguridadDetalle", [&servidor](OperationCall &call, JsonWriter &out) {
            const int numero =
                RequestReader(call.request, call.operationName).integer(QLatin1String("iNumeroConcepto"));
            servidor.requireBits(call, kSeguridadDerecho, DerechoConsulta);
            seguridadLee(servidor, call, out, false, numero, false);
        });
}

} // namespace cardo
