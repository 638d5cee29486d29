/*
 * Serves two operations on the formulas of a company's DECLARA_GLOBAL table: one reads the table
 * into a packet, the other applies a client's delta to it. A static catalog, built on first use,
 * describes the table, and both operations take its definition from there. Requests arrive through
 * lambdas that hold a pointer to the storage, so the storage must outlive the rows. Reading goes
 * through the company's read-only connection, saving through the other one.
 */
#include "appserver/danualnomina/declaracion_globales_handlers.h"

#include "appserver/core/data_set_operations.h"
#include "appserver/core/server_storage.h"
#include "foundation/data_packet.h"
#include "foundation/error.h"
#include "server_api/codec/json_values.h"
#include "server_api/procesos/procesos_derechos.h"

namespace cardo {

namespace {

TableCatalog declaraGlobalesCreaCatalogo()
{
    TableDef def;
    def.name = QStringLiteral("DECLARA_GLOBAL");
    def.key = QStringList{QStringLiteral("GL_CODIGO")};
    def.columns = {
        TableColumn::of(QStringLiteral("GL_CODIGO"), FieldType::Integer),
        TableColumn::of(QStringLiteral("GL_FORMULA"), FieldType::String, 255),
    };
    TableCatalog catalog;
    catalog.add(std::move(def));
    return catalog;
}

// The reference points into the static catalog, so it stays valid for as long as the program runs.
const TableDef &declaraGlobalesTabla()
{
    return DeclaracionGlobalesHandlers::catalogo().table(QStringLiteral("DECLARA_GLOBAL"));
}

void declaraGlobalesLee(ServerStorage &storage, OperationCall &call, JsonWriter &out)
{
    TableRead read;
    read.operationName = call.operationName;
    const QByteArray packet =
        DataSetOperations::readTable(storage.empresaSoloLectura(call.empresa), declaraGlobalesTabla(), read);
    oleVariantStreamToJson(out, OleVariant::fromByteArray(packet));
}

void declaraGlobalesGraba(ServerStorage &storage, OperationCall &call, JsonWriter &out)
{
    // The delta travels in the bare stream form; nothing (Empty or Null) saves nothing.
    const QLatin1String miembro("oDelta");
    // A request without the member gives an empty variant, which takes the same path below as an
    // empty byte array.
    const OleVariant valor =
        call.request.contains(miembro) ? jsonToOleVariantStream(call.request.value(miembro)) : OleVariant();
    const TableDef &tabla = declaraGlobalesTabla();
    DeltaResult result;
    if (valor.isByteArray() && !valor.toByteArray().isEmpty()) {
        const PacketContent delta = DataSetOperations::decodeDelta(valor.toByteArray());
        DeltaOptions options;
        options.database = call.empresa;
        options.insertReplaces = true;
        result = DataSetOperations::applyDelta(
            storage.empresa(call.empresa), DeclaracionGlobalesHandlers::catalogo(), tabla, delta, options);
    } else {
        // With no delta the company's database is not opened. The client still gets a reconcile
        // packet, built from the table's columns and with no rows, so the answer has the same
        // shape either way.
        std::vector<FieldDef> fields;
        for (const TableColumn &c : tabla.columns) {
            fields.push_back({c.name, c.type, c.size});
        }
        result.reconcile = DataPacket::encodeReconcile(fields, {});
    }
    out.beginObject();
    out.name(QLatin1String("ErrorCount")).number(result.errorCount);
    out.name(QLatin1String("Result"));
    oleVariantStreamToJson(out, OleVariant::fromByteArray(result.reconcile));
    out.endObject();
}

} // namespace

const TableCatalog &DeclaracionGlobalesHandlers::catalogo()
{
    static const TableCatalog catalog = declaraGlobalesCreaCatalogo();
    return catalog;
}

std::vector<OperationRow> DeclaracionGlobalesHandlers::operaciones(ServerStorage &storage)
{
    // The formulas are the configuration of the declaration's process: reading and saving them
    // need that process's right in the company, not only a session.
    const DerechoProceso *derecho = derechoDeProceso(kProcesoDeclaracionAnual);
    // With no entry for the process the number and bits fall to 0, while the rows still ask for
    // ConDerecho.
    const int numero = derecho != nullptr ? derecho->derecho : 0;
    const int bits = derecho != nullptr ? derecho->bits : 0;
    ServerStorage *const almacen = &storage;
    std::vector<OperationRow> rows;
    rows.push_back(
        {QStringLiteral("getdeclaracionglobales"), Acceso::ConDerecho, numero, bits,
         [almacen](OperationCall &call, JsonWriter &out) { declaraGlobalesLee(*almacen, call, out); }, true});
    rows.push_back(
        {QStringLiteral("grabadeclaracionglobales"), Acceso::ConDerecho, numero, bits,
         [almacen](OperationCall &call, JsonWriter &out) { declaraGlobalesGraba(*almacen, call, out); },
         true});
    return rows;
}

} // namespace cardo
