/*
 * Serves the overtime and leave authorizations of a day in two read and write pairs: one for
 * entering them and one for approving their hours. The reads turn CHECADAS rows into packets. The
 * writes take a delta and hand it row by row to AsistenciaHandlers::grabaPorRenglon, where an
 * empty string means the row was accepted and a text is the reason for refusal. Each row is
 * reduced to its key of employee, date and kind, before and after the change, and is checked
 * against the stored row and the card gate before it is written. A save from the entry screen then
 * recalculates the affected cards through recalculaTarjeta.
 */
#include "appserver/asistencia/autorizaciones_handlers.h"

#include "appserver/asistencia/asistencia_handlers.h"
#include "appserver/asistencia/calculo_tarjeta.h"
#include "appserver/core/data_packet_writer.h"
#include "appserver/core/data_set_operations.h"
#include "appserver/core/delta_request.h"
#include "appserver/core/filas_handlers.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "foundation/data_packet.h"
#include "foundation/error.h"

#include <QSqlQuery>

#include <memory>
#include <optional>
#include <vector>

namespace cardo {

namespace {

// The setting that makes approval binding: while it is on, a row with an approver can be changed
// or deleted only by a user who may approve.
constexpr int kAutGlobalAprobar = 180;
// The setting that names the organisation level of the supervisors.
constexpr int kAutGlobalNivelSupervisores = 120;

// The query that uses this must give EMPLEADO the alias E. The mother's surname is coalesced
// because joining a NULL with || would make the whole name NULL.
const char *const kAutNombre = "(E.CB_APE_PAT || ' ' || COALESCE(E.CB_APE_MAT, '') || ', ' || E.CB_NOMBRES)";

// Dates are bound to the SQL as yyyy-MM-dd text. An invalid date gives an empty string.
QString autIso(const QDate &fecha)
{
    return fecha.toString(Qt::ISODate);
}

// A date may arrive as a date, a date with time or text, depending on the driver or the packet,
// and the callers need a plain QDate.
QDate autFecha(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate) {
        return v.toDate();
    }
    if (v.typeId() == QMetaType::QDateTime) {
        return v.toDateTime().date();
    }
    // Ten characters cut off any time part: "2024-03-05T00:00:00" is read as "2024-03-05". Text
    // that is not an ISO date, or an empty value, gives an invalid QDate, which callers test with
    // isValid().
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

// A row's value as it ends (a modified row's own when it changed) and as it was before.
QVariant autValor(const PacketContent &delta, const char *campo, ColumnStore::Slot slot)
{
    // A field that the packet does not carry gives an invalid QVariant, so callers read it as 0,
    // as empty text or as an invalid date instead of failing.
    const int i = campoDelPaquete(delta, campo);
    if (i < 0) {
        return {};
    }
    return delta.status[slot] == DeltaStatus::Modified ? valorFinalDelPaquete(delta, i, slot)
                                                       : valorDelPaquete(delta, i, slot);
}

// A modified row takes two slots in the delta: the original values stand in the slot just before
// the changed ones. Inserted and deleted rows have a single slot, so their own values are
// returned.
QVariant autAnterior(const PacketContent &delta, const char *campo, ColumnStore::Slot slot)
{
    const int i = campoDelPaquete(delta, campo);
    if (i < 0) {
        return {};
    }
    return delta.status[slot] == DeltaStatus::Modified && slot > 0 ? valorDelPaquete(delta, i, slot - 1)
                                                                   : valorDelPaquete(delta, i, slot);
}

// Tells whether the row really changes the field. An inserted row changes whatever it fills in and
// a deleted row changes nothing. A modified row must carry a value that differs from the earlier
// one, so sending 2 hours over 2 hours is no change and needs no right to approve.
bool autCambio(const PacketContent &delta, const char *campo, ColumnStore::Slot slot)
{
    const int i = campoDelPaquete(delta, campo);
    if (i < 0) {
        return false;
    }
    if (delta.status[slot] == DeltaStatus::Inserted) {
        return !delta.rows.isNull(i, slot);
    }
    return delta.status[slot] == DeltaStatus::Modified && !delta.isUnchanged(slot, i) &&
           autAnterior(delta, campo, slot) != valorFinalDelPaquete(delta, i, slot);
}

// The key of one authorization.
struct LlaveAutorizacion
{
    // The defaults are refused by the checks in grabaAutorizacion: employee 0, no date and kind 0.
    int empleado = 0;
    QDate fecha;
    int tipo = 0;
};

// What is stored for a key.
struct AutorizacionGuardada
{
    // These are CH_HOR_ORD, CH_HOR_DES and US_COD_OK of the row. An aprobo of 0 means that nobody
    // has approved it.
    double horas = 0;
    double aprobadas = 0;
    int aprobo = 0;
};

// The handlers keep no state between calls beyond the two references, so what one call collects,
// such as the repeats, lives in that call's local variables.
class AutorizacionesHandlerSet final
{
public:
    AutorizacionesHandlerSet(ServerStorage &storage, RightsTable &rights)
        : m_storage(storage)
        , m_rights(rights)
    {}

    void getAutorizaciones(OperationCall &call, JsonWriter &out)
    {
        // With lSoloAltas the answer is an empty packet that still has its columns, enough for a
        // screen that only adds rows, and the database is not opened.
        const RequestReader r(call.request, call.operationName);
        const QDate fecha = r.date(QLatin1String("Fecha")).toQDate();
        const bool soloAltas = r.boolean(QLatin1String("lSoloAltas"));
        DataPacketWriter writer(camposAutorizacion());
        if (!soloAltas) {
            const QSqlDatabase db = m_storage.empresaSoloLectura(call.empresa);
            // The reason is joined with LEFT JOIN because CH_RELOJ may be blank; an inner join
            // would drop those authorizations from the list.
            QSqlQuery q =
                sqlExec(db,
                        QStringLiteral(
                            "SELECT C.CB_CODIGO, %1, C.AU_FECHA, C.CH_HOR_ORD, C.CH_TIPO, C.CH_RELOJ, "
                            "M.TB_ELEMENT, C.CH_HOR_DES, C.US_CODIGO, C.US_COD_OK, C.CH_SISTEMA, C.CH_GLOBAL "
                            "FROM CHECADAS C JOIN EMPLEADO E ON E.CB_CODIGO = C.CB_CODIGO LEFT JOIN "
                            "MOT_AUTO M ON M.TB_CODIGO = C.CH_RELOJ WHERE C.AU_FECHA = ? AND C.CH_TIPO "
                            ">= 5 AND C.CH_TIPO <= 12 ORDER BY C.CB_CODIGO, C.CH_TIPO")
                            .arg(QLatin1String(kAutNombre)),
                        {autIso(fecha)});
            while (q.next()) {
                // The values go by position and must follow camposAutorizacion exactly. The final
                // 0 is OPERACION: a row that comes back with it untouched is resolved by the
                // operation of the whole call.
                writer.addRow({q.value(0).toInt(), q.value(1).toString(),
                               DateTime::fromQDate(autFecha(q.value(2))).days(), q.value(3).toDouble(),
                               q.value(4).toInt(), q.value(5).toString(), q.value(6).toString(), QString(),
                               q.value(7).toDouble(), QString(), q.value(8).toInt(), q.value(9).toInt(),
                               q.value(10).toString(), q.value(11).toString(), QStringLiteral("N"),
                               QStringLiteral("----"), QStringLiteral("----"), 0, 0});
            }
        }
        DeltaRequest::writePacket(out, writer.packet());
    }

    void grabaAutorizaciones(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const PacketContent delta = DeltaRequest::delta(r);
        // The count sent by the client is read but not used; the answer carries the count of this
        // save.
        r.integer(QLatin1String("ErrorCount"));
        const int operacion = r.integer(QLatin1String("Operacion"));
        // Checked before any row is handled, because the value later picks the branch for repeated
        // keys and anything outside 0 to 3 has no branch there.
        if (operacion < 0 || operacion > 3) {
            throw Error(QStringLiteral("Operación de conflicto inválida: %1").arg(operacion));
        }
        // The operation table only asks for the right in general; here the bits follow from what
        // the delta holds. This comes before the company's database is opened for writing.
        exigeBitsGrabar(m_rights, call, AutorizacionesHandlers::kDerechoAutorizaciones,
                        DataSetOperations::bitsNeeded(delta));
        const QSqlDatabase db = m_storage.empresa(call.empresa);
        // Collects the stored rows that collided with new ones under operation 0. Columns 0, 1 and
        // 2 are the authorization's key.
        DataPacketWriter repetidas({{QStringLiteral("CB_CODIGO"), FieldType::Integer, 0},
                                    {QStringLiteral("AU_FECHA"), FieldType::Date, 0},
                                    {QStringLiteral("CH_TIPO"), FieldType::SmallInt, 0},
                                    {QStringLiteral("HORAS"), FieldType::Float, 0},
                                    {QStringLiteral("CH_HOR_DES"), FieldType::Float, 0},
                                    {QStringLiteral("US_COD_OK"), FieldType::Integer, 0}},
                                   {0, 1, 2});
        AsistenciaHandlers::grabaPorRenglon(
            db, delta,
            [&](ColumnStore::Slot slot) {
                // The card is recalculated only after an accepted row, since it reads CHECADAS
                // again and must find the new state there.
                const QString mensaje = grabaAutorizacion(db, call, delta, slot, operacion, repetidas);
                if (mensaje.isEmpty()) {
                    // The day's card pays what is now authorized (its hours to pay stay as they were).
                    std::vector<LlaveAutorizacion> llaves{llaveDe(delta, slot, false)};
                    // A modified row may have moved to another employee or day, and then both
                    // cards change. Moving 2 hours from Monday to Tuesday must take them off
                    // Monday's card and put them on Tuesday's. If the key stayed, the same card is
                    // calculated twice with the same result.
                    if (delta.status[slot] == DeltaStatus::Modified) {
                        llaves.push_back(llaveDe(delta, slot, true));
                    }
                    for (const LlaveAutorizacion &llave : llaves) {
                        if (llave.fecha.isValid()) {
                            // AU_HORAS is named as a column to leave alone; the other calculated
                            // columns of the card, AU_HORASCK among them, are rewritten.
                            recalculaTarjeta(db, llave.empleado, llave.fecha, {QStringLiteral("AU_HORAS")});
                        }
                    }
                }
                return mensaje;
            },
            out, QLatin1String("ErrorCount"),
            [&repetidas](JsonWriter &w) {
                // Written through the callback so that repetidas is sent after the rows have
                // filled it.
                w.name(QLatin1String("ErrorData"));
                DeltaRequest::writePacket(w, repetidas.packet());
            });
    }

    void getAutoXAprobar(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const QDate fecha = r.date(QLatin1String("Fecha")).toQDate();
        const bool todos = r.boolean(QLatin1String("Todos"));
        const QSqlDatabase db = m_storage.empresaSoloLectura(call.empresa);
        const int nivel = AsistenciaHandlers::textoGlobal(db, kAutGlobalNivelSupervisores).toInt();
        // The number becomes part of column and table names, which cannot be bound as parameters,
        // so only 1 to 9 is let through. A setting of 3 gives E.CB_NIVEL3 and the table NIVEL3; an
        // empty or non-numeric setting gives 0 and no level.
        const bool conNivel = nivel >= 1 && nivel <= 9;
        // The level's column and table are server text chosen from the setting's number.
        const QString columnaNivel =
            conNivel ? QStringLiteral("E.CB_NIVEL%1").arg(nivel) : QStringLiteral("''");
        // Without a level both expressions are empty text instead of being left out, so the
        // positions of the selected columns do not shift.
        const QString descripcion =
            conNivel ? QStringLiteral("(SELECT N.TB_ELEMENT FROM NIVEL%1 N WHERE N.TB_CODIGO = E.CB_NIVEL%1)")
                           .arg(nivel)
                     : QStringLiteral("''");
        // Here the authorized hours are called CH_HORAS, not HORAS as in the other packet, and
        // grabaAutoXAprobar checks them under that name. The indexes 0, 8 and 3 are again
        // employee, date and kind.
        DataPacketWriter writer({{QStringLiteral("CB_CODIGO"), FieldType::Integer, 0},
                                 {QStringLiteral("PRETTYNAME"), FieldType::String, 92},
                                 {QStringLiteral("TB_ELEMENT"), FieldType::String, 30},
                                 {QStringLiteral("CH_TIPO"), FieldType::SmallInt, 0},
                                 {QStringLiteral("CH_HORAS"), FieldType::Float, 0},
                                 {QStringLiteral("US_DESCRIP"), FieldType::String, 50},
                                 {QStringLiteral("CH_HOR_DES"), FieldType::Float, 0},
                                 {QStringLiteral("US_DES_OK"), FieldType::String, 50},
                                 {QStringLiteral("AU_FECHA"), FieldType::Date, 0},
                                 {QStringLiteral("CB_NIVEL"), FieldType::String, 6},
                                 {QStringLiteral("US_CODIGO"), FieldType::Integer, 0},
                                 {QStringLiteral("US_COD_OK"), FieldType::Integer, 0}},
                                {0, 8, 3});
        QSqlQuery q =
            sqlExec(db,
                    QStringLiteral(
                        "SELECT C.CB_CODIGO, %1, C.AU_FECHA, C.CH_TIPO, C.CH_HOR_ORD, C.CH_HOR_DES, %2, %3, "
                        "C.US_CODIGO, C.US_COD_OK FROM CHECADAS C JOIN EMPLEADO E ON E.CB_CODIGO = "
                        "C.CB_CODIGO WHERE C.AU_FECHA = ? AND C.CH_TIPO >= 5 AND C.CH_TIPO <= 12%4 ORDER "
                        "BY C.CB_CODIGO, C.CH_TIPO")
                        .arg(QLatin1String(kAutNombre), columnaNivel, descripcion,
                             todos ? QString() : QStringLiteral(" AND C.US_COD_OK = 0")),
                    {autIso(fecha)});
        while (q.next()) {
            // The packet's order differs from the query's: column 7, the level's description, goes
            // third and column 6, its code, goes tenth.
            writer.addRow({q.value(0).toInt(), q.value(1).toString(), q.value(7).toString(),
                           q.value(3).toInt(), q.value(4).toDouble(), QString(), q.value(5).toDouble(),
                           QString(), DateTime::fromQDate(autFecha(q.value(2))).days(), q.value(6).toString(),
                           q.value(8).toInt(), q.value(9).toInt()});
        }
        DeltaRequest::writePacket(out, writer.packet());
    }

    // Only the approved hours change here; the approver is the session's user.
    void grabaAutoXAprobar(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const PacketContent delta = DeltaRequest::delta(r);
        r.integer(QLatin1String("ErrorCount"));
        exigeBitsGrabar(m_rights, call, AutorizacionesHandlers::kDerechoAutorizaciones,
                        DataSetOperations::bitsNeeded(delta));
        const QSqlDatabase db = m_storage.empresa(call.empresa);
        // Worked out once for the whole call, since neither the session's group nor the company
        // changes from row to row.
        const bool aprueba = puedeAprobar(call);
        AsistenciaHandlers::grabaPorRenglon(
            db, delta,
            [&](ColumnStore::Slot slot) {
                QString mensaje;
                const LlaveAutorizacion llave = llaveDe(delta, slot, false);
                // The messages go from the most general to the particular: first the kind of
                // change, then the fixed fields, then the right and the card. A modified row that
                // leaves CH_HOR_DES as it was passes without any write.
                if (delta.status[slot] != DeltaStatus::Modified) {
                    mensaje = QStringLiteral("Las autorizaciones por aprobar sólo se modifican");
                } else if (autCambio(delta, "CB_CODIGO", slot) || autCambio(delta, "AU_FECHA", slot) ||
                           autCambio(delta, "CH_TIPO", slot) || autCambio(delta, "CH_HORAS", slot)) {
                    mensaje = QStringLiteral("Sólo se pueden cambiar las horas aprobadas");
                } else if (autCambio(delta, "CH_HOR_DES", slot)) {
                    if (!aprueba) {
                        mensaje = QStringLiteral("No tiene derecho a aprobar autorizaciones");
                    } else {
                        mensaje = AsistenciaHandlers::rechazoTarjeta(db, m_rights, call, llave.fecha,
                                                                     llave.empleado);
                    }
                    // An UPDATE that finds no row raises no error, so without this check approving
                    // a deleted authorization would be reported as saved.
                    if (mensaje.isEmpty() && !guardada(db, llave)) {
                        mensaje = QStringLiteral("La autorización ya no existe");
                    }
                    if (mensaje.isEmpty()) {
                        const double aprobadas = autValor(delta, "CH_HOR_DES", slot).toDouble();
                        // Hours and approver are written together. User 7 approving 1.5 hours
                        // stores 1.5 and 7; setting them to 0 stores 0 and 0, which puts the row
                        // back among those to approve. The card needs no recalculation because
                        // recalculaTarjeta reads CH_HOR_ORD, which stays the same.
                        sqlExec(
                            db,
                            QStringLiteral("UPDATE CHECADAS SET CH_HOR_DES = ?, US_COD_OK = ? WHERE "
                                           "CB_CODIGO = ? AND AU_FECHA = ? AND CH_TIPO = ? AND CH_H_REAL = "
                                           "'----'"),
                            {aprobadas, aprobadas != 0 ? call.session->usuario : 0, llave.empleado,
                             autIso(llave.fecha), llave.tipo});
                    }
                }
                return mensaje;
            },
            out);
    }

private:
    // In the order of the screens' columns; the users' names are the client's.
    static std::vector<FieldDef> camposAutorizacion()
    {
        // getAutorizaciones fills these by position, so a column added or moved here must be added
        // or moved in its addRow too.
        return {{QStringLiteral("CB_CODIGO"), FieldType::Integer, 0},
                {QStringLiteral("PRETTYNAME"), FieldType::String, 92},
                {QStringLiteral("AU_FECHA"), FieldType::Date, 0},
                {QStringLiteral("HORAS"), FieldType::Float, 0},
                {QStringLiteral("CH_TIPO"), FieldType::SmallInt, 0},
                {QStringLiteral("CH_RELOJ"), FieldType::String, 6},
                {QStringLiteral("MOTIVOAUTO"), FieldType::String, 30},
                {QStringLiteral("US_DESCRIP"), FieldType::String, 50},
                {QStringLiteral("CH_HOR_DES"), FieldType::Float, 0},
                {QStringLiteral("US_DES_OK"), FieldType::String, 50},
                {QStringLiteral("US_CODIGO"), FieldType::Integer, 0},
                {QStringLiteral("US_COD_OK"), FieldType::Integer, 0},
                {QStringLiteral("CH_SISTEMA"), FieldType::String, 1},
                {QStringLiteral("CH_GLOBAL"), FieldType::String, 1},
                {QStringLiteral("CH_IGNORAR"), FieldType::String, 1},
                {QStringLiteral("CH_H_REAL"), FieldType::String, 4},
                {QStringLiteral("CH_H_AJUS"), FieldType::String, 4},
                {QStringLiteral("CAMBIO"), FieldType::SmallInt, 0},
                {QStringLiteral("OPERACION"), FieldType::SmallInt, 0}};
    }

    // Decides by the session's group in the company of the call. Having the right to the
    // authorizations is not enough; the approval bit must be set as well.
    bool puedeAprobar(const OperationCall &call) const
    {
        return m_rights.tieneDerecho(call.session->grupo, call.empresa,
                                     AutorizacionesHandlers::kDerechoAutorizaciones,
                                     AutorizacionesHandlers::kBitAprobar);
    }

    // Builds the key from the values before the change when anterior is true and from the final
    // ones otherwise. For inserted and deleted rows both keys are equal.
    static LlaveAutorizacion llaveDe(const PacketContent &delta, ColumnStore::Slot slot, bool anterior)
    {
        const auto valor = [&](const char *campo) {
            return anterior ? autAnterior(delta, campo, slot) : autValor(delta, campo, slot);
        };
        return {valor("CB_CODIGO").toInt(), autFecha(valor("AU_FECHA")), valor("CH_TIPO").toInt()};
    }

    // Reads the row afresh from the database, so the decisions rest on what is stored now and not
    // on what the client last saw. The time '----' keeps real punches out of the match.
    static std::optional<AutorizacionGuardada> guardada(const QSqlDatabase &db,
                                                        const LlaveAutorizacion &llave)
    {
        QSqlQuery q = sqlExec(db,
                              QStringLiteral("SELECT CH_HOR_ORD, CH_HOR_DES, US_COD_OK FROM CHECADAS WHERE "
                                             "CB_CODIGO = ? AND AU_FECHA = ? AND CH_TIPO = ? AND CH_H_REAL = "
                                             "'----'"),
                              {llave.empleado, autIso(llave.fecha), llave.tipo});
        if (!q.next()) {
            return std::nullopt;
        }
        return AutorizacionGuardada{q.value(0).toDouble(), q.value(1).toDouble(), q.value(2).toInt()};
    }

    // Deleting a key that is not there does nothing and gives no error, so callers that care look
    // it up with guardada first.
    static void borra(const QSqlDatabase &db, const LlaveAutorizacion &llave)
    {
        sqlExec(
            db,
            QStringLiteral("DELETE FROM CHECADAS WHERE CB_CODIGO = ? AND AU_FECHA = ? AND CH_TIPO = ? AND "
                           "CH_H_REAL = '----'"),
            {llave.empleado, autIso(llave.fecha), llave.tipo});
    }

    // Writes one changed authorization; the reason when it refuses it.
    QString grabaAutorizacion(const QSqlDatabase &db, OperationCall &call, const PacketContent &delta,
                              ColumnStore::Slot slot, int operacionLlamada, DataPacketWriter &repetidas) const
    {
        // The steps are ordered so that every refusal comes before the first write: the old key is
        // checked, then the new values, then a possible repeat. A check added later belongs before
        // the calls to borra, or a refused row could already have lost its stored one.
        const DeltaStatus status = delta.status[slot];
        const bool aprobacion = AsistenciaHandlers::globalBooleano(db, kAutGlobalAprobar);
        const bool aprueba = puedeAprobar(call);
        const int usuario = call.session->usuario;
        const LlaveAutorizacion anterior = llaveDe(delta, slot, true);
        const LlaveAutorizacion nueva = llaveDe(delta, slot, false);
        // An approved authorization is the approver's once approval is required.
        const auto bloqueada = [&](const std::optional<AutorizacionGuardada> &g) {
            // All four conditions must hold. With the setting off, or for a user who may approve,
            // an approved row stays open to change.
            return aprobacion && !aprueba && g && g->aprobo > 0;
        };
        // Changes and deletions must pass the gate for the card where the row is now, even if it
        // is being moved elsewhere. An inserted row has no earlier card and skips this.
        if (status != DeltaStatus::Inserted) {
            QString mensaje =
                AsistenciaHandlers::rechazoTarjeta(db, m_rights, call, anterior.fecha, anterior.empleado);
            if (!mensaje.isEmpty()) {
                return mensaje;
            }
            const std::optional<AutorizacionGuardada> g = guardada(db, anterior);
            if (!g) {
                return QStringLiteral("La autorización ya no existe");
            }
            if (bloqueada(g)) {
                return status == DeltaStatus::Deleted
                           ? QStringLiteral("Usuario No Puede Borrar Autorización Ya Aprobada")
                           : QStringLiteral("Usuario No Puede Modificar Autorización Ya Aprobada");
            }
            // A deletion ends here, because the checks below are about new values that it does not
            // have.
            if (status == DeltaStatus::Deleted) {
                borra(db, anterior);
                return QString();
            }
        }
        // The number is tested first, so a missing employee, read as 0, is refused without a
        // query.
        if (nueva.empleado < 1 ||
            !sqlScalar(db, QStringLiteral("SELECT 1 FROM EMPLEADO WHERE CB_CODIGO = ?"), {nueva.empleado})
                 .isValid()) {
            return QStringLiteral("No Existe el Empleado #%1").arg(nueva.empleado);
        }
        if (!nueva.fecha.isValid()) {
            return QStringLiteral("Fecha de Autorización no Puede quedar Vacia");
        }
        if (nueva.tipo < 5 || nueva.tipo > 12) {
            return QStringLiteral("Tipo de Autorización no Puede Quedar Vacío");
        }
        const double horas = autValor(delta, "HORAS", slot).toDouble();
        // Written as a negation so that a value that is not a number is refused too, along with
        // zero and negative hours.
        if (!(horas > 0)) {
            return QStringLiteral("Horas de Autorización Deben Ser Mayor a Cero");
        }
        // Only approving needs the right: an inserted row with 0 approved hours passes, and so
        // does a modified row that carries along the approved hours it already had.
        if (autCambio(delta, "CH_HOR_DES", slot) && autValor(delta, "CH_HOR_DES", slot).toDouble() != 0 &&
            !aprueba) {
            return QStringLiteral("No tiene derecho a aprobar autorizaciones");
        }
        // False for every inserted row, so insertions and moves share the path that looks for a
        // row already stored at the new key.
        const bool mismaLlave = status == DeltaStatus::Modified && anterior.empleado == nueva.empleado &&
                                anterior.fecha == nueva.fecha && anterior.tipo == nueva.tipo;
        // The new card has its own date and employee and so needs its own pass through the gate.
        // With an unchanged key that was already done above.
        if (!mismaLlave) {
            const QString mensaje =
                AsistenciaHandlers::rechazoTarjeta(db, m_rights, call, nueva.fecha, nueva.empleado);
            if (!mensaje.isEmpty()) {
                return mensaje;
            }
        }
        // Trimmed and put in capitals before the lookup, and stored in that form. A blank reason
        // is accepted without a lookup.
        const QString motivo = autValor(delta, "CH_RELOJ", slot).toString().trimmed().toUpper();
        if (!motivo.isEmpty()) {
            const QVariant tipoMotivo =
                sqlScalar(db, QStringLiteral("SELECT TB_TIPO FROM MOT_AUTO WHERE TB_CODIGO = ?"), {motivo});
            // A TB_TIPO of -1 suits every kind; otherwise it counts from 0 where CH_TIPO counts
            // from 5. A reason with TB_TIPO 2 is valid only for kind 7, and an unknown code is
            // refused.
            if (!tipoMotivo.isValid() || (tipoMotivo.toInt() != -1 && tipoMotivo.toInt() + 5 != nueva.tipo)) {
                return QStringLiteral("El Motivo de Autorización es Inválido: %1").arg(motivo);
            }
        }
        double aprobadas = autValor(delta, "CH_HOR_DES", slot).toDouble();
        int aprobo = aprobadas != 0 ? usuario : 0;
        if (status == DeltaStatus::Modified && !autCambio(delta, "CH_HOR_DES", slot)) {
            // The approval stays as stored while nobody touched the approved hours.
            const std::optional<AutorizacionGuardada> g = guardada(db, anterior);
            // Taking both values from the stored row keeps the approver: if user 7 approved 2
            // hours and user 9 now changes only the authorized hours, the row keeps 2 and 7
            // instead of naming user 9.
            aprobadas = g ? g->aprobadas : 0;
            aprobo = g ? g->aprobo : 0;
        }
        if (!mismaLlave) {
            if (const std::optional<AutorizacionGuardada> existente = guardada(db, nueva)) {
                const int fila = autValor(delta, "OPERACION", slot).toInt();
                // The row's own choice wins when it is 1 to 3; any other value falls back to the
                // call's. A row with 0 in a call with 2 is added to the stored hours.
                const int operacion = fila >= 1 && fila <= 3 ? fila : operacionLlamada;
                if (operacion == 0) {
                    // The stored hours and approval go back to the client, which can then send the
                    // row again with an operation from 1 to 3. The message is fixed text, not an
                    // error raised by the database, and nothing has been written for this row.
                    repetidas.addRow({nueva.empleado, DateTime::fromQDate(nueva.fecha).days(), nueva.tipo,
                                      existente->horas, existente->aprobadas, existente->aprobo});
                    return QStringLiteral("Violation of PRIMARY KEY constraint 'PK_CHECADAS'. Cannot insert "
                                          "duplicate key in object 'CHECADAS'.");
                }
                // The row found at the new key is protected by the same lock as the one at the old
                // key.
                if (bloqueada(existente)) {
                    return QStringLiteral("Usuario No Puede Modificar Autorización Ya Aprobada");
                }
                // A moved row gives up its old key whichever of the three operations was chosen.
                // Moving 3 hours onto a stored 2 leaves a single row: 2 hours with operation 1, 5
                // with operation 2 and 3 with operation 3.
                if (status == DeltaStatus::Modified) {
                    borra(db, anterior);
                }
                if (operacion == 1) {
                    return QString();
                }
                // Adding is done here once: the client sends the new hours as typed.
                const double total = operacion == 2 ? existente->horas + horas : horas;
                // Hours, reason and user are replaced, while CH_HOR_DES and US_COD_OK are not in
                // the list: the stored row keeps its own approval, and the aprobadas and aprobo
                // worked out above are not used.
                sqlExec(
                    db,
                    QStringLiteral("UPDATE CHECADAS SET CH_HOR_ORD = ?, CH_RELOJ = ?, US_CODIGO = ? WHERE "
                                   "CB_CODIGO = ? AND AU_FECHA = ? AND CH_TIPO = ? AND CH_H_REAL = '----'"),
                    {total, motivo, usuario, nueva.empleado, autIso(nueva.fecha), nueva.tipo});
                return QString();
            }
            // A move to a free key is a deletion and an insertion. The approval travels along,
            // since aprobadas and aprobo were read from the old row before it is deleted here.
            if (status == DeltaStatus::Modified) {
                borra(db, anterior);
            }
            // The time '----' is what marks the row as an authorization for the lookups, updates
            // and deletions of this class.
            sqlExec(
                db,
                QStringLiteral("INSERT INTO CHECADAS (CB_CODIGO, AU_FECHA, CH_H_REAL, CH_TIPO, CH_H_AJUS, "
                               "CH_SISTEMA, CH_GLOBAL, CH_RELOJ, CH_HOR_ORD, CH_HOR_DES, US_CODIGO, "
                               "US_COD_OK) VALUES (?, ?, '----', ?, '----', 'N', 'N', ?, ?, ?, ?, ?)"),
                {nueva.empleado, autIso(nueva.fecha), nueva.tipo, motivo, horas, aprobadas, usuario, aprobo});
            return QString();
        }
        // The key did not change, so the row is updated in place and CH_SISTEMA and CH_GLOBAL keep
        // their values.
        sqlExec(db,
                QStringLiteral(
                    "UPDATE CHECADAS SET CH_HOR_ORD = ?, CH_RELOJ = ?, CH_HOR_DES = ?, US_CODIGO = ?, "
                    "US_COD_OK = ? WHERE CB_CODIGO = ? AND AU_FECHA = ? AND CH_TIPO = ? AND CH_H_REAL = "
                    "'----'"),
                {horas, motivo, aprobadas, usuario, aprobo, nueva.empleado, autIso(nueva.fecha), nueva.tipo});
        return QString();
    }

    // Held by reference, so the storage and the rights table must outlive the handlers.
    ServerStorage &m_storage;
    RightsTable &m_rights;
};

} // namespace

std::vector<OperationRow> AutorizacionesHandlers::operaciones(ServerStorage &storage, RightsTable &rights)
{
    using H = AutorizacionesHandlerSet;
    // One handler set serves all four operations. Each asks for the same right on entry, and the
    // two that write check the finer bits themselves.
    FilasDeHandlers<H> filas(std::make_shared<H>(storage, rights));
    filas.agrega("GetAutorizaciones", Acceso::ConDerecho, kDerechoAutorizaciones, &H::getAutorizaciones);
    filas.agrega("GrabaAutorizaciones", Acceso::ConDerecho, kDerechoAutorizaciones, &H::grabaAutorizaciones);
    filas.agrega("GetAutoXAprobar", Acceso::ConDerecho, kDerechoAutorizaciones, &H::getAutoXAprobar);
    filas.agrega("GrabaAutoXAprobar", Acceso::ConDerecho, kDerechoAutorizaciones, &H::grabaAutoXAprobar);
    return filas.filas();
}

} // namespace cardo
