#pragma once

#include "foundation/currency.h"
#include "foundation/datos_nomina.h"
#include "foundation/datos_periodo.h"
#include "foundation/date_time.h"
#include "foundation/enumeraciones.h"
#include "foundation/ole_variant.h"
#include "foundation/ritmo.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/vela_params.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace cardo {

class APIClienteAsistencia;
class APIClienteSuper;
class VelaLookupDataSet;

// How the daily card entry dialog opens.
enum class TipoRegTarjeta { eRegistroTarjeta = 0, eAgregarTarjeta = 1, eModificarTarjeta = 2 };

// How a saved authorization repeats a stored one of the same employee, date and kind.
struct AutorizacionRepetida final
{
    int empleado = 0;
    DateTime fecha;
    QString tipo;
    double anterior = 0;
    double nuevo = 0;
    double aprobadas = 0;
    int usuarioAprobo = 0;
};

// What the attendance module needs from the session, the shell and the modules beside it. The
// shell fills it; the tests give their own. A member left unset answers nothing (0, false, empty)
// or does nothing; a dialog left unset answers as its Cancel button.
struct ContextoAsistencia final
{
    // ---- The session ----
    std::function<OleVariant()> empresa;
    std::function<int()> empleado;
    std::function<int()> usuario;
    std::function<DateTime()> fechaAsistencia;
    std::function<DateTime()> fechaDefault;
    std::function<DatosPeriodo()> periodoActivo;
    std::function<bool(int indice, int bit)> tieneDerecho;
    std::function<bool(int global)> globalBooleano;
    std::function<int(int global)> globalEntero;
    std::function<DateTime(int global)> globalFecha;
    // The session's card-change gate for one day; a refusal has shown the session's message.
    // Unset: it may.
    std::function<bool(DateTime fecha, int empleado)> puedeCambiarTarjeta;
    // Makes another employee the active one; false when the session refuses it.
    std::function<bool(int empleado)> setEmpleadoNumero;
    // The employee's classification on a date (the employee records module).
    std::function<DatosClasificacion(int empleado, DateTime fecha)> datosClasificacion;
    // The users' names for the "<n>=<name>" texts.
    std::function<QString(int usuario)> nombreUsuario;
    std::function<void(bool)> cursorEspera;
    // The employee of the session's lookup: false when there is none of that number.
    std::function<bool(int empleado, QString &nombre)> empleadoLookup;
    // The session's employee lookup itself, for the controls that search it.
    std::function<VelaLookupDataSet *()> empleados;

    // ---- The modules beside it (not owned) ----
    // The catalogs' schedules ("cdsHorarios") and the lookup tables by name ("cdsMotCheca",
    // "cdsMotAuto").
    std::function<ClientDataSet *()> horarios;
    std::function<VelaLookupDataSet *(const QString &nombre)> lookupTablas;
    // The catalogs' data sets by name ("cdsTurnos", "cdsPuestos", "cdsClasifi", "cdsHorarios",
    // "cdsTPeriodos"); nullptr for an unknown name.
    std::function<VelaClientDataSet *(const QString &nombre)> dataSetCatalogos;
    // The organisation levels in use and their names.
    std::function<int()> numNiveles;
    std::function<QString(int nivel)> nombreNivel;
    // Shows the month calendar of a shift's rhythm.
    std::function<void(const QString &turno)> mostrarCalendarioTurno;
    // The cost level's table (setting 294): raises "El Nivel de Organigrama para Costeo no ha sido
    // definido." when levantaError and no level is set, else answers nullptr then. Its name.
    std::function<VelaLookupDataSet *(bool levantaError)> tablaCosteo;
    std::function<QString()> nombreCosteo;
    // Today; unset, the system's date.
    std::function<DateTime()> hoy;

    // ---- The shell ----
    std::function<void(const std::vector<int> &)> avisaCambio;
    std::function<void()> cambiaEmpleadoActivos;
    std::function<void(DateTime fecha)> setAsistencia;

    // ---- The module's dialogs (installed by its widgets) ----
    // Opens a dialog of the module by name ("RegTarjeta", "EditCalendario", "CalendarioEmpleado",
    // "CalendarioVacacion", "EditClasifTemporal", "EditAutorizaciones", "GridAutorizaciones",
    // "GridAutorizacionesXAprobar", "GridHorarioTemp"); true when it closed with OK.
    std::function<bool(const QString &forma)> abreForma;
    // What to do with an authorization that repeats a stored one: 1 keep the stored one, 2 add the
    // hours, 3 replace them. Unset: 1.
    std::function<int(const AutorizacionRepetida &repetida)> autorizacionRepetida;
    // Asks for the range of the temporary schedules; false on cancel. Unset: cancel.
    std::function<bool(DateTime &inicial, DateTime &final)> rangoHorarioTemp;
};

// The attendance data module: the time card of one employee and date with its punches, the
// attendance calendar of the active employee, the month calendars' days, the period card grid
// and the rules that decide whether a card may still change. Every read and write goes to the
// server's attendance module, the period grid to the supervisors module; message boxes go through
// the data set layer's dialogs and the module's own dialogs through the context.
class DmAsistencia final
{
public:
    explicit DmAsistencia(ContextoAsistencia contexto);
    ~DmAsistencia();
    DmAsistencia(const DmAsistencia &) = delete;
    DmAsistencia &operator=(const DmAsistencia &) = delete;

    ContextoAsistencia &contexto() { return m_contexto; }

    // ---- Data sets ----
    VelaClientDataSet &dataSet(const QString &nombre);
    VelaClientDataSet *findDataSet(const QString &nombre);
    VelaClientDataSet &cdsAsisTarjeta() { return dataSet(QStringLiteral("cdsAsisTarjeta")); }
    VelaClientDataSet &cdsChecadas() { return dataSet(QStringLiteral("cdsChecadas")); }
    VelaClientDataSet &cdsAsisCalendario() { return dataSet(QStringLiteral("cdsAsisCalendario")); }
    VelaClientDataSet &cdsCalendarioEmpleado() { return dataSet(QStringLiteral("cdsCalendarioEmpleado")); }
    VelaClientDataSet &cdsGridTarjetasPeriodo() { return dataSet(QStringLiteral("cdsGridTarjetasPeriodo")); }
    VelaClientDataSet &cdsAutorizaciones() { return dataSet(QStringLiteral("cdsAutorizaciones")); }
    VelaClientDataSet &cdsErrores() { return dataSet(QStringLiteral("cdsErrores")); }
    VelaClientDataSet &cdsAutoXAprobar() { return dataSet(QStringLiteral("cdsAutoXAprobar")); }
    VelaClientDataSet &cdsHorarioTemp() { return dataSet(QStringLiteral("cdsHorarioTemp")); }
    VelaClientDataSet &cdsClasifiTemp() { return dataSet(QStringLiteral("cdsClasifiTemp")); }
    VelaClientDataSet &cdsCosteoTransferencias()
    {
        return dataSet(QStringLiteral("cdsCosteoTransferencias"));
    }
    VelaClientDataSet &cdsCosteoTarjetaLookup() { return dataSet(QStringLiteral("cdsCosteoTarjetaLookup")); }
    // A lookup of the catalogs or of the tables by name ("cdsTurnos", "cdsIncidencias", "cdsNivel1",
    // ...), connected; nullptr when neither module has it.
    VelaLookupDataSet *lookupConectado(const QString &nombre) const;

    // ---- Change notification ----
    // Marks stale the data sets that the entities or the kind of active value touch; never
    // fetches.
    void notifyDataChange(const std::vector<int> &entidades, TipoEstado estado);

    // ---- Schedules ----
    StatusHorario getStatusHorario(const QString &turno, DateTime referencia);
    QString getHorarioTurno(int empleado, DateTime fecha, int tipo);

    // ---- The card-change gate by payroll status ----
    // True without a call when puedeModificar; otherwise the server's answer, with the message
    // naming the limit when it refuses.
    bool puedeCambiarTarjetaStatus(DateTime inicial, int empleado, StatusPeriodo limite, bool puedeModificar,
                                   QString &mensaje);

    // ---- Punches ----
    bool permiteMotivoChecadaManual() const;
    bool motivoChecadaManualObligatorio() const;
    bool getChecadaPuntual(const QString &horario, int tipoChecada, QString &checada);
    // Adds a punch at that time to the card's punches; a punch at that time already there raises.
    void registrarTarjetaPuntual(const QString &checada);
    // Writes the punctual time into a punch column of the period grid's current row.
    void registrarTarjetaPuntualColectiva(ClientDataSet &dataSet, const QString &checada,
                                          const QString &campo, const QString &titulo);

    // ---- The daily card entry ----
    void registraTarjetas(TipoRegTarjeta tipo);
    TipoRegTarjeta tipoRegTarjeta() const { return m_tipoRegTarjeta; }
    bool registrandoTarjetas() const { return m_registrandoTarjetas; }
    int empleadoRegTarjeta() const { return m_empleadoRegTarjeta; }
    DateTime fechaRegTarjeta() const { return m_fechaRegTarjeta; }
    void setEmpleadoRegTarjeta(int empleado) { m_empleadoRegTarjeta = empleado; }
    void setFechaRegTarjeta(DateTime fecha) { m_fechaRegTarjeta = fecha; }
    bool cambiaComboFestivo() const { return m_cambiaComboFestivo; }
    void setCambiaComboFestivo(bool on) { m_cambiaComboFestivo = on; }
    const QString &cambiaHorario() const { return m_horario; }
    // Whether the next card fetch takes the packets of the last save.
    bool grabandoTarjeta() const { return m_grabandoTarjeta; }

    // ---- Calendars ----
    DateTime calFechaIni() const { return m_calendarioInicio; }
    DateTime calFechaFin() const { return m_calendarioFin; }
    void setCalFechaIni(DateTime fecha) { m_calendarioInicio = fecha; }
    void setCalFechaFin(DateTime fecha) { m_calendarioFin = fecha; }
    void setCalendarioInicio();
    void aplicaFiltros(const QString &filtros);
    // True when the server took every change.
    bool grabaCambiosCalendario();
    void resetCalendarioEmpleadoActivo(DateTime inicio, DateTime fin);
    void muestraCalendarioEmpleado();
    void muestraCalendarioVacacion(double diasGozar);
    double diasGozar() const { return m_diasGozar; }
    Currency getVacaDiasGozar(int empleado, DateTime inicio, DateTime fin);
    DateTime getVacaFechaRegreso(int empleado, DateTime inicio, Currency gozo, double &diasRango);
    Currency getPermisoDiasHabiles(int empleado, DateTime inicio, DateTime fin);
    DateTime getPermisoFechaRegreso(int empleado, DateTime inicio, int dias, double &diasRango);

    // ---- Authorizations in the period grid ----
    bool aprobarPrendido() const;
    bool tieneDerechoAprobar() const;
    // True when approval is off; otherwise only while the named field of the current row is 0.
    bool aprobarAutorizaciones(ClientDataSet &dataSet, const QString &campoAprobacion) const;
    // The kind index (0-7) of a period-grid hours or motive field; -1 for any other name.
    static int indiceAutorizacion(const QString &campo);
    // The kind index of a motive field ("M_HRS_EXTRAS" → 2); 0 for any other name.
    static int getTipoMotivo(const QString &campo);
    bool faltaMotivoAutorizacion(int indice, double horas, const QString &motivo, QString &mensaje) const;
    // The hours columns of the eight authorization kinds, in index order.
    static const std::vector<QString> &camposAutorizacion();

    // ---- Authorizations of the attendance date ----
    // An empty code is valid; otherwise the motive must exist and serve every kind (TB_TIPO -1) or
    // this one (TB_TIPO + 5 = tipo).
    bool validarMotivoAutorizacion(const QString &codigo, int tipo) const;
    // Opens the authorizations grid; lSoloAltas shows only what is added there. With approval on
    // and without the right, the other grid shows only what is not approved or changed here.
    void editarGridAutorizaciones(bool soloAltas);
    void editarGridAprobarAutorizaciones();
    bool soloAltas() const { return m_soloAltas; }
    OperacionConflicto operacionConflicto() const { return m_operacionConflicto; }
    void setOperacionConflicto(OperacionConflicto operacion) { m_operacionConflicto = operacion; }
    bool cambioAutorizacion() const { return m_cambioAutorizacion; }
    void setCambioAutorizacion(bool on) { m_cambioAutorizacion = on; }
    DateTime fechaGridAuto() const { return m_fechaGridAuto; }
    void setFechaGridAuto(DateTime fecha) { m_fechaGridAuto = fecha; }
    // "&Aprobar Todas" (aprobar) or "&Desaprobar Todas" over the approval rows that pass the
    // filters (an empty key passes everything; estado "2" the unapproved, another key the
    // approved): the approved hours become the authorized ones, or 0. The card gate is asked once
    // per date. Returns how many rows changed; the filter and index are put back.
    int aprobarTodas(bool aprobar, const QString &tipo, const QString &supervisor, const QString &estado);

    // ---- Temporary schedules of the active employee ----
    void editarGridHorarioTemp();
    DateTime horarioTempInicio() const { return m_horarioTempInicio; }
    DateTime horarioTempFin() const { return m_horarioTempFin; }
    void setRangoHorarioTemp(DateTime inicio, DateTime fin)
    {
        m_horarioTempInicio = inicio;
        m_horarioTempFin = fin;
    }

    // ---- Cost-centre transfers ----
    // The list's filter, set by the transfers screen and sent unchanged with every fetch and save.
    VelaParams &parametrosTransferencias() { return m_parametrosTransferencias; }
    void obtieneTransferencias(const VelaParams &parametros);
    bool agregandoTransferencia() const { return m_agregandoTransferencia; }
    // The employee's cost level value on the date: the record's when its levels last changed on or
    // before it, else that day's card's, else the classification history's.
    QString centroCostoOrigen(int empleado, DateTime fecha);

private:
    VelaClientDataSet &crea(const QString &nombre);
    void instalaTransferencias();
    void calculaCentroCostoOrigen(ClientDataSet &ds);
    DateTime hoy() const;
    void instalaTarjeta();
    void instalaChecadas();
    void instalaCalendario();
    void instalaGridPeriodo();
    void instalaAutorizaciones();
    void instalaAutoXAprobar();
    void instalaHorarioTemp();
    void instalaClasifiTemp();
    void grabaAutorizaciones(VelaClientDataSet &autorizaciones);
    ReconcileAction autorizacionesReconcileError(ClientDataSet &row, const ReconcileError &error);
    void defaultsAutorizacion(ClientDataSet &ds);
    void camposNombreUsuario(VelaClientDataSet &ds);
    void grabaTarjeta(VelaClientDataSet &tarjeta);
    void asignaClasificacionTarjeta(ClientDataSet &ds);
    void inicializaTarjeta(ClientDataSet &ds);
    // The session's gate for the row's day; a refusal cancels the row and aborts silently.
    void puedeCambiarTarjetaBeforePost(ClientDataSet &ds);
    void hoCodigoChange(Field &field);
    bool validaHorario(const QString &codigo) const;
    void camposUsuario(ClientDataSet &ds, const char *campo);
    ReconcileAction cdsReconcileError(ClientDataSet &row, UpdateKind kind, const ReconcileError &error,
                                      bool tarjeta);
    void avisa(const std::vector<int> &entidades);
    OleVariant empresa() const;
    int empleado() const;
    int usuario() const;
    DateTime fechaAsistencia() const;
    bool globalBooleano(int global) const;
    VelaLookupDataSet *lookup(const QString &nombre) const;
    APIClienteAsistencia &servidor() const;
    APIClienteSuper &servidorSuper() const;

    ContextoAsistencia m_contexto;
    std::map<QString, std::unique_ptr<VelaClientDataSet>> m_dataSets;

    DateTime m_calendarioInicio;
    DateTime m_calendarioFin;
    OleVariant m_checadasBuffer;
    bool m_checadasHayBuffer = false;
    int m_empleadoRegTarjeta = 0;
    DateTime m_fechaRegTarjeta;
    bool m_registrandoTarjetas = false;
    TipoRegTarjeta m_tipoRegTarjeta = TipoRegTarjeta::eRegistroTarjeta;
    bool m_grabandoTarjeta = false;
    // The employee and date of the card that the last save returned: its packets serve only a
    // fetch of the same card.
    int m_empleadoGrabado = 0;
    DateTime m_fechaGrabada;
    bool m_agregandoTarjeta = false;
    bool m_cambiaComboFestivo = false;
    QString m_horario;
    OleVariant m_newTarjeta;
    OleVariant m_newChecadas;
    QString m_ultimoMotivoCh;
    double m_diasGozar = 0;

    bool m_soloAltas = false;
    OperacionConflicto m_operacionConflicto = OperacionConflicto::ocReportar;
    bool m_cambioAutorizacion = false;
    // Real corrections (add or replace) of the save pass under way.
    int m_correcciones = 0;
    // The defaults of the next authorization.
    DateTime m_autoFecha;
    int m_autoTipo = 7;
    double m_autoHoras = 1;
    QString m_autoMotivo;
    DateTime m_fechaGridAuto;
    // While a mass approval runs, the dates whose gate it has already asked.
    std::vector<DateTime> m_fechasRevisadas;
    bool m_aprobandoTodas = false;
    DateTime m_horarioTempInicio;
    DateTime m_horarioTempFin;

    VelaParams m_parametrosTransferencias;
    bool m_agregandoTransferencia = false;
    int m_lastEmpleadoTransferencia = 0;
    // The defaults of the next transfer, from the last one posted.
    bool m_hayUltimaTransferencia = false;
    DateTime m_transFecha;
    int m_transTipo = 0;
    double m_transHoras = 0;
    QString m_transMotivo;
    QString m_transDestino;
};

// The period grid's punch column that a punctual entry (tipo 0) or exit (1) fills: the first punch
// for the entry, the second or else the fourth for the exit, each only when empty; empty when none
// is free.
QString campoChecadaPuntual(ClientDataSet &ds, int tipo);

} // namespace cardo
