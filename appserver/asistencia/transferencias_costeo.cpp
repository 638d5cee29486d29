/*
 * Lists, registers, deletes and totals transfers of employees' hours from one cost center to
 * another, kept in TRANSFER. The two list operations run on the read-only connection and answer
 * packets; aplica does the writing and returns log lines with the total first. Both paths read the
 * cost level from the company's globals, since it decides which CB_NIVEL column holds an
 * employee's own center and which catalog checks a destination. The transfer run does not check
 * its hours, type or codes again, so revisa has to pass before aplica. Posted payroll periods
 * block a write unless the caller passes the result of puedeCambiarTarjeta as true.
 */
#include "appserver/asistencia/transferencias_costeo.h"
#include "foundation/catalogo_derechos.h"

#include "appserver/asistencia/asistencia_handlers.h"
#include "appserver/core/data_packet_writer.h"
#include "appserver/core/delta_request.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "appserver/procesos/lista_verificacion.h"
#include "appserver/procesos/parametros_proceso.h"
#include "appserver/procesos/procesos_handlers.h"
#include "foundation/client_data_set.h"
#include "foundation/date_time.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/vela_params.h"

#include <QDate>
#include <QMap>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>

namespace cardo {

namespace {

// A transfer with this status neither counts as an existing one for "SoloUnaTransferencia" nor
// adds hours to the costing.
constexpr int kTrCosStatusCancelada = 2;
// A period posted in part or in full.
constexpr int kTrCosStatusAfectada = 5;

const char *const kTrCosSinNivel = "El Nivel de Organigrama para Costeo no ha sido definido.";

// Never null: the table's texts are NOT NULL.
QString trCosTexto(const VelaParams &p, const char *nombre)
{
    // Trimming makes a value of blanks count as empty, which the callers take as "no filter" or
    // "not given".
    const QString texto = valorParametro(p, nombre).toString().trimmed();
    // A null QString would be bound as SQL NULL, so it is swapped for an empty text that is not
    // null.
    return texto.isNull() ? QStringLiteral("") : texto;
}

// Gives yyyy-MM-dd, the form the queries compare as text against the first ten characters of the
// stored dates; in that form text order is date order.
QString trCosIso(const QDate &fecha)
{
    return fecha.toString(Qt::ISODate);
}

// Turns a stored date text into the day number that the packet's Date field takes. Only the first
// ten characters are read, so "2024-03-05T08:00:00" counts as 2024-03-05; a text that is no date
// gives a null value.
QVariant trCosDias(const QVariant &iso)
{
    const QDate fecha = QDate::fromString(iso.toString().left(10), Qt::ISODate);
    return fecha.isValid() ? QVariant(double(DateTime::fromQDate(fecha).days())) : QVariant();
}

// The level's column in the employee's record; refuses a company without a cost level.
QString trCosColumnaNivel(const QSqlDatabase &db)
{
    const int nivel = TransferenciasCosteo::nivelCosteo(db);
    if (nivel == 0) {
        throw Error(QString::fromUtf8(kTrCosSinNivel));
    }
    // The level is 1 to 9 here, so the name can go straight into the SQL text: level 3 gives
    // "CB_NIVEL3". trCosRevisaTransferir cuts the eight characters before the digit, so the prefix
    // must keep its length.
    return QStringLiteral("CB_NIVEL%1").arg(nivel);
}

// The table name is pasted into the statement and must come from the code, not from a parameter;
// the key is bound.
bool trCosExisteClave(const QSqlDatabase &db, const QString &tabla, const QString &clave)
{
    return sqlScalar(db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TB_CODIGO = ?").arg(tabla), {clave})
               .toInt() > 0;
}

// Whether the date falls in a posted period of the employee's payroll type.
bool trCosFechaAfectada(const QSqlDatabase &db, int empleado, const QString &fecha)
{
    // Both ends of the period count: one from 2024-03-01 to 2024-03-15 holds the 15th. The payroll
    // type is the one the employee has now, and an employee without a record gives 0, thus false.
    return sqlScalar(
               db,
               QStringLiteral("SELECT COUNT(*) FROM PERIODO P JOIN EMPLEADO E ON E.CB_NOMINA = P.PE_TIPO "
                              "WHERE E.CB_CODIGO = ? AND P.PE_STATUS >= ? AND "
                              "SUBSTR(P.PE_FEC_INI, 1, 10) <= ? AND SUBSTR(P.PE_FEC_FIN, 1, 10) >= ?"),
               {empleado, kTrCosStatusAfectada, fecha, fecha})
               .toInt() > 0;
}

// An SQL expression that needs EMPLEADO under the alias E. Joining with a NULL would make the
// whole name NULL, hence the COALESCE on CB_APE_MAT, the one part it guards.
QString trCosNombre()
{
    return QStringLiteral("(E.CB_APE_PAT || ' ' || COALESCE(E.CB_APE_MAT, '') || ', ' || E.CB_NOMBRES)");
}

// Takes the employees the shared filters keep and narrows them by "CCOriginal", compared with the
// code in the cost level's column. The company's missing cost level is refused before a row is
// read.
QByteArray trCosListaEmpleados(const QSqlDatabase &db, const VelaParams &p, const QString &operationName)
{
    const QString columna = trCosColumnaNivel(db);
    const QString original = trCosTexto(p, "CCOriginal");
    DataPacketWriter writer({
        {QStringLiteral("CB_CODIGO"), FieldType::Integer},
        {QStringLiteral("PRETTYNAME"), FieldType::String, 92},
        {QStringLiteral("CC_CODIGO"), FieldType::String, 6},
    });
    for (const int numero : ListaVerificacion::empleados(db, p, operationName)) {
        QSqlQuery q =
            sqlExec(db,
                    QStringLiteral("SELECT %1, COALESCE(E.%2, '') FROM EMPLEADO E WHERE E.CB_CODIGO = ?")
                        .arg(trCosNombre(), columna),
                    {numero});
        // An employee without a record is passed over, and an empty "CCOriginal" keeps employees
        // of whatever center.
        if (!q.next() || (!original.isEmpty() && q.value(1).toString() != original)) {
            continue;
        }
        writer.addRow({numero, q.value(0).toString(), q.value(1).toString()});
    }
    return writer.packet();
}

// The WHERE of the cancel filters over TRANSFER T, with its values bound.
QString trCosFiltroCancelar(const VelaParams &p, QVariantList &valores)
{
    // Each condition adds its placeholders and its values in the same step. The values are bound
    // by position, so a new condition must append to both in the same order.
    QStringList partes;
    const QDate fecha = fechaParametro(p, "FechaInicial");
    if (fecha.isValid()) {
        partes << QStringLiteral("SUBSTR(T.AU_FECHA, 1, 10) = ?");
        valores << trCosIso(fecha);
    }
    // The column names come from this fixed table and only the values come from the request, which
    // is why the names may be pasted into the text.
    for (const auto &[parametro, columna] :
         {std::pair{"CCDestino", "T.CC_DESTINO"}, std::pair{"CCOriginal", "T.CC_ORIGEN"},
          std::pair{"Motivo", "T.TR_MOTIVO"}}) {
        const QString clave = trCosTexto(p, parametro);
        if (!clave.isEmpty()) {
            partes << QStringLiteral("%1 = ?").arg(QLatin1String(columna));
            valores << clave;
        }
    }
    const QString observa = trCosTexto(p, "Observa");
    if (!observa.isEmpty()) {
        // Two placeholders, so the same text is bound twice; a match in either TR_TEXTO or
        // TR_TXT_APR keeps the transfer.
        partes << QStringLiteral("(INSTR(T.TR_TEXTO, ?) > 0 OR INSTR(T.TR_TXT_APR, ?) > 0)");
        valores << observa << observa;
    }
    // Here 0 means no filter and the stored type is one less: 1 finds TR_TIPO 0 and 2 finds
    // TR_TIPO 1. The "Tipo" of a transfer run is the stored value itself, without this shift.
    const int tipo = valorParametro(p, "Tipo").toInt();
    if (tipo > 0) {
        partes << QStringLiteral("T.TR_TIPO = ?");
        valores << tipo - 1;
    }
    // Shifted like the type: 1 finds TR_STATUS 0, and 3 finds the cancelled ones, stored as 2.
    const int status = valorParametro(p, "Status").toInt();
    if (status > 0) {
        partes << QStringLiteral("T.TR_STATUS = ?");
        valores << status - 1;
    }
    const QString captura = trCosTexto(p, "Captura");
    if (!captura.isEmpty()) {
        partes << QStringLiteral("T.TR_GLOBAL = ?");
        valores << captura;
    }
    // The caller puts this text after an AND, so an empty filter still has to be a valid
    // condition.
    return partes.isEmpty() ? QStringLiteral("1 = 1") : partes.join(QStringLiteral(" AND "));
}

// Binds a list whose length is known only at run time, in list order. The query comes back already
// run and placed before its first row, so callers start with next().
QSqlQuery trCosExec(const QSqlDatabase &db, const QString &sentencia, const QVariantList &valores)
{
    QSqlQuery q(db);
    q.prepare(sentencia);
    for (const QVariant &valor : valores) {
        q.addBindValue(valor);
    }
    sqlRun(q);
    return q;
}

// What trCosCancela keeps of a transfer, so that it can finish reading the query before it
// deletes.
struct TrCosTransfer
{
    qint64 folio = 0;
    int empleado = 0;
    QString fecha;
};

// The transfers of the employees that the cancel filters keep, read with the columns of the list.
QSqlQuery trCosTransferencias(const QSqlDatabase &db, const VelaParams &p, int empleado)
{
    // The employee goes first because his placeholder stands before the filter's in the statement;
    // trCosFiltroCancelar then appends its own values behind it.
    QVariantList valores{empleado};
    const QString donde = trCosFiltroCancelar(p, valores);
    // The order of the columns is a contract: trCosListaCancelar copies the fifteen by position
    // into its fields, and trCosCancela reads the folio at 0 and the date at 5.
    return trCosExec(
        db,
        QStringLiteral("SELECT T.TR_FOLIO, T.CB_CODIGO, %1, T.CC_ORIGEN, T.CC_DESTINO, T.AU_FECHA, "
                       "T.TR_HORAS, T.TR_TIPO, T.TR_MOTIVO, T.TR_STATUS, T.US_CODIGO, T.TR_APRUEBA, "
                       "T.TR_GLOBAL, T.TR_TEXTO, T.TR_TXT_APR FROM TRANSFER T JOIN EMPLEADO E ON "
                       "E.CB_CODIGO = T.CB_CODIGO WHERE T.CB_CODIGO = ? AND %2 ORDER BY T.AU_FECHA, "
                       "T.TR_FOLIO")
            .arg(trCosNombre(), donde),
        valores);
}

QByteArray trCosListaCancelar(const QSqlDatabase &db, const VelaParams &p, const QString &operationName)
{
    // Called just for its refusal of a company without a cost level; the column name is not needed
    // here.
    trCosColumnaNivel(db);
    DataPacketWriter writer({
        {QStringLiteral("TR_FOLIO"), FieldType::Integer},
        {QStringLiteral("CB_CODIGO"), FieldType::Integer},
        {QStringLiteral("PRETTYNAME"), FieldType::String, 92},
        {QStringLiteral("CC_ORIGEN"), FieldType::String, 6},
        {QStringLiteral("CC_DESTINO"), FieldType::String, 6},
        {QStringLiteral("AU_FECHA"), FieldType::Date},
        {QStringLiteral("TR_HORAS"), FieldType::Float},
        {QStringLiteral("TR_TIPO"), FieldType::SmallInt},
        {QStringLiteral("TR_MOTIVO"), FieldType::String, 6},
        {QStringLiteral("TR_STATUS"), FieldType::SmallInt},
        {QStringLiteral("US_CODIGO"), FieldType::Integer},
        {QStringLiteral("TR_APRUEBA"), FieldType::Integer},
        {QStringLiteral("TR_GLOBAL"), FieldType::String, 1},
        {QStringLiteral("TR_TEXTO"), FieldType::String, 30},
        {QStringLiteral("TR_TXT_APR"), FieldType::String, 30},
    });
    for (const int numero : ListaVerificacion::empleados(db, p, operationName)) {
        QSqlQuery q = trCosTransferencias(db, p, numero);
        while (q.next()) {
            std::vector<QVariant> fila;
            for (int c = 0; c < 15; ++c) {
                // Position 5 is AU_FECHA, stored as text but sent as a Date field, so it alone is
                // converted.
                fila.push_back(c == 5 ? trCosDias(q.value(c)) : q.value(c));
            }
            writer.addRow(fila);
        }
    }
    return writer.packet();
}

// Builds the row of a list operation: the session, company and right checks are common, and the
// function passed in makes the packet. The list answers under the right of the process it
// prepares.
OperationRow trCosOperacionLista(ServerStorage &storage, RightsTable &rights, const char *nombre, int proceso,
                                 QByteArray (*lista)(const QSqlDatabase &, const VelaParams &,
                                                     const QString &))
{
    // The handler runs after this function has returned, so it captures pointers; the storage and
    // the rights table must outlive the row.
    ServerStorage *const almacen = &storage;
    RightsTable *const derechos = &rights;
    return {QString::fromLatin1(nombre),
            Acceso::ConSesion,
            0,
            0,
            [almacen, derechos, proceso, lista](OperationCall &call, JsonWriter &out) {
                // This comes before the check of the right, which is asked for the call's session
                // and company.
                if (!call.session || call.empresa.isEmpty()) {
                    throw Error(QStringLiteral("%1: no hay una empresa abierta").arg(call.operationName));
                }
                if (!ProcesosHandlers::permitido(*derechos, proceso, call)) {
                    throw Error(textoSinDerecho());
                }
                const RequestReader r(call.request, call.operationName);
                VelaParams parametros;
                parametros.setVarValues(r.variant(QLatin1String("Parametros")));
                DeltaRequest::writePacket(
                    out, lista(almacen->empresaSoloLectura(call.empresa), parametros, call.operationName));
            },
            true};
}

// Raises the first fault it finds, from the cost level through date, hours, type, destination and
// reason to the remarks. It writes nothing.
void trCosRevisaTransferir(const QSqlDatabase &db, const VelaParams &p)
{
    // Goes from the employee's column to the catalog of the same level: "CB_NIVEL3" leaves "3" and
    // gives NIVEL3.
    const QString tabla = QStringLiteral("NIVEL%1").arg(trCosColumnaNivel(db).mid(8));
    if (!fechaParametro(p, "FechaInicio").isValid()) {
        throw Error(QString::fromUtf8("La fecha no puede quedar vacía"));
    }
    const double horas = valorParametro(p, "Horas").toDouble();
    // Written as a negation so that a NaN is refused too. A text that is no number reads as 0 and
    // also fails; exactly 24 passes.
    if (!(horas > 0) || horas > 24) {
        throw Error(QString::fromUtf8("Las horas de la transferencia deben ser más de cero y a lo más 24"));
    }
    const int tipo = valorParametro(p, "Tipo").toInt();
    if (tipo != 0 && tipo != 1) {
        throw Error(QString::fromUtf8("El tipo de la transferencia no es válido: %1").arg(tipo));
    }
    const QString destino = trCosTexto(p, "CCDestino");
    if (destino.isEmpty() || !trCosExisteClave(db, tabla, destino)) {
        throw Error(
            QString::fromUtf8("El destino de la transferencia no existe: \"%1\"").arg(destino.left(6)));
    }
    const QString motivo = trCosTexto(p, "Motivo");
    // The reason is optional, but one that is given must be in its catalog.
    if (!motivo.isEmpty() && !trCosExisteClave(db, QStringLiteral("MOT_TRANSFER"), motivo)) {
        throw Error(QString::fromUtf8("El motivo de la transferencia no existe: \"%1\"").arg(motivo.left(6)));
    }
    // Measured without trimming, because trCosTransfiere stores the remarks untrimmed.
    if (valorParametro(p, "Observa").toString().size() > TransferenciasCosteo::kLargoTexto) {
        throw Error(QString::fromUtf8("Las observaciones pasan de %1 caracteres")
                        .arg(TransferenciasCosteo::kLargoTexto));
    }
}

// Inserts one transfer per employee of the list, from the center in his record to "CCDestino". An
// employee who fails a condition is skipped and the run goes on with the next; the inserts are
// committed together at the end.
QStringList trCosTransfiere(const QSqlDatabase &db, const VelaParams &p, const OleVariant &lista, int usuario,
                            bool puedeCambiar, const QString &operationName)
{
    const QString columna = trCosColumnaNivel(db);
    const QString fecha = trCosIso(fechaParametro(p, "FechaInicio"));
    const QString destino = trCosTexto(p, "CCDestino");
    const QString original = trCosTexto(p, "CCOriginal");
    const bool soloUna = valorParametro(p, "SoloUnaTransferencia").toBool();
    QStringList log;
    int escritas = 0;
    SqlTransaction transaccion(db);
    for (const int numero : ListaVerificacion::empleadosDeLista(db, p, lista, operationName)) {
        const QString origen =
            sqlScalar(
                db, QStringLiteral("SELECT COALESCE(%1, '') FROM EMPLEADO WHERE CB_CODIGO = ?").arg(columna),
                {numero})
                .toString();
        // The center is read again here, so an employee whose record no longer matches
        // "CCOriginal" is left out. Unlike the skips below, this one leaves no line in the log.
        if (!original.isEmpty() && origen != original) {
            continue;
        }
        if (origen == destino) {
            log << QString::fromUtf8("Empleado %1: ya pertenece a %2; no se transfirió")
                       .arg(numero)
                       .arg(destino);
            continue;
        }
        // Looks for the same employee, date and destination. A transfer to another center on that
        // day does not stop this one, nor does a cancelled one to the same center.
        if (soloUna &&
            sqlScalar(db,
                      QStringLiteral("SELECT COUNT(*) FROM TRANSFER WHERE CB_CODIGO = ? AND "
                                     "SUBSTR(AU_FECHA, 1, 10) = ? AND CC_DESTINO = ? AND TR_STATUS <> ?"),
                      {numero, fecha, destino, kTrCosStatusCancelada})
                    .toInt() > 0) {
            log << QString::fromUtf8("Empleado %1: ya tiene una transferencia a %2 el %3; no se transfirió")
                       .arg(numero)
                       .arg(destino, fecha);
            continue;
        }
        if (!puedeCambiar && trCosFechaAfectada(db, numero, fecha)) {
            log << QString::fromUtf8("Empleado %1: el %2 cae en una nómina afectada; no se transfirió")
                       .arg(numero)
                       .arg(fecha);
            continue;
        }
        // The folio is the highest one plus 1, taken inside the insert, so each row sees those the
        // run has already written: after 40 come 41 and 42, and an empty table starts at 1. Rows
        // start with status 0 and TR_GLOBAL 'S'. The remarks go in as typed, with a null turned
        // into an empty text.
        sqlExec(db,
                QStringLiteral("INSERT INTO TRANSFER (TR_FOLIO, CB_CODIGO, AU_FECHA, CC_ORIGEN, CC_DESTINO, "
                               "TR_HORAS, TR_TIPO, "
                               "TR_MOTIVO, TR_TEXTO, TR_STATUS, TR_GLOBAL, US_CODIGO) VALUES ((SELECT "
                               "COALESCE(MAX(TR_FOLIO), 0) + 1 FROM TRANSFER), ?, ?, ?, ?, ?, ?, ?, ?, "
                               "0, 'S', ?)"),
                {numero, fecha, origen, destino, valorParametro(p, "Horas").toDouble(),
                 valorParametro(p, "Tipo").toInt(), trCosTexto(p, "Motivo"),
                 valorParametro(p, "Observa").toString().isNull() ? QStringLiteral("")
                                                                  : valorParametro(p, "Observa").toString(),
                 usuario});
        ++escritas;
    }
    transaccion.commit();
    // The total is known only after the loop but belongs at the head of the log.
    log.prepend(QString::fromUtf8("Transferencias registradas: %1").arg(escritas));
    return log;
}

// Removes the transfers that the cancel filters find for the employees of the list, narrowed to
// the folios the list names when it has them. Those in a posted period stay and are logged unless
// puedeCambiar is true.
QStringList trCosCancela(const QSqlDatabase &db, const VelaParams &p, const OleVariant &lista,
                         bool puedeCambiar, const QString &operationName)
{
    trCosColumnaNivel(db);
    // A verified list names its transfers; each must still pass the filters.
    QList<qint64> folios;
    // Tells a list without a TR_FOLIO column, where the filters alone decide, from one that has
    // the column but no rows, where nothing may be deleted.
    bool conFolios = false;
    if (lista.isByteArray()) {
        ClientDataSet filas;
        filas.setData(lista.toByteArray());
        if (const Field *folio = filas.findField(QStringLiteral("TR_FOLIO"))) {
            conFolios = true;
            for (filas.first(); !filas.eof(); filas.next()) {
                folios.append(folio->asInteger());
            }
        }
    }
    QStringList log;
    int borradas = 0;
    SqlTransaction transaccion(db);
    for (const int numero : ListaVerificacion::empleadosDeLista(db, p, lista, operationName)) {
        QList<TrCosTransfer> elegidas;
        // The rows are gathered first and deleted in a second loop, so the table does not change
        // while it is being read.
        QSqlQuery q = trCosTransferencias(db, p, numero);
        while (q.next()) {
            const qint64 folio = q.value(0).toLongLong();
            // With folios 10 and 12 in the list and 10 and 11 found by the filters, just 10 is
            // taken.
            if (!conFolios || folios.contains(folio)) {
                elegidas.append({folio, numero, q.value(5).toString().left(10)});
            }
        }
        for (const TrCosTransfer &t : elegidas) {
            if (!puedeCambiar && trCosFechaAfectada(db, numero, t.fecha)) {
                log << QString::fromUtf8("Empleado %1: la transferencia del %2 cae en una nómina afectada; "
                                         "no se eliminó")
                           .arg(numero)
                           .arg(t.fecha);
                continue;
            }
            // The row itself goes; it is not marked with the cancelled status.
            sqlExec(db, QStringLiteral("DELETE FROM TRANSFER WHERE TR_FOLIO = ?"), {t.folio});
            ++borradas;
        }
    }
    transaccion.commit();
    log.prepend(QString::fromUtf8("Transferencias eliminadas: %1").arg(borradas));
    return log;
}

// The period's dates; refuses a period that is not there.
std::pair<QString, QString> trCosPeriodo(const QSqlDatabase &db, const VelaParams &p,
                                         const QString &operationName)
{
    // A period is found by year, payroll type and number together. Both dates are cut to ten
    // characters, ready to compare with the transfers' dates.
    QSqlQuery q =
        sqlExec(db,
                QStringLiteral("SELECT SUBSTR(PE_FEC_INI, 1, 10), SUBSTR(PE_FEC_FIN, 1, 10) FROM PERIODO "
                               "WHERE PE_YEAR = ? AND PE_TIPO = ? AND PE_NUMERO = ?"),
                {valorParametro(p, "Year").toInt(), valorParametro(p, "Tipo").toInt(),
                 valorParametro(p, "Numero").toInt()});
    if (!q.next()) {
        throw Error(QString::fromUtf8("%1: el periodo de nómina %2 no existe")
                        .arg(operationName)
                        .arg(valorParametro(p, "Numero").toInt()));
    }
    return {q.value(0).toString(), q.value(1).toString()};
}

// Adds up the hours of the period by employee and destination and returns them as log lines. It
// writes nothing to the database.
QStringList trCosCostea(const QSqlDatabase &db, const VelaParams &p, const QString &operationName)
{
    trCosColumnaNivel(db);
    const auto [inicio, fin] = trCosPeriodo(db, p, operationName);
    // Takes transfers dated from the first to the last day of the period, both included, for
    // employees whose record now has the period's payroll type.
    QSqlQuery q =
        sqlExec(db,
                QStringLiteral("SELECT T.CB_CODIGO, T.CC_DESTINO, SUM(T.TR_HORAS), COUNT(*) FROM TRANSFER T "
                               "JOIN EMPLEADO E ON E.CB_CODIGO = T.CB_CODIGO WHERE E.CB_NOMINA = ? AND "
                               "SUBSTR(T.AU_FECHA, 1, 10) BETWEEN ? AND ? AND T.TR_STATUS <> ? GROUP BY "
                               "T.CB_CODIGO, T.CC_DESTINO ORDER BY T.CB_CODIGO, T.CC_DESTINO"),
                {valorParametro(p, "Tipo").toInt(), inicio, fin, kTrCosStatusCancelada});
    QStringList detalle;
    QList<int> empleados;
    int transferencias = 0;
    while (q.next()) {
        const int numero = q.value(0).toInt();
        // An employee has one row per destination but counts once. Two transfers to one center and
        // one to another give two detail lines, and add 3 transfers and 1 employee to the heading.
        if (!empleados.contains(numero)) {
            empleados.append(numero);
        }
        transferencias += q.value(3).toInt();
        detalle << QString::fromUtf8("Empleado %1: %2 horas a %3")
                       .arg(numero)
                       .arg(QString::number(q.value(2).toDouble(), 'f', 2), q.value(1).toString());
    }
    detalle.prepend(QString::fromUtf8("Costeo calculado del %1 al %2: %3 transferencias de %4 empleados")
                        .arg(inicio, fin)
                        .arg(transferencias)
                        .arg(empleados.size()));
    return detalle;
}

} // namespace

// Reads the level from the text of a global and answers 0 when it is not usable: " 3 " gives 3,
// while an empty text, "0", "10" or letters give 0. trCosColumnaNivel turns that 0 into the
// refusal.
int TransferenciasCosteo::nivelCosteo(const QSqlDatabase &db)
{
    bool ok = false;
    const int nivel = sqlScalar(db, QStringLiteral("SELECT GL_FORMULA FROM GLOBALES WHERE GL_CODIGO = ?"),
                                {kGlobalNivelCosteo})
                          .toString()
                          .trimmed()
                          .toInt(&ok);
    return ok && nivel >= 1 && nivel <= 9 ? nivel : 0;
}

std::vector<OperationRow> TransferenciasCosteo::operaciones(ServerStorage &storage, RightsTable &rights)
{
    return {
        trCosOperacionLista(storage, rights, "TransferenciasCosteoGetLista", kProcesoTransferir,
                            &trCosListaEmpleados),
        trCosOperacionLista(storage, rights, "CancelaTransferenciasCosteoGetLista", kProcesoCancelar,
                            &trCosListaCancelar),
    };
}

// Checks a run before it is applied, on the read-only connection, and raises the first refusal.
// Cancelling needs just the cost level; costing also needs its period to exist.
void TransferenciasCosteo::revisa(ServerStorage &storage, const QString &empresa, int proceso,
                                  const OleVariant &parametros, const QString &operationName)
{
    if (proceso != kProcesoTransferir && proceso != kProcesoCostear && proceso != kProcesoCancelar) {
        return;
    }
    const QSqlDatabase db = storage.empresaSoloLectura(empresa);
    const VelaParams p = parametrosProceso(parametros);
    trCosColumnaNivel(db);
    if (proceso == kProcesoTransferir) {
        trCosRevisaTransferir(db, p);
    } else if (proceso == kProcesoCostear) {
        trCosPeriodo(db, p, operationName);
    }
}

bool TransferenciasCosteo::puedeCambiarTarjeta(RightsTable &rights, const OperationCall &call,
                                               const OleVariant &parametros)
{
    // The parameter can only narrow: without a session or without asking for it, the answer is no,
    // whatever rights the group has.
    if (!call.session || !valorParametro(parametrosProceso(parametros), "PuedeCambiarTarjeta").toBool()) {
        return false;
    }
    // The administrators' group passes without a look at the table; other groups need the right to
    // earlier cards in this company.
    return call.session->grupo == RightsTable::kGrupoAdministradores ||
           rights.tieneDerecho(call.session->grupo, call.empresa,
                               AsistenciaHandlers::kDerechoTarjetasAnteriores,
                               AsistenciaHandlers::kBitTarjetasAnteriores);
}

// Sends the run to its function and hands back the log. puedeCambiar is taken as given, so the
// caller must have worked it out from the session; the costing has no use for it, nor for the list
// or the user.
QStringList TransferenciasCosteo::aplica(ServerStorage &storage, const QString &empresa, int proceso,
                                         const OleVariant &parametros, const OleVariant &lista, int usuario,
                                         bool puedeCambiar, const QString &operationName)
{
    const VelaParams p = parametrosProceso(parametros);
    switch (proceso) {
    case kProcesoTransferir:
        return trCosTransfiere(storage.empresa(empresa), p, lista, usuario, puedeCambiar, operationName);
    case kProcesoCancelar:
        return trCosCancela(storage.empresa(empresa), p, lista, puedeCambiar, operationName);
    case kProcesoCostear:
        return trCosCostea(storage.empresa(empresa), p, operationName);
    // Processes of other classes get an empty log, just as revisa lets them pass.
    default:
        return {};
    }
}

} // namespace cardo
