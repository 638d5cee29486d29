/*
 * Reads and saves the captures of a whole payroll period through table definitions that the
 * handler set builds once, when it is constructed. The packet reads share lectura, which turns
 * iYear, iTipo and iPeriodo into equality conditions on a read-only connection. The save of global
 * exceptions judges the delta row by row and passes the accepted part to the generic apply, while
 * the save of receipts runs its own UPDATE inside one transaction. Both ask for the right's bits
 * before they open the writable database, and both answer with a reconcile packet.
 */
#include "appserver/nomina/periodo_nomina_handlers.h"

#include "appserver/core/data_set_operations.h"
#include "appserver/core/delta_request.h"
#include "appserver/core/filas_handlers.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "appserver/nomina/nomina_handlers.h"
#include "foundation/currency.h"
#include "foundation/data_packet.h"
#include "foundation/error.h"
#include "server_api/codec/json_values.h"

#include <QDate>
#include <QSqlQuery>

#include <memory>

namespace cardo {

namespace {

// Gives the name as a correlated subquery, so no join is needed and the outer table's row count
// stays the same. The table passed must be the one in the definition's FROM, because CB_CODIGO is
// qualified with it; an employee number that EMPLEADO lacks reads as NULL.
QString perNombreEmpleado(const char *tabla)
{
    // Concatenating a NULL would make the whole name NULL, hence the COALESCE on the second
    // surname. Surnames A and B with name C read "A B, C"; without B the result is "A , C".
    return QStringLiteral("(SELECT E.CB_APE_PAT || ' ' || COALESCE(E.CB_APE_MAT, '') || ', ' || E.CB_NOMBRES "
                          "FROM EMPLEADO E WHERE E.CB_CODIGO = %1.CB_CODIGO)")
        .arg(QString::fromLatin1(tabla));
}

// The period columns that open the definitions below. lectura filters by these same three names,
// so a definition without them could not be read by period.
std::vector<TableColumn> perColumnasPeriodo()
{
    return {columna("PE_YEAR", FieldType::SmallInt, 0, true),
            columna("PE_TIPO", FieldType::SmallInt, 0, true),
            columna("PE_NUMERO", FieldType::SmallInt, 0, true)};
}

// The day and hour exceptions of every employee of a period, with the employee's name (which the
// client fills as a number is typed; a column with a source is never written).
TableDef perExcepcionesDef()
{
    std::vector<TableColumn> c = perColumnasPeriodo();
    // OPERACION is not stored in FALTAS: its source is the literal NULL, so it is read empty and
    // the packet still has the field, ready for a delta to carry a row's own operation.
    c.insert(c.end(),
             {columna("CB_CODIGO", FieldType::Integer, 0, true),
              columna("PRETTYNAME", FieldType::String, 92, false, perNombreEmpleado("FALTAS")),
              columna("FA_FEC_INI", FieldType::Date, 0, true),
              columna("FA_DIA_HOR", FieldType::String, 1, true),
              columna("FA_MOTIVO", FieldType::SmallInt, 0, true), columna("FA_DIAS", FieldType::Float),
              columna("FA_HORAS", FieldType::Float), columna("US_CODIGO", FieldType::Integer),
              columna("OPERACION", FieldType::SmallInt, 0, false, QStringLiteral("NULL"))});
    // The name belongs to the packet, not to a table; the rows come from FALTAS through def.from.
    // No key is listed because this definition is used for reading.
    TableDef def = tablaDef("EXCEPCIONES_PERIODO", std::move(c), {});
    def.from = QStringLiteral("FALTAS");
    def.orderBy = QStringLiteral("CB_CODIGO, FA_FEC_INI, FA_DIA_HOR, FA_MOTIVO");
    return def;
}

// The amounts of every employee of a period: the amount whatever its side and the employee's name
// (the client looks the concept's description and type up in its catalogue).
TableDef perExcepMontosDef()
{
    std::vector<TableColumn> c = perColumnasPeriodo();
    // MO_MONTO adds both sides, so the reader need not know the concept's type: 500 and 0 give
    // 500, 0 and 120 give 120. A NULL on either side makes the sum NULL.
    c.insert(c.end(),
             {columna("CB_CODIGO", FieldType::Integer, 0, true),
              columna("PRETTYNAME", FieldType::String, 92, false, perNombreEmpleado("MOVIMIEN")),
              columna("CO_NUMERO", FieldType::Integer, 0, true),
              columna("MO_MONTO", FieldType::Currency, 0, false, QStringLiteral("(MO_PERCEPC + MO_DEDUCCI)")),
              columna("MO_REFEREN", FieldType::String, 8, true), columna("MO_ACTIVO", FieldType::String, 1),
              columna("MO_PER_CAL", FieldType::String, 1), columna("MO_PERCEPC", FieldType::Currency),
              columna("MO_DEDUCCI", FieldType::Currency), columna("MO_X_ISPT", FieldType::Currency),
              columna("MO_IMP_CAL", FieldType::Currency), columna("US_CODIGO", FieldType::Integer),
              columna("OPERACION", FieldType::SmallInt, 0, false, QStringLiteral("NULL"))});
    TableDef def = tablaDef("EXCEP_MONTOS_PERIODO", std::move(c), {});
    def.from = QStringLiteral("MOVIMIEN");
    def.orderBy = QStringLiteral("CB_CODIGO, CO_NUMERO, MO_REFEREN");
    return def;
}

// The one definition here that a delta is applied to, so it bears the table's own name and lists
// its key: a concept appears once per period.
TableDef perGlobalesDef()
{
    std::vector<TableColumn> c = perColumnasPeriodo();
    c.insert(c.end(),
             {columna("CO_NUMERO", FieldType::Integer, 0, true), columna("MG_FIJO", FieldType::String, 1),
              columna("MG_MONTO", FieldType::Currency), columna("US_CODIGO", FieldType::Integer)});
    TableDef def = tablaDef("MOV_GRAL", std::move(c),
                            {QStringLiteral("PE_YEAR"), QStringLiteral("PE_TIPO"),
                             QStringLiteral("PE_NUMERO"), QStringLiteral("CO_NUMERO")});
    def.orderBy = QStringLiteral("CO_NUMERO");
    return def;
}

// The payrolls of a period as the receipts-paid capture shows them.
TableDef perPagoRecibosDef()
{
    std::vector<TableColumn> c = perColumnasPeriodo();
    c.insert(c.end(), {columna("CB_CODIGO", FieldType::Integer, 0, true),
                       columna("PRETTYNAME", FieldType::String, 92, false, perNombreEmpleado("NOMINA")),
                       columna("NO_FEC_PAG", FieldType::Date), columna("NO_USR_PAG", FieldType::Integer)});
    // As with the exceptions, this is a reading view, here over NOMINA. grabaPagoRecibos writes
    // NO_FEC_PAG and NO_USR_PAG with its own statement, so no key is given.
    TableDef def = tablaDef("PAGO_RECIBOS", std::move(c), {});
    def.from = QStringLiteral("NOMINA");
    def.orderBy = QStringLiteral("CB_CODIGO");
    return def;
}

// Holds just the table that is saved through apply. The reading definitions are handed directly to
// readTable and need no entry.
TableCatalog perCreaCatalogo()
{
    TableCatalog catalog;
    catalog.add(perGlobalesDef());
    return catalog;
}

// Returns -1 when the period does not exist or its status is NULL. That value is below 4, so
// receipts are refused for such a period, and below 5, so the test for posted periods does not
// stop it.
int perStatusPeriodo(const QSqlDatabase &db, const QVariant &year, const QVariant &tipo,
                     const QVariant &numero)
{
    const QVariant v = sqlScalar(
        db,
        QStringLiteral("SELECT PE_STATUS FROM PERIODO WHERE PE_YEAR = ? AND PE_TIPO = ? AND PE_NUMERO = ?"),
        {year, tipo, numero});
    return v.isValid() && !v.isNull() ? v.toInt() : -1;
}

// Returns the date as ISO text, or an empty string for no date. Text is cut to its first ten
// characters, so "2024-03-15T08:30:00" gives "2024-03-15"; text that does not parse also comes
// back empty.
QString perFecha(const QVariant &v)
{
    if (v.isNull() || !v.isValid()) {
        return QString();
    }
    // The client's empty date (day 0, 1899-12-30) is no date.
    const QDate fecha =
        v.typeId() == QMetaType::QDate ? v.toDate() : QDate::fromString(v.toString().left(10), Qt::ISODate);
    return fecha.isValid() && fecha > QDate(1899, 12, 30) ? fecha.toString(Qt::ISODate) : QString();
}

// One object serves the whole set of operations. Its definitions are const and a request's data
// stays in local variables, so calls leave nothing behind in it. It keeps references to the
// storage and the rights table, which must outlive it.
class PeriodoNominaHandlerSet final
{
public:
    PeriodoNominaHandlerSet(ServerStorage &storage, RightsTable &rights)
        : m_storage(storage)
        , m_rights(rights)
    {}

    // These three reads differ only in their definition, and leePeriodo lets them honour
    // lSoloAltas.
    void getDatosExcepciones(OperationCall &call, JsonWriter &out) { leePeriodo(call, out, m_excepciones); }
    void getDatosExcepMontos(OperationCall &call, JsonWriter &out) { leePeriodo(call, out, m_excepMontos); }
    void getPagoRecibos(OperationCall &call, JsonWriter &out) { leePeriodo(call, out, m_pagoRecibos); }

    // Passes false to lectura, so lSoloAltas is not consulted and the period's stored rows are
    // returned.
    void getDatosExcepGlobales(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        DeltaRequest::writePacket(out,
                                  DataSetOperations::readTable(m_storage.empresaSoloLectura(call.empresa),
                                                               m_globales, lectura(call, r, false)));
    }

    // applyExcept gets two functions: the first returns a row's reason for refusal, or an empty
    // string to accept it, and the second writes the part that was accepted. A new rule belongs in
    // the first, before anything is written.
    void grabaExcepGlobales(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        PacketContent delta = DeltaRequest::delta(r);
        r.integer(QLatin1String("ErrorCount"));
        // The bits depend on what the delta holds, so this comes after decoding it and before the
        // writable database is opened.
        exigeBits(call, PeriodoNominaHandlers::kDerechoGlobales, DataSetOperations::bitsNeeded(delta));
        const QSqlDatabase db = m_storage.empresa(call.empresa);
        DeltaOptions options;
        options.database = call.empresa;
        // A delta without fields has no columns to look up. It goes straight to apply for its
        // reconcile answer, and the code below can count on having fields.
        if (delta.fields.empty()) {
            DeltaRequest::writeReconcile(out,
                                         DeltaRequest::apply(db, m_catalogo, m_globales, delta, options));
            return;
        }
        // The session's user is stamped on the delta before it is split, so the part that reaches
        // apply already carries it. The field positions are looked up afterwards, on the delta in
        // its final form.
        DeltaRequest::marcaUsuario(delta, call.session->usuario);
        const int fijo = campoDelPaquete(delta, "MG_FIJO");
        const int monto = campoDelPaquete(delta, "MG_MONTO");
        // The group and the right are the same for the whole request, so this is resolved once and
        // not per row.
        const bool excede =
            m_rights.tieneDerecho(call.session->grupo, call.empresa,
                                  PeriodoNominaHandlers::kDerechoExcederLimites, DerechoConsulta);
        const DeltaResult result = DeltaRequest::applyExcept(
            delta,
            [&](ColumnStore::Slot slot) -> QString {
                const auto valor = [&](const char *campo) {
                    return valorFinalDelPaquete(delta, campoDelPaquete(delta, campo), slot);
                };
                // Both the row replaced and the row it becomes belong to writable periods.
                for (const ColumnStore::Slot s :
                     {delta.status[slot] == DeltaStatus::Modified ? slot - 1 : slot, slot}) {
                    const int status =
                        perStatusPeriodo(db, valorDelPaquete(delta, campoDelPaquete(delta, "PE_YEAR"), s),
                                         valorDelPaquete(delta, campoDelPaquete(delta, "PE_TIPO"), s),
                                         valorDelPaquete(delta, campoDelPaquete(delta, "PE_NUMERO"), s));
                    // The verb follows the kind of row: a deletion refused for a period in status
                    // 5 ends in "No Se Puede Borrar".
                    if (status >= 5) {
                        return QStringLiteral("Nómina Ya Fué Afectada, No Se Puede ") +
                               (delta.status[slot] == DeltaStatus::Inserted  ? QStringLiteral("Agregar")
                                : delta.status[slot] == DeltaStatus::Deleted ? QStringLiteral("Borrar")
                                                                             : QStringLiteral("Modificar"));
                    }
                }
                // A deletion brings no amount to check. This exit stands after the status test so
                // that rows of posted periods are not deleted through it.
                if (delta.status[slot] == DeltaStatus::Deleted) {
                    return QString();
                }
                // Any value but "N" counts as fixed, an empty one included, so a row that does not
                // say which kind it is goes through the limits.
                const bool esFijo = valorFinalDelPaquete(delta, fijo, slot).toString() != QLatin1String("N");
                // For a formula row, no amount and a zero amount are equally acceptable. For a
                // fixed row, a missing amount is checked against the limits as a default Currency.
                const std::optional<Currency> cantidad = monedaDelPaquete(delta, monto, slot);
                if (!esFijo) {
                    // A formula exception carries no amount.
                    if (cantidad.has_value() && !cantidad->isZero()) {
                        return QStringLiteral("Una Excepción con Fórmula No Lleva Monto");
                    }
                    return QString();
                }
                // With right 612 the limit check is not run at all, and so neither is its message
                // for an unknown concept.
                return excede ? QString()
                              : fueraDeLimite(db, valor("CO_NUMERO").toInt(), cantidad.value_or(Currency()));
            },
            [&](const PacketContent &parte) {
                return DeltaRequest::apply(db, m_catalogo, m_globales, parte, options);
            });
        DeltaRequest::writeReconcile(out, result);
    }

    // Updates payrolls that already exist. An inserted row is treated like a modified one and
    // creates no NOMINA record; deletions are refused, since a receipt cannot remove its payroll.
    void grabaPagoRecibos(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        PacketContent delta = DeltaRequest::delta(r);
        r.integer(QLatin1String("ErrorCount"));
        // Recording a receipt changes its payroll: the bit to modify.
        if (!delta.fields.empty()) {
            exigeBits(call, PeriodoNominaHandlers::kDerechoRecibos, DerechoModifica);
        }
        // Declared outside the block so that an empty delta takes the same way out, with a count
        // of zero.
        std::vector<ReconcileEntry> refused;
        if (!delta.fields.empty()) {
            const QSqlDatabase db = m_storage.empresa(call.empresa);
            const int campoYear = campoDelPaquete(delta, "PE_YEAR");
            const int campoTipo = campoDelPaquete(delta, "PE_TIPO");
            const int campoNumero = campoDelPaquete(delta, "PE_NUMERO");
            const int campoEmpleado = campoDelPaquete(delta, "CB_CODIGO");
            const int campoFecha = campoDelPaquete(delta, "NO_FEC_PAG");
            SqlTransaction transaction(db);
            // A modified row takes two slots, the replaced row and then its new values. The first
            // has neither of the accepted statuses, so the loop passes over it and runs one UPDATE
            // per change.
            for (ColumnStore::Slot slot = 0; slot < delta.rows.slotCount(); ++slot) {
                const DeltaStatus status = delta.status[slot];
                if (status != DeltaStatus::Inserted && status != DeltaStatus::Modified) {
                    if (status == DeltaStatus::Deleted) {
                        refused.push_back({status, delta.recordIds[slot],
                                           QStringLiteral("No Se Puede Borrar Una Nómina Desde Sus Recibos"),
                                           QString()});
                    }
                    continue;
                }
                const QVariant year = valorFinalDelPaquete(delta, campoYear, slot);
                const QVariant tipo = valorFinalDelPaquete(delta, campoTipo, slot);
                const QVariant numero = valorFinalDelPaquete(delta, campoNumero, slot);
                const int empleado = valorFinalDelPaquete(delta, campoEmpleado, slot).toInt();
                // The entry keeps the row's status and record id, which tie the message to the
                // client's row.
                const auto rechaza = [&](const QString &mensaje) {
                    refused.push_back({status, delta.recordIds[slot], mensaje, QString()});
                };
                // Status 3 is refused while 4, 5 and 6 pass, so receipts can still be recorded
                // once the period is posted. A period that does not exist gives -1 and gets the
                // same message.
                if (perStatusPeriodo(db, year, tipo, numero) < 4) {
                    rechaza(QStringLiteral("La Nómina No Ha Sido Calculada Completamente"));
                    continue;
                }
                const QString fecha = perFecha(valorFinalDelPaquete(delta, campoFecha, slot));
                QSqlQuery q = sqlPrepare(
                    db,
                    QStringLiteral("UPDATE NOMINA SET NO_FEC_PAG = ?, NO_USR_PAG = ? WHERE PE_YEAR = ? AND "
                                   "PE_TIPO = ? AND PE_NUMERO = ? AND CB_CODIGO = ?"));
                // An empty date is bound as NULL, which clears a payment recorded earlier; the
                // user is written in that case too. The binds are positional and must keep the
                // order of the statement's marks.
                q.addBindValue(fecha.isEmpty() ? QVariant() : QVariant(fecha));
                q.addBindValue(call.session->usuario);
                q.addBindValue(year);
                q.addBindValue(tipo);
                q.addBindValue(numero);
                q.addBindValue(empleado);
                sqlRun(q);
                // An UPDATE that matches no row is not an SQL error, so the count is what reveals
                // an employee without a payroll in the period.
                if (q.numRowsAffected() < 1) {
                    rechaza(
                        QStringLiteral("El Empleado #%1 No Tiene Registro de Nomina Para El Periodo Activo")
                            .arg(empleado));
                }
            }
            // Refused rows do not undo the others: they changed nothing, and the accepted ones are
            // committed together.
            transaction.commit();
        }
        DeltaRequest::writeReconcile(out, int(refused.size()),
                                     DataPacket::encodeReconcile(delta.fields, refused));
    }

    // Result tells whether the payroll exists, not whether it was paid. An unpaid payroll gives
    // true with an empty date; a missing one gives false, an empty date and user 0.
    void validaNominaEmpleado(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        QSqlQuery q =
            sqlExec(m_storage.empresaSoloLectura(call.empresa),
                    QStringLiteral("SELECT NO_FEC_PAG, NO_USR_PAG FROM NOMINA WHERE CB_CODIGO = ? AND "
                                   "PE_YEAR = ? AND PE_TIPO = ? AND PE_NUMERO = ?"),
                    {r.integer(QLatin1String("iEmpleado")), r.integer(QLatin1String("iYear")),
                     r.integer(QLatin1String("iTipo")), r.integer(QLatin1String("iPeriodo"))});
        const bool hay = q.next();
        // The query has a current row only when next() succeeded, so its columns are read under
        // that condition.
        const QString fecha = hay ? perFecha(q.value(0)) : QString();
        out.beginObject();
        out.name(QLatin1String("dFecha"))
            .string(dateToJson(fecha.isEmpty() ? DateTime()
                                               : DateTime::fromQDate(QDate::fromString(fecha, Qt::ISODate))));
        out.name(QLatin1String("iUsuario")).number(hay ? q.value(1).toInt() : 0);
        out.name(QLatin1String("Result")).boolean(hay);
        out.endObject();
    }

private:
    // conSoloAltas says whether the operation takes the lSoloAltas flag; when it is false, the
    // request is not asked for it.
    TableRead lectura(OperationCall &call, const RequestReader &r, bool conSoloAltas)
    {
        TableRead read;
        // Only new rows: no period has year -1, so the list comes back empty with its fields.
        const bool soloAltas = conSoloAltas && r.boolean(QLatin1String("lSoloAltas"));
        read.equals = {{QStringLiteral("PE_YEAR"), soloAltas ? -1 : r.integer(QLatin1String("iYear"))},
                       {QStringLiteral("PE_TIPO"), r.integer(QLatin1String("iTipo"))},
                       {QStringLiteral("PE_NUMERO"), r.integer(QLatin1String("iPeriodo"))}};
        read.operationName = call.operationName;
        return read;
    }

    void leePeriodo(OperationCall &call, JsonWriter &out, const TableDef &def)
    {
        const RequestReader r(call.request, call.operationName);
        DeltaRequest::writePacket(out,
                                  DataSetOperations::readTable(m_storage.empresaSoloLectura(call.empresa),
                                                               def, lectura(call, r, true)));
    }

    void exigeBits(OperationCall &call, int derecho, int bits)
    {
        exigeBitsGrabar(m_rights, call, derecho, bits);
    }

    // The refusal of a fixed amount outside its concept's active limits; empty when it fits.
    static QString fueraDeLimite(const QSqlDatabase &db, int concepto, Currency monto)
    {
        // Uses the check that NominaHandlers publishes, so global exceptions follow the same
        // limits and wording as that module.
        return NominaHandlers::fueraDeLimite(db, concepto, monto);
    }

    ServerStorage &m_storage;
    RightsTable &m_rights;
    const TableDef m_excepciones = perExcepcionesDef();
    const TableDef m_excepMontos = perExcepMontosDef();
    const TableDef m_globales = perGlobalesDef();
    const TableDef m_pagoRecibos = perPagoRecibosDef();
    // apply receives both this catalogue and m_globales. Both come from perGlobalesDef, so a
    // change to MOV_GRAL is made there once.
    const TableCatalog m_catalogo = perCreaCatalogo();
};

} // namespace

// Built on the first call and kept for the life of the program, so callers may hold the reference.
const TableCatalog &PeriodoNominaHandlers::catalogo()
{
    static const TableCatalog catalog = perCreaCatalogo();
    return catalog;
}

// The right in each row admits the call; the two saves then ask for the specific bits themselves.
// The rows share one handler set through the shared pointer.
std::vector<OperationRow> PeriodoNominaHandlers::operaciones(ServerStorage &storage, RightsTable &rights)
{
    using H = PeriodoNominaHandlerSet;
    FilasDeHandlers<H> filas(std::make_shared<H>(storage, rights));
    // The unqualified constants are this class's own: kDerechoDiasHoras is 77 here, while
    // NominaHandlers has 72 under the same name.
    filas.agrega("GetDatosExcepciones", Acceso::ConDerecho, kDerechoDiasHoras, &H::getDatosExcepciones);
    filas.agrega("GetDatosExcepMontos", Acceso::ConDerecho, kDerechoMontos, &H::getDatosExcepMontos);
    filas.agrega("GetDatosExcepGlobales", Acceso::ConDerecho, kDerechoGlobales, &H::getDatosExcepGlobales);
    filas.agrega("GrabaExcepGlobales", Acceso::ConDerecho, kDerechoGlobales, &H::grabaExcepGlobales);
    filas.agrega("GetPagoRecibos", Acceso::ConDerecho, kDerechoRecibos, &H::getPagoRecibos);
    filas.agrega("GrabaPagoRecibos", Acceso::ConDerecho, kDerechoRecibos, &H::grabaPagoRecibos);
    filas.agrega("ValidaNominaEmpleado", Acceso::ConDerecho, kDerechoRecibos, &H::validaNominaEmpleado);
    return filas.filas();
}

} // namespace cardo
