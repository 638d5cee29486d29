#pragma once

#include <QByteArray>
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

namespace cardo {

// The parse of a CSV table import against the table it fills: the chosen columns, in the order
// of the file's fields, must be columns of the table and hold every key column; each line is
// split at its commas (a field between double quotes may hold commas, a quote inside doubled)
// and each value is checked against its column's type (integers, numbers with a point, texts
// within their width, dates in the chosen format, keys never empty). The answer has one row per
// line: the chosen columns with the values read (null where a value was refused), then RENGLON
// (the line's number from 1), NUM_ERROR and DESC_ERROR.
class ImportaTablaCSV final
{
public:
    // The date formats by code: dd/mm/yy, dd/mm/yyyy, ddmmyy, ddmmyyyy, mm/dd/yy, mm/dd/yyyy,
    // mmddyy, mmddyyyy, yy/mm/dd, yyyy/mm/dd, yymmdd, yyyymmdd. Two-digit years below 50 are of
    // this century.
    static std::optional<QDate> leeFecha(const QString &texto, int formato);
    // The fields of a line; nullopt when a quote is left open.
    static std::optional<QStringList> separa(const QString &linea);
    // The column names of "Campos": names separated by commas, each possibly between quotes.
    static QStringList campos(const QString &texto);

    // Refuses (Error) an unknown table or column, a column chosen twice, a missing key column or
    // a date format out of the list; errores receives the number of lines with errors.
    static QByteArray analiza(const QSqlDatabase &db, const QString &tabla, const QString &camposElegidos,
                              int formatoFecha, const QStringList &lineas, int &errores);
};

} // namespace cardo
