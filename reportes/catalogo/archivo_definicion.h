#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace cardo {

class ClientDataSet;

// The origin of a report definition file: its "[GENERALES]" section.
struct GeneralesDefinicion final
{
    QString empresa; // code, ":", name
    QString usuario;
    QString nombre;
    int tipo = 0;
    int tabla = 0;
    QString fecha; // "dd/mmm/yyyy hh:nn"
    QString plantilla;
};

// The report definition file: plain Windows-1252 text, lines ending in CR LF; the sections
// "[GENERALES]", "[REPORTE]" (one "KEY=value" line per stored column of the header), one
// "[DETALLE00001]" section per item and "[TOTAL_DETALLE]" with the count of items.
class ArchivoDefinicion final
{
public:
    // The bytes of the file. Texts are quoted with their line breaks made blanks; dates are
    // "mm/dd/yyyy"; a line whose value is empty is its key alone. Calculated, lookup and read-only
    // columns are left out. The items go in the data set's order.
    static QByteArray escribe(const GeneralesDefinicion &generales, ClientDataSet &encabezado,
                              ClientDataSet &campos);
    // The value written for a column of the current row.
    static QString valor(const ClientDataSet &fila, int campo);

    // The lines of a file's bytes, or an empty list with error set when they are not a definition
    // file: binary bytes, no "[REPORTE]" section, or an item count that does not match its items
    // (a file cut short).
    static QStringList lineas(QByteArrayView bytes, QString &error);
    // The lines after the trailing "TOTAL=" and "[TOTAL_DETALLE]" are taken off, as the import
    // reads them.
    static QStringList sinTotal(QStringList lineas);
    // The "[GENERALES]" lines: from the first (or the second when the first is the section's
    // header) up to "[REPORTE]", and "RE_CLASIFI=" with the first such value of the file.
    static QStringList generales(const QStringList &lineas);
    // The value of a "KEY=value" entry of the list (the key compared without case).
    static QString valorDe(const QStringList &lineas, const QString &llave);
    // The index of the line "[REPORTE]"; -1 when none.
    static int inicioReporte(const QStringList &lineas);

    // Reads the section at linea into the current row (in insert or edit): every "KEY=value" line
    // up to the next section sets the column of that name. Answers whether every key named a
    // column; linea moves to the next section's header.
    static bool leeSeccion(const QStringList &lineas, int &linea, ClientDataSet &fila);

    // A template name as a file name without folder: "/", "\", ":" or ".." refuse it.
    static bool esNombreSimple(const QString &nombre);

    static QString mensajeInvalido();
};

} // namespace cardo
