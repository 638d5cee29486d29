/*
 * Lists and saves the rows of EMP_POLIZA for an employee and gives the highest order number in use
 * within a policy term. operaciones ties each operation to the right it asks for, and catalogo
 * holds the table's description, shared by reads and writes. A save goes through
 * grabaRegistrosEmpleado, which checks the rights for the kinds of change in the delta, asks a
 * callback about each row and writes the ones not refused. For policies that callback runs
 * sgeRechazoVencida first and sgeRechazo after it.
 */
#include "appserver/recursos/seguros_empleado_servidor.h"

#include "appserver/core/data_set_operations.h"
#include "appserver/core/delta_request.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "foundation/error.h"

#include <QDate>

namespace cardo {

namespace {

// The key has four columns, so an employee may have several rows in the same term of the same
// policy, told apart by EP_ORDEN.
TableCatalog sgeCreaCatalogo()
{
    TableCatalog catalog;
    TableDef polizas = tablaDef("EMP_POLIZA",
                                {columna("CB_CODIGO", FieldType::Integer, 0, true),
                                 columna("PM_CODIGO", FieldType::String, 8, true),
                                 columna("PV_REFEREN", FieldType::String, 20, true),
                                 columna("EP_ORDEN", FieldType::Integer, 0, true),
                                 columna("EP_TIPO", FieldType::SmallInt, 0, true),
                                 columna("EP_ASEGURA", FieldType::SmallInt, 0, true),
                                 columna("PA_RELACIO", FieldType::SmallInt),
                                 columna("PA_FOLIO", FieldType::SmallInt),
                                 columna("EP_CERTIFI", FieldType::String, 30, true),
                                 columna("EP_FEC_INI", FieldType::Date),
                                 columna("EP_FEC_FIN", FieldType::Date),
                                 columna("EP_CFIJO", FieldType::Float),
                                 columna("EP_CPOLIZA", FieldType::Float),
                                 columna("EP_CTITULA", FieldType::Float),
                                 columna("EP_CEMPRES", FieldType::Float),
                                 columna("EP_STATUS", FieldType::SmallInt, 0, true),
                                 columna("EP_CANCELA", FieldType::String, 1, true),
                                 columna("EP_CAN_FEC", FieldType::Date),
                                 columna("EP_CAN_MON", FieldType::Float),
                                 columna("EP_CAN_MOT", FieldType::String, 100),
                                 columna("EP_END_ALT", FieldType::String, 30),
                                 columna("EP_END_CAN", FieldType::String, 30),
                                 columna("EP_OBSERVA", FieldType::Memo),
                                 columna("EP_FEC_REG", FieldType::Date),
                                 columna("US_CODIGO", FieldType::Integer, 0, true)},
                                {QStringLiteral("CB_CODIGO"), QStringLiteral("PM_CODIGO"),
                                 QStringLiteral("PV_REFEREN"), QStringLiteral("EP_ORDEN")});
    // CB_CODIGO is not in the order because the read below is limited to one employee.
    polizas.orderBy = QStringLiteral("PM_CODIGO, PV_REFEREN, EP_ORDEN");
    catalog.add(std::move(polizas));
    return catalog;
}

// Why a new or changed employee policy cannot be written; empty when it can.
QString sgeRechazo(const QSqlDatabase &db, const PacketContent &delta, ColumnStore::Slot s)
{
    // Only rows that will leave data behind are checked; a deletion passes, even if its policy
    // term no longer exists.
    if (delta.status[s] != DeltaStatus::Inserted && delta.status[s] != DeltaStatus::Modified) {
        return {};
    }
    // A modified row may leave untouched cells marked as unchanged, so the checks ask for the
    // final value of a column and not for the raw cell of the slot.
    const auto valor = [&](const char *campo) {
        return valorFinalDelPaquete(delta, campoDelPaquete(delta, campo), s);
    };
    const QVariant empleado = valor("CB_CODIGO");
    // The checks stop at the first failure and return its message, so the user gets one reason at
    // a time and the later queries are not run.
    if (!sqlScalar(db, QStringLiteral("SELECT 1 FROM EMPLEADO WHERE CB_CODIGO = ?"), {empleado}).isValid()) {
        return QStringLiteral("No Existe el Empleado #%1").arg(empleado.toInt());
    }
    if (valor("EP_CERTIFI").toString().trimmed().isEmpty()) {
        return QString::fromUtf8("Certificado de Póliza no puede quedar Vacío");
    }
    const QString poliza = valor("PM_CODIGO").toString();
    const QString referencia = valor("PV_REFEREN").toString();
    // The policy and its reference together name one term; its dates are the limits for the
    // enrolment.
    QSqlQuery q =
        sqlExec(db,
                QStringLiteral("SELECT PV_FEC_INI, PV_FEC_FIN FROM POLIZA_VIG WHERE PM_CODIGO = ? AND "
                               "PV_REFEREN = ?"),
                {poliza, referencia});
    if (!q.next()) {
        return QString::fromUtf8("No Existe la Vigencia %1 de la Póliza %2").arg(referencia, poliza);
    }
    // Only the first ten characters are parsed, so a stored date followed by a time is still read:
    // "2024-01-01 00:00:00" gives 2024-01-01.
    const QDate desde = QDate::fromString(q.value(0).toString().left(10), Qt::ISODate);
    const QDate hasta = QDate::fromString(q.value(1).toString().left(10), Qt::ISODate);
    const QDate inicio = valor("EP_FEC_INI").toDate();
    const QDate fin = valor("EP_FEC_FIN").toDate();
    // The end must be later than the start; equal dates are refused. Testing validity here also
    // means that the comparison below works on real dates.
    if (!inicio.isValid() || !fin.isValid() || inicio >= fin) {
        return QStringLiteral("Fecha Final debe ser Mayor a la Fecha Inicial");
    }
    // The limits are inclusive. In a term from 2024-01-01 to 2024-12-31 an enrolment with exactly
    // those dates passes, while one that starts on 2023-12-31 or ends on 2025-01-01 is refused.
    if (inicio < desde || hasta < fin) {
        return QString::fromUtf8("Las Fechas de Vigencia estan fuera de Rango de la Póliza Seleccionada");
    }
    return {};
}

// An expired enrolment ("Vencida" as it was read) is changed or deleted only with the expired
// policies' right; empty when the row may go on to the other checks.
QString sgeRechazoVencida(const PacketContent &delta, ColumnStore::Slot s, bool puedeVencidas)
{
    if (puedeVencidas) {
        return {};
    }
    const int status = campoDelPaquete(delta, "EP_STATUS");
    // The slot that holds the row as it was read. A deleted row carries its own old values; a
    // modified one has them in the original just before it, so a change in slot 4 is judged by
    // slot 3. Looking at the old status matters when the same edit also changes EP_STATUS.
    ColumnStore::Slot leido = ColumnStore::kNoSlot;
    if (delta.status[s] == DeltaStatus::Deleted) {
        leido = s;
    } else if (delta.status[s] == DeltaStatus::Modified && s > 0 &&
               delta.status[s - 1] == DeltaStatus::Original) {
        leido = s - 1;
    }
    // An inserted row has no earlier state, so it goes on to the other checks, as does a row whose
    // old status is not the expired one.
    if (status < 0 || leido == ColumnStore::kNoSlot ||
        valorDelPaquete(delta, status, leido).toInt() != SegurosEmpleadoServidor::kStatusVencida) {
        return {};
    }
    return delta.status[s] == DeltaStatus::Deleted
               ? QString::fromUtf8("No Tiene Permisos para Borrar Pólizas Vencidas")
               : QString::fromUtf8("No Tiene Permiso Para Modificar Pólizas Vencidas");
}

} // namespace

// General save for a table of employee records: the caller supplies the catalogue, the table, the
// right, the words for the message and the test of each row. rechazo returns an empty text to
// accept a row, and any other text becomes its refusal.
void grabaRegistrosEmpleado(ServerStorage &storage, RightsTable &rights, OperationCall &call, JsonWriter &out,
                            const TableCatalog &catalogo, const TableDef &tabla, int derecho,
                            const QString &que,
                            const std::function<QString(const QSqlDatabase &db, const PacketContent &delta,
                                                        ColumnStore::Slot s)> &rechazo)
{
    const RequestReader r(call.request, call.operationName);
    const PacketContent delta = DeltaRequest::delta(r, QLatin1String("Delta"));
    r.integer(QLatin1String("ErrorCount"));
    // The bits follow from the changes that the delta carries, so a user needs the rights for what
    // he did and no more. A result of 0 asks for no right.
    const int bits = DataSetOperations::bitsNeeded(delta);
    if (bits != 0 && !rights.tieneDerecho(call.session->grupo, call.empresa, derecho, bits)) {
        throw Error(
            QString::fromUtf8("%1: el usuario no tiene derecho a grabar %2").arg(call.operationName, que));
    }
    // A delta without fields has nothing to apply; the answer is written before the company's
    // database is opened.
    if (delta.fields.empty()) {
        DeltaRequest::writeNothingToSave(out, tabla);
        return;
    }
    const QSqlDatabase db = storage.empresa(call.empresa);
    DeltaOptions options;
    options.database = call.empresa;
    // The test receives slots of the full delta, while apply gets parte, the delta without the
    // refused rows. The callbacks hold db and options by reference, which is enough because they
    // run before this statement ends.
    DeltaRequest::writeReconcile(out, DeltaRequest::applyExcept(
                                          delta, [&](ColumnStore::Slot s) { return rechazo(db, delta, s); },
                                          [&](const PacketContent &parte) {
                                              return DeltaRequest::apply(db, catalogo, tabla, parte, options);
                                          }));
}

const TableCatalog &SegurosEmpleadoServidor::catalogo()
{
    // Built on the first call and kept until the program ends, so references to its tables stay
    // valid. The language makes this first construction happen once even with several threads.
    static const TableCatalog catalog = sgeCreaCatalogo();
    return catalog;
}

std::vector<OperationRow> SegurosEmpleadoServidor::operaciones(ServerStorage &storage, RightsTable &rights)
{
    // The lambdas are stored and run after this function has returned. They copy these pointers,
    // since capturing the parameters by value would copy the objects themselves; the storage and
    // the rights must outlive the rows.
    ServerStorage *const almacen = &storage;
    RightsTable *const derechos = &rights;
    std::vector<OperationRow> rows;
    rows.push_back(
        {QStringLiteral("GetSegurosGastosMedicos"), Acceso::ConDerecho, kDerechoPolizas, DerechoConsulta,
         [almacen](OperationCall &call, JsonWriter &out) {
             const RequestReader r(call.request, call.operationName);
             TableRead read;
             // Limits the read to the employee in the request; the order comes from the table's
             // definition.
             read.equals = {{QStringLiteral("CB_CODIGO"), r.integer(QLatin1String("Empleado"))}};
             read.operationName = call.operationName;
             DeltaRequest::writePacket(
                 out, DataSetOperations::readTable(almacen->empresaSoloLectura(call.empresa),
                                                   catalogo().table(QStringLiteral("EMP_POLIZA")), read));
         },
         true});
    // The write checks the bits of the changes it carries.
    rows.push_back(
        {QStringLiteral("GrabaSegurosGastosMedicos"), Acceso::ConSesion, 0, 0,
         [almacen, derechos](OperationCall &call, JsonWriter &out) {
             // Looked up once per request and passed to the row test as a plain bool, so the
             // rights are not consulted again for each row.
             const bool vencidas =
                 derechos->tieneDerecho(call.session->grupo, call.empresa, kDerechoPolizas, kDerechoVencidas);
             grabaRegistrosEmpleado(
                 *almacen, *derechos, call, out, catalogo(), catalogo().table(QStringLiteral("EMP_POLIZA")),
                 kDerechoPolizas, QString::fromUtf8("las pólizas del empleado"),
                 [vencidas](const QSqlDatabase &db, const PacketContent &delta, ColumnStore::Slot s) {
                     const QString rechazo = sgeRechazoVencida(delta, s, vencidas);
                     // The test for expired policies needs no query, so it goes first; the checks
                     // against the database run only for rows that pass it.
                     return rechazo.isEmpty() ? sgeRechazo(db, delta, s) : rechazo;
                 });
         },
         true});
    rows.push_back(
        {QStringLiteral("GetMaxOrden"), Acceso::ConDerecho, kDerechoPolizas, DerechoConsulta,
         [almacen](OperationCall &call, JsonWriter &out) {
             const RequestReader r(call.request, call.operationName);
             // MAX over no rows is null, and COALESCE turns it into 0. Orders 1 and 2 give 2 and a
             // term without rows gives 0. The value is the highest in use, not the next one, and
             // asking for it reserves nothing.
             const QVariant v = sqlScalar(
                 almacen->empresaSoloLectura(call.empresa),
                 QStringLiteral("SELECT COALESCE(MAX(EP_ORDEN), 0) FROM EMP_POLIZA WHERE CB_CODIGO = ? "
                                "AND PM_CODIGO = ? AND PV_REFEREN = ?"),
                 {r.integer(QLatin1String("Empleado")), r.text(QLatin1String("Poliza")),
                  r.text(QLatin1String("Vigencia"))});
             out.beginObject().name(QLatin1String("Result")).number(v.toInt()).endObject();
         },
         true});
    return rows;
}

} // namespace cardo
