#pragma once

#include "foundation/currency.h"
#include "foundation/field_type.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace cardo {

// Money columns: a column of type Currency travels as Currency (ten-thousandths, exact) and is
// kept in a DOUBLE PRECISION column as the double nearest to its amount, which both backends
// store and compare without change. Reading rounds to the nearest ten-thousandth, which gives
// back the amount written exactly while it is within kMonedaMaxima (2^51 ten-thousandths, some
// 225 thousand million): there the error of the double is below a quarter of a ten-thousandth.
// Amounts beyond it are refused rather than stored inexactly. A sum or a comparison of amounts
// is made on Currency values, never on the doubles of the columns.
inline constexpr qint64 kMonedaMaxima = qint64(1) << 51;
// The column value of an amount; nullopt when it is beyond kMonedaMaxima.
std::optional<double> monedaEnColumna(Currency amount);
// The amount of a column value: rounded to the nearest ten-thousandth; nullopt when it is not
// finite or beyond kMonedaMaxima.
std::optional<Currency> monedaDeColumna(double value);

// One column of a table that the server reads into data packets and writes from deltas.
struct TableColumn
{
    QString name;
    FieldType type = FieldType::String;
    int size = 0; // characters for texts; 0 where the type takes no size
    bool required = false;
    // The SQL expression that gives the column in a read (server text, never the client's);
    // empty: the column of that name. A column with a source of its own is never written.
    QString source;
    // The client may not change it (a description that a join brings, for instance).
    bool readOnly = false;

    static TableColumn of(const QString &name, FieldType type, int size = 0, bool required = false,
                          const QString &source = {}, bool readOnly = false)
    {
        TableColumn c;
        c.name = name;
        c.type = type;
        c.size = size;
        c.required = required;
        c.source = source;
        c.readOnly = readOnly;
        return c;
    }
};

// The columns and tables of the handler files, written short. A column with a source of its own
// is read from that SQL expression (server text); readOnly keeps the client from changing it.
TableColumn columna(const QString &name, FieldType type, int size = 0, bool required = false,
                    const QString &source = {}, bool readOnly = false);
TableColumn columna(const char *name, FieldType type, int size = 0, bool required = false,
                    const QString &source = {}, bool readOnly = false);

// A reference from columns of a table to the key of another.
struct TableReference
{
    QString name; // the constraint's name in messages: "FK_MUNICIPIO_ENTIDAD"
    QStringList columns;
    QString parentTable;
    QStringList parentColumns;
};

// What the server knows of a table: its columns in packet order, its key and its references.
// A definition whose from clause is not the plain table (a join) is read-only.
struct TableDef
{
    QString name;
    std::vector<TableColumn> columns;
    QStringList key;
    std::vector<TableReference> references;
    // The FROM clause of reads (server text); empty: the table itself.
    QString from;
    // The ORDER BY of reads (server text); empty: the key.
    QString orderBy;
    // The database table under a definition of another name (one that a module writes under a
    // name of its own); empty: the table of the name.
    QString tabla;

    // The position of a column by name, ignoring case; -1 when there is none.
    int column(const QString &columnName) const;
    bool writable() const { return from.isEmpty(); }
    const QString &tablaBase() const { return tabla.isEmpty() ? name : tabla; }
    // The SQL expression of a column in reads.
    QString sourceOf(const TableColumn &c) const { return c.source.isEmpty() ? c.name : c.source; }
    // The positions of the key columns.
    std::vector<int> keyPositions() const;
};

TableDef tablaDef(const char *name, std::vector<TableColumn> columns, QStringList key);

// A table of a company database whose column CM_CODIGO (declared with a source of its own, never
// written) reads as that company's code: the database holds the rows of that company alone. A
// code that is not a company's reads as empty.
TableDef tablaDeEmpresa(TableDef def, const QString &empresa);

// The columns with which every code table starts (TB_CODIGO, TB_ELEMENT, TB_INGLES, TB_NUMERO,
// TB_TEXTO), and a code table of those and the extra columns given, keyed by its code.
std::vector<TableColumn> columnasCodigo(int codigo = 6, int elemento = 30);
TableDef tablaCodigo(const char *name, std::vector<TableColumn> extra = {}, int elemento = 30);

// The tables that the generic operations may touch. Nothing outside it is ever read or
// written, and only its column names reach the text of a statement.
class TableCatalog final
{
public:
    // A name already there is refused.
    void add(TableDef table);
    // nullptr when the catalog does not hold the table.
    const TableDef *find(const QString &name) const;
    const TableDef &table(const QString &name) const;
    // Every table, in the order added.
    const std::vector<TableDef> &tables() const { return m_tables; }
    // The references of every table of the catalog that point to the table.
    std::vector<std::pair<const TableDef *, const TableReference *>> referencesTo(const QString &name) const;

private:
    std::vector<TableDef> m_tables;
};

} // namespace cardo
