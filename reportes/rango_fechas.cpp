/*
 * Works out the first and last date of a relative range from the report context, and maps journal
 * kinds and coded employee fields to entities and formulas. Ranges of an active period ask the
 * context's callback first and fall back to today; the others are computed from the default date
 * cut to a whole day. The formula lookup tests the report entity, then the field, and otherwise
 * hands back the record's own description. Nothing here keeps state between calls.
 */
#include "reportes/rango_fechas.h"

#include "foundation/date_utils.h"

#include <QDate>

namespace cardo {

// Cuts the time of day, so 45000.75 becomes 45000 and sums such as lunes + 6 give whole dates.
static DateTime rfDia(DateTime fecha)
{
    return DateTime(double(qint64(fecha.days())));
}

std::pair<DateTime, DateTime> getRangoFechas(RangoFechas tipo, const ContextoReporte &contexto)
{
    if (tipo == RangoFechas::rfNominaActiva || tipo == RangoFechas::rfAsistenciaActiva) {
        std::pair<DateTime, DateTime> periodo;
        if (contexto.periodoActivo) {
            periodo = contexto.periodoActivo(tipo == RangoFechas::rfAsistenciaActiva);
        }
        // A first date whose whole part is zero or less counts as no active period. Otherwise the
        // pair is returned as it came, without cutting its times.
        if (rfDia(periodo.first).days() > 0) {
            return periodo;
        }
        const DateTime hoy = contexto.hoy ? rfDia(contexto.hoy()) : DateTime::fromQDate(QDate::currentDate());
        return {hoy, hoy};
    }
    const DateTime d = rfDia(contexto.fechaDefault);
    switch (tipo) {
    case RangoFechas::rfSemanaActual: {
        const DateTime lunes = inicioSemana(d);
        return {lunes, lunes + 6};
    }
    case RangoFechas::rfQuincenaActual:
        return {inicioQuincena(d), finQuincena(d)};
    case RangoFechas::rfMesActual:
        return {inicioMes(d), finMes(d)};
    case RangoFechas::rfBimestreActual:
        return {inicioBimestre(d), finBimestre(d)};
    case RangoFechas::rfYearActual:
        return {inicioAnio(anioDeFecha(d)), finAnio(anioDeFecha(d))};
    case RangoFechas::rfAyer:
        return {d - 1, d - 1};
    case RangoFechas::rfLunesPasado: {
        const DateTime lunes = inicioSemana(d);
        return {lunes, lunes};
    }
    case RangoFechas::rfSemanaPasada: {
        const DateTime lunes = inicioSemana(d) - 7;
        return {lunes, lunes + 6};
    }
    case RangoFechas::rfQuincenaPasada:
        return {inicioQuincenaAnterior(d), finQuincenaAnterior(d)};
    case RangoFechas::rfMesPasado: {
        // addMonths keeps the day inside the target month: 31 March gives 28 or 29 February, never
        // a date in March again.
        const DateTime antes = DateTime::fromQDate(d.toQDate().addMonths(-1));
        return {inicioMes(antes), finMes(antes)};
    }
    case RangoFechas::rfBimestrePasado: {
        // The day before the current two-month period lies in the previous one, whatever the
        // length of its months.
        const DateTime antes = inicioBimestre(d) - 1;
        return {inicioBimestre(antes), finBimestre(antes)};
    }
    case RangoFechas::rfYearPasado:
        return {inicioAnio(anioDeFecha(d) - 1), finAnio(anioDeFecha(d) - 1)};
    default:
        return {d, d};
    }
}

int getEntidadPoliza(int tipo)
{
    return tipo == 1 ? 5 : tipo == 2 ? 144 : 50;
}

// Not a full inverse: kind 3 maps to entity 50, which comes back as 0.
int getTipoPolizaEntidad(int entidad)
{
    return entidad == 5 ? 1 : entidad == 144 ? 2 : 0;
}

QString getLookupDescripcion(const DiccionRecord &record)
{
    return record.lookDescrip;
}

QString getFormulaDescripcion(int entidadReporte, int entidadCampo, const DiccionRecord &record)
{
    const QString nombre = record.tabla + QLatin1Char('.') + record.nombre;
    const auto es = [&nombre](const char *campo) { return nombre == QLatin1String(campo); };
    const bool empleados =
        entidadReporte == 5 || entidadReporte == 32 || entidadReporte == 33 || entidadReporte == 50;
    if (empleados && entidadCampo == 10) {
        if (es("COLABORA.CB_PUESTO")) {
            return QStringLiteral("TPUESTO(1)");
        }
        if (es("COLABORA.CB_TURNO")) {
            return QStringLiteral("TTURNO(1)");
        }
        if (es("COLABORA.CB_CLASIFI")) {
            return QStringLiteral("T(13, COLABORA.CB_CLASIFI,1)");
        }
        // The whole name must match, so COLABORA.CB_NIVEL3 gives TNIVEL(3,1) while a level 10
        // falls through to the record's lookup.
        for (int n = 1; n <= 9; ++n) {
            if (nombre == QStringLiteral("COLABORA.CB_NIVEL%1").arg(n)) {
                return QStringLiteral("TNIVEL(%1,1)").arg(n);
            }
        }
        if ((entidadReporte == 33 || entidadReporte == 50) && es("COLABORA.CB_PATRON")) {
            return QStringLiteral("REG_PATRONAL(COLABORA.CB_PATRON,1)");
        }
        if (entidadReporte == 33) {
            if (es("COLABORA.CB_CONTRAT")) {
                return QStringLiteral("T(9,COLABORA.CB_CONTRAT,1)");
            }
            if (es("COLABORA.CB_MOT_BAJ")) {
                return QStringLiteral("T(10,COLABORA.CB_MOT_BAJ,1)");
            }
            if (es("COLABORA.CB_TABLASS")) {
                return QStringLiteral("T(17,COLABORA.CB_TABLASS,1)");
            }
        }
        return record.lookDescrip;
    }
    // Entity 70 is outside the employee group above, so this holds whatever entidadCampo is.
    if (entidadReporte == 70 && es("COLABORA.CB_TABLASS")) {
        return QStringLiteral("T(17,COLABORA.CB_TABLASS,1)");
    }
    return record.lookDescrip;
}

} // namespace cardo
