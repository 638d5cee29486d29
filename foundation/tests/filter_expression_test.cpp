/*
 * Checks the filter of ClientDataSet: its grammar, its error messages, and how the visible rows
 * follow edits, undo, deletion and new data. Each test builds its own data set with
 * FilterTestKit::fill, switches filtering on, sets a filter text and compares the ids of the rows
 * still visible. Expected results depend on the six rows of the kit, so a change to one of those
 * rows can change many expectations.
 */
#include "foundation/client_data_set.h"
#include "foundation/data_set_error.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace cardo {

// Static helpers without state. They work on the data set passed in, so each test keeps its rows,
// filter and cursor to itself.
struct FilterTestKit
{
    // Defines the fields, creates the data set and then posts the rows one by one. Callers fill
    // before they filter, so no row is hidden while it is being added.
    static void fill(ClientDataSet &ds)
    {
        ds.addFieldDef({QStringLiteral("ID"), FieldType::Integer});
        ds.addFieldDef({QStringLiteral("NOMBRE"), FieldType::String, 20});
        ds.addFieldDef({QStringLiteral("CB_ACTIVO"), FieldType::String, 1});
        ds.addFieldDef({QStringLiteral("STATUS"), FieldType::SmallInt});
        ds.addFieldDef({QStringLiteral("VALIDO"), FieldType::Boolean});
        ds.addFieldDef({QStringLiteral("FECHA"), FieldType::Date});
        ds.addFieldDef({QStringLiteral("MONTO"), FieldType::Float});
        ds.createDataSet();
        // The values are chosen to separate similar filters: "s" beside "S" for case, "a_b" beside
        // "axb" for the LIKE wildcard, and an apostrophe for quoting. Row 4 has a null CB_ACTIVO,
        // STATUS and VALIDO, and row 5 a null NOMBRE, so comparisons with null are covered.
        const struct
        {
            int id;
            const char *nombre; // nullptr: null
            const char *activo;
            int status; // -99: null
            int valido; // -1: null
            int day;
            double monto;
        } rows[] = {
            {1, "José", "S", 3, 1, 5, 1.5},   {2, "Juana", "N", 4, 0, 6, -2},
            {3, "a_b", "s", 9, 1, 7, 0},      {4, "axb", nullptr, -99, -1, 8, 10},
            {5, nullptr, "S", 9, 0, 9, 1.25}, {6, "O'Brien", "N", 5, 1, 10, 3},
        };
        for (const auto &r : rows) {
            ds.append();
            ds.field(QStringLiteral("ID")).setAsInteger(r.id);
            // A field that is not assigned stays null. Storing the marker value instead would turn
            // the null cases into ordinary comparisons.
            if (r.nombre) {
                ds.field(QStringLiteral("NOMBRE")).setAsString(QString::fromUtf8(r.nombre));
            }
            if (r.activo) {
                ds.field(QStringLiteral("CB_ACTIVO")).setAsString(QString::fromUtf8(r.activo));
            }
            if (r.status != -99) {
                ds.field(QStringLiteral("STATUS")).setAsInteger(r.status);
            }
            if (r.valido >= 0) {
                ds.field(QStringLiteral("VALIDO")).setAsBoolean(r.valido == 1);
            }
            // The day is the id plus 4, so row 3 falls on 7 January 2024. Month and day differ,
            // which lets the date filters prove that the month comes first.
            ds.field(QStringLiteral("FECHA")).setAsDateTime(DateTime::encodeDate(2024, 1, r.day));
            ds.field(QStringLiteral("MONTO")).setAsFloat(r.monto);
            ds.post();
        }
    }

    // Walks the view from first to end and joins the ids in view order. It moves the cursor and
    // leaves it at the end, so a caller that goes on to edit or delete must position the data set
    // again.
    static QString ids(ClientDataSet &ds)
    {
        QStringList out;
        for (ds.first(); !ds.eof(); ds.next()) {
            out << ds.field(QStringLiteral("ID")).asString();
        }
        return out.join(QLatin1Char(','));
    }

    // Gives the message of the DataSetError raised by setFilter, or a null string when the text is
    // accepted. Other exceptions pass through and fail the test.
    static QString errorOf(ClientDataSet &ds, const QString &text)
    {
        try {
            ds.setFilter(text);
        } catch (const DataSetError &e) {
            return e.message();
        }
        return QString();
    }
};

// AND binds tighter than OR, so "ID = 1 or ID = 2 and ID = 3" keeps row 1. A comparison with a
// null is false, also for <> and NOT IN, so "STATUS NOT IN (3,4)" leaves out row 4 while the
// prefix NOT lets it in. Text comparison and LIKE respect case unless UPPER is used, but field
// names and keywords do not. A literal takes part in the field's type: "STATUS > '4'" compares
// numbers and keeps 5 and 9.
TEST(Filter, selectsRowsByTheGrammar)
{
    ClientDataSet ds;
    FilterTestKit::fill(ds);
    // Filtering is switched on once, before the loop. Each setFilter below must then refresh the
    // view by itself.
    ds.setFiltered(true);
    const struct
    {
        const char *filter;
        const char *ids;
    } cases[] = {
        {"", "1,2,3,4,5,6"},
        {"ID = 1 ", "1"},
        {"ID<=2", "1,2"},
        {"2 >= ID", "1,2"},
        {"ID = 1 or ID = 2 and ID = 3", "1"},
        {"(ID = 1 or ID = 2) and ID = 2", "2"},
        {"( STATUS = 9 ) and ( NOMBRE <> '' )", "3"},
        {"STATUS in (3,4)", "1,2"},
        {"STATUS IN( 3,4 )", "1,2"},
        {"NOT STATUS in (3,4)", "3,4,5,6"}, // NOT of a false predicate on a null is true
        {"STATUS NOT IN (3,4)", "3,5,6"},
        {" NOT (NOMBRE LIKE '%an%')", "1,3,4,5,6"},
        {"NOMBRE NOT LIKE '%an%'", "1,3,4,6"},
        {"UPPER(NOMBRE) LIKE '%AN%'", "2"},
        {"NOMBRE LIKE 'J%'", "1,2"},
        {"NOMBRE LIKE 'j%'", ""},
        {"NOMBRE LIKE 'Jos_'", "1"},
        {"NOMBRE LIKE 'a_b'", "3,4"},
        {"NOMBRE LIKE '%b'", "3,4"},
        {"NOMBRE LIKE '_%i%n'", "6"},
        {"NOMBRE LIKE 'José'", "1"},
        {"NOMBRE = 'O''Brien'", "6"},
        {"NOMBRE <> 'José'", "2,3,4,6"},
        {"NOMBRE > 'Z'", "3,4"},
        {"UPPER( CB_ACTIVO ) <> 'S'", "2,6"},
        {"( CB_ACTIVO = 'S' ) or ( STATUS <> 9 )", "1,2,5,6"},
        {"VALIDO = false", "2,5"},
        {"VALIDO = TRUE", "1,3,6"},
        {"valido = -1", "1,3,6"},
        {"VALIDO = 0", "2,5"},
        {"STATUS > '4'", "3,5,6"},
        {"STATUS > 4.5", "3,5,6"},
        {"STATUS = 4.5", ""},
        {"MONTO >= 1.5", "1,4,6"},
        {"MONTO < -1", "2"},
        {"FECHA = '01/07/2024'", "3"},
        {"FECHA > '1/8/2024'", "5,6"},
        {"ID = STATUS", ""},
        {"STATUS > ID", "1,2,3,5"},
        {"1 = 1", "1,2,3,4,5,6"},
        {"'a' = 'b'", ""},
        {"NOMBRE IN ('axb', 'José')", "1,4"},
        {"UPPER(NOMBRE) IN ('AXB')", "4"},
        {"id=3 AND Status=9", "3"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.filter);
        ds.setFilter(QString::fromUtf8(c.filter));
        EXPECT_EQ(FilterTestKit::ids(ds), QString::fromUtf8(c.ids));
    }
}

// Positions count from 1 and point at the token that could not be used. "ID = " has five
// characters, so the missing value is reported at 6, one past the end. An unclosed text is
// reported where it starts, and an unknown field where its name starts, which in "ID = 1 and
// upper(Otro) = 'X'" is 18. A value that does not suit the field's type is refused by setFilter as
// well.
TEST(Filter, namesThePositionOfASyntaxErrorAndAnUnknownField)
{
    ClientDataSet ds;
    FilterTestKit::fill(ds);
    ds.setFiltered(true);
    const struct
    {
        const char *filter;
        const char *message;
    } cases[] = {
        {"ID = ", "Filtro inválido: se esperaba un campo o un valor en la posición 6"},
        {"ID 5", "Filtro inválido: se esperaba un operador de comparación, LIKE o IN en la posición 4"},
        {" = 5", "Filtro inválido: se esperaba un campo o un valor en la posición 2"},
        {"ID = 1)", "Filtro inválido: se esperaba AND, OR o el final del filtro en la posición 7"},
        {"(ID = 1", "Filtro inválido: se esperaba ')' en la posición 8"},
        {"NOMBRE LIKE 'x", "Filtro inválido: falta cerrar el texto que empieza en la posición 13"},
        {"NOMBRE LIKE 5", "Filtro inválido: se esperaba un texto entre apóstrofos en la posición 13"},
        {"STATUS NOT 3", "Filtro inválido: se esperaba LIKE o IN en la posición 12"},
        {"STATUS IN (3,", "Filtro inválido: se esperaba un campo o un valor en la posición 14"},
        {"STATUS IN (ID)", "Filtro inválido: se esperaba un valor en la posición 12"},
        {"ID = 1 ; ID = 2", "Filtro inválido: carácter inesperado ';' en la posición 8"},
        {"NO_EXISTE = 1", "Filtro inválido: no existe el campo 'NO_EXISTE' (posición 1)"},
        {"ID = 1 and upper(Otro) = 'X'", "Filtro inválido: no existe el campo 'Otro' (posición 18)"},
        {"ID = 'abc'", "Filtro inválido: 'abc' no es un valor para el campo 'ID' (posición 6)"},
        {"FECHA = '2024-01-05'",
         "Filtro inválido: '2024-01-05' no es un valor para el campo 'FECHA' (posición 9)"},
        {"TABLA.ID = 1", "Filtro inválido: carácter inesperado '.' en la posición 6"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.filter);
        EXPECT_EQ(FilterTestKit::errorOf(ds, QString::fromUtf8(c.filter)), QString::fromUtf8(c.message));
    }
    // A bad text changes nothing: the previous filter stays.
    ds.setFilter(QStringLiteral("ID < 3"));
    EXPECT_THROW(ds.setFilter(QStringLiteral("ID <")), DataSetError);
    EXPECT_EQ(ds.filter(), QStringLiteral("ID < 3"));
    // The rows are compared as well as the text, since a failed parse could keep the old text and
    // still disturb the view.
    EXPECT_EQ(FilterTestKit::ids(ds), QStringLiteral("1,2"));
    // Deep nesting is refused, not followed.
    const QString deep =
        QString(5000, QLatin1Char('(')) + QStringLiteral("ID = 1") + QString(5000, QLatin1Char(')'));
    // The parentheses are balanced and the inner condition is valid, so the depth alone causes the
    // error. A parser that recursed once per level without a limit could exhaust the stack here.
    EXPECT_THROW(ds.setFilter(deep), DataSetError);
}

TEST(Filter, appliesOnlyWhileFilteredAndFollowsEdits)
{
    ClientDataSet ds;
    FilterTestKit::fill(ds);
    ds.setFilter(QStringLiteral("STATUS = 9"));
    EXPECT_EQ(ds.recordCount(), 6); // not filtered yet
    // Puts the cursor on row 6, whose STATUS is 5. Switching the filter on hides that row, so the
    // data set has to find another current row.
    ds.last();
    ds.setFiltered(true);
    EXPECT_EQ(ds.recNo(), 1); // moved to the first visible row
    EXPECT_EQ(ds.recordCount(), 2);
    ds.setFiltered(false);
    EXPECT_EQ(ds.filter(), QStringLiteral("STATUS = 9")); // kept
    EXPECT_EQ(ds.recordCount(), 6);
    ds.setFiltered(true);

    // A row edited out of the filter leaves the view when posted; a new row that fails it too.
    ds.first();
    // Marks row 3 while it is visible. The bookmark stops being valid once the row is hidden,
    // although the row is still in the data.
    const RecordId third = ds.bookmark();
    ds.edit();
    ds.field(QStringLiteral("STATUS")).setAsInteger(1);
    ds.post();
    EXPECT_EQ(FilterTestKit::ids(ds), QStringLiteral("5"));
    EXPECT_FALSE(ds.bookmarkValid(third));
    ds.append();
    ds.field(QStringLiteral("ID")).setAsInteger(7);
    ds.field(QStringLiteral("STATUS")).setAsInteger(1);
    ds.post();
    // The new row passes the filter, so it stays visible and current after the post. It is
    // inserted before row 5, hence the order "8,5" below.
    ds.insert();
    ds.field(QStringLiteral("ID")).setAsInteger(8);
    ds.field(QStringLiteral("STATUS")).setAsInteger(9);
    ds.post();
    EXPECT_EQ(ds.field(QStringLiteral("ID")).asInteger(), 8);
    EXPECT_EQ(FilterTestKit::ids(ds), QStringLiteral("8,5"));
    // Takes back the insertion of row 8. The two further calls take back the hidden row 7 and then
    // the edit of row 3, whose STATUS is 9 again, so it returns to the view.
    ds.undoLastChange(true);
    EXPECT_EQ(FilterTestKit::ids(ds), QStringLiteral("5"));
    ds.undoLastChange(true);
    ds.undoLastChange(true);
    EXPECT_EQ(FilterTestKit::ids(ds), QStringLiteral("3,5"));
    // The helper left the cursor at the end, so this goes back to row 3 before deleting.
    ds.first();
    ds.deleteRecord();
    EXPECT_EQ(FilterTestKit::ids(ds), QStringLiteral("5"));
    ds.setFiltered(false);
    // Rows hidden by the filter are untouched, and 7 and 8 are absent because they were undone.
    EXPECT_EQ(FilterTestKit::ids(ds), QStringLiteral("1,2,4,5,6"));
    EXPECT_TRUE(ds.bookmarkValid(third) == false); // deleted
}

TEST(Filter, theRecordEventJoinsTheTextAndBothSurviveNewData)
{
    ClientDataSet ds;
    FilterTestKit::fill(ds);
    // Lets odd ids through. Like the text, the handler has no effect until filtering is switched
    // on, so the count below is still 6.
    ds.events().onFilterRecord = [](ClientDataSet &d) {
        return d.field(QStringLiteral("ID")).asInteger() % 2 == 1;
    };
    EXPECT_EQ(ds.recordCount(), 6);
    ds.setFiltered(true);
    EXPECT_EQ(FilterTestKit::ids(ds), QStringLiteral("1,3,5"));
    ds.setFilter(QStringLiteral("STATUS = 9"));
    // A row must pass both conditions: the handler alone admits 1, 3 and 5, and the text then
    // removes row 1, whose STATUS is 3.
    EXPECT_EQ(FilterTestKit::ids(ds), QStringLiteral("3,5"));

    const QByteArray packet = ds.data();
    // Taking the packet holds every row but leaves the view of the source filtered.
    EXPECT_EQ(ds.recordCount(), 2);
    ClientDataSet copy;
    copy.setData(packet);
    EXPECT_EQ(copy.recordCount(), 6); // the packet holds every row
    ds.setData(packet);
    EXPECT_TRUE(ds.isFiltered());
    EXPECT_EQ(FilterTestKit::ids(ds), QStringLiteral("3,5"));

    // Filtered before any data: applied when the data arrives.
    ClientDataSet early;
    // There are no fields yet, so the name ID cannot be looked up here and the text has to be
    // accepted as it is. It is applied by setData below.
    early.setFilter(QStringLiteral("ID > 4"));
    early.setFiltered(true);
    early.setData(packet);
    EXPECT_EQ(FilterTestKit::ids(early), QStringLiteral("5,6"));
}

} // namespace cardo
