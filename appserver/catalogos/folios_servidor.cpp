/*
 * Declares the receipt series with their nested order rows, and registers how they are read and
 * saved. A read runs one query for the series and one more for the order rows of each, which
 * become a packet in the last cell of the series' row. A save hands the delta to the nested
 * applier with a check that may refuse a series, then removes order rows left without a series,
 * commits and answers. Both ways depend on the field "qryDetail", which exists in the packets and
 * not in the database.
 */
#include "appserver/catalogos/catalogos_module.h"

#include "appserver/core/data_packet_writer.h"
#include "appserver/core/delta_anidado.h"
#include "appserver/core/delta_request.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "foundation/error.h"

#include <QSqlQuery>

#include <optional>

namespace cardo {

// The receipt folios (FOLIO_REC, catalogue 10): at most five numbering series, numbered 1 to 5,
// each with the order of its receipts (ORD_FOLIO), which travels nested in the series' row (the
// field "qryDetail") both ways. GetFolios reads them with the consult bit of the folios' right;
// GrabaCatalogo writes each series with its order rows as one unit in one transaction: a series
// numbered outside 1 to 5, or order rows that belong to another series, are refused with the row,
// and the order rows of a deleted series go with it.

namespace {

const QString kFoliosTabla = QStringLiteral("FOLIO_REC");
const QString kFoliosOrden = QStringLiteral("ORD_FOLIO");
// Sets both the upper limit of the check and the number shown in its message.
constexpr int kFoliosMaximo = 5;

// Turns the columns of a table into packet fields. The nested fields go only to columns of type
// DataSet, so GetFolios calls it twice: for the order table with none, and for the series with
// that result.
std::vector<FieldDef> foliosCampos(const TableDef &tabla, const std::vector<FieldDef> &anidados = {})
{
    std::vector<FieldDef> campos;
    for (const TableColumn &c : tabla.columns) {
        FieldDef f{c.name, c.type, c.size, c.required, c.readOnly};
        if (c.type == FieldType::DataSet) {
            f.nestedFields = anidados;
        }
        campos.push_back(std::move(f));
    }
    return campos;
}

// The integer of a cell, nullopt when null or not an integer.
std::optional<qint64> foliosEntero(const PacketContent &paquete, int campo, ColumnStore::Slot slot)
{
    // A field missing from the packet arrives as a negative index, and the row may be kNoSlot;
    // both must be ruled out before the cell is looked at.
    if (campo < 0 || slot == ColumnStore::kNoSlot || paquete.rows.isNull(campo, slot)) {
        return std::nullopt;
    }
    // Integers may be held in 32 or 64 bits, and both widen to the same type so that they can be
    // compared. Any other storage gives nullopt, which the caller refuses as a series number.
    switch (paquete.rows.kind(campo)) {
    case StorageKind::Int32:
        return paquete.rows.int32At(campo, slot);
    case StorageKind::Int64:
        return paquete.rows.int64At(campo, slot);
    default:
        return std::nullopt;
    }
}

// Why a series' change may not be written; nullopt when it may.
std::optional<QString> foliosRechazo(const PacketContent &delta, ColumnStore::Slot original,
                                     ColumnStore::Slot slot)
{
    // A deletion brings no new values to check, and its order rows are swept after the changes are
    // applied.
    if (delta.status[slot] == DeltaStatus::Deleted) {
        return std::nullopt;
    }
    const int codigo = campoDelPaquete(delta, "FL_CODIGO");
    // A changed row marks the fields that keep their value, which then has to be read from the
    // original row. If only the description of series 3 changes, the 3 comes from there; an
    // inserted row has no original and is read directly.
    const ColumnStore::Slot de =
        original != ColumnStore::kNoSlot && delta.isUnchanged(slot, codigo) ? original : slot;
    const std::optional<qint64> numero = foliosEntero(delta, codigo, de);
    // A null number is refused like one out of range: 0 and 6 fail, 1 and 5 pass.
    if (!numero || *numero < 1 || *numero > kFoliosMaximo) {
        return QString::fromUtf8("Código de Folio Debe Ser Un Número Del 1 al %1").arg(kFoliosMaximo);
    }
    const int detalle = campoDelPaquete(delta, "qryDetail");
    // Without order rows in the change there is nothing more to compare, and the series is
    // accepted on its number alone.
    if (detalle < 0 || delta.rows.isNull(detalle, slot) || delta.isUnchanged(slot, detalle)) {
        return std::nullopt;
    }
    const std::string_view celda = delta.rows.bytesAt(detalle, slot);
    // The cell holds a complete packet of its own, with its own fields, rows and statuses.
    const PacketContent orden = DataPacket::decode(QByteArray(celda.data(), qsizetype(celda.size())));
    const int serie = campoDelPaquete(orden, "FL_CODIGO");
    ColumnStore::Slot anterior = ColumnStore::kNoSlot;
    for (ColumnStore::Slot s = 0; s < orden.rows.slotCount(); ++s) {
        // In a delta the original row comes just before its changed one, so it is kept for the
        // next turn and not checked itself. In a packet of another kind the status is not
        // consulted and each row is checked as it stands.
        if (orden.kind == PacketKind::Delta && orden.status[s] == DeltaStatus::Original) {
            anterior = s;
            continue;
        }
        // The same rule as for the series' number: a value left unchanged is read from the
        // original.
        const ColumnStore::Slot valor =
            anterior != ColumnStore::kNoSlot && orden.isUnchanged(s, serie) ? anterior : s;
        // The number is known to be set here, so an order row with a null series differs and is
        // refused too. In series 2, a row that says 4 refuses the whole series. Deleted order rows
        // are compared as well.
        if (foliosEntero(orden, serie, valor) != numero) {
            return QStringLiteral("El orden de un folio pertenece a otro folio");
        }
        // Forgets the original once used, so that an inserted row that follows is not paired with
        // it.
        anterior = ColumnStore::kNoSlot;
    }
    return std::nullopt;
}

} // namespace

void catalogosFoliosTablas(TableCatalog &catalog)
{
    TableColumn detalle = columna("qryDetail", FieldType::DataSet);
    // The table has no such column, so its source in SQL is NULL. It must stay last in the list
    // below, because GetFolios fills the other cells by position and appends this one.
    detalle.source = QStringLiteral("NULL");
    catalog.add(tablaDef(
        "FOLIO_REC",
        {columna("FL_CODIGO", FieldType::SmallInt, 0, true), columna("FL_DESCRIP", FieldType::String, 30),
         columna("FL_MONTO", FieldType::String, 255), columna("FL_REPITE", FieldType::String, 1, true),
         columna("FL_MONEDA", FieldType::Float), columna("FL_CEROS", FieldType::String, 1, true),
         columna("FL_INICIAL", FieldType::Integer), columna("FL_FINAL", FieldType::Integer),
         columna("QU_CODIGO", FieldType::String, 8), columna("FL_FILTRO", FieldType::String, 255), detalle},
        {QStringLiteral("FL_CODIGO")}));
    // The position is part of the key, so a series cannot hold two order rows at the same place.
    catalog.add(tablaDef("ORD_FOLIO",
                         {columna("FL_CODIGO", FieldType::SmallInt, 0, true),
                          columna("OF_POSICIO", FieldType::Integer, 0, true),
                          columna("OF_CAMPO", FieldType::String, 255, true),
                          columna("OF_TITULO", FieldType::String, 60),
                          columna("OF_DESCEND", FieldType::String, 1, true)},
                         {QStringLiteral("FL_CODIGO"), QStringLiteral("OF_POSICIO")}));
}

void catalogosFoliosOperaciones(CatalogosServidor &servidor, ModuleTable &tabla)
{
    const DescriptorCatalogo &folios = descriptorCatalogo(Cds::Folios);
    tabla.operations.push_back(
        {QStringLiteral("GetFolios"), Acceso::ConDerecho, folios.derecho, DerechoConsulta,
         [&servidor](OperationCall &call, JsonWriter &out) {
             const TableCatalog &catalogo = CatalogosModule::catalogo();
             const TableDef &series = catalogo.table(kFoliosTabla);
             const TableDef &orden = catalogo.table(kFoliosOrden);
             const QSqlDatabase db = servidor.db(call);
             DataPacketWriter writer(foliosCampos(series, foliosCampos(orden)), series.keyPositions());
             QString columnas;
             for (const TableColumn &c : series.columns) {
                 // Leaves the nested column out of the SELECT. As it is the last one, the
                 // positions of the result still match those of the table.
                 if (c.type != FieldType::DataSet) {
                     columnas += (columnas.isEmpty() ? QString() : QStringLiteral(", ")) + c.name;
                 }
             }
             QSqlQuery q = sqlExec(
                 db, QStringLiteral("SELECT %1 FROM %2 ORDER BY FL_CODIGO").arg(columnas, kFoliosTabla));
             while (q.next()) {
                 std::vector<QVariant> fila;
                 // Stops one short of the column count, since the last cell is the packet added
                 // below.
                 for (int i = 0; i < int(series.columns.size()) - 1; ++i) {
                     fila.push_back(q.value(i));
                 }
                 TableRead lectura;
                 // Value 0 is FL_CODIGO, the first column of the table, and limits the read to the
                 // order rows of this series.
                 lectura.equals.push_back({QStringLiteral("FL_CODIGO"), q.value(0)});
                 fila.emplace_back(DataSetOperations::readTable(db, orden, lectura));
                 writer.addRow(fila);
             }
             DeltaRequest::writePacket(out, writer.packet());
         },
         true});
    servidor.registraGrabado(folios.numero, [&servidor](OperationCall &call, JsonWriter &out,
                                                        const DescriptorCatalogo &,
                                                        const PacketContent &delta) {
        const TableCatalog &catalogo = CatalogosModule::catalogo();
        // A delta without fields brings no changes, so the answer goes out before a transaction is
        // opened.
        if (delta.fields.empty()) {
            DeltaRequest::writeNothingToSave(out, catalogo.table(kFoliosTabla));
            return;
        }
        const QSqlDatabase db = servidor.db(call);
        DeltaOptions opciones;
        opciones.database = call.empresa;
        // The transaction is opened here and not by the applier, so that the sweep below is
        // committed together with the changes.
        opciones.inTransaction = true;
        SqlTransaction transaction(db);
        const DeltaResult resultado =
            DeltaAnidado::aplica(db, catalogo, catalogo.table(kFoliosTabla), catalogo.table(kFoliosOrden),
                                 delta, opciones, &foliosRechazo);
        // Runs after the deletions are applied, when the series is already missing from FOLIO_REC,
        // and within the same transaction. It looks at the whole table, so it removes order rows
        // without a series whatever left them there.
        sqlExec(db, QStringLiteral("DELETE FROM ORD_FOLIO WHERE FL_CODIGO NOT IN (SELECT FL_CODIGO FROM "
                                   "FOLIO_REC)"));
        transaction.commit();
        // Answers only after the commit, so the client is not told of changes that could still
        // fail to be stored.
        DeltaRequest::writeReconcile(out, resultado);
    });
}

} // namespace cardo
