/*
 * Reads and saves one numeric table as two packets: its header, and its periods with the brackets
 * of each nested in the field "qryDetail". Reading starts from the periods and fetches the
 * brackets of one period at a time. Saving applies the header's delta first, because the codes
 * refused there decide which periods are refused next, and then hands each period with its
 * brackets to DeltaAnidado. Both steps run between the opening and the commit of one transaction.
 * The definitions that agregaAlCatalogo adds have to be in the catalog before a read or a save,
 * since both look their tables up there.
 */
#include "appserver/core/delta_request.h"
#include "appserver/tablas/tablas_numericas.h"

#include "appserver/core/data_packet_writer.h"
#include "appserver/core/delta_anidado.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "foundation/date_time.h"
#include "foundation/error.h"

#include <QDate>
#include <QSet>
#include <QSqlQuery>

#include <optional>

namespace cardo {

namespace {

// These names tie the catalog, the packets and the save together: agregaAlCatalogo spells the
// nested column "qryDetail" out again, and it has to stay equal to kNumDetalle, which the save
// passes on.
const QString kNumPeriodos = QStringLiteral("TART80");
const QString kNumTramos = QStringLiteral("ART_80");
const QString kNumDetalle = QStringLiteral("qryDetail");

// The fields of a period with those of its brackets nested inside. Reads and empty reconciles both
// take them from here, so a column added to ART_80 reaches both.
std::vector<FieldDef> numPeriodFields(const TableCatalog &catalog)
{
    return DeltaAnidado::campos(catalog.table(kNumPeriodos), DeltaAnidado::campos(catalog.table(kNumTramos)));
}

// The table code of a delta row: its new value, or the original one when it did not change.
std::optional<qint64> numCodigoOf(const PacketContent &delta, int field, ColumnStore::Slot slot,
                                  ColumnStore::Slot original)
{
    // A changed row leaves out the values that did not change, so an unchanged code has to be read
    // from the slot of the original row. Without an original, as in a new row, the row's own slot
    // is the only source.
    if (original != ColumnStore::kNoSlot && delta.isUnchanged(slot, field)) {
        return enteroDelPaquete(delta, field, original);
    }
    return enteroDelPaquete(delta, field, slot);
}

// The codes of the header rows that the save refused: their periods are refused with them.
QSet<qint64> numRefusedCodes(const PacketContent &header, const DeltaResult &result)
{
    QSet<qint64> codes;
    // This return also covers a save without a header delta: graba then sets the count to 0, and
    // the field lookup below never meets a packet that has no fields.
    if (result.errorCount == 0) {
        return codes;
    }
    const PacketContent refused = DataPacket::decode(result.reconcile);
    const QSet<quint64> ids(refused.recordIds.begin(), refused.recordIds.end());
    const int field = campoDelPaquete(header, QStringLiteral("NU_CODIGO"));
    ColumnStore::Slot original = ColumnStore::kNoSlot;
    for (ColumnStore::Slot s = 0; s < header.rows.slotCount(); ++s) {
        // An original row comes just before the row that changes it. Its slot is remembered for
        // that next row only and cleared at the end of the loop, so it can't be paired with a
        // later one.
        if (header.status[s] == DeltaStatus::Original) {
            original = s;
            continue;
        }
        if (ids.contains(header.recordIds[s])) {
            // Both codes count when a refused row changes the code. If 5 was to become 8, the
            // result holds 5 and 8, and periods sent under either code are refused. With an
            // unchanged code both reads give 5 and the set keeps it once.
            if (original != ColumnStore::kNoSlot) {
                if (const auto before = enteroDelPaquete(header, field, original)) {
                    codes.insert(*before);
                }
            }
            if (const auto code = numCodigoOf(header, field, s, original)) {
                codes.insert(*code);
            }
        }
        original = ColumnStore::kNoSlot;
    }
    return codes;
}

// Each period is applied with its nested brackets as one unit; the periods of a refused header
// are refused with it.
DeltaResult numSavePeriods(const QSqlDatabase &db, const TableCatalog &catalog, const PacketContent &delta,
                           const DeltaOptions &options, const QSet<qint64> &refusedCodes)
{
    const int codigo = campoDelPaquete(delta, QStringLiteral("NU_CODIGO"));
    return DeltaAnidado::aplica(
        db, catalog, catalog.table(kNumPeriodos), catalog.table(kNumTramos), delta, options,
        [&](const PacketContent &d, ColumnStore::Slot original,
            ColumnStore::Slot slot) -> std::optional<QString> {
            // A period is matched by the code it would have after the save. If the header with
            // code 1 was refused, a period row with code 1 gets the message and its brackets are
            // not kept. A row without a code is not refused here and goes on to the normal save.
            const auto code = numCodigoOf(d, codigo, slot, original);
            if (code && refusedCodes.contains(*code)) {
                return QStringLiteral("La tabla numérica %1 no se grabó").arg(*code);
            }
            return std::nullopt;
        },
        kNumDetalle);
}

} // namespace

void TablasNumericas::agregaAlCatalogo(TableCatalog &catalog)
{
    TableDef numerica;
    numerica.name = QStringLiteral("NUMERICA");
    numerica.columns = {columna("NU_CODIGO", FieldType::Integer, 0, true),
                        columna("NU_DESCRIP", FieldType::String, 30, true),
                        columna("NU_INGLES", FieldType::String, 30), columna("NU_NUMERO", FieldType::Float),
                        columna("NU_TEXTO", FieldType::String, 30)};
    numerica.key = QStringList{QStringLiteral("NU_CODIGO")};
    catalog.add(std::move(numerica));

    // The brackets travel inside their period: the nested field is never a column of the table.
    TableDef periodos;
    periodos.name = kNumPeriodos;
    // The position matters as well as the name: leePeriodos fills its rows by position, with the
    // nested packet last.
    TableColumn detalle = columna("qryDetail", FieldType::DataSet);
    detalle.source = QStringLiteral("NULL");
    periodos.columns = {columna("NU_CODIGO", FieldType::Integer, 0, true),
                        columna("TI_INICIO", FieldType::Date, 0, true),
                        columna("TI_DESCRIP", FieldType::String, 30), detalle};
    periodos.key = QStringList{QStringLiteral("NU_CODIGO"), QStringLiteral("TI_INICIO")};
    catalog.add(std::move(periodos));

    TableDef tramos;
    tramos.name = kNumTramos;
    tramos.columns = {
        columna("NU_CODIGO", FieldType::Integer, 0, true), columna("TI_INICIO", FieldType::Date, 0, true),
        columna("A80_LI", FieldType::Float, 0, true), columna("A80_CUOTA", FieldType::Float, 0, true),
        columna("A80_TASA", FieldType::Float, 0, true)};
    // Each key extends the one above it: code, then start date, then lower limit. Two brackets of
    // one period therefore can't share a limit, while the same limit may appear again in another
    // period.
    tramos.key =
        QStringList{QStringLiteral("NU_CODIGO"), QStringLiteral("TI_INICIO"), QStringLiteral("A80_LI")};
    catalog.add(std::move(tramos));
}

QByteArray TablasNumericas::leeEncabezado(const QSqlDatabase &db, const TableCatalog &catalog, int codigo)
{
    // The code is the whole key of NUMERICA, so the packet has one row at most. Without a match it
    // still carries the fields, and a client can append a new header to it.
    TableRead read;
    read.equals.push_back({QStringLiteral("NU_CODIGO"), codigo});
    return DataSetOperations::readTable(db, catalog.table(QStringLiteral("NUMERICA")), read);
}

QByteArray TablasNumericas::leePeriodos(const QSqlDatabase &db, const TableCatalog &catalog, int codigo)
{
    const TableDef &periodos = catalog.table(kNumPeriodos);
    DataPacketWriter writer(numPeriodFields(catalog), periodos.keyPositions());
    QSqlQuery query = sqlExec(
        db, QStringLiteral("SELECT TI_INICIO, TI_DESCRIP FROM TART80 WHERE NU_CODIGO = ? ORDER BY TI_INICIO"),
        {codigo});
    while (query.next()) {
        const QDate inicio = query.value(0).toDate();
        // The date is the link to the brackets in the next query, so a period whose date can't be
        // read stops the whole read instead of being left out of the answer.
        if (!inicio.isValid()) {
            throw Error(QStringLiteral("La tabla numérica %1 tiene un periodo sin fecha válida").arg(codigo));
        }
        TableRead read;
        read.equals.push_back({QStringLiteral("NU_CODIGO"), codigo});
        read.equals.push_back({QStringLiteral("TI_INICIO"), inicio});
        // One query per period, run while the outer query is still open on the same connection.
        // Its fields are the columns of ART_80, the same ones that numPeriodFields nests.
        const QByteArray brackets = DataSetOperations::readTable(db, catalog.table(kNumTramos), read);
        // The values follow the column order of numPeriodFields. A NULL description stays a null
        // value, so it is not turned into an empty text.
        writer.addRow({codigo, DateTime::fromQDate(inicio).days(),
                       query.value(1).isNull() ? QVariant() : QVariant(query.value(1).toString()), brackets});
    }
    return writer.packet();
}

NumericaGrabada TablasNumericas::graba(const QSqlDatabase &db, const TableCatalog &catalog,
                                       const PacketContent &encabezado, const PacketContent &periodos,
                                       const QString &database)
{
    const TableDef &numerica = catalog.table(QStringLiteral("NUMERICA"));
    DeltaOptions options;
    options.database = database;
    options.inTransaction = true;
    NumericaGrabada result;
    SqlTransaction transaction(db);
    // No fields means that the client sent no change. It still gets a reconcile packet with the
    // header's fields, no rows and a count of 0, so both answers have the same form whether there
    // was a change or not.
    if (encabezado.fields.empty()) {
        result.encabezado = {0, DataPacket::encodeReconcile(DeltaAnidado::campos(numerica), {})};
    } else {
        result.encabezado = DataSetOperations::applyDelta(db, catalog, numerica, encabezado, options);
    }
    if (periodos.fields.empty()) {
        result.periodos = {0, DataPacket::encodeReconcile(numPeriodFields(catalog), {})};
    } else {
        // The header's result is an input here, so this step can't move above the header's save.
        result.periodos =
            numSavePeriods(db, catalog, periodos, options, numRefusedCodes(encabezado, result.encabezado));
    }
    // Refused rows do not stop the commit: they are reported in the result, and the accepted ones
    // are kept. An exception from either step leaves before this line.
    transaction.commit();
    return result;
}

} // namespace cardo
