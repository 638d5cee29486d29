/*
 * Follows one run from its start to its end and decodes the server's result array. inicializar
 * marks the run as started; later finalizar, finalizarSilent or excepcion stamps the end and
 * returns the signal that the caller has to send. Nothing here sends a signal or takes a lock, so
 * both are left to the caller.
 */
#include "process/process_info.h"

namespace cardo {

namespace {

quint16 processInfoCuenta(const OleVariant &valor)
{
    return quint16(valor.toInt());
}

} // namespace

ProcessInfo::ProcessInfo(int index, bool conReceptor, DateTime ahora)
    : m_conReceptor(conReceptor)
    , m_inicio(ahora)
    , m_fin(ahora)
    , m_index(index)
{}

void ProcessInfo::assign(const ProcessInfo &value)
{
    if (&value == this) {
        return;
    }
    m_inicio = value.m_inicio;
    m_fin = value.m_fin;
    m_maximo = value.m_maximo;
    m_procesados = value.m_procesados;
    m_empleado = value.m_empleado;
    m_folio = value.m_folio;
    m_proceso = value.m_proceso;
    m_status = value.m_status;
    m_error = value.m_error;
    m_canceladoPor = value.m_canceladoPor;
    m_errorCount = value.m_errorCount;
    m_warningCount = value.m_warningCount;
    m_eventCount = value.m_eventCount;
    m_avisosCount = value.m_avisosCount;
    m_feedBack = value.m_feedBack;
    m_cargo = value.m_cargo;
}

void ProcessInfo::setResultado(const OleVariant &resultado)
{
    m_folio = resultado.at(0).toInt();
    // A code outside the enumeration is recorded as a catastrophic end instead of being cast to a
    // value without a name: -1 becomes epsCatastrofico.
    const int status = resultado.at(1).toInt();
    m_status = status >= 0 && status <= int(ProcessStatus::epsCatastrofico) ? ProcessStatus(status)
                                                                            : ProcessStatus::epsCatastrofico;
    m_proceso = quint8(resultado.at(2).toInt());
    m_maximo = resultado.at(3).toInt();
    m_procesados = resultado.at(4).toInt();
    m_empleado = resultado.at(5).toInt();
    m_inicio = resultado.at(6).toDateTime();
    m_fin = resultado.at(7).toDateTime();
    m_error.clear();
    // The lines do not follow the array's order: 8 holds errors, 9 warnings, 10 events and 11
    // notices.
    m_errorCount = processInfoCuenta(resultado.at(8));
    m_eventCount = processInfoCuenta(resultado.at(10));
    m_warningCount = processInfoCuenta(resultado.at(9));
    m_avisosCount = processInfoCuenta(resultado.at(11));
}

void ProcessInfo::inicializar(DateTime ahora)
{
    m_inicio = ahora;
    m_status = ProcessStatus::epsEjecutando;
}

ProcessInfo::Aviso ProcessInfo::finalizar(const OleVariant &resultado, DateTime ahora)
{
    // The client's clock goes in first, so the entry has an end time even if decoding raises; a
    // complete result then replaces it with the server's time.
    m_fin = ahora;
    setResultado(resultado);
    return m_conReceptor ? Aviso::Fin : Aviso::Ninguno;
}

ProcessInfo::Aviso ProcessInfo::finalizarSilent(const OleVariant &resultado, DateTime ahora)
{
    m_fin = ahora;
    // Without feedback the result is not decoded: it goes raw to the special handler, if there is
    // one, and no signal is asked for.
    if (m_feedBack) {
        setResultado(resultado);
    } else if (m_setResultadoEsp) {
        m_setResultadoEsp(resultado);
    }
    return m_conReceptor && m_feedBack ? Aviso::FinSilent : Aviso::Ninguno;
}

// Asks for Fin whatever the feedback flag says, so the failure of a silent run also reaches the
// receiver.
ProcessInfo::Aviso ProcessInfo::excepcion(const QString &mensaje, DateTime ahora)
{
    m_fin = ahora;
    m_status = ProcessStatus::epsCatastrofico;
    m_error = mensaje;
    return m_conReceptor ? Aviso::Fin : Aviso::Ninguno;
}

} // namespace cardo
