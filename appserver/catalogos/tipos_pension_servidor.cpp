#include "appserver/catalogos/catalogos_module.h"

#include "appserver/core/rights_table.h"

namespace cardo {

// The alimony pension types of the module "catalogos": read by GetTiposPension and written by
// the generic GrabaCatalogo under the catalogue's own rights entry. The concept lists are comma
// lists of concept numbers, kept as texts.
void catalogosTiposPensionTablas(TableCatalog &catalog)
{
    catalog.add(tablaDef(
        "TPENSION",
        {columna("TP_CODIGO", FieldType::String, 6, true), columna("TP_NOMBRE", FieldType::String, 30, true),
         columna("TP_INGLES", FieldType::String, 30), columna("TP_NUMERO", FieldType::Float),
         columna("TP_TEXTO", FieldType::String, 30), columna("TP_APL_NOR", FieldType::String, 1, true),
         columna("TP_APL_LIQ", FieldType::String, 1, true), columna("TP_APL_IND", FieldType::String, 1, true),
         columna("TP_PERCEP", FieldType::String, 1, true), columna("TP_PRESTA", FieldType::String, 1, true),
         columna("TP_CO_PENS", FieldType::String, 255), columna("TP_CO_DESC", FieldType::String, 255),
         columna("TP_DESC_N", FieldType::String, 1, true), columna("US_CODIGO", FieldType::Integer, 0, true)},
        {QStringLiteral("TP_CODIGO")}));
}

void catalogosTiposPensionOperaciones(CatalogosServidor &servidor, ModuleTable &tabla)
{
    agregaOperacionCatalogos(tabla, "GetTiposPension", [&servidor](OperationCall &call, JsonWriter &out) {
        const DescriptorCatalogo &d = descriptorCatalogo(Cds::TiposPension);
        servidor.requireBits(call, d.derecho, DerechoConsulta);
        servidor.read(call, out, QString::fromLatin1(d.tabla));
    });
}

} // namespace cardo
