#include "appserver/consultas/consultas_fijas.h"

#include "appserver/core/data_packet_writer.h"
#include "appserver/core/sql_row_reader.h"
#include "appserver/core/table_catalog.h"
#include "foundation/error.h"

namespace cardo {

// The two version queries of the concept dialog, answered from the version table (KAR_CONCEP)
// and the view of each concept's last version (CONCEPTOVR) with the concept's number bound.

namespace {

QByteArray versionesLee(const QSqlDatabase &db, const QString &sql, const std::vector<int> &argumentos,
                        const std::vector<TableColumn> &columnas)
{
    if (argumentos.size() != 1) {
        throw Error(
            QStringLiteral("La consulta de versiones espera 1 número y trae %1").arg(argumentos.size()));
    }
    std::vector<FieldDef> campos;
    for (const TableColumn &c : columnas) {
        campos.push_back({c.name, c.type, c.size, c.required, c.readOnly});
    }
    DataPacketWriter writer(std::move(campos));
    SqlRowReader::read(db, sql, {argumentos[0]}, columnas, writer);
    return writer.packet();
}

} // namespace

// The concept's last version beside the concept's own columns.
QByteArray plantillaVersionConcepto(const QSqlDatabase &db, const std::vector<int> &argumentos)
{
    static const std::vector<TableColumn> columnas = {
        columna("CO_NUMERO", FieldType::Integer),    columna("KC_VERSION", FieldType::Integer),
        columna("CO_FORMULA", FieldType::Memo),      columna("CO_X_ISPT", FieldType::Memo),
        columna("US_CODIGO", FieldType::Integer),    columna("US_FEC_MOD", FieldType::DateTime),
        columna("AUTORIZADO", FieldType::String, 1), columna("USAUTORIZA", FieldType::Integer),
        columna("FEC_AUTORI", FieldType::DateTime),  columna("CO_DESCRIP", FieldType::String, 30),
        columna("CO_TIPO", FieldType::SmallInt),     columna("CO_ACTIVO", FieldType::String, 1),
    };
    return versionesLee(
        db,
        QStringLiteral("SELECT CVR.CO_NUMERO, CVR.KC_VERSION, CVR.CO_FORMULA, CVR.CO_X_ISPT, "
                       "CVR.US_CODIGO, CVR.US_FEC_MOD, CVR.AUTORIZADO, CVR.USAUTORIZA, "
                       "CVR.FEC_AUTORI, C.CO_DESCRIP, C.CO_TIPO, C.CO_ACTIVO FROM CONCEPTOVR CVR "
                       "LEFT JOIN CONCEPTO C ON CVR.CO_NUMERO = C.CO_NUMERO "
                       "WHERE C.CO_NUMERO = ?"),
        argumentos, columnas);
}

// The concept's last five versions, the oldest first.
QByteArray plantillaListadoVersionesConcepto(const QSqlDatabase &db, const std::vector<int> &argumentos)
{
    static const std::vector<TableColumn> columnas = {
        columna("CO_DESCRIP", FieldType::String, 30), columna("KC_VERSION", FieldType::Integer),
        columna("CO_FORMULA", FieldType::Memo),       columna("CO_X_ISPT", FieldType::Memo),
        columna("US_FEC_MOD", FieldType::DateTime),   columna("US_CODIGO", FieldType::Integer),
        columna("USAUTORIZA", FieldType::Integer),    columna("AUTORIZADO", FieldType::String, 1),
    };
    return versionesLee(
        db,
        QStringLiteral("SELECT * FROM (SELECT C.CO_DESCRIP, KC.KC_VERSION, KC.CO_FORMULA, "
                       "KC.CO_X_ISPT, KC.US_FEC_MOD, KC.US_CODIGO, KC.USAUTORIZA, KC.AUTORIZADO "
                       "FROM KAR_CONCEP KC LEFT JOIN CONCEPTO C ON KC.CO_NUMERO = C.CO_NUMERO "
                       "WHERE KC.CO_NUMERO = ? ORDER BY KC.KC_VERSION DESC LIMIT 5) AS KAR "
                       "ORDER BY KC_VERSION ASC"),
        argumentos, columnas);
}

} // namespace cardo
