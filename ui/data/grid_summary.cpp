#include "ui/data/grid_summary.h"

#include "foundation/field.h"
#include "foundation/number_format.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace cardo {

namespace {

// A caption as literal text of a number format: runs without double quotes go inside double
// quotes, each double quote inside single quotes.
QString sumCitaCaption(const QString &caption)
{
    QString out;
    QString run;
    const auto flush = [&out, &run] {
        if (!run.isEmpty()) {
            out += QLatin1Char('"') + run + QLatin1Char('"');
            run.clear();
        }
    };
    for (QChar c : caption) {
        if (c == QLatin1Char('"')) {
            flush();
            out += QStringLiteral("'\"'");
        } else {
            run += c;
        }
    }
    flush();
    return out;
}

// Totals are shown to 15 significant digits, so that adding amounts such as 0.1 and 0.2 gives
// the total the user expects and not its binary neighbour.
double sumRedondea15(double value)
{
    if (!std::isfinite(value)) {
        return value;
    }
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    double back = value;
    std::from_chars(buf, r.ptr, back, std::chars_format::general);
    return back;
}

struct SumAcumulado final
{
    Field *field = nullptr;
    double total = 0;
    double compensacion = 0; // what the running total lost to rounding (compensated summation)
    int valores = 0;
    double minimo = std::numeric_limits<double>::infinity();
    double maximo = -std::numeric_limits<double>::infinity();
};

} // namespace

QString GridSummary::captionPorOmision(TipoSumatoria kind)
{
    switch (kind) {
    case TipoSumatoria::Suma:
        return QStringLiteral("Total: ");
    case TipoSumatoria::Minimo:
        return QString::fromUtf8(" Mínimo: ");
    case TipoSumatoria::Maximo:
        return QString::fromUtf8(" Máximo: ");
    case TipoSumatoria::Registros:
        return QStringLiteral("Registros: ");
    case TipoSumatoria::Promedio:
        return QStringLiteral("Promedio: ");
    }
    return {};
}

QString GridSummary::formato(const QString &caption, int formato, TipoSumatoria kind)
{
    QString positivo;
    QString negativo;
    switch (formato) {
    case 0:
        positivo = QStringLiteral("0");
        negativo = QStringLiteral("-0");
        break;
    case 1:
        positivo = QStringLiteral(",0.00");
        negativo = QStringLiteral("-,0.00");
        break;
    case 2:
        positivo = QStringLiteral(",0.00%");
        negativo = QStringLiteral("-,0.00%");
        break;
    default:
        return {};
    }
    const QString cita = sumCitaCaption(caption.isEmpty() ? captionPorOmision(kind) : caption) + QLatin1Char(' ');
    return cita + positivo + QLatin1Char(';') + cita + negativo;
}

QString GridSummary::texto(const GridSummaryItem &item)
{
    if (!item.value.isValid() || item.value.isNull()) {
        return {};
    }
    const double v = item.value.toDouble();
    return item.displayFormat.isEmpty() ? floatToStr(v) : formatFloat(item.displayFormat, v);
}

void GridSummary::calcula(ClientDataSet &dataSet)
{
    for (GridSummaryItem &item : m_items) {
        item.value = QVariant();
    }
    if (!dataSet.isActive()) {
        return;
    }
    bool recorre = false;
    for (GridSummaryItem &item : m_items) {
        if (item.kind == TipoSumatoria::Registros) {
            item.value = dataSet.recordCount();
        } else {
            recorre = recorre || dataSet.findField(item.fieldName) != nullptr;
        }
    }
    if (!recorre) {
        return;
    }
    // The same rows as the view, in natural order: the order changes no summary, and sorting
    // the second cursor again would cost more than the walk.
    ClientDataSet clon;
    clon.setFilter(dataSet.filter());
    clon.setFiltered(dataSet.isFiltered());
    clon.cloneCursor(dataSet, false, true);
    std::vector<SumAcumulado> acumulados(m_items.size());
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].kind != TipoSumatoria::Registros) {
            acumulados[i].field = clon.findField(m_items[i].fieldName);
        }
    }
    for (clon.first(); !clon.eof(); clon.next()) {
        for (SumAcumulado &a : acumulados) {
            if (a.field == nullptr) {
                continue;
            }
            const CellView cell = a.field->cell();
            if (cell.isNull()) {
                continue;
            }
            double v = 0;
            try {
                v = cell.asFloat();
            } catch (const std::exception &) {
                continue; // a text that is no number counts for nothing
            }
            const double t = a.total + v;
            a.compensacion += std::abs(a.total) >= std::abs(v) ? (a.total - t) + v : (v - t) + a.total;
            a.total = t;
            ++a.valores;
            a.minimo = std::min(a.minimo, v);
            a.maximo = std::max(a.maximo, v);
        }
    }
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const SumAcumulado &a = acumulados[i];
        if (a.field == nullptr) {
            continue;
        }
        const double total = sumRedondea15(a.total + a.compensacion);
        switch (m_items[i].kind) {
        case TipoSumatoria::Suma:
            m_items[i].value = total;
            break;
        case TipoSumatoria::Minimo:
            if (a.valores > 0) {
                m_items[i].value = a.minimo;
            }
            break;
        case TipoSumatoria::Maximo:
            if (a.valores > 0) {
                m_items[i].value = a.maximo;
            }
            break;
        case TipoSumatoria::Promedio:
            if (a.valores > 0) {
                m_items[i].value = sumRedondea15(total / a.valores);
            }
            break;
        case TipoSumatoria::Registros:
            break;
        }
    }
}

} // namespace cardo
