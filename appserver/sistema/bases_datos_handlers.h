#pragma once

#include "appserver/core/operation_table.h"

#include <QString>

#include <optional>
#include <vector>

namespace cardo {

class RightsTable;
class ServerStorage;

// The database tools of the module "sistema" (BasesServidor holds the databases they work on):
// the checks of a database before it is registered, the steps that create and fill a new one
// (company, test copy, selection, visitors, budget), its registration in the catalogue, the copy
// by backup and restore with the purges and the shrink, the sizes, the connection test of another
// user, and the table metadata of a registered database for the table import and export.
//
// Every tool needs a session and its right: a step that carries the wizard's parameter list, the
// right of the wizard of its database type; the other wizards' tools, any of those rights; the
// table tools, the catalogue's right with the bit of export, XML import or CSV import. Names of
// databases are checked (BasesServidor::nombreValido) and names of tables and columns are taken
// only from the database's own metadata and quoted; every value is bound. A connection text is
// read strictly (quoted values) and only its user and scrambled password count, for the
// connection test; file names that a request carries are checked against the backup folder's
// name and never opened as paths.
class BasesDatosHandlers final
{
public:
    static constexpr int kDerechoBasesDatos = 708;
    static constexpr int kBitExportarTablas = 32;
    static constexpr int kBitImportarXML = 64;
    static constexpr int kBitImportarCSV = 128;
    static constexpr int kDerechoAgregarCardo = 709;
    static constexpr int kDerechoAgregarPruebas = 710;
    static constexpr int kDerechoAgregarSeleccion = 711;
    static constexpr int kDerechoAgregarVisitantes = 712;
    static constexpr int kDerechoAgregarPresupuestos = 713;

    // The folder of the server's data files as GetPathSQLServer names it: a backup file is that
    // name followed by the database name and ".bak".
    static constexpr const char *kCarpetaDatos = "LOCAL\\DATOS\\";

    // The parts of a connection text "clave=valor;..." with values plain (no ";", "=" or quote)
    // or between double quotes (a quote inside doubled); keys Provider, Data Source, Initial
    // Catalog, uid and pwd, each once. nullopt when the text has any other shape.
    struct Conexion
    {
        QString proveedor;
        QString servidor;
        QString catalogo;
        QString usuario;
        QString clave;
    };
    static std::optional<Conexion> leeConexion(const QString &texto);

    // The text between single quotes with every quote inside doubled; nullopt otherwise.
    static std::optional<QString> leeEntreComillas(const QString &texto);

    static std::vector<OperationRow> operaciones(ServerStorage &storage, RightsTable &rights);
};

} // namespace cardo
