#pragma once

#include "foundation/cell_view.h"
#include "foundation/currency.h"
#include "foundation/date_time.h"
#include "foundation/field_def.h"
#include "foundation/field_events.h"
#include "foundation/field_type.h"
#include "foundation/ole_variant.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <span>
#include <vector>

namespace cardo {

class ClientDataSet;

// Where a field's value comes from.
enum class FieldKind : std::uint8_t {
    Data,       // stored in the data set and carried by its packets
    Calculated, // filled per row by the data set's calculate event, never stored
    Lookup,     // read from another data set by key
};

enum class FieldAlignment : std::uint8_t { Left, Right, Center };

// One column of a data set as code sees it: its definition, its display properties and its value
// at the data set's current row (the edit buffer while the data set is in edit or insert state).
// Fields belong to their data set and are made again each time it receives new data.
class Field final
{
public:
    Field(ClientDataSet *dataSet, const FieldDef &def, FieldKind kind, int column, int index);
    Field(const Field &) = delete;
    Field &operator=(const Field &) = delete;

    ClientDataSet &dataSet() const { return *m_dataSet; }
    const QString &fieldName() const { return m_def.name; }
    FieldType dataType() const { return m_def.type; }
    FieldKind fieldKind() const { return m_kind; }
    // 0-based position in the data set's field list.
    int index() const { return m_index; }
    int size() const { return m_def.size; }
    // The column of a data field in its data set's row store.
    int storeColumn() const { return m_column; }

    // A lookup field: the result field of the first row of the lookup data set (in its current
    // view) whose lookup key fields equal this data set's key fields; null when none does. The
    // lookup data set must outlive this field.
    ClientDataSet *lookupDataSet() const { return m_lookupSource; }
    const QString &keyFields() const { return m_keyFields; }
    const QString &lookupKeyFields() const { return m_lookupKeyFields; }
    const QString &lookupResultField() const { return m_lookupResultField; }
    const FieldDef &def() const { return m_def; }

    bool isIntegerField() const { return isIntegerType(m_def.type); }
    bool isNumericField() const { return isNumericType(m_def.type); }
    bool isTextField() const { return isTextType(m_def.type); }
    bool isDateTimeField() const { return isDateTimeType(m_def.type); }
    bool isBlobField() const { return isBlobType(m_def.type); }

    // The label shown in grids and messages; the field name until one is set.
    QString displayLabel() const { return m_displayLabel.isNull() ? m_def.name : m_displayLabel; }
    void setDisplayLabel(const QString &label) { m_displayLabel = label; }
    const QString &displayFormat() const { return m_displayFormat; }
    void setDisplayFormat(const QString &format) { m_displayFormat = format; }
    const QString &editMask() const { return m_editMask; }
    void setEditMask(const QString &mask) { m_editMask = mask; }
    // Numbers are right aligned by default, everything else left.
    FieldAlignment alignment() const { return m_alignment; }
    void setAlignment(FieldAlignment alignment) { m_alignment = alignment; }
    // Characters a grid gives the column; the field size for texts, a width by type otherwise.
    int displayWidth() const { return m_displayWidth; }
    void setDisplayWidth(int width) { m_displayWidth = width; }
    bool isRequired() const { return m_def.required; }
    void setRequired(bool required) { m_def.required = required; }
    bool isReadOnly() const { return m_def.readOnly; }
    void setReadOnly(bool readOnly) { m_def.readOnly = readOnly; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }
    // A number kept for the code that set the field up (the fixed list it shows, for instance).
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    FieldEvents &events() { return m_events; }
    const FieldEvents &events() const { return m_events; }

    // The text shown in grids and labels: the get-text handler's display text when there is one,
    // else the value through the display format (numbers and dates), else asString().
    QString displayText() const;
    // The same for a row of the data set's view (0-based), without moving the cursor.
    QString displayText(int row) const;
    // The text an edit control starts from: the get-text handler's edit text, else asString().
    QString editText() const;
    // The same for a row of the data set's view (0-based), without moving the cursor.
    QString editText(int row) const;
    // Asks the controls that show this field to take the focus: what a check before a post does
    // before it refuses the row, so that the user lands on the field to mend.
    void focusControl() const;
    // A text typed by the user: through the set-text handler when there is one, else
    // setAsString().
    void setText(const QString &text);

    // The value at the current row.
    CellView cell() const;
    // The value of a data field at a row of the data set's view (0-based), without moving the
    // cursor, as displayText(row) reads it (the row being edited reads its edit buffer); null
    // outside the view and for a calculated or lookup field.
    CellView cellAt(int row) const;
    // The values of a data field at many rows of the view in one pass: out[i] is what
    // cellAt(rows[i]) reads.
    void cellsAt(std::span<const int> rows, std::vector<CellView> &out) const;
    // The same for the count rows of the view from first on: out[i] is what cellAt(first + i) reads.
    void cellsFrom(int first, int count, std::vector<CellView> &out) const;
    // The text displayText() gives for a value of this field read from any row, when it has no
    // get-text handler (the handler may read other fields of the row): the value through the
    // display format, else its asString().
    QString displayTextOf(const CellView &value) const;
    // displayTextOf's text of a float or an amount shown without a display format, written into
    // out (room for kNumberCharsCapacity characters) without making a string: its length; -1
    // for any other value, whose text displayTextOf gives.
    int displayCharsOf(const CellView &value, char16_t *out) const;
    bool isNull() const { return cell().isNull(); }
    QString asString() const { return cell().asString(); }
    int asInteger() const { return cell().asInteger(); }
    qint64 asLargeInt() const { return cell().asLargeInt(); }
    double asFloat() const { return cell().asFloat(); }
    Currency asCurrency() const { return cell().asCurrency(); }
    DateTime asDateTime() const { return cell().asDateTime(); }
    bool asBoolean() const { return cell().asBoolean(); }
    QByteArray asBytes() const { return cell().asBytes(); }

    // The value in the original data of the current row (as last loaded or merged); null for a
    // row inserted since then.
    CellView oldCell() const;

    // The value as a variant of the field's type: Null for a null; SmallInt and Word keep their
    // codes, Currency and BCD give Currency, dates and times DateTime, blobs a byte array.
    OleVariant value() const;
    // Sets the value from a variant: Empty and Null clear it, the others convert as the typed
    // setter of their type does (a text through setAsString, a Currency exactly). An array other
    // than a byte array raises a ConversionError.
    void setValue(const OleVariant &value);
    // The original value (see oldCell); Null for a row inserted since the last load or merge.
    OleVariant oldValue() const;
    // The new value of a changed field; Empty ("unassigned") when the row holds no new value for
    // it, which differs from Null, the new value of a field that was cleared.
    OleVariant newValue() const;

    // Whether the current row's value differs from its original one (always for a new row): the
    // row then has a new value for the field.
    bool hasNewValue() const;

    // Setting the value of the row being edited or inserted. Setting outside edit or insert
    // state, or a read-only field, raises a DataSetError; a text that is not a value of the
    // field's type raises a ConversionError; an empty text makes a non-text field null.
    void clear();
    void setAsString(const QString &value);
    void setAsInteger(int value) { setAsLargeInt(value); }
    void setAsLargeInt(qint64 value);
    void setAsFloat(double value);
    void setAsCurrency(Currency value);
    void setAsDateTime(DateTime value);
    void setAsBoolean(bool value);
    void setAsBytes(const QByteArray &value);
    // Copies a value read from another field: exactly when both store it the same way, else
    // through its text.
    void assign(const CellView &value);

private:
    friend class ClientDataSet;

    CellView lookupCell() const;
    // cellsAt's pass over count rows, the i-th of them rowOf(i).
    template <class RowOf> void cellsOf(std::size_t count, RowOf rowOf, std::vector<CellView> &out) const;
    // The store and slot to write, after checking that the field may be written now.
    ColumnStore &beginWrite(ColumnStore::Slot &slot);
    void endWrite();
    // The conversions of the setters, into any store with this data set's columns.
    void storeString(ColumnStore &store, ColumnStore::Slot slot, const QString &value);
    void storeLargeInt(ColumnStore &store, ColumnStore::Slot slot, qint64 value);
    void storeFloat(ColumnStore &store, ColumnStore::Slot slot, double value);
    void storeCurrency(ColumnStore &store, ColumnStore::Slot slot, Currency value);
    void storeDateTime(ColumnStore &store, ColumnStore::Slot slot, DateTime value);
    void storeBoolean(ColumnStore &store, ColumnStore::Slot slot, bool value);
    void storeBytes(ColumnStore &store, ColumnStore::Slot slot, const QByteArray &value);
    // A value given as a QVariant (null, Boolean, integer, float, text, bytes, date), converted as
    // the matching setter converts it.
    void storeVariant(ColumnStore &store, ColumnStore::Slot slot, const QVariant &value);
    void storeOle(ColumnStore &store, ColumnStore::Slot slot, const OleVariant &value);
    static OleVariant variantOf(const CellView &cell);
    void writeInteger(ColumnStore &store, ColumnStore::Slot slot, qint64 value);
    void writeUtf8(ColumnStore &store, ColumnStore::Slot slot, const QString &text);
    [[noreturn]] void outOfRange(const QString &value, qint64 low, qint64 high) const;

    ClientDataSet *m_dataSet;
    FieldDef m_def;
    FieldKind m_kind;
    int m_column;
    int m_index;
    QString m_displayLabel;
    QString m_displayFormat;
    QString m_editMask;
    FieldAlignment m_alignment;
    int m_displayWidth;
    bool m_visible = true;
    int m_tag = 0;
    FieldEvents m_events;
    ColumnStore m_saved; // the value before a write, while it is validated
    ColumnStore *m_writeStore = nullptr;
    bool m_writeClaims = false; // the write makes a cell of the edit buffer its own (see writeBuffer)
    ClientDataSet *m_lookupSource = nullptr;
    QString m_keyFields;
    QString m_lookupKeyFields;
    QString m_lookupResultField;
};

} // namespace cardo
