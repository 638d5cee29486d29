#pragma once

#include "ui/data/data_set_table_model.h"
#include "ui/data/filter_value_list.h"
#include "ui/data/grid_summary.h"

#include <QTableView>

#include <map>
#include <utility>
#include <vector>

namespace cardo {

class GridSettingsStore;
class VelaGridPie;

// The grid of the query and search screens: a read-only view of a data set through a
// DataSetTableModel, one row selected at a time.
//
// - A click on a column title orders the data set by the column's field through an index of its
//   own: the same column again reverses the order, a third time restores it, and another column
//   starts ascending. Only the index made by the last sort exists.
// - Footer summaries under the columns (sum, minimum, maximum, count, average) are computed over
//   the whole view of the data set, again whenever its rows change; a row posted from this data
//   set (an edit or a new row) only adds its own change to them.
// - A column's filter list holds the distinct values of its field over the whole data set; a
//   lookup column lists each key once by its description, built once and kept until
//   liberaListasFiltro().
// - Double click and Enter tell the owner through recordActivated (1 double click, 2 Enter).
// - Column widths, order and visibility can be kept in a settings store, by field name.
class VelaGrid : public QTableView
{
    Q_OBJECT
public:
    enum Accion { DobleClick = 1, Enter = 2 };

    explicit VelaGrid(QWidget *parent = nullptr);
    ~VelaGrid() override;

    ClientDataSet *dataSet() const { return m_model->dataSet(); }
    // The data set is not owned and must outlive the grid, or be taken away with
    // setDataSet(nullptr) first.
    void setDataSet(ClientDataSet *dataSet);
    DataSetTableModel *tableModel() const { return m_model; }
    // Always empty; kept for the screens that show it.
    QString informacion() const { return {}; }

    // Orders the column's data set by the column's own field (a lookup column by its key
    // fields); a column without a field does nothing.
    void ordenarPor(int column);
    // Orders dataSet by fieldName, naming the index after the column's field.
    void ordenarPor(int column, ClientDataSet &dataSet, const QString &fieldName);
    // The sort itself: index "<nombre>Index" on campos, descending when that index is the current
    // one and ascending, ascending otherwise; the previous current index is dropped.
    static void ordenaIndice(const QString &campos, const QString &nombre, ClientDataSet &dataSet);

    // Adds a footer summary to a shown column and switches the footer on; a hidden column or one
    // without a field gets nothing. Formats: 0 integer, 1 amount, 2 percentage.
    void creaSumatoriaColumna(int column, int formato, const QString &caption, TipoSumatoria kind);
    bool isFooterVisible() const { return m_pieVisible; }
    void setFooterVisible(bool visible);
    // Computes the summaries again now, over the whole data set.
    void calculaSumatoriasGrid();
    // The summaries, computed now if the rows changed since they last were.
    const GridSummary &sumatorias() const;
    // The footer text under a column: its summaries' texts, blank-separated.
    QString textoPie(int column) const;

    // The filter list of a column, from the whole data set.
    FilterValueList obtieneValoresFiltro(int column);
    // Forgets the lookup columns' lists, so that new data gives new lists.
    void liberaListasFiltro();

    // Where the column settings live; the store is not owned. section names the grid's values.
    void setSettingsStore(GridSettingsStore *store, const QString &section);
    void guardaColumnas() const;
    // Applies what was kept; columns with nothing kept keep their place and width.
    void restauraColumnas();

signals:
    void recordActivated(int accion);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // Follows the data set for the footers: what a row held when its edit began, so that the post
    // changes the summaries by that row alone.
    class SeguidorPie final : public DataSetObserver
    {
    public:
        explicit SeguidorPie(VelaGrid &grid)
            : m_grid(grid)
        {}
        void dataSetEvent(ClientDataSet &dataSet, const DataEventInfo &info) override;

    private:
        VelaGrid &m_grid;
    };
    void sigueDataSet();
    void marcaPie();
    void seleccionaActual();
    // The description=key pairs of a lookup column, sorted by description.
    const std::vector<std::pair<QString, QString>> &listaLookup(const Field &field);

    DataSetTableModel *m_model;
    VelaGridPie *m_pie;
    bool m_pieVisible = false;
    bool m_ajustando = false;
    mutable bool m_pieSucio = true;
    mutable GridSummary m_sumatorias;
    SeguidorPie m_seguidor{*this};
    ClientDataSet *m_seguido = nullptr; // the data set m_seguidor observes
    RecordId m_editado = kNoRecord;     // the row whose edit began with its values in m_antes
    GridSummary::ValoresRenglon m_antes;
    bool m_insertando = false;
    std::map<QString, std::vector<std::pair<QString, QString>>> m_listasLookup;
    GridSettingsStore *m_store = nullptr;
    QString m_section;
};

} // namespace cardo
