#include "appserver/tablas/tablas_fechadas.h"

namespace cardo {

namespace {

TableColumn fechadasCol(const char *name, FieldType type, int size = 0, bool required = false)
{
    return TableColumn::of(QString::fromLatin1(name), type, size, required);
}

TableDef fechadasCodigo(const char *name, std::vector<TableColumn> extra = {})
{
    TableDef def;
    def.name = QString::fromLatin1(name);
    def.columns = {fechadasCol("TB_CODIGO", FieldType::String, 6, true),
                   fechadasCol("TB_ELEMENT", FieldType::String, 30, true),
                   fechadasCol("TB_INGLES", FieldType::String, 30),
                   fechadasCol("TB_NUMERO", FieldType::Float),
                   fechadasCol("TB_TEXTO", FieldType::String, 30)};
    for (TableColumn &c : extra) {
        def.columns.push_back(std::move(c));
    }
    def.key = QStringList{QStringLiteral("TB_CODIGO")};
    return def;
}

TableDef fechadasDef(const char *name, std::vector<TableColumn> columns, QStringList key)
{
    TableDef def;
    def.name = QString::fromLatin1(name);
    def.columns = std::move(columns);
    def.key = std::move(key);
    return def;
}

} // namespace

void TablasFechadas::agregaAlCatalogo(TableCatalog &catalog)
{
    catalog.add(fechadasDef("TCAMBIO",
                            {fechadasCol("TC_FEC_INI", FieldType::Date, 0, true),
                             fechadasCol("TC_MONTO", FieldType::Float, 0, true),
                             fechadasCol("TC_NUMERO", FieldType::Float),
                             fechadasCol("TC_TEXTO", FieldType::String, 30)},
                            {QStringLiteral("TC_FEC_INI")}));
    catalog.add(
        fechadasDef("SAL_MIN",
                    {fechadasCol("SM_FEC_INI", FieldType::Date, 0, true),
                     fechadasCol("SM_ZONA_A", FieldType::Float, 0, true),
                     fechadasCol("SM_ZONA_B", FieldType::Float), fechadasCol("SM_ZONA_C", FieldType::Float)},
                    {QStringLiteral("SM_FEC_INI")}));
    std::vector<TableColumn> imss = {fechadasCol("SS_INICIAL", FieldType::Date, 0, true)};
    for (const char *c :
         {"SS_MAXIMO", "SS_L_A1061", "SS_L_A1062", "SS_L_A107", "SS_L_A25",   "SS_L_SAR",   "SS_L_GUARD",
          "SS_L_RT",   "SS_L_IV",    "SS_L_CV",    "SS_L_INFO", "SS_P_A1061", "SS_P_A1062", "SS_P_A107",
          "SS_P_A25",  "SS_P_SAR",   "SS_P_GUARD", "SS_P_IV",   "SS_P_CV",    "SS_P_INFO",  "SS_O_A1062",
          "SS_O_A107", "SS_O_A25",   "SS_O_IV",    "SS_O_CV"}) {
        imss.push_back(fechadasCol(c, FieldType::Float));
    }
    catalog.add(fechadasDef("LEY_IMSS", std::move(imss), {QStringLiteral("SS_INICIAL")}));
    catalog.add(
        fechadasDef("RIESGO",
                    {fechadasCol("RI_CLASE", FieldType::SmallInt, 0, true),
                     fechadasCol("RI_GRADO", FieldType::SmallInt, 0, true),
                     fechadasCol("RI_INDICE", FieldType::Integer), fechadasCol("RI_PRIMA", FieldType::Float)},
                    {QStringLiteral("RI_CLASE"), QStringLiteral("RI_GRADO")}));
    catalog.add(fechadasCodigo("HABITA"));
    catalog.add(fechadasCodigo("VIVE_CON"));
    catalog.add(fechadasCodigo("TRANSPOR"));
    catalog.add(fechadasCodigo("MOT_BAJA", {fechadasCol("TB_IMSS", FieldType::SmallInt)}));
    catalog.add(fechadasCodigo("MONEDA", {fechadasCol("TB_VALOR", FieldType::Float)}));
}

} // namespace cardo
