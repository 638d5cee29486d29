/*
 * Serves the operations of the queries module: free queries, the list, detail, log and cancelling
 * of processes, and the company log. A query is checked for its right, then for confidential
 * columns, then offered to the fixed templates, and only when none answers it does it take a place
 * and run through GeneralQuery. The process operations read ProcessRecorder and turn its records
 * into data packets by way of the helper functions. One handler object serves all the operations
 * and keeps only references to the storage and the places, so what belongs to a request lives in
 * local variables.
 */
#include "appserver/consultas/consultas_module.h"

#include "appserver/consultas/consulta_cupos.h"
#include "appserver/consultas/consultas_fijas.h"
#include "appserver/core/campos_confidenciales.h"
#include "appserver/core/data_packet_writer.h"
#include "appserver/core/general_query.h"
#include "appserver/core/process_recorder.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/server_storage.h"
#include "appserver/sistema/lectura_bitacora.h"
#include "appserver/sistema/sistema_comun.h"
#include "foundation/date_time.h"
#include "foundation/error.h"
#include "server_api/codec/json_values.h"

#include <QDateTime>

#include <limits>
#include <memory>

namespace cardo {

namespace {

// Both the templates' answers and the packets built here leave through this function, so the
// client gets them in the same form.
void consultasWritePacket(JsonWriter &out, const QByteArray &packet)
{
    oleVariantToJson(out, OleVariant::fromByteArray(packet), true);
}

// The date (days at midnight) and the time text of a moment of the server's clock.
QVariant consultasFecha(std::optional<qint64> ms)
{
    // A moment that is missing, such as the end of a process still running, gives a null date
    // here, while consultasHora gives an empty text for it.
    if (!ms) {
        return {};
    }
    return DateTime::fromQDate(QDateTime::fromMSecsSinceEpoch(*ms).date()).days();
}

QVariant consultasHora(std::optional<qint64> ms)
{
    if (!ms) {
        return QString();
    }
    // Always eight characters, the width of the time columns in both packets. It reads the same
    // local clock as consultasFecha, so a date and its time belong together.
    return QDateTime::fromMSecsSinceEpoch(*ms).time().toString(QStringLiteral("hh:mm:ss"));
}

// The letter must fit the one-character PC_ERROR column. The two error states share "E", and so
// would a value outside the enumeration, since control falls out of the switch to the last return.
QString consultasLetra(ProcessStatus status)
{
    switch (status) {
    case ProcessStatus::epsEjecutando:
        return QStringLiteral("A");
    case ProcessStatus::epsOK:
        return QStringLiteral("N");
    case ProcessStatus::epsCancelado:
        return QStringLiteral("C");
    case ProcessStatus::epsError:
    case ProcessStatus::epsCatastrofico:
        break;
    }
    return QStringLiteral("E");
}

// The recorder's folios have 64 bits and the packet's column is an Integer. 2147483647 still
// passes; 2147483648 is refused, because a cast would show the number of some other process.
int consultasFolio(qint64 folio)
{
    if (folio < 0 || folio > std::numeric_limits<qint32>::max()) {
        throw Error(QStringLiteral("El folio %1 no cabe en la lista de procesos").arg(folio));
    }
    return int(folio);
}

QByteArray consultasProcesos(const std::vector<ProcesoRegistro> &registros)
{
    // The values in addRow follow the order of these thirteen columns, so a column added or moved
    // here must be added or moved there too. PC_PARAMS is always sent empty.
    DataPacketWriter writer({{QStringLiteral("PC_NUMERO"), FieldType::Integer, 0, true},
                             {QStringLiteral("PC_PROC_ID"), FieldType::Integer},
                             {QStringLiteral("PC_ERROR"), FieldType::String, 1},
                             {QStringLiteral("PC_MAXIMO"), FieldType::Integer},
                             {QStringLiteral("PC_PASO"), FieldType::Integer},
                             {QStringLiteral("PC_FEC_INI"), FieldType::Date},
                             {QStringLiteral("PC_HOR_INI"), FieldType::String, 8},
                             {QStringLiteral("PC_FEC_FIN"), FieldType::Date},
                             {QStringLiteral("PC_HOR_FIN"), FieldType::String, 8},
                             {QStringLiteral("US_CODIGO"), FieldType::Integer},
                             {QStringLiteral("US_CANCELA"), FieldType::Integer},
                             {QStringLiteral("CB_CODIGO"), FieldType::Integer},
                             {QStringLiteral("PC_PARAMS"), FieldType::String, 255}},
                            {0});
    for (const ProcesoRegistro &r : registros) {
        writer.addRow({consultasFolio(r.folio), r.proceso, consultasLetra(r.status), r.maximo, r.paso,
                       consultasFecha(r.inicio), consultasHora(r.inicio), consultasFecha(r.fin),
                       consultasHora(r.fin), r.usuario, r.cancelo, r.empleado, QString()});
    }
    return writer.packet();
}

// One row per message of a single process. BI_CLASE and CB_CODIGO are always 0, and the folio and
// process number repeat on every row. A record without messages gives a packet with its columns
// and no rows.
QByteArray consultasMensajes(const ProcesoRegistro &registro)
{
    DataPacketWriter writer({{QStringLiteral("BI_NUMERO"), FieldType::Integer, 0, true},
                             {QStringLiteral("BI_ORDEN"), FieldType::Integer, 0, true},
                             {QStringLiteral("BI_FECHA"), FieldType::Date},
                             {QStringLiteral("BI_HORA"), FieldType::String, 8},
                             {QStringLiteral("BI_TIPO"), FieldType::SmallInt},
                             {QStringLiteral("BI_CLASE"), FieldType::SmallInt},
                             {QStringLiteral("CB_CODIGO"), FieldType::Integer},
                             {QStringLiteral("BI_TEXTO"), FieldType::String, 255},
                             {QStringLiteral("BI_DATA"), FieldType::Memo},
                             {QStringLiteral("BI_FEC_MOV"), FieldType::Date},
                             {QStringLiteral("BI_PROC_ID"), FieldType::Integer}},
                            {0, 1});
    // Increased before use, so the messages are numbered from 1 in the order the record holds
    // them.
    int orden = 0;
    for (const ProcesoMensaje &m : registro.mensajes) {
        // A message without a moment of its own takes the start of its process, so the log shows
        // no empty date for it.
        const std::optional<qint64> when = m.fecha ? m.fecha : std::optional<qint64>(registro.inicio);
        // The list column takes the first line only, cut to its 255 characters; the whole text
        // goes in BI_DATA. "Fila 3", a line break and "Detalle" show as "Fila 3" in BI_TEXTO.
        const QString linea = m.texto.section(u'\n', 0, 0).left(255);
        writer.addRow({consultasFolio(registro.folio), ++orden, consultasFecha(when), consultasHora(when),
                       m.tipo, 0, 0, linea, m.texto, consultasFecha(when), registro.proceso});
    }
    return writer.packet();
}

// The start of the local day of a date, in the clock's milliseconds.
qint64 consultasInicioDia(const QDate &date)
{
    return QDateTime(date, QTime(0, 0)).toMSecsSinceEpoch();
}

// The handlers of the module. RightsTable and ProcessRecorder are built anew in each call that
// needs them, the recorder for the company of that call.
class ConsultasHandlers final
{
public:
    static constexpr int kDerechoBitacoraEmpresa = 161;

    ConsultasHandlers(ServerStorage &storage, ConsultaCupos &cupos)
        : m_storage(storage)
        , m_cupos(cupos)
    {}

    void getQueryGral(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const QString sql = r.text(QLatin1String("sSQL"));
        RightsTable rights(m_storage);
        // Comes before anything else is done with the text, since ConsultasFijas::responde does
        // not check rights itself.
        ConsultasFijas::verifica(rights, *call.session, call.empresa, sql);
        // The client's flag is a hint: the server asks the session's right itself.
        r.boolean(QLatin1String("bDerechoCampoConfi"));
        const GeneralQuery::Limites limites = sinConfidenciales(call, sql);
        // A template's answer returns before a place is taken, so the screens' fixed texts that
        // have one still work when the session has used up its places.
        if (const std::optional<QByteArray> fija =
                ConsultasFijas::responde(m_storage.empresaSoloLectura(call.empresa), sql)) {
            consultasWritePacket(out, *fija);
            return;
        }
        // The place is held by a named variable so that it lasts until the end of the method,
        // through the query and the writing of its packet. An unnamed temporary would give it back
        // at once. toma throws when there is none left, and then nothing is run.
        const ConsultaCupos::Turno turno = m_cupos.toma(call.sessionToken);
        consultasWritePacket(out,
                             GeneralQuery::ejecuta(m_storage.empresaSoloLectura(call.empresa), sql, limites));
    }

    // Takes the same path as getQueryGral, in the same order, but reads no flag about confidential
    // fields. A change to the checks of one belongs in the other as well.
    void getQueryGralTodos(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const QString sql = r.text(QLatin1String("sSQL"));
        RightsTable rights(m_storage);
        ConsultasFijas::verifica(rights, *call.session, call.empresa, sql);
        const GeneralQuery::Limites limites = sinConfidenciales(call, sql);
        // The company's database functions and fixed joins that the client reads as queries.
        if (const std::optional<QByteArray> fija =
                ConsultasFijas::responde(m_storage.empresaSoloLectura(call.empresa), sql)) {
            consultasWritePacket(out, *fija);
            return;
        }
        // Draws on the same places as getQueryGral, so a session's queries through both operations
        // count together.
        const ConsultaCupos::Turno turno = m_cupos.toma(call.sessionToken);
        consultasWritePacket(out,
                             GeneralQuery::ejecuta(m_storage.empresaSoloLectura(call.empresa), sql, limites));
    }

    void getProcessList(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const int status = r.integer(QLatin1String("Status"));
        ProcesoFiltro filtro;
        filtro.proceso = r.integer(QLatin1String("Proceso"));
        filtro.usuario = r.integer(QLatin1String("Usuario"));
        const DateTime inicial = r.date(QLatin1String("FechaInicial"));
        const DateTime hastaFecha = r.date(QLatin1String("FechaFinal"));
        // The client's code picks a group of states: 1 takes every finished process whatever its
        // result, and 3 joins both kinds of error, the same two that consultasLetra shows as "E".
        switch (status) {
        case 0:
            filtro.status = {ProcessStatus::epsEjecutando};
            break;
        case 1:
            filtro.status = {ProcessStatus::epsOK, ProcessStatus::epsCancelado, ProcessStatus::epsError,
                             ProcessStatus::epsCatastrofico};
            break;
        case 2:
            filtro.status = {ProcessStatus::epsOK};
            break;
        case 3:
            filtro.status = {ProcessStatus::epsError, ProcessStatus::epsCatastrofico};
            break;
        case 4:
            filtro.status = {ProcessStatus::epsCancelado};
            break;
        // Adds no state to the filter, unlike the other codes.
        case 5:
            break;
        default:
            throw Error(QStringLiteral("El status %1 de la lista de procesos no existe").arg(status));
        }
        // A date of 0 days means that the client set no limit on this side, so the filter's field
        // stays unset.
        if (inicial.days() != 0) {
            filtro.desde = consultasInicioDia(inicial.toQDate());
        }
        if (hastaFecha.days() != 0) {
            // The limit is the start of the following day, so that the last day counts whole: a
            // final date of 10 March gives 11 March at 00:00, and a process begun on the 10th at
            // 18:30 falls before it.
            filtro.hasta = consultasInicioDia(hastaFecha.toQDate().addDays(1));
        }
        ProcessRecorder recorder(m_storage, call.empresa);
        consultasWritePacket(out, consultasProcesos(recorder.lista(filtro)));
    }

    void getProcess(OperationCall &call, JsonWriter &out)
    {
        const int folio = RequestReader(call.request, call.operationName).integer(QLatin1String("Folio"));
        ProcessRecorder recorder(m_storage, call.empresa);
        std::vector<ProcesoRegistro> registros;
        // A folio that does not exist gives an empty list and no error, in the same columns as
        // getProcessList.
        if (std::optional<ProcesoRegistro> registro = recorder.lee(folio)) {
            registros.push_back(std::move(*registro));
        }
        consultasWritePacket(out, consultasProcesos(registros));
    }

    void getProcessLog(OperationCall &call, JsonWriter &out)
    {
        const int folio = RequestReader(call.request, call.operationName).integer(QLatin1String("Folio"));
        ProcessRecorder recorder(m_storage, call.empresa);
        // Stays empty when the folio is not found, so the client gets a log without rows rather
        // than a refusal.
        ProcesoRegistro registro;
        if (std::optional<ProcesoRegistro> leido = recorder.lee(folio)) {
            registro = std::move(*leido);
        }
        consultasWritePacket(out, consultasMensajes(registro));
    }

    void cancelaProceso(OperationCall &call, JsonWriter &out)
    {
        const int folio = RequestReader(call.request, call.operationName).integer(QLatin1String("Folio"));
        ProcessRecorder recorder(m_storage, call.empresa);
        // The record is read first because it tells who started the process, which the check below
        // needs.
        const std::optional<ProcesoRegistro> registro = recorder.lee(folio);
        if (!registro) {
            throw Error(QStringLiteral("El proceso con folio %1 no existe").arg(folio));
        }
        const Session &session = *call.session;
        // Either condition is enough. If user 12 started the process, user 7 is refused unless
        // that session's group is the administrators' one; user 12 needs no special group.
        if (registro->usuario != session.usuario && session.grupo != RightsTable::kGrupoAdministradores) {
            throw Error(QStringLiteral("Sólo el usuario que inició el proceso %1 o un administrador puede "
                                       "cancelarlo")
                            .arg(folio));
        }
        // Passes on the user who cancels, who may be an administrator and not the one who started
        // the process.
        recorder.cancela(folio, session.usuario);
        out.beginObject().endObject();
    }

    // The company log of the session's company, filtered as the log screen asks, under the
    // right of the log screens.
    void getBitacora(OperationCall &call, JsonWriter &out)
    {
        RightsTable rights(m_storage);
        // Asked before the parameters are read, so a session without the right is refused whatever
        // it sent.
        sistemaExigeDerecho(rights, call, kDerechoBitacoraEmpresa, DerechoConsulta);
        const RequestReader r(call.request, call.operationName);
        consultasWritePacket(out, leeBitacora(m_storage.empresaSoloLectura(call.empresa), Bitacora::Empresa,
                                              r.variant(QLatin1String("Parametros")), call.operationName));
    }

private:
    // A session without the right to see confidential data (CamposConfidenciales) writes no
    // confidential column in a query of its own, and on SQLite reads none, whatever names it gives
    // them; the columns of its rows that carry such a name come back null.
    static GeneralQuery::Limites sinConfidenciales(const OperationCall &call, const QString &sql)
    {
        GeneralQuery::Limites limites;
        // A fixed text of a screen runs under that screen's right: only its rows' confidential
        // columns come back null.
        if (ConsultasFijas::derechoDe(sql).numero != ConsultasFijas::kDerechoConsultaSQL) {
            // No template in the table carries the number kDerechoConsultaSQL, so any other number
            // means that a template matched. A template added under that number would be handled
            // here as a user's own query.
            return limites;
        }
        GeneralQuery::verifica(sql); // a text that is no query is refused as such first
        // Gives the name of a confidential column found in the text, or an empty one when there is
        // none; the name goes into the refusal.
        const QString nombrada = CamposConfidenciales::retenidaEnExpresion(sql);
        if (!nombrada.isEmpty()) {
            throw Error(CamposConfidenciales::mensaje(call.operationName, nombrada));
        }
        if (CamposConfidenciales::hayRetenidos()) {
            // The callback answers with an empty text for a column that may be read and with the
            // refusal for one that may not. It keeps its own copy of the operation's name, because
            // it leaves this method inside limites.
            limites.lector = [op = call.operationName](const QString &, const QString &columna) {
                return CamposConfidenciales::retiene(columna) ? CamposConfidenciales::mensaje(op, columna)
                                                              : QString();
            };
        }
        return limites;
    }

    // Both are references, so the storage and the places must outlive the module table, whose
    // operations hold this object.
    ServerStorage &m_storage;
    ConsultaCupos &m_cupos;
};

} // namespace

ModuleTable ConsultasModule::tabla(ServerStorage &storage, ConsultaCupos &cupos)
{
    // Each operation's function keeps a shared pointer to this one object, so it lives for as long
    // as any of them does, after this method has returned.
    const auto handlers = std::make_shared<ConsultasHandlers>(storage, cupos);
    using H = ConsultasHandlers;
    ModuleTable table = ModuleTable::of(ServerModule::Consultas);
    const auto add = [&](const char *operation, void (H::*method)(OperationCall &, JsonWriter &)) {
        // Wraps a method in the function form that the table holds. Access is by session because
        // handlers such as getQueryGral and cancelaProceso use call.session without testing it.
        table.operations.push_back(
            {QString::fromLatin1(operation), Acceso::ConSesion, 0, 0,
             [handlers, method](OperationCall &call, JsonWriter &out) { ((*handlers).*method)(call, out); },
             true});
    };
    // The text is the operation's name in the table. A new handler is not reachable until it is
    // added here.
    add("GetQueryGral", &H::getQueryGral);
    add("GetQueryGralTodos", &H::getQueryGralTodos);
    add("GetProcessList", &H::getProcessList);
    add("GetProcess", &H::getProcess);
    add("GetProcessLog", &H::getProcessLog);
    add("CancelaProceso", &H::cancelaProceso);
    add("GetBitacora", &H::getBitacora);
    return table;
}

} // namespace cardo
