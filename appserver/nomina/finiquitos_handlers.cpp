/*
 * Serves the severance operations: proposing a settlement, saving it, reviewing and approving
 * simulations, and applying one to the payroll of the employee's termination. A simulation is an
 * ordinary NOMINA row, with its MOVIMIEN and FALTAS rows, kept under a period number read from the
 * settings. Its NO_APROBA goes from 0 (pending) to 1 (approved) to 2 (applied), and saving the
 * settlement again returns it to 0. Single and global application both end in aplicaEnBaja, which
 * replaces the termination payroll with the copy. The handlers keep no state between calls; what
 * they share is in the database.
 */
#include "appserver/nomina/finiquitos_handlers.h"

#include "appserver/core/sql_dialect.h"
#include "appserver/core/data_packet_writer.h"
#include "appserver/core/delta_request.h"
#include "appserver/core/filas_handlers.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "foundation/client_data_set.h"
#include "foundation/data_packet.h"
#include "foundation/date_time.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/vela_params.h"
#include "server_api/codec/json_values.h"

#include <QDate>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cmath>
#include <memory>

namespace cardo {

namespace {

// Bit masks within a right. Those ending in 521 are asked together with kDerechoPorEmpleado and
// those ending in 606 with kDerechoTotales, so a value only has meaning beside its right: 32 saves
// a settlement under the first and deletes a simulation under the second.
constexpr int kFinBitLiquidacion521 = 32;
constexpr int kFinBitAplicar521 = 64;
constexpr int kFinBitAprobar521 = 128;
constexpr int kFinBitBorrar521 = 256;
constexpr int kFinBitAprobar606 = 8;
constexpr int kFinBitBorrar606 = 32;
// Asked under kDerechoMontos when a settlement is saved in a period other than the simulation one.
constexpr int kFinBitModificaMontos = 8;
// From this status on, a period takes no settlement. The sums in propuesta write the same limit as
// a literal 5 inside their SQL, so a change here has to be made there too.
constexpr int kFinStatusAfectadaParcial = 5;
// Saving a settlement lowers a higher payroll status to this one, since the amounts calculated
// before no longer match the new data.
constexpr int kFinStatusSinCalcular = 2;
// Days of year-end bonus per year and of vacation per year that a proposal counts by the calendar.
constexpr double kFinDiasAguinaldo = 15.0;
constexpr double kFinDiasVacacion = 12.0;
// The premium is a fraction of the vacation days: 12 days of vacation give 3 days of premium.
constexpr double kFinPrimaVacacional = 0.25;

// The statements here bind lists that they build as they go.
QSqlQuery finExec(const QSqlDatabase &db, const QString &sql, const QVariantList &valores)
{
    // Values are bound by position, so the list must follow the order of the question marks and
    // have one value for each, repeated where the statement repeats it. The query comes back
    // before its first row: callers must call next() before reading a value.
    QSqlQuery q = sqlPrepare(db, sql);
    for (const QVariant &v : valores) {
        q.addBindValue(v);
    }
    sqlRun(q);
    return q;
}

// Returns the first column of the first row. No row gives an invalid QVariant, while a NULL column
// gives a valid one that is null, so callers that must tell a missing row or value from a zero
// test both before converting.
QVariant finScalar(const QSqlDatabase &db, const QString &sql, const QVariantList &valores)
{
    QSqlQuery q = finExec(db, sql, valores);
    return q.next() ? q.value(0) : QVariant();
}

// Accepts a date from the driver either as a QDate or as text. Only the first ten characters of
// the text are parsed, so "2025-06-30T00:00:00" reads as 30 June 2025; empty or malformed text
// gives an invalid date, which callers test with isValid().
QDate finFecha(const QVariant &v)
{
    if (v.userType() == QMetaType::QDate) {
        return v.toDate();
    }
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

// Packets carry dates as a day number. An invalid date becomes an empty value, so an unset date
// travels as blank and not as some day of the calendar.
QVariant finFechaPaquete(const QDate &d)
{
    return d.isValid() ? QVariant(DateTime::fromQDate(d).days()) : QVariant();
}

// Rounds to two decimals, with halves going away from zero: 7.315 days and a bit become 7.32. The
// proposal uses it for days, not for money.
double finRedondea(double valor)
{
    return std::round(valor * 100.0) / 100.0;
}

// Builds the SQL expression of the full name for a table alias; the one argument replaces all
// three uses of the placeholder. The second surname goes through COALESCE because joining text
// with a NULL makes the whole name NULL. The alias is pasted into the statement, so it must be a
// constant of the code and not input.
QString finNombre(const char *alias)
{
    return QStringLiteral("%1.CB_APE_PAT || ' ' || COALESCE(%1.CB_APE_MAT, '') || ', ' || %1.CB_NOMBRES")
        .arg(QLatin1String(alias));
}

// Looks a parameter up by name and gives an empty variant when the client did not send it, so a
// missing parameter is not an error here; each handler has to check the values it cannot do
// without.
OleVariant finValor(const VelaParams &p, const char *nombre)
{
    const int i = p.indexOf(QString::fromLatin1(nombre));
    return i >= 0 ? p.at(i).value : OleVariant();
}

// The employee's record that the settlement rules read.
struct FinEmpleado final
{
    // Stays false when the employee has no row. The other fields then keep these defaults, so
    // callers must test this one first.
    bool existe = false;
    bool activo = true;
    QDate ingreso;
    QDate antiguedad;
    QDate baja;
    // Year, type and number of the payroll recorded for the termination. They are the only
    // destination to which a simulation may be applied; aplicaSimulacion takes a number of zero or
    // less as none recorded.
    int nomYear = 0;
    int nomTipo = 0;
    int nomNume = 0;
    double salario = 0;
    QString nombre;
};

// One method per operation, all sharing the rights checks and database helpers below. The object
// holds nothing but two references, so the same instance serves every call. Some static helpers
// are public because the functions of FiniquitosHandlers at the end use them without an instance.
class FinHandlerSet final
{
public:
    FinHandlerSet(ServerStorage &storage, RightsTable &rights)
        : m_storage(storage)
        , m_rights(rights)
    {}

    // Proposes a settlement without writing anything. After the right, the employee, the period
    // and the date have been checked, it answers with the open savings, the open loans and one row
    // of days computed by propuesta. The client can send the edited data back to grabaLiquidacion.
    void getLiquidacion(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const int empleado = r.integer(QLatin1String("Empleado"));
        const VelaParams p = r.parametros();
        const int year = finValor(p, "Year").toInt();
        const int tipo = finValor(p, "Tipo").toInt();
        const int numero = finValor(p, "Numero").toInt();
        const QSqlDatabase db = m_storage.empresaSoloLectura(call.empresa);
        // The right depends on the period number, so it can only be checked after the parameters
        // are read and the database is open. It comes before the employee is looked up, so a user
        // without it does not learn whether the employee exists.
        exigeDerechoPeriodo(call, db, numero, kDerechoSoloConsulta);
        const FinEmpleado emp = leeEmpleado(db, empleado);
        if (!emp.existe) {
            throw Error(QStringLiteral("No existe el empleado %1").arg(empleado));
        }
        if (periodoStatus(db, year, tipo, numero) < 0) {
            throw Error(QStringLiteral("No existe el período %1 de %2").arg(numero).arg(year));
        }
        const DateTime fechaBaja = finValor(p, "FechaBaja").toDateTime();
        // A date sent by the client wins. Without one, the recorded termination date is used, but
        // only for an employee who is no longer active; an active employee with no date sent ends
        // in the error below, even if an old termination date remains in the record.
        const QDate baja = fechaBaja.isEmpty() ? (emp.activo ? QDate() : emp.baja) : fechaBaja.toQDate();
        if (!baja.isValid()) {
            throw Error(QStringLiteral("Falta la fecha de baja de la liquidación"));
        }
        out.beginObject();
        out.name(QLatin1String("Ahorros"));
        DeltaRequest::writePacket(out, ahorros(db, empleado));
        out.name(QLatin1String("Prestamos"));
        DeltaRequest::writePacket(out, prestamos(db, empleado));
        out.name(QLatin1String("Result"));
        DeltaRequest::writePacket(out, propuesta(db, emp, empleado, year, tipo, numero, baja));
        out.endObject();
    }

    // Saves a settlement into a payroll, whether the simulation or a real period. All checks come
    // before the transaction; inside it the NOMINA row is created if missing, updated with the
    // captured data, and then given the savings and loans to settle as amounts. The termination
    // itself is not recorded here: the date goes to NO_FEC_LIQ and the employee's record is left
    // alone.
    void grabaLiquidacion(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const VelaParams p = r.parametros();
        const int year = finValor(p, "Year").toInt();
        const int tipo = finValor(p, "Tipo").toInt();
        const int numero = finValor(p, "Numero").toInt();
        ClientDataSet datos;
        datos.setData(r.variant(QLatin1String("Datos")).toByteArray());
        if (datos.isEmpty()) {
            throw Error(QStringLiteral("La liquidación no trae datos"));
        }
        const QSqlDatabase db = m_storage.empresa(call.empresa);
        exigeDerechoPeriodo(call, db, numero, kDerechoGrabar);
        // The employee comes from the data row and not from the parameters, which give only the
        // period.
        const int empleado = datos.field(QStringLiteral("CB_CODIGO")).asInteger();
        const FinEmpleado emp = leeEmpleado(db, empleado);
        if (!emp.existe) {
            throw Error(QStringLiteral("No existe el empleado %1").arg(empleado));
        }
        // A negative status means that the period does not exist, so this test has to come before
        // the comparison with the posted status, which a -1 would pass.
        const int status = periodoStatus(db, year, tipo, numero);
        if (status < 0) {
            throw Error(QStringLiteral("No existe el período %1 de %2").arg(numero).arg(year));
        }
        if (status >= kFinStatusAfectadaParcial) {
            throw Error(
                QStringLiteral("No Se Permiten Liquidaciones En Períodos Afectados Parcial o Totalmente"));
        }
        const QDate baja = datos.field(QStringLiteral("CB_FEC_BAJ")).asDateTime().toQDate();
        if (!baja.isValid()) {
            throw Error(QStringLiteral("Falta la fecha de baja de la liquidación"));
        }
        if (emp.ingreso.isValid() && baja < emp.ingreso) {
            throw Error(QStringLiteral("La fecha de baja %1 es anterior al ingreso del empleado (%2)")
                            .arg(baja.toString(QStringLiteral("dd/MM/yyyy")),
                                 emp.ingreso.toString(QStringLiteral("dd/MM/yyyy"))));
        }
        // An employee already terminated can only be settled on the recorded date. For an active
        // one, any date from the hiring on is accepted, which is what lets a termination be
        // simulated before it happens.
        if (!emp.activo && baja != emp.baja) {
            throw Error(QStringLiteral("La fecha de baja %1 no es la registrada para el empleado (%2)")
                            .arg(baja.toString(QStringLiteral("dd/MM/yyyy")),
                                 emp.baja.toString(QStringLiteral("dd/MM/yyyy"))));
        }
        // The client sends 0 or 1 and the row stores one more, 1 or 2. That leaves 0 in NO_LIQUIDA
        // for a payroll with no settlement, which is how propuesta tells whether one exists.
        const int liquida = datos.field(QStringLiteral("NO_LIQUIDA")).asInteger();
        if (liquida < 0 || liquida > 1) {
            throw Error(QStringLiteral("Tipo de liquidación inválido: %1").arg(liquida));
        }
        // Decides below whether the approval is reset; a settlement in a real period keeps its
        // NO_APROBA.
        const bool simulacion = numero == periodoSimulacion(db);
        // The header and the amounts of savings and loans are saved together: an error in
        // saldaCuentas, such as a packet without its columns, must not leave a settlement half
        // written.
        SqlTransaction transaction(db);
        // Creates the row only if the payroll does not have it, so the update below works for new
        // and existing rows alike. The key is bound twice, first as the values to insert and then
        // for the existence test.
        finExec(
            db,
            QStringLiteral("INSERT INTO NOMINA (PE_YEAR, PE_TIPO, PE_NUMERO, CB_CODIGO) SELECT ?, ?, ?, ? "
                           "WHERE NOT EXISTS (SELECT 1 FROM NOMINA WHERE PE_YEAR = ? AND PE_TIPO = ? AND "
                           "PE_NUMERO = ? AND CB_CODIGO = ?)"),
            {year, tipo, numero, empleado, year, tipo, numero, empleado});
        // A column missing from the packet counts as 0, and the update writes that 0 over the
        // stored value, so the client has to send all the hours and days it wants to keep.
        const auto num = [&datos](const char *campo) {
            const Field *f = datos.findField(QString::fromLatin1(campo));
            return f != nullptr ? f->asFloat() : 0.0;
        };
        // A status above 2 drops to 2 and a lower one stays: 4 becomes 2, 1 remains 1. In the
        // simulation period NO_APROBA returns to 0, so changed data loses its approval and, if
        // already applied, counts as pending again. The salary is taken from the employee's record
        // and not from the client.
        finExec(
            db,
            QStringLiteral(
                "UPDATE NOMINA SET NO_LIQUIDA = ?, NO_OBSERVA = ?, NO_HORAS = ?, NO_DOBLES = ?, NO_TRIPLES = "
                "?, NO_ADICION = ?, NO_HORA_PD = ?, NO_TARDES = ?, NO_DIAS_VA = ?, NO_DIAS_PV = ?, "
                "NO_DIAS_AG = ?, NO_FEC_LIQ = ?, CB_SALARIO = ?, US_CODIGO = ?, "
                "NO_STATUS = CASE WHEN NO_STATUS > ? THEN ? ELSE NO_STATUS END, "
                "NO_APROBA = CASE WHEN ? THEN 0 ELSE NO_APROBA END "
                "WHERE PE_YEAR = ? AND PE_TIPO = ? AND PE_NUMERO = ? AND CB_CODIGO = ?"),
            {liquida + 1,
             datos.field(QStringLiteral("NO_OBSERVA")).asString().left(100),
             num("NO_HORAS"),
             num("NO_DOBLES"),
             num("NO_TRIPLES"),
             num("NO_ADICION"),
             num("NO_HORA_PD"),
             num("NO_TARDES"),
             num("NO_DIAS_VA"),
             num("NO_DIAS_PV"),
             num("NO_DIAS_AG"),
             baja.toString(Qt::ISODate),
             emp.salario,
             call.session->usuario,
             kFinStatusSinCalcular,
             kFinStatusSinCalcular,
             simulacion,
             year,
             tipo,
             numero,
             empleado});
        // Savings and loans share one routine; the flag selects the balance column and the side,
        // earning or deduction, on which the amount falls.
        saldaCuentas(db, r.variant(QLatin1String("Ahorros")), false, {year, tipo, numero, empleado},
                     call.session->usuario);
        saldaCuentas(db, r.variant(QLatin1String("Prestamos")), true, {year, tipo, numero, empleado},
                     call.session->usuario);
        transaction.commit();
        out.beginObject();
        out.endObject();
    }

    // Applies one employee's simulation at the user's request. The client names both payrolls,
    // source and destination, but neither is taken on its word: the source must have the
    // configured simulation number and the destination must be the payroll recorded for the
    // termination. Approval and posted status are checked later, in aplicaEnBaja.
    void aplicaFiniquito(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const VelaParams p = r.parametros();
        const QSqlDatabase db = m_storage.empresa(call.empresa);
        // The operation's row already asks for the right; this adds the specific bit for applying.
        exigeBits(call, FiniquitosHandlers::kDerechoPorEmpleado, kFinBitAplicar521);
        const int empleado = finValor(p, "Empleado").toInt();
        const int year = finValor(p, "Year").toInt();
        const int tipo = finValor(p, "Tipo").toInt();
        const int numero = finValor(p, "Numero").toInt();
        const int yearSim = finValor(p, "YearFiniquito").toInt();
        const int tipoSim = finValor(p, "TipoFiniquito").toInt();
        const int numeroSim = finValor(p, "NumeroFiniquito").toInt();
        const FinEmpleado emp = leeEmpleado(db, empleado);
        if (!emp.existe) {
            throw Error(QStringLiteral("No existe el empleado %1").arg(empleado));
        }
        if (emp.activo) {
            throw Error(
                QStringLiteral("El empleado %1:%2 no esta dado de baja").arg(empleado).arg(emp.nombre));
        }
        if (numeroSim != periodoSimulacion(db)) {
            throw Error(QStringLiteral("El período %1 no es el de simulación de finiquitos").arg(numeroSim));
        }
        // All three parts of the key must match. Otherwise the copy would delete and replace the
        // employee's amounts in a payroll unrelated to the termination.
        if (year != emp.nomYear || tipo != emp.nomTipo || numero != emp.nomNume) {
            throw Error(QStringLiteral("La nómina %1/%2/%3 no es la de la baja del empleado")
                            .arg(year)
                            .arg(tipo)
                            .arg(numero));
        }
        // The final true allows a simulation already applied to be applied again, replacing the
        // earlier copy. The global run takes that choice from its "ReEnviarAplicadas" parameter.
        aplicaEnBaja(db, empleado, {year, tipo, numero}, {yearSim, tipoSim, numeroSim}, call.session->usuario,
                     true);
        oleVariantToJson(out, OleVariant(true));
    }

    // Lists the simulations of a year with their totals, whatever their approval state. An
    // employee simulated under several period types gets one row for each, since the query fixes
    // only the year and the period number.
    void getSimulacionesGlobales(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const VelaParams p = r.parametros(QLatin1String("Params"));
        const QSqlDatabase db = m_storage.empresaSoloLectura(call.empresa);
        DataPacketWriter w({{QStringLiteral("CB_CODIGO"), FieldType::Integer},
                            {QStringLiteral("PRETTYNAME"), FieldType::String, 92},
                            {QStringLiteral("CB_ACTIVO"), FieldType::String, 1},
                            {QStringLiteral("CB_FEC_ANT"), FieldType::Date},
                            {QStringLiteral("CB_SALARIO"), FieldType::Currency},
                            {QStringLiteral("NO_PERCEPC"), FieldType::Currency},
                            {QStringLiteral("NO_DEDUCCI"), FieldType::Currency},
                            {QStringLiteral("NO_NETO"), FieldType::Currency},
                            {QStringLiteral("TP_NOMBRE"), FieldType::String, 30},
                            {QStringLiteral("NO_STATUS"), FieldType::SmallInt},
                            {QStringLiteral("NO_APROBA"), FieldType::SmallInt},
                            {QStringLiteral("NO_FEC_LIQ"), FieldType::Date},
                            {QStringLiteral("NO_GLOBAL"), FieldType::String, 1},
                            {QStringLiteral("PE_YEAR"), FieldType::SmallInt},
                            {QStringLiteral("PE_TIPO"), FieldType::SmallInt},
                            {QStringLiteral("PE_NUMERO"), FieldType::SmallInt}});
        // The order of the selected columns must match the packet's fields, because rows are
        // filled by position. The LEFT JOIN keeps a simulation whose period type has no TPERIODO
        // row, with its type name blank.
        QSqlQuery q = finExec(
            db,
            QStringLiteral("SELECT N.CB_CODIGO, %1, E.CB_ACTIVO, E.CB_FEC_ANT, N.CB_SALARIO, N.NO_PERCEPC, "
                           "N.NO_DEDUCCI, N.NO_NETO, T.TP_DESCRIP, N.NO_STATUS, N.NO_APROBA, N.NO_FEC_LIQ, "
                           "N.NO_GLOBAL, N.PE_YEAR, N.PE_TIPO, N.PE_NUMERO FROM NOMINA N "
                           "JOIN EMPLEADO E ON E.CB_CODIGO = N.CB_CODIGO "
                           "LEFT JOIN TPERIODO T ON T.TP_TIPO = N.PE_TIPO "
                           "WHERE N.PE_YEAR = ? AND N.PE_NUMERO = ? ORDER BY N.CB_CODIGO, N.PE_TIPO")
                .arg(finNombre("E")),
            {finValor(p, "Year").toInt(), periodoSimulacion(db)});
        while (q.next()) {
            w.addRow({q.value(0), q.value(1), q.value(2), finFechaPaquete(finFecha(q.value(3))), q.value(4),
                      q.value(5), q.value(6), q.value(7), q.value(8), q.value(9), q.value(10),
                      finFechaPaquete(finFecha(q.value(11))), q.value(12), q.value(13), q.value(14),
                      q.value(15)});
        }
        DeltaRequest::writePacket(out, w.packet());
    }

    // Adds up the simulations of a year in two packets: one row of overall totals and one row per
    // concept. Both queries use the same condition and the same values, so the two packets cover
    // the same set of payrolls.
    void getTotalesConceptos(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const VelaParams p = r.parametros();
        const QSqlDatabase db = m_storage.empresaSoloLectura(call.empresa);
        const int year = finValor(p, "Year").toInt();
        const int filtro = finValor(p, "Filtro").toInt();
        // -1 takes all simulations; 0, 1 and 2 are compared directly with NO_APROBA.
        if (filtro < -1 || filtro > 2) {
            throw Error(QStringLiteral("Status de simulación inválido: %1").arg(filtro));
        }
        const int numero = periodoSimulacion(db);
        const QString donde =
            QStringLiteral(" WHERE N.PE_YEAR = ? AND N.PE_NUMERO = ? AND (? = -1 OR N.NO_APROBA = ?)");
        // The filter is bound twice because the condition names it twice: once to see whether it
        // is -1, which lets every row through, and once to compare it with the state.
        const QVariantList valores{year, numero, filtro, filtro};
        // Pairs each field of the packet with the NOMINA column that it sums. The field list and
        // the SQL are both built from this table in the same order, so a new total only needs a
        // new pair here.
        static const struct
        {
            const char *campo;
            const char *suma;
        } kTotales[] = {
            {"PERCEPCIONES", "NO_PERCEPC"}, {"DEDUCCIONES", "NO_DEDUCCI"},  {"NETO", "NO_NETO"},
            {"DIAS_SUM", "NO_DIAS"},        {"DIAS_AS_SUM", "NO_DIAS_AS"},  {"DIAS_FI_SUM", "NO_DIAS_FI"},
            {"DIAS_FJ_SUM", "NO_DIAS_FJ"},  {"DIAS_INI_SUM", "NO_DIAS_IN"}, {"DIAS_VA_SUM", "NO_DIAS_VA"},
            {"DIAS_AG_SUM", "NO_DIAS_AG"},  {"DIAS_AJ_SUM", "NO_DIAS_AJ"},  {"DIAS_RE_SUM", "NO_DIAS_RE"},
            {"DIAS_SS_SUM", "NO_DIAS_SS"},  {"DIAS_EM_SUM", "NO_DIAS_EM"},  {"HORAS_SUM", "NO_HORAS"},
            {"EXTRAS_SUM", "NO_EXTRAS"},    {"DOBLES_SUM", "NO_DOBLES"},    {"TRIPLES_SUM", "NO_TRIPLES"},
            {"TARDES_SUM", "NO_TARDES"},    {"ADICION_SUM", "NO_ADICION"},  {"HORA_PD_SUM", "NO_HORA_PD"},
            {"DES_TRA_SUM", "NO_DES_TRA"},  {"FES_TRA_SUM", "NO_FES_TRA"},  {"HORA_CG_SUM", "NO_HORA_CG"},
            {"HORA_SG_SUM", "NO_HORA_SG"},  {"DIAS_NT_SUM", "NO_DIAS_NT"},  {"DIAS_SU_SUM", "NO_DIAS_SU"},
            {"DIAS_SG_SUM", "NO_DIAS_SG"},  {"DIAS_CG_SUM", "NO_DIAS_CG"},  {"DIAS_OT_SUM", "NO_DIAS_OT"},
            {"DIAS_FV_SUM", "NO_DIAS_FV"},  {"VAC_TRA_SUM", "NO_VAC_TRA"},  {"FES_PAG_SUM", "NO_FES_PAG"},
            {"PER_MEN_SUM", "NO_PER_MEN"},  {"PER_CAL_SUM", "NO_PER_CAL"},  {"TOT_PRE_SUM", "NO_TOT_PRE"},
            {"PER_ISN_SUM", "NO_PER_ISN"},  {"ISPT_SUM", "NO_X_ISPT"},      {"MENS_SUM", "NO_X_MENS"},
            {"CAL_SUM", "NO_X_CAL"},        {"IMP_CAL_SUM", "NO_IMP_CAL"},
        };
        std::vector<FieldDef> campos;
        QStringList sumas;
        for (const auto &t : kTotales) {
            // The type follows from the field's name: one without "_SUM" is money and the rest are
            // plain numbers. That makes PERCEPCIONES, DEDUCCIONES and NETO currency, so a total
            // added to the table takes its type from how it is named.
            const bool dinero = std::string_view(t.campo).find("_SUM") == std::string_view::npos;
            campos.push_back({QString::fromLatin1(t.campo), dinero ? FieldType::Currency : FieldType::Float});
            // SUM over no rows gives NULL, which COALESCE turns into 0. An aggregate without GROUP
            // BY still returns one row, so a year without simulations answers with a row of zeros
            // and not with an empty packet.
            sumas.append(QStringLiteral("COALESCE(SUM(N.%1), 0)").arg(QLatin1String(t.suma)));
        }
        DataPacketWriter totales(campos);
        QSqlQuery q = finExec(db,
                              QStringLiteral("SELECT ") + sumas.join(QStringLiteral(", ")) +
                                  QStringLiteral(" FROM NOMINA N") + donde,
                              valores);
        if (q.next()) {
            std::vector<QVariant> fila;
            for (int i = 0; i < int(campos.size()); ++i) {
                fila.push_back(q.value(i).toDouble());
            }
            totales.addRow(fila);
        }
        DataPacketWriter movimientos({{QStringLiteral("co_numero"), FieldType::Integer},
                                      {QStringLiteral("CO_DESCRIP"), FieldType::String, 30},
                                      {QStringLiteral("CO_TIPO"), FieldType::SmallInt},
                                      {QStringLiteral("PERCEPCIONES"), FieldType::Currency},
                                      {QStringLiteral("DEDUCCIONES"), FieldType::Currency},
                                      {QStringLiteral("IMPUESTOS_ISPT"), FieldType::Currency},
                                      {QStringLiteral("IMPUESTOS_CAL"), FieldType::Currency}});
        // Concepts come through a LEFT JOIN, so amounts under a number missing from the catalogue
        // are still added, with no description or type. The join with NOMINA is what lets the
        // shared condition filter the amounts by their header's state.
        QSqlQuery m = finExec(
            db,
            QStringLiteral(
                "SELECT M.CO_NUMERO, C.CO_DESCRIP, C.CO_TIPO, SUM(M.MO_PERCEPC), SUM(M.MO_DEDUCCI), "
                "SUM(M.MO_X_ISPT), SUM(M.MO_IMP_CAL) FROM MOVIMIEN M JOIN NOMINA N ON "
                "N.PE_YEAR = M.PE_YEAR AND N.PE_TIPO = M.PE_TIPO AND N.PE_NUMERO = M.PE_NUMERO AND "
                "N.CB_CODIGO = M.CB_CODIGO LEFT JOIN CONCEPTO C ON C.CO_NUMERO = M.CO_NUMERO") +
                donde + QStringLiteral(" GROUP BY M.CO_NUMERO, C.CO_DESCRIP, C.CO_TIPO ORDER BY M.CO_NUMERO"),
            valores);
        while (m.next()) {
            movimientos.addRow({m.value(0), m.value(1), m.value(2), m.value(3).toDouble(),
                                m.value(4).toDouble(), m.value(5).toDouble(), m.value(6).toDouble()});
        }
        out.beginObject();
        out.name(QLatin1String("Movimientos"));
        DeltaRequest::writePacket(out, movimientos.packet());
        out.name(QLatin1String("Result"));
        DeltaRequest::writePacket(out, totales.packet());
        out.endObject();
    }

    // Lists the simulations not yet applied, both pending and approved, so that they can be
    // approved or have the approval withdrawn. The first four columns identify the payroll, and
    // they are the ones grabaNomina needs in a delta to find its row.
    void getSimulacionesAprobar(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const VelaParams p = r.parametros();
        const QSqlDatabase db = m_storage.empresaSoloLectura(call.empresa);
        DataPacketWriter w({{QStringLiteral("PE_YEAR"), FieldType::SmallInt},
                            {QStringLiteral("PE_TIPO"), FieldType::SmallInt},
                            {QStringLiteral("PE_NUMERO"), FieldType::SmallInt},
                            {QStringLiteral("CB_CODIGO"), FieldType::Integer},
                            {QStringLiteral("PRETTYNAME"), FieldType::String, 92},
                            {QStringLiteral("NO_APROBA"), FieldType::SmallInt}},
                           {0, 1, 2, 3});
        QSqlQuery q = finExec(db,
                              QStringLiteral("SELECT N.PE_YEAR, N.PE_TIPO, N.PE_NUMERO, N.CB_CODIGO, %1, "
                                             "N.NO_APROBA FROM NOMINA N JOIN EMPLEADO E ON E.CB_CODIGO = "
                                             "N.CB_CODIGO WHERE N.PE_YEAR = ? AND N.PE_NUMERO = ? AND "
                                             "N.NO_APROBA < 2 ORDER BY N.CB_CODIGO")
                                  .arg(finNombre("E")),
                              {finValor(p, "Year").toInt(), periodoSimulacion(db)});
        while (q.next()) {
            w.addRow({q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), q.value(5)});
        }
        DeltaRequest::writePacket(out, w.packet());
    }

    // A delta of payroll headers of the simulation period: an approval changes NO_APROBA, a
    // deletion removes the simulation with its amounts and exceptions. Any other change is refused.
    void grabaNomina(OperationCall &call, JsonWriter &out)
    {
        // Goes through the delta row by row. Accepted rows are written and refused ones are
        // collected with a message for the reply, so one bad row does not undo the others. Rows
        // are judged on state, period, permission and value, in that order.
        const RequestReader r(call.request, call.operationName);
        PacketContent delta = DeltaRequest::delta(r);
        const QSqlDatabase db = m_storage.empresa(call.empresa);
        std::vector<ReconcileEntry> refused;
        // A delta without fields has nothing to write; the reply is then a reconcile packet with
        // no refusals.
        if (!delta.fields.empty()) {
            const int simulacion = periodoSimulacion(db);
            const bool aprobacion = requiereAprobacion(db);
            const int grupo = call.session->grupo;
            // Either right is enough to approve, and the same goes for deleting. They are worked
            // out once, before the loop, because they depend on the user and not on the row.
            const bool puedeAprobar =
                m_rights.tieneDerecho(grupo, call.empresa, FiniquitosHandlers::kDerechoPorEmpleado,
                                      kFinBitAprobar521) ||
                m_rights.tieneDerecho(grupo, call.empresa, FiniquitosHandlers::kDerechoTotales,
                                      kFinBitAprobar606);
            const bool puedeBorrar =
                m_rights.tieneDerecho(grupo, call.empresa, FiniquitosHandlers::kDerechoPorEmpleado,
                                      kFinBitBorrar521) ||
                m_rights.tieneDerecho(grupo, call.empresa, FiniquitosHandlers::kDerechoTotales,
                                      kFinBitBorrar606);
            // Negative when the delta does not bring the column, which is valid for one that only
            // deletes.
            const int campoAproba = campoDelPaquete(delta, "NO_APROBA");
            SqlTransaction transaction(db);
            for (ColumnStore::Slot slot = 0; slot < delta.rows.slotCount(); ++slot) {
                const DeltaStatus status = delta.status[slot];
                // Skips slots that are not changes by themselves, such as the one with the old
                // values that precedes each modified row.
                if (status != DeltaStatus::Inserted && status != DeltaStatus::Modified &&
                    status != DeltaStatus::Deleted) {
                    continue;
                }
                // A modification takes two slots, the old values and then the new: with the change
                // in slot 5, the original is in slot 4. The key is read from the original, so the
                // row is found by the key stored in the database even if the client altered it.
                const ColumnStore::Slot original = status == DeltaStatus::Modified ? slot - 1 : slot;
                const auto valor = [&](const char *campo) {
                    return valorDelPaquete(delta, campoDelPaquete(delta, campo), original).toInt();
                };
                const QVariantList llave{valor("PE_YEAR"), valor("PE_TIPO"), valor("PE_NUMERO"),
                                         valor("CB_CODIGO")};
                const auto rechaza = [&](const QString &mensaje) {
                    refused.push_back({status, delta.recordIds[slot], mensaje, QString()});
                };
                if (status == DeltaStatus::Inserted) {
                    rechaza(QStringLiteral("Una simulación se crea al capturarla o calcularla"));
                    continue;
                }
                // Without this test, the operation could delete or mark a real payroll, since the
                // tables are the same and only the period number sets a simulation apart.
                if (llave.at(2).toInt() != simulacion) {
                    rechaza(QStringLiteral("Sólo se graban aquí las nóminas del período de simulación %1")
                                .arg(simulacion));
                    continue;
                }
                const QString donde =
                    QStringLiteral(" WHERE PE_YEAR = ? AND PE_TIPO = ? AND PE_NUMERO = ? AND CB_CODIGO = ?");
                if (status == DeltaStatus::Deleted) {
                    if (!puedeBorrar) {
                        rechaza(QStringLiteral("No tiene permiso para borrar finiquitos"));
                        continue;
                    }
                    // Exceptions and amounts go before the header that they belong to. The three
                    // tables share the four key columns, so one condition and one list of values
                    // serve them all.
                    for (const char *tabla : {"FALTAS", "MOVIMIEN", "NOMINA"}) {
                        finExec(db, QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabla)) + donde,
                                llave);
                    }
                    continue;
                }
                const QVariant nuevo =
                    campoAproba < 0 ? QVariant() : valorFinalDelPaquete(delta, campoAproba, slot);
                const int anterior =
                    campoAproba < 0 ? 0 : valorDelPaquete(delta, campoAproba, original).toInt();
                // With no new value, or with the same one as before, there is nothing to save.
                // This comes before the permission test, so an unchanged approval is not refused
                // to a user who cannot approve.
                if (!nuevo.isValid() || nuevo.isNull() || nuevo.toInt() == anterior) {
                    continue;
                }
                if (!puedeAprobar) {
                    rechaza(QStringLiteral("No tiene permiso para Aprobar Finiquito"));
                } else if (!aprobacion) {
                    rechaza(QStringLiteral("La empresa no requiere aprobación de finiquitos"));
                } else if (nuevo.toInt() != 0 && nuevo.toInt() != 1) {
                    rechaza(QStringLiteral("Una simulación sólo se aprueba o se desaprueba"));
                } else {
                    // The state is read again from the database because the delta's old value may
                    // be stale: the simulation may have been applied or deleted since the client
                    // loaded it. State 2 is final here, so an applied simulation cannot go back to
                    // pending by this route.
                    const QVariant guardado =
                        finScalar(db, QStringLiteral("SELECT NO_APROBA FROM NOMINA") + donde, llave);
                    if (!guardado.isValid() || guardado.toInt() == 2) {
                        rechaza(QStringLiteral("La simulación ya fue aplicada o no existe"));
                        continue;
                    }
                    // The new value and the user are bound before the key, in the order in which
                    // the SET and WHERE clauses ask for them.
                    finExec(db, QStringLiteral("UPDATE NOMINA SET NO_APROBA = ?, US_CODIGO = ?") + donde,
                            QVariantList{nuevo.toInt(), call.session->usuario} + llave);
                }
            }
            // Commits the accepted rows even when others were refused.
            transaction.commit();
        }
        // The reply gives the number of refusals and a packet with each one's message and record
        // number, so the client can tie it to its own row.
        DeltaRequest::writeReconcile(out, int(refused.size()),
                                     DataPacket::encodeReconcile(delta.fields, refused));
    }

private:
    // What the caller is about to do with the payroll; exigeDerechoPeriodo turns it into the bit
    // to ask for.
    enum DerechoPeriodo { kDerechoSoloConsulta, kDerechoGrabar };

    // The simulation period asks the simulation's entry; any other period the payroll amounts'.
    void exigeDerechoPeriodo(const OperationCall &call, const QSqlDatabase &db, int numero,
                             DerechoPeriodo uso)
    {
        // The simulation number is read from the settings on each call, so a change to it also
        // changes which right is asked for. Reading takes the consultation bit in both branches;
        // saving takes 32 in the simulation period and 8 in any other.
        if (numero == periodoSimulacion(db)) {
            exigeBits(call, FiniquitosHandlers::kDerechoPorEmpleado,
                      uso == kDerechoGrabar ? kFinBitLiquidacion521 : int(DerechoConsulta));
        } else {
            exigeBits(call, FiniquitosHandlers::kDerechoMontos,
                      uso == kDerechoGrabar ? kFinBitModificaMontos : int(DerechoConsulta));
        }
    }

    // Ends the operation with an Error if the user's group lacks the bits for this company.
    // Handlers must call it before their first write, since it undoes nothing.
    void exigeBits(const OperationCall &call, int derecho, int bits)
    {
        if (!m_rights.tieneDerecho(call.session->grupo, call.empresa, derecho, bits)) {
            throw Error(QStringLiteral("%1: el usuario no tiene derecho").arg(call.operationName));
        }
    }

    // Settings are stored as text, so the value is trimmed and converted. A missing setting or one
    // that is not a number gives 0, with no error to tell it from a real 0.
    static int global(const QSqlDatabase &db, int numero)
    {
        return finScalar(db, QStringLiteral("SELECT GL_FORMULA FROM GLOBALES WHERE GL_CODIGO = ?"), {numero})
            .toString()
            .trimmed()
            .toInt();
    }

    // The number that turns a NOMINA row into a simulation. Only the number is configured: the
    // year and the period type come from each request or from the row itself.
    static int periodoSimulacion(const QSqlDatabase &db)
    {
        return global(db, FiniquitosHandlers::kGlobalPeriodoSimulacion);
    }

    // "S" in either case or "1" means that approval is required. A missing setting or any other
    // text means that it is not, and pending simulations can then be applied.
    static bool requiereAprobacion(const QSqlDatabase &db)
    {
        const QString v = finScalar(db, QStringLiteral("SELECT GL_FORMULA FROM GLOBALES WHERE GL_CODIGO = ?"),
                                    {FiniquitosHandlers::kGlobalRequiereAprobacion})
                              .toString()
                              .trimmed();
        return v.compare(QLatin1String("S"), Qt::CaseInsensitive) == 0 || v == QLatin1String("1");
    }

public:
    // Copies the employee's simulation (payroll llaveSim) into the termination payroll (llave):
    // refused for a simulation that does not exist, one not approved while setting 242 asks for
    // approval, one already applied unless reenviar, and a posted termination payroll.
    static void aplicaEnBaja(const QSqlDatabase &db, int empleado, const QVariantList &llave,
                             const QVariantList &llaveSim, int usuario, bool reenviar)
    {
        // This state also proves that the simulation exists: no row gives an invalid value, which
        // the next test turns into an error.
        const QVariant aprobada =
            finScalar(db,
                      QStringLiteral("SELECT NO_APROBA FROM NOMINA WHERE PE_YEAR = ? AND "
                                     "PE_TIPO = ? AND PE_NUMERO = ? AND CB_CODIGO = ?"),
                      llaveSim + QVariantList{empleado});
        if (!aprobada.isValid() || aprobada.isNull()) {
            throw Error(QStringLiteral("El empleado %1 no tiene simulación de finiquito").arg(empleado));
        }
        // Only state 0 stops here. An applied simulation, in state 2, passes and is left to the
        // next test, which looks at reenviar.
        if (requiereAprobacion(db) && aprobada.toInt() == 0) {
            throw Error(QStringLiteral("El finiquito no está aprobado"));
        }
        if (!reenviar && aprobada.toInt() == 2) {
            throw Error(QStringLiteral("El finiquito ya fue aplicado"));
        }
        // It is the destination that must be open; the status of the simulation period does not
        // matter.
        const int status = periodoStatus(db, llave.at(0).toInt(), llave.at(1).toInt(), llave.at(2).toInt());
        if (status < 0) {
            throw Error(QStringLiteral("No existe el período %1 de %2")
                            .arg(llave.at(2).toInt())
                            .arg(llave.at(0).toInt()));
        }
        if (status >= kFinStatusAfectadaParcial) {
            throw Error(QStringLiteral("Nómina Ya Fué Afectada, No Se Puede Modificar"));
        }
        SqlTransaction transaction(db);
        const QString destino =
            QStringLiteral("PE_YEAR = ? AND PE_TIPO = ? AND PE_NUMERO = ? AND CB_CODIGO = ?");
        const QVariantList conEmpleado = llave + QVariantList{empleado};
        const QVariantList conEmpleadoSim = llaveSim + QVariantList{empleado};
        // In each table the employee's rows in the destination are deleted before the copy goes
        // in. The termination payroll therefore ends up equal to the simulation, not merged with
        // it, and applying again does not repeat amounts. Anything captured there by hand is lost.
        for (const char *tabla : {"FALTAS", "MOVIMIEN", "NOMINA"}) {
            finExec(db, QStringLiteral("DELETE FROM %1 WHERE ").arg(QLatin1String(tabla)) + destino,
                    conEmpleado);
            copiaFilas(db, QString::fromLatin1(tabla), conEmpleado, conEmpleadoSim);
        }
        // Marks both the simulation and its copy as applied. It must follow the copy, because the
        // new header brings over the simulation's own NO_APROBA, 0 or 1. The mark on the
        // simulation is what keeps it out of the next list of candidates.
        for (const QVariantList &k : {conEmpleadoSim, conEmpleado}) {
            finExec(db, QStringLiteral("UPDATE NOMINA SET NO_APROBA = 2, US_CODIGO = ? WHERE ") + destino,
                    QVariantList{usuario} + k);
        }
        transaction.commit();
    }

    // Public ways into the private helpers, for the functions of FiniquitosHandlers that work
    // without a session or an instance.
    static int periodoSimulacionDe(const QSqlDatabase &db) { return periodoSimulacion(db); }
    static bool requiereAprobacionEn(const QSqlDatabase &db) { return requiereAprobacion(db); }
    static FinEmpleado empleadoDe(const QSqlDatabase &db, int empleado) { return leeEmpleado(db, empleado); }

private:
    // Gives -1 for a period that does not exist or has no status. Callers must test for a negative
    // before comparing with a limit, since -1 is below all of them.
    static int periodoStatus(const QSqlDatabase &db, int year, int tipo, int numero)
    {
        const QVariant v = finScalar(
            db,
            QStringLiteral(
                "SELECT PE_STATUS FROM PERIODO WHERE PE_YEAR = ? AND PE_TIPO = ? AND PE_NUMERO = ?"),
            {year, tipo, numero});
        return v.isValid() && !v.isNull() ? v.toInt() : -1;
    }

    // Reads the employee in a single query. Values are taken by position, so a column added to the
    // SELECT must go at the end or shift the indexes below.
    static FinEmpleado leeEmpleado(const QSqlDatabase &db, int empleado)
    {
        FinEmpleado e;
        QSqlQuery q =
            finExec(db,
                    QStringLiteral("SELECT CB_ACTIVO, CB_FEC_ING, CB_FEC_ANT, CB_FEC_BAJ, CB_NOMYEAR, "
                                   "CB_NOMTIPO, CB_NOMNUME, CB_SALARIO, %1 FROM EMPLEADO E WHERE "
                                   "CB_CODIGO = ?")
                        .arg(finNombre("E")),
                    {empleado});
        if (!q.next()) {
            return e;
        }
        e.existe = true;
        // Only an exact "N" counts as terminated. An empty or unknown value leaves the employee
        // active, and so stops a simulation from being applied.
        e.activo = q.value(0).toString() != QLatin1String("N");
        e.ingreso = finFecha(q.value(1));
        e.antiguedad = finFecha(q.value(2));
        e.baja = finFecha(q.value(3));
        e.nomYear = q.value(4).toInt();
        e.nomTipo = q.value(5).toInt();
        e.nomNume = q.value(6).toInt();
        e.salario = q.value(7).toDouble();
        e.nombre = q.value(8).toString();
        return e;
    }

    // Lists the employee's savings in status 0, with their balance and the concept that will pay
    // them. SALDAR is proposed as "S" when the type's TB_LIQUIDA is 1 and as "N" otherwise;
    // saldaCuentas reads that same column on saving, so the user's choice travels in it.
    static QByteArray ahorros(const QSqlDatabase &db, int empleado)
    {
        DataPacketWriter w({{QStringLiteral("AH_TIPO"), FieldType::String, 1},
                            {QStringLiteral("TB_ELEMENT"), FieldType::String, 30},
                            {QStringLiteral("TB_LIQUIDA"), FieldType::SmallInt},
                            {QStringLiteral("TB_CONCEPT"), FieldType::Integer},
                            {QStringLiteral("AH_SALDO"), FieldType::Currency},
                            {QStringLiteral("SALDAR"), FieldType::String, 1}});
        QSqlQuery q =
            finExec(db,
                    QStringLiteral("SELECT A.AH_TIPO, T.TB_ELEMENT, COALESCE(T.TB_LIQUIDA, 0), "
                                   "COALESCE(T.TB_CONCEPT, 0), A.AH_SALDO FROM AHORRO A JOIN TAHORRO T "
                                   "ON T.TB_CODIGO = A.AH_TIPO WHERE A.CB_CODIGO = ? AND A.AH_STATUS "
                                   "= 0 ORDER BY A.AH_TIPO"),
                    {empleado});
        while (q.next()) {
            w.addRow({q.value(0), q.value(1), q.value(2), q.value(3), q.value(4).toDouble(),
                      q.value(2).toInt() == 1 ? QStringLiteral("S") : QStringLiteral("N")});
        }
        return w.packet();
    }

    // The counterpart for loans in status 0. It adds PR_REFEREN, because an employee may have
    // several loans of one type and each must keep its own amount on being settled.
    static QByteArray prestamos(const QSqlDatabase &db, int empleado)
    {
        DataPacketWriter w({{QStringLiteral("PR_TIPO"), FieldType::String, 1},
                            {QStringLiteral("TB_ELEMENT"), FieldType::String, 30},
                            {QStringLiteral("PR_REFEREN"), FieldType::String, 8},
                            {QStringLiteral("PR_SALDO"), FieldType::Currency},
                            {QStringLiteral("TB_LIQUIDA"), FieldType::SmallInt},
                            {QStringLiteral("TB_CONCEPT"), FieldType::Integer},
                            {QStringLiteral("SALDAR"), FieldType::String, 1}});
        QSqlQuery q =
            finExec(db,
                    QStringLiteral("SELECT P.PR_TIPO, T.TB_ELEMENT, P.PR_REFEREN, P.PR_SALDO, "
                                   "COALESCE(T.TB_LIQUIDA, 0), COALESCE(T.TB_CONCEPT, 0) FROM PRESTAMO "
                                   "P JOIN TPRESTA T ON T.TB_CODIGO = P.PR_TIPO WHERE P.CB_CODIGO = ? "
                                   "AND P.PR_STATUS = 0 ORDER BY P.PR_TIPO, P.PR_REFEREN"),
                    {empleado});
        while (q.next()) {
            w.addRow({q.value(0), q.value(1), q.value(2), q.value(3).toDouble(), q.value(4), q.value(5),
                      q.value(4).toInt() == 1 ? QStringLiteral("S") : QStringLiteral("N")});
        }
        return w.packet();
    }

    // The days due by the calendar on the termination date: the vacation of the year in course,
    // its premium and the proportional year-end bonus, with what the year's posted payrolls already
    // paid of it.
    static QByteArray propuesta(const QSqlDatabase &db, const FinEmpleado &emp, int empleado, int year,
                                int tipo, int numero, const QDate &baja)
    {
        DataPacketWriter w({{QStringLiteral("PE_YEAR"), FieldType::SmallInt},
                            {QStringLiteral("PE_TIPO"), FieldType::SmallInt},
                            {QStringLiteral("PE_NUMERO"), FieldType::SmallInt},
                            {QStringLiteral("CB_CODIGO"), FieldType::Integer},
                            {QStringLiteral("NO_EXISTE_LIQ"), FieldType::Boolean},
                            {QStringLiteral("NO_ASK_AG"), FieldType::Boolean},
                            {QStringLiteral("CB_FEC_BAJ"), FieldType::Date},
                            {QStringLiteral("NO_LIQUIDA"), FieldType::SmallInt},
                            {QStringLiteral("NO_OBSERVA"), FieldType::String, 100},
                            {QStringLiteral("NO_HORAS"), FieldType::Float},
                            {QStringLiteral("NO_DOBLES"), FieldType::Float},
                            {QStringLiteral("NO_TRIPLES"), FieldType::Float},
                            {QStringLiteral("NO_ADICION"), FieldType::Float},
                            {QStringLiteral("NO_HORA_PD"), FieldType::Float},
                            {QStringLiteral("NO_TARDES"), FieldType::Float},
                            {QStringLiteral("VA_ANTES"), FieldType::Float},
                            {QStringLiteral("VA_ACTUAL"), FieldType::Float},
                            {QStringLiteral("VA_FORMULA"), FieldType::Float},
                            {QStringLiteral("NO_DIAS_VA"), FieldType::Float},
                            {QStringLiteral("NO_DIAS_PV"), FieldType::Float},
                            {QStringLiteral("NO_DIAS_CU"), FieldType::Float},
                            {QStringLiteral("NO_DIAS_FI"), FieldType::Float},
                            {QStringLiteral("NO_DIAS_IN"), FieldType::Float},
                            {QStringLiteral("NO_DIAS_CO"), FieldType::Float},
                            {QStringLiteral("NO_DIAS_AG"), FieldType::Float},
                            {QStringLiteral("AG_FORMULA"), FieldType::Float},
                            {QStringLiteral("NO_ANT_AG"), FieldType::Float}},
                           {0, 1, 2, 3});
        // Looks for a settlement already saved in this payroll. A header with NO_LIQUIDA at 0 is
        // an ordinary payroll, so the row's existence alone is not enough.
        const QVariant liquidada =
            finScalar(db,
                      QStringLiteral("SELECT NO_LIQUIDA FROM NOMINA WHERE PE_YEAR = ? AND "
                                     "PE_TIPO = ? AND PE_NUMERO = ? AND CB_CODIGO = ?"),
                      {year, tipo, numero, empleado});
        const bool existe = liquidada.isValid() && liquidada.toInt() > 0;
        // Vacation: the days of the year in course since the last anniversary.
        const QDate base = emp.antiguedad.isValid() ? emp.antiguedad : emp.ingreso;
        // With neither a seniority date nor a hiring date, the count starts on the termination
        // date itself and leaves a single day: 12 × 1 / 365 = 0.03.
        QDate aniversario = base.isValid() ? base : baja;
        if (base.isValid()) {
            // Places the anniversary in the termination's year. The day is capped at 28 so that
            // the date exists in any month and year; a 29 February start would otherwise give an
            // invalid date in common years. Someone who started on the 31st therefore has the
            // anniversary on the 28th.
            aniversario = QDate(baja.year(), base.month(), std::min(base.day(), 28));
            // If this year's anniversary has not come yet, the year in course began with the
            // previous one: a 10 October start and a 5 March termination count from October of the
            // year before.
            if (aniversario > baja) {
                aniversario = aniversario.addYears(-1);
            }
            // In the first year the cap at 28 can fall before the start itself: from 30 January it
            // gives 28 January. Going back to the start date avoids counting days not worked.
            if (aniversario < base) {
                aniversario = base;
            }
        }
        // Both ends count, hence the + 1. From 10 March to 5 September are 179 days, so 180 are
        // counted: 12 × 180 / 365 = 5.92 days of vacation, and a premium of 5.92 × 0.25 = 1.48.
        const double actual = finRedondea(kFinDiasVacacion * double(aniversario.daysTo(baja) + 1) / 365.0);
        // Year-end bonus: the days of the termination's year worked, less absences and disabilities.
        QDate inicioAnio(baja.year(), 1, 1);
        // Someone hired during the year earns the bonus only from the hiring date. This uses the
        // hiring date and not the seniority date that the vacation prefers.
        if (emp.ingreso.isValid() && emp.ingreso > inicioAnio) {
            inicioAnio = emp.ingreso;
        }
        // Also counts both ends: from 1 January to 30 June of a common year are 181 days. A
        // termination before the start would give a negative number, which becomes 0.
        const double enCurso = double(std::max<qint64>(0, inicioAnio.daysTo(baja) + 1));
        const QVariantList delAnio{baja.year(), empleado};
        // The sums take the year of the termination date, which may differ from the year of the
        // payroll being settled. Only payrolls with status 5 or more count, so absences in open
        // periods and in uncalculated simulations stay out.
        const double faltas =
            finScalar(db,
                      QStringLiteral("SELECT COALESCE(SUM(NO_DIAS_FI), 0) FROM NOMINA WHERE PE_YEAR = ? AND "
                                     "CB_CODIGO = ? AND NO_STATUS >= 5"),
                      delAnio)
                .toDouble();
        const double incapacidades =
            finScalar(db,
                      QStringLiteral("SELECT COALESCE(SUM(NO_DIAS_IN), 0) FROM NOMINA WHERE PE_YEAR = ? AND "
                                     "CB_CODIGO = ? AND NO_STATUS >= 5"),
                      delAnio)
                .toDouble();
        // Bonus days already paid are reported apart, in NO_ANT_AG, and not subtracted from the
        // proposal. Being above zero, they also set NO_ASK_AG.
        const double pagados =
            finScalar(db,
                      QStringLiteral("SELECT COALESCE(SUM(NO_DIAS_AG), 0) FROM NOMINA WHERE PE_YEAR = ? AND "
                                     "CB_CODIGO = ? AND NO_STATUS >= 5"),
                      delAnio)
                .toDouble();
        const double considerados = std::max(0.0, enCurso - faltas - incapacidades);
        // With 181 days in course and 3 absences, 178 count: 15 × 178 / 365 = 7.32 days of bonus.
        const double proporcional = finRedondea(kFinDiasAguinaldo * considerados / 365.0);
        // The values follow the field list above by position, 27 in all. Hours and late arrivals
        // start at zero for the user to capture, as does VA_ANTES. The vacation is repeated in
        // three fields and the bonus in two, so that the client gets the calculated figure beside
        // the one it sends back.
        w.addRow({year,
                  tipo,
                  numero,
                  empleado,
                  !existe,
                  pagados > 0,
                  finFechaPaquete(baja),
                  0,
                  QStringLiteral("Liquidación"),
                  0.0,
                  0.0,
                  0.0,
                  0.0,
                  0.0,
                  0.0,
                  0.0,
                  actual,
                  actual,
                  actual,
                  finRedondea(actual * kFinPrimaVacacional),
                  enCurso,
                  faltas,
                  incapacidades,
                  considerados,
                  proporcional,
                  proporcional,
                  pagados});
        return w.packet();
    }

    // The savings or loans that the client marked to settle become amounts of the payroll, under
    // their type's concept: a savings fund is paid back, a loan is deducted (a negative loan
    // balance is owed to the employee and paid).
    static void saldaCuentas(const QSqlDatabase &db, const OleVariant &paquete, bool esPrestamo,
                             const QVariantList &nomina, int usuario)
    {
        // A client that sends no savings or no loans has nothing to settle, and the saving goes on
        // without error.
        if (!paquete.isByteArray()) {
            return;
        }
        ClientDataSet ds;
        ds.setData(paquete.toByteArray());
        if (!ds.isActive()) {
            return;
        }
        const Field *saldar = ds.findField(QStringLiteral("SALDAR"));
        const Field *concepto = ds.findField(QStringLiteral("TB_CONCEPT"));
        const Field *saldo =
            ds.findField(esPrestamo ? QStringLiteral("PR_SALDO") : QStringLiteral("AH_SALDO"));
        const Field *referencia = ds.findField(QStringLiteral("PR_REFEREN"));
        // These three columns are required. PR_REFEREN is not, because the savings packet does not
        // have it.
        if (saldar == nullptr || concepto == nullptr || saldo == nullptr) {
            throw Error(esPrestamo ? QStringLiteral("Los préstamos de la liquidación no traen sus columnas")
                                   : QStringLiteral("Los ahorros de la liquidación no traen sus columnas"));
        }
        for (ds.first(); !ds.eof(); ds.next()) {
            // Accounts not marked are skipped, and so are marked ones whose type has no concept,
            // since there would be no number under which to record the amount.
            if (saldar->asString() != QLatin1String("S") || concepto->asInteger() <= 0) {
                continue;
            }
            const double monto = saldo->asCurrency().toDouble();
            // A loan falls on one side according to its sign: a balance of 500 is deducted as 500,
            // while one of -80 is paid as 80 with a deduction of 0. Savings always go to the
            // earnings side. The account's own balance is not changed here.
            const double percepcion = esPrestamo ? std::max(0.0, -monto) : monto;
            const double deduccion = esPrestamo ? std::max(0.0, monto) : 0.0;
            // The reference is part of the amount's key, so two loans under one concept remain two
            // rows. Savings have none.
            const QString ref =
                esPrestamo && referencia != nullptr ? referencia->asString().trimmed() : QStringLiteral("");
            const QVariantList llave = nomina + QVariantList{concepto->asInteger(), ref};
            // Deleting the same key first lets a settlement be saved again with a new balance
            // without leaving the amount twice.
            finExec(
                db,
                QStringLiteral("DELETE FROM MOVIMIEN WHERE PE_YEAR = ? AND PE_TIPO = ? AND PE_NUMERO = ? AND "
                               "CB_CODIGO = ? AND CO_NUMERO = ? AND MO_REFEREN = ?"),
                llave);
            finExec(db,
                    QStringLiteral(
                        "INSERT INTO MOVIMIEN (PE_YEAR, PE_TIPO, PE_NUMERO, CB_CODIGO, CO_NUMERO, "
                        "MO_REFEREN, MO_ACTIVO, MO_PERCEPC, MO_DEDUCCI, US_CODIGO) VALUES (?, ?, ?, ?, ?, "
                        "?, 'S', ?, ?, ?)"),
                    llave + QVariantList{percepcion, deduccion, usuario});
        }
    }

    // The rows of a payroll table of one employee's payroll copied into another payroll.
    static void copiaFilas(const QSqlDatabase &db, const QString &tabla, const QVariantList &destino,
                           const QVariantList &origen)
    {
        // The columns are read from the database and not listed here, so a column added to the
        // table is copied without touching this code.
        const QSqlRecord registro = SqlDialect::record(db, tabla);
        QStringList columnas;
        QStringList valores;
        for (int i = 0; i < registro.count(); ++i) {
            const QString nombre = registro.fieldName(i).toUpper();
            columnas.append(nombre);
            // Only the three period columns change value; the rest are copied from the source row
            // as they are. CB_CODIGO is among those, so the copy stays with the same employee. The
            // start of the select looks like "SELECT ?, ?, ?, CB_CODIGO".
            if (nombre == QLatin1String("PE_YEAR") || nombre == QLatin1String("PE_TIPO") ||
                nombre == QLatin1String("PE_NUMERO")) {
                valores.append(QStringLiteral("?"));
            } else {
                valores.append(nombre);
            }
        }
        // The three placeholders follow the order of the columns; the record lists them first.
        QVariantList enlaces;
        // Walks the columns again so that each value lands on its own placeholder, whatever the
        // order in which the table declares them.
        for (const QString &c : columnas) {
            if (c == QLatin1String("PE_YEAR")) {
                enlaces.append(destino.at(0));
            } else if (c == QLatin1String("PE_TIPO")) {
                enlaces.append(destino.at(1));
            } else if (c == QLatin1String("PE_NUMERO")) {
                enlaces.append(destino.at(2));
            }
        }
        // The placeholders of the SELECT list come before those of the WHERE clause, so the
        // destination's values are bound first and the origin's full key, with the employee, after
        // them.
        finExec(db,
                QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE PE_YEAR = ? AND PE_TIPO = ? AND "
                               "PE_NUMERO = ? AND CB_CODIGO = ?")
                    .arg(tabla, columnas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", "))),
                enlaces + origen);
    }

    // References that this object does not own: the storage and the rights table must outlive the
    // operation rows made from it.
    ServerStorage &m_storage;
    RightsTable &m_rights;
};

} // namespace

// Finds who can be applied now, in number order: terminated employees with a termination payroll
// recorded and a simulation in an accepted state. It is a first sieve for lists; whether the
// termination period is still open is only checked when applying.
QList<int> FiniquitosHandlers::simulacionesPorAplicar(const QSqlDatabase &db, int year, bool reenviar)
{
    // Approved simulations always qualify, pending ones when the company asks for no approval, and
    // applied ones when they are to be sent again. With both conditions met, the states are 1, 0
    // and 2.
    QList<int> estados{1};
    if (!FinHandlerSet::requiereAprobacionEn(db)) {
        estados.append(0);
    }
    if (reenviar) {
        estados.append(2);
    }
    QStringList marcas;
    QVariantList valores{year, FinHandlerSet::periodoSimulacionDe(db)};
    // Adds a question mark and a value at a time, so the IN list and the values cannot differ in
    // number. The states go after the year and the period, as in the statement.
    for (const int e : estados) {
        marcas.append(QStringLiteral("?"));
        valores.append(e);
    }
    // DISTINCT because an employee may have a simulation under more than one period type and must
    // still appear once.
    QSqlQuery q = finExec(db,
                          QStringLiteral("SELECT DISTINCT N.CB_CODIGO FROM NOMINA N JOIN EMPLEADO E ON "
                                         "E.CB_CODIGO = N.CB_CODIGO WHERE N.PE_YEAR = ? AND N.PE_NUMERO = ? "
                                         "AND E.CB_ACTIVO = 'N' AND E.CB_NOMNUME > 0 AND N.NO_APROBA IN "
                                         "(%1) ORDER BY N.CB_CODIGO")
                              .arg(marcas.join(QStringLiteral(", "))),
                          valores);
    QList<int> numeros;
    while (q.next()) {
        numeros.append(q.value(0).toInt());
    }
    return numeros;
}

// Applies one employee's simulation for the global run. Unlike aplicaFiniquito, it takes neither
// payroll from the client: the destination comes from the employee's record and the source is
// looked up. It repeats the checks of the candidate list because the numbers may come from a list
// that the client sent. It asks for no right, which is up to the caller.
void FiniquitosHandlers::aplicaSimulacion(const QSqlDatabase &db, int empleado, int year, int usuario,
                                          bool reenviar)
{
    const FinEmpleado emp = FinHandlerSet::empleadoDe(db, empleado);
    if (!emp.existe) {
        throw Error(QStringLiteral("No existe el empleado %1").arg(empleado));
    }
    if (emp.activo) {
        throw Error(QStringLiteral("El empleado %1:%2 no esta dado de baja").arg(empleado).arg(emp.nombre));
    }
    if (emp.nomNume <= 0) {
        throw Error(QStringLiteral("El empleado %1 no tiene registrada la nómina de su baja").arg(empleado));
    }
    // The caller knows the year but not the period type; if there are simulations under several
    // types, the lowest is used. MIN returns a row even when nothing matches, with a NULL in it,
    // so the null test below is the one that detects a missing simulation.
    const QVariant tipoSim = finScalar(
        db,
        QStringLiteral(
            "SELECT MIN(PE_TIPO) FROM NOMINA WHERE PE_YEAR = ? AND PE_NUMERO = ? AND CB_CODIGO = ?"),
        {year, FinHandlerSet::periodoSimulacionDe(db), empleado});
    if (!tipoSim.isValid() || tipoSim.isNull()) {
        throw Error(QStringLiteral("El empleado %1 no tiene simulación de finiquito").arg(empleado));
    }
    FinHandlerSet::aplicaEnBaja(db, empleado, {emp.nomYear, emp.nomTipo, emp.nomNume},
                                {year, tipoSim.toInt(), FinHandlerSet::periodoSimulacionDe(db)}, usuario,
                                reenviar);
}

// Ties each operation's name to its method and to the access asked for before entering it. The
// rows share a single FinHandlerSet through a shared pointer, which keeps it alive as long as any
// of them does.
std::vector<OperationRow> FiniquitosHandlers::operaciones(ServerStorage &storage, RightsTable &rights)
{
    using H = FinHandlerSet;
    FilasDeHandlers<H> filas(std::make_shared<H>(storage, rights));
    // The settlement reads and saves ask the entry of the period they touch inside.
    filas.agrega("GetLiquidacion", Acceso::ConSesion, 0, &H::getLiquidacion);
    filas.agrega("GrabaLiquidacion", Acceso::ConSesion, 0, &H::grabaLiquidacion);
    // The right asked for here only opens the operation; the handler then asks for the bit that
    // allows applying.
    filas.agrega("AplicaFiniquito", Acceso::ConDerecho, kDerechoPorEmpleado, &H::aplicaFiniquito);
    // Asks only for a session because the permission depends on each row of the delta, approval or
    // deletion, and a lack of it is answered as a refused row and not as an error of the whole
    // call.
    filas.agrega("GrabaNomina", Acceso::ConSesion, 0, &H::grabaNomina);
    filas.agrega("GetSimulacionesGlobales", Acceso::ConDerecho, kDerechoTotales, &H::getSimulacionesGlobales);
    filas.agrega("GetTotalesConceptos", Acceso::ConDerecho, kDerechoTotales, &H::getTotalesConceptos);
    filas.agrega("GetSimulacionesAprobar", Acceso::ConDerecho, kDerechoTotales, &H::getSimulacionesAprobar);
    return filas.filas();
}

} // namespace cardo
