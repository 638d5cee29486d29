/*
 * Runs a modal choice over a data set that stays the caller's. The data set, columns and filter
 * must be given before showing, because showEvent calls conecta, which applies the filter, binds
 * the grid and arranges the columns. On closing, done stores the text of getFormula, unbinds the
 * grid and removes the filter, so formula() can be read after the dialog has ended.
 */
#include "ui/search/escoge_grid.h"

#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/vela_grid.h"

#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

namespace cardo {

EscogeGrid::EscogeGrid(QWidget *parent)
    : VelaDlgModal(parent)
{
    setObjectName(QStringLiteral("EscogeGrid_DevEx"));
    m_superior = new QWidget(areaCliente());
    m_superior->setObjectName(QStringLiteral("PanelSuperior"));
    m_grid = new VelaGrid(areaCliente());
    m_grid->setObjectName(QStringLiteral("Grid_DevEx"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto *layout = new QVBoxLayout(areaCliente());
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(m_superior);
    layout->addWidget(m_grid, 1);
    ok()->setDefault(true);
    resize(480, 380);
    connect(m_grid, &VelaGrid::recordActivated, this, [this](int) { ok()->click(); });
}

QString EscogeGrid::getFormula()
{
    if (m_dataSet == nullptr || !m_dataSet->isActive() || m_dataSet->isEmpty() || !m_textoFila) {
        return {};
    }
    return m_textoFila(*m_dataSet);
}

void EscogeGrid::conecta()
{
    if (m_dataSet == nullptr) {
        return;
    }
    if (!m_filtro.isEmpty() && m_dataSet->isActive()) {
        m_dataSet->setFiltered(false);
        m_dataSet->setFilter(m_filtro);
        m_dataSet->setFiltered(true);
    }
    m_grid->setDataSet(m_dataSet);
    DataSetTableModel *modelo = m_grid->tableModel();
    // Columns start hidden, so a field that setColumnas doesn't name stays out of sight.
    for (int c = 0; c < modelo->columnCount(); ++c) {
        m_grid->setColumnHidden(c, true);
    }
    for (std::size_t i = 0; i < m_columnas.size(); ++i) {
        const int c = modelo->columnOf(m_columnas[i].campo);
        // A configured field that the model doesn't have is skipped, and the others keep their
        // order.
        if (c < 0) {
            continue;
        }
        m_dataSet->field(m_columnas[i].campo).setDisplayLabel(m_columnas[i].titulo);
        m_grid->setColumnHidden(c, false);
        QHeaderView *cabecera = m_grid->horizontalHeader();
        // moveSection works with visual positions while c is a model column. Earlier moves may
        // have shifted it, so its present place is looked up on each pass.
        cabecera->moveSection(cabecera->visualIndex(c), int(i));
    }
    m_grid->horizontalHeader()->setStretchLastSection(true);
}

void EscogeGrid::showEvent(QShowEvent *event)
{
    VelaDlgModal::showEvent(event);
    m_resultado.clear();
    conecta();
    m_grid->resizeColumnsToContents();
    m_grid->setFocus(Qt::OtherFocusReason);
}

void EscogeGrid::done(int result)
{
    // The text is taken while the grid is still bound and the filter is on; after the next steps
    // the current row may be another.
    m_resultado = result == mrOk ? getFormula() : QString();
    m_grid->setDataSet(nullptr);
    VelaDlgModal::done(result);
    if (!m_filtro.isEmpty() && m_dataSet != nullptr && m_dataSet->isActive()) {
        m_dataSet->setFiltered(false);
        m_dataSet->setFilter(QString());
    }
}

} // namespace cardo
