/*
 * Moves money between Currency and the double its column holds, builds table definitions, and
 * keeps the catalog that finds them by name. A definition starts from columna, tablaDef or
 * tablaCodigo, may be bound to a company by tablaDeEmpresa, and enters the catalog through add,
 * which checks its name and key. Lookups then hand out pointers into the catalog's own vector, so
 * they hold only while no further table is added.
 */
#include "appserver/core/table_catalog.h"

#include "appserver/core/server_storage.h"
#include "foundation/error.h"

#include <stdexcept>

namespace cardo {

std::optional<double> monedaEnColumna(Currency amount)
{
    // Both limits are themselves accepted. Comparing against each sign avoids negating the amount,
    // which would overflow for the smallest qint64.
    if (amount.raw() > kMonedaMaxima || amount.raw() < -kMonedaMaxima) {
        return std::nullopt;
    }
    // Raw 12345678 becomes 1234.5678. Within the limit the raw integer converts to double exactly,
    // so the division is the only rounding.
    return double(amount.raw()) / double(Currency::kScale);
}

std::optional<Currency> monedaDeColumna(double value)
{
    Currency amount;
    // The conversion must succeed before amount is compared; the short circuit keeps that order.
    if (!Currency::tryFromDouble(value, amount) || amount.raw() > kMonedaMaxima ||
        amount.raw() < -kMonedaMaxima) {
        return std::nullopt;
    }
    return amount;
}

TableColumn columna(const QString &name, FieldType type, int size, bool required, const QString &source,
                    bool readOnly)
{
    return TableColumn::of(name, type, size, required, source, readOnly);
}

TableColumn columna(const char *name, FieldType type, int size, bool required, const QString &source,
                    bool readOnly)
{
    return TableColumn::of(QString::fromLatin1(name), type, size, required, source, readOnly);
}

TableDef tablaDef(const char *name, std::vector<TableColumn> columns, QStringList key)
{
    TableDef def;
    def.name = QString::fromLatin1(name);
    def.columns = std::move(columns);
    def.key = std::move(key);
    return def;
}

TableDef tablaDeEmpresa(TableDef def, const QString &empresa)
{
    const int columna = def.column(QStringLiteral("CM_CODIGO"));
    if (columna < 0) {
        throw Error(QStringLiteral("La tabla %1 no tiene la columna CM_CODIGO").arg(def.name));
    }
    // The code goes between quotes into SQL text with no escaping, so only one that
    // codigoEmpresaValido accepts gets there. An accepted DEMO gives 'DEMO'; any other code gives
    // the empty literal ''.
    const QString codigo = ServerStorage::codigoEmpresaValido(empresa) ? empresa : QString();
    def.columns[std::size_t(columna)].source = QLatin1Char('\'') + codigo + QLatin1Char('\'');
    return def;
}

std::vector<TableColumn> columnasCodigo(int codigo, int elemento)
{
    return {columna("TB_CODIGO", FieldType::String, codigo, true),
            columna("TB_ELEMENT", FieldType::String, elemento, true),
            columna("TB_INGLES", FieldType::String, 30), columna("TB_NUMERO", FieldType::Float),
            columna("TB_TEXTO", FieldType::String, 30)};
}

TableDef tablaCodigo(const char *name, std::vector<TableColumn> extra, int elemento)
{
    // The common columns come first, so the extra ones start at position 5 of the packet.
    std::vector<TableColumn> columns = columnasCodigo(6, elemento);
    for (TableColumn &c : extra) {
        columns.push_back(std::move(c));
    }
    return tablaDef(name, std::move(columns), {QStringLiteral("TB_CODIGO")});
}

int TableDef::column(const QString &columnName) const
{
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].name.compare(columnName, Qt::CaseInsensitive) == 0) {
            return int(i);
        }
    }
    return -1;
}

std::vector<int> TableDef::keyPositions() const
{
    std::vector<int> positions;
    for (const QString &k : key) {
        // A key name without a column would give -1 here; tables in a catalog cannot have one,
        // because add refuses them.
        positions.push_back(column(k));
    }
    return positions;
}

void TableCatalog::add(TableDef table)
{
    // Names clash even when they differ only in case. Both checks come before the push, so a
    // refused table leaves the catalog as it was.
    if (find(table.name) != nullptr) {
        throw std::logic_error("a table added twice to the catalog");
    }
    for (const QString &k : table.key) {
        if (table.column(k) < 0) {
            throw std::logic_error("a key column that the table does not have");
        }
    }
    m_tables.push_back(std::move(table));
}

const TableDef *TableCatalog::find(const QString &name) const
{
    for (const TableDef &t : m_tables) {
        if (t.name.compare(name, Qt::CaseInsensitive) == 0) {
            return &t;
        }
    }
    return nullptr;
}

const TableDef &TableCatalog::table(const QString &name) const
{
    const TableDef *t = find(name);
    if (t == nullptr) {
        throw Error(QStringLiteral("La tabla %1 no existe").arg(name));
    }
    return *t;
}

std::vector<std::pair<const TableDef *, const TableReference *>>
TableCatalog::referencesTo(const QString &name) const
{
    std::vector<std::pair<const TableDef *, const TableReference *>> result;
    for (const TableDef &t : m_tables) {
        for (const TableReference &r : t.references) {
            // A table that refers to itself is listed too, and one with two references to the same
            // parent appears twice. An unknown name gives an empty list, not an Error.
            if (r.parentTable.compare(name, Qt::CaseInsensitive) == 0) {
                result.emplace_back(&t, &r);
            }
        }
    }
    return result;
}

} // namespace cardo
