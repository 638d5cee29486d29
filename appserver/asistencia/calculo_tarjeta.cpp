/*
 * Works out the hours of a time card from its schedule, punches and authorizations, and stores
 * them on the card. recalculaTarjeta reads the three from the database, passes them to
 * calculaHorasTarjeta, which does the arithmetic without touching the database, and updates the
 * card with the result. Times are handled as minutes from the start of the card's day, so a shift
 * past midnight runs beyond 1440, and become hours with two decimals at the end.
 */
#include "appserver/asistencia/calculo_tarjeta.h"

#include "appserver/core/sql_exec.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace cardo {

namespace {

constexpr int kCtMinutosDia = 24 * 60;
// The authorizations' kinds among the punches.
constexpr int kCtPermisoConGoce = 5;
constexpr int kCtPermisoSinGoce = 6;
// Only kinds 5, 6 and 7 feed the calculation; authorizations of kinds 8 to 12 are read but change
// nothing on the card.
constexpr int kCtExtras = 7;

// Minutes of a four-digit time; -1 when it is none.
int ctMinutos(const QString &hora)
{
    // Hours go up to 47 so that a time can lie in the next day: "0830" is 510 and "2530" is 1530.
    // A mark such as "----" gives -1.
    if (hora.size() != 4) {
        return -1;
    }
    bool okH = false;
    bool okM = false;
    const int h = hora.left(2).toInt(&okH);
    const int m = hora.mid(2, 2).toInt(&okM);
    return okH && okM && h >= 0 && h < 48 && m >= 0 && m < 60 ? h * 60 + m : -1;
}

double ctHoras(int minutos)
{
    // Rounded to hundredths of an hour: 50 minutes are 0.83.
    return std::round(double(minutos) / 60.0 * 100.0) / 100.0;
}

// Minutes shared by two intervals; the 0 keeps intervals that do not touch from giving a negative
// overlap.
int ctTraslape(int a0, int a1, int b0, int b1)
{
    return std::max(0, std::min(a1, b1) - std::max(a0, b0));
}

} // namespace

HorasTarjeta calculaHorasTarjeta(const HorarioTarjeta &horario, const QStringList &checadas,
                                 const AutorizacionesTarjeta &autorizadas)
{
    HorasTarjeta h;
    h.permisoConGoce = autorizadas.permisoConGoce;
    h.permisoSinGoce = autorizadas.permisoSinGoce;
    // Unreadable times count as 0. If both are, the exit is not after the entry and the schedule
    // becomes the whole day, 0 to 1440.
    const int entrada = std::max(0, ctMinutos(horario.entrada));
    int salida = std::max(0, ctMinutos(horario.salida));
    const bool cruzaDia = salida <= entrada;
    if (cruzaDia) {
        salida += kCtMinutosDia;
    }
    std::vector<int> tiempos;
    for (const QString &c : checadas) {
        int t = ctMinutos(c);
        if (t < 0) {
            continue;
        }
        // On a schedule that ends the next day, an early time is of the next day (four hours of
        // margin before the entry).
        if (cruzaDia && t < entrada - 4 * 60) {
            t += kCtMinutosDia;
        }
        tiempos.push_back(t);
    }
    // Sorted only after the shift to the next day, or the exit at 0605 would come before the entry
    // at 2200.
    std::sort(tiempos.begin(), tiempos.end());
    int dentro = 0;
    int fuera = 0;
    // Punches are taken in pairs of entry and exit; an unpaired last one is ignored. From 0750 to
    // 1830 on a schedule of 0800 to 1700, 540 of the 640 minutes fall inside and 100 outside.
    for (std::size_t i = 0; i + 1 < tiempos.size(); i += 2) {
        const int trabajado = tiempos[i + 1] - tiempos[i];
        const int enHorario = ctTraslape(tiempos[i], tiempos[i + 1], entrada, salida);
        dentro += enHorario;
        fuera += trabajado - enHorario;
    }
    if (tiempos.size() >= 2) {
        // Lunch comes off a day worked in one stretch (two punches); more punches show it taken.
        if (tiempos.size() == 2 && dentro > horario.comida) {
            dentro -= horario.comida;
        }
        // The tolerance decides whether there is a delay but is not taken off it: with 10 minutes
        // allowed, arriving 10 late counts 0 and arriving 12 late counts all 12, 0.2 hours.
        const int retardo = tiempos.front() - entrada - horario.toleranciaRetardo;
        if (retardo > 0) {
            h.tardes = ctHoras(tiempos.front() - entrada);
        }
    }
    h.ordinarias = std::min(ctHoras(dentro), horario.jornada);
    h.extrasChecadas = ctHoras(fuera);
    // Time outside the schedule is paid only up to what was authorized. Double hours fill first:
    // with 4 hours of extras and a limit of 3, 3 are double and 1 is triple.
    h.extras = std::min(h.extrasChecadas, autorizadas.extras);
    h.dobles = std::min(h.extras, horario.dobles);
    h.triples = std::round((h.extras - h.dobles) * 100.0) / 100.0;
    return h;
}

// The columns named in tecleados keep their stored values. It opens no transaction, so it takes
// part in the one its caller has open.
void recalculaTarjeta(const QSqlDatabase &db, int empleado, const QDate &fecha, const QStringList &tecleados)
{
    const QString dia = fecha.toString(Qt::ISODate);
    QSqlQuery tarjeta =
        sqlExec(db,
                QStringLiteral("SELECT A.HO_CODIGO, H.HO_INTIME, H.HO_OUTTIME, H.HO_JORNADA, H.HO_COMER, "
                               "H.HO_IN_TARD, H.HO_DOBLES FROM AUSENCIA_NOM A LEFT JOIN HORARIO H ON "
                               "H.HO_CODIGO = A.HO_CODIGO WHERE A.CB_CODIGO = ? AND A.AU_FECHA = ?"),
                {empleado, dia});
    // Without a card for that day there is nothing to update, and none is created.
    if (!tarjeta.next()) {
        return;
    }
    HorarioTarjeta horario;
    // The entry time is NULL when the card's schedule is not found in HORARIO; the defaults of
    // HorarioTarjeta then apply.
    if (!tarjeta.value(1).isNull()) {
        horario.entrada = tarjeta.value(1).toString();
        horario.salida = tarjeta.value(2).toString();
        horario.jornada = tarjeta.value(3).toDouble();
        horario.comida = tarjeta.value(4).toInt();
        horario.toleranciaRetardo = tarjeta.value(5).toInt();
        horario.dobles = tarjeta.value(6).toDouble();
    }
    QStringList checadas;
    AutorizacionesTarjeta autorizadas;
    QSqlQuery q =
        sqlExec(db,
                QStringLiteral("SELECT CH_TIPO, CH_H_REAL, CH_H_AJUS, CH_HOR_ORD FROM CHECADAS WHERE "
                               "CB_CODIGO = ? AND AU_FECHA = ? ORDER BY CH_H_REAL, CH_TIPO"),
                {empleado, dia});
    while (q.next()) {
        const int tipo = q.value(0).toInt();
        if (tipo == kCtPermisoConGoce) {
            // Added up rather than assigned, so several rows of one kind would all count. The
            // hours come from CH_HOR_ORD, the authorized ones, not from the approved ones.
            autorizadas.permisoConGoce += q.value(3).toDouble();
        } else if (tipo == kCtPermisoSinGoce) {
            autorizadas.permisoSinGoce += q.value(3).toDouble();
        } else if (tipo == kCtExtras) {
            autorizadas.extras += q.value(3).toDouble();
        } else if (tipo < kCtPermisoConGoce) {
            const QString ajustada = q.value(2).toString();
            // The adjusted time wins over the real one when it is a readable time.
            checadas << (ctMinutos(ajustada) >= 0 ? ajustada : q.value(1).toString());
        }
    }
    const HorasTarjeta h = calculaHorasTarjeta(horario, checadas, autorizadas);
    // AU_HORASCK and AU_HORAS get the same figure; a caller that names AU_HORAS in tecleados keeps
    // the hours to pay apart from the calculated ones.
    const std::pair<const char *, double> campos[] = {
        {"AU_HORASCK", h.ordinarias}, {"AU_HORAS", h.ordinarias},      {"AU_NUM_EXT", h.extrasChecadas},
        {"AU_EXTRAS", h.extras},      {"AU_DOBLES", h.dobles},         {"AU_TRIPLES", h.triples},
        {"AU_TARDES", h.tardes},      {"AU_PER_CG", h.permisoConGoce}, {"AU_PER_SG", h.permisoSinGoce},
    };
    QStringList asignaciones;
    QVariantList valores;
    for (const auto &[campo, valor] : campos) {
        if (tecleados.contains(QLatin1String(campo))) {
            continue;
        }
        asignaciones << QStringLiteral("%1 = ?").arg(QLatin1String(campo));
        valores << valor;
    }
    if (asignaciones.isEmpty()) {
        return;
    }
    // Added last because the placeholders of the WHERE follow those of the SET list.
    valores << empleado << dia;
    sqlExec(db,
            QStringLiteral("UPDATE AUSENCIA_NOM SET %1 WHERE CB_CODIGO = ? AND AU_FECHA = ?")
                .arg(asignaciones.join(QStringLiteral(", "))),
            valores);
}

} // namespace cardo
