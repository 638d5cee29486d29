/*
 * Serves the reads and the write of the tools lent to employees, all on KAR_TOOL. One handler set
 * holds two definitions of that table: the plain one, for reading and writing, and a grid one with
 * two extra display columns. The write takes a delta, checks the user's right for the changes it
 * carries, and sets aside new rows with an unknown employee or a tool lent to someone else. The
 * rest is applied, and both kinds of refusal return in one reconcile packet. The reads answer from
 * a read-only connection or, for the empty grids, from the definition alone.
 */
#include "appserver/recursos/herramientas_handlers.h"

#include "appserver/core/data_set_operations.h"
#include "appserver/core/delta_request.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/table_catalog.h"
#include "foundation/data_packet.h"
#include "foundation/error.h"
#include "foundation/vela_params.h"

#include <QSqlQuery>

#include <memory>
#include <optional>

namespace cardo {

namespace {

TableDef herrKarToolDef()
{
    TableDef def;
    def.name = QStringLiteral("KAR_TOOL");
    // The reference is part of the key, so one employee can receive the same tool twice on one day
    // if the references differ.
    def.key = QStringList{QStringLiteral("CB_CODIGO"), QStringLiteral("TO_CODIGO"),
                          QStringLiteral("KT_FEC_INI"), QStringLiteral("KT_REFEREN")};
    // The grid definition inserts its extra columns by position in this list, so a change of order
    // here moves them too.
    def.columns = {
        columna(QStringLiteral("CB_CODIGO"), FieldType::Integer, 0, true),
        columna(QStringLiteral("TO_CODIGO"), FieldType::String, 6, true),
        columna(QStringLiteral("KT_FEC_INI"), FieldType::Date, 0, true),
        columna(QStringLiteral("KT_REFEREN"), FieldType::String, 8, true),
        columna(QStringLiteral("KT_TALLA"), FieldType::String, 6),
        columna(QStringLiteral("KT_COMENTA"), FieldType::String, 40),
        columna(QStringLiteral("KT_ACTIVO"), FieldType::String, 1, true),
        columna(QStringLiteral("KT_FEC_FIN"), FieldType::Date),
        columna(QStringLiteral("KT_MOT_FIN"), FieldType::String, 6),
        columna(QStringLiteral("US_CODIGO"), FieldType::Integer, 0, true),
    };
    def.orderBy = QStringLiteral("KT_FEC_INI, TO_CODIGO, KT_REFEREN");
    return def;
}

// The rows of the delivery grids: the history's, with the employee's name and the tool's
// description that the grid fills (neither is written).
TableDef herrGridDef()
{
    TableDef def = herrKarToolDef();
    // Goes right after CB_CODIGO. The name is built by a subquery for each row, and COALESCE keeps
    // a null second surname from making the whole name null.
    def.columns.insert(def.columns.begin() + 1,
                       columna(QStringLiteral("PRETTYNAME"), FieldType::String, 92, false,
                               QStringLiteral("(SELECT E.CB_APE_PAT || ' ' || COALESCE(E.CB_APE_MAT, '') || "
                                              "', ' || E.CB_NOMBRES FROM EMPLEADO E WHERE E.CB_CODIGO = "
                                              "KAR_TOOL.CB_CODIGO)")));
    // Position 3 counts the column just inserted: CB_CODIGO, PRETTYNAME, TO_CODIGO, then this one.
    // Swapping the two inserts would put it elsewhere. Its expression is NULL because there is no
    // tools table to take a description from.
    def.columns.insert(def.columns.begin() + 3, columna(QStringLiteral("TO_DESCRIP"), FieldType::String, 30,
                                                        false, QStringLiteral("NULL")));
    return def;
}

// A text or integer cell of a delta as text; a null cell, a missing field and another kind give
// an empty text.
QString herrTexto(const PacketContent &delta, int field, ColumnStore::Slot slot)
{
    // The test for a negative index must come first, as it stands for a field that the delta lacks
    // and cannot be used to reach a cell.
    if (field < 0 || delta.rows.isNull(field, slot)) {
        return QString();
    }
    switch (delta.rows.kind(field)) {
    case StorageKind::Int32:
        return QString::number(delta.rows.int32At(field, slot));
    case StorageKind::Int64:
        return QString::number(delta.rows.int64At(field, slot));
    case StorageKind::Text: {
        const std::string_view bytes = delta.rows.bytesAt(field, slot);
        return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    }
    default:
        return QString();
    }
}

// One instance serves the four operations. After construction its own members are not changed;
// what varies from call to call comes in the OperationCall.
class HerramientasHandlerSet final
{
public:
    HerramientasHandlerSet(ServerStorage &storage, RightsTable &rights)
        : m_storage(storage)
        , m_rights(rights)
        , m_karTool(herrKarToolDef())
        , m_karToolGrid(herrGridDef())
    {
        // The grid definition is not added, because it carries the same table name; the write
        // passes it to apply directly.
        m_catalogo.add(m_karTool);
    }

    void getGridTools(OperationCall &call, JsonWriter &out)
    {
        // The delivery grids start empty: they take new rows only.
        const RequestReader r(call.request, call.operationName);
        r.boolean(QLatin1String("Global"));
        DeltaRequest::writePacket(out, DeltaRequest::emptyPacket(m_karToolGrid));
    }

    void getGridToolsBack(OperationCall &call, JsonWriter &out)
    {
        // The tools that the employee still holds, for their return.
        const RequestReader r(call.request, call.operationName);
        const int empleado = r.integer(QLatin1String("EmpleadoNumero"));
        TableRead read;
        // Both conditions must hold: the row is the employee's and KT_ACTIVO is still 'S'.
        read.equals = {{QStringLiteral("CB_CODIGO"), empleado},
                       {QStringLiteral("KT_ACTIVO"), QStringLiteral("S")}};
        read.operationName = call.operationName;
        DeltaRequest::writePacket(
            out, DataSetOperations::readTable(m_storage.empresaSoloLectura(call.empresa), m_karTool, read));
    }

    // Differs from the read for returns in having no condition on KT_ACTIVO, so tools already
    // given back are listed too.
    void getHisTools(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const int empleado = r.integer(QLatin1String("EmpleadoNumero"));
        TableRead read;
        read.equals = {{QStringLiteral("CB_CODIGO"), empleado}};
        read.operationName = call.operationName;
        DeltaRequest::writePacket(
            out, DataSetOperations::readTable(m_storage.empresaSoloLectura(call.empresa), m_karTool, read));
    }

    // Works in a fixed order: the right first, then the user mark, then the check of each row, and
    // the write last. A missing right throws and stops the whole request, while a bad row is
    // refused alone and the others go on.
    void grabaGridTools(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        VelaParams parametros;
        parametros.setVarValues(r.variant(QLatin1String("Parametros")));
        PacketContent delta = DeltaRequest::delta(r);
        r.integer(QLatin1String("ErrorCount"));
        // A list without Operacion gives a negative index, which counts as not ignoring. With
        // Operacion 1 a lent tool is accepted; with 0 it is refused.
        const int i = parametros.indexOf(QStringLiteral("Operacion"));
        const bool ignora =
            i >= 0 && parametros.at(i).value.toInt() == HerramientasHandlers::kOperacionIgnorar;
        // The bits come from the kinds of change in the delta. A delta that changes nothing needs
        // none and passes without a look at the rights.
        const int bits = DataSetOperations::bitsNeeded(delta);
        if (bits != 0 && !m_rights.tieneDerecho(call.session->grupo, call.empresa,
                                                HerramientasHandlers::kDerechoHisTools, bits)) {
            throw Error(QString::fromUtf8("%1: el usuario no tiene derecho a grabar herramientas")
                            .arg(call.operationName));
        }
        DeltaOptions options;
        options.database = call.empresa;
        const QSqlDatabase db = m_storage.empresa(call.empresa);
        // Either display field shows that the delta came from a grid; it is then applied with the
        // definition that knows those fields.
        const bool deGrid =
            campoDelPaquete(delta, "PRETTYNAME") >= 0 || campoDelPaquete(delta, "TO_DESCRIP") >= 0;
        const TableDef &tabla = deGrid ? m_karToolGrid : m_karTool;
        // A delta without fields has no cells to mark or check, so it leaves before the steps that
        // look them up.
        if (delta.fields.empty()) {
            DeltaRequest::writeReconcile(out, DeltaRequest::apply(db, m_catalogo, tabla, delta, options));
            return;
        }
        // Done before the rows are split, so the whole delta and a part of it both carry the
        // session's user.
        DeltaRequest::marcaUsuario(delta, call.session->usuario);
        std::vector<ReconcileEntry> refused;
        std::vector<ColumnStore::Slot> keep;
        for (ColumnStore::Slot slot = 0; slot < delta.rows.slotCount(); ++slot) {
            // Changed and deleted rows skip both checks and go straight to the kept ones.
            if (delta.status[slot] == DeltaStatus::Inserted) {
                // A null or missing employee number becomes empty text and then 0, so it is looked
                // up as employee 0.
                const int empleado = herrTexto(delta, campoDelPaquete(delta, "CB_CODIGO"), slot).toInt();
                if (!sqlScalar(db, QStringLiteral("SELECT 1 FROM EMPLEADO WHERE CB_CODIGO = ?"), {empleado})
                         .isValid()) {
                    refused.push_back({DeltaStatus::Inserted, delta.recordIds[slot],
                                       QStringLiteral("No Existe el Empleado #%1").arg(empleado), QString()});
                    // Leaves before the loan check, so a row is refused once, with one message.
                    continue;
                }
            }
            if (!ignora && delta.status[slot] == DeltaStatus::Inserted) {
                const QString prestada = prestadaA(db, delta, slot);
                if (!prestada.isEmpty()) {
                    refused.push_back({DeltaStatus::Inserted, delta.recordIds[slot], prestada, QString()});
                    continue;
                }
            }
            keep.push_back(slot);
        }
        if (refused.empty()) {
            DeltaRequest::writeReconcile(out, DeltaRequest::apply(db, m_catalogo, tabla, delta, options));
            return;
        }
        DeltaResult result;
        // When every row was refused nothing is applied, and the result holds just the refusals
        // gathered above.
        if (!keep.empty()) {
            result = DeltaRequest::apply(db, m_catalogo, tabla, DeltaRequest::parte(delta, keep), options);
            // The rows that apply itself refused are copied out here, because the packet is
            // rebuilt below and their messages would otherwise be lost. With three new rows, one
            // refused by the loop and one by apply, the answer reports two errors.
            const PacketContent otros = DataPacket::decode(result.reconcile);
            for (std::size_t k = 0; k < otros.recordIds.size(); ++k) {
                refused.push_back(
                    {otros.status[k], otros.recordIds[k], otros.messages[k], otros.contexts[k]});
            }
        }
        result.errorCount = int(refused.size());
        result.reconcile = DataPacket::encodeReconcile(delta.fields, refused);
        DeltaRequest::writeReconcile(out, result);
    }

private:
    // The message that the tool of a new row is lent to another employee; empty when it is not
    // (a tool without a reference is never lent: it is not one numbered item).
    static QString prestadaA(const QSqlDatabase &db, const PacketContent &delta, ColumnStore::Slot slot)
    {
        // Trimmed here, as the stored reference is in the query, so padding does not hide a match.
        // A reference of blanks counts as none.
        const QString codigo = herrTexto(delta, campoDelPaquete(delta, "TO_CODIGO"), slot).trimmed();
        const QString referencia = herrTexto(delta, campoDelPaquete(delta, "KT_REFEREN"), slot).trimmed();
        const int empleado = herrTexto(delta, campoDelPaquete(delta, "CB_CODIGO"), slot).toInt();
        if (codigo.isEmpty() || referencia.isEmpty()) {
            return QString();
        }
        // MIN returns a row even when nothing matches, with a null in it, hence the null test
        // below. If employees 4 and 7 both hold the item, the message names 4. The row's own
        // employee is left out, so a further delivery to the same person is no conflict.
        const QVariant otro =
            sqlScalar(db,
                      QStringLiteral("SELECT MIN(CB_CODIGO) FROM KAR_TOOL WHERE TO_CODIGO = ? "
                                     "AND TRIM(KT_REFEREN) = ? AND KT_ACTIVO = 'S' AND "
                                     "CB_CODIGO <> ?"),
                      {codigo, referencia, empleado});
        if (!otro.isValid() || otro.isNull()) {
            return QString();
        }
        // The three texts go in with one call, so a percent sign inside a code is not taken for a
        // placeholder.
        return QString::fromUtf8("La Herramienta %1 Referencia %2 está Prestada al Empleado %3")
            .arg(codigo, referencia, otro.toString());
    }

    // Held by reference: the storage and the rights table must outlive the operation rows returned
    // below.
    ServerStorage &m_storage;
    RightsTable &m_rights;
    const TableDef m_karTool;
    const TableDef m_karToolGrid;
    TableCatalog m_catalogo;
};

} // namespace

std::vector<OperationRow> HerramientasHandlers::operaciones(ServerStorage &storage, RightsTable &rights)
{
    // Each lambda keeps a share of the set, so it lives as long as any of the rows does.
    const auto handlers = std::make_shared<HerramientasHandlerSet>(storage, rights);
    std::vector<OperationRow> rows;
    rows.push_back({QStringLiteral("GetHisTools"), Acceso::ConDerecho, kDerechoHisTools, DerechoConsulta,
                    [handlers](OperationCall &call, JsonWriter &out) { handlers->getHisTools(call, out); },
                    true});
    // Asks for the right to add instead of the right to consult, since an empty grid serves to
    // enter new rows.
    rows.push_back({QStringLiteral("GetGridTools"), Acceso::ConDerecho, kDerechoHisTools, DerechoAlta,
                    [handlers](OperationCall &call, JsonWriter &out) { handlers->getGridTools(call, out); },
                    true});
    rows.push_back(
        {QStringLiteral("GetGridToolsBack"), Acceso::ConDerecho, kDerechoHisTools, DerechoConsulta,
         [handlers](OperationCall &call, JsonWriter &out) { handlers->getGridToolsBack(call, out); }, true});
    // The table asks for a session alone, because the bits needed depend on the delta; the handler
    // checks them itself.
    rows.push_back({QStringLiteral("GrabaGridTools"), Acceso::ConSesion, 0, 0,
                    [handlers](OperationCall &call, JsonWriter &out) { handlers->grabaGridTools(call, out); },
                    true});
    return rows;
}

} // namespace cardo
