/*
 * Checks, lists and saves the account numbers kept on the employee record, and registers these
 * operations in the module's table. Each request names its account in "Campo", which cuentaDe
 * turns into an entry of kRecCuentas; that entry supplies the column, the right bit and the name
 * for messages. A save walks the delta in order, sends each changed or added row to cambiaCuenta
 * or asignaCuenta, and answers with the rows they refused. One RecursosHandlerSet serves the calls
 * and keeps no state between them beyond references to the storage and the rights.
 */
#include "appserver/recursos/recursos_handlers.h"

#include "appserver/core/data_packet_writer.h"
#include "appserver/core/data_set_operations.h"
#include "appserver/core/delta_request.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "appserver/core/table_catalog.h"
#include "foundation/data_packet.h"
#include "foundation/error.h"

#include <QSet>
#include <QSqlQuery>

#include <memory>
#include <optional>

namespace cardo {

namespace {

const QLatin1String kRecResult("Result");
const QLatin1String kRecMensaje("Mensaje");
const QLatin1String kRecErrorCount("ErrorCount");

// Used both as a grid column and in the search for another holder. COALESCE is needed because
// joining a null gives null, which would lose the whole name; without a second surname the result
// keeps the blank, as in "A , B".
const QString kRecNombreCompleto =
    QStringLiteral("(CB_APE_PAT || ' ' || COALESCE(CB_APE_MAT, '') || ', ' || CB_NOMBRES)");

// One account field of the employee: its column, the previous-value field of its grid (empty
// for the one without a grid), the right bit that lets it be changed and its name in messages.
struct RecCuenta
{
    const char *campo;
    const char *anterior;
    int bit;
    const char *nombre;
};

// The campo texts are placed straight into SQL, so each must be a real column of EMPLEADO. A bit
// of 0 marks an account with no grid: CB_FONACOT can be checked for duplicates but not listed or
// saved here. The names hold accents and are read as UTF-8.
const RecCuenta kRecCuentas[] = {
    {"CB_BAN_ELE", "BANCAOLD", RecursosHandlers::kCuentaBancaElectronica, "Banca Electrónica"},
    {"CB_CTA_VAL", "CTAVALOLD", RecursosHandlers::kCuentaTarjetaDespensa, "Cuenta de Tarjeta Despensa"},
    {"CB_CTA_GAS", "CTAGASOLD", RecursosHandlers::kCuentaTarjetaGasolina, "Cuenta de Tarjeta Gasolina"},
    {"CB_FONACOT", "", 0, "Número FONACOT"},
};

// A cell of a delta as text (a number as its digits); a null cell, and one of another kind,
// give a null QString.
QString recTexto(const PacketContent &delta, int field, ColumnStore::Slot slot)
{
    const ColumnStore &rows = delta.rows;
    if (rows.isNull(field, slot)) {
        return QString();
    }
    switch (rows.kind(field)) {
    case StorageKind::Int32:
        return QString::number(rows.int32At(field, slot));
    case StorageKind::Int64:
        return QString::number(rows.int64At(field, slot));
    case StorageKind::Text: {
        const std::string_view bytes = rows.bytesAt(field, slot);
        // The length is passed because the bytes of a view need not end in a zero.
        return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    }
    default:
        return QString();
    }
}

// An employee number in either integer width, widened so that two cells can be compared. A null
// cell and a cell of another kind both give nullopt, and two such results compare as equal.
std::optional<qint64> recEntero(const PacketContent &delta, int field, ColumnStore::Slot slot)
{
    const ColumnStore &rows = delta.rows;
    if (rows.isNull(field, slot)) {
        return std::nullopt;
    }
    switch (rows.kind(field)) {
    case StorageKind::Int32:
        return rows.int32At(field, slot);
    case StorageKind::Int64:
        return rows.int64At(field, slot);
    default:
        return std::nullopt;
    }
}

class RecursosHandlerSet final
{
public:
    RecursosHandlerSet(ServerStorage &storage, RightsTable &rights)
        : m_storage(storage)
        , m_rights(rights)
    {}

    // Tells whether another employee already holds the number. A blank number belongs to nobody
    // and is answered without a query. "Result" is true exactly when there is a message, so the
    // two members cannot disagree.
    void existeBancaElectronica(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const QString banca = r.text(QLatin1String("Banca")).trimmed();
        const int empleado = r.integer(QLatin1String("Empleado"));
        // Read and dropped: the answer builds its own message.
        r.text(kRecMensaje);
        // Passing false admits the account without a grid, CB_FONACOT, which the other two
        // operations refuse.
        const RecCuenta &cuenta = cuentaDe(r.text(QLatin1String("Campo")), call, false);
        const QString mensaje =
            banca.isEmpty() ? QString()
                            : otroDueno(m_storage.empresaSoloLectura(call.empresa), cuenta, banca, empleado);
        out.beginObject();
        out.name(kRecMensaje).string(mensaje);
        out.name(kRecResult).boolean(!mensaje.isEmpty());
        out.endObject();
    }

    void getBancaElectronica(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const bool soloAltas = r.boolean(QLatin1String("lSoloAltas"));
        const RecCuenta &cuenta = cuentaDe(r.text(QLatin1String("Campo")), call, true);
        // Built for each request, because the column names depend on the account and the source of
        // the rows on "lSoloAltas".
        const TableDef def = cuentaDef(cuenta, soloAltas);
        TableRead read;
        read.operationName = call.operationName;
        DeltaRequest::writePacket(
            out, DataSetOperations::readTable(m_storage.empresaSoloLectura(call.empresa), def, read));
    }

    // Saves an account grid. In the delta a changed row comes as its original followed by the
    // modified one, while an added row stands alone. Refused rows are collected instead of raised,
    // so one bad number does not stop the others.
    void grabaBancaElectronica(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const PacketContent delta = DeltaRequest::delta(r);
        r.integer(kRecErrorCount);
        const RecCuenta &cuenta = cuentaDe(r.text(QLatin1String("Campo")), call, true);
        // The bit belongs to the account, so a group may change one kind of number and not
        // another. cuentaDe was called with true, hence the bit is not 0 here. The check comes
        // before any early return, so it also holds for an empty delta.
        if (!m_rights.tieneDerecho(call.session->grupo, call.empresa, RecursosHandlers::kDerechoCuentas,
                                   cuenta.bit)) {
            throw Error(QString::fromUtf8("%1: el usuario no tiene derecho a modificar %2")
                            .arg(call.operationName, QString::fromUtf8(cuenta.nombre)));
        }
        // Without fields there are no rows to walk; the reply is built from the grid's definition
        // and no transaction is opened.
        if (delta.fields.empty()) {
            DeltaRequest::writeNothingToSave(out, cuentaDef(cuenta, false));
            return;
        }
        const int fEmpleado = campoDelPaquete(delta, QStringLiteral("CB_CODIGO"));
        const int fCuenta = campoDelPaquete(delta, QString::fromLatin1(cuenta.campo));
        // A negative index means that the packet lacks the column. Both are needed: one finds the
        // employee, the other holds the number.
        if (fEmpleado < 0 || fCuenta < 0) {
            throw Error(QStringLiteral("%1: el paquete de cambios no trae CB_CODIGO y %2")
                            .arg(call.operationName, QString::fromLatin1(cuenta.campo)));
        }
        const QSqlDatabase db = m_storage.empresa(call.empresa);
        SqlTransaction transaction(db);
        std::vector<ReconcileEntry> refused;
        ColumnStore::Slot original = 0;
        // Pairs a modified row with the original just before it. With an original in slot 0 and
        // its change in slot 1, slot 1 is saved against slot 0 and the flag is cleared, so a row
        // in slot 2 cannot be compared with slot 0 by mistake.
        bool haveOriginal = false;
        for (ColumnStore::Slot slot = 0; slot < delta.rows.slotCount(); ++slot) {
            const DeltaStatus status = delta.status[slot];
            std::optional<QString> error;
            if (status == DeltaStatus::Original) {
                original = slot;
                haveOriginal = true;
                continue;
            }
            if (status == DeltaStatus::Modified && haveOriginal) {
                error = cambiaCuenta(db, delta, cuenta, fEmpleado, fCuenta, original, slot);
            } else if (status == DeltaStatus::Inserted) {
                error = asignaCuenta(db, delta, cuenta, fEmpleado, fCuenta, slot);
            }
            // A deleted row leaves the employee and its number as they are.
            haveOriginal = false;
            // The record id lets the client match the refusal to its own row.
            if (error) {
                refused.push_back({status, delta.recordIds[slot], *error, QString()});
            }
        }
        // Commits the accepted rows even when others were refused; a refused row has changed
        // nothing.
        transaction.commit();
        DeltaRequest::writeReconcile(out, int(refused.size()),
                                     DataPacket::encodeReconcile(delta.fields, refused));
    }

private:
    // Finds the account without regard to case and returns a reference into the static table,
    // valid after the call. Statements use the table's own spelling, not the request's. With
    // conCaptura, accounts without a right bit are passed over and end in the error.
    const RecCuenta &cuentaDe(const QString &campo, const OperationCall &call, bool conCaptura) const
    {
        for (const RecCuenta &c : kRecCuentas) {
            if (campo.compare(QLatin1String(c.campo), Qt::CaseInsensitive) == 0 &&
                (!conCaptura || c.bit != 0)) {
                return c;
            }
        }
        // The name comes from the request, so only its first 40 characters go into the message.
        throw Error(QString::fromUtf8("%1: \"%2\" no es un campo de cuenta del empleado")
                        .arg(call.operationName, campo.left(40)));
    }

    // The rows of an account grid: the employee, the name, the number and the number as read.
    static TableDef cuentaDef(const RecCuenta &cuenta, bool soloAltas)
    {
        const QString campo = QString::fromLatin1(cuenta.campo);
        TableDef def;
        def.name = QStringLiteral("EMPLEADO");
        def.key = QStringList{QStringLiteral("CB_CODIGO")};
        // The last column repeats the account under its previous-value name, so the grid keeps the
        // number as it was read beside the one being edited. It and PRETTYNAME are given by an
        // expression instead of a stored column.
        def.columns = {
            columna(QStringLiteral("CB_CODIGO"), FieldType::Integer, 0, true),
            columna(QStringLiteral("PRETTYNAME"), FieldType::String, 92, false, kRecNombreCompleto, true),
            columna(campo, FieldType::String, 30),
            columna(QString::fromLatin1(cuenta.anterior), FieldType::String, 30, false, campo, true)};
        if (soloAltas) {
            // The subquery takes the table's own name as its alias, so the columns and the key are
            // still found under EMPLEADO.
            def.from = QStringLiteral("(SELECT * FROM EMPLEADO WHERE CB_ACTIVO = 'S') EMPLEADO");
        }
        return def;
    }

    // The message that the number belongs to another employee; empty when none holds it.
    static QString otroDueno(const QSqlDatabase &db, const RecCuenta &cuenta, const QString &numero,
                             int empleado)
    {
        // The stored number is trimmed here and the callers trim theirs, so " 123 " and "123"
        // count as the same. Leaving out the employee himself lets him keep his number. With
        // several holders the lowest employee number is the one named.
        QSqlQuery q = sqlExec(db,
                              QStringLiteral("SELECT CB_CODIGO, %1 FROM EMPLEADO WHERE TRIM(%2) = ? AND "
                                             "CB_CODIGO <> ? ORDER BY CB_CODIGO")
                                  .arg(kRecNombreCompleto, QLatin1String(cuenta.campo)),
                              {numero, empleado});
        if (!q.next()) {
            return QString();
        }
        return QString::fromUtf8("%1: el número %2 ya lo tiene el empleado %3, %4")
            .arg(QString::fromUtf8(cuenta.nombre), numero, q.value(0).toString(), q.value(1).toString());
    }

    // Blank text becomes a null, so clearing the cell stores NULL. Callers skip the duplicate
    // check for it, since any number of employees may have no account.
    static QVariant recValorCuenta(const QString &texto)
    {
        const QString limpio = texto.trimmed();
        return limpio.isEmpty() ? QVariant() : QVariant(limpio);
    }

    // The number written to an employee whose row the grid changed; the row's original number
    // must still be the employee's.
    static std::optional<QString> cambiaCuenta(const QSqlDatabase &db, const PacketContent &delta,
                                               const RecCuenta &cuenta, int fEmpleado, int fCuenta,
                                               ColumnStore::Slot original, ColumnStore::Slot slot)
    {
        // The employee is taken from the original row, the one the user saw. A cell that was
        // touched but still holds the same number is accepted; a different number is refused.
        const std::optional<qint64> empleado = recEntero(delta, fEmpleado, original);
        if (!delta.isUnchanged(slot, fEmpleado) && recEntero(delta, fEmpleado, slot) != empleado) {
            return QString::fromUtf8("El número de empleado no se cambia en esta captura");
        }
        // When the account cell was not touched there is nothing to write, and the row counts as
        // saved.
        if (delta.isUnchanged(slot, fCuenta) || !empleado) {
            return std::nullopt;
        }
        const QVariant nuevo = recValorCuenta(recTexto(delta, fCuenta, slot));
        if (!nuevo.isNull()) {
            // Sees the rows already written in this save. If employee 10 gives up a number in one
            // row and 11 takes it in a later one, both pass; in the opposite order the row of 11
            // is refused.
            const QString otro = otroDueno(db, cuenta, nuevo.toString(), int(*empleado));
            if (!otro.isEmpty()) {
                return otro;
            }
        }
        const QString campo = QLatin1String(cuenta.campo);
        // A number that was empty is compared as an empty text, never as a null that matches nothing.
        const QString antes = recTexto(delta, fCuenta, original).trimmed();
        // The WHERE clause writes only if the stored number is still the one the grid read. If the
        // grid read "100" and another user has since saved "200", no row matches and nothing is
        // overwritten. Both places marked %1 receive the column name.
        QSqlQuery q = sqlExec(db,
                              QStringLiteral("UPDATE EMPLEADO SET %1 = ? WHERE CB_CODIGO = ? AND "
                                             "COALESCE(TRIM(%1), '') = ?")
                                  .arg(campo),
                              {nuevo, int(*empleado), antes.isNull() ? QStringLiteral("") : antes});
        if (q.numRowsAffected() == 1) {
            return std::nullopt;
        }
        // No row updated has two causes, a missing employee or a number changed meanwhile; this
        // query tells them apart for the message.
        if (!existeEmpleado(db, int(*empleado))) {
            return QStringLiteral("El empleado %1 no existe").arg(*empleado);
        }
        return DataSetOperations::mensajeRegistroCambiado();
    }

    // A row that the user added to the grid: the employee of its number gets the number.
    static std::optional<QString> asignaCuenta(const QSqlDatabase &db, const PacketContent &delta,
                                               const RecCuenta &cuenta, int fEmpleado, int fCuenta,
                                               ColumnStore::Slot slot)
    {
        // An added row has no original to compare with, so the number replaces whatever the
        // employee had. Only the existence of the employee and another holder are checked.
        const std::optional<qint64> empleado = recEntero(delta, fEmpleado, slot);
        // Tested before the number is used, because empleado may be empty; the message then shows
        // 0.
        if (!empleado || !existeEmpleado(db, int(*empleado))) {
            return QStringLiteral("El empleado %1 no existe").arg(empleado.value_or(0));
        }
        const QVariant nuevo = recValorCuenta(recTexto(delta, fCuenta, slot));
        if (!nuevo.isNull()) {
            const QString otro = otroDueno(db, cuenta, nuevo.toString(), int(*empleado));
            if (!otro.isEmpty()) {
                return otro;
            }
        }
        // A null here clears the account of that employee.
        sqlExec(
            db,
            QStringLiteral("UPDATE EMPLEADO SET %1 = ? WHERE CB_CODIGO = ?").arg(QLatin1String(cuenta.campo)),
            {nuevo, int(*empleado)});
        return std::nullopt;
    }

    static bool existeEmpleado(const QSqlDatabase &db, int empleado)
    {
        return sqlScalar(db, QStringLiteral("SELECT 1 FROM EMPLEADO WHERE CB_CODIGO = ?"), {empleado})
            .isValid();
    }

    // Plain references: the storage and the rights must outlive the table that tabla returns,
    // because its rows keep this object alive but not these two.
    ServerStorage &m_storage;
    RightsTable &m_rights;
};

} // namespace

ModuleTable RecursosHandlers::tabla(ServerStorage &storage, RightsTable &rights)
{
    // Each row's lambda copies this pointer, so the set lives as long as any of the rows, after
    // tabla has returned.
    const auto handlers = std::make_shared<RecursosHandlerSet>(storage, rights);
    ModuleTable table = ModuleTable::of(ServerModule::Recursos);
    using H = RecursosHandlerSet;
    // Registers an operation that needs a session and no right of its own in the table;
    // grabaBancaElectronica looks up the account's bit itself.
    const auto add = [&](const char *operation, void (H::*method)(OperationCall &, JsonWriter &)) {
        table.operations.push_back(
            {QString::fromLatin1(operation), Acceso::ConSesion, 0, 0,
             [handlers, method](OperationCall &call, JsonWriter &out) { ((*handlers).*method)(call, out); },
             true});
    };
    add("ExisteBancaElectronica", &H::existeBancaElectronica);
    // The statement after this one changes the last row of the table through back(), so no other
    // add may come between them.
    add("GetBancaElectronica", &H::getBancaElectronica);
    // The accounts' grid shows and edits the numbers its right's bits name (checked by the handler).
    table.operations.back().derechoConfidencial = RecursosHandlers::kDerechoCuentas;
    add("GrabaBancaElectronica", &H::grabaBancaElectronica);
    return table;
}

} // namespace cardo
