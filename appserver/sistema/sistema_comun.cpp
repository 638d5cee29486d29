/*
 * Gathers what the system operations share: checks of rights and visible groups, a free short name
 * for a user, the handling of delta packets and their reconcile, and the log. The checks that
 * refuse do so by throwing, so a handler calls them before it writes. The delta helpers build on
 * one another: cells are read as variants and appended by column kind, a general rewrite copies a
 * packet cell by cell, and the defaults are a case of that rewrite. No state is kept here between
 * calls; what lasts is in the system database and the rights table.
 */
#include "appserver/sistema/sistema_comun.h"
#include "foundation/catalogo_derechos.h"

#include "appserver/core/delta_request.h"
#include "appserver/core/operation_table.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/session_store.h"
#include "appserver/core/sql_exec.h"
#include "appserver/sistema/sistema_module.h"
#include "foundation/error.h"

#include <QDateTime>
#include "foundation/ole_variant.h"
#include "server_api/codec/json_values.h"
#include "server_api/codec/json_writer.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

namespace cardo {

// Rights are looked up by group and company, so a session without a company has none, except in
// the administrators' group, which passes before the lookup.
bool sistemaTieneDerecho(RightsTable &rights, const Session &session, int derecho, int bits)
{
    if (session.grupo == RightsTable::kGrupoAdministradores) {
        return true;
    }
    return !session.empresa.isEmpty() && rights.tieneDerecho(session.grupo, session.empresa, derecho, bits);
}

// A right of 0 or a mask of 0 means that nothing is required, and the call passes for every
// session.
void sistemaExigeDerecho(RightsTable &rights, const OperationCall &call, int derecho, int bits)
{
    if (derecho != 0 && bits != 0 && !sistemaTieneDerecho(rights, *call.session, derecho, bits)) {
        sistemaNiega(call);
    }
}

// Never returns normally, so callers need no return after it.
void sistemaNiega(const OperationCall &call)
{
    throw Error(textoSinDerecho());
}

// An unknown user gets an error of its own, before visibility is considered. Only a user that
// exists in a group the session does not see ends as a lack of rights.
void sistemaExigeUsuarioVisible(ServerStorage &storage, const OperationCall &call, int usuario)
{
    const QVariant grupo = sqlScalar(
        storage.sistema(), QStringLiteral("SELECT GR_CODIGO FROM USUARIO WHERE US_CODIGO = ?"), {usuario});
    if (!grupo.isValid()) {
        throw Error(QStringLiteral("%1: el usuario %2 no existe").arg(call.operationName).arg(usuario));
    }
    if (!sistemaGruposVisibles(storage, *call.session).contains(grupo.toInt())) {
        sistemaNiega(call);
    }
}

// Builds the name from the first letter of the given names and the paternal surname, keeping
// letters and digits in upper case: "Ana" and "de la Paz" give ADELAPAZ, or ADELAPAZ2 when that is
// taken. The name is only looked up, not reserved, so the caller has to store it before asking for
// another.
QString sistemaCortoLibre(ServerStorage &storage, const QString &nombres, const QString &paterno,
                          const QString &vacio)
{
    constexpr int kMaximo = 15;
    QString base;
    for (const QChar c : nombres.trimmed().left(1) + paterno.trimmed()) {
        if (c.isLetterOrNumber()) {
            base.append(c.toUpper());
        }
    }
    // Without a usable letter or digit the caller's fallback is taken as it is, though cut to the
    // same length. If that is empty too, the result is empty.
    if (base.isEmpty()) {
        base = vacio;
    }
    base.truncate(kMaximo);
    const auto ocupado = [&storage](const QString &corto) {
        return sqlScalar(storage.sistema(), QStringLiteral("SELECT 1 FROM USUARIO WHERE US_CORTO = ?"),
                         {corto})
            .isValid();
    };
    QString corto = base;
    // The number takes the place of the last characters when there is no room: a base of 15 keeps
    // 14 before "2" and 13 before "10", so the limit holds for every suffix.
    for (int n = 2; !corto.isEmpty() && ocupado(corto); ++n) {
        const QString sufijo = QString::number(n);
        corto = base.left(kMaximo - int(sufijo.size())) + sufijo;
    }
    return corto;
}

// Walks the group tree from the session's group downwards, level by level. With 5 and 6 under 3,
// and 8 under 5, a session of group 3 gets 3, 5, 6, 8. Administrators get every group, in order of
// code.
QList<int> sistemaGruposVisibles(ServerStorage &storage, const Session &session)
{
    QSqlQuery query = sqlExec(storage.sistema(),
                              QStringLiteral("SELECT GR_CODIGO, GR_PADRE FROM GRUPO ORDER BY GR_CODIGO"));
    QList<int> todos;
    QHash<int, QList<int>> hijos;
    while (query.next()) {
        const int codigo = query.value(0).toInt();
        todos.append(codigo);
        // A group without a parent is nobody's child, so it is reached only as the session's own
        // group or by administrators.
        if (!query.value(1).isNull()) {
            hijos[query.value(1).toInt()].append(codigo);
        }
    }
    if (session.grupo == RightsTable::kGrupoAdministradores) {
        return todos;
    }
    QList<int> visibles;
    QSet<int> vistos;
    // The session's own group starts the walk, so it is in the result even when GRUPO has no row
    // for it.
    QList<int> pendientes{session.grupo};
    while (!pendientes.isEmpty()) {
        const int g = pendientes.takeFirst();
        // Skipping the groups already seen ends the walk even if the parents form a circle, and
        // keeps each group once in the result.
        if (vistos.contains(g)) {
            continue;
        }
        vistos.insert(g);
        visibles.append(g);
        pendientes.append(hijos.value(g));
    }
    return visibles;
}

// Changing one's own group and changing another group are separate bits of the same right. Holding
// the bit is not enough: the group must also be the session's own or one below it.
bool sistemaAdministraDerechos(ServerStorage &storage, RightsTable &rights, const Session &session, int grupo)
{
    if (session.grupo == RightsTable::kGrupoAdministradores) {
        return true;
    }
    const int bit =
        grupo == session.grupo ? SistemaModule::kDerechosGrupoPropio : SistemaModule::kDerechosOtrosGrupos;
    return sistemaTieneDerecho(rights, session, SistemaModule::kDerechoGrupos, bit) &&
           sistemaGruposVisibles(storage, session).contains(grupo);
}

void sistemaExigeAsignarDerechos(ServerStorage &storage, RightsTable &rights, const OperationCall &call,
                                 int grupo)
{
    // Refused to administrators as well, and therefore tested first: that group passes the right
    // checks without a lookup, so stored rights would change nothing for it.
    if (grupo == RightsTable::kGrupoAdministradores) {
        throw Error(
            QStringLiteral("¡ El Grupo 1 Tiene Todos Los Derechos: No Se Permite Cambiarle Accesos !"));
    }
    if (!sistemaAdministraDerechos(storage, rights, *call.session, grupo)) {
        sistemaNiega(call);
    }
}

// The type of the variant follows the storage kind of the column, and a null cell gives an invalid
// variant. Text and bytes are copied out, so the value does not depend on the packet afterwards.
QVariant sistemaCelda(const PacketContent &delta, int field, SistemaSlot slot)
{
    const ColumnStore &rows = delta.rows;
    if (rows.isNull(field, slot)) {
        return {};
    }
    // There is no default case, which lets the compiler warn here when a storage kind is added.
    switch (rows.kind(field)) {
    case StorageKind::Int32:
        return int(rows.int32At(field, slot));
    case StorageKind::Int64:
        return qlonglong(rows.int64At(field, slot));
    case StorageKind::Double:
        return rows.doubleAt(field, slot);
    case StorageKind::Bool:
        return rows.boolAt(field, slot);
    case StorageKind::Text: {
        const std::string_view bytes = rows.bytesAt(field, slot);
        return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    }
    case StorageKind::Bytes: {
        const std::string_view bytes = rows.bytesAt(field, slot);
        return QByteArray(bytes.data(), qsizetype(bytes.size()));
    }
    }
    return {};
}

// The counterpart of sistemaCelda. The column's kind decides the conversion, not the variant's
// type: the text "12" goes into an Int32 column as 12. It adds one cell, so a row is complete only
// when each column has received one.
void sistemaAgregaValor(ColumnStore &store, int column, const QVariant &value)
{
    if (value.isNull()) {
        store.appendNull(column);
        return;
    }
    switch (store.kind(column)) {
    case StorageKind::Int32:
        store.appendInt32(column, value.toInt());
        return;
    case StorageKind::Int64:
        store.appendInt64(column, value.toLongLong());
        return;
    case StorageKind::Double:
        store.appendDouble(column, value.toDouble());
        return;
    case StorageKind::Bool:
        store.appendBool(column, value.toBool());
        return;
    case StorageKind::Text: {
        // Kept in a variable because the view passed below points into its bytes.
        const QByteArray utf8 = value.toString().toUtf8();
        store.appendBytes(column, std::string_view(utf8.constData(), std::size_t(utf8.size())));
        return;
    }
    case StorageKind::Bytes: {
        const QByteArray bytes = value.toByteArray();
        store.appendBytes(column, std::string_view(bytes.constData(), std::size_t(bytes.size())));
        return;
    }
    }
}

// The slot of the original values of each modified row; kNoSlot for every other slot. A
// modified row without its original values is refused.
std::vector<SistemaSlot> sistemaOriginales(const PacketContent &delta, const QString &tabla)
{
    // The original values must come in the slot just before their modified row. Statuses Original,
    // Modified, Inserted give kNoSlot, 0, kNoSlot.
    std::vector<SistemaSlot> originales(delta.rows.slotCount(), ColumnStore::kNoSlot);
    SistemaSlot original = ColumnStore::kNoSlot;
    for (SistemaSlot slot = 0; slot < delta.rows.slotCount(); ++slot) {
        if (delta.status[slot] == DeltaStatus::Original) {
            original = slot;
        } else {
            if (delta.status[slot] == DeltaStatus::Modified) {
                if (original == ColumnStore::kNoSlot) {
                    throw Error(QStringLiteral("Los cambios a %1 traen un renglón modificado sin sus valores "
                                               "originales")
                                    .arg(tabla));
                }
                originales[slot] = original;
            }
            // An original serves only the slot right after it: Original, Inserted, Modified is
            // refused, because the inserted row has cleared it.
            original = ColumnStore::kNoSlot;
        }
    }
    return originales;
}

// The value that a row leaves in a field: a modified row's new value, or its original value
// when the field did not change; the row's own value for the other statuses.
QVariant sistemaValorNuevo(const PacketContent &delta, const std::vector<SistemaSlot> &originales, int field,
                           SistemaSlot slot)
{
    // An unchanged field's value is taken from the paired original slot, so the list must come
    // from sistemaOriginales for this same delta.
    if (delta.status[slot] == DeltaStatus::Modified && delta.isUnchanged(slot, field) &&
        originales[slot] != ColumnStore::kNoSlot) {
        return sistemaCelda(delta, field, originales[slot]);
    }
    return sistemaCelda(delta, field, slot);
}

// For fields that an operation cannot do without: the index returned is never negative, so callers
// can use it without a test.
int sistemaCampoExigido(const PacketContent &delta, const char *name, const QString &tabla)
{
    const int field = campoDelPaquete(delta, name);
    if (field < 0) {
        throw Error(QStringLiteral("Los cambios a %1 no traen el campo %2").arg(tabla, QLatin1String(name)));
    }
    return field;
}

// A copy of the delta with the fields added at its end; each cell is the rewrite's value where
// it gives one, else the delta's own (null in the added fields).
PacketContent sistemaReescribe(const PacketContent &delta, const std::vector<FieldDef> &agregados,
                               const SistemaReescritura &reescritura)
{
    // Statuses, record ids and the order of the slots are kept, so a slot number or an original's
    // pairing found in the delta also holds in the copy. Added fields go last, which keeps the
    // indexes of the existing ones.
    PacketContent out;
    out.kind = delta.kind;
    out.fields = delta.fields;
    out.keyFields = delta.keyFields;
    std::vector<StorageKind> kinds;
    for (int f = 0; f < int(delta.fields.size()); ++f) {
        kinds.push_back(delta.rows.kind(f));
    }
    for (const FieldDef &field : agregados) {
        out.fields.push_back(field);
        kinds.push_back(storageKindOf(field.type).value());
    }
    out.rows = ColumnStore(kinds);
    out.status = delta.status;
    out.recordIds = delta.recordIds;
    // The values set here go back to the client against the delta as it came.
    out.received = delta.received;
    const std::size_t n = out.fields.size();
    const SistemaSlot cuenta = delta.rows.slotCount();
    // The flags lie row after row, with the added fields counted in the row's width: with 5 fields
    // in all, field 3 of slot 2 is at 2 * 5 + 3 = 13.
    out.unchanged.assign(std::size_t(cuenta) * n, false);
    for (SistemaSlot slot = 0; slot < cuenta; ++slot) {
        for (int f = 0; f < int(n); ++f) {
            // Asked for every cell, including those of original rows and of added fields, so the
            // callback has to look at the status itself when it matters.
            const std::optional<SistemaCeldaNueva> celda = reescritura(slot, f);
            bool sinCambio = false;
            if (celda) {
                sistemaAgregaValor(out.rows, f, celda->valor);
                sinCambio = celda->sinCambio;
            } else if (f < int(delta.fields.size())) {
                sistemaAgregaValor(out.rows, f, sistemaCelda(delta, f, slot));
                sinCambio = delta.isUnchanged(slot, f);
            } else {
                out.rows.appendNull(f);
            }
            // Only a modified row can have unchanged fields; for the other statuses the flag is
            // dropped even if the rewrite sets it.
            out.unchanged[std::size_t(slot) * n + std::size_t(f)] =
                sinCambio && delta.status[slot] == DeltaStatus::Modified;
        }
        // Closes the row once all its columns have received a cell.
        out.rows.endSlot();
    }
    return out;
}

// The refused rows of an applied delta, reported over the fields that the client sent; adjust
// may reword a message.
namespace {

// The fields of the delta that take a default, with their values.
std::vector<std::pair<int, QVariant>>
sistemaCamposDefault(const PacketContent &delta,
                     std::initializer_list<std::pair<const char *, QVariant>> defaults)
{
    // A field that the delta does not carry is left out of the list, so a default fills an
    // existing field but never adds one.
    std::vector<std::pair<int, QVariant>> campos;
    for (const auto &[nombre, valor] : defaults) {
        if (const int field = campoDelPaquete(delta, nombre); field >= 0) {
            campos.emplace_back(field, valor);
        }
    }
    return campos;
}

// Tells whether a rewrite is needed at all: one null cell in an inserted row is enough.
bool sistemaFaltaDefault(const PacketContent &delta, const std::vector<std::pair<int, QVariant>> &campos)
{
    for (SistemaSlot slot = 0; slot < delta.rows.slotCount(); ++slot) {
        if (delta.status[slot] != DeltaStatus::Inserted) {
            continue;
        }
        for (const auto &campo : campos) {
            if (delta.rows.isNull(campo.first, slot)) {
                return true;
            }
        }
    }
    return false;
}

PacketContent sistemaReescribeDefaults(const PacketContent &delta,
                                       const std::vector<std::pair<int, QVariant>> &campos)
{
    // Only null cells of inserted rows are replaced. No value returned means that the delta's own
    // cell is copied, so modified rows keep a null that the client set.
    return sistemaReescribe(delta, {}, [&](SistemaSlot slot, int field) -> std::optional<SistemaCeldaNueva> {
        if (delta.status[slot] != DeltaStatus::Inserted || !delta.rows.isNull(field, slot)) {
            return std::nullopt;
        }
        for (const auto &[campo, valor] : campos) {
            if (campo == field) {
                return SistemaCeldaNueva{valor, false};
            }
        }
        return std::nullopt;
    });
}

} // namespace

// Builds a new packet even when no default applies, and leaves the one received as it was.
PacketContent sistemaConDefaults(const PacketContent &delta,
                                 std::initializer_list<std::pair<const char *, QVariant>> defaults)
{
    return sistemaReescribeDefaults(delta, sistemaCamposDefault(delta, defaults));
}

// Works in place and rewrites only when an inserted row lacks a value, so a complete delta is not
// copied. Slot numbers found earlier remain right.
void sistemaPonDefaults(PacketContent &delta,
                        std::initializer_list<std::pair<const char *, QVariant>> defaults)
{
    const std::vector<std::pair<int, QVariant>> campos = sistemaCamposDefault(delta, defaults);
    if (sistemaFaltaDefault(delta, campos)) {
        delta = sistemaReescribeDefaults(delta, campos);
    }
}

// Decodes the refused rows, whose status, id, message and context share one index, and encodes
// them again over the given fields. An empty adjust leaves the entries as they came.
QByteArray sistemaReconcile(const DeltaResult &result, const std::vector<FieldDef> &fields,
                            const std::function<void(ReconcileEntry &)> &adjust)
{
    const PacketContent refused = DataPacket::decode(result.reconcile);
    std::vector<ReconcileEntry> entries;
    for (std::size_t i = 0; i < refused.status.size(); ++i) {
        ReconcileEntry entry{refused.status[i], refused.recordIds[i], refused.messages[i],
                             refused.contexts[i]};
        if (adjust) {
            adjust(entry);
        }
        entries.push_back(std::move(entry));
    }
    return DataPacket::encodeReconcile(fields, entries);
}

QByteArray sistemaReconcileLlaveUnica(
    const DeltaResult &result, const PacketContent &delta,
    const std::function<std::optional<QString>(SistemaSlot fila, const QString &mensaje)> &mensaje)
{
    // Leads from a record id to the slot with the row's new values. Original slots are left out,
    // so they cannot take the place of their modified row.
    QHash<quint64, SistemaSlot> filas;
    for (SistemaSlot slot = 0; slot < delta.rows.slotCount(); ++slot) {
        if (delta.status[slot] == DeltaStatus::Inserted || delta.status[slot] == DeltaStatus::Modified) {
            filas.insert(delta.recordIds[slot], slot);
        }
    }
    return sistemaReconcile(result, delta.fields, [&](ReconcileEntry &entry) {
        const auto fila = filas.constFind(entry.recordId);
        // Refused rows that match no inserted or modified row keep their message, as do those for
        // which the callback returns nothing.
        if (fila == filas.cend()) {
            return;
        }
        if (const std::optional<QString> nuevo = mensaje(*fila, entry.message)) {
            entry.message = *nuevo;
        }
    });
}

// Follows the wording of SQL Server's error for a repeated unique key. The three texts are
// replaced in a single call, so a "%1" inside the value is not taken for a place to fill.
QString sistemaMensajeLlaveUnica(const QString &indice, const QString &tabla, const QString &valor)
{
    return QStringLiteral("Violation of UNIQUE KEY constraint '%1'. Cannot insert duplicate key in object "
                          "'dbo.%2'. The duplicate key value is (%3).")
        .arg(indice, tabla, valor);
}

void sistemaEscribePaquete(JsonWriter &out, const QByteArray &packet)
{
    oleVariantToJson(out, OleVariant::fromByteArray(packet), true);
}

void sistemaBitacora(ServerStorage &storage, const QSqlDatabase &db, int clase, int usuario,
                     const QString &texto)
{
    // The moment comes from the storage's clock, in milliseconds since the epoch, so the entry's
    // date and time follow that clock and not the machine's directly.
    const QDateTime ahora = QDateTime::fromMSecsSinceEpoch(storage.clock()());
    const QString dia = ahora.date().toString(Qt::ISODate);
    // BI_TEXTO takes the first 255 characters and BI_DATA the whole text. The insert uses the
    // caller's connection, so it belongs to a transaction open there.
    sqlExec(db,
            QStringLiteral("INSERT INTO BITACORA (BI_FECHA, BI_HORA, BI_TIPO, BI_CLASE, US_CODIGO, BI_TEXTO, "
                           "BI_FEC_MOV, BI_NUMERO, BI_DATA) VALUES (?, ?, 0, ?, ?, ?, ?, 0, ?)"),
            {dia, ahora.time().toString(QStringLiteral("HH:mm:ss")), clase, usuario, texto.left(255), dia,
             texto});
}

// Lists the inserted values that the table does not have yet, so it must run before the delta is
// applied: afterwards the new rows would be found and left out. A negative field gives an empty
// list.
QVariantList sistemaAltasNuevas(const QSqlDatabase &db, const QString &tabla, const QString &columna,
                                const PacketContent &delta, int campo)
{
    QVariantList nuevas;
    for (SistemaSlot slot = 0; campo >= 0 && slot < delta.rows.slotCount(); ++slot) {
        if (delta.status[slot] != DeltaStatus::Inserted) {
            continue;
        }
        const QVariant valor = sistemaCelda(delta, campo, slot);
        // Table and column names cannot be bound as parameters, so they are put into the text and
        // only the value is bound.
        if (!sqlScalar(db, QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(tabla, columna), {valor})
                 .isValid()) {
            nuevas.append(valor);
        }
    }
    return nuevas;
}

} // namespace cardo
