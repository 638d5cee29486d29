/*
 * Adds the rows of an insert-only delta to one table, in two steps that must come in order:
 * admite() tests the delta against the table, and inserta() relies on what it accepted. SilDestino
 * pairs each packet field with a table column by position, and that same position serves for the
 * column list, the checks and the bound values. For each row, inserta() checks the values first,
 * then binds them all, then runs the statement. No transaction is opened or closed here, so an
 * exception leaves earlier rows to the caller.
 */
#include "appserver/core/sql_insercion_lote.h"

#include "appserver/core/sql_exec.h"
#include "appserver/core/sqlite_authorizer.h"
#include "appserver/core/storage_error.h"

#include <QSqlQuery>
#include <QStringList>

#include <sqlite3.h>

#include <memory>
#include <vector>

namespace cardo {

namespace {

// Whether a field of that type may be written into a column of that type unchanged.
bool silMismoTipo(FieldType campo, FieldType columna)
{
    // Dates and amounts are converted for their columns: the general save writes them.
    if (isDateTimeType(campo) || isDateTimeType(columna) || campo == FieldType::Currency ||
        columna == FieldType::Currency || campo == FieldType::BCD || columna == FieldType::BCD) {
        return false;
    }
    // Some text types may count as blobs too, so both sides must agree on that as well as on being
    // text.
    if (isTextType(campo) || isTextType(columna)) {
        return isTextType(campo) && isTextType(columna) && isBlobType(campo) == isBlobType(columna);
    }
    // Numeric types mix freely here; dates, currency and BCD were already turned away above.
    if (isNumericType(campo) || isNumericType(columna)) {
        return isNumericType(campo) && isNumericType(columna);
    }
    if (campo == FieldType::Boolean || columna == FieldType::Boolean) {
        return campo == columna;
    }
    return isBlobType(campo) && isBlobType(columna);
}

// The columns of the table that the fields write, in the fields' order.
struct SilDestino
{
    // Held by reference, and columnas points into its columns: the table must outlive this object
    // and keep its columns unchanged.
    const TableDef &tabla;
    std::vector<const TableColumn *> columnas;

    SilDestino(const TableDef &t, const PacketContent &renglones)
        : tabla(t)
    {
        for (const FieldDef &f : renglones.fields) {
            const int c = t.column(f.name);
            // An unknown field keeps its place as a null pointer so that positions still match the
            // packet. sentencia() and revisa() follow the pointers untested, which holds because
            // admite() refuses a delta with such a field.
            columnas.push_back(c < 0 ? nullptr : &t.columns[std::size_t(c)]);
        }
    }

    // The names come from the table's declaration, not from the packet. Fields A and B on a base
    // table T give "INSERT INTO T (A, B) VALUES (?, ?)".
    QString sentencia() const
    {
        QStringList nombres;
        QStringList marcas;
        for (const TableColumn *c : columnas) {
            nombres.append(c->name);
            marcas.append(QStringLiteral("?"));
        }
        return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(tabla.tablaBase(), nombres.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
    }

    // Refuses the row, unworded, where the general save would refuse it: a required column or a
    // key without a value, a text longer than its column (in the characters that QString counts).
    void revisa(const ColumnStore &rows, ColumnStore::Slot slot) const
    {
        for (std::size_t f = 0; f < columnas.size(); ++f) {
            const TableColumn &c = *columnas[f];
            const int campo = int(f);
            if (rows.isNull(campo, slot)) {
                // Key names are compared without regard to case, so a key declared in another case
                // than its column still counts.
                if (c.required || tabla.key.contains(c.name, Qt::CaseInsensitive)) {
                    throw StorageError(QStringLiteral("Falta el valor de %1").arg(c.name));
                }
                continue;
            }
            if (isTextType(c.type) && c.size > 0 && rows.kind(campo) == StorageKind::Text) {
                // The byte count spares most decoding. "Ibáñez" has 8 bytes and 6 characters: a
                // column of 10 accepts it undecoded, a column of 6 decodes it and accepts it, a
                // column of 5 refuses it.
                const std::string_view b = rows.bytesAt(campo, slot);
                // A UTF-8 text never has more UTF-16 units than bytes.
                if (qsizetype(b.size()) > c.size &&
                    QString::fromUtf8(b.data(), qsizetype(b.size())).size() > c.size) {
                    throw StorageError(
                        QStringLiteral("El valor de %1 es más largo que la columna").arg(c.name));
                }
            }
        }
    }
};

struct SilSentenciaFin
{
    void operator()(sqlite3_stmt *s) const { sqlite3_finalize(s); }
};

// SQLite keeps only the message of the latest call on the connection, so this must run before any
// other call that could replace it.
[[noreturn]] void silFalla(sqlite3 *db)
{
    throw StorageError(
        QStringLiteral("Error en la base de datos: %1").arg(QString::fromUtf8(sqlite3_errmsg(db))));
}

// The values bound as Qt's SQLite driver binds the QVariants of the general save.
void silEnlaza(sqlite3 *db, sqlite3_stmt *s, const ColumnStore &rows, int campo, ColumnStore::Slot slot)
{
    // SQLite numbers its parameters from 1, fields count from 0.
    const int pos = campo + 1;
    int rc = SQLITE_OK;
    if (rows.isNull(campo, slot)) {
        // Bindings survive sqlite3_reset, so a null must be bound explicitly or the previous row's
        // value would be inserted again.
        rc = sqlite3_bind_null(s, pos);
    } else {
        switch (rows.kind(campo)) {
        case StorageKind::Int32:
            rc = sqlite3_bind_int64(s, pos, rows.int32At(campo, slot));
            break;
        case StorageKind::Int64:
            rc = sqlite3_bind_int64(s, pos, rows.int64At(campo, slot));
            break;
        case StorageKind::Double:
            rc = sqlite3_bind_double(s, pos, rows.doubleAt(campo, slot));
            break;
        case StorageKind::Bool:
            rc = sqlite3_bind_int(s, pos, rows.boolAt(campo, slot) ? 1 : 0);
            break;
        case StorageKind::Text: {
            // An empty text is an empty text, never NULL (a column of empty texts has no buffer).
            const std::string_view b = rows.bytesAt(campo, slot);
            // SQLITE_STATIC makes SQLite read the store's own buffer without a copy, so the rows
            // must stay unchanged until the statement has run. A null pointer would bind NULL,
            // hence the literal for an empty text.
            rc = sqlite3_bind_text(s, pos, b.empty() ? "" : b.data(), int(b.size()), SQLITE_STATIC);
            break;
        }
        case StorageKind::Bytes: {
            const std::string_view b = rows.bytesAt(campo, slot);
            rc = sqlite3_bind_blob(s, pos, b.empty() ? "" : b.data(), int(b.size()), SQLITE_STATIC);
            break;
        }
        }
    }
    if (rc != SQLITE_OK) {
        silFalla(db);
    }
}

// The same values for the path through Qt Sql, where an invalid QVariant is bound as NULL.
QVariant silValor(const ColumnStore &rows, int campo, ColumnStore::Slot slot)
{
    if (rows.isNull(campo, slot)) {
        return {};
    }
    switch (rows.kind(campo)) {
    case StorageKind::Int32:
        return qlonglong(rows.int32At(campo, slot));
    case StorageKind::Int64:
        return qlonglong(rows.int64At(campo, slot));
    case StorageKind::Double:
        return rows.doubleAt(campo, slot);
    case StorageKind::Bool:
        return rows.boolAt(campo, slot);
    case StorageKind::Text: {
        const std::string_view b = rows.bytesAt(campo, slot);
        // Built from a literal because a default QString is null, and Qt Sql would bind that as
        // NULL.
        return b.empty() ? QString(QLatin1String("")) : QString::fromUtf8(b.data(), qsizetype(b.size()));
    }
    case StorageKind::Bytes: {
        const std::string_view b = rows.bytesAt(campo, slot);
        return QByteArray(b.data(), qsizetype(b.size()));
    }
    }
    return {};
}

} // namespace

bool SqlInsercionLote::admite(const TableDef &tabla, const PacketContent &renglones,
                              const DeltaOptions &options)
{
    if (renglones.kind != PacketKind::Delta || renglones.rows.slotCount() == 0 || options.insertReplaces ||
        !tabla.writable() || !tabla.references.empty()) {
        return false;
    }
    for (const DeltaStatus status : renglones.status) {
        if (status != DeltaStatus::Inserted) {
            return false;
        }
    }
    // Marks the columns that some field brings, by column index: a second field for the same
    // column is refused, and the last loop looks for what is absent.
    std::vector<bool> traidas(tabla.columns.size(), false);
    for (const FieldDef &f : renglones.fields) {
        const int c = tabla.column(f.name);
        if (c < 0 || traidas[std::size_t(c)]) {
            return false;
        }
        const TableColumn &columna = tabla.columns[std::size_t(c)];
        if (!columna.source.isEmpty() || columna.readOnly || !silMismoTipo(f.type, columna.type)) {
            return false;
        }
        traidas[std::size_t(c)] = true;
    }
    // revisa() sees only the columns that the fields bring, so a required or key column left out
    // altogether has to be caught here. With a key ID and a required NAME, a delta that brings
    // only ID is refused.
    for (std::size_t c = 0; c < tabla.columns.size(); ++c) {
        const TableColumn &columna = tabla.columns[c];
        const bool obligada = columna.required || tabla.key.contains(columna.name, Qt::CaseInsensitive);
        if (obligada && columna.source.isEmpty() && !columna.readOnly && !traidas[c]) {
            return false;
        }
    }
    return true;
}

void SqlInsercionLote::inserta(const QSqlDatabase &db, const TableDef &tabla, const PacketContent &renglones)
{
    const SilDestino destino(tabla, renglones);
    const int campos = int(renglones.fields.size());
    const ColumnStore &rows = renglones.rows;
    if (sqlite3 *handle = sqliteHandle(db)) {
        const QByteArray texto = destino.sentencia().toUtf8();
        sqlite3_stmt *preparada = nullptr;
        if (sqlite3_prepare_v2(handle, texto.constData(), int(texto.size()), &preparada, nullptr) !=
            SQLITE_OK) {
            // A failed prepare leaves the pointer null, so this does nothing and the error message
            // is still there for silFalla().
            sqlite3_finalize(preparada);
            silFalla(handle);
        }
        // Finalizes the statement on every way out, including the exceptions thrown inside the
        // loop.
        const std::unique_ptr<sqlite3_stmt, SilSentenciaFin> sentencia(preparada);
        for (ColumnStore::Slot s = 0; s < rows.slotCount(); ++s) {
            destino.revisa(rows, s);
            for (int c = 0; c < campos; ++c) {
                silEnlaza(handle, preparada, rows, c, s);
            }
            if (sqlite3_step(preparada) != SQLITE_DONE) {
                silFalla(handle);
            }
            // SQLite refuses new bindings on a statement that has been stepped and not reset.
            sqlite3_reset(preparada);
        }
        return;
    }
    // One prepared query serves all rows here too; bindValue counts from 0 and replaces the
    // previous row's value at each position.
    QSqlQuery insert = sqlPrepare(db, destino.sentencia());
    for (ColumnStore::Slot s = 0; s < rows.slotCount(); ++s) {
        destino.revisa(rows, s);
        for (int c = 0; c < campos; ++c) {
            insert.bindValue(c, silValor(rows, c, s));
        }
        sqlRun(insert);
    }
}

} // namespace cardo
