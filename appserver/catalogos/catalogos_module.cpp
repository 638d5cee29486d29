#include "appserver/catalogos/catalogos_module.h"

#include "appserver/core/data_set_operations.h"
#include "appserver/core/delta_request.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "foundation/error.h"

#include <memory>

namespace cardo {

namespace {

TableCatalog catalogosCreaCatalogo()
{
    TableCatalog catalog;
    catalog.add(tablaDef("CONCEPTO",
                         {columna("CO_NUMERO", FieldType::Integer, 0, true),
                          columna("CO_DESCRIP", FieldType::String, 30, true),
                          columna("CO_ACTIVO", FieldType::String, 1, true),
                          columna("CO_TIPO", FieldType::SmallInt, 0, true)},
                         {QStringLiteral("CO_NUMERO")}));
    catalog.add(tablaDef(
        "TOOL",
        {columna("TO_CODIGO", FieldType::String, 8, true), columna("TO_DESCRIP", FieldType::String, 30, true),
         columna("TO_INGLES", FieldType::String, 30), columna("TO_NUMERO", FieldType::Float),
         columna("TO_TEXTO", FieldType::String, 30), columna("TO_COSTO", FieldType::Float),
         columna("TO_VAL_REP", FieldType::Float), columna("TO_VAL_BAJ", FieldType::Float),
         columna("TO_VIDA", FieldType::Integer, 0, true), columna("TO_DESCTO", FieldType::SmallInt, 0, true)},
        {QStringLiteral("TO_CODIGO")}));
    catalog.add(tablaDef(
        "TIPO_SAT",
        {columna("TB_CODIGO", FieldType::String, 6, true),
         columna("TB_ELEMENT", FieldType::String, 100, true), columna("TB_INGLES", FieldType::String, 30),
         columna("TB_NUMERO", FieldType::Float), columna("TB_TEXTO", FieldType::String, 30),
         columna("TB_SAT_CLA", FieldType::SmallInt, 0, true), columna("TB_SAT_NUM", FieldType::Integer),
         columna("TB_ACTIVO", FieldType::String, 1, true)},
        {QStringLiteral("TB_CODIGO")}));
    catalog.add(tablaDef(
        "TABLA_AMORT",
        {columna("AT_CODIGO", FieldType::String, 6, true), columna("AT_DESCRIP", FieldType::String, 30, true),
         columna("AT_INGLES", FieldType::String, 30), columna("AT_NUMERO", FieldType::Float),
         columna("AT_TEXTO", FieldType::String, 30), columna("AT_ACTIVO", FieldType::String, 1, true)},
        {QStringLiteral("AT_CODIGO")}));
    TableDef costos = tablaDef(
        "COSTO_AMORT",
        {columna("AT_CODIGO", FieldType::String, 6, true), columna("AC_EDADINI", FieldType::Integer, 0, true),
         columna("AC_EDADFIN", FieldType::Integer, 0, true), columna("AC_CHOMBRE", FieldType::Float, 0, true),
         columna("AC_CMUJER", FieldType::Float, 0, true)},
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
    {.numero = kCatalogoTiposSAT.numero,
     .derecho = kCatalogoTiposSAT.derecho,
     .tabla = kCatalogoTiposSAT.tabla},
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
        if (numero != CatalogosModule::kCatalogoTablasAmortizacion) {
            DeltaRequest::writeReconcile(out, apply(call, tabla, delta));
            return;
        }
        // The costs of a table that is gone go with it, in the save's transaction: a table is
        // never deleted without its costs, nor its costs without the table.
        const QSqlDatabase db = m_storage.empresa(call.empresa);
        SqlTransaction transaction(db);
        const DeltaResult result = apply(call, tabla, delta, true);
        sqlExec(db, QStringLiteral("DELETE FROM COSTO_AMORT WHERE AT_CODIGO NOT IN (SELECT AT_CODIGO FROM "
                                   "TABLA_AMORT)"));
        transaction.commit();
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

    DeltaResult apply(OperationCall &call, const QString &tabla, const PacketContent &delta,
                      bool inTransaction = false)
    {
        DeltaOptions options;
        options.database = call.empresa;
        options.inTransaction = inTransaction;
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
