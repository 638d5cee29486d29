/*
 * Presents a data set's records and visible fields as the rows and columns of a Qt table model.
 * Edits, moves and sorts asked by a view become calls on the data set; its notifications come back
 * through dataSetEvent, which adjusts the row count and emits the matching Qt signals. Reads find
 * the field with fieldAt and translate the row with viewRow, because the two sides number rows
 * differently while a record is being added or a change is being announced. The insert row, the
 * pending change and the row count describe that difference, so they must change in step with the
 * begin and end calls.
 */
#include "ui/data/data_set_table_model.h"

#include "foundation/cell_view.h"
#include "foundation/column_store.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/silent_abort.h"
#include "foundation/widgets/vela_dialogo.h"

#include <QScopedValueRollback>

#include <algorithm>

namespace cardo {

DataSetTableModel::DataSetTableModel(ClientDataSet *dataSet, QObject *parent)
    : QAbstractTableModel(parent)
{
    setDataSet(dataSet);
}

// The data set keeps this object in its observers, so the model must leave that list before it
// dies, or a later notification would reach a destroyed object.
DataSetTableModel::~DataSetTableModel()
{
    if (m_dataSet != nullptr) {
        m_dataSet->removeObserver(this);
    }
}

void DataSetTableModel::setDataSet(ClientDataSet *dataSet)
{
    // Giving the same data set again changes nothing, so it is not observed twice. A null one goes
    // on to the reset even when there was none before.
    if (dataSet == m_dataSet && dataSet != nullptr) {
        return;
    }
    if (m_dataSet != nullptr) {
        m_dataSet->removeObserver(this);
    }
    m_dataSet = dataSet;
    // The name belongs to an index of the former data set, and sort() must not delete an index of
    // that name in the new one.
    m_sortIndex.clear();
    if (m_dataSet != nullptr) {
        m_dataSet->addObserver(this);
    }
    reset();
}

// Fills m_columns with field indexes, the named fields first. With fields A, B and C, all visible,
// and the order "B", "A", "B", it gives 1, 0, 2, or 1, 0 when only the named ones are wanted. It
// emits nothing, so a caller that may change the columns has to wrap it in a model reset.
void DataSetTableModel::rebuildColumns()
{
    m_columns.clear();
    if (m_dataSet == nullptr) {
        return;
    }
    for (const QString &nombre : m_ordenColumnas) {
        const Field *f = m_dataSet->findField(nombre);
        // Names that match no field or a hidden one are skipped, and a repeated name keeps its
        // first place, so a field takes at most one column.
        if (f != nullptr && f->isVisible() &&
            std::find(m_columns.begin(), m_columns.end(), f->index()) == m_columns.end()) {
            m_columns.push_back(f->index());
        }
    }
    for (int i = 0; !m_soloOrdenadas && i < m_dataSet->fieldCount(); ++i) {
        if (m_dataSet->fieldAt(i).isVisible() &&
            std::find(m_columns.begin(), m_columns.end(), i) == m_columns.end()) {
            m_columns.push_back(i);
        }
    }
}

void DataSetTableModel::setColumnOrder(QStringList fieldNames, bool onlyThese)
{
    if (fieldNames == m_ordenColumnas && onlyThese == m_soloOrdenadas) {
        return;
    }
    m_ordenColumnas = std::move(fieldNames);
    m_soloOrdenadas = onlyThese;
    // Without a data set the order is just kept; the reset in setDataSet applies it later.
    if (m_dataSet != nullptr) {
        reset();
    }
}

void DataSetTableModel::rereadColumns()
{
    if (m_dataSet == nullptr) {
        return;
    }
    const std::vector<int> antes = m_columns;
    rebuildColumns();
    if (m_columns != antes) {
        // The old columns go back before the reset, because views may still query the model when
        // beginResetModel announces it and must find the layout they know. The reset then builds
        // the new columns again.
        m_columns = antes;
        reset();
    } else if (!m_columns.empty()) {
        emit headerDataChanged(Qt::Horizontal, 0, int(m_columns.size()) - 1);
    }
}

// Rebuilds the whole state from the data set. dataSetEvent also falls back on it when a
// notification does not fit the rows the model holds, so it must not rely on any earlier row count
// or pending change.
void DataSetTableModel::reset()
{
    beginResetModel();
    rebuildColumns();
    const bool active = m_dataSet != nullptr && m_dataSet->isActive();
    m_rows = active ? m_dataSet->recordCount() : 0;
    // recNo counts from 1 and model rows from 0.
    m_editRow = active && m_dataSet->state() == DataSetState::Edit ? m_dataSet->recNo() - 1 : -1;
    m_insertRow = active && m_dataSet->state() == DataSetState::Insert ? m_dataSet->pendingInsertRow() : -1;
    // recordCount does not include the record being added, so its row is counted apart: 5 records
    // and a new one give 6 rows.
    if (m_insertRow >= 0) {
        ++m_rows;
    }
    m_pending = Pending::None;
    m_idsValid = false;
    m_ids.clear();
    endResetModel();
}

QModelIndex DataSetTableModel::index(int row, int column, const QModelIndex &parent) const
{
    // The table is flat, so a valid parent has no children.
    if (parent.isValid() || row < 0 || column < 0 || row >= m_rows ||
        std::size_t(column) >= m_columns.size()) {
        return {};
    }
    return createIndex(row, column);
}

int DataSetTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int DataSetTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

Field *DataSetTableModel::fieldAt(int column) const
{
    // The last test covers a field list that has become shorter since the columns were built: the
    // stored index is then past its end and the column gives no field.
    if (m_dataSet == nullptr || column < 0 || std::size_t(column) >= m_columns.size() ||
        m_columns[std::size_t(column)] >= m_dataSet->fieldCount()) {
        return nullptr;
    }
    return &m_dataSet->fieldAt(m_columns[std::size_t(column)]);
}

int DataSetTableModel::columnOf(const QString &fieldName) const
{
    for (std::size_t c = 0; c < m_columns.size(); ++c) {
        const Field *f = fieldAt(int(c));
        if (f != nullptr && f->fieldName().compare(fieldName, Qt::CaseInsensitive) == 0) {
            return int(c);
        }
    }
    return -1;
}

// Checked here rather than with checkIndex, which logs every invalid index a view asks about.
bool DataSetTableModel::celdaValida(const QModelIndex &index) const
{
    // An index may outlive the rows or columns it was made for, so its position is compared with
    // the present counts.
    return index.isValid() && index.model() == this && index.row() < m_rows &&
           std::size_t(index.column()) < m_columns.size();
}

int DataSetTableModel::viewRow(int row) const
{
    // With the new record at model row 2, rows 0 and 1 read the same rows of the data set, row 2
    // reads the new record, and row 3 reads row 2.
    if (m_insertRow >= 0) {
        if (row == m_insertRow) {
            return kRenglonNuevo;
        }
        return row < m_insertRow ? row : row - 1;
    }
    // Here the data set has already changed and the model has not. After an insertion at 2, model
    // row 2 is found at 3; after a removal at 2, model row 2 has nothing left to read and model
    // row 3 is found at 2.
    switch (m_pending) {
    case Pending::None:
        return row;
    case Pending::Insert:
        return row < m_pendingFrom ? row : row + 1;
    case Pending::Remove:
        if (row == m_pendingFrom) {
            return -1;
        }
        return row < m_pendingFrom ? row : row - 1;
    // The moved row is read at its destination. For the others, the row is first taken out of the
    // count and then its new place is allowed for: in a move from 1 to 3, model row 2 becomes 1
    // and stays 1, row 3 becomes 2 and stays 2, and row 4 becomes 3 and ends at 4.
    case Pending::Move: {
        if (row == m_pendingFrom) {
            return m_pendingTo;
        }
        const int sinEl = row < m_pendingFrom ? row : row - 1;
        return sinEl < m_pendingTo ? sinEl : sinEl + 1;
    }
    }
    return row;
}

Qt::Alignment DataSetTableModel::alineacionDe(const Field &field)
{
    switch (field.alignment()) {
    case FieldAlignment::Left:
        return Qt::AlignVCenter | Qt::AlignLeft;
    case FieldAlignment::Right:
        return Qt::AlignVCenter | Qt::AlignRight;
    case FieldAlignment::Center:
        return Qt::AlignVCenter | Qt::AlignHCenter;
    }
    return Qt::AlignVCenter;
}

QVariant DataSetTableModel::data(const QModelIndex &index, int role) const
{
    if (!celdaValida(index)) {
        return {};
    }
    const Field *field = fieldAt(index.column());
    const int row = viewRow(index.row());
    // Only -1 means that there is nothing to read. The row being added is also negative
    // (kRenglonNuevo is -2), so a test for less than zero would blank it.
    if (field == nullptr || row == -1) {
        return {};
    }
    return cellData(*field, index.row(), row, role);
}

// A variant's clear() is not free even when it holds nothing; a delegate hands in the same
// empty answers cell after cell.
static void limpiaRol(QModelRoleData &roleData)
{
    if (roleData.data().isValid()) {
        roleData.clearData();
    }
}

void DataSetTableModel::multiData(const QModelIndex &index, QModelRoleDataSpan roleDataSpan) const
{
    const Field *field = celdaValida(index) ? fieldAt(index.column()) : nullptr;
    // A valid row implies a field, so the loop can dereference field whenever row is not -1.
    const int row = field != nullptr ? viewRow(index.row()) : -1;
    for (QModelRoleData &roleData : roleDataSpan) {
        // Each role has to be answered even for an invalid cell, since the caller may pass in
        // variants that still hold another cell's values.
        if (row == -1) {
            limpiaRol(roleData);
            continue;
        }
        // The two roles every painted cell asks go straight into the answer (a variant that
        // already holds a text takes the new one in place); the rest as data() answers them.
        switch (roleData.role()) {
        case Qt::DisplayRole:
            try {
                roleData.setData(displayTextAt(*field, row));
            } catch (const std::exception &) {
                limpiaRol(roleData);
            }
            break;
        case Qt::TextAlignmentRole:
            roleData.setData(alineacionDe(*field));
            break;
        case Qt::FontRole:
        case Qt::ForegroundRole:
        case Qt::BackgroundRole:
        case Qt::CheckStateRole:
        case Qt::DecorationRole:
            limpiaRol(roleData);
            break;
        default:
            roleData.setData(cellData(*field, index.row(), row, roleData.role()));
            break;
        }
    }
}

// Takes both row numbers: row addresses the data set's view, while modelRow is what currentRow()
// and recordId() work with. Swapping them would go unnoticed until a record is being added.
QVariant DataSetTableModel::cellData(const Field &field, int modelRow, int row, int role) const
{
    try {
        switch (role) {
        case Qt::DisplayRole:
            return displayTextAt(field, row);
        case Qt::EditRole:
            // The current or new record is read through the field's editing text; other rows have
            // just their display text to offer.
            if (row == kRenglonNuevo || modelRow == currentRow()) {
                return field.editText();
            }
            return field.displayText(row);
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(alineacionDe(field));
        case RecordIdRole:
            return QVariant::fromValue(recordId(modelRow));
        default:
            return {};
        }
    } catch (const std::exception &) {
        // A value that its handler cannot turn into text shows as nothing; the model never
        // lets an exception into the view.
        return {};
    }
}

QVariant DataSetTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        const Field *field = fieldAt(section);
        if (field == nullptr) {
            return {};
        }
        if (role == Qt::DisplayRole) {
            return field->displayLabel();
        }
        return {};
    }
    if (role == Qt::DisplayRole && section >= 0 && section < m_rows) {
        return section + 1;
    }
    return {};
}

Qt::ItemFlags DataSetTableModel::flags(const QModelIndex &index) const
{
    if (!celdaValida(index)) {
        return Qt::NoItemFlags;
    }
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    const Field *field = fieldAt(index.column());
    // Calculated and lookup columns are not editable, since only fields of kind Data pass. The
    // names in m_columnasSoloLectura are compared with their exact case, unlike the names given to
    // columnOf.
    if (!m_readOnly && field != nullptr && !field->isReadOnly() && field->fieldKind() == FieldKind::Data &&
        !m_columnasSoloLectura.contains(field->fieldName())) {
        f |= Qt::ItemIsEditable;
    }
    return f;
}

bool DataSetTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // No edit starts while a change is being announced, because the index then refers to rows the
    // data set has already rearranged.
    if (role != Qt::EditRole || !celdaValida(index) || !(flags(index) & Qt::ItemIsEditable) ||
        m_pending != Pending::None) {
        return false;
    }
    Field *field = fieldAt(index.column());
    try {
        // The order matters: edit() and setText() act on the current record, so the data set must
        // stand on the cell's row first.
        setCurrentRow(index.row());
        m_dataSet->edit();
        field->setText(value.toString());
    } catch (const SilentAbort &) {
        return false;
    } catch (const Error &e) {
        dialogoError(QString(), e.message(), 0);
        return false;
    }
    return true;
}

bool DataSetTableModel::submit()
{
    if (m_dataSet == nullptr || !m_dataSet->isEditing()) {
        return true;
    }
    // A view submits whenever its current row changes, also when it moves onto the row just
    // added: a new record that holds nothing yet is left as it is.
    if (m_insertRow >= 0 && !m_dataSet->isModified()) {
        return true;
    }
    try {
        m_dataSet->post();
    } catch (const SilentAbort &) {
        return false;
    } catch (const Error &e) {
        dialogoError(QString(), e.message(), 0);
        return false;
    }
    return true;
}

void DataSetTableModel::revert()
{
    if (m_dataSet != nullptr && m_dataSet->isEditing()) {
        m_dataSet->cancel();
    }
}

void DataSetTableModel::sort(int column, Qt::SortOrder order)
{
    // A column outside the range, such as the -1 that Qt uses for no sort column, gives no field
    // and leaves the present order alone.
    const Field *field = fieldAt(column);
    if (field == nullptr || !m_dataSet->isActive()) {
        return;
    }
    QString campos;
    if (field->fieldKind() == FieldKind::Data) {
        campos = field->fieldName();
    } else if (field->fieldKind() == FieldKind::Lookup) {
        // A lookup field is ordered by its key fields, so the rows follow the key and not
        // necessarily the text on show. Other kinds leave campos empty and are not sorted.
        campos = field->keyFields();
    }
    if (campos.isEmpty()) {
        return;
    }
    try {
        // A field "Nombre" gives the index "NombreIndex". Sorting it again in the other direction
        // reuses the name, so the earlier index has to be deleted before one with the new
        // direction is added.
        const QString nombre = campos + QStringLiteral("Index");
        const auto existe = [this](const QString &n) {
            return std::any_of(
                m_dataSet->indexDefs().begin(), m_dataSet->indexDefs().end(),
                [&n](const IndexDef &d) { return d.name.compare(n, Qt::CaseInsensitive) == 0; });
        };
        if (!m_sortIndex.isEmpty() && existe(m_sortIndex)) {
            m_dataSet->deleteIndex(m_sortIndex);
        }
        // Forgotten at once, so that a failure further down does not leave the name of a deleted
        // index behind.
        m_sortIndex.clear();
        // Header sorts own the "<field>Index" names: one of this name may be left by another grid
        // over the same data set, or by this one before it was given the data set again.
        if (existe(nombre)) {
            m_dataSet->deleteIndex(nombre);
        }
        m_dataSet->addIndex({nombre, campos, QString(), order == Qt::DescendingOrder});
        // Noted before the index is activated: if setIndexName throws, the next sort still knows
        // which index to remove.
        m_sortIndex = nombre;
        m_dataSet->setIndexName(nombre);
    } catch (const SilentAbort &) {
    } catch (const Error &e) {
        dialogoError(QString(), e.message(), 0);
    }
}

int DataSetTableModel::currentRow() const
{
    if (m_dataSet == nullptr || !m_dataSet->isActive()) {
        return -1;
    }
    // The new record comes first, since recNo does not give the model row where it is shown.
    if (m_insertRow >= 0) {
        return m_insertRow;
    }
    const int rec = m_dataSet->recNo();
    return rec > 0 ? rec - 1 : -1;
}

void DataSetTableModel::setCurrentRow(int row)
{
    // A view that follows the row being added as it appears or goes moves nothing.
    if (m_cambiandoNuevo) {
        return;
    }
    // Leaving the new record for another row: the target is translated before the data set moves,
    // as that move may make the new row disappear. With the new record at 2, a click on model row
    // 3 means row 2 of the data set, so recNo 3.
    if (m_insertRow >= 0 && row != m_insertRow) {
        row = row < m_insertRow ? row : row - 1;
        if (row >= 0 && row < m_dataSet->recordCount()) {
            m_dataSet->setRecNo(row + 1);
        }
        return;
    }
    // A request for the row that is already current stops here, so a view that echoes the data
    // set's position causes no further move.
    if (m_dataSet != nullptr && m_dataSet->isActive() && row >= 0 && row < m_rows && row != currentRow()) {
        m_dataSet->setRecNo(row + 1);
    }
}

// Outside an edit and between notifications the data set tells the id of any row at once. While
// a change is being announced the model's rows and the data set's differ, so the ids of the view
// are read once by visiting the rows with its controls disabled (what the model hears of that
// walk it ignores) and then kept in step with the row notifications. While a record is edited
// the rows cannot be visited, and only the current row's id is known.
void DataSetTableModel::ensureIds() const
{
    // m_walking also stops a nested call from starting a second walk.
    if (m_idsValid || m_dataSet == nullptr || m_walking) {
        return;
    }
    ClientDataSet &ds = *m_dataSet;
    if (!ds.isActive()) {
        m_ids.clear();
        m_idsValid = true;
        return;
    }
    if (ds.isEditing()) {
        return;
    }
    auto *self = const_cast<DataSetTableModel *>(this);
    self->m_walking = true;
    try {
        ClientDataSet::ControlsDisabled quietos(ds);
        // The walk moves the data set's cursor, so the position is saved and restored afterwards,
        // provided the record can still be found.
        const RecordId saved = ds.bookmark();
        std::vector<RecordId> ids;
        ids.reserve(std::size_t(ds.recordCount()));
        ds.first();
        while (!ds.eof() && !ds.isEmpty()) {
            ids.push_back(ds.bookmark());
            // A move that advances by nothing ends the walk, which could otherwise repeat the same
            // record for ever.
            if (ds.moveBy(1) == 0) {
                break;
            }
        }
        if (saved != kNoRecord && ds.bookmarkValid(saved)) {
            ds.gotoBookmark(saved);
        }
        m_ids = std::move(ids);
        // The ids are usable only if there is one per model row. Otherwise they stay invalid, and
        // recordId and rowOf answer that they found nothing.
        m_idsValid = int(m_ids.size()) == m_rows;
    } catch (const std::exception &) {
        m_idsValid = false;
    }
    // Cleared after the block has ended and quietos is gone, so that whatever the data set
    // announces on enabling its controls again is still ignored.
    self->m_walking = false;
}

// Tries the cheapest source first: the current record's bookmark, then the data set's own row
// lookup, and the cached ids when neither can be used. A new record has no id yet and gives
// kNoRecord.
RecordId DataSetTableModel::recordId(int row) const
{
    if (m_dataSet == nullptr || row < 0 || row >= m_rows) {
        return kNoRecord;
    }
    if (m_insertRow >= 0) {
        const int fila = viewRow(row);
        return fila == kRenglonNuevo ? kNoRecord : m_dataSet->recordIdAt(fila);
    }
    if (m_pending == Pending::None && row == currentRow()) {
        return m_dataSet->bookmark();
    }
    if (m_pending == Pending::None && !m_dataSet->isEditing()) {
        return m_dataSet->recordIdAt(row);
    }
    ensureIds();
    if (!m_idsValid || std::size_t(row) >= m_ids.size()) {
        return kNoRecord;
    }
    return m_ids[std::size_t(row)];
}

int DataSetTableModel::rowOf(RecordId id) const
{
    if (id == kNoRecord || m_dataSet == nullptr) {
        return -1;
    }
    if (m_insertRow >= 0) {
        const int fila = m_dataSet->rowOf(id);
        // The reverse of viewRow: records from the new row's place onwards are shown one row
        // lower, so with the new row at 2, row 2 of the data set is model row 3.
        return fila < 0 ? -1 : (fila < m_insertRow ? fila : fila + 1);
    }
    if (m_pending == Pending::None && m_dataSet->bookmark() == id) {
        return currentRow();
    }
    if (m_pending == Pending::None && !m_dataSet->isEditing()) {
        const int row = m_dataSet->rowOf(id);
        return row < m_rows ? row : -1;
    }
    ensureIds();
    if (!m_idsValid) {
        return -1;
    }
    const auto it = std::find(m_ids.begin(), m_ids.end(), id);
    return it == m_ids.end() ? -1 : int(it - m_ids.begin());
}

QString DataSetTableModel::cellText(int row, int column) const
{
    if (row < 0 || row >= m_rows || column < 0 || std::size_t(column) >= m_columns.size()) {
        return {};
    }
    const Field *field = fieldAt(column);
    const int fila = viewRow(row);
    if (field == nullptr || fila == -1) {
        return {};
    }
    try {
        return displayTextAt(*field, fila);
    } catch (const std::exception &) {
        return {};
    }
}

bool DataSetTableModel::showsStoredText(int column) const
{
    Field *field = fieldAt(column);
    // A text handler could return something other than the stored text, so its mere presence rules
    // the column out.
    return field != nullptr && field->fieldKind() == FieldKind::Data && !field->events().onGetText &&
           storageKindOf(field->dataType()) == StorageKind::Text;
}

bool DataSetTableModel::textFollowsValue(int column) const
{
    Field *field = fieldAt(column);
    if (field == nullptr || field->fieldKind() != FieldKind::Data || field->events().onGetText) {
        return false;
    }
    // A type without a storage kind gives an empty optional, which equals none of these kinds, so
    // the answer is false.
    const std::optional<StorageKind> kind = storageKindOf(field->dataType());
    return kind == StorageKind::Int32 || kind == StorageKind::Int64 || kind == StorageKind::Double ||
           kind == StorageKind::Bool;
}

void DataSetTableModel::cellsAt(std::span<const int> rows, int column, std::vector<CellView> &out) const
{
    const Field *field = fieldAt(column);
    if (field == nullptr) {
        out.assign(rows.size(), CellView());
        return;
    }
    // Outside a row being added or a change being announced, the model's rows are the view's.
    if (m_insertRow < 0 && m_pending == Pending::None) {
        field->cellsAt(rows, out);
        return;
    }
    // The model's rows as rows of the view; the row being added is read apart.
    std::vector<int> filas(rows.size());
    // With the new record at model row 1, rows 0, 1, 2 become 0, -2, 1. The field reads them in
    // one pass, and then the entry for -2 is replaced with the field's current cell.
    bool nuevo = false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int row = rows[i];
        // Rows outside the model are turned into -1 here, because viewRow does not check its
        // range.
        filas[i] = row >= 0 && row < m_rows ? viewRow(row) : -1;
        nuevo = nuevo || filas[i] == kRenglonNuevo;
    }
    field->cellsAt(filas, out);
    if (nuevo) {
        for (std::size_t i = 0; i < filas.size(); ++i) {
            if (filas[i] == kRenglonNuevo) {
                out[i] = field->cell();
            }
        }
    }
}

QString DataSetTableModel::textOfValue(int column, const CellView &cell) const
{
    const Field *field = fieldAt(column);
    if (field == nullptr) {
        return {};
    }
    try {
        return field->displayTextOf(cell);
    } catch (const std::exception &) {
        return {};
    }
}

int DataSetTableModel::charsOfValue(int column, const CellView &cell, char16_t *out) const
{
    const Field *field = fieldAt(column);
    return field != nullptr ? field->displayCharsOf(cell, out) : -1;
}

QString DataSetTableModel::fieldText(int row, const QString &fieldName) const
{
    const Field *f =
        m_dataSet == nullptr || row < 0 || row >= m_rows ? nullptr : m_dataSet->findField(fieldName);
    // Without a field the row is -1, which also keeps the code below from dereferencing f.
    const int renglon = f == nullptr ? -1 : viewRow(row);
    try {
        return renglon == -1 ? QString() : displayTextAt(*f, renglon);
    } catch (const std::exception &) {
        return {}; // as data() shows a text its handler cannot give
    }
}

QString DataSetTableModel::rowText(int row, const QString &separator) const
{
    QStringList parts;
    for (int c = 0; c < columnCount(); ++c) {
        parts << cellText(row, c);
    }
    return parts.join(separator);
}

void DataSetTableModel::rowChanged(int row)
{
    // Accepts the -1 that currentRow() gives when there is none. Without columns there would be no
    // valid last index to report.
    if (row < 0 || row >= m_rows || m_columns.empty()) {
        return;
    }
    emit dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
}

// Translates each notification into Qt's row signals. The data set has already changed when it
// arrives, so the count is compared with m_rows first; if the difference is not the one the event
// implies, the model resets instead of emitting signals that would not match its rows.
void DataSetTableModel::dataSetEvent(ClientDataSet &dataSet, const DataEventInfo &info)
{
    if (&dataSet != m_dataSet || m_walking) {
        return;
    }
    const int count = dataSet.isActive() ? dataSet.recordCount() : 0;
    switch (info.event) {
    case DataEvent::DataSetChanged:
        reset();
        return;
    case DataEvent::RowInserted:
        // The posted record takes the place of the row that stood for it, wherever the data set
        // put it.
        if (m_insertRow >= 0) {
            // m_rows already counts the new row: with 5 records and the new one it is 6, and so is
            // the count once posted. The row simply becomes an ordinary one, with no removal and
            // insertion for the views to follow.
            if (info.row == m_insertRow && count == m_rows) {
                m_insertRow = -1;
                m_idsValid = false;
                rowChanged(info.row);
                return;
            }
            // The record landed elsewhere, so its provisional row goes first. That takes m_rows
            // back to the count before posting, which the insertion below expects.
            quitaRenglonNuevo();
        }
        if (info.row < 0 || info.row > m_rows || count != m_rows + 1) {
            reset();
            return;
        }
        // The pending state covers just the begin call, when views may still read the old rows. It
        // ends together with the row count update, so that by endInsertRows the rows match the
        // data set directly.
        m_pending = Pending::Insert;
        m_pendingFrom = info.row;
        beginInsertRows(QModelIndex(), info.row, info.row);
        ++m_rows;
        m_pending = Pending::None;
        if (m_idsValid) {
            // The id comes from the bookmark, which takes the inserted record to be the current
            // one.
            m_ids.insert(m_ids.begin() + info.row, dataSet.bookmark());
        }
        endInsertRows();
        return;
    case DataEvent::RowDeleted:
        if (info.row < 0 || info.row >= m_rows || count != m_rows - 1) {
            reset();
            return;
        }
        m_pending = Pending::Remove;
        m_pendingFrom = info.row;
        beginRemoveRows(QModelIndex(), info.row, info.row);
        --m_rows;
        m_pending = Pending::None;
        if (m_idsValid) {
            m_ids.erase(m_ids.begin() + info.row);
        }
        if (m_editRow == info.row) {
            m_editRow = -1;
        }
        endRemoveRows();
        return;
    case DataEvent::RowMoved:
        if (info.row < 0 || info.row >= m_rows || info.toRow < 0 || info.toRow >= m_rows || count != m_rows) {
            reset();
            return;
        }
        if (info.row != info.toRow) {
            m_pending = Pending::Move;
            m_pendingFrom = info.row;
            m_pendingTo = info.toRow;
            beginMoveRows(QModelIndex(), info.row, info.row, QModelIndex(),
                          info.toRow > info.row ? info.toRow + 1 : info.toRow);
            m_pending = Pending::None;
            if (m_idsValid) {
                const RecordId id = m_ids[std::size_t(info.row)];
                // toRow is the final position, so inserting after the erase needs no adjustment.
                m_ids.erase(m_ids.begin() + info.row);
                m_ids.insert(m_ids.begin() + info.toRow, id);
            }
            endMoveRows();
        }
        m_editRow = -1;
        rowChanged(info.toRow);
        return;
    case DataEvent::RowChanged:
        rowChanged(info.row);
        return;
    case DataEvent::FieldChanged:
        rowChanged(currentRow());
        return;
    case DataEvent::StateChanged:
        if (dataSet.state() == DataSetState::Insert) {
            muestraRenglonNuevo();
            return;
        }
        // Any state other than insertion means that the new record was posted or cancelled. If its
        // row was already taken over by RowInserted, this does nothing; if the state change comes
        // first, the row goes here and RowInserted adds the record as an ordinary row.
        quitaRenglonNuevo();
        if (dataSet.state() == DataSetState::Edit) {
            m_editRow = currentRow();
        } else if (m_editRow >= 0) {
            // When the edit ends, the row is read again, since a cancelled edit brings back the
            // former values.
            rowChanged(m_editRow);
            m_editRow = -1;
        }
        return;
    case DataEvent::Scrolled:
    case DataEvent::UpdateRecord:
        return;
    }
}

void DataSetTableModel::muestraRenglonNuevo()
{
    if (m_insertRow >= 0) {
        return;
    }
    const int row = m_dataSet->pendingInsertRow();
    // A row equal to m_rows is valid and appends at the end. When the reset is taken instead, it
    // works out the new record's row itself.
    if (row < 0 || row > m_rows || m_dataSet->recordCount() != m_rows || m_pending != Pending::None) {
        reset();
        return;
    }
    // Views often change their current row in answer to these signals; while this flag is set,
    // setCurrentRow ignores them and the new record is not left by accident. The earlier value
    // returns on leaving the function.
    const QScopedValueRollback cambiando(m_cambiandoNuevo, true);
    beginInsertRows(QModelIndex(), row, row);
    // Set after beginInsertRows, so that a view reading during that signal still gets the rows
    // without the new one.
    m_insertRow = row;
    ++m_rows;
    m_idsValid = false;
    endInsertRows();
}

void DataSetTableModel::quitaRenglonNuevo()
{
    if (m_insertRow < 0) {
        return;
    }
    const QScopedValueRollback cambiando(m_cambiandoNuevo, true);
    const int row = m_insertRow;
    beginRemoveRows(QModelIndex(), row, row);
    // Kept until beginRemoveRows has returned, because views may still read the row that is about
    // to go.
    m_insertRow = -1;
    --m_rows;
    m_idsValid = false;
    endRemoveRows();
}

} // namespace cardo
