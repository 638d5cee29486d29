#include "appserver/catalogos/catalogos_module.h"
#include "appserver/core/rights_table.h"

namespace cardo {

// The server side of the payroll parameters (numbered formulas that the payroll adds as columns)
// and the fixed perceptions paid with every payroll: their tables, which GrabaCatalogo writes
// under numbers 21 and 16, and their reads, each with the consult bit of its catalogue's right.
void catalogosParametrosTablas(TableCatalog &catalog)
{
    catalog.add(tablaDef(
        "NOMPARAM",
        {columna("NP_FOLIO", FieldType::Integer, 0, true), columna("NP_NOMBRE", FieldType::String, 30, true),
         columna("NP_DESCRIP", FieldType::String, 60), columna("NP_FORMULA", FieldType::Memo),
         columna("NP_TIPO", FieldType::SmallInt, 0, true), columna("NP_ACTIVO", FieldType::String, 1, true)},
        {QStringLiteral("NP_FOLIO")}));
    catalog.add(tablaCodigo(
        "OTRASPER",
        {columna("TB_TIPO", FieldType::SmallInt, 0, true), columna("TB_MONTO", FieldType::Float),
         columna("TB_TASA", FieldType::Float), columna("TB_IMSS", FieldType::SmallInt, 0, true),
         columna("TB_ISPT", FieldType::SmallInt, 0, true), columna("TB_TOPE", FieldType::Float)}));
}

void catalogosParametrosOperaciones(CatalogosServidor &servidor, ModuleTable &tabla)
{
    for (const DescriptorCatalogo *d :
         {&descriptorCatalogo(Cds::NomParam), &descriptorCatalogo(Cds::OtrasPer)}) {
        const QString nombre = QString::fromLatin1(d->tabla);
        const QString operacion = d == &descriptorCatalogo(Cds::NomParam) ? QStringLiteral("GetNomParam")
                                                                          : QStringLiteral("GetOtrasPer");
        tabla.operations.push_back(
            {operacion, Acceso::ConDerecho, d->derecho, DerechoConsulta,
             [&servidor, nombre](OperationCall &call, JsonWriter &out) { servidor.read(call, out, nombre); },
             true});
    }
}

} // namespace cardo
