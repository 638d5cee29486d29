#include "appserver/nomina/demo_nomina.h"

#include "appserver/demo_fecha.h"

#include "appserver/core/server_storage.h"
#include "appserver/nomina/calculo_nomina.h"
#include "foundation/vela_params.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"

#include <QDate>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace cardo {

namespace {

struct DemoFalta
{
    int empleado;
    int dia; // from the period's first day
    const char *tipo;
    int motivo;
    double dias;
    double horas;
};

const DemoFalta kDemoFaltas[] = {
    {1, 1, "H", 1, 0, 2.5}, {1, 3, "D", 0, 1, 0},    {1, 0, "D", 9, 0, 0},
    {2, 2, "H", 2, 0, 3},   {2, 4, "H", 10, 0, 1.5}, {3, 0, "D", 11, 1, 0},
};

struct DemoMonto
{
    int empleado;
    int concepto;
    const char *referencia;
    double percepcion;
    double deduccion;
};

const DemoMonto kDemoMontos[] = {
    {1, 10, "", 150.0, 0}, {1, 11, "", 200.0, 0}, {1, 62, "", 0, 120.0},
    {2, 10, "", 350.0, 0}, {2, 64, "", 0, 80.0},  {3, 11, "", 125.5, 0},
};

// The monthly employment subsidy table (lower limit of the monthly income, subsidy), as the
// decree of 11 December 2013 gave it; the calculation reads it as numeric table 20.
constexpr double kDemoSubsidio[][2] = {
    {0.01, 407.02},    {1768.97, 406.83}, {2653.39, 406.62}, {3472.85, 392.77},
    {3537.88, 382.46}, {4446.16, 354.23}, {4717.19, 324.87}, {5335.43, 294.63},
    {6224.68, 253.54}, {7113.91, 217.61}, {7382.34, 0.0},
};

void demoNomSubsidio(const QSqlDatabase &base)
{
    if (sqlScalar(base, QStringLiteral("SELECT COUNT(*) FROM NUMERICA WHERE NU_CODIGO = 20")).toInt() > 0) {
        return;
    }
    sqlExec(base, QStringLiteral("INSERT INTO NUMERICA (NU_CODIGO, NU_DESCRIP, NU_INGLES) VALUES (20, "
                                 "'Subsidio al empleo mensual', 'Monthly employment subsidy')"));
    sqlExec(base, QStringLiteral("INSERT INTO TART80 (NU_CODIGO, TI_INICIO, TI_DESCRIP) VALUES (20, "
                                 "'2023-01-01', 'Subsidio al empleo mensual')"));
    for (const auto &tramo : kDemoSubsidio) {
        sqlExec(
            base,
            QStringLiteral("INSERT INTO ART_80 (NU_CODIGO, TI_INICIO, A80_LI, A80_CUOTA, A80_TASA) VALUES "
                           "(20, '2023-01-01', ?, ?, 0)"),
            {tramo[0], tramo[1]});
    }
}

QString demoNomFecha(const QVariant &v)
{
    return v.toString().left(10);
}

} // namespace

void DemoNomina::llena(ServerStorage &storage, const QString &codigo, const DemoFecha &hoy)
{
    const int year = hoy.year();
    const SemanaDemo activa = hoy.activa();
    const QSqlDatabase base = storage.empresa(codigo);
    if (sqlScalar(base, QStringLiteral("SELECT COUNT(*) FROM MOVIMIEN")).toInt() > 0) {
        return;
    }
    SqlTransaction transaction(base);
    demoNomSubsidio(base);
    // Every payroll of the year takes its employee's classification and a week's header.
    sqlExec(
        base,
        QStringLiteral(
            "UPDATE NOMINA SET CB_TURNO = (SELECT E.CB_TURNO FROM EMPLEADO E WHERE E.CB_CODIGO = "
            "NOMINA.CB_CODIGO), "
            "CB_PUESTO = (SELECT E.CB_PUESTO FROM EMPLEADO E WHERE E.CB_CODIGO = NOMINA.CB_CODIGO), "
            "CB_CLASIFI = (SELECT E.CB_CLASIFI FROM EMPLEADO E WHERE E.CB_CODIGO = NOMINA.CB_CODIGO), "
            "CB_PATRON = (SELECT E.CB_PATRON FROM EMPLEADO E WHERE E.CB_CODIGO = NOMINA.CB_CODIGO), "
            "CB_NIVEL1 = (SELECT E.CB_NIVEL1 FROM EMPLEADO E WHERE E.CB_CODIGO = NOMINA.CB_CODIGO), "
            "CB_NIVEL2 = (SELECT E.CB_NIVEL2 FROM EMPLEADO E WHERE E.CB_CODIGO = NOMINA.CB_CODIGO), "
            "CB_NIVEL3 = (SELECT E.CB_NIVEL3 FROM EMPLEADO E WHERE E.CB_CODIGO = NOMINA.CB_CODIGO), "
            "CB_NIVEL4 = (SELECT E.CB_NIVEL4 FROM EMPLEADO E WHERE E.CB_CODIGO = NOMINA.CB_CODIGO), "
            "CB_NIVEL5 = (SELECT E.CB_NIVEL5 FROM EMPLEADO E WHERE E.CB_CODIGO = NOMINA.CB_CODIGO), "
            "CB_NIVEL6 = (SELECT E.CB_NIVEL6 FROM EMPLEADO E WHERE E.CB_CODIGO = NOMINA.CB_CODIGO), "
            "CB_NIVEL7 = (SELECT E.CB_NIVEL7 FROM EMPLEADO E WHERE E.CB_CODIGO = NOMINA.CB_CODIGO), "
            "CB_NIVEL8 = (SELECT E.CB_NIVEL8 FROM EMPLEADO E WHERE E.CB_CODIGO = NOMINA.CB_CODIGO), "
            "CB_NIVEL9 = (SELECT E.CB_NIVEL9 FROM EMPLEADO E WHERE E.CB_CODIGO = NOMINA.CB_CODIGO), "
            "CB_SALARIO = (SELECT E.CB_SALARIO FROM EMPLEADO E WHERE E.CB_CODIGO = NOMINA.CB_CODIGO), "
            "CB_SAL_INT = ROUND(CAST((SELECT E.CB_SALARIO FROM EMPLEADO E WHERE E.CB_CODIGO = "
            "NOMINA.CB_CODIGO) * "
            "1.0452 AS NUMERIC), 2), CB_ZONA_GE = 'A', NO_DIAS = 7, NO_DIAS_AS = 6, NO_DIAS_SS = 7, "
            "NO_DIAS_EM = 7, "
            "NO_D_TURNO = 6, NO_JORNADA = 8, NO_HORAS = 48, NO_PAGO = 2, NO_TIM_CHK = 'S', US_CODIGO = 1, "
            "NO_USER_RJ = 1 WHERE PE_YEAR BETWEEN ? AND ?"),
        {hoy.semana(-2).year, hoy.semana(1).year});
    // The posted weeks: stamped, with their totals.
    sqlExec(base,
            QStringLiteral(
                "UPDATE NOMINA SET NO_STATUS = 6, NO_TIMBRO = 2, NO_FOLIO_1 = PE_NUMERO * 100 + CB_CODIGO, "
                "NO_FACUUID = 'A1B2C3D4-0000-4000-8000-' || SUBSTR('00000000000' || (PE_NUMERO * 100 + "
                "CB_CODIGO), LENGTH('00000000000' || (PE_NUMERO * 100 + CB_CODIGO)) - 11) WHERE PE_TIPO = 1 "
                "AND (PE_YEAR < ? OR (PE_YEAR = ? AND PE_NUMERO < ?))"),
            {activa.year, activa.year, activa.numero});
    sqlExec(base,
            QStringLiteral(
                "UPDATE NOMINA SET NO_STATUS = 2, NO_PERCEPC = 0, NO_DEDUCCI = 0, NO_NETO = 0, "
                "NO_OBSERVA = 'Pendiente de calcular' WHERE PE_YEAR = ? AND PE_TIPO = 1 AND PE_NUMERO = ?"),
            {activa.year, activa.numero});
    sqlExec(
        base,
        QStringLiteral(
            "UPDATE PERIODO SET PE_NUM_EMP = (SELECT COUNT(*) FROM NOMINA N WHERE N.PE_YEAR = "
            "PERIODO.PE_YEAR AND "
            "N.PE_TIPO = PERIODO.PE_TIPO AND N.PE_NUMERO = PERIODO.PE_NUMERO), PE_TOT_PER = (SELECT "
            "COALESCE(SUM(NO_PERCEPC), 0) FROM NOMINA N WHERE N.PE_YEAR = PERIODO.PE_YEAR AND N.PE_TIPO = "
            "PERIODO.PE_TIPO AND N.PE_NUMERO = PERIODO.PE_NUMERO), PE_TOT_DED = (SELECT "
            "COALESCE(SUM(NO_DEDUCCI), "
            "0) FROM NOMINA N WHERE N.PE_YEAR = PERIODO.PE_YEAR AND N.PE_TIPO = PERIODO.PE_TIPO AND "
            "N.PE_NUMERO "
            "= PERIODO.PE_NUMERO), PE_TOT_NET = (SELECT COALESCE(SUM(NO_NETO), 0) FROM NOMINA N WHERE "
            "N.PE_YEAR "
            "= PERIODO.PE_YEAR AND N.PE_TIPO = PERIODO.PE_TIPO AND N.PE_NUMERO = PERIODO.PE_NUMERO), "
            "PE_TIMBRO = CASE WHEN PE_STATUS = 6 THEN 2 ELSE 0 END, PE_TIM_CHK = 'S', US_CODIGO = 1, "
            "PE_NOTAS = CASE WHEN PE_STATUS = 6 THEN 'Afectada y timbrada por el administrador' ELSE NULL "
            "END "
            "WHERE PE_TIPO = 1 AND ((PE_YEAR = ? AND PE_NUMERO <= ?) OR (PE_YEAR BETWEEN ? AND ?))"),
        {activa.year, activa.numero, hoy.semana(-2).year, activa.year - 1});
    // The yearly declarations: the last two years closed, this year's open; and the last Fonacot
    // schedule import with the creditors that it could not tie to an employee.
    for (int anterior = 2; anterior >= 0; --anterior) {
        sqlExec(base,
                QStringLiteral("INSERT INTO DECLARA_ANUAL (TD_YEAR, TD_STATUS, TD_DESCRIP, US_CODIGO) VALUES "
                               "(?, ?, ?, 1)"),
                {year - 1 - anterior, anterior > 0 ? 2 : 1,
                 QStringLiteral("Declaración anual %1").arg(year - 1 - anterior)});
    }
    sqlExec(
        base,
        QStringLiteral("INSERT INTO FON_IMPORTA (FI_FOLIO, FI_YEAR, FI_MES, FI_FECHA, FI_DETALLE, US_CODIGO) "
                       "VALUES (1, ?, 1, ?, ?, 1)"),
        {year, QStringLiteral("%1-01-08").arg(year),
         QStringLiteral("Empleados: 12 Nuevos: 2 Existentes: 8 No asignados: 2 Total de créditos: 14 "
                        "Préstamos afectados: 10 Reactivados: 1")});
    const char *const kNoAsignados[][4] = {
        {"1052887413", "2026-0044", "MAGR850312KJ4", "María Guadalupe Martínez Ríos"},
        {"1052887420", "2026-0051", "MAGS790921P83", "Marco Antonio García Sánchez"},
    };
    int renglon = 0;
    for (const auto &f : kNoAsignados) {
        sqlExec(base,
                QStringLiteral(
                    "INSERT INTO FON_IMPORTA_DET (FI_FOLIO, FD_RENGLON, NFonacot, Credito, RFC, Nombre) "
                    "VALUES (1, ?, ?, ?, ?, ?)"),
                {++renglon, QString::fromLatin1(f[0]), QString::fromLatin1(f[1]), QString::fromLatin1(f[2]),
                 QString::fromUtf8(f[3])});
    }
    const QDate inicio = QDate::fromString(
        demoNomFecha(sqlScalar(
            base,
            QStringLiteral(
                "SELECT PE_ASI_INI FROM PERIODO WHERE PE_YEAR = ? AND PE_TIPO = 1 AND PE_NUMERO = ?"),
            {activa.year, activa.numero})),
        Qt::ISODate);
    if (!inicio.isValid()) {
        transaction.commit();
        return;
    }
    // The week's exceptions and cards up to the demo's day: none for the days still to come.
    for (const DemoFalta &f : kDemoFaltas) {
        if (inicio.addDays(f.dia) > hoy.hoy()) {
            continue;
        }
        sqlExec(base,
                QStringLiteral(
                    "INSERT INTO FALTAS (PE_YEAR, PE_TIPO, PE_NUMERO, CB_CODIGO, FA_FEC_INI, FA_DIA_HOR, "
                    "FA_MOTIVO, FA_DIAS, FA_HORAS, US_CODIGO) VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?, 1)"),
                {activa.year, activa.numero, f.empleado, inicio.addDays(f.dia).toString(Qt::ISODate),
                 QString::fromLatin1(f.tipo), f.motivo, f.dias, f.horas});
    }
    for (const DemoMonto &m : kDemoMontos) {
        sqlExec(base,
                QStringLiteral(
                    "INSERT INTO MOVIMIEN (PE_YEAR, PE_TIPO, PE_NUMERO, CB_CODIGO, CO_NUMERO, MO_REFEREN, "
                    "MO_ACTIVO, MO_PER_CAL, MO_PERCEPC, MO_DEDUCCI, US_CODIGO) VALUES (?, 1, ?, ?, ?, ?, "
                    "'S', 'N', ?, ?, 1)"),
                {activa.year, activa.numero, m.empleado, m.concepto, QString::fromLatin1(m.referencia),
                 m.percepcion, m.deduccion});
    }
    // A card per day of the week: Monday to Friday working days of eight hours, Saturday and
    // Sunday rest days; employee 2 came late on Wednesday and employee 3 missed Thursday.
    for (const int empleado : {1, 2, 3}) {
        for (int dia = 0; dia < 7 && inicio.addDays(dia) <= hoy.hoy(); ++dia) {
            const QDate fecha = inicio.addDays(dia);
            const int status = fecha.dayOfWeek() == 6 ? 1 : fecha.dayOfWeek() == 7 ? 2 : 0;
            double horas = status == 0 ? 8.0 : 0.0;
            double tardes = 0;
            QString tipo;
            if (empleado == 2 && fecha.dayOfWeek() == 3) {
                horas = 7.0;
                tardes = 1.0;
                tipo = QStringLiteral("RE");
            }
            if (empleado == 3 && fecha.dayOfWeek() == 4) {
                horas = 0;
                tipo = QStringLiteral("FI");
            }
            const double dobles = empleado == 1 && fecha.dayOfWeek() == 2 ? 2.5 : 0.0;
            sqlExec(base,
                    QStringLiteral(
                        "INSERT INTO AUSENCIA_NOM (CB_CODIGO, AU_FECHA, AU_POSICIO, AU_STATUS, AU_TIPODIA, "
                        "AU_TIPO, HO_CODIGO, CB_TURNO, AU_HORASCK, AU_HORAS, AU_EXTRAS, AU_DOBLES, "
                        "AU_TARDES, US_CODIGO) VALUES (?, ?, ?, ?, 0, ?, ?, (SELECT CB_TURNO FROM EMPLEADO "
                        "WHERE CB_CODIGO = ?), ?, ?, ?, ?, ?, 1)"),
                    {empleado, fecha.toString(Qt::ISODate), dia + 1, status, tipo,
                     status == 0 ? QStringLiteral("MAT") : QString(), empleado, horas, horas, dobles, dobles,
                     tardes});
        }
    }
    transaction.commit();
}

void DemoNomina::calculaPeriodoAbierto(ServerStorage &storage, const QString &codigo, const DemoFecha &hoy)
{
    const SemanaDemo activa = hoy.activa();
    const QVariant status = sqlScalar(
        storage.empresa(codigo),
        QStringLiteral("SELECT PE_STATUS FROM PERIODO WHERE PE_YEAR = ? AND PE_TIPO = 1 AND PE_NUMERO = ?"),
        {activa.year, activa.numero});
    if (!status.isValid() || status.toInt() > 2) {
        return;
    }
    // Only the payrolls the period has: the other weekly employees stay out of it.
    QStringList nominas;
    QSqlQuery q = sqlExec(storage.empresa(codigo),
                          QStringLiteral("SELECT CB_CODIGO FROM NOMINA WHERE PE_YEAR = ? AND PE_TIPO = 1 AND "
                                         "PE_NUMERO = ? ORDER BY CB_CODIGO"),
                          {activa.year, activa.numero});
    while (q.next()) {
        nominas << QString::number(q.value(0).toInt());
    }
    q.finish();
    if (nominas.isEmpty()) {
        return;
    }
    VelaParams parametros;
    parametros.addInteger(QStringLiteral("Year"), activa.year);
    parametros.addInteger(QStringLiteral("Tipo"), 1);
    parametros.addInteger(QStringLiteral("Numero"), activa.numero);
    parametros.addString(QStringLiteral("RangoLista"),
                         QStringLiteral("(CB_CODIGO in ( %1 ))").arg(nominas.join(u',')));
    CalculoNomina::calcula(storage, codigo, parametros.varValues(), 1, QStringLiteral("CalculaNomina"));
}

} // namespace cardo
