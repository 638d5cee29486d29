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

// One line per catalogue file of the server.
constexpr ParteCatalogos kPartesCatalogos[] = {
    {catalogosPeriodosTablas, catalogosPeriodosOperaciones},
    {catalogosTurnosTablas, catalogosTurnosOperaciones},
    {catalogosRazonesSocialesTablas, catalogosRazonesSocialesOperaciones},
    {catalogosInvitadoresTablas, catalogosInvitadoresOperaciones},
    {catalogosParametrosTablas, catalogosParametrosOperaciones},
};

class CatalogosHandlers final
{
public:
    explicit CatalogosHandlers(CatalogosServidor &servidor)
        : m_servidor(servidor)
    {}

    void getConceptos(OperationCall &call, JsonWriter &out)
    {
        m_servidor.read(call, out, QStringLiteral("CONCEPTO"));
    }
    void getTools(OperationCall &call, JsonWriter &out)
    {
        m_servidor.read(call, out, QStringLiteral("TOOL"));
    }
    void getTiposSAT(OperationCall &call, JsonWriter &out)
    {
        m_servidor.read(call, out, QStringLiteral("TIPO_SAT"));
    }

    void getTablasAmortizacion(OperationCall &call, JsonWriter &out)
    {
        out.beginObject();
        out.name(QLatin1String("Costos"));
        m_servidor.read(call, out, QStringLiteral("COSTO_AMORT"));
        out.name(QLatin1String("Result"));
        m_servidor.read(call, out, QStringLiteral("TABLA_AMORT"));
        out.endObject();
    }

    void grabaCatalogo(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const int numero = r.integer(QLatin1String("iCatalogo"));
        const DescriptorCatalogo *catalogo = CatalogosModule::catalogoGrabable(numero);
        if (catalogo == nullptr) {
            throw Error(QStringLiteral("%1: el catálogo %2 no existe").arg(call.operationName).arg(numero));
        }
        const PacketContent delta = DeltaRequest::delta(r);
        r.integer(QLatin1String("ErrorCount"));
        m_servidor.requireBits(call, catalogo->derecho, DataSetOperations::bitsNeeded(delta));
        if (const CatalogosServidor::Grabado *g = m_servidor.grabado(numero)) {
            (*g)(call, out, *catalogo, delta);
            return;
        }
        DeltaRequest::writeReconcile(out,
                                     m_servidor.apply(call, QString::fromLatin1(catalogo->tabla), delta));
    }

    // The costs of a table that is gone go with it, in the save's transaction: a table is never
    // deleted without its costs, nor its costs without the table.
    void grabaTablaAmortizacion(OperationCall &call, JsonWriter &out, const DescriptorCatalogo &catalogo,
                                const PacketContent &delta)
    {
        const QSqlDatabase db = m_servidor.db(call);
        SqlTransaction transaction(db);
        const DeltaResult result = m_servidor.apply(call, QString::fromLatin1(catalogo.tabla), delta, true);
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
        m_servidor.requireBits(call, CatalogosModule::kDerechoTablasAmortizacion,
                               delta.status.empty() ? 0 : int(DerechoModifica));
        DeltaRequest::writeReconcile(out, m_servidor.apply(call, QStringLiteral("COSTO_AMORT"), delta));
    }

private:
    CatalogosServidor &m_servidor;
};

} // namespace

QSqlDatabase CatalogosServidor::db(const OperationCall &call)
{
    return m_storage.empresa(call.empresa);
}

void CatalogosServidor::requireBits(const OperationCall &call, int derecho, int bits)
{
    if (bits == 0) {
        return;
    }
    if (derecho <= 0 || !m_rights.tieneDerecho(call.session->grupo, call.empresa, derecho, bits)) {
        throw Error(
            QStringLiteral("%1: el usuario no tiene derecho a grabar este catálogo").arg(call.operationName));
    }
}

void CatalogosServidor::read(OperationCall &call, JsonWriter &out, const QString &tabla,
                             const TableRead &lectura)
{
    TableRead read = lectura;
    read.operationName = call.operationName;
    DeltaRequest::writePacket(
        out, DataSetOperations::readTable(db(call), CatalogosModule::catalogo().table(tabla), read));
}

DeltaResult CatalogosServidor::apply(OperationCall &call, const QString &tabla, const PacketContent &delta,
                                     bool inTransaction)
{
    DeltaOptions options;
    options.database = call.empresa;
    options.inTransaction = inTransaction;
    return DeltaRequest::apply(db(call), CatalogosModule::catalogo(),
                               CatalogosModule::catalogo().table(tabla), delta, options);
}

void CatalogosServidor::registraGrabado(int numero, Grabado grabado)
{
    for (auto &[n, g] : m_grabados) {
        if (n == numero) {
            g = std::move(grabado);
            return;
        }
    }
    m_grabados.emplace_back(numero, std::move(grabado));
}

const CatalogosServidor::Grabado *CatalogosServidor::grabado(int numero) const
{
    for (const auto &[n, g] : m_grabados) {
        if (n == numero) {
            return &g;
        }
    }
    return nullptr;
}

void agregaOperacionCatalogos(ModuleTable &tabla, const char *operacion, OperationHandler handler)
{
    tabla.operations.push_back(
        {QString::fromLatin1(operacion), Acceso::ConSesion, 0, 0, std::move(handler), true});
}

const TableCatalog &CatalogosModule::catalogo()
{
    static const TableCatalog catalog = [] {
        TableCatalog c = catalogosCreaCatalogo();
        for (const ParteCatalogos &parte : kPartesCatalogos) {
            parte.agregaTablas(c);
        }
        return c;
    }();
    return catalog;
}

const DescriptorCatalogo *CatalogosModule::catalogoGrabable(int numero)
{
    if (numero <= 0) {
        return nullptr;
    }
    for (const DescriptorCatalogo &d : descriptoresCatalogos()) {
        if (d.numero == numero && *d.tabla != '\0' &&
            catalogo().find(QString::fromLatin1(d.tabla)) != nullptr) {
            return &d;
        }
    }
    return nullptr;
}

ModuleTable CatalogosModule::tabla(ServerStorage &storage, RightsTable &rights)
{
    const auto servidor = std::make_shared<CatalogosServidor>(storage, rights);
    const auto handlers = std::make_shared<CatalogosHandlers>(*servidor);
    using H = CatalogosHandlers;
    ModuleTable table = ModuleTable::of(ServerModule::Catalogos);
    const auto add = [&](const char *operation, void (H::*method)(OperationCall &, JsonWriter &)) {
        agregaOperacionCatalogos(table, operation,
                                 [servidor, handlers, method](OperationCall &call, JsonWriter &out) {
                                     ((*handlers).*method)(call, out);
                                 });
    };
    add("GetConceptos", &H::getConceptos);
    add("GetTools", &H::getTools);
    add("GetTiposSAT", &H::getTiposSAT);
    add("GetTablasAmortizacion", &H::getTablasAmortizacion);
    add("GrabaCatalogo", &H::grabaCatalogo);
    add("GrabaCostosTablaAmort", &H::grabaCostosTablaAmort);
    servidor->registraGrabado(kCatalogoTablasAmortizacion,
                              [handlers](OperationCall &call, JsonWriter &out,
                                         const DescriptorCatalogo &catalogo, const PacketContent &delta) {
                                  handlers->grabaTablaAmortizacion(call, out, catalogo, delta);
                              });
    for (const ParteCatalogos &parte : kPartesCatalogos) {
        parte.agregaOperaciones(*servidor, table);
    }
    return table;
}

} // namespace cardo
