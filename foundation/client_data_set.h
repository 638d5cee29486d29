#pragma once

#include "foundation/column_store.h"
#include "foundation/data_set_events.h"
#include "foundation/data_set_observer.h"
#include "foundation/field.h"
#include "foundation/field_def.h"
#include "foundation/filter_expression.h"
#include "foundation/ole_variant.h"

#include <QByteArray>
#include <QHash>
#include <QScopedValueRollback>
#include <QString>
#include <QVariant>

#include <concepts>
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace cardo {

struct PacketContent;

enum class DataSetState : std::uint8_t { Inactive, Browse, Edit, Insert };

// How locate() compares texts: ignoring case, and matching any text that starts with the value.
// Other types always compare exactly.
struct LocateOptions final
{
    bool caseInsensitive = false;
    bool partialKey = false;
};

// A named index: its key fields (a ";"-list), ascending unless descending is set (every field)
// or the field is named in descFields. Its texts sort in Spanish alphabetical order (see
// SpanishCollation), ignoring case when caseInsensitive is set (every field) or the field is named
// in caseInsFields; with codePoint they sort by code point instead (a binary order, which never
// ignores case).
struct IndexDef final
{
    IndexDef(QString name = {}, QString fields = {}, QString descFields = {}, bool descending = false)
        : name(std::move(name))
        , fields(std::move(fields))
        , descFields(std::move(descFields))
        , descending(descending)
    {}

    QString name;
    QString fields;
    QString descFields;
    bool descending = false;
    QString caseInsFields;
    bool caseInsensitive = false;
    bool codePoint = false;
};

// Bookmarks are record ids: a row keeps its id through edits, sorting and filtering, and an id
// is never given to another row of the same data set.
using RecordId = qint64;
constexpr RecordId kNoRecord = -1;

// The in-memory data set that screens, grids and data modules work on: typed fields, a cursor
// over the rows, edit and insert states with their events, and a change log from which the delta
// sent to the server is built, undone or merged.
//
// Rows live by column in a ColumnStore. Each row (record) points to the slot holding its current
// values and to the slot holding its original values (as last loaded or merged; none for a row
// inserted since). Posting an edit appends a new slot, so the original and every intermediate
// version stay available for oldCell(), delta() and undoLastChange(); merging the log makes the
// current slots original and lets the others be compacted away. The rows and the log are one
// block shared with clones; the cursor, the view (filter, index, range) and the edit buffer are
// each data set's own.
class ClientDataSet
{
public:
    ClientDataSet();
    virtual ~ClientDataSet();
    ClientDataSet(const ClientDataSet &) = delete;
    ClientDataSet &operator=(const ClientDataSet &) = delete;

    // The component name, used in messages.
    const QString &name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }

    DataSetEvents &events() { return m_events; }

    // Field definitions for a table built by code; createDataSet() makes the fields and opens an
    // empty data set with them. Definitions may change only while the data set is closed.
    const std::vector<FieldDef> &fieldDefs() const { return m_defs; }
    void addFieldDef(const FieldDef &def);
    void clearFieldDefs();
    void createDataSet();

    int fieldCount() const { return int(m_fields.size()); }
    Field &fieldAt(int index) const { return *m_fields[std::size_t(index)]; }
    // Counts the times the fields were made or kept for new data (each open of new data) or one
    // was added: a screen bound to the fields binds again only when it changed. New data of the
    // same fields keeps the data fields themselves (see setData).
    quint64 generacionCampos() const { return m_generacionCampos; }
    // Fields by name, ignoring case. field() raises the field-not-found error; findField() gives
    // nullptr.
    Field &field(const QString &name) const;
    Field *findField(const QString &name) const;

    // A field filled by the onCalcFields event for each row read, never stored nor sent.
    Field &addCalculatedField(const QString &name, FieldType type, int size = 0);
    // A read-only field showing resultField of the first row of source (in its view) whose
    // lookupKeyFields equal this data set's keyFields (";"-lists of the same length). With no key
    // fields it has no result and reads null. Source must outlive this data set's fields.
    Field &addLookupField(const QString &name, ClientDataSet &source, const QString &keyFields,
                          const QString &lookupKeyFields, const QString &resultField);

    // The unique key that posts must respect (also carried by data packets): a post that would
    // duplicate it raises "Key violation." through onPostError. Empty: no key.
    QString uniqueKeyFields() const;
    void setUniqueKeyFields(const QString &fields);

    bool isActive() const { return m_state != DataSetState::Inactive; }
    // Closing abandons an unposted edit and lets the rows and the change log go; the fields stay
    // until new data or definitions arrive.
    void close();

    // The whole data packet of the current rows (no pending edit, no change log).
    QByteArray data() const;
    // Becomes the packet's data: closes, makes the fields again from the packet, opens with no
    // pending changes. A damaged packet raises a DataSetError and leaves the data set unchanged.
    // When the packet's fields are those the data set has (names, types and sizes, in order), its
    // data fields are kept, each reset as a new one would be (the packet's required and
    // read-only flags, no handlers, no tag, its presentation), and the calculated and lookup
    // fields made again by the creation event; any other packet makes every field anew. A small
    // packet read again with the very same bytes is not decoded once more.
    void setData(const QByteArray &packet);
    // The same for a packet already decoded.
    void setData(PacketContent &&content);
    // Becomes these rows, one slot each in order, as setData would with their packet but without
    // one: for a reader that builds the rows itself, with its texts in valid UTF-8. The store's
    // columns must follow the fields' storage; otherwise a DataSetError leaves the data set
    // unchanged.
    void setRows(ColumnStore rows);
    // Becomes a copy of source's data as setData(source.data()) would make it (the fields, the
    // key, the current rows in their natural order; no pending edit, no change log), copied
    // column by column without a packet in between: the lookup copy that a catalogue takes of
    // itself before an insert. A source that is not open raises its error; copying a data set into
    // itself changes nothing.
    void copiaDatos(const ClientDataSet &source);
    // The same for the rows the source shows: those its filter and range keep, in its order (what
    // a grid over it lists).
    void copiaVista(const ClientDataSet &source);
    // The packet written to a file and read back whole (the local cache files). Writing goes
    // through a temporary file that replaces the old one only when complete, so a failed write
    // leaves the previous file as it was. Failures raise a DataSetError naming the file.
    void saveToFile(const QString &path) const;
    void loadFromFile(const QString &path);
    // Removes every row and clears the change log (no deletions are logged).
    void emptyDataSet();

    DataSetState state() const { return m_state; }
    bool isEditing() const { return m_state == DataSetState::Edit || m_state == DataSetState::Insert; }
    // A field was set since edit, insert or append.
    bool isModified() const { return m_modified; }
    void append();
    // Appends count records at the end, each one posted as post() posts it (the before-post
    // event, the required fields, the unique key, the change log, the after-post event). The
    // first starts as append() starts one, new-record event included, and so does any record
    // after a handler edited or appended while the one before it was posted; every other record
    // starts with the values of the record posted before it (its nested data sets empty) without
    // the new-record event. fill(i, fresh) writes record i's values: all of them when fresh (the
    // record started as append() starts one), otherwise only what differs from the record before.
    // A record that fails to post raises its error with the records before it posted and the
    // failing one left in insert mode, as the same append and post loop leaves them.
    void appendRecords(qsizetype count, const std::function<void(qsizetype, bool)> &fill);
    void insert();
    void edit();
    void post();
    void cancel();
    void deleteRecord();
    // Writes one data field of many rows: for each pair in turn, what gotoBookmark(id), edit(),
    // field.setAsString(value) and post() would do to the rows, the change log (one change per
    // pair, which undoLastChange takes back one at a time), the delta and the reconcile, in one
    // pass: the values converted first, the rows' new versions appended column by column, the
    // observers told once (DataSetChanged). It fires no per-row events and leaves the cursor on
    // its row. Where something could see each row go by (edit or post handlers, the field's
    // onValidate or onChange, the field in the unique key, the order or the filter, clones, a
    // master or nested details) it takes exactly those steps row by row, then goes back to the
    // row it was on. A pending edit is posted first. A bookmark that is no row of the view, a
    // value the field does not take or a row left without a required value raises its error
    // with every row as it was (only with the change log off may the rows before it stay
    // written when a handler refuses one); failing, when given, then holds that pair's index.
    void postFieldStrings(Field &field, const std::vector<std::pair<RecordId, QString>> &values,
                          std::size_t *failing = nullptr);
    // The same with the values as UTF-8, each as setAsString(QString::fromUtf8(value)) would take
    // it; the views must stay valid for the call. Well-formed text that fits a text field goes in
    // as it is, with no conversion.
    void postFieldStrings(Field &field, const std::vector<std::pair<RecordId, std::string_view>> &values,
                          std::size_t *failing = nullptr);

    void first();
    void last();
    void next();
    void prior();
    // Moves by up to distance rows (negative: backwards); returns how many rows it moved.
    int moveBy(int distance);
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    bool isEmpty() const { return viewSize() == 0; }
    int recordCount() const { return int(viewSize()); }
    // 1-based position of the current row; -1 when there is none (empty, or inserting).
    int recNo() const;
    // Moves to the row of that number; a number outside 1..recordCount is ignored.
    void setRecNo(int recNo);

    RecordId bookmark() const;
    // The record id (bookmark) of the row at a 0-based position of the view, without moving the
    // cursor; kNoRecord outside the view.
    RecordId recordIdAt(int row) const;
    // The 0-based position in the view of the row with that record id; -1 when it is not shown.
    int rowOf(RecordId id) const;
    // While inserting: the 0-based position in the view where the new row stands until it is
    // posted (the rows from there on come after it); -1 when not inserting.
    int pendingInsertRow() const;
    // Tells the observers that the controls showing this field should take the focus.
    void focusField(const Field &field);
    bool bookmarkValid(RecordId id) const;
    // Moves to the row; raises a DataSetError when the bookmark is not valid.
    void gotoBookmark(RecordId id);

    // Moves to the first row, in view order, whose key fields (a ";"-list of names) equal the
    // values, each converted to its field's type first (a text "007" finds the integer 7; a value
    // that does not convert raises its ConversionError). A null finds nulls. True when found;
    // otherwise the cursor stays where it was.
    bool locate(const QString &keyFields, const QList<OleVariant> &values, LocateOptions options = {});
    bool locate(const QString &keyField, const OleVariant &value, LocateOptions options = {});
    // The same with Qt variants (a QDate or QDateTime is a date). Only exact QVariant arguments
    // come here, so that a literal goes to the variant overloads above.
    template <typename V>
    requires std::same_as<V, QVariant>
    bool locate(const QString &keyField, const V &value, LocateOptions options = {})
    {
        return locateQt(keyField, QVariantList{value}, options);
    }
    template <typename L>
    requires std::same_as<L, QVariantList>
    bool locate(const QString &keyFields, const L &values, LocateOptions options = {})
    {
        return locateQt(keyFields, values, options);
    }

    // The filter text (see FilterExpression for its grammar) and the filtered flag. Both, with
    // the onFilterRecord event, apply only while filtered is on; switching it on or changing the
    // text while it is on parses the text (raising a DataSetError for a bad one, which changes
    // nothing) and moves to the first visible row. They survive new data.
    const QString &filter() const { return m_filterText; }
    void setFilter(const QString &text);
    bool isFiltered() const { return m_filtered; }
    void setFiltered(bool on);

    // The order of the rows: the natural (packet) order, or an index given by field names
    // (ascending, texts by code point) or by the name of an index definition (texts in Spanish
    // order unless it asks for code points). Sorting is stable (equal keys keep the order in which
    // the rows were added: by record), nulls come first (last where descending); the cursor goes
    // to the first row. Setting one form clears the other; both survive new data.
    const QString &indexFieldNames() const { return m_indexFieldNames; }
    void setIndexFieldNames(const QString &fields);
    const QString &indexName() const { return m_indexName; }
    void setIndexName(const QString &name);
    const std::vector<IndexDef> &indexDefs() const { return m_indexDefs; }
    void addIndex(const IndexDef &def);
    void deleteIndex(const QString &name);
    // Shows only the rows whose first index field lies between low and high, both included;
    // raises a DataSetError without an index.
    void setRange(const OleVariant &low, const OleVariant &high);
    template <typename V>
    requires std::same_as<V, QVariant>
    void setRange(const V &low, const V &high) { setRangeQt(low, high); }
    void cancelRange();

    bool logChanges() const { return m_rows->logChanges; }
    void setLogChanges(bool on) { m_rows->logChanges = on; }
    // Logged changes that undoLastChange() can take back, one per post or delete.
    int changeCount() const { return int(m_rows->log.size()); }
    // The change packet: per changed row its update kind and its original values.
    QByteArray delta() const;
    // The current rows become the original data; nothing remains pending.
    void mergeChangeLog();
    // Takes a server's reconcile packet, its answer to the delta: the changes it does not list are
    // merged; each refused one goes to onReconcileError, whose action decides (with no handler
    // the refused changes stay pending). True when nothing remains pending.
    bool reconcile(const QByteArray &packet);
    // For an onReconcileError handler that sends the refused change again with one data field
    // changed: the data set comes out as after edit(), field.setAsLargeInt(value) and post() on
    // the handler's row, without a whole new version of that row being made for it. On the row
    // of a refused change of reconcile (not of its nested rows), when neither the row nor the
    // field has handlers, observers or required fields, the value waits in the row until the
    // handler returns and reconcile takes it; until then the row still shows its old value, and
    // an edit, insert or delete on the row writes the value first. Anywhere else it is just those
    // three steps.
    void correctField(Field &field, qint64 value);
    // Reverts every change since the last load or merge.
    void cancelUpdates();
    // Takes back the pending changes of the current row (an unposted edit first): an edited row
    // gets its original values again and an inserted one goes, so the row leaves the delta.
    void revertRecord();
    // Takes back the pending changes of the rows with these bookmarks as revertRecord() on each in
    // turn would, in one pass over the rows and the log, with the view rebuilt and the observers
    // told once: what pruning many rows of a large grid needs. A bookmark that is no row of the
    // view is skipped, as is a repeated one; the cursor stays on its row when that row remains.
    // Returns how many rows had changes to take back.
    int revertRecords(const std::vector<RecordId> &bookmarks);
    // Reverts the latest logged change; with followChange the cursor moves to the row it restores.
    // False when the log is empty.
    bool undoLastChange(bool followChange);

    // Observers are not owned; one must remove itself before it goes.
    void addObserver(DataSetObserver *observer);
    void removeObserver(DataSetObserver *observer);
    // Counted: observers hear nothing while any disable is in force, then one DataSetChanged
    // when the count returns to 0.
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return m_disableCount > 0; }
    // Disables the controls for its lifetime, also when an exception leaves the scope.
    class ControlsDisabled final
    {
    public:
        explicit ControlsDisabled(ClientDataSet &dataSet)
            : m_dataSet(dataSet)
        {
            m_dataSet.disableControls();
        }
        ~ControlsDisabled() { m_dataSet.enableControls(); }
        ControlsDisabled(const ControlsDisabled &) = delete;
        ControlsDisabled &operator=(const ControlsDisabled &) = delete;

    private:
        ClientDataSet &m_dataSet;
    };

    // Becomes a second cursor over source's rows: the same rows, fields and change log, every
    // edit seen by both, with a cursor, order, filter and range of its own. reset starts with no
    // filter and natural order; otherwise keepSettings keeps this data set's own settings, and
    // without it the source's are copied. New data or closing detaches the clone.
    void cloneCursor(ClientDataSet &source, bool reset, bool keepSettings);
    bool sharesRows() const;

    // Counted: while any hold is in force the nested details stay as they are when the cursor
    // moves or rows are added; when the count returns to 0 they show the current row's rows, once.
    // For loops that append or move through many rows; the details must not be read or changed
    // while held, since they may still show another row's rows.
    void holdDetails();
    void releaseDetails();
    // Holds the details for its lifetime, also when an exception leaves the scope.
    class DetailsHeld final
    {
    public:
        explicit DetailsHeld(ClientDataSet &dataSet)
            : m_dataSet(dataSet)
        {
            m_dataSet.holdDetails();
        }
        ~DetailsHeld() { m_dataSet.releaseDetails(); }
        DetailsHeld(const DetailsHeld &) = delete;
        DetailsHeld &operator=(const DetailsHeld &) = delete;

    private:
        ClientDataSet &m_dataSet;
    };

    // Keeps the cursor on its row through a save: through new data that replaces the rows while it
    // lives (a save whose handler reads the data again, or tells a screen that reads it again) and
    // through moves of the cursor that the save's handlers make. The values of the row are kept
    // when it is made and again when the rows are first replaced; at its end the cursor moves to
    // the row that matches the last values kept in the most fields (the first such row), unless
    // the row it stands on matches as many. A data set left editing or empty is not moved. One in
    // force at a time: a second one for the same data set does nothing.
    class RenglonRetenido final
    {
    public:
        explicit RenglonRetenido(ClientDataSet &dataSet);
        ~RenglonRetenido();
        RenglonRetenido(const RenglonRetenido &) = delete;
        RenglonRetenido &operator=(const RenglonRetenido &) = delete;
        // Moves to the kept row now (what the destructor does); true when the cursor moved.
        bool vuelve();

    private:
        friend class ClientDataSet;
        void captura();

        ClientDataSet &m_dataSet;
        bool m_propio = false;
        bool m_capturado = false;
        bool m_reemplazado = false;
        std::vector<std::pair<QString, QString>> m_valores; // data field's name, value as text
    };

    // Makes this data set the nested detail of a DataSet field of another data set (its master):
    // it shows the nested rows of the master's current row, with fields made from the field's
    // nested definitions, and follows the master's cursor. Its changes are the master's: a post
    // or delete here puts the master in edit and stores the rows, with their change log, in the
    // master's row, so they travel in the master's delta and are merged, undone and cancelled
    // with it; cancelling the master's edit cancels them. changeCount, cancelUpdates and
    // undoLastChange here act on the current master row's nested rows. nullptr detaches.
    // The master must be active; the link survives new data in the master (by field name).
    void setDataSetField(Field *field);
    ClientDataSet *masterDataSet() const { return m_master; }

    // The distinct values of a data field of this data set among the rows of the view: for each
    // non-null value the 0-based view position of its first row, ordered by the values as an
    // index definition orders them (texts in Spanish order). One pass over the column; only the
    // distinct values are sorted.
    std::vector<int> distinctValueRows(const Field &field) const;
    // Where the runs of equal values of a data field begin along the view: position 0 and every
    // 0-based view position whose value differs from the row before it (nulls are one value).
    // The stored rows are read, not an unposted edit. One pass over the column; empty for an
    // empty view.
    std::vector<int> valueRunStarts(const Field &field) const;

    // Heap bytes held by the rows and the log, for memory accounting.
    std::size_t allocatedBytes() const;

private:
    friend class Field;
    using Slot = ColumnStore::Slot;

    struct LogEntry
    {
        enum Kind : std::uint8_t { Modified, Inserted, Deleted };
        Kind kind;
        std::uint32_t record;
        Slot previous;          // the record's slot before the change (none for an insert)
        Slot next;              // after it (none for a delete)
        std::uint32_t orderPos; // where a deleted row stood in the natural order
    };

    void leaveRows();
    void checkActive() const;
    void checkBrowseMode();
    // Posts the nested details' unposted rows.
    void postEditingDetails();
    void buildFields(const std::vector<FieldDef> &defs);
    // New data of the fields the data set has (the same names, types and sizes, in the same
    // order) keeps its data fields, each as one made anew from its definition would be (no
    // handlers, no tag, the presentation it had), so that what is bound to them stays bound;
    // false, changing nothing, for any other definitions.
    bool conservaCampos(const std::vector<FieldDef> &defs);
    // The presentation a field of that name and type had before the fields were made again.
    void aplicaPresentacionPrevia(Field &field) const;
    void dropRows(bool detach = true);
    // close(); with liberaRenglones false the rows' store stays as it was, its rows dropped, for
    // a caller that puts a new store in its place.
    void cierra(bool liberaRenglones);
    // The tail of setData and copiaDatos: the data set closed, opens over these rows.
    void openWith(const std::vector<FieldDef> &defs, std::vector<int> keyFields, ColumnStore store);
    void touchRows();
    void followRows();
    enum class RowChange : std::uint8_t { Inserted, Modified, Deleted };
    // Tells the other cursors of the shared rows that one record changed, so that each updates
    // its view in place rather than rebuilding it.
    void touchRow(std::uint32_t record, RowChange change);
    void followRow(std::uint32_t record, RowChange change);
    // Where a record goes in a view in natural order (the view without it).
    std::size_t naturalViewPosFor(std::uint32_t record) const;
    void openRows();
    // Room in the rows' arrays for a load of n slots, on huge pages when that many call for them.
    void reserveRowArrays(std::size_t n);
    void cancelEditQuietly();
    // The start of insert() and append() (atEnd), after the pending edit is posted. Without
    // newRecord (appendRecords' records after the first) the buffer keeps the values of the record
    // posted before, its nested data sets emptied, and the new-record event is not fired.
    void startInsert(bool atEnd, bool newRecord);
    // After a posted edit: which columns of the record may now differ from its original values.
    void noteChangedColumns(std::uint32_t record, Slot previous);
    // The values of postFieldStrings, however given: per pair its bookmark, its text as
    // setAsString takes it and, when given as UTF-8, its bytes.
    struct FieldValues
    {
        std::size_t count = 0;
        std::function<RecordId(std::size_t)> id;
        std::function<QString(std::size_t)> text;
        std::function<std::string_view(std::size_t)> utf8;
    };
    void postFieldValues(Field &field, const FieldValues &values, std::size_t *failing);
    // Whether postFieldStrings must go row by row for the field to be seen as it would be then.
    bool postsFieldRowByRow(const Field &field) const;
    void postFieldValuesRowByRow(Field &field, const FieldValues &values, std::size_t *failing);

    using LocateStore = std::function<void(Field &, ColumnStore &, qsizetype, QString *wholeText)>;
    bool locateQt(const QString &keyFields, const QVariantList &values, LocateOptions options);
    bool locateWith(const QString &keyFields, qsizetype count, const LocateStore &put, LocateOptions options);
    void setRangeQt(const QVariant &low, const QVariant &high);
    void setRangeWith(const std::function<void(Field &, ColumnStore &, ColumnStore::Slot, bool high)> &put);

    std::size_t viewSize() const { return m_useView ? m_view.size() : m_rows->order.size(); }
    std::uint32_t viewAt(std::size_t pos) const { return m_useView ? m_view[pos] : m_rows->order[pos]; }
    // Position of a record in the view; viewSize() when it is not shown.
    std::size_t viewPosOf(std::uint32_t record) const;
    bool passesFilter(std::uint32_t record);
    void rebuildView();
    // The view rebuilt for the filter, range and order in force, without a notice.
    void placeView();
    void updateView();
    void applyFilter(const QString &text);

    enum class TextOrder : std::uint8_t { CodePoint, Spanish, SpanishCaseInsensitive };
    struct SortKey
    {
        int column;
        bool descending;
        TextOrder text = TextOrder::CodePoint;
    };
    std::vector<SortKey> resolveSortKeys(const IndexDef &def) const;
    std::vector<SortKey> currentSortKeys() const;
    void applyOrder();
    // The order of two cells of one sort key's column, ascending; nulls first.
    static int compareSortCells(const SortKey &key, const ColumnStore &a, Slot sa, const ColumnStore &b,
                                Slot sb);
    bool recordLess(std::uint32_t a, std::uint32_t b) const;
    // Sorts records in place; with a source, sorts the source's records into records, which must
    // be of the source's size already (their contents are not read).
    void sortRecords(std::vector<std::uint32_t> &records, const std::vector<SortKey> &keys,
                     const std::vector<std::uint32_t> *source = nullptr) const;
    std::size_t sortedPosFor(std::uint32_t record) const;
    bool inRange(std::uint32_t record) const;
    std::uint32_t currentRecord() const { return viewAt(std::size_t(m_pos)); }
    bool hasCurrentRow() const { return m_pos >= 0 && std::size_t(m_pos) < viewSize(); }
    // The store and slot that a field reads now; nullptr when there is no row.
    const ColumnStore *readSlot(Slot &slot) const;
    // The same for one column: while editing, the edit buffer or the row's own slot, whichever
    // holds that column's value.
    const ColumnStore *readCell(int column, Slot &slot) const;
    // Where the edit buffer's value of a column lies (see m_bufferBase).
    const ColumnStore &bufferCell(int column, Slot &slot) const
    {
        if (m_bufferBase != ColumnStore::kNoSlot && m_bufferOwn[std::size_t(column)] == 0) {
            slot = m_bufferBase;
            return m_rows->store;
        }
        slot = 0;
        return m_buffer;
    }
    // Copies a column's value into the edit buffer before it is written there.
    void ownBufferCell(int column);
    // Copies every value the edit buffer still reads from the row's slot.
    void materializeBuffer();
    // Done for every cursor of the shared rows before their store is replaced or compacted, since
    // that renumbers or drops the slots the buffers read from.
    void materializeBuffers();
    const ColumnStore *originalSlot(Slot &slot) const;
    // The store a field's setter writes; claims tells that the cell is still read from the row, so
    // the buffer's cell holds nothing yet and becomes the buffer's own when the write is done.
    ColumnStore &writeBuffer(const Field &field, bool &claims);
    void afterScroll();
    ColumnStore &locateProbe();
    void notify(DataEvent event, const Field *field = nullptr, int row = -1, int toRow = -1);
    // Runs text with the fields reading a row of the view; an empty text for no such row. The
    // row being edited reads the edit buffer; a record being added is no row of the view yet, so
    // every row reads its own values then.
    template <typename Text> QString textAtRow(int row, Text text) const
    {
        return atRow(row, QString(), text);
    }
    // The same for any value read: none for no such row.
    template <typename T, typename Read> T atRow(int row, T none, Read read) const
    {
        if (!isActive() || row < 0 || std::size_t(row) >= viewSize()) {
            return none;
        }
        if (m_state == DataSetState::Edit && row == m_pos) {
            return read();
        }
        const QScopedValueRollback evalSlot(m_evalSlot, m_rows->current[viewAt(std::size_t(row))]);
        return read();
    }
    void moveTo(qsizetype pos);
    void checkRequired() const;
    // Refuses the buffer's key when another row holds it; gives the key's hash (0 without a key).
    std::uint64_t checkUniqueKey();
    std::uint64_t keyHash(const ColumnStore &store, Slot slot) const;
    const ColumnStore *calculatedRow(Slot &slot) const;
    void removeFromOrder(std::uint32_t record, std::size_t pos);
    std::size_t orderPosOf(std::uint32_t record) const;
    void revert(const LogEntry &entry);
    void forgetLogOf(std::uint32_t record);
    void cancelRecordChange(std::uint32_t record);
    bool hasPendingChanges() const;
    void keepPosition(std::uint32_t record, bool haveRecord);
    // After changes to many rows: the view made again, the cursor kept on record where it remains
    // (see keepPosition), the store compacted if worth it, the other cursors, the master and the
    // details told.
    void afterRowsChanged(std::uint32_t record, bool haveRecord);
    void compactIfWorthIt();
    std::vector<FieldDef> dataFieldDefs() const;
    std::vector<StorageKind> storageKinds() const;
    std::vector<Field *> fieldList(const QString &names) const;
    // The store column of a data field of this data set; a DataSetError for any other field.
    int dataColumnOf(const Field &field) const;

    // Nested details.
    Field *masterField() const;
    void loadFromMaster();
    void storeInMaster();
    void syncDetails();
    QByteArray nestedCell() const;
    void mergeNestedCells(std::uint32_t record);
    bool hasNestedFields() const;
    // The slots that merging the pending changes frees: the original version of each record that
    // was changed or deleted and every version its log passed through. An inserted record frees
    // nothing: its one version stays as the current one. With keep, the records it marks keep
    // their changes and free nothing.
    std::size_t slotsFreedByMerge(const std::vector<std::uint8_t> *keep) const;
    // A reconcile's refusal of some nested rows of a master row: the rest of the row is taken, the
    // refused nested changes go to onReconcileError one by one. False when the handler aborted.
    bool reconcileNestedRows(std::uint32_t record, int column, const QByteArray &answer);
    // The values the server set in the rows it took (a reconcile's eighth element), written into
    // the merged records that taken marks.
    void takeServerValues(const PacketContent &values, const std::vector<std::uint8_t> &taken);
    // A one-row data set over a refused change, as a reconcile-error handler sees it. The fields
    // are made once (prepareReconcileRow); each refused change then only loads its values into the
    // same row (loadReconcileRow), which is what a reconcile of many refused rows does.
    static void makeReconcileRow(ClientDataSet &row, const QString &name, const std::vector<FieldDef> &defs,
                                 const ColumnStore &store, Slot orig, Slot cur, Slot &rowOrig, Slot &rowCur);
    static void prepareReconcileRow(ClientDataSet &row, const QString &name,
                                    const std::vector<FieldDef> &defs);
    // keepStore: the versions already in the row's store stay (a reconcile copied the versions of
    // every refused change there first).
    static void loadReconcileRow(ClientDataSet &row, const ColumnStore &store, Slot orig, Slot cur,
                                 Slot &rowOrig, Slot &rowCur, bool keepStore = false);
    // The row over versions already in its own store, as loadReconcileRow leaves it.
    static void showReconcileRow(ClientDataSet &row, Slot rowOrig, Slot rowCur);

    QString m_name;
    DataSetEvents m_events;
    std::vector<FieldDef> m_defs;
    std::vector<std::unique_ptr<Field>> m_fields;
    struct PresentacionCampo
    {
        FieldDef def;
        QString label;
        QString format;
        QString mask;
        FieldAlignment alignment;
        int width;
        bool visible;
    };
    QHash<QString, PresentacionCampo> m_presentacionPrevia; // by field name, from the fields made last
    // The last small packet that setData read, and once it came a second time what it holds: the
    // same bytes read again (a new row's structure fetched again, a short list that did not
    // change) open from a copy of what they held instead of being decoded once more.
    struct PaqueteLeido
    {
        QByteArray bytes;
        bool guardado = false;
        std::vector<FieldDef> fields;
        std::vector<int> keyFields;
        ColumnStore rows;
    };
    std::unique_ptr<PaqueteLeido> m_paqueteLeido;
    QHash<QString, int> m_fieldIndex; // case-folded name → index
    QHash<QString, int> m_fieldExact; // name as defined → index, tried before folding the case

    // The unique key's hash → records: one flat table with linear probing (a post adds one entry
    // and looks one hash up, without a node allocated per record). Entries are never removed.
    class KeyIndex
    {
    public:
        std::size_t size() const { return m_size; }
        void clear()
        {
            m_entries.clear();
            m_size = 0;
        }
        void reserve(std::size_t records)
        {
            if (records * 2 > m_entries.size()) {
                grow(records * 2);
            }
        }
        void insert(std::uint64_t hash, std::uint32_t record)
        {
            if ((m_size + 1) * 2 > m_entries.size()) {
                grow((m_size + 1) * 2);
            }
            place(hash, record);
            ++m_size;
        }
        // Calls seen(record) for every entry of that hash.
        template <class Seen> void forEach(std::uint64_t hash, Seen &&seen) const
        {
            if (m_entries.empty()) {
                return;
            }
            const std::size_t mask = m_entries.size() - 1;
            for (std::size_t i = start(hash, mask); m_entries[i].record != kFree; i = (i + 1) & mask) {
                if (m_entries[i].hash == hash) {
                    seen(m_entries[i].record);
                }
            }
        }

    private:
        static constexpr std::uint32_t kFree = ~std::uint32_t(0);
        struct Entry
        {
            std::uint64_t hash = 0;
            std::uint32_t record = kFree;
        };
        static std::size_t start(std::uint64_t hash, std::size_t mask)
        {
            return std::size_t((hash ^ (hash >> 29)) * 0x9E3779B97F4A7C15ull >> 20) & mask;
        }
        void place(std::uint64_t hash, std::uint32_t record)
        {
            const std::size_t mask = m_entries.size() - 1;
            std::size_t i = start(hash, mask);
            while (m_entries[i].record != kFree) {
                i = (i + 1) & mask;
            }
            m_entries[i] = {hash, record};
        }
        void grow(std::size_t atLeast)
        {
            std::size_t capacity = 64;
            while (capacity < atLeast) {
                capacity *= 2;
            }
            std::vector<Entry> old(capacity);
            old.swap(m_entries);
            for (const Entry &e : old) {
                if (e.record != kFree) {
                    place(e.hash, e.record);
                }
            }
        }
        std::vector<Entry> m_entries; // a power of two of them, at most half in use
        std::size_t m_size = 0;
    };

    // The rows, shared by a data set and its clones; each has its own cursor, view and buffer.
    struct Rows
    {
        ColumnStore store; // every version of every row
        RecordId idBase = 0;
        std::vector<Slot> current;        // per record: its slot, or none when deleted
        std::vector<Slot> original;       // per record: its original slot, or none when inserted
        std::vector<std::uint32_t> order; // live records in their natural order
        std::vector<LogEntry> log;
        bool logChanges = true;
        std::size_t garbage = 0;       // slots that nothing refers to any more
        std::uint32_t compactions = 0; // times the store was compacted: its slots renumbered
        std::vector<int> keyFields;
        std::vector<ClientDataSet *> cursors;
        // The unique key's hash → records, built when a post first needs it. An entry may be
        // stale (its record since changed or deleted: every candidate is checked), but every live
        // record's key is there; changes that bring back older values drop it.
        KeyIndex keyIndex;
        bool keyIndexBuilt = false;
        // Per record, bit c set when column c of its current values may differ from its original
        // ones: posted edits record the columns they wrote, so that a delta compares only those.
        // A record with every bit set, or in no page, may differ anywhere. Only a superset of the
        // true changes is ever kept (every other change of a record's slots sets all bits). Kept
        // in pages of records made by the first post into them, so that a few edits of a large
        // data set cost no array over every record.
        static constexpr std::uint32_t kChangedPage = 512;
        std::vector<std::unique_ptr<std::uint64_t[]>> changedPages;
        std::size_t changedPageCount = 0;
        std::uint64_t changedColumns(std::uint32_t record) const
        {
            const std::size_t page = record / kChangedPage;
            return page < changedPages.size() && changedPages[page]
                       ? changedPages[page][record % kChangedPage]
                       : ~std::uint64_t(0);
        }
        std::uint64_t &changedColumnsOf(std::uint32_t record)
        {
            const std::size_t page = record / kChangedPage;
            if (page >= changedPages.size()) {
                changedPages.resize(page + 1);
            }
            if (!changedPages[page]) {
                changedPages[page] = std::make_unique<std::uint64_t[]>(kChangedPage);
                std::fill_n(changedPages[page].get(), kChangedPage, ~std::uint64_t(0));
                ++changedPageCount;
            }
            return changedPages[page][record % kChangedPage];
        }
        void clearChangedColumns()
        {
            changedPages.clear();
            changedPageCount = 0;
        }
        void forgetChangedColumns(std::uint32_t record)
        {
            const std::size_t page = record / kChangedPage;
            if (page < changedPages.size() && changedPages[page]) {
                changedPages[page][record % kChangedPage] = ~std::uint64_t(0);
            }
        }
        void dropKeyIndex()
        {
            keyIndex.clear();
            keyIndexBuilt = false;
        }
    };
    std::shared_ptr<Rows> m_rows;
    ColumnStore m_buffer; // the row being edited or inserted: one slot
    // The store of one row at most that new data replaced, for the next packet of one row with
    // its columns to be read into.
    ColumnStore m_repuesto;
    // An edit copies nothing up front: the buffer holds only the values written since edit()
    // (flagged in m_bufferOwn, one flag per column); the others are read from the row's slot in
    // the shared store, m_bufferBase. kNoSlot: the buffer holds every value (an insert).
    Slot m_bufferBase = ColumnStore::kNoSlot;
    std::vector<std::uint8_t> m_bufferOwn;
    // The one-row store a search converts its values into (see locateProbe).
    ColumnStore m_locateProbe;

    DataSetState m_state = DataSetState::Inactive;
    qsizetype m_pos = -1; // current row in the view
    bool m_bof = true;
    bool m_eof = true;
    bool m_modified = false;
    std::size_t m_insertAt = 0; // where a posted insert goes in the natural order

    QString m_filterText;
    bool m_filtered = false;
    FilterExpression m_filterExpression;
    bool m_useView = false;                         // rows shown are m_view, not the whole natural order
    std::vector<std::uint32_t> m_view;              // records shown, in order
    std::size_t m_insertViewPos = 0;                // where a posted insert goes in the view
    mutable Slot m_evalSlot = ColumnStore::kNoSlot; // the row a filter event or a grid reads
    bool m_filterActive = false;                    // the filter applies now (filtered and open)

    QString m_indexFieldNames;
    QString m_indexName;
    std::vector<IndexDef> m_indexDefs;
    std::vector<SortKey> m_sortKeys; // the order in force; empty for the natural order
    bool m_rangeActive = false;
    ColumnStore m_rangeBounds; // slot 0 the low bound, slot 1 the high one

    std::vector<DataSetObserver *> m_observers;
    int m_disableCount = 0;
    RenglonRetenido *m_renglonRetenido = nullptr;

    // Calculated fields: one row of values, filled for the row last read.
    std::vector<StorageKind> m_calcKinds;
    mutable ColumnStore m_calcStore;
    mutable bool m_calcValid = false;
    mutable bool m_inCalc = false;
    mutable const ColumnStore *m_calcKeyStore = nullptr;
    mutable Slot m_calcKeySlot = 0;
    mutable quint64 m_calcKeyVersion = 0;
    quint64 m_editVersion = 0; // counts changes of the edit buffer
    quint64 m_generacionCampos = 0;
    // m_editVersion at the last post of an edit whose written cells m_bufferOwn flags; ~0 for any other
    quint64 m_postedVersion = ~quint64(0);
    // The row that reconcile shows to its handler: correctField leaves one field's value in the
    // edit buffer's cell for reconcile to take (m_correctedColumn; -1 when none waits).
    bool m_defersCorrection = false;
    int m_correctedColumn = -1;
    Field *m_correctedField = nullptr;
    qint64 m_correctedValue = 0;
    // Writes the value that correctField left waiting, with the three steps it stands for.
    void postWaitingCorrection();

    ClientDataSet *m_master = nullptr; // not owned; tells this data set when it goes
    QString m_masterFieldName;
    std::vector<ClientDataSet *> m_details;   // not owned; each detaches itself when it goes
    ClientDataSet *m_detailWriting = nullptr; // the detail whose change the master is taking
    int m_detailHolds = 0;                    // holdDetails in force
    bool m_detailsBehind = false;             // a sync was skipped while held

    // Lookup fields read their source through an index of it by their lookup key: the first row
    // in view order for each key hash, made again after any change of the source's rows or view.
    struct LookupIndex
    {
        quint64 stamp = 0;
        std::vector<int> columns;
        std::unordered_map<std::uint64_t, std::uint32_t> firstPos;
    };
    const LookupIndex &lookupIndex(const std::vector<int> &columns) const;
    static std::uint64_t combineHash(std::uint64_t h, std::uint64_t cell)
    {
        return (h ^ cell) * 0x100000001B3ull + 0x9E37u;
    }
    quint64 m_changeStamp = 1;
    mutable std::vector<LookupIndex> m_lookupIndexes;
};

// A field found by its name once and then by its place, while the data set keeps that name
// there: for events that run once per row of a long batch. Throws as ClientDataSet::field.
class FieldByName
{
public:
    explicit FieldByName(QString name)
        : m_name(std::move(name))
    {}
    Field &in(const ClientDataSet &ds) const
    {
        if (m_index >= 0 && m_index < ds.fieldCount()) {
            Field &f = ds.fieldAt(m_index);
            // The name of the field last found is kept (sharing its text), so that the same field
            // is known by the text's address without comparing its characters: the kept copy
            // holds that text, which no other name can then take the address of.
            const QString &name = f.fieldName();
            if (name.constData() == m_found.constData() && name.size() == m_found.size()) {
                return f;
            }
            if (name == m_name) {
                m_found = name;
                return f;
            }
        }
        Field &f = ds.field(m_name);
        m_index = f.index();
        m_found = f.fieldName();
        return f;
    }

private:
    QString m_name;
    mutable int m_index = -1;
    mutable QString m_found;
};

} // namespace cardo
