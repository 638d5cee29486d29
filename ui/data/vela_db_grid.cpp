/*
 * Shows a data set as an editable table whose leading columns can be frozen by a second view laid
 * over it, sharing its model and selection. The frozen count is set in setFixedCols, which limits
 * it; aplicaCongeladas then chooses and sizes the columns, and ajustaCongeladas places the
 * overlay. Model resets, resizes and geometry updates run parts of that path again. The key, mouse
 * and cursor overrides turn the user away from frozen cells, and a change of the current row moves
 * the data set's record.
 */
#include "ui/data/vela_db_grid.h"

#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/silent_abort.h"
#include "foundation/widgets/vela_dialogo.h"
#include "ui/data/ancho_titulos.h"
#include "ui/data/indicador_renglon.h"
#include "ui/data/titulos_grid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QScrollBar>

namespace cardo {

VelaDbGrid::VelaDbGrid(QWidget *parent)
    : QTableView(parent)
    , m_model(new DataSetTableModel(nullptr, this))
{
    // The narrow row header is an indicator of the current row, never a column of row numbers.
    // Put in before the model, so that only it (not the default header it replaces) is set up
    // on the model.
    setVerticalHeader(new IndicadorRenglon(this));
    setHorizontalHeader(new TitulosGrid(this));
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    // Taken once from the font at construction: a font 15 pixels high gives rows of 21.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setFixedWidth(11);
    horizontalHeader()->setSectionsClickable(true);
    // TitulosGrid turns this on in its constructor, so it has to be turned off after the header is
    // made.
    horizontalHeader()->setHighlightSections(false);

    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int logical) {
        // Asked at each click, so connecting or disconnecting a listener later changes what the
        // next click does.
        if (isSignalConnected(QMetaMethod::fromSignal(&VelaDbGrid::titleClicked))) {
            emit titleClicked(logical);
        } else {
            ordenarPor(logical);
        }
    });
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        // The overlay keeps its own widths, so a frozen column's new width is copied and the
        // overlay resized. With 2 frozen, this happens for columns 0 and 1 only.
        if (logical < m_fixedCols && m_congeladas != nullptr) {
            m_congeladas->setColumnWidth(logical, size);
            ajustaCongeladas();
        }
    });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        // A reset can change the number of columns, so the count is limited and applied again
        // first; titles widened afterwards reach the overlay through sectionResized.
        setFixedCols(m_fixedCols);
        ensanchaColumnasATitulos(*this);
    });
    // Connected after setModel, which gives the view a new selection model; a connection to an
    // earlier one would not see these moves.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                if (current.isValid()) {
                    // Errors from moving the record end here, because Qt does not support
                    // exceptions leaving a slot; a SilentAbort shows nothing.
                    try {
                        m_model->setCurrentRow(current.row());
                    } catch (const SilentAbort &) {
                    } catch (const Error &e) {
                        dialogoError(QString(), e.message(), 0);
                    }
                }
            });
}

VelaDbGrid::~VelaDbGrid() = default;

void VelaDbGrid::setDataSet(ClientDataSet *dataSet)
{
    m_model->setDataSet(dataSet);
}

bool VelaDbGrid::isIndicatorShown() const
{
    return !verticalHeader()->isHidden();
}

void VelaDbGrid::setIndicatorShown(bool shown)
{
    verticalHeader()->setVisible(shown);
    // The overlay's left edge depends on the indicator's width, so it is placed again.
    setFixedCols(m_fixedCols);
}

void VelaDbGrid::setFixedCols(int count)
{
    int fijas = std::max(count, 0);
    const int columnas = m_model->columnCount();
    const bool activo = m_model->dataSet() != nullptr && m_model->dataSet()->isActive();
    // Without an active data set of more than one column the count is kept as asked, so it can be
    // set before the data arrives.
    if (activo && columnas > 1) {
        fijas = std::min(fijas, columnas - 1);
    }
    // The limited count replaces the one asked for: 5 asked with 4 columns stores 3, and a later
    // reset with 10 columns still gives 3.
    m_fixedCols = fijas;
    aplicaCongeladas();
}

// The frozen columns are a second view of the same model and selection laid over the left of
// this one, scrolling only vertically; built the first time a column is frozen (most grids
// freeze none, and a view costs its headers' set-up on every reset of the model).
void VelaDbGrid::creaCongeladas()
{
    m_congeladas = new QTableView(this);
    m_congeladas->setObjectName(QStringLiteral("congeladas"));
    m_congeladas->setModel(m_model);
    m_congeladas->setSelectionModel(selectionModel());
    // The keyboard stays with the main view, whose key handling knows about the frozen columns.
    m_congeladas->setFocusPolicy(Qt::NoFocus);
    m_congeladas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_congeladas->verticalHeader()->hide();
    // Rows of another height would not line up with those of the main view.
    m_congeladas->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    m_congeladas->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_congeladas->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_congeladas->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_congeladas->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_congeladas->setFrameShape(QFrame::NoFrame);
    m_congeladas->viewport()->installEventFilter(this);
    m_congeladas->hide();
    // The main viewport must lie under the overlay, or it would cover the frozen columns.
    viewport()->stackUnder(m_congeladas);
    // Each scroll bar drives the other. This does not loop, since setting a value a scroll bar
    // already has emits no signal.
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, m_congeladas->verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(m_congeladas->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
            &QAbstractSlider::setValue);
    // Built while this view may be scrolled: it takes the same position once it is laid out.
    connect(m_congeladas->verticalScrollBar(), &QAbstractSlider::rangeChanged, this,
            [this] { m_congeladas->verticalScrollBar()->setValue(verticalScrollBar()->value()); });
}

void VelaDbGrid::aplicaCongeladas()
{
    const int columnas = m_model->columnCount();
    // The stored count can exceed the columns while no data set is active, so it is limited again
    // here.
    const int fijas = std::min(m_fixedCols, columnas);
    if (m_congeladas == nullptr) {
        if (fijas <= 0) {
            return;
        }
        creaCongeladas();
    }
    for (int c = 0; c < columnas; ++c) {
        // The overlay has the whole model, so the columns that scroll are hidden in it: with 2
        // frozen of 5, columns 2 to 4.
        m_congeladas->setColumnHidden(c, c >= fijas);
        if (c < fijas) {
            m_congeladas->setColumnWidth(c, columnWidth(c));
        }
    }
    m_congeladas->setVisible(fijas > 0 && isVisible());
    // The current cell may stand in a column that has just been frozen; it moves along its row to
    // the first free one.
    if (fijas > 0 && currentIndex().isValid() && currentIndex().column() < fijas) {
        irAPrimeraLibre();
    }
    ajustaCongeladas();
}

void VelaDbGrid::ajustaCongeladas()
{
    // Resizes and geometry updates also come here in a grid that never froze a column.
    if (m_congeladas == nullptr) {
        return;
    }
    const int fijas = std::min(m_fixedCols, m_model->columnCount());
    int ancho = 0;
    for (int c = 0; c < fijas; ++c) {
        ancho += columnWidth(c);
    }
    // With a frame of 1, an indicator of 11 and frozen widths of 80 and 50, the overlay starts at
    // 12 and is 130 wide. Its height takes in the header, so its own titles cover those beneath.
    const int izquierda = frameWidth() + (isIndicatorShown() ? verticalHeader()->width() : 0);
    m_congeladas->setGeometry(izquierda, frameWidth(), ancho,
                              viewport()->height() + horizontalHeader()->height());
    m_congeladas->setVisible(fijas > 0 && ancho > 0);
}

int VelaDbGrid::primeraLibre() const
{
    // Columns count from 0, so the frozen count is also the index of the first free column: 2
    // frozen of 5 gives 2. The limit keeps it on the last column, or at 0 in an empty model.
    return std::min(m_fixedCols, std::max(0, m_model->columnCount() - 1));
}

void VelaDbGrid::irAPrimeraLibre()
{
    // With no current cell the row is -1, taken as the first; a grid without rows is left alone.
    const int row = std::max(0, currentIndex().row());
    if (row < m_model->rowCount()) {
        setCurrentIndex(m_model->index(row, primeraLibre()));
    }
}

void VelaDbGrid::irAlRenglonActual(const QString &campo)
{
    const int row = m_model->currentRow();
    if (row < 0 || row >= m_model->rowCount()) {
        return;
    }
    int column = campo.isEmpty() ? -1 : m_model->columnOf(campo);
    if (column < 0) {
        // No field named, or one not shown, keeps the current column, moved right to the first
        // free one if it is frozen or there is none.
        column = std::max(currentIndex().column(), primeraLibre());
    }
    setCurrentIndex(m_model->index(row, column));
    scrollTo(currentIndex());
}

void VelaDbGrid::terminaEdicionCelda()
{
    if (state() != QAbstractItemView::EditingState || !currentIndex().isValid()) {
        return;
    }
    // Qt opens an editor on the cell's buddy index, so it is looked up there. The text is
    // committed before the editor closes, and NoHint keeps the view from opening another.
    if (QWidget *editor = indexWidget(m_model->buddy(currentIndex()))) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void VelaDbGrid::ordenarPor(int column)
{
    const Field *field = m_model->fieldAt(column);
    if (field == nullptr || !field->dataSet().isActive()) {
        return;
    }
    try {
        if (field->fieldKind() == FieldKind::Data) {
            field->dataSet().setIndexFieldNames(field->fieldName());
        } else if (field->fieldKind() == FieldKind::Lookup) {
            // A lookup column is ordered by its key values, so the texts shown may not come out
            // alphabetical. Other kinds of field leave the order as it is.
            field->dataSet().setIndexFieldNames(field->keyFields());
        }
    } catch (const SilentAbort &) {
    } catch (const Error &e) {
        dialogoError(QString(), e.message(), 0);
    }
}

void VelaDbGrid::keyPressEvent(QKeyEvent *event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const bool filas = selectionBehavior() == QAbstractItemView::SelectRows;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        emit recordActivated(Enter);
        return;
    case Qt::Key_Home:
        // Ctrl is not looked at here: with frozen columns, Ctrl+Home also stays on its row.
        if (m_fixedCols > 0) {
            event->accept();
            irAPrimeraLibre();
            return;
        }
        break;
    case Qt::Key_Left:
        if (m_fixedCols > 0 && ctrl) {
            event->accept();
            irAPrimeraLibre();
            return;
        }
        // When single cells are selected, Left stops at the edge: with 2 frozen, it is taken on
        // column 2 without a move.
        if (m_fixedCols > 0 && !filas && currentIndex().column() <= m_fixedCols) {
            event->accept();
            return;
        }
        break;
    case Qt::Key_Delete:
        if (ctrl) {
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QTableView::keyPressEvent(event);
}

// Cursor moves (Tab among them) never land on a frozen column.
QModelIndex VelaDbGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    QModelIndex next = QTableView::moveCursor(cursorAction, modifiers);
    if (next.isValid() && next.column() < m_fixedCols) {
        // The row the base class chose is kept and only the column changes: with 2 frozen, a Tab
        // that would land on row 4, column 0 goes to row 4, column 2.
        next = m_model->index(next.row(), primeraLibre());
    }
    return next;
}

void VelaDbGrid::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex at = indexAt(event->position().toPoint());
    if (at.isValid() && at.column() < m_fixedCols) {
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

void VelaDbGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Sent before the base class handles the click, and without checking that a cell lies under
    // the pointer.
    emit recordActivated(DobleClick);
    QTableView::mouseDoubleClickEvent(event);
}

bool VelaDbGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (m_congeladas != nullptr && watched == m_congeladas->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            // Stopped here, these presses and moves cannot select or edit through the overlay;
            // other events, the wheel among them, go on to it.
            return true;
        default:
            break;
        }
    }
    return QTableView::eventFilter(watched, event);
}

void VelaDbGrid::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    ajustaCongeladas();
}

void VelaDbGrid::updateGeometries()
{
    // The base class goes first because it lays out the headers and viewport that the overlay is
    // measured from.
    QTableView::updateGeometries();
    ajustaCongeladas();
}

} // namespace cardo
