/*
 * Answers the fixed queries about payroll stamping, building data packets from integer and text
 * arguments. The packet functions check how many arguments came, read the database and add rows
 * whose values follow the declared column order. The counting rests on timbradoCuentaPeriodo,
 * which groups a period's payrolls by NO_TIMBRO and adds them to counters. The two status
 * functions call it directly; the two period listings reach it through timbradoLeePeriodos, which
 * counts again for each row it reads. No state is kept between calls, and the caller supplies the
 * connection.
 */
#include "appserver/consultas/consultas_fijas.h"
#include "appserver/timbrado/conteo_timbrado.h"

#include "appserver/core/data_packet_writer.h"
#include "appserver/core/sql_exec.h"
#include "foundation/date_time.h"
#include "foundation/error.h"

#include <QDateTime>
#include <QSqlQuery>

namespace cardo {

// The number of legal entities of the company registered with the stamping service under the
// account, the account's code bound.
QByteArray plantillaContribuyentesCuenta(const QSqlDatabase &db, const std::vector<int> &enteros,
                                         const QStringList &textos)
{
    // Exactly one text and no integer may come. The test must stay ahead of front(), which is
    // undefined on an empty list.
    if (!enteros.empty() || textos.size() != 1) {
        throw Error(QStringLiteral("La consulta espera el código de una cuenta de timbrado"));
    }
    // An entity whose RS_CONTID is null, zero or negative is left out, because a comparison with
    // null is not true in SQL. An account with three entities holding 25, 26 and 0 gives 2.
    const int cuantos =
        sqlScalar(db, QStringLiteral("SELECT COUNT(*) FROM RSOCIAL WHERE CT_CODIGO = ? AND RS_CONTID > 0"),
                  {textos.front()})
            .toInt();
    // COUNT(*) without GROUP BY yields a row even when nothing matches, so an unknown account is
    // answered with one row holding 0, not with an empty packet.
    DataPacketWriter writer({{QStringLiteral("CUANTOS"), FieldType::Integer}});
    writer.addRow({cuantos});
    return writer.packet();
}

} // namespace cardo

namespace cardo {

// Builds one grouped SELECT and folds its groups into the counters. The filters are optional: a
// null razonSocial covers all the legal entities and an empty confidencialidad covers all the
// levels. Without matching payrolls there are no groups, and the counters come back as the struct
// initialises them.
ConteoTimbradoPeriodo timbradoCuentaPeriodo(const QSqlDatabase &db, int year, int tipo, int numero,
                                            const QString &confidencialidad, const QString &razonSocial)
{
    // The LEFT JOINs keep a payroll that has no RPATRON or EMPLEADO row. A condition on R or E
    // appended below does drop it, since those columns are null for it.
    QString sql =
        QStringLiteral("SELECT N.NO_TIMBRO, COUNT(*) FROM NOMINA N LEFT JOIN RPATRON R ON R.TB_CODIGO = "
                       "N.CB_PATRON LEFT JOIN EMPLEADO E ON E.CB_CODIGO = N.CB_CODIGO WHERE N.PE_YEAR = ? "
                       "AND N.PE_TIPO = ? AND N.PE_NUMERO = ?");
    // Values are bound by position, so they must be appended in the order their placeholders enter
    // the text: period, legal entity, then levels.
    QVariantList valores{year, tipo, numero};
    // The test is isNull, not isEmpty: an empty but non-null code still adds the condition.
    // Callers that want the whole period must pass QString().
    if (!razonSocial.isNull()) {
        sql += QStringLiteral(" AND R.RS_CODIGO = ?");
        valores << razonSocial;
    }
    // Skipping empty parts means that an empty text, or one of commas alone, leaves no levels and
    // adds no condition.
    const QStringList niveles = confidencialidad.split(u',', Qt::SkipEmptyParts);
    if (!niveles.isEmpty()) {
        QStringList marcas;
        // One placeholder and one trimmed value go in per level, keeping both lists the same
        // length. "1, 2" becomes IN (?,?) with the values "1" and "2".
        for (const QString &nivel : niveles) {
            marcas << QStringLiteral("?");
            valores << nivel.trimmed();
        }
        sql += QStringLiteral(" AND E.CB_NIVEL0 IN (%1)").arg(marcas.join(u','));
    }
    sql += QStringLiteral(" GROUP BY N.NO_TIMBRO");
    ConteoTimbradoPeriodo c;
    QSqlQuery q = sqlExec(db, sql, valores);
    while (q.next()) {
        const int n = q.value(1).toInt();
        // The total takes in every group, whichever counter the switch picks, so callers can use
        // total > 0 to tell that some payroll matched.
        c.total += n;
        // The groups (0, 5), (2, 10), (6, 1) and (7, 2) give total 18, pendientes 5, timbradas 11
        // and noSeTimbran 2.
        switch (q.value(0).toInt()) {
        case 2:
        case 6:
            c.timbradas += n;
            break;
        case 3:
            c.timbradoPendientes += n;
            break;
        case 4:
            c.cancelacionPendiente += n;
            break;
        case 7:
            c.noSeTimbran += n;
            break;
        case 8:
        case 9:
        case 10:
            c.pruebasPendientes += n;
            break;
        // Whatever has no case of its own counts as pending: 0, 1, 5, values over 10, and a null
        // NO_TIMBRO, which toInt() turns into 0. A new status value lands here until it gets a
        // case.
        default:
            c.pendientes += n;
            break;
        }
    }
    return c;
}

namespace {

// A date column's value as the packet takes it: its days; null without a date.
QVariant timbradoFecha(const QVariant &valor)
{
    const QDateTime fecha = valor.toDateTime();
    // When the value does not convert to a valid date and time, a plain date is tried before
    // giving up. A null value fails both conversions and ends as a null QVariant, so the packet
    // gets no date instead of day 0.
    if (valor.isNull() || !fecha.isValid()) {
        const QDate dia = valor.toDate();
        return dia.isValid() ? QVariant(DateTime::fromQDate(dia).days()) : QVariant();
    }
    return DateTime::fromQDateTime(fecha).days();
}

// Must run before a caller indexes its arguments, since the callers read enteros[i] and textos[i]
// without bounds checks of their own. Extra arguments are refused as well as missing ones.
void timbradoArgumentos(const std::vector<int> &enteros, std::size_t numeros, const QStringList &textos,
                        qsizetype cuantos)
{
    if (enteros.size() != numeros || textos.size() != cuantos) {
        throw Error(QStringLiteral("La consulta espera %1 números y %2 textos").arg(numeros).arg(cuantos));
    }
}

// One period row (of one legal entity, or of all) with its payrolls' totals.
struct FilaPeriodoTimbrado
{
    // Kept as QVariant so that a null column reaches the packet as null. razon and nombreRazon
    // stay unset when the rows are not split by legal entity.
    QVariant year, tipo, numero, descrip, ini, fin, pago, uso, razon, nombreRazon, tpNombre, tpDescrip,
        status, timbro, conSta, conFec;
    // A plain integer, unlike its neighbours, because the total listing subtracts from it.
    int empleados = 0;
    QVariant percepciones, deducciones, neto;
    ConteoTimbradoPeriodo conteo;
};

// Reads the period's rows with their sums and then counts the stamping of each one. The vector
// donde must hold four values in this order: lowest PE_STATUS, year, type, number. With porRazon
// there is a row per legal entity; without it the period must also have PE_TIM_CHK = 'S'. The
// inner join with NOMINA means that a period without payrolls gives no row.
std::vector<FilaPeriodoTimbrado> timbradoLeePeriodos(const QSqlDatabase &db, const std::vector<int> &donde,
                                                     bool porRazon, const QString &confidencialidad)
{
    // This fragment ends in a comma and a space because it is spliced in just before T.TP_NOMBRE.
    // COALESCE turns the nulls of unmatched joins into empty texts.
    const QString razon =
        porRazon ? QStringLiteral("COALESCE(R.RS_CODIGO, ''), COALESCE(S.RS_NOMBRE, ''), ") : QString();
    // The %1 mark stands in both the SELECT and the GROUP BY, so the legal entity's two columns
    // enter both from one argument. Any other plain column added to the SELECT must be added to
    // the GROUP BY too, and read at the same position below.
    QSqlQuery q = sqlExec(
        db,
        QStringLiteral(
            "SELECT P.PE_YEAR, P.PE_TIPO, P.PE_NUMERO, P.PE_DESCRIP, P.PE_FEC_INI, P.PE_FEC_FIN, "
            "P.PE_FEC_PAG, P.PE_USO, %1T.TP_NOMBRE, T.TP_DESCRIP, P.PE_STATUS, P.PE_TIMBRO, P.PE_CON_STA, "
            "P.PE_CON_FEC, COUNT(*), SUM(N.NO_PERCEPC), SUM(N.NO_DEDUCCI), SUM(N.NO_NETO) FROM PERIODO P "
            "JOIN NOMINA N ON N.PE_YEAR = P.PE_YEAR AND N.PE_TIPO = P.PE_TIPO AND N.PE_NUMERO = P.PE_NUMERO "
            "JOIN TPERIODO T ON T.TP_TIPO = P.PE_TIPO LEFT JOIN RPATRON R ON R.TB_CODIGO = N.CB_PATRON "
            "LEFT JOIN RSOCIAL S ON S.RS_CODIGO = R.RS_CODIGO WHERE P.PE_STATUS >= ? AND P.PE_YEAR = ? "
            "AND P.PE_TIPO = ? AND P.PE_NUMERO = ?%2 GROUP BY P.PE_YEAR, P.PE_TIPO, P.PE_NUMERO, "
            "P.PE_DESCRIP, P.PE_FEC_INI, P.PE_FEC_FIN, P.PE_FEC_PAG, P.PE_USO, %1T.TP_NOMBRE, "
            "T.TP_DESCRIP, P.PE_STATUS, P.PE_TIMBRO, P.PE_CON_STA, P.PE_CON_FEC ORDER BY P.PE_FEC_PAG DESC")
            .arg(porRazon ? razon : QString(),
                 porRazon ? QString() : QStringLiteral(" AND P.PE_TIM_CHK = 'S'"))
            .replace(QStringLiteral(", , "), QStringLiteral(", ")),
        {donde[0], donde[1], donde[2], donde[3]});
    std::vector<FilaPeriodoTimbrado> filas;
    while (q.next()) {
        int i = 0;
        // Each call returns the next column, so the order of the assignments below has to be
        // exactly the order of the SELECT. Swapping two of them moves values silently into the
        // wrong fields.
        const auto v = [&q, &i] { return q.value(i++); };
        FilaPeriodoTimbrado f;
        f.year = v();
        f.tipo = v();
        f.numero = v();
        f.descrip = v();
        f.ini = timbradoFecha(v());
        f.fin = timbradoFecha(v());
        f.pago = timbradoFecha(v());
        f.uso = v();
        // These two columns exist only with porRazon. Skipping the reads keeps the index aligned:
        // TP_NOMBRE is column 10 with them and column 8 without.
        if (porRazon) {
            f.razon = v();
            f.nombreRazon = v();
        }
        f.tpNombre = v();
        f.tpDescrip = v();
        f.status = v();
        f.timbro = v();
        f.conSta = v();
        f.conFec = timbradoFecha(v());
        f.empleados = v().toInt();
        f.percepciones = v();
        f.deducciones = v();
        f.neto = v();
        // Runs one more query for every row read. Without porRazon both filters go as null
        // strings, which makes the count cover the whole period.
        f.conteo = timbradoCuentaPeriodo(db, f.year.toInt(), f.tipo.toInt(), f.numero.toInt(),
                                         porRazon ? confidencialidad : QString(),
                                         porRazon ? f.razon.toString() : QString());
        filas.push_back(std::move(f));
    }
    return filas;
}

// Builds the column definitions from name and type pairs, which keeps the long listings readable.
// The names go through QLatin1String, so they must stay within Latin-1.
std::vector<FieldDef> timbradoColumnas(std::initializer_list<std::pair<const char *, FieldType>> columnas)
{
    std::vector<FieldDef> defs;
    for (const auto &[nombre, tipo] : columnas) {
        // Every text column gets size 100, whatever the width of its database column; the other
        // types carry size 0.
        defs.push_back(
            {.name = QLatin1String(nombre), .type = tipo, .size = tipo == FieldType::String ? 100 : 0});
    }
    return defs;
}

// Short names for the field types, so that the column tables below fit several entries on a line.
constexpr FieldType kEnteroTimbrado = FieldType::Integer;
constexpr FieldType kTextoTimbrado = FieldType::String;
constexpr FieldType kFechaTimbrado = FieldType::DateTime;
constexpr FieldType kMontoTimbrado = FieldType::Float;

} // namespace

// Counters of one period: the integers are year, type and number, the texts the confidentiality
// list and the legal entity. The second text is passed on as it comes, so only a null one lifts
// the legal entity filter.
QByteArray plantillaStatusTimbradoRazonSocial(const QSqlDatabase &db, const std::vector<int> &enteros,
                                              const QStringList &textos)
{
    timbradoArgumentos(enteros, 3, textos, 2);
    const ConteoTimbradoPeriodo c =
        timbradoCuentaPeriodo(db, enteros[0], enteros[1], enteros[2], textos[0], textos[1]);
    DataPacketWriter writer({{QStringLiteral("pendientes"), FieldType::Integer},
                             {QStringLiteral("timbradas"), FieldType::Integer},
                             {QStringLiteral("PendientesTotal"), FieldType::Integer},
                             {QStringLiteral("TimbradoPendientes"), FieldType::Integer},
                             {QStringLiteral("CancelacionPendiente"), FieldType::Integer},
                             {QStringLiteral("TimbradasTotal"), FieldType::Integer},
                             {QStringLiteral("NoSeTimbran"), FieldType::Integer}});
    // When no payroll matches, the packet has its columns but no row. A row of zeros would instead
    // read as a period that does have payrolls.
    if (c.total > 0) {
        writer.addRow({c.pendientes, c.timbradas, c.pendientesTotal(), c.timbradoPendientes,
                       c.cancelacionPendiente, c.timbradasTotal(), c.noSeTimbran});
    }
    return writer.packet();
}

// Narrower form of the status query, with the total still to stamp as its single column. Four
// integers are required, of which the first three give year, type and number.
QByteArray plantillaTimbrarValidarRazonSocial(const QSqlDatabase &db, const std::vector<int> &enteros,
                                              const QStringList &textos)
{
    timbradoArgumentos(enteros, 4, textos, 2);
    const ConteoTimbradoPeriodo c =
        timbradoCuentaPeriodo(db, enteros[0], enteros[1], enteros[2], textos[0], textos[1]);
    DataPacketWriter writer({{QStringLiteral("PendientesTotal"), FieldType::Integer}});
    // Zero left to stamp and nothing found are different answers: the first is a row holding 0,
    // the second a packet without rows.
    if (c.total > 0) {
        writer.addRow({c.pendientesTotal()});
    }
    return writer.packet();
}

// The active period's payrolls by legal entity (arguments: the status function's year, type and
// number, then the lowest period status, year, type and number; the confidentiality list).
QByteArray plantillaPeriodosAfectados(const QSqlDatabase &db, const std::vector<int> &enteros,
                                      const QStringList &textos)
{
    timbradoArgumentos(enteros, 7, textos, 1);
    // The order of these 32 columns is a contract with addRow below, which passes values by
    // position. A column added here needs its value at the same place there. Several period fields
    // appear under two names, such as Year and PE_YEAR, so their values are passed twice.
    DataPacketWriter writer(timbradoColumnas(
        {{"Year", kEnteroTimbrado},        {"Tipo", kEnteroTimbrado},       {"Numero", kEnteroTimbrado},
         {"Nombre", kTextoTimbrado},       {"Inicial", kFechaTimbrado},     {"Final", kFechaTimbrado},
         {"Pago", kFechaTimbrado},         {"Frecuencia", kEnteroTimbrado}, {"Uso", kEnteroTimbrado},
         {"INCLUIR", kEnteroTimbrado},     {"RS_CODIGO", kTextoTimbrado},   {"RS_NOMBRE", kTextoTimbrado},
         {"PE_YEAR", kEnteroTimbrado},     {"PE_TIPO", kEnteroTimbrado},    {"TP_NOMBRE", kTextoTimbrado},
         {"TP_DESCRIP", kTextoTimbrado},   {"PE_NUMERO", kEnteroTimbrado},  {"PE_DESCRIP", kTextoTimbrado},
         {"PE_STATUS", kEnteroTimbrado},   {"PE_TIMBRO", kEnteroTimbrado},  {"PORTIMBRAR", kEnteroTimbrado},
         {"NoSeTimbran", kEnteroTimbrado}, {"PE_FEC_INI", kFechaTimbrado},  {"PE_FEC_FIN", kFechaTimbrado},
         {"PE_FEC_PAG", kFechaTimbrado},   {"PE_NUM_EMP", kEnteroTimbrado}, {"PE_TOT_PER", kMontoTimbrado},
         {"PE_TOT_DED", kMontoTimbrado},   {"PE_TOT_NET", kMontoTimbrado},  {"PE_CON_STA", kEnteroTimbrado},
         {"PE_CON_FEC", kFechaTimbrado},   {"TIMBRADOS", kEnteroTimbrado}}));
    // Drops the status function's three integers and keeps the last four, already in the order
    // timbradoLeePeriodos expects. {2026, 1, 5, 6, 2026, 1, 5} leaves {6, 2026, 1, 5}.
    const std::vector<int> donde(enteros.begin() + 3, enteros.end());
    for (const FilaPeriodoTimbrado &f : timbradoLeePeriodos(db, donde, true, textos[0])) {
        writer.addRow({f.year,
                       f.tipo,
                       f.numero,
                       f.descrip,
                       f.ini,
                       f.fin,
                       f.pago,
                       1,
                       f.uso.toInt() + 1,
                       0,
                       f.razon,
                       f.nombreRazon,
                       f.year,
                       f.tipo,
                       f.tpNombre,
                       f.tpDescrip,
                       f.numero,
                       f.descrip,
                       f.status,
                       f.timbro,
                       f.conteo.pendientesTotal(),
                       f.conteo.noSeTimbran,
                       f.ini,
                       f.fin,
                       f.pago,
                       f.empleados,
                       f.percepciones,
                       f.deducciones,
                       f.neto,
                       f.conSta,
                       f.conFec,
                       f.conteo.timbradasTotal()});
    }
    return writer.packet();
}

// The active period over every legal entity (arguments: the lowest period status, year, type and
// number), for a period whose receipts are stamped.
QByteArray plantillaPeriodosAfectadosTotal(const QSqlDatabase &db, const std::vector<int> &enteros,
                                           const QStringList &textos)
{
    timbradoArgumentos(enteros, 4, textos, 0);
    // Same positional contract as the listing by legal entity, but with 29 columns: Uso and the
    // two RS_ columns are absent, and the three stamping counts stand together at the end.
    DataPacketWriter writer(
        timbradoColumnas({{"Year", kEnteroTimbrado},          {"Tipo", kEnteroTimbrado},
                          {"Numero", kEnteroTimbrado},        {"Nombre", kTextoTimbrado},
                          {"Inicial", kFechaTimbrado},        {"Final", kFechaTimbrado},
                          {"Pago", kFechaTimbrado},           {"Frecuencia", kEnteroTimbrado},
                          {"INCLUIR", kEnteroTimbrado},       {"PE_YEAR", kEnteroTimbrado},
                          {"PE_TIPO", kEnteroTimbrado},       {"TP_NOMBRE", kTextoTimbrado},
                          {"TP_DESCRIP", kTextoTimbrado},     {"PE_NUMERO", kEnteroTimbrado},
                          {"PE_DESCRIP", kTextoTimbrado},     {"PE_STATUS", kEnteroTimbrado},
                          {"PE_TIMBRO", kEnteroTimbrado},     {"PE_FEC_INI", kFechaTimbrado},
                          {"PE_FEC_FIN", kFechaTimbrado},     {"PE_FEC_PAG", kFechaTimbrado},
                          {"PE_NUM_EMP", kEnteroTimbrado},    {"PE_TOT_PER", kMontoTimbrado},
                          {"PE_TOT_DED", kMontoTimbrado},     {"PE_TOT_NET", kMontoTimbrado},
                          {"PE_CON_STA", kEnteroTimbrado},    {"PE_CON_FEC", kFechaTimbrado},
                          {"PE_TIMBRADAS", kEnteroTimbrado},  {"PE_PORTIMBRAR", kEnteroTimbrado},
                          {"PE_NOSETIMBRAN", kEnteroTimbrado}}));
    // The four integers already have the order timbradoLeePeriodos needs, so they pass unchanged.
    // The false asks for rows that are not split by legal entity.
    for (const FilaPeriodoTimbrado &f : timbradoLeePeriodos(db, enteros, false, QString())) {
        writer.addRow({f.year,
                       f.tipo,
                       f.numero,
                       f.descrip,
                       f.ini,
                       f.fin,
                       f.pago,
                       1,
                       0,
                       f.year,
                       f.tipo,
                       f.tpNombre,
                       f.tpDescrip,
                       f.numero,
                       f.descrip,
                       f.status,
                       f.timbro,
                       f.ini,
                       f.fin,
                       f.pago,
                       f.empleados - f.conteo.noSeTimbran,
                       f.percepciones,
                       f.deducciones,
                       f.neto,
                       f.conSta,
                       f.conFec,
                       f.conteo.timbradas,
                       f.conteo.pendientesTotal(),
                       f.conteo.noSeTimbran});
    }
    return writer.packet();
}

} // namespace cardo
