/*
 * Fetches process runs and their logs from the query service into client data sets and prepares
 * their columns for display. The constructor installs the column hooks, and each later read
 * replaces the contents of a data set. The filtered list and the single run of a folio share
 * m_procesos, so reading one replaces the other. Opening a log, testing the status and cancelling
 * all act on the current row of that data set, so a read has to come first.
 */
#include "process/consulta_procesos.h"

#include "foundation/data_set_dialogs.h"
#include "foundation/field.h"
#include "process/calculos_proceso.h"
#include "server_api/consultas/api_cliente_consultas.h"

namespace cardo {

namespace {

// The packet is an argument, so the server call has finished before close() runs. If that call
// throws, the data set keeps its earlier rows.
void consultaCarga(ClientDataSet &dataSet, const OleVariant &paquete)
{
    dataSet.close();
    dataSet.setData(paquete.toByteArray());
}

// Before the first load the data set is closed, and that counts as having no row. recordCount() is
// then not asked.
bool consultaConRenglon(const ClientDataSet &dataSet)
{
    return dataSet.isActive() && dataSet.recordCount() > 0;
}

// Declared ahead because the constructor needs its address and the body comes later.
void consultaNombraProcesos(VelaClientDataSet &ds);

} // namespace

// The company is kept as a function and asked for on each request, so a change of company takes
// effect at the next read.
ConsultaProcesos::ConsultaProcesos(std::function<OleVariant()> empresa)
    : m_empresa(std::move(empresa))
{
    m_procesos.setName(QStringLiteral("cdsProcesos"));
    m_procesos.alCrearCampos = &consultaNombraProcesos;
    m_bitacora.setName(QStringLiteral("cdsBitacora"));
    m_bitacora.alCrearCampos = [](VelaClientDataSet &ds) {
        const struct
        {
            const char *campo;
            ListasFijas lista;
        } listas[] = {{"BI_TIPO", ListasFijas::lfTipoBitacora},
                      {"BI_CLASE", ListasFijas::lfClaseBitacora},
                      {"BI_PROC_ID", ListasFijas::lfProcesos}};
        for (const auto &l : listas) {
            // Columns missing from the packet are skipped, since the set of fields depends on what
            // was loaded.
            if (ds.findField(QString::fromLatin1(l.campo)) != nullptr) {
                ds.listaFija(QString::fromLatin1(l.campo), l.lista);
            }
        }
        for (const char *fecha : {"BI_FECHA", "BI_FEC_MOV"}) {
            if (ds.findField(QString::fromLatin1(fecha)) != nullptr) {
                ds.maskFecha(QString::fromLatin1(fecha));
            }
        }
    };
}

namespace {

// The list's process shown by its name and its status letter by its word.
void consultaNombraProcesos(VelaClientDataSet &ds)
{
    if (ds.findField(QStringLiteral("PC_PROC_ID")) != nullptr) {
        ds.listaFija(QStringLiteral("PC_PROC_ID"), ListasFijas::lfProcesos);
    }
    if (Field *status = ds.findField(QStringLiteral("PC_ERROR"))) {
        status->events().onGetText = [](const Field &campo, bool) {
            // Only the displayed text changes. The field keeps its letter, which
            // procesoEstaAbierto and getStatusProceso read. A status without its own case here
            // shows as "Con Error".
            switch (statusProcesoDeLetra(campo.asString())) {
            case EProcessStatus::epsEjecutando:
                return QStringLiteral("Abierto");
            case EProcessStatus::epsOK:
                return QStringLiteral("Terminado");
            case EProcessStatus::epsCancelado:
                return QStringLiteral("Cancelado");
            default:
                return QStringLiteral("Con Error");
            }
        };
    }
    for (const char *fecha : {"PC_FEC_INI", "PC_FEC_FIN"}) {
        if (ds.findField(QString::fromLatin1(fecha)) != nullptr) {
            ds.maskFecha(QString::fromLatin1(fecha));
        }
    }
    // The progress, the time left, the speed and the duration of each run, from its row.
    const char *const calculados[] = {"PC_AVANCE", "PC_FALTA", "PC_SPEED", "PC_TIEMPO"};
    for (const char *campo : calculados) {
        // Added only when absent, so running the hook again on the same data set does not
        // duplicate the columns.
        if (ds.findField(QString::fromLatin1(campo)) == nullptr) {
            ds.addCalculatedField(QString::fromLatin1(campo), FieldType::String, 40);
        }
    }
    // These three readers turn a missing column into an empty text, 0 or a default DateTime, so a
    // row with fewer columns can still be calculated.
    const auto texto = [](const ClientDataSet &r, const char *campo) {
        const Field *f = r.findField(QString::fromLatin1(campo));
        return f != nullptr ? f->asString() : QString();
    };
    const auto entero = [](const ClientDataSet &r, const char *campo) {
        const Field *f = r.findField(QString::fromLatin1(campo));
        return f != nullptr ? f->asInteger() : 0;
    };
    const auto fecha = [](const ClientDataSet &r, const char *campo) {
        const Field *f = r.findField(QString::fromLatin1(campo));
        return f != nullptr && !f->isNull() ? f->asDateTime() : DateTime();
    };
    // The readers are captured by copy because the handler outlives this function.
    ds.events().onCalcFields = [texto, entero, fecha](ClientDataSet &r) {
        RenglonProceso renglon;
        renglon.letra = texto(r, "PC_ERROR");
        renglon.maximo = entero(r, "PC_MAXIMO");
        renglon.paso = entero(r, "PC_PASO");
        renglon.fechaInicio = fecha(r, "PC_FEC_INI");
        renglon.horaInicio = texto(r, "PC_HOR_INI");
        renglon.fechaFin = fecha(r, "PC_FEC_FIN");
        renglon.horaFin = texto(r, "PC_HOR_FIN");
        const ColumnasProceso c = CalculosProceso::calcula(renglon);
        r.field(QStringLiteral("PC_AVANCE")).setAsString(c.avance);
        r.field(QStringLiteral("PC_FALTA")).setAsString(c.falta);
        r.field(QStringLiteral("PC_SPEED")).setAsString(c.speed);
        r.field(QStringLiteral("PC_TIEMPO")).setAsString(c.tiempo);
    };
}

} // namespace

void ConsultaProcesos::refrescarBitacora(const VelaParams &parametros)
{
    m_bitacora.setData(
        APIClienteConsultas::getSingleton().getBitacora(empresaDe(false), parametros).toByteArray());
}

// The import record is returned as it stands, even when empty. abreBitacora checks that before
// asking for it; other callers choose through their own flag.
OleVariant ConsultaProcesos::empresaDe(bool usarBDImportacion) const
{
    if (usarBDImportacion) {
        return m_baseDatosImportacion;
    }
    return m_empresa ? m_empresa() : OleVariant();
}

void ConsultaProcesos::refrescarListaProcesos(int status, int proceso, int usuario, DateTime desde,
                                              DateTime hasta)
{
    consultaCarga(m_procesos, APIClienteConsultas::getSingleton().getProcessList(
                                  empresaDe(false), status, proceso, usuario, desde, hasta));
}

bool ConsultaProcesos::leerUnProceso(int folio, bool usarBDImportacion)
{
    // Returns before any request, so the loaded list stays as it was and no box appears.
    if (folio <= 0) {
        return false;
    }
    consultaCarga(m_procesos,
                  APIClienteConsultas::getSingleton().getProcess(empresaDe(usarBDImportacion), folio));
    if (!consultaConRenglon(m_procesos)) {
        dsDialogoError(QString::fromUtf8("¡ Bitácora Vacía !"),
                       QStringLiteral("La Bitácora Del Proceso # %1 No Existe").arg(folio));
        return false;
    }
    abreBitacora();
    return true;
}

// Needs a current row in m_procesos; both callers check for one first.
void ConsultaProcesos::abreBitacora()
{
    const int proceso = m_procesos.field(QStringLiteral("PC_PROC_ID")).asInteger();
    const int folio = m_procesos.field(QStringLiteral("PC_NUMERO")).asInteger();
    // The log's database is chosen here by process number, apart from the flag given to
    // leerUnProceso, which governs only the header row. Process 183 with an import record set
    // reads the import database; 183 without one, or process 209, reads the session's company.
    const bool importacion =
        (proceso == 183 || proceso == 188 || proceso == 190) && !m_baseDatosImportacion.isEmpty();
    getProcessLog(folio, importacion);
    // The lines of a Fonacot schedule import read best by employee and text.
    m_logDetail.setIndexFieldNames(proceso == 209 ? QStringLiteral("CB_CODIGO;BI_TEXTO") : QString());
    // Called last, when the header row and the log lines are both loaded.
    if (m_muestra) {
        m_muestra(proceso);
    }
}

void ConsultaProcesos::getProcessLog(int folio, bool usarBDImportacion)
{
    consultaCarga(m_logDetail,
                  APIClienteConsultas::getSingleton().getProcessLog(empresaDe(usarBDImportacion), folio));
}

void ConsultaProcesos::muestraBitacoraActual()
{
    if (consultaConRenglon(m_procesos)) {
        abreBitacora();
    }
}

// User 7 named ADMIN gives "7=ADMIN", and plain "7" when no name is found. The name is substituted
// last, so a percent sign in it is not taken for a placeholder.
QString ConsultaProcesos::textoUsuario(int usuario) const
{
    if (usuario == 0) {
        return {};
    }
    const QString nombre = m_nombreUsuario ? m_nombreUsuario(usuario) : QString();
    return nombre.isEmpty() ? QString::number(usuario) : QStringLiteral("%1=%2").arg(usuario).arg(nombre);
}

bool ConsultaProcesos::procesoEstaAbierto() const
{
    return consultaConRenglon(m_procesos) && m_procesos.field(QStringLiteral("PC_ERROR")).asString() == u'A';
}

// Unlike procesoEstaAbierto, this does not check for a row, so a run must be loaded before the
// call.
EProcessStatus ConsultaProcesos::getStatusProceso() const
{
    return statusProcesoDeLetra(m_procesos.field(QStringLiteral("PC_ERROR")).asString());
}

bool ConsultaProcesos::cancelarProceso()
{
    if (!consultaConRenglon(m_procesos)) {
        return false;
    }
    // Folio and title are copied before the question, so the run cancelled is the one the question
    // named.
    const int folio = m_procesos.field(QStringLiteral("PC_NUMERO")).asInteger();
    const QString titulo = nombreProceso(m_procesos.field(QStringLiteral("PC_PROC_ID")).asInteger());
    const QString texto =
        QString::fromUtf8("¿ Desea Cancelar El Proceso\r\n%1\r\nNúmero %2 ?").arg(titulo).arg(folio);
    if (!m_confirma || !m_confirma(QStringLiteral("Cancelar Proceso"), texto)) {
        return false;
    }
    // True means the request was made. The row is not read again here, so its status letter stays
    // the same until the next load.
    APIClienteConsultas::getSingleton().cancelaProceso(empresaDe(false), folio);
    return true;
}

} // namespace cardo
