#pragma once

#include "foundation/currency.h"
#include "foundation/datos_periodo.h"
#include "foundation/date_time.h"
#include "foundation/enumeraciones.h"
#include "foundation/ole_variant.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/vela_params.h"

#include <QHash>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace cardo {

class APIClienteNomina;
class ArrancadoresCalculos;
class VelaLookupDataSet;
struct PacketContent;

// The answer of the dialog that deletes a period's payroll.
enum class BorraNominaRespuesta { bnInit, bnBorrar, bnCancelar };

// Why a payroll process may not open on the active period: the box (an error or an information)
// with its title and text.
struct RechazoProcesoNomina final
{
    bool error = false;
    QString titulo;
    QString mensaje;
};

// A row that the server found already stored, as the repeated-row dialogs show it.
struct FilaRepetida final
{
    int empleado = 0;
    // Amounts: the concept and the loan reference. Day/hour exceptions: the motive's text.
    int concepto = 0;
    QString referencia;
    QString tipo;
    Currency anterior;
    Currency nuevo;
    // Amounts only: the sum would leave the concept's limits, and whether summing is still offered.
    bool fueraDeLimite = false;
    bool puedeSumar = true;
};

// What the payroll module needs from the session, the shell and the modules beside it. The shell
// fills it; the tests give their own. A member left unset answers nothing (0, false, empty) or does
// nothing; a dialog left unset answers as its Cancel button.
struct ContextoNomina final
{
    // ---- The session ----
    std::function<OleVariant()> empresa;
    std::function<int()> empleado;
    std::function<int()> usuario;
    std::function<int()> grupoActivo;
    std::function<DateTime()> fechaDefault;
    std::function<bool(int indice, int bit)> tieneDerecho;
    std::function<DatosPeriodo()> periodoActivo;
    // "Year", "Tipo", "Numero", "Clasifi" of the active period; every active value.
    std::function<void(VelaParams &)> cargaActivosPeriodo;
    std::function<void(VelaParams &)> cargaActivosTodos;
    std::function<int(int)> globalEntero;
    std::function<bool(int)> globalBooleano;
    std::function<QString(int)> globalTexto;
    // The active employee's record and the employee lookup positioned on a number (false when it
    // does not exist); neither owned.
    std::function<VelaClientDataSet *()> cdsEmpleado;
    std::function<ClientDataSet *(int empleado)> empleadoLookup;
    // The search dialog over the session's employees (of the lookup's kind in force); false when
    // cancelled.
    std::function<bool(QString &numero, QString &nombre)> buscaEmpleado;
    // The kind of employees that the session's employee lookup offers: 0 all, 1 the payroll's.
    std::function<void(int tipo)> tipoLookupEmpleado;
    // Makes another employee the active one; false when the session refuses it.
    std::function<bool(int empleado)> setEmpleadoNumero;
    // Whether the employee's time card of a date may change; a refusal shows the session's own
    // message. Unset: it may.
    std::function<bool(DateTime fecha, int empleado)> puedeCambiarTarjeta;
    // The working hours of a schedule; 0 for a code the catalogue has not.
    std::function<Currency(const QString &horario)> jornadaHorario;
    // Opens the rotation calendar of a shift (the catalogs module's).
    std::function<void(const QString &turno)> mostrarCalendarioTurno;
    // The organisation levels in use (at most 9) and the name of each.
    std::function<int()> numNiveles;
    std::function<QString(int nivel)> nombreNivel;
    // The users' names for the "<n>=<name>" texts.
    std::function<QString(int usuario)> nombreUsuario;
    // The company's confidentiality levels as (code, description), and the user's restriction:
    // its levels (empty: none) and its single default level.
    std::function<std::vector<std::pair<QString, QString>>()> nivelesConfidencialidad;
    std::function<QString()> confidencialidad;
    std::function<QString()> confidencialidadDefault;
    std::function<void(bool)> cursorEspera;

    // ---- The modules beside it (not owned) ----
    // A data set of the catalogs module by name ("cdsConceptos", "cdsPeriodo", "cdsTurnos").
    std::function<VelaClientDataSet *(const QString &nombre)> dataSetCatalogos;
    // A lookup of the tables module by name ("cdsIncidencias", "cdsNivel1" to "cdsNivel9").
    std::function<VelaLookupDataSet *(const QString &nombre)> lookupTablas;
    // Reloads the catalog's periods of a year and payroll type.
    std::function<void(int year, int tipo)> getDatosPeriodo;
    // The catalog's dialog of its current period, showing the payroll's totals given.
    std::function<void(const ClientDataSet &totales)> modificaPeriodoTotales;
    // The loan types (TB_CODIGO, TB_CONCEPT) and an employee's loans (PR_TIPO, PR_REFEREN,
    // PR_STATUS) as a data packet.
    std::function<VelaLookupDataSet *()> tiposPrestamo;
    std::function<OleVariant(int empleado)> prestamosEmpleado;

    // ---- The shell ----
    std::function<void(const std::vector<int> &)> avisaCambio;
    std::function<void(int tipo, int numero)> buscaNuevoPeriodo;
    std::function<void()> cambiaEmpleadoActivos;
    // Calculates the active employee's payroll (the process module's one-employee calculation).
    std::function<void()> calculaNomina;

    // ---- The module's dialogs (installed by its widgets) ----
    std::function<OperacionConflicto(const FilaRepetida &)> preguntaFaltaRepetida;
    std::function<OperacionConflicto(const FilaRepetida &)> preguntaMontoRepetido;
    std::function<BorraNominaRespuesta(const QString &mensaje)> confirmaBorrarNomina;
    // Whether receipts are recorded as paid (true) or as not paid, proposing the one given;
    // nullopt when cancelled.
    std::function<std::optional<bool>(bool pagadosPropuesto)> preguntaMarcarRecibos;
    // Opens an edit dialog of the module by name ("EditDiasHoras", "EditMontos", "EditClasifi",
    // "GridMontos", "GridPrenomina", and for the whole period "GridDiasHoras", "GridExcepMontos",
    // "GridPagoRecibos", "EditExcepDiasHoras", "EditExcepMontos", "EditExcepGlobales"); true when
    // it closed with OK.
    std::function<bool(const QString &forma)> abreForma;

    // ---- Settlements and severance simulations ----
    // Records the active employee's termination (the employee records' kardex movement "BAJA")
    // and re-reads the session's record of the employee. Unset: nothing is recorded.
    std::function<void()> agregaBaja;
    // Re-reads the session's record of the active employee.
    std::function<void()> releeEmpleado;
    // Offers to suspend the Infonavit credit of an employee just terminated.
    std::function<void()> bajaSuspensionCredito;
    // Whether a special project of the company (setting 293) is on.
    std::function<bool(int proyecto)> proyectoEspecial;
    // The active employee's "<number>: <name>" and the active period's description.
    std::function<QString()> empleadoDescripcion;
    std::function<QString()> periodoDescripcion;
    // Generates a journal of the active period (the shell's journal action: the journal wizard).
    std::function<void()> generaPoliza;

    // ---- The credit institute's month ----
    // The session's active IMSS month and year, and its active legal entity.
    std::function<int()> imssMes;
    std::function<int()> imssYear;
    std::function<QString()> razonSocial;
    // The session's IMSS settlement type, and the setters of the four values (the screens' panel
    // of the month sets them).
    std::function<int()> imssTipo;
    std::function<void(int)> setImssMes;
    std::function<void(int)> setImssYear;
    std::function<void(int)> setImssTipo;
    std::function<void(const QString &)> setRazonSocial;
    // The legal entities of the catalogue as (code, name).
    std::function<std::vector<std::pair<QString, QString>>()> razonesSociales;
    // The shell brings the IMSS values of the open screens and of its header up to date.
    std::function<void()> refrescaIMSS;
};

// The range of the active period during which an employee belongs to its payroll type, as the
// last payroll-type check computed it.
struct DatosNominaEmpleado final
{
    int empleado = 0;
    DateTime fecCambioTNomina;
    bool esCambioEnPeriodo = false;
    int tNominaInicio = 0;
    int tNominaFin = 0;
    DateTime fecNominaInicio;
    DateTime fecNominaFin;
};

// The payroll data module: the active employee's payroll in the active period (header, totals,
// day and hour exceptions, amounts, classification, pre-payroll), the checks that keep posted
// payrolls, terminated employees and other payroll types out, the deletion of a payroll and the
// change notices that make its data sets stale. Every read and write goes to the server's payroll
// module; message boxes go through the data set layer's dialogs and the module's own dialogs
// through the context.
class DmNomina final
{
public:
    explicit DmNomina(ContextoNomina contexto);
    ~DmNomina();
    DmNomina(const DmNomina &) = delete;
    DmNomina &operator=(const DmNomina &) = delete;

    ContextoNomina &contexto() { return m_contexto; }
    const ContextoNomina &contexto() const { return m_contexto; }
    APIClienteNomina &servidor() const;
    OleVariant empresa() const { return m_contexto.empresa ? m_contexto.empresa() : OleVariant(); }
    int empleado() const { return m_contexto.empleado ? m_contexto.empleado() : 0; }
    DatosPeriodo periodo() const
    {
        return m_contexto.periodoActivo ? m_contexto.periodoActivo() : DatosPeriodo();
    }
    bool tieneDerecho(int indice, int bit) const
    {
        return m_contexto.tieneDerecho && m_contexto.tieneDerecho(indice, bit);
    }
    // The one-employee calculation (not owned; nullptr until the shell sets it).
    void setCalculos(ArrancadoresCalculos *calculos) { m_calculos = calculos; }
    ArrancadoresCalculos *calculos() const { return m_calculos; }

    // Any data set of the module by its name; nullptr for a name it has not.
    VelaClientDataSet *dataSet(const QString &nombre) const;
    // clang-format off
    VelaClientDataSet &cdsDatosNomina() { return *dataSet(QStringLiteral("cdsDatosNomina")); }
    VelaClientDataSet &cdsTotales() { return *dataSet(QStringLiteral("cdsTotales")); }
    VelaClientDataSet &cdsMovDiasHoras() { return *dataSet(QStringLiteral("cdsMovDiasHoras")); }
    VelaClientDataSet &cdsMontos() { return *dataSet(QStringLiteral("cdsMontos")); }
    VelaClientDataSet &cdsMovMontos() { return *dataSet(QStringLiteral("cdsMovMontos")); }
    VelaClientDataSet &cdsDatosClasifi() { return *dataSet(QStringLiteral("cdsDatosClasifi")); }
    VelaClientDataSet &cdsDatosClasifiAfectacion() { return *dataSet(QStringLiteral("cdsDatosClasifiAfectacion")); }
    VelaClientDataSet &cdsDatosAsist() { return *dataSet(QStringLiteral("cdsDatosAsist")); }
    VelaClientDataSet &cdsMovDatosAsist() { return *dataSet(QStringLiteral("cdsMovDatosAsist")); }
    VelaClientDataSet &cdsDeclaracionesAnuales() { return *dataSet(QStringLiteral("cdsDeclaracionesAnuales")); }
    VelaClientDataSet &cdsDetalleImportacion() { return *dataSet(QStringLiteral("cdsDetalleImportacion")); }
    VelaClientDataSet &cdsErrores() { return *dataSet(QStringLiteral("cdsErrores")); }
    VelaClientDataSet &cdsPrestamosRef() { return *dataSet(QStringLiteral("cdsPrestamosRef")); }
    VelaClientDataSet &cdsExcepciones() { return *dataSet(QStringLiteral("cdsExcepciones")); }
    VelaClientDataSet &cdsExcepMontos() { return *dataSet(QStringLiteral("cdsExcepMontos")); }
    VelaClientDataSet &cdsExcepGlobales() { return *dataSet(QStringLiteral("cdsExcepGlobales")); }
    VelaClientDataSet &cdsPagoRecibos() { return *dataSet(QStringLiteral("cdsPagoRecibos")); }
    VelaClientDataSet &cdsLiquidacion() { return *dataSet(QStringLiteral("cdsLiquidacion")); }
    VelaClientDataSet &cdsSimulaLiquidacion() { return *dataSet(QStringLiteral("cdsSimulaLiquidacion")); }
    VelaClientDataSet &cdsAhorros() { return *dataSet(QStringLiteral("cdsAhorros")); }
    VelaClientDataSet &cdsPrestamos() { return *dataSet(QStringLiteral("cdsPrestamos")); }
    VelaClientDataSet &cdsSimulaMontos() { return *dataSet(QStringLiteral("cdsSimulaMontos")); }
    VelaClientDataSet &cdsSimulaTotales() { return *dataSet(QStringLiteral("cdsSimulaTotales")); }
    VelaClientDataSet &cdsSimulaGlobales() { return *dataSet(QStringLiteral("cdsSimulaGlobales")); }
    VelaClientDataSet &cdsSimGlobalTotales() { return *dataSet(QStringLiteral("cdsSimGlobalTotales")); }
    VelaClientDataSet &cdsSimGlobalesMovimien() { return *dataSet(QStringLiteral("cdsSimGlobalesMovimien")); }
    VelaClientDataSet &cdsGridAprobados() { return *dataSet(QStringLiteral("cdsGridAprobados")); }
    VelaClientDataSet &cdsPolizas() { return *dataSet(QStringLiteral("cdsPolizas")); }
    VelaClientDataSet &cdsFonTot() { return *dataSet(QStringLiteral("cdsFonTot")); }
    VelaClientDataSet &cdsFonTotRs() { return *dataSet(QStringLiteral("cdsFonTotRs")); }
    VelaClientDataSet &cdsFonTotDetalle() { return *dataSet(QStringLiteral("cdsFonTotDetalle")); }
    VelaClientDataSet &cdsFonTotDiferencias() { return *dataSet(QStringLiteral("cdsFonTotDiferencias")); }
    VelaClientDataSet &cdsFonEmp() { return *dataSet(QStringLiteral("cdsFonEmp")); }
    VelaClientDataSet &cdsFoncre() { return *dataSet(QStringLiteral("cdsFoncre")); }
    // clang-format on

    // ---- State ----
    bool soloAltas = false;
    bool editandoGrid = false;
    OperacionConflicto operacionConflicto = OperacionConflicto::ocReportar;
    bool conflictoMontos = false;
    bool conflictoFaltas = false;
    bool refrescaMovMontos = false;
    int empleadoGrid = 0;
    QString nivelConfidencialidad;
    QString detalleImportacion;
    DateTime fechaBajaLiquidacion;
    const DatosNominaEmpleado &nominaEmpleado() const { return m_nominaEmpleado; }
    // The employee the amounts and pre-payroll read: the grid's while one is open.
    int empleadoCaptura() const { return editandoGrid ? empleadoGrid : empleado(); }

    // ---- Checks ----
    // False (refused) when the period is posted: status 6, or 5 too without the partial flag. The
    // period is the session's active one (activa) or the periods catalogue's current row.
    bool validaAfectada(QString &mensaje, bool activa, const QString &operacion,
                        bool validacionAfectadaParcial);
    // The refusal of a payroll process by the active period's type, number and status, checked
    // before its wizard opens; nothing for a process that may open (or that has no such checks).
    std::optional<RechazoProcesoNomina> rechazoProceso(int proceso) const;
    // True (refused) when the employee of the data set's current row is terminated and may not get
    // exceptions in the active period.
    bool bajaNominaAnterior(ClientDataSet &empleado, QString &mensaje);
    // True (refused) when the employee belongs to another payroll type; recomputes the employee's
    // exceptions range (nominaEmpleado()).
    bool tipoNominaDiferente(ClientDataSet &empleado, QString &mensaje);
    // False (refused) when the employee's own payroll in the active period is posted in full.
    bool validaStatusEmpleado(int empleado, QString &mensaje);
    // Raises the refusal of a period exception's employee: unknown, terminated or of another type;
    // the employee's lookup as read for the check.
    ClientDataSet *validaEmpleadoExcepcion(int empleado);
    // Raises the refusals of a settlement of the active employee (type and period status).
    void validaLiquidaEmpleadoActivo();
    // Whether the periods inicial to final of the year and payroll type hold stamped payrolls, as
    // the server answers (a failed call raises).
    bool validaPeriodoNomina(int anio, int tipoNomina, int inicial, int final_) const;

    // ---- Actions ----
    // Deletes the payroll of the active period (activa) or of the periods catalogue's row.
    void borrarNominaActiva(bool activa);
    // The question of that deletion.
    QString mensajeBorrarNomina(bool activa) const;
    // Marks stale the data sets that the entities or the kind of active value concern.
    void notifyDataChange(const std::vector<int> &entidades, TipoEstado estado);

    // ---- Shared pieces ----
    // "<n>=<name>" for a user number, empty for 0.
    QString textoUsuario(int usuario) const;
    // The text of a payroll or period status (list 16) and of a stamping status (list 313); a
    // value outside its list shows no text.
    static QString textoStatusPeriodo(int valor);
    static QString textoStatusTimbrado(int valor);
    // The standard reconcile answer: shown, cancel for a deletion, abort otherwise.
    static ReconcileAction cdsReconcileError(ClientDataSet &row, UpdateKind kind,
                                             const ReconcileError &error);

    // The save with conflict resolution of an amount or day/hour data set: sends the delta with
    // parametros and "Operacion"; a row that the server finds repeated goes to resuelve, whose
    // answer travels in that row's OPERACION (ocIgnorar drops the row); any other refusal is shown
    // and keeps the row pending. The sends stop when nothing is pending or a pass resolved no
    // repeated row. True when nothing remains pending.
    using GrabaDelta = std::function<OleVariant(const VelaParams &, const OleVariant &delta, int &errorCount,
                                                OleVariant &errorData)>;
    using ResuelveRepetida = std::function<OperacionConflicto(ClientDataSet &row)>;
    bool grabaConConflicto(VelaClientDataSet &ds, VelaParams parametros, const GrabaDelta &graba,
                           const ResuelveRepetida &resuelve, const QString &camposLlave);
    // The stored value of a repeated row from the last ErrorData, by its key text.
    Currency valorAnterior(const QString &llave) const;
    // The same for the row itself, keyed over the ";"-list of fields as llaveTexto keys it.
    Currency valorAnterior(const ClientDataSet &row, const QString &campos) const;
    // The key text of a row over the ";"-list of fields, as valorAnterior looks it up.
    static QString llaveTexto(const ClientDataSet &row, const QString &campos);

    // ---- Day and hour exceptions ----
    QString textoMotivo(const QString &tipo, int motivo) const;
    // Day motives: may be captured; may not have 0 days; take no date (the dialogs disable it).
    static bool motivoDiaCaptura(int motivo);
    static bool motivoDiaNoCero(int motivo);
    static bool motivoDiaSinFecha(int motivo);
    void validaFechasExcepcion(ClientDataSet &ds) const;
    void grabaExcepcionesDiasHoras(VelaClientDataSet &ds);
    // The minutes of a number of hours, rounded halves to even, and back.
    static int minutosDeHoras(double horas);
    static double horasDeMinutos(int minutos);

    // ---- Amounts ----
    static bool conceptoEsDeduccion(int tipoConcepto);
    bool conceptoEsDeduccion(const ClientDataSet &ds) const;
    // The limit check of a concept; the message in mensaje, or a question asked when the user may
    // exceed the limits (preguntado true; the result is then true when the answer was No).
    bool hayConflictoLimites(int concepto, Currency monto, QString &mensaje, bool &preguntado);
    bool pasaLimiteMonto(int concepto, Currency monto);
    bool conceptoRestringido(QString &mensaje);
    bool getReferenciaPrestamo(int empleado, const QString &tipo, QString &referencia);
    bool existePrestamoReferencia(int empleado, const QString &tipo, const QString &referencia);
    void enviarMontos(VelaClientDataSet &ds);
    // Opens the amounts grid on the active employee; the employee last shown there becomes the
    // active one when it closes.
    void editarGridMovMontos();
    // The single-amount dialog's and the grid's save: the operation, then the send.
    void escribeMontos(OperacionConflicto operacion);

    // ---- Classification ----
    void getDatosNominaClasifi(int empleado, int year, int numero, int tipo);
    void getDatosNominaClasifiAfectacion(int empleado, int year, int numero, int tipo);
    // The classification's notes with a new note on top: the note, "Por <user> = <name>, <date>",
    // a line of 44 hyphens and the notes before, each line ended by CR LF.
    QString notasConNota(const QString &nota, int usuario, const QString &notasPrevias) const;

    // ---- Captures of the whole period ----
    // The grids of the period's day/hour and amount exceptions: only new rows (soloAltas) or all;
    // the data set is read again with every row once the grid closed with OK.
    void editarGridDiasHoras(bool soloAltas);
    void editarGridMontos(bool soloAltas);
    // Opens the global exceptions' dialog on a new row, connecting them first.
    void agregaExcepGlobales();
    // Asks how receipts are recorded, then opens the grid of receipts paid on no rows.
    void editarGridPagoRecibos();
    bool marcarRecibosPagados = true;
    // The server's refusal of the current row of a grid at the last save (the text of its error
    // column), found by the row's key; empty for a row it took.
    QString errorDeFila(const ClientDataSet &fila) const;
    bool hayErroresFila() const;
    // The loan type whose charges a concept deducts; empty when it deducts none.
    QString tipoPrestamoDeConcepto(int concepto) const;

    // ---- Settlements ----
    // True only while aplicarLiquidacion shows its dialog.
    bool aplicandoBaja = false;
    // The settlement of the active employee in the active period, after its period checks.
    void liquidaEmpleadoActivo();
    // The settlement dialog in apply mode, right after a termination was recorded.
    void aplicarLiquidacion();
    // A settlement of the active employee computed into the simulation period.
    void simulaLiquidacion();
    // Copies the employee's severance simulation into the termination payroll.
    void aplicaFiniquito();
    // A balance as the savings and loan questions show it: "Devolución: " for a negative one,
    // "Deducción: " otherwise, then the absolute amount as "$#,0.00".
    static QString textoSaldo(Currency monto);
    // The dialog's termination date: another date reads a new proposal (true); the same does not.
    bool cambiaFechaBaja(VelaClientDataSet &ds, DateTime fecha);

    // ---- Severance simulations ----
    // The user may only apply simulations that others prepared (and approved where required).
    bool derechoSoloAplicarGlobal() const;
    bool derechoSoloAplicarIndividual() const;
    // Setting 242: a simulation is approved before it is applied.
    bool requiereAprobacionRH() const;
    // Whether the simulation period (setting 202) is defined for the employee's payroll type; the
    // refusal names the operation.
    bool existePeriodoSimulacion(QString &mensaje, const QString &operacion);
    // NO_APROBA of the simulation's header.
    int statusSimulacionActual();
    void procesaAprobacion();
    void procesaDesAprobacion();
    // Deletes the active employee's simulation payroll.
    void borrarFiniquito();
    // The status by which the server filters the concept totals; -1 for all.
    int filtroSimulacion = -1;
    // Deletes the global simulations of every period listed (one deletion per period), and the
    // one of the current row.
    void borrarFiniquitosGlobales();
    void borrarFiniquitoGlobal();
    // The distinct periods (year, type, number) of the simulations' rows, in the order first met.
    static std::vector<std::tuple<int, int, int>> periodosDeSimulaciones(ClientDataSet &simulaciones);

    // ---- The credit institute's month (the session's active IMSS month and year) ----
    // The legal-entity reads ask for all legal entities; the detail shows only differences.
    bool todasLasRazones = false;
    bool fonacotSoloDiferencias = false;
    int imssMes() const;
    int imssYear() const;
    // The legal entity that the reads send: empty for all of them.
    QString razonSocialFonacot() const;
    // The status of a month's calculation; the totals shown stay as they were.
    int getStatusFonacot(int mes, int year);
    // Closes (cerrar) or opens the month's calculation after asking; true when it was saved.
    bool abreCierraCalculo(bool cerrar);
    // The layout of the schedule imported for the month and legal entity; -1 when none.
    int fonacotTipoCedula(int anio, int mes, const QString &razonSocial) const;
    // Deletes the month's calculation after its checks and a question.
    void borraCalculoFonacot();
    // "90%": (retained + adjustment) over required, two decimals at most; "0.00%" without
    // retention or required payment.
    static QString porcentajeFonacot(double retenc, double nomina, double ajuste);
    // "Sin Incidencia", "Baja", "Incapacidad" by the code's first character; empty otherwise.
    static QString textoIncidenciaFonacot(const QString &codigo);

    // ---- The calculation of the active employee ----
    // False with the refusal's text when the employee's payroll is posted.
    bool calculaNominaEmpleado(QString &mensaje);

private:
    VelaClientDataSet &crea(const QString &nombre);
    void instalaDatosNomina();
    void instalaDiasHoras();
    void instalaMontos();
    void instalaClasifi();
    void instalaPrenomina();
    void instalaPequenos();
    void instalaPeriodo();
    void instalaPolizas();
    void instalaFonacot();
    void conectaFonTot(VelaClientDataSet &ds, int mes, int year, bool porRazon);
    void instalaExcepciones();
    void instalaExcepMontos();
    void instalaExcepGlobales();
    void instalaPagoRecibos();
    void instalaLiquidacion();
    void instalaSimulaciones();
    void obtieneLiquidacion(VelaClientDataSet &ds, bool simulacion);
    void enviaLiquidacion(VelaClientDataSet &ds, bool simulacion);
    void editaLiquidacion(VelaClientDataSet &ds, const QString &forma);
    void iniciaLiquidacion(VelaClientDataSet &ds);
    // Asks for the active employee's termination (right 30 "Baja") and records it on Yes.
    void preguntaBaja(const QString &caption);
    bool empleadoActivo() const;
    int tipoNominaActivo() const;
    int periodoSimulacion() const;
    void grabaEncabezadoSimulacion(VelaClientDataSet &ds);
    void validaEmpleadoPeriodo(Field &f);
    // The employee of the number just written in the field: the one its check read, else read now.
    ClientDataSet *empleadoDelCambio(const Field &f);
    void validaEmpleadoRecibo(Field &f);
    void excepMontoEmpleadoCambio(Field &f);
    void revisaExcepGlobal(ClientDataSet &d);
    void conGridPeriodo(bool soloAltasGrid, const QString &forma, VelaClientDataSet &ds);
    void abreEdicionPeriodo(const QString &forma);
    // The calculated "ERROR" of a grid: the server's refusal of each row at the last save.
    void agregaColumnaError(VelaClientDataSet &d);
    VelaClientDataSet *catalogo(const char *nombre) const;
    OperacionConflicto resuelveFaltaRepetida(ClientDataSet &row);
    OperacionConflicto resuelveMontoRepetido(ClientDataSet &row);
    void avisa(const std::vector<int> &entidades) const;
    // The save of an employee's capture data set: nothing without changes (false); otherwise the
    // active values (and extra ones) go with the delta through grabaConConflicto, the grids' "only
    // new rows" ends and the shell hears the entities.
    bool grabaCaptura(VelaClientDataSet &ds, const std::function<void(VelaParams &)> &activos,
                      const GrabaDelta &graba, const ResuelveRepetida &resuelve, const QString &camposLlave,
                      const std::vector<int> &entidades, const std::function<void(VelaParams &)> &extra = {});

    ContextoNomina m_contexto;
    std::map<QString, std::unique_ptr<VelaClientDataSet>> m_dataSets;
    DatosNominaEmpleado m_nominaEmpleado;
    // The stored values of the last ErrorData by key text, without a string per row: the texts
    // back to back, one entry per row, and an open-addressing table of the entries by hash.
    struct ValoresAnteriores final
    {
        struct Entrada
        {
            std::size_t hash = 0;
            std::size_t inicio = 0;
            std::size_t largo = 0;
            Currency valor;
        };
        std::u16string textos;
        std::vector<Entrada> entradas;
        // Each slot an entry's index + 1, zero when empty; a power of two, at least twice the
        // entries.
        std::vector<std::uint32_t> tabla;

        void limpia();
        // Adds a row; tabula makes the rows searchable once all are in.
        void agrega(QStringView llave, Currency valor);
        void tabula();
        Currency valor(QStringView llave) const;
    };
    ValoresAnteriores m_errores;
    // Builds m_errores from the rows of a save's ErrorData, keyed over the ";"-list of fields.
    void indexaErrores(const PacketContent &filas, const QString &camposLlave);
    ArrancadoresCalculos *m_calculos = nullptr;
    // Carry-over of the last day/hour exception posted.
    DateTime m_ultimaFecha;
    QString m_ultimoTipo;
    int m_ultimoTipoHoras = 1;
    int m_ultimoTipoDias = 0;
    double m_ultimoHoras = 1;
    double m_ultimoDias = 1;
    // Carry-over of the last amount exception and the last receipt date posted.
    int m_ultimoConcepto = 0;
    Currency m_ultimoMonto;
    QString m_ultimaReferencia;
    // The employee that the check of an exception's number has just read, for the change of the
    // number that follows it in the same write of the field (one read of the employee, not two).
    struct EmpleadoValidado
    {
        const Field *campo = nullptr;
        int numero = 0;
        ClientDataSet *lookup = nullptr;
    };
    EmpleadoValidado m_empleadoValidado;
    DateTime m_ultimoPagoRecibo;
    // The refusals of the last save by the key text of their rows, over its key fields.
    QHash<QString, QString> m_erroresFila;
    QString m_camposErroresFila;
};

} // namespace cardo
