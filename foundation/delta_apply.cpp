/*
 * Replays a decoded change packet on a data set, one packet row at a time, and answers with a
 * reconcile packet of the refused rows. The target's fields are looked up once, in the packet's
 * column order, so a column number c serves both sides from then on. Rows to change or delete are
 * found by a scan that leaves the target placed on the match for the edit or delete that follows.
 * Nested rows go through applyDelta again, inside their parent row's edit.
 */
#include "foundation/delta_apply.h"

#include "foundation/client_data_set.h"
#include "foundation/data_packet.h"
#include "foundation/data_set_error.h"

namespace cardo {

namespace {

// Compares the target's current row with one packet row, cell by cell; fields[c] must be the
// target's field for the packet's column c.
bool deltaApplyRowMatches(const std::vector<Field *> &fields, const PacketContent &delta,
                          ColumnStore::Slot row)
{
    for (std::size_t c = 0; c < fields.size(); ++c) {
        if (delta.fields[c].type == FieldType::DataSet) {
            continue; // nested rows do not tell rows apart
        }
        const CellView original(&delta.rows, row, int(c), delta.fields[c].type);
        if (!fields[c]->cell().sameAs(original)) {
            return false;
        }
    }
    return true;
}

// Each call scans from the first row and compares current values, so a row changed earlier in the
// packet is seen as it now stands. The throw for no match becomes a refusal in applyDelta.
void deltaApplyLocate(ClientDataSet &target, const std::vector<Field *> &fields, const PacketContent &delta,
                      ColumnStore::Slot row, const char *kind)
{
    for (target.first(); !target.eof(); target.next()) {
        if (deltaApplyRowMatches(fields, delta, row)) {
            return;
        }
    }
    throw DataSetError(QStringLiteral("No se encontró el registro a %1").arg(QString::fromUtf8(kind)));
}

// Applies the nested rows' delta of each DataSet field of the row being edited or inserted; a
// nested change that cannot be made refuses the whole row.
void deltaApplyNested(ClientDataSet &target, const std::vector<Field *> &fields, const PacketContent &delta,
                      ColumnStore::Slot row)
{
    for (std::size_t c = 0; c < fields.size(); ++c) {
        if (delta.fields[c].type != FieldType::DataSet || delta.isUnchanged(row, int(c)) ||
            delta.rows.isNull(int(c), row)) {
            continue;
        }
        if (fields[c]->dataType() != FieldType::DataSet) {
            throw DataSetError(
                QStringLiteral("El campo '%1' no tiene renglones anidados").arg(fields[c]->fieldName()));
        }
        const std::string_view nested = delta.rows.bytesAt(int(c), row);
        ClientDataSet detail;
        detail.setName(target.name());
        detail.setDataSetField(fields[c]);
        // The target's record must already be in edit or insert here. Refusals of nested changes
        // come back in a packet, not as an exception, so the first message is thrown again to
        // refuse the parent row.
        const PacketContent answer =
            DataPacket::decode(applyDelta(detail, QByteArray(nested.data(), qsizetype(nested.size()))));
        if (!answer.messages.empty()) {
            throw DataSetError(answer.messages.front());
        }
    }
}

} // namespace

QByteArray applyDelta(ClientDataSet &target, const QByteArray &delta)
{
    const PacketContent content = DataPacket::decode(delta);
    if (content.kind != PacketKind::Delta) {
        throw DataSetError(QStringLiteral("El paquete no es un paquete de cambios"));
    }
    std::vector<Field *> fields;
    fields.reserve(content.fields.size());
    // A name the target lacks fails here, outside the loop's try, before any row has been changed.
    for (const FieldDef &def : content.fields) {
        fields.push_back(&target.field(def.name));
    }
    std::vector<ReconcileEntry> refused;
    const ColumnStore::Slot rows = content.rows.slotCount();
    for (ColumnStore::Slot r = 0; r < rows; ++r) {
        const DeltaStatus status = content.status[r];
        if (status == DeltaStatus::Modified) {
            continue; // made with its original
        }
        // A modification takes two slots: an Original at slot 4 is searched for with slot 4 and
        // written from slot 5, and slot 5 is skipped on its own turn.
        const ColumnStore::Slot values = status == DeltaStatus::Original ? r + 1 : r;
        try {
            switch (status) {
            case DeltaStatus::Original:
                deltaApplyLocate(target, fields, content, r, "modificar");
                target.edit();
                for (std::size_t c = 0; c < fields.size(); ++c) {
                    if (!content.isUnchanged(values, int(c)) &&
                        content.fields[c].type != FieldType::DataSet) {
                        fields[c]->assign(CellView(&content.rows, values, int(c), content.fields[c].type));
                    }
                }
                deltaApplyNested(target, fields, content, values);
                target.post();
                break;
            case DeltaStatus::Inserted:
                target.append();
                for (std::size_t c = 0; c < fields.size(); ++c) {
                    if (content.fields[c].type != FieldType::DataSet) {
                        fields[c]->assign(CellView(&content.rows, r, int(c), content.fields[c].type));
                    }
                }
                deltaApplyNested(target, fields, content, r);
                target.post();
                break;
            case DeltaStatus::Deleted:
                deltaApplyLocate(target, fields, content, r, "borrar");
                target.deleteRecord();
                break;
            case DeltaStatus::Modified:
            case DeltaStatus::Unchanged:
                break;
            }
        } catch (const Error &e) {
            // Drops the half-made edit or insert before the next row is tried.
            target.cancel();
            // A modification is handled at its Original slot, so it is reported as Modified with
            // that slot's record id.
            refused.push_back({status == DeltaStatus::Original ? DeltaStatus::Modified : status,
                               content.recordIds[r], e.message(), QString()});
        }
    }
    return DataPacket::encodeReconcile(content.fields, refused);
}

} // namespace cardo
