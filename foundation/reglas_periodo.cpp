/*
 * Stateless rules on payroll periods: naming them, counting their days, and deciding whether time
 * cards or payroll exceptions may be touched in them. The checks compare plain values and fill
 * mensaje only when they refuse. The check on exceptions for terminated employees builds on
 * bajaAfectaPeriodo when the period's number is below the first special one.
 */
#include "foundation/reglas_periodo.h"

#include <algorithm>
#include <cmath>

#include "foundation/date_utils.h"
#include "foundation/error.h"
#include "foundation/format_settings.h"
#include "foundation/listas_fijas.h"
#include "foundation/text_utils.h"

#include <iterator>

namespace cardo {

QString nombrePeriodo(int year, int tipo, int numero)
{
    if (tipo < 0) {
        return {};
    }
    return obtieneElemento(ListasFijas::lfTipoNomina, tipo) + QStringLiteral(" # ") +
           QString::number(numero) + QStringLiteral(" de ") + QString::number(year);
}

Currency diasPorTipoPeriodo(int clasificacion)
{
    // Diario, Semanal, Catorcenal, Quincenal, Mensual, Decenal.
    static constexpr qint64 diezMilesimos[] = {10000, 70000, 140000, 152000, 304000, 101300};
    if (clasificacion < 0 || clasificacion >= int(std::size(diezMilesimos))) {
        throw ValidationError(QStringLiteral("Clasificación de período inválida: %1").arg(clasificacion));
    }
    return Currency::fromRaw(diezMilesimos[clasificacion]);
}

int diasDePeriodo(DateTime inicio, DateTime fin)
{
    if (inicio.days() == 0.0 || fin.days() == 0.0) {
        return 1;
    }
    // Both ends count, so the 1st to the 15th gives 14 + 1 = 15. Rounding absorbs small fractions
    // in the difference, and reversed dates end at 1. The clamp runs on the double, before the
    // conversion, so a huge gap cannot overflow the int.
    const double dias = std::round(fin.days() - inicio.days()) + 1;
    return int(std::clamp(dias, 1.0, 999.0));
}

QString statusPeriodoTexto(StatusPeriodo status)
{
    return obtieneElemento(ListasFijas::lfStatusPeriodo, int(status));
}

bool fechaEnRango(DateTime fecha, const DatosPeriodo &periodo)
{
    return periodo.inicio <= fecha && fecha <= periodo.fin;
}

bool validaFechaLimiteTarjeta(DateTime fechaInicial, DateTime fechaFinal, DateTime fechaLimite,
                              bool permitido, QString &mensaje)
{
    // Both comparisons are strict: a card dated on the limit day itself is refused.
    if (permitido || (fechaInicial > fechaLimite && fechaFinal > fechaLimite)) {
        return true;
    }
    mensaje = QStringLiteral("No se Puede Cambiar Tarjetas Anteriores %1 A la Fecha Límite %2")
                  .arg(QStringLiteral("\r\n"), fechaCorta(fechaLimite));
    return false;
}

bool validaStatusNominaTarjeta(StatusPeriodo status, StatusPeriodo statusMaximo, QString &mensaje)
{
    // Relies on the numeric order of StatusPeriodo, so a new status must be placed by how far the
    // payroll has advanced.
    if (status <= statusMaximo) {
        return true;
    }
    mensaje = QStringLiteral("No se Puede Modificar Tarjetas de Nómina %1").arg(statusPeriodoTexto(status));
    return false;
}

// In an ordinary period the last payroll must be of the same type, numbered from 1 to
// primeraEspecial - 1, and not earlier than the period. With period 10 of 2023, last payroll 10 of
// 2023 or 1 of 2024 passes, and 9 of 2023 does not. For other uses soloExcepciones is tested first
// and accepts without looking at dates or numbers.
bool bajaAfectaPeriodo(int year, int tipo, int numero, int primeraEspecial, DateTime fechaBaja,
                       const DatosPeriodo &periodo)
{
    if (periodo.uso == UsoPeriodo::upOrdinaria) {
        if (numero < 1 || numero >= primeraEspecial || tipo != periodo.tipo) {
            return false;
        }
        return year > periodo.year || (year == periodo.year && numero >= periodo.numero);
    }
    if (periodo.soloExcepciones) {
        return true;
    }
    if (periodo.incluyeBajas) {
        return fechaBaja.year() == year;
    }
    return year == periodo.year && tipo == periodo.tipo && numero == periodo.numero;
}

// The result is inverted against the other valida functions here: true means refused.
bool validaExcepcionBaja(bool activo, int year, int tipo, int numero, int primeraEspecial, DateTime fechaBaja,
                         const DatosPeriodo &periodo, AccionExcepcion accion, QString &mensaje)
{
    if (activo) {
        return false;
    }
    // Judged by the number, while bajaAfectaPeriodo looks at periodo.uso. From primeraEspecial on,
    // incluyeBajas alone decides.
    const bool periodoOrdinario = periodo.numero < primeraEspecial;
    const bool rechazada = periodoOrdinario
                               ? !bajaAfectaPeriodo(year, tipo, numero, primeraEspecial, fechaBaja, periodo)
                               : !periodo.incluyeBajas;
    if (rechazada) {
        const QString verbo =
            accion == AccionExcepcion::importar ? QStringLiteral("importar") : QStringLiteral("capturar");
        mensaje = QStringLiteral("No es posible %1 Excepciones para empleados dados de baja").arg(verbo);
        if (periodoOrdinario) {
            mensaje += QStringLiteral(" en períodos anteriores");
        }
    }
    return rechazada;
}

QString campoTablaDatos(int codigo, int codigoBase)
{
    // Counted from 1, so codigo equal to codigoBase gives TD_DATA_01 and codigoBase + 99 gives
    // TD_DATA_A0. The 64-bit subtraction cannot overflow, and codes below the base give zero or
    // less, which ends in the empty text.
    const qint64 k = qint64(codigo) - qint64(codigoBase) + 1;
    if (k >= 1 && k <= 99) {
        return QStringLiteral("TD_DATA_") + numeroConCeros(k, 2);
    }
    switch (k) {
    case 100:
        return QStringLiteral("TD_DATA_A0");
    case 101:
        return QStringLiteral("TD_MES_INI");
    case 102:
        return QStringLiteral("TD_MES_FIN");
    default:
        return {};
    }
}

} // namespace cardo
