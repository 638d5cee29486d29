#pragma once

#include "ui/data/data_set_table_model.h"

#include <QTableView>

namespace cardo {

// The editable grid of detail rows: a data set through a DataSetTableModel, edited in place, with
// a number of leading data columns frozen at the left (they stay while the other columns scroll,
// cannot be entered with the mouse or the keyboard and take no tab stop). The row indicator is
// the row header. A click on a column title orders the data set by that column, ascending,
// unless someone listens to titleClicked; double click and Enter tell the owner through
// recordActivated (1 double click, 2 Enter). Ctrl+Delete deletes nothing.
class VelaDbGrid : public QTableView
{
    Q_OBJECT
public:
    enum Accion { DobleClick = 1, Enter = 2 };

    explicit VelaDbGrid(QWidget *parent = nullptr);
    ~VelaDbGrid() override;

    ClientDataSet *dataSet() const { return m_model->dataSet(); }
    // The data set is not owned and must outlive the grid, or be taken away first.
    void setDataSet(ClientDataSet *dataSet);
    DataSetTableModel *tableModel() const { return m_model; }
    QString informacion() const { return {}; }
    // Kept for the screens that set it; the grid does not consult it.
    bool drawDefault() const { return m_drawDefault; }
    void setDrawDefault(bool on) { m_drawDefault = on; }

    // Frozen data columns. Written while the grid shows a data set with more than one column, it
    // is kept below the number of columns, so that one column always scrolls.
    int fixedCols() const { return m_fixedCols; }
    void setFixedCols(int count);
    // The frozen columns with the indicator, as the grid counts its fixed columns.
    int totalFixedCols() const { return m_fixedCols + (isIndicatorShown() ? 1 : 0); }
    bool isIndicatorShown() const;
    void setIndicatorShown(bool shown);

    // What a move of the current cell along its row does to the cell editor opened on it: its text
    // written to the cell and the editor closed. Nothing when no cell is being edited.
    void terminaEdicionCelda();

    // The current cell goes to the data set's current row (the row being added among them), in
    // the column of the field so named, or in the current column when the field is not shown; what
    // is typed next goes to that cell.
    void irAlRenglonActual(const QString &campo = {});

    // Orders the data set by the column's field (a lookup column by its key fields), ascending;
    // a column without a field does nothing.
    void ordenarPor(int column);

signals:
    void recordActivated(int accion);
    void titleClicked(int column);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void resizeEvent(QResizeEvent *event) override;
    void updateGeometries() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void creaCongeladas();
    void aplicaCongeladas();
    void ajustaCongeladas();
    void irAPrimeraLibre();
    int primeraLibre() const;

    DataSetTableModel *m_model;
    QTableView *m_congeladas = nullptr; // the frozen columns' view, once a column is frozen
    int m_fixedCols = 0;
    bool m_drawDefault = true;
};

} // namespace cardo
