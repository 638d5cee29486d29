/*
 * Runs a payroll simulation as a sequence of small resumable steps, so that a caller can either
 * block until the end or let the event loop breathe between steps. A run starts by resetting its
 * state and reading the periods; the first advance then applies the scenario's test-case events
 * through the server, and later advances take the periods one by one, each expanded into a queue
 * of steps that are popped and executed. The employees and terminations gathered from the events
 * restrict and extend those steps, so the events have to come first. Session access goes through a
 * set of optional callbacks and server access through a thin facade, which keeps the engine
 * independent of both. Refused event movements are mostly written to the log and skipped, while
 * errors in the period steps either abandon the period or end the run, depending on the step.
 */
#include "nomina/simulacion_nomina.h"

#include "foundation/client_data_set.h"
#include "foundation/data_set_events.h"
#include "foundation/date_utils.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "recursos/vacaciones.h"
#include "session/dm_cliente.h"
#include "server_api/asistencia/api_cliente_asistencia.h"
#include "server_api/danualnomina/api_cliente_danualnomina.h"
#include "server_api/dcalcnomina/api_cliente_dcalcnomina.h"
#include "server_api/nomina/api_cliente_nomina.h"
#include "server_api/recursos/api_cliente_recursos.h"
#include "server_api/sistema/api_cliente_sistema.h"
#include "server_api/tablas/api_cliente_tablas.h"
#include "server_api/timbradosistema/api_cliente_timbrado_sistema.h"

#include <QDate>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace cardo {

namespace {

const char *const kSimNomCaption = "Simulación de Calculo de Nómina";
const char *const kSimNomInicio = "Iniciando simulación de Calculo de Nómina";
const char *const kSimNomFin = "Termina simulación de Calculo de Nómina";
const char *const kSimNomSinPeriodos = "No hay periodos de nómina definidos";
const char *const kSimNomSinEmpleados = "No Hay Empleados En La Nómina";
// The %1 is filled with the company name by confirmaTodos, which shows this text at most once per
// run.
const char *const kSimNomTodos =
    "Los casos de prueba del escenario no nombran empleados: se borrarán y calcularán de nuevo las nóminas y "
    "se registrarán checadas de todos los empleados de la empresa %1.\n¿ Desea continuar ?";
const char *const kSimNomTituloBitacora = "Simulación de calculo de nómina - ";

// The entities each step names to the shell.
const std::vector<int> kSimNomEntidadesNomina = {54, 50, 1, 2, 57};
// Handed to avisaCambio once a calculation step has returned from the server; a step that throws
// announces nothing.
const std::vector<int> kSimNomEntidadesCalculo = {54, 50, 40};
const std::vector<int> kSimNomEntidadesLiquidacion = {54, 50, 40, 23};

// Kinds 4 to 8 match the EventoTipo values that aplicaEventos reads. That method tests them as one
// range, from kSimNomPermiso to kSimNomBaja, so they must stay contiguous with these two at the
// ends, even though the declarations are not in numeric order.
constexpr int kSimNomPermiso = 4;
constexpr int kSimNomIncapacidad = 5;
constexpr int kSimNomReingreso = 7;
constexpr int kSimNomVacacion = 6;
constexpr int kSimNomBaja = 8;
// The termination right of the employee registry and its "Baja" bit.
constexpr int kSimNomDerechoBaja = 30;
// Passed to tieneDerecho as a bit number together with the index above, so that other rights
// stored under the same index do not let a termination through.
constexpr int kSimNomBitBaja = 1;
// The history kind of the leaves history and the number of the incidences table.
constexpr int kSimNomHistorialPermisos = 15;
constexpr int kSimNomTablaIncidencias = 27;
const char *const kSimNomErrorPermiso = "Error Al Agregar Permiso: ";
const char *const kSimNomErrorIncapacidad = "Error al Registrar Incapacidad: ";
const char *const kSimNomErrorBaja = "Error al procesar la baja: %1.";
const char *const kSimNomErrorVacacion = "Error al agregar vacacion: ";

// The texts of the record kinds 4 to 8, the title of their log entries.
QString simNomMovimiento(int tipo)
{
    // The literals repeat the values of the kSimNom constants above and have to change with them.
    // Any other kind gives an empty title.
    switch (tipo) {
    case 4:
        return QStringLiteral("Permisos");
    case 5:
        return QStringLiteral("Incapacidades");
    case 6:
        return QStringLiteral("Vacaciones");
    case 7:
        return QStringLiteral("Ingreso");
    case 8:
        return QStringLiteral("Baja");
    default:
        return {};
    }
}

// Looks a parameter up by name. A missing name yields a default OleVariant instead of an error, so
// callers convert the result directly and get that variant's conversion.
OleVariant simParametro(const VelaParams &p, const char *nombre)
{
    const int i = p.indexOf(QString::fromLatin1(nombre));
    return i >= 0 ? p.at(i).value : OleVariant();
}

// Sends the data set's new row with graba and reconciles the answer; false, with the message of the
// refused row in status, when the server refused it.
bool simNomEnvia(ClientDataSet &ds, QString &status,
                 const std::function<OleVariant(const OleVariant &delta, int &errores)> &graba)
{
    // The handler writes through a reference to status and stays installed on ds after the return,
    // so status must still exist if ds is reconciled again later. Abort stops the reconciliation
    // at the refused row, whose message is then the one reported.
    ds.events().onReconcileError = [&status](ClientDataSet &, UpdateKind, const ReconcileError &error) {
        status = error.message;
        return ReconcileAction::Abort;
    };
    int errores = 0;
    const OleVariant respuesta = graba(OleVariant::fromByteArray(ds.delta()), errores);
    // An empty answer means there are no refused rows to go through: the local changes become the
    // base data and the call succeeds, without looking at errores.
    if (respuesta.isNull() || respuesta.isEmpty()) {
        ds.mergeChangeLog();
        return true;
    }
    // Both conditions count: an answer that reconciles cleanly is still a failure when the server
    // reported errors. In that case status may stay empty, because it is set from the reconcile
    // handler alone.
    return ds.reconcile(respuesta.toByteArray()) && errores == 0;
}

} // namespace

// ---- The facades ----

OleVariant ServidorSimulacionFacades::getEscenarios()
{
    return APIClienteSistema::getSingleton().getEscenarios(m_empresa());
}

OleVariant ServidorSimulacionFacades::getCasosPrueba()
{
    return APIClienteSistema::getSingleton().getCasosPrueba(m_empresa());
}

OleVariant ServidorSimulacionFacades::getEventosCasoPruebas(int caso)
{
    return APIClienteSistema::getSingleton().getEventosCasoPruebas(m_empresa(), caso);
}

OleVariant ServidorSimulacionFacades::getPeriodosSimulacion(const VelaParams &parametros)
{
    return APIClienteDCalcNomina::getSingleton().getPeriodosSimulacion(m_empresa(), parametros.varValues());
}

// Routes each operation to the server API that owns it, with the company and the parameters packed
// as a variant. The switch has no default, so a new OperacionSimulacion value needs its own case
// here or the call does nothing.
void ServidorSimulacionFacades::proceso(OperacionSimulacion operacion, const VelaParams &parametros)
{
    const OleVariant empresa = m_empresa();
    const OleVariant p = parametros.varValues();
    using O = OperacionSimulacion;
    switch (operacion) {
    case O::CalcularAguinaldo:
        APIClienteDAnualNomina::getSingleton().calcularAguinaldo(empresa, p);
        break;
    case O::PagarAguinaldo:
        APIClienteDAnualNomina::getSingleton().pagarAguinaldo(empresa, p);
        break;
    case O::CalcularPTU:
        APIClienteDAnualNomina::getSingleton().calcularPTU(empresa, p);
        break;
    case O::PTUPago:
        APIClienteDAnualNomina::getSingleton().ptuPago(empresa, p);
        break;
    case O::DesafectarNomina:
        APIClienteNomina::getSingleton().desafectarNomina(empresa, p);
        break;
    case O::AfectarNomina:
        APIClienteNomina::getSingleton().afectarNomina(empresa, p);
        break;
    case O::LiquidacionGlobal:
        APIClienteNomina::getSingleton().liquidacionGlobal(empresa, p);
        break;
    case O::CalculaPreNomina:
        APIClienteDCalcNomina::getSingleton().calculaPreNomina(empresa, p);
        break;
    case O::CalculaNomina:
        APIClienteDCalcNomina::getSingleton().calculaNomina(empresa, p);
        break;
    case O::RegistrosAutomaticos:
        APIClienteDCalcNomina::getSingleton().registrosAutomaticos(empresa, p);
        break;
    case O::BorrarTarjetas:
        APIClienteAsistencia::getSingleton().borrarTarjetas(empresa, p);
        break;
    }
}

// Deletes the payroll of one period for the employees that match filtro. The flag before the
// filter is fixed to true, so callers cannot vary it.
void ServidorSimulacionFacades::borraNomina(int usuario, DateTime fecha, int year, int tipo, int numero,
                                            const QString &filtro)
{
    APIClienteNomina::getSingleton().borraNomina(m_empresa(), usuario, fecha, year, tipo, numero, true,
                                                 filtro);
}

// No employee is taken: the second argument is fixed at 0. agregaPermiso, which calls this,
// discards the rows and needs just the field structure.
OleVariant ServidorSimulacionFacades::getHisPermiso()
{
    return APIClienteRecursos::getSingleton().getHisPermiso(m_empresa(), 0);
}

OleVariant ServidorSimulacionFacades::grabaHistorial(int tipo, const OleVariant &delta, int &errores)
{
    return APIClienteRecursos::getSingleton().grabaHistorial(m_empresa(), tipo, delta, errores);
}

OleVariant ServidorSimulacionFacades::getIncidencias()
{
    return APIClienteTablas::getSingleton().getTabla(m_empresa(), kSimNomTablaIncidencias);
}

OleVariant ServidorSimulacionFacades::getHisIncapaci(int empleado)
{
    return APIClienteRecursos::getSingleton().getHisIncapaci(m_empresa(), empleado);
}

OleVariant ServidorSimulacionFacades::grabaIncapacidad(const OleVariant &delta, int &errores,
                                                       const OleVariant &conflicto)
{
    return APIClienteRecursos::getSingleton().grabaIncapacidad(m_empresa(), delta, errores, conflicto);
}

// The date and text arguments are fixed to empty values. The result serves as the data set to
// which agregaBaja and agregaReingreso append their movement.
OleVariant ServidorSimulacionFacades::getEditHisKardex(int empleado)
{
    return APIClienteRecursos::getSingleton().getEditHisKardex(m_empresa(), empleado, DateTime(), QString());
}

OleVariant ServidorSimulacionFacades::getEditKarFijas(int empleado, DateTime fecha)
{
    return APIClienteRecursos::getSingleton().getEditKarFijas(m_empresa(), empleado, fecha);
}

OleVariant ServidorSimulacionFacades::grabaHisKardex(const OleVariant &delta, const QString &fijas,
                                                     int &errores)
{
    return APIClienteRecursos::getSingleton().grabaHisKardex(m_empresa(), delta, fijas, errores);
}

OleVariant ServidorSimulacionFacades::getPeriodoFecha(int tipo, DateTime fecha)
{
    return APIClienteNomina::getSingleton().getPeriodoFecha(m_empresa(), tipo, fecha);
}

int ServidorSimulacionFacades::getBajasEnFecha(int empleado, DateTime fecha)
{
    return APIClienteRecursos::getSingleton().getBajasEnFecha(m_empresa(), empleado, fecha);
}

OleVariant ServidorSimulacionFacades::getHisVacacion(int empleado, DateTime fecha)
{
    // The API call needs a variable for this argument; whatever it leaves there is dropped, since
    // the salary data of a vacation come from getSaldosVacacion.
    OleVariant datosEmpleado;
    return APIClienteRecursos::getSingleton().getHisVacacion(m_empresa(), empleado, fecha, datosEmpleado);
}

OleVariant ServidorSimulacionFacades::getSaldosVacacion(int empleado, DateTime fecha)
{
    return APIClienteRecursos::getSingleton().getSaldosVacacion(m_empresa(), empleado, fecha);
}

OleVariant ServidorSimulacionFacades::grabaHisVacacion(const OleVariant &delta, int &errores)
{
    return APIClienteRecursos::getSingleton().grabaHisVacacion(m_empresa(), delta, false, errores);
}

// Writes one log entry made of a title and a description; registraBitacora builds the title. An
// exception from the API is not caught here and reaches the caller.
void ServidorSimulacionFacades::bitacora(const QString &titulo, const QString &descripcion)
{
    VelaParams p;
    p.addString(QStringLiteral("Titulo"), titulo);
    p.addString(QStringLiteral("Descripcion"), descripcion);
    APIClienteTimbradoSistema::getSingleton().crearBitacora(m_empresa(), 2, p.varValues());
}

// Binds the engine's callbacks to a client session. The lambdas keep a plain pointer, so cliente
// must outlive the returned context and any engine that holds it. The callbacks muestraError,
// confirma and avisaCambio are not assigned here; the caller supplies them if it wants messages,
// questions and change notices, and the engine tests them before each use.
ContextoSimulacion contextoSimulacionDe(DmCliente &cliente)
{
    ContextoSimulacion c;
    DmCliente *s = &cliente;
    c.yearDefault = [s] { return s->yearDefault(); };
    c.setYearDefault = [s](int year) { s->setYearDefault(year); };
    // Selects type and number only; the year is set apart, through setYearDefault when the run
    // starts. The type is narrowed to 16 bits, so it has to fit in a qint16.
    c.setPeriodo = [s](int tipo, int numero) {
        s->setPeriodoTipo(qint16(tipo));
        s->setPeriodoNumero(numero);
    };
    // The status as the server has it now: the step before may have posted or unposted it.
    c.statusPeriodo = [s] {
        s->refrescaPeriodo();
        return int(s->getDatosPeriodoActivo().status);
    };
    c.nombrePeriodo = [s] {
        const DatosPeriodo p = s->getDatosPeriodoActivo();
        // A period without a description is named by its type and number: type 1, number 12 gives
        // "1 # 12".
        return p.descripcion.trimmed().isEmpty() ? QStringLiteral("%1 # %2").arg(p.tipo).arg(p.numero)
                                                 : p.descripcion.trimmed();
    };
    c.cargaActivos = [s](VelaParams &p) {
        s->cargaActivosIMSS(p);
        s->cargaActivosPeriodo(p);
        s->cargaActivosSistema(p);
    };
    c.usuario = [s] { return s->usuario(); };
    c.setEmpleado = [s](int empleado) { return s->setEmpleadoNumero(empleado); };
    // Returns the address of the session's own data set, not a copy. Its content belongs to the
    // employee last selected, so setEmpleado has to succeed before a caller reads it.
    c.registroEmpleado = [s]() -> const ClientDataSet * { return &s->cdsEmpleado(); };
    c.fechaDefault = [s] { return s->fechaDefault(); };
    c.puedeModificarTarjetasAnteriores = [s] { return s->puedeModificarTarjetasAnteriores(); };
    c.tieneDerecho = [s](int indice, int bit) { return s->derechos().tieneDerecho(indice, bit); };
    c.nombreEmpresa = [s] { return s->compania(); };
    return c;
}

// ---- The engine ----

DmCalculoNominaContinua::DmCalculoNominaContinua(ContextoSimulacion contexto,
                                                 std::unique_ptr<ServidorSimulacion> servidor,
                                                 QObject *parent)
    : QObject(parent)
    , m_contexto(std::move(contexto))
    , m_servidor(std::move(servidor))
{}

DmCalculoNominaContinua::~DmCalculoNominaContinua() = default;

// Detaches the three progress callbacks. A run in progress carries on without them, because each
// is tested before it is called, and avanzaPaso then stops just for m_detener.
void DmCalculoNominaContinua::limpiaCallBacks()
{
    m_callBackStart = nullptr;
    m_callBack = nullptr;
    m_callBackEnd = nullptr;
}

QString DmCalculoNominaContinua::textoMes(int mes)
{
    // Thirteen entries are accepted, numbered from 1, while the list is indexed from 0: 1 reads
    // element 0, 13 reads element 12, and 0 or 14 gives an empty text.
    if (mes < 1 || mes > 13) {
        return {};
    }
    return obtieneElemento(ListasFijas::lfMes13, mes - 1);
}

OleVariant DmCalculoNominaContinua::valor(const char *nombre) const
{
    return simParametro(m_parametros, nombre);
}

// Builds the employee condition. With the numbers 5 and 9 it gives "(@TABLA.CB_CODIGO in ( 5,9
// ))", or "(CB_CODIGO in ( 5,9 ))" without conTabla. The texts are inserted as they are, so the
// list must hold plain numbers. An empty list gives an empty text, which restricts nothing;
// callers that mean nobody must not pass one.
QString DmCalculoNominaContinua::filtroDe(const QStringList &numeros, bool conTabla)
{
    if (numeros.isEmpty()) {
        return {};
    }
    return QStringLiteral("(%1CB_CODIGO in ( %2 ))")
        .arg(conTabla ? QStringLiteral("@TABLA.") : QString(), numeros.join(u','));
}

// Gives the form with the table mark, used as RangoLista by the calculation and posting steps. The
// deletion step calls filtroDe itself because it takes the unmarked form.
QString DmCalculoNominaContinua::listaEmpleados() const
{
    return filtroDe(m_empleados, true);
}

// Prepares a run but executes no event or step; avanza does that. It throws when a run is already
// in progress, before touching any state. Later failures do not throw: they are stored in m_error
// and end the run through termina, so callers must look at the result, and the run may already be
// over on return.
void DmCalculoNominaContinua::inicia(const VelaParams &parametros, const VelaParams &aguinaldo,
                                     const VelaParams &ptu)
{
    if (enCurso()) {
        throw Error(QString::fromUtf8("Ya hay una simulación en proceso"));
    }
    m_parametros = parametros;
    m_aguinaldo = aguinaldo;
    m_ptu = ptu;
    m_resultado = Resultado::Correcto;
    m_error.clear();
    m_conErrores = false;
    // Three states: -1 not asked yet, 0 refused, 1 accepted. Resetting it makes each run ask
    // again.
    m_confirmaTodos = -1;
    m_detener = false;
    m_pasos.clear();
    m_bajas.clear();
    m_empleados.clear();
    m_pasosHechos.clear();
    m_periodos.clear();
    m_siguiente = 0;
    m_contador = 0;
    // Saved before the year is changed below, so that termina can put it back. Without a getter it
    // is 0, which termina takes as nothing to restore.
    m_yearAnterior = m_contexto.yearDefault ? m_contexto.yearDefault() : 0;
    m_fase = Fase::Eventos;
    try {
        if (m_contexto.setYearDefault) {
            m_contexto.setYearDefault(valor("Year").toInt());
        }
        // Has to follow the change of year, as the period query goes to the server with the
        // session already on the simulated year, and a failure in either ends the run as Fallido.
        leePeriodos();
    } catch (const std::exception &error) {
        m_error = QString::fromUtf8(error.what());
        termina(Resultado::Fallido);
        return;
    }
    const int meses = valor("MesFinal").toInt() - valor("MesInicial").toInt() + 1;
    // Upper end of the progress scale. Months 1 to 12 with 24 periods give 2 * 12 + 3 * 24 + 13 =
    // 109. It is fixed here, before any step exists, so it is an estimate and nothing in the
    // engine compares m_contador with it.
    m_maximo = 2 * meses + 3 * int(m_periodos.size()) + 13;
    if (m_callBackStart) {
        m_callBackStart(QString::fromUtf8(kSimNomInicio), m_maximo);
    }
    // Checked after the start callback so that the end callback fired by termina has its
    // counterpart. The run ends here with ConErrores, before any event reaches the server.
    if (m_periodos.empty()) {
        if (m_contexto.muestraError) {
            m_contexto.muestraError(QString::fromUtf8(kSimNomCaption), QString::fromUtf8(kSimNomSinPeriodos));
        }
        termina(Resultado::ConErrores);
    }
}

// Appends the periods the server returns for the run's parameters to m_periodos, which inicia has
// emptied, and sorts them.
void DmCalculoNominaContinua::leePeriodos()
{
    ClientDataSet periodos;
    periodos.setData(m_servidor->getPeriodosSimulacion(m_parametros).toByteArray());
    // The references are taken once and read the current row, so they follow the cursor as the
    // loop moves it. A missing column shows up here, before any period is stored.
    const Field &tipo = periodos.field(QStringLiteral("PE_TIPO"));
    const Field &numero = periodos.field(QStringLiteral("PE_NUMERO"));
    const Field &mes = periodos.field(QStringLiteral("PE_MES"));
    const Field &posicion = periodos.field(QStringLiteral("PE_POS_MES"));
    for (periodos.first(); !periodos.eof(); periodos.next()) {
        m_periodos.push_back({tipo.asInteger(), numero.asInteger(), mes.asInteger(), posicion.asInteger()});
    }
    // Orders by month, then type, then number. esPeriodoDePago depends on it: it finds the last
    // period of a month by looking at the next entry alone, which works because periods of the
    // same month and type are neighbours.
    std::stable_sort(m_periodos.begin(), m_periodos.end(), [](const Periodo &a, const Periodo &b) {
        return std::tie(a.mes, a.tipo, a.numero) < std::tie(b.mes, b.tipo, b.numero);
    });
}

// Runs the whole simulation in the calling thread and returns its outcome. It does not return to
// the event loop between steps, so an interface that must stay responsive uses inicia followed by
// corre. It shares all state with that path and throws if a run is already active.
DmCalculoNominaContinua::Resultado
DmCalculoNominaContinua::simularCalculoNominaContinua(const VelaParams &parametros,
                                                      const VelaParams &aguinaldo, const VelaParams &ptu)
{
    inicia(parametros, aguinaldo, ptu);
    while (avanza()) {
    }
    return m_resultado;
}

// Drives the run from the event loop, one avanza call per turn, so that the interface can repaint
// and a stop request can arrive between steps. It needs inicia first. If that run has already
// ended, for instance for lack of periods, terminado is emitted here so that a listener connected
// after inicia still hears of the end.
void DmCalculoNominaContinua::corre()
{
    // m_programado keeps a second call from queueing another timer, which would advance the same
    // run twice per turn.
    if (!enCurso() || m_programado) {
        if (!enCurso()) {
            emit terminado();
        }
        return;
    }
    m_programado = true;
    // Passing this as the context object makes Qt drop the pending call if the engine is destroyed
    // first.
    QTimer::singleShot(0, this, [this] {
        // Cleared before advancing because the nested corre call would otherwise return at its
        // guard and the run would halt after one step.
        m_programado = false;
        if (avanza()) {
            corre();
        }
    });
}

// Reports progress and answers whether to go on. m_detener takes precedence and suppresses the
// callback; otherwise the callback may clear continuar, and without a callback the run continues.
// The counter grows even when the answer is to stop.
bool DmCalculoNominaContinua::avanzaPaso(const QString &mensaje, int incremento)
{
    m_contador += incremento;
    if (m_detener) {
        return false;
    }
    bool continuar = true;
    if (m_callBack) {
        m_callBack(mensaje, m_contador, continuar);
    }
    return continuar;
}

// Asks once per run whether all employees of the company may be affected and remembers the answer,
// so several cases without an employee and the check before the periods share one question.
// Without a confirma callback the answer is no.
bool DmCalculoNominaContinua::confirmaTodos()
{
    if (m_confirmaTodos < 0) {
        const QString empresa = m_contexto.nombreEmpresa ? m_contexto.nombreEmpresa() : QString();
        m_confirmaTodos =
            m_contexto.confirma && m_contexto.confirma(QString::fromUtf8(kSimNomCaption),
                                                       QString::fromUtf8(kSimNomTodos).arg(empresa))
                ? 1
                : 0;
    }
    return m_confirmaTodos == 1;
}

// Performs one unit of work and returns true while the run should be called again. A unit is the
// whole set of events, the preparation of one period, one executed step or one skipped step.
// Exceptions derived from std::exception do not escape: they end the run as Fallido with the text
// in m_error.
bool DmCalculoNominaContinua::avanza()
{
    if (!enCurso()) {
        return false;
    }
    try {
        if (m_fase == Fase::Eventos) {
            // All events are applied within a single call, so a stop request has no effect until
            // they are done. Cancelling at the question below does not undo what they already
            // registered on the server.
            aplicaEventos();
            m_fase = Fase::Periodos;
            // Nobody named: the periods' deletions and calculations would cover the whole company.
            if (m_empleados.isEmpty() && !confirmaTodos()) {
                termina(Resultado::Cancelado);
                return false;
            }
            return true;
        }
        // An empty queue means the current period is finished, or that none has been started. The
        // next one is prepared in a call of its own, and its steps begin with the following call.
        if (m_pasos.empty()) {
            if (m_siguiente >= m_periodos.size()) {
                termina(m_conErrores ? Resultado::ConErrores : Resultado::Correcto);
                return false;
            }
            // Gives the user a chance to cancel between periods; the increment is 0 because
            // preparing a period is not counted as progress.
            if (!avanzaPaso(QString(), 0)) {
                termina(Resultado::Cancelado);
                return false;
            }
            preparaPeriodo(m_siguiente++);
            return true;
        }
        // Moved out and popped before it runs, because the error path erases entries from m_pasos
        // and termina clears it; the step being executed must not live in that queue.
        Paso paso = std::move(m_pasos.front());
        m_pasos.pop_front();
        // The condition is evaluated when the step's turn comes, not when it was queued, since the
        // steps before it can change the period's status. A skipped step is neither reported nor
        // recorded.
        if (paso.aplica && !paso.aplica()) {
            return true;
        }
        const QString nombre = m_contexto.nombrePeriodo ? m_contexto.nombrePeriodo() : QString();
        if (!avanzaPaso(paso.mensaje + nombre, paso.protegido ? 1 : 0)) {
            termina(Resultado::Cancelado);
            return false;
        }
        // Recorded before execution, so a step that fails also appears in the list.
        m_pasosHechos.append(paso.mensaje + nombre);
        // An unprotected step has no handler of its own: its exception goes to the outer catch and
        // ends the whole run.
        if (!paso.protegido) {
            paso.ejecuta();
            return true;
        }
        // Only Error is absorbed here. Any other exception from a protected step reaches the outer
        // catch and ends the run, as for the unprotected ones.
        try {
            paso.ejecuta();
        } catch (const Error &error) {
            // The rest of this period is left; the walk goes on with the next one.
            m_pasos.erase(
                std::remove_if(m_pasos.begin(), m_pasos.end(), [](const Paso &p) { return p.protegido; }),
                m_pasos.end());
            // A period without employees is an expected case: its remaining steps are dropped, but
            // no message is shown and the outcome can still be Correcto. Any other error marks the
            // run, which then finishes as ConErrores.
            if (!error.message().contains(QString::fromUtf8(kSimNomSinEmpleados), Qt::CaseInsensitive)) {
                m_conErrores = true;
                if (m_contexto.muestraError) {
                    m_contexto.muestraError(QString::fromUtf8(kSimNomCaption), error.message());
                }
            }
        }
        return true;
    } catch (const std::exception &error) {
        // The text of what() is the fallback; when the exception is an Error, its own message
        // replaces it.
        m_error = QString::fromUtf8(error.what());
        if (const auto *propio = dynamic_cast<const Error *>(&error)) {
            m_error = propio->message();
        }
        termina(Resultado::Fallido);
        return false;
    }
}

// Single exit of every run, whatever the outcome. The phase becomes Inactivo before the callbacks
// and the signal, so code reached from them finds the run already closed, and the signal comes
// last, once the previous year is back in place.
void DmCalculoNominaContinua::termina(Resultado resultado)
{
    m_resultado = resultado;
    m_pasos.clear();
    m_fase = Fase::Inactivo;
    if (m_callBackEnd) {
        m_callBackEnd(QString::fromUtf8(kSimNomFin));
    }
    // Restores the year that was active before inicia. A failure is swallowed because the outcome
    // is already decided and listeners still need the signal below.
    if (m_contexto.setYearDefault && m_yearAnterior > 0) {
        try {
            m_contexto.setYearDefault(m_yearAnterior);
        } catch (const std::exception &) {
            // The run's outcome is reported all the same; the next read of the year shows it.
        }
    }
    emit terminado();
}

// Builds the common parameters of a period step from the run's filters plus the active values of
// the session. It has to be called when the step executes, because cargaActivos reads the period
// that is active at that moment.
VelaParams DmCalculoNominaContinua::parametrosPaso() const
{
    VelaParams p;
    for (const char *nombre : {"RangoLista", "Condicion", "Filtro"}) {
        p.addString(QString::fromLatin1(nombre), valor(nombre).toString());
    }
    if (m_contexto.cargaActivos) {
        m_contexto.cargaActivos(p);
    }
    return p;
}

// Tells whether the period at indice is the one of its month in which a yearly payment is made:
// tipoPeriodo 0 asks for the first, 1 for the last, and any other value matches none. The position
// comes from the server for the first and from the sorted neighbours for the last.
bool DmCalculoNominaContinua::esPeriodoDePago(std::size_t indice, int tipoPeriodo) const
{
    const Periodo &actual = m_periodos.at(indice);
    switch (tipoPeriodo) {
    case 0:
        return actual.posMes == 1;
    case 1:
        // With entries (month, type, number) of (3,1,5), (3,1,6) and (3,2,3), index 0 is not last,
        // index 1 is because the type changes, and index 2 is because the list ends. The bound is
        // tested first, so the next entry is read only when it exists.
        return indice + 1 >= m_periodos.size() || m_periodos.at(indice + 1).mes != actual.mes ||
               m_periodos.at(indice + 1).tipo != actual.tipo;
    default:
        return false;
    }
}

// Makes the period the active one in the session and queues its steps; no payroll operation is
// sent from here. The order of the queue matters: yearly payments, unposting, deletion,
// settlements, pre-payroll, payroll and posting. The lambdas capture this and run in later avanza
// calls, while this period is still the active one.
void DmCalculoNominaContinua::preparaPeriodo(std::size_t indice)
{
    const Periodo &periodo = m_periodos.at(indice);
    if (m_contexto.setPeriodo) {
        m_contexto.setPeriodo(periodo.tipo, periodo.numero);
    }
    // Copied by value into each step, since the steps run after this method has returned and its
    // locals are gone.
    const auto avisa = [this](const std::vector<int> &entidades) {
        if (m_contexto.avisaCambio) {
            m_contexto.avisaCambio(entidades);
        }
    };
    // True when the period's status is 5 or 6. The status is asked for at each call, so the same
    // test can answer yes before the unposting step and no after it, which is what lets the
    // following steps apply.
    const auto afectada = [this] {
        const int status = m_contexto.statusPeriodo ? m_contexto.statusPeriodo() : 0;
        return status == 5 || status == 6;
    };
    using O = OperacionSimulacion;
    // Queued in a single month, and there just for the first or last period as the parameters
    // choose. With two period types in that month, each type has its own first and last period.
    if (valor("CalcularAguinaldo").toBool() && periodo.mes == valor("MesAguinaldo").toInt() &&
        esPeriodoDePago(indice, valor("PeriodoAguinaldo").toInt())) {
        // Calculation and payment form one step, so nothing is paid if the calculation throws. The
        // closing false makes the step unprotected: a failure ends the run instead of leaving just
        // this period.
        m_pasos.push_back({QStringLiteral("Calculando Aguinaldo: "),
                           {},
                           [this, avisa] {
                               m_servidor->proceso(O::CalcularAguinaldo, m_aguinaldo);
                               avisa({108});
                               m_servidor->proceso(O::PagarAguinaldo, m_aguinaldo);
                               avisa({54, 50, 40, 23});
                           },
                           false});
    }
    if (valor("CalcularPTU").toBool() && periodo.mes == valor("MesPTU").toInt() &&
        esPeriodoDePago(indice, valor("PeriodoPTU").toInt())) {
        // Same shape as the step above and likewise unprotected, but with the parameters in m_ptu.
        // When both payments fall in one period, this one runs second.
        m_pasos.push_back({QStringLiteral("Calculando PTU: "),
                           {},
                           [this, avisa] {
                               m_servidor->proceso(O::CalcularPTU, m_ptu);
                               avisa({112});
                               m_servidor->proceso(O::PTUPago, m_ptu);
                               avisa({112, 54, 50, 40});
                           },
                           false});
    }
    // Runs only for a posted period; a period that is still open goes directly to the deletion.
    m_pasos.push_back({QStringLiteral("Desafectando Nómina: "), afectada, [this, avisa] {
                           m_servidor->proceso(O::DesafectarNomina, parametrosPaso());
                           avisa(kSimNomEntidadesNomina);
                       }});
    // Only the payrolls that the later steps rebuild are deleted.
    m_pasos.push_back({QStringLiteral("Borrando Nómina: "), [afectada] { return !afectada(); },
                       [this, avisa] {
                           // Year, type and number are taken from the parameters just loaded by
                           // cargaActivos, so they name the active period. The filter is built
                           // without the table mark, and with no employees it is empty and covers
                           // the whole company, which is why avanza asks before reaching this
                           // point.
                           const VelaParams p = parametrosPaso();
                           m_servidor->borraNomina(
                               m_contexto.usuario ? m_contexto.usuario() : 0,
                               m_contexto.fechaDefault ? m_contexto.fechaDefault() : DateTime(),
                               simParametro(p, "Year").toInt(), simParametro(p, "Tipo").toInt(),
                               simParametro(p, "Numero").toInt(), filtroDe(m_empleados, false));
                           avisa(kSimNomEntidadesNomina);
                       }});
    // An entry holds an employee, a subtype and a comment but no date, so one settlement step per
    // entry is queued in each period prepared. They come after the deletion, which would otherwise
    // remove what they produce.
    for (const Baja &baja : m_bajas) {
        // The entry is captured by value because the step outlives this loop.
        m_pasos.push_back({QStringLiteral("Calculando Liquidaciones: "), {}, [this, avisa, baja] {
                               VelaParams p = parametrosPaso();
                               // Restricts the settlement to the one employee of the entry,
                               // regardless of the other employees in the scenario.
                               p.addString(QStringLiteral("RangoLista"),
                                           filtroDe({QString::number(baja.empleado)}, true));
                               p.addInteger(QStringLiteral("TipoLiquidacion"), baja.subTipo);
                               p.addString(QStringLiteral("Observaciones"), baja.comentario);
                               p.addString(QStringLiteral("Simulacion"), QStringLiteral("N"));
                               m_servidor->proceso(O::LiquidacionGlobal, p);
                               avisa(kSimNomEntidadesLiquidacion);
                               avisa({10, 33, 2});
                           }});
    }
    // Queues the two calculations from one template, the pre-payroll with calculation type 0 and
    // then the payroll with type 2.
    for (const auto &[mensaje, operacion, tipoCalculo] :
         {std::tuple{"Calculando Pre-Nómina: ", O::CalculaPreNomina, 0},
          std::tuple{"Calculando Nómina: ", O::CalculaNomina, 2}}) {
        // Plain copies for the lambda below: C++17 does not allow a structured binding to be
        // captured, and the tuples no longer exist when the step runs.
        const O op = operacion;
        const int calculo = tipoCalculo;
        m_pasos.push_back({QString::fromUtf8(mensaje), {}, [this, avisa, op, calculo] {
                               VelaParams p = parametrosPaso();
                               p.addString(QStringLiteral("RangoLista"), listaEmpleados());
                               p.addBoolean(QStringLiteral("MuestraTiempos"), false);
                               p.addBoolean(QStringLiteral("MuestraScript"), false);
                               p.addInteger(QStringLiteral("TipoCalculo"), calculo);
                               m_servidor->proceso(op, p);
                               avisa(kSimNomEntidadesCalculo);
                           }});
    }
    // Posting is skipped if the period already has a posted status when its turn comes. When a
    // calculation fails, this step is removed with the rest of the period's protected steps, so an
    // incomplete payroll is not posted.
    m_pasos.push_back({QStringLiteral("Afectando Nómina: "), [afectada] { return !afectada(); },
                       [this, avisa] {
                           VelaParams p = parametrosPaso();
                           p.addString(QStringLiteral("RangoLista"), listaEmpleados());
                           m_servidor->proceso(O::AfectarNomina, p);
                           avisa(kSimNomEntidadesNomina);
                       }});
}

// Writes a log entry for an event. The movement "Baja" of employee 15 is titled "Simulación de
// calculo de nómina - Baja Empleado #15"; an employee below 1 leaves just the movement. A failure
// of the log itself is not caught here.
void DmCalculoNominaContinua::registraBitacora(const QString &mensaje, int empleado,
                                               const QString &movimiento)
{
    const QString titulo =
        QString::fromUtf8(kSimNomTituloBitacora) +
        (empleado < 1 ? movimiento : QStringLiteral("%1 Empleado #%2").arg(movimiento).arg(empleado));
    m_servidor->bitacora(titulo, mensaje);
}

// Translates an incidence code into the class stored with a leave. The table is read on first use
// and kept for the other leaves of the run; aplicaEventos drops it at the start so that a new run
// reads it again.
int DmCalculoNominaContinua::clasePermiso(const QString &incidencia)
{
    if (!m_incidencias) {
        m_incidencias = std::make_unique<ClientDataSet>();
        m_incidencias->setData(m_servidor->getIncidencias().toByteArray());
    }
    // A code that is not in the table leaves the leave unclassified, as one of class -1 does.
    if (!m_incidencias->locate(QStringLiteral("TB_CODIGO"), OleVariant(incidencia.trimmed()))) {
        return 0;
    }
    // A missing column counts as -1, and -1 becomes 0: a class of 3 is returned as 3, while both
    // an unclassified code and an absent column give 0.
    const Field *clase = m_incidencias->findField(QStringLiteral("TB_PERMISO"));
    const int permiso = clase == nullptr ? -1 : clase->asInteger();
    return permiso == -1 ? 0 : permiso;
}

// Registers a leave by appending one row to an emptied copy of the history and sending its delta.
// Once the history has been read, any exception is logged and the remaining events go on.
void DmCalculoNominaContinua::agregaPermiso(const Evento &evento)
{
    const int empleado = evento.empleado;
    const DateTime inicio = evento.inicio;
    // The read of the history ends the run when it fails.
    ClientDataSet permisos;
    permisos.setData(m_servidor->getHisPermiso().toByteArray());
    try {
        // The rows read serve just for their field structure. Emptying the set and then merging
        // the log leaves no pending changes, so the delta holds the new row and no deletions.
        permisos.emptyDataSet();
        permisos.mergeChangeLog();
        // Whole days between both dates. From the 10th to the 15th gives 5. When the event runs to
        // the end of the scenario, fin carries 23:59:59: from January 10 to that end on January 31
        // the difference is just under 22 and floor gives 21, so the end date below is January 31
        // without a time.
        const int dias = int(std::floor(evento.fin - inicio));
        const QString &incidencia = evento.incidencia;
        permisos.append();
        permisos.field(QStringLiteral("CB_CODIGO")).setAsInteger(empleado);
        permisos.field(QStringLiteral("PM_FEC_INI")).setAsDateTime(inicio);
        permisos.field(QStringLiteral("PM_DIAS")).setAsInteger(dias);
        permisos.field(QStringLiteral("PM_FEC_FIN")).setAsDateTime(inicio + dias);
        permisos.field(QStringLiteral("PM_CLASIFI")).setAsInteger(clasePermiso(incidencia));
        permisos.field(QStringLiteral("PM_COMENTA")).setAsString(evento.comentario);
        permisos.field(QStringLiteral("PM_CAPTURA")).setAsDateTime(DateTime::fromQDate(QDate::currentDate()));
        permisos.field(QStringLiteral("US_CODIGO"))
            .setAsInteger(m_contexto.usuario ? m_contexto.usuario() : 0);
        permisos.field(QStringLiteral("PM_TIPO")).setAsString(incidencia);
        permisos.field(QStringLiteral("PM_NUMERO")).setAsString(QString());
        permisos.post();
        QString status;
        permisos.events().onReconcileError = [&status](ClientDataSet &, UpdateKind,
                                                       const ReconcileError &error) {
            status = error.message;
            return ReconcileAction::Abort;
        };
        int errores = 0;
        const OleVariant delta =
            permisos.changeCount() == 0 ? OleVariant::null() : OleVariant::fromByteArray(permisos.delta());
        const OleVariant respuesta = m_servidor->grabaHistorial(kSimNomHistorialPermisos, delta, errores);
        if (respuesta.isNull() || respuesta.isEmpty()) {
            permisos.mergeChangeLog();
        } else if (!permisos.reconcile(respuesta.toByteArray())) {
            // Only a failed reconciliation is logged, with the message that the handler stored in
            // status; the error count is not consulted here.
            registraBitacora(status, empleado, m_movimiento);
        }
    } catch (const std::exception &error) {
        registraBitacora(QString::fromUtf8(kSimNomErrorPermiso) + QString::fromUtf8(error.what()), empleado,
                         m_movimiento);
    }
}

// Registers a disability for an existing employee. Reading the history and filling the row happen
// outside the try, so a failure there ends the run; from the post on, problems are logged and the
// next event follows.
void DmCalculoNominaContinua::agregaIncapacidad(const Evento &evento)
{
    const int empleado = evento.empleado;
    // An employee that is not there gets nothing, and nothing is logged.
    if (empleado < 1 || !m_contexto.setEmpleado || !m_contexto.setEmpleado(empleado)) {
        return;
    }
    ClientDataSet incapacidades;
    incapacidades.setData(m_servidor->getHisIncapaci(empleado).toByteArray());
    incapacidades.emptyDataSet();
    incapacidades.mergeChangeLog();
    const int dias = int(std::floor(evento.fin - evento.inicio));
    incapacidades.append();
    incapacidades.field(QStringLiteral("CB_CODIGO")).setAsInteger(empleado);
    incapacidades.field(QStringLiteral("IN_FEC_INI")).setAsDateTime(evento.inicio);
    incapacidades.field(QStringLiteral("IN_DIAS")).setAsInteger(dias);
    incapacidades.field(QStringLiteral("IN_FEC_FIN")).setAsDateTime(evento.inicio + dias);
    incapacidades.field(QStringLiteral("IN_TIPO")).setAsString(evento.incidencia);
    incapacidades.field(QStringLiteral("IN_NUMERO")).setAsString(QString());
    incapacidades.field(QStringLiteral("IN_COMENTA")).setAsString(evento.comentario);
    // The IN_SUA dates repeat the plain start and end dates, so both ranges have the same length.
    incapacidades.field(QStringLiteral("IN_SUA_INI")).setAsDateTime(evento.inicio);
    incapacidades.field(QStringLiteral("IN_SUA_FIN")).setAsDateTime(evento.inicio + dias);
    // What the history's post sets: no rate unless the disability ends as permanent (2), the user
    // and the working date.
    const Field *fin = incapacidades.findField(QStringLiteral("IN_FIN"));
    // Both columns are looked up as optional ones. The rate is set to 0 when IN_FIN is missing or
    // differs from 2, and with a value of 2 it keeps what the row already has.
    if (Field *tasa = incapacidades.findField(QStringLiteral("IN_TASA_IP"));
        tasa != nullptr && (fin == nullptr || fin->asInteger() != 2)) {
        tasa->setAsFloat(0);
    }
    incapacidades.field(QStringLiteral("US_CODIGO"))
        .setAsInteger(m_contexto.usuario ? m_contexto.usuario() : 0);
    incapacidades.field(QStringLiteral("IN_CAPTURA"))
        .setAsDateTime(m_contexto.fechaDefault ? m_contexto.fechaDefault() : DateTime());
    try {
        incapacidades.post();
        // The conflict list travels empty: the simulation never adjusts overlapping disabilities.
        ClientDataSet conflicto;
        conflicto.addFieldDef({QStringLiteral("CB_CODIGO"), FieldType::Integer});
        for (const char *campo : {"IN_FEC_INI", "IN_FEC_FIN", "IN_SUA_INI", "IN_SUA_FIN", "IN_FEC_INI_BUS"}) {
            conflicto.addFieldDef({QString::fromLatin1(campo), FieldType::DateTime});
        }
        conflicto.addFieldDef({QStringLiteral("IN_DIAS"), FieldType::Integer});
        // Turns the field definitions into an open data set with no rows, so the server receives
        // the column layout of a conflict list rather than a null value.
        conflicto.createDataSet();
        // The handler logs the refusal itself, so the result of reconcile further down is not
        // needed to report it.
        incapacidades.events().onReconcileError = [this, empleado](ClientDataSet &, UpdateKind,
                                                                   const ReconcileError &error) {
            registraBitacora(QString::fromUtf8(kSimNomErrorIncapacidad) + error.message, empleado,
                             m_movimiento);
            return ReconcileAction::Abort;
        };
        int errores = 0;
        const OleVariant respuesta =
            m_servidor->grabaIncapacidad(OleVariant::fromByteArray(incapacidades.delta()), errores,
                                         OleVariant::fromByteArray(conflicto.data()));
        if (respuesta.isNull() || respuesta.isEmpty()) {
            incapacidades.mergeChangeLog();
        } else {
            incapacidades.reconcile(respuesta.toByteArray());
        }
    } catch (const std::exception &error) {
        registraBitacora(QString::fromUtf8(error.what()), empleado, m_movimiento);
        // Discards the row that could not be saved from the local set.
        incapacidades.cancelUpdates();
    }
}

// Finds the payroll period of the given type that contains a date. year and numero are written
// only when it returns true. Both failures, a query error and an empty result, are logged here, so
// callers simply leave when it returns false.
bool DmCalculoNominaContinua::obtienePeriodoFecha(DateTime fecha, int tipo, int empleado, int &year,
                                                  int &numero)
{
    ClientDataSet periodo;
    try {
        periodo.setData(m_servidor->getPeriodoFecha(tipo, fecha).toByteArray());
    } catch (const std::exception &error) {
        registraBitacora(
            QString::fromUtf8("Error al consultar el período: %1").arg(QString::fromUtf8(error.what())),
            empleado, m_movimiento);
        return false;
    }
    // If the server returns several periods, the first row is the one used.
    periodo.first();
    if (periodo.eof()) {
        registraBitacora(
            QString::fromUtf8("No se encontró un período de nómina en la fecha %1.").arg(fechaCorta(fecha)),
            empleado, m_movimiento);
        return false;
    }
    year = periodo.field(QStringLiteral("PE_YEAR")).asInteger();
    numero = periodo.field(QStringLiteral("PE_NUMERO")).asInteger();
    return true;
}

// Answers whether the employee is free of terminations on that date. A failed query also returns
// false, so no termination is registered while the answer is unknown; both refusals are logged
// here.
bool DmCalculoNominaContinua::sinBajaEnFecha(int empleado, DateTime fecha)
{
    int bajas = 0;
    try {
        bajas = m_servidor->getBajasEnFecha(empleado, fecha);
    } catch (const std::exception &error) {
        registraBitacora(QString::fromUtf8("Error al consultar kardex del empleado: %1.")
                             .arg(QString::fromUtf8(error.what())),
                         empleado, m_movimiento);
        return false;
    }
    if (bajas > 0) {
        registraBitacora(
            QString::fromUtf8("Existe un registro de baja para el empleado en la fecha %1, no se "
                              "puede realizar proceso de baja.")
                .arg(fechaCorta(fecha)),
            empleado, m_movimiento);
        return false;
    }
    return true;
}

// Selects the employee in the session and reads the payroll type from the record. The selection
// remains in effect afterwards. accion completes the log sentence about a missing employee; a
// number below 1 fails without a log entry, and tipo is written only on success.
bool DmCalculoNominaContinua::tipoNominaDelEvento(int empleado, const QString &accion, int &tipo)
{
    if (empleado < 1) {
        return false;
    }
    if (!m_contexto.setEmpleado || !m_contexto.setEmpleado(empleado) || !m_contexto.registroEmpleado) {
        registraBitacora(QStringLiteral("Empleado %1 no existe en Sistema CARDO, no se puede %2.")
                             .arg(empleado)
                             .arg(accion),
                         empleado, m_movimiento);
        return false;
    }
    // Must follow setEmpleado, because the record read here is that of the selected employee.
    tipo = m_contexto.registroEmpleado()->field(QStringLiteral("CB_NOMINA")).asInteger();
    return true;
}

// Registers a termination as a kardex movement after four checks: the user's right, the employee,
// no other termination on that date, and a payroll period that contains it. Each refusal logs its
// own reason. The settlement is not made here; it is queued per period from m_bajas.
void DmCalculoNominaContinua::agregaBaja(const Evento &evento)
{
    const int empleado = evento.empleado;
    // The same right as every other termination: the "Baja" bit, not any bit of the entry.
    if (!m_contexto.tieneDerecho || !m_contexto.tieneDerecho(kSimNomDerechoBaja, kSimNomBitBaja)) {
        // Employee 0 keeps the number out of the title, as the refusal concerns the user and not
        // this employee.
        registraBitacora(QStringLiteral("Usuario sin derecho en Sistema CARDO para agregar baja."), 0,
                         m_movimiento);
        return;
    }
    int tipo = 0;
    if (!tipoNominaDelEvento(empleado, QStringLiteral("realizar proceso de baja"), tipo)) {
        return;
    }
    const DateTime fecha = evento.inicio;
    int year = 0;
    int numero = 0;
    // Evaluated from left to right: with a termination already on that date the period is not
    // queried, so the log receives one reason and not two.
    if (!sinBajaEnFecha(empleado, fecha) || !obtienePeriodoFecha(fecha, tipo, empleado, year, numero)) {
        return;
    }
    try {
        ClientDataSet kardex;
        kardex.setData(m_servidor->getEditHisKardex(empleado).toByteArray());
        kardex.emptyDataSet();
        kardex.mergeChangeLog();
        kardex.append();
        kardex.field(QStringLiteral("CB_CODIGO")).setAsInteger(empleado);
        kardex.field(QStringLiteral("CB_FECHA")).setAsDateTime(fecha);
        kardex.field(QStringLiteral("CB_FECHA_2")).setAsDateTime(fecha);
        kardex.field(QStringLiteral("CB_MOT_BAJ")).setAsString(evento.motivo);
        kardex.field(QStringLiteral("CB_GLOBAL")).setAsString(QStringLiteral("N"));
        kardex.field(QStringLiteral("CB_NOTA")).setAsString(evento.comentario);
        kardex.field(QStringLiteral("CB_TIPO")).setAsString(QStringLiteral("BAJA"));
        // Year, type and number point at the payroll period containing the termination date, not
        // at the period being simulated.
        kardex.field(QStringLiteral("CB_NOMYEAR")).setAsInteger(year);
        kardex.field(QStringLiteral("CB_NOMTIPO")).setAsInteger(tipo);
        kardex.field(QStringLiteral("CB_NOMNUME")).setAsInteger(numero);
        kardex.field(QStringLiteral("CB_RECONTR")).setAsString(QStringLiteral("S"));
        kardex.field(QStringLiteral("US_CODIGO")).setAsInteger(m_contexto.usuario ? m_contexto.usuario() : 0);
        kardex.post();
        QString status;
        // The fixed perceptions are requested with an empty date here, whereas a rehire asks for
        // those of its own date. They travel beside the delta as a separate text.
        const QString fijasBaja = fijas(empleado, DateTime());
        if (!simNomEnvia(kardex, status, [this, &fijasBaja](const OleVariant &delta, int &errores) {
                return m_servidor->grabaHisKardex(delta, fijasBaja, errores);
            })) {
            registraBitacora(QString::fromUtf8(kSimNomErrorBaja).arg(status), empleado, m_movimiento);
        }
    } catch (const std::exception &error) {
        registraBitacora(QString::fromUtf8(kSimNomErrorBaja).arg(QString::fromUtf8(error.what())), empleado,
                         m_movimiento);
    }
}

// Registers a vacation with its amounts. The employee gives the payroll type, the type and start
// date give the payroll period, and the balances at the start date give the salary and rates.
// Failures in the preliminary checks are logged by the helpers, later ones here.
void DmCalculoNominaContinua::agregaVacacion(const Evento &evento)
{
    const int empleado = evento.empleado;
    int tipo = 0;
    if (!tipoNominaDelEvento(empleado, QString::fromUtf8("agregar la vacación"), tipo)) {
        return;
    }
    int year = 0;
    int numero = 0;
    if (!obtienePeriodoFecha(evento.inicio, tipo, empleado, year, numero)) {
        return;
    }
    const DateTime hoy = DateTime::fromQDate(QDate::currentDate());
    try {
        ClientDataSet vacaciones;
        vacaciones.setData(m_servidor->getHisVacacion(empleado, hoy).toByteArray());
        vacaciones.emptyDataSet();
        vacaciones.mergeChangeLog();
        // Days enjoyed and days paid are the same number: offsets 4 and 10 in the event give 6.
        // The end date keeps evento.fin as it is, including the time when the event runs to the
        // end of the scenario.
        const double dias = std::floor(evento.fin - evento.inicio);
        const auto pon = [&vacaciones](const char *campo) -> Field & {
            return vacaciones.field(QString::fromLatin1(campo));
        };
        vacaciones.append();
        pon("CB_CODIGO").setAsInteger(empleado);
        pon("VA_FEC_INI").setAsDateTime(evento.inicio);
        pon("VA_FEC_FIN").setAsDateTime(evento.fin);
        pon("VA_TIPO").setAsInteger(VacacionesRecursos::kTipoVacacion);
        pon("VA_GOZO").setAsFloat(dias);
        pon("VA_PAGO").setAsFloat(dias);
        pon("VA_NOMYEAR").setAsInteger(year);
        pon("VA_NOMTIPO").setAsInteger(tipo);
        pon("VA_NOMNUME").setAsInteger(numero);
        pon("VA_GLOBAL").setAsString(QStringLiteral("N"));
        pon("VA_CAPTURA").setAsDateTime(hoy);
        pon("US_CODIGO").setAsInteger(m_contexto.usuario ? m_contexto.usuario() : 0);
        pon("VA_AJUSTE").setAsString(QStringLiteral("N"));
        pon("VA_OTROS").setAsFloat(0);
        pon("VA_PERIODO").setAsString(QString());
        pon("VA_COMENTA").setAsString(evento.comentario);
        // The salary, benefits table and premium rate of the start date, and the amounts they give.
        const OleVariant saldos = m_servidor->getSaldosVacacion(empleado, evento.inicio);
        // Reads the balance at a position counted from the array's lower bound. If the answer is
        // not an array or is shorter than expected, a default variant is returned, so the
        // conversions below run on that instead of reading out of range.
        const auto saldo = [&saldos](int posicion) {
            const int i = saldos.isArray() ? saldos.lowBound() + posicion : -1;
            return saldos.isArray() && i <= saldos.highBound() ? saldos.at(i) : OleVariant();
        };
        using V = VacacionesRecursos;
        pon("CB_TABLASS").setAsString(saldo(V::kSaldoTablaSS).toString());
        pon("CB_SALARIO").setAsFloat(saldo(V::kSaldoSalario).toDouble());
        pon("VA_TASA_PR").setAsFloat(saldo(V::kSaldoTasaPrima).toDouble());
        // The premium days of the days paid at the premium rate, as the vacation history gives them.
        const Currency pagados = Currency::fromDouble(dias);
        // The rate is a percentage: 6 days paid at a rate of 25 give 6 * (25 / 100) = 1.5 premium
        // days.
        const Currency primaDias =
            pagados * (Currency::fromDouble(saldo(V::kSaldoTasaPrima).toDouble()) / Currency::fromInt(100));
        pon("VA_P_PRIMA").setAsCurrency(primaDias);
        // The amounts come from the shared vacation calculation, fed with the same days, salary
        // and premium days that are stored in the row, so the figures in the row agree with each
        // other.
        const MontosVacacion montos =
            V::calculaMontos(pagados, Currency::fromDouble(saldo(V::kSaldoSalario).toDouble()), primaDias,
                             Currency(), saldo(V::kSaldoSeptimoDia).toBool(), saldo(V::kSaldoPrimaSieteSextos).toBool());
        pon("VA_MONTO").setAsCurrency(montos.monto);
        pon("VA_SEVEN").setAsCurrency(montos.septimo);
        pon("VA_PRIMA").setAsCurrency(montos.prima);
        pon("VA_TOTAL").setAsCurrency(montos.total);
        vacaciones.post();
        QString status;
        if (!simNomEnvia(vacaciones, status, [this](const OleVariant &delta, int &errores) {
                return m_servidor->grabaHisVacacion(delta, errores);
            })) {
            registraBitacora(QString::fromUtf8(kSimNomErrorVacacion) + status, empleado, m_movimiento);
        }
    } catch (const std::exception &error) {
        registraBitacora(QString::fromUtf8(kSimNomErrorVacacion) + QString::fromUtf8(error.what()), empleado,
                         m_movimiento);
    }
}

// Returns the employee's fixed perception codes at a date as one comma-separated text, in the
// order received. Blank codes are skipped, and no rows give an empty text.
QString DmCalculoNominaContinua::fijas(int empleado, DateTime fecha)
{
    ClientDataSet fijas;
    fijas.setData(m_servidor->getEditKarFijas(empleado, fecha).toByteArray());
    QStringList codigos;
    for (fijas.first(); !fijas.eof(); fijas.next()) {
        const QString codigo = fijas.field(QStringLiteral("KF_CODIGO")).asString();
        if (!codigo.isEmpty()) {
            codigos << codigo;
        }
    }
    return codigos.join(u',');
}

// Registers a rehire as an "ALTA" movement that carries over the employee's previous conditions.
// The employee must be inactive and the date must be later than the last termination. Errors are
// logged and never end the run unless the logging itself fails.
void DmCalculoNominaContinua::agregaReingreso(const Evento &evento)
{
    const int empleado = evento.empleado;
    try {
        if (!m_contexto.setEmpleado || !m_contexto.setEmpleado(empleado) || !m_contexto.registroEmpleado) {
            return;
        }
        // A reference to the session's live record, not a copy, so the selected employee must not
        // change until the fields have been copied.
        const ClientDataSet &registro = *m_contexto.registroEmpleado();
        const DateTime fecha = evento.inicio;
        const DateTime baja = registro.field(QStringLiteral("CB_FEC_BAJ")).asDateTime();
        // Anything other than "N" counts as active, a blank value included, so a rehire needs an
        // explicit inactive mark.
        if (registro.field(QStringLiteral("CB_ACTIVO")).asString().trimmed() != QLatin1String("N")) {
            registraBitacora(
                QStringLiteral("El empleado [%1] esta activo, Seleccionar otro empleado.").arg(empleado),
                empleado, m_movimiento);
            return;
        }
        if (fecha == DateTime()) {
            registraBitacora(QString::fromUtf8("Fecha de reingreso nula. Revisar información"), empleado,
                             m_movimiento);
            return;
        }
        // Equal dates are refused as well: after a termination on the 15th, the 15th is rejected
        // and the 16th is the first date accepted.
        if (!(baja < fecha)) {
            registraBitacora(
                QString::fromUtf8("Fecha de reingreso [%1] no puede ser anterior a fecha de actual de "
                                  "baja [%2]. Revisar información")
                    .arg(fechaCorta(fecha), fechaCorta(baja)),
                empleado, m_movimiento);
            return;
        }
        ClientDataSet kardex;
        try {
            kardex.setData(m_servidor->getEditHisKardex(empleado).toByteArray());
            // The fetched history is not emptied here, unlike in the other movements; the new row
            // is added to it, and what is sent is the delta, not the whole set.
            kardex.append();
            const auto copia = [&kardex, &registro](const QString &campo) {
                kardex.field(campo).setValue(registro.field(campo).value());
            };
            kardex.field(QStringLiteral("CB_CODIGO")).setAsInteger(empleado);
            kardex.field(QStringLiteral("CB_REINGRE")).setAsString(QStringLiteral("S"));
            kardex.field(QStringLiteral("CB_FECHA")).setAsDateTime(fecha);
            kardex.field(QStringLiteral("CB_FECHA_2")).setAsDateTime(fecha);
            // These conditions continue as they were before the termination. A column missing from
            // either set raises an error, which the catch below logs.
            for (const char *campo :
                 {"CB_AUTOSAL", "CB_CLASIFI", "CB_CONTRAT", "CB_TURNO", "CB_MOT_BAJ", "CB_PATRON",
                  "CB_PUESTO", "CB_SALARIO", "CB_TABLASS", "CB_ZONA_GE", "CB_NOMINA"}) {
                copia(QString::fromLatin1(campo));
            }
            // Copies the nine level fields, CB_NIVEL1 to CB_NIVEL9.
            for (int nivel = 1; nivel <= 9; ++nivel) {
                copia(QStringLiteral("CB_NIVEL%1").arg(nivel));
            }
            // The variable perceptions go on only inside the two months of the termination.
            if (fechaEnBimestre(fecha, baja)) {
                copia(QStringLiteral("CB_PER_VAR"));
            } else {
                kardex.field(QStringLiteral("CB_PER_VAR")).setAsFloat(0);
            }
            // All three dates restart at the rehire date; none is carried over from the earlier
            // employment.
            for (const char *campo : {"CB_FEC_ING", "CB_FEC_ANT", "CB_FEC_CON"}) {
                kardex.field(QString::fromLatin1(campo)).setAsDateTime(fecha);
            }
            kardex.field(QStringLiteral("CB_NOTA")).setAsString(evento.comentario);
            kardex.field(QStringLiteral("CB_GLOBAL")).setAsString(QStringLiteral("N"));
            kardex.field(QStringLiteral("CB_TIPO")).setAsString(QStringLiteral("ALTA"));
        } catch (const std::exception &error) {
            // A row that could not be filled completely is abandoned before it is posted, so the
            // second block works only with a complete one.
            registraBitacora(
                QStringLiteral("Error al procesar reingreso: %1").arg(QString::fromUtf8(error.what())),
                empleado, m_movimiento);
            return;
        }
        try {
            // The movement's IDSE batch and date go together.
            const Field *lote = kardex.findField(QStringLiteral("CB_LOT_IDS"));
            const Field *fechaIds = kardex.findField(QStringLiteral("CB_FEC_IDS"));
            // The check applies when the server's structure has both columns. A batch without a
            // date, or a date without a batch, throws into this block's own catch, which costs
            // this event but not the run; both empty is accepted.
            if (lote != nullptr && fechaIds != nullptr) {
                if (!lote->asString().trimmed().isEmpty() && fechaIds->asDateTime() == DateTime()) {
                    throw Error(QString::fromUtf8("Debe capturarse la Fecha de Transacción IDSE"));
                }
                if (lote->asString().trimmed().isEmpty() && fechaIds->asDateTime() > DateTime()) {
                    throw Error(QString::fromUtf8("Debe capturarse el Número de Lote IDSE"));
                }
            }
            kardex.post();
            QString status;
            const QString fijasAlta = fijas(empleado, fecha);
            if (!simNomEnvia(kardex, status, [this, &fijasAlta](const OleVariant &delta, int &errores) {
                    return m_servidor->grabaHisKardex(delta, fijasAlta, errores);
                })) {
                registraBitacora(status, empleado, m_movimiento);
            }
        } catch (const std::exception &error) {
            registraBitacora(QString::fromUtf8(error.what()), empleado, m_movimiento);
            // Drops the appended row, posted or not, since the server did not take it.
            kardex.cancelUpdates();
        }
    } catch (const std::exception &error) {
        registraBitacora(QString::fromUtf8(error.what()), empleado, m_movimiento);
    }
}

// Reads the scenario, walks its test cases and sends each event to the server in the order
// received. On the way it fills m_empleados, which restricts the period steps, and m_bajas, which
// adds settlements to them. Kinds 0 to 3 act on punches and cards, and their errors end the run;
// kinds 4 to 8 go to the agrega methods, which log most of theirs.
void DmCalculoNominaContinua::aplicaEventos()
{
    m_incidencias.reset();
    const QString escenario = valor("Escenario").toString().trimmed();
    // The scenario's first month and its end, from the scenario row.
    int year = valor("Year").toInt();
    // Months are kept from 0 in these variables, as the scenario columns are used: MesInicial 3
    // becomes 2 here and 3 again in the date below. These values remain when the scenario row is
    // not found.
    int mesIni = valor("MesInicial").toInt() - 1;
    int mesFin = valor("MesFinal").toInt() - 1;
    {
        ClientDataSet escenarios;
        escenarios.setData(m_servidor->getEscenarios().toByteArray());
        if (escenarios.locate(QStringLiteral("EscenarioCodigo"), OleVariant(escenario))) {
            // The year arrives as text, and one that is not a number becomes 0.
            year = escenarios.field(QStringLiteral("EscenarioYear")).asString().trimmed().toInt();
            mesIni = escenarios.field(QStringLiteral("EscenarioMesIni")).asInteger();
            mesFin = escenarios.field(QStringLiteral("EscenarioMesFin")).asInteger();
        }
    }
    // The clamp keeps the month between 1 and 12 whatever the row holds: 0 gives January, and 11
    // or anything above gives December.
    const QDate inicio(year, std::clamp(mesIni + 1, 1, 12), 1);
    const QDate ultimoMes(year, std::clamp(mesFin + 1, 1, 12), 1);
    // The last second of the final month: for February 2023, the 1st plus 27 days is the 28th, and
    // 86399 / 86400 of a day is 23:59:59.
    const DateTime fin =
        DateTime::fromQDate(ultimoMes.addDays(ultimoMes.daysInMonth() - 1)) + (86399.0 / 86400.0);

    ClientDataSet casos;
    casos.setData(m_servidor->getCasosPrueba().toByteArray());
    const Field &casoEscenario = casos.field(QStringLiteral("EscenarioCodigo"));
    for (casos.first(); !casos.eof(); casos.next()) {
        if (casoEscenario.asString().trimmed() != escenario) {
            continue;
        }
        const int caso = casos.field(QStringLiteral("PruebaCasoID")).asInteger();
        const int empleado = casos.field(QStringLiteral("CB_CODIGO")).asInteger();
        const QString comentario = casos.field(QStringLiteral("PruebaComenta")).asString();
        // An employee named by two cases is added twice, which does no harm because the list ends
        // up inside an "in" condition.
        if (empleado > 0) {
            m_empleados.append(QString::number(empleado));
        }
        ClientDataSet eventos;
        eventos.setData(m_servidor->getEventosCasoPruebas(caso).toByteArray());
        for (eventos.first(); !eventos.eof(); eventos.next()) {
            const auto texto = [&eventos](const char *campo) {
                return eventos.field(QString::fromLatin1(campo)).asString();
            };
            const auto bandera = [&texto](const char *campo) {
                return texto(campo).trimmed() == QLatin1String("S");
            };
            const int tipo = eventos.field(QStringLiteral("EventoTipo")).asInteger();
            const int subTipo = eventos.field(QStringLiteral("EventoSubTipo")).asInteger();
            const int diaFin = eventos.field(QStringLiteral("EventoDiaFin")).asInteger();
            // Days are offsets from the first day of the scenario: 0 is that day itself and 14 is
            // the 15th of the first month.
            const DateTime fechaInicial = DateTime::fromQDate(
                inicio.addDays(eventos.field(QStringLiteral("EventoDiaInicio")).asInteger()));
            // An end of 0 means open and takes the end of the scenario. Any other value is an
            // offset without a time: with a start on January 1, 30 gives January 31 at midnight.
            const DateTime fechaFinal = diaFin == 0 ? fin : DateTime::fromQDate(inicio.addDays(diaFin));
            VelaParams p;
            p.addDate(QStringLiteral("FechaInicial"), fechaInicial);
            p.addDate(QStringLiteral("FechaFinal"), fechaFinal);
            // For kinds 1 to 3 the event's own flags are ignored: entry and exit are both on,
            // Saturdays and rest days both off. The other kinds take all four from the event.
            const bool tarjetas = tipo == 3 || tipo == 2 || tipo == 1;
            p.addBoolean(QStringLiteral("AgregarEntrada"), tarjetas || bandera("EventoCHEntra"));
            p.addBoolean(QStringLiteral("AgregarSalida"), tarjetas || bandera("EventoCHSalida"));
            p.addBoolean(QStringLiteral("AgregarSabados"), !tarjetas && bandera("EventoCHSabado"));
            p.addBoolean(QStringLiteral("AgregarDescanso"), !tarjetas && bandera("EventoCHDomingo"));
            p.addString(QStringLiteral("Motivo"), QString());
            p.addBoolean(QStringLiteral("PuedeCambiarTarjeta"),
                         m_contexto.puedeModificarTarjetasAnteriores &&
                             m_contexto.puedeModificarTarjetasAnteriores());
            // A case without an employee gets the number 0 and thus the condition "in ( 0 )". An
            // empty list would produce no condition at all and reach everybody.
            p.addString(QStringLiteral("RangoLista"),
                        filtroDe({QString::number(std::max(empleado, 0))}, true));
            p.addString(QStringLiteral("Condicion"), QString());
            p.addString(QStringLiteral("Filtro"), QString());
            p.addInteger(QStringLiteral("Operacion"), 0);
            p.addInteger(QStringLiteral("TipoChecada"), 0);
            using O = OperacionSimulacion;
            switch (tipo) {
            case 0:
                // A case that names nobody registers punches for the whole company only once asked.
                if (empleado > 0) {
                    // Not wrapped in a try: an error from the server here passes through avanza's
                    // outer catch and ends the run.
                    m_servidor->proceso(O::RegistrosAutomaticos, p);
                } else if (confirmaTodos()) {
                    // The empty range list replaces the condition on employee 0 once the user has
                    // accepted that everyone is included.
                    p.addString(QStringLiteral("RangoLista"), QString());
                    m_servidor->proceso(O::RegistrosAutomaticos, p);
                }
                break;
            case 1:
            case 2:
                // These kinds need an employee; without one they are passed over, with no question
                // and no log entry. The same holds for the card deletion below.
                if (empleado > 0) {
                    p.addBoolean(tipo == 1 ? QStringLiteral("AgregarHoraExtra")
                                           : QStringLiteral("AgregarRetardo"),
                                 true);
                    p.addInteger(QStringLiteral("TotalHoras"),
                                 eventos.field(QStringLiteral("EventoHoras")).asInteger());
                    m_servidor->proceso(O::RegistrosAutomaticos, p);
                }
                break;
            case 3:
                if (empleado > 0) {
                    m_servidor->proceso(O::BorrarTarjetas, p);
                }
                break;
            case kSimNomBaja:
                // Keeps the data for the settlement steps of the periods. Without a positive
                // subtype there is no settlement, although the termination itself is still
                // registered further down.
                if (empleado > 0 && subTipo > 0) {
                    m_bajas.push_back({empleado, subTipo, comentario});
                }
                break;
            default:
                break;
            }
            if (tipo >= kSimNomPermiso && tipo <= kSimNomBaja) {
                // Set before any agrega method is called, because they and their helpers take the
                // title of their log entries from this member.
                m_movimiento = simNomMovimiento(tipo);
                const Evento evento{empleado,   fechaInicial,
                                    fechaFinal, texto("EventoIncidencia"),
                                    comentario, texto("EventoMotivo").trimmed()};
                if (empleado < 1) {
                    // Moves on to the next event, since these movements belong to one employee.
                    continue;
                }
                switch (tipo) {
                case kSimNomPermiso:
                    agregaPermiso(evento);
                    break;
                case kSimNomIncapacidad:
                    agregaIncapacidad(evento);
                    break;
                case kSimNomVacacion:
                    agregaVacacion(evento);
                    break;
                case kSimNomReingreso:
                    agregaReingreso(evento);
                    break;
                // The range test above leaves just kSimNomBaja for this branch.
                default:
                    agregaBaja(evento);
                    break;
                }
            }
        }
    }
    // Announced once after all cases instead of per event. An exception earlier in the walk skips
    // it.
    if (m_contexto.avisaCambio) {
        m_contexto.avisaCambio({10, 33, 2});
    }
}

} // namespace cardo
