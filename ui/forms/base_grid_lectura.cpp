/*
 * Fills a query screen with a read-only grid and gives it four actions, reached by shortcut or
 * from the pop-up menu. The data source reports a replaced data set and conectaGridDatos passes it
 * to the grid. The overrides of the base's connection steps run the base first and then adjust the
 * grid or the filter. m_filtroGuardado and m_filtroApagado carry the filter from antesDesconectar
 * to despuesConectar, and olvidaApertura drops it in between. Minimum widths stay empty until
 * applyMinWidth runs; from then on respetaMinimo enforces them.
 */
#include "ui/forms/base_grid_lectura.h"

#include "foundation/widgets/atrapa_error.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_grid.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QVBoxLayout>

namespace cardo {

// The action is owned by parent and also added to it: a shortcut with widget context works only
// through a widget that holds the action.
static QAction *gridLecturaAccion(const char *nombre, const char *caption, const char *hint,
                                  const QKeySequence &atajo, QWidget *parent)
{
    auto *accion = new QAction(QString::fromUtf8(caption), parent);
    accion->setObjectName(QString::fromLatin1(nombre));
    accion->setToolTip(QString::fromUtf8(hint));
    accion->setStatusTip(QString::fromUtf8(hint));
    accion->setShortcut(atajo);
    // The keys answer only while the focus is in this screen or one of its children, so two
    // screens in one window can use the same shortcuts without ambiguity.
    accion->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    parent->addAction(accion);
    return accion;
}

BaseGridLectura::BaseGridLectura(QWidget *parent)
    : BaseConsulta(parent)
{
    m_grid = new VelaGrid(areaCliente());
    m_grid->setObjectName(QStringLiteral("VelaDBGrid"));
    m_grid->tableModel()->setReadOnly(true);
    auto *layout = new QVBoxLayout(areaCliente());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid->cajaGrupos());
    layout->addWidget(m_grid);
    conectaGrid(m_grid);

    m_imprimir = gridLecturaAccion("_A_Imprimir", "&Imprimir...", "Imprimir Forma Activa",
                                   QKeySequence(Qt::CTRL | Qt::Key_P), this);
    m_agregar = gridLecturaAccion("_E_Agregar", "&Agregar", "Agregar Un Registro",
                                  QKeySequence(Qt::SHIFT | Qt::Key_Insert), this);
    m_borrar = gridLecturaAccion("_E_Borrar", "&Borrar", "Borrar Registro",
                                 QKeySequence(Qt::SHIFT | Qt::Key_Delete), this);
    m_modificar = gridLecturaAccion("_E_Modificar", "&Modificar", "Modificar Registro",
                                    QKeySequence(Qt::CTRL | Qt::Key_Insert), this);
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("PopupMenu1"));
    m_popup->addAction(m_agregar);
    m_popup->addAction(m_borrar);
    m_popup->addAction(m_modificar);
    m_popup->addAction(m_imprimir);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position arrives in viewport coordinates, because the grid is a scroll area, so the
    // viewport and not the grid maps it to the screen.
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { m_popup->popup(m_grid->viewport()->mapToGlobal(pos)); });

    connect(m_imprimir, &QAction::triggered, this, enSlot(this, [this] { doPrint(); }));
    connect(m_agregar, &QAction::triggered, this, enSlot(this, [this] { doInsert(); }));
    connect(m_borrar, &QAction::triggered, this, enSlot(this, [this] { doDelete(); }));
    connect(m_modificar, &QAction::triggered, this, enSlot(this, [this] { doEdit(); }));
    connect(dataSource(), &DataSource::dataSetReplaced, this, &BaseGridLectura::conectaGridDatos);
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionResized, this, &BaseGridLectura::respetaMinimo);
    // Read before the user can sort, so that olvidaApertura has the initial mark to return to.
    m_ordenSeccion = m_grid->horizontalHeader()->sortIndicatorSection();
    m_ordenSentido = m_grid->horizontalHeader()->sortIndicatorOrder();
}

BaseGridLectura::~BaseGridLectura()
{
    // The base takes the data set away from the source after this part of the screen is gone.
    disconnect(dataSource(), nullptr, this, nullptr);
    // The grid is a child widget, deleted later by QWidget's destructor. It must let go of the
    // data set here, or it would still point at it while the base takes it away.
    m_grid->setDataSet(nullptr);
}

void BaseGridLectura::conectaGridDatos()
{
    // Both the dataSetReplaced signal and despuesConectar lead here; the comparison keeps the
    // second call from binding the same data set again.
    if (m_grid->dataSet() != dataSource()->dataSet()) {
        m_grid->setDataSet(dataSource()->dataSet());
        m_grid->tableModel()->setReadOnly(true);
    }
}

// A caption 60 pixels wide gives a minimum of 100: a column at 80 is widened to 100, one at 150
// stays as it is. Run it again when the columns change, since the minimums are kept by column
// number.
void BaseGridLectura::applyMinWidth()
{
    // The captions are the same at every showing: each is measured once for the screen's font.
    const int columnas = m_grid->model()->columnCount();
    // All start at zero because setColumnWidth below emits sectionResized, which enters
    // respetaMinimo during this loop; a column not yet measured then accepts its width.
    m_minimos.assign(std::size_t(columnas), 0);
    for (int c = 0; c < columnas; ++c) {
        const QString caption = m_grid->model()->headerData(c, Qt::Horizontal).toString();
        m_minimos[std::size_t(c)] = m_anchosTitulos.ancho(font(), caption) + 40;
        if (m_grid->columnWidth(c) < m_minimos[std::size_t(c)]) {
            m_grid->setColumnWidth(c, m_minimos[std::size_t(c)]);
        }
    }
}

// Setting the width emits sectionResized and enters here again. With a minimum of 100, a drag to
// 70 sets 100, and the second call stops because 100 is not below 100. A column without a measured
// minimum keeps its width.
void BaseGridLectura::respetaMinimo(int column, int /*oldSize*/, int newSize)
{
    if (column >= 0 && std::size_t(column) < m_minimos.size() && newSize < m_minimos[std::size_t(column)]) {
        m_grid->setColumnWidth(column, m_minimos[std::size_t(column)]);
    }
}

void BaseGridLectura::creaColumnaSumatoria(int column, int formato, const QString &textoSumatoria,
                                           TipoSumatoria tipo)
{
    m_grid->creaSumatoriaColumna(column, formato, textoSumatoria, tipo);
}

void BaseGridLectura::olvidaApertura()
{
    BaseConsulta::olvidaApertura();
    m_grid->desagrupa();
    m_grid->liberaListasFiltro();
    m_grid->horizontalHeader()->setSortIndicatorShown(false);
    m_grid->horizontalHeader()->setSortIndicator(m_ordenSeccion, m_ordenSentido);
    ClientDataSet *dataSet = dataSource()->dataSet();
    if (dataSet != nullptr && dataSet->isActive() && dataSet->isFiltered()) {
        dataSet->setFiltered(false);
    }
    // Without this, a filter stored by an earlier antesDesconectar would come back at the next
    // despuesConectar.
    m_filtroGuardado.clear();
    m_filtroApagado = false;
}

void BaseGridLectura::despuesReconectar()
{
    BaseConsulta::despuesReconectar();
    // The filter lists are built from the data set's rows, which may differ after a reconnection.
    m_grid->liberaListasFiltro();
}

void BaseGridLectura::despuesRefrescar()
{
    BaseConsulta::despuesRefrescar();
    m_grid->liberaListasFiltro();
}

void BaseGridLectura::despuesConectar()
{
    BaseConsulta::despuesConectar();
    // The grid gets the current data set before the filter is put back on it.
    conectaGridDatos();
    ClientDataSet *dataSet = dataSource()->dataSet();
    if (m_filtroApagado && dataSet != nullptr && dataSet->isActive()) {
        dataSet->setFilter(m_filtroGuardado);
        dataSet->setFiltered(true);
    }
    // Cleared even when the data set was missing or inactive: the stored filter gets one chance to
    // return, not a later one.
    m_filtroApagado = false;
}

// A second call in a row finds the filter already off and leaves the stored text alone. The text
// is read before the switch, and only an active data set is touched.
void BaseGridLectura::antesDesconectar()
{
    BaseConsulta::antesDesconectar();
    ClientDataSet *dataSet = dataSource()->dataSet();
    if (dataSet != nullptr && dataSet->isActive() && dataSet->isFiltered()) {
        m_filtroGuardado = dataSet->filter();
        m_filtroApagado = true;
        dataSet->setFiltered(false);
    }
}

void BaseGridLectura::showEvent(QShowEvent *event)
{
    BaseConsulta::showEvent(event);
    m_grid->resizeColumnsToContents();
    // Fitting to the contents can ask for less than a caption needs, so the minimums are applied
    // after it. The old size is not used, hence the 0.
    for (std::size_t c = 0; c < m_minimos.size(); ++c) {
        respetaMinimo(int(c), 0, m_grid->columnWidth(int(c)));
    }
}

void BaseGridLectura::closeEvent(QCloseEvent *event)
{
    m_grid->liberaListasFiltro();
    BaseConsulta::closeEvent(event);
}

} // namespace cardo
