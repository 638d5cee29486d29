/*
 * Guards the changes to payroll periods, recalculates their days, finds the period of a date and
 * fills the demo data. A saved delta enters through graba: period types go straight to the table,
 * while periods pass through PeriodosGrabacion, which first marks the rows with user and time and
 * then judges them one by one. The judgement rests on the status stored in the database, not on
 * the one the client sent. The recalculation skips locked periods by the same rule, written there
 * in SQL, so the two must change together.
 */
#include "appserver/catalogos/periodos_handlers.h"

#include "appserver/demo_fecha.h"

#include "appserver/catalogos/catalogos_module.h"
#include "appserver/core/delta_request.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "foundation/date_time.h"
#include "foundation/error.h"
#include "foundation/listas_fijas.h"
#include "foundation/reglas_periodo.h"
#include "foundation/vela_params.h"
#include "server_api/codec/json_values.h"

#include <QDateTime>
#include <QSqlQuery>

#include <algorithm>
#include <limits>
#include <optional>

namespace cardo {

namespace {

void periodosAgregaTablas(TableCatalog &catalog)
{
    catalog.add(tablaDef(
        "TPERIODO",
        {columna("TP_TIPO", FieldType::SmallInt, 0, true), columna("TP_NOMBRE", FieldType::String, 30, true),
         columna("TP_DESCRIP", FieldType::String, 30, true), columna("TP_CLAS", FieldType::SmallInt, 0, true),
         columna("TP_DIAS", FieldType::SmallInt, 0, true), columna("TP_DIAS_7", FieldType::Float, 0, true),
         columna("TP_HORAS", FieldType::Float, 0, true), columna("TP_DIAS_BT", FieldType::SmallInt, 0, true),
         columna("TP_HORASJO", FieldType::String, 1, true), columna("TP_DIAS_EV", FieldType::String, 255),
         columna("TP_TOT_EV1", FieldType::String, 255), columna("TP_TOT_EV2", FieldType::String, 255),
         columna("TP_TOT_EV3", FieldType::String, 255), columna("TP_TOT_EV4", FieldType::String, 255),
         columna("TP_TOT_EV5", FieldType::String, 255), columna("TP_NIVEL0", FieldType::String, 255)},
        {QStringLiteral("TP_TIPO")}));
    TableDef periodo =
        tablaDef("PERIODO",
                 {columna("PE_YEAR", FieldType::SmallInt, 0, true),
                  columna("PE_TIPO", FieldType::SmallInt, 0, true),
                  columna("PE_NUMERO", FieldType::SmallInt, 0, true),
                  columna("PE_DESCRIP", FieldType::String, 30),
                  columna("PE_USO", FieldType::SmallInt, 0, true),
                  columna("PE_STATUS", FieldType::SmallInt, 0, true),
                  columna("PE_TIMBRO", FieldType::SmallInt, 0, true),
                  columna("PE_TIM_CHK", FieldType::String, 1, true),
                  columna("PE_FEC_INI", FieldType::Date),
                  columna("PE_FEC_FIN", FieldType::Date),
                  columna("PE_FEC_PAG", FieldType::Date),
                  columna("PE_ASI_INI", FieldType::Date),
                  columna("PE_ASI_FIN", FieldType::Date),
                  columna("PE_FEC_MOD", FieldType::DateTime),
                  columna("US_CODIGO", FieldType::Integer, 0, true),
                  columna("PE_DIAS", FieldType::SmallInt, 0, true),
                  columna("PE_DIAS_AC", FieldType::SmallInt, 0, true),
                  columna("PE_DIA_MES", FieldType::SmallInt, 0, true),
                  columna("PE_POS_MES", FieldType::SmallInt, 0, true),
                  columna("PE_PER_MES", FieldType::SmallInt, 0, true),
                  columna("PE_PER_TOT", FieldType::SmallInt, 0, true),
                  columna("PE_MES", FieldType::SmallInt, 0, true),
                  columna("PE_MES_FON", FieldType::SmallInt, 0, true),
                  columna("PE_SOLO_EX", FieldType::String, 1, true),
                  columna("PE_INC_BAJ", FieldType::String, 1, true),
                  columna("PE_CAL", FieldType::String, 1, true),
                  columna("PE_AHORRO", FieldType::String, 1, true),
                  columna("PE_PRESTAM", FieldType::String, 1, true),
                  columna("PE_NOTAS", FieldType::Memo),
                  columna("PE_NUM_EMP", FieldType::Integer, 0, true),
                  columna("PE_TOT_PER", FieldType::Float, 0, true),
                  columna("PE_TOT_DED", FieldType::Float, 0, true),
                  columna("PE_TOT_NET", FieldType::Float, 0, true)},
                 {QStringLiteral("PE_YEAR"), QStringLiteral("PE_TIPO"), QStringLiteral("PE_NUMERO")});
    // Declares that the type of a period refers to a row of TPERIODO.
    periodo.references.push_back({.name = QStringLiteral("FK_PERIODO_TPERIODO"),
                                  .columns = {QStringLiteral("PE_TIPO")},
                                  .parentTable = QStringLiteral("TPERIODO"),
                                  .parentColumns = {QStringLiteral("TP_TIPO")}});
    catalog.add(std::move(periodo));
}

// The fields a posted or stamped period may still change: its notes and its stamping flag, and
// what the server itself writes into every change.
bool periodosCampoLibre(const QString &nombre)
{
    // marca writes US_CODIGO and PE_FEC_MOD into each modified row before it is judged. Without
    // them in this list, even a change of notes in a locked period would be refused.
    for (const char *libre : {"PE_NOTAS", "PE_TIM_CHK", "US_CODIGO", "PE_FEC_MOD"}) {
        if (nombre.compare(QLatin1String(libre), Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

// A period's status and stamping status as the database holds them.
struct PeriodosEstado
{
    int status = 0;
    int timbro = 0;

    // Stamping values 0 and 7 leave the period open; any other counts as stamped.
    bool timbrado() const { return timbro != 0 && timbro != 7; }
    // Either condition locks the period: status 5 with stamping 0 is locked, and so is status 3
    // with stamping 2, while status 4 with stamping 7 is open. RecalculoDias repeats this rule in
    // its query.
    bool bloqueado() const { return status >= 5 || timbrado(); }
    QString mensaje() const
    {
        // When a period is both posted and stamped, the message names the stamping status.
        return QString::fromUtf8("Nómina no puede ser modificada: STATUS =") +
               (timbrado() ? obtieneElemento(ListasFijas::lfStatusTimbrado, timbro)
                           : obtieneElemento(ListasFijas::lfStatusPeriodo, status));
    }
};

// Works on the caller's delta by reference: marca changes it and rechazo reads it. The column
// positions are found once, in the constructor, so the delta's fields must not be added to,
// removed or reordered while the object is in use.
class PeriodosGrabacion final
{
public:
    PeriodosGrabacion(const QSqlDatabase &db, PacketContent &delta)
        : m_db(db)
        , m_delta(delta)
        , m_year(campoDelPaquete(delta, "PE_YEAR"))
        , m_tipo(campoDelPaquete(delta, "PE_TIPO"))
        , m_numero(campoDelPaquete(delta, "PE_NUMERO"))
        , m_timbro(campoDelPaquete(delta, "PE_TIMBRO"))
    {}

    // The user and the moment of every new and changed row are the session's and the server's,
    // whatever the client wrote.
    void marca(int usuario, double ahora)
    {
        const int us = campoDelPaquete(m_delta, "US_CODIGO");
        const int mod = campoDelPaquete(m_delta, "PE_FEC_MOD");
        for (ColumnStore::Slot slot = 0; slot < m_delta.rows.slotCount(); ++slot) {
            const DeltaStatus status = m_delta.status[slot];
            // Deleted rows and the original rows that precede modified ones are left as they came,
            // because rechazo takes the key and the old values from them.
            if (status != DeltaStatus::Inserted && status != DeltaStatus::Modified) {
                continue;
            }
            // A delta may come without the column or hold it with another storage kind; the cell
            // is then left alone, since the setter is for one kind only.
            if (us >= 0 && m_delta.rows.kind(us) == StorageKind::Int32) {
                m_delta.rows.setInt32(us, slot, usuario);
                // The cell may have come flagged as unchanged, so writing the value is not enough;
                // the flag must be cleared too.
                cambia(slot, us);
            }
            if (mod >= 0 && m_delta.rows.kind(mod) == StorageKind::Double) {
                m_delta.rows.setDouble(mod, slot, ahora);
                cambia(slot, mod);
            }
        }
    }

    // The message that refuses the change of a row; empty when it may go on.
    QString rechazo(ColumnStore::Slot slot) const
    {
        const DeltaStatus status = m_delta.status[slot];
        if (status == DeltaStatus::Inserted) {
            // A new period's number must lie between 1 and 999: 0 and 1000 are refused here. A
            // missing number is not judged and goes on to the apply step.
            const std::optional<qint64> numero = enteroDelPaquete(m_delta, m_numero, slot);
            if (numero && *numero <= 0) {
                return QString::fromUtf8("Número de Período debe ser Mayor a Cero");
            }
            if (numero && *numero > 999) {
                return QString::fromUtf8("El Número Máximo Para Un Período Es 999");
            }
            return {};
        }
        if (status != DeltaStatus::Modified && status != DeltaStatus::Deleted) {
            return {};
        }
        // A modified row is preceded by its original, so the new values in slot 3 have their old
        // ones in slot 2. The key is taken from the original because the change may touch the key
        // itself; a deleted row carries its own.
        const ColumnStore::Slot original = status == DeltaStatus::Modified ? slot - 1 : slot;
        const std::optional<PeriodosEstado> estado = guardado(original);
        // When no stored period is found the row goes on, and the outcome is left to the apply
        // step.
        if (!estado || !estado->bloqueado()) {
            return {};
        }
        // A locked period cannot be deleted, whatever the fields hold.
        if (status == DeltaStatus::Deleted) {
            return estado->mensaje();
        }
        // Looks for a field that really changes and is not allowed to. The first one found refuses
        // the whole row; a row with none goes on.
        for (int f = 0; f < int(m_delta.fields.size()); ++f) {
            if (m_delta.isUnchanged(slot, f) || periodosCampoLibre(m_delta.fields[std::size_t(f)].name)) {
                continue;
            }
            if (f == m_timbro && !estado->timbrado()) {
                // Posted but not stamped: the stamping flag moves the status between pending and
                // not applicable, and nowhere else.
                const std::optional<qint64> nuevo = enteroDelPaquete(m_delta, f, slot);
                // In a posted period a move from 0 to 7 or back passes. A new value of 2 falls
                // through to the comparison below and is refused.
                if (nuevo && (*nuevo == 0 || *nuevo == 7)) {
                    continue;
                }
            }
            // A field sent again with its old value is no change, so a client that sends complete
            // rows can still save the notes of a locked period.
            if (ColumnStore::sameCell(m_delta.rows, f, slot, m_delta.rows, f, original)) {
                continue;
            }
            return estado->mensaje();
        }
        return {};
    }

private:
    // The flags lie in one flat list, row after row: with 10 fields, field 3 of slot 2 is entry
    // 23. An empty list means that the delta carries no flags, and then there is nothing to clear.
    void cambia(ColumnStore::Slot slot, int campo)
    {
        if (!m_delta.unchanged.empty()) {
            m_delta.unchanged[std::size_t(slot) * m_delta.fields.size() + std::size_t(campo)] = false;
        }
    }

    // Reads the stored status of the period whose key is in the given row. It gives nothing when a
    // part of the key is missing or the period is not in the table; rechazo lets the row go on in
    // both cases.
    std::optional<PeriodosEstado> guardado(ColumnStore::Slot original) const
    {
        const auto year = enteroDelPaquete(m_delta, m_year, original);
        const auto tipo = enteroDelPaquete(m_delta, m_tipo, original);
        const auto numero = enteroDelPaquete(m_delta, m_numero, original);
        if (!year || !tipo || !numero) {
            return std::nullopt;
        }
        QSqlQuery query = sqlExec(m_db,
                                  QStringLiteral("SELECT PE_STATUS, PE_TIMBRO FROM PERIODO "
                                                 "WHERE PE_YEAR = ? AND PE_TIPO = ? AND PE_NUMERO = ?"),
                                  {*year, *tipo, *numero});
        if (!query.next()) {
            return std::nullopt;
        }
        // The braces fill the fields by position, so the columns of the SELECT must stay in the
        // order status, stamping.
        return PeriodosEstado{query.value(0).toInt(), query.value(1).toInt()};
    }

    const QSqlDatabase &m_db;
    PacketContent &m_delta;
    const int m_year;
    const int m_tipo;
    const int m_numero;
    const int m_timbro;
};

DeltaResult periodosAplica(const QSqlDatabase &db, const TableDef &tabla, const PacketContent &delta,
                           const DeltaOptions &options)
{
    return DeltaRequest::apply(db, CatalogosModule::catalogo(), tabla, delta, options);
}

} // namespace

void PeriodosHandlers::agregaTablas(TableCatalog &catalog)
{
    periodosAgregaTablas(catalog);
}

// Saves a delta of either catalogue and refuses any other number. The delta is taken by value
// because marca writes into it.
DeltaResult PeriodosHandlers::graba(const QSqlDatabase &db, int catalogo, PacketContent delta,
                                    const DeltaOptions &options, int usuario, double ahora)
{
    // Period types have neither marking nor lock, so their delta is applied as it came.
    if (catalogo == kCatalogoTPeriodos) {
        return periodosAplica(db, CatalogosModule::catalogo().table(QStringLiteral("TPERIODO")), delta,
                              options);
    }
    if (catalogo != kCatalogoPeriodos) {
        throw Error(QStringLiteral("El catálogo %1 no es de periodos").arg(catalogo));
    }
    const TableDef &tabla = CatalogosModule::catalogo().table(QStringLiteral("PERIODO"));
    // Without fields there is no column to mark or judge, so the delta is applied directly.
    if (delta.fields.empty()) {
        return periodosAplica(db, tabla, delta, options);
    }
    PeriodosGrabacion grabacion(db, delta);
    // Marking comes before the judgement, so the rows are judged and applied as they will be
    // stored, with the session's user and the server's time.
    grabacion.marca(usuario, ahora);
    // rechazo is asked about the rows through the first function, and the second applies the delta
    // handed to it. The object and the delta are locals captured by reference, so neither function
    // may be kept after this call.
    return DeltaRequest::applyExcept(
        delta, [&grabacion](ColumnStore::Slot slot) { return grabacion.rechazo(slot); },
        [&](const PacketContent &d) { return periodosAplica(db, tabla, d, options); });
}

std::vector<OperationRow> PeriodosHandlers::operacionesNomina(ServerStorage &storage)
{
    // The handler holds this pointer, so the storage must outlive the operation row.
    ServerStorage *s = &storage;
    OperationRow row;
    row.operation = QStringLiteral("RecalculoDias");
    row.acceso = Acceso::ConDerecho;
    row.derecho = kDerechoPeriodos;
    row.mascara = DerechoModifica;
    row.empresa = true;
    row.handler = [s](OperationCall &call, JsonWriter &out) {
        const RequestReader r(call.request, call.operationName);
        VelaParams params;
        params.setVarValues(r.variant(QLatin1String("Parametros")));
        const int iTipo = params.indexOf(QStringLiteral("Tipo"));
        bool ok = false;
        const int tipo = iTipo < 0 ? -1 : params.at(iTipo).value.toString().toInt(&ok);
        // A type that is missing, not a number or negative stops the operation. The flag starts as
        // false, so a missing parameter is caught as well; 0 is a valid type.
        if (!ok || tipo < 0) {
            throw Error(QStringLiteral("RecalculoDias necesita el tipo de período"));
        }
        const int iYear = params.indexOf(QStringLiteral("Year"));
        // A year that is missing or unreadable becomes 0, and with 0 the query takes the periods
        // of all years.
        const int year = iYear < 0 ? 0 : params.at(iYear).value.toString().toInt();
        const QSqlDatabase db = s->empresa(call.empresa);
        SqlTransaction transaction(db);
        // Posted payrolls and stamped ones (or with stamping or cancellation pending) keep their days.
        QSqlQuery query =
            sqlExec(db,
                    QStringLiteral("SELECT PE_YEAR, PE_NUMERO, PE_FEC_INI, PE_FEC_FIN, PE_DIAS FROM PERIODO "
                                   "WHERE PE_TIPO = ? AND (? = 0 OR PE_YEAR = ?) AND PE_STATUS < 5 AND "
                                   "PE_TIMBRO IN (0, 7) ORDER BY PE_YEAR, PE_NUMERO"),
                    {tipo, year, year});
        // The changes are gathered first and written after the query has finished, so that the
        // table is not updated while it is still being read.
        struct Cambio
        {
            int year;
            int numero;
            int dias;
        };
        std::vector<Cambio> cambios;
        while (query.next()) {
            const QDate inicio = query.value(2).toDate();
            const QDate fin = query.value(3).toDate();
            // A period without both dates counts as one day.
            const int dias = inicio.isValid() && fin.isValid()
                                 ? diasDePeriodo(DateTime::fromQDate(inicio), DateTime::fromQDate(fin))
                                 : 1;
            // Only periods whose stored days differ are kept, so the number in the answer is that
            // of the periods to correct, not of those examined.
            if (dias != query.value(4).toInt()) {
                cambios.push_back({query.value(0).toInt(), query.value(1).toInt(), dias});
            }
        }
        query.finish();
        for (const Cambio &c : cambios) {
            // The type comes from the request, since the query read a single one; with year and
            // number it completes the period's key.
            sqlExec(db,
                    QStringLiteral(
                        "UPDATE PERIODO SET PE_DIAS = ? WHERE PE_YEAR = ? AND PE_TIPO = ? AND PE_NUMERO = ?"),
                    {c.dias, c.year, tipo, c.numero});
        }
        transaction.commit();
        oleVariantToJson(out, OleVariant(int(cambios.size())), true);
    };
    return {row};
}

// Finds the ordinary period of a type that contains the date, both ends included. When ranges
// overlap, the lowest year and then the lowest number win.
bool PeriodosHandlers::ordinarioDeFecha(const QSqlDatabase &db, int tipo, const QDate &fecha, int &year,
                                        int &numero)
{
    // The outputs are cleared first, so a false result leaves both at 0.
    year = 0;
    numero = 0;
    if (!fecha.isValid()) {
        return false;
    }
    // The setting is stored as text and is the first number no longer taken: with 200, period 199
    // can be found and period 200 cannot. A missing, unreadable or non-positive value becomes no
    // limit at all.
    const int limite = sqlScalar(db, QStringLiteral("SELECT GL_FORMULA FROM GLOBALES WHERE GL_CODIGO = 213"))
                           .toString()
                           .toInt();
    QSqlQuery q =
        sqlExec(db,
                QStringLiteral("SELECT PE_YEAR, PE_NUMERO FROM PERIODO WHERE PE_TIPO = ? AND PE_USO = 0 "
                               "AND PE_FEC_INI <= ? AND PE_FEC_FIN >= ? AND PE_NUMERO < ? ORDER BY "
                               "PE_YEAR, PE_NUMERO LIMIT 1"),
                {tipo, fecha, fecha, limite > 0 ? limite : std::numeric_limits<int>::max()});
    if (!q.next()) {
        return false;
    }
    year = q.value(0).toInt();
    numero = q.value(1).toInt();
    return true;
}

// Computes, for the ordinary periods of a year and type, their place in the month, the counts of
// the month and the year, and the sums of days. PE_DIAS must be filled beforehand, because the
// sums read it.
void PeriodosHandlers::llenaAcumulados(const QSqlDatabase &db, int year, int tipo)
{
    // Inside the subqueries P is the period being counted and PERIODO the row being updated. Each
    // condition narrows the one before: same year and type, same month, and up to this number.
    const QString mismos = QStringLiteral("P.PE_YEAR = PERIODO.PE_YEAR AND P.PE_TIPO = PERIODO.PE_TIPO AND "
                                          "P.PE_USO = 0");
    const QString delMes = mismos + QStringLiteral(" AND P.PE_MES = PERIODO.PE_MES");
    const QString hasta = delMes + QStringLiteral(" AND P.PE_NUMERO <= PERIODO.PE_NUMERO");
    // With four periods of 7 days in a month, the third gets place 3, 4 periods in the month, 21
    // accumulated days and 28 days in the month. A filled row counts at least itself, so
    // PE_PER_MES is no longer 0 and another run leaves it as it is.
    sqlExec(db,
            QStringLiteral(
                "UPDATE PERIODO SET PE_POS_MES = (SELECT COUNT(*) FROM PERIODO P WHERE %1), PE_PER_MES = "
                "(SELECT COUNT(*) FROM PERIODO P WHERE %2), PE_PER_TOT = (SELECT COUNT(*) FROM PERIODO "
                "P WHERE %3), PE_DIAS_AC = (SELECT COALESCE(SUM(P.PE_DIAS), 0) FROM PERIODO P WHERE "
                "%1), PE_DIA_MES = (SELECT COALESCE(SUM(P.PE_DIAS), 0) FROM PERIODO P WHERE %2) WHERE "
                "PE_YEAR = ? AND PE_TIPO = ? AND PE_USO = 0 AND PE_PER_MES = 0")
                .arg(hasta, delMes, mismos),
            {year, tipo});
}

void PeriodosHandlers::llenaDemo(ServerStorage &storage, const QString &codigo, const DemoFecha &hoy)
{
    const QSqlDatabase base = storage.empresa(codigo);
    // The last step below writes notes, so a period with notes is taken as the sign that the demo
    // data is already there or that the table is in use.
    if (sqlScalar(base, QStringLiteral("SELECT COUNT(*) FROM PERIODO WHERE PE_NOTAS IS NOT NULL")).toInt() >
        0) {
        return;
    }
    const int year = hoy.year();
    SqlTransaction transaction(base);
    // The span from two weeks back to one week ahead can cross a new year, in which case both
    // years are updated; otherwise the loop runs once.
    for (int y = hoy.semana(-2).year; y <= hoy.semana(1).year; ++y) {
        sqlExec(base,
                QStringLiteral(
                    "UPDATE PERIODO SET PE_TIM_CHK = 'S', PE_CAL = 'S', US_CODIGO = 1 WHERE PE_YEAR = ?"),
                {y});
        // PE_MES_FON is copied only for ordinary periods with a real month, from 1 to 12.
        sqlExec(base,
                QStringLiteral("UPDATE PERIODO SET PE_MES_FON = PE_MES WHERE PE_YEAR = ? AND PE_USO = 0 AND "
                               "PE_MES BETWEEN 1 AND 12"),
                {y});
    }
    // Periods from number 200 on are special ones.
    if (!sqlScalar(base, QStringLiteral("SELECT 1 FROM GLOBALES WHERE GL_CODIGO = 213")).isValid()) {
        sqlExec(base, QStringLiteral("INSERT INTO GLOBALES (GL_CODIGO, GL_FORMULA) VALUES (213, '200')"));
    }
    struct DemoPeriodo
    {
        int tipo;
        // Only a year and a number are needed here, so the same type also carries the fortnight of
        // the last row.
        SemanaDemo periodo;
        int empleados;
        double percepciones;
        double deducciones;
        QString notas;
    };
    static const char *const kMeses[] = {"enero",      "febrero", "marzo",     "abril",
                                         "mayo",       "junio",   "julio",     "agosto",
                                         "septiembre", "octubre", "noviembre", "diciembre"};
    const bool primeraDelAnio = hoy.semana(-2).numero == 1;
    const DemoPeriodo periodos[] = {
        {1, hoy.semana(-2), 3, 6300.0, 871.5,
         QString::fromUtf8(primeraDelAnio ? "Primera semana del año; recibos timbrados."
                                          : "Recibos timbrados.")},
        {1, hoy.semana(-1), 3, 6300.0, 871.5,
         QString::fromUtf8("Incluye el ajuste de vales de despensa de %1.")
             .arg(QLatin1String(kMeses[hoy.inicioSemana(-1).month() - 1]))},
        {1, hoy.activa(), 3, 6450.0, 902.25,
         QString::fromUtf8("Falta autorizar las horas extras de José Hernández.")},
        {3, {year, 1}, 1, 4500.0, 612.0, QString::fromUtf8("Quincena de arranque del año.")},
    };
    // The periods are updated, not inserted, so they must already exist; one that does not is
    // passed over. The net is computed here: 6300 less 871.5 stores 5428.5.
    for (const DemoPeriodo &p : periodos) {
        sqlExec(base,
                QStringLiteral("UPDATE PERIODO SET PE_NUM_EMP = ?, PE_TOT_PER = ?, PE_TOT_DED = ?, "
                               "PE_TOT_NET = ?, PE_NOTAS = ? WHERE PE_YEAR = ? AND PE_TIPO = ? AND "
                               "PE_NUMERO = ?"),
                {p.empleados, p.percepciones, p.deducciones, p.percepciones - p.deducciones, p.notas,
                 p.periodo.year, p.tipo, p.periodo.numero});
    }
    transaction.commit();
}

} // namespace cardo
