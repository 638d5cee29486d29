/*
 * Fills the HORARIO, TURNO and FESTIVO tables of one company from constant data, inside one
 * transaction. The daily schedules go in first, since the weeks name them by code. The weeks are
 * then written over shifts that must already be in TURNO, because they are updated and not
 * inserted. Only the rotating shift is added as a new row, and the accounting update comes after
 * it so that it finds that row too. Holidays close the fill, with the movable ones worked out from
 * the given year.
 */
#include "appserver/catalogos/demo_turnos.h"

#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"

#include <QDate>
#include <QSqlQuery>
#include <QVariant>

namespace cardo {

namespace {

// Times are four-digit HHMM text, comida is in minutes and jornada in hours net of the meal: 09:00
// to 18:00 is 9 hours, less 60 minutes gives 8. The night schedule, which ends on the next day, is
// the one with tipo 2.
struct DemoHorario
{
    const char *codigo;
    const char *descripcion;
    int tipo;
    const char *entrada;
    const char *salida;
    int comida;
    double jornada;
};

const DemoHorario kDemoHorarios[] = {
    {"MAT", "Matutino 07:00 a 15:00", 1, "0700", "1500", 30, 7.5},
    {"VES", "Vespertino 15:00 a 23:00", 1, "1500", "2300", 30, 7.5},
    {"NOC", "Nocturno 22:00 a 06:00", 2, "2200", "0600", 30, 7.5},
    {"ADM", "Administrativo 09:00 a 18:00", 1, "0900", "1800", 60, 8},
    {"SAB", "Sábado 08:00 a 13:00", 1, "0800", "1300", 0, 5},
    {"12H", "Jornada de 12 horas", 1, "0700", "1900", 60, 11},
};

// Monday first: the company's week starts on Monday.
struct DemoSemana
{
    const char *turno;
    const char *horarios[7];
    // One type for each entry of horarios: 0 on a weekday worked, 1 on a Saturday worked, 2 on a
    // day without a schedule, whose code is empty.
    int tipos[7];
    // Must equal the number of days with a schedule, as jornada must equal the sum of their hours:
    // MAT has 5 x 7.5 + 5 = 42.5 over 6 days.
    int dias;
    double jornada;
};

const DemoSemana kDemoSemanas[] = {
    {"MAT", {"MAT", "MAT", "MAT", "MAT", "MAT", "SAB", ""}, {0, 0, 0, 0, 0, 1, 2}, 6, 42.5},
    {"VES", {"VES", "VES", "VES", "VES", "VES", "VES", ""}, {0, 0, 0, 0, 0, 1, 2}, 6, 45},
    {"MIX", {"ADM", "ADM", "ADM", "ADM", "ADM", "", ""}, {0, 0, 0, 0, 0, 2, 2}, 5, 40},
};

// The n-th Monday of a month of the year.
QDate demoTurnosLunes(int year, int mes, int n)
{
    QDate d(year, mes, 1);
    // Stops at the first Monday after six steps at most. For the third Monday of March 2024 it
    // goes from Friday 1 to Monday 4, and 14 more days give the 18th.
    while (d.dayOfWeek() != Qt::Monday) {
        d = d.addDays(1);
    }
    return d.addDays(7 * (n - 1));
}

} // namespace

void DemoTurnos::llena(ServerStorage &storage, const QString &codigo, int year)
{
    const QSqlDatabase base = storage.empresa(codigo);
    // HORARIO alone decides whether the demo is loaded; rows in TURNO or FESTIVO do not stop the
    // fill.
    if (sqlScalar(base, QStringLiteral("SELECT COUNT(*) FROM HORARIO")).toInt() > 0) {
        return;
    }
    SqlTransaction transaction(base);
    for (const DemoHorario &h : kDemoHorarios) {
        sqlExec(
            base,
            QStringLiteral("INSERT INTO HORARIO (HO_CODIGO, HO_DESCRIP, HO_TIPO, HO_INTIME, HO_OUTTIME, "
                           "HO_COMER, HO_JORNADA, HO_OUT_EAT, HO_IN_EAT) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {QString::fromLatin1(h.codigo), QString::fromUtf8(h.descripcion), h.tipo,
             QString::fromLatin1(h.entrada), QString::fromLatin1(h.salida), h.comida, h.jornada,
             QStringLiteral("1200"), QStringLiteral("1300")});
    }
    for (const DemoSemana &s : kDemoSemanas) {
        QStringList asignaciones;
        QVariantList valores;
        for (int dia = 0; dia < 7; ++dia) {
            // Columns count from 1 while dia counts from 0. Names and values are appended in the
            // same order, since the binding below goes by position alone.
            asignaciones << QStringLiteral("TU_HOR_%1 = ?").arg(dia + 1)
                         << QStringLiteral("TU_TIP_%1 = ?").arg(dia + 1);
            valores << QString::fromLatin1(s.horarios[dia]) << s.tipos[dia];
        }
        asignaciones << QStringLiteral("TU_DIAS = ?") << QStringLiteral("TU_JORNADA = ?")
                     << QStringLiteral("TU_VACA_HA = ?");
        // The factor makes a week worth 6 in the three shifts: 5 x 1.2 or 6 x 1.0. The shift code
        // goes last because its placeholder is in the WHERE.
        valores << s.dias << s.jornada << (s.dias == 5 ? 1.2 : 1.0) << QString::fromLatin1(s.turno);
        QSqlQuery query = sqlPrepare(base, QStringLiteral("UPDATE TURNO SET %1 WHERE TU_CODIGO = ?")
                                               .arg(asignaciones.join(QStringLiteral(", "))));
        for (int i = 0; i < valores.size(); ++i) {
            query.bindValue(i, valores.at(i));
        }
        sqlRun(query);
    }
    // The pattern "4:12H,3" means four days on schedule 12H and three of rest, counted from
    // January 1 of the given year. The 44 hours are 4 x 11.
    sqlExec(
        base,
        QStringLiteral("INSERT INTO TURNO (TU_CODIGO, TU_DESCRIP, TU_DIAS, TU_JORNADA, TU_HOR_1, TU_HOR_2, "
                       "TU_HOR_3, TU_RIT_PAT, TU_RIT_INI, TU_VACA_HA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {QStringLiteral("4X3"), QString::fromUtf8("Rotativo 4x3 de 12 horas"), 4, 44.0, QStringLiteral("12H"),
         QString(), QString(), QStringLiteral("4:12H,3"), QDate(year, 1, 1), 1.0});

    // The shifts' accounting sub-accounts and SAT working-day kinds (day, night, mixed).
    for (const auto &[turno, subcuenta, jornada] :
         {std::tuple{"MAT", "5105-001", "01"}, std::tuple{"VES", "5105-002", "03"},
          std::tuple{"MIX", "6105-001", "01"}, std::tuple{"4X3", "5105-003", "03"}}) {
        sqlExec(base, QStringLiteral("UPDATE TURNO SET TU_SUB_CTA = ?, TU_SAT_JOR = ? WHERE TU_CODIGO = ?"),
                {QString::fromLatin1(subcuenta), QString::fromLatin1(jornada), QString::fromLatin1(turno)});
    }

    struct DemoFestivo
    {
        const char *turno;
        QDate fecha;
        // True stores year 0, which stands for a holiday of every year; false ties the row to the
        // given year.
        bool cadaAnio;
        const char *descripcion;
        int tipo = 0;
        // The other date of an exchange; left invalid it is stored as null.
        QDate cambio = {};
    };
    const DemoFestivo festivos[] = {
        {"!!!", QDate(year, 1, 1), true, "Año Nuevo"},
        {"!!!", demoTurnosLunes(year, 2, 1), false, "Día de la Constitución"},
        {"!!!", demoTurnosLunes(year, 3, 3), false, "Natalicio de Benito Juárez"},
        {"!!!", QDate(year, 5, 1), true, "Día del Trabajo"},
        {"!!!", QDate(year, 9, 16), true, "Día de la Independencia"},
        {"!!!", demoTurnosLunes(year, 11, 3), false, "Día de la Revolución"},
        {"!!!", QDate(year, 12, 25), true, "Navidad"},
        {"MAT", QDate(year, 12, 12), true, "Día de la Virgen de Guadalupe"},
        {"MAT", QDate(year, 11, 2), false, "Día de Muertos (intercambio)", 1, QDate(year, 11, 7)},
    };
    for (const DemoFestivo &f : festivos) {
        sqlExec(base,
                QStringLiteral("INSERT INTO FESTIVO (TU_CODIGO, FE_MES, FE_DIA, FE_YEAR, FE_TIPO, FE_CAMBIO, "
                               "FE_DESCRIP) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {QString::fromLatin1(f.turno), f.fecha.month(), f.fecha.day(), f.cadaAnio ? 0 : year, f.tipo,
                 f.cambio.isValid() ? QVariant(f.cambio) : QVariant(), QString::fromUtf8(f.descripcion)});
    }
    transaction.commit();
}

} // namespace cardo
