#pragma once

#include "foundation/date_time.h"
#include "foundation/ole_variant.h"
#include "foundation/vela_params.h"

#include <QObject>
#include <QString>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace cardo {

class ClientDataSet;

// The server operations that the steps of a payroll simulation run (each answers nothing the run
// reads; a failure is an exception).
enum class OperacionSimulacion : quint8 {
    CalcularAguinaldo,
    PagarAguinaldo,
    CalcularPTU,
    PTUPago,
    DesafectarNomina,
    AfectarNomina,
    LiquidacionGlobal,
    CalculaPreNomina,
    CalculaNomina,
    RegistrosAutomaticos,
    BorrarTarjetas,
};

// The server calls of a simulation, one member per operation; ServidorSimulacionFacades makes
// them through the modules' facades with the session's company record.
class ServidorSimulacion
{
public:
    virtual ~ServidorSimulacion() = default;
    virtual OleVariant getEscenarios() = 0;
    virtual OleVariant getCasosPrueba() = 0;
    virtual OleVariant getEventosCasoPruebas(int caso) = 0;
    virtual OleVariant getPeriodosSimulacion(const VelaParams &parametros) = 0;
    virtual void proceso(OperacionSimulacion operacion, const VelaParams &parametros) = 0;
    virtual void borraNomina(int usuario, DateTime fecha, int year, int tipo, int numero,
                             const QString &filtro) = 0;
    virtual void bitacora(const QString &titulo, const QString &descripcion) = 0;
    // The leaves history of employee 0 (its columns, no rows), its save under history kind
    // `tipo`, and the incidences table (TB_CODIGO, TB_PERMISO) whose class a leave takes.
    virtual OleVariant getHisPermiso() = 0;
    virtual OleVariant grabaHistorial(int tipo, const OleVariant &delta, int &errores) = 0;
    virtual OleVariant getIncidencias() = 0;
    // An employee's disabilities and their save with the (empty) conflict list.
    virtual OleVariant getHisIncapaci(int empleado) = 0;
    virtual OleVariant grabaIncapacidad(const OleVariant &delta, int &errores,
                                        const OleVariant &conflicto) = 0;
    // An employee's kardex edit set, fixed perceptions as of a date, and the kardex save.
    virtual OleVariant getEditHisKardex(int empleado) = 0;
    virtual OleVariant getEditKarFijas(int empleado, DateTime fecha) = 0;
    virtual OleVariant grabaHisKardex(const OleVariant &delta, const QString &fijas, int &errores) = 0;
    // The ordinary period of a payroll type that holds a date (PE_YEAR, PE_NUMERO; no rows when
    // none does) and the employee's terminations on a date, both with the date bound as a date.
    virtual OleVariant getPeriodoFecha(int tipo, DateTime fecha) = 0;
    virtual int getBajasEnFecha(int empleado, DateTime fecha) = 0;
    // An employee's vacation history as of a date, the balances answer of a date and the save of
    // new vacation rows (their start dates not checked).
    virtual OleVariant getHisVacacion(int empleado, DateTime fecha) = 0;
    virtual OleVariant getSaldosVacacion(int empleado, DateTime fecha) = 0;
    virtual OleVariant grabaHisVacacion(const OleVariant &delta, int &errores) = 0;
};

class ServidorSimulacionFacades final : public ServidorSimulacion
{
public:
    explicit ServidorSimulacionFacades(std::function<OleVariant()> empresa)
        : m_empresa(std::move(empresa))
    {}
    OleVariant getEscenarios() override;
    OleVariant getCasosPrueba() override;
    OleVariant getEventosCasoPruebas(int caso) override;
    OleVariant getPeriodosSimulacion(const VelaParams &parametros) override;
    void proceso(OperacionSimulacion operacion, const VelaParams &parametros) override;
    void borraNomina(int usuario, DateTime fecha, int year, int tipo, int numero,
                     const QString &filtro) override;
    void bitacora(const QString &titulo, const QString &descripcion) override;
    OleVariant getHisPermiso() override;
    OleVariant grabaHistorial(int tipo, const OleVariant &delta, int &errores) override;
    OleVariant getIncidencias() override;
    OleVariant getHisIncapaci(int empleado) override;
    OleVariant grabaIncapacidad(const OleVariant &delta, int &errores, const OleVariant &conflicto) override;
    OleVariant getEditHisKardex(int empleado) override;
    OleVariant getEditKarFijas(int empleado, DateTime fecha) override;
    OleVariant grabaHisKardex(const OleVariant &delta, const QString &fijas, int &errores) override;
    OleVariant getPeriodoFecha(int tipo, DateTime fecha) override;
    int getBajasEnFecha(int empleado, DateTime fecha) override;
    OleVariant getHisVacacion(int empleado, DateTime fecha) override;
    OleVariant getSaldosVacacion(int empleado, DateTime fecha) override;
    OleVariant grabaHisVacacion(const OleVariant &delta, int &errores) override;

private:
    std::function<OleVariant()> m_empresa;
};

// What a simulation reaches of the session and the shell. The run makes each period the session's
// active one and restores the working year when it ends.
struct ContextoSimulacion
{
    std::function<int()> yearDefault;
    std::function<void(int year)> setYearDefault;
    // The payroll type and then the number of the session's active period.
    std::function<void(int tipo, int numero)> setPeriodo;
    std::function<int()> statusPeriodo;
    std::function<QString()> nombrePeriodo;
    // The session's active IMSS, period and system values.
    std::function<void(VelaParams &)> cargaActivos;
    std::function<int()> usuario;
    // Makes an employee the session's active one; false when there is none of that number.
    std::function<bool(int empleado)> setEmpleado;
    // The session's record of the active employee.
    std::function<const ClientDataSet *()> registroEmpleado;
    std::function<DateTime()> fechaDefault;
    std::function<bool()> puedeModificarTarjetasAnteriores;
    // The bit of the session's right at that index.
    std::function<bool(int indice, int bit)> tieneDerecho;
    std::function<QString()> nombreEmpresa;
    std::function<void(const std::vector<int> &entidades)> avisaCambio;
    // A Yes/No question (No unless answered); an error box.
    std::function<bool(const QString &titulo, const QString &mensaje)> confirma;
    std::function<void(const QString &titulo, const QString &mensaje)> muestraError;
};

// The payroll simulation of a budget scenario: it applies the assumptions of the scenario's test
// cases to the time cards, then walks every payroll period that the server lists for the range,
// month by month, and for each one unposts or deletes what an earlier run left of the scenario's
// employees, requests the settlements of the scenario's terminations, calculates the pre-payroll
// and the payroll of those employees and posts it; in their month it also calculates and pays the
// year-end bonus and the profit sharing. Every change is made by the server; the run only orders
// the calls and reports progress.
//
// A run goes one step per turn of the event loop (corre), never processing events itself; each
// step first asks the progress callback whether to go on, and a No ends the run at once, reported
// as cancelled. A run whose scenario names no employee would rebuild every employee's payroll:
// it asks first, naming the company, and a No ends it cancelled before anything is deleted.
class DmCliente;

// The session's side of ContextoSimulacion (the year, the active period and values, the user);
// the questions, boxes and change notices are the caller's.
ContextoSimulacion contextoSimulacionDe(DmCliente &cliente);

class DmCalculoNominaContinua final : public QObject
{
    Q_OBJECT
public:
    using CallBackStart = std::function<void(const QString &mensaje, int maximo)>;
    using CallBack = std::function<void(const QString &mensaje, int paso, bool &continuar)>;
    using CallBackEnd = std::function<void(const QString &mensaje)>;
    enum class Resultado : quint8 { Correcto, ConErrores, Cancelado, Fallido };

    DmCalculoNominaContinua(ContextoSimulacion contexto, std::unique_ptr<ServidorSimulacion> servidor,
                            QObject *parent = nullptr);
    ~DmCalculoNominaContinua() override;

    void setOnCallBackStart(CallBackStart value) { m_callBackStart = std::move(value); }
    void setOnCallBack(CallBack value) { m_callBack = std::move(value); }
    void setOnCallBackEnd(CallBackEnd value) { m_callBackEnd = std::move(value); }
    void limpiaCallBacks();
    // The shell completes the questions, boxes and change notices after creating the engine.
    ContextoSimulacion &contexto() { return m_contexto; }

    // Starts a run with the wizard's lists (copied); the steps follow with avanza or corre.
    void inicia(const VelaParams &parametros, const VelaParams &aguinaldo, const VelaParams &ptu);
    // Runs the next step; false once the run has ended.
    bool avanza();
    // Runs the remaining steps one per turn of the event loop; terminado() at the end.
    void corre();
    // The whole run at once, for callers without an event loop of their own.
    Resultado simularCalculoNominaContinua(const VelaParams &parametros, const VelaParams &aguinaldo,
                                           const VelaParams &ptu);

    bool enCurso() const { return m_fase != Fase::Inactivo; }
    // Ends the run at its next step, reported as cancelled, whatever the callback would answer.
    void detiene() { m_detener = true; }
    Resultado resultado() const { return m_resultado; }
    // The failure that ended the run, for Fallido.
    const QString &error() const { return m_error; }
    int contador() const { return m_contador; }
    int maximo() const { return m_maximo; }
    // "(@TABLA.CB_CODIGO in ( 1,2 ))": the employees of the scenario's test cases; empty without any.
    QString listaEmpleados() const;
    const QStringList &empleados() const { return m_empleados; }
    // Month names for the summaries: 1 to 13 ("Mes 13"); empty outside.
    static QString textoMes(int mes);
    // One step per server call of a period: the messages of the steps of the run so far.
    const QStringList &bitacoraPasos() const { return m_pasosHechos; }

signals:
    void terminado();

private:
    enum class Fase : quint8 { Inactivo, Eventos, Periodos };
    struct Periodo
    {
        int tipo = 0;
        int numero = 0;
        int mes = 0;
        int posMes = 0;
    };
    struct Paso
    {
        QString mensaje;
        std::function<bool()> aplica;
        std::function<void()> ejecuta;
        bool protegido = true;
    };
    struct Baja
    {
        int empleado = 0;
        int subTipo = 0;
        QString comentario;
    };

    void leePeriodos();
    void aplicaEventos();
    // The leave of a kind-4 event (the event's employee, dates, incidence and comment), written through the
    // leaves history; a refusal or a failure after the read goes to the company log.
    struct Evento
    {
        int empleado = 0;
        DateTime inicio;
        DateTime fin;
        QString incidencia;
        QString comentario;
        QString motivo;
    };
    void agregaPermiso(const Evento &evento);
    // The disability of a kind-5 event, saved through the employee's disabilities once the
    // employee is the session's active one; a refusal or a failing send goes to the company log.
    void agregaIncapacidad(const Evento &evento);
    // The re-hire of a kind-7 event: refused into the company log for an active employee, an
    // empty date or one not after the termination; else an "ALTA" kardex row from the employee's
    // record.
    void agregaReingreso(const Evento &evento);
    // The termination of a kind-8 event: with the "Baja" right of the employee registry, for an
    // employee that is there and has no termination on the date, a "BAJA" kardex row in the ordinary
    // period of the date; every refusal goes to the company log.
    void agregaBaja(const Evento &evento);
    // The vacation of a kind-6 event: a vacation row from the event's start to its end, paid in the
    // ordinary period of its start, with the amounts of the balances of that date.
    void agregaVacacion(const Evento &evento);
    // The event's employee made the active one, and his payroll type; false for no employee, and
    // logged ("no se puede <accion>") when he is not there.
    bool tipoNominaDelEvento(int empleado, const QString &accion, int &tipo);
    // The ordinary period of the payroll type that holds the date; false, logged under the
    // employee, when none does or the read fails.
    bool obtienePeriodoFecha(DateTime fecha, int tipo, int empleado, int &year, int &numero);
    // No termination of the employee on the date; a termination there, or a failing read, is
    // logged and answers false.
    bool sinBajaEnFecha(int empleado, DateTime fecha);
    QString fijas(int empleado, DateTime fecha);
    int clasePermiso(const QString &incidencia);
    void preparaPeriodo(std::size_t indice);
    bool esPeriodoDePago(std::size_t indice, int tipoPeriodo) const;
    bool avanzaPaso(const QString &mensaje, int incremento);
    VelaParams parametrosPaso() const;
    bool confirmaTodos();
    void termina(Resultado resultado);
    void registraBitacora(const QString &mensaje, int empleado, const QString &movimiento);
    static QString filtroDe(const QStringList &numeros, bool conTabla);
    OleVariant valor(const char *nombre) const;

    ContextoSimulacion m_contexto;
    std::unique_ptr<ServidorSimulacion> m_servidor;
    CallBackStart m_callBackStart;
    CallBack m_callBack;
    CallBackEnd m_callBackEnd;
    VelaParams m_parametros;
    VelaParams m_aguinaldo;
    VelaParams m_ptu;
    Fase m_fase = Fase::Inactivo;
    Resultado m_resultado = Resultado::Correcto;
    QString m_error;
    int m_yearAnterior = 0;
    int m_contador = 0;
    int m_maximo = 0;
    bool m_conErrores = false;
    int m_confirmaTodos = -1; // -1 not asked yet, 0 No, 1 Yes
    std::vector<Periodo> m_periodos;
    std::size_t m_siguiente = 0;
    std::deque<Paso> m_pasos;
    std::vector<Baja> m_bajas;
    // The incidences table, read at the first leave of a run.
    std::unique_ptr<ClientDataSet> m_incidencias;
    QStringList m_empleados;
    QString m_movimiento; // the text of the record kind being applied
    QStringList m_pasosHechos;
    bool m_programado = false;
    bool m_detener = false;
};

} // namespace cardo
