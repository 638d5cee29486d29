#pragma once

#include "appserver/core/operation_table.h"
#include "appserver/core/table_catalog.h"
#include "foundation/field_type.h"
#include "foundation/ole_variant.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <vector>

namespace cardo {

class BasesServidor;
class ServerStorage;

// The table imports of the databases screen: the rows of an XML table file (process 188) or of a
// checked CSV file (process 190) written into a table of a catalogue database, named by the
// entry's code in the import descriptor. Table and column names come only from the database's own
// metadata; the rows are written in one transaction by the generic delta writer, so a file that
// names a column the table lacks, misses a key column or holds a row the table refuses writes
// nothing at all.
class ImportaTablaServidor final
{
public:
    static constexpr int kProcesoImportarXML = 188;
    static constexpr int kProcesoImportarCSV = 190;

    struct Resultado
    {
        int agregados = 0;    // rows that were not in the table
        int reemplazados = 0; // rows already there, overwritten
        int conservados = 0;  // rows already there, left as they were
    };

    // The type of a column as its declaration gives it (size: the characters of a text).
    static FieldType tipoColumna(const QString &declarado, int &tamano);
    // A table (or view) of the database with its columns and primary key, as its metadata gives
    // them; the name as the database spells it. An unknown one is an Error; a view has no key, so
    // the import refuses it.
    static TableDef definicion(const QSqlDatabase &db, const QString &tabla);
    // The server's name of the database of the catalogue entry of the code; empty when the entry
    // is not on this server.
    static QString baseDeEntrada(ServerStorage &storage, const BasesServidor &bases, const QString &codigo);

    // Writes the rows of the data packet into the table. Each field of the packet must be a
    // column of the table (apart from those of ignorar) and every key column must be there. A row
    // whose key is already in the table overwrites it with encimar, otherwise is left alone; a
    // repeated key of the file is taken once. With columnaErrores, rows whose value there is above
    // zero are skipped.
    static Resultado importa(const QSqlDatabase &db, const QString &base, const QString &tabla,
                             const QByteArray &paquete, bool encimar, const QStringList &ignorar = {},
                             const QString &columnaErrores = {});

    // The process step: for the table imports, writes the rows and answers the lines of their log
    // and the rows of the file it went through; nothing for other processes.
    struct Hechos
    {
        std::vector<QString> lineas;
        int registros = 0;
    };
    static Hechos aplica(ServerStorage &storage, const OperationCall &call, int proceso,
                         const OleVariant &valores, const OleVariant &lista);
};

} // namespace cardo
