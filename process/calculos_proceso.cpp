/*
 * Turns the raw fields of a process header into the texts shown on screen, and builds the list of
 * processes to filter by. calcula joins each date with its time, derives the progress and the
 * duration from them and the step counts, and from those the time left and the speed. The
 * functions keep no state. procesoCliente decides which numbers llenaListaProcesos offers, and
 * both cover 0 to 225, so a new upper limit has to be set in both.
 */
#include "process/calculos_proceso.h"

#include "foundation/client_tools.h"
#include "foundation/date_format.h"
#include "foundation/error.h"
#include "foundation/listas_fijas.h"
#include "foundation/number_format.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace cardo {

namespace {

DateTime calculosFechaHora(DateTime fecha, const QString &hora)
{
    try {
        return sumaHoraTexto(fecha, hora);
    } catch (const Error &) {
        // A time the server wrote wrongly: the date alone.
        return fecha;
    }
}

QString calculosFechaTexto(DateTime valor)
{
    return valor.days() == 0.0 ? QString()
                               : formatDateTime(QStringLiteral("hh:nn:ss AM/PM dd/mmm/yyyy"), valor);
}

// Only the largest unit that is not zero: " 2 Horas".
QString calculosUnidadMayor(double dias)
{
    // Rounds to the nearest second, as a fraction of a day is rarely exact. Smaller units are then
    // cut off, not rounded: 2 h 59 min is 10740 seconds, and 10740 / 3600 gives 2 hours.
    const qint64 segundos = qint64(std::llround(dias * 86400.0));
    if (segundos <= 0) {
        return {};
    }
    if (segundos >= 86400) {
        return agregaCantidadPlural({}, QString::fromUtf8(" %d Día"),
                                    int(std::min<qint64>(segundos / 86400, 1 << 30)));
    }
    if (segundos >= 3600) {
        return agregaCantidadPlural({}, QStringLiteral(" %d Hora"), int(segundos / 3600));
    }
    if (segundos >= 60) {
        return agregaCantidadPlural({}, QStringLiteral(" %d Minuto"), int(segundos / 60));
    }
    return agregaCantidadPlural({}, QStringLiteral(" %d Segundo"), int(segundos));
}

} // namespace

QString CalculosProceso::velocidadProcesoTexto(int maximo, DateTime inicio, DateTime fin)
{
    const DateTime transcurrido = duracionEntre(fin, inicio);
    // Written as a negated test so that a duration that is not a number is rejected too.
    if (!(transcurrido.days() > 0.0) || maximo <= 0) {
        return {};
    }
    // Whole seconds, the milliseconds dropped.
    const qint64 segundos = qint64(std::floor(transcurrido.days() * 86400000.0 + 0.5)) / 1000;
    // A run shorter than one second would divide by zero below.
    if (segundos == 0) {
        return {};
    }
    // 150 items in 90 seconds give 100 per minute.
    const double tasa = double(maximo) / double(segundos) * 60.0;
    return QStringLiteral("%1 / min").arg(formatFloat(QStringLiteral("#,0"), tasa).trimmed());
}

ColumnasProceso CalculosProceso::calcula(const RenglonProceso &r)
{
    ColumnasProceso c;
    const EProcessStatus status = statusProcesoDeLetra(r.letra);
    // A run that ended OK counts as complete whatever its step. Otherwise the lower limit of 0.01
    // keeps the division for the time left finite: step 0 of 200 shows 1 %. There is no upper
    // limit, so a step past the maximum gives more than 100 % and an empty time left.
    const double avance = status == EProcessStatus::epsOK
                              ? 1.0
                              : std::max(0.01, double(r.paso) / double(std::max(1, r.maximo)));
    const DateTime inicio = calculosFechaHora(r.fechaInicio, r.horaInicio);
    const DateTime fin = calculosFechaHora(r.fechaFin, r.horaFin);
    const double duracion = fin.days() > inicio.days() ? fin.days() - inicio.days() : 0.0;
    c.inicio = calculosFechaTexto(inicio);
    c.fin = calculosFechaTexto(fin);
    c.avance = formatFloat(QStringLiteral("#0.#"), avance * 100.0) + QStringLiteral(" %");
    c.tiempo = tiempoTranscurridoTexto(DateTime(duracion));
    // Assumes a steady pace: 25 % done after one hour leaves 1 * (1 / 0.25 - 1) = 3 hours. Below
    // 15 % no estimate is given.
    if (avance >= 0.001 && status == EProcessStatus::epsEjecutando) {
        c.falta =
            avance < 0.15 ? QStringLiteral("???") : calculosUnidadMayor(duracion * (1.0 / avance - 1.0));
    }
    switch (status) {
    case EProcessStatus::epsEjecutando:
        c.status = QStringLiteral("Abierto");
        break;
    case EProcessStatus::epsOK:
        c.status = QStringLiteral("OK");
        break;
    case EProcessStatus::epsCancelado:
        c.status = QStringLiteral("Cancelado");
        break;
    default:
        c.status = QStringLiteral("Con Error");
        break;
    }
    c.speed = velocidadProcesoTexto(r.maximo, inicio, fin);
    if (!r.params.isEmpty()) {
        // The cut to 255 characters comes after the replacement, so each line break uses up two of
        // them.
        c.param = QString(r.params).replace(u'|', QStringLiteral("\r\n")).left(255);
    }
    return c;
}

bool CalculosProceso::procesoCliente(int proceso)
{
    if (proceso < 0 || proceso > 225) {
        return false;
    }
    return !((proceso >= 113 && proceso <= 133) || (proceso >= 136 && proceso <= 144) ||
             (proceso >= 150 && proceso <= 153) || proceso == 161 || proceso == 224);
}

QStringList CalculosProceso::llenaListaProcesos()
{
    struct Titulo
    {
        QString texto;
        int proceso;
    };
    std::vector<Titulo> titulos;
    // Going upwards makes the lowest number win when titles repeat.
    for (int p = 0; p <= 225; ++p) {
        if (!procesoCliente(p)) {
            continue;
        }
        const QString texto = nombreProceso(p);
        const bool repetido = std::any_of(titulos.begin(), titulos.end(), [&texto](const Titulo &t) {
            return t.texto.compare(texto, Qt::CaseInsensitive) == 0;
        });
        if (!repetido) {
            titulos.push_back({texto, p});
        }
    }
    std::stable_sort(titulos.begin(), titulos.end(), [](const Titulo &a, const Titulo &b) {
        return a.texto.compare(b.texto, Qt::CaseInsensitive) < 0;
    });
    QStringList lista;
    for (std::size_t i = 0; i < titulos.size(); ++i) {
        lista << (i == 0 ? QStringLiteral("0=Todos")
                         : QStringLiteral("%1=%2").arg(titulos[i].proceso).arg(titulos[i].texto));
    }
    return lista;
}

} // namespace cardo
