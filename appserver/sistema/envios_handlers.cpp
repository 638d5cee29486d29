/*
 * Serves the operations on scheduled report sendings: the tasks, their user and role members, the
 * requests for an immediate sending, and the logs and e-mails that result. A handler checks a
 * right, reads its parameters and keeps to the session's company before it reads through lee or
 * leeDeTareas, or writes through aplica or direct SQL. Only CALENDARIO holds the company code, so
 * rows of the other tables are tied to a company through their CA_FOLIO, either by exigeTarea
 * beforehand or by a join in the read. Changes sent as a packet are checked and rewritten in
 * memory first, and reach the database in the last step. One service object, holding just
 * references to the storage and the rights, stands behind all the operation rows.
 */
#include "appserver/sistema/envios_handlers.h"

#include "appserver/core/data_set_operations.h"
#include "appserver/core/delta_request.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "appserver/sistema/calendario_reportes_handlers.h"
#include "appserver/sistema/sistema_comun.h"
#include "appserver/sistema/suscripciones_handlers.h"
#include "foundation/error.h"
#include "foundation/vela_params.h"

#include <QDateTime>

#include <map>
#include <memory>
#include <optional>
#include <tuple>

namespace cardo {

namespace {

// Values of CAL_ESTATUS that this code writes or tests. They are stored in the request rows, so
// changing a number would alter the meaning of rows already saved.
constexpr int kEnvPendiente = 0;
constexpr int kEnvProcesando = 1;
constexpr int kEnvCancelado = 5;
constexpr int kEnvEnviando = 6;

// Describes the tables for both the reads and the packet writes. A column left out here is not
// known to either of them through this catalogue.
TableCatalog envCreaCatalogo()
{
    TableCatalog c;
    c.add(tablaDef(
        "CALENDARIO",
        {columna("CA_FOLIO", FieldType::Integer, 0, true),  columna("CA_NOMBRE", FieldType::String, 50),
         columna("CA_DESCRIP", FieldType::String, 255),     columna("CA_REPORT", FieldType::Integer),
         columna("CM_CODIGO", FieldType::String, 10, true), columna("CA_FREC", FieldType::SmallInt),
         columna("CA_HORA", FieldType::String, 4),          columna("CA_FECHA", FieldType::DateTime),
         columna("CA_RECUR", FieldType::Integer),           columna("CA_REPEMP", FieldType::SmallInt),
         columna("CA_ACTIVO", FieldType::String, 1),        columna("RU_VACIO", FieldType::String, 1),
         columna("CA_US_CHG", FieldType::Integer),          columna("CA_CAPTURA", FieldType::Date),
         columna("CA_NX_FEC", FieldType::DateTime),         columna("CA_ULT_FEC", FieldType::DateTime),
         columna("CA_DOWS", FieldType::String, 20),         columna("CA_MES_ON", FieldType::String, 1),
         columna("CA_MESWEEK", FieldType::String, 20),      columna("CA_MESES", FieldType::String, 40),
         columna("CA_MESDIAS", FieldType::String, 100),     columna("CA_TSALIDA", FieldType::SmallInt),
         columna("CA_FSALIDA", FieldType::String, 255),     columna("CA_FEC_ESP", FieldType::DateTime)},
        {QStringLiteral("CA_FOLIO")}));
    // RU_VACIO is a small integer here but a one-character text in CALENDARIO, so a value that
    // fits one table does not fit the other.
    c.add(tablaDef("CAL_USUARIO",
                   {columna("CA_FOLIO", FieldType::Integer, 0, true),
                    columna("US_CODIGO", FieldType::Integer, 0, true),
                    columna("RU_ACTIVO", FieldType::String, 1), columna("RU_VACIO", FieldType::SmallInt),
                    columna("RU_US_CHG", FieldType::Integer)},
                   {QStringLiteral("CA_FOLIO"), QStringLiteral("US_CODIGO")}));
    c.add(tablaDef("CAL_ROL",
                   {columna("CA_FOLIO", FieldType::Integer, 0, true),
                    columna("RO_CODIGO", FieldType::String, 6, true),
                    columna("RS_ACTIVO", FieldType::String, 1), columna("RS_VACIO", FieldType::SmallInt),
                    columna("RS_US_CHG", FieldType::Integer)},
                   {QStringLiteral("CA_FOLIO"), QStringLiteral("RO_CODIGO")}));
    // Two numbers with similar names meet here: CAL_FOLIO is the request's own number and CA_FOLIO
    // is the task it belongs to. The log and e-mail tables carry both as well.
    c.add(tablaDef("CAL_SOLICITUD",
                   {columna("CAL_FOLIO", FieldType::Integer, 0, true),
                    columna("CA_FOLIO", FieldType::Integer, 0, true),
                    columna("CAL_ESTATUS", FieldType::SmallInt), columna("CAL_FECHA", FieldType::DateTime),
                    columna("CAL_INICIO", FieldType::DateTime), columna("CAL_FIN", FieldType::DateTime),
                    columna("US_CODIGO", FieldType::Integer), columna("RE_CODIGO", FieldType::Integer),
                    columna("CAL_MENSAJ", FieldType::String, 255)},
                   {QStringLiteral("CAL_FOLIO")}));
    // BI_FECHA holds a day without a time, while the date columns used to filter requests and
    // e-mails hold both. The day range in leeDeTareas is built to suit either kind.
    c.add(tablaDef("CAL_BITACORA",
                   {columna("BI_FOLIO", FieldType::Integer, 0, true),
                    columna("CAL_FOLIO", FieldType::Integer), columna("CA_FOLIO", FieldType::Integer),
                    columna("BI_TIPO", FieldType::SmallInt), columna("BI_FECHA", FieldType::Date),
                    columna("BI_TEXTO", FieldType::String, 255), columna("US_CODIGO", FieldType::Integer),
                    columna("BI_HORA", FieldType::String, 8), columna("BI_DATA", FieldType::Memo)},
                   {QStringLiteral("BI_FOLIO")}));
    c.add(tablaDef(
        "CAL_EMAIL",
        {columna("EE_FOLIO", FieldType::Integer, 0, true), columna("CA_FOLIO", FieldType::Integer, 0, true),
         columna("CAL_FOLIO", FieldType::Integer), columna("EE_TO", FieldType::String, 255),
         columna("EE_SUBJECT", FieldType::String, 255), columna("EE_SUBTYPE", FieldType::SmallInt),
         columna("EE_STATUS", FieldType::SmallInt), columna("EE_FEC_IN", FieldType::DateTime),
         columna("EE_FEC_OUT", FieldType::DateTime), columna("EE_MSG_ERR", FieldType::String, 255),
         columna("EE_FROM_NA", FieldType::String, 100), columna("EE_FROM_AD", FieldType::String, 255),
         columna("EE_ENVIADO", FieldType::String, 1), columna("EE_BORRAR", FieldType::String, 1),
         columna("EE_LOG", FieldType::Memo), columna("EE_BODY", FieldType::Memo),
         columna("EE_ATTACH", FieldType::Memo)},
        {QStringLiteral("EE_FOLIO")}));
    return c;
}

// Keeps no data between calls, so each operation starts from its own request and what the database
// holds at that moment.
class EnviosServicio final
{
public:
    EnviosServicio(ServerStorage &storage, RightsTable &rights)
        : m_storage(storage)
        , m_rights(rights)
    {}

    // The tasks of the session's company.
    void getTareaCalendario(OperationCall &call, JsonWriter &out)
    {
        exige(call, DerechoConsulta);
        // Grupo is read from the request but its value does not choose the rows; the company
        // filter does.
        RequestReader(call.request, call.operationName).integer(QLatin1String("Grupo"));
        lee(call, out, "CALENDARIO", {{QStringLiteral("CM_CODIGO"), call.empresa}});
    }

    // Works in four steps: check that all changed rows belong to the company, number the new
    // tasks, rewrite the packet with the server's own values, then fill the defaults and apply. A
    // row refused in the first step stops the whole packet before anything is written.
    void grabaCalendario(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const PacketContent delta = DeltaRequest::delta(r);
        r.integer(QLatin1String("ErrorCount"));
        const TableDef &def = tabla("CALENDARIO");
        // A packet without fields has no columns to look up, so it is answered before CM_CODIGO is
        // required of it.
        if (delta.fields.empty()) {
            DeltaRequest::writeNothingToSave(out, def);
            return;
        }
        // The bits asked for come from the changes in the packet itself, unlike the fixed right
        // that agregarSolicitud and cancelarEnvio ask for.
        exige(call, DataSetOperations::bitsNeeded(delta));
        const QString empresa = empresaDeSesion(call);
        const int campo = sistemaCampoExigido(delta, "CM_CODIGO", def.name);
        // Indexed by slot: for a modified row it gives the slot of the row holding its values
        // before the change.
        const std::vector<SistemaSlot> originales = sistemaOriginales(delta, def.name);
        for (SistemaSlot slot = 0; slot < delta.rows.slotCount(); ++slot) {
            // An Original row is not a change in itself; its company is examined below together
            // with the modified row it belongs to.
            if (delta.status[slot] == DeltaStatus::Original) {
                continue;
            }
            const bool cambiada = delta.status[slot] == DeltaStatus::Modified;
            // Looks at the company before and after the change, so a task can neither be taken
            // from another company nor moved to one. With session company A1, a modification from
            // B2 to A1 fails on the first value and one from A1 to B2 on the second. Inserted and
            // deleted rows take the first value from their own slot.
            for (const QVariant &codigo : {sistemaCelda(delta, campo, cambiada ? originales[slot] : slot),
                                           sistemaValorNuevo(delta, originales, campo, slot)}) {
                // Case and outer blanks in the packet's value are ignored, so " a1 " matches A1. A
                // null becomes empty text and is refused, because empresaDeSesion does not return
                // an empty company.
                if (codigo.toString().trimmed().compare(empresa, Qt::CaseInsensitive) != 0) {
                    throw Error(QStringLiteral("%1: las tareas deben ser de la empresa %2")
                                    .arg(call.operationName, empresa));
                }
            }
        }
        // The user of the change is the session's, a new task takes the next number whatever it
        // brings, and what it leaves empty takes its default.
        const int campoCambio = campoDelPaquete(delta, "CA_US_CHG");
        const int campoFolio = sistemaCampoExigido(delta, "CA_FOLIO", def.name);
        // On an empty table COALESCE gives 0, so the first task gets number 1. With 41 as the
        // highest number, two new tasks in one packet get 42 and 43 in slot order.
        int siguiente = sqlScalar(m_storage.sistema(),
                                  QStringLiteral("SELECT COALESCE(MAX(CA_FOLIO), 0) FROM CALENDARIO"))
                            .toInt();
        // Numbers are fixed per slot before the rewrite. The function below can then be asked
        // about a slot more than once and still give the same number, which it would not if it
        // counted by itself.
        std::map<SistemaSlot, int> folios;
        for (SistemaSlot slot = 0; slot < delta.rows.slotCount(); ++slot) {
            if (delta.status[slot] == DeltaStatus::Inserted) {
                folios[slot] = ++siguiente;
            }
        }
        // The function is asked cell by cell; returning nothing leaves the cell as the packet
        // brought it.
        const PacketContent escrito =
            sistemaReescribe(delta, {}, [&](SistemaSlot slot, int field) -> std::optional<SistemaCeldaNueva> {
                // Original and deleted rows are left alone, as they describe what is already
                // stored and not a new change.
                if (field == campoCambio && (delta.status[slot] == DeltaStatus::Inserted ||
                                             delta.status[slot] == DeltaStatus::Modified)) {
                    return SistemaCeldaNueva{call.session->usuario, false};
                }
                // Only inserted slots are in the map, so the number of an existing task is not
                // replaced here.
                if (field == campoFolio && folios.count(slot) != 0) {
                    return SistemaCeldaNueva{folios.at(slot), false};
                }
                return std::nullopt;
            });
        // The defaults go onto the rewritten packet, after the number and user are set. Their
        // types follow the catalogue: CA_MES_ON is a text column and takes "0", while CA_REPEMP
        // takes the number 0. The date columns are not in the list, so an empty date gets no
        // default here.
        aplica(out, def,
               sistemaConDefaults(escrito, {{"CA_NOMBRE", QStringLiteral("")},
                                            {"CA_DESCRIP", QStringLiteral("")},
                                            {"CA_REPORT", 0},
                                            {"CA_FREC", 1},
                                            {"CA_HORA", QStringLiteral("")},
                                            {"CA_RECUR", 1},
                                            {"CA_REPEMP", 0},
                                            {"CA_ACTIVO", QStringLiteral("S")},
                                            {"RU_VACIO", QStringLiteral("S")},
                                            {"CA_DOWS", QStringLiteral("")},
                                            {"CA_MES_ON", QStringLiteral("0")},
                                            {"CA_MESWEEK", QStringLiteral("")},
                                            {"CA_MESES", QStringLiteral("")},
                                            {"CA_MESDIAS", QStringLiteral("")},
                                            {"CA_TSALIDA", 0},
                                            {"CA_FSALIDA", QStringLiteral("")}}));
    }

    // Users and roles of a task share the same read and write; the table name is what tells the
    // reads apart.
    void getTareaUsuario(OperationCall &call, JsonWriter &out) { leeMiembros(call, out, "CAL_USUARIO"); }
    void getTareaRoles(OperationCall &call, JsonWriter &out) { leeMiembros(call, out, "CAL_ROL"); }
    void grabaTareaUsuario(OperationCall &call, JsonWriter &out)
    {
        // The column and the bit must fit the table: RU_US_CHG exists only in CAL_USUARIO and
        // RS_US_CHG only in CAL_ROL, and each kind of member has its own right.
        grabaMiembros(call, out, "CAL_USUARIO", "RU_US_CHG", CalendarioReportesHandlers::kBitUsuarios);
    }
    void grabaTareaRoles(OperationCall &call, JsonWriter &out)
    {
        grabaMiembros(call, out, "CAL_ROL", "RS_US_CHG", CalendarioReportesHandlers::kBitRoles);
    }

    // A request for an immediate sending of a task of the session's company.
    void agregarSolicitud(OperationCall &call, JsonWriter &out)
    {
        exige(call, DerechoAlta);
        const RequestReader r(call.request, call.operationName);
        const int tarea = r.integer(QLatin1String("Folio"));
        // These three values are read and not stored: the report code is copied from the task's
        // row and the stored message starts empty.
        r.integer(QLatin1String("Reporte"));
        r.text(QLatin1String("Nombre"));
        r.text(QLatin1String("Mensaje"));
        const QSqlDatabase db = m_storage.sistema();
        // Must come before the insert: INSERT ... SELECT adds no row and raises no SQL error when
        // the task does not exist, and the log line would then speak of a request that is not
        // there.
        exigeTarea(call, db, tarea);
        // Covers the choice of the number, the request and its log line, so that the two rows are
        // committed together.
        SqlTransaction transaction(db);
        const int folio =
            sqlScalar(db, QStringLiteral("SELECT COALESCE(MAX(CAL_FOLIO), 0) + 1 FROM CAL_SOLICITUD"))
                .toInt();
        // The values follow the order of the question marks, with the task last for the WHERE. For
        // request 8 of task 3 the row becomes 8, 3, pending, the current time, the session's user,
        // the report of task 3 and an empty message.
        sqlExec(db,
                QStringLiteral(
                    "INSERT INTO CAL_SOLICITUD (CAL_FOLIO, CA_FOLIO, CAL_ESTATUS, CAL_FECHA, US_CODIGO, "
                    "RE_CODIGO, CAL_MENSAJ) SELECT ?, CA_FOLIO, ?, ?, ?, CA_REPORT, '' FROM CALENDARIO WHERE "
                    "CA_FOLIO = ?"),
                {folio, kEnvPendiente, ahora(), call.session->usuario, tarea});
        bitacora(db, folio, tarea, call.session->usuario,
                 QStringLiteral("Solicitud de envío %1 registrada").arg(folio));
        transaction.commit();
        // An empty message is the success that the client waits for.
        mensaje(out, QString());
    }

    // Has two ways of saying no: an unknown request or a task of another company raises an error,
    // while a request past cancelling gets an ordinary reply with a text. An empty text means it
    // was cancelled.
    void cancelarEnvio(OperationCall &call, JsonWriter &out)
    {
        exige(call, DerechoBaja);
        const RequestReader r(call.request, call.operationName);
        const int folio = r.integer(QLatin1String("Folio"));
        r.text(QLatin1String("Mensaje"));
        const QSqlDatabase db = m_storage.sistema();
        // The client sends only the request number, so its task has to be read here before the
        // company can be checked.
        QSqlQuery q =
            sqlExec(db, QStringLiteral("SELECT CA_FOLIO, CAL_ESTATUS FROM CAL_SOLICITUD WHERE CAL_FOLIO = ?"),
                    {folio});
        if (!q.next()) {
            throw Error(QStringLiteral("%1: la solicitud %2 no existe").arg(call.operationName).arg(folio));
        }
        const int tarea = q.value(0).toInt();
        const int estatus = q.value(1).toInt();
        // Comes before the status is looked at, so that the state of another company's request is
        // not told in the reply.
        exigeTarea(call, db, tarea);
        // Pending, processing and sending requests can be cancelled. One already cancelled (5), or
        // in any other state, is left untouched, so repeating a cancellation does not move CAL_FIN
        // or add a second log line.
        if (estatus != kEnvPendiente && estatus != kEnvProcesando && estatus != kEnvEnviando) {
            mensaje(out, QStringLiteral("La solicitud de envío %1 ya no se puede cancelar").arg(folio));
            return;
        }
        // The new status, the end time and the log line are committed as one change.
        SqlTransaction transaction(db);
        sqlExec(db,
                QStringLiteral("UPDATE CAL_SOLICITUD SET CAL_ESTATUS = ?, CAL_FIN = ? WHERE CAL_FOLIO = ?"),
                {kEnvCancelado, ahora(), folio});
        bitacora(db, folio, tarea, call.session->usuario,
                 QStringLiteral("Solicitud de envío %1 cancelada").arg(folio));
        transaction.commit();
        mensaje(out, QString());
    }

    // The requests of the company's tasks and the sendings' log of its tasks.
    void getSolicitudEnvio(OperationCall &call, JsonWriter &out)
    {
        // The same "Tipo" parameter filters a different column in each of these three reads: the
        // status of a request, the kind of a log line, or the status of an e-mail.
        leeDeTareas(call, out, "CAL_SOLICITUD", "CAL_ESTATUS", "CAL_FECHA");
    }
    void getBitacoraReportes(OperationCall &call, JsonWriter &out)
    {
        leeDeTareas(call, out, "CAL_BITACORA", "BI_TIPO", "BI_FECHA");
    }
    void getBitacoraCorreos(OperationCall &call, JsonWriter &out)
    {
        leeDeTareas(call, out, "CAL_EMAIL", "EE_STATUS", "EE_FEC_IN");
    }
    // The e-mails of the company's sendings, as the log without a filter.
    void getSistEnvioEmail(OperationCall &call, JsonWriter &out)
    {
        exige(call, DerechoConsulta);
        // CAL_EMAIL has no company column, so the join supplies one to filter on. Being an inner
        // join, it drops e-mails whose task is no longer in CALENDARIO. The subquery takes the
        // table's own name as its alias.
        lee(call, out, "CAL_EMAIL", {{QStringLiteral("CM_CODIGO"), empresaDeSesion(call)}},
            QStringLiteral("(SELECT X.*, C.CM_CODIGO FROM CAL_EMAIL X JOIN CALENDARIO C ON C.CA_FOLIO = "
                           "X.CA_FOLIO) CAL_EMAIL"));
    }

private:
    // The reference points into the catalogue that lives until the program ends, so it can be
    // kept; a caller that wants to add columns must copy it, as lee and leeDeTareas do.
    static const TableDef &tabla(const char *nombre)
    {
        return EnviosHandlers::catalogo().table(QString::fromLatin1(nombre));
    }

    // Callers go on without testing a result, so a missing right has to end the call by raising.
    void exige(const OperationCall &call, int bits)
    {
        sistemaExigeDerecho(m_rights, call, EnviosHandlers::kDerechoEnvios, bits);
    }

    static QString empresaDeSesion(const OperationCall &call)
    {
        return EnviosHandlers::empresaDeSesion(call);
    }

    static void exigeTarea(const OperationCall &call, const QSqlDatabase &db, int tarea)
    {
        EnviosHandlers::exigeTarea(call, db, tarea);
    }

    // Takes the time from the storage's clock, in milliseconds since the epoch, and gives it as
    // local time. The times and days written by the direct SQL here come from it.
    QDateTime ahora() const { return QDateTime::fromMSecsSinceEpoch(m_storage.clock()()); }

    // Opens no transaction of its own: it must run inside the caller's, so that the line is kept
    // or lost with the change it tells of. Lines written here have BI_TIPO 0, so a log read with
    // "Tipo" 0 includes them.
    void bitacora(const QSqlDatabase &db, int solicitud, int tarea, int usuario, const QString &texto)
    {
        const int folio =
            sqlScalar(db, QStringLiteral("SELECT COALESCE(MAX(BI_FOLIO), 0) + 1 FROM CAL_BITACORA")).toInt();
        sqlExec(db,
                QStringLiteral(
                    "INSERT INTO CAL_BITACORA (BI_FOLIO, CAL_FOLIO, CA_FOLIO, BI_TIPO, BI_FECHA, BI_TEXTO, "
                    "US_CODIGO) VALUES (?, ?, ?, 0, ?, ?, ?)"),
                {folio, solicitud, tarea, ahora().date(), texto, usuario});
    }

    static void mensaje(JsonWriter &out, const QString &texto)
    {
        out.beginObject().name(QLatin1String("Mensaje")).string(texto).endObject();
    }

    // Despite its name, filtro replaces the table's FROM and is not a condition. It goes into the
    // SQL as text, so it must be written by the server and hold nothing from the request, and it
    // must yield a CM_CODIGO column, which is added to the definition along with it.
    void lee(const OperationCall &call, JsonWriter &out, const char *nombre,
             std::vector<std::pair<QString, QVariant>> iguales, const QString &filtro = {})
    {
        // A copy, because the changes below would otherwise stay in the shared catalogue and
        // affect later reads.
        TableDef def = tabla(nombre);
        if (!filtro.isEmpty()) {
            def.from = filtro;
            def.columns.push_back(
                columna("CM_CODIGO", FieldType::String, 10, false, QStringLiteral("CM_CODIGO")));
        }
        TableRead read;
        read.equals = std::move(iguales);
        read.operationName = call.operationName;
        DeltaRequest::writePacket(out, DataSetOperations::readTable(m_storage.sistema(), def, read));
    }

    void leeMiembros(OperationCall &call, JsonWriter &out, const char *nombre)
    {
        exige(call, DerechoConsulta);
        const int tarea = RequestReader(call.request, call.operationName).integer(QLatin1String("Folio"));
        // Member rows carry only the task's number, so the company is checked on the task before
        // its rows are read.
        exigeTarea(call, m_storage.sistema(), tarea);
        lee(call, out, nombre, {{QStringLiteral("CA_FOLIO"), tarea}});
    }

    // The rows of the company's tasks alone, through a FROM of server text over bound columns, with
    // their task's name, report and frequency, kept by the parameters: "Tipo" (the column of the
    // kind; -1 or missing, all), the days from "FechaInicial" to "FechaFinal" on the column of the
    // date, and "Folio" (the request of the log lines).
    void leeDeTareas(OperationCall &call, JsonWriter &out, const char *nombre, const char *tipo,
                     const char *fecha)
    {
        exige(call, DerechoConsulta);
        const VelaParams p = parametrosDe(call);
        const QString tablaBase = QString::fromLatin1(nombre);
        TableDef def = tabla(nombre);
        // One arg call fills both %1 marks, giving the base table and the alias the same name. The
        // table name comes from the handlers' literals. The task's columns leave the subquery with
        // the suffix _T, and the definitions below must name exactly these aliases.
        def.from = QStringLiteral("(SELECT X.*, C.CM_CODIGO, C.CA_NOMBRE AS CA_NOMBRE_T, C.CA_REPORT AS "
                                  "CA_REPORT_T, C.CA_FREC AS CA_FREC_T FROM %1 X JOIN CALENDARIO C ON "
                                  "C.CA_FOLIO = X.CA_FOLIO) %1")
                       .arg(tablaBase);
        def.columns.push_back(
            columna("CM_CODIGO", FieldType::String, 10, false, QStringLiteral("CM_CODIGO")));
        def.columns.push_back(
            columna("CA_NOMBRE", FieldType::String, 50, false, QStringLiteral("CA_NOMBRE_T")));
        def.columns.push_back(
            columna("CA_REPORT", FieldType::Integer, 0, false, QStringLiteral("CA_REPORT_T")));
        def.columns.push_back(columna("CA_FREC", FieldType::SmallInt, 0, false, QStringLiteral("CA_FREC_T")));
        QStringList condiciones;
        const int i = p.indexOf(QStringLiteral("Tipo"));
        // Zero is a real kind and does filter, as in "BI_TIPO = 0"; only negative, null or empty
        // values mean all. The value passes through toInt, so nothing but a number enters the SQL
        // text.
        if (i >= 0 && !p.at(i).value.isNull() && !p.at(i).value.isEmpty() && p.at(i).value.toInt() >= 0) {
            condiciones << QStringLiteral("%1 = %2").arg(QLatin1String(tipo)).arg(p.at(i).value.toInt());
        }
        // The third item is the number of days to add. The final day moves on by one and is
        // compared with "<", so the whole day counts even in columns with a time: from the 5th to
        // the 7th becomes >= the 5th and < the 8th, which keeps a row of the 7th at 18:30.
        for (const auto &[parametro, operador, dias] :
             {std::tuple{"FechaInicial", ">=", 0}, std::tuple{"FechaFinal", "<", 1}}) {
            const int j = p.indexOf(QLatin1String(parametro));
            if (j >= 0 && !p.at(j).value.isNull() && !p.at(j).value.isEmpty()) {
                const QDate dia = p.at(j).value.toDateTime().toQDate();
                // 30 December 1899 is day zero of OLE dates, the value an unset date arrives with,
                // so it sets no limit. The text added below is formatted from the parsed date, not
                // copied from the request.
                if (dia.isValid() && dia != QDate(1899, 12, 30)) {
                    condiciones << QStringLiteral("%1 %2 '%3'")
                                       .arg(QLatin1String(fecha), QLatin1String(operador),
                                            dia.addDays(dias).toString(Qt::ISODate));
                }
            }
        }
        // Here "Folio" is a request's number, whereas in the member operations the parameter of
        // the same name is a task's.
        const int k = p.indexOf(QStringLiteral("Folio"));
        if (k >= 0 && !p.at(k).value.isNull() && !p.at(k).value.isEmpty()) {
            condiciones << QStringLiteral("CAL_FOLIO = %1").arg(p.at(k).value.toInt());
        }
        TableRead read;
        // The company is set apart from the optional conditions, so it holds even when the filter
        // is empty; in that case all the rows of the company's tasks are returned.
        read.equals = {{QStringLiteral("CM_CODIGO"), empresaDeSesion(call)}};
        read.filter = condiciones.join(QStringLiteral(" AND "));
        read.operationName = call.operationName;
        DeltaRequest::writePacket(out, DataSetOperations::readTable(m_storage.sistema(), def, read));
    }

    // The parameter list of a read; none when the request carries an empty one.
    static VelaParams parametrosDe(const OperationCall &call)
    {
        const RequestReader r(call.request, call.operationName);
        const OleVariant valor = r.variant(QLatin1String("Parametros"));
        // Left empty, the list gives -1 for each name looked up, and leeDeTareas then adds no
        // condition.
        VelaParams p;
        if (!valor.isNull() && !valor.isEmpty()) {
            p = r.parametros();
        }
        return p;
    }

    // A task's members: every row of the task that the request names, which is the company's, and of
    // the session's user's change.
    void grabaMiembros(OperationCall &call, JsonWriter &out, const char *nombre, const char *cambio, int bit)
    {
        const RequestReader r(call.request, call.operationName);
        const PacketContent delta = DeltaRequest::delta(r);
        r.integer(QLatin1String("ErrorCount"));
        const int tarea = r.integer(QLatin1String("Folio"));
        const TableDef &def = tabla(nombre);
        if (delta.fields.empty()) {
            DeltaRequest::writeNothingToSave(out, def);
            return;
        }
        if (!CalendarioReportesHandlers::puedeMiembros(m_rights, call, bit)) {
            sistemaNiega(call);
        }
        exigeTarea(call, m_storage.sistema(), tarea);
        // Another user is subscribed only with the right to subscribe others.
        const int campoUsuario = campoDelPaquete(delta, "US_CODIGO");
        // A packet without US_CODIGO gives a negative index and skips this check; CAL_ROL has no
        // such column, so it concerns the users' table.
        if (campoUsuario >= 0 &&
            !sistemaTieneDerecho(m_rights, *call.session, SuscripcionesHandlers::kDerechoSuscribirOtros,
                                 DerechoConsulta)) {
            const std::vector<SistemaSlot> originales = sistemaOriginales(delta, def.name);
            for (SistemaSlot slot = 0; slot < delta.rows.slotCount(); ++slot) {
                if (delta.status[slot] == DeltaStatus::Original) {
                    continue;
                }
                const bool cambiada = delta.status[slot] == DeltaStatus::Modified;
                // For a modified row both the old and the new user must be the session's. Without
                // the right, user 7 may not change a row from 7 to 9, nor from 9 to 7. Other rows
                // have a single user to check, and the empty second value is passed over.
                for (const QVariant &usuario :
                     {sistemaCelda(delta, campoUsuario, cambiada ? originales[slot] : slot),
                      cambiada ? sistemaValorNuevo(delta, originales, campoUsuario, slot) : QVariant()}) {
                    if (!usuario.isNull() && usuario.toInt() != call.session->usuario) {
                        sistemaNiega(call);
                    }
                }
            }
        }
        const int campoTarea = sistemaCampoExigido(delta, "CA_FOLIO", def.name);
        const int campoCambio = campoDelPaquete(delta, cambio);
        const PacketContent escrito =
            sistemaReescribe(delta, {}, [&](SistemaSlot slot, int field) -> std::optional<SistemaCeldaNueva> {
                const bool modificada = delta.status[slot] == DeltaStatus::Modified;
                // The check rides on the rewrite, which finishes before aplica is called. An
                // inserted row that leaves CA_FOLIO null reads as 0, so for task 3 it raises an
                // error instead of taking the number from the request.
                if (field == campoTarea && delta.status[slot] != DeltaStatus::Original) {
                    const QVariant valor = sistemaCelda(delta, field, slot);
                    if (!(modificada && valor.isNull()) && valor.toInt() != tarea) {
                        throw Error(QStringLiteral("%1: los miembros deben ser de la tarea %2")
                                        .arg(call.operationName)
                                        .arg(tarea));
                    }
                }
                if (field == campoCambio && (delta.status[slot] == DeltaStatus::Inserted || modificada)) {
                    return SistemaCeldaNueva{call.session->usuario, false};
                }
                return std::nullopt;
            });
        aplica(out, def, escrito);
    }

    // The last step of both packet writes. It checks neither rights nor company, so callers must
    // have done so on the packet they hand over.
    void aplica(JsonWriter &out, const TableDef &def, const PacketContent &delta)
    {
        DeltaOptions options;
        options.database = QStringLiteral("COMPARTE");
        DeltaRequest::writeReconcile(
            out, DeltaRequest::apply(m_storage.sistema(), EnviosHandlers::catalogo(), def, delta, options));
    }

    // Not owned: the storage and the rights table must outlive this service and the operation rows
    // that call it.
    ServerStorage &m_storage;
    RightsTable &m_rights;
};

} // namespace

// Raises instead of returning an empty code, so callers can compare and filter with the result
// without testing it.
QString EnviosHandlers::empresaDeSesion(const OperationCall &call)
{
    if (call.session->empresa.isEmpty()) {
        throw Error(QStringLiteral("%1: la sesión no tiene empresa").arg(call.operationName));
    }
    return call.session->empresa;
}

void EnviosHandlers::exigeTarea(const OperationCall &call, const QSqlDatabase &db, int tarea)
{
    // Number and company are tested in one query, so a task that does not exist and one of another
    // company get the same error.
    if (!sqlScalar(db, QStringLiteral("SELECT 1 FROM CALENDARIO WHERE CA_FOLIO = ? AND CM_CODIGO = ?"),
                   {tarea, empresaDeSesion(call)})
             .isValid()) {
        throw Error(QStringLiteral("%1: la tarea %2 no es de la empresa").arg(call.operationName).arg(tarea));
    }
}

const TableCatalog &EnviosHandlers::catalogo()
{
    // Built on the first call and kept for the rest of the program; C++ guarantees a single
    // initialisation even if several threads arrive at once.
    static const TableCatalog catalog = envCreaCatalogo();
    return catalog;
}

std::vector<OperationRow> EnviosHandlers::operacionesSistema(ServerStorage &storage, RightsTable &rights)
{
    using S = EnviosServicio;
    // All the rows are made from one shared service. The names are those the client calls, so they
    // cannot be changed on this side alone.
    std::vector<OperationRow> filas = filasConSesion(
        std::make_shared<S>(storage, rights), {{"GetTareaCalendario", &S::getTareaCalendario},
                                               {"GrabaCalendario", &S::grabaCalendario},
                                               {"GetTareaUsuario", &S::getTareaUsuario},
                                               {"GrabaTareaUsuario", &S::grabaTareaUsuario},
                                               {"GetTareaRoles", &S::getTareaRoles},
                                               {"GrabaTareaRoles", &S::grabaTareaRoles},
                                               {"AgregarSolicitudEnvioProgramado", &S::agregarSolicitud},
                                               {"CancelarEnvio", &S::cancelarEnvio},
                                               {"GetSolicitudEnvio", &S::getSolicitudEnvio},
                                               {"GetBitacoraReportes", &S::getBitacoraReportes},
                                               {"GetBitacoraCorreos", &S::getBitacoraCorreos},
                                               {"GetSistEnvioEmail", &S::getSistEnvioEmail}});
    // The reads that carry the company record.
    for (OperationRow &fila : filas) {
        // Decided by the name: "GetTareaRoles" is marked, while "GrabaTareaRoles",
        // "AgregarSolicitudEnvioProgramado" and "CancelarEnvio" are not. A new read whose name
        // does not begin with "Get" would go unmarked.
        fila.empresa = fila.operation.startsWith(QLatin1String("Get"));
    }
    return filas;
}

} // namespace cardo
