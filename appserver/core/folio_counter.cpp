/*
 * Hands out numbers from counters by name, with an upsert and a read back, so a new name needs no
 * setup. Both statements must share one transaction, which siguiente opens itself and
 * siguienteEnTransaccion expects from its caller.
 */
#include "appserver/core/folio_counter.h"

#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "appserver/core/storage_error.h"

namespace cardo {

qint64 FolioCounter::siguienteEnTransaccion(const QSqlDatabase &db, const QString &nombre)
{
    sqlExec(db,
            QStringLiteral("INSERT INTO FOLIO (FO_NOMBRE, FO_VALOR) VALUES (?, 1) "
                           "ON CONFLICT (FO_NOMBRE) DO UPDATE SET FO_VALOR = FOLIO.FO_VALOR + 1"),
            {nombre});
    // The upsert holds off other writers of this counter until the transaction ends, so this reads
    // the call's own value: a stored 7 gives 8.
    const QVariant value =
        sqlScalar(db, QStringLiteral("SELECT FO_VALOR FROM FOLIO WHERE FO_NOMBRE = ?"), {nombre});
    if (!value.isValid()) {
        throw StorageError(QStringLiteral("No se pudo leer el folio %1").arg(nombre));
    }
    return value.toLongLong();
}

qint64 FolioCounter::siguiente(const QSqlDatabase &db, const QString &nombre)
{
    SqlTransaction transaction(db);
    const qint64 value = siguienteEnTransaccion(db, nombre);
    transaction.commit();
    return value;
}

qint64 FolioCounter::actual(const QSqlDatabase &db, const QString &nombre)
{
    const QVariant value =
        sqlScalar(db, QStringLiteral("SELECT FO_VALOR FROM FOLIO WHERE FO_NOMBRE = ?"), {nombre});
    return value.isValid() ? value.toLongLong() : 0;
}

} // namespace cardo
