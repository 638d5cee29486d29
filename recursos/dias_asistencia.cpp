/*
 * Passes the four day counts on to the attendance client, adding the company that the stored
 * callback gives. Nothing is computed or cached here: the callback runs again for each count, so a
 * change of company takes effect at the next call, and the two return-date methods hand the
 * caller's diasRango straight through for the server client to fill.
 */
#include "recursos/dias_asistencia.h"

#include "server_api/asistencia/api_cliente_asistencia.h"

namespace cardo {

// The callback must hold a function, because calling an empty std::function throws
// std::bad_function_call at the first count.
DiasAsistenciaCliente::DiasAsistenciaCliente(std::function<OleVariant()> empresa)
    : m_empresa(std::move(empresa))
{}

double DiasAsistenciaCliente::getVacaDiasGozar(int empleado, DateTime fechaIni, DateTime fechaFin)
{
    return APIClienteAsistencia::getSingleton().getVacaDiasGozar(m_empresa(), empleado, fechaIni, fechaFin);
}

DateTime DiasAsistenciaCliente::getVacaFechaRegreso(int empleado, DateTime fechaIni, double diasGozo,
                                                    double &diasRango)
{
    return APIClienteAsistencia::getSingleton().getVacaFechaRegreso(m_empresa(), empleado, fechaIni, diasGozo,
                                                                    diasRango);
}

double DiasAsistenciaCliente::getPermisoDiasHabiles(int empleado, DateTime fechaIni, DateTime fechaFin)
{
    return APIClienteAsistencia::getSingleton().getPermisoDiasHabiles(m_empresa(), empleado, fechaIni,
                                                                      fechaFin);
}

DateTime DiasAsistenciaCliente::getPermisoFechaRegreso(int empleado, DateTime fechaIni, double dias,
                                                       double &diasRango)
{
    return APIClienteAsistencia::getSingleton().getPermisoFechaRegreso(m_empresa(), empleado, fechaIni, dias,
                                                                       diasRango);
}

} // namespace cardo
