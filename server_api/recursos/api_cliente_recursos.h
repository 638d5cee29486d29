/*
 * Gives callers one shared object with a typed method for each request to the human-resources
 * module. The session's company record is the first argument of each request, so the object
 * declares no data member of its own and the methods are const. Interactive editing runs in a
 * circle: a get method returns a packet, the caller edits it, and the matching graba method takes
 * the changes as a delta and returns what was refused. Mass processes run either from parameters
 * alone or in two steps, a GetLista call that returns rows and a Lista call that takes them.
 * Imports put a GetASCII step in front, which takes the raw list and counts its errors. Many
 * neighbouring arguments share one type, so their order has to be checked against the declaration
 * at each call.
 */
#pragma once

#include "foundation/date_time.h"
#include "foundation/ole_variant.h"
#include "server_api/core/api_cliente.h"

#include <QString>
#include "foundation/vela_params.h"
#include "server_api/core/reconcile_resend.h"

namespace cardo {

// The client of the human-resources module. Empresa is the session's company record; the reads
// return data packets, the saves the reconcile packet of the refused rows with their number in
// the error count, the processes the process result. Out variants and out texts are cleared
// before the call; var parameters go out with the caller's value and come back with the server's.
// A call that the server refuses leaves every var and out parameter as it went out.
//
// Three saves may send refused rows again, but only on the user's choice (ResendChoice): the
// leaves history (grabaHistorial with number 15), the disabilities and the tool grids.
class APIClienteRecursos final : public APICliente
{
public:
    // The constructor is private, so callers reach the client through here. Bind the result to a
    // reference; a const reference is enough for every request, since the request methods are
    // const.
    static APIClienteRecursos &getSingleton();

    // The key is employee, type and date in that order; getEditHisKardex takes the same three with
    // the date before the type.
    OleVariant getEmpPercepcion(const OleVariant &empresa, int empleadoNumero, const QString &sTipo,
                                DateTime dFechaMov) const;
    OleVariant getIdentFoto(const OleVariant &empresa, int empleadoNumero) const;
    OleVariant getEmpAntesCur(const OleVariant &empresa, int empleadoNumero) const;
    OleVariant getEmpAntesPto(const OleVariant &empresa, int empleadoNumero) const;
    OleVariant getEmpFoto(const OleVariant &empresa, int empleadoNumero) const;
    OleVariant getEmpParientes(const OleVariant &empresa, int empleadoNumero) const;
    // Employee and year are both plain ints, so the compiler accepts them in either order.
    // (empresa, 1234, 2020) asks for employee 1234 in the year 2020; the reverse asks for employee
    // 2020 in the year 1234.
    OleVariant getHisAcumulados(const OleVariant &empresa, int empleadoNumero, int year) const;
    OleVariant getHisAhorros(const OleVariant &empresa, int empleadoNumero) const;
    OleVariant getHisCursos(const OleVariant &empresa, int empleadoNumero) const;
    OleVariant getHisCursosProg(const OleVariant &empresa, int empleadoNumero, bool lFiltraCurso) const;
    OleVariant getHisIncapaci(const OleVariant &empresa, int empleadoNumero) const;
    OleVariant getHisKardex(const OleVariant &empresa, int empleadoNumero) const;
    // Three ints in a row: employee, year, payroll type. All three are needed to name one payroll,
    // and a wrong order still compiles.
    OleVariant getHisNominas(const OleVariant &empresa, int empleadoNumero, int year, int tipo) const;
    OleVariant getHisPagosIMSS(const OleVariant &empresa, int empleadoNumero) const;
    OleVariant getHisPermiso(const OleVariant &empresa, int empleadoNumero) const;
    OleVariant getHisPrestamos(const OleVariant &empresa, int empleadoNumero) const;
    // Answers with two packets, the returned one and datosEmpleado. The second is an out variant,
    // so whatever the caller kept in it is gone even when the server refuses the call; do not
    // reuse a variant whose content is still needed.
    OleVariant getHisVacacion(const OleVariant &empresa, int empleadoNumero, DateTime fechaRefe,
                              OleVariant &datosEmpleado) const;
    // Narrows the kardex to one date and one type for editing, where getHisKardex takes the
    // employee alone.
    OleVariant getEditHisKardex(const OleVariant &empresa, int empleadoNumero, DateTime dFecha,
                                const QString &sTipo) const;
    // iTipo chooses which history the delta belongs to, so one method serves several tables and
    // the number must match the packet that was edited. errorCount is a non-const reference and
    // needs a named int. Set it to 0 first: a refused call does not touch it, and an old value
    // would read as refused rows. This form sends once; the overload that takes a ResendChoice can
    // send again.
    OleVariant grabaHistorial(const OleVariant &empresa, int iTipo, const OleVariant &oDelta,
                              int &errorCount) const;
    OleVariant grabaHisVacacion(const OleVariant &empresa, const OleVariant &oDelta, bool validaInicio,
                                int &errorCount) const;
    // sFijas travels beside the delta as one text for the whole call, so rows that need different
    // values for it have to go in separate saves.
    OleVariant grabaHisKardex(const OleVariant &empresa, const OleVariant &oDelta, const QString &sFijas,
                              int &errorCount) const;
    // oDelta and otrosDatos have the same type and stand side by side, so exchanging them compiles
    // and sends the extra data as the changes. The delta comes first, as it does in
    // grabaCambiosMultiples.
    OleVariant grabaDatosEmpleado(const OleVariant &empresa, const OleVariant &oDelta,
                                  const OleVariant &otrosDatos, const QString &sFijas, int &errorCount) const;
    // The plain form of a save, shared by the three that follow. If the server refuses two rows,
    // errorCount comes back as 2 and the returned packet holds those two for the user to settle;
    // with a count of 0 there is nothing to reconcile.
    OleVariant grabaEmpParientes(const OleVariant &empresa, const OleVariant &oDelta, int &errorCount) const;
    OleVariant grabaEmpAntesCur(const OleVariant &empresa, const OleVariant &oDelta, int &errorCount) const;
    OleVariant grabaEmpAntesPto(const OleVariant &empresa, const OleVariant &oDelta, int &errorCount) const;
    OleVariant grabaEmpFoto(const OleVariant &empresa, const OleVariant &oDelta, int &errorCount) const;
    int getLastNumeroEmpleado(const OleVariant &empresa) const;
    // The status is a bare int and this class declares no enum for it, so the caller has to map
    // the values. It holds for the given date only; ask again for another date.
    int getStatus(const OleVariant &empresa, int empleado, DateTime fecha) const;
    // The employee's terminations (BAJA kardex rows) on the date.
    int getBajasEnFecha(const OleVariant &empresa, int empleado, DateTime fecha) const;
    OleVariant getEditKarFijas(const OleVariant &empresa, int empleado, DateTime fecha) const;
    // Like grabaDatosEmpleado, but without the sFijas text: the delta, then the other data, then
    // the count.
    OleVariant grabaCambiosMultiples(const OleVariant &empresa, const OleVariant &oDelta,
                                     const OleVariant &otrosDatos, int &errorCount) const;
    OleVariant grabaBorrarKardex(const OleVariant &empresa, const OleVariant &oDelta, int &errorCount) const;
    // The balances answer: the ten values every server gives (a shorter answer raises); the closing
    // balances that follow them are read where the answer brings them.
    static constexpr int kSaldosVacacionElementos = 10;
    // An answer of nine values raises, so a caller may read the first ten without testing the
    // length. With exactly ten there is no eleventh: test the length before reading a closing
    // balance.
    OleVariant getSaldosVacacion(const OleVariant &empresa, int empleado, DateTime fecha) const;
    OleVariant getDatosClasificacion(const OleVariant &empresa, int empleado, DateTime fecha) const;
    // Both ends of the range are DateTime values, the initial date first. Nothing in the signature
    // rejects a range given the wrong way round.
    OleVariant getDatosSalario(const OleVariant &empresa, int empleado, DateTime fechaInicial,
                               DateTime fechaFinal) const;
    OleVariant validaInformacion(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant getGridCursos(const OleVariant &empresa) const;
    OleVariant grabaGridCursos(const OleVariant &empresa, const OleVariant &oDelta, int &errorCount) const;
    // The answer comes in two parts, the bool and the text in mensaje. mensaje stands before campo
    // and both are QString, so the order matters: a variable passed in the place of mensaje is
    // cleared before the call, and a field name put there by mistake would be lost.
    bool existeBancaElectronica(const OleVariant &empresa, const QString &banca, int empleado,
                                QString &mensaje, const QString &campo) const;
    OleVariant getHisTools(const OleVariant &empresa, int empleadoNumero) const;
    // parametros stands before oDelta, the reverse of grabaGridPrestamos, and the compiler cannot
    // tell the two variants apart. This form sends once with the parameters as the caller packed
    // them, so the caller chooses the Operacion value itself.
    OleVariant grabaGridTools(const OleVariant &empresa, const OleVariant &parametros,
                              const OleVariant &oDelta, int &errorCount) const;
    // The second argument is a flag, not an employee. An int converts to bool without an error, so
    // passing employee 1234 here means global = true; getGridToolsBack is the one that takes an
    // employee number.
    OleVariant getGridTools(const OleVariant &empresa, bool global) const;
    OleVariant getGridToolsBack(const OleVariant &empresa, int empleadoNumero) const;
    // soloAltas is a flag as well, so an employee number passed here would compile and count as
    // true. The history of one employee comes from getHisIncapaci.
    OleVariant getGridIncapaci(const OleVariant &empresa, bool soloAltas) const;
    OleVariant getBancaElectronica(const OleVariant &empresa, bool lSoloAltas, const QString &campo) const;
    // The count is not the last argument here: campo follows it. Keep this in mind when copying a
    // call from another save.
    OleVariant grabaBancaElectronica(const OleVariant &empresa, const OleVariant &oDelta, int &errorCount,
                                     const QString &campo) const;
    OleVariant getCreditoInfonavit(const OleVariant &empresa, bool lSoloAltas) const;
    OleVariant grabaCreditoInfonavit(const OleVariant &empresa, const OleVariant &oDelta,
                                     int &errorCount) const;
    OleVariant getGridPrestamos(const OleVariant &empresa, bool soloAltas) const;
    // The delta comes before parametros here, while grabaPrestamos and grabaGridTools take them
    // the other way round. forzarGrabarPrestamos has no default, so each caller must decide on
    // forcing the save; it follows the count.
    OleVariant grabaGridPrestamos(const OleVariant &empresa, const OleVariant &oDelta,
                                  const OleVariant &parametros, int &errorCount,
                                  bool forzarGrabarPrestamos) const;
    OleVariant getEmpOrganigrama(const OleVariant &empresa, int iPlaza) const;
    // Uses the pair of employee and course text as its key, the same pair that borraCurIndivid
    // takes.
    OleVariant getEmpProg(const OleVariant &empresa, int iEmpleado, const QString &sCurso) const;
    OleVariant grabaEmpProg(const OleVariant &empresa, const OleVariant &oDelta, int &errorCount) const;
    // Returns neither a packet nor a count, so nothing in the result tells what was deleted. Read
    // the rows again with getEmpProg when the screen has to show the new state.
    void borraCurIndivid(const OleVariant &empresa, int iEmpleado, const QString &sCurso) const;
    OleVariant getSesiones(const OleVariant &empresa, const OleVariant &parametros) const;
    // Two int references stand side by side, the folio first and the count second. Exchanged they
    // still compile, and a folio of 87 would then read as 87 refused rows. Give both a value
    // before the call, since a refusal leaves them as they were.
    OleVariant grabaSesiones(const OleVariant &empresa, const OleVariant &oDelta, int &iFolio,
                             int &errorCount) const;
    OleVariant getAprobados(const OleVariant &empresa, int sesion) const;
    OleVariant getInscritos(const OleVariant &empresa, int sesion) const;
    // Session and reservation are both ints, session first. Besides the returned list the server
    // may give a text in sMensaje, which is empty after a refused call because it is cleared
    // beforehand.
    OleVariant getListaAsistencia(const OleVariant &empresa, int sesion, int reserva, bool lRefrescar,
                                  QString &sMensaje) const;
    OleVariant getReservasSesion(const OleVariant &empresa, int sesion) const;
    OleVariant getReservas(const OleVariant &empresa, const OleVariant &parametros) const;
    // Keeps the order of grabaSesiones: the folio, here that of the reservation, then the count of
    // refused rows.
    OleVariant grabaReservas(const OleVariant &empresa, const OleVariant &oDelta, int &iFolioReserva,
                             int &errorCount) const;
    OleVariant grabaInscritos(const OleVariant &empresa, const OleVariant &delta, int &errorCount) const;
    OleVariant grabaListaAsistencia(const OleVariant &empresa, const OleVariant &delta,
                                    int &errorCount) const;
    OleVariant getKarCertificaciones(const OleVariant &empresa, int iEmpleado) const;
    OleVariant mostrarEmpleadosAInscribir(const OleVariant &empresa, const OleVariant &parametros) const;
    // Takes a flag in second place, like getGridTools, so an employee number would silently turn
    // into true. getKarCertificaciones is the read by employee.
    OleVariant getGridCertificaciones(const OleVariant &empresa, bool global) const;
    OleVariant grabaGridCertificaciones(const OleVariant &empresa, const OleVariant &oDelta,
                                        int &iErrorCount) const;
    OleVariant getHisCertificaProg(const OleVariant &empresa, int empleado) const;
    OleVariant getCertificacionesGlobal(const OleVariant &empresa, DateTime fecha,
                                        const QString &certificacion) const;
    // Attendance and group are both ints and can be exchanged without a compile error; attendance
    // goes first.
    OleVariant getAsistenciaCurso(const OleVariant &empresa, int asistencia, int grupo) const;
    OleVariant getMatrizCursos(const OleVariant &empresa, const OleVariant &parametros) const;
    int getMaxOrdenPlazas(const OleVariant &empresa, const QString &sPuesto) const;
    OleVariant getPlazas(const OleVariant &empresa) const;
    // One date and one remark go with the whole delta, however many rows it holds. Changes that
    // need different dates or remarks have to be saved in separate calls.
    OleVariant grabaPlazas(const OleVariant &empresa, const OleVariant &delta, DateTime dFechaPlaza,
                           const QString &observaciones, int &errorCount) const;
    // The bool is the result and the row data comes back through datos. Test the bool before using
    // datos, which is cleared first and so does not keep the data of an earlier lookup.
    bool getLookupPlazas(const OleVariant &empresa, int plaza, const QString &filtro,
                         OleVariant &datos) const;
    OleVariant getSearchPlazas(const OleVariant &empresa, const QString &filtro) const;
    OleVariant getArbolPlazas(const OleVariant &empresa, int plaza) const;
    OleVariant getPlaza(const OleVariant &empresa, int plaza) const;
    // Takes the places as one text, unlike getPlaza, which takes a single int, so several can go
    // in one call. The result is a number, not a reconcile packet.
    int borrarPlazas(const OleVariant &empresa, const QString &plazas) const;
    // Takes neither a place nor a filter, so a caller cannot limit the update to part of the
    // company's places. The result is a text, not a packet.
    QString updPlazaSalTab(const OleVariant &empresa) const;
    OleVariant getPlazasFiltro(const OleVariant &empresa, const QString &sFiltro) const;
    // Works with two company records of the same type: the session's own first, then the one of
    // the selection. Exchanging them compiles and searches with the roles reversed. Set encontrado
    // to false beforehand, because a refused call leaves it as it was and an old true would look
    // like a match.
    OleVariant buscaCandidato(const OleVariant &empresa, const OleVariant &empresaSeleccion,
                              const OleVariant &parametros, bool &encontrado) const;
    // Takes the two companies in the order of buscaCandidato. The three ints after them are
    // employee, folio and count; only the last is a reference that the call can change.
    OleVariant grabaFotoCandidato(const OleVariant &empresa, const OleVariant &empresaSeleccion, int empleado,
                                  int folio, int &errorCount) const;
    OleVariant getPlanVacacion(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant grabaPlanVacacion(const OleVariant &empresa, const OleVariant &delta, int &errorCount) const;
    // The period needs both numbers, year and period, so they come back through references and the
    // return value is free for the yes or no. A refused call leaves both untouched, so values from
    // an earlier employee or date would stay in place; set them before each call.
    bool getPeriodoPlanVacacion(const OleVariant &empresa, int iTipo, DateTime dFechaPlan, int &iYear,
                                int &iPeriodo) const;
    OleVariant getHisCreInfonavit(const OleVariant &empresa, int iEmpleado) const;
    // parametros comes before the delta, the reverse of grabaGridPrestamos. mensaje is cleared
    // before the call, so copy an earlier text elsewhere if it must be kept. grabaPrestamo is
    // passed by value and tells the server what to do; it does not report what was done.
    OleVariant grabaPrestamos(const OleVariant &empresa, const OleVariant &parametros,
                              const OleVariant &oDelta, bool grabaPrestamo, QString &mensaje,
                              int &errorCount) const;
    OleVariant getDocumentos(const OleVariant &empresa, int iEmpleado) const;
    OleVariant grabaDocumento(const OleVariant &empresa, const OleVariant &oDelta, int &errorCount) const;
    OleVariant getPensionesAlimenticias(const OleVariant &empresa, int empleado) const;
    OleVariant grabaPensionesAlimenticias(const OleVariant &empresa, const OleVariant &delta,
                                          int &errorCount) const;
    OleVariant getSegurosGastosMedicos(const OleVariant &empresa, int empleado) const;
    OleVariant grabaSegurosGastosMedicos(const OleVariant &empresa, const OleVariant &delta,
                                         int &errorCount) const;
    // Differs from getSaldosVacacion in more than its name: it takes no date and gives a second
    // packet in totales, and the ten-value rule of kSaldosVacacionElementos is not stated for it.
    OleVariant getSaldosVacaciones(const OleVariant &empresa, int empleado, OleVariant &totales) const;
    // The count stands before conflictoParams here. In the overload that takes a ResendChoice
    // there is no count argument and conflictoParams directly follows the delta, so a call moved
    // from one form to the other needs its arguments rearranged.
    OleVariant grabaIncapacidad(const OleVariant &empresa, const OleVariant &oDelta, int &errorCount,
                                const OleVariant &conflictoParams) const;
    // Policy and term are both texts, the policy first. The term is a QString and not a DateTime,
    // so its format is the caller's concern and the compiler does not check it.
    int getMaxOrden(const OleVariant &empresa, const QString &poliza, const QString &vigencia,
                    int empleado) const;
    OleVariant getCompetenciasEmp(const OleVariant &empresa, int empleado) const;
    OleVariant grabaCompetenciasEmp(const OleVariant &empresa, const OleVariant &delta,
                                    int &errorCount) const;
    OleVariant getEvaluaCompEmp(const OleVariant &empresa, int empleado) const;
    OleVariant grabaEvaluaCompEmp(const OleVariant &empresa, const OleVariant &delta, int &errorCount) const;
    OleVariant getPlanCapacitacion(const OleVariant &empresa, int empleado) const;
    OleVariant getMatrizHabilidades(const OleVariant &empresa, const OleVariant &params) const;
    // Takes the key of getHisAcumulados, employee then year, and adds a text as the last part.
    OleVariant getHisAcumuladosRS(const OleVariant &empresa, int empleadoNumero, int year,
                                  const QString &razonSocial) const;
    // Returns the rows and, beside them, two sums through references. Both are double, so
    // exchanging suma and sumaRetencion compiles and swaps the figures. Start them at 0, or a
    // refused call would leave old sums next to an empty result.
    OleVariant getHisHistorialFonacot(const OleVariant &empresa, int empleado, const QString &referencia,
                                      double &suma, double &sumaRetencion) const;
    // Takes the same employee and reference date as getHisVacacion but has no second packet, for
    // callers that do not need datosEmpleado.
    OleVariant getHisVacacionAFecha(const OleVariant &empresa, int empleadoNumero, DateTime fechaRefe) const;
    OleVariant getUltimaNominaEmpleado(const OleVariant &empresa, int empleado, DateTime fecha) const;
    OleVariant getExistenEmpleadosAlta(const OleVariant &empresa, DateTime fecha) const;
    OleVariant validarEmailEmpresarialBidireccional(const OleVariant &empresa,
                                                    const OleVariant &parametros) const;
    // Takes the same arguments as validarEmailEmpresarialBidireccional, but nothing in the
    // signature shows that the check has run. A caller that wants the check has to make that call
    // first and read its result.
    OleVariant guardarEmailEmpresarialBidireccional(const OleVariant &empresa,
                                                    const OleVariant &parametros) const;
    OleVariant borrarBajas(const OleVariant &empresa, const OleVariant &parametros) const;
    // First half of the two-step form: it returns rows for the given parameters, which the caller
    // can show and reduce before aplicarTabuladorLista takes them. Calling aplicarTabulador
    // instead leaves no such pause.
    OleVariant aplicarTabuladorGetLista(const OleVariant &empresa, const OleVariant &parametros) const;
    // Most of the Lista methods take the list first and the parameters second, as here. The ones
    // for global leave cancellation, SGM and the organigrama take the parameters first; both
    // arguments are variants, so a wrong order is not caught at compile time.
    OleVariant aplicarTabuladorLista(const OleVariant &empresa, const OleVariant &lista,
                                     const OleVariant &parametros) const;
    OleVariant aplicarTabulador(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant salarioIntegradoLista(const OleVariant &empresa, const OleVariant &lista,
                                     const OleVariant &parametros) const;
    OleVariant salarioIntegrado(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant salarioIntegradoGetLista(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant cambioSalario(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant cambioSalarioLista(const OleVariant &empresa, const OleVariant &lista,
                                  const OleVariant &parametros) const;
    OleVariant cambioSalarioGetLista(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant vacaciones(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant vacacionesLista(const OleVariant &empresa, const OleVariant &lista,
                               const OleVariant &parametros) const;
    OleVariant vacacionesGetLista(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant eventos(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant eventosLista(const OleVariant &empresa, const OleVariant &lista,
                            const OleVariant &parametros) const;
    OleVariant eventosGetLista(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant cancelarKardex(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant cancelarKardexLista(const OleVariant &empresa, const OleVariant &lista,
                                   const OleVariant &parametros) const;
    OleVariant cancelarKardexGetLista(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant cancelarVacaciones(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant cancelarVacacionesLista(const OleVariant &empresa, const OleVariant &lista,
                                       const OleVariant &parametros) const;
    OleVariant cancelarVacacionesGetLista(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant promediarVariables(const OleVariant &empresa, const OleVariant &parametros) const;
    // The three forms of a process are not declared in one fixed sequence; here the GetLista
    // stands between the other two. Go by the name when adding or copying a call, not by the
    // position.
    OleVariant promediarVariablesGetLista(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant promediarVariablesLista(const OleVariant &empresa, const OleVariant &lista,
                                       const OleVariant &parametros) const;
    OleVariant cierreGlobalVacaciones(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant cierreGlobalVacacionesLista(const OleVariant &empresa, const OleVariant &lista,
                                           const OleVariant &parametros) const;
    OleVariant cierreGlobalVacacionesGetLista(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant entregarHerramienta(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant entregarHerramientaLista(const OleVariant &empresa, const OleVariant &lista,
                                        const OleVariant &parametros) const;
    OleVariant entregarHerramientaGetLista(const OleVariant &empresa, const OleVariant &parametros) const;
    // Has only the form with parameters; there is no GetLista or Lista beside it, so the caller
    // gets no rows to look over through this class before the deletion.
    OleVariant borrarHerramientas(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant regresarHerramienta(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant regresarHerramientaLista(const OleVariant &empresa, const OleVariant &lista,
                                        const OleVariant &parametros) const;
    OleVariant regresarHerramientaGetLista(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant cursoTomado(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant cursoTomadoLista(const OleVariant &empresa, const OleVariant &lista,
                                const OleVariant &parametros) const;
    OleVariant cursoTomadoGetLista(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant renumera(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant renumeraLista(const OleVariant &empresa, const OleVariant &lista,
                             const OleVariant &parametros) const;
    OleVariant renumeraGetLista(const OleVariant &empresa, const OleVariant &parametros) const;
    // Not a save, though it has a count: it takes a raw list instead of a delta, so the caller can
    // look at the errors before going on to renumeraLista. The parameters come before the list
    // here, while renumeraLista has them after it.
    OleVariant renumeraValidaASCII(const OleVariant &empresa, const OleVariant &parametros,
                                   const OleVariant &listaASCII, int &errorCount) const;
    OleVariant permisoGlobal(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant permisoGlobalLista(const OleVariant &empresa, const OleVariant &lista,
                                  const OleVariant &parametros) const;
    OleVariant permisoGlobalGetLista(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant borrarCursoTomado(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant borrarCursoTomadoLista(const OleVariant &empresa, const OleVariant &lista,
                                      const OleVariant &parametros) const;
    OleVariant borrarCursoTomadoGetLista(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant cambioMasivoTurnoGetLista(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant cambioMasivoTurnoLista(const OleVariant &empresa, const OleVariant &lista,
                                      const OleVariant &parametros) const;
    OleVariant cambioMasivoTurno(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant cancelaCierreVacaciones(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant cancelaCierreVacacionesLista(const OleVariant &empresa, const OleVariant &lista,
                                            const OleVariant &parametros) const;
    // Belongs with cancelaCierreVacaciones and cancelaCierreVacacionesLista. Its name begins with
    // cancelar instead of cancela, so a text search for one spelling does not find the whole
    // group.
    OleVariant cancelarCierreVacacionesGetLista(const OleVariant &empresa,
                                                const OleVariant &parametros) const;
    OleVariant cancelarPermisosGlobales(const OleVariant &empresa, const OleVariant &parametros) const;
    // The parameters come before the list, unlike cancelarKardexLista and cancelarVacacionesLista.
    // Copying a call from one of those compiles but sends the two variants in each other's place.
    OleVariant cancelarPermisosGlobalesLista(const OleVariant &empresa, const OleVariant &parametros,
                                             const OleVariant &lista) const;
    OleVariant cancelarPermisosGlobalesGetLista(const OleVariant &empresa,
                                                const OleVariant &parametros) const;
    OleVariant recalculaSaldosVaca(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant recalculaSaldosVacaLista(const OleVariant &empresa, const OleVariant &lista,
                                        const OleVariant &parametros) const;
    OleVariant recalculaSaldosVacaGetLista(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant cursoProgGlobal(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant cursoProgGlobalLista(const OleVariant &empresa, const OleVariant &lista,
                                    const OleVariant &parametros) const;
    OleVariant cursoProgGlobalGetLista(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant cancelarCursoProgGlobal(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant cancelarCursoProgGlobalLista(const OleVariant &empresa, const OleVariant &lista,
                                            const OleVariant &parametros) const;
    OleVariant cancelarCursoProgGlobalGetLista(const OleVariant &empresa, const OleVariant &parametros) const;
    // This process has no form with parameters alone: rows come from renovarSGMGetLista and go
    // back through here, with the parameters first. borrarSGMLista follows the same pattern.
    OleVariant renovarSGMLista(const OleVariant &empresa, const OleVariant &parametros,
                               const OleVariant &lista) const;
    OleVariant renovarSGMGetLista(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant borrarSGMLista(const OleVariant &empresa, const OleVariant &parametros,
                              const OleVariant &lista) const;
    OleVariant borrarSGMGetLista(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant foliarCapacitacionesSTPSGetLista(const OleVariant &empresa,
                                                const OleVariant &parametros) const;
    OleVariant foliarCapacitacionesSTPS(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant foliarCapacitacionesSTPSLista(const OleVariant &empresa, const OleVariant &lista,
                                             const OleVariant &parametros) const;
    // Gives a returned variant and a text in errores. The text is cleared before the call, so a
    // loop that passes the same variable each time keeps only the last text; append it to another
    // string to collect them all.
    OleVariant revisarDatosSTPS(const OleVariant &empresa, const OleVariant &parametros,
                                QString &errores) const;
    OleVariant verificacionEmpleadosRFCGetLista(const OleVariant &empresa,
                                                const OleVariant &parametros) const;
    // Takes its rows in datos, as the last argument. The read that goes with it is
    // verificacionEmpleadosRFCGetLista, whose name starts with another word.
    OleVariant validacionEmpleadosRFC(const OleVariant &empresa, const OleVariant &parametros,
                                      const OleVariant &datos) const;
    OleVariant empCambioSupervisoresGetLista(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant empCambioSupervisoresLista(const OleVariant &empresa, const OleVariant &lista,
                                          const OleVariant &parametros) const;
    // First step of the kardex import: the raw list goes in and the number of its errors comes
    // back in errorCount. Look at the count before passing rows on, because importarKardexLista
    // takes no count and returns only a process result.
    OleVariant importarKardexGetASCII(const OleVariant &empresa, const OleVariant &parametros,
                                      const OleVariant &listaASCII, int &errorCount) const;
    OleVariant importarKardexLista(const OleVariant &empresa, const OleVariant &lista,
                                   const OleVariant &parametros) const;
    // Unlike the GetLista of the ordinary processes, this one also takes a list, because the rows
    // of an import start with the caller and not on the server. The order is parameters then list,
    // the reverse of importarKardexLista.
    OleVariant importarKardexGetLista(const OleVariant &empresa, const OleVariant &parametros,
                                      const OleVariant &lista) const;
    OleVariant importarAltasGetASCII(const OleVariant &empresa, const OleVariant &parametros,
                                     const OleVariant &listaASCII, int &errorCount) const;
    // Has the same signature as importarAltasGetASCII and its own count. With one variable for
    // both calls, 3 errors from the first and 0 from the second would end as 0, so test the count
    // after each call. This import has no GetLista step.
    OleVariant importarAltasValidaCatalogos(const OleVariant &empresa, const OleVariant &parametros,
                                            const OleVariant &listaASCII, int &errorCount) const;
    OleVariant importarAltasLista(const OleVariant &empresa, const OleVariant &lista,
                                  const OleVariant &parametros) const;
    OleVariant importarAsistenciaSesionesGetASCII(const OleVariant &empresa, const OleVariant &parametros,
                                                  const OleVariant &listaASCII, int &errorCount) const;
    OleVariant importarAsistenciaSesionesLista(const OleVariant &empresa, const OleVariant &lista,
                                               const OleVariant &parametros) const;
    OleVariant importarAsistenciaSesionesGetLista(const OleVariant &empresa, const OleVariant &parametros,
                                                  const OleVariant &lista) const;
    OleVariant importarAhorrosPrestamosGetASCII(const OleVariant &empresa, const OleVariant &parametros,
                                                const OleVariant &listaASCII, int &errorCount) const;
    // Takes the rows as datos after the parameters and has no separate Lista form; this is the
    // call that follows importarAhorrosPrestamosGetASCII.
    OleVariant importarAhorrosPrestamos(const OleVariant &empresa, const OleVariant &parametros,
                                        const OleVariant &datos) const;
    OleVariant importarSGMGetASCII(const OleVariant &empresa, const OleVariant &parametros,
                                   const OleVariant &listaASCII, int &errorCount) const;
    // The three SGM import calls agree with each other, parameters first and list last, but differ
    // from the kardex import, whose Lista call has the list first.
    OleVariant importarSGMLista(const OleVariant &empresa, const OleVariant &parametros,
                                const OleVariant &lista) const;
    OleVariant importarSGMGetLista(const OleVariant &empresa, const OleVariant &parametros,
                                   const OleVariant &lista) const;
    OleVariant importarOrganigramaGetASCII(const OleVariant &empresa, const OleVariant &parametros,
                                           const OleVariant &listaASCII, int &errorCount) const;
    OleVariant importarOrganigramaGetLista(const OleVariant &empresa, const OleVariant &parametros,
                                           const OleVariant &lista) const;
    // Its rows are the last argument, named employees, in the position that lista has in
    // importarOrganigramaGetLista.
    OleVariant importarOrganigramaLista(const OleVariant &empresa, const OleVariant &parametros,
                                        const OleVariant &employees) const;
    OleVariant getEmpleadosImagenes(const OleVariant &empresa) const;
    // Goes with getEmpleadosImagenes, which needs only the company. No GetASCII step belongs to
    // this import, so there is no error count to test before the call.
    OleVariant importarImagenesLista(const OleVariant &empresa, const OleVariant &lista,
                                     const OleVariant &parametros) const;
    OleVariant importarCorreoEmpresarialGetASCII(const OleVariant &empresa, const OleVariant &parametros,
                                                 const OleVariant &listaASCII, int &errorCount) const;
    // The list goes first here, but importarCorreoEmpresarialGetLista has it last, so the two
    // calls of one import need their variants in opposite order.
    OleVariant importarCorreoEmpresarialLista(const OleVariant &empresa, const OleVariant &lista,
                                              const OleVariant &parametros) const;
    OleVariant importarCorreoEmpresarialGetLista(const OleVariant &empresa, const OleVariant &parametros,
                                                 const OleVariant &lista) const;

    // The saves that the user may send again (saveWithResend): ErrorCount goes out as 0 each time.
    ReconcileOutcome grabaHistorial(const OleVariant &empresa, int iTipo, const OleVariant &oDelta,
                                    const ResendChoice &reenviar) const;
    // Has no errorCount argument: the result of the save comes back in the ReconcileOutcome, and
    // reenviar is asked whether a refused save goes out again. Use the other overload where there
    // is no user to make that choice.
    ReconcileOutcome grabaIncapacidad(const OleVariant &empresa, const OleVariant &oDelta,
                                      const OleVariant &conflictoParams, const ResendChoice &reenviar) const;
    // The first send reports tool conflicts (Operacion 0); a send that the user chooses after a
    // refusal ignores them (Operacion 1).
    ReconcileOutcome grabaGridTools(const OleVariant &empresa, VelaParams parametros,
                                    const OleVariant &oDelta, const ResendChoice &reenviar) const;

private:
    // The module is fixed here for the life of the object, which is why no method takes it as an
    // argument. Being private, the constructor leaves creation to getSingleton.
    APIClienteRecursos()
        : APICliente(ServerModule::Recursos)
    {}
};

} // namespace cardo
