#pragma once

#include "foundation/date_time.h"
#include "foundation/enumeraciones.h"
#include "foundation/ole_variant.h"

#include <QString>

#include <functional>

namespace cardo {

// One run of one server process as the client follows it: its status, its counts and times
// (the server's once the result has arrived), the failure text of a run that raised, and the
// extra data (cargo) that the run's server call returned. The entries of the process list are
// written by the process threads under the list's lock; the launcher and the result dialog work
// on free-standing copies.
class ProcessInfo final
{
public:
    // Receives the raw result of a run without feedback.
    using SetResultadoEspecial = std::function<void(const OleVariant &resultado)>;

    // Which end signal a change of the entry calls for.
    enum class Aviso { Ninguno, Fin, FinSilent };

    // A run not started yet: process 0, running, the client's clock as start and end, feedback on.
    // conReceptor says whether someone (the main window) is told when the run ends.
    ProcessInfo() = default;
    ProcessInfo(int index, bool conReceptor, DateTime ahora);

    DateTime inicio() const { return m_inicio; }
    DateTime fin() const { return m_fin; }
    int maximo() const { return m_maximo; }
    int procesados() const { return m_procesados; }
    int empleado() const { return m_empleado; }
    int folio() const { return m_folio; }
    int index() const { return m_index; }
    ProcessStatus status() const { return m_status; }
    const QString &error() const { return m_error; }
    int canceladoPor() const { return m_canceladoPor; }
    int proceso() const { return m_proceso; }
    void setProceso(int value) { m_proceso = quint8(value); }
    bool feedBack() const { return m_feedBack; }
    void setFeedBack(bool value) { m_feedBack = value; }
    bool conReceptor() const { return m_conReceptor; }
    void setConReceptor(bool value) { m_conReceptor = value; }
    const SetResultadoEspecial &setResultadoEsp() const { return m_setResultadoEsp; }
    void setSetResultadoEsp(SetResultadoEspecial value) { m_setResultadoEsp = std::move(value); }
    const OleVariant &cargo() const { return m_cargo; }
    void setCargo(const OleVariant &value) { m_cargo = value; }
    quint16 totalErrores() const { return m_errorCount; }
    quint16 totalAdvertencias() const { return m_warningCount; }
    quint16 totalEventos() const { return m_eventCount; }
    quint16 totalAvisos() const { return m_avisosCount; }

    // Copies the run's outcome; the index, the receiver and the special handler stay.
    void assign(const ProcessInfo &value);
    // Reads the server's result array (indexes 0 to 11). Raises when it is not such an array;
    // the entry may then be partly changed, which the caller's failure record overwrites.
    void setResultado(const OleVariant &resultado);

    // The thread's steps; each says which end signal to send.
    void inicializar(DateTime ahora);
    Aviso finalizar(const OleVariant &resultado, DateTime ahora);
    Aviso finalizarSilent(const OleVariant &resultado, DateTime ahora);
    Aviso excepcion(const QString &mensaje, DateTime ahora);

private:
    bool m_conReceptor = false;
    int m_canceladoPor = 0;
    DateTime m_inicio;
    DateTime m_fin;
    int m_maximo = 0;
    int m_procesados = 0;
    int m_empleado = 0;
    int m_folio = 0;
    int m_index = -1;
    quint8 m_proceso = 0;
    ProcessStatus m_status = ProcessStatus::epsEjecutando;
    QString m_error;
    OleVariant m_cargo;
    quint16 m_warningCount = 0;
    quint16 m_errorCount = 0;
    quint16 m_eventCount = 0;
    quint16 m_avisosCount = 0;
    bool m_feedBack = true;
    SetResultadoEspecial m_setResultadoEsp;
};

} // namespace cardo
