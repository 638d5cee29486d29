/*
 * Computes the column summaries of a grid and the formats and texts that show them. calcula walks
 * a clone of the data set once and fills one accumulator per item, and fijaValores turns the
 * accumulators into the items' values. After a change to one row, ajustaRenglon corrects the
 * accumulators from the row's values before and after it, and returns false when only a new
 * calcula can give the answer. Items, accumulators, fields and row values are parallel lists,
 * matched by index.
 */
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
    // Unquoted, a 0 or a semicolon in the caption would be read as part of the format. For
    // example, the caption 5" x becomes "5"'"'" x".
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
    // Infinity and NaN are returned as they are. For example, 0.1 + 0.2 is held as
    // 0.30000000000000004, is written with 15 digits as 0.3 and is read back as 0.3.
    if (!std::isfinite(value)) {
        return value;
    }
    // Room to spare: the longest text of 15 digits, such as -1.23456789012345e-308, takes 22
    // characters.
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    double back = value;
    std::from_chars(buf, r.ptr, back, std::chars_format::general);
    return back;
}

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
        // An unknown format number gives an empty format, with which texto shows the bare number
        // and no caption.
        return {};
    }
    const QString cita =
        sumCitaCaption(caption.isEmpty() ? captionPorOmision(kind) : caption) + QLatin1Char(' ');
    // The caption is repeated in the section for negative values. A sum with format 1 and no
    // caption gives "Total: " ,0.00;"Total: " -,0.00.
    return cita + positivo + QLatin1Char(';') + cita + negativo;
}

QString GridSummary::texto(const GridSummaryItem &item)
{
    // An item with no value shows nothing, not even its caption.
    if (!item.value.isValid() || item.value.isNull()) {
        return {};
    }
    const double v = item.value.toDouble();
    return item.displayFormat.isEmpty() ? floatToStr(v) : formatFloat(item.displayFormat, v);
}

void GridSummary::Acumulado::suma(double v)
{
    // Compensated addition: the digits lost in total + v are gathered in compensacion, taken from
    // whichever operand is smaller in size. Adding 1 to 1e16 leaves total at 1e16 and puts 1 in
    // compensacion; taking 1e16 away again leaves 0 + 1, where a plain sum would give 0.
    const double t = total + v;
    compensacion += std::abs(total) >= std::abs(v) ? (total - t) + v : (v - t) + total;
    total = t;
}

void GridSummary::calcula(ClientDataSet &dataSet)
{
    // Until the walk has finished, ajustaRenglon must refuse to work on these accumulators, also
    // when an exception cuts the walk short.
    m_calculado = false;
    for (GridSummaryItem &item : m_items) {
        item.value = QVariant();
    }
    if (!dataSet.isActive()) {
        return;
    }
    m_acumulados.assign(m_items.size(), Acumulado());
    bool recorre = false;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        // Counting records needs no field, so a grid with nothing but counts is spared the clone
        // and the walk.
        if (m_items[i].kind != TipoSumatoria::Registros) {
            m_acumulados[i].campo = dataSet.findField(m_items[i].fieldName) != nullptr;
            recorre = recorre || m_acumulados[i].campo;
        }
    }
    if (recorre) {
        // The same rows as the view, in natural order: the order changes no summary, and sorting
        // the second cursor again would cost more than the walk.
        ClientDataSet clon;
        clon.setFilter(dataSet.filter());
        clon.setFiltered(dataSet.isFiltered());
        clon.cloneCursor(dataSet, false, true);
        // These fields belong to the clone and follow its cursor, so finding them once serves for
        // every row.
        const std::vector<const Field *> campos = camposDe(clon);
        ValoresRenglon valores;
        for (clon.first(); !clon.eof(); clon.next()) {
            leeRenglon(campos, valores);
            for (std::size_t i = 0; i < valores.size(); ++i) {
                // A null or unreadable value is left out altogether: it does not count as 0 and
                // does not lower an average.
                if (valores[i]) {
                    Acumulado &a = m_acumulados[i];
                    a.suma(*valores[i]);
                    ++a.valores;
                    a.minimo = std::min(a.minimo, *valores[i]);
                    a.maximo = std::max(a.maximo, *valores[i]);
                }
            }
        }
    }
    m_calculado = true;
    fijaValores(dataSet.recordCount());
}

std::vector<const Field *> GridSummary::camposDe(const ClientDataSet &dataSet) const
{
    // Counts and fields that are not found keep a null pointer, so that the indexes still match
    // m_items.
    std::vector<const Field *> campos(m_items.size(), nullptr);
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].kind != TipoSumatoria::Registros) {
            campos[i] = dataSet.findField(m_items[i].fieldName);
        }
    }
    return campos;
}

void GridSummary::leeRenglon(const std::vector<const Field *> &campos, ValoresRenglon &valores)
{
    valores.assign(campos.size(), std::nullopt);
    for (std::size_t i = 0; i < campos.size(); ++i) {
        if (campos[i] == nullptr) {
            continue;
        }
        const CellView cell = campos[i]->cell();
        if (cell.isNull()) {
            continue;
        }
        try {
            valores[i] = cell.asFloat();
        } catch (const std::exception &) {
            // a text that is no number counts for nothing
        }
    }
}

GridSummary::ValoresRenglon GridSummary::valoresRenglon(const ClientDataSet &dataSet) const
{
    // Taken before and after a change to the current row, two of these are what ajustaRenglon
    // compares.
    ValoresRenglon out;
    leeRenglon(camposDe(dataSet), out);
    return out;
}

bool GridSummary::ajustaRenglon(const ValoresRenglon &antes, const ValoresRenglon &despues, int registros)
{
    // An empty antes stands for a row that was not there before. despues must have one entry per
    // item, with the entries empty where the row no longer gives a value.
    if (!m_calculado || m_acumulados.size() != m_items.size() || despues.size() != m_items.size() ||
        (!antes.empty() && antes.size() != m_items.size())) {
        return false;
    }
    // This pass only checks, so a false result leaves every accumulator as it was.
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const TipoSumatoria kind = m_items[i].kind;
        const Acumulado &a = m_acumulados[i];
        if (antes.empty() || !antes[i] || !a.campo ||
            (kind != TipoSumatoria::Minimo && kind != TipoSumatoria::Maximo)) {
            continue;
        }
        const double v = *antes[i];
        const bool sigue = despues[i] && *despues[i] == v;
        // The next smallest or largest value is not kept. With 3, 5 and 9, changing 5 to 4 can be
        // adjusted, but changing 9 to 7 needs a new walk to find the maximum. Sums and averages
        // skip this check because fijaValores does not read their extremes.
        if (!sigue && (v == a.minimo || v == a.maximo)) {
            return false;
        }
    }
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        Acumulado &a = m_acumulados[i];
        if (!a.campo) {
            continue;
        }
        const std::optional<double> viejo = antes.empty() ? std::nullopt : antes[i];
        const std::optional<double> &nuevo = despues[i];
        if (viejo && nuevo && *viejo == *nuevo) {
            continue;
        }
        if (viejo) {
            // The old value is taken out by adding its negative, so the compensation covers
            // removals too.
            a.suma(-*viejo);
            --a.valores;
        }
        if (nuevo) {
            a.suma(*nuevo);
            ++a.valores;
            a.minimo = std::min(a.minimo, *nuevo);
            a.maximo = std::max(a.maximo, *nuevo);
        }
        if (a.valores == 0) {
            // With no values left, starting anew clears any rounding residue and the old extremes.
            // campo is set again because fijaValores passes over items without it.
            a = Acumulado();
            a.campo = true;
        }
    }
    // The caller supplies the record count, as the values of one row do not tell it.
    fijaValores(registros);
    return true;
}

void GridSummary::fijaValores(int registros)
{
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        GridSummaryItem &item = m_items[i];
        item.value = QVariant();
        if (item.kind == TipoSumatoria::Registros) {
            item.value = registros;
            continue;
        }
        const Acumulado &a = m_acumulados[i];
        if (!a.campo) {
            continue;
        }
        // Rounding is done only on the way out; the accumulators keep full precision for later
        // adjustments.
        const double total = sumRedondea15(a.total + a.compensacion);
        switch (item.kind) {
        case TipoSumatoria::Suma:
            // With a field but no values the sum is 0, while the minimum, maximum and average stay
            // without a value.
            item.value = total;
            break;
        case TipoSumatoria::Minimo:
            if (a.valores > 0) {
                item.value = a.minimo;
            }
            break;
        case TipoSumatoria::Maximo:
            if (a.valores > 0) {
                item.value = a.maximo;
            }
            break;
        case TipoSumatoria::Promedio:
            if (a.valores > 0) {
                // The division brings new digits, so the result is rounded again: 10 / 3 gives
                // 3.33333333333333.
                item.value = sumRedondea15(total / a.valores);
            }
            break;
        case TipoSumatoria::Registros:
            break;
        }
    }
}

} // namespace cardo
