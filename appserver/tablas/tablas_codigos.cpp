#include "appserver/tablas/tablas_codigos.h"

#include "server_api/tablas/tablas_numeros.h"

namespace cardo {

namespace {

TableColumn codigosCol(const char *name, FieldType type, int size = 0, bool required = false)
{
    return TableColumn::of(QString::fromLatin1(name), type, size, required);
}

TableDef codigosDef(const char *name, std::vector<TableColumn> extra, int element = 30)
{
    TableDef def;
    def.name = QString::fromLatin1(name);
    def.columns = {codigosCol("TB_CODIGO", FieldType::String, 6, true),
                   codigosCol("TB_ELEMENT", FieldType::String, element, true),
                   codigosCol("TB_INGLES", FieldType::String, 30),
                   codigosCol("TB_NUMERO", FieldType::Float),
                   codigosCol("TB_TEXTO", FieldType::String, 30)};
    for (TableColumn &c : extra) {
        def.columns.push_back(std::move(c));
    }
    def.key = QStringList{QStringLiteral("TB_CODIGO")};
    return def;
}

} // namespace

void TablasCodigos::agregaAlCatalogo(TableCatalog &catalog)
{
    // The code tables that hold nothing beyond the code, the description, English, number and text.
    for (const DescriptorTabla &t : descriptoresTablas()) {
        if (t.tablaDeCodigos) {
            catalog.add(codigosDef(t.tabla, {}));
        }
    }
    catalog.add(codigosDef("TKARDEX", {codigosCol("TB_NIVEL", FieldType::SmallInt, 0, true),
                                       codigosCol("TB_SISTEMA", FieldType::String, 1, true)}));
    catalog.add(codigosDef("INCIDEN", {codigosCol("TB_INCIDEN", FieldType::SmallInt, 0, true),
                                       codigosCol("TB_INCAPA", FieldType::SmallInt, 0, true),
                                       codigosCol("TB_PERMISO", FieldType::SmallInt, 0, true),
                                       codigosCol("TB_SISTEMA", FieldType::String, 1, true)}));
    catalog.add(codigosDef("MOT_AUTO", {codigosCol("TB_TIPO", FieldType::SmallInt, 0, true)}));
    catalog.add(codigosDef("MOT_TOOL", {codigosCol("TB_TIPO", FieldType::SmallInt, 0, true),
                                        codigosCol("TB_PRESTA", FieldType::String, 1)}));
    catalog.add(codigosDef("COLONIA", {codigosCol("TB_CODPOST", FieldType::String, 8),
                                       codigosCol("TB_CLINICA", FieldType::String, 3),
                                       codigosCol("TB_ZONA", FieldType::String, 30),
                                       codigosCol("TB_NIVEL0", FieldType::String, 30)}));
    for (const char *sat : {"SAT_CONTRATO", "SAT_JORNADA", "SAT_RIESGO"}) {
        catalog.add(codigosDef(sat,
                               {codigosCol("TB_COD_SAT", FieldType::String, 6),
                                codigosCol("TB_ACTIVO", FieldType::String, 1, true)},
                               100));
    }
    TableDef competencias;
    competencias.name = QStringLiteral("COMP_NAC");
    competencias.columns = {codigosCol("TN_CODIGO", FieldType::String, 20, true),
                            codigosCol("TN_TITULO", FieldType::String, 120, true),
                            codigosCol("TN_COMITE", FieldType::String, 120),
                            codigosCol("TN_PROPOSI", FieldType::String, 2000),
                            codigosCol("TN_FEC_APR", FieldType::Date),
                            codigosCol("TN_NIVEL", FieldType::String, 6),
                            codigosCol("TN_ACT_NIV", FieldType::String, 2000),
                            codigosCol("TN_PERFIL", FieldType::String, 2000),
                            codigosCol("TN_CR_EVA", FieldType::String, 2000),
                            codigosCol("TN_AC_COMP", FieldType::String, 2000)};
    competencias.key = QStringList{QStringLiteral("TN_CODIGO")};
    catalog.add(std::move(competencias));
}

} // namespace cardo
