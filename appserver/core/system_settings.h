#pragma once

#include "foundation/ole_variant.h"

#include <QString>

namespace cardo {

class ServerStorage;

// The user-security rules, in the order of their array.
struct ReglasSeguridad
{
    int passwordExpiracion = 0; // days a password lasts; 0: forever
    int passwordLongitud = 0;   // minimum length
    int passwordIntentos = 0;   // failed attempts in a row that lock the user; 0: no lock
    int inactividad = 0;        // days without entering that lock the user; 0: no lock
    int timeOut = 0;            // minutes of inactivity before the client suspends the session
    int passwordLetras = 0;     // minimum letters
    int passwordDigitos = 0;    // minimum digits
    int passwordLog = 0;        // passwords to remember
    int usuarioTareasAutomaticas = 0;
};

// The settings of the whole system (table SISTEMA_VALOR of the system database), as the
// one-dimensional variant arrays with bounds from 0 that the login module exchanges:
//   security: 9 integers (ReglasSeguridad, in order);
//   warning notification: Boolean, mail server, SMTP port, authentication kind, mail account,
//     scrambled mail password, Boolean, integer;
//   report mail service: reports folder, images folder, images address, images expiry
//     (integer), password recovery by mail (Boolean), maximum temperature of terminals (float);
// and the lock of the whole system. A setting never written has its type's zero (25 for the
// SMTP port).
class SystemSettings final
{
public:
    static constexpr int kSeguridad = 9;
    static constexpr int kNotificacion = 8;
    static constexpr int kServicioCorreos = 6;

    explicit SystemSettings(ServerStorage &storage);

    OleVariant seguridad();
    ReglasSeguridad reglasSeguridad();
    OleVariant notificacionAdvertencia();
    OleVariant servicioReportesCorreos();

    // Each takes an array of exactly its elements (any low bound); an element that cannot be
    // read as its type, or a negative security value, refuses the whole array with an Error
    // and nothing is written.
    void setSeguridad(const OleVariant &valores);
    void setNotificacionAdvertencia(const OleVariant &valores);
    void setServicioReportesCorreos(const OleVariant &valores);

    bool sistemaBloqueado();
    void setSistemaBloqueado(bool bloqueado);

private:
    ServerStorage &m_storage;
};

} // namespace cardo
