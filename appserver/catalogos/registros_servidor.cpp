/*
 * Declares the registrations and their premium rows, reads them as one nested packet and saves
 * them as one nested delta. The read fetches the registrations first, then runs one premium query
 * for each and places the resulting packet in the qryDetail cell. The save opens a transaction,
 * has a callback accept or refuse each registration, clears premium rows left without a
 * registration and commits. The order of the columns declared here is shared by the SELECT, the
 * copied values and the packet writer, so it has to agree among them.
 */
#include "appserver/catalogos/catalogos_module.h"

#include "appserver/core/data_packet_writer.h"
#include "appserver/core/delta_anidado.h"
#include "appserver/core/delta_request.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"

#include <QSqlQuery>

namespace cardo {

// The server side of the employer registrations (RPATRON, catalogue 20) with the history of their
// work-risk premium (PRIESGO), which travels nested in each registration (the field "qryDetail").
// Every session reads them (the employees and the social-security screens look them up); a save
// needs the registrations' right and writes each registration with its premium rows as one unit,
// in one transaction. A registration needs its legal entity, which must exist.
void catalogosRegistrosTablas(TableCatalog &catalog)
{
    // RPATRON has no stored column for the nested rows. Selecting NULL in its place keeps the
    // result as wide as the column list, and registrosLee fills the cell afterwards.
    TableColumn detalle = columna("qryDetail", FieldType::DataSet);
    detalle.source = QStringLiteral("NULL");
    // TB_CODIGO has to stay first: registrosLee takes the registration's code from position 0 to
    // find its premiums.
    std::vector<TableColumn> rpatron = {columna("TB_CODIGO", FieldType::String, 6, true),
                                        columna("TB_ELEMENT", FieldType::String, 30, true),
                                        columna("TB_INGLES", FieldType::String, 30),
                                        columna("TB_NUMERO", FieldType::Float),
                                        columna("TB_TEXTO", FieldType::String, 30),
                                        columna("TB_NUMREG", FieldType::String, 20),
                                        columna("TB_NIVEL0", FieldType::String, 6),
                                        columna("TB_MODULO", FieldType::SmallInt, 0, true),
                                        columna("RS_CODIGO", FieldType::String, 6),
                                        columna("TB_CLASE", FieldType::SmallInt, 0, true),
                                        columna("TB_FRACC", FieldType::Integer),
                                        columna("TB_PLANPER", FieldType::String, 1, true),
                                        columna("TB_PLANPRE", FieldType::String, 1, true),
                                        columna("TB_STYPS", FieldType::String, 1, true),
                                        columna("TB_ACTIVO", FieldType::String, 1, true),
                                        columna("TB_CALLE", FieldType::String, 50),
                                        columna("TB_NUMEXT", FieldType::String, 10),
                                        columna("TB_COLONIA", FieldType::String, 30),
                                        columna("TB_CIUDAD", FieldType::String, 30),
                                        columna("TB_ENTIDAD", FieldType::String, 6),
                                        columna("TB_CODPOST", FieldType::String, 8),
                                        columna("TB_TEL", FieldType::String, 30),
                                        columna("TB_NUMINT", FieldType::String, 10),
                                        columna("TB_FAX", FieldType::String, 30),
                                        columna("TB_EMAIL", FieldType::String, 255),
                                        columna("TB_WEB", FieldType::String, 255),
                                        columna("TB_SIEM", FieldType::String, 30),
                                        columna("TB_PLANFOL", FieldType::String, 30),
                                        detalle};
    catalog.add(tablaDef("RPATRON", std::move(rpatron), {QStringLiteral("TB_CODIGO")}));
    // The key joins the registration and the date, so a registration has at most one premium for a
    // given day.
    std::vector<TableColumn> primas = {columna("TB_CODIGO", FieldType::String, 6, true),
                                       columna("RT_FECHA", FieldType::Date, 0, true),
                                       columna("RT_PRIMA", FieldType::Float, 0, true)};
    // The figures of the premium's formula in the order the premium grid shows them.
    for (const char *cifra : {"RT_S", "RT_I", "RT_D", "RT_N", "RT_M", "RT_F", "RT_PTANT"}) {
        primas.push_back(columna(cifra, FieldType::Float));
    }
    catalog.add(
        tablaDef("PRIESGO", std::move(primas), {QStringLiteral("TB_CODIGO"), QStringLiteral("RT_FECHA")}));
}

namespace {

// Must match the name of the DataSet column declared in the table, since the save passes it to
// find the nested rows in the delta.
const QString kRegistrosDetalle = QStringLiteral("qryDetail");

// Every registration with its premium rows, by code; the premiums by date.
QByteArray registrosLee(const QSqlDatabase &db)
{
    const TableCatalog &catalog = CatalogosModule::catalogo();
    const TableDef &rpatron = catalog.table(QStringLiteral("RPATRON"));
    const TableDef &priesgo = catalog.table(QStringLiteral("PRIESGO"));
    // The inner call describes the premium's fields and the outer one the registration's, with the
    // premium's nested inside them.
    DataPacketWriter writer(DeltaAnidado::campos(rpatron, DeltaAnidado::campos(priesgo)),
                            rpatron.keyPositions());
    // The list is built from the definition in column order, so value(i) of the query belongs to
    // column i. It starts with TB_CODIGO and ends with the placeholder of the nested rows.
    QString columnas;
    for (const TableColumn &c : rpatron.columns) {
        columnas += (columnas.isEmpty() ? QString() : QStringLiteral(", ")) + rpatron.sourceOf(c);
    }
    // Every row first: a query run while another one is read loses the first one's rows on some
    // servers (PostgreSQL), and each registration's premiums are such a query.
    std::vector<std::vector<QVariant>> leidas;
    {
        // The inner block destroys this query before the first premium query starts; the rows live
        // on as copies in leidas.
        QSqlQuery query =
            sqlExec(db, QStringLiteral("SELECT %1 FROM RPATRON ORDER BY TB_CODIGO").arg(columnas));
        while (query.next()) {
            std::vector<QVariant> valores;
            for (int i = 0; i < int(rpatron.columns.size()); ++i) {
                valores.push_back(query.value(i));
            }
            leidas.push_back(std::move(valores));
        }
    }
    // Second pass, one premium query per registration: 40 registrations cost 41 queries in all.
    for (const std::vector<QVariant> &leida : leidas) {
        std::vector<QVariant> fila;
        for (int i = 0; i < int(rpatron.columns.size()); ++i) {
            const TableColumn &c = rpatron.columns[std::size_t(i)];
            const QVariant v = leida[std::size_t(i)];
            // This test has to come before the null test. The placeholder is read as NULL, so with
            // the order reversed each registration would go out with an empty detail.
            if (c.type == FieldType::DataSet) {
                TableRead read;
                read.equals.push_back({QStringLiteral("TB_CODIGO"), leida[0]});
                fila.emplace_back(DataSetOperations::readTable(db, priesgo, read));
            } else if (v.isNull()) {
                // A null stays null and does not turn into 0 or empty text, which the conversions
                // below would make of it.
                fila.emplace_back();
            } else if (c.type == FieldType::Float) {
                // The value is converted by the declared type rather than by whatever type the
                // database driver returned.
                fila.emplace_back(v.toDouble());
            } else if (c.type == FieldType::String) {
                fila.emplace_back(v.toString());
            } else {
                // What remains in RPATRON is SmallInt and Integer. A column of another type, such
                // as a date or a memo, would need a branch of its own above this one.
                fila.emplace_back(v.toLongLong());
            }
        }
        writer.addRow(fila);
    }
    return writer.packet();
}

// A registration that an employee or a position still names is not deleted: the refusal reads as
// the database's reference conflict, and the registration keeps its premium rows.
std::optional<QString> registrosEnUso(const QSqlDatabase &db, const PacketContent &d, ColumnStore::Slot slot,
                                      const QString &empresa)
{
    // Runs before the registration is deleted and looks for one row that names it, employees first
    // and then positions; the first table that matches gives the message.
    const int campoCodigo = campoDelPaquete(d, "TB_CODIGO");
    // Without a code there is nothing to look up, and the row is not refused here.
    if (campoCodigo < 0 || d.rows.isNull(campoCodigo, slot)) {
        return std::nullopt;
    }
    const std::string_view texto = d.rows.bytesAt(campoCodigo, slot);
    const QString codigo = QString::fromUtf8(texto.data(), qsizetype(texto.size()));
    for (const auto &[tabla, columna] :
         {std::pair{"EMPLEADO", "CB_PATRON"}, std::pair{"PUESTO", "PU_PATRON"}}) {
        // Table and column names cannot be bound as parameters, so they are put into the text;
        // they come from the literals above, while the code is bound.
        const QString sql =
            QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(QLatin1String(tabla), QLatin1String(columna));
        if (sqlScalar(db, sql, {codigo}).isValid()) {
            // For a registration named by a position the text reads FK_PUESTO_RPATRON, dbo.PUESTO
            // and PU_PATRON. The three values go in through a single arg call, so a percent sign
            // followed by a digit in the company's name is not taken for a marker.
            return QStringLiteral(
                       "The DELETE statement conflicted with the REFERENCE constraint \"FK_%1_RPATRON\". "
                       "The conflict occurred in database \"%2\", table \"dbo.%1\", column '%3'.")
                .arg(QLatin1String(tabla), empresa, QLatin1String(columna));
        }
    }
    return std::nullopt;
}

// A registration kept without its legal entity, or with one the company does not have, is
// refused with its premium rows.
DeltaResult registrosGraba(CatalogosServidor &servidor, OperationCall &call, const PacketContent &delta)
{
    const TableCatalog &catalog = CatalogosModule::catalogo();
    const QSqlDatabase db = servidor.db(call);
    DeltaOptions options;
    options.database = call.empresa;
    // Tells the nested apply that the transaction is held here, because the sweep of premium rows
    // further down must be committed together with its changes.
    options.inTransaction = true;
    // Taken from the whole delta but used on the packet the callback receives, so both must list
    // their fields in the same order.
    const int campoRazon = campoDelPaquete(delta, "RS_CODIGO");
    SqlTransaction transaction(db);
    // The callback is asked about a registration and returns the reason to refuse it, or nullopt
    // to accept it; empty text is not the sign of acceptance here, as it is in the saves of the
    // positions.
    const DeltaResult result = DeltaAnidado::aplica(
        db, catalog, catalog.table(QStringLiteral("RPATRON")), catalog.table(QStringLiteral("PRIESGO")),
        delta, options,
        [&](const PacketContent &d, ColumnStore::Slot original,
            ColumnStore::Slot slot) -> std::optional<QString> {
            // A deletion returns before the legal entity is examined, so a registration whose
            // legal entity is empty or gone can still be deleted if nothing names it.
            if (d.status[slot] == DeltaStatus::Deleted) {
                return registrosEnUso(db, d, slot, call.empresa);
            }
            if (campoRazon < 0) {
                return std::nullopt;
            }
            // If an edit touches just TB_TEL, RS_CODIGO is unchanged and is read from the original
            // row. The check therefore applies to edits of other fields too: a stored registration
            // without a legal entity is refused until the edit gives it one.
            const ColumnStore::Slot de =
                original != ColumnStore::kNoSlot && d.isUnchanged(slot, campoRazon) ? original : slot;
            QString razon;
            // Null, empty and blank values all end as empty text after trimming and share the
            // refusal below.
            if (!d.rows.isNull(campoRazon, de)) {
                const std::string_view texto = d.rows.bytesAt(campoRazon, de);
                razon = QString::fromUtf8(texto.data(), qsizetype(texto.size())).trimmed();
            }
            if (razon.isEmpty()) {
                return QString::fromUtf8("La razón social no puede quedar vacía");
            }
            // Queried on the connection that holds the transaction, once for each registration
            // that reaches this point.
            if (!sqlScalar(db, QStringLiteral("SELECT 1 FROM RSOCIAL WHERE RS_CODIGO = ?"), {razon})
                     .isValid()) {
                return QString::fromUtf8("La razón social %1 no existe").arg(razon);
            }
            return std::nullopt;
        },
        kRegistrosDetalle);
    // A deleted registration carries no premium rows: they go with it.
    sqlExec(db, QStringLiteral("DELETE FROM PRIESGO WHERE TB_CODIGO NOT IN (SELECT TB_CODIGO FROM RPATRON)"));
    // The sweep comes first so that a deleted registration and its premiums disappear in the same
    // commit. Refused registrations do not prevent it.
    transaction.commit();
    return result;
}

} // namespace

// The read is added to the module's table by name and the save is registered under the catalogue
// number. Both lambdas keep a reference to servidor, which must outlive them.
void catalogosRegistrosOperaciones(CatalogosServidor &servidor, ModuleTable &tabla)
{
    agregaOperacionCatalogos(tabla, "GetRPatron", [&servidor](OperationCall &call, JsonWriter &out) {
        DeltaRequest::writePacket(out, registrosLee(servidor.db(call)));
    });
    servidor.registraGrabado(descriptorCatalogo(Cds::RPatron).numero,
                             [&servidor](OperationCall &call, JsonWriter &out, const DescriptorCatalogo &,
                                         const PacketContent &delta) {
                                 // Answered before registrosGraba, so an empty delta opens no
                                 // transaction and does not run the sweep of premium rows.
                                 if (delta.fields.empty()) {
                                     DeltaRequest::writeNothingToSave(
                                         out, CatalogosModule::catalogo().table(QStringLiteral("RPATRON")));
                                     return;
                                 }
                                 DeltaRequest::writeReconcile(out, registrosGraba(servidor, call, delta));
                             });
}

} // namespace cardo
