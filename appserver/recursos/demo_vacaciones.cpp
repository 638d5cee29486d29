/*
 * Seeds a demo company's vacation rows in VACACION and vacation requests in VACAPLAN, inside one
 * transaction. The history of each employee is computed from the seniority date and salary in
 * EMPLEADO, and one paid vacation hangs on the payroll period of the week before the current one.
 * A lambda turns days and salary into the amounts of each row. The synchronisation of each
 * employee runs after the VACACION rows are in, and the requests come last, from a fixed table
 * placed in the payroll year.
 */
#include "appserver/recursos/demo_vacaciones.h"

#include "appserver/demo_fecha.h"

#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "appserver/recursos/vacaciones_servidor.h"

#include <QDate>
#include <QSqlQuery>
#include <QVariant>

#include <cmath>

namespace cardo {

namespace {

// Rounds to whole cents, with halves going away from zero: 100 / 6 = 16.666... becomes 1666.67,
// then 1667, then 16.67.
double demoVacCentavos(double valor)
{
    return std::round(valor * 100.0) / 100.0;
}

struct DemoSolicitud
{
    int empleado;
    int mes;
    int dia;
    // Calendar days from leaving to returning. The stored VP_DIAS is not this number but the
    // working days counted between the two dates.
    int dias;
    // Zero is a request not yet resolved, which gets authorising user 0 and no authorisation date;
    // any other value gets user 1 and a date.
    int status;
    const char *comentario;
};

// Month and day are joined to the payroll year at run time, so each pair has to exist in every
// year; 29 February would not do.
const DemoSolicitud kDemoSolicitudes[] = {
    {1, 8, 3, 5, 0, "Viaje familiar a Mérida"},
    {2, 7, 20, 6, 1, "Vacaciones de verano"},
    {2, 12, 21, 4, 0, "Fiestas de fin de año"},
    {3, 9, 14, 3, 2, "Cierre de auditoría en septiembre"},
    {3, 10, 5, 5, 0, "Boda de mi hermana en Querétaro"},
    {8, 4, 6, 5, 3, "Semana Santa"},
    {8, 11, 16, 3, 0, "Trámites personales"},
};

} // namespace

void DemoVacaciones::llena(ServerStorage &storage, const QString &codigo, const DemoFecha &hoy)
{
    const QSqlDatabase db = storage.empresa(codigo);
    if (sqlScalar(db, QStringLiteral("SELECT COUNT(*) FROM VACACION")).toInt() > 0) {
        return;
    }
    SqlTransaction transaction(db);
    // Writes one row of either kind. Type 0 is a closing: its days go to the VA_D_ columns and its
    // amounts and end date stay empty. Type 1 is a vacation taken: its days go to VA_GOZO and
    // VA_PAGO and it carries money. The values are bound by position, so their order must follow
    // the column list.
    const auto inserta = [&](int empleado, const QDate &inicio, int tipo, const QDate &fin, double dias,
                             double prima, double salario, int nomYear, int nomTipo, int nomNume,
                             const QString &comenta) {
        // Six days at 300 with 1.5 days of premium give 1800, a sixth of that (300) for the
        // seventh day, and 450 of premium: a total of 2550.
        const double monto = demoVacCentavos(dias * salario);
        const double septimo = tipo == 1 ? demoVacCentavos(monto / 6.0) : 0;
        const double montoPrima = tipo == 1 ? demoVacCentavos(prima * salario) : 0;
        sqlExec(db,
                QStringLiteral(
                    "INSERT INTO VACACION (CB_CODIGO, VA_FEC_INI, VA_TIPO, VA_FEC_FIN, VA_GOZO, VA_PAGO, "
                    "VA_P_PRIMA, VA_D_GOZO, VA_D_PAGO, VA_D_PRIMA, CB_SALARIO, VA_TASA_PR, VA_MONTO, "
                    "VA_SEVEN, VA_PRIMA, VA_TOTAL, VA_NOMYEAR, VA_NOMTIPO, VA_NOMNUME, VA_COMENTA, "
                    "VA_CAPTURA, US_CODIGO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 25, ?, ?, ?, ?, ?, ?, "
                    "?, ?, ?, 1)"),
                {empleado,
                 inicio,
                 tipo,
                 tipo == 1 ? QVariant(fin) : QVariant(),
                 tipo == 1 ? dias : 0.0,
                 tipo == 1 ? dias : 0.0,
                 tipo == 1 ? prima : 0.0,
                 tipo == 0 ? dias : 0.0,
                 tipo == 0 ? dias : 0.0,
                 tipo == 0 ? prima : 0.0,
                 salario,
                 tipo == 1 ? monto : 0.0,
                 septimo,
                 montoPrima,
                 tipo == 1 ? monto + septimo + montoPrima : 0.0,
                 nomYear,
                 nomTipo,
                 nomNume,
                 comenta,
                 inicio});
    };
    for (const int empleado : {1, 2, 3, 8}) {
        QSqlQuery e =
            sqlExec(db, QStringLiteral("SELECT CB_FEC_ANT, CB_SALARIO FROM EMPLEADO WHERE CB_CODIGO = ?"),
                    {empleado});
        // An employee who is missing or has no seniority date is skipped, and the others are still
        // filled.
        if (!e.next() || !e.value(0).toDate().isValid()) {
            continue;
        }
        const QDate antiguedad = e.value(0).toDate();
        const double salario = e.value(1).toDouble() > 0 ? e.value(1).toDouble() : 300.0;
        // Someone who started on 10 March 2020 gets closings on 10 March 2021 and 2022, a leave
        // from 10 to 16 May 2021 and another from 10 to 14 June 2022. That is 26 days earned and
        // 10 taken.
        const QDate primero = antiguedad.addYears(1);
        const QDate segundo = antiguedad.addYears(2);
        inserta(empleado, primero, 0, QDate(), 12, 3, salario, 0, 0, 0,
                QString::fromUtf8("Cierre del primer año"));
        const QDate salida1 = primero.addMonths(2);
        inserta(empleado, salida1, 1, salida1.addDays(6), 6, 1.5, salario, 0, 0, 0,
                QString::fromUtf8("Vacaciones en Guanajuato"));
        inserta(empleado, segundo, 0, QDate(), 14, 3.5, salario, 0, 0, 0,
                QString::fromUtf8("Cierre del segundo año"));
        const QDate salida2 = segundo.addMonths(3);
        inserta(empleado, salida2, 1, salida2.addDays(4), 4, 1, salario, 0, 0, 0,
                QString::fromUtf8("Días a cuenta del segundo año"));
    }
    // A vacation paid in the second posted week, the one before the active week.
    const SemanaDemo pagada = hoy.semana(-1);
    const QVariant inicioPeriodo = sqlScalar(
        db,
        QStringLiteral("SELECT PE_FEC_INI FROM PERIODO WHERE PE_YEAR = ? AND PE_TIPO = 1 AND PE_NUMERO = ?"),
        {pagada.year, pagada.numero});
    // Without that period in PERIODO the paid vacation is left out, since its row must name an
    // existing payroll.
    if (inicioPeriodo.isValid()) {
        const QDate salida = inicioPeriodo.toDate();
        QSqlQuery e = sqlExec(db, QStringLiteral("SELECT CB_SALARIO FROM EMPLEADO WHERE CB_CODIGO = 1"));
        const double salario = e.next() && e.value(0).toDouble() > 0 ? e.value(0).toDouble() : 300.0;
        inserta(1, salida, 1, salida.addDays(3), 3, 0.75, salario, pagada.year, 1, pagada.numero,
                QString::fromUtf8("Pagadas en la nómina afectada"));
    }
    // Runs after all the inserts, so the paid vacation of employee 1 is already in the table when
    // that employee is synchronised.
    for (const int empleado : {1, 2, 3, 8}) {
        VacacionesServidor::sincroniza(db, empleado);
    }
    // The plan's requests of the payroll year (those still to come too).
    for (const DemoSolicitud &s : kDemoSolicitudes) {
        // For 14 September with 3 days the return is 17 September, the request is dated 25 August
        // and its resolution 4 September.
        const QDate salida(hoy.year(), s.mes, s.dia);
        const QDate regreso = salida.addDays(s.dias);
        const bool resuelta = s.status != 0;
        sqlExec(db,
                QStringLiteral(
                    "INSERT INTO VACAPLAN (CB_CODIGO, VP_FEC_INI, VP_FEC_FIN, VP_DIAS, VP_STATUS, "
                    "VP_SOL_USR, VP_SOL_FEC, VP_SOL_COM, VP_AUT_USR, VP_AUT_FEC, VP_SAL_ANT, VP_SAL_PRO, "
                    "VP_PAGO_US) VALUES (?, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, 0, 'N')"),
                {s.empleado, salida, regreso, double(VacacionesServidor::diasHabiles(salida, regreso)),
                 s.status, salida.addDays(-20), QString::fromUtf8(s.comentario), resuelta ? 1 : 0,
                 resuelta ? QVariant(salida.addDays(-10)) : QVariant(), 6.0});
    }
    transaction.commit();
}

} // namespace cardo
