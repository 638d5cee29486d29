/*
 * Answers the reads of two catalogues and fills both tables with demo rows. operaciones builds one
 * row for each read; its handler reaches parametrosLee, which looks up the table's definition in
 * catalogo() and writes the rows as a packet. Reads take the company's read-only connection, while
 * llenaDemo takes the ordinary one because it inserts. The handlers hold the storage by reference,
 * so it must outlive the rows that operaciones returns.
 */
#include "appserver/catalogos/parametros_handlers.h"

#include "appserver/core/data_set_operations.h"
#include "appserver/core/delta_request.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"

#include <QSqlQuery>
#include <QVariant>

namespace cardo {

namespace {

TableCatalog parametrosCreaCatalogo()
{
    TableCatalog catalog;
    catalog.add(tablaDef(
        "NOMPARAM",
        {columna("NP_FOLIO", FieldType::Integer, 0, true), columna("NP_NOMBRE", FieldType::String, 30, true),
         columna("NP_DESCRIP", FieldType::String, 60), columna("NP_FORMULA", FieldType::Memo),
         columna("NP_TIPO", FieldType::SmallInt, 0, true), columna("NP_ACTIVO", FieldType::String, 1, true)},
        {QStringLiteral("NP_FOLIO")}));
    // Only the columns particular to this table are listed; TB_CODIGO, TB_ELEMENT and TB_INGLES,
    // which llenaDemo also fills, are not named here.
    catalog.add(tablaCodigo(
        "OTRASPER",
        {columna("TB_TIPO", FieldType::SmallInt, 0, true), columna("TB_MONTO", FieldType::Float),
         columna("TB_TASA", FieldType::Float), columna("TB_IMSS", FieldType::SmallInt, 0, true),
         columna("TB_ISPT", FieldType::SmallInt, 0, true), columna("TB_TOPE", FieldType::Float)}));
    return catalog;
}

void parametrosLee(ServerStorage &storage, OperationCall &call, JsonWriter &out, const QString &tabla)
{
    TableRead read;
    read.operationName = call.operationName;
    DeltaRequest::writePacket(out, DataSetOperations::readTable(storage.empresaSoloLectura(call.empresa),
                                                                ParametrosHandlers::catalogo().table(tabla),
                                                                read));
}

struct ParametrosDemoFila
{
    const char *sql;
    // These values are a view of an array that lives as long as the filas array it belongs to, so
    // a row must not be copied to a place that outlives it.
    std::initializer_list<const char *> valores;
};

} // namespace

const TableCatalog &ParametrosHandlers::catalogo()
{
    static const TableCatalog catalog = parametrosCreaCatalogo();
    return catalog;
}

std::vector<OperationRow> ParametrosHandlers::operaciones(ServerStorage &storage)
{
    const auto lectura = [&storage](const char *operacion, int derecho, const char *tabla) {
        // The name becomes a QString that the handler copies, because the handler runs after this
        // lambda has returned.
        const QString nombre = QString::fromLatin1(tabla);
        return OperationRow{QString::fromLatin1(operacion),
                            Acceso::ConDerecho,
                            derecho,
                            DerechoConsulta,
                            [&storage, nombre](OperationCall &call, JsonWriter &out) {
                                parametrosLee(storage, call, out, nombre);
                            },
                            true};
    };
    return {lectura("GetNomParam", kDerechoNomParam, "NOMPARAM"),
            lectura("GetOtrasPer", kDerechoOtrasPer, "OTRASPER")};
}

void ParametrosHandlers::llenaDemo(ServerStorage &storage, const QString &codigo)
{
    const QSqlDatabase base = storage.empresa(codigo);
    // The rows below carry fixed keys, folios 1 to 7 and five codes, so a second run would insert
    // the same keys again.
    if (sqlScalar(base, QStringLiteral("SELECT COUNT(*) FROM NOMPARAM")).toInt() > 0 ||
        sqlScalar(base, QStringLiteral("SELECT COUNT(*) FROM OTRASPER")).toInt() > 0) {
        return;
    }
    static const char *const kParametro =
        "INSERT INTO NOMPARAM (NP_FOLIO, NP_NOMBRE, NP_DESCRIP, NP_FORMULA, "
        "NP_TIPO, NP_ACTIVO) VALUES (?, ?, ?, ?, ?, ?)";
    // A row's values bind in this column order: the DESPEN row below gives TB_TIPO 1, TB_MONTO 0,
    // TB_TASA 10, TB_IMSS 3, TB_ISPT 0 and TB_TOPE 3200.
    static const char *const kPercepcion =
        "INSERT INTO OTRASPER (TB_CODIGO, TB_ELEMENT, TB_INGLES, TB_TIPO, TB_MONTO, TB_TASA, TB_IMSS, "
        "TB_ISPT, TB_TOPE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)";
    const ParametrosDemoFila filas[] = {
        {kParametro, {"1", "SAL_DIARIO", "Salario diario", "CB_SALARIO", "1", "S"}},
        {kParametro, {"2", "SAL_INTEG", "Salario diario integrado", "CB_SAL_INT", "1", "S"}},
        {kParametro, {"3", "ANTIGUEDAD", "Años de antigüedad", "YEARS( CB_FEC_ANT, FECHA_FIN )", "2", "S"}},
        {kParametro,
         {"4", "PREMIO_ASIS", "Premio de asistencia sin faltas",
          "IF( NO_FALTAS = 0, CB_SALARIO * 0.10 * NO_DIAS, 0 )", "1", "S"}},
        {kParametro, {"5", "FEC_INGRESO", "Fecha de ingreso", "CB_FEC_ING", "3", "S"}},
        {kParametro, {"6", "CON_CREDITO", "Tiene crédito Infonavit", "CB_INFCRED <> ''", "0", "S"}},
        {kParametro, {"7", "DESPENSA_ANT", "Despensa del esquema anterior", "CB_SALARIO * 0.05", "1", "N"}},
        {kPercepcion, {"AYUTRA", "Ayuda de transporte", "Transport aid", "0", "350", "0", "1", "1", "0"}},
        {kPercepcion, {"DESPEN", "Vales de despensa", "Grocery vouchers", "1", "0", "10", "3", "0", "3200"}},
        {kPercepcion, {"PREASI", "Premio de asistencia", "Attendance bonus", "1", "0", "10", "2", "1", "0"}},
        {kPercepcion,
         {"COMPEN", "Compensación garantizada", "Guaranteed compensation", "0", "1200", "0", "1", "1", "0"}},
        {kPercepcion, {"ALIMEN", "Ayuda de alimentación", "Meal aid", "0", "480", "0", "0", "0", "0"}},
    };
    // Both tables fill in one transaction, since a half-finished fill would be taken for a
    // complete one by the count above on the next run.
    SqlTransaction transaction(base);
    for (const ParametrosDemoFila &f : filas) {
        QSqlQuery query = sqlPrepare(base, QString::fromLatin1(f.sql));
        int posicion = 0;
        for (const char *v : f.valores) {
            // Numbers too are bound as text, and their conversion is left to the database. The
            // texts hold accented letters, hence the UTF-8 decoding.
            query.bindValue(posicion++, QString::fromUtf8(v));
        }
        sqlRun(query);
    }
    transaction.commit();
}

} // namespace cardo
