#pragma once

#include "foundation/client_data_set.h"
#include "foundation/data_set_observer.h"

#include <QAbstractTableModel>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace cardo {

// The one model through which a grid shows a data set: a row per row of the data set's view, a
// column per visible field. Texts are the fields' own display texts, alignment the field's;
// edits, sorting and filtering go through the data set, so what the grid shows and what is sent
// to the server never differ. The data set's notifications become the model's insert, remove,
// move, change and reset signals. Selections keep record ids (RecordIdRole), never row numbers.
//
// An edit through setData moves the data set to the row, puts it in edit mode and sets the
// field; the record stays in edit mode until submit(), a move to another row or the data set's
// own post. A row being added is one more row of the model, where the data set will put it, and
// shows the new record's values; every row of the data set stays visible beside it. It is the
// current row until it is posted or cancelled. The data set is not owned and must outlive the
// model, or be taken away with setDataSet(nullptr) first.
class DataSetTableModel final : public QAbstractTableModel, public DataSetObserver
{
    Q_OBJECT
public:
    enum Roles { RecordIdRole = Qt::UserRole + 1 };

    explicit DataSetTableModel(ClientDataSet *dataSet, QObject *parent = nullptr);
    ~DataSetTableModel() override;

    ClientDataSet *dataSet() const { return m_dataSet; }
    void setDataSet(ClientDataSet *dataSet);
    // No edits through the model.
    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    // Columns the user may not type into, though the field itself stays writable for the code
    // (a name that follows the employee's number, for instance).
    void setColumnasSoloLectura(QSet<QString> campos) { m_columnasSoloLectura = std::move(campos); }
    bool columnaSoloLectura(const QString &campo) const { return m_columnasSoloLectura.contains(campo); }
    // The visible fields so named (ignoring case) come first, in this order; the other visible
    // fields follow in the data set's order. A view that wants its own order then needs no
    // header moves, each of which lays the view out again. With onlyThese the other fields are
    // no columns at all: a view that would hide them needs neither their columns nor their
    // titles measured, each time the data set opens.
    void setColumnOrder(QStringList fieldNames, bool onlyThese = false);
    const QStringList &columnOrder() const { return m_ordenColumnas; }
    // The fields changed their visibility or titles: the columns are read again, in a reset when
    // they are no longer the same ones, else the titles alone. Without a data set it does
    // nothing.
    void rereadColumns();

    // Without the base class's round of virtual rowCount/columnCount calls: views ask for
    // an index per cell they paint.
    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Every role a delegate asks for a cell, with the cell found once (the view's delegate asks
    // seven roles per painted cell this way).
    void multiData(const QModelIndex &index, QModelRoleDataSpan roleDataSpan) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    // Posts a pending edit, but not a new record that holds nothing yet; false (after the error
    // box) when the data set refuses it.
    bool submit() override;
    void revert() override;
    // Orders the data set by the column's field.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // The field shown in a column; nullptr outside the columns.
    Field *fieldAt(int column) const;
    // The column of a field by name, ignoring case; -1 when it is not shown.
    int columnOf(const QString &fieldName) const;
    RecordId recordId(int row) const;
    // The row showing that record; -1 when none does.
    int rowOf(RecordId id) const;
    // Moves the data set to the row.
    void setCurrentRow(int row);
    int currentRow() const;

    // The text a cell shows (data() for the display role) without going through a variant;
    // empty outside the rows and columns.
    QString cellText(int row, int column) const;
    // Whether a column shows its stored texts as they are (a text data field without a text
    // handler); utf8Of then gives a cell's text as its stored bytes.
    bool showsStoredText(int column) const;
    // Whether a column's texts follow from its stored numbers, dates or flags alone (a data field
    // of such a type without a text handler): two cells of it with the same valueBitsOf show the
    // same text.
    bool textFollowsValue(int column) const;
    // The stored values of a column at many rows, read in one pass: out[i] is the cell of
    // rows[i], a null outside the rows (the row being edited or added reads its edit buffer).
    // Valid until the data set changes.
    void cellsAt(std::span<const int> rows, int column, std::vector<CellView> &out) const;
    // The stored UTF-8 bytes of a cell of a column that shows its stored texts; empty for a null.
    static std::string_view utf8Of(const CellView &cell) { return cell.rawBytes(); }
    // The bits of a cell's stored value in a column whose text follows its value (currency and
    // BCD by their ten-thousandths, so 7 and 7.0001 differ); std::nullopt for a null (shown
    // empty).
    static std::optional<std::uint64_t> valueBitsOf(const CellView &cell) { return cell.storedBits(); }
    // The text cellText gives for a cell that cellsAt read from a column whose text follows its
    // value.
    QString textOfValue(int column, const CellView &cell) const;
    // The same text written into out (room for kNumberCharsCapacity characters) when it is a
    // plain float or amount (Field::displayCharsOf): its length; -1 when textOfValue is needed.
    int charsOfValue(int column, const CellView &cell, char16_t *out) const;
    // A row as the grid shows it: the display texts of its columns joined by separator.
    QString rowText(int row, const QString &separator = QStringLiteral("|")) const;
    // The display text at a row of the model of a field of the data set, whether a column
    // shows it or not; empty without such a field or row, or when its text handler fails.
    QString fieldText(int row, const QString &fieldName) const;

    void dataSetEvent(ClientDataSet &dataSet, const DataEventInfo &info) override;

private:
    // The row of the data set's view that a row of the model reads (kRenglonNuevo for the row
    // being added, -1 for none): while a change is being announced the model still shows the
    // rows as they were before it.
    int viewRow(int row) const;
    static constexpr int kRenglonNuevo = -2;
    // The row being added appears and goes with the data set's insert state.
    void muestraRenglonNuevo();
    void quitaRenglonNuevo();
    bool celdaValida(const QModelIndex &index) const;
    QVariant cellData(const Field &field, int modelRow, int row, int role) const;
    // The display text of a row of the view (or of the row being added); throws what the field's
    // text handler throws.
    static QString displayTextAt(const Field &field, int row)
    {
        return row == kRenglonNuevo ? field.displayText() : field.displayText(row);
    }
    static Qt::Alignment alineacionDe(const Field &field);
    void rebuildColumns();
    void reset();
    void rowChanged(int row);
    void ensureIds() const;

    enum class Pending : unsigned char { None, Insert, Remove, Move };

    ClientDataSet *m_dataSet = nullptr;
    std::vector<int> m_columns; // field index per column
    int m_rows = 0;
    bool m_readOnly = false;
    QSet<QString> m_columnasSoloLectura;
    QStringList m_ordenColumnas;
    bool m_soloOrdenadas = false;
    int m_editRow = -1;
    int m_insertRow = -1; // the model's row of the record being added; -1 when none is
    bool m_cambiandoNuevo = false;
    Pending m_pending = Pending::None;
    int m_pendingFrom = -1;
    int m_pendingTo = -1;
    bool m_walking = false;
    QString m_sortIndex;
    mutable bool m_idsValid = false;
    mutable std::vector<RecordId> m_ids;
};

} // namespace cardo
