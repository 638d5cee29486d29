#pragma once

#include "foundation/error.h"
#include "foundation/vela_params.h"
#include "process/contexto_proceso.h"
#include "process/process_list.h"

#include <QThread>

namespace cardo {

// The base of the process threads: one run of one server process. The starter creates it on
// the main thread (which appends the run's entry to the list), sets the process number, the
// employee list and the parameters, and starts it. run() makes the module's server call outside
// the list's lock, stores the outcome in the entry under the lock and emits terminado (or
// terminadoSilent) with the entry's index; connected queued, these reach the main thread as its
// end messages. No exception leaves run().
class BaseThread : public QThread
{
    Q_OBJECT
public:
    BaseThread(ProcessList &lista, ContextoProceso contexto, RelojProceso reloj, bool conReceptor,
               QObject *parent = nullptr);
    ~BaseThread() override;

    ProcessInfo &processInfo() const { return *m_info; }
    int indice() const { return m_indice; }
    int proceso() const;
    void setProceso(int value);
    const OleVariant &employees() const { return m_employees; }
    void setEmployees(const OleVariant &value) { m_employees = value; }
    bool silentExecute() const { return m_silentExecute; }
    void setSilentExecute(bool value) { m_silentExecute = value; }
    // Copies the run's parameters; the caller may change its list afterwards.
    void cargaParametros(const VelaParams *fuente);
    const VelaParams &parametros() const { return m_parametros; }
    const ContextoProceso &contexto() const { return m_contexto; }

signals:
    void terminado(int indice);
    void terminadoSilent(int indice);

protected:
    void run() override;
    // The module's server call for the run's process number. A number the class does not run
    // raises, so the run ends as a failure.
    virtual OleVariant ejecutaProceso() = 0;
    // Stores the extra data of the run under the list's lock.
    void asignaCargo(const OleVariant &value);
    // Whether the run has no employee list (Null, or never set): the plain operation runs.
    bool sinLista() const { return m_employees.isNull() || m_employees.isEmpty(); }
    // The failure of a number that the thread's module does not run: no call is made.
    static Error procesoAjeno(int proceso);
    // The value of a parameter of the run; raises when the run has no such parameter.
    OleVariant parametro(const QString &nombre) const;

private:
    void avisa(ProcessInfo::Aviso aviso);

    ProcessList &m_lista;
    ProcessInfo *m_info;
    int m_indice;
    ContextoProceso m_contexto;
    RelojProceso m_reloj;
    OleVariant m_employees = OleVariant::null();
    VelaParams m_parametros;
    bool m_silentExecute = false;
};

} // namespace cardo
