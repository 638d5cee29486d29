#pragma once

#include "foundation/client_data_set.h"

#include <QString>
#include <QVariant>

#include <limits>
#include <optional>
#include <vector>

namespace cardo {

// The kinds of footer summary a grid column may have, by their numbers.
enum class TipoSumatoria : int { Suma = 1, Minimo = 2, Maximo = 3, Registros = 4, Promedio = 5 };

// One footer summary: the field it summarises (by name, so that moving, hiding or renaming the
// grid's columns never points it at another field), its kind, the display format of its value
// and the value last computed (null when there is none, as the minimum of no rows).
struct GridSummaryItem final
{
    QString fieldName;
    TipoSumatoria kind = TipoSumatoria::Suma;
    QString displayFormat;
    QVariant value;
};

// The footer summaries of a grid, computed over the whole view of its data set: counts are the
// data set's record count; sums, minimums, maximums and averages walk a second cursor over the
// data set's rows with the same filter and order, so the grid's own cursor never moves. Null
// values count for nothing in minimums, maximums and averages. After that walk a posted change
// of one row can be taken by itself (ajustaRenglon), without walking the rows again.
class GridSummary final
{
public:
    // The display format of a footer: the caption (the kind's own when empty) in quotes, so that
    // none of its characters is read as part of the number, then a blank and the mask of the
    // format (0 integer, 1 amount, 2 percentage; any other: no format). Negative values keep the
    // caption in front of their minus sign.
    static QString formato(const QString &caption, int formato, TipoSumatoria kind);
    // The caption of a kind when none is given.
    static QString captionPorOmision(TipoSumatoria kind);
    // The text of a value through a display format; the general number text without one.
    static QString texto(const GridSummaryItem &item);

    void add(const GridSummaryItem &item)
    {
        m_items.push_back(item);
        m_calculado = false;
    }
    void clear()
    {
        m_items.clear();
        m_calculado = false;
    }
    bool isEmpty() const { return m_items.empty(); }
    int count() const { return int(m_items.size()); }
    const GridSummaryItem &at(int i) const { return m_items[std::size_t(i)]; }
    const std::vector<GridSummaryItem> &items() const { return m_items; }

    // Computes every item over the data set; an inactive data set leaves every value null. A
    // field that the data set does not have leaves its item null.
    void calcula(ClientDataSet &dataSet);

    // What each item's field holds at the data set's current row, as ajustaRenglon takes it: no
    // value for a null, for a text that is no number or for a field the data set does not have.
    using ValoresRenglon = std::vector<std::optional<double>>;
    ValoresRenglon valoresRenglon(const ClientDataSet &dataSet) const;
    // Takes one posted change of a row into the values last computed: antes the row's values
    // before it (empty for a new row), despues after it, registros the record count now. False,
    // changing nothing, when it cannot: nothing computed yet, or the row held a minimum or maximum
    // that it no longer holds (calcula is due then).
    bool ajustaRenglon(const ValoresRenglon &antes, const ValoresRenglon &despues, int registros);

private:
    // The running sum (compensated: what the running total lost to rounding is kept apart) and
    // extremes of one item.
    struct Acumulado
    {
        bool campo = false;
        double total = 0;
        double compensacion = 0;
        int valores = 0;
        double minimo = std::numeric_limits<double>::infinity();
        double maximo = -std::numeric_limits<double>::infinity();
        void suma(double v);
    };
    void fijaValores(int registros);
    std::vector<const Field *> camposDe(const ClientDataSet &dataSet) const;
    static void leeRenglon(const std::vector<const Field *> &campos, ValoresRenglon &valores);

    std::vector<GridSummaryItem> m_items;
    std::vector<Acumulado> m_acumulados;
    bool m_calculado = false;
};

} // namespace cardo
