/*
 * Serves the benefit tables both ways between the client's packets and the database. The two
 * definitions registered in the catalog drive everything: the read builds its field list and its
 * SELECT from the same column order, then fills the last field with a packet of year rows. The
 * save walks the delta one change at a time inside a single transaction. Each change is checked
 * first, then tried by the fast insert, then by the general save if the fast way did not apply or
 * did not finish. Refusals are collected, not thrown, so one refused table does not stop the ones
 * after it.
 */
#include "appserver/catalogos/catalogos_module.h"

#include "appserver/core/data_packet_writer.h"
#include "appserver/core/delta_anidado.h"
#include "appserver/core/delta_request.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/sql_insercion_lote.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "foundation/data_packet.h"
#include "foundation/error.h"

#include <QSqlQuery>

#include <optional>

namespace cardo {

// The benefit tables of the module "catalogos": GetPrestaciones reads every table with its year
// rows nested in the field qryDetail, and GrabaCatalogo writes a table and its rows together.
// Each table change is one unit with its rows (a refused row leaves the table and all its rows
// as they were); a row that names another table than the one it travels in, or a year outside
// 1 to 99, is refused before anything is written. A deleted table takes its rows with it.
//
// Rows that are only added (a new table, years appended) go in through one prepared statement
// (SqlInsercionLote): the unit stands or falls whole, so they need no savepoint of their own.
// When that insert fails the unit is rolled back and written again by the general nested save,
// which words the refusal as every other save does.

static const char *const kPrestacionesTabla = "SSOCIAL";
static const char *const kPrestacionesRenglones = "PRESTACI";
// The same name serves as the column of the definition, as the field looked up in an incoming
// delta and as the field named to the general save, so the three cannot drift apart.
static const char *const kPrestacionesDetalle = "qryDetail";

// Turns a table definition into packet fields in the same order, since the rows are later filled
// by position. It is called twice for a read: first for the year rows, with nothing nested, and
// that result is then passed as anidados for the table itself.
static std::vector<FieldDef> prestacionesCampos(const TableDef &tabla,
                                                const std::vector<FieldDef> &anidados = {})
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

// The text of a cell, the original's when the change left it as it was; nullopt for null.
static std::optional<QString> prestacionesTexto(const PacketContent &d, int campo, ColumnStore::Slot slot,
                                                ColumnStore::Slot original)
{
    if (campo < 0) {
        return std::nullopt;
    }
    // The changed half of a modified pair only marks such a cell as unchanged, so the value has to
    // come from the original row that precedes it.
    if (original != ColumnStore::kNoSlot && d.isUnchanged(slot, campo)) {
        slot = original;
    }
    if (d.rows.isNull(campo, slot) || d.rows.kind(campo) != StorageKind::Text) {
        return std::nullopt;
    }
    const std::string_view b = d.rows.bytesAt(campo, slot);
    return QString::fromUtf8(b.data(), qsizetype(b.size()));
}

// The number in a cell whatever its numeric storage, or nullopt when the field is absent, the cell
// is null or the storage is not numeric. It takes no original row, so a caller must deal with an
// unchanged cell before asking.
static std::optional<double> prestacionesNumero(const PacketContent &d, int campo, ColumnStore::Slot slot)
{
    if (campo < 0 || d.rows.isNull(campo, slot)) {
        return std::nullopt;
    }
    switch (d.rows.kind(campo)) {
    case StorageKind::Int32:
        return d.rows.int32At(campo, slot);
    case StorageKind::Int64:
        return double(d.rows.int64At(campo, slot));
    case StorageKind::Double:
        return d.rows.doubleAt(campo, slot);
    default:
        return std::nullopt;
    }
}

// The refusal of the year rows nested in one table change, or nullopt when they may be written.
static std::optional<QString> prestacionesRevisaRenglones(const PacketContent &tablas,
                                                          ColumnStore::Slot original, ColumnStore::Slot slot,
                                                          const PacketContent &renglones)
{
    const std::optional<QString> codigo =
        prestacionesTexto(tablas, campoDelPaquete(tablas, "TB_CODIGO"), slot, original);
    const int campoCodigo = campoDelPaquete(renglones, "TB_CODIGO");
    const int campoYear = campoDelPaquete(renglones, "PT_YEAR");
    ColumnStore::Slot previo = ColumnStore::kNoSlot;
    // A packet without statuses is plain data and its rows count as inserted. Otherwise an
    // original row applies only to the row right after it: with Original, Modified, Inserted in
    // slots 0, 1 and 2, slot 1 is paired with 0 and slot 2 with nothing.
    for (ColumnStore::Slot s = 0; s < renglones.rows.slotCount(); ++s) {
        const DeltaStatus status = renglones.status.empty() ? DeltaStatus::Inserted : renglones.status[s];
        const ColumnStore::Slot suOriginal = status == DeltaStatus::Modified ? previo : ColumnStore::kNoSlot;
        previo = status == DeltaStatus::Original ? s : ColumnStore::kNoSlot;
        // The code is compared for every row, whatever its status, and a missing code matches only
        // a table whose code is missing too.
        if (prestacionesTexto(renglones, campoCodigo, s, suOriginal) != codigo) {
            return QStringLiteral("Un renglón de la tabla de prestaciones no pertenece a la tabla %1")
                .arg(codigo.value_or(QString()));
        }
        // Only rows that will be stored have their year checked; a deleted row passes whatever
        // year it holds.
        if (status == DeltaStatus::Inserted || status == DeltaStatus::Modified) {
            // An untouched year has no new value to read here, and reading it as missing would
            // refuse a change that touches only the days or the premium.
            if (status == DeltaStatus::Modified && renglones.isUnchanged(s, campoYear)) {
                continue;
            }
            const std::optional<double> year = prestacionesNumero(renglones, campoYear, s);
            // Both ends are allowed: 1 and 99 pass, 0 and 100 are refused, and so is a year that
            // is null or not a number.
            if (!year || *year < 1 || *year > 99) {
                return QString::fromUtf8("El Año tiene que estar dentro del rango (1-99)");
            }
        }
    }
    return std::nullopt;
}

// The save of the table changes of a delta with their nested year rows (see the top of the file).
static DeltaResult prestacionesAplica(const QSqlDatabase &db, const TableCatalog &catalog,
                                      const TableDef &tablas, const TableDef &renglones,
                                      const PacketContent &delta, const DeltaOptions &options)
{
    const int detalle = campoDelPaquete(delta, kPrestacionesDetalle);
    std::vector<ReconcileEntry> refused;
    ColumnStore::Slot original = ColumnStore::kNoSlot;
    for (ColumnStore::Slot slot = 0; slot < delta.rows.slotCount(); ++slot) {
        const DeltaStatus status = delta.status[slot];
        if (status == DeltaStatus::Original) {
            original = slot;
            continue;
        }
        // The change travels as a packet of its own, paired with its original if it has one, so
        // both ways of saving below can accept or refuse it alone.
        const PacketContent cambio = DeltaAnidado::unCambio(delta, original, slot);
        // False for a deleted table, a delta without the nested field, and a nested cell that is
        // null or unchanged; these changes skip the row check and the fast insert and go straight
        // to the general save.
        const bool conRenglones = status != DeltaStatus::Deleted && detalle >= 0 &&
                                  !delta.rows.isNull(detalle, slot) && !delta.isUnchanged(slot, detalle);
        PacketContent filas;
        if (conRenglones) {
            const std::string_view celda = delta.rows.bytesAt(detalle, slot);
            filas = DataPacket::decode(QByteArray(celda.data(), qsizetype(celda.size())));
        }
        std::optional<QString> error =
            conRenglones ? prestacionesRevisaRenglones(delta, original, slot, filas) : std::nullopt;
        bool hecho = false;
        if (!error && conRenglones && SqlInsercionLote::admite(renglones, filas, options)) {
            sqlExec(db, QStringLiteral("SAVEPOINT CARDO_PRESTACIONES"));
            try {
                // The table goes first, and its year rows are inserted only if it was accepted.
                const DeltaResult tabla = DataSetOperations::applyDelta(db, catalog, tablas, cambio, options);
                hecho = tabla.errorCount == 0;
                if (hecho) {
                    SqlInsercionLote::inserta(db, renglones, filas);
                }
            } catch (const Error &) {
                // The flag may already be true when the insert of the rows throws. Left so, the
                // table would be kept without its rows and the general save would be skipped.
                hecho = false;
            }
            if (!hecho) {
                sqlExec(db, QStringLiteral("ROLLBACK TO SAVEPOINT CARDO_PRESTACIONES"));
            }
            // Rolling back to a savepoint undoes the work but leaves the savepoint open, so it is
            // released on both outcomes before the next change opens one of the same name.
            sqlExec(db, QStringLiteral("RELEASE SAVEPOINT CARDO_PRESTACIONES"));
        }
        if (!error && !hecho) {
            const DeltaResult general = DeltaAnidado::aplica(db, catalog, tablas, renglones, cambio, options,
                                                             {}, QString::fromLatin1(kPrestacionesDetalle));
            if (general.errorCount > 0) {
                error = DeltaAnidado::primerMensaje(general);
            }
        }
        // The loop goes on after a refusal. If the second of three new tables brings a year 120,
        // nothing of it is written, the other two are still tried, and the result counts one error
        // for the second's record.
        if (error) {
            refused.push_back({status, delta.recordIds[slot], *error, QString()});
        }
        // Forgets the original once its change is done, so that an inserted table that follows is
        // not paired with it.
        original = ColumnStore::kNoSlot;
    }
    return {int(refused.size()), DataPacket::encodeReconcile(delta.fields, refused)};
}

void catalogosPrestacionesTablas(TableCatalog &catalog)
{
    // The year rows travel inside their table: the nested field is never a column of SSOCIAL.
    TableColumn detalle = columna(kPrestacionesDetalle, FieldType::DataSet);
    // Selecting NULL keeps a place for the nested field in the SELECT, so query positions and
    // field positions stay equal.
    detalle.source = QStringLiteral("NULL");
    // The order matters to the read: it takes the code from position 0 and expects the nested
    // field to be last.
    catalog.add(tablaDef(
        kPrestacionesTabla,
        {columna("TB_CODIGO", FieldType::String, 1, true), columna("TB_ELEMENT", FieldType::String, 30, true),
         columna("TB_ACTIVO", FieldType::String, 1, true), columna("TB_PRIMAVA", FieldType::Float, 0, true),
         columna("TB_DIAS_AG", FieldType::Float, 0, true), columna("TB_PAGO_7", FieldType::String, 1, true),
         columna("TB_PRIMA_7", FieldType::String, 1, true), columna("TB_PRIMADO", FieldType::Float, 0, true),
         columna("TB_DIAS_AD", FieldType::Float, 0, true), columna("TB_INGLES", FieldType::String, 30),
         columna("TB_TEXTO", FieldType::String, 30), columna("TB_NUMERO", FieldType::Float),
         columna("TB_NIVEL0", FieldType::String, 255), detalle},
        {QStringLiteral("TB_CODIGO")}));
    // The key is the code and the year together, and the code is what ties a row to its table.
    catalog.add(tablaDef(
        kPrestacionesRenglones,
        {columna("TB_CODIGO", FieldType::String, 1, true), columna("PT_YEAR", FieldType::SmallInt, 0, true),
         columna("PT_DIAS_VA", FieldType::Float, 0, true), columna("PT_PRIMAVA", FieldType::Float, 0, true),
         columna("PT_DIAS_AG", FieldType::Float, 0, true), columna("PT_DIAS_AD", FieldType::Float, 0, true),
         columna("PT_PRIMADO", FieldType::Float, 0, true), columna("PT_PAGO_7", FieldType::String, 1, true),
         columna("PT_PRIMA_7", FieldType::String, 1, true), columna("PT_FACTOR", FieldType::Float, 0, true)},
        {QStringLiteral("TB_CODIGO"), QStringLiteral("PT_YEAR")}));
}

void catalogosPrestacionesOperaciones(CatalogosServidor &servidor, ModuleTable &tabla)
{
    // The handlers keep a reference to servidor, which must therefore outlive their registration.
    agregaOperacionCatalogos(tabla, "GetPrestaciones", [&servidor](OperationCall &call, JsonWriter &out) {
        servidor.requireBits(call, descriptorCatalogo(Cds::SSocial).derecho, DerechoConsulta);
        const TableCatalog &catalog = CatalogosModule::catalogo();
        const TableDef &tablas = catalog.table(QString::fromLatin1(kPrestacionesTabla));
        const TableDef &renglones = catalog.table(QString::fromLatin1(kPrestacionesRenglones));
        const std::vector<FieldDef> campos = prestacionesCampos(tablas, prestacionesCampos(renglones));
        DataPacketWriter writer(campos, tablas.keyPositions());
        QStringList columnas;
        for (const TableColumn &c : tablas.columns) {
            columnas.append(tablas.sourceOf(c));
        }
        const QSqlDatabase db = servidor.db(call);
        QSqlQuery query = sqlExec(db, QStringLiteral("SELECT %1 FROM SSOCIAL ORDER BY TB_CODIGO")
                                          .arg(columnas.join(QStringLiteral(", "))));
        while (query.next()) {
            std::vector<QVariant> fila;
            // Stops one short of the end: of the 14 columns, positions 0 to 12 are copied, and
            // position 13 receives the packet of year rows added below.
            for (int c = 0; c + 1 < int(tablas.columns.size()); ++c) {
                fila.push_back(query.value(c));
            }
            TableRead read;
            // One more query runs for each table, limited to the rows that carry its code.
            read.equals.emplace_back(QStringLiteral("TB_CODIGO"), query.value(0));
            fila.emplace_back(DataSetOperations::readTable(db, renglones, read));
            writer.addRow(fila);
        }
        DeltaRequest::writePacket(out, writer.packet());
    });
    servidor.registraGrabado(descriptorCatalogo(Cds::SSocial).numero,
                             [&servidor](OperationCall &call, JsonWriter &out,
                                         const DescriptorCatalogo &catalogo, const PacketContent &delta) {
                                 const TableCatalog &catalog = CatalogosModule::catalogo();
                                 const QSqlDatabase db = servidor.db(call);
                                 DeltaOptions options;
                                 options.database = call.empresa;
                                 // Tells the saves that a transaction is already open: the one
                                 // started on the next line covers the whole delta, and the
                                 // savepoints work inside it.
                                 options.inTransaction = true;
                                 SqlTransaction transaction(db);
                                 const DeltaResult result = prestacionesAplica(
                                     db, catalog, catalog.table(QString::fromLatin1(catalogo.tabla)),
                                     catalog.table(QString::fromLatin1(kPrestacionesRenglones)), delta,
                                     options);
                                 // Commits even when some changes were refused, so the accepted
                                 // ones stay. The answer is written only afterwards, so a failed
                                 // commit is not reported as a save.
                                 transaction.commit();
                                 DeltaRequest::writeReconcile(out, result);
                             });
}

} // namespace cardo
