#pragma once

#include "ui/core/anchos_texto.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/filter_value_list.h"
#include "ui/data/grid_summary.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QPointer>
#include <QSize>
#include <QStyleOptionViewItem>
#include <QTableView>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

class QAbstractButton;

namespace cardo {

class GridSettingsStore;
class VelaGridPie;
class VelaGridCajaGrupos;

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
// - Column grouping, once switched on: grouping by a column orders the data set by its field and
//   shows each of its values once, with the count of its rows, on the first row of its group; the
//   group box (cajaGrupos, placed above the grid by its owner) names the grouped column and takes
//   it away again. The title's pop-up menu groups and ungroups; a column may be kept out of it.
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
    // Shows only the columns of the fields named (any case), in that order, each field taking its
    // caption as its label; the others are hidden. Without a data set it does nothing.
    void muestraSoloColumnas(const std::vector<std::pair<QString, QString>> &columnas);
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
    // Widens the shown columns that are narrower than their titles or footers (after new data).
    void ajustaAnchosMinimos();

    // The filter list of a column, from the whole data set.
    FilterValueList obtieneValoresFiltro(int column);
    // Forgets the lookup columns' lists, so that new data gives new lists.
    void liberaListasFiltro();

    // Where the column settings live; the store is not owned. section names the grid's values.
    void setSettingsStore(GridSettingsStore *store, const QString &section);
    void guardaColumnas() const;
    // Applies what was kept; columns with nothing kept keep their place and width.
    void restauraColumnas();

    // Grid mode: the grid leaves paging, sorting and filtering to the data set. This grid always
    // holds every row of the data set's view, so both modes show the same rows; the screens say
    // which they use.
    bool modoGrid() const { return m_modoGrid; }
    void setModoGrid(bool on) { m_modoGrid = on; }

    // Colours of a row of its own over the grid's drawing: the text and the background of a row
    // of the model, selected or not; std::nullopt (or an error in the hook) leaves the row alone.
    struct ColoresRenglon
    {
        QColor texto;
        QColor fondo;
    };
    using PintaRenglon = std::function<std::optional<ColoresRenglon>(int renglon, bool seleccionado)>;
    void setPintaRenglon(PintaRenglon pinta);
    std::optional<ColoresRenglon> coloresRenglon(int renglon, bool seleccionado) const;

    // A title click on a column whose field is listed here leaves the order alone.
    void setOrdenable(const QString &fieldName, bool ordenable);
    bool esOrdenable(int column) const;

    // One group of rows: the value shown, the first row and how many rows it holds.
    struct Grupo
    {
        QString valor;
        int primero = 0;
        int renglones = 0;
    };
    // Grouping on or off; off also ungroups. The group box shows exactly while it is on.
    void setAgrupamiento(bool on);
    bool agrupamiento() const { return m_agrupamiento; }
    // Columns kept out of grouping, by field name (any case).
    void setAgrupable(const QString &fieldName, bool agrupable);
    bool esAgrupable(int column) const;
    // Groups by the column: false (and nothing changes) when grouping is off, the column may not
    // be grouped or has no field.
    bool agrupaPor(int column);
    void desagrupa();
    // The grouped column; -1 when none.
    int columnaAgrupada() const;
    // The groups in the order of the rows, worked out again when the rows changed.
    const std::vector<Grupo> &grupos() const;
    // The group of a row; -1 when not grouped.
    int grupoDe(int row) const;
    QWidget *cajaGrupos() const;

signals:
    void recordActivated(int accion);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void updateGeometries() override;
    void showEvent(QShowEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void changeEvent(QEvent *event) override;
    // The width a column's texts need, over the rows the view's own measure samples (the shown
    // rows, then alternately above and below them up to the header's resizeContentsPrecision):
    // under the plain delegate the texts are compared by the sum of their characters' widths and
    // only the few widest are measured by the delegate; any other delegate measures every row.
    int sizeHintForColumn(int column) const override;

private:
    int anchoCeldas(int column) const;
    // The table's own layout with the footer's strip in the viewport's margins.
    void colocaConPie();
    // The room a footer text takes (bold, with its margins); 0 for none.
    int anchoPie(const QString &texto) const;
    QString textoPieVisible(int column) const;
    void ensanchaAlPie(int column, const QString &texto);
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
    // The rows sizeHintForColumn looks at, in the order the view's own measure takes them.
    std::vector<int> renglonesMuestra() const;
    // The sum of the characters' widths of a Latin text (m_anchoLetra, for the font of
    // metricas), in 64ths of a pixel; -1 for a text with other or control characters (those are
    // measured whole).
    int anchoEstimado(QStringView texto, const QFontMetricsF &metricas) const;
    int anchoEstimado(std::string_view utf8, const QFontMetricsF &metricas) const;
    // A character's width from m_anchoLetra, measured the first time; -1 outside the table.
    int anchoLetra(char16_t u, const QFontMetricsF &metricas) const;
    // The description=key pairs of a lookup column, sorted by description.
    const std::vector<std::pair<QString, QString>> &listaLookup(const Field &field);

    DataSetTableModel *m_model;
    VelaGridPie *m_pie;
    QAbstractButton *m_esquina = nullptr;
    bool m_pieVisible = false;
    bool m_ajustando = false;
    bool m_geometriaPendiente = false; // the footer changed while the grid was hidden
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
    bool m_modoGrid = true;
    std::set<QString> m_sinOrden; // upper-case field names
    bool m_agrupamiento = false;
    PintaRenglon m_pintaRenglon;
    std::set<QString> m_noAgrupables; // upper-case field names
    QString m_campoGrupo;             // the grouped field; empty when none
    QPointer<VelaGridCajaGrupos> m_caja;
    mutable bool m_gruposSucios = true;
    mutable std::vector<Grupo> m_grupos;
    mutable std::vector<int> m_grupoDeRenglon;
    // The widths of the footer's texts in bold, measured so far.
    mutable AnchosTexto m_anchosPie{true};
    // The plain delegate's widths of the cell texts measured so far, for the view option's font,
    // the style, the option's features, icon size and direction; a change of any drops them, and so
    // do a change of style or font sent to the grid.
    struct AnchosCeldas
    {
        QFont fuente;
        const QStyle *estilo = nullptr;
        QStyleOptionViewItem::ViewItemFeatures rasgos;
        QSize icono;
        Qt::LayoutDirection direccion = Qt::LeftToRight;
        QHash<QString, int> anchos;
    };
    mutable AnchosCeldas m_anchosCeldas;
    mutable QFont m_fuenteLetras;          // the font of m_anchoLetra
    mutable std::vector<int> m_anchoLetra; // width per character below kLetrasMedidas; < 0 unknown
    friend class VelaGridCajaGrupos;
};

} // namespace cardo
