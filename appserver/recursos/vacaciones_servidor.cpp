/*
 * Serves the vacation history, the balances and the vacation plan of employees. A table of
 * operations leads to the methods of one handler set, which read through a read-only connection
 * and save through a writable one. A save decodes the delta, checks rights, stamps users, lets a
 * callback refuse single rows and applies the packet in one transaction. In VACACION a row of type
 * 0 is a closing that grants days, and other rows consume them. Kardex rows and employee totals
 * derive from that table, so vsSincroniza must follow a change to it.
 */
#include "appserver/recursos/vacaciones_servidor.h"

#include "appserver/catalogos/periodos_handlers.h"
#include "appserver/core/campos_confidenciales.h"
#include "appserver/core/data_packet_writer.h"
#include "appserver/core/data_set_operations.h"
#include "appserver/core/delta_request.h"
#include "appserver/core/filas_handlers.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_filter.h"
#include "appserver/recursos/kardex_handlers.h"
#include "appserver/core/sql_transaction.h"
#include "foundation/data_packet.h"
#include "foundation/date_time.h"
#include "foundation/error.h"
#include "foundation/money.h"
#include "foundation/ole_variant.h"
#include "foundation/vela_params.h"
#include "server_api/codec/json_values.h"

#include <QSqlQuery>

#include <memory>
#include <set>

namespace cardo {

namespace {

const QLatin1String kVsResult("Result");
const QLatin1String kVsErrorCount("ErrorCount");

// The subquery finds its employee through the outer table name, so the expression works only in a
// select from VACAPLAN without an alias. The second surname is coalesced because joining a null
// would turn the whole name into null.
const QString kVsNombre =
    QStringLiteral("(SELECT E.CB_APE_PAT || ' ' || COALESCE(E.CB_APE_MAT, '') || ', ' || "
                   "E.CB_NOMBRES FROM EMPLEADO E WHERE E.CB_CODIGO = VACAPLAN.CB_CODIGO)");

QString vsDelEmpleado(const char *campo)
{
    // The column name enters the SQL as text, so campo must be a literal in the code and never
    // something taken from a request.
    return QStringLiteral("(SELECT E.%1 FROM EMPLEADO E WHERE E.CB_CODIGO = VACAPLAN.CB_CODIGO)")
        .arg(QLatin1String(campo));
}

TableCatalog vsCreaCatalogo()
{
    TableCatalog catalog;
    // The type is part of the key, so one employee can have a closing and a vacation that start on
    // the same date.
    TableDef vacacion =
        tablaDef("VACACION",
                 {columna("CB_CODIGO", FieldType::Integer, 0, true),
                  columna("VA_FEC_INI", FieldType::Date, 0, true),
                  columna("VA_TIPO", FieldType::SmallInt, 0, true),
                  columna("VA_FEC_FIN", FieldType::Date),
                  columna("VA_GOZO", FieldType::Float),
                  columna("VA_PAGO", FieldType::Float),
                  columna("VA_P_PRIMA", FieldType::Float),
                  columna("VA_D_GOZO", FieldType::Float),
                  columna("VA_D_PAGO", FieldType::Float),
                  columna("VA_D_PRIMA", FieldType::Float),
                  columna("VA_S_GOZO", FieldType::Float),
                  columna("VA_S_PAGO", FieldType::Float),
                  columna("VA_S_PRIMA", FieldType::Float),
                  columna("CB_SALARIO", FieldType::Float),
                  columna("VA_TASA_PR", FieldType::Float),
                  columna("CB_TABLASS", FieldType::String, 1),
                  columna("VA_MONTO", FieldType::Float),
                  columna("VA_SEVEN", FieldType::Float),
                  columna("VA_PRIMA", FieldType::Float),
                  columna("VA_OTROS", FieldType::Float),
                  columna("VA_TOTAL", FieldType::Float),
                  columna("VA_NOMYEAR", FieldType::SmallInt),
                  columna("VA_NOMTIPO", FieldType::SmallInt),
                  columna("VA_NOMNUME", FieldType::SmallInt),
                  columna("VA_GLOBAL", FieldType::String, 1),
                  columna("VA_AJUSTE", FieldType::String, 1),
                  columna("VA_PERIODO", FieldType::String, 30),
                  columna("VA_COMENTA", FieldType::String, 50),
                  columna("VA_CAPTURA", FieldType::Date),
                  columna("US_CODIGO", FieldType::Integer)},
                 {QStringLiteral("CB_CODIGO"), QStringLiteral("VA_FEC_INI"), QStringLiteral("VA_TIPO")});
    // The same order as in the balance queries: on equal dates the closing, type 0, comes ahead of
    // the vacation.
    vacacion.orderBy = QStringLiteral("VA_FEC_INI, VA_TIPO");
    catalog.add(vacacion);
    // The columns given an expression are read from EMPLEADO through a subquery; they are not data
    // of the plan itself.
    TableDef plan = tablaDef(
        "VACAPLAN",
        {columna("CB_CODIGO", FieldType::Integer, 0, true),
         columna(QStringLiteral("PrettyName"), FieldType::String, 92, false, kVsNombre),
         columna("VP_FEC_INI", FieldType::Date, 0, true), columna("VP_FEC_FIN", FieldType::Date, 0, true),
         columna("VP_DIAS", FieldType::Float), columna("VP_STATUS", FieldType::SmallInt, 0, true),
         columna("VP_SOL_USR", FieldType::Integer), columna("VP_SOL_FEC", FieldType::Date),
         columna("VP_SOL_COM", FieldType::String, 255), columna("VP_AUT_USR", FieldType::Integer),
         columna("VP_AUT_FEC", FieldType::Date), columna("VP_AUT_COM", FieldType::String, 255),
         columna("VP_SAL_ANT", FieldType::Float), columna("VP_SAL_PRO", FieldType::Float),
         columna("VP_PAGO_US", FieldType::String, 1), columna("VP_NOMYEAR", FieldType::SmallInt),
         columna("VP_NOMTIPO", FieldType::SmallInt), columna("VP_NOMNUME", FieldType::SmallInt),
         // The employee's fields that the plan's conditions may name.
         columna(QStringLiteral("CB_NOMINA"), FieldType::SmallInt, 0, false, vsDelEmpleado("CB_NOMINA"),
                 true),
         columna(QStringLiteral("CB_ACTIVO"), FieldType::String, 1, false, vsDelEmpleado("CB_ACTIVO"), true),
         columna(QStringLiteral("CB_PUESTO"), FieldType::String, 6, false, vsDelEmpleado("CB_PUESTO"), true),
         columna(QStringLiteral("CB_NIVEL1"), FieldType::String, 6, false, vsDelEmpleado("CB_NIVEL1"), true),
         columna(QStringLiteral("CB_NIVEL2"), FieldType::String, 6, false, vsDelEmpleado("CB_NIVEL2"), true),
         columna(QStringLiteral("CB_NIVEL3"), FieldType::String, 6, false, vsDelEmpleado("CB_NIVEL3"), true)},
        {QStringLiteral("CB_CODIGO"), QStringLiteral("VP_FEC_INI")});
    plan.orderBy = QStringLiteral("VP_FEC_INI, CB_CODIGO");
    catalog.add(plan);
    return catalog;
}

// The value the row ends up with after the change, which is what the rules of the saves are
// checked against.
QVariant vsFinal(const PacketContent &delta, const char *campo, ColumnStore::Slot slot)
{
    return valorFinalDelPaquete(delta, campoDelPaquete(delta, campo), slot);
}

// A modified record takes two slots, first the original values and right after them the new ones,
// hence slot - 1. The question makes sense for a Modified slot.
QVariant vsOriginal(const PacketContent &delta, const char *campo, ColumnStore::Slot slot)
{
    return valorDelPaquete(delta, campoDelPaquete(delta, campo), slot - 1);
}

// An inserted row counts as changed in any field asked for, since there is nothing to compare it
// with. A status other than Inserted or Modified gives false, so callers have to deal with
// deletions on their own.
bool vsCambio(const PacketContent &delta, const char *campo, ColumnStore::Slot slot)
{
    return delta.status[slot] == DeltaStatus::Inserted ||
           (delta.status[slot] == DeltaStatus::Modified &&
            vsFinal(delta, campo, slot) != vsOriginal(delta, campo, slot));
}

// A session that may not see salaries got the employee's salary as null, so the vacations it records
// carry amounts computed on nothing: the salary in force and the amounts it gives are written here,
// as the vacation screen computes them, for each new vacation and each one whose days, premium days,
// other amounts or start changed.
void vsMontosDelServidor(const QSqlDatabase &db, PacketContent &delta)
{
    // Overwrites one amount in the delta. A column that the packet lacks, or does not hold as a
    // double, is skipped without an error.
    const auto pon = [&delta](const char *campo, ColumnStore::Slot slot, Currency valor) {
        const int f = campoDelPaquete(delta, campo);
        if (f < 0 || delta.rows.kind(f) != StorageKind::Double) {
            return;
        }
        delta.rows.setDouble(f, slot, valor.toDouble());
        // The flags form one flat array with fields.size() entries for each slot: with 30 fields,
        // field 17 of slot 2 is entry 2 * 30 + 17 = 77. The flag is cleared because the value has
        // just been replaced; left set, it would still declare the field untouched.
        if (!delta.unchanged.empty()) {
            delta.unchanged[std::size_t(slot) * delta.fields.size() + std::size_t(f)] = false;
        }
    };
    // Used for day counts as well as for money, since montosVacacion takes them all as Currency; a
    // null gives 0.
    const auto monto = [&delta](const char *campo, ColumnStore::Slot slot) {
        return Currency::fromDouble(vsFinal(delta, campo, slot).toDouble());
    };
    for (ColumnStore::Slot slot = 0; slot < delta.rows.slotCount(); ++slot) {
        const DeltaStatus status = delta.status[slot];
        // Type 1 is a vacation. Closings, deletions and the slots with original values have no
        // amounts to compute.
        if ((status != DeltaStatus::Inserted && status != DeltaStatus::Modified) ||
            vsFinal(delta, "VA_TIPO", slot).toInt() != 1) {
            continue;
        }
        bool cambio = status == DeltaStatus::Inserted;
        // CB_CODIGO is in the list because the salary is looked up by employee. An edit that
        // touches none of these fields, such as a new comment, keeps the recorded amounts even if
        // the salary has changed since.
        for (const char *campo : {"VA_PAGO", "VA_P_PRIMA", "VA_OTROS", "VA_FEC_INI", "CB_CODIGO"}) {
            cambio = cambio || vsCambio(delta, campo, slot);
        }
        if (!cambio) {
            continue;
        }
        // The LEFT JOIN keeps an employee whose CB_TABLASS has no row in SSOCIAL; both flags then
        // come back null and count as not S.
        QSqlQuery e =
            sqlExec(db,
                    QStringLiteral("SELECT E.CB_SALARIO, S.TB_PAGO_7, S.TB_PRIMA_7 FROM EMPLEADO E LEFT "
                                   "JOIN SSOCIAL S ON S.TB_CODIGO = E.CB_TABLASS WHERE E.CB_CODIGO = ?"),
                    {vsFinal(delta, "CB_CODIGO", slot).toInt()});
        if (!e.next()) {
            continue; // the save refuses an employee that does not exist
        }
        const Currency salario = Currency::fromDouble(e.value(0).toDouble());
        // The final values go in, so an edit of the paid days alone is still computed with the
        // premium days and other amounts already in the row.
        const MontosVacacion m = montosVacacion(
            monto("VA_PAGO", slot), salario, monto("VA_P_PRIMA", slot), monto("VA_OTROS", slot),
            e.value(1).toString() == QLatin1String("S"), e.value(2).toString() == QLatin1String("S"));
        pon("CB_SALARIO", slot, salario);
        pon("VA_MONTO", slot, m.monto);
        pon("VA_SEVEN", slot, m.septimo);
        pon("VA_PRIMA", slot, m.prima);
        pon("VA_TOTAL", slot, m.total);
    }
}

// The status of a payroll period; -1 when it does not exist.
int vsStatusPeriodo(const QSqlDatabase &db, int year, int tipo, int numero)
{
    const QVariant v = sqlScalar(
        db,
        QStringLiteral("SELECT PE_STATUS FROM PERIODO WHERE PE_YEAR = ? AND PE_TIPO = ? AND PE_NUMERO = ?"),
        {year, tipo, numero});
    return v.isValid() ? v.toInt() : -1;
}

// A period number below 1 means that the row names no payroll, and no query is made. A status of 5
// or more counts as posted; a period that does not exist gives -1 and so does not.
bool vsAfectado(const QSqlDatabase &db, int year, int tipo, int numero)
{
    return numero >= 1 && vsStatusPeriodo(db, year, tipo, numero) > 4;
}

// The days of right, and what the vacations took of them, of the rows that start on or before a
// date (all rows without one).
struct VsSumas
{
    double derechoGozo = 0, derechoPago = 0, derechoPrima = 0;
    double gozo = 0, pago = 0, prima = 0;
    // Start dates of the latest closing and the latest vacation among the rows read; each stays
    // invalid when there is none, and callers turn that into a null.
    QDate ultimoCierre;
    QDate ultimaVacacion;
    double cierreGozo = 0, cierrePrima = 0; // the last closing's days
    // Tells a closing of zero days from no closing at all; in the second case getSaldosVacacion
    // falls back on the first-year benefits.
    bool conCierre = false;
};

// Adds up closings and vacations in a single pass, the given date included. With closings of 6 and
// 8 days and a vacation of 3, derechoGozo ends at 14, gozo at 3 and cierreGozo at 8.
VsSumas vsSumas(const QSqlDatabase &db, int empleado, const QDate &fecha)
{
    VsSumas s;
    // Without a date, every row; the condition is left out rather than bound as an untyped null,
    // whose type PostgreSQL cannot tell.
    const QString select = QStringLiteral("SELECT VA_TIPO, VA_FEC_INI, VA_D_GOZO, VA_D_PAGO, VA_D_PRIMA, "
                                          "VA_GOZO, VA_PAGO, VA_P_PRIMA FROM VACACION WHERE CB_CODIGO = ? ");
    // The ascending order is needed by the loop: it overwrites the dates and the closing's days on
    // each row, so the last row read must be the latest one.
    const QString orden = QStringLiteral(" ORDER BY VA_FEC_INI, VA_TIPO");
    QSqlQuery q = fecha.isValid()
                      ? sqlExec(db, select + QStringLiteral("AND VA_FEC_INI <= ?") + orden, {empleado, fecha})
                      : sqlExec(db, select + orden, {empleado});
    while (q.next()) {
        if (q.value(0).toInt() == 0) {
            s.derechoGozo += q.value(2).toDouble();
            s.derechoPago += q.value(3).toDouble();
            s.derechoPrima += q.value(4).toDouble();
            s.ultimoCierre = q.value(1).toDate();
            s.cierreGozo = q.value(2).toDouble();
            s.cierrePrima = q.value(4).toDouble();
            s.conCierre = true;
        } else {
            // Whatever is not type 0 counts as days taken, not just type 1.
            s.gozo += q.value(5).toDouble();
            s.pago += q.value(6).toDouble();
            s.prima += q.value(7).toDouble();
            s.ultimaVacacion = q.value(1).toDate();
        }
    }
    return s;
}

// Brings the kardex shadow rows and the vacation summary of the employee up to the history.
void vsSincroniza(const QSqlDatabase &db, int empleado)
{
    // Shadow rows without a vacation starting on their date go first, then the missing ones are
    // added. A vacation moved from 1 to 8 March thus loses its old row and gets a new one. A
    // shadow row that still matches is left as it stands, so running this twice adds nothing.
    sqlExec(db,
            QStringLiteral(
                "DELETE FROM KARDEX WHERE CB_CODIGO = ? AND CB_TIPO = 'VACA' AND NOT EXISTS (SELECT 1 FROM "
                "VACACION V WHERE V.CB_CODIGO = KARDEX.CB_CODIGO AND V.VA_FEC_INI = KARDEX.CB_FECHA AND "
                "V.VA_TIPO = 1)"),
            {empleado});
    // Nulls in the history get a default here: N for VA_GLOBAL, an empty comment and user 0. The
    // comment is cut to 50 characters.
    sqlExec(
        db,
        QStringLiteral(
            "INSERT INTO KARDEX (CB_CODIGO, CB_FECHA, CB_TIPO, CB_NIVEL, CB_GLOBAL, CB_COMENTA, "
            "CB_FECHA_2, US_CODIGO) SELECT V.CB_CODIGO, V.VA_FEC_INI, 'VACA', 1, COALESCE(V.VA_GLOBAL, 'N'), "
            "SUBSTR(COALESCE(V.VA_COMENTA, ''), 1, 50), V.VA_FEC_FIN, COALESCE(V.US_CODIGO, 0) FROM VACACION "
            "V "
            "WHERE V.CB_CODIGO = ? AND V.VA_TIPO = 1 AND NOT EXISTS (SELECT 1 FROM KARDEX K WHERE "
            "K.CB_CODIGO = V.CB_CODIGO AND K.CB_FECHA = V.VA_FEC_INI AND K.CB_TIPO = 'VACA')"),
        {empleado});
    // An invalid date asks for the whole history, vacations that start in the future included.
    const VsSumas s = vsSumas(db, empleado, QDate());
    // The totals are computed afresh from the stored rows instead of being adjusted, so they do
    // not depend on what the save touched. The three CB_TOT columns are right minus taken. The
    // values bind by position and must follow the order of the SET list.
    sqlExec(
        db,
        QStringLiteral("UPDATE EMPLEADO SET CB_DER_GOZ = ?, CB_DER_PAG = ?, CB_DER_PV = ?, CB_TOT_GOZ = ?, "
                       "CB_TOT_PAG = ?, CB_TOT_PV = ?, CB_DER_FEC = ?, CB_FEC_VAC = ? WHERE CB_CODIGO = ?"),
        {s.derechoGozo, s.derechoPago, s.derechoPrima, s.derechoGozo - s.gozo, s.derechoPago - s.pago,
         s.derechoPrima - s.prima, s.ultimoCierre.isValid() ? QVariant(s.ultimoCierre) : QVariant(),
         s.ultimaVacacion.isValid() ? QVariant(s.ultimaVacacion) : QVariant(), empleado});
}

FieldDef vsCampo(const char *nombre, FieldType tipo, int size = 0)
{
    return {QString::fromLatin1(nombre), tipo, size, false, false};
}

// Dates go into these packets as day numbers. An invalid date becomes a null, so the reader sees
// an empty field and not some odd day.
QVariant vsDia(const QDate &fecha)
{
    return fecha.isValid() ? QVariant(DateTime::fromQDate(fecha).days()) : QVariant();
}

// Keeps no state between calls, only references to the storage and the rights, so one instance can
// serve all the operations. Both objects must outlive it.
class VacacionesHandlerSet final
{
public:
    VacacionesHandlerSet(ServerStorage &storage, RightsTable &rights)
        : m_storage(storage)
        , m_rights(rights)
    {}

    // The reference date limits the summary alone. The rows of the history are limited by the hire
    // date instead.
    void getHisVacacion(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const int empleado = r.integer(QLatin1String("EmpleadoNumero"));
        const QDate referencia = r.date(QLatin1String("FechaRefe")).toQDate();
        const QSqlDatabase db = m_storage.empresaSoloLectura(call.empresa);
        TableRead read;
        read.equals = {{QStringLiteral("CB_CODIGO"), empleado}};
        read.operationName = call.operationName;
        const QVariant ingreso =
            sqlScalar(db, QStringLiteral("SELECT CB_FEC_ING FROM EMPLEADO WHERE CB_CODIGO = ?"), {empleado});
        // An unknown employee, or one without a hire date, gets no lower limit. The filter is
        // text, but the value is a date read from the database and printed in ISO form.
        if (ingreso.isValid() && ingreso.toDate().isValid()) {
            read.filter = QStringLiteral("VA_FEC_INI >= '%1'").arg(ingreso.toDate().toString(Qt::ISODate));
        }
        const QByteArray historia = DataSetOperations::readTable(db, tabla("VACACION"), read);
        out.beginObject();
        out.name(QLatin1String("DatosEmpleado"));
        DeltaRequest::writePacket(out, resumen(db, empleado, referencia));
        out.name(kVsResult);
        DeltaRequest::writePacket(out, historia);
        out.endObject();
    }

    void getHisVacacionAFecha(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        TableRead read;
        // These three columns are the key of the table, so the packet holds one vacation or none.
        // Type 1 keeps out a closing on the same date.
        read.equals = {{QStringLiteral("CB_CODIGO"), r.integer(QLatin1String("EmpleadoNumero"))},
                       {QStringLiteral("VA_FEC_INI"), r.date(QLatin1String("FechaRefe")).toQDate()},
                       {QStringLiteral("VA_TIPO"), 1}};
        read.operationName = call.operationName;
        DeltaRequest::writePacket(out,
                                  DataSetOperations::readTable(m_storage.empresaSoloLectura(call.empresa),
                                                               tabla("VACACION"), read));
    }

    void getSaldosVacacion(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const int empleado = r.integer(QLatin1String("Empleado"));
        const QDate fecha = r.date(QLatin1String("Fecha")).toQDate();
        const QSqlDatabase db = m_storage.empresaSoloLectura(call.empresa);
        // An invalid date is replaced by the last day of 9999, which takes in the whole history.
        const VsSumas s = vsSumas(db, empleado, fecha.isValid() ? fecha : QDate(9999, 12, 31));
        // The first-year benefits come from scalar subqueries, so an employee whose table has no
        // such row still gets an answer, with nulls in those two columns.
        QSqlQuery e = sqlExec(
            db,
            QStringLiteral("SELECT E.CB_TABLASS, E.CB_SALARIO, S.TB_PRIMAVA, S.TB_PAGO_7, S.TB_PRIMA_7, "
                           "(SELECT P.PT_DIAS_VA FROM PRESTACI P WHERE P.TB_CODIGO = E.CB_TABLASS AND "
                           "P.PT_YEAR = 1), (SELECT P.PT_PRIMAVA FROM PRESTACI P WHERE P.TB_CODIGO = "
                           "E.CB_TABLASS AND P.PT_YEAR = 1) FROM EMPLEADO E LEFT JOIN SSOCIAL S ON "
                           "S.TB_CODIGO = E.CB_TABLASS WHERE E.CB_CODIGO = ?"),
            {empleado});
        // An employee that does not exist (a new request without one yet) has no balances.
        const bool existe = e.next();
        double cierreGozo = s.cierreGozo;
        double cierrePrima = s.cierrePrima;
        // Before the first closing the first-year benefits stand in for it: 12 days with a premium
        // of 25 percent give cierreGozo 12 and cierrePrima 12 * 25 / 100 = 3.
        if (!s.conCierre && existe) {
            cierreGozo = e.value(5).toDouble();
            cierrePrima = cierreGozo * e.value(6).toDouble() / 100.0;
        }
        // The array carries no names, so the twelve positions are the contract and none may be
        // dropped or moved; the two 0.0 constants, at positions 7 and 9 counted from 0, hold their
        // places. The salary passes through CamposConfidenciales first, and a null from there goes
        // out as 0.
        oleVariantToJson(
            out,
            varArrayOf(
                {OleVariant(s.derechoGozo - s.gozo), OleVariant(s.derechoPago - s.pago),
                 OleVariant(existe ? e.value(0).toString() : QString()),
                 OleVariant(
                     existe ? CamposConfidenciales::valor(QStringLiteral("CB_SALARIO"), e.value(1)).toDouble()
                            : 0.0),
                 OleVariant(existe ? e.value(2).toDouble() : 0.0),
                 OleVariant(existe && e.value(3).toString() == QLatin1String("S")),
                 OleVariant(existe && e.value(4).toString() == QLatin1String("S")), OleVariant(0.0),
                 OleVariant(s.derechoPrima - s.prima), OleVariant(0.0), OleVariant(cierreGozo),
                 OleVariant(cierrePrima)}));
    }

    // Splits the history into years: a closing opens one, and the vacations after it are charged
    // to that year until the next closing. Days are charged by date alone, even when an older year
    // still has a balance.
    void getSaldosVacaciones(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const int empleado = r.integer(QLatin1String("Empleado"));
        const QSqlDatabase db = m_storage.empresaSoloLectura(call.empresa);
        DataPacketWriter anios(
            {vsCampo("VS_ANIV", FieldType::Date), vsCampo("VS_D_GOZO", FieldType::Float),
             vsCampo("VS_GOZO", FieldType::Float), vsCampo("VS_S_GOZO", FieldType::Float),
             vsCampo("VS_D_PAGO", FieldType::Float), vsCampo("VS_PAGO", FieldType::Float),
             vsCampo("VS_S_PAGO", FieldType::Float), vsCampo("VS_D_PRIMA", FieldType::Float),
             vsCampo("VS_PRIMA", FieldType::Float), vsCampo("VS_S_PRIMA", FieldType::Float),
             vsCampo("VS_CB_SAL", FieldType::Float), vsCampo("VS_FEC_VEN", FieldType::Date)},
            {0});
        // Both arrays use index 0 for the GOZO days, 1 for PAGO and 2 for PRIMA, in the order of
        // the columns in the query below.
        struct Anio
        {
            QDate aniversario;
            double d[3] = {0, 0, 0};
            double usado[3] = {0, 0, 0};
            double salario = 0;
        };
        std::vector<Anio> lista;
        // Sorting by type after the date puts a closing ahead of a vacation that starts the same
        // day, so that vacation is charged to the year just opened.
        QSqlQuery q =
            sqlExec(db,
                    QStringLiteral("SELECT VA_TIPO, VA_FEC_INI, VA_D_GOZO, VA_D_PAGO, VA_D_PRIMA, VA_GOZO, "
                                   "VA_PAGO, VA_P_PRIMA, CB_SALARIO FROM VACACION WHERE CB_CODIGO = ? ORDER "
                                   "BY VA_FEC_INI, VA_TIPO"),
                    {empleado});
        while (q.next()) {
            if (q.value(0).toInt() == 0) {
                Anio a;
                a.aniversario = q.value(1).toDate();
                a.d[0] = q.value(2).toDouble();
                a.d[1] = q.value(3).toDouble();
                a.d[2] = q.value(4).toDouble();
                a.salario = CamposConfidenciales::valor(QStringLiteral("CB_SALARIO"), q.value(8)).toDouble();
                lista.push_back(a);
            } else if (!lista.empty()) {
                // Columns 5 to 7 of the select hold what the vacation took. One that precedes the
                // first closing has no year to go to, so it appears in neither the rows nor the
                // totals.
                for (int i = 0; i < 3; ++i) {
                    lista.back().usado[i] += q.value(5 + i).toDouble();
                }
            }
        }
        double saldo[3] = {0, 0, 0};
        for (const Anio &a : lista) {
            // For each kind of days the row gives right, taken and balance, in the order of the
            // fields declared above. The last date is 18 months after the closing: 1 March 2026
            // gives 1 September 2027.
            anios.addRow({vsDia(a.aniversario), a.d[0], a.usado[0], a.d[0] - a.usado[0], a.d[1], a.usado[1],
                          a.d[1] - a.usado[1], a.d[2], a.usado[2], a.d[2] - a.usado[2], a.salario,
                          vsDia(a.aniversario.addMonths(18))});
            // A year of 12 days with 10 taken and one of 14 with 3 taken leave 2 + 11 = 13.
            for (int i = 0; i < 3; ++i) {
                saldo[i] += a.d[i] - a.usado[i];
            }
        }
        DataPacketWriter totales({vsCampo("SaldoGozo", FieldType::Float),
                                  vsCampo("SaldoPago", FieldType::Float),
                                  vsCampo("SaldoPrima", FieldType::Float)});
        // Added even when there is no closing, so the totals have one row, then filled with zeros.
        totales.addRow({saldo[0], saldo[1], saldo[2]});
        out.beginObject();
        out.name(QLatin1String("Totales"));
        DeltaRequest::writePacket(out, totales.packet());
        out.name(kVsResult);
        DeltaRequest::writePacket(out, anios.packet());
        out.endObject();
    }

    void grabaHisVacacion(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        // Not const: the session's user and, for some sessions, the amounts are written into the
        // delta before it is judged and applied.
        PacketContent delta = DeltaRequest::delta(r);
        // This value and the next are read and dropped; the save does not depend on them.
        r.boolean(QLatin1String("ValidaInicio"));
        r.integer(kVsErrorCount);
        const TableDef &def = tabla("VACACION");
        // A delta without fields has nothing to store, and the reply is written before any right
        // is asked for or the writable connection is opened.
        if (delta.fields.empty()) {
            DeltaRequest::writeNothingToSave(out, def);
            return;
        }
        // The bits come from the kinds of change in the delta, so a save that only deletes is not
        // held up by a missing insert right. A missing bit fails the call as a whole.
        checaDerecho(call, VacacionesServidor::kDerechoVacaciones, DataSetOperations::bitsNeeded(delta),
                     QString::fromUtf8("grabar vacaciones"));
        // Lacking this bit does not stop the save; it makes the callback below refuse the rows
        // that touch a posted period.
        const bool afectadas =
            m_rights.tieneDerecho(call.session->grupo, call.empresa, VacacionesServidor::kDerechoVacaciones,
                                  VacacionesServidor::kPagarAfectadas);
        DeltaRequest::marcaUsuario(delta, call.session->usuario);
        const QSqlDatabase db = m_storage.empresa(call.empresa);
        // A session that may see salaries keeps the amounts it sent. For the others they are
        // replaced here, ahead of the apply, so the stored row has the computed ones.
        if (!CamposConfidenciales::puedeVer(m_rights, *call.session, call.empresa)) {
            vsMontosDelServidor(db, delta);
        }
        // Covers the vacation rows, their kardex copies and the employee's totals together; aplica
        // tells the apply step that a transaction is already open.
        SqlTransaction transaction(db);
        // The first callback judges one slot at a time: a text refuses the row with that message,
        // an empty string lets it pass. The second receives the packet to be stored.
        const DeltaResult result = DeltaRequest::applyExcept(
            delta,
            [&](ColumnStore::Slot slot) -> QString {
                const int tipo = vsFinal(delta, "VA_TIPO", slot).toInt();
                const int year = vsFinal(delta, "VA_NOMYEAR", slot).toInt();
                const int nomTipo = vsFinal(delta, "VA_NOMTIPO", slot).toInt();
                const int numero = vsFinal(delta, "VA_NOMNUME", slot).toInt();
                // A deletion is judged by the period in the row that goes away. Closings, which
                // are not type 1, are not held by a posted period.
                if (delta.status[slot] == DeltaStatus::Deleted) {
                    if (tipo == 1 && !afectadas && vsAfectado(db, year, nomTipo, numero)) {
                        return QStringLiteral("No tienes derecho a Borrar Vacaciones Pagadas");
                    }
                    return QString();
                }
                const QDate inicio = vsFinal(delta, "VA_FEC_INI", slot).toDate();
                const QDate fin = vsFinal(delta, "VA_FEC_FIN", slot).toDate();
                // Equal dates pass, and so does a row in which either date is missing.
                if (tipo == 1 && inicio.isValid() && fin.isValid() && inicio > fin) {
                    return QString::fromUtf8(
                        "La fecha de inicio debe de ser menor ó igual a la de fecha de regreso");
                }
                // Changing only the comment of a vacation paid in a posted period needs no special
                // bit; changing its period or its paid days does. An inserted row counts as
                // changed in all four fields.
                const bool periodoNuevo =
                    vsCambio(delta, "VA_NOMYEAR", slot) || vsCambio(delta, "VA_NOMTIPO", slot) ||
                    vsCambio(delta, "VA_NOMNUME", slot) || vsCambio(delta, "VA_PAGO", slot);
                if (tipo == 1 && periodoNuevo && !afectadas && vsAfectado(db, year, nomTipo, numero)) {
                    return QString::fromUtf8("No tiene derecho a pagar vacaciones en una nómina afectada");
                }
                return QString();
            },
            [&](const PacketContent &parte) { return aplica(db, call, def, parte); });
        // A set, so an employee with three rows in the delta is synchronised once. Refused rows
        // are counted as well, which costs a recalculation but cannot spoil the totals, since
        // these come from the stored history.
        std::set<int> empleados;
        for (ColumnStore::Slot slot = 0; slot < delta.rows.slotCount(); ++slot) {
            empleados.insert(vsFinal(delta, "CB_CODIGO", slot).toInt());
        }
        // Has to follow the apply, because the history is read back from the table, and to precede
        // the commit, so that rows and totals change together.
        for (const int empleado : empleados) {
            vsSincroniza(db, empleado);
        }
        transaction.commit();
        DeltaRequest::writeReconcile(out, result);
    }

    void getPlanVacacion(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        VelaParams p;
        p.setVarValues(r.variant(QLatin1String("Parametros")));
        // A parameter that was not sent reads as a null variant, so the tests below treat it like
        // one sent as null.
        const auto valor = [&p](const char *nombre) {
            const int i = p.indexOf(QLatin1String(nombre));
            return i < 0 ? OleVariant() : p.at(i).value;
        };
        // Each parameter that is present adds one condition, and all are joined with AND: Status 0
        // and Empleado 1 give VP_STATUS = 0 AND CB_CODIGO = 1.
        QStringList partes;
        const OleVariant status = valor("Status");
        // Zero is a real status, that of a pending request, so it cannot mean no filter; a
        // negative number does.
        if (!status.isNull() && !status.isEmpty() && status.toInt() >= 0) {
            partes.append(QStringLiteral("VP_STATUS = %1").arg(status.toInt()));
        }
        // Both limits apply to the start date of the request and include the day itself. An empty
        // date adds no limit. The value is turned into a QDate and printed in ISO form before it
        // enters the filter text.
        const auto fecha = [&](const char *nombre, const char *operador) {
            const OleVariant v = valor(nombre);
            if (!v.isNull() && !v.isEmpty() && !v.toDateTime().isEmpty()) {
                partes.append(
                    QStringLiteral("VP_FEC_INI %1 '%2'")
                        .arg(QLatin1String(operador), v.toDateTime().toQDate().toString(Qt::ISODate)));
            }
        };
        fecha("FechaInicial", ">=");
        fecha("FechaFinal", "<=");
        const OleVariant empleado = valor("Empleado");
        if (!empleado.isNull() && !empleado.isEmpty() && empleado.toInt() > 0) {
            partes.append(QStringLiteral("CB_CODIGO = %1").arg(empleado.toInt()));
        }
        const QString lista =
            valor("ListaEmpleados").isNull() ? QString() : valor("ListaEmpleados").toString().trimmed();
        if (!lista.isEmpty()) {
            QStringList numeros;
            // Each entry is parsed and printed again, so the filter receives numbers and not the
            // text of the request: 1, 2,,3 becomes 1,2,3. An entry that is no number fails the
            // read, because skipping it would quietly return fewer employees than were asked for.
            for (const QString &n : lista.split(u',', Qt::SkipEmptyParts)) {
                bool ok = false;
                const int numero = n.trimmed().toInt(&ok);
                if (!ok) {
                    throw Error(
                        QStringLiteral("%1: la lista de empleados no es válida").arg(call.operationName));
                }
                numeros.append(QString::number(numero));
            }
            partes.append(QStringLiteral("CB_CODIGO IN (%1)").arg(numeros.join(u',')));
        }
        const QString condicion =
            valor("Condicion").isNull() ? QString() : valor("Condicion").toString().trimmed();
        if (!condicion.isEmpty()) {
            // The condition is first resolved to employee numbers, so it narrows the other filters
            // instead of replacing them.
            partes.append(empleadosDeCondicion(call, condicion));
        }
        TableRead read;
        read.filter = partes.join(QStringLiteral(" AND "));
        read.operationName = call.operationName;
        DeltaRequest::writePacket(out,
                                  DataSetOperations::readTable(m_storage.empresaSoloLectura(call.empresa),
                                                               tabla("VACAPLAN"), read));
    }

    void grabaPlanVacacion(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        // The plan sends its changes under Delta, whereas the history save uses the default member
        // name.
        PacketContent delta = DeltaRequest::delta(r, QLatin1String("Delta"));
        r.integer(kVsErrorCount);
        const TableDef &def = tabla("VACAPLAN");
        if (delta.fields.empty()) {
            DeltaRequest::writeNothingToSave(out, def);
            return;
        }
        checaDerecho(call, VacacionesServidor::kDerechoPlan, DataSetOperations::bitsNeeded(delta),
                     QString::fromUtf8("grabar solicitudes de vacaciones"));
        // Both bits are looked up once, before the rows are judged. A missing one refuses single
        // rows, unlike checaDerecho, which throws and ends the save.
        const auto derecho = [&](int bit) {
            return m_rights.tieneDerecho(call.session->grupo, call.empresa, VacacionesServidor::kDerechoPlan,
                                         bit);
        };
        const bool autoriza = derecho(VacacionesServidor::kPlanAutorizar);
        const bool afectadas = derecho(VacacionesServidor::kPlanAfectadas);
        // Must come before the apply, which stores the delta as it finds it.
        marcaUsuariosPlan(delta, call.session->usuario);
        const QSqlDatabase db = m_storage.empresa(call.empresa);
        SqlTransaction transaction(db);
        const DeltaResult result = DeltaRequest::applyExcept(
            delta,
            [&](ColumnStore::Slot slot) -> QString {
                const DeltaStatus estado = delta.status[slot];
                const int status = vsFinal(delta, "VP_STATUS", slot).toInt();
                // A new request starts out from status 0, so inserting one that already has status
                // 1 is an authorisation and needs that bit.
                const int anterior =
                    estado == DeltaStatus::Inserted ? 0 : vsOriginal(delta, "VP_STATUS", slot).toInt();
                // Only a processed request, status 3, is protected from deletion; the rules on
                // dates, days and payroll do not concern a row that goes away.
                if (estado == DeltaStatus::Deleted) {
                    return status == 3 ? QString::fromUtf8("Una solicitud procesada no se puede borrar")
                                       : QString();
                }
                // Status 3 can be neither left nor reached through this save, whatever rights the
                // user has.
                if (anterior == 3 || (status == 3 && anterior != 3)) {
                    return QString::fromUtf8("Una solicitud procesada no se puede cambiar");
                }
                // Keeping the same status needs no special bit, so a user without it can still
                // correct the dates or comments of a request.
                if (status != anterior && !autoriza) {
                    return QString::fromUtf8("No tiene derecho a autorizar solicitudes de vacaciones");
                }
                const QDate inicio = vsFinal(delta, "VP_FEC_INI", slot).toDate();
                const QDate fin = vsFinal(delta, "VP_FEC_FIN", slot).toDate();
                if (inicio.isValid() && fin.isValid() && inicio > fin) {
                    return QStringLiteral("La fecha de inicio no puede ser mayor a la de regreso");
                }
                // A null reads as 0 and is refused; 1 is the smallest number of days that passes.
                if (vsFinal(delta, "VP_DIAS", slot).toDouble() < 1) {
                    return QStringLiteral("Los dias de vacaciones tienen que ser mayores a cero");
                }
                // The history looks at the period only when it or the paid days change; here it is
                // checked whenever a paid request is inserted or modified. The period is queried
                // last, after the tests that need no database.
                if (vsFinal(delta, "VP_PAGO_US", slot).toString() == QLatin1String("S") && !afectadas &&
                    vsAfectado(db, vsFinal(delta, "VP_NOMYEAR", slot).toInt(),
                               vsFinal(delta, "VP_NOMTIPO", slot).toInt(),
                               vsFinal(delta, "VP_NOMNUME", slot).toInt())) {
                    return QString::fromUtf8("No tiene derecho a pagar en una nómina afectada");
                }
                return QString();
            },
            [&](const PacketContent &parte) { return aplica(db, call, def, parte); });
        // No synchronisation is needed: the kardex rows and the totals derive from VACACION, and
        // this save writes to VACAPLAN.
        transaction.commit();
        DeltaRequest::writeReconcile(out, result);
    }

    void getPeriodoPlanVacacion(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const int tipo = r.integer(QLatin1String("iTipo"));
        const QDate fecha = r.date(QLatin1String("dFechaPlan")).toQDate();
        // The year and period sent are read and dropped; the reply uses the same two names for the
        // values found.
        r.integer(QLatin1String("iYear"));
        r.integer(QLatin1String("iPeriodo"));
        // Both start at zero so the reply has defined numbers in any case; Result tells whether a
        // period was found and whether they mean anything.
        int year = 0;
        int numero = 0;
        const bool hay = PeriodosHandlers::ordinarioDeFecha(m_storage.empresaSoloLectura(call.empresa), tipo,
                                                            fecha, year, numero);
        out.beginObject();
        out.name(QLatin1String("iYear")).number(year);
        out.name(QLatin1String("iPeriodo")).number(numero);
        out.name(kVsResult).boolean(hay);
        out.endObject();
    }

private:
    // A condition's filter speaks of the employee's fields: it is read with the filter grammar over
    // the employee record, its values bound, and becomes the list of the employees it selects.
    QString empleadosDeCondicion(const OperationCall &call, const QString &condicion)
    {
        // A name outside the employee definition makes the parse fail, and with it the whole read;
        // this is why a plan column such as VP_STATUS cannot be used in a condition.
        const SqlCondition c = SqlFilter::parse(condicion, KardexHandlers::empleadoDef(), call.operationName);
        QSqlQuery q = sqlPrepare(m_storage.empresaSoloLectura(call.empresa),
                                 QStringLiteral("SELECT CB_CODIGO FROM EMPLEADO WHERE ") + c.sql);
        // Bound by position, so the values must stay in the order of their placeholders in c.sql.
        for (int i = 0; i < c.values.size(); ++i) {
            q.bindValue(i, c.values.at(i));
        }
        sqlRun(q);
        QStringList numeros;
        while (q.next()) {
            numeros.append(QString::number(q.value(0).toInt()));
        }
        // PostgreSQL does not accept an empty IN list, and leaving the condition out would return
        // the requests of all employees. The number -1 stands for nobody.
        if (numeros.isEmpty()) {
            return QStringLiteral("CB_CODIGO IN (-1)");
        }
        return QStringLiteral("CB_CODIGO IN (%1)").arg(numeros.join(u','));
    }

    // Who asked for a request and who authorised or rejected it are the session's user, never what
    // the row says.
    static void marcaUsuariosPlan(PacketContent &delta, int usuario)
    {
        // The index is negative when the packet lacks the column; such rows are then left without
        // a stamp.
        const int solicita = campoDelPaquete(delta, "VP_SOL_USR");
        const int autoriza = campoDelPaquete(delta, "VP_AUT_USR");
        for (ColumnStore::Slot slot = 0; slot < delta.rows.slotCount(); ++slot) {
            const DeltaStatus status = delta.status[slot];
            // Stays negative for a row that needs no stamp, such as a deletion or an edit that
            // keeps the status.
            int campo = -1;
            int valor = usuario;
            if (status == DeltaStatus::Inserted) {
                campo = solicita;
            } else if (status == DeltaStatus::Modified && vsCambio(delta, "VP_STATUS", slot)) {
                campo = autoriza;
                // A request back to pending has no authoriser.
                if (vsFinal(delta, "VP_STATUS", slot).toInt() == 0) {
                    valor = 0;
                }
            }
            if (campo < 0 || delta.rows.kind(campo) != StorageKind::Int32) {
                continue;
            }
            delta.rows.setInt32(campo, slot, valor);
            // A client that did not touch VP_AUT_USR sends it flagged as unchanged. The flag is
            // cleared so that the user written above counts as a change of the row.
            if (!delta.unchanged.empty()) {
                delta.unchanged[std::size_t(slot) * delta.fields.size() + std::size_t(campo)] = false;
            }
        }
    }

    // A delta applied in the caller's transaction.
    static DeltaResult aplica(const QSqlDatabase &db, const OperationCall &call, const TableDef &def,
                              const PacketContent &parte)
    {
        DeltaOptions options;
        options.database = call.empresa;
        // The apply step must not commit by itself: the history save still has to synchronise the
        // employees before its own commit.
        options.inTransaction = true;
        return DeltaRequest::apply(db, VacacionesServidor::catalogo(), def, parte, options);
    }

    // The reference points into the static catalogue, so a handler can hold it for the whole call.
    static const TableDef &tabla(const char *nombre)
    {
        return VacacionesServidor::catalogo().table(QLatin1String(nombre));
    }

    // The save's rights: the bits of the changes it carries.
    void checaDerecho(const OperationCall &call, int derecho, int bits, const QString &accion) const
    {
        // A delta that asks for no bits passes without a lookup. The exception ends the save, and
        // both saves call this before they open the writable connection.
        if (bits != 0 && !m_rights.tieneDerecho(call.session->grupo, call.empresa, derecho, bits)) {
            throw Error(
                QStringLiteral("%1: el usuario no tiene derecho a %2").arg(call.operationName, accion));
        }
    }

    // The employee's vacation summary as of the reference date.
    static QByteArray resumen(const QSqlDatabase &db, int empleado, const QDate &referencia)
    {
        const VsSumas s = vsSumas(db, empleado, referencia.isValid() ? referencia : QDate(9999, 12, 31));
        // campos and fila grow side by side. A field added to one needs its value at the same
        // place in the other, or the later columns shift.
        std::vector<FieldDef> campos{vsCampo("CB_CODIGO", FieldType::Integer)};
        std::vector<QVariant> fila{empleado};
        // Adds the five columns of one kind of days. A right of 14 with 3 taken gives 14, 3, 11, 0
        // and 11: the fourth is fixed at 0, so the last equals the third.
        const auto grupo = [&](const char *der, const char *usado, const char *sub, const char *pro,
                               const char *tot, double derecho, double consumido) {
            for (const char *c : {der, usado, sub, pro, tot}) {
                campos.push_back(vsCampo(c, FieldType::Float));
            }
            fila.insert(fila.end(), {derecho, consumido, derecho - consumido, 0.0, derecho - consumido});
        };
        grupo("CB_DER_PAG", "CB_V_PAGO", "CB_SUB_PAG", "CB_PRO_PAG", "CB_TOT_PAG", s.derechoPago, s.pago);
        grupo("CB_DER_GOZ", "CB_V_GOZO", "CB_SUB_GOZ", "CB_PRO_GOZ", "CB_TOT_GOZ", s.derechoGozo, s.gozo);
        grupo("CB_DER_PV", "CB_V_PRIMA", "CB_SUB_PV", "CB_PRO_PV", "CB_TOT_PV", s.derechoPrima, s.prima);
        QSqlQuery e =
            sqlExec(db, QStringLiteral("SELECT CB_FEC_ANT, CB_TABLASS FROM EMPLEADO WHERE CB_CODIGO = ?"),
                    {empleado});
        const bool hay = e.next();
        for (const char *c : {"CB_FEC_VAC", "CB_DER_FEC", "CB_FEC_ANT"}) {
            campos.push_back(vsCampo(c, FieldType::Date));
        }
        // The three dates follow the order of the names in the loop above: latest vacation, latest
        // closing, then the date kept for the employee.
        fila.insert(fila.end(), {vsDia(s.ultimaVacacion), vsDia(s.ultimoCierre),
                                 vsDia(hay ? e.value(0).toDate() : QDate())});
        campos.push_back(vsCampo("CB_TABLASS", FieldType::String, 1));
        fila.emplace_back(hay ? e.value(1).toString() : QString());
        DataPacketWriter writer(std::move(campos), {0});
        // An employee that does not exist gives a packet with its fields and no row, not a row of
        // zeros.
        if (hay) {
            writer.addRow(fila);
        }
        return writer.packet();
    }

    ServerStorage &m_storage;
    RightsTable &m_rights;
};

} // namespace

const TableCatalog &VacacionesServidor::catalogo()
{
    // Built on the first call and kept until the program ends. C++ makes simultaneous first calls
    // wait for a single construction, and afterwards it is only read.
    static const TableCatalog catalog = vsCreaCatalogo();
    return catalog;
}

// Opens no transaction of its own, so a caller that changes VACACION should call it after the
// change and before its commit.
void VacacionesServidor::sincroniza(const QSqlDatabase &db, int empleado)
{
    vsSincroniza(db, empleado);
}

int VacacionesServidor::diasHabiles(const QDate &inicio, const QDate &fin)
{
    // The end must be later than the start, so the loop below runs at least once and the result
    // cannot be negative.
    if (!inicio.isValid() || !fin.isValid() || fin <= inicio) {
        return 0;
    }
    int dias = 0;
    // fin is the day of return and is not counted. From Saturday 6 to Tuesday 9 March 2027 the
    // loop sees Saturday, Sunday and Monday and counts 2.
    for (QDate d = inicio; d < fin; d = d.addDays(1)) {
        dias += d.dayOfWeek() == Qt::Sunday ? 0 : 1;
    }
    return dias;
}

QDate VacacionesServidor::fechaRegreso(const QDate &inicio, double dias, double &diasRango)
{
    // The fraction is cut off and not rounded, so 2.9 counts as 2. With less than one whole day
    // the start date comes back as it is, even if it is a Sunday, and diasRango stays 0.
    const int enteros = int(dias);
    diasRango = 0;
    if (!inicio.isValid() || enteros <= 0) {
        return inicio;
    }
    QDate d = inicio;
    int contados = 0;
    // Two days from Saturday 6 March 2027: Saturday counts, Sunday is passed over, Monday counts,
    // and d stops on Tuesday 9. On leaving the loop d is one day past the last day counted.
    while (contados < enteros) {
        contados += d.dayOfWeek() == Qt::Sunday ? 0 : 1;
        d = d.addDays(1);
    }
    // The first day back at work.
    while (d.dayOfWeek() == Qt::Sunday) {
        // Needed when the last day counted is a Saturday. The Sunday skipped here is not added to
        // contados.
        d = d.addDays(1);
    }
    // Equals the whole days asked for, so the caller can see what was left after cutting the
    // fraction.
    diasRango = double(contados);
    return d;
}

std::vector<OperationRow> VacacionesServidor::operaciones(ServerStorage &storage, RightsTable &rights)
{
    using H = VacacionesHandlerSet;
    // The rows point at methods of a single handler set; passing it as a shared_ptr lets it live
    // on after this function returns.
    FilasDeHandlers<H> filas(std::make_shared<H>(storage, rights));
    // With Acceso::ConDerecho the right is named in the row, and the handler makes no check of its
    // own; moving such a row to ConSesion would leave its read without one.
    filas.agrega("GetHisVacacion", Acceso::ConDerecho, kDerechoVacaciones, &H::getHisVacacion);
    filas.agrega("GetHisVacacionAFecha", Acceso::ConDerecho, kDerechoVacaciones, &H::getHisVacacionAFecha);
    filas.agrega("GetSaldosVacacion", Acceso::ConSesion, 0, &H::getSaldosVacacion);
    filas.agrega("GetSaldosVacaciones", Acceso::ConDerecho, kDerechoVacaciones, &H::getSaldosVacaciones);
    filas.agrega("GetPlanVacacion", Acceso::ConDerecho, kDerechoPlan, &H::getPlanVacacion);
    filas.agrega("GetPeriodoPlanVacacion", Acceso::ConSesion, 0, &H::getPeriodoPlanVacacion);
    // The saves check the bits of the changes they carry.
    filas.agrega("GrabaHisVacacion", Acceso::ConSesion, 0, &H::grabaHisVacacion);
    filas.agrega("GrabaPlanVacacion", Acceso::ConSesion, 0, &H::grabaPlanVacacion);
    return filas.filas();
}

} // namespace cardo
