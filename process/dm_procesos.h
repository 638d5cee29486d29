#pragma once

#include "foundation/client_data_set.h"
#include "foundation/vela_params.h"
#include "process/consulta_procesos.h"
#include "process/contexto_proceso.h"
#include "process/exporta_sua.h"
#include "process/opciones_proceso.h"
#include "process/process_list.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace cardo {

class BaseThread;

// The data module through which the client starts the server's long processes and learns that
// they ended. It owns the process list; each start creates the thread of the process's module,
// which reports its end as a queued signal. The end handling copies the entry out of the list,
// shows the result (through the presenter the widgets layer sets), runs the end actions of a
// successful run (the export files), reads the process log of the folio the user asked for and
// tells the screens which data the process changed. Everything here runs on the main thread.
class DmProcesos final : public QObject
{
    Q_OBJECT
public:
    // Shows a finished run; returns the folio whose log the user wants to see, or 0.
    using MuestraResultado =
        std::function<int(const ProcessInfo &info, const QString &mensajes, bool verBitacora)>;

    explicit DmProcesos(std::function<ContextoProceso()> contexto, RelojProceso reloj = {},
                        QObject *parent = nullptr);
    ~DmProcesos() override;

    ProcessList &listaProcesos() { return m_lista; }
    // The session's company record, as the runs started now take it.
    OleVariant empresa() const { return m_contexto ? m_contexto().empresa : OleVariant(); }
    void setMuestraResultado(MuestraResultado muestra) { m_muestra = std::move(muestra); }
    // While the session is suspended for inactivity no result is shown and no log opened.
    void setFormsMoved(bool value) { m_formsMoved = value; }
    // Receives the failure of an end handling (a log that cannot be read, an end action that
    // failed): the application's error box; without one it is logged.
    void setAvisaError(std::function<void(const QString &mensaje)> aviso) { m_avisaError = std::move(aviso); }
    // Runs when closing starts, before the running threads are waited for.
    void setAlCerrar(std::function<void()> hook) { m_alCerrar = std::move(hook); }

    // The list of the process at hand (verification lists, parsed import rows); a caller may
    // point it at a data set of its own, which must outlive the starts that use it.
    ClientDataSet &cdsDataSet() { return m_cdsDataSetPropio ? *m_cdsDataSetPropio : m_cdsDataSet; }
    void setCdsDataSet(ClientDataSet *dataSet) { m_cdsDataSetPropio = dataSet; }
    int errorCount() const { return m_errorCount; }
    void setErrorCount(int value) { m_errorCount = value; }
    // The lines of an import file, one row per line in file order, in the one text field
    // "Renglon" of 4096 characters.
    ClientDataSet &cdsASCII() { return m_cdsASCII; }
    // The target database of the table imports, as the runs started now take it; raises when the
    // session names none.
    OleVariant baseDatosImportacion() const;
    // The rows of a data set as one data packet, its change log merged first.
    static OleVariant datosDeDataSet(ClientDataSet &dataSet);
    // Replaces the list's rows by the packet's, in the order of indice (empty: the packet's own).
    // The previous list's index is dropped first: it names that list's fields, and a new list
    // that asks for no order must not inherit it. A packet that cannot be loaded leaves the
    // list and its index as they were.
    static void cargaLista(ClientDataSet &lista, const QByteArray &paquete, const QString &indice);
    // The employee list of that kind.
    OleVariant listaDe(ListaProceso lista, bool lVerificacion);
    // The starter of a process: the list of the kind, then the run; true once it started.
    bool inicia(int proceso, const VelaParams &parametros, ListaProceso lista, bool lVerificacion = false,
                const OpcionesProceso &opciones = {});
    // Starts a run with that list and those options; returns its index in the list.
    int lanzaThread(int proceso, const OleVariant &employees, const VelaParams *parametros,
                    const OpcionesProceso &opciones);

    // Whether a thread of this client runs the process number.
    static bool procesoEjecutable(int proceso);
    // Starts a run of the process with a copy of the parameters and the employee list (Null for
    // none) and returns its index in the process list at once. A number that no thread runs
    // raises before anything is started.
    int iniciaProceso(int proceso, const VelaParams &parametros,
                      const OleVariant &employees = OleVariant::null(), bool silent = false);
    // Number of threads still running.
    int procesosActivos() const;
    // Number of runs not yet over for their caller: threads still running, and those whose end has
    // not yet been attended in the event loop (their results not yet shown).
    int procesosPendientes() const;

    // End handling of a run (its end signals): raise the range error for a bad index.
    void handleProcessEnd(int indice);
    void handleProcessSilent(int indice);
    // End handling of the result array of a process that the client ran synchronously.
    void handleProcessResult(const OleVariant &resultado);
    // End actions of a run that ended OK; the text goes into the result dialog.
    QString getMensajesProceso(const ProcessInfo &info);

    // The company's global Boolean settings, read for the calculations' vacation plan.
    void setGlobalBooleano(std::function<bool(int global)> lee) { m_globalBooleano = std::move(lee); }
    // The company's text settings (the SUA folder), the deletion of old SUA rows, and the Yes/No
    // question of the end actions that offer to open their file.
    void setGlobalTexto(std::function<QString(int global)> lee) { m_globalTexto = std::move(lee); }
    void setBorradorSua(ExportaSua::Borrador borrador) { m_borradorSua = std::move(borrador); }
    // The busy window shown while the SUA files are written (the shell's working window).
    void setEsperaSua(ExportaSua::Espera espera) { m_esperaSua = std::move(espera); }
    void setConfirma(std::function<bool(const QString &, const QString &)> c) { m_confirma = std::move(c); }
    // The main window's hook that runs after an end handling, after the end actions that write
    // the SUA, risk premium and STPS files (also when they fail) and after a process wizard.
    void setReconectaMenu(std::function<void()> hook) { m_reconectaMenu = std::move(hook); }
    bool tieneReconectaMenu() const { return bool(m_reconectaMenu); }
    void reconectaMenu();
    // The folder where the logs of the card, badge and terminal processes are written (the
    // application's data folder unless set).
    void setCarpetaBitacoras(const QString &carpeta) { m_carpetaBitacoras = carpeta; }
    QString carpetaBitacoras() const;
    // The path of the last Fonacot payment schedule written.
    const QString &rutaArchivoGenerado() const { return m_rutaArchivoGenerado; }
    // Tells the shell what a process changed (see RefrescaProcesos).
    void refrescaDatosProceso(int proceso);
    // After a synchronous payroll (lNomina) or pre-payroll calculation: an OK run only flags
    // its data; any other status shows its result.
    void checaResultadoCalculo(const OleVariant &resultado, bool lNomina);

    // Reads the run of a folio and its log (from the import database for the table imports);
    // nothing for folio 0.
    void leerUnProceso(int folio, bool usarBDImportacion = false);
    ConsultaProcesos &consultas() { return m_consultas; }
    ClientDataSet &cdsBitacora() { return m_consultas.cdsLogDetail(); }

    // The global settings of the annual declaration (GL_CODIGO, GL_FORMULA) as the annual-payroll
    // module keeps them: read anew, and their change log sent as it stands. The save leaves the
    // change log unmerged; it returns the number of rows that the server refused.
    ClientDataSet &cdsDeclaraGlobales() { return m_cdsDeclaraGlobales; }
    void getDeclaracionAnualGlobales();
    int grabaDeclaracionAnualGlobales();

    // Waits for the running threads, then handles the ends not handled yet without showing
    // anything. After it nothing runs; the destructor calls it.
    void cierra();

signals:
    // Every handled end, with the copy of the run that was shown.
    void procesoTerminado(const ProcessInfo &info);
    // The refresh of a run's data ran (with or without a change set).
    void datosProcesoCambiados(int proceso);
    // The data entities to read again; an empty set still reconnects the active screen.
    void setDataChange(const std::vector<int> &entidades);
    // Process 32 defined the periods: the active period is initialised when there is none.
    void reinitPeriodo();
    // Process 32 defined the periods of a payroll type: it becomes the session's active type.
    void periodoTipoCambiado(int tipo);
    // Process 79 renumbered the employees: the first one becomes the active employee.
    void empleadoPrimero();
    void bitacoraLeida(int folio);

private:
    ProcessInfo tomaEntrada(int indice);
    void atiende(int indice, bool silent);

    std::function<ContextoProceso()> m_contexto;
    RelojProceso m_reloj;
    ProcessList m_lista;
    MuestraResultado m_muestra;
    std::function<void()> m_alCerrar;
    std::function<bool(int)> m_globalBooleano;
    std::function<QString(int)> m_globalTexto;
    ExportaSua::Borrador m_borradorSua;
    ExportaSua::Espera m_esperaSua;
    std::function<bool(const QString &, const QString &)> m_confirma;
    std::function<void()> m_reconectaMenu;
    QString m_rutaArchivoGenerado;
    QString m_archivoRevisionStps;
    QString m_carpetaBitacoras;
    // The punch file each of processes 196 and 197 was started with, by process.
    std::map<int, QString> m_archivosChecadas;
    std::function<void(const QString &)> m_avisaError;
    bool m_formsMoved = false;
    bool m_cerrado = false;
    std::vector<QPointer<BaseThread>> m_threads;
    std::set<int> m_sinAtender;
    ConsultaProcesos m_consultas;
    ClientDataSet m_cdsDataSet;
    ClientDataSet *m_cdsDataSetPropio = nullptr;
    ClientDataSet m_cdsASCII;
    ClientDataSet m_cdsDeclaraGlobales;
    int m_errorCount = 0;
};

} // namespace cardo
