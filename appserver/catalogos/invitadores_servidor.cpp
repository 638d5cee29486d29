#include "appserver/catalogos/catalogos_module.h"

namespace cardo {

// The server side of the inviters (INVITA, catalogue 12): read by every session of the company,
// written by GrabaCatalogo under their right. Their biometric registrations are the system
// module's (appserver/sistema/biometricos_handlers.cpp).
void catalogosInvitadoresTablas(TableCatalog &catalog)
{
    catalog.add(tablaDef(
        "INVITA",
        {columna("IV_CODIGO", FieldType::Integer, 0, true),
         columna("IV_NOMBRE", FieldType::String, 100, true), columna("IV_ACTIVO", FieldType::String, 1),
         columna("IV_MIFARE", FieldType::String, 1), columna("IV_FEC_INI", FieldType::Date),
         columna("IV_FEC_FIN", FieldType::Date), columna("CB_CODIGO", FieldType::Integer),
         columna("IV_ID_BIO", FieldType::Integer), columna("IV_ID_GPO", FieldType::String, 6),
         columna("IV_ID_NUM", FieldType::String, 30), columna("IV_TOPE_1", FieldType::Integer),
         columna("IV_TOPE_2", FieldType::Integer), columna("IV_TOPE_3", FieldType::Integer),
         columna("IV_TOPE_4", FieldType::Integer), columna("IV_TOPE_5", FieldType::Integer),
         columna("IV_TOPE_6", FieldType::Integer), columna("IV_TOPE_7", FieldType::Integer),
         columna("IV_TOPE_8", FieldType::Integer), columna("IV_TOPE_9", FieldType::Integer)},
        {QStringLiteral("IV_CODIGO")}));
}

void catalogosInvitadoresOperaciones(CatalogosServidor &servidor, ModuleTable &tabla)
{
    agregaOperacionCatalogos(tabla, "GetInvitadores", [&servidor](OperationCall &call, JsonWriter &out) {
        servidor.read(call, out, QStringLiteral("INVITA"));
    });
}

} // namespace cardo
