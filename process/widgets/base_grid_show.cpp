/*
 * Shows the rows of a data set in a resizable modal form whose columns can be neither moved nor
 * resized by the user. The data set has to be bound with setDataset before the form is shown,
 * because showEvent measures the columns the grid has at that moment.
 */
#include "process/widgets/base_grid_show.h"

#include "ui/data/vela_grid.h"

#include <QHeaderView>
#include <QVBoxLayout>

#include <algorithm>

namespace cardo {

BaseGridShow::BaseGridShow(QWidget *parent)
    : VelaDlgModal(parent)
{
    setObjectName(QStringLiteral("BaseGridShow"));
    setSizeGripEnabled(true);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    m_grid = new VelaGrid(areaCliente());
    m_grid->setObjectName(QStringLiteral("VelaDBGrid"));
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_grid->horizontalHeader()->setSectionsMovable(false);
    auto *area = new QVBoxLayout(areaCliente());
    area->setContentsMargins(4, 4, 4, 4);
    area->addWidget(m_grid);
    resize(600, 400);
}

BaseGridShow::~BaseGridShow()
{
    // The grid is a child widget and outlives this body, so it lets go of the data set first.
    m_grid->setDataSet(nullptr);
}

void BaseGridShow::setDataset(ClientDataSet *dataSet)
{
    m_dataset = dataSet;
    m_grid->setDataSet(dataSet);
}

void BaseGridShow::showEvent(QShowEvent *event)
{
    const QFontMetrics metricas(font());
    for (int c = 0; c < m_grid->model()->columnCount(); ++c) {
        const QString caption = m_grid->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        m_grid->resizeColumnToContents(c);
        // The wider of the two wins: a measured width of 60 and a caption of 80 pixels give 110.
        m_grid->setColumnWidth(c, std::max(m_grid->columnWidth(c), metricas.horizontalAdvance(caption) + 30));
        m_grid->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Fixed);
    }
    VelaDlgModal::showEvent(event);
}

} // namespace cardo
