/*
 * Turns shift rows, time texts and holiday dates into checked values, with no server and no state
 * kept between calls. A shift without a pattern of its own gets a weekly one: datosRitmoTurno
 * takes its start from inicioSemanal and its days from patronSemanal, which joins equal
 * neighbouring days into runs. Schedule times go through minutosHora, which answers a bad text
 * with nothing, and jornadaHorario turns that nothing into an exception. For holidays,
 * errorFechaFestivo gives a message to show and fechaFestivo a date that may be empty.
 */
#include "catalogos/turnos_reglas.h"

#include "foundation/client_data_set.h"
#include "foundation/date_utils.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"

#include <QStringList>

#include <cmath>

namespace cardo {

static const char *const kTurnosHoraInvalida = "La Hora \"%1\" No Es Una Hora Válida (HHMM)";
static const char *const kTurnosJornadaNula =
    "Las Horas De La Jornada Deben Ser Mayores A Cero: Revise La Entrada, La Salida Y La Comida";
static const char *const kTurnosMesInvalido = "El Mes %1 No Existe: Debe Estar Entre 1 y 12";
static const char *const kTurnosDiaInexistente = "El Día %1 No Existe En %2";

// The empty entries that take the cycle of kinds (working day, Saturday, rest day) from the
// kind after `anterior` to `actual`.
static int turnosRellenos(int anterior, int actual)
{
    // Two runs of the same kind must pass over both other kinds: three working days of A and then
    // two of B give 3:A,0,0,2:B.
    if (anterior == actual) {
        return 2;
    }
    // One kind is skipped here, such as Saturday when rest days follow working days: five days of
    // A and two rest days of A give #5:A,0,2:A.
    if ((anterior == 0 && actual == 2) || (anterior == 1 && actual == 0) || (anterior == 2 && actual == 1)) {
        return 1;
    }
    return 0;
}

QString patronSemanal(const std::array<QString, 7> &horarios, const std::array<int, 7> &tipos)
{
    QStringList piezas;
    // Starting from a rest day puts the cycle at working day, so a week that opens with a rest day
    // begins with two empty entries.
    int anterior = 2;
    QString horario = horarios[0];
    int tipo = tipos[0];
    int dias = 1;
    const auto cierra = [&] {
        for (int i = turnosRellenos(anterior, tipo); i > 0; --i) {
            piezas.append(QStringLiteral("0"));
        }
        piezas.append(QStringLiteral("%1:%2").arg(dias).arg(horario));
    };
    for (std::size_t n = 1; n < 7; ++n) {
        if (horarios[n] != horario || tipos[n] != tipo) {
            cierra();
            anterior = tipo;
            horario = horarios[n];
            tipo = tipos[n];
            dias = 1;
        } else {
            ++dias;
        }
    }
    // The loop closes a run when a different day follows, so the last run is still open here.
    cierra();
    return QStringLiteral("#") + piezas.join(QLatin1Char(','));
}

QString patronSemanal(const ClientDataSet &turnos)
{
    std::array<QString, 7> horarios;
    std::array<int, 7> tipos{};
    for (std::size_t n = 0; n < 7; ++n) {
        horarios[n] = turnos.field(QStringLiteral("TU_HOR_%1").arg(n + 1)).asString();
        tipos[n] = turnos.field(QStringLiteral("TU_TIP_%1").arg(n + 1)).asInteger();
    }
    return patronSemanal(horarios, tipos);
}

// A week that starts on 2 gives 1 January 1990, on 1 gives 31 December 1989 and on 7 gives 6
// January 1990.
DateTime inicioSemanal(int primerDiaSemana)
{
    // 1 January 1990 is a Monday, weekday 2.
    return codificaFechaValida(1990, 1, 1) + double(primerDiaSemana - 2);
}

DatosRitmo datosRitmoTurno(const ClientDataSet &turnos, int primerDiaSemana)
{
    DatosRitmo datos;
    const QString patron = turnos.field(QStringLiteral("TU_RIT_PAT")).asString();
    // A pattern of blanks counts as none, and then the row's own start date is ignored too.
    if (!patron.trimmed().isEmpty()) {
        datos.inicio = turnos.field(QStringLiteral("TU_RIT_INI")).asDateTime();
        datos.patron = patron;
    } else {
        datos.inicio = inicioSemanal(primerDiaSemana);
        datos.patron = patronSemanal(turnos);
    }
    datos.horario1 = turnos.field(QStringLiteral("TU_HOR_1")).asString();
    datos.horario2 = turnos.field(QStringLiteral("TU_HOR_2")).asString();
    datos.horario3 = turnos.field(QStringLiteral("TU_HOR_3")).asString();
    return datos;
}

std::optional<int> minutosHora(const QString &hora)
{
    if (hora.size() != 4) {
        return std::nullopt;
    }
    // isDigit also accepts the digits of other scripts, so the code limit keeps the text to 0 to
    // 9.
    for (const QChar c : hora) {
        if (!c.isDigit() || c.unicode() > 127) {
            return std::nullopt;
        }
    }
    const int horas = hora.left(2).toInt();
    const int minutos = hora.mid(2).toInt();
    if (horas > 23 || minutos > 59) {
        return std::nullopt;
    }
    return horas * 60 + minutos;
}

double jornadaHorario(const QString &entrada, const QString &salida, int comer)
{
    const std::optional<int> a = minutosHora(entrada);
    const std::optional<int> b = minutosHora(salida);
    for (const auto &[valor, texto] : {std::pair{a, &entrada}, std::pair{b, &salida}}) {
        if (!valor) {
            throw ValidationError(QString::fromUtf8(kTurnosHoraInvalida).arg(*texto));
        }
    }
    // From 2200 to 0600 with 30 meal minutes this gives 360 - 1320 - 30 = -990, and the added day
    // makes it 450, or 7.5 hours. Equal times get no added day, so they end in the error below.
    int minutos = *b - *a - comer;
    if (*b < *a) {
        minutos += 1440;
    }
    const double horas = std::round(double(minutos) / 60.0 * 100.0) / 100.0;
    if (horas <= 0) {
        throw ValidationError(QString::fromUtf8(kTurnosJornadaNula));
    }
    return horas;
}

QString nombreMesFestivo(int mes)
{
    return mes >= 1 && mes <= 12 ? obtieneElemento(ListasFijas::lfMeses, mes - 1) : QString();
}

std::optional<QString> errorFechaFestivo(int mes, int dia, int year)
{
    // February has 29 days here, and the leap year test below applies only to a holiday with a
    // year.
    static constexpr int kDiasMes[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (mes < 1 || mes > 12) {
        return QString::fromUtf8(kTurnosMesInvalido).arg(mes);
    }
    const bool existe = dia >= 1 && dia <= kDiasMes[mes - 1] &&
                        (year == 0 || !(mes == 2 && dia == 29) || QDate::isLeapYear(year));
    if (!existe) {
        return QString::fromUtf8(kTurnosDiaInexistente).arg(dia).arg(nombreMesFestivo(mes));
    }
    return std::nullopt;
}

DateTime fechaFestivo(int mes, int dia, int year)
{
    if (mes < 1 || mes > 12 || !diaValidoEnMes(year, mes, dia)) {
        return {};
    }
    return codificaFechaValida(year, mes, dia);
}

} // namespace cardo
