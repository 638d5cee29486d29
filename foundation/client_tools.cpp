/*
 * Turns program version data, process numbers, durations, filter bounds, delimited lists and
 * seniority into the values and texts a client displays or queries with. The functions keep no
 * state between calls; what varies outside their arguments is the application data held by
 * QCoreApplication and the system date. Version texts are built on one parser, elapsed-time texts
 * on one plural helper, and the seniority overloads without a reference day pass today's date to
 * the full ones. Most bad input yields zeros, an empty text or false, while an impossible time or
 * seniority raises an error.
 */
#include "foundation/client_tools.h"

#include "foundation/currency.h"
#include "foundation/error.h"
#include "foundation/format_text.h"
#include "foundation/listas_fijas.h"
#include "foundation/money.h"
#include "foundation/sql_filter.h"
#include "foundation/text_utils.h"

#include <QCoreApplication>
#include <QDate>

#include <cmath>
#include <limits>

namespace cardo {

void inicializaCOM() {}

void finalizaCOM() {}

VersionArchivo leeVersionArchivo(const QString &texto)
{
    const QStringList parts = texto.trimmed().split(QLatin1Char('.'));
    // The limit of four parts must be tested before the loop, because each part is stored by its
    // index in a four-element array.
    if (texto.trimmed().isEmpty() || parts.size() > 4) {
        return {};
    }
    quint16 numbers[4] = {0, 0, 0, 0};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        bool ok = false;
        const uint n = parts[i].toUInt(&ok);
        if (!ok || n > 0xFFFFu) {
            return {};
        }
        numbers[i] = quint16(n);
    }
    return VersionArchivo{numbers[0], numbers[1], numbers[2], numbers[3]};
}

VersionArchivo versionArchivo()
{
    return leeVersionArchivo(QCoreApplication::applicationVersion());
}

QString versionTexto()
{
    const VersionArchivo v = versionArchivo();
    return QString::fromUtf8("Versión %1.%2.%3").arg(v.major).arg(v.minor).arg(v.release);
}

QString buildTexto()
{
    const VersionArchivo v = versionArchivo();
    return format(QStringLiteral("Build %d.%d.%d.%d"), {v.major, v.minor, v.release, v.build});
}

QString infoVersion(const QString &clave)
{
    if (clave == QLatin1String("ProductVersion") || clave == QLatin1String("FileVersion")) {
        return QCoreApplication::applicationVersion();
    }
    if (clave == QLatin1String("ProductName") || clave == QLatin1String("FileDescription")) {
        return QCoreApplication::applicationName();
    }
    if (clave == QLatin1String("CompanyName")) {
        return QCoreApplication::organizationName();
    }
    return QString();
}

QString versionProducto()
{
    const QString version = infoVersion(QStringLiteral("ProductVersion"));
    const qsizetype dot = version.indexOf(QLatin1Char('.'));
    // Works on the raw text, without the range checks of leeVersionArchivo: "12.4.1" gives "12",
    // and "12b.1" gives "12b".
    return dot < 0 ? version : version.left(dot);
}

QString nombreProceso(int proceso)
{
    return obtieneElemento(ListasFijas::lfProcesos, proceso);
}

QString objetoDeProceso(int proceso)
{
    // Process numbers of the fixed list of process titles.
    switch (proceso) {
    case 15: // Asistencia - Corregir Fechas
    case 16: // Asistencia - Recalcular Tarjetas
    case 47: // Sistema - Borrar Tarjetas
        return QStringLiteral("Tarjetas");
    case 54: // Sistema - Cierre de Ahorros
        return QStringLiteral("Ahorros");
    case 55: // Sistema - Cierre de Préstamos
        return QString::fromUtf8("Préstamos");
    case 63: // Sistema - Borrar POLL
        return QStringLiteral("Checadas");
    case 67: // Labor - Importar Ordenes
        return QStringLiteral("Ordenes");
    case 73: // Labor - Importar Partes
        return QStringLiteral("Partes");
    case 85:  // Nóminas - Declaración Anual
    case 163: // Nómina - Cierre Declaración Anual
        return QString::fromUtf8("Cálculos");
    case 209: // Nómina - Importar cédula de créditos Fonacot
    case 210: // Nómina - Generación de cédula de pago Fonacot
    case 211: // Nómina - Eliminar registros de cédula Fonacot
        return QString::fromUtf8("Créditos");
    default:
        return QStringLiteral("Empleados");
    }
}

EProcessStatus statusProcesoDeLetra(const QString &letra)
{
    // The match is exact, so a padded letter also falls through to the error status. No letter
    // leads to epsCatastrofico.
    if (letra == QLatin1String("A")) {
        return EProcessStatus::epsEjecutando;
    }
    if (letra == QLatin1String("N")) {
        return EProcessStatus::epsOK;
    }
    if (letra == QLatin1String("C")) {
        return EProcessStatus::epsCancelado;
    }
    return EProcessStatus::epsError;
}

DateTime duracionEntre(DateTime fin, DateTime inicio)
{
    // The comparison is strict: equal moments give the empty date, which tiempoTranscurridoTexto
    // turns into an empty text.
    if (fin > inicio) {
        return DateTime(fin - inicio);
    }
    return DateTime();
}

static int clientToolsHourPart(const QString &hora, int position)
{
    int value = 0;
    // Past the end of the text, mid returns fewer characters or none, so a short text such as
    // "08:30" is no access error.
    return tryTextoAEntero(hora.mid(position, 2), value) ? value : 0;
}

DateTime sumaHoraTexto(DateTime fecha, const QString &hora)
{
    // Parts are taken by position and the separators are not checked, so the hour needs its
    // leading zero: "8:30:00" would hand over "8:" as the hour and "0:" as the minutes.
    const DateTime time = DateTime::encodeTime(clientToolsHourPart(hora, 0), clientToolsHourPart(hora, 3),
                                               clientToolsHourPart(hora, 6), 0);
    return fecha + time.days();
}

QString agregaCantidadPlural(const QString &texto, const QString &formato, int cantidad)
{
    if (cantidad <= 0) {
        return texto;
    }
    QString result = texto + format(formato, {cantidad});
    if (cantidad > 1) {
        // The "s" goes at the very end, so formato must end with the noun: " %d Hora" with 2 gives
        // " 2 Horas".
        result += QLatin1Char('s');
    }
    return result;
}

QString tiempoTranscurridoTexto(DateTime duracion)
{
    if (duracion.isEmpty() || !std::isfinite(duracion.days())) {
        return QString();
    }
    // Whole milliseconds first, so that a duration computed as a difference of two dates (5 s
    // read back as 4.9999... s) gives the seconds the user expects.
    const double totalMsecs = std::round(std::fabs(duracion.days()) * 86400000.0);
    // Keeps the conversion to qint64 below within range; converting a larger double would be
    // undefined.
    if (totalMsecs > double(std::numeric_limits<qint64>::max() / 2)) {
        return QString();
    }
    const qint64 msecs = qint64(totalMsecs);
    // For 93784000 ms this gives 1 day and a rest of 7384 s, which splits into 2 hours, 3 minutes
    // and 4 seconds. Leftover milliseconds are dropped, so a duration under one second gives an
    // empty text.
    const qint64 days = msecs / 86400000;
    const qint64 rest = (msecs % 86400000) / 1000;
    // A negative duration makes each quantity 0 or less, and agregaCantidadPlural skips those, so
    // its text is empty.
    const int sign = duracion.days() < 0 ? -1 : 1;
    QString text;
    text = agregaCantidadPlural(text, QString::fromUtf8(" %d Día"),
                                int(std::min<qint64>(days, std::numeric_limits<int>::max())) * sign);
    text = agregaCantidadPlural(text, QStringLiteral(" %d Hora"), int(rest / 3600) * sign);
    text = agregaCantidadPlural(text, QStringLiteral(" %d Minuto"), int(rest / 60 % 60) * sign);
    text = agregaCantidadPlural(text, QStringLiteral(" %d Segundo"), int(rest % 60) * sign);
    return text;
}

QString filtroRangoParentesis(const QString &campo, const QString &desde, const QString &hasta)
{
    QString low;
    QString high;
    // campo is not tested here, unlike in filtroLista, so the caller must supply it.
    if (textoLleno(desde)) {
        low = entreParentesis(campo + QStringLiteral(">= ") + desde);
    }
    if (textoLleno(hasta)) {
        high = entreParentesis(campo + QStringLiteral("<= ") + hasta);
    }
    // Both halves already carry their parentheses.
    return concatenaFiltro(low, high, QStringLiteral(" AND "));
}

QString filtroLista(const QString &campo, const QString &lista)
{
    if (textoVacio(campo) || textoVacio(lista)) {
        return QString();
    }
    return entreParentesis(campo + QStringLiteral(" in ( ") + lista + QStringLiteral(" )"));
}

QStringList opcionesPorcentaje()
{
    return {QStringLiteral("Ninguna"), QStringLiteral("20"), QStringLiteral("25"), QStringLiteral("30")};
}

bool esValorPredefinido(double valor)
{
    Currency amount;
    if (!Currency::tryFromDouble(valor, amount)) {
        return false;
    }
    if (amount == Currency()) {
        return true;
    }
    // These numbers mirror opcionesPorcentaje, with 0 for "Ninguna"; change both together.
    for (int choice : {0, 20, 25, 30}) {
        if (montosIguales(amount, Currency::fromInt(choice))) {
            return true;
        }
    }
    return false;
}

static bool clientToolsIsBlank(QChar c)
{
    // Code 0 is left out on purpose: it ends the reading in listaEnterosDelimitada and must not be
    // skipped as a blank.
    return c.unicode() >= 1 && c.unicode() <= 32;
}

bool listaEnterosDelimitada(QChar delimitador, const QString &texto, QStringList &lista)
{
    lista.clear();
    const QChar quote = QLatin1Char('"');
    const qsizetype n = texto.size();
    qsizetype p = 0;
    while (p < n && clientToolsIsBlank(texto[p])) {
        ++p;
    }
    while (p < n && texto[p] != QChar(0)) {
        QString item;
        if (texto[p] == quote) {
            ++p;
            while (p < n) {
                if (texto[p] == quote) {
                    // A doubled quote adds one quote and stays inside the item: "a""b" in quotes
                    // reads as a"b. Without a closing quote, the item runs to the end of the text.
                    if (p + 1 < n && texto[p + 1] == quote) {
                        item += quote;
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                item += texto[p];
                ++p;
            }
        } else {
            const qsizetype start = p;
            // Stops at once on a delimiter, which yields the empty item: "1,,3" split by a comma
            // gives "1", "" and "3".
            while (p < n && texto[p].unicode() > 32 && texto[p] != delimitador) {
                ++p;
            }
            item = texto.mid(start, p - start);
        }
        lista.append(item);
        while (p < n && clientToolsIsBlank(texto[p])) {
            ++p;
        }
        if (p < n && texto[p] == delimitador) {
            // A delimiter as the very last character adds a final empty item, since the outer loop
            // ends before it could read one. Blanks after the delimiter prevent this.
            if (p + 1 >= n) {
                lista.append(QString());
            }
            do {
                ++p;
            } while (p < n && clientToolsIsBlank(texto[p]));
        }
    }
    // Checked only after the whole split, so lista holds all the items even when the result is
    // false. An empty text gives an empty list and true.
    for (const QString &item : lista) {
        int value = 0;
        if (!tryTextoAEntero(item, value)) {
            return false;
        }
    }
    return true;
}

// Round half to even, as the platform's Round does.
static double clientToolsRoundEven(double x)
{
    // floor keeps diff from 0 up to 1 for negative numbers too, so one set of comparisons serves
    // both signs.
    const double lower = std::floor(x);
    const double diff = x - lower;
    if (diff > 0.5) {
        return lower + 1.0;
    }
    if (diff < 0.5) {
        return lower;
    }
    // Exact halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

DateTime fechaPorAntiguedad(int anios, int meses, DateTime hoy)
{
    // 30.4375 is a twelfth of 365.25. Two years make 730.5 days, a tie that becomes 730; two years
    // and six months make 913.125, hence 913.
    const double days = clientToolsRoundEven(double(anios) * 365.25 + double(meses) * 30.4375);
    return DateTime(hoy.datePart().days() - days);
}

DateTime fechaPorAntiguedad(int anios, int meses)
{
    return fechaPorAntiguedad(anios, meses, fechaHoy());
}

double antiguedadAniosMeses(DateTime fecha, int &anios, double &meses, DateTime hoy)
{
    // The added 1 counts the starting day itself, so a date equal to hoy has a seniority of one
    // day.
    const double d = hoy.days() - fecha.days() + 1.0;
    const double years = std::trunc(d / 365.25);
    // Tested before the conversion to int, which is undefined outside its range, and before either
    // output is written.
    if (!std::isfinite(years) || std::fabs(years) > double(std::numeric_limits<int>::max())) {
        throw ArithmeticError(QString::fromUtf8("La antigüedad no se puede calcular para esa fecha."));
    }
    anios = int(years);
    // For d = 400, anios is 1 and the remaining 34.75 days give 1.1 months. Rounding does not
    // carry into the years: d = 365 gives 0 years and 12.0 months.
    meses = redondeaMonto(modReal(d, 365.25) / 30.4375, 1).toDouble();
    return meses;
}

double antiguedadAniosMeses(DateTime fecha, int &anios, double &meses)
{
    return antiguedadAniosMeses(fecha, anios, meses, fechaHoy());
}

DateTime fechaHoy()
{
    // Uses the local date of the machine's clock, so results of the overloads without hoy change
    // at local midnight.
    return DateTime::fromQDate(QDate::currentDate());
}

} // namespace cardo
