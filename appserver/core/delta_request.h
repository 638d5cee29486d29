#pragma once

#include "appserver/core/data_set_operations.h"
#include "appserver/core/table_catalog.h"
#include "foundation/currency.h"
#include "foundation/data_packet.h"
#include "server_api/codec/json_writer.h"

#include <QByteArray>
#include <QLatin1String>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

namespace cardo {

// The field of a packet by its name, compared without case; -1 when the packet has none.
int campoDelPaquete(const PacketContent &paquete, const QString &nombre);
int campoDelPaquete(const PacketContent &paquete, const char *nombre);
// The integer of a packet's field at a slot, whatever its width; nullopt when it is null, absent
// (-1) or not an integer field.
std::optional<qint64> enteroDelPaquete(const PacketContent &paquete, int campo, ColumnStore::Slot slot);
// The amount of a packet's field at a slot: a Currency field exactly, a Float rounded to the
// nearest ten-thousandth, an integer as whole units; nullopt when it is null, absent (-1), not a
// number or not an amount.
std::optional<Currency> monedaDelPaquete(const PacketContent &paquete, int campo, ColumnStore::Slot slot);
// A cell of a packet as a value: integers, numbers, dates (of the date fields, as QDate), flags and
// texts; null for a null cell and a missing field (-1).
QVariant valorDelPaquete(const PacketContent &paquete, int campo, ColumnStore::Slot slot);
// The value that a row of a delta ends with: a modified row's own when it changed, its original's
// (the slot before) otherwise.
QVariant valorFinalDelPaquete(const PacketContent &delta, int campo, ColumnStore::Slot slot);

class RequestReader;

// The delta that a write operation receives and the answer that it gives: the error count and
// the reconcile packet of the refused rows.
class DeltaRequest final
{
public:
    // The delta of a request member (by default "oDelta"), checked to be one; Null or Empty
    // (nothing to save) gives a delta without fields.
    static PacketContent delta(const RequestReader &reader, QLatin1String member = QLatin1String("oDelta"));

    // A data packet of the table's columns and key without rows: the structure of a row that a
    // dialog is about to add.
    static QByteArray emptyPacket(const TableDef &table);
    // A data packet as a variant object.
    static void writePacket(JsonWriter &out, const QByteArray &packet);
    // The answer to a delta as a variant object: its reconcile packet with the values that the
    // server set (DataPacket::withServerValues).
    static void writeAnswer(JsonWriter &out, const DeltaResult &result)
    {
        writePacket(out, DataPacket::withServerValues(result.reconcile, result.serverValues));
    }
    // {"ErrorCount": n, "Result": the reconcile packet as a variant object}.
    static void writeReconcile(JsonWriter &out, int errorCount, const QByteArray &reconcile);
    // With the values that the server set, which the client writes into the rows it took.
    static void writeReconcile(JsonWriter &out, const DeltaResult &result)
    {
        writeReconcile(out, result.errorCount,
                       DataPacket::withServerValues(result.reconcile, result.serverValues));
    }
    // The answer to a write without changes: no error and an empty reconcile packet over the
    // table's columns.
    static void writeNothingToSave(JsonWriter &out, const TableDef &table);
    // Makes the session's user the user (US_CODIGO, when the delta has it as an integer) of every new
    // and changed row, whatever the client wrote.
    static void marcaUsuario(PacketContent &delta, int usuario);
    // The rows of a delta at the slots given, in their order (the rest of a delta after some rows
    // were refused by hand).
    static PacketContent parte(const PacketContent &delta, const std::vector<ColumnStore::Slot> &keep);
    // The delta applied (by aplica) without the rows that a check refuses by hand: rechazo gives a
    // row's message, empty to keep it, and is not asked of original rows, which go with their
    // modified row. The refused rows come back on the reconcile beside those the apply refused.
    static DeltaResult applyExcept(const PacketContent &delta,
                                   const std::function<QString(ColumnStore::Slot)> &rechazo,
                                   const std::function<DeltaResult(const PacketContent &)> &aplica);
    // The delta applied to the table; one without fields refuses nothing.
    static DeltaResult apply(const QSqlDatabase &db, const TableCatalog &catalog, const TableDef &table,
                             const PacketContent &delta, const DeltaOptions &options);
};

} // namespace cardo
