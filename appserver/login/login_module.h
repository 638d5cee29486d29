#pragma once

#include "appserver/core/operation_table.h"

namespace cardo {

class RightsTable;
struct ReglasSeguridad;
class ServerStorage;
class SessionStore;

// The server side of the module "login": the login with its refusals and the lock after failed
// attempts, the logout, the password change with the password rules, the lock of the system,
// the companies and the rights of the session's user, the version check of a company database,
// the settings of the whole system and the update check of the client.
//
// A login that is accepted opens a session (its token goes out in the session cookie) unless
// the caller only checks a second user's password (lRegistrarIngresoLogin false). Whatever
// the request says about users and groups, the handlers act for the session's user and group,
// and refuse a request that names another.
class LoginModule final
{
public:
    // The login replies (the client's eLogReply), sent as their numbers.
    enum LogReply : int {
        lrNotFound = 0,
        lrAccessDenied = 1,
        lrLoggedIn = 2,
        lrLockedOut = 3,
        lrOK = 4,
        lrChangePassword = 5,
        lrFailure = 6,
        lrExpiredPassword = 7,
        lrInactiveBlock = 8,
        lrSystemBlock = 9,
        lrUserInactive = 10,
        lrDBServerInvalid = 11,
        lrNoDerechoAutizarConcepto = 12,
    };

    // The password rules of a new password: throws an Error with the message the client also shows.
    static void revisaReglasClave(const QString &clave, const ReglasSeguridad &reglas);

    // Rights of the settings pages that write the system's settings (modify bit to write).
    static constexpr int kDerechoSeguridad = 501;
    static constexpr int kDerechoNotificacion = 748;
    // The rights array of a group in a company goes from 1 to this.
    static constexpr int kDerechosArreglo = 800;

    static ModuleTable tabla(ServerStorage &storage, SessionStore &sessions, RightsTable &rights);
};

} // namespace cardo
