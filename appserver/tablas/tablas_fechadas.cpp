/*
 * Describes for the catalogue the tables keyed by a starting date, the risk table with its key of
 * two columns, and five code tables. It only adds definitions, which the module's generic read and
 * save code then uses.
 */
#include "appserver/tablas/tablas_fechadas.h"

namespace cardo {

namespace {} // namespace

void TablasFechadas::agregaAlCatalogo(TableCatalog &catalog)
{
    // The starting date is the whole key, so one date holds one rate; SAL_MIN and LEY_IMSS work
    // the same way.
    catalog.add(tablaDef("TCAMBIO",
                         {columna("TC_FEC_INI", FieldType::Date, 0, true),
                          columna("TC_MONTO", FieldType::Float, 0, true),
                          columna("TC_NUMERO", FieldType::Float), columna("TC_TEXTO", FieldType::String, 30)},
                         {QStringLiteral("TC_FEC_INI")}));
    catalog.add(tablaDef("SAL_MIN",
                         {columna("SM_FEC_INI", FieldType::Date, 0, true),
                          columna("SM_ZONA_A", FieldType::Float, 0, true),
                          columna("SM_ZONA_B", FieldType::Float), columna("SM_ZONA_C", FieldType::Float)},
                         {QStringLiteral("SM_FEC_INI")}));
    // The key column comes first and the loop appends 25 Float columns, which makes 26 for
    // LEY_IMSS.
    std::vector<TableColumn> imss = {columna("SS_INICIAL", FieldType::Date, 0, true)};
    for (const char *c :
         {"SS_MAXIMO", "SS_L_A1061", "SS_L_A1062", "SS_L_A107", "SS_L_A25",   "SS_L_SAR",   "SS_L_GUARD",
          "SS_L_RT",   "SS_L_IV",    "SS_L_CV",    "SS_L_INFO", "SS_P_A1061", "SS_P_A1062", "SS_P_A107",
          "SS_P_A25",  "SS_P_SAR",   "SS_P_GUARD", "SS_P_IV",   "SS_P_CV",    "SS_P_INFO",  "SS_O_A1062",
          "SS_O_A107", "SS_O_A25",   "SS_O_IV",    "SS_O_CV"}) {
        imss.push_back(columna(c, FieldType::Float));
    }
    catalog.add(tablaDef("LEY_IMSS", std::move(imss), {QStringLiteral("SS_INICIAL")}));
    // Class and grade form the key together, so the same grade may appear under several classes.
    catalog.add(tablaDef("RIESGO",
                         {columna("RI_CLASE", FieldType::SmallInt, 0, true),
                          columna("RI_GRADO", FieldType::SmallInt, 0, true),
                          columna("RI_INDICE", FieldType::Integer), columna("RI_PRIMA", FieldType::Float)},
                         {QStringLiteral("RI_CLASE"), QStringLiteral("RI_GRADO")}));
    catalog.add(tablaCodigo("HABITA"));
    catalog.add(tablaCodigo("VIVE_CON"));
    catalog.add(tablaCodigo("TRANSPOR"));
    // TB_IMSS is the column that the demo fill sets to 8 for the reason REC.
    catalog.add(tablaCodigo("MOT_BAJA", {columna("TB_IMSS", FieldType::SmallInt)}));
    catalog.add(tablaCodigo("MONEDA", {columna("TB_VALOR", FieldType::Float)}));
}

} // namespace cardo
