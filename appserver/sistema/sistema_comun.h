#pragma once

#include "appserver/core/data_set_operations.h"
#include "foundation/data_packet.h"

#include <QByteArray>
#include <QString>
#include <QSqlDatabase>
#include <QVariant>

#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

namespace cardo {

class JsonWriter;
class RightsTable;
class ServerStorage;
struct OperationCall;
struct Session;

// The right that an operation of the system module declares: the administrators hold every right
// (also before they choose a company); any other group, the bits it holds in the session's
// company. A refusal names the operation.
bool sistemaTieneDerecho(RightsTable &rights, const Session &session, int derecho, int bits);
void sistemaExigeDerecho(RightsTable &rights, const OperationCall &call, int derecho, int bits);

// A line of the system log (class of the lfClaseSistBitacora list, the session's user), dated by
// the storage's clock.
void sistemaBitacora(ServerStorage &storage, const QSqlDatabase &db, int clase, int usuario,
                     const QString &texto);
// The values of a key column of the rows that a delta adds and that the table does not hold yet:
// after the save, the ones that the table holds are the rows it added.
QVariantList sistemaAltasNuevas(const QSqlDatabase &db, const QString &tabla, const QString &columna,
                                const PacketContent &delta, int campo);
// The refusal of an operation that the session may not make.
[[noreturn]] void sistemaNiega(const OperationCall &call);

// The session's group and every group below it in the tree of groups; the administrators, every
// group.
QList<int> sistemaGruposVisibles(ServerStorage &storage, const Session &session);
// A user that the session's groups see; one that does not exist is an error, one of another
// group is refused.
void sistemaExigeUsuarioVisible(ServerStorage &storage, const OperationCall &call, int usuario);
// A short user name that no user has: the initial of the first name and the paternal surname in
// upper case (letters and digits only, at most 15), with a number from 2 on when taken; vacio when
// the names give no letter.
QString sistemaCortoLibre(ServerStorage &storage, const QString &nombres, const QString &paterno,
                          const QString &vacio);
// Whether the session may read and give the rights of a group: the administrators, any group's;
// any other group, its own with the groups' right's own bit and the groups below it with the
// other groups' bit.
bool sistemaAdministraDerechos(ServerStorage &storage, RightsTable &rights, const Session &session,
                               int grupo);
// The check of every save of a group's rights: the administrators' group holds every right without
// rows of its own, and the session must administer the group's rights.
void sistemaExigeAsignarDerechos(ServerStorage &storage, RightsTable &rights, const OperationCall &call,
                                 int grupo);

// How the system module's handlers look into the deltas they receive and rewrite them before the
// apply: a cell's value, the value that a modified row leaves, a copy with cells the server sets,
// and the refused rows reported over the fields that the client sent.
using SistemaSlot = ColumnStore::Slot;

QVariant sistemaCelda(const PacketContent &delta, int field, SistemaSlot slot);
void sistemaAgregaValor(ColumnStore &store, int column, const QVariant &value);

// The slot of the original values of each modified row; kNoSlot for every other slot. A
// modified row without its original values is refused.
std::vector<SistemaSlot> sistemaOriginales(const PacketContent &delta, const QString &tabla);

// The value that a row leaves in a field: a modified row's new value, or its original value
// when the field did not change; the row's own value for the other statuses.
QVariant sistemaValorNuevo(const PacketContent &delta, const std::vector<SistemaSlot> &originales, int field,
                           SistemaSlot slot);

// The position of a field that the delta must carry; its absence refuses the whole delta.
int sistemaCampoExigido(const PacketContent &delta, const char *name, const QString &tabla);

// What the server puts in one cell of a rewritten delta; unchanged marks a modified row's value
// as not changed.
struct SistemaCeldaNueva
{
    QVariant valor;
    bool sinCambio = false;
};
using SistemaReescritura = std::function<std::optional<SistemaCeldaNueva>(SistemaSlot slot, int field)>;

// A copy of the delta with the fields added at its end; each cell is the rewrite's value where
// it gives one, else the delta's own (null in the added fields).
PacketContent sistemaReescribe(const PacketContent &delta, const std::vector<FieldDef> &agregados,
                               const SistemaReescritura &reescritura);

// The delta with the values that new rows leave empty in the fields given: the table's defaults,
// which an insert of an empty cell would not take.
PacketContent sistemaConDefaults(const PacketContent &delta,
                                 std::initializer_list<std::pair<const char *, QVariant>> defaults);
// The same in place; a delta whose new rows leave none of those fields empty is not rewritten.
void sistemaPonDefaults(PacketContent &delta,
                        std::initializer_list<std::pair<const char *, QVariant>> defaults);

// The refused rows of an applied delta, reported over the fields that the client sent; adjust
// may reword a message.
QByteArray sistemaReconcile(const DeltaResult &result, const std::vector<FieldDef> &fields,
                            const std::function<void(ReconcileEntry &)> &adjust = {});

// The reconcile of an applied delta where a refused new or changed row may be reworded: mensaje
// gives the new text of a row's message (nullopt keeps it).
QByteArray sistemaReconcileLlaveUnica(
    const DeltaResult &result, const PacketContent &delta,
    const std::function<std::optional<QString>(SistemaSlot fila, const QString &mensaje)> &mensaje);
// A SQL Server's words for a value that a unique key already holds, which the client recognises.
QString sistemaMensajeLlaveUnica(const QString &indice, const QString &tabla, const QString &valor);

void sistemaEscribePaquete(JsonWriter &out, const QByteArray &packet);

} // namespace cardo
