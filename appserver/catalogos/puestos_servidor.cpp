#include "appserver/catalogos/catalogos_module.h"

namespace cardo {

// The positions catalogue, read only here: the employee save reads whether a position creates a
// supervisor user (PU_CREASUP). Its rules and its write are not served yet.
void catalogosPuestosTablas(TableCatalog &catalog)
{
    catalog.add(tablaDef(
        "PUESTO",
        {columna("PU_CODIGO", FieldType::String, 6, true), columna("PU_DESCRIP", FieldType::String, 30, true),
         columna("PU_ACTIVO", FieldType::String, 1, true), columna("PU_NIVEL0", FieldType::String, 6),
         columna("PU_CREASUP", FieldType::String, 1)},
        {QStringLiteral("PU_CODIGO")}));
}

void catalogosPuestosOperaciones(CatalogosServidor &servidor, ModuleTable &tabla)
{
    agregaOperacionCatalogos(tabla, "GetPuestos", [&servidor](OperationCall &call, JsonWriter &out) {
        servidor.read(call, out, QStringLiteral("PUESTO"));
    });
}

} // namespace cardo
