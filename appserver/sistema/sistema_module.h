#pragma once

#include "appserver/core/operation_table.h"
#include "appserver/core/table_catalog.h"

namespace cardo {

class RightsTable;
class ServerStorage;
struct Session;

// The server side of the module "sistema" for what the session, the company chooser and the
// rights editor need: the companies (those of the session's group, the administration list and
// the rights editor's lists), the user groups (with the check before one is deleted) and the
// users (read as data packets, written as deltas with the reconcile of the refused rows), the
// rights of a group in a company, the number for a new user and the navigation tree of a user
// in one application.
//
// Every operation needs a session and acts for the session's user and group, whatever the
// request names: a group reads and writes only itself and the groups below it in the tree of
// groups (the administrators, every group), and only in the companies it may enter. Each
// operation declares the right that it needs; the writes need, on that right, the add, delete
// and modify bits of the changes they carry. A flag in a request that grants something counts
// only when the session's group holds the right that the flag stands for. Passwords arrive
// scrambled by the client and are kept only as salted hashes; no read ever sends one.
class SistemaModule final
{
public:
    // The rights of the system administration screens.
    static constexpr int kDerechoEmpresas = 203;
    static constexpr int kDerechoUsuarios = 204;
    static constexpr int kDerechoGrupos = 205;
    // Bits of those rights beyond the standard ones.
    static constexpr int kModificaSuUsuario = 32;   // on kDerechoUsuarios
    static constexpr int kDerechosOtrosGrupos = 32; // on kDerechoGrupos
    static constexpr int kDerechosGrupoPropio = 64; // on kDerechoGrupos
    // The class of the system log entries of a change of a group's rights.
    // Classes of the system log's lines (lfClaseSistBitacora).
    static constexpr int kClaseBitacoraNinguna = 0;
    static constexpr int kClaseBitacoraUsuarios = 1;
    static constexpr int kClaseBitacoraGrupos = 2;
    static constexpr int kClaseBitacoraDerechos = 3;

    // The tables of the module with their columns, keys and references.
    static const TableCatalog &catalogo();
    // The table of the company databases that the module writes: the rights on the additional
    // groups of the employee record.
    static const TableCatalog &catalogoEmpresa();

    // A table of the system database read for the session: only the rows of its visible groups.
    static QByteArray leeDeGrupos(ServerStorage &storage, const Session &session, const QString &tabla);

    static ModuleTable tabla(ServerStorage &storage, RightsTable &rights);
};

} // namespace cardo
