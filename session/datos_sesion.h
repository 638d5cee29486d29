#pragma once

#include "foundation/date_time.h"
#include "foundation/enumeraciones.h"

#include <QString>

namespace cardo {

// The logged-in user's data as the session reads it from the user row of the login reply.
struct InfoUsuario final
{
    int codigo = 0;                                    // US_CODIGO
    QString nombreCorto{};                             // US_CORTO
    QString nombre{};                                  // US_NOMBRE
    int grupo = 0;                                     // GR_CODIGO
    NivelUsuario nivel = NivelUsuario::nuSinPrioridad; // US_NIVEL
    bool tieneArbol = false;                           // US_ARBOL is "S"
    bool loginAD = false;                              // LOGIN_AD is "S"
    QString grupoDescrip{};                            // GRUPODESCRIP
    QString ultimaEntrada{};                           // US_FEC_IN as text
};

// The user-security settings kept on the server, and the password rules and time-out of the
// logged-in user.
struct DatosSeguridad final
{
    int usuarioTareasAutomaticas = 0;
    int passwordExpiracion = 0;
    int passwordLongitud = 0; // minimum length
    int passwordLetras = 0;   // minimum letters
    int passwordDigitos = 0;  // minimum digits
    int passwordLog = 0;
    int passwordIntentos = 0; // failed attempts allowed
    int inactividad = 0;
    int timeOut = 0; // minutes of inactivity before the suspension
    int cafeteraPuerto = 0;
    DateTime cafeteraHoraReinicio;
};

// The warning-notification settings: the mail server through which warnings go out. The values
// without a name belong to the settings page; the session keeps them and sends them back.
struct DatosNotificacionAdvertencia final
{
    bool valor0 = false;
    QString servidorCorreos;
    int puertoSMTP = 0;
    int autentificacionCorreo = 0;
    QString userID;
    QString emailPSWD;
    bool valor6 = false;
    int valor7 = 0;
};

// The settings of the report-mail service.
struct DatosServicioReportesCorreos final
{
    QString directorioReportes;
    QString directorioImagenes;
    QString urlImagenes;
    int expiracionImagenes = 0;
    bool recuperarpwsserviciocorreos = false; // passwords may be recovered by mail
    double temperaturaMaximaTerminales = 0.0;
};

// The active employee as screens show it in their header and status caption.
struct InfoEmpleado final
{
    int numero = 0;
    QString nombre;
    bool activo = false;
    DateTime baja;
    DateTime ingreso;
    bool recontratable = false;
};

// The code and name of the open company.
struct DatosCompania final
{
    QString codigo;
    QString nombre;
};

} // namespace cardo
