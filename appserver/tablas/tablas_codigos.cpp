/*
 * Describes code tables for the catalogue of the lookup tables module; no query runs here. Tables
 * flagged in the shared descriptors get the common columns alone, others add columns of their own
 * to them, and REGIMEN_SAT and COMP_NAC bring their whole column list and key.
 */
#include "appserver/tablas/tablas_codigos.h"

#include "server_api/tablas/tablas_numeros.h"

namespace cardo {

namespace {} // namespace

// Called last by tablasCreaCatalogo, on a catalogue that already holds the tables of the module
// and of the other two classes.
void TablasCodigos::agregaAlCatalogo(TableCatalog &catalog)
{
    // The code tables that hold nothing beyond the code, the description, English, number and text.
    for (const DescriptorTabla &t : descriptoresTablas()) {
        // A table that is named further down must not carry this flag in its descriptor, or it
        // would be added twice.
        if (t.tablaDeCodigos) {
            catalog.add(tablaCodigo(t.tabla, {}));
        }
    }
    catalog.add(tablaCodigo("TKARDEX", {columna("TB_NIVEL", FieldType::SmallInt, 0, true),
                                        columna("TB_SISTEMA", FieldType::String, 1, true)}));
    catalog.add(tablaCodigo("INCIDEN", {columna("TB_INCIDEN", FieldType::SmallInt, 0, true),
                                        columna("TB_INCAPA", FieldType::SmallInt, 0, true),
                                        columna("TB_PERMISO", FieldType::SmallInt, 0, true),
                                        columna("TB_SISTEMA", FieldType::String, 1, true)}));
    catalog.add(tablaCodigo("MOT_AUTO", {columna("TB_TIPO", FieldType::SmallInt, 0, true)}));
    catalog.add(tablaCodigo("MOT_TOOL", {columna("TB_TIPO", FieldType::SmallInt, 0, true),
                                         columna("TB_PRESTA", FieldType::String, 1)}));
    // TB_NIVEL0 is given size 30 here, while tablasNivel0 in the module gives 6, so that helper
    // cannot stand in for this column.
    catalog.add(tablaCodigo(
        "COLONIA", {columna("TB_CODPOST", FieldType::String, 8), columna("TB_CLINICA", FieldType::String, 3),
                    columna("TB_ZONA", FieldType::String, 30), columna("TB_NIVEL0", FieldType::String, 30)}));
    // The three tables share one layout, so a column added here reaches all of them.
    for (const char *sat : {"SAT_CONTRATO", "SAT_JORNADA", "SAT_RIESGO"}) {
        catalog.add(tablaCodigo(
            sat,
            {columna("TB_COD_SAT", FieldType::String, 6), columna("TB_ACTIVO", FieldType::String, 1, true)},
            100));
    }
    // The SAT's hiring regimes of the worker, by their number.
    catalog.add(tablaDef("REGIMEN_SAT",
                         {columna("TL_VALOR", FieldType::Integer, 0, true),
                          columna("TL_DESCRIP", FieldType::String, 100, true),
                          columna("TL_ACTIVO", FieldType::String, 1, true)},
                         {QStringLiteral("TL_VALOR")}));
    // The columns of COMP_NAC begin with TN_ and its key is TN_CODIGO, so the common code columns
    // do not fit. The demo fill writes these same ten columns, and a column renamed here must be
    // renamed there too.
    TableDef competencias;
    competencias.name = QStringLiteral("COMP_NAC");
    competencias.columns = {columna("TN_CODIGO", FieldType::String, 20, true),
                            columna("TN_TITULO", FieldType::String, 120, true),
                            columna("TN_COMITE", FieldType::String, 120),
                            columna("TN_PROPOSI", FieldType::String, 2000),
                            columna("TN_FEC_APR", FieldType::Date),
                            columna("TN_NIVEL", FieldType::String, 6),
                            columna("TN_ACT_NIV", FieldType::String, 2000),
                            columna("TN_PERFIL", FieldType::String, 2000),
                            columna("TN_CR_EVA", FieldType::String, 2000),
                            columna("TN_AC_COMP", FieldType::String, 2000)};
    competencias.key = QStringList{QStringLiteral("TN_CODIGO")};
    catalog.add(std::move(competencias));
}

} // namespace cardo
