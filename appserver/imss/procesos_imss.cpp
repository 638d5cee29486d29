/*
 * Serves two IMSS processes over a company's database: the SUA export of one month and the yearly
 * work-risk premium of an employer registration. Each public method returns early for a process it
 * does not handle, then rebuilds the run from the raw parameters through piLee, so nothing is kept
 * between calls and bad parameters throw at every entry. For the export, piEmpleados builds the
 * SQL condition that the count and the four packets share, and that the warnings invert. For the
 * premium, piCalculaPrima does the arithmetic for both the report text and the stored row. Only
 * applying the premium writes, and it does so in one transaction.
 */
#include "appserver/imss/procesos_imss.h"

#include "appserver/core/data_packet_writer.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "appserver/procesos/filtros_proceso.h"
#include "appserver/procesos/parametros_proceso.h"
#include "appserver/recursos/kardex_handlers.h"
#include "foundation/date_time.h"
#include "foundation/error.h"
#include "foundation/vela_params.h"

#include <QDate>
#include <QSqlRecord>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace cardo {

namespace {

// A run's parameters as the IMSS processes read them.
struct PiRun
{
    VelaParams p;
    QString patron;
    QString registro; // the registration's IMSS number
    int year = 0;
    // Set only for the SUA export. It stays 0 in a premium run, so piEmpleados, piDesde and
    // piHasta, which build dates from it, must not be given such a run.
    int mes = 0;
};

// Turns the raw parameters into a checked run, or throws an Error that starts with the operation's
// name. The registration must exist in RPATRON and the year must lie in 1900 to 3000. What else is
// required depends on the process, so callers have to filter out foreign processes before calling.
PiRun piLee(const QSqlDatabase &db, int proceso, const OleVariant &valores, const QString &operacion)
{
    PiRun run;
    run.p = parametrosProceso(valores);
    run.patron = valorParametro(run.p, "Patron").toString().trimmed();
    QSqlQuery q =
        sqlExec(db, QStringLiteral("SELECT TB_NUMREG FROM RPATRON WHERE TB_CODIGO = ?"), {run.patron});
    if (run.patron.isEmpty() || !q.next()) {
        // The code comes from the caller, so the message quotes at most its first 20 characters.
        throw Error(QString::fromUtf8("%1: el registro patronal \"%2\" no existe")
                        .arg(operacion, run.patron.left(20)));
    }
    run.registro = q.value(0).toString().trimmed();
    run.year = valorParametro(run.p, "Year").toInt();
    if (run.year < 1900 || run.year > 3000) {
        throw Error(QString::fromUtf8("%1: el año %2 no es válido").arg(operacion).arg(run.year));
    }
    // The export needs a month from 1 to 12. Any other process falls to the premium's rule, a
    // valid FechaPrima, which lets aplica read that date again later without checking it.
    if (proceso == ProcesosImss::kProcesoExportarSua) {
        run.mes = valorParametro(run.p, "Mes").toInt();
        if (run.mes < 1 || run.mes > 12) {
            throw Error(QString::fromUtf8("%1: el mes %2 no es válido").arg(operacion).arg(run.mes));
        }
    } else if (!fechaParametro(run.p, "FechaPrima").isValid()) {
        throw Error(QString::fromUtf8("%1: falta la fecha de la nueva prima").arg(operacion));
    }
    return run;
}

// Dates go into the packets as day numbers, the form DateTime::days gives, rather than as QDate
// values.
double piDia(const QDate &fecha)
{
    return DateTime::fromQDate(fecha).days();
}

// Accepts a date column whether the driver returns it as a QDate or as text. For text only the
// first ten characters are parsed, so "2024-03-05 00:00:00" is read as 2024-03-05. A null or
// unreadable date becomes a null field instead of a bogus day number.
QVariant piDiaO(const QVariant &valor)
{
    const QDate fecha = valor.typeId() == QMetaType::QDate
                            ? valor.toDate()
                            : QDate::fromString(valor.toString().left(10), Qt::ISODate);
    return fecha.isValid() ? QVariant(piDia(fecha)) : QVariant();
}

// Rounds to cents, halves away from zero.
double piCentavos(double valor)
{
    return std::round(valor * 100.0) / 100.0;
}

// The integrated salary of a salary, factor and variable part.
double piIntegrado(const QVariant &salario, const QVariant &factor, const QVariant &variable)
{
    // A null, zero or negative factor falls back to the default integration factor, so an
    // incomplete record does not lose its whole fixed part. With salary 300, factor 1.05 and
    // variable part 12.50 the result is 300 * 1.05 + 12.50 = 327.50.
    const double f = factor.toDouble() > 0 ? factor.toDouble() : KardexHandlers::kFactorIntegracion;
    return piCentavos(salario.toDouble() * f + variable.toDouble());
}

// The integrated salary in force on a date: that of the employee's latest salary movement up to it
// (the hire's for the hire date), else the one of the employee's record (salary, factor and variable
// part, as given).
double piIntegradoEnFecha(const QSqlDatabase &db, int empleado, const QVariant &fecha,
                          const std::array<QVariant, 3> &delEmpleado)
{
    // Movements with no salary are skipped, because a zero there would hide the last real salary.
    // Descending order with a limit of one leaves the movement nearest to the date.
    QSqlQuery k =
        sqlExec(db,
                QStringLiteral("SELECT CB_SALARIO, CB_FAC_INT, CB_PER_VAR FROM KARDEX WHERE CB_CODIGO = ? "
                               "AND CB_TIPO IN ('ALTA', 'CAMBIO', 'MULTIP') AND CB_FECHA <= ? AND "
                               "CB_SALARIO > 0 ORDER BY CB_FECHA DESC LIMIT 1"),
                {empleado, fecha});
    if (k.next()) {
        return piIntegrado(k.value(0), k.value(1), k.value(2));
    }
    return piIntegrado(delEmpleado[0], delEmpleado[1], delEmpleado[2]);
}

// ----- SUA export -----

// The employees of the export: the registration's, kept by the filters, employed some day of the
// month. The condition is over EMPLEADO's own columns, without an alias.
struct PiEmpleados
{
    QString sql;
    QVariantList valores;
};

// Builds the WHERE condition and its values together. The placeholders are positional, so the
// values must keep the order of the question marks: registration, last day of the month, first day
// of the month, then those of the filters. A caller that puts placeholders of its own before this
// condition must put their values first too.
PiEmpleados piEmpleados(const QSqlDatabase &db, const PiRun &run, const QString &operacion)
{
    const TableDef tabla = FiltrosProceso::empleados(db);
    const SqlCondition filtros = FiltrosProceso::condicion(run.p, operacion, tabla);
    const QDate inicio(run.year, run.mes, 1);
    PiEmpleados e;
    // Employment has to overlap the month. For March 2024 that means hired by 2024-03-31 and
    // either active, without a termination date, or terminated on 2024-03-01 or later. The last
    // clause, on the social security number, is searched for word for word in aplica, so the two
    // texts must change together.
    e.sql = QStringLiteral("CB_PATRON = ? AND CB_FEC_ING <= ? AND (CB_ACTIVO = 'S' OR CB_FEC_BAJ IS NULL OR "
                           "CB_FEC_BAJ >= ?) AND COALESCE(TRIM(CB_SEGSOC), '') <> ''");
    e.valores = {run.patron, inicio.addDays(inicio.daysInMonth() - 1), inicio};
    // The parentheses keep an OR inside the filters from loosening the conditions before it.
    if (!filtros.isEmpty()) {
        e.sql += QStringLiteral(" AND (%1)").arg(filtros.sql);
        e.valores += filtros.values;
    }
    return e;
}

// Runs a query whose number of values is known only at run time, binding them in list order.
QSqlQuery piConsulta(const QSqlDatabase &db, const QString &sql, const QVariantList &valores)
{
    QSqlQuery q = sqlPrepare(db, sql);
    for (const QVariant &v : valores) {
        q.addBindValue(v);
    }
    sqlRun(q);
    return q;
}

// Builds the packet of insured employees, one row per employee that the condition keeps, ordered
// by social security number. The field list, the selected columns and the values of addRow are
// tied by position only, so a new field has to be placed consistently in all of them.
QByteArray piAsegurados(const QSqlDatabase &db, const PiRun &run, const PiEmpleados &empleados)
{
    DataPacketWriter w({{QStringLiteral("SUA_E_PAT"), FieldType::String, 11},
                        {QStringLiteral("SUA_E_SS"), FieldType::String, 11},
                        {QStringLiteral("SUA_E_RFC"), FieldType::String, 13},
                        {QStringLiteral("SUA_E_CUR"), FieldType::String, 18},
                        {QStringLiteral("SUA_E_NOMB"), FieldType::String, 50},
                        {QStringLiteral("SUA_E_MODP"), FieldType::Integer},
                        {QStringLiteral("SUA_E_JORN"), FieldType::Integer},
                        {QStringLiteral("SUA_E_INGR"), FieldType::Date},
                        {QStringLiteral("SUA_E_WAGE"), FieldType::Float},
                        {QStringLiteral("SUA_E_ID"), FieldType::String, 17},
                        {QStringLiteral("SUA_E_CRED"), FieldType::String, 10},
                        {QStringLiteral("SUA_E_FE_P"), FieldType::Date},
                        {QStringLiteral("SUA_E_TIPO"), FieldType::Integer},
                        {QStringLiteral("SUA_E_LOAN"), FieldType::Float},
                        {QStringLiteral("SUA_E_CODP"), FieldType::String, 5},
                        {QStringLiteral("SUA_E_FE_N"), FieldType::Date},
                        {QStringLiteral("SUA_E_LNAC"), FieldType::String, 25},
                        {QStringLiteral("SUA_E_CNAC"), FieldType::String, 2},
                        {QStringLiteral("SUA_E_CLIN"), FieldType::String, 3},
                        {QStringLiteral("SUA_E_OCUP"), FieldType::String, 12},
                        {QStringLiteral("SUA_E_SEXO"), FieldType::String, 1},
                        {QStringLiteral("SUA_E_T_SA"), FieldType::Integer},
                        {QStringLiteral("SUA_E_HORA"), FieldType::String, 1}});
    QSqlQuery q = piConsulta(
        db,
        QStringLiteral("SELECT CB_CODIGO, CB_SEGSOC, CB_RFC, CB_CURP, CB_APE_PAT, CB_APE_MAT, CB_NOMBRES, "
                       "CB_FEC_ING, CB_SALARIO, CB_FAC_INT, CB_PER_VAR, CB_INFCRED, CB_INF_INI, CB_INFTIPO, "
                       "CB_INFTASA, CB_CODPOST, CB_FEC_NAC, CB_LUG_NAC, CB_ENT_NAC, CB_CLINICA, (SELECT "
                       "P.PU_DESCRIP FROM PUESTO P WHERE P.PU_CODIGO = EMPLEADO.CB_PUESTO), CB_SEXO FROM "
                       "EMPLEADO WHERE %1 ORDER BY CB_SEGSOC, CB_CODIGO")
            .arg(empleados.sql),
        empleados.valores);
    // Without the homoclave the tax id is cut to its first ten characters, so a 13-character RFC
    // loses its last three.
    const bool homoclave = valorParametro(run.p, "IncluirHomoclave").toBool();
    // Every row first: the integrated salary of each one is a query of its own, and a query run
    // while another one is read loses the first one's rows on some servers (PostgreSQL).
    std::vector<QVariantList> leidas;
    while (q.next()) {
        QVariantList fila;
        // The limit is the number of columns in the SELECT above. A column added there without
        // raising it would be read below as a null value, with no error.
        for (int i = 0; i < 22; ++i) {
            fila << q.value(i);
        }
        leidas.push_back(std::move(fila));
    }
    for (const QVariantList &leida : leidas) {
        const QString rfc = leida.value(2).toString().trimmed().toUpper();
        // A housing credit counts only with both a credit number and a rate above zero. Otherwise
        // its number, start date, type and rate all go out blank or zero together, so a row never
        // carries half a credit.
        const bool credito =
            !leida.value(11).toString().trimmed().isEmpty() && leida.value(14).toDouble() > 0;
        // The salary sent is the integrated one in force on the hire date (column 7), with the
        // salary, factor and variable part of the record as fallback. It can therefore differ from
        // the employee's current salary; later changes travel in the movements packet. The
        // surnames and the given names are joined with "$", and an empty part still leaves its
        // separator.
        w.addRow({run.registro,
                  leida.value(1).toString().trimmed(),
                  homoclave ? rfc : rfc.left(10),
                  leida.value(3).toString().trimmed().toUpper(),
                  QStringLiteral("%1$%2$%3")
                      .arg(leida.value(4).toString().trimmed(), leida.value(5).toString().trimmed(),
                           leida.value(6).toString().trimmed())
                      .toUpper(),
                  1,
                  0,
                  piDiaO(leida.value(7)),
                  piIntegradoEnFecha(db, leida.value(0).toInt(), leida.value(7),
                                     {leida.value(8), leida.value(9), leida.value(10)}),
                  leida.value(0).toString(),
                  credito ? leida.value(11).toString().trimmed() : QString(),
                  credito ? piDiaO(leida.value(12)) : QVariant(),
                  credito ? leida.value(13) : QVariant(),
                  credito ? leida.value(14).toDouble() : 0.0,
                  leida.value(15).toString().trimmed(),
                  piDiaO(leida.value(16)),
                  leida.value(17).toString().trimmed().toUpper(),
                  leida.value(18).toString().trimmed(),
                  leida.value(19).toString().trimmed(),
                  leida.value(20).toString().trimmed().toUpper(),
                  leida.value(21).toString().trimmed().toUpper().left(1),
                  leida.value(10).toDouble() > 0 ? 2 : 0,
                  QStringLiteral("0")});
    }
    return w.packet();
}

// The first day of the movements a file takes: the month's, or none for the whole history.
QDate piDesde(const PiRun &run, int mesesAtras)
{
    // A value of 1 asks for the whole history, so the range opens at a date early enough to cover
    // it and mesesAtras is ignored. Otherwise the range starts mesesAtras months before the run's
    // month: for April, 1 gives 1 March and 0 gives 1 April.
    if (valorParametro(run.p, "BorrarMovimientos").toInt() == 1) {
        return QDate(1900, 1, 1);
    }
    return QDate(run.year, run.mes, 1).addMonths(-mesesAtras);
}

// The last day of the run's month, included in the ranges. Taking it from daysInMonth gives 29
// February in a leap year.
QDate piHasta(const PiRun &run)
{
    const QDate inicio(run.year, run.mes, 1);
    return inicio.addDays(inicio.daysInMonth() - 1);
}

// One line of the movements packet, whatever table it came from. Only disabilities fill folio,
// leaves and disabilities fill dias, and re-hires and salary changes fill monto.
struct PiMovimiento
{
    QString nss;
    QDate fecha;
    QString tipo;
    QString folio;
    double dias = 0;
    double monto = 0;
};

// Gathers movements from three tables, then sorts them into a single sequence. An event belongs to
// the range by its start date alone: a leave that starts on 28 February and runs into March goes
// with February's file and not with March's.
QByteArray piMovimientos(const QSqlDatabase &db, const PiRun &run, const PiEmpleados &empleados)
{
    // The two dates come first because in the three queries below the date placeholders stand
    // before the employees' subselect. Moving a date condition after the subselect would shift
    // every value.
    const QVariantList rango = QVariantList{piDesde(run, 0), piHasta(run)} + empleados.valores;
    const QString deEmpleados =
        QStringLiteral("(SELECT CB_CODIGO FROM EMPLEADO WHERE %1)").arg(empleados.sql);
    // The number is fetched by a correlated subselect instead of a join, because the employees'
    // condition uses bare column names that a join could make ambiguous.
    const QString nss =
        QStringLiteral("(SELECT E.CB_SEGSOC FROM EMPLEADO E WHERE E.CB_CODIGO = %1.CB_CODIGO)");
    std::vector<PiMovimiento> filas;
    // Re-hires, terminations and salary changes.
    QSqlQuery k = piConsulta(
        db,
        QStringLiteral(
            "SELECT %1, CB_FECHA, CB_TIPO, CB_REINGRE, CB_SALARIO, CB_FAC_INT, CB_PER_VAR FROM KARDEX "
            "WHERE CB_FECHA >= ? AND CB_FECHA <= ? AND CB_TIPO IN ('ALTA', 'BAJA', 'CAMBIO') AND "
            "CB_CODIGO IN %2")
            .arg(nss.arg(QStringLiteral("KARDEX")), deEmpleados),
        rango);
    while (k.next()) {
        const QString tipo = k.value(2).toString().trimmed();
        // First hires are left out, since the insured packet already carries the hire date and its
        // salary. Only a hire marked as a re-hire becomes a movement.
        if (tipo == QLatin1String("ALTA") && k.value(3).toString() != QLatin1String("S")) {
            continue;
        }
        const bool baja = tipo == QLatin1String("BAJA");
        // Terminations go out as 02 with no amount, re-hires as 08 and salary changes as 07, the
        // last two with the integrated salary worked out from the movement itself.
        filas.push_back({k.value(0).toString().trimmed(), k.value(1).toDate(),
                         baja                            ? QStringLiteral("02")
                         : tipo == QLatin1String("ALTA") ? QStringLiteral("08")
                                                         : QStringLiteral("07"),
                         QString(), 0, baja ? 0.0 : piIntegrado(k.value(4), k.value(5), k.value(6))});
    }
    // Leaves without pay (absences) and disabilities.
    QSqlQuery p =
        piConsulta(db,
                   QStringLiteral("SELECT %1, PM_FEC_INI, PM_DIAS FROM PERMISO WHERE PM_FEC_INI >= ? AND "
                                  "PM_FEC_INI <= ? AND PM_CLASIFI = 1 AND CB_CODIGO IN %2")
                       .arg(nss.arg(QStringLiteral("PERMISO")), deEmpleados),
                   rango);
    while (p.next()) {
        filas.push_back({p.value(0).toString().trimmed(), p.value(1).toDate(), QStringLiteral("11"),
                         QString(), p.value(2).toDouble(), 0});
    }
    QSqlQuery i =
        piConsulta(db,
                   QStringLiteral("SELECT %1, IN_FEC_INI, IN_DIAS, IN_NUMERO FROM INCAPACI WHERE IN_FEC_INI "
                                  ">= ? AND IN_FEC_INI <= ? AND CB_CODIGO IN %2")
                       .arg(nss.arg(QStringLiteral("INCAPACI")), deEmpleados),
                   rango);
    while (i.next()) {
        filas.push_back({i.value(0).toString().trimmed(), i.value(1).toDate(), QStringLiteral("12"),
                         i.value(3).toString().trimmed(), i.value(2).toDouble(), 0});
    }
    // The sort is stable, so events of one employee on the same day keep the order they were added
    // in: KARDEX rows, then leaves, then disabilities.
    std::stable_sort(filas.begin(), filas.end(), [](const PiMovimiento &a, const PiMovimiento &b) {
        return a.nss != b.nss ? a.nss < b.nss : a.fecha < b.fecha;
    });
    DataPacketWriter w({{QStringLiteral("SUA_M_PAT"), FieldType::String, 11},
                        {QStringLiteral("SUA_M_SS"), FieldType::String, 11},
                        {QStringLiteral("SUA_M_TIPO"), FieldType::String, 2},
                        {QStringLiteral("SUA_M_DATE"), FieldType::Date},
                        {QStringLiteral("SUA_M_INCA"), FieldType::String, 8},
                        {QStringLiteral("SUA_M_DIAS"), FieldType::Float},
                        {QStringLiteral("SUA_M_MONT"), FieldType::Float}});
    for (const PiMovimiento &m : filas) {
        w.addRow({run.registro, m.nss, m.tipo, piDia(m.fecha), m.folio, m.dias, m.monto});
    }
    return w.packet();
}

// A disability type's class (lfIncidenciaIncapacidad) as the SUA branch and kind of risk.
struct PiRama
{
    int rama;
    int riesgo;
};

// Any class not listed counts as general illness. That includes the 1 that piIncapacidades puts in
// for a disability whose type has no class.
PiRama piRama(int clase)
{
    switch (clase) {
    case 2:
        return {3, 0}; // maternity
    case 3:
        return {1, 1}; // work accident
    case 4:
        return {1, 2}; // accident on the way to or from work
    case 5:
        return {1, 3}; // work illness
    case 6:
        return {4, 0}; // leave 140 Bis
    default:
        return {2, 0}; // general illness
    }
}

// The disability's motive (lfMotivoIncapacidad) as the SUA control.
int piControl(int motivo)
{
    // Indexed by the motive, so the position of each entry matters: motive 1 gives 3 and motive 4
    // gives 1. A negative motive, or one past the end, gives 0.
    constexpr int controles[] = {2, 3, 2, 0, 1, 4, 5, 6, 7, 9, 8};
    return motivo >= 0 && motivo < int(std::size(controles)) ? controles[motivo] : 0;
}

// The disability's end (lfFinIncapacidad) as the SUA sequel.
int piSecuela(int fin)
{
    switch (fin) {
    case 2:
        return 3; // permanent disability
    case 3:
        return 4; // death
    case 5:
        return 2; // provisional valuation
    default:
        return 0;
    }
}

// Builds the detail of the disabilities. It takes the same date range and employees as the type 12
// rows of piMovimientos, and both carry IN_NUMERO as the folio, so each disability movement has
// its detail row here. A change to one selection has to be made in the other.
QByteArray piIncapacidades(const QSqlDatabase &db, const PiRun &run, const PiEmpleados &empleados)
{
    DataPacketWriter w({{QStringLiteral("SUA_I_PAT"), FieldType::String, 11},
                        {QStringLiteral("SUA_I_SS"), FieldType::String, 11},
                        {QStringLiteral("SUA_I_TIPO"), FieldType::Integer},
                        {QStringLiteral("SUA_I_FINI"), FieldType::Date},
                        {QStringLiteral("SUA_I_FOLIO"), FieldType::String, 8},
                        {QStringLiteral("SUA_I_DIAS"), FieldType::Integer},
                        {QStringLiteral("SUA_I_INCA"), FieldType::Float},
                        {QStringLiteral("SUA_I_RAMA"), FieldType::Integer},
                        {QStringLiteral("SUA_I_RSGO"), FieldType::Integer},
                        {QStringLiteral("SUA_I_SCLA"), FieldType::Integer},
                        {QStringLiteral("SUA_I_CTIN"), FieldType::Integer},
                        {QStringLiteral("SUA_I_FFIN"), FieldType::Date}});
    // The LEFT JOIN keeps a disability whose type is missing from INCIDEN; an inner join would
    // drop it here while its movement is still exported.
    QSqlQuery q = piConsulta(
        db,
        QStringLiteral(
            "SELECT E.CB_SEGSOC, I.IN_FEC_INI, I.IN_NUMERO, I.IN_DIAS, I.IN_TASA_IP, COALESCE(T.TB_INCAPA, "
            "1), I.IN_MOTIVO, I.IN_FIN, I.IN_FEC_FIN FROM INCAPACI I JOIN EMPLEADO E ON E.CB_CODIGO = "
            "I.CB_CODIGO LEFT JOIN INCIDEN T ON T.TB_CODIGO = I.IN_TIPO WHERE I.IN_FEC_INI >= ? AND "
            "I.IN_FEC_INI <= ? AND I.CB_CODIGO IN (SELECT CB_CODIGO FROM EMPLEADO WHERE %1) ORDER BY "
            "E.CB_SEGSOC, I.IN_FEC_INI")
            .arg(empleados.sql),
        QVariantList{piDesde(run, 0), piHasta(run)} + empleados.valores);
    while (q.next()) {
        const PiRama rama = piRama(q.value(5).toInt());
        // The stored date is the day of return, while the packet wants the last day of the
        // disability: a return on the 11th goes out as the 10th. Without a return date the field
        // is null.
        const QDate regreso = q.value(8).toDate();
        w.addRow({run.registro, q.value(0).toString().trimmed(), 1, piDia(q.value(1).toDate()),
                  q.value(2).toString().trimmed(), q.value(3).toInt(), q.value(4).toDouble(), rama.rama,
                  rama.riesgo, piSecuela(q.value(7).toInt()), piControl(q.value(6).toInt()),
                  regreso.isValid() ? QVariant(piDia(regreso.addDays(-1))) : QVariant()});
    }
    return w.packet();
}

QByteArray piCreditos(const QSqlDatabase &db, const PiRun &run, const PiEmpleados &empleados)
{
    DataPacketWriter w({{QStringLiteral("SUA_F_PAT"), FieldType::String, 11},
                        {QStringLiteral("SUA_F_SS"), FieldType::String, 11},
                        {QStringLiteral("SUA_F_CRED"), FieldType::String, 10},
                        {QStringLiteral("SUA_F_TMOV"), FieldType::String, 2},
                        {QStringLiteral("SUA_F_FMOV"), FieldType::Date},
                        {QStringLiteral("SUA_F_TDES"), FieldType::Integer},
                        {QStringLiteral("SUA_F_VDES"), FieldType::Float},
                        {QStringLiteral("SUA_F_DISM"), FieldType::String, 1}});
    // The two months that the month closes (an odd month its own).
    QSqlQuery q = piConsulta(
        db,
        QStringLiteral(
            "SELECT E.CB_SEGSOC, K.CB_INFCRED, K.KI_TIPO, COALESCE(K.KI_FEC_SUA, K.KI_FECHA), "
            "K.CB_INFTIPO, K.CB_INFTASA, K.CB_INFDISM FROM KARINF K JOIN EMPLEADO E ON E.CB_CODIGO = "
            "K.CB_CODIGO WHERE K.KI_FECHA >= ? AND K.KI_FECHA <= ? AND K.CB_CODIGO IN (SELECT "
            "CB_CODIGO FROM EMPLEADO WHERE %1) ORDER BY E.CB_SEGSOC, K.KI_FECHA, K.KI_TIPO")
            .arg(empleados.sql),
        QVariantList{piDesde(run, run.mes % 2 == 0 ? 1 : 0), piHasta(run)} + empleados.valores);
    while (q.next()) {
        const int tipo = q.value(2).toInt();
        // The movement type is 15 plus KI_TIPO, held between 15 and 20: a KI_TIPO of 2 gives "17",
        // and anything above 5 gives "20".
        w.addRow({run.registro, q.value(0).toString().trimmed(), q.value(1).toString().trimmed(),
                  QString::number(15 + std::clamp(tipo, 0, 5)), piDiaO(q.value(3)), q.value(4).toInt(),
                  q.value(5).toDouble(),
                  q.value(6).toString() == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("N")});
    }
    return w.packet();
}

// ----- Risk premium -----

struct PiPrima
{
    double s = 0;
    double i = 0;
    double d = 0;
    double n = 0;
    double f = 2.3;
    double m = 0.5;
    double anterior = 0;
    double calculada = 0;
    double prima = 0;
    int casos = 0;
};

// Limits in percentage points: the lowest and highest premium, and how far it may move from the
// previous one in a single calculation. The report text in texto spells these numbers out, so it
// has to change with them.
constexpr double kPiPrimaMinima = 0.5;
constexpr double kPiPrimaMaxima = 15.0;
constexpr double kPiCambioMaximo = 1.0;

double piCincoDecimales(double valor)
{
    return std::round(valor * 100000.0) / 100000.0;
}

// Works out the premium from the year's disabilities and employment. The previous premium comes
// from the parameters and not from PRIESGO, so a repeated run over unchanged data gives the same
// result even after its row has been stored.
PiPrima piCalculaPrima(const QSqlDatabase &db, const PiRun &run)
{
    PiPrima r;
    r.anterior = valorParametro(run.p, "Prima").toDouble();
    r.f = valorParametro(run.p, "AcreditaSTPS").toBool() ? 2.2 : 2.3;
    const QDate inicio(run.year, 1, 1);
    const QDate fin(run.year, 12, 31);
    // The work-risk disabilities that start in the year: accidents and illnesses of work.
    QSqlQuery q =
        sqlExec(db,
                QStringLiteral("SELECT I.IN_FEC_INI, I.IN_FEC_FIN, I.IN_TASA_IP, I.IN_FIN FROM INCAPACI I "
                               "JOIN EMPLEADO E ON E.CB_CODIGO = I.CB_CODIGO JOIN INCIDEN T ON "
                               "T.TB_CODIGO = I.IN_TIPO WHERE E.CB_PATRON = ? AND T.TB_INCAPA IN (3, 5) "
                               "AND I.IN_FEC_INI >= ? AND I.IN_FEC_INI <= ?"),
                {run.patron, inicio, fin});
    while (q.next()) {
        const QDate desde = q.value(0).toDate();
        // Days after the year's end do not count. The return day is itself not a day of
        // disability, so the cap is 1 January: from 20 December to a return on 10 January, 12 days
        // are added.
        const QDate regreso = std::min(q.value(1).toDate(), fin.addDays(1));
        r.s += std::max<qint64>(0, desde.daysTo(regreso));
        r.i += q.value(2).toDouble() / 100.0;
        // An end of 3 is a death, the same code that piSecuela reads.
        r.d += q.value(3).toInt() == 3 ? 1 : 0;
        ++r.casos;
    }
    // The workers: each employee's days employed in the year.
    QSqlQuery e =
        sqlExec(db,
                QStringLiteral("SELECT CB_FEC_ING, CB_FEC_BAJ, CB_ACTIVO FROM EMPLEADO WHERE CB_PATRON = ? "
                               "AND CB_FEC_ING <= ?"),
                {run.patron, fin});
    double dias = 0;
    while (e.next()) {
        // Employment is cut to the year at both ends.
        const QDate ingreso = std::max(e.value(0).toDate(), inicio);
        const QDate baja = e.value(2).toString() == QLatin1String("S") || !e.value(1).toDate().isValid()
                               ? fin
                               : std::min(e.value(1).toDate(), fin);
        // Both end days count, hence the + 1. Someone terminated before the year began gives a
        // negative span, which the max turns into 0 so that it does not subtract from the others.
        dias += std::max<qint64>(0, ingreso.daysTo(baja) + 1);
    }
    // An average over the year: one employee hired on 1 July and still active adds 184 days, or
    // 0.50411 workers.
    r.n = piCincoDecimales(dias / 365.0);
    // With nobody employed in the year the formula would divide by zero, so the previous premium
    // is kept as given, without applying the limits.
    if (r.n <= 0) {
        r.calculada = r.anterior;
        r.prima = r.anterior;
        return r;
    }
    // With s = 73, i = 0.1, d = 0, f = 2.3 and n = 100: 73 / 365 = 0.2, plus 28 * 0.1 = 3.0; times
    // 2.3 / 100 * 100 = 6.9; plus 0.5 = 7.4.
    r.calculada = piCincoDecimales((r.s / 365.0 + 28.0 * (r.i + r.d)) * r.f / r.n * 100.0 + r.m);
    double prima = r.calculada;
    // A previous premium of 0 means there is none to compare with, so the change is not limited.
    // With 5.0 before, the 7.4 above comes down to 6.0.
    if (r.anterior > 0) {
        prima = std::clamp(prima, r.anterior - kPiCambioMaximo, r.anterior + kPiCambioMaximo);
    }
    // The overall range goes last so that it wins over the change limit: a previous 14.5 would
    // allow 15.5, but the result stops at 15.
    r.prima = piCincoDecimales(std::clamp(prima, kPiPrimaMinima, kPiPrimaMaxima));
    return r;
}

QString piNumeroTexto(double valor, int decimales)
{
    return QString::number(valor, 'f', decimales);
}

} // namespace

// Checks the parameters before a run and throws on the first problem, writing nothing. The filters
// are checked only for the export, because the premium covers the whole registration and does not
// use them.
void ProcesosImss::revisa(ServerStorage &storage, const QString &empresa, int proceso,
                          const OleVariant &parametros, const QString &operacion)
{
    if (proceso != kProcesoExportarSua && proceso != kProcesoPrimaRiesgo) {
        return;
    }
    const QSqlDatabase db = storage.empresaSoloLectura(empresa);
    const PiRun run = piLee(db, proceso, parametros, operacion);
    if (proceso == kProcesoExportarSua) {
        FiltrosProceso::revisa(run.p, operacion, FiltrosProceso::empleados(db));
    }
}

// Carries out the process and returns the lines to show the user. The export changes nothing here,
// as its data is served by paquete, so its lines are only the employees left out. The premium is
// calculated and stored.
QStringList ProcesosImss::aplica(ServerStorage &storage, const QString &empresa, int proceso,
                                 const OleVariant &parametros, const QString &operacion)
{
    if (proceso == kProcesoExportarSua) {
        // The employees of the month whom SUA cannot take: those without a social security number.
        const QSqlDatabase db = storage.empresaSoloLectura(empresa);
        const PiRun run = piLee(db, proceso, parametros, operacion);
        PiEmpleados sinNss = piEmpleados(db, run, operacion);
        // Turns the export's condition around so that the same month and filters select the
        // employees left out. The replaced clause has no placeholder, so the values still fit. If
        // its text no longer matched the one in piEmpleados, nothing would be replaced and the
        // warnings would name the exported employees instead.
        sinNss.sql.replace(QStringLiteral("COALESCE(TRIM(CB_SEGSOC), '') <> ''"),
                           QStringLiteral("COALESCE(TRIM(CB_SEGSOC), '') = ''"));
        QSqlQuery q = piConsulta(
            db, QStringLiteral("SELECT CB_CODIGO FROM EMPLEADO WHERE %1 ORDER BY CB_CODIGO").arg(sinNss.sql),
            sinNss.valores);
        QStringList avisos;
        while (q.next()) {
            avisos << QString::fromUtf8("Empleado %1 no exportado: no tiene número de seguro social")
                          .arg(q.value(0).toInt());
        }
        return avisos;
    }
    if (proceso != kProcesoPrimaRiesgo) {
        return {};
    }
    const QSqlDatabase db = storage.empresa(empresa);
    const PiRun run = piLee(db, proceso, parametros, operacion);
    const QDate fecha = fechaParametro(run.p, "FechaPrima");
    // The calculation, the delete and the insert share one transaction. Deleting first makes a
    // second run for the same registration and date replace its row instead of adding another, and
    // committing both together keeps a failed insert from costing the old row.
    SqlTransaction transaction(db);
    const PiPrima r = piCalculaPrima(db, run);
    sqlExec(db, QStringLiteral("DELETE FROM PRIESGO WHERE TB_CODIGO = ? AND RT_FECHA = ?"),
            {run.patron, fecha});
    sqlExec(db,
            QStringLiteral(
                "INSERT INTO PRIESGO (TB_CODIGO, RT_FECHA, RT_PRIMA, RT_PTANT, RT_M, RT_S, RT_I, RT_D, "
                "RT_N, RT_F) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {run.patron, fecha, r.prima, r.anterior, r.m, r.s, r.i, r.d, r.n, r.f});
    transaction.commit();
    return {QString::fromUtf8("Prima de riesgo del registro %1 desde el %2: %3 %")
                .arg(run.patron, fecha.toString(QStringLiteral("dd/MM/yyyy")), piNumeroTexto(r.prima, 5))};
}

// Returns one of the export's four packets by name. Each call reads and checks the parameters
// again and queries afresh, so the packets of one export match only while the data stays unchanged
// between calls. An unknown name, like another process, gives an empty array.
QByteArray ProcesosImss::paquete(ServerStorage &storage, const QString &empresa, int proceso,
                                 const OleVariant &parametros, const QString &miembro)
{
    if (proceso != kProcesoExportarSua) {
        return {};
    }
    const QSqlDatabase db = storage.empresaSoloLectura(empresa);
    const QString operacion = QStringLiteral("ExportarSUA");
    const PiRun run = piLee(db, proceso, parametros, operacion);
    const PiEmpleados empleados = piEmpleados(db, run, operacion);
    if (miembro == QLatin1String("Empleados")) {
        return piAsegurados(db, run, empleados);
    }
    if (miembro == QLatin1String("Movimientos")) {
        return piMovimientos(db, run, empleados);
    }
    if (miembro == QLatin1String("Incapacidades")) {
        return piIncapacidades(db, run, empleados);
    }
    if (miembro == QLatin1String("Infonavit")) {
        return piCreditos(db, run, empleados);
    }
    return {};
}

// Counts with the same condition as the packets, so the figure equals the rows of "Empleados" and
// leaves out those without a social security number.
int ProcesosImss::empleados(ServerStorage &storage, const QString &empresa, int proceso,
                            const OleVariant &parametros)
{
    if (proceso != kProcesoExportarSua) {
        return 0;
    }
    const QSqlDatabase db = storage.empresaSoloLectura(empresa);
    const QString operacion = QStringLiteral("ExportarSUA");
    const PiRun run = piLee(db, proceso, parametros, operacion);
    const PiEmpleados e = piEmpleados(db, run, operacion);
    QSqlQuery q =
        piConsulta(db, QStringLiteral("SELECT COUNT(*) FROM EMPLEADO WHERE %1").arg(e.sql), e.valores);
    return q.next() ? q.value(0).toInt() : 0;
}

// Writes the premium's report by calculating it again over a read-only connection. It stores
// nothing, so it can be asked for before or after aplica.
QString ProcesosImss::texto(ServerStorage &storage, const QString &empresa, int proceso,
                            const OleVariant &parametros)
{
    if (proceso != kProcesoPrimaRiesgo) {
        return {};
    }
    const QSqlDatabase db = storage.empresaSoloLectura(empresa);
    const PiRun run = piLee(db, proceso, parametros, QStringLiteral("CalcularPrimaRiesgo"));
    const PiPrima r = piCalculaPrima(db, run);
    // Shows both the formula's result and the limited premium, so the reader can see when a limit
    // acted. The 28 and the limits are written into the texts by hand and do not follow the values
    // used in piCalculaPrima.
    QStringList lineas{
        QString::fromUtf8("Cálculo de la prima de riesgo de trabajo"),
        QString::fromUtf8("Registro patronal: %1 (%2)").arg(run.patron, run.registro),
        QString::fromUtf8("Año: %1").arg(run.year),
        QString::fromUtf8("Casos de riesgo de trabajo: %1").arg(r.casos),
        QString::fromUtf8("S (días subsidiados) = %1").arg(piNumeroTexto(r.s, 0)),
        QString::fromUtf8("I (suma de porcentajes de incapacidad permanente / 100) = %1")
            .arg(piNumeroTexto(r.i, 4)),
        QString::fromUtf8("D (defunciones) = %1").arg(piNumeroTexto(r.d, 0)),
        QString::fromUtf8("N (trabajadores promedio expuestos) = %1").arg(piNumeroTexto(r.n, 5)),
        QString::fromUtf8("V = 28, F = %1, M = %2 %").arg(piNumeroTexto(r.f, 1), piNumeroTexto(r.m, 1)),
        QString::fromUtf8("Prima = ((S / 365 + V (I + D)) F / N) 100 + M = %1 %")
            .arg(piNumeroTexto(r.calculada, 5)),
        QString::fromUtf8("Prima anterior: %1 %").arg(piNumeroTexto(r.anterior, 5)),
        QString::fromUtf8("Prima nueva (a lo más un punto de la anterior, entre 0.5 % y 15 %): %1 %")
            .arg(piNumeroTexto(r.prima, 5)),
    };
    return lineas.join(QLatin1Char('\n'));
}

} // namespace cardo
