#include "appserver/catalogos/catalogos_module.h"

#include "appserver/core/data_set_operations.h"
#include "appserver/core/delta_request.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "foundation/error.h"

#include <memory>

namespace cardo {

namespace {

TableColumn catalogosCol(const char *name, FieldType type, int size = 0, bool required = false)
{
    return TableColumn::of(QString::fromLatin1(name), type, size, required);
}

TableDef catalogosDef(const char *name, std::vector<TableColumn> columns, QStringList key)
{
    TableDef def;
    def.name = QString::fromLatin1(name);
    def.columns = std::move(columns);
    def.key = std::move(key);
    return def;
}

TableCatalog catalogosCreaCatalogo()
{
    TableCatalog catalog;
    catalog.add(catalogosDef("CONCEPTO",
                             {catalogosCol("CO_NUMERO", FieldType::Integer, 0, true),
                              catalogosCol("CO_DESCRIP", FieldType::String, 30, true),
                              catalogosCol("CO_ACTIVO", FieldType::String, 1, true),
                              catalogosCol("CO_TIPO", FieldType::SmallInt)},
                             {QStringLiteral("CO_NUMERO")}));
    catalog.add(catalogosDef(
        "TOOL",
        {catalogosCol("TO_CODIGO", FieldType::String, 8, true),
         catalogosCol("TO_DESCRIP", FieldType::String, 30, true),
         catalogosCol("TO_INGLES", FieldType::String, 30), catalogosCol("TO_NUMERO", FieldType::Float),
         catalogosCol("TO_TEXTO", FieldType::String, 30), catalogosCol("TO_COSTO", FieldType::Float),
         catalogosCol("TO_VAL_REP", FieldType::Float), catalogosCol("TO_VAL_BAJ", FieldType::Float),
         catalogosCol("TO_VIDA", FieldType::Integer), catalogosCol("TO_DESCTO", FieldType::SmallInt)},
        {QStringLiteral("TO_CODIGO")}));
    catalog.add(catalogosDef(
        "TIPO_SAT",
        {catalogosCol("TB_CODIGO", FieldType::String, 6, true),
         catalogosCol("TB_ELEMENT", FieldType::String, 100, true),
         catalogosCol("TB_INGLES", FieldType::String, 30), catalogosCol("TB_NUMERO", FieldType::Float),
         catalogosCol("TB_TEXTO", FieldType::String, 30), catalogosCol("TB_SAT_CLA", FieldType::SmallInt),
         catalogosCol("TB_SAT_NUM", FieldType::Integer),
         catalogosCol("TB_ACTIVO", FieldType::String, 1, true)},
        {QStringLiteral("TB_CODIGO")}));
    catalog.add(catalogosDef("TABLA_AMORT",
                             {catalogosCol("AT_CODIGO", FieldType::String, 6, true),
                              catalogosCol("AT_DESCRIP", FieldType::String, 30, true),
                              catalogosCol("AT_INGLES", FieldType::String, 30),
                              catalogosCol("AT_NUMERO", FieldType::Float),
                              catalogosCol("AT_TEXTO", FieldType::String, 30),
                              catalogosCol("AT_ACTIVO", FieldType::String, 1, true)},
                             {QStringLiteral("AT_CODIGO")}));
    TableDef costos = catalogosDef("COSTO_AMORT",
                                   {catalogosCol("AT_CODIGO", FieldType::String, 6, true),
                                    catalogosCol("AC_EDADINI", FieldType::Integer, 0, true),
                                    catalogosCol("AC_EDADFIN", FieldType::Integer, 0, true),
                                    catalogosCol("AC_CHOMBRE", FieldType::Float),
                                    catalogosCol("AC_CMUJER", FieldType::Float)},
                                   {QStringLiteral("AT_CODIGO"), QStringLiteral("AC_EDADINI")});
    catalog.add(std::move(costos));
    return catalog;
}

struct CatalogoNumerado
{
    int numero;
    int derecho;
    const char *tabla;
};

// The catalogues GrabaCatalogo writes, from the module's descriptors.
constexpr CatalogoNumerado kCatalogosNumerados[] = {
    {.numero = kCatalogoTools.numero, .derecho = kCatalogoTools.derecho, .tabla = kCatalogoTools.tabla},
    {.numero = kCatalogoTablasAmortizacion.numero,
     .derecho = kCatalogoTablasAmortizacion.derecho,
     .tabla = kCatalogoTablasAmortizacion.tabla},
    {.numero = kCatalogoTiposSAT.numero, .derecho = kCatalogoTiposSAT.derecho, .tabla = kCatalogoTiposSAT.tabla},
};

class CatalogosHandlers final
{
public:
    CatalogosHandlers(ServerStorage &storage, RightsTable &rights)
        : m_storage(storage)
        , m_rights(rights)
    {}

    void getConceptos(OperationCall &call, JsonWriter &out) { read(call, out, QStringLiteral("CONCEPTO")); }
    void getTools(OperationCall &call, JsonWriter &out) { read(call, out, QStringLiteral("TOOL")); }
    void getTiposSAT(OperationCall &call, JsonWriter &out) { read(call, out, QStringLiteral("TIPO_SAT")); }

    void getTablasAmortizacion(OperationCall &call, JsonWriter &out)
    {
        out.beginObject();
        out.name(QLatin1String("Costos"));
        read(call, out, QStringLiteral("COSTO_AMORT"));
        out.name(QLatin1String("Result"));
        read(call, out, QStringLiteral("TABLA_AMORT"));
        out.endObject();
    }

    void grabaCatalogo(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const int numero = r.integer(QLatin1String("iCatalogo"));
        const CatalogoNumerado *catalogo = nullptr;
        for (const CatalogoNumerado &c : kCatalogosNumerados) {
            if (c.numero == numero) {
                catalogo = &c;
            }
        }
        if (catalogo == nullptr) {
            throw Error(QStringLiteral("%1: el catálogo %2 no existe").arg(call.operationName).arg(numero));
        }
        const PacketContent delta = DeltaRequest::delta(r);
        r.integer(QLatin1String("ErrorCount"));
        requireBits(call, catalogo->derecho, DataSetOperations::bitsNeeded(delta));
        const QString tabla = QString::fromLatin1(catalogo->tabla);
        const DeltaResult result = apply(call, tabla, delta);
        if (numero == CatalogosModule::kCatalogoTablasAmortizacion) {
            // The costs of a table that is gone go with it.
            sqlExec(m_storage.empresa(call.empresa),
                    QStringLiteral("DELETE FROM COSTO_AMORT WHERE AT_CODIGO NOT IN (SELECT AT_CODIGO FROM "
                                   "TABLA_AMORT)"));
        }
        DeltaRequest::writeReconcile(out, result);
    }

    void grabaCostosTablaAmort(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const PacketContent delta = DeltaRequest::delta(r, QLatin1String("Delta"));
        r.integer(QLatin1String("ErrorCount"));
        // A change of a table's costs modifies the table.
        requireBits(call, CatalogosModule::kDerechoTablasAmortizacion,
                    delta.status.empty() ? 0 : int(DerechoModifica));
        DeltaRequest::writeReconcile(out, apply(call, QStringLiteral("COSTO_AMORT"), delta));
    }

private:
    void requireBits(const OperationCall &call, int derecho, int bits)
    {
        if (bits != 0 && !m_rights.tieneDerecho(call.session->grupo, call.empresa, derecho, bits)) {
            throw Error(QStringLiteral("%1: el usuario no tiene derecho a grabar este catálogo")
                            .arg(call.operationName));
        }
    }

    void read(OperationCall &call, JsonWriter &out, const QString &tabla)
    {
        TableRead read;
        read.operationName = call.operationName;
        DeltaRequest::writePacket(out, DataSetOperations::readTable(m_storage.empresa(call.empresa),
                                                                    CatalogosModule::catalogo().table(tabla),
                                                                    read));
    }

    DeltaResult apply(OperationCall &call, const QString &tabla, const PacketContent &delta)
    {
        DeltaOptions options;
        options.database = call.empresa;
        return DeltaRequest::apply(m_storage.empresa(call.empresa), CatalogosModule::catalogo(),
                                   CatalogosModule::catalogo().table(tabla), delta, options);
    }

    ServerStorage &m_storage;
    RightsTable &m_rights;
};

} // namespace

const TableCatalog &CatalogosModule::catalogo()
{
    static const TableCatalog catalog = catalogosCreaCatalogo();
    return catalog;
}

ModuleTable CatalogosModule::tabla(ServerStorage &storage, RightsTable &rights)
{
    const auto handlers = std::make_shared<CatalogosHandlers>(storage, rights);
    using H = CatalogosHandlers;
    ModuleTable table = ModuleTable::of(ServerModule::Catalogos);
    const auto add = [&](const char *operation, void (H::*method)(OperationCall &, JsonWriter &)) {
        table.operations.push_back(
            {QString::fromLatin1(operation), Acceso::ConSesion, 0, 0,
             [handlers, method](OperationCall &call, JsonWriter &out) { ((*handlers).*method)(call, out); },
             true});
    };
    add("GetConceptos", &H::getConceptos);
    add("GetTools", &H::getTools);
    add("GetTiposSAT", &H::getTiposSAT);
    add("GetTablasAmortizacion", &H::getTablasAmortizacion);
    add("GrabaCatalogo", &H::grabaCatalogo);
    add("GrabaCostosTablaAmort", &H::grabaCostosTablaAmort);
    return table;
}

} // namespace cardo
