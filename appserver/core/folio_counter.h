#pragma once

#include <QSqlDatabase>
#include <QString>

namespace cardo {

// Named counters of a database (table FOLIO): each increment is atomic, so concurrent callers
// never get the same value and no value is skipped. A counter that does not exist yet starts
// at 1.
class FolioCounter final
{
public:
    // The next value, taken in a transaction of its own.
    static qint64 siguiente(const QSqlDatabase &db, const QString &nombre);
    // The next value inside a transaction that the caller holds open on db: the value is
    // taken back if that transaction rolls back.
    static qint64 siguienteEnTransaccion(const QSqlDatabase &db, const QString &nombre);
    // The last value handed out; 0 for a counter that does not exist.
    static qint64 actual(const QSqlDatabase &db, const QString &nombre);
};

} // namespace cardo
