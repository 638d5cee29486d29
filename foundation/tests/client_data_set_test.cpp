/*
 * Exercises an in-memory data set through its public interface: typed fields, edit states, cursor
 * movement, bookmarks, events, searches, observers and the guard that brings the cursor back to a
 * row. Most tests fill a data set through one of two shared builders, drive it through append,
 * edit, post and delete, and then check the state, the position or a log of what fired. Field
 * objects have no row of their own: they read and write the row under the cursor, so an
 * expectation depends on the moves made just before it. The order of statements inside a test
 * therefore matters, as later steps build on the rows and handlers left by earlier ones. Event
 * order is checked by joining a list of names into one string, so an extra, lost or swapped event
 * shows up at once.
 */
#include "foundation/client_data_set.h"
#include "foundation/data_set_error.h"
#include "foundation/error.h"
#include "foundation/silent_abort.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace cardo {

// A small table of every storage: the shape most tests below start from.
struct CdsTestTable
{
    // The order of the definitions fixes the field indexes: CB_CODIGO is 0 and CB_NOMBRE is 1,
    // which the lookup test relies on. CB_CODIGO is the one required field, so a row without a
    // code cannot be posted. createDataSet comes last because definitions are refused once the
    // data set exists.
    static void define(ClientDataSet &ds)
    {
        ds.addFieldDef({QStringLiteral("CB_CODIGO"), FieldType::Integer, 0, true});
        ds.addFieldDef({QStringLiteral("CB_NOMBRE"), FieldType::String, 10});
        ds.addFieldDef({QStringLiteral("CB_SALARIO"), FieldType::Float});
        ds.addFieldDef({QStringLiteral("CB_FEC_ING"), FieldType::Date});
        ds.addFieldDef({QStringLiteral("CB_ACTIVO"), FieldType::Boolean});
        ds.addFieldDef({QStringLiteral("CB_NIVEL"), FieldType::SmallInt});
        ds.addFieldDef({QStringLiteral("CB_MONTO"), FieldType::Currency});
        ds.addFieldDef({QStringLiteral("CB_NOTAS"), FieldType::Memo});
        ds.addFieldDef({QStringLiteral("CB_FOTO"), FieldType::Blob});
        ds.addFieldDef({QStringLiteral("CB_TOTAL"), FieldType::LargeInt});
        ds.createDataSet();
    }

    // Fills two columns and leaves the others null. The cursor ends on the new row, in browse
    // state, and several tests start from that position. The call goes through the normal append
    // and post, so any handlers already set will run.
    static void add(ClientDataSet &ds, int code, const QString &name)
    {
        ds.append();
        ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(code);
        ds.field(QStringLiteral("CB_NOMBRE")).setAsString(name);
        ds.post();
    }

    // The codes of the rows in view order, walking the data set.
    static QList<int> codes(ClientDataSet &ds)
    {
        // The walk moves the cursor and leaves it at the end, so callers check the position before
        // asking for the codes. Starting with first() also settles a pending edit or insert, as
        // any move does.
        QList<int> out;
        for (ds.first(); !ds.eof(); ds.next()) {
            out << ds.field(QStringLiteral("CB_CODIGO")).asInteger();
        }
        return out;
    }
};

TEST(ClientDataSetFields, findsFieldsIgnoringCase)
{
    ClientDataSet ds;
    CdsTestTable::define(ds);
    EXPECT_EQ(ds.fieldCount(), 10);
    // Compares addresses, not values: a lookup by name and one by index must give the very same
    // Field object, since properties and handlers are set on it.
    EXPECT_EQ(&ds.field(QStringLiteral("cb_codigo")), &ds.fieldAt(0));
    EXPECT_EQ(ds.findField(QStringLiteral("Cb_Nombre")), &ds.fieldAt(1));
    // findField reports an unknown name with a null pointer, while field() throws. Use the first
    // where the field may be absent.
    EXPECT_EQ(ds.findField(QStringLiteral("NO_EXISTE")), nullptr);
    try {
        ds.field(QStringLiteral("NO_EXISTE"));
        FAIL() << "no error";
    } catch (const DataSetError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Campo 'NO_EXISTE' no encontrado"));
    }
}

TEST(ClientDataSetFields, refusesBadDefinitions)
{
    ClientDataSet ds;
    ds.addFieldDef({QStringLiteral("A"), FieldType::Integer});
    // "a" collides with "A", because names are unique without regard to case, in line with the
    // case-blind lookup.
    EXPECT_THROW(ds.addFieldDef({QStringLiteral("a"), FieldType::String, 5}), DataSetError);
    EXPECT_THROW(ds.addFieldDef({QString(), FieldType::String, 5}), DataSetError);
    EXPECT_THROW(ds.addFieldDef({QStringLiteral("B"), FieldType::Variant}), DataSetError);
    ds.createDataSet();
    EXPECT_THROW(ds.addFieldDef({QStringLiteral("C"), FieldType::Integer}), DataSetError);
    // With no definitions at all there is nothing to create, and that is an error rather than a
    // table without columns.
    ClientDataSet none;
    EXPECT_THROW(none.createDataSet(), DataSetError);
}

TEST(ClientDataSetFields, hasPropertiesWithTypeDefaults)
{
    ClientDataSet ds;
    CdsTestTable::define(ds);
    const Field &code = ds.field(QStringLiteral("CB_CODIGO"));
    const Field &name = ds.field(QStringLiteral("CB_NOMBRE"));
    EXPECT_EQ(code.alignment(), FieldAlignment::Right);
    EXPECT_EQ(name.alignment(), FieldAlignment::Left);
    EXPECT_EQ(name.displayWidth(), 10);
    // 11 characters fit the longest 32-bit integer, -2147483648: a sign and ten digits. A string
    // field takes its width from its declared size instead, 10 here.
    EXPECT_EQ(code.displayWidth(), 11);
    EXPECT_EQ(name.displayLabel(), QStringLiteral("CB_NOMBRE"));
    EXPECT_TRUE(code.isRequired());
    EXPECT_TRUE(code.isIntegerField() && code.isNumericField() && !code.isTextField());
    EXPECT_TRUE(ds.field(QStringLiteral("CB_FEC_ING")).isDateTimeField());
    EXPECT_TRUE(ds.field(QStringLiteral("CB_NOTAS")).isTextField());
    EXPECT_TRUE(ds.field(QStringLiteral("CB_FOTO")).isBlobField());
    Field &f = ds.field(QStringLiteral("CB_SALARIO"));
    f.setDisplayLabel(QStringLiteral("Salario"));
    f.setDisplayFormat(QStringLiteral("#,0.00"));
    f.setEditMask(QStringLiteral("!90:00;0"));
    f.setTag(7);
    f.setDisplayWidth(12);
    EXPECT_EQ(f.displayLabel(), QStringLiteral("Salario"));
    EXPECT_EQ(f.displayFormat(), QStringLiteral("#,0.00"));
    EXPECT_EQ(f.editMask(), QStringLiteral("!90:00;0"));
    EXPECT_EQ(f.tag(), 7);
    EXPECT_EQ(f.displayWidth(), 12);
}

// One row stays in insert state for the whole test, so each write goes to its buffer and can be
// read back at once. It is not posted, and the checks concern conversion alone.
TEST(ClientDataSetValues, convertLikeThePlatform)
{
    ClientDataSet ds;
    CdsTestTable::define(ds);
    ds.append();
    Field &code = ds.field(QStringLiteral("CB_CODIGO"));
    Field &name = ds.field(QStringLiteral("CB_NOMBRE"));
    Field &salary = ds.field(QStringLiteral("CB_SALARIO"));
    Field &active = ds.field(QStringLiteral("CB_ACTIVO"));
    Field &level = ds.field(QStringLiteral("CB_NIVEL"));
    Field &amount = ds.field(QStringLiteral("CB_MONTO"));
    Field &date = ds.field(QStringLiteral("CB_FEC_ING"));

    // A new row is all nulls, read as empty values.
    EXPECT_TRUE(code.isNull());
    EXPECT_EQ(code.asInteger(), 0);
    EXPECT_EQ(name.asString(), QString());
    EXPECT_FALSE(active.asBoolean());
    EXPECT_EQ(date.asDateTime(), DateTime());

    // Surrounding spaces and leading zeros are accepted on the way in but not kept: " 007 " is
    // stored as 7 and reads back as "7".
    code.setAsString(QStringLiteral(" 007 "));
    EXPECT_EQ(code.asInteger(), 7);
    EXPECT_EQ(code.asString(), QStringLiteral("7"));
    // Text that is a number only in part is refused whole, and the field keeps its earlier 7
    // instead of becoming 0 or null.
    EXPECT_THROW(code.setAsString(QStringLiteral("7a")), ConversionError);
    EXPECT_EQ(code.asInteger(), 7);
    code.setAsString(QString());
    EXPECT_TRUE(code.isNull());

    // The size counts characters, not UTF-8 bytes: "José" is 4, the space 1 and "Ñúñez" 5, which
    // makes 10, though the same text takes 14 bytes in UTF-8. The excess is cut without an error.
    name.setAsString(QStringLiteral("José Ñúñez Pérez"));
    EXPECT_EQ(name.asString(), QStringLiteral("José Ñúñez")); // ten characters kept
    EXPECT_THROW((void)name.asInteger(), ConversionError);
    name.setAsString(QStringLiteral("12"));
    EXPECT_EQ(name.asInteger(), 12);
    // A boolean written to a text field becomes "T", whereas a boolean field reads as "True". The
    // two spellings differ, so text taken from one kind of field does not compare equal to the
    // other.
    name.setAsBoolean(true);
    EXPECT_EQ(name.asString(), QStringLiteral("T"));
    EXPECT_TRUE(name.asBoolean());

    salary.setAsFloat(2.5);
    EXPECT_EQ(salary.asInteger(), 2); // half to even
    salary.setAsFloat(3.5);
    EXPECT_EQ(salary.asInteger(), 4);
    // Raw currency counts ten-thousandths, so 3.5 is 35000.
    EXPECT_EQ(salary.asCurrency(), Currency::fromRaw(35000));
    // The same half-to-even rounding applies when a float is written to an integer field, not just
    // when one is read as an integer.
    code.setAsFloat(2.5);
    EXPECT_EQ(code.asInteger(), 2);

    active.setAsBoolean(true);
    EXPECT_EQ(active.asString(), QStringLiteral("True"));
    // True counts as -1, not 1, so code that adds up or compares booleans as integers must allow
    // for the sign.
    EXPECT_EQ(active.asInteger(), -1);
    active.setAsString(QStringLiteral("false"));
    EXPECT_FALSE(active.asBoolean());
    // False is a value of its own and differs from null, even though a null boolean also reads as
    // false.
    EXPECT_FALSE(active.isNull());
    EXPECT_THROW(active.setAsString(QStringLiteral("quizá")), ConversionError);

    // A SmallInt holds -32768 to 32767. A value beyond that is refused with an error instead of
    // being wrapped; the lower limit itself is accepted below.
    EXPECT_THROW(level.setAsInteger(40000), DataSetError);
    level.setAsInteger(-32768);
    EXPECT_EQ(level.asInteger(), -32768);

    // 12345678 ten-thousandths are 1234.5678, and reading that as an integer rounds to 1235 rather
    // than cutting to 1234.
    amount.setAsCurrency(Currency::fromRaw(12345678));
    EXPECT_EQ(amount.asCurrency().raw(), 12345678);
    EXPECT_DOUBLE_EQ(amount.asFloat(), 1234.5678);
    EXPECT_EQ(amount.asInteger(), 1235);

    // A date field keeps the day only.
    date.setAsDateTime(DateTime::encodeDate(2021, 1, 5) + 0.75);
    // The 0.75 added above is three quarters of a day, 18:00, and it is gone on reading. As an
    // integer the date is its day number: 44201 days from 30 December 1899 to 5 January 2021.
    EXPECT_EQ(date.asDateTime(), DateTime::encodeDate(2021, 1, 5));
    EXPECT_EQ(date.asInteger(), 44201);
    EXPECT_THROW(date.setAsBoolean(true), ConversionError);

    // 9000000000 is above 2147483647, the largest 32-bit integer, so asInteger throws instead of
    // returning a truncated number.
    ds.field(QStringLiteral("CB_TOTAL")).setAsLargeInt(9000000000LL);
    EXPECT_EQ(ds.field(QStringLiteral("CB_TOTAL")).asLargeInt(), 9000000000LL);
    EXPECT_THROW((void)ds.field(QStringLiteral("CB_TOTAL")).asInteger(), ConversionError);

    // The length is given because the first byte is zero; without it the array would be built as a
    // C string and come out empty.
    const QByteArray bytes("\x00\xff\x10", 3);
    ds.field(QStringLiteral("CB_FOTO")).setAsBytes(bytes);
    EXPECT_EQ(ds.field(QStringLiteral("CB_FOTO")).asBytes(), bytes);
    // A memo holds text, so its bytes have to be valid UTF-8. 0xC3 opens a two-byte sequence and
    // nothing follows it, hence the refusal; the blob field above takes any bytes.
    EXPECT_THROW(ds.field(QStringLiteral("CB_NOTAS")).setAsBytes(QByteArray("\xc3", 1)), ConversionError);

    code.clear();
    EXPECT_TRUE(code.isNull());
}

// Three separate barriers to a field: a write outside edit or insert state, a write to a read-only
// field even while editing, and any read of a value once the data set is closed. The Field object
// itself can still be looked up after close().
TEST(ClientDataSetValues, writesOnlyWhileEditing)
{
    ClientDataSet ds;
    CdsTestTable::define(ds);
    CdsTestTable::add(ds, 1, QStringLiteral("Uno"));
    EXPECT_THROW(ds.field(QStringLiteral("CB_NOMBRE")).setAsString(QStringLiteral("x")), DataSetError);
    ds.field(QStringLiteral("CB_NOMBRE")).setReadOnly(true);
    ds.edit();
    EXPECT_THROW(ds.field(QStringLiteral("CB_NOMBRE")).setAsString(QStringLiteral("x")), DataSetError);
    ds.cancel();
    ds.close();
    EXPECT_THROW((void)ds.field(QStringLiteral("CB_NOMBRE")).asString(), DataSetError);
}

TEST(ClientDataSetStates, postAndCancel)
{
    ClientDataSet ds;
    CdsTestTable::define(ds);
    EXPECT_TRUE(ds.isEmpty());
    // An empty data set is at both ends at once, so loops that test eof() or bof() do not run
    // their body. recNo() is -1 here, while real rows count from 1.
    EXPECT_TRUE(ds.bof() && ds.eof());
    EXPECT_EQ(ds.recNo(), -1);

    ds.append();
    EXPECT_EQ(ds.state(), DataSetState::Insert);
    // The row being inserted is not counted until it is posted.
    EXPECT_EQ(ds.recordCount(), 0);
    ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(1);
    ds.post();
    EXPECT_EQ(ds.state(), DataSetState::Browse);
    EXPECT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(ds.recNo(), 1);

    ds.edit();
    ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(2);
    ds.cancel();
    EXPECT_EQ(ds.field(QStringLiteral("CB_CODIGO")).asInteger(), 1);

    // A required field must have a value; the row stays in insert state.
    ds.append();
    EXPECT_THROW(ds.post(), DataSetError);
    EXPECT_EQ(ds.state(), DataSetState::Insert);
    ds.cancel();
    EXPECT_EQ(ds.recordCount(), 1);
    // Back in browse state there is nothing to post, and a stray post() is an error rather than a
    // call without effect.
    EXPECT_THROW(ds.post(), DataSetError);

    // Edit on an empty data set inserts.
    ClientDataSet empty;
    CdsTestTable::define(empty);
    empty.edit();
    EXPECT_EQ(empty.state(), DataSetState::Insert);
}

TEST(ClientDataSetStates, insertGoesBeforeTheCurrentRowAppendAtTheEnd)
{
    ClientDataSet ds;
    CdsTestTable::define(ds);
    for (int i = 1; i <= 3; ++i) {
        CdsTestTable::add(ds, i * 10, QStringLiteral("r"));
    }
    // From 10, 20, 30 with the cursor on 20, the insert puts 15 in second place and pushes 20 to
    // third. The new row takes over the position of the row it was inserted before, so recNo()
    // stays 2.
    ds.setRecNo(2);
    ds.insert();
    ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(15);
    ds.post();
    EXPECT_EQ(ds.recNo(), 2);
    ds.first();
    ds.insert();
    ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(5);
    ds.post();
    EXPECT_EQ(CdsTestTable::codes(ds), (QList<int>{5, 10, 15, 20, 30}));
}

TEST(ClientDataSetStates, movingOffAnEditedRowPostsItAnUntouchedNewRowIsDropped)
{
    ClientDataSet ds;
    CdsTestTable::define(ds);
    CdsTestTable::add(ds, 1, QStringLiteral("a"));
    CdsTestTable::add(ds, 2, QStringLiteral("b"));
    ds.first();
    ds.edit();
    ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(11);
    // next() posts the change to 11 before it moves, which is why the cursor then reads 2 in
    // browse state.
    ds.next();
    EXPECT_EQ(ds.state(), DataSetState::Browse);
    EXPECT_EQ(ds.field(QStringLiteral("CB_CODIGO")).asInteger(), 2);
    // The appended row was not touched, so first() discards it. Posting it instead would throw,
    // since its required code is null.
    ds.append();
    ds.first();
    EXPECT_EQ(CdsTestTable::codes(ds), (QList<int>{11, 2}));
}

TEST(ClientDataSetStates, deleteKeepsTheCursorOnTheNextRow)
{
    ClientDataSet ds;
    CdsTestTable::define(ds);
    for (int i = 1; i <= 3; ++i) {
        CdsTestTable::add(ds, i, QStringLiteral("r"));
    }
    // Rows 1, 2, 3 with the cursor on 2: after the delete, 3 slides into its place. Deleting 3,
    // the last row, has no next row to offer, so the cursor falls back to 1.
    ds.setRecNo(2);
    ds.deleteRecord();
    EXPECT_EQ(ds.field(QStringLiteral("CB_CODIGO")).asInteger(), 3);
    ds.deleteRecord();
    EXPECT_EQ(ds.field(QStringLiteral("CB_CODIGO")).asInteger(), 1);
    ds.deleteRecord();
    EXPECT_TRUE(ds.isEmpty() && ds.eof() && ds.bof());
    EXPECT_THROW(ds.deleteRecord(), DataSetError);
    // Deleting in insert state cancels the insert.
    ds.append();
    ds.deleteRecord();
    EXPECT_EQ(ds.state(), DataSetState::Browse);
    EXPECT_TRUE(ds.isEmpty());
}

TEST(ClientDataSetNavigation, walksWithBofAndEof)
{
    ClientDataSet ds;
    CdsTestTable::define(ds);
    for (int i = 1; i <= 3; ++i) {
        CdsTestTable::add(ds, i, QStringLiteral("r"));
    }
    ds.first();
    EXPECT_TRUE(ds.bof());
    EXPECT_FALSE(ds.eof());
    // Moving past an end leaves the cursor on the end row and raises the flag; it is not an error.
    ds.prior();
    EXPECT_TRUE(ds.bof());
    EXPECT_EQ(ds.recNo(), 1);
    ds.next();
    EXPECT_FALSE(ds.bof());
    EXPECT_EQ(ds.recNo(), 2);
    ds.last();
    EXPECT_TRUE(ds.eof());
    EXPECT_EQ(ds.recNo(), 3);
    ds.next();
    EXPECT_TRUE(ds.eof());
    EXPECT_EQ(ds.recNo(), 3);
    // moveBy returns the distance really covered: from row 3 it can go back just two rows, so
    // asking for -5 gives -2.
    EXPECT_EQ(ds.moveBy(-5), -2);
    EXPECT_TRUE(ds.bof());
    // A number beyond the last row is ignored, without an error and without going to the nearest
    // row.
    ds.setRecNo(9);
    EXPECT_EQ(ds.recNo(), 1);
    ds.setRecNo(3);
    EXPECT_EQ(ds.recNo(), 3);
    QList<int> backwards;
    // bof() turns true when prior() finds no row to go to, not on arriving at the first row. Row 1
    // is therefore still collected before the loop ends; were the flag raised on arrival, the list
    // would stop at 3, 2.
    for (ds.last(); !ds.bof(); ds.prior()) {
        backwards << ds.field(QStringLiteral("CB_CODIGO")).asInteger();
    }
    EXPECT_EQ(backwards, (QList<int>{3, 2, 1}));
}

TEST(ClientDataSetNavigation, bookmarksAreRecordIds)
{
    ClientDataSet ds;
    CdsTestTable::define(ds);
    for (int i = 1; i <= 3; ++i) {
        CdsTestTable::add(ds, i, QStringLiteral("r"));
    }
    ds.setRecNo(2);
    // The bookmark follows the record, not its place: a row inserted at the top moves this one
    // from position 2 to 3, and an edit changes its value to 22, yet the id still leads to it.
    // Deletion is what ends its validity.
    const RecordId second = ds.bookmark();
    ds.first();
    ds.insert();
    ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(0);
    ds.post();
    ds.first();
    ds.gotoBookmark(second);
    EXPECT_EQ(ds.field(QStringLiteral("CB_CODIGO")).asInteger(), 2);
    EXPECT_EQ(ds.recNo(), 3);
    ds.edit();
    ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(22);
    ds.post();
    EXPECT_EQ(ds.bookmark(), second);
    ds.deleteRecord();
    EXPECT_FALSE(ds.bookmarkValid(second));
    EXPECT_THROW(ds.gotoBookmark(second), DataSetError);
    // An emptied data set never gives an old id to a new row.
    const RecordId last = ds.bookmark();
    ds.emptyDataSet();
    CdsTestTable::add(ds, 9, QStringLiteral("n"));
    EXPECT_FALSE(ds.bookmarkValid(last));
    EXPECT_NE(ds.bookmark(), last);
}

TEST(ClientDataSetEvents, fireInThePlatformsOrder)
{
    ClientDataSet ds;
    CdsTestTable::define(ds);
    QStringList seen;
    // Returns a handler that adds the given name to the list. The name is captured by value as a
    // pointer, which is sound because the arguments are string literals; the list is captured by
    // reference.
    auto log = [&seen](const char *name) {
        return [&seen, name](ClientDataSet &) { seen << QString::fromLatin1(name); };
    };
    DataSetEvents &ev = ds.events();
    ev.beforeInsert = log("beforeInsert");
    // Runs between beforeInsert and afterInsert, when the new row can already be written. Setting
    // the required code here is what lets the post below succeed without any other input.
    ev.onNewRecord = [&seen](ClientDataSet &d) {
        seen << QStringLiteral("onNewRecord");
        d.field(QStringLiteral("CB_CODIGO")).setAsInteger(99);
    };
    ev.afterInsert = log("afterInsert");
    ev.beforePost = log("beforePost");
    ev.afterPost = log("afterPost");
    ev.beforeEdit = log("beforeEdit");
    ev.afterEdit = log("afterEdit");
    ev.afterCancel = log("afterCancel");
    ev.beforeDelete = log("beforeDelete");
    ev.afterDelete = log("afterDelete");
    ev.afterScroll = log("afterScroll");

    ds.append();
    EXPECT_EQ(ds.field(QStringLiteral("CB_CODIGO")).asInteger(), 99);
    EXPECT_FALSE(ds.isModified()); // defaults of a new row are not an edit
    ds.post();
    ds.edit();
    ds.cancel();
    ds.deleteRecord();
    // The new position after an append or a delete is reported by afterScroll as the last event of
    // the operation. Post, edit and cancel keep the cursor on its row and log no scroll.
    EXPECT_EQ(seen.join(QLatin1Char(',')),
              QStringLiteral("beforeInsert,onNewRecord,afterInsert,afterScroll,beforePost,afterPost,"
                             "beforeEdit,afterEdit,afterCancel,beforeDelete,afterDelete,afterScroll"));
}

TEST(ClientDataSetEvents, anExceptionFromABeforeHandlerAbortsTheOperation)
{
    ClientDataSet ds;
    CdsTestTable::define(ds);
    CdsTestTable::add(ds, 1, QStringLiteral("a"));

    ds.events().beforePost = [](ClientDataSet &) {
        throw ValidationError(QStringLiteral("¡ Campo Nombre No Puede Ser Cero !"));
    };
    ds.edit();
    ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(5);
    // The refusal leaves the row in edit state with the typed 5 still in the buffer, so a user can
    // correct it and post again. The cancel that follows throws the 5 away, and the one change
    // left counted is the original insert.
    EXPECT_THROW(ds.post(), ValidationError);
    EXPECT_EQ(ds.state(), DataSetState::Edit);
    EXPECT_EQ(ds.field(QStringLiteral("CB_CODIGO")).asInteger(), 5);
    ds.cancel();
    EXPECT_EQ(ds.changeCount(), 1);

    ds.events().beforeDelete = [](ClientDataSet &) { throw SilentAbort(); };
    EXPECT_THROW(ds.deleteRecord(), SilentAbort);
    EXPECT_EQ(ds.recordCount(), 1);

    ds.events().beforeEdit = [](ClientDataSet &) { throw SilentAbort(); };
    EXPECT_THROW(ds.edit(), SilentAbort);
    EXPECT_EQ(ds.state(), DataSetState::Browse);

    // By the time this handler runs the insert has already begun, so its exception has to undo the
    // new row as well: the state returns to browse and the count stays 1. beforeInsert, tried
    // next, stops the operation earlier.
    ds.events().onNewRecord = [](ClientDataSet &) { throw SilentAbort(); };
    EXPECT_THROW(ds.append(), SilentAbort);
    EXPECT_EQ(ds.state(), DataSetState::Browse);
    EXPECT_EQ(ds.recordCount(), 1);

    ds.events().beforeInsert = [](ClientDataSet &) { throw SilentAbort(); };
    EXPECT_THROW(ds.insert(), SilentAbort);
    EXPECT_EQ(ds.state(), DataSetState::Browse);
    EXPECT_EQ(ds.changeCount(), 1);
}

} // namespace cardo

namespace cardo {

struct CdsLocateTestKit
{
    // Builds rows whose positions, 1 to 6, are the expected results in the locate cases;
    // reordering or adding rows means updating those numbers. No field is required here, which is
    // what allows the sixth row to be posted with nothing but nulls.
    static void fill(ClientDataSet &ds)
    {
        ds.addFieldDef({QStringLiteral("GR_CODIGO"), FieldType::Integer});
        ds.addFieldDef({QStringLiteral("CM_CODIGO"), FieldType::String, 6});
        ds.addFieldDef({QStringLiteral("FECHA"), FieldType::Date});
        ds.addFieldDef({QStringLiteral("MONTO"), FieldType::Float});
        ds.addFieldDef({QStringLiteral("ACTIVO"), FieldType::Boolean});
        ds.createDataSet();
        const struct
        {
            int gr;
            const char *cm;
            int day;
            double monto;
            bool activo;
        } rows[] = {
            {7, "ABC", 1, 1.5, true},   {7, "abd", 2, 2.5, false},     {8, "ABC", 3, 0, true},
            {9, "Ñandú", 4, -1, false}, {10, "ABCDEF", 5, 3.25, true},
        };
        for (const auto &r : rows) {
            ds.append();
            ds.field(QStringLiteral("GR_CODIGO")).setAsInteger(r.gr);
            // Decoded as UTF-8 because of "Ñandú"; the size of 6 lets "ABCDEF" in uncut.
            ds.field(QStringLiteral("CM_CODIGO")).setAsString(QString::fromUtf8(r.cm));
            ds.field(QStringLiteral("FECHA")).setAsDateTime(DateTime::encodeDate(2024, 1, r.day));
            ds.field(QStringLiteral("MONTO")).setAsFloat(r.monto);
            ds.field(QStringLiteral("ACTIVO")).setAsBoolean(r.activo);
            ds.post();
        }
        ds.append();
        ds.post(); // a row of nulls
    }
};

TEST(ClientDataSetLocate, findsTheFirstMatchWithConversionsAndOptions)
{
    ClientDataSet ds;
    CdsLocateTestKit::fill(ds);
    const LocateOptions exact;
    // The first flag ignores case and the second accepts the start of a text as a match.
    const LocateOptions noCase{true, false};
    const LocateOptions partialNoCase{true, true};
    const LocateOptions partial{false, true};
    // Values are converted to the field's type before comparing: the text "007" becomes 7 and
    // finds row 1, the first of two rows with that code. With several fields all must match: 7
    // with "ABD", ignoring case, passes over row 1, which holds "ABC", and stops at row 2. A null
    // value finds the row whose field is null.
    const struct
    {
        const char *fields;
        QVariantList values;
        LocateOptions options;
        int recNo; // 0: not found
    } cases[] = {
        {"GR_CODIGO", {8}, exact, 3},
        {"gr_codigo", {QStringLiteral("007")}, exact, 1},
        {"GR_CODIGO", {8.0}, exact, 3},
        {"GR_CODIGO", {11}, exact, 0},
        {"GR_CODIGO", {QVariant()}, exact, 6},
        {"CM_CODIGO", {QStringLiteral("abc")}, exact, 0},
        {"CM_CODIGO", {QStringLiteral("abc")}, noCase, 1},
        {"CM_CODIGO", {QStringLiteral("ñANDÚ")}, noCase, 4},
        {"CM_CODIGO", {QStringLiteral("AB")}, exact, 0},
        {"CM_CODIGO", {QStringLiteral("AB")}, partial, 1},
        {"CM_CODIGO", {QStringLiteral("abd")}, partial, 2},
        {"CM_CODIGO", {QStringLiteral("ñan")}, partialNoCase, 4},
        {"CM_CODIGO", {QStringLiteral("ABCDEFG")}, exact, 0}, // not cut to the field's size
        {"GR_CODIGO", {QStringLiteral("1")}, partial, 0},     // partial means exact on numbers
        {"GR_CODIGO;CM_CODIGO", {8, QStringLiteral("ABC")}, exact, 3},
        {" GR_CODIGO ; CM_CODIGO ", {7, QStringLiteral("ABD")}, noCase, 2},
        {"GR_CODIGO;CM_CODIGO", {9, QStringLiteral("ABC")}, exact, 0},
        {"FECHA", {QDate(2024, 1, 4)}, exact, 4},
        {"MONTO", {QStringLiteral("3.25")}, exact, 5},
        {"ACTIVO", {false}, exact, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fields);
        SCOPED_TRACE(c.values.first().toString().toStdString());
        // Each search starts with the cursor on the last row, yet the expected hits lie above it,
        // so the search covers the whole view and not just what follows the cursor.
        ds.setRecNo(6);
        const bool found = ds.locate(QString::fromLatin1(c.fields), c.values, c.options);
        EXPECT_EQ(found, c.recNo != 0);
        // The cursor moves only when a row is found.
        EXPECT_EQ(ds.recNo(), c.recNo != 0 ? c.recNo : 6);
    }
}

TEST(ClientDataSetLocate, refusesWhatCannotBeSearched)
{
    ClientDataSet ds;
    CdsLocateTestKit::fill(ds);
    ds.first();
    // A value that cannot be converted is an error, not a plain "not found". The same goes for an
    // unknown field and for two field names with a single value, and in each case the cursor stays
    // where it was.
    EXPECT_THROW(ds.locate(QStringLiteral("GR_CODIGO"), QVariant(QStringLiteral("siete"))), ConversionError);
    EXPECT_THROW(ds.locate(QStringLiteral("NO_EXISTE"), QVariant(1)), DataSetError);
    EXPECT_THROW(ds.locate(QStringLiteral("GR_CODIGO;CM_CODIGO"), QVariantList{1}), DataSetError);
    EXPECT_EQ(ds.recNo(), 1);
    // A pending edit is posted before the search.
    ds.edit();
    ds.field(QStringLiteral("GR_CODIGO")).setAsInteger(70);
    // 70 exists only in the edit buffer when the search is called; it is found because the post
    // comes first.
    EXPECT_TRUE(ds.locate(QStringLiteral("GR_CODIGO"), QVariant(70)));
    EXPECT_EQ(ds.state(), DataSetState::Browse);
}

} // namespace cardo

namespace cardo {

TEST(ClientDataSetFieldEvents, validateKeepsTheOldValueWhenItRefuses)
{
    ClientDataSet ds;
    CdsTestTable::define(ds);
    CdsTestTable::add(ds, 1, QStringLiteral("Uno"));
    Field &name = ds.field(QStringLiteral("CB_NOMBRE"));
    QStringList seen;
    // The handler already sees the new value when it reads the field. Throwing puts the old value
    // back and skips onChange, so "malo" leaves a validate entry and no change entry.
    name.events().onValidate = [&seen](Field &f) {
        seen << QStringLiteral("validate:") + f.asString();
        if (f.asString() == QStringLiteral("malo")) {
            throw ValidationError(QStringLiteral("¡ Nombre Inválido !"));
        }
    };
    name.events().onChange = [&seen](Field &f) { seen << QStringLiteral("change:") + f.asString(); };
    ds.edit();
    name.setAsString(QStringLiteral("bueno"));
    EXPECT_THROW(name.setAsString(QStringLiteral("malo")), ValidationError);
    EXPECT_EQ(name.asString(), QStringLiteral("bueno"));
    // This replaces the logging handler, so the refused clear() adds nothing to the list. It shows
    // that setting a field to null is validated like any other write.
    name.events().onValidate = [](Field &) { throw SilentAbort(); };
    EXPECT_THROW(name.clear(), SilentAbort);
    EXPECT_EQ(name.asString(), QStringLiteral("bueno"));
    EXPECT_EQ(seen.join(QLatin1Char(',')), QStringLiteral("validate:bueno,change:bueno,validate:malo"));
}

TEST(ClientDataSetFieldEvents, displayAndEditTexts)
{
    ClientDataSet ds;
    CdsTestTable::define(ds);
    Field &code = ds.field(QStringLiteral("CB_CODIGO"));
    Field &date = ds.field(QStringLiteral("CB_FEC_ING"));
    // The handler tells display from edit text; with no current row it still runs.
    date.events().onGetText = [](const Field &f, bool display) {
        // The test for an empty data set comes before the read and ends the condition there, so no
        // value is asked for when there is no row. Day numbers of zero or less give a blank text.
        if (!display || f.dataSet().isEmpty() || f.asDateTime().days() <= 0) {
            return QString();
        }
        return QStringLiteral("día %1").arg(f.asInteger());
    };
    EXPECT_EQ(date.displayText(), QString());
    for (int i = 1; i <= 3; ++i) {
        ds.append();
        code.setAsInteger(i * 10);
        date.setAsDateTime(DateTime(44200 + i));
        ds.post();
    }
    ds.first();
    EXPECT_EQ(date.displayText(), QStringLiteral("día 44201"));
    EXPECT_EQ(date.editText(), QString());
    // Any row of the view, without moving the cursor.
    EXPECT_EQ(date.displayText(2), QStringLiteral("día 44203"));
    // Rows are counted from 0 here, unlike recNo(), which starts at 1: row 1 is the second row,
    // with code 20. A row outside the view gives an empty text, not an error.
    EXPECT_EQ(code.displayText(1), QStringLiteral("20"));
    EXPECT_EQ(code.displayText(7), QString());
    EXPECT_EQ(ds.recNo(), 1);
    // While editing, the edited row shows the buffer.
    ds.edit();
    code.setAsInteger(11);
    EXPECT_EQ(code.displayText(0), QStringLiteral("11"));
    EXPECT_EQ(code.displayText(1), QStringLiteral("20"));
    ds.cancel();

    Field &name = ds.field(QStringLiteral("CB_NOMBRE"));
    // setText hands the typed text to this handler, which becomes responsible for storing it. It
    // stores through setAsString, which does not call the handler again.
    name.events().onSetText = [](Field &f, const QString &text) { f.setAsString(text.toUpper()); };
    ds.edit();
    name.setText(QStringLiteral("ana"));
    EXPECT_EQ(name.asString(), QStringLiteral("ANA"));
    ds.cancel();
}

// Records each notification as a short text: the event's name, then the field, the row and the
// target row when present. A row that goes from 1 to 0 reads "moved:1>0".
struct CdsObserverLog final : DataSetObserver
{
    void dataSetEvent(ClientDataSet &, const DataEventInfo &info) override
    {
        // Indexed by the numeric value of the event, so the order has to follow the enumeration; a
        // value added in its middle would shift the names after it.
        static const char *const names[] = {"changed", "scrolled", "state",   "field", "inserted",
                                            "row",     "moved",    "deleted", "update"};
        QString text = QString::fromLatin1(names[int(info.event)]);
        if (info.field != nullptr) {
            text += QLatin1Char(':') + info.field->fieldName();
        }
        // Row 0 is a real row, so a negative number is what marks a row as absent.
        if (info.row >= 0) {
            text += QLatin1Char(':') + QString::number(info.row);
        }
        if (info.toRow >= 0) {
            text += QLatin1Char('>') + QString::number(info.toRow);
        }
        events << text;
    }
    QStringList events;
};

TEST(ClientDataSetObservers, hearChangesAndOneResetAfterDisabling)
{
    ClientDataSet ds;
    CdsTestTable::define(ds);
    CdsObserverLog log;
    ds.addObserver(&log);
    ds.append();
    ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(30);
    ds.post();
    CdsTestTable::add(ds, 10, QStringLiteral("a"));
    // Sorting by code turns 30, 10 into 10, 30. The log is cleared afterwards so that the setup
    // does not show in the expected text.
    ds.setIndexFieldNames(QStringLiteral("CB_CODIGO"));
    log.events.clear();
    ds.last();
    ds.edit();
    // 5 sorts before 10, so posting moves the row from position 1 to 0, and the delete that
    // follows reports row 0.
    ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(5);
    ds.post();
    ds.deleteRecord();
    EXPECT_EQ(log.events.join(QLatin1Char(',')),
              QStringLiteral("scrolled,state,field:CB_CODIGO,update,moved:1>0,state,deleted:0,scrolled"));

    log.events.clear();
    {
        ClientDataSet::ControlsDisabled off(ds);
        try {
            // The guards nest, and the exception thrown below ends the inner one by unwinding.
            // Notifications must stay off until the outer guard ends too; then the added row and
            // all the moves are reported as a single "changed".
            ClientDataSet::ControlsDisabled again(ds);
            CdsTestTable::add(ds, 40, QStringLiteral("b"));
            ds.first();
            throw Error(QStringLiteral("x"));
        } catch (const Error &) {
        }
        EXPECT_TRUE(ds.controlsDisabled());
        ds.next();
    }
    EXPECT_FALSE(ds.controlsDisabled());
    EXPECT_EQ(log.events.join(QLatin1Char(',')), QStringLiteral("changed"));
    // The data set was given the log's address, so the log is taken off before it goes out of
    // scope. The size check confirms that first() no longer reaches it.
    ds.removeObserver(&log);
    ds.first();
    EXPECT_EQ(log.events.size(), 1);
}

} // namespace cardo

namespace cardo {

// A save whose handler reads the rows again (a row stamped by the server, new rows, another
// order) or moves the cursor leaves the cursor on the row it was on.
TEST(ClientDataSetRenglonRetenido, keepsTheRowThroughNewDataOfTheSave)
{
    // Builds the rows in a data set of its own and returns its data, standing in for an answer
    // from a server. The change log is merged first, so the rows arrive as original data and not
    // as pending inserts.
    const auto filas = [](std::initializer_list<std::tuple<int, const char *, const char *>> rows) {
        ClientDataSet fuente;
        fuente.addFieldDef({QStringLiteral("US_CODIGO"), FieldType::Integer});
        fuente.addFieldDef({QStringLiteral("US_NOMBRE"), FieldType::String, 20});
        fuente.addFieldDef({QStringLiteral("US_FEC_MOD"), FieldType::String, 10});
        fuente.createDataSet();
        for (const auto &[codigo, nombre, sello] : rows) {
            fuente.append();
            fuente.field(QStringLiteral("US_CODIGO")).setAsInteger(codigo);
            fuente.field(QStringLiteral("US_NOMBRE")).setAsString(QString::fromUtf8(nombre));
            fuente.field(QStringLiteral("US_FEC_MOD")).setAsString(QString::fromUtf8(sello));
            fuente.post();
        }
        fuente.mergeChangeLog();
        return fuente.data();
    };
    ClientDataSet ds;
    ds.setData(filas({{1, "ADMIN", "a"}, {2, "Ana", "a"}}));
    ds.append();
    ds.field(QStringLiteral("US_CODIGO")).setAsInteger(21);
    ds.field(QStringLiteral("US_NOMBRE")).setAsString(QStringLiteral("Nuevo"));
    ds.post();
    {
        // The guard notes the current row, code 21, when it is made, and acts when it goes out of
        // scope.
        const ClientDataSet::RenglonRetenido retenido(ds);
        ds.mergeChangeLog();
        // Read again: the new row stamped by the server, another row added, the order another.
        ds.setData(filas({{1, "ADMIN", "a"}, {3, "Otro", "b"}, {21, "Nuevo", "b"}, {2, "Ana", "a"}}));
        // The new data puts the cursor on its first row, and the guard has not acted yet. At the
        // end of the block it finds 21 in third place, although its US_FEC_MOD went from null to
        // "b": a row need not agree in every field to be recognised.
        EXPECT_EQ(ds.field(QStringLiteral("US_CODIGO")).asInteger(), 1);
    }
    EXPECT_EQ(ds.field(QStringLiteral("US_CODIGO")).asInteger(), 21);
    // A handler that moves the cursor without new data: back to the row saved, known by the values
    // it had when the guard was made.
    ds.first();
    {
        // The name changes from "ADMIN" to "Admin" while the guard is in force, and the cursor
        // still comes back to code 1.
        const ClientDataSet::RenglonRetenido retenido(ds);
        ds.edit();
        ds.field(QStringLiteral("US_NOMBRE")).setAsString(QStringLiteral("Admin"));
        ds.post();
        ds.last();
    }
    EXPECT_EQ(ds.field(QStringLiteral("US_CODIGO")).asInteger(), 1);
    // A row that matches as well as the one kept keeps the cursor.
    ds.append();
    ds.field(QStringLiteral("US_CODIGO")).setAsInteger(1);
    ds.field(QStringLiteral("US_NOMBRE")).setAsString(QStringLiteral("Admin"));
    ds.field(QStringLiteral("US_FEC_MOD")).setAsString(QStringLiteral("a"));
    ds.post();
    {
        // The appended row equals the first one in all three fields. After first() the cursor is
        // already on an equal match, so the guard does not drag it back to the last row; rowOf()
        // gives 0, counting from 0.
        const ClientDataSet::RenglonRetenido retenido(ds);
        ds.first();
    }
    EXPECT_EQ(ds.rowOf(ds.bookmark()), 0);
    // Removes the duplicate, so code 1 is unique again for the next part.
    ds.last();
    ds.deleteRecord();
    // A second guard while one is in force leaves the row to the first.
    ds.first();
    ds.next();
    {
        // Holds the row with code 3, the second one. When the inner guard ends the cursor is still
        // on code 1, where the new data left it; the return to 3 happens when this outer guard
        // ends.
        const ClientDataSet::RenglonRetenido primero(ds);
        {
            const ClientDataSet::RenglonRetenido segundo(ds);
            ds.setData(filas({{1, "ADMIN", "a"}, {3, "Otro", "b"}, {21, "Nuevo", "b"}}));
        }
        EXPECT_EQ(ds.field(QStringLiteral("US_CODIGO")).asInteger(), 1);
    }
    EXPECT_EQ(ds.field(QStringLiteral("US_CODIGO")).asInteger(), 3);
}

} // namespace cardo
