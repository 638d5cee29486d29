/*
 * Fills an empty demo company with a fixed set of disabilities and leaves, then has their kardex
 * movements synchronized. The two tables below give month, day and length; the fill turns them
 * into dates near the demo's current day and writes everything in one transaction. The kardex step
 * comes last because it follows the absences just inserted.
 */
#include "appserver/recursos/demo_ausencias.h"

#include "appserver/demo_fecha.h"

#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "appserver/recursos/ausencias_servidor.h"

#include <QDate>
#include <QVariant>

namespace cardo {

namespace {

// The codes and numbers are plain ASCII and read as Latin-1; the comment has accents and is read
// as UTF-8.
struct DemoIncapacidad
{
    int empleado;
    int mes;
    int dia;
    int dias;
    const char *tipo;
    int motivo;
    int fin;
    const char *numero;
    const char *comenta;
};

// Employee 1's accident and its follow-up join without a gap: 4 May plus 14 days is 18 May, where
// the second row starts. Changing one row's date or days means changing the other.
const DemoIncapacidad kDemoIncapacidades[] = {
    {1, 2, 10, 5, "INC", 0, 1, "IA123456", "Infección respiratoria"},
    {1, 5, 4, 14, "RT", 0, 0, "RT004512", "Caída en almacén; revisión en la clínica 12"},
    {1, 5, 18, 7, "RT", 1, 1, "RT004513", "Subsecuente de la caída en almacén"},
    {2, 6, 8, 3, "INC", 4, 1, "IB778812", "Gastroenteritis"},
};

struct DemoPermiso
{
    int empleado;
    int mes;
    int dia;
    int dias;
    int clase;
    const char *tipo;
    const char *numero;
    const char *comenta;
};

const DemoPermiso kDemoPermisos[] = {
    {1, 4, 15, 2, 0, "PCG", "P-0012", "Trámite de escrituras"},
    {2, 6, 1, 1, 1, "PSG", "P-0031", "Asunto personal"},
    {3, 3, 20, 3, 0, "PCG", "P-0040", "Nacimiento de su hija Sofía"},
};

} // namespace

void DemoAusencias::llena(ServerStorage &storage, const QString &codigo, const DemoFecha &hoy)
{
    // The absences run from February to employee 2's incapacity of June of the payroll year,
    // moved back by whole weeks as far as they need to end by the end of the last posted week:
    // none in the open week, and, on a day before June, employee 2's in the week before it (a
    // receipt still to stamp, which the stamping reports show).
    const int year = hoy.year();
    // The 11 June given here is the end of the latest absence, 8 June plus 3 days; a later row in
    // the tables would need a later date here.
    const auto inicio = [&](int mes, int dia) {
        return DemoFecha::recorre(QDate(year, mes, dia), QDate(year, 6, 11), hoy.inicioSemana(0).addDays(-1));
    };
    const QSqlDatabase base = storage.empresa(codigo);
    // A row in either table is enough to leave both untouched.
    if (sqlScalar(base, QStringLiteral("SELECT COUNT(*) FROM INCAPACI")).toInt() > 0 ||
        sqlScalar(base, QStringLiteral("SELECT COUNT(*) FROM PERMISO")).toInt() > 0) {
        return;
    }
    SqlTransaction transaction(base);
    for (const DemoIncapacidad &i : kDemoIncapacidades) {
        const QDate desde = inicio(i.mes, i.dia);
        const QDate regreso = desde.addDays(i.dias);
        // IN_DIASSUB counts the days past the third: 14 days give 11, 3 days give 0. IN_NOMNUME
        // counts blocks of seven days from 1 January: 10 February is day 41, and 47 / 7 gives 6.
        sqlExec(
            base,
            QStringLiteral("INSERT INTO INCAPACI (CB_CODIGO, IN_FEC_INI, IN_DIAS, IN_FEC_FIN, IN_SUA_INI, "
                           "IN_SUA_FIN, IN_FEC_RH, IN_TIPO, IN_MOTIVO, IN_FIN, IN_NUMERO, IN_COMENTA, "
                           "IN_DIASSUB, IN_NOMYEAR, IN_NOMTIPO, IN_NOMNUME, IN_CAPTURA, US_CODIGO) VALUES "
                           "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, 1)"),
            {i.empleado, desde, i.dias, regreso, desde, regreso, desde, QString::fromLatin1(i.tipo), i.motivo,
             i.fin, QString::fromLatin1(i.numero), QString::fromUtf8(i.comenta), i.dias > 3 ? i.dias - 3 : 0,
             desde.year(), (desde.dayOfYear() + 6) / 7, desde});
    }
    for (const DemoPermiso &p : kDemoPermisos) {
        const QDate desde = inicio(p.mes, p.dia);
        sqlExec(base,
                QStringLiteral("INSERT INTO PERMISO (CB_CODIGO, PM_FEC_INI, PM_DIAS, PM_FEC_FIN, PM_CLASIFI, "
                               "PM_TIPO, PM_NUMERO, PM_COMENTA, PM_GLOBAL, PM_CAPTURA, US_CODIGO) VALUES "
                               "(?, ?, ?, ?, ?, ?, ?, ?, 'N', ?, 1)"),
                {p.empleado, desde, double(p.dias), desde.addDays(p.dias), p.clase,
                 QString::fromLatin1(p.tipo), QString::fromLatin1(p.numero), QString::fromUtf8(p.comenta),
                 desde});
    }
    // These are the employees named in the two tables; a row for another one needs its number here
    // too. Each is synchronized once with either value of the flag.
    for (const int empleado : {1, 2, 3}) {
        AusenciasServidor::sincronizaKardex(base, empleado, true);
        AusenciasServidor::sincronizaKardex(base, empleado, false);
    }
    transaction.commit();
}

} // namespace cardo
