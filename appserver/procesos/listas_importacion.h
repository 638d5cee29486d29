#pragma once

#include "appserver/core/operation_table.h"
#include "server_api/codec/server_module.h"

#include <QByteArray>
#include <QString>

#include <span>

namespace cardo {

class Router;

// What a stand-in import list operation answers.
enum class TipoListaImportacion {
    Analiza, // the parse of an import file's lines
    Lista,   // the import verification list of the parsed rows
};

struct OperacionListaImportacion
{
    ServerModule modulo;
    const char *operacion; // the operation's name in the client's table
    TipoListaImportacion tipo;
};

// The parse and import-list operations of the imports whose file layout the stand-in server does
// not know (the table import of the database tools has a parse of its own), answered alike: no
// field of a line is read.
//
// The parse answers one row per line that came, in their order: RENGLON (the line's number,
// from 1), CB_CODIGO (the line's first comma-separated field when it is an integer, else 0),
// TEXTO (the line), NUM_ERROR and DESC_ERROR. The one error it can tell without a layout is a
// line with nothing but blanks ("Renglón vacío", NUM_ERROR 1); every other line has NUM_ERROR
// 0. ErrorCount is the number of rows with errors.
//
// The import list answers the rows it was sent, in their order and with their fields; when
// they carry no CB_CODIGO it is added, taken from the first text field as the parse does.
class ListasImportacion final
{
public:
    static std::span<const OperacionListaImportacion> operaciones();
    // The parse of a packet of lines (the first field of each row is its line); errores gets
    // the number of rows with errors.
    static QByteArray analiza(const QByteArray &lineas, int &errores);
    static QByteArray lista(const QByteArray &renglones);
    // The employee number of a line: its first comma-separated field as an integer, else 0.
    static int codigoDeLinea(const QString &linea);
    // Adds the rows that the modules' tables lack; runs before the pending operations are routed.
    static void agrega(Router &router);
};

} // namespace cardo
