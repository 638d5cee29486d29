/*
 * Gives the rest of the program a typed way to call the payroll module of the server: a caller
 * takes the one instance, passes the company record first and gets its answer as an OleVariant, a
 * number, a date or a flag. Each method has an operation of the same name, with a capital first
 * letter, in nomina_operations.h, and its parameters stand in the order of that operation's
 * members. Reads return packets, the writes with oDelta take back edited rows, and the processes
 * take a parametros variant. Many processes come as a family, where the GetLista form returns the
 * verification list and the Lista form runs with a list. No state passes from one call to the
 * next, so whatever a later step needs must be kept by the caller.
 */
#pragma once

#include "foundation/date_time.h"
#include "foundation/ole_variant.h"
#include "server_api/core/api_cliente.h"

#include <QString>

namespace cardo {

// The client of the server module "nomina": the payroll data of a period and its writes, the checks asked
// while editing it, the settlement of one employee, the deletion of a payroll and the payroll processes with
// their verification lists and file imports. Empresa is the session's company record. Every method makes its
// own module client for its one call, so the main thread and the process threads may call the one facade at
// once; var and out parameters are replaced from the reply in the order that it is read, and a refused call
// leaves them as they went out (out variants empty).
class APIClienteNomina final : public APICliente
{
public:
    // The constructor is private, so callers come here for the client. They get a reference and
    // own nothing: it must not be deleted.
    static APIClienteNomina &getSingleton();

    // The four numbers are plain ints, so a wrong order still compiles. Employee 120 in period 6
    // of type 1 in 2024 is written 120, 2024, 1, 6, with the employee before the period key.
    OleVariant getEmpleadoClasifi(const OleVariant &empresa, int iEmpleado, int iYear, int iTipo,
                                  int iPeriodo) const;
    // Takes no employee: the period key alone selects the data, and sConfiden follows it as text.
    OleVariant getDatosTotales(const OleVariant &empresa, int iYear, int iTipo, int iPeriodo,
                               const QString &sConfiden) const;
    OleVariant getDatosExcepGlobales(const OleVariant &empresa, int iYear, int iTipo, int iPeriodo) const;
    // The flag stands right after three ints, and C++ turns any non-zero int into true. An
    // employee number passed by mistake in the last place, say 120, would compile and act as
    // lSoloAltas = true.
    OleVariant getDatosExcepciones(const OleVariant &empresa, int iYear, int iTipo, int iPeriodo,
                                   bool lSoloAltas) const;
    OleVariant getDatosExcepMontos(const OleVariant &empresa, int iYear, int iTipo, int iPeriodo,
                                   bool lSoloAltas) const;
    OleVariant getDatosNomina(const OleVariant &empresa, int iEmpleado, int iYear, int iTipo,
                              int iPeriodo) const;
    // One reply brings two results, the returned variant and tarjetas, so both belong to the same
    // moment on the server.
    OleVariant getNomDatosAsist(const OleVariant &empresa, const OleVariant &parametros,
                                OleVariant &tarjetas) const;
    OleVariant getMontos(const OleVariant &empresa, int iEmpleado, int iYear, int iTipo, int iPeriodo) const;
    // The movements are returned and their totals arrive in oTotales from the same reply, so no
    // second call is needed to keep the two in step. getFaltas works in the same way.
    OleVariant getMovMontos(const OleVariant &empresa, int iEmpleado, int iYear, int iTipo, int iPeriodo,
                            OleVariant &oTotales) const;
    OleVariant getFaltas(const OleVariant &empresa, int iEmpleado, int iYear, int iTipo, int iPeriodo,
                         OleVariant &oTotales) const;
    OleVariant getPagoRecibos(const OleVariant &empresa, int iYear, int iTipo, int iPeriodo,
                              bool lSoloAltas) const;
    // Refused rows are reported through errorCount beside the returned variant. A call that the
    // server refuses as a whole brings no count, so a zero left there by the caller does not prove
    // that the delta was written.
    OleVariant grabaEmpleadoClasifi(const OleVariant &empresa, const OleVariant &oDelta,
                                    int &errorCount) const;
    OleVariant grabaExcepGlobales(const OleVariant &empresa, const OleVariant &oDelta, int &errorCount) const;
    // Unlike the plain delta writes, this one also takes parametros ahead of the delta and fills
    // errorData next to the count. grabaFaltas has the same form.
    OleVariant grabaMovMontos(const OleVariant &empresa, const OleVariant &parametros,
                              const OleVariant &oDelta, int &errorCount, OleVariant &errorData) const;
    OleVariant grabaFaltas(const OleVariant &empresa, const OleVariant &parametros, const OleVariant &oDelta,
                           int &errorCount, OleVariant &errorData) const;
    OleVariant grabaNomina(const OleVariant &empresa, const OleVariant &oDelta, int &errorCount) const;
    // Takes parametros like grabaMovMontos but has no errorData, so the count and the returned
    // variant are all that tells about errors.
    OleVariant grabaPrenomina(const OleVariant &empresa, const OleVariant &parametros,
                              const OleVariant &oDelta, int &errorCount) const;
    OleVariant grabaPagoRecibos(const OleVariant &empresa, const OleVariant &oDelta, int &errorCount) const;
    // The bool is the answer, while dFecha and iUsuario come back beside it. After a refused call
    // these two still hold what the caller put in, so they should not be read as the server's
    // values then.
    bool validaNominaEmpleado(const OleVariant &empresa, int iEmpleado, int iYear, int iTipo, int iPeriodo,
                              DateTime &dFecha, int &iUsuario) const;
    // Fills ahorros and prestamos next to the returned data. The hire of parameters is easy to
    // misread: ingreso comes after the two results, yet it is an input passed by value.
    OleVariant getLiquidacion(const OleVariant &empresa, int empleado, const OleVariant &parametros,
                              OleVariant &ahorros, OleVariant &prestamos, DateTime ingreso) const;
    // Takes the settlement data together with ahorros and prestamos, the same two variants that
    // getLiquidacion fills. It returns nothing and has no error count, and its const parameters
    // show that no argument is updated.
    void grabaLiquidacion(const OleVariant &empresa, const OleVariant &parametros, const OleVariant &datos,
                          const OleVariant &ahorros, const OleVariant &prestamos) const;
    // User and date come before the period key here, while validaNominaEmpleado has date and user
    // at its end. borraRegistros is a bool placed between the period number and the filter text.
    OleVariant borraNomina(const OleVariant &empresa, int iUsuario, DateTime dFecha, int iYear, int iTipo,
                           int iPeriodo, bool borraRegistros, const QString &filtro) const;
    OleVariant borrarPeriodos(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant afectarNomina(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant desafectarNomina(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant definirPeriodos(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant recalculoAcumulado(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant limpiarAcumulado(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant recalculoDias(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant calcularDiferencias(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant copiarNomina(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant foliarRecibos(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant reFoliarRecibos(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant pagarPorFuera(const OleVariant &empresa, const OleVariant &parametros) const;
    // The list goes before the parameters. Both are OleVariant, so the compiler accepts them in
    // the wrong order.
    OleVariant pagarPorFueraLista(const OleVariant &empresa, const OleVariant &lista,
                                  const OleVariant &parametros) const;
    OleVariant pagarPorFueraGetLista(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant poliza(const OleVariant &empresa, const OleVariant &parametros,
                      const OleVariant &filtros) const;
    OleVariant liquidacionGlobal(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant liquidacionGlobalLista(const OleVariant &empresa, const OleVariant &lista,
                                      const OleVariant &parametros) const;
    OleVariant liquidacionGlobalGetLista(const OleVariant &empresa, const OleVariant &parametros) const;
    // Two dates of the same type follow each other, first the start and then the end; exchanging
    // them compiles without a warning.
    OleVariant getDatosJornada(const OleVariant &empresa, const QString &turno, DateTime fechaInicial,
                               DateTime fechaFinal) const;
    OleVariant importarMovimientos(const OleVariant &empresa, const OleVariant &parametros,
                                   const OleVariant &datos) const;
    // Takes the text list and reports errors in errorCount, whereas importarMovimientos takes
    // datos and has no count. Line errors therefore have to be looked at here, before the import
    // itself is called.
    OleVariant importarMovimientosGetASCII(const OleVariant &empresa, const OleVariant &parametros,
                                           const OleVariant &listaASCII, int &errorCount) const;
    // Has the same three parameters as importarMovimientos, but datos is a result here and not an
    // input.
    OleVariant exportarMovimientos(const OleVariant &empresa, const OleVariant &parametros,
                                   OleVariant &datos) const;
    OleVariant importarPagoRecibosGetASCII(const OleVariant &empresa, const OleVariant &parametros,
                                           const OleVariant &listaASCII, int &errorCount) const;
    OleVariant importarPagoRecibosLista(const OleVariant &empresa, const OleVariant &lista,
                                        const OleVariant &parametros) const;
    // Parameters before list, the reverse of importarPagoRecibosLista just above. Copying a call
    // from one to the other needs the last two arguments exchanged.
    OleVariant importarPagoRecibosGetLista(const OleVariant &empresa, const OleVariant &parametros,
                                           const OleVariant &lista) const;
    OleVariant getDatosPoliza(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant grabaDatosPoliza(const OleVariant &empresa, const OleVariant &oDelta, int &errorCount) const;
    OleVariant aplicaFiniquito(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant ajusteRetFonacot(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant ajusteRetFonacotGetLista(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant ajusteRetFonacotLista(const OleVariant &empresa, const OleVariant &lista,
                                     const OleVariant &parametros) const;
    OleVariant calcularPagoFonacot(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant getTotalesFonacot(const OleVariant &empresa, int iYear, int iMes) const;
    OleVariant grabaTotalesFonacot(const OleVariant &empresa, const OleVariant &oDelta,
                                   int &errorCount) const;
    // The employee comes third, after year and month, and not first as in the period reads: 2024,
    // 3, 120, then the table number.
    OleVariant getDatosFonacot(const OleVariant &empresa, int iYear, int iMes, int iEmpleado,
                               int iTabla) const;
    // Shares its three inputs with getFecCambioTNom; one answers with a number and the other with
    // a date for the same employee and day.
    int getTNomEmpleado(const OleVariant &empresa, int iEmpleado, DateTime dFecha) const;
    DateTime getFecCambioTNom(const OleVariant &empresa, int iEmpleado, DateTime dFecha) const;
    OleVariant getSimulacionesGlobales(const OleVariant &empresa, const OleVariant &params) const;
    OleVariant getTotalesConceptos(const OleVariant &empresa, const OleVariant &parametros,
                                   OleVariant &movimientos) const;
    OleVariant getSimulacionesAprobar(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant aplicacionGlobalFiniquitos(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant aplicacionGlobalFiniquitosGetLista(const OleVariant &empresa,
                                                  const OleVariant &parametros) const;
    OleVariant aplicacionGlobalFiniquitosLista(const OleVariant &empresa, const OleVariant &lista,
                                               const OleVariant &parametros) const;
    OleVariant getDeclaracion(const OleVariant &empresa) const;
    OleVariant borrarTimbradoPeriodos(const OleVariant &empresa, const OleVariant &parametros) const;
    // The argument named lista holds the process parameters. Only ajusteRetFonacotCancelacionLista
    // takes a list and the parameters as two separate arguments.
    OleVariant ajusteRetFonacotCancelacion(const OleVariant &empresa, const OleVariant &lista) const;
    OleVariant ajusteRetFonacotCancelacionGetLista(const OleVariant &empresa, const OleVariant &lista) const;
    OleVariant ajusteRetFonacotCancelacionLista(const OleVariant &empresa, const OleVariant &lista,
                                                const OleVariant &parametros) const;
    OleVariant importarCedulasFonacot(const OleVariant &empresa, const OleVariant &parametros,
                                      const OleVariant &datos) const;
    OleVariant importarCedulasFonacotGetASCII(const OleVariant &empresa, const OleVariant &parametros,
                                              const OleVariant &listaASCII, int &errorCount) const;
    OleVariant generarCedulaPagoFonacot(const OleVariant &empresa, const OleVariant &parametros,
                                        OleVariant &datos) const;
    OleVariant verificarEmpleadosCedulaFonacot(const OleVariant &empresa, const OleVariant &datos) const;
    // Year and month are texts here, while fonacotTipoCedula and the detail calls take them as
    // ints. March 2024 needs two strings in this call and 2024, 3 in those.
    int getConteoCedula(const OleVariant &empresa, const QString &anio, const QString &mes,
                        const QString &razonSocial) const;
    int getConteoCedulaAfectada(const OleVariant &empresa, const QString &anio, const QString &mes,
                                const QString &razonSocial) const;
    OleVariant eliminarCedulaFonacot(const OleVariant &empresa, const OleVariant &parametros,
                                     OleVariant &datos) const;
    // soloDiferencias is text and not a bool, so a flag has to be turned into the text that the
    // server expects before the call.
    OleVariant fonacotDetallePagoCedula(const OleVariant &empresa, int anio, int mes,
                                        const QString &registroPatronal,
                                        const QString &soloDiferencias) const;
    OleVariant fonacotDetalleDiferencias(const OleVariant &empresa, int anio, int mes,
                                         const QString &registroPatronal) const;
    int getEstatusNomina(const OleVariant &empresa, const QString &anio, const QString &mes,
                         const QString &razonSocial) const;
    // detalle is replaced by the text of the reply, so a caller that still needs its earlier
    // content must copy it first.
    OleVariant getDetalleImportacion(const OleVariant &empresa, QString &detalle) const;
    OleVariant getTotalesFonacotRS(const OleVariant &empresa, int iYear, int iMes,
                                   const QString &razonSocial) const;
    int fonacotTipoCedula(const OleVariant &empresa, int anio, int mes, const QString &razonSocial) const;
    // iInicial and iFinal come after year and type, so four ints stand in a row: periods 5 to 8 of
    // type 1 in 2024 are written 2024, 1, 5, 8.
    bool validaPeriodoActivo(const OleVariant &empresa, int iYear, int iTipo, int iInicial, int iFinal) const;
    // The ordinary period of the type that contains the date: a packet of PE_YEAR and PE_NUMERO, the
    // lowest number first, without rows when there is none.
    OleVariant getPeriodoFecha(const OleVariant &empresa, int iTipo, DateTime dFecha) const;

private:
    // Binds the client to the payroll module once, in the base class, so no method has to name the
    // module. Being private, it keeps other code from building a second client this way.
    APIClienteNomina()
        : APICliente(ServerModule::Nomina)
    {}
};

} // namespace cardo
