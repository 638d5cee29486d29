#pragma once

#include "foundation/currency.h"
#include "foundation/datos_nomina.h"
#include "foundation/date_time.h"
#include "foundation/enumeraciones.h"
#include "foundation/ole_variant.h"

namespace cardo {

class DmRecursos;
class VelaParams;

// The small queries about employees that the employee screens and the hire form ask the server
// (next number, status, classification and salary on a date, whether a company had employees on
// a date, the employees that match a hire, the accumulations and the org-chart photo), the
// salary-decrease warning, the contract's end date, and the candidates of the recruiting company
// with their copy into the employee record.
//
// Failures are exceptions (a refused or failed server call included), which the caller's event
// handler shows; nothing of the record is changed before the data to copy are at hand.
//
// Made by DmRecursos with itself and freed with it.
class ConsultasEmpleado final
{
public:
    explicit ConsultasEmpleado(DmRecursos &dm);
    ~ConsultasEmpleado();
    ConsultasEmpleado(const ConsultasEmpleado &) = delete;
    ConsultasEmpleado &operator=(const ConsultasEmpleado &) = delete;

    DmRecursos &dm() { return m_dm; }

    // The highest employee number in use plus one.
    int proximoEmpleado();
    // The employee's status on the date; a value the server should never answer is an Error.
    StatusEmpleado getStatus(int empleado, DateTime fecha);
    DatosClasificacion getDatosClasificacion(int empleado, DateTime fecha);
    DatosSalario getDatosSalario(int empleado, DateTime inicial, DateTime final);
    bool getExistenEmpleadosAlta(DateTime fecha);
    // The employees of the mass RFC check into cdsEmpleadosRFCXML.
    void setCDSEmpleadosXML(const OleVariant &parametros);

    // The last day of a contract of that many days that starts on the date: the date plus the days
    // less one. The empty date without a start or for a duration of 0 days or less.
    static DateTime calculaVencimiento(DateTime fecha, int duracion);

    // The employees whose data match those of a hire, into cdsInfoEmp: true when there are none,
    // otherwise the list "Empleados Encontrados" is shown and the answer is whether it closed
    // with OK (continue the hire).
    bool revisaInformacionParams(const VelaParams &parametros);
    // True when the active employee has no accumulated amounts (the concepts catalogue and the
    // accumulation history are connected for it).
    bool checaAcumulados();
    // The identification photo of the employee into cdsFotoOrganigrama, unless it holds that
    // employee's already.
    void getOrganigramaFoto(int empleado);
    // True when the new salary is not lower than the old one, or the user accepts the warning.
    bool validaSalario(Currency anterior, Currency nuevo);

    // The hired candidates of the recruiting company that match the names given (SO_APE_PAT,
    // SO_APE_MAT, SO_NOMBRES) into cdsInfoCandidato; none is a warning, otherwise the user picks
    // one in the list of candidates and it is copied into the employee record.
    void buscaCandidato(const VelaParams &parametros);
    // Copies the current candidate of cdsInfoCandidato into the employee record (in edit first).
    void copiaCandidato();
    // Copies the photo of the candidate with that folio (nothing for 0 or less) to the active
    // employee; a failure is shown as an error, a copy tells the shell that the employee changed.
    void agregarFotoSeleccion(int folio);

private:
    DmRecursos &m_dm;
    int m_fotoEmpleado = 0;
};

} // namespace cardo
