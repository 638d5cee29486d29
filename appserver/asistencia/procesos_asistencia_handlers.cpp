/*
 * Answers one read-only request: it checks the company and the date range, takes the employees
 * from the shared verification filters, and writes their mismatched cards as a data packet. The
 * operation row built at the end ties the request to its right and calls the list function, which
 * throws on a bad range before any card is read.
 */
#include "appserver/asistencia/procesos_asistencia_handlers.h"

#include "appserver/core/data_packet_writer.h"
#include "appserver/core/delta_request.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/procesos/lista_verificacion.h"
#include "appserver/procesos/parametros_proceso.h"
#include "foundation/date_time.h"
#include "foundation/error.h"
#include "foundation/vela_params.h"
#include "server_api/procesos/procesos_derechos.h"

#include <QDate>
#include <QSqlQuery>

namespace cardo {

namespace {

// Keeps the first ten characters, so a stored time part does not matter: "2024-03-05T08:00:00" is
// read as 2024-03-05 and becomes its day number. Null or unreadable text gives a null value, which
// leaves the date field empty.
QVariant paDias(const QVariant &iso)
{
    const QDate fecha = QDate::fromString(iso.toString().left(10), Qt::ISODate);
    return fecha.isValid() ? QVariant(double(DateTime::fromQDate(fecha).days())) : QVariant();
}

QByteArray paListaIncapacidades(const QSqlDatabase &db, const VelaParams &p, const QString &operationName)
{
    const QDate inicial = fechaParametro(p, "dInicial");
    const QDate final = fechaParametro(p, "dFinal");
    // Validity is tested first because comparing or subtracting invalid dates means nothing. Both
    // ends belong to the range, so a difference of 400 still passes and covers 401 days.
    if (!inicial.isValid() || !final.isValid() || inicial > final || inicial.daysTo(final) > 400) {
        throw Error(QStringLiteral("Rango de fechas inválido"));
    }
    const bool bajas = valorParametro(p, "Bajas").toString().trimmed().toUpper() == QLatin1String("S");
    DataPacketWriter writer({
        {QStringLiteral("CB_CODIGO"), FieldType::Integer},
        {QStringLiteral("PRETTYNAME"), FieldType::String, 92},
        {QStringLiteral("AU_FECHA"), FieldType::Date},
        {QStringLiteral("AU_TIPO"), FieldType::String, 3},
        {QStringLiteral("TB_ELEMENT"), FieldType::String, 30},
        {QStringLiteral("IN_SUA_INI"), FieldType::Date},
        {QStringLiteral("IN_SUA_FIN"), FieldType::Date},
        {QStringLiteral("IN_NUMERO"), FieldType::String, 8},
        {QStringLiteral("AU_STATUS"), FieldType::Integer},
        {QStringLiteral("AU_TIPODIA"), FieldType::Integer},
    });
    for (const int numero : ListaVerificacion::empleados(db, p, operationName)) {
        // The disability's end date is the first day outside it: one from 2024-03-04 to 2024-03-07
        // matches the cards of the 4th, 5th and 6th. SUBSTR drops any time part so that the ISO
        // texts compare as dates. COALESCE makes a card without an incidence count as different; a
        // plain <> against null would drop it. The LEFT JOIN keeps cards whose incidence code has
        // no catalog entry.
        QSqlQuery q = sqlExec(
            db,
            QStringLiteral(
                "SELECT A.CB_CODIGO, E.CB_APE_PAT || ' ' || COALESCE(E.CB_APE_MAT, '') || ', ' || "
                "E.CB_NOMBRES, "
                "A.AU_FECHA, COALESCE(A.AU_TIPO, ''), COALESCE(T.TB_ELEMENT, ''), I.IN_SUA_INI, "
                "I.IN_SUA_FIN, "
                "COALESCE(I.IN_NUMERO, ''), A.AU_STATUS, A.AU_TIPODIA FROM AUSENCIA_NOM A JOIN EMPLEADO E ON "
                "E.CB_CODIGO = A.CB_CODIGO JOIN INCAPACI I ON I.CB_CODIGO = A.CB_CODIGO AND "
                "SUBSTR(A.AU_FECHA, "
                "1, 10) >= SUBSTR(I.IN_FEC_INI, 1, 10) AND SUBSTR(A.AU_FECHA, 1, 10) < SUBSTR(I.IN_FEC_FIN, "
                "1, "
                "10) LEFT JOIN INCIDEN T ON T.TB_CODIGO = I.IN_TIPO WHERE A.CB_CODIGO = ? AND "
                "SUBSTR(A.AU_FECHA, 1, 10) >= ? AND SUBSTR(A.AU_FECHA, 1, 10) <= ? AND COALESCE(A.AU_TIPO, "
                "'') <> I.IN_TIPO AND (? = 1 OR E.CB_ACTIVO = 'S') ORDER BY A.AU_FECHA"),
            {numero, inicial.toString(Qt::ISODate), final.toString(Qt::ISODate), bajas ? 1 : 0});
        while (q.next()) {
            // The values go in by position and must follow the order of the writer's fields above.
            writer.addRow({q.value(0).toInt(), q.value(1).toString(), paDias(q.value(2)),
                           q.value(3).toString(), q.value(4).toString(), paDias(q.value(5)),
                           paDias(q.value(6)), q.value(7).toString(), q.value(8).toInt(),
                           q.value(9).toInt()});
        }
    }
    return writer.packet();
}

} // namespace

std::vector<OperationRow> ProcesosAsistenciaHandlers::operaciones(ServerStorage &storage)
{
    const DerechoProceso *derecho = derechoDeProceso(kProcesoAjusteIncapacidades);
    // The handler runs after this function has returned, so it captures a pointer; the storage has
    // to outlive the returned rows.
    ServerStorage *const almacen = &storage;
    return {OperationRow{
        QStringLiteral("AjustarIncapaCalGetLista"), Acceso::ConDerecho,
        derecho != nullptr ? derecho->derecho : 0, derecho != nullptr ? derecho->bits : 0,
        [almacen](OperationCall &call, JsonWriter &out) {
            if (call.empresa.isEmpty()) {
                throw Error(QStringLiteral("%1: no hay una empresa abierta").arg(call.operationName));
            }
            const RequestReader r(call.request, call.operationName);
            const VelaParams p = r.parametros();
            DeltaRequest::writePacket(
                out, paListaIncapacidades(almacen->empresaSoloLectura(call.empresa), p, call.operationName));
        },
        true}};
}

} // namespace cardo
