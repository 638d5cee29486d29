/*
 * Answers five read operations on the payroll identities, each with a data packet built from a
 * query on IDENTIDAD. A call first passes catalogosRequiereLectura; then its reader runs the query
 * and copies the rows into a DataPacketWriter whose fields stand in the order of the selected
 * columns. Where concepts are involved, validacionesConIdentidad tells whether CONCEPTO has the
 * column ID_NUMERO. Without it the queries give NULL for the concept columns or leave the concept
 * out, so the packet keeps its shape. Nothing here writes to the database.
 */
#include "appserver/catalogos/catalogos_module.h"

#include "appserver/core/sql_dialect.h"
#include "appserver/core/data_packet_writer.h"
#include "appserver/core/delta_request.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/sql_exec.h"
#include "foundation/error.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace cardo {

namespace {

// Whether the company's concepts carry their identity number.
bool validacionesConIdentidad(const QSqlDatabase &db)
{
    // indexOf gives -1 for a column that is not there. The test runs on the database of the call
    // and is not cached, so companies with different CONCEPTO tables can be served side by side.
    return SqlDialect::record(db, QStringLiteral("CONCEPTO")).indexOf(QLatin1String("ID_NUMERO")) >= 0;
}

// The identities with the default properties they give a concept (ID_TIMBRA also says whether
// the identity is one of stamping).
QByteArray validacionesIdentidades(const QSqlDatabase &db, const QString &donde, const QVariantList &valores)
{
    // One table drives the SELECT list, the packet fields and the number of values copied per row.
    // A column added here reaches all three, and their order cannot drift apart.
    static const struct
    {
        const char *nombre;
        FieldType tipo;
        int largo;
    } kColumnas[] = {{"ID_NUMERO", FieldType::Integer, 0}, {"ID_DESCRIP", FieldType::String, 60},
                     {"ID_P_EDIT", FieldType::String, 1},  {"ID_EXENTO", FieldType::String, 1},
                     {"ID_TIMBRA", FieldType::String, 1},  {"ID_TIPO", FieldType::SmallInt, 0},
                     {"ID_CALCULA", FieldType::String, 1}, {"ID_USO_NOM", FieldType::SmallInt, 0},
                     {"ID_MENSUAL", FieldType::String, 1}, {"ID_A_PTU", FieldType::String, 1},
                     {"ID_G_IMSS", FieldType::String, 1},  {"ID_G_ISPT", FieldType::String, 1},
                     {"ID_ISN", FieldType::String, 1},     {"ID_PS_TIPO", FieldType::SmallInt, 0},
                     {"ID_FORMULA", FieldType::Memo, 0},   {"ID_X_ISPT", FieldType::Memo, 0},
                     {"ID_IMP_CAL", FieldType::Memo, 0},   {"ID_SAT_CLP", FieldType::SmallInt, 0},
                     {"ID_SAT_TPP", FieldType::String, 6}, {"ID_SAT_CLN", FieldType::SmallInt, 0},
                     {"ID_SAT_TPN", FieldType::String, 6}, {"ID_SAT_EXE", FieldType::SmallInt, 0},
                     {"ID_SAT_CON", FieldType::Integer, 0}};
    QStringList columnas;
    std::vector<FieldDef> campos;
    for (const auto &c : kColumnas) {
        columnas << QString::fromLatin1(c.nombre);
        // campos is still empty when the first entry is built, so required is true for ID_NUMERO
        // and false for the rest.
        campos.push_back({.name = QString::fromLatin1(c.nombre),
                          .type = c.tipo,
                          .size = c.largo,
                          .required = campos.empty()});
    }
    // donde becomes part of the SQL text, so the callers pass fixed conditions and put request
    // values in valores, one for each ? and in the same order. A single arg call fills both
    // places, so the inserted text is not searched for further markers.
    QSqlQuery query = sqlPrepare(db, QStringLiteral("SELECT %1 FROM IDENTIDAD WHERE %2 ORDER BY ID_NUMERO")
                                         .arg(columnas.join(QStringLiteral(", ")), donde));
    for (const QVariant &v : valores) {
        query.addBindValue(v);
    }
    sqlRun(query);
    DataPacketWriter writer(campos, {0});
    while (query.next()) {
        std::vector<QVariant> fila;
        // Position i of the result is the column kColumnas[i]. The values go in as the query
        // returns them, so a NULL stays null.
        for (int i = 0; i < int(std::size(kColumnas)); ++i) {
            fila.push_back(query.value(i));
        }
        writer.addRow(fila);
    }
    return writer.packet();
}

// Each identity with the concepts that hold it (an identity that no concept holds comes once,
// without a concept).
QByteArray validacionesVista(const QSqlDatabase &db)
{
    const bool conIdentidad = validacionesConIdentidad(db);
    // Both queries return five columns in the same order, so one loop reads either. An identity 7
    // held by concepts 10 and 11 gives two rows, with its own columns repeated.
    QSqlQuery query = sqlExec(
        db, conIdentidad
                ? QStringLiteral("SELECT I.ID_NUMERO, I.ID_DESCRIP, I.ID_P_EDIT, C.CO_NUMERO, C.CO_DESCRIP "
                                 "FROM IDENTIDAD I LEFT JOIN CONCEPTO C ON C.ID_NUMERO = I.ID_NUMERO "
                                 "ORDER BY I.ID_NUMERO, C.CO_NUMERO")
                : QStringLiteral("SELECT ID_NUMERO, ID_DESCRIP, ID_P_EDIT, NULL, NULL FROM IDENTIDAD "
                                 "ORDER BY ID_NUMERO"));
    DataPacketWriter writer({{QStringLiteral("ID_NUMERO"), FieldType::Integer, 0, true},
                             {QStringLiteral("ID_DESCRIP"), FieldType::String, 60},
                             {QStringLiteral("ID_P_EDIT"), FieldType::String, 1},
                             {QStringLiteral("CO_NUMERO"), FieldType::Integer},
                             {QStringLiteral("CO_DESCRIP"), FieldType::String, 30}});
    while (query.next()) {
        // toInt turns NULL into 0, so the concept columns are tested first; otherwise an identity
        // without a concept would seem to belong to concept 0.
        writer.addRow({query.value(0).toInt(), query.value(1).toString(), query.value(2).toString(),
                       query.value(3).isNull() ? QVariant() : QVariant(query.value(3).toInt()),
                       query.value(4).isNull() ? QVariant() : QVariant(query.value(4).toString())});
    }
    return writer.packet();
}

// The exempt identities with the concepts that pay them: the concept that carries the exempt
// part (the paying concept's bridge), the identity's cap and its span.
QByteArray validacionesExentos(const QSqlDatabase &db)
{
    // C is the paying concept and P the one that its CO_SAT_CON names. The test CO_SAT_CON > 0
    // sits in the join, not in the WHERE, so a concept without a bridge still gives its row, with
    // a null description. Concept 20 with CO_SAT_CON 21 gives CO_NUMERO 20 and the description of
    // concept 21.
    QSqlQuery query = sqlExec(
        db, validacionesConIdentidad(db)
                ? QStringLiteral(
                      "SELECT I.ID_NUMERO, I.ID_DESCRIP, C.CO_NUMERO, P.CO_DESCRIP, I.ID_EX_TOPE, "
                      "I.ID_EX_TIPO FROM IDENTIDAD I LEFT JOIN CONCEPTO C ON C.ID_NUMERO = I.ID_NUMERO "
                      "LEFT JOIN CONCEPTO P ON P.CO_NUMERO = C.CO_SAT_CON AND C.CO_SAT_CON > 0 "
                      "WHERE I.ID_EXENTO = 'S' ORDER BY I.ID_NUMERO, C.CO_NUMERO")
                : QStringLiteral(
                      "SELECT ID_NUMERO, ID_DESCRIP, NULL, NULL, ID_EX_TOPE, ID_EX_TIPO FROM IDENTIDAD "
                      "WHERE ID_EXENTO = 'S' ORDER BY ID_NUMERO"));
    // P.CO_DESCRIP travels as SAT_CON_DESCRIP. Values are matched by position, so the field names
    // need not agree with the query, but the order must.
    DataPacketWriter writer({{QStringLiteral("ID_NUMERO"), FieldType::Integer, 0, true},
                             {QStringLiteral("ID_DESCRIP"), FieldType::String, 60},
                             {QStringLiteral("CO_NUMERO"), FieldType::Integer},
                             {QStringLiteral("SAT_CON_DESCRIP"), FieldType::String, 30},
                             {QStringLiteral("ID_EX_TOPE"), FieldType::String, 30},
                             {QStringLiteral("ID_EX_TIPO"), FieldType::String, 20}});
    while (query.next()) {
        writer.addRow({query.value(0).toInt(), query.value(1).toString(),
                       query.value(2).isNull() ? QVariant() : QVariant(query.value(2).toInt()),
                       query.value(3).isNull() ? QVariant() : QVariant(query.value(3).toString()),
                       query.value(4).toString(), query.value(5).toString()});
    }
    return writer.packet();
}

// The identities that the stamped receipt reports, with the concepts that hold them.
QByteArray validacionesTimbrado(const QSqlDatabase &db)
{
    // CO_NUMERO orders the concepts of an identity though it is not selected; the rows keep a
    // steady order without sending the number.
    QSqlQuery query = sqlExec(
        db,
        validacionesConIdentidad(db)
            ? QStringLiteral("SELECT I.ID_NUMERO, I.ID_DESCRIP, C.CO_DESCRIP, C.CO_TIPO FROM IDENTIDAD I "
                             "LEFT JOIN CONCEPTO C ON C.ID_NUMERO = I.ID_NUMERO WHERE I.ID_TIMBRA = 'S' "
                             "ORDER BY I.ID_NUMERO, C.CO_NUMERO")
            : QStringLiteral("SELECT ID_NUMERO, ID_DESCRIP, NULL, NULL FROM IDENTIDAD WHERE ID_TIMBRA = 'S' "
                             "ORDER BY ID_NUMERO"));
    DataPacketWriter writer({{QStringLiteral("ID_NUMERO"), FieldType::Integer, 0, true},
                             {QStringLiteral("ID_DESCRIP"), FieldType::String, 60},
                             {QStringLiteral("CO_DESCRIP"), FieldType::String, 30},
                             {QStringLiteral("CO_TIPO"), FieldType::SmallInt}});
    while (query.next()) {
        // CO_TIPO stays null when there is no concept, which tells that case apart from a concept
        // of type 0.
        writer.addRow({query.value(0).toInt(), query.value(1).toString(),
                       query.value(2).isNull() ? QVariant() : QVariant(query.value(2).toString()),
                       query.value(3).isNull() ? QVariant() : QVariant(query.value(3).toInt())});
    }
    return writer.packet();
}

} // namespace

// Wraps requireBits so that its Error is replaced by one that names the operation; the original
// text is dropped. The function lies outside the unnamed namespace, so other sources can link to
// it.
void catalogosRequiereLectura(CatalogosServidor &servidor, const OperationCall &call, int derecho)
{
    try {
        servidor.requireBits(call, derecho, int(DerechoConsulta));
    } catch (const Error &) {
        throw Error(QStringLiteral("%1: el usuario no tiene derecho a consultar este catálogo")
                        .arg(call.operationName));
    }
}

// The identities of the payroll concepts are fixed by the system: read only. Those with
// ID_P_EDIT "N" are reserved for the concepts the system itself defines.
void catalogosValidacionesTablas(TableCatalog &) {}

void catalogosValidacionesOperaciones(CatalogosServidor &servidor, ModuleTable &tabla)
{
    // The reads registered here share the right of IdentidadesLookUp, which is checked before the
    // reader runs. lee is copied into the handler because the handler outlives this call; it has
    // to return the finished packet for writePacket.
    const auto agrega = [&](const char *operacion, auto lee) {
        agregaOperacionCatalogos(tabla, operacion, [&servidor, lee](OperationCall &call, JsonWriter &out) {
            catalogosRequiereLectura(servidor, call, descriptorCatalogo(Cds::IdentidadesLookUp).derecho);
            DeltaRequest::writePacket(out, lee(call, servidor.db(call)));
        });
    };
    // validacionesIdentidades puts a WHERE in its query, so a condition that holds for every row
    // stands for no filter.
    agrega("GetIdentidades", [](OperationCall &, const QSqlDatabase &db) {
        return validacionesIdentidades(db, QStringLiteral("1 = 1"), {});
    });
    agrega("GetIdentidadesExento",
           [](OperationCall &, const QSqlDatabase &db) { return validacionesExentos(db); });
    agrega("GetIdentidadesTimbrado",
           [](OperationCall &, const QSqlDatabase &db) { return validacionesTimbrado(db); });
    agrega("GetVistaIdentidades",
           [](OperationCall &, const QSqlDatabase &db) { return validacionesVista(db); });
    // The identities a concept may take: the free ones and the one it holds.
    agrega("GetIdentidadesLookup", [](OperationCall &call, const QSqlDatabase &db) {
        const int concepto =
            RequestReader(call.request, call.operationName).integer(QLatin1String("iConcepto"));
        // Without the column the subquery below would not fail. By the scoping rules of SQL its
        // ID_NUMERO would be taken from the outer IDENTIDAD, and an existing concept would let
        // every identity through. Hence the plain condition in this case.
        if (!validacionesConIdentidad(db)) {
            return validacionesIdentidades(db, QStringLiteral("ID_P_EDIT = 'S'"), {});
        }
        // Free means ID_P_EDIT 'S' here, not unused: an identity that other concepts hold stays in
        // the list. If concept 12 holds identity 7, marked 'N', the answer is the 'S' identities
        // plus 7. For a concept number that does not exist the subquery is empty and the 'S'
        // identities remain.
        return validacionesIdentidades(
            db,
            QStringLiteral(
                "ID_P_EDIT = 'S' OR ID_NUMERO IN (SELECT ID_NUMERO FROM CONCEPTO WHERE CO_NUMERO = ?)"),
            {concepto});
    });
}

} // namespace cardo
