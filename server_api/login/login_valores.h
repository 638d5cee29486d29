#pragma once

namespace cardo {

// Positions of the values in the settings arrays of the login module (bounds from 0). The
// security array's order is not the order of the session's record of it.
enum class IndiceSeguridad : int {
    PasswordExpiracion,
    PasswordLongitud, // minimum length of a password
    PasswordIntentos, // failed attempts allowed
    Inactividad,
    TimeOut,
    PasswordLetras,
    PasswordDigitos,
    PasswordLog,
    UsuarioTareasAutomaticas,
};

// Positions 0, 6 and 7 are kept by the client and sent back unchanged.
enum class IndiceNotificacionAdvertencia : int {
    ServidorCorreos = 1,
    PuertoSMTP = 2,
    AutentificacionCorreo = 3,
    UserID = 4,
    EmailPSWD = 5, // scrambled
};

enum class IndiceServicioReportesCorreos : int {
    DirectorioReportes,
    DirectorioImagenes,
    URLImagenes,
    ExpiracionImagenes,
    Recuperarpwsserviciocorreos,
    TemperaturaMaximaTerminales,
};

} // namespace cardo
