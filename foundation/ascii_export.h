#pragma once

#include "foundation/ascii_export_data_set.h"
#include "foundation/ascii_export_item.h"
#include "foundation/ascii_out.h"
#include "foundation/enumeraciones.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace cardo {

// Writes one line per record of a data set from a list of typed columns, fixed-width or
// comma-delimited (the process exports, the ASCII reports). A handler fills the columns' values
// for each record, already formatted: the exporter only places them. Lines go in the OEM code
// page unless oemConvert() is cleared.
//
// Texts and dates are left-aligned in their width (a longer one keeps its first characters) or
// quoted, a quote inside doubled; numbers are right-aligned or written as they are. A record
// that cannot be written whole (a number wider than its column, a value that would break the
// line or its fields, a character no code page holds, a handler that raised) is left out and
// reported in status(), and is not counted as exported.
class AsciiExport final : public AsciiOut
{
public:
    // Raised once per record to set the columns' values.
    using ExportEvent = std::function<void(AsciiExport &sender, AsciiExportDataSet &dataSet)>;

    AsciiExport();

    // Appends a column; the exporter owns it until clear().
    AsciiExportItem &agregaColumna(const QString &nombre, TipoGlobal tipo, quint16 ancho);
    // The first column of exactly that name (case counts), or nullptr.
    AsciiExportItem *columnByName(const QString &nombre) const;
    // The column at the index counted from 0, or nullptr outside the list.
    AsciiExportItem *getColumn(int index) const;
    int columnCount() const { return int(m_columnas.size()); }
    void clear() { m_columnas.clear(); }

    void setAlExportarColumnas(ExportEvent handler) { m_alExportarColumnas = std::move(handler); }
    // Raised once per record before the columns' handler, for a writer that can put some lines
    // together itself: it writes the record's whole line (agregaRenglonBytes, the reserved room of
    // reservaRenglon, or escribeRenglon) and gives true, or writes nothing and gives false, and the handler
    // then fills the columns for the exporter to build the line. Raising fails the record as the handler's
    // raising does.
    using RenglonDirecto = std::function<bool(AsciiExport &sender, AsciiExportDataSet &dataSet)>;
    void setRenglonDirecto(RenglonDirecto handler) { m_renglonDirecto = std::move(handler); }

    // Writes a line for each record of the data set and returns the number of lines written.
    // Never raises: failures end up in status().
    int exporta(FormatoASCII formato, AsciiExportDataSet &dataSet);
    // Builds and writes the line of the current values; raises when it cannot be written whole.
    void escribeRenglon(FormatoASCII formato);

    // The error or notice of the last export.
    const QString &status() const { return m_status; }
    bool hayError() const;

private:
    std::vector<std::unique_ptr<AsciiExportItem>> m_columnas;
    ExportEvent m_alExportarColumnas;
    RenglonDirecto m_renglonDirecto;
    QString m_status;
};

} // namespace cardo
