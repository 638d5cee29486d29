/*
 * Starts the server's long processes, each on a thread of its own, and turns their ends into
 * files, dialogs and refresh signals. A start finds the thread class in a table by process number,
 * sets the thread up completely before it runs, and notes its index in m_sinAtender. The queued
 * end signal takes the index out of that set again, copies the run's entry from the list and
 * passes it through the end actions, the presenter, the log and the refresh. Closing waits for the
 * threads and handles the indexes left in the set, so a run's end is handled once, by whichever
 * path takes its index first.
 */
#include "process/dm_procesos.h"

#include "foundation/error.h"
#include "foundation/shell_tools.h"
#include "process/anual_thread.h"
#include "process/asistencia_thread.h"
#include "process/cafeteria_thread.h"
#include "process/calc_nomina_thread.h"
#include "process/cedula_fonacot.h"
#include "process/exporta_procesos.h"
#include "process/imss_thread.h"
#include "process/nomina_thread.h"
#include "process/recursos_thread.h"
#include "process/refresca_procesos.h"
#include "process/sistema_thread.h"
#include "process/textos_proceso.h"
#include "server_api/consultas/api_cliente_consultas.h"
#include "server_api/danualnomina/api_cliente_danualnomina.h"
#include "server_api/recursos/lista_ascii.h"

#include <QCoreApplication>
#include <QDir>
#include <QMutexLocker>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QUrl>

namespace cardo {

namespace {

// The STPS data review, whose end writes the review to the file its wizard chose.
constexpr int kDmProcesosRevisionStps = 178;
constexpr int kDmProcesosExtraeChecadas = 196;
constexpr int kDmProcesosRecuperaChecadas = 197;

// The texts of processes 30 and 43 (cargo: parameters, text) go to the parameter Archivo (replaced
// on each run), and are then opened in the desktop's viewer of text files.
QString dmProcesosGuardaTexto(const OleVariant &cargo, bool abre = false)
{
    VelaParams parametros;
    parametros.setVarValues(cargo.at(0));
    const int i = parametros.indexOf(QStringLiteral("Archivo"));
    if (i < 0) {
        throw Error(QStringLiteral("No se encontró el parámetro 'Archivo'"));
    }
    // The path comes from the parameters that travelled back in cargo, so this text needs no path
    // kept since the start, unlike the STPS review and the punch files.
    const QString archivo = parametros.at(i).value.toString();
    ExportaProcesos::guardaTexto(archivo, cargo.at(1).toString());
    if (abre) {
        abreEnEscritorio(QUrl::fromLocalFile(archivo));
    }
    // An empty text leaves the result dialog without an extra message; failures travel as
    // exceptions.
    return {};
}

// An end action that the main window's hook follows in every case.
template <class Accion> QString dmProcesosConReconecta(DmProcesos &dm, Accion accion)
{
    QString texto;
    try {
        texto = accion();
    } catch (...) {
        // The hook runs before the error goes on, so the menu is reconnected even when the file
        // could not be written, and the caller still gets the original exception.
        dm.reconectaMenu();
        throw;
    }
    dm.reconectaMenu();
    return texto;
}

// The module thread of each process number: which server module runs it.
struct DmProcesosModulo
{
    bool (*atiende)(int proceso);
    BaseThread *(*crea)(ProcessList &lista, const ContextoProceso &contexto, const RelojProceso &reloj);
};

// Gives the constructors one common signature, so that the table can hold plain function pointers.
// The caller owns the new thread, which has not been started yet.
template <class Thread>
BaseThread *dmProcesosCrea(ProcessList &lista, const ContextoProceso &contexto, const RelojProceso &reloj)
{
    return new Thread(lista, contexto, reloj, true);
}

// Searched from the top, and the first module whose atiende accepts the number wins. A new module
// needs only a row here to be both reported as executable and startable.
const DmProcesosModulo kDmProcesosModulos[] = {
    {&ImssThread::atiende, &dmProcesosCrea<ImssThread>},
    {&AsistenciaThread::atiende, &dmProcesosCrea<AsistenciaThread>},
    {&NominaThread::atiende, &dmProcesosCrea<NominaThread>},
    {&CalcNominaThread::atiende, &dmProcesosCrea<CalcNominaThread>},
    {&AnualThread::atiende, &dmProcesosCrea<AnualThread>},
    {&RecursosThread::atiende, &dmProcesosCrea<RecursosThread>},
    {&SistemaThread::atiende, &dmProcesosCrea<SistemaThread>},
    {&CafeteriaThread::atiende, &dmProcesosCrea<CafeteriaThread>},
};

const DmProcesosModulo *dmProcesosModulo(int proceso)
{
    for (const DmProcesosModulo &modulo : kDmProcesosModulos) {
        if (modulo.atiende(proceso)) {
            return &modulo;
        }
    }
    return nullptr;
}

} // namespace

// An empty clock falls back to the workstation's. The log reader gets a function, not a record, so
// it asks for the company at the time of its call and follows a change of company in the session.
DmProcesos::DmProcesos(std::function<ContextoProceso()> contexto, RelojProceso reloj, QObject *parent)
    : QObject(parent)
    , m_contexto(std::move(contexto))
    , m_reloj(reloj ? std::move(reloj) : RelojProceso(relojProcesoSistema))
    , m_consultas([this] { return m_contexto ? m_contexto().empresa : OleVariant(); })
{
    m_cdsASCII.addFieldDef({QStringLiteral("Renglon"), FieldType::String, ListaAscii::kAnchoRenglon});
}

// Without a context function the default ContextoProceso is used; its function is unset too, so
// that case ends in the same error.
OleVariant DmProcesos::baseDatosImportacion() const
{
    const ContextoProceso contexto = m_contexto ? m_contexto() : ContextoProceso();
    if (!contexto.baseDatosImportacion) {
        throw Error(QString::fromUtf8("No se indicó la base de datos destino de la importación"));
    }
    return contexto.baseDatosImportacion();
}

void DmProcesos::getDeclaracionAnualGlobales()
{
    const OleVariant paquete = APIClienteDAnualNomina::getSingleton().getDeclaracionGlobales(empresa());
    // Checked before the data set is touched: a reply that is not a packet raises and leaves the
    // rows loaded earlier in place.
    if (!paquete.isByteArray()) {
        throw Error(QString::fromUtf8("El servidor no devolvió las fórmulas de la declaración anual"));
    }
    m_cdsDeclaraGlobales.setData(paquete.toByteArray());
}

int DmProcesos::grabaDeclaracionAnualGlobales()
{
    // With nothing loaded or nothing edited the server is not called, and 0 means the same as a
    // save without refused rows.
    if (!m_cdsDeclaraGlobales.isActive() || m_cdsDeclaraGlobales.changeCount() == 0) {
        return 0;
    }
    int errorCount = 0;
    APIClienteDAnualNomina::getSingleton().grabaDeclaracionGlobales(
        empresa(), OleVariant::fromByteArray(m_cdsDeclaraGlobales.delta()), errorCount);
    return errorCount;
}

DmProcesos::~DmProcesos()
{
    cierra();
}

bool DmProcesos::procesoEjecutable(int proceso)
{
    return dmProcesosModulo(proceso) != nullptr;
}

int DmProcesos::iniciaProceso(int proceso, const VelaParams &parametros, const OleVariant &employees,
                              bool silent)
{
    OpcionesProceso opciones;
    opciones.silent = silent;
    return lanzaThread(proceso, employees, &parametros, opciones);
}

// This changes the data set passed in, not just the result: its pending edits become part of its
// base rows.
OleVariant DmProcesos::datosDeDataSet(ClientDataSet &dataSet)
{
    dataSet.mergeChangeLog();
    return OleVariant::fromByteArray(dataSet.data());
}

void DmProcesos::cargaLista(ClientDataSet &lista, const QByteArray &paquete, const QString &indice)
{
    // Remembers the old index by value, so that if loading the packet throws, the guard puts it
    // back on the way out.
    auto restaura =
        qScopeGuard([&lista, anterior = lista.indexFieldNames()] { lista.setIndexFieldNames(anterior); });
    lista.setIndexFieldNames(QString());
    lista.setData(paquete);
    // The load succeeded. Without this the guard would run at the end of the method and replace
    // the new index with the old one.
    restaura.dismiss();
    lista.setIndexFieldNames(indice);
}

OleVariant DmProcesos::listaDe(ListaProceso lista, bool lVerificacion)
{
    switch (lista) {
    case ListaProceso::Ninguna:
        return OleVariant::null();
    case ListaProceso::Verificada:
        return lVerificacion ? datosDeDataSet(cdsDataSet()) : OleVariant::null();
    case ListaProceso::Renglones:
        return datosDeDataSet(cdsDataSet());
    // Relies on the caller having set the error count: at 0 the rows are sent without being looked
    // at. Otherwise the rows with errors are removed from the list itself, not from a copy.
    case ListaProceso::SinErrores: {
        ClientDataSet &ds = cdsDataSet();
        if (m_errorCount > 0) {
            ds.first();
            while (!ds.eof()) {
                if (ds.field(QStringLiteral("NUM_ERROR")).asInteger() >= 1) {
                    // Deleting brings the following row under the cursor, so only the other branch
                    // advances. With NUM_ERROR 0, 2, 0 the loop steps over the first row, deletes
                    // the second, steps over the third and leaves two rows.
                    ds.deleteRecord();
                } else {
                    ds.next();
                }
            }
        }
        return datosDeDataSet(ds);
    }
    }
    return OleVariant::null();
}

// The result is true whenever the method returns; a start that is refused leaves it as an
// exception from lanzaThread.
bool DmProcesos::inicia(int proceso, const VelaParams &parametros, ListaProceso lista, bool lVerificacion,
                        const OpcionesProceso &opciones)
{
    lanzaThread(proceso, listaDe(lista, lVerificacion), &parametros, opciones);
    return true;
}

int DmProcesos::lanzaThread(int proceso, const OleVariant &employees, const VelaParams *parametros,
                            const OpcionesProceso &opciones)
{
    // Checked before a thread is created, because once cierra() has begun nobody would wait for a
    // new one.
    if (m_cerrado) {
        throw Error(QStringLiteral("El programa se está cerrando; no se inició el proceso"));
    }
    const DmProcesosModulo *modulo = dmProcesosModulo(proceso);
    if (modulo == nullptr) {
        throw Error(QStringLiteral("El proceso %1 no se ejecuta en este cliente").arg(proceso));
    }
    // The context is read here, once per start, so the thread keeps the session's values of this
    // moment even if the session changes while it runs.
    BaseThread *thread = modulo->crea(m_lista, m_contexto ? m_contexto() : ContextoProceso(), m_reloj);
    thread->setProceso(proceso);
    thread->setEmployees(employees);
    if (opciones.resultadoEspecial) {
        // The entry belongs to the list that the threads share, so it is changed under the list's
        // lock.
        QMutexLocker locker(&m_lista.lock());
        thread->processInfo().setFeedBack(false);
        thread->processInfo().setSetResultadoEsp(opciones.resultadoEspecial);
    }
    thread->cargaParametros(parametros);
    if (proceso == kDmProcesosRevisionStps && parametros != nullptr) {
        // The review's file is the one the wizard chose, never one the reply names.
        const int i = parametros->indexOf(QStringLiteral("Archivo"));
        m_archivoRevisionStps = i < 0 ? QString() : parametros->at(i).value.toString();
    }
    if ((proceso == kDmProcesosExtraeChecadas || proceso == kDmProcesosRecuperaChecadas) &&
        parametros != nullptr) {
        // The punch file is the one the wizard chose, never one the reply names.
        const int i =
            parametros->indexOf(proceso == kDmProcesosExtraeChecadas ? QStringLiteral("Archivo")
                                                                     : QStringLiteral("RutaSalidaArchivo"));
        // Kept by process number, so a run of 196 and one of 197 do not overwrite each other's
        // path. A missing parameter stores an empty path, which getMensajesProceso answers with a
        // message instead of a file.
        m_archivosChecadas[proceso] = i < 0 ? QString() : parametros->at(i).value.toString();
    }
    thread->setSilentExecute(opciones.silent);
    const int indice = thread->indice();
    // Registered before start(), so that even a run that ends at once is found by atiende() and
    // counted as pending.
    m_sinAtender.insert(indice);
    // Queued with this object as receiver, so the handling runs from its event loop and not on the
    // worker thread that emits the signal.
    connect(
        thread, &BaseThread::terminado, this, [this](int i) { atiende(i, false); }, Qt::QueuedConnection);
    connect(
        thread, &BaseThread::terminadoSilent, this, [this](int i) { atiende(i, true); },
        Qt::QueuedConnection);
    if (opciones.alTerminar) {
        connect(thread, &QThread::finished, this, opciones.alTerminar, Qt::QueuedConnection);
    }
    // The thread object frees itself once it has finished. The list of threads holds QPointers for
    // that reason: they turn null, and each loop over them tests for it.
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    m_threads.emplace_back(thread);
    thread->start();
    return indice;
}

int DmProcesos::procesosActivos() const
{
    int activos = 0;
    for (const QPointer<BaseThread> &thread : m_threads) {
        if (thread && thread->isRunning()) {
            ++activos;
        }
    }
    return activos;
}

// A set avoids counting a run twice when it is both running and unattended. With 3 and 4
// unattended and the threads of 4 and 5 running, the union is 3, 4, 5 and the result is 3.
int DmProcesos::procesosPendientes() const
{
    std::set<int> pendientes = m_sinAtender;
    for (const QPointer<BaseThread> &thread : m_threads) {
        if (thread && thread->isRunning()) {
            pendientes.insert(thread->indice());
        }
    }
    return int(pendientes.size());
}

void DmProcesos::atiende(int indice, bool silent)
{
    // An index that is no longer there was already handled, by an earlier signal or by cierra(),
    // so a second signal for the same run does nothing.
    if (m_sinAtender.erase(indice) == 0) {
        return;
    }
    // The end arrives from the event loop: no failure may leave it.
    try {
        if (silent) {
            handleProcessSilent(indice);
        } else {
            handleProcessEnd(indice);
        }
    } catch (const Error &error) {
        if (m_avisaError) {
            m_avisaError(error.message());
        } else {
            qWarning("%s", qUtf8Printable(error.message()));
        }
    }
}

ProcessInfo DmProcesos::tomaEntrada(int indice)
{
    return m_lista.copia(indice);
}

void DmProcesos::handleProcessEnd(int indice)
{
    const ProcessInfo info = tomaEntrada(indice);
    const bool ok = info.status() == ProcessStatus::epsOK;
    // The end actions run even while the forms are moved away: the files of a successful run are
    // written, and only the dialog is left out.
    const QString mensajes = ok ? getMensajesProceso(info) : QString();
    int folio = 0;
    if (!m_formsMoved && m_muestra) {
        folio = m_muestra(info, mensajes, true);
    }
    // The table imports keep their log in the import database and change nothing here.
    const bool importacion = info.proceso() == 188 || info.proceso() == 190;
    leerUnProceso(folio, importacion);
    if (!importacion) {
        if (ok) {
            refrescaDatosProceso(info.proceso());
        }
        reconectaMenu();
        // Lets the screens work off what the refresh queued before the end is announced. Another
        // run's queued end may be handled inside this call, which is why this method works on its
        // own copy of the entry.
        QCoreApplication::processEvents();
    }
    emit procesoTerminado(info);
}

void DmProcesos::handleProcessSilent(int indice)
{
    const ProcessInfo info = tomaEntrada(indice);
    const QString mensajes = info.status() == ProcessStatus::epsOK ? getMensajesProceso(info) : QString();
    if (!m_formsMoved && m_muestra) {
        // The false offers no log, and the returned folio is not used, so a silent run opens none.
        m_muestra(info, mensajes, false);
    }
    refrescaDatosProceso(info.proceso());
    reconectaMenu();
    QCoreApplication::processEvents();
    emit procesoTerminado(info);
}

// There is no list entry here: the run's data is rebuilt from the array. The presenter is called
// without looking at m_formsMoved, and the menu hook is left to the caller.
void DmProcesos::handleProcessResult(const OleVariant &resultado)
{
    ProcessInfo info;
    info.setResultado(resultado);
    const bool ok = info.status() == ProcessStatus::epsOK;
    const QString mensajes = ok ? getMensajesProceso(info) : QString();
    const int folio = m_muestra ? m_muestra(info, mensajes, true) : 0;
    leerUnProceso(folio);
    if (ok) {
        refrescaDatosProceso(info.proceso());
    }
    emit procesoTerminado(info);
}

QString DmProcesos::getMensajesProceso(const ProcessInfo &info)
{
    const OleVariant &cargo = info.cargo();
    // A scratch data set for the export actions. It hides the method of the same name, so the list
    // prepared for the next start is not touched.
    ClientDataSet cdsDataSet;
    switch (info.proceso()) {
    case 25:
        return ExportaProcesos::exportaMovimientosNomina(cargo.at(0), cargo.at(1), cdsDataSet);
    case 196:
    case 197: {
        const auto archivo = m_archivosChecadas.find(info.proceso());
        if (archivo == m_archivosChecadas.end() || archivo->second.trimmed().isEmpty()) {
            return QStringLiteral("No se indicó el archivo de checadas");
        }
        return ExportaProcesos::exportaChecadas(info.proceso(), archivo->second, cargo.at(1), cdsDataSet);
    }
    case 30:
        return dmProcesosGuardaTexto(cargo, true);
    case 43:
        return dmProcesosConReconecta(*this, [&cargo] { return dmProcesosGuardaTexto(cargo, true); });
    case 42:
        return dmProcesosConReconecta(*this, [this, &cargo, &cdsDataSet] {
            ExportaSua sua(m_globalTexto ? m_globalTexto(67) : QString(), m_borradorSua);
            sua.setEspera(m_esperaSua);
            return sua.termina(cargo, cdsDataSet);
        });
    case 210:
        return CedulaFonacot::genera(cargo, cdsDataSet, m_rutaArchivoGenerado);
    case 178:
        return dmProcesosConReconecta(*this, [this, &cargo] {
            return TextosProceso::guardaRevisionStps(cargo, m_archivoRevisionStps, m_confirma);
        });
    case 91:
    case 180:
    case 224:
    case 225: {
        const QString carpeta = carpetaBitacoras();
        if (carpeta.isEmpty()) {
            return QStringLiteral("No hay una carpeta de datos de la aplicación para la bitácora");
        }
        return TextosProceso::guardaBitacoraProceso(info.proceso(), cargo.toString(),
                                                    carpeta + QLatin1Char('/'));
    }
    case 32:
        emit periodoTipoCambiado(cargo.toInt());
        return {};
    default:
        return {};
    }
}

QString DmProcesos::carpetaBitacoras() const
{
    const QString carpeta = m_carpetaBitacoras.isEmpty()
                                ? QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
                                : m_carpetaBitacoras;
    // mkpath also creates missing parent folders and succeeds when the folder exists. An empty
    // result means that no folder can be used, and the caller turns it into a message.
    if (carpeta.isEmpty() || !QDir().mkpath(carpeta)) {
        return {};
    }
    return carpeta;
}

void DmProcesos::reconectaMenu()
{
    if (m_reconectaMenu) {
        m_reconectaMenu();
    }
}

void DmProcesos::leerUnProceso(int folio, bool usarBDImportacion)
{
    if (m_consultas.leerUnProceso(folio, usarBDImportacion)) {
        emit bitacoraLeida(folio);
    }
}

void DmProcesos::refrescaDatosProceso(int proceso)
{
    // Only the low eight bits choose the refresh, so 288 would be treated as 32. The closing
    // signal still carries the whole number.
    const int numero = proceso & 0xFF;
    if (numero == 32) {
        emit reinitPeriodo();
        emit setDataChange({54});
    } else if (numero == 79) {
        // No value means that the process has no change set, and then only the closing signal goes
        // out. An empty set is a value and is emitted.
        emit empleadoPrimero();
    } else if (const std::optional<std::vector<int>> cambios = RefrescaProcesos::cambios(numero)) {
        emit setDataChange(*cambios);
        if (RefrescaProcesos::cambiaPlanVacaciones(numero) && m_globalBooleano &&
            m_globalBooleano(RefrescaProcesos::kGlobalPlanVacaciones)) {
            emit setDataChange({10, 70, 266});
        }
    }
    emit datosProcesoCambiados(proceso);
}

void DmProcesos::checaResultadoCalculo(const OleVariant &resultado, bool lNomina)
{
    // The status is the second element of the result array. An OK run returns here without dialog,
    // log or procesoTerminado.
    if (resultado.at(1).toInt() == int(ProcessStatus::epsOK)) {
        emit setDataChange(lNomina ? std::vector<int>{54, 50, 40} : std::vector<int>{54, 50, 5});
        if (m_globalBooleano && m_globalBooleano(RefrescaProcesos::kGlobalPlanVacaciones)) {
            emit setDataChange({10, 70, 266});
        }
        return;
    }
    handleProcessResult(resultado);
}

void DmProcesos::cierra()
{
    if (m_cerrado) {
        return;
    }
    // Set before the hook runs, so that nothing called from it can start a run or enter the
    // closing again.
    m_cerrado = true;
    if (m_alCerrar) {
        m_alCerrar();
    }
    for (QPointer<BaseThread> &thread : m_threads) {
        if (thread) {
            // The wait must come first, as destroying a QThread that is still running aborts the
            // program. The object is deleted here because its deferred deletion needs an event
            // loop that may not run again.
            thread->wait();
            delete thread.data();
        }
    }
    m_threads.clear();
    // The ends whose signals had not been handled yet are handled now, showing nothing.
    m_formsMoved = true;
    // Emptying the member first makes end signals still in the queue harmless: atiende() no longer
    // finds their index.
    const std::set<int> pendientes = std::exchange(m_sinAtender, {});
    for (const int indice : pendientes) {
        try {
            const ProcessInfo info = tomaEntrada(indice);
            // An entry still marked as running has no result to act on, so no end is announced for
            // it.
            if (info.status() == ProcessStatus::epsEjecutando) {
                continue;
            }
            if (info.status() == ProcessStatus::epsOK) {
                // Called for its effects, such as writing the export files; the text is dropped
                // because no dialog is shown.
                getMensajesProceso(info);
            }
            emit procesoTerminado(info);
        } catch (const Error &) {
            // Closing goes on: an end action that fails now has nobody to tell.
        }
    }
}

} // namespace cardo
